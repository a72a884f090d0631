#include "modules/demography/files/qm_file_settings.h"

#include <string>
#include <vector>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/demography/engine/life_tables.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/files/qm_companion.h"
#include "modules/demography/files/qm_file_blocks.h"
#include "platform/core/array.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

constexpr const char* kUseUrban = "Use urban/rural projection";
constexpr const char* kNoUrban = "Do not use urban/rural projection";
constexpr const char* kIncludeAIDS = "Include AIDS";
constexpr const char* kNoAIDS = "Do not include AIDS";
constexpr const char* kSingleYear = "single year";
constexpr const char* kFiveYear = "five year";
constexpr const char* kUseSingleAges = "Use First Year Single Age Inputs";
constexpr const char* kNoSingleAges = "Do not use First Year Single Age Inputs";
constexpr const char* kURGD = "URGD";
constexpr const char* kPercent = "Percent";

// Years no projection may have (which also keeps calendar arithmetic on them from overflowing, and the
// span within what five-year steps project in at most 101 year indexes).
bool YearsUnusable(int64_t first, int64_t final) {
  return !GBProjectionYearsInRange(first, final);
}

// The two files of a custom model life table (name + ".M" and ".F") lie in the demography folder.
bool CustomLifeTableExists(const std::string& name) {
  if (!plat::IsPlainFileName(name)) return false;  // a name from a file never points elsewhere
  const std::string folder = QMFolder.empty() ? QMPatternFolder() : QMFolder;
  return plat::FileExists(plat::ResolvePath(folder + name + ".M")) &&
         plat::FileExists(plat::ResolvePath(folder + name + ".F"));
}

// A note's lines, each read whole (a paragraph pasted into a Sources box is one long line). False when the
// count runs past the end of the file: it was cut short.
bool ReadSourceList(plat::TextReader& f, TQMStringList& lines) {
  QMSkipLine(f);
  const int32_t count = QMReadInt32(f);
  f.Readln();
  return ReadNoteLines(f, count, lines);
}

// Written as the lines the note holds: a line break inside one of them starts a line of its own, so that
// the count written is the count of lines the reader finds.
void WriteSourceList(plat::TextWriter& f, int keyText, const TQMStringList& note) {
  const std::vector<std::string> lines = NoteLinesForFile(note);
  f.Writeln(GetStr(keyText));
  QMWriteIntLine(f, static_cast<int64_t>(lines.size()));
  for (const std::string& line : lines) f.Writeln(line);
}

void ReadDHSRows(plat::TextReader& f, int p, void (*set)(int, int, int, double)) {
  for (int i = 1; i <= 2; ++i) QMReadBlock(f, 1, 8, [&](int item, double v) { set(p, i, item, v); });
}

void WriteDHSRows(plat::TextWriter& f, int p, double (*get)(int, int, int)) {
  for (int i = 1; i <= 2; ++i) QMWriteRow(f, 1, 8, 20, 4, [&](int item) { return get(p, i, item); });
}

// Results calculated, or read from the data file and standing while nothing of the projection changed: a
// projection opened and saved untouched writes what it read. Once saved as not calculated, the results read
// no longer stand for the projection's inputs.
bool SavedAsCalculated(int p) {
  if (GetQMProjectionValid(p)) return true;
  if (!GetQMResultsAsRead(p)) return false;
  if (!IsProjectionChanged(p)) return true;
  SetQMResultsAsRead(p, false);
  return false;
}

}  // namespace

void AddQMSettingsSections(TQMSectionTable& t) {
  t[1] = {ReadQMGeneralSection, WriteQMGeneralSection};
  t[2] = {ReadQMTFRSection, WriteQMTFRSection};
  t[3] = {ReadQMASFRSection, WriteQMASFRSection};
  t[4] = {ReadQMBirthRatioSection, WriteQMBirthRatioSection};
  t[5] = {ReadQMLESection, WriteQMLESection};
  t[7] = {ReadQMIMRSection, WriteQMIMRSection};
  t[QM_TagGivenMortality] = {ReadQMGivenMortalitySection, WriteQMGivenMortalitySection};
  t[8] = {ReadQMMigrationSection, WriteQMMigrationSection};
  t[10] = {ReadQMUrban2Section, WriteQMUrban2Section};
  t[20] = {ReadQMCoaleTrusselSection, WriteQMCoaleTrusselSection};
  t[21] = {ReadQMSourceDataSection, WriteQMSourceDataSection};
  t[22] = {ReadQMDHSSection, WriteQMDHSSection};
  t[64] = {ReadQMTarnquilDataSection, WriteQMTarnquilDataSection};
}

