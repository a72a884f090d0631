// The AIDS-impact data object: defaults, projection slots, years and the accessors' ranges.

#include <gtest/gtest.h>

#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "platform/core/errors.h"

namespace {

// The data objects live outside the fixture and are reached by slot number, so each test starts
// from initialised slots and frees what it created.
class ZRDataTest : public ::testing::Test {
protected:
  void SetUp() override { InitZRDataSlots(); }
  void TearDown() override { FreeAllZRData(); }
};

TEST_F(ZRDataTest, NewObjectHasItsDefaultsInEveryYear) {
  ASSERT_TRUE(CreateZRData(1, 2000, 2030, "a.OKU"));
  EXPECT_EQ(GetZRFirstYear(1), 2000);
  EXPECT_EQ(GetZRFinalYear(1), 2030);
  // The index counts both end years: 2030 - 2000 + 1 = 31.
  EXPECT_EQ(GetZRFinalIndex(1), 31);
  EXPECT_FALSE(GetZRDataChanged(1));
  EXPECT_FALSE(GetZRProjectionValid(1));
  EXPECT_EQ(ZRData(1).FileName, "a.OKU");
  // Checks the first year, the final index and the end of the arrays, since the defaults also fill
  // the years after the projection's last one.
  for (int y : {1, 31, 101}) {
    EXPECT_FLOAT_EQ(GetZRMeaslesVaccineEfficacy(1, y), 0.8f);
    EXPECT_FLOAT_EQ(GetZRMeaslesCaseFatalityRate(1, y), 0.024f);
    EXPECT_FLOAT_EQ(GetZRMalariaCaseFatalityRate(1, y), 0.003f);
    EXPECT_FLOAT_EQ(GetZRTBincidenceNoHIV(1, y), 2.4f);
    EXPECT_FLOAT_EQ(GetZRPercentLatentTB(1, y), 50);
    EXPECT_FLOAT_EQ(GetZRTBHIVincidence(1, y), 8);
    EXPECT_EQ(GetZRHealthExpPerAIDSpatient(1, y), 0);
    EXPECT_EQ(GetZRTBcases(1, y), 0);
    EXPECT_EQ(GetZRFirstLineARTDrugs(1, y), 0);
    EXPECT_EQ(GetZRYoungAdultDeaths(1, 2, y), 0);
    // Kind 11 and age 19 are the upper bounds, so with year 101 this reads the last element of the
    // array.
    EXPECT_EQ(GetZROrphans(1, 11, 19, y), 0);
    EXPECT_EQ(GetZRAllAIDSOrph(1, y, 6), 0);
  }
  EXPECT_FLOAT_EQ(GetZRDualOrphans(1, 1), 0.71f);
  EXPECT_FLOAT_EQ(GetZRDualOrphans(1, 2), 0.71f);
  const float risk[4][2] = {{60, 30}, {25, 40}, {5, 50}, {10, 70}};
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(GetZRRiskPopOrphans(1, r, c), risk[r - 1][c - 1]);
  EXPECT_EQ(GetZROrphansRegionalPattern(1), 0);
  EXPECT_EQ(GetZRPercPopUndernourished(1), 0);
  // The old line must disappear, which shows that the getter replaces the list and does not append
  // to it.
  TZRStringList notes{"old"};
  GetZREdIMSource(1, notes);
  EXPECT_TRUE(notes.empty());
}

TEST_F(ZRDataTest, SlotsStayPackedWhenAProjectionCloses) {
  EXPECT_TRUE(ZRAllProjectionsValid());  // no data at all
  // Each slot gets a different first year, so the checks after the removal can tell which object
  // moved where.
  for (int p = 1; p <= 5; ++p) CreateZRData(p, 2000 + p, 2030, "");
  EXPECT_EQ(ZRCountProjections(), 5);
  EXPECT_FALSE(ZRAllProjectionsValid());
  RemoveZRData(3);
  EXPECT_EQ(ZRCountProjections(), 4);
  // The objects of slots 4 and 5 have moved to 3 and 4, bringing 2004 and 2005 with them.
  // Projection numbers above the removed one are therefore stale after the call.
  EXPECT_EQ(GetZRFirstYear(3), 2004);
  EXPECT_EQ(GetZRFirstYear(4), 2005);
  EXPECT_FALSE(ZRDataExists(5));
  // A new object starts as not valid, so each of the four has to be marked before the overall
  // answer turns true.
  for (int p = 1; p <= 4; ++p) SetZRProjectionValid(p, true);
  EXPECT_TRUE(ZRAllProjectionsValid());

  CreateZRData(10, 2000, 2030, "");
  // The last slot has no later one to move down, so it must simply end up empty.
  RemoveZRData(10);
  EXPECT_FALSE(ZRDataExists(10));
  EXPECT_EQ(ZRCountProjections(), 4);
}

TEST_F(ZRDataTest, CreatingOnAFilledSlotStartsFromTheDefaults) {
  CreateZRData(1, 2000, 2030, "");
  SetZRTBcases(1, 4, 77);
  SetZRMeaslesVaccineEfficacy(1, 4, 0.5f);
  // Creating again needs no removal first, and no value of the earlier object survives.
  CreateZRData(1, 2000, 2030, "");
  EXPECT_EQ(GetZRTBcases(1, 4), 0);
  EXPECT_FLOAT_EQ(GetZRMeaslesVaccineEfficacy(1, 4), 0.8f);
}

TEST_F(ZRDataTest, ChangingTheFinalYearMovesOnlyFinalIndex) {
  CreateZRData(1, 2000, 2050, "");
  // The index drops from 51 to 31 while the storage keeps its size, so year 101 can still be
  // written below.
  ZRChangeFinalYear(1, 2030);
  EXPECT_EQ(GetZRFinalYear(1), 2030);
  EXPECT_EQ(GetZRFinalIndex(1), 31);
  SetZRTBcases(1, 101, 5);  // every array keeps its 101 years
  EXPECT_EQ(GetZRTBcases(1, 101), 5);
}

TEST_F(ZRDataTest, IndexesOutsideTheirRangesRaiseTheRangeError) {
  CreateZRData(1, 2000, 2030, "");
  // These calls go just past a bound, such as 3 for an index of 1 to 2, or total 3 where the range
  // starts at 4.
  EXPECT_THROW(GetZRDualOrphans(1, 3), plat::ERangeError);
  EXPECT_THROW(GetZRTotalOrphans(1, 0, 1, 1), plat::ERangeError);
  EXPECT_THROW(GetZRAllAIDSOrph(1, 1, 3), plat::ERangeError);
  EXPECT_THROW(GetZRTBcases(1, 102), plat::ERangeError);
  EXPECT_THROW(SetZROrphans(1, 12, 0, 1, 1), plat::ERangeError);
  EXPECT_THROW(GetZRAgeLastBDay(1, 1, 8, 0), plat::ERangeError);
  EXPECT_THROW(GetZRFinalIndex(0), plat::ERangeError);
  EXPECT_THROW(CreateZRData(11, 2000, 2030, ""), plat::ERangeError);
  // Slot 2 is a legal number without an object, so the error differs from that of slot 0 or 11.
  EXPECT_THROW(GetZRFinalIndex(2), plat::EError);  // an empty slot
}

}  // namespace
