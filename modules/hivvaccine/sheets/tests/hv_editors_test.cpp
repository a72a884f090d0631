// The HIV-vaccine editors' models: what the launcher does after an OK, the question on every Cancel, the
// checks on page change and OK, the order of OK and the durations, the choices each editor holds until OK
// (base year, groups of men who have sex with men, epidemic start, vaccine type, coverage type, targeting)
// and the source notes.

#include <functional>

#include "framework/gb_types.h"
#include "framework/router.h"
#include "modules/hivvaccine/module/hv_module.h"
#include "modules/hivvaccine/sheets/tests/hv_sheets_fixture.h"

namespace hvsheettest {
namespace {

// Answers the source-notes dialog with the lines given.
class FakeNotes : public GB_ISourceNotesEditor {
public:
  std::vector<std::string> EditSourceNotes(const std::string&, const std::vector<std::string>&) override {
    return {"Survey 2012"};
  }
};

class HVEditorsTest : public HVSheetsTest {
protected:
  void SetUp() override {
    HVSheetsTest::SetUp();
    // A risk-group distribution that adds up, so that the behaviour editor can be confirmed.
    const float men[] = {10, 20, 30, 20, 15, 5, 2, 1, 1, 1};
    for (int r = 1; r <= 10; ++r) SetHVBehavior(1, r, 1, men[r - 1]);
    for (int r = 1; r <= 5; ++r) SetHVBehavior(1, 11 + r, 1, 20);
    for (int y = 1; y <= 31; ++y)
      for (int s = 1; s <= 2; ++s) SetHVAgeFirstSex(1, s, y, 17);
    SetHVDataChanged(1, false);
    SetHVProjectionValid(1, true);
  }
  void ExpectCancelQuestion(int answer, int caption = 583) { ExpectMessage(1496, caption, answer); }
};

TEST_F(HVEditorsTest, AfterAnOkTheLauncherMarksTheDataBroadcastsAndClearsTheValidFlag) {
  EXPECT_EQ(HVLauncherCaption(1), T(1568) + " - A");
  std::vector<int> texts;
  for (HV_TEditorKind k : HV_LauncherButtons) texts.push_back(HVLauncherButtonText(k));
  EXPECT_EQ(texts, (std::vector<int>{1509, 824, 817, 1771, 946, 1759, 2514}));

  // The module hears the broadcast with its own id after the data are marked changed, and its valid flag
  // is cleared after the broadcast.
  std::vector<std::pair<int, bool>> heard;
  SetModuleHandler(GB_ModHIVVaccine, [&heard](GB_TModuleMsg& msg) {
    if (msg.Code == mcModuleChanged) {
      heard.emplace_back(*static_cast<uint8_t*>(msg.Data), GetHVDataChanged(msg.Proj));
      SetHVProjectionValid(msg.Proj, true);
    }
    HVModuleHandler(msg);
  });
  HVMarkEdited(1);
  SetModuleHandler(GB_ModHIVVaccine, HVModuleHandler);
  EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{GB_ModHIVVaccine, true}}));
  EXPECT_TRUE(GetHVDataChanged(1));
  EXPECT_FALSE(GetHVProjectionValid(1));
}

// Cancel closes an unchanged editor at once and asks about a changed one.
TEST_F(HVEditorsTest, EveryCancelAsksAndYesLeavesTheDataAsTheyWere) {
  const std::function<std::unique_ptr<QM_TSheetEditor>()> editors[] = {
      [] { return std::make_unique<HV_TConfigEditor>(1); },
      [] { return std::make_unique<HV_TEpidEditor>(1); },
      [] { return std::make_unique<HV_TBehavEditor>(1); },
      [] { return std::make_unique<HV_TBehavInterEditor>(1); },
      [] { return std::make_unique<HV_TInterEditor>(1); },
      [] { return std::make_unique<HV_TVaccEditor>(1); },
      [] { return std::make_unique<HV_TUnitCostsEditor>(1); }};
  const float cost = GetHVCost(1, 3);
  for (size_t i = 0; i < std::size(editors); ++i) {
    SCOPED_TRACE(i);
    const std::unique_ptr<QM_TSheetEditor> editor = editors[i]();
    EXPECT_TRUE(editor->CancelClose());  // nothing changed: no question
    editor->SourceList.push_back("a note typed");
    const int caption = i == 6 ? 1508 : 583;
    ExpectCancelQuestion(GB_ButtonSecond, caption);
    EXPECT_FALSE(editor->CancelClose());
    ExpectCancelQuestion(GB_ButtonFirst, caption);
    EXPECT_TRUE(editor->CancelClose());
  }
  EXPECT_EQ(GetHVCost(1, 3), cost);
  EXPECT_FALSE(GetHVDataChanged(1));
  EXPECT_TRUE(GetHVProjectionValid(1));
}

