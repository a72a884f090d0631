/*
 * Keeps one set of module-wide tables in memory and answers lookups about indicators, causes, age
 * groups and interventions, either from those tables or from fixed lists of dictionary text
 * numbers. CSUnitInit has to run first: it fills the indicator records through
 * FillCSIndicatorTable and then sets the notes and the display defaults. Indicator names and notes
 * are stored as text when filled, while cause and age-group labels are looked up in the dictionary
 * at each call. The tables belong to the program as a whole; only the excluded interventions
 * depend on a projection.
 */
#include "modules/childsurvival/engine/cs_labels.h"

#include <array>

#include "framework/language.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "platform/core/errors.h"

namespace {

struct Tables {
  std::array<TCSIndicatorRec, CS_NumIndicatorRecs> indicators;
  std::string sectionName;
  // Intervention slot i is kept at element i - 1; a slot without a note holds an empty string.
  std::array<std::string, CS_NumInterventions> notes;
  CS_TChartOptions chartOptions;
  bool oldVerDontAsk = false;
  bool oldVerResetDefaults = false;
  uint8_t editorMode = 0;
};

// The tables are built at the first call, so a lookup made before CSUnitInit meets empty records
// rather than unconstructed ones.
Tables& T() {
  static Tables t;
  return t;
}

// Fixed content: the causes shown (and stored) at positions 1..16, the maternal causes at positions
// 1..12 (positions 4 and 11 hold none).
constexpr std::array<int, 16> kCauseOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 16, 13, 10, 15};
// The zeros keep the later causes at their stored positions: cause 4 sits at position 5 and cause
// 10 at position 12.
constexpr std::array<int, 12> kMatOrder = {1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 0, 10};

// Runs to the end without stopping at a match, so that the last record with the id is the one
// kept. Id 0 does not give null: it matches the record no row fills, whose name and attribute set
// are empty.
const TCSIndicatorRec* FindRec(int id) {
  const TCSIndicatorRec* found = nullptr;
  for (const auto& r : T().indicators)
    if (r.id == id) found = &r;
  return found;
}

}  // namespace

void FillCSIndicatorTable() {
  struct Row {
    uint8_t id;
    int text;
    std::initializer_list<int> attributes;
    uint8_t decimals, extract;
  };
  // The order of the rows is the order in which the lists give the indicators, so id 23 comes
  // between 14 and 16. The 22 rows leave the last of the 23 records with id 0 and section 0; more
  // rows than records would write past the array.
  const Row rows[] = {
      {1, 132, {2, 6}, 0, 3},
      {2, 133, {2, 4, 6}, 0, 3},
      {3, 134, {1, 2, 5, 6}, 0, 3},
      {4, 135, {1, 2, 4, 5, 6}, 0, 3},
      {5, 136, {1, 2, 4, 5, 8}, 0, 3},
      {6, 2066, {}, 0, 1},
      {7, 2281, {4}, 0, 1},
      {8, 2049, {2, 5, 6}, 0, 3},
      {9, 2072, {2, 4, 5, 6}, 0, 3},
      {10, 2073, {2, 4, 5, 8}, 0, 3},
      {11, 2065, {}, 0, 1},
      {12, 1630, {7}, 0, 1},
      {13, 2071, {7}, 0, 1},
      {14, 1629, {7}, 0, 1},
      {23, 2099, {}, 0, 0},
      {16, 1698, {1, 2, 3}, 2, 2},
      {17, 1732, {1, 2, 3}, 2, 2},
      {18, 1719, {1, 2}, 2, 3},
      {19, 1733, {1, 2, 3}, 2, 2},
      {20, 1734, {}, 2, 1},
      {21, 2067, {2, 5, 6}, 0, 3},
      {22, 1767, {}, 0, 0},
  };
  auto& table = T().indicators;
  table.fill(TCSIndicatorRec{});
  size_t k = 0;
  for (const Row& r : rows) {
    TCSIndicatorRec& rec = table[k++];
    rec.id = r.id;
    rec.section = 1;
    rec.name = GetStr(r.text);
    for (int a : r.attributes) rec.attributes.Include(a);
    rec.decimals = r.decimals;
    rec.extractFlag = r.extract;
  }
  T().sectionName = GetStr(1636);
}

