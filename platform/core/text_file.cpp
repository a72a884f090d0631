#include "platform/core/text_file.h"

#include <cerrno>
#include <system_error>

#include "platform/core/atomic_file.h"
#include "platform/core/codepage.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"

namespace plat {
namespace {

// Blanks, tabs and every other control character separate tokens (line ends are handled apart).
bool IsSeparator(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

bool IsUtf8Continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte length of the first `maxChars` characters of `s` (all of it when shorter).
size_t Utf8Prefix(std::string_view s, size_t maxChars) {
  size_t i = 0;
  for (size_t n = 0; i < s.size() && n < maxChars; ++n) {
    ++i;
    while (i < s.size() && IsUtf8Continuation(s[i])) ++i;
  }
  return i;
}

std::string ErrnoText() {
  return std::generic_category().message(errno);
}

// One line end inside the reader: CR LF and a lone CR both become LF.
std::string NormaliseLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

constexpr size_t kFlushSize = 64 * 1024;

}  // namespace

// ---------------------------------------------------------------------------------------------- reader

TextReader::TextReader(const std::string& path) : path_(path) {
  Load(ReadWholeFile(path));
}

TextReader TextReader::FromText(std::string_view text) {
  TextReader r;
  r.Load(std::string(text));
  return r;
}

TextReader::TextReader(TextReader&&) noexcept = default;
TextReader& TextReader::operator=(TextReader&&) noexcept = default;
TextReader::~TextReader() = default;

void TextReader::Load(std::string bytes) {
  text_ = NormaliseLineEnds(DecodeUtf8Or1252(bytes));
  pos_ = 0;
  line_ = 1;
}

bool TextReader::Eof() const {
  return pos_ >= text_.size();
}

bool TextReader::Eoln() const {
  return pos_ >= text_.size() || text_[pos_] == '\n';
}

bool TextReader::OnlyLineEndsLeft() const {
  return text_.find_first_not_of('\n', pos_) == std::string::npos;
}

bool TextReader::SeekEof() {
  SkipBlanks(true);
  return Eof();
}

bool TextReader::SeekEoln() {
  SkipBlanks(false);
  return Eoln();
}

void TextReader::SkipBlanks(bool acrossLines) {
  while (pos_ < text_.size() && IsSeparator(text_[pos_])) {
    if (text_[pos_] == '\n') {
      if (!acrossLines) return;
      ++line_;
    }
    ++pos_;
  }
}

std::string_view TextReader::NextToken() {
  SkipBlanks(true);
  size_t start = pos_;
  while (pos_ < text_.size() && !IsSeparator(text_[pos_])) ++pos_;
  return std::string_view(text_).substr(start, pos_ - start);
}

void TextReader::Fail(const std::string& what, std::string_view token) const {
  constexpr size_t kShown = 40;
  std::string shown(token.substr(0, Utf8Prefix(token, kShown)));
  if (shown.size() < token.size()) shown += "...";
  std::string where = path_.empty() ? std::string("text") : "file \"" + path_ + "\"";
  throw EInOutError(what + " \"" + shown + "\" in " + where + ", line " + std::to_string(line_));
}

long double TextReader::ParseReal(std::string_view token) const {
  if (token.empty()) return 0;  // past the end of the file
  std::optional<long double> v = TryParseFloat(token);
  if (!v) Fail("Invalid numeric format", token);
  return *v;
}

int64_t TextReader::ReadInt() {
  std::string_view token = NextToken();
  if (token.empty()) return 0;
  std::optional<int64_t> v = TryParseInt(token);
  if (!v) Fail("Invalid numeric format", token);
  return *v;
}

long double TextReader::ReadExtended() {
  return ParseReal(NextToken());
}

// Double and Single tokens are rounded straight to their type; a value beyond its range is refused
// (the conversion would otherwise be undefined or an infinity).
double TextReader::ReadDouble() {
  std::string_view token = NextToken();
  if (token.empty()) return 0;
  std::optional<double> v = TryParseDouble(token);
  if (!v) Fail(TryParseFloat(token) ? "Number out of range" : "Invalid numeric format", token);
  return *v;
}

float TextReader::ReadSingle() {
  std::string_view token = NextToken();
  if (token.empty()) return 0;
  std::optional<float> v = TryParseSingle(token);
  if (!v) Fail(TryParseFloat(token) ? "Number out of range" : "Invalid numeric format", token);
  return *v;
}

size_t TextReader::LineEnd() const {
  size_t end = text_.find('\n', pos_);
  return end == std::string::npos ? text_.size() : end;
}

void TextReader::ConsumeLineEnd() {
  if (pos_ < text_.size() && text_[pos_] == '\n') {
    ++pos_;
    ++line_;
  }
}

std::string TextReader::ReadString(size_t maxLen) {
  std::string_view rest = std::string_view(text_).substr(pos_, LineEnd() - pos_);
  if (maxLen > 0) rest = rest.substr(0, Utf8Prefix(rest, maxLen));
  pos_ += rest.size();
  return std::string(rest);
}

std::string TextReader::ReadLine(size_t maxLen) {
  std::string s = ReadString(maxLen);
  Readln();
  return s;
}

void TextReader::Readln() {
  pos_ = LineEnd();
  ConsumeLineEnd();
}

char TextReader::ReadChar() {
  if (pos_ >= text_.size()) return '\x1A';
  if (text_[pos_] == '\n') return '\r';
  return text_[pos_++];
}

// ---------------------------------------------------------------------------------------------- writer

TextWriter::TextWriter(const std::string& path, Mode mode) : path_(path), mode_(mode) {
  if (mode_ == Mode::Rewrite) {
    atomic_ = std::make_unique<AtomicFile>(path_);
  } else {
    append_ = std::fopen(path_.c_str(), "ab");
    if (!append_) throw EInOutError("Cannot open \"" + path_ + "\" for writing: " + ErrnoText());
  }
  open_ = true;
}

TextWriter::~TextWriter() {
  // Without Close() a rewritten file is abandoned (the AtomicFile removes its temporary file and the
  // previous file stays); appended text has been handed to the file at every write and is kept.
  if (append_) std::fclose(append_);
}

void TextWriter::Fail(const std::string& what) const {
  throw EInOutError(what + " \"" + path_ + "\"");
}

void TextWriter::Flush() {
  if (buffer_.empty()) return;
  if (atomic_) {
    atomic_->Write(buffer_);
  } else if (append_) {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), append_) != buffer_.size())
      throw EInOutError("Cannot write \"" + path_ + "\": " + ErrnoText());
  }
  buffer_.clear();
}

