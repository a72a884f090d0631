// The human-resources data object, calculation and module handler.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/dialogs.h"
#include "framework/router.h"
#include "modules/healthsystem/core/oq_companions.h"
#include "modules/healthsystem/humanresources/hr_calc.h"
#include "modules/healthsystem/humanresources/tests/hr_fixture.h"
#include "modules/healthsystem/infrastructure/is_data.h"
#include "modules/healthsystem/infrastructure/is_module.h"
#include "platform/core/errors.h"

namespace {

using hrtest::FakeDemog;
using hrtest::HRTest;
using hrtest::T;

TEST_F(HRTest, ClearingAStaffRecordKeepsBonusesRegionalRatiosAndPaths) {
  NewHRProjection(1);
  HR_TMedStaffRec& r = HRStaff(1, 3);
  r.ID = 3;
  r.annSalary = 500;
  r.numStaffTypesPerRegion[7] = 9;
  r.institutionNames[2] = "School";
  r.targAttritionRate[3] = 4;
  r.deployCashAndNonCashBon = 11;
  r.percStaffReceivDeployBon = 12;
  r.payForPerformCashBonus = 13;
  r.percStaffReceivPayForPerfBon = 14;
  r.desStaffPopRatioRegions[5] = 2.5;
  r.popNormsScaleUpRegions.Set(5, 1, 4, 77);
  r.popNormsScaleUpCountry[4] = 88;
  ClearHRMedStaffRec(1, 3);
  EXPECT_EQ(r.ID, -1);
  EXPECT_EQ(r.annSalary, 0);
  EXPECT_EQ(r.numStaffTypesPerRegion[7], 0);
  EXPECT_EQ(r.institutionNames[2], "");
  EXPECT_EQ(r.targAttritionRate[3], 0);
  EXPECT_EQ(r.deployCashAndNonCashBon, 11);
  EXPECT_EQ(r.percStaffReceivDeployBon, 12);
  EXPECT_EQ(r.payForPerformCashBonus, 13);
  EXPECT_EQ(r.percStaffReceivPayForPerfBon, 14);
  EXPECT_EQ(r.desStaffPopRatioRegions[5], 2.5);
  EXPECT_EQ(r.popNormsScaleUpRegions.Get(5, 1, 4), 77);
  EXPECT_EQ(r.popNormsScaleUpCountry[4], 88);
}

TEST_F(HRTest, DefaultIDsAndEntries) {
  ASSERT_TRUE(CreateHRData(1, 2010, 2030, "x.HR"));
  // Before the defaults every management ID is 0.
  EXPECT_EQ(FindHRManageStaffID(1, 0), 1);
  EXPECT_EQ(GetHRNumFacAdminStaffTypes(1), 0);
  SetHRDefManageStaff(1);
  SetHRDefFacAdminStaff(1);
  EXPECT_EQ(FindHRManageStaffID(1, 0), 0);
  EXPECT_EQ(FindHRManageStaffID(1, 12), 12);
  EXPECT_EQ(HRData(1).HRManageStaff[12].name, "Human Resources Manager");
  EXPECT_EQ(HRData(1).facAdminStaff[6].name, T(3034));
  EXPECT_EQ(GetHRNumFacAdminStaffTypes(1), 6);
  EXPECT_EQ(FindHRFacAdminStaffID(1, 7), 0);
  SetHRDefMedStaffIDs(1);
  for (int n = 1; n <= HR_MaxStaffTypes; ++n) EXPECT_EQ(HRStaff(1, n).ID, n <= 12 ? n : -1) << n;
  EXPECT_THROW(HRStaff(1, 31), plat::ERangeError);
}

// Another language loaded (code 12): the staff divisions, the compensation parts and the default facility
// administrative staff types are named in it, those the open projections hold as the program named them and
// those made afterwards; a type the planner renamed keeps the planner's name, and the management staff's
// names, which are not translated, stay.
TEST_F(HRTest, DefaultNamesTakeTheLanguageLoaded) {
  NewHRProjection(1);
  NewHRProjection(2);
  HR_TFacAdminStaffRec renamed;
  GetHRFacAdminStaffRec(2, 3, renamed);
  renamed.name = "Drivers";
  SetHRFacAdminStaffRec(2, 3, renamed);
  LoadAnotherLanguage();
  SendHR(mcLanguageChanged, 0);
  NewHRProjection(3);
  const auto fr = [](int text) { return Translated(text); };
  for (int s = 1; s <= HR_NumDivisions; ++s) EXPECT_EQ(GetHRStaffDivisionName(s), fr(3064 + s));
  for (int c = 1; c <= HR_NumCompensations; ++c) EXPECT_EQ(GetHRCompensationName(c), fr(3067 + c));
  for (int a = 1; a <= HR_NumDefFacAdmin; ++a) {
    HR_TFacAdminStaffRec rec;
    for (int p : {1, 3}) {
      GetHRFacAdminStaffRec(p, a, rec);
      EXPECT_EQ(rec.name, fr(3028 + a)) << p;
    }
    GetHRFacAdminStaffRec(2, a, rec);
    EXPECT_EQ(rec.name, a == 3 ? "Drivers" : fr(3028 + a));
  }
  EXPECT_EQ(HRData(1).HRManageStaff[12].name, "Human Resources Manager");
  EXPECT_FALSE(GetHRDataChanged(1));
}

TEST_F(HRTest, CoreKeepsStaffRecordsInStepThroughTheCompanion) {
  NewHRProjection(1);
  InstallHRStaffCompanion();
  hrtest::Activate(1, GB_ModHumanResources);
  const OQ_TCompanionLinks* c = OQStaffCompanion(1);
  ASSERT_NE(c, nullptr);
  HRStaff(1, 2).annSalary = 200;
  HRStaff(1, 3).annSalary = 300;
  c->Move(1, 3, 2);
  EXPECT_EQ(HRStaff(1, 2).annSalary, 300);
  c->Add(1, 13, 40);
  EXPECT_EQ(HRStaff(1, 13).ID, 40);
  EXPECT_THROW(c->Add(1, 14, 300), plat::ERangeError);
}

TEST_F(HRTest, SlotsCloseAndValidity) {
  for (int p = 1; p <= 5; ++p) ASSERT_TRUE(CreateHRData(p, 2010, 2030, "p" + std::to_string(p)));
  EXPECT_FALSE(AllHRProjectionsValid());
  CloseHRData(3);
  EXPECT_EQ(GetNumHRData(), 4);
  EXPECT_EQ(HRData(3).fileName, "p4");
  EXPECT_FALSE(HRDataExists(5));
  for (int p = 1; p <= 4; ++p) HRData(p).projectionValid = true;
  EXPECT_TRUE(AllHRProjectionsValid());
  HRData(1).finalYear = 2020;
  EXPECT_EQ(HRData(1).finalYrIndex, 21);
  SetHRFinalYear(1, 2020);
  EXPECT_EQ(HRData(1).finalYrIndex, 11);
  std::string name = "kept";
  GetHRIndName(99, name);
  EXPECT_EQ(name, "kept");
}

TEST(HRNearest, HalvesGoToEven) {
  const struct {
    long double x;
    int32_t v;
  } cases[] = {{2.5L, 2},   {3.5L, 4},    {-2.5L, -2},
               {-3.5L, -4}, {20.0L, 20},  {0.49L, 0},
               {0.51L, 1},  {-0.51L, -1}, {2147483647.4L, 2147483647}};
  for (const auto& c : cases) EXPECT_EQ(HRNearest(c.x), c.v) << static_cast<double>(c.x);
  for (long double bad : {3e9L, -3e9L, 2147483647.5L}) EXPECT_THROW(HRNearest(bad), plat::ERangeError);
  EXPECT_THROW(HRNearest(std::numeric_limits<long double>::quiet_NaN()), plat::ERangeError);
}

// ---- Calculation: the analysis of years 1..3 (t0 = 1, tF = 3) with one staff type.
class HRCalcTest : public HRTest {
protected:
  void SetUp() override {
    HRTest::SetUp();
    NewHRProjection(1);
    SetOQNumMedStaffTypes(1, 1);
    SetOQFinalYrHealthSysIndex(1, 3);
  }
  HR_TMedStaffRec& S() { return HRStaff(1, 1); }
  bool Calc() { return HRCalcDriver(true); }
};

TEST_F(HRCalcTest, PopulationNormsAttritionAndSalaries) {
  S().numStaffTypesPerCountry = 100;
  S().currAttrPerYear = 10;
  for (int t = 1; t <= 3; ++t) S().popNormsScaleUpCountry[t] = 90 + 10 * t;
  S().annSalary = 1000;
  S().annBenefits = 500;
  S().targAttritionRate[1] = 50;
  S().targAttritionRate[2] = 50;
  S().targAttritionRate[3] = 20;
  // Measures with amounts: 2 adds 100 to the salary for all, 3 adds 200 for half on top of 2.
  S().annAddAmntSalary[2] = 100;
  S().percStaffReceivIncrease[2] = 100;
  S().annAddAmntSalary[3] = 200;
  S().percStaffReceivIncrease[3] = 50;
  ASSERT_TRUE(Calc());
  const THRData& d = HRData(1);
  EXPECT_EQ(d.popNormsAddHRNeededCountry(1, 2), 10);
  EXPECT_EQ(d.popNormsAddHRNeededCountry(1, 3), 10);
  EXPECT_EQ(d.popNormsAddHRNeededAdjAttrCountry(1, 2), 20);
  EXPECT_EQ(d.popNormsAddHRNeededAdjAttrCountry(1, 3), 21);
  EXPECT_EQ(d.popNormsAddHRNeededAdjAttrCountry(1, 1), 0);  // t0's value 10 is worked out, not stored
  EXPECT_EQ(d.currProjSalaries(1, 2), 1500);
  EXPECT_EQ(d.avgSalaryAfterAdjust(2, 1, 2), 1600);
  EXPECT_EQ(d.avgSalaryAfterAdjust(3, 1, 2), 1700);
  // Totals in thousands: 1500 x 110 staff / 1000.
  EXPECT_EQ(d.totSalaryAfterAdjust(1, 1, 2), HRNearest(1500.0L * 110 / 1000));
  // Step 17 takes measure 3's target rate only: 100 -> 80 -> 64.
  EXPECT_EQ(d.staffLevAftMeasures(1, 2), 80);
  EXPECT_EQ(d.staffLevAftMeasures(1, 3), 64);
  EXPECT_EQ(d.staffLevCurrAttrRates(1, 3), 81);
  EXPECT_EQ(d.redInAddStaffNeeded(1, 3), 17);
  EXPECT_TRUE(d.projectionValid);

  // Percent increases: measure 3 starts again from the projected salary.
  HRData(1).usingAbsAmnts[3] = false;
  S().percSalaryIncrease[3] = 10;
  ASSERT_TRUE(Calc());
  EXPECT_EQ(HRData(1).avgSalaryAfterAdjust(3, 1, 2), 1575);
}

TEST_F(HRCalcTest, TotalSalariesAreInThousands) {
  S().annSalary = 1500;
  for (int t = 1; t <= 3; ++t) S().popNormsScaleUpCountry[t] = 2000;
  ASSERT_TRUE(Calc());
  EXPECT_EQ(HRData(1).totSalaryAfterAdjust(1, 1, 3), 3000);
}

TEST_F(HRCalcTest, NoLaterYearsStillWriteTheBaseScaleUp) {
  SetOQFinalYrHealthSysIndex(1, 1);
  S().numStaffTypesPerCountry = 40;
  HRData(1).costInServTrainByPercSal = false;
  ASSERT_TRUE(Calc());
  EXPECT_EQ(HRData(1).facStndsScaleUpCountry(1, 1), 40);
  EXPECT_EQ(HRData(1).staffLevCurrAttrRates(1, 1), 0);
}

TEST_F(HRCalcTest, DriverSkipsWhenValidAndAsksWhenReprojecting) {
  HRData(1).projectionValid = true;
  S().numStaffTypesPerCountry = 100;
  EXPECT_TRUE(HRCalcDriver(false));
  EXPECT_TRUE(presenter_->Shown().empty());
  EXPECT_EQ(HRData(1).staffLevCurrAttrRates(1, 2), 0);

  HRData(1).projectionValid = false;
  SetGBReproject(true);
  presenter_->Expect(T(1489), GB_ButtonSecond, false, T(1508));
  EXPECT_TRUE(HRCalcDriver(false));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], T(1489));
  EXPECT_FALSE(HRData(1).projectionValid);
  EXPECT_EQ(HRData(1).staffLevCurrAttrRates(1, 2), 0);

  // A batch has nobody to ask: it calculates.
  SetGBHalvSchedActive(true);
  EXPECT_TRUE(HRCalcDriver(false));
  SetGBHalvSchedActive(false);
  EXPECT_EQ(HRData(1).staffLevCurrAttrRates(1, 2), 100);
  EXPECT_FALSE(GetGBModuleCalcSet().Contains(GB_ModHumanResources));
}

