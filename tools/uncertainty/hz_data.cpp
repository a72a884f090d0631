/*
 * Holds the scheduler's settings in one object that is private to this source file, so the
 * functions below are the sole way to reach it. Strings are returned by value, so a caller that
 * edits its result must store it back with the matching setter.
 */
#include "tools/uncertainty/hz_data.h"

namespace {
THZVariables gHZ;
}

void InitHZVariables() {
  // Assigning a whole new object also clears both error flags, and covers a field added later.
  gHZ = THZVariables{};
}
std::string GetHalvSchedLogFN() {
  return gHZ.HalvSchedLogFN;
}
void SetHalvSchedLogFN(const std::string& s) {
  gHZ.HalvSchedLogFN = s;
}
std::string GetHZRegionName() {
  return gHZ.RegionName;
}
void SetHZRegionName(const std::string& s) {
  gHZ.RegionName = s;
}
std::string GetHZCountryName() {
  return gHZ.CountryName;
}
void SetHZCountryName(const std::string& s) {
  gHZ.CountryName = s;
}
std::string GetHZExListCSVFN() {
  return gHZ.ExListCSVFN;
}
void SetHZExListCSVFN(const std::string& s) {
  gHZ.ExListCSVFN = s;
}
bool GetHZExtractError() {
  return gHZ.ExtractError;
}
void SetHZExtractError(bool b) {
  // Overwrites rather than accumulates: storing false erases an earlier failure.
  gHZ.ExtractError = b;
}
bool GetHZAUAError() {
  return gHZ.AUAError;
}
void SetHZAUAError(bool b) {
  gHZ.AUAError = b;
}
std::string GetHZRegionsInputFName() {
  return gHZ.RegionsInputFName;
}
void SetHZRegionsInputFName(const std::string& s) {
  gHZ.RegionsInputFName = s;
}
std::string GetHZModRegionsInputFName() {
  return gHZ.ModRegionsInputFName;
}
void SetHZModRegionsInputFName(const std::string& s) {
  gHZ.ModRegionsInputFName = s;
}
