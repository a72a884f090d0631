#pragma once
// Sums of demography results over a range of five-year age groups, shared by the indicator routines and
// the indicator values. An empty range (last < first) sums to 0.

#include "modules/demography/engine/qm_accessors.h"

namespace qmind {

// Results indexed (p, year, sex, group): HIV, NeedFL, OnSL, UnmetNeedFL, NewlyNeedFL.
using TSexGroupGetter = double (*)(int p, int year, int sex, int group);
// Results indexed (p, year, group, sex): NewInfections, AIDSDeaths, Births, Deaths.
using TGroupSexGetter = double (*)(int p, int year, int group, int sex);

inline double SumSexGroups(TSexGroupGetter get, int p, int y, int s, int g1, int g2) {
  double sum = 0;
  for (int g = g1; g <= g2; ++g) sum += get(p, y, s, g);
  return sum;
}

inline double SumGroupSexes(TGroupSexGetter get, int p, int y, int s, int g1, int g2) {
  double sum = 0;
  for (int g = g1; g <= g2; ++g) sum += get(p, y, g, s);
  return sum;
}

// Population of area a and sex s over the groups g1..g2.
inline double SumPop(int p, int y, int a, int s, int g1, int g2) {
  double sum = 0;
  for (int g = g1; g <= g2; ++g) sum += GetQMPop(p, y, a, s, g);
  return sum;
}

}  // namespace qmind
