#include "shell/launch_hooks.h"

#include "modules/demography/module/qm_module.h"
#include "shell/core/not_available.h"

TShellLaunchHooks& ShellLaunchHooks() {
  static TShellLaunchHooks hooks;
  return hooks;
}

void SetShellLaunchHooks(TShellLaunchHooks hooks) {
  ShellLaunchHooks() = std::move(hooks);
}

void InstallModuleUIHooks() {
  // The demography editors, display menu and country-table fill come with their own libraries; until
  // then Edit > Demography says so, and its Display submenu shows an inactive entry.
  QM_TModuleUIHooks qm = GetQMModuleUIHooks();
  if (!qm.ShowEditMenu) qm.ShowEditMenu = [](int) { ShowNotAvailableYet(); };
  SetQMModuleUIHooks(std::move(qm));
}
