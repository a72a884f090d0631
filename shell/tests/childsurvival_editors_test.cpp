// The child-survival editors offscreen in the real main window, on calculated projections of the model
// countries: Edit > Child Survival in the expert mode, the hub and the coverage editor (a typed coverage
// changes the results; Cancel answered Yes changes nothing), the effectiveness menu (Cancel changes and
// sends nothing, each OK one notification), the quick-entry editor closed without
// transferring its coverage (coverage and files as they were), and Tools > the child-survival scenario
// generator writing its copies into a folder of their own.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <filesystem>
#include <map>

#include "framework/dialogs.h"
#include "framework/presenters.h"
#include "framework/router.h"
#include "modules/childsurvival/displays/cs_disp_form.h"
#include "modules/childsurvival/editors/cs_cov_form.h"
#include "modules/childsurvival/editors/cs_ed_forms.h"
#include "modules/childsurvival/editors/cs_eff_forms.h"
#include "modules/childsurvival/editors/cs_ez_form.h"
#include "modules/childsurvival/editors/cs_health_form.h"
#include "modules/childsurvival/editors/cs_sg_form.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/handler/cs_calc_driver.h"
#include "modules/demography/module/qm_module.h"
#include "platform/core/clock.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"

namespace {

using M = TMenuId;

// Types text into cell (r, c) of a view through its editor and commits it.
void Type(plat::qt::GridView& view, int r, int c, const QString& text) {
  // The cell is made current before its editor is opened. A failed ASSERT in here ends Type but
  // not its caller, so the calling lambda still reaches its OK or Cancel click and the modal
  // window can close.
  const QModelIndex index = view.model()->index(r, c);
  view.setCurrentIndex(index);
  view.edit(index);
  // The cast also gives null when the open editor is some other widget than a line edit, such as a
  // combo box.
  auto* editor = qobject_cast<QLineEdit*>(view.OpenEditor());
  ASSERT_NE(editor, nullptr);
  editor->setText(text);
  ASSERT_TRUE(view.CommitOpenEditor());
}

// Every coverage and breastfeeding input of projection p.
std::vector<double> Inputs(int p) {
  // The values come in a fixed order (year, then age 0 to 5, then interventions before
  // breastfeeding), so two vectors of one projection can be compared element by element and a
  // change to a single input shows.
  std::vector<double> v;
  for (int y = 1; y <= GetCSFinalIndex(p); ++y)
    for (int a = 0; a <= 5; ++a) {
      for (int s = 1; s <= CS_NumInterventions; ++s) v.push_back(GetCSCoverage(p, s, a, y));
      for (int k = 1; k <= 4; ++k) v.push_back(GetCSBreastfeedPrev(p, k, a, y));
    }
  return v;
}

// The first intervention row of an efficacy sheet whose efficacy can be typed; 0 when none.
int FirstFreeRow(const CS_TEfficacySheet& s) {
  // The search starts at row 2 and skips rows without a positive id and rows whose column 1 is
  // locked. Row 0 is therefore free to mean that nothing was found.
  for (int r = 2; r <= s.GetMaxRow(); ++r)
    if (s.RowId[r] > 0 && !s.LockedCells(r, 1)) return r;
  return 0;
}

// One figure for each year index. It runs no calculation itself, so after an edit CSCalcLivesSaved
// has to come first for the figures to reflect it.
std::vector<double> DeathsPrevented(int p) {
  std::vector<double> v;
  for (int y = 1; y <= GetCSFinalIndex(p); ++y) v.push_back(GetCSDeathsPrevented(p, 0, y));
  return v;
}

// Maps file name to contents, so comparing two maps finds added, removed and altered files alike.
// Subfolders are not entered: the generator's out/ below the projections' folder does not count as
// a difference there.
std::map<std::string, std::string> Files(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.is_regular_file())
      files[e.path().filename().string()] = testsupport::ReadFileBytes(e.path().string());
  return files;
}

