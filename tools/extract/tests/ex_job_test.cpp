// The extract job on saved model projections: listing (duplicates, what the tree offers), picking
// indicators, processing into the CSV files (rows by area and sex, modules a projection lacks, projections
// that cannot be read) and the scheduled run.

#include "tools/extract/ex_job.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "framework/batch_log.h"
#include "framework/settings.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_indicators_table.h"
#include "modules/demography/indicators/qm_indicator_values.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "platform/core/csv.h"
#include "platform/core/number_text.h"
#include "testsupport/reference_fixture.h"
#include "testsupport/test_env.h"
#include "tools/uncertainty/hz_data.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_file.h"

namespace {

using qmmoduletest::T;

class ExJobTest : public qmmoduletest::QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    UseShippedQMFolder();
  }
  void TearDown() override {
    SetGBHalvSchedActive(false);
    SetGBBatchLogHook({});
    QMModuleTest::TearDown();
  }
  // Saves a calculated-ready projection of the demography (and the given modules) and closes it.
  std::string Saved(const std::string& name, int first, int final, std::initializer_list<int> others = {}) {
    const int p = NewProjection(name, first, final, others);
    FillInputs(p);
    EXPECT_TRUE(SaveProjection(p));
    CloseAllProjections();
    return Doc(name + ".PJN");
  }
  // The tree node of module m and indicator id.
  int Node(const TEXJob& job, int m, int id) {
    const TIndObject* o = job.IndList.getIndObject(m, id);
    return o ? o->AbsoluteIndex : -1;
  }
  std::vector<std::string> Lines(const std::string& f) {
    return testsupport::CrLfLines(testsupport::ReadFileBytes(f));
  }
};

TEST_F(ExJobTest, ListingReadsEachProjectionOnceAndClosesIt) {
  const std::string a = Saved("A", 2000, 2010), b = Saved("B", 1995, 2012);
  TEXJob job;
  presenter_->Expect(T(2781) + " " + a, GB_ButtonFirst, false, T(1494));
  job.AddProjections({a, b, a});
  EXPECT_EQ(job.FileNames, (std::vector<std::string>{a, b}));
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_EQ(job.NumProjsText, "2");
  EXPECT_EQ(job.MinYear, 1995);
  EXPECT_EQ(job.MaxYear, 2012);
  const TProjObject* pa = job.ProjList.getProj(a);
  ASSERT_NE(pa, nullptr);
  EXPECT_EQ(pa->title, "A");
  EXPECT_EQ(pa->firstyear, 2000);
  EXPECT_EQ(pa->finalyear, 2010);
  EXPECT_EQ(pa->ModIdSet, (Ex_ByteSet{1}));
  // The tree holds the demography alone, without its HIV categories.
  ASSERT_GT(job.IndList.Count(), 1);
  EXPECT_EQ(job.IndList.getIndObjectAt(0)->ModId, 1);
  EXPECT_EQ(job.IndList.getIndObjectAt(0)->Text, T(1477));
  EXPECT_EQ(job.IndList.getIndObject(1, 34), nullptr);
  for (int i = 0; i < job.IndList.Count(); ++i) EXPECT_EQ(job.IndList.getIndObjectAt(i)->AbsoluteIndex, i);

  job.RemoveProjections({0});
  EXPECT_EQ(job.FileNames, (std::vector<std::string>{b}));
  EXPECT_EQ(job.MinYear, 1995);
  EXPECT_EQ(job.MaxYear, 2012);
}

