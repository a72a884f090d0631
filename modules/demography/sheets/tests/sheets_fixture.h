#pragma once
// What the tests of the demography sheets and editors share: the engine's temporary program folder with
// small model tables, a numbered dictionary (text n reads "#n"), the settings with projection 1 open
// ("Alpha", years 2000..2010, the engine fixture's constant inputs), the age-group labels, a scripted
// message presenter that fails on any message not expected, and a clipboard in memory.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "framework/presenters.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "grid/adv_grid.h"
#include "grid/grid_services.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/engine/tests/engine_fixture.h"
#include "modules/demography/module/qm_module.h"

namespace sheettest {

inline std::string T(int n) {
  return "#" + std::to_string(n);
}

// Raw answers of the task dialog: the first and the second button (Yes and No of a question).
constexpr int kYes = 100;
constexpr int kNo = 101;

// The model life table fixture: row 0 of column c is 20 + 5c (25 .. 70 for ten columns), row 82 is
// 0.2 - 0.015c for men and 0.01 less for women; every other row holds 0.5.
inline double TableValue(int c, int row, int sex) {
  if (row == 0) return 20 + 5 * c;
  if (row == 82) return 0.2 - 0.015 * c - (sex == 2 ? 0.01 : 0);
  return 0.5;
}

class SheetsTest : public enginetest::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetGBNumberSeparators(".", ",");
    InitQMAgeGroupLabels();
    const char* const names[] = {"CDWest", "CDNorth", "CDEast", "CDSouth", "UNGen",
                                 "UNLa",   "UNChile", "UNSA",   "UNEA"};
    for (int i = 0; i < 9; ++i) WriteLifeTable(names[i], i < 4 ? 13 : 10, TableValue);
    WriteModelPatterns();
    MakeProjection(1, 2000, 2010);
    SetGBFinalProj(1);
    SetGBPrjFile(1, {folders_.DocumentsDir() + "Alpha.PJN", "Alpha title"});
    GB_TModRec rec;
    rec.Status = 1;
    rec.FName = "Alpha.QM";
    SetGBModRec(1, 1, rec);
  }
  void TearDown() override {
    SetQMModuleLinks({});
    EngineTest::TearDown();
  }

  // The four model fertility patterns: pattern n is 10 20 25 20 15 7 3 with n added to the first group,
  // the same at every level of fertility.
  void WriteModelPatterns() const {
    const char* const files[] = {"ASFR.AFR", "ASFR.ARB", "ASFR.ASA", "ASFR.AVG"};
    for (int n = 1; n <= 4; ++n) {
      std::ostringstream s;
      for (int line = 1; line <= 6; ++line) s << 10 + n << " 20 25 20 15 7 3\r\n";
      folders_.Root().WriteFile(std::string("program/qm/") + files[n - 1], s.str());
    }
  }
  // Model pattern n in percent of group i (1..7).
  static double ModelPercent(int n, int i) {
    const double v[] = {10.0 + n, 20, 25, 20, 15, 7, 3};
    return v[i - 1] / (100 + n) * 100;
  }

  // Makes family planning active in projection 1, by age group when byAge.
  void FamilyPlanning(bool byAge) {
    GB_TModRec rec;
    rec.Status = 1;
    SetGBModRec(1, GB_ModFamilyPlanning, rec);
    QM_TModuleLinks links;
    links.GetVKAgeGroupOption = byAge ? [](int) -> uint8_t { return 2; } : [](int) -> uint8_t { return 1; };
    SetQMModuleLinks(links);
  }

  void ExpectQuestion(int text, int answer) { presenter.Expect(T(text), answer, false, T(475)); }
  void ExpectInfo(int text) { presenter.Expect(T(text), 100, false, T(475)); }
  void ExpectRange(GB_TADVGrid& s, int r, int c) {
    presenter.Expect(s.RangeMessage(r, c), 100, false, T(4987));
  }

  // Sets the cells of row r (column c of each value from 1) or of column c.
  static void FillRow(GB_TADVGrid& s, int r, const std::vector<double>& v) {
    for (size_t i = 0; i < v.size(); ++i) s.GBSetNumberRC(r, static_cast<int>(i) + 1, v[i]);
    s.ReCalcGrid();
  }
  static void FillCol(GB_TADVGrid& s, int c, const std::vector<double>& v) {
    for (size_t i = 0; i < v.size(); ++i) s.GBSetNumberRC(static_cast<int>(i) + 1, c, v[i]);
    s.ReCalcGrid();
  }

  GB_TScriptedPresenter presenter{[](const std::string& s) { ADD_FAILURE() << s; }};
  GB_TScopedPresenter scoped{presenter};
  GB_TScopedClipboard clipboard;
  GB_TSimpleSheetForm form{"Editor"};
};

}  // namespace sheettest