// Fixture for tests that drive nested modal windows. A test makes a projection, opens it with
// Start, installs the presenter, and then sends its edits through the hub, checking the data once
// every window has closed.
class ChildSurvivalEditorsTest : public DisplayShellTest {
protected:
  // The projection starts in 2010, and year indexes count from 1, so the index of a year is year -
  // 2010 + 1: 2021 is 12.
  std::string Make(const std::string& base, int code) {
    return MakeCalculatedProjection(base, code, {GB_ModChildSurvival}, 2010, 2030);
  }
  void Start(TMainForm& form, const std::string& pjn) {
    ASSERT_TRUE(form.StartedUp());
    form.resize(1100, 760);
    form.show();
    form.Commands().OpenProjection(pjn);
    ASSERT_EQ(GetGBFinalProj(), 1);
    ASSERT_TRUE(CSDataExists(1));
    ASSERT_TRUE(form.MenuAction(M::CSEdit)->isEnabled());
    // Leaves the projection calculated and valid, the state from which the tests check that Cancel
    // keeps it valid and OK does not.
    ASSERT_TRUE(CSCalcLivesSaved(true, 0));
    // Clears the changed mark last, so that a mark found later comes from the editor under test
    // and not from opening or calculating.
    SetCSDataChanged(1, false);
  }
  // Edit > Child Survival in the expert mode: `act` acts on the editor the hub's `button` opens.
  template <typename Editor>
  void EditThroughHub(TMainForm& form, QPushButton* TCSEditFm::*button, std::function<void(Editor&)> act) {
    // Each handler is set up before the click that opens its window, because that click does not
    // return until the modal window closes. The nesting therefore follows the windows: mode
    // choice, hub, editor.
    WhenModalOf<TZuRNModeForm>([act, button](TZuRNModeForm& mode) {
      mode.ExpertModeBtn->click();
      WhenModalOf<TCSEditFm>([act, button](TCSEditFm& hub) {
        EXPECT_EQ(hub.windowTitle().toStdString(), GetStr(2303) + " - ModelA");
        // `act` has to close the editor it is given; until then the hub's button click does not
        // return and the hub cannot be closed.
        WhenModalOf<Editor>(act);
        (hub.*button)->click();
        hub.CloseBtn->click();
      });
      mode.OkBtn->click();
    });
    // Returns after the whole chain of windows has closed, so callers can check the data on the
    // next line and lambdas may capture their locals by reference.
    form.MenuAction(M::CSEdit)->trigger();
  }
  void EditCoverage(TMainForm& form, std::function<void(TCSedCovForm&)> coverage) {
    EditThroughHub<TCSedCovForm>(form, &TCSEditFm::CoverageBtn, std::move(coverage));
  }

  // Text that reaches this callback fails the test, so a question or message has to be announced
  // with Expect before the click that raises it.
  GB_TScriptedPresenter presenter{[](const std::string& s) { ADD_FAILURE() << s; }};
  // A fixed date keeps the results from depending on the day the tests run.
  plat::ScopedFixedClock clock{plat::DateTime{2015, 6, 1}};
};

