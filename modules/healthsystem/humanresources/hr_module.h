#pragma once
// Human resources as the router sees it: module 17. Codes: 1 empty the slots and fill the definitions,
// 2 free the display-menu object and every slot, 3 create the data with the default administrative and
// management entries and read the ".HR" file over it, 4 open the editor hub once the health-system core's
// configuration has been entered (text 2968 otherwise), 7 write the file, 8 free the slot and move the later
// ones down, 9 create new data, 10 follow a changed final year, 11 make the display-menu object, 12
// re-caption it, 13 report changed data, 14 clear the valid flag when the projection, the demography, family
// planning or the health-system core changed, 15 answer the dependency set {16}.

#include <functional>
#include <memory>

#include "framework/gb_types.h"

// The module's Display submenu, made by the display library.
class HR_IDisplayMenu {
public:
  virtual ~HR_IDisplayMenu() = default;
  virtual void SetMenuNames() = 0;
};

struct HR_TModuleUIHooks {
  // Shows the editor hub of projection p modally; unset until the editors are installed (text 3901 then).
  std::function<void(int p)> ShowEditor;
  std::function<std::unique_ptr<HR_IDisplayMenu>(void* displayItem)> CreateDisplayMenu;
};

void SetHRModuleUIHooks(HR_TModuleUIHooks hooks);
const HR_TModuleUIHooks& GetHRModuleUIHooks();
HR_IDisplayMenu* HRDisplayMenu();

void HRModuleHandler(GB_TModuleMsg& Msg);
