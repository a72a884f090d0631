#pragma once
// What the population-impact module takes from the demography: its population of a year, scaled by the
// demography's population scale factor and narrowed to a 4-byte float, the check that a projection is
// projected by single years of age, the calculation that makes the results current, and the currency.
//
// Indexes: p 1..10; year position 1..101; area 0 total, 1 urban, 2 rural; sex 0 both, 1 male, 2 female;
// age group 0 all ages, 1..17 the five-year groups 0-4 .. 80+; single ages 0..80. An index outside its
// range raises plat::ERangeError.

#include <string>

// Scaler x the population of the age group.
float XWScaledPop(int p, int y, int area, int sex, int group);
// Scaler x the population summed over the single ages firstAge..lastAge (0 when lastAge < firstAge).
float XWScaledPopAges(int p, int y, int area, int sex, int firstAge, int lastAge);
// True when p's demography is projected by single years of age; otherwise false after text 1093 (caption
// 1360).
bool XWSingleYearCheck(int p);
// The demography's results made current for every open projection (asking first when the option says
// so); the demography driver's answer.
bool XWDemogCalc();
// The currency name of p's demography (the editor's labels of money amounts).
std::string GetXWCurrencyName(int p);
// True when p's demography projects urban and rural areas (else it has no urban population).
bool XWUsesUrban(int p);
