// A planner's first look at the programme modules: new projections of a country from the country tables with
// every programme module switched on, then every display of every module asked for, as its Display menu
// asks (the module's calculation first, then the display's values), and the child-survival export's
// calculation. Nothing shows a message: a module that takes the demography's calculation calculates from
// its defaults, and where it cannot, only its own displays say so, once.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/calc_log.h"
#include "grid/chart_std.h"
#include "grid/grid_services.h"
#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/aidsimpact/pmtct/engine/mt_calc.h"
#include "modules/childsurvival/handler/cs_calc_driver.h"
#include "modules/childsurvival/handler/cs_export.h"
#include "modules/childsurvival/handler/tests/cs_handler_fixture.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/familyplanning/engine/vk_calc.h"
#include "modules/hivvaccine/data/hv_accessors.h"
#include "modules/hivvaccine/data/hv_display_tables.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/hivvaccine/displays/core/hv_display.h"
#include "modules/hivvaccine/displays/core/hv_display_config.h"
#include "modules/hivvaccine/displays/core/hv_display_menu.h"
#include "modules/hivvaccine/engine/hv_calc.h"
#include "modules/safemotherhood/allocation/jy_calc_driver.h"
#include "modules/safemotherhood/calc/sm_calc_driver.h"

namespace {

using cshandlertest::T;

class ProgrammeDisplaysTest : public cshandlertest::CSHandlerTest {
protected:
  void SetUp() override {
    CSHandlerTest::SetUp();
    UseShippedTables();
    UseShippedQMFolder();
    for (const char* folder : {"sm", "XW"}) testsupport::CopyShippedFolder(ProgramDir(), folder);
  }

  // A projection of `country` from the country tables, 2020-2040, with every programme module, as the
  // projection manager and the simplified projection's form make it. Answers its slot.
  int NewCountryProjection(const std::string& name, const std::string& country) {
    return CSHandlerTest::NewCountryProjection(
        name, country, 2020, 2040,
        {GB_ModFamilyPlanning, GB_ModAIDSImpact, GB_ModPopImpact, GB_ModPMTCT, GB_ModSafeMotherhood,
         GB_ModHIVVaccine, GB_ModAllocation, GB_ModChildSurvival});
  }

  // Every HIV-vaccine display through its Display menu item, drawn with the configuration's defaults; a
  // comparison is of projection 1 as the base and projection 2 with the vaccine.
  void DrawEveryHIVVaccineDisplay() {
    GridData grid;
    GB_TADVGrid table;
    table.CreateTable(grid, 1, nullptr);
    GB_TChartControl chartControl;
    TStdchart chart{chartControl};
    for (const QM_TDisplayMenuGroup& group : HVDisplayMenuGroups())
      for (const auto& item : group.Items) {
        if (item.IsSeparator()) continue;
        SCOPED_TRACE("HIV-vaccine display " + std::to_string(item.IndId));
        if (HVIsComparisonIndicator(item.IndId))
          presenter_->QueueProjectionChoice(1).QueueProjectionChoice(2);
        else if (HVIsSelProjIndicator(item.IndId))
          presenter_->QueueProjectionChoice(1);
        bool drawn = false;
        EXPECT_TRUE(HVMenuClick(item.IndId, [&](const HV_TDisplayTarget& target) {
          SetHVDisplayOptions({});
          HV_TDisplayConfig config(target.IndId);
          ASSERT_TRUE(config.Accept());
          HV_TDisplay display(target, chart, table);
          display.Draw(config);
          drawn = true;
        }));
        EXPECT_TRUE(drawn);
      }
  }
};

TEST_F(ProgrammeDisplaysTest, NewProjectionsWithEveryModuleOpenEveryDisplayWithoutAMessage) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  ASSERT_EQ(NewCountryProjection("Kenya2", "Kenya"), 2);

  // Each module's displays, in menu order, each asked for twice (the second time nothing is calculated).
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_TRUE(QMCalcDriver(false, 0));
    EXPECT_TRUE(VKCalcDriver(false, 0));
    EXPECT_TRUE(ZRCalcDriver(false, 0));
    EXPECT_TRUE(MTCalcDriver(false));
    EXPECT_TRUE(SMCalcDriver(false));
    EXPECT_TRUE(JYCalcDriver(false));
    EXPECT_TRUE(CSCalcLivesSaved(false, 0));
    DrawEveryHIVVaccineDisplay();
  }
  EXPECT_TRUE(GetHVProjectionValid(1) && GetHVProjectionValid(2));
  // The child-survival export calculates before it writes.
  EXPECT_TRUE(CSCalcLivesSaved(true, 1));
  GridData exported;
  FillCSExportGrid(1, exported);
  EXPECT_FALSE(std::filesystem::exists(GetGBCalcLogFName()));
}

// Where the HIV-vaccine model cannot be calculated, family planning, child survival and the child-survival
// export go on without a word from it; the model's own display says why, once for one click.
TEST_F(ProgrammeDisplaysTest, AnHIVVaccineModelThatCannotBeCalculatedSaysSoOnlyOnItsOwnDisplays) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  SetHVBehavior(1, 1, 1, 0);  // no share of the men not yet sexually active
  SetHVDataChanged(1, true);

  EXPECT_TRUE(VKCalcDriver(false, 0));
  EXPECT_TRUE(VKCalcDriver(false, 0));
  EXPECT_TRUE(CSCalcLivesSaved(false, 0));
  EXPECT_TRUE(CSCalcLivesSaved(true, 1));
  EXPECT_TRUE(QMCalcDriver(false, 0));
  EXPECT_FALSE(GetHVProjectionValid(1));

  const std::string failure = GBCalcFailureText(GB_ModHIVVaccine, T(4861) + " " + T(827) + ".");
  for (int click = 1; click <= 2; ++click) {
    presenter_->Expect(failure, GB_ButtonFirst, false, T(1360));
    EXPECT_FALSE(HVMenuClick(1, [](const HV_TDisplayTarget&) { ADD_FAILURE() << "drawn"; }));
  }
}

}  // namespace
