// The family-planning handler as the router reaches it through the real module table.

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/calc_log.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/engine/tests/vk_engine_fixture.h"
#include "modules/familyplanning/engine/vk_calc.h"
#include "modules/familyplanning/file/tests/vk_file_fixture.h"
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
    return qmmoduletest::SendToModule(GB_ModFamilyPlanning, code, p, data);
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

// The file keeps a TFR in 6 decimals, the demography's file in full. Read back, family planning's TFR goes to
// the demography, but a demography that holds the very TFR the file was written from keeps it, and family
// planning takes it back: the projection opened has the fertility it was saved with. A projection without
// any method is left out of family planning's run, which hands the demography nothing: it keeps its own.
TEST_F(VKModuleTest, WrittenDataIsReadBackAndItsFertilityGoesToTheDemography) {
  const float precise = 4.726108551f;  // written "4.726109"
  const struct {
    const char* what;
    float written;
    float inFile;       // what the file gives back
    double demography;  // the demography's TFR when the file is read
    float taken;        // the TFR both hold then
  } cases[] = {
      {"another TFR in the demography", 4.5f, 4.5f, 3, 4.5f},
      {"the TFR the file was written from", precise, 4.726109f, precise, precise},
      {"one float step from it", precise, 4.726109f, std::nextafter(precise, 0.0f), 4.726109f},
  };
  const int p = NewFPProjection("A");
  std::string name = Doc("A.VK4");
  // A method and its source, as the configuration gives them.
  SetVKMethods(p, 7, true);
  VKData(p).num_of_sources = 1;
  SetVKSources(p, 1, "Public");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int y = 1; y <= 21; ++y) SetVKTFR(p, 0, y, c.written);
    SetVKDataChanged(p, true);
    ASSERT_EQ(Send(mcWriteFile, p, &name).Result, 0);
    EXPECT_FALSE(GetVKDataChanged(p));
    Send(mcCloseData, p);
    ASSERT_FALSE(VKDataPresent(p));
    // Year by year: the first year's demography has a TFR of its own.
    for (int y = 1; y <= 21; ++y) SetQMTFR(p, y, y == 1 ? 3.5 : c.demography);
    ASSERT_EQ(Send(mcReadFile, p, &name).Result, 0);
    EXPECT_EQ(GetVKTFR(p, 0, 5), c.taken);
    EXPECT_EQ(GetQMTFR(p, 5), c.taken);
    EXPECT_EQ(GetVKTFR(p, 0, 1), c.inFile);
    EXPECT_EQ(GetQMTFR(p, 1), c.inFile);
    EXPECT_FALSE(GetVKDataChanged(p));
  }

  // Without a method: the demography's own fertility, whatever family planning's file holds.
  SetVKMethods(p, 7, false);
  SetVKDataChanged(p, true);
  ASSERT_EQ(Send(mcWriteFile, p, &name).Result, 0);
  Send(mcCloseData, p);
  for (int y = 1; y <= 21; ++y) SetQMTFR(p, y, 2.25);
  ASSERT_EQ(Send(mcReadFile, p, &name).Result, 0);
  ASSERT_EQ(VKCountMethods(p), 0);
  for (int y = 1; y <= 21; ++y) EXPECT_EQ(GetQMTFR(p, y), 2.25) << y;
}

TEST_F(VKModuleTest, AFileThatCannotBeReadLeavesTheSlotEmpty) {
  const int p = NewFPProjection("A");
  std::string name = Doc("A.VK4");
  ASSERT_EQ(Send(mcWriteFile, p, &name).Result, 0);
  std::string text = testsupport::ReadFileBytes(name);
  text.replace(text.find("Budget scale\r\n2"), 15, "Budget scale\r\nx");
  folders_->Root().WriteFile("documents/A.VK4", text);
  Send(mcCloseData, p);
  presenter_->Expect(T(774) + " " + name + ". Invalid numeric format \"x\" in file \"" + name + "\", line 29",
                     GB_ButtonFirst, false, T(1360));
  EXPECT_EQ(Send(mcReadFile, p, &name).Result, 1);
  EXPECT_FALSE(VKDataPresent(p));
  // Nor for a demography in five-year steps.
  SetQMSingleYearProjection(p, false);
  presenter_->Expect(T(775), GB_ButtonFirst, false, T(1360));
  EXPECT_EQ(Send(mcReadFile, p, &name).Result, 1);
  EXPECT_FALSE(VKDataPresent(p));
}

