// The family-planning projection against values computed independently of it: five years by the seven age
// groups under the prevalence goal with both needs, derived abortions, the cost regression, two sources and
// six methods (a sterilisation, the two discontinued long-term methods, a user method and LAM). The
// demography's women, survival ratios and births are part of the case, so both sides run without the
// demography's own projection in between. Inputs and expected results come from reference/vk_reference.py
// (which says how to make the file again); a wrong age, method, source, need, pregnancy kind or year shows as
// a difference.

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/familyplanning/engine/tests/vk_engine_fixture.h"
#include "modules/familyplanning/engine/vk_fertility.h"
#include "modules/familyplanning/engine/vk_links.h"
#include "modules/familyplanning/engine/vk_outcomes.h"
#include "modules/familyplanning/engine/vk_services.h"
#include "testsupport/reference_fixture.h"

namespace vktest {
namespace {

using namespace testsupport;

TReferenceFields<TVKData> Fields(int p) {
  using D = TVKData;
  TReferenceFields<D> f = {
      {"AgeGroupOption", RefScalar(&D::AgeGroupOption)},
      {"Goal", RefScalar(&D::Goal)},
      {"NeedOption", RefScalar(&D::NeedOption)},
      {"AbortionOption", RefScalar(&D::AbortionOption)},
      {"CalcCostRegression", RefScalar(&D::CalcCostRegression)},
      {"num_of_sources", RefScalar(&D::num_of_sources)},
      {"LegalAbortNeedTreat", RefScalar(&D::LegalAbortNeedTreat)},
      {"FemalePop",
       RefFunctions<D>([p](const TRefIndexes& i, double v) { QMData(p).Pop(i.at(0), i.at(1), 2, 0) = v; },
                       [p](const TRefIndexes& i) { return double(QMData(p).Pop(i.at(0), i.at(1), 2, 0)); })},
      {"SurvRate",
       RefFunctions<D>([p](const TRefIndexes& i, double v) { SetQMSurvRate(p, i.at(0), 2, i.at(1), v); },
                       [p](const TRefIndexes& i) { return GetQMSurvRate(p, i.at(0), 2, i.at(1)); })},
  };
#define FIELD(F) f.emplace(#F, RefArray(&D::F))
  FIELD(Methods);
  FIELD(LAMinsusceptible);
  FIELD(ECInputsSingle);
  FIELD(ChilSurvInputs);
  FIELD(PercentInUnion);
  FIELD(PPI);
  FIELD(Sterility);
  FIELD(AbortionPercent);
  FIELD(prevalence);
  FIELD(effectiveness);
  FIELD(MethodMix);
  FIELD(UnitsPerCYP);
  FIELD(SourceMix);
  FIELD(CostPerUA);
  FIELD(Fees);
  FIELD(AverageAge);
  FIELD(DurationOfUse);
  FIELD(ECInputsYears);
  FIELD(PACInputs);
  FIELD(Births);
  FIELD(TFR);
  FIELD(UnmetNeed);
  FIELD(MWRA);
  FIELD(abortions);
  FIELD(pregnancies);
  FIELD(AverageEffectiveness);
  FIELD(TAR);
  FIELD(Users);
  FIELD(GrowthRate);
  FIELD(Acceptors);
  FIELD(MarriageIndex);
  FIELD(PPIindex);
  FIELD(AbortionIndex);
  FIELD(SterilityIndex);
  FIELD(PrevalenceIndex);
  FIELD(MortalityRate);
  FIELD(DiscontinuationRate);
  FIELD(Commodities);
  FIELD(GrossCost);
  FIELD(Revenue);
  FIELD(NetCost);
  FIELD(PACOutputs);
  FIELD(ChilSurvOutputs);
  FIELD(ECOutputs);
  FIELD(TF);
#undef FIELD
  return f;
}

class VKReferenceTest : public VKEngineTest {};

TEST_F(VKReferenceTest, EveryResultMatchesTheIndependentCalculation) {
  const int p = NewProjection("R", 2000, 2004, {GB_ModFamilyPlanning});
  ASSERT_TRUE(GetQMSingleYearProjection(p));
  TVKData& d = VKData(p);
  const TReferenceFields<TVKData> fields = Fields(p);
  const auto expected = LoadReference(
      ReferenceFile("modules/familyplanning/engine/tests/reference/vk_reference.txt"), fields, d);
  ASSERT_GT(expected.size(), 3500u);
  // The driver's steps, with the demography's births and women of the case in place of its recalculation.
  CalcVKECIndex(p);
  ProjectVKUnmetNeed(p);
  CalcVKProximateDeterminants(p);
  CopyQMWRAToVK(p);
  CalcVKMWRA(p);
  CalcVKUsersAndCosts(p);
  CalcVKGrowthRates(p);
  CalcVKPostAbortionCare(p);
  CalcVKChildSurvival(p);
  CalcVKECOutputs(p);
  // Both sides hold the data object's values as 4-byte floats; the differences of users from year to year
  // (acceptors, growth rates) carry their rounding.
  EXPECT_EQ(CompareWithReference(expected, fields, d, 2e-4), 0) << "of " << expected.size() << " results";
  // Not a quiet case: LAM moves, every long-term method has acceptors in the oldest group.
  EXPECT_NE(d.PPIindex(3, 2), d.PPIindex(3, 1));
  for (int m : {2, 4, 6}) EXPECT_GT(d.Acceptors(7, m, 1, 2), 0) << m;
}

}  // namespace
}  // namespace vktest
