#pragma once
// The PMTCT calculation: for every projection year, the women who give birth in the programme area are
// followed through counselling and testing to the treatment of HIV-positive women with the chosen option;
// the treated women, the untreated women and, for comparison, all women without a programme are split by
// delivery and infant-feeding column, giving infant infections and infections-or-deaths with and without
// the programme, the costs, and the ratios of net cost to outcome (result variables 1..26).

#include <cstdint>

#include "modules/aidsimpact/engine/zr_costs.h"

// ---- Links to the demography ---------------------------------------------------------------------------
bool MTQMResultsValid();  // every demography projection is valid
bool MTRecalcQM();        // forces the demography calculation of every projection; its result
// True when projection p's demography is projected by single years; otherwise shows text 580 (caption
// 1360) and answers false.
bool MTCheckSingleYearQM(int p);
float GetMTBirths(int p, int y);          // births of the year, both sexes, scaled
float GetMTHIVPrevFemale(int p, int y);   // HIV prevalence of women 15-49, a fraction
float GetMTHIVIncFemale(int p, int y);    // HIV incidence of women 15-49, a fraction
float GetMTChildMortality(int p, int y);  // under-five deaths per 1000 births, AIDS deaths included

// ---- Calculation -----------------------------------------------------------------------------------------
// Calculates every PMTCT projection. Without force it answers true at once when the demography and every
// PMTCT projection are valid, and asks before recalculating when the reproject option is on (a declined
// question answers true; a batch calculates without asking). True when every calculation succeeded.
bool MTCalcDriver(bool force);
// Calculates every year of projection p and marks it valid. False, after message 1081 under caption 1360,
// when anything failed (a treatment option outside 1..8, a floating-point fault); the results are then
// not valid.
bool MTCalcProjection(int p);
// One year: result variables 1..26 of year index y.
void MTCalcYear(int p, int y);
// What one year takes from the demography (as the links above answer it).
struct TMTDemographyYear {
  float Births = 0, PrevalenceF = 0, IncidenceF = 0, ChildMortality = 0;
};
class TMTData;
// The year of data on the demography's values given.
void MTCalcYearFrom(TMTData& data, int y, const TMTDemographyYear& demography);

// Sets values[p][j] to 0 for p = firstProj..lastProj and j = 1..count, then, for ids 1..27, to result
// variable id of year index offset + j - 1.
void GetMTIndicatorValues(int id, int firstProj, int lastProj, ZR_TValues& values, int offset, int count);
