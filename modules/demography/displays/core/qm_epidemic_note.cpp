#include "modules/demography/displays/core/qm_epidemic_note.h"

#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_slots.h"

namespace {

bool HasQMData(int p) {
  return p >= 1 && p <= GB_MaxProjections && QMDataExists(p);
}

}  // namespace

bool QMProjectionHasHIV(int p) {
  if (!HasQMData(p)) return false;
  const TQMData& d = QMData(p);
  for (int y = 1; y <= d.FinalIndex; ++y)
    for (int g = 0; g <= 18; ++g)
      for (int s = 0; s <= 2; ++s)
        if (d.HIV(g, y, s) > 0) return true;
  return false;
}

bool QMEpidemicStartsInFirstYear(int p) {
  if (!HasQMData(p)) return false;
  const TQMData& d = QMData(p);
  return (d.PrevIncID == 0 ? d.AdultPrevalence[1] : d.IncidenceInput[1]) != 0;
}

std::string QMEpidemicNote(int first, int last) {
  if (last < first) return {};
  std::string names;
  bool anyHIV = false;
  for (int p = first; p <= last; ++p) {
    if (!QMProjectionHasHIV(p)) continue;
    anyHIV = true;
    if (QMEpidemicStartsInFirstYear(p)) names += (names.empty() ? "" : ", ") + GetGBPrjBaseName(p);
  }
  if (!anyHIV) return GetStr(4977);
  return names.empty() ? std::string() : names + ": " + GetStr(5089);
}