TEST_F(HRCalcTest, DriverAnswersForEveryProjection) {
  NewHRProjection(2);
  SetOQNumMedStaffTypes(2, 1);
  SetOQFinalYrHealthSysIndex(2, 3);
  HRStaff(2, 1).numStaffTypesPerCountry = 50;
  // The first projection fails its private-sector step (no population before year 2).
  FakeDemog().pop = [](int p, int t) { return p == 1 && t == 1 ? 0.0 : 1000.0; };
  EXPECT_FALSE(HRCalcDriver(true));
  EXPECT_FALSE(HRData(1).projectionValid);
  EXPECT_TRUE(HRData(2).projectionValid);
  EXPECT_EQ(HRData(2).staffLevCurrAttrRates(1, 2), 50);
  // With two projections open the message names the one that failed.
  EXPECT_EQ(Shown(), std::vector<std::string>{GetGBPrjName(1) + ": " + T(2346)});

  // A failed demography leaves the projection invalid.
  FakeDemog().pop = [](int, int) { return 1000.0; };
  FakeDemog().calcOk = false;
  EXPECT_FALSE(HRCalcDriver(true));
  EXPECT_FALSE(HRData(1).projectionValid);
  EXPECT_FALSE(HRData(2).projectionValid);
}

TEST_F(HRCalcTest, PrivateSectorGrowsWithPopulationAndIncome) {
  S().numStaffTypesPerCountry = 1000;
  FakeDemog().pop = [](int, int t) { return t == 1 ? 1000.0 : 1100.0; };  // 10 % growth into year 2
  HRData(1).economicGrowth[2] = 20;
  HRData(1).incomeElasticity[2] = 50;
  ASSERT_TRUE(Calc());
  // ((0.2 - 0.1) x 0.5 + 0.1) x 1000 + 1000
  EXPECT_EQ(HRData(1).privSectHRHProject(1, 2), 1150);
  EXPECT_EQ(HRData(1).privSectHRHProject(1, 3), 1150);
}