// ---------------------------------------------------------------------------------------------- <General>

void WriteQMGeneralSection(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p;
  f.Writeln("Version");
  f.Writeln("5.00");
  f.Writeln("Projection Title");
  QMWriteTextLine(f, GetGBPrjName(p));
  f.Writeln("First Year");
  QMWriteIntLine(f, GetQMFirstYear(p));
  f.Writeln("Final Year");
  QMWriteIntLine(f, GetQMFinalYear(p));
  f.Writeln("Scaler");
  QMWriteReal(f, GetQMScaler(p), 10, 0);
  f.Writeln();
  f.Writeln(GetQMUseUrban(p) ? kUseUrban : kNoUrban);
  f.Writeln(QMAIDSModuleActive() ? kIncludeAIDS : kNoAIDS);
  f.Writeln(GetQMSingleYearProjection(p) ? kSingleYear : kFiveYear);
  SetStatusBarProgress(2);
  f.Writeln("Projection Valid");
  QMWriteIntLine(f, SavedAsCalculated(p) ? 1 : 0);
  f.Writeln("Currency Name");
  QMWriteTextLine(f, GetQMCurrencyName(p));
  f.Writeln("Custom Life Table Name");
  QMWriteTextLine(f, GetQMModelLifeFileName(p));
  f.Writeln(GetQMUseFYrSingleAges(p) ? kUseSingleAges : kNoSingleAges);
  f.Writeln("Four Decimal ID");
  QMWriteBoolLine(f, GetQMFourDecPlaceID(p));
  f.Writeln("Life Table Number");
  QMWriteIntLine(f, GetQMLifeTableNum(p));
}

void ReadQMGeneralSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p;
  if (QMReadLine(f).rfind("Version", 0) != 0) {
    r.code = QM_ReadRefused;
    return;
  }
  SetQMFileName(p, r.fileName);
  QMSkipLine(f);  // the version value: every version is read alike
  QMSkipLine(f);  // "Projection Title"
  QMSkipLine(f);  // the title comes from the projection file
  QMSkipLine(f);
  const int32_t first = QMReadInt32(f);
  f.Readln();
  QMSkipLine(f);
  const int32_t final = QMReadInt32(f);
  f.Readln();
  SetQMFirstYear(p, first);
  SetQMFinalYear(p, final);
  if (GetGBNumYears() != 0 && (first != GetGBFirstYear() || final != GetGBFinalYear())) {
    r.code = QM_ReadYearsDiffer;
    return;
  }
  if (YearsUnusable(first, final)) {
    r.code = QM_ReadRefused;
    return;
  }
  SetQMAIDSDefaults(p);

  QMSkipLine(f);
  const double scaler = QMReadReal(f);
  f.Readln();
  SetQMScaler(p, scaler);
  SetQMPopScale(p, scaler == 1000 ? 325 : scaler == 1000000 ? 326 : 140);
  SetQMUseUrban(p, QMReadLine(f) == kUseUrban);
  QMSkipLine(f);  // whether AIDS was included follows from the projection's modules
  const bool single = QMReadLine(f) == kSingleYear;
  SetQMSingleYearProjection(p, single);
  // Every open projection is projected in the same mode as projection 1.
  if (p > 1 && QMDataExists(1) && single != GetQMSingleYearProjection(1)) {
    r.code = QM_ReadRefused;
    return;
  }
  const int64_t span = int64_t{final} - first;
  const int64_t years = single ? span + 1 : span / 5 + 1;
  // The data object holds year indexes 1..101: a longer single-year file cannot be read.
  if (years < 1 || years > QM_MaxYearIdx) {
    r.code = QM_ReadRefused;
    return;
  }
  SetQMFinalIndex(p, static_cast<int32_t>(years));
  r.fileYears = static_cast<int>(years);

  QMSkipLine(f);
  const int32_t valid = QMReadInt32(f);
  f.Readln();
  // Results saved by an older version are calculated again.
  SetQMProjectionValid(p, valid != 0 && !GetGBOldVerReCalcFlag());
  QMSkipLine(f);
  SetQMCurrencyName(p, QMReadLine(f));
  QMSkipLine(f);
  const std::string lifeTable = QMReadLine(f);
  if (CustomLifeTableExists(lifeTable)) {
    SetQMModelLifeFileName(p, lifeTable);
  } else {
    GBMessageDlg(GetStr(486), GetStr(475), GB_mkOk);
    SetQMModelLifeFileName(p, "Custom");
  }
  SetQMUseFYrSingleAges(p, QMReadLine(f) == kUseSingleAges);
  QMSkipLine(f);
  SetQMFourDecPlaceID(p, QMReadLine(f) == "TRUE");
  QMSkipLine(f);
  SetQMLifeTableNum(p, QMReadInt32(f));
  f.Readln();
  r.generalRead = true;
}

