/*
 * Connects the curve fit to the stored settings of projection 1 and to the texts, notes, chart and
 * messages shown around it. A fit is built from the projection's years, and edit texts are turned
 * into its start values. After a solve its sorted rows feed the chart and its count of converged
 * curves picks the light. Storing comes last: it refuses a faulty set of curves, and otherwise
 * updates the settings and writes the curve file, whose name is then the default for the next
 * time.
 */
#include "tools/uncertainty/ua_curvefit_model.h"

#include <algorithm>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/language_forms.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "grid/grid_number.h"
#include "modules/demography/engine/qm_accessors.h"
#include "platform/core/number_text.h"
#include "platform/core/numeric.h"
#include "tools/uncertainty/ua_curvefit_sheets.h"
#include "tools/uncertainty/ua_data.h"

namespace {

// A text that does not parse leaves value as it was, so callers must pass in a meaningful previous
// number.
void ReadNumber(const std::string& text, double& value) {
  if (auto v = plat::TryParseDouble(TrimShortStr(text))) value = *v;
}

}  // namespace

// The constructor throws ERangeError when FinalIndex is outside 1..UAMaxYears. TakesPrevalence
// makes CanSolve refuse before any curve is fitted.
std::unique_ptr<TUACurveFit> NewUACurveFit() {
  const TUAData& d = UAData(1);
  auto fit = std::make_unique<TUACurveFit>(d.FirstYear, d.FinalIndex);
  fit->TakesPrevalence = GetQMPrevIncID(1) == 0;
  return fit;
}

// The minus sign comes from the number itself and the plus sign from the form: -40 and 60 give
// (-40%; +60%) with the fallback form.
std::string UANSString(int lower, int upper) {
  // The range as the language writes percentages (text 5376: French sets a blank before "%" and ";").
  return GetStr(1849) + FillStrForm(5376, "(%1%; +%2%)", {std::to_string(lower), std::to_string(upper)});
}

// The order a, alpha, t, b, beta is the one UAParamsFromTexts reads back, so both must change
// together. Two decimals are kept: an alpha of 0.1234 reads back as 0.12.
std::array<std::string, 5> UAParamEditTexts(const UA_TLFParamRec& p) {
  return {plat::FormatFixed(p.a, 5, 2), plat::FormatFixed(p.alpha, 5, 2), plat::FormatFixed(p.t, 7, 2),
          plat::FormatFixed(p.b, 5, 2), plat::FormatFixed(p.beta, 5, 2)};
}

UA_TLFParamRec UAParamsFromTexts(const std::array<std::string, 5>& texts, const UA_TLFParamRec& previous) {
  UA_TLFParamRec p = previous;
  ReadNumber(texts[0], p.a);
  ReadNumber(texts[1], p.alpha);
  ReadNumber(texts[2], p.t);
  ReadNumber(texts[3], p.b);
  ReadNumber(texts[4], p.beta);
  return p;
}

// The order and length are what FittedValue and SumOfSquares index: a, alpha, t0, then b and beta
// for fit type 1 only.
std::vector<double> UAStartValues(const std::array<std::string, 5>& texts, uint8_t fitType,
                                  const UA_TLFParamRec& start) {
  const UA_TLFParamRec p = UAParamsFromTexts(texts, start);
  if (fitType == 1) return {p.a, p.alpha, p.t, p.b, p.beta};
  return {p.a, p.alpha, p.t};
}

std::string UACurveYearsNote(int firstYear, int finalYear, int cannotFit) {
  std::string note = GetStr(5116) + " " + std::to_string(firstYear) + "-" + std::to_string(finalYear) + ".";
  // The note has just said that the projection must include 2008: without it, only what to do is added.
  if (cannotFit == 4527) return note + " " + GetStr(5415);
  return cannotFit ? note + " " + GetStr(cannotFit) : note;
}

