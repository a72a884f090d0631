/*
 * Runs the bottleneck editor's model without its window: the tests type into its sheets, switch
 * channels, tracers and pages, and end with OK, Cancel or a push to child survival. What they then
 * check is both the sheets' numbers and the values stored for the projection. Stored inputs that
 * decide how the editor starts, such as the page last used or the target mode, are set before
 * Open(). Dialog answers are queued with presenter_->Expect before the call that asks. The first
 * and last tests need no model: they check the row arithmetic and the joining of memo lines.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/dialogs.h"
#include "grid/chart_data.h"
#include "grid/grid_data.h"
#include "modules/healthsystem/bottleneck/ba_editor_model.h"
#include "modules/healthsystem/bottleneck/tests/ba_fixture.h"
#include "modules/healthsystem/core/oq_links.h"
#include "platform/core/number_text.h"

namespace batest {
namespace {

TEST(BANationalRows, RowsMapToIndicatorsAndLines) {
  struct TCase {
    int row, k, l;
  } cases[] = {{2, 1, 1}, {5, 1, 4}, {13, 3, 4}, {14, 5, 1}, {17, 5, 4}, {22, 7, 1}, {25, 7, 4}};
  for (const TCase& c : cases) {
    int k = 0, l = 0;
    BANatRowIndLine(c.row, k, l);
    EXPECT_EQ(k, c.k) << c.row;
    EXPECT_EQ(l, c.l) << c.row;
    // The two functions must undo each other: row 17 gives k 5 and l 4, and indicator 5 starts at
    // row 14, so 14 + 4 - 1 = 17.
    EXPECT_EQ(BANatBaseRow(k) + l - 1, c.row);
  }
}

// Owns the grids, chart and form that the model is handed. They are declared before the model, so
// they are destroyed after it.
class BAEditorTest : public BATest {
protected:
  void SetUp() override {
    BATest::SetUp();
    MakeProjection(1);
    for (int i = 1; i <= BA_NumInterventions; ++i) SetIVActive(1, i, true);
    // Every active intervention delivered where the core says, all at the first level it uses.
    for (int i = 1; i <= BA_NumInterventions; ++i)
      for (int L = 1; L <= BA_NumLevels; ++L)
        if (IVUsesDelivChanLevel(1, i, L)) {
          SetBADelivChanLevCoverage(1, i, L, 100);
          break;
        }
  }
  // Opening again builds the new model before the assignment destroys the old one, and references
  // to the old model's sheets dangle from then on.
  void Open(int p = 1) {
    model = std::make_unique<TBAEditorModel>(p, config, delivChan, national, graph, &form);
  }
  // Enters a number as a user's edit would, as text through CommitEdit, and answers whether it was
  // accepted. Tests that need a value placed without that step call SetCell instead.
  static bool Type(GB_TADVGrid& s, int r, int c, double v) {
    return s.Sheet->CommitEdit(r, c, plat::FormatShortest(v));
  }

  GridData config, delivChan, national;
  GB_TChartControl graph;
  GB_TSimpleSheetForm form;
  std::unique_ptr<TBAEditorModel> model;
};

// The tabs start at channels 1, 5, 9 and 11 and the combo counts from 0 within its tab, so tab 1
// with item 1 is channel 5 + 1 = 6.
TEST_F(BAEditorTest, ChannelComboMapsTabAndItemToTheChannel) {
  Open();
  struct TCase {
    int tab, item, channel;
  } cases[] = {{1, 1, 6}, {3, 0, 11}, {0, 3, 4}, {2, 1, 10}};
  for (const TCase& c : cases) {
    model->LevelTabChanged(c.tab);
    // Changing the tab alone already selects the first channel of that level.
    EXPECT_EQ(model->DelivChan(), c.tab == 3 ? 11 : (c.tab == 2 ? 9 : (c.tab == 1 ? 5 : 1)));
    model->ChannelComboChanged(c.item);
    EXPECT_EQ(model->DelivChan(), c.channel);
    EXPECT_EQ(model->NationalSheet().delivChannel, c.channel);
    EXPECT_EQ(model->ChannelComboIndex(), c.item);
  }
}

TEST_F(BAEditorTest, ReductionsEnteredForAChannelAreStoredOnOk) {
  // The stored area decides the page the editor opens on: 3 is the national targets page.
  SetBAInputAreaLeftOffOn(1, 3);
  Open();
  ASSERT_EQ(model->ActivePage(), TBAEditorModel::NationalTargPage);
  model->LevelTabChanged(0);
  model->ChannelComboChanged(1);  // channel 2
  BA_TNationalTargetsSheet& s = model->NationalSheet();
  ASSERT_TRUE(Type(s, 2, 2, 40));
  ASSERT_TRUE(Type(s, 2, 5, 10));
  ASSERT_TRUE(Type(s, 3, 5, 10));
  // Column 6 totals the indicator's line reductions, 10 + 10. Column 7 is the frontier, the
  // baseline plus that share of the gap to 100: 40 + 20 % of 60 = 52.
  EXPECT_NEAR(s.GBReturnNumberRC(2, 6), 20, 1e-9);
  EXPECT_NEAR(s.GBReturnNumberRC(2, 7), 52, 1e-9);
  // Moving to another channel and back keeps what was typed.
  model->ChannelComboChanged(0);
  model->ChannelComboChanged(1);
  EXPECT_NEAR(s.GBReturnNumberRC(2, 7), 52, 1e-9);
  ASSERT_TRUE(model->Ok());
  EXPECT_EQ(GetBABottReduction(1, 2, 1, 2), 10);
  EXPECT_NEAR(GetBAFrontier(1, 2, 1), 52, 1e-9);
  EXPECT_EQ(GetBATracerBaseCoverage(1, 2, 1), 40);
  EXPECT_EQ(GetBAInputAreaLeftOffOn(1), 3);
}

TEST_F(BAEditorTest, CancelAfterPageChangesPutsEveryProjectionBack) {
  MakeProjection(2);
  // Taken before Open(), because page changes store into the projections long before OK.
  const std::string before1 = Dump(1), before2 = Dump(2);
  Open();
  ASSERT_TRUE(model->ChangePage(TBAEditorModel::DelivChanCoveragePage));  // stores the baseline coverages
  ASSERT_TRUE(model->ChangePage(TBAEditorModel::NationalTargPage)) << ::testing::PrintToString(Shown());
  BA_TNationalTargetsSheet& s = model->NationalSheet();
  ASSERT_TRUE(Type(s, 2, 5, 30));
  // A new tracer on channel 1, carried into projection 2 by the commit of the page.
  const auto choices = model->TracerChoices();
  ASSERT_GE(choices.slotIDs.size(), 2u);
  // Picks a choice other than the selected one, so that the tracer really changes.
  model->ApplyTracer(choices.slotIDs[choices.selected == 0 ? 1 : 0]);
  ASSERT_TRUE(model->ChangePage(TBAEditorModel::ConfigPage));
  EXPECT_NE(Dump(1), before1);
  EXPECT_NE(Dump(2), before2);

  // The second button declines, so Cancel answers false and the editor stays open for the next
  // try.
  presenter_->Expect(T(1496), GB_ButtonSecond);
  EXPECT_FALSE(model->Cancel());
  presenter_->Expect(T(1496), GB_ButtonFirst);
  EXPECT_TRUE(model->Cancel());
  EXPECT_EQ(Dump(1), before1);
  EXPECT_EQ(Dump(2), before2);
  EXPECT_FALSE(GetBADataChanged(1));
}

TEST_F(BAEditorTest, PageRulesKeepTheUserOnAnInvalidPage) {
  Open();
  ASSERT_TRUE(model->ChangePage(TBAEditorModel::DelivChanCoveragePage));
  BA_TDelivChanCoveragesSheet& d = model->DelivChanSheet();
  // Rows without a positive id hold no intervention; the loops find the first row that does and
  // its first level open to typing.
  int row = 1;
  while (d.RowId[row] <= 0) ++row;
  const int i = d.RowId[row];
  int L = 1;
  while (d.LockedCells(row, L)) ++L;
  // A valid cell, but the row's total in column 5 is then 60 and not 100, which blocks the way
  // forward.
  ASSERT_TRUE(Type(d, row, L, 60));
  EXPECT_NEAR(d.GBReturnNumberRC(row, 5), 60, 1e-9);
  presenter_->Expect(T(2240) + " " + T(IVData(1).Interventions[i].StringID) + ".", GB_ButtonFirst);
  EXPECT_FALSE(model->ChangePage(TBAEditorModel::NationalTargPage));
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  // Back to the first page: stored, but the page is kept while the cell is out of its range.
  d.Sheet->SetCell(row, L, "150");
  presenter_->Expect(d.RangeMessage(row, L), GB_ButtonFirst);
  EXPECT_FALSE(model->ChangePage(TBAEditorModel::ConfigPage));
  EXPECT_EQ(model->ActivePage(), TBAEditorModel::DelivChanCoveragePage);
  EXPECT_EQ(GetBADelivChanLevCoverage(1, i, L), 150);
}

// The level shares start from those the projection holds: 100 at an intervention's only level, else
// intervention costing's first-year shares; shares already entered stay as they are.
TEST_F(BAEditorTest, LevelSharesStartFromThoseTheProjectionHolds) {
  constexpr int kORS = 67, kHandWashing = 48;  // ORS: levels 1 and 2; hand washing: level 1 only
  // Clears the 100s that SetUp stored; otherwise they would count as shares already entered.
  for (int i = 1; i <= BA_NumInterventions; ++i)
    for (int L = 1; L <= BA_NumLevels; ++L) SetBADelivChanLevCoverage(1, i, L, 0);
  int multi = 0;  // another intervention at two levels or more, with shares of its own
  for (int i = 1; i <= BA_NumInterventions && multi == 0; ++i)
    if (i != kORS && IVUsesDelivChanLevel(1, i, 1) && IVUsesDelivChanLevel(1, i, 2)) multi = i;
  ASSERT_NE(multi, 0);
  SetBADelivChanLevCoverage(1, multi, 1, 55);
  SetBADelivChanLevCoverage(1, multi, 2, 45);
  BA_TLinks l = GetBALinks();
  // Offers 25 at each level to interventions other than ORS, so hand washing's 100 and the 55 and
  // 45 show that these shares were not used there. Element 0 is unused; levels count from 1.
  l.ICLevelShares = [](int, int i, std::array<double, BA_NumLevels + 1>& shares) {
    shares = i == kORS ? std::array<double, BA_NumLevels + 1>{0, 70, 30, 0, 0}
                       : std::array<double, BA_NumLevels + 1>{0, 25, 25, 25, 25};
    return true;
  };
  SetBALinks(l);
  Open();
  ASSERT_TRUE(model->ChangePage(TBAEditorModel::DelivChanCoveragePage));
  BA_TDelivChanCoveragesSheet& d = model->DelivChanSheet();
  auto rowOf = [&](int slot) {
    for (int r = 1; r <= d.GetMaxRow(); ++r)
      if (d.RowId[r] == slot) return r;
    return 0;
  };
  struct TCase {
    int slot;
    std::array<double, 4> shares;
  } cases[] = {{kORS, {70, 30, 0, 0}}, {kHandWashing, {100, 0, 0, 0}}, {multi, {55, 45, 0, 0}}};
  for (const TCase& c : cases) {
    const int r = rowOf(c.slot);
    ASSERT_GT(r, 0) << c.slot;
    for (int L = 1; L <= BA_NumLevels; ++L) {
      // Locked levels are skipped, so the zeros listed for them are not compared.
      if (d.LockedCells(r, L)) continue;
      EXPECT_EQ(d.GBReturnNumberRC(r, L), c.shares[L - 1]) << c.slot << " " << L;
    }
  }
  // Without intervention costing nothing is made up for an intervention at several levels.
  l.ICLevelShares = nullptr;
  SetBALinks(l);
  // The first model never left its shares page, so ORS's 70 and 30 were not stored and it starts
  // from 0 again.
  Open();
  ASSERT_TRUE(model->ChangePage(TBAEditorModel::DelivChanCoveragePage));
  BA_TDelivChanCoveragesSheet& e = model->DelivChanSheet();
  for (int r = 1; r <= e.GetMaxRow(); ++r) {
    if (e.RowId[r] != kORS) continue;
    EXPECT_EQ(e.GBReturnNumberRC(r, 1), 0);
    EXPECT_EQ(e.GBReturnNumberRC(r, 2), 0);
  }
  // What the page showed is what OK stores.
  model->ChangePage(TBAEditorModel::ConfigPage);
  EXPECT_EQ(GetBADelivChanLevCoverage(1, kHandWashing, 1), 100);
  EXPECT_EQ(GetBADelivChanLevCoverage(1, multi, 2), 45);
}

TEST_F(BAEditorTest, TracerChangesResetTheChannel) {
  SetBAGeneralArea(1, 2, 1, 1, 7);
  SetBAEquityType(1, 2, 1, 1, 3);
  SetBABaseCoverage(1, 48, 33);  // hand washing (slot 48) is delivered by channel 1 only, ORS by 2
  Open();
  model->LevelTabChanged(0);
  model->ChannelComboChanged(1);  // channel 2, default tracer ORS (67)
  BA_TNationalTargetsSheet& s = model->NationalSheet();
  ASSERT_TRUE(Type(s, 2, 5, 10));
  const auto choices = model->TracerChoices();
  int other = 0;
  for (int slot : choices.slotIDs)
    if (slot != 67) other = slot;
  ASSERT_NE(other, 0);
  // Changed after Open(), yet the 44 must show below: applying a tracer reads the baseline stored
  // at that moment.
  SetBABaseCoverage(1, other, 44);
  model->ApplyTracer(other);
  EXPECT_EQ(s.GBReturnNumberRC(BANatBaseRow(7), 2), 44);
  EXPECT_EQ(s.GBReturnNumberRC(2, 5), 0);
  std::string note;
  s.GBGetTextRC(2, 1, note);
  EXPECT_EQ(note, "");
  EXPECT_EQ(s.choiceBuffer(2, 2, 2), 7);  // the choices stay
  // Back to the default: its notes, costing areas and equity types 1.
  model->ApplyTracer(67);
  s.GBGetTextRC(2, 1, note);
  EXPECT_EQ(note, GetBAIndicatorNote(1, 2, 1, 1));
  EXPECT_EQ(s.choiceBuffer(2, 2, 2), 1);
  EXPECT_EQ(s.choiceBuffer(1, 2, 2), 1);
}

TEST_F(BAEditorTest, AChannelWithoutTracerShowsSoAndSavesNothing) {
  Open();
  model->LevelTabChanged(3);
  model->ChannelComboChanged(1);  // channel 12: no tracer
  BA_TNationalTargetsSheet& s = model->NationalSheet();
  std::string title;
  s.GBGetTextRC(0, 0, title);
  EXPECT_EQ(title, T(2242));
  // Puts a number into the sheet regardless of the missing tracer; saving must still leave the
  // buffer at 0.
  s.Sheet->SetCell(2, 5, "30");
  s.SaveToDataBuffer();
  EXPECT_EQ(s.dataBuffer(2, 2, 12), 0);
}

TEST_F(BAEditorTest, NationalTargetModeNeitherShowsNorOverwritesLineReductions) {
  SetBABottReduction(1, 2, 1, 1, 15);
  SetBANatTargetDataAvail(1, true);
  SetBAFrontier(1, 2, 7, 60);
  SetBATracerBaseCoverage(1, 2, 1, 50);
  Open();
  model->LevelTabChanged(0);
  model->ChannelComboChanged(1);
  BA_TNationalTargetsSheet& s = model->NationalSheet();
  // The column of line reductions is gone, so the total moves to column 5 and the frontier to
  // column 6.
  EXPECT_EQ(s.GetMaxCol(), 7);
  EXPECT_NEAR(s.GBReturnNumberRC(2, 6), 60, 1e-9);  // F1 = max(N, B1)
  // Worked back from the frontier: (60 - 50) / (100 - 50) = 20 %.
  EXPECT_NEAR(s.GBReturnNumberRC(2, 5), 20, 1e-9);  // T1
  EXPECT_FALSE(s.LockedCells(BANatBaseRow(7), 6));
  ASSERT_TRUE(model->Ok());
  // The hidden line reduction survives OK, while the total stored beside it is the derived 20.
  EXPECT_EQ(GetBABottReduction(1, 2, 1, 1), 15);
  EXPECT_NEAR(GetBATotBottReduction(1, 2, 1), 20, 1e-9);
}

TEST_F(BAEditorTest, TotalsAbove100AreRefused) {
  SetBAInputAreaLeftOffOn(1, 3);
  Open();
  BA_TNationalTargetsSheet& s = model->NationalSheet();
  // Each 30 is accepted by itself; only their sum, 120, is refused, and not before OK.
  for (int l = 0; l < 4; ++l) ASSERT_TRUE(Type(s, BANatBaseRow(6) + l, 5, 30));
  presenter_->Expect(T(2641) + " " + T(2213) + ".", GB_ButtonFirst);
  EXPECT_FALSE(model->Ok());
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
}

TEST_F(BAEditorTest, PushHandsEachChannelsFrontierToChildSurvivalAndCommits) {
  SetBAInputAreaLeftOffOn(1, 3);
  // These two indices must come back as the push's first and last year index.
  world.baseIdx = 2;
  world.targetIdx = 8;
  Open();
  BA_TNationalTargetsSheet& s = model->NationalSheet();
  ASSERT_TRUE(Type(s, 2, 2, 40));
  ASSERT_TRUE(Type(s, 2, 5, 10));
  presenter_->Expect(T(2709), GB_ButtonSecond);
  EXPECT_FALSE(model->PushToChildSurvival());
  EXPECT_TRUE(world.pushes.empty());
  presenter_->Expect(T(2709), GB_ButtonFirst);
  ASSERT_TRUE(model->PushToChildSurvival());
  ASSERT_EQ(world.pushes.size(), 1u);
  const auto& push = world.pushes[0];
  EXPECT_EQ(push.from, 2);
  EXPECT_EQ(push.to, 8);
  ASSERT_EQ(push.targets.size(), 12u);
  // The pairs are ordered by channel from 0, each holding the tracer and the frontier of indicator
  // 7.
  for (int c = 1; c <= BA_NumChannels; ++c) {
    EXPECT_EQ(push.targets[c - 1].first, GetBATracerIntID(1, c, 2));
    EXPECT_EQ(push.targets[c - 1].second, GetBAFrontier(1, c, 7));
  }
  EXPECT_EQ(push.targets[11].first, 0);  // channel 12: no tracer, nothing to set
  // Committed at once: Cancel keeps it and it is marked changed.
  const std::string pushed = Dump(1);
  presenter_->Expect(T(1496), GB_ButtonFirst);
  ASSERT_TRUE(model->Cancel());
  EXPECT_TRUE(GetBADataChanged(1));
  EXPECT_EQ(GetBATracerBaseCoverage(1, 1, 1), 40);
  (void)pushed;
}

TEST_F(BAEditorTest, DifferentTracersInAnotherProjectionLeaveTheAnalysisIncomplete) {
  MakeProjection(2);
  Open();
  EXPECT_TRUE(GetBAAnalysisCompleted(1));
  // Closes the first editor before projection 2 changes, so that only the new one sees the
  // difference.
  model.reset();
  SetBATracerIntID(2, 4, 2, 0);
  Open();
  EXPECT_FALSE(GetBAAnalysisCompleted(1));
}

TEST_F(BAEditorTest, AnInterventionDeliveredAtNoLevelDoesNotHoldTheSharesPage) {
  // Slot 23 (a pathway) is in the coverage lists but the core delivers it through no channel.
  for (int c = 1; c <= BA_NumChannels; ++c) ASSERT_EQ(GetOQIVDelivChan(1, 23, c), 0);
  Open();
  ASSERT_TRUE(model->ChangePage(TBAEditorModel::DelivChanCoveragePage));
  // Its shares can never total 100, so the page must count as complete without them.
  EXPECT_TRUE(model->DelivChanSheet().AreaCompleted());
  EXPECT_TRUE(model->ChangePage(TBAEditorModel::NationalTargPage));
}

TEST_F(BAEditorTest, AStrategyEditsItsLineAndCostingArea) {
  SetBAInputAreaLeftOffOn(1, 3);
  Open();
  EXPECT_FALSE(model->StrategyRequest(7, 3));  // another column
  EXPECT_FALSE(model->StrategyRequest(1, 4));  // the header
  const auto r = model->StrategyRequest(17, 4);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->k, 5);
  EXPECT_EQ(r->l, 4);
  EXPECT_EQ(r->generalArea, 1);
  model->ApplyStrategy(*r, "Train\r\nsupervisors", 12);
  ASSERT_TRUE(model->Ok());
  EXPECT_EQ(GetBAStrategyOvercomeBott(1, 1, 5, 4), "Train\r\nsupervisors");
  EXPECT_EQ(GetBAGeneralArea(1, 1, 5, 4), 12);
}

TEST(BAStrategyText, MemoLinesJoinWithCrLfAndAreCut) {
  EXPECT_EQ(BAJoinMemoLines({}), "");
  EXPECT_EQ(BAJoinMemoLines({"a", "b"}), "a\r\nb");
  EXPECT_EQ(BAJoinMemoLines({std::string(300, 'x')}).size(), 255u);
  // Characters, not bytes: 300 two-byte characters keep 255 of them, none cut in two.
  std::string accented;
  for (int k = 0; k < 300; ++k) accented += "\xC3\xA9";
  // 255 characters of two bytes each make 510 bytes.
  EXPECT_EQ(BAJoinMemoLines({accented}), accented.substr(0, 510));
}

}  // namespace
}  // namespace batest
