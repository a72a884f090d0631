#pragma once
// The AIDS-impact summary tables: several series of one projection one under another, the displayed years
// as columns, repeated for every projection with AIDS-impact data. Four indicators are shown only this way:
//   113 TB summary: TB cases and young-adult deaths, then the three TB inputs;
//   126 orphans by age: seven blocks by single age 0..17, each with its total;
//   127 orphans by type: maternal, paternal and dual orphans by cause, then all orphans and AIDS orphans;
//   155 costs of care: the eleven costs of care (indicators 143..153) and their total.
//
// Every builder takes n, the year index of the final year shown, the interval between the years shown (1, 5
// or 10; column k is year index 1 + (k - 1) x Interval), the output sheet (made with CreateTable and
// cleared by the caller) and whether counts are shown in a unit (thousands, millions, ...). Each projection
// starts with its title over the whole row. The sheet ends as a read-only output table. They keep no state.
//
// Units: a row of one indicator takes its own unit from its largest value over years 1..n; the orphan
// tables take one unit per projection. A row shown in a unit has two decimals, other rows the decimals of
// their indicator. Both orphan tables begin with the first year the orphan model estimates
// (ZRFirstShownYearIdx): it needs the projection's first five years to build up its counts.

#include <string>

class GB_TADVGrid;

// The orphan displays (ids 114..127 and 139) show only the years the orphan model estimates: from the sixth
// year of the projection, new orphans (139) from the seventh. Of the years shown at Interval from the first
// (year index 1, 1 + Interval, ...), the index of the first such year; 1 for every other display.
int ZRFirstShownYearIdx(int IndId, int Interval);
// Said under an orphan display: from which year the model estimates its values, and why not before; then,
// when some projection's epidemic starts at full size in its first year (QMEpidemicStartsInFirstYear), that
// dual orphans follow women's prevalence of 12 years before and so step up then (text 5314), with the year
// of the step (ZRDualOrphanStepYearIdx) of each such projection up to year index n (the projections' file
// names before their years when there are several). Empty for the other displays.
std::string ZROrphanYearsNote(int IndId, int n);
// The year index at which projection p's dual orphans step up when its epidemic starts at full size in its
// first year: the first year with women of 15-44 living with HIV, ZR_DualOrphanPrevalenceLag years on. 0
// when the epidemic does not start in the first year, or no woman lives with HIV.
int ZRDualOrphanStepYearIdx(int p);

void FillZRTBSummary(int n, int Interval, GB_TADVGrid& Sheet, bool ScaleValues);
void FillZROrphanAgeSummary(int n, int Interval, GB_TADVGrid& Sheet, bool ScaleValues);
void FillZROrphanTypeSummary(int n, int Interval, GB_TADVGrid& Sheet, bool ScaleValues);
// The total row adds the costs as calculated and takes its own unit, as the rows above it do.
void FillZRIndicatorSummary(int n, int Interval, GB_TADVGrid& Sheet, bool ScaleValues);

// The summary table of indicator id (113, 126, 127, 155): false for any other id. CaptionText is the text
// that captions the display.
bool FillZRSummaryTable(int id, int n, int Interval, GB_TADVGrid& Sheet, bool ScaleValues, int& CaptionText);
