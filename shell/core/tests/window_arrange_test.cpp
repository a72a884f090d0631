/*
 * Checks how a number of windows is tiled: the grid of rows and columns first, then the rectangles
 * worked out for a frame.
 */
#include "shell/core/window_arrange.h"

#include <gtest/gtest.h>

namespace {

// Columns are added before rows: 2 windows stand side by side, 5 need a third column, and only the
// seventh asks for a third row.
TEST(WindowArrange, GridGrowsColumnsFirst) {
  const struct {
    int count, rows, cols;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 1, 2}, {3, 2, 2}, {4, 2, 2}, {5, 2, 3},
               {6, 2, 3}, {7, 3, 3}, {8, 3, 3}, {9, 3, 3}, {10, 3, 4}};
  for (const auto& c : cases) {
    const TArrangeGrid g = ArrangeGrid(c.count);
    EXPECT_EQ(g.Rows, c.rows) << c.count;
    EXPECT_EQ(g.Cols, c.cols) << c.count;
  }
}

// Cells fill left to right, then down, starting with the last window: index 4 takes the first
// cell, index 0 the fifth.
TEST(WindowArrange, FiveWindowsFillTwoRowsOfThreeFromTheLastListed) {
  TArrangeFrame f;
  f.MainWidth = 1216;  // column width (1216 - 16) / 3 = 400
  f.MainHeight = 700;  // row height (700 - 78 - 27) / 2 = 297
  f.ClientX = 100;
  f.ClientY = 50;
  f.TabHeight = 20;  // windows start 27 below the client origin
  const std::vector<TWindowRect> r = ArrangeWindows(5, f);
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[4], (TWindowRect{100, 77, 400, 297}));  // first cell
  EXPECT_EQ(r[3], (TWindowRect{500, 77, 400, 297}));
  EXPECT_EQ(r[2], (TWindowRect{900, 77, 400, 297}));
  EXPECT_EQ(r[1], (TWindowRect{100, 374, 400, 297}));  // second row
  EXPECT_EQ(r[0], (TWindowRect{500, 374, 400, 297}));  // the sixth cell stays empty
}

TEST(WindowArrange, NoWindowsNoPlaces) {
  EXPECT_TRUE(ArrangeWindows(0, TArrangeFrame{}).empty());
}

}  // namespace
