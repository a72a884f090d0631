#include "modules/demography/engine/hiv_mtct.h"

#include <algorithm>
#include <utility>

#include "modules/demography/engine/life_tables.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_labels.h"

namespace {

// sums[i] + the means of slots 1..t of rows now[i] and before[i], each added in slot order, for every i < N.
// The sums are independent chains of additions: two groups to a vector, one to a lane, four slots loaded
// at a time (an odd group out is paired with itself, its second lane left). A mean halves (a + b) by
// multiplying by 0.5, which gives exactly the quotient by 2.
template <int N>
void AddMeans(double (&sums)[N], const float* const (&now)[N], const float* const (&before)[N], int t) {
  constexpr int pairs = (N + 1) / 2;
  const __m128d half = _mm_set1_pd(0.5);
  __m128d sum[pairs];
  for (int i = 0; i < pairs; ++i) sum[i] = _mm_set_pd(sums[std::min(2 * i + 1, N - 1)], sums[2 * i]);
  int d = 1;
  for (; d + 3 <= t; d += 4)
    for (int i = 0; i < pairs; ++i) {
      const int j = std::min(2 * i + 1, N - 1);
      __m128d a[4], b[4];
      QMPairLanes4(now[2 * i] + d, now[j] + d, a);
      QMPairLanes4(before[2 * i] + d, before[j] + d, b);
      for (int k = 0; k < 4; ++k) sum[i] = _mm_add_pd(sum[i], _mm_mul_pd(_mm_add_pd(a[k], b[k]), half));
    }
  for (; d <= t; ++d)
    for (int i = 0; i < pairs; ++i) {
      const int j = std::min(2 * i + 1, N - 1);
      const __m128d a = QMPairLanes(now[2 * i] + d, now[j] + d),
                    b = QMPairLanes(before[2 * i] + d, before[j] + d);
      sum[i] = _mm_add_pd(sum[i], _mm_mul_pd(_mm_add_pd(a, b), half));
    }
  for (int i = 0; i < pairs; ++i) {
    alignas(16) double lanes[2];
    _mm_store_pd(lanes, sum[i]);
    sums[2 * i] = lanes[0];
    if (2 * i + 1 < N) sums[2 * i + 1] = lanes[1];
  }
}

// Births to HIV-positive women of year index t: each mother's age group 15-19 .. 45-49 gives births in
// proportion to its HIV-positive women (mean of last and this year), with their relative fertility.
float BirthsToHIVPositiveWomen(int p, int t, const TQMStatePop& pop) {
  float B = 0;
  const double asfr0 = GetQMASFR(p, t, 0);
  if (asfr0 == 0) return B;
  // The HIV-positive women of each group (Pu, over its ages, states 2..7 and slots in that order) for the
  // seven groups side by side, age by age within the group.
  constexpr int groups = 7;  // u = 4..10
  double P[groups] = {}, N[groups] = {};
  plat::CheckRange(t, 1, pop.LastSlot());  // the slots the sums read
  for (int j = 0; j <= 4; ++j) {
    // As far as the last filled slot of the oldest age (45 + j) this year; last year it filled no more.
    const int last = QMLastFilledSlot(45 + j, t);
    for (int k = 2; k <= 7; ++k) {
      const float *now[groups], *before[groups];
      for (int i = 0; i < groups; ++i) {
        const int a = 5 * (i + 4) - 5 + j;
        now[i] = pop.Row(a, t, 2, k);
        before[i] = pop.Row(a, t - 1, 2, k);
      }
      AddMeans(P, now, before, last);
    }
    for (int i = 0; i < groups; ++i) {
      const int a = 5 * (i + 4) - 5 + j;
      N[i] += (double(pop.Row(a, t, 2, 1)[0]) + pop.Row(a, t - 1, 2, 1)[0]) / 2;
    }
  }
  for (int u = 4; u <= 10; ++u) {
    const double Pu = P[u - 4], Nu = N[u - 4];
    const double prev = Pu / (Pu + Nu);
    const double rel = GetQMHIVTFR(p, u);
    B = static_cast<float>(B + GetQMTFR(p, t) * Pu * rel / (rel * prev + (1 - prev)) *
                                   (GetQMASFR(p, t, u) / asfr0) / 5);
  }
  return B;
}

// Feeding shares of the mothers by method 1..3 in year index y: numbers (column 0) or else percentages
// (column 1), each made into shares; all on method 1 when neither is given.
void FeedingShares(int p, int y, double F[4]) {
  F[1] = 1;
  F[2] = F[3] = 0;
  for (int column = 0; column <= 1; ++column) {
    double sum = 0;
    for (int m = 1; m <= 3; ++m) sum += GetQMDistHIVMother(p, m, column, y);
    if (sum != 0) {
      for (int m = 1; m <= 3; ++m) F[m] = GetQMDistHIVMother(p, m, column, y) / sum;
      return;
    }
  }
}

}  // namespace

