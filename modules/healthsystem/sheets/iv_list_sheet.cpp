/*
 * Turns intervention groups into grid rows. IVSectionRows builds the rows of one group without
 * touching a grid; Setup walks the groups in number order, and SetUpSection writes each group's
 * rows at a running row counter that it passes on to the next group. The slot kept in RowId ties a
 * row back to its intervention, and the cell drawing here reads it.
 */
#include "modules/healthsystem/sheets/iv_list_sheet.h"

#include <algorithm>

#include "framework/language.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/errors.h"

namespace {

constexpr int kMaxLayoutRow = 255;
constexpr int kIndentStep = 15;

// Row numbers of the layout are bytes.
void CheckLayoutRow(int row) {
  // Row 255 still passes; row 256 would be the 257th row and raises the error.
  if (row > kMaxLayoutRow)
    throw plat::ERangeError("The intervention list needs more than " + std::to_string(kMaxLayoutRow + 1) +
                            " rows");
}

}  // namespace

std::vector<IV_TSectionRow> IVSectionRows(int p, int g, const std::function<bool(int slot)>& Listed) {
  std::vector<IV_TSectionRow> rows;
  const std::vector<int32_t> slots = GetIVGroupInterventions(p, g);
  // Tested before anything is added, so a group without a listed intervention gets no title
  // either.
  if (std::none_of(slots.begin(), slots.end(), [&](int s) { return Listed(s); })) return rows;
  TIVGroupRecord group;
  GetIVGroupRec(p, g, group);
  rows.push_back({GetIVGroupName(p, 0, g), 0, 0});
  int lastSubGroup = 0;
  for (int s : slots) {
    if (!Listed(s)) continue;
    TIVRecord rec;
    GetIVRec(p, s, rec);
    // The title comes when the sub-group changes. With sub-groups 1, 1, 2 in the group's order,
    // titles precede the first and third interventions.
    if (rec.SubGroupID != 0 && rec.SubGroupID != lastSubGroup) {
      lastSubGroup = rec.SubGroupID;
      if (!rec.NoSubGroupRow) {
        // Sub-group numbers count from 1 and the vector from 0, so sub-group 1 reads element 0.
        const int k = plat::CheckRange(rec.SubGroupID, 1, static_cast<int>(group.SubGroupStringsIDs.size()));
        rows.push_back({GetStr(group.SubGroupStringsIDs[static_cast<size_t>(k - 1)]), 1, 0});
      }
    }
    if (rec.ListSet.Contains(IV_ListCoverage)) rows.push_back({GetStr(rec.StringID), rec.IndentLevel, s});
  }
  return rows;
}

void IV_TInterventionListSheet::Create(GridData& S, int p, int HeaderRows, bool DispAllIVs,
                                       bool ApplyProgramAreaFilter, const std::string& T, GB_ISheetForm* F) {
  headerRows = HeaderRows;
  dispAllIVs = DispAllIVs;
  applyProgramAreaFilter = ApplyProgramAreaFilter;
  GB_TADVGrid::Create(S, p, T, F);
}

bool IV_TInterventionListSheet::Listed(int s) const {
  if (!dispAllIVs && !GetIVActive(Proj, s)) return false;
  if (applyProgramAreaFilter && GetOQIntervProgArea(Proj, s) != GetOQProgramArea(Proj)) return false;
  return true;
}

void IV_TInterventionListSheet::Setup() {
  GB_TADVGrid::Setup();
  // The grid is opened to its largest size while the number of rows is unknown, then cut back to
  // the last row written.
  SetMaxRow(kMaxLayoutRow);
  // Row 0 is marked as no intervention even when there are no header rows.
  for (int r = 0; r < std::max(headerRows, 1); ++r) RowId.Set(r, 0);
  int row = headerRows;
  for (int g = 1; g <= IV_NumGroups; ++g) SetUpSection(g, row);
  SetMaxRow(std::max(row - 1, 0));
}

void IV_TInterventionListSheet::SetUpSection(int g, int& row) {
  for (const IV_TSectionRow& r : IVSectionRows(Proj, g, [this](int s) { return Listed(s); })) {
    CheckLayoutRow(row);
    int id = 0;
    if (r.Slot > 0) {
      TIVRecord rec;
      GetIVRec(Proj, r.Slot, rec);
      // Such an intervention keeps its label but records 0, so code that goes by RowId treats its
      // row like a title.
      id = rec.ExtraSet.Contains(IV_ExtraNoSlot) ? 0 : r.Slot;
    }
    SetRowText(row, r.Text, r.Level * kIndentStep, id);
    ++row;
  }
}

void IV_TInterventionListSheet::SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) {
  GB_TADVGrid::SheetGetCellColor(ARow, ACol, AState, Look);
  if (ACol != 0) return;
  const int s = RowId[ARow];
  // Header and title rows hold 0 and have no intervention record to look up.
  if (s <= 0 || s > IV_NumInterventions) return;
  TIVRecord rec;
  GetIVRec(Proj, s, rec);
  if (rec.AttrSet.Contains(IV_AttrRegularLabel)) Look.Bold = false;
}
