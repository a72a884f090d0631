#include "framework/display_years.h"

#include <gtest/gtest.h>

namespace {

// The years a display remembers, fitted into those its dialog offers now: kept where still offered, else the
// dialog's own choice (the first year offered, the last year offered).
TEST(DisplayYearsTest, RememberedYearsFitIntoTheYearsOfferedNow) {
  struct Case {
    const char* what;
    int first, final, lowest, highest;
    GB_TYearSpan fitted;
  };
  const Case cases[] = {
      {"still offered", 2022, 2035, 2020, 2040, {2022, 2035}},
      {"the projection ends earlier", 2020, 2040, 2020, 2030, {2020, 2030}},
      {"both years beyond the new end", 2033, 2038, 2020, 2030, {2020, 2030}},
      {"the offer starts later", 2026, 2030, 2028, 2040, {2028, 2030}},
      {"the final year before the new start", 2020, 2025, 2028, 2040, {2028, 2040}},
      {"never chosen", 0, -1, 2020, 2040, {2020, 2040}},
      {"one year offered", 2020, 2040, 2030, 2030, {2030, 2030}},
      {"nothing offered: left as it is", 2020, 2040, 2031, 2030, {2020, 2040}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GBFitDisplayYears(c.first, c.final, c.lowest, c.highest), c.fitted) << c.what;
}

// A final year remembered from a dialog's choice comes back as "the last" when it was the last offered, else
// as the year itself while it is offered.
TEST(DisplayYearsTest, AFinalYearIsRememberedAsTheLastOrAsAYear) {
  const std::vector<std::string> offered = {"2020", "2021", "2022", "2023"};
  EXPECT_EQ(GBRememberListedYear(offered, 3), GB_LastYear);
  EXPECT_EQ(GBRememberListedYear(offered, 1), 2021);
  EXPECT_EQ(GBRememberListedYear(offered, -1), 0);                      // nothing selected
  EXPECT_EQ(GBRememberListedYear({" 2020", " 2021"}, 1), GB_LastYear);  // years written in a width of 4+
  struct Case {
    const char* what;
    int remembered, lowest, highest, offered;
  } const cases[] = {
      {"the last, the projection lengthened", GB_LastYear, 2020, 2040, 2040},
      {"the last, the projection shortened", GB_LastYear, 2020, 2030, 2030},
      {"a year still offered", 2025, 2020, 2030, 2025},
      {"a year no longer offered", 2035, 2020, 2030, 2030},
      {"a year offered again", 2035, 2020, 2040, 2035},
      {"never chosen", 0, 2020, 2040, 2040},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GBOfferFinalYear(c.remembered, c.lowest, c.highest), c.offered) << c.what;
}

}  // namespace
