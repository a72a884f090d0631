#pragma once
// Labels of the HIV-vaccine index vocabularies: the row labels the data file writes in front of its rows,
// the row headings of the display tables and the list of groups the display configuration offers. Apart from
// a few literal labels every text comes from the language dictionary.
//
// A label routine that has no case for the index it is given leaves its output as it was (the caller's
// previous text stays), unless said otherwise.

#include <string>
#include <vector>

void GetHVBehaviorLabel(int k, std::string& s);        // Behavior rows, 18-vector 0..17
void GetHVVacCoverageLabel(int k, std::string& s);     // VacCoverage rows, 0..17 (as Behavior)
void GetHVInfectiousnessLabel(int k, std::string& s);  // stages 1..4
void GetHVVaccineParamLabel(int k, std::string& s);    // vaccine parameters 1..5
void GetHVPrevalenceLabel(int k, std::string& s);      // prevalence rows 1..20
void GetHVSTIPrevLabel(int k, std::string& s);         // STIPrev rows 1..15
void GetHVCondomLabel(int k, std::string& s);          // CondomPercent rows 1..9 (row 5 has none)
void GetHVNumPartLabel(int k, std::string& s);         // NumPart rows 0..14
void GetHVSexActsLabel(int k, std::string& s);         // SexActs rows 0..14 (as NumPart)
void GetHVPercMarriedLabel(int k, std::string& s);     // PercMarried rows 0..14

void GetHVSexLabel(int sex, std::string& s);      // 0 "Both Sexes", 1 men, 2 women
void GetHVRiskGroupLabel(int r, std::string& s);  // 0 "All Risk"; 1..10 two blanks and the group's text
void GetHVVaccStateLabel(int v, std::string& s);  // "All Vacc", "UnV", "Take", "Partial", "NoProt"
void GetHVHIVStateLabel(int h, std::string& s);   // "All HIV", "Negative", "Primary", "Asymptomatic", ...
// The intervention's name, with its detail in brackets for interventions 1..8 and 15..19; empty for a
// number outside 1..19.
std::string GetHVInterventionLabel(int i);

// The prevalence row that holds the observed prevalence of a group for a sex; 0 when there is none.
int GetHVPrevalenceRow(int group, int sex);

// The group list of the display configuration: the list rows for an indicator and sex, and the risk
// group a list row (1..n) stands for (0 when it stands for none). Group 11 stands for all adults of the
// sex (the prevalence rows of text 833). p is the projection whose NumMSMRiskGroups decides between the two
// lists of men.
void ListHVSingleItem(std::vector<std::string>& list);
void ListHVRiskGroups(int p, int id, int sex, std::vector<std::string>& list);
int GetHVRiskGroupOfItem(int p, int id, int sex, int position);
