// A window sized around its grid: every column in view beside the vertical scroll bar, with no empty band
// beside the cells, also when the grid sits on a page of a tab widget. And the font grids are drawn in.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "grid/adv_grid.h"
#include "ui/grid_painter.h"
#include "ui/tests/grid_view_fixture.h"

namespace {

// Six year columns and sixty rows: taller than any window, so the vertical scroll bar shows.
class YearsSheet : public GB_TADVGrid {
public:
  void Setup() override {
    GB_TADVGrid::Setup();
    SetMaxCol(6);
    SetMaxRow(60);
    for (int c = 1; c <= 6; ++c) GBSetTextRC(0, c, std::to_string(2020 + c));
    for (int r = 1; r <= 60; ++r) SetRowText(r, "Cost line " + std::to_string(r));
  }
};

class GridViewFitTest : public GridViewFixture<YearsSheet> {
protected:
  GridViewFitTest() : GridViewFixture("form") { view.SetFollowSheetSize(false); }

  int CellsWidth() {
    int w = 0;
    for (int c = 0; c < view.Data().ColCount(); ++c) w += view.Data().ColWidth(c);
    return w;
  }
};

TEST_F(GridViewFitTest, EveryColumnInViewAndNoBandBesideTheCells) {
  for (bool onPage : {false, true}) {
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("A note above the grid that wraps where it must, as long as "
                                                "it may be, and longer than the grid is wide."),
                                 &window));
    QTabWidget* pages = nullptr;
    if (onPage) {
      pages = new QTabWidget(&window);
      auto* page = new QWidget;
      (new QVBoxLayout(page))->addWidget(&view);
      pages->addTab(page, QStringLiteral("Page"));
      layout->addWidget(pages, 1);
    } else {
      layout->addWidget(&view, 1);
    }
    layout->addWidget(new QPushButton(QStringLiteral("Close"), &window));
    static_cast<QLabel*>(layout->itemAt(0)->widget())->setWordWrap(true);
    sheet.Create(view.Data(), 1, "", &form);
    plat::qt::FitWindowToGrid(window, view, 200, 400);
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(view.verticalScrollBar()->isVisible()) << onPage;
    EXPECT_GE(view.viewport()->width(), CellsWidth()) << onPage;
    EXPECT_LE(view.viewport()->width(), CellsWidth() + 4) << onPage;
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible()) << onPage;
    EXPECT_LT(window.width(), CellsWidth() + 200) << onPage;
    view.setParent(nullptr);  // the fixture owns the view
  }
}

// Forty year columns: wider than the screen.
class ManyYearsSheet : public GB_TADVGrid {
public:
  void Setup() override {
    GB_TADVGrid::Setup();
    SetMaxCol(40);
    SetMaxRow(60);
    for (int c = 1; c <= 40; ++c) GBSetTextRC(0, c, std::to_string(2000 + c));
    for (int r = 1; r <= 60; ++r) SetRowText(r, "Cost line " + std::to_string(r));
  }
};

class GridViewFitWideTest : public GridViewFixture<ManyYearsSheet> {
protected:
  GridViewFitWideTest() : GridViewFixture("form") { view.SetFollowSheetSize(false); }
};

// A grid wider than the window may be opens with whole columns from the first: none stands half under the
// vertical scroll bar (the last year, where only a little was missing); the others are a scroll away.
TEST_F(GridViewFitWideTest, AWindowNarrowerThanItsCellsEndsOnAColumnsEdge) {
  QDialog window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(&view, 1);
  layout->addWidget(new QPushButton(QStringLiteral("Close"), &window));
  sheet.Create(view.Data(), 1, "", &form);
  plat::qt::FitWindowToGrid(window, view, 200, 400);
  window.show();
  QApplication::processEvents();
  ASSERT_TRUE(view.horizontalScrollBar()->isVisible());
  ASSERT_TRUE(view.verticalScrollBar()->isVisible());
  std::vector<int> edges;
  for (int c = 0, x = 0; c < view.Data().ColCount(); ++c) edges.push_back(x += view.Data().ColWidth(c));
  const int shown = view.viewport()->width();
  EXPECT_TRUE(std::find(edges.begin(), edges.end(), shown) != edges.end()) << shown;
  EXPECT_LT(shown, edges.back());
  view.setParent(nullptr);  // the fixture owns the view
}

// A font family the system lacks (the settings' default is a Windows font) gives the desktop's font; one
// it has is kept.
TEST(GridFontFamilyTest, AMissingFamilyGivesTheDesktopsFont) {
  TestApplication();
  const QString desktop = QApplication::font().family();
  EXPECT_EQ(plat::qt::GridFontFamily("No Such Family At All"), desktop);
  EXPECT_EQ(plat::qt::GridFontFamily("System"), desktop);
  EXPECT_EQ(plat::qt::GridFontFamily(desktop.toStdString()), desktop);
}

}  // namespace
