#pragma once
// Infrastructure as the router sees it: module 20. Codes: 1 clear the table and fill the definitions,
// 2 free every object and the display-menu object, 3 create the data and read the ".IS" file over it,
// 4 open the editor hub once the health-system core's configuration has been entered, 7 write the file,
// 8 free the slot and move the later ones down, 9 create new data, 10 follow a changed final year,
// 11 make the display-menu object, 12 re-caption it, 13 report changed data, 14 clear the valid flag when
// the projection, the demography, family planning or the health-system core changed, 15 answer
// the dependency set {16}.

#include <functional>
#include <memory>

#include "framework/gb_types.h"

// The module's Display submenu, made by the display library.
class IS_IDisplayMenu {
public:
  virtual ~IS_IDisplayMenu() = default;
  virtual void SetMenuNames() = 0;
};

struct IS_TModuleUIHooks {
  // Shows the editor hub of projection p modally; unset until the editors land (text 3901 instead).
  std::function<void(int p)> ShowEditor;
  std::function<std::unique_ptr<IS_IDisplayMenu>(void* displayItem)> CreateDisplayMenu;
};

void SetISModuleUIHooks(IS_TModuleUIHooks hooks);
const IS_TModuleUIHooks& GetISModuleUIHooks();
// The display-menu object while one exists; nullptr otherwise.
IS_IDisplayMenu* ISDisplayMenu();

void ISModuleHandler(GB_TModuleMsg& Msg);

// The facility-record operations the health-system core's configuration editor calls when the user
// deletes, adds or resets facility types.
void InstallISFacilityCompanion();
