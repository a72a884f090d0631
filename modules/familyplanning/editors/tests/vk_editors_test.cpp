// The family-planning editor forms offscreen: the launcher with its configuration form (sources, what the
// buttons allow afterwards), a tab under a method data grid that an invalid cell keeps, the goal editors of
// each goal and the post-abortion-care note.

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "modules/familyplanning/editors/vk_ed_goal_forms.h"
#include "modules/familyplanning/editors/vk_ed_vk_form.h"
#include "modules/familyplanning/editors/vk_edit_form.h"
#include "modules/familyplanning/editors/vk_form_parts.h"
#include "modules/familyplanning/editors/vk_tab_set.h"
#include "modules/familyplanning/sheets/tests/vk_sheets_fixture.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/qt_grid_services.h"
#include "ui/tests/test_application.h"

using namespace vksheettest;

namespace {

// Starts each test with the two flags opposite to what an edit leaves, so that a change of either
// can be seen. The application is made first, as no widget can exist without it.
class EditorFormsTest : public VKSheetsTest {
protected:
  void SetUp() override {
    TestApplication();
    VKSheetsTest::SetUp();
    D().DataChanged = false;
    D().ProjectionValid = true;
  }
};

// exec() returns only once the launcher closes, so the steps are handed to WhenShown beforehand.
// The configuration form's steps are likewise set up inside the launcher's, before the click that
// opens it.
TEST_F(EditorFormsTest, TheConfigurationDeletesASourceAndTheLauncherFollowsTheMethods) {
  TVKEditFm launcher;
  launcher.FProj = p;
  EXPECT_EQ(launcher.ConfigBtn->text(), QString::fromStdString(T(585)));
  EXPECT_FALSE(launcher.ECBtn->isEnabled());
  WhenShown<TVKEditFm>([this](TVKEditFm& l) {
    EXPECT_EQ(l.windowTitle(), QString::fromStdString(T(589) + " - Alpha"));
    EXPECT_TRUE(l.VkDataBtn->isEnabled());
    WhenShown<TVkEdPmForm>([this](TVkEdPmForm& config) {
      EXPECT_EQ(config.SourcesListBox->count(), 3);
      EXPECT_TRUE(config.NeedBox->isEnabled());
      // Button ids count from 0 and stored goals from 1: button 3 is the goal 4 checked at the
      // end.
      config.GoalRadioGroup->button(3)->click();  // the TFR goal: needs not distinguished
      EXPECT_FALSE(config.NeedBox->isEnabled());
      config.SourcesListBox->setCurrentRow(0);
      // The question must be announced before the click that raises it; it is answered with yes.
      ExpectQuestion(T(4601) + " Public?", kYes, 583);
      config.DelBtn->click();
      EXPECT_EQ(config.SourcesListBox->count(), 2);
      for (int m = 1; m <= 14; ++m) config.MethodCB[m]->setChecked(false);
      config.OkBtn->click();
    });
    l.ConfigBtn->click();
    EXPECT_FALSE(l.VkDataBtn->isEnabled());  // no method left
    EXPECT_FALSE(l.VkGoalBtn->isEnabled());
    l.CloseBtn->click();
  });
  launcher.exec();
  EXPECT_EQ(D().Goal, 4);
  EXPECT_EQ(D().NeedOption, 0);
  EXPECT_EQ(D().num_of_sources, 2);
  // The sources after the deleted one move up: NGO becomes number 1, and 15 is expected as the mix
  // of source 1 for method 1 in year 1.
  EXPECT_EQ(D().Sources[1], "NGO");
  EXPECT_EQ(D().SourceMix(1, 1, 1), 15);
  EXPECT_EQ(VKCountMethods(p), 0);
  EXPECT_TRUE(D().DataChanged);
  EXPECT_FALSE(D().ProjectionValid);
}

// Walks one sheet through a refused and an accepted tab change, then checks what the method mix
// page adds and what OK writes back.
TEST_F(EditorFormsTest, AnInvalidCellKeepsTheAgeTabUnderItsGrid) {
  plat::qt::InstallQtGridServices();
  TVkedVkModel model(p);
  TVkedVkForm form(model);
  EXPECT_EQ(form.windowTitle(), QString::fromStdString(T(640) + " - Alpha"));
  EXPECT_FALSE(form.PageControl1->IsPageVisible(TVkedVkModel::pgLam));
  ASSERT_TRUE(form.PageControl1->RequestPage(TVkedVkModel::pgEffectiveness));
  VKTabSet* tabs = form.TabSets[TVkedVkModel::tsEffectivenessAge];
  ASSERT_EQ(tabs->Count(), 7);
  EXPECT_EQ(tabs->Current(), 0);
  // 120 is out of range for this cell. The message is expected when the tab is clicked, not while
  // typing, and the tab and the sheet's age both have to stay where they were.
  Type(model.EffectivenessSheet, 1, 1, 120);
  ExpectRange(model.EffectivenessSheet, 1, 1);
  tabs->Tab(2)->click();
  EXPECT_EQ(tabs->Current(), 0);
  // Tabs count from 0 and the sheet's ages from 1, so tab 0 goes with age 1.
  EXPECT_EQ(model.EffectivenessSheet.CurAge, 1);
  Type(model.EffectivenessSheet, 1, 1, 95);
  tabs->Tab(2)->click();
  EXPECT_EQ(tabs->Current(), 2);
  EXPECT_EQ(form.PageLab[TVkedVkModel::pgEffectiveness]->text(), QString::fromStdString(T(642) + " 25-29"));
  // The form is not shown in this test, so isVisible() would be false for any button; isHidden()
  // tells the button's own state.
  EXPECT_TRUE(form.NormBtn->isHidden());
  ASSERT_TRUE(form.PageControl1->RequestPage(TVkedVkModel::pgMethMix));
  EXPECT_FALSE(form.NormBtn->isHidden());
  EXPECT_TRUE(form.SpacerBtn->isChecked());
  form.LimitBtn->click();
  EXPECT_EQ(model.MethMixSheet.CurNeed, 2);
  form.OkBtn->click();
  // The sheet takes percentages and the data holds fractions: the 95 typed above comes back as
  // 0.95.
  EXPECT_FLOAT_EQ(D().effectiveness(1, 1, 1), 0.95f);
}

TEST_F(EditorFormsTest, EachGoalOpensItsEditorAndPostAbortionCareTellsOfTheAbortionRate) {
  TVKEditFm launcher;
  launcher.FProj = p;
  for (int goal = 1; goal <= 4; ++goal) {
    SCOPED_TRACE(goal);
    D().Goal = static_cast<uint8_t>(goal);
    QString caption;
    // Waiting for the base class catches whichever goal editor opens. The caption is copied out
    // because it is compared after the form has closed.
    WhenShown<VK_TSinglePageForm>([&caption](VK_TSinglePageForm& form) {
      caption = form.windowTitle();
      EXPECT_TRUE(form.PageControl1->TabBar()->isHidden());
      form.OkBtn->click();
    });
    launcher.VkGoalBtnClick();
    EXPECT_EQ(caption, QString::fromStdString(T(goal == 1   ? 595
                                                : goal == 2 ? 596
                                                : goal == 3 ? 601
                                                            : 598) +
                                              " - Alpha"));
  }
  EXPECT_TRUE(D().DataChanged);

  // With this option set, the post-abortion-care editor is expected to bring up an information
  // message, announced here before the click. The emergency editor below it has none announced.
  D().AbortionOption = 1;
  ExpectInfo(787, 1576);
  WhenShown<TVkPACedForm>([](TVkPACedForm& form) {
    EXPECT_FALSE(form.SourceBtn->isHidden());
    form.CancelBtn->click();
  });
  launcher.PACBtnClick();
  WhenShown<TVKECForm>([](TVKECForm& form) {
    EXPECT_TRUE(form.SourceBtn->isHidden());
    form.OkBtn->click();
  });
  launcher.ECBtnClick();
}

// Tab captions of the longer languages: the editor opens wide enough for all its page tabs, no wider than
// its screen allows, and at its own width where the tabs need less.
TEST(EditorSizeTest, OpensWideEnoughForEveryPageTab) {
  TestApplication();
  // Three captions of 4 letters fit into the 300 asked for, four of 22 letters need more, and
  // twelve of 90 letters run into the screen limit.
  const struct {
    int tabs;
    int captionLength;
    int expectedWidth;  // 0: wider than asked, with every tab shown; -1: nine tenths of the screen
  } cases[] = {{3, 4, 300}, {4, 22, 0}, {12, 90, -1}};
  for (const auto& c : cases) {
    QDialog form;
    auto* layout = new QVBoxLayout(&form);
    auto* pages = new plat::qt::PageControl(&form);
    layout->addWidget(pages);
    // Each caption is one letter repeated, such as "aaaa" for the first tab and "bbbb" for the
    // second.
    for (int i = 0; i < c.tabs; ++i) pages->AddPage(new QWidget, QString(c.captionLength, QChar('a' + i)));
    VKResizeToTabs(form, *pages->TabBar(), QSize(300, 200));
    form.show();
    // The layout has to settle before the widths and tab positions are read.
    QApplication::processEvents();
    const QTabBar& bar = *pages->TabBar();
    if (c.expectedWidth > 0) {
      EXPECT_EQ(form.width(), c.expectedWidth);
    } else if (c.expectedWidth == 0) {
      EXPECT_GT(form.width(), 300);
      // A last tab ending inside the bar means that the bar did not have to scroll.
      EXPECT_LE(bar.tabRect(c.tabs - 1).right(), bar.width()) << "the last tab is scrolled out of sight";
    } else {
      EXPECT_EQ(form.width(), form.screen()->availableGeometry().width() * 9 / 10);
    }
    // Only the width follows the tabs; the height stays as asked in each case.
    EXPECT_EQ(form.height(), 200);
  }
}

}  // namespace
