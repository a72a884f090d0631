/*
 * Saves and restores the mother-to-child transmission inputs, one section per reader and writer
 * pair. Most of the data are year series, whose line ends depend on the year count; the short
 * parameter rows and single values do not need it. Superseded layouts have a reader but no writer:
 * their values are moved into the current fields where a counterpart exists, and otherwise read
 * and dropped. Helpers hold the feeding block, which the old and the current editor inputs share.
 */
#include "modules/demography/files/qm_file_hiv_mtct.h"

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/files/qm_file_hiv_blocks.h"
#include "platform/core/text_file.h"

namespace {

// Bounds the current layout only; the reader of the superseded one has its own limit of five.
constexpr int kRegimens = 6;
// Used for the superseded layout as well, so a change here would also alter how old sections are
// read.
constexpr int kFeedingMethods = 4;

// The four infant feeding methods: two series each, then an empty line.
void WriteFeedingMethods(plat::TextWriter& f, int p, int n) {
  // With n = 10 a series takes two lines, one of seven values and one of three. Each method then
  // takes five lines with its empty one, and the whole block 21 with the key.
  f.Writeln("Distribution of HIV+ mothers by infant feeding method");
  for (int k = 1; k <= kFeedingMethods; ++k) {
    for (int j = 0; j <= 1; ++j)
      QMWriteHIVSeries(f, n, [&](int y) { return GetQMDistHIVMother(p, k, j, y); });
    f.Writeln();
  }
}

void ReadFeedingMethods(plat::TextReader& f, int p, int n) {
  QMSkipLine(f);
  for (int k = 1; k <= kFeedingMethods; ++k) {
    for (int j = 0; j <= 1; ++j)
      QMReadHIVSeries(f, n, [&](int y, double v) { SetQMDistHIVMother(p, k, j, y, v); });
    // The second series has already finished its own line, so this passes the empty line after the
    // method. Without it the reader would fall one line behind with each method.
    f.Readln();
  }
}

// `lines` lines of three numbers, read and not kept.
void DropTransmissionLines(plat::TextReader& f, int lines) {
  // The key line is consumed here too, so `lines` counts only the lines with numbers.
  QMSkipLine(f);
  for (int i = 0; i < lines; ++i) QMReadBlock(f, 1, 3, QMDropHIVValue);
}

}  // namespace

// A null writer marks a layout that can still be read but is no longer saved: 45 is followed by
// 46, 50 and 51 by 52, and 57 by 58.
void AddQMMTCTSections(TQMSectionTable& t) {
  t[39] = {ReadQMPMTCTPerNumSection, WriteQMPMTCTPerNumSection};
  t[45] = {ReadQMMTCTInputsSection, nullptr};
  t[46] = {ReadQMMTCTInputs2Section, WriteQMMTCTInputs2Section};
  t[49] = {ReadQMChildrenPMTCTSection, WriteQMChildrenPMTCTSection};
  t[50] = {ReadQMTransmissionAssumptionsSection, nullptr};
  t[51] = {ReadQMTransmissionAssumptions2Section, nullptr};
  t[52] = {ReadQMTransmissionAssumptions3Section, WriteQMTransmissionAssumptions3Section};
  t[53] = {ReadQMPerinatalTransmissionSection, WriteQMPerinatalTransmissionSection};
  t[55] = {ReadQMPregTermAbortionSection, WriteQMPregTermAbortionSection};
  t[56] = {ReadQMPCRSection, WriteQMPCRSection};
  t[57] = {ReadQMProbBFTransmissionSection, nullptr};
  t[58] = {ReadQMProbBFTransmission2Section, WriteQMProbBFTransmission2Section};
  t[59] = {ReadQMMedDurBFSection, WriteQMMedDurBFSection};
  t[60] = {ReadQMPropInfDyingAidsFYSection, WriteQMPropInfDyingAidsFYSection};
  t[67] = {ReadQMInfantFeedingSection, WriteQMInfantFeedingSection};
}

