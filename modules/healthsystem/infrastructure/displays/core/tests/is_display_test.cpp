// The infrastructure displays without a widget: the menu, the click's checks, the configuration's years
// and the output table's columns and rows.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "grid/grid_data.h"
#include "modules/healthsystem/infrastructure/displays/core/is_display.h"
#include "modules/healthsystem/infrastructure/is_calc.h"
#include "modules/healthsystem/infrastructure/is_data.h"
#include "modules/healthsystem/infrastructure/tests/is_fixture.h"

namespace {

using istest::T;

class ISDisplayTest : public istest::ISTest {
protected:
  void SetUp() override {
    ISTest::SetUp();
    table_.CreateTable(data_, 1, nullptr);
    // Shared years 2005..2030 and a health-system analysis from 2008.
    SetGBFirstYear(2005);
    SetGBFinalYear(2030);
  }
  void Projection(int p) {
    NewISProjection(p);
    SetOQFirstYrOXAIndex(p, 4);
  }
  std::vector<std::string> ColumnTitles() const {
    std::vector<std::string> titles;
    for (int c = 1; c <= table_.GetMaxCol(); ++c) titles.push_back(data_.Cell(0, c));
    return titles;
  }
  std::vector<std::string> RowTitles() const {
    std::vector<std::string> titles;
    for (int r = 1; r <= table_.GetMaxRow(); ++r) titles.push_back(data_.Cell(r, 0));
    return titles;
  }
  // Draws indicator 1 from `first` to `final` with interval item `interval` (0: every year, 1: five).
  void Draw(int first, int final, int interval) {
    TISCnModel config(1);
    config.IntervalClicked(interval);
    auto pick = [](const QM_TChoiceList& l, int year) {
      for (int i = 0; i < l.Count(); ++i)
        if (l.Items[static_cast<size_t>(i)] == std::to_string(year)) return i;
      ADD_FAILURE() << year << " not offered";
      return 0;
    };
    config.FirstYearChanged(pick(config.FirstYears, first));
    config.FinalYearChanged(pick(config.FinalYears, final));
    config.Accept();
    TISDisplay display(1, table_);
    display.DisplayIndicator(config);
  }
  GridData data_;
  GB_TADVGrid table_;
};

TEST_F(ISDisplayTest, MenuHasTwoSectionsOfIndicators) {
  const auto groups = ISDisplayMenuGroups();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].Caption, T(3058));
  ASSERT_EQ(groups[1].Items.size(), 4u);
  EXPECT_EQ(groups[1].Items[0].IndId, 4);
  EXPECT_EQ(groups[1].Items[3].Caption, T(3064));
}

TEST_F(ISDisplayTest, ColumnsByYearAndInterval) {
  Projection(1);
  SetISTotNumFacilCountry(1, 2, 14, 42);  // 2018
  struct {
    int first, final, interval;
    std::vector<std::string> titles;
  } const cases[] = {
      {2010, 2030, 1, {"2010", "2015", "2020", "2025", "2030"}},
      {2010, 2028, 1, {"2010", "2015", "2020", "2025"}},
      {2008, 2018, 1, {T(1283) + " (2008)", "2013", "2018"}},
      {2009, 2011, 0, {"2009", "2010", "2011"}},
  };
  for (const auto& c : cases) {
    Draw(c.first, c.final, c.interval);
    EXPECT_EQ(ColumnTitles(), c.titles) << c.first << "-" << c.final;
  }
  Draw(2008, 2018, 1);
  EXPECT_EQ(data_.DisplayText(3, 3), "42");
  EXPECT_EQ(data_.DisplayText(3, 2), "0");
}

TEST_F(ISDisplayTest, RowsPerProjectionAndFacilityType) {
  Projection(1);
  Projection(2);
  SetOQNumFacilityTypes(2, 0);
  Draw(2008, 2010, 0);
  std::vector<std::string> rows{"Projection 1"};
  for (int k = 1; k <= 5; ++k) rows.push_back(GetOQFacilityTypeName(1, k));
  rows.push_back("Projection 2");  // no facility types: the title row only
  EXPECT_EQ(RowTitles(), rows);
  // The title row spans the label and every year column.
  const GB_TCellSpan* span = data_.SpanAt(7, 0);
  ASSERT_NE(span, nullptr);
  EXPECT_EQ(span->ColSpan, 4);
}