TEST_F(HRCalcTest, CompensationOfTheMedicalStaff) {
  S().numStaffTypesPerCountry = 10;
  S().annSalary = 1000;
  S().annRealSalaryIncr = 10;
  S().annBenefits = 100;
  S().deployCashAndNonCashBon = 50;
  S().percStaffReceivDeployBon = 50;
  for (int t = 1; t <= 3; ++t) S().popNormsScaleUpCountry[t] = 10 + t;
  ASSERT_TRUE(Calc());
  const THRData& d = HRData(1);
  EXPECT_DOUBLE_EQ(d.totalCompensation(1, 1, 1, 1), 10000);
  EXPECT_DOUBLE_EQ(d.totalCompensation(1, 1, 2, 1), 1250);
  EXPECT_DOUBLE_EQ(d.totalCompensation(1, 1, 1, 2), 12 * 1100);
  EXPECT_DOUBLE_EQ(d.additCompensation(1, 1, 1, 2), 1 * 1100);
  EXPECT_DOUBLE_EQ(d.totalCompensation(2, 1, 1, 2), 0);
}

TEST_F(HRCalcTest, InServiceTrainingFillsOneOfItsTables) {
  S().annSalary = 1000;
  S().trainCostAsPercSalary = 10;
  for (int t = 1; t <= 3; ++t) S().popNormsScaleUpCountry[t] = 5;
  HRData(1).numStaffToBeTrained(1, 2) = 4;
  HRData(1).costPerStaffTrained[1] = 25;
  ASSERT_TRUE(Calc());
  EXPECT_EQ(HRData(1).totInservTrainCostsStaffVsYrs(1, 2), 500);
  EXPECT_EQ(HRData(1).totInservTrainCostsTrainTypesVsYrs(1, 2), 0);
  HRData(1).costInServTrainByPercSal = false;
  ASSERT_TRUE(Calc());
  EXPECT_EQ(HRData(1).totInservTrainCostsTrainTypesVsYrs(1, 2), 100);
  // An overflowing product fails the calculation.
  HRData(1).costPerStaffTrained[1] = 2000000000;
  EXPECT_FALSE(Calc());
}

