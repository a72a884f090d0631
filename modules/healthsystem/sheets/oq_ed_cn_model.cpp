/*
 * Backs the configuration editor: it loads a projection's settings into plain fields, keeps those
 * fields consistent while the user changes them, and writes them back on closing. The constructor
 * fills the year lists and flags; the setters adjust dependent lists and enabled states. List
 * edits go to the projection at once through ApplyList, while years, scope and default-type
 * choices wait in the fields until TryClose. TryClose runs Check, then Apply, and compares the
 * stored data before and after to decide whether the projection counts as changed.
 */
#include "modules/healthsystem/sheets/oq_ed_cn_model.h"

#include <algorithm>
#include <cmath>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/simplified/tarnquil_build.h"
#include "modules/demography/simplified/tarnquil_tables.h"
#include "modules/healthsystem/core/oq_companions.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/core/oq_module.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/clock.h"
#include "platform/core/errors.h"
#include "platform/core/numeric.h"

namespace {

// What closing the editor may store, to learn whether it stored something new.
bool SameStoredValues(const TOQData& a, const TOQData& b) {
  // Regions are compared by their number alone: the closing step touches them only when it makes
  // the country's region, which takes the number from 0 to 1. A field that Apply starts to store
  // must be added here, or a close that alters only that field would not mark the data changed.
  if (a.firstYrOXAIndex != b.firstYrOXAIndex || a.finalYrCostingIndex != b.finalYrCostingIndex ||
      a.finalYrHealthSysIndex != b.finalYrHealthSysIndex ||
      a.usingDefMedStaffTypes != b.usingDefMedStaffTypes ||
      a.usingDefaultFacilTypes != b.usingDefaultFacilTypes || a.analysisByCountry != b.analysisByCountry ||
      a.enteredOXAConfig != b.enteredOXAConfig || a.numMedStaffTypes != b.numMedStaffTypes ||
      a.numFacilityTypes != b.numFacilityTypes || a.numRegions != b.numRegions)
    return false;
  for (int t = 1; t <= OQ_MaxYears; ++t)
    if (a.avgHouseholdSize[t] != b.avgHouseholdSize[t]) return false;
  for (int n = 1; n <= OQ_MaxMedStaffTypes; ++n)
    if (a.medStaff[n].ID != b.medStaff[n].ID || a.medStaff[n].name != b.medStaff[n].name) return false;
  for (int n = 1; n <= OQ_MaxFacilityTypes; ++n)
    if (a.facilities[n].ID != b.facilities[n].ID || a.facilities[n].name != b.facilities[n].name)
      return false;
  return true;
}

// The operations ApplyList and MakeListModel need, so that one piece of code serves facilities,
// regions and staff. Positions count from 1, and a find result of 0 means that the ID is not in
// the list.
struct TListAccess {
  int max;
  // Null when no other module keeps a parallel list; callers test it before each use. When set, it
  // must receive the same moves, clears and additions as the list itself, or the positions of the
  // two drift apart.
  const OQ_TCompanionLinks* companion;
  std::function<int()> count;
  std::function<void(int)> setCount;
  std::function<uint8_t(uint8_t)> find;
  std::function<void(int)> clear;
  std::function<void(int, int)> move;  // from, to
  std::function<void(int, const std::string&)> rename;
  std::function<void(int, int8_t, const std::string&)> add;
  std::function<std::pair<int, std::string>(int)> entry;
};

// Binds the operations to projection p. The lambdas capture p by value, so they stay usable after
// this call returns.
TListAccess Access(int p, TOQEdCnModel::TListKind kind) {
  TListAccess a;
  switch (kind) {
    case TOQEdCnModel::lkFacilities:
      a.max = OQ_MaxFacilityTypes;
      a.companion = OQFacilityCompanion(p);
      a.count = [p] { return GetOQNumFacilityTypes(p); };
      a.setCount = [p](int n) { SetOQNumFacilityTypes(p, static_cast<uint8_t>(n)); };
      a.find = [p](uint8_t id) { return FindOQFacilityIndex(p, id); };
      a.clear = [p](int n) { ClearOQFacilityRec(p, n); };
      // Copies the whole record and leaves the source in place; the caller clears what is left
      // over.
      a.move = [p](int from, int to) { OQData(p).facilities[to] = OQData(p).facilities[from]; };
      a.rename = [p](int n, const std::string& s) { SetOQFacilityTypeName(p, n, s); };
      a.add = [p](int n, int8_t id, const std::string& s) { SetOQFacilityRec(p, n, {id, s}); };
      a.entry = [p](int n) {
        return std::make_pair(int(OQData(p).facilities[n].ID), GetOQFacilityTypeName(p, n));
      };
      break;
    case TOQEdCnModel::lkRegions:
      a.max = OQ_MaxRegions;
      a.companion = nullptr;
      a.count = [p] { return GetOQNumRegions(p); };
      a.setCount = [p](int n) { SetOQNumRegions(p, static_cast<uint8_t>(n)); };
      a.find = [p](uint8_t id) { return FindOQRegionIndex(p, id); };
      a.clear = [p](int n) { ClearOQRegionRec(p, n); };
      a.move = [p](int from, int to) { OQData(p).regions[to] = OQData(p).regions[from]; };
      a.rename = [p](int n, const std::string& s) { SetOQRegionName(p, n, s); };
      a.add = [p](int n, int8_t id, const std::string& s) {
        // A region record holds more than an ID and a name. Starting from a new record gives its
        // shares, populations and selection their defaults.
        OQ_TRegionRec rec;
        rec.ID = id;
        rec.name = s;
        SetOQRegionRec(p, n, rec);
      };
      a.entry = [p](int n) { return std::make_pair(int(OQData(p).regions[n].ID), GetOQRegionName(p, n)); };
      break;
    case TOQEdCnModel::lkStaff:
      a.max = OQ_MaxMedStaffTypes;
      a.companion = OQStaffCompanion(p);
      a.count = [p] { return GetOQNumMedStaffTypes(p); };
      a.setCount = [p](int n) { SetOQNumMedStaffTypes(p, static_cast<uint8_t>(n)); };
      a.find = [p](uint8_t id) { return FindOQMedStaffIndex(p, id); };
      a.clear = [p](int n) { ClearOQMedStaffRec(p, n); };
      a.move = [p](int from, int to) { OQData(p).medStaff[to] = OQData(p).medStaff[from]; };
      a.rename = [p](int n, const std::string& s) { SetOQMedStaffTypeName(p, n, s); };
      a.add = [p](int n, int8_t id, const std::string& s) { SetOQMedStaffRec(p, n, {id, s}); };
      a.entry = [p](int n) {
        return std::make_pair(int(OQData(p).medStaff[n].ID), GetOQMedStaffTypeName(p, n));
      };
      break;
  }
  return a;
}

// The name of projection p's country when it was made from the country tables, else its title.
std::string CountryOrProjectionName(int p) {
  try {
    if (QMDataExists(p)) {
      GB_TTarnquilData rec;
      GetPrjTarnquilData(p, rec);
      // A country is looked up by code, and an entry with an empty name is passed over, so the
      // search can end without a result and fall through to the projection's title.
      if (rec.CountryCode > 0)
        for (const TTarnquilCountry& c : ReadTarnquilCountryList())
          if (c.Code == rec.CountryCode && !c.Name.empty()) return c.Name;
    }
  } catch (const plat::EError&) {
    // No country list to name it by: the projection names it.
  }
  const std::string title = GetGBPrjName(p);
  return title.empty() ? GetGBPrjBaseName(p) : title;
}

// A whole-country analysis without regions: the country is its one region, with all of its population.
// Its populations of the first and last years of analysis are the demography's, as the regional form
// would store them.
void MakeCountryRegion(int p) {
  OQ_TRegionRec rec;
  rec.ID = 1;
  rec.name = CountryOrProjectionName(p);
  // Element 1 is the share in the first year of analysis, element 2 the share in the last.
  rec.percOfTotPop[1] = 100;
  rec.percOfTotPop[2] = 100;
  rec.selected = true;
  const int f = GetOQFirstYrOXAIndex(p);
  // The analysis runs to the later of the two final years: costing to 2028 and health systems to
  // 2030 give 2030.
  const int L = std::max<int>(GetOQFinalYrCostingIndex(p), GetOQFinalYrHealthSysIndex(p));
  // An index below 1 stands for no year and is skipped. When both indexes are equal the same
  // population is written twice, which does no harm.
  for (int t : {f, L})
    if (t >= 1)
      rec.regionalPops[t] =
          static_cast<int32_t>(plat::Round(static_cast<long double>(GetOQQMTotalPop(p, t))));
  SetOQRegionRec(p, 1, rec);
  SetOQNumRegions(p, 1);
}

}  // namespace

