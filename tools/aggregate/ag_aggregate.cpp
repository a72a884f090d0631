#include "tools/aggregate/ag_aggregate.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_input_limits.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "modules/demography/module/qm_calc.h"
#include "platform/core/codepage.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "tools/common/tool_projection.h"
#include "framework/text_routines.h"

namespace {

constexpr int kErrorCaption = 1360;
constexpr int kInvalidText = 1364;
constexpr int kUnreadableFileText = 1363;
constexpr int kEndsEarlyText = 5019;
constexpr int kPrjFilesText = 1453;
constexpr int kTooManyText = 4484;
constexpr int kNoAIDSImpactText = 4485;
constexpr int kAggregatingText = 4486;
constexpr int kInfoCaption = 1494;
constexpr int kAggregateTitleText = 5048;
constexpr int kAggregateSavedText = 5050;
constexpr int kOutsideLimitsText = 5250;
constexpr int kLeftOutText = 5251;
constexpr int kModulesDifferText = 5305;
constexpr int kLacksModulesText = 5306;
constexpr int kOtherModulesText = 5307;
constexpr int kKeptFertilityText = 5323;
constexpr int kKeptMortalityText = 5348;
constexpr int kListLeftOutText = 5408;
constexpr int kAggregate = 1;  // the aggregate's slot
constexpr int kOther = 2;      // the slot of the projection being added
constexpr int kGroups = 18;    // age groups 0..18
constexpr int kAdultFirst = 4, kAdultLast = 17, kFertileLast = 10;
constexpr int kOldestAge = 80;  // single ages 0..80
// The largest share of an age group in the migrants of a sex that the migration editor takes, in percent.
constexpr double kMaxMigrantShare = 999;
// The modules whose calculation writes its own values into demography inputs the aggregate adds up:
// family planning the fertility, child survival the mortality, the HIV vaccine model the incidence.
const GB_TModSet kLinkedModules{GB_ModFamilyPlanning, GB_ModChildSurvival, GB_ModHIVVaccine};

void Error(const std::string& text) {
  GBMessageDlg(text, GetStr(kErrorCaption), GB_mkOk);
}

float Single(double v) {
  return static_cast<float>(v);
}

// Calculates the demography of slot p when its results are not valid, or in any case (always): results
// read from a file come without the mortality child survival put into the calculation. False when the
// calculation fails.
bool EnsureCalculated(int p, bool always = false) {
  return (!always && GetQMProjectionValid(p)) || QMCalcDriver(true, static_cast<uint8_t>(p));
}

// The names of the modules in `modules`, in id order, separated by commas; a module without a name of its
// own (one the planner does not choose) is not named.
std::string ModuleNames(const GB_TModSet& modules) {
  std::string names;
  for (int m = 1; m <= GB_MaxModules; ++m)
    if (modules.Contains(m) && !GetModuleName(m).empty())
      names += (names.empty() ? "" : ", ") + GetModuleName(m);
  return names;
}

bool HasAIDSImpact(int p) {
  GB_TModRec rec;
  GetGBModRec(p, GB_ModAIDSImpact, rec);
  return rec.Status == 1;
}

double AdultsOnTreatment(int p, int y) {
  double sum = 0;
  for (int a = kAdultFirst; a <= kAdultLast; ++a) sum += GetQMOnFL(p, y, 0, a) + GetQMOnSL(p, y, 0, a);
  return sum;
}

}  // namespace

double AgWeighted(double x, double xn, double wn, double W, int n, int NumPrj, AG_TZeroRule rule) {
  if (W == 0) {
    if (rule == AG_TZeroRule::Zero) return 0;
    return n == 1 ? xn / NumPrj : x + xn / NumPrj;
  }
  return n == 1 ? xn * wn / W : x + xn * wn / W;
}

// ---------------------------------------------------------------------------------------------------------
// Copies and sums

void TAgRun::StorePop(int n, int p) {
  auto block = std::make_unique<TPopBlock>(0, kGroups, 1, 101, 0, 2, 0, 2);
  for (int a = 0; a <= kGroups; ++a)
    for (int y = 1; y <= 101; ++y)
      for (int s = 0; s <= 2; ++s)
        for (int area = 0; area <= 2; ++area) (*block)(a, y, s, area) = GetQMPop(p, y, area, s, a);
  if (static_cast<int>(PopArray.size()) < n) PopArray.resize(static_cast<size_t>(n));
  PopArray[static_cast<size_t>(n - 1)] = std::move(block);
}

void TAgRun::StoreHIVPop(int n, int p) {
  auto block = std::make_unique<TPopBlock>(0, kGroups, 1, 101, 0, 2, 0, 2);
  for (int a = 0; a <= kGroups; ++a)
    for (int y = 1; y <= 101; ++y)
      for (int s = 0; s <= 2; ++s) {
        const double v = GetQMHIV(p, y, s, a);
        for (int area = 0; area <= 2; ++area) (*block)(a, y, s, area) = v;
      }
  if (static_cast<int>(HIVPopArray.size()) < n) HIVPopArray.resize(static_cast<size_t>(n));
  HIVPopArray[static_cast<size_t>(n - 1)] = std::move(block);
}

