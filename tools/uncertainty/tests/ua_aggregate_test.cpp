// The aggregate uncertainty without a window, on two small saved projections with an epidemic and ".UA"
// files of known values: one file aggregates to itself, two files add up (counts summed, rates weighted by
// their populations, only in the years both cover), the refused files and lists, regions grouped by name
// wherever their rows stand, the ".AUA" list file and the export names.

#include "tools/uncertainty/ua_aggregate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "framework/batch_log.h"
#include "framework/projection_file.h"
#include "framework/settings.h"
#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "platform/core/clock.h"
#include "testsupport/test_env.h"
#include "tools/uncertainty/hz_data.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_file.h"

namespace {

using qmmoduletest::T;

// The value a test ".UA" file holds for iteration k, indicator id, calendar year; `scale` tells files
// apart.
float FileValue(double scale, int k, int id, int year) {
  return static_cast<float>(scale * (1 + 0.01 * k + 0.1 * id + 0.001 * (year - 2000)));
}

class UAAggregateTest : public qmmoduletest::QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    UseShippedQMFolder();
  }
  void TearDown() override {
    FreeAllUAData();
    QMModuleTest::TearDown();
  }

  // A saved projection with AIDS impact and an epidemic, its population scaled by popScale, and its
  // ".UA" file of n iterations whose values are FileValue(scale, ...). Answers the ".UA" name; no
  // projection stays open.
  std::string MakeCountry(const std::string& name, int first, int final, double popScale, double scale,
                          int n = 7) {
    const int p = NewProjection(name, first, final, {GB_ModAIDSImpact});
    EXPECT_EQ(p, 1);
    FillInputs(p);
    for (int g = 0; g <= 17; ++g)
      for (int s = 0; s <= 2; ++s) SetQMPop(p, 1, 0, s, g, GetQMPop(p, 1, 0, s, g) * popScale);
    SetQMPrevIncID(p, 1);
    for (int y = 1; y <= GetQMFinalIndex(p); ++y) SetQMIncidenceInput(p, y, 0.3 * popScale);
    EXPECT_TRUE(SaveProjection(p));
    CloseAllProjections();
    const std::string ua = Doc(name + ".UA");
    EXPECT_TRUE(CreateUAData(1, first, final, ua));
    TUAData& d = UAData(1);
    d.NumIterations = n;
    d.ProjectionValid = true;
    for (int k = 1; k <= n; ++k)
      for (int id = 1; id <= 21; ++id)
        for (int y = 1; y <= d.FinalIndex; ++y)
          d.CalcResult(k, id, y) = FileValue(scale, k, id, first + y - 1);
    WriteUADataFile(1, ua);
    FreeAllUAData();
    return ua;
  }

  // The populations the rates of a country are weighted by in a calendar year, from its own calculation:
  // [0] both sexes 15-49, [1] both sexes 15-49 not infected.
  std::array<double, 2> CountryWeights(const std::string& ua, int year) {
    EXPECT_TRUE(ReadProjectionFile(Doc(std::filesystem::path(ua).stem().string() + ".PJN")));
    EXPECT_TRUE(ZRCalcDriver(true, 0));
    const int y = year - GetQMFirstYear(1) + 1;
    double pop = 0, hiv = 0;
    for (int g = 4; g <= 10; ++g)
      for (int s = 1; s <= 2; ++s) {
        pop += GetQMPop(1, y, 0, s, g);
        hiv += GetQMHIV(1, y, s, g);
      }
    CloseAllProjections();
    return {pop, pop - hiv};
  }
};

TEST_F(UAAggregateTest, OneFileAggregatesToItself) {
  const std::string a = MakeCountry("Alpha", 2000, 2020, 1, 1);
  TUAAggregateJob job;
  int steps = 0;
  job.Step = [&] { ++steps; };
  ASSERT_TRUE(job.AggregateFileList({a}));
  EXPECT_EQ(job.FilesAdded(), 1);
  EXPECT_EQ(steps, TUAAggregateJob::ProgressSteps(1, 1) - 1);
  ASSERT_EQ(GetGBFinalProj(), 1);  // the first file's projection stays open
  const TUAData& d = UAData(1);
  EXPECT_EQ(d.FirstYear, 2000);
  EXPECT_EQ(d.FinalIndex, 21);
  EXPECT_EQ(d.NumIterations, 7);  // the files' own count, not the default 1000
  EXPECT_TRUE(d.ProjectionValid);
  EXPECT_TRUE(d.SortingValid);
  for (int k = 1; k <= 7; ++k)
    for (int id = 1; id <= 21; ++id)
      for (int y = 1; y <= 21; ++y)
        ASSERT_NEAR(d.CalcResult(k, id, y), FileValue(1, k, id, 1999 + y), 2e-6)
            << k << " " << id << " " << y;
  // Iteration 0 is the freshly calculated base, and the median is rescaled to it.
  EXPECT_GT(d.CalcResult(0, 1, 21), 0);
  EXPECT_FLOAT_EQ(d.SortedCalcResult(GetUABoundIndex(2), 1, 21), d.CalcResult(0, 1, 21));
}

