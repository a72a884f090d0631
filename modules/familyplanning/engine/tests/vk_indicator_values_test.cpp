// The display values of the family-planning indicators over slots, years and the five selections.

#include "modules/familyplanning/engine/vk_indicator_values.h"
#include "modules/familyplanning/engine/tests/vk_engine_fixture.h"

namespace vktest {
namespace {

using testsupport::Near;

// The seven age groups without 0, the cell of all ages; which of the two a test passes decides
// between adding up groups and reading that single cell.
const VK_byteSet kAll7{1, 2, 3, 4, 5, 6, 7};

class VKValuesTest : public VKEngineTest {
protected:
  void SetUp() override {
    VKEngineTest::SetUp();
    p_ = NewFPProjection("V");
    values_.Fill(-1);  // cells not written keep it
  }
  // Recalculates years 1 to 3 of the one slot for any y, since the growth rate needs a
  // neighbouring year. The matrix is not refilled between calls, so a cell the call leaves alone
  // still holds the previous result.
  float Value(int id, const VK_byteSet& methods, const VK_byteSet& sources, const VK_byteSet& ages, int y,
              const VK_byteSet& needs = {0}, const VK_byteSet& kinds = {0}) {
    GetVKIndicatorValues(static_cast<uint8_t>(id), static_cast<uint8_t>(p_), static_cast<uint8_t>(p_),
                         methods, sources, ages, needs, kinds, values_, 1, 3);
    return values_(p_, y);
  }
  int p_ = 0;
  VK_TValueMatrix values_;
};

TEST_F(VKValuesTest, GrowthRateOfUsersAndAcceptors) {
  TVKData& d = VKData(p_);
  const float users[4] = {0, 100, 110, 121};
  for (int y = 1; y <= 3; ++y) {
    d.Users(0, 7, 1, y) = users[y];
    d.Acceptors(0, 2, 1, y) = 2 * users[y];  // sterilisation counts by acceptors
    // These constant users would show if they were counted: 105 to 115 is 9.5 %, while acceptors
    // of 200 to 220 plus the other method's 100 to 110 give 10 %.
    d.Users(0, 2, 1, y) = 5;
    d.prevalence(0, 0, y) = 30;
  }
  // Year 1 has no year before it and takes the growth to year 2, 110 / 100; year 3 takes 121 /
  // 110.
  for (int y = 1; y <= 3; ++y) EXPECT_TRUE(Near(Value(218, {7}, {1}, {0}, y), 10, 1e-5)) << y;
  EXPECT_TRUE(Near(Value(218, {2, 7}, {1}, {0}, 1), 10, 1e-5));
  // A year without users gives 0; so does a range of one year.
  d.Users(0, 7, 1, 2) = 0;
  // Not -100 for the fall from 100 to 0, and in year 3 no division by the 0 of year 2.
  EXPECT_EQ(Value(218, {7}, {1}, {0}, 2), 0);
  EXPECT_EQ(Value(218, {7}, {1}, {0}, 3), 0);
  GetVKIndicatorValues(218, p_, p_, {7}, {1}, {0}, {0}, {0}, values_, 2, 2);
  EXPECT_EQ(values_(p_, 2), 0);
}

TEST_F(VKValuesTest, AgeGroupsWithoutPrevalenceAddNoUsers) {
  TVKData& d = VKData(p_);
  for (int a = 1; a <= 7; ++a) {
    d.MWRA(a, 1) = 1000;
    d.prevalence(a, 0, 1) = a == 3 ? 0.0f : 50.0f;
    d.MethodMix(a, 7, 0, 1) = 100;
    d.Users(a, 7, 1, 1) = 10;
    d.Users(a, 7, 1, 2) = 20;
    d.prevalence(a, 0, 2) = 50;
  }
  d.SourceMix(7, 1, 1) = 100;
  // Six groups of 1000 women x 50 % x mix 100 % x source 100 %; group 3 has prevalence 0.
  EXPECT_TRUE(Near(Value(206, {7}, {1}, kAll7, 1), 6 * 500));
  // Group 3's 10 users of year 1 are left out, its 20 of year 2 count: 6 x 10 = 60 against 7 x 20
  // = 140.
  EXPECT_TRUE(Near(Value(218, {7}, {1}, kAll7, 1), (140.0 / 60 - 1) * 100, 1e-5));
}

TEST_F(VKValuesTest, TotalFertilityOfAgeSets) {
  TVKData& d = VKData(p_);
  d.TFR(0, 2) = 4.5f;
  for (int a = 1; a <= 7; ++a) d.TFR(a, 2) = 100;
  d.TF[0] = 9;
  for (int a = 1; a <= 7; ++a) d.TF[a] = 200;
  EXPECT_EQ(Value(203, {}, {}, {0}, 2), 4.5f);
  // All seven groups give a total rate, 7 x 100 x 5 / 1000; a part of them, as below, gives the
  // plain sum of its age rates.
  EXPECT_TRUE(Near(Value(203, {}, {}, kAll7, 2), 3.5, 1e-6));
  EXPECT_EQ(Value(203, {}, {}, {1, 2}, 2), 200);
  EXPECT_TRUE(Near(Value(217, {}, {}, kAll7, 3), 7, 1e-6));
  EXPECT_EQ(Value(217, {}, {}, {0}, 3), 9);
}

TEST_F(VKValuesTest, SelectionsAndRanges) {
  TVKData& d = VKData(p_);
  d.Acceptors(0, 8, 1, 1) = 50;
  d.Users(0, 8, 1, 1) = 50;
  d.Acceptors(0, 2, 1, 1) = 10;
  d.AverageAge(2, 1) = 35;
  d.Users(0, 7, 1, 1) = 100;
  d.Users(3, 7, 1, 1) = 1000;
  d.NetCost(7, 1, 1) = 500;
  // A set without a member of its range gives 0; 208 of rhythm alone too.
  EXPECT_EQ(Value(207, {0}, {1}, {0}, 1), 0);
  EXPECT_EQ(Value(208, {8}, {1}, {0}, 1), 0);
  // Method 2 brings 100 from its 10 acceptors, method 7 its 100 users, and rhythm's 50 add nothing
  // in a mixed set either.
  EXPECT_EQ(Value(208, {2, 7, 8}, {1}, {0}, 1), 10 * 10 + 100);
  // The cost per user takes the users of all ages, whatever the age set.
  EXPECT_EQ(Value(210, {7}, {1}, {3}, 1), 5);
  // An empty range of slots or years writes nothing; the indicators without a series stay 0.
  values_.Fill(-1);
  GetVKIndicatorValues(207, 2, 1, {8}, {1}, {0}, {0}, {0}, values_, 1, 3);
  GetVKIndicatorValues(207, p_, p_, {8}, {1}, {0}, {0}, {0}, values_, 3, 2);
  EXPECT_EQ(values_(p_, 1), -1);
  EXPECT_EQ(values_(p_, 3), -1);
  // The cell held -1 before this call, so the 0 is written, not left over.
  EXPECT_EQ(Value(219, {7}, {1}, {0}, 1), 0);
  EXPECT_EQ(Value(240, {7}, {1}, {0}, 1), 0);
}

TEST_F(VKValuesTest, WeightedEffectivenessAndPrevalence) {
  TVKData& d = VKData(p_);
  d.MWRA(0, 1) = 1000;
  d.prevalence(0, 0, 1) = 40;
  d.MethodMix(0, 7, 0, 1) = 75;
  d.MethodMix(0, 1, 0, 1) = 25;
  d.effectiveness(0, 7, 1) = 0.9f;
  d.effectiveness(0, 1, 1) = 0.5f;
  for (int m : {1, 7}) d.SourceMix(m, 1, 1) = 100;
  // Weighted by the mix: 0.75 x 0.9 + 0.25 x 0.5.
  EXPECT_TRUE(Near(Value(201, {1, 7}, {1}, {0}, 1), 0.8, 1e-6));
  EXPECT_TRUE(Near(Value(202, {1, 7}, {1}, {0}, 1), 40, 1e-6));
  EXPECT_TRUE(Near(Value(202, {7}, {1}, {0}, 1), 30, 1e-6));
  // MWRA of group 1 was left at 0, so the share has no women to divide by.
  EXPECT_EQ(Value(202, {7}, {1}, {1}, 1), 0);  // no women selected
}

TEST_F(VKValuesTest, ResultsOfPostAbortionCareChildSurvivalAndEmergencyContraception) {
  TVKData& d = VKData(p_);
  // Numbering the outputs by their own index makes a result name the cell it was read from.
  for (int i = 1; i <= 29; ++i) d.PACOutputs(i, 2) = static_cast<float>(i);
  d.ChilSurvOutputs(1, 2) = 0.5f;
  d.ChilSurvOutputs(3, 2) = 90;
  d.ECOutputs[2] = 12345;
  const struct {
    int id;
    float value;
  } cases[] = {{221, 8},  {225, 12}, {226, 0},  {227, 17}, {233, 23},
               {234, 26}, {235, 0},  {236, 50}, {238, 90}, {239, 12345}};
  // The method, source and age sets are empty because these results do not depend on them; 236
  // turns the share 0.5 into 50 %.
  for (const auto& c : cases) EXPECT_EQ(Value(c.id, {}, {}, {}, 2), c.value) << c.id;
}

}  // namespace
}  // namespace vktest
