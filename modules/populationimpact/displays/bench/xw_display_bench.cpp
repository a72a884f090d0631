// Time to open a population-impact display of ten 101-year projections (2000 to 2100, a model country from
// the shipped tables with illustrative sector inputs; the demography calculated once), the sector
// calculation of the ten projections included: the menu item's work from the demography check to the page
// configured, calculated, drawn, docked in the pager and painted once. Offscreen; settings and documents in
// a temporary folder.
//
//   build/bench/populationimpact_displays_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true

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
#include "modules/demography/module/qm_calc.h"
#include "modules/module_table.h"
#include "modules/populationimpact/data/xw_data.h"
#include "modules/populationimpact/displays/bench/xw_display_projections.h"
#include "modules/populationimpact/displays/xw_ds_forms.h"
#include "modules/populationimpact/engine/xw_links.h"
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
    static char name[] = "populationimpact_displays_bench";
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
    for (int p = 1; p <= kProjections; ++p) {
      const std::string base = docs + "ModelA" + std::to_string(p);
      GB_TModFileList modules;
      modules[GB_ModDemography] = {base + ".QM", true};
      modules[GB_ModPopImpact] = {base + GetModuleFileExt(GB_ModPopImpact), true};
      bool failed = true;
      BuildProjection(modules, "Model A " + std::to_string(p), base + ".PJN", failed, 0);
      if (failed || !XWDataExists(p)) std::abort();
      xwdisplaydata::FillSectorInputs(p);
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

// Sector, indicator and the chart-type position of the dialog (every year, 2000 to 2100).
void BM_OpenDisplay(benchmark::State& state) {
  plat::qt::DisplayPager& pager = Env().Pager();
  const int sec = static_cast<int>(state.range(0));
  const int ind = static_cast<int>(state.range(1));
  const int item = static_cast<int>(state.range(2));
  for (auto _ : state) {
    if (!XWDemogCalc()) std::abort();
    auto* config = new TXWCNForm(sec, ind);
    config->CtypeRadioGroup()->button(item)->click();
    config->accept();
    auto* page = new TXWDispFm(config, sec, ind);
    if (!page->Built()) std::abort();
    pager.AddPage(page);
    benchmark::DoNotOptimize(page->grab());
    state.PauseTiming();
    delete page;
    state.ResumeTiming();
  }
}
// The labour force as a line, its yearly increase as bars, the secondary education costs and the health
// spending as tables, the new urban dwellings as horizontal bars.
BENCHMARK(BM_OpenDisplay)
    ->Args({1, 1, 0})
    ->Args({1, 2, 1})
    ->Args({2, 10, XW_TableItem})
    ->Args({3, 6, XW_TableItem})
    ->Args({4, 4, 3})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
