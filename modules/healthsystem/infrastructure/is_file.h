#pragma once
// The infrastructure data file (".IS"): a tagged CSV file whose block tags come from
// "TagIndex/ISTagIdx.csv" of the program folder. After the header and the editor's source notes come the
// facility method, the requirement tables, the vehicle and communication inputs, the seven result tables
// by facility type and last one block per facility type of the health-system core.
//
// The values per region are written with the id of their region (an id row under the values of the
// baseline per region, the id in column 1 of each row of the scale-up per region) and read back by id, so
// that a change of the core's region selection keeps each region's values. Files without those ids are
// read by position over the regions selected now.

#include <string>

#include "platform/core/errors.h"

// A file that is not an infrastructure data file of this version or of these years.
class IS_EFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

// Reads the file into projection p's data. False when it was read; true when it was refused (the reason
// has been shown under caption text 1360): a wrong title, version or years, and also any other fault
// (a cell that is not a number, a facility number, ID, location level or count outside its bounds, a
// missing file), so that the handler frees the slot rather than keep half a file.
bool ReadISDataFile(int p, const std::string& FileName);
// Writes projection p's file. The file is replaced only when the whole write succeeded; an error passes
// to the caller and leaves the previous file as it was.
void WriteISDataFile(int p, const std::string& FileName);