// The behaviour page says that a new model's shares and age at first sex are illustrative while either
// still stands.
TEST_F(HVEditorsTest, TheBehaviourPageMarksTheIllustrativeStartingBehaviour) {
  EXPECT_EQ(HV_TBehavEditor(1).IllustrativeNote, "");  // the fixture's own shares and ages
  ASSERT_EQ(NewProjection("B", 2000, 2030, {GB_ModHIVVaccine}), 2);
  EXPECT_EQ(HV_TBehavEditor(2).IllustrativeNote, T(4980));
  for (int y = 1; y <= 31; ++y) SetHVAgeFirstSex(2, 1, y, 17);
  EXPECT_EQ(HV_TBehavEditor(2).IllustrativeNote, T(4980));  // the shares still are
  SetHVBehavior(2, 2, 1, 59);
  SetHVBehavior(2, 3, 1, 18);
  EXPECT_EQ(HV_TBehavEditor(2).IllustrativeNote, "");
  for (int y = 1; y <= 31; ++y) SetHVAgeFirstSex(2, 1, y, 18);
  EXPECT_EQ(HV_TBehavEditor(2).IllustrativeNote, T(4980));  // the age at first sex is again
}

TEST_F(HVEditorsTest, TheBehaviourEditorChecksThePageLeftAndEverythingBeforeOk) {
  HV_TBehavEditor editor(1);
  EXPECT_EQ(editor.Caption, T(822) + " - A");
  EXPECT_EQ(editor.PageCaptions().at(1), T(832));
  // The age at first sex is checked when its page is left.
  ASSERT_TRUE(editor.PageChanging(HV_TBehavEditor::pgAgeFirstSex));
  editor.PageChange(HV_TBehavEditor::pgAgeFirstSex);
  editor.AgeFirstSexSheet.GBSetNumberRC(1, 4, 12);
  ExpectRange(editor.AgeFirstSexSheet, 1, 4);
  EXPECT_FALSE(editor.PageChanging(HV_TBehavEditor::pgNumPart));
  EXPECT_EQ(editor.FailedSheet, &editor.AgeFirstSexSheet);
  editor.AgeFirstSexSheet.GBSetNumberRC(1, 4, 18);
  ASSERT_TRUE(editor.PageChanging(HV_TBehavEditor::pgNumPart));
  editor.PageChange(HV_TBehavEditor::pgNumPart);
  ASSERT_TRUE(Type(editor.NumPartSheet, 3, 1, "1.5"));

  // Totals that do not add up bring the risk groups into view and copy nothing.
  ASSERT_TRUE(Type(editor.BehaviorSheet, 2, 1, "11"));
  ExpectMessage(2893);
  EXPECT_FALSE(editor.OkClose());
  EXPECT_EQ(editor.Page(), HV_TBehavEditor::pgBehavior);
  EXPECT_EQ(GetHVNumPart(1, 3, 1), 0);
  EXPECT_EQ(GetHVBehavior(1, 1, 1), 10);

  // A duration that is no number stops OK before anything is copied, the sheets included.
  ASSERT_TRUE(Type(editor.BehaviorSheet, 2, 1, "10"));
  editor.Durations[HV_TBehavEditor::MMed].Lifetime = false;
  editor.Durations[HV_TBehavEditor::MMed].Text = "";
  ExpectMessage(4724);
  EXPECT_FALSE(editor.OkClose());
  EXPECT_EQ(editor.FailedDuration, HV_TBehavEditor::MMed);
  EXPECT_EQ(GetHVNumPart(1, 3, 1), 0);
  EXPECT_EQ(GetHVBehavior(1, 3, 2), HV_LifetimeYears);

  editor.Durations[HV_TBehavEditor::MMed].Text = "7.5";
  ASSERT_TRUE(editor.OkClose());
  EXPECT_EQ(GetHVNumPart(1, 3, 1), 1.5f);
  EXPECT_EQ(GetHVAgeFirstSex(1, 1, 4), 18);
  EXPECT_EQ(GetHVBehavior(1, 3, 2), 7.5f);
  EXPECT_FALSE(GetHVDataChanged(1));  // the launcher marks the data
}