TEST_F(ChildSurvivalEditorsTest, ACoverageTypedInTheHubsEditorChangesTheResultsAndCancelChangesNothing) {
  const std::string pjn = Make("ModelA", 2001);
  TMainForm form;
  Start(form, pjn);
  GB_TScopedPresenter scoped(presenter);
  const std::vector<double> prevented = DeathsPrevented(1);
  const int y = 12;  // 2021
  // Column 1 is the coverage base year. With a base year of 2020, index 11, the year 2021 is in
  // column 12 - 11 + 1 = 2.
  const int col = y - GetCSCovBYIndex(1) + 1;

  EditCoverage(form, [col](TCSedCovForm& cov) {
    // The page is brought up before typing, since its sheet's view has to take the cell editor. A
    // refused page change stops the lambda here.
    ASSERT_TRUE(cov.PageControl1->RequestPage(CS_TCoverageEditor::pgPrevent));
    CS_TCoverageSheet& sheet = cov.Model().PrevSheet;
    Type(*cov.ViewOf(sheet), sheet.RowOf(47), col, QStringLiteral("95"));
    cov.OkBtn->click();
  });
  EXPECT_EQ(GetCSCoverage(1, 47, 0, y), 95);
  EXPECT_FALSE(GetGBUseZuRNEZMode());
  EXPECT_TRUE(GetCSDataChanged(1));
  // OK stores the input and invalidates the results but does not recalculate them, hence the
  // calculation before the deaths prevented are compared.
  EXPECT_FALSE(GetCSProjectionValid(1));
  ASSERT_TRUE(CSCalcLivesSaved(false, 0));
  EXPECT_NE(DeathsPrevented(1), prevented);

  // Cancel answered Yes: nothing reaches the data, nothing is marked.
  SetCSDataChanged(1, false);
  // Taken after the first edit, so the state to be kept includes the 95 typed above, and a leaked
  // 20 would differ from it.
  const std::vector<double> inputs = Inputs(1);
  presenter.Expect(GetStr(1496), GB_ButtonFirst, false, GetStr(1508));
  EditCoverage(form, [col](TCSedCovForm& cov) {
    ASSERT_TRUE(cov.PageControl1->RequestPage(CS_TCoverageEditor::pgPrevent));
    CS_TCoverageSheet& sheet = cov.Model().PrevSheet;
    Type(*cov.ViewOf(sheet), sheet.RowOf(47), col, QStringLiteral("20"));
    // Turns 0 into 1 and 1 into 0, so the entry mode is sure to differ from the stored one and
    // Cancel has something besides the coverage to undo.
    cov.Model().SetBFEntryMode(1 - cov.Model().BFEntryMode);
    cov.CancelBtn->click();
  });
  EXPECT_EQ(Inputs(1), inputs);
  EXPECT_FALSE(GetCSDataChanged(1));
  EXPECT_TRUE(GetCSProjectionValid(1));
  EXPECT_EQ(GetCScurrentlyEnteringBFImproveData(1), GetCSEnterBFImproveData(1));
  form.MenuAction(M::ClosePrj)->trigger();
}

TEST_F(ChildSurvivalEditorsTest, ANeonatalShareChangedInTheHealthStatusEditorIsStoredAndMarked) {
  const std::string pjn = Make("ModelA", 2001);
  TMainForm form;
  Start(form, pjn);
  GB_TScopedPresenter scoped(presenter);
  const double u5 = GetCSBaselineMort(1, 3), nn = GetCSBaselineMort(1, 1);
  double first = 0, second = 0;
  EditThroughHub<TCSedHSDform>(form, &TCSEditFm::HealthStatDeathsBtn, [&](TCSedHSDform& hs) {
    ASSERT_TRUE(hs.PageControl1->RequestPage(CS_THealthStatusEditor::pgMortality));
    CS_TDeathsByCauseNNSheet& sheet = hs.Model().DeathsByCauseNNSheet;
    // One share goes up by a point and another down by a point, which keeps the column's total: 30
    // and 20 become 31 and 19, still 50.
    first = sheet.GBReturnNumberRC(1, 1) + 1;
    second = sheet.GBReturnNumberRC(2, 1) - 1;
    Type(*hs.ViewOf(sheet), 1, 1, QString::number(first, 'f', 2));
    Type(*hs.ViewOf(sheet), 2, 1, QString::number(second, 'f', 2));
    hs.OkBtn->click();
  });
  EXPECT_TRUE(GetCSDataChanged(1));
  EXPECT_FALSE(GetCSProjectionValid(1));
  // The sheet shows a percentage of the neonatal deaths, while the data hold a fraction of the
  // under-five deaths. A typed 30 with nn 20 and u5 60 is stored as 30 * 20 / 60 / 100 = 0.1. The
  // rounding repeats the two decimals that were typed.
  EXPECT_NEAR(GetCSPercDeathsByCause(1, 1, 1, 1), std::round(first * 100) / 100 * nn / u5 / 100, 1e-6);

  // Cancel answered Yes: nothing reaches the data, nothing is marked.
  ASSERT_TRUE(CSCalcLivesSaved(false, 0));
  SetCSDataChanged(1, false);
  std::vector<double> shares;
  // The last index is 1 for causes 1 to 7 and 2 for the rest; the comparison after Cancel has to
  // use the same split. Cause c is kept at position c - 1.
  for (int c = 1; c <= CS_NumCauses; ++c) shares.push_back(GetCSPercDeathsByCause(1, 1, c, c <= 7 ? 1 : 2));
  presenter.Expect(GetStr(1496), GB_ButtonFirst, false, GetStr(1508));
  EditThroughHub<TCSedHSDform>(form, &TCSEditFm::HealthStatDeathsBtn, [](TCSedHSDform& hs) {
    ASSERT_TRUE(hs.PageControl1->RequestPage(CS_THealthStatusEditor::pgMortality));
    Type(*hs.ViewOf(hs.Model().BaselineMortSheet), 1, 3, QStringLiteral("99"));
    hs.CancelBtn->click();
  });
  for (int c = 1; c <= CS_NumCauses; ++c)
    EXPECT_EQ(GetCSPercDeathsByCause(1, 1, c, c <= 7 ? 1 : 2), shares[c - 1]);
  EXPECT_EQ(GetCSBaselineMort(1, 3), u5);
  EXPECT_FALSE(GetCSDataChanged(1));
  EXPECT_TRUE(GetCSProjectionValid(1));
  form.MenuAction(M::ClosePrj)->trigger();
}

