// The program-costing editor's logic: type lists, the double-click dispatch, OK and Cancel; and the
// display table.

#include <gtest/gtest.h>

#include "framework/router.h"
#include "grid/grid_data.h"
#include "modules/healthsystem/programcosting/pc_display.h"
#include "modules/healthsystem/programcosting/pc_editor_model.h"
#include "modules/healthsystem/programcosting/tests/pc_fixture.h"

namespace {

using oqtest::T;
using pctest::PCTest;

class PCEditorTest : public PCTest {
protected:
  void SetUp() override {
    PCTest::SetUp();
    NewPC(1);
    SetOQProgramArea(1, 5);
  }
};

TEST_F(PCEditorTest, TypeListAppliesRenamesThenDeletionsFromTheTop) {
  TPCEdPCModel m(1);
  EXPECT_EQ(GetPCProgramArea(1), 5);
  for (int i = 1; i <= 5; ++i) AddTrainingType(1, 5, "T" + std::to_string(i));
  for (int i = 1; i <= 5; ++i) SetPCTrainingRec(1, 5, i, 1, static_cast<float>(i));
  GB_TListBoxModel list = m.MakeTypeList(false);
  ASSERT_EQ(list.Lines().size(), 5u);
  list.Rename(4, "Five");
  list.Delete(3);  // T4
  list.Delete(1);  // T2
  list.Add("Six");
  std::vector<GB_TListItemRecord> recs;
  list.GetListItemRecsArray(recs);
  m.ApplyTypeList(false, recs);
  ASSERT_EQ(GetPCNumTrainingTypes(1, 5), 4);
  const char* names[] = {"T1", "T3", "Five", "Six"};
  const float costs[] = {1, 3, 5, 0};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(GetPCTrainingTypeRec(1, 5, i), names[i - 1]);
    EXPECT_EQ(GetPCTrainingRec(1, 5, i, 1), costs[i - 1]);
  }
}

TEST_F(PCEditorTest, CancelKeepsNothingOkMarksChanged) {
  SetPCProjectionValid(1, true);
  {
    TPCEdPCModel m(1);
    AddTrainingType(1, 5, "Stored by a sub-editor");
    SetPCNumStaffToBeTrainedPerYr(1, 5, 1, 3, 4);
    m.Revert();
  }
  EXPECT_EQ(GetPCNumTrainingTypes(1, 5), 0);
  EXPECT_EQ(GetPCNumStaffToBeTrainedPerYr(1, 5, 1, 3), 0);
  EXPECT_FALSE(GetPCDataChanged(1));
  EXPECT_TRUE(GetPCProjectionValid(1));

  TPCEdPCModel m(1);
  AddTrainingType(1, 5, "Kept");
  m.Commit();
  EXPECT_EQ(GetPCNumTrainingTypes(1, 5), 1);
  EXPECT_TRUE(GetPCDataChanged(1));
  EXPECT_FALSE(GetPCProjectionValid(1));
}

TEST_F(PCEditorTest, DoubleClickDispatch) {
  TPCEdPCModel m(1);
  GridData g;
  PC_TDetailSheet sheet;
  sheet.Create(g, 1, 5, "", nullptr);
  std::vector<std::string> opened;
  bool addTypes = false;
  PC_TDetailDblClickHooks h;
  h.TypeList = [&](bool curricula) {
    opened.push_back(curricula ? "curricula" : "training types");
    if (addTypes && !curricula) {
      AddTrainingType(1, 5, "A");
      AddTrainingType(1, 5, "B");
    }
    return addTypes;
  };
  h.Training = [&] {
    opened.push_back("training");
    SetPCTrainingRec(1, 5, 1, 1, 100);
    SetPCNumStaffToBeTrainedPerYr(1, 5, 1, 4, 20);
    return true;
  };
  h.TrainersTraining = [&] { return opened.push_back("trainers"), false; };
  h.NeedDevChk = [&] { return opened.push_back("check"), false; };
  h.DevTraining = [&] { return opened.push_back("development"), true; };
  h.NeedDevChkCurric = [&] { return opened.push_back("curricula check"), true; };
  h.PreServCurric = [&] { return opened.push_back("curricula development"), true; };

  // Not a label of rows 7..10: nothing.
  for (auto [r, c] : {std::pair{7, 1}, {6, 0}, {11, 0}}) EXPECT_FALSE(PCDetailDblClick(m, sheet, r, c, h));
  EXPECT_TRUE(opened.empty());
  // No types: the lists open, the rest is refused with 3318 (and 3319 for curricula).
  for (int r = 7; r <= 10; ++r) EXPECT_FALSE(PCDetailDblClick(m, sheet, r, 0, h));
  EXPECT_EQ(opened, (std::vector<std::string>{"training types", "curricula"}));
  std::vector<std::string> shown = Shown();
  EXPECT_EQ(shown, (std::vector<std::string>{T(3318), T(3318), T(3318), T(3318), T(3319)}));

  opened.clear();
  addTypes = true;
  EXPECT_TRUE(PCDetailDblClick(m, sheet, 7, 0, h));
  EXPECT_EQ(opened, (std::vector<std::string>{"training types", "training"}));
  EXPECT_EQ(sheet.GBReturnNumberRC(7, 3), 2000);  // year index 4 in column 3
  EXPECT_EQ(sheet.GBReturnNumberRC(6, 3), 2000);
  EXPECT_EQ(sheet.GBReturnNumberRC(7, 4), 0);
  opened.clear();
  EXPECT_FALSE(PCDetailDblClick(m, sheet, 8, 0, h));
  EXPECT_FALSE(PCDetailDblClick(m, sheet, 9, 0, h));
  EXPECT_EQ(opened, (std::vector<std::string>{"trainers", "check"}));
}

