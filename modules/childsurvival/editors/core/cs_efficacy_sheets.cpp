/*
 * Shows and edits efficacy values for one cause of death at a time, while Buffer holds the working
 * values of the family's whole cause range. Setup fills Buffer from the data object, SetupGrid
 * uses it to pick the rows for CauseOfDeath, and SetSSData puts the numbers in the cells. Edits
 * travel back in two steps: SaveToDataBuffer moves the visible cells to Buffer, and GetSSData
 * writes Buffer to set 2. SaveToDataBuffer therefore has to run before the cause or the rows
 * change and before GetSSData.
 */
#include "modules/childsurvival/editors/core/cs_efficacy_sheets.h"

#include <algorithm>

#include "framework/language.h"
#include "modules/childsurvival/editors/core/cs_interv_rows.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/healthsystem/interventionlist/iv_data.h"

const CS_TEfficacySheet::Family& CS_TEfficacySheet::MaternalFamily() {
  static const Family f{IV_ListMatEfficacy, 35, 2064, 1, 10, {0}, {0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true};
  return f;
}
const CS_TEfficacySheet::Family& CS_TEfficacySheet::NeonatalFamily() {
  static const Family f{IV_ListNeoEfficacy, 7, 1678, 1, 7, {1}, {1}, {1, 2, 3, 4, 5, 6, 7}, false};
  return f;
}
// heldAges is wider than pairAges: age groups 0 and 1 have no columns, yet they are loaded and
// written back. Causes 14 and 16 have no tab but are held in the same way.
const CS_TEfficacySheet::Family& CS_TEfficacySheet::PostNeonatalFamily() {
  static const Family f{IV_ListPostNeoEfficacy,     6,    1679, 8, 16, {0, 1, 2, 3, 4, 5}, {2, 3, 4, 5},
                        {8, 9, 10, 11, 12, 13, 15}, false};
  return f;
}

double CS_TEfficacySheet::Stored(int set, int kind, int s, int c, int a) const {
  return fam_.maternal ? GetCSMatEfficacy(Proj, set, kind, s, c) : GetCSEfficacy(Proj, set, kind, s, c, a);
}

void CS_TEfficacySheet::Setup() {
  CS_TDefaultValuesSheet::Setup();
  GetCSEdCSSource(Proj, fam_.notes, SourceList);
  // Has to come before SetupGrid, which locks excluded interventions and leaves them out of the
  // short list.
  GetCSExcludedInterventions(Proj, excluded_);
  if (fam_.maternal) Sheet->ChangeOptions([](GB_TGridOptions& o) { o.ShowHints = true; });
  const int pairs = static_cast<int>(fam_.pairAges.size());
  SetMaxCol(2 * pairs);
  SetMaxRow(2);
  for (int k = 1; k <= pairs; ++k) {
    const int a = fam_.pairAges[static_cast<size_t>(k - 1)];
    SetColText(2 * k - 1, fam_.maternal ? GetStr(2279) : GetCSAgeGroupName(a));
    SetTextRC(1, 2 * k - 1, GetStr(2127));
    SetTextRC(1, 2 * k, GetStr(113));
  }
  SetDataToBuffer();
  SetupGrid();
  SetMinMaxLRDecValues(0, 1, 1, 3, 0, 0);
  // Narrows the efficacy columns after the general limit of 0 to 1; with four pairs these are
  // columns 1, 3, 5 and 7.
  for (int k = 1; k <= pairs; ++k) SetMinMaxLRDecValues(0, 0.999, 1, 3, 0, 2 * k - 1);
}

// DefaultFlag makes this a one-time reload of the cause on screen from set 1, leaving the edits of
// the other causes in Buffer. Without it the family's whole cause range comes from set 2.
void CS_TEfficacySheet::SetDataToBuffer() {
  const int c1 = DefaultFlag ? CauseOfDeath : fam_.firstCause;
  const int c2 = DefaultFlag ? CauseOfDeath : fam_.lastCause;
  const int set = DefaultFlag ? 1 : 2;
  for (int c = c1; c <= c2; ++c)
    for (int s = 1; s <= CS_NumInterventions; ++s)
      for (int a : fam_.heldAges)
        for (int kind = 1; kind <= 2; ++kind) Buffer(kind, s, c, a) = Stored(set, kind, s, c, a);
  DefaultFlag = false;
}

bool CS_TEfficacySheet::HasEfficacyForCause(int slot) const {
  if (excluded_.Contains(slot)) return false;
  for (int a : fam_.pairAges)
    if (Buffer(1, slot, CauseOfDeath, a) > 0) return true;
  return false;
}

// A coarse first test that ignores exclusion and list membership, so a group can pass here and
// still end up without interventions in SetupGrid.
bool CS_TEfficacySheet::GroupHasEfficacyForCause(int group) const {
  for (int s : GetIVGroupInterventions(Proj, group))
    for (int a : fam_.pairAges)
      if (Buffer(1, s, CauseOfDeath, a) > 0) return true;
  return false;
}

void CS_TEfficacySheet::SetupGrid() {
  const int lastCol = GetMaxCol();
  const int pairs = lastCol / 2;
  const TIVData& list = IVData(Proj);
  // The rows for the current cause: a group heading (slot 0) followed by its interventions; a heading
  // without interventions is dropped.
  std::vector<int> slots;
  std::vector<int> texts;
  for (int g = 1; g <= IV_NumGroups; ++g) {
    if (!ShowAllItems && !GroupHasEfficacyForCause(g)) continue;
    const size_t heading = slots.size();
    slots.push_back(0);
    texts.push_back(list.Groups[g].StringID);
    for (int s : list.Groups[g].GroupInterventions) {
      const TIVRecord& rec = list.Interventions[s];
      if (!rec.ListSet.Contains(fam_.member)) continue;
      if (!ShowAllItems && !HasEfficacyForCause(s)) continue;
      slots.push_back(s);
      texts.push_back(rec.StringID);
    }
    if (slots.size() == heading + 1) {
      slots.pop_back();
      texts.pop_back();
    }
  }

  // Old merges, locks and contents go while the old row count still applies; otherwise they would
  // stay on rows that now hold another intervention.
  GBSplitAllCells();
  if (GetMaxRow() >= 2) {
    UnLockCells(2, 1, GetMaxRow(), lastCol);
    ClearData(2, 1, GetMaxRow(), lastCol);
  }
  // Entry i of slots sits in row 2 + i, so five entries need rows up to 6. Row 2 is kept even for
  // an empty list, since SetSSData makes cell (2, 1) active.
  SetMaxRow(std::max(2, 1 + static_cast<int>(slots.size())));
  for (int k = 1; k <= pairs; ++k) GBMergeCells(0, 2 * k - 1, 1, 2);
  if (slots.empty()) {
    SetRowText(2, "", 0, 0);
    LockCellsWithColor(2, 1, 2, lastCol, false);
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    const int r = 2 + static_cast<int>(i);
    const int s = slots[i];
    if (s == 0) {
      SetRowText(r, GetStr(texts[i]), 0, 0);
      GBMergeCells(r, 0, 1, lastCol + 1);
      continue;
    }
    SetRowText(r, "    " + GetStr(texts[i]), 0, s);
    if (list.Interventions[s].AttrSet.Contains(IV_AttrExposure))
      for (int k = 1; k <= pairs; ++k) LockCellsWithColor(r, 2 * k, r, 2 * k, true);
    if (excluded_.Contains(s)) LockCellsWithColor(r, 1, r, lastCol, true);
  }
  SetFixedRows(2);
  AdjustColWidthsByDataFormat();
  // The rows differ from cause to cause: the grid takes the size of the new rows, the form's layout then
  // gives it what room there is.
  Sheet->SetControlSize(0, 0);
  GB_AdjustSheetSize();
}

void CS_TEfficacySheet::SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) {
  CS_TDefaultValuesSheet::SheetGetCellColor(ARow, ACol, AState, Look);
  CSIntervLabelLook(*this, IVData(Proj), ARow, ACol, Look);
}

