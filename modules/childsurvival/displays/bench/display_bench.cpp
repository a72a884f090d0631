// Time from a click on a child-survival Display item to the painted page, on three projections of model
// country A over 101 years (2000 to 2100) whose results are valid: the calculation entry (which finds
// nothing to do), the configuration dialog made and accepted, the display window made, drawn, docked in
// the pager and painted once. And the largest summary table: child deaths prevented by intervention with
// every intervention shown, every year, three projections. Offscreen; settings and documents in a
// temporary folder; the clock in 2010.
//
//   build/bench/childsurvival_displays_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "grid/adv_grid.h"
#include "grid/grid_data.h"
#include "modules/childsurvival/displays/core/cs_display_tables.h"
#include "modules/childsurvival/displays/cs_cn_form.h"
#include "modules/childsurvival/displays/cs_disp_form.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/childsurvival/handler/cs_calc_driver.h"
#include "modules/module_table.h"
#include "platform/core/clock.h"
#include "testsupport/folders.h"
#include "ui/pager.h"

namespace {

class Environment {
  // Declared first: the folders are in place before the settings object is made and go after it is freed.
  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};
  plat::ScopedFixedClock clock_{plat::DateTime{2010, 6, 1}};

public:
  Environment() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "childsurvival_displays_bench";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    CreateGBVariables();
    LoadStrFile(testsupport::ShippedProgramFolder() + "ENGLISH.DCT");
    InstallModuleTable();
    if (!InitAllModules()) std::abort();
    SetGBFirstYear(2000);
    SetGBFinalYear(2100);
    SetGBTarnquilData(GB_TTarnquilData{2001, 2, 2, true});
    const std::string docs = folders_.DocumentsDir();
    for (const char* base : {"ModelA", "ModelB", "ModelC"}) {
      GB_TModFileList modules;
      modules[GB_ModDemography] = {docs + base + ".QM", true};
      modules[GB_ModChildSurvival] = {docs + base + ".CS", true};
      bool failed = true;
      BuildProjection(modules, base, docs + base + ".PJN", failed, 0);
      if (failed) std::abort();
      // Coverage rises over the years, a little more in each projection.
      const int p = GetGBFinalProj();
      for (int iv = 1; iv <= CS_NumInterventions; ++iv)
        for (int a = 0; a <= 5; ++a)
          for (int y = 2; y <= 101; ++y)
            SetCSCoverage(p, iv, a, y, std::min(95.0, GetCSCoverage(p, iv, a, 1) + 0.5 * p * (y - 1)));
    }
    if (!CSCalcLivesSaved(true, 0)) std::abort();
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

// Indicator id with the chart-kind item of its dialog, from its first year offered to 2100 every year.
void BM_MenuClickToPaintedPage(benchmark::State& state) {
  plat::qt::DisplayPager& pager = Env().Pager();
  const int id = static_cast<int>(state.range(0));
  const int kind = static_cast<int>(state.range(1));
  for (auto _ : state) {
    if (!CSCalcLivesSaved(false, 0)) state.SkipWithError("calculation");
    auto* config = new TCSCNForm(id);
    config->CtypeRadioGroup()->button(kind)->click();
    if (config->ShowAllInterCB()->isVisibleTo(config)) config->ShowAllInterCB()->setChecked(true);
    config->accept();
    auto* page = new TCSDispFm(nullptr, false, config);
    pager.AddPage(page);
    benchmark::DoNotOptimize(page->grab());
    state.PauseTiming();
    delete page;
    state.ResumeTiming();
  }
}
// The under-five mortality chart, child deaths by cause as a summary table, a pie and a 3-D graph, child
// deaths prevented by intervention with every intervention, the ranking as bars and as a table.
BENCHMARK(BM_MenuClickToPaintedPage)
    ->Args({14, 0})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({3, 2})
    ->Args({5, 0})
    ->Args({23, 0})
    ->Args({23, 2})
    ->Unit(benchmark::kMillisecond);

void BM_LargestSummaryTable(benchmark::State& state) {
  Env();
  GridData grid;
  GB_TADVGrid sheet;
  sheet.CreateTable(grid, 1, nullptr);
  std::string title;
  for (auto _ : state) BuildCSSummaryTable(1, GetCSFinalIndex(1), 1, 5, sheet, title, 0, 0, 0, true);
  state.counters["rows"] = sheet.GetMaxRow();
  state.counters["columns"] = sheet.GetMaxCol();
}
BENCHMARK(BM_LargestSummaryTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
