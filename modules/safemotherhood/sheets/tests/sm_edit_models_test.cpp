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
  EXPECT_EQ(GetSMMNPIMMRSEEditData(p, SM_ItemMMR), 540);  // model country A's, as a new projection starts

  TSMEdBDModel editor(p);
  const GridData& budget = *editor.BudgetSheet.Sheet;
  // The empty spacer after the current budgets is not shown; the one-column pages have a title.
  EXPECT_TRUE(budget.IsColHidden(2));
  const GB_TADVGrid* oneColumn[] = {&editor.MNPISheet, &editor.MMRSheet, &editor.SESheet};
  for (const GB_TADVGrid* sheet : oneColumn) EXPECT_EQ(sheet->Sheet->Cell(0, 1), T(1283));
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

// Values the planner typed (a ratio of 530, a female literacy of 78) are not replaced by a programme effort
// country without asking: Yes takes the country's values, No keeps the typed ones and takes the others.
// Pages that hold the table's values of their country change without a question.
TEST_F(SMEditModelsTest, ChoosingACountryAsksBeforeReplacingTypedValues) {
  const TSMData& d = SMData(p);
  for (const bool replace : {true, false}) {
    SCOPED_TRACE(replace);
    TSMEdBDModel editor(p);
    editor.MMRSheet.GBSetNumberRC(1, 1, 530);
    editor.SESheet.GBSetNumberRC(1, 1, 78);
    presenter_->Expect(T(5085), replace ? GB_ButtonFirst : GB_ButtonSecond, false, T(1508));
    editor.ChooseCountry(1);  // model country B
    EXPECT_EQ(editor.MMRSheet.GBReturnNumberRC(1, 1), replace ? 74 : 530);
    EXPECT_EQ(editor.SESheet.GBReturnNumberRC(1, 1), replace ? d.MNPI99Data(2, SM_ItemSE1) : 78);
    EXPECT_EQ(editor.SESheet.GBReturnNumberRC(2, 1), d.MNPI99Data(2, SM_ItemSE2));
    EXPECT_EQ(static_cast<float>(editor.MNPISheet.GBReturnNumberRC(10, 1)), d.MNPI99Data(2, 10));
    // From country B's values on, a change to country C asks only while a typed value is left.
    if (!replace) presenter_->Expect(T(5085), GB_ButtonFirst, false, T(1508));
    editor.ChooseCountry(2);
    editor.ChooseCountry(0);
    EXPECT_EQ(editor.MMRSheet.GBReturnNumberRC(1, 1), 540);
  }
}

}  // namespace
}  // namespace smtest