void TAgRun::StoreARTTotals(int n, int p) {
  const int F = GetQMFinalIndex(p);
  if (static_cast<int>(ChildrenARTTotalPop.size()) < n) {
    ChildrenARTTotalPop.resize(static_cast<size_t>(n));
    AdultARTTotalPop.resize(static_cast<size_t>(n));
  }
  ChildrenARTTotalPop[static_cast<size_t>(n - 1)] = GetQMChildARTCalc(p, 4, 0, F);
  AdultARTTotalPop[static_cast<size_t>(n - 1)] = AdultsOnTreatment(p, F);
  if (static_cast<int>(SecondLineAsNumber.size()) < n) SecondLineAsNumber.resize(static_cast<size_t>(n));
  auto& number = SecondLineAsNumber[static_cast<size_t>(n - 1)];
  number.fill(false);
  for (int y = 1; y <= F; ++y) number[static_cast<size_t>(y)] = GetQMHAART2ndlinePerNum(p, y) != 1;
}

bool TAgRun::SecondLineNumbers(int y) const {
  for (int n = 0; n < NumPrj; ++n)
    if (!SecondLineAsNumber[static_cast<size_t>(n)][static_cast<size_t>(y)]) return false;
  return true;
}

void TAgRun::StoreMigrants(int n, int p) {
  auto block = std::make_unique<TMigrBlock>(0, 17, 1, 101, 1, 2);
  for (int y = 1; y <= GetQMFinalIndex(p); ++y)
    for (int s = 1; s <= 2; ++s) {
      (*block)(0, y, s) = GetQMMigrRate(p, y, s, 0);
      for (int a = 1; a <= 17; ++a) (*block)(a, y, s) = GetQMMigrAgeDist(p, y, s, a);
    }
  if (static_cast<int>(MigrArray.size()) < n) MigrArray.resize(static_cast<size_t>(n));
  MigrArray[static_cast<size_t>(n - 1)] = std::move(block);
}

void TAgRun::StoreFirstYearSingleAges(int n, int p) {
  auto block = std::make_unique<TSingleAgeBlock>(0, kOldestAge, 0, 2);
  for (int x = 0; x <= kOldestAge; ++x)
    for (int s = 0; s <= 2; ++s) (*block)(x, s) = GetQMBigPop(p, 1, 0, s, x);
  if (static_cast<int>(FirstYearSingleAges.size()) < n) FirstYearSingleAges.resize(static_cast<size_t>(n));
  FirstYearSingleAges[static_cast<size_t>(n - 1)] = std::move(block);
}

void TAgRun::StoreEpidemicMode(int n, int p) {
  if (static_cast<int>(EpidemicModes.size()) < n) EpidemicModes.resize(static_cast<size_t>(n));
  EpidemicModes[static_cast<size_t>(n - 1)] = {GetQMPrevIncID(p), GetQMEppAgeRange(p), GetQMEPPPrevAdj(p)};
}

void TAgRun::StoreMortality(int n, int p) {
  auto values = std::make_unique<TMortalityBlock>(0, 83, 1, 101, 0, 2);
  auto weights = std::make_unique<TMortalityBlock>(0, 83, 1, 101, 0, 2);
  for (int y = 1; y <= GetQMFinalIndex(p); ++y) {
    // The survival ratio to age x applies to the births of the year (x = 0), to last year's people of age
    // x - 1 (in the first year this year's), and in the open group to those of 79 and 80+.
    const int before = std::max(y - 1, 1);
    for (int s = 1; s <= 2; ++s)
      for (int j = 1; j <= 81; ++j) {
        (*values)(j, y, s) = GetQMSurvRate(p, y, s, j);
        (*weights)(j, y, s) = j == 1   ? GetQMBirths(p, y, 0, s)
                              : j < 81 ? GetQMBigPop(p, before, 0, s, j - 2)
                                       : GetQMBigPop(p, before, 0, s, 79) + GetQMBigPop(p, before, 0, s, 80);
      }
    // The rates the projection shows: with child survival, child survival's from its base year; otherwise
    // the demography's.
    const bool childSurvival = QMCSModuleActive() && y >= QMGetCSCovBYIndex(p);
    for (int s = 0; s <= 2; ++s) {
      (*values)(82, y, s) = childSurvival ? QMGetCSMR(p, 2, y) : GetQMIMR(p, y, s);
      (*values)(83, y, s) = childSurvival ? QMGetCSMR(p, 3, y) : GetQMCMR(p, y, s);
      (*weights)(82, y, s) = (*weights)(83, y, s) = GetQMBirths(p, y, 0, s);
    }
  }
  if (static_cast<int>(MortalityArray.size()) < n) {
    MortalityArray.resize(static_cast<size_t>(n));
    MortalityWeights.resize(static_cast<size_t>(n));
  }
  MortalityArray[static_cast<size_t>(n - 1)] = std::move(values);
  MortalityWeights[static_cast<size_t>(n - 1)] = std::move(weights);
}

bool TAgRun::KeepsIncidence() const {
  if (NumPrj < 1 || EpidemicModes.empty() || EpidemicModes.front().PrevIncID == 0) return false;
  for (int n = 0; n < NumPrj; ++n)
    if (!(EpidemicModes[static_cast<size_t>(n)] == EpidemicModes.front())) return false;
  return true;
}

double TAgRun::IncidenceNegatives(int n, int y) const {
  // The oldest age the incidence applies to, as the calculation takes it.
  const TEpidemicMode& mode = EpidemicModes.front();
  int maxAge = mode.PrevIncID == 1 ? 49 : mode.PrevIncID == 2 ? 80 : 0;
  if (mode.EppAgeRange != 0) maxAge = mode.EppAgeRange;
  const int last = maxAge >= 15 ? std::min(17, maxAge / 5 + 1) : kAdultFirst - 1;
  double sum = 0;
  for (int k = n == 0 ? 1 : n; k <= (n == 0 ? NumPrj : n); ++k) {
    const TPopBlock& pop = *PopArray[static_cast<size_t>(k - 1)];
    const TPopBlock& hiv = *HIVPopArray[static_cast<size_t>(k - 1)];
    for (int s = 1; s <= 2; ++s)
      for (int a = kAdultFirst; a <= last; ++a) sum += pop(a, y, s, 0) - hiv(a, y, s, 0);
  }
  return sum;
}

