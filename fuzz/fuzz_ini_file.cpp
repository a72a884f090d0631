// Fuzz target of plat::IniFile: reads the file, asks for every section and key in every form, then changes
// a few keys, writes the file and reads it again: every value written must read back as it was written.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/core/errors.h"
#include "platform/core/ini_file.h"

namespace {

// What a value written with WriteString reads back as: line breaks become blanks, blanks and tabs around
// it are dropped.
std::string AsReadBack(std::string s) {
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

bool OnOneLine(const std::string& s) {
  return s.find_first_of("\r\n") == std::string::npos;
}

void Check(bool ok) {
  if (!ok) std::abort();  // libFuzzer keeps the input that broke the property
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::Environment::Get().WriteDocument("Fuzz.INI", data, size);
  try {
    plat::IniFile ini(path);
    struct Change {
      std::string section, key, value;
    };
    std::vector<Change> changes;
    size_t keys = 0;
    for (const std::string& section : ini.ReadSections()) {
      Check(ini.SectionExists(section));
      for (const std::string& key : ini.ReadSection(section)) {
        Check(ini.ValueExists(section, key));
        const std::string value = ini.ReadString(section, key, "");
        ini.ReadInteger(section, key, -1);
        ini.ReadBool(section, key, false);
        ini.ReadFloat(section, key, 0.5);
        // Every third key gets its value written back with blanks around it. (A key or section name with a
        // line break inside can only come from a file: the program's own names have none.)
        if (++keys % 3 == 0 && changes.size() < 16 && OnOneLine(section) && OnOneLine(key))
          changes.push_back({section, key, " " + value + "\t"});
      }
    }
    if (keys % 2 == 1) ini.WriteString("Fuzz section", "Fuzz key", "line\r\nbreak=[x]");
    for (const Change& c : changes) ini.WriteString(c.section, c.key, c.value);
    ini.UpdateFile();
    // A file that begins with two byte-order marks keeps the second as text, which the written file (no
    // mark of its own) then begins with and which is taken as its mark when read again.
    if (fuzz::StartsWithTwoBoms(data, size)) return 0;

    const plat::IniFile again(path);
    for (const Change& c : changes) {
      const std::string read = again.ReadString(c.section, c.key, "\x01missing");
      Check(read == ini.ReadString(c.section, c.key, "") && read == AsReadBack(c.value));
    }
    if (keys % 2 == 1) Check(again.ReadString("fuzz SECTION", "fuzz key", "") == "line  break=[x]");
    Check(again.ReadSections() == ini.ReadSections());
  } catch (const plat::EError&) {
  }
  return 0;
}
