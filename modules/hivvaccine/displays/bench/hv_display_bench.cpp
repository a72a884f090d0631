// Time to open the HIV-vaccine summary table of ten 101-year projections (2000 to 2100, results filled
// without a calculation): the configuration accepted, the display window made, its table built and docked
// in the pager, and painted once. Also the cost table and a chart of the same projections. Offscreen;
// settings in a temporary folder.
//
//   build/bench/hivvaccine_displays_bench --benchmark_repetitions=5
//   --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <cstdlib>

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/hivvaccine/data/hv_display_tables.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/hivvaccine/displays/hv_ds_forms.h"
#include "testsupport/folders.h"
#include "ui/pager.h"

namespace {

// Ten projections of 101 years with every result the displays read filled.
void FillProjections() {
  SetGBFinalProj(10);
  for (int p = 1; p <= 10; ++p) {
    CreateHVData(p, 2000, 2100, "");
    SetGBPrjFile(p, {"/projections/P" + std::to_string(p) + ".PJN", "Projection " + std::to_string(p)});
    THVData& d = HVData(p);
    d.ProjectionValid = true;
    for (int y = 1; y <= d.FinalIndex; ++y) {
      for (int s = 0; s <= 2; ++s) {
        d.Populations(s, y) = 1.0e6f * p + 1000.0f * y;
        d.TotalAdultsHIV(s, y) = 5.0e4f + 100.0f * y;
        d.TotalVaccinated(s, y) = 1000.0f * y;
        for (int k = 1; k <= 10; ++k) {
          d.Adults(s, k, 0, 0, y) = 1.0e5f + k * y;
          d.NewVaccinations(s, k, y) = 10.0f * k;
          for (int v = 1; v <= 4; ++v) {
            d.NewInfections(s, k, v, y) = 50.0f * k + v;
            d.AIDSDeaths(s, k, v, y) = 5.0f * k + v;
          }
        }
      }
      d.TotalAIDSDeaths[y] = 2000.0f + y;
      d.Incidence[y] = 0.01f;
      d.InfectionsAverted[y] = 10.0f * y;
      d.CumInfectionsAverted[y] = 5.0f * y * y;
      d.DeathsAverted[y] = 3.0f * y;
      d.CumDeathsAverted[y] = 1.5f * y * y;
      d.CostOutput[y] = 1.0e6f + y;
      d.CumCostIA[y] = 500.0f + y;
      d.CumCostDA[y] = 900.0f + y;
      for (int i = 1; i <= HV_NumInterventions; ++i) d.intervUCOutput(i, y) = 1.0e4f * i + y;
      for (int j = 1; j <= HV_NumSupportFunctions; ++j) d.suppFuncUnitCosts(j, y) = 2.0f * j;
    }
  }
}

class Environment {
  // Declared first: the folders are in place before the settings object is made and go after it is freed.
  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};

public:
  Environment() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "hivvaccine_displays_bench";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    CreateGBVariables();
    LoadStrFile(testsupport::ShippedProgramFolder() + "ENGLISH.DCT");
    ClearHVDataTable();
    InitHVDisplayTables();
    SetGBFirstYear(2000);
    SetGBFinalYear(2100);
    FillProjections();
    pager_ = std::make_unique<plat::qt::DisplayPager>();
    pager_->resize(1100, 700);
    SetGBDSMainPager(pager_.get());
    pager_->show();
  }
  ~Environment() {
    SetGBDSMainPager(nullptr);
    pager_.reset();
    FreeAllHVData();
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

// Indicator id, its chart-type item and the scale flag: the window opened, built, docked and painted.
void BM_OpenDisplay(benchmark::State& state) {
  plat::qt::DisplayPager& pager = Env().Pager();
  const int id = static_cast<int>(state.range(0));
  const int chartType = static_cast<int>(state.range(1));
  const bool scale = state.range(2) != 0;
  int rows = 0;
  for (auto _ : state) {
    SetHVDisplayOptions({});
    auto* config = new THVCNForm(id);
    if (QAbstractButton* b = config->CtypeRadioGroup()->button(chartType); b && b->isEnabled()) b->click();
    config->ScaleTabCheckBox()->setChecked(scale);
    config->accept();
    auto* page = new THVDispFm(HV_TDisplayTarget{id}, config);
    pager.AddPage(page);
    benchmark::DoNotOptimize(page->grab());
    rows = page->HVTabSheet().GetMaxRow();
    state.PauseTiming();
    delete page;
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
}
// The summary table, scaled and not; the cost table; a line chart and a table of new infections.
BENCHMARK(BM_OpenDisplay)
    ->Args({28, 0, 0})
    ->Args({28, 0, 1})
    ->Args({22, 0, 1})
    ->Args({1, 0, 0})
    ->Args({1, 5, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