TEST_F(UAAggregateTest, TwoFilesAddCountsAndWeightRatesByPopulationInTheYearsBothCover) {
  const std::string a = MakeCountry("Alpha", 2000, 2020, 1, 1);
  const std::string b = MakeCountry("Beta", 2005, 2025, 3, 2);
  const auto wa = CountryWeights(a, 2010), wb = CountryWeights(b, 2010);
  ASSERT_GT(wb[0], 2 * wa[0]);
  ASSERT_LT(wb[1], wb[0]);  // Beta has people living with HIV
  TUAAggregateJob job;
  ASSERT_TRUE(job.AggregateFileList({a, b}));
  EXPECT_EQ(job.FilesAdded(), 2);
  const TUAData& d = UAData(1);
  EXPECT_EQ(d.FirstYear, 2000);  // the first file's years
  EXPECT_EQ(d.FinalYear, 2020);
  const int k = 3, y2010 = 11, y2003 = 4;
  // A count: the plain sum where both cover the year, the first file alone before the second starts.
  EXPECT_FLOAT_EQ(d.CalcResult(k, 1, y2010), FileValue(1, k, 1, 2010) + FileValue(2, k, 1, 2010));
  EXPECT_FLOAT_EQ(d.CalcResult(k, 1, y2003), FileValue(1, k, 1, 2003));
  // Adult prevalence (id 5): weighted by the population 15-49; incidence (id 20): by those not infected.
  const auto mean = [&](int id, int w) {
    return (FileValue(1, k, id, 2010) * wa[w] + FileValue(2, k, id, 2010) * wb[w]) / (wa[w] + wb[w]);
  };
  EXPECT_NEAR(d.CalcResult(k, 5, y2010), mean(5, 0), 1e-5);
  EXPECT_NEAR(d.CalcResult(k, 20, y2010), mean(20, 1), 1e-5);
  // The first file alone: its own rate back.
  EXPECT_NEAR(d.CalcResult(k, 5, y2003), FileValue(1, k, 5, 2003), 1e-5);
}