float TAgRun::SumMigrants(int y, int s) const {
  float sum = 0;
  for (int n = 0; n < NumPrj; ++n) sum += Single((*MigrArray[static_cast<size_t>(n)])(0, y, s));
  return sum;
}

bool TAgRun::MigrantsWeightTheirAges(int y, int s) const {
  const double W = SumMigrants(y, s);
  if (W == 0) return false;
  for (int a = 1; a <= 17; ++a) {
    double share = 0;
    for (int n = 0; n < NumPrj; ++n) {
      const TMigrBlock& m = *MigrArray[static_cast<size_t>(n)];
      share += m(a, y, s) * m(0, y, s) / W;
    }
    if (!(std::abs(share) <= kMaxMigrantShare)) return false;
  }
  return true;
}

float TAgRun::SumPop(int a1, int a2, int y, int s, int area) const {
  float sum = 0;
  for (int n = 0; n < NumPrj; ++n)
    for (int a = a1; a <= a2; ++a) sum += Single((*PopArray[static_cast<size_t>(n)])(a, y, s, area));
  return sum;
}

float TAgRun::SumHIVPop(int a1, int a2, int y, int s, int area) const {
  float sum = 0;
  for (int n = 0; n < NumPrj; ++n)
    for (int a = a1; a <= a2; ++a) sum += Single((*HIVPopArray[static_cast<size_t>(n)])(a, y, s, area));
  return sum;
}

float TAgRun::SumARTTotal(int kind) const {
  float sum = 0;
  for (int n = 0; n < NumPrj; ++n)
    sum += Single(kind < 4 ? ChildrenARTTotalPop[static_cast<size_t>(n)]
                           : AdultARTTotalPop[static_cast<size_t>(n)]);
  return sum;
}

void TAgRun::AggregatePop() {
  for (int a = 0; a <= kGroups; ++a)
    for (int y = 1; y <= 101; ++y)
      for (int s = 0; s <= 2; ++s)
        for (int area = 0; area <= 2; ++area) {
          float sum = 0;
          for (int n = 0; n < NumPrj; ++n) sum += Single((*PopArray[static_cast<size_t>(n)])(a, y, s, area));
          SetQMPop(kAggregate, y, area, s, a, sum);
        }
  for (int x = 0; x <= kOldestAge; ++x)
    for (int s = 0; s <= 2; ++s) {
      float sum = 0;
      for (int n = 0; n < NumPrj; ++n) sum += Single((*FirstYearSingleAges[static_cast<size_t>(n)])(x, s));
      SetQMBigPop(kAggregate, 1, 0, s, x, sum);
    }
}

void TAgRun::AggregateMortality() {
  for (int y = 1; y <= GetQMFinalIndex(kAggregate); ++y) {
    for (int row = 1; row <= 83; ++row)
      for (int s = row <= 81 ? 1 : 0; s <= 2; ++s) {
        double sum = 0, W = 0, plain = 0;
        for (int n = 0; n < NumPrj; ++n) {
          const double x = (*MortalityArray[static_cast<size_t>(n)])(row, y, s),
                       w = (*MortalityWeights[static_cast<size_t>(n)])(row, y, s);
          sum += x * w;
          W += w;
          plain += x / NumPrj;
        }
        SetQMGivenMortality(kAggregate, row, y, s, W > 0 ? sum / W : plain);
      }
    // Given with the life expectancy the aggregate has now: one changed later follows the life table.
    for (int s = 1; s <= 2; ++s) SetQMGivenMortality(kAggregate, 0, y, s, GetQMLE(kAggregate, y, s));
  }
  SetQMMortalityGiven(kAggregate, true);
}

// ---------------------------------------------------------------------------------------------------------
// Aggregation steps. Projection n is open as projection 2; its first-pass copies are entry n.

void TAgRun::AggregateTFR(int n) {
  for (int y = 1; y <= GetQMFinalIndex(kAggregate); ++y) {
    const double w = QMSumPopAges(kOther, y, 0, 2, 15, 49);
    const double W = SumPop(kAdultFirst, kFertileLast, y, 2, 0);
    SetQMTFR(kAggregate, y,
             Single(AgWeighted(GetQMTFR(kAggregate, y), GetQMTFR(kOther, y), w, W, n, NumPrj,
                               AG_TZeroRule::Zero)));
  }
}

void TAgRun::AggregateASFR(int n) {
  const TPopBlock& pop = *PopArray[static_cast<size_t>(n - 1)];
  for (int y = 1; y <= GetQMFinalIndex(kAggregate); ++y)
    for (int a = kAdultFirst; a <= kFertileLast; ++a) {
      const double W = SumPop(a, a, y, 2, 0);
      SetQMASFR(kAggregate, y, a,
                Single(AgWeighted(GetQMASFR(kAggregate, y, a), GetQMASFR(kOther, y, a), pop(a, y, 2, 0), W, n,
                                  NumPrj, AG_TZeroRule::Zero)));
    }
  SetQMASFRNum(kAggregate, 0);
}

