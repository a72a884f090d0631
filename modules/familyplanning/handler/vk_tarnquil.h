#pragma once
// Family-planning inputs of a projection set up from the simplified-projection country tables: the
// country's line of "EasyBirrane.csv" (wz folder of the program folder) gives contraceptive prevalence by
// method, the percent in union, postpartum insusceptibility, sterility, unmet need and the abortion
// percent at a survey; the build turns them into all-ages inputs under the prevalence goal and calibrates
// the prevalence of every projection year to the demography's TFR of that year, the survey year being the
// base. It reads the demography TFR of the same projection, so the demography inputs must be in place.
//
// The line's fields F1..F21: F1 code, F3 survey year, F4 percent sterile, F6..F16 prevalence of methods 7,
// 4, 3, 1, 2, 5, 6, 14 (LAM, always taken as 0), 10, 11, 9, F17 + F18 percent in union, F19 postpartum
// insusceptibility, F20 unmet need at the survey, F21 abortion percent.

#include <string>

// Fills projection p's family-planning inputs for the country of its simplified-projection record, over
// the projection's years. Nothing changes, without a message, when the table or the country's line is
// missing (true). Everything is worked out before the first input is set: when the table cannot be read,
// or when the country's values leave a division of the calibration without a divisor (no contraceptive
// use, a mix that adds up to 0, a TFR of 0 in the survey year, abortions that would take every pregnancy),
// the inputs stay as they were, a message under caption 1360 says why, and the answer is false. The data
// is not marked changed and nothing is calculated. With the family-planning inputs the base values of its
// child-survival and maternal results are filled from the country's mortality (below), so that they start
// from the country's infant and under-five mortality and maternal deaths, not from 0: the infant and
// under-five mortality of the first year, the maternal mortality ratio and the percent of maternal deaths
// due to abortion in every year.
bool LoadTarnquilVKData(int p);

// A country's mortality for the inputs that family planning's child-survival and maternal results start
// from: infant and under-five mortality (per 1,000 births), the maternal mortality ratio (per 100,000
// births) and the percent of maternal deaths due to abortion. The child-survival module's country table
// gives them; the module table installs its reader (none: the inputs are left as they are).
struct VK_TCountryMortality {
  double InfantMortality = 0;
  double UnderFiveMortality = 0;
  double MaternalMortalityRatio = 0;
  double AbortionMaternalDeaths = 0;
};
using VK_TCountryMortalitySource = bool (*)(int CountryCode, VK_TCountryMortality& Mortality);
void SetVKCountryMortalitySource(VK_TCountryMortalitySource source);

// The country's name in the country list, or its code when the list cannot be read.
std::string VKTarnquilCountryName(int countryCode);
