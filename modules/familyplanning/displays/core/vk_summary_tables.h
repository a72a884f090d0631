#pragma once
// The three summary tables of family planning, filled into a display's output table: the input summary
// (indicator 219: the main inputs of every open projection), the output summary (220: one row per result
// indicator, per projection) and the post-abortion-care summary (235). Each has one column per year shown:
// with count the number of years from the first year of projection 1 to the final year chosen and I the
// interval, column k (1..(count - 1) div I + 1) is headed by the year F + I x (k - 1), F the first year of
// projection 1, and shows year index I x (k - 1) + 1. Every open projection adds a block of rows under a
// heading row with its title (in the output and post-abortion-care summaries only those whose family
// planning is projected, VKProjected); heading rows hold their text in the label column and have their data
// cells merged into one. Each procedure leaves the table read-only (SetTableDefaults) with its last row the
// last row written; the table must be empty (VKClearTable) before.

#include "grid/adv_grid.h"
#include "modules/familyplanning/data/vk_definitions.h"

// The default selection of indicator IndId for projection p, by the indicator's attributes: the methods
// active in p, sources 1..number of sources of p, age groups 1..7 (when p works by age group), needs 1..2
// (when p distinguishes needs), pregnancy kinds 1..3; {0} for a dimension the indicator is not shown by.
void GetVKDefaultSelection(int p, int IndId, VK_byteSet& MethodSet, VK_byteSet& SourceSet, VK_byteSet& AgeSet,
                           VK_byteSet& NeedSet, VK_byteSet& PregSet);

// Each projection's inputs by its own age groups and needs, as it works.
void FillVKInputSummary(int Count, int Interval, GB_TADVGrid& Sheet);
// With ScaleValues every row (and every group of rows by method) takes the unit of its own largest value.
void FillVKOutputSummary(int Count, int Interval, GB_TADVGrid& Sheet, bool ScaleValues);
// With ScaleValues each projection's rows take the unit of its largest result.
void FillVKPACSummary(int Count, int Interval, GB_TADVGrid& Sheet, bool ScaleValues);
