#include "tools/scenario/sg_process.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/demography/engine/qm_accessors.h"
#include "platform/core/codepage.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "tools/common/tool_projection.h"
#include "tools/scenario/sg_data.h"

namespace {

constexpr int kErrorCaption = 1360;
constexpr int kBadScenarioNameText = 4480;
constexpr int kYearsOutsideText = 4481;
constexpr int kNoFirstYearText = 4482;
constexpr int kProcessingText = 4483;
constexpr int kInfoCaption = 1494;
constexpr int kProcessedText = 5049;
constexpr int kScenarioTitleText = 5161;
constexpr int kMaxYears = 101;
// Written projections the done message names one a line; after them "..." stands for the rest, so that
// the message still fits on the screen.
constexpr size_t kNamesShown = 20;

using Series = std::vector<double>;  // [0] unused, [1..101]

// Tells the user that the list was processed, how many scenario projections were written and where: each
// file's name on a line of its own, under its folder (named again where the folder changes).
int ReportProcessed(const std::vector<std::string>& written) {
  std::string text = GetStr(kProcessedText) + " " + std::to_string(written.size());
  std::string folder;
  for (size_t i = 0; i < written.size() && i < kNamesShown; ++i) {
    if (i == 0 || plat::ExtractFilePath(written[i]) != folder) {
      folder = plat::ExtractFilePath(written[i]);
      text += "\n" + folder;
    }
    text += "\n    " + plat::ExtractFileName(written[i]);
  }
  if (written.size() > kNamesShown) text += "\n    ...";
  GBMessageDlg(text, GetStr(kInfoCaption), GB_mkOk);
  return static_cast<int>(written.size());
}

// Opens F as projection 1 (no projection may be open); false, after its message, when it was not added.
bool OpenAsOnlyProjection(const std::string& F) {
  try {
    if (!ReadProjectionFile(F)) return false;
  } catch (const std::exception& e) {
    GBMessageDlg(e.what(), GetStr(kErrorCaption), GB_mkOk);
  }
  if (GetGBFinalProj() == 1) return true;
  CloseAllProjections();
  return false;
}

// Opens F as the only projection, runs `work` on it (which answers whether it saved the projection), shows
// what it raises, and closes the projection again. Adds the file the projection was saved as to `written`.
void WithOnlyProjection(const std::string& F, const std::function<bool()>& work,
                        std::vector<std::string>& written) {
  if (!OpenAsOnlyProjection(F)) return;
  try {
    if (work()) {
      GB_TPrjFileRec file;
      GetGBPrjFile(1, file);
      written.push_back(file.FName);
    }
  } catch (const std::exception& e) {
    GBMessageDlg(F + " " + e.what(), GetStr(kErrorCaption), GB_mkOk);
  }
  CloseAllProjections();
}

// One target of the input sheet: how its series is read and written at year index y, and the adjustments.
struct Target {
  bool active;
  double value;
  std::function<double(int y)> get;
  std::function<void(int y, double v)> set;
  std::function<void(int b)> baseAdjust;
  std::function<void(int y)> yearAdjust;
};

// A treatment input given as a number or a percent by a flag (1 = percent): a number in the base year
// becomes 0 percent, and every year written is a percent.
Target Flagged(const SG_InputRec& rec, double (*get)(int p, int y), void (*set)(int p, int y, double v),
               double (*getFlag)(int p, int y), void (*setFlag)(int p, int y, double v)) {
  return {rec.Active,
          rec.Value,
          [get](int y) { return get(1, y); },
          [set](int y, double v) { set(1, y, v); },
          [set, getFlag, setFlag](int b) {
            if (getFlag(1, b) == 0) {
              setFlag(1, b, 1);
              set(1, b, 0);
            }
          },
          [setFlag](int y) { setFlag(1, y, 1); }};
}

void None(int) {}

template <int k>
double GetPreg(int y) {
  return GetQMDisHIVPreg(1, k + 1, 1, y);
}
template <int k>
void SetPreg(int y, double v) {
  SetQMDisHIVPreg(1, k + 1, 1, y, v);
}
template <int k>
void ClearPregNumber(int y) {
  SetQMDisHIVPreg(1, k + 1, 0, y, 0);
}
template <int k>
double GetMother(int y) {
  return GetQMDistHIVMother(1, k, 1, y);
}
template <int k>
void SetMother(int y, double v) {
  SetQMDistHIVMother(1, k, 1, y, v);
}

std::vector<Target> Targets() {
  const TSGData& d = SGData();
  std::vector<Target> t;
  const Target pmtct[4] = {
      {d.PMTCT[1].Active, d.PMTCT[1].Value, GetPreg<1>, SetPreg<1>, ClearPregNumber<1>, ClearPregNumber<1>},
      {d.PMTCT[2].Active, d.PMTCT[2].Value, GetPreg<2>, SetPreg<2>, ClearPregNumber<2>, ClearPregNumber<2>},
      {d.PMTCT[3].Active, d.PMTCT[3].Value, GetPreg<3>, SetPreg<3>, ClearPregNumber<3>, ClearPregNumber<3>},
      {d.PMTCT[4].Active, d.PMTCT[4].Value, GetPreg<4>, SetPreg<4>, ClearPregNumber<4>, ClearPregNumber<4>}};
  t.insert(t.end(), pmtct, pmtct + 4);
  const Target feeding[3] = {
      {d.InfantFeed[1].Active, d.InfantFeed[1].Value, GetMother<1>, SetMother<1>, None, None},
      {d.InfantFeed[2].Active, d.InfantFeed[2].Value, GetMother<2>, SetMother<2>, None, None},
      {d.InfantFeed[3].Active, d.InfantFeed[3].Value, GetMother<3>, SetMother<3>, None, None}};
  t.insert(t.end(), feeding, feeding + 3);
  using Get = double (*)(int p, int y);
  t.push_back(Flagged(
      d.AdultART[1], GetQMHAART, SetQMHAART, [](int p, int y) { return double(GetQMHAARTPerNum(p, y)); },
      [](int p, int y, double v) { SetQMHAARTPerNum(p, y, static_cast<uint8_t>(v)); }));
  t.push_back(Flagged(
      d.AdultART[2], GetQMHAART2ndline, SetQMHAART2ndline,
      [](int p, int y) { return double(GetQMHAART2ndlinePerNum(p, y)); },
      [](int p, int y, double v) { SetQMHAART2ndlinePerNum(p, y, static_cast<uint8_t>(v)); }));
  t.push_back(Flagged(
      d.ChildTreat[1], [](int p, int y) { return GetQMChildTreatInputs(p, 1, y); },
      [](int p, int y, double v) { SetQMChildTreatInputs(p, 1, y, v); }, Get(GetQMCotrimPerNum),
      SetQMCotrimPerNum));
  t.push_back(Flagged(
      d.ChildTreat[2], [](int p, int y) { return GetQMChildTreatInputs(p, 2, y); },
      [](int p, int y, double v) { SetQMChildTreatInputs(p, 2, y, v); }, Get(GetQMChildARTPerNum),
      SetQMChildARTPerNum));
  return t;
}

// Writes the active targets into projection 1 between year indices b and f.
void WriteTargets(int b, int t, int f) {
  Series line(kMaxYears + 1);
  for (const Target& target : Targets()) {
    if (!target.active) continue;
    target.baseAdjust(b);
    FillLinear(line.data(), b, target.get(b), t, target.value);
    for (int y = b + 1; y <= f; ++y) {
      target.set(y, y <= t ? line[static_cast<size_t>(y)] : target.value);
      target.yearAdjust(y);
    }
  }
}

void Progress(int done, int count) {
  SetStatusBarProgress(count > 0 ? done * 100 / count : 0);
}

// The CSV lines of one block: what each writes at year index y.
void WriteCSVLine(int line, int y, double v) {
  switch (line) {
    case 1:
    case 2:
    case 3:
      SetQMDisHIVPreg(1, line + 1, 1, y, v);
      break;
    case 4:
    case 5:
    case 6:
      SetQMDistHIVMother(1, line - 3, 1, y, v);
      break;
    case 7:
      SetQMHAART(1, y, v);
      SetQMHAARTPerNum(1, y, 1);
      break;
    case 8:
      SetQMHAART2ndline(1, y, v);
      break;
    case 9:
      SetQMChildTreatInputs(1, 1, y, v);
      SetQMCotrimPerNum(1, y, 1.0);
      break;
    case 10:
      SetQMChildTreatInputs(1, 2, y, v);
      SetQMChildARTPerNum(1, y, 1.0);
      break;
  }
}

// Field n of a CSV line as a finite number; false when it is missing, empty or not one.
bool CSVNumber(const std::string& line, int64_t n, double& v) {
  if (n < 1 || n > INT32_MAX) return false;
  int code = 0;
  const long double x = GetDelimitedNumber(line, ",", static_cast<int>(n), code);
  if (code != 0 || !std::isfinite(static_cast<double>(x))) return false;
  v = static_cast<double>(x);
  return true;
}

}  // namespace

