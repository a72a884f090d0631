/*
 * Holds the editing grids for intervention coverage, breastfeeding prevalence and stunting. The
 * first two show one age group at a time over a buffer of all of them: InitDataBuffer fills it
 * from the projection, SetSSData saves the visible cells under the old group and shows the new
 * one, and GetSSData saves once more and writes the buffer to the projection. The stunting grid
 * shows all its age groups at once and so needs no buffer. Callers must set the new age group
 * before SetSSData, since the old one is remembered separately.
 */
#include "modules/childsurvival/editors/core/cs_coverage_sheets.h"

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/childsurvival/editors/core/cs_health_sheets.h"
#include "modules/childsurvival/editors/core/cs_interv_rows.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_coverage.h"
#include "modules/childsurvival/engine/cs_labels.h"

namespace {

bool Merged(const GB_TADVGrid& s, int r) {
  return s.Sheet->IsMerged(r, 1);
}

}  // namespace

// ---- CS_TCoverageSheet ------------------------------------------------------------------------------------

void CS_TCoverageSheet::Create(int ageCohort, int GroupId, int sheetType, GridData& sheet, int p,
                               const std::string& title, GB_ISheetForm* form) {
  // CurAgeGroup is the group whose values are in the cells, AgeGroup the one wanted next; they
  // differ only between a tab change and the following save.
  AgeGroup = CurAgeGroup = ageCohort;
  firsttime = true;
  // Setup lays out the rows from list_ and GroupRecord, so both are filled before the base Create.
  list_ = &IVData(p);
  GroupRecord = TIVGroupRecord{};
  GetIVGroupRec(p, GroupId, GroupRecord);
  SheetID = sheetType;
  GB_TADVGrid::Create(sheet, p, title, form);
}

void CS_TCoverageSheet::Setup() {
  GB_TADVGrid::Setup();
  Sheet->ChangeOptions([](GB_TGridOptions& o) { o.ShowHints = true; });
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
  first_ = GetCSCovBYIndex(Proj);
  last_ = GetCSFinalIndex(Proj);
  CSYearColumns(*this, Proj, first_, last_);
  CSLayOutIntervRows(*this, CSIntervRows(*list_, {GroupRecord.GroupID}, IV_ListCoverage, -1, false, ""),
                     Years());
  InitDataBuffer();
}

void CS_TCoverageSheet::InitDataBuffer() {
  GetCSEdCSSource(Proj, SheetID, SourceList);
  // The buffer covers all interventions and ages, not just this sheet's group; GetSSData later
  // stores only the interventions of the group.
  for (int s = 1; s <= CS_NumInterventions; ++s)
    for (int a = 0; a <= 5; ++a)
      for (int y = first_; y <= last_; ++y) Coverage(s, a, y) = GetCSCoverage(Proj, s, a, y);
  const CS_ByteSet options = GetCSCalcCovFromInputs(Proj);
  // Keeps just the option that belongs to this sheet, so a sheet never calculates from an option
  // shown on another page.
  const auto only = [&options](int k) {
    CS_ByteSet set;
    if (options.Contains(k)) set.Include(k);
    return set;
  };
  if (SheetID == 10) CalcCovSet = only(3);
  if (SheetID == 11) CalcCovSet = only(1);
  if (SheetID == 12) CalcCovSet = only(2);
}

// Gives 0 when the intervention has no row on this sheet, which callers use as a test.
int CS_TCoverageSheet::RowOf(int s) const {
  for (int r = 1; r <= GetMaxRow(); ++r)
    if (RowId[r] == s && !Merged(*this, r)) return r;
  return 0;
}

// Files the cells under the group they were loaded for, then moves on to the new one. Going from
// group 1 to 2, the cells are saved as group 1 and CurAgeGroup becomes 2, so a second call would
// save to group 2.
void CS_TCoverageSheet::SaveToDataBuffer() {
  for (int r = 1; r <= GetMaxRow(); ++r) {
    const int s = RowId[r];
    if (s <= 0 || Merged(*this, r)) continue;
    // A disabled input of an option keeps what it held.
    if (Rec(s).AttrSet.Contains(IV_AttrOptionInput) && LockedCells(r, 1)) continue;
    for (int c = 1; c <= Years(); ++c) Coverage(s, CurAgeGroup, first_ + c - 1) = GBReturnNumberRC(r, c);
  }
  CurAgeGroup = AgeGroup;
}

