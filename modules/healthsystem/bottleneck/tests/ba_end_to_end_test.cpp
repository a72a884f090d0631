// Bottleneck analysis inside the real module table, with child survival's own coverage: the push of the
// channels' frontiers, the projection files of two projections, and what the displays show after the
// planner's edits, compared with where it comes from (child survival's coverage and its editor).
#include <gtest/gtest.h>

#include <set>

#include "framework/dialogs.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "grid/adv_grid.h"
#include "grid/chart_data.h"
#include "grid/grid_data.h"
#include "modules/childsurvival/editors/core/cs_coverage_editor.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/handler/tests/cs_handler_fixture.h"
#include "modules/healthsystem/bottleneck/ba_data.h"
#include "modules/healthsystem/bottleneck/ba_display.h"
#include "modules/healthsystem/bottleneck/ba_editor_model.h"
#include "modules/healthsystem/bottleneck/ba_module.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/number_text.h"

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

  // Kenya from the shipped country tables, 2020-2040, with child survival and bottleneck analysis (and so
  // the intervention list and the health-system core), its core configuration entered, titled "Kenya" in a
  // file of another name. Answers its slot.
  int NewKenya() {
    UseShippedTables();
    const int p =
        NewCountryProjection("KenyaA", "Kenya", 2020, 2040, {GB_ModChildSurvival, GB_ModBottleneck});
    GB_TPrjFileRec file;
    GetGBPrjFile(p, file);
    file.Name = "Kenya";
    SetGBPrjFile(p, file);
    SetOQEnteredOXAConfig(p, true);
    return p;
  }
  // Edit > Bottleneck Analysis as a planner goes through it, OK through the module's handler: the first
  // page, the delivery-channel levels (every intervention's share typed: 100 at the first level it uses,
  // 0 at the others, antenatal care 100 at the primary level and 0 at the first-referral level among
  // them), the bottleneck analysis page, OK.
  void WalkTheEditor(int p) {
    SetBAModuleUIHooks({[](int q) {
                          GridData a, b, c;
                          GB_TChartControl graph;
                          GB_TSimpleSheetForm form;
                          TBAEditorModel model(q, a, b, c, graph, &form);
                          EXPECT_TRUE(model.ChangePage(TBAEditorModel::DelivChanCoveragePage));
                          BA_TDelivChanCoveragesSheet& s = model.DelivChanSheet();
                          for (int r = 1; r <= s.GetMaxRow(); ++r) {
                            if (s.RowId[r] <= 0) continue;
                            bool first = true;
                            for (int L = 1; L <= BA_NumLevels; ++L) {
                              if (s.LockedCells(r, L)) continue;
                              EXPECT_TRUE(s.Sheet->CommitEdit(r, L, first ? "100" : "0"));
                              first = false;
                            }
                          }
                          EXPECT_TRUE(model.ChangePage(TBAEditorModel::NationalTargPage));
                          return model.Ok();
                        },
                        {}});
    qmmoduletest::SendToModule(GB_ModBottleneck, mcEdit, p);
    SetBAModuleUIHooks({});
    ASSERT_TRUE(GetBADataChanged(p));
  }
  // Display > Bottleneck Analysis > the display of id `id` (a channel, or the total coverage frontiers):
  // what its table shows.
  GB_TADVGrid& Display(int id) {
    EXPECT_TRUE(BAMenuClick(id, [](int) {}));
    table_ = std::make_unique<GB_TADVGrid>();
    grid_ = std::make_unique<GridData>();
    table_->CreateTable(*grid_, 1, &form_);
    if (id == BA_TotalFrontiersID)
      BuildBACoverageTable(*table_);
    else
      BuildBAChannelTable(*table_, id);
    return *table_;
  }
  // What a cell shows.
  static std::string Cell(const GB_TADVGrid& t, int r, int c) { return t.Sheet->DisplayText(r, c); }
  static int RowOf(const GB_TADVGrid& t, int slot) {
    for (int r = 2; r <= t.GetMaxRow(); ++r)
      if (t.RowId[r] == slot) return r;
    return 0;
  }
  // Child survival's baseline of slot i: its all-ages coverage in its base year, as its table shows it.
  static std::string CSBaseline(int p, int i) {
    return plat::FormatFixed(GetCSCoverage(p, i, 0, GetCSImpactBYIndex(p)), 0, 2);
  }
  // Each channel with a tracer: its effective-coverage baseline (the channel display's last row) against
  // the tracer's baseline on the total coverage frontiers display and in child survival.
  void ExpectEffectiveBaselinesOfTheirTracers(int p) {
    std::vector<std::pair<int, std::string>> channels;
    for (int c = 1; c <= BA_NumChannels; ++c) {
      const int tracer = GetBATracerIntID(p, c, 2);
      if (tracer == 0) continue;
      const GB_TADVGrid& t = Display(c);
      ASSERT_EQ(Cell(t, 7, 0), T(2214));
      channels.emplace_back(tracer, Cell(t, 7, 1));
    }
    ASSERT_GE(channels.size(), 11u);
    const GB_TADVGrid& total = Display(BA_TotalFrontiersID);
    for (const auto& [tracer, shown] : channels) {
      SCOPED_TRACE("tracer " + std::to_string(tracer));
      ASSERT_GT(RowOf(total, tracer), 0);
      EXPECT_EQ(shown, Cell(total, RowOf(total, tracer), 1));
      EXPECT_EQ(shown, CSBaseline(p, tracer));
    }
  }

  GB_TSimpleSheetForm form_;
  std::unique_ptr<GridData> grid_;
  std::unique_ptr<GB_TADVGrid> table_;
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

