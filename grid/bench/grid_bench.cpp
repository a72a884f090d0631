// Timings of a large grid sheet: 2,000 rows by 100 columns created (set up, filled from data, totalled,
// columns fitted), then validated; and an output table of the same size filled and finished with the
// output-table defaults. Nothing is shown; text widths come from the stand-in measurer.
//
//   build/bench/grid_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <string>

#include "grid/adv_grid.h"

namespace {

constexpr int kRows = 2000;
constexpr int kCols = 100;

class BigSheet : public GB_TADVGrid {
public:
  void Setup() override {
    GB_TADVGrid::Setup();
    SetMaxRow(kRows - 1);
    SetMaxCol(kCols);
    for (int c = 1; c <= kCols; ++c) SetColText(c, std::to_string(1999 + c));
    for (int r = 1; r < kRows; ++r) SetRowText(r, "Age " + std::to_string(r));
    SetMinMaxLRDecValues(0, 1e9, 9, 2, 0, 0);
    ConstructTotalRow();
  }
  void SetSSData() override {
    for (int r = 1; r < kRows; ++r)
      for (int c = 1; c <= kCols; ++c) GBSetNumberRC(r, c, r * 1000.0 + c * 0.37);
  }
};

void BM_CreateFillValidate(benchmark::State& state) {
  for (auto _ : state) {
    GridData grid;
    BigSheet sheet;
    sheet.Create(grid, 1, "Population", nullptr);
    const bool valid = sheet.Valid();
    benchmark::DoNotOptimize(valid);
    if (!valid) state.SkipWithError("the sheet did not validate");
  }
}
BENCHMARK(BM_CreateFillValidate)->Unit(benchmark::kMillisecond);

void BM_OutputTable(benchmark::State& state) {
  for (auto _ : state) {
    GridData grid;
    GB_TADVGrid table;
    table.CreateTable(grid, 1, nullptr);
    table.SetMaxCol(kCols);
    table.SetTableFormat_bk(1, 1, kRows, kCols, "###,###,###,##0.00");
    for (int r = 1; r <= kRows; ++r) {
      table.SetRowText(r, "    Indicator " + std::to_string(r));
      for (int c = 1; c <= kCols; ++c) table.GBSetNumberRC(r, c, r * 12.5 + c);
    }
    table.SetMaxRow(kRows);
    table.SetTableDefaults();
    benchmark::DoNotOptimize(grid.ColWidth(1));
  }
}
BENCHMARK(BM_OutputTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
