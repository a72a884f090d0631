#include "modules/demography/engine/fertility_fit.h"

#include <algorithm>
#include <cmath>

#include "modules/demography/engine/life_tables.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/engine/qm_slots.h"

const double QMCoaleTrussellV[8] = {0, -0.069, -0.069, -0.279, -0.667, -1.042, -1.414, -1.671};

namespace {

// The running fit: its target total fertility and the half-width of its search interval.
double QMFitTarget = 0;
double QMFitHalfWidth = 0;

}  // namespace

double QMFertilityFitResidual(const TQMFertilityPattern& w, double x) {
  double sum = 0;
  for (int i = 1; i <= 7; ++i) sum += w[i] * std::exp(x * QMCoaleTrussellV[i]);
  return QMFitTarget - 5 * sum;
}

int FitQMFertilityPattern(TQMFertilityPattern& w, double TFR) {
  QMFitTarget = TFR;
  QMFitHalfWidth = std::log(2.0) / 0.069;
  const double b = QMFitHalfWidth;
  // The residual rises with x, since every coefficient is negative.
  if (!(QMFertilityFitResidual(w, b) > 0)) return QMFitTargetTooLow;
  if (TFR > 20) return QMFitTargetTooHigh;
  if (!(QMFertilityFitResidual(w, -b) < 0)) return QMFitTargetTooHigh;
  double lo = -b, hi = b, mid = 0;
  do {
    mid = (lo + hi) / 2;
    if (QMFertilityFitResidual(w, mid) >= 0)
      hi = mid;
    else
      lo = mid;
  } while (hi - lo > 0.0000001);
  double u[8];
  for (int i = 1; i <= 7; ++i) u[i] = w[i] * std::exp(mid * QMCoaleTrussellV[i]);
  if (!(u[1] < u[2])) return QMFitNoRise;
  if (!(u[7] < u[6] && u[6] < u[5] && u[5] < u[4])) return QMFitNoFall;
  int i1 = 1;
  while (i1 < 7 && u[i1] < u[i1 + 1]) ++i1;
  int i2 = 7;
  while (i2 > 1 && u[i2] < u[i2 - 1]) --i2;
  if (i1 != i2) return QMFitManyPeaks;
  for (int i = 1; i <= 7; ++i) w[i] = u[i];
  return QMFitOk;
}

void InterpolateQMFiveYearSeries(const plat::Array<float>& Five, plat::Array<float>& Annual) {
  const int K = Five.High();
  const int n = Annual.High();
  int q = 1;
  for (int k = 1; k <= K - 1; ++k) {
    q = 5 * (k - 1) + 1;
    if (q > n) break;
    Annual[q] = Five[k];
    const float step = (Five[k + 1] - Five[k]) / 5;
    for (int j = q + 1; j <= q + 4 && j <= n; ++j) Annual[j] = Annual[j - 1] + step;
  }
  const int last = 5 * (K - 1) + 1;
  if (last <= n) Annual[last] = Five[K];
  // The first three years of the last interval continue the yearly step of the interval before it; the
  // fourth year and the last point keep their interpolated values.
  const int lastStart = 5 * (K - 2) + 1;
  if (K >= 3) {
    const float prevStep = Annual[lastStart] - Annual[lastStart - 1];
    for (int m = 1; m <= 3 && lastStart + m <= n; ++m)
      Annual[lastStart + m] = Annual[lastStart] + m * prevStep;
  }
  // Years after the last time point (a span that is not a multiple of five) hold its value.
  for (int j = last + 1; j <= n; ++j) Annual[j] = Five[K];
}

void ConvertQMFiveYearToSingleYear(int p) {
  TQMData& d = QMData(p);
  const int K = (d.FinalYear - d.FirstYear) / 5 + 1;
  const int n = std::min(d.FinalYear - d.FirstYear + 1, 101);
  // 3 to 21 time points (spans of 10 to 104 years); checked before anything changes.
  plat::CheckRange(K, 3, 21);
  d.SingleYearProjection = true;
  d.FinalIndex = n;

  // Each series through buffers of its own, so nothing of one series can leak into the next.
  plat::Array<float> five(1, K), annual(1, n);
  auto convert = [&](auto get, auto set) {
    for (int k = 1; k <= K; ++k) five[k] = static_cast<float>(get(k));
    annual.Fill(0);
    InterpolateQMFiveYearSeries(five, annual);
    for (int j = 1; j <= n; ++j) set(j, static_cast<double>(annual[j]));
  };

  convert([&](int k) { return d.UrbanPercent[k]; }, [&](int j, double v) { d.UrbanPercent[j] = v; });
  convert([&](int k) { return d.TFR[k]; }, [&](int j, double v) { d.TFR[j] = v; });
  for (int g = 4; g <= 10; ++g)
    convert([&](int k) { return d.ASFR(k, g); }, [&](int j, double v) { d.ASFR(j, g) = v; });
  for (int j = 1; j <= n; ++j) {
    double sum = 0;
    for (int g = 4; g <= 10; ++g) sum += d.ASFR(j, g);
    d.ASFR(j, 0) = sum;
  }
  for (int s = 1; s <= 2; ++s)
    convert([&](int k) { return d.LE(k, s); }, [&](int j, double v) { d.LE(j, s) = v; });
  for (int s = 0; s <= 2; ++s)
    convert([&](int k) { return d.IMR(k, s); }, [&](int j, double v) { d.IMR(j, s) = v; });
  for (int s = 0; s <= 2; ++s)
    convert([&](int k) { return d.CMR(k, s); }, [&](int j, double v) { d.CMR(j, s) = v; });
  for (int i = 1; i <= 18; ++i)
    for (int s = 1; s <= 2; ++s)
      convert([&](int k) { return d.SurvRate(i, k, s); }, [&](int j, double v) { d.SurvRate(i, j, s) = v; });
  for (int g = 0; g <= 17; ++g)
    for (int s = 1; s <= 2; ++s)
      convert([&](int k) { return d.MigrRate(g, k, s); }, [&](int j, double v) { d.MigrRate(g, j, s) = v; });
  const int kind = d.PrevIncID != 0 ? 1 : 0;
  for (int g = 1; g <= 17; ++g)
    for (int s = 1; s <= 2; ++s)
      convert([&](int k) { return d.DistOfHIV(kind, g, s, k); },
              [&](int j, double v) { d.DistOfHIV(kind, g, s, j) = v; });

  if (!QMCSModuleActive()) {
    uint8_t ok = 0;
    InterpolateQMLifeTables(p, d.FinalIndex, ok);
  }
  d.ProjectionValid = false;
}
