// The summary tables: the input summary's blocks and the rows its options leave out, the output summary's
// units and decimals with the methods apart, the post-abortion-care summary's heading, and the columns of
// the years shown.

#include "modules/familyplanning/displays/core/vk_summary_tables.h"
#include "modules/familyplanning/displays/core/tests/vk_display_fixture.h"
#include "modules/familyplanning/displays/core/vk_display.h"

namespace vkdisplaytest {
namespace {

class SummaryTest : public VKDisplayTest {
protected:
  void SetUp() override {
    VKDisplayTest::SetUp();
    table.CreateTable(grid, 1, nullptr);
  }
  std::string Cell(int r, int c) const { return grid.Cell(r, c); }
  std::string Shown(int r, int c) const { return grid.DisplayText(r, c); }
  // The row whose label reads `label` (the first one), or 0.
  int RowOf(const std::string& label) const {
    for (int r = 1; r < grid.RowCount(); ++r)
      if (grid.Cell(r, 0) == label) return r;
    return 0;
  }

  GridData grid;
  GB_TADVGrid table;
};

TEST_F(SummaryTest, TheInputSummaryShowsAMethodsAttributeOnlyWhereItIsAnInput) {
  VKData(1).Methods[7] = 0;  // condom, female sterilisation and IUD
  FillVKInputSummary(28, 1, table);
  const std::vector<std::string> first = {"First",         T(641), "    " + T(650), "    " + T(651),
                                          "    " + T(653), T(642), "    " + T(608)};
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(Cell(static_cast<int>(i) + 1, 0), first[i]) << i;
  EXPECT_EQ(Shown(3, 1), "120");  // condoms per couple-year of protection
  EXPECT_EQ(Shown(4, 28), "36.0");
  EXPECT_EQ(Shown(7, 1), "81");  // effectiveness in percent
  EXPECT_NE(grid.SpanAt(2, 1), nullptr);
  EXPECT_EQ(grid.SpanAt(3, 1), nullptr);
  // Method mix by need, the mixes by source, the proximate determinants, and the goal with its needs.
  EXPECT_EQ(Cell(10, 0), T(664));
  EXPECT_EQ(Cell(11, 0), "  " + T(699));
  EXPECT_EQ(Cell(RowOf(T(670)) + 2, 0), "    Public");
  EXPECT_EQ(Cell(RowOf(T(647)) + 3, 0), "    " + T(686));  // the abortion rate is an input
  const int goal = RowOf(T(595));
  ASSERT_GT(goal, 0);
  EXPECT_EQ(Cell(goal + 3, 0), "    " + T(695) + " (%)");
  EXPECT_EQ(grid.RowCount() - 1, goal + 9);
  EXPECT_FALSE(grid.Options().Editing);

  // By age group the sterilisation's average age is no input: no row; every age has its label row.
  Open(1, 2000, 2027, {2, 1, 1});
  VKData(1).Methods[7] = 0;
  VKClearTable(table);
  FillVKInputSummary(28, 1, table);
  EXPECT_EQ(Cell(3, 0), "    " + T(650));
  EXPECT_EQ(Cell(4, 0), "    " + T(653));
  EXPECT_EQ(Cell(5, 0), T(642));
  EXPECT_EQ(Cell(6, 0), "  15-19");
  EXPECT_NE(grid.SpanAt(6, 1), nullptr);
}

TEST_F(SummaryTest, TheOutputSummaryShowsDecimalsOrUnitsRowByRowAndCommoditiesByMethod) {
  TVKData& d = VKData(1);
  for (int y = 1; y <= 28; ++y)
    for (int m : {1, 2, 4, 7})
      for (int s = 1; s <= 2; ++s) {
        d.Commodities(m, s, y) = 1000.0f * m + s;
        d.GrossCost(m, s, y) = 1e6f;
      }
  FillVKOutputSummary(28, 1, table, false);
  EXPECT_EQ(Cell(1, 0), "First");
  EXPECT_EQ(Cell(2, 0), T(756));
  EXPECT_EQ(Shown(2, 1), "0.00");  // effectiveness, two decimals
  const int acceptors = RowOf(T(760));
  EXPECT_EQ(Shown(acceptors, 1), "1,093");  // whole numbers
  EXPECT_EQ(Shown(RowOf(T(762)), 1), "8,000,000.00");
  // Ids 201 to 223 but the summaries and the two by method, then those two with a row per method.
  const int commodities = RowOf(T(766));
  EXPECT_EQ(commodities, 2 + 19);
  EXPECT_NE(grid.SpanAt(commodities, 1), nullptr);
  EXPECT_EQ(Cell(commodities + 1, 0), "    " + T(608));
  EXPECT_EQ(Shown(commodities + 1, 1), "2,003");
  EXPECT_EQ(Shown(commodities + 4, 1), "14,003");
  EXPECT_EQ(Cell(commodities + 5, 0), T(770));
  EXPECT_EQ(grid.RowCount() - 1, commodities + 9);

  // Scaled: each row in the unit of its own largest value, named in its label; small values keep theirs.
  VKClearTable(table);
  FillVKOutputSummary(28, 1, table, true);
  EXPECT_EQ(Cell(RowOf(T(760) + " (" + T(1499) + ")"), 0), T(760) + " (" + T(1499) + ")");
  EXPECT_EQ(Shown(RowOf(T(760) + " (" + T(1499) + ")"), 1), "1.09");
  EXPECT_EQ(Shown(RowOf(T(762) + " (" + T(1500) + ")"), 1), "8.00");
  EXPECT_EQ(Shown(RowOf(T(756)), 1), "0.00");
  const int scaled = RowOf(T(766) + " (" + T(1499) + ")");
  ASSERT_GT(scaled, 0);
  EXPECT_EQ(Shown(scaled + 1, 1), "2.00");
}

TEST_F(SummaryTest, ThePostAbortionCareSummaryOfSmallValuesHasNoUnitAndWholeNumbers) {
  for (int y = 1; y <= 28; ++y) {
    VKData(1).PACOutputs(8, y) = 500;
    VKData(1).PACOutputs(26, y) = 12.4f;
  }
  FillVKPACSummary(28, 1, table, true);
  EXPECT_EQ(Cell(1, 0), "First - ");
  EXPECT_EQ(Cell(2, 0), "    " + T(739));
  EXPECT_EQ(Shown(2, 1), "500");
  EXPECT_EQ(Cell(14, 0), "    " + T(752));
  EXPECT_EQ(Shown(14, 1), "12");
  EXPECT_EQ(grid.RowCount(), 15);
  // In thousands once a value reaches them; unscaled, the title alone.
  VKData(1).PACOutputs(27, 3) = 2000;
  VKClearTable(table);
  FillVKPACSummary(28, 1, table, true);
  EXPECT_EQ(Cell(1, 0), "First - " + T(1499));
  EXPECT_EQ(Shown(2, 1), "0.50");
  VKClearTable(table);
  FillVKPACSummary(28, 1, table, false);
  EXPECT_EQ(Cell(1, 0), "First");
}

TEST_F(SummaryTest, AnIntervalOf5Over31YearsGives7Columns) {
  Open(2, 2000, 2030);
  FillVKPACSummary(31, 5, table, false);
  ASSERT_EQ(grid.ColCount(), 8);
  EXPECT_EQ(Cell(0, 1), "2000");
  EXPECT_EQ(Cell(0, 7), "2030");
  EXPECT_EQ(Cell(15, 0), "Second");
}

}  // namespace
}  // namespace vkdisplaytest
