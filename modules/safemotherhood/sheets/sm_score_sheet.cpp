/*
 * Fills and recalculates a table of score groups that is tied to the budget sheet beside it. Setup
 * writes the initial scores and applies the country profile; after that, a profile change or an
 * edit runs the same chain: CalcScore derives columns 3 and 4 from the grid and the budget sheet,
 * GetSSData stores the cells, and CalcBudget brings the budget sheet up to date. The flags for
 * empty targets live in the budget sheet, so it must be bound before anything else is called.
 * CalcCharts and CalcNewPOE deliver chart values from the same state.
 */
#include "modules/safemotherhood/sheets/sm_score_sheet.h"

#include <algorithm>
#include <array>
#include <vector>

#include "framework/language.h"
#include "modules/safemotherhood/calc/sm_estimate.h"
#include "modules/safemotherhood/data/sm_links.h"
#include "modules/safemotherhood/data/sm_names.h"

namespace {

// 24 group rows and 5 heading rows.
constexpr int kLastRow = 29;
constexpr int kBudgetTotalRow = 1;
// These are the rows GroupRow skips, and kHeadingTexts runs parallel to them; a moved heading
// needs all three changed.
constexpr std::array<int, 5> kHeadingRows = {9, 12, 15, 18, 21};
constexpr std::array<int, 5> kHeadingTexts = {1161, 1165, 1166, 1169, 1171};
constexpr GB_TColor kLightRed = GB_RGB(255, 128, 128);
constexpr GB_TColor kLightYellow = GB_RGB(255, 255, 128);

// The row of score group g (the inverse of SMScoreRowToItem).
int GroupRow(int g) {
  // Each heading above a group pushes it down by one row: group 8 stays on row 8, group 9 goes to
  // row 10, group 11 to row 13 and group 24 to row 29.
  if (g <= 8) return g;
  if (g <= 10) return g + 1;
  if (g <= 12) return g + 2;
  if (g <= 14) return g + 3;
  if (g <= 16) return g + 4;
  return g + 5;
}

// The budget items whose proposed budgets raise each group in budget mode (the direction budget to
// score). Group 2 stands for every item against the budget sheet's total row.
const std::vector<int>& BudgetItemsOfGroup(int g) {
  // Entry 0 is a filler so that g indexes the table directly. The entry of group 2 is empty
  // because CalcScore handles that group itself.
  static const std::array<std::vector<int>, SM_NumGroups + 1> table = {std::vector<int>{},
                                                                       {2},
                                                                       {},
                                                                       {3},
                                                                       {4},
                                                                       {5},
                                                                       {6},
                                                                       {7},
                                                                       {7},
                                                                       {11},
                                                                       {16},
                                                                       {13, 15},
                                                                       {13, 14},
                                                                       {9},
                                                                       {9},
                                                                       {11, 12},
                                                                       {13, 14, 15, 16},
                                                                       {20},
                                                                       {20},
                                                                       {17},
                                                                       {17},
                                                                       {19},
                                                                       {19},
                                                                       {21},
                                                                       {21}};
  return table.at(static_cast<size_t>(g));
}

// The groups part of whose gain post-abortion care brings, with the share n (one n-th is withheld while
// family planning covers post-abortion care).
int PACShare(int g) {
  switch (g) {
    case 1:
      return 7;
    case 8:
    case 23:
    case 24:
      return 3;
    case 9:
      return 6;
    case 17:
    case 18:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

void SM_TScoreSheet::Create(GridData& S, GB_ISheetForm* F, SM_TBudgetSheet& B, const std::string& T, int p) {
  // Flags() and CalcScore go through this pointer, so it is set before the base class sets up the
  // grid.
  SMBudgetSheet = &B;
  GB_TADVGrid::Create(S, p, T, F);
}

SM_TScoreInput& SM_TScoreSheet::Stored() {
  TSMData& d = SMData(Proj);
  // SetCountryData switches CntryUseID to 1 and nothing in this class switches it back, so from
  // then on loading and storing both use ScoreInputTemp.
  return CntryUseID != 0 ? d.ScoreInputTemp : d.ScoreInput;
}

void SM_TScoreSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxCol(4);
  SetMaxRow(kLastRow);
  SetTopLeftText(GetStr(1137));
  for (int c = 1; c <= 4; ++c) SetColText(c, GetStr(1179 + c));
  for (int g = 1; g <= SM_NumGroups; ++g) {
    std::string name;
    GetSMScoreItemName(g, name);
    SetRowText(GroupRow(g), "    " + name);
  }
  for (size_t k = 0; k < kHeadingRows.size(); ++k) {
    SetRowText(kHeadingRows[k], GetStr(kHeadingTexts[k]));
    SetCellBackColor(kHeadingRows[k], 1, kHeadingRows[k], 4, kLightRed);
  }
  const TSMData& d = SMData(Proj);
  const bool score = d.BudgetScoreID != 0;
  for (int g = 1; g <= SM_NumGroups; ++g) {
    const int r = GroupRow(g);
    SetCellBackColor(r, 2, r, 4, kLightYellow);
    if (!score) SetCellBackColor(r, 1, r, 1, kLightYellow);
  }
  // In score mode column 1 of the group rows stays open for typing, while headings and calculated
  // columns are locked. In budget mode the whole table is locked, as the scores follow from the
  // budgets.
  if (score) {
    for (int r : kHeadingRows) SetLockedCells(r, 1, r, 4, true);
    SetLockedCells(1, 2, kLastRow, 4, true);
  } else {
    SetLockedCells(1, 1, kLastRow, 4, true);
  }
  // Column 2 must be filled before SetCountryData, whose CalcScore reads the initial scores back
  // from the grid. MNPICountryID counts from 0, the score lookup from 1, hence the + 1.
  for (int g = 1; g <= SM_NumGroups; ++g)
    GBSetNumberRC(GroupRow(g), 2, d.SM_MNPIConvScoreData(g, d.MNPICountryID + 1));
  SetCountryData(d.CountryID);
  CalcScore();
}

void SM_TScoreSheet::SetSSData() {
  const TSMData& d = SMData(Proj);
  const SM_TScoreInput& stored = Stored();
  for (int g = 1; g <= SM_NumGroups; ++g) {
    const int r = GroupRow(g);
    // The flag, not the number, tells an empty target from a target of 0; cell and flag are
    // therefore set together.
    if (d.ScoreIsEmpty[g] != 0) {
      SetTextRC(r, 1, "");
      Flags().SMScoreEmpty[g] = 1;
    } else {
      Flags().SMScoreEmpty[g] = 0;
      GBSetNumberRC(r, 1, stored(g, 1));
    }
    GBSetNumberRC(r, 2, d.SM_MNPIConvScoreData(g, d.MNPICountryID + 1));
    // Columns 3 and 4 come back as they were stored, without a recalculation.
    GBSetNumberRC(r, 3, stored(g, 3));
    GBSetNumberRC(r, 4, stored(g, 4));
  }
}

void SM_TScoreSheet::GetSSData() {
  TSMData& d = SMData(Proj);
  SM_TScoreInput& stored = Stored();
  for (int g = 1; g <= SM_NumGroups; ++g) {
    const int r = GroupRow(g);
    for (int c = 1; c <= 4; ++c) stored(g, c) = static_cast<float>(GBReturnNumberRC(r, c));
    d.ScoreIsEmpty[g] = Flags().SMScoreEmpty[g] != 0 ? 1 : 0;
  }
}

bool SM_TScoreSheet::Valid() {
  return GB_TADVGrid::Valid();
}

void SM_TScoreSheet::SetCountryData(int cid) {
  plat::CheckRange(cid, 0, SM_NumCountries);
  GB_TGridUpdate update(*Sheet);
  // Set before GetSSData below, so that the profile's scores go to ScoreInputTemp and leave the
  // user's own targets in column 1 of ScoreInput alone.
  CntryUseID = 1;
  TSMData& d = SMData(Proj);
  for (int g = 1; g <= SM_NumGroups; ++g) {
    const int r = GroupRow(g);
    // With profile 0 every target is marked empty, and in score mode CalcScore then falls back to
    // the initial scores.
    if (cid == 0) {
      SetTextRC(r, 1, "");
      Flags().SMScoreEmpty[g] = 1;
    } else {
      // The projection's own country shows the scores of its edited MNPI items.
      GBSetNumberRC(r, 1,
                    cid == d.MNPICountryID + 1 ? d.SM_MNPIConvScoreData(g, cid) : d.CountryData(cid, g));
      Flags().SMScoreEmpty[g] = 0;
      d.ScoreInput(g, 2) = d.CountryData(cid, g);
    }
  }
  // The order counts: CalcScore needs the new targets and flags, GetSSData stores the columns it
  // has just calculated, and the budget sheet follows once both are current.
  CalcScore();
  GetSSData();
  SMBudgetSheet->CalcBudget(Proj);
}

void SM_TScoreSheet::CalcScore() {
  GB_TGridUpdate update(*Sheet);
  const TSMData& d = SMData(Proj);
  const SM_TBudgetSheet& b = *SMBudgetSheet;
  auto C = [&](int item) -> double { return b.GetBudgetDataFromEditor(SMBudgetItemToRow(item), 1); };
  auto P = [&](int item) -> double { return b.GetBudgetDataFromEditor(SMBudgetItemToRow(item), 2); };
  auto I = [&](int item) -> double { return b.GetBudgetDataFromEditor(SMBudgetItemToRow(item), 4); };
  // An item without a proposed budget counts with its current one, so it adds nothing to the gain
  // instead of looking like a cut to zero.
  auto U = [&](int item) -> double { return P(item) != 0 ? P(item) : C(item); };
  for (int g = 1; g <= SM_NumGroups; ++g) {
    const int r = GroupRow(g);
    const double S0 = GBReturnNumberRC(r, 2);
    float s = 0;
    if (d.BudgetScoreID != 0) {
      // An empty target means no change: the calculated score equals the initial one and column 4
      // shows 0.
      s = static_cast<float>(Flags().SMScoreEmpty[g] != 0 ? S0 : GBReturnNumberRC(r, 1));
    } else {
      double sumU = 0, sumC = 0, sumI = 0;
      if (g == 2) {
        // Added up item by item because the fallback to the current budget is decided for each
        // item.
        for (int item = SM_FirstItem; item <= SM_LastItem; ++item) sumU += U(item);
        sumC = b.GetBudgetDataFromEditor(kBudgetTotalRow, 1);
        sumI = b.GetBudgetDataFromEditor(kBudgetTotalRow, 4);
      } else {
        for (int item : BudgetItemsOfGroup(g)) {
          sumU += U(item);
          sumC += C(item);
          sumI += I(item);
        }
      }
      // Without a gap between the current and the ideal budgets (no workbook read, or the ideal not above
      // the current) money closes nothing: the score stays the initial one, as the estimate's revised
      // scores do. A score of 0 (a change of -100 %) would say the effort vanished.
      const double D = sumI - sumC;
      // A proposal below the current budget gives 0, so it never lowers a score; one above the
      // ideal gives more than 1 and is cut at 100 below. With current 100, ideal 300, proposed 200
      // and S0 = 40, f is 0.5 and s is 40 + 60 * 0.5 = 70.
      const double f = D > 0 ? std::max((sumU - sumC) / D, 0.0) : 0.0;
      s = static_cast<float>(S0 + (100 - S0) * f);
    }
    float a = s;
    // Withholds part of the gain, not of the score: with S0 = 40, s = 70 and n = 3 the result is
    // 70 - 30 / 3 = 60. The test for n also keeps groups without a share from dividing by 0.
    if (const int n = PACShare(g); n != 0 && d.PACID == 0) a = static_cast<float>(s - (s - S0) / n);
    const float calculated = a > 100 ? 100.0f : a >= 0 ? a : 0.0f;
    GBSetNumberRC(r, 3, calculated);
    // Reads column 3 back so that the change fits the value the grid holds: 60 against an initial
    // 40 gives 50 percent. An initial score of 0 has no relative change and shows 0.
    GBSetNumberRC(r, 4, S0 != 0 ? (GBReturnNumberRC(r, 3) / S0 - 1) * 100 : 0.0);
  }
}

float SM_TScoreSheet::CalcCharts(int p, int t, int, int ChartID) {
  const TSMData& d = SMData(p);
  // The post-abortion-care part counts in budget mode with PACID 0; otherwise it is 0 and M below
  // comes out as R.
  const float c = d.BudgetScoreID == 0 && d.PACID == 0 ? GetSMVKPACOutput25(p, t) : 0.0f;
  const float m = d.MNPIMMRSEEditData[SM_ItemMMR];
  // The estimate refuses, naming every one of them, the inputs it cannot use: a current MMR not above 0
  // among them, before anything here divides by it.
  const float R = static_cast<float>(
      SMCalcNewMMR(p, t, Flags().SMBudgetEmpty, Flags().SMScoreEmpty, SMBudgetSheet->RevisedScoreArray));
  const float g = m - c;
  // Only the part of the MMR that is not due to post-abortion care scales with the estimate.
  const float M = m - (g - (R / m) * g);
  const float N = GetSMVKBirths(p, t);
  // The MMR is deaths per 100,000 births: 200,000 births at 500 give 1000 deaths.
  const float D0 = N * m / 100000;
  const float D1 = N * M / 100000;
  switch (ChartID) {
    case 1:
      return D1;
    case 2:
      return D0;
    case 3:
      return m;
    case 4:
      return M;
    case 5:
      return 25 * D1;
    case 6:
      return 25 * D0;
    default:
      return 0;
  }
}

float SM_TScoreSheet::CalcNewPOE(int ID, int bnid) {
  // Initial scores are read from column 2 of the grid, so Setup or SetSSData must have run;
  // revised ones come from the budget sheet's array.
  auto score = [&](int g) -> double {
    return bnid == 2 ? SMBudgetSheet->RevisedScoreArray[g] : GBReturnNumberRC(GroupRow(g), 2);
  };
  auto mean = [&](int from, int to) -> float {
    double sum = 0;
    for (int g = from; g <= to; ++g) sum += score(g);
    return static_cast<float>(sum / (to - from + 1));
  };
  // Points 1..6 are single groups; points 7..11 average neighbouring groups and together cover
  // groups 7..24 once each.
  if (ID >= 1 && ID <= 6) return static_cast<float>(score(ID));
  switch (ID) {
    case 7:
      return mean(7, 8);
    case 8:
      return mean(9, 12);
    case 9:
      return mean(13, 14);
    case 10:
      return mean(15, 16);
    case 11:
      return mean(17, 24);
    default:
      return 0;
  }
}

void SM_TScoreSheet::SheetCellsChanged(const GB_TGridRect& R) {
  // Kept for SheetEndEdit, which has no rectangle of its own; a later change replaces it.
  changed_ = R;
  GB_TADVGrid::SheetCellsChanged(R);
}

void SM_TScoreSheet::SheetEndEdit() {
  if (changed_.Left <= 1 && changed_.Right >= 1)
    for (int r = std::max(changed_.Top, 1); r <= std::min(changed_.Bottom, kLastRow); ++r) {
      // A heading row has no group of its own, so the group found is mapped back to its row and
      // skipped if the two differ.
      const int g = SMScoreRowToItem(r);
      if (GroupRow(g) != r) continue;  // a heading row
      // The cell keeps what was typed.
      Flags().SMScoreEmpty[g] = Sheet->Cell(r, 1).empty() ? 1 : 0;
    }
  // Runs after the flags are updated, since in score mode they decide between the typed target and
  // the initial score.
  CalcScore();
  GetSSData();
  SMBudgetSheet->CalcBudget(Proj);
}
