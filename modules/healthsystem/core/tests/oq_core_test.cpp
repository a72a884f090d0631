// The health-system core's data object, handler, links and year routines.

#include <gtest/gtest.h>

#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/core/oq_module.h"
#include "modules/healthsystem/core/tests/oq_fixture.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/errors.h"

namespace {

using oqtest::OQTest;
using oqtest::T;

// The slot of the intervention with this master id in projection p. Callers check that it is above
// 0 before they use it as an index.
int SlotOf(int p, int mstID) {
  TIVRecord rec;
  GetIVRecByMstID(p, mstID, rec);
  return rec.SlotID;
}

TEST_F(OQTest, NewCoreHasTheDefaultTypesAreaOneAndTheShippedMapping) {
  NewProjection(1);
  EXPECT_EQ(GetOQNumMedStaffTypes(1), 12);
  for (int n = 1; n <= 12; ++n) {
    EXPECT_EQ(GetOQMedStaffID(1, n), n);
    EXPECT_FALSE(GetOQMedStaffTypeName(1, n).empty());
  }
  EXPECT_EQ(GetOQMedStaffTypeName(1, 12), T(4300));
  EXPECT_EQ(GetOQMedStaffID(1, 13), 255);  // free entries read as 255
  EXPECT_EQ(GetOQNumFacilityTypes(1), 5);
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(GetOQFacilityID(1, n), n);
  EXPECT_EQ(GetOQFacilityTypeName(1, 1), T(2376));
  EXPECT_EQ(GetOQProgramArea(1), 1);
  EXPECT_TRUE(GetOQAnalysisByCountry(1));
  EXPECT_EQ(GetOQFirstYrOXAIndex(1), 1);
  // The years 2010 to 2030 give 2030 - 2010 + 1 = 21, so both final indexes start at the
  // projection's last year.
  EXPECT_EQ(GetOQFinalYrCostingIndex(1), 21);
  EXPECT_EQ(GetOQFinalYrHealthSysIndex(1), 21);
  for (int s = 1; s <= OQ_NumInterventions; ++s) EXPECT_EQ(GetOQIntervProgArea(1, s), 1);
  // Master id 51 of the shipped mapping: channels 2, 5, 6 and 9.
  const int s = SlotOf(1, 51);
  // Stops the test here, since s is the slot number in the accessor calls that follow.
  ASSERT_GT(s, 0);
  for (int c = 1; c <= 12; ++c)
    EXPECT_EQ(GetOQIVDelivChan(1, s, c), (c == 2 || c == 5 || c == 6 || c == 9) ? 1 : 0) << c;
  EXPECT_TRUE(IVUsesDelivChanLevel(1, s, 3));   // channel 9
  EXPECT_FALSE(IVUsesDelivChanLevel(1, s, 4));  // channels 11, 12
  // Entries 1 to 5 hold IDs 1 to 5 and a free entry reads as 255, so a search for 255 ends at
  // entry 6.
  EXPECT_EQ(FindOQFacilityIndex(1, 255), 6);    // the first free entry
  EXPECT_EQ(FindOQMedStaffIndex(1, 7), 7);
  EXPECT_TRUE(presenter_->Shown().empty());
}

TEST_F(OQTest, WithoutAnInterventionListEveryChannelStaysOff) {
  std::string name = Doc("p.OQ");
  // Sent straight to the handler without NewProjection. Creation must still succeed, with the
  // channels of each intervention at 0 rather than holding leftover values.
  ASSERT_EQ(Send(mcNewData, 1, &name), 0);
  for (int s = 1; s <= OQ_NumInterventions; ++s)
    for (int c = 1; c <= 12; ++c) ASSERT_EQ(GetOQIVDelivChan(1, s, c), 0);
}

TEST_F(OQTest, ModuleChangeClearsTheValidFlagOnlyForTheProjectionDemographyAndFamilyPlanning) {
  NewProjection(1);
  const struct {
    uint8_t id;
    bool clears;
  } cases[] = {{0, true}, {1, true}, {3, true}, {2, false}, {16, false}, {19, false}};
  for (const auto& c : cases) {
    // Set again for each case; otherwise a flag cleared by an earlier id would make a later one
    // seem to clear it too. Id 16 is the one MarkOQChanged sends, which is why that function
    // clears the flag itself.
    SetOQProjectionValid(1, true);
    uint8_t id = c.id;
    Send(mcModuleChanged, 1, &id);
    EXPECT_EQ(GetOQProjectionValid(1), !c.clears) << int(c.id);
  }
}

TEST_F(OQTest, YearRoutines) {
  NewProjection(1);
  // Index 3 with first year 2010 is 3 + 2010 - 1 = 2012.
  SetOQFirstYrOXAIndex(1, 3);
  EXPECT_EQ(GetOQFirstYrOXA(1), 2012);
  EXPECT_EQ(OQYearToIndex(1, 2009), 0);
  EXPECT_EQ(OQYearToIndex(1, 2030), 21);
  // The years just outside the range: 2008 gives -1, and 2265 gives 2265 - 2010 + 1 = 256, one
  // more than a uint8_t holds.
  EXPECT_THROW(OQYearToIndex(1, 2008), plat::ERangeError);
  EXPECT_THROW(OQYearToIndex(1, 2010 + 255), plat::ERangeError);
  SetOQNumRegions(1, 2);
  SetOQRegionSelected(1, 2, true);
  SetOQRegionSelected(1, 3, true);  // beyond the count: not counted
  EXPECT_EQ(GetOQNumSelectedRegions(1), 1);
}

TEST_F(OQTest, ShorterFinalYearBringsTheAnalysisIndexesWithinTheProjection) {
  NewProjection(1);
  // With the final year cut to 2025 the last index is 2025 - 2010 + 1 = 16. The first year of
  // analysis falls from 18 to 16 and the costing year from 21 to 16, while 15 still fits and
  // stays. The first index thus ends up beyond the health-system one: each is limited by the
  // projection, not by the others.
  SetOQFirstYrOXAIndex(1, 18);
  SetOQFinalYrHealthSysIndex(1, 15);
  // Set to true so that the last check proves the handler cleared it.
  SetOQProjectionValid(1, true);
  SetGBFinalYear(2025);
  Send(mcFinalYearChanged, 1);
  EXPECT_EQ(GetOQFinalYrIndex(1), 16);
  EXPECT_EQ(GetOQFirstYrOXAIndex(1), 16);
  EXPECT_EQ(GetOQFinalYrCostingIndex(1), 16);
  EXPECT_EQ(GetOQFinalYrHealthSysIndex(1), 15);
  EXPECT_FALSE(GetOQProjectionValid(1));
}

TEST_F(OQTest, TableSlotsAndValidity) {
  // With no projection open there is none that could be invalid, so the answer is true.
  EXPECT_TRUE(OQAllProjectionsValid());
  NewProjection(1);
  NewProjection(2);
  // One valid projection of two is not enough.
  SetOQProjectionValid(1, true);
  EXPECT_FALSE(OQAllProjectionsValid());
  // Area 5 marks projection 2's data. Once slot 1 is closed, the mark must be found in slot 1,
  // which shows that the later slot moved down.
  SetOQProgramArea(2, 5);
  Send(mcCloseData, 1);
  EXPECT_EQ(OQCountProjections(), 1);
  EXPECT_EQ(GetOQProgramArea(1), 5);
  EXPECT_THROW(GetOQProgramArea(11), plat::ERangeError);
  EXPECT_THROW(GetOQRegionName(1, 101), plat::ERangeError);
  // An indicator number without an entry leaves the caller's string untouched, so the text put in
  // beforehand must survive.
  std::string name = "x";
  GetOQIndicatorName(3, name);
  EXPECT_EQ(name, "x");
}

// Another language loaded (code 12): the program areas, the general areas and the default staff and
// facility types are named in it, those of the projections open that use the default types and those made
// afterwards; a projection with a staff or facility list of its own keeps its names, also those it took from
// the defaults.
TEST_F(OQTest, DefaultNamesTakeTheLanguageLoaded) {
  NewProjection(1);
  NewProjection(2);
  // Turning the two flags off is what keeps projection 2's lists out of the renaming; the changed
  // names alone would not show that, as the other entries are still copies of the defaults.
  SetOQUsingDefMedStaffTypes(2, false);
  SetOQMedStaffTypeName(2, 1, "Midwives");
  SetOQUsingDefaultFacilTypes(2, false);
  SetOQFacilityTypeName(2, 2, "Clinics");
  LoadAnotherLanguage();
  Send(mcLanguageChanged, 0);
  // Made after the change of language, so its names must come from the renewed defaults, whereas
  // projection 1's were replaced in place.
  NewProjection(3);
  const auto fr = [](int text) { return Translated(text); };
  const int staff[] = {2833, 2654, 2653, 2650, 2651, 2652, 2834, 2657, 2837, 2835, 2836, 4300};
  for (int n = 1; n <= 12; ++n) {
    EXPECT_EQ(GetOQDefMedStaffTypeName(n), fr(staff[n - 1]));
    EXPECT_EQ(GetOQMedStaffTypeName(1, n), fr(staff[n - 1]));
    EXPECT_EQ(GetOQMedStaffTypeName(3, n), fr(staff[n - 1]));
    // Entry 1 keeps the name typed in, and entries 2 to 12 keep the wording they were created
    // with.
    EXPECT_EQ(GetOQMedStaffTypeName(2, n), n == 1 ? "Midwives" : T(staff[n - 1]));
  }
  const int facilities[] = {2376, 2851, 2379, 2380, 2852};
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(GetOQDefFacilityTypeName(n), fr(facilities[n - 1]));
    EXPECT_EQ(GetOQFacilityTypeName(1, n), fr(facilities[n - 1]));
    EXPECT_EQ(GetOQFacilityTypeName(3, n), fr(facilities[n - 1]));
    EXPECT_EQ(GetOQFacilityTypeName(2, n), n == 2 ? "Clinics" : T(facilities[n - 1]));
  }
  const int areas[] = {2950, 2951, 2063, 2952, 2953, 2954, 2955, 2956};
  for (int a = 1; a <= OQ_NumProgramAreas; ++a) EXPECT_EQ(GetOQProgramAreaName(a), fr(areas[a - 1]));
  const int general[] = {2335, 2760, 3338, 3339, 3340};
  for (int a = 1; a <= OQ_NumGeneralAreas; ++a) EXPECT_EQ(GetOQGeneralAreaName(a), fr(general[a - 1]));
  // Renaming the defaults does not count as a change to the data, so a new language alone must not
  // mark the projection as unsaved.
  EXPECT_FALSE(GetOQDataChanged(1));
}

TEST_F(OQTest, DisplayMenuStaysEmpty) {
  GB_TMenuItemPair items;
  // Its address merely serves as a non-null menu item for the object to hold.
  int display = 0;
  items.DisplayItem = &display;
  Send(mcCreateDisplayMenu, 0, &items);
  ASSERT_NE(OQDisplayMenu(), nullptr);
  EXPECT_TRUE(OQDisplayMenu()->ItemNames.empty());
  // Sent while the object exists, so the handler runs SetMenuNames on it; the rebuilt list must be
  // empty as well.
  Send(mcLanguageChanged, 0);
  EXPECT_TRUE(OQDisplayMenu()->ItemNames.empty());
  Send(mcFinalize, 0);
  EXPECT_EQ(OQDisplayMenu(), nullptr);
}

}  // namespace
