// The list-editing dialog's records: new IDs, statuses of renamed and deleted items, the maximum.

#include "grid/list_box_model.h"

#include <gtest/gtest.h>

#include "grid/tests/sheet_fixture.h"

namespace {

using gridtest::SheetTest;

std::vector<GB_TListItemRecord> Items(std::initializer_list<std::pair<int, const char*>> items) {
  std::vector<GB_TListItemRecord> v;
  for (const auto& [id, name] : items) v.push_back({id, name, 1});
  return v;
}

TEST_F(SheetTest, ListBoxGivesTheSmallestFreeID) {
  const struct {
    std::vector<GB_TListItemRecord> items;
    int32_t next;
  } cases[] = {{Items({{2, "b"}, {1, "a"}}), 3}, {Items({{1, "a"}, {3, "c"}}), 2}, {{}, 1}};
  for (const auto& c : cases) {
    GB_TListBoxModel m(1, static_cast<int>(c.items.size()), 5, "Regions", "Region", c.items);
    EXPECT_EQ(m.Add("new"), c.next);
    EXPECT_EQ(m.Records()[c.items.size()], (GB_TListItemRecord{c.next, "new", GB_liAdded}));
    EXPECT_EQ(m.Records().size(), 10u);
  }
}

TEST_F(SheetTest, ListBoxRenameAndDeleteStatuses) {
  GB_TListBoxModel m(1, 3, 4, "Regions", "Region", Items({{1, "a"}, {2, "b"}, {3, "c"}}));
  m.Rename(0, "a1");
  m.Rename(0, "a2");
  EXPECT_EQ(m.Records()[0], (GB_TListItemRecord{1, "a2", GB_liRenamed}));
  const int32_t id = m.Add("d");
  m.Rename(3, "d1");
  EXPECT_EQ(m.Records()[3], (GB_TListItemRecord{id, "d1", GB_liAdded}));
  // Deleting an item added here leaves no trace; deleting a given one marks it and keeps it.
  m.Delete(3);
  EXPECT_EQ(m.GetNumItemsInListItemRecsArray(), 3);
  m.Delete(1);
  EXPECT_EQ(m.Records()[1], (GB_TListItemRecord{2, "b", GB_liDeleted}));
  ASSERT_EQ(m.Lines().size(), 2u);
  EXPECT_EQ(m.Lines()[1].name, "c");
  // Out-of-range lines do nothing.
  m.Rename(7, "x");
  m.Delete(-1);
  EXPECT_EQ(m.Lines().size(), 2u);
}

TEST_F(SheetTest, ListBoxRefusesBeyondTheMaximumUntilAnItemIsDeleted) {
  GB_TListBoxModel m(1, 2, 2, "Staff", "Staff type", Items({{1, "a"}, {2, "b"}}));
  presenter.Expect("#3177 2 #3178", 100, false, "#1508");
  EXPECT_FALSE(m.CheckRoomToAdd());
  m.Delete(0);
  EXPECT_TRUE(m.CheckRoomToAdd());
  // The deleted item's ID is free again in the list; its record stays marked.
  EXPECT_EQ(m.Add("c"), 1);
  std::vector<GB_TListItemRecord> out;
  m.GetListItemRecsArray(out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], (GB_TListItemRecord{1, "a", GB_liDeleted}));
  EXPECT_EQ(out[2], (GB_TListItemRecord{1, "c", GB_liAdded}));
  EXPECT_EQ(m.GetItemPositionListItemRecsArray(1), 2);
  EXPECT_EQ(out[3].ID, -1);
}

}  // namespace
