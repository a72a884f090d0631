#pragma once
// What the sheet tests share: their own folders and settings, the numbered dictionary (text n reads "#n"),
// a scripted message presenter that fails on any message not expected, a clipboard in memory, and a small
// sheet laid out by its test.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "grid/adv_grid.h"
#include "grid/grid_services.h"
#include "testsupport/test_env.h"

namespace gridtest {

// A sheet whose Setup lays out rows x cols data cells (rows 1..rows, columns 1..cols) and then runs what
// the test asked for.
template <typename Base = GB_TADVGrid>
class TestSheetT : public Base {
public:
  int Rows = 3;
  int Cols = 3;
  std::function<void(TestSheetT&)> OnSetup;
  std::function<void(TestSheetT&)> OnSetSSData;
  int EndEdits = 0;
  int ReCalcs = 0;

  void Setup() override {
    Base::Setup();
    this->SetMaxRow(Rows);
    this->SetMaxCol(Cols);
    for (int r = 1; r <= Rows; ++r) this->SetRowText(r, "Row " + std::to_string(r));
    for (int c = 1; c <= Cols; ++c) this->SetColText(c, std::to_string(1999 + c));
    if (OnSetup) OnSetup(*this);
  }
  void SetSSData() override {
    if (OnSetSSData) OnSetSSData(*this);
  }
  void SheetEndEdit() override {
    ++EndEdits;
    Base::SheetEndEdit();
  }
  void ReCalcGrid() override {
    ++ReCalcs;
    Base::ReCalcGrid();
  }
};
using TestSheet = TestSheetT<>;

class SheetTest : public ::testing::Test {
protected:
  SheetTest() {
    LoadStrFile(testsupport::WriteNumberedDictionary(folders.ProgramDir()));
    SetGBNumberSeparators(".", ",");
  }
  ~SheetTest() override {
    FreeStrFile();
    SetGBNumberSeparators(".", ",");
  }

  // Expects the range message of cell (r, c) of sheet s once.
  void ExpectRangeMessage(GB_TADVGrid& s, int r, int c) {
    presenter.Expect(s.RangeMessage(r, c), 100, false, "#4987");
  }

  // Sets the cells of row r from column 1 on.
  static void FillRow(GB_TADVGrid& s, int r, const std::vector<double>& values) {
    for (size_t i = 0; i < values.size(); ++i) s.GBSetNumberRC(r, static_cast<int>(i) + 1, values[i]);
  }
  static void FillCol(GB_TADVGrid& s, int c, const std::vector<double>& values) {
    for (size_t i = 0; i < values.size(); ++i) s.GBSetNumberRC(static_cast<int>(i) + 1, c, values[i]);
  }

  testsupport::ScopedProgramFolders folders;
  GB_TScopedVariables vars;
  GB_TScriptedPresenter presenter{[](const std::string& s) { ADD_FAILURE() << s; }};
  GB_TScopedPresenter scoped{presenter};
  GB_TScopedClipboard clipboard;
  GridData grid;
  GB_TSimpleSheetForm form{"Form caption"};
};

}  // namespace gridtest
