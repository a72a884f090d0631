// Steps 1-5: coverage change, vaccine efficacy at coverage, effective efficacy and exposure risks.

#include <algorithm>
#include <vector>

#include "modules/childsurvival/calc/cs_calc.h"
#include "modules/childsurvival/engine/cs_labels.h"

// Turns the coverage of each intervention into the figures the averted-death fractions are built
// from, by age group over the years b..F. CSCalcEffEfficacy has to run before CSCalcExposureRisk,
// which reads its table; the other steps depend only on the input data. The results go into the
// shared TCSWork tables, from which AvertedCell later reads them, except the flag for falling
// coverage, which goes into TCSData. That flag compares each year with the base year alone: 50,
// 70, 60 percent does not set it, 50, 40 does.
void CSCheckDecreasingCoverage(TCSWork& W) {
  const TCSData& d = W.D;
  bool dec = false;
  for (int i = 1; i <= CS_NumInterventions && !dec; ++i)
    for (int a = 1; a <= 5 && !dec; ++a)
      for (int y = W.b; y <= W.F && !dec; ++y)
        if (d.Coverage(i, a, W.b) > d.Coverage(i, a, y)) dec = true;
  W.D.DecCoverage = dec;
}

// Finds the coverage band k holding C and interpolates between the efficacies of its two columns.
// At C = 97, k is 1 and U is 100, so the result is column 10 less 3/5 of its distance to column 9;
// at 95 it is column 9 exactly.
void CSCalcVaccEffAtCov(TCSWork& W) {
  static constexpr double U[9] = {0, 100, 95, 90, 85, 80, 75, 70, 65};
  static constexpr double L[9] = {0, 95, 90, 85, 80, 75, 70, 65, 55};
  const TCSData& d = W.D;
  const int b = W.b, F = W.F;
  if (b > F) return;
  for (int i = 1; i <= CS_NumInterventions; ++i) {
    if (!W.Interv[i].Vaccine) continue;
    const int v = GetCSVaccineOfInterv(i);  // 0 raises the range error below
    for (int a = 1; a <= 5; ++a) {
      // The vaccine's efficacy by cause and coverage column, and the cause's row over b..F.
      double E[CS_NumCauses + 1][11];
      plat::ArrayRow<double> row[CS_NumCauses + 1];
      for (int c = 1; c <= CS_NumCauses; ++c) {
        for (int col = 1; col <= 10; ++col) E[c][col] = d.VaccineEff(2, v, c, col, a);
        row[c] = W.VaccEffAtCov.Row(b, F, v, c, a);
      }
      const plat::ArrayRow<const double> coverage = d.Coverage.Row(b, F, i, a);
      for (int y = b; y <= F; ++y) {
        const double C = coverage[y];
        int k = 1;
        while (k <= 8 && !(L[k] <= C)) ++k;
        // Under the lowest band limit, 55, the search ends with k = 9 and column 1 applies without
        // interpolation.
        for (int c = 1; c <= CS_NumCauses; ++c)
          row[c][y] = k <= 8 ? E[c][11 - k] - (E[c][11 - k] - E[c][10 - k]) * (U[k] - C) / 5 : E[c][1];
      }
    }
  }
}

// In percentage points, and negative where 46 is covered more widely than 45.
void CSCalcCovDiff45(TCSWork& W) {
  for (int a = 1; a <= 5; ++a)
    for (int y = W.b; y <= W.F; ++y) W.CovDiff45(a, y) = W.D.Coverage(45, a, y) - W.D.Coverage(46, a, y);
}

void CSCalcEffEfficacy(TCSWork& W) {
  const TCSData& d = W.D;
  const int b = W.b, F = W.F;
  // The max keeps F < b from turning into a huge unsigned size.
  std::vector<double> channels(size_t(std::max(F - b + 1, 0)));
  for (int i = 1; i <= CS_NumInterventions; ++i) {
    // The channels' relative efficacies and shares over b..F, checked once.
    double rel[5];
    plat::ArrayRow<const double> share[5];
    for (int m = 1; m <= 4; ++m) {
      rel[m] = d.RelEfficacy(2, i, m);
      share[m] = d.DelivModeDist.Row(b, F, i, m);
    }
    for (int y = b; y <= F; ++y) {
      double sum = 0;
      for (int m = 1; m <= 4; ++m) sum += rel[m] * share[m][y] / 100;
      // The channel sum depends on neither cause nor age, so it is formed once per intervention.
      // Relative efficacies 1 and 0.5 with shares of 60 and 40 percent give 0.8, which turns an
      // efficacy of 0.5 into 0.4.
      channels[size_t(y - b)] = sum;
    }
    // Year by year along each row of the cause and age group, its indexes checked once.
    for (int c = 1; c <= CS_NumCauses; ++c)
      for (int a = 1; a <= 5; ++a) {
        const double e = d.Efficacy(2, 1, i, c, a);
        const plat::ArrayRow<double> row = W.EffEfficacy.Row(b, F, i, c, a);
        for (int y = b; y <= F; ++y) row[y] = e * channels[size_t(y - b)];
      }
  }
}

void CSCalcExposureRisk(TCSWork& W) {
  struct Combo {
    int iv, cause, status;
  };
  static constexpr Combo combos[] = {{51, 8, 1},  {71, 8, 1},  {52, 8, 2},  {69, 8, 2}, {52, 9, 2},
                                     {51, 11, 1}, {71, 11, 1}, {51, 12, 1}, {52, 12, 2}};
  for (const Combo& k : combos)
    for (int a = 1; a <= 5; ++a) {
      const double H = W.D.HealthStatus(k.status, a);
      for (int y = W.b; y <= W.F; ++y) {
        const double e = W.EffEfficacy(k.iv, k.cause, a, y);
        // R is the risk without the intervention relative to the risk with it. With e = 0.5, R is
        // 2; if H is 20 percent, the exposed then account for 0.4 / 1.2, a third.
        const double R = CSDiv(1, 1 - e);
        W.ExposureRisk(1, k.iv, k.cause, a, y) = R;
        W.ExposureRisk(2, k.iv, k.cause, a, y) = CSDiv(H / 100 * R, H * (R - 1) / 100 + 1);
      }
    }
}
