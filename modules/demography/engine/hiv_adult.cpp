#include "modules/demography/engine/hiv_adult.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"

namespace {

// Conditional probability of moving on in the year that takes a cumulative curve from `from` to `to` (in
// percent); 0 once the curve has reached 100 at `from`.
double Step(double from, double to) {
  return from >= 100 ? 0 : (to - from) / (100 - from);
}

// The calendar year of year index t, and how it stands to the switch of eligibility.
struct TSwitch {
  int64_t Y, S;
  int ce, pp;
};

TSwitch SwitchOf(int p, int t) {
  return {int64_t{GetQMFirstYear(p)} + t - 1, GetQMSwitchYear(p), GetQMcd4Eligibility(p),
          GetQMProgPattern(p) + 1};
}

// Probability of reaching need for treatment for those infected d years ago, d = 1..min(t, 29); people
// infected longer ago no longer progress.
std::vector<double> ProgressionToNeed(int p, int sex, int t, const TSwitch& w) {
  const int last = std::min(t, 29);
  std::vector<double> P(size_t(last) + 1, 0.0);
  auto C = [&](int x) { return GetQMHIVtoAIDS(p, sex, x); };
  // The default curves are read only when eligibility can switch: ce and pp must then name one of them.
  auto A1 = [&](int x) { return GetQMAdultProgPatternsDef(p, 1, w.pp, w.ce, sex, x); };
  for (int d = 1; d <= last; ++d) {
    double v;
    if (w.ce < 2 || w.Y < w.S)
      v = Step(C(d), C(d + 1));
    else if (w.Y == w.S)
      v = Step(C(d), A1(d + 1));  // the switch year mixes the user curve and the default one
    else
      v = Step(A1(d), A1(d + 1));
    P[size_t(d)] = LimitQMProbability(v);
  }
  return P;
}

// Probability of dying of AIDS without treatment for those who reached need d years ago, d = 1..min(t, 30).
std::vector<double> DeathWithoutTreatment(int p, int sex, int t, const TSwitch& w) {
  const int last = std::min(t, 30);
  std::vector<double> P(size_t(last) + 1, 0.0);
  auto D = [&](int x) { return GetQMProgAIDSDeathNoART(p, sex, x); };
  auto A2 = [&](int x) { return GetQMAdultProgPatternsDef(p, 2, w.pp, w.ce, sex, x); };
  for (int d = 1; d <= last; ++d) {
    double v;
    // The default curve applies to those who reached need in or after the switch year.
    if (w.ce >= 2 && w.Y >= w.S && w.Y - w.S >= d - 1)
      v = Step(A2(d - 1), A2(d));
    else
      v = Step(D(d - 1), D(d));
    P[size_t(d)] = LimitQMProbability(v);
  }
  return P;
}

// One adult age and sex while a step walks its slots: its state rows, the AIDS deaths it counts and, for
// the progression, the two float cells that gather who enters states 3 and 5 (slot 1), held as the cells
// are and written back at the end. Moved[i][d]: what slot d gives up, worked out for every slot before the
// chains that take it in slot order.
struct TAdultRow {
  TAdultRow(TQMData& data, TQMSingleYearWork& work, int t, int age, int sex)
      : Sex(sex),
        States(work.StatePop.Rows(age, t, sex, 6)),
        Deaths(data, work, t, age, sex),
        Entered3(States[3][1]),
        Entered5(States[5][1]) {}
  void Finish(bool gathered) {
    if (gathered) {
      States[3][1] = Entered3;
      States[5][1] = Entered5;
    }
    Deaths.Write();
  }

