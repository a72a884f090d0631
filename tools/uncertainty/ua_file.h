#pragma once
// The files of an uncertainty analysis: the ".UA" text file of settings and flags beside the projection
// and its ".UAC" companion of 4-byte values (every iteration's 21 indicator rows, then the three bound
// rows), the version probe, the CSV of all iteration values and the bound lines the aggregate uncertainty
// appends to its result file.

#include <string>

#include "platform/core/errors.h"

class UA_EFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

constexpr long double UAFileVersion = 1.60L;

// Writes the ".UA" of slot s and the ".UAC" beside it; both are in place only when both were written.
// Errors reach the caller.
void WriteUADataFile(int s, const std::string& fileName);
// Reads a ".UA" and its ".UAC" into slot s; False when read, True when it could not be (the message has
// been shown). Iteration counts outside 1..1000 and years that do not make 1..101 year indexes refuse the
// file before anything is read from the ".UAC". A file cut short (one that ends before a line its writer
// writes, or inside a line, or a companion shorter than its rows) is refused with text 5028 and the name
// of the file cut; files of earlier versions may end after their data-source labels.
bool ReadUADataFile(int s, const std::string& fileName);
// Reads the ".UAC" beside uaFileName with indicatorCount rows per iteration and per bound; a missing file
// raises plat::EInOutError, one shorter than those rows UA_EFileInvalid (text 5028 and its name) before
// any value is read.
bool ReadUACFile(int s, int indicatorCount, const std::string& uaFileName);
// The version of a ".UA" file; 0 when it is not one or the number cannot be read.
long double GetUAFileVersion(const std::string& fileName);
// The CSV of every iteration's values of slot s.
void ExportUACalculations(int s, const std::string& fileName);
// Appends the lower, median and upper lines of slot s, each year and indicator, to a CSV file.
void AppendUABoundsToCSV(int s, const std::string& label, const std::string& fileName);