TEST_F(ChildSurvivalEditorsTest, EffectivenessEditorsMarkAfterOKOnlyOneNotificationEach) {
  const std::string pjn = Make("ModelA", 2001);
  TMainForm form;
  Start(form, pjn);
  GB_TScopedPresenter scoped(presenter);
  // The changes of child survival that the demography hears of.
  int notified = 0;
  // Stands in for demography's handler to count messages, and passes every message on so that
  // demography still does its work. Data is tested for null before its first byte is read as the
  // module's number.
  SetModuleHandler(GB_ModDemography, [&notified](GB_TModuleMsg& m) {
    if (m.Code == mcModuleChanged && m.Data && *static_cast<uint8_t*>(m.Data) == GB_ModChildSurvival)
      ++notified;
    QMModuleHandler(m);
  });
  // A copy, not a reference, so that it keeps the values from before the edits.
  const TCSData before = CSData(1);
  const auto sameEfficacy = [&before] {
    const TCSData& d = CSData(1);
    return d.Efficacy == before.Efficacy && d.MatEfficacy == before.MatEfficacy &&
           d.EdCSSource[7] == before.EdCSSource[7];
  };

  // Neonatal efficacy edited, then Cancel answered Yes: the data as they were, nothing marked or sent.
  presenter.Expect(GetStr(1496), GB_ButtonFirst, false, GetStr(1508));
  EditThroughHub<TCSEditEffFm>(form, &TCSEditFm::EffectivenessBtn, [](TCSEditEffFm& menu) {
    WhenModalOf<TCSEdNNEffForm>([](TCSEdNNEffForm& nn) {
      // Done before FirstFreeRow, which searches the rows the sheet has at that moment.
      nn.ShowAllItemsCB->setChecked(true);
      const int r = FirstFreeRow(nn.Model().Sheet());
      ASSERT_GT(r, 0);
      Type(*nn.EfficacySheet, r, 1, QStringLiteral("0.5"));
      nn.CancelBtn->click();
    });
    menu.NNEfficacyBtn->click();
    menu.CloseBtn->click();
  });
  EXPECT_TRUE(sameEfficacy());
  EXPECT_FALSE(GetCSDataChanged(1));
  EXPECT_TRUE(GetCSProjectionValid(1));
  EXPECT_EQ(notified, 0);

  // Two editors closed with OK: two notifications, the projection marked, the edit stored.
  int slot = 0;
  EditThroughHub<TCSEditEffFm>(form, &TCSEditFm::EffectivenessBtn, [&slot](TCSEditEffFm& menu) {
    WhenModalOf<TCSEdNNEffForm>([&slot](TCSEdNNEffForm& nn) {
      nn.ShowAllItemsCB->setChecked(true);
      const int r = FirstFreeRow(nn.Model().Sheet());
      ASSERT_GT(r, 0);
      // The row's id is kept while the form is still open; it is the index under which the stored
      // efficacy is looked up afterwards.
      slot = nn.Model().Sheet().RowId[r];
      Type(*nn.EfficacySheet, r, 1, QStringLiteral("0.5"));
      nn.OkBtn->click();
    });
    menu.NNEfficacyBtn->click();
    // Nothing is edited in this second editor, so a count of two shows that OK itself sends the
    // notification, and that closing the menu and the hub adds none.
    WhenModalOf<TCSEdVaccEffForm>([](TCSEdVaccEffForm& v) { v.OkBtn->click(); });
    menu.DetVaccEffectBtn->click();
    menu.CloseBtn->click();
  });
  // The counting handler refers to the local `notified`, so the real one is put back before an
  // ASSERT in the test body can leave the function.
  SetModuleHandler(GB_ModDemography, QMModuleHandler);
  EXPECT_EQ(notified, 2);
  EXPECT_TRUE(GetCSDataChanged(1));
  EXPECT_FALSE(GetCSProjectionValid(1));
  ASSERT_GT(slot, 0);
  EXPECT_EQ(GetCSEfficacy(1, 2, 1, slot, 1, 1), 0.5);
  SetCSDataChanged(1, false);  // closes without the question to save
  form.MenuAction(M::ClosePrj)->trigger();
}

