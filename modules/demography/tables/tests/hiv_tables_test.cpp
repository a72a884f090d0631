// The HIV and treatment tables: the treatment blocks and the coverage of treatment.

#include <string>

#include "modules/demography/tables/tests/tables_fixture.h"

namespace tabletest {
namespace {

class HIVTablesTest : public TablesTest {
protected:
  // Year index y of projection p: need for first-line treatment aged 15-19 of 60 men and 40 women, 3 men and
  // 2 women on second-line treatment; 20,000 adults on first-line and 5,000 on second-line treatment
  // (numbers), split by sex as the need and the second-line patients: 12,000 / 8,000 and 3,000 / 2,000.
  static void SetTreatment(int p, int y) {
    BySex([&](int s, double v) { SetQMNeedFL(p, y, s, 4, v); }, 60, 40);
    BySex([&](int s, double v) { SetQMOnSL(p, y, s, 4, v); }, 3, 2);
    SetQMHAART(p, y, 20000);
    SetQMHAARTPerNum(p, y, 0);
    SetQMHAART2ndline(p, y, 5000);
    SetQMHAART2ndlinePerNum(p, y, 0);
  }
};

TEST_F(HIVTablesTest, TreatmentBlocksShowTheUnscaledNumbersOnTreatmentInTheirOwnUnit) {
  for (int p = 1; p <= 2; ++p) SetTreatment(p, 1);
  MakeQMHIV1549Table(0, 1, 1, 1, grid_, true);
  for (int p = 1; p <= 2; ++p) {
    const int first = 1 + (p - 1) * 47;
    // On treatment: 25,000 whatever the projection's scaler, in thousands.
    const int onTreatment = RowOf("#572", first);
    ASSERT_NE(onTreatment, 0);
    EXPECT_EQ(Label(onTreatment), "#572 (#1499) ");
    EXPECT_EQ(Shown(onTreatment + 1, 1), "25.00") << p;
    EXPECT_EQ(Shown(onTreatment + 2, 1), "15.00") << p;
    EXPECT_EQ(Shown(onTreatment + 3, 1), "10.00") << p;
    EXPECT_EQ(Label(onTreatment + 2), "    #313");
    // The need (103 people) is below the number on treatment, which shows instead, times the scaler.
    const int need = RowOf("#429", first);
    EXPECT_EQ(Label(need), "#429 (#1499) ");
    EXPECT_EQ(Value(need + 1, 1), 25.0 * p) << p;
    EXPECT_EQ(Value(need + 2, 1), 15.0 * p) << p;
    // First and second line apart.
    EXPECT_EQ(Value(RowOf("#558", first) + 1, 1), 20);
    EXPECT_EQ(Value(RowOf("#559", first) + 3, 1), 2);
  }
  // Without units the whole numbers.
  grid_.GBInitTable();
  MakeQMHIV1549Table(0, 1, 1, 1, grid_, false);
  EXPECT_EQ(Label(RowOf("#572")), "#572");
  EXPECT_EQ(Shown(RowOf("#572") + 1, 1), "25,000");
}

TEST_F(HIVTablesTest, CoverageSetsTheNumberOnTreatmentAgainstTheMeanNeedOfThisAndTheNextColumn) {
  // Need for first-line treatment of adults (15-19) of 100 y people in year index y (60 % men); 50 y people
  // on first-line treatment; no second line. Projection 2 (scaler 2) has no need at all, so no one is on
  // treatment there either.
  for (int y = 1; y <= 11; ++y) {
    BySex([&](int s, double v) { SetQMNeedFL(1, y, s, 4, v); }, 60 * y, 40 * y);
    for (int p = 1; p <= 2; ++p) {
      SetQMHAART(p, y, 50 * y);
      SetQMHAARTPerNum(p, y, 0);
    }
  }
  for (bool scaled : {false, true}) {
    grid_.GBInitTable();
    MakeQMHIV15PlusTable(0, 1, 11, 5, grid_, scaled);
    const int both = RowOf("    Coverage (%)");
    const int firstLine = RowOf("    Coverage (%)", both + 1);
    ASSERT_NE(firstLine, 0);
    EXPECT_EQ(Label(both - 4), "#572");
    for (int r : {both, firstLine}) {
      // 1990: 50 / ((100 + 600) / 2); 1995: 300 / ((600 + 1,100) / 2); 2000, the projection's last year:
      // 550 / 1,100.
      EXPECT_TRUE(Stored(Value(r, 1), 100 * 50 / 350.0)) << r;
      EXPECT_EQ(Shown(r, 1), "14.3");
      EXPECT_TRUE(Stored(Value(r, 2), 100 * 300 / 850.0)) << r;
      EXPECT_EQ(Value(r, 3), 50);
      // Projection 2 (49 rows further down): a need of 0 shows 0.
      EXPECT_EQ(Label(r + 49), "    Coverage (%)");
      EXPECT_EQ(Shown(r + 49, 1), "0.0");
    }
  }
}

TEST_F(HIVTablesTest, TheAllAgesTableReadsAllAgesAndTheYouthTableAges15To24) {
  BySex([](int s, double v) { SetQMHIV(1, 1, s, 0, v); }, 700, 300);
  BySex([](int s, double v) { SetQMHIV(1, 1, s, 4, v); }, 70, 30);
  BySex([](int s, double v) { SetQMHIV(1, 1, s, 6, v); }, 7, 3);  // 25-29: outside 15-24
  MakeQMHIVSummaryTable(0, 1, 1, 1, grid_, false);
  EXPECT_EQ(Value(3, 1), 1000);
  EXPECT_EQ(Label(6), "#227 #512");
  grid_.GBInitTable();
  MakeQMHIV1524Table(0, 1, 1, 1, grid_, false);
  EXPECT_EQ(Value(3, 1), 100);
  EXPECT_EQ(Label(11), "#228 #2898");
  EXPECT_EQ(Label(44), "#2925");
}

}  // namespace
}  // namespace tabletest
