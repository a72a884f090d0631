// The PMTCT input sheets and the editors' models: what a sheet shows and stores, the checks on page
// change and OK, the delivery switch of the transmission editor, the treatment option, the years dialog
// and the treatment-option dialog, which keeps itself open until its reduction and costs are valid.

#include "modules/aidsimpact/pmtct/sheets/mt_editors.h"
#include "modules/aidsimpact/pmtct/sheets/tests/mt_sheets_fixture.h"

namespace mtsheettest {
namespace {

using MTEditorsTest = MTSheetsTest;

TEST_F(MTEditorsTest, SingleValuedVariablesHaveOneEditableColumn) {
  GridData grid;
  GB_TSimpleSheetForm form("Editor");
  MT_TStdInputSheet sheet;
  sheet.Create(grid, 1, 34, 45, "Single", &form);
  ASSERT_EQ(sheet.GetMaxRow(), 12);
  ASSERT_EQ(sheet.GetMaxCol(), 21);
  EXPECT_EQ(grid.Cell(0, 1), "2000");
  EXPECT_EQ(grid.Cell(0, 21), "2020");
  EXPECT_EQ(grid.Cell(1, 0), T(1013));
  for (int r = 1; r <= 12; ++r) {
    EXPECT_FALSE(sheet.LockedCells(r, 1)) << r;
    for (int c = 2; c <= 21; ++c) EXPECT_TRUE(sheet.LockedCells(r, c)) << r << " " << c;
    EXPECT_EQ(sheet.MaxAllowedVal(r, 1), 1);
    EXPECT_EQ(sheet.RDec(r, 1), r <= 5 ? 4 : 2) << r;
  }
  // The transmission in pregnancy (34) and the first option's share (39) as stored.
  EXPECT_NEAR(sheet.GBReturnNumberRC(1, 1), 0.0815, 1e-6);
  EXPECT_NEAR(sheet.GBReturnNumberRC(6, 1), 0.32, 1e-6);

  // Variables by year are editable in every column, within their own limits.
  GridData costGrid;  // the grid outlives the sheet bound to it
  MT_TStdInputSheet costs;
  costs.Create(costGrid, 1, 15, 26, "Costs", &form);
  EXPECT_FALSE(costs.LockedCells(1, 21));
  EXPECT_EQ(costs.MaxAllowedVal(1, 5), 999999);
  EXPECT_EQ(costs.MaxAllowedVal(9, 5), 99);  // variable 23, months of replacement feeding
}

TEST_F(MTEditorsTest, ColumnsFollowThePMTCTYearsWithinTheSharedYears) {
  // PMTCT data from 2005 to 2010: column 1 is year index 6, six columns.
  SetMTFirstYear(1, 2005);
  SetMTFinalYear(1, 2010);
  SetMTFinalIndex(1, 6);
  SetMTSTDInputVar(1, 6, 27, 42);
  SetMTSTDInputVar(1, 11, 27, 43);
  SetMTSTDInputVar(1, 12, 27, 99);
  GridData grid;
  GB_TSimpleSheetForm form;
  MT_TStdInputSheet sheet;
  sheet.Create(grid, 1, 27, 33, "Context", &form);
  ASSERT_EQ(sheet.GetMaxCol(), 6);
  EXPECT_EQ(grid.Cell(0, 1), "2005");
  EXPECT_EQ(sheet.GBReturnNumberRC(1, 1), 42);
  EXPECT_EQ(sheet.GBReturnNumberRC(1, 6), 43);
  sheet.GBSetNumberRC(1, 1, 50);
  sheet.GetSSData();
  EXPECT_EQ(GetMTSTDInputVar(1, 6, 27), 50);
  EXPECT_EQ(GetMTSTDInputVar(1, 12, 27), 99);  // beyond the PMTCT years: untouched
}

TEST_F(MTEditorsTest, ATransmissionCellRefusesOneAndAHalfAndKeepsThreeDecimals) {
  MT_TTransmissionEditor editor(1);
  MT_TTResultsSheet& s = editor.MtTResultsSheet;
  EXPECT_EQ(s.GetMaxRow(), 8);
  EXPECT_EQ(s.GetMaxCol(), 3);
  EXPECT_EQ(s.Sheet->Cell(0, 3), T(977));
  EXPECT_EQ(s.Sheet->Cell(8, 0), T(1019));
  s.GBSetNumberRC(1, 1, 1.5);
  ExpectRange(s, 1, 1);
  EXPECT_FALSE(s.Valid());
  s.GBSetNumberRC(1, 1, 0.123);
  EXPECT_TRUE(s.Valid());
  EXPECT_EQ(s.RDec(1, 1), 3);
  ASSERT_TRUE(editor.OkClose());
  EXPECT_FLOAT_EQ(GetMTTransProb(1, 1, 1, 1), 0.123f);
}

TEST_F(MTEditorsTest, SwitchingDeliveryKeepsTheEntriesAndOKStoresBothModes) {
  MT_TTransmissionEditor editor(1);
  MT_TTResultsSheet& s = editor.MtTResultsSheet;
  ASSERT_TRUE(editor.PageChanging(MT_TTransmissionEditor::pgResults));
  editor.PageChange(MT_TTransmissionEditor::pgResults);
  EXPECT_EQ(editor.DeliveryLabel, T(974) + " " + T(973));
  s.GBSetNumberRC(1, 1, 0.3);
  editor.CesareanBtnClick();
  EXPECT_EQ(editor.DeliveryLabel, T(969) + " " + T(973));
  EXPECT_NEAR(s.GBReturnNumberRC(1, 1), 0.069, 1e-6);
  s.GBSetNumberRC(2, 2, 0.4);
  editor.VagBtnClick();
  EXPECT_NEAR(s.GBReturnNumberRC(1, 1), 0.3, 1e-6);
  EXPECT_NEAR(s.GBReturnNumberRC(2, 2), 0.07, 1e-6);
  // Nothing reaches the data before OK.
  EXPECT_FLOAT_EQ(GetMTTransProb(1, 1, 1, 1), 0.11f);
  ASSERT_TRUE(editor.OkClose());
  EXPECT_FLOAT_EQ(GetMTTransProb(1, 1, 1, 1), 0.3f);
  EXPECT_FLOAT_EQ(GetMTTransProb(1, 2, 2, 2), 0.4f);
  EXPECT_FLOAT_EQ(GetMTTransProb(1, 8, 2, 3), 0.193f);
}

TEST_F(MTEditorsTest, AnInvalidCellKeepsItsPageAndOKStoresNothing) {
  MT_TPolicyEditor editor(1);
  EXPECT_EQ(editor.Caption, T(963) + " - A");
  editor.MTHIVTestingSheet.GBSetNumberRC(2, 3, 100.5);
  ExpectRange(editor.MTHIVTestingSheet, 2, 3);
  EXPECT_FALSE(editor.PageChanging(MT_TPolicyEditor::pgOption));
  EXPECT_EQ(editor.FailedSheet, &editor.MTHIVTestingSheet);
  ExpectRange(editor.MTHIVTestingSheet, 2, 3);
  EXPECT_FALSE(editor.OkClose());
  EXPECT_EQ(GetMTSTDInputVar(1, 3, 2), 90);

  MT_TTransmissionEditor transmission(1);
  transmission.PageChange(MT_TTransmissionEditor::pgResults);
  transmission.MtTResultsSheet.GBSetNumberRC(3, 2, 2);
  ExpectRange(transmission.MtTResultsSheet, 3, 2);
  EXPECT_FALSE(transmission.PageChanging(MT_TTransmissionEditor::pgArvCosts));
}

TEST_F(MTEditorsTest, PolicyOKStoresTheSheetsTheOptionAndTheNotes) {
  SetMTEdMTSource(1, {"old note"});
  MT_TPolicyEditor editor(1);
  EXPECT_EQ(editor.SourceList, std::vector<std::string>{"old note"});
  ASSERT_EQ(editor.OptionNames.size(), 8u);
  EXPECT_EQ(editor.OptionNames[7], T(1019));
  EXPECT_EQ(editor.TreatmentItem, 0);
  EXPECT_TRUE(editor.DuplicateVisible());
  editor.PageChange(MT_TPolicyEditor::pgOption);
  EXPECT_FALSE(editor.DuplicateVisible());
  EXPECT_FALSE(editor.EditMenuEnabled());
  editor.TreatmentItem = 7;  // the eighth option
  editor.MTCostsSheet.GBSetNumberRC(1, 1, 12.5);
  editor.SourceList = {"new note"};
  ASSERT_TRUE(editor.OkClose());
  EXPECT_EQ(GetMTTypeOfTreatment(1), 8);
  EXPECT_EQ(GetMTSTDInputVar(1, 1, 15), 12.5f);
  TMTStringList notes;
  GetMTEdMTSource(1, notes);
  EXPECT_EQ(notes, TMTStringList{"new note"});
  // The editor marks nothing: the launcher does.
  EXPECT_FALSE(GetMTDataChanged(1));
}

TEST_F(MTEditorsTest, AStoredTypeZeroSelectsNoOptionAndOKKeepsIt) {
  SetMTTypeOfTreatment(1, 0);
  MT_TPolicyEditor editor(1);
  EXPECT_EQ(editor.TreatmentItem, -1);
  EXPECT_EQ(editor.EditOptionId(), 0);
  ASSERT_TRUE(editor.OkClose());
  EXPECT_EQ(GetMTTypeOfTreatment(1), 0);
}

TEST_F(MTEditorsTest, CancelAsksAndNothingReachesTheData) {
  MT_TContextEditor editor(1);
  EXPECT_EQ(editor.Caption, T(966) + " - A");
  editor.MtBirthsSheet.GBSetNumberRC(1, 1, 55);
  presenter_->Expect(T(1496), GB_ButtonSecond, false, T(583));
  EXPECT_FALSE(editor.CancelClose());
  EXPECT_EQ(editor.MtBirthsSheet.GBReturnNumberRC(1, 1), 55);
  presenter_->Expect(T(1496), GB_ButtonFirst, false, T(583));
  EXPECT_TRUE(editor.CancelClose());
  EXPECT_EQ(GetMTSTDInputVar(1, 1, 27), 0);
}

// A new projection's context inputs are all 0 and no country table fills them: the editor says so while
// any row is 0 in every year, and no longer once each row holds a value in some year.
TEST_F(MTEditorsTest, TheContextInputsSayTheyStartAt0WhileARowIsStill0) {
  MT_TContextEditor editor(1);
  EXPECT_EQ(editor.ZeroNote(), T(5150));
  MT_TStdInputSheet& sheet = editor.MtBirthsSheet;
  for (int r = 1; r <= 6; ++r) sheet.GBSetNumberRC(r, r, 10);
  EXPECT_EQ(editor.ZeroNote(), T(5150));  // the seventh row is still 0
  sheet.GBSetNumberRC(7, 21, 300);
  EXPECT_EQ(editor.ZeroNote(), "");
  sheet.GBSetNumberRC(3, 3, 0);
  EXPECT_EQ(editor.ZeroNote(), T(5150));
}

TEST_F(MTEditorsTest, EachOptionEditsItsOwnReductionAndTheSixthAndSeventhShareOne) {
  const int probIds[] = {39, 40, 41, 42, 43, 44, 44, 45};
  for (int id = 46; id <= 53; ++id) EXPECT_EQ(MT_TTreatEditor::ProbIdOf(id), probIds[id - 46]) << id;

  MT_TTreatEditor seventh(1, 52);
  EXPECT_EQ(seventh.NameText, T(1665));
  EXPECT_EQ(seventh.ReductText, "0.47");  // 1 - 0.53, the default of variable 44
  seventh.ReductText = "0.25";
  seventh.NameText = "Triple therapy";
  ASSERT_TRUE(seventh.OkClose());
  EXPECT_FLOAT_EQ(GetMTSTDInputVar(1, 1, 44), 0.75f);
  std::string name;
  GetMTTreatmentOptions(1, 52, name);
  EXPECT_EQ(name, "Triple therapy");
  MT_TTreatEditor sixth(1, 51);
  EXPECT_EQ(sixth.ReductText, "0.25");
  EXPECT_EQ(MT_TTreatEditor(1, 53).ReductText, "0");
}

// The dialog used to close as confirmed after a reduction that was not a number, and stored unchecked
// costs and reductions outside 0..1: it now stays open, and stores nothing until all is valid.
TEST_F(MTEditorsTest, TheTreatmentDialogStaysOpenUntilReductionAndCostsAreValid) {
  MT_TTreatEditor dialog(1, 46);
  for (const char* bad : {"abc", "", "1.5", "-0.1", "0.5x"}) {
    dialog.ReductText = bad;
    presenter_->Expect(T(4632), GB_ButtonFirst, false, T(583));
    EXPECT_FALSE(dialog.OkClose()) << bad;
  }
  dialog.ReductText = "0.9";
  dialog.MtArvCostsSheet.GBSetNumberRC(2, 1, 1000000);
  ExpectRange(dialog.MtArvCostsSheet, 2, 1);
  EXPECT_FALSE(dialog.OkClose());
  EXPECT_FLOAT_EQ(GetMTSTDInputVar(1, 1, 39), 0.32f);
  EXPECT_EQ(GetMTSTDInputVar(1, 1, 47), 40);

  dialog.MtArvCostsSheet.GBSetNumberRC(2, 1, 55);
  ASSERT_TRUE(dialog.OkClose());
  EXPECT_NEAR(GetMTSTDInputVar(1, 1, 39), 0.1f, 1e-6);
  EXPECT_EQ(GetMTSTDInputVar(1, 1, 47), 55);
}

TEST_F(MTEditorsTest, TheYearsDialogStoresAChosenSpanAndRefusesAnEmptyOne) {
  MT_TYearsDialog dialog(1);
  ASSERT_EQ(dialog.Years.size(), 21u);
  EXPECT_EQ(dialog.Years.front(), "2000");
  EXPECT_EQ(dialog.FirstItem, 0);
  EXPECT_EQ(dialog.LastItem, 20);
  dialog.FirstItem = 15;
  dialog.LastItem = 5;
  presenter_->Expect(T(4631), GB_ButtonFirst, false, T(583));
  EXPECT_FALSE(dialog.Accept());
  EXPECT_EQ(GetMTFirstYear(1), 2000);
  EXPECT_EQ(GetMTFinalIndex(1), 21);

  dialog.FirstItem = 5;
  dialog.LastItem = 15;
  ASSERT_TRUE(dialog.Accept());
  EXPECT_EQ(GetMTFirstYear(1), 2005);
  EXPECT_EQ(GetMTFinalYear(1), 2015);
  EXPECT_EQ(GetMTFinalIndex(1), 11);
  MT_TYearsDialog again(1);
  EXPECT_EQ(again.FirstItem, 5);
  EXPECT_EQ(again.LastItem, 15);
}

TEST_F(MTEditorsTest, AnEditMarksTheDataChangedAndTheResultsInvalid) {
  SetMTProjectionValid(1, true);
  EXPECT_EQ(MTLauncherCaption(1), T(1473) + " - A");
  MTMarkEdited(1);
  EXPECT_TRUE(GetMTDataChanged(1));
  EXPECT_FALSE(GetMTProjectionValid(1));
}

TEST_F(MTEditorsTest, TheEditMenuActsOnTheSheetOfThePageShown) {
  MT_TContextEditor editor(1);
  editor.MtBirthsSheet.GBSetNumberRC(2, 1, 7);
  editor.MtBirthsSheet.GBSetSelection(2, 1, 2, 1);
  ASSERT_TRUE(editor.EditMenuEnabled());
  editor.EditMenuCommand(MT_TEditCommand::Copy);
  editor.MtBirthsSheet.GBSetSelection(2, 2, 2, 2);
  editor.EditMenuCommand(MT_TEditCommand::Paste);
  EXPECT_EQ(editor.MtBirthsSheet.GBReturnNumberRC(2, 2), 7);
}

}  // namespace
}  // namespace mtsheettest
