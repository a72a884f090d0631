/*
 * Holds the module's data objects in one program-wide slot table and passes creation, lookup,
 * removal and counting on to it.
 */
#include "modules/hivvaccine/data/hv_slots.h"

#include "framework/projection_slots.h"

namespace {

TProjectionSlots<THVData> gSlots("HIV-vaccine data");

}  // namespace

THVData& HVData(int p) {
  return gSlots.Get(p);
}

void ClearHVDataTable() {
  gSlots.FreeAll();
}

void FreeAllHVData() {
  ClearHVDataTable();
}

bool CreateHVData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName) {
  uint16_t code = 0;
  gSlots.Make(p, code, firstYear, finalYear, fileName);
  // A non-zero code leaves the slot empty rather than holding a rejected object.
  if (code != 0) {
    gSlots.Free(p);
    return false;
  }
  return true;
}

void FreeHVData(int p) {
  gSlots.Free(p);
}

void RemoveHVData(int p) {
  gSlots.Close(p);
}

void HVFinalYearChanged(int p, int32_t finalYear) {
  THVData& d = HVData(p);
  // The index counts both end years: 2000 to 2050 gives 51.
  d.FinalIndex = HVYearCount(d.FirstYear, finalYear);
  d.FinalYear = finalYear;
}

bool HVDataPresent(int p) {
  return gSlots.Exists(p);
}

uint8_t HVCountProjections() {
  return gSlots.Count();
}

bool HVAllProjectionsValid() {
  return gSlots.AllValid();
}
