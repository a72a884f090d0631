// The growth series of the sector calculations (the product, the product per person and the cereal
// production) against values computed independently of them, on two projections whose growth rates change
// from year to year: a series that takes the rate of the wrong year, of the wrong projection, or starts at
// the first year shown instead of the projection's first year shows as a difference. Inputs and expected
// values come from reference/xw_growth_reference.py (which says how to make the file again).

#include <map>
#include <tuple>

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/populationimpact/engine/tests/xw_qm_fixture.h"
#include "modules/populationimpact/engine/xw_calc.h"
#include "testsupport/reference_fixture.h"

namespace xwtest {
namespace {

using namespace testsupport;

// The calculation's values by request (sector, indicator, first and last position), each asked for once.
struct TGrowthResults {
  std::map<std::tuple<int, int, int, int>, XW_TResultMatrix> matrices;

  double Value(const TRefIndexes& i) {
    const auto key = std::make_tuple(i[1], i[2], i[3], i[4]);
    auto it = matrices.find(key);
    if (it == matrices.end()) {
      XW_TResultMatrix m;
      EXPECT_TRUE(XWCalcDriver(i[1], i[2], 2, m, i[3], i[4]));
      it = matrices.emplace(key, m).first;
    }
    return it->second(i[0], i[5]);
  }
};

using XWGrowthReferenceTest = XWWithDemographyTest;

TEST_F(XWGrowthReferenceTest, GrowthSeriesMatchTheIndependentCalculation) {
  ASSERT_TRUE(LoadXWDct(WriteDct("XW/XWDATA.DCT", CalculationSpec(false))));
  for (int p : {1, 2}) {
    ASSERT_TRUE(CreateQMData(p));
    SetQMYears(p, 2000, 2007, "");
    SetQMSingleYearProjection(p, true);
    ASSERT_TRUE(CreateXWData(p, 2000, 2007, ""));
  }
  const TReferenceFields<TGrowthResults> fields = {
      {"Scaler", RefInput<TGrowthResults>([](const TRefIndexes& i, double v) { SetQMScaler(i[0], v); })},
      {"Pop",
       RefInput<TGrowthResults>([](const TRefIndexes& i, double v) { SetQMPop(i[0], i[1], 0, 0, 0, v); })},
      {"VarData", RefInput<TGrowthResults>([](const TRefIndexes& i, double v) {
         SetXWVarData(i[0], i[1], i[2], i[3], static_cast<float>(v));
       })},
      {"Value",
       {[](TGrowthResults&, const TRefIndexes&, double) {},
        [](TGrowthResults& r, const TRefIndexes& i) { return r.Value(i); }}},
  };
  TGrowthResults results;
  const auto expected =
      LoadReference(ReferenceFile("modules/populationimpact/engine/tests/reference/xw_growth_reference.txt"),
                    fields, results);
  ASSERT_EQ(expected.size(), 96u);
  // Each step is kept as a 4-byte float in both: only the last float digit may differ.
  EXPECT_EQ(CompareWithReference(expected, fields, results, 1e-6), 0)
      << "of " << expected.size() << " values";
}

}  // namespace
}  // namespace xwtest
