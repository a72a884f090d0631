#pragma once
// The version check the tools' file readers share.

#include <initializer_list>

// True when `version` (the number of a file's "Version =" line) is one of `layouts`, the versions whose
// layout the reader knows, within 0.0001: a file of another version was written by a program whose layout
// this one does not know, and is refused.
bool IsKnownFileVersion(long double version, std::initializer_list<long double> layouts);
