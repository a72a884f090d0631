#include "modules/healthsystem/bottleneck/ba_display.h"

#include <algorithm>

#include "framework/dialogs.h"
#include "framework/input_gap_note.h"
#include "framework/language.h"
#include "framework/language_forms.h"
#include "framework/settings.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/healthsystem/bottleneck/ba_calc.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_module.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "modules/healthsystem/sheets/iv_list_sheet.h"

namespace {

constexpr int kIndent = 15;

// An intervention of projection p that the coverage display lists with numbers: active, in the coverage
// lists, and carrying a slot of its own.
bool CoverageRow(int p, int i, const TIVRecord& rec) {
  return GetIVActive(p, i) && rec.ListSet.Contains(IV_ListCoverage) && !rec.ExtraSet.Contains(IV_ExtraNoSlot);
}

// Whether the baseline coverage of intervention i of projection p stands for one the country table lacks,
// which the planner types in child survival (BACoverageMissing): then `gap` says which and on which page of
// child survival's coverage editor it is entered.
bool MissingChildSurvivalCoverage(int p, int i, GB_TInputGap& gap) {
  TIVRecord rec;
  GetIVRec(p, i, rec);
  if (!CoverageRow(p, i, rec) || !BAHasOwnCoverage(p, i) || !BAGetCSCoverageTyped(p, i) ||
      !BACoverageMissing(p, i, GetBABaseCoverage(p, i)))
    return false;
  gap = {GetStr(rec.StringID), GBEditPath({2303, 1677, GetCSCoverageGroupPageText(rec.GroupID)})};
  return true;
}

std::string TracerText(int p, int c) {
  const int slot = GetBATracerIntID(p, c, 2);
  if (slot == 0) return GetStr(2242);
  TIVRecord rec;
  GetIVRec(p, slot, rec);
  return GetStr(rec.StringID);
}

}  // namespace

GB_TColor BAPointColor(int x) {
  return BA_PointColors[static_cast<size_t>(x % static_cast<int>(BA_PointColors.size()))];
}

