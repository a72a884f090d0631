// Time of a family-planning expenditure edit in the allocation display, from the typed cell to the four
// charts drawn again: the goal paths written into family planning, family planning recalculated, the
// chart values worked out and each chart painted into a picture of its size. A 51-year projection (2000
// to 2050).
//
//   build/bench/safemotherhood_allocation_display_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include "modules/safemotherhood/allocation/jy_data.h"
#include "modules/safemotherhood/allocation/ui/jy_ds_forms.h"
#include "modules/safemotherhood/displays/bench/sm_bench_projection.h"
#include "ui/chart_view.h"

namespace {

void BM_FamilyPlanningExpenditureEditToRedrawnCharts(benchmark::State& state) {
  static smbench::TProjection projection({GB_ModFamilyPlanning, GB_ModSafeMotherhood, GB_ModAllocation});
  TJYDSInterForm form(1);
  form.resize(1100, 800);
  JY_TDisplayModel& m = form.Model();
  const double current = m.Sheet().GBReturnNumberRC(JY_RowFP, 1);
  int n = 0;
  for (auto _ : state) {
    m.TypeNewExpenditure(JY_RowFP, current * (1.5 + (n++ % 2)));
    for (JY_TChart c :
         {JY_TChart::FamilyPlanning, JY_TChart::PAC, JY_TChart::SafeMotherhood, JY_TChart::ChildSurvival})
      benchmark::DoNotOptimize(form.Graph(c)->Picture(QSize(500, 300)));
  }
}
BENCHMARK(BM_FamilyPlanningExpenditureEditToRedrawnCharts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
