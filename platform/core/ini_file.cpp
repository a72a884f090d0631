/*
 * Holds an INI file in memory, where values are looked up and changed, and writes it back with
 * untouched lines as they were read. Parse keeps the raw text of a line beside the key and value
 * taken from it: lookups use the parsed parts while UpdateFile writes only the raw text, so a
 * change must set both. Lines before the first section header go into the preamble, which lookups
 * do not search. Changes stay in memory until UpdateFile is called.
 */
#include "platform/core/ini_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <unordered_set>

#include "platform/core/atomic_file.h"
#include "platform/core/codepage.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"

namespace plat {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A text written into the file must stay on its line.
std::string OneLine(std::string_view s) {
  std::string result(s);
  std::replace_if(
      result.begin(), result.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return result;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Above both bases, so the digit loop stops at any other character.
  return 99;
}

// Optional sign, then decimal digits or "$"/"0x" and hex digits, as far as they go.
std::optional<long> ParseLeadingInteger(std::string_view s) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  int base = 10;
  bool haveDigit = false;  // the "0" of "0x" counts when no hex digit follows ("0xz" is 0)
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    haveDigit = true;
    i += 2;
  }
  // A negative number may reach one further than a positive one, as the lowest long has no
  // positive counterpart.
  const unsigned long long limit = negative
                                       ? static_cast<unsigned long long>(std::numeric_limits<long>::max()) + 1
                                       : static_cast<unsigned long long>(std::numeric_limits<long>::max());
  unsigned long long value = 0;
  for (; i < s.size(); ++i) {
    const int d = DigitValue(s[i]);
    if (d >= base) break;
    // Tests before multiplying, so that value never passes limit. With limit 127 and base 10,
    // "128" stops at its 8, since 12 > (127 - 8) / 10 = 11, while "127" passes with 12 > 12 false.
    if (value > (limit - static_cast<unsigned>(d)) / static_cast<unsigned>(base)) return std::nullopt;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    haveDigit = true;
  }
  if (!haveDigit) return std::nullopt;
  if (negative) {
    // The lowest long is answered directly, because its magnitude does not fit a long and could
    // not be negated.
    return value == limit ? std::numeric_limits<long>::min() : -static_cast<long>(value);
  }
  return static_cast<long>(value);
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {
  std::error_code ec;
  // A missing file is an empty INI; one that exists but cannot be read is an error, since writing the
  // settings back would otherwise replace it with nothing but defaults.
  if (!std::filesystem::exists(path_, ec)) return;
  // The text is kept decoded, so a file read as Windows-1252 is written back as UTF-8, and a
  // leading BOM is not written again.
  Parse(DecodeUtf8Or1252(ReadWholeFile(path_, kMaxIniBytes)));
}

void IniFile::Parse(std::string_view text) {
  Section* current = nullptr;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const std::string_view trimmed = Trim(line);
    if (!trimmed.empty() && trimmed.front() == '[') {
      std::string_view name = trimmed.substr(1);
      // The last "]" closes the name, so "[a]b] x" names "a]b"; without one the rest of the line
      // is the name.
      const size_t close = name.rfind(']');
      if (close != std::string_view::npos) name = name.substr(0, close);
      sections_.push_back(Section{std::string(Trim(name)), std::string(line), {}});
      current = &sections_.back();
      continue;
    }

    // Comments, blank lines and lines without "=" keep an empty key and survive through their raw
    // text alone.
    Entry entry{{}, {}, std::string(line)};
    // The first "=" divides the line: "k = a=b" gives key "k" and value "a=b".
    const size_t eq = trimmed.find('=');
    if (!trimmed.empty() && trimmed.front() != ';' && eq != std::string_view::npos) {
      entry.key = std::string(Trim(trimmed.substr(0, eq)));
      if (!entry.key.empty()) entry.value = std::string(Trim(trimmed.substr(eq + 1)));
    }
    (current ? current->entries : preamble_).push_back(std::move(entry));
  }
}

// The first match wins. Entries of a later section with the same name are written back but not
// found by lookups.
IniFile::Section* IniFile::FindSection(std::string_view name) {
  for (Section& s : sections_) {
    if (SameText(s.name, name)) return &s;
  }
  return nullptr;
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
  for (const Section& s : sections_) {
    if (SameText(s.name, name)) return &s;
  }
  return nullptr;
}

