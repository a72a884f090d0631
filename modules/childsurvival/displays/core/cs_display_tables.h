#pragma once
// The tables of the child-survival displays, written into an output sheet made with CreateTable.
//
// A summary table has one column per year shown (year index y1 + (c - 1) x interval in column c, headed by
// the calendar year of projection 1) and, for each projection with child-survival data in slot order, a
// title row with the projection's title followed by the indicator's rows: age groups, causes, maternal
// causes, breastfeeding patterns, kinds of abortion, or the intervention groups with their interventions.
// The reduction-in-mortality table ranks the interventions of one projection by the change of their
// coverage.

#include <string>
#include <vector>

class GB_TADVGrid;

// The summary table of indicator indId. title and scaleValues are taken and not used (values are written
// as they are); ageGroup is the age choice (2 = post-neonatal for indicators 3 to 5), cohortOrYear 1 gives
// indicator 1 by single year of age, showAll lists every intervention of indicators 5 and 10, also those
// that changed nothing.
void BuildCSSummaryTable(int y1, int y2, int interval, int indId, GB_TADVGrid& sheet, std::string& title,
                         int scaleValues, int ageGroup, int cohortOrYear, bool showAll);

// The ranking of the interventions of projection p, in the order the calculation ranked them (up to its
// end marker), with the running sum of their reductions of under-five mortality and a total row.
void BuildCSRedMortIntervTable(int p, GB_TADVGrid& sheet);

// The end marker of the calculation's ranking.
constexpr int CS_RankingEnd = 255;

// The intervention slots of projection p in the order the calculation ranked them: ranks 1, 2, ... up to
// the end marker (a rank holding no slot 1..75 ends the ranking too).
std::vector<int> CSRankedInterventions(int p);

// The display name of the intervention in slot `slot` of projection p's intervention list.
std::string CSInterventionName(int p, int slot);
