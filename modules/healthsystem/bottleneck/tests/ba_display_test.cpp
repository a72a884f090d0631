#include <gtest/gtest.h>

#include "framework/dialogs.h"
#include "framework/settings.h"
#include "grid/adv_grid.h"
#include "grid/chart_data.h"
#include "grid/chart_graph3d.h"
#include "grid/grid_data.h"
#include "modules/healthsystem/bottleneck/ba_display.h"
#include "modules/healthsystem/bottleneck/ba_sheets.h"
#include "modules/healthsystem/bottleneck/tests/ba_fixture.h"

namespace batest {
namespace {

class BADisplayTest : public BATest {
protected:
  void SetUp() override {
    BATest::SetUp();
    for (int p = 1; p <= 3; ++p) {
      MakeProjection(p);
      // Open and titled apart from their files: the pages name a projection by its title.
      SetGBFinalProj(p);
      SetGBPrjFile(p, GB_TPrjFileRec{Doc("file" + std::to_string(p) + ".PJN"), "Title " + std::to_string(p)});
      for (int k = 1; k <= BA_NumIndicators; ++k) {
        SetBATracerBaseCoverage(p, 2, k, 10 * k);
        SetBAFrontier(p, 2, k, 10 * k + p);
      }
      SetBAAnalysisCompleted(p, true);
    }
  }
  GridData grid;
  GB_TSimpleSheetForm form;
};

TEST_F(BADisplayTest, ChannelTableHasTheBaselineAndEveryProjectionsFrontiers) {
  GB_TADVGrid t;
  t.CreateTable(grid, 1, &form);
  BuildBAChannelTable(t, 2);
  EXPECT_EQ(t.GetMaxCol(), 4);
  EXPECT_EQ(t.GetMaxRow(), 7);
  std::string s;
  t.GBGetTextRC(0, 0, s);
  EXPECT_EQ(s, T(4167));                    // ORS (slot 67), the tracer of projection 1
  EXPECT_EQ(t.GBReturnNumberRC(2, 1), 10);  // commodities
  EXPECT_EQ(t.GBReturnNumberRC(5, 1), 50);  // indicator 5 follows 3
  EXPECT_EQ(t.GBReturnNumberRC(7, 4), 73);  // effective coverage of projection 3
  BuildBAChannelTable(t, 12);
  t.GBGetTextRC(0, 0, s);
  EXPECT_EQ(s, T(2242));
}

// A channel of a projection without a typed baseline or a frontier shows only zeros (but effective
// coverage's baseline, the tracer's own): its note names, per projection by its title, the baselines typed
// on the channel's page of the editor and the bottleneck reductions or, with a national target, the target;
// a channel that has them says nothing. Each of them entered for any indicator the channel shows is named
// no more: a typed baseline or a frontier (the reductions' or the target's) takes the projection out of the
// note; the tracer's baseline does not, and reductions that raise nothing past a baseline of 0 leave the
// baseline alone named.
TEST_F(BADisplayTest, AChannelWithoutBaselineOrFrontierNamesItsInputs) {
  EXPECT_EQ(BAChannelInputsNote(2), "");
  EXPECT_EQ(BAChannelInputsNote(BA_TotalFrontiersID), "");
  SetBANatTargetDataAvail(2, true);
  const std::string where =
      " (" + T(1399) + " > " + T(2180) + " > " + T(2180) + " > " + GetBADisplayName(3) + ")";
  std::string typed;
  for (int k : {1, 2, 3, 5, 6}) typed += (typed.empty() ? "" : ", ") + GetBACoverageIndName(k);
  const std::string baseline = T(2194) + ": " + typed;
  const auto gaps = [&](int p, int raise) {
    return " " + GetGBPrjName(p) + ": " + baseline + "; " + T(raise) + where + ".";
  };
  ASSERT_NE(GetGBPrjName(1), GetGBPrjBaseName(1));
  EXPECT_EQ(BAChannelInputsNote(3), T(5201) + gaps(1, 2505) + gaps(2, 2638) + gaps(3, 2505));
  const std::string others = gaps(2, 2638) + gaps(3, 2505);
  const std::string baselineOnly = " " + GetGBPrjName(1) + ": " + baseline + where + ".";
  for (int k : BA_UsedIndicators) {
    SCOPED_TRACE("indicator " + std::to_string(k));
    SetBATracerBaseCoverage(1, 3, k, 20);
    EXPECT_EQ(BAChannelInputsNote(3), T(5201) + (k == 7 ? gaps(1, 2505) : "") + others);
    SetBATracerBaseCoverage(1, 3, k, 0);
    SetBAFrontier(1, 3, k, 35);
    EXPECT_EQ(BAChannelInputsNote(3), T(5201) + others);
    SetBAFrontier(1, 3, k, 0);
    SetBABottReduction(1, 3, k, BA_NumLines, 10);
    EXPECT_EQ(BAChannelInputsNote(3), T(5201) + baselineOnly + others);
    SetBABottReduction(1, 3, k, BA_NumLines, 0);
  }
  // The national target is the channel's frontier.
  SetBAFrontier(2, 3, 7, 60);
  EXPECT_EQ(BAChannelInputsNote(3), T(5201) + gaps(1, 2505) + gaps(3, 2505));
  SetBAFrontier(1, 3, 7, 35);
  EXPECT_EQ(BAChannelInputsNote(3), T(5201) + gaps(3, 2505));
}

// Effective coverage's baseline on a channel's page is its tracer's, child survival's baseline coverage of
// it. The country table has none of PMTCT (slot 22), the tracer of the district hospital's outpatient
// channel: the channel's note names it as the coverage display does, per projection by its title, with the
// page of child survival's coverage editor that holds it, whether or not the channel's own inputs are
// entered; a coverage entered since is named no more.
TEST_F(BADisplayTest, AChannelNamesTheTracerCoverageTheCountryTableLacks) {
  constexpr int kChannel = 9, kPMTCT = 22;
  ASSERT_EQ(GetBATracerIntID(1, kChannel, 2), kPMTCT);
  world.coverageValid = false;
  for (int p = 1; p <= 3; ++p) SetBABaseCoverage(p, kPMTCT, p == 2 ? 35 : 0);
  TIVRecord rec;
  GetIVRec(1, kPMTCT, rec);
  const std::string pmtct =
      T(rec.StringID) + " (" + T(1399) + " > " + T(2303) + " > " + T(1677) + " > " + T(2039) + ")";
  const std::string where =
      " (" + T(1399) + " > " + T(2180) + " > " + T(2180) + " > " + GetBADisplayName(kChannel) + ")";
  std::string typed;
  for (int k : {1, 2, 3, 5, 6}) typed += (typed.empty() ? "" : ", ") + GetBACoverageIndName(k);
  const auto inputs = [&](int p) {
    return " " + GetGBPrjName(p) + ": " + T(2194) + ": " + typed + "; " + T(2505) + where + ".";
  };
  const auto tracer = [&](int p) { return " " + GetGBPrjName(p) + ": " + pmtct + "."; };
  EXPECT_EQ(BAChannelInputsNote(kChannel),
            T(5201) + inputs(1) + inputs(2) + inputs(3) + " " + T(5246) + tracer(1) + tracer(3));
  // The channel's own inputs entered in projection 1: its tracer's coverage is still named.
  SetBATracerBaseCoverage(1, kChannel, 1, 40);
  EXPECT_EQ(BAChannelInputsNote(kChannel),
            T(5201) + inputs(2) + inputs(3) + " " + T(5246) + tracer(1) + tracer(3));
  SetBABaseCoverage(1, kPMTCT, 12);
  SetBABaseCoverage(3, kPMTCT, 20);
  EXPECT_EQ(BAChannelInputsNote(kChannel), T(5201) + inputs(2) + inputs(3));
  // Child survival holds a coverage of its own (the table has one, or the planner entered one): not named.
  SetBABaseCoverage(1, kPMTCT, 0);
  world.coverageValid = true;
  EXPECT_EQ(BAChannelInputsNote(kChannel), T(5201) + inputs(2) + inputs(3));
}

// The coverage display lists the active interventions under the headings the editor's coverage page shows
// them under: the interventions of a sub-group (those of diarrhoea, of neonatal resuscitation, of children
// with HIV) stand under the sub-group's title, not under the rows before them.
TEST_F(BADisplayTest, TheCoverageTableShowsTheHeadingsTheEditorShows) {
  for (int p = 1; p <= 3; ++p)
    for (int i = 1; i <= BA_NumInterventions; ++i) SetIVActive(p, i, true);
  GB_TADVGrid t;
  t.CreateTable(grid, 1, &form);
  BuildBACoverageTable(t);
  std::vector<std::string> shown;
  for (int r = 2; r <= t.GetMaxRow(); ++r) shown.push_back(t.Sheet->Cell(r, 0));
  // The editor's page of the last projection, whose labels the table keeps.
  GridData editorGrid;
  BA_TIntervCoverageSheet editor;
  editor.Create(editorGrid, 3, "", &form);
  std::vector<std::string> edited;
  for (int r = 1; r <= editor.GetMaxRow(); ++r) edited.push_back(editor.Sheet->Cell(r, 0));
  EXPECT_EQ(shown, edited);
  // Oral rehydration, the first of its sub-group, right under the sub-group's title, indented as it is.
  int ors = 2;
  while (ors <= t.GetMaxRow() && t.RowId[ors] != SlotOf(117)) ++ors;
  ASSERT_LE(ors, t.GetMaxRow());
  TIVRecord rec;
  GetIVRec(3, SlotOf(117), rec);
  TIVGroupRecord group;
  GetIVGroupRec(3, rec.GroupID, group);
  ASSERT_GE(rec.SubGroupID, 1);
  EXPECT_EQ(t.Sheet->Cell(ors - 1, 0), T(group.SubGroupStringsIDs[static_cast<size_t>(rec.SubGroupID - 1)]));
  EXPECT_EQ(t.RowId[ors - 1], 0);
  EXPECT_EQ(t.IndentRowText[ors - 1].XOffset, t.IndentRowText[ors].XOffset);
}

TEST_F(BADisplayTest, ChartHasAPointPerProjectionAndTheColoursRepeat) {
  GB_TChartControl control;
  TStd3DGraph g(control);
  DrawBAChannelChart(g, 2);
  const ChartData& d = control.Data;
  EXPECT_EQ(d.Kind, GB_TChartKind::ThreeD);
  EXPECT_EQ(d.Subsets(), 6);
  EXPECT_EQ(d.Points(), 4);
  EXPECT_EQ(d.Value(5, 0), 70);
  EXPECT_EQ(d.Value(0, 3), 13);
  EXPECT_EQ(d.ManualMaxY, 100);
  for (int x = 0; x <= 3; ++x) EXPECT_EQ(d.BarColor(2, x), BA_PointColors[static_cast<size_t>(x)]);
  EXPECT_EQ(BAPointColor(10), BAPointColor(0));
  EXPECT_EQ(BAPointColor(11), BAPointColor(1));
}

TEST_F(BADisplayTest, CoverageTableListsActiveInterventionsOfGroupsThatHaveOne) {
  for (int p = 1; p <= 3; ++p)
    for (int i = 1; i <= BA_NumInterventions; ++i) SetIVActive(p, i, i == 67);
  SetBABaseCoverage(3, 67, 40);
  SetBATotCoverageFrontier(3, 67, 55);
  GB_TADVGrid t;
  t.CreateTable(grid, 1, &form);
  BuildBACoverageTable(t);
  EXPECT_EQ(t.GetMaxCol(), 6);
  EXPECT_EQ(t.GetMaxRow(), 4);  // two header rows, the group, ORS's sub-group, ORS
  EXPECT_EQ(t.RowId[4], 67);
  EXPECT_EQ(t.GBReturnNumberRC(4, 5), 40);
  EXPECT_EQ(t.GBReturnNumberRC(4, 6), 55);

  // Drawn again with one intervention fewer in the group before ORS's: ORS's group heading moves up to the
  // row an intervention held, and stands flush left like a table drawn afresh.
  int g67 = 0;
  for (int g = 1; g <= IV_NumGroups && g67 == 0; ++g)
    for (int i : GetIVGroupInterventions(1, g))
      if (i == 67) g67 = g;
  std::vector<int32_t> two;
  for (int g = 1; g < g67 && two.size() < 2; ++g) {
    two.clear();
    for (int i : GetIVGroupInterventions(1, g)) {
      TIVRecord rec;
      GetIVRec(1, i, rec);
      if (two.size() < 2 && rec.ListSet.Contains(IV_ListCoverage)) two.push_back(i);
    }
  }
  ASSERT_EQ(two.size(), 2u);
  for (int p = 1; p <= 3; ++p)
    for (int i : two) SetIVActive(p, i, true);
  BuildBACoverageTable(t);
  // Two header rows, the group, its two interventions, ORS's group and sub-group, ORS.
  EXPECT_EQ(t.RowId[4], two[1]);
  EXPECT_TRUE(t.IndentRowText[4].On);
  EXPECT_EQ(t.RowId[7], 67);
  for (int p = 1; p <= 3; ++p) SetIVActive(p, two[1], false);
  BuildBACoverageTable(t);
  EXPECT_EQ(t.RowId[3], two[0]);
  EXPECT_EQ(t.Sheet->Cell(4, 0), GetIVGroupName(1, 0, g67));
  EXPECT_EQ(t.RowId[4], 0);
  EXPECT_FALSE(t.IndentRowText[4].On);
  EXPECT_EQ(t.RowId[6], 67);
}

// Child survival's country table has no coverage of PMTCT (slot 22) or of antiretroviral therapy for
// children (slot 75): their baseline stands for a missing coverage (0, or 99.9 where the list has no zero
// placeholder). The coverage display says which, of which projection (by its title), and on which page of
// child survival's coverage editor they are entered; a coverage entered since, one the table holds, or one
// the planner does not type there (derived or locked) is not named.
TEST_F(BADisplayTest, TheCoverageDisplayNamesTheCoveragesTheCountryTableLacks) {
  BA_TLinks links = GetBALinks();
  links.CSCoverageValid = [](int, int i) { return i != 22 && i != 75 && i != 12; };
  SetBALinks(links);
  world.untyped = {12};
  for (int p = 1; p <= 3; ++p)
    for (int i = 1; i <= BA_NumInterventions; ++i)
      SetIVActive(p, i, i == 12 || i == 22 || i == 67 || i == 75);
  const struct {
    int p, i;
    double base;
  } bases[] = {{1, 12, 0},  {1, 22, 0},    {1, 67, 0},  {1, 75, 0}, {2, 22, 35},
               {2, 67, 40}, {2, 75, 99.9}, {3, 22, 20}, {3, 75, 30}};
  for (const auto& b : bases) SetBABaseCoverage(b.p, b.i, b.base);
  const auto name = [](int p, int i) {
    TIVRecord rec;
    GetIVRec(p, i, rec);
    return T(rec.StringID);
  };
  GB_TADVGrid t;
  t.CreateTable(grid, 1, &form);
  BuildBACoverageTable(t);
  std::vector<int> rows;
  for (int r = 2; r <= t.GetMaxRow(); ++r)
    if (t.RowId[r] > 0) rows.push_back(t.RowId[r]);
  ASSERT_EQ(rows, (std::vector<int>{12, 22, 67, 75}));
  const auto where = [](int page) {
    return " (" + T(1399) + " > " + T(2303) + " > " + T(1677) + " > " + T(page) + ")";
  };
  EXPECT_EQ(BACoverageMissingNote(), T(5246) + " " + GetGBPrjName(1) + ": " + name(1, 22) + where(2039) +
                                         "; " + name(1, 75) + where(1756) + ". " + GetGBPrjName(2) + ": " +
                                         name(2, 75) + where(1756) + ".");
  // Entered everywhere: nothing to say.
  SetBABaseCoverage(1, 22, 12);
  SetBABaseCoverage(1, 75, 8);
  SetBABaseCoverage(2, 75, 60);
  EXPECT_EQ(BACoverageMissingNote(), "");
}

TEST_F(BADisplayTest, TheChosenChartTypeIsTheNextDisplaysAndTheCoverageIsAlwaysATable) {
  {
    TBACnModel c(2);
    EXPECT_EQ(c.items.size(), 2u);
    EXPECT_EQ(c.chartOptRec.chartType, BA_Chart3D);
    c.ChartTypeClicked(1);
    c.Accept();
  }
  TBACnModel next(5);
  EXPECT_EQ(next.itemIndex, 1);
  EXPECT_EQ(next.chartOptRec.chartType, BA_ChartTable);
  TBACnModel coverage(BA_TotalFrontiersID);
  EXPECT_EQ(coverage.items, std::vector<std::string>{T(1524)});
}

TEST_F(BADisplayTest, MenuClickOpensOnlyWhatCanBeShown) {
  SetGBFinalProj(3);
  for (int p : {2, 3}) {
    GB_TPrjFileRec file;
    file.FName = "Kenya" + std::to_string(p) + ".PJN";
    file.Name = p == 2 ? "Kenya A" : "Kenya B";
    SetGBPrjFile(p, file);
  }
  std::vector<int> opened;
  const auto open = [&](int id) { opened.push_back(id); };
  struct TCase {
    std::function<void()> prepare;
    int id;
    std::string message;  // empty: opens
  } cases[] = {
      {[] { SetOQEnteredOXAConfig(2, false); }, 2, T(2969) + " Kenya A."},
      // Where the analysis is completed, not only that it is not.
      {[] { SetBAAnalysisCompleted(3, false); }, 2, T(2722) + " Kenya B. " + T(5187)},
      {[] {}, 12, T(2242)},
      {[] {}, 12 + 1, ""},
      {[] {}, 2, ""},
  };
  for (const TCase& c : cases) {
    for (int p = 1; p <= 3; ++p) {
      SetOQEnteredOXAConfig(p, true);
      SetBAAnalysisCompleted(p, true);
    }
    c.prepare();
    opened.clear();
    const size_t shown = Shown().size();
    EXPECT_EQ(BAMenuClick(c.id, open), c.message.empty()) << c.id;
    if (c.message.empty()) {
      EXPECT_EQ(opened, std::vector<int>{c.id});
    } else {
      ASSERT_EQ(Shown().size(), shown + 1);
      EXPECT_EQ(Shown().back(), c.message);
    }
  }
  EXPECT_TRUE(AllBAProjectionsValid());
}

}  // namespace
}  // namespace batest
