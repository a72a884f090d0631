#include "modules/childsurvival/calc/cs_exchange.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "modules/childsurvival/engine/cs_causes.h"
#include "modules/childsurvival/engine/cs_links.h"
#include "modules/demography/engine/life_tables.h"
#include "modules/demography/module/qm_detached_runs.h"
#include "platform/core/fpu.h"

namespace {

// The share of under-five deaths that AIDS causes, each age group weighted by the time it covers.
double AidsShareOfUnderFiveDeaths(const TCSData& d) {
  const double NMR = d.BaselineMort[1], IMR = d.BaselineMort[2], U5 = d.BaselineMort[3];
  auto k2 = [&](int g) { return d.PercDeathsByCause(2, CS_AIDSCause, g); };
  return k2(1) * CSDiv(NMR, U5) + (k2(2) * 5 / 11 + k2(3) * 6 / 11) * CSDiv(IMR - NMR, U5) +
         (k2(4) * 0.25 + k2(5) * 0.75) * CSDiv(U5 - IMR, U5);
}

// The life expectancy at birth of the model life table at which the probability of dying before age 5
// is target (per 1000), interpolated between the two columns around it (extrapolated beyond the table).
double LifeExpectancyAtChildMortality(const TQMLifeTable& table, int columns, int sex, double target) {
  auto e0 = [&](int k) { return table(k, 0, sex); };
  auto q5 = [&](int k) { return table(k, 83, sex); };
  int k = 1;
  while (k <= columns && !(1000 * q5(k) < target)) ++k;
  if (k > columns) k = columns;  // below every column: beyond the lowest-mortality table
  if (k < 2) k = 2;              // above every column: before the highest-mortality table
  const int j = k - 1;
  return e0(j) + (e0(k) - e0(j)) * CSDiv(q5(j) - target / 1000, q5(j) - q5(k));
}

// The AIDS deaths the child programmes avert, from the AIDS deaths D[s] of the projection (0) and of the
// scenarios without some of them (1..4).
void SplitAverted(TCSWork& W, const std::array<TCSArray<2>, 5>& D) {
  for (int g = 1; g <= 5; ++g)
    for (int y = W.b; y <= W.F; ++y) {
      const double D1 = D[1](g, y), D2 = D[2](g, y), D3 = D[3](g, y), D4 = D[4](g, y), Dy = D[0](g, y);
      const double fP = CSDiv(D1 - D2, D1), f1 = CSDiv(D1 - D4, D1), f2 = CSDiv(D1 - D3, D1);
      const double g1 = (1 - fP) * f1, g2 = (1 - g1 - fP) * f2;
      double T = fP + g1 + g2;
      double all;
      if (T >= 1) {
        all = D1;  // everything of the scenario without any of them is averted
        T = 1;
      } else {
        all = Dy / (1 - T) - Dy;
      }
      W.AidsDeathsAverted(0, g, y) = all;
      W.AidsDeathsAverted(1, g, y) = T * all != 0 ? CSDiv((D1 - Dy) * fP, T) : 0;
      const bool treated = f1 + f2 != 0;
      W.AidsDeathsAverted(2, g, y) = treated ? CSDiv((D1 - Dy) * g1, T) : 0;
      W.AidsDeathsAverted(3, g, y) = treated ? CSDiv((D1 - Dy) * g2, T) : 0;
    }
}

}  // namespace

void CSAdjustQMLifeExpectancy(TCSWork& W) {
  const int P = W.P, b = W.b;
  CSInterpolateQMLifeTables(P);
  TQMLifeTable table;
  int columns = 0;
  if (!CS_ReadQMModelLifeTable(P, table, columns) || columns < 2) return;
  const TCSData& d = W.D;
  const double U = d.BaselineMort[3] * (1 - AidsShareOfUnderFiveDeaths(d));
  // The baseline's rate split between the sexes as the demography's child mortality is.
  const double R = CSDiv(CS_GetQMCMR(P, b, 1), CS_GetQMCMR(P, b, 2));
  const double male = CSDiv(2 * R * U, R + 1);
  const double target[3] = {0, male, CSDiv(male, R)};
  // The life expectancy is handed to the demography as one of its inputs: raised (or lowered) beyond the
  // life tables, which the child mortality can ask for when it lies beyond them, it would be refused by
  // the demography's own input check. It stays at the tables' edge instead.
  double low = 0, high = 0;
  const bool limited = CS_GetQMCalcLERange(P, low, high);
  for (int s = 1; s <= 2; ++s) {
    const double e0 = LifeExpectancyAtChildMortality(table, columns, s, target[s]);
    const double factor = CSDiv(e0, CS_GetQMLE(P, b, s));
    for (int y = b; y <= W.F; ++y) {
      const double le = CS_GetQMLE(P, y, s) * factor;
      CS_SetQMLE(P, y, s, limited ? std::clamp(le, low, high) : le);
    }
  }
}

