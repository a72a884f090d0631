#pragma once
// The fiscal-space data file (".FS"): a tagged CSV file whose block tags come from "TagIndex/FSTagIdx.csv"
// of the program folder. After the header block come the source notes of the three input sheets, the
// scenario names, the baseline data, the GDP of every year, the scenario assumptions and the results (ten
// financial indicators and six fiscal-space-for-health series by scenario, one row each, year indexes
// 1..Y from column 3 on). Reals are written in full, so a file reads back to exactly what was saved. A file
// without the GDP block (written before it was kept) takes the years other than the baseline year from the
// country's defaults.

#include <string>

#include "platform/core/errors.h"

// A file that is not a fiscal-space data file of this version or of these years.
class FS_EFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

// Reads the file into projection p's data. False when it was read; true when it was refused (the reason
// has been shown under caption text 1360): a wrong title, version or years, and also any other fault (a
// cell that is not a number, a count out of range, a missing file), so that the caller frees the slot.
bool ReadFSDataFile(int p, const std::string& FileName);
// Writes projection p's file; the file is replaced only when the whole write succeeded.
void WriteFSDataFile(int p, const std::string& FileName);
