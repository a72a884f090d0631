// The uncertainty run without a window on a small projection with an epidemic: reproducibility, what each
// iteration draws, cancelling, the projection's own inputs put back, and the curve and pattern files.

#include "tools/uncertainty/ua_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "testsupport/test_env.h"
#include "tools/uncertainty/ua_data.h"

namespace {

using qmmoduletest::T;

// A curve file: one block per weight, years 1995..2030, prevalence and incidence scaled by the block.
std::string CurveText(std::initializer_list<int> weights) {
  std::string t = "Curves\r\n";
  int block = 0;
  for (int w : weights) {
    ++block;
    t += "COUNT " + std::to_string(w) + ".0\r\n";
    for (int y = 1995; y <= 2030; ++y) {
      const double x = y - 1994;
      const double inc = block * 0.1 * x / 10 * std::exp(1 - x / 10);
      t += std::to_string(y) + "," + std::to_string(inc * 8) + "," + std::to_string(inc) + "\r\n";
    }
    t += "==\r\n";
  }
  return t;
}

class UASessionTest : public qmmoduletest::QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    UseShippedQMFolder();
    testsupport::CopyShippedFolder(ProgramDir(), "UA");
    const int p = NewProjection("Model", 2000, 2020, {GB_ModAIDSImpact});
    ASSERT_EQ(p, 1);
    FillInputs(p);
    SetQMPrevIncID(p, 1);
    for (int y = 1; y <= GetQMFinalIndex(p); ++y) SetQMIncidenceInput(p, y, 0.5);
    ASSERT_TRUE(SaveProjection(p));
    curves_ = Doc("Model.HQN");
    dir_.WriteFile("x", "");
    std::ofstream(curves_, std::ios::binary) << CurveText({5, 1});
  }
  void TearDown() override {
    FreeAllUAData();
    QMModuleTest::TearDown();
  }
  std::vector<float> Results() {
    std::vector<float> v;
    const TUAData& d = UAData(1);
    for (int k = 0; k <= d.NumIterations; ++k)
      for (int id = 1; id <= 21; ++id)
        for (int y = 1; y <= d.FinalIndex; ++y) {
          v.push_back(d.CalcResult(k, id, y));
          v.push_back(d.SortedCalcResult(k, id, y));
        }
    return v;
  }
  std::string curves_;
  testsupport::TempDir dir_;
};

TEST_F(UASessionTest, RunsAreReproducibleAndDrawTheDocumentedInputs) {
  TUASession s;
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.BaseProjValid);
  SetUAHQNFileName(1, curves_);
  const double ownIncidence = GetQMIncidenceInput(1, 3);
  const double ownCotrim = GetQMEffectTreatChild(1, 2, 2);
  std::set<float> firstYearIncidence;
  int checked = 0;
  s.IterationDone = [&](int) {
    // The drawn inputs of this iteration, still in the projection.
    firstYearIncidence.insert(static_cast<float>(GetQMIncidenceInput(1, 10)));
    for (int y = 6; y <= 10; ++y) EXPECT_EQ(GetQMEffectTreatChild(1, 2, y), 0) << y;
    EXPECT_FLOAT_EQ(static_cast<float>(GetQMEffectTreatChild(1, 3, 2)),
                    static_cast<float>(GetQMEffectTreatChild(1, 2, 2) / 4));
    ++checked;
  };
  ASSERT_TRUE(s.Process(20));
  EXPECT_EQ(checked, 20);
  EXPECT_EQ(s.Curves.HQNCurveCount, 6);
  // Weights 5 and 1: curves 1..5 are the first block, and the second block (curve 6) is never drawn.
  EXPECT_EQ(s.Curves.AdultInc(5, 10), s.Curves.AdultInc(1, 10));
  EXPECT_NE(s.Curves.AdultInc(6, 10), s.Curves.AdultInc(1, 10));
  EXPECT_EQ(firstYearIncidence, std::set<float>{s.Curves.AdultInc(1, 10)});
  EXPECT_TRUE(GetUAProjectionValid(1));
  EXPECT_TRUE(GetUASortingValid(1));
  EXPECT_EQ(UAData(1).calcRunTime.rfind("Process Time: ", 0), 0u);
  // The projection's own inputs are back.
  EXPECT_EQ(GetQMIncidenceInput(1, 3), ownIncidence);
  EXPECT_EQ(GetQMEffectTreatChild(1, 2, 2), ownCotrim);
  // The median position equals the base after rescaling; bounds enclose it.
  const TUAData& d = UAData(1);
  EXPECT_EQ(d.SortedCalcResult(10, 1, 21), d.SortedCalcResult(0, 1, 21));
  EXPECT_GT(d.SortedCalcResult(0, 1, 21), 0);
  EXPECT_LE(d.SortedCalcResult(1, 6, 21), d.SortedCalcResult(19, 6, 21));
  EXPECT_LT(d.SortedCalcResult(1, 2, 21), d.SortedCalcResult(20, 2, 21));  // the draws spread the results

  const auto first = Results();
  ASSERT_TRUE(s.Process(20));
  EXPECT_EQ(Results(), first);

  // OK writes the ".UA"; opening again reads it. Opening never writes the user's projection files.
  const std::string qm = testsupport::ReadFileBytes(Doc("Model.QM"));
  s.WriteUA();
  s.Close();
  TUASession again;
  ASSERT_TRUE(again.Open());
  EXPECT_TRUE(GetUAProjectionValid(1));
  EXPECT_EQ(GetUANumIterations(1), 20);
  EXPECT_EQ(GetUAHQNFileName(1), curves_);
  EXPECT_EQ(GetUACalcResult(1, 20, 2, 21), first[((20 * 21 + 1) * 21 + 20) * 2]);
  again.Close();
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("Model.QM")), qm);
}

