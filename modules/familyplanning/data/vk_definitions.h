#pragma once
// The family-planning module's fixed vocabulary: names of methods, needs, pregnancy kinds, goals and age
// groups, the age factors of the index of contraception, the table of the 39 display indicators (what the
// Display submenu, the configuration form, the display tables and the extract tool offer) and the display
// choices the module remembers between displays. Every name a user sees is a language text, fetched when
// the table is built (module start and language change); only the age-group labels are fixed.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/gb_types.h"
#include "platform/core/array.h"

// A set of byte values 0..255: the display selections (methods, sources, age groups, needs, pregnancy
// kinds) and the attribute sets of the indicators.
using VK_byteSet = GB_TByteSet;

// Attribute numbers of an indicator's DispParms.
enum : uint8_t {
  VK_AttrByMethod = 1,
  VK_AttrBySource = 2,
  VK_AttrByAge = 3,
  VK_AttrByNeed = 4,
  VK_AttrByPregnancy = 5,
  VK_AttrMethodsApart = 6,   // methods are always shown apart
  VK_AttrNoTotalColumn = 7,  // tables get no total column
  VK_AttrSummaryTable = 8,   // a summary table, not a series
};

struct VK_TIndRec {
  uint8_t indID = 0;     // 201..239, unique; not its position in the table
  uint8_t sectID = 0;    // display section 1..3
  std::string indName;   // in the current language
  VK_byteSet DispParms;  // attribute numbers
  uint8_t rDec = 0;      // decimals of display tables
  uint8_t extract = 0;   // non-zero: offered by the extract tool
};

constexpr int VK_NumIndicators = 39;

// The remembered display choices.
struct VK_TChartOptions {
  int8_t ChartType = 0;
  int8_t Interval = 0;
  int8_t FinalYearItem = -1;  // item of the configuration form; -1 (held as 255 in files) = none
  uint8_t ScaleValues = 0;
  VK_byteSet MethodSet;
  VK_byteSet SourceSet;
  VK_byteSet AgeSet;
  VK_byteSet NeedSet;
  VK_byteSet PregSet;
  bool operator==(const VK_TChartOptions&) const = default;
};

// Labels of age groups 0..7, not translated: "All Ages", "15-19" .. "45-49".
extern const plat::Array<std::string> VKAgeGroupNames;
// The factor of prevalence x effectiveness in the index of contraception, ages 0..7.
extern const plat::Array<float> VKAgeUseFactor;

extern plat::Array<VK_TIndRec> VKIndicators;     // [1..39]
extern plat::Array<std::string> VKSectionNames;  // [1..3]

// Module start: builds the indicator table and resets the remembered display choices (chart type 0,
// interval 0, no final year, no scaling, empty selections).
void InitVKDefinitions();
// (Re)fills the section names and the indicator table from the current language.
void BuildVKIndicatorTable();

void GetVKChartOptions(VK_TChartOptions& options);
void SetVKChartOptions(const VK_TChartOptions& options);

// Section name 1..3; any other number raises plat::ERangeError.
void GetVKSectionName(int section, std::string& name);
// The name of the indicator with that id; name unchanged when no entry has it.
void GetVKIndicatorName(int id, std::string& name);
// The id of the last entry in table order whose name equals `name` exactly; 0 when none.
int GetVKIndicatorId(const std::string& name);
// Appends the names of the section's indicators in table order.
void ListVKSectionIndicators(int section, std::vector<std::string>& list);
// DispParms of the indicator; flags unchanged when no entry has the id.
void GetVKIndicatorFlags(int id, VK_byteSet& flags);
int GetVKIndicatorDecimals(int id);     // 0 when no entry has the id
int GetVKIndicatorExtractFlag(int id);  // 0 when no entry has the id

// Names of methods 1..14 (empty for any other number).
void GetVKMethodDefaultName(int method, std::string& name);
void GetVKMethodShortName(int method, std::string& name);
// Names of needs 0..2, pregnancy kinds 0..3 and goals 1..4; the output is unchanged for any other number.
void GetVKNeedName(int need, std::string& name);
void GetVKPregnancyName(int kind, std::string& name);
void GetVKGoalName(int goal, std::string& name);
