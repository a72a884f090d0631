/*
 * Builds the table of AIDS-impact indicators and section names from constant rows of text numbers,
 * and answers lookups on it. Names are copied in when the table is filled, so FillZRIndicatorTable
 * has to run before the first lookup and again after a language change. The lookups by id or name
 * scan the filled table rather than the constant rows, so they see the current names. The display
 * choices are held apart from the table and survive a refill.
 */
#include "modules/aidsimpact/data/zr_indicators_table.h"

#include "framework/language.h"
#include "modules/demography/engine/qm_labels.h"

plat::Array<ZR_TIndRec> ZRIndicators(1, ZR_NumIndicators);
plat::Array<std::string> ZRSectionNames(1, ZR_NumSections);

namespace {

ZR_TChartOptions gChartOptions;

// One used entry of the table. Position counts from 1 and decides the order in which a section
// lists its indicators; nameText is the number of a language text, not the text itself.
struct Row {
  int position;
  int id;
  int section;
  int nameText;
  bool ownTable;  // attribute 2
  int extract;
};

// The used positions; positions 2..10 and 41..54 stay empty.
constexpr Row kRows[] = {
    {1, 111, 9, 52, false, 1},     {11, 110, 9, 62, false, 1},    {12, 113, 9, 64, true, 0},
    {13, 114, 10, 65, false, 1},   {14, 115, 10, 66, false, 1},   {15, 116, 10, 67, false, 1},
    {16, 117, 10, 68, false, 1},   {17, 118, 10, 69, false, 1},   {18, 119, 10, 70, false, 1},
    {19, 120, 10, 71, false, 1},   {20, 121, 10, 72, false, 1},   {21, 122, 10, 78, false, 1},
    {22, 123, 10, 80, false, 1},   {23, 124, 10, 76, false, 1},   {24, 125, 10, 83, false, 1},
    {25, 126, 10, 86, false, 2},   {26, 127, 10, 73, false, 0},   {27, 139, 10, 84, false, 0},
    {28, 143, 11, 1596, false, 1}, {29, 144, 11, 1597, false, 1}, {30, 145, 11, 1599, false, 1},
    {31, 146, 11, 1600, false, 1}, {32, 147, 11, 1601, false, 1}, {33, 148, 11, 809, false, 1},
    {34, 149, 11, 1585, false, 1}, {35, 150, 11, 812, false, 1},  {36, 151, 11, 1602, false, 1},
    {37, 152, 11, 1603, false, 1}, {38, 153, 11, 1604, false, 1}, {39, 154, 11, 3490, false, 1},
    {40, 155, 11, 1605, true, 1},
};

// Section names: one text, or two joined by a blank (second 0: none).
constexpr int kSectionTexts[ZR_NumSections][2] = {{355, 0}, {510, 512}, {510, 513}, {2897, 2898},
                                                  {403, 0}, {1870, 0},  {1871, 0},  {405, 0},
                                                  {23, 0},  {75, 0},    {1598, 0},  {88, 0}};

}  // namespace

void InitZRIndicatorTable() {
  FillZRIndicatorTable();
  gChartOptions = ZR_TChartOptions{};
}

void FillZRIndicatorTable() {
  for (int s = 1; s <= ZR_NumSections; ++s) {
    std::string name = GetStr(kSectionTexts[s - 1][0]);
    // Section 2, for example, joins texts 510 and 512 with a blank, while section 1 has 0 as its
    // second number and keeps text 355 alone.
    if (kSectionTexts[s - 1][1] != 0) name += " " + GetStr(kSectionTexts[s - 1][1]);
    ZRSectionNames[s] = QMShortStr(name);
  }
  // Clears all positions first, because the rows below cover only some of them and a refill must
  // leave nothing old in a record, such as a flag in DispParms, which is only ever set here.
  for (int i = 1; i <= ZR_NumIndicators; ++i) ZRIndicators[i] = ZR_TIndRec{};
  for (const Row& r : kRows) {
    ZR_TIndRec& rec = ZRIndicators[r.position];
    rec.sectID = static_cast<uint8_t>(r.section);
    rec.indID = static_cast<uint8_t>(r.id);
    rec.indName = QMShortStr(GetStr(r.nameText));
    if (r.ownTable) rec.DispParms.set(ZR_OwnTableAttribute);
    rec.rDec = 0;
    rec.extract = static_cast<uint8_t>(r.extract);
  }
}

void GetZRChartOptions(ZR_TChartOptions& options) {
  options = gChartOptions;
}

void SetZRChartOptions(const ZR_TChartOptions& options) {
  gChartOptions = options;
}

void GetZRSectionName(int section, std::string& name) {
  name = ZRSectionNames[section];
}

void GetZRIndicatorName(int id, std::string& name) {
  for (int i = 1; i <= ZR_NumIndicators; ++i)
    if (ZRIndicators[i].indID == id) name = ZRIndicators[i].indName;
}

uint8_t GetZRIndicatorId(const std::string& name) {
  uint8_t id = 0;
  // When several entries share a name, the one at the highest position wins, so a name identifies
  // an indicator only while the language texts differ.
  for (int i = 1; i <= ZR_NumIndicators; ++i)
    if (ZRIndicators[i].indName == name) id = ZRIndicators[i].indID;
  return id;
}

void ListZRSectionIndicators(int section, std::vector<std::string>& list) {
  // Section 0 matches the unused positions and would append 23 empty names (positions 2..10 and
  // 41..54).
  for (int i = 1; i <= ZR_NumIndicators; ++i)
    if (ZRIndicators[i].sectID == section) list.push_back(ZRIndicators[i].indName);
}

void GetZRIndicatorFlags(int id, ZR_TAttributeSet& flags) {
  // A caller that reuses one set for several ids should clear it between calls, or an unknown id
  // leaves the previous flags in it.
  for (int i = 1; i <= ZR_NumIndicators; ++i)
    if (ZRIndicators[i].indID == id) flags = ZRIndicators[i].DispParms;
}

uint8_t GetZRIndicatorDecimals(int id) {
  uint8_t d = 0;
  for (int i = 1; i <= ZR_NumIndicators; ++i)
    if (ZRIndicators[i].indID == id) d = ZRIndicators[i].rDec;
  return d;
}

uint8_t GetZRIndicatorExtractFlag(int id) {
  uint8_t e = 0;
  // Id 0 matches the unused positions, whose record default is 1, so it returns 1; an id found
  // nowhere returns 0.
  for (int i = 1; i <= ZR_NumIndicators; ++i)
    if (ZRIndicators[i].indID == id) e = ZRIndicators[i].extract;
  return e;
}
