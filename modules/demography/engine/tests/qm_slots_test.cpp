// The ten projection slots, the years of a projection and the HIV/AIDS defaults.

#include <gtest/gtest.h>

#include <thread>

#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/engine/tests/qm_test_fixture.h"
#include "platform/core/errors.h"

using qmtest::QMEngineTest;

// Checks the ten slots that hold projection objects, from creation through changes of years to
// closing. CreateQMData builds the object and applies the AIDS defaults, and it has to run before
// QMData can return the slot's object. SetQMYears starts a projection's years afresh and applies
// those defaults again, whereas ChangeQMFinalYear keeps the inputs. The slots are shared by the
// whole program, and the tests count on finding them empty at the start.
class QMSlotsTest : public QMEngineTest {
protected:
  TQMData& Make(int p) {
    // An ASSERT macro cannot be used in a function that returns a value. If creation failed,
    // QMData would throw on the empty slot.
    EXPECT_TRUE(CreateQMData(p));
    return QMData(p);
  }
};

TEST_F(QMSlotsTest, SetQMYearsChoosesTheModeByTheSpan) {
  struct Case {
    int first, final;
    bool single;
    int finalIndex;
  };
  // Up to a span of 100 the steps are single years and the index is span + 1; beyond that it is
  // span / 5 + 1, rounded down. So 1980 to 2081 gives 101 / 5 + 1 = 21, and 1500 to 2004 gives 504
  // / 5 + 1 = 101, the largest allowed. A final year just before the first gives 0 and is
  // accepted.
  const Case cases[] = {{1980, 2080, true, 101}, {1980, 2081, false, 21}, {1970, 2100, false, 27},
                        {2000, 2000, true, 1},   {1980, 1979, true, 0},   {1500, 2004, false, 101}};
  TQMData& d = Make(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.final));
    // Cleared each time so that the 105s written by this call can be told from those of the
    // previous case.
    d.SexBirthRatio.Fill(0);
    SetQMYears(1, c.first, c.final, "x.QM");
    EXPECT_EQ(d.FirstYear, c.first);
    EXPECT_EQ(d.FinalYear, c.final);
    EXPECT_EQ(d.SingleYearProjection, c.single);
    EXPECT_EQ(d.FinalIndex, c.finalIndex);
    EXPECT_EQ(d.FileName, "x.QM");
    for (int i = 1; i <= 101; ++i) ASSERT_EQ(d.SexBirthRatio[i], i <= c.finalIndex ? 105 : 0) << i;
  }
}

TEST_F(QMSlotsTest, SetQMYearsRefusesCountsBeyondTheArrays) {
  TQMData& d = Make(1);
  SetQMYears(1, 1990, 2030, "a.QM");
  d.UrbanMethod = "URGD";
  // A final year two years before the first, a span of more than 101 five-year steps, an overflow.
  EXPECT_THROW(SetQMYears(1, 1980, 1978, "b.QM"), plat::ERangeError);
  // 505 / 5 + 1 = 102, one more than the arrays hold.
  EXPECT_THROW(SetQMYears(1, 1500, 2005, "b.QM"), plat::ERangeError);
  EXPECT_THROW(SetQMYears(1, -2147483647, 2147483647, "b.QM"), plat::ERangeError);
  // A refused call leaves the object as it was, so the limits have to be checked before anything
  // is written.
  EXPECT_EQ(d.FirstYear, 1990);
  EXPECT_EQ(d.FinalIndex, 41);
  EXPECT_EQ(d.FileName, "a.QM");
  EXPECT_EQ(d.UrbanMethod, "URGD");
}

