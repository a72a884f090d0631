#include "modules/healthsystem/interventionlist/iv_file.h"

#include <algorithm>
#include <cmath>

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

void ReadGeneralSection(plat::TextReader& f, int p, const std::string& FileName, int& count) {
  const std::string invalid = GetStr(1363) + " " + FileName + ".";
  if (f.ReadLine(255) != kTitle) throw IV_EFileInvalid(invalid);
  const std::string versionLine = f.ReadLine(255);
  const std::string text = TrimShortStr(versionLine.size() > 10 ? versionLine.substr(10) : std::string());
  const auto version = plat::TryParseFloat(text);
  if (!version || std::fabs(static_cast<double>(*version) - 1.0) > 0.0001) throw IV_EFileInvalid(invalid);
  SetIVFileName(p, FileName);
  f.Readln();
  const int64_t n = f.ReadInt();
  f.Readln();
  count = static_cast<int>(std::clamp<int64_t>(n, 0, INT32_MAX));
}

void ReadActiveSection(plat::TextReader& f, int p, const std::string& FileName, int count) {
  f.Readln();
  TIVRecord rec;
  for (int i = 0; i < count && !f.SeekEof(); ++i) {
    const int64_t id = f.ReadInt();
    if (id == 0) {
      f.Readln();
      continue;
    }
    GetIVRecByMstID(p, id, rec);
    const int64_t flag = f.ReadInt();
    f.Readln();
    // An id that no intervention has is passed over.
    if (rec.SlotID != 0) SetIVActive(p, rec.SlotID, flag != 0);
  }
  // The section ends after the lines it counts, as the writer ends it: a further line is an intervention the
  // count leaves out, whose flag the next save would lose.
  const std::string end = "</" + GetIVSectionTag(2).substr(1);
  if (!f.SeekEof() && TrimShortStr(plat::CutToChars(f.PeekLine())) != end)
    throw IV_EFileInvalid(GetStr(1363) + " " + FileName + ".\n" + GetStr(5330) + " " + GetIVSectionTag(2) +
                          " " + TrimShortStr(plat::CutToChars(f.PeekLine())));
}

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
    SetStatusBarProgress(0);
    // The count belongs to this file: a file without a General section counts no intervention lines.
    int count = 0;
    int progress = 0;
    bool met[3] = {};  // each section once, as the writer writes it: a second would replace the first
    while (!f.Eof()) {
      const int section = IsIVSectionTag(f.ReadLine());
      if (section == 0) continue;
      if (met[section])
        throw IV_EFileInvalid(GetStr(1363) + " " + FileName + ".\n" + GetStr(5381) + " " +
                              GetIVSectionTag(section));
      met[section] = true;
      if (section == 1)
        ReadGeneralSection(f, p, FileName, count);
      else
        ReadActiveSection(f, p, FileName, count);
      progress = std::min(progress + 50, 100);
      SetStatusBarProgress(progress);
    }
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