void FillLinear(double* Series, int FirstIdx, double FirstVal, int LastIdx, double LastVal) {
  if (FirstIdx < 1 || FirstIdx > kMaxYears) throw plat::ERangeError("year index out of range");
  if (LastIdx < 1 || LastIdx > kMaxYears) throw plat::ERangeError("year index out of range");
  for (int i = 1; i <= kMaxYears; ++i) Series[i] = 0;
  Series[FirstIdx] = FirstVal;
  Series[LastIdx] = LastVal;
  for (int i = FirstIdx + 1; i <= LastIdx - 1; ++i)
    Series[i] = (LastVal - FirstVal) / (LastIdx - FirstIdx) * (i - FirstIdx) + FirstVal;
}

bool CheckScenarioName(const std::string& ScenarioName) {
  if (IsPlainNamePart(ScenarioName)) return true;
  GBMessageDlg(GetStr(kBadScenarioNameText), GetStr(kErrorCaption), GB_mkOk);
  return false;
}

bool SaveScenarioProjection(int p, const std::string& ScenarioName) {
  GB_TPrjFileRec file;
  GetGBPrjFile(p, file);
  // The copy is the scenario's: its title says so, so that the lists of the extract and aggregate tools
  // tell it from the projection it was made from.
  file.Name = plat::CutToChars(file.Name + " (" + GetStr(kScenarioTitleText) + " " + ScenarioName + ")");
  SetGBPrjFile(p, file);
  const std::string N =
      plat::ExtractFilePath(file.FName) + ScenarioName + "-" + plat::ExtractFileName(file.FName);
  return SaveProjectionAs(p, N);
}

