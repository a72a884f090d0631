#pragma once
// The limits of the demography's inputs, checked where values come in without an editor's check: when a
// data file is read and before a calculation. A value outside them (a TFR of -2, a negative population,
// a number that is not finite) would be calculated into results that look valid and are not; it is
// refused instead, with the input, the sex it is given for and the year named.
//
// The limits are the grid editors' own (the per-cell minimum and maximum of the input sheets), for every
// input whose editor refuses what lies outside them. The life expectancy is the one input whose editor
// lets the user keep a value outside the model life tables: a file may hold such a value and is read, but
// a calculation needs the life tables to cover it and refuses it otherwise.

#include <string>

// An input outside its limits.
struct QM_TInputFault {
  int NameText = 0;  // the language text that names the input
  int Year = 0;      // the calendar year it belongs to; 0 for an input that holds no year
  double Value = 0;
  double Min = 0;
  double Max = 0;
  int Sex = 0;  // 1 male, 2 female; 0 for an input not given by sex (or whose name says the sex)
};

// The first input of projection p outside its editor's limits, or not a finite number; false when there
// is none. The HIV inputs count only where the calculation uses them: with the AIDS-impact module active in
// projection 1, in a projection by single years.
bool FindQMInputFault(int p, QM_TInputFault& Fault);

// Before a calculation: FindQMInputFault, and then every life expectancy within the range of the model
// life tables (GetQMLifeTableLERange; skipped when the tables cannot be read, which the calculation then
// reports itself).
bool FindQMCalcInputFault(int p, QM_TInputFault& Fault);
// The life expectancies a calculation accepts: the range of the model life tables 1..9 and of the own table
// OwnTable (table 10), to the hundredth, taken wide. False when a table file is missing.
bool GetQMCalcLERange(const std::string& OwnTable, double& Low, double& High);

// "Total fertility rate, 2005: -2 (0 to 20)", "Life expectancy, Female, 2001: 10 (…)": the input, the sex
// it is given for, its year, the value and its limits.
std::string QMInputFaultText(const QM_TInputFault& Fault);
