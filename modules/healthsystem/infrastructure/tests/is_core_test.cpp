// Infrastructure data object, calculation and handler, with the numbers of the design's examples.

#include <gtest/gtest.h>

#include "framework/dialogs.h"
#include "modules/healthsystem/core/oq_companions.h"
#include "modules/healthsystem/infrastructure/is_calc.h"
#include "modules/healthsystem/infrastructure/tests/is_fixture.h"
#include "platform/core/errors.h"

namespace {

using istest::ISTest;
using istest::T;

TEST_F(ISTest, NewObjectRecordsIDsLevelsAndDefaults) {
  NewISProjection(1);
  for (int n = 1; n <= IS_MaxFacilityTypes; ++n) EXPECT_EQ(ISData(1).facilities[n].ID, -1) << n;
  SetISDefFacilityIDs(1);
  const int ids[] = {1, 2, 3, 4, 5, -1, -1, -1, -1, -1};
  for (int n = 1; n <= IS_MaxFacilityTypes; ++n) EXPECT_EQ(GetISFacilityID(1, n), ids[n - 1]) << n;
  // Code 9 gave the default location levels, the core using its default types.
  const int levels[] = {1, 1, 1, 2, 3, 0};
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(GetISLocationLevel(1, n), levels[n - 1]) << n;
  EXPECT_EQ(GetISVehicleName(1, 1), "Ambulance");
  EXPECT_EQ(GetISCommEquipName(1, 1), "Two-way radio");
  EXPECT_EQ(GetISVehicleUnitCost(1, 2), 20000);
  EXPECT_EQ(GetISNumVehicReqOther(1, 2), 20);
  EXPECT_EQ(GetISVehicleName(1, 3), "");
  EXPECT_THROW(GetISVehicleName(1, 7), plat::ERangeError);
  EXPECT_THROW(GetISNumFacilRegion(1, 1, 101), plat::ERangeError);

  // Own facility types: the levels are left alone.
  SetOQUsingDefaultFacilTypes(1, false);
  for (int n = 1; n <= 5; ++n) SetISLocationLevel(1, n, 9);
  SetISDefLocationLevels(1);
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(GetISLocationLevel(1, n), 9);
}

TEST_F(ISTest, ClearingARecordKeepsWhatItRequires) {
  NewISProjection(1);
  SetISFacilityID(1, 4, 4);
  SetISNumFacilCountry(1, 4, 12);
  SetISFacilBuiltPerYrRegions(1, 4, 3, 5, 7);
  SetISRehabSchedule(1, 4, 2, 5, 3);
  ClearISFacilityRec(1, 4);
  EXPECT_EQ(GetISFacilityID(1, 4), -1);
  EXPECT_EQ(GetISNumFacilCountry(1, 4), 0);
  EXPECT_EQ(GetISFacilBuiltPerYrRegions(1, 4, 3, 5), 0);
  EXPECT_EQ(GetISRehabSchedule(1, 4, 2, 5), 0);
  EXPECT_EQ(GetISNumVehicReq(1, 4, 1), 1);
  EXPECT_EQ(GetISNumCommReq(1, 4, 1), 1);
}

TEST_F(ISTest, SlotsCloseAndFinalYear) {
  for (int p = 1; p <= 5; ++p) ASSERT_TRUE(CreateISData(p, 2010, 2030, "f" + std::to_string(p)));
  CloseISData(3);
  EXPECT_EQ(GetISFileName(3), "f4");
  EXPECT_EQ(GetISFileName(4), "f5");
  EXPECT_EQ(ISCountProjections(), 4);
  EXPECT_TRUE(ISAllProjectionsValid() == false);
  for (int p = 1; p <= 4; ++p) SetISProjectionValid(p, true);
  EXPECT_TRUE(ISAllProjectionsValid());

  ASSERT_TRUE(CreateISData(1, 1990, 2050, ""));
  SetISFacilBuiltPerYrCountry(1, 1, 55, 8);
  ChangeISFinalYear(1, 2030);
  EXPECT_EQ(GetISFinalYrIndex(1), 41);
  EXPECT_EQ(GetISFacilBuiltPerYrCountry(1, 1, 55), 8);
}

TEST_F(ISTest, IndicatorTable) {
  std::vector<std::string> names;
  ListISIndicatorsOfSection(1, names);
  EXPECT_EQ(names, (std::vector<std::string>{T(2374), T(3060), T(2848)}));
  names.clear();
  ListISIndicatorsOfSection(2, names);
  EXPECT_EQ(names, (std::vector<std::string>{T(3061), T(3062), T(3063), T(3064)}));
  std::string name = "kept";
  GetISIndicatorName(8, name);
  EXPECT_EQ(name, "kept");
  EXPECT_EQ(GetISIndicatorDecimals(8), 0);
  EXPECT_EQ(GetISSectionName(2), T(3059));
  EXPECT_EQ(GetISGrowthTypeName(3), T(2825));
  EXPECT_EQ(GetISEquipTypeName(2), T(2983));
}

class ISCalcTest : public ISTest {
protected:
  // Facility type 1 of projection p: 10 facilities, 2 and 3 built in years F+1 and F+2 (F = 3, L = 5),
  // construction 1000 and equipment 200, operating cost 10 %, one facility per 50000 persons,
  // rehabilitation of 1, 2, 0 facilities at 500, 300, 100 in year F+1; population 200000.
  void Fixture(int p) {
    NewISProjection(p);
    Population(p, 200000);
    SetOQFirstYrOXAIndex(p, 3);
    SetOQFinalYrHealthSysIndex(p, 5);
    SetISNumFacilCountry(p, 1, 10);
    SetISFacilBuiltPerYrCountry(p, 1, 4, 2);
    SetISFacilBuiltPerYrCountry(p, 1, 5, 3);
    SetISConstructEquipCost(p, 1, 1, 1000);
    SetISConstructEquipCost(p, 1, 2, 200);
    SetISOpCostPerc(p, 1, 10);
    SetISDesFacPopRatCountry(p, 1, 50000);
    const int sched[] = {1, 2, 0}, cost[] = {500, 300, 100};
    for (int c = 1; c <= 3; ++c) {
      SetISRehabSchedule(p, 1, c, 4, sched[c - 1]);
      SetISRehabCost(p, 1, c, cost[c - 1]);
    }
    // What the calculation must not write: year F of the yearly changes.
    SetISNewFacilConstruct(p, 1, 3, -7);
    SetISNewFacilConstructCost(p, 1, 3, -7);
  }
};

TEST_F(ISCalcTest, TheSevenResults) {
  Fixture(1);
  ASSERT_TRUE(CalcISProjection(1));
  EXPECT_TRUE(GetISProjectionValid(1));
  struct Row {
    double (*get)(int, int, int);
    double f, f1, f2;
  } const rows[] = {
      {GetISTotNumFacilCountry, 10, 12, 15},
      {GetISNewFacilConstruct, -7, 2, 3},
      {GetISNewFacilConstructCost, -7, 2000, 3000},
      {GetISNewFacilEquipCost, 0, 400, 600},
      {GetISNumFacilRehab, 0, 3, 0},
      {GetISCurrentFacilRehabCost, 0, 1100, 0},
      // 100 a facility for the facilities of the year, 10, 12 and 15 (not 200000 / 50000 = 4 the desired
      // ratio would call for).
      {GetISTotFacilOpCost, 1000, 1200, 1500},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_DOUBLE_EQ(rows[i].get(1, 1, 3), rows[i].f) << i;
    EXPECT_DOUBLE_EQ(rows[i].get(1, 1, 4), rows[i].f1) << i;
    EXPECT_DOUBLE_EQ(rows[i].get(1, 1, 5), rows[i].f2) << i;
  }
  auto values = MakeISValueArray();
  FillISIndicatorValues(1, 1, 1, 3, 5, -1, values);
  EXPECT_FLOAT_EQ(values(1, 1, 5), 15);
  for (int id : {0, 8}) {
    FillISIndicatorValues(id, 1, 1, 3, 5, -1, values);
    EXPECT_FLOAT_EQ(values(1, 1, 5), 0) << id;
  }
  FillISIndicatorValues(1, 1, 1, 3, 5, 2, values);
  EXPECT_FLOAT_EQ(values(1, 1, 5), 0);
}

// Targets set by districts or by existing plans reach the results: each method's own series, not the
// population-ratio scale-up that those methods never fill.
TEST_F(ISCalcTest, EveryFacilityMethodBuildsItsOwnSeries) {
  struct Case {
    int method, planType;
    double total4, total5;
  } const cases[] = {
      {1, 1, 12, 15},  // the population-ratio scale-up of the fixture: 2 and 3
      {2, 1, 14, 20},  // district-based: 4 and 6
      {3, 2, 11, 16},  // planned scale-up: 1 and 5
      {3, 1, 13, 13},  // planned totals 13, then 9: the second builds nothing and closes nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.method) + "/" + std::to_string(c.planType));
    Fixture(1);
    SetISFacilityMethod(1, static_cast<uint8_t>(c.method));
    SetISExistPlanType(1, static_cast<uint8_t>(c.planType));
    SetISFacilScaleUpDistr(1, 1, 4, 4);
    SetISFacilScaleUpDistr(1, 1, 5, 6);
    SetISFacilScaleUpExPlans(1, 1, 4, 1);
    SetISFacilScaleUpExPlans(1, 1, 5, 5);
    SetISNumFacilExPlans(1, 1, 4, 13);
    SetISNumFacilExPlans(1, 1, 5, 9);
    ASSERT_TRUE(CalcISProjection(1));
    EXPECT_DOUBLE_EQ(GetISTotNumFacilCountry(1, 1, 4), c.total4);
    EXPECT_DOUBLE_EQ(GetISTotNumFacilCountry(1, 1, 5), c.total5);
    EXPECT_DOUBLE_EQ(GetISNewFacilConstruct(1, 1, 5), c.total5 - c.total4);
    EXPECT_DOUBLE_EQ(GetISNewFacilConstructCost(1, 1, 4), 1000 * (c.total4 - 10));
  }
}

TEST_F(ISCalcTest, NothingToComputeOrNotForTheCountry) {
  // L before F: nothing computed, and the projection is valid.
  Fixture(1);
  SetOQFinalYrHealthSysIndex(1, 2);
  EXPECT_TRUE(CalcISProjection(1));
  EXPECT_TRUE(GetISProjectionValid(1));
  EXPECT_EQ(GetISTotNumFacilCountry(1, 1, 3), 0);

  // By region: nothing computed, and not marked valid.
  SetISProjectionValid(1, false);
  SetOQFinalYrHealthSysIndex(1, 5);
  SetOQAnalysisByCountry(1, false);
  SetISTotNumFacilCountry(1, 1, 3, 77);
  EXPECT_FALSE(CalcISProjection(1));
  EXPECT_FALSE(GetISProjectionValid(1));
  EXPECT_EQ(GetISTotNumFacilCountry(1, 1, 3), 77);
}

TEST_F(ISCalcTest, DriverAnswersForEveryProjection) {
  Fixture(1);
  Fixture(2);
  // The rehabilitation cost of projection 1 overflows: its calculation fails, projection 2's still runs.
  SetISRehabCost(1, 1, 1, 100000);
  SetISRehabSchedule(1, 1, 1, 4, 100000);
  EXPECT_FALSE(ISCalcDriver(true));
  EXPECT_FALSE(GetISProjectionValid(1));
  EXPECT_TRUE(GetISProjectionValid(2));
  // With two projections open the message names the one that failed.
  EXPECT_EQ(Shown().back(), GetGBPrjName(1) + ": " + T(2552));

  SetISRehabCost(1, 1, 1, 500);
  SetISRehabSchedule(1, 1, 1, 4, 1);
  EXPECT_TRUE(ISCalcDriver(true));
  EXPECT_TRUE(ISAllProjectionsValid());
  // Valid everywhere (the demography too): nothing to do.
  SetQMProjectionValid(1, true);
  SetQMProjectionValid(2, true);
  SetISTotNumFacilCountry(1, 1, 3, 77);
  EXPECT_TRUE(ISCalcDriver(false));
  EXPECT_EQ(GetISTotNumFacilCountry(1, 1, 3), 77);

  // The user declines: nothing is calculated, and the display still opens.
  SetISProjectionValid(1, false);
  SetGBReproject(true);
  presenter_->Expect(T(1489), GB_ButtonSecond, false, T(1508));
  EXPECT_TRUE(ISCalcDriver(false));
  EXPECT_EQ(GetISTotNumFacilCountry(1, 1, 3), 77);
  // A batch has nobody to ask: it calculates.
  SetGBHalvSchedActive(true);
  const size_t shown = Shown().size();
  EXPECT_TRUE(ISCalcDriver(false));
  SetGBHalvSchedActive(false);
  EXPECT_EQ(Shown().size(), shown);
  EXPECT_EQ(GetISTotNumFacilCountry(1, 1, 3), 10);
  EXPECT_FALSE(GetGBModuleCalcSet().Contains(GB_ModInfrastructure));
}

TEST_F(ISTest, HandlerAnswers) {
  NewISProjection(1);
  GB_TModSet deps;
  SendIS(mcQueryDependencies, 1, &deps);
  EXPECT_EQ(deps, (GB_TModSet{GB_ModHealthSystemCore}));

  struct {
    uint8_t id;
    bool clears;
  } const cases[] = {{0, true}, {1, true}, {3, true}, {16, true}, {2, false}, {5, false}, {20, false}};
  for (const auto& c : cases) {
    SetISProjectionValid(1, true);
    uint8_t id = c.id;
    SendIS(mcModuleChanged, 1, &id);
    EXPECT_EQ(GetISProjectionValid(1), !c.clears) << int(c.id);
  }

  uint8_t changed = 0;
  SendIS(mcQueryChanged, 1, &changed);
  EXPECT_EQ(changed, 0);
  SetISDataChanged(1, true);
  SendIS(mcQueryChanged, 1, &changed);
  EXPECT_EQ(changed, 1);

  // Editing: the core's configuration first; the editors are not there yet.
  SendIS(mcEdit, 1);
  EXPECT_EQ(Shown().back(), T(3901));
  SetOQEnteredOXAConfig(1, false);
  SendIS(mcEdit, 1);
  EXPECT_EQ(Shown().back(), T(2968));
}

// The core's configuration editor deletes, adds and resets facility types through these operations; they
// act on infrastructure's records only while infrastructure is active in the projection.
TEST_F(ISTest, TheCoreKeepsTheFacilityRecordsInStep) {
  NewISProjection(1);
  InstallISFacilityCompanion();
  EXPECT_EQ(OQFacilityCompanion(1), nullptr);
  GB_TModRec rec;
  rec.Status = 1;
  SetGBModRec(1, GB_ModInfrastructure, rec);
  const OQ_TCompanionLinks* links = OQFacilityCompanion(1);
  ASSERT_NE(links, nullptr);
  SetISNumFacilCountry(1, 3, 30);
  links->Move(1, 3, 2);  // type 2 deleted: type 3 moves up
  EXPECT_EQ(GetISNumFacilCountry(1, 2), 30);
  links->Clear(1, 3);
  EXPECT_EQ(GetISNumFacilCountry(1, 3), 0);
  links->Add(1, 6, 7);
  EXPECT_EQ(GetISFacilityID(1, 6), 7);
  links->SetDefaultIDs(1);
  EXPECT_EQ(GetISFacilityID(1, 5), 5);
  SetOQFacilityCompanion({});
}

}  // namespace
