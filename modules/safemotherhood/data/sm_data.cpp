/*
 * Keeps the safe motherhood objects of the open projections in one file-local slot table and gives
 * the rest of the program access to their fields. CreateSMData must fill a slot first, and
 * building the object reads both shipped tables; SMStartNewProjection can then copy a country row
 * into the editable items. The accessors fetch the object through SMData on each call, so an empty
 * slot raises there. The setters change the named field alone: they neither set DataChanged nor
 * update related fields.
 */
#include "modules/safemotherhood/data/sm_data.h"

#include <exception>

#include "framework/projection_slots.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/safemotherhood/data/sm_links.h"
#include "modules/safemotherhood/data/sm_names.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

TProjectionSlots<TSMData> gSlots("safe motherhood data");

// The file name and the text setters pass through this cut; the source note lines are stored at
// full length.
std::string Short(const std::string& s) {
  return CutChars(s, 255);
}

}  // namespace

// The table is filled in place, so a failure part way leaves the cells already read overwritten.
// Its bounds must cover 1..rows and 1..columns.
void ReadSMCountryTable(const std::string& name, int rows, int columns, plat::Array2<float>& table) {
  const std::string path = plat::ResolvePath(name, GetAppPath());
  try {
    plat::TextReader f(path);
    for (int r = 1; r <= rows; ++r) {
      for (int c = 1; c <= columns; ++c) table(r, c) = f.ReadSingle();
      // A row may hold more than the table needs: the next row starts on the next line.
      f.Readln();
    }
  } catch (const std::exception& e) {
    // Turns whatever standard exception the reading raised into the one type callers handle,
    // keeping its message and adding the full path.
    throw SM_ETableInvalid(e.what(), path);
  }
}

TSMData::TSMData(int32_t firstYear, int32_t finalYear, const std::string& fileName)
    : FirstYear(firstYear),
      FinalYear(finalYear),
      FinalIndex(GBYearCount(firstYear, finalYear)),
      FileName(Short(fileName)) {
  // An exception from either read abandons the construction, so no object exists with only one
  // table loaded.
  ReadSMCountryTable(SM_CountryDataFile, SM_NumCountries, SM_NumGroups, CountryData);
  ReadSMCountryTable(SM_MNPIDataFile, SM_NumCountries, SM_NumMNPI, MNPI99Data);
}

// One non-zero entry is enough for each side, but both sides are needed: a current budget for item
// 5 with entries 76..150 all 0 still returns true.
bool SMWorkbookBudgetsMissing(const TSMData& d) {
  bool current = false, ideal = false;
  for (int i = SM_FirstItem; i <= SM_LastItem; ++i) current = current || d.CurrPropBudget[i] != 0;
  for (int k = 76; k <= SM_NumMBP; ++k) ideal = ideal || d.SM_MBPDataArray[k] != 0;
  return !(current && ideal);
}

// ---- Slots ----------------------------------------------------------------------------------------------

void InitSMSlots() {
  // Also discards any objects still open, so it belongs before the first CreateSMData.
  gSlots.FreeAll();
}

void FreeAllSMData() {
  gSlots.FreeAll();
}

bool CreateSMData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName) {
  gSlots.Make(p, firstYear, finalYear, fileName);
  return true;
}

void SMStartNewProjection(int p) {
  TSMData& d = SMData(p);
  // The stored ID is 0-based and the table rows are 1-based: ID 0 reads row 1, ID 51 reads row 52.
  const int row = d.MNPICountryID + 1;
  for (int i = 1; i <= SM_NumMNPI; ++i) d.MNPIMMRSEEditData[i] = d.MNPI99Data(row, i);
  GetSMCountryName(row, d.CountryLabel);
  double mmr = 0;
  try {
    // Must follow the copy loop, which also writes item 82 and would otherwise overwrite this
    // ratio. When the call returns false, the copied value stays.
    if (GetSMCountryMMR(p, mmr)) d.MNPIMMRSEEditData[SM_ItemMMR] = static_cast<float>(mmr);
  } catch (const plat::EError&) {
    // A country table that cannot be read leaves the programme effort country's ratio; the module that
    // owns the table says what is wrong with it.
  }
}

void FreeSMData(int p) {
  gSlots.Free(p);
}

// Later projections are renumbered: after slot 2 is deleted, the former projection 3 is reached as
// 2. FreeSMData leaves the other numbers alone.
void DeleteSMData(int p) {
  gSlots.Close(p);
}

void ChangeSMFinalYear(int p, int32_t finalYear) {
  TSMData& d = SMData(p);
  // Counts both end years, so 2000 to 2030 gives 31.
  const int32_t n = GBYearCount(d.FirstYear, finalYear);
  d.FinalYear = finalYear;
  d.FinalIndex = n;
}

