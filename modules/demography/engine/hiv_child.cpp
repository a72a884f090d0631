#include "modules/demography/engine/hiv_child.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "modules/demography/engine/hiv_child_cd4.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_slots.h"
#include "platform/core/numeric.h"

namespace {

// Age band of the CD4 thresholds: 0 for age 0, 1 for 1-2, 2 for 3-4, 3 for 5-14.
int Band(int a) {
  return a == 0 ? 0 : a <= 2 ? 1 : a <= 4 ? 2 : 3;
}

// Sum of a child's slots 1..a+1 of state k.
float ChildSlots(const TQMStatePop& pop, int a, int t, int s, int k) {
  const float* row = pop.Row(a, t, s, k);
  float sum = 0;
  for (int d = 1; d <= a + 1; ++d) sum += row[d];
  return sum;
}

// Sum over ages 0..14, sex s and slots 1..a+1 of state k.
double Children(const TQMStatePop& pop, int t, int s, int k) {
  double sum = 0;
  for (int a = 0; a <= 14; ++a) sum += SumQMSlots(pop, a, t, s, k, 1, a + 1);
  return sum;
}

// Share of the children of age a (row a + 1) whose CD4 value is at or under the band's threshold.
double EligibleShare(const TQMChildCD4Table& table, const std::array<int32_t, 9>& limits, double threshold,
                     int a, int t) {
  double sum = 0;
  for (int c = 1; c <= 8; ++c)
    if (threshold >= limits[size_t(c)]) sum += table(a + 1, c, t);
  return sum;
}

// Lowers the categories of row a + 1: the eligible ones by the share f taken into treatment, the others
// (when the age is above the age limit) by the share X of the excess; then brings the row back to 100.
void AdjustRow(TQMChildCD4Table& table, const std::array<int32_t, 9>& limits, double threshold,
               bool aboveLimit, double f, double X, int a, int t) {
  for (int c = 1; c <= 8; ++c) {
    double& v = table(a + 1, c, t);
    v = (aboveLimit && threshold < limits[size_t(c)]) ? (1 - X) * v : (1 - f) * v;
  }
  double sum = 0;
  for (int c = 1; c <= 8; ++c) sum += table(a + 1, c, t);
  if (sum > 0)
    for (int c = 1; c <= 8; ++c) table(a + 1, c, t) /= sum / 100;
}

// Takes m out of a slot (never below 0) and counts it as AIDS deaths.
void Die(float& slot, double m, TQMAgeAIDSDeaths& deaths) {
  slot = static_cast<float>(slot - m);
  if (slot < 0) slot = 0;
  deaths.Add(m);
}

}  // namespace

