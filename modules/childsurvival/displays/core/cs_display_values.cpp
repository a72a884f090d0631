/*
 * Turns the child-survival results into the numbers that charts, pies and tables show.
 * CSIndicatorValue answers for indicators with one value per projection and year, some by age
 * group, and CSRowValue for those split into rows such as causes or interventions. The two filling
 * functions loop over them into a holder the caller supplies. Prevented deaths are given as the
 * change since the projection's impact base year, and an indicator a function does not handle
 * yields 0.
 */
#include "modules/childsurvival/displays/core/cs_display_values.h"

#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_causes.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/childsurvival/engine/cs_links.h"

namespace {

constexpr int kPieRows = 100;
// The share of infant AIDS deaths counted as neonatal.
constexpr double kNeonatalAidsShare = 0.016;

// f(age), or for the post-neonatal choice (age group 2 of indicators 3, 4 and 5) f summed over age groups
// 2..5.
template <typename F>
double OverAge(int ageGroup, bool postNeonatal, F f) {
  // The callers here pass true: group 1 gives f(1), group 2 gives f(2) + f(3) + f(4) + f(5), and
  // group 3 stays f(3).
  if (!postNeonatal || ageGroup != 2) return f(ageGroup);
  double sum = 0;
  for (int g = 2; g <= 5; ++g) sum += f(g);
  return sum;
}

// q(y) - q(impact base year of p).
template <typename F>
double SinceImpactBase(int p, int y, F q) {
  // The base year itself gives 0; 120 in year y and 50 in the base year give 70.
  return q(y) - q(GetCSImpactBYIndex(p));
}

}  // namespace

CS_PCalcPiResult NewCSCalcPiResult() {
  return std::make_unique<CS_TCalcPiResult>(1, GB_MaxProjections, 1, kPieRows, 1, CS_MaxYearIdx, 0.0);
}

double CSIndicatorValue(int indId, int p, int ageGroup, int y) {
  switch (indId) {
    case 6:
      return GetCSMatDeaths(p, y);
    case 7:
      return SinceImpactBase(p, y, [p](int t) { return GetCSMatDeathsPrev(p, t); });
    case 11:
      return GetCSMatMortRatioResult(p, y);
    case 12:
      return GetCSNeonatalMortRate(p, y);
    case 13:
      return CS_GetQMIMR(p, y, 0);
    case 14:
      return CS_GetQMU5MR(p, 0, y);
    case 16:
      return GetCSStuntingAfterInterventions(p, ageGroup, y) * 100;
    case 17:
      return GetCSMedianHeightLength(p, ageGroup, y);
    case 19:
      return GetCSDiarrheaIncResult(p, ageGroup, y);
    case 20:
      // Held as a share of births; shown in percent, as its name says.
      return GetCSIUGRResult(p, y) * 100;
    default:
      return 0;
  }
}

void GetCSIndicatorValues(int indId, int p1, int p2, int ageGroup, GB_TChartData& values, int y1, int y2) {
  for (int p = p1; p <= p2; ++p)
    for (int y = y1; y <= y2; ++y) values(p, y) = static_cast<float>(CSIndicatorValue(indId, p, ageGroup, y));
}

double GetCSNeonatalMortRate(int p, int y) {
  const double aids = CS_GetQMAidsDeathsByAge(p, y, 0, 1) + CS_GetQMAidsDeathsByAge(p, y, 0, 2);
  const double births = CS_GetQMBirths(p, y, 0, 0);
  // Per 1,000 births: 50 deaths and 20,000 births give 50 x 0.016 / 20 = 0.04. Without births the
  // term is 0, which avoids a division by zero.
  const double aidsTerm = births != 0 ? aids * kNeonatalAidsShare / (births / 1000) : 0;
  return aidsTerm + GetCSMR(p, 1, y);
}

int CSRowCount(int indId) {
  switch (indId) {
    case 3:
    case 4:
      return CS_NumCauses;
    case 5:
    case 10:
      return CS_NumInterventions;
    case 8:
    case 9:
      return CS_NumMatCauses;
    case 21:
      return 3;
    default:
      return 0;
  }
}

double CSRowValue(int indId, int p, int row, int ageGroup, int y) {
  // Indicators without rows have a count of 0 and end here, so a case added below needs its count
  // in CSRowCount too.
  if (row < 1 || row > CSRowCount(indId)) return 0;
  switch (indId) {
    case 3:
      return OverAge(ageGroup, true, [&](int g) {
        // AIDS deaths come from their own accessor, which takes the year before the age group.
        return row == CS_AIDSCause ? GetCSAidsDeathsByAgeGroup(p, y, g)
                                   : GetCSDeathsByCauseResults(p, row, g, y);
      });
    case 4:
      return OverAge(ageGroup, true, [&](int g) {
        return SinceImpactBase(p, y, [&](int t) { return GetCSDeathsPreventedResults(p, row, g, t); });
      });
    case 5:
      return OverAge(ageGroup, true, [&](int g) {
        return SinceImpactBase(p, y, [&](int t) { return GetCSDeathsPrevByInter(p, row, g, t); });
      });
    case 8:
      return GetCSMatDeathsByCauseResults(p, row, y);
    case 9:
      return SinceImpactBase(p, y, [&](int t) { return GetCSMatDeathsPrevByCause(p, row, t); });
    case 10:
      return SinceImpactBase(p, y, [&](int t) { return GetCSMatDeathsPrevByInter(p, row, t); });
    case 21:
      return GetCSNumAbortions(p, row, y);
    default:
      return 0;
  }
}

void GetCSPieValues(int indId, int p1, int p2, CS_TCalcPiResult& values, int ageGroup, int y1, int y2) {
  // The abortions' pie has two slices, the result kinds 2 and 3 that make up kind 1.
  const int first = indId == 21 ? 2 : 1;
  // Rows outside first..last are set to 0 up to kPieRows, so a reused holder keeps no old slices
  // for the projections and years written. Row 1 of indicator 21 stays 0, as it would count kinds
  // 2 and 3 twice.
  const int last = CSRowCount(indId);
  for (int p = p1; p <= p2; ++p)
    for (int row = 1; row <= kPieRows; ++row)
      for (int y = y1; y <= y2; ++y)
        values(p, row, y) = row >= first && row <= last ? CSRowValue(indId, p, row, ageGroup, y) : 0;
}
