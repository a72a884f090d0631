// The aggregate tool: the weighted means and sums of its steps on projections filled by hand, the whole
// run on calculated projections, what it refuses, and its list file.

#include "tools/aggregate/ag_aggregate.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

#include "framework/router.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "platform/core/atomic_file.h"
#include "testsupport/reference_fixture.h"

namespace {

using qmmoduletest::T;

TEST(AgWeighted, SharesAndTheRulesForNoWeight) {
  struct Case {
    const char* what;
    double x, xn, wn, W;
    int n, count;
    AG_TZeroRule rule;
    double expected;
  };
  const Case cases[] = {
      {"first share", 9, 4.0, 300000, 400000, 1, 2, AG_TZeroRule::Zero, 3.0},
      {"second share", 3.0, 2.0, 100000, 400000, 2, 2, AG_TZeroRule::Zero, 3.5},
      {"no weight: zero", 3.0, 2.0, 0, 0, 2, 2, AG_TZeroRule::Zero, 0},
      {"no weight: mean, first", 9, 4.0, 0, 0, 1, 2, AG_TZeroRule::Mean, 2.0},
      {"no weight: mean, second", 2.0, 2.0, 0, 0, 2, 2, AG_TZeroRule::Mean, 3.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(AgWeighted(c.x, c.xn, c.wn, c.W, c.n, c.count, c.rule), c.expected) << c.what;
}

class AgTest : public qmmoduletest::QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    UseShippedQMFolder();
  }
  // Saves a projection with the AIDS-impact module (or `modules`) and an epidemic: adult prevalence rising
  // to `peak` percent, treatment for `onART` adults from the fifth year. Its population is `scale` times the
  // fixture's; `more` sets what else it needs. Answers the projection file.
  std::string SavedProjection(const std::string& name, double scale, double peak, double onART,
                              const std::function<void(int p)>& more = {},
                              std::initializer_list<int> modules = {GB_ModAIDSImpact}) {
    const int p = NewProjection(name, 2000, 2020, modules);
    FillInputs(p);
    for (int g = 0; g <= 17; ++g)
      for (int s = 0; s <= 2; ++s) SetQMPop(p, 1, 0, s, g, GetQMPop(p, 1, 0, s, g) * scale);
    SetQMPrevIncID(p, 0);
    for (int y = 4; y <= 21; ++y) SetQMAdultPrevalence(p, y, std::min(0.3 * (y - 3), peak));
    for (int y = 5; y <= 21; ++y) {
      SetQMHAART(p, y, onART);
      SetQMHAARTPerNum(p, y, 0);
    }
    if (more) more(p);
    EXPECT_TRUE(SaveProjection(p));
    CloseAllProjections();
    return Doc(name + ".PJN");
  }
  // The files of the documents folder.
  std::set<std::string> DocFiles() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Doc(""))) names.insert(e.path().filename());
    return names;
  }
  // A result of the aggregate saved as `name`, reopened.
  void OpenResult(const std::string& name) {
    ASSERT_EQ(GetGBFinalProj(), 0);
    ASSERT_TRUE(ReadProjectionFile(Doc(name)));
    ASSERT_EQ(GetGBFinalProj(), 1);
  }
  // The projection files `list` aggregated and saved as `name` (the user told where it went), then reopened.
  void AggregateAndOpen(std::vector<std::string> list, const std::string& name) {
    presenter_->QueueSave(Doc(name));
    presenter_->Expect(T(5050) + " " + Doc(name), GB_ButtonFirst, false, T(1494));
    ASSERT_TRUE(TAgRun(list).Process());
    OpenResult(name);
  }
};

// Two open projections filled by hand: slot 1 the aggregate, slot 2 the projection being added.
class AgStepTest : public AgTest {
protected:
  void SetUp() override {
    AgTest::SetUp();
    ASSERT_EQ(NewProjection("Agg", 2000, 2010, {GB_ModAIDSImpact}), 1);
    ASSERT_EQ(NewProjection("Other", 2000, 2010, {GB_ModAIDSImpact}), 2);
  }
  std::vector<std::string> list_;
  TAgRun run_{list_};
};

TEST_F(AgStepTest, TotalFertilityWeightedByWomen15To49) {
  run_.NumPrj = 2;
  const double women[] = {300000, 100000}, tfr[] = {4.0, 2.0};
  for (int n = 1; n <= 2; ++n) {
    for (int y = 1; y <= 11; ++y) {
      for (int age = 15; age <= 49; ++age) SetQMBigPop(2, y, 0, 2, age, age == 30 ? women[n - 1] : 0);
      for (int g = 4; g <= 10; ++g) SetQMPop(2, y, 0, 2, g, g == 7 ? women[n - 1] : 0);
    }
    run_.StorePop(n, 2);
  }
  for (int n = 1; n <= 2; ++n) {
    for (int y = 1; y <= 11; ++y) {
      SetQMTFR(2, y, tfr[n - 1]);
      for (int age = 15; age <= 49; ++age) SetQMBigPop(2, y, 0, 2, age, age == 30 ? women[n - 1] : 0);
    }
    run_.AggregateTFR(n);
  }
  for (int y = 1; y <= 11; ++y) EXPECT_EQ(GetQMTFR(1, y), 3.5) << y;
}

