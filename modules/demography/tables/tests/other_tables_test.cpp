// The broad age-group table with its chart, and the regional output table.

#include <string>
#include <vector>

#include "grid/chart_std.h"
#include "modules/demography/tables/tests/tables_fixture.h"

namespace tabletest {
namespace {

TEST_F(TablesTest, BroadAgeGroupsAsFractionsOfTheTotal) {
  // 6,000 of 34,000 people are aged 0-14, 20,000 aged 15-64, 8,000 65 and over.
  for (bool scaled : {false, true}) {
    grid_.GBInitTable();
    MakeQMDemoDivTable(0, 1, 11, 5, 32, grid_, scaled);
    EXPECT_EQ(data_.Cell(0, 1), "#419");
    EXPECT_EQ(data_.Cell(0, 3), "#361");
    EXPECT_EQ(Label(1), "First");
    EXPECT_EQ(Label(2), "1990");
    EXPECT_EQ(Label(4), "2000");
    EXPECT_EQ(Label(5), "Second");
    EXPECT_EQ(Rows(), 8);
    EXPECT_TRUE(Stored(Value(2, 1), 6000 / 34000.0));
    EXPECT_TRUE(Stored(Value(3, 2), 20000 / 34000.0));
    EXPECT_EQ(Shown(4, 3), "0.24");
    EXPECT_TRUE(Stored(GetQMDemoDivOutput(2, 32, 1, 11), 6000 / 34000.0));
  }
}

TEST_F(TablesTest, BroadAgeGroupNumbersInTheUnitOfTheChildren) {
  MakeQMDemoDivTable(0, 1, 11, 5, 33, grid_, false);
  EXPECT_EQ(data_.Cell(0, 0), " ");
  EXPECT_EQ(Shown(2, 1), "6,000.00");
  EXPECT_EQ(Shown(6, 1), "12,000.00");  // projection 2: its scaler of 2
  grid_.GBInitTable();
  MakeQMDemoDivTable(0, 1, 11, 5, 33, grid_, true);
  EXPECT_EQ(data_.Cell(0, 0), "#1499");
  EXPECT_EQ(Shown(2, 2), "20.00");
  // What the chart reads is what the table shows.
  EXPECT_EQ(GetQMDemoDivOutput(1, 33, 2, 1), 20);

  // One unit for both projections: projection 2's 12,000,000 children (6,000,000 by its scaler of 2) in
  // 1990 choose millions for projection 1 as well.
  SetPopulation(2, 1, 0, 1e6, 1e6);
  grid_.GBInitTable();
  MakeQMDemoDivTable(0, 1, 11, 5, 33, grid_, true);
  EXPECT_EQ(data_.Cell(0, 0), "#1500");
  EXPECT_EQ(Shown(2, 1), "0.01");
  EXPECT_EQ(Shown(6, 1), "12.00");
  EXPECT_EQ(GetQMDemoDivOutput(1, 33, 1, 1), 0.006);
}

TEST_F(TablesTest, BroadAgeGroupChartKeepsEveryProjection) {
  MakeQMDemoDivTable(0, 1, 11, 5, 33, grid_, false);
  GB_TChartControl control;
  TStdchart chart(control);
  FillQMDemoDivChart(chart, 33, 1, 11, 5);
  const ChartData& c = control.Data;
  ASSERT_EQ(c.Subsets(), 6);
  ASSERT_EQ(c.Points(), 3);
  EXPECT_EQ(c.PointLabel(2), "2000");
  EXPECT_EQ(c.SubsetLabel(0), "ONE: #419");
  EXPECT_EQ(c.SubsetLabel(5), "TWO: #361");
  EXPECT_EQ(c.Value(0, 0), 6000);
  EXPECT_EQ(c.Value(1, 1), 20000);
  EXPECT_EQ(c.Value(3, 0), 12000);  // projection 2's numbers by its scaler of 2
  EXPECT_EQ(c.Value(5, 2), 16000);
  EXPECT_EQ(c.MainTitle, "#354 - #413");
}

class RegionalTableTest : public TablesTest {
protected:
  // Year index 11 (2000): two epidemics in each projection; people living with HIV 2,000,000 in the
  // country, 1,500,000 and 500,000 in the epidemics, prevalence 5.5 %, 40,000 adults on treatment.
  void SetUp() override {
    TablesTest::SetUp();
    for (int p = 1; p <= 2; ++p) {
      SetQMNumOfEPPEpidemics(p, 2);
      SetQMEPPEpiName(p, 1, p == 1 ? "Urban" : "Towns");
      SetQMEPPEpiName(p, 2, p == 1 ? "Rural" : "Villages");
      const double hiv[3] = {2e6, 1.5e6, 5e5};
      for (int e = 0; e <= 2; ++e) {
        SetQMRegionalOutput(p, 1, e, 11, hiv[e]);
        SetQMRegionalOutput(p, 4, e, 11, 5.5);
        SetQMRegionalOutput(p, 18, e, 11, 40000);
      }
    }
    SetQMEPPCountryName(2, "Country");
  }
};

TEST_F(RegionalTableTest, OneYearByEpidemicWithBlocksInTheirUnits) {
  MakeQMRegionalOutputTable(0, 11, 5, grid_, true);
  // The columns of the last projection.
  ASSERT_EQ(Cols(), 3);
  EXPECT_EQ(data_.Cell(0, 1), "Country");
  EXPECT_EQ(data_.Cell(0, 3), "Villages");
  const std::vector<std::string> labels{"First", "#1549 = 2000", "#401", "#330 (#1500) ", "    #309"};
  for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(Label(static_cast<int>(i) + 1), labels[i]);
  EXPECT_EQ(Shown(5, 1), "2.00");
  EXPECT_EQ(Shown(5, 2), "1.50");
  EXPECT_EQ(Label(8), "#301");
  EXPECT_EQ(Shown(8, 3), "5.50");
  // Treatment: the unit from the unscaled number, the value times the scaler.
  const int treatment = RowOf("#431");
  EXPECT_EQ(Label(treatment), "#431 (#1499) ");
  EXPECT_EQ(Value(treatment + 1, 1), 40);
  const int second = RowOf("Second");
  EXPECT_EQ(Shown(second + 4, 1), "4.00");  // projection 2: 2,000,000 x 2
  EXPECT_EQ(Value(RowOf("#431", second) + 1, 1), 80);
  EXPECT_EQ(Label(RowOf("#403")), "#403");
  EXPECT_EQ(Rows(), 2 * (second - 1));
}

TEST_F(RegionalTableTest, AProjectionWithoutEpidemicsHasTheCountryColumnOnly) {
  FreeQMData(2);
  SetQMNumOfEPPEpidemics(1, 0);
  MakeQMRegionalOutputTable(0, 11, 1, grid_, false);
  ASSERT_EQ(Cols(), 1);
  EXPECT_EQ(data_.Cell(0, 1), "#511");
  EXPECT_EQ(Shown(5, 1), "2,000,000");
  EXPECT_EQ(data_.SpanAt(1, 0)->ColSpan, 2);
}

}  // namespace
}  // namespace tabletest