bool CS_TEfficacySheet::HasRows() const {
  for (int r = 2; r <= GetMaxRow(); ++r)
    if (RowId[r] > 0) return true;
  return false;
}

int CS_TEfficacySheet::RowOf(int s) const {
  for (int r = 2; r <= GetMaxRow(); ++r)
    if (!Sheet->IsMerged(r, 1) && RowId[r] == s) return r;
  return 0;
}

void CS_TEfficacySheet::SetSSData() {
  CS_TDefaultValuesSheet::SetSSData();
  GBSetActiveCell(2, 1);
  const int pairs = GetMaxCol() / 2;
  for (int r = 2; r <= GetMaxRow(); ++r) {
    const int s = RowId[r];
    if (Sheet->IsMerged(r, 1) || s <= 0) continue;
    for (int k = 1; k <= pairs; ++k) {
      const int a = fam_.pairAges[static_cast<size_t>(k - 1)];
      for (int kind = 1; kind <= 2; ++kind) {
        // Pair 3 with kind 2 gives column 6. Locked cells are skipped here and in
        // SaveToDataBuffer, so their values stay in Buffer and are stored unchanged.
        const int c = 2 * k - 2 + kind;
        if (LockedCells(r, c)) continue;
        GBSetNumberRC(r, c, Buffer(kind, s, CauseOfDeath, a));
        SetDefault(r, c, Stored(1, kind, s, CauseOfDeath, a));
      }
    }
  }
  MarkNonDefaultCells();
}

