#pragma once
// The program-costing data file (".PC"): a tagged CSV file whose block tags come from
// "TagIndex/PCTagIdx.csv" of the program folder. After the header block come the detail costing (per
// program area its label row and 50 year rows) and the training and curriculum types of every area. Year
// rows hold the health-system years from the first year of analysis through the final costing year of the
// projection's core, from column 3 on.

#include <string>

#include "platform/core/errors.h"

// A file that is not a program-costing data file of this version or of these years.
class PC_EFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

// Columns of a written file: at least 83 (80 training parameters from column 3), more when the costing
// years need them.
int PCFileColCount(int firstYrOXAIndex, int finalYrCostingIndex);

// Reads the file into projection p's data. False when it was read; true when it was refused (the reason
// has been shown under caption text 1360): a wrong title, version or years, and also any other fault (a
// cell that is not a number, a type count above 50, a missing file), so that the caller frees the slot.
bool ReadPCDataFile(int p, const std::string& FileName);
// Writes projection p's file; the file is replaced only when the whole write succeeded.
void WritePCDataFile(int p, const std::string& FileName);
