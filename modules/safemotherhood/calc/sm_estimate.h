#pragma once
// The maternal-mortality estimate: how a projection's maternal mortality ratio (MMR, maternal deaths per
// 100,000 live births) would change if its programme effort rose. Effort is measured by the 81 effort
// items of the projection's MNPI country, combined into 24 score groups; a scenario is a proposed annual
// budget that closes part of each budget item's gap between its current and its ideal budget (budget
// mode), or new group scores typed by the user (score mode, BudgetScoreID 1).
//
// The estimate runs in five steps: the current and ideal budgets, the budget-raised MNPI items, the
// initial and target group scores, the revised group scores (equation set 3 or 6), and the new MMR from
// two logistic models calibrated to the current MMR. Each step's working arrays live in one SM_TEstimate,
// made for one estimate, so two estimates never share them.
//
// Inputs the estimate cannot use raise plat::ECalcError (text 4045 naming every one of them): a budget unit
// not above 0, a current MMR not above 0 or not below 100,000, MNPI items 84 or 86 not above 0, a group score
// of 0 or 100 that the logit step would transform. The revised scores (steps 1 to 4) need neither the MMR
// nor items 84 and 86. A budget item whose ideal budget is not above its current
// budget closes no gap (fraction 0). Nothing that is not a finite number leaves the estimate: a result that
// would not be one raises plat::ECalcError (text 4046).

#include "modules/safemotherhood/data/sm_data.h"

class SM_TEstimate {
public:
  // An estimate for projection p; its working arrays start at 0.
  explicit SM_TEstimate(int p);

  // Step 1: the current budget per item (CurrBudget) and the ideal budget (Ideal), both in the scaled
  // units (currency units / Scaler), the ideal one from the ideal mother-baby package workbook's cells.
  void CalcIdealBudget(SM_TIdealWHOMBPArray& Ideal);
  // Step 2: the gap fraction per budget item for the proposed budget of year index t, and the MNPI items
  // 1..81 raised by the fraction of the item that drives them.
  void CalcBudgetMNPI(int t, const SM_TBudgetIsEmpty& BudgetIsEmpty, const SM_TIdealWHOMBPArray& Ideal);
  // Step 3: the initial score per group (the mean of its shipped MNPI items), the target score, and the
  // projection's group scores of its edited MNPI items (SM_MNPIConvScoreData of its country).
  void CalcGroupScores(const SM_TScoreIsEmpty& ScoreIsEmpty, SM_TInitialScoreArray& Initial);
  // Step 4: the revised scores by equation set 3 or 6.
  void ReviseScores3(const SM_TScoreIsEmpty& ScoreIsEmpty, const SM_TInitialScoreArray& Initial,
                     SM_TRevisedScoreArray& Revised);
  void ReviseScores6(const SM_TScoreIsEmpty& ScoreIsEmpty, const SM_TInitialScoreArray& Initial,
                     SM_TRevisedScoreArray& Revised);
  // Steps 1 to 4 for year index t (1..101): Revised receives the revised scores.
  void RevisedScores(int t, const SM_TBudgetIsEmpty& BudgetIsEmpty, const SM_TScoreIsEmpty& ScoreIsEmpty,
                     SM_TInitialScoreArray& Initial, SM_TRevisedScoreArray& Revised);
  // The five steps for year index t (1..101): the new MMR; Revised receives the revised scores.
  double NewMMR(int t, const SM_TBudgetIsEmpty& BudgetIsEmpty, const SM_TScoreIsEmpty& ScoreIsEmpty,
                SM_TRevisedScoreArray& Revised);

  // The working arrays (all 4-byte floats).
  PLAT_ARRAY_TYPE(TBudgets, plat::Array<float>, SM_FirstItem, SM_LastItem)
  PLAT_ARRAY_TYPE(TEffort, plat::Array<float>, 1, SM_NumEffortItems)
  TBudgets CurrBudget;   // current budget per item, scaled units
  TBudgets GapFraction;  // share of the gap between current and ideal budget the proposed budget closes
  TEffort BudgetMNPI;    // MNPI effort items raised by the budget
  SM_TInitialScoreArray TargetScore;

private:
  int p_;
  int country_;  // row of the projection's MNPI country, 1..52
  void Revise(bool set3, const SM_TScoreIsEmpty& ScoreIsEmpty, const SM_TInitialScoreArray& Initial,
              SM_TRevisedScoreArray& Revised);
};

// The estimate of projection p for year index t, with its own working arrays: the new MMR per 100,000
// live births; Revised receives the revised group scores.
double SMCalcNewMMR(int p, int t, const SM_TBudgetIsEmpty& BudgetIsEmpty,
                    const SM_TScoreIsEmpty& ScoreIsEmpty, SM_TRevisedScoreArray& Revised);
// Steps 1 to 4 alone, for the budget sheet, whose calculated budgets follow the revised scores: they need
// neither the current MMR nor the socio-economic items.
void SMCalcRevisedScores(int p, int t, const SM_TBudgetIsEmpty& BudgetIsEmpty,
                         const SM_TScoreIsEmpty& ScoreIsEmpty, SM_TRevisedScoreArray& Revised);
// The inputs of projection p that the MMR step cannot use (the current MMR, MNPI items 84 and 86, the budget
// unit), each as its name and, in brackets, its value; empty when every one can be used. A new projection
// starts from values that can (SMStartNewProjection, sm_data.h); a projection read from an older file may
// hold 0.
std::vector<std::string> SMUnusableInputs(int p);
// What the displays tell the planner about them: text 5084 (where they are entered) and every one of them;
// empty when there are none.
std::string SMUnusableInputsNote(int p);
// Steps 1 and 3 alone, for the sheets: the ideal budgets; the initial scores (and the projection's group
// scores of its edited MNPI items).
void SMCalcIdealBudget(int p, SM_TIdealWHOMBPArray& Ideal);
void SMCalcGroupScores(int p, const SM_TScoreIsEmpty& ScoreIsEmpty, SM_TInitialScoreArray& Initial);

// The MNPI effort items of score group g (1..24) and the budget item that drives MNPI item i (1..81): 2..21,
// 0 for none, -1 for item 36, which follows the mean of the fractions of items 13..16.
const std::vector<int>& SMGroupItems(int g);
int SMItemDriver(int i);

// The error an input the estimate cannot use raises: text 4045, the input's name and its value.
[[noreturn]] void SMUnusableInput(const std::string& name, double value);
// The input's name and, in brackets, its value, as the error and the displays name it.
std::string SMInputWithValue(const std::string& name, double value);
