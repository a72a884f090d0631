// Steps 16 and 19-22: the curve of cumulative mortality over the first 60 months, the probabilities of
// dying by age group before and after the interventions, the shares of deaths by age and the rates.

#include <cmath>

#include "modules/childsurvival/calc/cs_calc.h"

namespace {

constexpr double kCurveMonths[4] = {0, 1, 12, 60};
constexpr double kGroupEnds[6] = {0, 1, 6, 12, 24, 60};  // months at the end of age groups 1..5

struct Curve {
  double A = 0, B = 0, C = 0;
  double Q(double t) const { return std::exp(A + B * std::log(t) + C * t * std::log(t)); }
};

// The curve through three points (L_i = ln q, M_i = ln t, N_i = t ln t).
Curve Fit(const double L[4], const TCSArray<2>& table) {
  auto M = [&](int i) { return table(i, 3); };
  auto N = [&](int i) { return table(i, 4); };
  const double m21 = M(2) - M(1), m31 = M(3) - M(1);
  Curve k;
  k.C = ((L[3] - L[1]) - m31 / m21 * (L[2] - L[1])) / ((N(3) - N(1)) - (N(2) - N(1)) * m31 / m21);
  k.B = ((L[2] - L[1]) - (N(2) - N(1)) * k.C) / m21;
  k.A = L[1] - k.B * M(1) - k.C * N(1);
  return k;
}

}  // namespace

bool CSFitBaselineCurve(TCSWork& W, double NMR, double IMR, double U5MR) {
  auto s = [&](int g) { return W.D.PercDeathsByCause(2, CS_AIDSCause, g); };
  // The AIDS shares of the three rates, each age group weighted by the time it covers.
  const double a1 = s(1);
  const double a2 = s(1) * CSDiv(NMR, IMR) + (s(2) * 5 / 11 + s(3) * 6 / 11) * CSDiv(IMR - NMR, IMR);
  const double a3 = s(1) * CSDiv(NMR, U5MR) + (s(2) * 5 / 11 + s(3) * 6 / 11) * CSDiv(IMR - NMR, U5MR) +
                    (s(4) * 0.25 + s(5) * 0.75) * CSDiv(U5MR - IMR, U5MR);
  const double q[4] = {0, (1 - a1) * NMR / 1000, (1 - a2) * IMR / 1000, (1 - a3) * U5MR / 1000};
  TCSArray<2>& t = W.BaseCurveTable;
  for (int i = 1; i <= 3; ++i) {
    t(i, 1) = q[i];
    if (q[i] > 0) t(i, 2) = std::log(q[i]);
    t(i, 3) = std::log(kCurveMonths[i]);
    t(i, 4) = kCurveMonths[i] * std::log(kCurveMonths[i]);
  }
  const double L[4] = {0, t(1, 2), t(2, 2), t(3, 2)};
  const Curve k = Fit(L, t);
  bool ok = true;
  double prev = 0;
  for (int g = 1; g <= 5; ++g) {
    const double Qg = k.Q(kGroupEnds[g]);
    if (g == 1)
      W.BaseAgeMort[1] = Qg;
    else if (prev == 1)
      ok = false;
    else
      W.BaseAgeMort[g] = (Qg - prev) / (1 - prev);
    prev = Qg;
  }
  for (int g = 1; g <= 5; ++g)
    if (W.BaseAgeMort[g] <= 0) ok = false;
  return ok;
}

void CSCalcAgeMortRed(TCSWork& W) {
  for (int g = 1; g <= 5; ++g)
    for (int y = W.b; y <= W.F; ++y) {
      double averted = 0;
      for (int c = 1; c <= CS_NumCauses; ++c) averted += W.SeqAvertedFrac(0, c, g, y);
      W.AgeMortRed(1, g, y) = W.BaseAgeMort[g];
      W.AgeMortRed(2, g, y) = averted;
      W.AgeMortRed(3, g, y) = (1 - averted) * W.BaseAgeMort[g];
    }
}