// The faults mended: each case, what it is refused with, and that nothing half-done is left.
TEST_F(UAAggregateTest, RefusedFilesAndLists) {
  const std::string a = MakeCountry("Alpha", 2000, 2020, 1, 1, 7);
  const std::string b = MakeCountry("Beta", 2000, 2020, 2, 2, 5);
  std::vector<std::string> many;
  for (int i = 1; i <= 256; ++i) many.push_back(Doc("C" + std::to_string(i) + ".UA"));
  struct Case {
    const char* what;
    std::string message;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"a file with fewer iterations than the first is left out, not added with zeros", T(4534) + " " + b,
       [&] {
         TUAAggregateJob job;
         EXPECT_TRUE(job.AggregateFileList({a, b}));
         EXPECT_EQ(job.FilesAdded(), 1);
         EXPECT_EQ(GetUANumIterations(1), 7);
         EXPECT_FLOAT_EQ(GetUACalcResult(1, 6, 1, 5), FileValue(1, 6, 1, 2004));
       }},
      {"more than 255 files are not aggregated at all", T(4536) + " " + many.front(),
       [&] {
         TUAAggregateJob job;
         EXPECT_FALSE(job.AggregateFileList(many));
         EXPECT_EQ(GetGBFinalProj(), 0);
         EXPECT_FALSE(UADataExists(1));
       }},
      {"the 256th file is not listed", T(4535) + " " + many.back(),
       [&] {
         std::vector<std::string> list(many.begin(), many.end() - 1);
         EXPECT_FALSE(AddUAFileToList(list, many.back()));
         EXPECT_EQ(list.size(), 255u);
       }},
      {"a file listed already is not listed again", T(2781) + " " + a,
       [&] {
         std::vector<std::string> list{a};
         EXPECT_FALSE(AddUAFileToList(list, a));
         EXPECT_EQ(list.size(), 1u);
       }},
      {"an .AUA file of more than 255 names is not read", T(4537) + " " + Doc("Many.AUA"),
       [&] {
         std::ofstream(Doc("Many.AUA"))
             << "<Aggregate Uncertainty>\n<General>\nAggregate Uncertainty data file\n"
                "Version =  1.00\n</General>\n<UA File List>\nNumber of UA files\n"
                "256\nChosen UA files\n";
         std::vector<std::string> files{a};
         EXPECT_TRUE(ReadAUAFile(Doc("Many.AUA"), files));
         EXPECT_TRUE(files.empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    presenter_->Expect(c.message, GB_ButtonFirst);
    c.run();
    EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  }
}

TEST_F(UAAggregateTest, RegionsAreGroupedByNameWhereverTheirRowsStand) {
  const std::string a = MakeCountry("Alpha", 2000, 2020, 1, 1);
  const std::string b = MakeCountry("Beta", 2000, 2020, 3, 2);
  const std::string regionsFile = Doc("Regions.csv");
  {
    std::ofstream out(regionsFile);
    out << "Region,Code,Country,Projection\n";
    out << "North,1,Alpha," << Doc("Alpha.PJN") << "\n";
    out << "West,1,Alpha," << Doc("Alpha.PJN") << "\n";
    out << "\"North\",2,Beta,\"" << Doc("Beta.PJN") << "\"\n";
    out << "East,2,Beta," << Doc("Beta.PJN") << "\n";
    out << "East,3,Gamma," << Doc("Gamma.PJN") << "\n";  // no such projection
  }
  presenter_->Expect(T(3078) + " " + Doc("Gamma.PJN") + ": " + T(3096), GB_ButtonFirst);
  TUARegions regions;
  ASSERT_FALSE(ReadAggregateRegionsFile(regionsFile, regions));
  EXPECT_EQ(regions.Names, (std::vector<std::string>{"North", "West", "East"}));
  EXPECT_EQ(regions.FilesOf("North"), (std::vector<std::string>{a, b}));
  EXPECT_EQ(regions.FilesOf("East"), (std::vector<std::string>{b}));

  const plat::ScopedFixedClock clock({2026, 3, 7, 9, 5, 41});
  const std::string exportName = UARegionalExportFName(regionsFile);
  EXPECT_EQ(exportName, Doc("RegionalUncertainty_2026-3-7_T9-5-41.CSV"));
  WriteRegionsExportHeader(exportName, regionsFile);
  TUAAggregateJob job;
  std::vector<std::string> shown;
  job.Processing = [&](const std::string& s) { shown.push_back(s); };
  ASSERT_TRUE(job.AggregateRegions(regions, exportName));
  EXPECT_EQ(shown, (std::vector<std::string>{"North", a, b, "West", a, "East", b}));

  std::ifstream in(exportName);
  std::string line;
  const auto next = [&] {
    if (!std::getline(in, line)) return false;
    EXPECT_EQ(line.back(), '\r');
    line.pop_back();
    return true;
  };
  next();
  EXPECT_EQ(line, FormatHZLogDate(plat::Now()) + "  " + T(2918) + " 3.56    " + T(2919) + "  " + regionsFile);
  next();
  EXPECT_EQ(line, T(328) + "," + T(1533) + "," + T(1549) + "," + T(2780));
  // Region, indicator and bound, year, value: per region 21 indicators x 21 years x 3 bounds.
  std::map<std::string, double> median;  // region -> median of indicator 1 in 2020
  int rows = 0;
  std::string name1;
  GetUAIndicatorName(1, name1);
  while (next()) {
    ++rows;
    if (line.find("," + name1 + " " + T(1337) + ",2020,") != std::string::npos)
      median[line.substr(0, line.find(','))] = std::stod(line.substr(line.rfind(',') + 1));
  }
  EXPECT_EQ(rows, 3 * 21 * 21 * 3);
  // North holds both countries: its median (the summed base) is West's plus East's.
  ASSERT_EQ(median.size(), 3u);
  EXPECT_GT(median["West"], 0);
  EXPECT_NEAR(median["North"], median["West"] + median["East"], 1e-3 * median["North"]);
  EXPECT_GT(median["East"], 2 * median["West"]);
}

TEST_F(UAAggregateTest, ListFileAndExportNames) {
  const std::string aua = Doc("List.AUA");
  const std::vector<std::string> files{Doc("Alpha.UA"), "C:\\Data\\Beta.UA"};
  WriteAUAFile(aua, files);
  EXPECT_EQ(testsupport::ReadFileBytes(aua),
            "<Aggregate Uncertainty>\r\n<General>\r\nAggregate Uncertainty data file\r\nVersion =  1.00\r\n"
            "</General>\r\n<UA File List>\r\nNumber of UA files\r\n2\r\nChosen UA files\r\n" +
                files[0] + "\r\n" + files[1] + "\r\n</UA File List>\r\n</Aggregate Uncertainty>\r\n");
  std::vector<std::string> back;
  EXPECT_FALSE(ReadAUAFile(aua, back));
  EXPECT_EQ(back, files);
  WriteAUAFile(aua, {});
  EXPECT_FALSE(ReadAUAFile(aua, back));
  EXPECT_TRUE(back.empty());

  // What is not a list file of a known layout, or is cut short, is refused with its message.
  WriteAUAFile(aua, files);
  const std::string text = testsupport::ReadFileBytes(aua);
  const struct {
    const char* what;
    std::string text;
    int message;
  } refused[] = {
      {"without its header line", text.substr(text.find('\n') + 1), 1352},
      {"another kind of file", "<Aggregate Uncertainty>\r\n<General>\r\nSomething else\r\n", 1352},
      {"version 99.99",
       text.substr(0, text.find("Version")) + "Version = 99.99" + text.substr(text.find("Version") + 15),
       5013},
      {"cut in its list", text.substr(0, text.find(files[1])), 1352},
      {"cut after its list", text.substr(0, text.find("</UA File List>")), 1352},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    const std::string bad = Doc("Bad.AUA");
    std::ofstream(bad, std::ios::binary | std::ios::trunc) << c.text;
    presenter_->Expect(T(c.message) + " " + bad, GB_ButtonFirst, false, T(1360));
    back = {"kept?"};
    EXPECT_TRUE(ReadAUAFile(bad, back));
    EXPECT_TRUE(back.empty());
  }

  // The export's name never comes from the dictionary: fixed English names, the batch's overwritten.
  const plat::ScopedFixedClock clock({2026, 12, 15, 14, 0, 9});
  EXPECT_EQ(GetCurrentDateTime(), "2026-12-15_T14-0-9");
  EXPECT_EQ(UARegionalExportFName("/data/Regions.csv"), "/data/RegionalUncertainty_2026-12-15_T14-0-9.CSV");
  InitHZVariables();
  SetHZRegionsInputFName("/sched/Regions.csv");
  SetGBHalvSchedActive(true);
  EXPECT_EQ(UARegionalExportFName("/data/Regions.csv"), "/sched/RegionalUncertainty.CSV");
  // During a batch: the date and time of the scheduler's log lines.
  EXPECT_EQ(GetCurrentDateTime(), FormatHZLogDate({2026, 12, 15, 14, 0, 9}));
  SetGBHalvSchedActive(false);
}

TEST_F(UAAggregateTest, TheBatchWritesTheRegionalExportBesideTheRegionsFile) {
  const std::string a = MakeCountry("Alpha", 2000, 2020, 1, 1);
  InitHZVariables();
  SetHZRegionsInputFName(Doc("Regions.csv"));
  SetHZModRegionsInputFName(Doc("RevisedRegions.csv"));
  std::ofstream(Doc("RevisedRegions.csv"))
      << "Region,Code,Country,Projection\nSouth,1,Alpha," << Doc("Alpha.PJN") << "\n";
  SetGBHalvSchedActive(true);
  TUAAggregateJob job;
  const bool ok = RunUAAggregateBatch(job);
  SetGBHalvSchedActive(false);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(GetHZAUAError());
  EXPECT_EQ(GetGBRegionsExportFName(), Doc("RegionalUncertainty.CSV"));
  EXPECT_TRUE(std::filesystem::exists(Doc("RegionalUncertainty.CSV")));
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_FALSE(UADataExists(1));

  // A regions file that cannot be read: the batch says so in its log and flags the step as failed.
  SetHZModRegionsInputFName(Doc("Missing.csv"));
  SetGBHalvSchedActive(true);
  TUAAggregateJob again;
  EXPECT_FALSE(RunUAAggregateBatch(again));
  SetGBHalvSchedActive(false);
  EXPECT_TRUE(GetHZAUAError());
}

}  // namespace
