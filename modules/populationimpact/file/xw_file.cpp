#include "modules/populationimpact/file/xw_file.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/populationimpact/data/xw_data.h"
#include "modules/populationimpact/data/xw_dct.h"
#include "platform/core/number_text.h"
#include "platform/core/numeric.h"
#include "platform/core/text_file.h"

namespace {

constexpr const char* kTitle = "KESSO Module Data File - The TALVEK Project";
constexpr const char* kVersion = "1.1";

int SectorProgress(int s, int numSecs) {
  return static_cast<int>(plat::Round(static_cast<long double>(s) / numSecs * 90 + 10));
}

std::string ValuesLine(int p, int s, int v, const Xw_TDataDctRec& var) {
  const int width = var.LDec + var.RDec + 2;
  std::string line;
  for (int y = 1; y <= GetXWFinalIndex(p); ++y) {
    const double value = GetXWVarData(p, s, v, y);
    plat::RequireFiniteForFile(value);  // the reader would refuse it
    const std::string text = plat::FormatFixed(value, 0, var.RDec);
    // Padded to its field; a value that fills it is still set apart from the one before.
    line.append(static_cast<size_t>(std::max(width - static_cast<int>(text.size()), 1)), ' ');
    line += text;
  }
  return line;
}

int32_t ReadYear(plat::TextReader& f) {
  f.Readln();  // label
  const int64_t year = f.ReadInt();
  f.Readln();
  if (year < INT32_MIN || year > INT32_MAX)
    throw plat::ERangeError("Year " + std::to_string(year) + " out of range");
  return static_cast<int32_t>(year);
}

void ReadFile(int p, const std::string& FileName) {
  plat::TextReader f(FileName);
  SetXWFileName(p, FileName);
  f.Readln();  // the title is not checked
  const double version = f.ReadDouble();
  f.Readln();
  if (!(version < 1.1 - 0.0001)) {
    if (f.ReadLine() != GetXWDctBaseName()) throw XW_EFileInvalid(GetStr(1100));
  }
  f.Readln();

  const int32_t first = ReadYear(f);
  SetXWFirstYear(p, first);
  const int32_t final = ReadYear(f);
  SetXWFinalYear(p, final);
  const int64_t span = static_cast<int64_t>(final) - first + 1;
  SetXWFinalIndex(p, static_cast<int32_t>(std::clamp<int64_t>(span, INT32_MIN, INT32_MAX)));
  if (GetGBNumYears() != 0 && (first != GetGBFirstYear() || final != GetGBFinalYear()))
    throw XW_EFileInvalid(GetStr(1094) + " " + FileName);
  if (span < 1 || span > XW_MaxYears)
    throw plat::ERangeError("The years " + std::to_string(first) + " to " + std::to_string(final) +
                            " are not 1 to " + std::to_string(XW_MaxYears) + " years");
  f.Readln();
  SetStatusBarProgress(10);

  f.Readln();  // "Number of Sectors"
  const int numSecs = GetXWNumSecs();
  if (f.ReadInt() != numSecs) throw XW_EFileInvalid(GetStr(1096) + " " + FileName);
  f.Readln();
  f.Readln();
  for (int s = 1; s <= numSecs; ++s) {
    const int numVars = GetXWSecRec(s).NumVars;
    f.Readln();  // sector name
    if (f.ReadInt() != numVars) throw XW_EFileInvalid(GetStr(1097) + " " + FileName);
    f.Readln();
    if (numVars == 0) f.Readln();
    for (int v = 1; v <= numVars; ++v) {
      f.Readln();  // variable name
      // Every value is due: a file that ends where one stands is cut short, not a row of zeros.
      for (int y = 1; y <= span; ++y) {
        if (f.SeekEof()) throw plat::EInOutError("The file ends before the values of " + FileName);
        SetXWVarData(p, s, v, y, f.ReadSingle());
      }
      f.Readln();
      f.Readln();
    }
    SetStatusBarProgress(SectorProgress(s, numSecs));
  }

  // Files that end after the last sector have no notes.
  if (f.Eof()) return;
  f.Readln();  // label
  for (int s = 1; s <= numSecs; ++s) {
    f.Readln();  // sector name
    const int64_t k = f.ReadInt();
    f.Readln();
    if (k < 0) throw plat::ERangeError("A negative number of note lines");
    // Note lines are kept whole; a count beyond the end of the file takes the lines there are.
    TXWStringList notes;
    for (int64_t i = 0; i < k && !f.Eof(); ++i) notes.push_back(f.ReadLine());
    SetXWSource(p, s, notes);
  }
}

}  // namespace

void WriteXWDataFile(int p, const std::string& FileName) {
  GB_TStatusScope status(GetStr(1087));
  SetStatusBarProgress(0);
  plat::TextWriter f(FileName);
  f.Writeln(kTitle);
  f.Writeln(kVersion);
  f.Writeln(GetXWDctBaseName());
  f.Writeln();
  f.Writeln("First year");
  f.Writeln(std::to_string(GetXWFirstYear(p)));
  f.Writeln("Final year");
  f.Writeln(std::to_string(GetXWFinalYear(p)));
  f.Writeln();
  f.Writeln("Number of Sectors");
  const int numSecs = GetXWNumSecs();
  f.Writeln(std::to_string(numSecs));
  f.Writeln();
  SetStatusBarProgress(10);

  for (int s = 1; s <= numSecs; ++s) {
    const Xw_TSecRec sec = GetXWSecRec(s);
    f.Writeln(sec.Name);
    f.Writeln(std::to_string(sec.NumVars));
    if (sec.NumVars == 0) f.Writeln();
    for (int v = 1; v <= sec.NumVars; ++v) {
      const Xw_TDataDctRec var = GetXWDataDctRec(s, v);
      f.Writeln(var.Name);
      f.Writeln(ValuesLine(p, s, v, var));
      f.Writeln();
    }
    SetStatusBarProgress(SectorProgress(s, numSecs));
  }

  f.Writeln(GetStr(1088));
  TXWStringList notes;
  for (int s = 1; s <= numSecs; ++s) {
    GetXWSource(p, s, notes);
    f.Writeln(GetXWSecRec(s).Name);
    f.Writeln(std::to_string(notes.size()));
    for (const std::string& line : notes) f.Writeln(line);
  }
  f.Close();
}

bool ReadXWDataFile(int p, const std::string& FileName) {
  GB_TStatusScope status(GetStr(1086));
  SetStatusBarProgress(0);
  try {
    try {
      ReadFile(p, FileName);
      return false;
    } catch (const XW_EFileInvalid&) {
      throw;
    } catch (const std::exception& e) {
      // A file that cannot be opened or holds something that is not what its place asks for is as
      // unusable as one that fails the checks: the projection opens without it.
      throw XW_EFileInvalid(GetStr(1363) + " " + FileName + ". " + e.what());
    }
  } catch (const XW_EFileInvalid& e) {
    GBMessageDlg(e.Message(), GetStr(1360), GB_mkOk);
  }
  return true;
}
