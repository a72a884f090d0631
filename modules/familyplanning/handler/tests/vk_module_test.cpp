// The family-planning handler as the router reaches it through the real module table.

#include <string>
#include <vector>

#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/familyplanning/engine/tests/vk_engine_fixture.h"
#include "modules/familyplanning/handler/vk_module.h"

namespace vktest {
namespace {

class VKModuleTest : public VKEngineTest {
protected:
  void TearDown() override {
    SetVKModuleUIHooks({});
    VKEngineTest::TearDown();
  }
  GB_TModuleMsg Send(int code, int p, void* data = nullptr) {
    GB_TModuleMsg msg;
    msg.ModID = GB_ModFamilyPlanning;
    msg.Code = static_cast<uint8_t>(code);
    msg.Proj = static_cast<uint8_t>(p);
    msg.Data = data;
    SendModuleMessage(msg);
    return msg;
  }
};

class Menu : public VK_IDisplayMenu {
public:
  explicit Menu(int& renamed) : renamed_(renamed) {}
  void SetMenuNames() override { ++renamed_; }

private:
  int& renamed_;
};

TEST_F(VKModuleTest, NewDataStartsFromTheDemographysFertility) {
  const int p = NewFPProjection("A");
  std::string name = Doc("A.VK4");
  ASSERT_EQ(Send(mcNewData, p, &name).Result, 0);
  EXPECT_EQ(GetVKTFR(p, 0, 21), 3);
  EXPECT_FLOAT_EQ(GetVKTFR(p, 1, 21), 0.10f * 3 * 200);  // 10 % of the births, per 1000 women of 15-19
  EXPECT_FLOAT_EQ(GetVKTFR(p, 7, 1), 0.02f * 3 * 200);
  EXPECT_FALSE(GetVKDataChanged(p));
  EXPECT_EQ(GetModuleDependencies(GB_ModFamilyPlanning), GB_TModSet{});
}

TEST_F(VKModuleTest, NoDataForADemographyInFiveYearSteps) {
  const int p = NewFPProjection("A");
  SetQMSingleYearProjection(p, false);
  presenter_->Expect(T(775), GB_ButtonFirst, false, T(1360));
  std::string name = Doc("A.VK4");
  EXPECT_EQ(Send(mcNewData, p, &name).Result, 1);
  EXPECT_FALSE(VKDataPresent(p));
}

TEST_F(VKModuleTest, ValidityFollowsYearsAndModules) {
  const int p = NewFPProjection("A");
  const struct {
    int module;
    bool stays;
  } cases[] = {{4, true}, {0, false}, {1, false}, {3, false}, {15, true}};
  for (const auto& c : cases) {
    SetVKProjectionValid(p, true);
    uint8_t id = static_cast<uint8_t>(c.module);
    EXPECT_EQ(Send(mcModuleChanged, p, &id).Result, 0);
    EXPECT_EQ(GetVKProjectionValid(p), c.stays) << c.module;
  }
  SetVKProjectionValid(p, true);
  SetGBFinalYear(2030);
  Send(mcFinalYearChanged, p);
  EXPECT_EQ(GetVKFinalIndex(p), 31);
  EXPECT_FALSE(GetVKProjectionValid(p));
}

TEST_F(VKModuleTest, ChangedDataIsReportedButNeverCleared) {
  const int p = NewFPProjection("A");
  uint8_t changed = 0;
  Send(mcQueryChanged, p, &changed);
  EXPECT_EQ(changed, 0);
  changed = 1;
  Send(mcQueryChanged, p, &changed);
  EXPECT_EQ(changed, 1);
  SetVKDataChanged(p, true);
  changed = 0;
  Send(mcQueryChanged, p, &changed);
  EXPECT_EQ(changed, 1);
}

TEST_F(VKModuleTest, ClosingAProjectionMovesTheLaterOnesDown) {
  NewFPProjection("A");
  NewFPProjection("B");
  SetVKGoal(2, 3);
  Send(mcCloseData, 1);
  EXPECT_EQ(VKCountProjections(), 1);
  EXPECT_EQ(GetVKGoal(1), 3);
}

TEST_F(VKModuleTest, EditorAndDisplayMenuThroughTheirHooks) {
  std::vector<int> edited;
  int renamed = 0;
  void* item = nullptr;
  VK_TModuleUIHooks hooks;
  hooks.ShowEditor = [&edited](int p) { edited.push_back(p); };
  hooks.CreateDisplayMenu = [&](void* displayItem) {
    item = displayItem;
    return std::make_unique<Menu>(renamed);
  };
  SetVKModuleUIHooks(hooks);
  const int p = NewFPProjection("A");
  Send(mcEdit, p);
  EXPECT_EQ(edited, std::vector<int>{p});
  int displayMenu = 0;
  GB_TMenuItemPair pair{nullptr, &displayMenu};
  Send(mcCreateDisplayMenu, 0, &pair);
  EXPECT_EQ(item, &displayMenu);
  EXPECT_TRUE(VKDisplayMenuExists());
  Send(mcLanguageChanged, 0);
  EXPECT_EQ(renamed, 1);
  Send(mcFinalize, 0);
  EXPECT_FALSE(VKDisplayMenuExists());
  EXPECT_EQ(VKCountProjections(), 0);
}

TEST_F(VKModuleTest, TheDemographyAsksForTheAgeOption) {
  const int p = NewFPProjection("A");
  EXPECT_FALSE(QMVKAgeGroupOptionIs2(p));
  SetVKAgeGroupOption(p, 2);
  EXPECT_TRUE(QMVKAgeGroupOptionIs2(p));
  EXPECT_FALSE(QMVKAgeGroupOptionIs2(p + 1));  // no family-planning data there
}

}  // namespace
}  // namespace vktest
