// Every country of the child-survival table, set up from the shipped country tables with the demography and
// child survival the way the set-up form does it, and calculated: child survival's hand-over moves the
// life expectancy of 2020, the year of its country inputs, by little. It moves the life expectancy until
// the demography's child mortality is child survival's (of 2015-2020, from the same release); a projection
// from the tables that started from a model life table's child mortality instead of the country's was
// moved by years (Belarus's women from 79.6 to 95.2, Nigeria's from 55.8 to 61.6).
//
// The demography's inputs before the calculation are those of the same projection without child survival
// (the set-up gives both the same inputs); the editor shows them. The whole walk takes a few seconds.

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

constexpr int kFirstYear = 2020, kFinalYear = 2030;
// How far the hand-over may move the life expectancy of 2020.
constexpr double kAim = 1.0;
// Syria's men: the release has the boys' mortality of 2020-2025 a tenth below that of 2015-2020 and the
// girls' half of it, so the demography's boys-to-girls ratio of 2020, by which child survival splits its
// rate of 2015-2020, asks for more boys' deaths than 2015-2020 had; and their life expectancy of 2015-2020
// (the war) is seven years below that of 2020-2025 at about the same child mortality. The hand-over takes
// them to about the life expectancy of 2010-2015.
constexpr int kSyria = 760;
constexpr double kSyrianMen = 3.5;

class CSEveryCountry : public CSHandlerTest {
protected:
  void SetUp() override {
    CSHandlerTest::SetUp();
    UseShippedTables();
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

TEST_F(CSEveryCountry, TheHandOverMovesTheLifeExpectancyOf2020ByLittle) {
  const std::vector<int> codes = ChildSurvivalCountries(testsupport::ShippedProgramFolder());
  ASSERT_EQ(codes.size(), 204u);  // 201 countries and the 3 model countries
  struct Move {
    double by;
    std::string what;
  };
  std::vector<Move> moves;
  for (const int code : codes) {
    SCOPED_TRACE(code);
    // The set-up form's choice: the country, the medium variants, the demography and child survival.
    TWzformFields fields;
    fields.BaseYear = kFirstYear;
    fields.NumYears = kFinalYear - kFirstYear + 1;
    fields.NewPrj = true;
    fields.TarnquilModules.Include(GB_ModDemography);
    fields.TarnquilModules.Include(GB_ModChildSurvival);
    fields.ActiveModules.Include(GB_ModChildSurvival);
    TWzformModel form(code);
    form.Activate(fields);
    ASSERT_GE(form.ItemIndex, 0);
    ASSERT_EQ(form.ItemCodes.at(static_cast<size_t>(form.ItemIndex)), code);
    form.Accept(fields);
    SetGBTarnquilData(GB_TTarnquilData{fields.countryCode, fields.TFRProj, fields.LEProj, true});
    ASSERT_EQ(NewProjection("Country", kFirstYear, kFinalYear, {GB_ModChildSurvival}), 1);
    ASSERT_TRUE(CSDataExists(1));
    const int b = GetCSCovBYIndex(1);
    ASSERT_EQ(kFirstYear + b - 1, 2020);
    const double before[3] = {0, GetQMLE(1, b, 1), GetQMLE(1, b, 2)};

    ASSERT_TRUE(QMCalcDriver(false, 0));
    ASSERT_TRUE(GetCSProjectionValid(1));
    for (int s = 1; s <= 2; ++s) {
      const double by = GetQMLE(1, b, s) - before[s];
      const bool syrianMen = code == kSyria && s == 1;
      EXPECT_LE(std::fabs(by), syrianMen ? kSyrianMen : kAim)
          << (s == 1 ? "men " : "women ") << before[s] << " -> " << GetQMLE(1, b, s);
      moves.push_back({by, std::to_string(code) + (s == 1 ? " men " : " women ") +
                               plat::FormatFixed(before[s], 0, 2) + " -> " +
                               plat::FormatFixed(GetQMLE(1, b, s), 0, 2)});
    }
    CloseProjection(1);
  }
  // The moves of each sex: the median and the largest.
  std::sort(moves.begin(), moves.end(),
            [](const Move& a, const Move& c) { return std::fabs(a.by) > std::fabs(c.by); });
  for (const char* sex : {" men ", " women "}) {
    std::vector<double> by;
    for (const Move& m : moves)
      if (m.what.find(sex) != std::string::npos) by.push_back(m.by);
    std::sort(by.begin(), by.end());
    std::cout << sex << "median move " << plat::FormatFixed(by[by.size() / 2], 0, 2) << " years\n";
  }
  std::cout << "largest:";
  for (size_t k = 0; k < 10 && k < moves.size(); ++k) std::cout << " " << moves[k].what << ";";
  std::cout << "\n";
}

}  // namespace
}  // namespace cshandlertest