TEST_F(UASessionTest, EveryIterationReadsTheProgressionMarkerOfTheProjectionsOwnInputs) {
  // 2.0 % of men progressing in the first year since infection marks the fast medians (6.5..10.5 years,
  // pattern rows 1..9); other projections draw from 9..13 years (rows 6..14). Each iteration writes its own
  // drawn progression into the projection, so the marker must be read from the projection's own inputs.
  for (const bool marked : {true, false}) {
    SetQMHIVtoAIDS(1, 1, 1, marked ? 2.0 : 2.5);
    TUASession s;
    ASSERT_TRUE(s.Open());
    SetUAHQNFileName(1, curves_);
    std::set<int> rows;
    s.IterationDone = [&](int) {
      rows.insert(s.InfToTxPatternMale);
      rows.insert(s.InfToTxPatternFemale);
    };
    ASSERT_TRUE(s.Process(40));
    ASSERT_FALSE(rows.empty());
    if (marked) {
      EXPECT_LE(*rows.rbegin(), 9) << "an iteration drew the slow medians";
      EXPECT_LE(*rows.begin(), 5);
    } else {
      EXPECT_GE(*rows.begin(), 6);
      EXPECT_GE(*rows.rbegin(), 10);
    }
    EXPECT_EQ(GetQMHIVtoAIDS(1, 1, 1), marked ? 2.0 : 2.5);
    s.Close();
  }
}

// A curve file of one curve, years first..2020, with the given prevalence and incidence every year.
std::string FlatCurveText(double prevalence, double incidence, int first = 2000) {
  std::string t = "EPP 4.1 1\r\nCountry\r\nBASEYEAR\r\nCOUNT 1.0\r\n";
  for (int y = first; y <= 2020; ++y)
    t += std::to_string(y) + "," + std::to_string(prevalence) + "," + std::to_string(incidence) + "\r\n";
  return t + "==\r\n";
}

