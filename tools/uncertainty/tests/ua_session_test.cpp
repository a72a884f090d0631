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