TEST_F(HVEditorsTest, DurationsShowTheirDecimalsAndAreStoredForEveryEntryOfTheirGroup) {
  SetHVBehavior(1, 4, 2, 12.7f);
  SetHVBehavior(1, 5, 2, 3);
  for (int msm : {0, 1}) {
    SCOPED_TRACE(msm);
    SetHVNumMSMRiskGroups(1, static_cast<uint8_t>(msm));
    HV_TBehavEditor editor(1);
    const HV_TDurationBox& high = editor.Durations[HV_TBehavEditor::MHigh];
    EXPECT_FALSE(high.Lifetime);
    EXPECT_EQ(high.Text, "12.7");
    EXPECT_TRUE(editor.Durations[HV_TBehavEditor::MMSM].Lifetime);
    EXPECT_EQ(editor.Durations[HV_TBehavEditor::MMSM].Text, "");
    for (int k : {6, 7, 8, 9}) SetHVBehavior(1, k, 2, 4);
    editor.Durations[HV_TBehavEditor::MIDU].Text = "2.25";
    ASSERT_TRUE(editor.OkClose());
    EXPECT_EQ(GetHVBehavior(1, 4, 2), 12.7f);  // untouched: kept with its decimals
    for (int k : {6, 7, 8, 9}) EXPECT_EQ(GetHVBehavior(1, k, 2), HV_LifetimeYears) << k;
    for (int k : {5, 10}) EXPECT_EQ(GetHVBehavior(1, k, 2), 2.25f) << k;
    SetHVBehavior(1, 5, 2, 3);
  }
}

TEST_F(HVEditorsTest, LeavingADurationBoxWithATextThatIsNoNumber) {
  HV_TBehavEditor editor(1);
  HV_TDurationBox& box = editor.Durations[HV_TBehavEditor::FMed];
  ASSERT_TRUE(box.Lifetime);
  EXPECT_TRUE(editor.DurationExit(HV_TBehavEditor::FMed));  // empty beside a lifetime
  box.Text = "abc";
  ExpectMessage(4724);
  EXPECT_FALSE(editor.DurationExit(HV_TBehavEditor::FMed));
  box.Lifetime = false;
  box.Text = "";
  ExpectMessage(4724);
  EXPECT_FALSE(editor.DurationExit(HV_TBehavEditor::FMed));
  box.Text = "1,250.5";
  EXPECT_TRUE(editor.DurationExit(HV_TBehavEditor::FMed));
}

