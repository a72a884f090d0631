#include "modules/demography/engine/beers.h"

#include "modules/demography/engine/qm_slots.h"

namespace {

// Beers' ordinary multipliers for subdividing five-year groups into single years, as published. Row i is
// single age i of the group the panel serves, column j the weight of group N(j + 1). Every row adds up to
// 0.2 (equal groups give equal single ages); the column of the served group adds up to 1 and every other
// column to 0, so the five single ages add up to the served group.
constexpr double kFirst[5][5] = {
    {+0.3333, -0.1636, -0.0210, +0.0796, -0.0283}, {+0.2595, -0.0780, +0.0130, +0.0100, -0.0045},
    {+0.1924, +0.0064, +0.0184, -0.0256, +0.0084}, {+0.1329, +0.0844, +0.0054, -0.0356, +0.0129},
    {+0.0819, +0.1508, -0.0158, -0.0284, +0.0115},
};
constexpr double kSecond[5][5] = {
    {+0.0404, +0.2000, -0.0344, -0.0128, +0.0068}, {+0.0093, +0.2268, -0.0402, +0.0028, +0.0013},
    {-0.0108, +0.2272, -0.0248, +0.0112, -0.0028}, {-0.0198, +0.1992, +0.0172, +0.0072, -0.0038},
    {-0.0191, +0.1468, +0.0822, -0.0084, -0.0015},
};
constexpr double kMiddle[5][5] = {
    {-0.0117, +0.0804, +0.1570, -0.0284, +0.0027}, {-0.0020, +0.0160, +0.2200, -0.0400, +0.0060},
    {+0.0050, -0.0280, +0.2460, -0.0280, +0.0050}, {+0.0060, -0.0400, +0.2200, +0.0160, -0.0020},
    {+0.0027, -0.0284, +0.1570, +0.0804, -0.0117},
};

// Applies a panel; `reversed` reads it with groups and single ages in reverse order (the next-to-last and
// last panels are the second and first panels seen from the other end).
void Apply(const double (&m)[5][5], bool reversed, const double (&n)[5], double (&o)[5]) {
  for (int i = 0; i < 5; ++i) {
    double v = 0;
    for (int j = 0; j < 5; ++j) v += reversed ? m[4 - i][4 - j] * n[j] : m[i][j] * n[j];
    o[i] = v;
  }
}

void Panel(const double (&m)[5][5], bool reversed, double N1, double N2, double N3, double N4, double N5,
           double& O0, double& O1, double& O2, double& O3, double& O4) {
  const double n[5] = {N1, N2, N3, N4, N5};
  double o[5];
  Apply(m, reversed, n, o);
  O0 = o[0];
  O1 = o[1];
  O2 = o[2];
  O3 = o[3];
  O4 = o[4];
}

// Writes single ages first..first+4 from the panel applied to groups G[g1..g1+4].
void SplitGroup(const double (&m)[5][5], bool reversed, const TQMGroupValues& G, int g1, TQMSingleValues& out,
                int first) {
  const double n[5] = {G[g1], G[g1 + 1], G[g1 + 2], G[g1 + 3], G[g1 + 4]};
  double o[5];
  Apply(m, reversed, n, o);
  for (int i = 0; i < 5; ++i) out[first + i] = o[i];
}

// Ages 5 to 80, shared by both variants.
void SplitFromFive(const TQMGroupValues& G, TQMSingleValues& out) {
  SplitGroup(kSecond, false, G, 1, out, 5);
  for (int i = 10; i <= 65; i += 5) SplitGroup(kMiddle, false, G, i / 5 - 1, out, i);
  SplitGroup(kSecond, true, G, 12, out, 70);
  SplitGroup(kFirst, true, G, 12, out, 75);
  out[80] = G[17];
}

}  // namespace

void QMBeersFirstPanel(double N1, double N2, double N3, double N4, double N5, double& O0, double& O1,
                       double& O2, double& O3, double& O4) {
  Panel(kFirst, false, N1, N2, N3, N4, N5, O0, O1, O2, O3, O4);
}

void QMBeersSecondPanel(double N1, double N2, double N3, double N4, double N5, double& O0, double& O1,
                        double& O2, double& O3, double& O4) {
  Panel(kSecond, false, N1, N2, N3, N4, N5, O0, O1, O2, O3, O4);
}

void QMBeersMiddlePanel(double N1, double N2, double N3, double N4, double N5, double& O0, double& O1,
                        double& O2, double& O3, double& O4) {
  Panel(kMiddle, false, N1, N2, N3, N4, N5, O0, O1, O2, O3, O4);
}

void QMBeersNextToLastPanel(double N1, double N2, double N3, double N4, double N5, double& O0, double& O1,
                            double& O2, double& O3, double& O4) {
  Panel(kSecond, true, N1, N2, N3, N4, N5, O0, O1, O2, O3, O4);
}

void QMBeersLastPanel(double N1, double N2, double N3, double N4, double N5, double& O0, double& O1,
                      double& O2, double& O3, double& O4) {
  Panel(kFirst, true, N1, N2, N3, N4, N5, O0, O1, O2, O3, O4);
}

void QMBeersSplit(const TQMGroupValues& Groups, TQMSingleValues& Singles) {
  SplitGroup(kFirst, false, Groups, 1, Singles, 0);
  SplitFromFive(Groups, Singles);
}

void SplitQMFirstGroupBySurvival(int p, int Sex, double N1, double& S0, double& S1, double& S2, double& S3,
                                 double& S4) {
  const TSurvMatrix& sv = QMData(p).SurvRate;
  double c[5];
  c[0] = sv(1, 1, Sex) * 2 * 1000;
  for (int i = 1; i < 5; ++i) c[i] = sv(i + 1, 1, Sex) * c[i - 1];
  const double total = c[0] + c[1] + c[2] + c[3] + c[4];
  S0 = c[0] / total * N1;
  S1 = c[1] / total * N1;
  S2 = c[2] / total * N1;
  S3 = c[3] / total * N1;
  S4 = c[4] / total * N1;
}

void QMBeersSplitWithSurvival(int p, const TQMGroupValues& Groups, TQMSingleValues& Singles, int Sex) {
  SplitQMFirstGroupBySurvival(p, Sex, Groups[1], Singles[0], Singles[1], Singles[2], Singles[3], Singles[4]);
  SplitFromFive(Groups, Singles);
}

void QMBeersSplitPopulation(int p, const TQMGroupValues& Groups, TQMSingleValues& Singles, int Sex) {
  QMBeersSplitWithSurvival(p, Groups, Singles, Sex);
  for (int g = 1; g <= 16; ++g) {
    const int first = 5 * (g - 1);
    double positive = 0;
    bool negative = false;
    for (int x = first; x < first + 5; ++x) {
      if (Singles[x] < 0)
        negative = true;
      else
        positive += Singles[x];
    }
    // A group below 0 is no population: the projection refuses it whatever its split.
    if (!negative || Groups[g] < 0) continue;
    // The group adds up to at least 0, so the ages above 0 hold at least what those below 0 lack.
    const double scale = Groups[g] / positive;
    for (int x = first; x < first + 5; ++x) Singles[x] = Singles[x] > 0 ? Singles[x] * scale : 0;
  }
}
