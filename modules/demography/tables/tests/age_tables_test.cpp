// The age displays as tables: death rates by single age and counts by age group.

#include <string>

#include "modules/demography/tables/tests/tables_fixture.h"

namespace tabletest {
namespace {

class SingleAgeRateTest : public TablesTest {
protected:
  void SetUp() override {
    TablesTest::SetUp();
    // Projection 1, whole area: 1,000 + 10 x + 100 y men and as many women at single age x in year index y;
    // 30 men and 10 women die at each age; 600 boys and 400 girls are born in year index 2.
    for (int y = 1; y <= 2; ++y)
      for (int x = 0; x <= 80; ++x) {
        const double people = 1000 + 10 * x + 100 * y;
        BySex([&](int s, double v) { SetQMBigPop(1, y, 0, s, x, v); }, people, people);
        SetQMDeathsByAge(1, y, x, 1, 30);
        SetQMDeathsByAge(1, y, x, 2, 10);
      }
    BySex([](int s, double v) { SetQMBirths(1, 2, 0, s, v); }, 600, 400);
  }
};

TEST_F(SingleAgeRateTest, DeathsOverTheMeanOfTheCohortsPopulationInEightyOneAgeColumns) {
  MakeQMSingleAgeRateTable(16, 0, 1, 1, 2, 1, grid_, false);
  ASSERT_EQ(Cols(), 81);
  EXPECT_EQ(data_.Cell(0, 0), "#5311");  // the corner names what the columns of ages hold
  EXPECT_EQ(data_.Cell(0, 1), "0");
  EXPECT_EQ(data_.Cell(0, 81), "80");
  EXPECT_EQ(Label(1), "ONE");
  EXPECT_EQ(Label(2), "1990");
  EXPECT_EQ(Label(3), "1991");
  EXPECT_EQ(Rows(), 2 * 3);
  // 1990, the first year: deaths over the population of the age: at age 10, 30 / (1,000 + 100 + 100).
  EXPECT_TRUE(Stored(Value(2, 11), 30 / 1200.0));
  // 1991: age 80 against the mean of 2,000 people aged 80 in 1991 and 1,890 aged 79 in 1990.
  EXPECT_TRUE(Stored(Value(3, 81), 30 / 1945.0));
  EXPECT_EQ(Shown(3, 81), "0.01542");
  // Age 0 against the births of the year.
  EXPECT_TRUE(Stored(Value(3, 1), 30 / 600.0));
  // Projection 2 has no deaths and no population: 0, not a division by 0.
  EXPECT_EQ(Label(4), "TWO");
  EXPECT_EQ(Value(6, 41), 0);

  // Both sexes: the deaths of both over the population of both.
  grid_.GBInitTable();
  MakeQMSingleAgeRateTable(16, 0, 0, 1, 2, 1, grid_, false);
  EXPECT_TRUE(Stored(Value(3, 81), 40 / 3890.0));
  EXPECT_TRUE(Stored(Value(3, 1), 40 / 1000.0));
}

TEST_F(TablesTest, AgeGroupTableOfTwoProjectionsHasTheirDifference) {
  // Projection 2 doubles the fixture's population by its scaler; in 1990 it has 1,500 women aged 0-4.
  SetQMPop(2, 1, 0, 2, 1, 1500);
  MakeQMAgeGroupTable(28, 0, 1, 11, 5, grid_, false);
  ASSERT_EQ(Cols(), 9);
  EXPECT_EQ(data_.Cell(0, 1), "ONE");
  EXPECT_EQ(data_.Cell(0, 4), "TWO");
  EXPECT_EQ(data_.Cell(0, 7), "#327");
  EXPECT_EQ(data_.SpanAt(0, 7)->ColSpan, 3);
  EXPECT_EQ(data_.Cell(1, 8), "#313");
  EXPECT_EQ(data_.FixedRows(), 2);
  EXPECT_EQ(Rows(), 1 + 19 * 3);
  EXPECT_EQ(Label(2), "1990");
  EXPECT_EQ(Label(3), " 0-4");
  EXPECT_EQ(Label(20), "#309");
  EXPECT_EQ(Label(21), "1995");
  EXPECT_EQ(Value(3, 3), 1000);  // projection 1, women 0-4
  EXPECT_EQ(Value(3, 6), 3000);  // projection 2: 1,500 x 2
  EXPECT_EQ(Value(3, 9), -200);  // (1,000 - 3,000) / 1,000 x 100
  EXPECT_EQ(Value(4, 9), -100);  // 5-9
  EXPECT_EQ(Value(20, 1), 34000);
  EXPECT_EQ(Shown(3, 6), "3,000");
  EXPECT_EQ(Shown(3, 9), "-200.00");

  grid_.GBInitTable();
  MakeQMAgeGroupTable(28, 0, 1, 1, 1, grid_, true);
  EXPECT_EQ(data_.Cell(0, 0), "#1499");  // the largest value, 68,000, is in thousands
  EXPECT_EQ(Shown(20, 4), "68.00");
}

}  // namespace
}  // namespace tabletest
