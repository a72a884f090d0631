// The costs of caring for adults with HIV against values computed independently of them: seven years over
// a falling need for treatment, first-line ART entered as a percentage or a number, second-line ART from
// the patients or a number, so that the adults on treatment fall in four years and rise in two, and TB
// cases above those in need in a year when they rise. Inputs and expected costs come from
// reference/zr_costs_reference.py (which says how to make the file again). No cost is below 0: a year with
// fewer adults on treatment starts nobody, and no more new patients have TB than there are new patients.

#include <memory>

#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/engine/tests/zr_engine_fixture.h"
#include "modules/aidsimpact/engine/zr_costs.h"
#include "testsupport/reference_fixture.h"

namespace zrtest {
namespace {

using namespace testsupport;
using D = TZrData;

// A demography input set through its accessor, the indexes in the accessor's order.
template <typename Set>
TRefField<D> Demography(Set set) {
  return RefInput<D>([set](const TRefIndexes& i, double v) { set(i, v); });
}

using TCostRoutine = double (*)(int p, int y, int s);
constexpr TCostRoutine kCosts[] = {CalcZRFirstLineARTDrugCost, CalcZRSecondLineARTDrugCost,
                                   CalcZRAdditARTDrugCostTB,   CalcZRARTLabCost,
                                   CalcZROIDrugLabCost,        CalcZRCotrimProphylaxisCost,
                                   CalcZRTBProphylaxisCost,    CalcZRNutritionSuppCost,
                                   CalcZRFirstLineARTCareCost, CalcZRSecondLineARTCareCost,
                                   CalcZROITreatmentCareCost};

// Cost id, sex, year: of both sexes as every display, summary table and tool asks for it (the values by
// indicator id), of one sex from the cost routine itself.
double Cost(const TRefIndexes& i) {
  const int id = i.at(0), sex = i.at(1), y = i.at(2);
  if (sex != 0) return kCosts[id - 143](1, y, sex);
  auto values = std::make_unique<ZR_TValues>();
  GetZRIndicatorValues(id, 1, 1, 0, *values, 1, 7);
  return (*values)(1, y);
}

TReferenceFields<D> Fields() {
  const int p = 1;
  TReferenceFields<D> f = {
      {"NeedFL", Demography([p](const TRefIndexes& i, double v) { SetQMNeedFL(p, i[0], i[1], i[2], v); })},
      {"OnSL", Demography([p](const TRefIndexes& i, double v) { SetQMOnSL(p, i[0], i[1], i[2], v); })},
      {"NewlyNeedFL",
       Demography([p](const TRefIndexes& i, double v) { SetQMNewlyNeedFL(p, i[0], i[1], i[2], v); })},
      {"AIDSDeaths",
       Demography([p](const TRefIndexes& i, double v) { SetQMAIDSDeaths(p, i[0], i[1], i[2], v); })},
      {"HAART", Demography([p](const TRefIndexes& i, double v) { SetQMHAART(p, i[0], v); })},
      {"HAARTPerNum",
       Demography([p](const TRefIndexes& i, double v) { SetQMHAARTPerNum(p, i[0], static_cast<int>(v)); })},
      {"HAART2ndline", Demography([p](const TRefIndexes& i, double v) { SetQMHAART2ndline(p, i[0], v); })},
      {"HAART2ndlinePerNum", Demography([p](const TRefIndexes& i, double v) {
         SetQMHAART2ndlinePerNum(p, i[0], static_cast<int>(v));
       })},
      {"Scaler", Demography([p](const TRefIndexes&, double v) { SetQMScaler(p, v); })},
      {"Cost", RefResult<D>(Cost)},
  };
#define YEAR_FIELD(F, def) f.emplace(#F, RefArray(&D::F));
  ZR_YEAR_ARRAYS(YEAR_FIELD)
#undef YEAR_FIELD
  return f;
}

class ZRCostsReferenceTest : public ZREngineTest {};

TEST_F(ZRCostsReferenceTest, EveryCostOverAFallingNumberOnTreatmentMatchesTheIndependentCalculation) {
  ASSERT_TRUE(CreateQMData(1));
  SetQMYears(1, 2000, 2006, "");
  CreateZRData(1, 2000, 2006, "");
  const TReferenceFields<D> fields = Fields();
  const auto expected = LoadReference(
      ReferenceFile("modules/aidsimpact/engine/tests/reference/zr_costs_reference.txt"), fields, ZRData(1));
  ASSERT_EQ(expected.size(), 11u * 3 * 7);
  // The values of both sexes are 4-byte floats; the reference works in 8-byte floats throughout.
  EXPECT_EQ(CompareWithReference(expected, fields, ZRData(1), 1e-6), 0) << "of " << expected.size();
  for (const TRefExpectation& e : expected)
    EXPECT_GE(Cost(e.indexes), 0) << e.indexes[0] << " " << e.indexes[2];
  EXPECT_FALSE(plat::FpFaultRaised());
}

}  // namespace
}  // namespace zrtest