void TOQEdCnModel::FillYears(std::vector<int>& years, int from, int to) {
  years.clear();
  for (int y = from; y <= to; ++y) years.push_back(y);
}

// Answers 0 both for the first year and for a year that is not in the list, so a year that cannot
// be offered selects the first entry.
int TOQEdCnModel::PositionOf(const std::vector<int>& years, int year) {
  const auto it = std::find(years.begin(), years.end(), year);
  return it == years.end() ? 0 : static_cast<int>(it - years.begin());
}

// The order matters: the start year bounds the first-year list, the selected first year bounds
// both final-year lists, and only then can the stored final years be looked up in them.
TOQEdCnModel::TOQEdCnModel(int p) : proj(p) {
  Caption = GetStr(4304) + " - " + GetGBPrjName(p);
  EditRegDistrInfoEnabled = GetOQNumRegions(p) != 0;

  const int first = GetOQFirstYear(p);
  const int final = GetOQFinalYear(p);
  const int current = plat::CurrentYear();
  int start = OQCSActive(p) ? GetOQCSBaseYear(p) : current;
  // A projection that ends before the start year (an old projection) or a base year before the
  // projection still offers its own years, so that a valid first year can be chosen.
  if (start > final || start < first) start = std::clamp(start, first, final);
  // For a projection of 2000 to 2015 opened in 2024 without a base year, start has been clamped to
  // 2015, so the list holds that one year and is never empty.
  FillYears(FirstYears, start, final);
  int selected;
  // The preselected year is the latest of start, the current year and the stored first year where
  // the projection allows it. With start 2020 and current year 2024, a stored 2026 stays 2026,
  // while a stored 2022 becomes 2024.
  if (current < start)
    selected = start;
  else if (current < GetOQFirstYrOXA(p))
    selected = GetOQFirstYrOXA(p);
  else
    selected = current;
  // The clamp keeps the choice inside the list when the current or stored year lies after the
  // projection's end.
  FirstYrIndex = PositionOf(FirstYears, std::clamp(selected, start, final));

  const int firstSel = FirstYears[static_cast<size_t>(FirstYrIndex)];
  FillYears(FinalCostingYears, firstSel, final);
  FillYears(FinalHealthSysYears, firstSel, final);
  const int costing = GetOQFinalYrCosting(p);
  const int health = GetOQFinalYrHealthSys(p);
  // A stored final year before the selected first year is no longer on offer, so the list falls
  // back to its first entry.
  FinalCostingIndex = costing < firstSel ? 0 : PositionOf(FinalCostingYears, costing);
  FinalHealthSysIndex = health < firstSel ? 0 : PositionOf(FinalHealthSysYears, health);

  // Set through the setters so that the matching enabled flags are right from the start.
  SetUseDefStaff(GetOQUsingDefMedStaffTypes(p));
  SetUseDefFacil(GetOQUsingDefaultFacilTypes(p));
  SetAreaScope(GetOQAnalysisByCountry(p) ? 0 : 1);
}