// The walk through the second page to the third and OK: every channel's effective-coverage baseline is its
// tracer's baseline, as the total coverage frontiers and child survival show it (hand washing's 25 on the
// household channel, antenatal care's on the health post), not the 0 the third page held before the first
// page was stored.
TEST_F(BAEndToEndTest, AChannelsEffectiveCoverageBaselineIsItsTracersAfterTheWalk) {
  const int p = NewKenya();
  WalkTheEditor(p);
  ExpectEffectiveBaselinesOfTheirTracers(p);
  EXPECT_NE(Cell(Display(1), 7, 1), "0.00");
}

// The baselines follow child survival and the interventions chosen without another pass through the
// bottleneck editor: an intervention chosen in the core since shows its coverage, and a tracer's coverage
// changed in child survival's editor reaches its channel and the total coverage frontiers alike.
TEST_F(BAEndToEndTest, BaselinesFollowChildSurvivalAndTheInterventionsChosen) {
  const int p = NewKenya();
  WalkTheEditor(p);
  Display(BA_TotalFrontiersID);
  // One delivered at a single level, so that its share there can only be 100.
  int chosen = 0;
  for (int i = 1; i <= BA_NumInterventions && chosen == 0; ++i) {
    TIVRecord rec;
    GetIVRec(p, i, rec);
    int levels = 0;
    for (int L = 1; L <= BA_NumLevels; ++L) levels += IVUsesDelivChanLevel(p, i, L) ? 1 : 0;
    if (!GetIVActive(p, i) && rec.ListSet.Contains(IV_ListCoverage) && BAHasOwnCoverage(p, i) &&
        GetCSCoverageValid(p, i, 0) && GetCSCoverage(p, i, 0, GetCSImpactBYIndex(p)) > 0 && levels == 1)
      chosen = i;
  }
  ASSERT_GT(chosen, 0);
  SetIVActive(p, chosen, true);
  NotifyModuleChanged(p, GB_ModInterventionList);
  const int washing = GetBATracerIntID(p, 1, 2);
  for (int t = GetCSCovBYIndex(p); t <= GetCSFinalIndex(p); ++t) SetCSCoverage(p, washing, 0, t, 61.5);
  NotifyModuleChanged(p, GB_ModChildSurvival);
  const GB_TADVGrid& total = Display(BA_TotalFrontiersID);
  ASSERT_GT(RowOf(total, chosen), 0);
  EXPECT_EQ(Cell(total, RowOf(total, chosen), 1), CSBaseline(p, chosen));
  // With no bottleneck reduced its frontier is its baseline: it is delivered at the levels the editor's level
  // page starts it from, not through none.
  EXPECT_EQ(Cell(total, RowOf(total, chosen), 2), CSBaseline(p, chosen));
  EXPECT_EQ(Cell(total, RowOf(total, washing), 1), "61.50");
  ExpectEffectiveBaselinesOfTheirTracers(p);
}

