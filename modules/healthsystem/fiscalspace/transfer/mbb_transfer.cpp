/*
 * Carries three scenarios from a workbook into three projections, calculates them and can write
 * the outcome back to the workbook's result sheets. Open checks the whole layout before it accepts
 * the workbook, so the readers used by Calculate convert cells without reporting errors. Calculate
 * builds the projections the first time, sets coverage and mortality in each, runs one calculation
 * for all three and then fills one result block per scenario. Scenario numbers run from 1 to 3
 * while the member arrays start at 0, and year indices count MB_FirstYear as 1.
 */
#include "modules/healthsystem/fiscalspace/transfer/mbb_transfer.h"

#include <cfenv>
#include <cmath>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_coverage.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/childsurvival/handler/cs_calc_driver.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

const char* const MB_InputSheet = "MBB to ZuRN";

namespace {

const char* const kResultSheets[3] = {"ZuRN to MBB (1)", "ZuRN to MBB (2)", "ZuRN to MBB (3)"};
const char* const kAgeCodes[4] = {"p0t1", "p1t5", "p6t11", "p12t23"};

// Age group 1..4 of a breastfeeding age code; 0 for anything else.
int AgeCode(const MB_TCell& c) {
  if (c.isNumber) return 0;
  for (int g = 0; g < 4; ++g)
    if (c.text == kAgeCodes[g]) return g + 1;
  return 0;
}

// A numeric cell must be whole and within 2e9 in size, which keeps the cast inside the range of
// int; NaN fails the comparison with its truncated value. Text is parsed and held to the 32-bit
// limits. On failure v keeps its old value.
bool IsInteger(const MB_TCell& c, int& v) {
  if (c.isNumber) {
    if (c.number != std::trunc(c.number) || std::fabs(c.number) > 2e9) return false;
    v = static_cast<int>(c.number);
    return true;
  }
  const auto i = plat::TryParseInt(c.text);
  if (!i || *i < INT32_MIN || *i > INT32_MAX) return false;
  v = static_cast<int>(*i);
  return true;
}

// Infinity and NaN are refused, but v may already hold them by then, so callers must look at the
// result before using v.
bool IsDecimal(const MB_TCell& c, double& v) {
  if (c.isNumber) {
    v = c.number;
    return std::isfinite(v);
  }
  const auto d = plat::TryParseDouble(c.text);
  if (!d) return false;
  v = *d;
  return std::isfinite(v);
}

// An integer cell the checks have passed (0 when empty).
int IntOf(const MB_TCell& c) {
  int v = 0;
  return IsInteger(c, v) ? v : 0;
}

// Falls back to 0 when the cell holds no finite number, which is how blanks that Validate lets
// through enter the calculation.
double NumberOf(const MB_TCell& c) {
  double v = 0;
  return IsDecimal(c, v) ? v : 0.0;
}

// Rounded to two decimals, halves to the even neighbour.
double Round2(double v) {
  // nearbyint follows the current rounding mode, by default to nearest with ties to even: 0.125
  // becomes 12.5, then 12, and so 0.12.
  return std::nearbyint(v * 100.0) / 100.0;
}

}  // namespace

// Holds u before index B and v after index E, with a straight line between. With u = 20, v = 60, B
// = 3 and E = 7, index 4 gives 20 + 40 / 4 * 1 = 30. E must be greater than B, since equal indices
// would divide by zero; Validate and the raised base year in ReadScenarioYears ensure this.
double MBCoveragePath(double u, double v, int B, int E, int t) {
  if (t < B) return u;
  if (t > E) return v;
  return u + (v - u) / (E - B) * (t - B);
}