void TOQEdCnModel::FirstYrChanged(int index) {
  // An index outside the list, such as -1 for no selection, leaves all three lists as they were.
  if (index < 0 || index >= static_cast<int>(FirstYears.size())) return;
  FirstYrIndex = index;
  const int from = FirstYears[static_cast<size_t>(index)];
  const int final = GetOQFinalYear(proj);
  // The selected year is read before the list is refilled, because FillYears clears it. With 2025
  // selected, a first year of 2023 makes the list start at 2023 and the position 2; a first year
  // of 2027 drops 2025 and selects position 0.
  auto refill = [&](std::vector<int>& years, int& selected) {
    const int remembered = years.empty() ? from : years[static_cast<size_t>(selected)];
    FillYears(years, from, final);
    selected = remembered < from ? 0 : PositionOf(years, remembered);
  };
  refill(FinalCostingYears, FinalCostingIndex);
  refill(FinalHealthSysYears, FinalHealthSysIndex);
}

void TOQEdCnModel::SetUseDefStaff(bool on) {
  // The staff list can be edited only while the default types are off.
  UseDefStaff = on;
  EditMedStaffTypesEnabled = !on;
}

void TOQEdCnModel::SetUseDefFacil(bool on) {
  UseDefFacil = on;
  EditFacilTypesEnabled = !on;
}

void TOQEdCnModel::SetAreaScope(int item) {
  // Values other than 1 count as the whole country, so AreaScope is 0 or 1 whatever the form
  // passes.
  AreaScope = item == 1 ? 1 : 0;
  EnableFromScope();
}

void TOQEdCnModel::EnableFromScope() {
  // Choosing regions needs both the regional scope and at least one region, so this is worked out
  // again whenever either may have changed.
  SelectRegionsEnabled = AreaScope == 1 && GetOQNumRegions(proj) != 0;
}

