#pragma once
// Small number and text routines that the readers, grids and charts of every module share: delimited
// fields, number texts, chart scales, trimming, and a few file and folder helpers.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/array.h"
#include "platform/core/codepage.h"

namespace plat {
class TextReader;
class TextWriter;
}  // namespace plat

// ---------------------------------------------------------------------------------------------------------
// Files and folders

// Closes the writer unless it is closed already; an error while closing (the file could not be made
// permanent) throws plat::EInOutError.
void CloseTextFileIfOpen(plat::TextWriter& F);
// True when a file can be created in Dir: probed by creating and deleting a uniquely named temporary file.
bool CheckDirWritable(const std::string& Dir);
// The text of Path from its second-to-last folder separator ("/" or "\") to the end, that separator
// included; the whole Path when it has fewer than two separators. 'C:\A\B\c.PJN' -> '\B\c.PJN'.
std::string GetPathTail(const std::string& Path);

// ---------------------------------------------------------------------------------------------------------
// Numbers for tables and charts

// Chart data block: series 1..10, points 1..101, 4-byte floats.
using GB_TChartData = plat::Array2<float>;
constexpr int GB_ChartSeries = 10;
constexpr int GB_ChartPoints = 101;
GB_TChartData MakeGBChartData();

// Largest and smallest value over the series and points given, adjusted for a value axis: a maximum of 0
// becomes 1, a negative maximum 0; a positive minimum becomes 0 (a negative minimum is kept, so the axis
// reaches down to the data).
void GetDataMinMax(const GB_TChartData& Data, int FirstSeries, int LastSeries, int FirstPoint, int LastPoint,
                   float& Max, float& Min);
// Scale of a chart or table whose largest value is V: Divisor (a power of 1000) to divide values by, and
// the scale text for captions (texts 1498..1503; empty for units; unchanged for scales beyond those).
// A V that is not finite throws plat::ERangeError.
void GetScaleText(std::string& Text, float& Divisor, float V);
// X to the power Y (exponent first) as exp(ln X * Y) for X > 0; 0 and Failed for X <= 0.
float GBPower(bool& Failed, double Y, double X);
// Mask followed by "." and N zeros when N >= 1 ('#,##0' with 2 gives '#,##0.00'); Mask when N <= 0.
void AddDecimalsToMask(const std::string& Mask, int N, std::string& Result);

// ---------------------------------------------------------------------------------------------------------
// Text

// S without leading and trailing blanks (the blank character only).
std::string TrimShortStr(std::string_view S);
// A menu caption as a plain text (a window title): without its keyboard marker, whether "&File" or the
// "文件(&F)" of the languages whose captions carry the key in brackets; "&&" stands for one "&".
std::string WithoutAccelerator(std::string_view S);
// The data file at Path ends with a line end, as every file the program writes does: one that does not
// was cut within its last line. False also when it cannot be read or is empty.
bool FileEndsWithLineEnd(const std::string& Path);
// Reads the rest of the current line into Line and moves past its line end. False when the file ends before
// the line or inside it (no line end follows): every line a writer writes ends with a line end, so the file
// was cut short; Line then holds what there was. MaxLen > 0 keeps at most that many characters (a short
// string), as TextReader::ReadLine does.
bool ReadWholeLine(plat::TextReader& F, std::string& Line, size_t MaxLen = 0);

// The first line of a data file, read as Line from F, where the file's writer writes Title: true when the
// file ends inside it -- what there is, the last of the file and without a line end, is the start of Title --
// so the file was cut short there (an empty file too), rather than being a file of another kind.
bool TitleCutShort(const plat::TextReader& F, std::string_view Line, std::string_view Title);

// Source notes in the data files: a count of lines, then the lines, each read whole.
// The lines that note Note is written as: each of its lines split at the line breaks it holds (CR LF, CR or
// LF), so that every line written is a line its reader reads back. A note typed in a box never holds one, but
// a line that did would be written as several lines under a count of one, and the file could not be read.
std::vector<std::string> NoteLinesForFile(const std::vector<std::string>& Note);
// Reads the next Count lines whole (no count: none) into Lines, in place of what it held. False when the
// file ends before the last of them ends with its line end: the count runs past the end of a file cut short
// (Lines then holds what there was).
bool ReadNoteLines(plat::TextReader& F, int64_t Count, std::vector<std::string>& Lines);
// S trimmed, then its text up to and including the first blank; the whole trimmed text without a blank.
std::string GetFirstWord(std::string_view S);
std::string RemoveCommas(std::string_view S);
std::string RemovePercentSigns(std::string_view S);
// S cut to at most N characters (short strings keep 255), never inside a UTF-8 character.
inline std::string CutChars(std::string_view S, size_t N) {
  return plat::CutToChars(S, N);
}

// The user's number separators (from the desktop's locale; the application installs them, "." and ","
// until then). NormalizeNumberText turns a number typed or pasted in the user's format into the
// program's format ("." decimal point, "," thousand separator).
void SetGBNumberSeparators(const std::string& decimalSeparator, const std::string& thousandSeparator);
std::string NormalizeNumberText(std::string_view S);
// The separators installed by SetGBNumberSeparators.
const std::string& GetGBDecimalSeparator();
const std::string& GetGBThousandSeparator();
std::string NormalizeNumberText(std::string_view S, std::string_view decimalSeparator,
                                std::string_view thousandSeparator);

// Field N (1-based) of Line split at Delim; double quotes protect delimiters, a quoted field loses its
// quotes and a doubled quote inside it stands for one. Empty when Line has fewer than N fields.
std::string GetDelimitedField(std::string_view Line, char Delim, int N);
// Quotes a field for GetDelimitedField when it holds Delim or a quote or would lose blanks at its ends.
std::string QuoteDelimitedField(std::string_view Field, char Delim);
// Field N of Line split at Delim (one or more characters; quotes mean nothing) as a number ("." decimal
// point). Code: 0 when the whole trimmed field is a number, else the 1-based position of the first
// character that is not (1 for an empty or missing field); the answer is then 0.
long double GetDelimitedNumber(std::string_view Line, std::string_view Delim, int N, int& Code);
