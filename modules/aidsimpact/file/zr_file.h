#pragma once
// The AIDS-impact data file (".OKU"): one text file per projection with the module's inputs and the
// results of its last calculation. Line-oriented: a head of ten lines, 26 yearly series, then optional
// items (validity, source notes, the dual-orphan pair, orphan totals and orphans by age, new orphans,
// the care costs and two more inputs, then the orphans' risk table with the care-cost notes), each a label
// line followed by its value lines. Label lines are skipped on reading; what counts is the order of the
// items, the number of values and the line breaks.
// Every line is written whole, ending with CR LF. A file of the version written (4.1) holds every item up to
// the undernourished share; files of version 4.0 and before may end after the yearly series or after any
// complete item that follows them, and files of any version may end before the risk table and the care-cost
// notes (added later under the same version): the data object keeps its creation values for the rest. A file
// that ends anywhere else (inside an item, a line or a count of note lines) was cut short and is refused.

#include <string>

#include "platform/core/errors.h"

// A data file this projection cannot take.
class ZR_EFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

constexpr const char* ZR_FileHeader = "AIDS Impact Module Data File - The TALVEK Project";

// Writes projection p's data into fileName (written to a temporary file first, which replaces the old
// file only when the whole write succeeded). Changes nothing in the data object. Errors
// (plat::EInOutError) pass to the caller; the earlier file is then untouched.
void WriteZRDataFile(int p, const std::string& fileName);

// Fills projection p's freshly created data object from fileName. False: read (to its end, or to the end of
// an item where its version may end). True: refused, after the message has been shown under caption 1360:
// the first line is not the header (text 96), the file was cut short (text 5028), the years differ from the
// shared years (text 98), or the file could not be read at all: it cannot be opened, a number is not a
// number, its span is not 0..101 years (text 96). The data object is then partly filled; the caller frees it.
bool ReadZRDataFile(int p, const std::string& fileName);
