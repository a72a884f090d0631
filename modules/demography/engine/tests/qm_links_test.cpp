// Links to the later modules and the treatment splits by sex.

#include <gtest/gtest.h>

#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/engine/tests/qm_test_fixture.h"

using qmtest::QMEngineTest;

namespace {
// Checks the hooks through which this module reaches the later ones, and the functions that divide
// treatment numbers between the sexes. A test fills a QM_TModuleLinks with the fakes below,
// installs it with SetQMModuleLinks and looks at the returned value or at what FakeDriver recorded
// in these variables. The validity hooks count only while their module is active, whereas the
// calculation drivers are forwarded here with no module activated. TearDown installs empty links
// so that no fake reaches the next test.
int gCalls = 0;
uint8_t gLastP = 0;
bool gLastForce = false;
bool FakeDriver(bool force, uint8_t p) {
  ++gCalls;
  gLastForce = force;
  gLastP = p;
  return true;
}
bool Invalid() {
  return false;
}
uint8_t Option2(int) {
  return 2;
}
double Rate(int p, int rate, int year) {
  // Each argument gets its own decimal digit, so (1, 2, 3) gives 123 and swapped arguments would
  // show.
  return p * 100 + rate * 10 + year;
}
}  // namespace

class QMLinksTest : public QMEngineTest {
protected:
  void SetUp() override {
    QMEngineTest::SetUp();
    ASSERT_TRUE(CreateQMData(1));
    SetGBFinalProj(1);
    gCalls = 0;
  }
  void TearDown() override {
    SetQMModuleLinks({});
    QMEngineTest::TearDown();
  }
  void Activate(int module) {
    GB_TModRec rec;
    rec.Status = 1;
    SetGBModRec(1, module, rec);
  }
};

TEST_F(QMLinksTest, InactiveModulesAnswerValidWhateverTheirHooksSay) {
  QM_TModuleLinks links;
  links.VKAllProjectionsValid = Invalid;
  links.CSAllProjectionsValid = Invalid;
  links.HVAllProjectionsValid = Invalid;
  SetQMModuleLinks(links);
  EXPECT_FALSE(QMVKModuleActive());
  EXPECT_TRUE(QMVKAllProjectionsValid());
  EXPECT_TRUE(QMCSAllProjectionsValid());
  EXPECT_TRUE(QMHVAllProjectionsValid());

  Activate(GB_ModFamilyPlanning);
  Activate(GB_ModChildSurvival);
  EXPECT_TRUE(QMVKModuleActive());
  EXPECT_TRUE(QMCSModuleActive());
  EXPECT_FALSE(QMHVModuleActive());
  EXPECT_FALSE(QMVKAllProjectionsValid());
  EXPECT_FALSE(QMCSAllProjectionsValid());
  // This module is still inactive, so its hook's false is not used.
  EXPECT_TRUE(QMHVAllProjectionsValid());

  EXPECT_FALSE(QMAIDSModuleActive(7));
  Activate(GB_ModAIDSImpact);
  EXPECT_TRUE(QMAIDSModuleActive(7));  // the projection argument is ignored
}

TEST_F(QMLinksTest, ForwardsAndPassThroughValues) {
  EXPECT_FALSE(QMVKCalcDriver(0));  // no hook: nothing calculated
  EXPECT_EQ(QMGetCSMR(1, 2, 3), 0);
  EXPECT_FALSE(QMVKAgeGroupOptionIs2(1));
  QM_TModuleLinks links;
  links.VKCalcDriver = FakeDriver;
  links.CSCalcLivesSaved = FakeDriver;
  links.GetVKAgeGroupOption = Option2;
  links.GetCSMR = Rate;
  SetQMModuleLinks(links);
  EXPECT_TRUE(QMVKCalcDriver(3));
  // The caller passes only the projection; the forwarding function itself supplies force as true.
  EXPECT_TRUE(gLastForce);
  EXPECT_EQ(gLastP, 3);
  EXPECT_TRUE(QMCSCalcDriver(0));
  // One call came through each of the two drivers, which share the same fake.
  EXPECT_EQ(gCalls, 2);
  EXPECT_FALSE(QMHVCalcDriver(0));
  EXPECT_TRUE(QMVKAgeGroupOptionIs2(1));
  EXPECT_EQ(QMGetCSMR(1, 2, 3), 123);
  SetGBOldVerReCalcFlag(true);
  EXPECT_TRUE(QMGetOldVerReCalcFlag());
}

