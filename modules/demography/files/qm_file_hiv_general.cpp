#include "modules/demography/files/qm_file_hiv_general.h"

#include "framework/language.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/files/qm_file_hiv_blocks.h"
#include "platform/core/array.h"
#include "platform/core/text_file.h"

namespace {

constexpr int kLastT = 30;  // years since infection 0..30

// The future-treatment targets, steps 4 to 11 of "<QM AIDS IDs and General Data 2>".
void WriteFutureART(plat::TextWriter& f, const QM_TFutureARTRec& art) {
  f.Writeln("Future ART use data");
  f.Writeln("lastYrIndex");
  QMWriteIntLine(f, art.lastYr);
  f.Writeln("firstYr3Index");
  QMWriteIntLine(f, art.firstYr3);
  f.Writeln("targetYrIndex");
  QMWriteIntLine(f, art.targetYr);
  f.Writeln("PerRedNew");
  QMWriteHIVRealLine(f, art.PerRedNew);
  f.Writeln("PerRedTot");
  QMWriteHIVRealLine(f, art.PerRedTot);
  f.Writeln("TargetNew");
  QMWriteHIVRealLine(f, art.TargetNew);
  f.Writeln("TargetTot");
  QMWriteHIVRealLine(f, art.TargetTot);
}

QM_TFutureARTRec ReadFutureART(plat::TextReader& f) {
  QM_TFutureARTRec art;
  QMSkipLine(f);
  QMSkipLine(f);
  art.lastYr = QMReadHIVIntLine(f);
  QMSkipLine(f);
  art.firstYr3 = QMReadHIVIntLine(f);
  QMSkipLine(f);
  art.targetYr = QMReadHIVIntLine(f);
  QMSkipLine(f);
  art.PerRedNew = QMReadHIVRealLine(f);
  QMSkipLine(f);
  art.PerRedTot = QMReadHIVRealLine(f);
  QMSkipLine(f);
  art.TargetNew = QMReadHIVRealLine(f);
  QMSkipLine(f);
  art.TargetTot = QMReadHIVRealLine(f);
  return art;
}

// Steps 4 to 13: the future-treatment targets and the two options after them.
void ReadAIDSIDsTail(plat::TextReader& f, int p) {
  SetQMFutureART(p, ReadFutureART(f));
  QMSkipLine(f);
  SetQMEarlyHIVID(p, QMReadHIVByteLine(f));
  QMSkipLine(f);
  SetQMMedDurDBPopID(p, QMReadHIVByteLine(f));
}

using ScheduleSet = void (*)(int p, int first, int t, double value);

// Two stepped rows (index 1 and 2) into `set`, or read and not kept when `set` is null.
void ReadSteppedRows(plat::TextReader& f, int p, int n, ScheduleSet set) {
  for (int i = 1; i <= 2; ++i)
    QMReadHIVSteppedRow(f, n, [&](int t, double v) {
      if (set) set(p, i, t, v);
    });
}

// The adult progression rows of the older versions: two lines of 31 values, not kept.
void DropAdultRows(plat::TextReader& f) {
  for (int i = 1; i <= 2; ++i) QMReadBlock(f, 0, kLastT, QMDropHIVValue);
}

// `count` lines of one value each; the last four go to the four survival values on treatment (the adult one
// only when `withAdult`), the ones before them are not kept.
void ReadSurvivalLines(plat::TextReader& f, int p, int count, bool withAdult) {
  const int kept = withAdult ? 4 : 3;
  for (int i = 0; i < count - kept; ++i) QMReadHIVRealLine(f);
  if (withAdult) SetQMSurvARTadultSY(p, QMReadHIVRealLine(f));
  SetQMSurvARTchildLT1Y(p, QMReadHIVRealLine(f));
  SetQMSurvARTchildFY(p, QMReadHIVRealLine(f));
  SetQMSurvARTchildSY(p, QMReadHIVRealLine(f));
}

// Versions 2 and 3, which differ only in the single stepped row (not kept) that version 2 has.
void ReadProgressionVersion2Or3(TQMFileRead& r, bool withSingleRow) {
  plat::TextReader& f = *r.file;
  const int p = r.p, n = r.fileYears;
  SetQMProgPattern(p, 0);
  QMSkipLine(f);
  DropAdultRows(f);
  QMSkipLine(f);
  ReadSteppedRows(f, p, n, SetQMChildrenHIVtoAIDS);
  QMSkipLine(f);
  ReadSteppedRows(f, p, n, SetQMProgAIDSDeathNoART);
  if (withSingleRow) {
    QMSkipLine(f);
    QMReadHIVSteppedRow(f, n, QMDropHIVValue);
  }
  QMSkipLine(f);
  ReadSurvivalLines(f, p, 6, true);
  QMSkipLine(f);
  ReadSteppedRows(f, p, n, SetQMChildrenInfection);
}

}  // namespace

