#pragma once
// The projection the safe-motherhood and allocation display benchmarks edit: a shipped model country,
// 2000 to 2050 (51 years), with the demography, family planning (the model inputs of the engine's tests),
// safe motherhood (country A's effort items, illustrative budgets, a plan over every year) and the modules
// given, calculated. Offscreen Qt; settings and documents in a temporary folder.

#include <QApplication>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/familyplanning/engine/tests/vk_country.h"
#include "modules/module_table.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "testsupport/folders.h"
#include "ui/qt_grid_services.h"

namespace smbench {

class TProjection {
  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};

public:
  explicit TProjection(std::initializer_list<int> others) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "safemotherhood_display_bench";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    CreateGBVariables();
    LoadStrFile(testsupport::ShippedProgramFolder() + "ENGLISH.DCT");
    plat::qt::InstallQtGridServices();
    InstallModuleTable();
    if (!InitAllModules()) std::abort();
    SetGBFirstYear(2000);
    SetGBFinalYear(2050);
    SetGBTarnquilData(GB_TTarnquilData{2001, 2, 2, true});
    const std::string docs = folders_.DocumentsDir();
    GB_TModFileList modules;
    modules[GB_ModDemography] = {docs + "Bench.QM", true};
    for (int m : others) modules[m] = {docs + "Bench" + GetModuleFileExt(m), true};
    bool failed = true;
    BuildProjection(modules, "Bench", docs + "Bench.PJN", failed, 0);
    if (failed || !SMDataExists(1)) std::abort();
    vktest::FillVKCountry(1);
    TSMData& sm = SMData(1);
    for (int i = 1; i <= SM_NumMNPI; ++i) sm.MNPIMMRSEEditData[i] = sm.MNPI99Data(1, i);
    sm.FYSPID = 0;
    sm.LYSPID = 50;
    for (int i = SM_FirstItem; i <= SM_LastItem; ++i) sm.CurrPropBudget[i] = 50000.0f * i;
    for (int k = 1; k <= SM_NumMBP; ++k)
      sm.SM_MBPDataArray[k] = (k > 75 ? 900000.0f : 300000.0f) + 5000.0f * k;
    if (!QMCalcDriver(true, 1)) std::abort();
  }
  ~TProjection() {
    CloseAllProjections();
    FinalizeAllModules();
    ClearModuleHandlers();
    FreeGBVariables();
    FreeStrFile();
  }

private:
  std::unique_ptr<QApplication> app_;
};

}  // namespace smbench
