/*
 * Turns series of yearly values into CSV text, then pivots the finished wide file into pages.
 * TEXOutput holds up to two writers; Open or OpenBatch creates them, WriteIndicatorRow feeds each
 * series to whichever exist, and Close releases them. FormatEXValue alone decides how a number
 * looks, so both forms show the same text for the same value. TransposeEXOutput works from the
 * wide file on disk and not from memory, so it runs after Close and depends on the column order
 * that WriteIndicatorRow writes.
 */
#include "tools/extract/ex_output.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>

#include "framework/language.h"
#include "platform/core/atomic_file.h"
#include "platform/core/codepage.h"
#include "platform/core/csv.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "tools/extract/ex_tree.h"

namespace {

constexpr const char* kProgramVersion = "3.56";
constexpr const char* kDataListSuffix = "_DataList.csv";

// The folder (with its separator) and the file name of a path cut at its first ".".
std::string StemBeforeFirstDot(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  // The search starts behind the last slash, so a dot in a folder name does not cut the path:
  // "/d.x/plain" comes back whole, while "/d/my.out.csv" gives "/d/my".
  const size_t dot = path.find('.', start);
  return dot == std::string::npos ? path : path.substr(0, dot);
}

// A text field of the CSV files: enclosed in quotes (inner quotes doubled) when it holds a comma, a quote
// or a line end, so that a title such as "Kenya, Uganda" stays one field.
std::string Field(const std::string& text) {
  return plat::QuoteCsvField(text);
}

// The header texts, each followed by a comma when `trailing` is set, else joined by commas.
std::string HeaderFields(std::initializer_list<int> texts, bool trailing) {
  std::string line;
  bool first = true;
  for (int t : texts) {
    if (!trailing && !first) line += ",";
    line += Field(GetStr(t));
    // The trailing form matches the rows of WriteIndicatorRow, which also end in a comma. Header
    // and rows then have equally many fields, the last one empty.
    if (trailing) line += ",";
    first = false;
  }
  return line;
}

std::string Trim(std::string s) {
  // A line feed does not count as blank, so one at the end of a quoted text field survives.
  const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t a = 0;
  while (a < s.size() && blank(static_cast<unsigned char>(s[a]))) ++a;
  return s.substr(a);
}

}  // namespace

void EXLeaveNotEstimated(TEXRow& row, int first) {
  // The second bound keeps a large `first` inside the row; a `first` of 1 or less marks nothing.
  // With first = 4 the elements 0 to 2 are marked.
  for (int i = 1; i < first && i <= static_cast<int>(row.size()); ++i)
    row[static_cast<size_t>(i - 1)] = EXNotEstimated;
}

std::string FormatEXValue(double v, int decimals, bool everyValue) {
  // This test must come first: NaN compares false with 1, so it would otherwise be formatted as a
  // number with four decimals.
  if (std::isnan(v)) return {};
  // The signed value is compared, not its size, so negative numbers take four decimals too: -3
  // with decimals 0 gives "   -3.0000", while 1 gives "         1".
  return plat::FormatFixed(v, 10, v >= 1 || everyValue ? decimals : 4);
}

std::string EXDataListName(const std::string& CSVFileName) {
  return StemBeforeFirstDot(CSVFileName) + kDataListSuffix;
}

std::string EXTransposedPageName(const std::string& CSVFileName, int page) {
  return StemBeforeFirstDot(CSVFileName) + "_Trans" + std::to_string(page) + ".csv";
}

std::string GetEXAgeGroupLabel(int g) {
  if (g < 1 || g > 17) return {};
  if (g == 17) return " 80+";
  std::string s = std::to_string((g - 1) * 5) + "-" + std::to_string(g * 5 - 1);
  // Pads "0-4" and "5-9" to the five characters of "10-14", so the labels have equal width.
  if (s.size() < 5) s = " " + s + " ";
  return s;
}

std::string GetEXOrphanTypeLabel(int k) {
  switch (k) {
    case 1:
      return GetStr(65);
    case 2:
      return GetStr(69);
    case 3:
      return GetStr(66);
    case 4:
      return GetStr(70);
    case 5:
      return GetStr(67);
    case 6:
      return GetStr(71);
    case 9:
      return GetStr(76);
    default:
      return {};
  }
}

// The argument is the last age of the group, not a running number: 5, 11 or 17.
std::string GetEXOrphanAgeGroupLabel(int a) {
  switch (a) {
    case 5:
      return GetStr(1516) + " 0-5";
    case 11:
      return GetStr(1516) + " 6-11";
    case 17:
      return GetStr(1516) + " 12-17";
    default:
      return {};
  }
}

