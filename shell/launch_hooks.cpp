#include "shell/launch_hooks.h"

#include "modules/demography/editors/qm_edit_form.h"
#include "modules/demography/editors/wzform.h"
#include "modules/demography/module/qm_module.h"
#include "modules/demography/simplified/tarnquil_setup.h"
#include "modules/familyplanning/handler/vk_module.h"
#include "shell/core/not_available.h"
#include "shell/core/projection_manager.h"

TShellLaunchHooks& ShellLaunchHooks() {
  static TShellLaunchHooks hooks;
  return hooks;
}

void SetShellLaunchHooks(TShellLaunchHooks hooks) {
  ShellLaunchHooks() = std::move(hooks);
}

void InstallModuleUIHooks() {
  // Edit > Demography opens the demography's editor launcher; its display menu comes with its own library
  // (until then the Display submenu shows an inactive entry).
  InstallQMEditors();
  // Family planning calculates, but its editors come later.
  VK_TModuleUIHooks vk;
  vk.ShowEditor = [](int) { ShowNotAvailableYet(); };
  SetVKModuleUIHooks(std::move(vk));

  // The projection manager's simplified-projection button opens the demography's set-up form.
  InstallWzform();
  TPrjMngHooks mng = GetPrjMngHooks();
  mng.ShowSetupForm = [](WZ_TSetupRequest& r) {
    TWzformFields f;
    f.CurrISOCountryCode = r.countryCode;
    f.proj = static_cast<uint8_t>(r.proj);
    f.BaseYear = r.BaseYear;
    f.NumYears = r.NumYears;
    f.TFRProj = r.TFRProj;
    f.LEProj = r.LEProj;
    f.countryCode = r.countryCode;
    f.NewPrj = r.NewPrj;
    f.TarnquilModules = r.TarnquilModules;
    f.ActiveModules = r.ActiveModules;
    if (!ShowWzform(f)) return false;
    r.TFRProj = f.TFRProj;
    r.LEProj = f.LEProj;
    r.countryCode = f.countryCode;
    r.countryName = f.countryName;
    r.TarnquilModules = f.TarnquilModules;
    return true;
  };
  mng.CountryName = [](int code) {
    std::string name;
    GetTarnquilCountryName(code, name);
    return name;
  };
  SetPrjMngHooks(std::move(mng));
}
