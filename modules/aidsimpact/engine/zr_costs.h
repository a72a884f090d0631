#pragma once
// The costs of caring for adults with HIV, computed whenever they are asked for from the demography's
// treatment results and the cost inputs of the AIDS-impact data (nothing is stored), and the one routine
// through which every AIDS-impact display, summary table, the extract tool and the uncertainty analysis
// obtain AIDS-impact values by display-indicator id.
//
// Arguments: p projection 1..10, y year index 1..101, s sex 0 both, 1 male, 2 female. Adults are the
// demography's five-year groups 4..17 (15 and over).

#include "platform/core/array.h"

// Treatment counts.
double ZRAdultsOnFirstLineART(int p, int y, int s);
double ZRAdultsOnSecondLineART(int p, int y, int s);
double ZRAdultsNewlyNeedingART(int p, int y, int s);  // scaled
double ZRAdultsNeedingART(int p, int y, int s);       // first-line need plus those on second line; scaled
double ZRAdultAIDSDeaths(int p, int y, int s);        // scaled

// The eleven cost routines (indicator ids 143..153). Those that pay for patients starting treatment (145:
// first-line ART, 150: first-line or second-line ART) count this year's patients less last year's, never
// fewer than 0; the additional ART drugs of TB patients (145) take the year's TB cases among those in need
// as the share of new patients with TB, at most 1. No cost is below 0.
double CalcZRFirstLineARTDrugCost(int p, int y, int s);
double CalcZRSecondLineARTDrugCost(int p, int y, int s);
double CalcZRAdditARTDrugCostTB(int p, int y, int s);
double CalcZRARTLabCost(int p, int y, int s);
double CalcZROIDrugLabCost(int p, int y, int s);
double CalcZRCotrimProphylaxisCost(int p, int y, int s);
double CalcZRTBProphylaxisCost(int p, int y, int s);
double CalcZRNutritionSuppCost(int p, int y, int s);
double CalcZRFirstLineARTCareCost(int p, int y, int s);
double CalcZRSecondLineARTCareCost(int p, int y, int s);
double CalcZROITreatmentCareCost(int p, int y, int s);
// Whether projection p has some cost of treatment (Edit > AIDS Impact > Treatment costs: a cost per patient
// per year, per inpatient day or per outpatient day) not 0 in some year 1..n: without one every cost of
// care is 0.
bool ZRTreatmentCostsEntered(int p, int n);

// Values by projection 1..10 and year index 1..101.
struct ZR_TValues : plat::Array2<float> {
  ZR_TValues() : plat::Array2<float>(1, 10, 1, 101) {}
};

// Sets values[firstProj..lastProj][firstYear..lastYear] to 0 and then to the values of indicator id;
// cells outside that block are not touched. Only id 111 uses the sex; the costs (143..154) are always of
// both sexes. Ids without values here (113, 126, 127, 155 and unknown ids) leave the block at 0. A year
// outside 0..255 raises plat::ERangeError at once; indexes outside the arrays raise it while zeroing.
void GetZRIndicatorValues(int id, int firstProj, int lastProj, int sex, ZR_TValues& values, int firstYear,
                          int lastYear);

// The first year index whose value of indicator id the model estimates: orphans (114..127) from
// ZR_FirstOrphanYearIdx, new orphans (139) from ZR_FirstNewOrphanYearIdx, any other indicator from 1. The
// values of the years before are not estimated (they hold 0): displays and exports leave them out.
int ZRFirstEstimatedYearIdx(int id);
