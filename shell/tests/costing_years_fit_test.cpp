// The health-system tables with a column a year, as a planner reading French sees them: a Kenya projection
// 2020-2040 from the country tables, the page docked in a main window of 1280 x 800 pixels. Intervention
// costing > Hospital bed days and Human resources > Additional staff needed show their last year, 2040,
// without a sideways scroll.
//
// With HALVORIN_DISPLAY_SHOTS naming a folder, the window is saved there with each page open.

#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <string>

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/humanresources/forms/hr_forms.h"
#include "modules/healthsystem/interventioncosting/forms/ic_forms.h"
#include "shell/main_form.h"
#include "shell/tests/costing_configuration.h"
#include "shell/tests/display_test_support.h"
#include "ui/grid_view.h"
#include "ui/pager.h"
#include "ui/tests/test_application.h"

namespace {

using M = TMenuId;

class CostingYearsFitTest : public DisplayShellTest {
protected:
  // The page's table: the last column lies inside the table's view, no scroll bar needed to reach it.
  static void ExpectTheLastYearInSight(const QWidget& page, const std::string& lastYear) {
    plat::qt::GridView* view = nullptr;
    for (auto* v : page.findChildren<plat::qt::GridView*>())
      if (v->isVisible()) view = v;
    ASSERT_NE(view, nullptr);
    const GridData& g = view->Data();
    const int last = g.ColCount() - 1;
    ASSERT_EQ(g.Cell(0, last), lastYear);
    int right = 0;
    for (int c = 0; c <= last; ++c) right += g.ColWidth(c);
    EXPECT_LE(right, view->viewport()->width()) << "the table is " << right << " pixels wide";
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
  }
  static void Shot(QWidget& window, const char* name) {
    const QString shots = qEnvironmentVariable("HALVORIN_DISPLAY_SHOTS");
    if (shots.isEmpty()) return;
    QDir().mkpath(shots);
    window.grab().save(shots + "/" + name + "_" + QString::number(GetGBLanguage()) + ".png");
  }
};

TEST_F(CostingYearsFitTest, TheLastYearIsInSightInFrench) {
  const std::string pjn =
      MakeCalculatedProjection("Kenya", 404,
                               {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModChildSurvival,
                                GB_ModInterventionCosting, GB_ModHumanResources},
                               2020, 2040, [] {
                                 // The core as its configuration editor leaves it: every intervention,
                                 // costing 2026 to 2040.
                                 shelltest::EnterCostingConfiguration();
                                 SetOQFirstYrOXAIndex(1, 7);
                                 SetOQFinalYrHealthSysIndex(1, 21);
                                 // Staff today and on the scale-up path, in Kenya's thousands: the additional
                                 // staff needed fill their columns.
                                 for (int n = 1; n <= GetOQNumMedStaffTypes(1); ++n) {
                                   HR_TMedStaffRec& s = HRStaff(1, n);
                                   s.numStaffTypesPerCountry = 3000 * n;
                                   s.currAttrPerYear = 5;
                                   for (int t = 7; t <= 21; ++t)
                                     s.popNormsScaleUpCountry[t] = 3000 * n + 150 * n * (t - 7);
                                 }
                               });
  // French; HALVORIN_DISPLAY_LANGUAGE (1..7) shows the pages in another language, to look at them there.
  const int language = qEnvironmentVariableIntValue("HALVORIN_DISPLAY_LANGUAGE") > 0
                           ? qEnvironmentVariableIntValue("HALVORIN_DISPLAY_LANGUAGE")
                           : 2;
  folders.Root().WriteFile("settings/HALVORIN.INI",
                           "[GB_SETTINGS]\r\nStartupScreen=0\r\nSampFilesDialogFlag=0\r\n"
                           "Language=" +
                               std::to_string(language) + "\r\n");
  const std::unique_ptr<TOpenWindow> window = OpenWindow(pjn);
  TMainForm& form = window->form;
  form.resize(1280, 800);
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_EQ(GetGBLanguage(), language);

  // Intervention costing > Hospital bed days, all levels.
  // Its items stand directly in its Display submenu.
  QAction* bedDays = nullptr;
  for (QAction* a : form.Menu(M::ICDisplay)->actions())
    if (!a->menu() && a->data().toInt() == 8) bedDays = a;
  ASSERT_NE(bedDays, nullptr);
  WhenShown<TICCnForm>([](TICCnForm& config) { config.OkBtn->click(); });
  bedDays->trigger();
  QCoreApplication::processEvents();
  auto* ic = dynamic_cast<TICDispForm*>(form.Pager()->currentWidget());
  ASSERT_NE(ic, nullptr);
  Shot(form, "ic_bed_days");
  ExpectTheLastYearInSight(*ic, "2040");

  // Human resources > Additional staff needed, as its table.
  QAction* added = DisplayItem(form.Menu(M::HRDisplay), 12);
  ASSERT_NE(added, nullptr);
  WhenShown<THRCnForm>([](THRCnForm& config) {
    config.Config().ChartTypeClicked(1);  // the table
    config.ShowState();
    config.OkBtn->click();
  });
  added->trigger();
  QCoreApplication::processEvents();
  auto* hr = dynamic_cast<THRDispFm*>(form.Pager()->currentWidget());
  ASSERT_NE(hr, nullptr);
  Shot(form, "hr_additional_staff");
  ExpectTheLastYearInSight(*hr, "2040");

  ASSERT_TRUE(SaveProjection(1));
  form.MenuAction(M::ClosePrj)->trigger();
}

}  // namespace
