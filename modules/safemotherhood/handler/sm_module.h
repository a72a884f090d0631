#pragma once
// The safe-motherhood module as the router sees it: module 12, data file ".SM", no dependency. Everything
// the framework asks of it arrives as one call of SMModuleHandler: initialise and finalise, create the data
// of a projection (new, or read from its file), write the file, free the data, follow a changed final
// year, language or module, answer whether the data changed, open the editor and fill the Display submenu.
//
// The editor launcher and the display menu belong to the module's user-interface libraries; the handler
// reaches them through the hooks below, which those libraries install at start-up. An unset hook does
// nothing, so the handler runs headless.

#include <functional>
#include <memory>

#include "framework/gb_types.h"

// The object that fills the safe-motherhood Display submenu (made by the display library).
class SM_IDisplayMenu {
public:
  virtual ~SM_IDisplayMenu() = default;
  // Re-captions the items from the indicator names.
  virtual void SetMenuNames() = 0;
};

struct SM_TModuleUIHooks {
  // Shows the safe-motherhood editor launcher for projection p modally.
  std::function<void(int p)> ShowEditor;
  // Creates the display-menu object on the given Display menu item.
  std::function<std::unique_ptr<SM_IDisplayMenu>(void* displayItem)> CreateDisplayMenu;
};

// Installs the hooks (the application at start-up; tests). A default record removes them.
void SetSMModuleUIHooks(SM_TModuleUIHooks hooks);
// The hooks installed, so that each user-interface library can set its own and keep the others'.
const SM_TModuleUIHooks& GetSMModuleUIHooks();
// True while a display-menu object exists (code 11 made one, code 2 freed it).
bool SMDisplayMenuExists();

// The module's only entry for the router. Sets Msg.Result (0 done, 1 failed or refused).
void SMModuleHandler(GB_TModuleMsg& Msg);