// ----------------------------------------------------------------------------------------- <PMTCT Per Num>

void WriteQMPMTCTPerNumSection(TQMFileWrite& w) {
  const int p = w.p;
  w.file->Writeln("PMTCT Per Num");
  // One flag per year, laid out like a series of reals but written as integers.
  QMWriteHIVFlagSeries(*w.file, GetQMFinalIndex(p), [&](int y) { return GetQMPMTCTPerNum(p, y); });
}

void ReadQMPMTCTPerNumSection(TQMFileRead& r) {
  QMSkipLine(*r.file);
  QMReadHIVFlagSeries(*r.file, r.fileYears, [&](int y, uint8_t v) { SetQMPMTCTPerNum(r.p, y, v); });
}

// ------------------------------------------------------------------------------- <AIDS MTCT Editor Inputs>

void WriteQMMTCTInputs2Section(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p, n = GetQMFinalIndex(p);
  f.Writeln("Distribution of HIV+ pregnant women by treatment regimen");
  // Every regimen is written as it is held, including the first column of regimen 1, which the
  // reader sets to 0.
  for (int reg = 1; reg <= kRegimens; ++reg) {
    for (int j = 0; j <= 1; ++j) QMWriteHIVSeries(f, n, [&](int y) { return GetQMDisHIVPreg(p, reg, j, y); });
    f.Writeln();
  }
  WriteFeedingMethods(f, p, n);
}

void ReadQMMTCTInputs2Section(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p, n = r.fileYears;
  QMSkipLine(f);
  for (int reg = 1; reg <= kRegimens; ++reg) {
    for (int j = 0; j <= 1; ++j)
      QMReadHIVSeries(f, n, [&](int y, double v) {
        // This store comes first on purpose of order: for regimen 1, column 0, the 0 set below
        // must be the last call, or the file's value would remain.
        SetQMDisHIVPreg(p, reg, j, y, v);
        // Regimen 1's first column is not an input: it reads as 0 whatever the file holds, and files saved
        // with other values there rely on that.
        if (reg == 1 && j == 0) SetQMDisHIVPreg(p, reg, j, y, 0);
      });
    f.Readln();
  }
  ReadFeedingMethods(f, p, n);
}

void ReadQMMTCTInputsSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p, n = r.fileYears;
  QMSkipLine(f);
  // That version knew five regimens; its fifth is today's sixth, and today's fifth came later.
  for (int fileReg = 1; fileReg <= 5; ++fileReg) {
    // File regimens 1 to 4 keep their number and 5 goes to 6. Nothing is stored for today's
    // regimen 5, which keeps whatever it held before this section was read.
    const int reg = fileReg == 5 ? 6 : fileReg;
    for (int j = 0; j <= 1; ++j)
      QMReadHIVSeries(f, n, [&](int y, double v) { SetQMDisHIVPreg(p, reg, j, y, v); });
    f.Readln();
  }
  // The feeding block has the same layout in both versions, so no conversion is needed.
  ReadFeedingMethods(f, p, n);
}

// --------------------------------------------------------------------------------------- <Children PMTCT>

void WriteQMChildrenPMTCTSection(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p, n = GetQMFinalIndex(p);
  f.Writeln("Children needing PMTCT");
  QMWriteHIVSeries(f, n, [&](int y) { return GetQMChildNeedPMTCT(p, y); });
  f.Writeln("Children receiving PMTCT");
  QMWriteHIVSeries(f, n, [&](int y) { return GetQMChildOnPMTCT(p, y); });
}

void ReadQMChildrenPMTCTSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p, n = r.fileYears;
  QMSkipLine(f);
  QMReadHIVSeries(f, n, [&](int y, double v) { SetQMChildNeedPMTCT(p, y, v); });
  // The first series has finished its last line, so this skip passes the second key. Were that
  // line still open, the skip would use up its remainder and the key would be read as data.
  QMSkipLine(f);
  QMReadHIVSeries(f, n, [&](int y, double v) { SetQMChildOnPMTCT(p, y, v); });
}

