/*
 * Runs the three-page bottleneck editor: it owns the page sheets and the chart, and moves data
 * between them and the projection's stored record. Page changes validate the page being left,
 * store it, and refresh the sheets that depend on it, so data flow from baseline coverage through
 * channel shares to national targets. The third page edits one channel at a time through buffers
 * indexed by channel, which reach the stored data only through GetSSData. Those stores are
 * provisional: a snapshot taken at construction is what Cancel restores, the push to child
 * survival replaces it, and OK discards it.
 */
#include "modules/healthsystem/bottleneck/ba_editor_model.h"

#include <algorithm>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/healthsystem/bottleneck/ba_module.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/number_text.h"

namespace {

// Channel number = first channel of the level tab + combo index: tab 1 with index 2 gives 5 + 2 =
// 7. The entries must agree with GetDelivChanRange, which supplies the combo's items.
constexpr int kFirstChannelOfTab[BA_NumLevels] = {1, 5, 9, 11};

}  // namespace

struct TBAEditorModel::TSaved {
  std::vector<TBAData> data;                 // projections 1..n
  std::vector<plat::Array<uint8_t>> active;  // their active interventions (empty: no list)
};

TBAEditorModel::TBAEditorModel(int p, GridData& configSheet, GridData& delivChanSheet,
                               GridData& nationalTargSheet, GB_TChartControl& graph, GB_ISheetForm* form)
    : proj_(p) {
  // Before the sheets: the national targets sheet already writes the completed flag as it shows.
  Snapshot();
  const int leftOff = GetBAInputAreaLeftOffOn(p);
  // The stored area counts from 1 and pages from 0: area 3 opens page 2, while area 0 gives -1 and
  // is clamped to the first page.
  activePage_ = std::clamp(leftOff - 1, 0, static_cast<int>(NationalTargPage));
  // Created before the national targets sheet, which receives the raw pointer. The chart member is
  // also declared before that sheet, so it is destroyed after it.
  chart_ = std::make_unique<TStdchart>(graph);
  coverage_ = std::make_unique<BA_TIntervCoverageSheet>();
  coverage_->Create(configSheet, p, GetStr(1535), form);
  // The first page only shows child survival's baselines, which leaving it or OK store in any case: they
  // are stored at once, so that the third page starts from them on whichever page the editor opens (Cancel
  // puts the earlier ones back).
  coverage_->GetSSData();
  delivChan_Sheet_ = std::make_unique<BA_TDelivChanCoveragesSheet>();
  delivChan_Sheet_->Create(delivChanSheet, p, GetStr(2504), form);
  national_ = std::make_unique<BA_TNationalTargetsSheet>();
  national_->Create(nationalTargSheet, chart_.get(), form, GetStr(2180), 1, p);
  // Comes last because it ends in the national sheet's GraphCalc and so needs that sheet to exist.
  SetupChart();
}

// Defined here, where TSaved is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
TBAEditorModel::~TBAEditorModel() = default;

std::string TBAEditorModel::Caption() const {
  return GetStr(2180) + " - " + GetGBPrjName(proj_);
}

void TBAEditorModel::Snapshot() {
  auto saved = std::make_unique<TSaved>();
  for (int q = 1; q <= GetNumBAData(); ++q) {
    saved->data.push_back(BAData(q));
    saved->active.push_back(IVDataExists(q) ? IVData(q).activeIVs : plat::Array<uint8_t>());
  }
  saved_ = std::move(saved);
}

// Restores only projections present both in the snapshot and now. After OK there is no snapshot,
// so this does nothing; an empty saved intervention list leaves the current one untouched.
void TBAEditorModel::Revert() {
  if (!saved_) return;
  for (int q = 1; q <= static_cast<int>(saved_->data.size()) && q <= GetNumBAData(); ++q) {
    BAData(q) = saved_->data[static_cast<size_t>(q - 1)];
    const auto& active = saved_->active[static_cast<size_t>(q - 1)];
    if (active.Count() > 0 && IVDataExists(q)) IVData(q).activeIVs = active;
  }
}

bool TBAEditorModel::ChangePage(int to) {
  const int from = activePage_;
  // Asking for the current page succeeds without storing anything; a page number outside 0..2 is
  // refused.
  if (to == from || to < ConfigPage || to > NationalTargPage) return to == from;
  bool allowed = false;
  if (from == ConfigPage) {
    if (coverage_->Valid()) {
      // Stored before the shares sheet updates, so that the second page works from the coverages
      // just entered. This store stays even if the move is then refused.
      coverage_->GetSSData();
      delivChan_Sheet_->UpdateSheet();
      if (to == DelivChanCoveragePage) {
        allowed = true;
      } else if (delivChan_Sheet_->AreaCompleted()) {
        // Jumping from the first page straight to the third skips the second page's checks, hence
        // the AreaCompleted test above; the buffers are set up again before the sheet is redrawn
        // from them.
        national_->InitTracerBuffer();
        national_->InitDataBuffer();
        national_->UpdateSheet();
        allowed = true;
      }
    }
  } else if (from == DelivChanCoveragePage) {
    if (to == NationalTargPage) {
      if (delivChan_Sheet_->AreaCompleted() && delivChan_Sheet_->Valid()) {
        delivChan_Sheet_->GetSSData();
        national_->TakeTracerBaselines();
        national_->UpdateSheet();
        allowed = true;
      }
    } else {
      // Back to the first page: the shares are kept even when they do not add up yet.
      allowed = delivChan_Sheet_->Valid();
      delivChan_Sheet_->GetSSData();
      national_->UpdateSheet();
    }
  } else {
    allowed = national_->Valid();
    national_->GetSSData();
  }
  if (allowed) activePage_ = to;
  return allowed;
}

