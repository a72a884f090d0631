// Steps 10, 11 and 13-15: the risk tables, the stunting-pathway shares, the fractions of deaths averted,
// their combination by delivery type and their attribution to the interventions.

#include "modules/childsurvival/calc/tests/cs_calc_fixture.h"
#include "platform/core/fpu.h"

namespace cscalctest {
namespace {

TEST_F(CSCalcTest, RiskTablesOfBreastfeedingAndGrowthRestriction) {
  for (int c = 1; c <= 16; ++c)
    for (int k = 1; k <= 4; ++k) {
      D().ImpactBFOnMort(2, c, 1, k, 2) = c * 10 + 5 - k;  // pattern 4 the reference
      D().ImpactBFOnMort(2, c, 2, k, 2) = k;
    }
  D().ImpactBFOnMort(2, 9, 1, 2, 2) = D().ImpactBFOnMort(2, 9, 1, 4, 2);
  D().RelRisksIUGR_LBW(2, 3, 1, 1) = 2;
  D().RelRisksIUGR_LBW(2, 3, 2, 1) = 0.7;
  D().RelRisksIUGR_LBW(2, 5, 1, 1) = 0;  // no risk given: no protective fraction
  TCSWork& w = Work();
  CSCalcBFRiskTable(w);
  CSCalcIUGRRiskTable(w);
  for (int k = 1; k <= 4; ++k) {
    // The neonatal rows are those of diarrhoea and pneumonia.
    EXPECT_EQ(w.BFRiskTable(1, 1, k, 2), w.BFRiskTable(8, 1, k, 2));
    EXPECT_EQ(w.BFRiskTable(2, 2, k, 2), w.BFRiskTable(9, 2, k, 2));
    EXPECT_NEAR(w.BFRiskTable(8, 1, k, 2), 1 - (85.0 - k) / 81, 1e-15);
    EXPECT_EQ(w.BFRiskTable(8, 2, k, 2), k);
    for (int c : {3, 7, 10, 16}) EXPECT_EQ(w.BFRiskTable(c, 1, k, 2), 0) << c;
  }
  EXPECT_EQ(w.BFRiskTable(9, 1, 2, 2), 0);  // the same risk as pattern 4
  EXPECT_EQ(w.IUGRRiskTable(3, 1), 0.5);
  EXPECT_EQ(w.IUGRRiskTable(3, 2), 0.7);
  EXPECT_EQ(w.IUGRRiskTable(5, 1), 1);
}

TEST_F(CSCalcTest, StuntingSharesCarryIntoTheOlderAgeGroups) {
  TCSWork& w = Work();
  const int b = w.b;
  for (int a = 1; a <= 5; ++a)
    for (int y = b; y <= w.F; ++y) {
      w.StuntRedIUGR(a, y) = 0.2;
      w.StuntRed4243(a, y) = 0.1;
      w.StuntCarry(a, y) = 0.5;
      w.IUGRPathShare(1, y) = 1;
      for (int k = 0; k <= 5; ++k) w.DiarIncFactor(k, a, y) = 1;
    }
  // Diarrhoea: the factor of intervention 45 falls to 0.8 from the next year on in age group 1.
  for (int y = b + 1; y <= w.F; ++y) {
    w.DiarIncFactor(1, 1, y) = 0.8;
    w.StuntRedDiar(1, y) = 0.3;
  }
  CSCalcStuntingShares(w);
  // Own pathways plus half of the younger age group's shares.
  EXPECT_NEAR(w.StuntShare44(1, b), 0.1, 1e-15);
  EXPECT_NEAR(w.StuntShare44(2, b), 0.15, 1e-15);
  EXPECT_NEAR(w.StuntShare44(3, b), 0.175, 1e-15);
  EXPECT_NEAR(w.StuntShareIUGR(1, 3, b), 0.35, 1e-15);
  // Age group 3 passes on its shares scaled to fill what the growth-restriction shares leave.
  EXPECT_NEAR(w.StuntShareIUGRCarry(1, 3, b), 0.35, 1e-15);
  EXPECT_NEAR(w.StuntShare44Carry(3, b), 0.65, 1e-15);
  EXPECT_NEAR(w.StuntShareIUGR(1, 4, b), 0.375, 1e-15);
  EXPECT_NEAR(w.StuntShare44(4, b), 0.425, 1e-15);
  // Age group 4 carries growth restriction only from the fourth year, as a lagged mean.
  for (int y = b; y <= b + 2; ++y) EXPECT_EQ(w.StuntShareIUGRCarry(1, 4, y), 0) << y;
  EXPECT_NEAR(w.StuntShareIUGRCarry(1, 4, b + 3), 0.75 * 0.375, 1e-15);
  EXPECT_NEAR(w.StuntShareIUGRCarry(1, 4, b + 4), 5.0 / 9 * 0.375, 1e-15);
  EXPECT_NEAR(w.StuntShareIUGR(1, 5, b), 0.2, 1e-15);  // nothing carried in the first years
  EXPECT_NEAR(w.StuntShareIUGR(1, 5, b + 3), 0.2 + 0.5 * 0.75 * 0.375, 1e-15);
  // The diarrhoea share goes to the intervention whose factor changed; unchanged factors give none.
  EXPECT_NEAR(w.StuntShareDiar(1, 1, b + 1), 0.3, 1e-12);
  EXPECT_EQ(w.StuntShareDiar(2, 1, b + 1), 0);
  EXPECT_EQ(w.StuntShareDiar(1, 1, b), 0);
  EXPECT_NEAR(w.StuntShareDiar(1, 2, b + 1), 0.15, 1e-12);  // carried only
}

// Fractions of deaths averted on cells that only the interventions of a test act on.
class CSAvertedTest : public CSCalcTest {
protected:
  void SetUp() override {
    CSCalcTest::SetUp();
    NoEffects();
    for (int c = 1; c <= 16; ++c)
      for (int a = 1; a <= 5; ++a) D().PercDeathsByCause(3, c, a) = 0.5;
  }
  // Coverage of iv from 0 to 100 % after the base year, with that efficacy against cause c in group a
  // (and an affected fraction of 1), so that its fraction averted is the efficacy.
  void Acts(int iv, int c, int a, double efficacy) {
    StepCoverage(iv, 0, 100);
    D().Efficacy(2, 1, iv, c, a) = efficacy;
    D().Efficacy(2, 2, iv, c, a) = 1;
  }
  TCSWork& Run() {
    TCSWork& w = Work();
    for (auto step : {CSCalcVaccEffAtCov, CSCalcCovDiff45, CSCalcEffEfficacy, CSCalcExposureRisk,
                      CSCalcAvertedFractions, CSAttributeAverted})
      step(w);
    return w;
  }
};

TEST_F(CSAvertedTest, TypesCombineOneAfterAnother) {
  // Cause 3 (asphyxia), neonatal month: calcium (ANC) 0.2; complementary feeding 42 and 43
  // (preventive) 0.5 each.
  Acts(13, 3, 1, 0.2);
  Acts(42, 3, 1, 0.5);
  Acts(43, 3, 1, 0.5);
  // Cause 4 (prematurity): BCG and polio, of the vaccine type but without coverage-dependent efficacy,
  // 0.7 and 0.6: vaccines add up, capped at all deaths.
  Acts(58, 4, 1, 0.7);
  Acts(59, 4, 1, 0.6);
  const TCSWork& w = Run();
  const int y = w.b + 1;
  EXPECT_NEAR(w.SeqAvertedFrac(2, 3, 1, y), 0.5 * 0.2, 1e-15);
  EXPECT_NEAR(w.SeqAvertedFrac(5, 3, 1, y), 0.5 * 0.8 * 0.75, 1e-15);
  EXPECT_NEAR(w.SeqAvertedFrac(0, 3, 1, y), 0.5 * 0.8, 1e-15);
  EXPECT_NEAR(w.TypeAvertedSum(5, 3, 1, y), 1, 1e-15);
  EXPECT_NEAR(w.TypeAvertedSum(4, 4, 1, y), 1.3, 1e-15);
  EXPECT_NEAR(w.SeqAvertedFrac(4, 4, 1, y), 0.5, 1e-15);
  EXPECT_NEAR(w.SeqAvertedFrac(0, 4, 1, y), 0.5, 1e-15);
  // No change of coverage in the base year: nothing averted.
  EXPECT_EQ(w.SeqAvertedFrac(0, 3, 1, w.b), 0);
  EXPECT_EQ(w.InterAvertedFrac(42, 3, 1, w.b), 0);
  // The attribution shares each type's combined fraction out: together they are all that was averted.
  for (int c : {3, 4}) {
    double sum = 0;
    for (int iv = 1; iv <= 75; ++iv) sum += w.AvertedByInterv(iv, c, 1, y);
    EXPECT_NEAR(sum, w.SeqAvertedFrac(0, c, 1, y), 1e-15) << c;
  }
  EXPECT_NEAR(w.AvertedByInterv(13, 3, 1, y), 0.1, 1e-15);  // alone in its type
  EXPECT_NEAR(w.AvertedByInterv(42, 3, 1, y), 0.15, 1e-15);
}

TEST_F(CSAvertedTest, TwoInterventionsOfOneTypeShareInProportion) {
  Acts(42, 5, 1, 0.3);
  Acts(43, 5, 1, 0.1);
  const TCSWork& w = Run();
  const int y = w.b + 1;
  const double seq = 0.5 * (1 - 0.7 * 0.9);
  EXPECT_NEAR(w.SeqAvertedFrac(5, 5, 1, y), seq, 1e-15);
  EXPECT_NEAR(w.AvertedByInterv(42, 5, 1, y), seq * 0.75, 1e-15);
  EXPECT_NEAR(w.AvertedByInterv(43, 5, 1, y), seq * 0.25, 1e-15);
}

TEST_F(CSAvertedTest, SpecialRulesAndTheCausesTheyReach) {
  // Vitamin A (exposure-scaled), the stunting and wasting pathways reach causes 8, 9, 11, 12 only.
  for (int a = 0; a <= 5; ++a) D().HealthStatus(1, a) = 100;
  Acts(51, 3, 2, 0.4);
  Acts(51, 8, 2, 0.4);
  // Labour and delivery management (31) acts through the sum of its members 28, 29, 30, 36: essential
  // delivery care to 50 % with efficacy 0.4.
  StepCoverage(28, 0, 50);
  D().Efficacy(2, 1, 28, 3, 1) = 0.4;
  D().Efficacy(2, 2, 30, 3, 1) = 1;
  // Measles vaccine (vaccine 2, cause 11): efficacy 0.5; its table gives 0.5 at low coverage, 0.8 at full.
  Acts(54, 11, 2, 0.5);
  for (int col = 1; col <= 10; ++col) D().VaccineEff(2, 2, 11, col, 2) = col == 10 ? 0.8 : 0.5;
  const TCSWork& w = Run();
  const int y = w.b + 1;
  EXPECT_EQ(w.InterAvertedFrac(51, 3, 2, y), 0);
  EXPECT_NEAR(w.InterAvertedFrac(51, 8, 2, y), 0.4, 1e-15);  // everybody exposed
  for (int iv : {41, 73}) EXPECT_EQ(w.InterAvertedFrac(iv, 3, 2, y), 0);
  EXPECT_NEAR(w.InterAvertedFrac(31, 3, 1, y), 0.2, 1e-15);
  EXPECT_EQ(w.InterAvertedFrac(28, 3, 1, y), 0);  // members are never combined themselves
  // H = (0.8 - 0.5) / (1 - 0.5) = 0.6: ((1 - H) x 0.5 + H) x 1.
  EXPECT_NEAR(w.InterAvertedFrac(54, 11, 2, y), 0.8, 1e-15);
  EXPECT_EQ(w.InterAvertedFrac(44, 11, 2, y), 0);
}

TEST_F(CSCalcTest, AttributionMovesThePathwaysToTheInterventionsBehindThem) {
  TCSWork& w = Work();
  const int c = 9, a = 2, y = w.b + 1;
  auto frac = [&](int iv, double v) { w.InterAvertedFrac(iv, c, a, y) = v; };
  frac(12, 0.1);
  frac(23, 0.2);
  frac(13, 0.1);
  w.TypeAvertedSum(2, c, a, y) = 0.4;
  w.SeqAvertedFrac(2, c, a, y) = 0.3;
  frac(41, 0.2);
  frac(39, 0.1);
  frac(52, 0.1);
  w.TypeAvertedSum(5, c, a, y) = 0.4;
  w.SeqAvertedFrac(5, c, a, y) = 0.35;
  for (int n = 1; n <= 4; ++n) {
    w.IUGRPathShare(n, y) = 0.25;
    w.StuntShareIUGR(n, a, y) = 0.1;
  }
  w.StuntShare39(a, y) = 0.2;
  w.StuntShare52(a, y) = 0.1;
  w.StuntShare44(a, y) = 0.1;
  for (int m = 1; m <= 5; ++m) w.StuntShareDiar(m, a, y) = 0.05;
  CSAttributeAverted(w);
  const struct {
    int iv;
    double value;
  } cases[] = {
      {15, 0.25 * 0.3 * 0.2 / 0.4 + 0.1 * 0.35 * 0.2 / 0.4},          // growth restriction and stunting
      {12, 0.3 * (0.1 + 0.25 * 0.2) / 0.4 + 0.1 * 0.35 * 0.2 / 0.4},  // own and growth restriction; stunting
      {13, 0.3 * 0.1 / 0.4},
      {23, 0},  // passed on whole to 15, 17, 14 and 12
      {39, 0.35 * (0.1 + 0.2 * 0.2) / 0.4},
      {41, 0},  // without the stunting matrix only through the others
      {44, 0.35 * 0.1 * 0.2 / 0.4},
      {45, 0.35 * 0.05 * 0.2 / 0.4},
      {52, 0.35 * (0.1 + 0.1 * 0.2) / 0.4},
      {60, 0},
  };
  for (const auto& k : cases) EXPECT_NEAR(w.AvertedByInterv(k.iv, c, a, y), k.value, 1e-15) << k.iv;
  D().StuntingMatrixOn = true;
  CSAttributeAverted(w);
  EXPECT_NEAR(w.AvertedByInterv(41, c, a, y), 0.35 * 0.2 / 0.4, 1e-15);
  EXPECT_NEAR(w.AvertedByInterv(52, c, a, y), 0.35 * (0.1 + 0.1 * 0.2) / 0.4, 1e-15);
  // The part of the growth-restriction pathway that no intervention took stays with it.
  w.IUGRPathShare(4, y) = 0;
  CSAttributeAverted(w);
  EXPECT_NEAR(w.AvertedByInterv(23, c, a, y), 0.3 * 0.25 * 0.2 / 0.4, 1e-15);
  w.IUGRPathShare(4, y) = 0.25;

  // Growth restriction shared to an intervention of a type without fractions of its own: nothing to
  // share, and no division by zero.
  w.Interv[15].DelivType = 3;
  plat::ClearFpFaults();
  CSAttributeAverted(w);
  EXPECT_FALSE(plat::FpFaultRaised());
  EXPECT_NEAR(w.AvertedByInterv(15, c, a, y), 0.1 * 0.35 * 0.2 / 0.4, 1e-15);
}

}  // namespace
}  // namespace cscalctest
