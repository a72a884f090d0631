/*
 * Moves the treatment inputs and results between the projection's accessors and the text of their
 * sections in the demography data file. AddQMTreatmentSections puts a reader, and for current
 * layouts a writer, into the section table, and each pair walks the same items in the same order.
 * Readers pass over heading lines without comparing them, so position alone tells which series is
 * which. Writers take the number of years from the projection's final index, while readers take it
 * from the file being read. Superseded layouts have a reader only and fill the same accessors as
 * their successors.
 */
#include "modules/demography/files/qm_file_hiv_treatment.h"

#include <cmath>

#include "framework/language.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/files/qm_file_hiv_blocks.h"
#include "platform/core/array.h"
#include "platform/core/text_file.h"

namespace {

// Rows of ARTCalc, ARTCalc_15Plus and ChildARTCalc.
constexpr int kNewlyNeeding = 1;
constexpr int kTotalNeed = 2;
constexpr int kReceiving = 3;
constexpr int kUnmetNeed = 4;

using TreatmentGet = double (*)(int p, int row, int sex, int year);
using TreatmentSet = void (*)(int p, int row, int sex, int year, double value);

// The adult treatment block of "<ART>": rows 3, 2 and 4 for both sexes, then row 1 for each sex.
struct ARTKeys {
  // kAllAges and k15Plus fill these members by position, so changing their order here means
  // changing both initializers, or a heading would stand over another row's numbers.
  const char* Receiving;
  const char* TotalNeed;
  const char* Unmet;
  const char* NewlyNeeding;
};
constexpr ARTKeys kAllAges{"Number Receiving ART", "Total Need for ART", "Unmet need for ART",
                           "Newly needing ART"};
constexpr ARTKeys k15Plus{"Number Receiving ART 15 Plus", "Total Need for ART 15 Plus",
                          "Unmet need for ART 15 Plus", "Newly needing ART 15 Plus"};

// Writes four headings and six series: one series of sex 0 under each of the first three headings,
// then three series under the last. Both adult tables share this layout and differ only in the
// keys and the getter passed in.
void WriteARTBlock(plat::TextWriter& f, int p, int n, const ARTKeys& keys, TreatmentGet get) {
  const char* const rowKeys[] = {keys.Receiving, keys.TotalNeed, keys.Unmet};
  // Runs parallel to rowKeys: entry i names the row whose numbers follow heading i. The file order
  // is 3, 2, 4, not numeric, and ReadARTBlock repeats it.
  const int rows[] = {kReceiving, kTotalNeed, kUnmetNeed};
  for (int i = 0; i < 3; ++i) {
    f.Writeln(rowKeys[i]);
    QMWriteHIVSeries(f, n, [&](int y) { return get(p, rows[i], 0, y); });
  }
  f.Writeln(keys.NewlyNeeding);
  // The three series of row 1 stand under one heading in the order sex 0, 1, 2, with nothing in
  // the text to tell them apart.
  for (int s = 0; s <= 2; ++s) QMWriteHIVSeries(f, n, [&](int y) { return get(p, kNewlyNeeding, s, y); });
}

// Mirrors WriteARTBlock item by item. For rows 2 to 4 only sex 0 is set; sexes 1 and 2 of those
// rows keep the values they had before the read.
void ReadARTBlock(plat::TextReader& f, int p, int n, TreatmentSet set) {
  for (int row : {kReceiving, kTotalNeed, kUnmetNeed}) {
    QMSkipLine(f);
    QMReadHIVSeries(f, n, [&](int y, double v) { set(p, row, 0, y, v); });
  }
  QMSkipLine(f);
  for (int s = 0; s <= 2; ++s)
    QMReadHIVSeries(f, n, [&](int y, double v) { set(p, kNewlyNeeding, s, y, v); });
}

}  // namespace

