#include "tools/uncertainty/ua_file.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "platform/core/atomic_file.h"
#include "platform/core/csv.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "tools/common/tool_file_version.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_results.h"

namespace {

const char* const kTitle = "Uncertainty Analysis data file";
const char* const kNoFile = "No File Selected";

std::string Real(long double v) {
  return plat::FormatFixed(v, 20, 4) + " ";
}

constexpr int kUnknownVersionText = 5013;

bool SameVersion(long double a, long double b) {
  return std::fabs(a - b) < 0.0001L;
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// The number from the 11th character to the next-to-last one of a "Version = " line.
std::optional<long double> VersionOf(const std::string& line) {
  if (line.size() < 12) return std::nullopt;
  return plat::TryParseFloat(Trim(line.substr(10, line.size() - 11)));
}

// A value of the analysis's settings as the window keeps it: within [lo, hi] (the parameter sheet's limits,
// the confidence interval's 0..100, the national survey's limits). Anything else refuses the file, naming
// the value by the label it stands under.
template <typename T>
T Within(T v, double lo, double hi, const std::string& label, const std::string& fileName) {
  if (!(static_cast<double>(v) >= lo && static_cast<double>(v) <= hi))
    throw UA_EFileInvalid(GetStr(1352) + " " + fileName + "\n" + GetStr(5020) + " " + Trim(label) + " = " +
                          plat::FormatShortest(static_cast<double>(v)) + " (" + plat::FormatShortest(lo) +
                          " .. " + plat::FormatShortest(hi) + ")");
  return v;
}

void AppendFloats(std::string& out, const UA_TUAResults& r, int n, int id, int F) {
  for (int y = 1; y <= F; ++y) {
    const float v = r(n, id, y);
    plat::RequireFiniteForFile(v);
    char b[4];
    std::memcpy(b, &v, 4);
    out.append(b, 4);
  }
}

}  // namespace

void WriteUADataFile(int s, const std::string& fileName) {
  const TUAData& d = UAData(s);
  GB_TStatusScope status(GetStr(1306));
  SetStatusBarProgress(0);
  plat::TextWriter w(fileName);
  w.Writeln(kTitle);
  w.Writeln("Version = " + plat::FormatFixed(UAFileVersion, 5, 2));
  w.Writeln("First year").Writeln(std::to_string(d.FirstYear));
  w.Writeln("Last year").Writeln(std::to_string(d.FinalYear));
  w.Writeln("Prevalence File").Writeln(d.HQNFileName.empty() ? kNoFile : d.HQNFileName);
  w.Writeln("Projection Valid").Writeln(d.ProjectionValid ? "1" : "0");
  w.Writeln("Process Time of Last Calc").Writeln(d.calcRunTime);
  SetStatusBarProgress(10);
  w.Writeln("Distribution of HIV Uncertainty Analysis");
  for (int g = 4; g <= 5; ++g) {
    w.Writeln(Real(d.DistOfHIVUA(g, 1, 1)) + Real(d.DistOfHIVUA(g, 1, 2)));
    w.Writeln(Real(d.DistOfHIVUA(g, 2, 1)) + Real(d.DistOfHIVUA(g, 2, 2)));
    w.Writeln();
  }
  w.Writeln("Transmission Rate Uncertainty Analysis").Writeln(Real(d.TransmissionRateUA));
  w.Writeln("HIV Total Fertility Rate Uncertainty Analysis");
  for (int g = 4; g <= 5; ++g) w.Writeln(Real(d.HIVTFRUA(g, 1)) + Real(d.HIVTFRUA(g, 2)));
  auto pair = [&](const char* label, const plat::ArrayN<float, 1>& a) {
    w.Writeln(label).Writeln(Real(a[1]) + Real(a[2]));
  };
  pair("Cotrimoxazole per Number Infected Uncertainty Analysis", d.CotrimPerNumUA);
  pair("Adult survival on ART, first year", d.UaAdultFYUA);
  pair("Adult survival on ART, subsequent years", d.UaAdultSYUA);
  pair("Child survival on ART, under 1 year old", d.UaChildrenLTOneUA);
  pair("Child survival on ART, over 1 year old, first year on ART:", d.UaChildrenGTOneFYUA);
  pair("Child survival on ART, over 1 year old, subsequent years on ART", d.UaChildrenGTOneSYUA);
  pair("HIV to Sex Ratio Uncertainty Analysis", d.HIVSexRatioUA);
  w.Writeln("Confidence Interval").Writeln(Real(d.ConfidenceInterval));
  w.Writeln("Number of Iterations").Writeln(std::to_string(d.NumIterations));

  // The companion: iterations 1..N, then the three bound rows of slot 1's current interval.
  const int F = d.FinalIndex;
  std::string bytes;
  bytes.reserve(static_cast<size_t>(d.NumIterations + 3) * UAResultIndicators * F * 4);
  for (int k = 1; k <= d.NumIterations; ++k)
    for (int id = 1; id <= UAResultIndicators; ++id) AppendFloats(bytes, d.CalcResult, k, id, F);
  for (int kind = 1; kind <= 3; ++kind) {
    const int p = GetUABoundIndex(kind);
    for (int id = 1; id <= UAResultIndicators; ++id) AppendFloats(bytes, d.SortedCalcResult, p, id, F);
  }
  SetStatusBarProgress(95);
  w.Writeln("Uncertainty Analysis Data Source Label").Writeln("0");
  w.Writeln("National survey lower limit").Writeln(std::to_string(d.NationalSurveyLim[1]));
  w.Writeln("National survey upper limit").Writeln(std::to_string(d.NationalSurveyLim[2]));
  w.Writeln();
  plat::AtomicFile uac(plat::ChangeFileExt(fileName, ".UAC"));
  uac.Write(bytes);
  uac.Prepare();
  w.Prepare();
  uac.Commit();
  w.Close();
  SetStatusBarProgress(100);
  SetStatusBarProgress(0);
}

bool ReadUACFile(int s, int indicatorCount, const std::string& uaFileName) {
  TUAData& d = UAData(s);
  const std::string name = plat::ChangeFileExt(uaFileName, ".UAC");
  std::ifstream in(plat::ResolvePath(name), std::ios::binary | std::ios::ate);
  if (!in) throw plat::EInOutError("Cannot open " + name);
  const int F = d.FinalIndex;
  // The iterations' rows and the three bound rows, every one written: a shorter file was cut short, and is
  // refused before any of its values is taken.
  const int64_t rows = (int64_t{d.NumIterations} + 3) * indicatorCount;
  if (static_cast<int64_t>(in.tellg()) < rows * F * 4) throw UA_EFileInvalid(GetStr(5028) + " " + name);
  in.seekg(0);
  std::vector<char> row(static_cast<size_t>(F) * 4);
  auto readRow = [&](UA_TUAResults& r, int n, int id) {
    if (!in.read(row.data(), static_cast<std::streamsize>(row.size())))
      throw plat::EInOutError("Read beyond end of file " + name);
    for (int y = 1; y <= F; ++y) std::memcpy(&r(n, id, y), row.data() + (y - 1) * 4, 4);
  };
  for (int k = 1; k <= d.NumIterations; ++k)
    for (int id = 1; id <= indicatorCount; ++id) readRow(d.CalcResult, k, id);
  for (int kind = 1; kind <= 3; ++kind) {
    const int p = GetUABoundIndex(kind);
    for (int id = 1; id <= indicatorCount; ++id) readRow(d.SortedCalcResult, p, id);
  }
  return true;
}

bool ReadUADataFile(int s, const std::string& fileName) {
  GB_TStatusScope status(GetStr(1305));
  SetStatusBarProgress(0);
  try {
    TUAData& d = UAData(s);
    auto invalid = [&]() { return UA_EFileInvalid(GetStr(1352) + " " + fileName); };
    // Every line the writer writes is there and ends with its line end: a file that ends before one of them
    // or inside one was cut short, and is refused whole rather than read with zeros after the cut.
    auto cut = [&]() { return UA_EFileInvalid(GetStr(5028) + " " + fileName); };
    plat::TextReader r(plat::ResolvePath(fileName));
    // A line (a label) or a number, each asked for only while the file has not ended.
    auto line = [&]() {
      if (r.Eof()) throw cut();
      return r.ReadLine();
    };
    auto skip = [&]() {
      if (r.Eof()) throw cut();
      r.Readln();
    };
    auto integer = [&]() {
      if (r.SeekEof()) throw cut();
      return r.ReadInt();
    };
    auto single = [&]() {
      if (r.SeekEof()) throw cut();
      return r.ReadSingle();
    };
    const std::string title = r.ReadLine();
    const bool linesEnded = FileEndsWithLineEnd(fileName);
    if (title != kTitle) throw std::string_view(kTitle).starts_with(title) && !linesEnded ? cut() : invalid();
    if (!linesEnded) throw cut();
    const auto version = VersionOf(line());
    if (!version) throw invalid();
    const long double v = *version;
    // 1.00 .. 1.30 hold their results in the text, 1.40 .. 1.60 in the companion: a version beyond them was
    // written by a program this one does not know the layout of.
    if (!IsKnownFileVersion(v, {1.0L, 1.1L, 1.2L, 1.3L, 1.4L, 1.5L, 1.6L}))
      throw UA_EFileInvalid(GetStr(kUnknownVersionText) + " " + fileName);
    d.FileName = fileName;
    skip();
    const int64_t first = integer();
    r.Readln();
    skip();
    const int64_t final = integer();
    r.Readln();
    // The years size every row of the companion: refuse what a projection cannot have.
    if (final < first || final - first + 1 > UAMaxYears) throw invalid();
    d.FirstYear = static_cast<int>(first);
    d.FinalYear = static_cast<int>(final);
    skip();
    std::string hqn = line();
    if (hqn != kNoFile && !hqn.empty() && !plat::FileExists(plat::ResolvePath(hqn))) {
      const std::string beside =
          plat::ExtractFilePath(fileName) + plat::ExtractFileName(plat::ResolvePath(hqn));
      std::string plain = hqn;
      for (char& c : plain)
        if (c == '\\') c = '/';
      const std::string besidePlain = plat::ExtractFilePath(fileName) + plat::ExtractFileName(plain);
      if (plat::FileExists(plat::ResolvePath(besidePlain)))
        hqn = besidePlain;
      else if (plat::FileExists(plat::ResolvePath(beside)))
        hqn = beside;
    }
    d.HQNFileName = hqn;
    // The writer writes 1 or 0.
    std::string label = line();
    d.ProjectionValid = Within(integer(), 0, 1, label, fileName) != 0;
    r.Readln();
    skip();
    d.calcRunTime = line();
    d.FinalIndex = d.FinalYear - d.FirstYear + 1;
    SetStatusBarProgress(10);
    // Each value after its label, within what the window lets it be.
    label = line();
    auto value = [&](double lo, double hi) { return Within(single(), lo, hi, label, fileName); };
    for (int g = 4; g <= 5; ++g) {
      for (int i = 1; i <= 2; ++i) {
        d.DistOfHIVUA(g, i, 1) = value(0, 1);  // shares of the age distribution
        d.DistOfHIVUA(g, i, 2) = value(0, 1);
        r.Readln();
      }
      skip();  // the empty line after each age group
    }
    label = line();
    d.TransmissionRateUA = value(0, 1);
    r.Readln();
    label = line();
    for (int g = 4; g <= 5; ++g) {
      d.HIVTFRUA(g, 1) = value(0, 5);
      d.HIVTFRUA(g, 2) = value(0, 5);
      r.Readln();
    }
    const struct {
      plat::ArrayN<float, 1>* a;
      double hi;
    } pairs[] = {{&d.CotrimPerNumUA, 100},  {&d.UaAdultFYUA, 2},         {&d.UaAdultSYUA, 2},
                 {&d.UaChildrenLTOneUA, 2}, {&d.UaChildrenGTOneFYUA, 2}, {&d.UaChildrenGTOneSYUA, 2},
                 {&d.HIVSexRatioUA, 100}};
    for (const auto& pair : pairs) {
      label = line();
      (*pair.a)[1] = value(0, pair.hi);
      (*pair.a)[2] = value(0, pair.hi);
      r.Readln();
    }
    label = line();
    d.ConfidenceInterval = value(0, 100);
    r.Readln();
    skip();
    const int64_t n = integer();
    r.Readln();
    // The count drives the companion's reads: only what the result table can hold.
    if (n < 1 || n > UAMaxIterations) throw invalid();
    d.NumIterations = static_cast<int>(n);
    SetStatusBarProgress(35);
    if (v > 1.3L + 0.0001L) {
      const int count = SameVersion(v, 1.4L) ? 19 : (SameVersion(v, 1.5L) ? 20 : 21);
      ReadUACFile(s, count, fileName);
    } else {
      const int count = SameVersion(v, 1.1L) ? 17 : (SameVersion(v, 1.3L) ? 19 : 18);
      skip();
      for (int k = 1; k <= d.NumIterations; ++k) {
        for (int id = 1; id <= count; ++id) {
          for (int y = 1; y <= d.FinalIndex; ++y) d.CalcResult(k, id, y) = single();
          r.Readln();
        }
        skip();
      }
      SortUAResults();
    }
    SetStatusBarProgress(95);
    // The data-source labels: a count and that many lines, each whole, which are not kept.
    skip();
    const int64_t labels = integer();
    r.Readln();
    std::vector<std::string> sourceLabels;
    if (!ReadNoteLines(r, labels, sourceLabels)) throw cut();
    d.NationalSurveyLim[1] = 0;
    d.NationalSurveyLim[2] = 0;
    // Files before this version may end after the labels (without the national survey's limits); this
    // version's writer writes the limits and an empty line after them.
    const bool current = SameVersion(v, UAFileVersion);
    if (current || !r.SeekEof()) {
      // The survey's limits as its sheet takes them: lower -100..0, upper 0..300 percent.
      label = line();
      d.NationalSurveyLim[1] = static_cast<int>(Within(integer(), -100, 0, label, fileName));
      r.Readln();
      label = line();
      d.NationalSurveyLim[2] = static_cast<int>(Within(integer(), 0, 300, label, fileName));
      r.Readln();
      if (current) skip();
    }
    SetStatusBarProgress(100);
    SetStatusBarProgress(0);
    return false;
  } catch (const UA_EFileInvalid& e) {
    SetStatusBarProgress(0);
    GBMessageDlg(e.what(), GetStr(1360), GB_mkOk);
  } catch (const std::exception&) {
    SetStatusBarProgress(0);
    GBMessageDlg(GetStr(1358), GetStr(1576), GB_mkOk);
  }
  return true;
}

long double GetUAFileVersion(const std::string& fileName) {
  try {
    plat::TextReader r(plat::ResolvePath(fileName));
    if (r.ReadLine() != kTitle) return 0;
    return VersionOf(r.ReadLine()).value_or(0);
  } catch (const std::exception&) {
    return 0;
  }
}

void ExportUACalculations(int s, const std::string& fileName) {
  const TUAData& d = UAData(s);
  GB_TStatusScope status(GetStr(1306));
  SetStatusBarProgress(0);
  plat::TextWriter w(fileName);
  SetStatusBarProgress(6);
  w.Writeln("Uncertainty Analysis Calculations");
  const int first = GetUAFirstYear(1);
  int progress = 6;
  for (int id = 1; id <= UAIndicatorCount; ++id) {
    progress += 6;
    SetStatusBarProgress(progress > 100 ? 100 : progress);
    std::string name;
    GetUAIndicatorName(id, name);
    // A name that holds a comma ("HIV population 15+, women") is quoted, so its years stay in their columns.
    std::string line = plat::QuoteCsvField(name) + ",";
    for (int y = 1; y <= d.FinalIndex; ++y) line += std::to_string(first + y - 1) + ",";
    w.Writeln(line);
    // A year whose value is not estimated is left empty.
    const int estimated = UAFirstEstimatedYearIdx(id);
    for (int k = 1; k <= d.NumIterations; ++k) {
      std::string row = ",";
      for (int y = 1; y <= d.FinalIndex; ++y)
        row += (y >= estimated ? plat::FormatFixed(d.CalcResult(k, id, y), 20, 4) : std::string()) + ",";
      w.Writeln(row);
    }
  }
  w.Close();
  SetStatusBarProgress(100);
  SetStatusBarProgress(0);
}

void AppendUABoundsToCSV(int s, const std::string& label, const std::string& fileName) {
  RescaleUAToBaseMedian();
  const TUAData& d = UAData(s);
  plat::TextWriter w(fileName, plat::TextWriter::Mode::Append);
  const int bounds[3] = {1335, 1337, 1336};
  const int first = GetUAFirstYear(1);
  for (int id = 1; id <= UAResultIndicators; ++id) {
    std::string name;
    GetUAIndicatorName(id, name);
    // A year whose value is not estimated has its line, with the value left empty.
    const int estimated = UAFirstEstimatedYearIdx(id);
    for (int y = 1; y <= d.FinalIndex; ++y)
      for (int j = 1; j <= 3; ++j)
        w.Writeln(plat::QuoteCsvField(label) + "," + plat::QuoteCsvField(name + " " + GetStr(bounds[j - 1])) +
                  "," + std::to_string(first + y - 1) + "," +
                  (y >= estimated
                       ? plat::FormatFixed(UAData(1).SortedCalcResult(GetUABoundIndex(j), id, y), 20, 4)
                       : std::string()));
  }
  w.Close();
}