// Rows with no coverage of their own (two pathways, and the heads of labour and delivery management,
// complementary feeding and neonatal sepsis and pneumonia) take no value in child survival's coverage
// editor: the total coverage frontiers show no number for them either, their parts show child survival's,
// and the note names only coverages the planner types there, on the page that holds each, with the
// projection's title.
TEST_F(BAEndToEndTest, TheTotalFrontiersShowNoNumberForRowsWithoutCoverageAndNameOnlyTypedOnes) {
  const int p = NewKenya();
  const std::set<int> without = {23, 31, 41, 44, 66};
  const std::set<int> parts = {28, 29, 30, 36, 42, 43, 63, 64, 65};
  for (int i = 1; i <= BA_NumInterventions; ++i) {
    TIVRecord rec;
    GetIVRec(p, i, rec);
    if (rec.ListSet.Contains(IV_ListCoverage)) SetIVActive(p, i, true);
  }
  NotifyModuleChanged(p, GB_ModInterventionList);
  WalkTheEditor(p);
  const GB_TADVGrid& total = Display(BA_TotalFrontiersID);
  CS_TCoverageEditor cs(p);
  CS_TCoverageSheet* const sheets[] = {nullptr,        &cs.PericonSheet,   &cs.AntenatalSheet,
                                       &cs.BirthSheet, &cs.BFImproveSheet, &cs.PrevSheet,
                                       &cs.VaccSheet,  &cs.CurSheet};
  std::string named;  // what the note should name: child survival's own marks of a coverage not entered
  for (int g = 1; g <= IV_NumGroups; ++g) {
    std::string names;
    for (int i : GetIVGroupInterventions(p, g)) {
      const int r = RowOf(total, i);
      if (r == 0) continue;
      SCOPED_TRACE("slot " + std::to_string(i));
      const CS_TCoverageSheet& s = *sheets[g];
      const int csRow = s.RowOf(i);
      ASSERT_GT(csRow, 0);
      std::string first;
      s.GBGetTextRC(csRow, 1, first);
      if (without.count(i)) {
        EXPECT_EQ(first, "");
        EXPECT_TRUE(s.LockedCells(csRow, 1));
        EXPECT_EQ(Cell(total, r, 1), "");
        EXPECT_EQ(Cell(total, r, 2), "");
      } else {
        EXPECT_EQ(Cell(total, r, 1), CSBaseline(p, i));
        EXPECT_NE(Cell(total, r, 2), "");
      }
      if (s.Sheet->Comment(csRow, 1) == T(1762) && !s.LockedCells(csRow, 1)) {
        TIVRecord rec;
        GetIVRec(p, i, rec);
        names += (names.empty() ? "" : "; ") + T(rec.StringID);
      }
    }
    if (!names.empty())
      named += (named.empty() ? " " : "; ") + names + " (" + T(1399) + " > " + T(2303) + " > " + T(1677) +
               " > " + T(CS_TCoverageEditor::PageCaption(g < 5 ? g - 1 : g)) + ")";
  }
  for (int i : parts) EXPECT_GT(RowOf(total, i), 0) << i;
  ASSERT_FALSE(named.empty());
  EXPECT_EQ(BACoverageMissingNote(), T(5246) + " Kenya:" + named + ". " + T(5300));
}

}  // namespace
