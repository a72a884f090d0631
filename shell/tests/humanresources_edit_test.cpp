// Human resources through the real main window, offscreen: a projection with the demography, the
// intervention list, the health-system core and human resources. Edit > Human resources opens the hub;
// salaries entered and OK: the projection is changed and human resources not valid; Cancel (confirmed)
// changes nothing. Display > an indicator docks a page.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <set>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/humanresources/forms/hr_forms.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "shell/tests/modal_helpers.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/pager.h"
#include "ui/tests/test_application.h"

namespace {

using M = TMenuId;

void Fail(const std::string& s) {
  ADD_FAILURE() << s;
}

class HumanResourcesEditTest : public DisplayShellTest {
protected:
  // A model country, 2020 to 2040, with the core (its configuration entered) and human resources, the
  // inputs changed by `prepare`, open in the main window.
  std::unique_ptr<TOpenWindow> Open(const std::string& base, const std::function<void()>& prepare = {}) {
    return OpenWindow(MakeCalculatedProjection(
        base, 2001, {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModHumanResources}, 2020, 2040, [&] {
          SetOQEnteredOXAConfig(1, true);
          if (prepare) prepare();
        }));
  }
  // Display > Human resources > indicator id, its configuration accepted as it comes: the page docked.
  static THRDispFm* OpenPage(TMainForm& form, int id) {
    QAction* item = DisplayItem(form.Menu(TMenuId::HRDisplay), id);
    if (!item) return nullptr;
    WhenShown<THRCnForm>([](THRCnForm& config) { config.OkBtn->click(); });
    item->trigger();
    return dynamic_cast<THRDispFm*>(form.Pager()->currentWidget());
  }
  // Edit > Human resources > the hub's form `f`, driven by `act`, which closes it.
  template <typename F>
  static void Edit(TMainForm& form, THREditFm::TForm f, std::function<void(F&)> act) {
    bool shown = false;
    WhenShown<THREditFm>([&](THREditFm& hub) {
      WhenShown<F>([&](F& input) {
        shown = true;
        act(input);
      });
      hub.Buttons[f]->click();
      hub.CloseBtn->click();
    });
    form.MenuAction(TMenuId::HREdit)->trigger();
    EXPECT_TRUE(shown);
    // The open pages follow the change once the event loop runs.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  static std::string Note(const THRDispFm& page) {
    return page.NoteLab->isHidden() ? std::string() : page.NoteLab->text().toStdString();
  }
  static bool Names(const std::string& note, const std::string& what) {
    return note.find(what + " (") != std::string::npos || note.find(what + ";") != std::string::npos;
  }
};

TEST_F(HumanResourcesEditTest, SalariesReachTheDataAndCancelKeepsNothing) {
  // A model country, 2020 to 2040, with the core (its configuration entered) and human resources.
  const std::string pjn = MakeCalculatedProjection(
      "Staff", 2001, {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModHumanResources}, 2020, 2040,
      [] { SetOQEnteredOXAConfig(1, true); });
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1100, 760);
  form.show();
  GB_TScriptedPresenter presenter(Fail);
  GB_TScopedPresenter scoped(presenter);
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_TRUE(HRDataExists(1));
  ASSERT_TRUE(GetOQEnteredOXAConfig(1));
  ASSERT_TRUE(form.MenuAction(M::HREdit)->isEnabled());
  SetHRProjectionValid(1, true);

  // Edit > Human resources, Staff salaries, a salary, OK.
  bool opened = false;
  WhenShown<THREditFm>([&](THREditFm& hub) {
    opened = true;
    EXPECT_TRUE(hub.Buttons[THREditFm::StaffSalaries]->isEnabled());
    WhenShown<THREdStaffSalForm>([](THREdStaffSalForm& sal) {
      GB_TADVGrid& s = *sal.PageSheets(0)[0];
      s.GBSetNumberRC(1, 1, 4200);
      sal.OkBtn->click();
    });
    hub.Buttons[THREditFm::StaffSalaries]->click();
    hub.CloseBtn->click();
  });
  form.MenuAction(M::HREdit)->trigger();
  ASSERT_TRUE(opened);
  EXPECT_EQ(HRStaff(1, 1).annSalary, 4200);
  EXPECT_TRUE(IsProjectionChanged(1));
  EXPECT_FALSE(GetHRProjectionValid(1));
  ASSERT_TRUE(SaveProjection(1));
  ASSERT_FALSE(IsProjectionChanged(1));

  // Cancel (confirmed) changes nothing.
  presenter.Expect(GetStr(1496), GB_ButtonFirst, false, GetStr(1508));
  WhenShown<THREditFm>([&](THREditFm& hub) {
    WhenShown<THREdStaffSalForm>([](THREdStaffSalForm& sal) {
      sal.PageSheets(0)[0]->GBSetNumberRC(1, 1, 1);
      sal.CancelBtn->click();
    });
    hub.Buttons[THREditFm::StaffSalaries]->click();
    hub.CloseBtn->click();
  });
  form.MenuAction(M::HREdit)->trigger();
  EXPECT_EQ(HRStaff(1, 1).annSalary, 4200);
  EXPECT_FALSE(IsProjectionChanged(1));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();

