#pragma once
// Shared set-up of the engine tests: temporary program folders with the pattern files a data object
// reads (empty: every value 0), a numbered dictionary, the settings object, QMFolder pointing at the
// temporary "qm/", and small model life tables written on demand.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_slots.h"
#include "testsupport/test_env.h"

namespace enginetest {

// Values of one life table file: rows 0..83 of `columns` numbers each, as text, one row per line.
inline std::string LifeTableText(int columns, const std::function<double(int col, int row)>& value) {
  std::string text;
  for (int row = 0; row <= 83; ++row) {
    for (int c = 1; c <= columns; ++c) {
      char buf[64];
      const auto end = std::to_chars(buf, buf + sizeof buf, value(c, row)).ptr;
      if (c > 1) text += ' ';
      text.append(buf, end);
    }
    text += "\r\n";
  }
  return text;
}

// Rows 0..83 of a life table column from a mortality law with hazard
// k (0.05 e^(-1.5 x) + 0.00005 e^(0.095 x)), in the layout the projections read: row 0 life expectancy,
// rows 1..81 survival ratios of the single-year projection, 82 and 83 the infant and child probabilities of
// dying.
inline std::vector<double> LawColumn(double k) {
  auto l = [k](double x) {
    return std::exp(-k *
                    (0.05 / 1.5 * (1 - std::exp(-1.5 * x)) + 0.00005 / 0.095 * (std::exp(0.095 * x) - 1)));
  };
  const int top = 200;
  std::vector<double> L(top + 1), T(top + 2, 0.0);
  for (int x = 0; x <= top; ++x) L[x] = (l(x) + l(x + 1)) / 2;
  for (int x = top; x >= 0; --x) T[x] = T[x + 1] + L[x];
  std::vector<double> rows(84);
  rows[0] = T[0];
  rows[1] = L[0];
  for (int j = 2; j <= 80; ++j) rows[j] = L[j - 1] / L[j - 2];
  rows[81] = T[80] / T[79];
  rows[82] = 1 - l(1);
  rows[83] = 1 - l(5) / l(1);
  return rows;
}

// Mortality multiplier of column c (1..columns) and sex: columns ordered by rising life expectancy,
// women living longer than men.
inline double LawLevel(int c, int sex) {
  return 12.0 * std::pow(0.68, c - 1) * (sex == 1 ? 1.0 : 0.8);
}

class EngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string qm = folders_.ProgramDir() + "qm/";
    for (const char* f : {"AgeRatioPatterns.ARP", "AgeRatioPatternsIncidence.csv", "ProgressionPatterns.csv"})
      folders_.Root().WriteFile(std::string("program/qm/") + f, "");
    LoadStrFile(testsupport::WriteNumberedDictionary(folders_.ProgramDir()));
    vars_ = std::make_unique<GB_TScopedVariables>();
    QMFolder = qm;
    InitQMSlots();
  }
  void TearDown() override {
    FreeAllQMData();
    QMFolder.clear();
    vars_.reset();
    FreeStrFile();
  }

  std::string QMDir() const { return folders_.ProgramDir() + "qm/"; }

  // Writes "<base>.M" and "<base>.F" into the temporary qm/ folder.
  void WriteLifeTable(const std::string& base, int columns,
                      const std::function<double(int col, int row, int sex)>& value) const {
    for (int sex = 1; sex <= 2; ++sex)
      folders_.Root().WriteFile("program/qm/" + base + (sex == 1 ? ".M" : ".F"),
                                LifeTableText(columns, [&](int c, int r) { return value(c, r, sex); }));
  }

  // Family 5 ("UNGen", 10 columns) from the mortality law above.
  void WriteLawLifeTable() const {
    std::vector<std::vector<double>> cols[3];
    for (int sex = 1; sex <= 2; ++sex)
      for (int c = 1; c <= 10; ++c) cols[sex].push_back(LawColumn(LawLevel(c, sex)));
    WriteLifeTable("UNGen", 10, [&](int c, int r, int sex) { return cols[sex][c - 1][r]; });
  }

  // A projection in slot p over the calendar years first..final with constant inputs: life expectancy
  // 60 (men) and 65 (women), total fertility 3 with an entered age pattern, no migration, a first-year
  // population falling with age. Needs the law life table.
  TQMData& MakeProjection(int p, int first, int final) {
    EXPECT_TRUE(CreateQMData(p));
    SetQMYears(p, first, final, "");
    TQMData& d = QMData(p);
    d.LifeTableNum = 5;
    d.ASFRNum = 0;
    const double pattern[] = {10, 25, 25, 20, 12, 6, 2};
    for (int t = 1; t <= 101; ++t) {
      d.LE(t, 1) = 60;
      d.LE(t, 2) = 65;
      d.TFR[t] = 3;
      double sum = 0;
      for (int g = 4; g <= 10; ++g) sum += d.ASFR(t, g) = pattern[g - 4];
      d.ASFR(t, 0) = sum;
    }
    for (int s = 1; s <= 2; ++s) {
      double total = 0;
      for (int g = 1; g <= 17; ++g)
        total += d.Pop(g, 1, s, 0) = 1000.0 * std::pow(0.9, g - 1) * (s == 1 ? 1 : 1.02);
      d.Pop(0, 1, s, 0) = total;
    }
    for (int g = 0; g <= 17; ++g) d.Pop(g, 1, 0, 0) = d.Pop(g, 1, 1, 0) + d.Pop(g, 1, 2, 0);
    return d;
  }

  testsupport::ScopedProgramFolders folders_;
  std::unique_ptr<GB_TScopedVariables> vars_;
};

}  // namespace enginetest
