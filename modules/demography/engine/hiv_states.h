#pragma once
// The HIV part of a projected year. It runs inside the single-year projection, on the same working
// population, for every year index t = 2..FinalIndex while the AIDS-impact module is active in projection 1,
// and moves people between the HIV states of StatePop:
//
//   state 0  slot 0: the population of the age and sex
//   state 1  HIV-negative (slot 1 may turn negative when the year's infections are taken out of it; the
//            state total stays right)
//   state 2  HIV-positive, not yet needing treatment (children: infected at or around birth); slot = years
//            since infection
//   state 3  adults needing treatment, not on it; slot = years since reaching need. Children: only slot 0 is
//            used, for the children counted as needing treatment in the year
//   state 4  on (first-line) treatment; slot = years on it
//   state 5  adults whose first-line treatment failed and who are not on second line: they die in the year
//   state 6  adults on second-line treatment
//   state 7  children infected through breastfeeding; they keep the state as adults
//
// The HIV-positive population is states 2..7. Slot 0 of a state is the sum of its slots 1..t.

#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/single_year_projection.h"

// What the steps of one year hand on to each other.
struct TQMHIVYear {
  // Sums of the summary step over ages 15..80 and both sexes: in need of first-line treatment or on it
  // (states 3 and 4), in need of second line or on it (5 and 6), on first line (4), on second line (6).
  double NFL = 0, NSL = 0, OnFL = 0, OnSL = 0;
  // From the mother-to-child step: births to HIV-positive women, perinatal infections, and the second- and
  // third-year breastfeeding infections by sex (1, 2).
  float B = 0, Pn = 0;
  float BF2[3] = {0, 0, 0}, BF3[3] = {0, 0, 0};
};

// The whole HIV part of year index t of projection p, in its fixed order: adult progression and treatment
// failure, summary, adult enrolment, adult AIDS deaths, new adult infections, mother-to-child transmission,
// the child CD4 tables, child treatment and deaths, results. Ends with the state totals and the population
// summed again where the year's steps changed them, and the floating-point checkpoint: a division by zero
// or an invalid operation raises plat::ECalcError with language text 500. The adults' totals of states
// 2..6 and the both-sexes totals need not be summed when it starts: it rewrites and sums them before
// reading them (InstallQMHIVPart lets the projection leave them).
void QMProjectHIVYear(int p, int t, TQMSingleYearWork& work);

// Installs QMProjectHIVYear as the HIV step of the single-year projection (module initialisation).
void InstallQMHIVPart();

// The summary step: NewlyNeedFL and NeedFL of year t, row 2 (total need of ages 15+) of ARTCalc_15Plus, and
// the four sums of `year`. Recomputes the state totals of states 2..6 at ages 15..80 (not the population)
// in its pass over their slots, before it reads them, unless the caller has just summed them
// (totalsCurrent).
void SumQMHIVNeed(int p, int t, TQMSingleYearWork& work, TQMHIVYear& year, bool totalsCurrent = false);

// The results step: HIV, AIDS, OnFL, OnSL, UnmetNeedFL, NewInfections (groups 2..17 and the all-ages and
// both-sexes cells), AIDSDeaths totals, rows 3 and 4 of ARTCalc_15Plus, HIVPop1517 and HIVPopUnder1.
void WriteQMHIVResults(int p, int t, TQMSingleYearWork& work);

// Five-year age group of single age a: 1 = 0-4 .. 17 = 80+.
inline int QMHIVAgeGroup(int a) {
  return a / 5 + 1;
}

// A probability taken from a cumulative curve: below 0 or not a number becomes 0, above 1 becomes 1.
inline double LimitQMProbability(double P) {
  if (!(P >= 0)) return 0;
  return P > 1 ? 1 : P;
}

// Counts m AIDS deaths of single age a, sex s (1, 2) in year t: in AIDSDeaths of the age's group and in the
// projection's table of AIDS deaths by single age.
void AddQMAIDSDeaths(int p, int t, int a, int s, double m, TQMSingleYearWork& work);

// The AIDS deaths a step counts at one single age and sex, added up where the step counts them and written
// once (Write): to AIDSDeaths of the age's group and to the table by single age. Both sums start from what
// the cells hold and take the deaths in the order they come, so they equal adding each death to the cells.
class TQMAgeAIDSDeaths {
public:
  TQMAgeAIDSDeaths(TQMData& d, TQMSingleYearWork& work, int t, int a, int s)
      : group_(d.AIDSDeaths(t, QMHIVAgeGroup(a), s)),
        age_(work.QMAidsDeathsBySingleAge(a, s, t)),
        groupSum_(group_),
        ageSum_(age_) {}
  void Add(double m) {
    if (m == 0) return;
    groupSum_ += m;
    ageSum_ += m;
  }
  void Write() {
    group_ = groupSum_;
    age_ = ageSum_;
  }

private:
  double& group_;
  double& age_;
  double groupSum_, ageSum_;
};

// HIV-positive people (states 2..7) of ages from..to in year index y, over slots 1..slots(a) of each age a,
// of sex 1 into sum[1] and of sex 2 into sum[2]: each adds, age by age and state by state, the sum of the
// state's slots (each in slot order, from 0). The twelve slot sums of an age are independent: they run
// side by side, the two sexes in the two lanes of a vector.
template <typename Slots>
void SumQMHIVPositive(const TQMStatePop& pop, int y, int from, int to, Slots slots, double sum[3]) {
  __m128d both = _mm_setzero_pd();
  for (int a = from; a <= to; ++a) {
    const TQMStateRows<const float> m = pop.Rows(a, y, 1, 7), w = pop.Rows(a, y, 2, 7);
    const int last = slots(a);
    plat::CheckRange(last, 0, pop.LastSlot());
    __m128d k[6];
    for (int i = 0; i < 6; ++i) k[i] = _mm_setzero_pd();
    // Four slots at a time: the four cells of a row of each sex are loaded at once and paired by slot.
    int d = 1;
    for (; d + 3 <= last; d += 4)
      for (int i = 0; i < 6; ++i) {
        __m128d cells[4];
        QMPairLanes4(m[i + 2] + d, w[i + 2] + d, cells);
        for (const __m128d& c : cells) k[i] = _mm_add_pd(k[i], c);
      }
    for (; d <= last; ++d)
      for (int i = 0; i < 6; ++i) k[i] = _mm_add_pd(k[i], QMPairLanes(m[i + 2] + d, w[i + 2] + d));
    for (int i = 0; i < 6; ++i) both = _mm_add_pd(both, k[i]);
  }
  alignas(16) double lanes[2];
  _mm_store_pd(lanes, both);
  sum[1] = lanes[0];
  sum[2] = lanes[1];
}

// Sum of slots from..to of one state (an empty range gives 0; a slot outside the row the range error).
inline double SumQMSlots(const TQMStatePop& pop, int a, int t, int s, int k, int from, int to) {
  const float* row = pop.Row(a, t, s, k);
  if (to >= from) {
    plat::CheckRange(from, 0, pop.LastSlot());
    plat::CheckRange(to, 0, pop.LastSlot());
  }
  double sum = 0;
  for (int d = from; d <= to; ++d) sum += row[d];
  return sum;
}
