#pragma once
// The single-year cohort-component projection of one demography projection: single ages 0..79 and 80+,
// both sexes, one calendar year at a time. Survivors of last year move up one year of age, net migrants
// join them, births come from the women of ages 15-49, and deaths are counted where they happen. The
// working population is held by HIV state and by years spent in the state, so the HIV part can run inside
// every projected year on the same storage (through the hook below).
//
// Deaths and migration: net migrants join their cohort whole (they are net of whatever happens to them in
// the year), so at ages 1..80 the deaths counted are those of last year's cohort, B (1 - S). At age 0 the
// year's births and the net migrants of age 0 together pass through the infant survival. Births less deaths
// plus the migrants the cohorts take in is then the change of the population; those migrants are the net
// migration of the year except at the edges of the half-migrant rule (age 0 migrants count once more by
// half, those of age 79 by half only).

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "modules/demography/engine/beers.h"
#include "modules/demography/engine/qm_data.h"
#include "platform/core/array.h"

// The working population: 4-byte floats by single age 0..80, year index 1..101, sex 0..2, state 0..7 and slot
// 0..101 (slot varying fastest).
//   State 0, slot 0: the population of the age, year and sex.
//   States 1..7, slots 1..t in year t: a group that enters a state during year e sits in slot 1 in year e
//   and moves one slot on each year; slot 0 of a state holds the sum of its slots 1..t. State 1 holds
//   everybody outside the HIV states (the first year's population and every newborn enter it in slot 1);
//   states 2..7 are the HIV states. Without the HIV part they do not exist (LastState() is 1): no memory
//   and no work goes to them, and an index to them is a range error.
//   Sex 0 (both sexes): its totals are the sums of the male and female totals; its slots are not kept up.
//   Ages 0..14, state 3: slot 0 holds the children counted as needing treatment in the year (set by the
//   child treatment step), not a state total; no child is ever in a slot of state 3.
//
// The storage is sized by the last year index the projection reaches (its span): slots 0..LastSlot() and
// the totals of its years; a slot or year beyond it is a range error like one beyond 101. Reset
// makes the object as a new one of another size and state count while keeping its storage, so the projections
// reuse one object instead of faulting fresh memory in on every calculation.
//
// A year needs only the year before it, so only two years are held whole: BeginYear(t) makes year t the
// current one and reuses the storage of year t - 2, of which only the totals (slot 0 of every state) are
// kept; Total() reads them for every year begun so far. operator() and Row() reach the slots of the two
// years held (and, for operator(), slot 0 of the earlier years); anything else is a range error.
//
// Indexing through operator() and Row() is checked (plat::ERangeError); Row() hands out the 102 contiguous
// slots of one (age, year, sex, state), so the loops over slots run unchecked.
// The rows of the states of one age, year and sex (TQMStatePop::Rows): rows[k] is the row of state k.
template <typename F>
class TQMStateRows {
public:
  TQMStateRows(F* first, size_t stride) : first_(first), stride_(stride) {}
  F* operator[](int k) const { return first_ + size_t(k) * stride_; }

private:
  F* first_;
  size_t stride_;
};

class TQMStatePop {
public:
  static constexpr int MaxAge = 80, MaxYear = 101, MaxSex = 2, MaxState = 7, MaxSlot = 101;
  static constexpr size_t SlotCount = MaxSlot + 1;

  // Every cell is 0 when the object is made; no year is begun. lastYear: the last year index held (1..101).
  explicit TQMStatePop(int lastState = MaxState, int lastYear = MaxYear);
  // As a new object of these sizes, keeping the storage.
  void Reset(int lastState, int lastYear);

  int LastState() const { return lastState_; }
  int LastYear() const { return lastYear_; }
  // The last slot of a row: one past LastYear(), at least 15, at most 101.
  int LastSlot() const { return lastSlot_; }
  // Makes year index t (1..LastYear(), later than every year begun before) the current year. When t follows
  // the current year that one stays whole; the storage of the year before it is reused with its slots 0 and 1
  // cleared. A year's steps write every other slot they read (ageing fills slots 2..t of ages 1..80 of
  // both sexes; the rest stays 0). After a gap both years' storage starts empty.
  void BeginYear(int t);
  bool Holds(int year) const { return year != 0 && (year == year_[0] || year == year_[1]); }

