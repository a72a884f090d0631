// Adult steps of the HIV part: progression to need and its curves around the switch of eligibility,
// failure of treatment, enrolment towards the targets, and AIDS deaths.

#include <gtest/gtest.h>

#include "hiv_fixture.h"
#include "modules/demography/engine/hiv_adult.h"

namespace {

using hivtest::HivTest;

class HivAdult : public HivTest {
protected:
  // User curve C(x) = 10 x (capped at 100), default curve A1(x) = 8 x for pattern 1, cd4 index 2.
  void Curves() {
    for (int s = 1; s <= 2; ++s)
      for (int x = 0; x <= 30; ++x) {
        D().HIVtoAIDS(s, x) = std::min(100, 10 * x);
        D().AdultProgPatternsDef(1, 1, 2, s, x) = 8 * x;
      }
    D().ProgPattern = 0;
  }
};

TEST_F(HivAdult, ProgressionFollowsTheCurveOfTheYearAroundTheSwitch) {
  Curves();
  const int t = 5;  // calendar year 2004
  struct Case {
    int ce, switchYear;
    double P;  // for those infected two years ago (slot 3): from the curve between x = 2 and 3
  } cases[] = {
      {1, 2000, 10.0 / 80},         // eligibility index 1: the switch year has no effect
      {2, 2010, 10.0 / 80},         // before the switch year: the user curve
      {2, 2004, (24.0 - 20) / 80},  // the switch year mixes the default curve at 3 and the user curve at 2
      {2, 2000, 8.0 / 84},          // after it: the default curve
  };
  for (const Case& c : cases) {
    Begin(t);
    D().cd4Eligibility = uint8_t(c.ce);
    D().SwitchYear = c.switchYear;
    Cell(30, t, 1, 2, 3) = 1000;
    ProgressQMAdultHIV(1, t, W());
    EXPECT_NEAR(Cell(30, t, 1, 3, 1), 1000 * c.P, 1e-3) << "ce " << c.ce << " switch " << c.switchYear;
    EXPECT_NEAR(Cell(30, t, 1, 2, 3), 1000 * (1 - c.P), 1e-3);
  }
}

TEST_F(HivAdult, ProgressionStopsWhereTheCurveReaches100AndAfter29Years) {
  Curves();
  D().cd4Eligibility = 1;
  // x = 10 reaches 100: those infected 10 years ago (slot 11) no longer progress; 30 years ago neither.
  const int t = 40;
  Begin(t);
  Cell(40, t, 2, 2, 10) = 100;  // 9 years: from 90 to 100, everybody
  Cell(40, t, 2, 2, 11) = 100;
  Cell(60, t, 2, 2, 31) = 100;
  ProgressQMAdultHIV(1, t, W());
  EXPECT_FLOAT_EQ(Cell(40, t, 2, 2, 10), 0);
  EXPECT_FLOAT_EQ(Cell(40, t, 2, 2, 11), 100);
  EXPECT_FLOAT_EQ(Cell(40, t, 2, 3, 1), 100);
  EXPECT_FLOAT_EQ(Cell(60, t, 2, 2, 31), 100);
  EXPECT_FLOAT_EQ(Cell(60, t, 2, 3, 1), 0);
}

TEST_F(HivAdult, TheLastYearOfALongProjectionStaysInsideTheSlots) {
  Years(2000, 2100);
  Curves();
  Begin(101);
  Cell(20, 101, 1, 2, 101) = 5;
  EXPECT_NO_THROW(ProgressQMAdultHIV(1, 101, W()));
  EXPECT_FLOAT_EQ(Cell(20, 101, 1, 2, 101), 5);
}

TEST_F(HivAdult, DefaultCurvesNeedAValidPatternOnlyAfterTheSwitch) {
  Curves();
  D().cd4Eligibility = 4;
  D().SwitchYear = 2020;
  Begin(5);
  EXPECT_NO_THROW(ProgressQMAdultHIV(1, 5, W()));  // before the switch: never read
  D().SwitchYear = 2000;
  EXPECT_THROW(ProgressQMAdultHIV(1, 5, W()), plat::ERangeError);
}

TEST_F(HivAdult, TreatmentFailureMovesFirstLineAndKillsSecondLine) {
  const int t = 6, a = 33;  // group 7
  Begin(t);
  D().PropSurvFYART[t] = 0.8;
  D().SurvARTadultSY = 0.9;
  for (int d = 1; d <= 3; ++d) Cell(a, t, 2, 4, d) = 100;
  Cell(a, t, 2, 6, 2) = 100;
  Cell(a, t, 2, 6, 3) = 100;
  ProgressQMAdultHIV(1, t, W());
  EXPECT_FLOAT_EQ(Cell(a, t, 2, 4, 1), 100);  // started this year: no failure
  EXPECT_NEAR(Cell(a, t, 2, 4, 2), 80, 1e-4);
  EXPECT_NEAR(Cell(a, t, 2, 4, 3), 90, 1e-4);
  EXPECT_NEAR(Cell(a, t, 2, 5, 1), 30, 1e-4);
  EXPECT_NEAR(Cell(a, t, 2, 6, 2), 80, 1e-4);
  EXPECT_NEAR(Cell(a, t, 2, 6, 3), 90, 1e-4);
  EXPECT_NEAR(GetQMAIDSDeaths(1, t, 7, 2), 30, 1e-4);
  EXPECT_NEAR(W().QMAidsDeathsBySingleAge(a, 2, t), 30, 1e-4);
  EXPECT_EQ(GetQMAIDSDeaths(1, t, 7, 1), 0);
}

// Untreated need: 60 at age 30 (men, two slots), 40 at age 40 (women); 100 on first line at age 50.
class HivEnrolment : public HivAdult {
protected:
  static constexpr int t = 4;
  void SetUp() override {
    HivAdult::SetUp();
    Fill();
  }
  void Fill() {
    Begin(t);
    Cell(30, t, 1, 3, 1) = 30;
    Cell(30, t, 1, 3, 2) = 30;
    Cell(40, t, 2, 3, 1) = 40;
    Cell(50, t, 1, 4, 3) = 100;
    Cell(35, t, 1, 5, 1) = 50;
    Cell(45, t, 1, 6, 2) = 10;
  }
  TQMHIVYear Enrol() {
    TQMHIVYear year;
    Totals(t);
    SumQMHIVNeed(1, t, W(), year);
    EnrolQMAdultTreatment(1, t, W(), year);
    return year;
  }
};

TEST_F(HivEnrolment, NewPatientsComeFromEveryAgeInProportionToItsNeed) {
  struct Case {
    const char* name;
    double last, now;
    uint8_t perNum;
    double newFL;
  } cases[] = {
      {"numbers", 120, 160, 0, 40},            // mean 140 less the 100 on treatment
      {"percentages", 50, 70, 1, 20},          // 50% and 70% of this year's need 200, mean 120
      {"above the need", 1000, 1000, 0, 100},  // only the untreated need starts
      {"below those on it", 50, 50, 0, 0},
  };
  for (const Case& c : cases) {
    Fill();
    D().HAART[t - 1] = c.last;
    D().HAART[t] = c.now;
    D().HAARTPerNum[t - 1] = D().HAARTPerNum[t] = c.perNum;
    const TQMHIVYear year = Enrol();
    EXPECT_DOUBLE_EQ(year.NFL, 200) << c.name;
    EXPECT_DOUBLE_EQ(year.OnFL, 100) << c.name;
    const double taken = c.newFL / 100;
    EXPECT_NEAR(Cell(30, t, 1, 4, 1), 60 * taken, 1e-4) << c.name;
    EXPECT_NEAR(Cell(40, t, 2, 4, 1), 40 * taken, 1e-4) << c.name;
    EXPECT_NEAR(Cell(30, t, 1, 3, 2), 30 * (1 - taken), 1e-4) << c.name;
    EXPECT_NEAR(Cell(40, t, 2, 3, 1), 40 * (1 - taken), 1e-4) << c.name;
  }
}

TEST_F(HivEnrolment, SecondLineTakesFromTheFailedAndNothingStartsWithoutNeed) {
  D().HAART2ndline[t - 1] = D().HAART2ndline[t] = 30;  // 20 more than the 10 on second line
  Enrol();
  EXPECT_NEAR(Cell(35, t, 1, 6, 1), 20, 1e-4);
  EXPECT_NEAR(Cell(35, t, 1, 5, 1), 30, 1e-4);

  // Nobody in need of first line (NFL = 0): slot 1 of state 4 is 0 at every age, whatever it held.
  Cell(25, t, 2, 4, 1) = 7;
  D().HAART[t - 1] = D().HAART[t] = 500;
  EnrolQMAdultTreatment(1, t, W(), TQMHIVYear());
  EXPECT_EQ(Cell(25, t, 2, 4, 1), 0);
  EXPECT_EQ(Cell(50, t, 1, 4, 1), 0);
}

TEST_F(HivAdult, AIDSDeathsOfTheUntreatedAndOfTheFailed) {
  const int t = 40, a = 52;  // group 11
  Begin(t);
  for (int s = 1; s <= 2; ++s)
    for (int x = 0; x <= 30; ++x) {
      D().ProgAIDSDeathNoART(s, x) = std::min(100, 10 * x);
      D().AdultProgPatternsDef(2, 2, 3, s, x) = std::min(100, 20 * x);
    }
  D().ProgPattern = 1;
  D().cd4Eligibility = 3;
  D().SwitchYear = 2039;  // calendar year of t: the switch year itself
  Cell(a, t, 1, 3, 1) = 100;
  Cell(a, t, 1, 3, 2) = 90;
  Cell(a, t, 1, 3, 31) = 100;  // in need for more than 30 years: no longer dies of AIDS
  Cell(a, t, 1, 5, 2) = 7;     // failed first line, not on second line: dies
  CountQMAdultAIDSDeaths(1, t, W());
  // d = 1 reached need in the switch year: default curve, 20%; d = 2 before it: user curve, 10 / 90.
  EXPECT_NEAR(Cell(a, t, 1, 3, 1), 80, 1e-4);
  EXPECT_NEAR(Cell(a, t, 1, 3, 2), 80, 1e-4);
  EXPECT_FLOAT_EQ(Cell(a, t, 1, 3, 31), 100);
  EXPECT_EQ(Cell(a, t, 1, 5, 2), 0);
  EXPECT_NEAR(GetQMAIDSDeaths(1, t, 11, 1), 20 + 10 + 7, 1e-4);
  EXPECT_NEAR(W().QMAidsDeathsBySingleAge(a, 1, t), 37, 1e-4);

  // Eligibility index 1 ignores the switch: the user curve for every slot.
  Begin(t);
  D().cd4Eligibility = 1;
  Cell(a, t, 2, 3, 1) = 100;
  CountQMAdultAIDSDeaths(1, t, W());
  EXPECT_NEAR(Cell(a, t, 2, 3, 1), 90, 1e-4);
}

}  // namespace
