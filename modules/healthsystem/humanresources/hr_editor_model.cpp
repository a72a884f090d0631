/*
 * Decides what the human-resources hub and its configuration form do, without touching a widget.
 * One THRConfigModel carries a form from opening to OK: the constructor copies the projection's
 * choices and staff entries, MakeList hands the entries to a list editor, ApplyList works its
 * records back into the copy, and Commit writes the copy to HRData. HRAfterEditorOK belongs after
 * that write, because it marks the projection's results as no longer valid.
 */
#include "modules/healthsystem/humanresources/hr_editor_model.h"

#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"

HR_THubButtons GetHRHubButtons(int p) {
  HR_THubButtons b;
  const bool staff = GetOQNumMedStaffTypes(p) > 0;
  b.StaffSalaries = b.StaffDistrib = b.Attrition = b.BottAnalMeas = staff;
  const bool byCountry = GetOQAnalysisByCountry(p);
  const int R = GetOQNumRegions(p);
  // With no region the populations count as unknown. Otherwise one population of 0, in the first
  // or the final year of any region, is enough to make them so; the years between are not looked
  // at.
  bool popsKnown = R > 0;
  for (int r = 1; r <= R && popsKnown; ++r)
    for (int t : {static_cast<int>(GetOQFirstYrOXAIndex(p)), static_cast<int>(GetOQFinalYrHealthSysIndex(p))})
      if (GetOQRegionalPopulation(p, r, t) == 0) popsKnown = false;
  const uint8_t method = GetHRStaffMethod(p);
  // Method 1 by region needs the populations: with region 2 at 0 in the final year the button
  // stays off, while method 2 would leave it on.
  b.StaffTargets = staff && (method == 2 || (method == 1 && (byCountry || popsKnown)));
  b.PrivateSect = GetHRPrivateSectIncl(p) && (byCountry || R > 0);
  return b;
}

void HRAfterEditorOK(int p) {
  SetHRDataChanged(p, true);
  NotifyModuleChanged(p, GB_ModHumanResources);
  SetHRProjectionValid(p, false);
}

std::string HRFormCaption(int text, int p) {
  return GetStr(text) + " - " + GetGBPrjName(p);
}

THRConfigModel::THRConfigModel(int p) : p_(p) {
  const THRData& d = HRData(p);
  // Any stored method other than 1 shows as item 1, and Commit then stores it as 2.
  StaffingItem = d.staffMethod == 1 ? 0 : 1;
  InservTrainItem = d.costInServTrainByPercSal ? 0 : 1;
  PreservTrainItem = d.costPreServTrainByStaff ? 0 : 1;
  InclPrivSect = d.privateSectIncl;
  admin_ = d.facAdminStaff;
  manage_ = d.HRManageStaff;
  numAdmin_ = d.numFacAdminStaffTypes;
  numManage_ = d.numHRManageStaffTypes;
}

GB_TListBoxModel THRConfigModel::MakeList(bool admin) const {
  const plat::Array<HR_TStaffEntryRec>& e = Entries(admin);
  const int count = Count(admin);
  // The records count from 0 and the entries from 1; records past `count` stay default-made.
  std::vector<GB_TListItemRecord> recs(2 * HR_MaxAdminEntries);
  for (int a = 1; a <= count; ++a) {
    recs[static_cast<size_t>(a - 1)].ID = e[a].ID;
    recs[static_cast<size_t>(a - 1)].name = e[a].name;
  }
  return GB_TListBoxModel(p_, count, HR_MaxAdminEntries,
                          GetStr(admin ? 3037 : 3179) + " - " + GetGBPrjName(p_), GetStr(admin ? 3039 : 3180),
                          recs);
}

void THRConfigModel::ApplyList(bool admin, const std::vector<GB_TListItemRecord>& records) {
  plat::Array<HR_TStaffEntryRec>& e = admin ? admin_ : manage_;
  int& count = admin ? numAdmin_ : numManage_;
  auto find = [&](int32_t ID) {
    // The search runs over unused slots too, so a deletion also compares the result with `count`.
    for (int a = 1; a <= HR_MaxAdminEntries; ++a)
      if (e[a].ID == ID) return a;
    return 0;
  };
  for (const GB_TListItemRecord& r : records) {
    switch (r.status) {
      case GB_liDeleted: {
        const int a = find(r.ID);
        if (a == 0 || a > count) break;
        // Closes the gap: deleting entry 2 of 4 moves 3 and 4 down, clears slot 4 and leaves a
        // count of 3.
        for (int k = a; k < count; ++k) e[k] = e[k + 1];
        e[count] = HR_TStaffEntryRec{};
        --count;
        break;
      }
      case GB_liRenamed:
        if (const int a = find(r.ID)) e[a].name = r.name;
        break;
      case GB_liAdded:
        // An entry is dropped silently when the list is full or its ID does not fit the 8-bit
        // field.
        if (count < HR_MaxAdminEntries && r.ID >= -128 && r.ID <= 127) {
          ++count;
          e[count] = {static_cast<int8_t>(r.ID), r.name};
        }
        break;
      default:
        break;
    }
  }
}

void THRConfigModel::Commit() const {
  // The method can be const because it changes the projection's data and not the model.
  THRData& d = HRData(p_);
  d.staffMethod = StaffingItem == 0 ? 1 : 2;
  d.costInServTrainByPercSal = InservTrainItem == 0;
  d.costPreServTrainByStaff = PreservTrainItem == 0;
  d.privateSectIncl = InclPrivSect;
  d.facAdminStaff = admin_;
  d.HRManageStaff = manage_;
  d.numFacAdminStaffTypes = static_cast<uint8_t>(numAdmin_);
  d.numHRManageStaffTypes = static_cast<uint8_t>(numManage_);
}

std::string HRMeasureName(int m, const std::string& edit) {
  return edit.empty() ? GetStr(2398) + " " + std::to_string(m) : edit;
}
