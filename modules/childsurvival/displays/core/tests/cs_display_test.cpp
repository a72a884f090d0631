// A display drawn into its models: the views and what the window shows with them, the charts, the year
// table, the pie and its years, the 3-D graph, the ranking with its value dialog, and a display that
// outlives the projections it drew.

#include "framework/projection_file.h"
#include "modules/childsurvival/displays/core/cs_display_tables.h"
#include "modules/childsurvival/displays/core/tests/cs_display_fixture.h"
#include "platform/core/number_text.h"

namespace csdisplaytest {
namespace {

constexpr int kImpactBase = 11;  // 2010
constexpr int kFinal = 31;       // 2030

// A chart view that records the value dialog it is asked to show.
class DialogRecorder : public GB_IChartView {
public:
  void Redraw() override {}
  void PlacementChanged() override {}
  void PrintDialog() override {}
  void CopyPicture(int, int) override {}
  int ShowValueDialog(const TChartValueDlg& d) override {
    shown.push_back(d);
    return 1;
  }
  std::vector<TChartValueDlg> shown;
};

TEST_F(CSDisplayTest, GetValueFormatKeepsWholeNumbersAndGivesOthersTwoDecimals) {
  const auto text = [](double v) {
    int width = 0, decimals = 0;
    GetValueFormat(v, width, decimals);
    return plat::FormatFixed(v, width, decimals);
  };
  EXPECT_EQ(text(2500), "2500");
  EXPECT_EQ(text(12.5), "12.50");
  EXPECT_EQ(text(0), "0");
  int width = 0, decimals = 0;
  GetValueFormat(-1234567.25, width, decimals);
  EXPECT_EQ(width, 9);
  EXPECT_EQ(decimals, 2);
}

TEST_F(CSDisplayTest, TheUnderFiveChartCarriesTheReferenceAt2015Only) {
  OpenProjections(2);
  ASSERT_TRUE(CSCalcLivesSaved(true, 0));
  SetCSBaselineMort(1, 4, 140);
  {
    Window w(14);
    CS_TDisplay& d = w.Open();
    EXPECT_EQ(d.View(), CS_TDisplayView::Chart);
    EXPECT_TRUE(d.Controls().Chart && d.Controls().ExpertPanel && !d.Controls().PiePanel);
    const ChartData& c = w.graph.Data;
    ASSERT_EQ(c.Points(), 28);  // 2003 to 2030
    ASSERT_EQ(c.Subsets(), 3);
    EXPECT_EQ(c.SubsetLabel(0), "A");
    EXPECT_EQ(c.SubsetLabel(2), T(1631));
    EXPECT_EQ(c.SubsetMethod(2), GB_smPoint);
    EXPECT_EQ(c.PointLabel(12), "2015");
    EXPECT_EQ(c.Value(2, 12), 140);
    EXPECT_EQ(c.Value(2, 11), 0);
    EXPECT_EQ(c.Value(1, 5), static_cast<float>(CS_GetQMU5MR(2, 0, 9)));
    EXPECT_EQ(c.DataPrecision, 0);
    EXPECT_FALSE(w.graph.AutoPopup);
    EXPECT_EQ(d.Caption(), T(1629) + " (2003-2030)");
  }
  {
    Window w(14);
    w.config.SelectFirstYear(ItemOf(w.config.FirstYears, "2016"));
    w.Open();
    EXPECT_EQ(w.graph.Data.Subsets(), 2);
    EXPECT_EQ(w.graph.Data.PointLabel(0), "2016");
    EXPECT_NE(w.graph.Data.SubsetMethod(1), GB_smPoint);
  }
}

TEST_F(CSDisplayTest, AYearTableHasTheDifferenceColumnOnlyWithTwoProjections) {
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    CloseAllProjections();
    OpenProjections(n);
    for (int p = 1; p <= n; ++p)
      for (int y = 1; y <= kFinal; ++y) SetCSMatMortRatioResult(p, y, 400.0 / p + y);
    Store([](CS_TChartOptions& o) {
      o.ChartType = CS_ctTable;
      o.FirstYear = 2010;
      o.FinalYear = 2012;
    });
    Window w(11);
    CS_TDisplay& d = w.Open();
    EXPECT_EQ(d.View(), CS_TDisplayView::Table);
    ASSERT_EQ(w.table.GetMaxRow(), 3);
    EXPECT_EQ(w.grid.Cell(1, 0), "2010");
    EXPECT_EQ(w.table.GBReturnNumberRC(3, 1), 413);
    EXPECT_EQ(w.table.GetMaxCol(), n == 2 ? 3 : n);
    if (n == 2) {
      EXPECT_EQ(w.grid.Cell(0, 3), T(1497));
      EXPECT_NEAR(w.table.GBReturnNumberRC(1, 3), (411.0 - 211) / 411 * 100, 1e-4);
      EXPECT_EQ(w.table.RDec(1, 3), 2);
    }
  }
}

TEST_F(CSDisplayTest, APieOfPreventedDeathsStartsAtTheSecondYearAndStepsThroughTheYears) {
  OpenProjections(2);
  SetCSImpactBYIndex(1, 1);
  SetCSImpactBYIndex(2, 1);
  for (int c = 1; c <= CS_NumCauses; ++c)
    for (int y = 1; y <= kFinal; ++y) SetCSDeathsPreventedResults(2, c, 0, y, c <= 3 ? c * y : 0);
  Store([](CS_TChartOptions& o) {
    o.ChartType = CS_ctPie;
    o.CurrentProj = 2;
  });
  Window w(4);
  EXPECT_EQ(w.config.FirstYears.Items.front(), "2000");
  CS_TDisplay& d = w.Open();
  EXPECT_EQ(d.View(), CS_TDisplayView::Pie);
  EXPECT_EQ(d.CurPiYear(), 2);
  EXPECT_TRUE(d.Controls().Pie && d.Controls().PrevNext && d.Controls().PiePanel);
  EXPECT_FALSE(d.Controls().NoData);
  const ChartData& pie = w.pie.Data;
  ASSERT_EQ(pie.Points(), CS_NumCauses);
  EXPECT_EQ(pie.PointLabel(0), GetCSCauseLabel(1));
  EXPECT_EQ(pie.Value(0, 2), 3 * (2 - 1));
  EXPECT_EQ(pie.Value(0, 5), 0);
  EXPECT_EQ(pie.MainTitle, T(135) + " (" + T(1672) + ") 2001");
  EXPECT_EQ(pie.GroupingPercent, 2);
  EXPECT_EQ(d.Caption(), T(135) + " (" + T(1672) + ")");

  EXPECT_TRUE(d.NextBtnClick());
  EXPECT_EQ(pie.MainTitle, T(135) + " (" + T(1672) + ") 2002");
  d.PrevBtnClick();
  d.PrevBtnClick();
  EXPECT_EQ(d.CurPiYear(), 2);  // never before the impact base year's first counted year
  // The first projection has no deaths prevented: the no-data message, then the pie again.
  d.ProjCBChange(0);
  EXPECT_FALSE(d.Controls().Pie);
  EXPECT_TRUE(d.Controls().NoData);
  EXPECT_EQ(d.NoDataText(), T(1632) + " 2001.");
  EXPECT_EQ(w.config.ChartOptions.CurrentProj, 1);
  d.ProjCBChange(1);
  EXPECT_TRUE(d.Controls().Pie);
  EXPECT_EQ(d.Projections.ItemIndex, 1);
}

TEST_F(CSDisplayTest, The3DGraphDrawsItsOwnYearsAndMaternalDeathsAsTheyAre) {
  OpenProjections(2);
  for (int p = 1; p <= 2; ++p)
    for (int m = 1; m <= CS_NumMatCauses; ++m)
      for (int y = 1; y <= kFinal; ++y) SetCSMatDeathsByCauseResults(p, m, y, 100.0 * p + m + y);
  Store([](CS_TChartOptions& o) {
    o.ChartType = CS_ct3D;
    o.FirstYear = 2010;
    o.FinalYear = 2020;
    o.CurrentProj = 1;
  });
  Window w(8);
  CS_TDisplay& d = w.Open();
  EXPECT_EQ(d.View(), CS_TDisplayView::Graph3D);
  EXPECT_TRUE(d.Controls().Graph3D && d.Controls().PiePanel && !d.Controls().PrevNext);
  const ChartData& g = w.graph3D.Data;
  ASSERT_EQ(g.Points(), 11);
  ASSERT_EQ(g.Subsets(), CS_NumMatCauses);
  EXPECT_EQ(g.MainTitle, T(2303) + ": " + T(2049) + " (2010-2020)");
  EXPECT_EQ(g.YAxisLabel, T(2066));
  EXPECT_EQ(g.ZAxisLabel, T(128));
  EXPECT_EQ(g.XAxisLabel, T(383));
  // The deaths of the year, not their change since the impact base year.
  EXPECT_EQ(g.Value(2, 0), 100 + 3 + kImpactBase);

  // Another display is configured for other years; this window keeps its own.
  CS_TDisplayConfig other(3);
  other.SelectFirstYear(ItemOf(other.FirstYears, "2025"));
  other.Accept();
  ASSERT_EQ(Stored().FirstYear, 2025);
  d.ProjCBChange(1);
  ASSERT_EQ(g.Points(), 11);
  EXPECT_EQ(g.PointLabel(0), "2010");
  EXPECT_EQ(g.Value(0, 10), 200 + 1 + 21);

  // Child deaths by age group and year, and the prevented ones since the impact base year.
  for (int a = 1; a <= 5; ++a)
    for (int y = 1; y <= kFinal; ++y) {
      SetCSDeaths(1, a, y, 10.0 * a + y);
      SetCSDeathsPrevented(1, a, y, 2.0 * y);
    }
  Store([](CS_TChartOptions& o) {
    o.FirstYear = 0;
    o.FinalYear = -1;
  });
  for (int id : {1, 2}) {
    SCOPED_TRACE(id);
    Window k(id);
    k.config.SelectChartType(1);
    k.config.SelectProjection(0);
    k.Open();
    const ChartData& h = k.graph3D.Data;
    ASSERT_EQ(h.Subsets(), 5);
    EXPECT_EQ(h.SubsetLabel(0), T(1646));
    EXPECT_EQ(h.ZAxisLabel, T(1669));
    EXPECT_EQ(h.YAxisLabel, T(132));
    EXPECT_EQ(h.MainTitle,
              T(2303) + ": " + T(id == 1 ? 132 : 133) + (id == 1 ? " (2003-2030)" : " (2010-2030)"));
    EXPECT_EQ(h.PointLabel(0), id == 1 ? "2003" : "2010");
    EXPECT_EQ(h.Value(2, 1), id == 1 ? 30 + 5 : 2.0 * (12 - kImpactBase));
  }
}

TEST_F(CSDisplayTest, TheRankingChartNamesTheProjectionItDraws) {
  OpenProjections(2);
  std::vector<int> slots;
  for (int s = 1; s <= CS_NumInterventions && slots.size() < 2; ++s) {
    TIVRecord r;
    GetIVRec(2, s, r);
    if (r.ListSet.Contains(IV_ListRankCoverage)) slots.push_back(s);
  }
  SetCSredMortByIntervSortedIDs(2, 1, static_cast<uint8_t>(slots[1]));
  SetCSredMortByIntervSortedIDs(2, 2, static_cast<uint8_t>(slots[0]));
  SetCSredMortByIntervSortedIDs(2, 3, CS_RankingEnd);
  SetCSredMortByIntervResults(2, 1, slots[1], 12.5);
  SetCSredMortByIntervResults(2, 2, slots[1], 3);
  Store([](CS_TChartOptions& o) {
    o.ChartType = CS_ctBar;
    o.CurrentProj = 2;
  });
  Window w(23);
  CS_TDisplay& d = w.Open();
  ASSERT_NE(d.RedMortIntervChart(), nullptr);
  EXPECT_EQ(d.STDChart(), nullptr);
  const ChartData& c = w.graph.Data;
  ASSERT_EQ(c.Points(), 2);
  ASSERT_EQ(c.Subsets(), 2);
  EXPECT_EQ(c.PointLabel(0), CutChars(CSInterventionName(2, slots[1]), 30));
  EXPECT_EQ(c.Value(0, 0), 12.5f);
  EXPECT_EQ(c.SubsetLabel(1), T(2096));
  EXPECT_EQ(c.YAxisLabel, "%");
  EXPECT_EQ(c.MainTitle, T(2099) + " (2010-2030)");

  DialogRecorder view;
  w.graph.View = &view;
  w.graph.DataHotSpot(false, 0, 0);
  ASSERT_EQ(view.shown.size(), 1u);
  const TChartValueDlg& dlg = view.shown[0];
  EXPECT_EQ(dlg.Caption, "B");
  EXPECT_EQ(dlg.Projection, "B");
  EXPECT_EQ(dlg.ProjectionLab, T(1437));
  EXPECT_EQ(dlg.YearLab, T(112));
  EXPECT_EQ(dlg.Year, c.PointLabel(0));
  EXPECT_EQ(dlg.Value, "12.50 %");
  w.graph.View = nullptr;

  // An empty ranking: one empty pair of bars.
  SetCSredMortByIntervSortedIDs(1, 1, CS_RankingEnd);
  d.ProjCBChange(0);  // the chart view has no projection list: the configuration chooses it
  w.config.SelectProjection(0);
  d.DisplayIndicator();
  EXPECT_EQ(c.Points(), 1);
  EXPECT_EQ(c.PointLabel(0), "");
  EXPECT_EQ(c.Value(1, 0), 0);

  // The table: its label and the projection list to change the projection.
  w.config.SelectChartType(2);
  d.DisplayIndicator();
  EXPECT_EQ(d.View(), CS_TDisplayView::Table);
  EXPECT_TRUE(d.Controls().RedMortIntervLab && d.Controls().PiePanel && !d.Controls().PrevNext);
  EXPECT_EQ(d.RedMortIntervText(), T(2100));
  EXPECT_EQ(w.table.GetMaxRow(), 1);
  d.ProjCBChange(1);
  EXPECT_EQ(w.table.GetMaxRow(), 3);
  EXPECT_EQ(d.Caption(), T(2099) + " (2010-2030)");
}

// The ranking as a chart shows one projection, chosen in its configuration: it names it, follows it into a
// lower slot when an earlier projection closes, and has none left when its own closes.
TEST_F(CSDisplayTest, TheRankingChartShowsItsOneProjectionAndGoesWithIt) {
  OpenProjections(2);
  Store([](CS_TChartOptions& o) {
    o.ChartType = CS_ctBar;
    o.CurrentProj = 2;
  });
  Window w(23);
  CS_TDisplay& d = w.Open();
  ASSERT_NE(d.RedMortIntervChart(), nullptr);
  ASSERT_FALSE(d.Controls().PiePanel);
  EXPECT_EQ(d.ShownProjections(), std::vector<int>{2});
  EXPECT_TRUE(d.ForgetProjection(1));
  EXPECT_EQ(d.ShownProjections(), std::vector<int>{1});
  EXPECT_FALSE(d.ForgetProjection(1));
}

// Breastfeeding has no all-ages value: with all ages remembered the page shows the first group, and keeps it
// when it is drawn again (new results, a projection closed), while the next display has all ages again.
TEST_F(CSDisplayTest, BreastfeedingShownForTheFirstGroupLeavesAllAgesForTheNextDisplay) {
  OpenProjections(2);
  Store([](CS_TChartOptions& o) { o.ageCohort = 0; });
  Window w(18);
  CS_TDisplay& d = w.Open();
  EXPECT_EQ(d.Drawn().ageCohort, 1);
  const std::string title = d.Caption();
  EXPECT_NE(title.find(GetCSAgeGroupName(1)), std::string::npos) << title;
  EXPECT_EQ(Stored().ageCohort, 0);
  EXPECT_EQ(CS_TDisplayConfig(3).ChartOptions.ageCohort, 0);
  ASSERT_TRUE(d.ForgetProjection(2));
  d.DisplayIndicator();
  EXPECT_EQ(d.Drawn().ageCohort, 1);
  EXPECT_EQ(d.Caption(), title);
  EXPECT_EQ(Stored().ageCohort, 0);

  // A group the user chose stays.
  Window k(18);
  k.config.SelectAgeCohort(2);
  k.Open();
  EXPECT_EQ(Stored().ageCohort, 3);
}

TEST_F(CSDisplayTest, QuickEntryShowsNoButtonsButTheProjectionListWhereAViewNeedsIt) {
  OpenProjections(1);
  for (bool easy : {false, true}) {
    SCOPED_TRACE(easy);
    Window chart(13, easy);
    CS_TDisplay& d = chart.Open();
    EXPECT_EQ(d.View(), CS_TDisplayView::Chart);
    EXPECT_EQ(d.Controls().ExpertPanel, !easy);
    EXPECT_EQ(d.Controls().BottomPanel, !easy);
    Window pie(3, easy);
    pie.config.SelectChartType(1);
    CS_TDisplay& e = pie.Open();
    EXPECT_EQ(e.Controls().ExpertPanel, !easy);
    EXPECT_TRUE(e.Controls().BottomPanel && e.Controls().PiePanel);
  }
  // The falling-coverage note of deaths prevented by intervention; while no coverage changes after the
  // impact base year nothing can be prevented, and the note says so and where coverage is entered.
  SetCSDecCoverage(1, true);
  Window w(5);
  EXPECT_TRUE(w.Open().Controls().NotePanel);
  const std::string unchanged = T(5204) + " (" + T(1399) + " > " + T(2303) + " > " + T(1677) + "): A.";
  // What the page counts follows (APageNamesItsYearsAndWhatItsNumbersCount).
  const std::string counted = " " + T(5282) + " 2010. " + T(5279);
  EXPECT_EQ(w.display->NoteText(), T(2720) + " " + unchanged + counted);
  const int last = GetCSFinalIndex(1);
  SetCSCoverage(1, 7, 2, last, GetCSCoverage(1, 7, 2, GetCSImpactBYIndex(1)) + 10);
  Window changed(5);
  changed.Open();
  EXPECT_EQ(changed.display->NoteText(), T(2720) + counted);
  SetCSDecCoverage(1, false);
  Window rising(5);
  rising.Open();
  EXPECT_EQ(rising.display->NoteText(), counted.substr(1));
}

// A page says which years it shows and what its numbers count: deaths prevented from the impact base year
// (the children's not being the difference between two projections' deaths), maternal deaths and their ratio
// from child survival's own ratio, abortions from child survival's ratio or from family planning as each
// projection chooses; the quick entry shows the note too. Tables and legends name projections by file.
TEST_F(CSDisplayTest, APageNamesItsYearsAndWhatItsNumbersCount) {
  OpenProjections(2);
  for (int p = 1; p <= 2; ++p) {
    GB_TPrjFileRec rec;
    GetGBPrjFile(p, rec);
    rec.Name = "Title of " + rec.Name;
    SetGBPrjFile(p, rec);
  }
  SetCSAbortCalcBirrane(2, true);
  const std::string prevented = T(5282) + " 2010.";
  const std::string maternal =
      T(5278) + " " + T(1399) + " > " + T(2303) + " > " + T(1694) + " > " + T(2048) + ".";
  const std::string abortion = T(1399) + " > " + T(2303) + " > " + T(1694) + " > " + T(1834);
  const struct {
    int id;
    int kind;  // chart kind item
    std::string caption, note;
  } cases[] = {
      {1, 0, T(132) + " (2003-2030)", ""},
      {2, 0, T(133) + " (2010-2030)", prevented + " " + T(5279)},
      {4, 0, T(135) + " (" + T(1672) + ") (2010-2030)", prevented + " " + T(5279)},
      {7, 0, T(2281) + " (2010-2030)", prevented + " " + maternal},
      {6, 0, T(2066) + " (2003-2030)", maternal},
      {11, 1, T(2065) + " (2003-2030)", maternal},
      {21, 0, T(2067) + " (2003-2030)",
       "Title of A: " + T(5276) + " " + abortion + ". Title of B: " + T(5277) + " (" + T(2050) + ": " +
           abortion + ")."},
      {16, 0, T(1698) + " (2003-2030)", ""},
      {17, 0, T(1732) + " - " + T(1735) + " (2003-2030)", ""},
      {13, 5, T(2071) + " (2003-2030)", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Coverage that changes, so that no note on unchanged coverage joins in.
    for (int p = 1; p <= 2; ++p) SetCSCoverage(p, 7, 1, kFinal, GetCSCoverage(p, 7, 1, kImpactBase) + 10);
    Store([](CS_TChartOptions& o) {
      o.FirstYear = 0;
      o.FinalYear = -1;
      o.ageCohort = 0;
    });
    Window w(c.id);
    w.config.SelectChartType(c.kind);
    CS_TDisplay& d = w.Open();
    EXPECT_EQ(d.Caption(), c.caption);
    EXPECT_EQ(d.NoteText(), c.note);
    EXPECT_EQ(d.Controls().NotePanel, !c.note.empty());
  }
  // All projections of one source: no names before the note.
  SetCSAbortCalcBirrane(1, true);
  Window both(21);
  both.Open();
  EXPECT_EQ(both.display->NoteText(), T(5277) + " (" + T(2050) + ": " + abortion + ").");
  // In the quick entry the bottom panel shows the note, without the buttons; the comparison's coverage is
  // held by design, so no note says that its coverage does not change.
  for (int y = 1; y <= kFinal; ++y) SetCSCoverage(2, 7, 1, y, GetCSCoverage(2, 7, 1, kImpactBase));
  Window quick(2, true);
  CS_TDisplay& q = quick.Open();
  EXPECT_TRUE(q.Controls().NotePanel && q.Controls().BottomPanel && !q.Controls().ExpertPanel);
  EXPECT_EQ(q.NoteText(), prevented + " " + T(5279));
  // A table of years and a chart name the projections by file, as the other modules' pages do; the summary
  // heads each projection's block with its title, as the other modules' summaries do.
  Store([](CS_TChartOptions& o) { o.ChartType = CS_ctTable; });
  Window table(13);
  table.Open();
  EXPECT_EQ(table.grid.Cell(0, 1), "A");
  Window summary(1);
  summary.Open();
  EXPECT_EQ(summary.grid.Cell(1, 0), "Title of A");
  Store([](CS_TChartOptions& o) { o.ChartType = CS_ctLine; });
  Window chart(13);
  chart.Open();
  EXPECT_EQ(chart.graph.Data.SubsetLabel(1), "B");
}

// A view of one projection (the ranking, a pie, a 3-D graph) speaks of that projection alone in its note: of
// its unchanged coverage, its falling coverage and where its abortions come from. A chart of every
// projection speaks of each.
TEST_F(CSDisplayTest, AViewOfOneProjectionSpeaksOfThatProjectionAlone) {
  OpenProjections(2);
  // Neither projection's coverage changes; B's is marked falling and takes its abortions from family
  // planning.
  SetCSDecCoverage(2, true);
  SetCSAbortCalcBirrane(2, true);
  const auto unchanged = [](const std::string& names) {
    return T(5204) + " (" + T(1399) + " > " + T(2303) + " > " + T(1677) + "): " + names + ".";
  };
  const std::string abortion = T(1399) + " > " + T(2303) + " > " + T(1694) + " > " + T(1834);
  const std::string ratio = T(5276) + " " + abortion + ".";
  const std::string fromFP = T(5277) + " (" + T(2050) + ": " + abortion + ").";
  const struct {
    int id;
    int kind;  // the chart kind's text: 1519 bars, 1524 a table, 1614 a pie, 1821 a 3-D graph
    int projection;
    std::string says, saysNot;
  } cases[] = {
      {CS_RedMortIntervIndicator, 1519, 1, unchanged("A"), "B"},
      {CS_RedMortIntervIndicator, 1519, 2, unchanged("B"), "A"},
      {5, 1614, 1, unchanged("A"), T(2720)},
      {5, 1614, 2, T(2720) + " " + unchanged("B"), "A"},
      {5, 1524, 1, T(2720) + " " + unchanged("A, B"), ""},
      {4, 1821, 2, unchanged("B"), "A"},
      {4, 1524, 2, unchanged("A, B"), ""},
      {21, 1614, 1, ratio, T(5277)},
      {21, 1614, 2, fromFP, T(5276)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " kind " + std::to_string(c.kind) + " of " +
                 std::to_string(c.projection));
    Window w(c.id);
    w.config.SelectChartType(ItemOf(w.config.ChartTypes, T(c.kind)));
    w.config.SelectProjection(c.projection - 1);
    CS_TDisplay& d = w.Open();
    EXPECT_NE(d.NoteText().find(c.says), std::string::npos) << d.NoteText();
    if (!c.saysNot.empty()) {
      EXPECT_EQ(d.NoteText().find(c.saysNot), std::string::npos) << d.NoteText();
    }
  }
}

// Every display of deaths prevented says that none are while no coverage changes after the impact base year,
// and no display says so once one does: any intervention, any age, raised or lowered, in the first year
// after the impact base year, the last year, or the impact base year itself (the years after it then
// differ from it). A change before the impact base year is no such change.
TEST_F(CSDisplayTest, DeathsPreventedSayNoneArePreventedOnlyWhileNoCoverageChanges) {
  OpenProjections(1);
  const int base = GetCSImpactBYIndex(1), last = GetCSFinalIndex(1);
  ASSERT_EQ(base, kImpactBase);
  const auto unchanged = [](int id) {
    Window w(id);
    w.Open();
    return w.display->NoteText().find(T(5204)) != std::string::npos;
  };
  const int prevented[] = {2, 4, 5, 7, 9, 10, CS_RedMortIntervIndicator};
  for (int id : prevented) EXPECT_TRUE(unchanged(id)) << id;
  struct TChange {
    int Intervention, Age, Year;
    bool Changes;
  };
  const TChange changes[] = {{1, 0, base + 1, true},
                             {CS_NumInterventions, 5, last, true},
                             {30, 3, base + 1, true},
                             {7, 2, base, true},
                             {7, 2, base - 3, false}};
  for (const TChange& c : changes) {
    SCOPED_TRACE("intervention " + std::to_string(c.Intervention) + ", age " + std::to_string(c.Age) +
                 ", year index " + std::to_string(c.Year));
    const double was = GetCSCoverage(1, c.Intervention, c.Age, c.Year);
    // Raised, and lowered where there is coverage to lower.
    for (const double to : {was + 10, was / 2}) {
      if (to == was) continue;
      SetCSCoverage(1, c.Intervention, c.Age, c.Year, to);
      for (int id : prevented) EXPECT_EQ(unchanged(id), !c.Changes) << id << " at " << to;
      SetCSCoverage(1, c.Intervention, c.Age, c.Year, was);
    }
  }
}

TEST_F(CSDisplayTest, AWindowWhoseProjectionsWereClosedShowsTheNoDataLabel) {
  OpenProjections(2);
  SetCSDeathsByCauseResults(1, 1, 0, 4, 5);  // the pie's first year, 2003
  Store([](CS_TChartOptions& o) {
    o.ChartType = CS_ctPie;
    o.CurrentProj = 2;
  });
  Window w(3);
  CS_TDisplay& d = w.Open();
  ASSERT_EQ(d.Projections.Count(), 2);
  EXPECT_EQ(d.CurPiYear(), 4);
  CloseProjection(2);
  // The list still offered the second projection when the user chose it.
  d.ProjCBChange(1);
  EXPECT_TRUE(d.Controls().NoData);
  EXPECT_FALSE(d.Controls().Pie);
  EXPECT_TRUE(d.Controls().PiePanel);
  EXPECT_EQ(d.NoDataText(), T(4020));
  EXPECT_EQ(d.Projections.Items, (std::vector<std::string>{"A"}));
  d.ProjCBChange(0);
  EXPECT_FALSE(d.Controls().NoData);

  CloseAllProjections();
  EXPECT_FALSE(d.NextBtnClick());
  EXPECT_FALSE(d.PrevBtnClick());
  EXPECT_TRUE(d.Controls().NoData);
  d.DisplayIndicator();
  EXPECT_TRUE(d.Controls().NoData);
  EXPECT_TRUE(d.Projections.Items.empty());
  EXPECT_TRUE(d.GetPrintDescription().empty());
  EXPECT_FALSE(d.Print());
}

TEST_F(CSDisplayTest, ATableIsPrintedWithEachProjectionsTitleAndFileAndCopied) {
  OpenProjections(2);
  Store([](CS_TChartOptions& o) { o.ChartType = CS_ctTable; });
  Window w(21);
  CS_TDisplay& d = w.Open();
  EXPECT_EQ(d.GetPrintDescription(), (std::vector<std::string>{T(343) + " = A", T(344) + " = A", " ",
                                                               T(343) + " = B", T(344) + " = B", " "}));
  GB_TRecordingGridPrinter printer;
  GB_IGridPrinter* previous = SetGBGridPrinter(&printer);
  EXPECT_TRUE(d.Print());
  SetGBGridPrinter(previous);
  ASSERT_EQ(printer.printed.size(), 1u);
  EXPECT_EQ(printer.printed[0].Header, T(2067) + " (2003-2030)");
  GB_TScopedClipboard clipboard;
  d.CopyAll();
  EXPECT_NE(clipboard.clipboard.text.find(T(2069)), std::string::npos);
}

}  // namespace
}  // namespace csdisplaytest
