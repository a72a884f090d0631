// The window's rules without the window: the input sheet's computed rows, the checks and storing of the
// inputs, the two modes, and the projection files it accepts.

#include "tools/scenario/sg_form_logic.h"

#include "grid/grid_data.h"
#include "grid/sheet_form.h"
#include "tools/scenario/sg_input_sheet.h"
#include "tools/scenario/tests/sg_test_fixture.h"

namespace sgtest {
namespace {

class SGFormTest : public SGTest {
protected:
  void SetUp() override {
    SGTest::SetUp();
    sheet_.Create(grid_, &form_);
    state_.ScenarioName = "High";
    state_.BaseYear = "2010";
    state_.TargetYear = "2015";
    state_.PrjList = {"/p/a.PJN"};
  }
  void TearDown() override { SGTest::TearDown(); }
  void Put(int r, double v) {
    sheet_.GBSetNumberRC(r, SG_TInputSheet::ValueCol, v);
    sheet_.ReCalcGrid();
  }
  GridData grid_;
  GB_TSimpleSheetForm form_;
  SG_TInputSheet sheet_;
  TSGFormState state_;
};

TEST_F(SGFormTest, SheetShowsAndTakesTheTargets) {
  EXPECT_EQ(sheet_.GetMaxRow(), 17);
  EXPECT_EQ(grid_.Cell(1, 0), T(1107));
  EXPECT_EQ(grid_.Cell(5, 0), "   " + T(1839));
  EXPECT_TRUE(grid_.IsChecked(2, 2));
  EXPECT_FALSE(grid_.IsChecked(5, 2));  // regimen 5 starts inactive
  EXPECT_FALSE(grid_.HasCheckBox(6, 2));
  EXPECT_TRUE(sheet_.LockedCells(6, 1));
  EXPECT_TRUE(sheet_.LockedCells(11, 1));
  EXPECT_EQ(sheet_.PMTCTRemainder(), 100);

  SGData().AdultART[2] = {45.5, false};
  sheet_.SetSSData();
  EXPECT_EQ(sheet_.GBReturnNumberRC(14, 1), 45.5);
  EXPECT_FALSE(grid_.IsChecked(14, 2));
  grid_.SetChecked(5, 2, true);
  Put(17, 12.25);
  sheet_.GetSSData();
  EXPECT_TRUE(SGData().PMTCT[4].Active);
  EXPECT_EQ(SGData().ChildTreat[2].Value, 12.25);
}

TEST_F(SGFormTest, StoreFormDataChecks) {
  struct Case {
    const char* base;
    const char* target;
    std::vector<int> messages;  // texts shown, in order
    int storedBase;
  };
  const Case cases[] = {
      {"1991", "1992", {}, 1991},    {"1990", "1995", {1115}, 0}, {"2010", "2010", {1116}, 2010},
      {"abc", "0", {1115, 1116}, 0},  // the target is checked against the base stored before (0)
      {"2010", "", {1116}, 2010},
      // Years a file could not hold again: a projection's years have four digits.
      {"10000", "10001", {1115, 1116}, 0}, {"2010", "10000", {1116}, 2010},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " " + c.target);
    InitSGData();
    state_.BaseYear = c.base;
    state_.TargetYear = c.target;
    for (int m : c.messages)
      presenter_->Expect(m == 1115 ? T(1115) + "1990." : T(m), GB_ButtonFirst, false, T(1360));
    EXPECT_EQ(StoreFormData(state_, sheet_), c.messages.empty());
    EXPECT_EQ(SGData().BaseYear, c.storedBase);
  }
  EXPECT_EQ(SGData().PrjList, state_.PrjList);
  EXPECT_EQ(SGData().NumPrj, 1);

  // PMTCT shares above 100 in sum, infant-feeding shares above 100: nothing of the sheet is stored.
  InitSGData();
  state_.BaseYear = "2010";
  state_.TargetYear = "2015";
  for (int r = 2; r <= 4; ++r) Put(r, 30);
  grid_.SetChecked(5, 2, true);
  Put(5, 20);
  EXPECT_EQ(sheet_.PMTCTRemainder(), -10);
  for (int r = 8; r <= 10; ++r) Put(r, 40);
  EXPECT_EQ(sheet_.FeedTotal(), 120);
  presenter_->Expect(T(1118) + T(1107) + ".", GB_ButtonFirst, false, T(1360));
  presenter_->Expect(T(1117) + T(412) + ".", GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(StoreFormData(state_, sheet_));
  EXPECT_EQ(SGData().PMTCT[1].Value, 0);
  for (int r = 8; r <= 10; ++r) Put(r, 30);
  Put(5, 0);
  EXPECT_TRUE(StoreFormData(state_, sheet_));
  EXPECT_EQ(SGData().PMTCT[1].Value, 30);
  EXPECT_EQ(SGData().InfantFeed[3].Value, 30);

  // A scenario name that is not a plain part of a file name.
  state_.ScenarioName = "../High";
  presenter_->Expect(T(4480), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(StoreFormData(state_, sheet_));
}

TEST_F(SGFormTest, ModesAndTheProcessButton) {
  EXPECT_TRUE(state_.ProcessEnabled());
  for (std::string TSGFormState::*field :
       {&TSGFormState::ScenarioName, &TSGFormState::BaseYear, &TSGFormState::TargetYear}) {
    TSGFormState s = state_;
    s.*field = "";
    EXPECT_FALSE(s.ProcessEnabled());
  }
  TSGFormState s = state_;
  s.PrjList.clear();
  EXPECT_FALSE(s.ProcessEnabled());
  s.CSVFile = "/p/s.csv";  // CSV mode: the name alone
  EXPECT_FALSE(s.SheetVisible());
  EXPECT_TRUE(s.ProcessEnabled());
  s.ScenarioName.clear();
  EXPECT_FALSE(s.ProcessEnabled());

  s = state_;
  s.CSVFile = "/p/s.csv";
  EXPECT_TRUE(StoreFormData(s, sheet_));
  EXPECT_FALSE(SGData().InputSheetVisible);
  EXPECT_EQ(SGData().CSVFileName, "/p/s.csv");
}

TEST_F(SGFormTest, ProjectionFilesWithAndWithoutAIDSImpact) {
  const std::string with = SavedProjection("With", 2000, 2010);
  const int p = NewProjection("Without", 2000, 2010);
  FillInputs(p);
  ASSERT_TRUE(SaveProjection(p));
  CloseAllProjections();
  EXPECT_TRUE(PrjHasAIDSModule(with));
  EXPECT_FALSE(PrjHasAIDSModule(Doc("Without.PJN")));
  presenter_->Expect(T(1364), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(PrjHasAIDSModule(folders_->Root().WriteFile("docs/x.PJN", "Projection File\r\n4 x.OKU\r\n")));
  presenter_->Expect(T(1364), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(PrjHasAIDSModule(Doc("missing.PJN")));

  // A .SG file read back into the window drops a projection that lost the module.
  InitSGData();
  SGData().PrjList = {with, Doc("Without.PJN")};
  SGData().NumPrj = 2;
  SGData().BaseYear = 2003;
  SGData().AdultART[1].Value = 70;
  TSGFormState loaded;
  LoadFormFromSGData(loaded, sheet_);
  EXPECT_EQ(loaded.PrjList, std::vector<std::string>{with});
  EXPECT_EQ(loaded.BaseYear, "2003");
  EXPECT_EQ(sheet_.GBReturnNumberRC(13, 1), 70);
}

}  // namespace
}  // namespace sgtest