// Treatment targets add up as the numbers of people they stand for: not the people on treatment a
// calculation gives (enrolled towards the mean of two years' targets, half a year behind them, and those on
// second line among them), and a target given as a percent of the need as that share of the need.
TEST_F(AgStepTest, TreatmentTargetsAndPMTCTNumbersAreSummed) {
  run_.NumPrj = 3;
  const double onART[] = {1000, 2000, 3000};
  // The second-line targets are numbers of people (the flag's 0) but in year 3 in the second projection.
  for (int n = 1; n <= 3; ++n) {
    SetQMHAART2ndlinePerNum(2, 3, n == 2 ? 1 : 0);
    run_.StoreARTTotals(n, 2);
  }
  for (int n = 1; n <= 3; ++n) {
    for (int y = 1; y <= 11; ++y) {
      // The third projection gives year 4 as 50 percent of a need of 8,000 adults.
      const bool percent = n == 3 && y == 4;
      SetQMHAART(2, y, percent ? 50 : onART[n - 1]);
      SetQMHAARTPerNum(2, y, percent ? 1 : 0);
      SetQMNeedFL(2, y, 1, 5, 2000);
      SetQMNeedFL(2, y, 2, 12, 6000);
      // What the calculation gave: not counted.
      SetQMOnFL(2, y, 0, 5, onART[n - 1] * 0.5);
      SetQMOnSL(2, y, 0, 12, onART[n - 1] * 0.25);
      SetQMChildNeedPMTCT(2, y, 4000);
      // Regimen 2 as 50 percent of the need, regimen 3 as 1,500 women.
      SetQMDisHIVPreg(2, 2, 0, y, 0);
      SetQMDisHIVPreg(2, 2, 1, y, 50);
      SetQMDisHIVPreg(2, 3, 0, y, 1500);
      SetQMDisHIVPreg(2, 3, 1, y, 80);
      // Children: a target of 10 n, of whom the calculation has 7 n on treatment.
      SetQMChildTreatInputs(2, 2, y, 10.0 * n);
      SetQMChildARTPerNum(2, y, 0);
      SetQMChildARTCalc(2, 4, 0, y, 7.0 * n);
      SetQMHAART2ndline(2, y, 10.0 * n);
    }
    run_.AggregateAdultART(n);
    run_.AggregatePMTCT(n);
    run_.AggregateChildTreatment(n);
  }
  for (int y = 1; y <= 11; ++y) {
    EXPECT_DOUBLE_EQ(GetQMHAART(1, y), y == 4 ? 1000 + 2000 + 4000 : 6000) << y;
    EXPECT_EQ(GetQMHAARTPerNum(1, y), 0);
    EXPECT_DOUBLE_EQ(GetQMHAART2ndline(1, y), y == 3 ? 20 : 60);  // a plain mean where one is a percent
    EXPECT_DOUBLE_EQ(GetQMDisHIVPreg(1, 2, 0, y), 3 * 2000);
    EXPECT_DOUBLE_EQ(GetQMDisHIVPreg(1, 3, 0, y), 3 * 1500);
    EXPECT_EQ(GetQMDisHIVPreg(1, 2, 1, y), 0);
    EXPECT_DOUBLE_EQ(GetQMChildTreatInputs(1, 2, y), 60);
    EXPECT_EQ(GetQMChildARTPerNum(1, y), 0.0);
  }
}

TEST_F(AgStepTest, WithoutHIVTheProgressionAndPrevalenceArePlainMeans) {
  run_.NumPrj = 2;
  for (int n = 1; n <= 2; ++n) {
    run_.StorePop(n, 2);
    run_.StoreHIVPop(n, 2);  // no HIV anywhere
  }
  for (int n = 1; n <= 2; ++n) {
    SetQMPrevIncID(2, 0);
    for (int t = 1; t <= 30; ++t) SetQMHIVtoAIDS(2, 1, t, 0.1 * n);
    for (int y = 1; y <= 11; ++y) SetQMAdultPrevalence(2, y, 2.0 * n);
    SetZRDualOrphans(2, 1, 4.0f * n);
    run_.AggregateHIVtoAIDS(n);
    run_.AggregateAdultPrevalence(n);
    run_.AggregateDualOrphans(n);
  }
  EXPECT_NEAR(GetQMHIVtoAIDS(1, 1, 7), 0.15, 1e-12);
  EXPECT_NEAR(GetQMAdultPrevalence(1, 5), 3.0, 1e-12);
  EXPECT_EQ(GetZRDualOrphans(1, 1), 6.0f);  // no women either: the mean
}

