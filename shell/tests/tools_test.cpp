// The scenario generator and the aggregate tool through the real main window offscreen: a scenario written
// into two saved projections and one of them reopened; two model countries aggregated, the result opened
// and calculated; an aggregate that left child survival out listed in the extract with a country that has
// it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <filesystem>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/module/qm_calc.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "testsupport/test_env.h"
#include "tools/aggregate/window/ag_prj_form.h"
#include "tools/extract/window/ex_main_form.h"
#include "tools/scenario/sg_input_sheet.h"
#include "tools/scenario/window/sg_main_form.h"

namespace {

using M = TMenuId;

class ToolsShellTest : public DisplayShellTest {
protected:
  // Runs `drive` on the tool window of type TForm once it is shown modally, then closes it.
  template <typename TForm>
  static void WhenShown(std::function<void(TForm&)> drive, bool& shown) {
    QTimer::singleShot(0, [drive, &shown] {
      auto* form = qobject_cast<TForm*>(QApplication::activeModalWidget());
      EXPECT_NE(form, nullptr);
      if (!form) {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
        return;
      }
      shown = true;
      drive(*form);
      form->accept();
    });
  }
};

TEST_F(ToolsShellTest, AScenarioAndAnAggregateThroughTheToolsMenu) {
  // Adults on treatment: 40 percent in every year of the first projection.
  const auto percent40 = [] {
    for (int y = 1; y <= GetQMFinalIndex(1); ++y) {
      SetQMHAART(1, y, 40);
      SetQMHAARTPerNum(1, y, 1);
    }
  };
  const std::string a = MakeCalculatedProjection("ModelA", 2001, {GB_ModAIDSImpact}, 2000, 2030, percent40);
  const std::string b = MakeCalculatedProjection("ModelB", 2002, {GB_ModAIDSImpact}, 2000, 2030);
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.show();
  GB_TScriptedPresenter presenter([](const std::string& s) { ADD_FAILURE() << s; });
  GB_TScopedPresenter scoped(presenter);

  // Tools > Scenario Generator: both projections, adult treatment to 90 percent from 2010 to 2015; the
  // tool says when it is done and which projections it wrote.
  presenter.QueueOpen({a, b});
  presenter.Expect(GetStr(5049) + " 2\n" + dir.Str() + "\n    High-ModelA.PJN\n    High-ModelB.PJN",
                   GB_ButtonFirst, false, GetStr(1494));
  bool shown = false;
  WhenShown<TSGMainFm>(
      [](TSGMainFm& sg) {
        EXPECT_FALSE(sg.ProcessBtn->isEnabled());
        sg.SNEdit->setText("High");
        sg.BYEdit->setText("2010");
        sg.TYEdit->setText("2015");
        sg.AddPrjBtnClick();
        sg.Sheet().GBSetNumberRC(SG_TInputSheet::AdultARTRow, SG_TInputSheet::ValueCol, 90);
        EXPECT_TRUE(sg.ProcessBtn->isEnabled());
        sg.ProcessBtn->click();
        EXPECT_EQ(GetGBFinalProj(), 0);
      },
      shown);
  form.MenuAction(M::ScenarioGenerator)->trigger();
  ASSERT_TRUE(shown);
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.Str() + "High-ModelB.PJN"));

  form.Commands().OpenProjection(dir.Str() + "High-ModelA.PJN");
  ASSERT_EQ(GetGBFinalProj(), 1);
  EXPECT_EQ(GetGBPrjName(1), "ModelA title (" + GetStr(5161) + " High)");  // the scenario's
  const double line[] = {40, 50, 60, 70, 80, 90, 90};                      // 2010 .. 2016
  for (int k = 0; k < 7; ++k) {
    EXPECT_NEAR(GetQMHAART(1, 11 + k), line[k], 1e-9) << 2010 + k;
    EXPECT_EQ(GetQMHAARTPerNum(1, 11 + k), 1);
  }
  form.MenuAction(M::ClosePrj)->trigger();
  ASSERT_EQ(GetGBFinalProj(), 0);

  // Tools > Aggregate: the two model countries, saved as Region under a title of its own.
  presenter.QueueSave(dir.Str() + "Region.PJN");
  presenter.Expect(GetStr(5050) + " " + dir.Str() + "Region.PJN", GB_ButtonFirst, false, GetStr(1494));
  shown = false;
  WhenShown<TAgPrjForm>(
      [&](TAgPrjForm& ag) {
        ag.SetList({a, b});
        EXPECT_TRUE(ag.ProcessBtnClick());
        EXPECT_EQ(ag.List().size(), 2u);
      },
      shown);
  form.MenuAction(M::Aggregate)->trigger();
  ASSERT_TRUE(shown);
  EXPECT_EQ(GetGBFinalProj(), 0);

  form.Commands().OpenProjection(dir.Str() + "Region.PJN");
  ASSERT_EQ(GetGBFinalProj(), 1);
  EXPECT_EQ(GetGBPrjName(1), GetStr(5048) + " ModelA title, ModelB title");
  EXPECT_FALSE(GetQMProjectionValid(1));
  const double firstYear = GetQMPop(1, 1, 0, 0, 0);
  EXPECT_TRUE(QMCalcDriver(true, 1));
  EXPECT_TRUE(GetQMProjectionValid(1));
  EXPECT_NEAR(GetQMPop(1, 1, 0, 0, 0), firstYear, 1e-6 * firstYear);
  EXPECT_GT(GetQMPop(1, 31, 0, 0, 0), 0);
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_TRUE(form.close());
}

