// Every country of the shipped country tables, projected from them as File > New Projection does with a
// simplified projection (medium variants), calculates from every first year a planner is likely to choose,
// to 2100 or as far as 101 years reach. A population below 0 at some age, the sign of migrants the tables
// put where nobody lives, stops a calculation; the list names every country, first year and age that do.
//
// Two kinds do not calculate, and are listed with why:
//  - the United Arab Emirates, whose men come young and leave in their thirties and forties in numbers that
//    make their net migrants of a period small next to those of their age groups: the tables hold a
//    period's migrants as its net total times a percentage of each age group, and the program puts each
//    year on the straight lines between two periods' totals and percentages, which cannot carry them (its
//    trend projection, which gives every year its own migrants, calculates);
//  - Rwanda from 1970 and 1980: in 1990-1995 the model life table, at the life expectancy of the years of
//    the genocide, leaves far fewer people of 80 and over alive than the country's own death rates, from
//    which its migrants were reckoned (its trend projection, with its own life table, calculates).

#include <algorithm>
#include <string>
#include <vector>

#include "modules/demography/engine/single_year_projection.h"
#include "modules/demography/simplified/tarnquil_build.h"
#include "modules/demography/simplified/tests/tarnquil_fixture.h"
#include "platform/core/errors.h"
#include "platform/core/text_file.h"
#include "testsupport/folders.h"

namespace tarnquiltest {
namespace {

class TarnquilCountries : public TarnquilTest {};

TEST_F(TarnquilCountries, EveryCountryCalculatesFromEveryFirstYear) {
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

  struct Known {
    int code, first;
  };
  const Known known[] = {{784, 1970}, {784, 1980}, {784, 2000}, {784, 2010},
                         {784, 2020}, {646, 1970}, {646, 1980}};
  const auto knownCase = [&](int code, int first) -> const Known* {
    for (const Known& k : known)
      if (k.code == code && k.first == first) return &k;
    return nullptr;
  };
  std::vector<std::string> failures;
  // To 2100, or as far as a projection's 101 years reach.
  for (int first : {1970, 1980, 2000, 2010, 2020}) {
    const int final = std::min(2100, first + 100);
    for (int code : codes) {
      MakeSlot(1, first, final, code);
      const std::string what = std::to_string(code) + " from " + std::to_string(first) + ": ";
      const Known* k = knownCase(code, first);
      try {
        ASSERT_TRUE(LoadTarnquilQMData(1)) << what;
        if (!QMProjectSingleYear(1)) failures.push_back(what + "not calculated");
        if (k) failures.push_back(what + "calculates now: take it off the list of those that do not");
      } catch (const plat::ECalcError& e) {
        if (!k) failures.push_back(what + e.Detail() + " in " + std::to_string(first + QMCalcYearIndex - 1));
      } catch (const std::exception& e) {
        failures.push_back(what + e.what());
      }
      FreeQMData(1);
    }
  }
  std::string list;
  for (const std::string& f : failures) list += f + "\n";
  EXPECT_TRUE(failures.empty()) << failures.size() << " projections do not calculate:\n" << list;
}

}  // namespace
}  // namespace tarnquiltest
