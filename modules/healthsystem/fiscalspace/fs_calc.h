#pragma once
// The fiscal-space calculation: per open projection and scenario, ten financial indicators and six
// fiscal-space-for-health series by year over the health-system analysis years F..L of the projection's
// core (year indexes). Indicators: 1 GDP (1000 x the unit of the GDP series), 2 GDP per capita,
// 3 government revenue (1000 x unit), 4 revenue in percent of GDP, 5 government health expenditure,
// 6 its percent of government expenditure, 7 external aid for health, 8 external aid index, 9 private
// health expenditure, 10 private expenditure index. Series H(type, unit): type 1 total health
// expenditure (5 + 7 + 9), 2 its increase since F, 3 the increase of government health expenditure since F;
// unit 1 amount, 2 per capita (per person when the GDP is in millions).

#include <functional>

#include "platform/core/array.h"

// What the calculation takes from the demography and the projection, replaceable in tests.
struct FS_TLinks {
  // Total population of projection p in year index t: all ages, both sexes, every area.
  std::function<double(int p, int t)> TotalPop;
  // True when every open demography projection holds valid results.
  std::function<bool()> QMAllProjectionsValid;
  // Makes sure the demography results of projection p exist (not forced); false when that failed.
  std::function<bool(int p)> QMCalcDriver;
  // The country code of projection p's simplified-projection record.
  std::function<int(int p)> CountryCode;
};
FS_TLinks FSDefaultLinks();
void SetFSLinks(FS_TLinks links);
const FS_TLinks& GetFSLinks();

struct TFSWork {
  plat::Array3<double> financial{1, 10, 1, 3, 1, 101, 0.0};
  plat::Array4<double> health{1, 3, 1, 2, 1, 3, 1, 101, 0.0};
};
TFSWork& FSWork();
void ClearFSWork();

// X1 of scenario s in year index t: the GDP of t in units of 1000, times the scenario's GDP adjustment
// a (percent), which grows in a straight line from none at F to in full at L (in full when L = F).
double FSScenarioGDP(double GDP, double adjustment, int t, int F, int L);

// Computes the work arrays of projection p. False after an error, which has been shown (text 1951).
// The valid flag is not touched: the driver sets it once the results are stored.
bool CalcFSProjection(int p);
// Copies the work arrays of years F..L into projection p's data.
void StoreFSResults(int p);
// Makes the fiscal-space results current. Unless forced, nothing is done when the demography and every
// fiscal-space projection are valid; with the ask-before-recalculating option on, the user is asked
// (text 1489) and No keeps the old results; a batch run asks nothing. For every projection its
// demography is made sure of, then it is calculated, its results stored and then marked valid. Answers true
// when every projection succeeded (or nothing needed calculating, or the user declined).
bool FSCalcDriver(bool force);
