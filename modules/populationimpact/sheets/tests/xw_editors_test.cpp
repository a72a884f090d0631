// The population-impact sector sheet and the editor's models on a small dictionary: what the sheet shows
// and stores, the checks on OK, what Cancel keeps, the launcher's list of sectors and the dictionary choice
// reached through Options > Presentation options (code 103).

#include <filesystem>
#include <string>
#include <vector>

#include "grid/grid_services.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "modules/populationimpact/data/tests/xw_dct_fixture.h"
#include "modules/populationimpact/handler/xw_module.h"
#include "modules/populationimpact/sheets/xw_editors.h"

namespace xwtest {
namespace {

namespace fs = std::filesystem;
using qmmoduletest::T;

// Hands the notes window its answer: the lines it would end with.
class NotesWindow : public GB_ISourceNotesEditor {
public:
  std::vector<std::string> EditSourceNotes(const std::string& Caption,
                                           const std::vector<std::string>& Lines) override {
    captions.push_back(Caption);
    shown = Lines;
    return answer;
  }
  std::vector<std::string> captions, shown, answer;
};

// Economy with a percentage, a product held once for the whole projection in the projection's currency, a
// growth rate that may be negative and a variable without limits (maximum 0); Education without input
// variables; Health with two.
TDctSpec EditorSpec() {
  TDctSpec spec;
  TDctSector economy{"Economy", {}, {{"Labour force", 0}, {"Product", 1}}};
  economy.vars = {{"Participation of men (%)", "3 1 0 100 0 0"},
                  {"Product in the first year", "7 1 0 9999999 1 1"},
                  {"Growth (%)", "3 2 -50 100 0 0"},
                  {"Free", "4 0 0 0 0 0"}};
  spec.sectors = {economy, Sector("Education", 0, 1), Sector("Health", 2, 1)};
  return spec;
}

class XWEditorsTest : public qmmoduletest::QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    standard_ = folders_->Root().WriteFile("program/XW/XWDATA.DCT", DctText(EditorSpec()));
    country_ = folders_->Root().WriteFile("program/XW/XWEGYPT.DCT", DctText(CalculationSpec(true)));
    ASSERT_EQ(qmmoduletest::SendToModule(GB_ModPopImpact, mcInit, 0).Result, 0);
    previousNotes_ = SetGBSourceNotesEditor(&notes_);
  }
  void TearDown() override {
    SetGBSourceNotesEditor(previousNotes_);
    SetXWModuleUIHooks({});
    QMModuleTest::TearDown();
  }
  // Projection "A", 2000..2030, with population impact; its demography counts in Dollar.
  int NewXWProjection() {
    const int p = NewProjection("A", 2000, 2030, {GB_ModPopImpact});
    EXPECT_TRUE(XWDataExists(p));
    SetQMCurrencyName(p, "Dollar");
    return p;
  }
  void ExpectRange(GB_TADVGrid& s, int r, int c) {
    presenter_->Expect(s.RangeMessage(r, c), GB_ButtonFirst, false, T(4987));
  }

  std::string standard_, country_;
  NotesWindow notes_;
  GB_ISourceNotesEditor* previousNotes_ = nullptr;
};

TEST_F(XWEditorsTest, TheSheetIsLaidOutFromTheDictionary) {
  const int p = NewXWProjection();
  for (int y = 1; y <= 31; ++y) SetXWVarData(p, 1, 1, y, 40.0f + y);
  SetXWVarData(p, 1, 2, 1, 2500);
  SetXWVarData(p, 1, 2, 2, 77);  // not shown: the product is held once, at the first year
  XW_TSectorEditor editor(p, 1);
  const XW_TKESSOSheet& s = editor.XW_KESSOSheet;
  const GridData& grid = *s.Sheet;
  EXPECT_EQ(editor.Caption, "Economy - A");
  ASSERT_EQ(s.GetMaxCol(), 31);
  ASSERT_EQ(s.GetMaxRow(), 4);
  EXPECT_EQ(grid.Cell(0, 0), "Economy");
  EXPECT_EQ(grid.Cell(0, 1), "2000");
  EXPECT_EQ(grid.Cell(0, 31), "2030");
  EXPECT_EQ(grid.Cell(1, 0), "Participation of men (%)");
  EXPECT_EQ(grid.Cell(2, 0), "Product in the first year (Dollar)");
  EXPECT_EQ(grid.Cell(3, 0), "Growth (%)");
  EXPECT_EQ(s.GBReturnNumberRC(1, 31), 71);
  // Each row takes its variable's limits and format.
  EXPECT_EQ(s.MinAllowedVal(3, 20), -50);
  EXPECT_EQ(s.MaxAllowedVal(2, 1), 9999999);
  EXPECT_EQ(s.LDec(2, 1), 7);
  EXPECT_EQ(s.RDec(3, 31), 2);
  // The product: a value under 2000 only, the other years locked.
  EXPECT_EQ(s.GBReturnNumberRC(2, 1), 2500);
  EXPECT_FALSE(s.LockedCells(2, 1));
  for (int c = 2; c <= 31; ++c) {
    EXPECT_TRUE(s.LockedCells(2, c)) << c;
    EXPECT_EQ(grid.Cell(2, c), "") << c;
  }
  EXPECT_FALSE(s.LockedCells(1, 31));
  // A demography without a currency name: no empty brackets.
  SetQMCurrencyName(p, "");
  EXPECT_EQ(s.VariableLabel(2), "Product in the first year");
}

