#pragma once
// Splitting the 17 five-year age groups (0-4 .. 75-79 and the open group 80+) into 81 single ages
// (0 .. 79 and 80+) with Beers' ordinary osculatory interpolation.
//
// Group arrays are indexed 0..17 (index 0, the all-ages total in the callers' arrays, is not read); single
// age arrays 0..80. Every group's five single ages add up to the group; the open group is copied into 80.

#include "platform/core/array.h"

using TQMGroupValues = plat::Array<double>;   // [0..17]
using TQMSingleValues = plat::Array<double>;  // [0..80]

// The five panels of Beers' ordinary multipliers. Each turns five consecutive group values N1..N5 into the
// five single ages O0..O4 of the group it serves: the first panel serves N1, the second N2, the middle N3,
// the next-to-last N4 and the last N5.
void QMBeersFirstPanel(double N1, double N2, double N3, double N4, double N5, double& O0, double& O1,
                       double& O2, double& O3, double& O4);
void QMBeersSecondPanel(double N1, double N2, double N3, double N4, double N5, double& O0, double& O1,
                        double& O2, double& O3, double& O4);
void QMBeersMiddlePanel(double N1, double N2, double N3, double N4, double N5, double& O0, double& O1,
                        double& O2, double& O3, double& O4);
void QMBeersNextToLastPanel(double N1, double N2, double N3, double N4, double N5, double& O0, double& O1,
                            double& O2, double& O3, double& O4);
void QMBeersLastPanel(double N1, double N2, double N3, double N4, double N5, double& O0, double& O1,
                      double& O2, double& O3, double& O4);

// Plain split (the AIDS-impact calculation): ages 0-4 from the first panel.
void QMBeersSplit(const TQMGroupValues& Groups, TQMSingleValues& Singles);

// Split of the projections: ages 0-4 in proportion to the survival of year index 1 of projection p and
// sex Sex (1 or 2), the other ages as in the plain split. All-zero survival ratios give a division by zero,
// which the calculation's floating-point checkpoint turns into its error.
void QMBeersSplitWithSurvival(int p, const TQMGroupValues& Groups, TQMSingleValues& Singles, int Sex);

// The split of a population (the projection's first year): as QMBeersSplitWithSurvival, except in a group
// whose single ages the formula takes below 0 (a group much smaller than those before it, as the old of a
// country of young immigrants, or an empty one beside full ones). A number of people is never below 0:
// there the ages below 0 get none and the others keep the formula's proportions, scaled so that the group
// keeps its total. This changes the least of the formula's shape that it can; every other group keeps the
// formula's values exactly.
void QMBeersSplitPopulation(int p, const TQMGroupValues& Groups, TQMSingleValues& Singles, int Sex);

// The survival split of the first group: single ages 0..4 in the proportion of the cumulative survival
// products of SurvRate indexes 1..5 (year index 1), adding up to N1.
void SplitQMFirstGroupBySurvival(int p, int Sex, double N1, double& S0, double& S1, double& S2, double& S3,
                                 double& S4);
