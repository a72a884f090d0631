#include "modules/safemotherhood/allocation/jy_file.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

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
  // Every entry is written in every file (there is one version): a file that ends before any of them, or
  // without the line end of its last line, was cut short.
  const auto line = [&] {
    std::string text;
    if (!ReadWholeLine(f, text)) throw invalid(5028);
    return text;
  };
  const auto number = [&] {
    if (f.SeekEof()) throw invalid(5028);
  };
  const std::string title = f.ReadLine(255);
  if (title != JY_FileTitle) throw invalid(TitleCutShort(f, title, JY_FileTitle) ? 5028 : 13);
  {
    const std::string version = line();
    const std::string rest = version.size() > 10 ? TrimShortStr(version.substr(10)) : std::string();
    const auto value = plat::TryParseDouble(rest);
    if (!value || std::fabs(*value - kVersion) > 0.0001) throw invalid(13);
  }
  if (!FileEndsWithLineEnd(fileName)) throw invalid(5028);
  TJYData& d = JYData(p);
  SetJYFileName(p, fileName);
  line();
  number();
  const int64_t first = f.ReadInt();
  line();
  line();
  number();
  const int64_t final = f.ReadInt();
  line();
  // The year arrays hold 101 years: a longer (or an empty) span cannot be taken.
  const int64_t span = final - first + 1;
  if (first < INT32_MIN || first > INT32_MAX || span < 1 || span > JY_MaxYears) throw invalid(13);
  d.FirstYear = static_cast<int32_t>(first);
  d.FinalYear = static_cast<int32_t>(final);
  d.FinalIndex = static_cast<int32_t>(span);
  if (GetGBNumYears() != 0 && (d.FirstYear != GetGBFirstYear() || d.FinalYear != GetGBFinalYear()))
    throw invalid(14);
  line();
  {
    number();
    const int64_t valid = f.ReadInt();
    if (valid != 0 && valid != 1) throw invalid(5029);
    d.ProjectionValid = valid == 1;
  }
  line();
  line();
  for (int box = 1; box <= 4; ++box) {
    number();
    const int64_t v = f.ReadInt();
    if (v < 0 || v >= JYBoxItemCount(box)) throw invalid(5029);
    d.DropDownID[box] = static_cast<uint8_t>(v);
  }
  line();
  line();
  for (int row = 1; row <= 3; ++row) {
    number();
    const float v = f.ReadSingle();
    if (!std::isfinite(v)) throw invalid(5029);
    d.InputData(row, 2) = v;
  }
  line();
  SetStatusBarProgress(10);
  SetStatusBarProgress(50);
  SetStatusBarProgress(95);
  line();
  number();  // the count of the notes is written in every file
  const int64_t count = f.ReadInt();
  line();
  if (count < 0) throw invalid(5029);
  // The note lines counted, each read whole.
  TJYStringList notes;
  if (!ReadNoteLines(f, count, notes)) throw invalid(5028);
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
  // The lines the note holds, so that a line break inside one reads back as a line of its own.
  const std::vector<std::string> notes = NoteLinesForFile(d.EdJYSource);
  f.Writeln(GetStr(3));
  f.Writeln(std::to_string(notes.size()));
  for (const std::string& line : notes) f.Writeln(line);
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