// The steps whose weights go by sex and age, against values computed independently of the tool
// (reference/ag_reference.py): three projections whose women and men differ in proportion in every age
// group, each in its own way, whose HIV populations differ by sex and age group (none at all in one group
// and sex, whose means then take the plain mean), and whose net migrants differ in number and sign (adding
// up to 0 in one year and sex, nearly cancelling out in another).
TEST_F(AgTest, WeightsBySexAndAgeMatchTheReference) {
  ASSERT_EQ(NewProjection("Agg", 2000, 2003, {GB_ModAIDSImpact}), 1);
  ASSERT_EQ(NewProjection("Other", 2000, 2003, {GB_ModAIDSImpact}), 2);
  using testsupport::TRefIndexes;
  // The inputs of each projection by field, keyed by the indexes after the projection number.
  std::map<int, std::map<std::string, std::map<TRefIndexes, double>>> in;
  testsupport::TReferenceFields<int> fields;
  const auto input = [&in](const std::string& name) {
    return testsupport::RefInput<int>([&in, name](const TRefIndexes& i, double v) {
      in[i[0]][name][TRefIndexes(i.begin() + 1, i.end())] = v;
    });
  };
  for (const char* name : {"Pop", "HIV", "ASFR", "LE", "MigrRate", "MigrAgeDist", "HIVtoAIDS",
                           "ChildrenHIVtoAIDS", "ProgAIDSDeathNoART", "DistOfHIV"})
    fields[name] = input(name);
  // The results: projection 1, the aggregate.
  fields["AggASFR"] =
      testsupport::RefResult<int>([](const TRefIndexes& i) { return GetQMASFR(1, i[0], i[1]); });
  fields["AggLE"] = testsupport::RefResult<int>([](const TRefIndexes& i) { return GetQMLE(1, i[0], i[1]); });
  fields["AggMigrRate"] =
      testsupport::RefResult<int>([](const TRefIndexes& i) { return GetQMMigrRate(1, i[0], i[1], 0); });
  fields["AggMigrAgeDist"] =
      testsupport::RefResult<int>([](const TRefIndexes& i) { return GetQMMigrAgeDist(1, i[0], i[1], i[2]); });
  fields["AggHIVtoAIDS"] =
      testsupport::RefResult<int>([](const TRefIndexes& i) { return GetQMHIVtoAIDS(1, i[0], i[1]); });
  fields["AggChildrenHIVtoAIDS"] =
      testsupport::RefResult<int>([](const TRefIndexes& i) { return GetQMChildrenHIVtoAIDS(1, 1, i[0]); });
  fields["AggProgAIDSDeathNoART"] = testsupport::RefResult<int>(
      [](const TRefIndexes& i) { return GetQMProgAIDSDeathNoART(1, i[0], i[1]); });
  fields["AggDistOfHIV"] = testsupport::RefResult<int>(
      [](const TRefIndexes& i) { return GetQMDistOfHIV(1, 0, i[0], i[1], i[2]); });
  int none = 0;
  const auto expected = testsupport::LoadReference(
      testsupport::ReferenceFile("tools/aggregate/tests/reference/ag_reference.txt"), fields, none);
  ASSERT_EQ(expected.size(), 466u);

  std::vector<std::string> list;
  TAgRun run(list);
  run.NumPrj = 3;
  for (int n = 1; n <= 3; ++n) {
    for (const auto& [i, v] : in[n]["Pop"]) SetQMPop(2, i[1], 0, i[2], i[0], v);
    for (const auto& [i, v] : in[n]["HIV"]) SetQMHIV(2, i[1], i[2], i[0], v);
    for (const auto& [i, v] : in[n]["MigrRate"]) SetQMMigrRate(2, i[0], i[1], 0, v);
    for (const auto& [i, v] : in[n]["MigrAgeDist"]) SetQMMigrAgeDist(2, i[0], i[1], i[2], v);
    run.StorePop(n, 2);
    run.StoreHIVPop(n, 2);
    run.StoreMigrants(n, 2);
  }
  for (int n = 1; n <= 3; ++n) {
    auto& x = in[n];
    for (const auto& [i, v] : x["ASFR"]) SetQMASFR(2, i[0], i[1], v);
    for (const auto& [i, v] : x["LE"]) SetQMLE(2, i[0], i[1], v);
    for (const auto& [i, v] : x["MigrRate"]) SetQMMigrRate(2, i[0], i[1], 0, v);
    for (const auto& [i, v] : x["MigrAgeDist"]) SetQMMigrAgeDist(2, i[0], i[1], i[2], v);
    for (const auto& [i, v] : x["HIVtoAIDS"]) SetQMHIVtoAIDS(2, i[0], i[1], v);
    for (const auto& [i, v] : x["ChildrenHIVtoAIDS"]) SetQMChildrenHIVtoAIDS(2, 1, i[0], v);
    for (const auto& [i, v] : x["ProgAIDSDeathNoART"]) SetQMProgAIDSDeathNoART(2, i[0], i[1], v);
    for (const auto& [i, v] : x["DistOfHIV"]) SetQMDistOfHIV(2, 0, i[0], i[1], i[2], v);
    run.AggregateASFR(n);
    run.AggregateLE(n);
    run.AggregateMigration(n);
    run.AggregateHIVtoAIDS(n);
    run.AggregateProgAIDSDeathNoART(n);
    run.AggregateDistOfHIV(n);
  }
  EXPECT_EQ(testsupport::CompareWithReference(expected, fields, none, 2e-6), 0);
}

