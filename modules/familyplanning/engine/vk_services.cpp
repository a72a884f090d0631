/*
 * Turns women in union, prevalence and method mix into users, and from these works out acceptors,
 * costs, fee revenue, commodities, pregnancies and abortions, with results kept in the slot's
 * TVKData. Index 0 of an age, method or source dimension holds the total, and methods that are not
 * offered are skipped, so the user and cost steps leave their old values in place. Women in union
 * must be calculated first, because users are a share of them. CalcVKUsersAndCosts then projects
 * users and mortality for the whole period before it goes through the remaining steps year by
 * year. Growth rates come last, as they compare finished acceptors and users between years.
 */
#include "modules/familyplanning/engine/vk_services.h"

#include <cmath>

#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/engine/vk_fertility.h"
#include "modules/familyplanning/engine/vk_links.h"

namespace {

// Highest age index to loop to: 7 with age groups, otherwise 0, so that loops from 0 cover just
// the all-ages row.
int LastAge(const TVKData& d) {
  return d.AgeGroupOption == 2 ? 7 : 0;
}

// Pregnancy kind of the unintended pregnancies of need k: 3 for need 1, 2 for need 2.
int KindOfNeed(int k) {
  return k == 1 ? 3 : 2;
}

// The change of users from year y to the next; in the final year extrapolated from the year before (0
// when that year has no users, and in a projection of one year, which has no other year).
double ChangeOfUsers(const TVKData& d, int a, int m, int s, int y) {
  const double u = d.Users(a, m, s, y);
  if (y < d.FinalIndex) return d.Users(a, m, s, y + 1) - u;
  if (y == 1) return 0;
  const double before = d.Users(a, m, s, y - 1);
  // Assumes the last growth ratio repeats: 100 users and then 110 give 110 * 110 / 100 - 110 = 11
  // more.
  return before == 0 ? 0 : u * u / before - u;
}

// Users are women in union times prevalence times method share, both in percent. With needs, the
// two needs are added: 1000 women, need 1 with mix 50 and prevalence 20, need 2 with mix 25 and
// prevalence 40, give 1000 * (1000 + 1000) / 100 / 100 = 200. With age groups, row 0 is computed
// from its own prevalence and mix, not summed here from the groups.
void ProjectUsers(int p, TVKData& d, int y, bool needs) {
  if (d.AgeGroupOption == 2) AggregateVKAgeGroups(p, y);
  for (int j = LastAge(d); j >= 0; --j) {
    for (int m = 1; m <= 14; ++m) {
      if (!d.Methods[m]) continue;
      double u;
      if (needs)
        u = double(d.MWRA(j, y)) *
            (double(d.MethodMix(j, m, 1, y)) * d.prevalence(j, 1, y) +
             double(d.MethodMix(j, m, 2, y)) * d.prevalence(j, 2, y)) /
            100 / 100;
      else
        u = double(d.prevalence(j, 0, y)) * (double(d.MWRA(j, y)) * d.MethodMix(j, m, 0, y) / 100) / 100;
      d.Users(j, m, 0, y) = static_cast<float>(u);
      // Source 0 first: the named sources share the updated total.
      for (int s = 0; s <= d.num_of_sources; ++s)
        d.Users(j, m, s, y) = static_cast<float>(double(d.Users(j, m, 0, y)) * d.SourceMix(m, s, y) / 100);
    }
    for (int s = 0; s <= d.num_of_sources; ++s) {
      double sum = 0;
      for (int m = 1; m <= 14; ++m)
        if (d.Methods[m]) sum += d.Users(j, m, s, y);
      d.Users(j, 0, s, y) = static_cast<float>(sum);
    }
  }
}

// Percent of users lost per year. For sterilisation it rises with the average age of users: age 30
// gives exp(4.731 - 3.31831), about 4.1. For methods 4 and 6 it is the inverse of the duration of
// use: 4 years give 25, and a duration of 0 gives 0 instead of a division by zero. Other methods
// get 0.
void Discontinuation(TVKData& d, int y) {
  for (int m = 1; m <= 14; ++m) {
    if (!d.Methods[m]) continue;
    double r = 0;
    if (VKSterilisation(m))
      r = std::exp(0.1577 * d.AverageAge(m, y) - 3.31831);
    else if (m == 4 || m == 6)
      r = d.DurationOfUse(m, y) != 0 ? 100 / double(d.DurationOfUse(m, y)) : 0;
    d.DiscontinuationRate(m, y) = static_cast<float>(r);
  }
}

// Acceptors are the change in users plus the users lost in the year, never below 0. For all ages,
// 1000 users growing to 1050 with 25 percent discontinuation and mortality 0.01 need 50 + 1000 *
// 0.26 = 310. Source 0 is worked out from its own users, so it can differ from the sum of the
// named sources once one of those is raised to 0.
void ProjectAcceptors(TVKData& d, int y) {
  for (int m = 1; m <= 14; ++m) {
    if (!d.Methods[m]) continue;
    const double dr = double(d.DiscontinuationRate(m, y)) / 100;
    for (int s = 0; s <= d.num_of_sources; ++s) {
      if (d.AgeGroupOption != 2) {
        double a = 0;
        if (VKLongTermMethod(m))
          a = ChangeOfUsers(d, 0, m, s, y) + double(d.Users(0, m, s, y)) * (dr + d.MortalityRate(0, y));
        d.Acceptors(0, m, s, y) = static_cast<float>(a >= 0 ? a : 0);
        continue;
      }
      double total = 0;
      for (int a = 1; a <= 7; ++a) {
        const double u = d.Users(a, m, s, y);
        // Users ageing out of the group and into it from the one below.
        const double outflow = a == 7 ? u / 5 : (u + d.Users(a + 1, m, s, y)) / 10;
        const double inflow = a == 1 ? 0 : (u + d.Users(a - 1, m, s, y)) / 10;
        double T = 0;
        // The sterilisation rate is left out here because ageing is already counted by inflow and
        // outflow; the all-ages branch above has no such flows and uses the rate. Methods outside
        // these two cases keep T at 0.
        if (VKSterilisation(m))
          T = ChangeOfUsers(d, a, m, s, y) - inflow + outflow + u * d.MortalityRate(a, y);
        else if (m == 4 || m == 6)
          T = ChangeOfUsers(d, a, m, s, y) - inflow + outflow + u * (dr + d.MortalityRate(a, y));
        // Written as a negated comparison so that a NaN becomes 0 as well as a negative number.
        if (!(T >= 0)) T = 0;
        d.Acceptors(a, m, s, y) = static_cast<float>(T);
        // Adds the rounded, floored value that was stored, so a shrinking group does not offset
        // the acceptors of another.
        total += static_cast<float>(T);
      }
      d.Acceptors(0, m, s, y) = static_cast<float>(total);
    }
  }
}

// Long-term methods are costed per acceptor, the others per user. Fees of the others are per unit
// supplied, so revenue also takes the units per year: 100 users at cost 5, fee 0.02 and 120 units
// give gross 500, revenue 240 and net 260.
void Costs(TVKData& d, int y) {
  const int ns = d.num_of_sources;
  for (int s = 1; s <= ns; ++s) {
    for (int m = 1; m <= 14; ++m) {
      if (!d.Methods[m]) continue;
      const bool lt = VKLongTermMethod(m);
      const double base = lt ? d.Acceptors(0, m, s, y) : d.Users(0, m, s, y);
      const double gross = base * d.CostPerUA(m, s, y);
      const double revenue = lt ? double(d.Acceptors(0, m, s, y)) * d.Fees(m, s, y)
                                : double(d.Users(0, m, s, y)) * d.Fees(m, s, y) * d.UnitsPerCYP(m, y);
      d.GrossCost(m, s, y) = static_cast<float>(gross);
      d.Revenue(m, s, y) = static_cast<float>(revenue);
      d.NetCost(m, s, y) = static_cast<float>(double(d.GrossCost(m, s, y)) - d.Revenue(m, s, y));
    }
  }
  // Totals over methods (method 0) and over the named sources (source 0); source 0 of the inputs is not
  // used.
  for (VK_TMethodSourceYearArray* a : {&d.GrossCost, &d.Revenue, &d.NetCost}) {
    VK_TMethodSourceYearArray& c = *a;
    for (int s = 1; s <= ns; ++s) {
      // Totals are accumulated in place, so each is reset first; otherwise a second run would add
      // to the old figure.
      c(0, s, y) = 0;
      for (int m = 1; m <= 14; ++m)
        if (d.Methods[m]) c(0, s, y) += c(m, s, y);
    }
    for (int m = 1; m <= 14; ++m) {
      if (!d.Methods[m]) continue;
      c(m, 0, y) = 0;
      for (int s = 1; s <= ns; ++s) c(m, 0, y) += c(m, s, y);
    }
    // The grand total adds the per-source totals, so it must follow the first loop.
    c(0, 0, y) = 0;
    for (int s = 1; s <= ns; ++s) c(0, 0, y) += c(0, s, y);
  }
  for (int m = 1; m <= 14; ++m) {
    if (!d.Methods[m]) continue;
    d.Commodities(m, 0, y) = 0;
    for (int s = 1; s <= ns; ++s) {
      // One commodity per acceptor of a long-term method, otherwise users times units: 100 users
      // at 120 units need 12000.
      const float c = VKLongTermMethod(m)
                          ? d.Acceptors(0, m, s, y)
                          : static_cast<float>(double(d.Users(0, m, s, y)) * d.UnitsPerCYP(m, y));
      d.Commodities(m, s, y) = c;
      d.Commodities(m, 0, y) += c;
    }
  }
}

// Kind 0 is all pregnancies, kinds 2 and 3 the unintended ones and kind 1 the remainder. With
// AbortionOption 1 abortions come from the entered rates; otherwise they are a percentage of the
// unintended pregnancies.
void AbortionsAndPregnancies(int p, TVKData& d, int y, bool needs) {
  const int last = LastAge(d);
  // Under the prevalence goal by age group the all-ages pregnancies and abortions are the groups' total, as
  // the users and acceptors are.
  const bool groupsTotal = last == 7 && d.Goal == 3;
  if (d.AbortionOption == 1) {
    if (last == 0) {
      // The all-ages rate is a total over 35 reproductive years, so dividing by 35 gives one year:
      // 0.7 for 1000 women is 20 abortions. The rates by age below are per 1000 women instead.
      d.abortions(0, y) = static_cast<float>(double(d.TAR(0, y)) * d.WRA(0, y) / 35);
    } else {
      double sum = 0;
      for (int a = 1; a <= 7; ++a) {
        d.abortions(a, y) = static_cast<float>(double(d.TAR(a, y)) * d.WRA(a, y) / 1000);
        sum += d.abortions(a, y);
      }
      d.abortions(0, y) = static_cast<float>(sum);
    }
  }
  for (int j = groupsTotal ? 1 : 0; j <= last; ++j) {
    const double births = d.Births(j, y);
    const double ap = d.AbortionPercent(j, y);
    if (needs) {
      for (int k = 1; k <= 2; ++k) {
        const double b = VKFailureBirthShare(p, j, k, y) * births;
        const double c = b + VKUnmetNeedBirthShare(p, j, k, y) * births;
        // Births and abortions together are taken as 87 percent of pregnancies. Solving c + ap /
        // 100 * P = 0.87 * P for P gives this divisor: c = 47 and ap = 40 give 100. It needs ap
        // below 87.
        const double unintended = d.AbortionOption == 1 && k == 1 ? c / 0.87 : c / (0.87 - ap / 100);
        d.pregnancies(j, KindOfNeed(k), y) = static_cast<float>(b / 0.87 + unintended);
      }
    } else {
      // Without needs every unintended pregnancy is of kind 2.
      double unintended = VKFailureBirthShare(p, j, 0, y) * births;
      if (d.AbortionOption == 1) {
        // The entered abortions set a minimum for unintended pregnancies: 87 abortions need at
        // least 100.
        const double aborted = d.abortions(j, y) / 0.87;
        if (aborted > unintended) unintended = aborted;
      } else {
        // The abortions follow from these pregnancies below: nothing to compare them with.
        unintended = unintended / 0.87 + VKUnmetNeedBirthShare(p, j, 0, y) * births / 0.87;
      }
      d.pregnancies(j, 2, y) = static_cast<float>(unintended);
      d.pregnancies(j, 3, y) = 0;
    }
    // Has to stand between the unintended pregnancies it reads and the total below, which includes
    // these abortions.
    if (d.AbortionOption != 1)
      d.abortions(j, y) =
          static_cast<float>(ap * (double(d.pregnancies(j, 2, y)) + d.pregnancies(j, 3, y)) / 100);
    d.pregnancies(j, 0, y) = static_cast<float>((births + d.abortions(j, y)) / 0.87);
    // Kinds 1 to 3 add up to kind 0 unless the floor below applies.
    double rest = double(d.pregnancies(j, 0, y)) - d.pregnancies(j, 2, y) - d.pregnancies(j, 3, y);
    if (d.AbortionOption != 1 && rest < 0) rest = 0;
    d.pregnancies(j, 1, y) = static_cast<float>(rest);
  }
  if (groupsTotal) {
    for (int kind = 0; kind <= 3; ++kind) {
      double sum = 0;
      for (int a = 1; a <= 7; ++a) sum += d.pregnancies(a, kind, y);
      d.pregnancies(0, kind, y) = static_cast<float>(sum);
    }
    double sum = 0;
    for (int a = 1; a <= 7; ++a) sum += d.abortions(a, y);
    d.abortions(0, y) = static_cast<float>(sum);
  }
}

}  // namespace

