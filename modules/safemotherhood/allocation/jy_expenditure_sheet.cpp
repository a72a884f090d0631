#include "modules/safemotherhood/allocation/jy_expenditure_sheet.h"

#include <cmath>
#include <string>
#include <vector>

#include "framework/dialogs.h"
#include "framework/input_gap_note.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/safemotherhood/allocation/jy_links.h"
#include "modules/safemotherhood/calc/sm_estimate.h"
#include "platform/core/errors.h"

namespace {

// Names of the inputs a goal cannot do without.
constexpr int kFinalCost = 4061;
constexpr int kPrevalence = 4062;
constexpr int kMarriedWomen = 4063;
constexpr int kContraceptionIndex = 4064;
constexpr int kWantedTFR = 4065;
constexpr int kCurrentBudget = 4067;
constexpr int kFirstCost = 5082;  // the family-planning cost of the first year, with where it is entered
constexpr int kWorkbooks = 4995;  // where the safe-motherhood budgets come from
constexpr int kPACDeathRateZero = 5433;  // leads the inputs the post-abortion-care deaths rate lacks

constexpr float kMaxGoalPrevalence = 85;

}  // namespace

void JYReportMissingInput(int inputText) {
  std::string text = GetStr(4060) + " " + GetStr(inputText);
  if (inputText == kCurrentBudget) text += "\n\n" + GetStr(kWorkbooks);
  GBMessageDlg(text, GetStr(1360), GB_mkOk);
}

std::string JYMissingInputsNote(int p) {
  std::vector<std::string> lines;
  if (JYTotalVKCost(p, 1) == 0) lines.push_back(GetStr(kFirstCost));
  if (JYSafeMotherhoodBudgetsMissing(p)) lines.push_back(GetStr(kWorkbooks));
  if (const std::string sm = SMUnusableInputsNote(p); !sm.empty()) lines.push_back(sm);
  std::string note;
  if (!lines.empty()) {
    note = GetStr(5081);
    for (const std::string& line : lines) note += "\n- " + line;
  }
  // The post-abortion-care chart's maternal deaths per 100,000 abortions stay 0 without the inputs family
  // planning works the deaths from abortions out of, whatever is spent on care.
  const std::string pac = GBInputGapNote({{GetGBPrjName(p), JYPACDeathRateGaps(p)}}, kPACDeathRateZero);
  if (!pac.empty()) note += (note.empty() ? "" : "\n") + pac;
  return note;
}

int JY_TExpenditureSheet::N() const {
  return GetJYFinalIndex(Proj);
}

void JY_TExpenditureSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxCol(2);
  SetMaxRow(3);
  SetTopLeftText(GetStr(12));
  const int first = GetJYFirstYear(Proj);
  SetColText(1, "   " + std::to_string(first) + "   ");
  SetColText(2, "   " + std::to_string(first + N() - 1) + "   ");
  SetRowText(JY_RowFP, GetStr(640));
  SetRowText(JY_RowPAC, GetStr(713));
  SetRowText(JY_RowSM, GetStr(1284));
  ConstructTotalRow();
  LockCellsWithColor(1, 1, TotalRow, 1, false);
  // Room for the largest amounts a planner types, so that a new expenditure is never cut.
  for (int c = 1; c <= 2; ++c) SetGBColWidth(c, 110);
}

void JY_TExpenditureSheet::SetSSData() {
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 2; ++c) GBSetNumberRC(r, c, GetJYInputData(Proj, r, c));
}

void JY_TExpenditureSheet::GetSSData() {
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 2; ++c) SetJYInputData(Proj, r, c, Cell(r, c));
}

bool JY_TExpenditureSheet::Valid() {
  return GB_TADVGrid::Valid();
}