void CSUnitInit() {
  FillCSIndicatorTable();
  // Dim, ChartTable, ShowAllInter and the "don't ask" answer are not set here, so a second call
  // leaves them as they are.
  CS_TChartOptions& o = T().chartOptions;
  o.ChartType = 0;
  o.Interval = 0;
  o.ScaleValues = 0;
  o.GroupingPerc = 2;
  o.ageCohort = 0;
  o.CohortOrYear = 0;
  o.CurrentProj = 1;
  o.FirstYear = 0;
  o.FinalYear = -1;
  auto& notes = T().notes;
  notes.fill(std::string());
  const std::pair<int, int> withNotes[] = {{1, 1752},  {11, 2126}, {15, 2134}, {22, 1681}, {24, 2135},
                                           {25, 2136}, {58, 1765}, {59, 1765}, {74, 1681}, {75, 1681}};
  // Slots count from 1 and the array from 0: the note of slot 58 goes to element 57.
  for (const auto& [slot, text] : withNotes) notes[static_cast<size_t>(slot - 1)] = GetStr(text);
  SetCSEditorModeFlag(0);
  SetCSOldVerResetDefaults(false);
}

void GetCSSectionName(int n, std::string& name) {
  plat::CheckRange(n, 1, 1);
  name = T().sectionName;
}

void GetCSIndicatorName(int id, std::string& name) {
  if (const TCSIndicatorRec* r = FindRec(id)) name = r->name;
}

// Compares with the names stored at the last fill, so the text must be in that language. Id 0 is
// passed over, otherwise an empty name would match the unfilled record.
uint8_t GetCSIndicatorId(const std::string& name) {
  uint8_t id = 0;
  for (const auto& r : T().indicators)
    if (r.name == name && r.id != 0) id = r.id;
  return id;
}

// Adds to the list without clearing it; the caller empties it first if it wants this section
// alone.
void ListCSSectionIndicators(int n, std::vector<std::string>& list) {
  for (const auto& r : T().indicators)
    if (r.section == n) list.push_back(r.name);
}

// The pointers lead into the shared table and stay valid for the whole run, but a refill rewrites
// the records behind them in place.
void ListCSSectionIndicatorRecs(int n, std::vector<const TCSIndicatorRec*>& list) {
  for (const auto& r : T().indicators)
    if (r.section == n) list.push_back(&r);
}

void GetCSIndicatorFlags(int id, CS_ByteSet& set) {
  if (const TCSIndicatorRec* r = FindRec(id)) set = r->attributes;
}

uint8_t GetCSIndicatorDecimals(int id) {
  const TCSIndicatorRec* r = FindRec(id);
  return r ? r->decimals : 0;
}

uint8_t GetCSIndicatorExtractFlag(int id) {
  const TCSIndicatorRec* r = FindRec(id);
  return r ? r->extractFlag : 0;
}

// ---------------------------------------------------------------------------------------------------------
// Labels

namespace {
// The text for n is the entry n - low of the list, and the length of the list sets the upper
// limit. With low 0 and six texts, n = 5 gives the last text and n = 6 an empty string.
std::string TextOf(int n, int low, std::initializer_list<int> texts) {
  if (n < low || n >= low + static_cast<int>(texts.size())) return {};
  return GetStr(*(texts.begin() + (n - low)));
}
}  // namespace

std::string GetCSCauseName(int c) {
  return TextOf(c, 1, {124, 121, 116, 117, 122, 125, 126, 109, 111, 2576, 110, 2063, 2921, 127, 2575, 2574});
}