  int Sex;
  TQMStateRows<float> States;
  TQMAgeAIDSDeaths Deaths;
  float Entered3, Entered5;
  double Moved[3][TQMStatePop::SlotCount];
};

// Runs move(row, last) on each row of the ages and sexes in I, then chain(row, d) for d = 1..last over the
// rows in one loop, each row slot by slot. move does the work of each slot on its own (loops the compiler
// turns into vector instructions) up to slot last; chain the float roundings and sums that take the slots
// in order. The rows' chains interleaved overlap. last is the last filled slot of the oldest age
// (QMLastFilledSlot) when the step's factors allow it (bounded), else t.
template <bool Gathers, typename Move, typename Chain, size_t... I>
void Interleaved(int p, int t, bool bounded, TQMSingleYearWork& work, const int (&age)[sizeof...(I)],
                 const int (&sex)[sizeof...(I)], Move& move, Chain& chain, std::index_sequence<I...>) {
  TQMData& data = QMData(p);
  TAdultRow rows[] = {TAdultRow(data, work, t, age[I], sex[I])...};
  const int last = bounded ? std::max({QMLastFilledSlot(age[I], t)...}) : t;
  (move(rows[I], last), ...);
  for (int d = 1; d <= last; ++d) (chain(rows[I], d), ...);
  (rows[I].Finish(Gathers), ...);
}

// Runs move and chain over every adult age 15..80 and sex 1..2, four rows interleaved: an age and the age
// five years older, both sexes, over ten ages from 15, 25, .. 65 at a time (15..19 with 20..24, then
// 25..29 with 30..34, ..); then 75 with 80, and 76..79 each alone. The rows at once never share an age
// group and each group takes its ages in order, so its AIDS deaths still add up age by age; ages close
// together have last filled slots close together, so little is worked past a row's own.
template <bool Gathers, typename Move, typename Chain>
void ForEachAdultInterleaved(int p, int t, bool bounded, TQMSingleYearWork& work, Move move, Chain chain) {
  plat::CheckRange(t, 1, work.StatePop.LastSlot());
  for (int from = 15; from <= 65; from += 10)
    for (int a = from; a <= from + 4; ++a)
      Interleaved<Gathers>(p, t, bounded, work, {a, a, a + 5, a + 5}, {1, 2, 1, 2}, move, chain,
                           std::make_index_sequence<4>());
  Interleaved<Gathers>(p, t, bounded, work, {75, 75, 80, 80}, {1, 2, 1, 2}, move, chain,
                       std::make_index_sequence<4>());
  for (int a = 76; a <= 79; ++a)
    Interleaved<Gathers>(p, t, bounded, work, {a, a}, {1, 2}, move, chain, std::make_index_sequence<2>());
}

}  // namespace

void ProgressQMAdultHIV(int p, int t, TQMSingleYearWork& work) {
  const TSwitch sw = SwitchOf(p, t);
  const double qSecond = 1 - GetQMPropSurvFYART(p, t);
  const double qLater = 1 - GetQMSurvARTadultSY(p);
  const std::vector<double> P[3] = {{}, ProgressionToNeed(p, 1, t, sw), ProgressionToNeed(p, 2, t, sw)};
  const int last = int(P[1].size()) - 1;  // the same for both sexes
  // Treatment failure by years on treatment.
  double q[TQMStatePop::SlotCount];
  for (int d = 1; d <= t; ++d) q[d] = d == 1 ? 0 : d == 2 ? qSecond : qLater;
  // Failure factors that are not finite would make NaN of the empty slots: then every slot is worked.
  const bool bounded = std::isfinite(qSecond) && std::isfinite(qLater);
  auto move = [&](TAdultRow& row, int upTo) {
    float *s2 = row.States[2], *s4 = row.States[4], *s6 = row.States[6];
    const double* const toNeed = P[row.Sex].data();
    double *m3 = row.Moved[0], *m5 = row.Moved[1], *m6 = row.Moved[2];
    // Slot d + 1 holds those infected d years ago.
    for (int d = 1; d <= last; ++d) {
      const double m = s2[d + 1] * toNeed[d];
      m3[d] = m;
      s2[d + 1] = static_cast<float>(s2[d + 1] - m);
    }
    for (int d = 1; d <= upTo; ++d) {
      const double m4 = s4[d] * q[d];
      m5[d] = m4;
      s4[d] = static_cast<float>(s4[d] - m4);
    }
    // Second-line failures die in the year.
    for (int d = 1; d <= upTo; ++d) {
      const double m = s6[d] * q[d];
      m6[d] = m;
      s6[d] = static_cast<float>(s6[d] - m);
    }
  };
  // Slot 1 of states 3 and 5 gathers who enters them.
  auto chain = [last](TAdultRow& row, int d) {
    if (d <= last) row.Entered3 = static_cast<float>(row.Entered3 + row.Moved[0][d]);
    row.Entered5 = static_cast<float>(row.Entered5 + row.Moved[1][d]);
    row.Deaths.Add(row.Moved[2][d]);
  };
  ForEachAdultInterleaved<true>(p, t, bounded, work, move, chain);
}

