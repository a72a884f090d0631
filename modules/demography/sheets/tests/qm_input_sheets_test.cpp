// The input sheets: what they read and write, their locks and their checks.

#include "modules/demography/sheets/qm_input_sheets.h"
#include "modules/demography/engine/urban_rural.h"

#include "modules/demography/engine/qm_data.h"
#include "modules/demography/sheets/qm_pop_survey_sheets.h"
#include "modules/demography/sheets/tests/sheets_fixture.h"

using namespace sheettest;

namespace {

// Takes the population, fertility, life expectancy, migration, urban share, single age and survey
// sheets through the editor's cycle: Create loads a sheet, cells are changed, Valid tells or asks
// about what is wrong, and GetSSData saves. Urban use, scale and family planning are set before
// Create, since they decide columns, decimals and locks. Expected messages are queued before the
// Valid call that raises them; answering Yes to a question means going back to the editor, so
// Valid is false. Two sheets also read the unsaved cells of another open sheet, which must be
// created first and live longer.
class InputSheetsTest : public SheetsTest {
protected:
  // Two grids, because several tests have two sheets open at once and each sheet is bound to a
  // grid of its own.
  GridData grid;
  GridData grid2;
};

// ---------------------------------------------------------------------------------------------------------
// First-year population

TEST_F(InputSheetsTest, FirstYearPopulationWithoutUrbanSplitWritesTheTotalAreaOnly) {
  // The indices are age group, year, sex and area. Index 0 is the sum over groups or sexes, and
  // area 0 is the total, 1 urban and 2 rural.
  TQMData& d = QMData(1);
  d.Pop(3, 1, 1, 1) = 77;  // an urban value that must stay
  QM_TFirstYearPopSheet sheet;
  sheet.Create(grid, 1, "pop", &form);
  EXPECT_EQ(sheet.GetMaxCol(), 2);
  EXPECT_EQ(sheet.GetMaxRow(), 18);
  EXPECT_EQ(grid.Cell(18, 0), T(309));
  EXPECT_EQ(grid.Cell(0, 0), T(192));
  EXPECT_EQ(grid.Cell(1, 0), " 0-4");
  EXPECT_EQ(sheet.GBReturnNumberRC(1, 1), 1000);
  EXPECT_EQ(sheet.RDec(1, 1), 0);

  // The numbers 1 to 17 add up to 153, so the totals are 15300 men, 1530 women and 16830 together.
  for (int g = 1; g <= 17; ++g) {
    sheet.GBSetNumberRC(g, 1, 100 * g);
    sheet.GBSetNumberRC(g, 2, 10 * g);
  }
  // Brings the total row up to date after the cells were set, before group 0 is read from it.
  sheet.ReCalcGrid();
  // The total row: the sum of the male and female totals.
  EXPECT_FLOAT_EQ(sheet.GetPopFromEditor(0, 0, 0), 153 * 110);
  // The arguments are area, sex and age group. The value comes from the grid, before anything has
  // been saved.
  EXPECT_FLOAT_EQ(sheet.GetPopFromEditor(0, 2, 5), 50);
  EXPECT_FLOAT_EQ(sheet.GetPopFromEditor(0, 0, 5), 550);
  ASSERT_TRUE(sheet.Valid());
  sheet.GetSSData();
  EXPECT_EQ(d.Pop(5, 1, 1, 0), 500);
  EXPECT_EQ(d.Pop(5, 1, 0, 0), 550);
  EXPECT_EQ(d.Pop(0, 1, 1, 0), 15300);
  EXPECT_EQ(d.Pop(0, 1, 2, 0), 1530);
  EXPECT_EQ(d.Pop(0, 1, 0, 0), 16830);
  // Without the urban split the sheet has no urban columns, so saving must leave urban figures
  // alone and not reset them to 0.
  EXPECT_EQ(d.Pop(3, 1, 1, 1), 77);
}

TEST_F(InputSheetsTest, UrbanPopulationAboveTheTotalIsRefusedAndRuralIsTotalMinusUrban) {
  // The split adds the urban columns 3 and 4, and the scale of 1000 gives the counts a decimal.
  // Both must be set before Create.
  SetQMUseUrban(1, true);
  SetQMScaler(1, 1000);
  QM_TFirstYearPopSheet sheet;
  sheet.Create(grid, 1, "pop", &form);
  ASSERT_EQ(sheet.GetMaxCol(), 4);
  EXPECT_EQ(grid.Cell(0, 3), T(190));
  EXPECT_EQ(grid.Cell(0, 4), T(191));
  EXPECT_EQ(sheet.RDec(1, 1), 1);  // counts in thousands show a decimal
  for (int g = 1; g <= 17; ++g) {
    FillRow(sheet, g, {100, 100, 40, 30});
  }
  // Row 4: female urban above the total; row 6: male urban above the total. The first failing row is told.
  sheet.GBSetNumberRC(6, 3, 101);
  sheet.GBSetNumberRC(4, 4, 120);
  // Rows are checked before columns: row 4 is reported first although its fault is in the women's
  // column and row 6 has one in the men's. 498 is the message for women, 497 the one for men.
  ExpectInfo(498);
  EXPECT_FALSE(sheet.Valid());
  EXPECT_EQ(grid.Row(), 4);
  EXPECT_EQ(grid.Col(), 4);
  sheet.GBSetNumberRC(4, 4, 30);
  ExpectInfo(497);
  EXPECT_FALSE(sheet.Valid());
  EXPECT_EQ(grid.Col(), 3);
  sheet.GBSetNumberRC(6, 3, 40);
  sheet.ReCalcGrid();
  // Urban, both sexes: 40 + 30 = 70 in each of the 17 groups, now that the two wrong cells are
  // repaired.
  EXPECT_FLOAT_EQ(sheet.GetPopFromEditor(1, 0, 0), 17 * 70);
  ASSERT_TRUE(sheet.Valid());
  sheet.GetSSData();
  const TQMData& d = QMData(1);
  // Rural has no column of its own and is worked out on saving: 100 - 40 = 60 men and 100 - 30 =
  // 70 women.
  EXPECT_EQ(d.Pop(2, 1, 1, 2), 60);
  EXPECT_EQ(d.Pop(2, 1, 2, 2), 70);
  EXPECT_EQ(d.Pop(0, 1, 0, 1), 17 * 70);
  EXPECT_EQ(d.Pop(0, 1, 2, 2), 17 * 70);
  EXPECT_EQ(d.Pop(0, 1, 0, 0), 17 * 200);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

// ---------------------------------------------------------------------------------------------------------
// TFR and the fertility schedules

TEST_F(InputSheetsTest, TFRRowIsLockedWhileFamilyPlanningIsActive) {
  {
    // The inner block ends this sheet's life before family planning is switched on, so the locked
    // sheet below starts afresh.
    Qm_TTFRSheet sheet;
    sheet.Create(grid, 1, "tfr", &form);
    EXPECT_EQ(sheet.GetMaxCol(), 11);
    EXPECT_EQ(grid.Cell(0, 11), "2010");
    EXPECT_EQ(grid.Cell(1, 0), T(189));
    EXPECT_FALSE(sheet.LockedCells(1, 3));
    sheet.GBSetNumberRC(1, 3, 2.5);
    EXPECT_FLOAT_EQ(sheet.GetTFRFromEditor(3), 2.5f);
    sheet.GetSSData();
    EXPECT_EQ(GetQMTFR(1, 3), 2.5);
  }
  // False means active but not by age group: the TFR row is locked in every year tested, while the
  // schedule by age stays open.
  FamilyPlanning(false);
  Qm_TTFRSheet locked;
  locked.Create(grid2, 1, "tfr", &form);
  EXPECT_TRUE(locked.LockedCells(1, 1));
  EXPECT_TRUE(locked.LockedCells(1, 11));
  GridData g3;
  Qm_TASFRSheet asfr;
  asfr.Create(g3, 1, "asfr", &form);
  EXPECT_FALSE(asfr.LockedCells(1, 1));  // only by age group does family planning supply the schedule
}

TEST_F(InputSheetsTest, ScheduleSheetLockedByFamilyPlanningByAgeGroup) {
  FamilyPlanning(true);
  Qm_TASFRSheet asfr;
  asfr.Create(grid, 1, "asfr", &form);
  EXPECT_TRUE(asfr.LockedCells(7, 11));
  EXPECT_TRUE(asfr.LockedCells(1, 1));
}

TEST_F(InputSheetsTest, ScheduleTotalsMustBeNearOneHundredEvenForAnEmptyYear) {
  Qm_TASFRSheet sheet;
  sheet.Create(grid, 1, "asfr", &form);
  ASSERT_EQ(sheet.GetMaxRow(), 8);
  EXPECT_EQ(grid.Cell(1, 0), " 15-19 ");
  EXPECT_EQ(grid.Cell(7, 0), " 45-49 ");
  EXPECT_DOUBLE_EQ(sheet.GBReturnNumberRC(8, 1), 100);
  // A year with no schedule at all is asked about: Yes keeps the editor open, No accepts.
  FillCol(sheet, 4, {0, 0, 0, 0, 0, 0, 0});
  ExpectQuestion(480, kYes);
  EXPECT_FALSE(sheet.Valid());
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), 4);
  ExpectQuestion(480, kNo);
  EXPECT_TRUE(sheet.Valid());
  // These add up to 100.2, too far above 100, so 481 is asked. With 2 in the last group the sum is
  // exactly 100 and nothing is asked.
  FillCol(sheet, 4, {10, 25, 25, 20, 12, 6, 2.2});
  ExpectQuestion(481, kYes);
  EXPECT_FALSE(sheet.Valid());
  FillCol(sheet, 4, {10, 25, 25, 20, 12, 6, 2});
  ASSERT_TRUE(sheet.Valid());
  // Any number other than 0 will do: saving a typed schedule must set it back to 0. Saving the
  // custom pattern sets it to -1 instead.
  SetQMASFRNum(1, 3);
  sheet.GetSSData();
  EXPECT_EQ(GetQMASFRNum(1), 0);
  // Engine groups 4 to 10 are rows 1 to 7, so group 5 is row 2 with 25, and group 10 below is row
  // 7 with 2.
  EXPECT_DOUBLE_EQ(GetQMASFR(1, 4, 5), 25);
  EXPECT_FLOAT_EQ(static_cast<float>(GetQMASFR(1, 4, 0)), 100.0f);
  EXPECT_FLOAT_EQ(sheet.GetASFRFromEditor(4, 10), 2.0f);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

TEST_F(InputSheetsTest, CustomPatternShowsItsTFRAndTheFirstYearsInputTFR) {
  Qm_TTFRSheet tfr;
  tfr.Create(grid, 1, "tfr", &form);
  // Not saved, so the 4.25 expected in row 9 can only come from the open TFR sheet.
  tfr.GBSetNumberRC(1, 1, 4.25);
  GridData g2;
  Qm_TCTASFRSheet sheet;
  sheet.Create(g2, 1, "ct", &form, &tfr);
  EXPECT_EQ(sheet.GetMaxRow(), 9);
  EXPECT_EQ(sheet.GetMaxCol(), 1);
  EXPECT_EQ(g2.Cell(0, 1), "2000");
  EXPECT_EQ(g2.Cell(8, 0), T(147));
  EXPECT_EQ(g2.Cell(9, 0), T(148));
  EXPECT_DOUBLE_EQ(sheet.GBReturnNumberRC(9, 1), 4.25);
  EXPECT_TRUE(sheet.LockedCells(8, 1));
  EXPECT_TRUE(sheet.LockedCells(9, 1));
  EXPECT_EQ(sheet.RDec(1, 1), 0);
  EXPECT_EQ(sheet.RDec(8, 1), 2);
  // A schedule of 500 births per 1000 women over the seven groups is a TFR of 2.50.
  FillCol(sheet, 1, {50, 120, 130, 100, 60, 30, 10});
  // Each group spans five years: 500 x 5 / 1000 = 2.5.
  EXPECT_DOUBLE_EQ(sheet.GBReturnNumberRC(8, 1), 2.5);
  EXPECT_EQ(g2.DisplayText(8, 1), "2.50");
  // Cells hold births per 1000 women, the getter and the saved data births per woman: 120 becomes
  // 0.12, and the total of 500 is saved as 0.5.
  EXPECT_FLOAT_EQ(sheet.GetCTASFRFromEditor(5), 0.12f);
  tfr.GBSetNumberRC(1, 1, 3);
  // Reads the first year's TFR from the other sheet again after it was changed there.
  sheet.SetInputTFR();
  EXPECT_DOUBLE_EQ(sheet.GBReturnNumberRC(9, 1), 3);
  // Valid tries to fit the pattern to the TFR of the projection years, so every year gets a plain
  // value.
  for (int t = 1; t <= 11; ++t) tfr.GBSetNumberRC(1, t, 3);
  ASSERT_TRUE(sheet.Valid());
  sheet.GetSSData();
  EXPECT_DOUBLE_EQ(GetQMCTASFR(1, 4), 0.05);
  EXPECT_FLOAT_EQ(static_cast<float>(GetQMCTASFR(1, 0)), 0.5f);
  EXPECT_EQ(GetQMASFRNum(1), -1);
}

TEST_F(InputSheetsTest, CustomPatternThatCannotBeFittedAsksWithTheYearAndTFR) {
  Qm_TTFRSheet tfr;
  tfr.Create(grid, 1, "tfr", &form);
  for (int t = 1; t <= 11; ++t) tfr.GBSetNumberRC(1, t, 3);
  GridData g2;
  Qm_TCTASFRSheet sheet;
  sheet.Create(g2, 1, "ct", &form, &tfr);
  // A pattern of zeros cannot be scaled to a TFR of 3. All years have that TFR, and the question
  // names the first one, 2000.
  FillCol(sheet, 1, {0, 0, 0, 0, 0, 0, 0});
  const std::string msg = T(502) + " " + T(384) + "=2000 " + T(189) + "=3.00 " + T(503);
  presenter.Expect(msg, kYes, false, T(475));
  EXPECT_FALSE(sheet.Valid());
  presenter.Expect(msg, kNo, false, T(475));
  EXPECT_TRUE(sheet.Valid());
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

// ---------------------------------------------------------------------------------------------------------
// Life expectancy

TEST_F(InputSheetsTest, LifeExpectancyOutsideTheTablesAsksAfterTheRangeMessage) {
  Qm_TLifeExSheet sheet;
  sheet.Create(grid, 1, "le", &form);
  // The fixture's tables cover 25 .. 70 (ten columns) and 25 .. 85 (thirteen).
  EXPECT_EQ(sheet.MinAllowedVal(1, 1), 25);
  EXPECT_EQ(sheet.MaxAllowedVal(2, 5), 85);
  EXPECT_FLOAT_EQ(sheet.GetLEFromEditor(3, 2), 65);
  // 90 is above the upper limit of 85. The range message comes first and only informs; the
  // question after it decides.
  sheet.GBSetNumberRC(2, 3, 90);
  ExpectRange(sheet, 2, 3);
  ExpectQuestion(479, kYes);
  EXPECT_FALSE(sheet.Valid());
  ExpectRange(sheet, 2, 3);
  ExpectQuestion(479, kNo);
  ASSERT_TRUE(sheet.Valid());
  sheet.GetSSData();
  // Once the user has answered No, the value is saved as typed and is not cut back to 85.
  EXPECT_EQ(GetQMLE(1, 3, 2), 90);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

// ---------------------------------------------------------------------------------------------------------
// Migration

TEST_F(InputSheetsTest, MigrationAgeTotalsNearOneHundredOrZeroPass) {
  Qm_TMigrateNetSheet net;
  // The age sheet is given the net migrants sheet by address, so that one is created first and
  // must stay alive as long.
  net.Create(grid, 1, "net", &form);
  Qm_TMigrateAgeSheet sheet;
  sheet.Create(grid2, 1, "age", 2, &net, &form);
  EXPECT_EQ(sheet.Sex, 2);
  EXPECT_EQ(sheet.GetMaxRow(), 18);
  EXPECT_EQ(sheet.MinAllowedVal(1, 1), -999);
  struct Case {
    double total;
    int question;  // 0 passes
  };
  // The limit is 0.1 either way and is itself allowed, so 99.9 and 100.1 pass. A total of 0 passes
  // too, as a year without migrants by age. Below the limit 480 is asked, above it 481.
  const Case cases[] = {{99.95, 0}, {0, 0}, {100.1, 0}, {99.9, 0}, {99.8, 480}, {100.2, 481}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    // Every year is put back to 50 + 50 = 100, so that only column 5, set afterwards, can raise a
    // question.
    for (int t = 1; t <= 11; ++t) {
      for (int g = 1; g <= 17; ++g) sheet.GBSetNumberRC(g, t, 0);
      sheet.GBSetNumberRC(1, t, 50);
      sheet.GBSetNumberRC(2, t, 50);
    }
    sheet.GBSetNumberRC(1, 5, c.total / 2);
    sheet.GBSetNumberRC(2, 5, c.total / 2);
    sheet.ReCalcGrid();
    if (c.question == 0) {
      EXPECT_TRUE(sheet.Valid());
    } else {
      ExpectQuestion(c.question, kYes);
      EXPECT_FALSE(sheet.Valid());
      // The focus moves to the year whose total is off.
      EXPECT_EQ(grid2.Col(), 5);
      ExpectQuestion(c.question, kNo);
      EXPECT_TRUE(sheet.Valid());
    }
  }
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

TEST_F(InputSheetsTest, MigrantsByAgeFollowTheUnsavedNetMigrants) {
  Qm_TMigrateNetSheet net;
  net.Create(grid, 1, "net", &form);
  // Net migrants may be negative, which stands for more people leaving than arriving.
  EXPECT_EQ(net.MinAllowedVal(1, 1), -9999999);
  Qm_TMigrateAgeSheet male;
  male.Create(grid2, 1, "age", 1, &net, &form);
  net.GBSetNumberRC(1, 2, -2000);
  net.GBSetNumberRC(2, 2, 500);
  male.GBSetNumberRC(3, 2, 12.5);
  // 12.5 percent of the -2000 men in the net sheet is -250. The arguments are year and age group
  // here, but year and sex for the net sheet's getter of the same name.
  EXPECT_FLOAT_EQ(male.GetMigrRateFromEditor(2, 3), -250);
  EXPECT_FLOAT_EQ(net.GetMigrRateFromEditor(2, 2), 500);
  net.GetSSData();
  male.GetSSData();
  EXPECT_EQ(GetQMMigrRate(1, 2, 1, 0), -2000);
  EXPECT_EQ(GetQMMigrAgeDist(1, 2, 1, 3), 12.5);
  EXPECT_EQ(GetQMMigrAgeDist(1, 2, 2, 3), 0);  // the other sex is another sheet's
}

// ---------------------------------------------------------------------------------------------------------
// Urban share

TEST_F(InputSheetsTest, UrbanShareSheetsSetTheMethodTheyHold) {
  // Stored before Create: the sheet shows the urban rate in row 1 and the rural rate in row 2, in
  // the first year's column only.
  SetQMUrbanGrowthRate(1, 3.5);
  SetQMRuralGrowthRate(1, 1.5);
  QM_TGrowthRtDiffSheet diff;
  diff.Create(grid, 1, "diff", &form);
  EXPECT_EQ(grid.Cell(0, 1), "2000");
  EXPECT_EQ(grid.Cell(2, 0), T(1539));
  EXPECT_EQ(diff.GBReturnNumberRC(1, 1), 3.5);
  diff.GBSetNumberRC(2, 1, 1.25);
  diff.GetSSData();
  EXPECT_EQ(GetQMRuralGrowthRate(1), 1.25);
  // Saving a sheet also selects its method, so the sheet saved last decides. The percentages saved
  // below replace URGD.
  EXPECT_EQ(GetQMUrbanMethod(1), "URGD");
  QM_TGrowthRtDirSheet dir;
  dir.Create(grid2, 1, "dir", &form);
  EXPECT_EQ(grid2.Cell(1, 0), T(185));
  dir.GBSetNumberRC(1, 11, 61);
  dir.GetSSData();
  EXPECT_EQ(GetQMUrbanPercent(1, 11), 61);
  EXPECT_EQ(GetQMUrbanMethod(1), "Percent");
}

// ---------------------------------------------------------------------------------------------------------
// Single ages, sex ratio at birth, surveys

TEST_F(InputSheetsTest, SingleAgesSavedRebuildTheFirstYearsGroups) {
  SetQMScaler(1, 1000);
  Qm_TSingleAgeSheet sheet;
  sheet.Create(grid, 1, "single", &form);
  // Ages 0 to 80 take rows 1 to 81, the row being the age plus 1, and row 82 is the total.
  ASSERT_EQ(sheet.GetMaxRow(), 82);
  EXPECT_EQ(grid.Cell(81, 0), "80");
  EXPECT_EQ(sheet.TotalRow, 82);
  EXPECT_TRUE(sheet.LockedCells(82, 1));
  EXPECT_EQ(sheet.RDec(1, 1), 1);
  for (int a = 0; a <= 80; ++a) FillRow(sheet, a + 1, {100, 100});
  EXPECT_EQ(sheet.GBReturnNumberRC(82, 2), 8100);
  ASSERT_TRUE(sheet.Valid());
  sheet.GetSSData();
  const TQMData& d = QMData(1);
  for (int s = 1; s <= 2; ++s) {
    // Five ages of 100 make 500 in groups 1 to 16. Group 17 begins at the open age 80, which is a
    // single row, so it has 100.
    for (int g = 1; g <= 16; ++g) EXPECT_EQ(d.Pop(g, 1, s, 0), 500) << g;
    EXPECT_EQ(d.Pop(17, 1, s, 0), 100);
    EXPECT_EQ(d.Pop(0, 1, s, 0), 8100);
    EXPECT_EQ(d.BigPop(80, 1, s, 0), 100);
  }
  EXPECT_EQ(d.Pop(4, 1, 0, 0), 1000);
  EXPECT_EQ(d.Pop(0, 1, 0, 0), 16200);
}

// With the urban split the urban single ages make the urban groups (rural = total - urban), so the share
// the projection gives each single age of a group is the one typed.
TEST_F(InputSheetsTest, UrbanSingleAgesMakeTheUrbanAndRuralGroups) {
  SetQMUseUrban(1, true);
  Qm_TSingleAgeSheet sheet;
  sheet.Create(grid, 1, "single", &form);
  ASSERT_EQ(sheet.GetMaxCol(), 4);
  // Urban men are 60 up to age 4 and 25 from age 5, the same within each five-year group. The
  // split at the end of the test relies on this.
  for (int a = 0; a <= 80; ++a) FillRow(sheet, a + 1, {100, 100, a < 5 ? 60.0 : 25.0, 50});
  sheet.GBSetNumberRC(3, 4, 101);  // women aged 2: urban above the total
  ExpectInfo(498);
  EXPECT_FALSE(sheet.Valid());
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Col(), 4);
  sheet.GBSetNumberRC(3, 4, 50);
  ASSERT_TRUE(sheet.Valid());
  sheet.GetSSData();
  const TQMData& d = QMData(1);
  // Pop and BigPop are (age group or age, year, sex, area).
  EXPECT_EQ(d.Pop(1, 1, 1, 1), 300);  // urban men 0-4
  EXPECT_EQ(d.Pop(1, 1, 1, 2), 200);  // rural men 0-4
  EXPECT_EQ(d.Pop(2, 1, 1, 1), 125);
  EXPECT_EQ(d.Pop(17, 1, 2, 1), 50);  // urban women 80+
  // Group 1 has 300, groups 2 to 16 have 5 x 25 = 125 each, and the open group has 25.
  EXPECT_EQ(d.Pop(0, 1, 1, 1), 300 + 15 * 125 + 25);
  EXPECT_EQ(d.Pop(0, 1, 2, 2), 8100 - 81 * 50);
  EXPECT_EQ(d.Pop(1, 1, 0, 1), 550);
  EXPECT_EQ(d.Pop(0, 1, 0, 0), 16200);
  EXPECT_EQ(d.BigPop(7, 1, 1, 2), 75);
  // The projection splits every year's single ages by their group's urban share: year 1 keeps what was typed.
  SplitQMUrbanSingleAges(1);
  EXPECT_FLOAT_EQ(d.BigPop(3, 1, 1, 1), 60);
  EXPECT_FLOAT_EQ(d.BigPop(40, 1, 1, 1), 25);
  EXPECT_FLOAT_EQ(d.BigPop(40, 1, 2, 1), 50);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

TEST_F(InputSheetsTest, SexRatioAndSurveySheets) {
  Qm_TBirthRatioSheet ratio;
  ratio.Create(grid, 1, T(200), &form);
  EXPECT_EQ(grid.Cell(1, 0), T(448));
  EXPECT_EQ(ratio.MaxAllowedVal(1, 1), 200);
  ratio.GBSetNumberRC(1, 4, 104.5);
  ratio.GetSSData();
  EXPECT_EQ(GetQMSexBirthRatio(1, 4), 104.5);

  // The survey sheet edits one set of a held copy, never the data object.
  SetQMDHSDataInput(1, 2, 9, 1.5);
  SetQMDHSDataInput2(1, 2, 9, 2.5);
  QM_TDHSSurveys held;
  // The copy is filled before Create, which loads the sheet from it. It must outlive the sheet,
  // because GetSSData writes into it.
  LoadQMDHSSurveys(1, held);
  Qm_TDHSDataSheet survey;
  survey.Create(grid2, 1, "", &form, 2, held);
  EXPECT_EQ(grid2.Cell(8, 0), " 50-54 ");
  EXPECT_EQ(grid2.Cell(9, 0), T(193) + " (15-49)");
  EXPECT_EQ(survey.GBReturnNumberRC(9, 2), 2.5);
  survey.GBSetNumberRC(3, 1, 7.25);
  survey.GetSSData();
  EXPECT_EQ(held.DHSDataInput2(1, 3), 7.25);
  EXPECT_EQ(held.DHSDataInput(2, 9), 1.5);
  EXPECT_EQ(held.DHSDataInput(1, 3), 0);
  // Still 0 after the sheet's GetSSData: the edit is only in the held copy until StoreQMDHSSurveys
  // writes both surveys back, and dropping the copy would discard it.
  EXPECT_EQ(GetQMDHSDataInput2(1, 1, 3), 0);
  StoreQMDHSSurveys(1, held);
  EXPECT_EQ(GetQMDHSDataInput2(1, 1, 3), 7.25);
  EXPECT_EQ(GetQMDHSDataInput(1, 2, 9), 1.5);
}

}  // namespace
