#include "modules/safemotherhood/allocation/jy_display_model.h"

#include <algorithm>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/safemotherhood/allocation/jy_data.h"
#include "modules/safemotherhood/allocation/jy_file.h"
#include "modules/safemotherhood/allocation/jy_links.h"
#include "modules/safemotherhood/data/sm_data.h"

namespace {

constexpr std::array<std::array<int, 4>, 4> kBoxTexts = {
    {{600, 4, 5, 0}, {6, 2068, 0, 0}, {7, 2065, 0, 0}, {8, 9, 10, 11}}};
constexpr std::array<int, 4> kChartTitles = {640, 713, 1284, 2315};

}  // namespace

// Every input the display can write, as it was when the display opened.
struct JY_TDisplayModel::TSaved {
  explicit TSaved(int p) : familyPlanning(p) {}
  JY_TFPSeries familyPlanning;
  SM_TPropAnnBudInput proposed;
};

bool JYDisplayCanOpen(int p) {
  if (JYSMLastPlanYear(p) >= JYSMFirstPlanYear(p)) return true;
  GBMessageDlg(GetStr(4068), GetStr(1360), GB_mkOk);
  return false;
}

JY_TDisplayModel::JY_TDisplayModel(int p) : p_(p), saved_(std::make_unique<TSaved>(p)) {
  const int n = GetJYFinalIndex(p);
  TSaved& s = *saved_;
  for (int t = 1; t <= JY_MaxYears; ++t)
    for (int i = SM_FirstItem; i <= SM_LastItem; ++i) s.proposed(t, i) = JYGetSMProposedBudget(p, t, i);
  // The starting values the allocation data keep.
  for (int t = 1; t <= n; ++t) {
    SetJYInitAnnExpPostAb(p, t, JYGetPACExpenditure(p, t));
    SetJYInitVKTFR(p, t, JYGetTFR(p, t));
  }
  for (int b = 1; b <= 4; ++b)
    box_[static_cast<size_t>(b - 1)] = std::min<int>(GetJYDropDownID(p, b), JYBoxItemCount(b) - 1);
  sheet_.Create(grid_, p, " ", nullptr);
  sheet_.SetBaseYrData();
  // Opening calculates nothing into the other modules: the family-planning charts show its results as they
  // stand, the safe-motherhood chart the estimate of the proposed budgets safe motherhood holds (when it can
  // use its inputs; the note says which it cannot). Only a new expenditure typed writes goals.
  sheet_.CalcMMRPlan(false);
  note_ = JYMissingInputsNote(p);
  openedCells_ = grid_.CellsText();
  openedBox_ = box_;
}

bool JY_TDisplayModel::Changed() const {
  return sheet_.Written || box_ != openedBox_ || grid_.CellsText() != openedCells_;
}

JY_TDisplayModel::~JY_TDisplayModel() = default;

std::string JY_TDisplayModel::Caption() const {
  return GetStr(1570) + " - " + GetGBPrjBaseName(p_);
}

std::vector<std::string> JY_TDisplayModel::BoxItems(JY_TChart chart) const {
  std::vector<std::string> items;
  const int c = static_cast<int>(chart);
  for (int k = 0; k < JYBoxItemCount(c + 1); ++k)
    items.push_back(GetStr(kBoxTexts[static_cast<size_t>(c)][k]));
  return items;
}

void JY_TDisplayModel::SetBoxIndex(JY_TChart chart, int index) {
  const int c = static_cast<int>(chart);
  if (index < 0 || index >= JYBoxItemCount(c + 1)) return;  // nothing chosen
  box_[static_cast<size_t>(c)] = index;
}

float JY_TDisplayModel::SeriesValue(JY_TChart chart, int t) const {
  const int item = BoxIndex(chart);
  switch (chart) {
    case JY_TChart::FamilyPlanning:
      return sheet_.GetUpdatedChartData(1 + item, t);
    case JY_TChart::PAC:
      return sheet_.GetUpdatedChartData(4 + item, t);
    case JY_TChart::SafeMotherhood:
      return sheet_.GetUpdatedChartData(item == 0 ? 6 : 8, t);
    case JY_TChart::ChildSurvival:
      switch (item) {
        case 0:
          return JYGetIMR(p_, t);
        case 1:
          return JYGetU5MR(p_, t);
        case 2:
          return JYGetU5MR(p_, t) * JYGetBirths(p_, t) / 1000;
        default:
          return JYGetIMR(p_, t) * JYGetBirths(p_, t) / 1000;
      }
  }
  return 0;
}

ChartData JY_TDisplayModel::Chart(JY_TChart chart) const {
  ChartData d;
  const int n = GetJYFinalIndex(p_);
  const int first = GetJYFirstYear(p_);
  d.PlottingMethod = GB_TPlottingMethod::Line;
  d.DataPrecision = 0;
  d.MainTitle = GetStr(kChartTitles[static_cast<size_t>(chart)]);
  d.YAxisLabel = " ";
  d.SetSubsets(1);
  d.SetPoints(n);
  d.SetSubsetLabel(0, BoxItems(chart)[static_cast<size_t>(BoxIndex(chart))]);
  for (int k = 1; k <= n; ++k) {
    d.SetPointLabel(k - 1, std::to_string(first + k - 1));
    d.SetValue(0, k - 1, SeriesValue(chart, k));
  }
  return d;
}

void JY_TDisplayModel::TypeNewExpenditure(int r, double value) {
  sheet_.GBSetActiveCell(r, 2);
  sheet_.GBSetNumberRC(r, 2, value);
  sheet_.SheetCellsChanged(GB_TGridRect{2, r, 2, r});
}

bool JY_TDisplayModel::Ok() {
  if (!sheet_.Valid()) return false;
  // Nothing typed or chosen: the allocation data stay as they were too (the defaults of column 2 are
  // the display's, not the planner's).
  stored_ = Changed();
  if (!stored_) return true;
  sheet_.GetSSData();
  for (int b = 1; b <= 4; ++b) SetJYDropDownID(p_, b, static_cast<uint8_t>(box_[static_cast<size_t>(b - 1)]));
  return true;
}

void JY_TDisplayModel::Restore() {
  const TSaved& s = *saved_;
  s.familyPlanning.Restore();
  for (int t = 1; t <= JY_MaxYears; ++t)
    for (int i = SM_FirstItem; i <= SM_LastItem; ++i) JYSetSMProposedBudget(p_, t, i, s.proposed(t, i));
}

void JY_TDisplayModel::Cancel() {
  if (!sheet_.Written) return;  // nothing reached the other modules
  Restore();
  // The family-planning results follow the restored inputs again; the safe-motherhood estimate is made on
  // demand, so its results are only marked out of date.
  JYCalcFamilyPlanning();
  // Under some goals the calculation derives the prevalence or the TFR series (of every age) from the
  // others, and a series read from the file (its numbers rounded) comes back a little different: the
  // planner gets back exactly what was there before the display opened.
  Restore();
  JYSetSMProjectionValid(p_, false);
}
