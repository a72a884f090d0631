// Timings of the demography display tables on one 101-year projection of country size, every year shown
// (step 1), blocks in units: the time from an empty table to a finished, read-only output table.
// Settings and documents go to a temporary folder, never the user's home.
//
//   build/bench/demography_tables_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "framework/language.h"
#include "framework/settings.h"
#include "grid/adv_grid.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_indicators_table.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/module/qm_module.h"
#include "modules/demography/tables/qm_tables.h"
#include "testsupport/folders.h"

namespace {

// Results of a calculated projection of about 25 million people, filled directly: population by age group
// and single age, births and deaths, migration, an epidemic with treatment, child results.
void FillResults(int p) {
  CreateQMData(p);
  SetQMYears(p, 1980, 2080, "");
  TQMData& d = QMData(p);
  d.UseUrban = true;
  for (int t = 1; t <= d.FinalIndex; ++t) {
    const double grow = std::pow(1.02, t - 1);
    for (int a = 0; a <= 2; ++a)
      for (int s = 0; s <= 2; ++s) d.Pop(0, t, s, a) = 0;
    for (int s = 1; s <= 2; ++s) {
      for (int g = 1; g <= 17; ++g) {
        const double v = 2.2e6 * std::pow(0.86, g - 1) * (s == 1 ? 1.0 : 1.03) * grow;
        const double share[3] = {1, 0.25, 0.75};
        for (int a = 0; a <= 2; ++a) {
          d.Pop(g, t, s, a) = v * share[a];
          d.Pop(0, t, s, a) += v * share[a];
        }
        d.HIV(g, t, s) = g >= 4 ? 0.05 * v : 0.005 * v;
        d.NeedFL(g, t, s) = 0.4 * d.HIV(g, t, s);
        d.OnFL(g, t, s) = 0.3 * d.HIV(g, t, s);
        d.OnSL(g, t, s) = 0.02 * d.HIV(g, t, s);
        d.UnmetNeedFL(g, t, s) = 0.1 * d.HIV(g, t, s);
        d.NewlyNeedFL(g, t, s) = 0.05 * d.HIV(g, t, s);
        d.NewInfections(t, g, s) = 0.004 * v;
        d.AIDSDeaths(t, g, s) = 0.002 * v;
        d.Deaths(t, g, s) = 0.01 * v;
      }
      for (int x = 0; x <= 80; ++x) {
        d.BigPop(x, t, s, 0) = 4.4e5 * std::pow(0.97, x) * grow;
        d.DeathsByAge(x, s, t) = 0.01 * d.BigPop(x, t, s, 0);
        d.AidsDeathsByAge(x, s, t) = 0.001 * d.BigPop(x, t, s, 0);
      }
      d.Births(t, 0, s) = 4.5e5 * grow;
      d.MigrRate(0, t, s) = -20000;
      d.AdjLE(t, s) = 55 + 0.2 * t;
      d.IMR(t, s) = 80 - 0.5 * t;
      d.CMR(t, s) = 120 - 0.8 * t;
      d.HIVPopUnder1(t, s) = 15000;
      d.HIVPop1517(t, s) = 20000;
      d.ChildCTXNeed1To4(t, s) = 30000;
      d.ChildARTNeed1To4(t, s) = 20000;
    }
    // Group 0 the total of the groups, sex 0 the total of the sexes.
    for (int s = 1; s <= 2; ++s) {
      d.HIV(0, t, s) = d.NeedFL(0, t, s) = d.OnFL(0, t, s) = d.OnSL(0, t, s) = 0;
      d.NewInfections(t, 0, s) = d.AIDSDeaths(t, 0, s) = d.Deaths(t, 0, s) = 0;
      for (int g = 1; g <= 17; ++g) {
        d.HIV(0, t, s) += d.HIV(g, t, s);
        d.NeedFL(0, t, s) += d.NeedFL(g, t, s);
        d.OnFL(0, t, s) += d.OnFL(g, t, s);
        d.OnSL(0, t, s) += d.OnSL(g, t, s);
        d.NewInfections(t, 0, s) += d.NewInfections(t, g, s);
        d.AIDSDeaths(t, 0, s) += d.AIDSDeaths(t, g, s);
        d.Deaths(t, 0, s) += d.Deaths(t, g, s);
      }
    }
    for (int g = 0; g <= 17; ++g) {
      for (int a = 0; a <= 2; ++a) d.Pop(g, t, 0, a) = d.Pop(g, t, 1, a) + d.Pop(g, t, 2, a);
      d.HIV(g, t, 0) = d.HIV(g, t, 1) + d.HIV(g, t, 2);
      d.NeedFL(g, t, 0) = d.NeedFL(g, t, 1) + d.NeedFL(g, t, 2);
      d.OnFL(g, t, 0) = d.OnFL(g, t, 1) + d.OnFL(g, t, 2);
      d.OnSL(g, t, 0) = d.OnSL(g, t, 1) + d.OnSL(g, t, 2);
      d.UnmetNeedFL(g, t, 0) = d.UnmetNeedFL(g, t, 1) + d.UnmetNeedFL(g, t, 2);
      d.NewlyNeedFL(g, t, 0) = d.NewlyNeedFL(g, t, 1) + d.NewlyNeedFL(g, t, 2);
      d.NewInfections(t, g, 0) = d.NewInfections(t, g, 1) + d.NewInfections(t, g, 2);
      d.AIDSDeaths(t, g, 0) = d.AIDSDeaths(t, g, 1) + d.AIDSDeaths(t, g, 2);
      d.Deaths(t, g, 0) = d.Deaths(t, g, 1) + d.Deaths(t, g, 2);
    }
    for (int x = 0; x <= 80; ++x) d.BigPop(x, t, 0, 0) = d.BigPop(x, t, 1, 0) + d.BigPop(x, t, 2, 0);
    d.Births(t, 0, 0) = d.Births(t, 0, 1) + d.Births(t, 0, 2);
    d.TFR[t] = 6 - 3.9 * std::min(1.0, t / 60.0);
    d.SexBirthRatio[t] = 105;
    for (int g = 4; g <= 10; ++g) d.ASFR(t, g) = 100.0 / 7;
    d.HAART[t] = 1.5e6;
    d.HAART2ndline[t] = 1e5;
    d.ChildNeedPMTCT[t] = 120000;
    d.ChildOnPMTCT[t] = 80000;
    d.PerinatalTransmission[t] = 20;
    d.PCR[t] = 40;
    d.ChildTreatInputs(2, t) = 50000;
  }
}

class Environment {
  // Declared first: the folders are in place before the settings object is made and go after it is freed.
  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};

public:
  Environment() {
    CreateGBVariables();
    LoadStrFile(testsupport::ShippedProgramFolder() + "ENGLISH.DCT");
    BuildQMIndicatorTable();
    InitQMAgeGroupLabels();
    InitQMSlots();
    FillResults(1);
    SetGBFinalProj(1);
    GB_TPrjFileRec rec;
    rec.FName = "/projections/COUNTRY.PJN";
    rec.Name = "Model country";
    SetGBPrjFile(1, rec);
  }
  ~Environment() {
    FreeAllQMData();
    FreeGBVariables();
    FreeStrFile();
  }
};

Environment& Env() {
  static Environment env;
  return env;
}

// One display's table over years 1..101 by 1, in units.
void BM_Table(benchmark::State& state) {
  Env();
  const int id = static_cast<int>(state.range(0));
  GridData data;
  GB_TADVGrid grid;
  grid.CreateTable(data, 1, nullptr);
  for (auto _ : state) {
    grid.GBInitTable();
    if (!MakeQMFixedTable(id, 0, 0, 1, 101, 1, grid, true)) state.SkipWithError("no table");
    benchmark::DoNotOptimize(data.Cell(1, 1));
  }
  state.counters["rows"] = data.RowCount();
  state.counters["cols"] = data.ColCount();
}
// The single-age death rates (81 columns), the age groups (1,920 rows), the summary and the HIV tables
// (101 columns).
BENCHMARK(BM_Table)->Arg(16)->Arg(28)->Arg(31)->Arg(54)->Arg(67)->Arg(91)->Arg(97)->Unit(
    benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
