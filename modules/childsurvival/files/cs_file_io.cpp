/*
 * Carries child-survival data between memory and the line-based ".CS" text in both directions
 * behind one interface, so that a section laid out once can be both saved and loaded. The reading
 * side parses numbers and lines and refuses a file that ends too early; the writing side formats
 * the same values. The keyed helpers go through the slots or causes in order when writing, but
 * follow the keys in the file when reading. They take the number of blocks from the counts in ctx,
 * so those must be set before a keyed section is read.
 */
#include "modules/childsurvival/files/cs_file_io.h"

#include <utility>

#include "framework/language.h"
#include "framework/text_routines.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/childsurvival/files/cs_file.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/text_file.h"

namespace {

// Numbers pass through Number, which checks for the end of the file, and then through Store, which
// honours a drop. The text reader is held by reference and must outlive this object.
class Reader : public TCSFileIO {
public:
  Reader(plat::TextReader& f, const std::string& fileName) : f_(f), fileName_(fileName) {}
  bool Reading() const override { return true; }
  void Real(double& v) override { Store(v, Number(f_.ReadDouble())); }
  // A whole row without a virtual call per value (rows are most of the file).
  void Reals(double* const* values, int count) override {
    for (int i = 0; i < count; ++i) Store(*values[i], Number(f_.ReadDouble()));
  }
  void RealBare(double& v) override { Real(v); }
  void SetDecimals(int) override {}
  void Sci(double& v) override { Real(v); }
  void Blank() override {}
  void Int(int32_t& v) override {
    Store(v, static_cast<int32_t>(CSCheckedIndex(Number(f_.ReadInt()), INT32_MIN, INT32_MAX)));
  }
  void Byte(uint8_t& v) override {
    // The range is checked before narrowing, so 300 raises ERangeError instead of wrapping to 44.
    Store(v, static_cast<uint8_t>(CSCheckedIndex(Number(f_.ReadInt()), 0, 255)));
  }
  void Flag(bool& v) override { Store(v, Number(f_.ReadInt()) != 0); }
  void Flag(uint8_t& v) override { Store(v, static_cast<uint8_t>(Number(f_.ReadInt()) != 0 ? 1 : 0)); }
  void TextLine(std::string& s) override {
    std::string line;
    if (!ReadWholeLine(f_, line)) CSFileCutShort(fileName_);
    Store(s, std::move(line));
  }
  void Note(std::vector<std::string>& note) override {
    int32_t count = 0;
    Int(count);
    EndLine();
    std::vector<std::string> lines;
    if (!ReadNoteLines(f_, count, lines)) CSFileCutShort(fileName_);
    Store(note, std::move(lines));
  }
  // The line is not compared with the expected text, so a label with other wording still loads.
  void Label(const std::string&) override { PassLine(); }
  void EndLine() override { PassLine(); }
  void SkipLine() override { PassLine(); }
  // Returned directly instead of going through Store, so a drop does not affect keys.
  int64_t ReadKey() override { return Number(f_.ReadInt()); }
  void WriteKey(int64_t) override {}
  // A count, not a switch: with nested drops, storing resumes only when the outermost one ends.
  void BeginDrop() override { ++drop_; }
  void EndDrop() override { --drop_; }

private:
  template <typename T, typename U>
  void Store(T& target, U&& value) {
    if (drop_ == 0) target = std::forward<U>(value);
  }
  // A number just read. Past the end of the file the text reader answers 0, which the file does not hold;
  // since the file ends with a line end, a number that is there always leaves a line end after it.
  template <typename T>
  T Number(T v) const {
    if (f_.Eof()) CSFileCutShort(fileName_);
    return v;
  }
  // Moves past the rest of the current line and its line end, which the file must still hold.
  void PassLine() {
    // Tested before moving on, so passing over the last line is accepted and the next attempt is
    // refused.
    if (f_.Eof()) CSFileCutShort(fileName_);
    f_.Readln();
  }
  plat::TextReader& f_;
  std::string fileName_;
  int drop_ = 0;
};

// The decimals setting carries over from one section to the next, so a section that changes it
// must set it back to 4 or later values are written with the wrong number of decimals.
class Writer : public TCSFileIO {
public:
  explicit Writer(plat::TextWriter& f) : f_(f) {}
  bool Reading() const override { return false; }
  // The writer's number formats refuse values that are not finite (plat::ENonFiniteValue).
  void Real(double& v) override { f_.WriteFixed(v, 20, decimals_, ' '); }
  void Reals(double* const* values, int count) override {
    for (int i = 0; i < count; ++i) f_.WriteFixed(*values[i], 20, decimals_, ' ');
  }
  void RealBare(double& v) override { f_.WriteFixed(v, 20, decimals_); }
  void SetDecimals(int decimals) override { decimals_ = decimals; }
  void Sci(double& v) override { f_.WriteDefault(v); }
  void Blank() override { f_.Write(' '); }
  void Int(int32_t& v) override { f_.Write(std::to_string(v)); }
  void Byte(uint8_t& v) override { f_.Write(std::to_string(v)); }
  void Flag(bool& v) override { f_.Write(v ? '1' : '0'); }
  void Flag(uint8_t& v) override { f_.Write(v != 0 ? '1' : '0'); }
  void TextLine(std::string& s) override { f_.Writeln(s); }
  void Note(std::vector<std::string>& note) override {
    const std::vector<std::string> lines = NoteLinesForFile(note);
    // The count is that of the split lines, not note.size(): one entry holding a single line break
    // is written as 2 and then two lines.
    f_.Write(std::to_string(lines.size()));
    f_.Writeln();
    for (const std::string& line : lines) f_.Writeln(line);
  }
  void Label(const std::string& text) override { f_.Writeln(text); }
  void EndLine() override { f_.Writeln(); }
  void SkipLine() override {}
  int64_t ReadKey() override { return 0; }
  void WriteKey(int64_t key) override { f_.Write(std::to_string(key)); }
  void BeginDrop() override {}
  void EndDrop() override {}

private:
  plat::TextWriter& f_;
  int decimals_ = 4;
};

// Runs body with the reader dropping what it reads.
template <typename Body>
void Dropped(TCSFileIO& io, Body body) {
  io.BeginDrop();
  try {
    body();
  } catch (...) {
    // Ends the drop before passing the error on; otherwise a caller that catches it would go on
    // with a reader that stores nothing.
    io.EndDrop();
    throw;
  }
  io.EndDrop();
}

}  // namespace

