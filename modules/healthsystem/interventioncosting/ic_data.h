#pragma once
// Intervention costing (module 19): per open projection the costing inputs of the 75 interventions of the
// intervention list (delivery-channel shares, cost per case, population in need, visits and hospital days,
// the ingredients and the staff time of each intervention), the price table of 185 drugs and supplies,
// and the results of the last calculation.
//
// In every per-intervention field with a first index 1..2 (except the delivery-channel shares), 1 holds
// the shipped default and 2 the value in use. An intervention's ingredient and staff objects are held by
// value in its record, so a copied record is a copy: changing it changes nothing stored until it is set
// back.
//
// The table of 10 data objects follows the projection slots. Every accessor range-checks the projection
// index and its other indexes and raises plat::ERangeError outside them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/array.h"

constexpr int IC_NumInterventions = 75;
constexpr int IC_NumLevels = 4;
constexpr int IC_NumIngredients = 185;
constexpr int IC_MaxStaffTypes = 30;
constexpr int IC_NumCalcStaffTypes = 12;  // the default staff types the results report
constexpr int IC_MaxYears = 101;
constexpr int IC_NumIndicators = 8;

// The ranges the editors allow, which the files' readers hold the values to as well.
constexpr double IC_MaxPopInNeed = 10000;         // percent of the target population
constexpr double IC_MaxPercDeliv = 100;           // percent of the cases delivered at a level
constexpr double IC_MaxCostPerCase = 9999999999;  // cost per case (made from the ingredients)
constexpr double IC_MaxPerCaseEntry = 9999;       // every ingredient and staff value per case
constexpr double IC_MaxUnitCost = 9999999;        // the unit cost of a drug or supply
constexpr int IC_MaxVisitsPerCase = 999;          // outpatient visits and hospital days per case

// Interventions 67..72 take their population in need for the first year of analysis only; the later
// years follow from it as child survival's prevention averts deaths of their cause.
constexpr bool ICNeedFollowsPrevention(int n) {
  return n >= 67 && n <= 72;
}

// One ingredient (drug or supply) of one intervention; second index of every field = level 1..4.
struct IC_TIngredientsObj {
  int32_t ingrID = 0;  // number 1..185 in the price table; 0 when no entry has its master id
  int32_t intID = 0;   // intervention slot
  plat::Array2<int32_t> timesPerDay{1, 2, 1, IC_NumLevels, 0};
  plat::Array2<int32_t> daysPerCase{1, 2, 1, IC_NumLevels, 0};
  plat::Array2<double> coverage{1, 2, 1, IC_NumLevels, 0.0};  // percent of cases that receive it
  plat::Array2<double> number{1, 2, 1, IC_NumLevels, 0.0};    // units per dose
};

// One staff type's share of one intervention.
struct IC_TStaffObj {
  uint8_t staffID = 0;
  int32_t intID = 0;
  plat::Array<int32_t> percTreatedBy{1, 2, 0};
  plat::Array<int32_t> numOfDays{1, 2, 0};
  plat::Array<double> minutes{1, 2, 0.0};
};

struct IC_TIntervRec {
  plat::Array<int32_t> visitsPerCase{1, 2, 0};
  plat::Array<int32_t> hospDaysPerCase{1, 2, 0};
  // First index 1 = the first costing year, 2 = the final costing year.
  plat::Array2<double> percDelivAtChanLevel{1, 2, 1, IC_NumLevels, 0.0};
  plat::Array2<double> costPerCase{1, 2, 1, IC_NumLevels, 0.0};
  plat::Array2<double> popInNeed{1, 2, 1, IC_MaxYears, 0.0};  // percent of the target population
  std::optional<std::vector<IC_TIngredientsObj>> ingredientList;
  std::optional<std::vector<IC_TStaffObj>> staffList;
};

struct IC_TIngredientRec {
  int32_t mstIngrID = 0;
  int32_t ingrID = 0;
  plat::Array<double> unitCost{1, 2, 0.0};
  std::string name;
};

struct IC_TIndRec {
  uint8_t indID = 0;
  uint8_t sectID = 0;
  uint8_t rDec = 0;
  uint8_t extract = 0;
  std::string indName;
};

struct IC_TChartOptRec {
  uint8_t chartType = 0;
  uint8_t dim = 2;
  uint8_t currProj = 1;
  uint8_t delivChanLev = 1;
  int32_t firstYr = 0;
  int32_t finalYr = -1;
  bool chartTable = false;
};

using IC_TIntervChanYear = plat::Array3<double>;  // [1..75, 1..4, 1..101]

// Where the shipped population in need of a projection came from: no line of the incidence table for its
// country (every intervention starts at 0 %), the country's own line (the model countries), or a line that
// carries the illustrative values of the country's regional model country.
enum class TICNeedDefaults { None, Own, RegionalModel };

class TICData {
public:
  TICData(int32_t FirstYear, int32_t FinalYear, const std::string& FileName);

