#pragma once
// The demographic and HIV indicators of one projection in one year, derived from the results the
// demography calculation left in the projection's data object. Every display, module and tool that shows an
// indicator calls these, so each formula lives in one place.
//
// Arguments: p projection index 1..10; y year index 1..101; s sex 0 both, 1 male, 2 female; a area 0 total,
// 1 urban, 2 rural; g five-year age group 0 all ages, 1..17 the groups 0-4 .. 80+; x single age 0..80.
// The data are read through the demography accessors, so an index outside its range raises
// plat::ERangeError there; an empty denominator gives 0. Nothing is kept between calls.
//
// Units: birth, death and net migration rates per 1000 population; infant and child mortality per 1000
// births; natural increase, growth, age shares, HIV prevalence and incidence in percent; the dependency
// ratio, child-woman ratio and reproduction rates are plain ratios.

// Fertility.
double QMIndTFR(int p, int y);
double QMIndGRR(int p, int y);
double QMIndNRR(int p, int y);
double QMIndMeanAgeChildbearing(int p, int y);
double QMIndChildWomanRatio(int p, int y);

// Mortality.
double QMIndLEBothSexes(int p, int y);
double QMIndCMRWithAIDS(int p, int y, int s);
double QMIndIMRWithAIDS(int p, int y, int s);

// Vital rates and counts. The crude rates divide by the year's population; a five-year projection
// divides every year after the first by the mean of the year's and the previous year index's population.
double QMIndCBR(int p, int y);
double QMIndCDR(int p, int y);
double QMIndNetMigrRate(int p, int y);
double QMIndMigrants(int p, int y, int s, int g);
double QMIndBirths(int p, int y, int s);
double QMIndDeaths(int p, int y, int g, int s);  // all causes: other causes plus AIDS
double QMIndNaturalIncrease(int p, int y);
// Total area: from the crude rates. Urban or rural: the change of the area's population to the next year
// index (to the previous one in the final year).
double QMIndGrowthRate(int p, int y, int a);
double QMIndDoublingTime(int p, int y, int a);  // 0 unless the growth rate is positive

// Age and sex structure.
double QMIndPctPop1549(int p, int y, int a);
double QMIndPctPop1564(int p, int y, int a);
double QMIndPctPop65Plus(int p, int y, int a);
double QMIndPctWomen1549(int p, int y, int a);
double QMIndSexRatio(int p, int y, int a);         // males per 100 females
double QMIndDependencyRatio(int p, int y, int a);  // (0-14 and 65+) / 15-64
double QMSumPopAges(int p, int y, int a, int s, int x1, int x2);
double QMIndMedianAge(int p, int y, int a, int s);  // 0 when the median falls in the group 80+

// HIV. Prevalence over the age groups of the name; the 15+ value is also stored in the data object.
double QMIndHIVPrev1549(int p, int y, int s);
double QMIndHIVPrev1524(int p, int y, int s);
double QMIndHIVPrev15Plus(int p, int y, int s);
// Incidence: new infections of the year per HIV-negative population of the previous year index. The first
// year index shows the second's value (0 when the first year has no HIV). The 15+ value is also stored.
double QMIndHIVIncidence1549(int p, int y, int s);
double QMIndHIVIncidence1524(int p, int y, int s);
double QMIndHIVIncidence15Plus(int p, int y, int s);
// AIDS deaths of all ages and sex s over the year indexes 1..n.
double QMCumAIDSDeaths(int p, int n, int s);
