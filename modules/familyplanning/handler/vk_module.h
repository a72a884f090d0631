#pragma once
// The family-planning module as the router sees it: module 3. Everything the framework asks of it arrives
// as one call of VKModuleHandler: initialise and finalise the module, create and free the data object of a
// projection slot, read and write its ".VK4" data file, follow a changed final year, language or module,
// answer whether the data changed, open the editor, build the Display submenu, fill the inputs from the
// simplified-projection country table and say whether that table has a country.
//
// The editor and the display menu belong to the module's user-interface libraries; the handler reaches
// them through the hooks below, which those libraries install at start-up. An unset hook does nothing, so
// the handler runs headless.

#include <functional>
#include <memory>

#include "framework/gb_types.h"

// The object that fills the family-planning Display submenu (made by the display library).
class VK_IDisplayMenu {
public:
  virtual ~VK_IDisplayMenu() = default;
  // Re-captions the submenu from the rebuilt indicator table.
  virtual void SetMenuNames() = 0;
};

struct VK_TModuleUIHooks {
  // Shows the family-planning editor launcher for projection p modally.
  std::function<void(int p)> ShowEditor;
  // Creates the display-menu object on the given Display menu item.
  std::function<std::unique_ptr<VK_IDisplayMenu>(void* displayItem)> CreateDisplayMenu;
};

// Installs the hooks (the application at start-up; tests). A default record removes them.
void SetVKModuleUIHooks(VK_TModuleUIHooks hooks);
// The hooks installed, so that each user-interface library can set its own and keep the others'.
const VK_TModuleUIHooks& GetVKModuleUIHooks();
// True while a display-menu object exists (code 11 made one, code 2 freed it).
bool VKDisplayMenuExists();

// The module's only entry for the router. Sets Msg.Result (0 done, 1 failed or refused).
void VKModuleHandler(GB_TModuleMsg& Msg);

// The family-planning age-group option of projection p (what the demography's fertility editor asks);
// 0 when p has no family-planning data.
uint8_t GetVKAgeGroupOptionOrNone(int p);
