#include "modules/healthsystem/humanresources/hr_display.h"

#include <algorithm>

#include "framework/dialogs.h"
#include "framework/display_years.h"
#include "framework/input_gap_note.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/core/oq_module.h"
#include "modules/healthsystem/humanresources/hr_calc.h"
#include "platform/core/errors.h"

namespace {

constexpr int kIndent = 15;
constexpr double kMax10 = 9999999999.0;

int SelectedYear(const QM_TChoiceList& l) {
  return l.ItemIndex >= 0 && l.ItemIndex < l.Count() ? std::stoi(l.Items[static_cast<size_t>(l.ItemIndex)])
                                                     : 0;
}
void SelectYear(QM_TChoiceList& l, int year) {
  for (int i = 0; i < l.Count(); ++i)
    if (l.Items[static_cast<size_t>(i)] == std::to_string(year)) l.ItemIndex = i;
}
void Select(QM_TChoiceList& l, int item) {
  l.ItemIndex = l.Items.empty() ? -1 : std::clamp(item, 0, l.Count() - 1);
}

bool RegionMode() {
  return !GetOQAnalysisByCountry(1);
}

// The projections a note speaks of: those given that are open, or every open projection when none is given.
std::vector<int> NoteProjections(const std::vector<int>& given) {
  std::vector<int> projections;
  for (int p = 1; p <= GetNumHRData(); ++p)
    if (given.empty() || std::find(given.begin(), given.end(), p) != given.end()) projections.push_back(p);
  return projections;
}

// A table read, not typed into: each year as wide as the numbers it shows, not as the widest number the
// format allows (ten digits), so that the span of years fits beside the staff types.
void FitYearColumns(GB_TADVGrid& table) {
  table.Sheet->AutoSizeColumns(1);
}

}  // namespace

std::vector<QM_TDisplayMenuGroup> HRDisplayMenuGroups() {
  std::vector<QM_TDisplayMenuGroup> groups;
  for (int s = 1; s <= HR_NumSections; ++s) {
    QM_TDisplayMenuGroup g;
    g.Category = s;
    g.Caption = GetHRSectionName(s);
    std::vector<const HR_TIndRec*> recs;
    GetHRIndRecsOfSect(s, recs);
    for (const HR_TIndRec* r : recs) g.Items.push_back({r->indID, r->indName});
    groups.push_back(std::move(g));
  }
  return groups;
}

std::string HRDisplayProblem() {
  const int k = GetNumHRData();
  for (int p = 1; p <= k; ++p) {
    if (GetOQFirstYrOXAIndex(p) != GetOQFirstYrOXAIndex(1) ||
        GetOQFinalYrHealthSysIndex(p) != GetOQFinalYrHealthSysIndex(1))
      return GetStr(3130);
    if (GetOQAnalysisByCountry(p) != GetOQAnalysisByCountry(1)) return GetStr(3131);
  }
  return std::string();
}