void TAgRun::AggregateSexBirthRatio(int n) {
  const double w = (*PopArray[static_cast<size_t>(n - 1)])(0, 1, 0, 0);
  const double W = SumPop(0, 0, 1, 0, 0);
  for (int y = 1; y <= GetQMFinalIndex(kAggregate); ++y)
    SetQMSexBirthRatio(kAggregate, y,
                       Single(AgWeighted(GetQMSexBirthRatio(kAggregate, y), GetQMSexBirthRatio(kOther, y), w,
                                         W, n, NumPrj, AG_TZeroRule::Zero)));
}

void TAgRun::AggregateLE(int n) {
  const TPopBlock& pop = *PopArray[static_cast<size_t>(n - 1)];
  for (int y = 1; y <= GetQMFinalIndex(kAggregate); ++y)
    for (int s = 1; s <= 2; ++s)
      SetQMLE(kAggregate, y, s,
              Single(AgWeighted(GetQMLE(kAggregate, y, s), GetQMLE(kOther, y, s), pop(0, y, s, 0),
                                SumPop(0, 0, y, s, 0), n, NumPrj, AG_TZeroRule::Zero)));
}

// Net migrants are people, not a rate: the aggregate's are the sum of the projections'. Their distribution
// by age follows the migrants of each projection, so that every age group holds the sum of the projections'
// migrants of that age (see MigrantsWeightTheirAges for where it cannot).
void TAgRun::AggregateMigration(int n) {
  const TPopBlock& pop = *PopArray[static_cast<size_t>(n - 1)];
  for (int y = 1; y <= GetQMFinalIndex(kAggregate); ++y)
    for (int s = 1; s <= 2; ++s) {
      const double migrants = GetQMMigrRate(kOther, y, s, 0);
      SetQMMigrRate(kAggregate, y, s, 0,
                    Single(n == 1 ? migrants : GetQMMigrRate(kAggregate, y, s, 0) + migrants));
      const bool byMigrants = MigrantsWeightTheirAges(y, s);
      const double allMigrants = SumMigrants(y, s);
      for (int a = 1; a <= 17; ++a) {
        const double w = byMigrants ? migrants : pop(a, y, s, 0);
        const double W = byMigrants ? allMigrants : SumPop(a, a, y, s, 0);
        SetQMMigrAgeDist(
            kAggregate, y, s, a,
            Single(AgWeighted(GetQMMigrAgeDist(kAggregate, y, s, a), GetQMMigrAgeDist(kOther, y, s, a), w, W,
                              n, NumPrj, AG_TZeroRule::Zero)));
      }
    }
}

void TAgRun::AggregateUrban(int n) {
  const TPopBlock& pop = *PopArray[static_cast<size_t>(n - 1)];
  const double w1 = pop(0, 1, 0, 0), W1 = SumPop(0, 0, 1, 0, 0);
  SetQMUrbanGrowthRate(
      kAggregate, Single(AgWeighted(GetQMUrbanGrowthRate(kAggregate), GetQMUrbanGrowthRate(kOther), w1, W1, n,
                                    NumPrj, AG_TZeroRule::Zero)));
  SetQMRuralGrowthRate(
      kAggregate, Single(AgWeighted(GetQMRuralGrowthRate(kAggregate), GetQMRuralGrowthRate(kOther), w1, W1, n,
                                    NumPrj, AG_TZeroRule::Zero)));
  for (int y = 1; y <= GetQMFinalIndex(kAggregate); ++y)
    SetQMUrbanPercent(
        kAggregate, y,
        Single(AgWeighted(GetQMUrbanPercent(kAggregate, y), GetQMUrbanPercent(kOther, y), pop(0, y, 0, 0),
                          SumPop(0, 0, y, 0, 0), n, NumPrj, AG_TZeroRule::Zero)));
}

void TAgRun::AggregateAdultPrevalence(int n) {
  // Kept as incidence, the prevalence input is only what the incidence may be fitted to: the projections'
  // inputs, weighted like the calculated prevalence.
  const bool incidence = KeepsIncidence();
  const bool calculated = !incidence && GetQMPrevIncID(kOther) != 0;
  for (int y = 1; y <= GetQMFinalIndex(kAggregate); ++y) {
    const double xn = calculated ? QMIndHIVPrev1549(kOther, y, 0) : GetQMAdultPrevalence(kOther, y);
    // Without any HIV population aged 15 or over the plain mean.
    const bool noHIV = SumHIVPop(kAdultFirst, kAdultLast, y, 0, 0) == 0;
    const double W = noHIV ? 0 : SumPop(kAdultFirst, kFertileLast, y, 0, 0);
    const double w = QMSumPopAges(kOther, y, 0, 0, 15, 49);
    SetQMAdultPrevalence(
        kAggregate, y,
        AgWeighted(GetQMAdultPrevalence(kAggregate, y), xn, w, W, n, NumPrj, AG_TZeroRule::Mean));
    if (incidence) {
      // The incidence of year y applies to the HIV-negative adults of the year before: weighted by them,
      // the aggregate's new infections are the sum of the projections'.
      const int before = y > 1 ? y - 1 : y;
      SetQMIncidenceInput(kAggregate, y,
                          AgWeighted(GetQMIncidenceInput(kAggregate, y), GetQMIncidenceInput(kOther, y),
                                     IncidenceNegatives(n, before), IncidenceNegatives(0, before), n, NumPrj,
                                     AG_TZeroRule::Mean));
    }
  }
  if (!incidence) SetQMPrevIncID(kAggregate, 0);
}

namespace {

double HIVOf(const TAgRun::TPopBlock& hiv, int a1, int a2, int y, int s) {
  double sum = 0;
  for (int a = a1; a <= a2; ++a) sum += hiv(a, y, s, 0);
  return sum;
}

}  // namespace

