// Timing of the family-planning calculation with its demography: a 101-year projection of about
// 25 million people, family planning by age group with needs, six methods from three sources, derived
// abortions and every output step. Uses the shipped default files of the build's program folder; settings
// and documents go to a temporary folder, never the user's home.
//
//   build/bench/familyplanning_engine_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "framework/settings.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/fertility_patterns.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/familyplanning/data/vk_definitions.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/engine/tests/vk_country.h"
#include "modules/familyplanning/engine/vk_calc.h"
#include "testsupport/folders.h"

namespace {

// The demography: mortality and fertility falling over the first 60 years, no migration.
void FillDemography(int p) {
  CreateQMData(p);
  SetQMYears(p, 2000, 2100, "");
  TQMData& d = QMData(p);
  d.LifeTableNum = 5;
  d.ASFRNum = 4;
  for (int t = 1; t <= d.FinalIndex; ++t) {
    const double f = std::min(1.0, (t - 1) / 60.0);
    d.LE(t, 1) = 55 + 18 * f;
    d.LE(t, 2) = 58 + 20 * f;
    d.TFR[t] = 5.5 - 3 * f;
  }
  for (int s = 1; s <= 2; ++s) {
    double total = 0;
    for (int g = 1; g <= 17; ++g)
      total += d.Pop(g, 1, s, 0) = 2.2e6 * std::pow(0.86, g - 1) * (s == 1 ? 1 : 1.03);
    d.Pop(0, 1, s, 0) = total;
  }
  for (int g = 0; g <= 17; ++g) d.Pop(g, 1, 0, 0) = d.Pop(g, 1, 1, 0) + d.Pop(g, 1, 2, 0);
  SetQMASFRFromModelPattern(p);  // the age pattern family planning starts from
}

class Environment {
  // Declared first: the folders are in place before the settings object is made and go after it is freed.
  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};

public:
  Environment() {
    CreateGBVariables();
    QMFolder = QMPatternFolder();
    InitQMSlots();
    InitVKDataSlots();
    InitVKDefinitions();
    SetGBFirstYear(2000);
    SetGBFinalYear(2100);
    SetGBFinalProj(1);
    SetGBModRec(1, GB_ModDemography, GB_TModRec{1, ""});
    SetGBModRec(1, GB_ModFamilyPlanning, GB_TModRec{1, ""});
    FillDemography(1);
    CreateVKData(1, 2000, 2100, "");
    vktest::FillVKCountry(1);
  }
  ~Environment() {
    FreeAllVKData();
    FreeAllQMData();
    FreeGBVariables();
  }
};

void BM_FamilyPlanning101YearsWithDemography(benchmark::State& state) {
  static Environment env;
  for (auto _ : state) {
    if (!VKCalcDriver(true, 1)) state.SkipWithError("calculation failed");
    benchmark::DoNotOptimize(VKData(1).Users(0, 0, 0, 101));
  }
  state.counters["TFR_2100"] = VKData(1).TFR(0, 101);
  state.counters["Users_2100"] = VKData(1).Users(0, 0, 0, 101);
}
BENCHMARK(BM_FamilyPlanning101YearsWithDemography)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
