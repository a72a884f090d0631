/*
 * Keeps the PMTCT display indicators in one global table, filled with texts of the current
 * language, together with the section name and the last chart choices. The lookups scan that table
 * directly, so InitMTIndicatorTable has to run after the language texts are loaded and again
 * whenever they change. A name finds its id only in the language of the last fill.
 */
#include "modules/aidsimpact/pmtct/data/mt_indicators_table.h"

#include "framework/language.h"
#include "modules/demography/engine/qm_labels.h"

plat::Array<MT_TIndRec> MTIndicators(1, MT_NumIndicators);

namespace {

std::string gSectionName;
MT_TChartOptions gChartOptions;

// Entries 1..20: id (the result variable) and name text; the names are texts 1059..1078 in entry order.
constexpr int kIds[20] = {1, 19, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 27};

}  // namespace

void InitMTDefinitions() {
  InitMTIndicatorTable();
  gChartOptions = MT_TChartOptions{};
}

void InitMTIndicatorTable() {
  gSectionName = QMShortStr(GetStr(1636));
  // Clearing all 27 entries first leaves 21..27 with id 0 and an empty name, since the next loop
  // fills only 20.
  for (int i = 1; i <= MT_NumIndicators; ++i) {
    MTIndicators[i] = MT_TIndRec{};
    MTIndicators[i].extract = 0;
  }
  for (int i = 1; i <= 20; ++i) {
    MT_TIndRec& rec = MTIndicators[i];
    rec.indID = static_cast<uint8_t>(kIds[i - 1]);
    rec.sectID = 1;
    // Entry 2 (id 19) takes text 1060 and entry 20 (id 27) takes text 1078.
    rec.indName = QMShortStr(GetStr(1058 + i));
    rec.rDec = rec.indID == 10 ? 2 : 0;
    if (rec.indID == 27) rec.DispParms.set(MT_PieAttribute);
  }
}

void GetMTChartOptions(MT_TChartOptions& options) {
  options = gChartOptions;
}

void SetMTChartOptions(const MT_TChartOptions& options) {
  gChartOptions = options;
}

void GetMTSectionName(int section, std::string& name) {
  plat::CheckRange(section, 1, 1);
  name = gSectionName;
}

// Id 0 matches the unfilled entries, so it empties the name instead of leaving it unchanged.
void GetMTIndicatorName(int id, std::string& name) {
  for (int i = 1; i <= MT_NumIndicators; ++i)
    if (MTIndicators[i].indID == id) name = MTIndicators[i].indName;
}

uint8_t GetMTIndicatorId(const std::string& name) {
  uint8_t id = 0;
  for (int i = 1; i <= MT_NumIndicators; ++i)
    if (MTIndicators[i].indName == name) id = MTIndicators[i].indID;
  return id;
}

void ListMTSectionIndicators(int section, std::vector<std::string>& list) {
  for (int i = 1; i <= MT_NumIndicators; ++i)
    if (MTIndicators[i].sectID == section) list.push_back(MTIndicators[i].indName);
}

// The pointers lead into the global table, so a refill changes the records they show.
void ListMTSectionIndicatorRecs(int section, std::vector<const MT_TIndRec*>& list) {
  for (int i = 1; i <= MT_NumIndicators; ++i)
    if (MTIndicators[i].sectID == section) list.push_back(&MTIndicators[i]);
}

void GetMTIndicatorFlags(int id, std::bitset<256>& flags) {
  for (int i = 1; i <= MT_NumIndicators; ++i)
    if (MTIndicators[i].indID == id) flags = MTIndicators[i].DispParms;
}

uint8_t GetMTIndicatorDecimals(int id) {
  uint8_t d = 0;
  for (int i = 1; i <= MT_NumIndicators; ++i)
    if (MTIndicators[i].indID == id) d = MTIndicators[i].rDec;
  return d;
}

uint8_t GetMTIndicatorExtractFlag(int id) {
  uint8_t e = 0;
  for (int i = 1; i <= MT_NumIndicators; ++i)
    if (MTIndicators[i].indID == id) e = MTIndicators[i].extract;
  return e;
}
