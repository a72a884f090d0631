/*
 * Works out what the family-planning launcher and its configuration form show, and stores the
 * form's choices. The form's constructor copies the projection's configuration into plain fields,
 * the click methods change only those fields, and OkClick writes them back. Until OkClick runs the
 * projection's data stay as they were. Its answer tells whether the form counts as an edit; an
 * editor's OK reaches VKMarkEdited through EditorClosed, which flags the data and invalidates the
 * projection.
 */
#include "modules/familyplanning/sheets/vk_edit_launcher.h"

#include <algorithm>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/familyplanning/data/vk_not_projected.h"
#include "modules/familyplanning/data/vk_slots.h"

namespace {

constexpr int kDeleteSourceText = 4601;

}  // namespace

void VKMarkEdited(int p) {
  VKData(p).DataChanged = true;
  NotifyModuleChanged(p, GB_ModFamilyPlanning);
  // Cleared after the notification, so the projection ends up invalid even if a notified module
  // touches the flag.
  VKData(p).ProjectionValid = false;
}

// ---------------------------------------------------------------------------------------------------------
// Launcher

std::string TVKEditModel::Caption() const {
  return GetStr(589) + " - " + GetGBPrjBaseName(FProj);
}

// Both flags start as true so that a later call can enable them again once a method and a source
// exist. With FProj 0 the test stops early and VKData is not asked for a projection that is not
// set.
void TVKEditModel::EnableDataBtns() {
  VkDataBtnEnabled = true;
  VkGoalBtnEnabled = true;
  if (FProj != 0 && (VKCountMethods(FProj) == 0 || VKData(FProj).num_of_sources == 0)) {
    VkDataBtnEnabled = false;
    VkGoalBtnEnabled = false;
  }
}

int TVKEditModel::GoalEditor() const {
  const int goal = VKData(FProj).Goal;
  return goal >= 1 && goal <= 4 ? goal : 0;
}

void TVKEditModel::PACNote() const {
  if (VKData(FProj).AbortionOption == 1) GBMessageDlg(GetStr(787), GetStr(1576), GB_mkOk);
}

void TVKEditModel::EditorClosed(bool ok) const {
  if (ok) VKMarkEdited(FProj);
}

// ---------------------------------------------------------------------------------------------------------
// Configuration form

TVkEdPmModel::TVkEdPmModel(int p) : Proj(p) {
  const TVKData& d = VKData(p);
  Projections = VKCountProjections();
  Caption = GetStr(586) + " - " + GetGBPrjBaseName(p);
  // A stored 1 becomes item 0 and any other value item 1; OkClick turns the items back into 1 and
  // 2.
  AgeGroupItem = d.AgeGroupOption == 1 ? 0 : 1;
  NeedItem = VKNeedOptionActive(p) ? 0 : 1;
  AbortionItem = d.AbortionOption == 1 ? 0 : 1;
  for (int m = 1; m <= 14; ++m) Methods[m] = d.Methods[m] != 0;
  for (int s = 1; s <= d.num_of_sources; ++s) SourceList.push_back({d.Sources[s], s});
  // A projection opened beside others takes these from projection 1.
  const bool alone = Projections <= 1;
  GoalEnabled = AbortionEnabled = MethodsEnabled = SourceBtnsEnabled = alone;
  Calibration = d.WZCalibration;
  if (d.WZSurveyyear != 0) {
    SurvYrLab = GetStr(1809) + " " + std::to_string(d.WZSurveyyear);
    CalibrationEnabled = true;
  } else {
    CalibrationEnabled = false;
    Calibration = false;
  }
  // Setting the goal runs its click, which enables the age and need groups.
  GoalItem = d.Goal >= 1 && d.Goal <= 4 ? d.Goal - 1 : -1;
  GoalRadioGroupClick(GoalItem);
}

void TVkEdPmModel::SetMsgLab() {
  MsgLab = Projections > 1 ? GetStr(707) + "  " : std::string();
  // A projection without a method beside others is not projected, and cannot choose methods here now.
  MsgLab += VKNotProjectedConfigurationNote(Proj);
}

void TVkEdPmModel::GoalRadioGroupClick(int item) {
  GoalItem = item;
  AgeGroupEnabled = Projections == 1;
  NeedEnabled = Projections == 1 && (item == 0 || item == 2);
  SetMsgLab();
}

void TVkEdPmModel::AddBtnClick() {
  if (SourceList.size() >= MaxSources) {
    GBMessageDlg(GetStr(786), GetStr(583), GB_mkOk);
    return;
  }
  std::string name;
  if (AskSourceName && AskSourceName(name)) SourceList.push_back({CutChars(name, 255), 0});
}