void TAgRun::AggregateBySexOfHIV15Plus(int n, double (*get)(int p, int s, int t),
                                       void (*set)(int p, int s, int t, double v)) {
  const TPopBlock& hiv = *HIVPopArray[static_cast<size_t>(n - 1)];
  const int F = GetQMFinalIndex(kAggregate);
  for (int s = 1; s <= 2; ++s) {
    const double w = HIVOf(hiv, kAdultFirst, kAdultLast, F, s),
                 W = SumHIVPop(kAdultFirst, kAdultLast, F, s, 0);
    for (int t = 1; t <= 30; ++t)
      set(kAggregate, s, t,
          AgWeighted(get(kAggregate, s, t), get(kOther, s, t), w, W, n, NumPrj, AG_TZeroRule::Mean));
  }
}

void TAgRun::AggregateHIVtoAIDS(int n) {
  AggregateBySexOfHIV15Plus(n, GetQMHIVtoAIDS, SetQMHIVtoAIDS);
  const TPopBlock& hiv = *HIVPopArray[static_cast<size_t>(n - 1)];
  const int F = GetQMFinalIndex(kAggregate);
  const double w = HIVOf(hiv, 1, 3, F, 0), W = SumHIVPop(1, 3, F, 0, 0);
  for (int t = 1; t <= 30; ++t)
    SetQMChildrenHIVtoAIDS(
        kAggregate, 1, t,
        AgWeighted(GetQMChildrenHIVtoAIDS(kAggregate, 1, t), GetQMChildrenHIVtoAIDS(kOther, 1, t), w, W, n,
                   NumPrj, AG_TZeroRule::Mean));
}

void TAgRun::AggregateProgAIDSDeathNoART(int n) {
  AggregateBySexOfHIV15Plus(n, GetQMProgAIDSDeathNoART, SetQMProgAIDSDeathNoART);
}

void TAgRun::AggregateARTSurvival(int n) {
  const double wa = AdultARTTotalPop[static_cast<size_t>(n - 1)], Wa = SumARTTotal(4);
  SetQMSurvARTadultSY(kAggregate, AgWeighted(GetQMSurvARTadultSY(kAggregate), GetQMSurvARTadultSY(kOther), wa,
                                             Wa, n, NumPrj, AG_TZeroRule::Mean));
  const double wc = ChildrenARTTotalPop[static_cast<size_t>(n - 1)], Wc = SumARTTotal(1);
  SetQMSurvARTchildLT1Y(
      kAggregate, AgWeighted(GetQMSurvARTchildLT1Y(kAggregate), GetQMSurvARTchildLT1Y(kOther), wc, Wc, n,
                             NumPrj, AG_TZeroRule::Mean));
  SetQMSurvARTchildFY(kAggregate, AgWeighted(GetQMSurvARTchildFY(kAggregate), GetQMSurvARTchildFY(kOther), wc,
                                             Wc, n, NumPrj, AG_TZeroRule::Mean));
  SetQMSurvARTchildSY(kAggregate, AgWeighted(GetQMSurvARTchildSY(kAggregate), GetQMSurvARTchildSY(kOther), wc,
                                             Wc, n, NumPrj, AG_TZeroRule::Mean));
}

void TAgRun::AggregateDistOfHIV(int n) {
  const TPopBlock& hiv = *HIVPopArray[static_cast<size_t>(n - 1)];
  const int F = GetQMFinalIndex(kAggregate);
  // The prevalence pattern (kind 0), and the incidence pattern (kind 1) where the aggregate keeps incidence.
  const int lastKind = KeepsIncidence() ? 1 : 0;
  for (int kind = 0; kind <= lastKind; ++kind)
    for (int s = 1; s <= 2; ++s)
      for (int a = 1; a <= 17; ++a) {
        const double w = hiv(a, F, s, 0), W = SumHIVPop(a, a, F, s, 0);
        for (int y = 1; y <= F; ++y)
          SetQMDistOfHIV(kAggregate, kind, y, s, a,
                         AgWeighted(GetQMDistOfHIV(kAggregate, kind, y, s, a),
                                    GetQMDistOfHIV(kOther, kind, y, s, a), w, W, n, NumPrj, AG_TZeroRule::Mean));
      }
}

void TAgRun::AggregateHIVSexRatio(int n) {
  const TPopBlock& hiv = *HIVPopArray[static_cast<size_t>(n - 1)];
  const int F = GetQMFinalIndex(kAggregate);
  const double w = HIVOf(hiv, kAdultFirst, kFertileLast, F, 0),
               W = SumHIVPop(kAdultFirst, kFertileLast, F, 0, 0);
  for (int y = 1; y <= F; ++y)
    SetQMHIVSexRatio(kAggregate, y,
                     AgWeighted(GetQMHIVSexRatio(kAggregate, y), GetQMHIVSexRatio(kOther, y), w, W, n, NumPrj,
                                AG_TZeroRule::Mean));
}

void TAgRun::AggregatePMTCT(int n) {
  for (int y = 1; y <= GetQMFinalIndex(kAggregate); ++y) {
    const double need = GetQMChildNeedPMTCT(kOther, y);
    const auto women = [&](double number, double percent) {
      return number != 0 ? number : percent * need / 100;
    };
    for (int r = 2; r <= 4; ++r) {
      const double xn = women(GetQMDisHIVPreg(kOther, r, 0, y), GetQMDisHIVPreg(kOther, r, 1, y));
      SetQMDisHIVPreg(kAggregate, r, 0, y, n == 1 ? xn : GetQMDisHIVPreg(kAggregate, r, 0, y) + xn);
      SetQMDisHIVPreg(kAggregate, r, 1, y, 0);
    }
    for (int m = 1; m <= 3; ++m) {
      const double xn = women(GetQMDistHIVMother(kOther, m, 0, y), GetQMDistHIVMother(kOther, m, 1, y));
      SetQMDistHIVMother(kAggregate, m, 0, y, n == 1 ? xn : GetQMDistHIVMother(kAggregate, m, 0, y) + xn);
      SetQMDistHIVMother(kAggregate, m, 1, y, 0);
    }
  }
}