// Drops control characters, path separators and the characters Windows reserves in file names, so
// "A/B: low " becomes "AB low". Bytes above 127 stay, which keeps UTF-8 names whole. The result
// can be empty.
std::string MBFileNamePart(const std::string& name) {
  std::string out;
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) continue;
    out += c;
  }
  // No leading dots: "..", "." or a hidden name cannot come of it.
  while (!out.empty() && (out.front() == '.' || out.front() == ' ')) out.erase(out.begin());
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Reads code and name from the first two fields, after three heading lines. Lines whose code is
// blank or not an integer are passed over, and the order of the file is kept.
std::vector<std::pair<int, std::string>> MBCountryList() {
  std::vector<std::pair<int, std::string>> list;
  plat::TextReader f(plat::ResolvePath("CS/DataByCountry.csv", GetAppPath()));
  for (int i = 0; i < 3 && !f.Eof(); ++i) f.Readln();
  while (!f.Eof()) {
    const std::string line = f.ReadLine();
    const std::string code = GetDelimitedField(line, ',', 1);
    if (code.empty()) continue;
    const auto v = plat::TryParseInt(code);
    if (v) list.emplace_back(static_cast<int>(*v), GetDelimitedField(line, ',', 2));
  }
  return list;
}

// Returns false so that a check can show its message and give up in one statement.
bool MB_TTransfer::Fail(const std::string& text) const {
  GBMessageDlg(text, GetStr(1360), GB_mkOk);
  return false;
}

MB_TCell MB_TTransfer::In(int row, int col) const {
  return wb_->Cell(MB_InputSheet, row, col);
}

// Sheet names need only contain the expected text; the full name found is kept for later reads and
// writes. Clearing loaded_ makes the next Calculate build projections for the new workbook.
bool MB_TTransfer::Open(MB_IWorkbook& wb) {
  wb_ = nullptr;
  loaded_ = false;
  bool input = false;
  std::array<bool, 3> found{};
  for (const std::string& name : wb.SheetNames()) {
    if (name.find(MB_InputSheet) != std::string::npos) input = true;
    for (int s = 0; s < 3; ++s)
      if (name.find(kResultSheets[s]) != std::string::npos) {
        found[s] = true;
        resultSheets[s] = name;
      }
  }
  if (!input) return Fail(GetStr(1769) + " '" + MB_InputSheet + "'.");
  for (int s = 0; s < 3; ++s)
    if (!found[s]) return Fail(GetStr(2411) + " '" + kResultSheets[s] + "' " + GetStr(2410));
  // Validate reads through wb_, so it has to be set first; it is cleared again if a check fails or
  // a read throws.
  wb_ = &wb;
  bool valid = false;
  try {
    valid = Validate();
  } catch (const plat::EError& e) {
    Fail(GetStr(2417) + " " + e.Message());
  }
  if (!valid) {
    wb_ = nullptr;
    return false;
  }
  ReadScenarioYears();
  return true;
}

// Stops at the first failure, after its message. Scenario s has its base values in column 2s + 1
// and its final values in 2s + 2, so scenario 2 uses columns 5 and 6.
bool MB_TTransfer::Validate() {
  for (int s = 1; s <= 3; ++s) {
    int base = 0, final = 0;
    if (!IsInteger(In(2, 2 * s + 1), base) || !IsInteger(In(2, 2 * s + 2), final)) return Fail(GetStr(2413));
    // A final year of 2003 or earlier leaves no years for the coverage path.
    if (base >= final || final - base > 101 || base < 1900 || final > 2100 || final <= MB_FirstYear)
      return Fail(GetStr(2413));
  }
  for (int r = 2; r <= 70; ++r) {
    const MB_TCell a = In(r, 1);
    int id = 0;
    if (!a.Empty() && AgeCode(a) == 0 && !IsInteger(a, id)) return Fail(GetStr(2414) + " " + a.text);
    if (r == 2) continue;  // the scenario years
    // Blank values are accepted here, unlike the mortality values further down, which must be
    // numbers.
    for (int c = 3; c <= 8; ++c) {
      double v = 0;
      if (!In(r, c).Empty() && !IsDecimal(In(r, c), v)) return Fail(GetStr(2415));
    }
  }
  for (int r = 72; r <= 74; ++r) {
    const MB_TCell a = In(r, 1);
    int k = 0;
    if (!a.Empty() && (!IsInteger(a, k) || k < 1 || k > 3)) return Fail(GetStr(2414) + " " + a.text);
    double v = 0;
    if (!IsDecimal(In(r, 3), v) || v < 0 || v > 500) return Fail(GetStr(2415));
  }
  // The shares of the causes of death are fractions that must add up to 1; the tolerance of 0.01
  // allows for rounded entries.
  double sum = 0;
  for (int r = 75; r <= 88; ++r) {
    const MB_TCell a = In(r, 1);
    if (a.Empty()) return Fail(GetStr(2409));
    int k = 0;
    if (!IsInteger(a, k) || k < 1 || k > 16) return Fail(GetStr(2414) + " " + a.text);
    double v = 0;
    if (!IsDecimal(In(r, 3), v) || v < 0 || v > 1) return Fail(GetStr(2415));
    sum += v;
  }
  if (std::fabs(sum - 1.0) > 0.01) return Fail(GetStr(2547));
  for (const std::string& sheet : resultSheets)
    for (int r = 37; r <= 103; ++r) {
      const MB_TCell j = wb_->Cell(sheet, r, 10);
      int id = 0;
      if (!j.Empty() && !IsInteger(j, id)) return Fail(GetStr(2416) + " " + j.text);
    }
  return true;
}

