// Filling the two biggest intervention-costing display tables of a 101-year projection with all 75
// interventions active: the drugs table (185 rows x 101 years, all levels summed) and the intervention
// summary sheet of indicator 3 (interventions, group totals and the total, all levels summed).

#include <benchmark/benchmark.h>

#include "framework/language.h"
#include "framework/settings.h"
#include "grid/grid_data.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/interventioncosting/ic_data.h"
#include "modules/healthsystem/interventioncosting/ic_tables.h"
#include "modules/healthsystem/interventioncosting/sheets/ic_display.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "testsupport/folders.h"

namespace {

// Builds projection 1 with the data the two fills read. The intervention list is created before
// the tables are read, since their readers look up slots in it. The folders member is constructed
// before the constructor body runs, so the program folder is already set when the tables are
// opened. The data sit in global slots, so only one instance may exist at a time.
struct TWorld {
  TWorld() : folders(testsupport::ShippedProgramFolder()) {
    SetGBFirstYear(1950);
    SetGBFinalYear(2050);
    CreateIVData(1, "b.IV");
    CreateOQData(1, 1950, 2050, "b.OQ");
    SetOQDefMedStaffTypes(1);
    ReadOQDelivChanMapping(1);
    SetOQFirstYrOXAIndex(1, 1);
    // With 1950 as index 1, the final year's index is 2050 - 1950 + 1 = 101.
    SetOQFinalYrCostingIndex(1, 101);
    CreateICData(1, 1950, 2050, "b.IC");
    ReadICDefaultTables(1, 2001);
    for (int n = 1; n <= IC_NumInterventions; ++n) {
      SetIVActive(1, n, true);
      SetOQIntervProgArea(1, n, GetOQProgramArea(1));
    }
    TICData& d = ICData(1);
    // No calculation is run; made-up results take its place, such as 2000 + 30 + 4 = 2034 for
    // ingredient 2, level 3, year index 4.
    for (int i = 1; i <= IC_NumIngredients; ++i)
      for (int l = 1; l <= IC_NumLevels; ++l)
        for (int t = 1; t <= IC_MaxYears; ++t) d.totDrugsReq(i, l, t) = i * 1000.0 + l * 10 + t;
    for (int n = 1; n <= IC_NumInterventions; ++n)
      for (int l = 1; l <= IC_NumLevels; ++l)
        for (int t = 1; t <= IC_MaxYears; ++t) d.drugSupplyCosts(n, l, t) = n * 100.0 + l + t;
    opts.currProj = 1;
    opts.delivChanLev = IC_AllLevels;
    opts.firstYr = 1950;
    opts.finalYr = 2050;
    opts.chartType = IC_ctTable;
  }
  ~TWorld() {
    FreeAllICData();
    FreeAllOQData();
    FreeAllIVData();
  }
  testsupport::ScopedProgramFolders folders;
  GB_TScopedVariables vars;
  IC_TChartOptRec opts;
};

// The world and the grid are built outside the timed loop, so only the fill and one cell read are
// measured.
void BM_ICDrugsTable(benchmark::State& state) {
  TWorld w;
  GridData grid;
  GB_TADVGrid table;
  table.CreateTable(grid, 1, nullptr);
  for (auto _ : state) {
    FillICDrugsTable(table, w.opts);
    benchmark::DoNotOptimize(table.GBReturnNumberRC(185, 101));
  }
}
BENCHMARK(BM_ICDrugsTable)->Unit(benchmark::kMillisecond);

void BM_ICSummarySheet(benchmark::State& state) {
  TWorld w;
  GridData grid;
  IC_TIntervSummarySheet sheet;
  sheet.Create(grid, 3, w.opts, nullptr);
  for (auto _ : state) {
    // Refill repeats the layout and column fitting as well as the values, so the timing covers all
    // three; Create runs once beforehand.
    sheet.Refill(w.opts);
    benchmark::DoNotOptimize(sheet.GBReturnNumberRC(sheet.GetMaxRow(), 101));
  }
}
BENCHMARK(BM_ICSummarySheet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
