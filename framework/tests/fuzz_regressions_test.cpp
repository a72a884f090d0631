// Files the fuzz targets of the framework's readers found faults with (fuzz/regressions/), read by the
// ordinary tests so that the fixes stay.

#include <malloc.h>

#include <gtest/gtest.h>

#include <string>

#include "framework/tagged_csv.h"
#include "framework/tests/module_fakes.h"

namespace {

std::string Regression(const std::string& target, const std::string& name) {
  return std::string(HALVORIN_SOURCE_DIR) + "/fuzz/regressions/" + target + "/" + name;
}

class XX_EFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

size_t AllocatedBytes() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

class TaggedCsvRegressionTest : public fakes::FrameworkTest {};

// One row of 6001 cells and 5999 empty rows (12 KB): a table padded to its widest row would hold 36
// million cells.
TEST_F(TaggedCsvRegressionTest, AWideRowDoesNotWidenEveryRow) {
  const std::string path = Regression("fuzz_tagged_csv", "one_wide_row_many_short_rows.csv");
  TTaggedCsvTable table;
  const size_t before = AllocatedBytes();
  table.LoadFromFile(path);
  EXPECT_LT(AllocatedBytes() - before, size_t{16} << 20);
  EXPECT_EQ(table.RowCount(), 6000);
  EXPECT_EQ(table.ColCount(), 6001);
  EXPECT_EQ(table.GetCell(0, 6000), "");
  EXPECT_EQ(table.GetCell(5999, 6000), "");
  EXPECT_EQ(table.GetNumber(3000, 3000), 0.0);

  // Read as a data file it is refused: it has no header block.
  folders.Root().WriteFile("program/TagIndex/XXTagIdx.csv", "1,<Header>\r\n2,<Block>\r\n");
  TTaggedFileLayout layout;
  layout.TagIndexFile = "XXTagIdx.csv";
  layout.FileTitle = "XX";
  layout.BlockTagCount = 2;
  TTaggedHeader header;
  presenter.Expect(T(1363) + " " + path, GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(ReadTaggedDataFile<XX_EFileInvalid>(path, layout, header, {}));
}

}  // namespace