void JY_TExpenditureSheet::SheetEndEdit() {
  int r = 0;
  int c = 0;
  GBGetActiveCell(r, c);
  if (c != 2 || r < JY_RowFP || r > JY_RowSM) return;
  // An edit that ends on the number the row already had (a cell opened and left) buys nothing new.
  const double v = GBReturnNumberRC(r, 2);
  const double inForce = calculated_[static_cast<size_t>(r)];
  if (v == inForce) return;
  bool applied = true;
  if (r == JY_RowFP) applied = BirraneCalc();
  if (r == JY_RowPAC) ReCalcPAC();
  if (r == JY_RowSM) applied = CalcBudgetSM();
  if (applied) {
    calculated_[static_cast<size_t>(r)] = v;
    Written = true;
  } else {
    // Refused (the planner has been told which input is missing): nothing was allocated, so the cell and
    // the total go back to the expenditure whose goals are in force.
    GBSetNumberRC(r, 2, inForce);
    ReCalcGrid();
  }
  if (OnRecalculated) OnRecalculated();
}

void JY_TExpenditureSheet::SetBaseYrData() {
  GBSetNumberRC(JY_RowFP, 1, JYTotalVKCost(Proj, 1));
  GBSetNumberRC(JY_RowPAC, 1, JYGetPACExpenditure(Proj, 1));
  GBSetNumberRC(JY_RowSM, 1, JYTotalSMBudget(Proj));
  for (int r = 1; r <= 3; ++r) {
    if (GBReturnNumberRC(r, 2) == 0) GBSetNumberRC(r, 2, GBReturnNumberRC(r, 1));
    calculated_[static_cast<size_t>(r)] = GBReturnNumberRC(r, 2);
  }
  ReCalcGrid();
}

void JY_TExpenditureSheet::Interpolate(int id, double V, double S) {
  const int p = Proj;
  const int n = N();
  const int k0 = (id == 1 || id == 9 || id == 10) ? 2 : 1;
  for (int k = k0; k <= n; ++k) {
    const float v = static_cast<float>(n == k0 ? V : S + (V - S) * (k - k0) / (n - k0));
    switch (id) {
      case 1:
        JYSetUnmetNeedReduction(p, 0, k, v);
        break;
      case 2:
        JYSetTFR(p, k, v);
        break;
      case 4:
        JYSetPACExpenditure(p, k, v);
        break;
      case 5:
        JYSetPrevalence(p, 0, k, v);
        break;
      case 6:
        JYSetPrevalenceNeed2(p, k, v);
        break;
      case 7:
        JYSetPrevalenceNeed1(p, k, v);
        break;
      case 8:
        JYSetTFRDifference(p, k, v);
        break;
      case 9:
        JYSetUnmetNeedReduction(p, 2, k, v);
        break;
      case 10:
        JYSetUnmetNeedReduction(p, 1, k, v);
        break;
      default:
        return;
    }
  }
}

bool JY_TExpenditureSheet::BirraneCalc() {
  W.JYNewVKExpenditure = Cell(JY_RowFP, 2);
  // Every goal type starts from the goal prevalence: when that is refused, nothing is allocated.
  bool prevalence = true;
  switch (JYGetGoal(Proj)) {
    case 1:
      if ((prevalence = CalcReachGoalConPrev())) CalcReducUnmetNeedContra();
      break;
    case 2:
      if ((prevalence = CalcReachGoalConPrev()) && CalcReachGoalTotFert()) CalcTotalWantedFert();
      break;
    case 3:
      prevalence = CalcReachGoalConPrev();
      break;
    case 4:
      if ((prevalence = CalcReachGoalConPrev())) CalcReachGoalTotFert();
      break;
    default:
      break;
  }
  JYCalcFamilyPlanning();
  return prevalence;
}

