#pragma once
// The years a display shows, fitted into the years it can show now. A display page remembers the years of
// its configuration; the projection (or the health-system core's costing) may have fewer years by the
// time the page draws itself again, and a page must never show a year its projection no longer has. The
// page keeps the choice it was given (its dialog offers it again, and shows it before OK); each drawing
// fits it anew.

#include <string>
#include <vector>

// A span of calendar years, first to final.
struct GB_TYearSpan {
  int First = 0;
  int Final = 0;
  bool operator==(const GB_TYearSpan&) const = default;
};

// The span [first, final] fitted into the years [lowest, highest] a display's dialog offers now, as that
// dialog opened now sets a choice it no longer offers: a year still offered stays; a first year no longer
// offered becomes the lowest, a final year no longer offered (or now before the first) the highest. With
// no year offered (highest < lowest) the span is left as it is: the display says what it lacks.
GB_TYearSpan GBFitDisplayYears(int first, int final, int lowest, int highest);

// A final year remembered as "the last": a dialog opened later offers the final year it has then, however
// the projection was shortened or lengthened meanwhile.
constexpr int GB_LastYear = -1;

// The final year a dialog remembers of the year `chosen` when `highest` is the last year it offers:
// GB_LastYear for the last, any other year as the year itself (never as a place in the list).
int GBRememberFinalYear(int chosen, int highest);
// The same of a dialog's list of years (their texts, blanks before allowed) with item `index` selected; 0
// when none is.
int GBRememberListedYear(const std::vector<std::string>& items, int index);
// The final year a dialog opened now selects for the remembered `remembered` among the years [lowest,
// highest] it offers: the year while it is offered, else (GB_LastYear among them) the highest.
int GBOfferFinalYear(int remembered, int lowest, int highest);
