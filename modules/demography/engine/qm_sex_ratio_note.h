#pragma once
// What the HIV/AIDS editor and the HIV displays add where they say that an epidemic starts in the
// projection's first year: the sex ratio of new infections starts there too.
//
// The built-in ratios of new female to new male infections are those of a new epidemic, running from the
// start of the epidemic: a heterosexual epidemic starts at 0.25 women per man and reaches 1 after about nine
// years. An epidemic entered from the first year of the projection therefore starts that pattern in the
// first year, and most adults infected in the first years are men. Planners with an established epidemic are
// told the ratio's values and where it is set.

#include <string>
#include <vector>

// Years after the first between the two values the note quotes.
constexpr int QM_SexRatioNoteSpan = 9;

// `ratio` holds the ratio of women to men among new infections by year index (ratio[0] = the projection's
// first year, firstYear). When it rises from the first year to QM_SexRatioNoteSpan years later (or to the
// last year given, if sooner): the two years with their ratios, "2020: 0.25, 2029: 1.01". Else empty.
std::string QMRisingSexRatioValues(int firstYear, const std::vector<double>& ratio);

// The note itself: text 5151, `values`, ".", and text 5152 (where the ratio is set). Empty when `values` is.
std::string QMSexRatioStartNote(const std::string& values);
