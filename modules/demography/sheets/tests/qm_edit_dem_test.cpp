// The demographic inputs editor without its widgets: what it shows, the page checks, OK's writing and
// Cancel.

#include "modules/demography/sheets/qm_edit_dem.h"

#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/fertility_patterns.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/sheets/tests/sheets_fixture.h"
#include "platform/core/number_text.h"
#include "testsupport/test_env.h"

using namespace sheettest;

namespace {

// Drives the demographic inputs editor's model with no window: each test stores values for
// projection 1, builds TQmEdDemModel from them, acts on its sheets and click methods, and reads
// back the view or the store. A model takes its state from the store when it is built, so stored
// values are set first. Edits stay in the model until OkClose writes them, except the custom life
// table's name, which is stored when it is picked. Questions and messages go to a scripted
// presenter, so the expected one is queued before the call that raises it.
class EditDemTest : public SheetsTest {
protected:
  // Leaves the page shown for page `to` as a click on its tab does.
  bool GoTo(TQmEdDemModel& m, int to) {
    // PageChanging checks the page being left. A refusal returns before PageChange, so Page()
    // still names the old page.
    if (!m.PageChanging(to)) return false;
    m.PageChange(to);
    return true;
  }
};

TEST_F(EditDemTest, StartsInTheStateOfTheStoredChoices) {
  SetQMUrbanMethod(1, "URGD");
  // Stored table numbers count from 1 and the form's items from 0, so the stored 7 shows as item
  // 6.
  SetQMLifeTableNum(1, 7);
  SetQMEdDmSource(1, {"Census 2000", "Survey"});
  TQmEdDemModel m(1);
  EXPECT_EQ(m.Caption, T(156) + " - Alpha");
  EXPECT_EQ(m.Page(), 0);
  EXPECT_EQ(m.ASFRChoice, 1);  // ASFRNum 0: the schedule typed by year
  EXPECT_EQ(m.ModelTable, 3);
  EXPECT_EQ(m.LifeTable, 6);
  EXPECT_EQ(m.RegionalItem, 0);
  EXPECT_EQ(m.LifeTableNames[9], "Custom");
  EXPECT_EQ(m.SourceList, (std::vector<std::string>{"Census 2000", "Survey"}));
  const TQmEdDemView v = m.View();
  EXPECT_TRUE(v.FiveYearGridVisible);
  EXPECT_FALSE(v.SingleAgeGridVisible);
  EXPECT_EQ(v.FirstPopLab, T(164) + " " + T(140));
  EXPECT_TRUE(v.MultiplyVisible);
  EXPECT_TRUE(v.DuplicateVisible);
  EXPECT_EQ(v.TFRLab, T(163));
  EXPECT_TRUE(v.ASFRGridVisible);
  EXPECT_TRUE(v.NormVisible);
  EXPECT_FALSE(v.SelectedEnabled);
  EXPECT_EQ(v.ASFRLab, T(170));
  EXPECT_FALSE(v.RegionalPageVisible);  // no urban/rural split
  EXPECT_EQ(v.MigrationLab, T(167) + " " + T(140));
  EXPECT_EQ(m.GetPageSheet(0), &m.FirstPopSheet);

  // The stored fertility number carries two things: a positive one selects choice 0 (a model
  // pattern) and names the table, 2 giving item 1; 0 selects choice 1 and -1 the custom pattern,
  // choice 2.
  SetQMASFRNum(1, 2);
  SetQMUseFYrSingleAges(1, true);
  SetQMPopScale(1, 325);
  TQmEdDemModel model(1);
  EXPECT_EQ(model.ASFRChoice, 0);
  EXPECT_EQ(model.ModelTable, 1);
  EXPECT_EQ(model.View().FirstPopLab, T(165) + " " + T(325));
  EXPECT_EQ(model.GetPageSheet(0), &model.FYrSingleAgesSheet);
  // The birth rates of the model patterns at the first year's TFR of 3.
  EXPECT_EQ(model.ModTabLab[0].substr(0, 5), T(154) + " ");
  SetQMASFRNum(1, -1);
  EXPECT_EQ(TQmEdDemModel(1).ASFRChoice, 2);
}

TEST_F(EditDemTest, FertilityPatternChoicesShowTheirControls) {
  TQmEdDemModel m(1);
  ASSERT_TRUE(GoTo(m, TQmEdDemModel::pgASFR));
  m.ASFRSelClick(0);
  TQmEdDemView v = m.View();
  EXPECT_TRUE(v.ModelGroupVisible);
  EXPECT_FALSE(v.ASFRGridVisible || v.CTASFRGridVisible || v.ASFRLabVisible || v.NormVisible);
  EXPECT_TRUE(v.SelectedEnabled);
  EXPECT_FALSE(v.DuplicateVisible);  // no sheet: no Duplicate, no Interpolate
  EXPECT_EQ(m.GetPageSheet(TQmEdDemModel::pgASFR), nullptr);
  // Item 2 is the third pattern, so the selected source is table 3.
  m.ModelTabClick(2);
  EXPECT_EQ(m.SelectedSources().ModelTable, 3);
  EXPECT_EQ(m.CompareSources().ModelTable, QM_ASFRCompare);
  m.ASFRSelClick(2);
  v = m.View();
  EXPECT_TRUE(v.CTASFRGridVisible);
  EXPECT_EQ(v.ASFRLab, T(171));
  EXPECT_EQ(m.SelectedSources().ModelTable, QM_ASFRCustom);
  m.ASFRSelClick(1);
  EXPECT_EQ(m.CompareSources().ModelTable, QM_ASFRCompareOwn);
  // The comparison is handed the editor's own sheet, so it can show a schedule that has been typed
  // but not yet stored.
  EXPECT_EQ(m.CompareSources().ASFRSheet, &m.ASFRSheet);
  ASSERT_TRUE(GoTo(m, TQmEdDemModel::pgLifeTable));
  EXPECT_FALSE(m.View().DuplicateVisible);
  EXPECT_FALSE(m.View().MultiplyVisible);
}

TEST_F(EditDemTest, FamilyPlanningByAgeGroupFixesTheScheduleChoice) {
  SetQMASFRNum(1, 2);
  // Switched on before the model is built. The stored 2 would otherwise give choice 0; here choice
  // 1 is forced and the click on 0 below is ignored.
  FamilyPlanning(true);
  TQmEdDemModel m(1);
  EXPECT_EQ(m.ASFRChoice, 1);
  m.ASFRSelClick(0);
  EXPECT_EQ(m.ASFRChoice, 1);
  const TQmEdDemView v = m.View();
  EXPECT_FALSE(v.ASFRRadiosEnabled);
  EXPECT_FALSE(v.ASFRLabVisible);
  EXPECT_TRUE(v.ASFRFPLabVisible);
  EXPECT_EQ(v.ASFRFPLab, T(243));
  EXPECT_EQ(v.TFRLab, T(242));
}

TEST_F(EditDemTest, AnInvalidPageKeepsTheUserOnItWithTheFailingSheetInView) {
  TQmEdDemModel m(1);
  ASSERT_TRUE(GoTo(m, TQmEdDemModel::pgTFR));
  m.TFRSheet.GBSetNumberRC(1, 4, 25);
  ExpectRange(m.TFRSheet, 1, 4);
  EXPECT_FALSE(GoTo(m, TQmEdDemModel::pgASFR));
  EXPECT_EQ(m.Page(), TQmEdDemModel::pgTFR);
  EXPECT_EQ(m.FailedSheet, &m.TFRSheet);
  // A value in range lets the user leave, and passing the check clears FailedSheet.
  m.TFRSheet.GBSetNumberRC(1, 4, 2.5);
  EXPECT_TRUE(GoTo(m, TQmEdDemModel::pgMigration));
  EXPECT_EQ(m.FailedSheet, nullptr);

  // The female distribution fails: its view is shown.
  m.MigrateAgeFSheet.GBSetNumberRC(1, 2, 5);
  m.MigrateAgeFSheet.ReCalcGrid();
  // Even with the answer yes the page is kept, and the editor turns to view 2 so that the user
  // sees the female sheet that failed.
  ExpectQuestion(480, kYes);
  EXPECT_FALSE(GoTo(m, TQmEdDemModel::pgLifeEx));
  EXPECT_EQ(m.MigrationView, 2);
  EXPECT_TRUE(m.View().FemaleGridVisible);
  EXPECT_TRUE(m.View().NormInMigVisible);
  EXPECT_EQ(m.View().MigrationLab, T(169));
  EXPECT_EQ(m.GetPageSheet(TQmEdDemModel::pgMigration), &m.MigrateAgeFSheet);
  // Normalising scales the column until its total in row 18 is 100, and then the page can be left.
  m.NormInMigClick();
  EXPECT_TRUE(testsupport::Near(m.MigrateAgeFSheet.GBReturnNumberRC(18, 2), 100));
  EXPECT_TRUE(GoTo(m, TQmEdDemModel::pgLifeEx));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

TEST_F(EditDemTest, OKValidatesThePageShownThenWritesEverything) {
  SetQMUseUrban(1, true);
  SetQMUrbanMethod(1, "Percent");
  TQmEdDemModel m(1);
  EXPECT_TRUE(m.View().RegionalPageVisible);
  EXPECT_EQ(m.RegionalItem, 1);
  m.TFRSheet.GBSetNumberRC(1, 3, 2.0);
  m.ASFRSelClick(2);
  // The sheet holds births per thousand and its rows are age groups 4 to 10, so the 120 in the
  // second row is stored as 0.12 under group 5.
  FillCol(m.CTASFRSheet, 1, {50, 120, 130, 100, 60, 30, 10});
  m.LifeTableClick(3);
  m.RegAssumpClick(0);
  m.GrowthRtDiffSheet.GBSetNumberRC(1, 1, 4);
  m.SourceList = {"Own notes"};
  // The page shown holds an invalid value: nothing is written.
  m.FirstPopSheet.GBSetNumberRC(2, 3, 1e9);
  ExpectInfo(497);
  // The total fertility typed for year 3 is valid, yet it stays at the stored 3: the check comes
  // before the first write.
  EXPECT_FALSE(m.OkClose());
  EXPECT_EQ(GetQMTFR(1, 3), 3);
  m.FirstPopSheet.GBSetNumberRC(2, 3, 0);
  ASSERT_TRUE(m.OkClose());
  EXPECT_EQ(GetQMTFR(1, 3), 2);
  EXPECT_EQ(GetQMASFRNum(1), -1);
  EXPECT_DOUBLE_EQ(GetQMCTASFR(1, 5), 0.12);
  // The custom pattern was fitted to the TFR just written.
  plat::Array<double> fitted(1, 7);
  // Age group 4 goes to slot 1, so group 5, compared below, is slot 2. The fit works in place on
  // this copy, with the 2.0 typed for year 3.
  for (int g = 4; g <= 10; ++g) fitted[g - 3] = GetQMCTASFR(1, g);
  ASSERT_TRUE(FitQMASFRToTFR(fitted, 2.0f));
  EXPECT_TRUE(testsupport::Near(GetQMASFR(1, 3, 5), fitted[2]));
  EXPECT_EQ(GetQMLifeTableNum(1), 4);
  EXPECT_EQ(GetQMUrbanGrowthRate(1), 4);
  // RegAssumpClick(0) chose the growth-rate difference, which replaces the stored "Percent".
  EXPECT_EQ(GetQMUrbanMethod(1), "URGD");
  TQMStringList notes;
  GetQMEdDmSource(1, notes);
  EXPECT_EQ(notes, TQMStringList{"Own notes"});
  // The editor itself marks nothing: its caller does.
  EXPECT_FALSE(GetQMDataChanged(1));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

TEST_F(EditDemTest, AModelPatternChosenIsStoredForEveryYear) {
  TQmEdDemModel m(1);
  m.ASFRSelClick(0);
  m.ModelTabClick(3);
  ASSERT_TRUE(m.OkClose());
  // Item 3 is stored as pattern 4, and the year 7 cell below shows that the pattern's schedule was
  // filled in beyond the first year.
  EXPECT_EQ(GetQMASFRNum(1), 4);
  EXPECT_TRUE(testsupport::Near(GetQMASFR(1, 7, 4), ModelPercent(4, 1), 1e-5));
  // Without the urban split nothing of the regional page is written.
  EXPECT_EQ(GetQMUrbanMethod(1), "None");
}

TEST_F(EditDemTest, CancelAsksUnderTheDemographyCaption) {
  TQmEdDemModel m(1);
  m.TFRSheet.GBSetNumberRC(1, 1, 1.5);
  presenter.Expect(T(1496), kNo, false, T(475));
  EXPECT_FALSE(m.CancelClose());
  presenter.Expect(T(1496), kYes, false, T(475));
  EXPECT_TRUE(m.CancelClose());
  // Neither answer writes anything: the 1.5 typed above never reaches the store, which still holds
  // 3.
  EXPECT_EQ(GetQMTFR(1, 1), 3);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

// Nothing changed, nothing to lose: Cancel closes without a question, also after pages were looked at or
// a value was typed and typed back; a note or a choice the grids do not show makes it ask.
TEST_F(EditDemTest, CancelOnAnUnchangedEditorAsksNothing) {
  {
    TQmEdDemModel m(1);
    ASSERT_TRUE(m.PageChanging(1));
    m.PageChange(1);
    m.TFRSheet.GBSetNumberRC(1, 1, 1.5);
    m.TFRSheet.GBSetNumberRC(1, 1, GetQMTFR(1, 1));
    EXPECT_FALSE(m.Changed());
    EXPECT_TRUE(m.CancelClose());
  }
  for (int change = 0; change < 2; ++change) {
    // A new model for each pass, so that the note of the first pass cannot be what makes the
    // second one ask.
    TQmEdDemModel m(1);
    if (change == 0)
      m.SourceList.push_back("a note");
    else
      m.MarkChanged();
    presenter.Expect(T(1496), kYes, false, T(475));
    EXPECT_TRUE(m.CancelClose());
  }
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

TEST_F(EditDemTest, MultiplyTakesANumberOnly) {
  TQmEdDemModel m(1);
  // Rows 1 and 2 of the first column are selected. Row 3 lies outside and must still hold 810 at
  // the end.
  m.FirstPopSheet.GBSetSelection(1, 1, 2, 1);
  for (const char* text : {"", "abc", "2x"}) m.MultiplyClick(text);
  EXPECT_EQ(m.FirstPopSheet.GBReturnNumberRC(1, 1), 1000);
  // A thousands comma is accepted: 1000 x 1000.5 gives 1000500 and 900 x 1000.5 gives 900450.
  m.MultiplyClick("1,000.5");
  EXPECT_EQ(m.FirstPopSheet.GBReturnNumberRC(1, 1), 1000500);
  EXPECT_EQ(m.FirstPopSheet.GBReturnNumberRC(2, 1), 900450);
  EXPECT_EQ(m.FirstPopSheet.GBReturnNumberRC(3, 1), 810);
}

TEST_F(EditDemTest, LifeTablePageShowsInfantMortalityAndTakesACustomTable) {
  TQmEdDemModel m(1);
  // Life expectancy 60 (men) and 65 (women) in the fixture's tables: 0.08 and 0.055 by interpolation.
  ASSERT_TRUE(GoTo(m, TQmEdDemModel::pgLifeTable));
  // 105 boys are born for 100 girls, so boys weigh 105/205, about 0.512. The label is then 0.512 x
  // 80 + 0.488 x 55, about 67.80 deaths per thousand.
  const double w = 105.0 / 205.0;
  m.BirthRatioSheet.GBSetNumberRC(1, 1, 105);
  m.ShowLifeTableIMR();
  EXPECT_EQ(m.LifeTabLab[4], T(275) + " = " + plat::FormatFixed(w * 80 + (1 - w) * 55, 2, 0));
  EXPECT_EQ(m.LifeTabLab[9], "");  // no custom table files: nothing to show, nothing to tell

  presenter.QueueOpenCancel();
  m.CustomBtnClick();
  EXPECT_EQ(m.LifeTableNames[9], "Custom");
  // The file is filled by the fixture's TableValue, which is why its label must equal the one of
  // item 4 at the end. Picking the .F file gives the name without folder or ending.
  WriteLifeTable("MyTable", 10, TableValue);
  presenter.QueueOpen({QMDir() + "MyTable.F"});
  m.CustomBtnClick();
  ASSERT_EQ(presenter.FileRequests().size(), 2u);
  EXPECT_EQ(presenter.FileRequests()[1].DefaultExt, "M");
  EXPECT_EQ(presenter.FileRequests()[1].Filter, T(186) + " (*.M)|*.M|" + T(186) + " (*.F)|*.F|");
  EXPECT_EQ(m.LifeTableNames[9], "MyTable");
  EXPECT_EQ(GetQMModelLifeFileName(1), "MyTable");  // stored at once
  EXPECT_EQ(m.LifeTabLab[9], m.LifeTabLab[4]);
}

}  // namespace
