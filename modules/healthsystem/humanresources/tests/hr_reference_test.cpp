// The human-resources calculation against values computed independently of it: two runs of three staff types
// over an analysis from year index 2 to 7 with a population that changes every year, infrastructure active.
// The first run is for the whole country with population norms, in-service training as a percent of salary
// and the facility-standards target from infrastructure's total facilities; the second by region with
// facility standards, training by type and the targets from the current facilities. Inputs and expected
// results come from reference/hr_reference.py (which says how to make the files again); a wrong year (this
// year's staff for last year's), sign, measure, region, branch or constant shows as a difference.

#include <map>
#include <string>

#include "modules/healthsystem/humanresources/hr_calc.h"
#include "modules/healthsystem/humanresources/tests/hr_fixture.h"
#include "modules/healthsystem/infrastructure/is_data.h"
#include "modules/healthsystem/infrastructure/is_module.h"
#include "testsupport/reference_fixture.h"

namespace {

using namespace testsupport;
using D = THRData;

std::map<int, double>& Population() {
  static std::map<int, double> pop;
  return pop;
}

// A field of staff-type record i[0]; `at` picks the element of the record by the other indexes.
template <typename Get>
TRefField<D> Staff(int p, Get at) {
  // The writer and the reader both go through `at`, so it must return a reference to the element.
  // The record is looked up again on each access by staff type i[0] rather than held from the time
  // the table is built.
  return RefFunctions<D>([p, at](const TRefIndexes& i, double v) { at(HRStaff(p, i.at(0)), i) = v; },
                         [p, at](const TRefIndexes& i) { return double(at(HRStaff(p, i.at(0)), i)); });
}
// Expands to one braced name and field pair for the list in Fields and uses the `p` in scope
// there. The `-> auto&` matters: a plain `auto` would return a copy, which the writer could not
// store through.
#define STAFF_SCALAR(F)                                                              \
  {                                                                                  \
#F, Staff(                                                                       \
            p, [](HR_TMedStaffRec & s, const TRefIndexes&) -> auto& { return s.F; }) \
  }
// As above, with the second index choosing the element: indexes {2, 5} reach s.F[5] of staff type
// 2.
#define STAFF_ARRAY(F)                                                                          \
  {                                                                                             \
#F, Staff(                                                                                  \
            p, [](HR_TMedStaffRec & s, const TRefIndexes& i) -> auto& { return s.F[i.at(1)]; }) \
  }

// For members reached through Set and Get with three indexes. The member pointer lets one function
// serve them all; values are written as int32_t, so a fraction would be dropped (12.9 becomes 12).
TRefField<D> Regional(HR_TRegStaffPerYearArray D::*a, int p) {
  return RefFunctions<D>(
      [a, p](const TRefIndexes& i, double v) { (HRData(p).*a).Set(i[0], i[1], i[2], int32_t(v)); },
      [a, p](const TRefIndexes& i) { return double((HRData(p).*a).Get(i[0], i[1], i[2])); });
}

