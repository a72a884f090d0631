#pragma once
// The lives-saved calculation of one projection: 23 steps that turn coverage changes since the base year
// into fractions of child deaths averted by intervention, cause and age group, maternal deaths averted,
// mortality after the interventions and the ranking of the interventions. Each step reads the projection's
// data object and the intermediate arrays of the earlier steps (TCSWork) and writes its own; the years run
// from the coverage base-year index b to the final index F, the age groups 1..5.
//
// Divisions by quantities the inputs can make 0 (a share of a group without deaths, a change measured
// against nothing) give 0. What the inputs cannot make meaningful (a prevalence of 100 % or more in the
// normal routines, a vaccine-flagged intervention without a vaccine) raises an error; a floating-point
// fault ends the run at the next step (plat::ECalcError).

#include "modules/childsurvival/calc/cs_work.h"

// ---- Coverage change and effective efficacy (steps 1-5)
// DecCoverage: some coverage of some age group falls below its base-year value.
void CSCheckDecreasingCoverage(TCSWork& W);
// Vaccine efficacy at the year's coverage, interpolated in the 5-point coverage bands of the vaccine
// table (column k stands for 50 + 5k percent; the last band reaches down to 55; below that column 1).
void CSCalcVaccEffAtCov(TCSWork& W);
// Coverage of intervention 45 minus that of 46.
void CSCalcCovDiff45(TCSWork& W);
// Efficacy times the relative efficacy weighted by the delivery channels of the year.
void CSCalcEffEfficacy(TCSWork& W);
// Relative risk and share of the deaths among the exposed for the health-status interventions.
void CSCalcExposureRisk(TCSWork& W);

// ---- Breastfeeding and birth outcomes (steps 6-7)
// Breastfeeding prevalence from the coverage of promotion (39), or that coverage from the prevalence.
void CSCalcBreastfeeding(TCSWork& W);
// Intrauterine growth restriction after interventions 15, 17, 14, 12 and each one's share.
void CSCalcIUGR(TCSWork& W);

// ---- Wasting, stunting and diarrhoea (steps 8, 9, 12)
void CSCalcWasting(TCSWork& W);
void CSCalcStunting(TCSWork& W);
void CSCalcStuntingMortRed(TCSWork& W);
// Reference height-for-age by age group 1..5: medians and standard deviations.
double CSStuntMedianHeight(int a);
double CSStuntHeightSD(int a);

// ---- Risk tables and stunting-pathway shares (steps 10, 11, 13)
void CSCalcBFRiskTable(TCSWork& W);
void CSCalcIUGRRiskTable(TCSWork& W);
void CSCalcStuntingShares(TCSWork& W);

// ---- Deaths averted (steps 14, 15)
// Each intervention's fraction of a cause's deaths averted, combined type by type (vaccines additive and
// capped at 1, the other types multiplicatively), as fractions of all deaths of the age group.
void CSCalcAvertedFractions(TCSWork& W);
// The combined fraction of each type shared out to its interventions, with the growth-restriction and
// stunting effects moved to the interventions that changed them.
void CSAttributeAverted(TCSWork& W);

// ---- Mortality curve and rates (steps 16, 19-22)
// ln q(t) = A + B ln t + C t ln t through the baseline rates without AIDS deaths (t = 1, 12, 60 months);
// the base probabilities of dying by age group. False when a probability is not positive or a fitted point
// reaches 1.
bool CSFitBaselineCurve(TCSWork& W, double NMR, double IMR, double U5MR);
void CSCalcAgeMortRed(TCSWork& W);
void CSFitYearCurves(TCSWork& W);
void CSCalcDeathShares(TCSWork& W);
void CSCalcMortalityRates(TCSWork& W);

// ---- Maternal deaths (steps 17, 18 and the results)
void CSCalcMatAverted(TCSWork& W);
void CSAttributeMatAverted(TCSWork& W);
// Maternal mortality ratio, deaths, deaths averted, abortions, by cause and by intervention.
void CSCalcMatResults(TCSWork& W);

// ---- Ranking (step 23)
// Ranks the interventions by their change of coverage between the impact base year and the final year;
// each one's share of the lives saved and of the relative reduction of under-five mortality.
void CSRankInterventions(int P);
struct TCSRankItem {
  double value;
  uint8_t iv;
};
// 1 when Item1's value is greater, -1 when smaller, 0 when equal.
int CompareRankValues(const TCSRankItem& Item1, const TCSRankItem& Item2);

// ---- The 23 steps in order
// Clears W and runs every step with the progress the design shows (0, 25, 40, 55, 75); the caller marks
// the projection valid once everything it needs has succeeded. Errors pass on.
void CSRunCalcSteps(TCSWork& W);
