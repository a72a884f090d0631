#include "modules/safemotherhood/data/sm_names.h"

#include <array>

#include "framework/language.h"
#include "modules/safemotherhood/data/sm_data.h"

namespace {

// Text numbers of budget items 1..21 and score groups 1..24 ([0] unused). A score group is named after the
// programme-effort items it averages: group 10 is the one item "budget line for maternal health" of the
// policy section (its own text, 1191), not "sepsis" (1157), the budget item that funds it.
constexpr std::array<int, 22> kBudgetItemTexts = {0,    1136, 1142, 1143, 1144, 1145, 1146, 1148,
                                                  1149, 1150, 1151, 1152, 1153, 1155, 2051, 1156,
                                                  1157, 1150, 1151, 1152, 1153, 1154};
constexpr std::array<int, 25> kScoreGroupTexts = {0,    1142, 1126, 1143, 1144, 1145, 1146, 1148, 1160,
                                                  1162, 1191, 1163, 1164, 1167, 1168, 1170, 1154, 1172,
                                                  1173, 1174, 1175, 1176, 1177, 1178, 1179};
constexpr std::array<int, 3> kScenarioTexts = {0, 224, 1135};
// MNPI items 82..86.
constexpr std::array<int, 5> kMoreItemTexts = {1280, 1124, 1125, 1299, 1300};

// The countries of the shipped tables: generated model profiles, no country's published figures. Rows 1..3
// are the model countries of the simplified projection.
constexpr const char* kModelCountries[3] = {"Model country A (high fertility)",
                                            "Model country B (medium fertility)",
                                            "Model country C (low fertility)"};

std::vector<SM_TIndRec>& Indicators() {
  static std::vector<SM_TIndRec> table;
  return table;
}

}  // namespace

int SMBudgetItemText(int item) {
  return item >= 1 && item <= SM_LastItem ? kBudgetItemTexts[static_cast<size_t>(item)] : 0;
}

int SMScoreGroupText(int group) {
  return group >= 1 && group <= SM_NumGroups ? kScoreGroupTexts[static_cast<size_t>(group)] : 0;
}

void GetSMBudgetItemName(int item, std::string& name) {
  if (const int t = SMBudgetItemText(item)) name = GetStr(t);
}

void GetSMScoreItemName(int group, std::string& name) {
  if (const int t = SMScoreGroupText(group)) name = GetStr(t);
}

void GetSMScenarioName(int n, std::string& name) {
  if (n >= 1 && n <= 2) name = GetStr(kScenarioTexts[static_cast<size_t>(n)]);
}

void GetSMMNPIItemName(int item, std::string& name) {
  if (item >= 1 && item <= SM_NumEffortItems)
    name = GetStr(1185 + item);
  else if (item > SM_NumEffortItems && item <= SM_NumMNPI)
    name = GetStr(kMoreItemTexts[static_cast<size_t>(item - SM_NumEffortItems - 1)]);
}

void GetSMCountryName(int country, std::string& name) {
  if (country >= 1 && country <= 3)
    name = kModelCountries[country - 1];
  else if (country > 3 && country <= SM_NumCountries)
    name = "Model profile " + std::to_string(country);
}

int SMBudgetItemToRow(int item) {
  if (item >= 1 && item <= 6) return item;
  if (item >= 7 && item <= 12) return item + 1;
  if (item >= 13 && item <= 16) return item + 2;
  if (item >= 17 && item <= 21) return item + 3;
  return 1;
}

int SMBudgetRowToItem(int row) {
  if (row >= 1 && row <= 6) return row;
  if (row >= 8 && row <= 13) return row - 1;
  if (row >= 15 && row <= 18) return row - 2;
  if (row >= 20 && row <= 24) return row - 3;
  return 1;
}

int SMScoreRowToItem(int row) {
  if (row >= 1 && row <= 8) return row;
  if (row >= 10 && row <= 11) return row - 1;
  if (row >= 13 && row <= 14) return row - 2;
  if (row >= 16 && row <= 17) return row - 3;
  if (row >= 19 && row <= 20) return row - 4;
  if (row >= 22 && row <= 29) return row - 5;
  return 1;
}

void InitSMDisplayTables() {
  SetSMIndicatorNames();
}

void SetSMIndicatorNames() {
  // The records stay where they are: a display menu keeps references to them.
  if (Indicators().empty()) Indicators().push_back(SM_TIndRec{1, 1, {}});
  Indicators().front().name = GetStr(810);
}

void ListSMSectionIndicators(int n, std::vector<std::string>& list) {
  for (const SM_TIndRec& r : Indicators())
    if (r.sectID == n) list.push_back(r.name);
}

void ListSMSectionIndicatorRecs(int n, std::vector<const SM_TIndRec*>& list) {
  for (const SM_TIndRec& r : Indicators())
    if (r.sectID == n) list.push_back(&r);
}