std::string UALocalFitNote(const std::vector<double>& start) {
  static const char* const names[] = {"a", "alpha", "t0", "b", "beta"};
  std::string values;
  // The bound of 5 keeps i inside names. The inner choice gives t0 two decimals and the other
  // parameters four.
  for (size_t i = 0; i < start.size() && i < 5; ++i)
    values += std::string(i ? ", " : " ") + names[i] + " = " +
              TrimShortStr(plat::FormatFixed(start[i], 1, i == 2 ? 2 : 4));
  return GetStr(5117) + values + " " + GetStr(5118);
}

// Column 1 is 1980 and column 29 is 2008, so with finalYear as the fit's last year each year
// returned passes the range check in Solve.
std::vector<int> UAAdjustmentYears(const std::bitset<256>& given, int firstYear, int finalYear) {
  std::vector<int> years;
  for (int c = 1; c <= UAIncidenceColumns; ++c) {
    const int year = UAIncidenceFirstYear - 1 + c;
    // A year outside the projection has no median to scale.
    if (given[static_cast<size_t>(c)] && year >= firstYear && year <= finalYear) years.push_back(year);
  }
  return years;
}

// The count is out of 1000 curves, so 900 is Lime, 899 is Yellow and 799 is Red.
UASolverLight UASolverLightFor(int convergedCounter) {
  if (convergedCounter >= 900) return UASolverLight::Lime;
  if (convergedCounter >= 800) return UASolverLight::Yellow;
  return UASolverLight::Red;
}

std::string UADefaultHQNFileName() {
  const TUAData& d = UAData(1);
  if (!d.LFHQNFileName.empty()) return d.LFHQNFileName;
  return GetGBPrjDir() + GetGBPrjBaseName(1) + ".HQN";
}

// A zero adjustment factor is tested before the plain all-zero case, since it explains every curve
// at once and naming a single curve would mislead. Otherwise the year index becomes a calendar
// year: index 3 of a fit from 1980 is 1982.
std::string UACurveFaultText(const TUACurveFit& fit, const UACurveFault& fault) {
  // Without the forms (a dictionary that lacks them) the text is followed by the numbers.
  const std::string adjYear = std::to_string(fit.AdjustmentYear);
  // The median was taken to an incidence of 0: every curve is 0, whatever was fitted.
  if (fault.YearIdx == 0 && fit.AdjustmentFactor == 0)
    return FillStrForm(5416, GetStr(5416) + " %1", {adjYear});
  if (fault.YearIdx == 0) return FillStrForm(5379, GetStr(5379) + " %1", {std::to_string(fault.Curve)});
  return FillStrForm(5378, GetStr(5378) + " %1 %3 %2",
                     {std::to_string(fault.Curve), GBFormatFloat(fault.Value, GBDisplayFormat(4)),
                      std::to_string(fit.FirstYear + fault.YearIdx - 1)});
}

bool UAStoreCurveFit(const TUACurveFit& fit, uint8_t typeOfFit, uint8_t dataQuality,
                     const UA_TLFParamRec& params, const std::string& fileName) {
  // The writer does not clip (that would change the spread) and the run refuses a file with such a curve.
  if (const UACurveFault fault = fit.FirstCurveFault()) {
    GBMessageDlg(UACurveFaultText(fit, fault), GetStr(1576), GB_mkOk);
    return false;
  }
  TUAData& d = UAData(1);
  d.TypeOfFit = typeOfFit;
  d.DataQuality = dataQuality;
  d.ParamRec = params;
  fit.WriteCurveFile(fileName);
  // WriteCurveFile raises when it cannot write, so the stored name changes only after the file has
  // been written.
  d.LFHQNFileName = fileName;
  return true;
}

