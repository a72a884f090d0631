#pragma once
// Intervention costing as the router sees it: module 19. Codes: 1 clear the table and the display
// definitions, 2 free everything, 3 create the data, fill it from the six shipped tables for the
// projection's country and read the ".IC" and ".ICI" files over it, 4 open the cost-per-case editor (once
// the health-system configuration has been entered), 7 write both files, 8 close the slot, 9 create new
// data from the tables, 10 follow a changed final year, 11 make the display menu, 12 re-caption it, 13
// report changed data, 14 mark the results to calculate when the demography, the intervention list,
// family planning, AIDS impact, the health-system core or child survival changed, 15 answer {2, 16}.
// The editor and the display menu are the user interface's: they reach the module through hooks.

#include <functional>
#include <string>
#include <vector>

#include "framework/gb_types.h"

struct IC_TModuleUIHooks {
  // Shows the cost-per-case editor of projection p modally; true when it closed with OK.
  std::function<bool(int p)> ShowEditor;
  // Code 11: builds the Display submenu over the module's menu item.
  std::function<void(void* displayItem)> CreateDisplayMenu;
  // Codes 12 and 2: re-captions or frees it.
  std::function<void()> RenameDisplayMenu;
  std::function<void()> FreeDisplayMenu;
};

void SetICModuleUIHooks(IC_TModuleUIHooks hooks);
const IC_TModuleUIHooks& GetICModuleUIHooks();

void ICModuleHandler(GB_TModuleMsg& Msg);

// What an accepted editor does: marks the data changed, tells the other modules (code 14 with id 19) and
// marks the results to calculate.
void MarkICChanged(int p);
