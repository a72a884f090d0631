#pragma once
// What one uncertainty run draws its inputs from: the shipped progression and age patterns, and the
// incidence and prevalence curves of a curve file (".HQN", weights counted as repeated curves).

#include <string>

#include "platform/core/array.h"

struct TUAPatterns {
  TUAPatterns();
  plat::ArrayN<float, 2> InfToTxProg;    // [1..14][0 median years, 1..30 fraction]
  plat::ArrayN<float, 2> TxtoDeathProg;  // same layout
  plat::ArrayN<double, 4> DistOfHIV;     // [pattern 1..17][set 0..2][age group 1..17][sex 1..2]
};

// Read the two pattern files; a file that cannot be opened or read raises plat::EError.
void ReadUAProgFile(const std::string& fileName, TUAPatterns& patterns);
void ReadUAAgePatterns(const std::string& fileName, TUAPatterns& patterns);

// The row r of the 14 whose median time, in tenths of a year, is tenths; 0 when none.
int UAPatternRow(const plat::ArrayN<float, 2>& prog, int64_t tenths);

struct TUACurves {
  TUACurves();
  int HQNCurveCount = 0;
  int HQNFirstYear = 0;
  int HQNFinalYear = 0;
  plat::ArrayN<float, 2> AdultInc;   // [curve 0..10000][year index 1..101]
  plat::ArrayN<float, 2> AdultPrev;  // same shape
};

// The first and last year of the first curve block; raises plat::EError when the file cannot be read.
void GetHQNYears(const std::string& fileName, TUACurves& curves);
// Reads the years firstYear .. firstYear + n - 1 of every block (GetHQNYears first: the file must cover
// them); each block counts as often as its weight says. Raises plat::EError, refusing the file whole, when it
// cannot be read, when a block's years do not run one a line from the file's first year to its "==" line and
// through the projection's final year, when a prevalence or incidence is not a percentage (0..100), when a
// weight is not 1..10,000 or the curves times weights pass 10,000, or when the file holds fewer or more
// curves than its first line announces ("EPP 4.1 1000": a file cut short).
void ReadHQNFile(const std::string& fileName, int firstYear, int n, TUACurves& curves);
