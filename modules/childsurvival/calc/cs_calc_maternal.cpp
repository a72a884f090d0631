// Steps 17 and 18 and the maternal results: maternal deaths averted by cause and intervention, with the
// abortion-related deaths that fewer abortions avert.

#include <algorithm>

#include "modules/childsurvival/calc/cs_calc.h"
#include "modules/childsurvival/engine/cs_links.h"

namespace {

constexpr int kAbortionCause = 5;

// Births of the year (all mothers' ages, both sexes), as the demography holds them.
double Births(const TCSWork& W, int y) {
  return CS_GetQMBirths(W.P, y, 0, 0);
}

// Coverage of interventions 4, 5 and 6 (the safe-abortion methods) in age group 1, percent.
double SafeAbortionCoverage(const TCSData& d, int y) {
  return d.Coverage(4, 1, y) + d.Coverage(5, 1, y) + d.Coverage(6, 1, y);
}

double AbortionReduction(const TCSWork& W, int y) {
  const TCSData& d = W.D;
  const int b = W.b;
  if (d.AbortCalcBirrane) {
    const double Ab = CS_GetVKAbortions(W.P, b);
    if (!(Ab > 0)) return 0;
    const double rb = CSDiv(Ab, Births(W, b)), ry = CSDiv(CS_GetVKAbortions(W.P, y), Births(W, y));
    return CSDiv(rb - ry, rb);
  }
  const double rb = d.AbortIncRatio[b];
  return rb > 0 ? (rb - d.AbortIncRatio[y]) / rb : 0;
}

}  // namespace

void CSCalcMatAverted(TCSWork& W) {
  const TCSData& d = W.D;
  const int b = W.b;
  // Each intervention's coverage of age group 1 over b..F, checked once.
  plat::ArrayRow<const double> cov[CS_NumInterventions + 1];
  for (int iv = 1; iv <= CS_NumInterventions; ++iv) cov[iv] = d.Coverage.Row(b, W.F, iv, 1);
  for (int mc = 1; mc <= CS_NumMatCauses; ++mc) {
    double eff[CS_NumInterventions + 1], adj[CS_NumInterventions + 1];
    for (int iv = 1; iv <= CS_NumInterventions; ++iv) {
      eff[iv] = d.MatEfficacy(2, 1, iv, mc);
      adj[iv] = d.MatEfficacy(2, 2, iv, mc);
    }
    auto E = [&](int iv) { return eff[iv]; };
    auto AF = [&](int iv) { return adj[iv]; };
    auto c = [&](int iv, int y) { return cov[iv][y] / 100; };
    auto Sum = [&](std::initializer_list<int> members, int y) {
      double s = 0;
      for (int j : members) s += E(j) * cov[j][y] / 100;
      return s;
    };
    const double Xb = Sum({28, 29, 30, 36}, b), Zb = Sum({4, 5, 6}, b);
    for (int y = b; y <= W.F; ++y) {
      double product = 1, sum = 0;
      for (int iv = 1; iv <= CS_NumInterventions; ++iv) {
        if (!W.Interv[iv].Maternal) continue;
        double v = 0;
        if (c(iv, b) == 1 && E(iv) == 0) {
          v = 0;
        } else if (iv == 31) {
          v = AF(mc == kAbortionCause ? 28 : 30) * CSDiv(Sum({28, 29, 30, 36}, y) - Xb, 1 - Xb);
          if (mc == kAbortionCause) v *= (100 - SafeAbortionCoverage(d, y)) / 100;
        } else if (iv == 3) {
          v = AF(4) * CSDiv(Sum({4, 5, 6}, y) - Zb, 1 - Zb);
        } else if (iv == 29 || iv == 30) {
          continue;  // their effect is that of the sum 31
        } else {
          v = CSDiv(c(iv, y) - c(iv, b), 1 - E(iv) * c(iv, b)) * E(iv) * AF(iv);
        }
        // As for the children: no intervention averts more than all of the cause's deaths (the sums 31 and 3
        // pass 1 when their members are all covered widely).
        v = std::min(v, 1.0);
        W.MatInterAvertedFrac(iv, mc, y) = v;
        sum += v;
        product *= 1 - v;
      }
      W.MatAvertedSum(mc, y) = sum;
      const double s = d.PercMatDeathsByCause[mc];
      if (mc == kAbortionCause) {
        const double R = AbortionReduction(W, y);
        W.AbortionRed[y] = R;
        W.MatAvertedFrac(mc, y) = s * (R + (1 - product) * (1 - R));
      } else {
        W.MatAvertedFrac(mc, y) = s * (1 - product);
      }
    }
  }
}

