/*
 * Carries the editing of one projection's program costing from opening to OK or Cancel. The model
 * takes a full copy of the data when it is built; type lists and sub-sheets then write straight
 * into the live data, and Revert copies the snapshot back while Commit replaces it. A double click
 * on a label runs its dialogs as a chain, where a refused step ends the chain, and the resulting
 * costs go into the cells of the detail sheet, not into the stored detail array.
 */
#include "modules/healthsystem/programcosting/pc_editor_model.h"

#include <algorithm>
#include <functional>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/programcosting/pc_module.h"

TPCEdPCModel::TPCEdPCModel(int p) : proj_(p), gProgArea_(GetOQProgramArea(p)) {
  // The area is stored before the copy is taken, so Revert puts back data that already carry the
  // core's program area.
  SetPCProgramArea(p, gProgArea_);
  saved_ = std::make_unique<TPCData>(PCData(p));
}

std::string PCFormCaption(int text, int p) {
  std::string area;
  GetPCProgramAreaName(p, area);
  return GetStr(text) + " - " + area + " - " + GetGBPrjName(p);
}

GB_TListBoxModel TPCEdPCModel::MakeTypeList(bool curricula) const {
  const int a = gProgArea_;
  const int n = curricula ? GetPCNumCurricTypes(proj_, a) : GetPCNumTrainingTypes(proj_, a);
  std::vector<GB_TListItemRecord> recs(2 * PC_MaxTypes);
  for (int j = 1; j <= n; ++j) {
    recs[static_cast<size_t>(j - 1)].ID = j;
    recs[static_cast<size_t>(j - 1)].name =
        curricula ? GetPCCurricTypeRec(proj_, a, j) : GetPCTrainingTypeRec(proj_, a, j);
  }
  return GB_TListBoxModel(proj_, n, PC_MaxTypes,
                          GetStr(curricula ? 3325 : 3317) + " - " + GetGBPrjName(proj_),
                          GetStr(curricula ? 3326 : 3328), recs);
}

void TPCEdPCModel::ApplyTypeList(bool curricula, const std::vector<GB_TListItemRecord>& records) {
  const int p = proj_, a = gProgArea_;
  const int n = curricula ? GetPCNumCurricTypes(p, a) : GetPCNumTrainingTypes(p, a);
  // n is the count before any change, so this test holds for the numbering the list was opened
  // with; records with other IDs are passed over.
  auto existing = [&](const GB_TListItemRecord& r) { return r.ID >= 1 && r.ID <= n; };
  for (const auto& r : records)
    if (r.status == GB_liRenamed && existing(r)) {
      if (curricula)
        SetPCCurricTypeRec(p, a, r.ID, r.name);
      else
        SetPCTrainingTypeRec(p, a, r.ID, r.name);
    }
  std::vector<int> deleted;
  for (const auto& r : records)
    if (r.status == GB_liDeleted && existing(r)) deleted.push_back(r.ID);
  // With types 1 to 5 and 2 and 4 deleted, 4 goes first and 2 still names the same type. The other
  // way round, old type 4 would have moved to 3 and the second deletion would hit old type 5.
  std::sort(deleted.begin(), deleted.end(), std::greater<>());
  // An ID listed twice would otherwise delete the type that moved into its place as well.
  deleted.erase(std::unique(deleted.begin(), deleted.end()), deleted.end());
  for (int id : deleted) {
    if (curricula)
      DeletePCCurricType(p, a, id);
    else
      DeletePCTrainingType(p, a, id);
  }
  for (const auto& r : records) {
    if (r.status != GB_liAdded || r.ID < 0) continue;
    // The count is read again for each record because the previous addition raised it; once
    // PC_MaxTypes is reached the remaining added records are dropped.
    const int count = curricula ? GetPCNumCurricTypes(p, a) : GetPCNumTrainingTypes(p, a);
    if (count >= PC_MaxTypes) break;
    if (curricula) {
      SetPCCurricTypeRec(p, a, count + 1, r.name);
      SetPCNumCurricTypes(p, a, count + 1);
    } else {
      SetPCTrainingTypeRec(p, a, count + 1, r.name);
      SetPCNumTrainingTypes(p, a, count + 1);
    }
  }
}

void TPCEdPCModel::Commit() {
  MarkPCChanged(proj_);
  // The snapshot is renewed, so a later Revert returns to the committed data and not to those at
  // opening.
  saved_ = std::make_unique<TPCData>(PCData(proj_));
}

void TPCEdPCModel::Revert() {
  PCData(proj_) = *saved_;
}

bool PCDetailDblClick(TPCEdPCModel& model, PC_TDetailSheet& sheet, int row, int col,
                      const PC_TDetailDblClickHooks& hooks) {
  if (col != 0 || row < 7 || row > 10) return false;
  const int p = model.Proj(), a = model.Area();
  const int f = GetOQFirstYrOXAIndex(p), l = GetOQFinalYrCostingIndex(p);
  auto noTypes = [](int text) { GBMessageDlg(GetStr(text), GetStr(text), GB_mkOk); };
  // Year index t goes to column t - f, so the first costing year f + 1 lands in column 1. The
  // recalculation afterwards brings the header rows' subtotals in line with the new cells.
  auto write = [&](const std::function<float(int)>& cost) {
    for (int t = f + 1; t <= l; ++t) sheet.GBSetNumberRC(row, t - f, cost(t));
    sheet.ReCalcGrid();
    return true;
  };
  // The counts are functions, not stored numbers, because the type list opened in between can add
  // or delete types.
  auto numTraining = [&] { return GetPCNumTrainingTypes(p, a); };
  auto numCurric = [&] { return GetPCNumCurricTypes(p, a); };
  switch (row) {
    case 7: {
      const bool ok = hooks.TypeList(false);
      if (numTraining() == 0) {
        noTypes(3318);
        return false;
      }
      if (ok && hooks.Training()) return write([&](int t) { return PCTrainingCost(p, a, t); });
      return false;
    }
    case 8:
      if (numTraining() == 0) {
        noTypes(3318);
        return false;
      }
      if (hooks.TrainersTraining()) return write([&](int t) { return PCToTCost(p, a, t); });
      return false;
    case 9:
      if (numTraining() == 0) {
        noTypes(3318);
        return false;
      }
      // The check comes first because the activity sheet has rows only for the types marked there.
      if (hooks.NeedDevChk() && hooks.DevTraining())
        return write([&](int t) { return PCDevTrainingCost(p, a, t); });
      return false;
    default: {
      // The answer is kept while the count is tested, so an empty list is reported even when it
      // was closed with Cancel.
      const bool ok = hooks.TypeList(true);
      bool checked = false;
      if (numCurric() == 0)
        noTypes(3318);
      else if (ok)
        checked = hooks.NeedDevChkCurric();
      if (numCurric() == 0) {
        noTypes(3319);
        return false;
      }
      if (checked && hooks.PreServCurric()) return write([&](int t) { return PCPreServCurricCost(p, a, t); });
      return false;
    }
  }
}
