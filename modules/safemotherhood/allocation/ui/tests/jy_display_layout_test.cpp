// The allocation display as a planner first meets it: a new projection of Kenya (2020-2040) set up from the
// country tables, Display > Allocation chosen with the main window on a 1600 x 1000 screen and on a
// 1366 x 768 one, in each of the seven languages, with the note it shows then and with the longest note it
// can show (every input it names missing). The window opens within the screen; the table is seen whole
// without scrolling, with no scroll bar of its own (its total row and the cells of both years: the final
// year's are where new expenditures are typed); each chart's first and last years on its axis are seen, or
// after scrolling where the screen is too small, covered by no other widget (neither the box of the chart
// below nor OK).

#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <string>
#include <vector>

#include "framework/settings.h"
#include "modules/safemotherhood/allocation/jy_data.h"
#include "modules/safemotherhood/allocation/tests/jy_fixture.h"
#include "modules/safemotherhood/allocation/ui/jy_ds_forms.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/language_look.h"
#include "ui/qt_text.h"
#include "ui/tests/laptop_screens.h"
#include "ui/tests/test_application.h"

namespace jytest {
namespace {

using uitest::kWideScreen;
using uitest::RectText;

class JYDisplayLayoutTest : public JYTest {
protected:
  static void SetUpTestSuite() { uitest::StartOnWideAndLaptopScreens(); }

  void SetUp() override {
    JYTest::SetUp();
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    look_ = std::make_unique<uitest::TProgramLook>(ProgramDir());
    UseShippedTables();
    p = NewCountryProjection("Kenya", "Kenya", 2020, 2040,
                             {GB_ModFamilyPlanning, GB_ModSafeMotherhood, GB_ModAllocation});
    ASSERT_EQ(p, 1);
  }
  void TearDown() override {
    look_.reset();
    JYTest::TearDown();
  }

