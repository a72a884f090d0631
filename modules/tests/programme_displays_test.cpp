// A planner's first look at the programme modules: new projections of a country from the country tables with
// every programme module switched on, then every display of every module asked for, as its Display menu
// asks (the module's calculation first, then the display's values), and the child-survival export's
// calculation. Nothing shows a message: a module that takes the demography's calculation calculates from
// its defaults, and where it cannot, only its own displays say so, once.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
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
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/displays/core/vk_display.h"
#include "modules/familyplanning/engine/vk_calc.h"
#include "modules/hivvaccine/data/hv_accessors.h"
#include "modules/hivvaccine/data/hv_display_tables.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/hivvaccine/displays/core/hv_display.h"
#include "modules/hivvaccine/displays/core/hv_display_config.h"
#include "modules/hivvaccine/displays/core/hv_display_menu.h"
#include "modules/hivvaccine/engine/hv_calc.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "modules/populationimpact/data/xw_data.h"
#include "modules/populationimpact/data/xw_dct.h"
#include "modules/populationimpact/displays/core/xw_display.h"
#include "modules/populationimpact/engine/xw_calc.h"
#include "modules/populationimpact/handler/xw_module.h"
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

// A new country projection's school-age populations are the demography's population of school ages (not
// of age 0, as a school level of no years would give); an indicator that an unentered input makes 0 says
// which input.
TEST_F(ProgrammeDisplaysTest, PopulationImpactSchoolAgesAreTheDemographysAndUnenteredInputsAreNamed) {
  ASSERT_TRUE(LoadXWDct(XWShippedDctPath(0)));
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  ASSERT_TRUE(QMCalcDriver(false, 0));
  const int last = GetXWFinalIndex(1);
  XW_TResultMatrix m;
  struct TLevel {
    int row, firstAge, lastAge;
  };
  for (const TLevel& level : {TLevel{1, 6, 11}, TLevel{6, 12, 17}}) {
    SCOPED_TRACE("education row " + std::to_string(level.row));
    ASSERT_TRUE(XWCalcDriver(2, level.row, 1, m, 1, last));
    for (int y : {1, 11, last}) {
      const double ages = GetQMScaler(1) * QMSumPopAges(1, y, 0, 0, level.firstAge, level.lastAge);
      EXPECT_NEAR(m(1, y), ages, ages * 1e-6) << "year index " << y;
    }
  }

  // Primary pupils: 0 while the enrolment ratio (variable 3) is not entered, and the note names it alone.
  ASSERT_TRUE(XWCalcDriver(2, 2, 1, m, 1, last));
  EXPECT_EQ(m(1, 1), 0);
  EXPECT_EQ(XWMissingInputsNote(2, 2, 1, 1, last), T(5094) + " " + GetXWDataDctRec(2, 3).Name + ".");
  for (int y = 1; y <= last; ++y) SetXWVarData(1, 2, 3, y, 90);
  ASSERT_TRUE(XWCalcDriver(2, 1, 1, m, 1, last));
  XW_TResultMatrix pupils;
  ASSERT_TRUE(XWCalcDriver(2, 2, 1, pupils, 1, last));
  EXPECT_NEAR(pupils(1, 1), m(1, 1) * 0.9, m(1, 1) * 1e-6);
  EXPECT_EQ(XWMissingInputsNote(2, 2, 1, 1, last), "");
  // Teachers need the pupils per teacher too (variable 4), only in the years shown.
  EXPECT_EQ(XWMissingInputsNote(2, 3, 1, 1, last), T(5094) + " " + GetXWDataDctRec(2, 4).Name + ".");
  SetXWVarData(1, 2, 4, last, 40);
  EXPECT_EQ(XWMissingInputsNote(2, 3, 1, 1, last), "");
  EXPECT_NE(XWMissingInputsNote(2, 3, 1, 1, last - 1), "");
}

// A new country projection enters no cost per user or acceptor and no fee: its cost and revenue displays
// say so (their values are 0), and stop saying so for a projection with one entered. Its total fecundity
// display shows what the value is made of: the base year's fertility over the indices, which give it back.
TEST_F(ProgrammeDisplaysTest, FamilyPlanningDisplaysExplainZeroCostsAndTotalFecundity) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya"), 1);
  ASSERT_EQ(NewCountryProjection("Kenya2", "Kenya"), 2);
  ASSERT_TRUE(VKCalcDriver(false, 0));
  const int years = GetVKFinalIndex(1);
  for (int id : {209, 210, 212}) EXPECT_EQ(VKCostInputsNote(id, years), T(5095) + " Kenya, Kenya2.") << id;
  EXPECT_EQ(VKCostInputsNote(211, years), T(5096) + " Kenya, Kenya2.");
  EXPECT_EQ(VKCostInputsNote(213, years), "");  // commodities are counted without costs

  int method = 1;
  while (!GetVKMethods(1, method)) ++method;
  SetVKCostPerUA(1, method, 1, years, 2.5f);
  EXPECT_EQ(VKCostInputsNote(209, years), T(5095) + " Kenya2.");
  EXPECT_EQ(VKCostInputsNote(209, years - 1), T(5095) + " Kenya, Kenya2.");  // not in the years shown
  EXPECT_EQ(VKCostInputsNote(211, years), T(5096) + " Kenya, Kenya2.");

  const std::string note = VKTotalFecundityNote();
  std::smatch m;
  ASSERT_TRUE(std::regex_search(note, m, std::regex(R"(Kenya: ([0-9.]+) / \(([0-9.]+) x ([0-9.]+) x ([0-9.]+) x )"
                                                    R"(([0-9.]+) x ([0-9.]+) x ([0-9.]+)\) = ([0-9.]+)\.)")))
      << note;
  EXPECT_EQ(note.rfind(T(5099) + " Kenya: ", 0), 0u) << note;
  double product = 1;
  for (int k = 2; k <= 7; ++k) product *= std::stod(m[k]);
  EXPECT_NEAR(std::stod(m[1]) / product, GetVKTF(1, 0), GetVKTF(1, 0) * 0.03);  // two decimals shown
  EXPECT_NEAR(std::stod(m[8]), GetVKTF(1, 0), 0.005);
}

}  // namespace