void AddQMProgressionSections(TQMSectionTable& t) {
  t[37] = {ReadQMAIDSIDsSection, nullptr};
  t[38] = {ReadQMAIDSIDs2Section, WriteQMAIDSIDs2Section};
  t[40] = {ReadQMProgressionInputsSection, nullptr};
  t[41] = {ReadQMProgressionInputs2Section, nullptr};
  t[42] = {ReadQMProgressionInputs3Section, nullptr};
  t[43] = {ReadQMProgressionInputs4Section, nullptr};
  t[44] = {ReadQMProgressionInputs5Section, WriteQMProgressionInputs5Section};
}

// ------------------------------------------------------------------------ <QM AIDS IDs and General Data 2>

void WriteQMAIDSIDs2Section(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p;
  f.Writeln("Future Use ID");
  QMWriteIntLine(f, GetQMFutureUse(p));
  f.Writeln("Age Distrib ID");
  QMWriteIntLine(f, GetQMAgeDistrib(p));
  f.Writeln("Progression");
  QMWriteIntLine(f, GetQMProgression(p));
  WriteFutureART(f, GetQMFutureART(p));
  f.Writeln("EarlyDiaHIV ID");
  QMWriteIntLine(f, GetQMEarlyHIVID(p));
  f.Writeln("Median duration of breastfeeding in population ID");
  QMWriteIntLine(f, GetQMMedDurDBPopID(p));
}

void ReadQMAIDSIDs2Section(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p;
  QMSkipLine(f);
  SetQMFutureUse(p, QMReadHIVByteLine(f));
  QMSkipLine(f);
  SetQMAgeDistrib(p, QMReadHIVByteLine(f));
  QMSkipLine(f);
  SetQMProgression(p, QMReadHIVByteLine(f));
  ReadAIDSIDsTail(f, p);
}

void ReadQMAIDSIDsSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p;
  QMSkipLine(f);
  SetQMFutureUse(p, QMReadHIVByteLine(f));
  QMSkipLine(f);
  SetQMAgeDistrib(p, QMReadHIVByteLine(f));
  // Seven options of earlier versions, each a key and a value line (r: real, i: integer); not kept.
  for (char kind : {'r', 'r', 'i', 'r', 'i', 'r', 'i'}) {
    QMSkipLine(f);
    if (kind == 'r')
      QMReadHIVRealLine(f);
    else
      QMReadHIVIntLine(f);
  }
  QMSkipLine(f);
  SetQMProgression(p, QMReadHIVByteLine(f));
  ReadAIDSIDsTail(f, p);
}

// ------------------------------------------------------------------------ <HIV Progression Editor Inputs 5>

