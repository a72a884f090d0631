#include "framework/tagged_csv.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/tagged_csv_cells.h"
#include "framework/text_routines.h"
#include "platform/core/array.h"
#include "platform/core/atomic_file.h"
#include "platform/core/codepage.h"
#include "platform/core/csv.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/numeric.h"
#include "platform/core/paths.h"

namespace {

const std::string kEmpty;

std::string TrimBlanks(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  const size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

// Header block rows, as offsets from the tag row.
constexpr int kTitleRow = 2, kVersionRow = 4, kFirstYearRow = 6, kFinalYearRow = 8, kValidRow = 10;
constexpr int kHeaderRows = 12;  // tag row .. closing empty row, inclusive

}  // namespace

// ---------------------------------------------------------------------------------------------------
// TTaggedCsvTable

TTaggedCsvTable::TTaggedCsvTable(int RowCount, int ColCount) : cols_(std::max(ColCount, 0)) {
  SetRowCount(RowCount);
}

void TTaggedCsvTable::SetRowCount(int Rows) {
  cells_.resize(static_cast<size_t>(std::max(Rows, 0)), std::vector<std::string>(static_cast<size_t>(cols_)));
}

const std::string& TTaggedCsvTable::GetCell(int Row, int Col) const {
  if (Row < 0 || Row >= RowCount() || Col < 0) return kEmpty;
  const auto& row = cells_[static_cast<size_t>(Row)];
  return static_cast<size_t>(Col) < row.size() ? row[static_cast<size_t>(Col)] : kEmpty;
}

void TTaggedCsvTable::SetCell(int Row, int Col, const std::string& Text) {
  plat::CheckRange(Row, 0, RowCount() - 1);
  plat::CheckRange(Col, 0, cols_ - 1);
  auto& row = cells_[static_cast<size_t>(Row)];
  if (row.size() < static_cast<size_t>(cols_)) row.resize(static_cast<size_t>(cols_));
  row[static_cast<size_t>(Col)] = Text;
}

void TTaggedCsvTable::SetInt(int Row, int Col, long long Value) {
  SetCell(Row, Col, std::to_string(Value));
}

void TTaggedCsvTable::SetReal(int Row, int Col, double Value) {
  SetCell(Row, Col, plat::FormatFixed(Value, 0, 2));
}

double TTaggedCsvTable::GetNumber(int Row, int Col) const {
  const std::string text = TrimBlanks(GetCell(Row, Col));
  if (text.empty() || text == "-") return 0.0;
  const auto v = plat::TryParseDouble(text);
  if (!v) {
    // The dictionary's words, the cell as a spreadsheet names it and what it holds.
    throw plat::EConvertError(GetStr(4947) + " " + TaggedCellName(Row, Col) + " = " + GetCell(Row, Col));
  }
  return *v;
}

void TTaggedCsvTable::SaveToFile(const std::string& FName) const {
  plat::AtomicWriteFile(FName, ToText());
}

std::string TTaggedCsvTable::ToText() const {
  std::string text;
  for (const auto& row : cells_) {
    for (int c = 0; c < cols_; ++c) {
      if (c > 0) text += ',';
      const std::string& cell = static_cast<size_t>(c) < row.size() ? row[static_cast<size_t>(c)] : kEmpty;
      text += cell.empty() ? std::string("\"\"") : plat::QuoteCsvField(cell);
    }
    text += "\r\n";
  }
  return text;
}

void TTaggedCsvTable::LoadFromFile(const std::string& FName) {
  auto rows = plat::ParseCsv(plat::DecodeUtf8Or1252(plat::ReadWholeFile(FName)));
  size_t cols = 0;
  for (const auto& r : rows) cols = std::max(cols, r.size());
  // Rows keep the cells the file gave them (a missing cell reads as empty): padding every row to the
  // widest would let one long row and many short ones, a small file, fill the memory.
  cols_ = static_cast<int>(std::min<size_t>(cols, std::numeric_limits<int>::max()));
  cells_ = std::move(rows);
}

// ---------------------------------------------------------------------------------------------------
// Writing

void TTaggedWriter::BeginBlock(int TagNo) {
  Grid.SetCell(Row, 0, Tags.GetTag(TagNo));
  Row += 1;
}

void WriteTaggedHeaderBlock(TTaggedWriter& W, const TTaggedFileLayout& Layout, const TTaggedHeader& Header) {
  const int r = W.Row;
  W.Grid.SetCell(r, 0, W.Tags.GetTag(Layout.HeaderTag));
  W.Grid.SetCell(r + 1, 1, "File title");
  W.Grid.SetCell(r + kTitleRow, 3, Layout.FileTitle);
  W.Grid.SetCell(r + 3, 1, "Version");
  W.Grid.SetReal(r + kVersionRow, 3, 1.0);
  W.Grid.SetCell(r + 5, 1, "First year");
  W.Grid.SetInt(r + kFirstYearRow, 3, Header.FirstYear);
  W.Grid.SetCell(r + 7, 1, "Final year");
  W.Grid.SetInt(r + kFinalYearRow, 3, Header.FinalYear);
  W.Grid.SetCell(r + 9, 1, "Projection valid?");
  W.Grid.SetCell(r + kValidRow, 2, Header.ProjectionValid ? "yes" : "no");
  W.Grid.SetInt(r + kValidRow, 3, Header.ProjectionValid ? 1 : 0);
  W.Row = r + kHeaderRows;
}

void WriteTaggedDataFile(const std::string& FName, const TTaggedFileLayout& Layout,
                         const TTaggedHeader& Header, const TTaggedBlockWriter& WriteBlocks) {
  GB_TStatusScope status(Layout.StatusText);
  const TTagIdx tags(GetTagIndexFileName(Layout.TagIndexFile));
  TTaggedCsvTable grid(GB_TaggedWriteRows, Layout.ColCount);
  grid.SetCell(0, 0, "Tag");
  grid.SetCell(0, 1, "Description");
  grid.SetCell(0, 2, "Notes");
  grid.SetCell(0, 3, "Data");
  TTaggedWriter w{grid, tags, GB_TaggedHeaderTagRow};
  WriteTaggedHeaderBlock(w, Layout, Header);
  if (WriteBlocks) WriteBlocks(w);
  grid.SetRowCount(std::min(w.Row, grid.RowCount()));
  grid.SaveToFile(FName);
}

// ---------------------------------------------------------------------------------------------------
// Reading

bool TaggedFileEndsInHeader(const TTaggedCsvTable& Grid, int HeaderRow, int HeaderRows) {
  if (HeaderRow >= 0) return Grid.RowCount() < HeaderRow + HeaderRows;
  if (Grid.RowCount() >= GB_TaggedHeaderTagRow + HeaderRows) return false;
  if (Grid.RowCount() == 0) return true;
  const std::string& first = Grid.GetCell(0, 0);
  return std::string_view("Tag").substr(0, first.size()) == first;
}

namespace {

void ReadHeaderBlock(TTaggedReader& R, const std::string& FName, const TTaggedFileLayout& Layout,
                     const tagged_detail::RaiseFn& Raise) {
  const int tagRow = R.Row - 1;
  const std::string invalid = GetStr(1363) + " " + FName;
  // A file that ends before the header's closing row was cut short there (before its title, its version or
  // its years), not a file of another kind.
  if (TaggedFileEndsInHeader(R.Grid, tagRow, kHeaderRows)) throw plat::EInOutError(GetStr(5019));
  if (R.Grid.GetCell(tagRow + kTitleRow, 3) != Layout.FileTitle) Raise(invalid);
  if (std::fabs(R.Grid.GetNumber(tagRow + kVersionRow, 3) - 1.0) > 0.0001) Raise(invalid);

  TTaggedHeader h;
  h.FileName = FName;
  const double first = R.Grid.GetNumber(tagRow + kFirstYearRow, 3);
  const double last = R.Grid.GetNumber(tagRow + kFinalYearRow, 3);
  // Years are whole calendar years and module arrays hold at most 101 of them: anything else cannot be a
  // file the module wrote.
  if (first != std::trunc(first) || last != std::trunc(last) || first < 1 || last > 9999 || last < first ||
      last - first >= 101) {
    Raise(invalid);
  }
  h.FirstYear = static_cast<int>(first);
  h.FinalYear = static_cast<int>(last);
  h.NumYears = h.FinalYear - h.FirstYear + 1;
  if (GetGBNumYears() != 0 && (h.FirstYear != GetGBFirstYear() || h.FinalYear != GetGBFinalYear())) {
    Raise(GetStr(137) + " " + FName);
  }
  h.ProjectionValid = R.Grid.GetNumber(tagRow + kValidRow, 3) == 1.0;
  R.Header = h;
  R.HeaderRead = true;
  R.Row = tagRow + kHeaderRows - 1;  // the closing empty row
}

}  // namespace

namespace tagged_detail {

void ReadTaggedDataFile(const std::string& FName, const TTaggedFileLayout& Layout, TTaggedHeader& Header,
                        const TTaggedBlockReader& ReadBlock, const RaiseFn& RaiseFileInvalid) {
  GB_TStatusScope status(Layout.StatusText);
  const TTagIdx tags(GetTagIndexFileName(Layout.TagIndexFile));
  TTaggedCsvTable grid;
  grid.LoadFromFile(FName);
  // Every row the writer writes ends with a line end: a file that ends without one was cut inside its last
  // row, whatever that row seems to hold.
  if (plat::FileExists(FName) && !FileEndsWithLineEnd(FName)) throw plat::EInOutError(GetStr(5019));

  TTaggedReader r{grid, tags, 0, {}, false};
  TTaggedBlocksMet met;
  int progress = 0;
  SetStatusBarProgress(progress);
  int i = 0;
  while (i < grid.RowCount()) {
    int tagNo = 0;
    if (!FindTagIdx(Layout.BlockTagCount, grid.GetCell(i, 0), tagNo, tags)) {
      ++i;
      continue;
    }
    met.Met(tags, tagNo, i);
    r.Row = i + 1;
    if (tagNo == Layout.HeaderTag)
      ReadHeaderBlock(r, FName, Layout, RaiseFileInvalid);
    else if (ReadBlock)
      ReadBlock(r, tagNo);
    // A block reader that consumed nothing still moves the scan on.
    i = std::max(r.Row, i + 1);
    progress = std::min(progress + Layout.ProgressStep, 100);
    SetStatusBarProgress(progress);
  }
  SetStatusBarProgress(100);
  // A file without the header block is not one of the module's files -- unless it ends before the header
  // block could: what it holds is then the start of a file of the module (or nothing), cut short.
  if (!r.HeaderRead) {
    if (TaggedFileEndsInHeader(grid, -1, kHeaderRows)) throw plat::EInOutError(GetStr(5019));
    RaiseFileInvalid(GetStr(1363) + " " + FName);
  }
  Header = r.Header;
}

void ShowFileInvalid(const std::string& Message) {
  GBMessageDlg(Message, GetStr(1360), 0);
}

void ShowFileRefused(const std::string& FName, const std::string& Cause) {
  GBMessageDlg(GetStr(1363) + " " + FName + "\n" + Cause, GetStr(1360), GB_mkOk);
}

}  // namespace tagged_detail
