// The PMTCT calculation against values computed independently of it: four years whose inputs all differ, a
// programme with treatment option 3, a year in which nobody is treated and a year without mixed or
// replacement feeding. Inputs and expected results come from reference/mt_reference.py (which says how to
// make the file again); a wrong input, option, group, delivery, column or year shows as a difference.

#include <array>

#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/engine/mt_calc.h"
#include "testsupport/reference_fixture.h"

namespace {

using namespace testsupport;

class MTReferenceTest : public ::testing::Test {
protected:
  MTReferenceTest() : data_(2020, 2023, "") {}

  TReferenceFields<TMTData> Fields() {
    return {{"STDInputVar", RefArray(&TMTData::STDInputVar)},
            {"TransProb", RefArray(&TMTData::TransProb)},
            {"TypeOfTreatment", RefScalar(&TMTData::TypeOfTreatment)},
            {"CalcVar", RefArray(&TMTData::CalcVar)},
            {"Demography",
             RefFunctions<TMTData>(
                 [this](const TRefIndexes& i, double v) {
                   TMTDemographyYear& d = demography_.at(static_cast<size_t>(i.at(0)));
                   float* item[] = {nullptr, &d.Births, &d.PrevalenceF, &d.IncidenceF, &d.ChildMortality};
                   *item[i.at(1)] = static_cast<float>(v);
                 },
                 [](const TRefIndexes&) { return 0.0; })}};
  }

  TMTData data_;
  std::array<TMTDemographyYear, 5> demography_{};
};

TEST_F(MTReferenceTest, EveryResultMatchesTheIndependentCalculation) {
  const TReferenceFields<TMTData> fields = Fields();
  const auto expected = LoadReference(
      ReferenceFile("modules/aidsimpact/pmtct/engine/tests/reference/mt_reference.txt"), fields, data_);
  ASSERT_EQ(expected.size(), 4u * 26u);
  for (int y = 1; y <= 4; ++y) MTCalcYearFrom(data_, y, demography_.at(static_cast<size_t>(y)));
  // Both sides hold every stored value as a 4-byte float; only the order of the arithmetic inside a formula
  // may differ.
  EXPECT_EQ(CompareWithReference(expected, fields, data_, 2e-6), 0) << "of " << expected.size() << " results";
  // Not a quiet case: the programme spares infants in the years that treat, none in the year that does not.
  EXPECT_GT(data_.CalcVar(2, 1), 100);
  EXPECT_EQ(data_.CalcVar(2, 3), 0);
}

}  // namespace