void TransmitQMMotherToChild(int p, int t, TQMSingleYearWork& work, TQMHIVYear& year) {
  TQMStatePop& pop = work.StatePop;

  // Births to HIV-positive women, after terminations of pregnancy (a percent when the flag is set, else a
  // number).
  float B = BirthsToHIVPositiveWomen(p, t, pop);
  const double abortion = GetQMPregTermAbortion(p, t);
  if (GetQMPregTermAbortionPerNum(p, t) != 0)
    B = static_cast<float>((1 - abortion / 100) * B);
  else
    B = static_cast<float>(B - abortion);
  if (B < 0) B = 0;
  SetQMChildNeedPMTCT(p, t, B);

  // Shares of the mothers by regimen; regimen 1 (no prevention) takes what the others leave.
  float R[7] = {0, 1, 0, 0, 0, 0, 0};
  double Num = 0;
  for (int r = 1; r <= 5; ++r) Num += GetQMDisHIVPreg(p, r, 0, t);
  if (Num != 0 && B != 0) {
    const double Den = std::max(double(B), Num);
    double sum = 0;
    for (int r = 2; r <= 5; ++r) sum += R[r] = static_cast<float>(GetQMDisHIVPreg(p, r, 0, t) / Den);
    if (sum > 1) sum = 1;
    R[1] = static_cast<float>(1 - sum);
  } else {
    double Pct = 0;
    for (int r = 1; r <= 5; ++r) Pct += GetQMDisHIVPreg(p, r, 1, t);
    if (Pct != 0)
      for (int r = 1; r <= 5; ++r) R[r] = static_cast<float>(GetQMDisHIVPreg(p, r, 1, t) / Pct);
  }
  SetQMChildOnPMTCT(p, t, B * (double(R[2]) + R[3] + R[4] + R[5]));
  double ptSum = 0;
  for (int r = 1; r <= 5; ++r) ptSum += GetQMProbMToCTransHIVData(p, r) * R[r];
  const float PT = static_cast<float>(ptSum);
  SetQMPerinatalTransmission(p, t, PT);

  // Feeding by method: women reached by a regimen feed as in year t, the others as in the first year.
  const bool byMethod = GetQMInfantFeedingType(p) == 1;
  float H[4] = {0, 0, 0, 0};
  if (byMethod) {
    double F[4], G[4];
    FeedingShares(p, t, F);
    FeedingShares(p, 1, G);
    for (int m = 1; m <= 3; ++m) H[m] = static_cast<float>((1 - R[1]) * F[m] + R[1] * G[m]);
  }

  const float Pn = static_cast<float>(GetQMPerinatalTransmission(p, t) * B / 100);

  // Breastfeeding transmission: monthly probabilities P[1..4].
  double P[5] = {0, 0, 0, 0, 0};
  for (int i = 1; i <= 4; ++i) P[i] = GetQMProbBFTransmission(p, i) / 100;
  const double md = GetQMMedDurBF(p);
  auto I = [&](int band, int column) { return GetQMInfantFeeding(p, band, column) / 100; };
  float c1 = 0;
  double kLater = 0;  // monthly probability from month 6 on (feeding by method)
  if (byMethod) {
    double x3 = (1 - R[5]) * H[2] * md / 6;
    double x2 = H[3] + H[1] > 0 ? H[1] * (1 - x3 - R[5]) / (H[3] + H[1]) : 0;
    const double k = P[1] * R[5] + P[2] * x2 + P[3] * x3;
    for (int m = 1; m <= 6; ++m)
      if (m < md) c1 = static_cast<float>(c1 + (1 - c1) * k);
    x3 = 0;
    x2 = H[3] + H[1] > 0 ? H[1] * (1 - R[5]) / (H[3] + H[1]) : 0;
    kLater = P[1] * R[5] + P[4] * x2;
    for (int m = 7; m <= 12; ++m)
      if (m < md) c1 = static_cast<float>(c1 + (1 - c1) * kLater);
  } else {
    // The two-month table: every month of a half-year transmits at the same rate.
    double e = (I(1, 1) + I(2, 1) + I(3, 1)) / 3;
    if (1 - e < R[5]) R[5] = static_cast<float>(1 - e);
    double x3 = (I(1, 2) + I(2, 2) + I(3, 2)) / 3;
    if (x3 > 1 - R[5] - e) x3 = 1 - R[5] - e;
    double x2 = std::max(0.0, 1 - x3 - R[5] - e);
    const double k = P[1] * R[5] + P[2] * x2 + P[3] * x3;
    c1 = static_cast<float>(6 * k);
    e = (I(4, 1) + I(5, 1) + I(6, 1)) / 3;
    if (1 - e < R[5]) R[5] = static_cast<float>(1 - e);
    x3 = (I(4, 2) + I(5, 2) + I(6, 2)) / 3;
    x2 = std::max(0.0, 1 - x3 - R[5] - e);
    const double k2 = P[1] * R[5] + P[4] * x2 + P[3] * x3;
    c1 = static_cast<float>(c1 + 6 * k2);
  }

  const float BF1 = static_cast<float>((double(B) - Pn) * c1);
  if (Pn > 0) SetQMPerinatalTransmission(p, t, (BF1 / double(Pn) + 1) * PT);
  SetQMNewInfantInfections(p, t, double(Pn) + BF1);
  SetQMAIDSBirths(p, t, 0, Pn);
  for (int s = 1; s <= 2; ++s) SetQMAIDSBirths(p, t, s, GetQMBirthSexShare(p, t, s) * double(Pn));

  // Newborns: the perinatally infected after the survival of their first year, the infected by
  // breastfeeding without it.
  double infected = 0;
  for (int s = 1; s <= 2; ++s) {
    const double births = GetQMAIDSBirths(p, t, s);
    float& s2 = pop(0, t, s, 2, 1);
    float& s7 = pop(0, t, s, 7, 1);
    s2 = static_cast<float>(GetQMSurvRateAtAge(p, t, s, 0) * births);
    s7 = static_cast<float>(GetQMBirthSexShare(p, t, s) * double(BF1));
    SetQMNewInfections(p, t, 1, s, births + s7);
    infected += births + s7;
    float& s1 = pop(0, t, s, 1, 1);
    s1 = static_cast<float>(s1 - (double(s2) + s7));
    if (s1 < 0) s1 = 0;
  }
  SetQMNewInfections(p, t, 1, 0, infected);
  for (int k : {1, 2, 7}) pop(0, t, 0, k, 1) = pop(0, t, 1, k, 1) + pop(0, t, 2, k, 1);

  // Second year of life: the share of all births still exposed and uninfected.
  float ex = 0;
  const double birthsAll = GetQMBirths(p, t, 0, 0);
  if (!(byMethod && md <= 12))
    ex = static_cast<float>(birthsAll > 0 ? (double(B) - Pn - BF1) / birthsAll : 0);
  float c2 = 0;
  double z = R[5];
  if (byMethod) {
    for (int m = 13; m <= 24; ++m)
      if (m < md) c2 = static_cast<float>(c2 + (1 - c2) * kLater);
  } else {
    for (int band = 6; band <= 11; ++band) {
      const double e = I(band, 1);
      if (1 - e < z) z = 1 - e;
      double x2 = 1 - z - e;
      if (x2 < 0) {
        z = std::max(0.0, R[5] + x2);
        x2 = 0;
      }
      const double k = P[1] * z + P[4] * (1 - z) * x2;
      c2 = static_cast<float>(c2 + (1 - c2) * 2 * k);
    }
  }
  for (int s = 1; s <= 2; ++s) {
    year.BF2[s] = static_cast<float>(pop(0, t - 1, s, 1, 1) * double(ex) * c2);
    pop(1, t, s, 7, 1) = year.BF2[s];
    pop(1, t, s, 1, 1) -= year.BF2[s];
    SetQMNewInfections(p, t, 1, s, GetQMNewInfections(p, t, 1, s) + year.BF2[s]);
  }

  // Third year of life.
  if (!(byMethod && md <= 24)) ex = static_cast<float>(ex - double(ex) * c2);
  float c3 = 0;
  if (byMethod) {
    for (int m = 25; m <= 36; ++m)
      if (m < md) c3 = static_cast<float>(c3 + (1 - c3) * kLater);
  } else {
    for (int band = 12; band <= 18; ++band) {
      const double e = I(band, 1);
      if (1 - e < z) z = 1 - e;
      double x2 = 1 - R[5] - e;
      if (x2 < 0) {
        z = std::max(0.0, R[5] + x2);
        x2 = 0;
      }
      const double k = P[1] * z + P[4] * (1 - z) * x2;
      c3 = static_cast<float>(c3 + (1 - c3) * 2 * k);
    }
  }
  for (int s = 1; s <= 2; ++s) {
    year.BF3[s] = static_cast<float>(pop(1, t - 1, s, 1, 2) * double(ex) * c3);
    pop(2, t, s, 7, 1) = year.BF3[s];
    pop(2, t, s, 1, 1) -= year.BF3[s];
    SetQMNewInfections(p, t, 1, s, GetQMNewInfections(p, t, 1, s) + year.BF3[s]);
  }
  SetQMNewInfections(p, t, 1, 0, GetQMNewInfections(p, t, 1, 1) + GetQMNewInfections(p, t, 1, 2));

  year.B = B;
  year.Pn = Pn;
}
