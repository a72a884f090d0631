// Every country of the shipped country tables, projected from them as File > New Projection does with a
// simplified projection (medium variants), calculates from every first year a planner is likely to choose.
// A population below 0 at some age, the sign of migrants the tables put where nobody lives, stops a
// calculation; the list names every country, first year and age that do.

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

  std::vector<std::string> failures;
  // To 2100, or as far as a projection's 101 years reach.
  for (int first : {1970, 1980, 2000, 2010, 2020}) {
    const int final = std::min(2100, first + 100);
    for (int code : codes) {
      MakeSlot(1, first, final, code);
      const std::string what = std::to_string(code) + " from " + std::to_string(first) + ": ";
      try {
        ASSERT_TRUE(LoadTarnquilQMData(1)) << what;
        if (!QMProjectSingleYear(1)) failures.push_back(what + "not calculated");
      } catch (const plat::ECalcError& e) {
        failures.push_back(what + e.Detail() + " in " + std::to_string(first + QMCalcYearIndex - 1));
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
