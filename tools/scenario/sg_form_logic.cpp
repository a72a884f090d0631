/*
 * Moves the window's texts and the input sheet into the shared scenario data and back. Storing
 * writes each field as it goes, so a failed check leaves the earlier fields stored, while the
 * sheet waits for a full pass. Loading fills the sheet from the same object and then recalculates
 * it, since the share checks read computed cells. A CSV file text selects a shorter path that
 * leaves years, projections and targets alone.
 */
#include "tools/scenario/sg_form_logic.h"

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/projection_file.h"
#include "platform/core/number_text.h"
#include "tools/common/tool_projection.h"
#include "tools/scenario/sg_data.h"
#include "tools/scenario/sg_input_sheet.h"
#include "tools/scenario/sg_process.h"

namespace {

constexpr int kErrorCaption = 1360;
constexpr int kPMTCTGroupText = 1107;
constexpr int kFeedGroupText = 412;
constexpr int kBaseYearText = 1115;
constexpr int kTargetYearText = 1116;
constexpr int kAbove100Text = 1117;
constexpr int kBelow0Text = 1118;
constexpr int kEarliestBaseYear = 1990;

void Error(const std::string& text) {
  GBMessageDlg(text, GetStr(kErrorCaption), GB_mkOk);
}

}  // namespace

// Tests only for presence; whether a year or name is acceptable is decided in StoreFormData.
bool TSGFormState::ProcessEnabled() const {
  if (CSVMode()) return !ScenarioName.empty();
  return !PrjList.empty() && !ScenarioName.empty() && !BaseYear.empty() && !TargetYear.empty();
}

bool StoreFormData(const TSGFormState& form, SG_TInputSheet& sheet) {
  TSGData& d = SGData();
  bool result = true;
  if (form.CSVMode()) {
    d.InputSheetVisible = false;
    SetSGScenarioName(form.ScenarioName);
    SetSGCSVFileName(form.CSVFile);
    return form.ScenarioName.empty() || CheckScenarioName(form.ScenarioName);
  }
  d.InputSheetVisible = true;
  // NumPrj is one byte: without the cap, 300 entries would be stored as 44.
  const size_t n = std::min<size_t>(form.PrjList.size(), 255);
  d.NumPrj = static_cast<uint8_t>(n);
  d.PrjList.clear();
  for (size_t i = 0; i < n; ++i) InsertSGPrjName(static_cast<int>(i), form.PrjList[i]);
  SetSGScenarioName(form.ScenarioName);
  if (!form.ScenarioName.empty() && !CheckScenarioName(form.ScenarioName)) result = false;
  const auto base = plat::TryParseInt(form.BaseYear);
  if (base && *base > kEarliestBaseYear && *base <= SG_LatestYear) {
    d.BaseYear = static_cast<int32_t>(*base);
  } else {
    Error(GetStr(kBaseYearText) + std::to_string(kEarliestBaseYear) + ".");
    result = false;
  }
  const auto target = plat::TryParseInt(form.TargetYear);
  // After a refused base year, d.BaseYear is still the one stored before (0 at first), and the
  // target is compared with that.
  if (target && *target > d.BaseYear && *target <= SG_LatestYear) {
    d.TargetYear = static_cast<int32_t>(*target);
  } else {
    Error(GetStr(kTargetYearText));
    result = false;
  }
  // Shares of 60 and 50 leave a remainder of -10. The cell is as current as the last ReCalcGrid.
  if (sheet.PMTCTRemainder() < 0) {
    Error(GetStr(kBelow0Text) + GetStr(kPMTCTGroupText) + ".");
    result = false;
  }
  if (sheet.FeedTotal() > 100) {
    Error(GetStr(kAbove100Text) + GetStr(kFeedGroupText) + ".");
    result = false;
  }
  if (result) sheet.GetSSData();
  return result;
}

void LoadFormFromSGData(TSGFormState& form, SG_TInputSheet& sheet) {
  const TSGData& d = SGData();
  form.ScenarioName = d.ScenarioName;
  if (d.InputSheetVisible) {
    form.PrjList.clear();
    // The count and the list are separate fields that can be set independently, so both bound the
    // loop.
    for (int i = 0; i < d.NumPrj && i < static_cast<int>(d.PrjList.size()); ++i)
      if (PrjHasAIDSModule(d.PrjList[static_cast<size_t>(i)]))
        form.PrjList.push_back(d.PrjList[static_cast<size_t>(i)]);
    form.BaseYear = std::to_string(d.BaseYear);
    form.TargetYear = std::to_string(d.TargetYear);
    sheet.SetSSData();
    sheet.ReCalcGrid();
    form.CSVFile.clear();
  } else {
    form.CSVFile = d.CSVFileName;
  }
}
