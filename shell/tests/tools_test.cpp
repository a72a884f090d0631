// The scenario generator and the aggregate tool through the real main window offscreen: a scenario written
// into two saved projections and one of them reopened; two model countries aggregated, the result opened
// and calculated.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/module/qm_calc.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "tools/aggregate/window/ag_prj_form.h"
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

}  // namespace