// The index ties a section to its reader and writer, so an entry must keep its number. A null
// writer marks a layout that is read but no longer written, such as 26, whose successor is 27.
void AddQMTreatmentSections(TQMSectionTable& t) {
  t[25] = {ReadQMARTSection, WriteQMARTSection};
  t[26] = {ReadQMChildTreatmentInputsSection, nullptr};
  t[27] = {ReadQMChildTreatmentInputs2Section, WriteQMChildTreatmentInputs2Section};
  t[28] = {ReadQMChildrenNeedingCotrimSection, WriteQMChildrenNeedingCotrimSection};
  t[31] = {ReadQMEffectivenessOfTreatment2Section, WriteQMEffectivenessOfTreatment2Section};
  t[32] = {ReadQMHAARTPerNumSection, nullptr};
  t[33] = {ReadQMHAARTPerNum2Section, WriteQMHAARTPerNum2Section};
  t[34] = {ReadQMCotrimPerNumSection, WriteQMCotrimPerNumSection};
  t[35] = {ReadQMHAARTFailSection, nullptr};
  t[36] = {ReadQMHAART2ndLine2Section, WriteQMHAART2ndLine2Section};
  t[65] = {ReadQMSwitchEligibilitySection, WriteQMSwitchEligibilitySection};
  t[68] = {ReadQMEligibilityTreatmentChildrenSection, WriteQMEligibilityTreatmentChildrenSection};
}

// -------------------------------------------------------------------------------------------------- <ART>

void WriteQMARTSection(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p, n = GetQMFinalIndex(p);
  // The section holds 13 series under 9 headings: six series for all ages, six for 15 plus and one
  // for children. The two blocks have the same shape, so swapping these calls would exchange the
  // tables without the reader noticing.
  WriteARTBlock(f, p, n, kAllAges, GetQMARTCalc);
  WriteARTBlock(f, p, n, k15Plus, GetQMARTCalc_15Plus);
  f.Writeln("Child ART Per Num");
  QMWriteHIVSeries(f, n, [&](int y) { return GetQMChildARTPerNum(p, y); });
}

void ReadQMARTSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p, n = r.fileYears;
  // The setters must come in the writer's order, all ages before 15 plus, because the headings
  // that differ between the blocks are skipped unread.
  ReadARTBlock(f, p, n, SetQMARTCalc);
  ReadARTBlock(f, p, n, SetQMARTCalc_15Plus);
  QMSkipLine(f);
  QMReadHIVSeries(f, n, [&](int y, double v) { SetQMChildARTPerNum(p, y, v); });
}

// --------------------------------------------------------------------------------- <Child Treatment Inputs>

void WriteQMChildTreatmentInputs2Section(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p, n = GetQMFinalIndex(p);
  f.Writeln("Child Treatment Inputs");
  // Both rows follow a single heading, row 1 first; nothing in the text marks where row 2 begins
  // except the end of the first series.
  for (int row = 1; row <= 2; ++row)
    QMWriteHIVSeries(f, n, [&](int y) { return GetQMChildTreatInputs(p, row, y); });
}

void ReadQMChildTreatmentInputs2Section(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  QMSkipLine(f);
  for (int row = 1; row <= 2; ++row)
    QMReadHIVSeries(f, r.fileYears, [&](int y, double v) { SetQMChildTreatInputs(r.p, row, y, v); });
}

void ReadQMChildTreatmentInputsSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  QMSkipLine(f);
  // These two rows have the same form as in the newer section, so they go to the same accessor;
  // the older layout differs in what follows them.
  for (int row = 1; row <= 2; ++row)
    QMReadHIVSeries(f, r.fileYears, [&](int y, double v) { SetQMChildTreatInputs(r.p, row, y, v); });
  // Rows 3 to 5 held inputs that are no longer used: their first number is read, the rest passed over.
  for (int row = 3; row <= 5; ++row) QMReadHIVRealLine(f);
}

// ------------------------------------------------------------------- <Number of children needing
// cotrimoxazole>

void WriteQMChildrenNeedingCotrimSection(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p, n = GetQMFinalIndex(p);
  // Entry 0 is a filler that lets the row number index the array directly: row 1 takes text 435
  // and row 4 takes 438.
  constexpr int kRowKeyText[] = {0, 435, 436, 437, 438};
  for (int row = 1; row <= 4; ++row) {
    f.Writeln(GetStr(kRowKeyText[row]));
    for (int s = 0; s <= 2; ++s)
      QMWriteHIVSeries(f, n, [&](int y) { return GetQMChildARTCalc(p, row, s, y); });
    // This empty line is part of the layout. The reader consumes one line after the three series
    // of each row, so without it the next row's heading would be swallowed and all later rows
    // would shift.
    f.Writeln();
  }
}

void ReadQMChildrenNeedingCotrimSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  for (int row = 1; row <= 4; ++row) {
    // The heading comes from the string table when written, so it is skipped rather than compared;
    // the row number follows from the loop alone.
    QMSkipLine(f);
    for (int s = 0; s <= 2; ++s)
      QMReadHIVSeries(f, r.fileYears, [&](int y, double v) { SetQMChildARTCalc(r.p, row, s, y, v); });
    f.Readln();  // the empty line after each row
  }
}

// ---------------------------------------------------------------------------- <Effectiveness of treatment 2>

void WriteQMEffectivenessOfTreatment2Section(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p, n = GetQMFinalIndex(p);
  f.Writeln("Effectiveness of treatment");
  for (int row = 1; row <= 3; ++row)
    QMWriteHIVSeries(f, n, [&](int y) { return GetQMEffectTreatChild(p, row, y); });
}

void ReadQMEffectivenessOfTreatment2Section(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  QMSkipLine(f);
  for (int row = 1; row <= 3; ++row)
    QMReadHIVSeries(f, r.fileYears, [&](int y, double v) { SetQMEffectTreatChild(r.p, row, y, v); });
}

// ------------------------------------------------------------------------------------------ <HAART Per Num>

void WriteQMHAARTPerNum2Section(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p, n = GetQMFinalIndex(p);
  f.Writeln("HAART Per Num");
  // The flags go out through the flag form of the series, which is why this section and its
  // superseded version, where they are reals, need different readers.
  QMWriteHIVFlagSeries(f, n, [&](int y) { return GetQMHAARTPerNum(p, y); });
  f.Writeln("Number of Adults recieving ART/Percent of adults in need recieving ART");
  QMWriteHIVSeries(f, n, [&](int y) { return GetQMHAART(p, y); });
}

void ReadQMHAARTPerNum2Section(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p, n = r.fileYears;
  QMSkipLine(f);
  // The flags come before the amounts they qualify, each year having one of both; the two series
  // are stored independently.
  QMReadHIVFlagSeries(f, n, [&](int y, uint8_t v) { SetQMHAARTPerNum(p, y, v); });
  QMSkipLine(f);
  QMReadHIVSeries(f, n, [&](int y, double v) { SetQMHAART(p, y, v); });
}

void ReadQMHAARTPerNumSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p, n = r.fileYears;
  QMSkipLine(f);
  QMReadHIVSeries(f, n, [&](int y, double v) {
    // Truncation comes before the range test, so 1.9 is stored as 1, 255.9 as 255 and -0.5 as 0,
    // while 256 and -1 are rejected.
    const double flag = std::trunc(v);
    // The condition is written as a negation so that a NaN, for which both comparisons are false,
    // is rejected too. It must precede the cast, since converting a double outside the range of
    // uint8_t is undefined. When it throws, the flags of earlier years are already stored.
    if (!(flag >= 0 && flag <= 255)) throw plat::ERangeError("Range check error: number-or-percent flag");
    SetQMHAARTPerNum(p, y, static_cast<uint8_t>(flag));
  });
  QMSkipLine(f);
  QMReadHIVSeries(f, n, [&](int y, double v) { SetQMHAART(p, y, v); });
}

// ----------------------------------------------------------------------------------------- <Cotrim Per Num>

void WriteQMCotrimPerNumSection(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p;
  f.Writeln("Cotrim Per Num");
  QMWriteHIVSeries(f, GetQMFinalIndex(p), [&](int y) { return GetQMCotrimPerNum(p, y); });
}

void ReadQMCotrimPerNumSection(TQMFileRead& r) {
  QMSkipLine(*r.file);
  QMReadHIVSeries(*r.file, r.fileYears, [&](int y, double v) { SetQMCotrimPerNum(r.p, y, v); });
}

