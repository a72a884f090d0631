// Time to fill the program-costing display of ten 101-year projections (2000 to 2100, every cost line
// of the chosen program area filled): the values worked out from the detail costing and the table of
// 51 rows per projection built over a grid, as the display does at every drawing.
//
//   build/bench/healthsystem_programcosting_bench --benchmark_repetitions=5
//   --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <string>

#include "framework/language.h"
#include "framework/settings.h"
#include "grid/adv_grid.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/programcosting/pc_data.h"
#include "modules/healthsystem/programcosting/pc_display.h"
#include "testsupport/folders.h"

namespace {

constexpr int kProjections = 10;
constexpr int kFirstYear = 2000, kFinalYear = 2100;

void BM_PCFillDisplay10Projections101Years(benchmark::State& state) {
  testsupport::ScopedProgramFolders folders(testsupport::ShippedProgramFolder());
  GB_TScopedVariables vars;
  LoadStrFile(testsupport::ShippedProgramFolder() + "ENGLISH.DCT");
  InitPCDefinitions();
  SetGBFirstYear(kFirstYear);
  SetGBFinalYear(kFinalYear);
  SetGBFinalProj(kProjections);
  for (int p = 1; p <= kProjections; ++p) {
    CreateOQData(p, kFirstYear, kFinalYear, "b" + std::to_string(p) + ".OQ");
    SetOQFirstYrOXAIndex(p, 1);
    SetOQFinalYrCostingIndex(p, kFinalYear - kFirstYear + 1);
    SetOQProgramArea(p, 3);
    CreatePCData(p, kFirstYear, kFinalYear, "b" + std::to_string(p) + ".PC");
    for (int r = 1; r <= PC_NumDetailRows; ++r)
      for (int y = 1; y <= PC_MaxYears; ++y) SetPCDetailCostingArray(p, 3, r, y, 1000.0 * p + r + y / 8.0);
    SetGBPrjFile(p, {"b" + std::to_string(p) + ".PJN", "Projection " + std::to_string(p)});
  }
  for (auto _ : state) {
    GridData data;
    GB_TADVGrid sheet;
    sheet.CreateTable(data, 1, nullptr);
    PCDrawDisplay(sheet, 1, 1);
    benchmark::DoNotOptimize(sheet.GBReturnNumberRC(51 * kProjections, 100));
  }
  FreeAllPCData();
  FreeAllOQData();
  FreeStrFile();
}
BENCHMARK(BM_PCFillDisplay10Projections101Years)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
