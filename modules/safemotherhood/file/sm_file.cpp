#include "modules/safemotherhood/file/sm_file.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "modules/safemotherhood/data/sm_names.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

constexpr double kVersion = 1.0;
constexpr int kPerLine = 7;  // values of a year series on one line

void WriteR(plat::TextWriter& f, double v) {
  f.WriteFixed(v, 20, 4, ' ');
}

std::string BudgetItemName(int item) {
  std::string name;
  GetSMBudgetItemName(item, name);
  return name;
}

std::string ScoreGroupName(int group) {
  std::string name;
  GetSMScoreItemName(group, name);
  return name;
}

std::string MNPIItemName(int item) {
  std::string name;
  GetSMMNPIItemName(item, name);
  return name;
}

// The workbook cells are followed by an empty line each when n + 1 is a multiple of 7 (n = the number of
// years): the layout the file has always had.
bool SpacedCells(int n) {
  return (n + 1) % kPerLine == 0;
}

class TReader {
public:
  explicit TReader(const std::string& fileName) : f_(plat::ResolvePath(fileName)), fileName_(fileName) {}

  [[noreturn]] void Invalid() const { throw SM_EFileInvalid(GetStr(1285) + " " + fileName_); }
  // The file ended before the entry about to be read: it was cut (every entry is written, down to the
  // count of the notes).
  void NotCut() const {
    if (f_.Eof()) Cut();
  }
  [[noreturn]] void Cut() const { throw SM_EFileInvalid(GetStr(5028) + " " + fileName_); }
  // A value no editor of the module could have stored: the file names it by the label before it.
  [[noreturn]] void Absurd(double v) const {
    throw SM_EFileInvalid(GetStr(5029) + " " + fileName_ + " (" + TrimShortStr(label_) + ": " +
                          plat::FormatFixed(v, 0, 4) + ")");
  }

  plat::TextReader& File() { return f_; }
  void Skip() {
    NotCut();
    label_ = f_.ReadLine(255);
  }
  int64_t Int() {
    NotCut();
    const int64_t v = f_.ReadInt();
    f_.Readln();
    return v;
  }
  // A choice of the editors: the file is refused when the number is none of the values they store.
  uint8_t Choice(std::initializer_list<int> allowed) {
    const int64_t v = Int();
    for (int a : allowed)
      if (v == a) return static_cast<uint8_t>(v);
    Absurd(static_cast<double>(v));
  }
  // A byte used as an index: the file is refused when the number lies outside 0..high.
  uint8_t Index(int high) {
    const int64_t v = Int();
    if (v < 0 || v > high) Invalid();
    return static_cast<uint8_t>(v);
  }
  float Real() {
    const float v = Single();
    f_.Readln();
    return v;
  }
  // A number of a line of several: a value that is not finite is refused.
  float Single() {
    NotCut();
    const float v = f_.ReadSingle();
    if (!std::isfinite(v)) Absurd(v);
    return v;
  }
  std::string Text() {
    NotCut();
    return f_.ReadLine(255);
  }

private:
  plat::TextReader f_;
  std::string fileName_;
  std::string label_;  // the last label line skipped
};

// The budgets the editors take lie in 0..SM_MaxInput of the budget unit; the estimate and the displays
// work with any finite value (the display stores negative proposals, a workbook can give a negative
// current budget), so a budget outside that range is shown as it is and only leaves the module to be
// calculated again.
bool BudgetInEditorRange(float v, float scaler) {
  return v >= 0 && v <= SM_MaxInput * scaler;
}

