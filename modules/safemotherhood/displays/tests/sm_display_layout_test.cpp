// The safe-motherhood display as a planner first meets it: a new projection of Kenya (2020-2040) set up from
// the country tables, Display > Safe Motherhood chosen with the main window on a 1600 x 1000 screen and on a
// 1366 x 768 one, in each of the seven languages, with the note of the workbooks not read, the longest it
// shows (with inputs its estimate cannot use it does not open). The window opens within the screen and wide
// enough for the budget table's every column, whole and without a scroll bar under them ("Calculated
// budget" and "Ideal budget" among them); its rows may scroll on the laptop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <string>

#include "framework/settings.h"
#include "modules/safemotherhood/displays/sm_ds_forms.h"
#include "modules/safemotherhood/handler/tests/sm_fixture.h"
#include "ui/grid_view.h"
#include "ui/language_look.h"
#include "ui/tests/laptop_screens.h"
#include "ui/tests/test_application.h"

namespace smtest {
namespace {

using uitest::RectText;

class SMDisplayLayoutTest : public SMTest {
protected:
  static void SetUpTestSuite() { uitest::StartOnWideAndLaptopScreens(); }

  void SetUp() override {
    SMTest::SetUp();
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    look_ = std::make_unique<uitest::TProgramLook>(ProgramDir());
    UseShippedTables();
    p = NewCountryProjection("Kenya", "Kenya", 2020, 2040, {GB_ModSafeMotherhood});
    ASSERT_EQ(p, 1);
  }
  void TearDown() override {
    look_.reset();
    SMTest::TearDown();
  }

  std::unique_ptr<uitest::TProgramLook> look_;
  int p = 0;
};

TEST_F(SMDisplayLayoutTest, TheBudgetTablesColumnsAreSeenWholeInEveryLanguageOnAWideAndALaptopScreen) {
  for (QScreen* screen : QGuiApplication::screens()) {
    QWidget main;
    main.setScreen(screen);
    main.setGeometry(screen->availableGeometry());
    main.show();
    for (int language = 1; language <= 7; ++language) {
      SCOPED_TRACE(RectText(screen->geometry()) + ", language " + std::to_string(language));
      main.activateWindow();
      QApplication::processEvents();
      ASSERT_EQ(QApplication::activeWindow(), &main);
      SetGBLanguage(language);
      ASSERT_TRUE(plat::qt::LoadLanguageTexts());
      QRect opened;
      std::vector<std::string> faults;
      WhenShown<TSMDSInterForm>([&](TSMDSInterForm& f) {
        QApplication::processEvents();
        opened = f.frameGeometry();
        plat::qt::GridView& table = *f.BudgetSheet();
        if (table.horizontalScrollBar()->isVisible()) faults.push_back("the table scrolls sideways");
        // Each column lies whole within the table's view.
        const QRect view = table.viewport()->rect();
        for (int c = 0; c < table.model()->columnCount(); ++c) {
          const QRect cell = table.visualRect(table.model()->index(0, c));
          if (!view.contains(cell))
            faults.push_back("column " + std::to_string(c) + " (" + table.Data().Cell(0, c) + ") at " +
                             RectText(cell) + " in a view of " + RectText(view));
        }
        f.CancelBtn()->click();
      });
      SMMenuClick(1);
      EXPECT_TRUE(screen->availableGeometry().contains(opened)) << RectText(opened);
      for (const std::string& fault : faults) ADD_FAILURE() << fault;
    }
  }
}

}  // namespace
}  // namespace smtest
