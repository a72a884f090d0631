// The configuration editor's logic: year lists, the closing check and apply step, the list editors with
// a companion module, and what closing marks changed.

#include "modules/healthsystem/sheets/oq_ed_cn_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/healthsystem/core/oq_companions.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/tests/oq_fixture.h"
#include "platform/core/clock.h"

namespace {

using oqtest::T;

class OQEdCnTest : public oqtest::OQTest {
protected:
  void SetUp() override {
    OQTest::SetUp();
    NewProjection(1);
    testsupport::CopyShippedFolder(folders_->ProgramDir(), "qm");
    ASSERT_TRUE(CreateQMData(1));
    SetQMYears(1, 2010, 2030, Doc("p.QM"));
    SetQMProjectionValid(1, true);
    // The projection's modules: demography, intervention list and the core (what NotifyModuleChanged asks).
    GB_TModRec on;
    on.Status = 1;
    for (int m : {GB_ModDemography, GB_ModInterventionList, GB_ModHealthSystemCore}) SetGBModRec(1, m, on);
    SetGBFinalProj(1);
    // Titled apart from its file: the editor's captions name it by its title.
    SetGBPrjFile(1, GB_TPrjFileRec{Doc("kenya.PJN"), "Kenya 2020-2040"});
    SetModuleHandler(GB_ModHealthSystemCore, [this](GB_TModuleMsg& m) {
      if (m.Code == mcModuleChanged && m.Data) changes_.push_back(*static_cast<uint8_t*>(m.Data));
      OQModuleHandler(m);
    });
  }
  void TearDown() override {
    SetOQStaffCompanion({});
    ClearModuleHandlers();
    FreeAllQMData();
    OQTest::TearDown();
  }
  // Three regions whose shares add up to `sum` in both years, and one active intervention.
  void CompleteConfig(double third = 25) {
    SetIVActive(1, 1, true);
    SetOQNumRegions(1, 3);
    const double shares[] = {40, 35, third};
    for (int r = 1; r <= 3; ++r) {
      SetOQRegionID(1, r, static_cast<uint8_t>(r));
      SetOQRegionPopPerc(1, r, 1, shares[r - 1]);
      SetOQRegionPopPerc(1, r, 2, shares[r - 1]);
    }
  }
  plat::ScopedFixedClock clock_{{2010, 6, 1}};
  std::vector<int> changes_;
};

TEST_F(OQEdCnTest, YearListsStartAtTheCurrentYear) {
  TOQEdCnModel m(1);
  ASSERT_EQ(m.FirstYears.size(), 21u);
  EXPECT_EQ(m.FirstYears.front(), 2010);
  EXPECT_EQ(m.FirstYears.back(), 2030);
  EXPECT_EQ(m.FirstYears[static_cast<size_t>(m.FirstYrIndex)], 2010);
  EXPECT_EQ(m.FinalCostingYears[static_cast<size_t>(m.FinalCostingIndex)], 2030);
  m.FinalCostingIndex = 5;  // 2015
  m.FirstYrChanged(8);      // 2018: 2015 is gone, the first item is chosen; 2030 stays
  EXPECT_EQ(m.FinalCostingYears.front(), 2018);
  EXPECT_EQ(m.FinalCostingIndex, 0);
  EXPECT_EQ(m.FinalHealthSysYears[static_cast<size_t>(m.FinalHealthSysIndex)], 2030);
  EXPECT_EQ(m.Caption, T(4304) + " - Kenya 2020-2040");
}

TEST_F(OQEdCnTest, EnablingRules) {
  TOQEdCnModel m(1);
  EXPECT_FALSE(m.EditMedStaffTypesEnabled);
  EXPECT_FALSE(m.EditRegDistrInfoEnabled);
  EXPECT_FALSE(m.SelectRegionsEnabled);
  m.SetUseDefStaff(false);
  EXPECT_TRUE(m.EditMedStaffTypesEnabled);
  m.SetAreaScope(1);
  EXPECT_FALSE(m.SelectRegionsEnabled);  // no region yet
  SetOQNumRegions(1, 1);
  m.RegionsEdited();
  EXPECT_TRUE(m.SelectRegionsEnabled);
  EXPECT_TRUE(m.EditRegDistrInfoEnabled);
}

TEST_F(OQEdCnTest, ClosingCheck) {
  const struct {
    const char* what;
    bool active;
    int regions;
    double third;
    int scope;  // 0 whole country, 1 by region
    int text;   // 0 = passes
  } cases[] = {
      {"complete", true, 3, 25, 1, 0},
      {"no active intervention", false, 3, 25, 1, 2967},
      {"no region, by region", true, 0, 25, 1, 2390},
      {"no region, whole country", true, 0, 25, 0, 0},
      {"99.98", true, 3, 24.98, 1, 3190},
      {"99.98, whole country", true, 3, 24.98, 0, 3190},
      {"99.995", true, 3, 24.995, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CompleteConfig(c.third);
    SetIVActive(1, 1, c.active);
    SetOQNumRegions(1, static_cast<uint8_t>(c.regions));
    TOQEdCnModel m(1);
    m.SetAreaScope(c.scope);
    if (c.text != 0) presenter_->Expect(T(c.text), 100, false, T(1360));
    EXPECT_EQ(m.Check(), c.text == 0);
  }
}

TEST_F(OQEdCnTest, ClosingStoresAndMarksChanged) {
  CompleteConfig();
  SetOQAvgHouseholdSize(1, 1, 9);
  TOQEdCnModel m(1);
  m.FirstYrChanged(2);  // 2012
  m.FinalCostingIndex = 8;
  m.SetAreaScope(1);
  ASSERT_TRUE(m.TryClose());
  EXPECT_EQ(GetOQFirstYrOXAIndex(1), 3);
  EXPECT_EQ(GetOQFinalYrCostingIndex(1), 11);
  EXPECT_DOUBLE_EQ(GetOQAvgHouseholdSize(1, 3), 4.2);
  EXPECT_DOUBLE_EQ(GetOQAvgHouseholdSize(1, 11), 2.8);
  EXPECT_FALSE(GetOQAnalysisByCountry(1));
  EXPECT_TRUE(GetOQEnteredOXAConfig(1));
  EXPECT_TRUE(GetOQDataChanged(1));
  EXPECT_EQ(changes_, std::vector<int>{GB_ModHealthSystemCore});

  // Closing again without a change stores the same values: nothing is marked.
  SetOQDataChanged(1, false);
  changes_.clear();
  SetOQProjectionValid(1, true);
  TOQEdCnModel again(1);
  again.FirstYrChanged(2);
  again.FinalCostingIndex = 8;
  again.FinalHealthSysIndex = 18;
  ASSERT_TRUE(again.TryClose());
  EXPECT_FALSE(GetOQDataChanged(1));
  EXPECT_TRUE(changes_.empty());
  EXPECT_TRUE(GetOQProjectionValid(1));
}

// A whole-country analysis needs no region of the planner's: closing makes the country its one region,
// named after the country of the country tables (else after the projection), with all of its population.
TEST_F(OQEdCnTest, AWholeCountryAnalysisWithoutRegionsClosesWithTheCountryAsItsRegion) {
  std::filesystem::create_directories(folders_->ProgramDir() + "wz");
  std::ofstream(folders_->ProgramDir() + "wz/CountryListMaster.csv", std::ios::binary)
      << "Code,Country\r\n4,Afghanistan\r\n404,Kenya\r\n";
  GB_TPrjFileRec file;
  file.FName = Doc("Kenya B.PJN");
  file.Name = "Kenya B (2020-2040)";
  SetGBPrjFile(1, file);
  SetQMPop(1, 1, 0, 0, 0, 1234567.5);   // first year of analysis, 2010
  SetQMPop(1, 21, 0, 0, 0, 2345678.5);  // last, 2030 (halves to even)
  const struct {
    const char* what;
    int country;
    std::string region;
  } cases[] = {
      {"made from the country tables", 404, "Kenya"},
      {"a country the list does not hold", 999, file.Name},
      {"not made from the tables", 0, file.Name},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetIVActive(1, 1, true);
    ClearOQRegionRec(1, 1);
    SetOQNumRegions(1, 0);
    SetOQDataChanged(1, false);
    GB_TTarnquilData rec;
    rec.CountryCode = c.country;
    SetQMTarnquilData(1, rec);
    TOQEdCnModel m(1);
    ASSERT_EQ(m.AreaScope, 0);
    ASSERT_TRUE(m.TryClose());  // no message: the presenter fails on one
    EXPECT_TRUE(presenter_->Shown().empty());
    ASSERT_EQ(GetOQNumRegions(1), 1);
    EXPECT_EQ(GetOQRegionName(1, 1), c.region);
    EXPECT_EQ(GetOQRegionID(1, 1), 1);
    EXPECT_DOUBLE_EQ(GetOQRegionPopPerc(1, 1, 1), 100);
    EXPECT_DOUBLE_EQ(GetOQRegionPopPerc(1, 1, 2), 100);
    EXPECT_EQ(GetOQRegionalPopulation(1, 1, 1), 1234568);
    EXPECT_EQ(GetOQRegionalPopulation(1, 1, 21), 2345678);
    EXPECT_TRUE(GetOQRegionSelected(1, 1));
    EXPECT_TRUE(GetOQAnalysisByCountry(1));
    EXPECT_TRUE(GetOQEnteredOXAConfig(1));
    EXPECT_TRUE(GetOQDataChanged(1));
  }
  // The region stays the planner's: closing again keeps it as it was edited.
  SetOQRegionName(1, 1, "Kenya (national)");
  TOQEdCnModel again(1);
  ASSERT_TRUE(again.TryClose());
  EXPECT_EQ(GetOQNumRegions(1), 1);
  EXPECT_EQ(GetOQRegionName(1, 1), "Kenya (national)");
}

TEST_F(OQEdCnTest, AFailingApplyStepIsShownAndTheEditorCloses) {
  CompleteConfig();
  TOQEdCnModel m(1);
  m.FirstYears = {1700};  // a year the projection cannot index
  presenter_->Expect("Year 1700 lies outside the projection's year indexes", 100, false, T(1360));
  EXPECT_TRUE(m.TryClose());
  EXPECT_FALSE(GetOQEnteredOXAConfig(1));
}

TEST_F(OQEdCnTest, DefaultStaffTypesReplaceUserTypesOnClosing) {
  CompleteConfig();
  SetOQUsingDefMedStaffTypes(1, false);
  for (int n = 1; n <= 12; ++n) ClearOQMedStaffRec(1, n);
  for (int n = 1; n <= 7; ++n)
    SetOQMedStaffRec(1, n, {static_cast<int8_t>(20 + n), "User " + std::to_string(n)});
  SetOQNumMedStaffTypes(1, 7);
  TOQEdCnModel m(1);
  m.SetUseDefStaff(true);
  ASSERT_TRUE(m.TryClose());
  EXPECT_EQ(GetOQNumMedStaffTypes(1), 12);
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(GetOQMedStaffID(1, n), n);
  EXPECT_TRUE(GetOQUsingDefMedStaffTypes(1));
}

// A human-resources module standing in: one record (ID, name) per staff type.
struct FakeHR {
  std::map<int, std::pair<int, std::string>> recs;
  OQ_TCompanionLinks Links() {
    OQ_TCompanionLinks l;
    l.Clear = [this](int, int n) { recs[n] = {255, ""}; };
    l.Move = [this](int, int from, int to) { recs[to] = recs[from]; };
    l.Add = [this](int, int n, int id) { recs[n] = {id, ""}; };
    l.SetDefaultIDs = [this](int) {
      for (int n = 1; n <= 12; ++n) recs[n].first = n;
    };
    return l;
  }
};

TEST_F(OQEdCnTest, DeletingAStaffTypeMovesTheLaterOnesInTheCompanionToo) {
  SetOQNumMedStaffTypes(1, 4);
  FakeHR hr;
  for (int n = 1; n <= 4; ++n) hr.recs[n] = {n, "hr " + std::to_string(n)};
  SetOQStaffCompanion(hr.Links());
  GB_TModRec on;
  on.Status = 1;
  SetGBModRec(1, GB_ModHumanResources, on);

  TOQEdCnModel m(1);
  GB_TListBoxModel list = m.MakeListModel(TOQEdCnModel::lkStaff);
  EXPECT_EQ(list.MaxItems(), 30);
  EXPECT_EQ(list.Caption(), T(3036) + " - Kenya 2020-2040");
  list.Delete(1);  // type 2
  std::vector<GB_TListItemRecord> recs;
  list.GetListItemRecsArray(recs);
  m.ApplyList(TOQEdCnModel::lkStaff, recs);
  EXPECT_EQ(GetOQNumMedStaffTypes(1), 3);
  EXPECT_EQ(GetOQMedStaffID(1, 2), 3);
  EXPECT_EQ(GetOQMedStaffID(1, 3), 4);
  EXPECT_EQ(GetOQMedStaffID(1, 4), 255);
  EXPECT_EQ(hr.recs[2], (std::pair<int, std::string>{3, "hr 3"}));
  EXPECT_EQ(hr.recs[3], (std::pair<int, std::string>{4, "hr 4"}));
  EXPECT_EQ(hr.recs[4].first, 255);
  EXPECT_TRUE(GetOQDataChanged(1));

  // Deleting the last one clears it; adding stores a new type at the end.
  GB_TListBoxModel again = m.MakeListModel(TOQEdCnModel::lkStaff);
  again.Delete(2);
  const int32_t id = again.Add("Pharmacist");
  again.GetListItemRecsArray(recs);
  m.ApplyList(TOQEdCnModel::lkStaff, recs);
  EXPECT_EQ(GetOQNumMedStaffTypes(1), 3);
  EXPECT_EQ(GetOQMedStaffID(1, 3), id);
  EXPECT_EQ(GetOQMedStaffTypeName(1, 3), "Pharmacist");
  EXPECT_EQ(hr.recs[3].first, id);
}

// The one region of a whole-country analysis starts with all of the population, so the configuration can
// be closed without entering its share; a second region added later starts at 0 and the shares must be
// entered, and a single region whose shares were entered keeps them.
TEST_F(OQEdCnTest, AnOnlyRegionStartsAtAHundredPercent) {
  SetIVActive(1, 1, true);
  TOQEdCnModel m(1);
  auto add = [&](const char* name) {
    GB_TListBoxModel list = m.MakeListModel(TOQEdCnModel::lkRegions);
    list.Add(name);
    std::vector<GB_TListItemRecord> recs;
    list.GetListItemRecsArray(recs);
    m.ApplyList(TOQEdCnModel::lkRegions, recs);
  };
  add("Kenya");
  ASSERT_EQ(GetOQNumRegions(1), 1);
  EXPECT_EQ(GetOQRegionPopPerc(1, 1, 1), 100);
  EXPECT_EQ(GetOQRegionPopPerc(1, 1, 2), 100);
  EXPECT_TRUE(m.Check());
  add("Nairobi");
  EXPECT_EQ(GetOQRegionPopPerc(1, 1, 1), 100);
  EXPECT_EQ(GetOQRegionPopPerc(1, 2, 1), 0);

  // Down to one region again: its share stays what was entered.
  SetOQRegionPopPerc(1, 1, 1, 60);
  SetOQRegionPopPerc(1, 1, 2, 60);
  GB_TListBoxModel list = m.MakeListModel(TOQEdCnModel::lkRegions);
  std::vector<GB_TListItemRecord> recs;
  list.GetListItemRecsArray(recs);
  recs[1].status = GB_liDeleted;
  m.ApplyList(TOQEdCnModel::lkRegions, recs);
  ASSERT_EQ(GetOQNumRegions(1), 1);
  EXPECT_EQ(GetOQRegionPopPerc(1, 1, 1), 60);
}

TEST_F(OQEdCnTest, AFacilityTypeAddedWithoutInfrastructureChangesOnlyTheCore) {
  TOQEdCnModel m(1);
  GB_TListBoxModel list = m.MakeListModel(TOQEdCnModel::lkFacilities);
  list.Add("Mobile unit");
  std::vector<GB_TListItemRecord> recs;
  list.GetListItemRecsArray(recs);
  m.ApplyList(TOQEdCnModel::lkFacilities, recs);
  EXPECT_EQ(GetOQNumFacilityTypes(1), 6);
  EXPECT_EQ(GetOQFacilityID(1, 6), 6);
  EXPECT_EQ(GetOQFacilityTypeName(1, 6), "Mobile unit");
}

}  // namespace

// The list editor numbers an added entry with the smallest ID no other entry carries, so after a deletion an
// ID may pass the list's length: what the editor leaves, the saved file gives back.
TEST_F(OQEdCnTest, RegionsLeftByTheEditorReadBackFromTheSavedFile) {
  SetIVActive(1, 1, true);
  TOQEdCnModel m(1);
  GB_TListBoxModel list = m.MakeListModel(TOQEdCnModel::lkRegions);
  for (const char* name : {"North", "Centre", "South", "Coast"}) list.Add(name);
  std::vector<GB_TListItemRecord> recs;
  list.GetListItemRecsArray(recs);
  m.ApplyList(TOQEdCnModel::lkRegions, recs);
  GB_TListBoxModel again = m.MakeListModel(TOQEdCnModel::lkRegions);
  again.Delete(2);  // South
  again.GetListItemRecsArray(recs);
  m.ApplyList(TOQEdCnModel::lkRegions, recs);
  ASSERT_EQ(GetOQNumRegions(1), 3);
  EXPECT_EQ(GetOQRegionID(1, 3), 4);
  const double shares[] = {50, 30, 20};
  for (int r = 1; r <= 3; ++r)
    for (int k = 1; k <= 2; ++k) SetOQRegionPopPerc(1, r, k, shares[r - 1]);
  ASSERT_TRUE(m.TryClose());

  std::string name = Doc("p.OQ");
  ASSERT_EQ(Send(mcWriteFile, 1, &name), 0);
  ASSERT_TRUE(CreateIVData(2, Doc("q.IV")));
  ASSERT_EQ(Send(mcReadFile, 2, &name), 0);
  ASSERT_EQ(GetOQNumRegions(2), 3);
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(GetOQRegionID(2, r), GetOQRegionID(1, r));
    EXPECT_EQ(GetOQRegionName(2, r), GetOQRegionName(1, r));
  }
}
