#include "modules/demography/engine/hiv_infections.h"

#include <algorithm>
#include <cstdint>

#include "modules/demography/engine/beers.h"
#include "modules/demography/engine/qm_accessors.h"
#include "platform/core/array.h"
#include "platform/core/clock.h"

namespace {

// Population (state 0) of ages 15..maxAge, year y, sex s.
double Adults(const TQMStatePop& pop, int y, int s, int maxAge) {
  double sum = 0;
  for (int a = 15; a <= maxAge; ++a) sum += pop.Total(a, y, s, 0);
  return sum;
}

// Share on first-line treatment among the adults (15..maxAge, both sexes) who need it or are on it, in year
// index y; answers false when nobody is.
bool ShareOnTreatment(const TQMStatePop& pop, int y, int maxAge, double& r) {
  double on = 0, all = 0;
  for (int s = 1; s <= 2; ++s)
    for (int a = 15; a <= maxAge; ++a) {
      const double T3 = pop.Total(a, y, s, 3), T4 = pop.Total(a, y, s, 4);
      on += T4;
      all += T3 + T4;
    }
  if (all == 0) return false;
  r = on / all;
  return true;
}

// Treatment adjustment of prevalence mode: the people treatment keeps alive (ages 15..49). Each person on
// first-line treatment counts with the share that would have died without it, growing by 0.25 for every
// year on treatment after the first and never above 1; everyone on second line counts fully.
float TreatmentAdjustment(int p, int t, const TQMStatePop& pop, int maxAge) {
  float A = 0;
  for (int s = 1; s <= 2; ++s) {
    double dying[31] = {};  // cumulative percent dying without treatment, by years in need (30 and more: 30)
    for (int x = 1; x <= 30; ++x) dying[x] = GetQMProgAIDSDeathNoART(p, s, x);
    for (int a = 15; a <= 49; ++a) {
      const TQMStateRows<const float> rows = pop.Rows(a, t, s, 6);
      const float *s3 = rows[3], *s4 = rows[4], *s6 = rows[6];
      double W3 = 0, Dw = 0;
      for (int d = 1; d <= t; ++d) {
        W3 += s3[d];
        Dw += dying[std::min(d, 30)] * s3[d] / 100;
      }
      double f = W3 != 0 ? Dw / W3 : 0;
      for (int d = 1; d <= t; ++d) {
        if (d > 1) f += 0.25;
        if (f > 1) f = 1;
        A = static_cast<float>(A + s4[d] * f + s6[d]);
      }
    }
  }

  // Before the current calendar year the input prevalence already holds the treated: no adjustment.
  const int64_t Y = int64_t{GetQMFirstYear(p)} + t - 1;
  const int current = plat::CurrentYear();
  if (Y < current) return 0;
  // From then on, by how far the treated share has grown since the year before the current one. When that
  // year lies outside the projection there is nothing to compare with and the adjustment stays whole.
  const int64_t c = int64_t{current} - GetQMFirstYear(p);
  double F = 1;
  double rt, rc;
  if (c >= 1 && c <= TQMStatePop::MaxYear && ShareOnTreatment(pop, t, maxAge, rt) &&
      ShareOnTreatment(pop, int(c), maxAge, rc))
    F = rt - rc;
  if (!(F >= 0)) F = 0;
  return static_cast<float>(A * F);
}

}  // namespace

