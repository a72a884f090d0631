// The sparse stores under the sheets: runs of equal values per row, and the layered limits table, which
// must read exactly as if every cell of each range had been written in turn.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "grid/cell_limits.h"
#include "grid/cell_runs.h"
#include "platform/core/errors.h"

namespace {

TEST(CellRuns, BlocksSplitAndMergeLikeADenseTable) {
  // A dense mirror checks every cell after a series of random block writes.
  constexpr int kRows = 12, kCols = 15;
  std::vector<std::vector<int>> dense(kRows, std::vector<int>(kCols, 0));
  GB_TCellRuns<int> runs;
  std::mt19937 rng(7);
  for (int step = 0; step < 400; ++step) {
    int r1 = static_cast<int>(rng() % kRows), r2 = static_cast<int>(rng() % kRows);
    int c1 = static_cast<int>(rng() % kCols), c2 = static_cast<int>(rng() % kCols);
    if (r2 < r1) std::swap(r1, r2);
    if (c2 < c1) std::swap(c1, c2);
    const int v = static_cast<int>(rng() % 3);  // 0 frees the cells
    runs.Set(r1, c1, r2, c2, v);
    for (int r = r1; r <= r2; ++r)
      for (int c = c1; c <= c2; ++c) dense[r][c] = v;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) ASSERT_EQ(runs.Get(r, c), dense[r][c]) << step << ": " << r << "," << c;
  }
  EXPECT_EQ(runs.Get(500, 3), 0);
}

TEST(CellRuns, AWideBlockIsOneRunPerRowAndShrinkingForgets) {
  GB_TCellRuns<int> runs;
  runs.Set(1, 1, 2000, 255, 1);
  int count = 0;
  runs.ForEachRun([&](int, int c1, int c2, int) {
    ++count;
    EXPECT_EQ(c1, 1);
    EXPECT_EQ(c2, 255);
  });
  EXPECT_EQ(count, 2000);
  runs.DropColsFrom(10);
  runs.DropRowsFrom(5);
  EXPECT_EQ(runs.Get(4, 9), 1);
  EXPECT_EQ(runs.Get(4, 10), 0);
  EXPECT_EQ(runs.Get(5, 1), 0);
}

// A dense limits table written cell by cell: what the layered one must read like.
struct DenseLimits {
  std::vector<std::vector<GB_TCellLimits>> cells =
      std::vector<std::vector<GB_TCellLimits>>(2001, std::vector<GB_TCellLimits>(256));
  void SetRange(int Row, int Col, const GB_TCellLimits& v) {
    const int r1 = Row == 0 ? 1 : Row, r2 = Row == 0 ? 2000 : Row;
    const int c1 = Col == 0 ? 1 : Col, c2 = Col == 0 ? 255 : Col;
    for (int r = r1; r <= r2; ++r)
      for (int c = c1; c <= c2; ++c) cells[r][c] = v;
  }
};

TEST(CellLimitTable, LayersReadLikeCellByCellWrites) {
  GB_TCellLimitTable table;
  DenseLimits dense;
  std::mt19937 rng(11);
  const int rows[] = {0, 0, 1, 2, 7, 2000};
  const int cols[] = {0, 0, 1, 3, 255};
  for (int step = 0; step < 60; ++step) {
    const int Row = rows[rng() % std::size(rows)];
    const int Col = cols[rng() % std::size(cols)];
    const GB_TCellLimits v{-double(step), double(step), uint8_t(step % 5), uint8_t(step % 3)};
    table.SetRange(Row, Col, v);
    dense.SetRange(Row, Col, v);
    if (step % 7 == 0) {
      table.SetCell(2, 0, v);  // column 0 only cell by cell
      dense.cells[2][0] = v;
    }
    for (int r : {1, 2, 3, 7, 1999, 2000})
      for (int c : {0, 1, 2, 3, 254, 255})
        ASSERT_EQ(table.Get(r, c), dense.cells[r][c]) << step << ": " << r << "," << c;
  }
}

TEST(CellLimitTable, WholeRangeLeavesColumnZeroAndIndexesAreChecked) {
  GB_TCellLimitTable table;
  table.SetRange(0, 0, {0, 100, 3, 2});
  EXPECT_EQ(table.Get(1, 1), (GB_TCellLimits{0, 100, 3, 2}));
  EXPECT_EQ(table.Get(2000, 255), (GB_TCellLimits{0, 100, 3, 2}));
  EXPECT_EQ(table.Get(5, 0), GB_TCellLimits{});
  EXPECT_THROW(table.Get(0, 1), plat::ERangeError);
  EXPECT_EQ(table.Get(GB_MaxGridRow, 1), (GB_TCellLimits{0, 100, 3, 2}));
  EXPECT_THROW(table.Get(GB_MaxGridRow + 1, 1), plat::ERangeError);
  EXPECT_THROW(table.Get(1, 256), plat::ERangeError);
  EXPECT_THROW(table.SetRange(GB_MaxGridRow + 1, 0, {}), plat::ERangeError);
}

TEST(CellLimitTable, ABlockWriteStampsOnce) {
  GB_TCellLimitTable table;
  table.SetRange(0, 0, {0, 10, 2, 1});
  table.ApplyToBlock(1, 1, 3, 4, [](GB_TCellLimits v) {
    ++v.RDec;
    return v;
  });
  EXPECT_EQ(table.Get(3, 4).RDec, 2);
  EXPECT_EQ(table.Get(4, 4).RDec, 1);
  // A later whole-range write covers the block again.
  table.SetRange(0, 0, {0, 5, 1, 0});
  EXPECT_EQ(table.Get(3, 4), (GB_TCellLimits{0, 5, 1, 0}));
}

}  // namespace
