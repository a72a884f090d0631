#pragma once
// The allocation module as the router sees it: module 14, data file ".JY", depending on family planning and
// safe motherhood. It has no editor; its display menu belongs to the module's user-interface library, which
// installs it through the hook below (unset: the handler runs headless).

#include <functional>
#include <memory>

#include "framework/gb_types.h"

class JY_IDisplayMenu {
public:
  virtual ~JY_IDisplayMenu() = default;
  virtual void SetMenuNames() = 0;
};

struct JY_TModuleUIHooks {
  // Unused: the module has no editor (kept for the shared module-UI holder).
  std::function<void(int p)> ShowEditor;
  std::function<std::unique_ptr<JY_IDisplayMenu>(void* displayItem)> CreateDisplayMenu;
};

void SetJYModuleUIHooks(JY_TModuleUIHooks hooks);
const JY_TModuleUIHooks& GetJYModuleUIHooks();
bool JYDisplayMenuExists();

// The module's only entry for the router. Sets Msg.Result (0 done, 1 failed or refused).
void JYModuleHandler(GB_TModuleMsg& Msg);