int ProcessProjections(const std::string& ScenarioName) {
  const TSGData& d = SGData();
  if (!CheckScenarioName(ScenarioName)) return 0;
  const int64_t base = d.BaseYear, target = d.TargetYear;
  if (target < base || target - base > kMaxYears - 1) {
    GBMessageDlg(GetStr(kYearsOutsideText), GetStr(kErrorCaption), GB_mkOk);
    return 0;
  }
  const std::string saved = GetStatusBarText();
  SetStatusBarText(GetStr(kProcessingText));
  const int count = std::min<int>(d.NumPrj, static_cast<int>(d.PrjList.size()));
  std::vector<std::string> written;
  for (int i = 0; i < count; ++i) {
    Progress(i, count);
    const std::string F = d.PrjList[static_cast<size_t>(i)];
    WithOnlyProjection(
        F,
        [&] {
          const int64_t first = GetGBFirstYear();
          const int64_t b = first < base ? base - first + 1 : 1;
          const int64_t t = target - first + 1;
          const int64_t f = static_cast<int64_t>(GetGBFinalYear()) - first + 1;
          if (b > kMaxYears || t < 1 || t > kMaxYears || f < 1 || f > kMaxYears) {
            GBMessageDlg(F + " " + GetStr(kYearsOutsideText), GetStr(kErrorCaption), GB_mkOk);
            return false;
          }
          SetQMEPPPrevAdj(1, false);
          WriteTargets(static_cast<int>(b), static_cast<int>(t), static_cast<int>(f));
          return SaveScenarioProjection(1, ScenarioName);
        },
        written);
  }
  SetStatusBarProgress(0);
  SetStatusBarText(saved);
  return ReportProcessed(written);
}

int ProcessCSVFile(const std::string& Name, const std::string& ScenarioName) {
  if (!CheckScenarioName(ScenarioName)) return 0;
  std::vector<std::string> lines;
  try {
    plat::TextReader f(Name);
    while (!f.Eof()) lines.push_back(f.ReadLine());
  } catch (const std::exception& e) {
    GBMessageDlg(e.what(), GetStr(kErrorCaption), GB_mkOk);
    return 0;
  }
  if (lines.empty() || RemoveCommas(TrimShortStr(lines[0])) != SG_CSVHeader) return 0;
  double y0Value = 0;
  if (lines.size() < 2 || !CSVNumber(lines[1], 3, y0Value) || std::fabs(y0Value) > 1e6) {
    GBMessageDlg(GetStr(kNoFirstYearText), GetStr(kErrorCaption), GB_mkOk);
    return 0;
  }
  const int64_t Y0 = static_cast<int64_t>(std::trunc(y0Value));
  // Projection names are taken as written, or beside the CSV file when they carry no folder.
  const std::string csvFolder = plat::ExtractFilePath(Name);
  const std::string saved = GetStatusBarText();
  SetStatusBarText(GetStr(kProcessingText));
  const size_t blocks = (lines.size() - 2 + 9) / 10;
  std::vector<std::string> written;
  for (size_t k = 0; k < blocks; ++k) {
    Progress(static_cast<int>(k), static_cast<int>(blocks));
    const size_t start = 2 + 10 * k;
    const std::string prj = GetDelimitedField(lines[start], ',', 1);
    if (prj.empty()) continue;
    const std::string F = plat::ResolvePath(prj, csvFolder);
    WithOnlyProjection(
        F,
        [&] {
          const int64_t D = GetGBFirstYear() - Y0;
          for (int line = 1; line <= 10; ++line) {
            const size_t at = start + static_cast<size_t>(line - 1);
            const std::string text = at < lines.size() ? lines[at] : std::string();
            double previous = 0;
            for (int y = 1; y <= kMaxYears; ++y) {
              double v = previous;
              if (CSVNumber(text, y + D + 2, v)) previous = v;
              WriteCSVLine(line, y, previous);
            }
          }
          return SaveScenarioProjection(1, ScenarioName);
        },
        written);
  }
  SetStatusBarProgress(0);
  SetStatusBarText(saved);
  return ReportProcessed(written);
}
