// The infrastructure editors' sheets and form rules, headless, with the numbers of the design's examples.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "framework/dialogs.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/infrastructure/is_editor_model.h"
#include "modules/healthsystem/infrastructure/is_sheets.h"
#include "modules/healthsystem/infrastructure/tests/is_fixture.h"
#include "platform/core/errors.h"

namespace {

using istest::T;

constexpr int kYes = 100;
constexpr int kNo = 101;

// Projection 1: three facility types, the analysis from year index 1 (2010) to 5 (2014): four year
// columns; a million people every year; three regions of 4, 5 and 6 districts.
class ISSheetsTest : public istest::ISTest {
protected:
  void SetUp() override {
    ISTest::SetUp();
    NewISProjection(1);
    Population(1, 1000000);
    SetOQNumFacilityTypes(1, 3);
    SetOQFirstYrOXAIndex(1, 1);
    SetOQFinalYrHealthSysIndex(1, 5);
    SetOQNumRegions(1, 3);
    const int districts[] = {4, 5, 6};
    for (int r = 1; r <= 3; ++r) {
      SetOQRegionName(1, r, "Region " + std::to_string(r));
      SetOQNumDistricts(1, r, districts[r - 1]);
      SetOQRegionSelected(1, r, true);
    }
  }
  void ByRegion() { SetOQAnalysisByCountry(1, false); }
  std::vector<double> Row(const GB_TADVGrid& s, int r, int c1, int c2) {
    std::vector<double> v;
    for (int c = c1; c <= c2; ++c) v.push_back(s.GBReturnNumberRC(r, c));
    return v;
  }
  void Type(GB_TADVGrid& s, int r, int c, double v) {
    s.GBSetNumberRC(r, c, v);
    s.ReCalcGrid();
  }
  GB_TSimpleSheetForm form_{"form"};
  GridData g1_, g2_, g3_, g4_, g5_;
};

TEST(ISConventions, SpreadAddsUpToTheGap) {
  struct Case {
    double gap;
    int cols;
    std::vector<double> want;
  };
  // Whole numbers in equal steps that add up to the gap (itself taken as a whole number).
  const Case cases[] = {{100, 4, {25, 25, 25, 25}},
                        {100, 1, {100}},
                        {30, 5, {6, 6, 6, 6, 6}},
                        {-12, 2, {-6, -6}},
                        {50, 0, {}},
                        {10, 4, {2, 3, 3, 2}},
                        {7.6, 3, {3, 2, 3}},
                        {-10, 4, {-2, -3, -3, -2}},
                        {234, 17, {14, 14, 13, 14, 14, 14, 13, 14, 14, 14, 13, 14, 14, 14, 13, 14, 14}}};
  for (const auto& c : cases) {
    const auto v = ISSpread(c.gap, c.cols);
    EXPECT_EQ(v, c.want) << c.gap << " over " << c.cols;
    EXPECT_DOUBLE_EQ(std::accumulate(v.begin(), v.end(), 0.0), c.cols > 0 ? std::nearbyint(c.gap) : 0.0);
  }
}

TEST(ISConventions, WholeNumbersHalfToEvenWithinThirtyTwoBits) {
  const std::pair<double, int32_t> cases[] = {
      {2.4, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {2147483647.0, INT32_MAX}};
  for (auto [v, want] : cases) EXPECT_EQ(ISWholeNumber(v), want) << v;
  EXPECT_THROW(ISWholeNumber(3e9), plat::ERangeError);
  EXPECT_THROW(ISWholeNumber(-3e9), plat::ERangeError);
}

TEST_F(ISSheetsTest, BaselineByCountryAndByRegion) {
  SetISNumFacilCountry(1, 1, 7);
  {
    TISEdFacilDistrModel m(1, g1_, &form_);
    EXPECT_EQ(m.Sheet.GetMaxCol(), 1);  // one editable column, no total
    EXPECT_FALSE(m.Sheet.LockedCells(1, 1));
    EXPECT_EQ(m.Sheet.GBReturnNumberRC(1, 1), 7);
    Type(m.Sheet, 2, 1, 4.5);
    ASSERT_TRUE(m.Close(true));
  }
  EXPECT_EQ(GetISNumFacilCountry(1, 2), 4);
  EXPECT_EQ(GetISNumFacilRegion(1, 2, 1), 0);

  ByRegion();
  SetOQRegionSelected(1, 2, false);
  SetISNumFacilRegion(1, 1, 3, 9);
  TISEdFacilDistrModel m(1, g2_, &form_);
  ASSERT_EQ(m.Sheet.GetMaxCol(), 3);  // total, regions 1 and 3
  EXPECT_EQ(m.Sheet.colId[3], 3);
  EXPECT_TRUE(m.Sheet.LockedCells(1, 1));
  Type(m.Sheet, 1, 2, 11);
  EXPECT_EQ(m.Sheet.GBReturnNumberRC(1, 1), 20);
  ASSERT_TRUE(m.Close(true));
  EXPECT_EQ(GetISNumFacilRegion(1, 1, 1), 11);
  EXPECT_EQ(GetISBaselineRegionTot(1, 1), 20);
  EXPECT_EQ(GetISNumFacilCountry(1, 1), 7);  // by region the country number stays

  // No region selected: the total column alone, 0.
  SetOQRegionSelected(1, 1, false);
  SetOQRegionSelected(1, 3, false);
  TISEdFacilDistrModel none(1, g3_, &form_);
  EXPECT_EQ(none.Sheet.GetMaxCol(), 1);
  EXPECT_EQ(none.Sheet.GBReturnNumberRC(1, 1), 0);
}

TEST_F(ISSheetsTest, PopulationTargetsForTheCountry) {
  SetISNumFacilCountry(1, 1, 4);  // 250 000 per facility
  SetISNumFacilCountry(1, 2, 0);  // none: 0, no division
  SetISNumFacilCountry(1, 3, 10);
  SetISDesFacPopRatCountry(1, 1, 50000);
  SetISFacilBuiltPerYrCountry(1, 1, 3, 6);
  TISEdTargBsdPopModel m(1, g1_, g2_, &form_);
  ASSERT_TRUE(m.ByCountry());
  EXPECT_EQ(Row(m.RatioSheet(), 1, 1, 2), (std::vector<double>{250000, 50000}));
  EXPECT_EQ(m.RatioSheet().GBReturnNumberRC(2, 1), 0);
  auto& built = m.BuiltPerYrSheet();
  ASSERT_EQ(built.GetMaxCol(), 6);  // current, total, 2011..2014
  EXPECT_EQ(built.Sheet->Cell(0, 3), "2011");
  EXPECT_EQ(Row(built, 1, 1, 6), (std::vector<double>{4, 6, 0, 6, 0, 0}));

  // The default fill reads the desired ratio as shown: 1e6 / 10 000 = 100 facilities, 96 to build.
  Type(m.RatioSheet(), 1, 2, 10000);
  presenter_->Expect(T(2822), kYes, false, T(1508));
  ASSERT_TRUE(m.CalcScaleUp());
  EXPECT_EQ(Row(built, 1, 2, 6), (std::vector<double>{96, 24, 24, 24, 24}));
  // A desired ratio of 0 gives a target of 0: the current 10 spread negative, which validation refuses.
  EXPECT_EQ(Row(built, 3, 2, 6), (std::vector<double>{-10, -2, -3, -3, -2}));
  m.ActivePage = 1;
  presenter_->Expect(built.RangeMessage(3, 3), kYes);
  EXPECT_FALSE(m.Close(true));
  Type(built, 3, 3, 0);
  Type(built, 3, 4, 0);
  Type(built, 3, 5, 0);
  Type(built, 3, 6, 0);
  ASSERT_TRUE(m.Close(true));
  EXPECT_EQ(GetISDesFacPopRatCountry(1, 1), 10000);
  EXPECT_EQ(GetISFacilBuiltPerYrCountry(1, 1, 1), 4);  // the base year holds the current number
  EXPECT_EQ(GetISFacilBuiltPerYrCountry(1, 1, 2), 24);
  EXPECT_EQ(GetISFacilBuiltPerYrCountry(1, 1, 5), 24);

  // No: nothing changes on screen.
  presenter_->Expect(T(2822), kNo, false, T(1508));
  EXPECT_FALSE(m.CalcScaleUp());
  EXPECT_EQ(built.GBReturnNumberRC(1, 3), 24);
}

// The construction the desired ratio calls for is there without the scale-up button: a type with nothing
// entered shows it when the editor opens, follows the ratio typed on the first page while it is not
// edited, and OK stores it; what was entered or edited is kept. The years add up to the number to build,
// and the final year's total meets the target: 1e6 / 1873 = 533.9, 534 hospitals, 234 to build from 300.
TEST_F(ISSheetsTest, ConstructionFollowsTheDesiredRatioWithoutTheScaleUpButton) {
  SetOQFinalYrHealthSysIndex(1, 18);  // 17 year columns
  SetISNumFacilCountry(1, 1, 300);
  SetISDesFacPopRatCountry(1, 1, 1873);
  SetISNumFacilCountry(1, 2, 20);
  SetISDesFacPopRatCountry(1, 2, 100000);  // 10: already more, nothing to build
  SetISNumFacilCountry(1, 3, 5);
  SetISDesFacPopRatCountry(1, 3, 50000);
  SetISFacilBuiltPerYrCountry(1, 3, 4, 1);  // entered: kept
  TISEdTargBsdPopModel m(1, g1_, g2_, &form_);
  auto& built = m.BuiltPerYrSheet();
  ASSERT_EQ(built.GetMaxCol(), 19);
  auto years = [&](int f) { return Row(built, f, 3, 19); };
  const auto y1 = years(1);
  EXPECT_EQ(built.GBReturnNumberRC(1, 2), 234);
  EXPECT_EQ(std::accumulate(y1.begin(), y1.end(), 0.0), 234);
  for (double v : y1) EXPECT_TRUE(v == 13 || v == 14) << v;
  EXPECT_EQ(built.GBReturnNumberRC(2, 2), 0);
  EXPECT_EQ(built.GBReturnNumberRC(3, 2), 1);

  // A new ratio on the first page: the row not entered follows it when the page is shown.
  Type(m.RatioSheet(), 1, 2, 2500);  // 400 hospitals, 100 to build
  Type(m.RatioSheet(), 3, 2, 10000);
  ASSERT_TRUE(m.PageChanging(0, 1));
  m.PageChanged(1);
  EXPECT_EQ(built.GBReturnNumberRC(1, 2), 100);
  EXPECT_EQ(built.GBReturnNumberRC(3, 2), 1);
  // Edited: kept even when the ratio changes again.
  Type(built, 1, 3, 50);
  m.ActivePage = 0;
  Type(m.RatioSheet(), 1, 2, 5000);
  m.PageChanged(1);
  EXPECT_EQ(built.GBReturnNumberRC(1, 3), 50);
  ASSERT_TRUE(m.Close(true));
  int sum = 0;
  for (int t = 2; t <= 18; ++t) sum += GetISFacilBuiltPerYrCountry(1, 1, t);
  EXPECT_EQ(sum, 100 - 6 + 50);
  EXPECT_EQ(GetISFacilBuiltPerYrCountry(1, 3, 4), 1);

  // Without opening the editor at all: the calculation builds what the editor would have shown.
  SetISDesFacPopRatCountry(1, 2, 1873);
  SetISNumFacilCountry(1, 2, 300);
  ASSERT_TRUE(CalcISProjection(1));
  EXPECT_EQ(GetISTotNumFacilCountry(1, 2, 18), 534);
  double built2 = 0;
  for (int t = 2; t <= 18; ++t) {
    EXPECT_EQ(GetISNewFacilConstruct(1, 2, t),
              GetISTotNumFacilCountry(1, 2, t) - GetISTotNumFacilCountry(1, 2, t - 1));
    built2 += GetISNewFacilConstruct(1, 2, t);
  }
  EXPECT_EQ(built2, 234);
  EXPECT_EQ(GetISTotNumFacilCountry(1, 1, 18), 444);  // what was stored: 300 + 144
}

TEST_F(ISSheetsTest, RegionBuffersKeptAcrossSwitchesAndAllStored) {
  ByRegion();
  SetOQRegionSelected(1, 2, false);
  SetISFacilBuiltPerYrRegions(1, 1, 3, 4, 8);  // region 3, never shown
  SetISNumFacilRegion(1, 1, 1, 5);
  TISEdTargBsdPopModel m(1, g1_, g2_, &form_);
  ASSERT_FALSE(m.ByCountry());
  EXPECT_EQ(m.RegionTabs(), (std::vector<std::string>{"Region 1", "Region 3"}));
  auto& built = *m.IS_FacilBuiltPerYrRegionsSheet;
  EXPECT_EQ(built.GBReturnNumberRC(1, 1), 5);
  Type(built, 1, 3, 7);
  ASSERT_TRUE(m.RegionTabChanging(1));
  EXPECT_EQ(built.GBReturnNumberRC(1, 5), 8);
  EXPECT_EQ(built.GBReturnNumberRC(1, 3), 0);
  Type(built, 1, 4, 2);
  // An invalid value keeps the region shown.
  Type(built, 1, 5, -1);
  presenter_->Expect(built.RangeMessage(1, 5), kYes);
  EXPECT_FALSE(m.RegionTabChanging(0));
  EXPECT_EQ(m.RegionTab, 1);
  Type(built, 1, 5, 8);
  ASSERT_TRUE(m.RegionTabChanging(0));
  EXPECT_EQ(built.GBReturnNumberRC(1, 3), 7);
  EXPECT_EQ(built.GBReturnNumberRC(1, 2), 7);  // the total follows
  m.ActivePage = 1;
  ASSERT_TRUE(m.Close(true));
  EXPECT_EQ(GetISFacilBuiltPerYrRegions(1, 1, 1, 2), 7);
  EXPECT_EQ(GetISFacilBuiltPerYrRegions(1, 1, 1, 1), 5);
  EXPECT_EQ(GetISFacilBuiltPerYrRegions(1, 1, 3, 3), 2);
  EXPECT_EQ(GetISFacilBuiltPerYrRegions(1, 1, 3, 4), 8);
}

TEST_F(ISSheetsTest, RegionAnalysisWithoutASelectedRegionOpensNoPopulationForm) {
  ByRegion();
  for (int r = 1; r <= 3; ++r) SetOQRegionSelected(1, r, false);
  presenter_->Expect(T(4400), kYes);
  EXPECT_FALSE(ISCanOpenTargBsdPop(1));
  SetOQRegionSelected(1, 2, true);
  EXPECT_TRUE(ISCanOpenTargBsdPop(1));
  SetOQAnalysisByCountry(1, true);
  for (int r = 1; r <= 3; ++r) SetOQRegionSelected(1, r, false);
  EXPECT_TRUE(ISCanOpenTargBsdPop(1));
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
}

TEST_F(ISSheetsTest, DistrictAveragesPerLocationLevel) {
  for (int r = 1; r <= 3; ++r)
    for (int f = 1; f <= 3; ++f) SetISNumFacilRegion(1, f, r, 10);  // 30 of each type
  const int levels[] = {1, 2, 3};
  for (int f = 1; f <= 3; ++f) SetISLocationLevel(1, f, static_cast<uint8_t>(levels[f - 1]));
  TISEdTargBsdDistrModel m(1, g1_, g2_, g3_, &form_);
  auto& per = m.IS_FacilPerDistrProvSheet;
  const double want[] = {2, 10, 30};
  for (int f = 1; f <= 3; ++f) {
    EXPECT_EQ(per.GBReturnNumberRC(f + 1, f), want[f - 1]) << f;
    for (int c = 4; c <= 6; ++c) EXPECT_EQ(per.LockedCells(f + 1, c), c != 3 + f) << f << "," << c;
  }
  // Zero units: 0, no division.
  for (int r = 1; r <= 3; ++r) SetOQNumDistricts(1, r, 0);
  per.CalcCurrAvgNumFacilities();
  EXPECT_EQ(per.GBReturnNumberRC(2, 1), 0);
}

TEST_F(ISSheetsTest, DistrictLevelsDesiredNumbersAndDefaultFill) {
  for (int r = 1; r <= 3; ++r) SetISNumFacilRegion(1, 1, r, 10);
  SetISNumFacilCountry(1, 1, 30);
  SetISLocationLevel(1, 2, 0);  // outside 1..3: shown at level 1
  SetISLocationLevel(1, 3, 3);
  SetISNumFacilPerLocLevel(1, 3, 5);
  TISEdTargBsdDistrModel m(1, g1_, g2_, g3_, &form_);
  auto& ind = m.IS_IndicatorSelectionSheet;
  auto& per = m.IS_FacilPerDistrProvSheet;
  EXPECT_TRUE(ind.Sheet->IsChecked(3, 1));
  // A click on the ticked box leaves it ticked; on another moves the tick.
  ind.Sheet->UserToggleCheckBox(2, 1);
  EXPECT_TRUE(ind.Sheet->IsChecked(2, 1));
  ind.Sheet->UserToggleCheckBox(4, 2);
  EXPECT_EQ(ind.GetFacilLocationLevelsFromEditor(), (std::vector<uint8_t>{1, 1, 2}));
  // Leaving the level page: type 3's desired number becomes 0 and its level-2 column opens.
  ASSERT_TRUE(m.PageChanging(0, 1));
  m.PageChanged(1);
  EXPECT_EQ(per.GBReturnNumberRC(4, 5), 0);
  EXPECT_FALSE(per.LockedCells(4, 5));
  EXPECT_TRUE(per.LockedCells(4, 6));
  // 2.4 per district: one decimal on screen, used unrounded by the fill once the page is left, stored as 2.
  Type(per, 2, 4, 2.4);
  EXPECT_EQ(per.RDec(2, 4), 1);
  ASSERT_TRUE(m.PageChanging(1, 2));
  m.PageChanged(2);
  presenter_->Expect(T(2822), kYes, false, T(1508));
  ASSERT_TRUE(m.CalcScaleUp());
  auto& up = m.IS_FacilScaleUpDistrBsdSheet;
  EXPECT_NEAR(up.GBReturnNumberRC(1, 1), 2.4 * 15 - 30, 1e-9);
  ASSERT_TRUE(m.Close(true));
  EXPECT_EQ(GetISNumFacilPerLocLevel(1, 1), 2);
  EXPECT_EQ(GetISLocationLevel(1, 3), 2);
  EXPECT_EQ(GetISNumFacilPerLocLevel(1, 3), 0);
}

TEST_F(ISSheetsTest, DistrictDesiredNumberTypedThenOkIsKept) {
  TISEdTargBsdDistrModel m(1, g1_, g2_, g3_, &form_);
  ASSERT_TRUE(m.PageChanging(0, 1));
  m.PageChanged(1);
  Type(m.IS_FacilPerDistrProvSheet, 2, 4, 3);
  ASSERT_TRUE(m.Close(true));
  EXPECT_EQ(GetISNumFacilPerLocLevel(1, 1), 3);
}

TEST_F(ISSheetsTest, DistrictCurrentNumberComesFromTheStoredRegions) {
  // A projection just opened: the baseline editor's in-memory total is 0, the stored regions hold 12.
  SetISNumFacilRegion(1, 1, 1, 5);
  SetISNumFacilRegion(1, 1, 3, 7);
  SetISNumFacilRegion(1, 1, 2, 100);
  SetOQRegionSelected(1, 2, false);
  ASSERT_EQ(GetISBaselineRegionTot(1, 1), 0);
  TISEdTargBsdDistrModel m(1, g1_, g2_, g3_, &form_);
  EXPECT_EQ(m.IS_FacilScaleUpDistrBsdSheet.GBReturnNumberRC(1, 2), 12);
  // The current number is the base year's, named as the display names it.
  EXPECT_EQ(m.IS_FacilScaleUpDistrBsdSheet.Sheet->Cell(0, 2),
            T(1283) + " (" + std::to_string(GetOQFirstYrOXA(1)) + ")");
  ASSERT_TRUE(m.Close(true));
  EXPECT_EQ(GetISFacilScaleUpDistr(1, 1, 1), 12);
}

TEST_F(ISSheetsTest, PlanSheets) {
  SetISNumFacilCountry(1, 1, 20);
  SetISNumFacilCountry(1, 2, 5);
  SetISNumFacilExPlans(1, 1, 5, 15);  // a plan below the current number: none to build
  SetISNumFacilExPlans(1, 2, 5, 9);
  {
    TISEdTargBsdExPlansModel m(1, g1_, &form_);
    EXPECT_EQ(m.PageTitleText(), 2844);
    EXPECT_EQ(m.Sheet().GBReturnNumberRC(1, 1), 0);
    EXPECT_EQ(m.Sheet().GBReturnNumberRC(2, 1), 4);
    ASSERT_TRUE(m.Close(true));
    EXPECT_EQ(GetISNumFacilExPlans(1, 1, 1), 20);
  }
  SetISExistPlanType(1, 7);  // any type but 1: the scale-up sheet
  SetISFacilScaleUpExPlans(1, 1, 2, 3);
  SetISFacilScaleUpExPlans(1, 1, 4, 4);
  TISEdTargBsdExPlansModel m(1, g2_, &form_);
  EXPECT_EQ(m.PageTitleText(), 2821);
  EXPECT_EQ(m.Sheet().GBReturnNumberRC(1, 1), 7);
  // No year columns: the plan's total is read from the current-number column itself.
  SetOQFinalYrHealthSysIndex(1, 1);
  SetISExistPlanType(1, 1);
  TISEdTargBsdExPlansModel none(1, g3_, &form_);
  EXPECT_EQ(none.Sheet().GetMaxCol(), 2);
  EXPECT_EQ(none.Sheet().GBReturnNumberRC(1, 1), 0);
}

TEST_F(ISSheetsTest, RehabilitationFillAddsUpAndCategoriesAreBuffered) {
  SetOQFinalYrHealthSysIndex(1, 6);   // five year columns
  SetISRehabSchedule(1, 2, 3, 4, 9);  // category 3, never shown
  TISEdRehabTargsModel m(1, g1_, g2_, &form_);
  EXPECT_EQ(TISEdRehabTargsModel::CategoryTabs()[1], GetISGrowthTypeName(2) + " " + T(2850));
  auto& sched = m.IS_RehabScheduleSheet;
  Type(m.IS_NumFacilToRehabSheet, 2, 2, 30);
  presenter_->Expect(T(2822), kYes, false, T(1508));
  ASSERT_TRUE(m.CalcScaleUp());
  EXPECT_EQ(Row(sched, 1, 1, 6), (std::vector<double>{30, 6, 6, 6, 6, 6}));
  ASSERT_TRUE(m.CategoryTabChanging(1));
  EXPECT_EQ(sched.GBReturnNumberRC(1, 2), 0);
  Type(sched, 1, 3, 4);
  ASSERT_TRUE(m.CategoryTabChanging(0));
  EXPECT_EQ(sched.GBReturnNumberRC(1, 6), 6);
  m.ActivePage = 1;
  ASSERT_TRUE(m.Close(true));
  EXPECT_EQ(GetISNumFacilToRehab(1, 1, 1), 30);
  int sum = 0;
  for (int t = 2; t <= 6; ++t) sum += GetISRehabSchedule(1, 1, 1, t);
  EXPECT_EQ(sum, 30);
  EXPECT_EQ(GetISRehabSchedule(1, 1, 2, 3), 4);
  EXPECT_EQ(GetISRehabSchedule(1, 2, 3, 4), 9);
}

TEST_F(ISSheetsTest, CostsPercentAndAmounts) {
  SetISConstructEquipCost(1, 1, 1, 1000);
  SetISOpCostPerc(1, 1, 10);
  {
    TISEdCostsModel m(1, g1_, g2_, g3_, &form_);
    auto& op = m.Operating;
    EXPECT_EQ(Row(op, 1, 1, 2), (std::vector<double>{10, 100}));
    EXPECT_EQ(op.GBReturnNumberRC(2, 2), 0);  // a percent of 0: no amount
    EXPECT_TRUE(op.LockedCells(1, 2));
    // A construction cost changed on the first page counts at the next edit on the third.
    Type(m.Construction, 1, 1, 2000);
    Type(op, 1, 1, 10);
    EXPECT_EQ(op.GBReturnNumberRC(1, 2), 200);
    // A percent above 100 is refused.
    Type(op, 1, 1, 101);
    m.ActivePage = 2;
    presenter_->Expect(op.RangeMessage(1, 1), kYes);
    EXPECT_FALSE(m.Close(true));
    Type(op, 1, 1, 10);
    // Amounts: the typed amount stays and the percent follows it.
    m.SetUsingAbsAmnts(true);
    EXPECT_TRUE(op.LockedCells(1, 1));
    EXPECT_FALSE(op.LockedCells(1, 2));
    Type(op, 1, 2, 300);
    EXPECT_EQ(Row(op, 1, 1, 2), (std::vector<double>{15, 300}));
    ASSERT_TRUE(m.Close(true));
  }
  EXPECT_TRUE(GetISUsingAbsAmnts(1));
  EXPECT_EQ(GetISOpCostAbsAmnt(1, 1), 300);
  EXPECT_EQ(GetISOpCostPerc(1, 1), 15);
  EXPECT_EQ(GetISConstructEquipCost(1, 1, 1), 2000);
  // Opened again in amounts mode: the stored amount is shown; clearing the box stores False.
  TISEdCostsModel m(1, g4_, g5_, g3_, &form_);
  EXPECT_EQ(Row(m.Operating, 1, 1, 2), (std::vector<double>{15, 300}));
  m.SetUsingAbsAmnts(false);
  ASSERT_TRUE(m.Close(true));
  EXPECT_FALSE(GetISUsingAbsAmnts(1));
}

class ISRefSysTest : public ISSheetsTest {
protected:
  std::unique_ptr<TISEdRefSysModel> Open() {
    return std::make_unique<TISEdRefSysModel>(1, g1_, g2_, g3_, g4_, g5_, &form_);
  }
  bool Go(TISEdRefSysModel& m, int to) {
    if (!m.PageChanging(m.ActivePage, to)) return false;
    m.PageChanged(to);
    return true;
  }
};

TEST_F(ISRefSysTest, RequirementTotals) {
  SetISNumFacilCountry(1, 1, 10);
  SetISNumFacilCountry(1, 2, 20);
  SetISNumFacilCountry(1, 3, 0);
  for (int f = 1; f <= 3; ++f) SetISNumVehicReq(1, f, 1, 1);
  SetISNumVehicReqOther(1, 1, 5);
  SetISNumVehicReqOther(1, 2, 4);
  for (int f = 1; f <= 3; ++f) SetISNumVehicReq(1, f, 2, 0);
  auto m = Open();
  auto& req = m->IS_NumEquipReqSheet;
  EXPECT_EQ(req.GBReturnNumberRC(2, 5), 35);  // 10 · 1 + 20 · 1 + 5
  EXPECT_EQ(req.GBReturnNumberRC(3, 5), 4);   // no facility needs it: the other needs alone
}

TEST_F(ISRefSysTest, MaintenanceCosts) {
  struct Case {
    int salary, fuel, km, perc, unit;
    double litres, repair, total;
  };
  const Case cases[] = {
      {1000, 10, 20000, 5, 40000, 2000, 2000, 5000},  // all parts
      {1000, 0, 20000, 5, 40000, 0, 2000, 3000},      // no fuel: salary and repair
      {1000, 10, 20000, 5, 0, 2000, 0, 3000},         // no unit cost: no repair
  };
  for (const auto& c : cases) {
    SetISDriverSal(1, 1, c.salary);
    SetISFuelConsume(1, 1, c.fuel);
    SetISAvgKmDrivenYr(1, 1, c.km);
    SetISRepairMaintPercCapitalCost(1, 1, c.perc);
    SetISVehicleUnitCost(1, 1, c.unit);
    SetISCommUnitCost(1, 1, 0);
    SetISOpCostPercCapital(1, 1, 10);
    auto m = Open();
    auto& v = m->IS_MaintOpVehicSheet;
    EXPECT_EQ(Row(v, 2, 4, 8), (std::vector<double>{c.litres, c.litres, c.perc * 1.0, c.repair, c.total}))
        << c.fuel << " " << c.unit;
    // Communication equipment of unit cost 0: no operating or repair cost, whatever the vehicles cost.
    const auto& comm = m->IS_MaintOpCommSheet;
    EXPECT_EQ(comm.GBReturnNumberRC(2, 1), 10);
    for (int col : {2, 4, 5}) EXPECT_EQ(comm.GBReturnNumberRC(2, col), 0) << col;
  }
}

TEST_F(ISRefSysTest, TypeTabsKeptInStepBuffersAndNames) {
  auto m = Open();
  auto& base = m->IS_EquipmentBaselineSheet;
  auto& unit = m->IS_EquipmentUnitCostSheet;
  base.GBSetTextRC(1, 1, "Motorbike");
  Type(base, 1, 2, 12);
  ASSERT_TRUE(Go(*m, 1));
  EXPECT_EQ(unit.Sheet->Cell(1, 0), "Motorbike");  // renamed rows follow to the other pages
  Type(unit, 1, 1, 500);
  ASSERT_TRUE(m->TypeChanging(1, 1));
  EXPECT_EQ(m->Tabs, (std::array<int, 4>{1, 1, 1, 1}));
  EXPECT_EQ(base.eqType, 2);
  EXPECT_EQ(unit.GBReturnNumberRC(1, 1), GetISCommUnitCost(1, 1));
  const int nf = 3;
  EXPECT_TRUE(m->IS_NumEquipReqSheet.Sheet->IsColHidden(nf + 1));
  Type(unit, 2, 1, 77);
  // An invalid value refuses the switch and no tab set moves.
  Type(unit, 2, 2, -1);
  presenter_->Expect(unit.RangeMessage(2, 2), kYes);
  EXPECT_FALSE(m->TypeChanging(1, 0));
  EXPECT_EQ(m->Tabs, (std::array<int, 4>{1, 1, 1, 1}));
  Type(unit, 2, 2, 3);
  ASSERT_TRUE(m->TypeChanging(1, 0));
  EXPECT_EQ(unit.GBReturnNumberRC(1, 1), 500);
  EXPECT_FALSE(m->IS_NumEquipReqSheet.Sheet->IsColHidden(nf + 1));
  ASSERT_TRUE(m->Close(true));
  EXPECT_EQ(GetISVehicleName(1, 1), "Motorbike");
  EXPECT_EQ(GetISCurrNumVehicEquipment(1, 1), 12);
  EXPECT_EQ(GetISVehicleUnitCost(1, 1), 500);
  EXPECT_EQ(GetISCommUnitCost(1, 2), 77);
  EXPECT_EQ(GetISCommWrkLife(1, 2), 3);
}

TEST_F(ISRefSysTest, MaintenanceEditsWaitForOk) {
  SetISDriverSal(1, 1, 1000);
  {
    auto m = Open();
    ASSERT_TRUE(Go(*m, 3));
    Type(m->IS_MaintOpVehicSheet, 2, 1, 2500);
    // Leaving with an invalid value is refused.
    Type(m->IS_MaintOpVehicSheet, 2, 2, -3);
    presenter_->Expect(m->IS_MaintOpVehicSheet.RangeMessage(2, 2), kYes);
    EXPECT_FALSE(Go(*m, 0));
    Type(m->IS_MaintOpVehicSheet, 2, 2, 3);
    ASSERT_TRUE(Go(*m, 0));
    EXPECT_EQ(GetISDriverSal(1, 1), 1000);
    presenter_->Expect(T(1496), kYes, false, T(1508));
    ASSERT_TRUE(m->Close(false));
  }
  EXPECT_EQ(GetISDriverSal(1, 1), 1000);
  auto m = Open();
  ASSERT_TRUE(Go(*m, 3));
  Type(m->IS_MaintOpVehicSheet, 2, 1, 2500);
  ASSERT_TRUE(Go(*m, 2));
  ASSERT_TRUE(m->Close(true));
  EXPECT_EQ(GetISDriverSal(1, 1), 2500);
}

TEST_F(ISSheetsTest, HubButtons) {
  struct Case {
    int facilityTypes, method;
    bool byCountry;
    IS_THubButtons want;
  };
  const Case cases[] = {
      {0, 1, true, {true, false, false, false, false, false, false, true}},
      {2, 1, true, {true, true, true, true, false, false, true, true}},
      {2, 2, true, {true, true, true, false, true, false, true, true}},
      {2, 3, false, {true, true, true, false, false, true, false, true}},
      {2, 0, true, {true, true, true, false, false, false, true, true}},
      {2, 4, true, {true, true, true, false, false, false, true, true}},
  };
  for (const auto& c : cases) {
    SetOQNumFacilityTypes(1, static_cast<uint8_t>(c.facilityTypes));
    SetISFacilityMethod(1, static_cast<uint8_t>(c.method));
    SetOQAnalysisByCountry(1, c.byCountry);
    const IS_THubButtons b = ISHubButtons(1);
    const auto tie = [](const IS_THubButtons& x) {
      return std::vector<bool>{x.Config,          x.FacilityBaseline,  x.Costs,
                               x.TargsBasedOnPop, x.TargsBasedOnDistr, x.TargsBasedOnExPlans,
                               x.RehabTargets,    x.ReferralSystem};
    };
    EXPECT_EQ(tie(b), tie(c.want)) << c.facilityTypes << " types, method " << c.method;
  }
}

TEST_F(ISSheetsTest, ConfigurationAndAcceptedEdits) {
  SetISFacilityMethod(1, 9);
  SetISExistPlanType(1, 2);
  TISEdCnModel cn(1);
  EXPECT_EQ(cn.MethodItem, -1);
  EXPECT_EQ(cn.PlanItem, 1);
  EXPECT_FALSE(cn.PlanTypeEnabled());
  cn.MethodItem = 1;
  EXPECT_TRUE(cn.Close(false));  // Cancel: no question, nothing stored
  EXPECT_EQ(GetISFacilityMethod(1), 9);
  cn.MethodItem = 2;
  EXPECT_TRUE(cn.PlanTypeEnabled());
  cn.PlanItem = 0;
  EXPECT_TRUE(cn.Close(true));
  EXPECT_EQ(GetISFacilityMethod(1), 3);
  EXPECT_EQ(GetISExistPlanType(1), 1);
  EXPECT_TRUE(ISHubButtons(1).TargsBasedOnExPlans);

  SetISProjectionValid(1, true);
  SetISDataChanged(1, false);
  ISEditorAccepted(1);
  EXPECT_TRUE(GetISDataChanged(1));
  EXPECT_FALSE(GetISProjectionValid(1));
  EXPECT_TRUE(presenter_->Surprises().empty());
}

TEST_F(ISSheetsTest, CancelAsksNoKeepsYesStoresNothing) {
  SetISNumFacilCountry(1, 1, 7);
  TISEdFacilDistrModel m(1, g1_, &form_);
  Type(m.Sheet, 1, 1, 9);
  presenter_->Expect(T(1496), kNo, false, T(1508));
  EXPECT_FALSE(m.Close(false));
  EXPECT_EQ(m.Sheet.GBReturnNumberRC(1, 1), 9);
  presenter_->Expect(T(1496), kYes, false, T(1508));
  EXPECT_TRUE(m.Close(false));
  EXPECT_EQ(GetISNumFacilCountry(1, 1), 7);
  EXPECT_TRUE(presenter_->Satisfied());
}

}  // namespace