// -------------------------------------------------------------------------------------------------- <TFR>

void WriteQMTFRSection(TQMFileWrite& w) {
  w.file->Writeln(GetStr(444));
  QMWriteYearSeries(*w.file, GetQMFinalIndex(w.p), 12, 6, 2, [&](int y) { return GetQMTFR(w.p, y); });
}

void ReadQMTFRSection(TQMFileRead& r) {
  QMSkipLine(*r.file);
  QMReadBlock(*r.file, 1, r.fileYears, [&](int y, double v) { SetQMTFR(r.p, y, v); });
}

// ------------------------------------------------------------------------------- <Age Specific Fert Dis>

void WriteQMASFRSection(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  f.Writeln(GetStr(443));
  QMWriteIntLine(f, GetQMASFRNum(w.p));
  for (int y = 1; y <= GetQMFinalIndex(w.p); ++y)
    QMWriteRow(f, 4, 10, 7, 3, [&](int a) { return GetQMASFR(w.p, y, a); });
}

void ReadQMASFRSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  QMSkipLine(f);
  SetQMASFRNum(r.p, static_cast<int8_t>(plat::CheckRange(QMReadInt32(f), -128, 127)));
  f.Readln();
  for (int y = 1; y <= r.fileYears; ++y) {
    double sum = 0;
    QMReadBlock(f, 4, 10, [&](int a, double v) {
      SetQMASFR(r.p, y, a, v);
      sum += v;
    });
    SetQMASFR(r.p, y, 0, sum);
  }
}

// ------------------------------------------------------------------------------------------ <Birth Ratio>

void WriteQMBirthRatioSection(TQMFileWrite& w) {
  w.file->Writeln(GetStr(448));
  QMWriteYearSeries(*w.file, GetQMFinalIndex(w.p), 7, 6, 4,
                    [&](int y) { return GetQMSexBirthRatio(w.p, y); });
}

void ReadQMBirthRatioSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  QMSkipLine(f);
  const int n = GetQMFinalIndex(r.p);
  for (int y = 1; y <= n; ++y) {
    SetQMSexBirthRatio(r.p, y, QMReadReal(f));
    if (y % 7 == 0 && y != n) f.Readln();
  }
  f.Readln();
}

// --------------------------------------------------------------------------------------------------- <LE>

void WriteQMLESection(TQMFileWrite& w) {
  const int n = GetQMFinalIndex(w.p);
  for (int s = 1; s <= 2; ++s) {
    w.file->Writeln(GetStr(s == 1 ? 449 : 450));
    QMWriteYearSeries(*w.file, n, 10, 9, 2, [&](int y) { return GetQMLE(w.p, y, s); });
  }
}