// A base year before MB_FirstYear is raised to it, because index 1 is the earliest year the
// projections hold. Counting from 2003, a scenario of 2000 to 2015 gets the indices 1 and 13, and
// its coverage path starts from the base value in 2003.
void MB_TTransfer::ReadScenarioYears() {
  for (int i = 0; i < 3; ++i) {
    scenNames[i] = In(1, 2 * i + 3).text;
    scenBaseYrs[i] = std::max(IntOf(In(2, 2 * i + 3)), MB_FirstYear);
    scenBaseYrIndices[i] = scenBaseYrs[i] - (MB_FirstYear - 1);
    scenFinalYrs[i] = IntOf(In(2, 2 * i + 4));
    scenFinalYrIndices[i] = scenFinalYrs[i] - (MB_FirstYear - 1);
  }
  // The three projections share one range of years, from the earliest base to the latest final
  // year.
  GBFirstYr = scenBaseYrs[0];
  GBLastYr = scenFinalYrs[0];
  for (int i = 1; i < 3; ++i) {
    if (scenBaseYrs[i] < GBFirstYr) GBFirstYr = scenBaseYrs[i];
    if (scenFinalYrs[i] > GBLastYr) GBLastYr = scenFinalYrs[i];
  }
  GBFirstYrIndex = GBFirstYr - (MB_FirstYear - 1);
  GBLastYrIndex = GBLastYr - (MB_FirstYear - 1);
}

bool MB_TTransfer::CanCalculate() const {
  return IsOpen() && countries[0] != 0 && countries[1] != 0 && countries[2] != 0;
}

// The workbook's name is cut at its first dot, so "plan.v2.xls" with scenario 1 named "High" gives
// "plan_1_High.PJN" in the project folder. The number keeps the files apart when scenarios have
// equal names.
std::string MB_TTransfer::ProjectionFileName(int s) const {
  std::string base = wb_ ? wb_->FileName() : std::string();
  const size_t slash = base.find_last_of("/\\");
  if (slash != std::string::npos) base.erase(0, slash + 1);
  base = base.substr(0, base.find('.'));
  return GetGBPrjDir() + base + "_" + std::to_string(s) + "_" + MBFileNamePart(scenNames[s - 1]) + ".PJN";
}

void MB_TTransfer::ReadMortalityData() {
  // Cleared on each call, since cause 13 is added up and a second calculation would otherwise
  // count it twice.
  baseMortData.fill(0.0);
  causeOfDeathData.fill(0.0);
  for (int r = 72; r <= 74; ++r) {
    const int k = IntOf(In(r, 1));
    if (k >= 1 && k <= 3) baseMortData[k] = NumberOf(In(r, 3));
  }
  for (int r = 75; r <= 88; ++r) {
    const int k = IntOf(In(r, 1));
    if (k < 1 || k > 16) continue;
    // Several rows may carry cause 13 and are summed: 0.05 and 0.03 give 0.08. For another cause
    // that is repeated, the last row counts.
    if (k == 13)
      causeOfDeathData[13] += NumberOf(In(r, 3));
    else
      causeOfDeathData[k] = NumberOf(In(r, 3));
  }
}

