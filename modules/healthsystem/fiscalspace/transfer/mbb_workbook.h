#pragma once
// The budgeting workbook as the transfer sees it: sheets by name, cells by row and column (from 1; column
// 1 is "A"), and a block of cells written in place. MB_TMemoryWorkbook holds one in memory (tests);
// MB_TXlsxWorkbook reads and writes an .xlsx file, changing nothing but the cells written.

#include <map>
#include <string>
#include <utility>
#include <vector>

struct MB_TCell {
  bool isNumber = false;
  double number = 0;
  std::string text;  // a number's text when it is one
  bool Empty() const { return !isNumber && text.empty(); }
  static MB_TCell Number(double v);
  static MB_TCell Text(const std::string& s);
};

class MB_IWorkbook {
public:
  virtual ~MB_IWorkbook() = default;
  virtual std::string FileName() const = 0;
  virtual std::vector<std::string> SheetNames() = 0;
  virtual MB_TCell Cell(const std::string& sheet, int row, int col) = 0;
  // Rows r1..r2 by columns c1..c2 of `sheet` from `values` (row by row); an empty value empties its cell.
  // Every other cell of the workbook stays as it was.
  virtual void WriteBlock(const std::string& sheet, int r1, int c1, int r2, int c2,
                          const std::vector<MB_TCell>& values) = 0;
};

class MB_TMemoryWorkbook : public MB_IWorkbook {
public:
  explicit MB_TMemoryWorkbook(std::string fileName = "MBB.xlsx") : fileName_(std::move(fileName)) {}
  std::string FileName() const override { return fileName_; }
  std::vector<std::string> SheetNames() override { return order_; }
  MB_TCell Cell(const std::string& sheet, int row, int col) override;
  void WriteBlock(const std::string& sheet, int r1, int c1, int r2, int c2,
                  const std::vector<MB_TCell>& values) override;
  void AddSheet(const std::string& name);
  void Set(const std::string& sheet, int row, int col, const MB_TCell& value);
  void Set(const std::string& sheet, int row, int col, double v) {
    Set(sheet, row, col, MB_TCell::Number(v));
  }
  void Set(const std::string& sheet, int row, int col, const char* s) {
    Set(sheet, row, col, MB_TCell::Text(s));
  }

private:
  std::string fileName_;
  std::vector<std::string> order_;
  std::map<std::string, std::map<std::pair<int, int>, MB_TCell>> cells_;
};

class MB_TXlsxWorkbook : public MB_IWorkbook {
public:
  // Reads the sheet names; plat::EInOutError when the file is no .xlsx workbook.
  explicit MB_TXlsxWorkbook(const std::string& path);
  std::string FileName() const override { return path_; }
  std::vector<std::string> SheetNames() override { return names_; }
  MB_TCell Cell(const std::string& sheet, int row, int col) override;
  void WriteBlock(const std::string& sheet, int r1, int c1, int r2, int c2,
                  const std::vector<MB_TCell>& values) override;

private:
  const std::map<std::pair<int, int>, MB_TCell>& Sheet(const std::string& sheet);
  std::string path_;
  std::vector<std::string> names_;
  std::map<std::string, std::map<std::pair<int, int>, MB_TCell>> cache_;
};