void ReadFile(int p, const std::string& fileName) {
  TReader r(fileName);
  plat::TextReader& f = r.File();
  const std::string title = r.Text();
  if (title != SM_FileTitle) {
    if (TitleCutShort(f, title, SM_FileTitle)) r.Cut();
    r.Invalid();
  }
  // Every line the writer writes ends with a line end: a file whose last line has none was cut within it.
  if (!FileEndsWithLineEnd(fileName)) r.Cut();
  {
    const std::string line = r.Text();
    const std::string rest = line.size() > 10 ? TrimShortStr(line.substr(10)) : std::string();
    const auto version = plat::TryParseDouble(rest);
    if (!version || std::fabs(*version - kVersion) > 0.0001) r.Invalid();
  }
  TSMData& d = SMData(p);
  d.FileName = CutChars(fileName, 255);
  r.Skip();
  const int64_t first = r.Int();
  r.Skip();
  const int64_t final = r.Int();
  // The year arrays hold 101 years: a file of a longer (or an empty) span cannot be taken.
  const int64_t span = final - first + 1;
  if (first < INT32_MIN || first > INT32_MAX || final < INT32_MIN || final > INT32_MAX || span < 1 ||
      span > SM_MaxYears)
    r.Invalid();
  d.FirstYear = static_cast<int32_t>(first);
  d.FinalYear = static_cast<int32_t>(final);
  d.FinalIndex = static_cast<int32_t>(span);
  if (GetGBNumYears() != 0 && (d.FirstYear != GetGBFirstYear() || d.FinalYear != GetGBFinalYear()))
    throw SM_EFileInvalid(GetStr(1286) + " " + fileName);
  const int n = d.FinalIndex;
  // Every file holds every entry, down to the count of the notes and the lines it counts: the writer has
  // always written them all (there is one version), so a file that ends anywhere before was cut short.
  r.Skip();
  d.ProjectionValid = r.Choice({0, 1}) == 1;
  SetStatusBarProgress(10);

  r.Skip();
  d.Scaler = r.Real();
  // Every budget is shown and stored through the unit: one that is not above 0 cannot be used.
  if (!(d.Scaler > 0) || !std::isfinite(d.Scaler)) r.Invalid();
  r.Skip();
  d.BudgetScoreID = r.Choice({0, 1});
  r.Skip();
  d.ScenarioID = r.Index(SM_NumCountries + 1);
  r.Skip();
  d.CountryID = r.Index(SM_NumCountries);
  r.Skip();
  d.DisplayYrID = r.Index(SM_MaxYears - 1);
  r.Skip();
  d.CurrencyName = r.Text();
  r.Skip();
  d.SM_MBPCurrFileStr = r.Text();
  r.Skip();
  d.SM_MBPIdealFileStr = r.Text();
  r.Skip();
  for (int item = SM_FirstItem; item <= SM_LastItem; ++item) {
    r.Skip();
    for (int t = 1; t <= n; ++t) {
      d.PropAnnBudInput(t, item) = r.Single();
      if (t % kPerLine == 0 || t == n) f.Readln();
    }
  }
  r.Skip();
  for (int item = SM_FirstItem; item <= SM_LastItem; ++item) {
    r.Skip();
    for (int c = 1; c <= 4; ++c) d.BudgetInput(item, c) = r.Single();
    f.Readln();
  }
  r.Skip();
  for (int g = 1; g <= SM_NumGroups; ++g) {
    r.Skip();
    for (int c = 1; c <= 4; ++c) d.ScoreInput(g, c) = r.Single();
    f.Readln();
  }
  r.Skip();
  for (int k = 1; k <= SM_NumMBP; ++k) {
    d.SM_MBPDataArray[k] = r.Real();
    if (SpacedCells(n)) r.Skip();
  }
  r.Skip();
  r.Skip();
  d.FYSPID = r.Index(SM_MaxYears - 1);
  r.Skip();
  d.LYSPID = r.Index(SM_MaxYears - 1);
  r.Skip();
  d.MNPICountryID = r.Index(SM_NumCountries - 1);
  r.Skip();
  d.CountryLabel = r.Text();
  r.Skip();
  for (int item = SM_FirstItem; item <= SM_LastItem; ++item) {
    r.Skip();
    d.CurrPropBudget[item] = r.Real();
  }
  r.Skip();
  for (int item = 1; item <= SM_NumMNPI; ++item) {
    r.Skip();
    float& v = d.MNPIMMRSEEditData[item];
    v = r.Real();
    // The effort items, the mortality ratio and the socio-economic items are typed in 0..SM_MaxInput.
    if (v < 0 || v > SM_MaxInput) r.Absurd(v);
  }
  r.Skip();
  for (int item = SM_FirstItem; item <= SM_LastItem; ++item) d.BudgetIsEmpty[item] = r.Choice({0, 1});
  r.Skip();
  d.EquationNum = r.Choice({3, 6});
  r.Skip();
  for (int g = 1; g <= SM_NumGroups; ++g) d.ScoreIsEmpty[g] = r.Choice({0, 1});
  r.Skip();
  d.PACID = r.Choice({0, 1});
  SetStatusBarProgress(95);

  r.Skip();
  const int64_t count = r.Int();
  if (count < 0) r.Absurd(static_cast<double>(count));
  TSMStringList notes;
  // Every note line counted is there, read whole: a count beyond the end is that of a cut file.
  if (!ReadNoteLines(f, count, notes)) r.Cut();
  d.EdSMSource = notes;
  // Budgets outside what the editors take: shown as they are, calculated again before a display.
  bool advice = true;
  for (int item = SM_FirstItem; item <= SM_LastItem; ++item) {
    advice = advice && BudgetInEditorRange(d.CurrPropBudget[item], d.Scaler);
    for (int t = 1; t <= n; ++t) advice = advice && BudgetInEditorRange(d.PropAnnBudInput(t, item), d.Scaler);
  }
  if (!advice) d.ProjectionValid = false;
  SetStatusBarProgress(100);
}

}  // namespace

