// Labels of the index vocabularies, the prevalence rows and the group lists of the display configuration.

#include <string>
#include <vector>

#include "modules/hivvaccine/data/hv_accessors.h"
#include "modules/hivvaccine/data/hv_labels.h"
#include "modules/hivvaccine/data/tests/hv_test_fixture.h"

namespace hvtest {
namespace {

using HVLabelsTest = HVTest;
using Routine = void (*)(int, std::string&);

// The string starts with a marker, so a routine that writes nothing for an index can be told from
// one that writes an empty label.
std::string L(Routine r, int k) {
  std::string s = "unchanged";
  r(k, s);
  return s;
}

TEST_F(HVLabelsTest, RowLabelsFollowTheirTables) {
  // Many cases sit at the edges of a table. Behaviour index 17 has a label and 18 has none; condom
  // index 5 writes nothing although 4 and 9 on either side have labels, so a gap can lie inside
  // the range. Risk-group labels 1 and 10 carry two leading blanks, but 0 does not.
  const struct {
    Routine routine;
    int index;
    std::string expected;
  } cases[] = {
      {GetHVBehaviorLabel, 0, "All Risk"},
      {GetHVBehaviorLabel, 10, T(2801)},
      {GetHVBehaviorLabel, 11, "All Risk"},
      {GetHVBehaviorLabel, 16, T(832)},
      {GetHVBehaviorLabel, 17, T(1610)},
      {GetHVBehaviorLabel, 18, "unchanged"},
      {GetHVVacCoverageLabel, 7, T(2800)},
      {GetHVInfectiousnessLabel, 3, T(840)},
      {GetHVInfectiousnessLabel, 4, T(840)},
      {GetHVVaccineParamLabel, 4, T(851)},
      {GetHVVaccineParamLabel, 5, T(841)},
      {GetHVPrevalenceLabel, 1, T(827)},
      {GetHVPrevalenceLabel, 11, T(2801)},
      {GetHVPrevalenceLabel, 12, T(833)},
      {GetHVPrevalenceLabel, 13, T(834)},
      {GetHVPrevalenceLabel, 18, T(832)},
      {GetHVPrevalenceLabel, 20, T(850)},
      {GetHVSTIPrevLabel, 10, T(2801)},
      {GetHVSTIPrevLabel, 11, T(828)},
      {GetHVCondomLabel, 4, T(831)},
      {GetHVCondomLabel, 5, "unchanged"},
      {GetHVCondomLabel, 9, T(2798)},
      {GetHVNumPartLabel, 9, T(2798)},
      {GetHVNumPartLabel, 10, T(828)},
      {GetHVSexActsLabel, 14, T(832)},
      {GetHVPercMarriedLabel, 10, T(2801)},
      {GetHVPercMarriedLabel, 11, T(829)},
      {GetHVSexLabel, 0, "Both Sexes"},
      {GetHVSexLabel, 2, T(834)},
      {GetHVRiskGroupLabel, 0, "All Risk"},
      {GetHVRiskGroupLabel, 1, "  " + T(828)},
      {GetHVRiskGroupLabel, 10, "  " + T(2801)},
      {GetHVVaccStateLabel, 3, "Partial"},
      {GetHVHIVStateLabel, 4, "Symptomatic"},
      {GetHVHIVStateLabel, 5, "unchanged"},
  };
  for (const auto& c : cases) EXPECT_EQ(L(c.routine, c.index), c.expected) << c.index;
}

TEST_F(HVLabelsTest, InterventionLabelsCarryTheirDetailInBrackets) {
  EXPECT_EQ(GetHVInterventionLabel(1), T(797) + " (" + T(2530) + ")");
  EXPECT_EQ(GetHVInterventionLabel(8), T(943) + " (" + T(2537) + ")");
  // Interventions 9 and 14 have no detail, so their labels must come without empty brackets.
  // Numbers outside 1 to 19 give an empty label and do not throw.
  EXPECT_EQ(GetHVInterventionLabel(9), T(1612));
  EXPECT_EQ(GetHVInterventionLabel(14), T(1776));
  EXPECT_EQ(GetHVInterventionLabel(19), T(2525) + " (" + T(2542) + ")");
  EXPECT_EQ(GetHVInterventionLabel(0), "");
  EXPECT_EQ(GetHVInterventionLabel(20), "");
}

TEST_F(HVLabelsTest, PrevalenceRowsOfGroupsAndSexes) {
  // In these cases men's groups 1, 5 and 6 lie at group + 1 (5 gives 6) and women's at group + 13
  // (5 gives 18). Group 11, all adults of the sex, has row 12 for men and shares row 19 with group
  // 6 for women. Row 0 means there is no observed row.
  const struct {
    int group, sex, row;
  } cases[] = {{1, 1, 2}, {1, 2, 14}, {1, 0, 20},  {2, 0, 15},  {5, 1, 6}, {5, 2, 18},
               {6, 1, 7}, {6, 2, 19}, {11, 1, 12}, {11, 2, 19}, {7, 1, 0}, {0, 1, 0}};
  for (const auto& c : cases) EXPECT_EQ(GetHVPrevalenceRow(c.group, c.sex), c.row) << c.group << " " << c.sex;
}

TEST_F(HVLabelsTest, GroupListsAndTheGroupOfEachRow) {
  // The projection must exist first: the lists take its number, and its setting for the men's
  // groups changes them further down.
  ASSERT_TRUE(CreateHVData(1, 2000, 2030, ""));
  auto list = [](int id, int sex) {
    std::vector<std::string> l;
    ListHVRiskGroups(1, id, sex, l);
    return l;
  };
  EXPECT_EQ(list(9, 2), (std::vector<std::string>{T(828), T(829), T(830), T(831), T(832)}));
  EXPECT_EQ(list(9, 1).size(), 6u);
  EXPECT_EQ(list(9, 3).size(), 0u);
  // An unknown sex gives an empty list, and its items map to group 0.
  EXPECT_EQ(GetHVRiskGroupOfItem(1, 9, 3, 1), 0);
  EXPECT_EQ(list(13, 0), (std::vector<std::string>{T(850)}));
  // With both sexes the list has one entry, yet item 4 still gives group 1.
  EXPECT_EQ(GetHVRiskGroupOfItem(1, 13, 0, 4), 1);
  EXPECT_EQ(list(13, 2).back(), T(833));
  EXPECT_EQ(GetHVRiskGroupOfItem(1, 13, 2, 6), 11);
  EXPECT_EQ(GetHVRiskGroupOfItem(1, 1, 0, 6), 6);
  EXPECT_EQ(GetHVRiskGroupOfItem(1, 1, 0, 7), 0);

  // Men of indicator 13: every row stands for the group it names, the last for all men.
  EXPECT_EQ(list(13, 1).size(), 7u);
  EXPECT_EQ(GetHVRiskGroupOfItem(1, 13, 1, 6), 6);
  EXPECT_EQ(GetHVRiskGroupOfItem(1, 13, 1, 7), 11);

  // From here the men's list names groups 7 to 10 in place of group 6, growing from six entries to
  // nine. Items from 6 on therefore no longer equal their group: item 6 is group 7 and item 9 is
  // group 10. Indicator 13 adds all men at the end, so group 11 moves from item 7 to item 10.
  SetHVNumMSMRiskGroups(1, 1);
  EXPECT_EQ(list(9, 1), (std::vector<std::string>{T(828), T(829), T(830), T(831), T(832), T(2800), T(2799),
                                                  T(2798), T(2801)}));
  EXPECT_EQ(GetHVRiskGroupOfItem(1, 9, 1, 6), 7);
  EXPECT_EQ(GetHVRiskGroupOfItem(1, 9, 1, 9), 10);
  EXPECT_EQ(list(13, 1).size(), 10u);
  EXPECT_EQ(GetHVRiskGroupOfItem(1, 13, 1, 9), 10);
  EXPECT_EQ(GetHVRiskGroupOfItem(1, 13, 1, 10), 11);

  std::vector<std::string> single;
  ListHVSingleItem(single);
  EXPECT_EQ(single, (std::vector<std::string>{T(817)}));
}

}  // namespace
}  // namespace hvtest