void WriteQMProgressionInputs5Section(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p, n = GetQMFinalIndex(p);
  f.Writeln("Selected Progression Pattern");
  QMWriteIntLine(f, GetQMProgPattern(p));
  f.Writeln("Progression from HIV infection to need for treatment");
  for (int s = 1; s <= 2; ++s)
    QMWriteRow(f, 0, kLastT, QM_HIVRealWidth, QM_HIVRealDecimals,
               [&](int t) { return GetQMHIVtoAIDS(p, s, t); });
  f.Writeln(GetStr(514));
  for (int s = 1; s <= 2; ++s)
    QMWriteHIVSteppedRow(f, n, [&](int t) { return GetQMChildrenHIVtoAIDS(p, s, t); });
  f.Writeln("Progression from need for treatment to AIDS death without ART");
  for (int s = 1; s <= 2; ++s)
    QMWriteHIVSteppedRow(f, n, [&](int t) { return GetQMProgAIDSDeathNoART(p, s, t); });
  f.Writeln("Annual Survival ON ART");
  // Without the blank after the value.
  for (double v :
       {GetQMSurvARTadultSY(p), GetQMSurvARTchildLT1Y(p), GetQMSurvARTchildFY(p), GetQMSurvARTchildSY(p)}) {
    QMWriteFixed(f, v, QM_HIVRealWidth, QM_HIVRealDecimals);
    f.Writeln();
  }
  f.Writeln("Children infected (perinatally or postpartum)");
  for (int s = 1; s <= 2; ++s)
    QMWriteHIVSteppedRow(f, n, [&](int t) { return GetQMChildrenInfection(p, s, t); });
}

void ReadQMProgressionInputs5Section(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p, n = r.fileYears;
  QMSkipLine(f);
  const int32_t pattern = QMReadHIVIntLine(f);
  SetQMProgPattern(p, static_cast<int8_t>(plat::CheckRange(pattern, -128, 127)));
  QMSkipLine(f);
  for (int s = 1; s <= 2; ++s)
    QMReadBlock(f, 0, kLastT, [&](int t, double v) { SetQMHIVtoAIDS(p, s, t, v); });
  QMSkipLine(f);
  ReadSteppedRows(f, p, n, SetQMChildrenHIVtoAIDS);
  QMSkipLine(f);
  ReadSteppedRows(f, p, n, SetQMProgAIDSDeathNoART);
  QMSkipLine(f);
  ReadSurvivalLines(f, p, 4, true);
  QMSkipLine(f);
  ReadSteppedRows(f, p, n, SetQMChildrenInfection);
}

void ReadQMProgressionInputsSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p, n = r.fileYears;
  SetQMProgPattern(p, 0);
  QMSkipLine(f);
  DropAdultRows(f);
  // The children's schedule of the first version: males only, on a line of t = 0..11 and one of 12..30.
  QMSkipLine(f);
  QMReadBlock(f, 0, 11, [&](int t, double v) { SetQMChildrenHIVtoAIDS(p, 1, t, v); });
  QMReadBlock(f, 12, kLastT, [&](int t, double v) { SetQMChildrenHIVtoAIDS(p, 1, t, v); });
  QMSkipLine(f);
  ReadSteppedRows(f, p, n, SetQMProgAIDSDeathNoART);
  QMSkipLine(f);
  QMReadHIVSteppedRow(f, n, QMDropHIVValue);
  QMSkipLine(f);
  ReadSurvivalLines(f, p, 5, false);
}

void ReadQMProgressionInputs2Section(TQMFileRead& r) {
  ReadProgressionVersion2Or3(r, true);
}

void ReadQMProgressionInputs3Section(TQMFileRead& r) {
  ReadProgressionVersion2Or3(r, false);
}

void ReadQMProgressionInputs4Section(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p, n = r.fileYears;
  QMSkipLine(f);
  QMReadHIVIntLine(f);  // the pattern chosen in that version is not one of today's
  SetQMProgPattern(p, 0);
  QMSkipLine(f);
  DropAdultRows(f);
  QMSkipLine(f);
  ReadSteppedRows(f, p, n, nullptr);  // the children's progression of that version is not kept
  QMSkipLine(f);
  ReadSteppedRows(f, p, n, SetQMProgAIDSDeathNoART);
  QMSkipLine(f);
  ReadSurvivalLines(f, p, 4, true);
  QMSkipLine(f);
  ReadSteppedRows(f, p, n, SetQMChildrenInfection);
}
