#include "modules/aidsimpact/pmtct/file/mt_file.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "framework/dialogs.h"
#include "framework/due_reader.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/data/mt_indicators_table.h"
#include "modules/aidsimpact/pmtct/data/mt_inputs.h"
#include "modules/demography/engine/qm_labels.h"
#include "platform/core/number_text.h"
#include "platform/core/text_file.h"

namespace {

constexpr double kVersion = 1.1;
constexpr int kWrittenResults = 26;  // result 27 is not kept

// Value t of a series is the value at year index t + offset: the data's first year less the shared first
// year (0 while no shared years are set).
int YearOffset(const TMTData& d) {
  return GetGBNumYears() != 0 ? d.FirstYear - GetGBFirstYear() : 0;
}

void WriteValue(plat::TextWriter& f, float v, int decimals) {
  f.WriteFixed(v, 20, decimals, ' ');
}

// A treatment option's name as the file holds it: one line (a line break, which a name typed in its box
// never holds, written as a blank) of at most 255 characters, so that every name and label reads back.
std::string OneLine(const std::string& name) {
  std::string line;
  line.reserve(name.size());
  for (size_t k = 0; k < name.size(); ++k) {
    if (name[k] != '\r' && name[k] != '\n') {
      line += name[k];
      continue;
    }
    line += ' ';
    if (name[k] == '\r' && k + 1 < name.size() && name[k + 1] == '\n') ++k;
  }
  return CutChars(line, 255);
}

// The file as the reader takes it: every line and number it asks for is due.
using TMTIn = GB_TDueReader<MT_EFileInvalid>;

void ReadFile(int p, const std::string& fileName) {
  TMTIn in(fileName);
  plat::TextReader& f = in.File();
  const std::string invalid = GetStr(1079) + " " + fileName;
  const std::string title = f.ReadLine(255);
  if (title != MT_FileHeader) {
    if (TitleCutShort(f, title, MT_FileHeader)) in.Cut();
    throw MT_EFileInvalid(invalid);
  }
  // Every line the writer writes ends with a line end: a file whose last line has none was cut within it.
  if (!FileEndsWithLineEnd(fileName)) in.Cut();
  const std::string versionLine = in.Line();
  double version = 0;
  {
    std::string text = versionLine.size() > 11 ? versionLine.substr(10, versionLine.size() - 11) : "";
    const size_t start = text.find_first_not_of(' ');
    const auto v = start == std::string::npos ? std::nullopt : plat::TryParseFloat(text.substr(start));
    if (!v) throw MT_EFileInvalid(invalid);
    version = static_cast<double>(*v);
  }
  // Version 1.0 holds 51 values a series, and its files may end after their years or after the source
  // notes; a file of any other version holds everything this program writes.
  const bool versionOne = std::fabs(version - 1.0) < 0.0001;
  SetMTFileName(p, fileName);

  TMTData& d = MTData(p);
  in.Skip();
  const int64_t first = in.IntLine();
  in.Skip();
  const int64_t final = in.IntLine();
  if (first < INT32_MIN || first > INT32_MAX || final < INT32_MIN || final > INT32_MAX)
    throw MT_EFileInvalid(invalid);
  d.FirstYear = static_cast<int32_t>(first);
  d.FinalYear = static_cast<int32_t>(final);
  const int64_t span = final - first + 1;
  if (span < 0 || span > 101) throw MT_EFileInvalid(invalid);
  d.FinalIndex = static_cast<int32_t>(span);
  const int n = versionOne ? 51 : d.FinalIndex;
  const int offset = YearOffset(d);
  if (GetGBNumYears() != 0 && (d.FirstYear < GetGBFirstYear() || d.FinalYear > GetGBFinalYear()))
    throw MT_EFileInvalid(GetStr(1080) + " " + fileName);
  // Series that would reach beyond the data object are refused before anything is stored.
  if (offset < 0 || offset + n > 101) throw MT_EFileInvalid(invalid);
  SetStatusBarProgress(10);
  // A version 1.0 file that ends after its years is an empty one of the module: the rest keeps its defaults.
  if (versionOne && in.Ended()) {
    SetStatusBarProgress(100);
    return;
  }

  in.Skip();
  d.ProjectionValid = in.IntLine() != 0;
  auto readSeries = [&](plat::Array2<float>& field, int variable) {
    in.Skip();
    for (int t = 1; t <= n; ++t) field(variable, t + offset) = in.Single();
    in.EndOfLine();
  };
  const int64_t inputs = in.IntLine();
  if (inputs < 0 || inputs > MT_NumInputs) throw MT_EFileInvalid(invalid);
  for (int i = 1; i <= inputs; ++i) readSeries(d.STDInputVar, i);

  in.Skip();
  const int64_t type = in.IntLine();
  // An option outside 1..8 has neither a cost row nor transmission probabilities to calculate with.
  if (type < 1 || type > MT_NumOptions) throw MT_EFileInvalid(invalid);
  d.TypeOfTreatment = static_cast<uint8_t>(type);
  SetStatusBarProgress(50);

  const int64_t results = in.IntLine();
  if (results < 0 || results > MT_NumResults) throw MT_EFileInvalid(invalid);
  for (int j = 1; j <= results; ++j) readSeries(d.CalcVar, j);

  in.Skip();
  for (int k = 1; k <= MT_NumOptions; ++k)
    for (int l = 1; l <= 2; ++l) {
      for (int c = 1; c <= 3; ++c) d.TransProb(k, l, c) = in.Single();
      in.EndOfLine();
    }
  SetStatusBarProgress(95);

  in.Skip();
  d.EdMTSource = in.Notes();

  // Version 1.0 files were written without the option names: they keep their defaults.
  if (!versionOne || !in.Ended()) {
    in.Skip();
    for (int v = MT_FirstOptionInput; v <= MT_NumInputs; ++v) d.TreatmentOptions[v] = in.Line(255);
  }
  SetStatusBarProgress(100);
}

}  // namespace

