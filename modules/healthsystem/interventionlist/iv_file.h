#pragma once
// The intervention list's data file (".IV"): which of the 75 interventions are active, by master id. The
// master part of the list is always read again from the shipped tables.
//
//   <Interventions>
//   <General>
//   Interventions Data File
//   Version =  1.00
//   Number of Interventions
//   75
//   </General>
//   <Active Interventions>
//   Intervention Active?
//   <master id> <0 or 1>          (one line per slot 1..75)
//   </Active Interventions>
//   </Interventions>

#include <string>
#include <string_view>

#include "platform/core/errors.h"

// A file that is not an intervention-list data file of this version.
class IV_EFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

// Section number of a tag line: 1 "<General>", 2 "<Active Interventions>", 0 for any other line.
int IsIVSectionTag(std::string_view line);
// Tag text of section 1 or 2.
std::string GetIVSectionTag(int section);

// Reads the file into projection p's list. False when it was read; true when it was refused: a wrong
// title or version, a file that cannot be read at all (missing, a token that is not a number), or one its
// writer could not have written, refused with its reason: a file cut short, that ends before any line its
// writer writes (its closing line included) or inside a line (5019), a section missing (5021) or given
// twice (5381), a list that holds fewer (5330) or more (5330) lines than its count, or gives an intervention
// twice (5331). The reason has then been shown (caption text 1360).
bool ReadIVDataFile(int p, const std::string& FileName);
// Writes projection p's active flags. The file is replaced only when the whole write succeeded; an
// error raises plat::EInOutError and leaves the previous file as it was.
void WriteIVDataFile(int p, const std::string& FileName);
