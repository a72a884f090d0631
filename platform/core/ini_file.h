#pragma once
// INI files with the Windows private-profile rules: sections and keys are found case-insensitively,
// values are taken as written (no unquoting beyond that the reader of a value may do), and every
// section and key that the program does not know is kept when the file is written again.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class IniFile {
public:
  // A settings file is a few kilobytes; one larger than this is no settings file and is not read (every
  // line of it would be held in memory, several times its size).
  static constexpr size_t kMaxIniBytes = 4u << 20;

  // Reads the file when it exists (a missing file is an empty INI). A file that exists but cannot be read,
  // or is larger than kMaxIniBytes, throws EInOutError.
  explicit IniFile(std::string path);

  const std::string& FileName() const { return path_; }

  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  // Reads the value as an integer; a missing key or a value that is not an integer answers def.
  // Like GetPrivateProfileInt: an optional sign, then decimal digits or "$"/"0x" and hex digits, read as
  // far as they go ("12abc" is 12); a value with no leading digit ("abc", "") or out of range is not one.
  long ReadInteger(std::string_view section, std::string_view key, long def) const;
  // "0" is false, any other integer (read as ReadInteger reads it) true; anything else answers def.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  // "." is the decimal point whatever the locale; the whole value must be a number, else def.
  double ReadFloat(std::string_view section, std::string_view key, double def) const;

  // Changes the value of an existing key in place, else appends the key at the end of its section (a new
  // section goes at the end of the file). Line breaks in the texts become blanks, so that a value can
  // never add lines, keys or sections of its own. An empty key is ignored. Kept in memory: UpdateFile
  // writes the file.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, long value);
  void WriteBool(std::string_view section, std::string_view key, bool value);  // "1" / "0"
  void WriteFloat(std::string_view section, std::string_view key, double value);

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::vector<std::string> ReadSection(std::string_view section) const;  // key names in file order
  std::vector<std::string> ReadSections() const;  // each name once, as first written, in file order
  // Both remove every duplicate too, so that a later copy of the section or key does not show through.
  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view key);

  // Writes the whole file atomically; throws EInOutError on failure.
  void UpdateFile();

private:
  struct Entry {
    std::string key;  // empty for a line kept verbatim (comment or blank)
    std::string value;
    std::string raw;
  };
  struct Section {
    std::string name;
    std::string raw;  // the header line as read, written back unchanged
    std::vector<Entry> entries;
  };
  Section* FindSection(std::string_view name);
  const Section* FindSection(std::string_view name) const;
  const Entry* FindEntry(std::string_view section, std::string_view key) const;
  void Parse(std::string_view text);

  std::string path_;
  std::vector<Entry> preamble_;
  std::vector<Section> sections_;
};

}  // namespace plat
