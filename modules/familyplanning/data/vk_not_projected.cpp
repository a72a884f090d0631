/*
 * Tells from the count of chosen methods which projections are left out, and builds messages that
 * end in one shared sentence on where to choose methods.
 */
#include "modules/familyplanning/data/vk_not_projected.h"

#include "framework/input_gap_note.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/familyplanning/data/vk_slots.h"

bool VKProjected(int p) {
  return VKCountMethods(p) != 0;
}

std::vector<int> VKProjectionsNotProjected() {
  std::vector<int> projections;
  // The filled slots must be 1..n without gaps, since VKData raises an error for an empty one.
  for (int p = 1; p <= VKCountProjections(); ++p)
    if (!VKProjected(p)) projections.push_back(p);
  return projections;
}

std::string VKWhereMethodsAreChosen() {
  // Beside other projections the configuration follows the first and its methods cannot be changed.
  const int text = VKCountProjections() > 1 ? 5441 : 5310;
  return GetStr(text) + " " + GBEditPath({1404, 585}) + ".";
}

std::string VKNotProjectedText(const std::vector<int>& projections) {
  std::string names;
  for (int p : projections) names += (names.empty() ? "" : ", ") + GetGBPrjName(p);
  return GetStr(5309) + " " + names + ". " + VKWhereMethodsAreChosen();
}

std::string VKNotProjectedConfigurationNote(int p) {
  // With at most one projection open the count test returns first, so slot p is not read.
  if (VKCountProjections() <= 1 || VKProjected(p)) return {};
  return GetStr(5440) + " " + VKWhereMethodsAreChosen();
}