TEST_F(QMSlotsTest, ChangeQMFinalYearKeepsInputsAndFollowsTheSpan) {
  TQMData& d = Make(1);
  SetQMYears(1, 1980, 2030, "a.QM");
  // With years 1980 to 2030 the last index is 51, so places 60 and 70 lie beyond it. They show
  // that extending to index 71 neither clears nor resets the places that come into use.
  d.TFR[60] = 3.25;
  d.SexBirthRatio[70] = 103;
  ChangeQMFinalYear(1, 2050);
  EXPECT_EQ(d.FinalIndex, 71);
  EXPECT_TRUE(d.SingleYearProjection);
  EXPECT_EQ(d.TFR[60], 3.25);
  EXPECT_EQ(d.SexBirthRatio[70], 103);
  EXPECT_EQ(d.FirstYear, 1980);
}

TEST_F(QMSlotsTest, ChangeQMFinalYearAcrossTheLimitSwitchesTheMode) {
  TQMData& d = Make(1);
  SetQMYears(1, 1980, 2080, "a.QM");
  ChangeQMFinalYear(1, 2100);  // 121 years: five-year steps 1980, 1985, ..., 2100
  EXPECT_EQ(d.FinalIndex, 25);
  EXPECT_FALSE(d.SingleYearProjection);
  ChangeQMFinalYear(1, 2050);
  EXPECT_EQ(d.FinalIndex, 71);
  EXPECT_TRUE(d.SingleYearProjection);
  // 620 / 5 + 1 = 125 steps do not fit, and the final year stays at 2050.
  EXPECT_THROW(ChangeQMFinalYear(1, 2600), plat::ERangeError);
  EXPECT_EQ(d.FinalYear, 2050);
}

TEST_F(QMSlotsTest, CreateQMDataAppliesTheAIDSDefaults) {
  TQMData& d = Make(2);
  EXPECT_EQ(d.FirstYearOfEpidemic, 1980);
  EXPECT_EQ(d.AIDStoDeath, 1);
  EXPECT_EQ(d.PercentInfantDeathsFromAIDS, 67);
  EXPECT_EQ(d.PercReductionFertFromHIV, 30);
  EXPECT_EQ(d.HAARTSurv, 90);
  EXPECT_EQ(d.HAARTEff, 1);
  const double tfr[] = {1.2, 0.76, 0.71, 0.65, 0.59, 0.53, 0.47};
  for (int g = 4; g <= 10; ++g) EXPECT_DOUBLE_EQ(d.HIVTFR[g], tfr[g - 4]);
  // Only groups 4 to 10 are filled; the neighbours on both sides stay 0.
  EXPECT_EQ(d.HIVTFR[3], 0);
  EXPECT_EQ(d.HIVTFR[11], 0);
  const double mtct[] = {20, 11, 4, 2, 2};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(d.ProbMToCTransHIVData[i], mtct[i - 1]);
  const double bf[] = {0.3, 1.5, 0.75, 0.75};
  for (int i = 1; i <= 4; ++i) EXPECT_DOUBLE_EQ(d.ProbBFTransmission[i], bf[i - 1]);
  for (int i = 1; i <= 101; ++i) {
    ASSERT_EQ(d.DistHIVMother(1, 1, i), 100);
    ASSERT_EQ(d.DisHIVPreg(1, 1, i), 100);
    ASSERT_EQ(d.DisHIVPreg(1, 0, i), 0);
    ASSERT_EQ(d.PerinatalTransmission[i], 32);
    ASSERT_DOUBLE_EQ(d.PropSurvFYART[i], 0.86);
  }
  for (int sex = 1; sex <= 2; ++sex)
    for (int t = 1; t <= 30; ++t) {
      ASSERT_DOUBLE_EQ(d.HIVtoAIDS(sex, t), qmtest::AdultProgValue(1, 1, 1, sex, t));
      ASSERT_DOUBLE_EQ(d.ProgAIDSDeathNoART(sex, t), qmtest::AdultProgValue(2, 1, 1, sex, t));
    }
  EXPECT_EQ(d.HIVtoAIDS(1, 0), 0);  // row 0 is not taken from the patterns
  for (int c = 1; c <= 2; ++c)
    for (int t = 0; t <= 30; ++t) {
      // Unlike the adult tables, the child tables take row 0 from the patterns too.
      ASSERT_DOUBLE_EQ(d.ChildrenHIVtoAIDS(c, t), qmtest::ChildProgValue(1, c, t));
      ASSERT_DOUBLE_EQ(d.ChildrenInfection(c, t), qmtest::ChildProgValue(2, c, t));
    }
}

