#include "modules/demography/files/qm_file_blocks.h"

#include <cmath>
#include <limits>

#include "platform/core/errors.h"
#include "platform/core/number_text.h"

// A value the layout's decimals hold is written as always; any other in full, so that what is read back is
// what was held: a projection calculated again after opening gives the numbers it gave before saving.
std::string QMExactText(double v, int w, int d) {
  std::string text;
  plat::AppendExactFixed(text, v, w, d);
  return text;
}

void QMRefuseNonFinite(const plat::TextWriter& f) {
  throw QM_ENonFiniteValue("A value that is not a finite number cannot be written to \"" + f.Path() + "\"");
}

void QMWriteIntLine(plat::TextWriter& f, int64_t v) {
  f.WriteInt(v);
  f.Writeln();
}

void QMWriteBoolLine(plat::TextWriter& f, bool v) {
  f.Writeln(v ? "TRUE" : "FALSE");
}

void QMWriteTextLine(plat::TextWriter& f, std::string_view s) {
  std::string line(s);
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  f.Writeln(line);
}

std::string QMReadLine(plat::TextReader& f) {
  return f.ReadLine(QM_ShortStringLength);
}

int32_t QMReadInt32(plat::TextReader& f) {
  int64_t v = f.ReadInt();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw plat::EInOutError("Number out of range: " + std::to_string(v) + " in line " +
                            std::to_string(f.LineNumber()));
  return static_cast<int32_t>(v);
}

uint8_t QMReadByte(plat::TextReader& f) {
  return static_cast<uint8_t>(f.ReadInt() & 0xFF);
}
