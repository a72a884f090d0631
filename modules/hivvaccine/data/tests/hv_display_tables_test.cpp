// The display indicator table, the names and the order tables of the data file.

#include <string>
#include <vector>

#include "modules/hivvaccine/data/tests/hv_test_fixture.h"
#include "platform/core/errors.h"

namespace hvtest {
namespace {

using HVDisplayTablesTest = HVTest;

// Copies the ids in the order the section lists its records, so the comparison below also fails on
// a changed order.
std::vector<int> IdsOfSection(int n) {
  std::vector<const HV_TIndicatorRec*> recs;
  ListHVSectionIndicatorRecs(n, recs);
  std::vector<int> ids;
  for (const auto* r : recs) ids.push_back(r->IndId);
  return ids;
}

TEST_F(HVDisplayTablesTest, SectionsListTheirIndicatorsInSlotOrder) {
  // Sections count from 1, so the empty entry 0 only pads the list and menu[n] is section n.
  const std::vector<std::vector<int>> menu = {
      {},          {13},           {11, 23},         {1, 6, 9, 24},    {2, 7, 8, 31, 12, 25, 26},
      {3, 10, 27}, {5, 4, 30, 29}, {15, 16, 17, 18}, {19, 20, 21, 22}, {28}};
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(IdsOfSection(n), menu[static_cast<size_t>(n)]) << n;

  // The list starts with one entry to show that names are appended, not replaced. The seven that
  // follow run parallel to the ids of section 4: the fourth id, 31, has the fourth name, text 509.
  std::vector<std::string> names{"kept"};
  ListHVSectionIndicators(4, names);
  EXPECT_EQ(names,
            (std::vector<std::string>{"kept", T(902), T(922), T(896), T(509), T(900), T(911), T(915)}));
  std::string name;
  GetHVSectionName(9, name);
  EXPECT_EQ(name, T(923));
  EXPECT_THROW(GetHVSectionName(10, name), plat::ERangeError);
}

TEST_F(HVDisplayTablesTest, LookupsByIdAndName) {
  // An unknown id leaves the caller's string as it was, while slot 0 exists and overwrites it with
  // an empty name. The two cases differ only because the string starts non-empty.
  std::string name = "kept";
  GetHVIndicatorName(14, name);  // there is no indicator 14
  EXPECT_EQ(name, "kept");
  GetHVIndicatorName(0, name);  // the unused slot
  EXPECT_EQ(name, "");
  GetHVIndicatorName(31, name);
  EXPECT_EQ(name, T(509));
  EXPECT_EQ(GetHVIndicatorId(T(952)), 30);
  EXPECT_EQ(GetHVIndicatorId("no such name"), 0);
  EXPECT_EQ(GetHVIndicatorId(""), 0);
  EXPECT_EQ(GetHVIndicatorDecimals(22), 2);
  EXPECT_EQ(GetHVIndicatorDecimals(6), 3);
  EXPECT_EQ(GetHVIndicatorDecimals(14), 0);
  for (int id = 0; id <= 31; ++id) EXPECT_EQ(GetHVIndicatorExtractFlag(id), 0);
  // Member 9 is there to be lost: the first call must replace the set, not add to it. The last
  // call, for the unknown id 14, must leave the set of indicator 28 in place.
  GB_TByteSet flags{9};
  GetHVIndicatorFlags(8, flags);
  EXPECT_EQ(flags, (GB_TByteSet{1, 2, 3}));
  GetHVIndicatorFlags(28, flags);
  EXPECT_EQ(flags, (GB_TByteSet{HV_AttrTableOnly}));
  GetHVIndicatorFlags(14, flags);
  EXPECT_EQ(flags, (GB_TByteSet{HV_AttrTableOnly}));
}

TEST_F(HVDisplayTablesTest, FileNumbersAndTheirInverse) {
  std::vector<int> fileOrder;
  for (int i = 1; i <= 19; ++i) fileOrder.push_back(FindHVInterventionOrder(i));
  // Entry i is the result for i: the eighth is 13 and the eleventh is 19, which shifts the numbers
  // between and after them.
  EXPECT_EQ(fileOrder, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 13, 8, 9, 19, 10, 11, 12, 14, 15, 16, 17, 18}));
  for (int i = 1; i <= 19; ++i) EXPECT_EQ(GetHVInterventionOrder(FindHVInterventionOrder(i)), i);
  EXPECT_EQ(GetHVInterventionOrder(13), 8);
  EXPECT_EQ(FindHVInterventionOrder(8), 13);
  // The two directions treat a bad number differently: Find returns 0, Get throws.
  EXPECT_EQ(FindHVInterventionOrder(20), 0);
  EXPECT_THROW(GetHVInterventionOrder(0), plat::ERangeError);
  EXPECT_THROW(GetHVInterventionOrder(20), plat::ERangeError);
  for (int j = 1; j <= 8; ++j) EXPECT_EQ(GetHVSupportFuncOrder(FindHVSupportFuncOrder(j)), j);
  EXPECT_EQ(FindHVSupportFuncOrder(9), 0);
  EXPECT_THROW(GetHVSupportFuncOrder(9), plat::ERangeError);
}

TEST_F(HVDisplayTablesTest, ALanguageChangeRenamesIndicatorsButNotInterventions) {
  // The display choices last accepted outlive a language change, not a module start-up.
  HV_TDisplayOptions chosen;
  chosen.ChartTypeItem = 5;
  chosen.FinalYear = 2012;
  chosen.SexItem = 2;
  chosen.ScaleValues = true;
  chosen.SelSet = {2, 4};
  SetHVDisplayOptions(chosen);
  std::string name;
  GetHVInterventionName(15, name);
  EXPECT_EQ(name, T(2546));
  GetHVSupportFuncName(8, name);
  EXPECT_EQ(name, T(1144));
  EXPECT_THROW(GetHVSupportFuncName(9, name), plat::ERangeError);

  // Another dictionary: text n reads "#n" in a folder of its own; load one whose lines read differently.
  const std::string other = folders_->Root().WriteFile("other/OTHER.DCT", [] {
    std::string s;
    // Line n holds text n, and 4000 lines reach past the highest text number used here.
    for (int n = 0; n < 4000; ++n) s += "x" + std::to_string(n) + "\r\n";
    return s;
  }());
  ASSERT_TRUE(LoadStrFile(other));
  // The indicator names are expected in the new language only after this reload, which must follow
  // LoadStrFile. It leaves intervention 15 with its text from the first dictionary.
  LoadHVIndicatorTable();
  GetHVSectionName(1, name);
  EXPECT_EQ(name, "x901");
  GetHVIndicatorName(2, name);
  EXPECT_EQ(name, "x902");
  GetHVInterventionName(15, name);
  EXPECT_EQ(name, T(2546));
  HV_TDisplayOptions kept;
  GetHVDisplayOptions(kept);
  EXPECT_EQ(kept, chosen);

  InitHVDisplayTables();
  GetHVDisplayOptions(kept);
  EXPECT_EQ(kept, HV_TDisplayOptions{});
  EXPECT_EQ(kept.FinalYear, -1);
}

}  // namespace
}  // namespace hvtest