// From is left as it is, so a renamed source still finds its own data at OK.
void TVkEdPmModel::EditBtnClick(int index) {
  if (index < 0 || index >= static_cast<int>(SourceList.size())) return;
  std::string name = CutChars(SourceList[index].Name, 255);
  if (AskSourceName && AskSourceName(name)) SourceList[index].Name = CutChars(name, 255);
}

void TVkEdPmModel::DelBtnClick(int index) {
  if (index < 0 || index >= static_cast<int>(SourceList.size())) return;
  // The source's mixes, costs and fees go with it: ask first.
  if (GBMessageDlg(GetStr(kDeleteSourceText) + " " + SourceList[index].Name + "?", GetStr(583), GB_mkYesNo) !=
      GB_mrYes)
    return;
  // Only the list shrinks here; the stored columns are shifted or cleared by MoveSourceData at OK.
  SourceList.erase(SourceList.begin() + index);
}

void TVkEdPmModel::MoveSourceData() const {
  TVKData& d = VKData(Proj);
  // Column i of every source array after OK: the column of the source now at i, or empty for a source
  // added here and for the columns of removed sources.
  const int oldCount = d.num_of_sources;
  const int newCount = static_cast<int>(SourceList.size());
  const int last = std::max(oldCount, newCount);
  std::vector<int> from(last + 1, 0);
  bool moved = false;
  // With sources A, B, C stored, removing B and adding D makes the list A (From 1), C (3), D (0),
  // so from becomes 1, 3, 0: column 2 takes old column 3 and column 3 is emptied. A plain rename
  // gives from[i] == i throughout and nothing moves.
  for (int i = 1; i <= last; ++i) {
    from[i] = i <= newCount ? SourceList[i - 1].From : 0;
    moved = moved || from[i] != i;
  }
  if (!moved) return;
  const VK_TMethodSourceYearArray mix = d.SourceMix;
  const VK_TMethodSourceYearArray cost = d.CostPerUA;
  const VK_TMethodSourceYearArray fees = d.Fees;
  const VK_TSourceYearArray growth = d.UserGrowthRate;
  for (int i = 1; i <= last; ++i)
    for (int y = 1; y <= VK_MaxYearIdx; ++y) {
      const int f = from[i];
      for (int m = 0; m <= VK_MaxMethod; ++m) {
        d.SourceMix(m, i, y) = f ? mix(m, f, y) : 0;
        d.CostPerUA(m, i, y) = f ? cost(m, f, y) : 0;
        d.Fees(m, i, y) = f ? fees(m, f, y) : 0;
      }
      d.UserGrowthRate(i, y) = f ? growth(f, y) : 0;
    }
}

bool TVkEdPmModel::OkClick() {
  TVKData& d = VKData(Proj);
  bool calibrationChanged = false;
  // With survey year 0 the constructor unticked the box for display only, so the stored flag is
  // left alone.
  if (d.WZSurveyyear != 0 && d.WZSurveyYearTFR > 0) {
    calibrationChanged = d.WZCalibration != Calibration;
    d.WZCalibration = Calibration;
  }
  // Beside other projections only the calibration is this projection's own; a changed one is a change
  // of the projection like any other.
  if (Projections >= 2) return calibrationChanged;
  d.AgeGroupOption = AgeGroupItem == 0 ? 1 : 2;
  // A disabled need group stores 0 whatever its item says: goal item 1 disables it, so NeedOption
  // becomes 0 even with need item 0 chosen.
  d.NeedOption = NeedEnabled && NeedItem == 0 ? 1 : 0;
  if (GoalItem >= 0) d.Goal = static_cast<uint8_t>(GoalItem + 1);
  d.AbortionOption = AbortionItem == 0 ? 1 : 2;
  for (int m = 1; m <= 14; ++m) d.Methods[m] = Methods[m] ? 1 : 0;
  // Has to run before num_of_sources is overwritten below, because it reads the old count to know
  // which columns to clear.
  MoveSourceData();
  if (SourceList.empty()) {
    // An emptied list still leaves one source, under a default name and without data:
    // MoveSourceData has just cleared the old columns.
    d.Sources[1] = GetStr(637);
    d.num_of_sources = 1;
  } else {
    for (size_t i = 0; i < SourceList.size(); ++i)
      d.Sources[static_cast<int>(i) + 1] = CutChars(SourceList[i].Name, 255);
    d.num_of_sources = static_cast<uint8_t>(SourceList.size());
  }
  return true;
}
