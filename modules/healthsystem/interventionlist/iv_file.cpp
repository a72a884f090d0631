#include "modules/healthsystem/interventionlist/iv_file.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/codepage.h"
#include "platform/core/number_text.h"
#include "platform/core/text_file.h"

namespace {

constexpr const char* kTitle = "Interventions Data File";

// Refuses the file, naming it and the cause.
[[noreturn]] void Refuse(const std::string& FileName, const std::string& cause) {
  throw IV_EFileInvalid(GetStr(1363) + " " + FileName + ".\n" + cause);
}

// The next line the writer always writes (a label, the title, the version), cut to a short string. A file
// that ends before the line, or inside it, was cut short.
std::string DueLine(plat::TextReader& f, const std::string& FileName) {
  std::string line;
  if (!ReadWholeLine(f, line, 255)) Refuse(FileName, GetStr(5019));
  return line;
}

void ReadGeneralSection(plat::TextReader& f, int p, const std::string& FileName, int& count) {
  const std::string invalid = GetStr(1363) + " " + FileName + ".";
  if (DueLine(f, FileName) != kTitle) throw IV_EFileInvalid(invalid);
  const std::string versionLine = DueLine(f, FileName);
  const std::string text = TrimShortStr(versionLine.size() > 10 ? versionLine.substr(10) : std::string());
  const auto version = plat::TryParseFloat(text);
  if (!version || std::fabs(static_cast<double>(*version) - 1.0) > 0.0001) throw IV_EFileInvalid(invalid);
  SetIVFileName(p, FileName);
  DueLine(f, FileName);
  if (f.SeekEof()) Refuse(FileName, GetStr(5019));
  const int64_t n = f.ReadInt();
  f.Readln();
  count = static_cast<int>(std::clamp<int64_t>(n, 0, INT32_MAX));
}

void ReadActiveSection(plat::TextReader& f, int p, const std::string& FileName, int count) {
  const std::string list = GetIVSectionTag(2);
  DueLine(f, FileName);
  TIVRecord rec;
  std::set<int> given;  // the slots of the interventions read
  for (int i = 0; i < count; ++i) {
    // As many intervention lines as the count, as the writer writes them: a file that ends before them was
    // cut short, and a tag where a line should stand counts more lines than the section holds.
    if (f.SeekEof()) Refuse(FileName, GetStr(5019));
    const std::string line = TrimShortStr(plat::CutToChars(f.PeekLine()));
    if (!line.empty() && line.front() == '<') Refuse(FileName, GetStr(5330) + " " + list + " " + line);
    const int64_t id = f.ReadInt();
    if (id == 0) {
      f.Readln();
      continue;
    }
    GetIVRecByMstID(p, id, rec);
    if (f.SeekEof()) Refuse(FileName, GetStr(5019));
    const int64_t flag = f.ReadInt();
    f.Readln();
    // An id that no intervention has is passed over.
    if (rec.SlotID == 0) continue;
    // Each intervention once: a second line would put its flag over the first's.
    if (!given.insert(rec.SlotID).second) Refuse(FileName, GetStr(5331) + " " + list + " " + line);
    SetIVActive(p, rec.SlotID, flag != 0);
  }
  // The section ends after the lines it counts, as the writer ends it: a further line is an intervention the
  // count leaves out, whose flag the next save would lose.
  const std::string end = "</" + list.substr(1);
  if (!f.SeekEof() && TrimShortStr(plat::CutToChars(f.PeekLine())) != end)
    Refuse(FileName, GetStr(5330) + " " + list + " " + TrimShortStr(plat::CutToChars(f.PeekLine())));
}

constexpr const char* kClosingTag = "</Interventions>";

}  // namespace

std::string GetIVSectionTag(int section) {
  switch (section) {
    case 1:
      return "<General>";
    case 2:
      return "<Active Interventions>";
    default:
      return {};
  }
}

int IsIVSectionTag(std::string_view line) {
  if (line.size() < 2 || line[0] != '<' || line[1] == '/') return 0;
  const std::string s = TrimShortStr(plat::CutToChars(line));
  for (int section = 1; section <= 2; ++section)
    if (s == GetIVSectionTag(section)) return section;
  return 0;
}

bool ReadIVDataFile(int p, const std::string& FileName) {
  GB_TStatusScope status(GetStr(2548));
  bool refused = true;
  try {
    plat::TextReader f(FileName);
    // Every line the writer writes ends with a line end: a file without one at its end was cut inside its
    // last line.
    if (!FileEndsWithLineEnd(FileName)) Refuse(FileName, GetStr(5019));
    SetStatusBarProgress(0);
    // The count belongs to this file: a file without a General section counts no intervention lines.
    int count = 0;
    int progress = 0;
    bool met[3] = {};     // each section once, as the writer writes it: a second would replace the first
    bool closed = false;  // the closing line, which the writer writes last, follows the last section
    while (!f.Eof()) {
      const std::string line = f.ReadLine();
      const int section = IsIVSectionTag(line);
      if (section == 0) {
        closed = closed || TrimShortStr(plat::CutToChars(line)) == kClosingTag;
        continue;
      }
      closed = false;
      if (met[section]) Refuse(FileName, GetStr(5381) + " " + GetIVSectionTag(section));
      met[section] = true;
      if (section == 1)
        ReadGeneralSection(f, p, FileName, count);
      else
        ReadActiveSection(f, p, FileName, count);
      progress = std::min(progress + 50, 100);
      SetStatusBarProgress(progress);
    }
    // A file that ends before its closing line was cut short, wherever the cut fell.
    if (!closed) Refuse(FileName, GetStr(5019));
    // The writer writes both sections: a file without one would leave every intervention inactive.
    for (int section = 1; section <= 2; ++section)
      if (!met[section]) Refuse(FileName, GetStr(5021) + " " + GetIVSectionTag(section) + ".");
    SetStatusBarProgress(100);
    refused = false;
  } catch (const IV_EFileInvalid& e) {
    GBMessageDlg(e.Message(), GetStr(1360), GB_mkOk);
  } catch (const std::exception&) {
    // Whatever stops the read (a missing file, a token that is not a number, a value out of range), the
    // projection cannot take the file.
    GBMessageDlg(GetStr(1363) + " " + FileName + ".", GetStr(1360), GB_mkOk);
  }
  return refused;
}

void WriteIVDataFile(int p, const std::string& FileName) {
  GB_TStatusScope status(GetStr(2588));
  plat::TextWriter f(FileName);
  SetStatusBarProgress(0);
  f.Writeln("<Interventions>");
  f.Writeln(GetIVSectionTag(1));
  f.Writeln(kTitle);
  f.Writeln("Version = " + plat::FormatFixed(1.0L, 5, 2));
  f.Writeln("Number of Interventions");
  f.Writeln(std::to_string(IV_NumInterventions));
  f.Writeln("</General>");
  SetStatusBarProgress(50);
  f.Writeln(GetIVSectionTag(2));
  f.Writeln("Intervention Active?");
  TIVRecord rec;
  for (int slot = 1; slot <= IV_NumInterventions; ++slot) {
    GetIVRec(p, slot, rec);
    f.Writeln(std::to_string(rec.MstID) + " " + (GetIVActive(p, slot) ? "1" : "0"));
  }
  f.Writeln("</Active Interventions>");
  SetStatusBarProgress(100);
  f.Writeln("</Interventions>");
  f.Close();
}
