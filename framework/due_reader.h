#pragma once
// A data file read as its writer writes it: every line and number the reader asks for is due, so a file that
// ends before one of them (a full disk, a copy stopped half-way) was cut short. It is then refused whole with
// the module's file-invalid exception E, raised with text 5028 and the file's name, instead of being read on
// as empty lines and zeros.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/language.h"
#include "framework/text_routines.h"
#include "platform/core/text_file.h"

template <typename E>
class GB_TDueReader {
public:
  // Reads through f, a reader of the file fileName.
  GB_TDueReader(plat::TextReader& f, std::string fileName) : f_(&f), fileName_(std::move(fileName)) {}
  // Opens the file fileName and reads it (EInOutError when it cannot be opened).
  explicit GB_TDueReader(const std::string& fileName)
      : owned_(std::make_unique<plat::TextReader>(fileName)), f_(owned_.get()), fileName_(fileName) {}

  plat::TextReader& File() { return *f_; }
  [[noreturn]] void Cut() const { throw E(GetStr(5028) + " " + fileName_); }
  // Only line ends (or nothing) remain.
  bool Ended() const { return f_->OnlyLineEndsLeft(); }
  // The rest of the line, read whole, and past its line end; maxLen > 0 keeps at most that many characters.
  std::string Line(size_t maxLen = 0) {
    std::string line;
    if (!ReadWholeLine(*f_, line, maxLen)) Cut();
    return line;
  }
  // A line passed over (a label, a name, an empty line).
  void Skip() { Line(); }
  // A number, read as a token across blanks and line ends.
  int64_t Int() {
    if (f_->SeekEof()) Cut();
    return f_->ReadInt();
  }
  float Single() {
    if (f_->SeekEof()) Cut();
    return f_->ReadSingle();
  }
  double Double() {
    if (f_->SeekEof()) Cut();
    return f_->ReadDouble();
  }
  // The rest of the line of the numbers just read, its line end included.
  void EndOfLine() { Line(); }
  // An integer and the rest of its line.
  int64_t IntLine() {
    const int64_t v = Int();
    EndOfLine();
    return v;
  }
  // A source note: a count of lines on a line of its own, then the lines, each read whole. A count of none
  // (or below) is an empty note; one that runs past the end of the file says that the file was cut.
  std::vector<std::string> Notes() {
    const int64_t count = IntLine();
    std::vector<std::string> lines;
    if (!ReadNoteLines(*f_, count, lines)) Cut();
    return lines;
  }

private:
  std::unique_ptr<plat::TextReader> owned_;
  plat::TextReader* f_;
  std::string fileName_;
};