TEST_F(AgTest, AggregatesCalculatedProjections) {
  const std::string a = SavedProjection("ModelA", 3.0, 5.0, 1000);
  const std::string b = SavedProjection("ModelB", 1.0, 2.0, 400);
  const std::string aBytes = testsupport::ReadFileBytes(a),
                    qmBytes = testsupport::ReadFileBytes(Doc("ModelA.QM"));
  // Each projection calculated alone: the aggregate's population is their sum.
  std::vector<plat::Array4<double>> pops;
  for (const std::string& f : {a, b, a}) {
    ASSERT_TRUE(ReadProjectionFile(f));
    ASSERT_TRUE(QMCalcDriver(true, 1));
    plat::Array4<double> pop(0, 18, 1, 21, 0, 2, 0, 2);
    for (int g = 0; g <= 18; ++g)
      for (int y = 1; y <= 21; ++y)
        for (int s = 0; s <= 2; ++s)
          for (int area = 0; area <= 2; ++area) pop(g, y, s, area) = GetQMPop(1, y, area, s, g);
    pops.push_back(pop);
    CloseAllProjections();
  }

  for (const char* result : {"Region.PJN", "Again.PJN"}) {
    std::vector<std::string> list{a, b, a};  // listed twice: counted twice
    presenter_->QueueSave(Doc(result));
    // The user is told where the aggregate went.
    presenter_->Expect(T(5050) + " " + Doc(result), GB_ButtonFirst, false, T(1494));
    TAgRun run(list);
    ASSERT_TRUE(run.Process());
    EXPECT_EQ(run.NumPrj, 3);
    EXPECT_EQ(GetGBFinalProj(), 0);
    // The save dialog proposes a name of its own, not the first projection's.
    EXPECT_EQ(presenter_->FileRequests().back().FileName, "Aggregate-ModelA.PJN");
  }
  EXPECT_EQ(testsupport::ReadFileBytes(a), aBytes);
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("ModelA.QM")), qmBytes);
  for (const char* file : {"Region.QM", "Region.OKU", "Again.QM"})
    EXPECT_TRUE(std::filesystem::exists(Doc(file))) << file;

  OpenResult("Region.PJN");
  EXPECT_EQ(GetGBPrjName(1), T(5048) + " ModelA, ModelB, ModelA");  // a title of its own
  // An aggregate of aggregates is not proposed the name of one it is made of.
  presenter_->QueueSaveCancel();
  EXPECT_FALSE(SaveAggregateProjection(1, {a, Doc("Aggregate-Region.PJN")}));
  EXPECT_EQ(presenter_->FileRequests().back().FileName, "Aggregate-Aggregate-Region.PJN");
  EXPECT_FALSE(GetQMProjectionValid(1));
  std::vector<double> first;
  for (int g = 0; g <= 18; ++g)
    for (int y = 1; y <= 21; ++y)
      for (int s = 0; s <= 2; ++s)
        for (int area = 0; area <= 2; ++area) {
          float sum = 0;
          for (const auto& pop : pops) sum += static_cast<float>(pop(g, y, s, area));
          ASSERT_EQ(GetQMPop(1, y, area, s, g), static_cast<double>(sum))
              << g << " " << y << " " << s << " " << area;
        }
  for (int y = 1; y <= 21; ++y) {
    first.push_back(GetQMTFR(1, y));
    first.push_back(GetQMHAART(1, y));
    first.push_back(GetQMAdultPrevalence(1, y));
  }
  EXPECT_EQ(GetQMHAARTPerNum(1, 21), 0);
  EXPECT_GT(GetQMHAART(1, 21), 0);
  // The aggregate calculates.
  EXPECT_TRUE(QMCalcDriver(true, 1));
  CloseAllProjections();

  // Process pressed again gives the same aggregate.
  OpenResult("Again.PJN");
  std::vector<double> again;
  for (int y = 1; y <= 21; ++y) {
    again.push_back(GetQMTFR(1, y));
    again.push_back(GetQMHAART(1, y));
    again.push_back(GetQMAdultPrevalence(1, y));
  }
  EXPECT_EQ(again, first);
}

// Numbers of people are added, not averaged: the aggregate's net migrants are the sum of the projections'
// by sex and year, each age group's the sum of theirs, and its first year by single age (which a
// calculation starts from when it is entered so) the sum of theirs. Three identical projections thus
// calculate to three times one of them, and two unequal ones have the sum of their migrants in every age
// group.
// The aggregate's title names the projections it adds up: one whose file holds its title over two lines (an
// older program saved it so) still gives a title of one line, and the aggregate opens.
TEST_F(AgTest, TheAggregateIsTitledOnOneLine) {
  const std::string a = SavedProjection("ModelA", 1.0, 2.0, 100);
  const std::string b = SavedProjection("ModelB", 1.0, 2.0, 100);
  std::string text = testsupport::ReadFileBytes(b);
  text.replace(text.find("\r\nModelB\r\n"), 10, "\r\nModelB\r\nsouth\r\n");
  plat::AtomicWriteFile(b, text);
  AggregateAndOpen({a, b}, "Region.PJN");
  EXPECT_EQ(GetGBPrjName(1), T(5048) + " ModelA, ModelB south");
}

TEST_F(AgTest, NumbersOfPeopleAddUp) {
  // Emigrating men and immigrating women, each spread over the age groups by a pattern of its own.
  const auto migration = [](double scale, int pattern) {
    return [=](int p) {
      for (int y = 1; y <= 21; ++y)
        for (int s = 1; s <= 2; ++s) {
          SetQMMigrRate(p, y, s, 0, scale * (s == 1 ? -60 - 2 * y : 25 + y));
          for (int a = 1; a <= 17; ++a) {
            const double young = 5 <= a && a <= 8 ? 25 : 0, even = 100.0 * (18 - a) / 153;
            SetQMMigrAgeDist(p, y, s, a, pattern == 0 ? young : even);
          }
        }
    };
  };
  // ModelA enters its first year by single ages (a fifth of each age group at each age): its calculation
  // starts from them.
  const auto singleAges = [](int p) {
    SetQMUseFYrSingleAges(p, true);
    for (int s = 1; s <= 2; ++s)
      for (int x = 0; x <= 80; ++x)
        SetQMBigPop(p, 1, 0, s, x, GetQMPop(p, 1, 0, s, x / 5 + 1) / (x == 80 ? 1 : 5));
  };
  const std::string a = SavedProjection("ModelA", 2.0, 5.0, 0, [&](int p) {
    migration(1.0, 0)(p);
    singleAges(p);
  });
  const std::string b = SavedProjection("ModelB", 1.0, 2.0, 0, migration(0.5, 1));
  // What a projection calculates to: by year index, sex and age group.
  struct Results {
    double pop[22][3], births[22], deaths[22][3], migrants[22][3][18];
  };
  const auto calculated = [](Results& r) {
    ASSERT_TRUE(QMCalcDriver(true, 1));
    for (int y = 1; y <= 21; ++y) {
      r.births[y] = GetQMBirths(1, y, 0, 0);
      for (int s = 0; s <= 2; ++s) {
        r.pop[y][s] = GetQMPop(1, y, 0, s, 0);
        r.deaths[y][s] = GetQMDeaths(1, y, 0, s);
        for (int g = 0; g <= 17; ++g) r.migrants[y][s][g] = GetQMMigrRate(1, y, s, g);
      }
    }
    CloseAllProjections();
  };
  auto one = std::make_unique<Results>(), other = std::make_unique<Results>(),
       agg = std::make_unique<Results>();
  ASSERT_TRUE(ReadProjectionFile(a));
  calculated(*one);
  ASSERT_TRUE(ReadProjectionFile(b));
  calculated(*other);
  const auto aggregated = [&](const std::vector<std::string>& list, const std::string& result) {
    ASSERT_NO_FATAL_FAILURE(AggregateAndOpen(list, result));
    calculated(*agg);
  };
  // Single precision: the calculation holds its populations and events in 4-byte floats.
  const auto same = [](double got, double expected) {
    return std::abs(got - expected) <= 2e-6 * std::abs(expected) + 1e-6;
  };

  aggregated({a, a, a}, "Three.PJN");
  for (int y = 1; y <= 21; ++y) {
    EXPECT_PRED2(same, agg->births[y], 3 * one->births[y]) << y;
    for (int s = 0; s <= 2; ++s) {
      EXPECT_PRED2(same, agg->pop[y][s], 3 * one->pop[y][s]) << y << " " << s;
      EXPECT_PRED2(same, agg->deaths[y][s], 3 * one->deaths[y][s]) << y << " " << s;
      for (int g = 0; g <= 17; ++g)
        EXPECT_PRED2(same, agg->migrants[y][s][g], 3 * one->migrants[y][s][g]) << y << " " << s << " " << g;
    }
  }

  aggregated({a, b}, "Two.PJN");
  for (int y = 1; y <= 21; ++y)
    for (int s = 0; s <= 2; ++s)
      for (int g = 0; g <= 17; ++g)
        EXPECT_PRED2(same, agg->migrants[y][s][g], one->migrants[y][s][g] + other->migrants[y][s][g])
            << y << " " << s << " " << g;
}

