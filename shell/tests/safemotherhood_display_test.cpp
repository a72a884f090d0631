// The path a planner takes to the safe-motherhood and allocation displays, offscreen in the real main window
// on a calculated projection of a model country with the demography, family planning, safe motherhood and
// allocation: Display > Safe Motherhood, a proposed budget typed (the MMR chart follows), Cancel (Yes)
// leaves the data as they were to the bit, OK marks them changed and not valid and tells the modules once;
// Display > Allocation, opened on family planning as it stands, a family-planning expenditure typed (the
// prevalence path is written, the charts follow), Cancel (Yes) puts family planning and safe motherhood back
// with no stale results, OK without an edit marks nothing, OK after one marks the allocation changed.

#include <QComboBox>
#include <QKeyEvent>
#include <QScrollBar>
#include <cstring>

#include "framework/presenters.h"
#include "modules/familyplanning/data/vk_accessors.h"

#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/engine/tests/vk_country.h"
#include "modules/safemotherhood/allocation/jy_data.h"
#include "modules/safemotherhood/allocation/jy_module.h"
#include "modules/safemotherhood/allocation/tests/jy_writable_inputs.h"
#include "modules/safemotherhood/allocation/ui/jy_ds_forms.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "modules/safemotherhood/data/sm_names.h"
#include "modules/safemotherhood/displays/sm_ds_forms.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "shell/tests/modal_helpers.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"

namespace {

using M = TMenuId;

void Fail(const std::string& s) {
  ADD_FAILURE() << s;
}

template <typename A>
bool BitSame(const A& a, const A& b) {
  return a.Size() == b.Size() && std::memcmp(a.Data(), b.Data(), a.Size() * sizeof(a.Data()[0])) == 0;
}

// What the safe-motherhood display may write, to compare to the bit.
struct SMInputs {
  explicit SMInputs(const TSMData& d)
      : proposed(d.PropAnnBudInput),
        budget(d.BudgetInput),
        score(d.ScoreInput),
        scoreTemp(d.ScoreInputTemp),
        budgetEmpty(d.BudgetIsEmpty),
        scoreEmpty(d.ScoreIsEmpty),
        ids{d.ScenarioID, d.DisplayYrID, d.CountryID} {}
  bool operator==(const SMInputs& o) const {
    return BitSame(proposed, o.proposed) && BitSame(budget, o.budget) && BitSame(score, o.score) &&
           BitSame(scoreTemp, o.scoreTemp) && BitSame(budgetEmpty, o.budgetEmpty) &&
           BitSame(scoreEmpty, o.scoreEmpty) && ids == o.ids;
  }
  SM_TPropAnnBudInput proposed;
  SM_TBudgetInput budget;
  SM_TScoreInput score, scoreTemp;
  SM_TBudgetIsEmpty budgetEmpty;
  SM_TScoreIsEmpty scoreEmpty;
  std::array<uint8_t, 3> ids;
};

class SafeMotherhoodDisplayTest : public DisplayShellTest {
protected:
  // The model country 2020-2050 with every module the two displays touch, its safe-motherhood plan
  // 2022-2030 and illustrative budgets, calculated.
  std::string MakeModel() {
    return MakeCalculatedProjection(
        "Model", 2001, {GB_ModFamilyPlanning, GB_ModSafeMotherhood, GB_ModAllocation}, 2020, 2050, [] {
          vktest::FillVKCountry(1);
          TSMData& sm = SMData(1);
          for (int i = 1; i <= SM_NumMNPI; ++i) sm.MNPIMMRSEEditData[i] = sm.MNPI99Data(1, i);
          sm.FYSPID = 2;
          sm.LYSPID = 10;
          for (int i = SM_FirstItem; i <= SM_LastItem; ++i) sm.CurrPropBudget[i] = 50000.0f * i;
          for (int k = 1; k <= SM_NumMBP; ++k)
            sm.SM_MBPDataArray[k] = (k > 75 ? 900000.0f : 300000.0f) + 5000.0f * k;
        });
  }
  // Counts the notifications that module `id` changed, as the allocation module receives them.
  void CountNotifications(int id) {
    SetModuleHandler(GB_ModAllocation, [this, id](GB_TModuleMsg& msg) {
      if (msg.Code == mcModuleChanged && msg.Data && *static_cast<uint8_t*>(msg.Data) == id) ++notifications;
      JYModuleHandler(msg);
    });
  }
  // Types into a cell and presses Enter, as the planner does.
  static void Enter(plat::qt::GridView& view, int r, int c, const QString& text) {
    shelltest::Type(view, r, c, text);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(view.OpenEditor(), &key);
  }
  static QAction* Item(QMenu* menu, int id) {
    for (QAction* a : menu->actions())
      if (a->data().toInt() == id) return a;
    return nullptr;
  }
  int notifications = 0;
  GB_TScriptedPresenter presenter{Fail};
};

TEST_F(SafeMotherhoodDisplayTest, ABudgetMovesTheMMRChartCancelKeepsTheDataAndOkMarksThem) {
  const std::string pjn = MakeModel();
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  GB_TScopedPresenter scoped(presenter);  // over the window's own
  form.show();
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(SMCountProjections(), 1);
  CountNotifications(GB_ModSafeMotherhood);
  QAction* item = Item(form.Menu(M::SMDisplay), 1);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text().toStdString(), GetStr(810));
  const int r = SMBudgetItemToRow(21);