TEST_F(ExJobTest, PickingIndicatorsAddsLeavesOnceAndIndicator207TakesMethods2456) {
  TEXJob job;
  job.AllModIds = Ex_ByteSet{1, 3};
  job.ActiveMethods = Ex_ByteSet{1, 2, 3, 4, 5, 6};
  job.BuildIndicatorTree();
  const int fp207 = Node(job, 3, 207), fp206 = Node(job, 3, 206), pop = Node(job, 1, 1);
  ASSERT_GE(fp207, 0);
  ASSERT_GE(fp206, 0);
  ASSERT_GE(pop, 0);
  // The module node 0 and a section node add nothing; a second pick of 207 adds nothing.
  job.AddIndicators({0, job.IndList.getIndObject(pop)->AbsoluteIndex - 1, fp207, pop, fp206});
  job.AddIndicators({fp207});
  ASSERT_EQ(job.SelIndList.Count(), 3);
  // Added from the last selected node to the first.
  EXPECT_EQ(job.SelIndList.getIndObjectAt(0)->IndId, 206);
  EXPECT_EQ(job.SelIndList.getIndObjectAt(0)->chartOptions.MethodSet, (Ex_ByteSet{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(job.SelIndList.getIndObjectAt(1)->IndId, 1);
  EXPECT_TRUE(job.SelIndList.getIndObjectAt(1)->chartOptions.MethodSet.Empty());
  EXPECT_EQ(job.SelIndList.getIndObjectAt(2)->IndId, 207);
  EXPECT_EQ(job.SelIndList.getIndObjectAt(2)->chartOptions.MethodSet, (Ex_ByteSet{2, 4, 5, 6}));
}

TEST_F(ExJobTest, TheOutputBoxRules) {
  TEXJob job;
  job.SetTranspose(true);
  EXPECT_TRUE(job.FormExcel);
  job.SetFormExcel(false);
  EXPECT_FALSE(job.Transpose);
}

// Processing: two projections, one starting later; a demography indicator by area and sex with the split
// in use (nine rows), a family-planning indicator neither has (nothing), the total population (one row).
TEST_F(ExJobTest, ProcessingWritesEachSeriesOfEachReadableProjection) {
  const std::string a = Saved("A", 2000, 2010), b = Saved("B", 2005, 2010), c = Saved("C", 2000, 2010);
  TEXJob job;
  job.AddProjections({a, b, c});
  job.ProjList.getProj(a)->QMUrbanUse = true;  // as a projection with the urban/rural split
  job.AllModIds += Ex_ByteSet{3};
  job.BuildIndicatorTree();
  job.AddIndicators({Node(job, 3, 203), Node(job, 1, 2), Node(job, 1, 1)});
  ASSERT_EQ(job.SelIndList.Count(), 3);
  TIndObject& byAreaAndSex = *job.SelIndList.getIndObjectAt(1);
  ASSERT_EQ(byAreaAndSex.IndId, 2);
  byAreaAndSex.chartOptions.RegBool = 1;
  byAreaAndSex.chartOptions.SexBool = 1;
  job.SetTranspose(true);
  job.SetDataList(true);
  // C cannot be read any more when the run comes to it.
  std::ofstream(c, std::ios::binary | std::ios::trunc) << "not a projection\r\n";
  presenter_->Expect(T(1364), GB_ButtonFirst, false, T(1360));
  std::vector<int> progress;
  job.Progress = [&](int pos, int max) {
    EXPECT_EQ(max, 4 * 3 + 8);
    progress.push_back(pos);
  };
  ASSERT_TRUE(job.Process(Doc("result.csv")));
  EXPECT_EQ(job.CompletionText, T(2928));
  EXPECT_EQ(GetGBFinalProj(), 0);
  const auto csv = Lines(Doc("result.csv"));
  // Header, A: 1 + 9 rows, B: 1 + 3 (total area only without the split, whatever the options say).
  ASSERT_EQ(csv.size(), 1u + 10 + 4);
  EXPECT_NE(csv[1].find(",\"" + T(355) + "\"," + T(310) + "; " + T(315) + ","), std::string::npos) << csv[1];
  EXPECT_NE(csv[2].find(",\"" + T(357) + "\"," + T(310) + "; " + T(315) + ","), std::string::npos) << csv[2];
  EXPECT_NE(csv[10].find(",\"" + T(357) + "\"," + T(1539) + "; " + T(314) + ","), std::string::npos)
      << csv[10];
  EXPECT_EQ(csv[11].substr(0, b.size()), b);
  // B starts in 2005: five empty cells before its first value.
  EXPECT_NE(csv[11].find("\"," + T(310) + "; " + T(315) + ",,,,,,"), std::string::npos) << csv[11];
  EXPECT_EQ(csv[11].find(",,,,,,,"), std::string::npos);
  EXPECT_NE(csv[14].find(",\"" + T(357) + "\"," + T(310) + "; " + T(314) + ","), std::string::npos)
      << csv[14];
  // The data list: two header lines, then one line per series and year.
  EXPECT_EQ(Lines(Doc("result_DataList.csv")).size(), 2u + 10 * 11 + 4 * 6);
  EXPECT_EQ(job.OutputFiles, (std::vector<std::string>{Doc("result.csv"), Doc("result_DataList.csv"),
                                                       Doc("result_Trans1.csv")}));
  // The window's completion line says where they went, and that neither projection read has the module
  // of the family-planning indicator (C could not be read: it is not named).
  EXPECT_EQ(job.CompletionLine(), T(2928) + " " + T(5119) + " " + Doc("result.csv") + ", " +
                                      Doc("result_DataList.csv") + ", " + Doc("result_Trans1.csv") + "\n" +
                                      T(5409) + " A: " + T(1463) + "; B: " + T(1463));
  EXPECT_EQ(Lines(Doc("result_Trans1.csv")).size(), 1u + 2 * 11);
}

TEST_F(ExJobTest, TheFilesHoldTheValuesTheDisplayShows) {
  // A population of about 166 million: its totals are not whole numbers in Single.
  const int p = NewProjection("Big", 2000, 2005);
  FillInputs(p);
  for (int g = 0; g <= 17; ++g)
    for (int s = 0; s <= 2; ++s) SetQMPop(p, 1, 0, s, g, GetQMPop(p, 1, 0, s, g) * 10000.37);
  ASSERT_TRUE(QMCalcDriver(true, p));
  QM_TIndicatorValues values;
  std::string title;
  GetQMIndicatorData(1, 1, 0, 0, 0, title, values, 1, 6);
  const int decimals = GetQMIndicatorDecimals(1);
  ASSERT_TRUE(SaveProjection(p));
  CloseAllProjections();

  TEXJob job;
  job.AddProjections({Doc("Big.PJN")});
  job.BuildIndicatorTree();
  job.AddIndicators({Node(job, 1, 1)});
  job.SetFormExcel(true);
  job.SetDataList(true);
  ASSERT_TRUE(job.Process(Doc("out.csv")));
  const auto csv = Lines(Doc("out.csv"));
  const auto list = Lines(Doc("out_DataList.csv"));
  ASSERT_EQ(csv.size(), 2u);
  ASSERT_EQ(list.size(), 2u + 6);
  int unlikeSingle = 0;
  for (int y = 1; y <= 6; ++y) {
    const std::string shown = plat::FormatFixed(values(1, y, 0), 10, decimals);
    unlikeSingle += shown != plat::FormatFixed(static_cast<float>(values(1, y, 0)), 10, decimals);
    EXPECT_NE(csv[1].find("," + shown + ","), std::string::npos) << shown << " in " << csv[1];
    EXPECT_EQ(list[1 + static_cast<size_t>(y)].substr(list[1 + static_cast<size_t>(y)].rfind(',') + 1),
              shown);
  }
  EXPECT_GT(unlikeSingle, 0);
}

// A value the model does not estimate is left empty, never written as 0: the orphans of a projection's first
// five years (an AIDS-impact indicator and the orphan rows by age) and family planning's lives saved by
// post-abortion care, which are not calculated. The population beside the orphan rows is there every year.
TEST_F(ExJobTest, WhatTheModelDoesNotEstimateIsLeftEmpty) {
  std::filesystem::create_directory_symlink(testsupport::ShippedProgramFolder() + "wz", ProgramDir() + "wz");
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya", 2020, 2030, {GB_ModFamilyPlanning, GB_ModAIDSImpact}), 1);
  ASSERT_TRUE(SaveProjection(1));
  CloseAllProjections();
  TEXJob job;
  job.AddProjections({Doc("Kenya.PJN")});
  job.AddIndicators({Node(job, Ex_ModAIDSImpact, 125), Node(job, Ex_ModAIDSImpact, 126),
                     Node(job, Ex_ModFamilyPlanning, 226)});
  ASSERT_EQ(job.SelIndList.Count(), 3);
  job.SetFormExcel(true);
  job.SetDataList(true);
  ASSERT_TRUE(job.Process(Doc("out.csv")));

  // The Excel form: file, title, country, module, indicator, label, then 2020..2030.
  const auto csv = plat::ParseCsv(testsupport::ReadFileBytes(Doc("out.csv")));
  ASSERT_EQ(csv.size(), 1u + 1 + 12 * 3 + 12 * 18 + 1);
  int population = 0;
  const std::vector<std::string>* allOrphans = nullptr;
  for (size_t r = 1; r < csv.size(); ++r) {
    const std::vector<std::string>& line = csv[r];
    ASSERT_GE(line.size(), 6u + 11);
    SCOPED_TRACE(line[4] + " " + line[5]);
    const bool fp = line[4] == T(744), pop = line[5].rfind(T(356), 0) == 0;
    population += pop;
    if (line[4] == T(83) && line[5].empty()) allOrphans = &line;
    for (size_t y = 0; y < 11; ++y) {
      const std::string& cell = line[6 + y];
      const bool estimated = pop || (!fp && y >= 5);
      EXPECT_EQ(!cell.empty(), estimated) << 2020 + y << ": \"" << cell << "\"";
    }
  }
  EXPECT_EQ(population, 3 + 18);
  // All orphans (125), from 2025 on, are counts.
  ASSERT_NE(allOrphans, nullptr);
  const std::string& count = (*allOrphans)[6 + 5];
  EXPECT_GT(plat::TryParseDouble(count.substr(count.find_first_not_of(' '))).value_or(0), 1000);

  // The data list: every series and year has its line; a value not estimated is empty.
  const auto list = Lines(Doc("out_DataList.csv"));
  ASSERT_EQ(list.size(), 2u + (1 + 12 * 3 + 12 * 18 + 1) * 11);
  const std::string orphans = T(83) + " " + T(1516) + " 0-5,";
  int empty = 0;
  for (const std::string& line : list) {
    if (line.find(orphans) == std::string::npos) continue;
    const std::string year = line.substr(line.find(orphans) + orphans.size(), 4);
    EXPECT_EQ(line.back() == ',', year < "2025") << line;
    empty += line.back() == ',';
  }
  EXPECT_EQ(empty, 5);
}

TEST_F(ExJobTest, NoOutputChosenWritesNothing) {
  TEXJob job;
  job.AddProjections({Saved("A", 2000, 2010)});
  presenter_->Expect(T(2789), GB_ButtonFirst, false, T(1494));
  EXPECT_FALSE(job.Process(Doc("none.csv")));
  EXPECT_FALSE(std::filesystem::exists(Doc("none.csv")));
}

TEST_F(ExJobTest, SavedListsOpenAgainWithTheirSelection) {
  const std::string a = Saved("A", 2000, 2010);
  {
    TEXJob job;
    job.AddProjections({a});
    job.AddIndicators({Node(job, 1, 1)});
    job.SetFormExcel(true);
    ASSERT_TRUE(job.SaveEXFile(Doc("list.EX")));
  }
  TEXJob job;
  ASSERT_TRUE(job.OpenEXFile(Doc("list.EX")));
  EXPECT_EQ(job.FileNames, (std::vector<std::string>{a}));
  EXPECT_EQ(job.EXFilePath, Doc("list.EX"));
  ASSERT_EQ(job.SelIndList.Count(), 1);
  EXPECT_EQ(job.SelIndList.getIndObjectAt(0)->Text, T(355));
  EXPECT_EQ(job.SelIndList.getIndObjectAt(0)->AbsoluteIndex, Node(job, 1, 1));
  EXPECT_TRUE(job.FormExcel);
  EXPECT_FALSE(job.DataList);
}

// A scheduled run writes the data list the scheduler names; the Excel form and the transposition, which
// would need a file the run never opens, are switched off and logged. A failure sets ExtractError.
TEST_F(ExJobTest, AScheduledRunWritesOnlyTheDataListAndLogsWhatItLeftOut) {
  const std::string a = Saved("A", 2000, 2010);
  {
    TEXJob job;
    job.AddProjections({a});
    job.AddIndicators({Node(job, 1, 1)});
    job.SetTranspose(true);
    job.SetDataList(true);
    ASSERT_TRUE(job.SaveEXFile(Doc("batch.EX")));
  }
  std::vector<std::string> log;
  GB_TBatchLogHook hook;
  hook.GetHalvSchedLogFN = [] { return std::string("log"); };
  hook.GetHZRegionName = [] { return std::string("R"); };
  hook.GetHZCountryName = [] { return std::string("C"); };
  hook.WriteHZLogLine = [&](const std::string&, const std::string&, const std::string&,
                            const std::string& m) { log.push_back(m); };
  SetGBBatchLogHook(hook);
  InitHZVariables();
  SetHZExListCSVFN(Doc("Result List.csv"));
  SetHZRegionsInputFName("regions.csv");
  SetGBHalvSchedActive(true);
  EXPECT_TRUE(RunEXBatch(Doc("batch.EX")));
  EXPECT_FALSE(GetHZExtractError());
  EXPECT_EQ(log, (std::vector<std::string>{T(4500)}));
  const auto lines = Lines(Doc("Result List.csv"));
  ASSERT_EQ(lines.size(), 2u + 11);
  EXPECT_EQ(lines[0].substr(0, T(2918).size() + 7 + T(2919).size() + 2 + 11),
            T(2918) + " 3.56  " + T(2919) + "  regions.csv");
  EXPECT_FALSE(std::filesystem::exists(Doc("batch.csv")));

  // A listed projection that cannot be read is logged and fails the step; the others are written.
  std::filesystem::remove(a);
  log.clear();
  EXPECT_FALSE(RunEXBatch(Doc("batch.EX")));
  EXPECT_TRUE(GetHZExtractError());
  // The unreadable projection, its indicator that no listed projection offers, the outputs left out.
  EXPECT_EQ(log, (std::vector<std::string>{T(1364), T(4507) + " 1,1", T(4500)}));

  SetHZExtractError(false);
  log.clear();
  EXPECT_FALSE(RunEXBatch(Doc("missing.EX")));
  EXPECT_TRUE(GetHZExtractError());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], T(4502) + " " + Doc("missing.EX"));
}

}  // namespace

