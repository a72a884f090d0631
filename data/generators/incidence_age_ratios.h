#pragma once
// The incidence age ratios of the demography's three epidemic patterns, the same in every year: incidence of
// the age group 15-19 .. 65-69 against the group 25-29 of the same sex. The demography's incidence patterns
// (qm_defaults) and the uncertainty analysis's age patterns (ua_patterns) are both made from them.

#include <array>

constexpr int kIncidenceAgeGroups = 11;  // 15-19 .. 65-69

// [pattern 1 generalised heterosexual epidemic, 2 concentrated heterosexual epidemic (sex work), 3 injecting
// drug use][sex 0 male, 1 female].
constexpr std::array<double, kIncidenceAgeGroups> kIncidenceRatios[3][2] = {
    {{0.25, 0.75, 1.00, 0.95, 0.80, 0.62, 0.48, 0.36, 0.26, 0.18, 0.12},
     {0.85, 1.25, 1.00, 0.72, 0.50, 0.35, 0.25, 0.17, 0.11, 0.07, 0.04}},
    {{0.20, 0.70, 1.00, 1.05, 0.95, 0.80, 0.62, 0.45, 0.30, 0.18, 0.10},
     {0.70, 1.20, 1.00, 0.70, 0.45, 0.28, 0.16, 0.09, 0.05, 0.03, 0.02}},
    {{0.45, 0.95, 1.00, 0.80, 0.55, 0.35, 0.20, 0.11, 0.06, 0.03, 0.02},
     {0.60, 1.05, 1.00, 0.70, 0.45, 0.27, 0.15, 0.08, 0.04, 0.02, 0.01}},
};
