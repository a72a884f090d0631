#include "platform/core/csv.h"

namespace plat {

namespace {

// Reads one record from text[pos..]. A quoted field runs to its closing quote (line breaks and doubled
// quotes included); text after the closing quote up to the delimiter is kept as written, and a quote
// that is never closed takes the rest of the text. Unquoted fields are taken as they stand. When
// `multiLine` is set an unquoted CR LF or LF ends the record and pos moves past it.
std::vector<std::string> ReadRecord(std::string_view text, size_t& pos, char delimiter, bool multiLine) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;     // inside quotes
  bool fieldStart = true;  // nothing of the current field read yet
  while (pos < text.size()) {
    const char c = text[pos];
    if (quoted) {
      if (c == '"') {
        if (pos + 1 < text.size() && text[pos + 1] == '"') {
          field += '"';
          ++pos;
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
      ++pos;
      continue;
    }
    if (c == '"' && fieldStart) {
      quoted = true;
      fieldStart = false;
      ++pos;
      continue;
    }
    if (c == delimiter) {
      fields.push_back(std::move(field));
      field.clear();
      fieldStart = true;
      ++pos;
      continue;
    }
    if (multiLine && (c == '\n' || (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n'))) {
      pos += c == '\r' ? 2 : 1;
      break;
    }
    field += c;
    fieldStart = false;
    ++pos;
  }
  fields.push_back(std::move(field));
  return fields;
}

}  // namespace

std::vector<std::string> SplitCsvLine(std::string_view line, char delimiter) {
  size_t pos = 0;
  return ReadRecord(line, pos, delimiter, false);
}

std::string QuoteCsvField(std::string_view field, char delimiter) {
  bool needsQuotes = false;
  for (const char c : field) {
    if (c == delimiter || c == '"' || c == '\r' || c == '\n') {
      needsQuotes = true;
      break;
    }
  }
  if (!needsQuotes) return std::string(field);
  std::string result = "\"";
  for (const char c : field) {
    if (c == '"') result += '"';
    result += c;
  }
  result += '"';
  return result;
}

std::string JoinCsvLine(const std::vector<std::string>& fields, char delimiter) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += delimiter;
    line += QuoteCsvField(fields[i], delimiter);
  }
  return line;
}

std::vector<std::vector<std::string>> ParseCsv(std::string_view text, char delimiter) {
  std::vector<std::vector<std::string>> records;
  size_t pos = 0;
  // The line end after the last record does not start another one.
  while (pos < text.size()) records.push_back(ReadRecord(text, pos, delimiter, true));
  return records;
}

}  // namespace plat
