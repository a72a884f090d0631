#pragma once
// Window > Arrange All: the floating display windows tiled in a grid over the main window, below the
// pager's tabs. Pure arithmetic, so that the window only moves what this answers.

#include <vector>

struct TArrangeGrid {
  int Rows = 0;
  int Cols = 0;
};

// The smallest grid for Count windows, growing columns first: 1 -> 1 x 1, 2 -> 1 x 2, 3..4 -> 2 x 2,
// 5..6 -> 2 x 3, 7..9 -> 3 x 3.
TArrangeGrid ArrangeGrid(int Count);

struct TWindowRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const TWindowRect&) const = default;
};

// What the tiling looks at: the main window's outer size, the screen position of its client area and the
// height of the pager's tabs.
struct TArrangeFrame {
  int MainWidth = 0;
  int MainHeight = 0;
  int ClientX = 0;
  int ClientY = 0;
  int TabHeight = 0;
};

// Places Count windows, listed in the order they were collected: the grid is filled row by row from the
// last listed window backwards. Element k is the place of window k.
std::vector<TWindowRect> ArrangeWindows(int Count, const TArrangeFrame& Frame);
