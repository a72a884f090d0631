// The age displays as tables: counts by year, age group and sex (displays 20, 28, 35, 37, 40) and death
// rates by single age (display 16).

#include <cmath>

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_indicators_table.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "modules/demography/module/qm_module.h"
#include "modules/demography/tables/qm_table_layout.h"
#include "modules/demography/tables/qm_tables.h"
#include "platform/core/errors.h"

namespace {

constexpr int kAllAgesRow = 18;  // the age-group rows 1..17, then all ages
constexpr int kRowsPerYear = 1 + kAllAgesRow;
constexpr int kSexTexts[3] = {309, 313, 314};

// The difference of projection 2 to projection 1 in percent of projection 1; 0 when projection 1 has
// nothing or the difference is below 0.01 percent.
double PercentDifference(double P1, double P2) {
  if (P1 == 0) return 0;
  const double d = (P1 - P2) / P1 * 100;
  return std::fabs(d) < 0.01 ? 0 : d;
}

}  // namespace

double QMAgeGroupCount(int IndId, int p, int y, int area, int g, int s) {
  switch (IndId) {
    case 20:
      return QMIndDeaths(p, y, g, s);  // all causes, AIDS deaths included
    case 28:
      return GetQMPop(p, y, area, s, g);
    case 35:
      return GetQMHIV(p, y, s, g);
    case 37:
      return GetQMNewInfections(p, y, g, s);
    case 40:
      return GetQMAIDSDeaths(p, y, g, s);
    default:
      throw plat::ERangeError("Display " + std::to_string(IndId) + " has no table by age group");
  }
}

void MakeQMAgeGroupTable(int IndId, int Region, int FirstIdx, int FinalIdx, int Step, GB_TADVGrid& Grid,
                         bool ScaleValues) {
  GB_TGridUpdate update(*Grid.Sheet);
  const int k = QMYearPoints(FirstIdx, FinalIdx, Step);
  const int n = QMCountProjections();
  // Three columns (both sexes, male, female) per projection; with two projections a third group holds
  // their difference.
  const bool difference = n == 2;
  const int groups = difference ? 3 : n;
  const int cols = 3 * groups;
  Grid.SetMaxCol(cols);
  for (int g = 1; g <= groups; ++g) {
    Grid.SetColText(3 * g - 2, g <= n ? GetGBPrjBaseName(g) : GetStr(327));
    Grid.GBMergeCells(0, 3 * g - 2, 1, 3);
    for (int s = 0; s <= 2; ++s) Grid.GBSetTextRC(1, 3 * g - 2 + s, GetStr(kSexTexts[s]));
  }
  Grid.SetRowText(1, " ");

  const auto yearIndex = [&](int j) { return FirstIdx + (j - 1) * Step; };
  const auto value = [&](int p, int y, int g, int s) {
    return QMAgeGroupCount(IndId, p, y, Region, g, s) * GetQMScaler(p);
  };
  float m = 0;
  for (int p = 1; p <= n; ++p)
    for (int j = 1; j <= k; ++j)
      for (int g = 0; g <= 17; ++g)
        for (int s = 0; s <= 2; ++s) {
          const float x = static_cast<float>(value(p, yearIndex(j), g, s));
          if (x > m) m = x;
        }
  const QM_TScale scale = QMScaleOf(ScaleValues, m);
  Grid.SetTopLeftText(scale.Unit);
  Grid.Title = scale.Unit;

  int r = 1;
  for (int j = 1; j <= k; ++j) {
    const int y = yearIndex(j);
    ++r;
    Grid.SetRowText(r, std::to_string(QMDisplayYear(y)));
    Grid.GBMergeCells(r, 0, 1, cols + 1);
    for (int row = 1; row <= kAllAgesRow; ++row) {
      ++r;
      const int g = row == kAllAgesRow ? 0 : row;
      Grid.SetRowText(r, row == kAllAgesRow ? GetStr(309) : QMAgeGroupLabels[row]);
      for (int s = 0; s <= 2; ++s) {
        double shown[3] = {0, 0, 0};
        for (int p = 1; p <= n; ++p) {
          const double v = value(p, y, g, s) / scale.Divisor;
          if (p <= 2) shown[p] = v;
          Grid.GBSetNumberRC(r, 3 * p - 2 + s, v);
        }
        if (difference) Grid.GBSetNumberRC(r, 7 + s, PercentDifference(shown[1], shown[2]));
      }
    }
  }
  Grid.SetMaxRow(1 + kRowsPerYear * k);
  if (scale.Divided())
    Grid.SetTableFormat_bk(1, 1, GB_MaxSheetRow, cols, QM_ScaledMask);
  else
    Grid.SetTableFormat_bk(1, 1, GB_MaxSheetRow, cols, "#,###,###,##0");
  // The difference is a percentage: two decimals, as small differences below 0.01 show as 0.
  if (difference) Grid.SetRDec(2, 7, 1 + kRowsPerYear * k, 9, 2);
  Grid.SetFixedRows(2);
  Grid.SetTableDefaults();
}

// ---------------------------------------------------------------------------------------------------------
// Death rates by single age

namespace {

constexpr int kOldestAge = 80;

// Deaths of single age a over: the births (age 0), the population of the age (first year index), or the
// mean of the age's population and the population one year younger a year before (later years). Both sexes:
// the deaths of both over the births or population of both. 0 when there is nothing to divide by.
double SingleAgeDeathRate(int p, int y, int area, int sex, int a) {
  const double deaths =
      sex == 0 ? GetQMDeathsByAge(p, y, a, 1) + GetQMDeathsByAge(p, y, a, 2) : GetQMDeathsByAge(p, y, a, sex);
  double exposed;
  if (a == 0)
    exposed = GetQMBirths(p, y, 0, sex);
  else if (y == 1)
    exposed = GetQMBigPop(p, y, area, sex, a);
  else
    exposed = (GetQMBigPop(p, y, area, sex, a) + GetQMBigPop(p, y - 1, area, sex, a - 1)) / 2;
  return exposed == 0 ? 0 : deaths / exposed;
}

}  // namespace

void MakeQMSingleAgeRateTable(int IndId, int Region, int Sex, int FirstIdx, int FinalIdx, int Step,
                              GB_TADVGrid& Grid, bool) {
  GB_TGridUpdate update(*Grid.Sheet);
  const int k = QMYearPoints(FirstIdx, FinalIdx, Step);
  const int cols = kOldestAge + 1;  // ages 0..80
  Grid.SetMaxCol(cols);
  // The corner names what the columns of ages hold.
  Grid.SetColText(0, GetStr(5311));
  for (int a = 0; a <= kOldestAge; ++a) Grid.SetColText(a + 1, std::to_string(a));
  int r = 0;
  const int n = QMCountProjections();
  for (int p = 1; p <= n; ++p) {
    ++r;
    Grid.SetRowText(r, GetGBPrjBaseName(p));
    Grid.GBMergeCells(r, 0, 1, cols + 1);
    for (int j = 1; j <= k; ++j) {
      const int y = FirstIdx + (j - 1) * Step;
      ++r;
      Grid.SetRowText(r, std::to_string(QMDisplayYear(y)));
      for (int a = 0; a <= kOldestAge; ++a)
        Grid.GBSetNumberRC(r, a + 1, SingleAgeDeathRate(p, y, Region, Sex, a));
    }
  }
  Grid.SetMaxRow(r);
  // Rates below 10: columns as wide as such a rate needs, so that the 81 ages can be read side by side.
  Grid.SetMinMaxLRDecValues(0, 10, 1, GetQMIndicatorDecimals(IndId), 0, 0);
  Grid.SetTableDefaults();
}
