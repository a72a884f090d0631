// Child treatment: need by age and by CD4, enrolment towards the target with the CD4 tables after it,
// cotrimoxazole need and coverage, and AIDS deaths of untreated and treated children.

#include <gtest/gtest.h>

#include <cmath>

#include "hiv_fixture.h"
#include "modules/demography/engine/hiv_child.h"
#include "modules/demography/engine/qm_labels.h"

namespace {

using hivtest::HivTest;

class HivChild : public HivTest {
protected:
  static constexpr int t = 10;
  void SetUp() override {
    HivTest::SetUp();
    Begin(t);
    D().SurvARTchildFY = 0;  // no allowance for deaths on treatment unless a test sets it
    QMChildCD4CountTable.Fill(0);
    QMChildCD4PercentTable.Fill(0);
  }
  // 50 perinatally infected children of each sex at every age 0..4.
  void Children() {
    for (int s = 1; s <= 2; ++s)
      for (int a = 0; a <= 4; ++a) Cell(a, t, s, 2, a + 1) = 50;
    Totals(t);
  }
  // Every row of year t: count table 20% under 200 and 80% at 2000 and over; percent table 10% under 5%,
  // `pct2` in 5-9% and the rest at 40% and over. Thresholds 200 cells and `pctThreshold` percent.
  void Tables(double pct2 = 0, double pctThreshold = 5) {
    for (int r = 1; r <= 15; ++r) {
      QMChildCD4CountTable(r, 1, t) = 20;
      QMChildCD4CountTable(r, 8, t) = 80;
      QMChildCD4PercentTable(r, 1, t) = 10;
      QMChildCD4PercentTable(r, 2, t) = pct2;
      QMChildCD4PercentTable(r, 8, t) = 90 - pct2;
    }
    for (int band = 0; band <= 3; ++band) {
      SetQMCD4ThreshHold(1, 0, band, t, 200);
      SetQMCD4ThreshHold(1, 1, band, t, pctThreshold);
    }
  }
  void Target(double last, double now, double perNum = 0) {
    SetQMChildTreatInputs(1, 2, t - 1, last);
    SetQMChildTreatInputs(1, 2, t, now);
    SetQMChildARTPerNum(1, t - 1, perNum);
    SetQMChildARTPerNum(1, t, perNum);
  }
  void Run(const TQMHIVYear& year = TQMHIVYear()) { TreatQMChildren(1, t, W(), year); }
  double Need(int a, int s = 0) { return Cell(a, t, s, 3, 0); }
};

TEST_F(HivChild, NeedByAgeBelowTheLimitAndByCD4FromIt) {
  struct Case {
    const char* name;
    double AT, pct2, pctThreshold;
    double need[5];
  } cases[] = {
      {"24 months", 24, 0, 5, {100, 100, 20, 20, 20}},
      {"18 months: age 1 half by age and the CD4 share of all", 18, 0, 5, {100, 70, 20, 20, 20}},
      {"no age limit", 0, 0, 5, {20, 20, 20, 20, 20}},
      {"the percent measure makes more eligible", 24, 30, 10, {100, 100, 40, 40, 40}},
  };
  for (const Case& c : cases) {
    Begin(t);
    Children();
    Tables(c.pct2, c.pctThreshold);
    SetQMAgeHIVChildOnTreatment(1, t, c.AT);
    Run();
    double need1To4 = 0;
    for (int a = 0; a <= 4; ++a) {
      EXPECT_NEAR(Need(a), c.need[a], 1e-4) << c.name << " age " << a;
      EXPECT_NEAR(Need(a, 1), c.need[a] / 2, 1e-4) << c.name << " age " << a;
      EXPECT_NEAR(Need(a, 2), c.need[a] / 2, 1e-4) << c.name << " age " << a;
      if (a >= 1) need1To4 += c.need[a];
    }
    EXPECT_EQ(Need(5), 0);
    EXPECT_NEAR(GetQMChildARTNeed1To4(1, t, 0), need1To4, 1e-4) << c.name;
    EXPECT_NEAR(GetQMChildARTNeed1To4(1, t, 1), need1To4 / 2, 1e-4) << c.name;
  }
}

TEST_F(HivChild, AgeLimitMustFitAByteOfYears) {
  Children();
  SetQMAgeHIVChildOnTreatment(1, t, 12 * 256);
  EXPECT_THROW(Run(), plat::ERangeError);
  SetQMAgeHIVChildOnTreatment(1, t, -12);
  EXPECT_THROW(Run(), plat::ERangeError);
}

TEST_F(HivChild, TargetBelowThoseOnTreatmentStartsNobody) {
  Children();
  Tables();
  Cell(3, t, 1, 4, 2) = 30;
  Totals(t);
  SetQMAgeHIVChildOnTreatment(1, t, 24);
  Target(10, 10);
  for (int c = 1; c <= 8; ++c) QMChildCD4CountTable(3, c, t) /= 2;  // age 2 adds up to 50
  QMChildCD4CountTable(1, 1, t) = 0;                                // age 0 adds up to 80
  Run();
  for (int a = 0; a <= 14; ++a) EXPECT_EQ(Cell(a, t, 1, 4, 1), 0) << a;
  EXPECT_EQ(Cell(2, t, 2, 2, 3), 50);
  // Only brought back to 100.
  EXPECT_DOUBLE_EQ(QMChildCD4CountTable(3, 1, t), 20);
  EXPECT_DOUBLE_EQ(QMChildCD4CountTable(3, 8, t), 80);
  EXPECT_DOUBLE_EQ(QMChildCD4CountTable(1, 8, t), 80);
  EXPECT_EQ(GetQMChildARTCalc(1, 3, 0, t), 250 + 30);  // need: 100 + 100 + 10 + 20 + 20
  EXPECT_EQ(GetQMChildARTCalc(1, 4, 1, t), 30);
}

TEST_F(HivChild, TargetAboveTheNeedTreatsEveryoneInNeedAndMore) {
  SetQMAgeHIVChildOnTreatment(1, t, 24);  // need 260: 100 + 100 + 3 x 20
  struct Case {
    double target;
    bool rowsWiped;  // the excess takes every child not counted as needing (240)
  } cases[] = {{300, false}, {500, true}};
  for (const Case& c : cases) {
    Begin(t);
    Children();
    Tables();
    Target(c.target, c.target);
    Run();
    EXPECT_DOUBLE_EQ(GetQMChildARTCalc(1, 3, 0, t), c.target);  // need raised to those treated
    EXPECT_DOUBLE_EQ(GetQMChildARTCalc(1, 3, 1, t), c.target / 2);
    double started = 0;
    for (int s = 1; s <= 2; ++s)
      for (int a = 0; a <= 4; ++a) started += Cell(a, t, s, 4, 1);
    EXPECT_NEAR(started, c.target, 1e-3);
    EXPECT_NEAR(Cell(0, t, 1, 4, 1), c.target * 50 / 260, 1e-3);  // in proportion to the need
    EXPECT_NEAR(Cell(3, t, 2, 2, 4), std::max(0.0, 50 * (1 - c.target / 500)), 1e-3);
    EXPECT_NEAR(GetQMChildARTCalc(1, 4, 0, t), c.target, 1e-3);
    // Age 1 (all in need by age): every category treated. Ages 2..14: the eligible category is emptied and
    // the rest, lowered by the excess, brought back to 100 unless the excess took all of it.
    for (int cat = 1; cat <= 8; ++cat) EXPECT_EQ(QMChildCD4CountTable(2, cat, t), 0);
    EXPECT_EQ(QMChildCD4CountTable(5, 1, t), 0);
    EXPECT_EQ(QMChildCD4CountTable(5, 8, t), c.rowsWiped ? 0 : 100);
    EXPECT_EQ(QMChildCD4PercentTable(15, 8, t), c.rowsWiped ? 0 : 100);
    EXPECT_EQ(QMChildCD4CountTable(1, 1, t), 20);  // age 0 keeps its row
  }
}

TEST_F(HivChild, EnrolmentAllowsForFirstYearDeathsOnTreatment) {
  Children();
  Tables();
  SetQMAgeHIVChildOnTreatment(1, t, 24);
  D().SurvARTchildFY = 0.81;
  Target(90, 90);
  Run();
  double started = 0;
  for (int s = 1; s <= 2; ++s)
    for (int a = 0; a <= 4; ++a) started += Cell(a, t, s, 4, 1);
  EXPECT_NEAR(started, 100, 1e-3);
  // A share 100 / 260 of the need started: the eligible category of the CD4 tables keeps the rest.
  EXPECT_NEAR(QMChildCD4CountTable(4, 1, t), 100 * (20 * 160.0 / 260) / (20 * 160.0 / 260 + 80), 1e-9);
}

TEST_F(HivChild, CotrimoxazoleNeedOfExposedInfantsAndHIVPositiveChildren) {
  TQMHIVYear year;
  year.B = 100;
  year.Pn = 20;
  year.BF2[1] = 3;
  year.BF2[2] = 5;
  year.BF3[1] = year.BF3[2] = 1;
  SetQMPerinatalTransmission(1, t, 30);
  SetQMPCR(1, t, 40);
  Cell(1, t, 1, 2, 2) = 10;  // half counts
  Cell(3, t, 1, 7, 2) = 4;
  Cell(7, t, 1, 2, 8) = 6;  // from age 5 only those in need or on treatment count
  Cell(7, t, 1, 4, 3) = 8;
  Totals(t);
  SetQMChildTreatInputs(1, 1, t, 50);
  SetQMCotrimPerNum(1, t, 1);
  Run(year);
  // PCR-diagnosed: 40% of (1.5 x 20 + 8 + 2 / 2); undiagnosed: 60% of 1.5 x 100.
  const double exposed = 0.4 * (30 + 8 + 1) + 0.6 * 150;
  const double V1 = exposed * GetQMBirthSexShare(1, t, 1) + 5 + 4 + 8;
  const double V2 = exposed * GetQMBirthSexShare(1, t, 2);
  EXPECT_NEAR(GetQMChildARTCalc(1, 1, 1, t), V1, 1e-4);
  EXPECT_NEAR(GetQMChildARTCalc(1, 1, 2, t), V2, 1e-4);
  EXPECT_NEAR(GetQMChildARTCalc(1, 1, 0, t), V1 + V2, 1e-4);
  EXPECT_NEAR(GetQMChildCTXNeed1To4(1, t, 1), 9, 1e-5);
  EXPECT_EQ(GetQMChildCTXNeed1To4(1, t, 2), 0);
  EXPECT_NEAR(GetQMChildARTCalc(1, 2, 0, t), (V1 + V2) / 2, 1e-4);
  EXPECT_NEAR(GetQMChildARTCalc(1, 2, 1, t), V1 / 2, 1e-4);
  EXPECT_NEAR(GetQMChildARTCalc(1, 4, 1, t), 8, 1e-5);
}

TEST_F(HivChild, AIDSDeathsWithAndWithoutCotrimoxazole) {
  for (int x = 0; x <= 30; ++x) {
    SetQMChildrenHIVtoAIDS(1, 1, x, std::min(100, 10 + 10 * x));
    SetQMChildrenHIVtoAIDS(1, 2, x, std::min(100, 5 * x));
  }
  for (int d = 1; d <= 101; ++d) {
    SetQMEffectTreatChild(1, 2, d, 0.5);
    SetQMEffectTreatChild(1, 3, d, 0.4);
  }
  D().SurvARTchildSY = 0.9;
  const double perinatal = 10.0 / 80, breastfed = 5.0 / 95;  // age 2; two years since infection
  struct Case {
    const char* name;
    double coverage;  // percent of those in need receiving cotrimoxazole
    double P2, P4, P7;
  } cases[] = {
      {"none", 0, perinatal, perinatal * 0.1, breastfed},
      {"full", 100, perinatal * 0.5, perinatal * 0.5 * 0.6 * 0.1, breastfed * 0.5},
  };
  for (const Case& c : cases) {
    Begin(t);
    D().AIDSDeaths.Fill(0);
    W().QMAidsDeathsBySingleAge.Fill(0);
    Cell(2, t, 1, 2, 3) = 100;
    Cell(2, t, 1, 4, 2) = 100;
    Cell(2, t, 1, 7, 2) = 100;
    Totals(t);
    SetQMChildTreatInputs(1, 1, t, c.coverage);
    SetQMCotrimPerNum(1, t, 1);
    Run();
    EXPECT_NEAR(Cell(2, t, 1, 2, 3), 100 * (1 - c.P2), 1e-4) << c.name;
    EXPECT_NEAR(Cell(2, t, 1, 4, 2), 100 * (1 - c.P4), 1e-4) << c.name;
    EXPECT_NEAR(Cell(2, t, 1, 7, 2), 100 * (1 - c.P7), 1e-4) << c.name;
    const double deaths = 100 * (c.P2 + c.P4 + c.P7);
    EXPECT_NEAR(GetQMAIDSDeaths(1, t, 1, 1), deaths, 1e-4) << c.name;
    EXPECT_NEAR(W().QMAidsDeathsBySingleAge(2, 1, t), deaths, 1e-4) << c.name;
  }
}

TEST_F(HivChild, TreatedInfantsDieWithTheirFirstYearSurvivalWhenNobodyNeedsCotrimoxazole) {
  SetQMChildrenHIVtoAIDS(1, 1, 0, 10);
  D().SurvARTchildLT1Y = 0.7;
  Cell(0, t, 2, 2, 1) = 100;
  Totals(t);
  SetQMAgeHIVChildOnTreatment(1, t, 12);
  Target(50, 50);
  Run();
  // Half of the infants started (50) and half stayed untreated; 10% of the untreated die, and 30% of that
  // of the treated.
  EXPECT_EQ(GetQMChildARTCalc(1, 1, 0, t), 0);
  EXPECT_NEAR(Cell(0, t, 2, 2, 1), 45, 1e-4);
  EXPECT_NEAR(Cell(0, t, 2, 4, 1), 50 * (1 - 0.3 * 0.1), 1e-4);
  EXPECT_NEAR(W().QMAidsDeathsBySingleAge(0, 2, t), 5 + 1.5, 1e-4);
}

}  // namespace
