#pragma once
// The allocation module's data object: what module 14 keeps for one open projection (data file ".JY"):
// the expenditure sheet's values (line 1 family planning, 2 post-abortion care, 3 safe motherhood; column 1
// the current expenditure of the first year, 2 the new one), the item chosen in each of the display's four
// indicator boxes, the source note and two series kept as they were when the display last opened. One
// object per open projection lives in the slot table; the rest of the program reaches it through the
// accessors. Indexes are checked and throw plat::ERangeError.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/array.h"

constexpr int JY_MaxYears = 101;

PLAT_ARRAY_TYPE(JY_TInputData, plat::Array2<float>, 1, 4, 1, JY_MaxYears)
PLAT_ARRAY_TYPE(JY_TDropDownID, plat::Array<uint8_t>, 1, 4)
PLAT_ARRAY_TYPE(JY_TYearSeries, plat::Array<float>, 1, JY_MaxYears)

using TJYStringList = std::vector<std::string>;

class TJYData {
public:
  TJYData(int32_t firstYear, int32_t finalYear, const std::string& fileName);
  TJYData(const TJYData&) = delete;
  TJYData& operator=(const TJYData&) = delete;

  int32_t FirstYear = 0;
  int32_t FinalYear = 0;
  int32_t FinalIndex = 0;
  bool DataChanged = false;
  bool ProjectionValid = false;
  std::string FileName;
  JY_TInputData InputData;
  JY_TDropDownID DropDownID;  // 0-based item of each indicator box
  TJYStringList EdJYSource;
  JY_TYearSeries PAC_InitAnnExpPostAb;
  JY_TYearSeries VK_InitVKTFR;
};

// ---- The slot table (p 1..10) ----------------------------------------------------------------------------
void InitJYDataSlots();
void FreeAllJYData();
bool CreateJYData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName);
void FreeJYData(int p);
void RemoveJYData(int p);  // frees slot p and moves the later slots down one
void ChangeJYFinalYear(int p, int32_t finalYear);
bool JYDataExists(int p);
uint8_t JYCountProjections();
bool JYAllProjectionsValid();  // true when no slot is filled
TJYData& JYData(int p);        // plat::EError for an empty slot

// ---- Accessors -------------------------------------------------------------------------------------------
bool GetJYDataChanged(int p);
void SetJYDataChanged(int p, bool value);
bool GetJYProjectionValid(int p);
void SetJYProjectionValid(int p, bool value);
int32_t GetJYFirstYear(int p);
void SetJYFirstYear(int p, int32_t value);
int32_t GetJYFinalYear(int p);
void SetJYFinalYear(int p, int32_t value);
int32_t GetJYFinalIndex(int p);
void SetJYFinalIndex(int p, int32_t value);
void SetJYFileName(int p, const std::string& value);
float GetJYInputData(int p, int line, int column);
void SetJYInputData(int p, int line, int column, float value);
uint8_t GetJYDropDownID(int p, int box);
void SetJYDropDownID(int p, int box, uint8_t value);
void GetJYSource(int p, TJYStringList& lines);
void SetJYSource(int p, const TJYStringList& lines);
float GetJYInitAnnExpPostAb(int p, int year);
void SetJYInitAnnExpPostAb(int p, int year, float value);
float GetJYInitVKTFR(int p, int year);
void SetJYInitVKTFR(int p, int year, float value);

// ---- The display-indicator table: one entry, the allocation display (text 810) ----------------------------
struct JY_TIndRec {
  uint8_t indID = 0;
  uint8_t sectID = 0;
  std::string name;
};
void InitJYIndicatorTable();
void SetJYIndicatorNames();
void ListJYSectionIndicators(int section, std::vector<std::string>& list);
void ListJYSectionIndicatorRecs(int section, std::vector<const JY_TIndRec*>& list);
