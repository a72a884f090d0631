#pragma once
// Program costing as the router sees it: module 22. Codes: 1 clear the table and fill the definitions,
// 2 free the display-menu object and every data object, 3 create the data and read the ".PC" file over it,
// 4 open the editor, 7 write the file, 8 free the slot and move the later ones down, 9 create new data,
// 10 follow a changed final year, 11 make the display-menu object, 12 re-caption it, 13 report changed
// data, 14 clear the valid flag when the projection, the demography, family planning or the health-system
// core changed. The module answers no dependency set.

#include <functional>
#include <memory>

#include "framework/gb_types.h"

// The object that fills the program-costing Display submenu (made by the display library).
class PC_IDisplayMenu {
public:
  virtual ~PC_IDisplayMenu() = default;
  virtual void SetMenuNames() = 0;
};

struct PC_TModuleUIHooks {
  // Shows the program-costing editor of projection p modally.
  std::function<void(int p)> ShowEditor;
  // Creates the display-menu object on the given Display menu item.
  std::function<std::unique_ptr<PC_IDisplayMenu>(void* displayItem)> CreateDisplayMenu;
};

void SetPCModuleUIHooks(PC_TModuleUIHooks hooks);
const PC_TModuleUIHooks& GetPCModuleUIHooks();
bool PCDisplayMenuExists();

void PCModuleHandler(GB_TModuleMsg& Msg);

// Makes the program-costing results current. The module keeps no results of its own: a calculation only
// marks its projections calculated. Unless forced, nothing is done when the demography and every
// program-costing projection are valid; otherwise, with the ask-before-recalculating option on, the user
// is asked (text 1489) and No leaves everything as it is. In a batch run nothing is asked. Answers true
// when every projection calculated (or nothing needed calculating, or the user declined).
bool PCCalcDriver(bool force);
// Marks projection p calculated; an error is shown (text 2552) and answers false.
bool PCCalcProjection(int p);

// What the editor does after its OK: the data are marked changed, the modules of the projection are told
// (code 14 with id 22), and the valid flag is cleared.
void MarkPCChanged(int p);
