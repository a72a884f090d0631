#pragma once
// The safe-motherhood module's links to the demography and to family planning: the one place where the
// module reads or runs them.

// The demography results of every projection are current (true when no projection has demography data).
bool SMQMAllProjectionsValid();
// Recalculates the demography of every projection without asking (through the module that takes its
// calculation over, when one is active). False when a calculation failed; its message has been shown.
bool SMQMCalc();
// Projection p's post-abortion-care output 25 of year index t, from its family-planning data; 0 when p
// has no family-planning data (the module is not active there).
float GetSMVKPACOutput25(int p, int t);
// Projection p's births of year index t: those of its family-planning data, or, without family planning,
// those of its demography; 0 when it has neither.
float GetSMVKBirths(int p, int t);

// The maternal mortality ratio (per 100,000 live births) of a country of the simplified projection's
// country tables, as the child-survival country table gives it; false when it has none. The module table
// installs the reader (none: no country gives one).
using SM_TCountryMMRSource = bool (*)(int CountryCode, double& MMR);
void SetSMCountryMMRSource(SM_TCountryMMRSource source);
// The maternal mortality ratio of the country projection p was set up for from the country tables (its
// demography's simplified-projection record); false when p was not set up so or the tables give none.
bool GetSMCountryMMR(int p, double& mmr);
