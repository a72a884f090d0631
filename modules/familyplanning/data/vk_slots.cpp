#include "modules/familyplanning/data/vk_slots.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/language.h"
#include "framework/projection_slots.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "platform/core/errors.h"
#include "platform/core/numeric.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

TProjectionSlots<TVKData> gSlots("family-planning data");

}  // namespace

TVKData& VKData(int p) {
  return gSlots.Get(p);
}

namespace {

// The program's own names of the one source, every one given in this run.
std::vector<std::string>& DefaultSourceNames() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

std::string VKSourceNameInLanguage(const std::string& name) {
  const std::vector<std::string>& own = DefaultSourceNames();
  return std::find(own.begin(), own.end(), name) != own.end() ? GetStr(637) : name;
}

void VKDefaultSourceNameChanged() {
  // The open projections still hold the name of the language before; it is the program's, not entered.
  for (int p = 1; p <= GB_MaxProjections; ++p)
    if (VKDataPresent(p)) {
      TVKData& d = VKData(p);
      for (int s = 1; s <= d.num_of_sources; ++s) d.Sources[s] = VKSourceNameInLanguage(d.Sources[s]);
    }
  std::vector<std::string>& own = DefaultSourceNames();
  if (std::find(own.begin(), own.end(), GetStr(637)) == own.end()) own.push_back(GetStr(637));
}

void InitVKDataSlots() {
  gSlots.FreeAll();
}

void FreeAllVKData() {
  InitVKDataSlots();
}

bool CreateOwnVKData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName) {
  uint16_t status = 0;
  gSlots.Make(p, status, firstYear, finalYear, fileName);
  if (status == 0) return true;
  gSlots.Free(p);
  return false;
}

bool CreateVKData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName) {
  if (!CreateOwnVKData(p, firstYear, finalYear, fileName)) return false;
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
  gSlots.Free(p);
}

void RemoveVKProjection(int p) {
  gSlots.Close(p);
}

void ChangeVKFinalYear(int p, int32_t finalYear) {
  TVKData& d = VKData(p);
  d.FinalIndex = VKYearSpan(d.FirstYear, finalYear);
  d.FinalYear = finalYear;
}

bool VKDataPresent(int p) {
  return gSlots.Exists(p);
}

uint8_t VKCountProjections() {
  return gSlots.Count();
}

bool VKAllProjectionsValid() {
  return gSlots.AllValid();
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
