#pragma once
// The working state of one lives-saved calculation of one projection: the projection's base-year and
// final indices, what the calculation needs of each intervention record, and the intermediate arrays that
// one step writes and later steps read. One object is made per projection run and sized to it: every
// yearly array covers the year indices 1..F (F the projection's final index, or the base-year index when
// that lies beyond), so no value is shared between projections or runs (only the arrays' storage is).
//
// Index conventions (as in the data object): intervention iv 1..75, cause c 1..16, maternal cause mc
// 1..10, age group a 0..5 (the steps fill 1..5), year index y, delivery type t 0..6 (0 = all types),
// breastfeeding pattern k 1..4, vaccine v 1..8.

#include <cstdint>

#include "modules/childsurvival/engine/cs_data.h"
#include "platform/core/array.h"

// What the calculation reads of an intervention record of the projection's intervention list.
struct TCSIntervInfo {
  uint8_t DelivType = 0;      // 1..6; 7 (any other) is never combined
  bool Exposure = false;      // effect on causes 8, 9, 11, 12 scaled by the share of the exposed
  bool Vaccine = false;       // efficacy depends on the coverage reached
  bool Maternal = false;      // acts on maternal causes
  bool RankCoverage = false;  // ranked by its change of coverage
  bool RankDeaths = false;    // ranked by its change of deaths prevented
  int32_t StringID = 0;       // language text of the display name
};

// The intermediate arrays of a calculation. Their storage outlives the calculation: a TCSWork takes the
// storage the one before it left, so a calculation does not fault tens of megabytes of fresh pages in, and
// clears only the cells its steps read before writing them (TCSWork::Reset).
struct TCSWorkArrays {
  // Coverage change and effective efficacy
  TCSArray<4> EffEfficacy;   // [iv][c][a][y]
  TCSArray<5> ExposureRisk;  // [1..2][iv][c][a][y]: 1 relative risk, 2 share among the exposed
  TCSArray<4> VaccEffAtCov;  // [v][c][a][y]
  TCSArray<2> CovDiff45;     // [a][y], percent points
  // Breastfeeding and birth outcomes
  TCSArray<3> BFPrevAfter;    // [k][a][y], percent
  TCSArray<2> IUGRPathShare;  // [1..4][y]: interventions 15, 17, 14, 12
  // Nutrition pathways
  TCSArray<3> WastingMortRed;                                                    // [c][a][y]
  TCSArray<3> StuntingMortRed;                                                   // [c][a][y]
  TCSArray<2> StuntRedIUGR, StuntRed4243, StuntRed52, StuntRedDiar, StuntCarry;  // [a][y]
  TCSArray<3> DiarIncFactor;  // [0..5][a][y]: 0 breastfeeding, 1..5 interventions 45..49
  TCSArray<2> BFDiarrRisk;    // [a][y]
  // Risk tables and stunting-pathway shares
  TCSArray<4> BFRiskTable;                                              // [c][1..2][k][a]
  TCSArray<2> IUGRRiskTable;                                            // [c][1..2]
  TCSArray<3> StuntShareIUGR, StuntShareIUGRCarry;                      // [n 1..4][a][y]
  TCSArray<3> StuntShareDiar, StuntShareDiarCarry;                      // [m 1..5][a][y]
  TCSArray<2> StuntShare44, StuntShare52, StuntShare39;                 // [a][y]
  TCSArray<2> StuntShare44Carry, StuntShare52Carry, StuntShare39Carry;  // [a][y]
  // Deaths averted
  TCSArray<4> InterAvertedFrac;  // [iv][c][a][y]
  TCSArray<4> TypeAvertedSum;    // [t][c][a][y]
  TCSArray<4> SeqAvertedFrac;    // [t][c][a][y]
  TCSArray<4> AvertedByInterv;   // [iv][c][a][y]
  // Mortality curve
  TCSArray<2> BaseCurveTable;         // [point 1..3][1..4]: q, ln q, ln t, t ln t
  TCSArray<1> BaseAgeMort;            // [g 1..5]
  TCSArray<2> YearCurveQ;             // [k 1..10][y]: q(6k months)
  TCSArray<3> AgeMortRed;             // [1..3][g][y]
  TCSArray<2> DeathShareByAge;        // [g][y]
  TCSArray<2> DeathShareBySingleAge;  // [x 0..4][y]
  // Maternal deaths
  TCSArray<3> MatInterAvertedFrac;  // [iv][mc][y]
  TCSArray<2> MatAvertedSum;        // [mc][y]
  TCSArray<2> MatAvertedFrac;       // [mc][y]
  TCSArray<3> MatAvertedByInterv;   // [iv][mc][y]
  TCSArray<1> AbortionRed;          // [y]
  // Child AIDS deaths averted: 0 all, 1 PMTCT, 2 and 3 the two child-treatment inputs
  TCSArray<3> AidsDeathsAverted;  // [0..3][a][y]

