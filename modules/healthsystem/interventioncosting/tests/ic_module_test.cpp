// The handler: which changes make the results stale, the dependency set, opening with a missing or a
// refused ingredient file, a lower-case extension, the editor's preconditions, and new data.

#include <gtest/gtest.h>

#include "modules/healthsystem/interventioncosting/tests/ic_fixture.h"
#include "platform/core/atomic_file.h"

namespace ictest {
namespace {

TEST_F(ICTest, OnlyChangesOfWhatTheCalculationReadsMakeTheResultsStale) {
  MakeProjection(1);
  struct Case {
    uint8_t id;
    bool clears;
  };
  const Case cases[] = {{1, true},  {2, true},   {3, true},   {4, true},  {15, true},
                        {16, true}, {19, false}, {22, false}, {5, false}, {20, false}};
  for (const Case& c : cases) {
    SetICProjectionValid(1, true);
    SetICDataChanged(1, true);
    uint8_t id = c.id;
    EXPECT_EQ(SendIC(mcModuleChanged, 1, &id), 0);
    EXPECT_EQ(GetICProjectionValid(1), !c.clears) << "module " << int(c.id);
    EXPECT_TRUE(GetICDataChanged(1)) << "module " << int(c.id);
  }
  GB_TModSet deps = {7};
  EXPECT_EQ(SendIC(mcQueryDependencies, 1, &deps), 0);
  EXPECT_EQ(deps, GB_TModSet({GB_ModInterventionList, GB_ModHealthSystemCore}));
}

TEST_F(ICTest, NewDataHoldsTheDefaultsAndNoResults) {
  MakeProjection(1);
  const TICData& d = ICData(1);
  for (int n = 1; n <= IC_NumInterventions; ++n)
    for (int l = 1; l <= 4; ++l)
      for (int y = 1; y <= 21; ++y) ASSERT_EQ(d.numCasesCovered(n, l, y), 0.0);
  EXPECT_GT(GetICPopInNeed(1, 5, 26, 2), 0.0);
  EXPECT_FALSE(GetICDataChanged(1));
  EXPECT_EQ(GetICFileName(1, 2), Doc("p1.ICI"));
}

TEST_F(ICTest, OpeningWithoutTheIngredientFileWarnsAndKeepsTheDefaults) {
  MakeProjection(1);
  Activate(1, {26});
  IC_TIntervRec rec;
  GetICIntervRec(1, 26, rec);
  const double shipped = rec.staffList->front().minutes[2];
  rec.staffList->front().minutes[2] = shipped + 1.5;
  SetICIntervRec(1, 26, rec);
  SetICProjectionValid(1, true);
  // Saved under a lower-case extension: still read as the data file.
  std::string name = Doc("x.ic");
  ASSERT_EQ(SendIC(mcWriteFile, 1, &name), 0);
  for (int p = 2; p <= 4; ++p) ASSERT_TRUE(CreateIVData(p, Doc("p.IV")));
  ASSERT_TRUE(std::filesystem::exists(Doc("x.ICI")));
  ASSERT_EQ(SendIC(mcReadFile, 2, &name), 0);
  EXPECT_EQ(ICData(2).intervRecords[26].staffList->front().minutes[2], shipped + 1.5);
  EXPECT_TRUE(GetICProjectionValid(2));
  EXPECT_FALSE(GetICDataChanged(2));

  // Without its ingredient file the costing opens with the shipped ingredients, but the saved results were
  // made with others: they are not taken as calculated, the planner is told, and a save writes the file.
  std::filesystem::remove(Doc("x.ICI"));
  presenter_->Expect(T(4340) + " " + Doc("x.ICI") + ".\n" + T(5125), 100);
  ASSERT_EQ(SendIC(mcReadFile, 3, &name), 0);
  EXPECT_EQ(ICData(3).intervRecords[26].staffList->front().minutes[2], shipped);
  EXPECT_FALSE(GetICProjectionValid(3));
  EXPECT_TRUE(GetICDataChanged(3));
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();

  // A refused ingredient file frees the slot.
  plat::AtomicWriteFile(
      Doc("x.ICI"), "Tag,Description\r\n\"\",\"\"\r\n<IngredientFileHeader>\r\n,File Title\r\n,,,Other\r\n,,,\r\n");
  presenter_->Expect(T(1363) + " " + Doc("x.ICI") + ".", 100);
  EXPECT_EQ(SendIC(mcReadFile, 4, &name), 1);
  EXPECT_FALSE(ICDataExists(4));
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
}

TEST_F(ICTest, TheEditorNeedsTheCoreConfigurationAndAnOKMarksTheResultsStale) {
  MakeProjection(1);
  SetICProjectionValid(1, true);
  presenter_->Expect(T(2968), 100);
  EXPECT_EQ(SendIC(mcEdit, 1), 0);
  SetOQEnteredOXAConfig(1, true);
  presenter_->Expect(T(3901), 100);
  EXPECT_EQ(SendIC(mcEdit, 1), 0);
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();

  bool accept = false;
  SetICModuleUIHooks({[&](int) { return accept; }, {}, {}, {}});
  SendIC(mcEdit, 1);
  EXPECT_TRUE(GetICProjectionValid(1));
  EXPECT_FALSE(GetICDataChanged(1));
  accept = true;
  SendIC(mcEdit, 1);
  EXPECT_FALSE(GetICProjectionValid(1));
  EXPECT_TRUE(GetICDataChanged(1));
  SetICModuleUIHooks({});
}

}  // namespace
}  // namespace ictest
