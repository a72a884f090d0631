#pragma once
// What the scenario generator and the aggregate tool share about the projections they write.

#include <string>

#include "framework/gb_types.h"

// Gives open projection p the projection file name N (a full path; the title stays), names the data file
// of every module active in p after it (N's folder, N's file name with the module's extension), makes N's
// folder the projection folder setting and saves the projection. True when everything was written.
bool SaveProjectionAs(int p, const std::string& N);

// True for a name that can stand as a part of a file name: not empty, no folder separator, not "." or "..",
// no drive and no control character.
bool IsPlainNamePart(const std::string& s);

// The modules projection file F names (ids of modules with a data file given), as opening it would take
// them; false (and no module) when it is not a projection file or cannot be read. Shows nothing.
bool ReadPrjModuleSet(const std::string& F, GB_TModSet& Modules);

// True when projection file F names module 4 (AIDS impact); false, after message 1364 (caption 1360), when
// it is not a projection file or cannot be read.
bool PrjHasAIDSModule(const std::string& F);
