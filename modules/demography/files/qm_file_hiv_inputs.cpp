/*
 * Moves epidemic data between the projection's accessors and four text sections, each with a
 * writer and a reader that walk the same lines in the same order. Writers take the year count from
 * the projection's final index and readers from the file, because the line ends inside a series
 * depend on it. Key lines are skipped without being compared, so a value is known by its position
 * alone, and a line added or moved on one side needs the same change on the other. In the EPP
 * section the epidemic count comes first and governs the blocks after it.
 */
#include "modules/demography/files/qm_file_hiv_inputs.h"

#include <cmath>
#include <string>

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/files/qm_file_hiv_blocks.h"
#include "platform/core/text_file.h"

namespace {

constexpr int kRegionalIndicators = 37;
constexpr const char* kNoCountryName = "Country";
constexpr const char* kNoBaseYear = "None";

// A regional summary value that is not a number (a division the table could not make) would leave a field
// that cannot be read back, and the whole file with it: such a value is kept as 0.
double WritableRegionalValue(double v) {
  // NaN and both infinities become 0. Only the written text is affected; the stored table keeps
  // its value.
  return std::isfinite(v) ? v : 0.0;
}

}  // namespace

// Each entry holds the reader first and the writer second.
void AddQMEpidemicSections(TQMSectionTable& t) {
  t[23] = {ReadQMEPPSection, WriteQMEPPSection};
  t[24] = {ReadQMPrevalenceIncidenceSection, WriteQMPrevalenceIncidenceSection};
  t[29] = {ReadQMPrevalenceIncidence15PlusSection, WriteQMPrevalenceIncidence15PlusSection};
  t[66] = {ReadQMPrevalenceAdjustmentSection, WriteQMPrevalenceAdjustmentSection};
}

// -------------------------------------------------------------------------------------------------- <EPP>

void WriteQMEPPSection(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p, n = GetQMFinalIndex(p);
  const int m = GetQMNumOfEPPEpidemics(p);
  f.Writeln("Number of Epidemics Read from EPP file");
  // The count must precede the table, since the reader needs it to know how many series each
  // indicator has.
  QMWriteIntLine(f, m);
  f.Writeln("Regional Summary Output Table");
  // The whole table, also without epidemics (then the national series only).
  for (int i = 1; i <= kRegionalIndicators; ++i) {
    // Series 0 is the national one and 1..m are the epidemics, so m = 2 gives three series per
    // indicator and 111 over the 37 indicators.
    for (int e = 0; e <= m; ++e)
      QMWriteHIVSeries(f, n, [&](int y) { return WritableRegionalValue(GetQMRegionalOutput(p, i, e, y)); });
    f.Writeln();
  }
  if (m != 0) {
    const std::string country = GetQMEPPCountryName(p);
    f.Writeln("EPP Country Name");
    // An empty name goes out as the placeholder word, and the reader stores that word as the name.
    QMWriteTextLine(f, country.empty() ? kNoCountryName : country);
    f.Writeln("EPP Prevalence Data");
    for (int e = 1; e <= m; ++e) {
      QMWriteTextLine(f, GetQMEPPEpiName(p, e));
      QMWriteHIVSeries(f, n, [&](int y) { return GetQMEPPPrevData(p, e, y); });
    }
    f.Writeln("EPP Base Year Population Data");
    // The row starts at index 0, so m = 3 puts four values on one line.
    QMWriteRow(f, 0, m, QM_HIVRealWidth, QM_HIVRealDecimals, [&](int e) { return GetQMEPPBaseYrPop(p, e); });
  }
  // This stands outside the test on m, so the base year is written even when there are no
  // epidemics.
  const std::string baseYear = GetQMYrPtPrevalence_WB(p, 0);
  f.Writeln("EPP Base Year");
  QMWriteTextLine(f, baseYear.empty() ? kNoBaseYear : baseYear);
}

void ReadQMEPPSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p, n = r.fileYears;
  QMSkipLine(f);
  const int32_t m = QMReadHIVIntLine(f);
  // Every per-epidemic array holds epidemics up to 40: a file that claims more is not one this program
  // wrote, and is refused before anything of the section is stored.
  if (m < 0 || m > QM_MaxEpidemics) {
    r.code = QM_ReadRefused;
    return;
  }
  // The range check has to come before this narrowing: a count of 257 would otherwise turn into 1.
  SetQMNumOfEPPEpidemics(p, static_cast<uint8_t>(m));
  QMSkipLine(f);
  for (int i = 1; i <= kRegionalIndicators; ++i) {
    for (int e = 0; e <= m; ++e)
      QMReadHIVSeries(f, n, [&](int y, double v) { SetQMRegionalOutput(p, i, e, y, v); });
    f.Readln();  // the empty line after each indicator
  }
  // Nothing else in the file tells whether this block is present, so the condition must stay the
  // same as the writer's.
  if (m != 0) {
    QMSkipLine(f);
    SetQMEPPCountryName(p, QMReadLine(f));
    QMSkipLine(f);
    for (int e = 1; e <= m; ++e) {
      SetQMEPPEpiName(p, e, QMReadLine(f));
      QMReadHIVSeries(f, n, [&](int y, double v) { SetQMEPPPrevData(p, e, y, v); });
    }
    QMSkipLine(f);
    QMReadBlock(f, 0, m, [&](int e, double v) { SetQMEPPBaseYrPop(p, e, v); });
  }
  QMSkipLine(f);
  const std::string baseYear = QMReadLine(f);
  // Undoes the writer's placeholder, so an empty base year survives a save and a load. The name
  // "None" itself therefore cannot be kept as a base year.
  SetQMYrPtPrevalence_WB(p, 0, baseYear == kNoBaseYear ? std::string() : baseYear);
}

// ----------------------------------------------------------------------------------- <Prevalence Incidence>

void WriteQMPrevalenceIncidenceSection(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p;
  f.Writeln("Prevalence/Incidence option ID");
  QMWriteIntLine(f, GetQMPrevIncID(p));
  f.Writeln("Incidence Input");
  QMWriteHIVSeries(f, GetQMFinalIndex(p), [&](int y) { return GetQMIncidenceInput(p, y); });
}

void ReadQMPrevalenceIncidenceSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p;
  QMSkipLine(f);
  // Only the low eight bits are kept: 257 in the file would give option 1.
  SetQMPrevIncID(p, QMReadHIVByteLine(f));
  QMSkipLine(f);
  QMReadHIVSeries(f, r.fileYears, [&](int y, double v) { SetQMIncidenceInput(p, y, v); });
}

// --------------------------------------------------------------------------- <Prevalence Incidence 15 Plus>

namespace {

constexpr int kPrevalence15Plus = 43;
constexpr int kIncidence15Plus = 45;  // item 44 is not kept in the file

}  // namespace

void WriteQMPrevalenceIncidence15PlusSection(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p, n = GetQMFinalIndex(p);
  // The order of this list is part of the file layout: the reader uses the same list and does not
  // look at the key to tell the two items apart.
  for (int item : {kPrevalence15Plus, kIncidence15Plus}) {
    f.Writeln(item == kPrevalence15Plus ? "Prevalence 15 Plus" : "Incidence 15 Plus");
    for (int j = 0; j <= 2; ++j)
      QMWriteHIVSeries(f, n, [&](int y) { return GetQMPrevIncid15Plus(p, item, y, j); });
  }
}

void ReadQMPrevalenceIncidence15PlusSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  const int p = r.p;
  for (int item : {kPrevalence15Plus, kIncidence15Plus}) {
    QMSkipLine(f);
    for (int j = 0; j <= 2; ++j)
      QMReadHIVSeries(f, r.fileYears, [&](int y, double v) { SetQMPrevIncid15Plus(p, item, y, j, v); });
  }
}

// ----------------------------------------------------------------------------------- <Prevalence Adjustment>

void WriteQMPrevalenceAdjustmentSection(TQMFileWrite& w) {
  // The section is this single 1 or 0 with no key line before it, so the reader must not skip one.
  QMWriteIntLine(*w.file, GetQMEPPPrevAdj(w.p) ? 1 : 0);
}

void ReadQMPrevalenceAdjustmentSection(TQMFileRead& r) {
  // Any value other than 0 counts as true, not just the 1 the writer puts out.
  SetQMEPPPrevAdj(r.p, QMReadHIVIntLine(*r.file) != 0);
}
