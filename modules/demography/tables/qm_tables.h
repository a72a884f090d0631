#pragma once
// The demography display tables: the displays that exist only as tables (and the age displays shown as a
// table), each filled into the display form's output grid from the calculated results of every open
// demography projection (slots 1..QMCountProjections(), one block per projection, in slot order).
//
// ------------------------------------------------------------------------------------------------------
// For the display form
//
//   QMTabSheet.GBInitTable();                                    // cleared and set up, as for any table
//   const int title = QMFixedTableTitleText(IndId);             // the title text (0: not a table display)
//   Grid.Title = GetStr(title);
//   MakeQMFixedTable(IndId, options, IntervalValue, QMTabSheet);  // fills it and finishes it
//
// MakeQMFixedTable chooses the routine by display id, passes the options' area, sex, years (as year
// indices of projection 1) and scale option, and answers false, touching nothing, for an id that has no
// table routine. The routine sets the column and row titles, the number formats, merges and the
// output-table look (SetTableDefaults); the form does nothing more to the grid afterwards.
//
// Displays 32 and 33 as a chart: call MakeQMDemoDivTable first (with the grid hidden), which stores the
// values it shows for every projection, then FillQMDemoDivChart, which makes one subset per projection and
// age group from them. The form sets the chart's type, dimension, table option and font as for its other
// charts, and redraws it.
//
// ------------------------------------------------------------------------------------------------------
// Arguments of the routines: Region the area (0 total, 1 urban, 2 rural; only the summary and the
// population age table read it), FirstIdx and FinalIdx year indices 1..101 of the first and last displayed
// year, Step the years between two displayed years (1, 2, 5 or 10), ScaleValues: show blocks of counts in
// a unit (thousands, millions ...) chosen per block from its largest value, with two decimals; without it
// counts carry the decimals of their indicator. A Step below 1 or FinalIdx below FirstIdx raises
// plat::ERangeError; an index beyond a projection's years raises it from the accessors. The grid must be
// cleared and set up by the caller (GBInitTable, or a new table from CreateTable).
//
// Values are read at the year index each column shows; calendar years are those of projection 1. Counts
// are multiplied by the projection's Scaler where the display says so; rates, ratios and percentages never
// are. A division whose divisor is 0 shows 0.

#include "grid/adv_grid.h"
#include "grid/chart_std.h"
#include "modules/demography/engine/qm_indicators_table.h"

// ---- Dispatch by display id ------------------------------------------------------------------------------

// Display ids that have a table routine: 16, 20, 28, 31, 32, 33, 35, 37, 40, 41, 54, 67, 80, 91, 97, 103,
// 104.
bool QMHasTableRoutine(int IndId);
// The language text of the table's title (0 for an id without a table routine).
int QMFixedTableTitleText(int IndId);
// Fills Grid with the table of display IndId; false, grid untouched, when the id has no table routine.
bool MakeQMFixedTable(int IndId, int Region, int Sex, int FirstIdx, int FinalIdx, int Step, GB_TADVGrid& Grid,
                      bool ScaleValues);
// The same from the display options: area, sex, scale option and the first and final calendar years
// (the year indexes of projection 1, QMDisplayYearIndex); Step is the configuration's IntervalValue.
bool MakeQMFixedTable(int IndId, const QM_TChartOptions& Options, int Step, GB_TADVGrid& Grid);

// ---- Age displays ----------------------------------------------------------------------------------------

// The count of age display IndId (20, 28, 35, 37, 40) of projection p, year index y, age group g (0 all ages)
// and sex s, before the projection's scaler; area is read by the population (28) only. Another id raises
// plat::ERangeError.
double QMAgeGroupCount(int IndId, int p, int y, int area, int g, int s);

// Displays 20 (deaths of all causes), 28 (population of the area), 35 (people living with HIV), 37 (new
// infections), 40 (AIDS deaths) by year, age group and sex: three columns (both sexes, male, female) per
// projection, with two projections a third group of the difference of projection 2 to projection 1 in
// percent of projection 1; per displayed year a title row and 18 rows (the age groups and all ages).
void MakeQMAgeGroupTable(int IndId, int Region, int FirstIdx, int FinalIdx, int Step, GB_TADVGrid& Grid,
                         bool ScaleValues);
