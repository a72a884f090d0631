// The infrastructure calculation against values computed independently of it: two runs of four facility
// types over a population that changes every year. The first is the population-ratio method from year index 3
// to 9, with one type's construction entered, one built up to its desired ratio without any entered, one
// without a ratio and one whose ratio asks for fewer facilities than it has; the second the district method
// from year index 1 to 12, where the district-based scale-up is built and the population-ratio series is
// not; the third the existing-plans method from year index 2 to 10, whose planned totals dip below what
// stands. Inputs and expected results, the display
// values among them, come from reference/is_reference.py (which says how to make the files again); a wrong
// year, facility type, category, cost or branch shows as a difference.

#include <string>

#include "modules/demography/engine/qm_accessors.h"
#include "modules/healthsystem/infrastructure/is_calc.h"
#include "modules/healthsystem/infrastructure/tests/is_fixture.h"
#include "testsupport/reference_fixture.h"

namespace {

using namespace testsupport;
using D = TISData;

TReferenceFields<D> Fields(int p) {
  TReferenceFields<D> f = {
      {"NumFacilityTypes",
       RefInput<D>([p](const TRefIndexes&, double v) { SetOQNumFacilityTypes(p, uint8_t(v)); })},
      {"FirstYrOXAIndex",
       RefInput<D>([p](const TRefIndexes&, double v) { SetOQFirstYrOXAIndex(p, int(v)); })},
      {"FinalYrHealthSysIndex",
       RefInput<D>([p](const TRefIndexes&, double v) { SetOQFinalYrHealthSysIndex(p, int(v)); })},
      {"Pop", RefInput<D>([p](const TRefIndexes& i, double v) { SetQMPop(p, i[0], 0, 0, 0, v); })},
      {"facilityMethod", RefScalar(&D::facilityMethod)},
      {"existPlanType", RefScalar(&D::existPlanType)},
      {"numFacilCountry",
       RefInput<D>([p](const TRefIndexes& i, double v) { SetISNumFacilCountry(p, i[0], int32_t(v)); })},
      {"desFacPopRatCountry",
       RefInput<D>([p](const TRefIndexes& i, double v) { SetISDesFacPopRatCountry(p, i[0], int32_t(v)); })},
      {"opCostPerc",
       RefInput<D>([p](const TRefIndexes& i, double v) { SetISOpCostPerc(p, i[0], int32_t(v)); })},
      {"constructEquipCost", RefInput<D>([p](const TRefIndexes& i, double v) {
         SetISConstructEquipCost(p, i[0], i[1], int32_t(v));
       })},
      {"rehabCost",
       RefInput<D>([p](const TRefIndexes& i, double v) { SetISRehabCost(p, i[0], i[1], int32_t(v)); })},
      {"rehabSchedule", RefInput<D>([p](const TRefIndexes& i, double v) {
         SetISRehabSchedule(p, i[0], i[1], i[2], int32_t(v));
       })},
      {"facilBuiltPerYrCountry", RefInput<D>([p](const TRefIndexes& i, double v) {
         SetISFacilBuiltPerYrCountry(p, i[0], i[1], int32_t(v));
       })},
      {"facilScaleUpDistr", RefInput<D>([p](const TRefIndexes& i, double v) {
         SetISFacilScaleUpDistr(p, i[0], i[1], int32_t(v));
       })},
      {"numFacilExPlans",
       RefInput<D>([p](const TRefIndexes& i, double v) { SetISNumFacilExPlans(p, i[0], i[1], int32_t(v)); })},
      // Indicator i[0] of facility type i[1] in year i[2] as the display receives it.
      {"Display", RefResult<D>([p](const TRefIndexes& i) {
         IS_TValueArray values = MakeISValueArray();
         FillISIndicatorValues(i[0], p, p, 1, IS_MaxYears, -1, values);
         return double(values(i[1], p, i[2]));
       })},
  };
#define FIELD(F) f.emplace(#F, RefArray<D>(&D::F))
  FIELD(totNumFacilCountry);
  FIELD(newFacilConstruct);
  FIELD(numFacilRehab);
  FIELD(newFacilConstructCost);
  FIELD(newFacilEquipCost);
  FIELD(currentFacilRehabCost);
  FIELD(totFacilOpCost);
#undef FIELD
  return f;
}

class ISReferenceTest : public istest::ISTest, public ::testing::WithParamInterface<int> {};

TEST_P(ISReferenceTest, MatchesTheIndependentCalculation) {
  NewISProjection(1);
  Population(1, 0);
  const std::string file = ReferenceFile("modules/healthsystem/infrastructure/tests/reference/is_reference_" +
                                         std::to_string(GetParam()) + ".txt");
  const TReferenceFields<D> fields = Fields(1);
  const auto expected = LoadReference(file, fields, ISData(1));
  ASSERT_GT(expected.size(), 500u);
  ASSERT_TRUE(CalcISProjection(1));
  EXPECT_EQ(CompareWithReference(expected, fields, ISData(1), 1e-12), 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, ISReferenceTest, ::testing::Values(1, 2, 3));

}  // namespace
