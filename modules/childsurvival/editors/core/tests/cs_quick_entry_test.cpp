// The quick-entry table and editor: the ramp from the impact base year to the target year, the targets
// derived from the shipped scale-up, the families of ticks, and a comparison that writes nothing of the
// projection's own and leaves its coverage as it was when nothing is transferred.

#include <filesystem>

#include "framework/projection_file.h"
#include "modules/childsurvival/editors/core/cs_quick_entry.h"
#include "modules/childsurvival/editors/core/tests/cs_editors_fixture.h"
#include "platform/core/paths.h"
#include "testsupport/test_env.h"

namespace cseditorstest {
namespace {

// Every file of a folder with its bytes.
std::map<std::string, std::string> Files(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.is_regular_file())
      files[e.path().filename().string()] = testsupport::ReadFileBytes(e.path().string());
  return files;
}

TEST_F(CSEditorsTest, ATickedInterventionRisesToItsTargetAndAnUntickedOneStaysFlat) {
  const int p = NewCSProjection("A");
  SetCSImpactBYIndex(p, 5);
  SetCSCovTYIndex(p, 9);
  const int final = GetCSFinalIndex(p);
  for (int y = 1; y <= final; ++y) {
    SetCSCoverage(p, 47, 0, y, y < 5 ? 10.0 + y : 40);
    SetCSCoverage(p, 48, 0, y, y < 5 ? 20.0 + y : 30);
  }
  SetCSEZCoverage(p, 47, 1);
  SetCSCalcdTargetCoverage(p, 47, 80);
  SetCSEZCoverage(p, 48, 0);
  CS_TQuickEntry q(p);  // stores the table at once
  const double ramp[] = {40, 50, 60, 70, 80};
  for (int y = 5; y <= 9; ++y) EXPECT_DOUBLE_EQ(GetCSCoverage(p, 47, 0, y), ramp[y - 5]) << y;
  for (int y = 10; y <= final; ++y) EXPECT_EQ(GetCSCoverage(p, 47, 0, y), 80) << y;
  for (int y = 1; y <= 4; ++y) EXPECT_EQ(GetCSCoverage(p, 47, 0, y), 10.0 + y) << y;
  for (int y = 5; y <= final; ++y) EXPECT_EQ(GetCSCoverage(p, 48, 0, y), 30) << y;
  EXPECT_EQ(GetCSCoverage(p, 47, 2, 7), 60);  // spread to the age groups

  // A target year stored before the impact base year counts as the impact base year.
  SetCSCovTYIndex(p, 3);
  q.Sheet.GetSSData();
  for (int y = 5; y <= final; ++y) EXPECT_EQ(GetCSCoverage(p, 47, 0, y), 80) << y;
  for (int y = 1; y <= 4; ++y) EXPECT_EQ(GetCSCoverage(p, 47, 0, y), 10.0 + y) << y;
}

TEST_F(CSEditorsTest, NewYearsDeriveTargetsFromTheScaleUpUpToTheMaximum) {
  const int p = NewCSProjection("A");
  CSData(p).CoverageScaleUpPercent[47] = 5;
  CSData(p).MaxTargetCoverage[47] = 65;
  CSData(p).CoverageScaleUpPercent[48] = 5;
  CSData(p).MaxTargetCoverage[48] = 95;
  CSData(p).CoverageScaleUpPercent[49] = 5;
  CSData(p).MaxTargetCoverage[49] = 90;
  for (int y = 1; y <= GetCSFinalIndex(p); ++y) {
    SetCSCoverage(p, 47, 0, y, 50);
    SetCSCoverage(p, 48, 0, y, 50);
    SetCSCoverage(p, 49, 0, y, 96);
  }
  CS_TQuickEntry q(p);
  SetCSRecalcTargetCov(p, true);
  SetCSImpactBYIndex(p, 11);
  SetCSCovTYIndex(p, 15);
  q.Sheet.ResetYears();
  EXPECT_EQ(GetCSCalcdTargetCoverage(p, 47), 65);  // 50 + 4 x 5 = 70, at most 65
  EXPECT_EQ(GetCSCalcdTargetCoverage(p, 48), 70);
  EXPECT_EQ(GetCSCalcdTargetCoverage(p, 49), 96);  // above the maximum already: held, not lowered
  EXPECT_EQ(q.Sheet.GBReturnNumberRC(q.Sheet.RowOf(47), 3), 65);
  EXPECT_EQ(q.Grid.Cell(0, 2), T(1557) + ": 2010");
  EXPECT_EQ(q.Grid.Cell(0, 3), T(2101) + ": 2014");
}

TEST_F(CSEditorsTest, TicksGoByFamilies) {
  const int p = NewCSProjection("A");
  for (int s = 1; s <= CS_NumInterventions; ++s) SetCSEZCoverage(p, s, 0);
  CS_TQuickEntry q(p);
  CS_TEZCoverageSheet& s = q.Sheet;
  for (int iv : {24, 45}) {
    q.Grid.UserToggleCheckBox(s.RowOf(iv), 1);
    ASSERT_TRUE(s.Ticked(s.RowOf(iv)));
  }
  for (int iv : {25, 46}) EXPECT_TRUE(s.Ticked(s.RowOf(iv))) << iv;
  for (int iv : {11, 3, 47}) EXPECT_FALSE(s.Ticked(s.RowOf(iv))) << iv;
  q.Grid.UserToggleCheckBox(s.RowOf(46), 1);
  EXPECT_FALSE(s.Ticked(s.RowOf(45)));
}

TEST_F(CSEditorsTest, TheComparisonWritesNothingOfTheProjectionAndNoTransferLeavesItsCoverage) {
  const int p = NewCSProjection("A");
  ASSERT_TRUE(SaveProjection(p));
  GB_TPrjFileRec recent;
  GetGBPrjHistory(1, recent);
  const auto files = Files(folders_->DocumentsDir());
  const std::vector<double> before = AllCoverage(p);
  SetCSEZCoverage(p, 47, 1);
  SetCSCalcdTargetCoverage(p, 47, 90);
  SetCSDataChanged(p, false);
  {
    CS_TQuickEntry q(p);
    EXPECT_NE(AllCoverage(p), before);  // the table is in the data while the editor is open
    ASSERT_TRUE(q.SetupDisplay());
    const int c = q.ComparisonSlot();
    ASSERT_EQ(c, 2);
    EXPECT_EQ(GetGBPrjName(c), T(1905));
    const int base = GetCSImpactBYIndex(p);
    for (int y = base; y <= GetCSFinalIndex(c); ++y)
      EXPECT_EQ(GetCSCoverage(c, 47, 0, y), GetCSCoverage(p, 47, 0, base)) << y;
    EXPECT_TRUE(GetCSProjectionValid(c));
    GB_TPrjFileRec copy;
    GetGBPrjFile(c, copy);
    const std::string folder = plat::ExtractFilePath(copy.FName);
    EXPECT_TRUE(std::filesystem::exists(folder));
    EXPECT_FALSE(GetGBDataChanged(p));
    ASSERT_TRUE(q.CanClose());
    q.Close();
    EXPECT_EQ(GetGBFinalProj(), 1);
    EXPECT_FALSE(std::filesystem::exists(folder));
  }
  EXPECT_EQ(AllCoverage(p), before);
  EXPECT_EQ(GetCSEZCoverage(p, 47), 1);  // ticks and targets stay
  EXPECT_EQ(GetCSCalcdTargetCoverage(p, 47), 90);
  EXPECT_TRUE(GetCSDataChanged(p));
  EXPECT_EQ(Files(folders_->DocumentsDir()), files);  // byte for byte
  GB_TPrjFileRec after;
  GetGBPrjHistory(1, after);
  EXPECT_EQ(after, recent);
  GB_TPrjFileRec prj;
  GetGBPrjFile(p, prj);
  EXPECT_EQ(prj.FName, Doc("A.PJN"));
}

// Skilled birth attendance and clean birth practices have no efficacy of their own: they save lives
// through the delivery care derived from them. A planner's Kenya, scaled from 70.2 and 77.65 % to 90 % by
// 2040 in the quick entry: the rows derived from them are in the table, ticked with them, their base and
// target following from the two by the rules of the calculate-from-inputs option (at 90 %: corticosteroids
// 69, antibiotics 87.5, comprehensive emergency care 90, resuscitation 0.8 x 90, essential and basic care and
// clean home births 0; at 70.2 % the multipliers lie between their values at 50 and at 90 or 95), and the
// projection saves children in every year after the base, where the comparison does not. The note under the
// table says that the levels of care are shares of births by the highest level a birth receives.
TEST_F(CSEditorsTest, ScalingUpBirthAttendanceRaisesTheCareDerivedFromItAndSavesChildren) {
  UseShippedTables();
  UseShippedQMFolder();
  const int p = NewCountryProjection("Kenya", "Kenya", 2020, 2040, {GB_ModChildSurvival});
  ASSERT_EQ(p, 1);
  for (int s = 1; s <= CS_NumInterventions; ++s) SetCSEZCoverage(p, s, 0);
  CS_TQuickEntry q(p);
  EXPECT_EQ(q.DerivedNote, T(5153) + " " + T(5280));
  EXPECT_EQ(q.YearsNote, T(1900) + " " + T(1899) + ": " + std::to_string(2019 + GetCSImpactBYIndex(p)) + ".");
  CS_TEZCoverageSheet& sheet = q.Sheet;
  const int sba = sheet.RowOf(24), clean = sheet.RowOf(25);
  ASSERT_NE(sba, 0);
  ASSERT_NE(clean, 0);
  EXPECT_NEAR(sheet.GBReturnNumberRC(sba, 2), 70.2, 1e-9);
  EXPECT_NEAR(sheet.GBReturnNumberRC(clean, 2), 77.65, 1e-9);
  q.Grid.UserToggleCheckBox(sba, 1);
  ASSERT_TRUE(Type(sheet, sba, 3, 90));
  ASSERT_TRUE(Type(sheet, clean, 3, 90));

  const std::pair<int, std::pair<double, double>> derived[] = {
      {26, {44.5536, 69}}, {27, {60.528, 87.5}}, {28, {8.68725, 0}},     {29, {5.21235, 0}},
      {30, {56.3004, 90}}, {34, {45.7353, 72}},  {36, {77.65 - 70.2, 0}}};
  for (const auto& [s, values] : derived) {
    SCOPED_TRACE(s);
    const int r = sheet.RowOf(s);
    ASSERT_NE(r, 0);
    EXPECT_TRUE(sheet.Ticked(r));
    EXPECT_NEAR(sheet.GBReturnNumberRC(r, 2), values.first, 1e-6);
    EXPECT_NEAR(sheet.GBReturnNumberRC(r, 3), values.second, 1e-6);
  }
  ASSERT_TRUE(q.Calculate());
  const int final = GetCSFinalIndex(p);
  for (const auto& [s, values] : derived)
    EXPECT_NEAR(GetCSCoverage(p, s, 0, final), values.second, 1e-6) << s;
  const int c = q.ComparisonSlot();
  const int base = GetCSImpactBYIndex(p);
  for (int y = base + 1; y <= final; ++y) {
    SCOPED_TRACE(y);
    EXPECT_GT(CSData(p).DeathsPrevented(0, y), 0);
    EXPECT_LT(CSData(p).Deaths(0, y), CSData(c).Deaths(0, y));
  }
  q.Close();
}

// Ticking skilled birth attendance ticks clean birth practices along, whose coverage may not lie below it. A
// target typed for skilled attendance above the one clean practices held is followed by clean practices, so
// Calculate goes on; a target the planner typed for clean practices is the planner's and is not moved: then
// the rule stops the calculation and says why.
TEST_F(CSEditorsTest, ARowTickedAlongFollowsTheTargetOfTheRowThatTickedIt) {
  UseShippedTables();
  UseShippedQMFolder();
  const int p = NewCountryProjection("Kenya", "Kenya", 2020, 2040, {GB_ModChildSurvival});
  for (int s = 1; s <= CS_NumInterventions; ++s) SetCSEZCoverage(p, s, 0);
  CS_TQuickEntry q(p);
  CS_TEZCoverageSheet& sheet = q.Sheet;
  const int sba = sheet.RowOf(24), clean = sheet.RowOf(25);
  ASSERT_NE(sba, 0);
  ASSERT_NE(clean, 0);
  q.Grid.UserToggleCheckBox(sba, 1);
  ASSERT_TRUE(sheet.Ticked(clean));
  ASSERT_LT(sheet.GBReturnNumberRC(clean, 3), 90.1);
  ASSERT_TRUE(Type(sheet, sba, 3, 90.1));
  EXPECT_DOUBLE_EQ(sheet.GBReturnNumberRC(clean, 3), 90.1);
  ASSERT_TRUE(q.Calculate());  // no message: the presenter fails on one
  const int final = GetCSFinalIndex(p);
  EXPECT_NEAR(GetCSCoverage(p, 24, 0, final), 90.1, 1e-9);
  EXPECT_NEAR(GetCSCoverage(p, 25, 0, final), 90.1, 1e-9);

  ASSERT_TRUE(Type(sheet, clean, 3, 92));
  ASSERT_TRUE(Type(sheet, sba, 3, 95));
  EXPECT_DOUBLE_EQ(sheet.GBReturnNumberRC(clean, 3), 92);
  presenter_->Expect("'" + Name(p, 25) + "' " + T(2166) + " '" + Name(p, 24) + ".", GB_ButtonFirst, false,
                     T(2303));
  EXPECT_FALSE(q.Calculate());
  EXPECT_NEAR(GetCSCoverage(p, 24, 0, final), 90.1, 1e-9);
  q.Close();
}

}  // namespace
}  // namespace cseditorstest
