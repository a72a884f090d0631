/*
 * Copies fixed cells of two cost workbooks into a projection's SM_MBPDataArray and works out the
 * current budgets from the stored entries. ImportSMMBPWorkbooks takes one workbook after the
 * other; ReadWorkbook loads each sheet into an SM_TWorkbookSheet and stores its cells by a running
 * entry number. The import leaves CurrPropBudget alone: SMTakeWorkbookCurrentBudgets has to follow
 * it. The functions that describe the layout to the planner use kBlocks, ItemEntries and kShares,
 * so kBlocks must change together with the calls in ReadWorkbook.
 */
#include "modules/safemotherhood/sheets/sm_mbp_import.h"

#include <freexl.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <functional>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "modules/safemotherhood/data/sm_names.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/xlsx/xlsx_sheet.h"

namespace {

// Reads an .xls sheet through FreeXL.
SM_TWorkbookSheet ReadXlsSheet(const std::string& path, const std::string& sheet) {
  const void* handle = nullptr;
  if (freexl_open(path.c_str(), &handle) != FREEXL_OK) {
    if (handle) freexl_close(handle);
    throw plat::EInOutError(path + ": not an Excel workbook that can be read");
  }
  // Closes the workbook on every way out from here, the throws included. It is declared after the
  // failed-open branch, which closes its own handle, so no handle is closed twice.
  struct TClose {
    const void* h;
    ~TClose() { freexl_close(h); }
  } close{handle};
  unsigned int count = 0;
  // Without a sheet count the loop finds nothing, and the call ends in the error for a missing
  // sheet.
  if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) count = 0;
  for (unsigned short i = 0; i < count; ++i) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle, i, &name) != FREEXL_OK || !name || sheet != name) continue;
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(handle, i) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK)
      break;
    SM_TWorkbookSheet result;
    for (unsigned int r = 0; r < rows; ++r)
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue cell;
        if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
          throw plat::EInOutError(path + ": a cell of sheet '" + sheet + "' cannot be read");
        // FreeXL counts rows and columns from 0, Put from 1: r = 57, c = 8 becomes row 58, column
        // 9, which is cell I58.
        const int row = static_cast<int>(r) + 1, col = c + 1;
        switch (cell.type) {
          case FREEXL_CELL_INT:
            result.Put(row, col, {}, true, cell.value.int_value);
            break;
          case FREEXL_CELL_DOUBLE:
            result.Put(row, col, {}, true, cell.value.double_value);
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME:
            result.Put(row, col, cell.value.text_value ? cell.value.text_value : "", false, 0);
            break;
          // Other cell types, empty cells among them, are left out, so they neither widen the used
          // range nor count as a number.
          default:
            break;
        }
      }
    return result;
  }
  throw plat::EInOutError(path + ": the workbook has no sheet named '" + sheet + "'");
}

// The cells of one workbook, in the import's reading order, into entries o+1.. of projection p's array.
// Progress: the current workbook's points, then the ideal one's (0: none there).
void ReadWorkbook(int p, const std::string& path, int o) {
  const bool ideal = o > 0;
  // A value of 0 leaves the bar as it is: progress(5, 0) shows 5 for the current workbook, while
  // the ideal one stays at the 60 set by the caller.
  auto progress = [&](int current, int idealValue) {
    if (const int v = ideal ? idealValue : current) SetStatusBarProgress(v);
  };
  // Runs on across the blocks, so the order of the block calls alone decides which entry a cell
  // lands in: 1..38 from Summary, 39..57 from Hospital, 58..75 from Health Centre, each plus o.
  int entry = o;
  auto block = [&](const SM_TWorkbookSheet& s, int first, int count, int field) {
    for (int r = first; r < first + count; ++r)
      SetSMMBPData(p, ++entry, static_cast<float>(s.Number(r, field)));
  };
  progress(5, 0);
  const SM_TWorkbookSheet summary = ReadSMWorkbookSheet(path, "Summary");
  progress(15, 80);
  block(summary, 57, 19, 9);
  progress(20, 90);
  block(summary, 111, 19, 9);
  // Sheets are loaded one at a time, after the cells of the one before are stored. If this sheet
  // is missing, entries o+1..o+38 already hold their new values.
  const SM_TWorkbookSheet hospital = ReadSMWorkbookSheet(path, "Hospital");
  progress(30, 95);
  block(hospital, 29, 19, 8);
  const SM_TWorkbookSheet centre = ReadSMWorkbookSheet(path, "Health Centre");
  progress(40, 100);
  block(centre, 29, 18, 8);
}

}  // namespace

void SM_TWorkbookSheet::Put(int row, int col, std::string text, bool isNumber, double number) {
  if (!isNumber && text.empty()) return;  // an empty cell widens no range
  // The range is updated before the cell goes in: once cells_ is not empty, the initial 0 of top_
  // and left_ would win every min.
  top_ = cells_.empty() ? row : std::min(top_, row);
  left_ = cells_.empty() ? col : std::min(left_, col);
  cells_[{row, col}] = TCell{std::move(text), isNumber, number};
}