void TBAEditorModel::ModeClicked(int index) {
  SetBANatTargetDataAvail(proj_, index != 0);
  SetupChart();
}

void TBAEditorModel::SetupChart() {
  TStdchart& c = *chart_;
  if (GBVariablesExist()) c.SetFontName(GetGBFont(), GetGBLanguage());
  c.SetDim(2);
  c.SetMainTitle("");
  c.SetChartType(2);
  c.SetYAxisLabel(GetStr(2236));
  c.EnablePopupMenu(false);
  ChartData& d = c.HChart.Data;
  d.SubTitle.clear();
  d.ManualScaleControlY = GB_TScaleControl::ManualMinAndMax;
  d.ManualMinY = 0;
  d.ManualMaxY = 100;
  c.HChart.AllowDataHotSpots = false;
  // National target data plot one series, bottleneck reductions two, which is why a mode change
  // has to set the chart up again.
  if (GetBANatTargetDataAvail(proj_)) {
    c.SetNumSubSets(1);
    c.SetSubSetLabel(0, GetStr(2643));
  } else {
    c.SetNumSubSets(2);
    c.SetSubSetLabel(0, GetStr(2194));
    c.SetSubSetLabel(1, GetStr(2640));
  }
  c.SetNumPoints(6);
  for (int n = 0; n < 6; ++n) c.SetPointLabel(n, GetBACoverageIndName(BA_UsedIndicators[n]));
  national_->GraphCalc();
}

std::vector<std::string> TBAEditorModel::ChannelComboItems() const {
  int first = 0, last = -1;
  // The range counts levels from 1, the tabs from 0. The initial 0 and -1 make an empty list if no
  // range is filled in.
  GetDelivChanRange(levelTab_ + 1, first, last);
  std::vector<std::string> items;
  for (int c = first; c <= last; ++c) items.push_back(GetDelivChanName(c));
  return items;
}

int TBAEditorModel::ChannelComboIndex() const {
  return delivChan_ - kFirstChannelOfTab[levelTab_];
}

void TBAEditorModel::ShowChannel(int c) {
  // The shown values must be saved while the sheet still points at the old channel; switching
  // first would file them under the new one.
  national_->SaveToDataBuffer();
  delivChan_ = c;
  national_->delivChannel = c;
  national_->UpdateSheet();
}

void TBAEditorModel::LevelTabChanged(int tab) {
  levelTab_ = std::clamp(tab, 0, BA_NumLevels - 1);
  ShowChannel(kFirstChannelOfTab[levelTab_]);
}

void TBAEditorModel::ChannelComboChanged(int index) {
  const int n = static_cast<int>(ChannelComboItems().size());
  // Also ignores the -1 a combo reports when nothing is selected.
  if (index < 0 || index >= n) return;
  ShowChannel(kFirstChannelOfTab[levelTab_] + index);
}

// Gives a request only for column 4, below row 1 and up to LastRow, and only when the channel
// shown has a tracer.
std::optional<BA_TStrategyRequest> TBAEditorModel::StrategyRequest(int row, int col) const {
  if (col != 4 || row <= 1 || row > BA_TNationalTargetsSheet::LastRow) return std::nullopt;
  if (national_->tracerBuffer[delivChan_] == 0) return std::nullopt;
  BA_TStrategyRequest r;
  r.row = row;
  BANatRowIndLine(row, r.k, r.l);
  national_->GBGetTextRC(row, 4, r.text);
  r.generalArea = national_->choiceBuffer(2, row, delivChan_);
  return r;
}

// Writes to the channel shown now, so the channel must not change between the request and this
// call. The area is kept within 1..15: 0 becomes 1, 20 becomes 15.
void TBAEditorModel::ApplyStrategy(const BA_TStrategyRequest& request, const std::string& text,
                                   int generalArea) {
  national_->GBSetTextRC(request.row, 4, text);
  national_->choiceBuffer(2, request.row, delivChan_) = static_cast<uint8_t>(std::clamp(generalArea, 1, 15));
}

BA_TTracerChoices TBAEditorModel::TracerChoices() const {
  return BATracerChoices(proj_, delivChan_, national_->tracerBuffer[delivChan_]);
}

