// Time of a proposed-budget edit in the safe-motherhood display, from the typed cell to the four charts
// drawn again: the budget spread over the plan, the sheet recalculated and stored, the chart values worked
// out and each chart painted into a picture of its size. A 51-year projection (2000 to 2050), the plan
// over every year.
//
//   build/bench/safemotherhood_display_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include "modules/safemotherhood/data/sm_names.h"
#include "modules/safemotherhood/displays/bench/sm_bench_projection.h"
#include "modules/safemotherhood/displays/sm_ds_forms.h"
#include "ui/chart_view.h"

namespace {

void BM_BudgetEditToRedrawnCharts(benchmark::State& state) {
  static smbench::TProjection projection({GB_ModFamilyPlanning, GB_ModSafeMotherhood});
  TSMDSInterForm form(1);
  form.resize(1100, 760);
  GridData& g = form.Model().BudgetGrid();
  const int r = SMBudgetItemToRow(11);
  int n = 0;
  for (auto _ : state) {
    g.FocusCell(r, 2);
    if (!g.CommitEdit(r, 2, std::to_string(600 + (n++ % 2) * 400))) state.SkipWithError("edit refused");
    for (SM_TDisplayChart c : {SM_TDisplayChart::BudgetMMR, SM_TDisplayChart::ScoreMMR,
                               SM_TDisplayChart::Profile, SM_TDisplayChart::Deaths})
      benchmark::DoNotOptimize(form.Graph(c)->Picture(QSize(500, 400)));
  }
}
BENCHMARK(BM_BudgetEditToRedrawnCharts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
