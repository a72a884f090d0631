// Opens the infrastructure editor hub and every editor form, page and tab on a projection of a model
// country of the shipped tables (with the intervention list, the health-system core and infrastructure),
// and saves a picture of each, to look at them.
//
//   is_editors_look OUTDIR [region]
//
// With "region" the health-system core analyses by region (three regions, two selected). Settings and
// documents go to OUTDIR/settings and OUTDIR/docs unless HALVORIN_SETTINGS_DIR and HALVORIN_DOCUMENTS_DIR
// are set; the projection is saved there.

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/familyplanning/editors/vk_tab_set.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/infrastructure/editors/is_ed_forms.h"
#include "modules/healthsystem/infrastructure/is_data.h"
#include "modules/module_table.h"
#include "ui/app_look.h"
#include "ui/language_look.h"
#include "ui/page_control.h"
#include "ui/qt_presenters.h"

namespace {

// Set once by main from the first argument, before the first picture; Save puts every file
// directly under it.
QString outDir;

void Save(QWidget* w, const QString& name) {
  w->show();
  // Handles the pending layout and paint events before the grab, so the picture shows the widget
  // at its final size with the chosen page drawn.
  QApplication::processEvents();
  const QString path = outDir + "/" + name + ".png";
  w->grab().save(path);
  std::cout << path.toStdString() << "\n";
}

// Walks the pages from 0 and leaves the form on its last one, which the referral system pictures
// in main rely on. The files are named after the page, such as region_costs_page1.png for the
// second page of the costs form by region.
void SavePages(TISEdForm& form, const QString& name) {
  for (int k = 0; k < form.Pages->Count(); ++k) {
    form.Pages->RequestPage(k);
    Save(&form, name + "_page" + QString::number(k));
  }
}

// Builds the projection files first and only then fills in the data, since the setters need the
// index of a projection that exists. Ends the program with code 1 if the build fails.
void MakeProjection(const std::string& name, bool byRegion) {
  SetGBFirstYear(2020);
  SetGBFinalYear(2040);
  SetGBTarnquilData(GB_TTarnquilData{2001, 2, 2, true});
  // The directory is joined to the name with nothing between them, so it has to end in a separator
  // itself.
  const std::string docs = GetGBPrjDir();
  GB_TModFileList modules;
  modules[GB_ModDemography] = {docs + name + ".QM", true};
  for (int m : {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModInfrastructure})
    modules[m] = {docs + name + GetModuleFileExt(m), true};
  // Starts as true, so the build counts as failed unless BuildProjection reports otherwise.
  bool failed = true;
  BuildProjection(modules, name + " title", docs + name + ".PJN", failed, 0);
  if (failed) std::exit(1);
  const int p = GetGBFinalProj();
  SetOQEnteredOXAConfig(p, true);
  // Year indexes 1 to 11 give the schedules ten columns, as the first year holds the baseline and
  // building starts in the year after it.
  SetOQFirstYrOXAIndex(p, 1);
  SetOQFinalYrHealthSysIndex(p, 11);
  if (byRegion) {
    SetOQAnalysisByCountry(p, false);
    SetOQNumRegions(p, 3);
    const char* names[] = {"Northern Highlands", "Central Plain", "Coast"};
    for (int r = 1; r <= 3; ++r) {
      SetOQRegionName(p, r, names[r - 1]);
      // Regions 1 and 3 are selected and 2 is left out, so the pictures show a gap in the
      // selection. The regions get 4, 5 and 6 districts.
      SetOQRegionSelected(p, r, r != 2);
      SetOQNumDistricts(p, r, 3 + r);
      SetOQRegionPopPerc(p, r, 1, 30);
      SetOQRegionPopPerc(p, r, 2, 30);
    }
  }
  // The figures grow with the facility type, so a row or column in the wrong place shows in a
  // picture. Type 2 gets 80 facilities in the country, 21, 22 and 23 in the regions, a
  // construction cost of 500000, equipment of 80000 and a population ratio of 80000. The regional
  // numbers are set in both modes.
  for (int n = 1; n <= GetOQNumFacilityTypes(p); ++n) {
    SetISNumFacilCountry(p, n, 40 * n);
    for (int r = 1; r <= 3; ++r) SetISNumFacilRegion(p, n, r, 10 * n + r);
    SetISConstructEquipCost(p, n, 1, 250000 * n);
    SetISConstructEquipCost(p, n, 2, 40000 * n);
    SetISOpCostPerc(p, n, 8);
    SetISDesFacPopRatCountry(p, n, 20000 * n * n);
    SetISNumFacilToRehab(p, n, 1, 5 * n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: is_editors_look OUTDIR [region]\n";
    return 2;
  }
  outDir = QString::fromLocal8Bit(argv[1]);
  const bool byRegion = argc > 2 && std::strcmp(argv[2], "region") == 0;
  const std::filesystem::path out(argv[1]);
  std::filesystem::create_directories(out);
  if (!std::getenv("HALVORIN_SETTINGS_DIR")) setenv("HALVORIN_SETTINGS_DIR", (out / "settings").c_str(), 1);
  if (!std::getenv("HALVORIN_DOCUMENTS_DIR")) setenv("HALVORIN_DOCUMENTS_DIR", (out / "docs").c_str(), 1);

  plat::qt::QtApplicationLook look;
  plat::qt::QtMessagePresenter presenter;
  // The framework is given pointers to these two locals, so they are declared outside the block
  // that does the work and are unregistered after it, before they go out of scope.
  SetGBMessagePresenter(&presenter);
  SetGBApplicationLook(&look);
  {
    GB_TScopedVariables settings;
    plat::qt::LoadLanguageTexts();
    CheckUserDataDir();
    // Has to come before MakeProjection, which reads this directory back to place its files.
    SetGBPrjDir(GetGBUserDataDir());
    InstallModuleTable();
    InstallISModuleUI();
    if (!InitAllModules()) return 1;
    MakeProjection("Infra", byRegion);
    const QString pre = byRegion ? "region_" : "";
    {
      TISEditForm hub;
      hub.proj = 1;
      hub.FormActivate();
      Save(&hub, pre + "hub");
    }
    {
      // Method 3 takes its targets from existing plans, the choice under which the configuration
      // form enables its plan group.
      SetISFacilityMethod(1, 3);
      TISEdCnForm f(nullptr, 1);
      Save(&f, pre + "config");
    }
    {
      TISEdFacilDistrForm f(nullptr, 1);
      SavePages(f, pre + "baseline");
    }
    {
      SetISUsingAbsAmnts(1, true);
      TISEdCostsForm f(nullptr, 1);
      SavePages(f, pre + "costs");
    }
    {
      TISEdTargBsdPopForm f(nullptr, 1);
      SavePages(f, pre + "pop");
    }
    {
      TISEdTargBsdDistrForm f(nullptr, 1);
      SavePages(f, pre + "distr");
    }
    // The form is built anew for each kind of plan: with 1 the planned figures are the facilities
    // standing in a year, with 2 those built in it.
    for (int plan : {1, 2}) {
      SetISExistPlanType(1, static_cast<uint8_t>(plan));
      TISEdTargBsdExPlansForm f(nullptr, 1);
      SavePages(f, pre + "plans" + QString::number(plan));
    }
    {
      TISEdRehabTargsForm f(nullptr, 1);
      SavePages(f, pre + "rehab");
    }
    {
      TISEdRefSysForm f(nullptr, 1);
      SavePages(f, pre + "refsys");
      // SavePages left the last page open, so switching its tab set to the second tab is enough to
      // picture the communication grid in place of the vehicle one.
      f.TabSets[3]->Choose(1);
      Save(&f, pre + "refsys_page3_comm");
      // The tab sets move together, so page 2 now shows its second tab too, without a choice of
      // its own.
      f.Pages->RequestPage(2);
      Save(&f, pre + "refsys_page2_comm");
    }
    CloseAllProjections();
    FinalizeAllModules();
    FreeStrFile();
  }
  SetGBApplicationLook(nullptr);
  SetGBMessagePresenter(nullptr);
  return 0;
}