TEST_F(ChildSurvivalEditorsTest, QuickEntryClosedWithoutTransferLeavesCoverageAndFilesAsTheyWere) {
  const std::string pjn = Make("ModelA", 2001);
  TMainForm form;
  Start(form, pjn);
  GB_TScopedPresenter scoped(presenter);
  const std::vector<double> inputs = Inputs(1);
  const auto files = Files(dir.Str());
  double during = 0;
  WhenModalOf<TZuRNModeForm>([&during](TZuRNModeForm& mode) {
    // Quick entry is the mode already chosen, so OK alone leads to its editor.
    EXPECT_TRUE(mode.EasyZuRNBtn->isChecked());
    WhenModalOf<TCSedEZZuRNForm>([&during](TCSedEZZuRNForm& quick) {
      ASSERT_NE(quick.DisplayForm, nullptr);  // the comparison is open beside the projection
      EXPECT_EQ(GetGBFinalProj(), 2);
      EXPECT_EQ(GetGBPrjName(2), GetStr(1905));
      CS_TEZCoverageSheet& sheet = quick.Model().Sheet;
      const int r = sheet.RowOf(47);
      // The toggle would clear a box that is already ticked, so it is used on an unticked row
      // alone.
      if (!sheet.Ticked(r)) quick.Model().Grid.UserToggleCheckBox(r, 1);
      Type(*quick.EZCoverageSheet, r, 3, QStringLiteral("97"));
      quick.CalculateBtn->click();
      // Read while the editor is still open: it shows that Calculate did put 97 into the
      // projection, so the equal inputs after closing mean they were put back.
      during = GetCSCoverage(1, 47, 0, GetCSFinalIndex(1));
      EXPECT_FALSE(quick.TransferCovCB->isChecked());
      quick.CloseBtn->click();
    });
    mode.OkBtn->click();
  });
  form.MenuAction(M::CSEdit)->trigger();
  EXPECT_EQ(during, 97);
  EXPECT_EQ(GetGBFinalProj(), 1);
  EXPECT_EQ(Inputs(1), inputs);
  EXPECT_EQ(Files(dir.Str()), files);
  EXPECT_EQ(GetCSCalcdTargetCoverage(1, 47), 97);  // the table's settings stay
  // The projection counts as changed although its coverage is as before, since the table's
  // settings were kept.
  EXPECT_TRUE(GetCSDataChanged(1));
  SetCSDataChanged(1, false);  // closes without the question to save
  form.MenuAction(M::ClosePrj)->trigger();
}