void MB_TTransfer::SetCoverage(int s) {
  const int b = 2 * s + 1, f = 2 * s + 2;
  const int B = scenBaseYrIndices[s - 1], E = scenFinalYrIndices[s - 1];
  for (int r = 2; r <= 70; ++r) {
    const MB_TCell a = In(r, 1);
    if (a.Empty()) continue;
    // The sheet holds fractions and the projection percentages; anything above 1 is cut to 100.
    const double u = std::min(NumberOf(In(r, b)) * 100.0, 100.0);
    const double v = std::min(NumberOf(In(r, f)) * 100.0, 100.0);
    if (const int g = AgeCode(a); g != 0) {
      // Runs to the last year of all scenarios, so one that ends earlier keeps its final value in
      // the remaining years.
      for (int t = 1; t <= GBLastYrIndex; ++t) {
        const double x = MBCoveragePath(u, v, B, E, t);
        SetCSBreastfeedPrev(s, 1, g, t, x);
        SetCSBreastfeedPrev(s, 2, g, t, 0);
        SetCSBreastfeedPrev(s, 3, g, t, 0);
        // The four shares of an age group must make up 100, so the last takes what the first
        // leaves: 37 gives 63.
        SetCSBreastfeedPrev(s, 4, g, t, 100 - x);
      }
      continue;
    }
    TIVRecord rec;
    GetIVRecByMstID(s, IntOf(a), rec);
    // An intervention the projection's list does not contain has no slot to receive coverage.
    if (rec.SlotID == 0) continue;
    for (int t = 1; t <= GBLastYrIndex; ++t)
      SetCSCoverage(s, rec.SlotID, 0, t, MBCoveragePath(u, v, B, E, t));
  }
  // Comes after the loop so that the coverage of every row is in place before it is spread over
  // the age groups.
  CSSpreadCoverageToAgeGroups(s);
  SetCSCalcCovFromInputs(s, CS_ByteSet{});
}

// A baseline rate of 0 leaves the projection's own value alone. Causes are numbered by position in
// the workbook and translated to the engine's cause before storing; positions 1 to 7 go to age
// group 1, the later ones to each of groups 2 to 5.
void MB_TTransfer::SetMortality(int s) {
  for (int k = 1; k <= 3; ++k)
    if (baseMortData[k] != 0) SetCSBaselineMort(s, k, baseMortData[k]);
  for (int d = 1; d <= 16; ++d) {
    if (d == 14) continue;
    const int c = GetCSCauseAtPosition(d);
    if (d <= 7)
      SetCSPercDeathsByCause(s, 1, c, 1, causeOfDeathData[d]);
    else
      for (int g = 2; g <= 5; ++g) SetCSPercDeathsByCause(s, 1, c, g, causeOfDeathData[d]);
  }
}

// The first result sheet supplies the interventions for all three blocks. They must be read before
// the results are written, because the written range includes their column.
void MB_TTransfer::ReadResultRowInterventions() {
  IVForRow.fill(-1);
  for (int r = 37; r <= 103; ++r) IVForRow[r] = IntOf(wb_->Cell(resultSheets[0], r, 10));
}

