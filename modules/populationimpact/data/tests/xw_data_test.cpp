// The data objects of the projection slots.

#include <string>

#include "modules/populationimpact/data/tests/xw_dct_fixture.h"
#include "platform/core/errors.h"

namespace xwtest {
namespace {

// Exercises the slot functions end to end, from making an object through closing a slot to the
// index limits. SetUp first lets the base fixture make its folders and empty the slots, then loads
// a small dictionary, since CreateXWData refuses to work without one. Fill gives each slot its own
// first year, so a test can tell which object a slot holds after a removal.
class XWDataTest : public XWTest {
protected:
  void SetUp() override {
    XWTest::SetUp();
    ASSERT_TRUE(LoadXWDct(WriteDct("XW/XWDATA.DCT", TDctSpec{"1.1", 1, {Sector("A", 2, 1)}})));
  }
  // Slots 1..n, each marked by its first year 2000 + p.
  static void Fill(int n) {
    for (int p = 1; p <= n; ++p) ASSERT_TRUE(CreateXWData(p, 2000 + p, 2030, "P" + std::to_string(p)));
  }
};

TEST_F(XWDataTest, ANewObjectIsEmptyForItsYears) {
  ASSERT_TRUE(CreateXWData(2, 2000, 2030, "A.XWD"));
  EXPECT_EQ(GetXWFirstYear(2), 2000);
  EXPECT_EQ(GetXWFinalYear(2), 2030);
  // Both end years count: 2030 - 2000 + 1 = 31.
  EXPECT_EQ(GetXWFinalIndex(2), 31);
  EXPECT_FALSE(GetXWDataChanged(2));
  EXPECT_EQ(GetXWFileName(2), "A.XWD");
  EXPECT_EQ(GetXWVarData(2, 7, 20, 101), 0);
  // The list starts non-empty to show that the getter replaces its lines instead of adding to
  // them.
  TXWStringList notes = {"old"};
  GetXWSource(2, 7, notes);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(XWCountProjections(), 1);
  EXPECT_FALSE(XWDataExists(1));

  SetXWVarData(2, 1, 2, 31, 12.5f);
  SetXWSource(2, 1, {"a", "b"});
  ASSERT_TRUE(CreateXWData(2, 2000, 2030, "A.XWD"));  // made again: a new object
  EXPECT_EQ(GetXWVarData(2, 1, 2, 31), 0);
}

TEST_F(XWDataTest, NoDataWithoutADictionary) {
  FreeXWDct();
  EXPECT_FALSE(CreateXWData(1, 2000, 2030, "A.XWD"));
  EXPECT_FALSE(XWDataExists(1));
}

TEST_F(XWDataTest, RemovingASlotMovesTheLaterOnesDown) {
  Fill(10);
  // Slot 10 has no later slot to move down, so slot 9 must keep its year 2009.
  RemoveXWData(10);
  EXPECT_EQ(XWCountProjections(), 9);
  EXPECT_EQ(GetXWFirstYear(9), 2009);
  FreeAllXWData();
  Fill(5);
  RemoveXWData(3);
  // The years were 2001 to 2005; closing slot 3 brings 2004 down from slot 4 and 2005 from slot 5.
  EXPECT_EQ(GetXWFirstYear(3), 2004);
  EXPECT_EQ(GetXWFirstYear(4), 2005);
  for (int p = 5; p <= 10; ++p) EXPECT_FALSE(XWDataExists(p)) << p;
  EXPECT_TRUE(XWDctLoaded());  // the dictionary stays
}

TEST_F(XWDataTest, TheFinalYearMovesTheFinalIndexOnly) {
  ASSERT_TRUE(CreateXWData(1, 2000, 2020, "A.XWD"));
  // Position 21 is the calendar year 2020, the last one in use before the final year moves.
  SetXWVarData(1, 1, 1, 21, 3);
  UpdateXWFinalYear(1, 2030);
  EXPECT_EQ(GetXWFinalIndex(1), 31);
  EXPECT_EQ(GetXWVarData(1, 1, 1, 21), 3);
  SetXWFinalYear(1, 2040);  // the plain setter leaves the index
  EXPECT_EQ(GetXWFinalIndex(1), 31);
}

TEST_F(XWDataTest, IndexesOutsideTheirRangeAreRefused) {
  ASSERT_TRUE(CreateXWData(1, 2000, 2020, "A.XWD"));
  EXPECT_THROW(CreateXWData(11, 2000, 2020, ""), plat::ERangeError);
  EXPECT_THROW(XWDataExists(0), plat::ERangeError);
  EXPECT_THROW(SetXWVarData(1, 8, 1, 1, 1), plat::ERangeError);
  EXPECT_THROW(SetXWVarData(1, 1, 21, 1, 1), plat::ERangeError);
  EXPECT_THROW(SetXWVarData(1, 1, 1, 102, 1), plat::ERangeError);
  EXPECT_THROW(GetXWVarData(1, 1, 1, 0), plat::ERangeError);
  EXPECT_THROW(GetXWFirstYear(2), plat::EError);  // an empty slot
}

}  // namespace
}  // namespace xwtest