bool VKLongTermMethod(int m) {
  return m == 2 || m == 4 || m == 5 || m == 6;
}

bool VKSterilisation(int m) {
  return m == 2 || m == 5;
}

void CalcVKMWRA(int p) {
  TVKData& d = VKData(p);
  for (int y = 1; y <= d.FinalIndex; ++y) {
    if (d.AgeGroupOption == 1) {
      d.MWRA(0, y) = static_cast<float>(double(d.WRA(0, y)) * d.PercentInUnion(0, y) / 100);
      continue;
    }
    double sum = 0;
    for (int a = 7; a >= 1; --a) {
      d.MWRA(a, y) = static_cast<float>(double(d.WRA(a, y)) * d.PercentInUnion(a, y) / 100);
      sum += d.MWRA(a, y);
    }
    d.MWRA(0, y) = static_cast<float>(sum);
  }
}

void CalcVKMortalityRate(int p, int y) {
  TVKData& d = VKData(p);
  double sum = 0;
  for (int a = 1; a <= 7; ++a) {
    d.MortalityRate(a, y) = static_cast<float>(GetVKQMFemaleMortality(p, a, y));
    sum += d.MortalityRate(a, y);
  }
  // A plain mean of the seven groups, not weighted by their women. Only the all-ages branch of the
  // acceptors reads it.
  if (d.AgeGroupOption == 1) d.MortalityRate(0, y) = static_cast<float>(sum / 7);
}

