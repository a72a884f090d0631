#pragma once
// A small stand-in for the demography that the HIV-vaccine model reads: population and deaths by five-year
// age group, sex and year, a scale factor, single ages spread evenly over their group, and a calculation
// that records how it was called. Installed through the module's demography links, so the model, the
// driver and the benchmark run without the demography's pattern files. Also the inputs of a typical
// projection.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "modules/hivvaccine/data/hv_data.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/hivvaccine/engine/hv_links.h"

namespace hvtest {

struct StubDemography {
  // [p 1..10][year 1..101][sex 0..2][age group 0..17]
  double pop[11][102][3][18] = {};
  double deaths[11][102][3][18] = {};
  double aidsDeaths[11][102][3][18] = {};
  double scaler[11] = {};
  bool singleYear[11] = {};
  bool valid = true;
  bool calcResult = true;
  std::vector<std::pair<bool, uint8_t>> calcCalls;  // (force, p) of every calculation asked for
  double incidence[11][102] = {};                   // percent, as handed back
  int eppAdj[11] = {};                              // -1 never set, else the flag

  // A population falling with age and constant over the years, 2 % more women, deaths at `rate`.
  void Fill(int p, double size = 100000, double rate = 0.006) {
    scaler[p] = 1;
    singleYear[p] = true;
    eppAdj[p] = -1;
    for (int y = 1; y <= 101; ++y)
      for (int s = 1; s <= 2; ++s) {
        for (int g = 1; g <= 17; ++g) {
          const double v = size * std::pow(0.93, g - 1) * (s == 1 ? 1.0 : 1.02);
          pop[p][y][s][g] = v;
          deaths[p][y][s][g] = v * rate;
        }
        SumGroups(p, y, s);
      }
  }
  // Totals of a sex (group 0) and of both sexes (sex 0) from the groups.
  void SumGroups(int p, int y, int s) {
    for (double(*a)[102][3][18] : {pop, deaths, aidsDeaths}) {
      a[p][y][s][0] = 0;
      for (int g = 1; g <= 17; ++g) a[p][y][s][0] += a[p][y][s][g];
      for (int g = 0; g <= 17; ++g) a[p][y][0][g] = a[p][y][1][g] + a[p][y][2][g];
    }
  }
};

inline StubDemography& Stub() {
  static StubDemography* stub = new StubDemography();
  return *stub;
}

// Everything back to zero and valid (in place: the stand-in is too large for a temporary on the stack).
inline void ResetStub() {
  StubDemography& st = Stub();
  for (auto* a : {&st.pop, &st.deaths, &st.aidsDeaths})
    std::fill_n(&(*a)[0][0][0][0], 11 * 102 * 3 * 18, 0.0);
  std::fill_n(&st.incidence[0][0], 11 * 102, 0.0);
  std::fill_n(st.scaler, 11, 0.0);
  std::fill_n(st.singleYear, 11, false);
  std::fill_n(st.eppAdj, 11, 0);
  st.valid = true;
  st.calcResult = true;
  st.calcCalls.clear();
}

// Installs the stand-in as the model's demography.
inline void InstallStub() {
  HV_TDemographyLinks l;
  l.Pop = [](int p, int y, int area, int s, int g) { return Stub().pop[p][y][s][g]; };
  l.Deaths = [](int p, int y, int g, int s) { return Stub().deaths[p][y][s][g]; };
  l.AIDSDeaths = [](int p, int y, int g, int s) { return Stub().aidsDeaths[p][y][s][g]; };
  l.Scaler = [](int p) { return Stub().scaler[p]; };
  l.SumPopAges = [](int p, int y, int area, int s, int first, int last) {
    double sum = 0;
    for (int x = first; x <= last; ++x) {
      const int g = x >= 80 ? 17 : x / 5 + 1;
      sum += Stub().pop[p][y][s][g] / (g == 17 ? 1 : 5);
    }
    return sum;
  };
  l.SingleYearProjection = [](int p) { return Stub().singleYear[p]; };
  l.AllProjectionsValid = [] { return Stub().valid; };
  l.CalcDriver = [](bool force, uint8_t p) {
    Stub().calcCalls.push_back({force, p});
    if (Stub().calcResult) Stub().valid = true;
    return Stub().calcResult;
  };
  l.SetIncidenceInput = [](int p, int y, double v) { Stub().incidence[p][y] = v; };
  l.SetEPPPrevAdj = [](int p, bool flag) { Stub().eppAdj[p] = flag ? 1 : 0; };
  SetHVDemographyLinks(l);
}

// A typical projection: five groups of each sex and one group of men who have sex with men, partners and
// acts rising with risk, some condom use, STIs, needle sharing and treatment.
inline void FillTypicalInputs(int p) {
  THVData& d = HVData(p);
  const float men[] = {0, 30, 40, 15, 5, 2, 8};
  const float women[] = {0, 30, 50, 14, 5, 1};
  for (int r = 1; r <= 6; ++r) d.Behavior(r, 1) = men[r];
  for (int r = 1; r <= 5; ++r) d.Behavior(r + 11, 1) = women[r];
  for (int s : {0, 11}) {
    d.Behavior(s + 3, 2) = 10;
    d.Behavior(s + 4, 2) = 5;
    d.Behavior(s + 5, 2) = 8;
  }
  for (int k : {1, 2, 3, 4, 5, 6, 10, 11, 12, 13}) d.PercMarried[k] = 40;
  for (int y = 1; y <= HV_MaxYearIdx; ++y) {
    for (int s = 1; s <= 2; ++s) {
      d.AgeFirstSex(s, y) = 18;
      d.ForceInf(s, y) = 0.3f;
    }
    const float partners[] = {0, 0, 1, 2, 12, 0, 4};  // men's groups 1..6
    const float acts[] = {0, 0, 80, 40, 6, 0, 30};
    for (int r = 2; r <= 6; ++r) {
      d.NumPart(r, y) = partners[r];
      d.SexActs(r, y) = acts[r];
    }
    d.NumPart(11, y) = 1;
    d.NumPart(12, y) = 2;
    d.NumPart(13, y) = 60;
    d.SexActs(11, y) = 80;
    d.SexActs(12, y) = 40;
    d.SexActs(13, y) = 5;
    for (int j = 1; j <= 15; ++j) d.STIPrev(j, y) = 0.05f;
    for (int j = 1; j <= 9; ++j) d.CondomPercent(j, y) = 0.1f + 0.02f * j;
    d.ARTReceive[y] = 20;
    d.Cost[y] = 10;
  }
  d.InitialPulse = 0.01f;
}

}  // namespace hvtest
