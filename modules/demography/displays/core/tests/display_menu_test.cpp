// The structure of the two display menus: which categories, which indicators in which order, the ids the
// items carry, the separators of the AIDS-impact menu's groups, and captions that follow the language.

#include "modules/demography/displays/core/qm_display_menu.h"

#include "modules/demography/displays/core/tests/display_fixture.h"

namespace displaytest {
namespace {

using MenuTest = DisplayTest;

std::vector<int> Ids(const QM_TDisplayMenuGroup& g) {
  std::vector<int> ids;
  for (const QM_TDisplayMenuItem& i : g.Items) ids.push_back(i.IndId);
  return ids;
}

TEST_F(MenuTest, TheDemographyMenuHoldsTheCategoriesWithoutHIVAndItemsCarryTheirIds) {
  const std::vector<QM_TDisplayMenuGroup> groups = QMDisplayMenuGroups();
  std::vector<int> categories;
  for (const QM_TDisplayMenuGroup& g : groups) categories.push_back(g.Category);
  EXPECT_EQ(categories, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 9}));
  EXPECT_EQ(groups[0].Caption, T(356));
  EXPECT_EQ(groups[7].Caption, T(265));
  // Table order, which is not the id order.
  EXPECT_EQ(Ids(groups[0]), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 17}));
  EXPECT_EQ(Ids(groups[5]), (std::vector<int>{28, 30, 29}));
  EXPECT_EQ(Ids(groups[7]), (std::vector<int>{31}));
  EXPECT_EQ(groups[0].Items[0].Caption, T(355));
  for (const QM_TDisplayMenuGroup& g : groups) EXPECT_FALSE(g.SeparatorAfter);
}

TEST_F(MenuTest, TheAidsImpactMenuHoldsTheHIVCategoriesWithTheirSeparators) {
  const std::vector<QM_TDisplayMenuGroup> groups = QMAidsImpactDisplayMenuGroups();
  ASSERT_EQ(groups.size(), 8u);
  std::vector<int> categories;
  std::vector<bool> after;
  for (const QM_TDisplayMenuGroup& g : groups) {
    categories.push_back(g.Category);
    after.push_back(g.SeparatorAfter);
  }
  EXPECT_EQ(categories, (std::vector<int>{8, 10, 11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(after, (std::vector<bool>{true, false, true, true, false, false, true, false}));
  EXPECT_EQ(groups[0].Caption, T(355));
  EXPECT_EQ(groups[1].Caption, T(510) + " " + T(512));
  EXPECT_EQ(groups[7].Caption, T(405));
  // Separators after the 2nd, 4th and 7th indicator of category 8; after the 5th and 12th of category 10.
  EXPECT_EQ(Ids(groups[0]), (std::vector<int>{34, 35, 0, 36, 37, 0, 38, 39, 40, 0, 41}));
  EXPECT_EQ(Ids(groups[1]), (std::vector<int>{42, 43, 44, 45, 46, 0, 47, 48, 49, 50, 51, 52, 53, 0, 54}));
  EXPECT_EQ(Ids(groups[4]), (std::vector<int>{81, 82, 83, 84, 0, 85, 86, 87, 0, 88, 89, 90, 0, 91}));
  EXPECT_EQ(Ids(groups[7]), (std::vector<int>{104}));
  EXPECT_TRUE(groups[0].Items[2].IsSeparator());
  // Qualified names: the indicator's text, a blank and the age range.
  EXPECT_EQ(groups[1].Items[1].Caption, T(301) + " " + T(512));
}

TEST_F(MenuTest, ALanguageChangeKeepsTheStructureAndChangesTheCaptions) {
  const std::vector<QM_TDisplayMenuGroup> before = QMDisplayMenuGroups();
  const std::vector<QM_TDisplayMenuGroup> hivBefore = QMAidsImpactDisplayMenuGroups();
  // Another language: every text prefixed.
  std::string dictionary = "\xEF\xBB\xBF";
  for (int n = 0; n < 4000; ++n) dictionary += "L" + std::to_string(n) + "\r\n";
  LoadStrFile(folders_.Root().WriteFile("program/OTHER.DCT", dictionary));
  BuildQMIndicatorTable();
  FillZRIndicatorTable();
  for (const auto& [old, now] :
       {std::pair{before, QMDisplayMenuGroups()}, std::pair{hivBefore, QMAidsImpactDisplayMenuGroups()}}) {
    ASSERT_EQ(now.size(), old.size());
    for (size_t g = 0; g < now.size(); ++g) {
      EXPECT_EQ(Ids(now[g]), Ids(old[g]));
      EXPECT_EQ(now[g].Caption[0], 'L');
      for (const QM_TDisplayMenuItem& i : now[g].Items)
        if (!i.IsSeparator()) {
          EXPECT_EQ(i.Caption[0], 'L') << i.IndId;
        }
    }
  }
}

}  // namespace
}  // namespace displaytest