// Facility standards: target(n, t) = Nearest(sum over f of staff per facility x facilities of f in t).
TEST_F(HRCalcTest, FacilityStandardsTarget) {
  HRData(1).staffMethod = 2;
  S().numStaffTypesPerCountry = 10;
  S().numStaffTypesPerFacility[1] = 2;
  S().numStaffTypesPerFacility[2] = 5;
  // Without infrastructure the target holds today's staff.
  ASSERT_TRUE(Calc());
  EXPECT_FALSE(HRFacTargetFromInfrastructure(1));
  EXPECT_EQ(HRData(1).facStndsScaleUpCountry(1, 3), 10);

  // With infrastructure: its totals of year 3, 4 facilities of type 1 and 6 of type 2 -> 8 + 30 = 38.
  WithInfrastructure(1);
  SetISNumFacilCountry(1, 1, 4);
  SetISNumFacilCountry(1, 2, 6);
  ASSERT_TRUE(Calc());
  EXPECT_TRUE(HRFacTargetFromInfrastructure(1));
  EXPECT_TRUE(GetISProjectionValid(1));  // calculated first
  const THRData& d = HRData(1);
  // Path: 10, halfway 10 + 28 / 2 = 24, then the target 38: equal steps.
  EXPECT_EQ(d.facStndsScaleUpCountry(1, 1), 10);
  EXPECT_EQ(d.facStndsScaleUpCountry(1, 2), 24);
  EXPECT_EQ(d.facStndsScaleUpCountry(1, 3), 38);
  EXPECT_EQ(d.facStndsAddHRNeededCountry(1, 3), 14);

  // By region: the region's baseline facilities.
  Regions(1, 2, {1, 2});
  S().numStaffTypesPerRegion[1] = 3;
  SetISNumFacilRegion(1, 1, 1, 1);
  SetISNumFacilRegion(1, 2, 1, 2);
  ASSERT_TRUE(Calc());
  EXPECT_EQ(HRData(1).facStndsScaleUpRegions.Get(1, 1, 3), 12);
  EXPECT_EQ(HRData(1).facStndsScaleUpRegions.Get(2, 1, 3), 0);
}

