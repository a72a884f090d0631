// Time of one maternal-mortality estimate (budget mode, every budget item proposed, equation set 3) for a
// projection of a shipped model country.
//
//   build/bench/safemotherhood_calc_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/safemotherhood/calc/sm_estimate.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "testsupport/folders.h"

namespace {

// Builds projection 1 with the data the estimate reads. Because folders_ is a member, the program
// folders stand before the constructor body loads the texts, and go only after the destructor has
// freed the data.
class Environment {
  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};

public:
  Environment() {
    CreateGBVariables();
    LoadStrFile(testsupport::ShippedProgramFolder() + "ENGLISH.DCT");
    if (!CreateSMData(1, 2000, 2030, "Bench.SM")) std::abort();
    TSMData& d = SMData(1);
    for (int i = 1; i <= SM_NumMNPI; ++i) d.MNPIMMRSEEditData[i] = d.MNPI99Data(1, i);
    for (int k = 76; k <= 150; ++k) d.SM_MBPDataArray[k] = 1000.0f * static_cast<float>(k);
    for (int b = SM_FirstItem; b <= SM_LastItem; ++b) {
      d.CurrPropBudget[b] = 50000;
      // Year index 10 has to match the t passed to SMCalcNewMMR below, or these proposed budgets
      // go unread.
      d.PropAnnBudInput(10, b) = 80000;
    }
  }
  ~Environment() { FreeAllSMData(); }
};

void BM_SMCalcNewMMR(benchmark::State& state) {
  // Static, so the setup runs once, outside the timed loop, and is reused when the library calls
  // this function again.
  static Environment env;
  SM_TBudgetIsEmpty budgets;
  SM_TScoreIsEmpty scores;
  for (int g = 1; g <= SM_NumGroups; ++g) scores[g] = 1;
  SM_TRevisedScoreArray revised;
  for (auto _ : state) benchmark::DoNotOptimize(SMCalcNewMMR(1, 10, budgets, scores, revised));
}
BENCHMARK(BM_SMCalcNewMMR)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
