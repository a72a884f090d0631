// The HIV part over whole projections: at every year the states add up to the population of every age and
// sex, the HIV part takes nobody out of the population except its AIDS deaths, and its results agree with
// the states.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine_fixture.h"
#include "framework/settings.h"
#include "hiv_fixture.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/single_year_projection.h"
#include "platform/core/clock.h"
#include "platform/core/errors.h"

namespace {

// Largest differences seen by the checking step, relative to the population they concern.
struct Gaps {
  int years = 0;
  int totals = 0;           // state totals (or populations) unlike the sum of their parts, year t - 1
  double conservation = 0;  // population after the HIV part against before less its AIDS deaths
  double adultAges = 0;     // the same at each age 15..80 and sex
  double negativeHIV = 0;   // most negative slot of states 2..7
  double results = 0;       // HIV and AIDSDeaths results against the states and the deaths by age
  double hiv = 0, deaths = 0, children = 0, treated = 0;  // the epidemic is there
  int beyondLastSlot = 0;  // cells after the last slot an age can fill (QMLastFilledSlot) that are not 0
};
Gaps* gGaps = nullptr;

double Rel(double a, double b, double scale) {
  return std::fabs(a - b) / std::max(1.0, std::fabs(scale));
}

double Population(const TQMStatePop& pop, int a, int t, int s) {
  double sum = 0;
  for (int k = 1; k <= 7; ++k) sum += SumQMSlots(pop, a, t, s, k, 1, t);
  return sum;
}

void CheckedHIVYear(int p, int t, TQMSingleYearWork& w) {
  Gaps& g = *gGaps;
  TQMStatePop& pop = w.StatePop;
  // Last year is final: every total still adds up, as the HIV part left it (the first year holds its
  // population in state 1, slot 1 and P only). Both sexes are the sum of the sexes; the children's state 3
  // holds their need, no total.
  // The sums are those of the totals step, in its order, so they must match exactly.
  for (int s = 0; s <= 2 && t > 2; ++s)
    for (int a = 0; a <= 80; ++a) {
      const int y = t - 1;
      float all = 0;
      for (int k = 1; k <= 7; ++k) {
        if (k == 3 && a <= 14) continue;
        const float total = pop(a, y, s, k, 0);
        float parts = 0;
        if (s == 0)
          parts = pop(a, y, 1, k, 0) + pop(a, y, 2, k, 0);
        else
          for (int d = 1; d <= y; ++d) parts += pop(a, y, s, k, d);
        if (total != parts) ++g.totals;
        all += total;
      }
      if (pop(a, y, s, 0, 0) != (s == 0 ? pop(a, y, 1, 0, 0) + pop(a, y, 2, 0, 0) : all)) ++g.totals;
    }

  double before[81][3];
  for (int s = 1; s <= 2; ++s)
    for (int a = 0; a <= 80; ++a) before[a][s] = Population(pop, a, t, s);
  QMProjectHIVYear(p, t, w);

  double totalBefore = 0, totalAfter = 0, deaths = 0, hiv = 0;
  for (int s = 1; s <= 2; ++s)
    for (int a = 0; a <= 80; ++a) {
      const double after = pop(a, t, s, 0, 0), died = w.QMAidsDeathsBySingleAge(a, s, t);
      totalBefore += before[a][s];
      totalAfter += after;
      deaths += died;
      if (a >= 15) g.adultAges = std::max(g.adultAges, Rel(after, before[a][s] - died, before[a][s]));
      for (int k = 2; k <= 7; ++k)
        for (int d = 1; d <= t; ++d) {
          g.negativeHIV = std::min(g.negativeHIV, double(pop(a, t, s, k, d)));
          hiv += pop(a, t, s, k, d);
        }
    }
  // The sums and the ageing stop at an age's last filled slot: everything after it must be empty, in both
  // years held.
  for (int y : {t - 1, t})
    for (int s = 1; s <= 2; ++s)
      for (int a = 0; a < 80; ++a)
        for (int k = 1; k <= 7; ++k) {
          const float* row = pop.Row(a, y, s, k);
          for (int d = QMLastFilledSlot(a, y) + 1; d <= pop.LastSlot(); ++d)
            if (row[d] != 0) ++g.beyondLastSlot;
        }
  g.conservation = std::max(g.conservation, Rel(totalAfter, totalBefore - deaths, totalBefore));
  g.results = std::max(g.results, Rel(GetQMHIV(p, t, 0, 0), hiv, hiv));
  g.results = std::max(g.results, Rel(GetQMAIDSDeaths(p, t, 0, 0), deaths, deaths));
  g.hiv = std::max(g.hiv, hiv);
  g.deaths += deaths;
  g.children = std::max(g.children, GetQMNewInfections(p, t, 1, 0));
  g.treated = std::max(g.treated, GetQMChildARTCalc(p, 4, 0, t) + GetQMARTCalc_15Plus(p, 3, 0, t));
  ++g.years;
}

class HivRun : public enginetest::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    WriteLawLifeTable();
    const std::string count = hivtest::CD4FileText([](int age, int c) {
      const double w[9] = {0, 2, 6, 10, 16, 16, 20, 14, 16};
      return w[c] + (c == 1 ? age : c == 8 ? -age : 0);
    });
    folders_.Root().WriteFile("program/qm/Cd4count.txt", count);
    folders_.Root().WriteFile("program/qm/Cd4percent.txt", count);
    previous_ = SetQMHIVYearStep(CheckedHIVYear);
  }
  void TearDown() override {
    SetQMHIVYearStep(previous_);
    gGaps = nullptr;
    EngineTest::TearDown();
  }
  void ActivateAIDS(int status) {
    SetGBFinalProj(1);
    GB_TModRec rec;
    rec.Status = status;
    SetGBModRec(1, GB_ModAIDSImpact, rec);
  }

  // An epidemic over the projection: incidence (or prevalence) rising and falling, adult and child
  // progression curves, treatment and prevention scaling up in percent of the need.
  void Epidemic(TQMData& d, int mode) {
    d.PrevIncID = uint8_t(mode);
    const double ratios[18] = {0, 0, 0, 0, 0.6, 1, 1, 0.9, 0.8, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1, 0, 0, 0};
    for (int t = 1; t <= 101; ++t) {
      const double x = t;
      d.IncidenceInput[t] = 1.2 * x / 10 * std::exp(1 - x / 10);
      d.AdultPrevalence[t] = 12 * (1 - std::exp(-x / 8));
      d.HAART[t] = std::min(80.0, std::max(0.0, 4 * (x - 8)));
      d.HAARTPerNum[t] = 1;
      d.HAART2ndline[t] = std::min(60.0, std::max(0.0, 3 * (x - 12)));
      d.HAART2ndlinePerNum[t] = 1;
      d.ChildTreatInputs(2, t) = std::min(60.0, std::max(0.0, 3 * (x - 10)));
      d.ChildARTPerNum[t] = 1;
      d.ChildTreatInputs(1, t) = std::min(70.0, std::max(0.0, 5 * (x - 8)));
      d.CotrimPerNum[t] = 1;
      d.PCR[t] = std::min(50.0, 2 * x);
      d.DisHIVPreg(1, 1, t) = std::max(20.0, 100 - 4 * x);
      d.DisHIVPreg(3, 1, t) = 100 - d.DisHIVPreg(1, 1, t);
      // Prevalence: ratios to the group 25-29; incidence: the share of the infections by age group.
      for (int s = 1; s <= 2; ++s)
        for (int g = 1; g <= 17; ++g) {
          d.DistOfHIV(0, g, s, t) = ratios[g];
          d.DistOfHIV(1, g, s, t) = ratios[g] / 6.4;
        }
    }
    d.InfantFeedingType = 1;
    d.MedDurBF = 20;
    for (int s = 1; s <= 2; ++s)
      for (int x = 0; x <= 30; ++x) {
        d.HIVtoAIDS(s, x) = 100 * (1 - std::exp(-std::pow(x / 9.0, 2.5)));
        d.ProgAIDSDeathNoART(s, x) = 100 * (1 - std::exp(-x / 2.5));
      }
    for (int x = 0; x <= 30; ++x) {
      d.ChildrenHIVtoAIDS(1, x) = 100 - 80 * std::exp(-x / 4.0);
      d.ChildrenHIVtoAIDS(2, x) = 100 * (1 - std::exp(-x / 6.0));
    }
  }

  TQMHIVYearStep previous_ = nullptr;
};

