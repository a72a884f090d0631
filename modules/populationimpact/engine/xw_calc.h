#pragma once
// The sector calculations: for one indicator of one sector, a value for every open projection and every
// year position of a range, from the demography's projected population and the projection's sector
// inputs. Nothing is kept between calls: each call zeroes the matrix and computes the indicator (and the
// indicators it builds on) afresh.
//
// Sectors by number: 1 economy, 2 education, 3 health, 4 urbanisation, 5 agriculture; sectors 6 and 7
// have no calculations. The dictionary names them; the calculations address sectors, variables and
// indicators by number only. Two families: the standard one (dictionary "XWDATA.DCT") and the country
// variant (any other dictionary), which differ in education (a third divisor row per school level) and
// in the unit of agriculture's first indicator.
//
// Indicators per sector: economy 1..5, education 1..10 (standard) or 1..12 (country variant), health 1..7,
// urbanisation 1..5, agriculture 1..3. An indicator number without a row leaves the matrix 0.
//
// Every stored value and every running sum is a 4-byte float; each step is computed in double precision.

#include <vector>

#include "framework/text_routines.h"

// [1..10 projection slot][1..101 year position]; row p holds projection p.
using XW_TResultMatrix = GB_TChartData;

// Chooses the family by the loaded dictionary's file name (folder and case do not count) and runs it.
bool XWCalcDriver(int Sec, int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last);
// One family: the matrix is sized and zeroed, then the sector's calculator fills rows 1..Count at
// positions First..Last. An input that divides and is 0 (not entered) gives 0 there. False, after text
// 1095 (caption 1360), when anything failed on the way: a school level's ages outside 0..80, an increase
// row ending before position 3, an index out of range, a value beyond the range of a float.
bool XWCalcSector(int Sec, int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last);
bool XWCalcSectorCountry(int Sec, int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last);

// The sector calculators (errors pass on to the family's guard).
void XWCalcEconomy(int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last);
void XWCalcEducation(int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last);
void XWCalcHealth(int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last);
void XWCalcUrban(int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last);
void XWCalcAgriculture(int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last);
void XWCalcEconomyCountry(int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last);
void XWCalcEducationCountry(int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last);
void XWCalcHealthCountry(int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last);
void XWCalcUrbanCountry(int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last);
void XWCalcAgricultureCountry(int Ind, int Count, XW_TResultMatrix& Matrix, int First, int Last);

// The input variables (numbers within the sector) that indicator Ind needs and that projection p has not
// entered: 0 at every position First..Last (at position 1 for a value of the whole projection), where
// that makes the indicator 0 (the school level's years, its enrolment, the row's divisor or multiplier,
// a base value, factor or people per unit). Empty when nothing is missing or no dictionary is loaded.
std::vector<int> XWMissingInputs(int Sec, int Ind, int p, int First, int Last);

// Why every urbanisation indicator of projection p is 0 at positions First..Last: its urban population is
// 0 there, because its demography is not split into urban and rural areas (NoUrbanSplit) or is split with
// no one urban (NoUrbanPopulation). None for the other sectors, and where p has an urban population.
enum class XW_TUrbanGap { None, NoUrbanSplit, NoUrbanPopulation };
XW_TUrbanGap XWUrbanGap(int Sec, int p, int First, int Last);

// The school ages of a new projection: primary school from age 6 for 6 years, secondary school from age 12
// for 6 years (the most common structure), so that the school-age populations are those of school ages
// until the planner enters the country's own.
void SetXWSchoolAgeDefaults(int p);