// The header row is top_ itself, so record 1 is the row below it, while field 1 is column left_.
// With a range starting in A1, record 57, field 9 is row 58, column 9; starting in row 3 it would
// be row 60. An absent cell and an unreadable text end in the same error.
double SM_TWorkbookSheet::Number(int record, int field) const {
  const auto it = cells_.find({top_ + record, left_ + field - 1});
  if (it != cells_.end()) {
    if (it->second.isNumber) return it->second.number;
    if (const auto v = plat::TryParseDouble(it->second.text)) return *v;
  }
  throw plat::EConvertError("record " + std::to_string(record) + ", field " + std::to_string(field) +
                            " holds no number");
}

// Both formats go through Put, so the used range and the addressing of records follow the same
// rules.
SM_TWorkbookSheet ReadSMWorkbookSheet(const std::string& path, const std::string& sheet) {
  if (plat::IsLegacyXlsFile(path)) return ReadXlsSheet(path, sheet);
  SM_TWorkbookSheet result;
  for (const plat::XlsxCell& c : plat::ReadXlsxSheetCells(path, sheet))
    result.Put(c.row, c.col, c.text, c.isNumber, c.number);
  return result;
}

void ImportSMMBPWorkbooks(int p, const std::string& CurrFile, const std::string& IdealFile) {
  struct TWorkbook {
    const std::string& path;
    int offset, message;
  };
  for (const TWorkbook& w : {TWorkbook{CurrFile, 0, 1287}, TWorkbook{IdealFile, 75, 1288}}) {
    if (w.offset > 0) SetStatusBarProgress(60);
    // No path names no workbook: its entries keep their values (the configuration says what is missing).
    if (w.path.find_first_not_of(' ') == std::string::npos) continue;
    // Each workbook has its own try, so a failure in the current one does not keep the ideal one
    // from being read.
    try {
      ReadWorkbook(p, w.path, w.offset);
    } catch (const std::exception&) {
      GBMessageDlg(GetStr(w.message), GetStr(1508), GB_mkOk);
    }
  }
  SetStatusBarProgress(0);
}

// ---- What the workbooks must hold ----------------------------------------------------------------------

namespace {

struct TBlock {
  const char* sheet;
  int firstEntry, count, firstRecord, field;
};
// The import's reading order (see ReadWorkbook): record r lies on row r + 1 below a header in row 1.
constexpr TBlock kBlocks[] = {
    {"Summary", 1, 19, 57, 9}, {"Summary", 20, 19, 111, 9}, {"Hospital", 39, 19, 29, 8}, {"Health Centre", 58, 18, 29, 8}};

// Gives one letter, so it holds for fields 1..26: 8 is H, 9 is I.
std::string ColumnLetter(int field) {
  return std::string(1, static_cast<char>('A' + field - 1));
}

// The signed entries of the current workbook that each budget item 7..21 sums (item 21 also takes off the
// current budgets of items 13..16): what the planner is told and what the current budgets are worked out
// from.
const std::vector<int>& ItemEntries(int item) {
  // A negative number means that the entry with its absolute value is taken off. Item 13 is entry
  // 11 less entries 49 and 68: Summary!I68 - Hospital!H40 - 'Health Centre'!H40. The first number
  // of a list must be positive, since SMWorkbookCurrentBudgets uses it directly as an index.
  static const std::map<int, std::vector<int>> table = {
      {7, {5, 6, 7, 8, 9}},   {8, {10}},         {9, {3}},          {10, {1}},
      {11, {13}},             {12, {15}},        {13, {11, -49, -68}}, {14, {14, -52, -71}},
      {15, {16, -54, -73}},   {16, {42, 49, 52, 54, 61, 68, 71, 73}},  {17, {22, -3}},
      {18, {20, -1}},         {19, {32, -13}},   {20, {34, -15}},   {21, {21, 23, 30, 33, 35}}};
  static const std::vector<int> none;
  const auto it = table.find(item);
  return it == table.end() ? none : it->second;
}

// Items 2..6: shares of the budgets of items 7..16, as fractions and as the planner reads them (percent).
struct TShare {
  int item;
  // Used for the calculation, while percent is the text shown; the two must be changed together.
  double fraction;
  const char* percent;
};
constexpr TShare kShares[] = {
    {2, 0.01, "1"}, {3, 0.01, "1"}, {4, 0.04, "4"}, {5, 0.02, "2"}, {6, 0.003, "0.3"}};

}  // namespace

// ---- Current budgets from the workbook ------------------------------------------------------------------