void TAgRun::AggregateHIVTFR(int n) {
  for (int a = kAdultFirst; a <= kFertileLast; ++a)
    SetQMHIVTFR(
        kAggregate, a,
        AgWeighted(GetQMHIVTFR(kAggregate, a), GetQMHIVTFR(kOther, a), 0, 0, n, NumPrj, AG_TZeroRule::Mean));
}

void TAgRun::AggregateAdultART(int n) {
  SetQMFutureUse(kAggregate, 0);
  for (int y = 1; y <= GetQMFinalIndex(kAggregate); ++y) {
    // The calculation enrols towards the mean of last year's and this year's target, so the people on
    // treatment it gives lag half a year behind the targets, and they include those on second line, whose
    // target is added up below: the targets are what add up. A target given as a percent counts with the
    // number it stands for in that projection.
    const double target = GetQMHAARTPerNum(kOther, y) == 1 ? GetQMAdultARTBySex(kOther, y, 0, kAdultLast)
                                                           : GetQMHAART(kOther, y);
    SetQMHAART(kAggregate, y, n == 1 ? target : GetQMHAART(kAggregate, y) + target);
    SetQMHAARTPerNum(kAggregate, y, 0);
    // People on second-line treatment are added like those on first line; percents of the need are
    // averaged.
    const double second = GetQMHAART2ndline(kOther, y);
    if (SecondLineNumbers(y)) {
      SetQMHAART2ndline(kAggregate, y, n == 1 ? second : GetQMHAART2ndline(kAggregate, y) + second);
      SetQMHAART2ndlinePerNum(kAggregate, y, 0);
    } else {
      SetQMHAART2ndline(
          kAggregate, y,
          AgWeighted(GetQMHAART2ndline(kAggregate, y), second, 0, 0, n, NumPrj, AG_TZeroRule::Mean));
    }
  }
}

void TAgRun::AggregateChildTreatment(int n) {
  for (int y = 1; y <= GetQMFinalIndex(kAggregate); ++y) {
    // Children on cotrimoxazole are enrolled to the year's target; children on treatment towards the mean
    // of two years' targets, like adults: for them the number each projection's target stands for.
    const double cotrim = GetQMChildARTCalc(kOther, 2, 0, y), art = GetQMChildARTBySex(kOther, y, 0);
    SetQMChildTreatInputs(kAggregate, 1, y,
                          n == 1 ? cotrim : GetQMChildTreatInputs(kAggregate, 1, y) + cotrim);
    SetQMCotrimPerNum(kAggregate, y, 0.0);
    SetQMChildTreatInputs(kAggregate, 2, y, n == 1 ? art : GetQMChildTreatInputs(kAggregate, 2, y) + art);
    SetQMChildARTPerNum(kAggregate, y, 0.0);
  }
  for (int i = 1; i <= 10; ++i)
    SetQMEffectTreatChild(
        kAggregate, 1, i,
        AgWeighted(GetQMEffectTreatChild(kAggregate, 1, i), GetQMEffectTreatChild(kOther, 1, i), 0, 0, n,
                   NumPrj, AG_TZeroRule::Mean));
}

void TAgRun::AggregateTB(int n) {
  const TPopBlock& hiv = *HIVPopArray[static_cast<size_t>(n - 1)];
  const int F = GetQMFinalIndex(kAggregate);
  const double w = HIVOf(hiv, kAdultFirst, kFertileLast, F, 0),
               W = SumHIVPop(kAdultFirst, kFertileLast, F, 0, 0);
  for (int y = 1; y <= F; ++y) {
    SetZRTBincidenceNoHIV(
        kAggregate, y,
        Single(AgWeighted(GetZRTBincidenceNoHIV(kAggregate, y), GetZRTBincidenceNoHIV(kOther, y), 0, 0, n,
                          NumPrj, AG_TZeroRule::Mean)));
    SetZRPercentLatentTB(
        kAggregate, y,
        Single(AgWeighted(GetZRPercentLatentTB(kAggregate, y), GetZRPercentLatentTB(kOther, y), w, W, n,
                          NumPrj, AG_TZeroRule::Mean)));
    SetZRTBHIVincidence(kAggregate, y,
                        Single(AgWeighted(GetZRTBHIVincidence(kAggregate, y), GetZRTBHIVincidence(kOther, y),
                                          w, W, n, NumPrj, AG_TZeroRule::Mean)));
  }
}

void TAgRun::AggregateDualOrphans(int n) {
  const int F = GetQMFinalIndex(kAggregate);
  const double w = QMSumPopAges(kOther, F, 0, 2, 15, 49), W = SumPop(kAdultFirst, kFertileLast, F, 2, 0);
  for (int i = 1; i <= 2; ++i)
    SetZRDualOrphans(kAggregate, i,
                     Single(AgWeighted(GetZRDualOrphans(kAggregate, i), GetZRDualOrphans(kOther, i), w, W, n,
                                       NumPrj, AG_TZeroRule::Mean)));
}