void ReadQMLESection(TQMFileRead& r) {
  for (int s = 1; s <= 2; ++s) {
    QMSkipLine(*r.file);
    QMReadBlock(*r.file, 1, r.fileYears, [&](int y, double v) { SetQMLE(r.p, y, s, v); });
  }
  // When the model life table cannot be read, the interpolation has shown its message and left the rates
  // as they were; the read goes on.
  uint8_t ok = 0;
  InterpolateQMLifeTables(r.p, GetQMFinalIndex(r.p), ok);
}

// -------------------------------------------------------------------------------------------------- <IMR>

namespace {
struct RateSeries {
  int KeyText;
  bool Infant;  // IMR, else CMR
  int Sex;
};
const RateSeries kRateSeries[6] = {{451, true, 1},  {452, true, 2},  {453, true, 0},
                                   {454, false, 1}, {455, false, 2}, {456, false, 0}};
}  // namespace

void WriteQMIMRSection(TQMFileWrite& w) {
  const int n = GetQMFinalIndex(w.p);
  for (int i = 0; i < 6; ++i) {
    if (i == 2) SetStatusBarProgress(15);
    if (i == 4) SetStatusBarProgress(18);
    const RateSeries& s = kRateSeries[i];
    w.file->Writeln(GetStr(s.KeyText));
    QMWriteYearSeries(*w.file, n, 10, 7, 2,
                      [&](int y) { return s.Infant ? GetQMIMR(w.p, y, s.Sex) : GetQMCMR(w.p, y, s.Sex); });
  }
}

void ReadQMIMRSection(TQMFileRead& r) {
  for (const RateSeries& s : kRateSeries) {
    QMSkipLine(*r.file);
    QMReadBlock(*r.file, 1, r.fileYears, [&](int y, double v) {
      if (s.Infant)
        SetQMIMR(r.p, y, s.Sex, v);
      else
        SetQMCMR(r.p, y, s.Sex, v);
    });
  }
}

// ------------------------------------------------------------------------------------- <Given Mortality>

namespace {
// The series in file order, each after its key line: rows 0..81 (the life expectancy, then the survival
// ratios) of males, then of females; rows 82 and 83 (infant and under-five mortality) of males, females and
// both sexes.
struct GivenSeries {
  int Row, Sex;
};
std::vector<GivenSeries> GivenMortalitySeries() {
  std::vector<GivenSeries> series;
  for (int s = 1; s <= 2; ++s)
    for (int row = 0; row <= 81; ++row) series.push_back({row, s});
  for (int row = 82; row <= 83; ++row)
    for (int s : {1, 2, 0}) series.push_back({row, s});
  return series;
}
std::string GivenMortalityKey(const GivenSeries& g) {
  const std::string sex = g.Sex == 1 ? "Male" : g.Sex == 2 ? "Female" : "Both sexes";
  if (g.Row == 0) return "Life expectancy, " + sex;
  if (g.Row <= 81) return "Survival to age " + std::to_string(g.Row - 1) + ", " + sex;
  return (g.Row == 82 ? "Infant mortality, " : "Under-five mortality, ") + sex;
}
}  // namespace

void WriteQMGivenMortalitySection(TQMFileWrite& w) {
  const int n = GetQMFinalIndex(w.p);
  for (const GivenSeries& g : GivenMortalitySeries()) {
    w.file->Writeln(GivenMortalityKey(g));
    // Survival ratios to nine decimals (beyond single precision), the rest as their own sections keep them.
    const bool survival = g.Row >= 1 && g.Row <= 81;
    const int decimals = survival ? 9 : g.Row == 0 ? 2 : 4;
    QMWriteYearSeries(*w.file, n, 10, survival ? 12 : 10, decimals,
                      [&](int y) { return GetQMGivenMortality(w.p, g.Row, y, g.Sex); });
  }
}

void ReadQMGivenMortalitySection(TQMFileRead& r) {
  for (const GivenSeries& g : GivenMortalitySeries()) {
    QMSkipLine(*r.file);
    QMReadBlock(*r.file, 1, r.fileYears,
                [&](int y, double v) { SetQMGivenMortality(r.p, g.Row, y, g.Sex, v); });
  }
  SetQMMortalityGiven(r.p, true);
  // After "<LE>" and "<IMR>": the given values take the place of what the life expectancies gave.
  ApplyQMGivenMortality(r.p, GetQMFinalIndex(r.p));
}

