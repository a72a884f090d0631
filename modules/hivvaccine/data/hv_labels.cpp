/*
 * Turns row, group and state numbers into texts, mostly by dictionary lookup. Several row routines
 * fold their own numbering onto the risk groups by subtracting an offset, since a block of women's
 * rows repeats groups used for men. For the configuration list, GroupListFor builds texts and
 * group numbers side by side; ListHVRiskGroups shows the texts and GetHVRiskGroupOfItem turns a
 * chosen position back into a group, so both need the same projection, indicator and sex.
 */
#include "modules/hivvaccine/data/hv_labels.h"

#include "framework/language.h"
#include "modules/hivvaccine/data/hv_accessors.h"

namespace {

// Text of risk group 1..10: five groups by behaviour, then the single group of men who have sex with men
// and the four groups that can take its place.
constexpr int kGroupText[11] = {0, 828, 829, 830, 831, 832, 1610, 2800, 2799, 2798, 2801};
constexpr int kMenText = 827;
constexpr int kWomenText = 834;
constexpr int kAllOfSexText = 833;
constexpr int kAllAdultsText = 850;
const char* const kAllRisk = "All Risk";

std::string GroupText(int r) {
  return GetStr(kGroupText[r]);
}

bool In(int k, int low, int high) {
  return k >= low && k <= high;
}

// Lists of the group configuration: the list's texts and the group each row stands for.
struct GroupList {
  // Both vectors have the same length and order; a row added to one needs its partner in the
  // other.
  std::vector<int> texts;
  std::vector<int> groups;
};

bool ListsRiskGroups(int id) {
  return In(id, 8, 12) || In(id, 23, 27) || id == 29 || id == 30;
}

GroupList GroupListFor(int p, int id, int sex) {
  // Only the lists of men depend on the projection.
  auto fourMSM = [p] { return GetHVNumMSMRiskGroups(p) == 1; };
  if (ListsRiskGroups(id)) {
    // Answered before the projection is read, because women have the same five groups in both
    // configurations.
    if (sex == 2) return {{828, 829, 830, 831, 832}, {1, 2, 3, 4, 5}};
    if (sex != 0 && sex != 1) return {};
    // Groups 7 to 10 replace group 6 here, so position and group differ: row 6 stands for group 7.
    if (fourMSM()) return {{828, 829, 830, 831, 832, 2800, 2799, 2798, 2801}, {1, 2, 3, 4, 5, 7, 8, 9, 10}};
    return {{828, 829, 830, 831, 832, 1610}, {1, 2, 3, 4, 5, 6}};
  }
  if (id == 13) {
    // Calculated against entered prevalence: each listed row stands for the group it names, the last one
    // for all adults of the sex.
    switch (sex) {
      case 0:
        // Group 1 serves as a marker for all adults: GetHVPrevalenceRow(1, 0) gives row 20, which
        // carries the all-adults text.
        return {{kAllAdultsText}, {1}};
      case 1:
        if (fourMSM())
          return {{828, 829, 830, 831, 832, 2800, 2799, 2798, 2801, kAllOfSexText},
                  {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}};
        return {{828, 829, 830, 831, 832, 1610, kAllOfSexText}, {1, 2, 3, 4, 5, 6, 11}};
      case 2:
        return {{828, 829, 830, 831, 832, kAllOfSexText}, {1, 2, 3, 4, 5, 11}};
      default:
        return {};
    }
  }
  return {{828, 829, 830, 831, 832, 1610}, {1, 2, 3, 4, 5, 6}};
}

}  // namespace

// Rows 0 to 10 are followed by a second block that opens with its own total at 11: row 14 gives
// group 3. Row 17 returns to group 6.
void GetHVBehaviorLabel(int k, std::string& s) {
  if (k == 0 || k == 11)
    s = kAllRisk;
  else if (In(k, 1, 10))
    s = GroupText(k);
  else if (In(k, 12, 16))
    s = GroupText(k - 11);
  else if (k == 17)
    s = GroupText(6);
}

void GetHVVacCoverageLabel(int k, std::string& s) {
  GetHVBehaviorLabel(k, s);
}

void GetHVInfectiousnessLabel(int k, std::string& s) {
  // The symptomatic stage and treatment share one label.
  static constexpr int texts[] = {0, 838, 839, 840, 840};
  if (In(k, 1, 4)) s = GetStr(texts[k]);
}

void GetHVVaccineParamLabel(int k, std::string& s) {
  static constexpr int texts[] = {0, 847, 848, 849, 851, 841};
  if (In(k, 1, 5)) s = GetStr(texts[k]);
}

