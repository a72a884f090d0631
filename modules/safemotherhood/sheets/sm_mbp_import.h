#pragma once
// The mother-baby package import: 75 fixed cells of the current package's cost workbook into entries
// 1..75 of the projection's SM_MBPDataArray, and 75 of the ideal package's into 76..150. Each workbook has
// the sheets "Summary", "Hospital" and "Health Centre":
//   Summary        records 57..75 and 111..129, field 9  -> o+1..o+19, o+20..o+38
//   Hospital       records 29..47, field 8               -> o+39..o+57
//   Health Centre  records 29..46, field 8               -> o+58..o+75     (o = 0 current, 75 ideal)
// A sheet is read as a table whose header row is the first row of its used range (the smallest rectangle
// holding every cell with a value): record r is the r-th row below that row and field f the f-th column
// counted from the range's first column. An .xls workbook (a compound document) is read with FreeXL, any
// other file as an .xlsx workbook. A cell's value is its number, or its text read as a number with "." as
// the decimal separator; an empty cell or a text that is no number is an error.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TSMData;

// One sheet of a workbook as a table of cell texts, addressed by record and field.
class SM_TWorkbookSheet {
public:
  // Cell (row, column) of the sheet, both from 1; numeric cells as numbers.
  void Put(int row, int col, std::string text, bool isNumber, double number);
  // The number in field f of record r; plat::EConvertError when it is empty or no number.
  double Number(int record, int field) const;

private:
  struct TCell {
    std::string text;
    bool isNumber = false;
    double number = 0;
  };
  std::map<std::pair<int, int>, TCell> cells_;
  int top_ = 0, left_ = 0;  // first row and column of the used range
};

// The sheet named `sheet` of the workbook at `path`; plat::EInOutError when the file or the sheet cannot be
// read.
SM_TWorkbookSheet ReadSMWorkbookSheet(const std::string& path, const std::string& sheet);

// Reads both workbooks into projection p; an empty (or blank) path is skipped. A failure in the current
// workbook shows text 1287 (caption 1508) and goes on with the ideal one; a failure in the ideal one shows
// text 1288. Cells read before a failure keep their new values, the others their old ones. Sets neither
// DataChanged nor ProjectionValid.
void ImportSMMBPWorkbooks(int p, const std::string& CurrFile, const std::string& IdealFile);

// Where entry k (1..75, the same for both workbooks) of the import lies in a workbook whose sheets start
// in cell A1, as a spreadsheet writes it: "Summary!I58", "'Health Centre'!H30".
std::string SMWorkbookCellOfEntry(int k);

// The workbook cells that budget item 2..21 is worked out from, as the planner reads them: the current
// budget is the signed sum of these cells of the current workbook (items 2..6 shares of items 7..16), the
// ideal budget mostly the same cells of the ideal workbook (the estimate's ideal budgets of items 17, 19
// and 20 take off the current budget of items 9, 11 and 12 instead of the ideal workbook's cell). E.g.
// item 13: "Summary!I68 - Hospital!H40 - ...".
std::string SMWorkbookCellsOfItem(int item);

// What a planner must know to give the module its workbooks: the sheets and cells read, where the program
// reads them from (the paths of the configuration) and, per budget item, the cells it comes from. Lines
// in the current language.
std::vector<std::string> SMWorkbookLayoutLines();

// The current budget of each budget item 2..21 from the current workbook's cells (the cells
// SMWorkbookCellsOfItem names), in the scaled units (currency units / Scaler): Set(item, value) takes each
// value as it is worked out and answers the value the later items are to use (a grid answers it as it shows
// it).
void SMWorkbookCurrentBudgets(const TSMData& d, const std::function<double(int item, double v)>& Set);
// Stores projection p's current budgets (CurrPropBudget, in currency units) from its workbook cells, as the
// budget editor's OK would: so that a workbook read in the configuration is the current budget at once.
void SMTakeWorkbookCurrentBudgets(int p);
