#pragma once
// The PMTCT display indicators (one section; the id of an indicator is the result variable it shows), the
// section name and the display choices the configuration form starts from.

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/aidsimpact/data/zr_indicators_table.h"
#include "platform/core/array.h"

constexpr int MT_NumIndicators = 27;
constexpr int MT_PieAttribute = 1;  // bit of DispParms: shown as the pie of the cost breakdown

// The display-indicator record every module shares.
using MT_TIndRec = ZR_TIndRec;

struct MT_TChartOptions {
  uint8_t ChartType = 0;  // item index of the chart-type choice
  uint8_t Interval = 0;   // item index of the interval choice
  uint8_t Spare = 0;      // kept, not used by any form
  // The final year of the last OK, a calendar year; -1 (GB_LastYear) = none chosen, or the last year chosen:
  // the dialog then starts at the last year, whichever it is by then.
  int32_t FinalYear = -1;
  bool ScaleValues = false;
  std::bitset<256> Set1, Set2;  // kept, not used by any form
  bool operator==(const MT_TChartOptions&) const = default;
};

extern plat::Array<MT_TIndRec> MTIndicators;  // [1..27]

// Fills the table and resets the display choices (module initialisation).
void InitMTDefinitions();
// (Re)fills the section name and the table from the current language; the display choices stay.
void InitMTIndicatorTable();

void GetMTChartOptions(MT_TChartOptions& options);
void SetMTChartOptions(const MT_TChartOptions& options);

// Every lookup scans entries 1..27 and keeps the last match; entries 21..27 have id 0 and an empty name.
void GetMTSectionName(int section, std::string& name);  // only section 1 exists; others plat::ERangeError
void GetMTIndicatorName(int id, std::string& name);     // name unchanged when no entry has the id
uint8_t GetMTIndicatorId(const std::string& name);      // exact, case-sensitive; 0 when none
void ListMTSectionIndicators(int section, std::vector<std::string>& list);  // appends, table order
void ListMTSectionIndicatorRecs(int section, std::vector<const MT_TIndRec*>& list);
void GetMTIndicatorFlags(int id, std::bitset<256>& flags);  // unchanged when no entry has the id
uint8_t GetMTIndicatorDecimals(int id);                     // 0 when none
uint8_t GetMTIndicatorExtractFlag(int id);                  // 0 for every id
