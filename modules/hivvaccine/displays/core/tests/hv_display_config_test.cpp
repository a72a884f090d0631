// The configuration of an HIV-vaccine display: what it offers by indicator, what OK sets and stores, what
// Cancel keeps, and the list that follows the sex.

#include "modules/hivvaccine/displays/core/hv_display_config.h"

#include "framework/display_years.h"

#include "modules/hivvaccine/displays/core/tests/hv_display_fixture.h"

namespace hvdisplaytest {
namespace {

using Config = HV_TDisplayConfig;

class HVDisplayConfigTest : public HVDisplayTest {};

TEST_F(HVDisplayConfigTest, TheTwoTablesOfferTheirOwnItemOnly) {
  Config summary(28);
  EXPECT_EQ(summary.Caption, T(1534) + " - " + T(924));
  EXPECT_EQ(summary.ChartTypes.Items, std::vector<std::string>{T(924)});
  EXPECT_FALSE(summary.ChartTypes.Enabled);
  EXPECT_FALSE(summary.ChartTable.Enabled);
  EXPECT_TRUE(summary.ScaleValues.Enabled);  // its blocks are scaled on request
  ASSERT_TRUE(summary.Accept());
  EXPECT_EQ(summary.FChartType, HV_ctSummary);

  // A 3-D bar chosen before: the cost table keeps that dimension.
  Config bar(1);
  bar.SelectChartType(2);
  ASSERT_TRUE(bar.Accept());
  EXPECT_EQ(bar.FDim, 3);
  Config cost(22);
  EXPECT_EQ(cost.ChartTypes.Items, std::vector<std::string>{T(1524)});
  EXPECT_EQ(cost.ChartTypes.ItemIndex, 0);
  cost.FDim = bar.FDim;
  ASSERT_TRUE(cost.Accept());
  EXPECT_EQ(cost.FChartType, HV_ctTable);
  EXPECT_EQ(cost.FDim, 3);
}

TEST_F(HVDisplayConfigTest, ThePrevalenceComparisonIsALineEveryYearWhateverWasStored) {
  HV_TDisplayOptions stored;
  stored.ChartTypeItem = 5;
  stored.IntervalItem = 2;
  SetHVDisplayOptions(stored);
  Config c(13);
  EXPECT_FALSE(c.ChartTypes.Enabled);
  EXPECT_FALSE(c.Intervals.Enabled);
  EXPECT_FALSE(c.ChartTable.Enabled);
  ASSERT_TRUE(c.Accept());
  EXPECT_EQ(c.FChartType, HV_ctLine);
  EXPECT_EQ(c.FInterval, 1);
  // Both sexes: the one category, all adults.
  EXPECT_EQ(c.List.Items, std::vector<std::string>{T(850)});
  EXPECT_EQ(c.FSelSet, GB_TByteSet({1}));
}

TEST_F(HVDisplayConfigTest, WhatAnIndicatorDoesNotOfferEndsAtItsDefault) {
  HV_TDisplayOptions stored;
  stored.SexItem = 2;
  stored.SelSet = {1, 2};
  SetHVDisplayOptions(stored);
  // Incidence: no sex choice, no list.
  Config c(6);
  EXPECT_FALSE(c.Sexes.Enabled);
  EXPECT_FALSE(c.List.Visible);
  // Nothing stored: the last year of projection 1.
  EXPECT_EQ(c.FinalYears.Items.front(), "2000");
  EXPECT_EQ(c.FinalYears.ItemIndex, c.FinalYears.Count() - 1);
  ASSERT_TRUE(c.Accept());
  EXPECT_EQ(c.FSex, 0);
  EXPECT_TRUE(c.FSelSet.Empty());
  EXPECT_EQ(c.FFinalYear, 2030);
  // The sex and the list stored before stay for the next display that offers them.
  EXPECT_EQ(Stored().SexItem, 2);
  EXPECT_EQ(Stored().SelSet, GB_TByteSet({1, 2}));
  EXPECT_EQ(Stored().FinalYear, GB_LastYear);  // the last year chosen: the last year, whichever it is then
}

TEST_F(HVDisplayConfigTest, PrevalenceByGroupTakesOneGroupInAChartSeveralInATableAndDisaggregates) {
  Config c(8);
  ASSERT_TRUE(c.List.Visible);
  EXPECT_TRUE(c.DisAg.Checked);
  // Nothing stored: every group chosen, then one as the chart takes one.
  EXPECT_FALSE(c.List.MultiSelect);
  c.SelectItem(1, true);
  c.SelectItem(3, true);
  EXPECT_EQ(std::count(c.List.Selected.begin(), c.List.Selected.end(), true), 1);
  ASSERT_TRUE(c.Accept());
  EXPECT_EQ(c.FSelSet, GB_TByteSet({4}));
  EXPECT_FALSE(c.FDisAg);

  c.SelectChartType(5);
  EXPECT_TRUE(c.List.MultiSelect);
  EXPECT_TRUE(c.ScaleValues.Enabled);
  EXPECT_TRUE(c.DisAg.Enabled);
  c.SelectItem(1, true);
  ASSERT_TRUE(c.Accept());
  EXPECT_EQ(c.FChartType, HV_ctTable);
  EXPECT_EQ(c.FSelSet, GB_TByteSet({2, 4}));
  EXPECT_TRUE(c.FDisAg);
  // The positions chosen are where the next display starts.
  EXPECT_EQ(Stored().SelSet, GB_TByteSet({2, 4}));
  EXPECT_EQ(Stored().ChartTypeItem, 5);
  Config next(9);
  EXPECT_EQ(next.ChartTypes.ItemIndex, 5);
  EXPECT_EQ(next.List.Selected, std::vector<bool>({false, true, false, true, false, false}));
}

TEST_F(HVDisplayConfigTest, CancelLeavesTheStoredChoicesAndTheFields) {
  SetHVDisplayOptions({});
  Config c(9);
  const HV_TDisplayChoices before = c;
  c.SelectChartType(3);
  c.SelectSex(2);
  c.Intervals.ItemIndex = 2;
  c.ScaleValues.Checked = true;
  // No Accept: the dialog was cancelled.
  EXPECT_EQ(Stored(), HV_TDisplayOptions{});
  EXPECT_EQ(c.FChartType, before.FChartType);
  EXPECT_EQ(c.FSex, before.FSex);
  EXPECT_EQ(c.FInterval, before.FInterval);
  EXPECT_EQ(c.FSelSet, before.FSelSet);
}

TEST_F(HVDisplayConfigTest, OkNeedsAnItemWhereTheListIsShown) {
  Config c(9);
  c.SelectChartType(5);
  for (int i = 0; i < c.List.Count(); ++i) c.SelectItem(i, false);
  presenter_->Expect(T(4751) + " " + T(903), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(c.Accept());
  EXPECT_EQ(Stored(), HV_TDisplayOptions{});
  c.SelectItem(2, true);
  EXPECT_TRUE(c.Accept());
  EXPECT_EQ(c.FSelSet, GB_TByteSet({3}));
}

TEST_F(HVDisplayConfigTest, TheListFollowsTheSexForTheGroupsAndThePrevalenceCategories) {
  // The prevalence comparison for women: five groups and all women (group 11).
  Config c(13);
  c.SelectSex(2);
  EXPECT_EQ(c.List.Items, (std::vector<std::string>{T(828), T(829), T(830), T(831), T(832), T(833)}));
  c.SelectItem(5, true);
  ASSERT_TRUE(c.Accept());
  EXPECT_EQ(c.FSex, 2);
  EXPECT_EQ(c.FSelSet, GB_TByteSet({11}));
  // Back to both sexes: the one category of all adults.
  c.SelectSex(0);
  EXPECT_EQ(c.List.Items, std::vector<std::string>{T(850)});
  ASSERT_TRUE(c.Accept());
  EXPECT_EQ(c.FSelSet, GB_TByteSet({1}));

  // The curves per group: every group of the sex, and the list cannot be changed.
  Config groups(24);
  EXPECT_FALSE(groups.List.Enabled);
  groups.SelectSex(2);
  EXPECT_EQ(groups.List.Selected, std::vector<bool>(5, true));
  ASSERT_TRUE(groups.Accept());
  EXPECT_EQ(groups.FSelSet, GB_TByteSet({1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace hvdisplaytest
