#pragma once
// The health-system core's data file (".OQ"): a tagged CSV file whose block tags come from
// "TagIndex/OQTagIdx.csv" of the program folder. After the header block come the analysis indexes, the
// counts, the infrastructure editor's source notes, the scope, the household sizes, the program area, the
// default-type flags, then the lists of facility types, regions, staff types and active interventions
// (each item with its attributes), and last the flag that the configuration has been entered.

#include <string>

#include "platform/core/errors.h"

// A file that is not a health-system core data file of this version or of these years.
class OQ_EFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

// Reads the file into projection p's data. False when it was read; true when it was refused (the reason
// has been shown under caption text 1360): a wrong title, version or years, and also any other fault of
// the file (a cell that is not a number, a count, index or item number outside its bounds, a missing
// file), so that the handler frees the slot rather than keep half a file.
bool ReadOQDataFile(int p, const std::string& FileName);
// Writes projection p's file. The file is replaced only when the whole write succeeded; an error passes
// to the caller and leaves the previous file as it was.
void WriteOQDataFile(int p, const std::string& FileName);
