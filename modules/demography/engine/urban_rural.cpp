/*
 * Divides a projected population into urban and rural cells, in place in the projection's data
 * slot; the last index of Pop and BigPop is 0 for the total, 1 for urban and 2 for rural. The
 * functions build on each other in the order written: age groups are scaled to the urban totals,
 * and single ages take the shares of their age groups. Rural is found as total less urban.
 */
#include "modules/demography/engine/urban_rural.h"

#include <algorithm>
#include <cmath>

#include "modules/demography/engine/qm_slots.h"

namespace {

// Logit steps work on shares strictly inside (0, 1): an empty or a fully urban group (or a share pushed
// outside by inconsistent inputs) is held at 0.001 or 0.999 instead of ending the calculation.
double ClampShare(double u) {
  return std::clamp(u, 0.001, 0.999);
}

// Needs u strictly between 0 and 1. The inverse is e^(2y) / (e^(2y) + 1): 0.8 gives 0.693, and
// e^1.386 = 4 leads back to 4/5.
double HalfLogit(double u) {
  return 0.5 * std::log(u / (1 - u));
}

}  // namespace

void ProjectQMUrbanTotals(int p) {
  TQMData& d = QMData(p);
  const int n = d.FinalIndex;
  const bool urgd = d.UrbanMethod == "URGD";
  const float d0 = static_cast<float>((d.UrbanGrowthRate - d.RuralGrowthRate) / 100);
  float dT = 0.044177f;
  if (d.Pop(0, 1, 0, 0) != 0)
    dT = static_cast<float>(0.044177 - 0.028274 * d.Pop(0, 1, 0, 1) / d.Pop(0, 1, 0, 0));
  for (int t = 2; t <= n; ++t) {
    for (int s = 1; s <= 2; ++s) {
      const double T = d.Pop(0, t, s, 0);
      if (!urgd) {
        d.Pop(0, t, s, 1) = T * d.UrbanPercent[t] / 100;
      } else {
        float g;
        if (t > 5) {
          g = dT;
        } else {
          // The target's weight is 0.2 at t = 2 and 0.8 at t = 5; from t = 6 the target applies
          // alone.
          const float h = static_cast<float>(0.2 * (t - 1));
          g = static_cast<float>((1 - h) * d0 + h * dT);
        }
        // A five-year step compounds the yearly difference: 0.03 becomes about 0.159.
        if (!d.SingleYearProjection) g = static_cast<float>(std::pow(1.0 + g, 5) - 1);
        const double Tprev = d.Pop(0, t - 1, s, 0);
        const double Uprev = d.Pop(0, t - 1, s, 1);
        const double Rprev = d.Pop(0, t - 1, s, 2);
        // Makes urban growth exceed rural growth by g within the total T: urban 40, rural 60, T =
        // 110 and g = 0.1 give 116 * 40 / 100 = 46.4, so urban grows 16% and rural 6%.
        d.Pop(0, t, s, 1) = Tprev != 0 ? (Rprev * g + T) * Uprev / Tprev : Uprev;
      }
      d.Pop(0, t, s, 2) = T - d.Pop(0, t, s, 1);
    }
    d.Pop(0, t, 0, 1) = d.Pop(0, t, 1, 1) + d.Pop(0, t, 2, 1);
    d.Pop(0, t, 0, 2) = d.Pop(0, t, 1, 2) + d.Pop(0, t, 2, 2);
  }
}

void ProjectQMUrbanAgeGroups(int p) {
  TQMData& d = QMData(p);
  const int n = d.FinalIndex;
  for (int s = 1; s <= 2; ++s) {
    double L[18];
    bool known[18];
    for (int g = 0; g <= 17; ++g) {
      const double total = d.Pop(g, 1, s, 0);
      const double urban = d.Pop(g, 1, s, 1);
      known[g] = total != 0 && urban != 0;
      L[g] = known[g] ? HalfLogit(ClampShare(urban / total)) : 0;
    }
    for (int t = 2; t <= n; ++t) {
      const double total = d.Pop(0, t, s, 0);
      const double P = ClampShare(total != 0 ? d.Pop(0, t, s, 1) / total : 0);
      // L[0] belongs to all ages. If that share moves from 0.5 to 0.8, D is 0.693 and a group at
      // 0.5 also reaches 0.8.
      const double D = HalfLogit(P) - L[0];
      double sum = 0;
      for (int g = 1; g <= 17; ++g) {
        if (!known[g]) continue;
        const double e2y = std::exp(2 * (L[g] + D));
        d.Pop(g, t, s, 1) = d.Pop(g, t, s, 0) * e2y / (e2y + 1);
        sum += d.Pop(g, t, s, 1);
      }
      // The shifted shares need not add up to the urban total, so one factor scales them all.
      const double k = sum > 0 ? d.Pop(0, t, s, 1) / sum : 0;
      for (int g = 1; g <= 17; ++g) {
        d.Pop(g, t, s, 1) *= k;
        d.Pop(g, t, s, 2) = d.Pop(g, t, s, 0) - d.Pop(g, t, s, 1);
      }
    }
  }
  for (int t = 2; t <= n; ++t)
    for (int g = 1; g <= 17; ++g)
      for (int a = 1; a <= 2; ++a) d.Pop(g, t, 0, a) = d.Pop(g, t, 1, a) + d.Pop(g, t, 2, a);
}

void SplitQMUrbanSingleAges(int p) {
  TQMData& d = QMData(p);
  const int n = d.FinalIndex;
  for (int x = 0; x <= 80; ++x) {
    const int g = std::min(x / 5 + 1, 17);
    for (int t = 1; t <= n; ++t) {
      for (int s = 0; s <= 2; ++s) {
        const double total = d.Pop(g, t, s, 0);
        // An empty group has no share to pass on, so a small one stands in and the division by
        // zero is avoided.
        double r = total != 0 ? d.Pop(g, t, s, 1) / total : 0.001;
        if (r == 1) r = 0.999;
        const double all = d.BigPop(x, t, s, 0);
        d.BigPop(x, t, s, 1) = static_cast<float>(all * r);
        d.BigPop(x, t, s, 2) = static_cast<float>(all - d.BigPop(x, t, s, 1));
      }
    }
  }
}