const IniFile::Entry* IniFile::FindEntry(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  // An empty key is refused here and keyless entries are skipped below, so a comment line is never
  // answered as a value.
  if (s == nullptr || key.empty()) return nullptr;
  for (const Entry& e : s->entries) {
    if (!e.key.empty() && SameText(e.key, key)) return &e;
  }
  return nullptr;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  const Entry* e = FindEntry(section, key);
  return e ? e->value : std::string(def);
}

long IniFile::ReadInteger(std::string_view section, std::string_view key, long def) const {
  const Entry* e = FindEntry(section, key);
  if (e == nullptr) return def;
  // Text after the digits is ignored: "12 months" reads as 12 and "0x1F" as 31. Text without a
  // leading number, or a number too large for a long, gives def.
  return ParseLeadingInteger(e->value).value_or(def);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  const Entry* e = FindEntry(section, key);
  if (e == nullptr) return def;
  const std::optional<long> v = ParseLeadingInteger(e->value);
  // Any number but 0 is true, also "-1"; a word such as "yes" gives def.
  return v ? *v != 0 : def;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double def) const {
  const Entry* e = FindEntry(section, key);
  if (e == nullptr) return def;
  const std::optional<long double> v = TryParseFloat(e->value);
  // Tested after narrowing, since a number such as 1e400 can fit a long double and still be
  // infinite as a double.
  if (!v || !std::isfinite(static_cast<double>(*v))) return def;
  return static_cast<double>(*v);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const std::string k = OneLine(Trim(key));
  if (k.empty()) return;
  const std::string v = OneLine(value);

  Section* s = FindSection(section);
  if (s == nullptr) {
    const std::string name = OneLine(section);
    sections_.push_back(Section{name, "[" + name + "]", {}});
    s = &sections_.back();
  }
  for (Entry& e : s->entries) {
    if (!e.key.empty() && SameText(e.key, k)) {
      // Reads see the trimmed value, as they would after loading the file again, while the raw
      // line keeps the outer blanks. The key keeps the spelling it already had in the file.
      e.value = std::string(Trim(v));
      e.raw = e.key + "=" + v;
      return;
    }
  }
  // After the last line that is not blank, so the blank line that sets the section apart from the next
  // one stays where it is.
  auto at = s->entries.end();
  while (at != s->entries.begin() && Trim(std::prev(at)->raw).empty()) --at;
  // With the lines "a=1", "b=2" and a blank one, the new entry goes in at index 2, before the
  // blank. In a section with no other lines than blank ones it comes first.
  s->entries.insert(at, Entry{k, std::string(Trim(v)), k + "=" + v});
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, long value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  // Written as a digit because ReadBool parses a number; "true" would read back as the default.
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  WriteString(section, key, FormatShortest(value));
}

bool IniFile::SectionExists(std::string_view section) const {
  return FindSection(section) != nullptr;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindEntry(section, key) != nullptr;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section* s = FindSection(section)) {
    for (const Entry& e : s->entries) {
      if (!e.key.empty()) keys.push_back(e.key);
    }
  }
  return keys;
}

std::vector<std::string> IniFile::ReadSections() const {
  std::vector<std::string> names;
  // Names seen so far, in upper case: comparing each section with every name before it would take
  // minutes on a file of a few hundred thousand short sections.
  std::unordered_set<std::string> seen;
  for (const Section& s : sections_) {
    // insert reports whether the name is new, so the first spelling is kept and the names stay in
    // file order.
    if (seen.insert(UpperCase(s.name)).second) names.push_back(s.name);
  }
  return names;
}

void IniFile::EraseSection(std::string_view section) {
  // Removes every section of that name, together with its comments; if only the first went,
  // lookups would start finding the next one.
  std::erase_if(sections_, [&](const Section& s) { return SameText(s.name, section); });
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  Section* s = FindSection(section);
  if (s == nullptr || key.empty()) return;
  // Duplicates of the key go too, else a later one would become visible to reads. Only the first
  // section of the name is changed.
  std::erase_if(s->entries, [&](const Entry& e) { return !e.key.empty() && SameText(e.key, key); });
}

void IniFile::UpdateFile() {
  std::string text;
  auto line = [&text](const std::string& raw) {
    text += raw;
    // Each line ends in CR LF, also the last one and those of a file that came with bare LF; Parse
    // strips both again.
    text += "\r\n";
  };
  for (const Entry& e : preamble_) line(e.raw);
  for (const Section& s : sections_) {
    line(s.raw);
    for (const Entry& e : s.entries) line(e.raw);
  }
  AtomicWriteFile(path_, text);
}

}  // namespace plat
