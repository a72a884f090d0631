#include "modules/aidsimpact/engine/zr_orphans.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/engine/zr_links.h"
#include "platform/core/side_by_side.h"

namespace {

constexpr int kFirstOrphanYear = ZR_FirstOrphanYearIdx;
constexpr int kMaxChildAge = 18;

// Excess mortality of a child whose mother died: the year of age that ends at the child's age at the
// death, and the following one.
constexpr double kMotherDeathYearFactor = 3.2;
constexpr double kMotherNextYearFactor = 6.2;
// Births per father relative to an uninfected mother's partner: [mother HIV-negative, HIV-positive].
constexpr double kPartnerFertFactor[2] = {1.0, 0.64};
// Share of infected mothers among the partners of infected fathers: logistic in women's prevalence P.
constexpr double kPartnerC1 = 9.13404971128;
constexpr double kPartnerC0 = -0.838694494324521;

// The working series of one run; every series starts at 0.
struct TOrphanWork {
  std::array<double, 19> l{};  // child survivorship, age 0..18
  std::array<double, 19> m{};  // child mortality, age 1..18
  ZR_TParentDeaths women, men;
  plat::Array2<double> fertNeg{-14, 101, 4, 10};   // births per HIV-negative woman per single age
  plat::Array2<double> fertPos{-14, 101, 4, 10};   // per HIV-positive woman
  plat::Array2<double> fertLate{-14, 101, 4, 10};  // per woman in the last stage of infection
  std::array<double, 13> fertPattern{};            // shares of births per single age, groups 4..16
  plat::Array<double> birthsScale{-18, 101};
  plat::Array<float> femalePrevalence{-18, 101};        // women 15-44, a fraction
  plat::Array2<double> maternalAIDSRaw{1, 101, 0, 18};  // kind 1 before the risk factor
  plat::Array<double> transmission{1, 101};             // mother-to-child transmission, a fraction
};

// Mean survival ratio of both sexes of the people reaching age a in year y.
double BothSexesSurvival(int p, int y, int a) {
  return (double(ZRSurvRateAtAge(p, y, 1, a)) + ZRSurvRateAtAge(p, y, 2, a)) / 2;
}

bool IsPaternal(ZR_TParentVariant v) {
  return v == ZR_TParentVariant::PaternalAIDS || v == ZR_TParentVariant::PaternalOther;
}
bool IsAIDS(ZR_TParentVariant v) {
  return v == ZR_TParentVariant::MaternalAIDS || v == ZR_TParentVariant::PaternalAIDS;
}

void BuildParentDeaths(int p, ZR_TParentVariant variant, int n, ZR_TParentDeaths& series) {
  const int sex = IsPaternal(variant) ? 1 : 2;
  // The first variant of each sex starts the years before the projection from 0.
  if (IsAIDS(variant))
    for (int y = -14; y <= 0; ++y)
      for (int j = 12; j <= 100; ++j) series(y, j) = 0;
  std::array<double, 18> D{};
  for (int y = 1; y <= n; ++y) {
    for (int g = 1; g <= 17; ++g)
      D[g] = IsAIDS(variant) ? ZRAIDSDeaths(p, y, g, sex) : ZRDeaths(p, y, g, sex);
    ZRSpreadParentDeaths(variant, D, series, y);
  }
  if (!IsAIDS(variant)) ZRBackExtrapolateParentDeaths(variant, series);
}

// Women's fertility by HIV status, years -14..n, groups 15-19 .. 45-49.
void BuildFertilityByStatus(int p, int n, TOrphanWork& w) {
  for (int g = 4; g <= 10; ++g) {
    const double relative = ZRHIVTFR(p, g);
    for (int y = 1; y <= n; ++y) {
      const double f = double(ZRASFR(p, y, g)) / 100 * ZRTFR(p, y) / 5;
      const double q = double(ZRHIV(p, y, 2, g)) / ZRPop(p, y, 0, 2, g);
      w.fertNeg(y, g) = f / (q * (relative - 1) + 1);
    }
    for (int y = -14; y <= 0; ++y) w.fertNeg(y, g) = w.fertNeg(1, g);
    for (int y = -14; y <= n; ++y) {
      w.fertPos(y, g) = relative * w.fertNeg(y, g);
      w.fertLate(y, g) = w.fertNeg(y, g) * ZR_LateStageFertFactor[static_cast<size_t>(g - 4)];
    }
  }
}

void LoadMaternalPatternAndScale(int p, int n, TOrphanWork& w) {
  for (int g = 4; g <= 16; ++g) w.fertPattern[static_cast<size_t>(g - 4)] = double(ZRASFR(p, 1, g)) / 100 / 5;
  for (int y = 1; y <= n; ++y) w.birthsScale[y] = ZRTFR(p, y);
  for (int y = -18; y <= 0; ++y) w.birthsScale[y] = ZRTFR(p, 1);
}

// All births of the year divided by the births the men aged 15-64 would have at the paternal pattern.
void LoadPaternalPatternAndScale(int p, int n, TOrphanWork& w) {
  w.fertPattern = ZR_MaleFertPattern;
  for (int y = 1; y <= n; ++y) {
    double expected = 0;
    for (int g = 4; g <= 13; ++g)
      expected += double(ZRPop(p, y, 0, 1, g)) * w.fertPattern[static_cast<size_t>(g - 4)];
    w.birthsScale[y] = ZRBirths(p, y, 0, 0) / expected;
  }
  for (int y = -18; y <= 0; ++y) w.birthsScale[y] = w.birthsScale[1];
}

void BuildFemalePrevalence(int p, int n, TOrphanWork& w) {
  for (int y = 1; y <= n; ++y) {
    double hiv = 0, pop = 0;
    for (int g = 4; g <= 9; ++g) {
      hiv += ZRHIV(p, y, 2, g);
      pop += ZRPop(p, y, 0, 2, g);
    }
    w.femalePrevalence[y] = static_cast<float>(hiv / pop);
  }
  for (int y = 0; y >= -17; --y) w.femalePrevalence[y] = w.femalePrevalence[y + 1] / 100;
  w.femalePrevalence[-18] = 0;
}

// One single-orphan pass: kind 1 maternal AIDS, 2 maternal other causes, 3 paternal AIDS, 4 paternal other
// causes; then the new orphans, the orphans by age last birthday and the totals of the kind.
void RunPass(int p, int kind, int n, float riskFactor, TOrphanWork& w, TZrData& z) {
  const bool maternal = kind <= 2;
  const auto& shares = maternal ? ZR_MaternalBirthTimingShares : ZR_PaternalBirthTimingShares;
  const ZR_TParentDeaths& deaths = maternal ? w.women : w.men;
  const int lastParentAge = maternal ? 49 : 79;
  const double r = (kind == 1 || kind == 3) ? double(riskFactor) : 1.0;

  // Survival of a child to age a whose parent died when it was d; only the maternal passes raise the
  // child's mortality after the death.
  double S1[19][19] = {};
  for (int a = 0; a <= kMaxChildAge; ++a)
    for (int d = 0; d <= a; ++d) {
      double s = 1;
      for (int i = 1; i <= a; ++i) {
        const double f = !maternal    ? 1.0
                         : i == d     ? kMotherDeathYearFactor
                         : i == d + 1 ? kMotherNextYearFactor
                                      : 1.0;
        s *= std::exp(-w.m[static_cast<size_t>(i)] * f);
      }
      S1[a][d] = s;
    }

  std::array<double, 19> previousKind1{};
  for (int y = kFirstOrphanYear; y <= n; ++y) {
    const double P = w.femalePrevalence[y];
    const double e = std::exp(kPartnerC1 * P + kPartnerC0);
    const double wInf = e / (e + 1);
    // h[s][r]: the mother's status r (0 negative, 1 positive) given the birth's timing s in the father's
    // infection; births before his infection follow women's prevalence.
    double h[3][2] = {};
    if (kind == 3) {
      h[0][1] = (1 - wInf) * P / (1 - P);
      h[0][0] = 1 - h[0][1];
      h[1][0] = h[2][0] = 1 - wInf;
      h[1][1] = h[2][1] = wInf;
    }

    std::array<double, 19> M{};
    for (int a = 0; a <= kMaxChildAge; ++a) {
      const int b = y - a;  // the birth year
      // Kind 1: the fertility of the birth year by age group 4..10 (x = 15..49), checked once.
      plat::ArrayRow<const double> neg, pos, late;
      if (kind == 1) {
        neg = std::as_const(w).fertNeg.Row(4, 10, b);
        pos = std::as_const(w).fertPos.Row(4, 10, b);
        late = std::as_const(w).fertLate.Row(4, 10, b);
      }
      for (int k = 0; k <= a; ++k) {
        const int d = a - k;
        const int yd = y - k;  // the year of the parent's death
        const double pt = yd >= 1 ? w.transmission[yd] : 0;
        const double s1 = S1[a][d];
        const double s2 = ZR_ChildHIVSurvival[static_cast<size_t>(a)] * s1;
        const double R0 = shares[0][static_cast<size_t>(d)];
        const double R1 = shares[1][static_cast<size_t>(d)];
        const double R2 = shares[2][static_cast<size_t>(d)];
        // row[x - 15]: the parent's deaths in year yd at age x + d, x = 15..lastParentAge (x + d <= 97).
        const double* row = &deaths(yd, 15 + d);
        double sum = 0;
        if (kind == 1) {
          const double U = pt * s2 + (1 - pt) * s1;  // a child of an infected mother
          for (int x = 15; x <= lastParentAge; ++x) {
            const int g = x / 5 + 1;
            const double T = neg[g] * R0 * s1 + pos[g] * R1 * U + late[g] * R2 * U;
            sum += T * row[x - 15];
          }
          w.maternalAIDSRaw(y, a) += sum;
        } else {
          // Kinds 2..4: the parent's fertility pattern times a factor of the child, its birth year and the
          // parent's death.
          double K = 0;
          const double scale = w.birthsScale[b];
          if (kind == 2) {
            K = scale * s1;
          } else if (kind == 3) {
            const double Rs[3] = {R0, R1, R2};
            for (int s = 0; s <= 2; ++s)
              for (int rr = 0; rr <= 1; ++rr)
                K += Rs[s] * h[s][rr] * kPartnerFertFactor[rr] * scale * (pt * s2 + (1 - pt)) * s1;
          } else {
            K = (1 - P) * kPartnerFertFactor[0] * scale * s1 +
                P * kPartnerFertFactor[1] * scale * ((1 - pt) * s1 + pt * s2 * s1);
          }
          for (int x = 15; x <= lastParentAge; ++x)
            sum += w.fertPattern[static_cast<size_t>(x / 5 + 1 - 4)] * K * row[x - 15];
        }
        M[static_cast<size_t>(a)] += sum;
      }
    }

    for (int a = 0; a <= kMaxChildAge; ++a)
      z.Orphans(kind, a, y) = static_cast<float>(M[static_cast<size_t>(a)] * r);
    // New orphans: this year's orphans less last year's orphans one year younger who survived.
    for (int a = 0; a <= kMaxChildAge; ++a) {
      float v = 0;
      if (y > kFirstOrphanYear) {
        if (a == 0) {
          v = z.Orphans(kind, 0, y);
        } else {
          const double before =
              kind == 1 ? previousKind1[static_cast<size_t>(a - 1)] : double(z.Orphans(kind, a - 1, y - 1));
          v = static_cast<float>(z.Orphans(kind, a, y) - before * BothSexesSurvival(p, y, a));
        }
      }
      z.NewOrphans(kind, a, y) = v;
    }
    for (int a = 0; a <= kMaxChildAge; ++a)
      previousKind1[static_cast<size_t>(a)] = M[static_cast<size_t>(a)] * r;
  }

  // Children of completed age a counted as the mean of exact ages a and a + 1; totals of ages 0..17.
  const int parent = maternal ? 1 : 2;
  const int cause = (kind == 1 || kind == 3) ? 2 : 3;
  for (int y = kFirstOrphanYear; y <= n; ++y) {
    float total = 0, totalNew = 0;
    for (int a = 0; a <= 17; ++a) {
      z.AgeLastBDay(y, kind, a) = (z.Orphans(kind, a, y) + z.Orphans(kind, a + 1, y)) / 2;
      z.NewOrphanAgeLastBDay(y, kind, a) = (z.NewOrphans(kind, a, y) + z.NewOrphans(kind, a + 1, y)) / 2;
      total += z.AgeLastBDay(y, kind, a);
      totalNew += z.NewOrphanAgeLastBDay(y, kind, a);
    }
    z.TotalOrphans(parent, cause, y) = total;
    z.TotalNewOrphans(parent, cause, y) = totalNew;
  }
}

// All causes of one parent: AIDS plus other causes.
void AllCauseTotals(int parent, int n, TZrData& z) {
  for (int y = kFirstOrphanYear; y <= n; ++y) {
    z.TotalOrphans(parent, 1, y) = z.TotalOrphans(parent, 2, y) + z.TotalOrphans(parent, 3, y);
    z.TotalNewOrphans(parent, 1, y) = z.TotalNewOrphans(parent, 2, y) + z.TotalNewOrphans(parent, 3, y);
  }
}

// Dual orphans (kinds 5, 6 and 9) from a log-linear model of the share of children who lost both parents.
void DualOrphans(int p, int n, TOrphanWork& w, TZrData& z) {
  plat::Array2<double> pct(1, 101, 0, 17);     // percentage of the children of age a who are dual orphans
  plat::Array2<double> factor(1, 101, 0, 17);  // turns maternal x paternal other-cause orphans into duals
  plat::Array2<float> N(1, 101, 0, 17);        // children of single age a
  for (int y = kFirstOrphanYear; y <= n; ++y)
    for (int a = 0; a <= 17; ++a) N(y, a) = ZRSumPopAges(p, y, 0, 0, a, a);
  auto O = [&z](int kind, int a, int y) -> float& { return z.Orphans(kind, a, y); };

  for (int y = kFirstOrphanYear; y <= n; ++y) {
    const double L1 = std::log(std::max(100.0 * w.femalePrevalence[y - 1], 0.5));
    constexpr int lag = ZR_DualOrphanPrevalenceLag;
    const double Q = y > lag ? double(w.femalePrevalence[y - lag]) : 0.0;
    const double L3 = std::log(std::max(100 * Q, 0.5));
    // By age 0..14, the same for every tenth of the year: the logarithm of the product of the paternal and
    // the maternal orphan shares, and whether the factor follows this year's percentage.
    double logV[15];
    bool follows[15];
    for (int a = 0; a <= 14; ++a) {
      float v = static_cast<float>(((double(O(3, a, y)) + O(4, a, y)) / N(y, a)) *
                                   ((double(O(1, a, y)) + O(2, a, y)) / N(y, a)));
      // Only a share of 0 or less is raised, in the first year counted as in every later one: raising
      // every share below 0.01 there would give that year alone several times the dual orphans of the
      // years around it.
      if (v <= 0) v = 0.01f;
      logV[a] = std::log(100.0 * v);
      follows[a] = y == kFirstOrphanYear || double(O(3, a, y)) + O(1, a, y) < 10;
    }
    for (int s = 0; s <= 9; ++s) {
      for (int a = 0; a <= 17; ++a) {
        if (a >= 15) {  // ages 15 to 17 repeat age 14
          pct(y, a) = pct(y, a - 1);
          factor(y, a) = factor(y, a - 1);
          continue;
        }
        const double x = a + 0.5 + s / 10.0;
        const double zz =
            0.7539 * logV[a] + 1.3478 - 0.02108 * x - 0.1506 * L1 + 0.007225 * x * L1 + 0.09887 * L3;
        pct(y, a) += std::exp(zz) / 10;
        if (follows[a])
          factor(y, a) = pct(y, a);
        else
          factor(y, a) = factor(y - 1, a);
      }
    }
  }

  for (int y = kFirstOrphanYear; y <= n; ++y) {
    float total5 = 0, total6 = 0, new5 = 0, new6 = 0;
    for (int a = 0; a <= 17; ++a) {
      // The model's dual orphans of all causes; those of other causes come from their own factor, and
      // those with AIDS as a cause are the rest.
      const float modelled = static_cast<float>(N(y, a) * pct(y, a) / 100);
      if (factor(y, a) != 0) {
        O(6, a, y) =
            static_cast<float>(factor(y, a) * z.AgeLastBDay(y, 4, a) * z.AgeLastBDay(y, 2, a) / N(y, a));
        total6 += O(6, a, y);
      }
      // Dual orphans with AIDS as a cause cannot outnumber either parent's AIDS orphans, nor be fewer than
      // none. All dual orphans are those with AIDS as a cause and those of other causes: what the limits
      // take off the first is not counted in the total either, so every page's total is its two parts.
      const float diff = modelled - O(6, a, y);
      const float dual5 = diff < 0 ? 0.0f : std::min({diff, O(3, a, y), O(1, a, y)});
      O(5, a, y) = dual5;
      O(9, a, y) = dual5 + O(6, a, y);
      total5 += dual5;
      if (diff < 0) {
        // More dual orphans of other causes than the model's dual orphans: no new dual orphans are counted
        // at this age.
        for (int kind : {5, 6, 9}) z.NewOrphans(kind, a, y) = 0;
        continue;
      }

      float n5 = 0, n6 = 0;
      if (y > kFirstOrphanYear) {
        if (a == 0) {
          n5 = O(5, 0, y);
          n6 = O(6, 0, y);
        } else {
          const double q = O(1, a, y) != 0 ? w.maternalAIDSRaw(y, a) / O(1, a, y) : 0;
          const double sr = BothSexesSurvival(p, y, a);
          n5 = static_cast<float>(O(5, a, y) - O(5, a - 1, y - 1) * q * sr);
          n6 = static_cast<float>(O(6, a, y) - O(6, a - 1, y - 1) * sr);
        }
      }
      z.NewOrphans(5, a, y) = n5;
      z.NewOrphans(6, a, y) = n6;
      z.NewOrphans(9, a, y) = n5 + n6;
      new5 += n5;
      new6 += n6;
    }
    z.TotalOrphans(3, 2, y) = total5;
    z.TotalOrphans(3, 3, y) = total6;
    z.TotalOrphans(3, 1, y) = total5 + total6;
    z.TotalNewOrphans(3, 2, y) = new5;
    z.TotalNewOrphans(3, 3, y) = new6;
    z.TotalNewOrphans(3, 1, y) = new5 + new6;
  }
}

// All new orphans (kind 0): this year's orphans of every kind, each dual orphan counted once, less the
// survivors of last year's orphans one year younger, plus half of this year's AIDS deaths at that age.
void AllNewOrphans(int p, int n, TZrData& z) {
  auto C = [&z](int y, int a) {
    double c = 0;
    for (int group = 1; group <= 4; ++group) c += z.AgeLastBDay(y, group, a);
    return c - z.Orphans(9, a, y);
  };
  plat::Array<double> groups(0, 17), A(0, 80);
  for (int a = 0; a <= 17; ++a) z.NewOrphans(0, a, kFirstOrphanYear) = 0;
  for (int y = kFirstOrphanYear + 1; y <= n; ++y) {
    for (int g = 0; g <= 17; ++g) groups[g] = ZRAIDSDeaths(p, y, g, 0);
    ZRInterpolateSingleAges(groups, A);
    double running = 0;
    for (int a = 0; a <= 17; ++a) {
      const double v = a == 0 ? C(y, 0) : C(y, a) - BothSexesSurvival(p, y, a) * C(y - 1, a - 1) + A[a] / 2;
      z.NewOrphans(0, a, y) = static_cast<float>(v);
      running += z.NewOrphans(0, a, y);
      z.AllAIDSNewOrph(y, 4) = static_cast<float>(running);
    }
  }
}

// All, non-AIDS and AIDS orphans of every year 1..n.
void CombinedTotals(int p, int n, TZrData& z) {
  for (int y = 1; y <= n; ++y) {
    const double N0 = ZRSumPopAges(p, y, 0, 0, 0, 17);
    const double MA = z.TotalOrphans(1, 2, y), PA = z.TotalOrphans(2, 2, y), DA = z.TotalOrphans(3, 2, y);
    const double MN = z.TotalOrphans(1, 3, y), PN = z.TotalOrphans(2, 3, y), DN = z.TotalOrphans(3, 3, y);
    z.AllAIDSOrph(y, 6) = static_cast<float>(
        (MA / N0 + PA / N0 - DA / N0 + (PN / N0) * (MA / N0) + (MN / N0) * (PA / N0)) * N0);
    z.AllAIDSOrph(y, 5) = static_cast<float>(MN + PN - DN);
    z.AllAIDSOrph(y, 4) = z.TotalOrphans(1, 1, y) + z.TotalOrphans(2, 1, y) - z.TotalOrphans(3, 1, y);
  }
}

}  // namespace

