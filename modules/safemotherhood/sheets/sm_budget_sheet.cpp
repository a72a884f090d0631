/*
 * Keeps the budget table in step with the projection and the scores. Setup loads columns 1 and 4
 * and the initial scores, and SetSSData restores the stored proposals. An edit, a scenario or a
 * change of year alters column 2 and its empty flags, then runs CalcBudget, which reads the cells
 * back, writes column 3 and ends in CalcTotals. The grid cells are the working values, so a cell
 * and its flag must change together. GetSSData copies both back into the projection.
 */
#include "modules/safemotherhood/sheets/sm_budget_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "framework/language.h"
#include "modules/safemotherhood/calc/sm_estimate.h"
#include "modules/safemotherhood/data/sm_names.h"
#include "platform/core/numeric.h"

namespace {

constexpr int kTotalRow = 1;
// The total row and the three headings leave 24 - 4 = 20 rows, one for each of the items 2..21.
constexpr int kLastRow = 24;
constexpr std::array<int, 3> kHeadingRows = {7, 14, 19};
constexpr std::array<int, 3> kHeadingTexts = {1147, 1154, 1158};
constexpr GB_TColor kLightRed = GB_RGB(255, 128, 128);
constexpr GB_TColor kLightYellow = GB_RGB(255, 255, 128);

// The score groups whose gain sets the calculated budget of each item (the direction score to budget).
const std::vector<int>& ItemGroups(int item) {
  // Indexed by item, with empty lists at 0 and 1 because the items start at 2; at() throws for an
  // index past the end. Items can share a group: group 8 drives items 8, 10 and 12, while item 11
  // draws on groups 9, 11 and 15.
  static const std::array<std::vector<int>, SM_LastItem + 1> table = {
      std::vector<int>{}, {},       {1},         {3},     {4},     {5},  {6}, {7},      {8},
      {13, 14},           {8},      {9, 11, 15}, {8},     {9, 12}, {12}, {9}, {10, 16}, {19, 20},
      {17, 18, 23, 24},   {21, 22}, {17, 18},    {23, 24}};
  return table.at(static_cast<size_t>(item));
}

}  // namespace

void SM_TBudgetSheet::Create(GridData& S, int CY, GB_ISheetForm* F, const std::string& T, int p) {
  CurYid = CY;
  GB_TADVGrid::Create(S, p, T, F);
}

bool SM_TBudgetSheet::ScoreMode() const {
  return SMData(Proj).BudgetScoreID == 1;
}

void SM_TBudgetSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxCol(4);
  SetMaxRow(kLastRow);
  SetTopLeftText(GetStr(1137));
  for (int c = 1; c <= 4; ++c) SetColText(c, GetStr(1137 + c));
  for (int i = 1; i <= SM_LastItem; ++i) {
    std::string name;
    GetSMBudgetItemName(i, name);
    SetRowText(SMBudgetItemToRow(i), "    " + name);
  }
  for (size_t k = 0; k < kHeadingRows.size(); ++k) SetRowText(kHeadingRows[k], GetStr(kHeadingTexts[k]));
  for (int r : {kTotalRow, kHeadingRows[0], kHeadingRows[1], kHeadingRows[2]})
    SetCellBackColor(r, 1, r, 4, kLightRed);
  const bool score = ScoreMode();
  for (int i = SM_FirstItem; i <= SM_LastItem; ++i) {
    const int r = SMBudgetItemToRow(i);
    SetCellBackColor(r, 1, r, 1, kLightYellow);
    SetCellBackColor(r, 3, r, 4, kLightYellow);
    if (score) SetCellBackColor(r, 2, r, 2, kLightYellow);
  }
  // In score mode nothing can be typed. In budget mode the total and heading rows are locked
  // across and columns 1, 3 and 4 down, which leaves column 2 of the item rows open.
  if (score) {
    SetLockedCells(1, 1, kLastRow, 4, true);
  } else {
    for (int r : {kTotalRow, kHeadingRows[0], kHeadingRows[1], kHeadingRows[2]})
      SetLockedCells(r, 1, r, 4, true);
    SetLockedCells(1, 1, kLastRow, 1, true);
    SetLockedCells(1, 3, kLastRow, 4, true);
  }
  // CalcBudget and the scenarios read columns 1 and 4 and InitialScoreArray, so these must be
  // loaded before either runs.
  SetMBCurrentData(Proj);
}

void SM_TBudgetSheet::SetMBCurrentData(int p) {
  SMCalcGroupScores(p, Flags.SMScoreEmpty, InitialScoreArray);
  SMCalcIdealBudget(p, SM_IdealWHOMBPArray);
  const TSMData& d = SMData(p);
  for (int i = SM_FirstItem; i <= SM_LastItem; ++i) {
    const int r = SMBudgetItemToRow(i);
    GBSetNumberRC(r, 1, d.CurrPropBudget[i] / static_cast<double>(d.Scaler));
    GBSetNumberRC(r, 4, SM_IdealWHOMBPArray[i]);
  }
  CalcTotals();
}

