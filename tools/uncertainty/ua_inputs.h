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
// Reads every block from firstYear (the data's first year, later than the file's first year or equal) for
// n years; each block counts as often as its weight says. Raises plat::EError when the file cannot be read
// or its curves times weights pass 10,000.
void ReadHQNFile(const std::string& fileName, int firstYear, int n, TUACurves& curves);
