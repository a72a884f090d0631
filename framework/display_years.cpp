/*
 * Fits years to the range on offer without keeping any state. GB_LastYear is -1, below any
 * calendar year offered, so GBOfferFinalYear resolves it to the highest.
 */
#include "framework/display_years.h"

GB_TYearSpan GBFitDisplayYears(int first, int final, int lowest, int highest) {
  if (highest < lowest) return {first, final};
  if (first < lowest || first > highest) first = lowest;
  // Compared with the fitted first year: 2030 to 2025 within 2020 to 2040 becomes 2030 to 2040.
  if (final < first || final > highest) final = highest;
  return {first, final};
}

int GBRememberFinalYear(int chosen, int highest) {
  return chosen == highest ? GB_LastYear : chosen;
}

int GBRememberListedYear(const std::vector<std::string>& items, int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) return 0;
  return GBRememberFinalYear(std::stoi(items[static_cast<size_t>(index)]), std::stoi(items.back()));
}

int GBOfferFinalYear(int remembered, int lowest, int highest) {
  return remembered >= lowest && remembered <= highest ? remembered : highest;
}
