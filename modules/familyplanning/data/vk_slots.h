#pragma once
// The family-planning module's table of ten data objects, one per open projection that has family
// planning (slot p belongs to projection p), with the operations that follow the projection table:
// create (following projection 1's configuration), free, remove with the later slots moving down, final
// year changed; and the questions the other parts ask of it.
//
// Every procedure taking p raises plat::ERangeError for p outside 1..10.

#include <cstdint>
#include <string>

#include "modules/familyplanning/data/vk_data.h"

void InitVKDataSlots();  // every slot empty (module initialisation)
void FreeAllVKData();    // every object freed, every slot empty (module finalisation)
// Frees slot p's object, makes a new one for the years and the file name and, for p > 1, makes it follow
// projection 1's configuration. False (slot empty) when the object reports a non-zero creation status.
bool CreateVKData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName);
// As CreateVKData, but the new object keeps a new object's configuration whatever projection 1's is: a
// projection whose inputs cannot come from anywhere else is made as it is when no other projection is open.
bool CreateOwnVKData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName);
// Projection p takes projection 1's age option, need option (as projection 1's needs are active or not),
// goal, offered methods (flags are only ever set) and named sources. Nothing when p is 1 or projection 1
// has no family-planning data.
void CopyVKOptionsFromProjection1(int p);
void FreeVKData(int p);          // frees slot p's object, if any
void RemoveVKProjection(int p);  // frees slot p and moves slots p+1..10 down one
// New final year: FinalYear and FinalIndex change, the arrays keep their values.
void ChangeVKFinalYear(int p, int32_t finalYear);

// The name the program gives a projection's one source where the planner names none (text 637) follows
// the language: each name it has had in this run, one per language used, is the program's own, not one the
// planner entered. VKDefaultSourceNameChanged takes the name of the language loaded (module initialisation
// and every change of language) and gives it to the sources of the open projections that still carry an
// earlier one; VKSourceNameInLanguage answers the name a source read from a file takes: the language's for
// the program's own name of another language used in this run, else the name as it stands.
void VKDefaultSourceNameChanged();
std::string VKSourceNameInLanguage(const std::string& name);

bool VKDataPresent(int p);
uint8_t VKCountProjections();  // filled slots among 1..10
// ProjectionValid of every projection 1..VKCountProjections; true when there is none.
bool VKAllProjectionsValid();
uint8_t VKCountMethods(int p);  // methods 1..14 offered in p
// NeedOption = 1 and the goal is 1 or 3: this, not NeedOption alone, decides whether needs are
// distinguished.
bool VKNeedOptionActive(int p);

// True when the simplified-projection family-planning table ("wz/EasyBirrane.csv" in the program folder)
// has a row, after its header line, whose first field truncated to an integer is countryCode. p is not
// used. A missing table has no row for any country; one that exists but cannot be read raises
// plat::EInOutError.
bool VKCountryInTarnquilTable(int p, int countryCode);

// The object of slot p, for the module's own calculation and file code. Raises plat::ERangeError for p
// outside 1..10 and plat::EError when the slot is empty.
TVKData& VKData(int p);
