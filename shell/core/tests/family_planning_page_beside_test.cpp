// A family-planning page of a projection made beside another shows that projection as its page shows it
// alone. India offers a method that Kenya does not: made from the country tables with every programme
// module beside Kenya (File > New twice), its users by method with their total (Display > Family Planning >
// Users, a table with the methods shown apart) hold the same methods, in the same columns, and the same
// numbers as India's page made alone.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/calc_news.h"
#include "framework/settings.h"
#include "grid/chart_std.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/displays/core/vk_display.h"
#include "shell/core/tests/programme_projections.h"

namespace {

constexpr int kKenya = 404, kIndia = 356;

class FamilyPlanningPageBesideTest : public programmes::ProgrammeProjectionsTest {
protected:
  // The rows of one projection's block of a drawn table: its column titles, and for each row its label and
  // values (the label rows without values).
  struct TBlock {
    std::vector<std::string> columns;
    std::vector<std::string> labels;
    std::vector<std::vector<double>> values;
  };

  // Display > Family Planning > Users: the display calculates, then its configuration as a table with the
  // methods shown apart, OK; the block of the projection whose file is `base`.
  TBlock UsersByMethod(const std::string& base) {
    EXPECT_TRUE(RunGBDisplayCalc(GB_ModFamilyPlanning));
    SetVKChartOptions({});
    VK_TDisplayConfig config(206);
    config.SelectChartType(5);
    config.List(VK_dimMethod).DisAg.Checked = true;
    EXPECT_TRUE(config.Accept());
    GB_TChartControl control;
    TStdchart chart(control);
    GridData grid;
    GB_TADVGrid table;
    table.CreateTable(grid, 1, nullptr);
    VK_TDisplay page(206, chart, table);
    page.Draw(config);
    TBlock block;
    for (int c = 1; c < grid.ColCount(); ++c) block.columns.push_back(grid.Cell(0, c));
    bool in = false;
    for (int r = 1; r < grid.RowCount(); ++r) {
      const std::string label = grid.Cell(r, 0);
      const bool heading = grid.SpanAt(r, 1) != nullptr;
      if (heading && label.find_first_not_of("0123456789") != std::string::npos) {
        in = label == base;
        if (in) continue;
      }
      if (!in) continue;
      block.labels.push_back(label);
      std::vector<double> values;
      for (int c = 1; c < grid.ColCount() && !heading; ++c) values.push_back(table.GBReturnNumberRC(r, c));
      block.values.push_back(values);
    }
    return block;
  }
};

TEST_F(FamilyPlanningPageBesideTest, IndiasUsersByMethodBesideKenyaAreThoseOfIndiaAlone) {
  ASSERT_TRUE(New(kKenya, 2020, 2040, "Kenya"));
  ASSERT_TRUE(New(kIndia, 2020, 2040, "India"));
  // India has a method that Kenya has not.
  bool more = false;
  for (int m = 1; m <= VK_MaxMethod; ++m) more = more || (GetVKMethods(2, m) && !GetVKMethods(1, m));
  ASSERT_TRUE(more);
  const TBlock beside = UsersByMethod("India");
  CloseAllProjections();

  ASSERT_TRUE(New(kIndia, 2020, 2040, "India"));
  const TBlock alone = UsersByMethod("India");
  EXPECT_TRUE(listener_.failed.empty()) << listener_.failed.front();

  EXPECT_EQ(beside.columns, alone.columns);
  EXPECT_EQ(beside.labels, alone.labels);
  ASSERT_EQ(beside.values.size(), alone.values.size());
  ASSERT_EQ(alone.values.size(), 21u);
  for (size_t r = 0; r < alone.values.size(); ++r) {
    ASSERT_EQ(beside.values[r].size(), alone.values[r].size()) << alone.labels[r];
    for (size_t c = 0; c < alone.values[r].size(); ++c)
      EXPECT_NEAR(beside.values[r][c], alone.values[r][c], 1e-6 * std::abs(alone.values[r][c]))
          << alone.labels[r] << ", " << alone.columns[c];
  }
  // The users of the last year, of every method together.
  EXPECT_GT(alone.values.back().back(), 0);
}

}  // namespace
