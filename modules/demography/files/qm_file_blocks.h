#pragma once
// The value layouts and block shapes that every section of the demography data file shares, on top of the
// Pascal-style text reader and writer. Section writers and readers use these and nothing else, so a number
// is laid out and read back the same way in every section.
//
// Writing: a real is written w:d (fixed point, "." as decimal point, right-aligned in w characters, the
// field growing when the number needs more) followed by one blank, or in full where d decimals would not
// give it back; an integer without leading blanks or
// zeros; a year series puts a line end after every perLine-th value except the last one, and one after the
// last value; a row is written on one line and ended.
// Reading: numbers are tokens separated by blanks and line ends, so the layout inside a block does not
// matter; readers end the current line after each block, where the writer ended one.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/codepage.h"
#include "platform/core/errors.h"
#include "platform/core/text_file.h"

// Longest line a reader keeps: the rest of a longer line is passed over.
constexpr size_t QM_ShortStringLength = plat::ShortStringChars;

// ---- Writing ---------------------------------------------------------------------------------------------

// A value that is not a number, or is infinite, met while writing the demography's files (the data file
// and its binary companion): the write stops before anything on disk changed, as for every data file.
class QM_ENonFiniteValue : public plat::ENonFiniteValue {
public:
  using plat::ENonFiniteValue::ENonFiniteValue;
};

// The write of a value that is not finite: QM_ENonFiniteValue naming the file.
[[noreturn]] void QMRefuseNonFinite(const plat::TextWriter& f);
// v as w:d when those decimals give v back exactly, else the shortest text that does (right-aligned in w):
// the file holds every value as it was held (QM_ENonFiniteValue when v is not finite). `after`, when not
// '\0', follows the number.
inline void QMWriteFixed(plat::TextWriter& f, double v, int w, int d, char after = '\0') {
  if (!std::isfinite(v)) QMRefuseNonFinite(f);
  f.WriteExactFixed(v, w, d, after);
}
// The text QMWriteFixed writes.
std::string QMExactText(double v, int w, int d);
// v as w:d followed by one blank.
inline void QMWriteReal(plat::TextWriter& f, double v, int w, int d) {
  QMWriteFixed(f, v, w, d, ' ');
}
// An integer alone on its line.
void QMWriteIntLine(plat::TextWriter& f, int64_t v);
// "TRUE" or "FALSE" alone on its line.
void QMWriteBoolLine(plat::TextWriter& f, bool v);
// A string alone on its line. Line breaks inside it would break the layout: they are written as blanks.
void QMWriteTextLine(plat::TextWriter& f, std::string_view s);

// Values 1..n as w:d, perLine to a line; the block ends with a line end.
template <class Get>
void QMWriteYearSeries(plat::TextWriter& f, int n, int perLine, int w, int d, Get get) {
  for (int y = 1; y <= n; ++y) {
    QMWriteReal(f, get(y), w, d);
    if (y % perLine == 0 && y != n) f.Writeln();
  }
  f.Writeln();
}

// Values first..last as w:d on one line, then the line end.
template <class Get>
void QMWriteRow(plat::TextWriter& f, int first, int last, int w, int d, Get get) {
  for (int i = first; i <= last; ++i) QMWriteReal(f, get(i), w, d);
  f.Writeln();
}

// ---- Reading ---------------------------------------------------------------------------------------------

// Passes over the rest of the current line (a key line when at its start).
inline void QMSkipLine(plat::TextReader& f) {
  f.Readln();
}
// The rest of the current line, cut at QM_ShortStringLength characters; moves to the next line.
std::string QMReadLine(plat::TextReader& f);
// One real token.
inline double QMReadReal(plat::TextReader& f) {
  return f.ReadDouble();
}
// One integer token that must fit 32 bits (plat::EInOutError otherwise).
int32_t QMReadInt32(plat::TextReader& f);
// One integer token whose low eight bits are kept (byte items).
uint8_t QMReadByte(plat::TextReader& f);

// Reads the values first..last as tokens and hands each to set(i, value).
template <class Set>
void QMReadValues(plat::TextReader& f, int first, int last, Set set) {
  for (int i = first; i <= last; ++i) set(i, f.ReadDouble());
}
// Reads a block of values first..last and ends the line after it.
template <class Set>
void QMReadBlock(plat::TextReader& f, int first, int last, Set set) {
  QMReadValues(f, first, last, set);
  f.Readln();
}
