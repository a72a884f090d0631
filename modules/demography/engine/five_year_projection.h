#pragma once
// The five-year projection of a demography projection whose span exceeds 101 years: time points five
// years apart, five-year age groups 0-4 .. 75-79 and 80+, both sexes, cohort-component method. It has no
// HIV part.

// Projects projection p over time points 2..FinalIndex (the first time point's population is an input)
// and estimates the first time point's births and deaths. A custom fertility pattern that cannot be fitted
// shows message 499 and the projection goes on. A missing model life table (after message 485), a division
// by zero or an invalid operation raise plat::ECalcError with language text 500.
void QMProjectFiveYear(int p);

// SurvRate index g + 5 of time point t and sex s as a 4-byte float: the five-year survival ratio g
// (1 births into 0-4, 2..16 group g - 1 into g, 17 group 16 into the open group, 18 within the open group).
float GetQMSurvRate5(int p, int t, int s, int g);
