#include "modules/safemotherhood/allocation/jy_file.h"

#include <cmath>
#include <cstdint>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/safemotherhood/allocation/jy_data.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

constexpr double kVersion = 1.0;

void ReadFile(int p, const std::string& fileName) {
  const auto invalid = [&](int text) { return JY_EFileInvalid(GetStr(text) + " " + fileName); };
  plat::TextReader f(plat::ResolvePath(fileName));
  if (f.ReadLine(255) != JY_FileTitle) throw invalid(13);
  {
    const std::string line = f.ReadLine(255);
    const std::string rest = line.size() > 10 ? TrimShortStr(line.substr(10)) : std::string();
    const auto version = plat::TryParseDouble(rest);
    if (!version || std::fabs(*version - kVersion) > 0.0001) throw invalid(13);
  }
  TJYData& d = JYData(p);
  SetJYFileName(p, fileName);
  f.Readln();
  const int64_t first = f.ReadInt();
  f.Readln();
  f.Readln();
  const int64_t final = f.ReadInt();
  f.Readln();
  // The year arrays hold 101 years: a longer (or an empty) span cannot be taken.
  const int64_t span = final - first + 1;
  if (first < INT32_MIN || first > INT32_MAX || span < 1 || span > JY_MaxYears) throw invalid(13);
  d.FirstYear = static_cast<int32_t>(first);
  d.FinalYear = static_cast<int32_t>(final);
  d.FinalIndex = static_cast<int32_t>(span);
  if (GetGBNumYears() != 0 && (d.FirstYear != GetGBFirstYear() || d.FinalYear != GetGBFinalYear()))
    throw invalid(14);
  // A file that ends right after its years is an empty one of the module; any other holds every entry.
  if (f.OnlyLineEndsLeft()) return;
  f.Readln();
  {
    const int64_t valid = f.ReadInt();
    if (valid != 0 && valid != 1) throw invalid(5029);
    d.ProjectionValid = valid == 1;
  }
  f.Readln();
  f.Readln();
  // A file that ends before its boxes and expenditures would read them as 0: it is cut short.
  for (int box = 1; box <= 4; ++box) {
    if (f.SeekEof()) throw invalid(5028);
    const int64_t v = f.ReadInt();
    if (v < 0 || v >= JYBoxItemCount(box)) throw invalid(5029);
    d.DropDownID[box] = static_cast<uint8_t>(v);
  }
  f.Readln();
  f.Readln();
  for (int line = 1; line <= 3; ++line) {
    if (f.SeekEof()) throw invalid(5028);
    const float v = f.ReadSingle();
    if (!std::isfinite(v)) throw invalid(5029);
    d.InputData(line, 2) = v;
  }
  f.Readln();
  SetStatusBarProgress(10);
  SetStatusBarProgress(50);
  SetStatusBarProgress(95);
  f.Readln();
  if (f.SeekEof()) throw invalid(5028);  // the count of the notes is written in every file
  const int64_t count = f.ReadInt();
  f.Readln();
  if (count < 0) throw invalid(5029);
  TJYStringList notes;
  for (int64_t i = 0; i < count; ++i) {
    if (f.Eof()) throw invalid(5028);
    notes.push_back(f.ReadLine(255));
  }
  // Cut within its last line.
  if (!FileEndsWithLineEnd(fileName)) throw invalid(5028);
  SetJYSource(p, notes);
  SetStatusBarProgress(100);
}

}  // namespace

int JYBoxItemCount(int box) {
  switch (box) {
    case 1:
      return 3;
    case 2:
    case 3:
      return 2;
    case 4:
      return 4;
    default:
      return 0;
  }
}

void WriteJYDataFile(int p, const std::string& fileName) {
  const TJYData& d = JYData(p);
  GB_TStatusScope status(CutChars(GetStr(1), 255));
  SetStatusBarProgress(0);
  plat::TextWriter f(plat::ResolvePath(fileName));
  f.Writeln(JY_FileTitle);
  f.Writeln("Version = " + plat::FormatFixed(kVersion, 5, 2));
  f.Writeln("First year");
  f.Writeln(std::to_string(d.FirstYear));
  f.Writeln("Last year");
  f.Writeln(std::to_string(d.FinalYear));
  f.Writeln("Projection Valid");
  f.Writeln(d.ProjectionValid ? "1" : "0");
  SetStatusBarProgress(10);
  f.Writeln("Drop Down IDs");
  for (int box = 1; box <= 4; ++box) f.Write(std::to_string(d.DropDownID[box])).Write(' ');
  f.Writeln();
  f.Writeln("Input Data");
  for (int line = 1; line <= 3; ++line) f.WriteFixed(d.InputData(line, 2), 20, 4, ' ');
  f.Writeln();
  SetStatusBarProgress(50);
  SetStatusBarProgress(95);
  f.Writeln(GetStr(3));
  f.Writeln(std::to_string(d.EdJYSource.size()));
  for (const std::string& line : d.EdJYSource) f.Writeln(line);
  f.Close();
  SetStatusBarProgress(100);
  SetStatusBarProgress(0);
}

bool ReadJYDataFile(int p, const std::string& fileName) {
  GB_TStatusScope status(CutChars(GetStr(0), 255));
  SetStatusBarProgress(0);
  try {
    ReadFile(p, fileName);
    return false;
  } catch (const JY_EFileInvalid& e) {
    GBMessageDlg(e.what(), GetStr(1360), GB_mkOk);
  } catch (const plat::EError&) {
    // A file that cannot be opened, a text where a number belongs, a file that ends early: unreadable.
    GBMessageDlg(GetStr(13) + " " + fileName, GetStr(1360), GB_mkOk);
  }
  return true;
}
