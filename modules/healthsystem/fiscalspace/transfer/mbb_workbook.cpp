/*
 * Keeps each sheet's cells in a map keyed by row and column, where a missing key reads as an empty
 * MB_TCell. Both workbooks write a block by storing its filled values and erasing the empty ones.
 * The file-backed workbook reads a sheet on first use, answers later reads from its cache, and
 * replaces the cache entry after a block has gone to the file.
 */
#include "modules/healthsystem/fiscalspace/transfer/mbb_workbook.h"

#include "platform/core/number_text.h"
#include "platform/xlsx/xlsx_sheet.h"

MB_TCell MB_TCell::Number(double v) {
  MB_TCell c;
  c.isNumber = true;
  c.number = v;
  // A number also carries its text, so code that reads only the text sees the figure as well.
  c.text = plat::FormatShortest(v);
  return c;
}

MB_TCell MB_TCell::Text(const std::string& s) {
  MB_TCell c;
  c.text = s;
  return c;
}

// ---- In memory

MB_TCell MB_TMemoryWorkbook::Cell(const std::string& sheet, int row, int col) {
  const auto s = cells_.find(sheet);
  if (s == cells_.end()) return {};
  const auto c = s->second.find({row, col});
  return c == s->second.end() ? MB_TCell{} : c->second;
}

void MB_TMemoryWorkbook::AddSheet(const std::string& name) {
  order_.push_back(name);
  // The bare index creates the sheet's empty map. Set does not touch order_, so a sheet filled
  // without AddSheet is not listed by SheetNames.
  cells_[name];
}

void MB_TMemoryWorkbook::Set(const std::string& sheet, int row, int col, const MB_TCell& value) {
  if (value.Empty())
    cells_[sheet].erase({row, col});
  else
    cells_[sheet][{row, col}] = value;
}

void MB_TMemoryWorkbook::WriteBlock(const std::string& sheet, int r1, int c1, int r2, int c2,
                                    const std::vector<MB_TCell>& values) {
  size_t i = 0;
  // When values is shorter than the block, the remaining cells are emptied.
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c, ++i) Set(sheet, r, c, i < values.size() ? values[i] : MB_TCell{});
}

// ---- .xlsx

MB_TXlsxWorkbook::MB_TXlsxWorkbook(const std::string& path)
    : path_(path), names_(plat::ReadXlsxSheetNames(path)) {}

const std::map<std::pair<int, int>, MB_TCell>& MB_TXlsxWorkbook::Sheet(const std::string& sheet) {
  auto it = cache_.find(sheet);
  if (it != cache_.end()) return it->second;
  std::map<std::pair<int, int>, MB_TCell> cells;
  for (const plat::XlsxCell& x : plat::ReadXlsxSheetCells(path_, sheet))
    cells[{x.row, x.col}] = x.isNumber ? MB_TCell::Number(x.number) : MB_TCell::Text(x.text);
  return cache_[sheet] = std::move(cells);
}

MB_TCell MB_TXlsxWorkbook::Cell(const std::string& sheet, int row, int col) {
  const auto& cells = Sheet(sheet);
  const auto c = cells.find({row, col});
  return c == cells.end() ? MB_TCell{} : c->second;
}

void MB_TXlsxWorkbook::WriteBlock(const std::string& sheet, int r1, int c1, int r2, int c2,
                                  const std::vector<MB_TCell>& values) {
  // Works on a copy, so the cache keeps its old cells if writing the file throws.
  std::map<std::pair<int, int>, MB_TCell> cells = Sheet(sheet);
  size_t i = 0;
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c, ++i) {
      const MB_TCell v = i < values.size() ? values[i] : MB_TCell{};
      if (v.Empty())
        cells.erase({r, c});
      else
        cells[{r, c}] = v;
    }
  std::vector<plat::XlsxCell> out;
  // The map sorts by row and then column, and the cells go to the writer in that order.
  for (const auto& [at, v] : cells) {
    plat::XlsxCell x;
    x.row = at.first;
    x.col = at.second;
    x.isNumber = v.isNumber;
    x.number = v.number;
    x.text = v.text;
    out.push_back(std::move(x));
  }
  plat::ReplaceXlsxSheetCells(path_, sheet, out);
  cache_[sheet] = std::move(cells);
}
