// The child-survival data object, its slots and accessors, and the module-wide tables and labels.

#include "modules/childsurvival/engine/tests/cs_fixture.h"
#include "platform/core/errors.h"

namespace cstest {
namespace {

using CSDataTest = CSTest;

// Each index counts from 1 at the first year. The coverage base year is 2003 when the projection
// covers it, otherwise the first year; with 2000 as first year, 2003 - 2000 + 1 = 4. The coverage
// target year is the final year in these cases. The impact base year is the clock's year only if
// it lies strictly between the first and final years, and otherwise equals the coverage base year.
TEST_F(CSDataTest, BaseYearIndicesFollowTheYearsAndTheClock) {
  struct Case {
    int first, final, clockYear, covBY, covTY, impactBY;
  };
  const Case cases[] = {
      {1990, 2002, 2010, 1, 13, 1},   // 2003 outside the years
      {2000, 2015, 2010, 4, 16, 11},  // the impact base year is this year
      {2010, 2030, 2010, 1, 21, 1},   // this year is the first year: the test is strict
      {2000, 2010, 2010, 4, 11, 4},   // this year is the final year
  };
  for (const Case& c : cases) {
    // The clock has to be fixed before the object is created, because the expected impact base
    // year depends on the current year. The scope restores it before the next case.
    plat::ScopedFixedClock at(plat::DateTime{c.clockYear, 1, 1});
    ASSERT_TRUE(CreateCSData(1, c.first, c.final, "a.CS"));
    EXPECT_EQ(GetCSCovBYIndex(1), c.covBY) << c.first;
    EXPECT_EQ(GetCSCovTYIndex(1), c.covTY) << c.first;
    EXPECT_EQ(GetCSImpactBYIndex(1), c.impactBY) << c.first;
    EXPECT_EQ(GetCSFinalIndex(1), c.final - c.first + 1);
  }
}

TEST_F(CSDataTest, ANewObjectHoldsItsDefaults) {
  ASSERT_TRUE(CreateCSData(1, 2000, 2030, "a.CS"));
  const TCSData& d = CSData(1);
  EXPECT_EQ(d.FileName, "a.CS");
  EXPECT_TRUE(d.SingleAge);
  EXPECT_TRUE(d.IPTRecdCountry);
  EXPECT_EQ(d.CalcCovFromInputs, (CS_ByteSet{1, 2, 3}));
  EXPECT_FALSE(d.EnterBFImproveData);
  EXPECT_TRUE(d.AdjustDeathsbyCause);
  for (int i = 1; i <= CS_NumInterventions; ++i)
    for (int y = 1; y <= CS_MaxYearIdx; ++y) {
      // Delivery mode 1 starts with the whole 100 percent and mode 2 with none.
      EXPECT_EQ(d.DelivModeDist(i, 1, y), 100);
      EXPECT_EQ(d.DelivModeDist(i, 2, y), 0);
    }
  for (int i = 1; i <= CS_NumInterventions; ++i)
    for (int m = 1; m <= 4; ++m) EXPECT_EQ(GetCSRelEfficacy(1, 1, i, m), 1);
  // The array has 76 entries, one more than the 75 interventions, and an unfilled entry holds 255
  // rather than 0.
  for (int r = 1; r <= 76; ++r) EXPECT_EQ(d.redMortByIntervSortedIDs[r], 255);
  for (int s = 1; s <= 2; ++s) {
    EXPECT_EQ(d.CompFeedStunting(s, 1, 2), 1.0);
    EXPECT_EQ(d.CompFeedStunting(s, 1, 3), 1.2);
    EXPECT_EQ(d.CompFeedStunting(s, 2, 5), 1.0);
    EXPECT_EQ(d.CompFeedStunting(s, 1, 0), 0);
    EXPECT_EQ(d.VaccineEff(s, 2, 11, 9, 3), 1.0);  // measles at 95 % and 100 % coverage
    EXPECT_EQ(d.VaccineEff(s, 2, 11, 8, 3), 0);
  }
  // The shipped effect tables are read into both sets...
  EXPECT_NEAR(d.Efficacy(1, 1, 54, 11, 3), 0.85, 1e-6);
  // The two sets are compared exactly, while the 0.85 above needs a tolerance because efficacies
  // are read in single precision.
  EXPECT_EQ(d.Efficacy(2, 1, 54, 11, 3), d.Efficacy(1, 1, 54, 11, 3));
  // ... and the values in use that every file read forces are forced from the start.
  EXPECT_NE(d.RelRisksDiarrhea(1, 1, 4, 1), 1);
  // A relative risk of 1 has no effect. Set 1 must hold something other than 1, as checked just
  // above, or this loop could not tell a forced value from a copied one.
  for (int r = 1; r <= 2; ++r)
    for (int level = 1; level <= 4; ++level)
      for (int a = 1; a <= 5; ++a) EXPECT_EQ(d.RelRisksDiarrhea(2, r, level, a), 1);
  EXPECT_EQ(d.ImpactsIUGR_LBW(2, 1, 4), 0);
  // The accessor's answer depends on the projection's validity, so both states are set explicitly:
  // True while it is not valid, False once it is.
  SetCSProjectionValid(1, false);
  EXPECT_TRUE(GetCSAdjustDeathsbyCause(1));
  SetCSProjectionValid(1, true);
  EXPECT_FALSE(GetCSAdjustDeathsbyCause(1));
}

TEST_F(CSDataTest, SlotsAndAccessorsCheckTheirIndices) {
  EXPECT_TRUE(CSAllProjectionsValid());  // none open
  for (int p = 1; p <= 5; ++p) ASSERT_TRUE(CreateCSData(p, 2000, 2030, "p" + std::to_string(p)));
  EXPECT_EQ(CSCountProjections(), 5);
  EXPECT_FALSE(CSAllProjectionsValid());
  // Closing a slot moves the later ones down: p4 goes to slot 3, p5 to slot 4, and slot 5 becomes
  // empty.
  CloseCSData(3);
  EXPECT_EQ(CSData(3).FileName, "p4");
  EXPECT_EQ(CSData(4).FileName, "p5");
  EXPECT_FALSE(CSDataExists(5));
  // Closing an empty slot is no error and leaves the count at 4.
  CloseCSData(10);
  EXPECT_EQ(CSCountProjections(), 4);
  for (int p = 1; p <= 4; ++p) SetCSProjectionValid(p, true);
  EXPECT_TRUE(CSAllProjectionsValid());

  // Each of these calls has one index out of range: intervention 76 of 75, age group 6 of 0..5,
  // year index 102, set 3 of 2, projection slot 11.
  EXPECT_THROW(GetCSCoverage(1, 76, 0, 1), plat::ERangeError);
  EXPECT_THROW(GetCSCoverage(1, 1, 6, 1), plat::ERangeError);
  EXPECT_THROW(GetCSCoverage(1, 1, 0, 102), plat::ERangeError);
  EXPECT_THROW(SetCSEfficacy(1, 3, 1, 1, 1, 1, 0.5), plat::ERangeError);
  EXPECT_THROW(GetCSPercDeathsByCause(11, 1, 1, 1), plat::ERangeError);
  EXPECT_THROW(GetCSFirstYear(5), plat::EError);  // an empty slot
  // The set argument is 1, yet the value lands in set 2, which is where the read finds it; set 1
  // keeps its default of 1.
  SetCSRelEfficacy(1, 1, 7, 2, 0.25);             // the values in use whatever the set
  EXPECT_EQ(GetCSRelEfficacy(1, 2, 7, 2), 0.25);
  EXPECT_EQ(CSData(1).RelEfficacy(1, 7, 2), 1);
  // The field itself accepts 300; the accessor does the range check when the index is read.
  CSData(1).CovBYIndex = 300;
  EXPECT_THROW(GetCSCovBYIndex(1), plat::ERangeError);
  SetCSCoverageValid(1, 3, 2, true);
  EXPECT_TRUE(GetCSCoverageValid(1, 3, 2));
  ChangeCSFinalYear(1, 2020);
  EXPECT_EQ(GetCSFinalIndex(1), 21);
}

// Set 1 holds the defaults and set 2 the values in use. The test spoils set 2, then shows which
// entries the copy restores and which only the wider reset brings back.
TEST_F(CSDataTest, DefaultsCopyIntoTheValuesInUse) {
  ASSERT_TRUE(CreateCSData(1, 2000, 2030, "a.CS"));
  TCSData& d = CSData(1);
  d.Efficacy(2, 1, 54, 11, 3) = 0.1;
  d.Efficacy(2, 1, 54, 11, 0) = 0.7;  // age group 0 is not copied
  d.MatEfficacy(2, 1, 32, 2) = 0.2;
  d.RelEfficacy(2, 5, 1) = 0.5;
  d.VaccineEff(2, 1, 8, 3, 2) = 0.4;
  CopyCSDefaultsToInUse(1);
  EXPECT_EQ(d.Efficacy(2, 1, 54, 11, 3), d.Efficacy(1, 1, 54, 11, 3));
  EXPECT_EQ(d.Efficacy(2, 1, 54, 11, 0), 0.7);
  EXPECT_EQ(d.MatEfficacy(2, 1, 32, 2), d.MatEfficacy(1, 1, 32, 2));
  EXPECT_EQ(d.RelEfficacy(2, 5, 1), 0.5);  // not a default of this copy
  // Set 1 holds a different risk here, so the value in use must be forced to 1 again after the
  // copy.
  EXPECT_EQ(d.RelRisksDiarrhea(2, 1, 4, 1), 1);
  ResetCSInputsToDefaults(1);
  EXPECT_EQ(d.RelEfficacy(2, 5, 1), 1);
  EXPECT_EQ(d.VaccineEff(2, 1, 8, 3, 2), 0);
}

// ---------------------------------------------------------------------------------------------------------
// Module-wide tables

TEST_F(CSDataTest, IndicatorTableAndItsLookups) {
  // Id 15 has no indicator, and the lookup then leaves the caller's string as it was, so callers
  // must not expect it to be cleared.
  std::string name = "kept";
  GetCSIndicatorName(15, name);
  EXPECT_EQ(name, "kept");
  GetCSIndicatorName(23, name);
  EXPECT_EQ(name, T(2099));
  EXPECT_EQ(GetCSIndicatorId(""), 0);
  EXPECT_EQ(GetCSIndicatorId(T(1630)), 12);
  std::vector<std::string> list;
  ListCSSectionIndicators(1, list);
  ASSERT_EQ(list.size(), 22u);
  // List positions are not indicator ids: the fifteenth name in the section belongs to id 23.
  EXPECT_EQ(list[14], T(2099));
  EXPECT_EQ(GetCSIndicatorDecimals(20), 2);
  EXPECT_EQ(GetCSIndicatorExtractFlag(16), 2);
  EXPECT_EQ(GetCSIndicatorExtractFlag(15), 0);
  CS_ByteSet flags;
  GetCSIndicatorFlags(5, flags);
  EXPECT_EQ(flags, (CS_ByteSet{1, 2, 4, 5, 8}));
  GetCSSectionName(1, name);
  EXPECT_EQ(name, T(1636));
  EXPECT_THROW(GetCSSectionName(2, name), plat::ERangeError);
  CS_TChartOptions o;
  GetCSChartOptions(o);
  EXPECT_EQ(o.GroupingPerc, 2);
  EXPECT_EQ(o.FinalYear, -1);
  EXPECT_EQ(o.CurrentProj, 1);
}

TEST_F(CSDataTest, CauseOrdersLabelsAndNotes) {
  // Display position and cause number differ: position 10 shows cause 11, while cause 10 stands at
  // position 15.
  EXPECT_EQ(GetCSCauseAtPosition(10), 11);
  EXPECT_EQ(GetCSCausePosition(10), 15);
  // An unknown cause gives position 0, whereas asking for the cause at position 0 raises an error.
  EXPECT_EQ(GetCSCausePosition(17), 0);
  EXPECT_THROW(GetCSCauseAtPosition(0), plat::ERangeError);
  // Maternal position 4 holds no cause and answers 0, so later causes sit further down, such as
  // cause 4 at position 5. Looking up cause 0 therefore finds position 4.
  EXPECT_EQ(GetCSMatCauseAtPosition(4), 0);
  EXPECT_EQ(GetCSMatCauseAtPosition(12), 10);
  EXPECT_THROW(GetCSMatCauseAtPosition(13), plat::ERangeError);
  EXPECT_EQ(GetCSMatCausePosition(4), 5);
  EXPECT_EQ(GetCSMatCausePosition(0), 4);
  // The two lookups must be inverses for all 16 causes, so a change to one order needs the
  // matching change in the other.
  for (int c = 1; c <= 16; ++c) EXPECT_EQ(GetCSCauseAtPosition(GetCSCausePosition(c)), c);
  EXPECT_EQ(GetCSCauseName(12), T(2063));
  EXPECT_EQ(GetCSCauseLabel(1), T(1620));
  EXPECT_EQ(GetCSCauseLabel(14), T(127));
  EXPECT_EQ(GetCSCauseLabel(15), T(2575));
  EXPECT_EQ(GetCSCauseName(17), "");
  EXPECT_EQ(GetCSMatCauseName(5), T(1834));
  EXPECT_EQ(GetCSAgeGroupName(0), T(1672));
  EXPECT_EQ(GetCSAgeYearLabel(2), "2-3 " + T(1792));
  EXPECT_EQ(GetCSVaccEffColumnName(7), T(2028));
  EXPECT_EQ(GetCSVaccineOfInterv(50), 6);
  EXPECT_EQ(GetCSVaccineOfInterv(53), 1);
  EXPECT_EQ(GetCSVaccineOfInterv(58), 0);
  std::string note;
  GetCSIntervNote(15, note);
  EXPECT_EQ(note, T(2134));
  // Unlike the indicator name lookup, this one clears the string when the intervention has no
  // note.
  GetCSIntervNote(2, note);
  EXPECT_EQ(note, "");
}

TEST_F(CSDataTest, ExcludedInterventionsFollowHealthStatusAndTheIPTpBox) {
  ASSERT_TRUE(CreateCSData(1, 2000, 2030, "a.CS"));
  SetCSHealthStatus(1, 1, 0, 0);
  SetCSHealthStatus(1, 2, 0, 50);
  SetCSIPTpCBChecked(1, false);
  // The set starts with an unrelated member to show that the call replaces its contents instead of
  // adding to them.
  CS_ByteSet excluded{99};
  GetCSExcludedInterventions(1, excluded);
  EXPECT_EQ(excluded, (CS_ByteSet{15, 51, 71}));
  SetCSHealthStatus(1, 1, 0, 100);
  SetCSHealthStatus(1, 2, 0, 0);
  // With the box ticked and the first status at 100, only the zero in the second status is left to
  // exclude anything, which gives 52 and 69.
  SetCSIPTpCBChecked(1, true);
  GetCSExcludedInterventions(1, excluded);
  EXPECT_EQ(excluded, (CS_ByteSet{52, 69}));
}

}  // namespace
}  // namespace cstest
