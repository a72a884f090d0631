#pragma once
// Which treatment inputs a display of HIV results needs, and the note that names those not entered.
//
// A projection made from the country tables holds no treatment: the numbers or percentages of adults on
// first- and second-line ART, of children on cotrimoxazole and ART and of pregnant women on PMTCT regimens
// are 0 in every year until the planner enters them in the HIV/AIDS inputs (Edit > AIDS Impact >
// Epidemiology). Every count of people treated is then 0, and so is every cost that counts them; the
// display says which input makes it so.

#include <string>
#include <vector>

#include "framework/input_gap_note.h"

enum class QM_TTreatment { FirstLine, SecondLine, Pmtct, Cotrimoxazole, ChildART };

// The treatments a demography indicator counts people on, each of which it needs: one not entered makes it
// 0 (second-line patients come from first-line failures, so second line needs both). Empty for the other
// indicators.
std::vector<QM_TTreatment> QMTreatmentsOfIndicator(int IndId);

// The inputs of treatment `k` that projection p has not entered (0 in every year of the projection):
// their names as the HIV/AIDS editor labels them and where they are entered; empty when any is entered.
std::vector<GB_TInputGap> QMTreatmentInputGaps(int p, QM_TTreatment k);

// The gaps of projection p among the treatments `needed`; a treatment entered adds none.
std::vector<GB_TInputGap> QMTreatmentGaps(int p, const std::vector<QM_TTreatment>& needed);

// The note under the display of demography indicator IndId for projections first..last (GBInputGapNote):
// empty for an indicator that counts no treatment and when every projection with HIV entered what it
// needs.
std::string QMTreatmentNote(int IndId, int First, int Last);
