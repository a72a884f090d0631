// The configuration form's logic: what it shows for the marked indicators and what OK stores.

#include "tools/extract/ex_conf.h"

#include "modules/demography/module/tests/qm_module_fixture.h"

namespace {

// The tests set the options of the indicators first and construct the form afterwards, because the
// form takes its initial state from the list.
class ExConfTest : public qmmoduletest::QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    CreateEXData("");
    // These three active methods are the ones the family-planning page lists unless a test sets
    // others.
    SetEXActiveMethodSet(Ex_ByteSet{1, 2, 3});
  }
  void TearDown() override {
    FreeEXData();
    QMModuleTest::TearDown();
  }
  TIndObject& Add(int m, int s, int id, bool selected = true) {
    // The list owns the object through a pointer, so the reference stays usable when more
    // indicators are added.
    auto& o = list_.Add(std::make_unique<TIndObject>(list_.Count(), m, s, id, "x"));
    o.Selected = selected;
    return o;
  }
  TIndList list_;
};

TEST_F(ExConfTest, IndicatorsWithoutOptionsShowTheNoteAndOKOnlyHandsTheListOver) {
  Add(15, 1, 1);
  Add(8, 1, 1);
  Add(23, 1, 1);
  // If unmarked indicators counted, this one would bring up the demography page.
  Add(1, 1, 2, false);  // not marked
  TExConfModel form(list_);
  EXPECT_TRUE(form.NoConfigVisible());
  EXPECT_FALSE(form.QMPageVisible());
  EXPECT_FALSE(form.VKPageVisible());
  form.StoreOptions();
  // Compares addresses: OK hands over this very list, not a copy.
  EXPECT_EQ(GetEXSelIndList(), &list_);
  EXPECT_EQ(list_.getIndObjectAt(3)->chartOptions.SexBool, 0);
}

TEST_F(ExConfTest, TheLastMarkedIndicatorDecidesWhatShowsAndOKGivesEveryOneTheChoice) {
  TIndObject& a = Add(1, 1, 2);
  a.chartOptions.Sex = 1;
  TIndObject& b = Add(4, 1, 34);  // a demography category under AIDS impact
  b.chartOptions.Sex = 2;
  TExConfModel form(list_);
  EXPECT_TRUE(form.QMPageVisible());
  EXPECT_FALSE(form.VKPageVisible());
  EXPECT_FALSE(form.RegBoxEnabled);  // no projection uses the urban/rural split
  // Shows the 2 of b, the last one added, and not the 1 of a.
  EXPECT_EQ(form.SexItem, 2);
  EXPECT_TRUE(form.SexGroupEnabled);
  // Ticking the box clears the single choice and locks the group, and both indicators then store 0
  // and 1.
  form.SetSexBox(true);
  EXPECT_EQ(form.SexItem, 0);
  EXPECT_FALSE(form.SexGroupEnabled);
  form.StoreOptions();
  for (const TIndObject* o : {&a, &b}) {
    EXPECT_EQ(o->chartOptions.Sex, 0);
    EXPECT_EQ(o->chartOptions.SexBool, 1);
  }
}

TEST_F(ExConfTest, TheAreaChoiceNeedsTheSplitAndSingleAgesOfferNoSex) {
  SetEXQMUseUrban(true);
  TIndObject& o = Add(1, 5, 30);
  o.chartOptions.Region = 2;
  o.chartOptions.RegBool = 1;
  TExConfModel form(list_);
  EXPECT_FALSE(form.SexBoxEnabled);
  EXPECT_TRUE(form.RegBoxEnabled);
  // The stored RegBool of 1 ticks the box, which locks the group until the box is cleared.
  EXPECT_TRUE(form.RegBox);
  EXPECT_FALSE(form.RegGroupEnabled);
  form.SetRegBox(false);
  EXPECT_TRUE(form.RegGroupEnabled);
}

TEST_F(ExConfTest, MethodsOfFamilyPlanningIndicators) {
  TIndObject& none = Add(3, 1, 206);
  none.chartOptions.MethodSet = Ex_ByteSet{9};  // none of the listed methods
  TIndObject& plain = Add(3, 2, 236);           // not by method
  plain.chartOptions.MethodSet = Ex_ByteSet{1};
  TExConfModel form(list_);
  EXPECT_TRUE(form.VKPageVisible());
  EXPECT_FALSE(form.QMPageVisible());
  ASSERT_EQ(form.MethodNames.size(), 3u);
  // The stored method 9 matches nothing in the list, so all three methods start ticked.
  EXPECT_EQ(form.MethodSelected, (std::vector<bool>{true, true, true}));
  form.MethodSelected = {false, true, true};
  form.StoreOptions();
  EXPECT_EQ(none.chartOptions.MethodSet, (Ex_ByteSet{2, 3}));
  // An indicator that is not by method gets the set {0}, whatever it held before.
  EXPECT_EQ(plain.chartOptions.MethodSet, (Ex_ByteSet{0}));
}

TEST_F(ExConfTest, Indicator207ListsOnlyMethods2456) {
  SetEXActiveMethodSet(Ex_ByteSet{1, 2, 3, 4, 5, 6, 7});
  Add(3, 1, 207).chartOptions.MethodSet = Ex_ByteSet{4};
  TExConfModel form(list_);
  ASSERT_EQ(form.MethodList.Count(), 4);
  EXPECT_EQ(form.MethodList.getMethodAt(0)->MethodId, 2);
  EXPECT_EQ(form.MethodList.getMethodAt(3)->MethodId, 6);
  // Method 4 is the second of the listed 2, 4, 5 and 6, so only the second entry is ticked.
  EXPECT_EQ(form.MethodSelected, (std::vector<bool>{false, true, false, false}));
}

}  // namespace
