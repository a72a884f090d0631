#include "modules/demography/indicators/qm_indicators.h"

#include <cmath>

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/indicators/qm_indicator_sums.h"

using qmind::SumGroupSexes;
using qmind::SumPop;
using qmind::SumSexGroups;

namespace {

constexpr int kRowPrev15Plus = 43;
constexpr int kRowIncid15Plus = 45;

double Percent(double part, double whole) {
  return whole == 0 ? 0 : 100 * part / whole;
}

// Denominator of the crude rates: the year's population, or in a five-year projection after the first
// year index the mean of the year's and the previous year index's population (the rate is of the
// period between them).
double MidYearPop(int p, int y) {
  if (y == 1 || GetQMSingleYearProjection(p)) return GetQMPop(p, y, 0, 0, 0);
  return (GetQMPop(p, y, 0, 0, 0) + GetQMPop(p, y - 1, 0, 0, 0)) / 2;
}

double PerThousandOfMidYearPop(int p, int y, double events) {
  const double d = MidYearPop(p, y);
  return d == 0 ? 0 : events / d * 1000;
}

// Child survival's own mortality replaces the demography's from its coverage base year on, when the
// module is active.
bool ChildSurvivalIsSource(int p, int y) {
  return QMCSModuleActive() && y >= QMGetCSCovBYIndex(p);
}

double AidsDeathsAtAge0(int p, int y, int s) {
  if (s == 0) return GetQMAidsDeathsByAge(p, y, 0, 1) + GetQMAidsDeathsByAge(p, y, 0, 2);
  return GetQMAidsDeathsByAge(p, y, 0, s);
}

// HIV prevalence over the groups g1..g2 (the total area's population).
double HIVPrevalence(int p, int y, int s, int g1, int g2) {
  return Percent(SumSexGroups(GetQMHIV, p, y, s, g1, g2), SumPop(p, y, 0, s, g1, g2));
}

struct TIncidence {
  double value;
  int year;  // the year index whose incidence it is
};

// HIV incidence over the groups g1..g2, whose prevalence routine is `prevalence`. The first year index has
// no previous year: it shows the second year's incidence, unless there is no HIV in the first year.
TIncidence HIVIncidence(int p, int y, int s, int g1, int g2, double (*prevalence)(int p, int y, int s)) {
  if (y == 1) {
    if (prevalence(p, 1, s) == 0) return {0, 1};
    y = 2;
  }
  const double newInfections = SumGroupSexes(GetQMNewInfections, p, y, s, g1, g2);
  const double negative = SumPop(p, y - 1, 0, s, g1, g2) - SumSexGroups(GetQMHIV, p, y - 1, s, g1, g2);
  if (negative <= 0) return {0, y};
  const double r = 100 * newInfections / negative;
  return {r < 0 ? 0 : r, y};
}

}  // namespace

// ---- Fertility ----------------------------------------------------------------------------------------

double QMIndTFR(int p, int y) {
  return GetQMTFR(p, y);
}

double QMIndGRR(int p, int y) {
  return GetQMTFR(p, y) / (1 + GetQMSexBirthRatio(p, y) / 100);
}

double QMIndNRR(int p, int y) {
  // L(x): the female survival ratios of single ages 1..x+1 multiplied together; each five-year group's
  // share of fertility is spread evenly over its five ages.
  const double tfr = GetQMTFR(p, y);
  const double femaleShare = 1 + GetQMSexBirthRatio(p, y) / 100;
  double l = 1;
  for (int k = 1; k <= 15; ++k) l *= GetQMSurvRate(p, y, 2, k);
  double nrr = 0;
  for (int x = 15; x <= 49; ++x) {
    l *= GetQMSurvRate(p, y, 2, x + 1);
    nrr += tfr * (GetQMASFR(p, y, x / 5 + 1) / 5 / 100) * l / femaleShare;
  }
  return nrr;
}

