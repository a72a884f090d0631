// Properties of the whole lives-saved calculation on the inputs of a shipped model country.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "modules/childsurvival/calc/cs_exchange.h"
#include "modules/childsurvival/calc/tests/cs_calc_fixture.h"
#include "modules/childsurvival/engine/cs_defaults.h"
#include "modules/childsurvival/engine/cs_links.h"
#include "platform/core/fpu.h"

namespace cscalctest {
namespace {

// Bit for bit the same values.
template <class A>
bool Same(const A& x, const A& y) {
  return x.Size() == y.Size() && std::equal(x.Data(), x.Data() + x.Size(), y.Data());
}

// Every value finite.
template <class A>
bool Finite(const A& x) {
  return std::all_of(x.Data(), x.Data() + x.Size(), [](double v) { return std::isfinite(v); });
}

class CSCalcPropertiesTest : public CSCalcTest {
protected:
  void SetUp() override {
    CSCalcTest::SetUp();
    LoadCSCountryData(1, 2001);
    ASSERT_GT(D().BaselineMort[3], 0);
  }
  // Under-five mortality of every year b..F after a run.
  std::vector<double> U5MR() {
    TCSWork& w = Work();
    CSRunCalcSteps(w);
    std::vector<double> r;
    for (int y = w.b; y <= w.F; ++y) r.push_back(D().MR(3, y));
    return r;
  }
  // A run through the deaths by cause, on under-five deaths of the demography that fall with age.
  TCSWork& RunToDeathsByCause() {
    for (int y = 1; y <= 31; ++y)
      for (int age = 0; age <= 4; ++age)
        for (int sex = 1; sex <= 2; ++sex) SetQMDeathsByAge(1, y, age, sex, 300.0 / (age + 1));
    TCSWork& w = Work();
    CSRunCalcSteps(w);
    CSCalcDeathsTotals(w);
    CSCalcResultsByCause(w);
    return w;
  }
  // Coverage of iv raised by `points` (at most to 100) in every age group from the year after the base
  // year on.
  void Raise(int iv, double points) {
    for (int a = 0; a <= 5; ++a)
      for (int y = D().CovBYIndex + 1; y <= 101; ++y)
        D().Coverage(iv, a, y) = std::min(100.0, D().Coverage(iv, a, y) + points);
  }
};

TEST_F(CSCalcPropertiesTest, NoCoverageChangeAvertsNoDeaths) {
  TCSWork& w = Work();
  CSRunCalcSteps(w);
  CSCalcMatResults(w);
  for (int y = w.b; y <= w.F; ++y) {
    for (int g = 1; g <= 5; ++g) EXPECT_NEAR(w.AgeMortRed(2, g, y), 0, 1e-12) << y << " " << g;
    EXPECT_NEAR(D().MR(3, y), D().MR(3, w.b), 1e-9) << y;
    EXPECT_NEAR(D().MatMortRatioResult[y], D().MatMortRatio, 1e-9) << y;
  }
  EXPECT_FALSE(D().DecCoverage);
}

// The deaths averted, shared out to the interventions, add up to the deaths averted: the growth-restriction
// pathway is counted once, through the interventions that changed it (the stunting shares carried into the
// older age groups are averages, hence the small tolerance).
TEST_F(CSCalcPropertiesTest, ByInterventionTheAvertedDeathsAddUpToTheTotal) {
  const struct {
    const char* name;
    std::vector<int> raised;
  } cases[] = {{"growth restriction through 14 alone", {14}},
               {"through 15 alone", {15}},
               {"through 17 alone", {17}},
               {"a scale-up of every intervention", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadCSCountryData(1, 2001);
    if (c.raised.empty())
      for (int iv = 1; iv <= CS_NumInterventions; ++iv) Raise(iv, 15);
    for (int iv : c.raised) Raise(iv, 40);
    TCSWork& w = Work();
    CSRunCalcSteps(w);
    double largest = 0;
    for (int y = w.b + 1; y <= w.F; ++y)
      for (int a = 1; a <= 5; ++a) {
        double shared = 0;
        for (int iv = 1; iv <= CS_NumInterventions; ++iv)
          for (int cause = 1; cause <= CS_NumCauses; ++cause) shared += w.AvertedByInterv(iv, cause, a, y);
        const double total = w.AgeMortRed(2, a, y);
        EXPECT_NEAR(shared, total, 1e-3 * total + 1e-12) << a << " " << y;
        largest = std::max(largest, total);
      }
    EXPECT_GT(largest, 1e-4);  // something was averted
  }
}

// An impact base year before the coverage base year: the ranking starts from the coverage base year's
// mortality and deaths prevented, never from what an earlier calculation left in the years before it.
TEST_F(CSCalcPropertiesTest, AnImpactBaseYearBeforeTheCoverageBaseYearReadsNoEarlierRun) {
  const int b = D().CovBYIndex;
  ASSERT_GT(b, 2);
  D().ImpactBYIndex = 2;
  for (int iv : {60, 70}) Raise(iv, 30);
  for (int y = 1; y < b; ++y) {
    D().MR(3, y) = 999;  // left by an earlier calculation
    for (int iv = 1; iv <= CS_NumInterventions; ++iv) D().DeathsPrevByInter(iv, 0, y) = 12345;
  }
  TCSWork& w = RunToDeathsByCause();
  CSRankInterventions(1);
  for (int y = 2; y < b; ++y) {
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(D().MR(k, y), D().MR(k, b)) << y << " " << k;
    for (int iv = 1; iv <= CS_NumInterventions; ++iv)
      EXPECT_EQ(D().DeathsPrevByInter(iv, 0, y), D().DeathsPrevByInter(iv, 0, b)) << y << " " << iv;
  }
  EXPECT_EQ(D().MR(3, 1), 999);  // before the impact base year nothing is read or written
  const double R = (D().MR(3, b) - D().MR(3, w.F)) / D().MR(3, b);
  ASSERT_GT(R, 0);
  double parts = 0;
  for (int iv = 1; iv <= CS_NumInterventions; ++iv) parts += D().redMortByIntervResults(2, iv);
  EXPECT_NEAR(parts, 100 * R, 1e-9);
}

TEST_F(CSCalcPropertiesTest, RaisingOneInterventionsCoverageNeverRaisesMortality) {
  const std::vector<double> base = U5MR();
  // The interventions that lower mortality in this country, and by how much at least.
  int lowering = 0;
  for (int iv = 1; iv <= CS_NumInterventions; ++iv) {
    LoadCSCountryData(1, 2001);
    Raise(iv, 20);
    const std::vector<double> raised = U5MR();
    bool lower = false;
    for (size_t k = 0; k < base.size(); ++k) {
      EXPECT_LE(raised[k], base[k] + 1e-9) << "intervention " << iv << " year " << k;
      if (raised[k] < base[k] - 1e-6) lower = true;
    }
    lowering += lower;
  }
  EXPECT_GT(lowering, 30);
}

TEST_F(CSCalcPropertiesTest, TheSameInputsGiveTheSameResults) {
  for (int iv : {13, 42, 54, 67, 70}) Raise(iv, 25);
  TCSWork& w1 = Work();
  CSRunCalcSteps(w1);
  const TCSData first = D();
  const TCSArray<4> seq = w1.SeqAvertedFrac, byInterv = w1.AvertedByInterv;
  TCSWork& w2 = Work();
  CSRunCalcSteps(w2);
  EXPECT_TRUE(Same(D().MR, first.MR));
  EXPECT_TRUE(Same(D().survivalRate, first.survivalRate));
  EXPECT_TRUE(Same(D().StuntingAfterInterventions, first.StuntingAfterInterventions));
  EXPECT_TRUE(Same(D().MatDeathsPrevByInter, first.MatDeathsPrevByInter));
  EXPECT_TRUE(Same(D().redMortByIntervSortedIDs, first.redMortByIntervSortedIDs));
  EXPECT_TRUE(Same(w2.SeqAvertedFrac, seq));
  EXPECT_TRUE(Same(w2.AvertedByInterv, byInterv));
  // And they did avert deaths.
  EXPECT_LT(D().MR(3, w2.F), D().MR(3, w2.b) - 1);
}

// The work arrays keep their storage from one calculation to the next and only the cells the steps read
// before writing them are cleared: a calculation on storage that holds not-a-number in every cell gives the
// results of one on cleared storage, bit for bit.
TEST_F(CSCalcPropertiesTest, WhatTheWorkStorageHeldDoesNotReachTheResults) {
  for (int iv : {12, 13, 14, 23, 39, 42, 45, 51, 52, 54, 60, 67, 70, 73}) Raise(iv, 25);
  for (int y = 1; y <= 31; ++y)
    for (int age = 0; age <= 4; ++age)
      for (int sex = 1; sex <= 2; ++sex) SetQMDeathsByAge(1, y, age, sex, 300.0 / (age + 1));
  const TCSData inputs = D();
  auto run = [&](TCSWork& w) {
    D() = inputs;
    // Growth restriction (23) outside the combination: its fractions are read, never written.
    w.Interv[23].DelivType = 0;
    CSRunCalcSteps(w);
    CSCalcDeathsTotals(w);
    CSCalcMatResults(w);
    CSCalcResultsByCause(w);
    CSStoreSequentialResults(w);
    CSRankInterventions(1);
    return D();
  };
  const TCSData clean = run(Work());
  TCSWork& poisoned = Work();
  poisoned.ForEachArray([](auto& a) { a.Fill(std::nan("")); });
  const TCSData after = run(poisoned);
  auto same = [](const char* name, const auto& x, const auto& y) { EXPECT_TRUE(Same(x, y)) << name; };
  same("ResultsArray", after.ResultsArray, clean.ResultsArray);
  same("PercDeathsAvtdSeqP", after.PercDeathsAvtdSeqP, clean.PercDeathsAvtdSeqP);
  same("PercDeathsAvtdSeq", after.PercDeathsAvtdSeq, clean.PercDeathsAvtdSeq);
  same("Deaths", after.Deaths, clean.Deaths);
  same("DeathsPrevented", after.DeathsPrevented, clean.DeathsPrevented);
  same("DeathsByYear", after.DeathsByYear, clean.DeathsByYear);
  same("DeathsByCauseResults", after.DeathsByCauseResults, clean.DeathsByCauseResults);
  same("DeathsPreventedResults", after.DeathsPreventedResults, clean.DeathsPreventedResults);
  same("DeathsPrevByInter", after.DeathsPrevByInter, clean.DeathsPrevByInter);
  same("MR", after.MR, clean.MR);
  same("survivalRate", after.survivalRate, clean.survivalRate);
  same("calculatedMortRates", after.calculatedMortRates, clean.calculatedMortRates);
  same("StuntingAfterInterventions", after.StuntingAfterInterventions, clean.StuntingAfterInterventions);
  same("MedianHeightLength", after.MedianHeightLength, clean.MedianHeightLength);
  same("BFPrevalenceResult", after.BFPrevalenceResult, clean.BFPrevalenceResult);
  same("DiarrheaIncResult", after.DiarrheaIncResult, clean.DiarrheaIncResult);
  same("IUGRResult", after.IUGRResult, clean.IUGRResult);
  same("MatMortRatioResult", after.MatMortRatioResult, clean.MatMortRatioResult);
  same("MatDeathsPrevByInter", after.MatDeathsPrevByInter, clean.MatDeathsPrevByInter);
  same("MatDeathsPrevByCause", after.MatDeathsPrevByCause, clean.MatDeathsPrevByCause);
  same("MatDeathsByCauseResults", after.MatDeathsByCauseResults, clean.MatDeathsByCauseResults);
  same("NumAbortions", after.NumAbortions, clean.NumAbortions);
  same("redMortByIntervResults", after.redMortByIntervResults, clean.redMortByIntervResults);
  same("redMortByIntervSortedIDs", after.redMortByIntervSortedIDs, clean.redMortByIntervSortedIDs);
  EXPECT_GT(clean.DeathsPrevented(0, clean.FinalIndex), 0);  // deaths were averted
}

// Inputs that make the divisors of the calculation 0: the whole calculation (the steps, the maternal results
// and the ranking) runs without a floating-point fault, every result is finite, and what has nothing to be
// measured against is 0.
TEST_F(CSCalcPropertiesTest, DegenerateInputsGiveZerosAndNoFloatingPointFault) {
  const int b = D().CovBYIndex, I = D().ImpactBYIndex, F = D().FinalIndex;
  ASSERT_LT(b, I);
  auto allYears = [&](const std::function<void(int)>& f) {
    for (int y = b; y <= F; ++y) f(y);
  };
  struct Case {
    const char* name;
    std::function<void()> inputs;         // before the steps
    std::function<void()> beforeRanking;  // after the steps and the maternal results
    std::function<void(TCSWork&)> check;
  };
  const Case cases[] = {
      {"every intervention at 100 % from the base year on, with an efficacy of 1",
       [&] {
         for (int iv = 1; iv <= CS_NumInterventions; ++iv) {
           for (int a = 0; a <= 5; ++a)
             for (int y = 1; y <= 101; ++y) D().Coverage(iv, a, y) = 100;
           for (int c = 1; c <= CS_NumCauses; ++c)
             for (int a = 0; a <= 5; ++a) D().Efficacy(2, 1, iv, c, a) = 1;
           for (int mc = 1; mc <= CS_NumMatCauses; ++mc) D().MatEfficacy(2, 1, iv, mc) = 1;
         }
         // The sums that stand for 31 and 3 reach 1 as well.
         for (int mc = 1; mc <= CS_NumMatCauses; ++mc) {
           for (int iv : {28, 29, 30, 36}) D().MatEfficacy(2, 1, iv, mc) = 0.25;
           for (int iv : {4, 5, 6}) D().MatEfficacy(2, 1, iv, mc) = iv == 4 ? 0.5 : 0.25;
         }
         for (int item = 1; item <= 5; ++item) D().ImpactsIUGR_LBW(2, 1, item) = 1;
         for (int a = 0; a <= 5; ++a) {
           D().ImpactsOnWasting(2, 1, a) = 1;
           for (int k = 1; k <= 5; ++k) D().DiarrIncReduction(2, k, 1, a) = 1;
         }
       },
       nullptr,
       [&](TCSWork& w) {
         // Nothing changed, so nothing is averted.
         allYears([&](int y) {
           for (int g = 1; g <= 5; ++g) EXPECT_NEAR(w.AgeMortRed(2, g, y), 0, 1e-12) << y << " " << g;
           for (int mc = 1; mc <= CS_NumMatCauses; ++mc)
             if (mc != 5) {
               EXPECT_EQ(w.MatAvertedFrac(mc, y), 0) << y << " " << mc;
             }
           for (int iv = 2; iv <= CS_NumInterventions; ++iv)
             EXPECT_EQ(D().MatDeathsPrevByInter(iv, y), 0) << y << " " << iv;
         });
         EXPECT_EQ(D().redMortByIntervSortedIDs[1], 255);
       }},
      {"no stunting and no wasting while the nutrition interventions rise",
       [&] {
         for (int a = 0; a <= 5; ++a) {
           D().Wasting[a] = 0;
           for (int y = 1; y <= 101; ++y) D().Stunting(a, y) = 0;
         }
         for (int iv : {39, 42, 43, 45, 46, 47, 48, 49, 52, 73}) Raise(iv, 30);
       },
       nullptr,
       [&](TCSWork& w) {
         allYears([&](int y) {
           for (int a = 1; a <= 5; ++a) {
             EXPECT_EQ(D().StuntingAfterInterventions(a, y), 0) << y << " " << a;
             EXPECT_EQ(D().MedianHeightLength(a, y), CSStuntMedianHeight(a));
             for (int c = 1; c <= CS_NumCauses; ++c) {
               EXPECT_EQ(w.StuntingMortRed(c, a, y), 0) << y << " " << a << " " << c;
               EXPECT_EQ(w.WastingMortRed(c, a, y), 0) << y << " " << a << " " << c;
             }
           }
         });
       }},
      {"no births, abortions from family planning",
       [&] {
         for (int y = 1; y <= 31; ++y) SetQMBirths(1, y, 0, 0, 0);
         D().AbortCalcBirrane = true;
         CS_TLinkHooks hooks;
         hooks.GetVKabortions = [](int, int, int y) { return 1000.0 - y; };
         SetCSLinkHooks(hooks);
         StepCoverage(32, 0, 50);
       },
       nullptr,
       [&](TCSWork& w) {
         allYears([&](int y) {
           EXPECT_EQ(w.AbortionRed[y], 0) << y;
           EXPECT_EQ(D().MatDeaths[y], 0) << y;
           EXPECT_EQ(D().MatDeathsPrev[y], 0) << y;
           for (int mc = 1; mc <= CS_NumMatCauses; ++mc) EXPECT_EQ(D().MatDeathsPrevByCause(mc, y), 0);
           for (int iv = 1; iv <= CS_NumInterventions; ++iv) EXPECT_EQ(D().MatDeathsPrevByInter(iv, y), 0);
           EXPECT_EQ(D().NumAbortions(1, y), 1000.0 - y);
         });
       }},
      {"no under-five mortality in the impact base year", [] {},
       [&] {
         D().MR(3, I) = 0;
         const struct {
           int iv;
           double from, to, deaths;
         } ranked[] = {{70, 40, 65, 30}, {60, 20, 30, 10}};
         for (const auto& r : ranked) {
           D().Coverage(r.iv, 0, I) = r.from;
           D().Coverage(r.iv, 0, F) = r.to;
           D().DeathsPrevByInter(r.iv, 0, F) = r.deaths;
         }
       },
       [&](TCSWork&) {
         // Ranked with their shares of the lives saved, but no fall of mortality measured against nothing.
         EXPECT_NEAR(D().redMortByIntervResults(3, 70), 75, 1e-12);
         EXPECT_NEAR(D().redMortByIntervResults(3, 60), 25, 1e-12);
         for (int iv = 1; iv <= CS_NumInterventions; ++iv) EXPECT_EQ(D().redMortByIntervResults(2, iv), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadCSCountryData(1, 2001);
    for (int y = 1; y <= 31; ++y) SetQMBirths(1, y, 0, 0, kBirths);
    SetCSLinkHooks({});
    c.inputs();
    TCSWork& w = Work();
    plat::ClearFpFaults();
    ASSERT_NO_THROW(CSRunCalcSteps(w));
    CSCalcMatResults(w);
    if (c.beforeRanking) c.beforeRanking();
    CSRankInterventions(1);
    EXPECT_FALSE(plat::FpFaultRaised());
    plat::ClearFpFaults();
    for (const TCSArray<2>* a :
         {&D().MR, &D().survivalRate, &D().StuntingAfterInterventions, &D().MedianHeightLength,
          &D().MatDeathsPrevByInter, &D().MatDeathsPrevByCause, &D().NumAbortions,
          &D().redMortByIntervResults, &D().calculatedMortRates})
      EXPECT_TRUE(Finite(*a));
    for (const TCSArray<4>* a : {&w.EffEfficacy, &w.InterAvertedFrac, &w.SeqAvertedFrac, &w.AvertedByInterv})
      EXPECT_TRUE(Finite(*a));
    for (const TCSArray<3>* a : {&w.WastingMortRed, &w.StuntingMortRed, &w.MatAvertedByInterv, &w.AgeMortRed,
                                 &w.StuntShareIUGR, &w.StuntShareDiar})
      EXPECT_TRUE(Finite(*a));
    EXPECT_TRUE(Finite(D().MatMortRatioResult));
    c.check(w);
  }
  SetCSLinkHooks({});
}

// Every intervention's coverage raised to 95 %: the group sums of coverage times efficacy (interventions 31
// and 66) pass 1 for some neonatal causes. No cause may be left with fewer than no deaths, and the deaths by
// cause still make up the age group's deaths. The maternal sums of the same interventions (31, and 3 of 4, 5
// and 6) do the same for the mothers.
TEST_F(CSCalcPropertiesTest, CoverageNearlyEverywhereLeavesNoCauseWithNegativeDeaths) {
  for (int iv = 1; iv <= CS_NumInterventions; ++iv)
    for (int a = 0; a <= 5; ++a)
      for (int y = D().CovBYIndex + 1; y <= 101; ++y) D().Coverage(iv, a, y) = 95;
  TCSWork& w = RunToDeathsByCause();
  for (int y = w.b; y <= w.F; ++y)
    for (int g = 1; g <= 5; ++g) {
      double byCause = 0;
      for (int c = 1; c <= CS_NumCauses; ++c) {
        EXPECT_LE(w.InterAvertedFrac(31, c, g, y), 1) << c << " " << g << " " << y;
        EXPECT_LE(w.InterAvertedFrac(66, c, g, y), 1) << c << " " << g << " " << y;
        EXPECT_GE(D().DeathsByCauseResults(c, g, y), 0) << c << " " << g << " " << y;
        byCause += D().DeathsByCauseResults(c, g, y);
      }
      EXPECT_NEAR(byCause, D().Deaths(g, y), 1e-6 * D().Deaths(g, y) + 1e-9) << g << " " << y;
    }
  // The neonatal causes the group sums reach are averted altogether.
  EXPECT_NEAR(D().DeathsByCauseResults(2, 1, w.F), 0, 1e-9);
  // The same for the mothers: the maternal deaths by cause stay at 0 or above and add up.
  CSCalcMatResults(w);
  for (int y = w.b; y <= w.F; ++y) {
    double byCause = 0;
    for (int mc = 1; mc <= CS_NumMatCauses; ++mc) {
      EXPECT_GE(D().MatDeathsByCauseResults(mc, y), 0) << mc << " " << y;
      byCause += D().MatDeathsByCauseResults(mc, y);
    }
    EXPECT_NEAR(byCause, D().MatDeaths[y], 1e-6 * D().MatDeaths[y] + 1e-9) << y;
  }
}

}  // namespace
}  // namespace cscalctest
