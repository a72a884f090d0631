#pragma once
// The AIDS-impact module as the router sees it: module 4, data file ".OKU". Everything the framework asks
// of it arrives as one call of ZRModuleHandler: initialise and finalise the module, create, read, write
// and free the data object of a projection slot, open the editor, take a changed final year, language or
// module, answer whether the data changed and build the Display submenu. It declares no dependency and
// works only on single-year demography projections.
//
// The editor launcher and the display menu belong to the module's user-interface library; the handler
// reaches them through the hooks below, which that library installs at start-up. An unset hook does
// nothing, so the handler runs headless.

#include <functional>
#include <memory>

#include "framework/gb_types.h"

// The object that fills the AIDS-impact Display submenu (made by the display library).
class ZR_IDisplayMenu {
public:
  virtual ~ZR_IDisplayMenu() = default;
  // Re-captions the groups and items from the rebuilt section and indicator names.
  virtual void SetMenuNames() = 0;
};

struct ZR_TModuleUIHooks {
  // Shows the AIDS-impact editor launcher for projection p modally.
  std::function<void(int p)> ShowEditor;
  // Creates the display-menu object on the given Display menu item.
  std::function<std::unique_ptr<ZR_IDisplayMenu>(void* displayItem)> CreateDisplayMenu;
};

// Installs the hooks (the application at start-up; tests). A default record removes them.
void SetZRModuleUIHooks(ZR_TModuleUIHooks hooks);
const ZR_TModuleUIHooks& GetZRModuleUIHooks();
// True while a display-menu object exists (code 11 made one, code 2 freed it).
bool ZRDisplayMenuExists();

// The module's only entry for the router. Sets Msg.Result (0 done, 1 failed or refused).
void ZRModuleHandler(GB_TModuleMsg& Msg);