void TAgRun::AggregateAll(int n) {
  AggregateTFR(n);
  AggregateASFR(n);
  AggregateSexBirthRatio(n);
  AggregateLE(n);
  AggregateMigration(n);
  AggregateUrban(n);
  AggregateAdultPrevalence(n);
  AggregateHIVtoAIDS(n);
  AggregateProgAIDSDeathNoART(n);
  AggregateARTSurvival(n);
  AggregateDistOfHIV(n);
  AggregateHIVSexRatio(n);
  AggregatePMTCT(n);
  AggregateHIVTFR(n);
  AggregateAdultART(n);
  AggregateChildTreatment(n);
  AggregateTB(n);
  AggregateDualOrphans(n);
}

// ---------------------------------------------------------------------------------------------------------
// The run

bool TAgRun::CheckList() const {
  if (list_.size() > static_cast<size_t>(AG_MaxPrj)) {
    Error(GetStr(kTooManyText));
    return false;
  }
  // The projections' modules as their files name them; one that cannot be read is the run's to remove.
  std::vector<std::pair<const std::string*, GB_TModSet>> sets;
  for (const std::string& f : list_) {
    GB_TModSet modules;
    if (ReadPrjModuleSet(f, modules)) sets.emplace_back(&f, modules);
  }
  if (sets.empty()) return true;
  // Every step reads AIDS-impact inputs and HIV results.
  const GB_TModSet& first = sets.front().second;
  if (!first.Contains(GB_ModAIDSImpact)) {
    Error(*sets.front().first + " " + GetStr(kNoAIDSImpactText));
    return false;
  }
  // A projection without one of the first one's modules cannot open beside it, and one with a module the
  // first lacks would open without it: either way the aggregate would add up fewer projections, or less of
  // them, than listed. Each one that differs is named, with the modules that differ.
  std::string differing;
  for (const auto& [f, modules] : sets) {
    if (modules == first) continue;
    differing += "\n\n" + *f;
    const std::string lacks = ModuleNames(first - modules), others = ModuleNames(modules - first);
    if (!lacks.empty()) differing += "\n" + GetStr(kLacksModulesText) + " " + lacks;
    if (!others.empty()) differing += "\n" + GetStr(kOtherModulesText) + " " + others;
  }
  if (differing.empty()) return true;
  Error(GetStr(kModulesDifferText) + "\n" + *sets.front().first + differing);
  return false;
}

