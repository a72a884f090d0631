#pragma once
// Small services of the demography module shared by its editors, displays, data file and projections:
// labels, the model life table file names, the opening of a text file with the module's messages, the
// life-expectancy range of the model life tables, the share of births by sex and the epidemic-estimate
// output reader. The model fertility age patterns are in fertility_patterns.h.

#include <memory>
#include <string>

#include "platform/core/array.h"

namespace plat {
class TextReader;
class TextWriter;
}  // namespace plat

// Text cut to what a short string holds (255 characters, never inside a character).
std::string QMShortStr(const std::string& s);

// Labels: each copies a language text into `label`; a number outside the list leaves `label` unchanged.
void GetQMSexLabel(int s, std::string& label);              // 0 both sexes, 1 male, 2 female
void GetQMAreaLabel(int a, std::string& label);             // 0 total, 1 urban, 2 rural, 3 empty
void GetQMLifeTableName(int p, int n, std::string& label);  // 1..9 model tables, 10 own table, else "other"
void GetQMASFRTableName(int n, std::string& label);         // 1..4 model patterns, 0 entered, -1 custom
void GetQMASFRTableColLabel(int n, std::string& label);     // the same choices, column headings
void GetQMChildAgeMonthsLabel(int n, std::string& label);   // 1 "<2", 2 "2-3", ..., 18 "34-35"

// Base name of model life table n (1 "CDWest" ... 9 "UNEA", 10 the projection's ModelLifeFileName);
// any other n leaves `name` unchanged. An own name that is not a plain file name (a folder part, "..")
// gives an empty name, which names no table file.
void GetQMLifeTableFileName(int p, int n, std::string& name);

// Opens the text file `name` (found case-insensitively) for reading (mode 1) or for rewriting (any other
// mode; the file is replaced only when the writer is closed). On failure shows the reason (language texts
// 476, 478, 477 or 482 with the name) under caption 475 and answers false with f empty. An empty name
// always fails.
bool OpenQMTextFile(int mode, std::unique_ptr<plat::TextReader>& f, const std::string& name);
bool OpenQMTextFile(int mode, std::unique_ptr<plat::TextWriter>& f, const std::string& name);

// Range of life expectancy at birth covered by every column of model life tables 1..10, both sexes
// (lo starts at 100, hi at 0). False, with the range found so far, as soon as a table file is missing.
bool GetQMLifeTableLERange(int p, float& lo, float& hi);
// The same with OwnTable as the base name of table 10 (a name that is not a plain file name is missing).
bool GetQMLifeTableLERange(const std::string& OwnTable, float& lo, float& hi);

// Share of the births of year index t that are of sex s: b / (b + 100) for s = 1 with b = SexBirthRatio,
// 1 minus that for any other s.
float GetQMBirthSexShare(int p, int t, int s);

// Reads base-year populations into EPPBaseYrPop of projection p from the comma-separated output file of
// the epidemic estimation package: the second field of line 5 into [0], then one record every 19 lines
// (lines 23, 42, 61, ...) into [1], [2], ... A file with more records than places (40) or a field that is
// not a number is refused: the message (text 1363 with the name, caption 475) is shown, EPPBaseYrPop is
// left as it was and the answer is false. A file that cannot be read raises plat::EInOutError.
bool ReadQMEPPBaseYrPop(int p, const std::string& name);