bool HRMenuClick(int IndId, const std::function<void(int IndId)>& open) {
  if (!OQConfigEnteredForDisplays(GetNumHRData())) return false;
  const std::string problem = HRDisplayProblem();
  if (!problem.empty()) {
    GBMessageDlg(problem, GetStr(1360), GB_mkOk);
    return false;
  }
  if (!HRCalcDriver(false)) return false;
  open(IndId);
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Configuration

THRCnModel::THRCnModel(int IndId) : indID(IndId) {
  GetHRChartOpt(chartOptRec);
  FirstYears.Caption = GetStr(1492);
  FinalYears.Caption = GetStr(1493);
  Intervals.Caption = GetStr(1527);
  Intervals.Items = {GetStr(1528), GetStr(1529)};
  ChartTypes.Caption = GetStr(1517);
  ChartTable.Caption = GetStr(1523);
  Projections.Caption = GetStr(338);
  StaffTypes.Caption = GetStr(2619);
  Regions.Caption = GetStr(2675);
  Measures.Caption = GetStr(2398);
  StaffDivisions.Caption = GetStr(3070);
  Compensations.Caption = GetStr(3071);
  AdjustChartOptionsAndSetControls();
}

void THRCnModel::SetNameLists() {
  Projections.Items.clear();
  for (int p = 1; p <= GetNumHRData(); ++p) Projections.Items.push_back(GetGBPrjName(p));
  Select(Projections, chartOptRec.currProj - 1);
  Measures.Items.clear();
  for (int m = 1; m <= HR_NumMeasures; ++m) Measures.Items.push_back(GetStr(2398) + " " + std::to_string(m));
  Select(Measures, chartOptRec.measure - 1);
  StaffDivisions.Items.clear();
  for (int s = 1; s <= HR_NumDivisions; ++s) StaffDivisions.Items.push_back(GetHRStaffDivisionName(s));
  StaffDivisions.Items.push_back(GetStr(2606));
  Select(StaffDivisions, chartOptRec.staffDivision - 1);
  Compensations.Items.clear();
  for (int c = 1; c <= HR_NumCompensations; ++c) Compensations.Items.push_back(GetHRCompensationName(c));
  Compensations.Items.push_back(GetStr(2606));
  Select(Compensations, chartOptRec.compensation - 1);
  SetStaffTypeComboBox();
  SetRegionComboBox();
}

void THRCnModel::SetStaffTypeComboBox() {
  StaffTypes.Items.clear();
  const int p = std::clamp<int>(chartOptRec.currProj, 1, std::max<int>(GetNumHRData(), 1));
  if (OQDataExists(p))
    for (int n = 1; n <= GetOQNumMedStaffTypes(p); ++n)
      StaffTypes.Items.push_back(GetOQMedStaffTypeName(p, n));
  Select(StaffTypes, chartOptRec.staffType - 1);
}

void THRCnModel::SetRegionComboBox() {
  Regions.Items.clear();
  const int p = std::clamp<int>(chartOptRec.currProj, 1, std::max<int>(GetNumHRData(), 1));
  if (OQDataExists(p))
    for (int r = 1; r <= GetOQNumRegions(p); ++r) Regions.Items.push_back(GetOQRegionName(p, r));
  Select(Regions, chartOptRec.region - 1);
}

void THRCnModel::SetFirstYearComboBox() {
  FirstYears.Items.clear();
  for (int y = GetOQFirstYrOXA(1); y <= GetOQFinalYrHealthSys(1); ++y)
    FirstYears.Items.push_back(std::to_string(y));
  FirstYears.ItemIndex = FirstYears.Items.empty() ? -1 : 0;
  SelectYear(FirstYears, chartOptRec.firstYr);
  chartOptRec.firstYr = SelectedYear(FirstYears);
}

void THRCnModel::SetFinalYearComboBox() {
  // The year shown, else the one stored; the last year shown (or stored as such) stays the last.
  int keep = chartOptRec.finalYr;
  if (FinalYears.Count() > 0) keep = GBRememberListedYear(FinalYears.Items, FinalYears.ItemIndex);
  FinalYears.Items.clear();
  const int from = SelectedYear(FirstYears);
  for (int y = from; from > 0 && y <= GetOQFinalYrHealthSys(1); ++y)
    FinalYears.Items.push_back(std::to_string(y));
  FinalYears.ItemIndex = FinalYears.Count() - 1;
  if (keep > 0) SelectYear(FinalYears, keep);
  chartOptRec.finalYr = SelectedYear(FinalYears);
}

void THRCnModel::SetCaption() {
  Caption = GetStr(1534) + " - " + GetHRIndName(indID) + ", ";
  const bool percSal = HRDataExists(1) && HRData(1).costInServTrainByPercSal;
  if (indID == 1 || indID == 2)
    Caption += GetStr(RegionMode() ? 2680 : 2679);
  else if ((indID >= 3 && indID <= 12) || (indID == 13 && percSal))
    Caption += GetStr(GetHRStaffMethod(1) == 1 ? 2681 : 2682);
}

void THRCnModel::AdjustChartOptionsAndSetControls() {
  GB_TFlagScope adjusting(callingFromAdjust);
  // Made again at every showing: a page kept since the language or the staffing method changed says so.
  SetCaption();
  FirstYears.Visible = FinalYears.Visible = Intervals.Visible = true;
  ChartTable.Visible = false;
  for (QM_TChoiceList* l : {&Projections, &StaffTypes, &Regions, &Measures, &StaffDivisions, &Compensations})
    l->Visible = false;
  ChartTable.Checked = chartOptRec.chartTable;
  SetFirstYearComboBox();
  SetFinalYearComboBox();
  if (chartOptRec.currProj > GetNumHRData()) chartOptRec.currProj = 1;
  SetNameLists();
  IntervalClicked(chartOptRec.interval < Intervals.Count() ? chartOptRec.interval : 0);
  if (!chartTypeRadioGroupClicked) {
    if (indID == 12) {
      ChartTypes.Items = {GetStr(1518), GetStr(1524)};
      ChartTypes.ItemIndex = chartOptRec.chartType == HR_ctTable ? 1 : 0;
    } else {
      ChartTypes.Items = {GetStr(1524)};
      ChartTypes.ItemIndex = 0;
    }
    const bool line = ChartTypes.Items[static_cast<size_t>(ChartTypes.ItemIndex)] == GetStr(1518);
    chartOptRec.chartType = line ? HR_ctLine : HR_ctTable;
    if (line) chartOptRec.dim = 2;
  }
  ChartTable.Visible = chartOptRec.chartType >= 1 && chartOptRec.chartType <= 3;
  if (indID == 8) Intervals.Visible = false;
  if (indID == 12) Projections.Visible = StaffTypes.Visible = true;
  if (indID == 6 || indID == 7) Measures.Visible = true;
  if ((indID == 1 || indID == 2) && RegionMode()) Regions.Visible = Projections.Visible = true;
  if (indID == 3 || indID == 4) StaffDivisions.Visible = Compensations.Visible = true;
}

void THRCnModel::FirstYearChanged(int index) {
  FirstYears.ItemIndex = index;
  chartOptRec.firstYr = SelectedYear(FirstYears);
  SetFinalYearComboBox();
  if (!callingFromAdjust) AdjustChartOptionsAndSetControls();
}
void THRCnModel::FinalYearChanged(int index) {
  FinalYears.ItemIndex = index;
  chartOptRec.finalYr = SelectedYear(FinalYears);
}
void THRCnModel::IntervalClicked(int index) {
  Intervals.ItemIndex = index;
  chartOptRec.interval = static_cast<uint8_t>(index);
  intervalValue = index == 1 ? 5 : 1;
}
void THRCnModel::ChartTypeClicked(int index) {
  chartTypeRadioGroupClicked = true;
  ChartTypes.ItemIndex = index;
  const bool line = ChartTypes.Items.at(static_cast<size_t>(index)) == GetStr(1518);
  chartOptRec.chartType = line ? HR_ctLine : HR_ctTable;
  if (line) chartOptRec.dim = 2;
  if (!callingFromAdjust) AdjustChartOptionsAndSetControls();
  chartTypeRadioGroupClicked = false;
}
void THRCnModel::ChartTableClicked(bool on) {
  ChartTable.Checked = on;
  chartOptRec.chartTable = on;
}
void THRCnModel::ProjectionChanged(int index) {
  Projections.ItemIndex = index;
  chartOptRec.currProj = static_cast<uint8_t>(index + 1);
  if (indID == 12) {
    chartOptRec.staffType = 1;
    SetStaffTypeComboBox();
  }
  if ((indID == 1 || indID == 2) && !GetOQAnalysisByCountry(chartOptRec.currProj)) {
    chartOptRec.region = 1;
    SetRegionComboBox();
  }
}
void THRCnModel::StaffTypeChanged(int index) {
  StaffTypes.ItemIndex = index;
  chartOptRec.staffType = static_cast<uint8_t>(index + 1);
}
void THRCnModel::RegionChanged(int index) {
  Regions.ItemIndex = index;
  chartOptRec.region = static_cast<uint8_t>(index + 1);
}
void THRCnModel::MeasureChanged(int index) {
  Measures.ItemIndex = index;
  chartOptRec.measure = static_cast<uint8_t>(index + 1);
}
void THRCnModel::StaffDivisionChanged(int index) {
  StaffDivisions.ItemIndex = index;
  chartOptRec.staffDivision = static_cast<uint8_t>(index + 1);
}
void THRCnModel::CompensationChanged(int index) {
  Compensations.ItemIndex = index;
  chartOptRec.compensation = static_cast<uint8_t>(index + 1);
}
void THRCnModel::Accept() {
  // The final year remembered as "the last" when it is the last offered.
  HR_TChartOptRec stored = chartOptRec;
  if (FinalYears.Count() > 0) stored.finalYr = GBRememberListedYear(FinalYears.Items, FinalYears.ItemIndex);
  SetHRChartOpt(stored);
}

// ---------------------------------------------------------------------------------------------------
// Values

double HRIndicatorValue(int id, int p, int n, int t, int region, const HR_TChartOptRec& o) {
  const THRData& d = HRData(p);
  const bool pop = d.staffMethod == 1;
  switch (id) {
    case 1:
      if (region > 0)
        return pop ? d.medStaff[n].popNormsScaleUpRegions.Get(region, 1, t)
                   : d.facStndsScaleUpRegions.Get(region, n, t);
      return pop ? d.medStaff[n].popNormsScaleUpCountry[t] : d.facStndsScaleUpCountry(n, t);
    case 2:
      if (region > 0)
        return pop ? d.popNormsAddHRNeededAdjAttrRegions.Get(region, n, t)
                   : d.facStndsAddHRNeededAdjAttrRegions.Get(region, n, t);
      return pop ? d.popNormsAddHRNeededAdjAttrCountry(n, t) : d.facStndsAddHRNeededAdjAttrCountry(n, t);
    case 3:
    case 4: {
      const plat::Array4<double>& a = id == 3 ? d.totalCompensation : d.additCompensation;
      auto part = [&](int s, int e) {
        if (o.compensation == 3) return a(s, e, 1, t) + a(s, e, 2, t);
        return a(s, e, plat::CheckRange(o.compensation, 1, 2), t);
      };
      if (o.staffDivision <= HR_NumDivisions) return part(o.staffDivision, n);
      // The last division item: row n = division n summed over its entries.
      double sum = 0;
      for (int e = 1; e <= GetHRNumStaffTypesBySource(p, n); ++e) sum += part(n, e);
      return sum;
    }
    case 5:
      return d.currProjSalaries(n, t);
    case 6:
      return d.avgSalaryAfterAdjust(o.measure, n, t);
    case 7:
      return d.totSalaryAfterAdjust(o.measure, n, t);
    case 9:
      return d.staffLevCurrAttrRates(n, t);
    case 10:
      return d.staffLevAftMeasures(n, t);
    case 11:
      return d.redInAddStaffNeeded(n, t);
    case 14:
      return d.privSectHRHProject(n, t);
    default:
      return 0;
  }
}

bool HRHasBaseYearValue(int id) {
  // What is added, paid or saved over a year has no value in the base year.
  return id != 2 && id != 4 && id != 7 && id != 11;
}

double HRBaseYearValue(int id, int p, int n, int region, const HR_TChartOptRec& o) {
  const HR_TMedStaffRec& s = HRStaff(p, n);
  switch (id) {
    case 5:  // the salary with the benefits, as entered
    case 6:
      return static_cast<double>(s.annSalary) + s.annBenefits;
    case 9:  // the staff of today, as entered
    case 10:
    case 14: {
      if (GetOQAnalysisByCountry(p)) return s.numStaffTypesPerCountry;
      double sum = 0;
      for (int r = 1; r <= GetOQNumRegions(p); ++r) sum += s.numStaffTypesPerRegion[r];
      return sum;
    }
    default:  // entered, or calculated for the base year too
      return HRIndicatorValue(id, p, n, plat::CheckRange(GetOQFirstYrOXAIndex(p), 1, HR_MaxYears), region, o);
  }
}

// ---------------------------------------------------------------------------------------------------
// Display

THRDisplay::THRDisplay(int IndId, GB_TADVGrid& Table, ChartData& Chart)
    : indID_(IndId), table_(Table), chart_(Chart) {
  caption_ = GetHRIndName(IndId);
}

void THRDisplay::Columns(const THRCnModel& c, int a, int b, std::vector<int>& years) {
  const int step = std::max(c.intervalValue, 1);
  years.clear();
  for (int t = a; t <= b; t += step) years.push_back(t);
  const int first = GetHRFirstYear(1);
  table_.SetMaxCol(std::max<int>(static_cast<int>(years.size()), 1));
  for (size_t i = 0; i < years.size(); ++i) {
    const int year = first + years[i] - 1;
    const bool base = i == 0 && GetOQFirstYrOXA(1) == c.chartOptRec.firstYr;
    table_.SetColText(static_cast<int>(i) + 1, base ? OQCurrentYearCaption(year) : std::to_string(year));
  }
}

void THRDisplay::DisplayIndicator(const THRCnModel& chosen) {
  // The core's years of analysis may have changed since the years were chosen: a display drawn again keeps
  // to the years its dialog offers now.
  THRCnModel c = chosen;
  c.chartOptRec = OQYearsFitted(c.chartOptRec, OQFitAnalysisYears);
  const HR_TChartOptRec& o = c.chartOptRec;
  const int first = GetHRFirstYear(1);
  const int a = plat::CheckRange(o.firstYr - first + 1, 1, HR_MaxYears);
  const int b = plat::CheckRange(o.finalYr - first + 1, 0, HR_MaxYears);
  table_view_ = o.chartType == HR_ctTable || indID_ != 12;
  showProj_ = showRegion_ = showStaff_ = false;
  note_.clear();
  table_.GBSplitAllCells();
  table_.SetMaxRow(1);
  table_.SetMaxCol(1);
  table_.ClearData(0, 0, 1, 1);
  switch (indID_) {
    case 8:
      TableA(c);
      break;
    case 12:
      showProj_ = showStaff_ = true;
      TableB(c, a, b);
      break;
    case 13:
      TableC(c, a, b);
      break;
    default:
      if ((indID_ == 1 || indID_ == 2) && RegionMode()) showProj_ = showRegion_ = true;
      Generic(c, a, b);
      break;
  }
  caption_ = GetHRIndName(indID_);
  if (indID_ == 1 || indID_ == 2)
    caption_ += ", " + (RegionMode() ? GetOQRegionName(1, o.region) : GetStr(2679));
  else if (indID_ >= 3 && indID_ <= 12)
    caption_ += ", " + (GetHRStaffMethod(std::min<int>(o.currProj, GetNumHRData())) == 1 ? GetStr(2681)
                                                                                         : GetStr(2682));
  // The notes speak of the projections the page shows: the one chosen where it shows one, else every one.
  const std::vector<int> shown = showProj_ ? std::vector<int>{o.currProj} : std::vector<int>{};
  // Facility standards without infrastructure: the targets hold today's staff.
  std::string facilities;
  for (int p : NoteProjections(shown))
    if (GetHRStaffMethod(p) != 1 && !HRFacTargetFromInfrastructure(p) && (indID_ <= 4 || indID_ == 12))
      facilities = GetStr(4420) + " " + GetGBPrjName(p);
  for (const std::string& part : {HRInputsNote(indID_, shown), HRMeasuresNote(indID_, shown),
                                  HRRatiosNote(indID_, o.staffDivision, shown), facilities})
    if (!part.empty()) note_ += (note_.empty() ? "" : " ") + part;
}

namespace {

// Inputs of a projection's human resources that are 0 for every staff type (and region, and year).
struct THRZeros {
  bool BaseStaff = true, Path = true, Salary = true, Benefits = true, Attrition = true, Measures = true,
       AddedAmounts = true, TrainPercent = true, Trained = true, TrainCost = true;
};

THRZeros ZerosOf(int p) {
  THRZeros z;
  const THRData& d = HRData(p);
  const int staff = GetOQNumMedStaffTypes(p), regions = GetOQNumRegions(p);
  for (int n = 1; n <= staff; ++n) {
    const HR_TMedStaffRec& r = d.medStaff[n];
    z.BaseStaff = z.BaseStaff && r.numStaffTypesPerCountry == 0;
    for (int g = 1; g <= regions; ++g) z.BaseStaff = z.BaseStaff && r.numStaffTypesPerRegion[g] == 0;
    for (int t = 1; t <= HR_MaxYears; ++t) {
      z.Path = z.Path && r.popNormsScaleUpCountry[t] == 0;
      for (int g = 1; g <= regions; ++g) z.Path = z.Path && r.popNormsScaleUpRegions.Get(g, 1, t) == 0;
    }
    z.Salary = z.Salary && r.annSalary == 0;
    z.Benefits =
        z.Benefits && r.annBenefits == 0 && r.deployCashAndNonCashBon == 0 && r.payForPerformCashBonus == 0;
    z.Attrition = z.Attrition && r.currAttrPerYear == 0;
    for (int m = 1; m <= HR_NumMeasures; ++m) {
      z.Measures = z.Measures && r.targAttritionRate[m] == 0;
      z.AddedAmounts = z.AddedAmounts && (r.annAddAmntSalary[m] == 0 || r.percStaffReceivIncrease[m] == 0);
    }
    z.TrainPercent = z.TrainPercent && r.trainCostAsPercSalary == 0;
  }
  for (int k = 1; k <= HR_NumTrainTypes; ++k) {
    z.TrainCost = z.TrainCost && d.costPerStaffTrained[k] == 0;
    for (int t = 1; t <= HR_MaxYears; ++t) z.Trained = z.Trained && d.numStaffToBeTrained(k, t) == 0;
  }
  // Facility standards follow the base-year staff to targets that, without infrastructure, are that staff.
  if (d.staffMethod != 1) z.Path = z.BaseStaff && !HRFacTargetFromInfrastructure(p);
  return z;
}

// Measure m's target attrition rate is 0 for every staff type of projection p: the rates the measures
// editor works out are stored only when it is confirmed, so until then no staff leave after the measure.
bool TargetAttritionNotEntered(int p, int m) {
  for (int n = 1; n <= GetOQNumMedStaffTypes(p); ++n)
    if (HRStaff(p, n).targAttritionRate[m] != 0) return false;
  return true;
}

// Staff type n's desired staff-population ratio (of the country, or of region `region`) is 0 and its
// scale-up path ends with no staff in the final year, as the suggested path of a ratio left at 0 does.
bool RatioLeavesNoStaff(int p, int n, int region) {
  const HR_TMedStaffRec& s = HRStaff(p, n);
  const int tF = plat::CheckRange(GetOQFinalYrHealthSysIndex(p), 1, HR_MaxYears);
  if (region == 0) return s.desStaffPopRatioCountry == 0 && s.popNormsScaleUpCountry[tF] == 0;
  return s.desStaffPopRatioRegions[region] == 0 && s.popNormsScaleUpRegions.Get(region, 1, tF) == 0;
}

// The staff of type n on the path the calculation follows in year index t: the scale-up path entered
// (population norms) or the facility-standards path, summed over the regions when the analysis is by region.
double StaffOnPath(int p, int n, int t) {
  const THRData& d = HRData(p);
  const bool pop = d.staffMethod == 1;
  if (GetOQAnalysisByCountry(p))
    return pop ? d.medStaff[n].popNormsScaleUpCountry[t] : d.facStndsScaleUpCountry(n, t);
  double sum = 0;
  for (int r = 1; r <= GetOQNumRegions(p); ++r)
    sum += pop ? d.medStaff[n].popNormsScaleUpRegions.Get(r, 1, t) : d.facStndsScaleUpRegions.Get(r, n, t);
  return sum;
}

}  // namespace

std::string HRInputsNote(int IndId, const std::vector<int>& Projections) {
  std::vector<GB_TProjectionGaps> all;
  for (int p : NoteProjections(Projections)) {
    if (!OQDataExists(p)) continue;
    const THRZeros z = ZerosOf(p);
    const bool pop = HRData(p).staffMethod == 1;
    std::vector<GB_TInputGap> gaps;
    const auto add = [&](int name, std::vector<int> where) {
      where.insert(where.begin(), 2335);
      gaps.push_back({GetStr(name), GBEditPath(where)});
    };
    const auto baseStaff = [&] { add(2660, {2714, 2660}); };
    // The staff on the chosen path: the scale-up path entered, or (facility standards) the base-year staff.
    const auto path = [&] {
      if (!z.Path) return false;
      if (pop)
        add(3044, {3186, 3044});
      else
        baseStaff();
      return true;
    };
    const auto pay = [&] {  // salaries and benefits (with the bonuses)
      if (!z.Salary || !z.Benefits) return false;
      add(2352, {2838, 2352});
      add(2843, {2838, 2843});
      return true;
    };
    switch (IndId) {
      case 1:  // staff on the path and those to add after attrition
      case 2:
      case 12:
        path();
        break;
      case 3:  // total compensation: the base-year staff, then the staff on the path, each paid
        // Without the path every year after the base year is 0, as on the pages of the staff added and
        // their compensation; without the base-year staff as well, the base year too.
        if (!pay() && path() && pop && z.BaseStaff) baseStaff();
        break;
      case 4:  // additional compensation: the staff added along the path, paid
        if (!pay()) path();
        break;
      case 5:  // projected salaries
      case 6:  // after adjustment: salaries raised by the measures' amounts
        if (IndId == 5 || z.AddedAmounts) pay();
        break;
      case 7:  // total salaries: the adjusted salary times the staff on the path
        if (!(z.AddedAmounts && pay())) path();
        break;
      case 8:  // current and target attrition rates
        if (z.Attrition && z.Measures) {
          add(2388, {2357, 2388});
          add(2397, {3185, 2397});
        }
        break;
      case 9:  // staffing levels from the base-year staff
      case 10:
      case 11:
      case 14:
        if (z.BaseStaff) baseStaff();
        break;
      case 13:  // in-service training: a percent of the salaries of the staff on the path, or the staff
                // trained at a cost per training type
        if (!HRData(p).costInServTrainByPercSal) {
          if (z.Trained || z.TrainCost) add(2724, {2724});
          break;
        }
        if (z.TrainPercent) add(2724, {2724});
        if (z.Salary) add(2352, {2838, 2352});
        path();
        break;
      default:
        break;
    }
    all.push_back({GetGBPrjName(p), gaps});
  }
  // Total compensation shows the base-year staff's pay, which the path does not need: without the path only
  // the years after the base year are 0.
  return GBInputGapNote(all, IndId == 3 ? 5393 : 5201);
}

std::string HRMeasuresNote(int IndId, const std::vector<int>& Projections) {
  // The staffing levels after the measures follow measure 3's rate, which the editor works out from the
  // earlier measures; table B shows each measure.
  std::vector<int> measures;
  if (IndId == 10 || IndId == 11)
    measures = {HR_NumMeasures};
  else if (IndId == 12)
    measures = {1, 2, 3};
  std::vector<GB_TProjectionGaps> all;
  for (int p : measures.empty() ? std::vector<int>{} : NoteProjections(Projections)) {
    if (!OQDataExists(p)) continue;
    GB_TProjectionGaps gaps{GetGBPrjName(p), {}};
    // Each measure has its page in the measures editor, named by the measure.
    for (int m : measures)
      if (TargetAttritionNotEntered(p, m))
        gaps.Inputs.push_back({GetStr(2398) + " " + std::to_string(m), GBEditPath({2335, 3185})});
    all.push_back(std::move(gaps));
  }
  return GBInputGapNote(all, 5396);
}

std::string HRRatiosNote(int IndId, int StaffDivision, const std::vector<int>& Projections) {
  if ((IndId == 3 || IndId == 4) && StaffDivision >= 2 && StaffDivision <= HR_NumDivisions) return "";
  std::vector<GB_TProjectionGaps> all;
  for (int p : NoteProjections(Projections)) {
    if (!OQDataExists(p) || HRData(p).staffMethod != 1) continue;
    // The pages of the staff on the scale-up path, and of what follows from it.
    const bool path = IndId == 1 || IndId == 2 || IndId == 3 || IndId == 4 || IndId == 7 || IndId == 12 ||
                      (IndId == 13 && HRData(p).costInServTrainByPercSal);
    if (!path) continue;
    GB_TProjectionGaps gaps{GetGBPrjName(p), {}};
    const std::string where = GBEditPath({2335, 3186, 2368});
    const bool byCountry = GetOQAnalysisByCountry(p);
    for (int n = 1; n <= GetOQNumMedStaffTypes(p); ++n) {
      if (byCountry) {
        if (RatioLeavesNoStaff(p, n, 0)) gaps.Inputs.push_back({GetOQMedStaffTypeName(p, n), where});
        continue;
      }
      for (int r = 1; r <= GetOQNumRegions(p); ++r)
        if (GetOQRegionSelected(p, r) && RatioLeavesNoStaff(p, n, r))
          gaps.Inputs.push_back({GetOQMedStaffTypeName(p, n) + " - " + GetOQRegionName(p, r), where});
    }
    all.push_back(std::move(gaps));
  }
  return GBInputGapNote(all, 5397);
}

void THRDisplay::Generic(const THRCnModel& c, int a, int b) {
  const HR_TChartOptRec& o = c.chartOptRec;
  std::vector<int> years;
  Columns(c, a, b, years);
  const int ncol = static_cast<int>(years.size());
  const bool allProj = !(indID_ == 1 || indID_ == 2) || !RegionMode();
  const int region = (indID_ == 1 || indID_ == 2) && RegionMode() ? o.region : 0;
  const bool byDivision = (indID_ == 3 || indID_ == 4);
  const int k = GetNumHRData();
  auto rowsOf = [&](int p) {
    if (byDivision)
      return o.staffDivision > HR_NumDivisions ? HR_NumDivisions + 1
                                               : GetHRNumStaffTypesBySource(p, o.staffDivision);
    return static_cast<int>(GetOQNumMedStaffTypes(p));
  };
  auto labelOf = [&](int p, int n) {
    if (byDivision && o.staffDivision > HR_NumDivisions)
      return n <= HR_NumDivisions ? GetHRStaffDivisionName(n) : GetStr(2606);
    if (byDivision) return GetHRStaffTypeNameBySource(p, o.staffDivision, n);
    return GetOQMedStaffTypeName(p, n);
  };
  int rows = 0;
  for (int p = 1; p <= k; ++p)
    if (allProj || p == o.currProj) rows += rowsOf(p) + (allProj ? 1 : 0);
  table_.SetMaxRow(std::max(rows, 1));
  int r = 0;
  for (int p = 1; p <= k; ++p) {
    if (!allProj && p != o.currProj) continue;
    if (allProj) {
      table_.SetRowText(++r, GetGBPrjName(p));
      table_.GBMergeCells(r, 0, 1, ncol + 1);
    }
    const int base = GetOQFirstYrOXAIndex(p);
    for (int n = 1; n <= rowsOf(p); ++n) {
      table_.SetRowText(++r, labelOf(p, n), kIndent, 0);
      for (int i = 0; i < ncol; ++i) {
        const int t = years[static_cast<size_t>(i)];
        if (t == base && !HRHasBaseYearValue(indID_)) {
          table_.GBSetTextRC(r, i + 1, "");
          continue;
        }
        double v = 0;
        if (byDivision && o.staffDivision > HR_NumDivisions && n == HR_NumDivisions + 1) {
          for (int s = 1; s <= HR_NumDivisions; ++s) v += HRIndicatorValue(indID_, p, s, t, region, o);
        } else {
          v = t == base ? HRBaseYearValue(indID_, p, n, region, o)
                        : HRIndicatorValue(indID_, p, n, t, region, o);
        }
        // Kept as calculated: a product of whole numbers (staff times a salary) shows whole.
        table_.GBSetNumberRC(r, i + 1, v);
      }
    }
  }
  table_.SetWordWrappedRows(1, 2);
  table_.SetMinMaxLRDecValues(-kMax10, kMax10, 10, GetHRIndDec(indID_), 0, 0);
  table_.SetTableDefaults();
  table_.SetGBColWidth(0, table_.Sheet->ColWidth(0) + kIndent);
  FitYearColumns(table_);
  table_.GB_AdjustSheetSize();
}

void THRDisplay::TableA(const THRCnModel&) {
  table_.SetMaxCol(4);
  table_.SetColText(1, GetStr(2676));
  for (int m = 1; m <= HR_NumMeasures; ++m) table_.SetColText(m + 1, GetStr(2677) + " " + std::to_string(m));
  int rows = 0;
  for (int p = 1; p <= GetNumHRData(); ++p) rows += 1 + GetOQNumMedStaffTypes(p);
  table_.SetMaxRow(std::max(rows, 1));
  int r = 0;
  for (int p = 1; p <= GetNumHRData(); ++p) {
    table_.SetRowText(++r, GetGBPrjName(p));
    table_.GBMergeCells(r, 0, 1, 5);
    for (int n = 1; n <= GetOQNumMedStaffTypes(p); ++n) {
      table_.SetRowText(++r, GetOQMedStaffTypeName(p, n), kIndent, 0);
      table_.GBSetNumberRC(r, 1, HRStaff(p, n).currAttrPerYear);
      for (int m = 1; m <= HR_NumMeasures; ++m)
        table_.GBSetNumberRC(r, m + 1, HRStaff(p, n).targAttritionRate[m]);
    }
  }
  table_.SetMinMaxLRDecValues(0, 100, 3, 0, 0, 0);
  table_.SetTableDefaults();
  table_.SetGBColWidth(0, table_.Sheet->ColWidth(0) + kIndent);
  table_.GB_AdjustSheetSize();
}

void THRDisplay::TableB(const THRCnModel& c, int a, int b) {
  const HR_TChartOptRec& o = c.chartOptRec;
  const int p = std::clamp<int>(o.currProj, 1, GetNumHRData());
  const int n = o.staffType;
  std::vector<int> years;
  Columns(c, a, b, years);
  const int ncol = static_cast<int>(years.size());
  table_.SetMaxRow(5);
  table_.SetRowText(1, GetStr(2671));
  table_.SetRowText(2, GetStr(2672));
  for (int m = 1; m <= HR_NumMeasures; ++m) table_.SetRowText(2 + m, GetStr(2673) + " " + std::to_string(m));
  const THRData& d = HRData(p);
  const bool pop = d.staffMethod == 1;
  const bool byCountry = GetOQAnalysisByCountry(1);
  const int R = GetOQNumRegions(1);
  const int f1 = GetOQFirstYrOXAIndex(1);
  auto value = [&](int row, int t) -> double {
    if (row >= 3) return d.addStaffNeededAftMeasure(row - 2, n, t);
    const HR_TRegStaffPerYearArray& regional =
        row == 1 ? (pop ? d.popNormsAddHRNeededRegions : d.facStndsAddHRNeededRegions)
                 : (pop ? d.popNormsAddHRNeededAdjAttrRegions : d.facStndsAddHRNeededAdjAttrRegions);
    if (byCountry) {
      const HR_TStaffPerYearArray& country =
          row == 1 ? (pop ? d.popNormsAddHRNeededCountry : d.facStndsAddHRNeededCountry)
                   : (pop ? d.popNormsAddHRNeededAdjAttrCountry : d.facStndsAddHRNeededAdjAttrCountry);
      return country(n, t);
    }
    double sum = 0;
    for (int r = 1; r <= R; ++r) sum += regional.Get(r, n, t);
    return sum;
  };
  chart_.Kind = GB_TChartKind::Graph;
  chart_.SetSubsets(5);
  chart_.SetPoints(ncol);
  chart_.ClearValues();
  chart_.MainTitle = n <= GetOQNumMedStaffTypes(p) ? GetOQMedStaffTypeName(p, n) : std::string();
  chart_.YAxisLabel = GetStr(2674);
  chart_.GraphPlusTable = o.chartTable;
  for (int row = 1; row <= 5; ++row) chart_.SetSubsetLabel(row - 1, table_.Sheet->Cell(row, 0));
  for (int i = 0; i < ncol; ++i) {
    const int t = years[static_cast<size_t>(i)];
    chart_.SetPointLabel(i, std::to_string(GetHRFirstYear(1) + t - 1));
    for (int row = 1; row <= 5; ++row) {
      const double v = value(row, t);
      chart_.SetValue(row - 1, i, static_cast<float>(v));
      table_.GBSetNumberRC(row, i + 1, t == f1 ? 0.0 : v);
    }
  }
  table_.SetMinMaxLRDecValues(0, kMax10, 10, 0, 0, 0);
  table_.SetTableDefaults();
  FitYearColumns(table_);
  table_.GB_AdjustSheetSize();
}

void THRDisplay::TableC(const THRCnModel& c, int a, int b) {
  std::vector<int> years;
  Columns(c, a, b, years);
  const int ncol = static_cast<int>(years.size());
  const int f1 = GetOQFirstYrOXAIndex(1);
  int rows = 0;
  for (int p = 1; p <= GetNumHRData(); ++p)
    rows += 1 + (HRData(p).costInServTrainByPercSal ? GetOQNumMedStaffTypes(p) : HR_NumTrainTypes);
  table_.SetMaxRow(std::max(rows, 1));
  int r = 0;
  for (int p = 1; p <= GetNumHRData(); ++p) {
    const THRData& d = HRData(p);
    table_.SetRowText(++r, GetGBPrjName(p));
    table_.GBMergeCells(r, 0, 1, ncol + 1);
    // The calculation stores the years after the base year only: the base year's cost is worked out here
    // from what the planner entered for it, as the calculation works out the years after it.
    if (d.costInServTrainByPercSal) {
      for (int n = 1; n <= GetOQNumMedStaffTypes(p); ++n) {
        table_.SetRowText(++r, GetOQMedStaffTypeName(p, n), kIndent, 0);
        const HR_TMedStaffRec& s = HRStaff(p, n);
        for (int i = 0; i < ncol; ++i) {
          const int t = years[static_cast<size_t>(i)];
          const double v = t != f1 ? d.totInservTrainCostsStaffVsYrs(n, t)
                                   : HRNearest(static_cast<long double>(s.annSalary) *
                                               s.trainCostAsPercSalary / 100 * StaffOnPath(p, n, t));
          table_.GBSetNumberRC(r, i + 1, v);
        }
      }
    } else {
      for (int k = 1; k <= HR_NumTrainTypes; ++k) {
        table_.SetRowText(++r, d.trainTypeNames[k], kIndent, 0);
        for (int i = 0; i < ncol; ++i) {
          const int t = years[static_cast<size_t>(i)];
          table_.GBSetNumberRC(
              r, i + 1,
              t == f1 ? static_cast<double>(d.numStaffToBeTrained(k, t)) * d.costPerStaffTrained[k]
                      : d.totInservTrainCostsTrainTypesVsYrs(k, t));
        }
      }
    }
  }
  table_.SetMinMaxLRDecValues(0, kMax10, 10, 0, 0, 0);
  table_.SetTableDefaults();
  table_.SetGBColWidth(0, table_.Sheet->ColWidth(0) + kIndent);
  FitYearColumns(table_);
  table_.GB_AdjustSheetSize();
}

std::vector<std::string> THRDisplay::GetPrintDescription() const {
  return GBPrintDescription(GetNumHRData());
}
