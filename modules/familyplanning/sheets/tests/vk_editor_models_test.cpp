// The family-planning editors without their widgets: the launcher's buttons and what an OK marks, the
// configuration form (what OK stores, the sources with their data, several projections), the method data
// editor (pages, tabs, checks, OK and Cancel), the goal editors and the post-abortion-care and
// emergency-contraception editors.

#include "framework/input_gap_note.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/familyplanning/sheets/tests/vk_sheets_fixture.h"
#include "modules/familyplanning/sheets/vk_ed_goals.h"
#include "modules/familyplanning/sheets/vk_ed_vk.h"
#include "modules/familyplanning/sheets/vk_edit_launcher.h"

using namespace vksheettest;

namespace {

class ModelsTest : public VKSheetsTest {
protected:
  // A user's move to another page of an editor, as a click on its tab.
  static bool GoTo(QM_TSheetEditor& m, int to) {
    if (!m.PageChanging(to)) return false;
    m.PageChange(to);
    return true;
  }
};

// ---------------------------------------------------------------------------------------------------------
// Launcher

TEST_F(ModelsTest, TheLauncherOffersTheDataEditorsOnlyWithMethodsAndSources) {
  TVKEditModel launcher;
  launcher.EnableDataBtns();  // no projection yet: enabled
  EXPECT_TRUE(launcher.VkDataBtnEnabled && launcher.VkGoalBtnEnabled);
  launcher.FProj = p;
  EXPECT_EQ(launcher.Caption(), T(589) + " - Alpha");
  launcher.EnableDataBtns();
  EXPECT_TRUE(launcher.VkDataBtnEnabled && launcher.VkGoalBtnEnabled);
  EXPECT_FALSE(launcher.ECBtnEnabled);
  D().num_of_sources = 0;
  launcher.EnableDataBtns();
  EXPECT_FALSE(launcher.VkDataBtnEnabled || launcher.VkGoalBtnEnabled);
  D().num_of_sources = 3;
  for (int m = 1; m <= 14; ++m) D().Methods[m] = 0;
  launcher.EnableDataBtns();
  EXPECT_FALSE(launcher.VkDataBtnEnabled || launcher.VkGoalBtnEnabled);

  EXPECT_EQ(launcher.GoalEditor(), 1);
  D().Goal = 7;
  EXPECT_EQ(launcher.GoalEditor(), 0);
}

TEST_F(ModelsTest, ThePostAbortionCareNoteOnlyWithTheAbortionRateEntered) {
  TVKEditModel launcher;
  launcher.FProj = p;
  launcher.PACNote();  // option 2: nothing shown
  D().AbortionOption = 1;
  ExpectInfo(787, 1576);
  launcher.PACNote();
}

TEST_F(ModelsTest, AnEditorsOKMarksTheDataChangedAndTheResultsInvalid) {
  D().DataChanged = false;
  D().ProjectionValid = true;
  TVKEditModel launcher;
  launcher.FProj = p;
  launcher.EditorClosed(false);
  EXPECT_FALSE(D().DataChanged);
  EXPECT_TRUE(D().ProjectionValid);
  launcher.EditorClosed(true);
  EXPECT_TRUE(D().DataChanged);
  EXPECT_FALSE(D().ProjectionValid);
}

// ---------------------------------------------------------------------------------------------------------
// Configuration

TEST_F(ModelsTest, TheConfigurationShowsAndStoresTheOptions) {
  TVkEdPmModel m(p);
  EXPECT_EQ(m.Caption, T(586) + " - Alpha");
  EXPECT_EQ(m.AgeGroupItem, 1);
  EXPECT_EQ(m.NeedItem, 0);
  EXPECT_EQ(m.GoalItem, 0);
  EXPECT_EQ(m.AbortionItem, 1);
  EXPECT_TRUE(m.Methods[9] && !m.Methods[14]);
  ASSERT_EQ(m.SourceList.size(), 3u);
  EXPECT_TRUE(m.AgeGroupEnabled && m.NeedEnabled && m.MethodsEnabled && m.SourceBtnsEnabled);
  EXPECT_TRUE(m.MsgLab.empty());
  EXPECT_FALSE(m.CalibrationEnabled);

  // The wanted-fertility goal does not distinguish needs: the need is stored as 0 whatever it shows.
  m.GoalRadioGroupClick(1);
  EXPECT_FALSE(m.NeedEnabled);
  EXPECT_EQ(m.NeedItem, 0);
  m.AgeGroupItem = 0;
  m.AbortionItem = 0;
  m.Methods[14] = true;
  m.Methods[9] = false;
  EXPECT_TRUE(m.OkClick());
  EXPECT_EQ(D().Goal, 2);
  EXPECT_EQ(D().NeedOption, 0);
  EXPECT_EQ(D().AgeGroupOption, 1);
  EXPECT_EQ(D().AbortionOption, 1);
  EXPECT_TRUE(D().Methods[14] && !D().Methods[9]);
  EXPECT_EQ(D().num_of_sources, 3);
  EXPECT_EQ(D().SourceMix(1, 3, 1), 25);  // sources unchanged: their data stay
}

TEST_F(ModelsTest, AnEleventhSourceIsRefusedAndAnEmptyListStoresOneSourceNamedTotal) {
  TVkEdPmModel m(p);
  int asked = 0;
  m.AskSourceName = [&](std::string& name) {
    ++asked;
    name = "Source " + std::to_string(asked);
    return true;
  };
  for (int i = 0; i < 7; ++i) m.AddBtnClick();
  ASSERT_EQ(m.SourceList.size(), 10u);
  ExpectInfo(786, 583);
  m.AddBtnClick();
  EXPECT_EQ(asked, 7);
  EXPECT_EQ(m.SourceList.size(), 10u);
  m.EditBtnClick(-1);  // nothing selected
  m.EditBtnClick(0);
  EXPECT_EQ(m.SourceList[0].Name, "Source 8");

  for (int i = 0; i < 10; ++i) {
    ExpectQuestion(T(4601) + " " + m.SourceList[0].Name + "?", kYes, 583);
    m.DelBtnClick(0);
  }
  EXPECT_TRUE(m.OkClick());
  EXPECT_EQ(D().num_of_sources, 1);
  EXPECT_EQ(D().Sources[1], T(637));
  // No source kept: none of the removed sources' inputs stays behind.
  EXPECT_EQ(D().SourceMix(1, 1, 1), 0);
  EXPECT_EQ(D().CostPerUA(2, 3, 5), 0);
  EXPECT_EQ(D().SourceMix(1, 0, 1), 100);
}

// Deleting a source used to remove only its name: the next source took over its mixes and costs.
TEST_F(ModelsTest, DeletingTheSecondOfThreeSourcesKeepsTheThirdsOwnInputs) {
  for (int y = 1; y <= 101; ++y) {
    D().UserGrowthRate(2, y) = 2;
    D().UserGrowthRate(3, y) = 3;
  }
  TVkEdPmModel m(p);
  ExpectQuestion(T(4601) + " NGO?", kNo, 583);
  m.DelBtnClick(1);
  ASSERT_EQ(m.SourceList.size(), 3u);  // No keeps it
  ExpectQuestion(T(4601) + " NGO?", kYes, 583);
  m.DelBtnClick(1);
  m.AskSourceName = [](std::string& name) {
    name = "Pharmacies";
    return true;
  };
  m.AddBtnClick();
  ASSERT_TRUE(m.OkClick());
  EXPECT_EQ(D().num_of_sources, 3);
  EXPECT_EQ(D().Sources[2], "Private");
  EXPECT_EQ(D().Sources[3], "Pharmacies");
  for (int y : {1, 11}) {
    EXPECT_EQ(D().SourceMix(1, 1, y), 60);
    EXPECT_EQ(D().SourceMix(1, 2, y), 25);  // Private's own
    EXPECT_EQ(D().CostPerUA(1, 2, y), 3);
    EXPECT_FLOAT_EQ(D().Fees(2, 2, y), 6);
    EXPECT_EQ(D().UserGrowthRate(2, y), 3);
    // The new source starts empty, not with the removed one's inputs.
    EXPECT_EQ(D().SourceMix(1, 3, y), 0);
    EXPECT_EQ(D().CostPerUA(1, 3, y), 0);
    EXPECT_EQ(D().Fees(2, 3, y), 0);
    EXPECT_EQ(D().UserGrowthRate(3, y), 0);
  }
}

TEST_F(ModelsTest, TheCalibrationIsStoredOnlyWithASurveyYearAndItsTFR) {
  D().WZCalibration = true;
  {
    TVkEdPmModel m(p);  // no survey year: disabled and unchecked
    EXPECT_FALSE(m.CalibrationEnabled || m.Calibration);
    EXPECT_TRUE(m.SurvYrLab.empty());
  }
  D().WZCalibration = false;
  D().WZSurveyyear = 2005;
  TVkEdPmModel m(p);
  EXPECT_TRUE(m.CalibrationEnabled);
  EXPECT_EQ(m.SurvYrLab, T(1809) + " 2005");
  m.Calibration = true;
  m.OkClick();
  EXPECT_FALSE(D().WZCalibration);  // the survey TFR is 0
  D().WZSurveyYearTFR = 4.2;
  m.OkClick();
  EXPECT_TRUE(D().WZCalibration);
}

// Beside other projections only the calibration can change, and a change of it is a change of the
// projection (it used to answer Cancel: neither marked changed nor invalid).
TEST_F(ModelsTest, WithTwoProjectionsAChangedCalibrationAnswersOK) {
  const int q = NewCountry("Beta");
  ASSERT_EQ(q, 2);
  VKData(q).WZSurveyyear = 2005;
  VKData(q).WZSurveyYearTFR = 4.2;
  TVkEdPmModel m(q);
  EXPECT_EQ(m.MsgLab, T(707) + "  ");
  EXPECT_FALSE(m.AgeGroupEnabled || m.NeedEnabled || m.GoalEnabled || m.AbortionEnabled || m.MethodsEnabled ||
               m.SourceBtnsEnabled);
  m.AbortionItem = 0;
  m.Methods[14] = true;
  EXPECT_FALSE(m.OkClick());  // calibration unchanged: Cancel
  m.Calibration = true;
  EXPECT_TRUE(m.OkClick());
  EXPECT_TRUE(VKData(q).WZCalibration);
  EXPECT_EQ(VKData(q).AbortionOption, 2);
  EXPECT_FALSE(VKData(q).Methods[14]);
}

// A projection without any method beside another (made for a country without family-planning figures) is
// told in its configuration that its family planning is not projected and how methods are chosen for it:
// with the others closed it is alone, its configuration offers the methods, and the ones chosen there are
// its own.
TEST_F(ModelsTest, BesideAnotherAProjectionWithoutMethodsIsToldHowItsMethodsAreChosen) {
  const int q = NewProjection("Beta", 2000, 2020, {GB_ModFamilyPlanning});
  ASSERT_EQ(q, 2);
  for (int m = 1; m <= 14; ++m) VKData(q).Methods[m] = 0;
  const std::string where = T(5441) + " " + GBEditPath({1404, 585}) + ".";
  EXPECT_EQ(TVkEdPmModel(q).MsgLab, T(707) + "  " + T(5440) + " " + where);
  EXPECT_EQ(TVkEdPmModel(p).MsgLab, T(707) + "  ");  // the first one has its methods

  CloseProjection(p);
  ASSERT_EQ(VKCountProjections(), 1);
  TVkEdPmModel alone(1);
  EXPECT_TRUE(alone.MsgLab.empty());
  EXPECT_TRUE(alone.MethodsEnabled && alone.SourceBtnsEnabled && alone.GoalEnabled);
  alone.Methods[7] = alone.Methods[9] = true;
  EXPECT_TRUE(alone.OkClick());
  EXPECT_EQ(VKCountMethods(1), 2);
  EXPECT_EQ(GetGBPrjName(1), "Beta");
}

// ---------------------------------------------------------------------------------------------------------
// Method data editor

TEST_F(ModelsTest, TheMethodDataEditorShowsAgeGroupsNeedsAndMethodsAsConfigured) {
  D().EdVKSource = {"Survey 1998"};
  TVkedVkModel m(p);
  EXPECT_EQ(m.Caption, T(640) + " - Alpha");
  EXPECT_EQ(m.MethodIndex, (std::vector<int>{1, 2, 3, 4, 7, 9}));
  EXPECT_EQ(m.SourceList, D().EdVKSource);
  // Ages by group: the age tabs, the first chosen; age 0 is never shown.
  EXPECT_TRUE(m.AgeTabsVisible);
  ASSERT_EQ(m.Tabs[TVkedVkModel::tsEffectivenessAge].size(), 7u);
  EXPECT_EQ(m.Tabs[TVkedVkModel::tsProxDetAge][6], "45-49");
  EXPECT_EQ(m.EffectivenessSheet.CurAge, 1);
  EXPECT_EQ(m.ProxDetSheet.CurAge, 1);
  EXPECT_EQ(m.EffectivenessLab, T(642) + " 15-19");
  EXPECT_EQ(m.ProxDetLab, T(648) + " 15-19");
  // Needs distinguished: the mix starts on spacing.
  EXPECT_TRUE(m.NeedBtnsVisible);
  EXPECT_EQ(m.MethMixSheet.CurNeed, 1);
  EXPECT_EQ(m.MethMixLab, T(664) + " " + T(665) + " 15-19");
  // Method tabs: the first method chosen.
  EXPECT_EQ(m.Tabs[TVkedVkModel::tsCostMethod][1], T(607));
  EXPECT_EQ(m.ScrMixLab, T(670) + " - " + T(608));
  EXPECT_EQ(m.CostLab, T(672) + " - " + T(608));
  EXPECT_EQ(m.FeeLab, T(674) + " - " + T(608));
  EXPECT_TRUE(m.RegressionChecked);
  EXPECT_TRUE(m.CostSheet.LockedCells(1, 2));
  EXPECT_FALSE(m.LamPageVisible);
  EXPECT_EQ(m.GetPageSheet(TVkedVkModel::pgAttributes), &m.AttributesSheet);

  ASSERT_TRUE(GoTo(m, TVkedVkModel::pgFee));
  ASSERT_TRUE(m.TabSetChange(TVkedVkModel::tsFeeMethod, 1));
  EXPECT_EQ(m.FeeSheet.CurMethod, 2);
  EXPECT_EQ(m.FeeLab, T(679) + " - " + T(607));
  ASSERT_TRUE(GoTo(m, TVkedVkModel::pgMethMix));
  EXPECT_TRUE(m.NormVisible());
  m.LimitBtnClick();
  EXPECT_EQ(m.MethMixSheet.CurNeed, 2);
  EXPECT_EQ(m.MethMixLab, T(664) + " " + T(666) + " 15-19");
}

TEST_F(ModelsTest, AllAgesNoNeedsAndLAMChangeWhatTheEditorShows) {
  D().AgeGroupOption = 1;
  D().Goal = 2;
  D().Methods[14] = 1;
  TVkedVkModel m(p);
  EXPECT_FALSE(m.AgeTabsVisible);
  EXPECT_TRUE(m.Tabs[TVkedVkModel::tsMethMixAge].empty());
  EXPECT_EQ(m.EffectivenessSheet.CurAge, 0);
  EXPECT_EQ(m.MethMixSheet.CurAge, 0);
  EXPECT_EQ(m.EffectivenessLab, T(642));
  EXPECT_FALSE(m.NeedBtnsVisible);
  EXPECT_EQ(m.MethMixSheet.CurNeed, 0);
  EXPECT_EQ(m.MethMixLab, T(664));
  EXPECT_TRUE(m.LamPageVisible);
  // LAM's costs are per user and its fees those of the methods without commodities.
  ASSERT_TRUE(m.TabSetChange(TVkedVkModel::tsCostMethod, 6));
  ASSERT_TRUE(m.TabSetChange(TVkedVkModel::tsFeeMethod, 6));
  EXPECT_EQ(m.CostLab, T(672) + " - " + T(620));
  EXPECT_EQ(m.FeeLab, T(682) + " - " + T(620));
}

// Methods whose shares by source add up to 0 are named, with the prevalence the displays would show
// (methods 1 to 4 hold 70 % of the mix), when the planner leaves the source mix and at OK; the planner keeps
// them or stays, and is not asked twice about the same methods.
TEST_F(ModelsTest, SourceSharesOf0AreNamedWithThePrevalenceTheyLeaveBeforeTheEditorCloses) {
  LoadStrFile(testsupport::WriteNumberedDictionary(ProgramDir(), 5000));
  D().AgeGroupOption = 1;
  D().NeedOption = 0;
  for (int y = 1; y <= D().FinalIndex; ++y) {
    D().prevalence(0, 0, y) = 60;
    for (int m : {1, 2, 3, 4})
      for (int s = 1; s <= 3; ++s) D().SourceMix(m, s, y) = y == 1 ? 0 : 100.0f / 3;
  }
  const std::string question = T(4973) + " " + T(608) + ", " + T(607) + ", " + T(609) + ", " + T(610) +
                               ".\n\n" + T(4974) + " 2000: 18.0 % " + T(4975) + " 60.0 %.\n\n" + T(4976);
  const std::string caption = GetModuleName(GB_ModFamilyPlanning);
  {
    TVkedVkModel m(p);
    ASSERT_TRUE(GoTo(m, TVkedVkModel::pgScrMix));
    presenter_->Expect(question, kNo, false, caption);
    EXPECT_FALSE(GoTo(m, TVkedVkModel::pgCost));
    EXPECT_EQ(m.Page(), TVkedVkModel::pgScrMix);
    presenter_->Expect(question, kYes, false, caption);
    EXPECT_TRUE(GoTo(m, TVkedVkModel::pgCost));
    EXPECT_TRUE(m.OkClose());  // kept already
  }
  {
    // OK on another page asks too.
    TVkedVkModel m(p);
    presenter_->Expect(question, kNo, false, caption);
    EXPECT_FALSE(m.OkClose());
    presenter_->Expect(question, kYes, false, caption);
    EXPECT_TRUE(m.OkClose());
  }
  // Shares that add up to 100 again: nothing to ask.
  for (int m : {1, 2, 3, 4}) D().SourceMix(m, 1, 1) = 100;
  TVkedVkModel m(p);
  EXPECT_TRUE(m.OkClose());
}

TEST_F(ModelsTest, AnInvalidSheetKeepsItsPageItsTabAndTheEditorOpen) {
  D().PPI(3, 2) = 150;  // out of range in the data, on a page never shown
  TVkedVkModel m(p);
  ASSERT_TRUE(GoTo(m, TVkedVkModel::pgMethMix));
  Type(m.MethMixSheet, 2, 3, 101);
  ExpectRange(m.MethMixSheet, 2, 3);
  EXPECT_FALSE(m.TabSetChange(TVkedVkModel::tsMethMixAge, 3));
  EXPECT_EQ(m.MethMixSheet.CurAge, 1);
  ExpectRange(m.MethMixSheet, 2, 3);
  m.SpacerBtnClick();
  ExpectRange(m.MethMixSheet, 2, 3);
  EXPECT_FALSE(GoTo(m, TVkedVkModel::pgScrMix));
  EXPECT_EQ(m.Page(), TVkedVkModel::pgMethMix);
  ExpectRange(m.MethMixSheet, 2, 3);
  EXPECT_FALSE(m.OkClose());
  EXPECT_EQ(m.FailedSheet, &m.MethMixSheet);
  EXPECT_EQ(D().MethodMix(1, 2, 1, 3), 20);
  // Only the page shown is checked at OK: the PPI elsewhere does not stop it.
  Type(m.MethMixSheet, 2, 3, 40);
  m.SourceList = {"New note"};
  m.RegressionCheckBoxClick(false);
  ASSERT_TRUE(m.OkClose());
  EXPECT_EQ(D().MethodMix(1, 2, 1, 3), 40);
  EXPECT_EQ(D().PPI(3, 2), 150);
  EXPECT_FALSE(D().CalcCostRegression);
  EXPECT_EQ(D().EdVKSource, (std::vector<std::string>{"New note"}));
}

TEST_F(ModelsTest, CancelAsksAndStoresNothing) {
  TVkedVkModel m(p);
  Type(m.LamSheet, 1, 1, 50);
  m.SourceList = {"Not kept"};
  ExpectQuestion(T(1496), kNo, 583);
  EXPECT_FALSE(m.CancelClose());
  ExpectQuestion(T(1496), kYes, 583);
  EXPECT_TRUE(m.CancelClose());
  EXPECT_FLOAT_EQ(D().LAMinsusceptible[1], 0.96f);
  EXPECT_TRUE(D().EdVKSource.empty());
}

// ---------------------------------------------------------------------------------------------------------
// Goal editors, post-abortion care, emergency contraception

TEST_F(ModelsTest, GoalOneValidatesInOrderAndStoresWithItsNotes) {
  TVKEdg1Model m(p);
  EXPECT_EQ(m.Caption, T(595) + " - Alpha");
  EXPECT_TRUE(m.AgeTabsVisible);
  EXPECT_EQ(m.PrevUnmetSheet.CurAge, 1);
  EXPECT_EQ(m.GetPageSheet(0), nullptr);
  m.DuplicateClick();  // no grid entered: nothing
  m.SheetActivated(m.UnmetSheet);
  EXPECT_EQ(m.GetPageSheet(0), &m.UnmetSheet);
  Type(m.UnmetSheet, 1, 4, 101);
  Type(m.TFRSheet, 1, 1, 1001);
  ExpectRange(m.TFRSheet, 1, 1);  // the TFR is checked first
  EXPECT_FALSE(m.OkClose());
  Type(m.TFRSheet, 1, 1, 150);
  ExpectRange(m.UnmetSheet, 1, 4);
  EXPECT_FALSE(m.OkClose());
  Type(m.UnmetSheet, 1, 4, 50);
  m.SourceList = {"Goal note"};
  ExpectQuestion(T(1496), kNo, 583);  // Cancel after a change asks; No keeps the edits
  EXPECT_FALSE(m.CancelClose());
  ASSERT_TRUE(m.OkClose());
  EXPECT_EQ(D().TFR(1, 1), 150);
  EXPECT_EQ(D().UnmetNeedReduction(1, 4), 50);
  EXPECT_EQ(D().EdGLSource, (std::vector<std::string>{"Goal note"}));
  EXPECT_TRUE(D().EdVKSource.empty());
}

TEST_F(ModelsTest, GoalTwoDuplicatesOnlyInTheGridEnteredLast) {
  D().Goal = 2;
  TVkedg2Model m(p);
  Type(m.ReductionSheet, 1, 2, 10);
  m.ReductionSheet.GBSetSelection(1, 2, 1, 5);
  m.DuplicateClick();  // before any grid was entered: nothing
  EXPECT_EQ(m.ReductionSheet.GBReturnNumberRC(1, 4), D().TFRdifference[4]);
  m.SheetActivated(m.ReductionSheet);
  m.DuplicateClick();
  EXPECT_EQ(m.ReductionSheet.GBReturnNumberRC(1, 4), 10);
  EXPECT_EQ(m.ASFRLab, T(591));
  EXPECT_EQ(m.ReductionLab, T(700));
}

TEST_F(ModelsTest, GoalThreesUnmetNeedEditsAllAgesUntilItsOwnTabIsChosen) {
  D().Goal = 3;
  TVkEdG3Model m(p);
  EXPECT_EQ(m.PrevSheet.CurAge, 1);
  EXPECT_EQ(m.UnmetNeedSheet.CurAge, 0);
  EXPECT_EQ(m.UnmetNeedAgeTab, -1);
  Type(m.UnmetNeedSheet, 1, 1, 17);
  ASSERT_TRUE(m.UnmetNeedAgeTabSetChange(5));
  EXPECT_EQ(m.UnmetNeedSheet.CurAge, 6);
  EXPECT_EQ(m.GetPageSheet(0), &m.PrevSheet);
  ASSERT_TRUE(m.OkClose());
  EXPECT_EQ(D().UnmetNeed(0, 1, 1), 17);
  EXPECT_EQ(D().UnmetNeed(6, 1, 1), 10);
}

TEST_F(ModelsTest, GoalFourWritesTheDemographysPatternOnlyWithTheTFRItem) {
  D().Goal = 4;
  SetQMASFRNum(p, 1);
  {
    TVkEdG4Model m(p);
    EXPECT_TRUE(m.RadioGroupsVisible);
    EXPECT_EQ(m.ASFRItem, 0);
    EXPECT_EQ(m.ModelTabItem, 0);
    EXPECT_TRUE(m.ModelTabVisible);
    m.ASFRRadioGroupClick(1);
    EXPECT_FALSE(m.ModelTabVisible);
    EXPECT_EQ(m.TFRSheet.GetMaxRow(), 8);
    m.ModelTabRadioGroupClick(2);
    ASSERT_TRUE(m.OkClose());
    EXPECT_EQ(GetQMASFRNum(p), 1);
    EXPECT_EQ(D().ASFRInput_TFRGoal, 1);
  }
  {
    TVkEdG4Model m(p);
    EXPECT_EQ(m.ASFRItem, 1);
    m.ASFRRadioGroupClick(0);
    m.ModelTabRadioGroupClick(2);
    ASSERT_TRUE(m.OkClose());
    EXPECT_EQ(GetQMASFRNum(p), 3);
    EXPECT_EQ(D().ASFRInput_TFRGoal, 0);
  }
  // Ages as one group: no choice, nothing of it stored.
  D().AgeGroupOption = 1;
  D().ASFRInput_TFRGoal = 1;
  TVkEdG4Model m(p);
  EXPECT_FALSE(m.RadioGroupsVisible);
  EXPECT_EQ(m.TFRSheet.GetMaxRow(), 1);
  ASSERT_TRUE(m.OkClose());
  EXPECT_EQ(D().ASFRInput_TFRGoal, 1);
  EXPECT_EQ(GetQMASFRNum(p), 3);
}

TEST_F(ModelsTest, PostAbortionCareSharesTheMethodEditorsNotesAndEmergencyContraceptionHasNone) {
  D().EdVKSource = {"Shared"};
  TVkPACedModel pac(p);
  EXPECT_EQ(pac.Caption, T(640) + " - Alpha");
  EXPECT_EQ(pac.SourceList, (std::vector<std::string>{"Shared"}));
  Type(pac.PACSheet, 1, 2, 12);
  pac.SourceList.push_back("PAC");
  ASSERT_TRUE(pac.OkClose());
  EXPECT_EQ(D().PACInputs(1, 2), 12);
  EXPECT_EQ(D().EdVKSource, (std::vector<std::string>{"Shared", "PAC"}));
  EXPECT_EQ(TVkedVkModel(p).SourceList, D().EdVKSource);

  TVKECModel ec(p);
  EXPECT_EQ(ec.Caption, T(788) + " - Alpha");
  EXPECT_EQ(ec.Label1, T(788));
  Type(ec.ECInputsSheet, 4, 3, 101);
  ExpectRange(ec.ECInputsSheet, 4, 3);
  EXPECT_FALSE(ec.OkClose());
  Type(ec.ECInputsSheet, 4, 3, 9);
  ASSERT_TRUE(ec.OkClose());
  EXPECT_EQ(D().ECInputsYears(2, 3), 9);
}

}  // namespace
