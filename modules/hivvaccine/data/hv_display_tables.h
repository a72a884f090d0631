#pragma once
// The static, language-dependent tables of the HIV-vaccine module: the display indicators (31 slots, 30 of
// them used) with the names of their nine display sections, the names of the 19 interventions and the 8
// support functions, the order tables that map the numbers under which interventions and support
// functions stand in the data file to their indexes in the data object, and the display choices last
// accepted, from which every display's configuration starts. One copy for the program.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/gb_types.h"

// Members of an indicator's attribute set.
constexpr int HV_AttrSex = 1;           // the sex choice is offered
constexpr int HV_AttrSelection = 2;     // the list of risk groups (or categories) is shown
constexpr int HV_AttrDisaggregate = 3;  // disaggregation starts checked; charts take one selected item
constexpr int HV_AttrTableOnly = 4;     // carried by the two table-only indicators (22 and 28)

struct HV_TIndicatorRec {
  uint8_t IndId = 0;   // the number by which the indicator is named everywhere (not the slot)
  uint8_t SectId = 0;  // display section 1..9
  std::string Name;
  GB_TByteSet Attributes;
  uint8_t Decimals = 0;  // of the display table when values are not scaled
  uint8_t ExtractFlag = 0;
};

// The display choices last accepted, shared by every HIV-vaccine display: item indexes of the chart-type,
// interval and sex choices, the final year (a calendar year; -1, GB_LastYear: none, or the last year chosen,
// whichever it is by then), the scale flag and the list positions chosen (member i + 1 for list item i).
struct HV_TDisplayOptions {
  int8_t ChartTypeItem = 0;
  int8_t IntervalItem = 0;
  int32_t FinalYear = -1;
  int8_t SexItem = 0;
  bool ScaleValues = false;
  GB_TByteSet SelSet;
  bool operator==(const HV_TDisplayOptions&) const = default;
};

constexpr int HV_NumIndicatorSlots = 31;
// The total cost of the programme, which counts the AIDS impact's costs of care where it is active.
constexpr int HV_CostTableIndicator = 22;
constexpr int HV_NumSections = 9;

// Module start-up: the indicator table, the intervention order and names, the support-function order and
// names, and the display choices reset.
void InitHVDisplayTables();
// Fills the section names and slots 1..30 from the dictionary (also on a language change); slot 31 stays
// empty with id 0.
void LoadHVIndicatorTable();
void InitHVInterventionOrder();
void LoadHVInterventionNames();
void InitHVSupportFuncOrder();
void LoadHVSupportFuncNames();

// Section name n (1..9; plat::ERangeError otherwise).
void GetHVSectionName(int n, std::string& name);
// Lookups by id use the last slot with that id and leave the destination unchanged (or answer 0) when none.
void GetHVIndicatorName(int id, std::string& name);
int GetHVIndicatorId(const std::string& name);  // exact match; 0 when none
void ListHVSectionIndicators(int n, std::vector<std::string>& list);
void ListHVSectionIndicatorRecs(int n, std::vector<const HV_TIndicatorRec*>& list);
void GetHVIndicatorFlags(int id, GB_TByteSet& flags);
int GetHVIndicatorDecimals(int id);
int GetHVIndicatorExtractFlag(int id);

// Names by index (plat::ERangeError outside 1..19 and 1..8).
void GetHVInterventionName(int i, std::string& name);
void GetHVSupportFuncName(int i, std::string& name);

// The intervention index for data file number n (1..19; plat::ERangeError otherwise) and the first file
// number of an intervention (0 when none); the same for the support functions (1..8).
int GetHVInterventionOrder(int n);
int FindHVInterventionOrder(int i);
int GetHVSupportFuncOrder(int n);
int FindHVSupportFuncOrder(int i);

// The stored display choices: copied out and in. Module start-up resets them; a language change keeps them.
void GetHVDisplayOptions(HV_TDisplayOptions& options);
void SetHVDisplayOptions(const HV_TDisplayOptions& options);