// An epidemic given as incidence stays incidence in the aggregate: three identical projections whose
// incidence is fitted to their prevalence up to 2009 (as the epidemic workbooks give it) aggregate to three
// times one of them, by age group and sex in every year, and so do their new infections. (Refitted from the
// prevalence of the results, the aggregate's epidemic was up to 0.7 % off.) Two unequal ones have the sum of
// their new infections.
TEST_F(AgTest, AnEpidemicGivenAsIncidenceAddsUp) {
  const auto incidence = [](double level) {
    return [=](int p) {
      SetQMPrevIncID(p, 1);
      SetQMEPPPrevAdj(p, true);
      for (int y = 1; y <= 21; ++y)
        SetQMIncidenceInput(p, y, y < 4 ? 0 : level * std::min(0.25 * (y - 3), 1.2));
    };
  };
  const std::string a = SavedProjection("ModelA", 2.0, 4.0, 300, incidence(1.0));
  const std::string b = SavedProjection("ModelB", 1.0, 6.0, 100, incidence(1.5));
  struct Results {
    double pop[22][3][18], infections[22][3];
  };
  const auto calculated = [](Results& r) {
    ASSERT_TRUE(QMCalcDriver(true, 1));
    for (int y = 1; y <= 21; ++y)
      for (int s = 0; s <= 2; ++s) {
        r.infections[y][s] = GetQMNewInfections(1, y, 0, s);
        for (int g = 0; g <= 17; ++g) r.pop[y][s][g] = GetQMPop(1, y, 0, s, g);
      }
    CloseAllProjections();
  };
  auto one = std::make_unique<Results>(), other = std::make_unique<Results>(),
       agg = std::make_unique<Results>();
  ASSERT_TRUE(ReadProjectionFile(a));
  calculated(*one);
  ASSERT_TRUE(ReadProjectionFile(b));
  calculated(*other);
  EXPECT_GT(one->infections[21][0], 0);
  const auto aggregated = [&](const std::vector<std::string>& list, const std::string& result) {
    ASSERT_NO_FATAL_FAILURE(AggregateAndOpen(list, result));
    EXPECT_EQ(GetQMPrevIncID(1), 1);
    calculated(*agg);
  };
  const auto within = [](double tolerance) {
    return [tolerance](double got, double expected) {
      return std::abs(got - expected) <= tolerance * std::abs(expected) + 1e-6;
    };
  };

  aggregated({a, a, a}, "Three.PJN");
  for (int y = 1; y <= 21; ++y)
    for (int s = 0; s <= 2; ++s) {
      EXPECT_PRED2(within(1e-5), agg->infections[y][s], 3 * one->infections[y][s]) << y << " " << s;
      for (int g = 0; g <= 17; ++g)
        EXPECT_PRED2(within(1e-5), agg->pop[y][s][g], 3 * one->pop[y][s][g]) << y << " " << s << " " << g;
    }

  aggregated({a, b}, "Two.PJN");
  for (int y = 5; y <= 21; ++y)
    EXPECT_PRED2(within(0.02), agg->infections[y][0], one->infections[y][0] + other->infections[y][0]) << y;
}