GB_TListBoxModel TOQEdCnModel::MakeListModel(TListKind kind) const {
  const TListAccess a = Access(proj, kind);
  int label = 0, caption = 0;
  switch (kind) {
    case lkFacilities:
      label = 2771;
      caption = 2375;
      break;
    case lkRegions:
      label = 2675;
      caption = 2336;
      break;
    case lkStaff:
      label = 3181;
      caption = 3036;
      break;
  }
  std::vector<GB_TListItemRecord> records(static_cast<size_t>(2 * a.max));
  const int n = a.count();
  for (int i = 0; i < n; ++i) {
    // The dialog's records count from 0, the stored entries from 1. Entries start as unchanged, so
    // ApplyList does nothing for those the user leaves alone.
    const auto [id, name] = a.entry(i + 1);
    records[static_cast<size_t>(i)] = {id, name, GB_liUnchanged};
  }
  return GB_TListBoxModel(proj, n, a.max, GetStr(caption) + " - " + GetGBPrjName(proj), GetStr(label),
                          records);
}

// Works through the records in their given order, and each step sees the list as the step before
// left it. Entries are found again by ID each time, because a deletion shifts the positions behind
// it. In a full list, an addition succeeds only if a deletion comes before it.
void TOQEdCnModel::ApplyList(TListKind kind, const std::vector<GB_TListItemRecord>& records) {
  const TListAccess a = Access(proj, kind);
  for (const GB_TListItemRecord& r : records) {
    if (r.ID == -1) continue;
    // Stored IDs are signed bytes while the lookup takes an unsigned one. Going through the signed
    // type gives the lookup the same bit pattern that an addition stores.
    const uint8_t id = static_cast<uint8_t>(static_cast<int8_t>(r.ID));
    switch (r.status) {
      case GB_liDeleted: {
        const int idx = a.find(id);
        const int count = a.count();
        // An ID that is not found, or is found beyond the entries in use, must not lower the
        // count.
        if (idx == 0 || idx > count) break;
        // Later entries move up one place; the place they leave is cleared.
        for (int i = idx + 1; i <= count; ++i) {
          // Deleting entry 2 of 4 copies 3 to 2 and then 4 to 3, after which place 4 is cleared
          // and the count becomes 3. Going upwards matters, since each copy overwrites the place
          // just vacated.
          a.move(i, i - 1);
          if (a.companion) a.companion->Move(proj, i, i - 1);
        }
        // When the last entry is the one deleted, nothing has moved and this clear alone removes
        // it.
        a.clear(count);
        if (a.companion) a.companion->Clear(proj, count);
        a.setCount(count - 1);
        break;
      }
      case GB_liRenamed: {
        const int idx = a.find(id);
        if (idx != 0) a.rename(idx, r.name);
        break;
      }
      case GB_liAdded: {
        const int count = a.count();
        // A full list ignores further additions rather than writing past its last place.
        if (count >= a.max) break;
        a.add(count + 1, static_cast<int8_t>(r.ID), r.name);
        // The companion gets the same position as the list, so both stay in step.
        if (a.companion) a.companion->Add(proj, count + 1, r.ID);
        a.setCount(count + 1);
        break;
      }
      default:
        break;
    }
  }
  // A region added as the only one is the whole country: it starts with all of the population, so that a
  // whole-country analysis needs nothing more of it.
  if (kind == lkRegions && GetOQNumRegions(proj) == 1 && GetOQRegionPopPerc(proj, 1, 1) == 0 &&
      GetOQRegionPopPerc(proj, 1, 2) == 0)
    for (int k = 1; k <= 2; ++k) SetOQRegionPopPerc(proj, 1, k, 100);
  MarkOQChanged(proj);
}

void TOQEdCnModel::RegionsEdited() {
  // The regional information can be opened only when there is a region to show.
  EditRegDistrInfoEnabled = GetOQNumRegions(proj) != 0;
  EnableFromScope();
}

void TOQEdCnModel::StoreYears() {
  // The at() calls raise an exception if a position lies outside its list, for instance when a
  // list is empty. On closing, TryClose catches it and shows its message.
  SetOQFirstYrOXAIndex(proj, OQYearToIndex(proj, FirstYears.at(static_cast<size_t>(FirstYrIndex))));
  SetOQFinalYrCostingIndex(proj,
                           OQYearToIndex(proj, FinalCostingYears.at(static_cast<size_t>(FinalCostingIndex))));
  SetOQFinalYrHealthSysIndex(
      proj, OQYearToIndex(proj, FinalHealthSysYears.at(static_cast<size_t>(FinalHealthSysIndex))));
}

