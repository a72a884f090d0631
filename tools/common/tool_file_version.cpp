/*
 * Matches within a tolerance because decimals such as 1.1 have no exact binary form.
 */
#include "tools/common/tool_file_version.h"

#include <cmath>

bool IsKnownFileVersion(long double version, std::initializer_list<long double> layouts) {
  for (const long double layout : layouts)
    if (std::fabs(version - layout) < 0.0001L) return true;
  return false;
}
