// The fixed names and the display-indicator table: look-ups by id and name, sections, the texts of
// methods, needs, pregnancy kinds and goals, and a change of language.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/language.h"
#include "modules/familyplanning/data/vk_definitions.h"
#include "platform/core/errors.h"
#include "testsupport/test_env.h"

namespace {

// Expected value of dictionary text n: T(600) gives "#600". The tests can so name a text by its
// number and stay independent of any real wording.
std::string T(int n) {
  return "#" + std::to_string(n);
}

// The indicator table and the chart options are globals that outlive a test. SetUp overwrites
// both, so no test inherits names or choices from the one before it.
class VKDefinitionsTest : public ::testing::Test {
protected:
  // The dictionary has to be loaded first, because InitVKDefinitions copies the texts into the
  // table at once.
  void SetUp() override {
    LoadStrFile(testsupport::WriteNumberedDictionary(folders_.ProgramDir()));
    InitVKDefinitions();
  }
  void TearDown() override { FreeStrFile(); }
  testsupport::ScopedProgramFolders folders_;
};

TEST_F(VKDefinitionsTest, TheIndicatorTableHoldsIds201To239Once) {
  std::set<int> ids;
  for (int i = 1; i <= VK_NumIndicators; ++i) ids.insert(VKIndicators[i].indID);
  // 39 different ids with lowest 201 and highest 239 leave no gap, since 239 - 201 + 1 = 39.
  EXPECT_EQ(ids.size(), 39u);
  EXPECT_EQ(*ids.begin(), 201);
  EXPECT_EQ(*ids.rbegin(), 239);
  EXPECT_EQ(VKIndicators[1].indID, 203);  // an id is not its position

  // The sample covers the four pairs of decimals and extract flag found in the table: 2/1 (203),
  // 0/0 (213), 0/1 (215) and 2/0 (235).
  const struct {
    int id;
    std::string name;
    VK_byteSet flags;
    int decimals, extract;
  } rows[] = {{203, T(600), {3}, 2, 1},          {201, T(756), {1, 2, 3, 4, 7}, 2, 1},
              {213, T(766), {1, 2, 6, 7}, 0, 0}, {215, T(2067), {3}, 0, 1},
              {219, T(772), {8}, 0, 0},          {226, T(744), {}, 0, 1},
              {236, T(725), {}, 2, 1},           {238, T(727), {}, 0, 1},
              {235, T(754), {}, 2, 0},           {239, T(5308), {}, 0, 1}};
  for (const auto& r : rows) {
    std::string name = "unchanged";
    GetVKIndicatorName(r.id, name);
    EXPECT_EQ(name, r.name) << r.id;
    // The preset 99 occurs in no expected set, so a getter that merged or did nothing would show
    // even for rows whose set is empty, such as 226.
    VK_byteSet flags{99};
    GetVKIndicatorFlags(r.id, flags);
    EXPECT_EQ(flags, r.flags) << r.id;
    EXPECT_EQ(GetVKIndicatorDecimals(r.id), r.decimals) << r.id;
    EXPECT_EQ(GetVKIndicatorExtractFlag(r.id), r.extract) << r.id;
    // The reverse look-up is unambiguous here because the numbered texts of the 39 entries all
    // differ.
    EXPECT_EQ(GetVKIndicatorId(r.name), r.id);
  }
  // An id that no entry has changes nothing and answers 0.
  std::string name = "unchanged";
  GetVKIndicatorName(200, name);
  EXPECT_EQ(name, "unchanged");
  // A non-empty preset tells "left alone" from "cleared".
  VK_byteSet flags{1, 2};
  GetVKIndicatorFlags(200, flags);
  EXPECT_EQ(flags, (VK_byteSet{1, 2}));
  EXPECT_EQ(GetVKIndicatorDecimals(200), 0);
  EXPECT_EQ(GetVKIndicatorExtractFlag(200), 0);
  EXPECT_EQ(GetVKIndicatorId("no such name"), 0);
}

TEST_F(VKDefinitionsTest, SectionsListTheirIndicatorsInTableOrder) {
  std::vector<std::string> lists[4];
  // The index is the section number, so lists[0] stays empty. Each list starts empty because the
  // function appends.
  for (int s = 1; s <= 3; ++s) ListVKSectionIndicators(s, lists[s]);
  // The sizes 23, 15 and 1 add up to the 39 entries, so no entry falls outside the three sections.
  EXPECT_EQ(lists[1].size(), 23u);
  EXPECT_EQ(lists[2].size(), 15u);
  EXPECT_EQ(lists[3], (std::vector<std::string>{T(5308)}));
  EXPECT_EQ(lists[1].front(), T(600));
  EXPECT_EQ(lists[1][1], T(755));
  EXPECT_EQ(lists[2].front(), T(739));
  std::string name;
  GetVKSectionName(2, name);
  EXPECT_EQ(name, T(713));
  GetVKSectionName(3, name);
  EXPECT_EQ(name, T(788));
  // An unknown section throws, whereas an unknown indicator id is passed over silently.
  EXPECT_THROW(GetVKSectionName(4, name), plat::ERangeError);
}

TEST_F(VKDefinitionsTest, NamesOfMethodsNeedsKindsAndGoals) {
  std::string name = "x";
  // Methods 1 and 2 use texts 608 and 607, against numeric order, so a name computed as a fixed
  // offset from the method number would fail here.
  GetVKMethodDefaultName(1, name);
  EXPECT_EQ(name, T(608));
  GetVKMethodDefaultName(2, name);
  EXPECT_EQ(name, T(607));
  GetVKMethodDefaultName(14, name);
  EXPECT_EQ(name, T(620));
  GetVKMethodShortName(2, name);
  EXPECT_EQ(name, T(621));
  GetVKMethodShortName(14, name);
  EXPECT_EQ(name, T(620));
  // The values on either side of 1..14. The name is reset to "x" before each call so that the
  // emptying by each function is seen separately.
  for (int m : {0, 15}) {
    name = "x";
    GetVKMethodDefaultName(m, name);
    EXPECT_EQ(name, "");
    name = "x";
    GetVKMethodShortName(m, name);
    EXPECT_EQ(name, "");
  }
  GetVKNeedName(1, name);
  EXPECT_EQ(name, T(699));
  GetVKNeedName(3, name);  // unchanged
  EXPECT_EQ(name, T(699));
  GetVKPregnancyName(3, name);
  EXPECT_EQ(name, T(733));
  // Kind 4 is past the last one, so the text of the previous call must survive.
  GetVKPregnancyName(4, name);
  EXPECT_EQ(name, T(733));
  GetVKGoalName(4, name);
  EXPECT_EQ(name, T(599));
  GetVKGoalName(0, name);
  EXPECT_EQ(name, T(599));
  EXPECT_EQ(VKAgeGroupNames[0], "All Ages");
  EXPECT_EQ(VKAgeGroupNames[7], "45-49");
  // Exact comparison of floats works because both sides come from the same float literals.
  EXPECT_EQ(VKAgeUseFactor[0], 1.08f);
  EXPECT_EQ(VKAgeUseFactor[7], 2.08f);
}

TEST_F(VKDefinitionsTest, ALanguageChangeRenamesOnlyAndTheLaterOfTwoLikeNamesWins) {
  VK_TChartOptions options;
  options.ChartType = 3;
  options.MethodSet = {1, 7};
  SetVKChartOptions(options);
  // A dictionary in which the names of 202 (text 755) and 201 (text 756) read alike.
  std::string text;
  // Line n, counted from 0, becomes text n. The 2100 lines reach past text 2067 but not to 5308,
  // so the name of indicator 239 is not checked in this test.
  for (int n = 0; n < 2100; ++n)
    text += (n == 755 || n == 756 ? std::string("Same") : "@" + std::to_string(n)) + "\n";
  LoadStrFile(folders_.Root().WriteFile("program/OTHER.DCT", text));
  // Only the table is rebuilt, not the whole module, which is what lets the chart options survive
  // further down.
  BuildVKIndicatorTable();
  std::string name;
  GetVKIndicatorName(203, name);
  EXPECT_EQ(name, "@600");
  GetVKSectionName(1, name);
  EXPECT_EQ(name, "@640");
  EXPECT_EQ(GetVKIndicatorId("Same"), 201);  // entry 3 comes after entry 2
  EXPECT_EQ(GetVKIndicatorDecimals(213), 0);
  VK_TChartOptions kept;
  GetVKChartOptions(kept);
  EXPECT_EQ(kept, options);  // only module start resets the choices
  InitVKDefinitions();
  GetVKChartOptions(kept);
  EXPECT_EQ(kept, VK_TChartOptions{});
  EXPECT_EQ(kept.FinalYearItem, -1);
}

}  // namespace