bool SMDataExists(int p) {
  return gSlots.Exists(p);
}

uint8_t SMCountProjections() {
  return gSlots.Count();
}

bool SMAllProjectionsValid() {
  return gSlots.AllValid();
}

// The reference is valid only while the object lives; do not keep it across a call that frees,
// deletes or recreates the slot.
TSMData& SMData(int p) {
  return gSlots.Get(p);
}

// ---- Accessors ------------------------------------------------------------------------------------------

#define SM_DEF_SCALAR(F, T)       \
  T GetSM##F(int p) {             \
    return SMData(p).F;           \
  }                               \
  void SetSM##F(int p, T value) { \
    SMData(p).F = value;          \
  }
SM_DEF_SCALAR(DataChanged, bool)
SM_DEF_SCALAR(ProjectionValid, bool)
SM_DEF_SCALAR(FirstYear, int32_t)
SM_DEF_SCALAR(FinalYear, int32_t)
SM_DEF_SCALAR(FinalIndex, int32_t)
SM_DEF_SCALAR(Scaler, float)
SM_DEF_SCALAR(BudgetScoreID, uint8_t)
SM_DEF_SCALAR(ScenarioID, uint8_t)
SM_DEF_SCALAR(CountryID, uint8_t)
SM_DEF_SCALAR(MNPICountryID, uint8_t)
SM_DEF_SCALAR(DisplayYrID, uint8_t)
SM_DEF_SCALAR(FYSPID, uint8_t)
SM_DEF_SCALAR(LYSPID, uint8_t)
SM_DEF_SCALAR(EquationNum, uint8_t)
SM_DEF_SCALAR(PACID, uint8_t)
#undef SM_DEF_SCALAR

#define SM_DEF_TEXT(Name, F)                          \
  void GetSM##Name(int p, std::string& value) {       \
    value = SMData(p).F;                              \
  }                                                   \
  void SetSM##Name(int p, const std::string& value) { \
    SMData(p).F = Short(value);                       \
  }
SM_DEF_TEXT(CountryLabel, CountryLabel)
SM_DEF_TEXT(CurrencyName, CurrencyName)
SM_DEF_TEXT(MBPCurrFileStr, SM_MBPCurrFileStr)
SM_DEF_TEXT(MBPIdealFileStr, SM_MBPIdealFileStr)
#undef SM_DEF_TEXT

void SetSMFileName(int p, const std::string& value) {
  SMData(p).FileName = Short(value);
}

#define SM_DEF_ARRAY1(Name, F, T)           \
  T GetSM##Name(int p, int i) {             \
    return SMData(p).F[i];                  \
  }                                         \
  void SetSM##Name(int p, int i, T value) { \
    SMData(p).F[i] = value;                 \
  }
SM_DEF_ARRAY1(MBPData, SM_MBPDataArray, float)
SM_DEF_ARRAY1(MNPIMMRSEEditData, MNPIMMRSEEditData, float)
SM_DEF_ARRAY1(CurrPropBudget, CurrPropBudget, float)
SM_DEF_ARRAY1(BudgetIsEmpty, BudgetIsEmpty, uint8_t)
SM_DEF_ARRAY1(ScoreIsEmpty, ScoreIsEmpty, uint8_t)
#undef SM_DEF_ARRAY1

#define SM_DEF_ARRAY2(Name, F)                         \
  float GetSM##Name(int p, int i, int j) {             \
    return SMData(p).F(i, j);                          \
  }                                                    \
  void SetSM##Name(int p, int i, int j, float value) { \
    SMData(p).F(i, j) = value;                         \
  }
SM_DEF_ARRAY2(BudgetInput, BudgetInput)
SM_DEF_ARRAY2(ScoreInput, ScoreInput)
SM_DEF_ARRAY2(ScoreInputTemp, ScoreInputTemp)
SM_DEF_ARRAY2(PropAnnBudInput, PropAnnBudInput)
SM_DEF_ARRAY2(MNPIConvScore, SM_MNPIConvScoreData)
#undef SM_DEF_ARRAY2

float GetSMCountryData(int p, int country, int group) {
  // The country comes first here, whereas SM_MNPIConvScoreData takes the group first. Swapped
  // arguments are caught only when out of bounds: group 5 of country 30 would raise, but group 5
  // of country 3 would quietly return group 3 of country 5.
  return SMData(p).CountryData(country, group);
}

// Returns the shipped value, which edits leave untouched because they go to MNPIMMRSEEditData.
float GetSMMNPI99Data(int p, int country, int item) {
  return SMData(p).MNPI99Data(country, item);
}

void GetSMSource(int p, TSMStringList& lines) {
  lines = SMData(p).EdSMSource;
}

void SetSMSource(int p, const TSMStringList& lines) {
  SMData(p).EdSMSource = lines;
}