// Causes 1 to 7 have label texts of their own; outside these and the AIDS cause the label is the
// plain cause name.
std::string GetCSCauseLabel(int c) {
  if (c >= 1 && c <= 7) return TextOf(c, 1, {1620, 1618, 1616, 1617, 1619, 1621, 1622});
  if (c == CS_AIDSCause) return GetStr(127);
  return GetCSCauseName(c);
}

std::string GetCSMatCauseName(int m) {
  return TextOf(m, 1, {2054, 2055, 2307, 2056, 1834, 2051, 2057, 2058, 2063, 2060});
}

std::string GetCSAgeGroupName(int a) {
  return TextOf(a, 0, {1672, 1646, 1647, 1648, 1688, 1689});
}

std::string GetCSAgeYearLabel(int x) {
  if (x < 0 || x > 4) return {};
  return std::to_string(x) + "-" + std::to_string(x + 1) + " " + GetStr(1792);
}

std::string GetCSVaccEffColumnName(int k) {
  return TextOf(k, 1, {2019, 2020, 2021, 2022, 2023, 2024, 2028, 2025, 2026, 2027});
}

// ---------------------------------------------------------------------------------------------------------
// Orders

int GetCSCauseAtPosition(int pos) {
  return kCauseOrder[static_cast<size_t>(plat::CheckRange(pos, 1, 16) - 1)];
}

// The inverse of GetCSCauseAtPosition: cause 10 gives 15, because position 10 holds cause 11.
int GetCSCausePosition(int c) {
  for (int pos = 1; pos <= 16; ++pos)
    if (kCauseOrder[static_cast<size_t>(pos - 1)] == c) return pos;
  return 0;
}

int GetCSMatCauseAtPosition(int pos) {
  return kMatOrder[static_cast<size_t>(plat::CheckRange(pos, 1, 12) - 1)];
}

int GetCSMatCausePosition(int m) {
  for (int pos = 1; pos <= 12; ++pos)
    if (kMatOrder[static_cast<size_t>(pos - 1)] == m) return pos;
  return 0;
}

int GetCSVaccineOfInterv(int i) {
  switch (i) {
    case 53:
      return 1;
    case 54:
      return 2;
    case 55:
      return 3;
    case 56:
      return 4;
    case 57:
      return 5;
    case 50:
      return 6;
    default:
      return 0;
  }
}

void GetCSIntervNote(int i, std::string& note) {
  note = T().notes[static_cast<size_t>(plat::CheckRange(i, 1, CS_NumInterventions) - 1)];
}

// The set is emptied first, so nothing the caller had in it survives. With both statuses 0 and the
// box off it holds 15, 51, 52, 69 and 71.
void GetCSExcludedInterventions(int p, CS_ByteSet& set) {
  set.Clear();
  if (GetCSHealthStatus(p, 1, 0) == 0) set += {51, 71};
  if (GetCSHealthStatus(p, 2, 0) == 0) set += {52, 69};
  if (!GetCSIPTpCBChecked(p)) set.Include(15);
}

int GetCSCoverageGroupPageText(int g) {
  // Element 0 is a filler that lets g index the array directly.
  static const int texts[8] = {0, 2075, 2039, 2131, 2123, 1755, 1759, 1756};
  return g >= 1 && g <= 7 ? texts[g] : 0;
}

// ---------------------------------------------------------------------------------------------------------
// Configuration and remembered answers

void GetCSChartOptions(CS_TChartOptions& options) {
  options = T().chartOptions;
}
void SetCSChartOptions(const CS_TChartOptions& options) {
  T().chartOptions = options;
}
bool GetCSOldVerDontAsk() {
  return T().oldVerDontAsk;
}
void SetCSOldVerDontAsk(bool value) {
  T().oldVerDontAsk = value;
}
bool GetCSOldVerResetDefaults() {
  return T().oldVerResetDefaults;
}
void SetCSOldVerResetDefaults(bool value) {
  T().oldVerResetDefaults = value;
}
void SetCSEditorModeFlag(uint8_t value) {
  T().editorMode = value;
}