// The facility-standards path moves towards its target by even whole steps and lands on it in the final
// year: no jump at the end, and no 0 on the way unless the target is 0. Cases: a small gap (a step below one
// half, which a year-on-year rounding never leaves the base with), a large one, a fall, and a target of 0.
TEST_F(HRCalcTest, FacilityStandardsPathIsMonotoneToItsTarget) {
  WithInfrastructure(1);
  HRData(1).staffMethod = 2;
  SetOQFinalYrHealthSysIndex(1, 11);
  S().numStaffTypesPerFacility[1] = 1;
  const struct { int base, target; } cases[] = {{100, 104}, {1200, 9690}, {9690, 1200}, {969, 0}};
  for (const auto& c : cases) {
    S().numStaffTypesPerCountry = c.base;
    SetISNumFacilCountry(1, 1, c.target);  // no construction: the target holds every year
    SetISProjectionValid(1, false);
    ASSERT_TRUE(Calc());
    const THRData& d = HRData(1);
    const double step = (c.target - c.base) / 10.0;
    EXPECT_EQ(d.facStndsScaleUpCountry(1, 1), c.base);
    for (int t = 2; t <= 11; ++t) {
      const int v = d.facStndsScaleUpCountry(1, t), before = d.facStndsScaleUpCountry(1, t - 1);
      // Each year within half a staff member of the straight line, and never back.
      EXPECT_LE(std::abs(v - (c.base + step * (t - 1))), 0.5) << c.base << " -> " << c.target << " in " << t;
      EXPECT_GE((v - before) * (c.target - c.base), 0) << c.base << " -> " << c.target << " in " << t;
      if (c.target != 0 || t < 11) {
        EXPECT_NE(v, 0) << c.base << " -> " << c.target << " in " << t;
      }
    }
    EXPECT_EQ(d.facStndsScaleUpCountry(1, 11), c.target);
  }
}

