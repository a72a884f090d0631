#pragma once
// Text files with the semantics the data files were designed for:
//  - numbers are tokens separated by blanks, tabs or line ends, "." is always the decimal point;
//  - a number asked for after the end of the file reads as 0 and a line as empty, without error;
//  - a token that is not a number raises EInOutError;
//  - lines are written with CR LF; CR is stripped on reading;
//  - files are written in UTF-8 (no BOM); reading takes UTF-8 (a BOM is skipped) and falls back to
//    Windows-1252 when the file is not valid UTF-8, so files made on Windows open.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class AtomicFile;

class TextReader {
public:
  // Opens and reads the whole file; throws EInOutError when it cannot be opened.
  explicit TextReader(const std::string& path);
  // Reads from text already in memory (tests, archives); `path` is the name shown in messages (none: "text").
  static TextReader FromText(std::string_view text, std::string path = {});
  TextReader(TextReader&&) noexcept;
  TextReader& operator=(TextReader&&) noexcept;
  ~TextReader();

  const std::string& Path() const { return path_; }

  bool Eof() const;   // nothing left at all
  bool Eoln() const;  // at a line end or at the end of the file
  // Like Pascal's SeekEof/SeekEoln: skip blanks (and line ends for SeekEof) first.
  bool SeekEof();
  bool SeekEoln();
  // Nothing but line ends is left (the position does not move).
  bool OnlyLineEndsLeft() const;

  // Token reads: skip blanks and line ends, read up to the next blank or line end (the line end is not
  // consumed). Past the end of the file they answer 0.
  int64_t ReadInt();  // "3.5" or "abc" raise EInOutError
  double ReadDouble();
  float ReadSingle();  // a value outside the range of float raises EInOutError, like one outside double
  long double ReadExtended();

  // Rest of the current line (without consuming the line end), like Read(s) on a string.
  // maxLen > 0 cuts the result at that many characters (short strings: 255); the rest of the line stays
  // for the next read, as with a Pascal short string. A cut never splits a UTF-8 character.
  std::string ReadString(size_t maxLen = 0);
  // Rest of the current line, then moves to the next line (Readln(s)).
  std::string ReadLine(size_t maxLen = 0);
  // Skips the rest of the current line (Readln).
  void Readln();
  // The rest of the current line, without moving.
  std::string_view PeekLine() const;
  // One character of the current line; at a line end answers '\r' (as Pascal does) without moving
  // past it; at the end of the file answers '\x1A'.
  char ReadChar();

  // Back to the start of the text, as a file closed and opened again.
  void Rewind();

  // 1-based number of the line the reader is in (for messages).
  int LineNumber() const { return line_; }

private:
  TextReader() = default;
  void Load(std::string bytes);
  void SkipBlanks(bool acrossLines);
  // Past the separators (and line ends) before the next token.
  void SkipToToken();
  std::string_view NextToken();
  // A plain number that is a whole token, read by ReadPlain; false (nothing read, the token ahead) for
  // anything else.
  template <typename T, const char* (*ReadPlain)(const char*, const char*, T&)>
  bool ReadPlainToken(T& value);
  [[noreturn]] void Fail(const std::string& what, std::string_view token) const;
  long double ParseReal(std::string_view token) const;
  size_t LineEnd() const;
  void ConsumeLineEnd();

  std::string path_;
  std::string text_;  // UTF-8, CR removed
  size_t pos_ = 0;
  int line_ = 1;
};

// Throws ENonFiniteValue when `value` is not finite, naming `path` (the file being written; may be empty).
// Every number written to a file passes here, so no file holds a value its reader refuses.
void RequireFiniteForFile(long double value, std::string_view path = {});

class TextWriter {
public:
  enum class Mode { Rewrite, Append };
  // Rewrite writes into a temporary file beside `path` that replaces the file only on Close(): an error
  // on the way (or a writer destroyed without Close) leaves the previous file untouched.
  // Append adds to the end of an existing file (created when missing), written through at once.
  explicit TextWriter(const std::string& path, Mode mode = Mode::Rewrite);
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  const std::string& Path() const { return path_; }

  TextWriter& Write(std::string_view s);
  TextWriter& Write(char c);
  // Integer right-aligned in `width` characters (Pascal i:w); width 0 = no padding.
  TextWriter& WriteInt(int64_t value, int width = 0);
  // Fixed-point, right-aligned in `width` (Pascal x:w:d). decimals >= 0. A value that is not finite
  // throws ENonFiniteValue before anything is written (here and in WriteDefault). `after`, when not '\0',
  // is written right after the number (the blank between the numbers of a row).
  TextWriter& WriteFixed(long double value, int width, int decimals);
  TextWriter& WriteFixed(double value, int width, int decimals, char after = '\0');
  // The text of WriteFixed when it reads back as exactly `value`, else its shortest text that does, padded
  // to `width` (plat::AppendExactFixed). A value that is not finite throws as in WriteFixed.
  TextWriter& WriteExactFixed(double value, int width, int decimals, char after = '\0');
  // Pascal's default real format: " 1.23456789012346E+0001" style (scientific, width 17 for Double).
  TextWriter& WriteDefault(double value);
  TextWriter& Writeln(std::string_view s = {});

  // A rewritten file: writes out what is buffered and makes the temporary file durable, without putting
  // it in place yet (Close does that); no more text may follow. Lets a caller get several files ready
  // before it replaces any of them. Nothing for an appended file. Throws EInOutError on failure.
  void Prepare();
  // Makes the file permanent; throws EInOutError when the write failed.
  void Close();
  bool IsOpen() const;

private:
  std::string path_;
  Mode mode_;
  // What is kept until a flush: the first used_ of capacity_ bytes. Numbers are laid straight into it.
  std::unique_ptr<char[]> buffer_;
  size_t capacity_ = 0;
  size_t used_ = 0;
  bool open_ = false;
  std::unique_ptr<AtomicFile> atomic_;  // Rewrite
  std::FILE* append_ = nullptr;         // Append
  std::string scratch_;                 // numbers that take the general way
  static constexpr size_t kFlushSize = 64 * 1024;
  void Flush();
  // The free end of the buffer, with at least `bytes` there (the writer open).
  char* Room(size_t bytes) {
    if (open_ && capacity_ - used_ >= bytes) return buffer_.get() + used_;
    return MakeRoom(bytes);
  }
  char* MakeRoom(size_t bytes);
  // After text was added to the buffer: flushes when it is due.
  TextWriter& Written() {
    if (used_ >= kFlushSize || mode_ == Mode::Append) Flush();
    return *this;
  }
  // A text laid at Room() ends at `end`; `after`, when not '\0', follows it.
  TextWriter& WrittenTo(char* end, char after) {
    if (after != '\0') *end++ = after;
    used_ = static_cast<size_t>(end - buffer_.get());
    return Written();
  }
  // A fixed text of `value` laid by `put` straight into the buffer, or by `append` through the scratch text
  // where `put` cannot lay it; `after`, when not '\0', follows it.
  template <typename Put, typename Append>
  TextWriter& WriteFixedBy(Put put, Append append, double value, int width, int decimals, char after);
  [[noreturn]] void Fail(const std::string& what) const;
};

}  // namespace plat