std::unique_ptr<TCSFileIO> MakeCSFileReader(plat::TextReader& f, const std::string& fileName) {
  return std::make_unique<Reader>(f, fileName);
}

std::unique_ptr<TCSFileIO> MakeCSFileWriter(plat::TextWriter& f) {
  return std::make_unique<Writer>(f);
}

// Both bounds are allowed values. They must themselves fit an int, since the result is narrowed to
// one.
int CSCheckedIndex(int64_t v, int64_t low, int64_t high) {
  if (v < low || v > high)
    throw plat::ERangeError("Index " + std::to_string(v) + " out of range " + std::to_string(low) + ".." +
                            std::to_string(high));
  return static_cast<int>(v);
}

std::string CSInvalidText(const TCSFileCtx& ctx) {
  return GetStr(1363) + " " + ctx.fileName;
}

void CSFileCutShort(const std::string& fileName) {
  throw CS_EFileInvalid(GetStr(5028) + " " + fileName);
}

int64_t CSWrittenKey(TCSFileCtx& ctx, int i) {
  TIVRecord rec;
  GetIVRec(ctx.p, i, rec);
  // Stricter than the 0..255 accepted on reading, because RankKey takes bytes above 127 as
  // negative: an id of 200 would come back as -56 and lose its place in the ranking.
  if (rec.MstID < 1 || rec.MstID > 127)
    throw plat::EInOutError("Intervention " + std::to_string(i) + " has the master id " +
                            std::to_string(rec.MstID) +
                            ", which the child-survival data file cannot hold (1..127)");
  return rec.MstID;
}

