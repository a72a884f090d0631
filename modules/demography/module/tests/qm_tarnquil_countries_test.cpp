// Every country of the shipped country tables, set up and calculated the way a planner does it: the
// set-up form (its logic) chooses the country with the medium variants, the projection is created from the
// tables, and the calculation driver calculates it, input check included. From every first year a planner
// is likely to choose, to 2100 or as far as 101 years reach, each projection calculates, or the set-up form
// has said that it cannot and from which first year it can (a life expectancy of the tables outside the
// life tables; with the model life tables, Cambodia 1977-1979, whose own life table now holds the life
// expectancy of 1975-1980). A population below 0 at some age, the sign of migrants the tables put where
// nobody lives, would stop a calculation too. The list names every projection that does not calculate or
// that the form did not warn of.
//
// With HALVORIN_EVERY_FIRST_YEAR set, every first year 1950..2050 is tried (some twenty times as long).
//
// The projections also come back to the published populations, as closely as the simplified projection's
// mortality (the country's own life table at the published life expectancy, ten columns for thirty
// periods) lets them: the tables' migrants by age are reckoned under that mortality. The open group 80+
// shows it most (with a model life table, whose stationary open group dies too fast in a population that
// has grown, and migrants reckoned under the countries' own death rates, 80+ of 2020 from 1980 was within
// 5 % of the published for 52 of 201 countries). The distributions are printed and held to what the data
// README states.
//
// The life expectancy the demography's pages show (Display > Demography > Life expectancy) is the one each
// projection was given, in every year and for both sexes: no HIV or child survival moves it away.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_input_limits.h"
#include "modules/demography/indicators/qm_indicator_values.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "modules/demography/simplified/tarnquil_setup.h"
#include "platform/core/number_text.h"
#include "platform/core/text_file.h"
#include "testsupport/wpp_release.h"

namespace qmmoduletest {
namespace {

class QMTarnquilCountries : public QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    UseShippedTables();
  }
};

// Percent off the published, by country: how many are within `percent`, and the extremes, printed.
struct Errors {
  const char* what;
  std::vector<std::pair<double, int>> byCountry;

  long Within(double percent) const {
    return std::count_if(byCountry.begin(), byCountry.end(),
                         [&](const auto& e) { return std::fabs(e.first) <= percent; });
  }
  double Farthest() const {
    double far = 0;
    for (const auto& e : byCountry) far = std::max(far, std::fabs(e.first));
    return far;
  }
  void Print() {
    std::sort(byCountry.begin(), byCountry.end());
    std::cout << what << ": within 1 % " << Within(1) << ", 2 % " << Within(2) << ", 5 % " << Within(5)
              << " of " << byCountry.size() << "; lowest";
    for (size_t k = 0; k < 3 && k < byCountry.size(); ++k)
      std::cout << " " << byCountry[k].second << " " << plat::FormatFixed(byCountry[k].first, 0, 2);
    std::cout << "; highest";
    for (size_t k = byCountry.size() < 3 ? 0 : byCountry.size() - 3; k < byCountry.size(); ++k)
      std::cout << " " << byCountry[k].second << " " << plat::FormatFixed(byCountry[k].first, 0, 2);
    std::cout << "\n";
  }
};