// Two model countries with child survival, aggregated: the aggregate leaves child survival out, and the
// intervention list that only child survival used, and its done message names both. Tools > Extract with
// the aggregate and one of the countries, a child-survival indicator picked: the file holds the country's
// row alone, and the line under the progress says that the aggregate has no child survival.
TEST_F(ToolsShellTest, AnAggregateSaysWhatItLeftOutAndTheExtractThatItHasNoChildSurvival) {
  const std::string a =
      MakeCalculatedProjection("ModelA", 2001, {GB_ModAIDSImpact, GB_ModChildSurvival}, 2010, 2030);
  const std::string b =
      MakeCalculatedProjection("ModelB", 2002, {GB_ModAIDSImpact, GB_ModChildSurvival}, 2010, 2030);
  const std::string region = dir.Str() + "Region.PJN", csv = dir.Str() + "Survival.csv";
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.show();
  GB_TScriptedPresenter presenter([](const std::string& s) { ADD_FAILURE() << s; });
  GB_TScopedPresenter scoped(presenter);

  presenter.QueueSave(region);
  presenter.Expect(GetStr(5050) + " " + region + "\n" + GetStr(5251) + " " +
                       GetModuleName(GB_ModChildSurvival) + "\n" + GetStr(5408) + "\n" + GetStr(5348),
                   GB_ButtonFirst, false, GetStr(1494));
  bool shown = false;
  WhenShown<TAgPrjForm>(
      [&](TAgPrjForm& ag) {
        ag.SetList({a, b});
        EXPECT_TRUE(ag.ProcessBtnClick());
      },
      shown);
  form.MenuAction(M::Aggregate)->trigger();
  ASSERT_TRUE(shown);
  ASSERT_EQ(GetGBFinalProj(), 0);

  presenter.QueueOpen({region, a});
  presenter.QueueSave(csv);
  std::string done;
  shown = false;
  WhenModalOf<TExMainFm>([&](TExMainFm& ex) {
    shown = true;
    ex.AddPrjBtn->click();
    EXPECT_EQ(ex.FnListBox->count(), 2);
    // Maternal deaths (a child-survival indicator) in the tree.
    const TIndObject* averted = ex.Job().IndList.getIndObject(Ex_ModChildSurvival, 6);
    ASSERT_NE(averted, nullptr);
    for (QTreeWidgetItemIterator it(ex.IndTreeView); *it; ++it)
      if ((*it)->data(0, Qt::UserRole).toInt() == averted->AbsoluteIndex) (*it)->setSelected(true);
    ex.AddBtn->click();
    ASSERT_EQ(ex.SelIndListBox->count(), 1);
    ex.FormExcelCB->click();
    EXPECT_TRUE(ex.ProcessBtnClick());
    done = ex.ProcComplbl->text().toStdString();
    ex.CloseBtn->click();
  });
  form.MenuAction(M::Extract)->trigger();
  ASSERT_TRUE(shown);
  const auto lines = testsupport::CrLfLines(testsupport::ReadFileBytes(csv));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].rfind(a + ",ModelA title,", 0), 0u) << lines[1];
  const std::string said =
      "\n" + GetStr(5409) + " " + GetStr(5048) + " ModelA title, ModelB title: " + GetStr(2303);
  ASSERT_GE(done.size(), said.size());
  EXPECT_EQ(done.substr(done.size() - said.size()), said) << done;
  EXPECT_TRUE(form.close());
}

}  // namespace