// Sums of many projections may lie beyond the limits the program opens and calculates projections with
// (the same check the demography's reader and calculation make): such an aggregate is refused before
// anything is written, no name is asked, and the user is told which input, sex and year. Three projections
// with 3,500,000 net migrants a year, with 4,000,000,000 boys aged 0-4, and with a target of 9,000,000
// adults on treatment.
TEST_F(AgTest, AnAggregateBeyondTheProgramsLimitsIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    std::string name;
    double scale, onART;
    std::function<void(int p)> more;
    std::string fault;  // the input, the sex, the year, the sum and the limits
  };
  const Case cases[] = {
      {"Migrants", 1.0, 0,
       [](int p) {
         for (int y = 1; y <= 21; ++y)
           for (int s = 1; s <= 2; ++s) {
             SetQMMigrRate(p, y, s, 0, 3500000);
             for (int a = 1; a <= 17; ++a) SetQMMigrAgeDist(p, y, s, a, 100.0 / 17);
           }
       },
       T(167) + ", " + T(313) + ", 2000: 10500000 (-9999999 " + T(4892) + " 9999999)"},
      {"Population",
       4e6,
       0,
       {},
       T(164) + ", " + T(313) + ", 2000: 12000000000 (0 " + T(4892) + " 9999999999)"},
      // From the fifth year; a target for both sexes names none.
      {"Treatment", 1.0, 9e6, {}, T(257) + ", 2004: 27000000 (0 " + T(4892) + " 20000000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string f = SavedProjection(c.name, c.scale, 20.0, c.onART, c.more);
    const auto before = DocFiles();
    const size_t asked = presenter_->FileRequests().size();
    presenter_->Expect(T(5250) + "\n" + c.fault, GB_ButtonFirst, false, T(1360));
    std::vector<std::string> list{f, f, f};
    EXPECT_FALSE(TAgRun(list).Process());
    EXPECT_EQ(presenter_->FileRequests().size(), asked);
    EXPECT_EQ(DocFiles(), before);
    EXPECT_EQ(GetGBFinalProj(), 0);
  }
}

// Projections of the shipped country tables, 2020-2040, with family planning and child survival (and AIDS
// impact, which the tool needs).
class AgCountryTest : public AgTest {
protected:
  void SetUp() override {
    AgTest::SetUp();
    std::filesystem::create_directory_symlink(testsupport::ShippedProgramFolder() + "wz",
                                              ProgramDir() + "wz");
    for (const char* folder : {"IV", "CS"}) testsupport::CopyShippedFolder(ProgramDir(), folder);
  }
  std::string SavedCountry(const std::string& country) {
    EXPECT_EQ(NewCountryProjection(country, country, 2020, 2040,
                                   {GB_ModFamilyPlanning, GB_ModAIDSImpact, GB_ModChildSurvival}),
              1);
    EXPECT_TRUE(SaveProjection(1));
    CloseAllProjections();
    return Doc(country + ".PJN");
  }
};

// Kenya and Uganda with family planning and child survival. Each module would put Kenya's own fertility or
// mortality in place of what the aggregate adds up (Kenya's total fertility on both countries' women gave
// 13.7 % too few births), so both are left out and the done message says so (and that the intervention
// list, there for child survival only, goes with them); but what they did to each
// country stays in the aggregate: the fertility family planning gave it, and the mortality child survival
// gave it (the under-five mortality, and the life expectancy set to match). When the aggregate's mortality
// followed its own life expectancy instead, its under-five deaths fell a third short by 2035 and its deaths
// a tenth by 2040. Calculated, the aggregate's births, its deaths and population of every sex and age group
// are the two countries' summed in every year, and the infant and under-five mortality it shows are the
// countries' weighted by their births. So are those of an aggregate of that aggregate and another country.
TEST_F(AgCountryTest, WhatFamilyPlanningAndChildSurvivalDidToEachCountryAddsUpInEveryYear) {
  const std::string kenya = SavedCountry("Kenya"), uganda = SavedCountry("Uganda");
  constexpr int kYears = 21;
  // Deaths and population by sex (1 male, 2 female) and age group: a sum over both sexes would not see one
  // sex's mortality weighted by the other's people.
  struct Results {
    double births[kYears + 1], deaths[kYears + 1][3][18], pop[kYears + 1][3][18], imr[kYears + 1],
        u5mr[kYears + 1];
  };
  const auto calculated = [](Results& r) {
    ASSERT_TRUE(QMCalcDriver(true, 0));
    for (int y = 1; y <= kYears; ++y) {
      r.births[y] = GetQMBirths(1, y, 0, 0);
      r.imr[y] = QMIndIMRWithAIDS(1, y, 0);
      r.u5mr[y] = QMIndCMRWithAIDS(1, y, 0);
      for (int s = 1; s <= 2; ++s)
        for (int g = 0; g <= 17; ++g) {
          r.deaths[y][s][g] = GetQMDeaths(1, y, g, s);
          r.pop[y][s][g] = GetQMPop(1, y, 0, s, g);
        }
    }
    CloseAllProjections();
  };
  auto k = std::make_unique<Results>(), u = std::make_unique<Results>(), agg = std::make_unique<Results>();
  ASSERT_TRUE(ReadProjectionFile(kenya));
  calculated(*k);
  ASSERT_TRUE(ReadProjectionFile(uganda));
  calculated(*u);

  std::vector<std::string> list{kenya, uganda};
  presenter_->QueueSave(Doc("EastAfrica.PJN"));
  presenter_->Expect(T(5050) + " " + Doc("EastAfrica.PJN") + "\n" + T(5251) + " " +
                         GetModuleName(GB_ModFamilyPlanning) + ", " + GetModuleName(GB_ModChildSurvival) +
                         "\n" + T(5408) + "\n" + T(5323) + "\n" + T(5348),
                     GB_ButtonFirst, false, T(1494));
  ASSERT_TRUE(TAgRun(list).Process());
  OpenResult("EastAfrica.PJN");
  EXPECT_FALSE(IsModuleActive(1, GB_ModFamilyPlanning));
  EXPECT_FALSE(IsModuleActive(1, GB_ModChildSurvival));
  EXPECT_FALSE(IsModuleActive(1, GB_ModInterventionList));  // there for child survival only
  EXPECT_TRUE(IsModuleActive(1, GB_ModAIDSImpact));
  calculated(*agg);

  // The aggregate's results against the two projections' summed, and their rates weighted by births.
  const auto addsUp = [](const Results& agg, const Results& k, const Results& u) {
    const auto within = [](double got, double expected) {
      return std::abs(got - expected) <= 0.005 * std::abs(expected);
    };
    // By sex and age group the sums hold within 0.2 % (they come within 0.11 %): one sex's mortality weighted
    // by the other sex's people takes the deaths of a sex and age group 0.42 % away.
    const auto closely = [](double got, double expected) {
      return std::abs(got - expected) <= 0.002 * std::abs(expected);
    };
    for (int y = 1; y <= kYears; ++y) {
      SCOPED_TRACE(2019 + y);
      EXPECT_PRED2(within, agg.births[y], k.births[y] + u.births[y]);
      for (int s = 1; s <= 2; ++s)
        for (int g = 0; g <= 17; ++g) {
          EXPECT_PRED2(closely, agg.deaths[y][s][g], k.deaths[y][s][g] + u.deaths[y][s][g])
              << "sex " << s << ", age group " << g;
          EXPECT_PRED2(closely, agg.pop[y][s][g], k.pop[y][s][g] + u.pop[y][s][g])
              << "sex " << s << ", age group " << g;
        }
      const double births = k.births[y] + u.births[y];
      EXPECT_PRED2(within, agg.imr[y], (k.imr[y] * k.births[y] + u.imr[y] * u.births[y]) / births);
      EXPECT_PRED2(within, agg.u5mr[y], (k.u5mr[y] * k.births[y] + u.u5mr[y] * u.births[y]) / births);
    }
  };
  addsUp(*agg, *k, *u);

  // That aggregate in its turn with a country that has no child survival (its modules are the
  // aggregate's): the mortality the aggregate carries is carried on, and the sums hold again.
  ASSERT_EQ(NewCountryProjection("Tanzania", "United Republic of Tanzania", 2020, 2040, {GB_ModAIDSImpact}),
            1);
  ASSERT_TRUE(SaveProjection(1));
  CloseAllProjections();
  auto t = std::make_unique<Results>(), region = std::make_unique<Results>();
  ASSERT_TRUE(ReadProjectionFile(Doc("Tanzania.PJN")));
  calculated(*t);
  ASSERT_NO_FATAL_FAILURE(AggregateAndOpen({Doc("EastAfrica.PJN"), Doc("Tanzania.PJN")}, "Region.PJN"));
  calculated(*region);
  addsUp(*region, *agg, *t);
}

