#include "tools/uncertainty/ua_display.h"

#include "framework/dialogs.h"
#include "framework/language.h"
#include "platform/core/number_text.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_inputs.h"

void FillUABoundsChart(ChartData& chart, int id) {
  const TUAData& d = UAData(1);
  auto values = NewUAIndicatorMatrix();
  GetUAIndicatorValues(id, 1, 3, values, 1, d.FinalIndex);
  chart.SetSubsets(3);
  chart.SetPoints(d.FinalIndex);
  const int labels[3] = {1335, 1337, 1336};
  for (int r = 1; r <= 3; ++r) {
    chart.SetSubsetLabel(r - 1, GetStr(labels[r - 1]));
    for (int y = 1; y <= d.FinalIndex; ++y) chart.SetValue(r - 1, y - 1, values(r, y));
  }
  for (int y = 1; y <= d.FinalIndex; ++y) chart.SetPointLabel(y - 1, std::to_string(d.FirstYear + y - 1));
  std::string name;
  GetUAIndicatorName(id, name);
  chart.MainTitle = name;
  chart.DataPrecision = GetUAIndicatorDecimals(id);
  chart.PlottingMethod = GB_TPlottingMethod::Line;
}

TUAButtonStates UAButtonStates(bool inProcess) {
  const TUAData& d = UAData(1);
  TUAButtonStates s;
  const bool hasFile = !d.HQNFileName.empty() && d.HQNFileName != "No File Selected";
  s.Process = hasFile;
  s.HQNLab = hasFile ? d.HQNFileName : GetStr(1307);
  if (d.ProjectionValid) {
    s.Display = s.Export = s.ShowProgress = true;
    s.TotalRuntime = d.calcRunTime;
  }
  if (inProcess) {
    s.Display = s.Export = s.OK = s.Process = s.CurveFile = s.Grid = false;
    s.TotalRuntime.clear();
  }
  return s;
}

bool UAIterationTextChanged(const std::string& text) {
  const auto n = plat::TryParseInt(text);
  const bool valid = n && *n >= 1 && *n <= UAMaxIterations;
  if (valid) SetUANumIterations(1, static_cast<int>(*n));
  SetUAProjectionValid(1, false);
  SetUASortingValid(1, false);
  return valid;
}

bool UASelectCurveFile(const std::string& file) {
  TUACurves curves;
  try {
    GetHQNYears(file, curves);
  } catch (const std::exception&) {
    GBMessageDlg(GetStr(1352) + " " + file, GetStr(1508), GB_mkOk);
    return false;
  }
  TUAData& d = UAData(1);
  if (curves.HQNFirstYear > d.FirstYear || curves.HQNFinalYear < d.FinalYear) {
    GBMessageDlg(GetStr(1353) + " " + file, GetStr(1360), GB_mkOk);
    return false;
  }
  if (curves.HQNFirstYear != d.FirstYear || curves.HQNFinalYear != d.FinalYear)
    GBMessageDlg(GetStr(1357), GetStr(1576), GB_mkOk);
  d.HQNFileName = file;
  d.ProjectionValid = false;
  d.SortingValid = false;
  return true;
}
