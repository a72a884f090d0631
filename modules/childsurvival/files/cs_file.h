#pragma once
// The child-survival data file (".CS"): all inputs and results of one projection in a tagged text file.
//
//   <Child Survival>
//   <General> ... </General>         title, version 1.00, years, valid flag
//   ... 70 more sections in a fixed order ...
//   </Child Survival>
//
// Numbers are tokens separated by blanks and line ends; reals are written right-aligned in 20 characters
// with 4 decimals and a blank after each. Intervention blocks are keyed by the intervention's master id,
// cause blocks by the cause's display position, maternal lines by the maternal cause's position. Source
// notes are a count of lines and the lines, each read whole. The reader takes the sections in any order,
// leaves the fields of missing sections as they were, and also reads the older section layouts; but every
// file ends with the closing tag and its line end, and every section holds all that its layout writes.

#include <string>
#include <string_view>

#include "platform/core/errors.h"

// A file that this projection cannot take: wrong title or version, other years, other base years, cut
// short.
class CS_EFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

constexpr int CS_NumFileTags = 94;
constexpr int CS_NumWrittenTags = 71;

// Tag number 1..94 of a start-tag line (trailing blanks allowed, case-sensitive); 0 for any other line.
int FindCSFileTag(std::string_view line);
// The tag text of tag number 1..94 (1..71 written in this order, 72..94 the older tags).
std::string GetCSFileTag(int n);

// Writes projection p's data. The file is replaced only when the whole write succeeded; an error (among
// them an intervention list whose master ids the file cannot carry) raises plat::EInOutError and leaves
// the previous file as it was.
void WriteCSDataFile(int p, const std::string& fileName);
// Reads the file into projection p's existing data. False when it was read; true when it was refused, the
// reason having been shown (caption text 1360): an invalid file (wrong title, version, years or base
// years), one cut short (text 5028: it ends before the closing tag, inside a line, or before a section's
// last value, line or counted note line) or one that cannot be read at all (missing, a token that is not a
// number, a position or key out of range). When the projection file being opened is of an older version, the
// user is then asked whether to take the new default effect values (text 1896), with a "don't ask again" box.
bool ReadCSDataFile(int p, const std::string& fileName);
