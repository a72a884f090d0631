#include "modules/populationimpact/file/xw_file.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "framework/dialogs.h"
#include "framework/due_reader.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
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

// The reading of what the writer always writes: every line and number it reads must be there, so that a
// file that ends before one (cut short) is refused instead of read as empty lines and zeros.
using TXWFileIn = GB_TDueReader<XW_EFileInvalid>;

int32_t ReadYear(TXWFileIn& in) {
  in.Skip();  // label
  const int64_t year = in.Int();
  in.EndOfLine();
  if (year < INT32_MIN || year > INT32_MAX)
    throw plat::ERangeError("Year " + std::to_string(year) + " out of range");
  return static_cast<int32_t>(year);
}

void ReadFile(int p, const std::string& FileName) {
  plat::TextReader f(FileName);
  TXWFileIn in(f, FileName);
  SetXWFileName(p, FileName);
  // Every line the writer writes ends with a line end: a file whose last line has none was cut within it.
  if (!FileEndsWithLineEnd(FileName)) in.Cut();
  in.Skip();  // the title is not checked
  const double version = in.Double();
  in.EndOfLine();
  // Files of version 1.1 (the one written) name their dictionary and always hold the notes part; older
  // files may end right after their last sector.
  const bool older = version < 1.1 - 0.0001;
  if (!older) {
    if (in.Line() != GetXWDctBaseName()) throw XW_EFileInvalid(GetStr(1100));
  }
  in.Skip();

  const int32_t first = ReadYear(in);
  SetXWFirstYear(p, first);
  const int32_t final = ReadYear(in);
  SetXWFinalYear(p, final);
  const int64_t span = static_cast<int64_t>(final) - first + 1;
  SetXWFinalIndex(p, static_cast<int32_t>(std::clamp<int64_t>(span, INT32_MIN, INT32_MAX)));
  if (GetGBNumYears() != 0 && (first != GetGBFirstYear() || final != GetGBFinalYear()))
    throw XW_EFileInvalid(GetStr(1094) + " " + FileName);
  if (span < 1 || span > XW_MaxYears)
    throw plat::ERangeError("The years " + std::to_string(first) + " to " + std::to_string(final) +
                            " are not 1 to " + std::to_string(XW_MaxYears) + " years");
  in.Skip();
  SetStatusBarProgress(10);

  in.Skip();  // "Number of Sectors"
  const int numSecs = GetXWNumSecs();
  if (in.Int() != numSecs) throw XW_EFileInvalid(GetStr(1096) + " " + FileName);
  in.EndOfLine();
  in.Skip();
  for (int s = 1; s <= numSecs; ++s) {
    const int numVars = GetXWSecRec(s).NumVars;
    in.Skip();  // sector name
    if (in.Int() != numVars) throw XW_EFileInvalid(GetStr(1097) + " " + FileName);
    in.EndOfLine();
    if (numVars == 0) in.Skip();
    for (int v = 1; v <= numVars; ++v) {
      in.Skip();  // variable name
      for (int y = 1; y <= span; ++y) SetXWVarData(p, s, v, y, in.Single());
      in.EndOfLine();
      in.Skip();
    }
    SetStatusBarProgress(SectorProgress(s, numSecs));
  }

  // An older file may end after its last sector: it has no notes. A notes part begun is read whole.
  if (older && f.OnlyLineEndsLeft()) return;
  in.Skip();  // label
  for (int s = 1; s <= numSecs; ++s) {
    in.Skip();  // sector name
    const int64_t k = in.Int();
    in.EndOfLine();
    if (k < 0) throw plat::ERangeError("A negative number of note lines");
    // Note lines are kept whole; a count beyond the end of the file says that the file was cut short.
    TXWStringList notes;
    if (!ReadNoteLines(f, k, notes)) in.Cut();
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
    // The lines a note holds, so that a line break typed into one reads back as a line of its own.
    const std::vector<std::string> lines = NoteLinesForFile(notes);
    f.Writeln(GetXWSecRec(s).Name);
    f.Writeln(std::to_string(lines.size()));
    for (const std::string& line : lines) f.Writeln(line);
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