void CSAdjustQMChildSurvival(TCSWork& W) {
  const int P = W.P;
  const TCSData& d = W.D;
  CSInterpolateQMLifeTables(P);
  const double popM = CS_GetQMPop(P, 1, 1, 1), popF = CS_GetQMPop(P, 1, 2, 1);
  const double both = CS_GetQMPop(P, 1, 0, 1);
  const double Wm = CSDiv(popM, both), Wf = CSDiv(popF, both);
  for (int y = W.b; y <= W.F; ++y) {
    for (int a = 0; a <= 4; ++a) {
      const double Sm = CS_GetQMSurvRate(P, y, 1, a), Sf = CS_GetQMSurvRate(P, y, 2, a);
      const double S = Sm * Wm + Sf * Wf;
      const double K = CSDiv(d.survivalRate(a, y) - S, 1 - S);
      CS_SetQMSurvRate(P, y, 1, a, Sm + (1 - Sm) * K);
      CS_SetQMSurvRate(P, y, 2, a, Sf + (1 - Sf) * K);
    }
    const double Im = CS_GetQMIMRBySex(P, y, 1), If = CS_GetQMIMRBySex(P, y, 2);
    const double I = CSDiv(Im * popM + If * popF, popM + popF);
    CS_SetQMIMR(P, y, 1, Im - Im * CSDiv(I - d.MR(2, y), I));
    CS_SetQMIMR(P, y, 2, If - If * CSDiv(I - d.MR(2, y), I));
  }
}