TEST_F(HVEditorsTest, TheBehaviourInterventionEditorChecksItsPagesAndStartsAtTheBaseYear) {
  SetHVIntCoverage(1, 2, 5, 9);
  HV_TBehavInterEditor editor(1);
  EXPECT_EQ(editor.IntCoverageSheet.Sheet->Cell(0, 1), "2010");
  EXPECT_EQ(editor.IntCoverageSheet.Sheet->Cell(1, 0), T(1779));
  editor.IntCoverageSheet.GBSetNumberRC(3, 2, 120);
  ExpectRange(editor.IntCoverageSheet, 3, 2);
  EXPECT_FALSE(editor.PageChanging(HV_TBehavInterEditor::pgImpact));
  ExpectRange(editor.IntCoverageSheet, 3, 2);
  EXPECT_FALSE(editor.OkClose());
  ASSERT_TRUE(Type(editor.IntCoverageSheet, 3, 2, "35"));
  ASSERT_TRUE(editor.OkClose());
  EXPECT_EQ(GetHVIntCoverage(1, 2, 12), 35);
  EXPECT_EQ(GetHVIntCoverage(1, 2, 5), 9);

  // A base year beyond the projection: no column, and OK changes no coverage.
  SetHVOstrelCurYearIdx(1, 40);
  HV_TBehavInterEditor beyond(1);
  EXPECT_EQ(beyond.IntCoverageSheet.GetMaxCol(), 0);
  ASSERT_TRUE(beyond.OkClose());
  EXPECT_EQ(GetHVIntCoverage(1, 2, 12), 35);
  EXPECT_EQ(GetHVOstrelCurYearIdx(1), 40);
}

TEST_F(HVEditorsTest, TheUnitCostEditorLetsEveryPageGoAndChecksThePageShownOnOk) {
  HV_TUnitCostsEditor editor(1);
  EXPECT_EQ(editor.Caption, T(2514));
  EXPECT_FALSE(editor.HasEditButtons());
  editor.HV_SupportFunctionsSheet.GBSetNumberRC(1, 1, 150);
  EXPECT_TRUE(editor.PageChanging(HV_TUnitCostsEditor::pgSupportFunctions));
  editor.PageChange(HV_TUnitCostsEditor::pgSupportFunctions);
  ExpectRange(editor.HV_SupportFunctionsSheet, 1, 1);
  EXPECT_FALSE(editor.OkClose());
  EXPECT_TRUE(editor.PageChanging(HV_TUnitCostsEditor::pgGeneralPop));
  EXPECT_EQ(GetHVsuppFuncUnitCosts(1, 1, 1), 0);
}

TEST_F(HVEditorsTest, TheVaccineEditorHoldsItsChoicesUntilOk) {
  SetHVHVType(1, 0);
  SetHVHVCovType(1, 0);
  SetHVTargeting(1, 1);
  SetHVVacCoverage(1, 0, 16, 50);
  SetHVVacCoverage(1, 3, 16, 25);
  {
    HV_TVaccEditor editor(1);
    EXPECT_EQ(editor.TypeItem, 0);
    EXPECT_EQ(editor.TargetItem, 1);
    EXPECT_EQ(editor.PageCaptions().at(HV_TVaccEditor::pgTargeting), T(4721));
    EXPECT_EQ(editor.Memo1, (std::vector<std::string>{T(841), " ", T(842), " ", T(843)}));
    EXPECT_EQ(editor.CoverageSheet->Sheet, editor.VaccineSingleSheet);
    // A switch shows the coverage by group as stored; Cancel leaves the stored type.
    ASSERT_TRUE(Type(*editor.CoverageSheet, 1, 6, "70"));
    editor.CoverageRadioClick(1);
    EXPECT_EQ(editor.CoverageSheet->Sheet, editor.VaccineDiffSheet);
    EXPECT_EQ(editor.CoverageSheet->GBReturnNumberRC(4, 6), 25);
    EXPECT_EQ(GetHVHVCovType(1), 0);
    ExpectCancelQuestion(GB_ButtonFirst);
    EXPECT_TRUE(editor.CancelClose());
  }
  EXPECT_EQ(GetHVHVCovType(1), 0);
  EXPECT_EQ(GetHVVacCoverage(1, 0, 16), 50);
  EXPECT_FALSE(GetHVDataChanged(1));

  HV_TVaccEditor editor(1);
  // Two switches: back on the first grid with one sheet, the other grid let go; the typed value dropped.
  ASSERT_TRUE(Type(*editor.CoverageSheet, 1, 6, "70"));
  editor.CoverageRadioClick(1);
  editor.CoverageRadioClick(0);
  EXPECT_EQ(editor.CoverageSheet->Sheet, editor.VaccineSingleSheet);
  EXPECT_FALSE(editor.VaccineDiffSheet->Events.OnCanEditCell);
  EXPECT_EQ(editor.CoverageSheet->GBReturnNumberRC(1, 6), 50);
  editor.CoverageRadioClick(1);
  ASSERT_TRUE(Type(*editor.CoverageSheet, 4, 6, "30"));
  // Duplicate on the targeting page has no sheet to act on.
  editor.PageChange(HV_TVaccEditor::pgTargeting);
  EXPECT_EQ(editor.GetPageSheet(HV_TVaccEditor::pgTargeting), nullptr);
  editor.DuplicateClick();
  editor.TypeItem = 1;
  editor.TargetItem = 0;
  ASSERT_TRUE(editor.OkClose());
  EXPECT_EQ(GetHVHVCovType(1), 1);
  EXPECT_EQ(GetHVVacCoverage(1, 3, 16), 30);
  EXPECT_EQ(GetHVHVType(1), 2);
  EXPECT_EQ(GetHVTargeting(1), 0);
}

