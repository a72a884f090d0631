#include "modules/demography/engine/hiv_states.h"

#include "framework/language.h"
#include "modules/demography/engine/hiv_adult.h"
#include "modules/demography/engine/hiv_child.h"
#include "modules/demography/engine/hiv_child_cd4.h"
#include "modules/demography/engine/hiv_infections.h"
#include "modules/demography/engine/hiv_mtct.h"
#include "modules/demography/engine/qm_accessors.h"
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

// Both-sexes cells of a result by (year, sex, group): sex 0 := male + female for groups 0..17.
template <typename Get, typename Set>
void BothSexes(int p, int t, Get get, Set set) {
  for (int g = 0; g <= 17; ++g) set(p, t, 0, g, get(p, t, 1, g) + get(p, t, 2, g));
}

// All-ages cell of a result by (year, sex, group): group 0 := the sum of groups 1..17.
template <typename Get, typename Set>
void AllAges(int p, int t, int s, Get get, Set set) {
  double sum = 0;
  for (int g = 1; g <= 17; ++g) sum += get(p, t, s, g);
  set(p, t, s, 0, sum);
}

// HIV-positive people (states 2..7) of sex s by age group, into hiv[1..17]. Each group's sum takes its
// ages, slots and states in that order, one chain of additions of six per slot. The groups are
// independent, so they are summed side by side, age by age within the group: the chains overlap instead
// of each waiting for the one before it.
void SumHIVPositiveByGroup(const TQMStatePop& pop, int t, int s, double hiv[18]) {
  const size_t stride = pop.RowStride();
  for (int j = 0; j <= 4; ++j) {
    const int groups = j == 0 ? 17 : 16;  // the open group 80+ is one age
    const float* first[18];
    for (int g = 1; g <= groups; ++g) first[g] = pop.Rows(5 * (g - 1) + j, t, s, 7)[0];
    for (int d = 1; d <= t; ++d)
      for (int g = 1; g <= groups; ++g) {
        const float* cells = first[g] + d;
        double h = hiv[g];
        for (int k = 2; k <= 7; ++k) h += cells[size_t(k) * stride];
        hiv[g] = h;
      }
  }
}

// The sums of the need summary over the slots of one age: the need of the age's group (states 3 and 4), and
// for adults those in need off treatment (3 and 5) and on it (4 and 6), each in slot order.
// Out of line: inlined into the summary, whose sums live across calls, the compiler keeps A and B in
// memory, a store and a load per slot.
struct TNeedSums {
  double cell, A, B;
};

[[gnu::noinline]] TNeedSums AddAdultNeed(TNeedSums sums, const float* s3, const float* s4, const float* s5,
                                         const float* s6, int t) {
  for (int d = 1; d <= t; ++d) {
    sums.cell += double(s3[d]) + s4[d];
    sums.A += double(s3[d]) + s5[d];
    sums.B += double(s4[d]) + s6[d];
  }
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
  for (int s = 1; s <= 2; ++s)
    for (int g = 1; g <= 17; ++g) SetQMNewlyNeedFL(p, t, s, g, 0);
  for (int a = 15; a <= 80; ++a)
    for (int s = 1; s <= 2; ++s) {
      const TQMStateRows<float> states = pop.Rows(a, t, s, 6);
      if (!totalsCurrent) {
        float* rows[4] = {states[3], states[4], states[5], states[6]};
        SumQMSlotRows(rows, 4, t);
      }
      const int g = QMHIVAgeGroup(a);
      SetQMNewlyNeedFL(p, t, s, g, GetQMNewlyNeedFL(p, t, s, g) + states[3][1]);
    }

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

  // Need by age group counts every age (children on treatment too); the total need of row 2 only ages 15+.
  double A = 0, B = 0;
  for (int s = 1; s <= 2; ++s) {
    double need[18] = {};
    for (int a = 0; a <= 80; ++a) {
      const auto rows = pop.Rows(a, t, s, 6);
      const float *s3 = rows[3], *s4 = rows[4], *s5 = rows[5], *s6 = rows[6];
      TNeedSums sums{need[QMHIVAgeGroup(a)], A, B};
      sums = a >= 15 ? AddAdultNeed(sums, s3, s4, s5, s6, t) : AddChildNeed(sums, s3, s4, t);
      need[QMHIVAgeGroup(a)] = sums.cell;
      A = sums.A;
      B = sums.B;
    }
    for (int g = 1; g <= 17; ++g) SetQMNeedFL(p, t, s, g, need[g]);
  }
  SetQMARTCalc_15Plus(p, 2, 0, t, A + B);

  for (int s = 1; s <= 2; ++s) AllAges(p, t, s, GetQMNeedFL, SetQMNeedFL);
  BothSexes(p, t, GetQMNeedFL, SetQMNeedFL);
}