void CalcVKMortalityRates(int p) {
  const int n = VKData(p).FinalIndex;
  for (int y = 1; y <= n; ++y) CalcVKMortalityRate(p, y);
}

// Scales the first-year cost by the regression: prevalence 20 gives 22.546 and prevalence 40 gives
// 16.529, so a first-year cost of 45.092 has factor 2 and becomes 33.058. Prevalence must not be 0
// in the first year or in year y.
void CalcVKCostRegression(int p, int y) {
  TVKData& d = VKData(p);
  // Held as a Single like the costs: a first-year cost set from the regression gives the factor 1 exactly
  // when the calculation runs again.
  const float base1 = static_cast<float>(240.68 / d.prevalence(0, 0, 1) + 10.512);
  for (int m = 1; m <= 14; ++m) {
    if (!d.Methods[m]) continue;
    for (int s = 0; s <= d.num_of_sources; ++s) {
      double factor;
      // Rhythm, traditional methods and withdrawal keep a cost of 0.
      if (d.CostPerUA(m, s, 1) != 0 || m == 8 || m == 9 || m == 12) {
        factor = double(d.CostPerUA(m, s, 1)) / base1;
      } else {
        // A missing first-year cost is filled in the input itself, so later calls find it there.
        d.CostPerUA(m, s, 1) = base1;
        factor = 1;
      }
      if (y != 1)
        d.CostPerUA(m, s, y) = static_cast<float>((240.68 / d.prevalence(0, 0, y) + 10.512) * factor);
    }
  }
}

