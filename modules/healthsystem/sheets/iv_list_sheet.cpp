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
  if (row > kMaxLayoutRow)
    throw plat::ERangeError("The intervention list needs more than " + std::to_string(kMaxLayoutRow + 1) +
                            " rows");
}

}  // namespace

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
  SetMaxRow(kMaxLayoutRow);
  for (int r = 0; r < std::max(headerRows, 1); ++r) RowId.Set(r, 0);
  int row = headerRows;
  for (int g = 1; g <= IV_NumGroups; ++g) {
    bool qualifies = false;
    for (int s : GetIVGroupInterventions(Proj, g))
      if (Listed(s)) {
        qualifies = true;
        break;
      }
    if (qualifies) SetUpSection(g, row);
  }
  SetMaxRow(std::max(row - 1, 0));
}

void IV_TInterventionListSheet::SetUpSection(int g, int& row) {
  TIVGroupRecord group;
  GetIVGroupRec(Proj, g, group);
  CheckLayoutRow(row);
  SetRowText(row, GetIVGroupName(Proj, 0, g), 0, 0);
  ++row;
  int lastSubGroup = 0;
  for (int s : GetIVGroupInterventions(Proj, g)) {
    if (!Listed(s)) continue;
    TIVRecord rec;
    GetIVRec(Proj, s, rec);
    if (rec.SubGroupID != 0 && rec.SubGroupID != lastSubGroup) {
      lastSubGroup = rec.SubGroupID;
      if (!rec.NoSubGroupRow) {
        const int k = plat::CheckRange(rec.SubGroupID, 1, static_cast<int>(group.SubGroupStringsIDs.size()));
        const int32_t text = group.SubGroupStringsIDs[static_cast<size_t>(k - 1)];
        CheckLayoutRow(row);
        SetRowText(row, GetStr(text), kIndentStep, 0);
        ++row;
      }
    }
    if (rec.ListSet.Contains(IV_ListCoverage)) {
      CheckLayoutRow(row);
      SetRowText(row, GetStr(rec.StringID), rec.IndentLevel * kIndentStep,
                 rec.ExtraSet.Contains(IV_ExtraNoSlot) ? 0 : s);
      ++row;
    }
  }
}

void IV_TInterventionListSheet::SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) {
  GB_TADVGrid::SheetGetCellColor(ARow, ACol, AState, Look);
  if (ACol != 0) return;
  const int s = RowId[ARow];
  if (s <= 0 || s > IV_NumInterventions) return;
  TIVRecord rec;
  GetIVRec(Proj, s, rec);
  if (rec.AttrSet.Contains(IV_AttrRegularLabel)) Look.Bold = false;
}
