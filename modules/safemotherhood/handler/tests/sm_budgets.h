#pragma once
// Safe-motherhood budgets of a model projection, shared by the tests and the look programs: the cost cells of
// an ideal mother-baby package and current budgets of 40 percent of each item's ideal budget, so that every
// item has a gap that new money closes. Illustrative values, not any country's. Budgets in thousands
// (Scaler 1000, a new projection's unit).

#include "modules/safemotherhood/calc/sm_estimate.h"
#include "modules/safemotherhood/data/sm_data.h"

namespace smtest {

// Share of its ideal budget that each item has now.
constexpr float kCurrentShareOfIdeal = 0.4f;

inline void FillSMBudgets(int p) {
  TSMData& d = SMData(p);
  d.Scaler = 1000;
  for (int k = 1; k <= SM_NumMBP; ++k) d.SM_MBPDataArray[k] = 0;
  // Cells of the ideal workbook (currency units) that the ideal budgets of items 7..21 are made of; the
  // parts (124, 127, 129, 143, 146, 148) are smaller than the totals they are taken from (86, 89, 91).
  const struct {
    int cell;
    float value;
  } cells[] = {{76, 1000000},  {78, 900000},  {80, 200000},   {81, 200000},  {82, 200000},  {83, 200000},
               {84, 200000},   {85, 800000},  {86, 1600000},  {88, 1100000}, {89, 1700000}, {90, 1200000},
               {91, 1800000},  {95, 2000000}, {96, 600000},   {97, 1500000}, {98, 600000},  {105, 600000},
               {107, 1500000}, {108, 600000}, {109, 1500000}, {110, 600000}, {117, 350000}, {124, 150000},
               {127, 150000},  {129, 150000}, {136, 350000},  {143, 150000}, {146, 150000}, {148, 150000}};
  for (const auto& c : cells) d.SM_MBPDataArray[c.cell] = c.value;
  // The ideal budgets of items 17..21 deduct the current budgets of items 9 and 11..16: those come first.
  for (int i = SM_FirstItem; i <= SM_LastItem; ++i) d.CurrPropBudget[i] = 0;
  SM_TIdealWHOMBPArray ideal;
  SMCalcIdealBudget(p, ideal);
  for (int i = SM_FirstItem; i <= 16; ++i) d.CurrPropBudget[i] = kCurrentShareOfIdeal * ideal[i] * d.Scaler;
  SMCalcIdealBudget(p, ideal);
  for (int i = 17; i <= SM_LastItem; ++i) d.CurrPropBudget[i] = kCurrentShareOfIdeal * ideal[i] * d.Scaler;
}

}  // namespace smtest