// ------------------------------------------------------------------- <Transmission and efficacy assumptions>

void WriteQMTransmissionAssumptions3Section(TQMFileWrite& w) {
  const int p = w.p;
  w.file->Writeln("Perinatal Transmission rates");
  // Five values on one line, indexed from 1. The row does not depend on the number of years.
  QMWriteRow(*w.file, 1, 5, QM_HIVRealWidth, QM_HIVRealDecimals,
             [&](int i) { return GetQMProbMToCTransHIVData(p, i); });
}

void ReadQMTransmissionAssumptions3Section(TQMFileRead& r) {
  QMSkipLine(*r.file);
  QMReadBlock(*r.file, 1, 5, [&](int i, double v) { SetQMProbMToCTransHIVData(r.p, i, v); });
}

// Twelve numbers, four lines of three, are passed over. The current rates are not touched and keep
// what they held before.
void ReadQMTransmissionAssumptionsSection(TQMFileRead& r) {
  DropTransmissionLines(*r.file, 4);
}

void ReadQMTransmissionAssumptions2Section(TQMFileRead& r) {
  // One line more than the version before it, so fifteen numbers are dropped; again no field is
  // set.
  DropTransmissionLines(*r.file, 5);
}

// -------------------------------------------------------------------------------- <Perinatal Transmission>

void WriteQMPerinatalTransmissionSection(TQMFileWrite& w) {
  const int p = w.p;
  w.file->Writeln("Perinatal Transmission");
  QMWriteHIVSeries(*w.file, GetQMFinalIndex(p), [&](int y) { return GetQMPerinatalTransmission(p, y); });
}

void ReadQMPerinatalTransmissionSection(TQMFileRead& r) {
  QMSkipLine(*r.file);
  // The year count decides where lines end. With n = 14 the stepping rule ends a line after year 7
  // but not after year 14, whose line is finished once by the series itself, so no extra line is
  // consumed.
  QMReadHIVSeries(*r.file, r.fileYears, [&](int y, double v) { SetQMPerinatalTransmission(r.p, y, v); });
}

// ------------------------------------------------------------------- <HIV+ Pregnancy terminated abortions>

void WriteQMPregTermAbortionSection(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p, n = GetQMFinalIndex(p);
  f.Writeln("Percent of pregnancies to HIV+ women terminated by abortion");
  QMWriteHIVSeries(f, n, [&](int y) { return GetQMPregTermAbortion(p, y); });
  // The flags follow the values as a second series over the same years, so index y links a year's
  // value with its flag.
  f.Writeln("Percent of pregnancies to HIV+ women terminated by abortion- percent or number");
  QMWriteHIVFlagSeries(f, n, [&](int y) { return GetQMPregTermAbortionPerNum(p, y); });
}

void ReadQMPregTermAbortionSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p, n = r.fileYears;
  QMSkipLine(f);
  QMReadHIVSeries(f, n, [&](int y, double v) { SetQMPregTermAbortion(p, y, v); });
  QMSkipLine(f);
  QMReadHIVSteppedWith(f, 1, n, n, QMReadHIVByteToken,
                       [&](int y, uint8_t v) { SetQMPregTermAbortionPerNum(p, y, v); });
}

// ------------------------------------------------------------------------------------------------ <QMPCR>

void WriteQMPCRSection(TQMFileWrite& w) {
  const int p = w.p, n = GetQMFinalIndex(p);
  w.file->Writeln("Percentage of infants diagnosed with PCR");
  // The stepped form, unlike a series, leaves the line open after year n, so whatever is written
  // next continues on it.
  QMWriteHIVStepped(*w.file, 1, n, n, [&](int y) { return GetQMPCR(p, y); });
}

