#include "modules/hivvaccine/data/hv_slots.h"

#include <array>
#include <memory>

#include "platform/core/errors.h"

namespace {

constexpr int kSlots = 10;

// Slots 1..10; element 0 is never used.
std::array<std::unique_ptr<THVData>, kSlots + 1> gSlots;

std::unique_ptr<THVData>& Slot(int p) {
  plat::CheckRange(p, 1, kSlots);
  return gSlots[static_cast<size_t>(p)];
}

}  // namespace

THVData& HVData(int p) {
  auto& slot = Slot(p);
  if (!slot) throw plat::EError("No HIV-vaccine data in projection slot " + std::to_string(p));
  return *slot;
}

void ClearHVDataTable() {
  for (auto& s : gSlots) s.reset();
}

void FreeAllHVData() {
  ClearHVDataTable();
}

bool CreateHVData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName) {
  auto& slot = Slot(p);
  slot.reset();
  uint16_t code = 0;
  slot = std::make_unique<THVData>(code, firstYear, finalYear, fileName);
  if (code != 0) {
    slot.reset();
    return false;
  }
  return true;
}

void FreeHVData(int p) {
  Slot(p).reset();
}

void RemoveHVData(int p) {
  FreeHVData(p);
  for (int i = p; i < kSlots; ++i)
    gSlots[static_cast<size_t>(i)] = std::move(gSlots[static_cast<size_t>(i + 1)]);
  gSlots[kSlots].reset();
}

void HVFinalYearChanged(int p, int32_t finalYear) {
  THVData& d = HVData(p);
  d.FinalIndex = HVYearCount(d.FirstYear, finalYear);
  d.FinalYear = finalYear;
}

bool HVDataPresent(int p) {
  return Slot(p) != nullptr;
}

uint8_t HVCountProjections() {
  uint8_t n = 0;
  for (int p = 1; p <= kSlots; ++p)
    if (gSlots[static_cast<size_t>(p)]) ++n;
  return n;
}

bool HVAllProjectionsValid() {
  const int n = HVCountProjections();
  for (int p = 1; p <= n; ++p)
    if (!HVData(p).ProjectionValid) return false;
  return true;
}
