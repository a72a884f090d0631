#include "modules/demography/engine/hiv_states.h"

#include <algorithm>
#include <vector>

#include "framework/language.h"
#include "modules/demography/engine/hiv_adult.h"
#include "modules/demography/engine/hiv_child.h"
#include "modules/demography/engine/hiv_child_cd4.h"
#include "modules/demography/engine/hiv_infections.h"
#include "modules/demography/engine/hiv_mtct.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "platform/core/fpu.h"

namespace {

// People of ages 15 and over on first- or second-line treatment, both sexes (state totals as they stand).
double AdultsOnTreatment(const TQMStatePop& pop, int t) {
  double sum = 0;
  for (int s = 1; s <= 2; ++s)
    for (int a = 15; a <= 80; ++a) {
      const TQMStateRows<const float> rows = pop.Rows(a, t, s, 6);
      sum += double(rows[4][0]) + rows[6][0];
    }
  return sum;
}

// The result cells of one year are reached as cell(s, g) (a reference to sex s, group g), straight in the
// projection's arrays: the results step writes some thousand of them a year.

// Both-sexes cells: sex 0 := male + female for groups 0..17.
template <typename Cell>
void BothSexes(Cell cell) {
  for (int g = 0; g <= 17; ++g) cell(0, g) = cell(1, g) + cell(2, g);
}

// All-ages cell: group 0 := the sum of groups 1..17.
template <typename Cell>
void AllAges(int s, Cell cell) {
  double sum = 0;
  for (int g = 1; g <= 17; ++g) sum += cell(s, g);
  cell(s, 0) = sum;
}

// The cells of a result held by (group, year, sex), and of one held by (year, group, sex), in year t.
#define QM_RESULT_CELLS(F) [&d, t](int s, int g) -> auto& { return d.F(g, t, s); }
#define QM_RESULT_CELLS_BY_YEAR(F) [&d, t](int s, int g) -> auto& { return d.F(t, g, s); }

// The results' sums of the age groups, both sexes at once: lane 0 holds sex 1, lane 1 sex 2.
struct TGroupLanes {
  __m128d HIV, AIDS, OnFL, OnSL;
};

// Adds slots 1..t of N ages, each of another age group, to their groups' sums, both sexes in the lanes:
// HIV-positive people (states 2..7 of each slot, in that order), in need (state 3), on first line (4) and
// on second line (6). Each sum takes its slots in order, and the ages of a group are handed in one after
// another in age order; the N groups' chains of additions run side by side. Every age also leaves in ru,
// by sex, age and slot, the pair (s4 + s6, s3) that the two adult sums over all ages take in their own
// order (WriteQMHIVResults): as far as the last slot summed, which is at least the age's last filled one.
// One slot of one age: c[k - 2] holds state k (2..7) of both sexes.
inline void AddSlotToGroup(TGroupLanes& sum, const __m128d (&c)[6], double* ruMen, double* ruWomen, int d) {
  __m128d h = sum.HIV;
  for (int k = 0; k < 6; ++k) h = _mm_add_pd(h, c[k]);
  sum.HIV = h;
  sum.AIDS = _mm_add_pd(sum.AIDS, c[1]);
  sum.OnFL = _mm_add_pd(sum.OnFL, c[2]);
  sum.OnSL = _mm_add_pd(sum.OnSL, c[4]);
  const __m128d on = _mm_add_pd(c[2], c[4]);
  _mm_storeu_pd(ruMen + 2 * d, _mm_unpacklo_pd(on, c[1]));
  _mm_storeu_pd(ruWomen + 2 * d, _mm_unpackhi_pd(on, c[1]));
}

template <int N>
[[gnu::noinline]] void AddAgesToGroups(const TQMStatePop& pop, int t, const int* age,
                                       TGroupLanes* const* group, double* ru, size_t ruAge) {
  const size_t S = pop.RowStride();
  const float *men[N], *women[N];
  double *ruMen[N], *ruWomen[N];
  TGroupLanes sum[N];
  for (int i = 0; i < N; ++i) {
    men[i] = pop.Rows(age[i], t, 1, 7)[2];
    women[i] = pop.Rows(age[i], t, 2, 7)[2];
    ruMen[i] = ru + size_t(age[i]) * ruAge;
    ruWomen[i] = ru + size_t(TQMStatePop::MaxAge + 1 + age[i]) * ruAge;
    sum[i] = *group[i];
  }
  // Up to the last filled slot of the oldest age: the others' slots there are zeros (QMLastFilledSlot).
  int last = 0;
  for (int i = 0; i < N; ++i) last = std::max(last, QMLastFilledSlot(age[i], t));
  // Four slots at a time: the four cells of a row of each sex are loaded at once and paired by slot.
  int d = 1;
  for (; d + 3 <= last; d += 4)
    for (int i = 0; i < N; ++i) {
      __m128d cells[6][4];
      for (int k = 0; k < 6; ++k) QMPairLanes4(men[i] + k * S + d, women[i] + k * S + d, cells[k]);
      for (int j = 0; j < 4; ++j) {
        const __m128d c[6] = {cells[0][j], cells[1][j], cells[2][j], cells[3][j], cells[4][j], cells[5][j]};
        AddSlotToGroup(sum[i], c, ruMen[i], ruWomen[i], d + j);
      }
    }
  for (; d <= last; ++d)
    for (int i = 0; i < N; ++i) {
      __m128d c[6];
      for (int k = 0; k < 6; ++k) c[k] = QMPairLanes(men[i] + k * S + d, women[i] + k * S + d);
      AddSlotToGroup(sum[i], c, ruMen[i], ruWomen[i], d);
    }
  for (int i = 0; i < N; ++i) *group[i] = sum[i];
}

// The (s4 + s6, s3) pairs of every age and slot while the results are written; kept for the thread.
thread_local std::vector<double> KeptTreatmentPairs;

// The sums of the need summary over the slots of one age: the need of the age's group (states 3 and 4), and
// for adults those in need off treatment (3 and 5) and on it (4 and 6), each in slot order.
// Out of line: inlined into the summary, whose sums live across calls, the compiler keeps A and B in
// memory, a store and a load per slot.
struct TNeedSums {
  double cell, A, B;
};

// A and B run in the two lanes of a vector: the pairs (s3, s4) and (s5, s6) of a slot added give both
// terms, and the cell's term is the sum of the first pair's lanes. With Totals, the same pass sums the
// slots of states 2..6 into their slot 0 as the totals step does (floats, from 0, in slot order: states
// 3..6 in the four lanes of a vector, state 2 alone): the need's chains of additions wait on each other
// slot after slot, and the totals' additions fill the time between.
template <bool Totals>
[[gnu::noinline]] TNeedSums AddAdultNeed(TNeedSums sums, const TQMStateRows<float>& rows, int t) {
  float *s2 = rows[2], *s3 = rows[3], *s4 = rows[4], *s5 = rows[5], *s6 = rows[6];
  __m128d AB = _mm_set_pd(sums.B, sums.A);
  __m128d cell = _mm_set_sd(sums.cell);
  __m128 T = _mm_setzero_ps();
  float T2 = 0;
  auto add = [&](__m128d x, __m128d y) {
    AB = _mm_add_pd(AB, _mm_add_pd(x, y));
    cell = _mm_add_sd(cell, _mm_add_sd(x, _mm_unpackhi_pd(x, x)));
  };
  int d = 1;
  for (; d + 3 <= t; d += 4) {
    __m128d x[4], y[4];
    QMPairLanes4(s3 + d, s4 + d, x);
    QMPairLanes4(s5 + d, s6 + d, y);
    for (int j = 0; j < 4; ++j) add(x[j], y[j]);
    if (Totals) {
      __m128 v0 = _mm_loadu_ps(s3 + d), v1 = _mm_loadu_ps(s4 + d), v2 = _mm_loadu_ps(s5 + d),
             v3 = _mm_loadu_ps(s6 + d);
      _MM_TRANSPOSE4_PS(v0, v1, v2, v3);
      T = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_add_ps(T, v0), v1), v2), v3);
      for (int j = 0; j < 4; ++j) T2 += s2[d + j];
    }
  }
  for (; d <= t; ++d) {
    add(QMPairLanes(s3 + d, s4 + d), QMPairLanes(s5 + d, s6 + d));
    if (Totals) {
      T = _mm_add_ps(T, _mm_setr_ps(s3[d], s4[d], s5[d], s6[d]));
      T2 += s2[d];
    }
  }
  if (Totals) {
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, T);
    s2[0] = T2;
    s3[0] = lanes[0];
    s4[0] = lanes[1];
    s5[0] = lanes[2];
    s6[0] = lanes[3];
  }
  alignas(16) double lanes[2];
  _mm_store_pd(lanes, AB);
  sums.A = lanes[0];
  sums.B = lanes[1];
  sums.cell = _mm_cvtsd_f64(cell);
  return sums;
}

