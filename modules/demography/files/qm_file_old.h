#pragma once
// The older untagged demography data file, written by the 4.x versions of the program and only read here:
// a projection read from it is saved back in the tagged layout (qm_file.h).
//
// Line 1 begins with "Version", line 2 holds the version number, and from then on the meaning of every line
// follows from its position: the header (years, scale, option lines for the urban/rural split, HIV/AIDS and
// single-year mode), the main body (demographic inputs, urban inputs, HIV/AIDS inputs, population and
// events, urban population, HIV/AIDS results; the urban and HIV/AIDS blocks only when the option lines say
// so), then a run of trailing items that later versions appended, present only as far as a given file
// goes. The population companion is read between trailing items 5 and 6; its name is the data file's name
// with its last three characters replaced by "QMP".
//
// Version tests use a tolerance of 0.0001. The layout changes at 4.1 (deaths by age group), 4.35 (the HIV
// age distribution and sex ratio are stored rather than derived), 4.36 (perinatal transmission by year,
// children's progression schedule as stored), 4.37 (sex ratio at birth by year, the treatment item block)
// and 4.38 (progression schedules of 31 values instead of 21).

#include <cstdint>
#include <string>

namespace plat {
class TextReader;
}

// Reads an untagged data file into projection p, whose data object the caller has created with its
// defaults. file is positioned at the file's first line; fileName is stored as FileName and gives the
// companion's name. Answers QM_ReadOK, QM_ReadRefused or QM_ReadYearsDiffer (qm_file.h):
//   1 refused: line 1 does not begin with "Version"; line 2 is not a number; p > 1 and the file's
//     single-year option differs from projection 1's; the file ends inside the main body; a span or count
//     read from the file lies outside what the data object holds (years giving a year-index count outside
//     1..101, more than 40 sub-epidemics, a note longer than the rest of the file, an age-pattern or
//     life-table number outside its byte);
//   2 years differ: the open projections share years and the file's first or final year differs.
// A token that is not a number where a value stands raises plat::EInOutError; a companion file shorter
// than the projection needs raises plat::EInOutError as well.
uint8_t ReadQMUntaggedFile(plat::TextReader& file, const std::string& fileName, int p);