  float& operator()(int age, int year, int sex, int state, int slot);
  float operator()(int age, int year, int sex, int state, int slot) const;
  float* Row(int age, int year, int sex, int state) { return Plane(year) + RowOffset(age, sex, state); }
  const float* Row(int age, int year, int sex, int state) const {
    return Plane(year) + RowOffset(age, sex, state);
  }
  // The rows of states 0..LastState() of one age and sex side by side, RowStride() floats apart, so a loop
  // over the states of an age checks its indexes once: States(...)[k * RowStride() + slot].
  float* States(int age, int year, int sex) { return Row(age, year, sex, 0); }
  const float* States(int age, int year, int sex) const { return Row(age, year, sex, 0); }
  size_t RowStride() const { return slotCount_; }
  // The rows of states 0..lastState (lastState within LastState()) of one age and sex, every index checked
  // here once: rows[k] for k in 0..lastState needs no further check.
  TQMStateRows<float> Rows(int age, int year, int sex, int lastState) {
    plat::CheckRange(lastState, 0, lastState_);
    return {States(age, year, sex), slotCount_};
  }
  TQMStateRows<const float> Rows(int age, int year, int sex, int lastState) const {
    plat::CheckRange(lastState, 0, lastState_);
    return {States(age, year, sex), slotCount_};
  }
  // Slot 0 of a state (state 0: the population) of any year index begun so far.
  float Total(int age, int year, int sex, int state) const;

  // Bytes of storage.
  size_t Bytes() const { return (planes_[0].size() + planes_[1].size() + totals_.size()) * sizeof(float); }

private:
  // Inline: every row taken in the steps goes through both.
  size_t RowOffset(int age, int sex, int state) const {
    plat::CheckRange(age, 0, MaxAge);
    plat::CheckRange(sex, 0, MaxSex);
    plat::CheckRange(state, 0, lastState_);
    return ((size_t(age) * (MaxSex + 1) + size_t(sex)) * size_t(lastState_ + 1) + size_t(state)) * slotCount_;
  }
  const float* Plane(int year) const {
    if (year != 0) {
      if (year == year_[0]) return planes_[0].data();
      if (year == year_[1]) return planes_[1].data();
    }
    NotHeld(year);
  }
  [[noreturn]] static void NotHeld(int year);
  float* Plane(int year) { return const_cast<float*>(static_cast<const TQMStatePop&>(*this).Plane(year)); }
  size_t TotalIndex(int age, int year, int sex, int state) const;
  void KeepTotals(int plane);
  bool OnlyTotalsKept(int year) const;  // a year begun before the two held

  int lastState_;
  int lastYear_;
  int lastSlot_;
  size_t slotCount_;  // slots 0..lastSlot_ of a row
  size_t planeSize_;
  std::vector<float> planes_[2];
  int year_[2] = {0, 0};       // the year each plane holds, 0 for none
  std::vector<float> totals_;  // slot 0 of every state of the years no longer held: [year][age][sex][state]
};

// The last slot of single age a (0..80) that can hold anyone in year index t (1..101). A group enters a
// state in slot 1 and moves on one slot a year as it grows a year older, and the first year's population
// and the newborns start in slot 1, so nobody of age a under 80 has been in a state longer than slot a + 1;
// only the open age group 80+ gathers every slot. The slots after it hold only zeros (of either sign).
// Sums over a row may therefore stop there: a sum that starts from +0 and takes a zero of either sign keeps
// its value exactly (x + 0 = x, and +0 + -0 = +0), so every such sum gives the same bits as over all t
// slots. A row whose cells are worked out from factors (ageing, progression) is worked only that far when
// its factors are finite: a zero times a finite number stays a zero and raises no floating-point flag.
inline int QMLastFilledSlot(int a, int t) {
  return a >= TQMStatePop::MaxAge ? t : std::min(a + 1, t);
}

