#pragma once
// The PMTCT data file (".MT"): a line-oriented text of labels and values in a fixed order: years and
// validity, the 53 input variables by year, the treatment option, the result variables 1..26 by year, the
// transmission probabilities, the source notes and the names of the treatment options. Labels are written
// for people reading the file and are skipped on reading, except the title and the version line.
// Every line is written whole, ending with CR LF; a note line holding line breaks is written as the lines it
// holds, and an option name as one line (a line break in it as a blank). A file of version 1.0 may end after
// its years or after the source notes; any other file holds everything, and one that ends early (after a
// line, inside one or inside a count of note lines) was cut short and is refused.

#include <string>

#include "platform/core/errors.h"

// A data file this projection cannot take.
class MT_EFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

constexpr const char* MT_FileHeader = "MTCT data file  - The TALVEK Project";

// Writes projection p's data into fileName (written to a temporary file first, which replaces the old
// file only when the whole write succeeded). Errors pass to the caller; the earlier file is then untouched.
void WriteMTDataFile(int p, const std::string& fileName);

// Fills projection p's freshly created data object from fileName. False: read. True: refused, after the
// message has been shown under caption 1360: text 1080 when the file's years lie outside the shared years,
// text 5028 when it was cut short, text 1079 for anything else that makes the file unreadable (title,
// version, a number that is not one, counts or years beyond the data object, a treatment option outside
// 1..8, a file that cannot be opened).
// The data object is then partly filled; the caller frees it.
bool ReadMTDataFile(int p, const std::string& fileName);