int CSSlotOfKey(TCSFileCtx& ctx, int64_t key) {
  // The file carries master ids as bytes: anything else is not a file of this kind.
  if (key < 0 || key > 255) throw CS_EFileInvalid(CSInvalidText(ctx));
  TIVRecord rec;
  GetIVRecByMstID(ctx.p, key, rec);
  return rec.SlotID;
}

void CSInterventionBlocks(TCSFileIO& io, TCSFileCtx& ctx, const std::function<void(int i)>& body,
                          bool zeroLooksUp) {
  if (!io.Reading()) {
    for (int i = 1; i <= CS_NumInterventions; ++i) {
      io.WriteKey(CSWrittenKey(ctx, i));
      io.EndLine();
      body(i);
    }
    return;
  }
  for (int n = 0; n < ctx.numInterventions; ++n) {
    const int64_t key = io.ReadKey();
    io.EndLine();
    // Only the key line has been consumed here, so a block keyed 0 must have no value lines, or
    // the next key would be read from them.
    if (key == 0 && !zeroLooksUp) continue;
    const int slot = CSSlotOfKey(ctx, key);
    // For a key without a slot, body runs on slot 1 just to consume the right number of values.
    // Body must therefore read the same layout for each slot and change data only through io.
    if (slot != 0)
      body(slot);
    else
      Dropped(io, [&] { body(1); });
  }
}

void CSInterventionLines(TCSFileIO& io, TCSFileCtx& ctx, const std::function<void(int i)>& body) {
  if (!io.Reading()) {
    for (int i = 1; i <= CS_NumInterventions; ++i) {
      io.WriteKey(CSWrittenKey(ctx, i));
      io.Blank();
      body(i);
      io.EndLine();
    }
    return;
  }
  for (int n = 0; n < ctx.numInterventions; ++n) {
    const int64_t key = io.ReadKey();
    // Unlike in the blocks, the values share the key's line, so the EndLine below passes over them
    // when the key is 0.
    if (key != 0) {
      const int slot = CSSlotOfKey(ctx, key);
      if (slot != 0)
        body(slot);
      else
        Dropped(io, [&] { body(1); });
    }
    io.EndLine();
  }
}

void CSCauseBlocks(TCSFileIO& io, TCSFileCtx& ctx, const std::function<void(int c)>& body, int count) {
  if (!io.Reading()) {
    for (int c = 1; c <= CS_NumCauses; ++c) {
      io.WriteKey(GetCSCausePosition(c));
      io.EndLine();
      body(c);
    }
    return;
  }
  if (count < 0) count = ctx.numCauses;
  for (int n = 0; n < count; ++n) {
    const int64_t pos = io.ReadKey();
    io.EndLine();
    if (pos == 0) continue;
    // The position is checked before the lookup, so 17 raises ERangeError. A repeated position
    // runs body again for the same cause, and the later values replace the earlier ones.
    body(GetCSCauseAtPosition(CSCheckedIndex(pos, 1, 16)));
  }
}

void CSMaternalLines(TCSFileIO& io, TCSFileCtx& ctx, const std::function<void(int m)>& body) {
  if (!io.Reading()) {
    for (int m = 1; m <= CS_NumMatCauses; ++m) {
      io.WriteKey(GetCSMatCausePosition(m));
      io.Blank();
      body(m);
      io.EndLine();
    }
    return;
  }
  for (int n = 0; n < ctx.numMatCauses; ++n) {
    const int64_t pos = io.ReadKey();
    const int m = GetCSMatCauseAtPosition(CSCheckedIndex(pos, 1, 12));
    if (m != 0)
      body(m);
    else
      Dropped(io, [&] { body(1); });
    io.EndLine();
  }
}
