// The Display submenu's items and the configuration of a display: the lists offered for an indicator
// from the stored configuration, and how the user's choices change them.

#include <functional>

#include "modules/childsurvival/displays/core/cs_display_menu.h"
#include "modules/childsurvival/displays/core/tests/cs_display_fixture.h"

namespace csdisplaytest {
namespace {

// Twenty-two indicators and four separators make the 26 items. The test reads the menu twice,
// under the fixture's dictionary and under a replacement, so order and indicator ids must survive
// a language change while captions must not.
TEST_F(CSDisplayTest, TheMenuHoldsTheIndicatorsWithTheirSeparatorsAndFollowsTheLanguage) {
  const std::vector<CS_TDisplayMenuItem> items = CSDisplayMenuItems();
  ASSERT_EQ(items.size(), 26u);
  // Positions are kept counting from 1, so the separator after the first five indicators is 6,
  // although its index in items is 5.
  std::vector<int> separators;
  for (size_t k = 0; k < items.size(); ++k)
    if (items[k].IsSeparator()) separators.push_back(static_cast<int>(k) + 1);
  EXPECT_EQ(separators, (std::vector<int>{6, 12, 18, 25}));
  // The indicators in table order: the 15th is the ranking, after the mortality rates.
  std::vector<int> ids;
  for (const CS_TDisplayMenuItem& item : items)
    if (!item.IsSeparator()) ids.push_back(item.IndId);
  EXPECT_EQ(
      ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 23, 16, 17, 18, 19, 20, 21, 22}));
  // Index 16 is the 17th item: fourteen indicators and two separators come before indicator 23.
  EXPECT_EQ(items[16].Caption, T(2099));
  EXPECT_EQ(items.back().IndId, CS_ExportIndicator);
  EXPECT_EQ(items[0].Caption, T(132));

  // The replacement dictionary starts with the UTF-8 byte order mark. Its text n reads "L" plus n
  // where the fixture's reads "#" plus n, so a caption shows which dictionary it came from.
  std::string dictionary = "\xEF\xBB\xBF";
  for (int n = 0; n < 4300; ++n) dictionary += "L" + std::to_string(n) + "\r\n";
  LoadStrFile(folders_->Root().WriteFile("program/OTHER.DCT", dictionary));
  // The indicator table is filled again once the new texts are loaded and before the menu is
  // rebuilt; items still holds the captions from before.
  FillCSIndicatorTable();
  const std::vector<CS_TDisplayMenuItem> renamed = CSDisplayMenuItems();
  ASSERT_EQ(renamed.size(), items.size());
  int captions = 0;
  for (size_t k = 0; k < items.size(); ++k) {
    EXPECT_EQ(renamed[k].IndId, items[k].IndId);
    if (items[k].IsSeparator()) {
      EXPECT_EQ(renamed[k].Caption, "-");
    } else {
      // Dropping the leading "#" leaves the text number: "#132" has to come back as "L132", the
      // same text in the other language.
      EXPECT_EQ(renamed[k].Caption, "L" + items[k].Caption.substr(1));
      ++captions;
    }
  }
  // Counting the compared captions proves that the loop met all 22 indicators and did not pass on
  // separators alone.
  EXPECT_EQ(captions, 22);
}

// What the dialog offers for an indicator, from a stored configuration.
struct ConfigCase {
  const char* name;
  int id;
  // Edits the stored configuration before the dialog is built; left empty, the case runs on the
  // defaults.
  std::function<void(CS_TChartOptions&)> stored;
  std::function<void(CS_TDisplayConfig&)> choose;  // the user's choices, if any
  // Receives the dialog after the choices. It may also read Stored(), because some corrections
  // reach the store without Accept.
  std::function<void(const CS_TDisplayConfig&)> check;
};

