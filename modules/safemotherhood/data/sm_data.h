#pragma once
// The safe-motherhood data object: what module 12 keeps for one open projection (data file ".SM"): budgets
// by budget item and year, score inputs by score group, the user's edited copy of the programme-effort
// (MNPI) items of the projection's country, the module's options, the cells imported from the two
// mother-baby package workbooks, the source notes, and the two country tables that ship in the program
// folder's "sm" folder. One object per open projection lives in the slot table below; the rest of the
// program reaches its fields through the accessors.
//
// Terms: a budget item is one of 21 budget lines (the arrays cover items 2..21, item 1 is their total); a
// score group one of 24 programme-score groups; an MNPI item one of the 86 columns of the programme-effort
// table (1..81 effort items in percent, 82 the maternal mortality ratio, 83..86 further items the estimate
// reads); a country one of the 52 rows of the shipped tables. Year index 1..101 (every year array holds 101
// years whatever FinalIndex is). Indexing is checked and throws plat::ERangeError.
//
// Money: CurrPropBudget, PropAnnBudInput and the workbook cells are in currency units. Scaler (1, 1000 or
// 1,000,000) is the unit in which the sheets show budgets: a sheet shows a stored amount divided by
// Scaler and stores what is typed times Scaler.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/array.h"
#include "platform/core/errors.h"

constexpr int SM_NumCountries = 52;
constexpr int SM_NumGroups = 24;
constexpr int SM_FirstItem = 2;  // budget items stored: 2..21
constexpr int SM_LastItem = 21;
constexpr int SM_NumMNPI = 86;
constexpr int SM_NumEffortItems = 81;
constexpr int SM_NumMBP = 150;  // workbook cells: 1..75 current, 76..150 ideal
constexpr int SM_MaxYears = 101;
// The largest number the input editors take (budgets in the budget unit, effort items, the mortality ratio,
// the socio-economic items), from 0; the data file holds its inputs to the same range.
constexpr double SM_MaxInput = 100000000;

// The MNPI items the estimate reads besides the effort items.
constexpr int SM_ItemMMR = 82;      // current maternal mortality ratio per 100,000 live births
constexpr int SM_ItemSE1 = 83;      // first socio-economic item
constexpr int SM_ItemSE2 = 84;      // second socio-economic item (enters the estimate by its logarithm)
constexpr int SM_ItemWeight = 85;   // percentage weighting the group pairs 17/18 and 23/24
constexpr int SM_ItemSkilled = 86;  // enters the estimate by its logarithm

PLAT_ARRAY_TYPE(SM_TCountryData, plat::Array2<float>, 1, SM_NumCountries, 1, SM_NumGroups)
PLAT_ARRAY_TYPE(SM_TMNPIData, plat::Array2<float>, 1, SM_NumCountries, 1, SM_NumMNPI)
PLAT_ARRAY_TYPE(SM_TBudgetIsEmpty, plat::Array<uint8_t>, SM_FirstItem, SM_LastItem)
PLAT_ARRAY_TYPE(SM_TScoreIsEmpty, plat::Array<uint8_t>, 1, SM_NumGroups)
PLAT_ARRAY_TYPE(SM_TBudgetInput, plat::Array2<float>, 1, SM_LastItem, 1, 4)
PLAT_ARRAY_TYPE(SM_TScoreInput, plat::Array2<float>, 1, SM_NumGroups, 1, 4)
PLAT_ARRAY_TYPE(SM_TPropAnnBudInput, plat::Array2<float>, 1, SM_MaxYears, SM_FirstItem, SM_LastItem)
PLAT_ARRAY_TYPE(SM_TMNPIMMRSEEditData, plat::Array<float>, 1, SM_NumMNPI)
PLAT_ARRAY_TYPE(SM_TCurrPropBudget, plat::Array<float>, SM_FirstItem, SM_LastItem)
PLAT_ARRAY_TYPE(SM_TMBPData, plat::Array<float>, 1, SM_NumMBP)
PLAT_ARRAY_TYPE(SM_TMNPIConvScoreData, plat::Array2<float>, 1, SM_NumGroups, 1, SM_NumCountries)
// Scores per score group in percent: the initial ones of a country and the revised ones of a scenario.
PLAT_ARRAY_TYPE(SM_TInitialScoreArray, plat::Array<float>, 1, SM_NumGroups)
using SM_TRevisedScoreArray = SM_TInitialScoreArray;
// A budget per budget item in the sheets' scaled units.
PLAT_ARRAY_TYPE(SM_TIdealWHOMBPArray, plat::Array<float>, SM_FirstItem, SM_LastItem)

