/*
 * Holds the module's fixed names and indicator table and answers look-ups on them. Indicator and
 * section names are copies taken from the loaded dictionary, so the dictionary must be loaded
 * before the table is built, and the table rebuilt after a language change. Names of methods,
 * needs, pregnancy kinds and goals are instead fetched from the dictionary at each call and need
 * no rebuild.
 */
#include "modules/familyplanning/data/vk_definitions.h"

#include <initializer_list>

#include "framework/language.h"

namespace {

template <typename T>
plat::Array<T> MakeArray(int low, std::initializer_list<T> values) {
  // The upper bound follows from the number of values: low 0 with eight values gives 0..7.
  plat::Array<T> a(low, low + static_cast<int>(values.size()) - 1);
  int i = low;
  for (const T& v : values) a[i++] = v;
  return a;
}

// An initializer_list does not own its elements. The rows are constants at namespace scope, so the
// lists behind them last as long as the program.
struct IndicatorRow {
  uint8_t id;
  uint8_t section;
  int nameText;
  std::initializer_list<int> attributes;
  uint8_t decimals;
  uint8_t extract;
};

// The table in its order (entry 1 has id 203). The child-survival results 236 to 238 are one value per year
// for all women: they are offered by no age group, since a table by age would repeat one series in every
// column and count it once per column in its total. The maternal deaths, lives saved and abortions (221 to
// 232) are counts of people, shown whole as every count is; their ratios (233, 234) keep two decimals. The
// doses of emergency contraception (239) are a count too, and their name says what is counted.
const IndicatorRow kIndicators[VK_NumIndicators] = {
    {203, 1, 600, {3}, 2, 1},       {202, 1, 755, {1, 2, 3, 4}, 2, 1}, {201, 1, 756, {1, 2, 3, 4, 7}, 2, 1},
    {217, 1, 771, {3, 7}, 2, 1},    {206, 1, 759, {1, 2, 3, 4}, 0, 1}, {207, 1, 760, {1, 2, 3}, 0, 1},
    {208, 1, 761, {1, 2, 3}, 0, 1}, {213, 1, 766, {1, 2, 6, 7}, 0, 0}, {218, 1, 770, {1, 2, 6, 7}, 2, 0},
    {204, 1, 757, {3}, 0, 1},       {205, 1, 758, {3}, 0, 1},          {209, 1, 762, {1, 2}, 2, 1},
    {210, 1, 763, {1, 2, 7}, 2, 1}, {211, 1, 764, {1, 2}, 2, 1},       {212, 1, 765, {1, 2}, 2, 1},
    {216, 1, 769, {3, 5}, 0, 1},    {214, 1, 767, {3}, 0, 1},          {215, 1, 2067, {3}, 0, 1},
    {236, 1, 725, {}, 2, 1},        {237, 1, 726, {}, 0, 1},           {238, 1, 727, {}, 0, 1},
    {219, 1, 772, {8}, 0, 0},       {220, 1, 773, {8}, 0, 0},          {221, 2, 739, {}, 0, 1},
    {222, 2, 740, {}, 0, 1},        {223, 2, 741, {}, 0, 1},           {224, 2, 742, {}, 0, 1},
    {225, 2, 743, {}, 0, 1},        {226, 2, 744, {}, 0, 1},           {227, 2, 768, {}, 0, 1},
    {228, 2, 745, {}, 0, 1},        {229, 2, 746, {}, 0, 1},           {230, 2, 747, {}, 0, 1},
    {231, 2, 748, {}, 0, 1},        {232, 2, 749, {}, 0, 1},           {233, 2, 751, {}, 2, 1},
    {234, 2, 752, {}, 2, 1},        {235, 2, 754, {}, 2, 0},           {239, 3, 5308, {}, 0, 1},
};

// Texts of the methods' default and second names, methods 1..14.
constexpr int kMethodName[15] = {0, 608, 607, 609, 610, 611, 612, 613, 614, 615, 616, 617, 618, 619, 620};
// Entry 0 is a filler that makes the method number the index. Method 14 has text 620 in both
// tables.
constexpr int kMethodShortName[15] = {0,   622, 621, 623, 624, 625, 626, 627,
                                      628, 629, 630, 631, 632, 633, 620};
// Not in numeric order: need 1 has text 699 and need 2 text 698.
constexpr int kNeedName[3] = {697, 699, 698};
constexpr int kPregnancyName[4] = {730, 731, 732, 733};
// Text 598 is skipped, so goal 4 cannot be derived by counting on from goal 3 (597).
constexpr int kGoalName[5] = {0, 595, 596, 597, 599};

// One set of choices for the whole module, not one per projection.
VK_TChartOptions gChartOptions;

// Searches by id because position says nothing about it: entry 1 has id 203. Returns null for an
// unknown id, which each caller must test.
const VK_TIndRec* Find(int id) {
  for (int i = 1; i <= VK_NumIndicators; ++i)
    if (VKIndicators[i].indID == id) return &VKIndicators[i];
  return nullptr;
}

}  // namespace