TextWriter& TextWriter::Write(std::string_view s) {
  if (!open_) Fail("File not open:");
  buffer_ += s;
  if (buffer_.size() >= kFlushSize || mode_ == Mode::Append) Flush();
  return *this;
}

TextWriter& TextWriter::Write(char c) {
  return Write(std::string_view(&c, 1));
}

TextWriter& TextWriter::WriteInt(int64_t value, int width) {
  return Write(FormatInt(value, width));
}

TextWriter& TextWriter::WriteFixed(long double value, int width, int decimals) {
  return Write(FormatFixed(value, width, decimals));
}

TextWriter& TextWriter::WriteDefault(double value) {
  return Write(FormatPascalDefault(value));
}

TextWriter& TextWriter::Writeln(std::string_view s) {
  if (!open_) Fail("File not open:");
  buffer_ += s;
  buffer_ += "\r\n";
  if (buffer_.size() >= kFlushSize || mode_ == Mode::Append) Flush();
  return *this;
}

void TextWriter::Close() {
  if (!open_) return;
  open_ = false;  // a failure below leaves the writer closed; a rewrite is then abandoned
  if (atomic_) {
    Flush();
    atomic_->Commit();
    atomic_.reset();
  } else {
    Flush();
    std::FILE* f = append_;
    append_ = nullptr;
    bool flushed = std::fflush(f) == 0;
    int savedErrno = errno;
    bool closed = std::fclose(f) == 0;
    if (!flushed || !closed) {
      errno = flushed ? errno : savedErrno;
      throw EInOutError("Cannot write \"" + path_ + "\": " + ErrnoText());
    }
  }
}

bool TextWriter::IsOpen() const {
  return open_;
}

}  // namespace plat