TEST_F(QMSlotsTest, AIDSDefaultsFollowTheCalendarYears) {
  TQMData& d = Make(1);
  // Markers in row 0: the adult ones must survive the second round of defaults, while the child
  // one must be overwritten.
  d.HIVtoAIDS(1, 0) = 7;
  d.HIVtoAIDS(2, 0) = 8;
  d.ChildrenHIVtoAIDS(1, 0) = 9;
  SetQMYears(1, 2005, 2050, "a.QM");  // applies the AIDS defaults again
  for (int i = 1; i <= 101; ++i) {
    SCOPED_TRACE(i);
    // With 2005 as the first year, index 3 is 2007 and index 6 is 2010, so the value is 0 up to
    // 2006, 12 up to 2009 and 24 from then on.
    ASSERT_EQ(d.AgeHIVChildOnTreatment[i], i <= 2 ? 0 : i <= 5 ? 12 : 24);
    const bool late = i >= 6;  // 2010 on
    ASSERT_EQ(d.CD4ThreshHold(0, 0, i), late ? 750 : 1500);
    ASSERT_EQ(d.CD4ThreshHold(0, 1, i), 750);
    ASSERT_EQ(d.CD4ThreshHold(0, 2, i), late ? 750 : 350);
    ASSERT_EQ(d.CD4ThreshHold(0, 3, i), late ? 350 : 200);
    for (int band = 0; band <= 3; ++band) ASSERT_EQ(d.CD4ThreshHold(1, band, i), band == 3 ? 15 : 25);
  }
  EXPECT_EQ(d.HIVtoAIDS(1, 0), 7);
  EXPECT_EQ(d.HIVtoAIDS(2, 0), 8);
  EXPECT_DOUBLE_EQ(d.ChildrenHIVtoAIDS(1, 0), qmtest::ChildProgValue(1, 1, 0));
}

TEST_F(QMSlotsTest, HIVSexRatioDefaults) {
  TQMData& d = Make(1);
  struct Case {
    int i;
    double k;
  };
  // Places 21 and 22 lie on either side of the point where the ratio levels off at 1.5.
  const Case cases[] = {{1, 0.36693}, {20, 1.4828}, {21, 1.49473}, {22, 1.5}, {50, 1.5}, {101, 1.5}};
  for (const Case& c : cases) EXPECT_NEAR(d.HIVSexRatio[c.i], c.k, 1e-9) << c.i;
}

TEST_F(QMSlotsTest, PrevalenceAgeDistributionTakesTheColumnOfTheYear) {
  TQMData& d = Make(1);
  // Starting in 1970 makes index and column differ. The column is the calendar year less 1979,
  // held within 1 to 31: index 12 is 1981 and takes column 2, while index 42 is 2011 and stays at
  // column 31.
  SetQMYears(1, 1970, 2070, "a.QM");
  struct Case {
    int index, column;
  };
  // 1970..1980 column 1, 1990 column 11, 2010 and later column 31.
  const Case cases[] = {{1, 1}, {11, 1}, {12, 2}, {21, 11}, {41, 31}, {42, 31}, {101, 31}};
  for (const Case& c : cases)
    for (int sex = 1; sex <= 2; ++sex)
      for (int g = 4; g <= 14; ++g) {
        ASSERT_DOUBLE_EQ(d.DistOfHIV(0, g, sex, c.index), qmtest::ArpValue(1, sex, g, c.column)) << c.index;
        // The incidence pattern has no year column, so every year gets the same values.
        ASSERT_DOUBLE_EQ(d.DistOfHIV(1, g, sex, c.index), qmtest::IncValue(1, sex, g));
      }
  EXPECT_EQ(d.DistOfHIV(0, 3, 1, 1), 0);
  EXPECT_EQ(d.DistOfHIV(1, 15, 2, 1), 0);
}

