// The configuration of a family-planning display: what each indicator offers, the chart-type rule, what OK
// reads and keeps for the next display, and the lists' selections.

#include "modules/familyplanning/displays/core/vk_display_config.h"
#include "modules/familyplanning/displays/core/tests/vk_display_fixture.h"

namespace vkdisplaytest {
namespace {

using ConfigTest = VKDisplayTest;

std::vector<std::string> Items(const VK_TSelectionList& list) {
  return list.Items;
}

TEST_F(ConfigTest, SummariesAreTablesAndTheInputSummaryHasNoScaling) {
  const struct {
    int id;
    bool scale;
  } cases[] = {{219, false}, {220, true}, {235, true}};
  for (const auto& c : cases) {
    VK_TDisplayConfig config(c.id);
    EXPECT_EQ(config.ChartTypes.ItemIndex, 5) << c.id;
    EXPECT_FALSE(config.ChartTypes.Enabled) << c.id;
    EXPECT_EQ(config.ScaleValues.Enabled, c.scale) << c.id;
    EXPECT_FALSE(config.ChartTable.Enabled) << c.id;
    ASSERT_TRUE(config.Accept());
    EXPECT_EQ(config.FChartType, VK_ctTable) << c.id;
  }
  // A series starts from the chart type remembered last: the table of the summaries.
  VK_TDisplayConfig users(206);
  EXPECT_EQ(users.ChartTypes.ItemIndex, 5);
  EXPECT_TRUE(users.ChartTypes.Enabled);
  EXPECT_EQ(users.Caption, T(729) + " - " + T(759));
}

TEST_F(ConfigTest, AcceptorsOfferOnlyTheActiveLongTermMethods) {
  VK_TDisplayConfig acceptors(207);
  EXPECT_TRUE(acceptors.List(VK_dimMethod).Visible);
  EXPECT_EQ(Items(acceptors.List(VK_dimMethod)), (std::vector<std::string>{T(607), T(610)}));
  EXPECT_EQ(acceptors.List(VK_dimMethod).Members, (std::vector<int>{2, 4}));
  VK_TDisplayConfig users(206);
  EXPECT_EQ(users.List(VK_dimMethod).Members, (std::vector<int>{1, 2, 4, 7}));
  EXPECT_EQ(Items(users.List(VK_dimSource)), (std::vector<std::string>{"Public", "Private"}));
}

TEST_F(ConfigTest, MethodsAlwaysApartTakeOneMethodInAChartAndSeveralInATable) {
  for (int id : {213, 218}) {
    SetVKChartOptions({});
    VK_TDisplayConfig c(id);
    VK_TSelectionList& methods = c.List(VK_dimMethod);
    c.SelectChartType(0);
    EXPECT_FALSE(methods.MultiSelect) << id;
    EXPECT_TRUE(methods.DisAg.Checked) << id;
    EXPECT_FALSE(methods.DisAg.Enabled) << id;
    EXPECT_EQ(methods.SelectedMembers(), VK_byteSet{1}) << id;
    c.SelectItem(VK_dimMethod, 2, true);
    EXPECT_EQ(methods.SelectedMembers(), VK_byteSet{4}) << id;
    // The table takes several, and the box cannot be cleared.
    c.SelectChartType(5);
    EXPECT_TRUE(methods.MultiSelect) << id;
    EXPECT_TRUE(methods.DisAg.Enabled) << id;
    c.SelectItem(VK_dimMethod, 3, true);
    c.ClickDisAgMethods(false);
    EXPECT_TRUE(methods.DisAg.Checked) << id;
    ASSERT_TRUE(c.Accept());
    EXPECT_EQ(c.FSelMethodSet, (VK_byteSet{4, 7})) << id;
    EXPECT_EQ(c.FDisAgSet, VK_byteSet{VK_dimMethod}) << id;
    // Back to a bar chart: the method chosen last stays, alone, and nothing is shown apart.
    c.SelectChartType(1);
    ASSERT_TRUE(c.Accept());
    EXPECT_EQ(c.FSelMethodSet, VK_byteSet{7}) << id;
    EXPECT_TRUE(c.FDisAgSet.Empty()) << id;
    EXPECT_EQ(c.FChartType, VK_ctBar) << id;
  }
  // Elsewhere the methods' box is the user's.
  VK_TDisplayConfig users(206);
  users.SelectChartType(5);
  EXPECT_FALSE(users.List(VK_dimMethod).DisAg.Checked);
  users.ClickDisAgMethods(true);
  EXPECT_TRUE(users.List(VK_dimMethod).DisAg.Checked);
  users.ClickDisAgMethods(false);
  EXPECT_FALSE(users.List(VK_dimMethod).DisAg.Checked);
}

// The lists are those of the projections whose family planning is projected, each with its own
// configuration.
TEST_F(ConfigTest, AgeGroupsNeedsAndPregnancyKindsFollowTheProjectionsShown) {
  // All ages only: no age list, the age set {0}.
  {
    VK_TDisplayConfig c(216);
    EXPECT_FALSE(c.List(VK_dimAge).Visible);
    EXPECT_EQ(c.List(VK_dimPregnancy).Count(), 3);
    ASSERT_TRUE(c.Accept());
    EXPECT_EQ(c.FSelAgeSet, VK_byteSet{0});
    EXPECT_EQ(c.FSelPregSet, (VK_byteSet{1, 2, 3}));
    EXPECT_EQ(c.FSelMethodSet, VK_byteSet{0});
  }
  // By age group, needs not distinguished (the TFR goal): seven age groups, two pregnancy kinds, no needs.
  Open(1, 2000, 2027, {2, 4, 1});
  VK_TDisplayConfig c(216);
  EXPECT_TRUE(c.List(VK_dimAge).Visible);
  EXPECT_EQ(c.List(VK_dimAge).Items.front(), "15-19");
  EXPECT_EQ(c.List(VK_dimAge).Count(), 7);
  EXPECT_EQ(Items(c.List(VK_dimPregnancy)), (std::vector<std::string>{T(731), T(732)}));
  VK_TDisplayConfig prevalence(202);
  EXPECT_FALSE(prevalence.List(VK_dimNeed).Visible);
  // The child-survival results are one series for all women: no age groups, even by age group.
  for (int id : {236, 237, 238}) {
    VK_TDisplayConfig cs(id);
    EXPECT_FALSE(cs.List(VK_dimAge).Visible) << id;
    ASSERT_TRUE(cs.Accept());
    EXPECT_EQ(cs.FSelAgeSet, VK_byteSet{0}) << id;
  }

  // Behind a first projection without any method or source (a new one's configuration: needs
  // distinguished), those of the second, of all ages and all women: its methods and sources, no needs, two
  // kinds of pregnancies.
  Open(2, 2000, 2027, {1, 3, 0});
  TVKData& first = VKData(1);
  for (int m = 1; m <= VK_MaxMethod; ++m) first.Methods[m] = 0;
  first.num_of_sources = 0;
  first.Goal = 1;
  first.NeedOption = 1;
  VK_TDisplayConfig users(206);
  EXPECT_EQ(users.List(VK_dimMethod).Members, (std::vector<int>{1, 2, 4, 7}));
  EXPECT_EQ(Items(users.List(VK_dimSource)), (std::vector<std::string>{"Public", "Private"}));
  EXPECT_FALSE(users.List(VK_dimNeed).Visible);
  VK_TDisplayConfig pregnancies(216);
  EXPECT_EQ(Items(pregnancies.List(VK_dimPregnancy)), (std::vector<std::string>{T(731), T(732)}));
}

TEST_F(ConfigTest, OkReadsTheChoicesAndKeepsThemForTheNextDisplay) {
  Open(1, 2000, 2027, {2, 1, 1});
  VK_TDisplayConfig c(206);
  EXPECT_EQ(c.FinalYears.Count(), 28);
  EXPECT_EQ(c.FinalYears.Items.front(), "2000");
  EXPECT_EQ(c.FinalYears.ItemIndex, 27);  // the last year when none is remembered
  c.SelectChartType(4);                   // 3-D horizontal bar
  EXPECT_FALSE(c.ChartTable.Enabled);
  EXPECT_FALSE(c.ScaleValues.Enabled);
  EXPECT_FALSE(c.List(VK_dimSource).DisAg.Enabled);
  c.Intervals.ItemIndex = 1;
  c.FinalYears.ItemIndex = 25;
  c.SelectItem(VK_dimMethod, 0, false);
  c.SelectItem(VK_dimAge, 6, false);
  c.List(VK_dimAge).DisAg.Checked = true;  // shown apart only in a table
  ASSERT_TRUE(c.Accept());
  EXPECT_EQ(c.FChartType, VK_ctHBar);
  EXPECT_EQ(c.FDim, 3);
  EXPECT_EQ(c.FInterval, 5);
  EXPECT_EQ(c.FFinalYear, 2025);
  EXPECT_EQ(c.YearCount(), 26);
  EXPECT_EQ(c.FSelMethodSet, (VK_byteSet{2, 4, 7}));
  EXPECT_EQ(c.FSelSourceSet, (VK_byteSet{1, 2}));
  EXPECT_EQ(c.FSelAgeSet, (VK_byteSet{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(c.FSelNeedSet, (VK_byteSet{1, 2}));
  EXPECT_EQ(c.FSelPregSet, VK_byteSet{0});
  EXPECT_TRUE(c.FDisAgSet.Empty());
  VK_TChartOptions saved = Saved();
  EXPECT_EQ(saved.ChartType, 4);
  EXPECT_EQ(saved.Interval, 1);
  EXPECT_EQ(saved.FinalYearItem, 25);
  EXPECT_EQ(saved.MethodSet, (VK_byteSet{2, 4, 7}));
  EXPECT_TRUE(saved.PregSet.Empty());  // a set not offered leaves the remembered one

  // The next display, of another indicator, starts from them; as a table its age groups are shown apart.
  VK_TDisplayConfig next(207);
  EXPECT_EQ(next.ChartTypes.ItemIndex, 4);
  EXPECT_EQ(next.FinalYears.ItemIndex, 25);
  EXPECT_EQ(next.List(VK_dimMethod).SelectedMembers(), (VK_byteSet{2, 4}));
  EXPECT_EQ(next.List(VK_dimAge).SelectedMembers(), (VK_byteSet{1, 2, 3, 4, 5, 6}));
  next.SelectChartType(5);
  next.List(VK_dimAge).DisAg.Checked = true;
  next.ScaleValues.Checked = true;
  ASSERT_TRUE(next.Accept());
  EXPECT_EQ(next.FDisAgSet, VK_byteSet{VK_dimAge});
  EXPECT_TRUE(next.FScaleValues);
  EXPECT_EQ(Saved().ScaleValues, 1);
}

TEST_F(ConfigTest, SavedChoicesTheListsDoNotHaveFallBackToTheDefault) {
  VK_TChartOptions saved;
  saved.ChartType = 9;
  saved.Interval = 7;
  saved.FinalYearItem = 60;
  saved.MethodSet = VK_byteSet{13};  // not active
  saved.SourceSet = VK_byteSet{5};   // beyond the sources
  SetVKChartOptions(saved);
  VK_TDisplayConfig c(213);
  EXPECT_EQ(c.ChartTypes.ItemIndex, 0);
  EXPECT_EQ(c.Intervals.ItemIndex, 0);
  EXPECT_EQ(c.FinalYears.ItemIndex, 27);
  EXPECT_EQ(c.List(VK_dimMethod).SelectedMembers(), VK_byteSet{1});  // one method in a chart
  EXPECT_EQ(c.List(VK_dimSource).SelectedMembers(), (VK_byteSet{1, 2}));
  // Choosing the first year as the final year shows one year.
  c.FinalYears.ItemIndex = 0;
  ASSERT_TRUE(c.Accept());
  EXPECT_EQ(c.YearCount(), 1);
  EXPECT_EQ(c.Points(), 1);
}

TEST_F(ConfigTest, OkNeedsAnItemInEveryListShown) {
  VK_TDisplayConfig c(206);
  c.SelectItem(VK_dimSource, 0, false);
  c.SelectItem(VK_dimSource, 1, false);
  presenter_->Expect(T(4661) + " " + T(738), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(c.Accept());
  EXPECT_EQ(Saved(), VK_TChartOptions{});
  c.SelectItem(VK_dimSource, 1, true);
  EXPECT_TRUE(c.Accept());
  EXPECT_EQ(c.FSelSourceSet, VK_byteSet{2});
}

}  // namespace
}  // namespace vkdisplaytest