TEST_F(CSDisplayTest, TheDialogOffersWhatTheIndicatorAllows) {
  OpenProjections(2);
  const auto items = [](std::initializer_list<int> texts) {
    std::vector<std::string> v;
    for (int t : texts) v.push_back(T(t));
    return v;
  };
  // Declared ahead of the cases because their checks capture it, and items, by reference. The
  // table, 1524, is last, at position 5.
  const std::vector<std::string> sixKinds = items({1518, 1519, 1520, 1521, 1522, 1524});
  const ConfigCase cases[] = {
      {"projection 3 of 2 becomes 1",
       3,
       [](CS_TChartOptions& o) { o.CurrentProj = 3; },
       {},
       [](const CS_TDisplayConfig& c) {
         // CurrentProj counts from 1 and ItemIndex from 0, so the fallback to projection 1 shows
         // as item 0.
         EXPECT_EQ(c.ChartOptions.CurrentProj, 1);
         EXPECT_EQ(c.Projections.Items, (std::vector<std::string>{"A", "B"}));
         EXPECT_EQ(c.Projections.ItemIndex, 0);
         // No Accept has run here: building the dialog is enough to write the corrected projection
         // back.
         EXPECT_EQ(Stored().CurrentProj, 1);
       }},
      {"indicator 18 at all ages shows groups 1 to 4",
       18,
       [](CS_TChartOptions& o) { o.ageCohort = 0; },
       {},
       [&](const CS_TDisplayConfig& c) {
         EXPECT_EQ(c.AgeCohorts.Items, items({1646, 1647, 1648, 1688}));
         // This list has no all-ages item, so item 0 means group 1. OldAgeCohort keeps the
         // remembered 0 beside the group actually shown.
         EXPECT_EQ(c.AgeCohorts.ItemIndex, 0);
         EXPECT_EQ(c.ChartOptions.ageCohort, 1);
         EXPECT_EQ(c.OldAgeCohort, 0);
         EXPECT_EQ(c.AgeCohorts.Caption, T(1673));
         EXPECT_TRUE(c.AgeCohorts.Visible);
         EXPECT_EQ(c.ChartTypes.Items, items({1524}));
       }},
      {"indicator 3 after indicator 16 at age group 4 takes all ages",
       3,
       [](CS_TChartOptions& o) { o.ageCohort = 4; },
       {},
       [&](const CS_TDisplayConfig& c) {
         // Only three age choices exist for this indicator, so the stored group 4 has no item and
         // the choice falls back to all ages.
         EXPECT_EQ(c.AgeCohorts.Items, (std::vector<std::string>{T(1672), T(1646), T(2721)}));
         EXPECT_EQ(c.AgeCohorts.ItemIndex, 0);
         EXPECT_EQ(c.ChartOptions.ageCohort, 0);
       }},
      {"indicator 16 at all ages: the table only",
       16,
       [](CS_TChartOptions& o) { o.ageCohort = 0; },
       {},
       [&](const CS_TDisplayConfig& c) {
         EXPECT_EQ(c.ChartTypes.Items, items({1524}));
         EXPECT_EQ(c.ChartOptions.ChartType, CS_ctTable);
       }},
      {"indicator 17 for one age group: six kinds", 17, [](CS_TChartOptions& o) { o.ageCohort = 0; },
       [](CS_TDisplayConfig& c) { c.SelectAgeCohort(3); },
       [&](const CS_TDisplayConfig& c) {
         // At all ages the table was the sole kind, at position 0. Choosing group 3 widens the
         // list to six, and the selection must move to position 5 to remain on the table.
         EXPECT_EQ(c.ChartTypes.Items, sixKinds);
         EXPECT_EQ(c.ChartOptions.ageCohort, 3);
         EXPECT_EQ(c.ChartTypes.ItemIndex, 5);  // the table stays chosen
       }},
      {"indicator 19 at group 2 with a 3-D bar stored: the flat bar",
       19,
       [](CS_TChartOptions& o) {
         o.ageCohort = 2;
         o.ChartType = CS_ctBar;
         o.Dim = 3;
       },
       {},
       [&](const CS_TDisplayConfig& c) {
         EXPECT_EQ(c.ChartTypes.Items, sixKinds);
         EXPECT_EQ(c.ChartTypes.ItemIndex, 1);
         // The six kinds include no 3-D bar, so the stored bar is kept and its dimension drops
         // from 3 to 2.
         EXPECT_EQ(c.ChartOptions.Dim, 2);
         EXPECT_TRUE(c.ChartTable.Visible);
       }},
      {"indicator 3: table, pie, 3-D graph; a stored pie",
       3,
       [](CS_TChartOptions& o) { o.ChartType = CS_ctPie; },
       {},
       [&](const CS_TDisplayConfig& c) {
         EXPECT_EQ(c.ChartTypes.Items, items({1524, 1614, 1821}));
         EXPECT_EQ(c.ChartTypes.ItemIndex, 1);
         EXPECT_EQ(c.FirstYears.Caption, T(1624));
         // A pie draws one year at a time, so the dialog asks for a single year and hides the
         // final one.
         EXPECT_FALSE(c.FinalYears.Visible);
         EXPECT_TRUE(c.Groupings.Visible);
         EXPECT_EQ(c.Groupings.ItemIndex, 2);
         EXPECT_TRUE(c.Projections.Visible);
       }},
      {"indicator 3 with a stored 3-D graph",
       3,
       [](CS_TChartOptions& o) { o.ChartType = CS_ct3D; },
       {},
       [](const CS_TDisplayConfig& c) {
         EXPECT_EQ(c.ChartTypes.ItemIndex, 2);
         // ChartTypeCode translates the list position, 2 here, into the chart kind's code.
         EXPECT_EQ(c.ChartTypeCode(), CS_ct3D);
         EXPECT_FALSE(c.AgeCohorts.Visible);
         EXPECT_FALSE(c.Groupings.Visible);
       }},
      {"indicator 1 starts at the coverage base year",
       1,
       {},
       {},
       [&](const CS_TDisplayConfig& c) {
         EXPECT_EQ(c.FirstYears.Items.front(), "2003");
         EXPECT_EQ(c.FirstYears.Items.back(), "2030");
         // Its table by age group or by single year of age.
         EXPECT_EQ(c.AgeCohorts.Items, items({1669, 1675}));
         EXPECT_EQ(c.AgeCohorts.Caption, T(1674));
         EXPECT_TRUE(c.AgeCohorts.Visible);
       }},
      {"indicator 2 starts at the impact base year",
       2,
       {},
       {},
       [](const CS_TDisplayConfig& c) {
         EXPECT_EQ(c.FirstYears.Items.front(), "2010");
         EXPECT_EQ(c.ChartOptions.FirstYear, 2010);
         EXPECT_EQ(c.FinalYears.Items.front(), "2010");
         EXPECT_EQ(c.ChartOptions.FinalYear, 2030);
       }},
      {"the final year list starts at the first year and keeps an earlier final year", 6,
       [](CS_TChartOptions& o) {
         o.FirstYear = 2005;
         o.FinalYear = 2020;
       },
       [](CS_TDisplayConfig& c) { c.SelectFirstYear(ItemOf(c.FirstYears, "2012")); },
       [](const CS_TDisplayConfig& c) {
         EXPECT_EQ(c.FinalYears.Items.front(), "2012");
         // 2020 is still in the list that now starts at 2012, so it stays chosen. The new first
         // year is in the store at once, without Accept.
         EXPECT_EQ(c.ChartOptions.FinalYear, 2020);
         EXPECT_EQ(Stored().FirstYear, 2012);
       }},
      {"a stored interval of 5 selects the first item",
       6,
       [](CS_TChartOptions& o) { o.Interval = 5; },
       {},
       [](const CS_TDisplayConfig& c) {
         EXPECT_EQ(c.Intervals.ItemIndex, 0);
         // Interval holds a list position and IntervalValue the years it stands for: position 0 is
         // 1 year, position 2 is 10. A stored 5 is therefore not read as five years.
         EXPECT_EQ(c.ChartOptions.Interval, 0);
         EXPECT_EQ(c.IntervalValue, 1);
       }},
      {"indicator 23: no years, its projection offered",
       23,
       [](CS_TChartOptions& o) { o.ChartType = CS_ctHBar; },
       {},
       [&](const CS_TDisplayConfig& c) {
         EXPECT_EQ(c.ChartTypes.Items, items({1519, 1521, 1524}));
         EXPECT_EQ(c.ChartTypes.ItemIndex, 1);
         EXPECT_FALSE(c.FirstYears.Visible);
         EXPECT_FALSE(c.FinalYears.Visible);
         EXPECT_FALSE(c.Intervals.Visible);
         EXPECT_FALSE(c.ChartTable.Visible);
         EXPECT_TRUE(c.Projections.Visible);
       }},
      {"indicator 5's table offers all interventions",
       5,
       [](CS_TChartOptions& o) { o.ChartType = CS_ctTable; },
       {},
       [](const CS_TDisplayConfig& c) {
         EXPECT_TRUE(c.ShowAllInter.Visible);
         EXPECT_FALSE(c.ScaleValues.Visible);
         EXPECT_FALSE(c.Projections.Visible);
       }},
  };
  for (const ConfigCase& k : cases) {
    SCOPED_TRACE(k.name);
    // Building a dialog and choosing in it can change the stored configuration, so each case
    // starts from the module's defaults. The order matters: reset, store the case's settings, then
    // build the dialog that reads them.
    CSUnitInit();
    if (k.stored) Store(k.stored);
    CS_TDisplayConfig c(k.id);
    if (k.choose) k.choose(c);
    k.check(c);
  }
}