namespace {

// An uncertainty file beside a projection offers its indicators; each is written as its lower bound,
// median and upper bound.
TEST_F(ExJobTest, AnUncertaintyFileBesideTheProjectionGivesThreeBoundRows) {
  const std::string pjn = Saved("U", 2000, 2010);
  ASSERT_TRUE(CreateUAData(1, 2000, 2010, Doc("U.UA")));
  TUAData& d = UAData(1);
  d.NumIterations = 5;
  d.ProjectionValid = true;
  for (int k = 0; k <= 5; ++k)
    for (int id = 1; id <= UAResultIndicators; ++id)
      for (int y = 1; y <= d.FinalIndex; ++y) d.CalcResult(k, id, y) = static_cast<float>(k + id * 100 + y);
  SortUAResults();
  WriteUADataFile(1, Doc("U.UA"));
  FreeAllUAData();

  TEXJob job;
  job.AddProjections({pjn});
  EXPECT_TRUE(job.ProjList.getProj(pjn)->ModIdSet.Contains(Ex_ModUncertainty));
  EXPECT_TRUE(job.RunUAEnabled);
  int node = -1;
  for (int i = 0; i < job.IndList.Count() && node < 0; ++i)
    if (job.IndList.getIndObjectAt(i)->ModId == Ex_ModUncertainty &&
        job.IndList.getIndObjectAt(i)->IndId != 0)
      node = i;
  ASSERT_GE(node, 0);
  job.AddIndicators({node});
  job.SetFormExcel(true);
  ASSERT_TRUE(job.Process(Doc("ua.csv")));
  const auto csv = Lines(Doc("ua.csv"));
  ASSERT_EQ(csv.size(), 4u);
  const std::string text = "\"" + job.SelIndList.getIndObjectAt(0)->Text + "\",";
  EXPECT_NE(csv[1].find(text + T(1335) + ","), std::string::npos) << csv[1];
  EXPECT_NE(csv[2].find(text + T(1337) + ","), std::string::npos) << csv[2];
  EXPECT_NE(csv[3].find(text + T(1336) + ","), std::string::npos) << csv[3];
  EXPECT_EQ(UADataExists(1), false);
}

}  // namespace

