#include "platform/core/text_file.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>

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

std::string ErrnoText() {
  return std::generic_category().message(errno);
}

// Turns CR LF and a lone CR into LF in place, dropping the first `skip` bytes (a byte-order mark) on the
// way: the text is moved at most once, in runs between carriage returns.
void NormaliseLineEnds(std::string& text, size_t skip) {
  const size_t size = text.size();
  char* const data = text.data();
  size_t read = skip;
  size_t write = 0;
  while (read < size) {
    const void* found = std::memchr(data + read, '\r', size - read);
    const size_t end = found ? static_cast<size_t>(static_cast<const char*>(found) - data) : size;
    if (write != read) std::memmove(data + write, data + read, end - read);
    write += end - read;
    read = end;
    if (read < size) {
      data[write++] = '\n';
      ++read;
      if (read < size && data[read] == '\n') ++read;
    }
  }
  text.resize(write);
}

// Tokens are looked for eight bytes at a time: numbers in the files are padded with runs of blanks.
constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Fu;
constexpr uint64_t kHighBits = 0x8080808080808080u;
constexpr uint64_t EachByte(unsigned char b) {
  return 0x0101010101010101u * b;
}

uint64_t LoadWord(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// The high bit of each byte of `word` that is not a separator (above ' '), and of no other: exact for
// every byte, as no sum carries into the next byte.
uint64_t NonSeparatorBits(uint64_t word) {
  return (((word & kLowBits) + EachByte(0x7F - ' ')) | word) & kHighBits;
}

// The high bit of each byte of `word` that is a line end.
uint64_t LineEndBits(uint64_t word) {
  const uint64_t other = word ^ EachByte('\n');
  return ~(((other & kLowBits) + kLowBits) | other) & kHighBits;
}

// The number of bits set in a few line-end bits (std::popcount is a library call on the baseline target,
// and there is seldom more than one line end in a run of separators).
int LineEndCount(uint64_t bits) {
  int n = 0;
  for (; bits != 0; bits &= bits - 1) ++n;
  return n;
}

// The high bits of the bytes before byte number `bit / 8` (the first byte is the lowest).
uint64_t BytesBelow(int bit) {
  return (uint64_t{1} << (bit & ~7)) - 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------- reader

TextReader::TextReader(const std::string& path) : path_(path) {
  Load(ReadWholeFile(path));
}

TextReader TextReader::FromText(std::string_view text, std::string path) {
  TextReader r;
  r.path_ = std::move(path);
  r.Load(std::string(text));
  return r;
}

void TextReader::Rewind() {
  pos_ = 0;
  line_ = 1;
}

TextReader::TextReader(TextReader&&) noexcept = default;
TextReader& TextReader::operator=(TextReader&&) noexcept = default;
TextReader::~TextReader() = default;

void TextReader::Load(std::string bytes) {
  // UTF-8 text (nearly every file) is kept in the buffer it was read into; only a file in Windows-1252
  // is converted into a new one.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  const size_t bom = std::string_view(bytes).substr(0, kBom.size()) == kBom ? kBom.size() : 0;
  if (IsValidUtf8(std::string_view(bytes).substr(bom))) {
    text_ = std::move(bytes);
    NormaliseLineEnds(text_, bom);
  } else {
    text_ = DecodeUtf8Or1252(bytes);
    NormaliseLineEnds(text_, 0);
  }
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

void TextReader::SkipToToken() {
  const char* const data = text_.data();
  const size_t size = text_.size();
  size_t pos = pos_;
  // Separators, counting the line ends passed.
  for (;;) {
    if (size - pos < 8) {
      for (; pos < size && IsSeparator(data[pos]); ++pos)
        if (data[pos] == '\n') ++line_;
      break;
    }
    const uint64_t word = LoadWord(data + pos);
    const uint64_t token = NonSeparatorBits(word);
    const uint64_t lineEnds = LineEndBits(word);
    if (token == 0) {
      line_ += LineEndCount(lineEnds);
      pos += 8;
      continue;
    }
    const int first = std::countr_zero(token);
    line_ += LineEndCount(lineEnds & BytesBelow(first));
    pos += static_cast<size_t>(first / 8);
    break;
  }
  pos_ = pos;
}

std::string_view TextReader::NextToken() {
  SkipToToken();
  const char* const data = text_.data();
  const size_t size = text_.size();
  size_t pos = pos_;
  const size_t start = pos;
  // The token, up to the next separator.
  for (;;) {
    if (size - pos < 8) {
      while (pos < size && !IsSeparator(data[pos])) ++pos;
      break;
    }
    const uint64_t separators = ~NonSeparatorBits(LoadWord(data + pos)) & kHighBits;
    if (separators == 0) {
      pos += 8;
      continue;
    }
    pos += static_cast<size_t>(std::countr_zero(separators) / 8);
    break;
  }
  pos_ = pos;
  return std::string_view(text_).substr(start, pos - start);
}

void TextReader::Fail(const std::string& what, std::string_view token) const {
  constexpr size_t kShown = 40;
  std::string shown(token.substr(0, Utf8CharsLength(token, kShown)));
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
// A plain number is read straight from the text: when it stops at a separator it is the whole token, whose
// end need not be looked for first. Anything else goes the way of the whole token.
template <typename T, const char* (*ReadPlain)(const char*, const char*, T&)>
bool TextReader::ReadPlainToken(T& value) {
  SkipToToken();
  const char* const first = text_.data() + pos_;
  const char* const last = text_.data() + text_.size();
  const char* const stop = ReadPlain(first, last, value);
  if (stop == nullptr || (stop != last && !IsSeparator(*stop))) return false;
  pos_ += static_cast<size_t>(stop - first);
  return true;
}

double TextReader::ReadDouble() {
  if (double plain; ReadPlainToken<double, ReadPlainDouble>(plain)) return plain;
  std::string_view token = NextToken();
  if (token.empty()) return 0;
  std::optional<double> v = TryParseDouble(token);
  if (!v) Fail(TryParseFloat(token) ? "Number out of range" : "Invalid numeric format", token);
  return *v;
}

float TextReader::ReadSingle() {
  if (float plain; ReadPlainToken<float, ReadPlainSingle>(plain)) return plain;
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
  if (maxLen > 0) rest = rest.substr(0, Utf8CharsLength(rest, maxLen));
  pos_ += rest.size();
  return std::string(rest);
}

std::string_view TextReader::PeekLine() const {
  return std::string_view(text_).substr(pos_, LineEnd() - pos_);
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

void RequireFiniteForFile(long double value, std::string_view path) {
  if (std::isfinite(value)) return;
  std::string where = path.empty() ? std::string("a file") : "\"" + std::string(path) + "\"";
  throw ENonFiniteValue("A value that is not a finite number cannot be written to " + where);
}

TextWriter::TextWriter(const std::string& path, Mode mode) : path_(path), mode_(mode) {
  if (mode_ == Mode::Rewrite) {
    atomic_ = std::make_unique<AtomicFile>(path_);
    capacity_ = kFlushSize + kFlushSize / 2;  // room for what is kept until a flush, made once
    buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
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
  if (used_ == 0) return;
  if (atomic_) {
    atomic_->Write(std::string_view(buffer_.get(), used_));
  } else if (append_) {
    if (std::fwrite(buffer_.get(), 1, used_, append_) != used_)
      throw EInOutError("Cannot write \"" + path_ + "\": " + ErrnoText());
  }
  used_ = 0;
}

char* TextWriter::MakeRoom(size_t bytes) {
  if (!open_) Fail("File not open:");
  if (capacity_ - used_ < bytes) {
    Flush();
    if (capacity_ < bytes) {
      capacity_ = std::max(bytes, size_t{256});
      buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
    }
  }
  return buffer_.get() + used_;
}

TextWriter& TextWriter::Write(std::string_view s) {
  char* at = Room(s.size());
  if (!s.empty()) std::memcpy(at, s.data(), s.size());
  used_ += s.size();
  return Written();
}

TextWriter& TextWriter::Write(char c) {
  *Room(1) = c;
  ++used_;
  return Written();
}

TextWriter& TextWriter::WriteInt(int64_t value, int width) {
  return Write(FormatInt(value, width));
}

TextWriter& TextWriter::WriteFixed(long double value, int width, int decimals) {
  if (!open_) Fail("File not open:");
  if (!std::isfinite(value)) RequireFiniteForFile(value, path_);
  scratch_.clear();
  AppendFixed(scratch_, value, width, decimals);
  return Write(scratch_);
}

template <typename Put, typename Append>
TextWriter& TextWriter::WriteFixedBy(Put put, Append append, double value, int width, int decimals,
                                     char after) {
  if (!open_) Fail("File not open:");
  if (!std::isfinite(value)) RequireFiniteForFile(value, path_);
  char* const at = Room(static_cast<size_t>(std::max(width, 0) + kNumberRoom + 1));
  if (char* end = put(at, value, width, decimals)) return WrittenTo(end, after);
  scratch_.clear();
  append(scratch_, value, width, decimals);
  if (after != '\0') scratch_ += after;
  return Write(scratch_);
}

TextWriter& TextWriter::WriteFixed(double value, int width, int decimals, char after) {
  auto append = [](std::string& out, double v, int w, int d) { AppendFixed(out, v, w, d); };
  return WriteFixedBy(PutFixed, append, value, width, decimals, after);
}

TextWriter& TextWriter::WriteExactFixed(double value, int width, int decimals, char after) {
  auto append = [](std::string& out, double v, int w, int d) { AppendExactFixed(out, v, w, d); };
  return WriteFixedBy(PutExactFixed, append, value, width, decimals, after);
}

TextWriter& TextWriter::WriteDefault(double value) {
  RequireFiniteForFile(value, path_);
  return Write(FormatPascalDefault(value));
}

TextWriter& TextWriter::Writeln(std::string_view s) {
  char* at = Room(s.size() + 2);
  if (!s.empty()) std::memcpy(at, s.data(), s.size());
  std::memcpy(at + s.size(), "\r\n", 2);
  used_ += s.size() + 2;
  return Written();
}

void TextWriter::Prepare() {
  if (!open_ || !atomic_) return;
  Flush();
  atomic_->Prepare();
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