TEST_F(QMTarnquilCountries,
       EveryCountryCalculatesFromEveryFirstYearOrIsToldAtSetUpAndFollowsThePublishedPast) {
  std::vector<int> codes;
  {
    plat::TextReader list(ProgramDir() + "wz/CountryListMaster.csv");
    list.ReadLine();
    while (!list.Eof()) {
      const std::string line = list.ReadLine();
      if (!line.empty()) codes.push_back(std::stoi(line.substr(0, line.find(','))));
    }
  }
  ASSERT_EQ(codes.size(), 204u);  // 201 countries and the 3 model countries

  const auto& release = testsupport::WppPopulationsByAge();
  const auto published = [&](int code, int year, int fromGroup) {
    double v = 0;
    for (const auto& sex : release.at({code, year}))
      for (size_t g = static_cast<size_t>(fromGroup); g < sex.size(); ++g) v += sex[g];
    return 1000 * v;
  };

  std::vector<int> firstYears = {1970, 1980, 2000, 2010, 2020, 2025, 2030};
  if (std::getenv("HALVORIN_EVERY_FIRST_YEAR")) {
    firstYears.clear();
    for (int y = 1950; y <= 2050; ++y) firstYears.push_back(y);
  }

  // The dialogs of the whole run are gathered, not failed one by one: each projection is judged below.
  scoped_.reset();
  GB_TScriptedPresenter dialogs;
  const GB_TScopedPresenter scope(dialogs);

  Errors old{"80+ in 2020 from 1980", {}}, total{"total in 2020 from 1980", {}},
      future{"total in 2050 from 2020", {}};
  std::vector<std::string> failures;
  std::vector<std::string> told;
  double leGap = 0, stepGap = 0;  // years, the largest over every projection, year and sex
  for (int first : firstYears) {
    const int final = std::min(2100, first + 100);
    for (int code : codes) {
      const std::string what = std::to_string(code) + " from " + std::to_string(first) + ": ";
      // The set-up form, with the country preselected and the medium variants.
      TWzformFields fields;
      fields.CurrISOCountryCode = code;
      fields.BaseYear = first;
      fields.NumYears = final - first + 1;
      fields.NewPrj = true;
      fields.TarnquilModules.Include(GB_ModDemography);
      TWzformModel form(code);
      form.Activate(fields);
      ASSERT_EQ(form.ItemCodes.at(static_cast<size_t>(form.ItemIndex)), code);
      form.Accept(fields);
      const bool warned = !form.StartNote.empty();
      if (warned) {
        told.push_back(what + form.StartNote);
        if (form.EarliestFirstYear <= first) failures.push_back(what + "told to start in or before it");
      }

      SetGBTarnquilData(GB_TTarnquilData{fields.countryCode, fields.TFRProj, fields.LEProj, true});
      const size_t shownBefore = dialogs.Shown().size();
      if (NewProjection("Country", first, final) != 1) {
        failures.push_back(what + "not created");
        CloseAllProjections();
        continue;
      }
      QMCalcYearIndex = 0;
      const bool calculated = QMCalcDriver(false, 0);
      std::string said;
      for (size_t k = shownBefore; k < dialogs.Shown().size(); ++k) said += " | " + dialogs.Shown()[k].Text;
      if (warned) {
        // The calculation refuses it, on a life expectancy before the year the form named.
        QM_TInputFault fault;
        if (calculated)
          failures.push_back(what + "calculates, but the set-up form said it would not");
        else if (!FindQMCalcInputFault(1, fault) || fault.NameText != 166 ||
                 fault.Year >= form.EarliestFirstYear)
          failures.push_back(what + "refused otherwise than the set-up form said:" + said);
      } else if (!calculated || !said.empty()) {
        failures.push_back(what + "not calculated, and the set-up form said nothing:" + said +
                           (QMCalcYearIndex > 0 ? " in " + std::to_string(first + QMCalcYearIndex - 1) : ""));
      }

      if (calculated) {
        // The page's life expectancy against the one given (the editor's), by sex and both sexes weighted
        // by the population, and its step from the first year to the second against the given step.
        QM_TIndicatorValues shown;
        std::string title;
        const int n = GetQMFinalIndex(1);
        GetQMIndicatorData(13, 1, 0, 0, 0, title, shown, 1, n);
        for (int y = 1; y <= n; ++y) {
          double weighted = 0;
          for (int s = 1; s <= 2; ++s) {
            leGap = std::max(leGap, std::fabs(shown(1, y, s) - GetQMLE(1, y, s)));
            weighted += GetQMPop(1, y, 0, s, 0) * GetQMLE(1, y, s);
          }
          leGap = std::max(leGap, std::fabs(shown(1, y, 0) - weighted / GetQMPop(1, y, 0, 0, 0)));
        }
        for (int s = 1; s <= 2; ++s)
          stepGap = std::max(
              stepGap, std::fabs((shown(1, 2, s) - shown(1, 1, s)) - (GetQMLE(1, 2, s) - GetQMLE(1, 1, s))));
      }

      const auto off = [&](int year, int fromGroup) {
        const double p = published(code, year, fromGroup);
        return 100 * (GetQMPop(1, year - first + 1, 0, 0, fromGroup == 0 ? 0 : 17) - p) / p;
      };
      if (code < 2001 && calculated) {
        if (first == 1980) {
          old.byCountry.emplace_back(off(2020, 16), code);
          total.byCountry.emplace_back(off(2020, 0), code);
        }
        if (first == 2020) future.byCountry.emplace_back(off(2050, 0), code);
      }
      CloseAllProjections();
    }
  }
  std::string list;
  for (const std::string& f : failures) list += f + "\n";
  EXPECT_TRUE(failures.empty()) << failures.size() << " projections go otherwise than set up:\n" << list;
  std::cout << told.size() << " of " << firstYears.size() * codes.size()
            << " projections told at set-up that they cannot be calculated";
  if (!told.empty()) std::cout << ", first: " << told.front();
  std::cout << "\n";

  EXPECT_LT(leGap, 1e-6) << "the life expectancy shown departs from the one given";
  EXPECT_LT(stepGap, 1e-6) << "the step from the first year to the second departs from the given one";

  for (Errors* e : {&old, &total, &future}) e->Print();
  // What the data README states (wz/): from 1980, 80+ of 2020 within 5 % for 164 countries (the test asks
  // for two thirds) and the total of 2020 within 1 % for 131, 2 % for 181, 5 % for 199 and within 7.5 % for
  // all (Kuwait -7.1 %; -6.9 % with the model life tables); from 2020, the total of 2050 within 2 % for 197
  // and within 5 % for all. The counts asked for are those of the model life tables, which every count
  // passes.
  ASSERT_EQ(total.byCountry.size(), 201u);
  EXPECT_GE(old.Within(5), 134);
  EXPECT_GE(total.Within(1), 112);
  EXPECT_GE(total.Within(2), 154);
  EXPECT_GE(total.Within(5), 195);
  EXPECT_LE(total.Farthest(), 7.5);
  EXPECT_GE(future.Within(2), 195);
}

}  // namespace
}  // namespace qmmoduletest