TEST_F(UASessionTest, TheDrawnCurveReachesTheProjectionAsItsIncidenceAndTheRangesLieAroundItsOwnResults) {
  // The projection's own incidence of 0.5 % as the only curve: the iterations differ from the base only by
  // the drawn progression, age pattern, transmission, fertility and survival.
  const std::string own = Doc("Own.HQN");
  std::ofstream(own, std::ios::binary) << FlatCurveText(0, 0.5);
  TUASession s;
  ASSERT_TRUE(s.Open());
  SetUAHQNFileName(1, own);
  auto adults = [](int y, auto value) {
    double sum = 0;
    for (int g = 4; g <= 10; ++g) sum += value(y, g);
    return sum;
  };
  std::vector<double> rates;
  s.IterationDone = [&](int) {
    // New adult infections of 2001 against last year's HIV-negative adults 15-49: the drawn incidence,
    // carried by the drawn age pattern to the adults over 49 (at most a third more).
    double infections = 0;
    for (int g = 4; g <= 17; ++g)
      infections += GetQMNewInfections(1, 2, g, 1) + GetQMNewInfections(1, 2, g, 2);
    const double negatives =
        adults(1, [](int y, int g) { return GetQMPop(1, y, 0, 0, g) - GetQMHIV(1, y, 0, g); });
    rates.push_back(infections / negatives * 100);
  };
  ASSERT_TRUE(s.Process(20));
  ASSERT_EQ(rates.size(), 20u);
  for (double r : rates) {
    EXPECT_GE(r, 0.5 * 0.99);
    EXPECT_LE(r, 0.5 * 1.35);
  }
  // The iterations' own adult prevalence lies around the base projection's, and after rescaling the bounds
  // enclose it.
  const TUAData& d = UAData(1);
  constexpr int kPrevalence = 5, kYear = 15;
  const float base = d.SortedCalcResult(0, kPrevalence, kYear);
  ASSERT_GT(base, 0.5f);
  std::vector<float> runs;
  for (int k = 1; k <= 20; ++k) runs.push_back(d.CalcResult(k, kPrevalence, kYear));
  std::sort(runs.begin(), runs.end());
  EXPECT_GT(runs[10], base * 0.7f);
  EXPECT_LT(runs[10], base * 1.4f);
  const float lower = d.SortedCalcResult(GetUABoundIndex(1), kPrevalence, kYear);
  const float upper = d.SortedCalcResult(GetUABoundIndex(3), kPrevalence, kYear);
  EXPECT_GT(lower, base * 0.5f);
  EXPECT_LE(lower, base);
  EXPECT_GE(upper, base);
  EXPECT_LT(upper, base * 2);
}

