// The editors' models: what the configuration form checks before it imports or stores anything, and what
// the budget editor stores with its OK, the chosen country included.

#include <gtest/gtest.h>

#include "modules/safemotherhood/handler/tests/sm_fixture.h"
#include "modules/safemotherhood/sheets/sm_edit_models.h"

namespace smtest {
namespace {

class SMEditModelsTest : public SMTest {
protected:
  void SetUp() override {
    SMTest::SetUp();
    p = NewSM();
  }
  int p = 0;
};

TEST_F(SMEditModelsTest, TheConfigurationChecksBeforeItImportsOrStores) {
  TSMedcnModel model(p);
  EXPECT_EQ(model.ScaleItem, 1);
  EXPECT_EQ(model.Years.size(), 31u);
  EXPECT_EQ(model.Years.front(), "2000");
  model.ScaleItem = 0;
  model.EquationItem = 1;
  model.FirstYearItem = 6;
  model.LastYearItem = 2;
  model.IdealFile = Doc("Ideal.xlsx");  // does not exist: an import would show text 1288
  struct Case {
    std::string curr, ideal;
    int first, last, refusal;
  };
  for (const Case& c : {Case{"", Doc("Ideal.xlsx"), 2, 6, 1289}, Case{Doc("Curr.xlsx"), " ", 2, 6, 1290},
                        Case{Doc("Curr.xlsx"), Doc("Ideal.xlsx"), 6, 2, 4040}}) {
    model.CurrFile = c.curr;
    model.IdealFile = c.ideal;
    model.FirstYearItem = c.first;
    model.LastYearItem = c.last;
    presenter_->Expect(T(c.refusal), GB_ButtonFirst, false, T(1508));
    EXPECT_EQ(model.Ok(), c.refusal);
    EXPECT_EQ(GetSMScaler(p), 1000);
    EXPECT_EQ(GetSMLYSPID(p), 0);
  }
  // Accepted: the import runs (both workbooks missing here), then the fields are stored.
  model.FirstYearItem = 2;
  model.LastYearItem = 6;
  SetSMDisplayYrID(p, 9);
  presenter_->Expect(T(1287), GB_ButtonFirst, false, T(1508));
  presenter_->Expect(T(1288), GB_ButtonFirst, false, T(1508));
  EXPECT_EQ(model.Ok(), 0);
  EXPECT_EQ(GetSMScaler(p), 1);
  EXPECT_EQ(GetSMEquationNum(p), 6);
  EXPECT_EQ(GetSMFYSPID(p), 2);
  EXPECT_EQ(GetSMLYSPID(p), 6);
  EXPECT_EQ(GetSMDisplayYrID(p), 0);
  // Reopened, the form selects what was stored.
  TSMedcnModel again(p);
  EXPECT_EQ(again.ScaleItem, 0);
  EXPECT_EQ(again.EquationItem, 1);
}

TEST_F(SMEditModelsTest, TheBudgetEditorStoresTheChosenCountryOnlyWithItsOk) {
  SetSMFYSPID(p, 2);
  SetSMLYSPID(p, 6);
  {
    TSMEdBDModel cancelled(p);
    cancelled.ChooseCountry(1);
    EXPECT_EQ(cancelled.MMRSheet.GBReturnNumberRC(1, 1), 74);
  }
  EXPECT_EQ(GetSMMNPICountryID(p), 0);
  EXPECT_EQ(GetSMMNPIMMRSEEditData(p, SM_ItemMMR), 0);

  TSMEdBDModel editor(p);
  const GridData& budget = *editor.BudgetSheet.Sheet;
  EXPECT_TRUE(budget.IsColHidden(SM_TPropAnnBudgetInputSheet::YearCol(2)));
  EXPECT_FALSE(budget.IsColHidden(SM_TPropAnnBudgetInputSheet::YearCol(3)));
  EXPECT_FALSE(budget.IsColHidden(SM_TPropAnnBudgetInputSheet::YearCol(7)));
  EXPECT_TRUE(budget.IsColHidden(SM_TPropAnnBudgetInputSheet::YearCol(8)));
  EXPECT_EQ(editor.GetPageSheet(1), nullptr);
  EXPECT_TRUE(editor.CancelClose());
  // Only the page on show is checked: a negative budget on another page does not keep the editor open.
  ASSERT_TRUE(editor.PageChanging(2));
  editor.PageChange(2);
  editor.BudgetSheet.GBSetNumberRC(1, SM_TPropAnnBudgetInputSheet::YearCol(3), -4);
  editor.ChooseCountry(1);
  ASSERT_TRUE(editor.OkClose());
  std::string label;
  GetSMCountryLabel(p, label);
  EXPECT_EQ(GetSMMNPICountryID(p), 1);
  EXPECT_EQ(label, "Model country B (medium fertility)");
  EXPECT_EQ(GetSMMNPIMMRSEEditData(p, SM_ItemMMR), 74);
  EXPECT_EQ(GetSMPropAnnBudInput(p, 3, 2), -4000);
}

}  // namespace
}  // namespace smtest
