#pragma once
// Line layouts shared by the HIV/AIDS sections of the demography data file, on top of the common value
// layouts (qm_file_blocks.h).
//
// Their reals are written 20:4 followed by one blank, and their series put seven values on a line. One
// line-end rule serves every shape they have: a line end follows the value of index i when i is a multiple
// of 7 and differs from the projection's year count n. The index runs over
//   - the year indexes 1..n in a year series (so the last value of the series never gets one there),
//   - the years since infection 0..30 in a stepped row,
//   - the age groups 0..17 of each sex in a year block of stored results.
// Readers walk the same lines: they read the values as tokens and finish the current line exactly where
// the writer ended one, so a value written past the last one of a line is passed over, not read.

#include <cstdint>

#include "modules/demography/files/qm_file_blocks.h"
#include "platform/core/text_file.h"

constexpr int QM_HIVRealWidth = 20;
constexpr int QM_HIVRealDecimals = 4;
constexpr int QM_HIVPerLine = 7;

// True when the stepping rule puts a line end after the value of index i.
constexpr bool QMHIVLineEndAfter(int i, int n) {
  return i % QM_HIVPerLine == 0 && i != n;
}

// ---- Writing ---------------------------------------------------------------------------------------------

// A real 20:4 followed by one blank.
inline void QMWriteHIVReal(plat::TextWriter& f, double v) {
  QMWriteReal(f, v, QM_HIVRealWidth, QM_HIVRealDecimals);
}

// A real 20:4 alone on its line (followed by its blank).
inline void QMWriteHIVRealLine(plat::TextWriter& f, double v) {
  QMWriteHIVReal(f, v);
  f.Writeln();
}

// The values first..last with the line ends of the stepping rule, but none after the last value: the
// caller decides what follows it on that line.
template <class Get>
void QMWriteHIVStepped(plat::TextWriter& f, int first, int last, int n, Get get) {
  for (int i = first; i <= last; ++i) {
    QMWriteHIVReal(f, get(i));
    if (QMHIVLineEndAfter(i, n)) f.Writeln();
  }
}

// A year series: the values of year index 1..n, seven to a line, ended after the last.
template <class Get>
void QMWriteHIVSeries(plat::TextWriter& f, int n, Get get) {
  QMWriteYearSeries(f, n, QM_HIVPerLine, QM_HIVRealWidth, QM_HIVRealDecimals, get);
}

// A flag series: the year series of a byte array, each value an integer followed by one blank.
template <class Get>
void QMWriteHIVFlagSeries(plat::TextWriter& f, int n, Get get) {
  QMWriteYearSeries(f, n, QM_HIVPerLine, 0, 0, [&](int y) { return static_cast<double>(get(y)); });
}

// A stepped row: the values of t = 0..30 with the stepping rule, ended after t = 30.
template <class Get>
void QMWriteHIVSteppedRow(plat::TextWriter& f, int n, Get get) {
  QMWriteHIVStepped(f, 0, 30, n, get);
  f.Writeln();
}

// ---- Reading ---------------------------------------------------------------------------------------------

// Values first..last read with `read` and handed to set(i, value), finishing the line where the stepping
// rule put a line end; the line of the last value is not finished.
template <class Read, class Set>
void QMReadHIVSteppedWith(plat::TextReader& f, int first, int last, int n, Read read, Set set) {
  for (int i = first; i <= last; ++i) {
    set(i, read(f));
    if (QMHIVLineEndAfter(i, n)) f.Readln();
  }
}

inline double QMReadHIVRealToken(plat::TextReader& f) {
  return QMReadReal(f);
}
inline uint8_t QMReadHIVByteToken(plat::TextReader& f) {
  return QMReadByte(f);
}

// Reals first..last by the stepping rule; the line of the last value is not finished.
template <class Set>
void QMReadHIVStepped(plat::TextReader& f, int first, int last, int n, Set set) {
  QMReadHIVSteppedWith(f, first, last, n, QMReadHIVRealToken, set);
}

// A year series of n reals, then the line is finished.
template <class Set>
void QMReadHIVSeries(plat::TextReader& f, int n, Set set) {
  QMReadHIVStepped(f, 1, n, n, set);
  f.Readln();
}

// A flag series: n integers kept as their low eight bits, then the line is finished.
template <class Set>
void QMReadHIVFlagSeries(plat::TextReader& f, int n, Set set) {
  QMReadHIVSteppedWith(f, 1, n, n, QMReadHIVByteToken, set);
  f.Readln();
}

// A stepped row over t = 0..30, then the line is finished.
template <class Set>
void QMReadHIVSteppedRow(plat::TextReader& f, int n, Set set) {
  QMReadHIVStepped(f, 0, 30, n, set);
  f.Readln();
}

// One real on its own line.
inline double QMReadHIVRealLine(plat::TextReader& f) {
  const double v = QMReadReal(f);
  f.Readln();
  return v;
}

// One integer on its own line, kept as its low eight bits.
inline uint8_t QMReadHIVByteLine(plat::TextReader& f) {
  const uint8_t v = QMReadByte(f);
  f.Readln();
  return v;
}

// One 32-bit integer on its own line.
inline int32_t QMReadHIVIntLine(plat::TextReader& f) {
  const int32_t v = QMReadInt32(f);
  f.Readln();
  return v;
}

// A setter for values that are read and not kept.
inline void QMDropHIVValue(int, double) {}
