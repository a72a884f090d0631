// Every country of the shipped country tables, projected from them as File > New Projection does with a
// simplified projection (medium variants), calculates from every first year a planner is likely to choose,
// to 2100 or as far as 101 years reach: a population below 0 at some age, the sign of migrants the tables
// put where nobody lives, would stop it. The list names every country, first year and age that does not.
//
// The projections also come back to the published populations, as closely as the simplified projection's
// mortality (a model life table at the published life expectancy) lets them: the tables' migrants by age
// are reckoned under that mortality. The open group 80+, which a model life table's stationary open group
// lets die too fast in a population that has grown, shows it most (with migrants reckoned under the
// countries' own death rates, 80+ of 2020 from 1980 was within 5 % of the published for 52 of 201
// countries). The distribution is printed.

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "modules/demography/engine/single_year_projection.h"
#include "modules/demography/simplified/tarnquil_build.h"
#include "modules/demography/simplified/tests/tarnquil_fixture.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/text_file.h"
#include "testsupport/folders.h"
#include "testsupport/wpp_release.h"

namespace tarnquiltest {
namespace {

class TarnquilCountries : public TarnquilTest {};

// Percent off the published, by country: how many are within `percent`, and the extremes, printed.
struct Errors {
  const char* what;
  std::vector<std::pair<double, int>> byCountry;

  long Within(double percent) const {
    return std::count_if(byCountry.begin(), byCountry.end(),
                         [&](const auto& e) { return std::fabs(e.first) <= percent; });
  }
  void Print() {
    std::sort(byCountry.begin(), byCountry.end());
    std::cout << what << ": within 1 % " << Within(1) << ", 2 % " << Within(2) << ", 5 % " << Within(5)
              << " of " << byCountry.size() << "; lowest";
    for (size_t k = 0; k < 3; ++k)
      std::cout << " " << byCountry[k].second << " " << plat::FormatFixed(byCountry[k].first, 0, 2);
    std::cout << "; highest";
    for (size_t k = byCountry.size() - 3; k < byCountry.size(); ++k)
      std::cout << " " << byCountry[k].second << " " << plat::FormatFixed(byCountry[k].first, 0, 2);
    std::cout << "\n";
  }
};

TEST_F(TarnquilCountries, EveryCountryCalculatesFromEveryFirstYearAndFollowsThePublishedPast) {
  testsupport::CopyShippedFolder(ProgramDir(), "wz");
  testsupport::CopyShippedFolder(ProgramDir(), "qm", {".M", ".F"});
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
  Errors old{"80+ in 2020 from 1980", {}}, total{"total in 2020 from 1980", {}},
      future{"total in 2050 from 2020", {}};
  std::vector<std::string> failures;
  // To 2100, or as far as a projection's 101 years reach.
  for (int first : {1970, 1980, 2000, 2010, 2020}) {
    const int final = std::min(2100, first + 100);
    for (int code : codes) {
      MakeSlot(1, first, final, code);
      const std::string what = std::to_string(code) + " from " + std::to_string(first) + ": ";
      bool calculated = false;
      try {
        ASSERT_TRUE(LoadTarnquilQMData(1)) << what;
        calculated = QMProjectSingleYear(1);
        if (!calculated) failures.push_back(what + "not calculated");
      } catch (const plat::ECalcError& e) {
        failures.push_back(what + e.Detail() + " in " + std::to_string(first + QMCalcYearIndex - 1));
      } catch (const std::exception& e) {
        failures.push_back(what + e.what());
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
      FreeQMData(1);
    }
  }
  std::string list;
  for (const std::string& f : failures) list += f + "\n";
  EXPECT_TRUE(failures.empty()) << failures.size() << " projections do not calculate:\n" << list;

  for (Errors* e : {&old, &total, &future}) e->Print();
  EXPECT_GE(old.Within(5), 134);  // two thirds of the countries
  EXPECT_GE(future.Within(2), 195);
}

}  // namespace
}  // namespace tarnquiltest