void CSFitYearCurves(TCSWork& W) {
  double L[4] = {0, 0, 0, 0};  // a point that is not positive keeps the logarithm of the year before
  for (int y = W.b; y <= W.F; ++y) {
    auto p = [&](int g) { return W.AgeMortRed(3, g, y); };
    const double P[4] = {0, p(1), 1 - (1 - p(1)) * (1 - p(2)) * (1 - p(3)),
                         1 - (1 - p(1)) * (1 - p(2)) * (1 - p(3)) * (1 - p(4)) * (1 - p(5))};
    for (int i = 1; i <= 3; ++i)
      if (P[i] > 0) L[i] = std::log(P[i]);
    const Curve k = Fit(L, W.BaseCurveTable);
    for (int j = 1; j <= 10; ++j) W.YearCurveQ(j, y) = k.Q(6.0 * j);
  }
}

void CSCalcDeathShares(TCSWork& W) {
  for (int y = W.b; y <= W.F; ++y) {
    auto p = [&](int g) { return W.AgeMortRed(3, g, y); };
    auto Q = [&](int k) { return W.YearCurveQ(k, y); };
    double survive = 1, share[6] = {0, 0, 0, 0, 0, 0};
    for (int g = 1; g <= 5; ++g) {
      share[g] = survive * p(g);
      survive *= 1 - p(g);
    }
    const double U = 1 - survive;
    for (int g = 1; g <= 5; ++g) W.DeathShareByAge(g, y) = CSDiv(share[g], U);
    const double r2 = CSDiv(Q(6) - Q(4), 1 - Q(4));
    const double r3 = CSDiv(Q(8) - Q(6), 1 - Q(6));
    const double r4 = CSDiv(Q(10) - Q(8), 1 - Q(8));
    const double V = 1 - (1 - r2) * (1 - r3) * (1 - r4);
    const double age0 = W.DeathShareByAge(1, y) + W.DeathShareByAge(2, y) + W.DeathShareByAge(3, y);
    const double age1 = W.DeathShareByAge(4, y);
    const double rest = 1 - age0 - age1;
    W.DeathShareBySingleAge(0, y) = age0;
    W.DeathShareBySingleAge(1, y) = age1;
    W.DeathShareBySingleAge(2, y) = CSDiv(rest * r2, V);
    W.DeathShareBySingleAge(3, y) = CSDiv(rest * (1 - r2) * r3, V);
    W.DeathShareBySingleAge(4, y) = CSDiv(rest * (1 - r2) * (1 - r3) * r4, V);
  }
}

void CSCalcMortalityRates(TCSWork& W) {
  TCSData& d = W.D;
  for (int y = W.b; y <= W.F; ++y) {
    auto p = [&](int g) { return W.AgeMortRed(3, g, y); };
    auto Q = [&](int k) { return W.YearCurveQ(k, y); };
    d.survivalRate(0, y) = (1 - p(1)) * (1 - 0.75 * p(2)) * (1 - 7.0 / 24 * p(3));
    for (int x = 1; x <= 4; ++x)
      d.survivalRate(x, y) = 1 - CSDiv(Q(2 * x + 1) - Q(2 * x - 1), 1 - Q(2 * x - 1));
    d.MR(1, y) = 1000 * p(1);
    d.MR(2, y) = 1000 * (1 - (1 - p(1)) * (1 - p(2)) * (1 - p(3)));
    d.MR(3, y) = 1000 * (1 - (1 - p(1)) * (1 - p(2)) * (1 - p(3)) * (1 - p(4)) * (1 - p(5)));
    d.calculatedMortRates(2, y) = 1000 * CSDiv(Q(10) - Q(2), 1 - Q(2));
    d.calculatedMortRates(1, y) = d.MR(2, y) - d.MR(1, y);
  }
  // An impact base year before the coverage base year: coverage changes count from the coverage base year,
  // so the years before it have that year's rates (nothing is left of an earlier calculation).
  for (int y = CSFirstImpactYear(W); y < W.b; ++y) {
    for (int x = 0; x <= 4; ++x) d.survivalRate(x, y) = d.survivalRate(x, W.b);
    for (int k = 1; k <= 3; ++k) d.MR(k, y) = d.MR(k, W.b);
    for (int k = 1; k <= 2; ++k) d.calculatedMortRates(k, y) = d.calculatedMortRates(k, W.b);
  }
}