void CSAttributeMatAverted(TCSWork& W) {
  const TCSData& d = W.D;
  const TCSWork& w = W;
  const int b = W.b, F = W.F;
  // Each cause's and intervention's row over the years b..F, its indexes checked once.
  for (int mc = 1; mc <= CS_NumMatCauses; ++mc) {
    const plat::ArrayRow<const double> sum = w.MatAvertedSum.Row(b, F, mc),
                                       frac = w.MatAvertedFrac.Row(b, F, mc);
    for (int iv = 1; iv <= CS_NumInterventions; ++iv) {
      const plat::ArrayRow<const double> inter = w.MatInterAvertedFrac.Row(b, F, iv, mc);
      const plat::ArrayRow<double> out = W.MatAvertedByInterv.Row(b, F, iv, mc);
      for (int y = b; y <= F; ++y) {
        double v;
        if (mc == kAbortionCause) {
          // The part owed to fewer abortions goes to family planning (intervention 1).
          const double part = d.PercMatDeathsByCause[kAbortionCause] * W.AbortionRed[y];
          v = iv == 1 ? part : CSDiv((frac[y] - part) * inter[y], sum[y]);
        } else {
          v = CSDiv(inter[y], sum[y]) * frac[y];
        }
        out[y] = v;
      }
    }
  }
}

void CSCalcMatResults(TCSWork& W) {
  TCSData& d = W.D;
  for (int y = W.b; y <= W.F; ++y) {
    const double N = Births(W, y);
    double S = 0;
    for (int mc = 1; mc <= CS_NumMatCauses; ++mc) S += W.MatAvertedFrac(mc, y);
    d.MatMortRatioResult[y] = d.MatMortRatio * (1 - S);
    d.MatDeaths[y] = N * d.MatMortRatioResult[y] / 100000;
    const double Mp = d.MatMortRatio / 100000 * S * N;
    d.MatDeathsPrev[y] = Mp;
    const double A = d.AbortCalcBirrane ? CS_GetVKAbortions(W.P, y) : d.AbortIncRatio[y] * N / 100;
    d.NumAbortions(1, y) = A;
    d.NumAbortions(2, y) = (100 - SafeAbortionCoverage(d, y)) * A / 100;
    d.NumAbortions(3, y) = A - d.NumAbortions(2, y);
    for (int mc = 1; mc <= CS_NumMatCauses; ++mc) {
      d.MatDeathsPrevByCause(mc, y) = d.MatMortRatio * W.MatAvertedFrac(mc, y) / 100000 * N;
      double deaths =
          d.MatMortRatio / 100000 * N * d.PercMatDeathsByCause[mc] - d.MatDeathsPrevByCause(mc, y);
      if (deaths < 0) deaths = 0;  // a cause averted altogether, less rounding (as for the children)
      d.MatDeathsByCauseResults(mc, y) = deaths;
    }
    for (int iv = 1; iv <= CS_NumInterventions; ++iv) {
      double sum = 0;
      for (int mc = 1; mc <= CS_NumMatCauses; ++mc) sum += W.MatAvertedByInterv(iv, mc, y);
      d.MatDeathsPrevByInter(iv, y) = CSDiv(sum, S) * Mp;
    }
  }
}
