// The summary and results steps of the HIV part: what they count, by which ages, groups and sexes, and which
// cells they leave alone.

#include <gtest/gtest.h>

#include "framework/language.h"
#include "hiv_fixture.h"
#include "platform/core/errors.h"

namespace {

using hivtest::HivTest;

class HivSummary : public HivTest {
protected:
  static constexpr int t = 3;
  void SetUp() override {
    HivTest::SetUp();
    Begin(t);
    Cell(20, t, 1, 3, 1) = 10;  // reached need this year (group 5)
    Cell(20, t, 1, 3, 2) = 5;
    Cell(20, t, 1, 4, 2) = 20;
    Cell(70, t, 1, 5, 1) = 3;  // group 15
    Cell(70, t, 1, 6, 3) = 4;
    Cell(10, t, 2, 4, 1) = 6;    // a child on treatment (group 3)
    Cell(80, t, 2, 3, 1) = 2;    // group 17
    Cell(20, t, 1, 3, 0) = -99;  // a stale total, recomputed
    for (int s = 0; s <= 2; ++s)
      for (int g = 0; g <= 17; ++g) SetQMNewlyNeedFL(1, t, s, g, 99);
  }
};

TEST_F(HivSummary, CountsNeedByGroupAndTheAdultTotals) {
  TQMHIVYear year;
  SumQMHIVNeed(1, t, W(), year);
  EXPECT_DOUBLE_EQ(year.NFL, 10 + 5 + 20 + 2);
  EXPECT_DOUBLE_EQ(year.NSL, 3 + 4);
  EXPECT_DOUBLE_EQ(year.OnFL, 20);
  EXPECT_DOUBLE_EQ(year.OnSL, 4);
  EXPECT_FLOAT_EQ(Cell(20, t, 1, 3, 0), 15);

  // Newly in need: slot 1 of state 3, ages 15 and over; groups 1..17 of sexes 1 and 2 are rewritten.
  EXPECT_EQ(GetQMNewlyNeedFL(1, t, 1, 5), 10);
  EXPECT_EQ(GetQMNewlyNeedFL(1, t, 2, 17), 2);
  EXPECT_EQ(GetQMNewlyNeedFL(1, t, 2, 3), 0);
  EXPECT_EQ(GetQMNewlyNeedFL(1, t, 1, 0), 99);

  // Need (states 3 and 4) by group counts children too; the total need of row 2 only ages 15 and over.
  EXPECT_EQ(GetQMNeedFL(1, t, 1, 5), 35);
  EXPECT_EQ(GetQMNeedFL(1, t, 1, 15), 0);
  EXPECT_EQ(GetQMNeedFL(1, t, 2, 3), 6);
  EXPECT_EQ(GetQMNeedFL(1, t, 2, 17), 2);
  EXPECT_EQ(GetQMNeedFL(1, t, 1, 0), 35);
  EXPECT_EQ(GetQMNeedFL(1, t, 2, 0), 8);
  EXPECT_EQ(GetQMNeedFL(1, t, 0, 3), 6);
  EXPECT_EQ(GetQMNeedFL(1, t, 0, 0), 43);
  EXPECT_EQ(GetQMARTCalc_15Plus(1, 2, 0, t), 15 + 3 + 2 + 20 + 4);
}

TEST_F(HivSummary, ResultsCountTheStatesAfterTheYearsSteps) {
  TQMHIVYear year;
  SumQMHIVNeed(1, t, W(), year);  // NeedFL (group 5 of men: 35) before the year's enrolment and deaths
  Cell(22, t, 1, 4, 1) = 40;      // enrolled later in the year: on treatment beyond the need counted
  Cell(16, t, 2, 7, 2) = 1;       // breastfeeding infections grown up
  Cell(0, t, 1, 2, 1) = 100;      // perinatal: counted by the mother-to-child step, not here
  Cell(3, t, 1, 2, 1) = 2;        // new infections of ages 1..4 join group 1
  Cell(20, t, 1, 2, 1) = 5;
  Cell(0, t, 2, 7, 1) = 8;
  SetQMNewInfections(1, t, 1, 1, 7);
  for (int g = 2; g <= 17; ++g) SetQMNewInfections(1, t, g, 1, 99);
  SetQMAIDSDeaths(1, t, 5, 1, 1.5);
  SetQMAIDSDeaths(1, t, 17, 2, 2.5);
  WriteQMHIVResults(1, t, W());

  EXPECT_EQ(GetQMNewInfections(1, t, 1, 1), 9);
  EXPECT_EQ(GetQMNewInfections(1, t, 5, 1), 5);
  EXPECT_EQ(GetQMNewInfections(1, t, 6, 1), 0);
  EXPECT_EQ(GetQMNewInfections(1, t, 0, 1), 14);
  EXPECT_EQ(GetQMNewInfections(1, t, 0, 0), 14);

  EXPECT_EQ(GetQMHIV(1, t, 1, 5), 10 + 5 + 20 + 40 + 5);
  EXPECT_EQ(GetQMHIV(1, t, 1, 1), 102);
  EXPECT_EQ(GetQMHIV(1, t, 2, 4), 1);
  EXPECT_EQ(GetQMAIDS(1, t, 1, 5), 15);
  EXPECT_EQ(GetQMOnFL(1, t, 1, 5), 60);
  EXPECT_EQ(GetQMOnSL(1, t, 1, 15), 4);
  // Unmet need is not limited at 0.
  EXPECT_EQ(GetQMUnmetNeedFL(1, t, 1, 5), 35 - 60);
  EXPECT_EQ(GetQMUnmetNeedFL(1, t, 0, 0), 43 - 66);
  EXPECT_EQ(GetQMARTCalc_15Plus(1, 3, 0, t), 60 + 4);
  EXPECT_EQ(GetQMARTCalc_15Plus(1, 4, 0, t), 15 + 2);

  EXPECT_EQ(GetQMAIDSDeaths(1, t, 0, 1), 1.5);
  EXPECT_EQ(GetQMAIDSDeaths(1, t, 0, 0), 4);
  EXPECT_EQ(GetQMAIDSDeaths(1, t, 17, 0), 2.5);
  EXPECT_EQ(GetQMHIV(1, t, 0, 0), 102 + 80 + 7 + 1 + 6 + 2 + 8);
  EXPECT_EQ(GetQMHIVPop1517(1, t, 2), 1);
  EXPECT_EQ(GetQMHIVPop1517(1, t, 0), 1);
  EXPECT_EQ(GetQMHIVPopUnder1(1, t, 1), 100);
  EXPECT_EQ(GetQMHIVPopUnder1(1, t, 0), 108);
}

TEST_F(HivTest, ADivisionByZeroEndsTheYearWithTheCalculationError) {
  // Prevalence mode without any adult: the sex split of the target divides 0 by 0.
  D().PrevIncID = 0;
  D().HIVSexRatio[3] = 1;
  Begin(3);
  try {
    QMProjectHIVYear(1, 3, W());
    ADD_FAILURE() << "no error";
  } catch (const plat::ECalcError& e) {
    EXPECT_EQ(e.Message(), GetStr(500));
  }
}

}  // namespace
