#pragma once
// Accessors of the AIDS-impact data: one getter (GetZR<Field>) and one setter (SetZR<Field>) per field of
// TZrData, addressed by projection index p and then the field's indexes. They hold no logic. p outside
// 1..10 and every index outside its field's range raise plat::ERangeError before anything is read or
// written; an empty slot raises plat::EError. The families are generated from the field lists of
// zr_data.h, so declarations and definitions cannot drift.

#include <cstdint>
#include <string>

#include "modules/aidsimpact/data/zr_data.h"

// Scalars.
bool GetZRDataChanged(int p);
void SetZRDataChanged(int p, bool value);
bool GetZRProjectionValid(int p);
void SetZRProjectionValid(int p, bool value);
int32_t GetZRFirstYear(int p);
void SetZRFirstYear(int p, int32_t value);
int32_t GetZRFinalYear(int p);
void SetZRFinalYear(int p, int32_t value);
int32_t GetZRFinalIndex(int p);
void SetZRFinalIndex(int p, int32_t value);
void SetZRFileName(int p, const std::string& value);  // no getter: the handler keeps the file name
uint8_t GetZROrphansRegionalPattern(int p);
void SetZROrphansRegionalPattern(int p, uint8_t value);
// Held as a double, passed as a float.
float GetZRPercPopUndernourished(int p);
void SetZRPercPopUndernourished(int p, float value);

// The 39 yearly arrays: (p, year 1..101).
#define ZR_DECL_YEAR(F, def)       \
  float GetZR##F(int p, int year); \
  void SetZR##F(int p, int year, float value);
ZR_YEAR_ARRAYS(ZR_DECL_YEAR)
#undef ZR_DECL_YEAR

float GetZRDualOrphans(int p, int i);  // i 1..2
void SetZRDualOrphans(int p, int i, float value);
float GetZRRiskPopOrphans(int p, int row, int column);  // row 1..4, column 1..2
void SetZRRiskPopOrphans(int p, int row, int column, float value);
float GetZRYoungAdultDeaths(int p, int sex, int year);  // sex 0..2
void SetZRYoungAdultDeaths(int p, int sex, int year, float value);
float GetZRAIDSorphans(int p, int sex, int year);
void SetZRAIDSorphans(int p, int sex, int year, float value);
float GetZROrphans(int p, int kind, int age, int year);  // kind 0..11, age 0..19
void SetZROrphans(int p, int kind, int age, int year, float value);
float GetZRNewOrphans(int p, int kind, int age, int year);
void SetZRNewOrphans(int p, int kind, int age, int year, float value);
float GetZRTotalOrphans(int p, int parent, int cause, int year);  // parent 1..4, cause 1..3
void SetZRTotalOrphans(int p, int parent, int cause, int year, float value);
float GetZRTotalNewOrphans(int p, int parent, int cause, int year);
void SetZRTotalNewOrphans(int p, int parent, int cause, int year, float value);
float GetZRAgeLastBDay(int p, int year, int group, int age);  // group 1..7, age 0..19
void SetZRAgeLastBDay(int p, int year, int group, int age, float value);
float GetZRNewOrphanAgeLastBDay(int p, int year, int group, int age);
void SetZRNewOrphanAgeLastBDay(int p, int year, int group, int age, float value);
float GetZRAllAIDSOrph(int p, int year, int total);  // total 4..6
void SetZRAllAIDSOrph(int p, int year, int total, float value);
float GetZRAllAIDSNewOrph(int p, int year, int total);
void SetZRAllAIDSNewOrph(int p, int year, int total, float value);

// Source notes: the getter replaces the caller's lines with a copy, the setter stores a copy.
void GetZREdIMSource(int p, TZRStringList& lines);
void SetZREdIMSource(int p, const TZRStringList& lines);
void GetZREdTRSource(int p, TZRStringList& lines);
void SetZREdTRSource(int p, const TZRStringList& lines);