using TSMStringList = std::vector<std::string>;

// A shipped country table that is missing, cannot be read or holds a text where a number belongs. The
// message names the file; Path() is its full name.
class SM_ETableInvalid : public plat::EInOutError {
public:
  SM_ETableInvalid(const std::string& message, std::string path)
      : plat::EInOutError(message), path_(std::move(path)) {}
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

// The shipped tables, in the program folder.
constexpr const char* SM_CountryDataFile = "sm/FPECData.CD";
constexpr const char* SM_MNPIDataFile = "sm/MNPI99DB.CD";

class TSMData {
public:
  // A new object with the defaults of every field and the two shipped tables read from the program folder
  // (SM_ETableInvalid when one cannot be). FinalIndex = finalYear - firstYear + 1.
  TSMData(int32_t firstYear, int32_t finalYear, const std::string& fileName);
  TSMData(const TSMData&) = delete;
  TSMData& operator=(const TSMData&) = delete;

  int32_t FirstYear = 0;
  int32_t FinalYear = 0;
  int32_t FinalIndex = 0;
  bool DataChanged = false;
  bool ProjectionValid = false;
  std::string FileName;
  float Scaler = 1000;
  uint8_t BudgetScoreID = 0;  // 0 budget scenarios, 1 score scenarios
  uint8_t ScenarioID = 0;     // 0, 1 the built-in scenarios, 2..53 countries 1..52
  uint8_t CountryID = 0;      // 0 no comparison country, 1..52 a country
  uint8_t MNPICountryID = 0;  // the projection's country, 0-based (row MNPICountryID + 1)
  uint8_t DisplayYrID = 0;    // item of the display's list of strategic-plan years
  SM_TCountryData CountryData;
  SM_TMNPIData MNPI99Data;
  std::string CountryLabel;
  uint8_t FYSPID = 0;  // first year of the strategic plan, 0-based year index
  uint8_t LYSPID = 0;  // last year of the strategic plan, 0-based year index
  SM_TBudgetIsEmpty BudgetIsEmpty;
  SM_TScoreIsEmpty ScoreIsEmpty;
  uint8_t EquationNum = 3;  // 3 or 6: the equation set that revises the group scores
  uint8_t PACID = 0;        // 0 post-abortion care left to family planning, 1 part of safe motherhood
  std::string CurrencyName = "US Dollars";
  SM_TBudgetInput BudgetInput;
  SM_TScoreInput ScoreInput;
  SM_TPropAnnBudInput PropAnnBudInput;
  SM_TMNPIMMRSEEditData MNPIMMRSEEditData;
  SM_TCurrPropBudget CurrPropBudget;
  SM_TScoreInput ScoreInputTemp;  // the score sheet's working copy; not kept in the data file
  SM_TMBPData SM_MBPDataArray;
  std::string SM_MBPCurrFileStr;
  std::string SM_MBPIdealFileStr;
  TSMStringList EdSMSource;
  SM_TMNPIConvScoreData SM_MNPIConvScoreData;
};

// The mother-baby package workbooks have given no current budget (every CurrPropBudget 0) or no cell of the
// ideal package (entries 76..150 all 0): the budgets the estimate compares with are missing (text 4995 says
// where they come from).
bool SMWorkbookBudgetsMissing(const TSMData& d);

// Reads a shipped table of `rows` rows of `columns` numbers (the rest of each row is passed over) into
// `table` [1..rows][1..columns]. `name` is relative to the program folder. SM_ETableInvalid when it cannot.
void ReadSMCountryTable(const std::string& name, int rows, int columns, plat::Array2<float>& table);

// ---- The slot table: one object per open projection, packed from slot 1 ----------------------------------
// Every procedure taking p raises plat::ERangeError for p outside 1..10.

void InitSMSlots();
void FreeAllSMData();
// Frees slot p's object, if any, and puts a new object there. True; an error reading the shipped tables
// passes on and leaves the slot empty.
bool CreateSMData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName);
void FreeSMData(int p);
// The values a new projection's data start from, so that the maternal-mortality estimate calculates from
// the start: the programme-effort, mortality and socio-economic items (MNPIMMRSEEditData) of its programme
// effort country (model country A, the first row of the shipped table), with the maternal mortality ratio
// of the projection's own country where the country tables give it (GetSMCountryMMR, sm_links.h). The
// country's name becomes the country label. Nothing is marked changed.
void SMStartNewProjection(int p);
void DeleteSMData(int p);  // frees slot p and moves the later slots down one
// FinalYear and FinalIndex follow; every stored value, also beyond the new span, is kept.
void ChangeSMFinalYear(int p, int32_t finalYear);
bool SMDataExists(int p);
uint8_t SMCountProjections();
bool SMAllProjectionsValid();  // true when no slot is filled
// The object of slot p; plat::EError for an empty slot.
TSMData& SMData(int p);