  // Cancel (Yes) after a budget, a page change and a scenario: the data as they were, to the bit.
  const SMInputs before(SMData(1));
  float opened = 0, edited = 0;
  WhenModalOf<TSMDSInterForm>([&](TSMDSInterForm& f) {
    EXPECT_EQ(f.PageControl1()->Current(), 0);
    EXPECT_TRUE(f.YrDisplayCB()->isEnabled());
    EXPECT_FALSE(f.CountryCB()->isEnabled());
    EXPECT_EQ(f.YrDisplayCB()->currentText(), "2030");
    opened = f.Graph(SM_TDisplayChart::BudgetMMR)->Control().Data.Value(0, 1);
    Enter(*f.BudgetSheet(), r, 2, QStringLiteral("6000"));
    edited = f.Graph(SM_TDisplayChart::BudgetMMR)->Control().Data.Value(0, 1);
    f.PageControl1()->RequestPage(1);
    f.PageControl1()->RequestPage(0);
    f.ScenarioCB()->setCurrentIndex(1);
    presenter.Expect(GetStr(1496), GB_ButtonFirst, false, GetStr(1508));
    f.CancelBtn()->click();
  });
  item->trigger();
  EXPECT_LT(edited, opened);
  EXPECT_GT(opened, 0);
  EXPECT_TRUE(SMInputs(SMData(1)) == before);
  EXPECT_FALSE(GetSMDataChanged(1));
  EXPECT_TRUE(GetSMProjectionValid(1));
  EXPECT_EQ(notifications, 0);

  // OK: stored, changed, not valid, one notification.
  WhenModalOf<TSMDSInterForm>([&](TSMDSInterForm& f) {
    Enter(*f.BudgetSheet(), r, 2, QStringLiteral("6000"));
    f.YrDisplayCB()->setCurrentIndex(3);
    f.OkBtn()->click();
  });
  item->trigger();
  EXPECT_EQ(GetSMPropAnnBudInput(1, 11, 21), 6000.0f * 1000);  // the plan's last year, in currency units
  EXPECT_EQ(GetSMDisplayYrID(1), 3);
  EXPECT_TRUE(GetSMDataChanged(1));
  EXPECT_FALSE(GetSMProjectionValid(1));
  EXPECT_EQ(notifications, 1);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();

  // Closing asks to save the changed projection: No.
  presenter.Expect(GetStr(1368), GB_ButtonSecond);
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_TRUE(form.close());
}

