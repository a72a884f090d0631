/*
 * Keeps one process-wide set of tables that name, group and order the module's indicators,
 * interventions and support functions, plus the current display options. Constant definitions hold
 * text numbers; the Load functions turn them into strings through GetStr and store copies, which
 * the getters then hand out. The file-number orders are filled as soon as the tables are first
 * used, whereas names and indicator records need a Load call or InitHVDisplayTables first.
 * Indicators are found by searching the slots for an id, the other tables by a checked 1-based
 * index.
 */
#include "modules/hivvaccine/data/hv_display_tables.h"

#include <array>

#include "framework/language.h"
#include "platform/core/array.h"

namespace {

// Each array has one element more than its table needs, so that the 1-based numbers index it
// directly; element 0 is not a real entry.
struct Tables {
  std::array<HV_TIndicatorRec, HV_NumIndicatorSlots + 1> indicators;  // slots 1..31
  std::array<std::string, HV_NumSections + 1> sections;               // 1..9
  std::array<std::string, 20> interventionNames;                      // 1..19
  std::array<std::string, 9> supportFuncNames;                        // 1..8
  std::array<int, 20> interventionOrder{};                            // file number 1..19 -> index
  std::array<int, 9> supportFuncOrder{};                              // file number 1..8 -> index
  HV_TDisplayOptions displayOptions;
};

void FillOrders(Tables& t);

Tables& T() {
  // The order tables hold no texts: they are in force from the start, so the data file can be read and
  // written whether or not the module was initialised.
  static Tables t = [] {
    Tables fresh;
    // FillOrders takes the tables as a parameter because calling T() from here would re-enter the
    // initialisation of its own static.
    FillOrders(fresh);
    return fresh;
  }();
  return t;
}

// An initializer_list does not own its elements; these stay alive because the definitions sit in a
// table at namespace scope.
struct IndicatorDef {
  int id, section, text;
  std::initializer_list<int> attributes;
  int decimals;
};

// The indicators in slot order; the display menu lists each section's indicators in this order.
const IndicatorDef kIndicators[] = {
    {1, 3, 891, {}, 0},         {2, 4, 902, {}, 0},         {3, 5, 892, {}, 0},
    {5, 6, 894, {}, 0},         {6, 3, 895, {}, 3},         {7, 4, 922, {1}, 3},
    {8, 4, 896, {1, 2, 3}, 3},  {31, 4, 509, {}, 0},        {9, 3, 897, {1, 2, 3}, 0},
    {10, 5, 898, {1, 2, 3}, 0}, {11, 2, 899, {1, 2, 3}, 0}, {12, 4, 900, {1, 2, 3}, 0},
    {13, 1, 901, {1, 2, 3}, 0}, {15, 7, 869, {}, 3},        {16, 7, 870, {}, 3},
    {17, 7, 871, {}, 3},        {18, 7, 872, {}, 3},        {19, 8, 2700, {}, 3},
    {20, 8, 874, {}, 3},        {21, 8, 875, {}, 3},        {22, 8, 1067, {4}, 2},
    {23, 2, 914, {1, 2}, 0},    {24, 3, 912, {1, 2}, 0},    {25, 4, 911, {1, 2}, 3},
    {26, 4, 915, {1, 2}, 0},    {27, 5, 913, {1, 2}, 0},    {28, 9, 924, {4}, 0},
    {4, 6, 893, {}, 0},         {30, 6, 952, {1, 2, 3}, 0}, {29, 6, 951, {1, 2}, 0},
};
// One slot fewer is defined than exists: the definitions fill slots 1..30, and the loader gives
// slot 31 no id, section or name.
static_assert(std::size(kIndicators) == HV_NumIndicatorSlots - 1);

constexpr int kSectionText[HV_NumSections + 1] = {0, 901, 908, 891, 921, 892, 909, 910, 852, 923};
// Indexed by intervention index, not by data file number; a file number has to go through
// interventionOrder first.
constexpr int kInterventionText[20] = {0,    797,  800,  799,  798,  805,  806,  804,  943,  1612,
                                       2885, 2886, 1778, 1777, 1776, 2546, 2522, 2523, 2524, 2525};
constexpr int kSupportFuncText[9] = {0, 1142, 2526, 2527, 2528, 2529, 1474, 2209, 1144};
// Data file number n -> intervention index: interventions 8 and 11 were added after the others and
// stand behind them in the file's numbering.
constexpr int kInterventionOrder[20] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 14, 8, 15, 16, 17, 18, 19, 11};

// The last slot whose id equals `id`; null when none.
const HV_TIndicatorRec* FindById(int id) {
  // Slot and id differ (id 31 is in slot 8, id 4 in slot 28), so the id cannot serve as an index.
  // The loop runs to the end, which lets the last match win.
  const HV_TIndicatorRec* found = nullptr;
  for (int s = 1; s <= HV_NumIndicatorSlots; ++s)
    if (T().indicators[static_cast<size_t>(s)].IndId == id) found = &T().indicators[static_cast<size_t>(s)];
  return found;
}

void FillOrders(Tables& t) {
  for (int n = 1; n <= 19; ++n) t.interventionOrder[static_cast<size_t>(n)] = kInterventionOrder[n];
  for (int n = 1; n <= 8; ++n) t.supportFuncOrder[static_cast<size_t>(n)] = n;
}

}  // namespace