TEST_F(UASessionTest, ARunThatCannotBeScaledToTheProjectionIsRefused) {
  const std::string incidenceOnly = Doc("Incidence.HQN");
  std::ofstream(incidenceOnly, std::ios::binary) << FlatCurveText(0, 0.56);
  {
    // No HIV in the projection: every range would be scaled to 0.
    for (int y = 1; y <= GetQMFinalIndex(1); ++y) SetQMIncidenceInput(1, y, 0);
    TUASession s;
    ASSERT_TRUE(s.Open());
    SetUAHQNFileName(1, incidenceOnly);
    int iterations = 0;
    s.IterationDone = [&](int) { ++iterations; };
    presenter_->Expect(T(5045), GB_ButtonFirst, false, T(1360));
    EXPECT_FALSE(s.Process(5));
    EXPECT_EQ(iterations, 0);
    EXPECT_FALSE(GetUAProjectionValid(1));
    s.Close();
    for (int y = 1; y <= GetQMFinalIndex(1); ++y) SetQMIncidenceInput(1, y, 0.5);
  }
  // An epidemic given as prevalence, and curves of incidence only (as the curve fit writes them): every
  // iteration would have no HIV.
  SetQMPrevIncID(1, 0);
  for (int y = 1; y <= GetQMFinalIndex(1); ++y) SetQMAdultPrevalence(1, y, 2);
  TUASession s;
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.BaseProjValid);
  SetUAHQNFileName(1, incidenceOnly);
  presenter_->Expect(T(5046) + " " + incidenceOnly, GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(s.Process(5));
  // Incidence mode and prevalence-only curves.
  SetQMPrevIncID(1, 1);
  const std::string prevalenceOnly = Doc("Prevalence.HQN");
  std::ofstream(prevalenceOnly, std::ios::binary) << FlatCurveText(2, 0);
  SetUAHQNFileName(1, prevalenceOnly);
  presenter_->Expect(T(5047) + " " + prevalenceOnly, GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(s.Process(5));
  // Curves that do not cover the projection's years.
  const std::string late = Doc("Late.HQN");
  std::ofstream(late, std::ios::binary) << FlatCurveText(0, 0.5, 2001);
  SetUAHQNFileName(1, late);
  presenter_->Expect(T(1353) + " " + late, GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(s.Process(5));
}

TEST_F(UASessionTest, CancelAfterTenOfAHundredRestoresTheInputsAndLeavesNoResults) {
  TUASession s;
  ASSERT_TRUE(s.Open());
  SetUAHQNFileName(1, curves_);
  const double ownTfr = GetQMHIVTFR(1, 6);
  const double ownSurv = GetQMSurvARTadultSY(1);
  const double ownDist = GetQMDistOfHIV(1, 1, 5, 2, 6);
  int done = 0;
  s.IterationDone = [&](int k) {
    done = k;
    if (k == 10) s.Cancel();
  };
  EXPECT_FALSE(s.Process(100));
  EXPECT_EQ(done, 10);
  EXPECT_FALSE(GetUAProjectionValid(1));
  EXPECT_FALSE(GetUASortingValid(1));
  EXPECT_EQ(GetQMHIVTFR(1, 6), ownTfr);
  EXPECT_EQ(GetQMSurvARTadultSY(1), ownSurv);
  EXPECT_EQ(GetQMDistOfHIV(1, 1, 5, 2, 6), ownDist);
  EXPECT_FALSE(s.InProcess);
}

TEST_F(UASessionTest, RefusedRunsAndFiles) {
  TUASession s;
  ASSERT_TRUE(s.Open());
  // An iteration count outside 1..1000.
  presenter_->Expect(T(1354), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(s.Process(1001));
  // A missing curve file cancels the run.
  SetUAHQNFileName(1, Doc("none.HQN"));
  presenter_->Expect(T(1352) + " " + Doc("none.HQN"), GB_ButtonFirst, false, T(1508));
  EXPECT_FALSE(s.Process(5));
  EXPECT_FALSE(GetUAProjectionValid(1));
  // Curves times weights beyond the table are refused whole.
  const std::string big = Doc("Big.HQN");
  std::ofstream(big, std::ios::binary) << CurveText({9000, 1001});
  SetUAHQNFileName(1, big);
  presenter_->Expect(T(1352) + " " + big, GB_ButtonFirst, false, T(1508));
  EXPECT_FALSE(s.Process(5));
}

TEST_F(UASessionTest, ShippedPatternsFindARowForEveryDrawnMedian) {
  TUAPatterns p;
  ReadUAProgFile(UAProgressionPatternsFile(), p);
  ReadUAAgePatterns(UAAgePatternsFile(), p);
  struct Case {
    double median;
    int row;
  };
  const Case cases[] = {{6.5, 1}, {7.0, 2}, {8.1, 4}, {10.5, 9}, {13.0, 14}};
  for (const Case& c : cases) {
    const auto tenths = static_cast<int64_t>(std::llround(std::nearbyint(2 * c.median) / 2 * 10));
    EXPECT_EQ(UAPatternRow(p.InfToTxProg, tenths), c.row) << c.median;
    EXPECT_EQ(UAPatternRow(p.TxtoDeathProg, tenths), c.row) << c.median;
  }
  EXPECT_EQ(UAPatternRow(p.InfToTxProg, 140), 0);
  for (int r = 1; r <= 14; ++r)
    for (int t = 2; t <= 30; ++t) ASSERT_GE(p.InfToTxProg(r, t), p.InfToTxProg(r, t - 1));
  EXPECT_GT(p.DistOfHIV(3, 2, 4, 1), 0);  // the last pattern of the last set
  EXPECT_GT(p.DistOfHIV(17, 1, 13, 2), 0);
}

TEST(UARunTime, Format) {
  EXPECT_EQ(TUASession::FormatRunTime(187), "Process Time: 3 minutes 7 seconds");
  EXPECT_EQ(TUASession::FormatRunTime(3600 + 5), "Process Time: 1 hours 0 minutes 5 seconds");
}

}  // namespace
