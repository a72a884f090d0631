// The lives-saved calculation against values computed independently of it, in two fixtures over the same nine
// years. The first thirteen steps from the projection's inputs (reference/cs_front_reference.py): coverage
// falling below its base year, vaccine efficacy at coverage in every band, effective efficacy over the
// channels, exposure, breastfeeding from its promotion, growth restriction, wasting, diarrhoea, stunting with
// its carry-over, risk tables and the pathways' shares. The later steps (reference/cs_reference.py): nine
// years, the coverage base year in year 3 and the impact base year before it, thirty interventions of every
// delivery type and rule changing coverage, the earlier steps' intermediate values (efficacies, exposure,
// vaccine efficacy at coverage, breastfeeding, growth restriction, wasting, stunting and the pathways'
// shares) given, maternal causes with the abortion part, and the demography's births and under-five deaths.
// Inputs and expected results come from reference/cs_reference.py (which says how to make the file again); a
// wrong type, rule, cause, age group, year, share or constant in the combination, attribution, mortality,
// maternal, deaths or ranking steps shows as a difference.

#include "modules/childsurvival/calc/cs_exchange.h"
#include "modules/childsurvival/calc/tests/cs_calc_fixture.h"
#include "testsupport/reference_fixture.h"

namespace cscalctest {
namespace {

using namespace testsupport;
using D = TCSData;

// A work array of the run, by the indexes of the reference file.
template <size_t R>
TRefField<D> Work(TCSWork& w, TCSArray<R> TCSWorkArrays::*member) {
  return RefFunctions<D>(
      [&w, member](const TRefIndexes& i, double v) {
        refdetail::CellAt(w.*member, i, std::make_index_sequence<R>()) = v;
      },
      [&w, member](const TRefIndexes& i) {
        return refdetail::CellAt(w.*member, i, std::make_index_sequence<R>());
      });
}

TReferenceFields<D> Fields(TCSWork& w) {
  TReferenceFields<D> f = {
      {"MatMortRatio", RefScalar(&D::MatMortRatio)},
      {"AbortCalcBirrane", RefScalar(&D::AbortCalcBirrane)},
      {"CovBYIndex", RefScalar(&D::CovBYIndex)},
      {"ImpactBYIndex", RefScalar(&D::ImpactBYIndex)},
      {"Births", RefFunctions<D>([](const TRefIndexes& i, double v) { SetQMBirths(1, i[0], 0, 0, v); },
                                 [](const TRefIndexes& i) { return GetQMBirths(1, i[0], 0, 0); })},
      {"QMTFR", RefFunctions<D>([](const TRefIndexes& i, double v) { SetQMTFR(1, i[0], v); },
                                [](const TRefIndexes& i) { return GetQMTFR(1, i[0]); })},
      {"QMASFR", RefFunctions<D>([](const TRefIndexes& i, double v) { SetQMASFR(1, i[0], i[1], v); },
                                 [](const TRefIndexes& i) { return GetQMASFR(1, i[0], i[1]); })},
      {"QMFemalePop",
       RefFunctions<D>([](const TRefIndexes& i, double v) { SetQMPop(1, i[0], 0, 2, i[1], v); },
                       [](const TRefIndexes& i) { return GetQMPop(1, i[0], 0, 2, i[1]); })},
      {"EnterBFImproveData", RefScalar(&D::EnterBFImproveData)},
      {"DecCoverage", RefScalar(&D::DecCoverage)},
      {"DeathsByAge",
       RefFunctions<D>([](const TRefIndexes& i, double v) { SetQMDeathsByAge(1, i[0], i[1], i[2], v); },
                       [](const TRefIndexes& i) { return GetQMDeathsByAge(1, i[0], i[1], i[2]); })},
  };
#define FIELD(F) f.emplace(#F, RefArray(&D::F))
  FIELD(Coverage);
  FIELD(Efficacy);
  FIELD(PercDeathsByCause);
  FIELD(BaselineMort);
  FIELD(IUGRResult);
  FIELD(RelRisksStunting);
  FIELD(PercMatDeathsByCause);
  FIELD(AbortIncRatio);
  FIELD(MatEfficacy);
  FIELD(MR);
  FIELD(survivalRate);
  FIELD(calculatedMortRates);
  FIELD(MatMortRatioResult);
  FIELD(MatDeaths);
  FIELD(MatDeathsPrev);
  FIELD(NumAbortions);
  FIELD(MatDeathsPrevByCause);
  FIELD(MatDeathsByCauseResults);
  FIELD(MatDeathsPrevByInter);
  FIELD(Deaths);
  FIELD(DeathsPrevented);
  FIELD(DeathsPreventedResults);
  FIELD(DeathsByCauseResults);
  FIELD(DeathsPrevByInter);
  FIELD(DeathsByYear);
  FIELD(redMortByIntervResults);
  FIELD(redMortByIntervSortedIDs);
  FIELD(RelEfficacy);
  FIELD(DelivModeDist);
  FIELD(VaccineEff);
  FIELD(HealthStatus);
  FIELD(BreastfeedPrev);
  FIELD(ImpactBFImprovement);
  FIELD(ImpactsIUGR_LBW);
  FIELD(PerCapitaInc);
  FIELD(Wasting);
  FIELD(Stunting);
  FIELD(ImpactsOnWasting);
  FIELD(RelRisksWasting);
  FIELD(ImpactsOnStunting);
  FIELD(RelRisksDiarrhea);
  FIELD(DiarrIncReduction);
  FIELD(DiarIncidence);
  FIELD(ImpactBFOnMort);
  FIELD(RelRisksIUGR_LBW);
  FIELD(BFPrevalenceResult);
  FIELD(DiarrheaIncResult);
  FIELD(StuntingAfterInterventions);
  FIELD(MedianHeightLength);
#undef FIELD
#define WORK(F) f.emplace("w." #F, Work(w, &TCSWork::F))
  WORK(EffEfficacy);
  WORK(ExposureRisk);
  WORK(VaccEffAtCov);
  WORK(CovDiff45);
  WORK(BFPrevAfter);
  WORK(BFRiskTable);
  WORK(IUGRRiskTable);
  WORK(StuntingMortRed);
  WORK(WastingMortRed);
  WORK(IUGRPathShare);
  WORK(StuntShareIUGR);
  WORK(StuntShare44);
  WORK(StuntShare39);
  WORK(StuntShare52);
  WORK(StuntShareDiar);
  WORK(InterAvertedFrac);
  WORK(SeqAvertedFrac);
  WORK(AvertedByInterv);
  WORK(AgeMortRed);
  WORK(BaseAgeMort);
  WORK(YearCurveQ);
  WORK(DeathShareBySingleAge);
  WORK(MatAvertedFrac);
  WORK(MatAvertedByInterv);
  WORK(BFDiarrRisk);
  WORK(DiarIncFactor);
  WORK(StuntRedIUGR);
  WORK(StuntRed4243);
  WORK(StuntRed52);
  WORK(StuntRedDiar);
  WORK(StuntCarry);
#undef WORK
  return f;
}

class CSReferenceTest : public CSCalcTest {
protected:
  // The case's projection 2000-2008 (coverage base year index 3, impact base year index 2) with none of the
  // inputs the case gives taken from the defaults.
  void Case() {
    FreeAllQMData();
    ASSERT_TRUE(CreateQMData(1));
    SetQMYears(1, 2000, 2008, "");
    ASSERT_TRUE(CreateCSData(1, 2000, 2008, "a.CS"));
    for (TCSArray<5>* a : {&D().Efficacy, &D().RelRisksStunting, &D().RelRisksWasting, &D().VaccineEff})
      a->Fill(0);
    for (TCSArray<3>* a :
         {&D().Coverage, &D().DelivModeDist, &D().BreastfeedPrev, &D().PercDeathsByCause, &D().RelEfficacy})
      a->Fill(0);
    D().MatEfficacy.Fill(0);
    D().HealthStatus.Fill(0);
    D().StuntingMatrixOn = false;
    D().CovBYIndex = 3;
    D().ImpactBYIndex = 2;
  }
};

TEST_F(CSReferenceTest, TheFirstStepsMatchTheIndependentCalculation) {
  Case();
  TCSWork& w = Work();
  const TReferenceFields<TCSData> fields = Fields(w);
  const auto expected = LoadReference(
      ReferenceFile("modules/childsurvival/calc/tests/reference/cs_front_reference.txt"), fields, D());
  ASSERT_GT(expected.size(), 5000u);
  for (auto step : {CSCheckDecreasingCoverage, CSCalcVaccEffAtCov, CSCalcCovDiff45, CSCalcEffEfficacy,
                    CSCalcExposureRisk, CSCalcBreastfeeding, CSCalcIUGR, CSCalcWasting, CSCalcStunting,
                    CSCalcBFRiskTable, CSCalcIUGRRiskTable, CSCalcStuntingMortRed, CSCalcStuntingShares})
    step(w);
  EXPECT_EQ(CompareWithReference(expected, fields, D(), 1e-9), 0) << "of " << expected.size() << " results";
  // Not a quiet case: wasting and stunting fall, growth restriction falls, the pathways share the stunting.
  EXPECT_GT(w.WastingMortRed(8, 2, 9), 0);
  EXPECT_GT(w.StuntingMortRed(9, 4, 9), 0);
  EXPECT_LT(D().IUGRResult[9], D().IUGRResult[3]);
  EXPECT_GT(w.StuntShareIUGR(1, 5, 9), 0);
}

TEST_F(CSReferenceTest, EveryResultMatchesTheIndependentCalculation) {
  Case();
  TCSWork& w = Work();
  const TReferenceFields<TCSData> fields = Fields(w);
  const auto expected = LoadReference(
      ReferenceFile("modules/childsurvival/calc/tests/reference/cs_reference.txt"), fields, D());
  ASSERT_GT(expected.size(), 25000u);
  ASSERT_EQ(w.b, 3);
  CSCalcAvertedFractions(w);
  CSAttributeAverted(w);
  CSFitBaselineCurve(w, D().BaselineMort[1], D().BaselineMort[2], D().BaselineMort[3]);
  CSCalcMatAverted(w);
  CSAttributeMatAverted(w);
  for (auto step : {CSCalcAgeMortRed, CSFitYearCurves, CSCalcDeathShares, CSCalcMortalityRates}) step(w);
  CSCalcMatResults(w);
  CSCalcDeathsTotals(w);
  CSCalcResultsByCause(w);
  CSRankInterventions(1);
  EXPECT_EQ(CompareWithReference(expected, fields, D(), 1e-9), 0) << "of " << expected.size() << " results";
  // Not a quiet case: deaths averted in every age group, maternal deaths averted, a ranking.
  for (int a = 1; a <= 5; ++a) EXPECT_GT(w.AgeMortRed(2, a, 9), 0.01) << a;
  EXPECT_GT(D().MatDeathsPrev[9], 1);
  EXPECT_NE(D().redMortByIntervSortedIDs[5], 255);
}

}  // namespace
}  // namespace cscalctest