namespace {

// AIDS impact's special rows: HIV population by sex and five-year group (3 x 17), and the orphans by kind
// in three age groups and by single age 0..17 (12 x 3 + 12 x 18).
TEST_F(ExJobTest, HIVByAgeAndOrphanRows) {
  const int p = NewProjection("H", 2000, 2010, {GB_ModAIDSImpact});
  FillInputs(p);
  SetQMPrevIncID(p, 0);
  for (int y = 4; y <= 11; ++y) SetQMAdultPrevalence(p, y, 0.5 * (y - 3));
  ASSERT_TRUE(SaveProjection(p));
  CloseAllProjections();
  TEXJob job;
  job.AddProjections({Doc("H.PJN")});
  const TIndObject* hiv = job.IndList.getIndObject(Ex_ModAIDSImpact, 35);
  const TIndObject* orphans = job.IndList.getIndObject(Ex_ModAIDSImpact, 126);
  ASSERT_NE(hiv, nullptr);
  ASSERT_NE(orphans, nullptr);
  job.AddIndicators({hiv->AbsoluteIndex, orphans->AbsoluteIndex});
  job.SetFormExcel(true);
  ASSERT_TRUE(job.Process(Doc("hiv.csv")));
  const auto csv = Lines(Doc("hiv.csv"));
  ASSERT_EQ(csv.size(), 1u + 3 * 17 + 12 * 3 + 12 * 18);
  // Picked last, written first: the orphans, then the HIV population.
  EXPECT_NE(csv[1].find("\"," + T(83) + " " + T(1516) + " 0-5,"), std::string::npos) << csv[1];
  EXPECT_NE(csv[25].find("\"," + T(67) + T(1516) + " 0-5,"), std::string::npos) << csv[25];
  EXPECT_NE(csv[252].find("\"," + T(356) + " " + T(192) + " 17,"), std::string::npos) << csv[252];
  EXPECT_NE(csv[253].find("\", 0-4 ; " + T(315) + ","), std::string::npos) << csv[253];
  EXPECT_NE(csv.back().find("\", 80+; " + T(314) + ","), std::string::npos) << csv.back();
}

// The orphan rows against values computed independently of the tool (reference/ex_orphans_reference.py):
// counts that differ at every age 0..17, the edges of each age group included, summed into the groups
// 0-5, 6-11 and 12-17 and given by single age, for each of the twelve kinds. The orphans of the first five
// years are not estimated: whatever the counts hold there, those values are left out, the population not.
TEST_F(ExJobTest, OrphanRowsByAgeGroupAndSingleAgeMatchTheReference) {
  ASSERT_EQ(NewProjection("O", 2000, 2006, {GB_ModAIDSImpact}), 1);
  std::vector<TEXLabelledRow> rows;
  using Fields = testsupport::TReferenceFields<int>;
  const auto result = [&rows](size_t first) {
    return [&rows, first](const testsupport::TRefIndexes& i) {
      // Group rows: kind 1..12 by last age 5, 11, 17; single ages after the 36 group rows.
      const size_t r = first == 0 ? static_cast<size_t>((i[0] - 1) * 3 + i[1] / 6)
                                  : first + static_cast<size_t>((i[0] - 1) * 18 + i[1]);
      return rows.at(r).Row.at(static_cast<size_t>(i[2] - 1));
    };
  };
  const Fields fields = {
      {"AgeLastBDay", testsupport::RefInput<int>([](const testsupport::TRefIndexes& i, double v) {
         SetZRAgeLastBDay(1, i[0], i[1], i[2], static_cast<float>(v));
       })},
      {"Orphans", testsupport::RefInput<int>([](const testsupport::TRefIndexes& i, double v) {
         SetZROrphans(1, i[0], i[1], i[2], static_cast<float>(v));
       })},
      {"BigPop", testsupport::RefInput<int>([](const testsupport::TRefIndexes& i, double v) {
         SetQMBigPop(1, i[0], 0, 0, i[1], v);
       })},
      {"Group", testsupport::RefResult<int>(result(0))},
      {"Age", testsupport::RefResult<int>(result(36))},
  };
  int none = 0;
  const auto expected = testsupport::LoadReference(
      testsupport::ReferenceFile("tools/extract/tests/reference/ex_orphans_reference.txt"), fields, none);
  ASSERT_EQ(expected.size(), 11u * (3 + 18) * 2 + (3u + 18) * 7);
  rows = EXOrphanRows(1, 7);
  ASSERT_EQ(rows.size(), 12u * 3 + 12u * 18);
  EXPECT_EQ(testsupport::CompareWithReference(expected, fields, none, 1e-9), 0);
  for (size_t r = 0; r < rows.size(); ++r) {
    const bool population = (r >= 33 && r < 36) || r >= 36 + 11 * 18;  // kind 12
    for (size_t y = 0; y < 5; ++y) EXPECT_EQ(std::isnan(rows[r].Row[y]), !population) << rows[r].Label << y;
  }
  // Years past the projection stay 0.
  EXPECT_EQ(rows.front().Row[7], 0);
}

}  // namespace
