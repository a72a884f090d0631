#pragma once
// The 44 matrices of the family-planning data file and the series they are made of (used by vk_file.cpp).
//
// A matrix is a title line "---<title>---" and rows. Its dimensions, taken in the fixed order Age, Method,
// Source, Need, Pregnancy status, nest with the last one present outermost and Age innermost, every loop
// ascending; each row is a label line ("Need=Spacing  Method=Condom  Age=15-19  ", outermost first) and
// the row's year series. A matrix without dimensions is its title line and one series.

#include <cstdint>
#include <functional>
#include <string>

#include "modules/familyplanning/data/vk_data.h"
#include "platform/core/text_file.h"

// Dimensions of a matrix, as bits.
enum : uint8_t {
  VK_DimAge = 1,
  VK_DimMethod = 2,
  VK_DimSource = 4,
  VK_DimNeed = 8,
  VK_DimPregnancy = 16,
};

// The index ranges of one file: age 0..MaxAge (0 or 7), method 0..MaxMethod (14, or 13 in older files),
// source 0..MaxSource, need 0..MaxNeed, pregnancy status 0..3, year 1..Years.
struct TVKFileRanges {
  int MaxAge = 0;
  int MaxMethod = VK_MaxMethod;
  int MaxSource = 0;
  int MaxNeed = 0;
  int Years = 0;
};

// The ranges a slot is written with (and an old file read with, given its method count).
TVKFileRanges VKFileRanges(const TVKData& d, int maxMethod = VK_MaxMethod);

// Title and dimensions of matrix entry 1..44.
std::string VKMatrixTitle(int entry);
uint8_t VKMatrixDims(int entry);

// The reading of what the writer always writes: every line and number it reads must be there, so that a
// file that ends before one (cut short) is refused with VK_EFileInvalid (text 5028 and the file name)
// instead of reading what it lacks as empty lines and zeros.
class TVKFileIn {
public:
  TVKFileIn(plat::TextReader& f, const std::string& fileName) : f_(f), fileName_(fileName) {}
  plat::TextReader& File() { return f_; }
  // A line read whole (at most maxLen characters when maxLen > 0, the rest passed over).
  std::string Line(size_t maxLen = 0);
  // A line passed over (a label).
  void Skip();
  // A number, read as a token across blanks and line ends.
  int64_t Int();
  float Single();
  // The rest of the line of the numbers just read.
  void EndOfLine() { f_.Readln(); }
  [[noreturn]] void Cut() const;

private:
  plat::TextReader& f_;
  std::string fileName_;
};

// One matrix of slot d. Reading takes the dimensions the file has (matrix 3 of files before 4.2 has only
// the method one; its values go to age 0). A row's label line is read and ignored; its Years numbers are
// read regardless of line breaks, and the rest of the last line is skipped. Every line and number of the
// matrix is due.
// Writing only reads the slot's cells.
void WriteVKMatrix(plat::TextWriter& f, TVKData& d, int entry, const TVKFileRanges& r);
void ReadVKMatrix(TVKFileIn& f, TVKData& d, int entry, uint8_t dims, const TVKFileRanges& r);

// One real as the file writes it: fixed notation with 6 decimals right-aligned in 20 characters. A value
// that is not finite throws plat::ENonFiniteValue.
std::string VKFileReal(double value);

// A year series of the values of years 1..n, each followed by a blank, with a line break after every
// breakEvery-th value except the last, and one at the end.
template <class ValueAt>
void WriteVKSeries(plat::TextWriter& f, int n, int breakEvery, ValueAt valueAt) {
  for (int y = 1; y <= n; ++y) {
    f.WriteFixed(static_cast<double>(valueAt(y)), 20, 6, ' ');  // the text of VKFileReal and its blank
    if (y % breakEvery == 0 && y != n) f.Writeln();
  }
  f.Writeln();
}
