/*
 * Sets up AIDS-impact data objects with their default values and keeps them in a slot table
 * private to this file. The functions below work on that table, so a reference obtained from
 * ZRData must not be used after its slot has been freed or created anew.
 */
#include "modules/aidsimpact/data/zr_data.h"

#include "framework/projection_slots.h"

namespace {

TProjectionSlots<TZrData> gSlots("AIDS-impact data");

}  // namespace

TZrData::TZrData(int32_t firstYear, int32_t finalYear, const std::string& fileName)
    : FirstYear(firstYear),
      FinalYear(finalYear),
      FinalIndex(GBYearCount(firstYear, finalYear)),
      FileName(fileName) {
#define ZR_FILL_DEFAULT(F, def) F.Fill(static_cast<float>(def));
  ZR_YEAR_ARRAYS(ZR_FILL_DEFAULT)
#undef ZR_FILL_DEFAULT
  DualOrphans[1] = 0.71f;
  DualOrphans[2] = 0.71f;
  // Percentages by row, then column; the table counts from 0 and the array from 1, so
  // RiskPopOrphans(2, 1) takes risk[1][0] = 25.
  const float risk[4][2] = {{60, 30}, {25, 40}, {5, 50}, {10, 70}};
  for (int c = 1; c <= 2; ++c)
    for (int r = 1; r <= 4; ++r) RiskPopOrphans(r, c) = risk[r - 1][c - 1];
  OrphansRegionalPattern = 0;
}

void InitZRDataSlots() {
  gSlots.FreeAll();
}

void FreeAllZRData() {
  gSlots.FreeAll();
}

bool CreateZRData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName) {
  gSlots.Make(p, firstYear, finalYear, fileName);
  return true;
}

void FreeZRData(int p) {
  gSlots.Free(p);
}

void RemoveZRData(int p) {
  gSlots.Close(p);
}

void ZRChangeFinalYear(int p, int32_t finalYear) {
  TZrData& d = ZRData(p);
  // Computed before either field is written, so an overflow error leaves the object as it was.
  const int32_t n = GBYearCount(d.FirstYear, finalYear);
  d.FinalYear = finalYear;
  d.FinalIndex = n;
}

bool ZRDataExists(int p) {
  return gSlots.Exists(p);
}

uint8_t ZRCountProjections() {
  return gSlots.Count();
}

bool ZRAllProjectionsValid() {
  return gSlots.AllValid();
}

TZrData& ZRData(int p) {
  return gSlots.Get(p);
}
