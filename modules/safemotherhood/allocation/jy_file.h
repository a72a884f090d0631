#pragma once
// The allocation data file (".JY"): a short text of labels and values: title, version, the years, the
// validity, the four indicator boxes' items, the three new expenditures and the source note. The first-year
// expenditures are not kept: the display recomputes them from the other modules every time it opens.

#include <string>

#include "platform/core/errors.h"

// A data file this projection cannot take; the message says why and names the file.
class JY_EFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

constexpr const char* JY_FileTitle = "Quinbrel data file  - The TALVEK Project";

// The number of items of each indicator box (1 family planning, 2 post-abortion care, 3 safe motherhood,
// 4 child survival).
int JYBoxItemCount(int box);

// Writes projection p's data into fileName. Errors pass to the caller.
void WriteJYDataFile(int p, const std::string& fileName);

// Fills projection p's data object from fileName. False: read. True: refused, after the message has been
// shown under caption 1360: text 14 when the file's years differ from the shared years, text 5028 when it was
// cut short (it ends before any of its entries or the note lines it counts, or without its last line end),
// text 5029 for a value no editor could have stored (a box item outside its list, a valid flag other than 0
// or 1), text 13 for anything else (title, version, a span of more than 101 years, a number that is not one,
// a file that cannot be opened). The object is then partly filled; the caller frees it.
bool ReadJYDataFile(int p, const std::string& fileName);