bool TAgRun::FirstPass() {
  size_t k = 0;
  while (k < list_.size()) {
    SetStatusBarProgress(static_cast<int>(k * 50 / list_.size()));
    const int c = GetGBFinalProj();
    if (!OpenListedProjection(list_[k])) {
      list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    const int p = c + 1;
    if (!HasAIDSImpact(p)) {
      Error(list_[k] + " " + GetStr(kNoAIDSImpactText));
      CloseProjection(p);
      list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    // With child survival, the projections' own calculation gives the mortality to carry.
    if (p == kAggregate) CarriesMortality = IsModuleActive(kAggregate, GB_ModChildSurvival);
    if (!EnsureCalculated(p, IsModuleActive(kAggregate, GB_ModChildSurvival))) {
      CloseProjection(p);
      list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    ++k;
    NumPrj = static_cast<int>(k);
    GB_TPrjFileRec file;
    GetGBPrjFile(p, file);
    titles_.push_back(file.Name);
    StorePop(NumPrj, p);
    StoreHIVPop(NumPrj, p);
    StoreARTTotals(NumPrj, p);
    StoreMigrants(NumPrj, p);
    StoreFirstYearSingleAges(NumPrj, p);
    StoreEpidemicMode(NumPrj, p);
    // So does a projection that carries it already (an aggregate of projections with child survival).
    if (GetQMMortalityGiven(p)) CarriesMortality = true;
    StoreMortality(NumPrj, p);
    if (p == kOther) CloseProjection(kOther);
  }
  NumPrj = static_cast<int>(list_.size());
  return NumPrj >= 1;
}

bool TAgRun::SecondPass() {
  for (int n = 1; n <= NumPrj; ++n) {
    SetStatusBarProgress(50 + n * 50 / NumPrj);
    if (!OpenListedProjection(list_[static_cast<size_t>(n - 1)])) return false;
    if (GetGBFinalProj() != kOther || !EnsureCalculated(kOther)) return false;
    AggregateAll(n);
    CloseProjection(kOther);
  }
  return true;
}

GB_TModSet TAgRun::LeaveOutLinkedModules() {
  // A module's dependencies have lower ids than it: one pass in increasing id finds every module that
  // needs one left out.
  GB_TModSet leftOut;
  for (int m = 1; m <= GB_MaxModules; ++m)
    if (IsModuleActive(kAggregate, m) &&
        (kLinkedModules.Contains(m) || !(GetModuleDependencies(m) * leftOut).Empty()))
      leftOut.Include(m);
  if (leftOut.Empty()) return leftOut;
  // A module the planner never chooses (it has no name; the intervention list) is there for those that
  // need it: with none of them left, it goes too, or the aggregate could not stand beside projections
  // without it.
  for (int m = 1; m <= GB_MaxModules; ++m) {
    if (!IsModuleActive(kAggregate, m) || leftOut.Contains(m) || !GetModuleName(m).empty()) continue;
    bool needed = false;
    for (int k = 1; k <= GB_MaxModules; ++k)
      if (k != m && IsModuleActive(kAggregate, k) && !leftOut.Contains(k) &&
          GetModuleDependencies(k).Contains(m))
        needed = true;
    if (!needed) leftOut.Include(m);
  }
  // The slot built again from the modules it keeps, as the projection manager changes a projection's
  // modules: the others close and are no longer part of it.
  GB_TModFileList modules;
  for (int m = 1; m <= GB_MaxModules; ++m) {
    GB_TModRec rec;
    GetGBModRec(kAggregate, m, rec);
    if (rec.Status == 1 && !leftOut.Contains(m)) modules[m] = {rec.FName, false};
  }
  GB_TPrjFileRec file;
  GetGBPrjFile(kAggregate, file);
  bool failed = true;
  BuildProjection(modules, file.Name, file.FName, failed, kAggregate);
  return leftOut;
}

bool TAgRun::SaveAggregate(const GB_TModSet& leftOut) {
  // The aggregate is a projection of its own: its own title, and a file name that is none of the listed
  // projections' (the first one's was proposed one click from being overwritten).
  GB_TPrjFileRec file;
  GetGBPrjFile(kAggregate, file);
  std::string title = GetStr(kAggregateTitleText);
  for (size_t k = 0; k < titles_.size(); ++k) title += (k == 0 ? " " : ", ") + titles_[k];
  file.Name = plat::CutToChars(title);
  SetGBPrjFile(kAggregate, file);
  // Sums of many projections may lie beyond what the program opens or calculates projections with: such an
  // aggregate is not written, and the user is told which input and year before any name is asked.
  QM_TInputFault fault;
  if (FindQMCalcInputFault(kAggregate, fault)) {
    Error(GetStr(kOutsideLimitsText) + "\n" + QMInputFaultText(fault));
    return false;
  }
  if (!SaveAggregateProjection(kAggregate, list_)) return false;
  GetGBPrjFile(kAggregate, file);
  std::string text = GetStr(kAggregateSavedText) + " " + file.FName;
  if (!leftOut.Empty()) {
    text += "\n" + GetStr(kLeftOutText) + " " + ModuleNames(leftOut);
    // The intervention list has no name of its own: it goes with the modules that used it, and is said so.
    if (leftOut.Contains(GB_ModInterventionList)) text += "\n" + GetStr(kListLeftOutText);
    if (leftOut.Contains(GB_ModFamilyPlanning)) text += "\n" + GetStr(kKeptFertilityText);
    if (leftOut.Contains(GB_ModChildSurvival)) text += "\n" + GetStr(kKeptMortalityText);
  }
  GBMessageDlg(text, GetStr(kInfoCaption), GB_mkOk);
  return true;
}

bool TAgRun::Process() {
  if (!CheckList()) return false;
  const std::string saved = GetStatusBarText();
  SetStatusBarText(GetStr(kAggregatingText));
  bool done = false;
  try {
    if (FirstPass()) {
      AggregatePop();
      if (SecondPass() && GetGBFinalProj() == 1) {
        if (CarriesMortality) AggregateMortality();
        SetQMProjectionValid(kAggregate, false);
        const GB_TModSet leftOut = LeaveOutLinkedModules();
        // Building it again without them may fail: the slot is then closed, and the user told why.
        if (GetGBFinalProj() == 1) done = SaveAggregate(leftOut);
      }
    }
  } catch (const std::exception& e) {
    Error(e.what());
  }
  CloseAllProjections();
  SetStatusBarProgress(0);
  SetStatusBarText(saved);
  return done;
}

// ---------------------------------------------------------------------------------------------------------

bool OpenListedProjection(const std::string& F) {
  const int before = GetGBFinalProj();
  if (!ReadProjectionFile(F)) return false;
  return GetGBFinalProj() == before + 1;
}

bool SaveAggregateProjection(int p, const std::vector<std::string>& listed) {
  GB_TPrjFileRec file;
  GetGBPrjFile(p, file);
  // "Aggregate-" before the first projection's name, as often as it takes to name none of the listed.
  std::string N = plat::ExtractFileName(file.FName);
  auto isListed = [&](const std::string& name) {
    for (const std::string& f : listed)
      if (plat::SameText(plat::ExtractFileName(f), name)) return true;
    return false;
  };
  do N = "Aggregate-" + N;
  while (isListed(N));
  const std::string filter = GetStr(kPrjFilesText) + " (*.PJN)|*.PJN|";
  if (!GBSaveFileDlg(filter, "PJN", GetGBPrjDir(), ofOverwritePrompt | ofHideReadOnly, N)) return false;
  if (plat::ExtractFilePath(N).empty()) N = plat::IncludeTrailingPathDelimiter(GetGBPrjDir()) + N;
  return SaveProjectionAs(p, N);
}

bool ReadAgListFile(const std::string& name, std::vector<std::string>& list) {
  try {
    plat::TextReader f(name);
    if (f.ReadLine(255) != AG_ListFileHeader) {
      Error(GetStr(kInvalidText));
      return false;
    }
    // Every name a whole line, and at least one (the writer writes no empty list): a list cut short is
    // refused, and the list shown stays as it was.
    std::vector<std::string> read;
    std::string line;
    bool whole = true;
    while (whole && !f.Eof()) {
      whole = ReadWholeLine(f, line, 255);
      if (whole) read.push_back(line);
    }
    if (!whole || read.empty()) {
      Error(GetStr(kUnreadableFileText) + " " + name + "\n" + GetStr(kEndsEarlyText));
      return false;
    }
    list = std::move(read);
    return true;
  } catch (const std::exception&) {
    Error(GetStr(kInvalidText));
    return false;
  }
}

void WriteAgListFile(const std::string& name, const std::vector<std::string>& list) {
  if (list.empty()) return;
  plat::TextWriter f(name);
  f.Writeln(AG_ListFileHeader);
  for (const std::string& line : list) f.Writeln(line);
  f.Close();
}