TEST_F(ChildSurvivalEditorsTest, TheGeneratorWritesItsCopiesIntoTheirFolderAndRefusesNamesThatLeaveIt) {
  const std::string a = Make("ModelA", 2001), b = Make("ModelB", 2002);
  // Taken before out/ is filled, for comparison once the generator has run.
  const auto originals = Files(dir.Str());
  const std::string out = dir.Str() + "out/";
  std::filesystem::create_directories(out);
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.show();
  GB_TScopedPresenter scoped(presenter);
  ASSERT_TRUE(form.MenuAction(M::ScenarioGeneratorZuRN)->isEnabled());
  // Both the file choice and the answer to the message are queued in advance, as the clicks that
  // ask for them happen inside the modal window.
  presenter.QueueOpen({a, b});
  presenter.Expect(GetStr(4002), GB_ButtonFirst, false, GetStr(1360));
  WhenModalOf<TCSsgZuRNForm>([&out](TCSsgZuRNForm& g) {
    g.AddPrjBtn->click();
    EXPECT_EQ(g.Model().Files.size(), 2u);
    g.SNEdit->setText(QStringLiteral("S"));
    g.TargetYearEdit->setText(QStringLiteral("2025"));
    g.IntervYearEdit->setText(QStringLiteral("2022"));  // after the coverage base year, 2020
    g.SetFolder(out);
    CS_TSGZuRNSheet& sheet = g.Model().Sheet;
    int r = 0;
    // Stops at the first row of intervention 47 whose first cell is not merged, the row that has a
    // box to tick and a target to type.
    for (int k = 1; k <= sheet.GetMaxRow() && r == 0; ++k)
      if (sheet.RowId[k] == 47 && !g.Model().Grid.IsMerged(k, 1)) r = k;
    ASSERT_GT(r, 0);
    g.Model().Grid.UserToggleCheckBox(r, 1);
    Type(*g.SGZuRNSheet, r, 2, QStringLiteral("90"));
    ASSERT_TRUE(g.ProcessBtn->isEnabled());
    g.ProcessBtn->click();
    // From out/ a copy named ../x-ModelA.PJN would land beside the originals, where the comparison
    // of that folder would find it.
    g.SNEdit->setText(QStringLiteral("../x"));
    g.ProcessBtn->click();
    g.CloseBtn->click();
  });
  form.MenuAction(M::ScenarioGeneratorZuRN)->trigger();
  EXPECT_EQ(GetGBFinalProj(), 0);
  const auto written = Files(out);
  for (const char* name : {"S-ModelA.PJN", "S-ModelA.CS", "S-ModelA.QM", "S-ModelB.PJN", "S-ModelB.CS"})
    EXPECT_EQ(written.count(name), 1u) << name;
  EXPECT_EQ(Files(dir.Str()), originals);  // nothing outside the folder, the originals untouched
  // The copy is opened from disk, so the values checked below are those the generator wrote. The
  // second model is used to show that the settings reached more than the first file.
  form.Commands().OpenProjection(out + "S-ModelB.PJN");
  ASSERT_EQ(GetGBFinalProj(), 1);
  // 2025 has index 16 and the intervention year 2022 has index 13.
  EXPECT_EQ(GetCSCoverage(1, 47, 0, 2025 - 2010 + 1), 90);
  EXPECT_EQ(GetCSImpactBYIndex(1), 2022 - 2010 + 1);
  form.MenuAction(M::ClosePrj)->trigger();
}

}  // namespace
