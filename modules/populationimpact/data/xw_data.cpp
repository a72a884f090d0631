#include "modules/populationimpact/data/xw_data.h"

#include <array>
#include <memory>
#include <utility>

#include "framework/gb_types.h"
#include "platform/core/errors.h"

namespace {

// Slots 1..10; element 0 is never used.
std::array<std::unique_ptr<TXwData>, GB_MaxProjections + 1> gSlots;

std::unique_ptr<TXwData>& Slot(int p) {
  plat::CheckRange(p, 1, GB_MaxProjections);
  return gSlots[static_cast<size_t>(p)];
}

TXwData& Data(int p) {
  auto& slot = Slot(p);
  if (!slot) throw plat::EError("No population-impact data in projection slot " + std::to_string(p));
  return *slot;
}

}  // namespace

TXwData::TXwData(int32_t firstYear, int32_t finalYear, const std::string& fileName)
    : FirstYear(firstYear), FinalYear(finalYear), FinalIndex(finalYear - firstYear + 1), FileName(fileName) {}

void InitXWSlots() {
  for (auto& s : gSlots) s.reset();
  FreeXWDct();
}

void FreeAllXWData() {
  for (auto& s : gSlots) s.reset();
}

bool CreateXWData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName) {
  auto& slot = Slot(p);
  if (!XWDctLoaded()) return false;
  slot = std::make_unique<TXwData>(firstYear, finalYear, fileName);
  return true;
}

void FreeXWData(int p) {
  Slot(p).reset();
}

void RemoveXWData(int p) {
  FreeXWData(p);
  for (int i = p; i < GB_MaxProjections; ++i)
    gSlots[static_cast<size_t>(i)] = std::move(gSlots[static_cast<size_t>(i + 1)]);
  gSlots[GB_MaxProjections].reset();
}

bool XWDataExists(int p) {
  return Slot(p) != nullptr;
}

uint8_t XWCountProjections() {
  uint8_t n = 0;
  for (int p = 1; p <= GB_MaxProjections; ++p)
    if (gSlots[static_cast<size_t>(p)]) ++n;
  return n;
}

void UpdateXWFinalYear(int p, int32_t year) {
  TXwData& d = Data(p);
  d.FinalYear = year;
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

void SetXWVarData(int p, int sec, int var, int year, float value) {
  Data(p).VarData(sec, var, year) = value;
}

void GetXWSource(int p, int sec, TXWStringList& list) {
  list = Data(p).EdXWSource[sec];
}

void SetXWSource(int p, int sec, const TXWStringList& list) {
  Data(p).EdXWSource[sec] = list;
}
