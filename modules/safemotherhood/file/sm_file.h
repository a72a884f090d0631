#pragma once
// The safe-motherhood data file (".SM"): a line-oriented text of labels and values in a fixed order: the
// years and the validity, the options, the workbook paths, the proposed annual budgets by item and year,
// the interactive budget and score values, the workbook cells, the strategic-plan years, the MNPI country,
// the current budgets, the edited MNPI items, the empty flags, the equation set, the post-abortion-care
// option and the source notes. Labels are written for people reading the file and are skipped on reading,
// except the title and the version line.

#include <string>

#include "platform/core/errors.h"

// A data file this projection cannot take; the message says why and names the file.
class SM_EFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

constexpr const char* SM_FileTitle = "Safe Motherhood data file  - The TALVEK Project";

// Writes projection p's data into fileName, replacing the file only when the whole write succeeded (a
// value that is not finite refuses the write before anything on disk changes). Errors pass to the caller.
void WriteSMDataFile(int p, const std::string& fileName);

// Fills projection p's freshly created data object from fileName. False: read. True: refused, after the
// message has been shown under caption 1360: text 1286 when the file's years differ from the shared years,
// text 1285 for anything else that makes the file unreadable (title, version, a span of more than 101
// years, an index beyond its table - the MNPI country, scenario, comparison country, display year or a
// strategic-plan year -, a number that is not one, a file that cannot be opened), text 5028 when the file
// was cut short (it ends before any of its entries or its note lines, or without its last line end), text
// 5029 for a value no editor could have stored. The data object is then partly filled; the caller frees it.
bool ReadSMDataFile(int p, const std::string& fileName);