TEST_F(XWEditorsTest, OKChecksTheLimitsAndStoresTheGridAndTheNotes) {
  const int p = NewXWProjection();
  for (int y = 1; y <= 31; ++y) SetXWVarData(p, 1, 2, y, 5);
  SetXWSource(p, 1, {"Ministry of planning"});
  XW_TSectorEditor editor(p, 1);
  XW_TKESSOSheet& s = editor.XW_KESSOSheet;
  // A variable whose maximum is 0 is not checked.
  s.GBSetNumberRC(4, 10, -123);
  EXPECT_TRUE(s.Valid());
  // One outside its limits keeps the editor open and stores nothing.
  s.GBSetNumberRC(1, 5, 150);
  ExpectRange(s, 1, 5);
  EXPECT_FALSE(editor.OkClose());
  EXPECT_EQ(editor.FailedSheet, &s);
  EXPECT_EQ(GetXWVarData(p, 1, 1, 5), 0);

  s.GBSetNumberRC(1, 5, 62.5);
  s.GBSetNumberRC(2, 1, 1200);
  notes_.answer = {"Ministry of planning", "Census 2000"};
  editor.SourceClick();
  EXPECT_EQ(notes_.captions, std::vector<std::string>{T(1088) + " Economy"});
  EXPECT_EQ(notes_.shown, std::vector<std::string>{"Ministry of planning"});
  ASSERT_TRUE(editor.OkClose());
  EXPECT_FLOAT_EQ(GetXWVarData(p, 1, 1, 5), 62.5f);
  EXPECT_EQ(GetXWVarData(p, 1, 4, 10), -123);
  // The product: position 1 only; what the other positions held stays.
  EXPECT_EQ(GetXWVarData(p, 1, 2, 1), 1200);
  EXPECT_EQ(GetXWVarData(p, 1, 2, 2), 5);
  EXPECT_EQ(GetXWVarData(p, 1, 2, 31), 5);
  TXWStringList stored;
  GetXWSource(p, 1, stored);
  EXPECT_EQ(stored, notes_.answer);
  // The editor marks nothing itself: its launcher does.
  EXPECT_FALSE(GetXWDataChanged(p));
}

TEST_F(XWEditorsTest, CancelAfterEditingNotesAndValuesChangesNothing) {
  const int p = NewXWProjection();
  SetXWSource(p, 3, {"Health survey"});
  XW_TEditLauncher launcher;
  launcher.FProj = p;
  launcher.Activate();
  launcher.ItemIndex = 1;
  {
    XW_TSectorEditor editor(p, launcher.SelectedSector());
    editor.XW_KESSOSheet.GBSetNumberRC(1, 1, 12);
    notes_.answer = {"Something else"};
    editor.SourceClick();
    EXPECT_EQ(editor.SourceList, notes_.answer);
    // Cancel asks first: No keeps the editor, Yes closes it.
    presenter_->Expect(T(1496), GB_ButtonSecond, false, T(583));
    EXPECT_FALSE(editor.CancelClose());
    presenter_->Expect(T(1496), GB_ButtonFirst, false, T(583));
    EXPECT_TRUE(editor.CancelClose());
    launcher.EditorClosed(false);
  }
  EXPECT_EQ(GetXWVarData(p, 3, 1, 1), 0);
  TXWStringList stored;
  GetXWSource(p, 3, stored);
  EXPECT_EQ(stored, TXWStringList{"Health survey"});
  EXPECT_FALSE(GetXWDataChanged(p));
  EXPECT_FALSE(IsProjectionChanged(p));
}