// Display 16: death rates by single age 0..80 (columns 1..81), a block per projection of one row per
// displayed year. Age 0: deaths at age 0 / births. First year index: deaths / population of the age. Later
// years: deaths / the mean of the age's population in the year and the population one year younger in the
// year before. Both sexes: the deaths of both sexes over the population (births) of both sexes. Region is the
// area of the population; ScaleValues is not used.
void MakeQMSingleAgeRateTable(int IndId, int Region, int Sex, int FirstIdx, int FinalIdx, int Step,
                              GB_TADVGrid& Grid, bool ScaleValues);

// ---- Tables by years -------------------------------------------------------------------------------------

// Display 31, the demographic summary: fertility, mortality, migration, rates, births and deaths, population
// and its structure, urban and rural population. An urban or rural Region keeps only the rates of growth and
// the population block, of that area.
void MakeQMSummaryTable(int Region, int FirstIdx, int FinalIdx, int Step, GB_TADVGrid& Grid,
                        bool ScaleValues);
// Displays 41 (HIV over all ages), 54 (ages 15-49, with treatment) and 80 (ages 15-24, with treatment).
// Region is not used: every value is of the whole area.
void MakeQMHIVSummaryTable(int Region, int FirstIdx, int FinalIdx, int Step, GB_TADVGrid& Grid,
                           bool ScaleValues);
void MakeQMHIV1549Table(int Region, int FirstIdx, int FinalIdx, int Step, GB_TADVGrid& Grid,
                        bool ScaleValues);
void MakeQMHIV1524Table(int Region, int FirstIdx, int FinalIdx, int Step, GB_TADVGrid& Grid,
                        bool ScaleValues);
// Display 67: adults 15 and over, with the treatment coverage rows. Region is not used.
void MakeQMHIV15PlusTable(int Region, int FirstIdx, int FinalIdx, int Step, GB_TADVGrid& Grid,
                          bool ScaleValues);
// Display 91: children 0-14, child treatment, PMTCT and the HIV population 15-17. Region is not used.
void MakeQMChildHIVTable(int Region, int FirstIdx, int FinalIdx, int Step, GB_TADVGrid& Grid,
                         bool ScaleValues);
// Displays 97 (infants under one) and 103 (children aged 1 to 4). Region is not used.
void MakeQMHIVUnder1Table(int Region, int FirstIdx, int FinalIdx, int Step, GB_TADVGrid& Grid,
                          bool ScaleValues);
void MakeQMHIV1To4Table(int Region, int FirstIdx, int FinalIdx, int Step, GB_TADVGrid& Grid,
                        bool ScaleValues);

// ---- Other layouts -------------------------------------------------------------------------------------

// Display 104: the regional output of the epidemics of one year (year index FirstIdx): a column for the
// whole country and one per epidemic (the column titles and count of the last projection stand), adult and
// child rows. Region and Step are not used.
void MakeQMRegionalOutputTable(int Region, int FirstIdx, int Step, GB_TADVGrid& Grid, bool ScaleValues);
// Displays 32 (shares of the total population, as fractions) and 33 (numbers, times the projection's
// scaler) of the age groups 0-14, 15-64 and 65+, one row per displayed year, and stores every value shown
// in the projection's data (SetQMDemoDivOutput) for the chart. In units, one unit for every projection,
// chosen from the largest population aged 0-14 and named in the corner cell; shares say in the corner cell
// that they are fractions of the total (text 5169). Region is not used: every value is of the whole area.
void MakeQMDemoDivTable(int Region, int FirstIdx, int FinalIdx, int Step, int IndId, GB_TADVGrid& Grid,
                        bool ScaleValues);
// The chart of displays 32 and 33 from the values MakeQMDemoDivTable stored: one subset per projection and
// age group (subset 3 (p - 1) + g - 1 for projection p and group g), labelled with the group, preceded by
// the projection's file base name when several projections are open; one point per displayed year; main
// title QMDemoDivTitle; no Y-axis label.
void FillQMDemoDivChart(TStdchart& Chart, int IndId, int FirstIdx, int FinalIdx, int Step);
// The title of display 32 or 33: text 354 (broad age groups), " - " and text 5168 (shares of the total
// population) or 413 (numbers).
std::string QMDemoDivTitle(int IndId);
