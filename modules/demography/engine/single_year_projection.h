#pragma once
// The single-year cohort-component projection of one demography projection: single ages 0..79 and 80+,
// both sexes, one calendar year at a time. Survivors of last year move up one year of age, net migrants
// join them, births come from the women of ages 15-49, and deaths are counted where they happen. The
// working population is held by HIV state and by years spent in the state, so the HIV part can run inside
// every projected year on the same storage (through the hook below).

#include <cstddef>
#include <cstdint>
#include <memory>

#include "modules/demography/engine/beers.h"
#include "modules/demography/engine/qm_data.h"
#include "platform/core/array.h"

// The working population: 4-byte floats [single age 0..80][year index 1..101][sex 0..2][state 0..7]
// [slot 0..101], slot varying fastest.
//   State 0, slot 0: the population of the age, year and sex.
//   States 1..7, slots 1..t in year t: a group that enters a state during year e sits in slot 1 in year e
//   and moves one slot on each year; slot 0 of a state holds the sum of its slots 1..t. State 1 holds
//   everybody outside the HIV states (the first year's population and every newborn enter it in slot 1);
//   states 2..7 are the HIV states and stay empty without the HIV part.
// Every cell is 0 when the object is made. Indexing through operator() and Row() is checked (ERangeError);
// Row() hands out the 102 contiguous slots of one (age, year, sex, state) for the inner loops.
class TQMStatePop {
public:
  static constexpr int MaxAge = 80, MaxYear = 101, MaxSex = 2, MaxState = 7, MaxSlot = 101;
  static constexpr size_t SlotCount = MaxSlot + 1;
  static constexpr size_t CellCount =
      size_t(MaxAge + 1) * MaxYear * (MaxSex + 1) * (MaxState + 1) * SlotCount;

  TQMStatePop();
  float& operator()(int age, int year, int sex, int state, int slot) {
    return Row(age, year, sex, state)[CheckSlot(slot)];
  }
  float operator()(int age, int year, int sex, int state, int slot) const {
    return Row(age, year, sex, state)[CheckSlot(slot)];
  }
  float* Row(int age, int year, int sex, int state) {
    return cells_.get() + RowOffset(age, year, sex, state);
  }
  const float* Row(int age, int year, int sex, int state) const {
    return cells_.get() + RowOffset(age, year, sex, state);
  }
  static constexpr size_t Bytes() { return CellCount * sizeof(float); }

private:
  static size_t RowOffset(int age, int year, int sex, int state);
  static int CheckSlot(int slot);
  struct Free {
    void operator()(float* f) const;
  };
  std::unique_ptr<float[], Free> cells_;
};

// Everything the single-year projection and its HIV part share while one projection is calculated. Made
// (all zero) at the start of QMProjectSingleYear and released at its end.
struct TQMSingleYearWork {
  TQMStatePop StatePop;
  // Net migrants by single age: [age 0..80][year 1..101][sex 0..2] (sexes 1 and 2 are used).
  plat::Array3<float> MigrantPop{0, 80, 1, 101, 0, 2};
  // All deaths and AIDS deaths (written by the HIV part only) of the people who reach the single age in the
  // year (age 0: the year's births): [age 0..80][sex 1..2][year 1..101].
  TDeathsBySingleAge QMDeathsBySingleAge;
  TDeathsBySingleAge QMAidsDeathsBySingleAge;
  // Split buffers for QMBeersSplitWithSurvival.
  TQMGroupValues GroupBuf{0, 17};
  TQMSingleValues SingleBuf{0, 80};
  // Set only by the incidence step of the HIV part; 1 for the whole calculation otherwise.
  float EPPIncidenceFactor = 1;

  // P[x][t][s]: the population of single age x, year index t, sex s.
  float& P(int x, int t, int s) { return StatePop(x, t, s, 0, 0); }
  // M[x][t][s]: net migrants of single age x.
  float& M(int x, int t, int s) { return MigrantPop(x, t, s); }
};

// The HIV part of a projected year: run for year indexes 2..FinalIndex of projection p when the
// AIDS-impact module is active in projection 1, between the two state-total steps of the year. Nothing
// runs while no step is installed.
using TQMHIVYearStep = void (*)(int p, int t, TQMSingleYearWork& work);
// Installs the step (nullptr removes it) and answers the previous one.
TQMHIVYearStep SetQMHIVYearStep(TQMHIVYearStep step);
TQMHIVYearStep GetQMHIVYearStep();

// Progress of the running projection (0..0.85 while it runs, 0 after); the status bar shows it in percent.
extern float QMCalcProgress;

// Projects projection p by single years over year indexes 1..FinalIndex. True when it ran; false when the
// custom fertility pattern cannot be fitted (after message 499). A missing model life table (after message
// 485), a division by zero or an invalid operation raise plat::ECalcError with language text 500; an index
// outside its range raises plat::ERangeError; a malformed life table file plat::EInOutError.
bool QMProjectSingleYear(int p);

// Life expectancy at birth of year index t with the AIDS deaths taken out of the survival ratios, into
// AdjLE of sexes 1 and 2.
void ComputeQMAdjustedLE(int p, int t, TQMSingleYearWork& work);

// Sums slots 1..t of states 1..7 into their slot 0 and into state 0, slot 0 (the population P), for
// sex s, single ages 0..80 and year index t.
void SumQMStateTotals(TQMSingleYearWork& work, int t, int s);
