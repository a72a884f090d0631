// A wide table scrolled to the right keeps its merged title and group rows readable: the text of a block
// merged across the columns is drawn in the part of the block that is in view, not at the block's start
// off to the left (where nobody sees it).

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <cstdlib>

#include "grid/adv_grid.h"
#include "ui/tests/grid_view_fixture.h"

namespace {

constexpr int kCols = 30;

// A display table: row 0 the years (a fixed row) under a group title merged over them in a second fixed
// row, column 0 the labels (fixed); row 2 a projection's title merged across the whole table, like the
// displays' title rows; rows 3.. values.
class WideSheet : public GB_TADVGrid {
public:
  void Setup() override {
    GB_TADVGrid::Setup();
    SetMaxCol(kCols);
    SetMaxRow(8);
    SetFixedRows(2);
    SetFixedCols(1);
    GBSetTextRC(0, 1, "Group");
    GBMergeCells(0, 1, 1, kCols);
    for (int c = 1; c <= kCols; ++c) GBSetTextRC(1, c, std::to_string(2000 + c));
    GBSetTextRC(2, 0, "Title");
    GBMergeCells(2, 0, 1, kCols + 1);
    for (int r = 3; r <= 8; ++r) SetRowText(r, "Line " + std::to_string(r));
  }
};

class GridViewScrollTest : public GridViewFixture<WideSheet> {
protected:
  GridViewScrollTest() : GridViewFixture("form") {
    view.resize(420, 260);
    sheet.Create(view.Data(), 1, "", &form);
    view.show();
    QApplication::processEvents();
  }

  // Dark pixels (text) in row r's band of the view, from the left or right of the fixed column.
  int Ink(const QImage& image, int r, bool rightOfFixed) {
    const int top = view.rowViewportPosition(r) + view.viewport()->y();
    const int left = (rightOfFixed ? view.columnWidth(0) : 0) + view.viewport()->x() + 2;
    int ink = 0;
    for (int y = top + 2; y < top + view.rowHeight(r) - 2; ++y)
      for (int x = left; x < view.viewport()->x() + view.viewport()->width(); ++x)
        if (qGray(image.pixel(x, y)) < 110) ++ink;
    return ink;
  }
};

TEST_F(GridViewScrollTest, MergedTitlesStayInViewWhenScrolledRight) {
  QScrollBar* bar = view.horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 0);  // the table is wider than the view
  const QImage start = view.grab().toImage();
  ASSERT_GT(Ink(start, 0, true), 0);
  ASSERT_GT(Ink(start, 2, false), 0);
  for (int value : {bar->maximum() / 2, bar->maximum()}) {
    bar->setValue(value);
    QApplication::processEvents();
    const QImage scrolled = view.grab().toImage();
    if (std::getenv("GRID_SCROLL_PICTURES"))
      scrolled.save(QString("%1/scrolled_%2.png").arg(std::getenv("GRID_SCROLL_PICTURES")).arg(value));
    EXPECT_GT(Ink(scrolled, 0, true), 0) << "the group title, scrolled by " << value;
    EXPECT_GT(Ink(scrolled, 2, false), 0) << "the table's title, scrolled by " << value;
    EXPECT_GT(Ink(scrolled, 1, true), 0) << "the years";
  }
}

}  // namespace
