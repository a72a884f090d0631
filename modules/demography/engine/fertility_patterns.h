#pragma once
// The four model age patterns of fertility (files "ASFR.AFR", "ASFR.ARB", "ASFR.ASA" and "ASFR.AVG" in
// QMFolder: the percentage distributions over the age groups 15-19 .. 45-49 at a total fertility of 2, 3,
// .. 7) and the fit of the custom pattern to a total fertility rate. Each pattern file is read once for the
// session and read again only when it changes, so a projection reads no file for its fertility.

#include "platform/core/array.h"

// Model fertility pattern n (1..4; files "ASFR.AFR", "ASFR.ARB", "ASFR.ASA", "ASFR.AVG" in QMFolder) at
// total fertility x, as percentages of groups 15-19 .. 45-49 in values[1..7] adding up to 100. n outside
// 1..4 or a file that cannot be opened leaves values unchanged and answers false.
bool GetQMModelASFRPattern(int n, plat::Array<double>& values, float x);
// Sets ASFR of every year index 1..FinalIndex from model pattern ASFRNum and the year's TFR (groups 4..10
// and their sum in group 0). A negative ASFRNum raises plat::ERangeError. When the pattern file cannot be
// opened the years keep their ASFR (the open message is shown once).
void SetQMASFRFromModelPattern(int p);
// Fits pattern[1..7] (groups 15-19 .. 45-49) to total fertility x and rescales it to percentages; false
// (pattern all zeros) when the fit fails.
bool FitQMASFRToTFR(plat::Array<double>& pattern, float x);
// Sets ASFR of every year index from the custom pattern CTASFR fitted to the year's TFR; false when any
// year's fit failed (that year's pattern is all zeros).
bool SetQMASFRFromCTASFR(int p);
