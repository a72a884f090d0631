#pragma once
// Fiscal space (module 21): how much money could flow to health in each open projection under three
// scenarios of GDP, government revenue, the health share of government spending, external aid and
// private spending, year by year over the health-system analysis years. Per projection: the GDP series,
// four baseline percentages, the scenarios' names and assumptions, the results (ten financial indicators
// and six fiscal-space-for-health series by scenario and year) and the source notes of the three input
// sheets. Module-wide: the display indicators, the row and series names and the chart options.
//
// Year index t is calendar year firstYear + t - 1. Every accessor range-checks its indexes (projection
// 1..10, scenario 1..3, year index 1..101, ...) and raises plat::ERangeError outside them; asking for a
// slot without data raises plat::EError.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/array.h"

constexpr int FS_MaxYears = 101;
// The ranges the editors allow, which the data file keeps too: amounts (GDP), percentages of a whole
// (revenue, health share, aid and private spending), percentages of the baseline (GDP adjustment, aid and
// private multipliers); none below 0.
constexpr double FS_MaxAmount = 9999999999.0;
constexpr double FS_MaxSharePercent = 100.0;
constexpr double FS_MaxBaselinePercent = 10000.0;
constexpr int FS_NumScenarios = 3;
constexpr int FS_NumFinancialInds = 10;
constexpr int FS_NumFSHTypes = 3;
constexpr int FS_NumFSHDataTypes = 2;
constexpr int FS_NumEditors = 3;
constexpr int FS_NumIndicators = 3;
// The scenario targets that start at a baseline percentage: 1 government revenue (domestRevenPropGDP, from
// govTotRevenuePercGDP), 2 the health share of government spending (govHlthExpPropGovExp, from
// govHlthExpPercTotGovExp).
constexpr int FS_NumTargets = 2;

struct FS_TChartOptRec {
  uint8_t prevIndicator = 0;
  uint8_t chartType = 1;
  uint8_t interval = 0;
  uint8_t currProj = 1;
  uint8_t scenario = 1;
  uint8_t financialInd = 1;
  uint8_t FSHType = 1;
  uint8_t FSHDataType = 1;
  uint8_t dim = 0;
  int32_t firstYr = 1;
  int32_t finalYr = 1;
  bool chartTable = false;
  bool operator==(const FS_TChartOptRec&) const = default;
};

struct FS_TIndRec {
  uint8_t indID = 0;
  uint8_t sectID = 0;
  uint8_t rDec = 0;
  uint8_t extract = 0;
  std::string indName;
};

using FS_TScenarioAr = plat::Array<double>;  // 1..3

class TFSData {
public:
  TFSData(int32_t FirstYear, int32_t FinalYear, const std::string& FileName);
  bool operator==(const TFSData&) const = default;

  int32_t firstYear = 0;
  int32_t finalYear = 0;
  uint8_t finalYrIndex = 0;
  bool dataChanged = false;
  bool projectionValid = false;
  std::string fileName;
  plat::Array<double> GDP{1, FS_MaxYears, 0.0};
  double govTotRevenuePercGDP = 0.0;
  double govHlthExpPercTotGovExp = 0.0;
  double externalAidPercGDP = 0.0;
  double privExpendPercGDP = 0.0;
  plat::Array<std::string> scenarioNames{1, FS_NumScenarios};
  FS_TScenarioAr domestRevenPropGDP{1, FS_NumScenarios, 0.0};
  FS_TScenarioAr govHlthExpPropGovExp{1, FS_NumScenarios, 0.0};
  FS_TScenarioAr IMFGDPAdjustment{1, FS_NumScenarios, 0.0};
  FS_TScenarioAr externalAidMultiplier{1, FS_NumScenarios, 0.0};
  FS_TScenarioAr privExpendMultiplier{1, FS_NumScenarios, 0.0};
  // Per target 1..2 and scenario: 1 when the planner set the target, 0 while it follows its baseline
  // percentage (a new projection's targets, and those the planner has not touched).
  plat::Array2<uint8_t> targetSet{1, FS_NumTargets, 1, FS_NumScenarios, 0};
  plat::Array3<double> financialIndicData{1, FS_NumFinancialInds, 1, FS_NumScenarios, 1, FS_MaxYears, 0.0};
  plat::Array4<double> financSpaceHealthIndicData{
      1, FS_NumFSHTypes, 1, FS_NumFSHDataTypes, 1, FS_NumScenarios, 1, FS_MaxYears, 0.0};
  plat::Array<std::vector<std::string>> FSEditorSources{1, FS_NumEditors};
};

// ---- Projection table
void InitFSDataSlots();
void FreeAllFSData();
// Puts new data into slot p (an object already there is freed first). More than 255 years raise
// plat::ERangeError and leave the slot empty.
bool CreateFSData(int p, int32_t FirstYear, int32_t FinalYear, const std::string& FileName);
void FreeFSData(int p);
// Frees slot p and moves slots p+1..10 down one place.
void RemoveFSData(int p);
void ChangeFSFinalYear(int p, int32_t FinalYear);
bool FSDataExists(int p);
uint8_t GetFSProjCount();
bool AllFSProjectionsValid();
TFSData& FSData(int p);

// ---- Field accessors
#define FS_SCALAR_ACCESSORS(X)                                \
  X(FirstYear, int32_t, firstYear)                            \
  X(FinalYear, int32_t, finalYear)                            \
  X(FinalYrIndex, uint8_t, finalYrIndex)                      \
  X(DataChanged, bool, dataChanged)                           \
  X(ProjectionValid, bool, projectionValid)                   \
  X(GovTotRevenuePercGDP, double, govTotRevenuePercGDP)       \
  X(GovHlthExpPercTotGovExp, double, govHlthExpPercTotGovExp) \
  X(ExternalAidPercGDP, double, externalAidPercGDP)           \
  X(PrivExpendPercGDP, double, privExpendPercGDP)