void PlaceQMAdultInfections(int p, int t, TQMSingleYearWork& work) {
  TQMStatePop& pop = work.StatePop;
  const int mode = GetQMPrevIncID(p);
  int maxAge = mode == 0 || mode == 1 ? 49 : mode == 2 ? 80 : 0;
  if (GetQMEppAgeRange(p) != 0) maxAge = GetQMEppAgeRange(p);
  const int64_t Y = int64_t{GetQMFirstYear(p)} + t - 1;
  const bool prevalence = mode == 0, incidence = mode == 1 || mode == 2;

  // Age pattern by single age (the prevalence pattern in prevalence mode, else the incidence pattern).
  plat::Array2<float> S(0, 80, 1, 2);
  for (int s = 1; s <= 2; ++s) {
    work.SingleBuf.Fill(0);
    for (int g = 1; g <= 17; ++g) work.GroupBuf[g] = GetQMDistOfHIV(p, prevalence ? 0 : 1, t, s, g);
    QMBeersSplitWithSurvival(p, work.GroupBuf, work.SingleBuf, s);
    for (int a = 0; a <= 80; ++a) {
      float v = static_cast<float>(work.SingleBuf[a]);
      if (v < 0) v = 0;
      S(a, s) = v;
    }
  }

  const float A = prevalence ? TreatmentAdjustment(p, t, pop, maxAge) : 0;
  auto allSlots = [t](int) { return t; };

  double newInf[3] = {0, 0, 0}, target[3] = {0, 0, 0};
  if (prevalence) {
    const double M = Adults(pop, t, 1, maxAge), Fm = Adults(pop, t, 2, maxAge);
    double H[3];
    SumQMHIVPositive(pop, t, 15, maxAge, allSlots, H);
    const double H1 = H[1], H2 = H[2];
    const double total = A + GetQMAdultPrevalence(p, t) * (M + Fm - A) / 100;
    const double R = GetQMHIVSexRatio(p, t);
    target[2] = total * R * Fm / (R * Fm + M);
    target[1] = total - target[2];
    newInf[1] = target[1] - H1;
    newInf[2] = target[2] - H2;
  } else if (incidence) {
    const double inc = GetQMIncidenceInput(p, t);
    // Up to 2009 the incidence may be scaled to meet the input prevalence; later years keep the last factor.
    if (Y < 2010) {
      const double M = Adults(pop, t, 1, maxAge), Fm = Adults(pop, t, 2, maxAge);
      double bySex[3];
      SumQMHIVPositive(pop, t, 15, maxAge, allSlots, bySex);
      const double H = bySex[1] + bySex[2];
      const double need = GetQMAdultPrevalence(p, t) * (M + Fm) / 100 - H;
      if (inc > 0 && need > 0 && GetQMEPPPrevAdj(p))
        work.EPPIncidenceFactor = static_cast<float>(need / ((M + Fm) - H) * 100 / inc);
      else
        work.EPPIncidenceFactor = 1;
    }
    // Last year's HIV-negative adults.
    auto lastYearSlots = [t](int a) { return std::min(a, t); };
    const double M1 = Adults(pop, t - 1, 1, maxAge), F1 = Adults(pop, t - 1, 2, maxAge);
    double lastYear[3];
    SumQMHIVPositive(pop, t - 1, 15, maxAge, lastYearSlots, lastYear);
    const double NM = M1 - lastYear[1];
    const double NF = F1 - lastYear[2];
    const double I = inc / 100 * work.EPPIncidenceFactor;
    const double R = GetQMHIVSexRatio(p, t);
    const double rF = M1 + F1 != 0 && R != 0 ? I * (NF + NM) / (NM / R + NF) : 0;
    newInf[2] = NF * rF;
    const double rM = R != 0 ? rF / R : I;
    newInf[1] = NM * rM;
    // The incidence is that of ages 15..maxAge; the pattern carries it to every adult age.
    if (maxAge < 80)
      for (int s = 1; s <= 2; ++s) {
        double all = 0, counted = 0;
        for (int a = 15; a <= 80; ++a) all += S(a, s);
        for (int a = 15; a <= maxAge; ++a) counted += S(a, s);
        newInf[s] = newInf[s] * all / counted;
      }
  }
  for (int s = 1; s <= 2; ++s)
    if (prevalence && !(newInf[s] >= 0)) newInf[s] = 0;

  for (int s = 1; s <= 2; ++s) {
    auto place = [&](int a, double x) {
      float* s2 = pop.Row(a, t, s, 2);
      float* s1 = pop.Row(a, t, s, 1);
      s2[1] = static_cast<float>(x);
      s1[1] = static_cast<float>(s1[1] - x);
    };
    if (incidence) {
      for (int a = 15; a <= 80; ++a) place(a, newInf[s] * S(a, s));
    } else if (prevalence) {
      for (int a = 0; a <= 80; ++a) {
        float v = 5 * S(a, s);
        if (v < 0) v = 0;
        S(a, s) = v;
      }
      // Child groups without prevalence in the pattern get no infections here.
      for (int u = 1; u <= 3; ++u)
        if (GetQMDistOfHIV(p, 0, t, s, u) == 0)
          for (int a = 5 * u - 5; a <= 5 * u - 1; ++a) S(a, s) = 0;
      double E = 0, V = 0;
      for (int a = 25; a <= 29; ++a) E += pop.Row(a, t, s, 0)[0];
      for (int a = 15; a <= 49; ++a) V += pop.Row(a, t, s, 0)[0] * double(S(a, s));
      const double q = V != 0 && E != 0 ? GetQMDistOfHIV(p, 0, t, s, 6) * target[s] / V : 0;
      double x[81];
      double X = 0;
      for (int a = 0; a <= 80; ++a) {
        const double P = pop.Row(a, t, s, 0)[0], neg = pop.Row(a, t, s, 1)[0];
        x[a] = E > 0 ? P * q * S(a, s) - (P - neg) : 0;
        if (x[a] < 0) x[a] = 0;
        if (a >= 15 && a <= 49) X += x[a];
      }
      if (X > 0)
        for (double& v : x) v *= newInf[s] / X;
      // Nobody is infected twice: an age gets at most its HIV-negatives.
      for (int a = 0; a <= 80; ++a)
        if (x[a] != 0) {
          x[a] = std::min(x[a], double(pop.Row(a, t, s, 1)[0]));
          if (x[a] < 0) x[a] = 0;
        }
      for (int a = 0; a <= 80; ++a)
        if (x[a] != 0) place(a, x[a]);
    }
  }
}
