#pragma once
// What the incidence curve windows decide without widgets: the texts of the national-survey choice and
// the parameter edits, the start values read back from the edits, the adjustment years, the solver
// light, what OK stores and writes, the preview chart and its confidence box, and the national-survey
// range dialog's checks.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "grid/chart_data.h"
#include "tools/uncertainty/ua_curvefit.h"

class UA_TNationalSurveySheet;

// The fit of projection 1 over the years of uncertainty slot 1, knowing how the projection takes its
// epidemic.
std::unique_ptr<TUACurveFit> NewUACurveFit();

// text 1849 + "(" + lower + "%; +" + upper + "%)", in the language's typography.
std::string UANSString(int lower, int upper);

// The five edits a, alpha, t, b, beta as the window shows them (fixed width, leading blanks).
std::array<std::string, 5> UAParamEditTexts(const UA_TLFParamRec& p);
// The start values of a fit from the edits' texts: a, alpha, t0 (and b, beta for fit type 1); a text that
// is not a number leaves the value of `start` as it was.
std::vector<double> UAStartValues(const std::array<std::string, 5>& texts, uint8_t fitType,
                                  const UA_TLFParamRec& start);
// The record the edits hold (same rule per field).
UA_TLFParamRec UAParamsFromTexts(const std::array<std::string, 5>& texts, const UA_TLFParamRec& previous);

// The note over the incidence grid: the years the curves are fitted to and calibrated to, which the
// projection must cover, and the years it covers; then, when nothing can be fitted to it (`cannotFit`, a
// text of TUACurveFit::CannotFitText), why, saying once that 2008 is needed.
std::string UACurveYearsNote(int firstYear, int finalYear, int cannotFit);
// The note under the fit's log: the fits are local, made from these start values (a, alpha, t0, and b,
// beta for the five-parameter fit).
std::string UALocalFitNote(const std::vector<double>& start);

// The years that can anchor the median: the columns with data that lie inside the projection, in order.
std::vector<int> UAAdjustmentYears(const std::bitset<256>& given, int firstYear, int finalYear);

// The solver light: red below 800 converged curves, yellow from 800, lime from 900.
enum class UASolverLight { Red, Yellow, Lime };
UASolverLight UASolverLightFor(int convergedCounter);

// The curve file name shown when the window opens: the last one written, else the projection folder +
// the projection's base name + ".HQN".
std::string UADefaultHQNFileName();

// OK of the curve window: checks the curves as calibrated and adjusted once more, and refuses (false) with
// a message that names the first curve outside 0..100 % or 0 in every year (UACurveFaultText): nothing is
// stored or written. Otherwise stores the fit type, data quality, parameters and file name in slot 1 and
// writes the curve file. Raises plat::EError when the file cannot be written (slot 1 then keeps the
// previous file name).
bool UAStoreCurveFit(const TUACurveFit& fit, uint8_t typeOfFit, uint8_t dataQuality,
                     const UA_TLFParamRec& params, const std::string& fileName);
// The message of such a curve of the fit: its number, and the year and value outside the range (text
// 5378) or that it is 0 in every year (text 5379); when the median was adjusted to a year whose incidence
// is 0, that year (text 5416).
std::string UACurveFaultText(const TUACurveFit& fit, const UACurveFault& fault);

// The preview: lower, median and upper curve of the interval `conf` (percent) and the data as points,
// over the years firstYear..finalYear.
void FillUACurveChart(ChartData& chart, const UA_THIVPrevalence& sorted, float conf, int firstYear,
                      int finalYear);
// The preview's Apply: a number 0..100 becomes the interval; otherwise message 1355 and false.
bool UAApplyConfidenceText(const std::string& text, float& conf);

// OK of the national-survey range dialog: each cell within its limits and the lower limit not above the
// upper (message 1356 otherwise, false); then both are stored, rounded, in slot 1.
bool UAStoreNationalSurvey(UA_TNationalSurveySheet& sheet);
// Cancel of the dialog: asks text 1496; true when it may close.
bool UACanCancelNationalSurvey();
