#pragma once
// The population-impact data file of a projection (extension ".XWD"): the sector input variables by year
// and the data-source notes of each sector. The file does not describe the sectors: it follows the loaded
// sector dictionary and can be read only while a dictionary of the same structure is loaded.
//
// Layout (version 1.1; CR LF; names and labels are for people and are skipped when reading):
//    1 "KESSO Module Data File - The TALVEK Project"     7 "Final year"
//    2 "1.1"                                             8 the final year
//    3 the dictionary's file name, upper case            9 empty
//    4 empty                                            10 "Number of Sectors"
//    5 "First year"                                     11 the dictionary's number of sectors
//    6 the first year                                   12 empty
//  then per sector: its name; its number of variables; when 0 one empty line, else per variable its name,
//  one line of FinalIndex values and one empty line;
//  then the notes: a label line (text 1088) and per sector its name, the number k of note lines and the k
//  lines.
// A value is written with the variable's RDec decimals, right-aligned in LDec + RDec + 2 characters; a
// value that fills its field or more gets a blank before it, so that every value reads back on its own.
// Files below version 1.1 have no dictionary-name line, and may end right after their last sector (no
// notes part). Anywhere else a file that ends (or whose last line has no line end, or whose count of note
// lines runs past its end) was cut short, and is refused whole.

#include <string>

#include "platform/core/errors.h"

// The module's file-invalid exception: the reader raises it with the message the user is shown.
class XW_EFileInvalid : public plat::EError {
public:
  using EError::EError;
};

// Writes slot p's data to FileName. The file is replaced only once the whole file was written, so a
// failed save keeps the previous file; the error passes on to the caller.
void WriteXWDataFile(int p, const std::string& FileName);

// Reads FileName into slot p's data object (made for the shared years while a dictionary is loaded).
// Answers False when the file was read, True when it was refused: after showing (caption 1360) text 1100
// when the file names another dictionary, text 1094 + the file name when its years are not the shared
// years, 1096 or 1097 + the file name when its numbers of sectors or variables are not the dictionary's,
// 5028 + the file name when it was cut short, or text 1363, the file name and the cause when it cannot be
// opened or read. The object then holds what
// was read up to that point.
bool ReadXWDataFile(int p, const std::string& FileName);
