/*
 * Runs the quick-entry table, in which a tick and a target per intervention stand for a series of
 * yearly coverages. Setup lays out the rows and tick boxes, SetSSData fills them from the data
 * object, and GetSSData turns them back into coverage by year. In between, a click goes through
 * CheckboxClick to the rest of its family, and a changed target goes through SheetCellsChanged to
 * its ordered partner. RowId links a row to its intervention, and loading_ marks the time in which
 * SetSSData, not the planner, changes the table.
 */
#include "modules/childsurvival/editors/core/cs_ez_sheet.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/language.h"
#include "modules/childsurvival/editors/core/cs_interv_rows.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_coverage.h"
#include "modules/childsurvival/engine/cs_labels.h"

namespace {

bool IsZeroOr999(double v) {
  return std::fabs(v) < 0.01 || std::fabs(v - 99.9) < 0.01;
}

// Interventions whose coverages keep an order, the first not below the second: the rules of Valid.
constexpr std::pair<int, int> kOrderedPairs[] = {{25, 24}, {45, 46}};

}  // namespace

// With a base index of 5 and a target index of 3 the answer is 5, so a span counted from the base
// is never negative.
int CS_TEZCoverageSheet::TargetIndex() const {
  return std::max<int>(GetCSCovTYIndex(Proj), GetCSImpactBYIndex(Proj));
}

// The test for s > 0 comes first because Rec indexes the intervention list with s. The merged rows
// include those that Setup turned into mere labels although they carry an intervention number.
bool CS_TEZCoverageSheet::Present(int r) const {
  const int s = RowId[r];
  return s > 0 && !Sheet->IsMerged(r, 1) && !excluded_.Contains(s) &&
         !Rec(s).AttrSet.Contains(IV_AttrNoCoverage);
}

bool CS_TEZCoverageSheet::HasDerivedRows() const {
  for (int r = 1; r <= GetMaxRow(); ++r)
    if (Present(r) && Rec(RowId[r]).AttrSet.Contains(IV_AttrDerived)) return true;
  return false;
}

int CS_TEZCoverageSheet::RowOf(int s) const {
  for (int r = 1; r <= GetMaxRow(); ++r)
    if (RowId[r] == s && !Sheet->IsMerged(r, 1)) return r;
  return 0;
}

void CS_TEZCoverageSheet::Headings() {
  const int firstYear = GetCSFirstYear(Proj);
  SetColText(1, GetStr(1796));
  // Year indexes start at 1, hence the - 1: a first year of 2000 and an index of 11 give 2010.
  SetColText(2, GetStr(1557) + ": " + std::to_string(firstYear + GetCSImpactBYIndex(Proj) - 1));
  SetColText(3, GetStr(2101) + ": " + std::to_string(firstYear + GetCSCovTYIndex(Proj) - 1));
  Sheet->SetComment(0, 3, GetStr(1897));
}

void CS_TEZCoverageSheet::Setup() {
  GB_TADVGrid::Setup();
  list_ = &IVData(Proj);
  GetCSExcludedInterventions(Proj, excluded_);
  Sheet->ChangeOptions([](GB_TGridOptions& o) {
    o.HeaderClickSelects = false;
    o.ShowHints = true;
  });
  Sheet->Events.OnCheckBoxClick = [this](int, int r, bool checked) { CheckboxClick(r, checked); };
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
  SetMaxCol(3);
  Headings();
  SetWordWrappedRows(0, 2);
  CSLayOutIntervRows(*this, CSIntervRows(*list_, {1, 2, 3, 4, 5, 6, 7}, IV_ListQuickEntry, 0, true, "    "),
                     3);
  for (int r = 1; r <= GetMaxRow(); ++r) {
    const int s = RowId[r];
    if (s <= 0 || Sheet->IsMerged(r, 1)) continue;
    // Only the last of the three cases gets a tick box, and having one is what later makes
    // GetSSData store the row.
    if (Rec(s).AttrSet.Contains(IV_AttrOption2Only))
      GBMergeCells(r, 0, 1, 4);  // a label only
    else if (excluded_.Contains(s) || Rec(s).AttrSet.Contains(IV_AttrNoCoverage))
      LockCellsWithColor(r, 1, r, 3, true);
    else
      Sheet->AddCheckBox(r, 1, GetCSEZCoverage(Proj, s) != 0);
  }
}

void CS_TEZCoverageSheet::ShowBase(int r) {
  const int s = RowId[r];
  GBSetNumberRC(r, 2, GetCSCoverage(Proj, s, 0, GetCSImpactBYIndex(Proj)));
  // The old mark is removed here because SetValidityIndicator returns at once for a valid coverage
  // and would leave the yellow in place.
  Sheet->SetComment(r, 2, {});
  SetCellBackColor(r, 2, r, 2, GB_clWhite);
  SetValidityIndicator(r);
}

