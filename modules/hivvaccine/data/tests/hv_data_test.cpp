// The data object's defaults, the base year from the clock, the slot table and the accessors.

#include <map>
#include <utility>

#include "modules/hivvaccine/data/hv_accessors.h"
#include "modules/hivvaccine/data/tests/hv_test_fixture.h"
#include "platform/core/errors.h"

namespace hvtest {
namespace {

using HVDataTest = HVTest;

TEST_F(HVDataTest, ANewObjectHoldsTheDefaults) {
  ASSERT_TRUE(CreateHVData(1, 2000, 2050, "a.HV"));
  const THVData& d = HVData(1);
  EXPECT_EQ(d.FinalIndex, 51);
  EXPECT_FALSE(d.DataChanged);
  EXPECT_FALSE(d.ProjectionValid);
  EXPECT_EQ(d.FileName, "a.HV");
  // Each sex's adults spread over the groups it uses, so that a new module calculates; the four groups of
  // men who have sex with men (7..10) and the totals stay empty.
  const float shares[18] = {0, 12, 60, 17, 8, 1, 2, 0, 0, 0, 0, 0, 12, 70, 14, 3, 1, 0};
  for (int k = 0; k <= 17; ++k) {
    EXPECT_EQ(d.Behavior(k, 1), shares[k]) << k;
    EXPECT_EQ(d.Behavior(k, 2), k == 15 ? 5 : 1000) << k;
  }
  // An age at first sex the editor accepts (15..100), in every year.
  for (int y : {1, 51, 101}) {
    EXPECT_EQ(d.AgeFirstSex(0, y), 0) << y;
    EXPECT_EQ(d.AgeFirstSex(1, y), 18) << y;
    EXPECT_EQ(d.AgeFirstSex(2, y), 18) << y;
  }
  const float infectiousness[] = {8, 1, 4, 0.6f}, vaccine[] = {50, 50, 0, 20};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(d.Infectiousness[i], infectiousness[i - 1]);
    EXPECT_EQ(d.VaccineParam[i], vaccine[i - 1]);
  }
  EXPECT_EQ(d.TransMultSTI, 6);
  EXPECT_EQ(d.TransHIVF, 0.0011f);
  EXPECT_EQ(d.TransMultM, 1);
  EXPECT_EQ(d.CondomEff, 0.8f);
  EXPECT_EQ(d.HVType, 1);
  EXPECT_EQ(d.HVCovType, 0);
  EXPECT_EQ(d.EpidemicStYr, 1);
  EXPECT_EQ(d.InitialPulse, 0.001f);
  EXPECT_EQ(d.TransMultMSM, 2.6f);
  EXPECT_EQ(d.RedWHenCircum[1], 60);
  EXPECT_EQ(d.RedWHenCircum[2], 30);
  EXPECT_EQ(d.ARTSurviving, 0.9f);
  EXPECT_EQ(d.Targeting, 0);
  EXPECT_EQ(d.BehavEffect[1], 0);
  EXPECT_EQ(d.YearsInAsymptomaticStage, 8);
  EXPECT_EQ(d.YearsInSymptomaticStage, 3);
  EXPECT_EQ(d.MonthsInPrimaryStage, 3);
  EXPECT_EQ(d.MicrobicideEff, 0.8);
  EXPECT_EQ(d.PrePEff, 0.6);
  EXPECT_EQ(d.NumMSMRiskGroups, 0);
  for (int y : {1, 51, 101}) {
    EXPECT_EQ(d.PerIDUsharing[y], 30);
    EXPECT_EQ(d.MalesCircum[y], 10);
    EXPECT_EQ(d.ARTReceive[y], 0);
  }
  EXPECT_TRUE(d.EdHVSource.empty());
}

// The inputs through which the model transmits: any partner number, sex-act number or injecting force of
// infection in the projection's years; a value beyond the final year is not run, so it does not count.
TEST_F(HVDataTest, ContactInputsAreThoseThroughWhichTheModelTransmits) {
  const struct {
    const char* what;
    void (*set)(THVData&, int year);
    bool counts;
  } cases[] = {
      {"nothing", [](THVData&, int) {}, false},
      {"partners of women's group 4", [](THVData& d, int y) { d.NumPart(13, y) = 0.5f; }, true},
      {"acts of men's group 2", [](THVData& d, int y) { d.SexActs(2, y) = 1; }, true},
      {"injecting force, women", [](THVData& d, int y) { d.ForceInf(2, y) = 0.1f; }, true},
      {"condom use, STIs, marriage",
       [](THVData& d, int y) {
         d.CondomPercent(3, y) = 0.5f;
         d.STIPrev(4, y) = 0.2f;
         d.PercMarried[3] = 40;
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(CreateHVData(1, 2000, 2020, ""));
    THVData& d = HVData(1);
    c.set(d, 21);
    EXPECT_EQ(HVHasContactInputs(d), c.counts);
    ASSERT_TRUE(CreateHVData(1, 2000, 2020, ""));
    c.set(HVData(1), 22);
    EXPECT_FALSE(HVHasContactInputs(HVData(1)));
  }
}

// A new object's shares of adults by risk group and age at first sex are illustrative until the planner
// replaces both.
TEST_F(HVDataTest, TheStartingBehaviourIsIllustrativeUntilBothPartsAreReplaced) {
  ASSERT_TRUE(CreateHVData(1, 2000, 2020, ""));
  THVData& d = HVData(1);
  EXPECT_TRUE(HVHasIllustrativeBehaviour(d));
  d.Behavior(3, 1) = 16;
  d.Behavior(4, 1) = 9;
  EXPECT_TRUE(HVHasIllustrativeBehaviour(d));  // the age at first sex is still the starting one
  d.AgeFirstSex(2, 21) = 17.5f;
  EXPECT_FALSE(HVHasIllustrativeBehaviour(d));
  d.AgeFirstSex(2, 21) = 18;
  d.AgeFirstSex(1, 22) = 17.5f;  // beyond the final year
  EXPECT_TRUE(HVHasIllustrativeBehaviour(d));
  d.Behavior(3, 1) = 17;
  d.Behavior(4, 1) = 8;
  d.AgeFirstSex(1, 1) = 19;
  EXPECT_TRUE(HVHasIllustrativeBehaviour(d));  // the shares are the starting ones again
}

TEST_F(HVDataTest, TheDefaultImpactMatrixHoldsItsFortyOneValues) {
  ASSERT_TRUE(CreateHVData(1, 2000, 2050, ""));
  const std::map<std::pair<int, int>, double> expected = {
      {{1, 2}, -10.0},   {{1, 3}, -2.5},    {{1, 13}, -0.3},   {{2, 2}, -11.6},   {{2, 3}, -17.0},
      {{2, 8}, -4.2},    {{3, 1}, -44.2},   {{3, 2}, -23.4},   {{3, 3}, -16.1},   {{3, 8}, -13.1},
      {{4, 1}, -85.1},   {{4, 2}, -55.1},   {{4, 3}, -5.3},    {{4, 8}, -13.0},   {{5, 2}, -15.7},
      {{5, 8}, -18.3},   {{5, 13}, 0.075},  {{6, 2}, -16.6},   {{6, 8}, -18.3},   {{6, 13}, 0.075},
      {{7, 1}, -39.0},   {{7, 2}, -17.1},   {{7, 3}, -1.0},    {{7, 7}, -93.0},   {{7, 8}, -35.5},
      {{9, 1}, -42.5},   {{9, 7}, -11.2},   {{10, 1}, -36.3},  {{10, 7}, -10.1},  {{12, 1}, -17.9},
      {{12, 7}, -1.2},   {{12, 14}, -31.5}, {{12, 15}, -49.5}, {{13, 1}, -41.5},  {{13, 14}, -50.3},
      {{13, 15}, -50.7}, {{13, 17}, -22.2}, {{14, 7}, -46.0},  {{14, 14}, -47.7}, {{14, 15}, -65.0},
      {{14, 17}, -63.0}};
  ASSERT_EQ(expected.size(), 41u);
  for (int i = 1; i <= 19; ++i)
    for (int j = 1; j <= 17; ++j) {
      const auto it = expected.find({i, j});
      EXPECT_EQ(GetHVImpactMatrix(1, i, j), it == expected.end() ? 0.0 : it->second) << i << ", " << j;
    }
}

TEST_F(HVDataTest, TheBaseYearComesFromTheClockAndStaysInsideTheProjection) {
  const struct {
    int today, first, final, expected;
  } cases[] = {
      {2024, 2030, 2050, 1},    // first year after today
      {2024, 1994, 2050, 30},   // thirty years back
      {2024, 2024, 2050, 1},    // the difference 0 is below 1
      {2024, 1950, 2000, 51},   // beyond the projection: its last year
      {2300, 1980, 2080, 101},  // would not fit the file's byte
  };
  for (const auto& c : cases) {
    plat::ScopedFixedClock clock(plat::DateTime{c.today, 1, 1});
    ASSERT_TRUE(CreateHVData(1, c.first, c.final, ""));
    EXPECT_EQ(GetHVOstrelCurYearIdx(1), c.expected) << c.today << " " << c.first;
  }
}

TEST_F(HVDataTest, RemovingASlotMovesTheLaterOnesDown) {
  for (int p = 1; p <= 5; ++p) {
    ASSERT_TRUE(CreateHVData(p, 2000, 2030, "p" + std::to_string(p)));
  }
  RemoveHVData(3);
  EXPECT_EQ(HVCountProjections(), 4);
  EXPECT_EQ(HVData(3).FileName, "p4");
  EXPECT_EQ(HVData(4).FileName, "p5");
  for (int p = 5; p <= 10; ++p) EXPECT_FALSE(HVDataPresent(p));

  for (int p = 5; p <= 10; ++p) ASSERT_TRUE(CreateHVData(p, 2000, 2030, "q" + std::to_string(p)));
  RemoveHVData(10);
  EXPECT_EQ(HVCountProjections(), 9);
  EXPECT_EQ(HVData(9).FileName, "q9");
  EXPECT_THROW(RemoveHVData(11), plat::ERangeError);
}

TEST_F(HVDataTest, AllProjectionsValidLooksAtTheUsedSlots) {
  EXPECT_TRUE(HVAllProjectionsValid());
  ASSERT_TRUE(CreateHVData(1, 2000, 2030, ""));
  ASSERT_TRUE(CreateHVData(2, 2000, 2030, ""));
  SetHVProjectionValid(1, true);
  EXPECT_FALSE(HVAllProjectionsValid());
  SetHVProjectionValid(2, true);
  EXPECT_TRUE(HVAllProjectionsValid());
}

TEST_F(HVDataTest, ANewFinalYearChangesOnlyTheYears) {
  ASSERT_TRUE(CreateHVData(1, 2000, 2030, ""));
  SetHVTotalNewInfection(1, 31, 7);
  SetHVProjectionValid(1, true);
  HVFinalYearChanged(1, 2050);
  EXPECT_EQ(GetHVFinalYear(1), 2050);
  EXPECT_EQ(GetHVFinalIndex(1), 51);
  EXPECT_EQ(GetHVTotalNewInfection(1, 31), 7);
  EXPECT_EQ(GetHVTotalNewInfection(1, 51), 0);
  EXPECT_TRUE(GetHVProjectionValid(1));
}

TEST_F(HVDataTest, AccessorsTakeTheArrayIndexesInOrderAndCheckThem) {
  ASSERT_TRUE(CreateHVData(1, 2000, 2030, ""));
  SetHVAdults(1, 2, 5, 3, 4, 17, 1.5f);
  EXPECT_EQ(HVData(1).Adults(2, 5, 3, 4, 17), 1.5f);
  EXPECT_EQ(GetHVAdults(1, 2, 5, 3, 4, 17), 1.5f);
  SetHVImpactMatrix(1, 19, 17, -2.5);
  EXPECT_EQ(GetHVImpactMatrix(1, 19, 17), -2.5);
  EXPECT_EQ(GetHVBehavior(1, 17, 2), 1000);
  EXPECT_EQ(GetHVBehavior(1, 15, 2), 5);

  EXPECT_THROW(GetHVBehavior(1, 18, 1), plat::ERangeError);
  EXPECT_THROW(SetHVPrEPPercent(1, 11, 1, 1), plat::ERangeError);
  EXPECT_THROW(SetHVCondomPercent(1, 0, 1, 1), plat::ERangeError);
  EXPECT_THROW(GetHVCost(1, 102), plat::ERangeError);
  EXPECT_THROW(GetHVCost(11, 1), plat::ERangeError);
  EXPECT_THROW(GetHVCost(2, 1), plat::EError);  // empty slot

  SetHVEdHVSource(1, {"one", "two"});
  THVStringList notes{"old"};
  GetHVEdHVSource(1, notes);
  EXPECT_EQ(notes, (THVStringList{"one", "two"}));
}

}  // namespace
}  // namespace hvtest