bool CSCalcAidsDeathsAverted(TCSWork& W) {
  const int P = W.P, b = W.b, F = W.F;
  // The demography's PMTCT distribution and child-treatment inputs as the user entered them.
  TCSArray<3> pmtct = CSArray<double>(1, 6, 0, 1, 1, F);
  TCSArray<2> treat = CSArray<double>(1, 2, 1, F);
  for (int y = 1; y <= F; ++y) {
    for (int r = 1; r <= 6; ++r)
      for (int j = 0; j <= 1; ++j) pmtct(r, j, y) = CS_GetQMDisHIVPreg(P, r, j, y);
    for (int row = 1; row <= 2; ++row) treat(row, y) = CS_GetQMChildTreatInputs(P, row, y);
  }
  auto setInputs = [&](bool withPMTCT, bool row1, bool row2) {
    for (int y = 1; y <= F; ++y) {
      for (int r = 1; r <= 6; ++r)
        for (int j = 0; j <= 1; ++j)
          CS_SetQMDisHIVPreg(P, r, j, y, withPMTCT ? pmtct(r, j, y) : r == 1 ? 100 : 0);
      CS_SetQMChildTreatInputs(P, 1, y, row1 ? treat(1, y) : 0);
      CS_SetQMChildTreatInputs(P, 2, y, row2 ? treat(2, y) : 0);
    }
  };
  auto run = [&]() {
    const bool ok = CSRunQMCalc(P);
    plat::ClearFpFaults();  // a fault of the demography's calculation has been reported by it
    return ok;
  };
  // D[s][g][y]: AIDS deaths of scenario s (0 the actual inputs).
  std::array<TCSArray<2>, 5> D;
  auto read = [&](int s) {
    D[s] = CSArray<double>(1, 5, b, std::max(F, b));
    for (int g = 1; g <= 5; ++g)
      for (int y = b; y <= F; ++y) D[s](g, y) = GetCSAidsDeathsByAgeGroup(P, y, g);
  };
  // A scenario leaves inputs out; where the projection has none of an input (the PMTCT distribution is
  // already everyone without prophylaxis, a child-treatment row is 0 in every year), leaving it out
  // changes nothing. Scenarios whose inputs then coincide share one run, as does the final run with the
  // run just before it: a run's results depend on its inputs alone.
  auto same = [](double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); };
  bool hasPMTCT = false, hasRow1 = false, hasRow2 = false;
  for (int y = 1; y <= F; ++y) {
    for (int r = 1; r <= 6; ++r)
      for (int j = 0; j <= 1; ++j) hasPMTCT = hasPMTCT || !same(pmtct(r, j, y), r == 1 ? 100 : 0);
    hasRow1 = hasRow1 || !same(treat(1, y), 0);
    hasRow2 = hasRow2 || !same(treat(2, y), 0);
  }
  struct Scenario {
    bool pmtct, row1, row2;
    // The inputs the demography runs on, as a set of the inputs that are there.
    int Inputs(bool p, bool r1, bool r2) const {
      return (pmtct && p ? 1 : 0) | (row1 && r1 ? 2 : 0) | (row2 && r2 ? 4 : 0);
    }
  };
  const Scenario scenarios[5] = {{true, true, true},
                                 {false, false, false},
                                 {true, false, false},
                                 {false, false, true},
                                 {false, true, false}};
  int inputs[5];
  for (int s = 0; s <= 4; ++s) inputs[s] = scenarios[s].Inputs(hasPMTCT, hasRow1, hasRow2);
  // The scenario whose results scenario s takes: the projection's own (0) or the first with its inputs.
  auto sharedWith = [&](int s) {
    if (inputs[s] == inputs[0]) return 0;
    return static_cast<int>(std::find(inputs + 1, inputs + s, inputs[s]) - inputs);
  };

  // The scenarios run at the same time, each on a copy of the projection, while the projection itself is
  // calculated with its own inputs. Where a run fails they are all run again one after another below,
  // which reports the failure as always.
  if (TQMDetachedRuns::Available()) {
    bool ok = false;
    {
      TQMDetachedRuns runs(P);
      for (int s = 1; s <= 4; ++s)
        if (sharedWith(s) == s)
          runs.Start([&, s] { setInputs(scenarios[s].pmtct, scenarios[s].row1, scenarios[s].row2); },
                     [&, s] { read(s); });
      ok = runs.CalculateOwnAndWait();
    }
    plat::ClearFpFaults();
    if (ok) {
      read(0);
      for (int s = 1; s <= 4; ++s)
        if (sharedWith(s) != s) D[s] = D[sharedWith(s)];
      SplitAverted(W, D);
      return true;
    }
  }

  int lastRun = -1;  // the scenario of the last run made
  for (int s = 1; s <= 4; ++s) {
    const int* const earlier = std::find(inputs + 1, inputs + s, inputs[s]);
    if (earlier != inputs + s) {
      D[s] = D[earlier - inputs];
      continue;
    }
    setInputs(scenarios[s].pmtct, scenarios[s].row1, scenarios[s].row2);
    if (!run()) {
      setInputs(true, true, true);
      return false;
    }
    read(s);
    lastRun = s;
  }
  setInputs(true, true, true);
  bool result = true;
  if (lastRun > 0 && inputs[lastRun] == inputs[0]) {
    D[0] = D[lastRun];  // the demography holds this run's results already
  } else {
    result = run();
    if (!result) return false;
    read(0);
  }
  SplitAverted(W, D);
  return result;
}

namespace {

double UnderFiveDeaths(const TCSWork& W, int y) {
  double U = 0;
  for (int age = 0; age <= 4; ++age) U += CS_GetQMDeathsBothSexes(W.P, y, age);
  return U;
}

// Age group 0 of a [.][a][y] result: the sum of groups 1..5.
template <class A, class... I>
void SumOverAgeGroups(A& array, int y, I... lead) {
  double sum = 0;
  for (int g = 1; g <= 5; ++g) sum += array(lead..., g, y);
  array(lead..., 0, y) = sum;
}

}  // namespace

void CSCalcDeathsTotals(TCSWork& W) {
  TCSData& d = W.D;
  for (int y = W.b; y <= W.F; ++y) {
    const double U = UnderFiveDeaths(W, y);
    for (int g = 1; g <= 5; ++g) {
      d.Deaths(g, y) = W.DeathShareByAge(g, y) * U;
      d.DeathsPrevented(g, y) = CSDiv(d.Deaths(g, y), 1 - W.AgeMortRed(2, g, y)) - d.Deaths(g, y);
    }
    SumOverAgeGroups(d.Deaths, y);
    SumOverAgeGroups(d.DeathsPrevented, y);
  }
}

