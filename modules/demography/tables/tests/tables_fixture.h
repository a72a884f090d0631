#pragma once
// Two small hand-built calculated projections for the display tables: slots 1 ("First", file ONE.PJN,
// scaler 1) and 2 ("Second", file TWO.PJN, scaler 2), both single-year projections of 1990..2000 (year
// indices 1..11). Every result is 0 except the population of the whole area: 1,000 men and 1,000 women in
// each of the age groups 1..17 of every year (34,000 people, 6,000 aged 0-14, 20,000 aged 15-64, 8,000 aged
// 65+). Each test sets what it reads. Texts come from the numbered dictionary: text n reads "#n".

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "framework/language.h"
#include "framework/settings.h"
#include "grid/adv_grid.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_indicators_table.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/module/qm_module.h"
#include "modules/demography/tables/qm_tables.h"
#include "testsupport/test_env.h"

namespace tabletest {

using testsupport::Near;

class TablesTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* f : {"AgeRatioPatterns.ARP", "AgeRatioPatternsIncidence.csv", "ProgressionPatterns.csv"})
      folders_.Root().WriteFile(std::string("program/qm/") + f, "");
    LoadStrFile(testsupport::WriteNumberedDictionary(folders_.ProgramDir()));
    vars_ = std::make_unique<GB_TScopedVariables>();
    BuildQMIndicatorTable();
    InitQMAgeGroupLabels();
    InitQMSlots();
    SetGBFinalProj(2);
    const char* files[3] = {"", "/projections/ONE.PJN", "/projections/TWO.PJN"};
    const char* titles[3] = {"", "First", "Second"};
    for (int p = 1; p <= 2; ++p) {
      ASSERT_TRUE(CreateQMData(p));
      SetQMYears(p, 1990, 2000, "");
      SetQMScaler(p, p);
      SetGBPrjFile(p, {files[p], titles[p]});
      for (int y = 1; y <= 11; ++y) SetPopulation(p, y, 0, 1000, 1000);
    }
    grid_.CreateTable(data_, 1, nullptr);
  }
  void TearDown() override {
    FreeAllQMData();
    vars_.reset();
    FreeStrFile();
  }

  // The population of area a in year index y: male and female in each of the age groups first..last, the
  // other groups empty; group 0 and sex 0 as the totals.
  static void SetPopulation(int p, int y, int a, double male, double female, int first = 1, int last = 17) {
    double total[3] = {0, 0, 0};
    for (int g = 1; g <= 17; ++g) {
      const bool in = g >= first && g <= last;
      SetQMPop(p, y, a, 1, g, in ? male : 0);
      SetQMPop(p, y, a, 2, g, in ? female : 0);
      SetQMPop(p, y, a, 0, g, in ? male + female : 0);
      if (in) total[1] += male, total[2] += female;
    }
    total[0] = total[1] + total[2];
    for (int s = 0; s <= 2; ++s) SetQMPop(p, y, a, s, 0, total[s]);
  }

  // Sets a result of sex 0, 1 and 2 as both, male, female through set(s, value).
  template <typename Set>
  static void BySex(Set set, double male, double female) {
    set(1, male);
    set(2, female);
    set(0, male + female);
  }

  // The label of row r, a cell as shown, a cell's number.
  std::string Label(int r) const { return data_.Cell(r, 0); }
  std::string Shown(int r, int c) const { return data_.DisplayText(r, c); }
  double Value(int r, int c) const { return grid_.GBReturnNumberRC(r, c); }
  // The first row at or after `from` whose label starts with `start`; 0 when none.
  int RowOf(const std::string& start, int from = 1) const {
    for (int r = from; r < data_.RowCount(); ++r)
      if (Label(r).rfind(start, 0) == 0) return r;
    return 0;
  }
  // A cell holds its number with five decimals: the expected value to within half the last of them.
  static ::testing::AssertionResult Stored(double actual, double expected) {
    if (std::fabs(actual - expected) <= 0.5e-5 + 1e-12) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected << " to five decimals";
  }
  int Rows() const { return data_.RowCount() - 1; }
  int Cols() const { return data_.ColCount() - 1; }

  testsupport::ScopedProgramFolders folders_;
  std::unique_ptr<GB_TScopedVariables> vars_;
  GridData data_;
  GB_TADVGrid grid_;
};

}  // namespace tabletest
