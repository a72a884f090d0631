// Every country of the child-survival table, set up from the shipped country tables the way the set-up form
// does it, once with the demography alone and once with child survival, from each of the first years 2020,
// 2025, 2030 and 2040, and calculated: child survival's hand-over moves the life expectancy the pages show
// for the first year by little. Child survival starts from the child mortality the demography has where it
// takes over (the first year, from 2020 on), so the hand-over moves the life expectancy by what child
// survival itself changes there (the illustrative share of AIDS deaths it takes out), not by the distance
// between two child mortalities. From the country table's child mortality of 2015-2020 a projection that
// starts in 2025 was moved by a median of 1.2 years, one from 2030 by 2.1 (Syria's men by 11.7); from a
// model life table's child mortality in place of the country's, by years (Belarus's women from 79.6 to
// 95.2).
//
// In the years after the first, the life expectancy shown moves from the demography's alone by what child
// survival's mortality of ages 0-4 does, not by how far the life table rebuilt from a year's survival ratios
// lies from the life expectancy given (years, in old populations): within a year for every country.
//
// Each first year is a test of its own, so that they run side by side; a first year takes a few seconds.

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/childsurvival/handler/tests/cs_handler_fixture.h"
#include "modules/demography/module/qm_calc.h"
#include "platform/core/number_text.h"
#include "platform/core/text_file.h"

namespace cshandlertest {
namespace {

// The years a projection runs: the first year's life expectancy depends on the first year alone.
constexpr int kYears = 6;
// How far the hand-over may move the first year's life expectancy of any country, and of the median one.
constexpr double kAim = 1.0, kMedianAim = 0.5;

class CSEveryCountry : public CSHandlerTest, public ::testing::WithParamInterface<int> {
protected:
  void SetUp() override {
    CSHandlerTest::SetUp();
    UseShippedTables();
  }

  // The set-up form's choice (the country, the medium variants, the demography and, when asked, child
  // survival) over first..first + kYears - 1, calculated; the life expectancy the pages show by year index
  // and sex, [t][1] men and [t][2] women. The projection is closed again.
  void LifeExpectancyShown(int code, int first, bool childSurvival, double (&le)[kYears + 1][3]) {
    TWzformFields fields;
    fields.BaseYear = first;
    fields.NumYears = kYears;
    fields.NewPrj = true;
    fields.TarnquilModules.Include(GB_ModDemography);
    if (childSurvival) {
      fields.TarnquilModules.Include(GB_ModChildSurvival);
      fields.ActiveModules.Include(GB_ModChildSurvival);
    }
    TWzformModel form(code);
    form.Activate(fields);
    ASSERT_GE(form.ItemIndex, 0);
    ASSERT_EQ(form.ItemCodes.at(static_cast<size_t>(form.ItemIndex)), code);
    form.Accept(fields);
    SetGBTarnquilData(GB_TTarnquilData{fields.countryCode, fields.TFRProj, fields.LEProj, true});
    if (childSurvival) {
      ASSERT_EQ(NewProjection("Country", first, first + kYears - 1, {GB_ModChildSurvival}), 1);
      ASSERT_TRUE(CSDataExists(1));
      ASSERT_EQ(GetCSCovBYIndex(1), 1);  // child survival takes over in the first year
    } else {
      ASSERT_EQ(NewProjection("Country", first, first + kYears - 1), 1);
    }
    ASSERT_TRUE(QMCalcDriver(false, 0));
    ASSERT_TRUE(GetQMProjectionValid(1));
    ASSERT_EQ(childSurvival && GetCSProjectionValid(1), childSurvival);
    for (int t = 1; t <= kYears; ++t)
      for (int s = 1; s <= 2; ++s) le[t][s] = GetQMAdjLE(1, t, s);
    CloseProjection(1);
  }
};

// The codes of the child-survival table's countries (rows from line 4).
std::vector<int> ChildSurvivalCountries(const std::string& programDir) {
  std::vector<int> codes;
  plat::TextReader table(programDir + "CS/DataByCountry.csv");
  for (int line = 1; !table.Eof(); ++line) {
    const std::string text = table.ReadLine();
    if (line >= 4 && !text.empty()) codes.push_back(std::stoi(text.substr(0, text.find(','))));
  }
  return codes;
}

TEST_P(CSEveryCountry, TheHandOverMovesTheFirstYearsLifeExpectancyByLittle) {
  const int first = GetParam();
  const std::vector<int> codes = ChildSurvivalCountries(testsupport::ShippedProgramFolder());
  ASSERT_EQ(codes.size(), 204u);  // 201 countries and the 3 model countries
  struct Move {
    double by;
    std::string what;
  };
  std::vector<Move> moves[3];
  for (const int code : codes) {
    SCOPED_TRACE(code);
    double alone[kYears + 1][3] = {}, with[kYears + 1][3] = {};
    LifeExpectancyShown(code, first, false, alone);
    LifeExpectancyShown(code, first, true, with);
    if (HasFatalFailure()) return;
    for (int s = 1; s <= 2; ++s) {
      const double by = with[1][s] - alone[1][s];
      const std::string what = std::to_string(code) + (s == 1 ? " men " : " women ") +
                               plat::FormatFixed(alone[1][s], 0, 2) + " -> " +
                               plat::FormatFixed(with[1][s], 0, 2);
      EXPECT_LE(std::fabs(by), kAim) << what;
      moves[s].push_back({by, what});
      for (int t = 2; t <= kYears; ++t)
        EXPECT_LE(std::fabs(with[t][s] - alone[t][s]), kAim)
            << what << " in " << first + t - 1 << ": " << plat::FormatFixed(alone[t][s], 0, 2) << " -> "
            << plat::FormatFixed(with[t][s], 0, 2);
    }
  }
  // The median move of each sex and the largest ones.
  for (int s = 1; s <= 2; ++s) {
    std::vector<Move>& m = moves[s];
    std::sort(m.begin(), m.end(),
              [](const Move& a, const Move& c) { return std::fabs(a.by) > std::fabs(c.by); });
    const double median = std::fabs(m[m.size() / 2].by);
    EXPECT_LT(median, kMedianAim) << (s == 1 ? "men" : "women");
    std::cout << first << (s == 1 ? " men" : " women") << ": median move " << plat::FormatFixed(median, 0, 2)
              << " years; largest:";
    for (size_t k = 0; k < 5 && k < m.size(); ++k) std::cout << " " << m[k].what << ";";
    std::cout << "\n";
  }
}

INSTANTIATE_TEST_SUITE_P(FirstYears, CSEveryCountry, ::testing::Values(2020, 2025, 2030, 2040),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace cshandlertest