// A list whose projections do not all have the first one's modules is refused before anything is opened,
// naming the first projection and each that differs, with how: one without a module of the first (it
// could not open beside it, and the aggregate would have been the others') and one with a module the first
// lacks. No projection is left open, no name is asked, nothing is written and the list stays as it was.
TEST_F(AgTest, ProjectionsWithOtherModulesAreRefusedBeforeAnythingOpens) {
  testsupport::CopyShippedFolder(ProgramDir(), "sm");  // safe motherhood's tables
  const std::string a = SavedProjection("ModelA", 1.0, 3.0, 100, {}, {GB_ModAIDSImpact, GB_ModPMTCT});
  const std::string b = SavedProjection("ModelB", 1.0, 3.0, 100);
  const std::string c =
      SavedProjection("ModelC", 1.0, 3.0, 100, {}, {GB_ModAIDSImpact, GB_ModSafeMotherhood});
  const std::string d = SavedProjection("ModelD", 2.0, 3.0, 100, {}, {GB_ModAIDSImpact, GB_ModPMTCT});
  const auto before = DocFiles();
  std::vector<std::string> list{a, b, d, c};
  const std::vector<std::string> listed = list;
  presenter_->Expect(T(5305) + "\n" + a + "\n\n" + b + "\n" + T(5306) + " " + GetModuleName(GB_ModPMTCT) +
                         "\n\n" + c + "\n" + T(5306) + " " + GetModuleName(GB_ModPMTCT) + "\n" + T(5307) +
                         " " + GetModuleName(GB_ModSafeMotherhood),
                     GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(TAgRun(list).Process());
  EXPECT_EQ(list, listed);
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_TRUE(presenter_->FileRequests().empty());
  EXPECT_EQ(DocFiles(), before);
}

// The aggregate's incidence is each projection's weighted by the HIV-negative people it applies to in the
// year before, as each projection's own calculation gives them: those of 15-49 where the incidence is of
// adults 15-49, those of 15 and over where it is of 15+. Two projections, one young and one old, with
// different incidence: the weights of the other age range give another incidence, which the test makes
// sure of before it looks. (The file keeps incidence to four decimals.)
TEST_F(AgTest, IncidenceIsWeightedByTheHIVNegativesOfItsAges) {
  struct Case {
    uint8_t PrevIncID;
    int last, otherLast;  // the oldest age group of the incidence, and of the other range
  };
  for (const Case& c : {Case{1, 10, 17}, Case{2, 17, 10}}) {
    SCOPED_TRACE(static_cast<int>(c.PrevIncID));
    const std::string id = std::to_string(c.PrevIncID);
    // Each age group `ageing` times the one before, women a little more than men.
    const auto epidemic = [&](double scale, double ageing, double level) {
      return [=](int p) {
        for (int s = 0; s <= 2; ++s) SetQMPop(p, 1, 0, s, 0, 0);
        for (int s = 1; s <= 2; ++s)
          for (int g = 1; g <= 17; ++g) {
            const double v = scale * 1000 * std::pow(ageing, g - 1) * (s == 1 ? 1 : 1.03);
            SetQMPop(p, 1, 0, s, g, v);
            SetQMPop(p, 1, 0, 0, g, s == 1 ? v : GetQMPop(p, 1, 0, 0, g) + v);
            SetQMPop(p, 1, 0, s, 0, GetQMPop(p, 1, 0, s, 0) + v);
            SetQMPop(p, 1, 0, 0, 0, GetQMPop(p, 1, 0, 0, 0) + v);
          }
        SetQMPrevIncID(p, c.PrevIncID);
        SetQMEppAgeRange(p, 0);
        SetQMEPPPrevAdj(p, false);
        for (int y = 1; y <= 21; ++y)
          SetQMIncidenceInput(p, y, y < 4 ? 0 : level * std::min(0.25 * (y - 3), 1.2));
      };
    };
    const std::string young = SavedProjection("Young" + id, 1, 4.0, 300, epidemic(3.0, 0.85, 1.0));
    const std::string old = SavedProjection("Old" + id, 1, 6.0, 100, epidemic(1.0, 1.04, 1.7));
    // Each projection calculated alone: its incidence, and the HIV-negatives of the incidence's age range
    // (range 0) and of the other (range 1).
    struct Source {
      double incidence[22], negatives[2][22];
    };
    Source sources[2] = {};
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(ReadProjectionFile(i == 0 ? young : old));
      ASSERT_TRUE(QMCalcDriver(true, 1));
      for (int y = 1; y <= 21; ++y) {
        sources[i].incidence[y] = GetQMIncidenceInput(1, y);
        for (int s = 1; s <= 2; ++s)
          for (int g = 4; g <= 17; ++g) {
            const double negatives = GetQMPop(1, y, 0, s, g) - GetQMHIV(1, y, s, g);
            if (g <= c.last) sources[i].negatives[0][y] += negatives;
            if (g <= c.otherLast) sources[i].negatives[1][y] += negatives;
          }
      }
      CloseAllProjections();
    }
    const auto weighted = [&](int y, int range) {
      const double w0 = sources[0].negatives[range][y - 1], w1 = sources[1].negatives[range][y - 1];
      return (sources[0].incidence[y] * w0 + sources[1].incidence[y] * w1) / (w0 + w1);
    };
    double apart = 0;
    for (int y = 2; y <= 21; ++y) apart = std::max(apart, std::abs(weighted(y, 0) - weighted(y, 1)));
    ASSERT_GT(apart, 0.01);

    ASSERT_NO_FATAL_FAILURE(AggregateAndOpen({young, old}, "Aggregate" + id + ".PJN"));
    EXPECT_EQ(GetQMPrevIncID(1), c.PrevIncID);
    for (int y = 2; y <= 21; ++y) EXPECT_NEAR(GetQMIncidenceInput(1, y), weighted(y, 0), 6e-5) << y;
    CloseAllProjections();
  }
}

