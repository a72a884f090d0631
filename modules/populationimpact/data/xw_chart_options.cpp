/*
 * Keeps one options record for the whole run in a function-local static; callers receive and hand
 * over copies, never a reference to it.
 */
#include "modules/populationimpact/data/xw_chart_options.h"

namespace {

XW_TChartOptions& Options() {
  static XW_TChartOptions options;
  return options;
}

}  // namespace

void ResetXWChartOptions() {
  XW_TChartOptions& o = Options();
  o.ChartType = 0;
  o.Interval = 0;
  o.finalYear = -1;
  o.ScaleValues = false;
}

void GetXWChartOptions(XW_TChartOptions& options) {
  options = Options();
}

void SetXWChartOptions(const XW_TChartOptions& options) {
  Options() = options;
}
