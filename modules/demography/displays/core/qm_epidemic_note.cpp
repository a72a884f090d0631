/*
 * Builds the text shown with HIV results from each projection's stored demography data. The note
 * first sorts out which projections hold HIV, then which of those have a nonzero first-year input,
 * and only for these collects sex ratio values. Projections without data count as having no HIV,
 * so the note code needs no check of its own.
 */
#include "modules/demography/displays/core/qm_epidemic_note.h"

#include <vector>

#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/language_forms.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_sex_ratio_note.h"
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
  // Only the input of the current mode counts: with PrevIncID 2, a first-year prevalence of 4.5
  // and incidence of 0 give false.
  return (d.PrevIncID == 0 ? d.AdultPrevalence[1] : d.IncidenceInput[1]) != 0;
}

std::string QMSexRatioValues(int p) {
  if (!HasQMData(p)) return {};
  const TQMData& d = QMData(p);
  std::vector<double> ratio;
  // Year index 1 lands in ratio[0], the value that belongs to FirstYear.
  for (int t = 1; t <= d.FinalIndex; ++t) ratio.push_back(d.HIVSexRatio[t]);
  return QMRisingSexRatioValues(d.FirstYear, ratio);
}

std::string QMEpidemicNote(int first, int last, std::string (*NameOf)(int p)) {
  std::vector<int> projections;
  for (int p = first; p <= last; ++p) projections.push_back(p);
  return QMEpidemicNote(projections, NameOf);
}

std::string QMEpidemicNote(const std::vector<int>& projections, std::string (*NameOf)(int p)) {
  if (projections.empty()) return {};
  std::vector<int> starting;
  bool anyHIV = false;
  for (int p : projections) {
    if (!QMProjectionHasHIV(p)) continue;
    anyHIV = true;
    if (QMEpidemicStartsInFirstYear(p)) starting.push_back(p);
  }
  // Must precede the next test: without any HIV, starting is empty too and this text would be
  // lost.
  if (!anyHIV) return GetStr(4977);
  if (starting.empty()) return {};
  std::string names;
  for (int p : starting) names += (names.empty() ? "" : ", ") + NameOf(p);
  // The sex ratio of each of them that starts as a new epidemic's, named when there are several; those
  // with prevalence entered apart from those with incidence entered, whose ratio divides something else.
  std::string ratios[2];
  for (int p : starting) {
    const std::string values = QMSexRatioValues(p);
    if (values.empty()) continue;
    std::string& list = ratios[QMData(p).PrevIncID == 0 ? 0 : 1];
    // Naming depends on starting, not on this list, so a lone ratio among two starting projections
    // still says whose it is.
    list += (list.empty() ? "" : GBListSeparator()) + (starting.size() > 1 ? NameOf(p) + " " : "") + values;
  }
  const std::string sexRatio = QMSexRatioStartNote(ratios[0], ratios[1]);
  return GBLabelValue(names, GetStr(5089)) + (sexRatio.empty() ? "" : " " + sexRatio);
}
