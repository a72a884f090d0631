// The safe-motherhood country tables the build writes into the program folder's sm/ folder: 52 rows of 24
// and of 86 numbers, the model countries' maternal mortality ratios, and values the maternal-mortality
// estimate can use (scores strictly between 0 and 100, so that no group mean is 0 or 100; a ratio above 0
// and below 100,000; the two items it takes logarithms of above 0).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::vector<double>> ReadRows(const std::string& name) {
  std::ifstream in(std::string(HALVORIN_PROGRAM_FOLDER) + "/sm/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::vector<std::vector<double>> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    fields.imbue(std::locale::classic());
    std::vector<double> row;
    double v = 0;
    while (fields >> v) row.push_back(v);
    EXPECT_TRUE(fields.eof()) << name << ": a field that is no number in row " << rows.size() + 1;
    rows.push_back(row);
  }
  return rows;
}

TEST(SMTablesTest, ScoreProfilesHold24ScoresStrictlyBetween0And100) {
  const auto rows = ReadRows("FPECData.CD");
  ASSERT_EQ(rows.size(), 52u);
  for (size_t r = 0; r < rows.size(); ++r) {
    ASSERT_EQ(rows[r].size(), 24u) << "row " << r + 1;
    for (double v : rows[r]) EXPECT_TRUE(v > 0 && v < 100) << "row " << r + 1 << ": " << v;
  }
}

TEST(SMTablesTest, EffortTableHoldsItemsTheEstimateCanUse) {
  const auto rows = ReadRows("MNPI99DB.CD");
  ASSERT_EQ(rows.size(), 52u);
  for (size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE("row " + std::to_string(r + 1));
    ASSERT_EQ(rows[r].size(), 86u);
    for (size_t i = 0; i < 81; ++i) EXPECT_TRUE(rows[r][i] > 0 && rows[r][i] < 100) << "item " << i + 1;
    EXPECT_TRUE(rows[r][81] > 0 && rows[r][81] < 100000);
    EXPECT_GT(rows[r][83], 0);
    EXPECT_GT(rows[r][85], 0);
    EXPECT_TRUE(rows[r][84] >= 0 && rows[r][84] <= 100);
  }
  // The model countries A, B and C of the simplified projection, as in the child-survival tables.
  EXPECT_EQ(rows[0][81], 540);
  EXPECT_EQ(rows[1][81], 74);
  EXPECT_EQ(rows[2][81], 10);
}

}  // namespace
