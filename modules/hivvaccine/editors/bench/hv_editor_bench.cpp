// Time to open the HIV-vaccine behaviour editor of a 101-year projection (2000 to 2100, a country from the
// shipped tables) with four groups of men who have sex with men: its eight sheets made from the data, the
// form built, shown and painted once. Offscreen; settings and documents in a temporary folder.
//
//   build/bench/hivvaccine_editors_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/hivvaccine/data/hv_accessors.h"
#include "modules/hivvaccine/editors/hv_ed_forms.h"
#include "modules/hivvaccine/sheets/hv_editors.h"
#include "modules/module_table.h"
#include "testsupport/folders.h"
#include "ui/qt_grid_services.h"

namespace {

class Environment {
  // Declared first: the folders are in place before the settings object is made and go after it is freed.
  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};

public:
  Environment() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "hivvaccine_editors_bench";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    CreateGBVariables();
    LoadStrFile(testsupport::ShippedProgramFolder() + "ENGLISH.DCT");
    plat::qt::InstallQtGridServices();
    InstallModuleTable();
    if (!InitAllModules()) std::abort();
    SetGBFirstYear(2000);
    SetGBFinalYear(2100);
    SetGBTarnquilData(GB_TTarnquilData{566, 2, 2, true});
    const std::string base = folders_.DocumentsDir() + "Nigeria";
    GB_TModFileList modules;
    modules[GB_ModDemography] = {base + ".QM", true};
    modules[GB_ModHIVVaccine] = {base + ".HV", true};
    bool failed = true;
    BuildProjection(modules, "Nigeria", base + ".PJN", failed, 0);
    if (failed || GetHVFinalIndex(1) != 101) std::abort();
    SetHVNumMSMRiskGroups(1, 1);
  }
  ~Environment() {
    CloseAllProjections();
    FinalizeAllModules();
    ClearModuleHandlers();
    FreeGBVariables();
    FreeStrFile();
  }

private:
  std::unique_ptr<QApplication> app_;
};

Environment& Env() {
  static Environment env;
  return env;
}

void BM_OpenBehaviourEditor(benchmark::State& state) {
  Env();
  for (auto _ : state) {
    HV_TBehavEditor model(1);
    THVEditBehavForm form(model, nullptr);
    form.show();
    benchmark::DoNotOptimize(form.grab());
  }
}
BENCHMARK(BM_OpenBehaviourEditor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
