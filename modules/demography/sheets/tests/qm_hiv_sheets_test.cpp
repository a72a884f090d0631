// The HIV/AIDS input sheets: their own arithmetic, pairs, patterns and checks.

#include "modules/demography/sheets/qm_hiv_sheets.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/sheets/qm_epp_import.h"
#include "modules/demography/sheets/qm_hiv_child_sheets.h"
#include "modules/demography/sheets/qm_pop_survey_sheets.h"
#include "modules/demography/sheets/tests/sheets_fixture.h"

namespace {

using sheettest::T;

// Drives the HIV/AIDS sheets the way the editor does: a sheet is created over a grid and filled
// from projection 1, cells are changed by code, by typed edits or by buttons, and the cells or the
// saved data are compared with figures worked out by hand. Engine values have to be stored before
// Create, which loads them, and edits reach the engine through GetSSData. Dialogs are replaced by
// callbacks, and messages are announced to the presenter before the call that raises them. Column
// 1 is the projection's first year, 2000 unless a test builds other years.
class HIVSheetsTest : public sheettest::SheetsTest {
protected:
  // Projection 1 over other years.
  void Years(int first, int final) {
    // The data held under number 1 is released before a projection with other years takes the same
    // number. Call this before creating a sheet, because the sheet's columns follow the
    // projection's years.
    FreeQMData(1);
    MakeProjection(1, first, final);
  }
  // The user types a value into a cell.
  static void Type(GB_TADVGrid& s, int r, int c, const std::string& v) {
    // Going through focus and commit runs the sheet's own edit arithmetic, such as clearing the
    // other cell of a pair. A failed ASSERT leaves only this helper, so the calling test carries
    // on with the cell unchanged.
    ASSERT_TRUE(s.Sheet->UserFocusCell(r, c));
    ASSERT_TRUE(s.Sheet->CommitEdit(r, c, v));
  }
  // A fixture member is destroyed after the test body, so it outlives the sheet bound to it. A
  // test with more sheets declares further grids ahead of them.
  GridData grid;
};

TEST_F(HIVSheetsTest, TheTFRReductionButtonFillsTheFirstAgeGroupOnly) {
  // Engine age group 5 is shown in row 2, so 0.8 still standing there after the click proves that
  // only row 1 was filled.
  SetQMHIVTFR(1, 5, 0.8);
  Qm_THIVTFRSheet s;
  s.Create(grid, 1, "", &form);
  double asked = -1;
  // The callbacks are matched by position: button 2 uses the first, button 3 the second. Each
  // receives the value by reference and returns whether the user accepted it.
  SetQMHIVSheetDialogs({[&](double& v) {
                          v = 20;
                          asked = 1;
                          return true;
                        },
                        [](double& v) {
                          v = 0.75;
                          return false;  // cancelled
                        },
                        {}});
  s.SheetButtonClick(2, 1);
  EXPECT_EQ(asked, 1);
  EXPECT_NEAR(s.GBReturnNumberRC(1, 1), 1.908, 1e-9);
  EXPECT_NEAR(s.GBReturnNumberRC(2, 1), 0.8, 1e-9);
  // The second callback has already written 0.75 into its argument when it returns false. Row 1
  // must keep 1.908, so the result decides and not the changed argument.
  s.SheetButtonClick(3, 1);
  EXPECT_NEAR(s.GBReturnNumberRC(1, 1), 1.908, 1e-9);
  // The first callback holds a reference to the local variable asked, so the callbacks are cleared
  // before that variable goes out of scope.
  SetQMHIVSheetDialogs({});
}

TEST_F(HIVSheetsTest, TreatmentPairsPositiveNumberWinsAndBothZeroIsAPercentage) {
  SetQMHAART(1, 2, 45);
  // Flag 1 marks the stored 45 as a percentage, which puts it in row 3 and leaves the number in
  // row 2 at 0. Flag 0 would mean a number of people.
  SetQMHAARTPerNum(1, 2, 1);
  Qm_THAARTSheet s;
  s.Create(grid, 1, "", &form);
  EXPECT_EQ(s.GBReturnNumberRC(2, 2), 0);
  EXPECT_EQ(s.GBReturnNumberRC(3, 2), 45);
  Type(s, 2, 2, "1000");
  EXPECT_EQ(s.GBReturnNumberRC(3, 2), 0);
  s.GetSSData();
  EXPECT_EQ(GetQMHAART(1, 2), 1000);
  EXPECT_EQ(GetQMHAARTPerNum(1, 2), 0);
  // Nothing was entered for column 3. With both cells 0 the flag cannot be told from the values,
  // and it is saved as 1, a percentage, for the second line too.
  EXPECT_EQ(GetQMHAART(1, 3), 0);
  EXPECT_EQ(GetQMHAARTPerNum(1, 3), 1);
  EXPECT_EQ(GetQMHAART2ndlinePerNum(1, 3), 1);
}

TEST_F(HIVSheetsTest, TreatmentProjectionTrendAndShareOfTheGap) {
  Qm_THAARTSheet s;
  s.Create(grid, 1, "", &form);
  QM_TFutureARTRec r;
  // Method 1 reads the chosen year and the one two years later, columns 2 and 4. The yearly step
  // is (140 - 100) / 2 = 20, giving 160, 180 and 200 from column 5 on.
  r.firstYr3 = 2001;  // column 2
  s.GBSetNumberRC(2, 2, 100);
  s.GBSetNumberRC(2, 4, 140);
  // A leftover percentage in a projected year. The trend is in numbers, so it has to be cleared,
  // or the pair would hold two values.
  s.GBSetNumberRC(3, 6, 33);
  // The second line has its own trend: (96 - 90) / 2 = 3 a year, so 99 in column 5. Column 6 would
  // be 102 and is held at 100.
  s.GBSetNumberRC(5, 2, 90);
  s.GBSetNumberRC(5, 4, 96);
  EXPECT_EQ(s.RecalcAdultART(1, r), QM_TARTRecalcFault::None);
  EXPECT_EQ(s.GBReturnNumberRC(2, 5), 160);
  EXPECT_EQ(s.GBReturnNumberRC(2, 6), 180);
  EXPECT_EQ(s.GBReturnNumberRC(2, 7), 200);
  EXPECT_EQ(s.GBReturnNumberRC(3, 6), 0);
  // Second line as percentages: 99, 100 and no further.
  EXPECT_EQ(s.GBReturnNumberRC(5, 5), 99);
  EXPECT_EQ(s.GBReturnNumberRC(5, 6), 100);
  EXPECT_EQ(s.GBReturnNumberRC(5, 11), 100);

  GridData grid2;
  Qm_THAARTSheet g;
  g.Create(grid2, 1, "", &form);
  // Method 3 closes PerRedTot percent of the remaining gap each year. From 40 towards 80 at 50
  // percent the gaps are 40, 20, 10 and 5, hence 60, 70 and 75.
  r.lastYr = 2003;  // column 4
  r.TargetTot = 80;
  r.PerRedTot = 50;
  g.GBSetNumberRC(3, 4, 40);
  // The reverse of the case above: the projection is in percentages here, so the number 12 must
  // give way to 0.
  g.GBSetNumberRC(2, 5, 12);
  EXPECT_EQ(g.RecalcAdultART(3, r), QM_TARTRecalcFault::None);
  EXPECT_EQ(g.GBReturnNumberRC(3, 5), 60);
  EXPECT_EQ(g.GBReturnNumberRC(3, 6), 70);
  EXPECT_EQ(g.GBReturnNumberRC(3, 7), 75);
  EXPECT_EQ(g.GBReturnNumberRC(2, 5), 0);
}

TEST_F(HIVSheetsTest, TreatmentProjectionRefusesColumnsOutsideAndAPaceWithoutGap) {
  Qm_THAARTSheet s;
  s.Create(grid, 1, "", &form);
  // Column c holds 10c, so 2003 is 40, 2004 is 50 and 2005 is 60. The cases below depend on these
  // values.
  for (int c = 1; c <= 11; ++c) s.GBSetNumberRC(2, c, 10 * c);
  // A text copy of all five rows and eleven columns. The separator keeps neighbouring cells apart,
  // so that 1 and 23 cannot pass for 12 and 3.
  const std::string before = [&] {
    std::string all;
    for (int r = 1; r <= 5; ++r)
      for (int c = 1; c <= 11; ++c) all += s.Sheet->Cell(r, c) + "|";
    return all;
  }();
  auto unchanged = [&] {
    std::string all;
    for (int r = 1; r <= 5; ++r)
      for (int c = 1; c <= 11; ++c) all += s.Sheet->Cell(r, c) + "|";
    return all == before;
  };
  // The target field serves as a year for method 2 and as a treatment level for method 4.
  struct Case {
    int id, firstYr3, lastYr, target, fault;
  } cases[] = {
      {1, 2009, 0, 0, 3981},    // reads two years after 2009: beyond 2010
      {1, 1999, 0, 0, 3981},    // before the first year
      {4, 0, 2001, 500, 3981},  // needs two years before the last year of data
      {4, 0, 2011, 500, 3981},
      {4, 0, 2005, 50, 3982},    // the year before (2004) already holds the target: no gap to close
      {4, 0, 2005, 40, 3982},    // two years before
      {2, 0, 2005, 2003, 3981},  // target before the last year of data
  };
  for (const Case& c : cases) {
    QM_TFutureARTRec r;
    r.firstYr3 = c.firstYr3;
    r.lastYr = c.lastYr;
    r.targetYr = c.target;
    r.TargetTot = c.target;
    if (c.id == 4) r.TargetTot = c.target;
    // A refusal must tell its reason and leave every cell as it was, so the columns have to be
    // checked before anything is written.
    presenter.Expect(T(c.fault), 100, false, T(475));
    EXPECT_NE(s.RecalcAdultART(c.id, r), QM_TARTRecalcFault::None) << c.id << " " << c.lastYr;
    EXPECT_TRUE(unchanged()) << c.id << " " << c.lastYr;
  }
  // With a gap the pace is kept: 40 -> 50 -> 60 towards 100 closes on average 1/6 + 1/5 of it.
  QM_TFutureARTRec r;
  r.lastYr = 2005;
  r.TargetTot = 100;
  EXPECT_EQ(s.RecalcAdultART(4, r), QM_TARTRecalcFault::None);
  // The shares are 10/60 and 10/50, on average 0.1833. The year after 2005 therefore closes 0.1833
  // of the remaining 40 and reaches about 67.33.
  const double f = ((50.0 - 40) / (100 - 40) + (60.0 - 50) / (100 - 50)) / 2;
  EXPECT_NEAR(s.GBReturnNumberRC(2, 7), 60 + 40 * f, 1e-4);
}

TEST_F(HIVSheetsTest, SexRatioPatterns) {
  EXPECT_NEAR(QMHetoPatternValue(0), 0.2488, 1e-12);
  // The curve is still just above 1.5 at 22; from 23 on the value is the constant 1.5, which is
  // why the next checks are exact.
  EXPECT_NEAR(QMHetoPatternValue(22), 1.503, 5e-4);
  EXPECT_EQ(QMHetoPatternValue(23), 1.5);
  EXPECT_EQ(QMHetoPatternValue(40), 1.5);
  EXPECT_EQ(QMIDUPatternValue(0), 0.005);
  EXPECT_NEAR(QMIDUPatternValue(1), 0.1434 * std::log(2.0) - 0.0834, 1e-12);
  // The pattern starts counting three years after the start of the epidemic.
  Qm_THIVSexRatioSheet s;
  s.Create(grid, 1, "", &form);
  s.StartYr = 2001;  // d = 1: columns up to 3 are before the pattern
  s.HetoPattern();
  EXPECT_NEAR(s.GBReturnNumberRC(1, 3), 0.2488, 1e-5);
  // With StartYr 2001 the pattern's argument here is the column less 3: 0 in column 3, 1 in column
  // 4 and 2 in column 5.
  EXPECT_NEAR(s.GBReturnNumberRC(1, 4), QMHetoPatternValue(1), 1e-5);
  // Both patterns fill row 1, so the second one replaces the values of the first.
  s.IDUPattern();
  EXPECT_NEAR(s.GBReturnNumberRC(1, 3), 0.005, 1e-5);
  EXPECT_NEAR(s.GBReturnNumberRC(1, 5), QMIDUPatternValue(2), 1e-5);
}

TEST_F(HIVSheetsTest, PrevalenceStartYear) {
  // The projection must be rebuilt before Create. These years again make eleven columns, with 1985
  // in column 6.
  Years(1980, 1990);
  Qm_THIVPrevSheet s;
  QM_TEPPData epp;
  s.Create(grid, 1, "", &form, nullptr, &epp);
  EXPECT_EQ(s.GetHIVPrevStartYear(), 10);  // all 0: FinalIndex - 1
  // The result counts years from the first one, so it is the column of the earliest value above 0
  // less one: column 6 gives 5, and a later entry in column 1 gives 0.
  s.GBSetNumberRC(1, 6, 0.5);              // 1985
  EXPECT_EQ(s.GetHIVPrevStartYear(), 5);
  s.GBSetNumberRC(1, 1, 0.1);
  EXPECT_EQ(s.GetHIVPrevStartYear(), 0);
}

TEST_F(HIVSheetsTest, FourDecimalsShowAndTestTheValuesWithoutChangingThem) {
  SetQMIncidenceInput(1, 2, 0.12346);
  // Set before Create, which takes the number of decimals from it: 0.12346 is then shown as
  // 0.1235.
  SetQMFourDecPlaceID(1, true);
  QM_TIncidenceSheet s;
  QM_TEPPData epp;
  s.Create(grid, 1, "", &form, nullptr, nullptr, nullptr, &epp);
  EXPECT_EQ(s.Sheet->DisplayText(1, 2), "0.1235");
  s.FourDecimalToggleInc(false);
  EXPECT_EQ(s.Sheet->DisplayText(1, 2), "0.12");
  // The cell still returns every digit. If it were read back from the shown 0.12, switching
  // decimals and saving would lose data.
  EXPECT_EQ(s.GBReturnNumberRC(1, 2), 0.12346);
}

TEST_F(HIVSheetsTest, AgeDistributionWorkingCopyKeepsEveryPage) {
  // The stored 3 must not survive: the row shows 1 on loading, and 1 is also what GetSSData writes
  // back.
  SetQMDistOfHIV(1, 0, 1, 1, 6, 3);  // row 6 of the prevalence kind is fixed at 1
  SetQMDistOfHIV(1, 0, 1, 1, 5, 0.9);
  QM_TAgeDistHIVSheet s;
  s.Create(grid, 1, "", &form, 0);
  EXPECT_EQ(s.GBReturnNumberRC(6, 1), 1);
  EXPECT_EQ(s.GBReturnNumberRC(5, 1), 0.9);
  s.GBSetNumberRC(5, 1, 1.4);
  // Sex already names the new page when SetSSData runs, yet the 1.4 typed for sex 1 has to stay in
  // the working copy and return when Sex goes back to 1.
  s.Sex = 2;
  s.SetSSData();
  s.GBSetNumberRC(5, 1, 1.7);
  s.Sex = 1;
  s.SetSSData();
  EXPECT_EQ(s.GBReturnNumberRC(5, 1), 1.4);
  // One call saves the pages of both sexes, including the one that is not on screen.
  s.GetSSData();
  EXPECT_EQ(GetQMDistOfHIV(1, 0, 1, 1, 5), 1.4);
  EXPECT_EQ(GetQMDistOfHIV(1, 0, 1, 2, 5), 1.7);
  EXPECT_EQ(GetQMDistOfHIV(1, 0, 1, 1, 6), 1);
  // The incidence kind: every cell 0..1 with three decimals, row 6 included.
  s.PrevIncId = 1;
  // Changing PrevIncId takes SetSSData to have effect. Row 6 is then an ordinary cell with limits
  // 0 and 1 instead of a fixed 1.
  s.SetSSData();
  EXPECT_EQ(s.MaxAllowedVal(6, 1), 1);
  EXPECT_EQ(s.MinAllowedVal(6, 1), 0);
  EXPECT_EQ(s.RDec(3, 1), 3);
}

TEST_F(HIVSheetsTest, SurveyScalingWithoutASecondSurveyRunsToTheUnchangedFinalYear) {
  QM_TAgeDistHIVSheet s;
  s.Create(grid, 1, "", &form, 0);
  for (int c = 1; c <= 11; ++c)
    for (int g = 4; g <= 11; ++g) s.GBSetNumberRC(g, c, 2);
  // Survey 1: 25-29 the reference; 15-19 half of it.
  QM_TDHSSurveys surveys;
  // Index 1 is 15-19, index 3 is 25-29 and index 9 is the total, which must be above 0 for the
  // scaling to run.
  for (int sex = 1; sex <= 2; ++sex) {
    surveys.DHSDataInput(sex, 1) = 5;
    surveys.DHSDataInput(sex, 3) = 10;
    surveys.DHSDataInput(sex, 9) = 8;
  }
  s.Calc_DHS(surveys, 3, 0);
  // Factor of 15-19 = (5/10) / 2 = 0.25 in columns 1..3; column 11 unchanged; straight line between.
  EXPECT_NEAR(s.GBReturnNumberRC(4, 3), 0.5, 1e-5);
  EXPECT_NEAR(s.GBReturnNumberRC(4, 11), 2, 1e-5);
  // Eight steps lead from 0.5 in column 3 to 2 in column 11, 0.1875 each; four of them give 1.25.
  EXPECT_NEAR(s.GBReturnNumberRC(4, 7), 0.5 + 1.5 / 8 * 4, 1e-5);
  // Both totals 0: nothing happens.
  for (int sex = 1; sex <= 2; ++sex) surveys.DHSDataInput(sex, 9) = 0;
  s.Calc_DHS(surveys, 3, 0);
  EXPECT_NEAR(s.GBReturnNumberRC(4, 3), 0.5, 1e-5);
}

TEST_F(HIVSheetsTest, SurveyScalingOfTheSexRatio) {
  // Row 1 holds 2 in every year (2000..2010); the first survey in column 3, the second (if any) in 8. The
  // first factor is (women / men of survey 1) / 2, the second likewise; between the two, a straight line.
  struct Case {
    // For two surveys: (6/4)/2 = 0.75 turns 2 into 1.5 and (2.5/5)/2 = 0.25 turns it into 0.5.
    // Five steps of -0.2 lie between columns 3 and 8, so column 4 is 1.3 and column 7 is 0.7. The
    // factor is constant before the first survey and after the second.
    const char* what;
    double m1, w1, m2, w2;
    int second;
    double c1, c3, c4, c7, c8, c11;
  } cases[] = {
      {"one survey: towards the unchanged final year", 4, 6, 0, 0, 0, 1.5, 1.5, 1.5625, 1.75, 1.8125, 2},
      {"two surveys", 4, 6, 5, 2.5, 8, 1.5, 1.5, 1.3, 0.7, 0.5, 0.5},
      {"no men in survey 1: factor 0", 0, 6, 0, 0, 0, 0, 0, 0.25, 1, 1.25, 2},
      {"no men in survey 2: factor 0", 4, 6, 0, 3, 8, 1.5, 1.5, 1.2, 0.3, 0, 0},
      {"both survey-1 totals 0: nothing", 0, 0, 5, 2.5, 8, 2, 2, 2, 2, 2, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new grid and sheet for each case, because the scaling changes row 1 and the next case must
    // start from 2 again.
    GridData g;
    Qm_THIVSexRatioSheet s;
    s.Create(g, 1, "", &form);
    for (int c = 1; c <= 11; ++c) s.GBSetNumberRC(1, c, 2);
    QM_TDHSSurveys surveys;
    surveys.DHSDataInput(1, 9) = k.m1;
    surveys.DHSDataInput(2, 9) = k.w1;
    surveys.DHSDataInput2(1, 9) = k.m2;
    surveys.DHSDataInput2(2, 9) = k.w2;
    s.Calc_SexRatio(surveys, 3, k.second);
    const std::pair<int, double> want[] = {{1, k.c1}, {3, k.c3}, {4, k.c4},
                                           {7, k.c7}, {8, k.c8}, {11, k.c11}};
    for (const auto& [c, v] : want) EXPECT_NEAR(s.GBReturnNumberRC(1, c), v, 1e-6) << "column " << c;
  }
}

TEST_F(HIVSheetsTest, FeedingAndRegimenTotals) {
  Qm_TDistHIVMotherSheet m;
  m.Create(grid, 1, "", &form);
  // The parts add up to 100.1, which passes as rounding; with 33.5 in the last one the total is
  // 100.2 and is refused.
  m.GBSetNumberRC(3, 2, 33.4);
  m.GBSetNumberRC(6, 2, 33.3);
  m.GBSetNumberRC(9, 2, 33.4);
  m.ReCalcGrid();
  EXPECT_TRUE(m.Valid());
  m.GBSetNumberRC(9, 2, 33.5);
  m.ReCalcGrid();
  presenter.Expect(T(309) + " " + T(538) + " > 100", 100, false, T(475));
  EXPECT_FALSE(m.Valid());
  // The focus goes to the total in row 12, not to one of the parts.
  EXPECT_EQ(m.Sheet->Row(), 12);
  EXPECT_EQ(m.Sheet->Col(), 2);

  GridData grid2;
  Qm_TDisHIVPregSheet p;
  p.Create(grid2, 1, "", &form);
  Type(p, 5, 3, "40");
  Type(p, 4, 3, "120");  // a number sets the year's percentage of the pair to 0
  EXPECT_EQ(p.GBReturnNumberRC(5, 3), 0);
  EXPECT_EQ(p.GBReturnNumberRC(16, 3), 120);
  // Rows 8 and 11 hold percentages. Row 2 takes what is left of 100, and 100 - 60 - 50 = -10.
  Type(p, 8, 3, "60");
  Type(p, 11, 3, "50");
  EXPECT_EQ(p.GBReturnNumberRC(2, 3), -10);
  presenter.Expect(T(1840) + " " + T(538) + " < 0", 100, false, T(475));
  EXPECT_FALSE(p.Valid());
  // GetSSData does not check: the -10 that Valid has just refused is stored. A caller must ask
  // Valid first.
  p.GetSSData();
  EXPECT_EQ(GetQMDisHIVPreg(1, 6, 0, 3), 120);
  EXPECT_EQ(GetQMDisHIVPreg(1, 1, 1, 3), -10);
}

TEST_F(HIVSheetsTest, OneValueAndAFlagPairs) {
  Qm_TPerChildHIVPosMothCotSheet s;
  s.Create(grid, 1, "", &form);
  s.GBSetNumberRC(2, 1, 35);
  // Both cells of this pair are filled. The number 120 wins over the 50 percent, so the flag is
  // saved as 0, while the lone 35 percent above gets flag 1.
  s.GBSetNumberRC(4, 2, 120);
  s.GBSetNumberRC(5, 2, 50);
  s.GetSSData();
  EXPECT_EQ(GetQMChildTreatInputs(1, 1, 1), 35);
  EXPECT_EQ(GetQMCotrimPerNum(1, 1), 1.0);
  EXPECT_EQ(GetQMChildTreatInputs(1, 2, 2), 120);
  EXPECT_EQ(GetQMChildARTPerNum(1, 2), 0.0);
  // Decimals: early diagnosis and abortion percentages one, eligibility percentages none.
  GridData g1, g2, g3;  // the grids outlive the sheets bound to them
  Qm_TPCRSheet pcr;
  Qm_TAbortionSheet ab;
  Qm_TElgTreatmentChildrenSheet elg;
  pcr.Create(g1, 1, "", &form);
  ab.Create(g2, 1, "", &form);
  elg.Create(g3, 1, "", &form);
  EXPECT_EQ(pcr.RDec(1, 1), 1);
  EXPECT_EQ(ab.RDec(2, 1), 1);
  EXPECT_EQ(elg.RDec(8, 1), 0);
  EXPECT_EQ(s.RDec(2, 1), 2);
}

TEST_F(HIVSheetsTest, ProgressionPatternsAndTheChildSheetFromYearZero) {
  TQMData& d = QMData(1);
  // The first index picks the sheet, the next two are the arguments of SetPattern, then come the
  // column and the row: 33 is found by SetPattern(2, 1) in row 7, column 2.
  d.AdultProgPatternsDef(1, 2, 1, 2, 7) = 33;
  d.AdultProgPatternsDef(2, 1, 3, 1, 30) = 99;
  GridData g1, g2;  // the grids outlive the sheets bound to them
  Qm_TProgHIVtoNeedTreatSheet a;
  Qm_TProgNeedTreatToAidsDeathSheet b;
  Qm_TProgHIVtoNeedTreatChildSheet c;
  a.Create(grid, 1, "", &form);
  b.Create(g1, 1, "", &form);
  // Stored before Create so that it is loaded. The child sheet begins at year 0, so year 0 is row
  // 1, whereas the adult sheet's row 1 is labelled 1.
  SetQMChildrenHIVtoAIDS(1, 2, 0, 4.5);
  c.Create(g2, 1, "", &form);
  a.SetPattern(2, 1);
  b.SetPattern(1, 3);
  EXPECT_EQ(a.GBReturnNumberRC(7, 2), 33);
  EXPECT_EQ(b.GBReturnNumberRC(30, 1), 99);
  EXPECT_EQ(c.Sheet->Cell(1, 0), "0");
  EXPECT_EQ(c.GBReturnNumberRC(1, 2), 4.5);
  EXPECT_EQ(a.Sheet->Cell(1, 0), "1");
}

TEST_F(HIVSheetsTest, BreastfeedingDurationButton) {
  Qm_TMedDurBFSheet s;
  s.Create(grid, 1, "", &form);
  // The duration dialog is the third callback; the first two are left empty because this sheet's
  // button does not need them.
  SetQMHIVSheetDialogs({{}, {}, [](double& v) {
                          v = 18.5;
                          return true;
                        }});
  s.SheetButtonClick(2, 1);
  EXPECT_EQ(s.GBReturnNumberRC(1, 1), 18.5);
  SetQMHIVSheetDialogs({{}, {}, [](double&) { return false; }});
  s.SheetButtonClick(2, 1);
  EXPECT_EQ(s.GBReturnNumberRC(1, 1), 18.5);
  SetQMHIVSheetDialogs({});
}

}  // namespace