  std::unique_ptr<uitest::TProgramLook> look_;
  int p = 0;
};

// Whether the planner sees the whole of rectangle r of widget w in the window: at its corners and centre
// the window shows w (or a widget inside it), nothing laid over it, nothing cut off at the window's edge.
bool Seen(QWidget& window, QWidget& w, const QRect& r) {
  const QRect in = r.adjusted(1, 1, -1, -1);
  for (const QPoint& at : {in.topLeft(), in.topRight(), in.bottomLeft(), in.bottomRight(), in.center()}) {
    QWidget* shown = window.childAt(w.mapTo(&window, at));
    if (shown != &w && !w.isAncestorOf(shown)) return false;
  }
  return true;
}

// Seen, or seen after the planner scrolls the area that holds it there.
bool Reached(QWidget& window, QWidget& w, const QRect& r) {
  if (Seen(window, w, r)) return true;
  for (QWidget* up = w.parentWidget(); up && up != &window; up = up->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(up);
    if (!area || !area->widget()) continue;
    const QRect there(w.mapTo(area->widget(), r.topLeft()), r.size());
    area->ensureVisible(there.center().x(), there.center().y(), r.width() / 2 + 2, r.height() / 2 + 2);
    QApplication::processEvents();
    return Seen(window, w, r);
  }
  return false;
}

// The rectangle of the view's viewport in which the chart's axis shows a label that reads `text` (empty
// when it shows none).
QRect AxisLabel(QChartView& view, const QString& text) {
  view.grab();  // lays the scene out
  for (QGraphicsItem* item : view.scene()->items()) {
    auto* label = dynamic_cast<QGraphicsTextItem*>(item);
    if (!label || !label->isVisible() || label->toPlainText().remove(QChar(0x200B)) != text) continue;
    return view.mapFromScene(label->sceneBoundingRect()).boundingRect();
  }
  return {};
}

// What the planner does not see of the display: its table's total row and both years' cells, each chart's
// first and last year. Checked one by one, each after scrolling to it where it is not in view.
std::vector<std::string> Unseen(TJYDSInterForm& f, int firstYear, int finalYear) {
  std::vector<std::string> faults;
  plat::qt::GridView& table = *f.ExpenditureSheet();
  const GridData& g = table.Data();
  const int totalRow = g.RowCount() - 1;
  if (table.horizontalScrollBar()->isVisible() || table.verticalScrollBar()->isVisible())
    faults.push_back("the table shows a scroll bar of its own");
  for (int r = 1; r <= totalRow; ++r)
    for (int c = 1; c <= 2; ++c) {
      const QRect cell = table.visualRect(table.model()->index(r, c));
      if (cell.isEmpty() || !Seen(f, *table.viewport(), cell))
        faults.push_back("table cell " + std::to_string(r) + "," + std::to_string(c) + " (" + g.Cell(r, c) +
                         ") at " + RectText(cell));
    }
  for (int k = 0; k < 4; ++k) {
    const auto chart = static_cast<JY_TChart>(k);
    plat::qt::ChartView& graph = *f.Graph(chart);
    auto* view = graph.findChild<QChartView*>();
    if (!view) {
      faults.push_back("chart " + std::to_string(k) + " draws nothing");
      continue;
    }
    for (int year : {firstYear, finalYear}) {
      const QRect label = AxisLabel(*view, QString::number(year));
      if (label.isEmpty())
        faults.push_back("chart " + std::to_string(k) + " has no label " + std::to_string(year));
      else if (!Reached(f, *view->viewport(), label))
        faults.push_back("chart " + std::to_string(k) + ": " + std::to_string(year) + " at " +
                         RectText(label) + " is covered or cut");
    }
  }
  return faults;
}

TEST_F(JYDisplayLayoutTest, TheTableAndEveryChartsYearsAreSeenInEveryLanguageOnAWideAndALaptopScreen) {
  const int first = GetJYFirstYear(p);
  const int final = first + GetJYFinalIndex(p) - 1;
  ASSERT_EQ(final, 2040);
  const QList<QScreen*> screens = QGuiApplication::screens();
  for (const bool longest : {false, true})
    for (QScreen* screen : screens) {
      if (longest) {
        // The maternal mortality estimate's inputs 0 too: its line joins the note.
        SMData(p).Scaler = 0;
        for (int item : {SM_ItemMMR, SM_ItemSE2, SM_ItemSkilled}) SetSMMNPIMMRSEEditData(p, item, 0);
      }
      // The main window fills the screen, as a planner keeps it.
      QWidget main;
      main.setScreen(screen);
      main.setGeometry(screen->availableGeometry());
      main.show();
      for (int language = 1; language <= 7; ++language) {
        SCOPED_TRACE(RectText(screen->geometry()) + ", language " + std::to_string(language) +
                     (longest ? ", the longest note" : ""));
        // The menu is chosen in the main window.
        main.activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &main);
        SetGBLanguage(language);
        ASSERT_TRUE(plat::qt::LoadLanguageTexts());
        std::vector<std::string> faults;
        QRect opened;
        bool scrolls = false, typesInTheTable = false;
        WhenShown<TJYDSInterForm>([&](TJYDSInterForm& f) {
          QApplication::processEvents();
          opened = f.frameGeometry();
          bool named = false;  // the note names the estimate's inputs
          for (QLabel* label : f.findChildren<QLabel*>())
            named = named || label->text().contains(plat::qt::ToQString(GetStr(5084)));
          EXPECT_EQ(named, longest);
          typesInTheTable = f.focusWidget() == f.ExpenditureSheet();
          for (QScrollArea* area : f.findChildren<QScrollArea*>())
            scrolls =
                scrolls || area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible();
          faults = Unseen(f, first, final);
          f.close();
        });
        JYMenuClick(1);
        EXPECT_TRUE(screen->availableGeometry().contains(opened)) << RectText(opened);
        EXPECT_TRUE(typesInTheTable);  // the window opens with the table's focus, where the planner types
        for (const std::string& fault : faults) ADD_FAILURE() << fault;
        // On the wide screen the whole display shows without scrolling.
        if (screen->geometry() == kWideScreen) {
          EXPECT_FALSE(scrolls);
        }
      }
    }
}

}  // namespace
}  // namespace jytest