  // Display > Salaries > Current projected salaries: the driver calculates, the page docks.
  QAction* item = DisplayItem(form.Menu(M::HRDisplay), 5);
  ASSERT_NE(item, nullptr);
  WhenShown<THRCnForm>([](THRCnForm& config) { config.OkBtn->click(); });
  item->trigger();
  auto* page = dynamic_cast<THRDispFm*>(form.Pager()->currentWidget());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->TabSheet()->isVisible());
  EXPECT_TRUE(GetHRProjectionValid(1));
  // A title row, then the staff types; the first analysis year's salary is the salary plus benefits.
  EXPECT_EQ(page->HRSheet().GetMaxRow(), 1 + GetOQNumMedStaffTypes(1));
  EXPECT_EQ(page->HRSheet().GBReturnNumberRC(2, 2),
            HRData(1).currProjSalaries(1, GetOQFirstYrOXAIndex(1) + 1));
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_TRUE(form.close());
}

// Display > Staffing levels after attrition-reducing measures, with the current attrition entered and
// nothing else: the page shows 0 and its note names the base-year staff and measure 3 (whose target rate
// the page follows) as not entered. Entered in turn in their editors, the base-year staff and then an
// expected reduction of measure 1 (which the measures editor carries to the target rates of the three
// measures) leave the note of the open page; what it names is read against the projection's inputs.
TEST_F(HumanResourcesEditTest, TheStaffingAfterTheMeasuresNamesWhatIsNotEntered) {
  const std::unique_ptr<TOpenWindow> window = Open("Attrition", [] {
    for (int n = 1; n <= GetOQNumMedStaffTypes(1); ++n) HRStaff(1, n).currAttrPerYear = 8;
  });
  TMainForm& form = window->form;
  ASSERT_EQ(GetGBFinalProj(), 1);
  const int staff = GetOQNumMedStaffTypes(1);
  ASSERT_GT(staff, 1);
  const std::string measure3 = GetStr(2398) + " 3";
  // What the note must name, from the projection's inputs.
  const auto baseStaffMissing = [&] {
    for (int n = 1; n <= staff; ++n)
      if (HRStaff(1, n).numStaffTypesPerCountry != 0) return false;
    return true;
  };
  const auto measure3Missing = [&] {
    for (int n = 1; n <= staff; ++n)
      if (HRStaff(1, n).targAttritionRate[3] != 0) return false;
    return true;
  };
  THRDispFm* page = OpenPage(form, 10);
  ASSERT_NE(page, nullptr);
  const auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    const std::string note = Note(*page);
    EXPECT_EQ(Names(note, GetStr(2660)), baseStaffMissing()) << note;
    EXPECT_EQ(Names(note, measure3), measure3Missing()) << note;
  };
  ASSERT_TRUE(baseStaffMissing());
  ASSERT_TRUE(measure3Missing());
  check("nothing entered");

  Edit<THREdStaffDistrForm>(form, THREditFm::StaffDistrib, [&](THREdStaffDistrForm& distribution) {
    for (int n = 1; n <= staff; ++n) distribution.PageSheets(0)[0]->GBSetNumberRC(n, 1, 1000 + 100 * n);
    distribution.OkBtn->click();
  });
  ASSERT_FALSE(baseStaffMissing());
  check("the base-year staff entered");
  // Flat at the base-year staff: no one leaves after the measures.
  const GB_TADVGrid& table = page->HRSheet();
  EXPECT_EQ(table.GBReturnNumberRC(2, table.GetMaxCol()), HRStaff(1, 1).numStaffTypesPerCountry);

  Edit<THREdMeasRedAttrForm>(form, THREditFm::BottAnalMeas, [&](THREdMeasRedAttrForm& measures) {
    shelltest::Type(*measures.View(0), 1, 6, "25");  // expected reduction in attrition, measure 1
    ASSERT_TRUE(measures.View(0)->CommitOpenEditor());
    measures.OkBtn->click();
  });
  ASSERT_FALSE(measure3Missing());
  // The later measures, their pages not shown again, start from the rate measure 1 reaches and reduce it no
  // further: measure 3's rate, which the staffing follows, is measure 1's.
  const HR_TMedStaffRec& first = HRStaff(1, 1);
  ASSERT_EQ(first.expectReductAttrition[1], 25);
  for (int m = 1; m <= 3; ++m)
    EXPECT_DOUBLE_EQ(first.targAttritionRate[m], first.currAttrPerYear * (1 - 25 / 100.0)) << "measure " << m;
  check("measure 1 entered");
  EXPECT_EQ(Note(*page), "");
  // The staff of the first type now leave at measure 3's rate.
  EXPECT_LT(table.GBReturnNumberRC(2, table.GetMaxCol()), HRStaff(1, 1).numStaffTypesPerCountry);
  ASSERT_TRUE(SaveProjection(1));
  form.MenuAction(M::ClosePrj)->trigger();
}

