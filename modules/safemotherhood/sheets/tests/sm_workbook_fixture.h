#pragma once
// Mother-baby package workbooks (.xlsx) made for tests: the sheets "Summary", "Hospital" and "Health
// Centre" with a header cell at the top-left of each used range (B3 on Summary, A1 on the others) and the
// 75 cells the import reads, entry k of the package holding base + k; `textEntry` (when not 0) holds a text
// in place of its number.

#include <zip.h>

#include <map>
#include <string>
#include <vector>

#include "platform/xlsx/xlsx_sheet.h"

namespace smtest {

inline void WriteSMTestWorkbook(const std::string& path, float base, int textEntry = 0) {
  const std::string x = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string r = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const char* names[] = {"Summary", "Hospital", "Health Centre"};
  std::map<std::string, std::string> parts;
  std::string list, rels;
  for (int i = 0; i < 3; ++i) {
    const std::string id = std::to_string(i + 1);
    list += "<sheet name=\"" + std::string(names[i]) + "\" sheetId=\"" + id + "\" r:id=\"s" + id + "\"/>";
    rels += "<Relationship Id=\"s" + id + "\" Type=\"" + r + "/worksheet\" Target=\"worksheets/sheet" + id +
            ".xml\"/>";
    parts["xl/worksheets/sheet" + id + ".xml"] = "<worksheet xmlns=\"" + x + "\"><sheetData/></worksheet>";
  }
  parts["xl/workbook.xml"] =
      "<workbook xmlns=\"" + x + "\" xmlns:r=\"" + r + "\"><sheets>" + list + "</sheets></workbook>";
  parts["xl/_rels/workbook.xml.rels"] =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + rels +
      "</Relationships>";
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  for (const auto& [part, bytes] : parts)
    zip_file_add(za, part.c_str(), zip_source_buffer(za, bytes.data(), bytes.size(), 0), 0);
  zip_close(za);

  struct TBlock {
    int firstRecord, count, field;
  };
  struct TSheet {
    const char* name;
    int top, left;
    std::vector<TBlock> blocks;
  };
  const TSheet layout[] = {{"Summary", 3, 2, {{57, 19, 9}, {111, 19, 9}}},
                           {"Hospital", 1, 1, {{29, 19, 8}}},
                           {"Health Centre", 1, 1, {{29, 18, 8}}}};
  int k = 0;
  for (const TSheet& s : layout) {
    std::vector<plat::XlsxCell> cells = {{s.top, s.left, false, 0, "Header"}};
    for (const TBlock& b : s.blocks)
      for (int rec = b.firstRecord; rec < b.firstRecord + b.count; ++rec) {
        ++k;
        plat::XlsxCell c{s.top + rec, s.left + b.field - 1, true, base + k, {}};
        if (k == textEntry) c = {c.row, c.col, false, 0, "n/a"};
        cells.push_back(c);
      }
    plat::ReplaceXlsxSheetCells(path, s.name, cells);
  }
}

}  // namespace smtest