bool JY_TExpenditureSheet::CalcReachGoalConPrev() {
  const int p = Proj;
  const int n = N();
  const double E = W.JYNewVKExpenditure;
  const double C1 = JYTotalVKCost(p, 1);
  // Without family planning's costs no expenditure buys anything here: a goal of 0 would be written for
  // any amount. The planner is told which inputs are missing instead.
  if (C1 == 0) return JYReportMissingInput(kFirstCost), false;
  const double CN = JYTotalVKCost(p, n);
  const double P1 = JYGetPrevalence(p, 0, 1);
  const double PN = JYGetPrevalence(p, 0, n);
  const double W1 = JYGetMWRA(p, 1);
  const double WN = JYGetMWRA(p, n);
  if (CN == 0) return JYReportMissingInput(kFinalCost), false;
  if (P1 == 0 || PN == 0) return JYReportMissingInput(kPrevalence), false;
  if (W1 == 0 || WN == 0) return JYReportMissingInput(kMarriedWomen), false;
  // The planner's model in its own terms: the prevalence the new money buys at the first year's cost per
  // user, carried to the final year's cost per user. It comes to E x PN / CN.
  const double A = (E / C1) * P1 / (WN / W1);
  const double B = C1 / (W1 * P1);
  double G = A * B / (CN / (WN * PN));
  if (!std::isfinite(G)) return JYReportMissingInput(kFinalCost), false;
  if (G > kMaxGoalPrevalence) G = kMaxGoalPrevalence;
  W.JYGoalPrevalence = static_cast<float>(G);
  if (JYNeedOptionActive(p)) {
    Interpolate(7, W.JYGoalPrevalence, JYGetPrevalence(p, 1, 1));
    Interpolate(6, W.JYGoalPrevalence, JYGetPrevalence(p, 2, 1));
  } else {
    Interpolate(5, W.JYGoalPrevalence, JYGetPrevalence(p, 0, 1));
  }
  return true;
}

bool JY_TExpenditureSheet::CalcReducUnmetNeedContra() {
  const int p = Proj;
  const double U1 = JYGetUnmetNeedYear1(p, 0);
  const double P1 = JYGetPrevalence(p, 0, 1);
  double R = 0;
  if (U1 * 100 != 0) R = (W.JYGoalPrevalence - P1) / U1 * 100;
  if (R > 100) R = 100;  // a goal below the first year's prevalence keeps its negative reduction
  W.JYGoalUnmetNeedReduction = static_cast<float>(R);
  if (JYNeedOptionActive(p)) {
    Interpolate(9, R, JYGetUnmetNeedReduction(p, 2, 2));
    Interpolate(10, R, JYGetUnmetNeedReduction(p, 1, 2));
  } else {
    Interpolate(1, R, JYGetUnmetNeedReduction(p, 0, 2));
  }
  return true;
}

bool JY_TExpenditureSheet::CalcReachGoalTotFert() {
  const int p = Proj;
  const int n = N();
  const double P1 = JYGetPrevalence(p, 0, 1);
  const double e1 = JYGetAverageEffectiveness(p, 1);
  const double eN = JYGetAverageEffectiveness(p, n);
  const double T1 = JYGetTFR(p, 1);
  // The contraception index of the proximate-determinants model; 1.08 and 1.06 are the model's own.
  const double index1 = 1 - P1 * 1.08 / 100 * e1;
  if (index1 == 0) return JYReportMissingInput(kContraceptionIndex), false;
  const float fecundity = static_cast<float>(T1 / index1);
  const float goal = static_cast<float>(fecundity * (1 - 1.06 * W.JYGoalPrevalence / 100 * eN));
  if (!std::isfinite(fecundity) || !std::isfinite(goal))
    return JYReportMissingInput(kContraceptionIndex), false;
  W.JYTotalFecundity = fecundity;
  W.JYGoalTFR = goal;
  Interpolate(2, W.JYGoalTFR, T1);
  return true;
}

bool JY_TExpenditureSheet::CalcTotalWantedFert() {
  const int p = Proj;
  const double T1 = JYGetTFR(p, 1);
  const double Wt = JYGetWantedTFR(p);
  if (T1 == Wt) return JYReportMissingInput(kWantedTFR), false;
  double D = (T1 - W.JYGoalTFR) / (T1 - Wt) * 100;
  if (!(D >= 0)) D = 0;
  if (D > 100) D = 100;
  W.JYGoalTFRDifference = static_cast<float>(D);
  Interpolate(8, D, JYGetTFRDifference(p, 1));
  return true;
}

