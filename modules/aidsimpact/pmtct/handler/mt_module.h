#pragma once
// The PMTCT module as the router sees it: module 8, data file ".MT", dependency set {4}. Everything the
// framework asks of it arrives as one call of MTModuleHandler. It works only on single-year demography
// projections.
//
// The editor launcher and the display menu belong to the module's user-interface library; the handler
// reaches them through the hooks below, which that library installs at start-up. An unset hook does
// nothing, so the handler runs headless.

#include <functional>
#include <memory>

#include "framework/gb_types.h"

// The object that fills the PMTCT Display submenu (made by the display library).
class MT_IDisplayMenu {
public:
  virtual ~MT_IDisplayMenu() = default;
  // Re-captions the items from the rebuilt indicator names.
  virtual void SetMenuNames() = 0;
};

struct MT_TModuleUIHooks {
  // Shows the PMTCT editor launcher for projection p modally.
  std::function<void(int p)> ShowEditor;
  // Creates the display-menu object on the given Display menu item.
  std::function<std::unique_ptr<MT_IDisplayMenu>(void* displayItem)> CreateDisplayMenu;
};

void SetMTModuleUIHooks(MT_TModuleUIHooks hooks);
const MT_TModuleUIHooks& GetMTModuleUIHooks();
bool MTDisplayMenuExists();

// The module's only entry for the router. Sets Msg.Result (0 done, 1 failed or refused).
void MTModuleHandler(GB_TModuleMsg& Msg);