void CS_TEZCoverageSheet::SetSSData() {
  GB_TGridUpdate update(*Sheet);
  loading_ = true;
  for (int r = 1; r <= GetMaxRow(); ++r) {
    if (!Present(r)) continue;
    const int s = RowId[r];
    if (Rec(s).AttrSet.Contains(IV_AttrDerived)) {
      // Derived rows get no numbers here; ReCalcGrid works them out from the other rows.
      LockCellsWithColor(r, 1, r, 3, true);
      continue;
    }
    const bool ticked = GetCSEZCoverage(Proj, s) != 0;
    Sheet->SetChecked(r, 1, ticked);
    // The family follows during loading too, so where the stored ticks of one family differ, a row
    // loaded later overrides an earlier one.
    CheckboxClick(r, ticked);
    ShowBase(r);
    GBSetNumberRC(r, 3, GetCSCalcdTargetCoverage(Proj, s));
  }
  loading_ = false;
  if (GetMaxRow() >= 1) SetLockedCells(1, 2, GetMaxRow(), 2, true);
}

void CS_TEZCoverageSheet::SetValidityIndicator(int row) {
  if (!Present(row)) return;
  const int s = RowId[row];
  if (GetCSCoverageValid(Proj, s, 0)) return;
  const bool placeholder = !IsCellNumeric(row, 2) || IsZeroOr999(GBReturnNumberRC(row, 2));
  if (placeholder) {
    SetCellBackColor(row, 2, row, 2, GB_clYellow);
    Sheet->SetComment(row, 2, GetStr(1762));
  } else {
    SetCellBackColor(row, 2, row, 2, GB_clWhite);
    Sheet->SetComment(row, 2, {});
  }
}

void CS_TEZCoverageSheet::SheetCellsChanged(const GB_TGridRect& R) {
  if (!loading_ && R.Left <= 3 && R.Right >= 3)
    for (int r = std::max(R.Top, 1); r <= std::min(R.Bottom, GetMaxRow()); ++r) {
      // Marks the row as typed before its partner is adjusted, so that a later change of the
      // partner leaves this target alone.
      typed_.insert(r);
      FollowOrderedPartner(r);
    }
  GB_TADVGrid::SheetCellsChanged(R);
  for (int r = std::max(R.Top, 1); r <= std::min(R.Bottom, GetMaxRow()); ++r) SetValidityIndicator(r);
}

bool CS_TEZCoverageSheet::FollowOrderedPartner(int row) {
  if (row < 1 || row > GetMaxRow() || !Present(row) || !Ticked(row)) return false;
  const int s = RowId[row];
  bool changed = false;
  for (const auto& [high, low] : kOrderedPairs) {
    const int other = s == high ? low : s == low ? high : 0;
    const int r = other != 0 ? RowOf(other) : 0;
    if (r == 0 || !Present(r) || !Ticked(r) || typed_.count(r) != 0) continue;
    const double mine = GBReturnNumberRC(row, 3), theirs = GBReturnNumberRC(r, 3);
    // A changed low row raises its partner, a changed high row lowers it. With 25 at 70 and 24
    // changed to 80, 25 becomes 80; with 24 at 70 and 25 changed to 60, 24 becomes 60. Equal
    // targets stay as they are.
    if (s == low ? theirs < mine : theirs > mine) {
      GBSetNumberRC(r, 3, mine);
      changed = true;
    }
  }
  return changed;
}

// Handles the base column, then the target column: the rows' numbers go into cov by intervention
// number, CSCalcCovFromInputs updates cov in place, and only cells that are empty or differ are
// written back.
void CS_TEZCoverageSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  GB_TGridUpdate update(*Sheet);
  CS_ByteSet all;
  all += {1, 2, 3};
  auto cov = CSArray<double>(1, CS_NumInterventions);
  for (int c = 2; c <= 3; ++c) {
    // Without the reset, interventions that have no row would carry results of the base column
    // into the target column.
    cov.Fill(0);
    for (int r = 1; r <= GetMaxRow(); ++r)
      if (Present(r)) cov[RowId[r]] = GBReturnNumberRC(r, c);
    CSCalcCovFromInputs(Proj, cov, all);
    for (int r = 1; r <= GetMaxRow(); ++r)
      if (Present(r) && (Sheet->Cell(r, c).empty() || GBReturnNumberRC(r, c) != cov[RowId[r]]))
        GBSetNumberRC(r, c, cov[RowId[r]]);
  }
}

void CS_TEZCoverageSheet::SetTicks(int row, bool state) {
  if (Sheet->HasCheckBox(row, 1) && Sheet->IsChecked(row, 1) != state) Sheet->SetChecked(row, 1, state);
}