[[gnu::noinline]] TNeedSums AddChildNeed(TNeedSums sums, const float* s3, const float* s4, int t) {
  for (int d = 1; d <= t; ++d) sums.cell += double(s3[d]) + s4[d];
  return sums;
}

}  // namespace

void AddQMAIDSDeaths(int p, int t, int a, int s, double m, TQMSingleYearWork& work) {
  const int g = QMHIVAgeGroup(a);
  SetQMAIDSDeaths(p, t, g, s, GetQMAIDSDeaths(p, t, g, s) + m);
  work.QMAidsDeathsBySingleAge(a, s, t) += m;
}

void SumQMHIVNeed(int p, int t, TQMSingleYearWork& work, TQMHIVYear& year, bool totalsCurrent) {
  TQMStatePop& pop = work.StatePop;
  TQMData& d = QMData(p);
  const auto newlyNeed = QM_RESULT_CELLS(NewlyNeedFL);
  for (int s = 1; s <= 2; ++s)
    for (int g = 1; g <= 17; ++g) newlyNeed(s, g) = 0;
  for (int a = 15; a <= 80; ++a)
    for (int s = 1; s <= 2; ++s) newlyNeed(s, QMHIVAgeGroup(a)) += pop.Rows(a, t, s, 3)[3][1];

  // Need by age group counts every age (children on treatment too); the total need of row 2 only ages 15+.
  // The adults' totals of states 2..6 are summed in the same pass unless they are current.
  double A = 0, B = 0;
  for (int s = 1; s <= 2; ++s) {
    double need[18] = {};
    for (int a = 0; a <= 80; ++a) {
      const TQMStateRows<float> rows = pop.Rows(a, t, s, 6);
      TNeedSums sums{need[QMHIVAgeGroup(a)], A, B};
      const int last = QMLastFilledSlot(a, t);  // every sum here starts from 0
      if (a < 15)
        sums = AddChildNeed(sums, rows[3], rows[4], last);
      else if (totalsCurrent)
        sums = AddAdultNeed<false>(sums, rows, last);
      else
        sums = AddAdultNeed<true>(sums, rows, last);
      need[QMHIVAgeGroup(a)] = sums.cell;
      A = sums.A;
      B = sums.B;
    }
    for (int g = 1; g <= 17; ++g) d.NeedFL(g, t, s) = need[g];
  }
  SetQMARTCalc_15Plus(p, 2, 0, t, A + B);

  year.NFL = year.NSL = year.OnFL = year.OnSL = 0;
  for (int a = 15; a <= 80; ++a)
    for (int s = 1; s <= 2; ++s) {
      const auto rows = pop.Rows(a, t, s, 6);
      const double T3 = rows[3][0], T4 = rows[4][0];
      const double T5 = rows[5][0], T6 = rows[6][0];
      year.NFL += T3 + T4;
      year.NSL += T5 + T6;
      year.OnFL += T4;
      year.OnSL += T6;
    }

  const auto needFL = QM_RESULT_CELLS(NeedFL);
  for (int s = 1; s <= 2; ++s) AllAges(s, needFL);
  BothSexes(needFL);
}

