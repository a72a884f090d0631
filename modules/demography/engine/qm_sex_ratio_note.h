#pragma once
// What the HIV/AIDS editor and the HIV displays add where they say that an epidemic starts in the
// projection's first year: the sex ratio starts there too.
//
// The built-in sex ratios are those of a new epidemic, running from the start of the epidemic: a
// heterosexual epidemic starts at about 0.25 women per man and passes 1 after about nine years. An epidemic
// entered from the first year of the projection therefore starts that pattern in the first year. What the
// planner then sees depends on what the ratio divides. With prevalence entered it divides the prevalence
// between the sexes: the first infections go mostly to men, and while the ratio rises the men already
// living with HIV exceed men's share, so for years all new infections are women's. With incidence entered
// it is the ratio of women's to men's incidence, and most of the first years' new infections are men's.
// Planners with an established epidemic are told the ratio's values and where it is set.

#include <string>
#include <vector>

// Years after the first between the two values the note quotes.
constexpr int QM_SexRatioNoteSpan = 9;

// `ratio` holds the ratio of women to men among new infections by year index (ratio[0] = the projection's
// first year, firstYear). When it rises from the first year to QM_SexRatioNoteSpan years later (or to the
// last year given, if sooner): the two years with their ratios, "2020: 0.25, 2029: 1.01". Else empty.
std::string QMRisingSexRatioValues(int firstYear, const std::vector<double>& ratio);

// The note itself, for the values of projections with prevalence entered (text 5151, the values, ".") and
// those with incidence entered (text 5262, the values, "."), then text 5152 (where the ratio is set). Empty
// when both value lists are.
std::string QMSexRatioStartNote(const std::string& prevalenceValues, const std::string& incidenceValues);