TEST_F(AgTest, ListsThatAreRefusedOrShortened) {
  const std::string a = SavedProjection("ModelA", 1.0, 3.0, 100);
  // A projection without the AIDS-impact module first in the list.
  const int p = NewProjection("Plain", 2000, 2020);
  FillInputs(p);
  ASSERT_TRUE(SaveProjection(p));
  CloseAllProjections();
  std::vector<std::string> list{Doc("Plain.PJN"), a};
  presenter_->Expect(Doc("Plain.PJN") + " " + T(4485), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(TAgRun(list).Process());
  EXPECT_EQ(GetGBFinalProj(), 0);

  // More than 35 projections.
  list.assign(36, a);
  presenter_->Expect(T(4484), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(TAgRun(list).Process());
  EXPECT_EQ(GetGBFinalProj(), 0);

  // An entry that cannot be opened is removed after its message; the run goes on. Cancelling the save
  // saves nothing.
  list = {a, Doc("Missing.PJN")};
  presenter_->Expect(T(1364), GB_ButtonFirst, false, T(1360));
  presenter_->QueueSaveCancel();
  EXPECT_FALSE(TAgRun(list).Process());
  EXPECT_EQ(list, std::vector<std::string>{a});
  EXPECT_EQ(GetGBFinalProj(), 0);
}

TEST_F(AgTest, ListFile) {
  const std::string name = Doc("regions.LST");
  WriteAgListFile(name, {});
  EXPECT_FALSE(std::filesystem::exists(name));
  const std::vector<std::string> list{"/p/Kenya.PJN", "/p/Uganda.PJN"};
  WriteAgListFile(name, list);
  EXPECT_EQ(testsupport::ReadFileBytes(name),
            "Projection List File Version 1.0\r\n/p/Kenya.PJN\r\n/p/Uganda.PJN\r\n");
  std::vector<std::string> read{"old"};
  ASSERT_TRUE(ReadAgListFile(name, read));
  EXPECT_EQ(read, list);

  std::ofstream(Doc("bad.LST"), std::ios::binary) << "Projection List File Version 2.0\r\n/p/x.PJN\r\n";
  presenter_->Expect(T(1364), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(ReadAgListFile(Doc("bad.LST"), read));
  EXPECT_EQ(read, list);

  // A list cut short (a name without its line end, or no name at all) is refused, and the list shown stays.
  WriteAgListFile(name, {"/projections/Kenya.PJN", "/projections/Uganda.PJN", "/projections/Tanzania.PJN"});
  const std::string text = testsupport::ReadFileBytes(name);
  const std::string header = "Projection List File Version 1.0\r\n";
  for (const size_t keep : {text.size() / 2, text.size() * 9 / 10, text.size() - 2, header.size()}) {
    const std::string cut = Doc("cut.LST");
    std::ofstream(cut, std::ios::binary | std::ios::trunc) << text.substr(0, keep);
    presenter_->Expect(T(1363) + " " + cut + "\n" + T(5019), GB_ButtonFirst, false, T(1360));
    EXPECT_FALSE(ReadAgListFile(cut, read)) << keep;
    EXPECT_EQ(read, list) << keep;
  }
}

}  // namespace