void InitHVDisplayTables() {
  LoadHVIndicatorTable();
  InitHVInterventionOrder();
  LoadHVInterventionNames();
  InitHVSupportFuncOrder();
  LoadHVSupportFuncNames();
  // Initialising again discards the options set through SetHVDisplayOptions.
  T().displayOptions = HV_TDisplayOptions{};
}

void LoadHVIndicatorTable() {
  Tables& t = T();
  for (auto& rec : t.indicators) rec.ExtractFlag = 0;
  // The texts are copied here, so a later change in what GetStr returns shows only after another
  // load.
  for (int n = 1; n <= HV_NumSections; ++n) t.sections[static_cast<size_t>(n)] = GetStr(kSectionText[n]);
  for (size_t s = 0; s < std::size(kIndicators); ++s) {
    const IndicatorDef& def = kIndicators[s];
    // Definitions count from 0 and slots from 1: the fourth definition, id 5, lands in slot 4.
    HV_TIndicatorRec& rec = t.indicators[s + 1];
    rec.IndId = static_cast<uint8_t>(def.id);
    rec.SectId = static_cast<uint8_t>(def.section);
    rec.Name = GetStr(def.text);
    rec.Attributes = GB_TByteSet(def.attributes);
    rec.Decimals = static_cast<uint8_t>(def.decimals);
  }
}

void InitHVInterventionOrder() {
  FillOrders(T());
}

void LoadHVInterventionNames() {
  for (int i = 1; i <= 19; ++i) T().interventionNames[static_cast<size_t>(i)] = GetStr(kInterventionText[i]);
}

void InitHVSupportFuncOrder() {
  FillOrders(T());
}

void LoadHVSupportFuncNames() {
  for (int i = 1; i <= 8; ++i) T().supportFuncNames[static_cast<size_t>(i)] = GetStr(kSupportFuncText[i]);
}

// CheckRange has to come before the array access, since the cast would turn a negative number into
// a huge index and operator[] does not check.
void GetHVSectionName(int n, std::string& name) {
  name = T().sections[static_cast<size_t>(plat::CheckRange(n, 1, HV_NumSections))];
}

// An unknown id, such as 14, leaves the caller's string as it was.
void GetHVIndicatorName(int id, std::string& name) {
  if (const HV_TIndicatorRec* rec = FindById(id)) name = rec->Name;
}

int GetHVIndicatorId(const std::string& name) {
  // 0 means that no slot has this name; with equal names the last slot wins, as in FindById.
  int id = 0;
  for (int s = 1; s <= HV_NumIndicatorSlots; ++s)
    if (T().indicators[static_cast<size_t>(s)].Name == name)
      id = T().indicators[static_cast<size_t>(s)].IndId;
  return id;
}

void ListHVSectionIndicators(int n, std::vector<std::string>& list) {
  std::vector<const HV_TIndicatorRec*> recs;
  ListHVSectionIndicatorRecs(n, recs);
  for (const HV_TIndicatorRec* rec : recs) list.push_back(rec->Name);
}

// Appends without clearing the list, in slot order: section 6 gives ids 5, 4, 30, 29. The pointers
// refer to the static table, so they stay valid, but a reload changes the records behind them.
void ListHVSectionIndicatorRecs(int n, std::vector<const HV_TIndicatorRec*>& list) {
  for (int s = 1; s <= HV_NumIndicatorSlots; ++s)
    if (T().indicators[static_cast<size_t>(s)].SectId == n)
      list.push_back(&T().indicators[static_cast<size_t>(s)]);
}

// As with the name, an unknown id leaves the caller's set untouched.
void GetHVIndicatorFlags(int id, GB_TByteSet& flags) {
  if (const HV_TIndicatorRec* rec = FindById(id)) flags = rec->Attributes;
}

int GetHVIndicatorDecimals(int id) {
  const HV_TIndicatorRec* rec = FindById(id);
  // An unknown id gives 0, the same answer as an indicator shown without decimals.
  return rec ? rec->Decimals : 0;
}

int GetHVIndicatorExtractFlag(int id) {
  const HV_TIndicatorRec* rec = FindById(id);
  return rec ? rec->ExtractFlag : 0;
}

void GetHVInterventionName(int i, std::string& name) {
  name = T().interventionNames[static_cast<size_t>(plat::CheckRange(i, 1, 19))];
}

void GetHVSupportFuncName(int i, std::string& name) {
  name = T().supportFuncNames[static_cast<size_t>(plat::CheckRange(i, 1, 8))];
}

int GetHVInterventionOrder(int n) {
  return T().interventionOrder[static_cast<size_t>(plat::CheckRange(n, 1, 19))];
}

// Inverse of GetHVInterventionOrder: index 8 gives file number 13 and index 11 gives 19. An index
// that is not in the table gives 0 instead of a range error.
int FindHVInterventionOrder(int i) {
  for (int n = 1; n <= 19; ++n)
    if (T().interventionOrder[static_cast<size_t>(n)] == i) return n;
  return 0;
}

// File number and index are equal for support functions at present; going through the table lets
// callers treat them like interventions.
int GetHVSupportFuncOrder(int n) {
  return T().supportFuncOrder[static_cast<size_t>(plat::CheckRange(n, 1, 8))];
}

int FindHVSupportFuncOrder(int i) {
  for (int n = 1; n <= 8; ++n)
    if (T().supportFuncOrder[static_cast<size_t>(n)] == i) return n;
  return 0;
}

void GetHVDisplayOptions(HV_TDisplayOptions& options) {
  options = T().displayOptions;
}

void SetHVDisplayOptions(const HV_TDisplayOptions& options) {
  T().displayOptions = options;
}