TEST_F(HivRun, NobodyIsLostOrCreatedInAWholeRun) {
  for (int mode : {1, 0}) {
    Gaps gaps;
    gGaps = &gaps;
    plat::ScopedFixedClock clock({2040, 1, 1});
    TQMData& d = MakeProjection(1, 2000, 2100);
    Epidemic(d, mode);
    ActivateAIDS(1);
    ASSERT_TRUE(QMProjectSingleYear(1)) << "mode " << mode;
    EXPECT_EQ(gaps.years, 100);
    EXPECT_EQ(gaps.totals, 0) << "mode " << mode;
    EXPECT_EQ(gaps.beyondLastSlot, 0) << "mode " << mode;
    EXPECT_LT(gaps.conservation, 1e-5) << "mode " << mode;
    EXPECT_LT(gaps.adultAges, 1e-4) << "mode " << mode;
    EXPECT_GT(gaps.negativeHIV, -1e-3) << "mode " << mode;
    EXPECT_LT(gaps.results, 1e-9) << "mode " << mode;
    // Not a quiet run: people were infected, children too, treated, and died of AIDS.
    EXPECT_GT(gaps.hiv, 1000) << "mode " << mode;
    EXPECT_GT(gaps.children, 1) << "mode " << mode;
    EXPECT_GT(gaps.treated, 100) << "mode " << mode;
    EXPECT_GT(gaps.deaths, 1000) << "mode " << mode;
    FreeQMData(1);
  }
}

TEST_F(HivRun, InactiveModuleWritesNoHIVResult) {
  Gaps gaps;
  gGaps = &gaps;
  TQMData& d = MakeProjection(1, 2000, 2010);
  Epidemic(d, 1);
  d.NeedFL(0, 5, 0) = 42;
  ActivateAIDS(2);
  ASSERT_TRUE(QMProjectSingleYear(1));
  EXPECT_EQ(gaps.years, 0);
  EXPECT_EQ(d.NeedFL(0, 5, 0), 42);
}

}  // namespace