void SM_TBudgetSheet::SetSSData() {
  const TSMData& d = SMData(Proj);
  for (int i = SM_FirstItem; i <= SM_LastItem; ++i) {
    const int r = SMBudgetItemToRow(i);
    // An empty proposal is not the same as 0: CalcBudget works out an amount for the first and
    // keeps the second. BudgetInput holds just a number, so the flag has to carry the difference.
    if (d.BudgetIsEmpty[i] != 0) {
      SetTextRC(r, 2, "");
      Flags.SMBudgetEmpty[i] = 1;
    } else {
      GBSetNumberRC(r, 2, d.BudgetInput(i, 2));
      Flags.SMBudgetEmpty[i] = 0;
    }
    GBSetNumberRC(r, 3, d.BudgetInput(i, 3));
  }
  CalcTotals();
}

void SM_TBudgetSheet::GetSSData() {
  TSMData& d = SMData(Proj);
  for (int i = SM_FirstItem; i <= SM_LastItem; ++i) {
    const int r = SMBudgetItemToRow(i);
    // BudgetInput takes the amounts as shown, without Scaler, and SetSSData puts them back the
    // same way.
    for (int c = 1; c <= 4; ++c) d.BudgetInput(i, c) = GetBudgetDataFromEditor(r, c);
    d.BudgetIsEmpty[i] = Flags.SMBudgetEmpty[i] != 0 ? 1 : 0;
  }
}

bool SM_TBudgetSheet::Valid() {
  return GB_TADVGrid::Valid();
}

float SM_TBudgetSheet::GetBudgetDataFromEditor(int r, int c) const {
  return static_cast<float>(GBReturnNumberRC(r, c));
}

void SM_TBudgetSheet::SetPropAnnBudYrData(int y) {
  // CalcBudget takes the revised scores for CurYid, so it must be set before that call.
  CurYid = plat::CheckRange(y, 1, SM_MaxYears);
  const TSMData& d = SMData(Proj);
  for (int i = SM_FirstItem; i <= SM_LastItem; ++i) {
    GBSetNumberRC(SMBudgetItemToRow(i), 2, d.PropAnnBudInput(y, i) / static_cast<double>(d.Scaler));
    // A stored value always counts as present, zero included.
    Flags.SMBudgetEmpty[i] = 0;
  }
  CalcBudget(Proj);
}

void SM_TBudgetSheet::SpreadOverPlan(int item, double a, double b) {
  TSMData& d = SMData(Proj);
  // FYSPID and LYSPID count from 0, the annual budgets from 1. With FYSPID 0, LYSPID 4, a = 100
  // and b = 200, years 1..5 get 100, 125, 150, 175 and 200, each times Scaler.
  const int F = d.FYSPID + 1;
  const int L = std::min(d.LYSPID + 1, SM_MaxYears);
  const double S = d.Scaler;
  if (F == L) {
    // A plan of one year has no span to spread over: its year takes the end value.
    d.PropAnnBudInput(F, item) = static_cast<float>(static_cast<float>(b) * S);
    return;
  }
  for (int y = F; y <= L; ++y) {
    const float v = static_cast<float>(a + (b - a) / (L - F) * (y - F));
    d.PropAnnBudInput(y, item) = static_cast<float>(v * S);
  }
}

void SM_TBudgetSheet::SetSenarioData(int s) {
  GB_TGridUpdate update(*Sheet);
  if (s == 0) {
    SetTextRC(kTotalRow, 2, "");
    for (int i = SM_FirstItem; i <= SM_LastItem; ++i) {
      SetTextRC(SMBudgetItemToRow(i), 2, "");
      Flags.SMBudgetEmpty[i] = 1;
    }
  } else if (s == 1) {
    // This total is provisional: CalcTotals, at the end of CalcBudget, replaces it with the sum of
    // the item rows.
    GBSetNumberRC(kTotalRow, 2, GBReturnNumberRC(kTotalRow, 4));
    for (int i = SM_FirstItem; i <= SM_LastItem; ++i) {
      const int r = SMBudgetItemToRow(i);
      GBSetNumberRC(r, 2, GBReturnNumberRC(r, 4));
      Flags.SMBudgetEmpty[i] = 0;
    }
  } else {
    const TSMData& d = SMData(Proj);
    const int c = plat::CheckRange(s - 1, 1, SM_NumCountries);
    for (int i = SM_FirstItem; i <= SM_LastItem; ++i) {
      // The country table and the initial scores are taken at k = i - 1 directly.
      const int k = i - 1;
      const int r = SMBudgetItemToRow(i);
      const double current = GBReturnNumberRC(r, 1);
      const double ideal = GBReturnNumberRC(r, 4);
      // The budget moves towards the ideal by the share of the remaining score distance that the
      // country has covered. With current 40, ideal 100, initial score 70 and country score 85 it
      // is 40 + 15 * 60 / 30 = 70.
      const double initial = InitialScoreArray[k];
      // A group already at 100 has no distance to close: the budget stays the current one.
      const double v = initial == 100
                           ? current
                           : current + (d.CountryData(c, k) - initial) * (ideal - current) / (100 - initial);
      // A country score below the initial one moves the budget away from the ideal and can take it
      // under zero: a score of 40 in the same case gives 40 - 30 * 60 / 30 = -20, which becomes 0.
      GBSetNumberRC(r, 2, std::max(0.0, v));
      Flags.SMBudgetEmpty[i] = 0;
      // The end value is read back from the cell, so the plan ends on the amount the sheet holds.
      SpreadOverPlan(i, current, GBReturnNumberRC(r, 2));
    }
  }
  CalcBudget(Proj);
}

