#pragma once
// Numbers in grid cells. A cell stores text; a number is stored in the program's own notation ("." as
// decimal point, no thousands separators, 5 decimals: "1234.50000"), whatever the user's locale, and is
// shown with the cell's own decimals and the user's separators ("1,234.50").

#include <optional>
#include <string>
#include <string_view>

// Formats Value by a float format of the grid: "%.Nf" (N decimals, "." as point, no separators: how cells
// store numbers) or "%.Nn" (N decimals with the user's decimal and thousands separators: how cells show
// them). Rounding is half away from zero on the value's 18 significant digits, as the original grid did.
// Any other format gives the shortest text that reads back to Value.
std::string GBFormatFloat(double Value, std::string_view FloatFormat);
// "%." + N + "n": the display format of a cell with N decimals.
std::string GBDisplayFormat(int Decimals);

// The number of a cell text, or nothing when the text (without surrounding blanks) is not a number in the
// program's notation. An empty text and "-" are not numbers.
std::optional<double> GBCellNumber(std::string_view Text);
// The number of a cell text as the grid reads it: an empty text (or only blanks) and "-" read as 0; any
// other text that is not a number throws plat::EConvertError.
double GBReadCellNumber(std::string_view Text);

// A number typed or pasted in the user's format, made readable: cut to 255 characters, the user's
// separators turned into the program's (NormalizeNumberText), then every "," and, when DropPercent, every
// "%" removed. "1,234.5" -> "1234.5", "12.5%" -> "12.5".
std::string GBCleanNumberText(std::string_view Text, bool DropPercent);
