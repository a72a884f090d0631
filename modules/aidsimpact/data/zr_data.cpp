#include "modules/aidsimpact/data/zr_data.h"

#include <array>
#include <limits>
#include <utility>

#include "framework/gb_types.h"
#include "platform/core/errors.h"

namespace {

// Slots 1..10; element 0 is never used.
std::array<std::unique_ptr<TZrData>, GB_MaxProjections + 1> gSlots;

std::unique_ptr<TZrData>& Slot(int p) {
  plat::CheckRange(p, 1, GB_MaxProjections);
  return gSlots[static_cast<size_t>(p)];
}

int32_t YearCount(int32_t firstYear, int32_t finalYear) {
  const int64_t n = int64_t{finalYear} - firstYear + 1;
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
    throw plat::ERangeError("Integer overflow in the projection years");
  return static_cast<int32_t>(n);
}

}  // namespace

TZrData::TZrData(int32_t firstYear, int32_t finalYear, const std::string& fileName)
    : FirstYear(firstYear),
      FinalYear(finalYear),
      FinalIndex(YearCount(firstYear, finalYear)),
      FileName(fileName) {
#define ZR_FILL_DEFAULT(F, def) F.Fill(static_cast<float>(def));
  ZR_YEAR_ARRAYS(ZR_FILL_DEFAULT)
#undef ZR_FILL_DEFAULT
  DualOrphans[1] = 0.71f;
  DualOrphans[2] = 0.71f;
  const float risk[4][2] = {{60, 30}, {25, 40}, {5, 50}, {10, 70}};
  for (int c = 1; c <= 2; ++c)
    for (int r = 1; r <= 4; ++r) RiskPopOrphans(r, c) = risk[r - 1][c - 1];
  OrphansRegionalPattern = 0;
}

void InitZRDataSlots() {
  for (auto& s : gSlots) s.reset();
}

void FreeAllZRData() {
  for (int p = 1; p <= GB_MaxProjections; ++p) gSlots[static_cast<size_t>(p)].reset();
}

bool CreateZRData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName) {
  auto& slot = Slot(p);
  slot.reset();
  slot = std::make_unique<TZrData>(firstYear, finalYear, fileName);
  return true;
}

void FreeZRData(int p) {
  Slot(p).reset();
}

void RemoveZRData(int p) {
  FreeZRData(p);
  for (int i = p; i < GB_MaxProjections; ++i)
    gSlots[static_cast<size_t>(i)] = std::move(gSlots[static_cast<size_t>(i + 1)]);
  gSlots[GB_MaxProjections].reset();
}

void ZRChangeFinalYear(int p, int32_t finalYear) {
  TZrData& d = ZRData(p);
  const int32_t n = YearCount(d.FirstYear, finalYear);
  d.FinalYear = finalYear;
  d.FinalIndex = n;
}

bool ZRDataExists(int p) {
  return Slot(p) != nullptr;
}

uint8_t ZRCountProjections() {
  uint8_t n = 0;
  for (int p = 1; p <= GB_MaxProjections; ++p)
    if (gSlots[static_cast<size_t>(p)]) ++n;
  return n;
}

bool ZRAllProjectionsValid() {
  const int n = ZRCountProjections();
  bool valid = true;
  for (int p = 1; p <= n; ++p)
    if (!ZRData(p).ProjectionValid) valid = false;
  return valid;
}

TZrData& ZRData(int p) {
  auto& slot = Slot(p);
  if (!slot) throw plat::EError("No AIDS-impact data in projection slot " + std::to_string(p));
  return *slot;
}
