#pragma once
// Intervention costing's two files per projection, tagged CSV with the tags of "TagIndex/ICTagIdx.csv":
// the data file (".IC": per-intervention inputs, visits and hospital days per case included, the editor's
// source notes and every result of the last calculation, outpatient visits and hospital bed days included;
// a file without the visits and hospital days per case keeps the shipped ones, and a file without the two
// results reads as not calculated) and the ingredient file (".ICI": the values in use of each intervention's
// ingredients and staff, in list order, and the unit costs in use of the price table; a file without the
// unit costs keeps the shipped ones). The caller names the kind; the extension decides nothing.

#include <string>

#include "platform/core/errors.h"

enum class TICFileKind { Data, Ingredients };

// A file that is not an intervention-costing file of this version or of these years, or that cannot be
// read.
class IC_EFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

// Reads one file into projection p's data. False when it was read; true when it was refused (the reason
// has been shown under caption text 1360, naming the file): a wrong title, version or years, a file that
// ends early (a number, row or last line the program writes is missing or cut, text 5019 with the cell; a
// block or section missing, text 5021 with its tag), a count, id or input outside the range its editor
// allows (text 5020 with the cell, the value and the range), an intervention or ingredient given twice in a
// block of the data file (text 5331 with the cell), a cell that is not a number, a missing or unreadable
// file. A result, or an input that the calculation makes itself,
// that no calculation could have given is read as it is and the results are marked to be calculated
// again. Ingredient entries that do not fit the intervention's lists are skipped and reported as a warning.
bool ReadICDataFile(int p, const std::string& FileName, TICFileKind Kind);
// Builds the text of one file of projection p.
std::string ICFileText(int p, const std::string& FileName, TICFileKind Kind);
// Writes the data file and the ingredient file together: both are built and made durable before either
// replaces the old one, so an error leaves both old files as they were.
void WriteICFiles(int p, const std::string& DataFileName, const std::string& IngredientFileName);
// The ingredient file's name beside a data file: the same name with the extension ".ICI".
std::string ICIngredientFileName(const std::string& DataFileName);
