#include "shell/launch_hooks.h"

#include <QApplication>
#include <QDialog>

#include "modules/aidsimpact/displays/zr_ds_menu.h"
#include "modules/aidsimpact/pmtct/displays/mt_ds_forms.h"
#include "modules/childsurvival/displays/cs_ds_menu.h"
#include "modules/childsurvival/editors/cs_ed_forms.h"
#include "modules/childsurvival/editors/cs_sg_form.h"
#include "modules/demography/displays/qm_ds_menu.h"
#include "modules/demography/editors/qm_ed_aids_form.h"
#include "modules/demography/editors/qm_edit_form.h"
#include "modules/demography/editors/wzform.h"
#include "modules/demography/module/qm_module.h"
#include "modules/demography/simplified/tarnquil_setup.h"
#include "modules/familyplanning/displays/vk_ds_menu.h"
#include "modules/familyplanning/editors/vk_edit_form.h"
#include "modules/healthsystem/bottleneck/forms/ba_forms.h"
#include "modules/healthsystem/editors/oq_forms.h"
#include "modules/healthsystem/fiscalspace/forms/fs_forms.h"
#include "modules/healthsystem/humanresources/forms/hr_forms.h"
#include "modules/healthsystem/infrastructure/editors/is_ed_forms.h"
#include "modules/healthsystem/interventioncosting/forms/ic_forms.h"
#include "modules/healthsystem/programcosting/forms/pc_forms.h"
#include "modules/hivvaccine/displays/hv_ds_forms.h"
#include "modules/hivvaccine/editors/hv_ed_forms.h"
#include "modules/populationimpact/displays/xw_ds_forms.h"
#include "modules/safemotherhood/allocation/ui/jy_ds_forms.h"
#include "modules/safemotherhood/displays/sm_ds_forms.h"
#include "modules/safemotherhood/editors/sm_edit_forms.h"
#include "shell/core/not_available.h"
#include "shell/core/projection_archive.h"
#include "shell/core/projection_manager.h"
#include "shell/help_form.h"
#include "shell/https_downloader.h"
#include "shell/options_form.h"
#include "shell/trend_prj_form.h"
#include "shell/update_form.h"
#include "tools/aggregate/window/ag_prj_form.h"
#include "tools/extract/window/ex_main_form.h"
#include "tools/scenario/window/sg_main_form.h"
#include "tools/scheduler/window/hz_ctrl_form.h"
#include "tools/uncertainty/window/ua_aggregate_form.h"
#include "tools/uncertainty/window/ua_edit_form.h"

TShellLaunchHooks& ShellLaunchHooks() {
  static TShellLaunchHooks hooks;
  return hooks;
}

void SetShellLaunchHooks(TShellLaunchHooks hooks) {
  ShellLaunchHooks() = std::move(hooks);
}

const TShellLaunchHooks& ShellOwnForms() {
  static const TShellLaunchHooks own = [] {
    TShellLaunchHooks h;
    h.Import = [](QWidget*) { ImportProjection(); };
    h.Export = [](QWidget*) { ExportProjection(); };
    h.Options = [](QWidget* owner) {
      TOptionsForm form(owner);
      return form.exec() == QDialog::Accepted;
    };
    h.Documentation = [](QWidget* owner) {
      THelpFm form(owner);
      form.exec();
    };
    h.UpdateProgram = [](QWidget* owner) { ShowUpdateForm(owner); };
    h.DownloadHelpFiles = [](QWidget* owner) { RunDownloadHelpFiles(owner); };
    return h;
  }();
  return own;
}

