#pragma once
// The human-resources data file (".HR"): a tagged CSV file whose block tags come from
// "TagIndex/HRTagIdx.csv" of the program folder. After the header come the staffing method, the results
// and the object-wide inputs, then the staff-type list (one entry per staff type of the health-system
// core), the facility administrative list and the management list. Counts and year columns are those of
// the core's configuration now (staff types, selected regions, facility types, years 1..final
// health-systems year); the file holds none of its own.

#include <string>

#include "platform/core/errors.h"

// A file that is not a human-resources data file of this version or of these years.
class HR_EFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

// Reads the file into projection p's data. False when it was read; true when it was refused (the reason has
// been shown under caption text 1360): a wrong title, version or years, and any other fault too (a missing
// file, a cell that is not a number, a value outside its field: an ID, a count, a Boolean that is not 0 or
// 1, an entry number), so that the handler frees the slot rather than keep half a file.
bool ReadHRDataFile(int p, const std::string& FileName);
// Writes projection p's file. The file is replaced only when the whole write succeeded.
void WriteHRDataFile(int p, const std::string& FileName);