#define FS_SCENARIO_ACCESSORS(X)                  \
  X(DomestRevenPropGDP, domestRevenPropGDP)       \
  X(GovHlthExpPropGovExp, govHlthExpPropGovExp)   \
  X(IMFGDPAdjustment, IMFGDPAdjustment)           \
  X(ExternalAidMultiplier, externalAidMultiplier) \
  X(PrivExpendMultiplier, privExpendMultiplier)

#define FS_DECLARE_SCALAR(Name, Type, field) \
  Type GetFS##Name(int p);                   \
  void SetFS##Name(int p, Type value);
FS_SCALAR_ACCESSORS(FS_DECLARE_SCALAR)
#undef FS_DECLARE_SCALAR
#define FS_DECLARE_SCENARIO(Name, field) \
  double GetFS##Name(int p, int s);      \
  void SetFS##Name(int p, int s, double value);
FS_SCENARIO_ACCESSORS(FS_DECLARE_SCENARIO)
#undef FS_DECLARE_SCENARIO

void SetFSFileName(int p, const std::string& name);
std::string GetFSFileName(int p);
std::string GetFSScenarioName(int p, int s);
void SetFSScenarioName(int p, int s, const std::string& name);
// The name a new projection gives scenario s (1..3): low, base and high.
std::string FSDefaultScenarioName(int s);
// What names scenario s of projection p on charts, tables and captions: its name, or the default name while
// it has none (a file may hold empty names).
std::string FSScenarioLabel(int p, int s);
// A new projection's scenarios: the default names, and assumptions that change nothing: the revenue and
// health-share targets following the baseline percentages (not set by the planner), GDP adjustment and both
// multipliers 100 %. Without them a new projection's GDP, aid and private spending would fall to 0 by the
// final year.
void SetFSNeutralAssumptions(int p);
// Target `target` (1..2, FS_NumTargets) of scenario s: set by the planner, or following its baseline.
bool GetFSTargetSet(int p, int target, int s);
void SetFSTargetSet(int p, int target, int s, bool set);
// The baseline percentage that target `target` (1..2) starts from.
double GetFSTargetBaseline(int p, int target);
// The value of target `target` (1..2) of scenario s.
double GetFSTarget(int p, int target, int s);
// Every target the planner has not set takes its baseline percentage (after the baseline changed).
void FSFollowBaselineTargets(int p);
// A target that differs from its baseline percentage is the planner's (a file written before the targets
// were marked says no more than that).
void FSMarkTargetsThatDiffer(int p);
double GetFSGDP(int p, int t);
void SetFSGDP(int p, int t, double value);
// A new GDP for the base year index F: the years after it follow at the growth rates they had (each scaled
// by value / the old base), so that the path keeps its shape from the new base. With no old base (0) the
// later years keep their values, or, when none of them has one, take the base (no growth known).
void SetFSBaseGDP(int p, int F, double value);
double GetFSFinancialIndicData(int p, int ind, int s, int t);
void SetFSFinancialIndicData(int p, int ind, int s, int t, double value);
double GetFSFinancSpaceHealthIndicData(int p, int type, int unit, int s, int t);
void SetFSFinancSpaceHealthIndicData(int p, int type, int unit, int s, int t, double value);
std::vector<std::string> GetFSEditorSources(int p, int sheet);
void SetFSEditorSources(int p, int sheet, const std::vector<std::string>& lines);

// ---- Module-wide tables (texts from the loaded dictionary)
// Builds every table and resets the chart options.
void InitFSTables();
// The names of rows, series and indicators from the dictionary loaded: at start and again after a language
// change, so that the editors and displays opened after it (the simplified form's among them) speak it.
void FillFSNameTables();
// The display indicators and the module's menu caption; again on a language change.
void BuildFSIndicatorTable();
std::string GetFSModuleName();
void ResetFSChartOptions();
void GetFSChartOptions(FS_TChartOptRec& rec);
void SetFSChartOptions(const FS_TChartOptRec& rec);
// The name of indicator indID; empty when no entry has it.
std::string GetFSIndicatorName(int indID);
// The id of the last indicator named `name`; 0 when none is.
int GetFSIndicatorID(const std::string& name);
void ListFSSectionIndicators(int section, std::vector<std::string>& names);
void ListFSSectionIndicatorRecs(int section, std::vector<const FS_TIndRec*>& recs);
// Decimals shown for indicator indID; 0 when no entry has it.
int GetFSIndicatorDecimals(int indID);
std::string GetFSBaselineRevenueName(int n);      // 1..3
std::string GetFSBaselineExpenditureName(int n);  // 1..3
std::string GetFSAssumptionName(int n);           // 1..5
std::string GetFSHTypeName(int n);                // 1..3
std::string GetFSHDataTypeName(int n);            // 1..2
std::string GetFSFinancialIndicName(int n);       // 1..10

// ---- Country defaults, from the program folder's "FS" databases
// GDP of the country's six data years (those not before the first health-system year), the growth of the
// last data year with a figure continued to year index 101 (computed from the data years, stored from the
// first health-system year on). A country without a line leaves the GDP as it was; one without two data
// years with a figure, the last two of them above 0, gets no continuation.
// A missing database raises plat::EInOutError; a data cell that is not a number plat::EConvertError.
void LoadFSGDPDefaults(int p, int countryCode);
// Government revenue (percent of GDP), government health expenditure (percent of government expenditure),
// external aid and private health expenditure (percent of GDP) of the country; a cell that is not a number
// counts as 0.
void LoadFSEconomicIndicatorDefaults(int p, int countryCode);
