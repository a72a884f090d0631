#pragma once
// Fiscal space as the router sees it: module 21. Codes: 1 clear the table and build the tables, 2 free
// every object and the display-menu object, 3 create the data with the country's defaults and read the
// ".FS" file over them, 4 open the editor once the health-system core's configuration has been entered,
// 7 write the file, 8 free the slot and move the later ones down, 9 create new data with the country's
// defaults, 10 follow a changed final year, 11 make the display-menu object, 12 re-caption it, 13 report
// changed data, 14 clear the valid flag when the projection, the demography or the health-system core
// changed, 15 answer the dependency set {16}.

#include <functional>
#include <memory>

#include "framework/gb_types.h"

// The module's Display submenu, made by the display library.
class FS_IDisplayMenu {
public:
  virtual ~FS_IDisplayMenu() = default;
  virtual void SetMenuNames() = 0;
};

struct FS_TModuleUIHooks {
  // Shows the editor of projection p modally; true when it was closed with OK. Unset until the editor
  // forms are installed (text 3901 instead).
  std::function<bool(int p)> ShowEditor;
  std::function<std::unique_ptr<FS_IDisplayMenu>(void* displayItem)> CreateDisplayMenu;
};

void SetFSModuleUIHooks(FS_TModuleUIHooks hooks);
const FS_TModuleUIHooks& GetFSModuleUIHooks();
// The display-menu object while one exists; nullptr otherwise.
FS_IDisplayMenu* FSDisplayMenu();

void FSModuleHandler(GB_TModuleMsg& Msg);

// What follows an editor's OK: the data are marked changed, the modules of the projection are told
// (code 14 with id 21), and the valid flag is cleared.
void MarkFSChanged(int p);