double QMIndMeanAgeChildbearing(int p, int y) {
  double mean = 0;
  for (int g = 4; g <= 10; ++g) mean += GetQMASFR(p, y, g) / 100 * (5 * (g - 3) + 12.5);
  return mean;
}

double QMIndChildWomanRatio(int p, int y) {
  const double women = SumPop(p, y, 0, 2, 4, 10);
  return women == 0 ? 0 : GetQMPop(p, y, 0, 0, 1) / women;
}

// ---- Mortality ----------------------------------------------------------------------------------------

double QMIndLEBothSexes(int p, int y) {
  const double total = GetQMPop(p, y, 0, 0, 0);
  if (total == 0) return 0;
  return (GetQMPop(p, y, 0, 1, 0) * GetQMAdjLE(p, y, 1) + GetQMPop(p, y, 0, 2, 0) * GetQMAdjLE(p, y, 2)) /
         total;
}

double QMIndCMRWithAIDS(int p, int y, int s) {
  const double births = GetQMBirths(p, y, 0, s);
  if (births == 0) return 0;
  const double m = ChildSurvivalIsSource(p, y) ? QMGetCSMR(p, 3, y) : GetQMCMR(p, y, s);
  return (GetQMAIDSDeaths(p, y, 1, s) + births * m / 1000) / (births / 1000);
}

double QMIndIMRWithAIDS(int p, int y, int s) {
  const double births = GetQMBirths(p, y, 0, s);
  if (births == 0) return 0;
  const double m = ChildSurvivalIsSource(p, y) ? QMGetCSMR(p, 2, y) : GetQMIMR(p, y, s);
  return AidsDeathsAtAge0(p, y, s) / (births / 1000) + m;
}

// ---- Vital rates and counts ---------------------------------------------------------------------------

double QMIndCBR(int p, int y) {
  return PerThousandOfMidYearPop(p, y, GetQMBirths(p, y, 0, 0));
}

double QMIndCDR(int p, int y) {
  const double deaths = GetQMDeaths(p, y, 0, 1) + GetQMDeaths(p, y, 0, 2) + GetQMAIDSDeaths(p, y, 0, 1) +
                        GetQMAIDSDeaths(p, y, 0, 2);
  return PerThousandOfMidYearPop(p, y, deaths);
}

double QMIndNetMigrRate(int p, int y) {
  return PerThousandOfMidYearPop(p, y, GetQMMigrRate(p, y, 1, 0) + GetQMMigrRate(p, y, 2, 0));
}

double QMIndMigrants(int p, int y, int s, int g) {
  if (s == 0) return GetQMMigrRate(p, y, 1, g) + GetQMMigrRate(p, y, 2, g);
  return GetQMMigrRate(p, y, s, g);
}

double QMIndBirths(int p, int y, int s) {
  return GetQMBirths(p, y, 0, s);
}

double QMIndDeaths(int p, int y, int g, int s) {
  if (s == 0)
    return GetQMDeaths(p, y, g, 1) + GetQMDeaths(p, y, g, 2) + GetQMAIDSDeaths(p, y, g, 1) +
           GetQMAIDSDeaths(p, y, g, 2);
  return GetQMDeaths(p, y, g, s) + GetQMAIDSDeaths(p, y, g, s);
}

double QMIndNaturalIncrease(int p, int y) {
  return (QMIndCBR(p, y) - QMIndCDR(p, y)) / 10;
}

double QMIndGrowthRate(int p, int y, int a) {
  if (a == 0) return (QMIndCBR(p, y) - QMIndCDR(p, y) + QMIndNetMigrRate(p, y)) / 10;
  // An urban or rural area: the change to the next year index, in the final year from the previous one.
  // A projection of one year index has neither; an empty area has no growth rate. Both answer 0.
  int from = y;
  int to = y + 1;
  if (y >= GetQMFinalIndex(p)) {
    if (y <= 1) return 0;
    from = y - 1;
    to = y;
  }
  const double base = GetQMPop(p, from, a, 0, 0);
  if (base == 0) return 0;
  return (GetQMPop(p, to, a, 0, 0) / base - 1) * 100;
}

