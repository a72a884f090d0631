#pragma once
// CSV fields as the tagged data files and exports write them (RFC 4180 style): fields separated by a
// delimiter, a field holding the delimiter, a quote or a line break is enclosed in quotes with inner
// quotes doubled.

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Splits one record. Quoted fields may hold the delimiter and doubled quotes.
std::vector<std::string> SplitCsvLine(std::string_view line, char delimiter = ',');
// Quotes a field when it needs it (holds the delimiter, a quote or a line break), or always when `always`
// is set; inner quotes are doubled.
std::string QuoteCsvField(std::string_view field, char delimiter = ',', bool always = false);
std::string JoinCsvLine(const std::vector<std::string>& fields, char delimiter = ',');
// Splits a whole text into records; a quoted field may span lines. CR LF or LF ends a record.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text, char delimiter = ',');

}  // namespace plat
