// Steps 10, 11 and 13: the breastfeeding and growth-restriction risk tables, and the shares of the
// stunting reduction that each intervention caused, carried from the younger age groups into the older.

#include <cmath>

#include "modules/childsurvival/calc/cs_calc.h"

void CSCalcBFRiskTable(TCSWork& W) {
  const TCSData& d = W.D;
  for (int i : {1, 2, 8, 9}) {
    // The two neonatal rows take the values of the post-neonatal causes 8 and 9.
    const int s = i == 1 ? 8 : i == 2 ? 9 : i;
    for (int a = 1; a <= 5; ++a)
      for (int k = 1; k <= 4; ++k) {
        W.BFRiskTable(i, 1, k, a) =
            1 - CSDiv(d.ImpactBFOnMort(2, s, 1, k, a), d.ImpactBFOnMort(2, s, 1, 4, a));
        W.BFRiskTable(i, 2, k, a) = d.ImpactBFOnMort(2, s, 2, k, a);
      }
  }
}

void CSCalcIUGRRiskTable(TCSWork& W) {
  const TCSData& d = W.D;
  for (int c = 1; c <= 7; ++c) {
    W.IUGRRiskTable(c, 1) = 1 - CSDiv(1, d.RelRisksIUGR_LBW(2, c, 1, 1));
    W.IUGRRiskTable(c, 2) = d.RelRisksIUGR_LBW(2, c, 2, 1);
  }
}

namespace {

// The diarrhoea factors' shares of the stunting reduction through diarrhoea, k = 0 (breastfeeding) and
// 1..5 (interventions 45..49).
void DiarrhoeaShares(const TCSWork& W, int a, int y, double share[6]) {
  double Tb = 0, Ty = 0;
  for (int k = 0; k <= 5; ++k) {
    Tb += W.DiarIncFactor(k, a, W.b);
    Ty += W.DiarIncFactor(k, a, y);
  }
  for (int k = 0; k <= 5; ++k)
    share[k] =
        std::fabs(Tb - Ty) <= 0.0001 ? 0 : (1 - W.DiarIncFactor(k, a, y)) * W.StuntRedDiar(a, y) / (Tb - Ty);
}

// The carried shares of age group a (3 or 4) in year y: each non-growth-restriction share scaled so that
// with the carried growth-restriction shares they fill 1.
void CarryShares(TCSWork& W, int a, int y) {
  double N = W.StuntShare44(a, y) + W.StuntShare39(a, y) + W.StuntShare52(a, y);
  for (int m = 1; m <= 5; ++m) N += W.StuntShareDiar(m, a, y);
  double L = 0;
  for (int n = 1; n <= 4; ++n) L += W.StuntShareIUGRCarry(n, a, y);
  const double f = N != 0 ? (1 - L) / N : 0;
  W.StuntShare44Carry(a, y) = W.StuntShare44(a, y) * f;
  W.StuntShare39Carry(a, y) = W.StuntShare39(a, y) * f;
  W.StuntShare52Carry(a, y) = W.StuntShare52(a, y) * f;
  for (int m = 1; m <= 5; ++m) W.StuntShareDiarCarry(m, a, y) = W.StuntShareDiar(m, a, y) * f;
}

// Age groups 4 and 5: the own pathways plus the values carried from age group `from` (3 or 4).
void OlderAgeGroup(TCSWork& W, int a, int from, int y, const double share[6]) {
  const double C = W.StuntCarry(a, y);
  for (int n = 1; n <= 4; ++n)
    W.StuntShareIUGR(n, a, y) =
        W.IUGRPathShare(n, y) * W.StuntRedIUGR(a, y) + W.StuntShareIUGRCarry(n, from, y) * C;
  W.StuntShare44(a, y) = W.StuntShare44Carry(from, y) * C + W.StuntRed4243(a, y);
  for (int m = 1; m <= 5; ++m) W.StuntShareDiar(m, a, y) = share[m] + C * W.StuntShareDiarCarry(m, from, y);
  W.StuntShare39(a, y) = share[0] + C * W.StuntShare39Carry(from, y);
  W.StuntShare52(a, y) = W.StuntShare52Carry(from, y) * C + W.StuntRed52(a, y);
}

}  // namespace

void CSCalcStuntingShares(TCSWork& W) {
  const int b = W.b, F = W.F;
  for (int a = 1; a <= 5; ++a)
    for (int y = b; y <= F; ++y) {
      double share[6];
      DiarrhoeaShares(W, a, y, share);
      const double C = W.StuntCarry(a, y);
      if (a <= 3) {
        const bool first = a == 1;
        for (int n = 1; n <= 4; ++n)
          W.StuntShareIUGR(n, a, y) =
              W.IUGRPathShare(n, y) * W.StuntRedIUGR(a, y) + (first ? 0 : W.StuntShareIUGR(n, a - 1, y) * C);
        W.StuntShare44(a, y) = (first ? 0 : W.StuntShare44(a - 1, y) * C) + W.StuntRed4243(a, y);
        for (int m = 1; m <= 5; ++m)
          W.StuntShareDiar(m, a, y) = share[m] + (first ? 0 : C * W.StuntShareDiar(m, a - 1, y));
        W.StuntShare39(a, y) = share[0] + (first ? 0 : C * W.StuntShare39(a - 1, y));
        W.StuntShare52(a, y) = (first ? 0 : W.StuntShare52(a - 1, y) * C) + W.StuntRed52(a, y);
        if (a == 3) {
          for (int n = 1; n <= 4; ++n)
            W.StuntShareIUGRCarry(n, 3, y) = W.StuntShareIUGR(n, 3, y == b ? b : y - 1);
          CarryShares(W, 3, y);
        }
      } else if (a == 4) {
        OlderAgeGroup(W, 4, 3, y, share);
        for (int n = 1; n <= 4; ++n) {
          auto S = [&](int x) { return W.StuntShareIUGR(n, 4, x); };
          W.StuntShareIUGRCarry(n, 4, y) = y <= b + 2   ? 0
                                           : y == b + 3 ? (S(y - 1) / 2 + S(y)) / 2
                                                        : (S(y - 2) / 3 + S(y - 1) / 3 + S(y)) / 3;
        }
        CarryShares(W, 4, y);
        // Breastfeeding acts with a lag of three to five years.
        auto V = [&](int x) { return W.StuntShare39(4, x); };
        const double third = 1.0 / 3;
        const int k = y - b;
        W.StuntShare39Carry(4, y) = k <= 1   ? V(b)
                                    : k == 2 ? V(b) * third
                                    : k == 3 ? V(b) * third + V(b + 1) * third
                                    : k == 4 ? V(b) * third + V(b + 1) * third + V(b + 2) * third
                                             : V(y - 5) * third + V(y - 4) * third + V(y - 3) * third;
      } else {
        OlderAgeGroup(W, 5, 4, y, share);
      }
    }
}