// ---- Handler
TEST_F(HRTest, HandlerCodes) {
  NewHRProjection(1);
  HRData(1).projectionValid = true;
  for (uint8_t id : {uint8_t{17}, uint8_t{2}}) {
    EXPECT_EQ(SendHR(mcModuleChanged, 1, &id), 0);
    EXPECT_TRUE(HRData(1).projectionValid) << int(id);
  }
  for (uint8_t id : {uint8_t{0}, uint8_t{1}, uint8_t{3}, uint8_t{16}}) {
    HRData(1).projectionValid = true;
    SendHR(mcModuleChanged, 1, &id);
    EXPECT_FALSE(HRData(1).projectionValid) << int(id);
  }
  GB_TModSet deps{5, 7};
  EXPECT_EQ(SendHR(mcQueryDependencies, 1, &deps), 0);
  EXPECT_EQ(deps, (GB_TModSet{GB_ModHealthSystemCore}));
  EXPECT_EQ(SendHR(16, 1), 0);
  EXPECT_EQ(SendHR(17, 1), 0);
  uint8_t changed = 0;
  SendHR(mcQueryChanged, 1, &changed);
  EXPECT_EQ(changed, 0);
  HRData(1).dataChanged = true;
  SendHR(mcQueryChanged, 1, &changed);
  EXPECT_EQ(changed, 1);
}

TEST_F(HRTest, EditWithoutTheCoreConfigurationShowsWhy) {
  NewHRProjection(1);
  SetOQEnteredOXAConfig(1, false);
  int opened = 0;
  HR_TModuleUIHooks hooks;
  hooks.ShowEditor = [&](int) { ++opened; };
  SetHRModuleUIHooks(hooks);
  SendHR(mcEdit, 1);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(Shown(), std::vector<std::string>{T(2968)});
  SetOQEnteredOXAConfig(1, true);
  SendHR(mcEdit, 1);
  EXPECT_EQ(opened, 1);
  SetHRModuleUIHooks({});
}

}  // namespace
