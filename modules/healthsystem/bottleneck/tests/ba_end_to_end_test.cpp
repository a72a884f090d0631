// Bottleneck analysis inside the real module table, with child survival's own coverage: the push of the
// channels' frontiers, and the projection files of two projections.
#include <gtest/gtest.h>

#include "framework/dialogs.h"
#include "framework/projection_file.h"
#include "grid/chart_data.h"
#include "grid/grid_data.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/handler/tests/cs_handler_fixture.h"
#include "modules/healthsystem/bottleneck/ba_data.h"
#include "modules/healthsystem/bottleneck/ba_editor_model.h"
#include "modules/healthsystem/core/oq_data.h"

namespace {

using cshandlertest::T;

class BAEndToEndTest : public cshandlertest::CSHandlerTest {
protected:
  void SetUp() override {
    CSHandlerTest::SetUp();
    for (const char* folder : {"OQ", "TagIndex", "BA"}) testsupport::CopyShippedFolder(ProgramDir(), folder);
  }
  int NewBAProjection(const std::string& name) {
    SetGBTarnquilData(GB_TTarnquilData{2001, 2, 2, false});
    const int p = NewProjection(name, 2000, 2030, {GB_ModChildSurvival, GB_ModBottleneck});
    FillInputs(p);
    SetOQEnteredOXAConfig(p, true);
    return p;
  }
  void Push(int p) {
    GridData a, b, c;
    GB_TChartControl graph;
    GB_TSimpleSheetForm form;
    TBAEditorModel model(p, a, b, c, graph, &form);
    presenter_->Expect(T(2709), GB_ButtonFirst);
    ASSERT_TRUE(model.PushToChildSurvival());
    presenter_->Expect(T(1496), GB_ButtonFirst);
    ASSERT_TRUE(model.Cancel());
  }
};

TEST_F(BAEndToEndTest, PushRaisesATracersCoverageLinearlyToItsFrontier) {
  const int p = NewBAProjection("a");
  ASSERT_TRUE(BADataExists(p));
  const int from = GetCSImpactBYIndex(p);
  const int to = GetCSCovTYIndex(p);
  ASSERT_LT(from, to);
  constexpr int kORS = 67;
  ASSERT_EQ(GetBATracerIntID(p, 2, 2), kORS);
  for (int c = 1; c <= BA_NumChannels; ++c)
    if (c != 2) SetBATracerIntID(p, c, 2, 0);
  SetBAFrontier(p, 2, 7, 80);
  // The editor's third page stores what it shows: indicator 7's frontier comes from the frontier model,
  // so the test gives the channel a national target of 80.
  SetBANatTargetDataAvail(p, true);
  const double start = GetCSCoverage(p, kORS, 0, from);
  Push(p);
  for (int t = from; t <= to; ++t)
    EXPECT_NEAR(GetCSCoverage(p, kORS, 0, t), start + (80 - start) / (to - from) * (t - from), 1e-6) << t;
  EXPECT_NEAR(GetCSCoverage(p, kORS, 0, GetCSFinalIndex(p)), 80, 1e-6);
  EXPECT_TRUE(GetCSDataChanged(p));
}

TEST_F(BAEndToEndTest, PushWithoutTracersChangesNoCoverage) {
  const int p = NewBAProjection("a");
  for (int c = 1; c <= BA_NumChannels; ++c) SetBATracerIntID(p, c, 2, 0);
  std::vector<double> before;
  for (int s = 1; s <= 75; ++s)
    for (int t = 1; t <= GetCSFinalIndex(p); ++t) before.push_back(GetCSCoverage(p, s, 0, t));
  Push(p);
  std::vector<double> after;
  for (int s = 1; s <= 75; ++s)
    for (int t = 1; t <= GetCSFinalIndex(p); ++t) after.push_back(GetCSCoverage(p, s, 0, t));
  EXPECT_EQ(before, after);
}

TEST_F(BAEndToEndTest, ASavedPairOfProjectionsOpensAgain) {
  const int p1 = NewBAProjection("one");
  const int p2 = NewBAProjection("two");
  SetBAFrontier(p2, 6, 3, 42);
  ASSERT_TRUE(SaveProjection(p1));
  ASSERT_TRUE(SaveProjection(p2));
  CloseAllProjections();
  ASSERT_TRUE(ReadProjectionFile(Doc("one.PJN")));
  ASSERT_TRUE(ReadProjectionFile(Doc("two.PJN")));
  ASSERT_EQ(GetNumBAData(), 2);
  EXPECT_EQ(GetBAFrontier(2, 6, 3), 42);
  for (int c = 1; c <= BA_NumChannels; ++c) EXPECT_EQ(GetBATracerIntID(2, c, 2), GetBATracerIntID(1, c, 2));
}

}  // namespace