TEST_F(XWEditorsTest, TheLauncherListsTheSectorsWithVariablesOnceEach) {
  const int p = NewXWProjection();
  // Module 5 hears of its own change as every module active in the projection does.
  std::vector<int> changes;
  SetModuleHandler(GB_ModPopImpact, [&changes](GB_TModuleMsg& m) {
    if (m.Code == mcModuleChanged) changes.push_back(*static_cast<uint8_t*>(m.Data));
    XWModuleHandler(m);
  });
  XW_TEditLauncher launcher;
  launcher.FProj = p;
  EXPECT_EQ(launcher.Caption, "");
  EXPECT_EQ(launcher.EditText, T(1436));
  launcher.Activate();
  EXPECT_EQ(launcher.Caption, T(1467) + " - A");
  const auto names = [&launcher] {
    std::vector<std::string> n;
    for (const XW_TLauncherEntry& e : launcher.Entries) n.push_back(e.Name);
    return n;
  };
  ASSERT_EQ(names(), (std::vector<std::string>{"Economy", "Health"}));
  EXPECT_EQ(launcher.ItemIndex, 0);
  EXPECT_EQ(launcher.SelectedSector(), 1);
  launcher.ItemIndex = 1;
  ASSERT_EQ(launcher.SelectedSector(), 3);
  {
    XW_TSectorEditor editor(p, launcher.SelectedSector());
    EXPECT_EQ(editor.Caption, "Health - A");
    editor.XW_KESSOSheet.GBSetNumberRC(2, 3, 7);
    ASSERT_TRUE(editor.OkClose());
    launcher.EditorClosed(true);
  }
  EXPECT_EQ(GetXWVarData(p, 3, 2, 3), 7);
  EXPECT_TRUE(GetXWDataChanged(p));
  EXPECT_TRUE(IsProjectionChanged(p));
  EXPECT_EQ(changes, std::vector<int>{GB_ModPopImpact});
  // Back in the launcher: the same entries, once each, the first selected again.
  launcher.Activate();
  EXPECT_EQ(names(), (std::vector<std::string>{"Economy", "Health"}));
  EXPECT_EQ(launcher.SelectedSector(), 1);
  launcher.ItemIndex = -1;
  EXPECT_EQ(launcher.SelectedSector(), 0);
}

TEST_F(XWEditorsTest, PresentationOptionsChooseTheDictionaryOnlyWithoutData) {
  std::vector<int> items;
  bool missingChosen = false;
  XW_TModuleUIHooks hooks;
  hooks.ShowDctChoice = [&] {
    XW_TDctChoice dialog;
    items.push_back(dialog.ItemIndex);
    EXPECT_EQ(dialog.Caption, T(1092));
    EXPECT_EQ(dialog.Items, (std::vector<std::string>{T(1090), T(1091)}));
    dialog.ItemIndex = 1 - dialog.ItemIndex;
    missingChosen = !dialog.Accept();
  };
  SetXWModuleUIHooks(hooks);

  // The other item, whose file is missing: its message, and the loaded dictionary stays.
  fs::rename(country_, country_ + ".away");
  presenter_->Expect(T(1098) + " " + country_, GB_ButtonFirst, false, T(1360));
  qmmoduletest::SendToModule(GB_ModPopImpact, mcXWOptions, 0);
  EXPECT_TRUE(missingChosen);
  EXPECT_EQ(GetXWDctFileName(), standard_);
  fs::rename(country_ + ".away", country_);

  qmmoduletest::SendToModule(GB_ModPopImpact, mcXWOptions, 0);
  EXPECT_FALSE(missingChosen);
  EXPECT_EQ(GetXWDctFileName(), country_);
  qmmoduletest::SendToModule(GB_ModPopImpact, mcXWOptions, 0);  // opens on the country variant's item
  EXPECT_EQ(items, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(GetXWDctFileName(), standard_);

  // Not while a projection holds population-impact data.
  NewXWProjection();
  presenter_->Expect(T(1099), GB_ButtonFirst, false, T(1360));
  qmmoduletest::SendToModule(GB_ModPopImpact, mcXWOptions, 0);
  EXPECT_EQ(items.size(), 3u);
}

}  // namespace
}  // namespace xwtest
