#pragma once
// What ties the lives-saved fractions to the demography projection, after the calculation steps: the
// demography's child mortality moved to the child-survival baseline and results, the split of the child
// AIDS deaths averted between PMTCT and child treatment (four demography runs under scenarios), and the
// deaths, deaths prevented and deaths by cause, by intervention and by single year of age.
// The years run from the coverage base-year index b to the final index F.

#include "modules/childsurvival/calc/cs_work.h"

// Scales the demography's life expectancy from year b on so that its under-five mortality without AIDS,
// read off the model life table, is the child-survival baseline. Nothing changes when the life table
// cannot be read (the demography has said why).
void CSAdjustQMLifeExpectancy(TCSWork& W);
// Moves the demography's survival ratios of ages 0-4 and its infant mortality by sex to the child-survival
// results of each year.
void CSAdjustQMChildSurvival(TCSWork& W);
// The child AIDS deaths averted by PMTCT and by the two child-treatment inputs, from four runs of the
// demography without them; the inputs are put back and the demography calculated on them. False when a
// demography run failed (it has shown why).
bool CSCalcAidsDeathsAverted(TCSWork& W);
// Deaths and deaths prevented by age group from the demography's deaths of ages 0-4.
void CSCalcDeathsTotals(TCSWork& W);
// Deaths and deaths prevented by cause and by intervention; AIDS deaths added to the deaths and the
// deaths by single year of age.
void CSCalcResultsByCause(TCSWork& W);
// The fractions averted by the preventive interventions and by all, and the mortality by age group, into
// the projection's results (every year; years the calculation did not reach keep their starting values).
void CSStoreSequentialResults(TCSWork& W);