void EnrolQMAdultTreatment(int p, int t, TQMSingleYearWork& work, const TQMHIVYear& year) {
  TQMStatePop& pop = work.StatePop;
  const double NFL = year.NFL, NSL = year.NSL, OnFL = year.OnFL, OnSL = year.OnSL;
  // A target is a number of people, or (flag 1) a percent of the year's need; last year's and this year's
  // targets are averaged, both against this year's need.
  auto T1 = [&](int y) {
    const double v = GetQMHAART(p, y);
    return GetQMHAARTPerNum(p, y) == 1 ? v * NFL / 100 : v;
  };
  auto T2 = [&](int y) {
    const double v = GetQMHAART2ndline(p, y);
    return GetQMHAART2ndlinePerNum(p, y) == 1 ? v * NSL / 100 : v;
  };
  double newFL = (T1(t - 1) + T1(t)) / 2 - OnFL;
  if (!(newFL >= 0)) newFL = 0;
  if (NFL - OnFL < newFL) newFL = NFL - OnFL;
  double newSL = (T2(t - 1) + T2(t)) / 2 - OnSL;
  if (!(newSL >= 0)) newSL = 0;
  if (NSL - OnSL < newSL) newSL = NSL - OnSL;

  // The shares kept are worked out once; a row is scaled only as far as its last filled slot
  // (QMLastFilledSlot) while the share is finite (else its zeros would become NaN and raise the flag).
  const bool takeFL = NFL != 0 && NFL - OnFL > 0, takeSL = NSL != 0 && NSL > OnSL;
  const double keepFL = takeFL ? 1 - newFL / (NFL - OnFL) : 0;
  const double keepSL = takeSL ? 1 - newSL / (NSL - OnSL) : 0;
  for (int s = 1; s <= 2; ++s)
    for (int a = 15; a <= 80; ++a) {
      const TQMStateRows<float> rows = pop.Rows(a, t, s, 6);
      float *s3 = rows[3], *s4 = rows[4], *s5 = rows[5], *s6 = rows[6];
      if (NFL != 0) {
        if (takeFL) {
          s4[1] = static_cast<float>(newFL * s3[0] / (NFL - OnFL));
          const int last = std::isfinite(keepFL) ? QMLastFilledSlot(a, t) : t;
          for (int d = 1; d <= last; ++d) s3[d] = static_cast<float>(s3[d] * keepFL);
        }
      } else {
        s4[1] = 0;
      }
      if (takeSL) {
        s6[1] = static_cast<float>(newSL * s5[0] / (NSL - OnSL));
        const int last = std::isfinite(keepSL) ? QMLastFilledSlot(a, t) : t;
        for (int d = 1; d <= last; ++d) s5[d] = static_cast<float>(s5[d] * keepSL);
      } else {
        s6[1] = 0;
      }
    }
}

void CountQMAdultAIDSDeaths(int p, int t, TQMSingleYearWork& work) {
  const TSwitch sw = SwitchOf(p, t);
  const std::vector<double> P[3] = {
      {}, DeathWithoutTreatment(p, 1, t, sw), DeathWithoutTreatment(p, 2, t, sw)};
  const int last = int(P[1].size()) - 1;  // the same for both sexes
  auto move = [&](TAdultRow& row, int upTo) {
    float *s3 = row.States[3], *s5 = row.States[5];
    const double* const dying = P[row.Sex].data();
    double *m3 = row.Moved[0], *m5 = row.Moved[1];
    // Those in need for more than 30 years no longer die of AIDS.
    for (int d = 1; d <= last; ++d) {
      const double m = s3[d] * dying[d];
      m3[d] = m;
      s3[d] = static_cast<float>(s3[d] - m);
    }
    // Whoever failed first line and was not moved to second line dies in the year. The row is left empty,
    // so its total is 0 (the sum of its slots, all zeros after upTo too).
    for (int d = 1; d <= upTo; ++d) {
      m5[d] = s5[d];
      s5[d] = 0;
    }
    s5[0] = 0;
  };
  auto chain = [last](TAdultRow& row, int d) {
    if (d <= last) row.Deaths.Add(row.Moved[0][d]);
    row.Deaths.Add(row.Moved[1][d]);
  };
  // The probabilities of dying are limited to 0..1: the rows need never be worked past their last
  // filled slot.
  ForEachAdultInterleaved<false>(p, t, true, work, move, chain);
}