void TEXOutput::Open(const std::string& name) {
  CSVFileName = name;
  if (FormExcel) {
    csv_ = std::make_unique<plat::TextWriter>(name);
    std::string head = HeaderFields({1507, 1455, 511, 1532, 1533, 1535}, true);
    for (int y = MinYear; y <= MaxYear; ++y) head += std::to_string(y) + ",";
    csv_->Writeln(head);
  }
  if (DataList) {
    list_ = std::make_unique<plat::TextWriter>(EXDataListName(name));
    list_->Writeln(GetStr(2918) + " " + kProgramVersion);
    // Written without a line end, because AppendDataListRows starts each row with one. Changing
    // only one of the two would join rows or leave blank lines.
    list_->Write(HeaderFields({1507, 1455, 511, 1533, 1549, 2780}, false));
  }
}

// Creates the list whatever DataList and FormExcel say, and leaves CSVFileName as it is.
void TEXOutput::OpenBatch(const std::string& dataListName, const std::string& regionsFile,
                          const std::string& when) {
  list_ = std::make_unique<plat::TextWriter>(dataListName);
  list_->Writeln(GetStr(2918) + " " + kProgramVersion + "  " + GetStr(2919) + "  " + regionsFile + "  " +
                 when);
  list_->Write(HeaderFields({1507, 1455, 511, 1533, 1549, 2780}, false));
}

void TEXOutput::WriteIndicatorRow(const std::string& text, const std::string& label, const TProjObject& prj,
                                  const TIndObject& ind, const TEXRow& row, int decimals, bool everyValue) {
  // Counts calls, not files: a series that goes to both outputs adds one.
  ++SeriesWritten;
  if (csv_) {
    line_.clear();
    // The indicator text is always enclosed in quotes; the other text fields when they need it.
    line_ += Field(prj.filename) + "," + Field(prj.title) + "," + Field(prj.country) + "," +
             Field(GetEXModuleName(ind.ModId)) + "," + plat::QuoteCsvField(text, ',', true) + "," +
             Field(label) + ",";
    for (int y = MinYear; y <= MaxYear; ++y) {
      // A year outside the projection still gets its comma below, which keeps the year columns
      // aligned. A projection of 2002 to 2003 in a file of 2000 to 2003 starts with two empty
      // fields. The last condition keeps the index within the 101 values of the row.
      if (y >= prj.firstyear && y <= prj.finalyear && y - prj.firstyear < 101)
        line_ += FormatEXValue(row[static_cast<size_t>(y - prj.firstyear)], decimals, everyValue);
      line_ += ",";
    }
    csv_->Writeln(line_);
  }
  if (list_) AppendDataListRows(prj, text, label, row, decimals, everyValue);
}

void TEXOutput::AppendDataListRows(const TProjObject& prj, const std::string& text, const std::string& label,
                                   const TEXRow& row, int decimals, bool everyValue) {
  const std::string head = Field(prj.filename) + "," + Field(prj.title) + "," + Field(prj.country) + "," +
                           Field(text + " " + label) + ",";
  // Runs over the projection's own years, not MinYear to MaxYear, so years outside the projection
  // get no row here instead of an empty value.
  for (int y = prj.firstyear, i = 0; y <= prj.finalyear && i < 101; ++y, ++i) {
    line_ = head;
    line_ += std::to_string(y);
    line_ += ",";
    line_ += FormatEXValue(row[static_cast<size_t>(i)], decimals, everyValue);
    list_->Writeln();
    list_->Write(line_);
  }
}

void TEXOutput::WriteUARows(const std::string& text, const TProjObject& prj, const TIndObject& ind,
                            const std::array<TEXRow, 3>& rows, int decimals) {
  // The text numbers are deliberately not ascending: they follow the order of `rows`, so the
  // second row takes 1337 and the third 1336.
  const int labels[3] = {1335, 1337, 1336};
  for (int j = 0; j < 3; ++j)
    WriteIndicatorRow(text, GetStr(labels[j]), prj, ind, rows[static_cast<size_t>(j)], decimals, true);
}

void TEXOutput::Close() {
  if (csv_) csv_->Close();
  if (list_) list_->Close();
  // With both pointers null, a second Close does nothing, and later rows are counted but not
  // written.
  csv_.reset();
  list_.reset();
}

