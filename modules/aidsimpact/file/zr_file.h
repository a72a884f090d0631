#pragma once
// The AIDS-impact data file (".OKU"): one text file per projection with the module's inputs and the
// results of its last calculation. Line-oriented: a head of ten lines, 26 yearly series, then optional
// items (validity, source notes, the dual-orphan pair, orphan totals and orphans by age, new orphans,
// the care costs and two more inputs, then the orphans' risk table with the care-cost notes), each a label
// line followed by its value lines. Label lines are skipped on reading; what counts is the order of the
// items, the number of values and the line breaks.
// A file may end after any complete optional item: the data object keeps its creation values for the rest.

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
// its last complete optional item). True: refused, after the message has been shown under caption 1360:
// the first line is not the header (text 96), the years differ from the shared years (text 98), or the
// file could not be read at all: it cannot be opened, a number is not a number, its span is not 0..101
// years (text 96). The data object is then partly filled; the caller frees it.
bool ReadZRDataFile(int p, const std::string& fileName);