// Builds rows 3 to 103 in memory, row by row, for a single write. Cell (3, 2) is element 0 and
// cell (103, 10) element 908, the last. Cells not set here keep their default value.
std::vector<MB_TCell> MB_TTransfer::ResultBlock(int s) const {
  constexpr int kCols = 9;  // B..J
  std::vector<MB_TCell> block(101 * kCols);
  auto at = [&](int row, int col) -> MB_TCell& {
    return block[static_cast<size_t>((row - 3) * kCols + col - 2)];
  };
  // Results are those of the projection's final year.
  const int y = GetCSFinalIndex(s);
  // Columns B..F age groups 1..5, G all ages, H the sum of age groups 1..3.
  auto ageRow = [&](int row, const std::function<double(int age)>& value) {
    for (int g = 1; g <= 5; ++g) at(row, g + 1) = MB_TCell::Number(Round2(value(g)));
    at(row, 7) = MB_TCell::Number(Round2(value(0)));
    // Summed before rounding, so it can differ slightly from the sum of the rounded cells beside
    // it.
    at(row, 8) = MB_TCell::Number(Round2(value(1) + value(2) + value(3)));
  };
  ageRow(3, [&](int g) { return GetCSDeaths(s, g, y); });
  ageRow(4, [&](int g) { return GetCSDeathsPrevented(s, g, y); });
  ageRow(7, [&](int g) { return GetCSDeathsByCauseResults(s, 14, g, y); });
  ageRow(8, [&](int g) { return GetCSDeathsPreventedResults(s, 14, g, y); });
  ageRow(11, [&](int g) { return GetCSDeathsByCauseResults(s, 12, g, y); });
  ageRow(12, [&](int g) { return GetCSDeathsPreventedResults(s, 12, g, y); });
  const int by = GetCSCovBYIndex(s);
  for (int g = 1; g <= 5; ++g) {
    const double base = GetCSStuntingAfterInterventions(s, g, by);
    const double last = GetCSStuntingAfterInterventions(s, g, y);
    // The relative fall since the base year: from 40 to 30 gives 0.25. A base of 0 cannot be
    // divided by, and an unchanged value leaves the cell unset.
    if (base != 0 && base != last) at(15, g + 1) = MB_TCell::Number(Round2((base - last) / base));
  }
  if (const double hs = GetCSHealthStatus(s, 4, 0); hs != 0)
    at(18, 2) = MB_TCell::Number(Round2(1 - GetCSIUGRResult(s, y) / hs));
  // Rows 21 to 36 stand for sequence positions 1 to 16.
  for (int row = 21; row <= 36; ++row)
    ageRow(row, [&](int g) { return GetCSPercDeathsAvtdSeqP(s, row - 20, g, y); });
  for (int row = 37; row <= 103; ++row) {
    const int id = IVForRow[row];
    if (id == -1) continue;
    at(row, 10) = MB_TCell::Number(id);
    TIVRecord rec;
    GetIVRecByMstID(s, id, rec);
    if (rec.SlotID != 0) ageRow(row, [&](int g) { return GetCSDeathsPrevByInter(s, rec.SlotID, g, y); });
  }
  return block;
}

bool MB_TTransfer::Calculate() {
  if (!CanCalculate()) return false;
  GB_TStatusScope status(GetStr(1816), true);
  try {
    // The range of years has to be set before the projections are built. Later calls skip the
    // building and write just the coverage and mortality again.
    if (!loaded_) {
      SetGBFirstYear(MB_FirstYear);
      SetGBFinalYear(GBLastYr);
    }
    ReadMortalityData();
    for (int s = 1; s <= 3; ++s) {
      if (!loaded_) {
        SetGBTarnquilData(GB_TTarnquilData{countries[s - 1], 2, 2, true});
        const std::string pjn = ProjectionFileName(s);
        GB_TModFileList modules;
        // The module files share the projection's path, with the four characters of ".PJN"
        // replaced by their own extension.
        for (int m : {GB_ModDemography, GB_ModInterventionList, GB_ModAIDSImpact, GB_ModChildSurvival})
          modules[m] = {pjn.substr(0, pjn.size() - 4) + GetModuleFileExt(m), true};
        bool failed = true;
        BuildProjection(modules, GetStr(1133) + " " + std::to_string(s) + ": " + scenNames[s - 1], pjn,
                        failed, 0);
        if (failed) return false;
        SetCSFirstYear(s, MB_FirstYear);
        SetCSImpactBYIndex(s, 1);
      }
      SetGBDataChanged(s, true);
      SetStatusBarProgress(33 * s);
      SetCoverage(s);
      SetMortality(s);
    }
    // Set once all three are built; a failure before this point makes the next call start again
    // from the first.
    loaded_ = true;
    // One run after the loop, when all three projections have their inputs.
    if (!CSCalcLivesSaved(true, 0)) return false;
    ReadResultRowInterventions();
    // The user's workbook is changed in place: only after asking.
    if (GBMessageDlg(GetStr(4460) + " " + wb_->FileName(), GetStr(1508), GB_mkYesNo) != GB_mrYes) return true;
    for (int s = 1; s <= 3; ++s) wb_->WriteBlock(resultSheets[s - 1], 3, 2, 103, 10, ResultBlock(s));
    SetStatusBarProgress(0);
    return true;
  } catch (const plat::EError& e) {
    SetStatusBarProgress(0);
    return Fail(e.Message());
  }
}