TEST_F(QMLinksTest, AdultTreatmentSplitsBySex) {
  const int y = 5;
  for (int g = 4; g <= 17; ++g) {
    SetQMNeedFL(1, y, 1, g, 10);  // males: 10 per group
    SetQMNeedFL(1, y, 2, g, 30);  // females: 30 per group
    SetQMOnSL(1, y, 1, g, 1);
    SetQMOnSL(1, y, 2, g, 3);
  }
  SetQMNeedFL(1, y, 1, 3, 1000);  // below 15: never counted
  SetQMHAART(1, y, 200);
  SetQMHAARTPerNum(1, y, 0);  // a number: shared in proportion to need over 4..last
  // Groups 4 to 10 are seven groups: need is 70 for males and 210 for females, so males get 200 *
  // 70 / 280 = 50.
  EXPECT_DOUBLE_EQ(GetQMAdultARTBySex(1, y, 1, 10), 50);
  EXPECT_DOUBLE_EQ(GetQMAdultARTBySex(1, y, 2, 10), 150);
  EXPECT_DOUBLE_EQ(GetQMAdultARTBySex(1, y, 0, 10), 200);
  SetQMHAARTPerNum(1, y, 1);  // a percentage of the need
  SetQMHAART(1, y, 50);
  // Half of the male need of 70 is 35. The next check covers 14 groups of both sexes, 14 * 40 =
  // 560, and half of that is 280.
  EXPECT_DOUBLE_EQ(GetQMAdultARTBySex(1, y, 1, 10), 35);
  EXPECT_DOUBLE_EQ(GetQMAdultARTBySex(1, y, 0, 17), 280);
  // No adult groups: nothing in either form.
  EXPECT_EQ(GetQMAdultARTBySex(1, y, 1, 3), 0);
  SetQMHAARTPerNum(1, y, 0);
  // With no groups the total need is 0, and the answer must be 0 instead of the result of a
  // division by zero.
  EXPECT_EQ(GetQMAdultARTBySex(1, y, 0, 3), 0);

  SetQMHAART2ndlinePerNum(1, y, 1);  // the projected numbers themselves
  // Groups 4 and 5 hold 3 females each, which gives 6.
  EXPECT_DOUBLE_EQ(GetQMAdult2ndLineARTBySex(1, y, 2, 5), 6);
  SetQMHAART2ndlinePerNum(1, y, 0);
  SetQMHAART2ndline(1, y, 40);
  // Males are 2 of the 8 in groups 4 and 5, so they get 40 * 2 / 8 = 10.
  EXPECT_DOUBLE_EQ(GetQMAdult2ndLineARTBySex(1, y, 1, 5), 10);
  EXPECT_EQ(GetQMAdult2ndLineARTBySex(1, y, 1, 3), 0);
}

TEST_F(QMLinksTest, ChildTreatmentSplitsBySex) {
  const int y = 7;
  SetQMChildTreatInputs(1, 2, y, 60);
  // Without a row-4 total the whole number goes to every sex.
  for (int s = 0; s <= 2; ++s) EXPECT_EQ(GetQMChildARTBySex(1, y, s), 60);
  SetQMChildARTCalc(1, 4, 0, y, 40);
  SetQMChildARTCalc(1, 4, 1, y, 10);
  SetQMChildARTCalc(1, 4, 2, y, 30);
  // Row 4 supplies the shares: 60 * 10 / 40 = 15 for males and 60 * 30 / 40 = 45 for females.
  EXPECT_DOUBLE_EQ(GetQMChildARTBySex(1, y, 1), 15);
  EXPECT_DOUBLE_EQ(GetQMChildARTBySex(1, y, 2), 45);
  SetQMChildARTPerNum(1, y, 1);  // a percentage of the row-3 need
  SetQMChildARTCalc(1, 3, 0, y, 200);
  EXPECT_DOUBLE_EQ(GetQMChildARTBySex(1, y, 0), 120);
  // Row 3 sets the size, 60 percent of 200 = 120, while row 4 still sets the female share: 120 *
  // 30 / 40 = 90.
  EXPECT_DOUBLE_EQ(GetQMChildARTBySex(1, y, 2), 90);
}
