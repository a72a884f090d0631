#include "framework/display_years.h"

GB_TYearSpan GBFitDisplayYears(int first, int final, int lowest, int highest) {
  if (highest < lowest) return {first, final};
  if (first < lowest || first > highest) first = lowest;
  if (final < first || final > highest) final = highest;
  return {first, final};
}
