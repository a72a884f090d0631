#pragma once
// The allocation display's expenditure sheet: the current annual expenditure of family planning,
// post-abortion care and safe motherhood in the first year (column 1, locked) and the new one the planner
// types for the final year (column 2). A new expenditure is turned into what it buys and written into the
// other modules' inputs as a straight path from the first to the final year:
// - family planning: the goal prevalence and, by the family-planning goal type, the unmet-need reduction,
//   the TFR or the reduction of the gap to the wanted TFR; then family planning is recalculated;
// - post-abortion care: the expenditure path; then family planning is recalculated;
// - safe motherhood: each budget item's proposed budget over the strategic plan, keeping its share of the
//   current budget; then the maternal mortality ratio (MMR) and maternal deaths the display charts.
//
// Only a new expenditure the planner typed is turned into goals (an edit that leaves the number as it was
// calculates nothing): viewing the sheet changes no other module's inputs. An expenditure whose goals are
// refused (below) is not kept either: its cell goes back to the expenditure in force.
//
// A goal whose formula would divide by an input of 0 (the final-year cost, prevalence or married women, a
// contraception index of 0, a first-year TFR equal to the wanted TFR, a current MMR or safe-motherhood budget
// of 0) leaves that goal's series as they are and tells the user which input is missing (text 4060 and the
// input's name): nothing that is not a number reaches another module's inputs. So does a first-year family-
// planning cost of 0 (no cost inputs in family planning): every expenditure would buy a goal of 0 there, a
// goal calculated from nothing.

#include <array>
#include <functional>

#include "grid/adv_grid.h"
#include "modules/safemotherhood/allocation/jy_data.h"

// The values the last calculation derived; the display reads them. One set per display.
struct JY_TWorkingValues {
  float JYNewVKExpenditure = 0;
  float JYGoalPrevalence = 0;
  float JYGoalUnmetNeedReduction = 0;
  float JYTotalFecundity = 0;
  float JYGoalTFR = 0;
  float JYGoalTFRDifference = 0;
  JY_TYearSeries JYNewMMR;
  JY_TYearSeries JYNewMatDeaths;
  JY_TYearSeries JYBaseMatDeaths;
};

// The sheet's rows.
constexpr int JY_RowFP = 1;
constexpr int JY_RowPAC = 2;
constexpr int JY_RowSM = 3;

class JY_TExpenditureSheet : public GB_TADVGrid {
public:
  JY_TWorkingValues W;
  // Called after an edit recalculated something (the display redraws its charts).
  std::function<void()> OnRecalculated;
  // A typed expenditure has been turned into goals and written into family planning or safe motherhood.
  bool Written = false;

  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  bool Valid() override;
  void SheetEndEdit() override;

  // Column 1 from the current data; a column-2 cell holding exactly 0 takes its row's column-1 value.
  void SetBaseYrData();
  // The new family-planning expenditure: the goals of the family-planning goal type, then family planning
  // recalculated. False when the goal prevalence, which every goal type starts from, is refused (an input it
  // divides by is 0; said to the user): then nothing is allocated.
  bool BirraneCalc();
  // The goal routines. False when an input they divide by is 0 (said to the user; nothing written).
  bool CalcReachGoalConPrev();
  bool CalcReducUnmetNeedContra();
  bool CalcReachGoalTotFert();
  bool CalcTotalWantedFert();
  // The post-abortion-care path, then family planning recalculated.
  void ReCalcPAC();
  // The proposed safe-motherhood budgets, the safe-motherhood driver, the MMR and deaths of every year.
  // False when the budgets are refused (no current budget to share out; said to the user).
  bool CalcBudgetSM();
  bool InterpolateSM();
  // The MMR and deaths of every year of the strategic plan; the years before and after it take those of
  // its first and last year. False, with the working values as they were, when the estimate cannot use its
  // inputs; `tell` says then which (else the display's note does).
  bool CalcMMRPlan(bool tell = true);
  void CalcMMRFinal(int y);
  // A straight path in one family-planning series (ids 1..10) from S to V at the final year.
  void Interpolate(int id, double V, double S);
  // The chart value of indicator id (1..8) for year index t.
  float GetUpdatedChartData(int id, int t) const;

private:
  int N() const;
  // Column 2 as last calculated (or loaded): an edit that leaves its number calculates nothing.
  std::array<double, 4> calculated_{};
  float Cell(int r, int c) const { return static_cast<float>(GBReturnNumberRC(r, c)); }
};

// Tells the user that a goal is left as it was for want of the input named by text `inputText` (and where it
// comes from, for the inputs of other modules' editors).
void JYReportMissingInput(int inputText);

// The inputs projection p lacks for the allocation to work out what a new expenditure buys: the family-
// planning costs, the safe-motherhood budgets of the mother-baby package workbooks, the inputs of the
// maternal mortality estimate (text 5081 and one line for each, where it is entered); then, on a line of its
// own, the post-abortion-care inputs whose 0 leaves the maternal deaths per 100,000 abortions 0 (text 5433
// and the inputs, as GBInputGapNote names them). Empty when none is missing.
std::string JYMissingInputsNote(int p);
