#pragma once
// The pieces the ".CS" sections are made of, shared by the reader and the writer: each section is laid out
// once, as calls on a TCSFileIO, which writes or reads them. Keyed blocks (interventions by master id,
// causes by display position, maternal causes by position) go through the helpers below.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/childsurvival/engine/cs_data.h"

namespace plat {
class TextReader;
class TextWriter;
}  // namespace plat

// What one read or write knows besides the data object.
struct TCSFileCtx {
  int p = 0;
  TCSData* d = nullptr;
  std::string fileName;
  // Counts of the general-numbers section: the number of blocks in every keyed section. They belong to
  // the file being read: 0 until its general-numbers section.
  int numInterventions = 0;
  int numCauses = 0;
  int numMatCauses = 0;
  // The reader: true at the end of the current line (or of the file).
  std::function<bool()> atEol;
  TCSData& D() const { return *d; }
};

class TCSFileIO {
public:
  virtual ~TCSFileIO() = default;
  virtual bool Reading() const = 0;
  // Values. Real: 20 characters, 4 decimals, a blank after it; RealBare: the same without the blank;
  // Sci: 23-character scientific form (no blank after it); Blank: one blank (writer only).
  virtual void Real(double& v) = 0;
  // Real for each of values[0..count) in turn: a row in one call.
  virtual void Reals(double* const* values, int count) {
    for (int i = 0; i < count; ++i) Real(*values[i]);
  }
  virtual void RealBare(double& v) = 0;
  // The decimals the writer gives Real, Reals and RealBare from now on (4 unless set); the reader takes
  // any.
  virtual void SetDecimals(int decimals) = 0;
  virtual void Sci(double& v) = 0;
  virtual void Blank() = 0;
  virtual void Int(int32_t& v) = 0;
  virtual void Byte(uint8_t& v) = 0;
  virtual void Flag(bool& v) = 0;
  virtual void Flag(uint8_t& v) = 0;
  // A line of text (the title and version lines): the writer writes it and ends the line; the reader takes
  // the whole line and moves to the next.
  virtual void TextLine(std::string& s) = 0;
  // A source note: a line with its count of lines, then the lines, each read whole. The writer writes the
  // lines the note holds, a line holding a line break as the lines it holds, so that what it writes is
  // what is read back.
  virtual void Note(std::vector<std::string>& note) = 0;
  // A fixed label line: written as it stands, passed over by the reader.
  virtual void Label(const std::string& text) = 0;
  // Ends the line: the writer writes CR LF, the reader moves to the start of the next line.
  virtual void EndLine() = 0;
  // The reader only: passes over one line.
  virtual void SkipLine() = 0;
  // Key and position reading and writing (plain integers).
  virtual int64_t ReadKey() = 0;
  virtual void WriteKey(int64_t key) = 0;
  // While values are dropped, the reader reads them and stores nothing.
  virtual void BeginDrop() = 0;
  virtual void EndDrop() = 0;
};

// The reader of file fileName, read through f: a value or line that the file ends before (read as 0 or
// empty by f) refuses it as cut short (CSFileCutShort). It relies on the file ending with a line end,
// which the reading frame checks first, so that a number that is there never ends the file.
std::unique_ptr<TCSFileIO> MakeCSFileReader(plat::TextReader& f, const std::string& fileName);
std::unique_ptr<TCSFileIO> MakeCSFileWriter(plat::TextWriter& f);

// Reals v(first)..v(last) as one row (one call on io, not one per value), the line left open.
template <class At>
void CSReals(TCSFileIO& io, int first, int last, At v) {
  constexpr int kRoom = CS_MaxYearIdx + 1;
  double* row[kRoom];
  const int count = std::max(last - first + 1, 0);
  if (count > kRoom) {  // longer than any row the data holds: value by value
    for (int i = first; i <= last; ++i) io.Real(v(i));
  } else {
    for (int i = 0; i < count; ++i) row[i] = &v(first + i);
    io.Reals(row, count);
  }
}
// Reals v(first)..v(last) as one row, then the end of the line.
template <class At>
void CSRealsLine(TCSFileIO& io, int first, int last, At v) {
  CSReals(io, first, last, v);
  io.EndLine();
}
// A year run: year indices 1..FinalIndex of `v` (double& v(int y)) on one line.
template <class At>
void CSYearRun(TCSFileIO& io, TCSFileCtx& ctx, At v) {
  CSRealsLine(io, 1, ctx.D().FinalIndex, v);
}
// One line of the age groups 0..5 (first = 0) or 1..5 (first = 1), of double& v(int a).
template <class At>
void CSAgeLine(TCSFileIO& io, int first, At v) {
  CSRealsLine(io, first, 5, v);
}

// Intervention blocks: a line with the intervention's master id, then body(slot). The writer writes slots
// 1..75; the reader reads numInterventions blocks, skips a block keyed 0 without reading it (unless
// zeroLooksUp, then 0 is looked up and finds no slot) and reads but drops the values of a key no slot has.
void CSInterventionBlocks(TCSFileIO& io, TCSFileCtx& ctx, const std::function<void(int i)>& body,
                          bool zeroLooksUp = false);
// Intervention lines: the master id, a blank and the values on one line. A key of 0 passes over the line.
void CSInterventionLines(TCSFileIO& io, TCSFileCtx& ctx, const std::function<void(int i)>& body);
// Cause blocks: a line with the cause's display position, then body(cause). The writer writes causes 1..16
// in cause order; the reader reads `count` blocks (numCauses when -1), skips a block at position 0 and
// refuses a position above 16.
void CSCauseBlocks(TCSFileIO& io, TCSFileCtx& ctx, const std::function<void(int c)>& body, int count = -1);
// Maternal lines: the maternal cause's position, a blank, body(m) and the end of the line. The reader
// reads numMatCauses lines; positions 4 and 11 name no cause (the values are dropped); 0 or above 12 is
// refused.
void CSMaternalLines(TCSFileIO& io, TCSFileCtx& ctx, const std::function<void(int m)>& body);

// The master id of slot i of the projection's list, checked to be one the file can carry (1..127).
int64_t CSWrittenKey(TCSFileCtx& ctx, int i);
// The slot of a key read from the file (0 when no slot has it); a key outside 0..255 refuses the file.
int CSSlotOfKey(TCSFileCtx& ctx, int64_t key);
// v when it lies in low..high; plat::ERangeError otherwise.
int CSCheckedIndex(int64_t v, int64_t low, int64_t high);
// The message of a file that cannot be taken: text 1363, a blank and the file name.
std::string CSInvalidText(const TCSFileCtx& ctx);
// Refuses file fileName as cut short: CS_EFileInvalid with text 5028, a blank and the file name. The writer
// writes every line with its line end, every section with its end tag and the closing tag last: a file that
// ends before any of them was cut (a full disk, a copy stopped half-way) and is not taken at all.
[[noreturn]] void CSFileCutShort(const std::string& fileName);

// Sections: one function per tag, reading or writing through io (cs_file_inputs.cpp, cs_file_results.cpp).
using CSSectionFn = void (*)(TCSFileIO& io, TCSFileCtx& ctx);
struct TCSSection {
  const char* tag;
  CSSectionFn fn;
  // The writer's group (1..6) for the progress shown; 0 for older sections, which are only read.
  int group;
};
// The 94 sections in tag order: the 71 written, then the 23 older ones.
const TCSSection& GetCSSection(int n);
