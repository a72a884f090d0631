#pragma once
// What intervention costing reads of other modules: the demography's population and births, family
// planning's married women and pregnancies, and child survival's coverage and deaths averted by prevention.
// The calculation and the editors read them only through the IC_ routines below, which take them from an
// installed set of providers (tests install small fakes). Births and single-age population sums are
// rounded to single precision, as the demography hands them on; family planning's values are its own
// single-precision values, widened.

#include <functional>

struct IC_TLinks {
  std::function<bool()> QMAllProjectionsValid;
  // Makes projection p's demography results (and those of the modules calculated with it) current, not
  // forced; false when that calculation failed.
  std::function<bool(int p)> QMCalcDriver;
  std::function<double(int p, int y)> Births;                      // all mothers, both sexes
  std::function<double(int p, int y, int a1, int a2)> SumPopAges;  // single ages, total area, both sexes
  std::function<double(int p)> Scaler;
  std::function<double(int p, int y)> TotalPop;  // all ages, total area, both sexes, not scaled
  std::function<bool()> VKModuleActive;          // family planning active (projection 1 stands for all)
  std::function<float(int p, int y)> VKMWRA;
  std::function<float(int p, int y)> VKPregnancies;
  std::function<double(int p, int n, int y)> CSCoverage;  // percent, all ages
  std::function<double(int p, int c, int y)> CSPercDeathsAvtdSeqP;
  std::function<bool(int p, int n)> CSCoverageValid;
  std::function<int(int p)> CountryCode;  // the simplified projection's country of the demography
};

// The providers of the landed modules: demography and child survival; family planning is added by the
// module table, which knows that module (until then it reads as inactive).
IC_TLinks ICDefaultLinks();
void SetICLinks(IC_TLinks links);
const IC_TLinks& GetICLinks();

bool IC_QMAllProjectionsValid();
bool IC_QMCalcDriver(int p);
float IC_GetQMBirths(int p, int y);
// The population of single ages a1..a2 times the demography's scaler; 0 when a2 < a1.
float IC_GetQMPopAges(int p, int y, int a1, int a2);
double IC_GetQMTotalPop(int p, int y);
bool ICVKModuleActive();
// 0 when family planning is not active; its data are then not touched.
double IC_GetVKMWRA(int p, int y);
double IC_GetVKPregnancies(int p, int y);
double IC_GetCSCoverage(int p, int n, int y);
double IC_GetCSPercDeathsAvtdSeqP(int p, int c, int y);
bool IC_GetCSCoverageValid(int p, int n);
// The country whose line of the shipped incidence table the projection reads.
int IC_GetCountryCode(int p);
