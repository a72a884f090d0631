// Steps 6-9 and 12: breastfeeding, growth restriction at birth, wasting, stunting and diarrhoea.

#include <algorithm>
#include <array>
#include <cmath>

#include "modules/childsurvival/calc/cs_calc.h"
#include "modules/childsurvival/calc/cs_normal.h"
#include "modules/childsurvival/engine/cs_links.h"

namespace {

// Works out how breastfeeding, growth at birth, wasting and stunting change with coverage, and
// what the change in wasting and stunting does to mortality from the nutrition causes.
// CSCalcBreastfeeding and CSCalcIUGR come before CSCalcStunting, which reads their pattern
// prevalences and birth outcome; CSCalcStuntingMortRed comes last, as it needs the stunting
// prevalence after the interventions. CSCalcWasting stands apart from that chain. Changes are
// measured against the base year b, whose values are captured in the first pass of the year loops,
// so those loops must start at b.
double Cov(const TCSData& d, int i, int a, int y) {
  return d.Coverage(i, a, y) / 100;
}

double Phi(double x) {
  return static_cast<double>(NormalCDF(0, 1, x));
}

double PhiInv(double p) {
  return static_cast<double>(NormalInverse(true, 0, 1, p));
}

using Bands = std::array<double, 5>;  // [1..4]

// Relative mortality of a population spread over the four bands: band 1 the reference.
double BandMortality(const Bands& band, const std::array<double, 5>& rr) {
  // Band 1 counts with risk 1, so rr[1] is not read. Bands 0.7, 0.2, 0.08, 0.02 with risks 2, 4
  // and 10 for bands 2 to 4 give 1.62.
  return rr[4] * band[4] + rr[3] * band[3] + rr[2] * band[2] + band[1];
}

// Must stay the same set as NutritionCause in cs_calc_averted.cpp, which decides for which causes
// the reductions written here are read.
constexpr int kNutritionCauses[] = {8, 9, 11, 12};

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Step 6

void CSCalcBreastfeeding(TCSWork& W) {
  TCSData& d = W.D;
  const int b = W.b;
  for (int a = 1; a <= 4; ++a) {
    std::array<double, 5> base{};  // the base-year prevalence of the patterns, percent
    // Copied before the year loop because that loop writes BreastfeedPrev for year b as well.
    for (int k = 1; k <= 4; ++k) base[k] = d.BreastfeedPrev(k, a, b);
    const double I1 = d.ImpactBFImprovement(2, 1, a);
    // Two directions: here the coverage of 39 gives the prevalence of the patterns; in the else
    // branch the entered prevalence gives back the coverage.
    if (d.EnterBFImproveData) {
      const bool young = a <= 2;
      // Odds of not breastfeeding exclusively (under six months), of not breastfeeding at all (older).
      const double O = young ? CSDiv(100 - base[1], base[1]) : CSDiv(base[4], 100 - base[4]);
      // Average odds factor, 1 for the covered and I1 for the rest. With I1 = 3, coverage rising
      // from 50 to 80 percent takes R from 2 to 1.4. For a young group with 40 percent exclusive,
      // O = 1.5 becomes Q = 1.05, and pattern 1 rises to about 48.8 percent.
      auto R = [&](int y) { return Cov(d, 39, a, y) + (1 - Cov(d, 39, a, y)) * I1; };
      const double Rb = R(b);
      // The pattern that takes up the gain: 1 for the young groups, 3 for the older ones.
      const int t = young ? 1 : 3;
      for (int y = b; y <= W.F; ++y) {
        const double Q = O * CSDiv(R(y), Rb);
        double s = 0;
        if (base[1] != 0) {
          const double share = 100 * Q / (Q + 1);
          s = young ? CSDiv((100 - base[1]) - share, 100 - base[1]) : CSDiv(base[4] - share, base[4]);
        }
        std::array<double, 5> next{};
        next[t] = base[t] + (100 - base[t]) * s;
        double T = 0;
        for (int k = 1; k <= 4; ++k)
          if (k != t) T += base[k];
        // The other patterns split what is left in proportion to their base values; if they were
        // all 0, the whole remainder goes to pattern 4.
        for (int k = 1; k <= 4; ++k)
          if (k != t) next[k] = T != 0 ? base[k] * (100 - next[t]) / T : (k == 4 ? 100 - next[t] : 0);
        for (int k = 1; k <= 4; ++k) {
          const double v = std::max(next[k], 0.0);
          W.BFPrevAfter(k, a, y) = v;
          d.BreastfeedPrev(k, a, y) = v;
          d.BFPrevalenceResult(k, a, y) = v;
        }
      }
    } else {
      const double I2 = d.ImpactBFImprovement(2, 2, a);
      const double Rb = Cov(d, 39, a, b) + (1 - Cov(d, 39, a, b)) * I1;
      // Rb and covB are taken first, since the loop overwrites this coverage from year b on.
      const double covB = d.Coverage(39, a, b);
      for (int y = b; y <= W.F; ++y) {
        double cov = covB;
        // With I1 = 1 coverage has no effect on the odds and the inversion would divide by zero,
        // so the base coverage is kept.
        if (I1 != 1) {
          const double dd = CSDiv(d.BreastfeedPrev(1, a, y) - base[1], 100 - base[1]);
          // Solves dd = I2 * (1 - R / Rb) for the coverage inside R. With I1 = 3, Rb = 2, I2 = 0.8
          // and pattern 1 going from 40 to 52 percent, dd is 0.2, R is 1.5 and the coverage is 75
          // percent.
          const double L = ((CSDiv(dd, I2) - 1) * Rb + I1) / (I1 - 1) * 100;
          cov = L <= 0 ? 0 : L >= 100 ? 100 : L;
        }
        d.Coverage(39, a, y) = cov;
      }
      for (int y = b; y <= W.F; ++y)
        for (int k = 1; k <= 4; ++k) {
          W.BFPrevAfter(k, a, y) = d.BreastfeedPrev(k, a, y);
          d.BFPrevalenceResult(k, a, y) = d.BreastfeedPrev(k, a, y);
        }
    }
  }
}

// ---------------------------------------------------------------------------------------------------------
// Step 7

namespace {

// The share of births that come before the mothers' cumulative fertility reaches 2 (birth order 1 and 2),
// from the fertility of the base year and the women of the first projection year.
double FirstBirthsShare(const TCSWork& W) {
  const int b = W.b;
  const double tfr = CS_GetQMTFR(W.P, b);
  std::array<double, 11> Fc{}, B{}, Bc{};  // groups 4..10 (15-19 .. 45-49); group 3 stands for "before"
  for (int g = 4; g <= 10; ++g) {
    const double f = CS_GetQMASFR(W.P, b, g) * tfr / 100;
    Fc[g] = Fc[g - 1] + f;
    // Births enter only as ratios to the total Bc[10], so a scale common to all the groups cancels
    // out.
    B[g] = CS_GetQMPop(W.P, 1, 2, g) * f;
    Bc[g] = Bc[g - 1] + B[g];
  }
  for (int g = 4; g <= 10; ++g) {
    if (Fc[g] < 2) continue;
    if (Fc[g] == Fc[g - 1]) return CSDiv(Bc[g - 1], Bc[10]);
    // Takes the part of the group's births that falls before cumulative fertility 2. If it goes
    // from 1.5 to 2.5, half count: with 300 births here, 500 before and 1000 in all, the share is
    // 0.65.
    return CSDiv((2 - Fc[g - 1]) / (Fc[g] - Fc[g - 1]) * B[g] + Bc[g - 1], Bc[10]);
  }
  return 0;
}

}  // namespace

void CSCalcIUGR(TCSWork& W) {
  TCSData& d = W.D;
  const int b = W.b;
  const double share = FirstBirthsShare(W);
  // Stored before the year loop because X15 reads it there.
  d.ImpactsIUGR_LBW(2, 2, 1) = d.HealthStatus(3, 0) * share / 100;
  struct Item {
    int iv, item;
  };
  // The order fixes the first index of IUGRPathShare, and CSAttributeAverted relies on it: 15, 17,
  // 14 and 12 are 1, 2, 3 and 4. Change both together.
  static constexpr Item items[] = {{15, 1}, {17, 2}, {14, 3}, {12, 4}};
  for (int y = b; y <= W.F; ++y) {
    std::array<double, 5> R{};
    for (int n = 0; n < 4; ++n) {
      const int i = items[n].iv;
      const double E = d.ImpactsIUGR_LBW(2, 1, items[n].item);
      // The change is relative to what the base coverage left. With E = 0.4 and coverage from 25
      // to 75 percent, this is 0.2 / 0.9, about 0.22.
      R[n + 1] = CSDiv(E * (Cov(d, i, 1, y) - Cov(d, i, 1, b)), 1 - Cov(d, i, 1, b) * E);
    }
    // The exposed share of births already holds the malaria exposure (status 3): it is not applied again.
    const double X15 = d.ImpactsIUGR_LBW(2, 2, 1) * R[1];
    const double X17 = d.PerCapitaInc[y] * R[2] / 100;
    const double X14 = d.ImpactsIUGR_LBW(2, 2, 4) * R[3];
    const double X12 = d.ImpactsIUGR_LBW(2, 2, 4) * R[4];
    const double S = X15 + X17 + X14 + X12;
    const double X[5] = {0, X15, X17, X14, X12};
    for (int n = 1; n <= 4; ++n) W.IUGRPathShare(n, y) = CSDiv(X[n], S);
    d.IUGRResult[y] = d.HealthStatus(4, 0) * (1 - X15) * (1 - X17) * (1 - X14) * (1 - X12) / 100;
  }
}

// ---------------------------------------------------------------------------------------------------------
// Step 8

void CSCalcWasting(TCSWork& W) {
  const TCSData& d = W.D;
  const int b = W.b;
  for (int a = 1; a <= 5; ++a) {
    const double I1 = d.ImpactsOnWasting(2, 1, a), I2 = d.ImpactsOnWasting(2, 2, a);
    const double K0 = d.Wasting[a] / 100;
    Bands base{0, 1, 0, 0, 0};
    for (int y = b; y <= W.F; ++y) {
      const double R = CSDiv(I1 * I2 * (Cov(d, 73, a, y) - Cov(d, 73, a, b)), 1 - I1 * Cov(d, 73, a, b));
      double Wy = d.Wasting[a] * (1 - R) / 100;
      // The normal quantile of 1 is infinite; the cap keeps h finite.
      if (Wy > 0.9999) Wy = 0.9999;
      Bands band{0, 1, 0, 0, 0};
      // A prevalence of 0 has no finite quantile either, so everyone stays in band 1.
      if (Wy != 0) {
        if (y == b) {
          const double h = PhiInv(Wy);
          // Cuts a normal distribution at steps of one standard deviation, with all of Wy in band
          // 4. Wy = 0.1587 gives h = -1 and bands of about 0.16, 0.34, 0.34 and 0.16.
          band = {0, 1 - Phi(h + 2), Phi(h + 2) - Phi(h + 1), Phi(h + 1) - Phi(h), Phi(h)};
        } else {
          const double top = base[1] + base[2];
          // In later years the children no longer wasted move to bands 1 and 2 in proportion to
          // their base sizes, and band 3 keeps its base share. With K0 = 0.10, Wy = 0.08 and base
          // bands 0.45 and 0.30, they become 0.462 and 0.308.
          band[1] = (K0 - Wy) * CSDiv(base[1], top) + base[1];
          band[2] = (K0 - Wy) * CSDiv(base[2], top) + base[2];
          band[3] = 1 - band[1] - band[2] - Wy;
          band[4] = Wy;
        }
      }
      if (y == b) base = band;
      const bool changed = Cov(d, 73, a, y) != Cov(d, 73, a, b);
      for (int c : kNutritionCauses) {
        // Unchanged coverage gives exactly 0, free of rounding from the band arithmetic.
        if (!changed) {
          W.WastingMortRed(c, a, y) = 0;
          continue;
        }
        const std::array<double, 5> rr{0, 1, d.RelRisksWasting(2, c, 1, 2, a),
                                       d.RelRisksWasting(2, c, 1, 3, a), d.RelRisksWasting(2, c, 1, 4, a)};
        W.WastingMortRed(c, a, y) = 1 - CSDiv(BandMortality(band, rr), BandMortality(base, rr));
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------------------
// Step 9

double CSStuntMedianHeight(int a) {
  static constexpr double m[6] = {0, 49.51595, 54.2058, 66.67735, 74.8819, 87.1157};
  return m[plat::CheckRange(a, 1, 5)];
}

double CSStuntHeightSD(int a) {
  static constexpr double sd[6] = {0, 1.8779, 1.95035, 2.20335, 2.4756, 3.1409};
  return sd[plat::CheckRange(a, 1, 5)];
}

namespace {

// An impact of 1 means no effect; the tolerance lets a stored value that is almost 1 count as
// such.
bool DiffersFromOne(double v) {
  return std::fabs(v - 1) > 0.0001;
}

}  // namespace

// For each age group and year, averages the relative odds of stunting by pathway (M1 to M5), turns
// their change since year b into reductions and combines them. The age groups must run upwards:
// each group from 2 on reads the results of the one before it, for the carry-over and for V.
void CSCalcStunting(TCSWork& W) {
  TCSData& d = W.D;
  const int b = W.b, F = W.F;
  const bool matrix = d.StuntingMatrixOn;
  // Per age group and year: the combined reduction C, the carried part V and, for age groups 3 and 4,
  // the prevalence G carried on.
  TCSArray<2> Cc = CSArray<double>(0, 5, b, std::max(F, b)), V = Cc, G = Cc;
  for (int a = 1; a <= 5; ++a) {
    const double Sb = d.Stunting(a, b) / 100;
    const double Ob = CSDiv(Sb, 1 - Sb);
    // Scales the base odds by My / Mb and returns the relative fall in prevalence, negative if the
    // odds rise. With Sb = 0.4 and My / Mb = 0.8, the odds go from 0.667 to 0.533, the prevalence
    // to 0.348, and the reduction is about 0.13.
    auto Red = [&](double My, double Mb) {
      const double Q = Ob * CSDiv(My, Mb);
      return CSDiv(Sb - Q / (1 + Q), Sb);
    };
    auto I = [&](int item) { return d.ImpactsOnStunting(2, item, 1, a); };
    const double RR1 = d.ImpactsOnStunting(2, 1, 1, 1);
    double M1b = 1, M2b = 1, M3b = 1, M4b = 1, M5b = 1;
    for (int y = b; y <= F; ++y) {
      // 1. Birth outcome (the neonatal month only).
      const double M1 = a == 1 ? 1 - d.IUGRResult[y] + d.IUGRResult[y] * RR1 : 1;
      // 2. Breastfeeding and the diarrhoea interventions on the incidence of diarrhoea.
      double risk = 0;
      for (int k = 1; k <= 4; ++k) risk += d.RelRisksDiarrhea(2, 1, k, a) * W.BFPrevAfter(k, a, y) / 100;
      // Written before riskB is read below, because in year b both are the same cell.
      W.BFDiarrRisk(a, y) = risk;
      for (int k = 1; k <= 5; ++k) {
        const double D1 = d.DiarrIncReduction(2, k, 1, a), D2 = d.DiarrIncReduction(2, k, 2, a);
        W.DiarIncFactor(k, a, y) =
            1 - CSDiv(D2 * D1 * (Cov(d, 44 + k, a, y) - Cov(d, 44 + k, a, b)), 1 - Cov(d, 44 + k, a, b) * D1);
      }
      const double riskB = W.BFDiarrRisk(a, b);
      // Without a base risk to change from, breastfeeding changes nothing: factor 1.
      W.DiarIncFactor(0, a, y) =
          a == 5 || riskB == 0 ? 1 : 1 - d.RelRisksDiarrhea(2, 2, 1, a) * (1 - risk / riskB);
      // 3. Complementary feeding (42, 43) by income.
      const double inc = d.PerCapitaInc[y] / 100;
      // The four weights add up to 1: income splits the children between 42 and 43, and coverage
      // splits each part into reached and not reached.
      const double M2 = I(5) * (1 - inc) * Cov(d, 42, a, y) + I(6) * (1 - inc) * (1 - Cov(d, 42, a, y)) +
                        I(7) * inc * Cov(d, 43, a, y) + I(8) * inc * (1 - Cov(d, 43, a, y));
      // 4. Zinc (52).
      const double M3 = I(10) * Cov(d, 52, a, y) + I(11) * (1 - Cov(d, 52, a, y));
      // 5. Diarrhoea incidence after the six factors.
      double inc6 = d.DiarIncidence[a];
      for (int k = 0; k <= 5; ++k) inc6 *= W.DiarIncFactor(k, a, y);
      d.DiarrheaIncResult(a, y) = inc6;
      // 6. Diarrhoea on stunting.
      const double M4 = std::pow(I(9), inc6);
      // 7. Carry-over from the younger age group.
      double M5 = 1;
      if (a >= 2 && a <= 4) {
        const double SA = d.StuntingAfterInterventions(a - 1, y);
        M5 = 1 - SA + SA * I(3);
      } else if (a == 5) {
        // Age group 5 takes the mean of three years of group 4. In years b and b + 1 that would
        // reach back before b, so the current year stands alone.
        const double L = y <= b + 1 ? G(4, y) : (G(4, y - 2) + G(4, y - 1) + G(4, y)) / 3;
        M5 = 1 - L + L * I(3);
      }
      if (y == b) {
        M1b = M1;
        M2b = M2;
        M3b = M3;
        M4b = M4;
        M5b = M5;
      }
      double r[5] = {0, 0, 0, 0, 0};  // IUGR, 42/43, 52, diarrhoea, carry-over
      // With the matrix on, the prevalence is the entered one for each year, so the reductions
      // stay 0.
      if (!matrix) {
        if (DiffersFromOne(a == 1 ? RR1 : 0)) r[0] = Red(M1, M1b);
        if (DiffersFromOne(I(5) * I(6) * I(7) * I(8))) r[1] = Red(M2, M2b);
        if (DiffersFromOne(I(10))) r[2] = Red(M3, M3b);
        if (DiffersFromOne(I(9))) r[3] = Red(M4, M4b);
        r[4] = Red(M5, M5b);
      }
      // 8.-9. Combined reduction and the prevalence after it.
      const double C = 1 - (1 - r[0]) * (1 - r[1]) * (1 - r[2]) * (1 - r[3]) * (1 - r[4]);
      // Stunting is in percent, the result a fraction. Reductions of 0.1 and 0.2 combine to C =
      // 0.28, taking 40 percent to 0.288.
      d.StuntingAfterInterventions(a, y) = matrix ? d.Stunting(a, y) / 100 : d.Stunting(a, b) * (1 - C) / 100;
      // 10. The pathways' shares of the combined reduction.
      const double T = r[0] + r[1] + r[2] + r[3] + r[4];
      // From here on r holds shares of the total, no longer reductions, so C has to be computed
      // before this. The StuntRed tables and StuntCarry therefore receive shares.
      if (T != 0)
        for (double& v : r) v /= T;
      W.StuntRedIUGR(a, y) = r[0];
      W.StuntRed4243(a, y) = r[1];
      W.StuntRed52(a, y) = r[2];
      W.StuntRedDiar(a, y) = r[3];
      W.StuntCarry(a, y) = r[4];
      // 11. What is carried on to the older age groups and later years.
      Cc(a, y) = C;
      // Leaves out the birth-outcome share in group 1; older groups count their own part in full
      // and the carried part only as far as V of the younger group. With C = 0.2, r[4] = 0.25 and
      // V(a - 1) = 0.1, V is 0.155.
      V(a, y) = a == 1 ? (1 - r[0]) * C : (1 - r[4]) * C + r[4] * C * V(a - 1, y);
      if (a == 3 || a == 4) {
        const int u = matrix ? y : b;
        // Keeps last year's part outside V and puts this year's V in place of last year's. With Cc
        // = 0.2 and V = 0.15 last year and V = 0.18 now, the reduction is 0.23. Year b has no
        // earlier year and takes its own prevalence.
        G(a, y) = y == b ? d.StuntingAfterInterventions(a, b)
                         : d.Stunting(a, u) * (1 - (Cc(a, y - 1) - V(a, y - 1) + V(a, y))) / 100;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------------------
// Step 12

void CSCalcStuntingMortRed(TCSWork& W) {
  TCSData& d = W.D;
  const int b = W.b;
  for (int a = 1; a <= 5; ++a) {
    Bands base{0, 1, 0, 0, 0};
    for (int y = b; y <= W.F; ++y) {
      const double K = d.StuntingAfterInterventions(a, y);
      Bands band{0, 1, 0, 0, 0};
      if (K != 0) {
        const double h = PhiInv(K);
        // Unlike in wasting, K covers bands 3 and 4 together. K = 0.1587 gives h = -1 and bands of
        // about 0.50, 0.34, 0.14 and 0.02.
        band = {0, 1 - Phi(h + 1), Phi(h + 1) - Phi(h), Phi(h) - Phi(h - 1), Phi(h - 1)};
        // Reads K as the share lying more than two standard deviations below the reference median.
        // With h = -1 the population's median is one standard deviation lower: 49.51595 - 1.8779 =
        // 47.63805 in age group 1.
        d.MedianHeightLength(a, y) = CSStuntMedianHeight(a) - (h + 2) * CSStuntHeightSD(a);
      } else {
        d.MedianHeightLength(a, y) = CSStuntMedianHeight(a);
      }
      if (y == b) base = band;
      for (int c : kNutritionCauses) {
        const std::array<double, 5> rr{0, 1, d.RelRisksStunting(2, c, 1, 2, a),
                                       d.RelRisksStunting(2, c, 1, 3, a), d.RelRisksStunting(2, c, 1, 4, a)};
        // Relative to the base-year bands, so it is negative when stunting has risen in a way that
        // raises the mortality.
        W.StuntingMortRed(c, a, y) = 1 - CSDiv(BandMortality(band, rr), BandMortality(base, rr));
      }
    }
  }
}