  // f(array) for every array above.
  template <class F>
  void ForEachArray(F&& f) {
    f(EffEfficacy), f(ExposureRisk), f(VaccEffAtCov), f(CovDiff45), f(BFPrevAfter), f(IUGRPathShare);
    f(WastingMortRed), f(StuntingMortRed), f(StuntRedIUGR), f(StuntRed4243), f(StuntRed52), f(StuntRedDiar);
    f(StuntCarry), f(DiarIncFactor), f(BFDiarrRisk), f(BFRiskTable), f(IUGRRiskTable), f(StuntShareIUGR);
    f(StuntShareIUGRCarry), f(StuntShareDiar), f(StuntShareDiarCarry), f(StuntShare44), f(StuntShare52);
    f(StuntShare39), f(StuntShare44Carry), f(StuntShare52Carry), f(StuntShare39Carry), f(InterAvertedFrac);
    f(TypeAvertedSum), f(SeqAvertedFrac), f(AvertedByInterv), f(BaseCurveTable), f(BaseAgeMort),
        f(YearCurveQ);
    f(AgeMortRed), f(DeathShareByAge), f(DeathShareBySingleAge), f(MatInterAvertedFrac), f(MatAvertedSum);
    f(MatAvertedFrac), f(MatAvertedByInterv), f(AbortionRed), f(AidsDeathsAverted);
  }
};

class TCSWork : public TCSWorkArrays {
public:
  // Takes projection P's years and the intervention records of P's intervention list. The arrays hold
  // what the storage held (all 0 where it is new or the span differs): Reset() before the steps run, or
  // ClearAll() before arrays are filled by hand.
  explicit TCSWork(int P);
  // Leaves the arrays' storage to the next calculation of this thread.
  ~TCSWork();
  TCSWork(const TCSWork&) = delete;
  TCSWork& operator=(const TCSWork&) = delete;

  // What the 23 steps need before they run: every cell that a step (or the results taken from the arrays
  // after them) reads before a step of this calculation has written it is at its starting value (0;
  // SeqAvertedFrac 1). The cells the steps write before reading them, and those nothing reads, keep what
  // the storage held.
  void Reset();
  // Every cell of every array at its starting value.
  void ClearAll();

  int P;
  TCSData& D;
  int b;  // coverage base-year index: coverage changes count from here; the steps run over b..F
  int F;  // final index
  plat::Array<TCSIntervInfo> Interv{1, CS_NumInterventions};
};

// The first year the results are read from: the impact base year, or year 1 when it is stored as 0.
// Years from it up to the coverage base year b are filled from year b.
inline int CSFirstImpactYear(const TCSWork& W) {
  return W.D.ImpactBYIndex >= 1 ? W.D.ImpactBYIndex : 1;
}

// a / d, and 0 when d is 0: a share of nothing, or a change measured against nothing, is no change.
inline double CSDiv(double a, double d) {
  return d == 0 ? 0.0 : a / d;
}
