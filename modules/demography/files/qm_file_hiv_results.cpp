#include "modules/demography/files/qm_file_hiv_results.h"

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/files/qm_file_hiv_blocks.h"
#include "platform/core/text_file.h"

namespace {

constexpr int kLastGroup = 17;  // the file holds age groups 0..17
constexpr const char* kNewlyNeedingKey = "Newly Needing first line therapy";
constexpr const char* kNeedUnder1Key = "ChildARTNeedUnder1";

using ResultGet = double (*)(int p, int year, int sex, int group);
using ResultSet = void (*)(int p, int year, int sex, int group, double value);
using YearSexGet = double (*)(int p, int year, int sex);
using YearSexSet = void (*)(int p, int year, int sex, double value);

// A year block: for each year a line with the calendar year, then the 54 values of sex 0..2 and age group
// 0..17, the age groups of each sex stepped by the HIV sections' rule, the sexes running on into each
// other's lines, and a line end after the last.
void WriteYearBlock(plat::TextWriter& f, int p, int n, ResultGet get) {
  const int first = GetQMFirstYear(p);
  for (int y = 1; y <= n; ++y) {
    QMWriteIntLine(f, int64_t{first} + y - 1);
    for (int s = 0; s <= 2; ++s)
      QMWriteHIVStepped(f, 0, kLastGroup, n, [&](int a) { return get(p, y, s, a); });
    f.Writeln();
  }
}

// Reads a year block into `set`, or reads it and keeps nothing when `set` is null. The year lines are not
// looked at.
void ReadYearBlock(plat::TextReader& f, int p, int n, ResultSet set) {
  for (int y = 1; y <= n; ++y) {
    QMSkipLine(f);
    for (int s = 0; s <= 2; ++s)
      QMReadHIVStepped(f, 0, kLastGroup, n, [&](int a, double v) {
        if (set) set(p, y, s, a, v);
      });
    f.Readln();
  }
}

// Passes over a year block line by line, without reading its values.
void SkipYearBlock(plat::TextReader& f, int n) {
  for (int y = 1; y <= n; ++y) {
    QMSkipLine(f);
    for (int s = 0; s <= 2; ++s)
      for (int a = 0; a <= kLastGroup; ++a)
        if (QMHIVLineEndAfter(a, n)) f.Readln();
    f.Readln();
  }
}

void WriteAdjLE(plat::TextWriter& f, int p, int n) {
  f.Writeln("Adj LE");
  for (int y = 1; y <= n; ++y)
    QMWriteRow(f, 0, 2, QM_HIVRealWidth, QM_HIVRealDecimals, [&](int s) { return GetQMAdjLE(p, y, s); });
}

void ReadAdjLE(plat::TextReader& f, int p, int n) {
  QMSkipLine(f);
  for (int y = 1; y <= n; ++y) QMReadBlock(f, 0, 2, [&](int s, double v) { SetQMAdjLE(p, y, s, v); });
}

// A key and one year series per sex.
void WriteSexSeries(plat::TextWriter& f, int p, int n, const char* key, YearSexGet get) {
  f.Writeln(key);
  for (int s = 0; s <= 2; ++s) QMWriteHIVSeries(f, n, [&](int y) { return get(p, y, s); });
}

// A key and the three series of sex 0..2 run together: the line ends inside each follow the stepping rule,
// no line end closes the first two, and one follows the last value of the third.
void WriteRunTogether(plat::TextWriter& f, int p, int n, const char* key, YearSexGet get) {
  f.Writeln(key);
  for (int s = 0; s <= 2; ++s) QMWriteHIVStepped(f, 1, n, n, [&](int y) { return get(p, y, s); });
  f.Writeln();
}

// The three series after their key line.
void ReadRunTogetherSeries(plat::TextReader& f, int p, int n, YearSexSet set) {
  for (int s = 0; s <= 2; ++s) QMReadHIVStepped(f, 1, n, n, [&](int y, double v) { set(p, y, s, v); });
  f.Readln();
}

void ReadRunTogether(plat::TextReader& f, int p, int n, YearSexSet set) {
  QMSkipLine(f);
  ReadRunTogetherSeries(f, p, n, set);
}

// Items 1 to 6 of "<OKU Additional Data2>", the part its older version shares.
void ReadAdditionalDataHead(plat::TextReader& f, int p, int n) {
  QMSkipLine(f);
  for (int s = 0; s <= 2; ++s) QMReadHIVSeries(f, n, [&](int y, double v) { SetQMHIVPop1517(p, y, s, v); });
  QMSkipLine(f);
  QMReadHIVSeries(f, n, [&](int y, double v) { SetQMPropSurvFYART(p, y, v); });
  QMSkipLine(f);
  QMReadHIVSeries(f, n, [&](int y, double v) { SetQMNewInfantInfections(p, y, v); });
  QMSkipLine(f);
  SetQMEppAgeRange(p, QMReadHIVByteLine(f));
  QMSkipLine(f);
  SetQMAgeDistIncRG(p, QMReadHIVByteLine(f));
  QMSkipLine(f);
  SetQMAgeDistPrevRG(p, QMReadHIVByteLine(f));
}

}  // namespace