  int32_t firstYear = 0;
  int32_t finalYear = 0;
  int32_t finalYrIndex = 0;
  bool dataChanged = false;
  bool projectionValid = false;
  plat::Array<std::string> fileNames{1, 2};
  plat::Array<double> drugPriceAdjust{1, 2, 0.0};
  plat::Array<IC_TIntervRec> intervRecords{1, IC_NumInterventions};
  plat::Array<IC_TIngredientRec> ingredients{1, IC_NumIngredients};
  IC_TIntervChanYear numCasesCovered{1, IC_NumInterventions, 1, IC_NumLevels, 1, IC_MaxYears, 0.0};
  IC_TIntervChanYear addNumCasesCovered{1, IC_NumInterventions, 1, IC_NumLevels, 1, IC_MaxYears, 0.0};
  IC_TIntervChanYear drugSupplyCosts{1, IC_NumInterventions, 1, IC_NumLevels, 1, IC_MaxYears, 0.0};
  IC_TIntervChanYear addDrugSupplyCosts{1, IC_NumInterventions, 1, IC_NumLevels, 1, IC_MaxYears, 0.0};
  IC_TIntervChanYear totOutpatientVisits{1, IC_NumInterventions, 1, IC_NumLevels, 1, IC_MaxYears, 0.0};
  plat::Array2<double> totStaffTimeReq{1, IC_MaxStaffTypes, 1, IC_MaxYears, 0.0};
  plat::Array3<double> totDrugsReq{1, IC_NumIngredients, 1, IC_NumLevels, 1, IC_MaxYears, 0.0};
  plat::Array2<double> totHospitalBedDays{1, IC_NumInterventions, 1, IC_MaxYears, 0.0};
  uint8_t yearToDisplay = 0;
  plat::Array<std::vector<std::string>> ICEditorSources{1, 1};
  // Set by the incidence table's reader, not saved: the population-in-need editor tells the planner.
  TICNeedDefaults needDefaults = TICNeedDefaults::None;
  std::string needDefaultsModel;  // with RegionalModel: the name of the model country
};

// ---- Definitions (one copy for the program)
void InitICDefinitions();
void InitICIndicators();  // fetches the eight names again (also after a language change)
void SetICChartOptDefaults();
void GetICChartOptions(IC_TChartOptRec& rec);
void SetICChartOptions(const IC_TChartOptRec& rec);
// The name of the entry with that id; Name unchanged when none has it.
void GetICIndicatorName(int ID, std::string& Name);
void GetICIndicatorNames(int SectID, std::vector<std::string>& Names);
void GetICIndicatorRecs(int SectID, std::vector<const IC_TIndRec*>& Recs);

// ---- Projection table
void ClearICDataTable();
bool CreateICData(int p, int32_t FirstYear, int32_t FinalYear, const std::string& FileName);
void FreeICData(int p);
void FreeAllICData();
void CloseICData(int p);
void ChangeICFinalYear(int p, int32_t FinalYear);
bool ICDataExists(int p);
uint8_t ICCountProjections();
bool ICAllProjectionsValid();
// The object of slot p (module code); plat::EError when the slot is empty.
TICData& ICData(int p);

// ---- Field accessors
int32_t GetICFirstYear(int p);
void SetICFirstYear(int p, int32_t v);
int32_t GetICFinalYear(int p);
void SetICFinalYear(int p, int32_t v);
int32_t GetICFinalYrIndex(int p);
void SetICFinalYrIndex(int p, int32_t v);
bool GetICDataChanged(int p);
void SetICDataChanged(int p, bool v);
bool GetICProjectionValid(int p);
void SetICProjectionValid(int p, bool v);
void SetICFileName(int p, int i, const std::string& name);
std::string GetICFileName(int p, int i);
void GetICIntervRec(int p, int n, IC_TIntervRec& rec);
void SetICIntervRec(int p, int n, const IC_TIntervRec& rec);
void GetICIngredientRec(int p, int n, IC_TIngredientRec& rec);
void SetICIngredientRec(int p, int n, const IC_TIngredientRec& rec);
// Sets rec.ingrID to 0, then copies the first entry whose master id equals ID.
void GetICIngredientRecByMstID(int p, int64_t ID, IC_TIngredientRec& rec);
double GetICIngredientUnitCost(int p, int set, int n);
void SetICIngredientUnitCost(int p, int set, int n, double v);
double GetICDrugPriceAdjust(int p, int i);
void SetICDrugPriceAdjust(int p, int i, double v);
double GetICPercDelivAtChanLevel(int p, int n, int set, int level);
void SetICPercDelivAtChanLevel(int p, int n, int set, int level, double v);
double GetICCostPerCase(int p, int n, int set, int level);
void SetICCostPerCase(int p, int n, int set, int level, double v);
double GetICPopInNeed(int p, int year, int n, int set);
void SetICPopInNeed(int p, int year, int n, int set, double v);
int32_t GetICVisitsPerCase(int p, int n, int set);
void SetICVisitsPerCase(int p, int n, int set, int32_t v);
int32_t GetICHospDaysPerCase(int p, int n, int set);
void SetICHospDaysPerCase(int p, int n, int set, int32_t v);
double GetICNumCasesCovered(int p, int n, int level, int year);
void SetICNumCasesCovered(int p, int n, int level, int year, double v);
double GetICAddNumCasesCovered(int p, int n, int level, int year);
void SetICAddNumCasesCovered(int p, int n, int level, int year, double v);
double GetICDrugSupplyCosts(int p, int n, int level, int year);
void SetICDrugSupplyCosts(int p, int n, int level, int year, double v);
double GetICAddDrugSupplyCosts(int p, int n, int level, int year);
void SetICAddDrugSupplyCosts(int p, int n, int level, int year, double v);
double GetICTotOutpatientVisits(int p, int n, int level, int year);
void SetICTotOutpatientVisits(int p, int n, int level, int year, double v);
double GetICTotStaffTimeReq(int p, int staffType, int year);
void SetICTotStaffTimeReq(int p, int staffType, int year, double v);
double GetICTotDrugsReq(int p, int ingredient, int level, int year);
void SetICTotDrugsReq(int p, int ingredient, int level, int year, double v);
double GetICTotHospitalBedDays(int p, int n, int year);
void SetICTotHospitalBedDays(int p, int n, int year, double v);
uint8_t GetICYearToDisplay(int p);
void SetICYearToDisplay(int p, uint8_t v);
void GetICEditorSources(int p, int editor, std::vector<std::string>& lines);
void SetICEditorSources(int p, int editor, const std::vector<std::string>& lines);
