#pragma once
// The AIDS-impact display indicators (what the displays, summary tables and the extract tool offer),
// looked up by id or by name, the names of the twelve display sections and the display choices that the
// configuration form starts from.

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/array.h"

constexpr int ZR_NumIndicators = 54;
constexpr int ZR_NumSections = 12;

// Attribute flags of DispParms.
constexpr int ZR_BySexAttribute = 1;     // shown by sex (no AIDS-impact indicator has it)
constexpr int ZR_OwnTableAttribute = 2;  // shown by a table of its own; left out of the cost total

using ZR_TAttributeSet = std::bitset<256>;

struct ZR_TIndRec {
  uint8_t indID = 0;    // indicator id
  uint8_t sectID = 0;   // display section 1..12; 0 for an empty position
  std::string indName;  // name in the current language (at most 255 bytes)
  ZR_TAttributeSet DispParms;
  uint8_t rDec = 0;     // decimals of display tables
  uint8_t extract = 1;  // 0 not offered by the extract tool, 1 offered, 2 offered and handled apart
};

// The display choices remembered between uses of the configuration form (not saved).
struct ZR_TChartOptions {
  uint8_t ChartType = 0;  // item index of the chart-type choice
  uint8_t Interval = 0;   // item index of the interval choice
  // The final year chosen last, a calendar year; -1 (GB_LastYear) = the last year, whichever it is by then.
  int32_t FinalYear = -1;
  uint8_t Sex = 0;  // item index of the sex choice
  bool ScaleValues = false;
  bool operator==(const ZR_TChartOptions&) const = default;
};

extern plat::Array<ZR_TIndRec> ZRIndicators;     // [1..54]
extern plat::Array<std::string> ZRSectionNames;  // [1..12]

// Fills the table and resets the display choices (module initialisation).
void InitZRIndicatorTable();
// (Re)fills the section names and the table from the current language; the display choices stay.
void FillZRIndicatorTable();

void GetZRChartOptions(ZR_TChartOptions& options);
void SetZRChartOptions(const ZR_TChartOptions& options);

// Every lookup scans all 54 positions and keeps the last match; the empty positions carry id 0 and an
// empty name, so id 0 finds them.
void GetZRSectionName(int section, std::string& name);  // section outside 1..12: plat::ERangeError
void GetZRIndicatorName(int id, std::string& name);     // name unchanged when no entry has the id
uint8_t GetZRIndicatorId(const std::string& name);      // exact, case-sensitive; 0 when none
// Appends the names of the section's entries in table order (the list is not cleared).
void ListZRSectionIndicators(int section, std::vector<std::string>& list);
void GetZRIndicatorFlags(int id, ZR_TAttributeSet& flags);  // flags unchanged when no entry has the id
uint8_t GetZRIndicatorDecimals(int id);                     // 0 when none
uint8_t GetZRIndicatorExtractFlag(int id);                  // 0 when none
