/*
 * Consumes the full line before cutting it to maxLen, so the excess never surfaces as the next
 * line.
 */
#include "tools/common/tool_text_lines.h"

bool ReadWholeLine(plat::TextReader& r, std::string& line, size_t maxLen) {
  line.clear();
  if (r.Eof()) return false;
  line = r.ReadString();
  if (r.Eof()) return false;
  r.Readln();
  if (maxLen > 0) line = plat::TextReader::FromText(line).ReadString(maxLen);
  return true;
}
