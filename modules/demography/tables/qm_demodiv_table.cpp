// The population in three broad age groups, 0-14, 15-64 and 65+ (display 33 as numbers, display 32 as
// fractions of the total population, titled as shares of it): the table, with the years down the rows, and
// its chart.

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/indicators/qm_indicator_sums.h"
#include "modules/demography/tables/qm_table_layout.h"
#include "modules/demography/tables/qm_tables.h"

namespace {

constexpr int kGroupTexts[4] = {0, 419, 360, 361};
constexpr int kShareDisplay = 32;

// Population of the whole area, both sexes, in broad group g (1 = 0-14, 2 = 15-64, 3 = 65+).
double BroadGroup(int p, int y, int g) {
  constexpr int first[4] = {0, 1, 4, 14}, last[4] = {0, 3, 13, 17};
  return qmind::SumPop(p, y, 0, 0, first[g], last[g]);
}

}  // namespace

void MakeQMDemoDivTable(int, int FirstIdx, int FinalIdx, int Step, int IndId, GB_TADVGrid& Grid,
                        bool ScaleValues) {
  GB_TGridUpdate update(*Grid.Sheet);
  const int k = QMYearPoints(FirstIdx, FinalIdx, Step);
  const auto yearIndex = [&](int i) { return FirstIdx + (i - 1) * Step; };
  for (int g = 1; g <= 3; ++g) Grid.SetColText(g, GetStr(kGroupTexts[g]));
  Grid.SetMaxCol(3);
  const bool shares = IndId == kShareDisplay;
  const int n = QMCountProjections();
  // Numbers are multiplied by the projection's scaler, as every count the displays show. One unit for all
  // projections, from the largest population aged 0-14: the corner cell names it and the chart sets the
  // projections side by side on one axis.
  float m = 0;
  for (int p = 1; p <= n; ++p)
    for (int i = 1; i <= k; ++i) {
      const float x = static_cast<float>(BroadGroup(p, yearIndex(i), 1) * GetQMScaler(p));
      if (x > m) m = x;
    }
  const QM_TScale scale = QMScaleOf(ScaleValues, m);
  int r = 0;
  for (int p = 1; p <= n; ++p) {
    const double S = GetQMScaler(p);
    ++r;
    Grid.SetRowText(r, GetGBPrjName(p));
    Grid.GBMergeCells(r, 0, 1, 4);
    for (int i = 1; i <= k; ++i) {
      const int y = yearIndex(i);
      ++r;
      Grid.SetRowText(r, std::to_string(QMDisplayYear(y)));
      const double T = GetQMPop(p, y, 0, 0, 0);
      for (int g = 1; g <= 3; ++g) {
        const double G = BroadGroup(p, y, g);
        // Shares are fractions of the total (0 without population) and never divided.
        const double v = shares ? (T == 0 ? 0 : G / T) : G * S / scale.Divisor;
        SetQMDemoDivOutput(p, IndId, g, y, v);
        Grid.GBSetNumberRC(r, g, v);
      }
    }
  }
  Grid.SetTableFormat_bk(1, 1, r, 3, scale.Divided() ? QM_ScaledMask : QMDecMask(IndId));
  // Shares are fractions (0.38 of the whole population): the corner cell, and the chart's value axis
  // that takes it, say so.
  Grid.SetTopLeftText(shares ? GetStr(5169) : scale.Divided() ? scale.Unit : " ");
  Grid.SetMaxRow(r);
  Grid.SetTableDefaults();
}

std::string QMDemoDivTitle(int IndId) {
  return GetStr(354) + " - " + GetStr(IndId == kShareDisplay ? 5168 : 413);
}

void FillQMDemoDivChart(TStdchart& Chart, int IndId, int FirstIdx, int FinalIdx, int Step) {
  const int k = QMYearPoints(FirstIdx, FinalIdx, Step);
  const int n = QMCountProjections();
  Chart.SetMainTitle(QMDemoDivTitle(IndId));
  Chart.SetYAxisLabel("");
  Chart.SetNumSubSets(3 * n);
  Chart.SetNumPoints(k);
  for (int i = 1; i <= k; ++i)
    Chart.SetPointLabel(i - 1, std::to_string(QMDisplayYear(FirstIdx + (i - 1) * Step)));
  // One subset per projection and age group, so that every projection shows.
  for (int p = 1; p <= n; ++p)
    for (int g = 1; g <= 3; ++g) {
      const int subset = 3 * (p - 1) + g - 1;
      const std::string group = GetStr(kGroupTexts[g]);
      Chart.SetSubSetLabel(subset, n > 1 ? GetGBPrjBaseName(p) + ": " + group : group);
      for (int i = 1; i <= k; ++i)
        Chart.SetSubSetData(subset, i - 1,
                            static_cast<float>(GetQMDemoDivOutput(p, IndId, g, FirstIdx + (i - 1) * Step)));
    }
}