std::vector<std::string> TransposeEXOutput(const std::string& CSVFileName, const TIndList& selection,
                                           int MinYear, int MaxYear) {
  // Whole records: a quoted field may hold commas, quotes and line ends.
  std::vector<std::vector<std::string>> lines =
      plat::ParseCsv(plat::DecodeUtf8Or1252(plat::ReadWholeFile(CSVFileName)));
  // Numbers are padded to ten characters in the file; trimming turns "         1" into "1" for the
  // pages.
  for (auto& l : lines)
    for (auto& f : l) f = Trim(f);
  std::vector<std::string> written;
  if (lines.empty()) return written;
  const auto& header = lines[0];
  // Counting stops at the empty field behind the header's last comma. Four years give 6 + 4 = 10
  // columns, and no value beyond them is copied.
  size_t columns = 0;
  while (columns < header.size() && !header[columns].empty()) ++columns;
  auto field = [](const std::vector<std::string>& l, size_t k) {
    return k < l.size() ? l[k] : std::string();
  };

  // The series in the order of the selection, then of the lines.
  std::vector<std::string> captions;
  std::map<std::string, size_t> seriesOf;
  for (int i = 0; i < selection.Count(); ++i) {
    const TIndObject& ind = *selection.getIndObjectAt(i);
    const std::string module = GetEXModuleName(ind.ModId);
    for (size_t n = 1; n < lines.size(); ++n) {
      const auto& l = lines[n];
      if (field(l, 3) != module || field(l, 4) != ind.Text) continue;
      const std::string key = module + ind.Text + field(l, 5);
      // emplace fails for a key already present, so a series that occurs in several projections
      // gets one caption and one column.
      if (seriesOf.emplace(key, captions.size()).second) captions.push_back(ind.Text + " " + field(l, 5));
    }
  }
  const size_t k = captions.size();
  if (k == 0) return written;

  const int B = std::max(0, MaxYear - MinYear + 1);
  std::vector<std::vector<std::string>> table;
  std::vector<std::string> head = {GetStr(1507), GetStr(1455), GetStr(511), GetStr(384)};
  head.insert(head.end(), captions.begin(), captions.end());
  table.push_back(std::move(head));
  std::string previous;
  size_t blockStart = 0;
  for (size_t n = 1; n < lines.size(); ++n) {
    const auto& l = lines[n];
    if (l.empty() || (l.size() == 1 && l[0].empty())) continue;
    // A block starts when the file name changes, so the lines of one projection must stand
    // together. The test for n == 1 opens the first block even if its name is empty and thus equal
    // to the initial `previous`.
    if (n == 1 || field(l, 0) != previous) {
      previous = field(l, 0);
      blockStart = table.size();
      for (int b = 0; b < B; ++b) {
        std::vector<std::string> row(4 + k);
        row[0] = field(l, 0);
        row[1] = field(l, 1);
        row[2] = field(l, 2);
        row[3] = field(header, 6 + static_cast<size_t>(b));
        table.push_back(std::move(row));
      }
    }
    const auto it = seriesOf.find(field(l, 3) + field(l, 4) + field(l, 5));
    // The block was opened before this test, so a projection without a selected series still gets
    // its rows, with empty values.
    if (it == seriesOf.end()) continue;
    for (int b = 0; b < B; ++b) {
      const size_t col = 6 + static_cast<size_t>(b);
      if (col < columns) table[blockStart + static_cast<size_t>(b)][4 + it->second] = field(l, col);
    }
  }

  // Rounds up: 250 series give (250 + 242) / 243 = 2 pages, and 243 give 485 / 243 = 1.
  const int pages = static_cast<int>((k + EXTransposePageColumns - 1) / EXTransposePageColumns);
  std::string out;
  for (int p = 1; p <= pages; ++p) {
    const size_t first = static_cast<size_t>(p - 1) * EXTransposePageColumns;
    const size_t last = std::min(k, first + EXTransposePageColumns);
    const std::string name = EXTransposedPageName(CSVFileName, p);
    plat::TextWriter w(name);
    for (const auto& row : table) {
      out.clear();
      // The four leading fields are repeated on each page, so a page can be read without the
      // others.
      for (size_t c = 0; c < 4; ++c) out += Field(row[c]) + ",";
      for (size_t c = first; c < last; ++c) {
        out += Field(row[4 + c]);
        if (c + 1 < last) out += ",";
      }
      w.Writeln(out);
    }
    w.Close();
    written.push_back(name);
  }
  return written;
}