void ZRSpreadParentDeaths(ZR_TParentVariant variant, const std::array<double, 18>& D,
                          ZR_TParentDeaths& series, int y) {
  const bool paternal = IsPaternal(variant);
  const int lastAge = paternal ? 100 : 79;
  auto v = [&series, y](int j) -> double& { return series(y, j); };
  for (int j = 12; j <= lastAge; ++j) {
    if (j % 5 == 2) {  // a middle age
      if (paternal && j > 82) continue;
      v(j) = (j == 12 && variant == ZR_TParentVariant::MaternalOther) ? 0.0
                                                                      : D[static_cast<size_t>(j / 5 + 1)] / 5;
    } else if (j == 13 || j == 14) {
      v(j) = 0;
    } else if (j == 15) {
      v(j) = v(12) + 3.0 / 5 * (D[4] / 5 - D[3] / 5);
    }
  }
  // Between middle ages: a fifth of the difference of the neighbouring middle ages a year. Mothers' ages 78
  // and 79 and fathers' 78..81 step towards age 82.
  const int lastStep = paternal ? 81 : 79;
  for (int j = 16; j <= lastStep; ++j) {
    if (j % 5 == 2) continue;
    const int m = j - (j - 2) % 5;  // the middle age below j
    v(j) = v(j - 1) + (v(m + 5) - v(m)) / 5;
  }
  // Fathers' deaths of other causes fall linearly from age 82 to 0 at 87.
  if (variant == ZR_TParentVariant::PaternalOther)
    for (int j = 83; j <= 86; ++j) v(j) = v(j - 1) - v(82) / 5;
}