// Men's heading, ten groups and total fill rows 1 to 12; women's heading, five groups and total
// fill rows 13 to 19, so row 16 is group 3. GetHVPrevalenceRow depends on this layout.
void GetHVPrevalenceLabel(int k, std::string& s) {
  if (k == 1)
    s = GetStr(kMenText);
  else if (In(k, 2, 11))
    s = GroupText(k - 1);
  else if (k == 12 || k == 19)
    s = GetStr(kAllOfSexText);
  else if (k == 13)
    s = GetStr(kWomenText);
  else if (In(k, 14, 18))
    s = GroupText(k - 13);
  else if (k == 20)
    s = GetStr(kAllAdultsText);
}

void GetHVSTIPrevLabel(int k, std::string& s) {
  if (In(k, 1, 10))
    s = GroupText(k);
  else if (In(k, 11, 15))
    s = GroupText(k - 10);
}

void GetHVCondomLabel(int k, std::string& s) {
  if (In(k, 1, 4) || In(k, 6, 9)) s = GroupText(k);
}

// Women's rows follow the men's nine directly, without a total row between them: row 13 gives
// group 4.
void GetHVNumPartLabel(int k, std::string& s) {
  if (k == 0)
    s = kAllRisk;
  else if (In(k, 1, 9))
    s = GroupText(k);
  else if (In(k, 10, 14))
    s = GroupText(k - 9);
}

void GetHVSexActsLabel(int k, std::string& s) {
  GetHVNumPartLabel(k, s);
}

// The second block starts at group 2, not 1: row 11 gives group 2 and row 14 gives group 5.
void GetHVPercMarriedLabel(int k, std::string& s) {
  if (k == 0)
    s = kAllRisk;
  else if (In(k, 1, 10))
    s = GroupText(k);
  else if (In(k, 11, 14))
    s = GroupText(k - 9);
}

void GetHVSexLabel(int sex, std::string& s) {
  if (sex == 0)
    s = "Both Sexes";
  else if (sex == 1)
    s = GetStr(kMenText);
  else if (sex == 2)
    s = GetStr(kWomenText);
}

void GetHVRiskGroupLabel(int r, std::string& s) {
  if (r == 0)
    s = kAllRisk;
  else if (In(r, 1, 10))
    s = "  " + GroupText(r);
}

void GetHVVaccStateLabel(int v, std::string& s) {
  static const char* const labels[] = {"All Vacc", "UnV", "Take", "Partial", "NoProt"};
  if (In(v, 0, 4)) s = labels[v];
}

void GetHVHIVStateLabel(int h, std::string& s) {
  static const char* const labels[] = {"All HIV", "Negative", "Primary", "Asymptomatic", "Symptomatic"};
  if (In(h, 0, 4)) s = labels[h];
}

std::string GetHVInterventionLabel(int i) {
  // Name and detail texts; interventions 9..14 have no detail.
  static constexpr int name[] = {0,    797,  800,  799,  798,  2519, 2520, 804,  943,  1612,
                                 2885, 2886, 1778, 1777, 1776, 2521, 2522, 2523, 2524, 2525};
  static constexpr int detail[] = {0, 2530, 2530, 2532, 2533, 2534, 2535, 2536, 2537, 0,
                                   0, 0,    0,    0,    0,    2538, 2539, 2540, 2541, 2542};
  if (!In(i, 1, 19)) return {};
  if (detail[i] == 0) return GetStr(name[i]);
  return GetStr(name[i]) + " (" + GetStr(detail[i]) + ")";
}

int GetHVPrevalenceRow(int group, int sex) {
  if (In(group, 1, 6)) {
    if (sex == 1) return group + 1;
    // Sex 0 shares the women's rows except for group 1, which goes to row 20. Women's group 3
    // gives 3 + 13 = 16; group 6 takes the women's total row, 19.
    if (sex == 2 || group != 1) return group == 6 ? 19 : group + 13;
    return 20;
  }
  if (group == 11) return sex == 1 ? 12 : 19;
  return 0;
}

void ListHVSingleItem(std::vector<std::string>& list) {
  list.push_back(GetStr(817));
}

void ListHVRiskGroups(int p, int id, int sex, std::vector<std::string>& list) {
  for (int text : GroupListFor(p, id, sex).texts) list.push_back(GetStr(text));
}

int GetHVRiskGroupOfItem(int p, int id, int sex, int position) {
  const GroupList l = GroupListFor(p, id, sex);
  // Indicator 13 for both sexes lists all adults once, whatever row is asked for.
  if (id == 13 && sex == 0) return 1;
  // Positions count from 1; 0, negative numbers and those past the end answer 0, which keeps the
  // subtraction below in range.
  if (position < 1 || position > static_cast<int>(l.groups.size())) return 0;
  return l.groups[static_cast<size_t>(position - 1)];
}