void AddQMHIVResultSections(TQMSectionTable& t) {
  t[47] = {ReadQMOKUOutputsSection, nullptr};
  t[48] = {ReadQMOKUOutputs2Section, WriteQMOKUOutputs2Section};
  t[54] = {ReadQMAIDSAge0DeathsSection, nullptr};
  t[62] = {ReadQMOKUAdditionalDataSection, nullptr};
  t[63] = {ReadQMOKUAdditionalData2Section, WriteQMOKUAdditionalData2Section};
}

// ------------------------------------------------------------------------- <New OKU Calculation outputs 2>

void WriteQMOKUOutputs2Section(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p, n = GetQMFinalIndex(p);
  f.Writeln("Need FL");
  WriteYearBlock(f, p, n, GetQMNeedFL);
  f.Writeln("On FL");
  WriteYearBlock(f, p, n, GetQMOnFL);
  f.Writeln("On SL");
  WriteYearBlock(f, p, n, GetQMOnSL);
  f.Writeln("Unmet Need FL");
  WriteYearBlock(f, p, n, GetQMUnmetNeedFL);
  WriteAdjLE(f, p, n);
  f.Writeln(kNewlyNeedingKey);
  WriteYearBlock(f, p, n, GetQMNewlyNeedFL);
}

void ReadQMOKUOutputs2Section(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p, n = r.fileYears;
  for (ResultSet set : {SetQMNeedFL, SetQMOnFL, SetQMOnSL, SetQMUnmetNeedFL}) {
    QMSkipLine(f);
    ReadYearBlock(f, p, n, set);
  }
  ReadAdjLE(f, p, n);
  QMSkipLine(f);
  ReadYearBlock(f, p, n, SetQMNewlyNeedFL);
}

void ReadQMOKUOutputsSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p, n = r.fileYears;
  // Blocks A, D and G held results that are no longer kept.
  for (ResultSet set :
       {ResultSet{nullptr}, SetQMNeedFL, SetQMOnFL, ResultSet{nullptr}, SetQMOnSL, SetQMUnmetNeedFL}) {
    QMSkipLine(f);
    ReadYearBlock(f, p, n, set);
  }
  QMSkipLine(f);
  SkipYearBlock(f, n);
  ReadAdjLE(f, p, n);
  // The newly needing block came later: files without it go on with the next section here.
  if (QMReadLine(f) != kNewlyNeedingKey) return;
  ReadYearBlock(f, p, n, SetQMNewlyNeedFL);
  QMSkipLine(f);
  ReadYearBlock(f, p, n, nullptr);
}

// ----------------------------------------------------------------------------------- <AIDS Age 0 Deaths>

void ReadQMAIDSAge0DeathsSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  QMReadLine(f);
  for (int y = 1; y <= r.fileYears; ++y) QMReadBlock(f, 1, 3, QMDropHIVValue);
}

// ------------------------------------------------------------------------------------ <OKU Additional Data>

void WriteQMOKUAdditionalData2Section(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p, n = GetQMFinalIndex(p);
  WriteSexSeries(f, p, n, "HIVPop1517", GetQMHIVPop1517);
  f.Writeln("PropSurvFYART");
  QMWriteHIVSeries(f, n, [&](int y) { return GetQMPropSurvFYART(p, y); });
  f.Writeln("NewInfantInfections");
  QMWriteHIVSeries(f, n, [&](int y) { return GetQMNewInfantInfections(p, y); });
  f.Writeln("EppAgeRange");
  QMWriteIntLine(f, GetQMEppAgeRange(p));
  f.Writeln("AgeDistIncRG");
  QMWriteIntLine(f, GetQMAgeDistIncRG(p));
  f.Writeln("AgeDistPrevRG");
  QMWriteIntLine(f, GetQMAgeDistPrevRG(p));
  WriteRunTogether(f, p, n, "HIVPopUnder1", GetQMHIVPopUnder1);
  WriteRunTogether(f, p, n, "ChildARTNeed1To4", GetQMChildARTNeed1To4);
  WriteRunTogether(f, p, n, "ChildCTXNeed1To4", GetQMChildCTXNeed1To4);
  WriteRunTogether(f, p, n, kNeedUnder1Key, GetQMChildARTNeedUnder1);
}

void ReadQMOKUAdditionalData2Section(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p, n = r.fileYears;
  ReadAdditionalDataHead(f, p, n);
  ReadRunTogether(f, p, n, SetQMHIVPopUnder1);
  ReadRunTogether(f, p, n, SetQMChildARTNeed1To4);
  ReadRunTogether(f, p, n, SetQMChildCTXNeed1To4);
  // The infants' need came later: a file without it goes on with the frame here, and its results are
  // calculated again rather than shown with an infants' need of 0.
  std::string next = QMReadLine(f);
  if (next != kNeedUnder1Key) {
    r.returnedLine = std::move(next);
    r.resultsIncomplete = true;
    return;
  }
  ReadRunTogetherSeries(f, p, n, SetQMChildARTNeedUnder1);
}

void ReadQMOKUAdditionalDataSection(TQMFileRead& r) {
  ReadAdditionalDataHead(*r.file, r.p, r.fileYears);
}