// Literals, not dictionary texts, so a language change leaves them as they are.
const plat::Array<std::string> VKAgeGroupNames =
    MakeArray<std::string>(0, {"All Ages", "15-19", "20-24", "25-29", "30-34", "35-39", "40-44", "45-49"});
const plat::Array<float> VKAgeUseFactor =
    MakeArray<float>(0, {1.08f, 1.02f, 1.02f, 1.03f, 1.04f, 1.12f, 1.33f, 2.08f});

plat::Array<VK_TIndRec> VKIndicators{1, VK_NumIndicators};
plat::Array<std::string> VKSectionNames{1, 3};

void InitVKDefinitions() {
  BuildVKIndicatorTable();
  gChartOptions = VK_TChartOptions{};
}

// Overwrites the entries in place and leaves the chart options alone, so it can be repeated after
// a language change without losing the user's choices.
void BuildVKIndicatorTable() {
  VKSectionNames[1] = GetStr(640);
  VKSectionNames[2] = GetStr(713);
  VKSectionNames[3] = GetStr(788);
  for (int i = 1; i <= VK_NumIndicators; ++i) {
    // The source rows count from 0 and the table from 1.
    const IndicatorRow& row = kIndicators[i - 1];
    VK_TIndRec& rec = VKIndicators[i];
    rec.indID = row.id;
    rec.sectID = row.section;
    rec.indName = GetStr(row.nameText);
    rec.DispParms = VK_byteSet(row.attributes);
    rec.rDec = row.decimals;
    rec.extract = row.extract;
  }
}

void GetVKChartOptions(VK_TChartOptions& options) {
  options = gChartOptions;
}
void SetVKChartOptions(const VK_TChartOptions& options) {
  gChartOptions = options;
}

// A section outside 1..3 raises the range error of the checked array, and name keeps its value.
void GetVKSectionName(int section, std::string& name) {
  name = VKSectionNames[section];
}

void GetVKIndicatorName(int id, std::string& name) {
  if (const VK_TIndRec* r = Find(id)) name = r->indName;
}

// The loop does not stop at a match, so the last entry with the name wins: if entries 2 (id 202)
// and 3 (id 201) read alike, the answer is 201. No match gives 0.
int GetVKIndicatorId(const std::string& name) {
  int id = 0;
  for (int i = 1; i <= VK_NumIndicators; ++i)
    if (VKIndicators[i].indName == name) id = VKIndicators[i].indID;
  return id;
}

// Appends without clearing, so a list passed in twice holds the names twice.
void ListVKSectionIndicators(int section, std::vector<std::string>& list) {
  for (int i = 1; i <= VK_NumIndicators; ++i)
    if (VKIndicators[i].sectID == section) list.push_back(VKIndicators[i].indName);
}

void GetVKIndicatorFlags(int id, VK_byteSet& flags) {
  if (const VK_TIndRec* r = Find(id)) flags = r->DispParms;
}

// 0 is also a valid setting, as for id 207, so the result cannot reveal an unknown id.
int GetVKIndicatorDecimals(int id) {
  const VK_TIndRec* r = Find(id);
  return r ? r->rDec : 0;
}

int GetVKIndicatorExtractFlag(int id) {
  const VK_TIndRec* r = Find(id);
  return r ? r->extract : 0;
}

// A method outside 1..14, the total 0 included, empties the name, unlike the need, pregnancy and
// goal look-ups, which leave it unchanged.
void GetVKMethodDefaultName(int method, std::string& name) {
  name = method >= 1 && method <= 14 ? GetStr(kMethodName[method]) : std::string();
}

void GetVKMethodShortName(int method, std::string& name) {
  name = method >= 1 && method <= 14 ? GetStr(kMethodShortName[method]) : std::string();
}

void GetVKNeedName(int need, std::string& name) {
  if (need >= 0 && need <= 2) name = GetStr(kNeedName[need]);
}

void GetVKPregnancyName(int kind, std::string& name) {
  if (kind >= 0 && kind <= 3) name = GetStr(kPregnancyName[kind]);
}

// Goals start at 1, so 0 is refused here, while need 0 and pregnancy kind 0 have texts of their
// own.
void GetVKGoalName(int goal, std::string& name) {
  if (goal >= 1 && goal <= 4) name = GetStr(kGoalName[goal]);
}