// -------------------------------------------------------------------------------------------- <Migration>

void WriteQMMigrationSection(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int n = GetQMFinalIndex(w.p);
  for (int s = 1; s <= 2; ++s) {
    if (s == 2) SetStatusBarProgress(23);
    f.Writeln(GetStr(s == 1 ? 457 : 458));
    QMWriteYearSeries(f, n, 7, 11, 1, [&](int y) { return GetQMMigrRate(w.p, y, s, 0); });
    for (int y = 1; y <= n; ++y) {
      auto dist = [&](int a) { return GetQMMigrAgeDist(w.p, y, s, a); };
      QMWriteRow(f, 0, 6, 7, 2, dist);
      QMWriteRow(f, 7, 14, 7, 2, dist);
      QMWriteRow(f, 15, 17, 7, 2, dist);
    }
  }
}

void ReadQMMigrationSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p, n = r.fileYears;
  for (int s = 1; s <= 2; ++s) {
    QMSkipLine(f);
    QMReadBlock(f, 1, n, [&](int y, double v) { SetQMMigrRate(p, y, s, 0, v); });
    for (int y = 1; y <= n; ++y)
      QMReadBlock(f, 0, 17, [&](int a, double v) { SetQMMigrAgeDist(p, y, s, a, v); });
  }
  // Migrants by age group from the totals and the percent distributions, then both sexes.
  for (int y = 1; y <= n; ++y)
    for (int s = 1; s <= 2; ++s)
      for (int a = 1; a <= 17; ++a)
        SetQMMigrRate(p, y, s, a, GetQMMigrAgeDist(p, y, s, a) / 100 * GetQMMigrRate(p, y, s, 0));
  for (int y = 1; y <= n; ++y)
    for (int a = 0; a <= 17; ++a)
      SetQMMigrRate(p, y, 0, a, GetQMMigrRate(p, y, 1, a) + GetQMMigrRate(p, y, 2, a));
}

// ----------------------------------------------------------------------------------------------- <Urban2>

void WriteQMUrban2Section(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  f.Writeln(GetStr(439));
  const std::string method = GetQMUrbanMethod(w.p);
  QMWriteTextLine(f, method);
  if (method == kURGD) {
    f.Writeln(GetStr(459));
    // One blank between the two rates: a rate filling its 7 characters would otherwise join the other.
    QMWriteFixed(f, GetQMUrbanGrowthRate(w.p), 7, 3);
    f.Write(' ');
    QMWriteFixed(f, GetQMRuralGrowthRate(w.p), 7, 3);
    f.Writeln();
  } else if (method == kPercent) {
    f.Writeln(GetStr(440));
    QMWriteYearSeries(f, GetQMFinalIndex(w.p), 12, 6, 2, [&](int y) { return GetQMUrbanPercent(w.p, y); });
  }
}

void ReadQMUrban2Section(TQMFileRead& r) {
  if (!GetQMUseUrban(r.p)) return;
  plat::TextReader& f = *r.file;
  QMSkipLine(f);
  const std::string method = QMReadLine(f);
  SetQMUrbanMethod(r.p, method);
  if (method == kURGD) {
    QMSkipLine(f);
    SetQMUrbanGrowthRate(r.p, QMReadReal(f));
    SetQMRuralGrowthRate(r.p, QMReadReal(f));
    f.Readln();
  } else if (method == kPercent) {
    QMSkipLine(f);
    QMReadBlock(f, 1, r.fileYears, [&](int y, double v) { SetQMUrbanPercent(r.p, y, v); });
  }
}

// ---------------------------------------------------------------------------------------- <Coale Trussel>

void WriteQMCoaleTrusselSection(TQMFileWrite& w) {
  w.file->Writeln("Coale Trussel ASFR values");
  QMWriteRow(*w.file, 4, 10, 20, 4, [&](int a) { return GetQMCTASFR(w.p, a); });
}