void WriteQMHIVResults(int p, int t, TQMSingleYearWork& work) {
  const TQMStatePop& pop = work.StatePop;
  double R = 0, U = 0;
  for (int s = 1; s <= 2; ++s) {
    double hiv[18] = {}, aids[18] = {}, onFL[18] = {}, onSL[18] = {}, newInf[18] = {};
    SumHIVPositiveByGroup(pop, t, s, hiv);
    // Group 1 keeps the children's infections of the mother-to-child step.
    newInf[1] = GetQMNewInfections(p, t, 1, s);
    for (int a = 0; a <= 80; ++a) {
      const int g = QMHIVAgeGroup(a);
      const TQMStateRows<const float> rows = pop.Rows(a, t, s, 6);
      const float *row3 = rows[3], *row4 = rows[4], *row6 = rows[6];
      // The sums are held in locals through the loop over slots.
      double in3 = aids[g], on4 = onFL[g], on6 = onSL[g];
      if (a >= 15) {
        double r = R, u = U;
        for (int d = 1; d <= t; ++d) {
          const double s3 = row3[d], s4 = row4[d], s6 = row6[d];
          in3 += s3;
          on4 += s4;
          on6 += s6;
          r += s4 + s6;
          u += s3;
        }
        R = r;
        U = u;
      } else {
        for (int d = 1; d <= t; ++d) {
          in3 += row3[d];
          on4 += row4[d];
          on6 += row6[d];
        }
      }
      aids[g] = in3;
      onFL[g] = on4;
      onSL[g] = on6;
      if (a >= 1) newInf[g] += rows[2][1];
    }
    for (int g = 1; g <= 17; ++g) {
      SetQMHIV(p, t, s, g, hiv[g]);
      SetQMAIDS(p, t, s, g, aids[g]);
      SetQMOnFL(p, t, s, g, onFL[g]);
      SetQMOnSL(p, t, s, g, onSL[g]);
      SetQMNewInfections(p, t, g, s, newInf[g]);
    }
  }
  SetQMARTCalc_15Plus(p, 3, 0, t, R);
  SetQMARTCalc_15Plus(p, 4, 0, t, U);

  for (int s = 1; s <= 2; ++s)
    for (int g = 1; g <= 17; ++g)
      SetQMUnmetNeedFL(p, t, s, g, GetQMNeedFL(p, t, s, g) - GetQMOnFL(p, t, s, g));

  // AIDSDeaths and NewInfections are held by (year, group, sex): swap to the (year, sex, group) order.
  auto getDeaths = [](int p, int t, int s, int g) { return GetQMAIDSDeaths(p, t, g, s); };
  auto setDeaths = [](int p, int t, int s, int g, double v) { SetQMAIDSDeaths(p, t, g, s, v); };
  auto getInf = [](int p, int t, int s, int g) { return GetQMNewInfections(p, t, g, s); };
  auto setInf = [](int p, int t, int s, int g, double v) { SetQMNewInfections(p, t, g, s, v); };
  for (int s = 1; s <= 2; ++s) {
    AllAges(p, t, s, GetQMHIV, SetQMHIV);
    AllAges(p, t, s, GetQMAIDS, SetQMAIDS);
    AllAges(p, t, s, getDeaths, setDeaths);
    AllAges(p, t, s, getInf, setInf);
    AllAges(p, t, s, GetQMOnFL, SetQMOnFL);
    AllAges(p, t, s, GetQMOnSL, SetQMOnSL);
    AllAges(p, t, s, GetQMUnmetNeedFL, SetQMUnmetNeedFL);
  }
  BothSexes(p, t, GetQMHIV, SetQMHIV);
  BothSexes(p, t, GetQMAIDS, SetQMAIDS);
  BothSexes(p, t, getDeaths, setDeaths);
  BothSexes(p, t, getInf, setInf);
  BothSexes(p, t, GetQMOnFL, SetQMOnFL);
  BothSexes(p, t, GetQMOnSL, SetQMOnSL);
  BothSexes(p, t, GetQMUnmetNeedFL, SetQMUnmetNeedFL);
  BothSexes(p, t, GetQMNewlyNeedFL, SetQMNewlyNeedFL);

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
  for (int s : {1, 2}) SumQMStateTotals(work, t, s, 15, 80, 2, 6);
  SumQMHIVNeed(p, t, work, year, true);
  EnrolQMAdultTreatment(p, t, work, year);  // adults, states 3..6
  // States 3 and 5 change again in the deaths, and are summed after them: nothing reads their totals (or
  // the adults' population) before then; the need summary, when it runs again, sums them itself.
  for (int s : {1, 2}) SumQMStateTotalsOf(work, t, s, 15, 80, 1u << 4 | 1u << 6);
  CountQMAdultAIDSDeaths(p, t, work);  // adults, states 3 and 5
  // The need stored before the deaths may fall short of those on treatment after them; the summary then
  // runs again on the population after the deaths (the four sums it also resets are not read any more).
  if (GetQMARTCalc_15Plus(p, 2, 0, t) < AdultsOnTreatment(work.StatePop, t)) SumQMHIVNeed(p, t, work, year);
  // The deaths changed states 3 and 5 only (states 4 and 6 were summed after the enrolment).
  for (int s : {2, 1}) SumQMStateTotalsOf(work, t, s, 15, 80, 1u << 3 | 1u << 5);
  SumQMStateTotals(work, t, 0);
  PlaceQMAdultInfections(p, t, work);         // states 1 and 2, every age
  TransmitQMMotherToChild(p, t, work, year);  // ages 0..2, states 1, 2 and 7
  PrepareQMChildCD4Tables(t);
  TreatQMChildren(p, t, work, year);  // ages 0..14, states 2, 4 and 7
  WriteQMHIVResults(p, t, work);
  for (int s : {2, 1}) {
    SumQMStateTotals(work, t, s, 0, 14, 1, TQMStatePop::MaxState);
    SumQMStateTotals(work, t, s, 15, 80, 1, 2);
  }
  SumQMStateTotals(work, t, 0);
  plat::CheckFpFaults(GetStr(500));
}

void InstallQMHIVPart() {
  // The progression rewrites the adults' states 2..6 first thing, and they are summed after it.
  SetQMHIVYearStep(&QMProjectHIVYear, 1u << 2 | 1u << 3 | 1u << 4 | 1u << 5 | 1u << 6);
}
