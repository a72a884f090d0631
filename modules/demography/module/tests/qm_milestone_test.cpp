// A demography projection from start to end, headless, through the router and the projection file:
// create, fill, calculate, save, close, reopen.

#include <filesystem>
#include <fstream>

#include "modules/demography/files/qm_companion.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "testsupport/test_env.h"

namespace qmmoduletest {
namespace {

struct Snapshot {
  double tfr, le, asfr, pop1, popFinal, popFinalFemale2024, bigPop, births, deaths;
};

Snapshot Take(int p) {
  return {GetQMTFR(p, 7),
          GetQMLE(p, 12, 2),
          GetQMASFR(p, 3, 6),
          GetQMPop(p, 1, 0, 0, 0),
          GetQMPop(p, 31, 0, 0, 0),
          GetQMPop(p, 31, 0, 2, 6),
          GetQMBigPop(p, 31, 0, 1, 30),
          GetQMBirths(p, 20, 0, 0),
          GetQMDeaths(p, 20, 0, 1)};
}

TEST_F(QMModuleTest, NewProjectionCalculatesSavesAndReopensWithTheSameInputsAndResults) {
  ASSERT_EQ(NewProjection("Milestone", 2000, 2030), 1);
  EXPECT_EQ(GetQMFileName(1), Doc("Milestone.QM"));
  EXPECT_EQ(GetQMFinalIndex(1), 31);
  EXPECT_TRUE(GetQMSingleYearProjection(1));
  EXPECT_FALSE(GetQMProjectionValid(1));
  FillInputs(1);
  EXPECT_TRUE(IsProjectionChanged(1));

  // Calculated on demand, under the busy state.
  ClearStatus();
  status_.SetText("Idle");
  ASSERT_TRUE(QMCalcDriver(false, 0));
  EXPECT_TRUE(GetQMProjectionValid(1));
  EXPECT_EQ(status_.texts, (std::vector<std::string>{"Idle", T(141), "Idle"}));
  EXPECT_EQ(status_.busyChanges, (std::vector<bool>{true, false}));
  ASSERT_FALSE(status_.progress.empty());
  EXPECT_EQ(status_.progress.back(), 0);
  const Snapshot calculated = Take(1);
  EXPECT_GT(calculated.popFinal, 0);
  EXPECT_GT(calculated.births, 0);
  EXPECT_GT(calculated.bigPop, 0);

  // Saved: projection file, data file and companion.
  ASSERT_TRUE(SaveProjection(1));
  EXPECT_FALSE(IsProjectionChanged(1));
  EXPECT_EQ(testsupport::ProjectionFileLines(Doc("Milestone.PJN")),
            "Projection File Version 2.0\r\nVersion 3.56\r\nMilestone\r\n1 Milestone.QM\r\n");
  const std::string qm = testsupport::ReadFileBytes(Doc("Milestone.QM"));
  const std::string qmp = testsupport::ReadFileBytes(Doc("Milestone.QMP"));
  EXPECT_EQ(qm.rfind("<Nirvole>", 0), 0u);
  EXPECT_EQ(static_cast<int64_t>(qmp.size()), QMPopFileSize(31));

  CloseProjection(1);
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_EQ(QMCountProjections(), 0);
  EXPECT_EQ(GetGBFirstYear(), 0);

  // Reopened: the shared years come from the demography data, inputs and results are back and valid.
  ASSERT_TRUE(ReadProjectionFile(Doc("Milestone.PJN")));
  ASSERT_EQ(GetGBFinalProj(), 1);
  EXPECT_EQ(GetGBFirstYear(), 2000);
  EXPECT_EQ(GetGBFinalYear(), 2030);
  EXPECT_TRUE(GetQMProjectionValid(1));
  EXPECT_FALSE(IsProjectionChanged(1));
  EXPECT_EQ(GetQMFileName(1), Doc("Milestone.QM"));
  const Snapshot reopened = Take(1);
  EXPECT_TRUE(testsupport::Near(reopened.tfr, calculated.tfr));
  EXPECT_TRUE(testsupport::Near(reopened.le, calculated.le));
  EXPECT_TRUE(testsupport::Near(reopened.asfr, calculated.asfr));
  // Results are held by the data file with at least one decimal, by the companion as 4-byte floats.
  EXPECT_NEAR(reopened.pop1, calculated.pop1, 0.051);
  EXPECT_NEAR(reopened.popFinal, calculated.popFinal, 0.051);
  EXPECT_NEAR(reopened.popFinalFemale2024, calculated.popFinalFemale2024, 0.051);
  EXPECT_TRUE(testsupport::Near(reopened.bigPop, calculated.bigPop, 1e-6));
  EXPECT_NEAR(reopened.births, calculated.births, 0.051);
  EXPECT_NEAR(reopened.deaths, calculated.deaths, 0.051);

  // Valid results are used as they are.
  ClearStatus();
  EXPECT_TRUE(QMCalcDriver(false, 0));
  EXPECT_TRUE(status_.busyChanges.empty());

  // Saving the reopened projection writes exactly what was read.
  ASSERT_TRUE(SaveProjection(1));
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("Milestone.QM")), qm);
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("Milestone.QMP")), qmp);
}

// A projection file of a fuller installation names a module this installation has not built. Which
// modules are still stubs changes as they land, so the test takes one away itself: safe motherhood answers
// as the stub of an installation without it. The stub keeps the module's published contract: the
// projection opens, through the production module table, and its demography is calculated.
TEST_F(QMModuleTest, ProjectionNamingModulesNotYetBuiltOpensAndItsDemographyIsCalculated) {
  SetModuleHandler(GB_ModSafeMotherhood, MakeStubModuleHandler(GB_ModSafeMotherhood));
  ASSERT_EQ(NewProjection("Fuller", 2000, 2030), 1);
  FillInputs(1);
  ASSERT_TRUE(SaveProjection(1));
  CloseProjection(1);
  const std::string pjn = Doc("Fuller.PJN");
  {
    std::ofstream f(pjn, std::ios::binary);
    f << "Projection File Version 2.0\r\nVersion 3.56\r\nFuller\r\n1 Fuller.QM\r\n12 Fuller.SM\r\n";
  }
  ASSERT_FALSE(std::filesystem::exists(Doc("Fuller.SM")));
  ASSERT_TRUE(ReadProjectionFile(pjn));
  ASSERT_EQ(GetGBFinalProj(), 1);
  for (int m : {GB_ModDemography, GB_ModSafeMotherhood}) EXPECT_TRUE(IsModuleActive(1, m)) << "module " << m;
  SetQMProjectionValid(1, false);
  ASSERT_TRUE(QMCalcDriver(false, 0));
  EXPECT_TRUE(GetQMProjectionValid(1));
  EXPECT_GT(GetQMPop(1, 31, 0, 0, 0), 0);
}

}  // namespace
}  // namespace qmmoduletest