void ReadQMCoaleTrusselSection(TQMFileRead& r) {
  QMSkipLine(*r.file);
  double sum = 0;
  QMReadBlock(*r.file, 4, 10, [&](int a, double v) {
    SetQMCTASFR(r.p, a, v);
    sum += v;
  });
  SetQMCTASFR(r.p, 0, sum);
  const std::string companion = QMPopFileName(r.fileName);
  if (plat::FileExists(companion))
    ReadQMPopFile(r.p, companion);
  else
    SetQMProjectionValid(r.p, false);  // calculated again when results are asked for
}

// ------------------------------------------------------------------------------------------ <Source Data>

void WriteQMSourceDataSection(TQMFileWrite& w) {
  TQMStringList lines;
  GetQMEdAdSource(w.p, lines);
  WriteSourceList(*w.file, 250, lines);
  SetStatusBarProgress(97);
  GetQMEdDmSource(w.p, lines);
  WriteSourceList(*w.file, 251, lines);
  GetQMEdPmSource(w.p, lines);
  WriteSourceList(*w.file, 252, lines);
}

void ReadQMSourceDataSection(TQMFileRead& r) {
  TQMStringList lines;
  for (void (*set)(int, const TQMStringList&) : {SetQMEdAdSource, SetQMEdDmSource, SetQMEdPmSource}) {
    if (!ReadSourceList(*r.file, lines)) {
      r.code = QM_ReadCutShort;
      return;
    }
    set(r.p, lines);
  }
}

// -------------------------------------------------------------------------------------------------- <DHS>

void WriteQMDHSSection(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p;
  f.Writeln("DHS Year ID");
  QMWriteIntLine(f, GetQMDHSYrID(p));
  f.Writeln("DHS Data");
  WriteDHSRows(f, p, GetQMDHSDataInput);
  f.Writeln("DHS Total Input");
  for (int i = 1; i <= 2; ++i)
    QMWriteRow(f, 9, 9, 20, 4, [&](int item) { return GetQMDHSDataInput(p, i, item); });
  f.Writeln("DHS 2nd Data");
  WriteDHSRows(f, p, GetQMDHSDataInput2);
  f.Writeln("DHS 3rd Data");
  WriteDHSRows(f, p, GetQMDHSDataInput3);
  f.Writeln("DHS Year 2 ID");
  QMWriteIntLine(f, GetQMDHSYr2ID(p));
  f.Writeln("DHS Year 3 ID");
  QMWriteIntLine(f, GetQMDHSYr3ID(p));
}

void ReadQMDHSSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p;
  QMSkipLine(f);
  SetQMDHSYrID(p, QMReadByte(f));
  f.Readln();
  QMSkipLine(f);
  ReadDHSRows(f, p, SetQMDHSDataInput);
  QMSkipLine(f);
  for (int i = 1; i <= 2; ++i)
    QMReadBlock(f, 9, 9, [&](int item, double v) { SetQMDHSDataInput(p, i, item, v); });
  QMSkipLine(f);
  ReadDHSRows(f, p, SetQMDHSDataInput2);
  QMSkipLine(f);
  ReadDHSRows(f, p, SetQMDHSDataInput3);
  QMSkipLine(f);
  SetQMDHSYr2ID(p, QMReadByte(f));
  f.Readln();
  QMSkipLine(f);
  SetQMDHSYr3ID(p, QMReadByte(f));
  f.Readln();
}

// ---------------------------------------------------------------------------------------- <Tarnquil Data>

void WriteQMTarnquilDataSection(TQMFileWrite& w) {
  const GB_TTarnquilData data = GetQMTarnquilData(w.p);
  QMWriteIntLine(*w.file, data.CountryCode);
  QMWriteIntLine(*w.file, data.TFRProj);
  QMWriteIntLine(*w.file, data.LEproj);
  QMWriteIntLine(*w.file, data.TarnquilOn ? 1 : 0);
}

void ReadQMTarnquilDataSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  GB_TTarnquilData data;
  data.CountryCode = QMReadInt32(f);
  f.Readln();
  data.TFRProj = QMReadInt32(f);
  f.Readln();
  data.LEproj = QMReadInt32(f);
  f.Readln();
  data.TarnquilOn = QMReadByte(f) != 0;
  f.Readln();
  SetQMTarnquilData(r.p, data);
}
