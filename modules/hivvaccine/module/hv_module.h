#pragma once
// The HIV-vaccine module as the router sees it: module 13. Everything the framework asks of it arrives as
// one call of HVModuleHandler: initialise and finalise the module, create, read, write and free the data
// object of a projection slot, open the editor, build the Display submenu, take a changed final year,
// language or module, and answer whether the data changed. The module depends on no other module beyond
// the demography every projection has.
//
// The editor and the display menu belong to the module's user-interface libraries; the handler reaches them
// through the hooks below, which those libraries install at start-up. An unset hook does nothing, so the
// handler runs headless.

#include <functional>
#include <memory>

#include "framework/gb_types.h"

// The object that fills the HIV-vaccine Display submenu (made by the display library).
class HV_IDisplayMenu {
public:
  virtual ~HV_IDisplayMenu() = default;
  // Re-captions the submenus and their items from the reloaded indicator table.
  virtual void SetMenuNames() = 0;
};

struct HV_TModuleUIHooks {
  // Shows the editor launcher of projection p modally.
  std::function<void(int p)> ShowEditor;
  // Creates the display-menu object on the given Display menu item.
  std::function<std::unique_ptr<HV_IDisplayMenu>(void* displayItem)> CreateDisplayMenu;
};

// Installs the hooks (the application at start-up; tests). A default record removes them.
void SetHVModuleUIHooks(HV_TModuleUIHooks hooks);
const HV_TModuleUIHooks& GetHVModuleUIHooks();
// True while a display-menu object exists (code 11 made one, code 2 freed it).
bool HVDisplayMenuExists();

// The module's only entry for the router. Sets Msg.Result (0 done, 1 failed) as the router's contract says.
void HVModuleHandler(GB_TModuleMsg& Msg);

// Hands the demography's calculation to the HIV-vaccine driver whenever the module is active in
// projection 1, with the module's own failures held back for its own displays (HVCalcDriverOnHandOver);
// the demography's other links stay as they are.
void LinkHVToDemography();