bool BAMenuClick(int id, const std::function<void(int id)>& open) {
  const int n = GetNumBAData();
  if (!OQConfigEnteredForDisplays(n)) return false;
  for (int b = 1; b <= n; ++b)
    if (!GetBAAnalysisCompleted(b)) {
      // Says where the analysis is completed, as the planner cannot guess it.
      GBMessageDlg(GetStr(2722) + " " + GetGBPrjName(b) + ". " + GetStr(5187), GetStr(1494), GB_mkOk);
      return false;
    }
  if (!BACalcDriver(false)) return false;
  if (id != BA_TotalFrontiersID && (n < 1 || GetBATracerIntID(1, id, 2) == 0)) {
    GBMessageDlg(GetStr(2242), GetStr(1494), GB_mkOk);
    return false;
  }
  open(id);
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// Configuration

TBACnModel::TBACnModel(int id) : indID(id) {
  GetBAChartOpt(chartOptRec);
  AdjustChartOptionsAndSetControls();
}

std::string TBACnModel::Caption() const {
  return GetStr(1534) + " - " + GetBADisplayName(indID);
}

void TBACnModel::SetChartTypeItems() {
  if (indID == BA_TotalFrontiersID) {
    items = {GetStr(1524)};
    itemIndex = 0;
  } else {
    items = {GetStr(1821), GetStr(1524)};
    itemIndex = chartOptRec.chartType == BA_ChartTable ? 1 : 0;
  }
}

int TBACnModel::TypeOfItem(int index) const {
  return index >= 0 && index < static_cast<int>(items.size()) &&
                 items[static_cast<size_t>(index)] == GetStr(1821)
             ? BA_Chart3D
             : BA_ChartTable;
}

void TBACnModel::AdjustChartOptionsAndSetControls() {
  callingFromAdjust_ = true;
  if (!chartTypeRadioGroupClicked_) {
    SetChartTypeItems();
    chartOptRec.chartType = static_cast<uint8_t>(TypeOfItem(itemIndex));
  }
  SetBAChartOpt(chartOptRec);
  callingFromAdjust_ = false;
}

void TBACnModel::ChartTypeClicked(int index) {
  chartTypeRadioGroupClicked_ = true;
  itemIndex = index;
  chartOptRec.chartType = static_cast<uint8_t>(TypeOfItem(index));
  if (!callingFromAdjust_) AdjustChartOptionsAndSetControls();
  chartTypeRadioGroupClicked_ = false;
}

void TBACnModel::Accept() {
  SetBAChartOpt(chartOptRec);
}

// ---------------------------------------------------------------------------------------------------------
// Tables and chart

void BuildBAChannelTable(GB_TADVGrid& t, int c) {
  const int n = GetNumBAData();
  BA_TChartOptRec opt;
  GetBAChartOpt(opt);
  const int cp = opt.currProj;
  t.GBSplitAllCells();
  t.SetMaxCol(n + 1);
  t.SetMaxRow(7);
  t.GBMergeCells(0, 0, 2, 1);
  t.GBMergeCells(0, 1, 2, 1);
  if (n > 0) t.GBMergeCells(0, 2, 1, n);
  t.GBSetTextRC(0, 0, TracerText(cp, c));
  t.GBSetTextRC(0, 1, GetStr(2194));
  t.GBSetTextRC(0, 2, GetStr(2215));
  for (int p = 1; p <= n; ++p) t.GBSetTextRC(1, p + 1, GetGBPrjName(p));
  int row = 2;
  for (int k : BA_UsedIndicators) {
    t.SetRowText(row, GetBACoverageIndName(k));
    t.GBSetNumberRC(row, 1, GetBATracerBaseCoverage(cp, c, k));
    for (int p = 1; p <= n; ++p) t.GBSetNumberRC(row, p + 1, GetBAFrontier(p, c, k));
    ++row;
  }
  t.SetMinMaxLRDecValues(0, 100, 3, 2, 0, 0);
  t.SetFixedRows(2);
  t.SetWordWrappedRows(1, 3);
  t.SetTableDefaults();
  t.Sheet->RequestFocus();
}

void BuildBACoverageTable(GB_TADVGrid& t) {
  const int n = GetNumBAData();
  t.GBSplitAllCells();
  // A page drawn again starts from an empty table: a row that now heads a group held an intervention's
  // numbers before the list of interventions changed.
  t.Sheet->ClearCells();
  // Nor does a row keep the indent and id of the row that stood there before: a group heading is flush left.
  t.IndentRowText.Clear();
  t.RowId.Clear();
  t.SetMaxCol(2 * n);
  t.SetMaxRow(GB_MaxSheetRow);
  int lastRow = 1;
  for (int p = 1; p <= n; ++p) {
    t.GBSetTextRC(0, 2 * p - 1, GetGBPrjName(p));
    t.GBMergeCells(0, 2 * p - 1, 1, 2);
    t.GBSetTextRC(1, 2 * p - 1, GetStr(2234));
    t.GBSetTextRC(1, 2 * p, GetStr(2235));
    // The rows are written again from every projection's own list: the last one's labels stand. They are
    // laid out as the editor's sheets lay out the active interventions: the group's title, the titles of its
    // sub-groups (an indented row needs the heading it stands under) and the interventions.
    int row = 2;
    for (int g = 1; g <= IV_NumGroups; ++g)
      for (const IV_TSectionRow& r : IVSectionRows(p, g, [p](int s) { return GetIVActive(p, s); })) {
        const bool groupTitle = r.Slot == 0 && r.Level == 0;  // flush left; the others indented
        t.SetRowText(row, r.Text, groupTitle ? 0 : r.Level * kIndent + 2, r.Slot);
        TIVRecord rec;
        if (r.Slot > 0) GetIVRec(p, r.Slot, rec);
        if (r.Slot == 0 || !CoverageRow(p, r.Slot, rec)) {
          t.GBMergeCells(row, 0, 1, 2 * p + 1);
        } else if (BAHasOwnCoverage(p, r.Slot)) {
          t.GBSetNumberRC(row, 2 * p - 1, GetBABaseCoverage(p, r.Slot));
          t.GBSetNumberRC(row, 2 * p, GetBATotCoverageFrontier(p, r.Slot));
        }
        ++row;
      }
    lastRow = std::max(lastRow, row - 1);
  }
  t.GBMergeCells(0, 0, 2, 1);
  t.SetMaxRow(lastRow);
  t.SetMinMaxLRDecValues(0, 100, 3, 2, 0, 0);
  t.SetFixedRows(2);
  t.SetTableDefaults();
}

void DrawBAChannelChart(TStd3DGraph& g, int c) {
  const int n = GetNumBAData();
  BA_TChartOptRec opt;
  GetBAChartOpt(opt);
  const int cp = opt.currProj;
  g.Setup();
  ChartData& d = g.threeDGraph.Data;
  d.ManualScaleControlY = GB_TScaleControl::ManualMinAndMax;
  d.ManualMinY = 0;
  d.ManualMaxY = 100;
  if (GBVariablesExist()) g.SetFont(GetGBFont());
  g.SetXAxLabel("");
  g.SetZAxLabel("");
  g.SetYAxLabel(GetStr(2236));
  g.SetNumZItems(6);
  g.SetNumXItems(n + 1);
  for (int z = 0; z < 6; ++z) g.LabelZAxData(z, GetBACoverageIndName(BA_UsedIndicators[z]));
  g.LabelXAxData(0, GetStr(2194));
  for (int p = 1; p <= n; ++p) g.LabelXAxData(p, GetGBPrjName(p));
  for (int z = 0; z < 6; ++z) {
    const int k = BA_UsedIndicators[z];
    g.SetData(z, 0, GetBATracerBaseCoverage(cp, c, k));
    for (int p = 1; p <= n; ++p) g.SetData(z, p, GetBAFrontier(p, c, k));
    for (int x = 0; x <= n; ++x) d.SetBarColor(z, x, BAPointColor(x));
  }
  g.SetMainTitle(GetStr(2180) + ": " + GetBADisplayName(c));
  g.SetSubTitle(TracerText(cp, c));
  g.threeDGraph.Redraw();
}

std::string BACoverageMissingNote() {
  std::vector<GB_TProjectionGaps> gaps;
  bool withoutOwn = false;
  for (int p = 1; p <= GetNumBAData(); ++p) {
    GB_TProjectionGaps missing{GetGBPrjName(p), {}};
    for (int g = 1; g <= IV_NumGroups; ++g)
      for (int i : GetIVGroupInterventions(p, g)) {
        TIVRecord rec;
        GetIVRec(p, i, rec);
        if (!CoverageRow(p, i, rec)) continue;
        withoutOwn = withoutOwn || !BAHasOwnCoverage(p, i);
        // Only a coverage the planner types in child survival is named, on the page that holds it.
        GB_TInputGap gap;
        if (MissingChildSurvivalCoverage(p, i, gap)) missing.Inputs.push_back(gap);
      }
    gaps.push_back(missing);
  }
  std::string note = GBInputGapNote(gaps, 5246);
  if (withoutOwn) note += (note.empty() ? "" : " ") + GetStr(5300);
  return note;
}

std::vector<std::string> BAPrintDescription() {
  return GBPrintDescription(GetNumBAData());
}

std::string BAChannelInputsNote(int c) {
  if (c < 1 || c >= BA_TotalFrontiersID) return {};
  std::vector<GB_TProjectionGaps> gaps;
  // The channel's page of the analysis: the editor's page, then the channel chosen on it.
  const std::string where = GBEditPath({2180, 2180}) + " > " + GetBADisplayName(c);
  // The baselines typed on that page: effective coverage's is the tracer's own, taken from child survival.
  std::string typedBaselines;
  for (int k : BA_UsedIndicators)
    if (k != 7) typedBaselines += (typedBaselines.empty() ? "" : ", ") + GetBACoverageIndName(k);
  for (int p = 1; p <= GetNumBAData(); ++p) {
    bool any = false;
    for (int k : BA_UsedIndicators)
      any = any || (k != 7 && GetBATracerBaseCoverage(p, c, k) != 0) || GetBAFrontier(p, c, k) != 0;
    if (any) continue;
    // The frontier follows from the baseline and either the bottleneck reductions or a national target.
    // Reductions entered only where the indicators before them stay at 0 raise nothing: the baseline is
    // what is missing, not them.
    const bool target = GetBANatTargetDataAvail(p);
    bool reduced = false;
    for (int k : BA_UsedIndicators)
      for (int l = 1; l <= BA_NumLines && !target; ++l)
        reduced = reduced || GetBABottReduction(p, c, k, l) != 0;
    std::vector<GB_TInputGap> inputs = {{GBLabelValue(GetStr(2194), typedBaselines), where}};
    if (!reduced) inputs.push_back({GetStr(target ? 2638 : 2505), where});
    gaps.push_back({GetGBPrjName(p), inputs});
  }
  // Effective coverage's baseline is the tracer's own, child survival's baseline coverage of it: one the
  // country table lacks is named as the coverage display names it, whatever the channel's other inputs.
  std::vector<GB_TProjectionGaps> tracers;
  for (int p = 1; p <= GetNumBAData(); ++p) {
    GB_TInputGap gap;
    const int tracer = GetBATracerIntID(p, c, 2);
    if (tracer != 0 && MissingChildSurvivalCoverage(p, tracer, gap))
      tracers.push_back({GetGBPrjName(p), {gap}});
  }
  const std::string inputs = GBInputGapNote(gaps), tracer = GBInputGapNote(tracers, 5246);
  return inputs + (inputs.empty() || tracer.empty() ? "" : " ") + tracer;
}
