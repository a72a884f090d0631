// Time to open a demography display of a 101-year projection (2000 to 2100, a country from the shipped
// tables, calculated once): the configuration accepted, the display page made, drawn and docked in the
// pager, and painted once. Offscreen; settings and documents in a temporary folder.
//
//   build/bench/demography_displays_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <cstdlib>
#include <string>

#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/displays/qm_cn_form.h"
#include "modules/demography/displays/qm_disp_form.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/module_table.h"
#include "testsupport/folders.h"
#include "ui/pager.h"

namespace {

class Environment {
  // Declared first: the folders are in place before the settings object is made and go after it is freed.
  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};

public:
  Environment() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "demography_displays_bench";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    CreateGBVariables();
    LoadStrFile(testsupport::ShippedProgramFolder() + "ENGLISH.DCT");
    InstallModuleTable();
    if (!InitAllModules()) std::abort();
    SetGBFirstYear(2000);
    SetGBFinalYear(2100);
    SetGBTarnquilData(GB_TTarnquilData{566, 2, 2, true});
    const std::string docs = folders_.DocumentsDir();
    GB_TModFileList modules;
    modules[GB_ModDemography] = {docs + "Nigeria.QM", true};
    bool failed = true;
    BuildProjection(modules, "Nigeria", docs + "Nigeria.PJN", failed, 0);
    if (failed || !QMCalcDriver(true, 1)) std::abort();
    pager_ = std::make_unique<plat::qt::DisplayPager>();
    pager_->resize(1100, 700);
    SetGBDSMainPager(pager_.get());
    pager_->show();
  }
  ~Environment() {
    SetGBDSMainPager(nullptr);
    pager_.reset();
    CloseAllProjections();
    FinalizeAllModules();
    ClearModuleHandlers();
    FreeGBVariables();
    FreeStrFile();
  }
  plat::qt::DisplayPager& Pager() { return *pager_; }

private:
  std::unique_ptr<QApplication> app_;
  std::unique_ptr<plat::qt::DisplayPager> pager_;
};

Environment& Env() {
  static Environment env;
  return env;
}

// Display id with the chart-type item of its dialog (every year, 2000 to 2100).
void BM_OpenDisplay(benchmark::State& state) {
  plat::qt::DisplayPager& pager = Env().Pager();
  const int id = static_cast<int>(state.range(0));
  const int chartType = static_cast<int>(state.range(1));
  for (auto _ : state) {
    auto* config = new TQmCNForm(id);
    config->ChartTypeGroup()->button(chartType)->click();
    if (id == 30) config->SingleAgesBox()->setChecked(true);
    config->accept();
    auto* page = new TQmDispForm(id, config);
    pager.AddPage(page);
    benchmark::DoNotOptimize(page->grab());
    state.PauseTiming();
    delete page;
    state.ResumeTiming();
  }
}
// Total population as a line and as a table by years, the pyramid in numbers, the demographic summary,
// the single ages 0 to 80.
BENCHMARK(BM_OpenDisplay)
    ->Args({1, 0})
    ->Args({1, 5})
    ->Args({28, 2})
    ->Args({31, 0})
    ->Args({30, 5})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
