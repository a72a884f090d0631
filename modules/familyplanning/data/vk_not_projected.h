#pragma once
// Family planning projects a projection only when a method is chosen in it: one without any method is left
// out of its run, and what its family-planning results hold is no projection (zeros for a new one), however
// its valid flag stands. The message of the run, the pages that would show such results and the
// configuration of such a projection say so in the same words, and where methods are chosen: in the
// configuration, which can change them only while no other projection with family planning is open.

#include <string>
#include <vector>

// A method is chosen in projection p: its family planning is projected.
bool VKProjected(int p);
// The projections 1..VKCountProjections whose family planning is not projected.
std::vector<int> VKProjectionsNotProjected();
// Where methods are chosen, as a sentence: text 5310 and the path Edit > Family Planning > Configuration;
// while other projections with family planning are open, text 5441 (the configuration can change methods
// only while no other one is open) and the same path.
std::string VKWhereMethodsAreChosen();
// Text 5309, the titles of `projections`, then VKWhereMethodsAreChosen.
std::string VKNotProjectedText(const std::vector<int>& projections);
// The note of projection p's configuration while other projections with family planning are open and no
// method is chosen in p: text 5440 (its family planning is not projected) and VKWhereMethodsAreChosen; else
// empty.
std::string VKNotProjectedConfigurationNote(int p);