void WriteQMHIVResults(int p, int t, TQMSingleYearWork& work) {
  const TQMStatePop& pop = work.StatePop;
  TQMData& d = QMData(p);
  plat::CheckRange(t, 1, pop.LastSlot());
  const size_t ruAge = 2 * (size_t(t) + 1);  // doubles per age: a pair per slot 0..t
  std::vector<double>& ru = KeptTreatmentPairs;
  ru.resize(2 * (TQMStatePop::MaxAge + 1) * ruAge);

  // The groups' sums take their ages in order. The ages handed in together belong to different groups:
  // the j-th age of every group, four at a time.
  TGroupLanes group[18] = {};
  for (int j = 0; j <= 4; ++j) {
    int ages[17];
    TGroupLanes* sums[17];
    int n = 0;
    for (int g = 1; g <= 17; ++g)
      if (g < 17 || j == 0) {
        ages[n] = 5 * (g - 1) + j;
        sums[n++] = &group[g];
      }
    int i = 0;
    for (; i + 4 <= n; i += 4) AddAgesToGroups<4>(pop, t, ages + i, sums + i, ru.data(), ruAge);
    for (; i < n; ++i) AddAgesToGroups<1>(pop, t, ages + i, sums + i, ru.data(), ruAge);
  }
  // R and U, in lanes 0 and 1: the adults on treatment (s4 + s6) and in need off it (s3), over the ages
  // 15..80 of sex 1 and then of sex 2, each age in slot order up to its last filled slot.
  __m128d RU = _mm_setzero_pd();
  for (int s = 1; s <= 2; ++s)
    for (int a = 15; a <= 80; ++a) {
      const double* pairs = ru.data() + (size_t(s - 1) * (TQMStatePop::MaxAge + 1) + size_t(a)) * ruAge;
      const int last = QMLastFilledSlot(a, t);
      for (int d = 1; d <= last; ++d) RU = _mm_add_pd(RU, _mm_loadu_pd(pairs + 2 * d));
    }
  alignas(16) double R_U[2];
  _mm_store_pd(R_U, RU);

  for (int s = 1; s <= 2; ++s) {
    double newInf[18] = {};
    // Group 1 keeps the children's infections of the mother-to-child step.
    newInf[1] = d.NewInfections(t, 1, s);
    for (int a = 1; a <= 80; ++a) newInf[QMHIVAgeGroup(a)] += pop.Rows(a, t, s, 2)[2][1];
    for (int g = 1; g <= 17; ++g) {
      alignas(16) double lanes[4][2];
      _mm_store_pd(lanes[0], group[g].HIV);
      _mm_store_pd(lanes[1], group[g].AIDS);
      _mm_store_pd(lanes[2], group[g].OnFL);
      _mm_store_pd(lanes[3], group[g].OnSL);
      d.HIV(g, t, s) = lanes[0][s - 1];
      d.AIDS(g, t, s) = lanes[1][s - 1];
      d.OnFL(g, t, s) = lanes[2][s - 1];
      d.OnSL(g, t, s) = lanes[3][s - 1];
      d.NewInfections(t, g, s) = newInf[g];
    }
  }
  SetQMARTCalc_15Plus(p, 3, 0, t, R_U[0]);
  SetQMARTCalc_15Plus(p, 4, 0, t, R_U[1]);

  for (int s = 1; s <= 2; ++s)
    for (int g = 1; g <= 17; ++g)
      d.UnmetNeedFL(g, t, s) = d.NeedFL(g, t, s) - d.OnFL(g, t, s);

  const auto hiv = QM_RESULT_CELLS(HIV);
  const auto aids = QM_RESULT_CELLS(AIDS);
  const auto onFL = QM_RESULT_CELLS(OnFL);
  const auto onSL = QM_RESULT_CELLS(OnSL);
  const auto unmet = QM_RESULT_CELLS(UnmetNeedFL);
  const auto deaths = QM_RESULT_CELLS_BY_YEAR(AIDSDeaths);
  const auto inf = QM_RESULT_CELLS_BY_YEAR(NewInfections);
  for (int s = 1; s <= 2; ++s) {
    AllAges(s, hiv);
    AllAges(s, aids);
    AllAges(s, deaths);
    AllAges(s, inf);
    AllAges(s, onFL);
    AllAges(s, onSL);
    AllAges(s, unmet);
  }
  BothSexes(hiv);
  BothSexes(aids);
  BothSexes(deaths);
  BothSexes(inf);
  BothSexes(onFL);
  BothSexes(onSL);
  BothSexes(unmet);
  BothSexes(QM_RESULT_CELLS(NewlyNeedFL));

  double from15to17[3], under1[3];
  auto allSlots = [t](int) { return t; };
  SumQMHIVPositive(pop, t, 15, 17, allSlots, from15to17);
  SumQMHIVPositive(pop, t, 0, 0, allSlots, under1);
  for (int s = 1; s <= 2; ++s) {
    SetQMHIVPop1517(p, t, s, from15to17[s]);
    SetQMHIVPopUnder1(p, t, s, under1[s]);
  }
  SetQMHIVPop1517(p, t, 0, GetQMHIVPop1517(p, t, 1) + GetQMHIVPop1517(p, t, 2));
  SetQMHIVPopUnder1(p, t, 0, GetQMHIVPopUnder1(p, t, 1) + GetQMHIVPopUnder1(p, t, 2));
}

