// One human-resources calculation of a 101-year projection with 30 staff types and 100 regions analysed by
// region (every regional input filled), on a constant population: the steps and the store, as the display
// menu's driver runs them per projection. Reports the bytes the projection's data object holds.

#include <benchmark/benchmark.h>

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/humanresources/hr_calc.h"
#include "modules/healthsystem/humanresources/hr_data.h"
#include "testsupport/folders.h"

namespace {

// Gives the projection its inputs for year indexes 1 to 101, that is 1950 to 2050. Without
// byCountry the regional norms alone come to 30 * 100 * 101 = 303,000 values.
void Fill(int p, bool byCountry) {
  SetOQNumMedStaffTypes(p, HR_MaxStaffTypes);
  SetOQNumRegions(p, HR_MaxRegions);
  SetOQNumFacilityTypes(p, 10);
  SetOQFirstYrOXAIndex(p, 1);
  SetOQFinalYrHealthSysIndex(p, 101);
  SetOQAnalysisByCountry(p, byCountry);
  // Regions are selected and populated in both variants, so the two differ in the analysis setting
  // and the regional staff inputs.
  for (int r = 1; r <= HR_MaxRegions; ++r) {
    SetOQRegionSelected(p, r, true);
    for (int t = 1; t <= 101; ++t) SetOQRegionalPopulation(p, r, t, 100000 + t);
  }
  SetHRStaffMethod(p, 2);
  for (int n = 1; n <= HR_MaxStaffTypes; ++n) {
    HR_TMedStaffRec& s = HRStaff(p, n);
    s.numStaffTypesPerCountry = 1000 * n;
    s.currAttrPerYear = 5;
    s.annSalary = 5000;
    s.annBenefits = 800;
    s.annRealSalaryIncr = 2;
    s.targAttritionRate[3] = 3;
    for (int f = 1; f <= 10; ++f) s.numStaffTypesPerFacility[f] = f;
    for (int t = 1; t <= 101; ++t) s.popNormsScaleUpCountry[t] = 1000 * n + 10 * t;
    if (!byCountry)
      for (int r = 1; r <= HR_MaxRegions; ++r) {
        s.numStaffTypesPerRegion[r] = 10 * n;
        for (int t = 1; t <= 101; ++t) s.popNormsScaleUpRegions.Set(r, 1, t, 10 * n + t);
      }
  }
  for (int t = 1; t <= 101; ++t) {
    HRData(p).economicGrowth[t] = 4;
    HRData(p).incomeElasticity[t] = 50;
  }
}

void Run(benchmark::State& state, bool byCountry) {
  testsupport::ScopedProgramFolders folders(testsupport::ShippedProgramFolder());
  GB_TScopedVariables vars;
  SetGBFirstYear(1950);
  SetGBFinalYear(2050);
  InitHRDefs();
  // The projection data and the default staff types have to exist before Fill, which writes into
  // them.
  CreateOQData(1, 1950, 2050, "b.OQ");
  SetOQDefMedStaffTypes(1);
  CreateHRData(1, 1950, 2050, "b.HR");
  // Stands in for the demographic projection: it is reported as valid and calculated, with a
  // population of 10,000,000 + 1000 * t. The timed loop therefore contains no demography.
  HR_TDemogLinks l;
  l.AllValid = [] { return true; };
  l.Calc = [](int) { return true; };
  l.TotalPop = [](int, int t) { return 1.0e7 + 1000.0 * t; };
  SetHRDemogLinks(l);
  Fill(1, byCountry);
  // Only calculation and storing are timed. The inputs are filled once, so each iteration after
  // the first runs on a projection that already holds results.
  for (auto _ : state) {
    const bool ok = CalcHRProjection(1);
    StoreHRResults(1);
    benchmark::DoNotOptimize(ok);
  }
  state.counters["data_bytes"] = static_cast<double>(HRData(1).Bytes());
  // The links and the data outlive this function unless they are reset, and the next benchmark
  // would start with them.
  ResetHRDemogLinks();
  FreeAllHRData();
  FreeAllOQData();
}

void BM_HRCalc101Years30Staff100Regions(benchmark::State& state) {
  Run(state, false);
}
void BM_HRCalc101Years30StaffCountry(benchmark::State& state) {
  Run(state, true);
}
BENCHMARK(BM_HRCalc101Years30Staff100Regions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HRCalc101Years30StaffCountry)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
