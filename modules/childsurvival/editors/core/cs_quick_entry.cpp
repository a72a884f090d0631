/*
 * Holds the quick-entry table against the open projection and a comparison copy of it. The
 * constructor saves the coverage before the table first overwrites it, Calculate stores the table
 * and runs the projection, and Close either keeps the result or puts the saved coverage back. The
 * copy is made at the first Calculate or SetupDisplay and then reused until Close.
 */
#include "modules/childsurvival/editors/core/cs_quick_entry.h"

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/childsurvival/editors/core/cs_editors.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_coverage.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/childsurvival/handler/cs_calc_driver.h"

CS_TQuickEntry::CS_TQuickEntry(int p)
    : Proj(p),
      Caption(GetStr(1823) + " - " + GetGBPrjName(p)),
      CloseText(GetStr(1431)),
      ConfigureText(GetStr(1536)),
      CalculateText(GetStr(1510)),
      ConfigYearsText(GetStr(1901)),
      TransferText(GetStr(2280)),
      TransferHint(GetStr(2142)),
      AdjustNote(GetStr(2167)),
      MortalityNote(GetStr(5272)) {
  // The snapshot must come before Sheet.GetSSData below, which already stores the table into the
  // same coverage.
  const int final = GetCSFinalIndex(p);
  for (int s = 1; s <= CS_NumInterventions; ++s)
    for (int a = 0; a <= 5; ++a)
      for (int y = 1; y <= final; ++y) coverage_(s, a, y) = GetCSCoverage(p, s, a, y);
  enterBFImprove_ = GetCSEnterBFImproveData(p);
  std::vector<const TCSIndicatorRec*> recs;
  ListCSSectionIndicatorRecs(1, recs);
  for (size_t k = 0; k < recs.size() && k < 21; ++k) {
    IndicatorNames.push_back(recs[k]->name);
    IndicatorIds.push_back(recs[k]->id);
  }
  Sheet.Create(Grid, this, "", p);
  if (Sheet.HasDerivedRows()) DerivedNote = GetStr(5153) + " " + GetStr(5280);
  SetYearsNote();
  Sheet.GetSSData();
}

void CS_TQuickEntry::SetYearsNote() {
  // Year indices start at 1, hence the minus 1: first year 2000 and index 11 give 2010.
  YearsNote = GetStr(1900) + " " + GetStr(1899) + ": " +
              std::to_string(GetCSFirstYear(Proj) + GetCSImpactBYIndex(Proj) - 1) + ".";
}

CS_TQuickEntry::~CS_TQuickEntry() = default;

int CS_TQuickEntry::IndicatorId() const {
  return IndicatorItem >= 0 && IndicatorItem < static_cast<int>(IndicatorIds.size())
             ? IndicatorIds[static_cast<size_t>(IndicatorItem)]
             : 0;
}

bool CS_TQuickEntry::SetupDisplay() {
  if (DisplaySetUp()) return true;
  const int q = copy_.Open(Proj, GetStr(1905), GetStr(1905));
  if (q == 0) return false;
  // The comparison keeps the coverage of the impact base year from that year on.
  const int base = GetCSImpactBYIndex(Proj);
  // Only age group 0 is held level here; the spread after the loop carries it to the other groups
  // and so must precede the calculation.
  for (int s = 1; s <= CS_NumInterventions; ++s) {
    const double v = GetCSCoverage(Proj, s, 0, base);
    for (int y = base; y <= GetCSFinalIndex(q); ++y) SetCSCoverage(q, s, 0, y, v);
  }
  CSSpreadCoverageToAgeGroups(q);
  CSCalcLivesSaved(false, static_cast<uint8_t>(Proj));
  CSCalcLivesSaved(true, static_cast<uint8_t>(q));
  return true;
}

bool CS_TQuickEntry::Calculate() {
  // An invalid table stops here, before a copy is opened or anything is stored.
  if (!Sheet.Valid()) return false;
  if (!SetupDisplay()) return false;
  Sheet.GetSSData();
  return CSCalcLivesSaved(true, static_cast<uint8_t>(Proj));
}

void CS_TQuickEntry::YearsClosed(bool ok, int oldImpactBY, int oldCovTY) {
  if (ok) CSQuickYearsAccepted(Proj, oldImpactBY, oldCovTY);
  Sheet.ResetYears();
  SetYearsNote();
}

void CS_TQuickEntry::Close() {
  // Stored even without transfer, to keep ticks and targets. It must precede the restore, or the
  // table would overwrite the coverage just put back.
  Sheet.GetSSData();
  if (!TransferCov) {
    const int final = GetCSFinalIndex(Proj);
    for (int s = 1; s <= CS_NumInterventions; ++s)
      for (int a = 0; a <= 5; ++a)
        for (int y = 1; y <= final; ++y) SetCSCoverage(Proj, s, a, y, coverage_(s, a, y));
    // Ticking breastfeeding switched its entry to improvement: back with the coverage.
    SetCSEnterBFImproveData(Proj, enterBFImprove_);
  }
  copy_.Close();
  CSMarkEdited(Proj);
}