// Each sorted row holds one rank per year, so a drawn line may join values from different fitted
// curves. Row 0 holds the entered data and is drawn as points.
void FillUACurveChart(ChartData& chart, const UA_THIVPrevalence& sorted, float conf, int firstYear,
                      int finalYear) {
  const int points = finalYear - firstYear + 1;
  chart.SetSubsets(4);
  chart.SetPoints(points);
  chart.PlottingMethod = GB_TPlottingMethod::Line;
  chart.MainTitle = GetStr(1890);
  chart.YAxisLabel = "%";
  for (int s = 0; s <= 2; ++s) chart.SetSubsetMethod(s, GB_smLine);
  chart.SetSubsetMethod(3, GB_smPoint);
  const double lower = (100.0 - conf) / 2, upper = 100 - lower;
  chart.SetSubsetLabel(0, GetStr(1335) + " " + GBPercent(plat::FormatFixed(lower, 1, 2)));
  chart.SetSubsetLabel(1, GetStr(1337) + " " + GBPercent("50"));
  chart.SetSubsetLabel(2, GetStr(1336) + " " + GBPercent(plat::FormatFixed(upper, 1, 2)));
  chart.SetSubsetLabel(3, GetStr(1332));
  // A conf of 95 gives bounds of 2.5 and 97.5 %, hence rows 25 and 975. The floor of 1 matters at
  // a conf of 100, where the lower bound rounds to row 0, the data row.
  const int lowRow = std::max<int>(1, static_cast<int>(plat::Round(lower / 100 * UACurveCount)));
  const int highRow = std::max<int>(1, static_cast<int>(plat::Round(upper / 100 * UACurveCount)));
  double maxY = 0;
  for (int p = 1; p <= points; ++p) {
    chart.SetPointLabel(p - 1, std::to_string(firstYear + p - 1));
    chart.SetValue(0, p - 1, sorted(lowRow, p));
    // This is row 500, the same row SortAndAdjustCurves scales, so the line meets the entered
    // incidence in the adjustment year.
    chart.SetValue(1, p - 1, sorted(UACurveCount / 2, p));
    chart.SetValue(2, p - 1, sorted(highRow, p));
    chart.SetValue(3, p - 1, sorted(0, p));
    // The scale follows what is drawn: the highest of 1000 curves can lie far above the interval and would
    // squeeze the bounds into the foot of the chart.
    for (int s = 0; s <= 3; ++s) maxY = std::max<double>(maxY, chart.Value(s, p - 1));
  }
  for (int s = 0; s <= 2; ++s) chart.SetLineWidth(s, 2);
  chart.DataPrecision = 4;
  // The fixed maximum leaves 2 % of headroom, 0.51 for a highest value of 0.5. With nothing above
  // 0 it would be an axis of no height, so scaling stays automatic.
  if (maxY > 0) {
    chart.ManualScaleControlY = GB_TScaleControl::ManualMax;
    chart.ManualMaxY = 1.02 * maxY;
  } else {
    chart.ManualScaleControlY = GB_TScaleControl::Auto;
  }
}

// Both 0 and 100 are accepted, and conf keeps its old value when the text is refused.
bool UAApplyConfidenceText(const std::string& text, float& conf) {
  const auto v = plat::TryParseDouble(TrimShortStr(text));
  if (!v || *v < 0 || *v > 100) {
    GBMessageDlg(GetStr(1355), GetStr(1360), GB_mkOk);
    return false;
  }
  conf = static_cast<float>(*v);
  return true;
}

bool UAStoreNationalSurvey(UA_TNationalSurveySheet& sheet) {
  // The sheet's own check passes over a cell whose upper limit is 0 (the lower limit): check both here.
  for (int c = 1; c <= 2; ++c)
    if (!sheet.ValidateCell(1, c, sheet.GBReturnNumberRC(1, c))) return false;
  // Equal limits pass. GetSSData runs only after both cells and their order have been accepted.
  if (sheet.GBReturnNumberRC(1, 1) > sheet.GBReturnNumberRC(1, 2)) {
    std::string label;
    sheet.GetRowText(1, label);
    GBMessageDlg(GetStr(1356) + " in " + TrimShortStr(label) + ". ", GetStr(1360), GB_mkOk);
    return false;
  }
  sheet.GetSSData();
  return true;
}

bool UACanCancelNationalSurvey() {
  return GBMessageDlg(GetStr(1496), GetStr(1508), GB_mkYesNo) == GB_mrYes;
}