// Kenya from the country tables, Display > Allocation the first window of the session that shows a table
// (the table's sizes then first measured): the table is seen whole, its total row and both years' cells
// within its view, and it has no scroll bar of its own (which lay over its total row and cut its final year).
TEST_F(SafeMotherhoodDisplayTest, TheAllocationTableIsSeenWholeTheFirstTimeItOpens) {
  const std::string pjn = MakeCalculatedProjection(
      "Kenya", 404, {GB_ModFamilyPlanning, GB_ModSafeMotherhood, GB_ModAllocation}, 2020, 2040);
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  GB_TScopedPresenter scoped(presenter);
  form.show();
  form.Commands().OpenProjection(pjn);
  QAction* item = Item(form.Menu(M::JYDisplay), 1);
  ASSERT_NE(item, nullptr);
  bool shown = false;
  WhenModalOf<TJYDSInterForm>([&](TJYDSInterForm& f) {
    shown = true;
    QApplication::processEvents();
    plat::qt::GridView& table = *f.ExpenditureSheet();
    EXPECT_FALSE(table.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(table.verticalScrollBar()->isVisible());
    const QRect view = table.viewport()->rect();
    for (int r = 0; r < table.model()->rowCount(); ++r)
      for (int c = 0; c < table.model()->columnCount(); ++c) {
        const QRect cell = table.visualRect(table.model()->index(r, c));
        EXPECT_TRUE(view.contains(cell))
            << "cell " << r << ", " << c << " (" << table.Data().Cell(r, c) << ")";
      }
    f.close();
  });
  item->trigger();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

TEST_F(SafeMotherhoodDisplayTest, AnExpenditureWritesThePathsCancelPutsThemBackAndOkMarksTheAllocation) {
  const std::string pjn = MakeModel();
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  GB_TScopedPresenter scoped(presenter);  // over the window's own
  form.show();
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(JYCountProjections(), 1);
  CountNotifications(GB_ModAllocation);
  QAction* item = Item(form.Menu(M::JYDisplay), 1);
  ASSERT_NE(item, nullptr);
  const jytest::JYWritableInputs kept(1);

  // A doubled family-planning expenditure writes the prevalence path and redraws the prevalence chart;
  // Cancel (Yes) puts every input back, family planning recalculated, safe motherhood not valid.
  float opened = 0, edited = 0, written = 0;
  WhenModalOf<TJYDSInterForm>([&](TJYDSInterForm& f) {
    f.IndicatorCB(JY_TChart::FamilyPlanning)->setCurrentIndex(1);
    opened = f.Graph(JY_TChart::FamilyPlanning)->Control().Data.Value(0, 30);
    const double current = f.Model().Sheet().GBReturnNumberRC(JY_RowFP, 1);
    Enter(*f.ExpenditureSheet(), JY_RowFP, 2, QString::number(2 * current, 'f', 0));
    edited = f.Graph(JY_TChart::FamilyPlanning)->Control().Data.Value(0, 30);
    written = GetVKprevalence(1, 0, 0, 31);
    presenter.Expect(GetStr(1496), GB_ButtonFirst, false, GetStr(1508));
    f.close();
  });
  item->trigger();
  EXPECT_EQ(opened, kept.Prevalence(31));  // opening shows family planning as it stands
  EXPECT_GT(edited, opened);
  EXPECT_NE(written, kept.Prevalence(31));
  EXPECT_TRUE(kept.Unchanged());
  EXPECT_TRUE(GetVKProjectionValid(1));
  EXPECT_FALSE(GetSMProjectionValid(1));
  EXPECT_FALSE(GetJYDataChanged(1));
  EXPECT_EQ(notifications, 0);

  // OK with nothing typed or chosen: nothing stored, nothing marked, no notification.
  WhenModalOf<TJYDSInterForm>([&](TJYDSInterForm& f) { f.OkBtn()->click(); });
  item->trigger();
  EXPECT_TRUE(kept.Unchanged());
  EXPECT_FALSE(GetJYDataChanged(1));
  EXPECT_EQ(notifications, 0);

  // OK after an edit: the allocation changed, not valid, one notification.
  bool allRowsShown = false;
  WhenModalOf<TJYDSInterForm>([&](TJYDSInterForm& f) {
    // However small the window, the table keeps its four rows in view; the charts give up room.
    f.resize(900, 560);
    QApplication::processEvents();
    plat::qt::GridView& table = *f.ExpenditureSheet();
    allRowsShown = !table.verticalScrollBar()->isVisible() &&
                   table.rowViewportPosition(f.Model().Grid().RowCount() - 1) +
                           table.rowHeight(f.Model().Grid().RowCount() - 1) <=
                       table.viewport()->height();
    f.Model().TypeNewExpenditure(JY_RowFP, 2 * f.Model().Sheet().GBReturnNumberRC(JY_RowFP, 1));
    f.OkBtn()->click();
  });
  item->trigger();
  EXPECT_TRUE(allRowsShown);
  EXPECT_TRUE(GetJYDataChanged(1));
  EXPECT_FALSE(GetJYProjectionValid(1));
  EXPECT_EQ(notifications, 1);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();

  presenter.Expect(GetStr(1368), GB_ButtonSecond);
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_TRUE(form.close());
}

}  // namespace