void ZRBackExtrapolateParentDeaths(ZR_TParentVariant variant, ZR_TParentDeaths& series) {
  const int firstAge = variant == ZR_TParentVariant::MaternalOther ? 16 : 15;
  for (int y = 0; y >= -14; --y) {
    for (int j = 12; j < firstAge; ++j) series(y, j) = 0;
    for (int j = firstAge; j <= 79; ++j) series(y, j) = series(y + 1, j) * series(1, j) / series(2, j);
  }
}

float ZROrphanRiskFactor(int p) {
  if (GetZROrphansRegionalPattern(p) != 1) return 1;
  double weighted = 0, size = 0;
  for (int k = 1; k <= 4; ++k) {
    weighted += double(GetZRRiskPopOrphans(p, k, 1)) * GetZRRiskPopOrphans(p, k, 2);
    size += GetZRRiskPopOrphans(p, k, 1);
  }
  return static_cast<float>(weighted / size / GetZRRiskPopOrphans(p, 4, 2));
}

void ZRChildSurvivorship(int p, std::array<double, 19>& l) {
  const double sbr = ZRSexBirthRatio(p, 1);
  // S(sex, x): the survival of the children who reach age x, as the demography applies it.
  auto S = [p](int sex, int x) { return ZRSurvivalToAge(p, 1, sex, x); };
  l[0] = 1;
  // Ages 1..4: the sexes weighted by their shares at birth.
  for (int x = 1; x <= 4; ++x)
    l[static_cast<size_t>(x)] = l[static_cast<size_t>(x - 1)] * (sbr * S(1, x) + 100 * S(2, x)) / (sbr + 100);
  // Ages 5..18: the sexes weighted by their population in the age group 5-9, 10-14 or 15-19.
  for (int x = 5; x <= kMaxChildAge; ++x) {
    const int g = x <= 9 ? 2 : x <= 14 ? 3 : 4;
    const double men = ZRPop(p, 1, 0, 1, g), women = ZRPop(p, 1, 0, 2, g);
    l[static_cast<size_t>(x)] =
        l[static_cast<size_t>(x - 1)] * (S(1, x) * men + S(2, x) * women) / (men + women);
  }
}