void TreatQMChildren(int p, int t, TQMSingleYearWork& work, const TQMHIVYear& year) {
  TQMStatePop& pop = work.StatePop;
  TQMData& data = QMData(p);
  // State totals of the children: slot 0 of states 2, 3 (the children counted as needing), 4 and 7. The
  // rows of each age and sex are taken once, their indexes checked then.
  float* states[15][3];
  for (int a = 0; a <= 14; ++a)
    for (int s = 0; s <= 2; ++s) states[a][s] = pop.Rows(a, t, s, 7)[0];
  const size_t stride = pop.RowStride();
  auto T = [&](int a, int s, int k) -> float& { return states[a][s][size_t(k) * stride]; };
  auto positive = [&](int a, int s) { return double(T(a, s, 2)) + T(a, s, 7); };

  for (int a = 0; a <= 14; ++a) {
    for (int s = 1; s <= 2; ++s) {
      T(a, s, 2) = ChildSlots(pop, a, t, s, 2);
      T(a, s, 7) = ChildSlots(pop, a, t, s, 7);
    }
    T(a, 0, 2) = T(a, 1, 2) + T(a, 2, 2);
    T(a, 0, 7) = T(a, 1, 7) + T(a, 2, 7);
  }

  // Need by age: every HIV-positive child under the age limit AT (months); the age at the limit in part.
  const double AT = GetQMAgeHIVChildOnTreatment(p, t);
  for (int a = 0; a <= 14; ++a) {
    float& need = T(a, 0, 3);
    need = 0;
    if (AT >= 12 * a + 12)
      need = static_cast<float>(positive(a, 0));
    else if (AT >= 12 * a)
      need = static_cast<float>(need + (AT - 12 * a) / 12 * positive(a, 0));
  }
  // Need by CD4 from the age limit on: of count and percent, the measure that makes more children eligible.
  const int64_t a0 = plat::Trunc(AT / 12);
  plat::CheckRange(
      int(std::clamp<int64_t>(a0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())), 0, 255);
  for (int a = int(a0); a <= 14; ++a) {
    const double SC =
        EligibleShare(QMChildCD4CountTable, QMCD4CountLimits, GetQMCD4ThreshHold(p, 0, Band(a), t), a, t);
    const double SP =
        EligibleShare(QMChildCD4PercentTable, QMCD4PercentLimits, GetQMCD4ThreshHold(p, 1, Band(a), t), a, t);
    float& need = T(a, 0, 3);
    need = static_cast<float>(need + positive(a, 0) * (SP >= SC ? SP : SC) / 100);
  }
  double N4 = 0;
  for (int a = 0; a <= 14; ++a) N4 += T(a, 0, 3);
  for (int a = 0; a <= 14; ++a) {
    const double all = positive(a, 0);
    T(a, 1, 3) = static_cast<float>(all != 0 ? positive(a, 1) * T(a, 0, 3) / all : 0);
    T(a, 2, 3) = T(a, 0, 3) - T(a, 1, 3);
  }

  // Infants and children 1-4 needing treatment or on it (state 4 as last totalled), before this year's
  // enrolment and AIDS deaths: counted at the same moment as the need of all children 0-14.
  const auto need = [&](int first, int last, int s) {
    double sum = 0;
    for (int a = first; a <= last; ++a) sum += double(T(a, s, 3)) + T(a, s, 4);
    return sum;
  };
  for (int s = 1; s <= 2; ++s) {
    SetQMChildARTNeedUnder1(p, t, s, need(0, 0, s));
    SetQMChildARTNeed1To4(p, t, s, need(1, 4, s));
  }
  SetQMChildARTNeedUnder1(p, t, 0, GetQMChildARTNeedUnder1(p, t, 1) + GetQMChildARTNeedUnder1(p, t, 2));
  SetQMChildARTNeed1To4(p, t, 0, GetQMChildARTNeed1To4(p, t, 1) + GetQMChildARTNeed1To4(p, t, 2));

  // Enrolment towards the mean of last year's and this year's target (a number, or a percent of the need).
  const double OnC = Children(pop, t, 1, 4) + Children(pop, t, 2, 4);
  double NC = N4 + OnC;
  auto TC = [&](int y) {
    const double v = GetQMChildTreatInputs(p, 2, y);
    return GetQMChildARTPerNum(p, y) != 1 ? v : v * NC / 100;
  };
  double newC = (TC(t - 1) + TC(t)) / 2 - OnC;
  if (!(newC >= 0)) newC = 0;
  // Enough start for the target to hold after the first half-year's deaths on treatment.
  const double survFY = GetQMSurvARTchildFY(p);
  if (survFY > 0) newC = newC / std::sqrt(survFY);
  if (OnC + newC > NC) NC = OnC + newC;

  const double PM = Children(pop, t, 1, 2), PF = Children(pop, t, 2, 2);
  const double NCm = PM + PF != 0 ? PM * NC / (PM + PF) : 0;
  SetQMChildARTCalc(p, 3, 1, t, NCm);
  SetQMChildARTCalc(p, 3, 2, t, NC - NCm);
  SetQMChildARTCalc(p, 3, 0, t, NC);

  double f = 1, X = 0;
  if (N4 > 0) {
    f = newC / N4;
    if (f > 1) {
      f = 1;
      X = newC - N4;
    }
  }
  double HP = 0;
  for (int s = 1; s <= 2; ++s)
    for (int k : {2, 7, 3}) HP += Children(pop, t, s, k);

  // The excess over the need comes from the children not counted as needing, as one share of all of them.
  if (X > 0) {
    double rest = 0;
    for (int a = 0; a <= 14; ++a) rest += std::max(0.0, positive(a, 0) - T(a, 0, 3));
    X = rest > 0 ? std::min(1.0, X / rest) : 0;
  }

  for (int a = 0; a <= 14; ++a) {
    if (a > 0) {
      const bool aboveLimit = AT < 12 * a + 12;
      AdjustRow(QMChildCD4CountTable, QMCD4CountLimits, GetQMCD4ThreshHold(p, 0, Band(a), t), aboveLimit, f,
                X, a, t);
      AdjustRow(QMChildCD4PercentTable, QMCD4PercentLimits, GetQMCD4ThreshHold(p, 1, Band(a), t), aboveLimit,
                f, X, a, t);
    }
    for (int s = 1; s <= 2; ++s) {
      float& started = pop(a, t, s, 4, 1);
      if (NC != 0) {
        if (N4 > 0) started = static_cast<float>(newC * T(a, s, 3) / N4);
        if (HP > 0) {
          const double keep = 1 - newC / HP;
          for (int k : {2, 7}) {
            float* row = pop.Row(a, t, s, k);
            for (int d = 1; d <= a + 1; ++d) {
              row[d] = static_cast<float>(row[d] * keep);
              if (row[d] < 0) row[d] = 0;
            }
          }
        }
      } else {
        started = 0;
      }
    }
  }

  for (int s = 1; s <= 2; ++s) SetQMChildARTCalc(p, 4, s, t, Children(pop, t, s, 4));
  SetQMChildARTCalc(p, 4, 0, t, GetQMChildARTCalc(p, 4, 1, t) + GetQMChildARTCalc(p, 4, 2, t));

  // Cotrimoxazole need: exposed infants (those diagnosed by PCR as infected, and all the undiagnosed) and
  // the HIV-positive children (half of those of age 1; from age 5 only those in need or on treatment).
  for (int s = 1; s <= 2; ++s) SetQMChildCTXNeed1To4(p, t, s, 0);
  const double N2 = double(year.BF2[1]) + year.BF2[2], N3 = double(year.BF3[1]) + year.BF3[2];
  const double pcr = GetQMPCR(p, t);
  // Each sex's two sums take the ages, states and slots in that order; the sexes' sums are independent, so
  // they run side by side, in the two lanes of a vector (sex 1 in lane 0).
  double V[3] = {0, 0, 0}, ctx[3] = {0, 0, 0};
  for (int s = 1; s <= 2; ++s)
    if (GetQMPerinatalTransmission(p, t) != 0)
      V[s] = (pcr * (1.5 * year.Pn + N2 + N3 / 2) / 100 + (1 - pcr / 100) * 1.5 * year.B) *
             GetQMBirthSexShare(p, t, s);
  plat::CheckRange(t, 1, pop.LastSlot());
  __m128d Vs = _mm_set_pd(V[2], V[1]), ctxs = _mm_set_pd(ctx[2], ctx[1]);
  const __m128d two = _mm_set1_pd(2.0);
  // Each age as far as its last filled slot (QMLastFilledSlot), unless a sum starts from -0, which the
  // zeros after it would turn into +0.
  const bool bounded = !std::signbit(V[1]) && !std::signbit(V[2]);
  for (int a = 1; a <= 14; ++a) {
    const TQMStateRows<const float> men = std::as_const(pop).Rows(a, t, 1, 7);
    const TQMStateRows<const float> women = std::as_const(pop).Rows(a, t, 2, 7);
    const int last = bounded ? QMLastFilledSlot(a, t) : t;
    for (int k = a >= 5 ? 3 : 2; k <= 7; ++k) {
      const float *m = men[k], *w = women[k];
      for (int d = 1; d <= last; ++d) {
        __m128d v = QMPairLanes(m + d, w + d);
        if (a == 1) v = _mm_div_pd(v, two);
        Vs = _mm_add_pd(Vs, v);
        if (a <= 4) ctxs = _mm_add_pd(ctxs, v);
      }
    }
  }
  _mm_storeu_pd(V + 1, Vs);
  _mm_storeu_pd(ctx + 1, ctxs);
  for (int s = 1; s <= 2; ++s) {
    SetQMChildCTXNeed1To4(p, t, s, GetQMChildCTXNeed1To4(p, t, s) + ctx[s]);
    SetQMChildARTCalc(p, 1, s, t, V[s]);
  }
  const double V0 = GetQMChildARTCalc(p, 1, 1, t) + GetQMChildARTCalc(p, 1, 2, t);
  SetQMChildARTCalc(p, 1, 0, t, V0);
  const double ctInput = GetQMChildTreatInputs(p, 1, t);
  const double CT = GetQMCotrimPerNum(p, t) != 1 ? ctInput : ctInput * V0 / 100;
  SetQMChildARTCalc(p, 2, 0, t, CT);
  for (int s = 1; s <= 2; ++s)
    SetQMChildARTCalc(p, 2, s, t, V0 != 0 ? GetQMChildARTCalc(p, 1, s, t) * CT / V0 : 0);

  // AIDS deaths: perinatally infected children by age, breastfeeding infections by years since infection,
  // children on treatment with the perinatal probability of their age times the risk left by treatment.
  // Cotrimoxazole lowers each in proportion to its coverage.
  auto C1 = [&](int x) { return GetQMChildrenHIVtoAIDS(p, 1, x); };
  auto C2 = [&](int x) { return GetQMChildrenHIVtoAIDS(p, 2, x); };
  auto cotrim = [&](int row, int d) { return V0 > 0 ? 1 - GetQMEffectTreatChild(p, row, d) * CT / V0 : 1; };
  const double survSY = GetQMSurvARTchildSY(p), survLT1Y = GetQMSurvARTchildLT1Y(p);
  // What depends on the years since infection alone (a child of 14 has at most 15), worked out once for
  // every age and sex: the same operations on the same values as in the loop below.
  const int maxD = std::min(15, t);
  double cotrim2[16] = {}, effect3[16] = {}, breastfed[16] = {};
  for (int d = 1; d <= maxD; ++d) {
    cotrim2[d] = cotrim(2, d);
    if (V0 != 0) effect3[d] = GetQMEffectTreatChild(p, 3, d);
    const double Pb = d == 1 ? C2(0) / 100 : C2(d - 1) >= 100 ? 0 : (C2(d) - C2(d - 1)) / (100 - C2(d - 1));
    breastfed[d] = LimitQMProbability(Pb * cotrim2[d]);
  }
  for (int s = 1; s <= 2; ++s)
    for (int a = 0; a <= 14; ++a) {
      const TQMStateRows<float> rows = pop.Rows(a, t, s, 7);
      float *s2 = rows[2], *s4 = rows[4], *s7 = rows[7];
      TQMAgeAIDSDeaths deaths(data, work, t, a, s);
      const int last = std::min(a + 1, t);
      const double perinatal = a == 0             ? C1(0) / 100
                               : C1(a - 1) >= 100 ? 0
                                                  : (C1(a) - C1(a - 1)) / (100 - C1(a - 1));
      for (int d = 1; d <= last; ++d) {
        const double Pp = LimitQMProbability(perinatal * cotrim2[d]);
        Die(s2[d], s2[d] * Pp, deaths);

        double E;
        if (V0 != 0)
          E = (1 - effect3[d] * CT / V0) * (a > 0 && d > 1 ? 1 - survSY : 1 - std::sqrt(survFY));
        else
          E = a == 0 ? 1 - survLT1Y : d == 1 ? 1 - std::sqrt(survFY) : 1 - survSY;
        const double Pt = LimitQMProbability(E * Pp);
        Die(s4[d], s4[d] * Pt, deaths);

        Die(s7[d], s7[d] * breastfed[d], deaths);
      }
      deaths.Write();
    }
}