double QMIndDoublingTime(int p, int y, int a) {
  const double r = QMIndGrowthRate(p, y, a);
  return r > 0 ? std::log(2.0) / std::log(1 + r / 100) : 0;
}

// ---- Age and sex structure ----------------------------------------------------------------------------

double QMIndPctPop1549(int p, int y, int a) {
  return Percent(SumPop(p, y, a, 0, 4, 10), GetQMPop(p, y, a, 0, 0));
}

double QMIndPctPop1564(int p, int y, int a) {
  return Percent(SumPop(p, y, a, 0, 4, 13), GetQMPop(p, y, a, 0, 0));
}

double QMIndPctPop65Plus(int p, int y, int a) {
  return Percent(SumPop(p, y, a, 0, 14, 17), GetQMPop(p, y, a, 0, 0));
}

double QMIndPctWomen1549(int p, int y, int a) {
  return Percent(SumPop(p, y, a, 2, 4, 10), GetQMPop(p, y, a, 2, 0));
}

double QMIndSexRatio(int p, int y, int a) {
  return Percent(GetQMPop(p, y, a, 1, 0), GetQMPop(p, y, a, 2, 0));
}

double QMIndDependencyRatio(int p, int y, int a) {
  const double working = SumPop(p, y, a, 0, 4, 13);
  if (working == 0) return 0;
  return (SumPop(p, y, a, 0, 1, 3) + SumPop(p, y, a, 0, 14, 17)) / working;
}

double QMSumPopAges(int p, int y, int a, int s, int x1, int x2) {
  double sum = 0;
  for (int x = x1; x <= x2; ++x) sum += GetQMBigPop(p, y, a, s, x);
  return sum;
}

double QMIndMedianAge(int p, int y, int a, int s) {
  const double half = GetQMPop(p, y, a, s, 0) / 2;
  int g = 0;
  double cumulated = 0;
  while (half > cumulated && g < 17) {
    ++g;
    cumulated += GetQMPop(p, y, a, s, g);
  }
  if (g == 17) return 0;  // a median in the open group 80+ is not computed
  const double inGroup = GetQMPop(p, y, a, s, g);
  if (inGroup == 0) return 0;  // also an empty population (g = 0)
  return 5 * (g - 1) + 5 * (half - (cumulated - inGroup)) / inGroup;
}

// ---- HIV ----------------------------------------------------------------------------------------------

double QMIndHIVPrev1549(int p, int y, int s) {
  return HIVPrevalence(p, y, s, 4, 10);
}

double QMIndHIVPrev1524(int p, int y, int s) {
  return HIVPrevalence(p, y, s, 4, 5);
}

double QMIndHIVPrev15Plus(int p, int y, int s) {
  const double prev = HIVPrevalence(p, y, s, 4, 17);
  SetQMPrevIncid15Plus(p, kRowPrev15Plus, y, s, prev);
  return prev;
}

double QMIndHIVIncidence1549(int p, int y, int s) {
  return HIVIncidence(p, y, s, 4, 10, QMIndHIVPrev1549).value;
}

double QMIndHIVIncidence1524(int p, int y, int s) {
  return HIVIncidence(p, y, s, 4, 5, QMIndHIVPrev1524).value;
}

double QMIndHIVIncidence15Plus(int p, int y, int s) {
  const TIncidence r = HIVIncidence(p, y, s, 4, 17, QMIndHIVPrev15Plus);
  SetQMPrevIncid15Plus(p, kRowIncid15Plus, r.year, s, r.value);
  return r.value;
}

double QMCumAIDSDeaths(int p, int n, int s) {
  double sum = 0;
  for (int t = 1; t <= n; ++t) sum += GetQMAIDSDeaths(p, t, 0, s);
  return sum;
}