void CSCalcResultsByCause(TCSWork& W) {
  TCSData& d = W.D;
  const int P = W.P;
  const bool aids = CSAidsModuleActive();
  for (int c = 1; c <= CS_NumCauses; ++c)
    for (int y = W.b; y <= W.F; ++y) {
      for (int g = 1; g <= 5; ++g) {
        const double r = W.AgeMortRed(2, g, y);
        double prevented = r != 0 ? d.DeathsPrevented(g, y) * W.SeqAvertedFrac(0, c, g, y) / r : 0;
        double deaths = r != 1 ? d.Deaths(g, y) / (1 - r) * d.PercDeathsByCause(3, c, g) - prevented : 0;
        // A cause the interventions avert altogether keeps its deaths less all of them, which rounding can
        // leave a few units in the last place below 0: no cause has fewer than no deaths.
        if (deaths < 0) deaths = 0;
        if (c == CS_AIDSCause && aids) {
          prevented = W.AidsDeathsAverted(0, g, y);
          deaths = GetCSAidsDeathsByAgeGroup(P, y, g);
        }
        d.DeathsPreventedResults(c, g, y) = prevented;
        d.DeathsByCauseResults(c, g, y) = deaths;
      }
      SumOverAgeGroups(d.DeathsPreventedResults, y, c);
      SumOverAgeGroups(d.DeathsByCauseResults, y, c);
    }
  // The rows of every age group over the years b..F, checked once: the mortality reduction, the deaths
  // prevented, and by intervention the deaths averted by cause and the deaths prevented (0 the sum).
  const int b = W.b, F = W.F;
  plat::ArrayRow<const double> reduction[6], deathsPrevented[6];
  for (int g = 1; g <= 5; ++g) {
    reduction[g] = std::as_const(W).AgeMortRed.Row(b, F, 2, g);
    deathsPrevented[g] = std::as_const(d).DeathsPrevented.Row(b, F, g);
  }
  for (int iv = 1; iv <= CS_NumInterventions; ++iv) {
    plat::ArrayRow<const double> byCause[6][CS_NumCauses + 1];
    plat::ArrayRow<double> byInterv[6];
    for (int g = 0; g <= 5; ++g) byInterv[g] = d.DeathsPrevByInter.Row(b, F, iv, g);
    for (int g = 1; g <= 5; ++g)
      for (int c = 1; c <= CS_NumCauses; ++c)
        byCause[g][c] = std::as_const(W).AvertedByInterv.Row(b, F, iv, c, g);
    const bool aidsRow = aids && (iv == 22 || iv == 74 || iv == 75);
    for (int y = b; y <= F; ++y) {
      double sum = 0;
      for (int g = 1; g <= 5; ++g) {
        const double r = reduction[g][y];
        double averted = 0;
        for (int c = 1; c <= CS_NumCauses; ++c) averted += byCause[g][c][y];
        double prevented = r != 0 ? deathsPrevented[g][y] * averted / r : 0;
        if (aidsRow) prevented = W.AidsDeathsAverted(iv == 22 ? 1 : iv == 74 ? 2 : 3, g, y);
        byInterv[g][y] = prevented;
        sum += prevented;
      }
      byInterv[0][y] = sum;
    }
  }
  // The years between an earlier impact base year and the coverage base year take the base year's values.
  for (int y = CSFirstImpactYear(W); y < W.b; ++y)
    for (int iv = 1; iv <= CS_NumInterventions; ++iv)
      for (int g = 0; g <= 5; ++g) d.DeathsPrevByInter(iv, g, y) = d.DeathsPrevByInter(iv, g, W.b);
  for (int y = W.b; y <= W.F; ++y) {
    for (int g = 1; g <= 5; ++g) {
      d.Deaths(g, y) += GetCSAidsDeathsByAgeGroup(P, y, g);
      d.DeathsPrevented(g, y) += W.AidsDeathsAverted(0, g, y);
    }
    SumOverAgeGroups(d.Deaths, y);
    SumOverAgeGroups(d.DeathsPrevented, y);
    const double U = UnderFiveDeaths(W, y);
    for (int a = 0; a <= 4; ++a)
      d.DeathsByYear(a, y) = CS_GetQMAidsDeathsByAge(P, y, a, 1) + W.DeathShareBySingleAge(a, y) * U +
                             CS_GetQMAidsDeathsByAge(P, y, a, 2);
  }
}

void CSStoreSequentialResults(TCSWork& W) {
  TCSData& d = W.D;
  const int last = W.SeqAvertedFrac.High(3);
  for (int y = 1; y <= CS_MaxYearIdx; ++y)
    for (int a = 0; a <= 5; ++a) {
      const bool held = y <= last;
      for (int c = 1; c <= CS_NumCauses; ++c) {
        d.PercDeathsAvtdSeqP(c, a, y) = held ? W.SeqAvertedFrac(5, c, a, y) : 1;
        d.PercDeathsAvtdSeq(c, a, y) = held ? W.SeqAvertedFrac(0, c, a, y) : 1;
      }
      d.ResultsArray(3, a, y) = held ? W.AgeMortRed(3, a, y) : 0;
    }
}
