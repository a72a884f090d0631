// Fuzz target of plat::TextReader: the input's first byte picks the sequence of reads, the rest is the file.
// Every read must answer or raise plat::EInOutError, and the reader must always come to the end. Strings
// read are whole UTF-8 characters (the reader decodes Windows-1252 files to UTF-8), at most maxLen of them.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/core/codepage.h"
#include "platform/core/errors.h"
#include "platform/core/text_file.h"

namespace {

void CheckCut(std::string_view s, size_t maxLen) {
  // ReadChar reads a byte, as Pascal's Read of a Char does, so a string read after it on the same line may
  // begin inside a character; what follows must be whole characters.
  while (!s.empty() && (static_cast<unsigned char>(s.front()) & 0xC0) == 0x80) s.remove_prefix(1);
  if (!plat::IsValidUtf8(s)) std::abort();
  size_t characters = 0;
  for (char c : s) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  if (maxLen > 0 && characters > maxLen) std::abort();
  if (s.find('\n') != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t script = data[0];
  const std::string path = fuzz::Environment::Get().WriteDocument("Fuzz.txt", data + 1, size - 1);
  try {
    plat::TextReader f(path);
    // Each step reads something or passes a line. Every 32 steps pass at least 8 lines (each of the four
    // script positions comes to a ReadLine and a Readln once), so the whole file is read long before the
    // limit.
    const size_t limit = 16 * size + 64;
    for (size_t step = 0; step < limit && !f.Eof(); ++step) {
      const int op = (script >> ((step % 4) * 2)) & 3;
      try {
        switch ((op + step / 4) % 8) {
          case 0:
            f.ReadInt();
            break;
          case 1:
            f.ReadDouble();
            break;
          case 2:
            f.ReadSingle();
            break;
          case 3:
            f.ReadExtended();
            break;
          case 4:
            CheckCut(f.ReadString(1 + step % 7), 1 + step % 7);
            break;
          case 5:
            CheckCut(f.ReadLine(step % 3), step % 3);
            break;
          case 6:
            f.ReadChar();
            f.SeekEoln();
            break;
          case 7:
            f.SeekEof();
            f.Readln();
            break;
        }
      } catch (const plat::EInOutError&) {
        f.Readln();  // a token that is not a number: go on after its line, as a reader that refuses would
      }
      (void)f.LineNumber();
      (void)f.Eoln();
    }
    if (!f.Eof()) std::abort();
  } catch (const plat::EError&) {
  }
  return 0;
}
