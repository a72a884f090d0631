#pragma once
// What every test needs around it: its own temporary program, settings and documents folders (never the
// real home folder), a numbered dictionary in which text n reads "#n", and tolerance comparisons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/folders.h"

namespace testsupport {

// Writes a dictionary file in which line n (counting from 0) reads "#n", for texts 0..count-1, and answers
// its path. Tests load it so that they check exactly which text was shown without depending on wording.
std::string WriteNumberedDictionary(const std::string& folder, int count = 6000,
                                    const std::string& name = "ENGLISH.DCT");

// Writes the files that modules read from the program folder when they start, in their smallest valid form:
// a sector dictionary "XW/XWDATA.DCT" without sectors (without it the population-impact module, and so the
// program, does not start). For tests that initialise the real module table on a temporary program folder.
void WriteModuleStartupFiles(const std::string& programFolder);

// The whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// A projection file as its module lines give it: without the check lines ("0 CRC-32 <id> <fingerprint>") that
// record the fingerprints of the module files it was saved with.
std::string ProjectionFileLines(const std::string& path);

// The lines of a text with CR LF line ends (a last line without one counts too), and lines joined again,
// each ended by CR LF.
std::vector<std::string> CrLfLines(const std::string& text);
std::string JoinCrLf(const std::vector<std::string>& lines);

// |actual - expected| <= relTol * max(|expected|, absFloor).
::testing::AssertionResult Near(double actual, double expected, double relTol = 1e-6, double absFloor = 1e-9);

}  // namespace testsupport
