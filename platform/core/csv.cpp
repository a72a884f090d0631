#include "platform/core/csv.h"

#include <algorithm>
#include <iterator>

namespace plat {

namespace {

// Reads one record from text[pos..] into `fields` (emptied first). A quoted field runs to its closing quote
// (line breaks and doubled quotes included); text after the closing quote up to the delimiter is kept as
// written, and a quote that is never closed takes the rest of the text. Unquoted fields are taken as they
// stand. When `multiLine` is set an unquoted CR LF or LF ends the record and pos moves past it. Text is
// taken in runs, not byte by byte, so that a field costs at most one allocation.
void ReadRecord(std::string_view text, size_t& pos, char delimiter, bool multiLine,
                std::vector<std::string>& fields) {
  fields.clear();
  std::string field;
  bool quoted = false;     // inside quotes
  bool fieldStart = true;  // nothing of the current field read yet
  const size_t size = text.size();
  while (pos < size) {
    if (quoted) {
      const size_t quote = text.find('"', pos);
      if (quote == std::string_view::npos) {
        field.append(text.substr(pos));
        pos = size;
        break;
      }
      field.append(text.substr(pos, quote - pos));
      if (quote + 1 < size && text[quote + 1] == '"') {
        field += '"';
        pos = quote + 2;
      } else {
        quoted = false;
        pos = quote + 1;
      }
      continue;
    }
    if (text[pos] == '"' && fieldStart) {
      quoted = true;
      fieldStart = false;
      ++pos;
      continue;
    }
    // An unquoted run, up to the delimiter or the line end.
    size_t end = pos;
    while (end < size) {
      const char c = text[end];
      if (c == delimiter) break;
      if (multiLine && (c == '\n' || (c == '\r' && end + 1 < size && text[end + 1] == '\n'))) break;
      ++end;
    }
    if (end > pos) {
      field.append(text.substr(pos, end - pos));
      fieldStart = false;
      pos = end;
    }
    if (pos >= size) break;
    if (text[pos] == delimiter) {
      fields.push_back(std::move(field));
      field.clear();
      fieldStart = true;
      ++pos;
      continue;
    }
    pos += text[pos] == '\r' ? 2 : 1;  // the line end
    break;
  }
  fields.push_back(std::move(field));
}

}  // namespace

std::vector<std::string> SplitCsvLine(std::string_view line, char delimiter) {
  size_t pos = 0;
  std::vector<std::string> fields;
  ReadRecord(line, pos, delimiter, false, fields);
  return fields;
}

std::string QuoteCsvField(std::string_view field, char delimiter, bool always) {
  bool needsQuotes = always;
  for (size_t i = 0; i < field.size() && !needsQuotes; ++i) {
    const char c = field[i];
    needsQuotes = c == delimiter || c == '"' || c == '\r' || c == '\n';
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
  // Every record but the last ends at a LF: the list of records is allocated once, and each record once, at
  // its size (its fields are gathered in one vector that keeps its room from record to record).
  std::vector<std::vector<std::string>> records;
  records.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  std::vector<std::string> fields;
  size_t pos = 0;
  // The line end after the last record does not start another one.
  while (pos < text.size()) {
    ReadRecord(text, pos, delimiter, true, fields);
    records.emplace_back(std::make_move_iterator(fields.begin()), std::make_move_iterator(fields.end()));
  }
  return records;
}

}  // namespace plat
