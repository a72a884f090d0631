// Bottleneck analysis through the real main window, offscreen: a calculated projection with the
// demography, the intervention list, the health-system core and bottleneck analysis. Edit > Bottleneck
// analysis; reductions entered for a channel on the national-targets page, OK: the projection is changed
// and the analysis not valid. Cancel of the editor after moving between pages changes nothing. Display > a
// channel docks the 3-D chart, its Configure button turns it into the table, and the next channel display
// opens as a table.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/healthsystem/bottleneck/ba_data.h"
#include "modules/healthsystem/bottleneck/forms/ba_forms.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/module_table.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/pager.h"
#include "ui/tests/test_application.h"

namespace {

using M = TMenuId;

void Fail(const std::string& s) {
  ADD_FAILURE() << s;
}

class BottleneckEditTest : public DisplayShellTest {
protected:
  // A calculated projection of a model country, 2020 to 2040, with the core (configuration entered, every
  // intervention's shares at the first level it uses) and bottleneck analysis, opening on its third page.
  std::string MakeProjection(const std::string& base) {
    return MakeCalculatedProjection(
        base, 2001, {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModBottleneck}, 2020, 2040, [] {
          SetOQEnteredOXAConfig(1, true);
          for (int i = 1; i <= BA_NumInterventions; ++i)
            for (int L = 1; L <= BA_NumLevels; ++L)
              if (IVUsesDelivChanLevel(1, i, L)) {
                SetBADelivChanLevCoverage(1, i, L, 100);
                break;
              }
          SetBAInputAreaLeftOffOn(1, 3);
        });
  }
};

TEST_F(BottleneckEditTest, ReductionsReachTheDataCancelKeepsNothingAndTheDisplaysDock) {
  const std::string pjn = MakeProjection("Bottleneck");
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1100, 760);
  form.show();
  GB_TScriptedPresenter presenter(Fail);
  GB_TScopedPresenter scoped(presenter);
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_TRUE(BADataExists(1));
  ASSERT_TRUE(form.MenuAction(M::BAEdit)->isEnabled());
  SetBAProjectionValid(1, true);

  bool opened = false;
  WhenShown<TBAEdBottAnalForm>([&](TBAEdBottAnalForm& editor) {
    opened = true;
    EXPECT_EQ(editor.BAPageControl->Current(), 2);
    editor.DelivChanComboBox->setCurrentIndex(1);  // channel 2 of the first level
    EXPECT_EQ(editor.Model().DelivChan(), 2);
    GridData& g = editor.NationalTargSheet->Data();
    EXPECT_TRUE(g.CommitEdit(2, 2, "40"));
    EXPECT_TRUE(g.CommitEdit(2, 5, "10"));
    EXPECT_TRUE(g.CommitEdit(3, 5, "10"));
    EXPECT_EQ(g.Cell(2, 7).substr(0, 5), "52.00");
    editor.OkBtn->click();
  });
  form.MenuAction(M::BAEdit)->trigger();
  ASSERT_TRUE(opened);
  EXPECT_TRUE(IsProjectionChanged(1));
  EXPECT_FALSE(GetBAProjectionValid(1));
  EXPECT_EQ(GetBABottReduction(1, 2, 1, 1), 10);
  EXPECT_NEAR(GetBAFrontier(1, 2, 1), 52, 1e-9);
  ASSERT_TRUE(SaveProjection(1));
  ASSERT_FALSE(IsProjectionChanged(1));

  // Page changes store the pages, but Cancel (confirmed) puts everything back.
  presenter.Expect(GetStr(1496), GB_ButtonFirst, false, GetStr(1508));
  WhenShown<TBAEdBottAnalForm>([&](TBAEdBottAnalForm& editor) {
    editor.DelivChanComboBox->setCurrentIndex(1);
    EXPECT_TRUE(editor.NationalTargSheet->Data().CommitEdit(2, 5, "30"));
    EXPECT_TRUE(editor.BAPageControl->RequestPage(0));
    EXPECT_EQ(GetBABottReduction(1, 2, 1, 1), 30);
    EXPECT_TRUE(editor.BAPageControl->RequestPage(1));
    editor.CancelBtn->click();
  });
  form.MenuAction(M::BAEdit)->trigger();
  EXPECT_EQ(GetBABottReduction(1, 2, 1, 1), 10);
  EXPECT_EQ(GetBAInputAreaLeftOffOn(1), 3);
  EXPECT_FALSE(IsProjectionChanged(1));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();

  // Display > the channel: the 3-D chart first, then the table; the next display remembers the table.
  QAction* item = DisplayItem(form.Menu(M::BADisplay), 2);
  ASSERT_NE(item, nullptr);
  WhenShown<TBACnForm>([](TBACnForm& config) { config.OkBtn->click(); });
  item->trigger();
  auto* page = dynamic_cast<TBADispFm*>(form.Pager()->currentWidget());
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->ShowsTable());
  EXPECT_TRUE(page->Chartw()->isVisible());
  EXPECT_EQ(page->Chartw()->Control().Data.Kind, GB_TChartKind::ThreeD);
  EXPECT_EQ(page->Chartw()->Control().Data.Points(), 2);
  EXPECT_TRUE(GetBAProjectionValid(1));
  WhenShown<TBACnForm>([](TBACnForm& config) {
    config.ChartTypeRadGrp()->button(1)->click();
    config.OkBtn->click();
  });
  page->ConfigBtnClick();
  EXPECT_TRUE(page->ShowsTable());
  EXPECT_TRUE(page->TabSheet()->isVisible());
  EXPECT_EQ(page->BASheet().GetMaxRow(), 7);
  EXPECT_EQ(page->BASheet().GBReturnNumberRC(2, 2), 52);

  WhenShown<TBACnForm>([](TBACnForm& config) { config.OkBtn->click(); });
  DisplayItem(form.Menu(M::BADisplay), 1)->trigger();
  auto* next = dynamic_cast<TBADispFm*>(form.Pager()->currentWidget());
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, page);
  EXPECT_TRUE(next->ShowsTable());
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_TRUE(form.close());
}

}  // namespace