void CalcVKUsersAndCosts(int p) {
  TVKData& d = VKData(p);
  const bool needs = VKNeedOptionActive(p);
  // A separate loop, because the acceptors of a year read the users of the next.
  for (int y = 1; y <= d.FinalIndex; ++y) ProjectUsers(p, d, y, needs);
  CalcVKMortalityRates(p);
  for (int y = 1; y <= d.FinalIndex; ++y) {
    Discontinuation(d, y);
    ProjectAcceptors(d, y);
    // Must precede Costs, which reads the cost per user set here.
    if (d.CalcCostRegression) CalcVKCostRegression(p, y);
    Costs(d, y);
    AbortionsAndPregnancies(p, d, y, needs);
  }
}

void CalcVKGrowthRates(int p) {
  TVKData& d = VKData(p);
  const int n = d.FinalIndex;
  for (int m = 1; m <= 14; ++m) {
    const VK_TAgeMethodSourceYearArray& base = VKLongTermMethod(m) ? d.Acceptors : d.Users;
    for (int s = 0; s <= 10; ++s) {
      for (int j = 0; j <= 7; ++j) {
        // The year rows, their indexes checked once.
        const plat::ArrayRow<const float> from = base.Row(1, n, j, m, s);
        const plat::ArrayRow<float> rate = d.GrowthRate.Row(1, n - 1, j, m, s);
        for (int y = 1; y <= n - 1; ++y) {
          // A start of 0 gives a rate of 0 rather than a division by zero; 200 rising to 210 gives
          // 5.
          const double b = from[y];
          rate[y] = static_cast<float>(b == 0 ? 0 : (from[y + 1] / b - 1) * 100);
        }
        // The final year repeats the year before; a projection of one year has no change to show.
        d.GrowthRate(j, m, s, n) = n > 1 ? d.GrowthRate(j, m, s, n - 1) : 0;
      }
    }
  }
}