void CS_TCoverageSheet::SetSSData() {
  GB_TGridUpdate update(*Sheet);
  // On the first load the cells hold nothing from the buffer yet, and saving them would overwrite
  // the values just read from the projection.
  if (!firsttime) SaveToDataBuffer();
  const int n = Years();
  const int rows = GetMaxRow();
  // All rows are unlocked and emptied first, because a row locked or marked for the former age
  // group or option may be open in the new one.
  for (int r = 1; r <= rows; ++r) {
    if (Merged(*this, r)) continue;
    UnLockCells(r, 1, r, n);
    ClearData(r, 1, r, n);
    Sheet->SetComment(r, 1, {});
  }
  GBSetActiveCell(1, 1);
  for (int r = 1; r <= rows; ++r) {
    const int s = RowId[r];
    if (s <= 0 || Merged(*this, r)) continue;
    const TIVRecord& rec = Rec(s);
    const CS_TCoverageRowKind kind = CSCoverageRowKind(Proj, rec, AgeGroup, CalcCovSet);
    if (kind == CS_TCoverageRowKind::NoValue || kind == CS_TCoverageRowKind::Disabled) {
      LockCellsWithColor(r, 1, r, n, true);
    } else if (kind == CS_TCoverageRowKind::Derived) {
      // Derived rows show their buffered values but stay locked; ReCalcGrid works them out again
      // from the inputs.
      for (int c = 1; c <= n; ++c) GBSetNumberRC(r, c, Coverage(s, AgeGroup, first_ + c - 1));
      LockCellsWithColor(r, 1, r, n, true);
    } else {
      // One year that differs from the placeholder is enough to clear this flag, so a row is
      // marked yellow only when its whole series is placeholder and its coverage is not recorded
      // as valid.
      bool placeholder = true;
      for (int c = 1; c <= n; ++c) {
        const double v = Coverage(s, AgeGroup, first_ + c - 1);
        GBSetNumberRC(r, c, v);
        placeholder = placeholder && CSIsCoveragePlaceholder(rec, v);
      }
      if (!GetCSCoverageValid(Proj, s, AgeGroup) && placeholder) {
        SetCellBackColor(r, 1, r, 1, GB_clYellow);
        Sheet->SetComment(r, 1, GetStr(1762));
      }
    }
  }
  firsttime = false;
}

void CS_TCoverageSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  GB_TGridUpdate update(*Sheet);
  const int rows = GetMaxRow();
  auto cov = CSArray<double>(1, CS_NumInterventions);
  for (int c = 1; c <= Years(); ++c) {
    // Each year is calculated on its own: the column's cells are gathered by intervention, the
    // derived ones are computed in place, and the results go back to the rows. Clearing keeps one
    // year's values out of the next.
    cov.Fill(0);
    for (int r = 1; r <= rows; ++r) {
      const int s = RowId[r];
      if (s > 0 && !Merged(*this, r) && !Rec(s).AttrSet.Contains(IV_AttrNoCoverage))
        cov[s] = GBReturnNumberRC(r, c);
    }
    CSCalcCovFromInputs(Proj, cov, CalcCovSet);
    for (int r = 1; r <= rows; ++r) {
      const int s = RowId[r];
      if (s <= 0 || Merged(*this, r)) continue;
      // Blank cells normally stay blank, so rows without a value do not fill with zeros. The
      // exception is a row with attribute 15 while option 2 is on, provided the intervention
      // applies to this age group.
      const bool empty = Sheet->Cell(r, c).empty();
      if (empty && !(Rec(s).AttrSet.Contains(15) && CalcCovSet.Contains(2) && Rec(s).FlagsA[AgeGroup] != 0))
        continue;
      // Cells that already hold the result are left alone.
      if (empty || GBReturnNumberRC(r, c) != cov[s]) GBSetNumberRC(r, c, cov[s]);
    }
  }
}

void CS_TCoverageSheet::MarkRows(int r1, int r2) {
  // The range is clipped to the grid, so a change reaching past the rows is harmless here.
  for (int r = std::max(r1, 1); r <= std::min(r2, GetMaxRow()); ++r) {
    if (LockedCells(r, 1)) continue;
    const int s = RowId[r];
    if (s <= 0) {
      Sheet->SetComment(r, 1, {});
      continue;
    }
    if (GetCSCoverageValid(Proj, s, AgeGroup)) continue;
    bool placeholder = true;
    for (int c = 1; c <= Years() && placeholder; ++c)
      placeholder = CSIsCoveragePlaceholder(Rec(s), GBReturnNumberRC(r, c));
    // The row turns white again as soon as one year departs from the placeholder, and yellow again
    // if all years return to it.
    SetCellBackColor(r, 1, r, 1, placeholder ? GB_clYellow : GB_clWhite);
    Sheet->SetComment(r, 1, placeholder ? GetStr(1762) : std::string());
  }
}

void CS_TCoverageSheet::SheetCellsChanged(const GB_TGridRect& R) {
  GB_TADVGrid::SheetCellsChanged(R);
  MarkRows(R.Top, R.Bottom);
}

