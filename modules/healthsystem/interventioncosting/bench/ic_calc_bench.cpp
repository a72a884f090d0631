// One intervention-costing calculation of a 101-year projection with all 75 interventions active, on
// constant providers (the demography's own run is not part of it): the steps and the storing of the
// results, as the display menu's driver runs them per projection.

#include <benchmark/benchmark.h>

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/interventioncosting/ic_calc.h"
#include "modules/healthsystem/interventioncosting/ic_data.h"
#include "modules/healthsystem/interventioncosting/ic_links.h"
#include "modules/healthsystem/interventioncosting/ic_tables.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "testsupport/folders.h"

namespace {

void BM_ICCalcProjection101Years(benchmark::State& state) {
  testsupport::ScopedProgramFolders folders(testsupport::ShippedProgramFolder());
  GB_TScopedVariables vars;
  SetGBFirstYear(1950);
  SetGBFinalYear(2050);
  CreateIVData(1, "b.IV");
  CreateOQData(1, 1950, 2050, "b.OQ");
  SetOQDefMedStaffTypes(1);
  ReadOQDelivChanMapping(1);
  SetOQFirstYrOXAIndex(1, 1);
  // Year indexes count from 1, so the years 1950 to 2050 give 2050 - 1950 + 1 = 101 of them. The
  // costing range and the household size loop both run from 1 to 101.
  SetOQFinalYrCostingIndex(1, 101);
  for (int t = 1; t <= 101; ++t) SetOQAvgHouseholdSize(1, t, 5.0);
  CreateICData(1, 1950, 2050, "b.IC");
  ReadICDefaultTables(1, 2001);
  for (int n = 1; n <= IC_NumInterventions; ++n) SetIVActive(1, n, true);
  IC_TLinks l;
  l.QMAllProjectionsValid = [] { return true; };
  l.QMCalcDriver = [](int) { return true; };
  l.Births = [](int, int y) { return 300000.0 + y; };
  // The age range is inclusive at both ends: ages 15 to 49 count as 35 ages, which gives 8,750,000
  // plus y.
  l.SumPopAges = [](int, int y, int a1, int a2) { return 250000.0 * (a2 - a1 + 1) + y; };
  l.Scaler = [](int) { return 1.0; };
  l.TotalPop = [](int, int y) { return 1.0e7 + y; };
  l.VKModuleActive = [] { return true; };
  l.VKMWRA = [](int, int) { return 1.5e6f; };
  l.VKPregnancies = [](int, int) { return 4.0e5f; };
  // The remainder keeps coverage between 20 and 79 percent while varying it by intervention and
  // year: n = 75 and y = 50 give 20 + 125 % 60 = 25.
  l.CSCoverage = [](int, int n, int y) { return 20.0 + (n + y) % 60; };
  l.CSPercDeathsAvtdSeqP = [](int, int c, int y) { return 0.1 * c + 0.05 * y; };
  l.CSCoverageValid = [](int, int) { return true; };
  l.CountryCode = [](int) { return 2001; };
  SetICLinks(l);
  // The work area is declared outside the timed loop, so the iterations share it and its
  // construction is not measured.
  TICWork work;
  for (auto _ : state) {
    // The result goes to DoNotOptimize below, which keeps it from being discarded as unused.
    const bool ok = ICCalcProjection(1, work);
    StoreICResults(1, work);
    benchmark::DoNotOptimize(ok);
  }
  // The data sets are freed in the reverse of the order in which they were created.
  FreeAllICData();
  FreeAllOQData();
  FreeAllIVData();
}
BENCHMARK(BM_ICCalcProjection101Years)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