void WriteMTDataFile(int p, const std::string& fileName) {
  const TMTData& d = MTData(p);
  const int offset = YearOffset(d);
  const int n = d.FinalIndex;
  GB_TStatusScope status(QMShortStr(GetStr(959)));
  SetStatusBarProgress(0);
  plat::TextWriter f(fileName);

  f.Writeln(MT_FileHeader);
  f.Writeln("Version = " + plat::FormatFixed(kVersion, 5, 2));
  f.Writeln("First year");
  f.Writeln(std::to_string(d.FirstYear));
  f.Writeln("Last year");
  f.Writeln(std::to_string(d.FinalYear));
  f.Writeln("Projection Valid");
  f.Writeln(d.ProjectionValid ? "1" : "0");
  SetStatusBarProgress(10);

  f.Writeln(std::to_string(MT_NumInputs));
  for (int i = 1; i <= MT_NumInputs; ++i) {
    std::string label;
    GetMTInputName(p, i, label);
    f.Writeln(OneLine(label));
    for (int t = 1; t <= n; ++t) WriteValue(f, d.STDInputVar(i, t + offset), 4);
    f.Writeln();
  }
  f.Writeln("Type of Treatment");
  f.Writeln(std::to_string(d.TypeOfTreatment));
  f.Writeln(std::to_string(kWrittenResults));
  // Results without a display entry of their own (20..26) repeat the label written before them.
  std::string label;
  for (int j = 1; j <= kWrittenResults; ++j) {
    GetMTIndicatorName(j, label);
    f.Writeln(label);
    const int decimals = GetMTIndicatorDecimals(j);
    for (int t = 1; t <= n; ++t) WriteValue(f, d.CalcVar(j, t + offset), decimals);
    f.Writeln();
  }
  f.Writeln("Transmission Probabilites Results");
  for (int k = 1; k <= MT_NumOptions; ++k)
    for (int l = 1; l <= 2; ++l) {
      for (int c = 1; c <= 3; ++c) WriteValue(f, d.TransProb(k, l, c), 4);
      f.Writeln();
    }
  SetStatusBarProgress(50);
  SetStatusBarProgress(95);
  f.Writeln(GetStr(961));
  // A note line holding line breaks goes out as the lines it holds: the count must count the lines written.
  const std::vector<std::string> notes = NoteLinesForFile(d.EdMTSource);
  f.Writeln(std::to_string(notes.size()));
  for (const std::string& line : notes) f.Writeln(line);
  f.Writeln(GetStr(978));
  for (int v = MT_FirstOptionInput; v <= MT_NumInputs; ++v) f.Writeln(OneLine(d.TreatmentOptions[v]));
  SetStatusBarProgress(100);
  f.Close();
}

bool ReadMTDataFile(int p, const std::string& fileName) {
  GB_TStatusScope status(QMShortStr(GetStr(958)));
  SetStatusBarProgress(0);
  std::string message;
  try {
    ReadFile(p, fileName);
    return false;
  } catch (const MT_EFileInvalid& e) {
    message = e.Message();
  } catch (const std::exception&) {
    // Any other read error refuses the file the same way, so the projection never keeps a half-read object.
    message = GetStr(1079) + " " + fileName;
  }
  GBMessageDlg(message, GetStr(1360), GB_mkOk);
  return true;
}
