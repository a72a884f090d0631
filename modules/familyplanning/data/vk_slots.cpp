#include "modules/familyplanning/data/vk_slots.h"

#include <array>
#include <memory>

#include "framework/gb_types.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "platform/core/errors.h"
#include "platform/core/numeric.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

// Slots 1..10; element 0 is never used.
std::array<std::unique_ptr<TVKData>, GB_MaxProjections + 1> gSlots;

std::unique_ptr<TVKData>& Slot(int p) {
  plat::CheckRange(p, 1, GB_MaxProjections);
  return gSlots[static_cast<size_t>(p)];
}

}  // namespace

TVKData& VKData(int p) {
  auto& slot = Slot(p);
  if (!slot) throw plat::EError("No family-planning data in projection slot " + std::to_string(p));
  return *slot;
}

void InitVKDataSlots() {
  for (auto& s : gSlots) s.reset();
}

void FreeAllVKData() {
  InitVKDataSlots();
}

bool CreateVKData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName) {
  auto& slot = Slot(p);
  slot.reset();
  uint16_t status = 0;
  slot = std::make_unique<TVKData>(status, firstYear, finalYear, fileName);
  if (status != 0) {
    slot.reset();
    return false;
  }
  if (p > 1) CopyVKOptionsFromProjection1(p);
  return true;
}

void CopyVKOptionsFromProjection1(int p) {
  TVKData& d = VKData(p);
  // Projection 1 may have no family-planning object while its data file could not be read; there is
  // then no configuration to follow.
  if (p == 1 || !VKDataPresent(1)) return;
  const TVKData& one = VKData(1);
  d.AgeGroupOption = one.AgeGroupOption;
  d.NeedOption = VKNeedOptionActive(1) ? 1 : 0;
  d.Goal = one.Goal;
  for (int m = 1; m <= VK_MaxMethod; ++m)
    if (one.Methods[m]) d.Methods[m] = 1;
  d.num_of_sources = one.num_of_sources;
  for (int s = 1; s <= d.num_of_sources; ++s) d.Sources[s] = one.Sources[s];
}

void FreeVKData(int p) {
  Slot(p).reset();
}

void RemoveVKProjection(int p) {
  FreeVKData(p);
  for (int i = p; i < GB_MaxProjections; ++i)
    gSlots[static_cast<size_t>(i)] = std::move(gSlots[static_cast<size_t>(i + 1)]);
  gSlots[GB_MaxProjections].reset();
}

void ChangeVKFinalYear(int p, int32_t finalYear) {
  TVKData& d = VKData(p);
  d.FinalIndex = VKYearSpan(d.FirstYear, finalYear);
  d.FinalYear = finalYear;
}

bool VKDataPresent(int p) {
  return Slot(p) != nullptr;
}

uint8_t VKCountProjections() {
  uint8_t n = 0;
  for (int p = 1; p <= GB_MaxProjections; ++p)
    if (gSlots[static_cast<size_t>(p)]) ++n;
  return n;
}

bool VKAllProjectionsValid() {
  const int n = VKCountProjections();
  for (int p = 1; p <= n; ++p)
    if (!VKData(p).ProjectionValid) return false;
  return true;
}

uint8_t VKCountMethods(int p) {
  const TVKData& d = VKData(p);
  uint8_t n = 0;
  for (int m = 1; m <= VK_MaxMethod; ++m)
    if (d.Methods[m]) ++n;
  return n;
}

bool VKNeedOptionActive(int p) {
  const TVKData& d = VKData(p);
  return d.NeedOption == 1 && (d.Goal == 1 || d.Goal == 3);
}

bool VKCountryInTarnquilTable(int /*p*/, int countryCode) {
  const std::string path = plat::ResolvePath("wz/EasyBirrane.csv", GetAppPath());
  // Without the table no country is in it.
  if (!plat::FileExists(path)) return false;
  plat::TextReader f(path);
  f.Readln();  // the header line, even when it holds the code
  while (!f.Eof()) {
    const std::string line = f.ReadLine(255);
    int code = 0;
    const long double v = GetDelimitedNumber(line, ",", 1, code);
    if (plat::Trunc(v) == countryCode) return true;
  }
  return false;
}