TEST_F(ISDisplayTest, ClickChecksEveryProjectionFirst) {
  Projection(1);
  Projection(2);
  int opened = 0;
  auto open = [&](int) { ++opened; };
  SetOQEnteredOXAConfig(2, false);
  EXPECT_FALSE(ISMenuClick(1, open));
  EXPECT_EQ(Shown().back(), T(2969) + " Projection 2.");
  SetOQEnteredOXAConfig(2, true);
  SetOQAnalysisByCountry(1, false);
  EXPECT_FALSE(ISMenuClick(1, open));
  EXPECT_EQ(Shown().back(), T(4380) + " Projection 1");
  EXPECT_FALSE(GetISProjectionValid(1));
  EXPECT_EQ(opened, 0);
  SetOQAnalysisByCountry(1, true);
  Population(1, 1000);
  Population(2, 1000);
  EXPECT_TRUE(ISMenuClick(3, open));
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(ISAllProjectionsValid());
}

TEST_F(ISDisplayTest, ConfigurationOptionsFollowTheModule) {
  Projection(1);
  TISCnModel config(2);
  EXPECT_EQ(config.Caption, T(1534) + " - " + T(3060));
  EXPECT_EQ(config.FirstYears.Items.front(), "2008");
  EXPECT_EQ(config.FinalYears.Items.back(), "2030");
  EXPECT_EQ(config.chartOptRec.chartType, 8);
  EXPECT_FALSE(config.ChartTable.Visible);
  config.FirstYearChanged(2);  // 2010: the final year stays
  EXPECT_EQ(config.FinalYears.Items.front(), "2010");
  EXPECT_EQ(config.chartOptRec.finalYr, 2030);
  config.IntervalClicked(2);
  EXPECT_EQ(config.intervalValue, 10);
  // Cancelled or not, the next form starts from the adjusted options.
  TISCnModel next(1);
  EXPECT_EQ(next.chartOptRec.firstYr, 2010);
}

}  // namespace