void ZRCalcOrphans(int p) {
  TZrData& z = ZRData(p);
  const int n = GetZRFinalIndex(p);
  plat::CheckRange(n, 0, ZR_MaxYearIdx);
  // Orphans are counted from the sixth year on: a shorter projection has nothing to count, and its working
  // series are not built (with one year there would be no second year to extrapolate from).
  if (n >= kFirstOrphanYear) {
    const auto w = std::make_unique<TOrphanWork>();
    ZRChildSurvivorship(p, w->l);
    for (int x = 1; x <= kMaxChildAge; ++x)
      w->m[static_cast<size_t>(x)] =
          -std::log(w->l[static_cast<size_t>(x)] / w->l[static_cast<size_t>(x - 1)]);
    for (int y = 1; y <= n; ++y) w->transmission[y] = ZRPerinatalTransmission(p, y);
    const float risk = ZROrphanRiskFactor(p);

    // The four single-orphan passes read the working series as they stand after the steps before each
    // (each kind's parent deaths built over the last kind's of that parent) and write only their own
    // kind's results and, the first, maternalAIDSRaw: each runs on its own copy of the series as it then
    // stands, the four at the same time.
    std::unique_ptr<TOrphanWork> kept[4];
    BuildParentDeaths(p, ZR_TParentVariant::MaternalAIDS, n, w->women);
    BuildFertilityByStatus(p, n, *w);
    kept[0] = std::make_unique<TOrphanWork>(*w);

    BuildParentDeaths(p, ZR_TParentVariant::MaternalOther, n, w->women);
    LoadMaternalPatternAndScale(p, n, *w);
    kept[1] = std::make_unique<TOrphanWork>(*w);

    BuildParentDeaths(p, ZR_TParentVariant::PaternalAIDS, n, w->men);
    LoadPaternalPatternAndScale(p, n, *w);
    BuildFemalePrevalence(p, n, *w);
    kept[2] = std::make_unique<TOrphanWork>(*w);

    BuildParentDeaths(p, ZR_TParentVariant::PaternalOther, n, w->men);
    kept[3] = std::make_unique<TOrphanWork>(*w);

    std::vector<std::function<void()>> passes;
    for (int kind = 1; kind <= 4; ++kind)
      passes.emplace_back([&, kind] { RunPass(p, kind, n, risk, *kept[kind - 1], z); });
    plat::RunSideBySide(passes);
    w->maternalAIDSRaw = kept[0]->maternalAIDSRaw;
    AllCauseTotals(1, n, z);
    AllCauseTotals(2, n, z);

    DualOrphans(p, n, *w, z);
    AllNewOrphans(p, n, z);
  }
  CombinedTotals(p, n, z);
}