void CS_TCoverageSheet::SheetCellsChange() {
  SheetCellsChanged(GB_TGridRect{1, 1, Years(), GetMaxRow()});
}

void CS_TCoverageSheet::HandleBFChange() {
  // Only a sheet with a row for intervention 39 reacts. The row opens when improvement data is
  // being entered and the intervention applies to the age group shown; otherwise it is locked. The
  // closing call then refreshes the marks.
  if (const int r = RowOf(39)) {
    if (GetCScurrentlyEnteringBFImproveData(Proj) && Rec(39).FlagsA[AgeGroup] != 0)
      UnLockCells(r, 1, r, Years());
    else
      LockCellsWithColor(r, 1, r, Years(), true);
  }
  SheetCellsChange();
}

void CS_TCoverageSheet::SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) {
  GB_TADVGrid::SheetGetCellColor(ARow, ACol, AState, Look);
  CSIntervLabelLook(*this, *list_, ARow, ACol, Look);
}

void CS_TCoverageSheet::GetSSData() {
  // The visible cells are not in the buffer until this call, so it must come before the store
  // loop.
  SaveToDataBuffer();
  SetCSEdCSSource(Proj, SheetID, SourceList);
  for (int32_t s : GroupRecord.GroupInterventions)
    for (int y = first_; y <= last_; ++y) {
      // With coverage by age group, groups 1 to 5 are stored separately and the all-ages value in
      // the projection is left as it was.
      if (AgeGroup != 0) {
        for (int a = 1; a <= 5; ++a) SetCSCoverage(Proj, s, a, y, Coverage(s, a, y));
      } else {
        // With one coverage for all ages, the value goes to each age whose flag is set and 0 goes
        // to the rest. A coverage of 60 for an intervention flagged only for ages 2 and 3 is
        // stored as 60 there and 0 elsewhere.
        for (int a = 0; a <= 5; ++a)
          SetCSCoverage(Proj, s, a, y, Rec(s).FlagsA[a] != 0 ? Coverage(s, 0, y) : 0);
      }
    }
}

bool CS_TCoverageSheet::Valid() {
  if (!GB_TADVGrid::Valid()) return false;
  // The rules between interventions look up their rows through RowOf, and the first breach is
  // shown and stops the check.
  const auto breach = CSCheckCoverageRules(
      *this, *list_, [this](int s) { return RowOf(s); }, 1, Years(), AgeGroup <= 1, 0);
  if (breach) {
    CSShowRuleBreach(*this, *breach);
    return false;
  }
  if (!GetGBUseDecCoverageAlert()) return true;
  for (int r = 1; r <= GetMaxRow(); ++r) {
    if (Merged(*this, r)) continue;
    // Later years are compared with the first year, not with the year before: 50, 70, 60 passes,
    // while 50, 70, 40 asks at the third column.
    const double base = GBReturnNumberRC(r, 1);
    for (int c = 2; c <= Years(); ++c) {
      if (GBReturnNumberRC(r, c) >= base) continue;
      GBSetActiveCell(r, c);
      bool off = false;
      const int answer = GBMessageDlgVerify(GetStr(2719), GetStr(1885), GetStr(2303), GB_mkYesNo, off);
      if (off) SetGBUseDecCoverageAlert(false);
      // The first drop found settles the matter: Yes refuses the sheet and leaves the cursor on
      // that cell, any other answer accepts it without looking at further drops.
      return answer != GB_mrYes;
    }
  }
  return true;
}

// ---- CS_TBreastfeedPrevSheet ------------------------------------------------------------------------------

void CS_TBreastfeedPrevSheet::Create(GridData& sheet, int p, int ageCohort, const std::string& title,
                                     GB_ISheetForm* form) {
  newAgeGroup = currAgeGroup = ageCohort;
  firstTime = true;
  GB_TADVGrid::Create(sheet, p, title, form);
}

void CS_TBreastfeedPrevSheet::Setup() {
  GB_TADVGrid::Setup();
  first_ = GetCSCovBYIndex(Proj);
  last_ = GetCSFinalIndex(Proj);
  CSYearColumns(*this, Proj, first_, last_);
  SetMaxRow(4);
  const int labels[] = {1628, 1700, 1660, 1723};
  for (int k = 1; k <= 4; ++k) SetRowText(k, GetStr(labels[k - 1]));
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
  ConstructTotalRow();
  // Rows 4 and 5 are the remainder and the total, both written by ReCalcGrid, so they are not open
  // to typing.
  LockCellsWithColor(4, 1, 5, GetMaxCol(), true);
  InitDataBuffer();
}