TEST_F(PCEditorTest, DisplayTableOfTwoProjections) {
  NewPC(2);
  SetOQProgramArea(1, 5);
  SetPCDetailCostingArray(2, 5, 1, 1, 10);  // year index 2, column 1
  GridData g;
  GB_TADVGrid t;
  t.CreateTable(g, 1, nullptr);
  SetPCDetailCostingArray(2, 5, 31, 1, 7);  // the sixth category's first line
  SetPCDetailCostingArray(2, 5, 49, 1, 3);  // the last line, of the ninth category
  PCDrawDisplay(t, 1, 1);
  EXPECT_EQ(t.GetMaxRow(), 104);  // two blocks of the title, 50 lines and the total
  EXPECT_EQ(t.GetMaxCol(), 20);
  std::string s;
  t.GBGetTextRC(0, 0, s);
  EXPECT_EQ(s, T(5041));
  t.GBGetTextRC(1, 0, s);
  EXPECT_EQ(s, "Projection 1");
  t.GBGetTextRC(53, 0, s);
  EXPECT_EQ(s, "Projection 2");
  t.GetRowText(54, s);
  EXPECT_EQ(s, T(3327));
  EXPECT_EQ(t.GBReturnNumberRC(55, 1), 10);
  EXPECT_EQ(t.GBReturnNumberRC(54, 1), 10);
  t.GetRowText(53 + 31, s);
  EXPECT_EQ(s, T(5040));
  EXPECT_EQ(t.GBReturnNumberRC(53 + 31, 1), 7);
  t.GetRowText(104, s);
  EXPECT_EQ(s, T(1526));
  EXPECT_EQ(t.GBReturnNumberRC(104, 1), 20);  // 10 + 7 + 3
  EXPECT_EQ(t.GBReturnNumberRC(52, 1), 0);    // projection 1 has no costs
  EXPECT_EQ(PCPrintDescription().size(), 6u);
  EXPECT_EQ(PCPrintDescription()[2], " ");
}

// The display draws its table only: the configuration offers that one kind, whatever kind the options held.
TEST_F(PCEditorTest, TheConfigurationOffersTheTableItDraws) {
  PC_TChartOptRec held;
  GetPCChartOptions(held);
  held.chartType = 2;  // a bar chart, which the display would leave empty
  held.dim = 3;
  SetPCChartOptions(held);
  PC_TDisplayConfig c(1);
  EXPECT_EQ(c.ChartTypeItems, std::vector<std::string>{T(1524)});
  EXPECT_EQ(c.ChartTypeItem, 0);
  c.Accept();
  PC_TChartOptRec rec;
  GetPCChartOptions(rec);
  EXPECT_EQ(rec.chartType, PC_ctTable);
  PC_TDisplayConfig again(1);
  again.SelectFirstYear(2025);
  EXPECT_EQ(again.FinalYears.front(), 2025);
  EXPECT_EQ(again.rec.finalYr, 2030);
}

// The table starts with the year after the first year of analysis: the configuration offers the years the
// table has (not the projection's), and the table shows the years chosen, every fifth from the first.
TEST_F(PCEditorTest, TheConfigurationOffersTheTablesYearsAndTheTableKeepsToThoseChosen) {
  NewPC(1);
  SetOQFirstYrOXAIndex(1, 8);                                  // 2017: the costing runs 2018..2030
  SetOQFinalYrCostingIndex(1, 21);                             // 2030
  SetPCDetailCostingArray(1, GetOQProgramArea(1), 1, 15, 42);  // 2025 (year index 16, slot 15)
  PC_TDisplayConfig c(1);
  ASSERT_FALSE(c.FirstYears.empty());
  EXPECT_EQ(c.FirstYears.front(), 2018);
  EXPECT_EQ(c.FirstYears.back(), 2030);
  EXPECT_EQ(c.FinalYears.back(), 2030);
  c.SelectFirstYear(2020);
  c.SelectFinalYear(2029);
  c.SelectInterval(1);
  c.Accept();
  GridData g;
  GB_TADVGrid t;
  t.CreateTable(g, 1, nullptr);
  PCDrawDisplay(t, 1, 1);
  ASSERT_EQ(t.GetMaxCol(), 2);
  EXPECT_EQ(g.Cell(0, 1), "2020");
  EXPECT_EQ(g.Cell(0, 2), "2025");
  EXPECT_EQ(t.GBReturnNumberRC(2, 2), 42);
  EXPECT_EQ(t.GBReturnNumberRC(2, 1), 0);
}

}  // namespace
