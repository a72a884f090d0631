/*
 * Holds the projections' data objects in one slot container and passes each call on to the object
 * in slot p. Data(p) is the common way to an existing object and raises when the slot is empty.
 * Creation depends on the dictionary being loaded, but freeing or removing projections leaves the
 * dictionary alone; only InitXWSlots drops both.
 */
#include "modules/populationimpact/data/xw_data.h"

#include <memory>

#include "framework/projection_slots.h"

namespace {

TProjectionSlots<TXwData> gSlots("population-impact data");

TXwData& Data(int p) {
  return gSlots.Get(p);
}

}  // namespace

TXwData::TXwData(int32_t firstYear, int32_t finalYear, const std::string& fileName)
    : FirstYear(firstYear), FinalYear(finalYear), FinalIndex(finalYear - firstYear + 1), FileName(fileName) {}

void InitXWSlots() {
  gSlots.FreeAll();
  FreeXWDct();
}

void FreeAllXWData() {
  gSlots.FreeAll();
}

bool CreateXWData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName) {
  // The slot is fetched before the dictionary is checked, so a bad index raises even when no
  // dictionary is loaded.
  auto& slot = gSlots.Slot(p);
  if (!XWDctLoaded()) return false;
  slot = std::make_unique<TXwData>(firstYear, finalYear, fileName);
  return true;
}

void FreeXWData(int p) {
  gSlots.Free(p);
}

void RemoveXWData(int p) {
  gSlots.Close(p);
}

bool XWDataExists(int p) {
  return gSlots.Exists(p);
}

uint8_t XWCountProjections() {
  return gSlots.Count();
}

void UpdateXWFinalYear(int p, int32_t year) {
  TXwData& d = Data(p);
  d.FinalYear = year;
  // Uses the year just stored: a first year of 2000 and a new final year of 2030 give 31.
  d.FinalIndex = d.FinalYear - d.FirstYear + 1;
}

int32_t GetXWFirstYear(int p) {
  return Data(p).FirstYear;
}
void SetXWFirstYear(int p, int32_t year) {
  Data(p).FirstYear = year;
}
int32_t GetXWFinalYear(int p) {
  return Data(p).FinalYear;
}
void SetXWFinalYear(int p, int32_t year) {
  Data(p).FinalYear = year;
}
int32_t GetXWFinalIndex(int p) {
  return Data(p).FinalIndex;
}
void SetXWFinalIndex(int p, int32_t n) {
  Data(p).FinalIndex = n;
}
bool GetXWDataChanged(int p) {
  return Data(p).DataChanged;
}
void SetXWDataChanged(int p, bool changed) {
  Data(p).DataChanged = changed;
}
std::string GetXWFileName(int p) {
  return Data(p).FileName;
}
void SetXWFileName(int p, const std::string& name) {
  Data(p).FileName = name;
}

float GetXWVarData(int p, int sec, int var, int year) {
  return Data(p).VarData(sec, var, year);
}

// DataChanged is not touched here; whoever edits the values has to set it.
void SetXWVarData(int p, int sec, int var, int year, float value) {
  Data(p).VarData(sec, var, year) = value;
}

void GetXWSource(int p, int sec, TXWStringList& list) {
  list = Data(p).EdXWSource[sec];
}

void SetXWSource(int p, int sec, const TXWStringList& list) {
  Data(p).EdXWSource[sec] = list;
}