void SMWorkbookCurrentBudgets(const TSMData& d, const std::function<double(int item, double v)>& Set) {
  const double S = d.Scaler;
  std::array<double, SM_LastItem + 1> v{};
  // Ascending order matters: item 21 needs the values of items 13..16, and the shares need items
  // 7..16.
  for (int item = 7; item <= SM_LastItem; ++item) {
    // The signed cells in their order (every item's first cell is added).
    const std::vector<int>& entries = ItemEntries(item);
    double cells = d.SM_MBPDataArray[entries.front()];
    for (size_t j = 1; j < entries.size(); ++j) {
      const double m = d.SM_MBPDataArray[std::abs(entries[j])];
      cells = entries[j] < 0 ? cells - m : cells + m;
    }
    double value = cells / S;
    if (item == 21) value = value - (v[13] + v[14] + v[15] + v[16]);
    // Keeps what Set answers rather than what was calculated, so that item 21 and the shares agree
    // with the values the receiver holds.
    v[static_cast<size_t>(item)] = Set(item, value);
  }
  // The shares are taken last, from items 7..16 without 17..21. With T = 200, item 2 gets 2, item
  // 4 gets 8 and item 6 gets 0.6.
  double T = 0;
  for (int i = 7; i <= 16; ++i) T += v[static_cast<size_t>(i)];
  for (const TShare& share : kShares) Set(share.item, share.fraction * T);
}

void SMTakeWorkbookCurrentBudgets(int p) {
  TSMData& d = SMData(p);
  const double S = d.Scaler;
  SMWorkbookCurrentBudgets(d, [&](int item, double v) {
    // Undoes the division by Scaler, as CurrPropBudget is in currency units. The unrounded v is
    // answered, so later items build on full precision.
    d.CurrPropBudget[item] = static_cast<float>(S * v);
    return v;
  });
}

// Entry 20 opens the second block: record 111 + 0, one row further down for the header, gives
// Summary!I112. A k outside 1..75 gives an empty text.
std::string SMWorkbookCellOfEntry(int k) {
  for (const TBlock& b : kBlocks)
    if (k >= b.firstEntry && k < b.firstEntry + b.count)
      // As a spreadsheet writes a reference: a sheet name with a blank in quotes.
      return (std::string(b.sheet).find(' ') == std::string::npos ? std::string(b.sheet)
                                                                   : "'" + std::string(b.sheet) + "'") +
             "!" + ColumnLetter(b.field) + std::to_string(b.firstRecord + (k - b.firstEntry) + 1);
  return {};
}

std::string SMWorkbookCellsOfItem(int item) {
  for (const TShare& share : kShares)
    if (share.item == item) return std::string(share.percent) + " % " + GetStr(4991);
  std::string text;
  // The sign becomes the joining text and the cell is looked up by the absolute entry: item 17
  // with {22, -3} reads "Summary!I114 - Summary!I60".
  for (int e : ItemEntries(item)) {
    if (!text.empty()) text += e < 0 ? " - " : " + ";
    else if (e < 0) text += "- ";
    text += SMWorkbookCellOfEntry(e < 0 ? -e : e);
  }
  if (item == 21) text += " - " + GetStr(4992);
  return text;
}

std::vector<std::string> SMWorkbookLayoutLines() {
  std::vector<std::string> lines{GetStr(4989)};
  for (size_t b = 0; b < std::size(kBlocks); ++b) {
    const TBlock& k = kBlocks[b];
    // The two blocks of "Summary" on one line.
    if (b > 0 && std::string(kBlocks[b - 1].sheet) == k.sheet) continue;
    std::string line = std::string("    \"") + k.sheet + "\": ";
    // Gathers the neighbouring blocks of one sheet, so blocks of the same sheet must stay adjacent
    // in kBlocks. Summary gives "I58-I76, I112-I130": the last row is firstRecord + count, because
    // the header shifts each record down by one.
    for (size_t c = b; c < std::size(kBlocks) && std::string(kBlocks[c].sheet) == k.sheet; ++c) {
      const TBlock& part = kBlocks[c];
      if (c > b) line += ", ";
      line += ColumnLetter(part.field) + std::to_string(part.firstRecord + 1) + "-" + ColumnLetter(part.field) +
              std::to_string(part.firstRecord + part.count);
    }
    lines.push_back(line);
  }
  lines.push_back(GetStr(4990));
  // Items 9..12 and 17..20 share their names: each under its heading, with its number.
  static const std::map<int, int> headings = {{7, 1147}, {13, 1154}, {17, 1158}};
  for (int item = 2; item <= 21; ++item) {
    if (const auto h = headings.find(item); h != headings.end()) lines.push_back("  " + GetStr(h->second));
    std::string name;
    GetSMBudgetItemName(item, name);
    lines.push_back("    " + std::to_string(item) + " " + name + ": " + SMWorkbookCellsOfItem(item));
  }
  return lines;
}
