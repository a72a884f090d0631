// The display-indicator table and the chart options.

#include <gtest/gtest.h>

#include <set>

#include "framework/language.h"
#include "modules/demography/engine/qm_indicators_table.h"
#include "platform/core/errors.h"
#include "testsupport/test_env.h"

// Checks the global indicator table, its lookups by id, name and category, and the stored chart
// options. Indicator names are built from the loaded language dictionary, so the dictionary has to
// be loaded before BuildQMIndicatorTable runs. The numbered dictionary gives entry n the text
// "#n", which lets an expected name such as "#301 #512" show exactly which two entries were
// joined.
class QMIndicatorsTableTest : public ::testing::Test {
protected:
  void SetUp() override {
    LoadStrFile(testsupport::WriteNumberedDictionary(dir_.Str()));
    BuildQMIndicatorTable();
  }
  void TearDown() override { FreeStrFile(); }
  testsupport::TempDir dir_;
};

TEST_F(QMIndicatorsTableTest, EveryIdOnceWithItsCategory) {
  std::set<int> ids;
  for (int i = 1; i <= QM_NumIndicators; ++i) ids.insert(QMIndicators[i].IndID);
  // A set of 104 different numbers whose smallest is 1 and largest is 104 has no gaps.
  EXPECT_EQ(ids.size(), 104u);
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_EQ(*ids.rbegin(), 104);
  struct Case {
    int id, category, decimals, extract;
    const char* name;
  };
  const Case cases[] = {
      {17, 1, 0, 1, "#371"},       {16, 3, 5, 1, "#2699"},       {20, 4, 0, 2, "#376"},
      {25, 4, 1, 1, "#286"},       {29, 6, 0, 1, "#392"},        {31, 9, 0, 0, "#308"},
      {33, 7, 2, 0, "#413"},       {37, 8, 2, 2, "#424"},        {41, 8, 0, 0, "#398"},
      {43, 10, 2, 1, "#301 #512"}, {45, 10, 2, 1, "#228 #512"},  {54, 10, 0, 0, "#399"},
      {58, 11, 2, 1, "#394 #513"}, {71, 12, 2, 1, "#394 #2898"}, {80, 12, 0, 0, "#2900"},
      {91, 13, 0, 0, "#402"},      {97, 14, 0, 1, "#1883"},      {103, 15, 0, 1, "#1882"},
      {104, 16, 0, 0, "#404"},     {999, 0, 0, 0, ""},           {0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The starting text shows that an unknown id clears the name instead of leaving it alone.
    std::string name = "x";
    GetQMIndicatorName(c.id, name);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(GetQMIndicatorCategory(c.id), c.category);
    EXPECT_EQ(GetQMIndicatorDecimals(c.id), c.decimals);
    EXPECT_EQ(GetQMIndicatorExtractKind(c.id), c.extract);
    // Category 0 marks the unknown ids 999 and 0, whose empty name cannot be looked up in reverse.
    if (c.category) {
      EXPECT_EQ(GetQMIndicatorID(c.name), c.id);
    }
  }
  EXPECT_EQ(QMIndicators[8].IndID, 17);  // id 17 stands in row 8
  // The name must match exactly; one trailing space is enough to get 0, the answer for not found.
  EXPECT_EQ(GetQMIndicatorID("#371 "), 0);
}

TEST_F(QMIndicatorsTableTest, CategoriesListInRowOrder) {
  // The existing entry must survive, because the listing appends and does not clear.
  std::vector<std::string> list = {"kept"};
  ListQMIndicatorsOfCategory(6, list);
  EXPECT_EQ(list, (std::vector<std::string>{"kept", "#389", "#390", "#392"}));
  std::string name;
  GetQMIndicatorCategoryName(9, name);
  EXPECT_EQ(name, "#265");
  GetQMIndicatorCategoryName(10, name);
  EXPECT_EQ(name, "");
  // Category 16 is refused here although indicator 104 belongs to it, so not every indicator's
  // category may be passed on to this call.
  EXPECT_THROW(GetQMIndicatorCategoryName(16, name), plat::ERangeError);
  EXPECT_THROW(GetQMIndicatorCategoryName(0, name), plat::ERangeError);
}

TEST_F(QMIndicatorsTableTest, ALanguageChangeRenamesOnly) {
  testsupport::TempDir other;
  const std::string path = other.Str() + "OTHER.DCT";
  {
    std::string text = "\xEF\xBB\xBF";
    for (int n = 0; n < 4000; ++n) text += "L" + std::to_string(n) + "\r\n";
    other.WriteFile("OTHER.DCT", text);
  }
  FreeStrFile();
  ASSERT_TRUE(LoadStrFile(path));
  BuildQMIndicatorTable();
  std::string name;
  GetQMIndicatorName(43, name);
  EXPECT_EQ(name, "L301 L512");
  EXPECT_EQ(GetQMIndicatorDecimals(43), 2);
  EXPECT_EQ(GetQMIndicatorCategory(43), 10);
  // Names change with the language, so a name from the earlier dictionary finds nothing; the id
  // stays the same.
  EXPECT_EQ(GetQMIndicatorID("#301 #512"), 0);
}

TEST_F(QMIndicatorsTableTest, ChartOptionsAreCopied) {
  QM_TChartOptions o;
  o.ChartType = 3;
  o.LowAge = 15;
  o.DisAg = true;
  SetQMChartOptions(o);
  o.ChartType = 9;
  QM_TChartOptions back;
  GetQMChartOptions(back);
  EXPECT_EQ(back.ChartType, 3);
  EXPECT_EQ(back.LowAge, 15);
  EXPECT_TRUE(back.DisAg);
}
