// A projection with the AIDS-impact module from start to end, headless: created through the router,
// calculated with the HIV part of the demography on the shipped patterns, recalculated, saved and reopened.

#include <vector>

#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/aidsimpact/handler/tests/zr_module_fixture.h"

namespace zrmoduletest {
namespace {

// Every result of the AIDS-impact calculation of p, in a fixed order.
std::vector<float> Results(int p) {
  const TZrData& d = ZRData(p);
  std::vector<float> v;
  auto add = [&v](const auto&... arrays) {
    (v.insert(v.end(), arrays.Data(), arrays.Data() + arrays.Size()), ...);
  };
  add(d.AIDScareExpenditure, d.PercentMOHbudgetForAIDS, d.HospitalBedDaysNeeded, d.PercentHospitalBedsNeeded,
      d.ChildMeaslesCases, d.ChildMeaslesDeaths, d.ChildMalariaCases, d.ChildMalariaDeaths, d.ChildAIDSdeaths,
      d.TBcases, d.YoungAdultDeaths, d.Orphans, d.NewOrphans, d.TotalOrphans, d.TotalNewOrphans,
      d.AgeLastBDay, d.NewOrphanAgeLastBDay, d.AllAIDSOrph, d.AllAIDSNewOrph);
  return v;
}

// The results the data file keeps: the yearly results, the totals, ages 0..17 by age last birthday and of
// the dual kinds.
std::vector<float> StoredResults(int p) {
  const TZrData& d = ZRData(p);
  std::vector<float> v;
  for (int y = 1; y <= d.FinalIndex; ++y) {
    for (const auto* a : {&d.AIDScareExpenditure, &d.ChildMeaslesCases, &d.ChildMalariaDeaths,
                          &d.ChildAIDSdeaths, &d.TBcases})
      v.push_back((*a)[y]);
    v.push_back(d.YoungAdultDeaths(0, y));
    for (int parent = 1; parent <= 3; ++parent)
      for (int cause = 1; cause <= 3; ++cause) {
        v.push_back(d.TotalOrphans(parent, cause, y));
        v.push_back(d.TotalNewOrphans(parent, cause, y));
      }
    for (int kind = 4; kind <= 6; ++kind) {
      v.push_back(d.AllAIDSOrph(y, kind));
      v.push_back(d.AllAIDSNewOrph(y, kind));
    }
    for (int a = 0; a <= 17; ++a) {
      for (int group = 1; group <= 4; ++group) {
        v.push_back(d.AgeLastBDay(y, group, a));
        v.push_back(d.NewOrphanAgeLastBDay(y, group, a));
      }
      for (int kind : {5, 6, 9}) {
        v.push_back(d.Orphans(kind, a, y));
        v.push_back(d.NewOrphans(kind, a, y));
      }
    }
  }
  return v;
}

class ZRMilestoneTest : public ZRModuleTest {
protected:
  void Open(bool epidemic) {
    ASSERT_EQ(NewProjection("Epi", 2000, 2100, {GB_ModAIDSImpact}), 1);
    ASSERT_EQ(GetZRFinalIndex(1), 101);
    FillInputs(1, epidemic);
    SetZRPropVaccinatedForMeasles(1, 50, 0.8f);
    SetZRMalariaEpisodesPerYear(1, 50, 1.5f);
  }
};

TEST_F(ZRMilestoneTest, A101YearProjectionWithHIVCalculatesTheSameTwice) {
  Open(true);
  ASSERT_TRUE(ZRCalcDriver(false, 0));
  EXPECT_TRUE(GetQMProjectionValid(1));
  EXPECT_TRUE(GetZRProjectionValid(1));
  const std::vector<float> first = Results(1);
  for (int y : {20, 40, 101}) {
    EXPECT_GT(GetZRAllAIDSOrph(1, y, 6), 0) << y;
    EXPECT_GT(GetZRAllAIDSOrph(1, y, 5), 0) << y;
    EXPECT_GT(GetZRTotalOrphans(1, 3, 2, y), 0) << y;
    EXPECT_GT(GetZRTBcases(1, y), 0) << y;
  }
  EXPECT_GT(GetZRChildMeaslesCases(1, 50), 0);
  EXPECT_GT(GetZRChildMalariaDeaths(1, 50), 0);

  ASSERT_TRUE(ZRCalcDriver(true, 0));
  EXPECT_EQ(Results(1), first);
}

TEST_F(ZRMilestoneTest, TheRegionalPatternWeighsOnlyTheAIDSOrphans) {
  Open(true);
  ASSERT_TRUE(ZRCalcDriver(false, 0));
  std::vector<float> base[5];
  auto take = [](int kind) {
    std::vector<float> v;
    for (int y = 6; y <= 101; y += 5)
      for (int a = 0; a <= 18; a += 3) v.push_back(GetZROrphans(1, kind, a, y));
    return v;
  };
  for (int kind = 1; kind <= 4; ++kind) base[kind] = take(kind);
  SetZROrphansRegionalPattern(1, 1);
  ASSERT_TRUE(ZRCalcDriver(true, 0));
  for (int kind = 1; kind <= 4; ++kind) {
    const std::vector<float> now = take(kind);
    const double factor = kind == 1 || kind == 3 ? 0.5357142857 : 1.0;
    for (size_t i = 0; i < now.size(); ++i)
      EXPECT_TRUE(testsupport::Near(now[i], factor * base[kind][i], 1e-5, 1e-6)) << kind << " " << i;
  }
}

TEST_F(ZRMilestoneTest, WithoutAnEpidemicThereAreNoAIDSOrphans) {
  Open(false);
  ASSERT_TRUE(ZRCalcDriver(false, 0));
  for (int y = 1; y <= 101; ++y) {
    EXPECT_EQ(GetZRAllAIDSOrph(1, y, 6), 0) << y;
    for (int parent = 1; parent <= 3; ++parent) EXPECT_EQ(GetZRTotalOrphans(1, parent, 2, y), 0) << y;
    EXPECT_EQ(GetZRChildAIDSdeaths(1, y), 0) << y;
  }
  for (int y = 6; y <= 101; y += 19) EXPECT_GT(GetZRAllAIDSOrph(1, y, 4), 0) << y;
}

TEST_F(ZRMilestoneTest, CalculatedSavedAndReopenedTheResultsStay) {
  Open(true);
  for (int y = 1; y <= 101; ++y) {
    SetZRPercentAIDShospitalized(1, y, 50);
    SetZRBedDaysPerPatient(1, y, 10);
  }
  ASSERT_TRUE(ZRCalcDriver(false, 0));
  const std::vector<float> calculated = StoredResults(1);
  std::vector<float> bedDays;
  for (int y = 1; y <= 101; ++y) bedDays.push_back(GetZRHospitalBedDaysNeeded(1, y));
  EXPECT_GT(bedDays[40], 1000);
  ASSERT_TRUE(SaveProjection(1));
  EXPECT_EQ(testsupport::ProjectionFileLines(Doc("Epi.PJN")),
            "Projection File Version 2.0\r\nVersion 3.56\r\nEpi\r\n1 Epi.QM\r\n4 Epi.OKU\r\n");
  CloseProjection(1);
  EXPECT_EQ(ZRCountProjections(), 0);

  ASSERT_TRUE(ReadProjectionFile(Doc("Epi.PJN")));
  ASSERT_TRUE(ZRDataExists(1));
  EXPECT_TRUE(GetZRProjectionValid(1));
  EXPECT_FALSE(GetZRDataChanged(1));
  const std::vector<float> reopened = StoredResults(1);
  ASSERT_EQ(reopened.size(), calculated.size());
  // Four decimals in the file: within 6e-5, or the precision of the stored float for large values.
  for (size_t i = 0; i < calculated.size(); ++i)
    ASSERT_TRUE(testsupport::Near(reopened[i], calculated[i], 1e-6, 60)) << i;
  // Nothing needs calculating after the reopening.
  status_.texts.clear();
  EXPECT_TRUE(ZRCalcDriver(false, 0));
  EXPECT_TRUE(status_.texts.empty());

  // After a change of its own inputs the module calculates again on the demography results as they were
  // opened, the population in need of treatment included.
  SetZRProjectionValid(1, false);
  ASSERT_TRUE(ZRCalcDriver(false, 0));
  EXPECT_TRUE(GetQMProjectionValid(1));
  for (int y = 1; y <= 101; ++y)
    EXPECT_TRUE(testsupport::Near(GetZRHospitalBedDaysNeeded(1, y), bedDays[size_t(y - 1)], 1e-6, 0.01)) << y;
}

}  // namespace
}  // namespace zrmoduletest