void QMProjectHIVYear(int p, int t, TQMSingleYearWork& work) {
  // Each step's totals are summed again only where the steps before changed a state: the rest stand as the
  // year's ageing and births left them (sex 0 is the sum of the sexes, cheap to redo whole).
  TQMHIVYear year;
  ProgressQMAdultHIV(p, t, work);  // adults, states 2..6
  // The summary sums the adults' states 2..6 in its pass over their slots. Their population is summed once
  // the deaths have changed the states again: nothing reads it before.
  SumQMHIVNeed(p, t, work, year);
  EnrolQMAdultTreatment(p, t, work, year);  // adults, states 3..6
  // States 3 and 5 change again in the deaths, and are summed after them: nothing reads their totals (or
  // the adults' population) before then; the need summary, when it runs again, sums them itself.
  for (int s : {1, 2}) SumQMStateTotalsOf(work, t, s, 15, 80, 1u << 4 | 1u << 6, false);
  CountQMAdultAIDSDeaths(p, t, work);  // adults, states 3 and 5
  // The need stored before the deaths may fall short of those on treatment after them; the summary then
  // runs again on the population after the deaths (the four sums it also resets are not read any more).
  if (GetQMARTCalc_15Plus(p, 2, 0, t) < AdultsOnTreatment(work.StatePop, t)) SumQMHIVNeed(p, t, work, year);
  // The deaths changed states 3 and 5 only (states 4 and 6 were summed after the enrolment), and left
  // state 5 empty with its total 0. The steps below read the totals of the sexes only: those of both sexes
  // are summed once, at the end.
  for (int s : {2, 1}) SumQMStateTotalsOf(work, t, s, 15, 80, 1u << 3);
  PlaceQMAdultInfections(p, t, work);         // states 1 and 2, every age
  TransmitQMMotherToChild(p, t, work, year);  // ages 0..2, states 1, 2 and 7
  PrepareQMChildCD4Tables(t);
  TreatQMChildren(p, t, work, year);  // ages 0..14, states 2, 4 and 7
  WriteQMHIVResults(p, t, work);
  // The children's states 5 and 6 (adult states, never a child's) are as the year's ageing summed them.
  for (int s : {2, 1}) {
    SumQMStateTotalsOf(work, t, s, 0, 14, 1u << 1 | 1u << 2 | 1u << 4 | 1u << 7);
    SumQMStateTotals(work, t, s, 15, 80, 1, 2);
  }
  SumQMStateTotals(work, t, 0);
  plat::CheckFpFaults(GetStr(500));
}

void InstallQMHIVPart() {
  // The progression rewrites the adults' states 2..6 first thing, and they are summed after it.
  SetQMHIVYearStep(&QMProjectHIVYear, 1u << 2 | 1u << 3 | 1u << 4 | 1u << 5 | 1u << 6);
}