// ---- Accessors (p 1..10, indexes within the bounds above) ------------------------------------------------

bool GetSMDataChanged(int p);
void SetSMDataChanged(int p, bool value);
bool GetSMProjectionValid(int p);
void SetSMProjectionValid(int p, bool value);
int32_t GetSMFirstYear(int p);
void SetSMFirstYear(int p, int32_t value);
int32_t GetSMFinalYear(int p);
void SetSMFinalYear(int p, int32_t value);  // FinalIndex stays
int32_t GetSMFinalIndex(int p);
void SetSMFinalIndex(int p, int32_t value);
void SetSMFileName(int p, const std::string& value);
float GetSMScaler(int p);
void SetSMScaler(int p, float value);
uint8_t GetSMBudgetScoreID(int p);
void SetSMBudgetScoreID(int p, uint8_t value);
uint8_t GetSMScenarioID(int p);
void SetSMScenarioID(int p, uint8_t value);
uint8_t GetSMCountryID(int p);
void SetSMCountryID(int p, uint8_t value);
uint8_t GetSMMNPICountryID(int p);
void SetSMMNPICountryID(int p, uint8_t value);
uint8_t GetSMDisplayYrID(int p);
void SetSMDisplayYrID(int p, uint8_t value);
void GetSMCountryLabel(int p, std::string& value);
void SetSMCountryLabel(int p, const std::string& value);
uint8_t GetSMFYSPID(int p);
void SetSMFYSPID(int p, uint8_t value);
uint8_t GetSMLYSPID(int p);
void SetSMLYSPID(int p, uint8_t value);
uint8_t GetSMEquationNum(int p);
void SetSMEquationNum(int p, uint8_t value);
uint8_t GetSMPACID(int p);
void SetSMPACID(int p, uint8_t value);
void GetSMCurrencyName(int p, std::string& value);
void SetSMCurrencyName(int p, const std::string& value);
float GetSMBudgetInput(int p, int item, int column);
void SetSMBudgetInput(int p, int item, int column, float value);
float GetSMScoreInput(int p, int group, int column);
void SetSMScoreInput(int p, int group, int column, float value);
float GetSMScoreInputTemp(int p, int group, int column);
void SetSMScoreInputTemp(int p, int group, int column, float value);
void GetSMMBPCurrFileStr(int p, std::string& value);
void SetSMMBPCurrFileStr(int p, const std::string& value);
void GetSMMBPIdealFileStr(int p, std::string& value);
void SetSMMBPIdealFileStr(int p, const std::string& value);
float GetSMMBPData(int p, int entry);
void SetSMMBPData(int p, int entry, float value);
float GetSMCountryData(int p, int country, int group);
float GetSMPropAnnBudInput(int p, int year, int item);
void SetSMPropAnnBudInput(int p, int year, int item, float value);
float GetSMMNPI99Data(int p, int country, int item);
float GetSMMNPIMMRSEEditData(int p, int item);
void SetSMMNPIMMRSEEditData(int p, int item, float value);
float GetSMCurrPropBudget(int p, int item);
void SetSMCurrPropBudget(int p, int item, float value);
uint8_t GetSMBudgetIsEmpty(int p, int item);
void SetSMBudgetIsEmpty(int p, int item, uint8_t value);
uint8_t GetSMScoreIsEmpty(int p, int group);
void SetSMScoreIsEmpty(int p, int group, uint8_t value);
float GetSMMNPIConvScore(int p, int group, int country);
void SetSMMNPIConvScore(int p, int group, int country, float value);
// The source notes: the caller's list receives a copy / the object takes a copy of the caller's.
void GetSMSource(int p, TSMStringList& lines);
void SetSMSource(int p, const TSMStringList& lines);