// Staffing targets with the base-year staff entered and no desired staff-population ratio: Scale up makes
// every staff type's path fall to no staff by 2040, and Display > Staff on the scale-up path names every
// staff type whose ratio is 0 and whose path ends at 0 (read from the projection's inputs). A ratio entered
// for the first staff type and Scale up again: the open page no longer names it, and its path ends with
// staff.
TEST_F(HumanResourcesEditTest, ADesiredRatioLeftAt0IsNamedWhereItsStaffFallTo0) {
  const std::unique_ptr<TOpenWindow> window = Open("Ratios", [] {
    for (int n = 1; n <= GetOQNumMedStaffTypes(1); ++n) HRStaff(1, n).numStaffTypesPerCountry = 500 + 10 * n;
  });
  TMainForm& form = window->form;
  ASSERT_EQ(GetGBFinalProj(), 1);
  const int staff = GetOQNumMedStaffTypes(1);
  const int tF = GetOQFinalYrHealthSysIndex(1);
  const auto scaleUp = [&](double firstRatio) {
    Edit<THREdTargetsForm>(form, THREditFm::StaffTargets, [&](THREdTargetsForm& targets) {
      if (firstRatio > 0) {
        shelltest::Type(*targets.View(0), 1, 2, QString::number(firstRatio));
        ASSERT_TRUE(targets.View(0)->CommitOpenEditor());
      }
      ASSERT_TRUE(targets.Pages->RequestPage(1));
      targets.CalcSuggScaleUpPathBtn->click();
      targets.OkBtn->click();
    });
  };
  // Named: the staff types whose ratio is 0 and whose path ends with no staff, from the inputs.
  const auto expected = [&] {
    std::set<std::string> named;
    for (int n = 1; n <= staff; ++n)
      if (HRStaff(1, n).desStaffPopRatioCountry == 0 && HRStaff(1, n).popNormsScaleUpCountry[tF] == 0)
        named.insert(GetOQMedStaffTypeName(1, n));
    return named;
  };
  scaleUp(0);
  ASSERT_EQ(expected().size(), static_cast<size_t>(staff));
  THRDispFm* page = OpenPage(form, 1);
  ASSERT_NE(page, nullptr);
  const auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    const std::string note = Note(*page);
    ASSERT_NE(note.find(GetStr(5397)), std::string::npos) << note;
    const std::set<std::string> named = expected();
    for (int n = 1; n <= staff; ++n) {
      const std::string name = GetOQMedStaffTypeName(1, n);
      EXPECT_EQ(Names(note.substr(note.find(GetStr(5397))), name), named.count(name) == 1) << name;
    }
  };
  check("no ratio entered");
  const GB_TADVGrid& table = page->HRSheet();
  EXPECT_EQ(table.GBReturnNumberRC(2, table.GetMaxCol()), 0);  // the first staff type in 2040

  scaleUp(2.5);
  EXPECT_EQ(HRStaff(1, 1).desStaffPopRatioCountry, 2.5);
  ASSERT_EQ(expected().size(), static_cast<size_t>(staff - 1));
  check("the first staff type's ratio entered");
  EXPECT_GT(table.GBReturnNumberRC(2, table.GetMaxCol()), 0);
  ASSERT_TRUE(SaveProjection(1));
  form.MenuAction(M::ClosePrj)->trigger();
}

// In-service training costed by training type: the staff to be trained in the base year and the cost per
// staff trained typed into the editor; Display > In-service training costs shows, under "Current (2020)",
// their product as the projection holds them (the calculation works out the years after it).
TEST_F(HumanResourcesEditTest, InServiceTrainingShowsTheBaseYearsCost) {
  const std::unique_ptr<TOpenWindow> window =
      Open("Training", [] { HRData(1).costInServTrainByPercSal = false; });
  TMainForm& form = window->form;
  ASSERT_EQ(GetGBFinalProj(), 1);
  Edit<THREdInservTrainForm>(form, THREditFm::InservTrain, [&](THREdInservTrainForm& training) {
    shelltest::Type(*training.View(0), 2, 2, "1080");  // cost per staff trained, training type 1
    ASSERT_TRUE(training.View(0)->CommitOpenEditor());
    shelltest::Type(*training.View(0), 2, 3, "7000");  // staff to be trained in the base year
    ASSERT_TRUE(training.View(0)->CommitOpenEditor());
    training.OkBtn->click();
  });
  const int t0 = GetOQFirstYrOXAIndex(1);
  const double cost = HRData(1).costPerStaffTrained[1], trained = HRData(1).numStaffToBeTrained(1, t0);
  ASSERT_GT(cost * trained, 0);
  THRDispFm* page = OpenPage(form, 13);
  ASSERT_NE(page, nullptr);
  const GB_TADVGrid& table = page->HRSheet();
  EXPECT_EQ(table.Sheet->Cell(0, 1), GetStr(1283) + " (" + std::to_string(GetOQFirstYrOXA(1)) + ")");
  EXPECT_EQ(table.Sheet->Cell(2, 0), HRData(1).trainTypeNames[1]);
  EXPECT_EQ(table.GBReturnNumberRC(2, 1), cost * trained);
  ASSERT_TRUE(SaveProjection(1));
  form.MenuAction(M::ClosePrj)->trigger();
}

}  // namespace
