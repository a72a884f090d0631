#include "modules/childsurvival/files/cs_file.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/childsurvival/files/cs_file_sections.h"
#include "platform/core/number_text.h"
#include "platform/core/text_file.h"

namespace {

const std::array<TCSSection, CS_NumFileTags>& Sections() {
#define CS_SECTION_ENTRY(Name, Tag, Group) TCSSection{Tag, CSSec##Name, Group},
  static const std::array<TCSSection, CS_NumFileTags> sections = {CS_WRITTEN_SECTIONS(CS_SECTION_ENTRY)
                                                                      CS_OLDER_SECTIONS(CS_SECTION_ENTRY)};
#undef CS_SECTION_ENTRY
  return sections;
}

constexpr const char* kTitle = "Child Survival data file  - The TALVEK Project";
constexpr const char* kOpeningTag = "<Child Survival>";
constexpr const char* kClosingTag = "</Child Survival>";

// The older-version choice of projection p: take the new default effect values or keep the file's.
void SettleOlderVersion(int p) {
  bool reset = false;
  if (!GetCSOldVerDontAsk()) {
    bool dontAsk = false;
    const int answer = GBMessageDlgVerify(GetStr(1896), GetStr(2009), GetStr(1508), GB_mkYesNo, dontAsk);
    reset = answer == GB_mrYes;
    if (dontAsk) {
      SetCSOldVerDontAsk(true);
      SetCSOldVerResetDefaults(reset);
    }
  } else {
    reset = GetCSOldVerResetDefaults();
  }
  if (reset) {
    CopyCSDefaultsToInUse(p);
    SetCSProjectionValid(p, false);
  }
}

}  // namespace

const TCSSection& GetCSSection(int n) {
  return Sections()[static_cast<size_t>(plat::CheckRange(n, 1, CS_NumFileTags) - 1)];
}

std::string GetCSFileTag(int n) {
  return GetCSSection(n).tag;
}

int FindCSFileTag(std::string_view line) {
  if (line.size() < 2 || line[0] != '<' || line[1] == '/') return 0;
  const std::string s = TrimShortStr(line);
  for (int n = 1; n <= CS_NumFileTags; ++n)
    if (s == Sections()[static_cast<size_t>(n - 1)].tag) return n;
  return 0;
}

// ---------------------------------------------------------------------------------------------------------
// "<General>"

void CSSecGeneral(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  if (!io.Reading()) {
    std::string title = kTitle;
    io.TextLine(title);
    io.Label("Version = " + plat::FormatFixed(1.0L, 5, 2));
    io.Label("First year");
    io.Int(d.FirstYear);
    io.EndLine();
    io.Label("Last year");
    io.Int(d.FinalYear);
    io.EndLine();
    io.Label("Projection Valid");
    io.Flag(d.ProjectionValid);
    io.EndLine();
    return;
  }
  std::string title, version;
  io.TextLine(title);
  if (title != kTitle) throw CS_EFileInvalid(CSInvalidText(ctx));
  io.TextLine(version);
  // From the 11th character, leaving out the line's last one: "Version =  1.00" gives " 1.0".
  const std::string number = version.size() > 11 ? TrimShortStr(version.substr(10, version.size() - 11)) : "";
  const auto v = plat::TryParseFloat(number);
  if (!v || std::fabs(static_cast<double>(*v) - 1.0) > 0.0001) throw CS_EFileInvalid(CSInvalidText(ctx));
  d.FileName = ctx.fileName;
  io.SkipLine();
  io.Int(d.FirstYear);
  io.EndLine();
  io.SkipLine();
  io.Int(d.FinalYear);
  io.EndLine();
  d.FinalIndex = static_cast<int32_t>(
      CSCheckedIndex(static_cast<int64_t>(d.FinalYear) - d.FirstYear + 1, INT32_MIN, INT32_MAX));
  if (GetGBNumYears() != 0 && (d.FirstYear != GetGBFirstYear() || d.FinalYear != GetGBFinalYear()))
    throw CS_EFileInvalid(GetStr(137) + " " + ctx.fileName);
  // The yearly arrays hold 101 years: a longer span (possible only while no projection has set the years)
  // could be read, but the writer and the calculation could not take it.
  CSCheckedIndex(d.FinalIndex, 0, CS_MaxYearIdx);
  // Every file the writer writes goes on with the valid flag: one that ends after the years was cut there.
  io.SkipLine();
  bool valid = false;
  io.Flag(valid);
  io.EndLine();
  SetCSProjectionValid(ctx.p, valid);
}

// ---------------------------------------------------------------------------------------------------------
// Writing and reading

void WriteCSDataFile(int p, const std::string& fileName) {
  GB_TStatusScope status(GetStr(2304));
  SetStatusBarProgress(0);
  TCSFileCtx ctx;
  ctx.p = p;
  ctx.d = &CSData(p);
  ctx.fileName = fileName;
  plat::TextWriter f(fileName);
  auto io = MakeCSFileWriter(f);
  static const int kProgress[] = {0, 20, 25, 50, 75, 100, 100};
  f.Writeln(kOpeningTag);
  for (int n = 1; n <= CS_NumWrittenTags; ++n) {
    const TCSSection& s = GetCSSection(n);
    f.Writeln(s.tag);
    s.fn(*io, ctx);
    f.Writeln("</" + std::string(s.tag + 1));
    if (n == CS_NumWrittenTags || GetCSSection(n + 1).group != s.group)
      SetStatusBarProgress(kProgress[s.group]);
  }
  f.Writeln(kClosingTag);
  f.Close();
}

bool ReadCSDataFile(int p, const std::string& fileName) {
  bool refused = true;
  {
    GB_TStatusScope status(GetStr(2332));
    try {
      TCSFileCtx ctx;
      ctx.p = p;
      ctx.d = &CSData(p);
      ctx.fileName = fileName;
      plat::TextReader f(fileName);
      // Every line the writer writes ends with its line end: a file whose last line has none was cut
      // inside it. Checked first, so that a number cut in two is taken for a cut and not for a wrong number.
      if (!FileEndsWithLineEnd(fileName)) CSFileCutShort(fileName);
      ctx.atEol = [&f] { return f.Eoln(); };
      auto io = MakeCSFileReader(f, fileName);
      SetStatusBarProgress(0);
      ctx.d->EnterBFImproveData = true;
      int sections = 0;
      bool closed = false;
      while (!f.Eof()) {
        const std::string line = f.ReadLine(255);
        const int tag = FindCSFileTag(line);
        if (tag == 0) {
          closed = closed || TrimShortStr(line) == kClosingTag;
          continue;
        }
        GetCSSection(tag).fn(*io, ctx);
        // The count of sections read only moves the progress bar, which stops at 100.
        SetStatusBarProgress(std::min(++sections, 100));
      }
      // Sections may come in any order and older files lack the newer ones, but every file ends with the
      // closing tag: one without it was cut after a section.
      if (!closed) CSFileCutShort(fileName);
      SetStatusBarProgress(100);
      refused = false;
    } catch (const CS_EFileInvalid& e) {
      GBMessageDlg(e.Message(), GetStr(1360), GB_mkOk);
    } catch (const std::exception&) {
      // A file that cannot be read to its end (missing, a token that is not a number, a position or key
      // out of range) is not one this projection can take.
      GBMessageDlg(GetStr(1363) + " " + fileName, GetStr(1360), GB_mkOk);
    }
  }
  if (GetGBOldVerReCalcFlag()) SettleOlderVersion(p);
  return refused;
}
