#pragma once
// Hand-built calculated projections for the display logic: slots 1 ("First", file ONE.PJN, scaler 1) and
// 2 ("Second", file TWO.PJN, scaler 2), single-year projections of 1990..2000 (year indices 1..11) unless a
// test opens others. Population of the whole area: in year index y, 1000 + 10 y men and 1100 + 10 y women
// in each age group 1..17, and 100 + y men and 110 + y women at each single age 0..80; total fertility
// 3 + y / 10. Texts come from the numbered dictionary: text n reads "#n". A scripted presenter fails the
// test on any message it was not told to expect.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/aidsimpact/data/zr_indicators_table.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_indicators_table.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/module/qm_module.h"
#include "testsupport/test_env.h"

namespace displaytest {

inline std::string T(int n) {
  return "#" + std::to_string(n);
}

class DisplayTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* f : {"AgeRatioPatterns.ARP", "AgeRatioPatternsIncidence.csv", "ProgressionPatterns.csv"})
      folders_.Root().WriteFile(std::string("program/qm/") + f, "");
    LoadStrFile(testsupport::WriteNumberedDictionary(folders_.ProgramDir()));
    vars_ = std::make_unique<GB_TScopedVariables>();
    presenter_ = std::make_unique<GB_TScriptedPresenter>([](const std::string& s) { ADD_FAILURE() << s; });
    scoped_ = std::make_unique<GB_TScopedPresenter>(*presenter_);
    BuildQMIndicatorTable();
    FillZRIndicatorTable();
    InitQMAgeGroupLabels();
    InitQMSlots();
    // The module's options at start.
    QM_TChartOptions start;
    start.ChartType = 1;
    start.FinalYear = -1;
    SetQMChartOptions(start);
    Open(2, 1990, 2000);
  }
  void TearDown() override {
    scoped_.reset();
    presenter_.reset();
    FreeAllQMData();
    vars_.reset();
    FreeStrFile();
  }

  // Opens n projections of the given years in slots 1..n (the earlier ones closed).
  void Open(int n, int first, int final) {
    FreeAllQMData();
    SetGBFinalProj(n);
    for (int p = 1; p <= n; ++p) {
      ASSERT_TRUE(CreateQMData(p));
      SetQMYears(p, first, final, "");
      SetQMScaler(p, p == 2 ? 2 : 1);
      const std::string base = p == 1 ? "ONE" : p == 2 ? "TWO" : "P" + std::to_string(p);
      SetGBPrjFile(p, {"/projections/" + base + ".PJN", p == 1 ? "First" : p == 2 ? "Second" : base});
      for (int y = 1; y <= GetQMFinalIndex(p); ++y) {
        SetPopulation(p, y, 1000 + 10 * y, 1100 + 10 * y);
        SetQMTFR(p, y, 3 + y / 10.0);
      }
    }
  }

  static void SetPopulation(int p, int y, double male, double female) {
    for (int g = 0; g <= 17; ++g) {
      const double k = g == 0 ? 17 : 1;
      SetQMPop(p, y, 0, 1, g, k * male);
      SetQMPop(p, y, 0, 2, g, k * female);
      SetQMPop(p, y, 0, 0, g, k * (male + female));
    }
    for (int x = 0; x <= 80; ++x) {
      SetQMBigPop(p, y, 0, 1, x, 100 + y);
      SetQMBigPop(p, y, 0, 2, x, 110 + y);
      SetQMBigPop(p, y, 0, 0, x, 210 + 2 * y);
    }
  }

  static QM_TChartOptions Options() {
    QM_TChartOptions o;
    GetQMChartOptions(o);
    return o;
  }

  testsupport::ScopedProgramFolders folders_;
  std::unique_ptr<GB_TScopedVariables> vars_;
  std::unique_ptr<GB_TScriptedPresenter> presenter_;
  std::unique_ptr<GB_TScopedPresenter> scoped_;
};

}  // namespace displaytest
