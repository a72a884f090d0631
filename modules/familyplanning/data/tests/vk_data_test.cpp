// The data object, its slots and accessors: creation values, following projection 1, removing with the
// later slots moving down, range errors, and the simplified-projection country table.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/settings.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "platform/core/errors.h"
#include "testsupport/test_env.h"

namespace {

// Checks the family planning data object through its global slots, which the test body reaches by
// projection number. Each test starts from freshly initialised slots and frees them all
// afterwards, so it must call CreateVKData for a projection before using that projection's
// accessors. Values are then written with the setters and read back with the getters, directly or
// after an operation that copies, moves or resizes the data. The country lookup at the end needs
// no projection data; it reads a table from the temporary program folders that the fixture owns.
class VKDataTest : public ::testing::Test {
protected:
  void SetUp() override { InitVKDataSlots(); }
  void TearDown() override { FreeAllVKData(); }
  testsupport::ScopedProgramFolders folders_;
};

TEST_F(VKDataTest, ANewObjectHasItsCreationValues) {
  ASSERT_TRUE(CreateVKData(1, 2000, 2030, "a.VK4"));
  // Year indices start at 1 for the first year, so 2000..2030 gives 2030 - 2000 + 1 = 31.
  EXPECT_EQ(GetVKFinalIndex(1), 31);
  EXPECT_FALSE(GetVKProjectionValid(1));
  EXPECT_EQ(GetVKAgeGroupOption(1), 1);
  EXPECT_EQ(GetVKGoal(1), 1);
  EXPECT_EQ(GetVKAbortionOption(1), 1);
  EXPECT_TRUE(VKNeedOptionActive(1));  // need option 1 with goal 1
  EXPECT_EQ(GetVKnum_of_needs(1), 2);
  EXPECT_EQ(GetVKBudgetScale(1), 2);
  // Method 0 is the total but has effectiveness and units of its own; every source 0 carries 100 %.
  EXPECT_EQ(GetVKSources(1, 0), "All");
  EXPECT_EQ(GetVKnum_of_sources(1), 0);
  EXPECT_EQ(VKCountMethods(1), 0);
  // The expected values are floats because the comparison is exact: 0.83 as a double differs from
  // 0.83f.
  const float effectiveness[15] = {0.83f, 0.81f, 1,     1,     0.96f, 1,    1,    0.92f,
                                   0.5f,  0.5f,  0.81f, 0.81f, 0.5f,  0.5f, 0.96f};
  const float units[15] = {105, 120, 0, 4, 0, 0, 0, 15, 0, 0, 0, 120, 0, 0, 0.25f};
  // The first year, the final year and the last index the accessors accept: creation fills the
  // whole series, not just the years up to the final index of 31.
  for (int y : {1, 31, 101}) {
    for (int m = 0; m <= 14; ++m) {
      for (int a : {0, 7}) EXPECT_EQ(GetVKeffectiveness(1, a, m, y), effectiveness[m]) << m;
      EXPECT_EQ(GetVKUnitsPerCYP(1, m, y), units[m]) << m;
      EXPECT_EQ(GetVKSourceMix(1, m, 0, y), 100);
      EXPECT_EQ(GetVKSourceMix(1, m, 1, y), 0);
    }
    EXPECT_EQ(GetVKAverageAge(1, 2, y), 36);
    EXPECT_EQ(GetVKAverageAge(1, 5, y), 36);
    EXPECT_EQ(GetVKAverageAge(1, 4, y), 0);
    EXPECT_EQ(GetVKDurationOfUse(1, 4, y), 3.5f);
    EXPECT_EQ(GetVKDurationOfUse(1, 6, y), 3.5f);
    EXPECT_EQ(GetVKDurationOfUse(1, 10, y), 1);
    EXPECT_EQ(GetVKPACInputs(1, 6, y), 3);
    EXPECT_EQ(GetVKPACInputs(1, 7, y), 0);
  }
  // Element 0 is padding that lets the array use the accessor's 1-based item number; the loop
  // skips it.
  const float childSurvival[7] = {0, 0, 0, 0, -0.55f, 2.31f, 3.54f};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(GetVKChilSurvInputs(1, i), childSurvival[i]);
  EXPECT_EQ(GetVKLAMinsusceptible(1, 1), 0.96f);
  EXPECT_EQ(GetVKLAMinsusceptible(1, 2), 0.906f);
  EXPECT_EQ(GetVKLAMinsusceptible(1, 3), 0.815f);
}

TEST_F(VKDataTest, ANewProjectionFollowsProjectionOnesConfiguration) {
  ASSERT_TRUE(CreateVKData(1, 2000, 2030, ""));
  SetVKAgeGroupOption(1, 2);
  SetVKNeedOption(1, 1);
  SetVKGoal(1, 2);  // needs are not active with the wanted-fertility goal
  SetVKAbortionOption(1, 2);
  SetVKCalcCostRegression(1, true);
  SetVKMethods(1, 3, true);
  SetVKMethods(1, 7, true);
  SetVKnum_of_sources(1, 2);
  SetVKSources(1, 1, "Public");
  SetVKSources(1, 2, "Private");
  // A result rather than a setting: projection 3 must still read 0 here after taking over the
  // configuration.
  SetVKprevalence(1, 0, 0, 1, 30);

  ASSERT_TRUE(CreateVKData(2, 2000, 2030, ""));
  // Method 9 is set in projection 2 alone. After the copy it stands beside methods 3 and 7 of
  // projection 1, which makes the count of 3 checked below.
  SetVKMethods(2, 9, true);
  CopyVKOptionsFromProjection1(2);  // flags are only ever set
  ASSERT_TRUE(CreateVKData(3, 2000, 2030, ""));
  EXPECT_EQ(GetVKAgeGroupOption(3), 2);
  EXPECT_EQ(GetVKGoal(3), 2);
  EXPECT_FALSE(VKNeedOptionActive(3));
  SetVKGoal(3, 1);
  EXPECT_FALSE(VKNeedOptionActive(3));  // the need option itself became 0
  // The abortion option and the cost regression flag are not taken over: projection 1 holds 2 and
  // true, while projection 3 keeps 1 and false.
  EXPECT_EQ(GetVKAbortionOption(3), 1);
  EXPECT_FALSE(GetVKCalcCostRegression(3));
  EXPECT_EQ(VKCountMethods(3), 2);
  EXPECT_TRUE(GetVKMethods(2, 9));
  EXPECT_EQ(VKCountMethods(2), 3);
  EXPECT_EQ(GetVKnum_of_sources(3), 2);
  EXPECT_EQ(GetVKSources(3, 2), "Private");
  EXPECT_EQ(GetVKprevalence(3, 0, 0, 1), 0);
}

TEST_F(VKDataTest, RemovingAProjectionMovesTheLaterSlotsDown) {
  // The final years 2001, 2002 and 2003 tell the projections apart, so the checks after a removal
  // can see which one now sits in a slot.
  for (int p = 1; p <= 3; ++p) ASSERT_TRUE(CreateVKData(p, 2000, 2000 + p, ""));
  SetVKProjectionValid(2, true);
  SetVKProjectionValid(3, true);
  // Projection 1 was never marked valid. Once it is removed, the two valid ones remain and the
  // same question gives true, which also shows that the flag moves with its data.
  EXPECT_FALSE(VKAllProjectionsValid());
  RemoveVKProjection(1);
  EXPECT_EQ(VKCountProjections(), 2);
  EXPECT_EQ(GetVKFinalYear(1), 2002);
  EXPECT_EQ(GetVKFinalYear(2), 2003);
  for (int p = 3; p <= 10; ++p) EXPECT_FALSE(VKDataPresent(p));
  EXPECT_TRUE(VKAllProjectionsValid());
  RemoveVKProjection(2);
  RemoveVKProjection(1);
  EXPECT_EQ(VKCountProjections(), 0);
  EXPECT_TRUE(VKAllProjectionsValid());  // none open
}

TEST_F(VKDataTest, AChangedFinalYearKeepsTheValues) {
  ASSERT_TRUE(CreateVKData(1, 2000, 2030, ""));
  // Index 31 is 2030, the last year of the old range, so the value sits right at the edge that the
  // change moves to 41.
  SetVKTFR(1, 0, 31, 2.5f);
  ChangeVKFinalYear(1, 2040);
  EXPECT_EQ(GetVKFinalYear(1), 2040);
  EXPECT_EQ(GetVKFinalIndex(1), 41);
  EXPECT_EQ(GetVKTFR(1, 0, 31), 2.5f);
  // The smallest 32-bit integer minus the first year does not fit in 32 bits; the call has to end
  // in a range error.
  EXPECT_THROW(ChangeVKFinalYear(1, INT32_MIN), plat::ERangeError);
}

TEST_F(VKDataTest, AccessorsRefuseIndexesOutsideTheirRanges) {
  ASSERT_TRUE(CreateVKData(1, 2000, 2010, ""));
  // Year 102 and method 15 whatever FinalIndex is; year 101 is inside although beyond FinalIndex.
  EXPECT_NO_THROW(GetVKTFR(1, 0, 101));
  EXPECT_THROW(GetVKTFR(1, 0, 102), plat::ERangeError);
  EXPECT_THROW(GetVKTFR(1, 0, 0), plat::ERangeError);
  EXPECT_THROW(SetVKMethodMix(1, 0, 15, 0, 1, 5), plat::ERangeError);
  EXPECT_THROW(GetVKUsers(1, 8, 1, 0, 1), plat::ERangeError);
  EXPECT_THROW(GetVKSources(1, 11), plat::ERangeError);
  EXPECT_THROW(GetVKPACOutputs(1, 30, 1), plat::ERangeError);
  EXPECT_THROW(GetVKpregnancies(1, 0, 4, 1), plat::ERangeError);
  EXPECT_THROW(GetVKGoal(11), plat::ERangeError);
  EXPECT_THROW(GetVKGoal(2), plat::EError);  // empty slot
  // Emergency contraception: year -1 is the single value, 1..101 the series, item 3 of a year the index.
  SetVKECInputs(1, 2, -1, 0.75f);
  SetVKECInputs(1, 2, 5, 40);
  SetVKECIndex(1, 5, 0.9f);
  EXPECT_EQ(GetVKECInputs(1, 2, -1), 0.75f);
  EXPECT_EQ(GetVKECInputs(1, 2, 5), 40);
  EXPECT_EQ(GetVKECInputs(1, 3, 5), 0.9f);
  // Year 0 lies between the single value at -1 and the series from 1, and belongs to neither.
  EXPECT_THROW(GetVKECInputs(1, 1, 0), plat::ERangeError);
  EXPECT_THROW(GetVKECInputs(1, 4, -1), plat::ERangeError);
  // A float cannot hold 1e12 exactly, so the equality below needs the output kept in double
  // precision.
  SetVKECOutputs(1, 101, 1e12);
  EXPECT_EQ(GetVKECOutputs(1, 101), 1e12);
  TVKStringList notes{"a", "b"}, back;
  SetVKEdGLSource(1, notes);
  GetVKEdGLSource(1, back);
  EXPECT_EQ(back, notes);
}

TEST_F(VKDataTest, NeedsAreDistinguishedUnderTheUnmetNeedAndPrevalenceGoalsOnly) {
  ASSERT_TRUE(CreateVKData(1, 2000, 2010, ""));
  const struct {
    int needOption, goal;
    bool active;
  } cases[] = {{1, 1, true}, {1, 2, false}, {1, 3, true}, {1, 4, false}, {0, 1, false}, {0, 3, false}};
  // Each case sets both the option and the goal, so nothing carries over from the case before on
  // the shared projection.
  for (const auto& c : cases) {
    SetVKNeedOption(1, static_cast<uint8_t>(c.needOption));
    SetVKGoal(1, static_cast<uint8_t>(c.goal));
    EXPECT_EQ(VKNeedOptionActive(1), c.active) << c.needOption << " " << c.goal;
  }
}

TEST_F(VKDataTest, TheCountryTableIsSearchedBelowItsHeader) {
  CreateGBVariables();
  // Asked before the file exists; the later lookups in the same test must still find the table
  // once it is written.
  EXPECT_FALSE(VKCountryInTarnquilTable(1, 404));  // no table: no country
  folders_.Root().WriteFile("program/WZ/EasyBirrane.csv",
                            "404,country,header\r\n12.7,Model country A,5\r\nname,x\r\n36,Model country B,3");
  EXPECT_FALSE(VKCountryInTarnquilTable(1, 404));  // only in the header line
  EXPECT_TRUE(VKCountryInTarnquilTable(1, 12));    // truncated
  EXPECT_TRUE(VKCountryInTarnquilTable(1, 36));    // last line without a line end
  EXPECT_TRUE(VKCountryInTarnquilTable(1, 0));     // a first field that is no number reads as 0
  // 12.7 is cut to 12, not rounded, so 13 has no match.
  EXPECT_FALSE(VKCountryInTarnquilTable(1, 13));
  FreeGBVariables();
}

}  // namespace