void ReadQMPCRSection(TQMFileRead& r) {
  const int n = r.fileYears;
  QMSkipLine(*r.file);
  // Stops right after the value of year n without finishing the line, matching the open line the
  // writer leaves.
  QMReadHIVStepped(*r.file, 1, n, n, [&](int y, double v) { SetQMPCR(r.p, y, v); });
}

// ---------------------------------------------------------------------------------- <Prob BF Transmission>

void WriteQMProbBFTransmission2Section(TQMFileWrite& w) {
  const int p = w.p;
  w.file->Writeln("Prob BF Transmission");
  QMWriteRow(*w.file, 1, 4, QM_HIVRealWidth, QM_HIVRealDecimals,
             [&](int i) { return GetQMProbBFTransmission(p, i); });
}

void ReadQMProbBFTransmission2Section(TQMFileRead& r) {
  QMSkipLine(*r.file);
  // All four elements come from one line; the superseded layout fills only 1 and 4.
  QMReadBlock(*r.file, 1, 4, [&](int i, double v) { SetQMProbBFTransmission(r.p, i, v); });
}

void ReadQMProbBFTransmissionSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  QMSkipLine(f);
  // That version held the first and the last element only.
  SetQMProbBFTransmission(r.p, 1, QMReadReal(f));
  // Elements 2 and 3 are not set here and keep their earlier values. Both numbers share one line,
  // which is why it is finished only once, after this read.
  SetQMProbBFTransmission(r.p, 4, QMReadReal(f));
  f.Readln();
}

// ----------------------------------------------------------------------- <Median duration of breastfeeding>

void WriteQMMedDurBFSection(TQMFileWrite& w) {
  w.file->Writeln("Median duration of breastfeeding.");
  // A single value for the whole projection, so neither side needs the year count.
  QMWriteHIVRealLine(*w.file, GetQMMedDurBF(w.p));
}

void ReadQMMedDurBFSection(TQMFileRead& r) {
  QMSkipLine(*r.file);
  SetQMMedDurBF(r.p, QMReadHIVRealLine(*r.file));
}

// ------------------------------------------- <Proportion of infants in need of treatment dying of AIDS ...>

void WriteQMPropInfDyingAidsFYSection(TQMFileWrite& w) {
  w.file->Writeln("Proportion of infants in need of treatment dying of AIDS in the first year of life");
  QMWriteHIVRealLine(*w.file, GetQMPropInfDyingAidsFY(w.p));
}

void ReadQMPropInfDyingAidsFYSection(TQMFileRead& r) {
  QMSkipLine(*r.file);
  // One real on its own line after the key, stored as read without a range check here.
  SetQMPropInfDyingAidsFY(r.p, QMReadHIVRealLine(*r.file));
}

// --------------------------------------------------------------------------------------- <Infant Feeding>

void WriteQMInfantFeedingSection(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p;
  // The two rows come straight after the opening line, without a key.
  for (int j = 1; j <= 2; ++j)
    QMWriteRow(f, 1, 18, QM_HIVRealWidth, QM_HIVRealDecimals,
               [&](int i) { return GetQMInfantFeeding(p, i, j); });
  // The section's only key, placed between the two rows of 18 values and the type.
  f.Writeln("Infant Feeding type");
  QMWriteIntLine(f, GetQMInfantFeedingType(p));
}

void ReadQMInfantFeedingSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p;
  for (int j = 1; j <= 2; ++j)
    QMReadBlock(f, 1, 18, [&](int i, double v) { SetQMInfantFeeding(p, i, j, v); });
  // This is the first skip of the section because the rows have no key; a skip ahead of them would
  // lose the first row.
  QMSkipLine(f);
  // Kept as the low eight bits, so 256 in the file would be stored as 0.
  SetQMInfantFeedingType(p, QMReadHIVByteLine(f));
}