void JY_TExpenditureSheet::ReCalcPAC() {
  Interpolate(4, Cell(JY_RowPAC, 2), JYGetPACExpenditure(Proj, 1));
  JYCalcFamilyPlanning();
}

bool JY_TExpenditureSheet::InterpolateSM() {
  const int p = Proj;
  const int f = JYSMFirstPlanYear(p);
  const int l = JYSMLastPlanYear(p);
  if (l < f) return true;
  const double total = JYTotalSMBudget(p);
  if (total == 0) return JYReportMissingInput(kCurrentBudget), false;
  const double ratio = Cell(JY_RowSM, 2) / total;
  for (int i = 2; i <= 21; ++i) {
    const double s = JYGetSMBudgetItem(p, i);
    const double e = s * ratio;
    for (int y = f; y <= l; ++y)
      JYSetSMProposedBudget(p, y, i, static_cast<float>(l == f ? e : s + (e - s) * (y - f) / (l - f)));
  }
  return true;
}

bool JY_TExpenditureSheet::CalcBudgetSM() {
  if (!InterpolateSM()) return false;
  JYCalcSafeMotherhood();
  CalcMMRPlan();
  return true;
}

bool JY_TExpenditureSheet::CalcMMRPlan(bool tell) {
  const int p = Proj;
  const int f = JYSMFirstPlanYear(p);
  const int l = JYSMLastPlanYear(p);
  if (f > l) return false;
  // Every input the estimate cannot use is named at once.
  if (const std::string note = SMUnusableInputsNote(p); !note.empty()) {
    if (tell) GBMessageDlg(note, GetStr(1360), GB_mkOk);
    return false;
  }
  try {
    for (int y = f; y <= l; ++y) CalcMMRFinal(y);
  } catch (const plat::ECalcError& e) {
    // An input the estimate cannot use: said to the user, the charts keep what they had.
    GBMessageDlg(e.what(), GetStr(1360), GB_mkOk);
    return false;
  }
  for (int y = 1; y <= N(); ++y) {
    const int from = y < f ? f : (y > l ? l : y);
    if (from == y) continue;
    W.JYNewMMR[y] = W.JYNewMMR[from];
    W.JYNewMatDeaths[y] = W.JYNewMatDeaths[from];
    W.JYBaseMatDeaths[y] = W.JYBaseMatDeaths[from];
  }
  return true;
}

void JY_TExpenditureSheet::CalcMMRFinal(int y) {
  const int p = Proj;
  W.JYNewMMR[y] = static_cast<float>(JYCalcNewMMR(p, y));
  const float b = JYGetSMPACID(p) == 0 ? JYGetPACOutput25(p, y) : 0.0f;
  const float m = JYGetSMCurrentMMR(p);
  // The part b of the current MMR stays; only the rest moves in proportion to the estimate.
  const float rest = m - b;
  const float scaled = static_cast<float>(W.JYNewMMR[y] / static_cast<double>(m) * rest);
  const float diff = rest - scaled;
  const float k = m - diff;
  const double births = JYGetBirths(p, y);
  W.JYBaseMatDeaths[y] = static_cast<float>(births * m / 100000);
  W.JYNewMatDeaths[y] = static_cast<float>(births * k / 100000);
}

float JY_TExpenditureSheet::GetUpdatedChartData(int id, int t) const {
  const int p = Proj;
  switch (id) {
    case 1:
      return JYGetTFR(p, t);
    case 2:
      return JYGetPrevalence(p, 0, t);
    case 3:
      return JYGetUnwantedPregnancies(p, t);
    case 4:
      return JYGetPACOutput(p, 26, t);
    case 5:
      return JYGetPACOutput(p, 17, t);
    case 6:
      return W.JYNewMatDeaths[t];
    case 7:
      return W.JYBaseMatDeaths[t];
    case 8:
      return W.JYNewMMR[t];
    default:
      return 0;
  }
}
