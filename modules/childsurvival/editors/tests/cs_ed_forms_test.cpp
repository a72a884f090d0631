// The Qt forms of the child-survival editors, offscreen, on the editors' logic projections: the hub's
// buttons, the coverage editor's age tabs that go back when refused, the country selection that takes only
// a selection, the quick-entry editor with its comparison in a tab of its own, and the generator's Process
// button.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "modules/childsurvival/displays/cs_cn_form.h"
#include "modules/childsurvival/displays/cs_disp_form.h"
#include "modules/childsurvival/editors/core/tests/cs_editors_fixture.h"
#include "modules/childsurvival/editors/cs_cov_form.h"
#include "modules/childsurvival/editors/cs_ed_forms.h"
#include "modules/childsurvival/editors/cs_eff_forms.h"
#include "modules/childsurvival/editors/cs_ez_form.h"
#include "modules/childsurvival/editors/cs_health_form.h"
#include "modules/childsurvival/editors/cs_sg_form.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/qt_grid_services.h"
#include "ui/tests/test_application.h"

namespace cseditorstest {
namespace {

// Puts Qt around the logic fixture CSEditorsTest: SetUp readies the application and the grid
// services before the base class and the editors, since each test builds widgets. CSHubEditors()
// is shared state that outlives a test and that tests overwrite, so TearDown empties it before the
// base class cleans up.
class FormsTest : public CSEditorsTest {
protected:
  void SetUp() override {
    TestApplication();
    plat::qt::InstallQtGridServices();
    CSEditorsTest::SetUp();
    InstallCSEditors([this] { ++notAvailable; });
  }
  void TearDown() override {
    CSHubEditors() = {};
    CSEditorsTest::TearDown();
  }
  // Counts calls of the callback given to InstallCSEditors. The hub makes that call when a clicked
  // button has no editor set.
  int notAvailable = 0;
};

// Works through the hub's table of editors: two entries are emptied, so two clicks give a count of
// 2, then one entry is replaced by a function that returns true at once, standing for an editor
// closed with OK.
TEST_F(FormsTest, TheHubSaysWhatIsNotAvailableAndSwitchesToQuickEntry) {
  const int p = NewCSProjection("A");
  TCSEditFm hub;
  hub.FProj = p;
  hub.show();
  EXPECT_EQ(hub.windowTitle().toStdString(), T(2303) + " - A");
  EXPECT_EQ(hub.CoverageBtn->text().toStdString(), T(1677));
  EXPECT_FALSE(hub.CostingBtn->isVisible());
  EXPECT_TRUE(hub.ExpertModeBtn->isVisible());
  // Installed with the editors (the costing editor behind the hidden button too).
  EXPECT_TRUE(CSHubEditors().HealthStatus && CSHubEditors().Effectiveness && CSHubEditors().Costing);
  CSHubEditors().HealthStatus = nullptr;
  CSHubEditors().Effectiveness = nullptr;
  hub.HealthStatDeathsBtn->click();
  hub.EffectivenessBtn->click();
  EXPECT_EQ(notAvailable, 2);
  // An editor set for the button opens instead; its OK marks the projection.
  SetCSDataChanged(p, false);
  // The changed flag was cleared just above, so finding it set after the click shows that the hub
  // set it because the editor returned true.
  CSHubEditors().HealthStatus = [](QWidget*, int) { return true; };
  hub.HealthStatDeathsBtn->click();
  EXPECT_EQ(notAvailable, 2);
  EXPECT_TRUE(GetCSDataChanged(p));
  hub.ExpertModeBtn->click();
  EXPECT_EQ(hub.result(), CS_mrQuickEditor);
}

// An age tab may be left only when the sheet's values are in range. The test tries the same move
// twice, first with 150 in a cell and then with 15.
TEST_F(FormsTest, ARefusedAgeTabGoesBack) {
  const int p = NewCSProjection("A");
  SetCSSingleAge(p, false);
  CS_TCoverageEditor model(p);
  TCSedCovForm form(model, nullptr);
  form.show();
  EXPECT_FALSE(form.TabControl1->isVisible());  // page 0 has no age tabs
  ASSERT_TRUE(form.PageControl1->RequestPage(CS_TCoverageEditor::pgPrevent));
  ASSERT_EQ(form.TabControl1->count(), 5);
  const int r = model.PrevSheet.RowOf(47);
  model.PrevSheet.Sheet->SetCell(r, 1, "150");
  // The message has to be announced before the tab changes, because the form shows it while
  // setCurrentIndex is still running.
  presenter_->Expect(model.PrevSheet.RangeMessage(r, 1), GB_ButtonFirst, false, T(4987));
  form.TabControl1->setCurrentIndex(2);
  // Both sides must stay where they were: the tab bar returns to index 0 and the sheet keeps age
  // group 1. If only one went back, the grid would show one group under the name of another.
  EXPECT_EQ(form.TabControl1->currentIndex(), 0);
  EXPECT_EQ(model.PrevSheet.AgeGroup, 1);
  model.PrevSheet.Sheet->SetCell(r, 1, "15");
  form.TabControl1->setCurrentIndex(2);
  // Tabs count from 0 and age groups from 1, so tab index 2 is age group 3.
  EXPECT_EQ(model.PrevSheet.AgeGroup, 3);
  // The antenatal option box reaches its sheet.
  ASSERT_TRUE(form.PageControl1->RequestPage(CS_TCoverageEditor::pgAntenatal));
  form.ANCCalcFromInputsCB->setChecked(false);
  EXPECT_FALSE(model.AntenatalSheet.CalcCovSet.Contains(1));
}

// Checks that the boxes act on the model's sheets and that RequestPage returns false, leaving the
// model on its page, while a value is out of range.
TEST_F(FormsTest, TheHealthStatusFormKeepsAnInvalidPageAndItsBoxesReachTheEditor) {
  const int p = NewCSProjection("A");
  SetCSIPTpCBChecked(p, true);
  CS_THealthStatusEditor model(p);
  TCSedHSDform form(model, nullptr);
  form.show();
  EXPECT_EQ(form.PageControl1->Count(), CS_THealthStatusEditor::PageCount);
  EXPECT_FALSE(form.CalcAbortBirraneCB->isEnabled());  // no family planning in projection 1
  // Clearing the box locks the sheet's cell (1, 1) at once, with no page change needed.
  form.IPTpCB->setChecked(false);
  EXPECT_TRUE(model.IPTpSheet.LockedCells(1, 1));
  model.WastingSheet.Sheet->SetCell(1, 1, "150");
  presenter_->Expect(model.WastingSheet.RangeMessage(1, 1), GB_ButtonFirst, false, T(4987));
  EXPECT_FALSE(form.PageControl1->RequestPage(CS_THealthStatusEditor::pgMortality));
  EXPECT_EQ(model.Page(), CS_THealthStatusEditor::pgHealth);
  model.WastingSheet.Sheet->SetCell(1, 1, "15");
  EXPECT_TRUE(form.PageControl1->RequestPage(CS_THealthStatusEditor::pgMortality));
  EXPECT_EQ(model.Page(), CS_THealthStatusEditor::pgMortality);
}

// The pages share one sheet and one grid: changing page sets the sheet's cause of death and moves
// the grid onto the new page. The change is refused while a cell is out of range; here 1.5 is
// refused and 0.5 accepted.
TEST_F(FormsTest, AnEfficacyCauseIsLeftOnlyWhenValidAndTheGridFollowsTheTab) {
  const int p = NewCSProjection("A");
  CS_TNNEffEditor model(p);
  TCSEdNNEffForm form(model, nullptr);
  form.show();
  ASSERT_EQ(form.PageControl1->Count(), 7);
  EXPECT_EQ(form.windowTitle().toStdString(), T(1678) + " - A");
  form.ShowAllItemsCB->setChecked(true);
  EXPECT_TRUE(model.Sheet().ShowAllItems);
  EXPECT_FALSE(form.NoRowsLbl->isVisible());
  CS_TEfficacySheet& s = model.Sheet();
  // Looks for the first row from 2 on that can be edited: a positive RowId and column 1 not
  // locked. The assertion after the loop stops the test if no row qualifies, before a cell past
  // the end is written.
  int r = 2;
  while (r <= s.GetMaxRow() && (s.RowId[r] <= 0 || s.LockedCells(r, 1))) ++r;
  ASSERT_LE(r, s.GetMaxRow());
  s.Sheet->SetCell(r, 1, "1.5");
  presenter_->Expect(s.RangeMessage(r, 1), GB_ButtonFirst, false, T(4987));
  EXPECT_FALSE(form.PageControl1->RequestPage(3));
  EXPECT_EQ(s.CauseOfDeath, 1);
  s.Sheet->SetCell(r, 1, "0.5");
  ASSERT_TRUE(form.PageControl1->RequestPage(3));
  // Page index 3 is cause of death 4, as pages count from 0 and causes from 1.
  EXPECT_EQ(s.CauseOfDeath, 4);
  EXPECT_TRUE(form.PageControl1->Page(3)->isAncestorOf(form.EfficacySheet));
  EXPECT_TRUE(form.EfficacySheet->isVisible());
}

// With the matrix on, page 1 loses its four buttons while the other pages keep theirs. The
// diarrhoea relative risks have no view in the form, yet their values are still checked.
TEST_F(FormsTest, TheStuntingMatrixHidesTheStuntingPagesButtonsAndTheDiarrhoeaRisksStayHidden) {
  const int p = NewCSProjection("A");
  SetCSStuntingMatrixOn(p, true);
  CS_TEffNutEditor model(p);
  TCSedEffNutForm form(model, nullptr);
  form.show();
  EXPECT_EQ(form.ViewOf(model.RelRisksDiarrheaSheet), nullptr);
  ASSERT_NE(form.ViewOf(model.DiarrIncReductionSheet), nullptr);
  for (int page = 0; page < 5; ++page) {
    ASSERT_TRUE(form.PageControl1->RequestPage(page));
    const bool shown = page != 1;
    EXPECT_EQ(form.DuplicateBtn->isVisible(), shown) << page;
    EXPECT_EQ(form.InterpBtn->isVisible(), shown) << page;
    EXPECT_EQ(form.DispDefaultBtns[static_cast<size_t>(page)]->isVisible(), shown) << page;
    EXPECT_EQ(form.RestDefaultBtns[static_cast<size_t>(page)]->isVisible(), shown) << page;
  }
  // The hidden relative risks are checked with the diarrhoea page.
  ASSERT_TRUE(form.PageControl1->RequestPage(3));
  // The bad value sits in a sheet the user cannot see, and it still keeps the form on page 3.
  model.RelRisksDiarrheaSheet.Sheet->SetCell(2, 1, "0.5");
  presenter_->Expect(model.RelRisksDiarrheaSheet.RangeMessage(2, 1), GB_ButtonFirst, false, T(4987));
  EXPECT_FALSE(form.PageControl1->RequestPage(4));
  EXPECT_EQ(model.Page(), 3);
}

TEST_F(FormsTest, TheEffectivenessMenuNamesItsSixEditors) {
  const int p = NewCSProjection("A");
  TCSEditEffFm menu(p, nullptr);
  menu.show();
  EXPECT_EQ(menu.windowTitle().toStdString(), T(2127) + " - A");
  // Pairs each button with the number of its text, so a caption put on the wrong button fails
  // here.
  const std::pair<QPushButton*, int> buttons[] = {
      {menu.MaternalEfficacyBtn, 2064}, {menu.NNEfficacyBtn, 1678},   {menu.PostNNEfficacyBtn, 1679},
      {menu.DetVaccEffectBtn, 2133},    {menu.EffNutritionBtn, 1687}, {menu.ImpNutritionBtn, 1695}};
  for (const auto& [b, text] : buttons) {
    EXPECT_EQ(b->text().toStdString(), T(text));
    EXPECT_TRUE(b->isEnabled());
  }
}

TEST_F(FormsTest, TheCountrySelectionTakesOnlyASelectedCountry) {
  // Three rows go in and two come out: code 9 is left out, and country A is listed first although
  // the file has B first. List row 1 is therefore country B, code 2002.
  folders_->Root().WriteFile("program/WZ/CountryListMaster.csv",
                             "Code,Country\r\n2002,Model country B\r\n2001,Model country A\r\n9,Nowhere\r\n");
  CS_TRegSelForm model;
  TCSRegSelForm form(model, nullptr);
  ASSERT_EQ(form.CountryLstBox->count(), 2);
  EXPECT_EQ(form.CountryLstBox->item(0)->text().toStdString(), "Model country A");
  EXPECT_TRUE(form.OkBtn->isEnabled());
  form.CountryLstBox->setCurrentRow(1);
  EXPECT_EQ(model.Code(), 2002);
  // Row -1 clears the selection in a Qt list, which must disable OK.
  form.CountryLstBox->setCurrentRow(-1);
  EXPECT_FALSE(form.OkBtn->isEnabled());
  int code = 0;
  // ShowCSRegSelForm does not return until its dialog closes, so the steps that pick a row and
  // press OK are handed over beforehand and run while the dialog is open.
  WhenModal([](QWidget* w) {
    auto* f = qobject_cast<TCSRegSelForm*>(w);
    ASSERT_NE(f, nullptr);
    f->CountryLstBox->setCurrentRow(1);
    f->OkBtn->click();
  });
  EXPECT_TRUE(ShowCSRegSelForm(code, nullptr));
  EXPECT_EQ(code, 2002);
}

// Quick entry works with a second projection while its form is open: the final projection is 2
// inside the block and 1 again after it. The inner block destroys the form before that last check.
TEST_F(FormsTest, QuickEntryShowsTheComparisonInATabOfItsOwn) {
  const int p = NewCSProjection("A");
  CS_TQuickEntry model(p);
  {
    TCSedEZZuRNForm form(model, nullptr);
    form.show();
    ASSERT_NE(form.DisplayForm, nullptr);
    EXPECT_EQ(GetGBFinalProj(), 2);
    EXPECT_EQ(form.DisplayPageControl->count(), 1);
    EXPECT_TRUE(form.ConfigureBtn->isVisible());
    ASSERT_EQ(form.IndicatorComboBox->count(), 21);
    // The argument is a position in the combo box, not an indicator number: position 14 shows
    // indicator 23.
    form.IndicatorComboBoxChange(14);  // the ranking of interventions
    EXPECT_EQ(form.CSCNForm->IndId(), 23);
    form.CloseBtn->click();
    EXPECT_EQ(form.result(), 1);
  }
  EXPECT_EQ(GetGBFinalProj(), 1);
}

// Process needs a file, a name and a folder together. The model starts with a file, the name and
// folder are added one at a time, and the button is enabled only after the last.
TEST_F(FormsTest, TheGeneratorOffersProcessWithFilesANameAndAFolder) {
  CS_TScenarioGenerator model;
  model.Files = {"x.PJN"};
  TCSsgZuRNForm form(model, nullptr);
  EXPECT_FALSE(form.ProcessBtn->isEnabled());
  form.SNEdit->setText("S");
  EXPECT_FALSE(form.ProcessBtn->isEnabled());
  form.SetFolder(folders_->DocumentsDir());
  EXPECT_TRUE(form.ProcessBtn->isEnabled());
  EXPECT_EQ(model.ScenarioName, "S");
  form.FnListBox->setCurrentRow(0);
  // Removing the only file takes away one of the three conditions, so the button must go back to
  // disabled although name and folder are still set.
  form.RmvPrjBtn->click();
  EXPECT_TRUE(model.Files.empty());
  EXPECT_FALSE(form.ProcessBtn->isEnabled());
}

}  // namespace
}  // namespace cseditorstest