void InstallModuleUIHooks() {
  // The demography's display menus, its HIV/AIDS displays under AIDS impact.
  InstallQMDisplays();
  // Edit > Demography opens the demography's editor launcher.
  InstallQMEditors();
  // Edit > Family planning opens the family-planning editor launcher; the family-planning Display submenu.
  InstallVKEditors();
  InstallVKDisplays();
  // Edit > Safe motherhood opens the safe-motherhood editor launcher; Display > Safe Motherhood its display.
  InstallSMEditors();
  InstallSMDisplays();
  // Display > Allocation: the allocation display.
  InstallJYDisplays();
  // The AIDS-impact module: its editors (the Epidemiology button opens the demography's HIV/AIDS input
  // editor, whose small dialogs are installed here) and its Display submenu.
  InstallQmEdAidsForm();
  InstallZRModuleUI();
  // Edit > PMTCT opens the PMTCT editors' launcher; Display > PMTCT holds its displays.
  InstallMTForms();
  // Edit > HIV vaccine opens the HIV-vaccine editors' launcher; Display > HIV vaccine holds its displays.
  InstallHVEditors();
  InstallHVDisplays();
  // Edit > Infrastructure opens the infrastructure editors' hub; Display > Infrastructure holds its displays.
  InstallISModuleUI();
  // Population impact presentation: Edit opens its launcher, Display its sectors' indicators, Options >
  // Presentation options the choice of the sector dictionary.
  InstallXWForms();
  // Display > Child Survival: the child-survival displays.
  InstallCSDisplays();
  // Edit > Child Survival: the editing mode, the hub and the quick-entry editor; the country selection of a
  // projection without a country; Tools > the child-survival scenario generator.
  InstallCSEditors(ShowNotAvailableYet);
  ShellLaunchHooks().ScenarioGeneratorZuRN = ShowCSsgZuRNForm;

  // Edit > Health-system core opens its configuration editor, Edit > Program areas the program-areas hub.
  InstallOQEditors();
  ShellLaunchHooks().ProgramAreas = [](QWidget* owner, int p) { ShowOQPAEdForm(owner, p); };
  // Edit > Program costing (and the hub's button) opens the program-costing editor; its Display submenu.
  InstallPCForms();
  // Edit > Human resources opens the human-resources hub; its Display submenu.
  InstallHRForms();
  // Edit > Intervention costing opens the cost-per-case editor; the hub's coverage, population-in-need and
  // delivery-channel forms; its Display submenu.
  InstallICForms();
  // Edit > Bottleneck analysis (and the hub's button) opens its editor; its Display submenu.
  InstallBAForms();
  // Edit > Fiscal space opens the fiscal-space editor; its Display submenu the displays and the simplified
  // form.
  InstallFSForms();
  ShellLaunchHooks().MBBTransfer = ShowMBBForm;

  // The projection manager's simplified-projection button opens the demography's set-up form.
  InstallWzform();
  TPrjMngHooks mng = GetPrjMngHooks();
  mng.ShowSetupForm = [](WZ_TSetupRequest& r) { return RunSetupForm(r, ShowWzform); };
  // Its trend-file box opens the trend-file dialog, downloading over HTTPS.
  mng.ShowTrendForm = [](GB_TTrendRequest& r) {
    const TScopedHttpsDownloader downloader;
    TGBTrendPrjForm form(QApplication::activeWindow(), r.countryCode);
    if (form.exec() != QDialog::Accepted) return false;
    form.State().HandOver(r);
    return true;
  };
  mng.CountryName = [](int code) {
    std::string name;
    GetTarnquilCountryName(code, name);
    return name;
  };
  SetPrjMngHooks(std::move(mng));

  // Tools > Scenario Generator and Tools > Aggregate open the tools' windows (unless a test set its own).
  TShellLaunchHooks& tools = ShellLaunchHooks();
  if (!tools.ScenarioGenerator) tools.ScenarioGenerator = ShowSGMainForm;
  if (!tools.Aggregate) tools.Aggregate = ShowAgPrjForm;
  if (!tools.Extract) tools.Extract = ShowExMainFm;
  if (!tools.UncertaintyAnalysis) tools.UncertaintyAnalysis = ShowUAeditmnfm;
  if (!tools.Scheduler) tools.Scheduler = ShowHZControlFm;
  if (!tools.AggregateUncertainty) tools.AggregateUncertainty = ShowUAEdAgUAForm;
}