void WriteSMDataFile(int p, const std::string& fileName) {
  const TSMData& d = SMData(p);
  const int n = d.FinalIndex;
  GB_TStatusScope status(CutChars(GetStr(100), 255));
  SetStatusBarProgress(0);
  plat::TextWriter f(plat::ResolvePath(fileName));

  f.Writeln(SM_FileTitle);
  f.Writeln("Version = " + plat::FormatFixed(kVersion, 5, 2));
  f.Writeln("First year");
  f.Writeln(std::to_string(d.FirstYear));
  f.Writeln("Last year");
  f.Writeln(std::to_string(d.FinalYear));
  f.Writeln("Projection Valid");
  f.Writeln(d.ProjectionValid ? "1" : "0");
  SetStatusBarProgress(10);

  f.Writeln("Scaler");
  WriteR(f, d.Scaler);
  f.Writeln();
  f.Writeln(GetStr(1134));
  f.Writeln(std::to_string(d.BudgetScoreID));
  f.Writeln("ScenarioID");
  f.Writeln(std::to_string(d.ScenarioID));
  f.Writeln("CountryID");
  f.Writeln(std::to_string(d.CountryID));
  f.Writeln("Display Year ID");
  f.Writeln(std::to_string(d.DisplayYrID));
  f.Writeln(GetStr(803));
  f.Writeln(d.CurrencyName);
  f.Writeln(GetStr(1129) + " file path");
  f.Writeln(d.SM_MBPCurrFileStr);
  f.Writeln(GetStr(1130) + " file path");
  f.Writeln(d.SM_MBPIdealFileStr);
  f.Writeln(GetStr(1139));
  for (int item = SM_FirstItem; item <= SM_LastItem; ++item) {
    f.Writeln(BudgetItemName(item));
    for (int t = 1; t <= n; ++t) {
      WriteR(f, d.PropAnnBudInput(t, item));
      if (t % kPerLine == 0 || t == n) f.Writeln();
    }
  }
  f.Writeln("Interactive Budget Values");
  for (int item = SM_FirstItem; item <= SM_LastItem; ++item) {
    f.Writeln(BudgetItemName(item));
    for (int c = 1; c <= 4; ++c) WriteR(f, d.BudgetInput(item, c));
    f.Writeln();
  }
  f.Writeln("Interactive Score Values");
  for (int g = 1; g <= SM_NumGroups; ++g) {
    f.Writeln(ScoreGroupName(g));
    for (int c = 1; c <= 4; ++c) WriteR(f, d.ScoreInput(g, c));
    f.Writeln();
  }
  f.Writeln("Mother Baby data from Excel sheets");
  for (int k = 1; k <= SM_NumMBP; ++k) {
    WriteR(f, d.SM_MBPDataArray[k]);
    f.Writeln();
    if (SpacedCells(n)) f.Writeln();
  }
  f.Writeln();
  f.Writeln(GetStr(801));
  f.Writeln(std::to_string(d.FYSPID));
  f.Writeln(GetStr(802));
  f.Writeln(std::to_string(d.LYSPID));
  f.Writeln("MNPI Country ID");
  f.Writeln(std::to_string(d.MNPICountryID));
  f.Writeln("MNPI Country Lab Name");
  f.Writeln(d.CountryLabel);
  f.Writeln("Current Proposed Budget");
  for (int item = SM_FirstItem; item <= SM_LastItem; ++item) {
    f.Writeln(BudgetItemName(item));
    WriteR(f, d.CurrPropBudget[item]);
    f.Writeln();
  }
  f.Writeln("MNPI, MMR, SE Data");
  for (int item = 1; item <= SM_NumMNPI; ++item) {
    f.Writeln(MNPIItemName(item));
    WriteR(f, d.MNPIMMRSEEditData[item]);
    f.Writeln();
  }
  f.Writeln("Budget IsEmptyData");
  for (int item = SM_FirstItem; item <= SM_LastItem; ++item) f.Writeln(std::to_string(d.BudgetIsEmpty[item]));
  f.Writeln("Equation");
  f.Writeln(std::to_string(d.EquationNum));
  f.Writeln("Score IsEmptyData");
  for (int g = 1; g <= SM_NumGroups; ++g) f.Writeln(std::to_string(d.ScoreIsEmpty[g]));
  f.Writeln("PAC ID");
  f.Writeln(std::to_string(d.PACID));
  SetStatusBarProgress(50);
  SetStatusBarProgress(95);
  TSMStringList notes;
  GetSMSource(p, notes);
  // The lines the note holds, so that a line break inside one reads back as a line of its own.
  const std::vector<std::string> lines = NoteLinesForFile(notes);
  f.Writeln(GetStr(1121));
  f.Writeln(std::to_string(lines.size()));
  for (const std::string& line : lines) f.Writeln(line);
  SetStatusBarProgress(100);
  f.Close();
}

bool ReadSMDataFile(int p, const std::string& fileName) {
  GB_TStatusScope status(CutChars(GetStr(1119), 255));
  SetStatusBarProgress(0);
  std::string message;
  try {
    ReadFile(p, fileName);
    return false;
  } catch (const SM_EFileInvalid& e) {
    message = e.Message();
  } catch (const std::exception&) {
    // A file that cannot be opened or holds a text where a number belongs is refused the same way, so the
    // projection never keeps a half-read object.
    message = GetStr(1285) + " " + fileName;
  }
  GBMessageDlg(message, GetStr(1360), GB_mkOk);
  return true;
}
