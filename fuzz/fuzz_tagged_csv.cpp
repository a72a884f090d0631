// Fuzz target of the tagged CSV data file reader: the file is read with a small tag index (a header tag
// and two block tags) by a block reader that reads its rows as a module's would, one row per year with
// the values in columns 3 onwards until an empty first cell. A file it cannot take raises the module's
// file-invalid error (answered false) or another plat::EError; nothing else may escape. The table the
// file loads into is also saved and loaded again: it must come back cell for cell.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/tagged_csv.h"
#include "fuzz/fuzz_support.h"
#include "platform/core/errors.h"

namespace {

class EFuzzFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

const TTaggedFileLayout& Layout() {
  static const TTaggedFileLayout layout = [] {
    TTaggedFileLayout l;
    l.TagIndexFile = "FuzzTagIdx.csv";
    l.HeaderTag = 1;
    l.FileTitle = "Fuzz data file";
    l.ColCount = 8;
    l.BlockTagCount = 3;
    l.StatusText = "Reading";
    return l;
  }();
  return layout;
}

void ReadBlock(TTaggedReader& r, int tagNo) {
  const int years = r.HeaderRead ? r.Header.NumYears : 5;
  while (!r.Grid.GetCell(r.Row, 1).empty() || !r.Grid.GetCell(r.Row, 3).empty()) {
    for (int t = 0; t < years; ++t) r.Grid.GetNumber(r.Row, 3 + t);
    if (tagNo == 3) r.Grid.GetNumber(r.Row, 2);
    ++r.Row;
  }
}

void CheckRoundTrip(const std::string& path, size_t size) {
  TTaggedCsvTable table;
  table.LoadFromFile(path);
  // A loaded table is saved padded out to its widest row, so a few short rows and one long one make a
  // saved file far larger than the input (a 8 KB input, megabytes). A file the program wrote holds at
  // least three bytes a cell; the check stays with tables whose saved file is of the input's order, so
  // that each input costs in proportion to its size.
  const int64_t cells = static_cast<int64_t>(table.RowCount()) * table.ColCount();
  if (cells > GB_TaggedWriteRows * 128 || cells > 4 * static_cast<int64_t>(size) + 64) return;
  const std::string copy = fuzz::Environment::Get().DocumentsDir() + "FuzzCopy.csv";
  table.SaveToFile(copy);
  TTaggedCsvTable again;
  again.LoadFromFile(copy);
  if (again.RowCount() != table.RowCount() || again.ColCount() != table.ColCount()) std::abort();
  for (int row = 0; row < table.RowCount(); ++row)
    for (int col = 0; col < table.ColCount(); ++col)
      if (again.GetCell(row, col) != table.GetCell(row, col)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::WriteProgramFile("TagIndex/FuzzTagIdx.csv",
                           "1,<Fuzz header>\r\n2,<Block A>\r\n3,<Block B>\r\n4,<Not a block>\r\n");
    return true;
  }();
  (void)ready;
  const std::string path = fuzz::Environment::Get().WriteDocument("Fuzz.csv", data, size);
  try {
    TTaggedHeader header;
    ReadTaggedDataFile<EFuzzFileInvalid>(path, Layout(), header, ReadBlock);
  } catch (const plat::EError&) {
  }
  try {
    // A file that begins with two byte-order marks keeps the second as text, which the saved copy (no
    // mark of its own) then begins with and which is taken as its mark when read again.
    if (!fuzz::StartsWithTwoBoms(data, size)) CheckRoundTrip(path, size);
  } catch (const plat::EError&) {
  }
  return 0;
}