void TBAEditorModel::ApplyTracer(int slot) {
  national_->tracerBuffer[delivChan_] = static_cast<uint8_t>(plat::CheckRange(slot, 1, BA_NumInterventions));
  national_->ClearBufferDataForDelivChan(delivChan_);
  national_->UpdateSheet();
}

bool TBAEditorModel::PushToChildSurvival() {
  if (GBMessageDlg(GetStr(2709), GetStr(2711), GB_mkYesNo) != GB_mrYes) return false;
  // Stores the third page first, because the tracers and frontiers below are read from the
  // projection's data, not from the sheet.
  national_->GetSSData();
  // Sized up front: the list holds pointers into this vector, and growing it would invalidate
  // them.
  std::vector<BA_CS_TIntervCoverageObj> targets(BA_NumChannels);
  std::vector<const CS_TIntervCoverageObj*> list;
  for (int c = 1; c <= BA_NumChannels; ++c) {
    BA_CS_TIntervCoverageObj& t = targets[static_cast<size_t>(c - 1)];
    t.intID = GetBATracerIntID(proj_, c, 2);
    t.toYrCov = GetBAFrontier(proj_, c, 7);
    list.push_back(&t);
  }
  BASetCSCoverageTargets(proj_, BAGetCSImpactBYIndex(proj_), BAGetCSCovTYIndex(proj_), list);
  // Committed: Cancel no longer takes this back, so the data are marked changed now.
  MarkBAChanged(proj_);
  // Must follow the push, so that a later Cancel returns to the pushed state.
  Snapshot();
  return true;
}

bool TBAEditorModel::ActivePageValid() {
  switch (activePage_) {
    case ConfigPage:
      return coverage_->Valid();
    case DelivChanCoveragePage:
      return delivChan_Sheet_->Valid();
    default:
      return national_->Valid();
  }
}

bool TBAEditorModel::Ok() {
  if (!ActivePageValid()) return false;
  SetBAInputAreaLeftOffOn(proj_, activePage_ + 1);
  coverage_->GetSSData();
  delivChan_Sheet_->GetSSData();
  national_->GetSSData();
  // With the snapshot gone, a later Revert can no longer undo the stored pages.
  saved_.reset();
  return true;
}

std::string TBAEditorModel::NationalState() {
  national_->SaveToDataBuffer();
  const BA_TNationalTargetsSheet& n = *national_;
  std::string text;
  for (int c = 1; c <= BA_NumChannels; ++c) {
    text += std::to_string(n.tracerBuffer(c)) + '\n';
    for (int r = BA_TNationalTargetsSheet::FirstRow; r <= BA_TNationalTargetsSheet::LastRow; ++r) {
      for (int k = 1; k <= 4; ++k) text += plat::FormatFixed(n.dataBuffer(k, r, c), 0, 6) + '\t';
      for (int k = 1; k <= 3; ++k) text += n.notesBuffer(k, r, c) + '\t';
      for (int k = 1; k <= 2; ++k) text += std::to_string(n.choiceBuffer(k, r, c)) + '\t';
    }
  }
  return text;
}

bool TBAEditorModel::Cancel(bool Ask) {
  if (Ask && GBMessageDlg(GetStr(1496), GetStr(1508), GB_mkYesNo) != GB_mrYes) return false;
  Revert();
  return true;
}

BA_TTracerChoices BATracerChoices(int p, int c, int currentTracer) {
  BA_TTracerChoices choices;
  for (int j = 1; j <= BA_NumInterventions; ++j) {
    if (!GetIVActive(p, j) || GetOQIVDelivChan(p, j, c) == 0) continue;
    TIVRecord rec;
    GetIVRec(p, j, rec);
    // Taken before the push, so the size is the index this slot is about to get: with slots 3, 8
    // and 12 listed and tracer 8, it is 1. An unlisted tracer leaves 0, the first entry.
    if (j == currentTracer) choices.selected = static_cast<int>(choices.slotIDs.size());
    choices.slotIDs.push_back(j);
    choices.names.push_back(GetStr(rec.StringID));
  }
  return choices;
}

// The line breaks count towards the limit: two lines of 200 characters join to 402 and lose the
// last 147.
std::string BAJoinMemoLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t n = 0; n < lines.size(); ++n) {
    if (n > 0) text += "\r\n";
    text += lines[n];
  }
  // 255 characters, never a character cut in two (a byte cut would leave text no file or display can show).
  return CutChars(text, 255);
}

// List position + 1 is the area number: positions 0..4 are areas 1..5, positions 5..14 are areas
// 6..15, so the order must not change.
std::vector<std::string> BACostingAreaNames() {
  std::vector<std::string> names;
  for (int n = 1; n <= 5; ++n) names.push_back(GetOQGeneralAreaName(n));
  for (int n = 1; n <= 10; ++n) names.push_back(BAGetPCProgCostAreaName(n));
  return names;
}