void CS_TEfficacySheet::SaveToDataBuffer() {
  const int pairs = GetMaxCol() / 2;
  for (int r = 2; r <= GetMaxRow(); ++r) {
    const int s = RowId[r];
    if (Sheet->IsMerged(r, 1) || s <= 0) continue;
    for (int k = 1; k <= pairs; ++k)
      for (int kind = 1; kind <= 2; ++kind) {
        const int c = 2 * k - 2 + kind;
        if (!LockedCells(r, c))
          Buffer(kind, s, CauseOfDeath, fam_.pairAges[static_cast<size_t>(k - 1)]) = GBReturnNumberRC(r, c);
      }
  }
}

void CS_TEfficacySheet::GetSSData() {
  SetCSEdCSSource(Proj, fam_.notes, SourceList);
  for (int c = fam_.firstCause; c <= fam_.lastCause; ++c)
    for (int s = 1; s <= CS_NumInterventions; ++s)
      for (int a : fam_.heldAges)
        for (int kind = 1; kind <= 2; ++kind) {
          if (fam_.maternal)
            SetCSMatEfficacy(Proj, 2, kind, s, c, Buffer(kind, s, c, a));
          else
            SetCSEfficacy(Proj, 2, kind, s, c, a, Buffer(kind, s, c, a));
        }
}

// The cells must be saved while CauseOfDeath still names the old cause, or they would land under
// the new one. Tabs count from 0, so post-neonatal tab 6 is cause 15; an index outside tabCauses
// makes at() throw.
void CS_TEfficacySheet::ChangeCause(int tab) {
  SaveToDataBuffer();
  CauseOfDeath = fam_.tabCauses.at(static_cast<size_t>(tab));
  SetupGrid();
  SetSSData();
}

// Saving first matters for the filter too: an efficacy just typed as 0 already counts as 0 when
// the short list is built, so its row can disappear.
void CS_TEfficacySheet::SetShowAll(bool on) {
  SaveToDataBuffer();
  ShowAllItems = on;
  SetupGrid();
  SetSSData();
}

// Replaces Buffer for the cause shown, including interventions without a row; set 2 keeps its
// values until GetSSData runs.
void CS_TEfficacySheet::RestoreDefaults() {
  DefaultFlag = true;
  SetDataToBuffer();
  SetSSData();
}