// Select calls take list positions, not values. Here position 1 in the projection list means
// projection 2, while grouping 4 and age group 2 are stored under the same number as their
// position.
TEST_F(CSDisplayTest, ChoicesReachTheOptionsAndOKStoresThem) {
  OpenProjections(2);
  CS_TDisplayConfig c(3);
  EXPECT_EQ(c.Caption, T(1534) + " - " + T(134));
  EXPECT_FALSE(c.ChartOptions.ChartTable);
  c.SelectChartType(1);  // pie
  EXPECT_EQ(c.ChartOptions.ChartType, CS_ctPie);
  c.SelectGrouping(4);
  c.SelectProjection(1);
  c.SelectAgeCohort(2);
  EXPECT_EQ(c.ChartOptions.ageCohort, 2);
  // Choosing an age group can change the chart kinds offered, as indicator 17 shows, so the
  // earlier choice of a pie has to survive it.
  EXPECT_EQ(c.ChartTypes.ItemIndex, 1);  // the pie stays chosen
  c.SelectInterval(2);
  EXPECT_EQ(c.IntervalValue, 10);
  c.Accept();
  const CS_TChartOptions o = Stored();
  EXPECT_EQ(o.ChartType, CS_ctPie);
  EXPECT_EQ(o.GroupingPerc, 4);
  EXPECT_EQ(o.CurrentProj, 2);
  EXPECT_EQ(o.ageCohort, 2);
  EXPECT_EQ(o.Interval, 2);

  // The quick-entry editor moves the dialog to another indicator: caption and lists follow.
  c.SetIndicator(16);
  EXPECT_EQ(c.Caption, T(1534) + " - " + T(1698));
  EXPECT_EQ(c.AgeCohorts.Items.size(), 6u);
  EXPECT_EQ(c.ChartOptions.ChartType, CS_ctLine);  // group 2 offers the charts; a pie is not one
  // The replacement of the pie by a line is stored by the change of indicator itself, with no
  // second Accept.
  EXPECT_EQ(Stored().ChartType, CS_ctLine);
}

}  // namespace
}  // namespace csdisplaytest
