// The HIV-vaccine Display submenu and what a click on one of its items does before the configuration:
// the calculation, the message for too few projections, the projection choices and the comparison.

#include "modules/hivvaccine/displays/core/hv_display_menu.h"

#include <optional>

#include "modules/hivvaccine/displays/core/tests/hv_display_fixture.h"

namespace hvdisplaytest {
namespace {

class HVDisplayMenuTest : public HVDisplayTest {
protected:
  // Clicks the item of IndId; answers the target the display would open for, or nothing.
  std::optional<HV_TDisplayTarget> Click(int IndId) {
    std::optional<HV_TDisplayTarget> opened;
    const bool went = HVMenuClick(IndId, [&](const HV_TDisplayTarget& t) { opened = t; });
    EXPECT_EQ(went, opened.has_value());
    return opened;
  }
};

TEST_F(HVDisplayMenuTest, NineSectionsWithTheirIndicatorsIds) {
  const std::vector<QM_TDisplayMenuGroup> groups = HVDisplayMenuGroups();
  ASSERT_EQ(groups.size(), 9u);
  const std::vector<std::vector<int>> ids = {
      {13},        {11, 23},       {1, 6, 9, 24},    {2, 7, 8, 31, 12, 25, 26},
      {3, 10, 27}, {5, 4, 30, 29}, {15, 16, 17, 18}, {19, 20, 21, 22},
      {28}};
  const int sectionText[] = {901, 908, 891, 921, 892, 909, 910, 852, 923};
  for (size_t s = 0; s < groups.size(); ++s) {
    EXPECT_EQ(groups[s].Caption, T(sectionText[s]));
    std::vector<int> got;
    for (const QM_TDisplayMenuItem& item : groups[s].Items) got.push_back(item.IndId);
    EXPECT_EQ(got, ids[s]) << "section " << s + 1;
  }
  EXPECT_EQ(groups[3].Items[3].Caption, T(509));
}

TEST_F(HVDisplayMenuTest, OneProjectionOpensWithoutAChoiceAndRefusesAComparison) {
  const auto curves = Click(24);
  ASSERT_TRUE(curves);
  EXPECT_EQ(curves->SelProj, 1);
  EXPECT_EQ(curves->BaseProj, 0);
  EXPECT_EQ(curves->VaccProj, 0);
  EXPECT_TRUE(presenter_->Choices().empty());

  // Nothing failed: the comparison needs a second projection, as the information says.
  presenter_->Expect(T(957), GB_ButtonFirst, false, T(1494));
  EXPECT_FALSE(Click(16));
  EXPECT_TRUE(presenter_->Choices().empty());
}

TEST_F(HVDisplayMenuTest, AComparisonAsksForTheBaseThenTheVaccineProjectionAndComparesThem) {
  Open(2, 2000, 2030);
  presenter_->QueueProjectionChoice(1).QueueProjectionChoice(2);
  const auto t = Click(16);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->BaseProj, 1);
  EXPECT_EQ(t->VaccProj, 2);
  EXPECT_EQ(t->SelProj, 1);
  ASSERT_EQ(presenter_->Choices().size(), 2u);
  EXPECT_EQ(presenter_->Choices()[0].Caption, T(918));
  EXPECT_EQ(presenter_->Choices()[1].Caption, T(919));
  EXPECT_EQ(presenter_->Choices()[0].Rows[1].BaseName, "TWO");
  // Compared: the vaccine projection holds the infections averted against the base.
  EXPECT_FLOAT_EQ(HVData(2).InfectionsAverted[5],
                  HVData(1).TotalNewInfection[5] - HVData(2).TotalNewInfection[5]);
  EXPECT_FLOAT_EQ(HVData(2).CumInfectionsAverted[3], 3 * (100.0f - 200.0f));

  // A Cancel at either choice stops the click.
  presenter_->QueueProjectionChoice(2).QueueProjectionCancel();
  EXPECT_FALSE(Click(17));
  presenter_->QueueProjectionCancel();
  EXPECT_FALSE(Click(17));
}

TEST_F(HVDisplayMenuTest, TheCurvesOfOneProjectionAskWhichWhenSeveralAreOpen) {
  Open(3, 2000, 2030);
  presenter_->QueueProjectionChoice(3);
  const auto t = Click(25);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->SelProj, 3);
  ASSERT_EQ(presenter_->Choices().size(), 1u);
  EXPECT_EQ(presenter_->Choices()[0].Caption, T(1451));
  // Every other display is of all projections.
  const auto all = Click(8);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->SelProj, 1);
  EXPECT_EQ(presenter_->Choices().size(), 1u);
}

TEST_F(HVDisplayMenuTest, AFailedCalculationOpensNothing) {
  HVData(1).ProjectionValid = false;
  StubLinks::Valid() = false;
  EXPECT_FALSE(Click(1));
}

}  // namespace
}  // namespace hvdisplaytest