// Ties each name used in the reference files to the place its value lives. RefInput entries have
// only a writer, as they feed the core, the population and infrastructure; the other entries can
// also be read back for comparison.
TReferenceFields<D> Fields(int p) {
  TReferenceFields<D> f = {
      {"NumMedStaffTypes",
       RefInput<D>([p](const TRefIndexes&, double v) { SetOQNumMedStaffTypes(p, uint8_t(v)); })},
      {"NumRegions", RefInput<D>([p](const TRefIndexes&, double v) {
         SetOQNumRegions(p, uint8_t(v));
         // Region ids are made equal to their positions, so a count of 3 gives ids 1, 2 and 3 and
         // the file's region indexes need no translation.
         for (int r = 1; r <= int(v); ++r) SetOQRegionID(p, r, uint8_t(r));
       })},
      {"RegionSelected",
       RefInput<D>([p](const TRefIndexes& i, double v) { SetOQRegionSelected(p, i[0], v != 0); })},
      {"NumFacilityTypes",
       RefInput<D>([p](const TRefIndexes&, double v) { SetOQNumFacilityTypes(p, uint8_t(v)); })},
      {"FirstYrOXAIndex",
       RefInput<D>([p](const TRefIndexes&, double v) { SetOQFirstYrOXAIndex(p, int(v)); })},
      {"FinalYrHealthSysIndex",
       RefInput<D>([p](const TRefIndexes&, double v) { SetOQFinalYrHealthSysIndex(p, int(v)); })},
      {"AnalysisByCountry",
       RefInput<D>([p](const TRefIndexes&, double v) { SetOQAnalysisByCountry(p, v != 0); })},
      {"Pop", RefInput<D>([](const TRefIndexes& i, double v) { Population()[i[0]] = v; })},
      {"ISNumFacilCountry",
       RefInput<D>([p](const TRefIndexes& i, double v) { SetISNumFacilCountry(p, i[0], int32_t(v)); })},
      {"ISFacilBuiltPerYrCountry", RefInput<D>([p](const TRefIndexes& i, double v) {
         SetISFacilBuiltPerYrCountry(p, i[0], i[1], int32_t(v));
       })},
      {"ISNumFacilRegion",
       RefInput<D>([p](const TRefIndexes& i, double v) { SetISNumFacilRegion(p, i[0], i[1], int32_t(v)); })},
      {"staffMethod", RefScalar(&D::staffMethod)},
      {"costInServTrainByPercSal", RefScalar(&D::costInServTrainByPercSal)},
      STAFF_SCALAR(annSalary),
      STAFF_SCALAR(annBenefits),
      STAFF_SCALAR(annRealSalaryIncr),
      STAFF_SCALAR(annBenefitsAdjustment),
      STAFF_SCALAR(currAttrPerYear),
      STAFF_SCALAR(numStaffTypesPerCountry),
      STAFF_SCALAR(trainCostAsPercSalary),
      STAFF_SCALAR(deployCashAndNonCashBon),
      STAFF_SCALAR(percStaffReceivDeployBon),
      STAFF_SCALAR(payForPerformCashBonus),
      STAFF_SCALAR(percStaffReceivPayForPerfBon),
      STAFF_ARRAY(numStaffTypesPerRegion),
      STAFF_ARRAY(numStaffTypesPerFacility),
      STAFF_ARRAY(annAddAmntSalary),
      STAFF_ARRAY(percSalaryIncrease),
      STAFF_ARRAY(percStaffReceivIncrease),
      STAFF_ARRAY(targAttritionRate),
      STAFF_ARRAY(popNormsScaleUpCountry),
      {"popNormsScaleUpRegions", RefFunctions<D>(
                                     [p](const TRefIndexes& i, double v) {
                                       // Here the staff type is the second index, not the first as
                                       // in the other staff fields, and the array's middle index
                                       // is fixed at 1: {2, 3, 5} writes cell (2, 1, 5) of staff
                                       // type 3.
                                       HRStaff(p, i[1]).popNormsScaleUpRegions.Set(i[0], 1, i[2], int32_t(v));
                                     },
                                     [p](const TRefIndexes& i) {
                                       // Must use the same index order as the writer, or a value
                                       // would be compared with another cell.
                                       return double(
                                           HRStaff(p, i[1]).popNormsScaleUpRegions.Get(i[0], 1, i[2]));
                                     })},
      {"popNormsAddHRNeededRegions", Regional(&D::popNormsAddHRNeededRegions, p)},
      {"popNormsAddHRNeededAdjAttrRegions", Regional(&D::popNormsAddHRNeededAdjAttrRegions, p)},
      {"facStndsScaleUpRegions", Regional(&D::facStndsScaleUpRegions, p)},
      {"facStndsAddHRNeededRegions", Regional(&D::facStndsAddHRNeededRegions, p)},
      {"facStndsAddHRNeededAdjAttrRegions", Regional(&D::facStndsAddHRNeededAdjAttrRegions, p)},
  };
// The member's name becomes the key, so renaming a member here also changes the name the reference
// files must use.
#define FIELD(F) f.emplace(#F, RefArray<D>(&D::F))
  FIELD(usingAbsAmnts);
  FIELD(incomeElasticity);
  FIELD(economicGrowth);
  FIELD(costPerStaffTrained);
  FIELD(numStaffToBeTrained);
  FIELD(currProjSalaries);
  FIELD(popNormsAddHRNeededCountry);
  FIELD(popNormsAddHRNeededAdjAttrCountry);
  FIELD(facStndsScaleUpCountry);
  FIELD(facStndsAddHRNeededCountry);
  FIELD(facStndsAddHRNeededAdjAttrCountry);
  FIELD(staffLevCurrAttrRates);
  FIELD(staffLevAftMeasures);
  FIELD(redInAddStaffNeeded);
  FIELD(totInservTrainCostsStaffVsYrs);
  FIELD(privSectHRHProject);
  FIELD(avgSalaryAfterAdjust);
  FIELD(totSalaryAfterAdjust);
  FIELD(addStaffNeededAftMeasure);
  FIELD(totInservTrainCostsTrainTypesVsYrs);
  FIELD(totalCompensation);
  FIELD(additCompensation);
#undef FIELD
  return f;
}
#undef STAFF_SCALAR
#undef STAFF_ARRAY

class HRReferenceTest : public hrtest::HRTest, public ::testing::WithParamInterface<int> {
protected:
  void SetUp() override {
    HRTest::SetUp();
    // The map is static and outlives a test; without clearing, years loaded by one run could
    // remain in the next.
    Population().clear();
    hrtest::FakeDemog().pop = [](int, int t) { return Population().count(t) ? Population()[t] : 0.0; };
    NewHRProjection(1);
    // Has to come before the reference is loaded, since the file's IS fields are written into this
    // projection's infrastructure data.
    WithInfrastructure(1);
  }
};

// The order is load, calculate, compare: loading stores the inputs through the field table and
// hands back the values to check afterwards. The projection given to Fields must match the HRData
// passed along, because some entries use the captured number and others the object.
TEST_P(HRReferenceTest, MatchesTheIndependentCalculation) {
  const std::string file = ReferenceFile("modules/healthsystem/humanresources/tests/reference/hr_reference_" +
                                         std::to_string(GetParam()) + ".txt");
  const TReferenceFields<D> fields = Fields(1);
  const auto expected = LoadReference(file, fields, HRData(1));
  // Comparing an empty or cut-short set would find no differences and pass, so at least 1001
  // values are required.
  ASSERT_GT(expected.size(), 1000u);
  // Stops here on failure, as results left by an unfinished calculation would only add misleading
  // differences.
  ASSERT_TRUE(HRCalcDriver(true));
  EXPECT_EQ(CompareWithReference(expected, fields, HRData(1), 1e-12), 0);
}

// The value is the number in the file name, while the test name's suffix counts from 0: Runs/.../0
// reads hr_reference_1.txt. Another run needs its file and its number here.
INSTANTIATE_TEST_SUITE_P(Runs, HRReferenceTest, ::testing::Values(1, 2));

}  // namespace
