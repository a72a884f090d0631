#include "modules/demography/displays/core/qm_epidemic_note.h"

#include "framework/gb_types.h"
#include "framework/language.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_slots.h"

bool QMProjectionHasHIV(int p) {
  if (p < 1 || p > GB_MaxProjections || !QMDataExists(p)) return false;
  const TQMData& d = QMData(p);
  for (int y = 1; y <= d.FinalIndex; ++y)
    for (int g = 0; g <= 18; ++g)
      for (int s = 0; s <= 2; ++s)
        if (d.HIV(g, y, s) > 0) return true;
  return false;
}

std::string QMNoEpidemicNote(int first, int last) {
  if (last < first) return {};
  for (int p = first; p <= last; ++p)
    if (QMProjectionHasHIV(p)) return {};
  return GetStr(4977);
}
