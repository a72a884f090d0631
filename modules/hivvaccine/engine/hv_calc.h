#pragma once
// Brings the HIV-vaccine results of one or every open projection up to date: the demography first, then for
// each projection the intervention coverage turned into changes of the behaviour inputs, the model run and
// the intervention costs, and last the model's adult incidence handed back to the demography, which is
// calculated again with it. A model without contact inputs (HVHasContactInputs: no partners, sex acts or
// injecting force of infection entered) hands nothing over: its incidence of 0 would replace the epidemic
// the demography holds. The display menu calls it before every display; the demography's calculation
// hands its work to it whenever the module is active in projection 1.

#include <cstdint>

#include "modules/hivvaccine/data/hv_data.h"

// The working arrays of one projection step, zero when made.
struct HV_TInterventionWork {
  // At the base year c each intervention's coverage as a fraction; after c the weighted change since c.
  HV_InterventionYear HVCoverageChange;
  // The cost of each intervention by year.
  HV_InterventionYear HVInterventionCost;
};

// Force: calculate even when everything is valid, without asking. p: projection 1..10, or 0 for every open
// projection. True when the results may be used (nothing needed calculating, the user declined, or every
// step succeeded). While it runs, module 13 is in the set of running calculations, so the demography's
// calculation calculates the demography itself instead of handing over again.
bool HVCalcDriver(bool Force, uint8_t p);

// HVCalcDriver for the demography, which hands its run to the module whenever the module is active in
// projection 1: the same calculation, with the module's own failures written to the calculation log only
// (HV_THeldBackFailures). The display, export or tool that asked for the demography goes on with the
// demography calculated without the model.
bool HVCalcDriverOnHandOver(bool Force, uint8_t p);

// One projection: impacts, model run, costs; marks the projection valid when the model run succeeded. Any
// error is shown (text 955, caption 1360) and answers false.
bool HVProjectionStep(uint8_t p);

// The intervention coverage of the years after the base year OstrelCurYearIdx turned into changes of
// condom use, partners, age at first sex and needle sharing through the impact matrix. The years up to the
// base year keep what was entered.
void ApplyHVInterventionImpacts(int p, HV_TInterventionWork& work);
// The cost of each intervention for the years from the base year on, into intervUCOutput.
void CalcHVInterventionCosts(int p, HV_TInterventionWork& work);

// Compares a base projection with a vaccine projection (both calculated): the averted outputs are written
// into the vaccine projection. Answers true.
bool HVCompareRun(uint8_t base, uint8_t vaccine);
void HVCompareStep(uint8_t base, uint8_t vaccine);
