#pragma once
// The service side of the family-planning projection, run after the demography has been recalculated
// with the projected fertility and its births and women copied back: women in union, users by age,
// method and source, discontinuation and mortality, the acceptors that keep or reach that number of users,
// costs, fee revenue and commodities, growth rates, and abortions and pregnancies.
//
// Long-term methods 2, 4, 5 and 6 are counted by acceptors (sterilisation 2 and 5 lose users by age and
// death only, 4 and 6 by discontinuation too); all other methods by users.

// MWRA := WRA x PercentInUnion / 100 (by age: groups 1..7 and their sum).
void CalcVKMWRA(int p);
// Users, discontinuation, mortality, acceptors, costs, revenue, commodities, abortions, pregnancies.
void CalcVKUsersAndCosts(int p);
// Percent change per year of acceptors (long-term methods) or users (others).
void CalcVKGrowthRates(int p);

// Steps, callable on their own.
void CalcVKMortalityRate(int p, int y);
void CalcVKMortalityRates(int p);
// Cost per user carried from the first year in proportion to 240.68 / prevalence + 10.512.
void CalcVKCostRegression(int p, int y);

// Methods counted by acceptors.
bool VKLongTermMethod(int m);
// Sterilisation (methods 2 and 5).
bool VKSterilisation(int m);
