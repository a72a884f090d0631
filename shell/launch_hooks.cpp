#include "shell/launch_hooks.h"

#include <QApplication>

#include "modules/aidsimpact/engine/zr_links.h"
#include "modules/aidsimpact/handler/zr_module.h"
#include "modules/aidsimpact/pmtct/handler/mt_module.h"
#include "modules/demography/editors/qm_ed_aids_form.h"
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
  // The demography editors, display menu and country-table fill come with their own libraries; until
  // then Edit > Demography says so, and its Display submenu shows an inactive entry.
  QM_TModuleUIHooks qm = GetQMModuleUIHooks();
  if (!qm.ShowEditMenu) qm.ShowEditMenu = [](int) { ShowNotAvailableYet(); };
  SetQMModuleUIHooks(std::move(qm));
  // Modules that calculate but whose editors come later say so on Edit.
  VK_TModuleUIHooks vk;
  vk.ShowEditor = [](int) { ShowNotAvailableYet(); };
  SetVKModuleUIHooks(std::move(vk));
  // The AIDS-impact module opens the demography's HIV/AIDS input editor through its link; until its own
  // editor comes, Edit > AIDS impact opens that editor directly.
  InstallQmEdAidsForm();
  SetZREpidemiologyEditor(
      [](void* owner, int p) { return ShowQmEdAidsForm(p, static_cast<QWidget*>(owner)) ? 1 : 0; });
  ZR_TModuleUIHooks zr = GetZRModuleUIHooks();
  if (!zr.ShowEditor) zr.ShowEditor = [](int p) { ZREditEpidemiology(QApplication::activeWindow(), p); };
  SetZRModuleUIHooks(std::move(zr));
  // PMTCT's editor comes later: its Edit item says so.
  MT_TModuleUIHooks mt = GetMTModuleUIHooks();
  if (!mt.ShowEditor) mt.ShowEditor = [](int) { ShowNotAvailableYet(); };
  SetMTModuleUIHooks(std::move(mt));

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