TEST_F(QMSlotsTest, CloseQMProjectionMovesTheLaterSlotsDown) {
  // FirstYear serves as a tag that tells which object ended up in which slot.
  for (int p = 1; p <= 5; ++p) Make(p).FirstYear = 1900 + p;
  EXPECT_EQ(QMCountProjections(), 5);
  CloseQMProjection(3);
  EXPECT_EQ(QMCountProjections(), 4);
  // Slot 3 now answers with the object that was in slot 4; element 0 is there only so that p can
  // be the index.
  const int expected[] = {0, 1901, 1902, 1904, 1905};
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(QMData(p).FirstYear, expected[p]);
  for (int p = 5; p <= 10; ++p) EXPECT_FALSE(QMDataExists(p));

  for (int p = 5; p <= 10; ++p) Make(p).FirstYear = 1900 + p;
  // The last slot has no later ones to move, so slot 9 must keep its own object.
  CloseQMProjection(10);
  EXPECT_FALSE(QMDataExists(10));
  EXPECT_EQ(QMData(9).FirstYear, 1909);
  EXPECT_EQ(QMCountProjections(), 9);
}

TEST_F(QMSlotsTest, AllProjectionsValidAndSlotIndexChecks) {
  // With no projection at all the answer is true.
  EXPECT_TRUE(QMAllProjectionsValid());
  Make(1).ProjectionValid = true;
  Make(2).ProjectionValid = true;
  EXPECT_TRUE(QMAllProjectionsValid());
  QMData(2).ProjectionValid = false;
  EXPECT_FALSE(QMAllProjectionsValid());

  EXPECT_THROW(CreateQMData(0), plat::ERangeError);
  EXPECT_THROW(QMDataExists(11), plat::ERangeError);
  EXPECT_THROW(CloseQMProjection(11), plat::ERangeError);
  EXPECT_THROW(SetQMAIDSDefaults(0), plat::ERangeError);
  // A number within 1 to 10 whose slot is empty is a different error from a number out of range.
  EXPECT_THROW(QMData(3), plat::EError);  // empty slot
  FreeQMData(3);                          // nothing to free
  FreeAllQMData();
  EXPECT_EQ(QMCountProjections(), 0);
}

// A stand-in answers for its slot on the thread that put it in place, and nowhere else; the slot's own
// object is untouched and answers again once the stand-in is gone (also after nesting).
TEST_F(QMSlotsTest, AStandInAnswersForItsSlotOnItsThreadOnly) {
  Make(1).FirstYear = 1901;
  Make(2).FirstYear = 1902;
  uint16_t code = 0;
  TQMData copy(code), other(code);
  // The assignment copies the values, so changing the copy's year below leaves slot 1 at 1901.
  copy = QMData(1);
  copy.FirstYear = 2001;
  other.FirstYear = 3001;
  {
    TQMDataStandIn in(1, copy);
    EXPECT_EQ(QMData(1).FirstYear, 2001);
    EXPECT_EQ(QMData(2).FirstYear, 1902);
    int seenElsewhere = 0;
    // Joining before the check makes sure the other thread has finished writing seenElsewhere.
    std::thread([&] { seenElsewhere = QMData(1).FirstYear; }).join();
    EXPECT_EQ(seenElsewhere, 1901);
    {
      TQMDataStandIn nested(2, other);
      EXPECT_EQ(QMData(2).FirstYear, 3001);
      EXPECT_EQ(QMData(1).FirstYear, 1901);  // one stand-in at a time: the inner one
    }
    EXPECT_EQ(QMData(1).FirstYear, 2001);
    EXPECT_EQ(QMData(2).FirstYear, 1902);
  }
  EXPECT_EQ(QMData(1).FirstYear, 1901);
  EXPECT_THROW(TQMDataStandIn(3, copy), plat::EError);  // an empty slot has nothing to stand in for
}