namespace {

// A new projection's infrastructure has no facility and no cost: each display names the inputs whose
// absence makes it 0, and where they are entered; an entered input leaves the note.
TEST_F(ISDisplayTest, ADisplayOfOnlyZerosNamesTheInputsNotEntered) {
  Projection(1);
  const auto at = [](int name, std::initializer_list<int> path) {
    std::string s = T(name) + " (" + T(1399) + " > " + T(2760);
    for (int t : path) s += " > " + T(t);
    return s + ")";
  };
  // The projection named as the page heads it: by its title. A new projection sets its targets by
  // population ratios, so the desired ratio builds facilities as well as the facilities entered.
  const std::string p1 = T(5201) + " Projection 1: ";
  const std::string built = at(2820, {2763}) + "; " + at(2479, {2763, 3056});
  const std::string facilities = at(2817, {2762}) + "; " + built;
  EXPECT_EQ(ISInputsNote(1), p1 + facilities + ".");
  EXPECT_EQ(ISInputsNote(2), p1 + built + ".");
  EXPECT_EQ(ISInputsNote(4), p1 + built + "; " + at(2810, {929, 2804}) + ".");
  EXPECT_EQ(ISInputsNote(6), p1 + at(2849, {2766, 2849}) + "; " + at(2808, {929, 2805}) + ".");
  // Operating costs: a percent of the building cost of each facility there is, all missing.
  const std::string costs = " (" + T(1399) + " > " + T(2760) + " > " + T(929) + " > ";
  EXPECT_EQ(ISInputsNote(7),
            p1 + T(2815) + costs + T(2806) + "); " + T(2810) + costs + T(2804) + "); " + facilities + ".");

  SetISNumFacilCountry(1, 1, 12);
  EXPECT_EQ(ISInputsNote(1), "");
  SetISConstructEquipCost(1, 1, 1, 50000);
  EXPECT_EQ(ISInputsNote(4), p1 + built + ".");
  SetISOpCostPerc(1, 1, 5);
  EXPECT_EQ(ISInputsNote(7), "");
  EXPECT_EQ(ISInputsNote(8), "");
}

// The operating cost of all facilities, its inputs entered one at a time in each order: its note names
// exactly the inputs still 0 in the projection (the percent of capital cost, the construction cost and,
// while no facility stands in any year, the facilities of the baseline and those built), and it is empty
// once the calculated costs are not 0.
TEST_F(ISDisplayTest, TheOperatingCostNamesEveryInputItsZerosNeed) {
  struct TInput {
    const char* Name;
    std::vector<int> Texts;       // the inputs' names in the note
    std::function<bool()> Zero;   // read from the projection
    std::function<void()> Enter;  // for facility type 2
  };
  const auto every = [](const std::function<double(int n)>& value) {
    for (int n = 1; n <= GetOQNumFacilityTypes(1); ++n)
      if (value(n) != 0) return false;
    return true;
  };
  const std::vector<TInput> inputs = {
      {"percent",
       {2815},
       [&] { return every([](int n) { return GetISOpCostPerc(1, n); }); },
       [] { SetISOpCostPerc(1, 2, 10); }},
      {"construction cost",
       {2810},
       [&] { return every([](int n) { return GetISConstructEquipCost(1, n, 1); }); },
       [] { SetISConstructEquipCost(1, 2, 1, 40000); }},
      {"facilities",
       {2817, 2820, 2479},
       [&] {
         return every([](int n) { return GetISNumFacilCountry(1, n); }) &&
                every([](int n) { return GetISDesFacPopRatCountry(1, n); }) && every([](int n) {
                  double built = 0;
                  for (int t = 1; t <= IS_MaxYears; ++t) built += GetISFacilBuiltPerYrCountry(1, n, t);
                  return built;
                });
       },
       [] { SetISNumFacilCountry(1, 2, 7); }},
  };
  const auto names = [](const std::string& note, int text) {
    return note.find(T(text) + ";") != std::string::npos || note.find(T(text) + " (") != std::string::npos;
  };
  for (const std::vector<int>& order : std::vector<std::vector<int>>{{0, 1, 2}, {2, 1, 0}, {1, 2, 0}}) {
    Projection(1);
    Population(1, 1000000);
    for (size_t k = 0; k <= order.size(); ++k) {
      if (k > 0) inputs[static_cast<size_t>(order[k - 1])].Enter();
      SCOPED_TRACE(std::to_string(k) + " entered, first " + inputs[static_cast<size_t>(order[0])].Name);
      const std::string note = ISInputsNote(7);
      for (const TInput& in : inputs)
        for (int text : in.Texts) EXPECT_EQ(names(note, text), in.Zero()) << in.Name << ": " << note;
      ASSERT_TRUE(CalcISProjection(1));
      IS_TValueArray values = MakeISValueArray();
      const int F = GetOQFirstYrOXAIndex(1);
      FillISIndicatorValues(7, 1, 1, F, F, -1, values);
      EXPECT_EQ(note.empty(), values(2, 1, F) != 0) << note;
    }
  }
}

// Each input a display names while it is 0, entered in any of the forms its editors offer (the facilities
// built by the projection's method: population ratios, districts, existing plans of either type), is named
// by no display any more. The facilities built are those the calculation builds by the method.
TEST_F(ISDisplayTest, AnEnteredInputIsNotNamedAsNotEntered) {
  const auto names = [](int text) {
    std::string notes;
    for (int id = 1; id <= 7; ++id) notes += ISInputsNote(id) + "\n";
    return notes.find(T(text) + ";") != std::string::npos || notes.find(T(text) + " (") != std::string::npos;
  };
  struct TCase {
    const char* Name;
    int Text;
    std::function<void()> Given;  // what else the display that names it needs
    std::function<void(int32_t)> Enter;
  };
  const auto method = [](int m, int plan) {
    return [m, plan] {
      SetISFacilityMethod(1, static_cast<uint8_t>(m));
      SetISExistPlanType(1, static_cast<uint8_t>(plan));
    };
  };
  const auto costs = [] {
    SetISOpCostPerc(1, 1, 5);
    SetISConstructEquipCost(1, 1, 1, 50000);
  };
  const TCase cases[] = {
      {"baseline", 2817, {}, [](int32_t v) { SetISNumFacilCountry(1, 2, v); }},
      {"built, population ratios", 2820, {}, [](int32_t v) { SetISFacilBuiltPerYrCountry(1, 2, 10, v); }},
      {"built, districts", 2820, method(2, 1), [](int32_t v) { SetISFacilScaleUpDistr(1, 2, 10, v); }},
      {"built, existing plans", 2820, method(3, 2), [](int32_t v) { SetISFacilScaleUpExPlans(1, 2, 10, v); }},
      {"built, planned totals", 2820, method(3, 1), [](int32_t v) { SetISNumFacilExPlans(1, 2, 10, v); }},
      {"rehabilitation schedule", 2849, {}, [](int32_t v) { SetISRehabSchedule(1, 2, 3, 10, v); }},
      {"construction cost", 2810, {}, [](int32_t v) { SetISConstructEquipCost(1, 2, 1, v * 1000); }},
      {"equipment cost", 2811, {}, [](int32_t v) { SetISConstructEquipCost(1, 2, 2, v * 1000); }},
      {"rehabilitation cost", 2808, {}, [](int32_t v) { SetISRehabCost(1, 2, 3, v * 1000); }},
      {"operating percent", 2815, {}, [](int32_t v) { SetISOpCostPerc(1, 2, v); }},
      {"population per facility", 2479, costs, [](int32_t v) { SetISDesFacPopRatCountry(1, 2, v * 1000); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Projection(1);
    Population(1, 1000000);
    if (c.Given) c.Given();
    EXPECT_TRUE(names(c.Text));
    c.Enter(3);
    EXPECT_FALSE(names(c.Text));
  }
}

}  // namespace