TEST_F(VKModuleTest, ASaveThatFailsKeepsTheLastGoodFileAndTheChangedData) {
  const int p = NewFPProjection("A");
  ASSERT_TRUE(SaveProjection(p));
  const std::string good = testsupport::ReadFileBytes(Doc("A.VK4"));
  SetVKTFRdifference(p, 3, 50);
  SetVKDataChanged(p, true);
  vkfiletest::ThrowingStatusSink sink;
  sink.failAt = 90;
  SetGBStatusBar(&sink);
  presenter_->Expect(T(1381) + " " + Doc("A.VK4"), GB_ButtonFirst, false, T(1360));
  presenter_->Expect(T(1379) + " " + Doc("A.PJN"), GB_ButtonFirst);
  EXPECT_FALSE(SaveProjection(p));
  SetGBStatusBar(&status_);
  EXPECT_TRUE(GetVKDataChanged(p));
  EXPECT_TRUE(IsProjectionChanged(p));
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("A.VK4")), good);
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(docs_))
    files += e.path().filename().string().find("VK4") != std::string::npos;
  EXPECT_EQ(files, 1u);
  // The handler answers the same when asked alone.
  sink.failAt = 10;
  SetGBStatusBar(&sink);
  std::string name = Doc("A.VK4");
  presenter_->Expect(T(1381) + " " + Doc("A.VK4"), GB_ButtonFirst, false, T(1360));
  EXPECT_EQ(Send(mcWriteFile, p, &name).Result, 1);
  SetGBStatusBar(&status_);
  EXPECT_TRUE(GetVKDataChanged(p));
}

// A value that is not finite in a matrix, in a single input or in a result series.
TEST_F(VKModuleTest, ASaveMeetingAValueThatIsNotFiniteKeepsTheFileSavedBefore) {
  const int p = NewFPProjection("A");
  ExpectNonFiniteSavesRefused(GB_ModFamilyPlanning, p,
                              {[p](double v) { SetVKTFRdifference(p, 3, static_cast<float>(v)); },
                               [p](double v) { SetVKECInputs(p, 1, -1, static_cast<float>(v)); },
                               [p](double v) { SetVKECOutputs(p, 21, v); }},
                              [p] { SetVKDataChanged(p, true); });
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

// A maternal mortality ratio too large for the maternal deaths to be held: the post-abortion care overflows
// and the calculation fails, leaving no value that is not finite behind, so the projection, results not
// calculated, can still be saved.
TEST_F(VKModuleTest, AFailedCalculationLeavesNothingThatCannotBeSaved) {
  TVKCountryOptions o;
  o.AgeGroupOption = 1;
  o.CostRegression = false;
  const int p = NewCountry("A", o);
  ASSERT_TRUE(VKCalcDriver(true, 0));
  SetVKPACInputs(p, 4, 1, 3e38f);
  ExpectFailedCalculationClearsNonFinite(
      GB_ModFamilyPlanning, p,
      {{[p](double v) { VKData(p).UserGrowthRate(0, 5) = static_cast<float>(v); },
        [p] { return double(VKData(p).UserGrowthRate(0, 5)); }},
       {[p](double v) { VKData(p).Expenditure_Proportion(3, 5) = static_cast<float>(v); },
        [p] { return double(VKData(p).Expenditure_Proportion(3, 5)); }},
       {[p](double v) { VKData(p).TraditionalGrowthRate[5] = static_cast<float>(v); },
        [p] { return double(VKData(p).TraditionalGrowthRate[5]); }}},
      [this, p] {
        presenter_->Expect(GBCalcFailureText(GB_ModFamilyPlanning, T(782)), GB_ButtonFirst, false, T(1360));
        const bool ok = VKCalcDriver(true, 0);
        EXPECT_TRUE(AllFinite(VKData(p).PACOutputs));
        return ok;
      },
      [p] { return GetVKProjectionValid(p); });
}

}  // namespace
}  // namespace vktest
