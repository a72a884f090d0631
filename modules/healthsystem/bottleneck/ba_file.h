#pragma once
// The bottleneck-analysis data file (".BA"): a tagged CSV file whose block tags come from
// "TagIndex/BATagIdx.csv" of the program folder. A header block (title, version, the master ids of the
// tracers in use, the valid flag), the editor notes, the intervention count, the editor's last page, the
// completed and national-target flags, the baseline coverages and total coverage frontiers by
// intervention, then one block per delivery channel. The default tracers and notes are not stored.

#include <string>

#include "platform/core/errors.h"

// A file that is not a bottleneck-analysis data file of this version, or whose tracers differ from those
// of projection 1.
class BA_EFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

// Writes projection p's data; the file is replaced only when the whole write succeeded. A value that is
// not a finite number refuses the save (plat::ENonFiniteValue) before anything on disk changes.
void WriteBADataFile(int p, const std::string& FileName);
// Reads the file into projection p's freshly made data. False when it was read; true when it was refused:
// a wrong title or version, tracers other than projection 1's (text 2400), and also any other fault (a
// cell that is not a number, a count or index out of range, a missing file), each shown under caption
// 1360, so that the caller frees the slot.
bool ReadBADataFile(int p, const std::string& FileName);
