#pragma once
// The HIV-vaccine data file (".HV"): one positional text file with every input and every result of one
// projection. The writer emits a fixed sequence of label, heading, row-label, empty and number lines; the
// reader walks the same sequence and takes every number by its position. Labels, headings and row labels
// are only skipped, so a file written under one language reads under any other.
//
// The writer always writes layout 1.2; the reader also takes the older layouts 1.0 and 1.1, which lack some
// rows and trailing sections: such a file may end after its source notes or after any of the groups that
// follow them. A file of layout 1.2 holds every group. Anywhere else a file that ends (or whose last line has
// no line end, or whose count of note lines runs past its end) was cut short, and is refused whole.

#include <string>

#include "platform/core/errors.h"

// A file this module cannot take: the message is shown under caption 1360.
class HV_EFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

// The first line of every file.
extern const char* const HV_FileTitle;

// Reads the file into projection p, whose data object the caller has just created with the shared years.
// False when the whole file was read. True when the file was refused: its first line is not the title, its
// version is not a number, its years differ from the open projections', it was cut short (text 5028), or a
// numbered block holds a row-number line that is not one, or the file cannot be opened or read (a number
// token that does not convert, a year span beyond the arrays, a bad row number of an intervention block);
// the message (text 954, 956 or 5028 and the file name) has then been shown. A missing file is thus left out
// of a projection like every other module's.
bool ReadHVDataFile(int p, const std::string& fileName);

// Writes projection p's data object to the file, replacing it only when the whole write succeeded. A
// projection longer than 101 years or a base year index outside 0..255 raises plat::ERangeError before the
// file is touched; write errors pass on (the previous file stays as it was).
void WriteHVDataFile(int p, const std::string& fileName);
