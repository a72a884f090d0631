/*
 * Computes a near-square grid and turns its cells into screen rectangles; ArrangeWindows takes the
 * row and column counts from ArrangeGrid.
 */
#include "shell/core/window_arrange.h"

#include <cstddef>

TArrangeGrid ArrangeGrid(int Count) {
  TArrangeGrid g;
  while (g.Rows * g.Cols < Count) {
    if (g.Rows == g.Cols)
      ++g.Cols;
    else
      ++g.Rows;
  }
  return g;
}

std::vector<TWindowRect> ArrangeWindows(int Count, const TArrangeFrame& Frame) {
  std::vector<TWindowRect> places(Count > 0 ? static_cast<std::size_t>(Count) : 0);
  // ArrangeGrid(0) is 0 x 0 and would divide by zero below.
  if (Count <= 0) return places;
  const TArrangeGrid g = ArrangeGrid(Count);
  // Below the tabs, inside the frame and above the status bar.
  const int h = Frame.TabHeight + 7;
  const int rowHeight = (Frame.MainHeight - 78 - h) / g.Rows;
  const int colWidth = (Frame.MainWidth - 16) / g.Cols;
  int remaining = Count;
  for (int i = 1; i <= g.Rows; ++i) {
    for (int j = 1; j <= g.Cols && remaining > 0; ++j) {
      // Counted down before use as the index: of 3 windows, window 2 lands top left and window 0
      // below it.
      --remaining;
      TWindowRect& r = places[static_cast<std::size_t>(remaining)];
      r.Top = Frame.ClientY + h + (i - 1) * rowHeight;
      r.Height = rowHeight;
      r.Width = colWidth;
      r.Left = Frame.ClientX + (j - 1) * colWidth;
    }
  }
  return places;
}