void TOQEdCnModel::SubFormClosed(bool ok) {
  if (ok) MarkOQChanged(proj);
}

void TOQEdCnModel::InterventionsStored(bool activeFlagsChanged) {
  if (activeFlagsChanged) {
    // The costing modules read which interventions are active: they must calculate again.
    SetIVDataChanged(proj, true);
    // Sent after the changed flag is set, so a module that reacts at once already finds the flag.
    NotifyModuleChanged(proj, GB_ModInterventionList);
  }
  MarkOQChanged(proj);
}

// The tests run in a fixed order and stop at the first failure, so the user sees one message at a
// time: active interventions first, then the presence of regions, then their shares.
bool TOQEdCnModel::Check() {
  bool anyActive = false;
  if (IVDataExists(proj))
    for (int s = 1; s <= IV_NumInterventions && !anyActive; ++s) anyActive = GetIVActive(proj, s);
  if (!anyActive) {
    GBMessageDlg(GetStr(2967), GetStr(1360), GB_mkOk);
    return false;
  }
  const int n = GetOQNumRegions(proj);
  // A whole-country analysis needs no region of the planner's: closing makes the country's.
  if (n == 0 && AreaScope == 0) return true;
  if (n == 0) {
    GBMessageDlg(GetStr(2390), GetStr(1360), GB_mkOk);
    return false;
  }
  // Once regions exist their shares are tested for the whole-country scope too.
  if (!OQRegionSharesAddUp(proj)) {
    GBMessageDlg(GetStr(3190), GetStr(1360), GB_mkOk);
    return false;
  }
  return true;
}

// The years go in before the household sizes and the country's region, because both are stored
// under the year indexes set here.
void TOQEdCnModel::Apply() {
  // The country's region takes its populations from the demography, so its results have to be
  // valid first.
  if (!OQQMAllProjectionsValid()) OQRunQMCalc(proj);
  StoreYears();
  SetOQAvgHouseholdSize(proj, GetOQFirstYrOXAIndex(proj), 4.2);
  SetOQAvgHouseholdSize(proj, GetOQFinalYrCostingIndex(proj), 2.8);
  if (GetOQNumRegions(proj) == 0 && AreaScope == 0) MakeCountryRegion(proj);
  // The stored flag still holds the earlier choice here, so the list is replaced only when the
  // user has just switched to the defaults. If the new flag were stored first, this test would
  // never hold.
  if (!GetOQUsingDefMedStaffTypes(proj) && UseDefStaff) {
    const OQ_TCompanionLinks* hr = OQStaffCompanion(proj);
    for (int n = 1; n <= GetOQNumMedStaffTypes(proj); ++n) {
      // Custom entries are cleared in both lists before the defaults are written, so that nothing
      // of them remains in the places cleared.
      ClearOQMedStaffRec(proj, n);
      if (hr) hr->Clear(proj, n);
    }
    SetOQDefMedStaffTypes(proj);
    if (hr) hr->SetDefaultIDs(proj);
  }
  // Facilities follow the same pattern as staff, with their own companion.
  if (!GetOQUsingDefaultFacilTypes(proj) && UseDefFacil) {
    const OQ_TCompanionLinks* is = OQFacilityCompanion(proj);
    for (int n = 1; n <= GetOQNumFacilityTypes(proj); ++n) {
      ClearOQFacilityRec(proj, n);
      if (is) is->Clear(proj, n);
    }
    SetOQDefFacilityTypes(proj);
    if (is) is->SetDefaultIDs(proj);
  }
  // Stored only now, because the two tests above compare the earlier flags with the new choices.
  SetOQUsingDefMedStaffTypes(proj, UseDefStaff);
  SetOQUsingDefaultFacilTypes(proj, UseDefFacil);
  SetOQAnalysisByCountry(proj, AreaScope == 0);
}

bool TOQEdCnModel::TryClose() {
  if (!Check()) return false;
  // A full copy rather than a reference; otherwise the later comparison would set the data against
  // itself.
  const TOQData before = OQData(proj);
  try {
    Apply();
    // Reached only if Apply did not throw. The flag is part of the comparison below, so the first
    // successful close marks the data changed even when nothing else differs.
    SetOQEnteredOXAConfig(proj, true);
  } catch (const std::exception& e) {
    // The user learns why and may leave; what was stored before the failure stays.
    GBMessageDlg(e.what(), GetStr(1360), GB_mkOk);
  }
  // Runs after a failure as well, so that values stored before the exception still mark the data
  // changed.
  if (!SameStoredValues(before, OQData(proj))) MarkOQChanged(proj);
  return true;
}
