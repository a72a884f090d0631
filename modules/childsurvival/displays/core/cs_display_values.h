#pragma once
// The numbers the child-survival displays draw, read from the results of the open projections: a year
// series per projection for the indicators that have one value a year, and a block of per-row year series
// for the pies and tables whose rows are causes, maternal causes, interventions or kinds of abortion.
// GetCSIndicatorValues is also the child-survival entry of the extract tool: keep its arguments.
//
// Quantities of prevented deaths count from the impact base year of their projection: each is its value
// in the year less its value in that projection's impact base year. For indicators 3, 4 and 5 the age
// group 2 stands for the post-neonatal group, the age groups 2 to 5 together.

#include <memory>

#include "framework/text_routines.h"
#include "platform/core/array.h"

// The pie block: [projection 1..10][row 1..100][year index 1..101].
using CS_TCalcPiResult = plat::Array3<double>;
using CS_PCalcPiResult = std::unique_ptr<CS_TCalcPiResult>;
CS_PCalcPiResult NewCSCalcPiResult();

// values(p, y) := the value of display indicator indId for projections p1..p2 and year indices y1..y2 in
// age group ageGroup (which matters for indicators 16, 17 and 19 only); every other cell is left as it
// was. Indicators without a year series (1 to 5, 8 to 10, 18, 21 to 23) give zeros.
void GetCSIndicatorValues(int indId, int p1, int p2, int ageGroup, GB_TChartData& values, int y1, int y2);

// One value of that series: indicator indId of projection p in age group ageGroup and year index y.
double CSIndicatorValue(int indId, int p, int ageGroup, int y);

// Neonatal deaths per 1000 births of projection p in year index y: the child-survival neonatal rate plus
// the share of infant AIDS deaths counted as neonatal (1.6 % of the AIDS deaths at age 0) per 1000
// births; without births that share is 0.
double GetCSNeonatalMortRate(int p, int y);

// values(p, row, y) := row `row` of indicator indId (see CSRowValue) for projections p1..p2, every row
// 1..100 and year indices y1..y2; rows the indicator does not have, and indicators without rows, hold 0.
void GetCSPieValues(int indId, int p1, int p2, CS_TCalcPiResult& values, int ageGroup, int y1, int y2);

// One row of the rows of indicator indId, shared by its pie and its summary table so that both show the
// same numbers: 3 child deaths by cause (the AIDS cause from the demography's AIDS deaths), 4 child deaths
// prevented by cause, 5 child deaths prevented by intervention slot, 8 maternal deaths by cause, 9 maternal
// deaths prevented by cause, 10 maternal deaths prevented by intervention slot, 21 abortions of result
// kind 1..3. 0 for any other indicator or for a row beyond the indicator's rows.
double CSRowValue(int indId, int p, int row, int ageGroup, int y);

// The number of rows CSRowValue knows for indicator indId (0 for indicators without rows).
int CSRowCount(int indId);
