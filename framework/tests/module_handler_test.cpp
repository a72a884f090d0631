// The pieces the module handlers share: the message helpers, the hooks with the display-menu object and
// the table of ten data objects.

#include "framework/module_handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/projection_slots.h"

namespace {

TEST(ModuleHandlerTest, MessageHelpersReadWhatTheMessageCarries) {
  GB_TModuleMsg msg;
  EXPECT_EQ(GBMsgFileName(msg), "");
  std::string name = "/docs/A.QM";
  msg.Data = &name;
  EXPECT_EQ(GBMsgFileName(msg), "/docs/A.QM");

  // The changed byte is set, never cleared, and a message without one is left alone.
  uint8_t changed = 0;
  msg.Data = &changed;
  GBAnswerChanged(msg, false);
  EXPECT_EQ(changed, 0);
  GBAnswerChanged(msg, true);
  EXPECT_EQ(changed, 1);
  GBAnswerChanged(msg, false);
  EXPECT_EQ(changed, 1);
  msg.Data = nullptr;
  GBAnswerChanged(msg, true);

  // Code 14: the whole projection (id 0) always concerns a module, other ids only when listed.
  EXPECT_FALSE(GBModuleChangeConcerns(msg, {GB_ModDemography}));  // no id at all
  const struct {
    uint8_t id;
    bool concerns;
  } cases[] = {{0, true}, {GB_ModDemography, true}, {GB_ModFamilyPlanning, true}, {GB_ModAIDSImpact, false}};
  for (const auto& c : cases) {
    uint8_t id = c.id;
    msg.Data = &id;
    EXPECT_EQ(GBModuleChangeConcerns(msg, {GB_ModDemography, GB_ModFamilyPlanning}), c.concerns) << int{c.id};
  }
}

struct FakeMenu {
  explicit FakeMenu(int* names) : names_(names) {}
  void SetMenuNames() { ++*names_; }
  int* names_;
};

struct FakeHooks {
  std::function<std::unique_ptr<FakeMenu>(void* displayItem)> CreateDisplayMenu;
};

TEST(ModuleHandlerTest, DisplayMenuObjectFollowsCodes11And2) {
  TModuleUI<FakeHooks, FakeMenu> ui;
  int names = 0;
  GB_TMenuItemPair items;
  int item = 0;
  items.DisplayItem = &item;
  GB_TModuleMsg msg;
  msg.Data = &items;

  ui.CreateDisplayMenu(msg);  // no hook: no object
  EXPECT_FALSE(ui.DisplayMenuExists());
  ui.SetMenuNames();

  void* seen = nullptr;
  ui.SetHooks({[&](void* displayItem) {
    seen = displayItem;
    return std::make_unique<FakeMenu>(&names);
  }});
  ui.CreateDisplayMenu(msg);
  EXPECT_EQ(seen, &item);
  ASSERT_TRUE(ui.DisplayMenuExists());
  ui.SetMenuNames();
  EXPECT_EQ(names, 1);

  // Made again without a hook, the old object is gone; code 2 frees it.
  ui.CreateDisplayMenu(msg);
  ui.SetHooks({});
  ui.CreateDisplayMenu(msg);
  EXPECT_FALSE(ui.DisplayMenuExists());
  ui.SetHooks({[&](void*) { return std::make_unique<FakeMenu>(&names); }});
  msg.Data = nullptr;
  ui.CreateDisplayMenu(msg);
  EXPECT_TRUE(ui.DisplayMenuExists());
  ui.FreeDisplayMenu();
  EXPECT_EQ(ui.DisplayMenu(), nullptr);
}

struct FakeData {
  FakeData(int id, bool& failMe) : Id(id) {
    if (failMe) throw plat::EError("not made");
  }
  int Id;
  bool ProjectionValid = false;
};

TEST(ModuleHandlerTest, SlotTableStaysPackedAndChecksItsSlots) {
  TProjectionSlots<FakeData> slots("fake data");
  EXPECT_TRUE(slots.AllValid());  // none filled
  bool fail = false;
  for (int p = 1; p <= 4; ++p) slots.Make(p, p * 10, fail);
  EXPECT_EQ(slots.Count(), 4);
  EXPECT_FALSE(slots.AllValid());
  slots.Close(2);
  EXPECT_EQ(slots.Count(), 3);
  EXPECT_EQ(slots.Get(2).Id, 30);
  EXPECT_EQ(slots.Get(3).Id, 40);
  EXPECT_FALSE(slots.Exists(4));
  for (int p = 1; p <= 3; ++p) slots.Get(p).ProjectionValid = true;
  EXPECT_TRUE(slots.AllValid());

  // A constructor that fails leaves the slot empty, the object before it gone.
  fail = true;
  EXPECT_THROW(slots.Make(3, 99, fail), plat::EError);
  EXPECT_FALSE(slots.Exists(3));

  EXPECT_THROW(slots.Slot(0), plat::ERangeError);
  EXPECT_THROW(slots.Slot(GB_MaxProjections + 1), plat::ERangeError);
  try {
    slots.Get(5);
    FAIL() << "an empty slot has no object";
  } catch (const plat::ERangeError&) {
    FAIL() << "slot 5 is in range";
  } catch (const plat::EError& e) {
    EXPECT_EQ(e.Message(), "No fake data in projection slot 5");
  }
  slots.Close(GB_MaxProjections);
  slots.FreeAll();
  EXPECT_EQ(slots.Count(), 0);
}

TEST(ModuleHandlerTest, YearCountRefusesSpansBeyond32Bits) {
  EXPECT_EQ(GBYearCount(1970, 2050), 81);
  EXPECT_EQ(GBYearCount(2000, 1999), 0);
  EXPECT_THROW(GBYearCount(INT32_MIN, INT32_MAX), plat::ERangeError);
  EXPECT_THROW(GBYearCount(INT32_MAX, INT32_MIN + 1), plat::ERangeError);
}

}  // namespace
