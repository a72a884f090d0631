#pragma once
// Internal to the reader of the older untagged demography data file (qm_file_old.h): the reading
// operations of that layout and the state of one read, shared by the main body (qm_file_old.cpp) and the
// trailing items (qm_file_old_items.cpp).
//
// The layout has no tags: the meaning of every line follows from its position. Values are tokens separated
// by blanks and line ends alike; only "finish the line" (the rest of the line after a value is discarded)
// and "skip a line" tie the layout to lines.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/text_file.h"

// Raised inside the reader when the file cannot be taken; ReadQMUntaggedFile answers QM_ReadRefused.
struct EQMOldFileRefused {};

class TQMOldFile {
public:
  TQMOldFile(plat::TextReader& file, int proj) : p(proj), f_(file) {}

  const int p;        // projection index
  long double V = 0;  // version read from line 2
  bool A = false;     // the file holds the HIV/AIDS blocks
  int K = 20;         // last index of the progression schedules
  int n = 0;          // FinalIndex, once the header has set it
  // While set, a value asked for past the end of the file refuses the file: the main body must be whole,
  // or every value after the cut would silently read as 0. The trailing items may end anywhere.
  bool mainBody = true;

  // Version tests with a tolerance of 0.0001: "not below 4.36" includes 4.35995.
  bool Above(long double x) const { return V - x > 0.0001L; }
  bool Below(long double x) const { return x - V > 0.0001L; }

  // Nothing at all is left: only the very end of the file counts (an empty last line is more file).
  bool Ended() const { return f_.Eof(); }
  void Skip(int lines = 1) {
    for (int i = 0; i < lines; ++i) f_.Readln();
  }
  void Finish() { f_.Readln(); }
  // The rest of the line (up to 255 characters); the line is passed.
  std::string Line();
  // The next count lines, each whole, into lines. False when the file ends before the last of them ends
  // with its line end: the count runs past the end of a file cut short.
  bool NoteLines(int64_t count, std::vector<std::string>& lines);
  // A real value, held as a 4-byte float as the older program stored it.
  float Value();
  // A real value at full double precision.
  double FullValue();
  // An integer token that must fit 32 bits.
  int32_t Int();
  // An integer token whose low eight bits are kept.
  uint8_t Byte();

  [[noreturn]] static void Refuse() { throw EQMOldFileRefused{}; }

  // The line break of a wrapped series after index i: when i is a multiple of 7 (0 included) and not n.
  void BreakAfter(int i) {
    if (i % 7 == 0 && i != n) Finish();
  }
  // A wrapped series over first..last: set(i, value) for each; the line is finished at the end.
  template <class Set>
  void Wrapped(int first, int last, Set set) {
    for (int i = first; i <= last; ++i) {
      set(i, Value());
      BreakAfter(i);
    }
    Finish();
  }
  template <class Set>
  void YearSeries(Set set) {
    Wrapped(1, n, set);
  }
  template <class Set>
  void ProgressionSeries(Set set) {
    Wrapped(0, K, set);
  }
  // The lines a year series occupies, passed without reading values.
  void SkippedYearSeries() {
    for (int t = 1; t <= n; ++t) BreakAfter(t);
    Finish();
  }
  // n values in a row, then the end of the line: set(t, value) for t = 1..n.
  template <class Set>
  void YearValuesLine(Set set) {
    for (int t = 1; t <= n; ++t) set(t, Value());
    Finish();
  }
  // Per year: a heading line, then sexes 0..2 with age groups 0..17 each (breaks after groups 0, 7 and 14
  // unless the group equals n), and the end of the line after the year's 54 values. set(t, sex, group, v).
  template <class Set>
  void AgeRows(Set set) {
    for (int t = 1; t <= n; ++t) {
      Skip();
      for (int s = 0; s <= 2; ++s)
        for (int g = 0; g <= 17; ++g) {
          set(t, s, g, Value());
          AgeRowBreak(g);
        }
      Finish();
    }
  }
  void SkippedAgeRows() {
    for (int t = 1; t <= n; ++t) {
      Skip();
      for (int s = 0; s <= 2; ++s)
        for (int g = 0; g <= 17; ++g) AgeRowBreak(g);
      Finish();
    }
  }

private:
  void AgeRowBreak(int g) {
    if ((g == 0 || g == 7 || g == 14) && g != n) Finish();
  }
  // In the main body, a value asked for at the end of the file refuses it.
  void NeedValue();

  plat::TextReader& f_;
};

// The trailing items 1..23 with the companion file between items 5 and 6 (qm_file_old_items.cpp). Each
// item is read only when the file has not ended where it begins.
void ReadQMOldTrailingItems(TQMOldFile& r, const std::string& fileName);