void CS_TEZCoverageSheet::CheckboxClick(int row, bool state) {
  const int s = row >= 1 && row <= GetMaxRow() ? RowId[row] : 0;
  if (s <= 0) return;
  const TIVRecord& rec = Rec(s);
  // The first option found in the order 1, 3, 2 names the family, so an intervention flagged for
  // both 2 and 3 goes with 3. The pair 45 and 46 counts only for a clicked row without an option.
  int option = 0;
  for (int k : {1, 3, 2})
    if (option == 0 && rec.FlagsB[k] != 0) option = k;
  for (int r = 1; r <= GetMaxRow(); ++r) {
    const int t = RowId[r];
    if (t <= 0 || r == row) continue;
    if (option != 0 ? Rec(t).FlagsB[option] != 0 : (s == 45 || s == 46) && (t == 45 || t == 46))
      SetTicks(r, state);
  }
  // The partner's target is put in order before Valid runs, so a conflict with a target that was
  // not typed can be settled without a message. Unticking skips both steps.
  if (state && !loading_ && FollowOrderedPartner(row)) ReCalcGrid();
  // While the table is being loaded, one check after loading says what is wrong.
  if (state && !loading_ && !Valid()) GBSetActiveCell(row, 3);
}

bool CS_TEZCoverageSheet::Valid() {
  if (!GB_TADVGrid::Valid()) return false;
  const auto breach = CSCheckCoverageRules(
      *this, *list_,
      [this](int s) {
        const int r = RowOf(s);
        return r != 0 && Ticked(r) ? r : 0;
      },
      1, 3, true, 3);
  if (!breach) return true;
  CSShowRuleBreach(*this, *breach);
  return false;
}

void CS_TEZCoverageSheet::GetSSData() {
  const int base = GetCSImpactBYIndex(Proj);
  const int final = GetCSFinalIndex(Proj);
  std::vector<CS_TIntervCoverageObj> targets;
  for (int r = 2; r <= GetMaxRow(); ++r) {
    const int s = RowId[r];
    if (s <= 0 || Sheet->IsMerged(r, 1) || !Sheet->HasCheckBox(r, 1)) continue;
    const bool ticked = Ticked(r);
    SetCSEZCoverage(Proj, s, ticked ? 1 : 0);
    SetCSCalcdTargetCoverage(Proj, s, GBReturnNumberRC(r, 3));
    if (ticked) {
      // From the base in the impact base year to the target in the target year (the slot of 39 also
      // switches breastfeeding to improvement).
      SetCSCoverage(Proj, s, 0, base, GBReturnNumberRC(r, 2));
      CS_TIntervCoverageObj t;
      t.intID = s;
      t.toYrCov = GBReturnNumberRC(r, 3);
      targets.push_back(t);
    } else {
      // An unticked row writes its base to each year up to the final one, which flattens any rise
      // stored earlier.
      for (int y = base; y <= final; ++y) SetCSCoverage(Proj, s, 0, y, GBReturnNumberRC(r, 2));
    }
  }
  // Pointers into targets are taken only when the vector is complete, since push_back could move
  // its elements and leave earlier pointers dangling.
  std::vector<const CS_TIntervCoverageObj*> list;
  for (const CS_TIntervCoverageObj& t : targets) list.push_back(&t);
  // Spreads the coverage to the age groups, also when nothing is ticked.
  CSSetCoverageTargets(Proj, base, TargetIndex(), list);
}

void CS_TEZCoverageSheet::ResetYears() {
  GB_TGridUpdate update(*Sheet);
  Headings();
  for (int r = 1; r <= GetMaxRow(); ++r)
    if (Present(r) && !Rec(RowId[r]).AttrSet.Contains(IV_AttrDerived)) ShowBase(r);
  if (GetCSRecalcTargetCov(Proj)) {
    const int base = GetCSImpactBYIndex(Proj);
    const int years = TargetIndex() - base;
    // The new targets go into the data object for each intervention, with or without a row, and
    // SetSSData reads them back from there. A base index of 11 and a target index of 16 make 5
    // years of scale-up.
    for (int i = 1; i <= CS_NumInterventions; ++i) {
      SetCSCalcdTargetCoverage(
          Proj, i,
          CSScaleUpTarget(GetCSCoverage(Proj, i, 0, base), years, GetCSCoverageScaleUpPercent(Proj, i),
                          GetCSMaxTargetCoverage(Proj, i)));
    }
    SetSSData();
  }
  // Comes last, since the derived rows follow from the numbers just shown.
  ReCalcGrid();
}

void CS_TEZCoverageSheet::SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) {
  GB_TADVGrid::SheetGetCellColor(ARow, ACol, AState, Look);
  CSIntervLabelLook(*this, *list_, ARow, ACol, Look);
}

void CS_TEZCoverageSheet::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  GB_TADVGrid::SheetGetAlignment(ARow, ACol, Align);
  if (ACol == 1) Align.H = GB_THAlign::Center;
}
