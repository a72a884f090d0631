#pragma once
// The module-wide tables of child survival: the display indicators, the names of causes, maternal causes,
// age groups and vaccine-effect columns, the orders in which causes are shown and stored, the notes on
// some interventions' coverage rows, the interventions that do not apply to a projection, the last
// display configuration and the two remembered answers of the older-file question. Texts come from the
// dictionary; CSUnitInit builds the tables at module start, FillCSIndicatorTable again after a language
// change.

#include <cstdint>
#include <string>
#include <vector>

#include "modules/childsurvival/engine/cs_data.h"

constexpr int CS_NumIndicatorRecs = 23;

struct TCSIndicatorRec {
  uint8_t id = 0;
  uint8_t section = 0;
  std::string name;
  CS_ByteSet attributes;  // 1 age-group choice; 2, 3 line/bar choice; 4 years from the impact base year;
                          // 5, 6 further chart types; 7 chart values without decimals; 8 all interventions
  uint8_t decimals = 0;
  uint8_t extractFlag = 0;
};

// The choices of the last child-survival display.
struct CS_TChartOptions {
  int8_t ChartType = 0;
  int8_t Interval = 0;
  int8_t ScaleValues = 0;
  int8_t GroupingPerc = 0;
  int8_t ageCohort = 0;
  int8_t CohortOrYear = 0;
  int8_t Dim = 0;
  int32_t CurrentProj = 0;
  int32_t FirstYear = 0;
  int32_t FinalYear = 0;
  bool ChartTable = false;
  bool ShowAllInter = false;
};

// Builds the tables: indicator table, display configuration defaults, cause and maternal orders,
// intervention notes, the editor-mode byte 0 and the remembered reset answer False.
void CSUnitInit();

// ---- Indicator table (lookups scan all 23 records; the last record with the id wins)
void FillCSIndicatorTable();
void GetCSSectionName(int n, std::string& name);     // n = 1; any other n raises plat::ERangeError
void GetCSIndicatorName(int id, std::string& name);  // unchanged when no record has the id
uint8_t GetCSIndicatorId(const std::string& name);   // 0 when none
void ListCSSectionIndicators(int n, std::vector<std::string>& list);
void ListCSSectionIndicatorRecs(int n, std::vector<const TCSIndicatorRec*>& list);
void GetCSIndicatorFlags(int id, CS_ByteSet& set);  // unchanged when no record has the id
uint8_t GetCSIndicatorDecimals(int id);
uint8_t GetCSIndicatorExtractFlag(int id);

// ---- Labels (empty outside the range)
std::string GetCSCauseName(int c);
std::string GetCSCauseLabel(int c);
std::string GetCSMatCauseName(int m);
std::string GetCSAgeGroupName(int a);
std::string GetCSAgeYearLabel(int x);  // single year of age 0..4
std::string GetCSVaccEffColumnName(int k);

// ---- Orders and mappings
int GetCSCauseAtPosition(int pos);     // 1..16; other positions raise plat::ERangeError
int GetCSCausePosition(int c);         // first position of cause c; 0 when none
int GetCSMatCauseAtPosition(int pos);  // 1..12 (0 for 4 and 11); other positions raise plat::ERangeError
int GetCSMatCausePosition(int m);      // first position of m; 0 when none (4 for m = 0)
// The vaccine (1..8 dimension of VaccineEff) of intervention slot i: 53..57 give 1..5, 50 gives 6, any
// other slot 0.
int GetCSVaccineOfInterv(int i);
void GetCSIntervNote(int i, std::string& note);
// Interventions that do not apply to projection p: 51 and 71 when HealthStatus[1][0] is 0, 52 and 69 when
// HealthStatus[2][0] is 0, 15 when the IPTp box is off.
void GetCSExcludedInterventions(int p, CS_ByteSet& set);
// The caption (text number) of the coverage editor's page that holds intervention group g (1..7); 0 for any
// other g.
int GetCSCoverageGroupPageText(int g);

// ---- Display configuration and remembered answers
void GetCSChartOptions(CS_TChartOptions& options);
void SetCSChartOptions(const CS_TChartOptions& options);
bool GetCSOldVerDontAsk();
void SetCSOldVerDontAsk(bool value);
bool GetCSOldVerResetDefaults();
void SetCSOldVerResetDefaults(bool value);
void SetCSEditorModeFlag(uint8_t value);
