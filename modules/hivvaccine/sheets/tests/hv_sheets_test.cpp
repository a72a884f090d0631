// The HIV-vaccine input sheets: their rows in both layouts of the men who have sex with men, what a cell
// shows of a stored value and what a typed value stores, the limits of the cells, the year columns and the
// totals of the risk-group distribution.

#include <functional>
#include <utility>

#include "framework/settings.h"
#include "modules/hivvaccine/sheets/tests/hv_sheets_fixture.h"

namespace hvsheettest {
namespace {

using TMaker = std::function<std::unique_ptr<HV_TRowSheet>()>;

// Each case picks a few landmark rows and checks which field element they hold, so a shift between
// the two layouts shows up at the first row it moves.
TEST_F(HVSheetsTest, RowsFollowTheLayoutOfTheMenWhoHaveSexWithMen) {
  // The pointer argument carries the sheet's type to the generic lambda and is not dereferenced.
  // The lambda returns a maker rather than a sheet, because the table is built before the loop
  // sets the layout that the sheet must be created in.
  const auto make = [this]<class S>(S*) -> TMaker {
    return [this] { return std::unique_ptr<HV_TRowSheet>(Make<S>()); };
  };
  struct Case {
    const char* sheet;
    // The value given to SetHVNumMSMRiskGroups: 0 for the layout with one group, 1 for the layout
    // with four.
    int msm;
    TMaker maker;
    int rows;
    std::vector<std::pair<int, int>> rowIndex;  // (row, field element it holds)
  };
  // The two prevalence cases show the pattern. With one group, row 7 holds element 7 and row 8
  // goes on with element 12. With four groups, element 7 is skipped, rows 7 to 10 hold elements 8
  // to 11 and element 12 moves to row 11, which accounts for the three extra rows (19 against 16).
  const Case cases[] = {
      {"prevalence",
       0,
       make((HV_TPrevalenceSheet*)nullptr),
       16,
       {{2, 2}, {7, 7}, {8, 12}, {10, 14}, {15, 19}, {16, 20}}},
      {"prevalence",
       1,
       make((HV_TPrevalenceSheet*)nullptr),
       19,
       {{7, 8}, {10, 11}, {11, 12}, {13, 14}, {19, 20}}},
      {"STI prevalence", 0, make((HV_TSTIPrevSheet*)nullptr), 9, {{2, 2}, {5, 6}, {7, 12}, {9, 14}}},
      {"STI prevalence", 1, make((HV_TSTIPrevSheet*)nullptr), 12, {{5, 7}, {8, 10}, {10, 12}}},
      {"behaviour", 0, make((HV_TBehaviorSheet*)nullptr), 15, {{2, 1}, {7, 6}, {10, 12}, {14, 16}}},
      {"behaviour", 1, make((HV_TBehaviorSheet*)nullptr), 18, {{7, 7}, {10, 10}, {13, 12}, {17, 16}}},
      {"condom use", 0, make((HV_TCondomUseSheet*)nullptr), 4, {{1, 2}, {3, 4}, {4, 6}}},
      {"condom use", 1, make((HV_TCondomUseSheet*)nullptr), 6, {{4, 7}, {5, 8}, {6, 9}}},
      {"partners", 0, make((HV_TNumPartSheet*)nullptr), 9, {{2, 2}, {5, 6}, {7, 11}, {9, 13}}},
      {"sex acts", 1, make((HV_TSexActsSheet*)nullptr), 11, {{5, 7}, {7, 9}, {9, 11}, {11, 13}}},
      {"married", 0, make((HV_TPercMarriedSheet*)nullptr), 10, {{1, 2}, {5, 6}, {7, 11}, {10, 14}}},
      {"married", 1, make((HV_TPercMarriedSheet*)nullptr), 13, {{5, 7}, {8, 10}, {10, 11}}},
      {"microbicides", 0, make((HV_TMicrobicideSheet*)nullptr), 4, {{1, 2}, {2, 3}, {3, 4}, {4, 6}}},
      {"microbicides", 1, make((HV_TMicrobicideSheet*)nullptr), 6, {{4, 7}, {6, 9}}},
      {"PrEP", 0, make((HV_TPrePSheet*)nullptr), 5, {{4, 5}, {5, 6}}},
      {"PrEP", 1, make((HV_TPrePSheet*)nullptr), 8, {{4, 5}, {5, 7}, {8, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sheet) + ", layout " + (c.msm == 0 ? "1" : "4"));
    // The layout has to be set before the maker runs, since the rows are checked on the sheet as
    // it was created.
    SetHVNumMSMRiskGroups(1, static_cast<uint8_t>(c.msm));
    const std::unique_ptr<HV_TRowSheet> s = c.maker();
    EXPECT_EQ(s->GetMaxRow(), c.rows);
    for (const auto& [row, index] : c.rowIndex) {
      // Sheet rows count from 1 while Rows() counts from 0, with the header row left out. The kind
      // is asserted first because the element index is compared for value rows, not for headings.
      ASSERT_EQ(s->Rows().at(static_cast<size_t>(row - 1)).Kind, HV_TSheetRow::rkValue) << row;
      EXPECT_EQ(s->Rows().at(static_cast<size_t>(row - 1)).Index, index) << row;
    }
  }
}

TEST_F(HVSheetsTest, AnEditReachesTheGroupOfItsLayoutOnly) {
  for (int msm : {0, 1}) {
    SCOPED_TRACE(msm);
    SetHVNumMSMRiskGroups(1, static_cast<uint8_t>(msm));
    // Elements of both layouts get a recognisable value on every pass, since the previous pass has
    // changed some of them. Whatever still reads 3.5 (or 1.5 for the microbicides) after the
    // write-back was left alone.
    for (int k = 7; k <= 11; ++k) SetHVPrevalence(1, k, 1, 3.5f);
    for (int r = 6; r <= 9; ++r) SetHVMicrobicidePercent(1, r, 1, 1.5f);
    auto prevalence = Make<HV_TPrevalenceSheet>();
    // The same cell leads to different elements: row 7 is element 7 with one group and element 8
    // with four, so the 9 must land in one and leave the other at 3.5.
    ASSERT_TRUE(Type(*prevalence, 7, 1, "9"));
    prevalence->GetSSData();
    EXPECT_EQ(GetHVPrevalence(1, 7, 1), msm == 0 ? 9 : 3.5f);
    EXPECT_EQ(GetHVPrevalence(1, 8, 1), msm == 0 ? 3.5f : 9);
    EXPECT_EQ(GetHVPrevalence(1, 9, 1), 3.5f);
    // Row 1 is the men's heading: merged, locked, no value.
    EXPECT_EQ(prevalence->Sheet->Cell(1, 0), T(827));
    EXPECT_TRUE(prevalence->Sheet->IsMerged(1, 1));
    EXPECT_FALSE(prevalence->Sheet->CanEdit(1, 1));
    EXPECT_EQ(prevalence->Sheet->Cell(1, 1), "");

    auto microbicides = Make<HV_TMicrobicideSheet>();
    // Filling every visible row makes the hidden elements stand out: with one group the four rows
    // reach element 6 but not 7 to 9, and with four groups the six rows reach 7 to 9 but not 6.
    for (int r = 1; r <= microbicides->GetMaxRow(); ++r) ASSERT_TRUE(Type(*microbicides, r, 1, "20"));
    microbicides->GetSSData();
    EXPECT_EQ(GetHVMicrobicidePercent(1, 6, 1), msm == 0 ? 20 : 1.5f);
    for (int r = 7; r <= 9; ++r) EXPECT_EQ(GetHVMicrobicidePercent(1, r, 1), msm == 0 ? 1.5f : 20) << r;
  }
}

TEST_F(HVSheetsTest, TheImpactMatrixShowsTenOrSeventeenColumnsUnderTwoHeaderRows) {
  SetHVImpactMatrix(1, 3, 4, -7.5);  // a column of the four groups
  // This value has more decimals than its cell keeps, so writing the sheet back changes it even
  // though nobody types there.
  SetHVImpactMatrix(1, 9, 2, -0.26);
  for (int msm : {0, 1}) {
    SCOPED_TRACE(msm);
    SetHVNumMSMRiskGroups(1, static_cast<uint8_t>(msm));
    auto s = Make<HV_TImpactMatrixSheet>();
    // The sheet column whose matrix column is 13. With one group, six columns before it are
    // hidden, so it moves from 13 to 7. One more is hidden after it, which makes the last column
    // 10 instead of 17.
    const int ageColumn = msm == 0 ? 7 : 13;
    ASSERT_EQ(s->GetMaxCol(), msm == 0 ? 10 : 17);
    EXPECT_EQ(s->GetMaxRow(), 20);
    EXPECT_EQ(s->Sheet->FixedRows(), 2);
    EXPECT_EQ(s->ImpactColumnOf(ageColumn), 13);
    EXPECT_EQ(s->ImpactColumnOf(s->GetMaxCol()), 17);
    EXPECT_EQ(s->Sheet->Cell(0, 1), T(1781));
    EXPECT_EQ(s->Sheet->Cell(1, 1), T(1546));
    EXPECT_EQ(s->Sheet->Cell(0, ageColumn), T(1783));
    EXPECT_EQ(s->Sheet->Cell(1, ageColumn), T(1545));
    EXPECT_TRUE(s->Sheet->IsMerged(1, ageColumn + 1));  // the next title covers both header rows
    // Interventions 5 and 6 keep their 0.075 years in three decimals; -0.26 comes back as -0.3.
    EXPECT_EQ(s->RDec(6, ageColumn), 3);
    EXPECT_EQ(s->RDec(6, 1), 1);
    // The two header rows are rows 0 and 1, so row 2 is intervention 1 and row 6, checked above,
    // is intervention 5.
    ASSERT_TRUE(Type(*s, 2, 1, "-12.5"));
    s->GetSSData();
    // Exact equality matters here: with the one decimal of the other columns, 0.075 would come
    // back as 0.1.
    EXPECT_EQ(GetHVImpactMatrix(1, 5, 13), 0.075);
    EXPECT_EQ(GetHVImpactMatrix(1, 6, 13), 0.075);
    EXPECT_DOUBLE_EQ(GetHVImpactMatrix(1, 9, 2), -0.3);
    EXPECT_EQ(GetHVImpactMatrix(1, 1, 1), -12.5);
    // Hidden in layout 1, shown with one decimal in layout 4.
    EXPECT_EQ(GetHVImpactMatrix(1, 3, 4), -7.5);
    // The write-back has just left -0.3 in the data. Without restoring -0.26 the second pass would
    // start from an already rounded value and its check would prove nothing.
    SetHVImpactMatrix(1, 9, 2, -0.26);
  }
}

TEST_F(HVSheetsTest, CellsShowStoredValuesInTheirFormatAndStoreWhatIsTyped) {
  // Shares are stored as fractions and shown in percent: 0.125 appears as 12.50, and a typed 40 is
  // stored as 0.4.
  SetHVSTIPrev(1, 3, 5, 0.125f);
  SetHVCondomPercent(1, 4, 5, 0.5f);
  // The same cost goes into two interventions whose rows differ in decimals, so that the row's
  // format alone explains the different results, 12346 and 12345.67.
  SetHVintervUnitCosts(1, 1, 5, 12345.67f);
  SetHVintervUnitCosts(1, 2, 5, 12345.67f);
  SetHVNumPart(1, 3, 5, 1.25f);
  SetHVVacCoverage(1, 1, 16, 7);
  struct Case {
    const char* what;
    std::function<std::unique_ptr<GB_TADVGrid>()> make;
    int row, col;
    const char* shown;  // the cell as it shows the stored value
    // Null when nothing is typed; the case then checks what a plain write-back makes of the stored
    // value.
    const char* typed;
    std::function<double()> stored;  // what the typed value stores
    // Values stored in single precision are compared with float literals such as 0.4f. Widened to
    // double, 0.4f differs from 0.4 by about 6e-9, which EXPECT_DOUBLE_EQ would not accept.
    double expected;
  };
  // The order of the two integer cases matters, as they share a cell: the first types 12.5, which
  // is stored as 12, and the second expects to see that 12 before 13.5 becomes 14. The stage
  // duration rounds the same way, from 6.5 to 6.
  const Case cases[] = {
      {"STI prevalence in percent", [this] { return std::unique_ptr<GB_TADVGrid>(Make<HV_TSTIPrevSheet>()); },
       3, 5, "12.50", "40", [] { return GetHVSTIPrev(1, 3, 5); }, 0.4f},
      {"condom use in percent", [this] { return std::unique_ptr<GB_TADVGrid>(Make<HV_TCondomUseSheet>()); },
       3, 5, "50.00", "62.5", [] { return GetHVCondomPercent(1, 4, 5); }, 0.625f},
      {"an integer, half down to even",
       [this] { return std::unique_ptr<GB_TADVGrid>(Make<HV_TConfigSheet>()); }, 3, 1, "0", "12.5",
       [] { return GetHVsecStudentsPerTeacher(1); }, 12},
      {"an integer, half up to even",
       [this] { return std::unique_ptr<GB_TADVGrid>(Make<HV_TConfigSheet>()); }, 3, 1, "12", "13.5",
       [] { return GetHVsecStudentsPerTeacher(1); }, 14},
      {"a unit cost without decimals",
       [this] { return std::unique_ptr<GB_TADVGrid>(Make<HV_TGeneralPopSheet>()); }, 1, 5, "12,346", nullptr,
       [] { return GetHVintervUnitCosts(1, 1, 5); }, 12346},
      {"a unit cost with three", [this] { return std::unique_ptr<GB_TADVGrid>(Make<HV_TGeneralPopSheet>()); },
       2, 5, "12,345.670", nullptr, [] { return GetHVintervUnitCosts(1, 2, 5); }, 12345.67f},
      {"partners keep two decimals",
       [this] { return std::unique_ptr<GB_TADVGrid>(Make<HV_TNumPartSheet>()); }, 3, 5, "1.25", "1.5",
       [] { return GetHVNumPart(1, 3, 5); }, 1.5},
      {"a stage duration in whole years",
       [this] { return std::unique_ptr<GB_TADVGrid>(Make<HV_TInfectiousnessSheet>()); }, 11, 1, "8.00", "6.5",
       [] { return GetHVYearsInAsymptomaticStage(1); }, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<GB_TADVGrid> s = c.make();
    EXPECT_EQ(s->Sheet->DisplayText(c.row, c.col), c.shown);
    if (c.typed) {
      ASSERT_TRUE(Type(*s, c.row, c.col, c.typed));
    }
    // Runs for untyped cases too: this is the step that turns the unit cost 12345.67 into the
    // 12346 its cell shows.
    s->GetSSData();
    EXPECT_DOUBLE_EQ(c.stored(), c.expected);
  }
}

TEST_F(HVSheetsTest, OneCoverageForAllAdultsIsKeptForMenAndWomen) {
  SetHVHVCovType(1, 0);
  // Element 1 is not on the sheet under this coverage type; its 7 must survive the write-back.
  SetHVVacCoverage(1, 1, 16, 7);
  auto s = Make<HV_TVaccineCovSheet>();
  ASSERT_EQ(s->GetMaxRow(), 1);
  EXPECT_EQ(s->Sheet->Cell(1, 0), T(846));
  ASSERT_EQ(s->Sheet->Cell(0, 6), "2015");
  // Column 1 is 2010, year index 11, so column 6 is 2015, index 16. The one typed 60 must arrive
  // in both elements 0 and 11, while index 15 beside it stays 0.
  ASSERT_TRUE(Type(*s, 1, 6, "60"));
  s->GetSSData();
  EXPECT_EQ(GetHVVacCoverage(1, 0, 16), 60);
  EXPECT_EQ(GetHVVacCoverage(1, 11, 16), 60);
  EXPECT_EQ(GetHVVacCoverage(1, 1, 16), 7);
  EXPECT_EQ(GetHVVacCoverage(1, 0, 15), 0);
}

TEST_F(HVSheetsTest, CellsRefuseValuesOutsideTheirLimits) {
  const auto sheet = [this]<class S>(S*) {
    return std::function<std::unique_ptr<GB_TADVGrid>()>(
        [this] { return std::unique_ptr<GB_TADVGrid>(Make<S>()); });
  };
  struct Case {
    const char* what;
    std::function<std::unique_ptr<GB_TADVGrid>()> make;
    int row, col;
    const char* typed;
    bool taken;
  };
  // Several pairs close in on a limit from both sides. For the Integer fields it is the largest
  // signed 32-bit value: 2147483647 is taken and 2147483648 refused, while the Double field takes
  // 9999999999.
  const Case cases[] = {
      {"initial pulse", sheet((HV_TInfectiousnessSheet*)nullptr), 20, 1, "0.02", false},
      {"initial pulse", sheet((HV_TInfectiousnessSheet*)nullptr), 20, 1, "0.0095", true},
      {"age at first sex", sheet((HV_TAgeFirstSexSheet*)nullptr), 1, 3, "14", false},
      {"age at first sex", sheet((HV_TAgeFirstSexSheet*)nullptr), 2, 3, "15", true},
      {"behaviour effect", sheet((HV_TBehavEffectsSheet*)nullptr), 1, 1, "-100.5", false},
      {"behaviour effect", sheet((HV_TBehavEffectsSheet*)nullptr), 2, 1, "-100", true},
      {"partners", sheet((HV_TNumPartSheet*)nullptr), 2, 1, "1000", true},
      {"partners", sheet((HV_TNumPartSheet*)nullptr), 2, 1, "1000.5", false},
      {"sex acts", sheet((HV_TSexActsSheet*)nullptr), 9, 31, "1000.01", false},
      {"recruitment", sheet((HV_TIncRecruitmentSheet*)nullptr), 8, 1, "100.5", false},
      {"recruitment", sheet((HV_TIncRecruitmentSheet*)nullptr), 8, 1, "99.75", true},
      {"an Integer field", sheet((HV_TConfigSheet*)nullptr), 8, 1, "2147483647", true},
      {"an Integer field", sheet((HV_TConfigSheet*)nullptr), 3, 1, "2147483648", false},
      {"a Double field", sheet((HV_TConfigSheet*)nullptr), 6, 1, "9999999999", true},
      {"force of infection", sheet((HV_TForceInfecSheet*)nullptr), 1, 1, "1.5", false},
      {"needle sharing", sheet((HV_TForceInfecSheet*)nullptr), 3, 1, "55", true},
      {"vaccine parameter 3", sheet((HV_TVaccineParSheet*)nullptr), 3, 1, "450", true},
      {"support function", sheet((HV_TSupportFunctionsSheet*)nullptr), 1, 1, "100.1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + c.typed);
    const std::unique_ptr<GB_TADVGrid> s = c.make();
    // The message comes up while the edit is being committed, so the scripted presenter must know
    // of it before Type is called. Nothing is written back in this loop, so a value taken in one
    // case does not reach the next.
    if (!c.taken) ExpectRange(*s, c.row, c.col);
    EXPECT_EQ(Type(*s, c.row, c.col, c.typed), c.taken);
  }
  // A large integer is stored whole. The configuration's one column of values is headed as such.
  auto config = Make<HV_TConfigSheet>();
  EXPECT_EQ(config->Sheet->Cell(0, 1), "#1550");
  ASSERT_TRUE(Type(*config, 8, 1, "2147483647"));
  config->GetSSData();
  // A detour through single precision would show here, since the nearest float to 2147483647 is
  // 2147483648.
  EXPECT_EQ(GetHVnumHospitalBeds(1), 2147483647);
}

TEST_F(HVSheetsTest, YearColumns) {
  // Year index 1 is 2000, so index 10 is 2009, just before the first column of the vaccine
  // coverage.
  SetHVVacCoverage(1, 0, 10, 4);
  auto coverage = Make<HV_TVaccineCovSheet>();
  ASSERT_EQ(coverage->GetMaxCol(), 21);
  EXPECT_EQ(coverage->Sheet->Cell(0, 1), "2010");
  EXPECT_EQ(coverage->Sheet->Cell(0, 21), "2030");
  EXPECT_EQ(coverage->YearOfCol(1), 11);
  auto cost = Make<HV_TCostSheet>();
  ASSERT_EQ(cost->GetMaxCol(), 31);
  EXPECT_EQ(cost->Sheet->Cell(0, 1), "2000");
  EXPECT_EQ(cost->Sheet->Cell(0, 31), "2030");
  auto interventions = Make<HV_TIntCoverageSheet>();
  ASSERT_EQ(interventions->GetMaxCol(), 21);
  EXPECT_EQ(interventions->Sheet->Cell(0, 1), "2010");
  coverage->GetSSData();
  EXPECT_EQ(GetHVVacCoverage(1, 0, 10), 4);  // 2009, before the columns

  // The coverage changes start at the base year; one beyond the projection shows no column.
  SetHVIntCoverage(1, 3, 31, 45);
  // Index 31 is 2030, the last year of the projection, so 32 lies one past it. The 45 stored in
  // that last year must survive writing back a sheet that has no columns.
  SetHVOstrelCurYearIdx(1, 32);
  auto none = Make<HV_TIntCoverageSheet>();
  EXPECT_EQ(none->GetMaxCol(), 0);
  none->GetSSData();
  EXPECT_EQ(GetHVIntCoverage(1, 3, 31), 45);
}

TEST_F(HVSheetsTest, VaccineCoverageOfAProjectionStartingAfterOrEndingBefore2010) {
  // The projection made by SetUp is closed first so that the new one gets number 1, which Make
  // uses by default.
  CloseAllProjections();
  ASSERT_EQ(NewProjection("Late", 2015, 2040, {GB_ModHIVVaccine}), 1);
  SetHVVacCoverage(1, 0, 1, 33);
  auto late = Make<HV_TVaccineCovSheet>();
  // The columns start at 2010 or at the first year of the projection, whichever is later: 2015 to
  // 2040 gives 26 columns, and column 1 is year index 1.
  ASSERT_EQ(late->GetMaxCol(), 26);
  EXPECT_EQ(late->Sheet->Cell(0, 1), "2015");
  EXPECT_EQ(late->YearOfCol(1), 1);
  EXPECT_EQ(late->GBReturnNumberRC(1, 1), 33);
  late.reset();

  CloseAllProjections();
  ASSERT_EQ(NewProjection("Early", 1980, 2005, {GB_ModHIVVaccine}), 1);
  // Index 26 is 2005, the last year of this projection. With no year from 2010 on there is no
  // column, and the write-back must leave the 12 as it is.
  SetHVVacCoverage(1, 0, 26, 12);
  auto early = Make<HV_TVaccineCovSheet>();
  EXPECT_EQ(early->GetMaxCol(), 0);
  early->GetSSData();
  EXPECT_EQ(GetHVVacCoverage(1, 0, 26), 12);
}

TEST_F(HVSheetsTest, TheRiskGroupsOfEachSexMustTotalOneHundred) {
  struct Case {
    std::vector<const char*> men;    // groups 1..6
    std::vector<const char*> women;  // groups 1..5
    int message;                     // 0: valid; -1: the range message of the base check
  };
  // The first case's women add up to 99.995 and still pass, whereas 99.98 for the men or 100.02
  // for the women fails. In the last case the men have 99 and the women 101: together they make
  // 200, yet both sexes are wrong and a message of its own says so.
  const Case cases[] = {
      {{"10", "20", "30", "20", "15", "5"}, {"20", "20", "20", "20", "19.995"}, 0},
      {{"10", "20", "30", "20", "14.98", "5"}, {"20", "20", "20", "20", "20"}, 2893},
      {{"10", "20", "30", "20", "15", "5"}, {"20", "20", "20", "20", "20.02"}, 2894},
      {{"10", "20", "30", "20", "14", "5"}, {"20", "20", "20", "20", "21"}, 2895},
  };
  SetHVNumMSMRiskGroups(1, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    auto s = Make<HV_TBehaviorSheet>();
    // Row 1 is a heading, so the men's groups 1 to 6 fill rows 2 to 7 and their total is row 8.
    // After the women's heading in row 9, their groups fill rows 10 to 14, with the total in row
    // 15.
    for (size_t i = 0; i < c.men.size(); ++i) ASSERT_TRUE(Type(*s, 2 + static_cast<int>(i), 1, c.men[i]));
    for (size_t i = 0; i < c.women.size(); ++i)
      ASSERT_TRUE(Type(*s, 10 + static_cast<int>(i), 1, c.women[i]));
    EXPECT_EQ(s->MaleTotalRow(), 8);
    EXPECT_EQ(s->FemaleTotalRow(), 15);
    EXPECT_FALSE(s->Sheet->CanEdit(8, 1));
    if (c.message == 0) {
      EXPECT_NEAR(s->GBReturnNumberRC(8, 1), 100, 1e-9);
    }
    if (c.message != 0) ExpectMessage(c.message);
    EXPECT_EQ(s->Valid(), c.message == 0);
  }
  // A cell above 100 fails the cell check; the totals are not looked at.
  auto s = Make<HV_TBehaviorSheet>();
  // The value is put straight into the cell because the user's way in, through Type, checks the
  // limits first. The grid is then recalculated explicitly so that the totals follow the 120.
  s->GBSetNumberRC(3, 1, 120);
  s->ReCalcGrid();
  ExpectRange(*s, 3, 1);
  EXPECT_FALSE(s->Valid());

  // With four groups the single group's share is neither shown nor counted.
  SetHVBehavior(1, 6, 1, 40);
  SetHVNumMSMRiskGroups(1, 1);
  auto four = Make<HV_TBehaviorSheet>();
  EXPECT_EQ(four->GetMaxRow(), 18);
  // With four groups, rows 2 to 6 hold elements 1 to 5 and rows 7 to 10 the four groups, which
  // pushes the men's total from row 8 to row 11.
  EXPECT_EQ(four->MaleTotalRow(), 11);
  double groups1To5 = 0;
  for (int r = 1; r <= 5; ++r) groups1To5 += GetHVBehavior(1, r, 1);
  EXPECT_NEAR(four->GBReturnNumberRC(11, 1), groups1To5, 1e-9);
  four->GetSSData();
  EXPECT_EQ(GetHVBehavior(1, 6, 1), 40);
}

}  // namespace
}  // namespace hvsheettest
