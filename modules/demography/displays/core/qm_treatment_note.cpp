#include "modules/demography/displays/core/qm_treatment_note.h"

#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/demography/displays/core/qm_epidemic_note.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_slots.h"

namespace {

// Menu item, editor button and page of the HIV/AIDS inputs (Edit > AIDS Impact > Epidemiology > page).
std::string HIVInputsPage(int page) {
  return GBEditPath({1405, 21, page});
}

bool AllZero(int n, const auto& value) {
  for (int t = 1; t <= n; ++t)
    if (value(t) != 0) return false;
  return true;
}

}  // namespace

std::vector<QM_TTreatment> QMTreatmentsOfIndicator(int IndId) {
  using T = QM_TTreatment;
  switch (IndId) {
    case 48:  // receiving ART, first and second line: 15-49, 15+, 15-24
    case 61:
    case 74:
    case 51:  // first line
    case 64:
    case 77:
      return {T::FirstLine};
    case 52:  // second line
    case 65:
    case 78:
      return {T::FirstLine, T::SecondLine};
    case 88:
      return {T::Pmtct};
    case 89:
      return {T::Cotrimoxazole};
    case 90:
      return {T::ChildART};
    default:
      return {};
  }
}

std::vector<GB_TInputGap> QMTreatmentInputGaps(int p, QM_TTreatment k) {
  if (p < 1 || p > GB_MaxProjections || !QMDataExists(p)) return {};
  const TQMData& d = QMData(p);
  const int n = d.FinalIndex;
  // Each input is one value a year, a number or a percentage as its rows show: both rows are 0.
  const auto gaps = [&](bool missing, int page, std::vector<int> rows) {
    std::vector<GB_TInputGap> list;
    if (!missing) return list;
    for (int r : rows) list.push_back({GetStr(r), HIVInputsPage(page)});
    return list;
  };
  switch (k) {
    case QM_TTreatment::FirstLine:
      return gaps(AllZero(n, [&](int t) { return d.HAART[t]; }), 504, {527, 526});
    case QM_TTreatment::SecondLine:
      return gaps(AllZero(n, [&](int t) { return d.HAART2ndline[t]; }), 504, {529, 528});
    case QM_TTreatment::Pmtct:
      // The regimens 2..5 (single-dose nevirapine .. treatment of the mother), as numbers or percentages.
      return gaps(AllZero(n,
                          [&](int t) {
                            double sum = 0;
                            for (int r = 2; r <= 5; ++r) sum += d.DisHIVPreg(r, 0, t) + d.DisHIVPreg(r, 1, t);
                            return sum;
                          }),
                  255, {549, 550, 551, 1839});
    case QM_TTreatment::Cotrimoxazole:
      return gaps(AllZero(n, [&](int t) { return d.ChildTreatInputs(1, t); }), 432, {541, 540});
    case QM_TTreatment::ChildART:
      return gaps(AllZero(n, [&](int t) { return d.ChildTreatInputs(2, t); }), 432, {543, 542});
  }
  return {};
}

std::vector<GB_TInputGap> QMTreatmentGaps(int p, const std::vector<QM_TTreatment>& needed) {
  std::vector<GB_TInputGap> list;
  for (QM_TTreatment k : needed)
    for (GB_TInputGap& g : QMTreatmentInputGaps(p, k)) list.push_back(std::move(g));
  return list;
}

std::string QMTreatmentNote(int IndId, int First, int Last) {
  const std::vector<QM_TTreatment> needed = QMTreatmentsOfIndicator(IndId);
  if (needed.empty()) return {};
  std::vector<GB_TProjectionGaps> gaps;
  // A projection without HIV treats nobody whatever it entered: the epidemic note says why.
  for (int p = First; p <= Last; ++p)
    if (QMProjectionHasHIV(p)) gaps.push_back({GetGBPrjName(p), QMTreatmentGaps(p, needed)});
  return GBInputGapNote(gaps);
}
