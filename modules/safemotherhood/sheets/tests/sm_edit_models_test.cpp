// The editors' models: what the configuration form checks before it imports or stores anything, and what
// the budget editor stores with its OK, the chosen country included.

#include <gtest/gtest.h>

#include "modules/safemotherhood/handler/tests/sm_fixture.h"
#include "modules/safemotherhood/sheets/sm_edit_models.h"
#include "modules/safemotherhood/sheets/tests/sm_workbook_fixture.h"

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
  // A plan that ends before it starts keeps the form open and stores nothing.
  model.CurrFile = Doc("Curr.xlsx");
  model.FirstYearItem = 6;
  model.LastYearItem = 2;
  presenter_->Expect(T(4040), GB_ButtonFirst, false, T(1508));
  EXPECT_EQ(model.Ok(), 4040);
  EXPECT_EQ(GetSMScaler(p), 1000);
  EXPECT_EQ(GetSMLYSPID(p), 0);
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

// A planner without the workbooks saves the other settings and is told what the workbooks must hold;
// naming one imports that one only.
TEST_F(SMEditModelsTest, WithoutTheWorkbooksTheConfigurationIsSavedAndSaysWhatTheyMustHold) {
  for (int k = 1; k <= SM_NumMBP; ++k) SetSMMBPData(p, k, 7);
  const std::string told = T(4988) + "\n\n" + TSMedcnModel::WorkbookLayout();
  EXPECT_NE(told.find(T(4989)), std::string::npos);
  EXPECT_NE(told.find("Summary!I58"), std::string::npos);
  for (const std::string& ideal : {std::string(), Doc("Ideal.xlsx")}) {
    TSMedcnModel model(p);
    model.ScaleItem = 2;
    model.Currency = "Shilling";
    model.IdealFile = ideal;
    if (!ideal.empty()) presenter_->Expect(T(1288), GB_ButtonFirst, false, T(1508));  // it does not exist
    presenter_->Expect(told, GB_ButtonFirst, false, T(1508));
    EXPECT_EQ(model.Ok(), 0);
    EXPECT_EQ(GetSMScaler(p), 1000000);
    std::string currency;
    GetSMCurrencyName(p, currency);
    EXPECT_EQ(currency, "Shilling");
    EXPECT_EQ(GetSMMBPData(p, 1), 7);
    EXPECT_EQ(GetSMMBPData(p, 76), 7);
  }
}

// The workbooks read on OK give the current budgets at once, without a visit to the budget editor.
TEST_F(SMEditModelsTest, AWorkbookReadInTheConfigurationIsTheCurrentBudgetAtOnce) {
  WriteSMTestWorkbook(Doc("Curr.xlsx"), 1000);  // entry k holds 1000 + k
  WriteSMTestWorkbook(Doc("Ideal.xlsx"), 5000);
  TSMedcnModel model(p);
  model.CurrFile = Doc("Curr.xlsx");
  model.IdealFile = Doc("Ideal.xlsx");
  EXPECT_EQ(model.Ok(), 0);
  EXPECT_EQ(GetSMCurrPropBudget(p, 10), 1001);                // Summary I58
  EXPECT_EQ(GetSMCurrPropBudget(p, 13), 1011 - 1049 - 1068);  // less the hospital and centre shares
  // The budget editor shows the same budgets, in thousands.
  TSMEdBDModel editor(p);
  EXPECT_NEAR(editor.BudgetSheet.GBReturnNumberRC(SM_TPropAnnBudgetInputSheet::ItemRow(13), 1), -1.106, 1e-9);
}

// The current budgets are read-only and the page says where they come from, and when no workbook gave any.
TEST_F(SMEditModelsTest, TheCurrentBudgetsAreReadOnlyAndThePageSaysWhereTheyComeFrom) {
  {
    TSMEdBDModel editor(p);
    for (int item = 2; item <= 21; ++item)
      EXPECT_FALSE(editor.BudgetSheet.Sheet->CanEdit(SM_TPropAnnBudgetInputSheet::ItemRow(item), 1)) << item;
    EXPECT_EQ(editor.CurrentBudgetNote(), T(4993) + " " + T(4994));
  }
  SetSMMBPData(p, 1, 250000);
  TSMEdBDModel editor(p);
  EXPECT_EQ(editor.CurrentBudgetNote(), T(4993));
  EXPECT_EQ(editor.BudgetSheet.GBReturnNumberRC(SM_TPropAnnBudgetInputSheet::ItemRow(10), 1), 250);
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
