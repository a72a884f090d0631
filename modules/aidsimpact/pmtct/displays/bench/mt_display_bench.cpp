// Time to open a PMTCT display of ten 101-year projections (2000 to 2100, a country from the shipped tables
// with an HIV epidemic and a PMTCT programme; the demography calculated once), the PMTCT calculation of the
// ten projections included: the menu item's work from the calculation to the page made, drawn, docked in the
// pager and painted once. Offscreen; settings and documents in a temporary folder.
//
//   build/bench/pmtct_displays_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <cstdlib>
#include <string>

#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/displays/mt_ds_forms.h"
#include "modules/aidsimpact/pmtct/engine/mt_calc.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/module_table.h"
#include "testsupport/folders.h"
#include "ui/pager.h"

namespace {

constexpr int kProjections = 10;

class Environment {
  // Declared first: the folders are in place before the settings object is made and go after it is freed.
  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};

public:
  Environment() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "pmtct_displays_bench";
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
    for (int p = 1; p <= kProjections; ++p) {
      const std::string base = docs + "Nigeria" + std::to_string(p);
      GB_TModFileList modules;
      modules[GB_ModDemography] = {base + ".QM", true};
      modules[GB_ModAIDSImpact] = {base + ".OKU", true};
      modules[GB_ModPMTCT] = {base + ".MT", true};
      bool failed = true;
      BuildProjection(modules, "Nigeria " + std::to_string(p), base + ".PJN", failed, 0);
      if (failed) std::abort();
      SetQMPrevIncID(p, 1);
      for (int t = 1; t <= GetQMFinalIndex(p); ++t)
        SetQMIncidenceInput(p, t, t < 10 ? 0.2 * t : 1.0 + 0.05 * p);
      const std::pair<int, float> programme[] = {
          {27, 100}, {28, 95},   {1, 80},  {2, 90},  {3, 70},  {7, 90},   {8, 85},    {9, 90},   {10, 95},
          {11, 20},  {12, 30},   {13, 10}, {29, 10}, {30, 40}, {31, 30},  {32, 2},    {33, 500}, {15, 3},
          {16, 2},   {17, 1.5f}, {18, 6},  {19, 8},  {20, 2},  {21, 150}, {22, 0.8f}, {23, 6},   {24, 0.5f}};
      for (const auto& [v, value] : programme)
        for (int y = 1; y <= 101; ++y) SetMTSTDInputVar(p, y, v, value);
    }
    if (!QMCalcDriver(true, 0)) std::abort();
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

// Indicator id with the chart-type position of its dialog (every year, 2000 to 2100); id 27 is the pie.
void BM_OpenDisplay(benchmark::State& state) {
  plat::qt::DisplayPager& pager = Env().Pager();
  const int id = static_cast<int>(state.range(0));
  const int chartType = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    for (int p = 1; p <= kProjections; ++p) SetMTProjectionValid(p, false);
    state.ResumeTiming();
    if (!MTCalcDriver(false)) std::abort();
    QWidget* page = nullptr;
    if (id == 27) {
      page = new TMtDispPiFm(id);
    } else {
      auto* config = new TMTCNForm(id);
      config->CtypeRadioGroup->button(chartType)->click();
      config->accept();
      page = new TMtDispFm(id, config);
    }
    pager.AddPage(page);
    benchmark::DoNotOptimize(page->grab());
    state.PauseTiming();
    delete page;
    state.ResumeTiming();
  }
}
// Infant infections with the programme as a line and as a table, the cost breakdown as a pie.
BENCHMARK(BM_OpenDisplay)->Args({19, 0})->Args({19, 5})->Args({27, 0})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
