// Closing the health-system core's configuration of a country without family-planning figures: the core
// needs the demography's population and has it calculated; family planning, which the core brings with it,
// has nothing chosen, so it is not projected and says so calmly, and the demography keeps its own fertility.

#include <filesystem>
#include <vector>

#include "framework/calc_log.h"
#include "framework/input_gap_note.h"
#include "modules/childsurvival/handler/tests/cs_handler_fixture.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "modules/healthsystem/sheets/oq_ed_cn_model.h"

namespace {

using cshandlertest::T;

class CoreCloseTest : public cshandlertest::CSHandlerTest {
protected:
  void SetUp() override {
    CSHandlerTest::SetUp();
    UseShippedTables();
    UseShippedQMFolder();
    for (const char* folder : {"FS", "OQ"}) testsupport::CopyShippedFolder(ProgramDir(), folder);
  }
};

TEST_F(CoreCloseTest, GuadeloupesCoreClosesWithoutAFailedCalculation) {
  const int p = NewCountryProjection("Guadeloupe", "Guadeloupe", 2020, 2040,
                                     {GB_ModFamilyPlanning, GB_ModAIDSImpact, GB_ModChildSurvival,
                                      GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModFiscalSpace});
  ASSERT_EQ(p, 1);
  ASSERT_TRUE(VKDataPresent(p));
  ASSERT_EQ(VKCountMethods(p), 0);  // no family-planning figures for Guadeloupe
  std::vector<double> tfr;
  for (int y = 1; y <= GetQMFinalIndex(p); ++y) tfr.push_back(GetQMTFR(p, y));
  SetIVActive(p, 1, true);

  TOQEdCnModel core(p);
  presenter_->Expect(T(5309) + " Guadeloupe. " + T(5310) + " " + GBEditPath({1404, 585}) + ".",
                     GB_ButtonFirst, false, T(1494));
  EXPECT_TRUE(core.TryClose());
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  EXPECT_TRUE(GetOQEnteredOXAConfig(p));
  EXPECT_FALSE(std::filesystem::exists(GetGBCalcLogFName()));
  ASSERT_TRUE(GetQMProjectionValid(p));
  for (int y = 1; y <= GetQMFinalIndex(p); ++y) EXPECT_EQ(GetQMTFR(p, y), tfr[y - 1]) << y;
  // The core's one region holds the population the demography calculated, in the first and last year.
  ASSERT_EQ(GetOQNumRegions(p), 1);
  for (int t : {GetOQFirstYrOXAIndex(p), GetOQFinalYrCostingIndex(p)}) {
    EXPECT_GT(GetOQQMTotalPop(p, t), 0) << t;
    EXPECT_NEAR(GetOQRegionalPopulation(p, 1, t), GetOQQMTotalPop(p, t), 0.5) << t;
  }
}

}  // namespace