TEST_F(HVEditorsTest, TheConfigurationListsTheBaseYearsAndStoresTheChoices) {
  SetHVOstrelCurYearIdx(1, 5);
  HV_TConfigEditor editor(1);
  EXPECT_EQ(editor.Caption, T(1535));
  ASSERT_EQ(editor.BaseYears.size(), 31u);
  EXPECT_EQ(editor.BaseYears.front(), "2000");
  EXPECT_EQ(editor.BaseYears.back(), "2030");
  EXPECT_EQ(editor.BaseYearItem, 4);
  EXPECT_EQ(editor.MSMItem, 0);
  editor.BaseYearItem = 10;  // 2010
  editor.MSMItem = 1;
  ASSERT_TRUE(Type(editor.HVConfigSheet, 3, 1, "25"));
  ASSERT_TRUE(editor.OkClose());
  EXPECT_EQ(GetHVOstrelCurYearIdx(1), 11);
  EXPECT_EQ(GetHVNumMSMRiskGroups(1), 1);
  EXPECT_EQ(GetHVsecStudentsPerTeacher(1), 25);

  // A stored base year outside the projection is offered as no entry and kept.
  SetHVOstrelCurYearIdx(1, 0);
  HV_TConfigEditor outside(1);
  EXPECT_EQ(outside.BaseYearItem, -1);
  ASSERT_TRUE(outside.OkClose());
  EXPECT_EQ(GetHVOstrelCurYearIdx(1), 0);
}

TEST_F(HVEditorsTest, TheEpidemiologyEditorStoresTheEpidemicStartAndTheNotesOnlyOnOk) {
  SetHVEpidemicStYr(1, 5);
  FakeNotes notes;
  GB_ISourceNotesEditor* previous = SetGBSourceNotesEditor(&notes);
  {
    HV_TEpidEditor editor(1);
    EXPECT_EQ(editor.EpidemicStYears.size(), 31u);
    EXPECT_EQ(editor.EpidemicStYrItem, 4);
    editor.EpidemicStYrItem = 9;
    editor.SourceClick();
    EXPECT_EQ(editor.SourceList, std::vector<std::string>{"Survey 2012"});
    ExpectCancelQuestion(GB_ButtonFirst);
    EXPECT_TRUE(editor.CancelClose());
  }
  THVStringList stored;
  GetHVEdHVSource(1, stored);
  EXPECT_TRUE(stored.empty());
  EXPECT_EQ(GetHVEpidemicStYr(1), 5);

  HV_TEpidEditor editor(1);
  editor.EpidemicStYrItem = 9;
  editor.SourceClick();
  ASSERT_TRUE(editor.OkClose());
  GetHVEdHVSource(1, stored);
  EXPECT_EQ(stored, THVStringList{"Survey 2012"});
  EXPECT_EQ(GetHVEpidemicStYr(1), 10);
  SetGBSourceNotesEditor(previous);
}

}  // namespace
}  // namespace hvsheettest