void CS_TBreastfeedPrevSheet::InitDataBuffer() {
  GetCSEdCSSource(Proj, 30, SourceList);
  for (int k = 1; k <= 4; ++k)
    for (int a = 1; a <= 4; ++a)
      for (int y = first_; y <= last_; ++y) breastfeedPrev(k, a, y) = GetCSBreastfeedPrev(Proj, k, a, y);
}

// As on the coverage sheet, the cells go to the group they were loaded for before the new group
// takes over.
void CS_TBreastfeedPrevSheet::SaveToDataBuffer() {
  for (int k = 1; k <= 4; ++k)
    for (int c = 1; c <= GetMaxCol(); ++c)
      breastfeedPrev(k, currAgeGroup, first_ + c - 1) = GBReturnNumberRC(k, c);
  currAgeGroup = newAgeGroup;
}

void CS_TBreastfeedPrevSheet::SetSSData() {
  GetCSEdCSSource(Proj, 30, SourceList);
  if (!firstTime) SaveToDataBuffer();
  for (int k = 1; k <= 4; ++k)
    for (int c = 1; c <= GetMaxCol(); ++c)
      GBSetNumberRC(k, c, breastfeedPrev(k, newAgeGroup, first_ + c - 1));
  // Brings the remainder and total rows into line with the group just loaded.
  ReCalcGrid();
  firstTime = false;
}

void CS_TBreastfeedPrevSheet::ReCalcGrid() {
  for (int c = 1; c <= GetMaxCol(); ++c) {
    const double s = GBReturnNumberRC(1, c) + GBReturnNumberRC(2, c) + GBReturnNumberRC(3, c);
    // The fourth row takes what is left of 100 and never goes below 0. Entries of 40, 30 and 20
    // give 10 and a total of 100; entries of 60, 30 and 20 give 0 and a total of 110, which Valid
    // refuses.
    const double rest = s > 100 ? 0 : 100 - s;
    GBSetNumberRC(4, c, rest);
    GBSetNumberRC(5, c, s + rest);
  }
}

bool CS_TBreastfeedPrevSheet::Valid() {
  if (!GB_TADVGrid::Valid()) return false;
  // In improvement mode the prevalence is not what the user enters, so its totals are not checked.
  if (GetCScurrentlyEnteringBFImproveData(Proj)) return true;
  for (int c = 1; c <= GetMaxCol(); ++c)
    if (GBReturnNumberRC(5, c) > 100.1) {
      GBSetActiveCell(1, c);
      GBMessageDlg(GetStr(1667), GetStr(1576), GB_mkOk);
      return false;
    }
  return true;
}

void CS_TBreastfeedPrevSheet::HandleBFChange() {
  const int n = GetMaxCol();
  if (GetCScurrentlyEnteringBFImproveData(Proj))
    LockCellsWithColor(1, 2, 5, n, true);
  else
    UnLockCells(1, 1, 3, n);
}

void CS_TBreastfeedPrevSheet::GetSSData() {
  // Saves the age group on show first; the loop then stores all four groups, including those
  // edited under other tabs.
  SaveToDataBuffer();
  SetCSEdCSSource(Proj, 30, SourceList);
  for (int k = 1; k <= 4; ++k)
    for (int a = 1; a <= 4; ++a)
      for (int y = first_; y <= last_; ++y) SetCSBreastfeedPrev(Proj, k, a, y, breastfeedPrev(k, a, y));
}

// ---- CS_TStuntingMatrixSheet ------------------------------------------------------------------------------

void CS_TStuntingMatrixSheet::Setup() {
  GB_TADVGrid::Setup();
  first_ = GetCSCovBYIndex(Proj);
  last_ = GetCSFinalIndex(Proj);
  CSYearColumns(*this, Proj, first_, last_);
  SetMaxRow(5);
  for (int a = 1; a <= 5; ++a) SetRowText(a, GetCSAgeGroupName(a));
  SetMinMaxLRDecValues(0, 99.999, 3, 3, 0, 0);
}

void CS_TStuntingMatrixSheet::SetSSData() {
  GetCSEdCSSource(Proj, 46, SourceList);
  // Column 1 is the coverage base year: with first_ at 4, year index 6 goes to column 3. GetSSData
  // uses the same mapping.
  for (int a = 1; a <= 5; ++a)
    for (int y = first_; y <= last_; ++y) GBSetNumberRC(a, y - first_ + 1, GetCSStunting(Proj, a, y));
}

// Reads straight from the cells, so it relies on SetSSData having filled the grid beforehand.
void CS_TStuntingMatrixSheet::GetSSData() {
  SetCSEdCSSource(Proj, 46, SourceList);
  for (int a = 1; a <= 5; ++a)
    for (int y = first_; y <= last_; ++y) SetCSStunting(Proj, a, y, GBReturnNumberRC(a, y - first_ + 1));
}
