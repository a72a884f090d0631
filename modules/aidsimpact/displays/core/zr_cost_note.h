#pragma once
// Which inputs a cost of care needs, and the note that names those not entered.
//
// Every cost of care is a number of people (on first- or second-line ART, newly in need, dying of AIDS)
// times a cost per person, and a new projection holds no cost per person (Edit > AIDS Impact > Treatment
// costs) and no one on ART (Edit > AIDS Impact > Epidemiology > Adult treatment): each such cost is then 0
// in every year. The display names the inputs that make it so, for each projection that lacks one.

#include <string>
#include <vector>

#include "framework/input_gap_note.h"

// The inputs cost `IndId` (143..153) of projection p needs that are 0 in every year 1..n: empty when the
// cost has everything it needs (or IndId is no cost of care); otherwise every input of it that is 0 (a
// cost of care per day names each of its four factors that is 0), the treatment inputs included.
std::vector<GB_TInputGap> ZRCostInputGaps(int IndId, int p, int n);

// The note under the display of indicator IndId for projections 1..count over years 1..n: for one cost,
// its gaps; for the total (154) and the costs summary (155), the gaps of every cost when each of them
// lacks an input (then every cost is 0). Empty for the other indicators and when nothing is missing.
std::string ZRCostInputsNote(int IndId, int Count, int n);