// --------------------------------------------------------------------------------------- <HAART 2nd Line 2>

void WriteQMHAART2ndLine2Section(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p, n = GetQMFinalIndex(p);
  f.Writeln("HAART 2nd Line Per Num");
  QMWriteHIVFlagSeries(f, n, [&](int y) { return GetQMHAART2ndlinePerNum(p, y); });
  f.Writeln("HAART 2nd Line");
  QMWriteHIVSeries(f, n, [&](int y) { return GetQMHAART2ndline(p, y); });
}

void ReadQMHAART2ndLine2Section(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p, n = r.fileYears;
  QMSkipLine(f);
  QMReadHIVFlagSeries(f, n, [&](int y, uint8_t v) { SetQMHAART2ndlinePerNum(p, y, v); });
  QMSkipLine(f);
  QMReadHIVSeries(f, n, [&](int y, double v) { SetQMHAART2ndline(p, y, v); });
}

void ReadQMHAARTFailSection(TQMFileRead& r) {
  QMSkipLine(*r.file);
  QMReadHIVSeries(*r.file, r.fileYears, [&](int y, double v) { SetQMHAART2ndline(r.p, y, v); });
}

// ------------------------------------------------------------------------------------- <Switch_eligibility>

void WriteQMSwitchEligibilitySection(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  f.Writeln("Switch eligibility criteria");
  // The flag is written as exactly 1 or 0, but the reader takes every nonzero byte as true.
  QMWriteIntLine(f, GetQMSwitchEligibility(w.p) ? 1 : 0);
  f.Writeln("Switch eligibility year");
  QMWriteIntLine(f, GetQMSwitchYear(w.p));
}

void ReadQMSwitchEligibilitySection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  QMSkipLine(f);
  SetQMSwitchEligibility(r.p, QMReadHIVByteLine(f) != 0);
  QMSkipLine(f);
  // Read as an int, unlike the flag above, because a number such as 2015 does not fit in a byte.
  SetQMSwitchYear(r.p, QMReadHIVIntLine(f));
}

// ----------------------------------------------------------------------- <Eligibility Treatment for
// Children>

namespace {

// Written on the line of the last age value, not on a line of its own.
constexpr const char* kThresholdKey = "CD 4 Threshhold";

}  // namespace

void WriteQMEligibilityTreatmentChildrenSection(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p, n = GetQMFinalIndex(p);
  f.Writeln("CD 4 Eligibility");
  QMWriteIntLine(f, GetQMcd4Eligibility(p));
  f.Writeln("Age HIV Child On Treatment");
  // The stepped form puts no line end of its own after the last value, so the threshold heading
  // written next continues that line. The reader depends on this and has no separate skip for the
  // heading.
  QMWriteHIVStepped(f, 1, n, n, [&](int y) { return GetQMAgeHIVChildOnTreatment(p, y); });
  f.Writeln(kThresholdKey);
  // Eight series follow, with b running fastest: m 0 with b 0 to 3, then m 1 with b 0 to 3. No
  // headings separate them, so the reader must nest its loops the same way.
  for (int m = 0; m <= 1; ++m)
    for (int b = 0; b <= 3; ++b)
      QMWriteHIVSeries(f, n, [&](int y) { return GetQMCD4ThreshHold(p, m, b, y); });
}

void ReadQMEligibilityTreatmentChildrenSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p, n = r.fileYears;
  QMSkipLine(f);
  SetQMcd4Eligibility(p, QMReadHIVByteLine(f));
  QMSkipLine(f);
  // Finishing the line of the last value also passes over the threshold key written there.
  QMReadHIVSeries(f, n, [&](int y, double v) { SetQMAgeHIVChildOnTreatment(p, y, v); });
  // Starts directly at the first threshold series; an additional line skip here would drop its
  // first line and shift the rest.
  for (int m = 0; m <= 1; ++m)
    for (int b = 0; b <= 3; ++b)
      QMReadHIVSeries(f, n, [&](int y, double v) { SetQMCD4ThreshHold(p, m, b, y, v); });
}
