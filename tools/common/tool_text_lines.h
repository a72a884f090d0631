#pragma once
// Lines of the tools' own text files read whole: a writer ends every line it writes with a line end, so a
// line the file ends before, or ends inside, shows a file cut short.

#include <cstddef>
#include <string>

#include "platform/core/text_file.h"

// Reads the rest of the current line into `line` and moves past its line end. False when the file ends
// before the line or inside it (no line end follows); `line` then holds what there was. maxLen > 0 keeps at
// most that many characters (a short string), as TextReader::ReadLine does.
bool ReadWholeLine(plat::TextReader& r, std::string& line, size_t maxLen = 0);
