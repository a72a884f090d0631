// Properties of the whole lives-saved calculation on the inputs of a shipped model country.

#include <algorithm>

#include "modules/childsurvival/calc/tests/cs_calc_fixture.h"
#include "modules/childsurvival/engine/cs_defaults.h"

namespace cscalctest {
namespace {

// Bit for bit the same values.
template <class A>
bool Same(const A& x, const A& y) {
  return x.Size() == y.Size() && std::equal(x.Data(), x.Data() + x.Size(), y.Data());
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

}  // namespace
}  // namespace cscalctest
