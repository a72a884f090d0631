// The family-planning Display submenu: its three sections, the separators of section 1 and the ids the
// items carry, whatever the captions read.

#include "modules/familyplanning/displays/core/vk_display_menu.h"
#include "modules/familyplanning/displays/core/tests/vk_display_fixture.h"

namespace vkdisplaytest {
namespace {

using MenuTest = VKDisplayTest;

// The sizes of the runs of items between separators.
std::vector<int> Runs(const QM_TDisplayMenuGroup& g) {
  std::vector<int> runs{0};
  for (const QM_TDisplayMenuItem& item : g.Items) {
    if (item.IsSeparator())
      runs.push_back(0);
    else
      ++runs.back();
  }
  return runs;
}

std::vector<int> Ids(const QM_TDisplayMenuGroup& g) {
  std::vector<int> ids;
  for (const QM_TDisplayMenuItem& item : g.Items)
    if (!item.IsSeparator()) ids.push_back(item.IndId);
  return ids;
}

TEST_F(MenuTest, ThreeSectionsWithTheFirstInGroupsOf4523And45) {
  const std::vector<QM_TDisplayMenuGroup> groups = VKDisplayMenuGroups();
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].Caption, T(640));
  EXPECT_EQ(groups[1].Caption, T(713));
  EXPECT_EQ(groups[2].Caption, T(788));
  EXPECT_EQ(Runs(groups[0]), (std::vector<int>{4, 5, 2, 3, 4, 5}));
  EXPECT_EQ(Ids(groups[0]), (std::vector<int>{203, 202, 201, 217, 206, 207, 208, 213, 218, 204, 205, 209,
                                              210, 211, 212, 216, 214, 215, 236, 237, 238, 219, 220}));
  EXPECT_EQ(groups[0].Items[1].Caption, T(755));
  EXPECT_EQ(Runs(groups[1]), (std::vector<int>{15}));
  EXPECT_EQ(Ids(groups[1]).front(), 221);
  EXPECT_EQ(Ids(groups[1]).back(), 235);
  EXPECT_EQ(Ids(groups[2]), (std::vector<int>{239}));
}

TEST_F(MenuTest, ItemsCarryTheirIdsWhateverTheirCaptions) {
  // A dictionary without texts, then one in which two indicators read alike: every item keeps its own id.
  LoadStrFile(folders_.Root().WriteFile("program/EMPTY.DCT", "\xEF\xBB\xBF"));
  BuildVKIndicatorTable();
  std::vector<QM_TDisplayMenuGroup> groups = VKDisplayMenuGroups();
  EXPECT_EQ(groups[0].Items[0].Caption, "");
  EXPECT_EQ(Ids(groups[0]).size(), 23u);
  EXPECT_EQ(Ids(groups[2]), (std::vector<int>{239}));

  std::string dictionary = "\xEF\xBB\xBF";
  for (int n = 0; n < 1000; ++n)
    dictionary += (n == 755 || n == 756 ? std::string("Same") : "L" + std::to_string(n)) + "\r\n";
  LoadStrFile(folders_.Root().WriteFile("program/SAME.DCT", dictionary));
  BuildVKIndicatorTable();
  groups = VKDisplayMenuGroups();
  EXPECT_EQ(groups[0].Items[1].Caption, "Same");
  EXPECT_EQ(groups[0].Items[1].IndId, 202);
  EXPECT_EQ(groups[0].Items[2].Caption, "Same");
  EXPECT_EQ(groups[0].Items[2].IndId, 201);
  EXPECT_EQ(groups[0].Caption, "L640");
}

}  // namespace
}  // namespace vkdisplaytest