// Everything the single-year projection and its HIV part share while one projection is calculated. Every
// calculation starts from it all zero; the projection keeps one for the session and resets it.
struct TQMSingleYearWork {
  // lastState: 7 with the HIV part, 1 without it; lastYear: the projection's last year index.
  explicit TQMSingleYearWork(int lastState = TQMStatePop::MaxState, int lastYear = TQMStatePop::MaxYear)
      : StatePop(lastState, lastYear) {}
  // As a new object of these sizes, keeping the storage.
  void Reset(int lastState, int lastYear);
  // Bytes of storage.
  size_t Bytes() const {
    return StatePop.Bytes() + MigrantPop.Size() * sizeof(float) +
           (QMDeathsBySingleAge.Size() + QMAidsDeathsBySingleAge.Size()) * sizeof(double);
  }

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
// AIDS-impact module is active in projection 1, after the year's ageing, births and state totals (less those
// the step sums itself, see SetQMHIVYearStep). The step
// leaves the totals of what it changed summed again (SumQMStateTotals), as the rest of the year reads
// them. Nothing runs while no step is installed.
using TQMHIVYearStep = void (*)(int p, int t, TQMSingleYearWork& work);
// Installs the step (nullptr removes it) and answers the previous one. adultStatesItSums: the states (bit k
// for state k, within 2..LastState) whose totals of ages 15..80 the step rewrites and sums again before
// anything reads them or the population of those ages; it also sums the both-sexes totals again before
// they are read. The year's totals then leave those to it. 0, as for any other step: every total is summed
// before the step runs.
TQMHIVYearStep SetQMHIVYearStep(TQMHIVYearStep step, uint32_t adultStatesItSums = 0);
TQMHIVYearStep GetQMHIVYearStep();

// Progress of the projection running on this thread (0..0.85 while it runs, 0 after); the status bar shows
// it in percent.
extern thread_local float QMCalcProgress;
// Year index the projection running on this thread (single-year or five-year) is at: 1 while it prepares and
// projects the first year, 0 once it has ended normally. A calculation that fails leaves it at the year that
// failed.
extern thread_local int QMCalcYearIndex;

// The cause a calculation that stops on a negative population gives (its log shows it): text 5004, the age
// (a single age, or an age group's text), the sex (1 or 2) and the value.
std::string QMNegativePopulationText(const std::string& age, int s, double value);

// The work storage the single-year projections of this thread share, reset for a projection with these
// sizes: made on first use and kept, so a calculation neither allocates nor faults fresh pages in.
TQMSingleYearWork& QMSingleYearWork(int lastState, int lastYear);
// Bytes the kept work storage holds (0 before the first projection).
size_t QMSingleYearWorkBytes();

// Projects projection p by single years over year indexes 1..FinalIndex. True when it ran; false when the
// custom fertility pattern cannot be fitted (after message 499). A missing model life table (after message
// 485), a division by zero or an invalid operation raise plat::ECalcError with language text 500; an index
// outside its range raises plat::ERangeError; a malformed life table file plat::EInOutError.
bool QMProjectSingleYear(int p);

// Life expectancy at birth of year index t, into AdjLE of sexes 1 and 2: the life expectancy the projection
// was given (LE), moved by what the year's AIDS deaths and a mortality of ages 0-4 other than the life
// table's (TableMortality) change in a life table rebuilt from the year's survival ratios.
void ComputeQMAdjustedLE(int p, int t, TQMSingleYearWork& work);

// Sums slots 1..t of each of the rows (at most 8; rows of StatePop) into its slot 0, each in slot order.
void SumQMSlotRows(float* const* rows, int count, int t);

// Cell *a and cell *b (floats) as doubles in the two lanes of a vector, a in lane 0: the steps sum
// independent rows (the two sexes, two age groups) side by side, each lane exactly as its row's own sum.
// The conversion is exact.
inline __m128d QMPairLanes(const float* a, const float* b) {
  return _mm_cvtps_pd(_mm_unpacklo_ps(_mm_load_ss(a), _mm_load_ss(b)));
}
// The four cells a[0..3] and b[0..3] paired by cell as doubles: pairs[j] holds a[j] in lane 0, b[j] in
// lane 1.
inline void QMPairLanes4(const float* a, const float* b, __m128d (&pairs)[4]) {
  const __m128 x = _mm_loadu_ps(a), y = _mm_loadu_ps(b);
  const __m128 lo = _mm_unpacklo_ps(x, y), hi = _mm_unpackhi_ps(x, y);
  pairs[0] = _mm_cvtps_pd(lo);
  pairs[1] = _mm_cvtps_pd(_mm_movehl_ps(lo, lo));
  pairs[2] = _mm_cvtps_pd(hi);
  pairs[3] = _mm_cvtps_pd(_mm_movehl_ps(hi, hi));
}

// Sums slots 1..t of states 1..LastState into their slot 0 and the state totals into state 0, slot 0 (the
// population P), for single ages 0..80 of sex s (1 or 2) and year index t; for s = 0 the both-sexes totals
// become the sums of the male and female totals. The children's need (state 3 of ages 0..14) is left as it
// is and not counted into the population.
void SumQMStateTotals(TQMSingleYearWork& work, int t, int s);
// The same for the states firstState..lastState (within 1..LastState) of ages firstAge..lastAge only: the
// other totals are taken as they stand. Sums in the same order as the whole step, so re-summing only what a
// step changed gives the same totals.
void SumQMStateTotals(TQMSingleYearWork& work, int t, int s, int firstAge, int lastAge, int firstState,
                      int lastState);
// The same for the states whose bits are set in `states` (bit k for state k, within 1..LastState).
// population false leaves the population (state 0) as it stands: for a step that changes the states again
// and sums them, with the population, before anything reads it.
void SumQMStateTotalsOf(TQMSingleYearWork& work, int t, int s, int firstAge, int lastAge, uint32_t states,
                        bool population = true);