void SM_TBudgetSheet::CalcBudget(int p) {
  GB_TGridUpdate update(*Sheet);
  // Only the revised scores of the estimate are needed here, so the table works before the current maternal
  // mortality ratio and the socio-economic items are known.
  SMCalcRevisedScores(p, CurYid, Flags.SMBudgetEmpty, Flags.SMScoreEmpty, RevisedScoreArray);
  const bool score = SMData(p).BudgetScoreID == 1;
  for (int i = SM_FirstItem; i <= SM_LastItem; ++i) {
    const int r = SMBudgetItemToRow(i);
    const bool present = Flags.SMBudgetEmpty[i] == 0;
    double v = 0;
    if (present) {
      v = GBReturnNumberRC(r, 2);
    } else {
      const std::vector<int>& groups = ItemGroups(i);
      double R = 0, I = 0;
      for (int g : groups) {
        R += RevisedScoreArray[g];
        I += InitialScoreArray[g];
      }
      // Scores that agree to two decimals did not move: the item keeps no calculated budget.
      const double hundredth = 0.01f;
      // Sums of 50.001 and 50.004 both round to 5000 hundredths and count as unmoved. The flag set
      // here makes CalcTotals use the current budget for this item.
      if (plat::Round(R / hundredth) == plat::Round(I / hundredth)) {
        SetTextRC(r, 3, "");
        Flags.SMRevBudgetEmpty[i] = 1;
        continue;
      }
      // For item 9, groups 13 and 14 with initial scores 50 and 70 and revised scores 80 and 80
      // give I = 120, R = 160 and a denominator of 200 - 120 = 80. With current 40 and ideal 100
      // the budget is 40 + 60 * 40 / 80 = 70.
      const double current = GBReturnNumberRC(r, 1);
      const double denominator = 100.0 * static_cast<double>(groups.size()) - I;
      // Groups that are all at 100 already leave no gain to share out: the current budget stands.
      v = denominator == 0 ? current : current + (GBReturnNumberRC(r, 4) - current) * (R - I) / denominator;
    }
    // A proposal in budget mode is taken as it stands. The other cases stop at 0, since revised
    // scores below the initial ones can give a negative amount.
    if (present && !score)
      v = GBReturnNumberRC(r, 2);
    else
      v = std::max(v, 0.0);
    GBSetNumberRC(r, 3, v);
    Flags.SMRevBudgetEmpty[i] = 0;
  }
  CalcTotals();
}

void SM_TBudgetSheet::CalcTotals() {
  for (int c = 1; c <= 4; ++c) {
    double sum = 0;
    for (int i = SM_FirstItem; i <= SM_LastItem; ++i) {
      const int r = SMBudgetItemToRow(i);
      // An item without a calculated budget still costs its current budget, so column 3 adds
      // column 1 for it; otherwise the total would drop by that amount.
      sum += c == 3 && Flags.SMRevBudgetEmpty[i] != 0 ? GBReturnNumberRC(r, 1) : GBReturnNumberRC(r, c);
    }
    GBSetNumberRC(kTotalRow, c, sum);
  }
}

void SM_TBudgetSheet::SheetCellsChanged(const GB_TGridRect& R) {
  // Kept for SheetEndEdit, which works through the rows of this rectangle.
  changed_ = R;
  GB_TADVGrid::SheetCellsChanged(R);
}

void SM_TBudgetSheet::SheetEndEdit() {
  const TSMData& d = SMData(Proj);
  if (changed_.Left <= 2 && changed_.Right >= 2)
    for (int r = std::max(changed_.Top, 1); r <= std::min(changed_.Bottom, kLastRow); ++r) {
      const int i = SMBudgetRowToItem(r);
      // Converting the item back to its row must give r again; this drops rows that belong to no
      // item.
      if (i < SM_FirstItem || SMBudgetItemToRow(i) != r) continue;  // the total row, a heading row
      Flags.SMBudgetEmpty[i] = Sheet->Cell(r, 2).empty() ? 1 : 0;
      const double v = GBReturnNumberRC(r, 2);
      // Clearing a cell or typing 0 leaves the annual budgets of the plan as they were, and so
      // does an edit while a scenario is selected.
      if (v != 0 && d.ScenarioID == 0) SpreadOverPlan(i, GBReturnNumberRC(r, 1), v);
    }
  // CalcBudget comes first so that GetSSData stores the new column 3 and not the one from before
  // the edit.
  CalcBudget(Proj);
  GetSSData();
}
