// Accessors: argument order against storage order per family, and the range checks.

#include <gtest/gtest.h>

#include <functional>

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/tests/qm_test_fixture.h"
#include "platform/core/errors.h"

using qmtest::QMEngineTest;

// Checks the free accessor functions of a projection against the storage behind them. The setters
// are called with the projection number first and the fields of the TQMData object are then read
// directly, so an index passed on in the wrong place shows as a value missing from its cell.
// Further tests step over the limits of the indexes and of the byte fields, and change the
// caller's own lists and records after a set to show that the stored ones stay as they were.
// Projection 1 is created anew in SetUp, and the tests of this class store their data there.
class QMAccessorsTest : public QMEngineTest {
protected:
  void SetUp() override {
    // The base fixture is set up before the data is created. The assertion is a fatal one, so when
    // creation fails the test body does not run and D() is not called for a projection that does
    // not exist.
    QMEngineTest::SetUp();
    ASSERT_TRUE(CreateQMData(1));
  }
  TQMData& D() { return QMData(1); }
};

TEST_F(QMAccessorsTest, EachFamilyAddressesItsStorageInTheDeclaredOrder) {
  TQMData& d = D();
  // The accessor takes year, sex, group, while the storage is addressed by group, year, sex. In
  // the setter calls of this test the indexes after the projection number differ from each other,
  // so exchanging two of them would reach another cell, and each family gets a value of its own.
  SetQMHIV(1, 7, 2, 5, 1.5);
  EXPECT_EQ(d.HIV(5, 7, 2), 1.5);
  SetQMMigrAgeDist(1, 8, 1, 18, 2.5);
  EXPECT_EQ(d.MigrAgeDist(18, 8, 1), 2.5);
  SetQMDeaths(1, 9, 17, 2, 3.5);
  EXPECT_EQ(d.Deaths(9, 17, 2), 3.5);
  // Two orders change at once here: age moves from last to first, and area, which the accessor
  // takes before sex, comes after it in storage. Area 2, sex 1, age 80 of year 10 is therefore
  // BigPop(80, 10, 1, 2).
  SetQMBigPop(1, 10, 2, 1, 80, 4.5);
  EXPECT_EQ(d.BigPop(80, 10, 1, 2), 4.5);
  SetQMPop(1, 11, 1, 2, 4, 5.5);
  EXPECT_EQ(d.Pop(4, 11, 2, 1), 5.5);
  // Year goes last in this storage, behind age and sex, unlike in BigPop and Pop.
  SetQMDeathsByAge(1, 12, 79, 2, 6.5);
  EXPECT_EQ(d.DeathsByAge(79, 2, 12), 6.5);
  SetQMSurvRate(1, 13, 2, 83, 0.75);
  EXPECT_EQ(d.SurvRate(83, 13, 2), 0.75);
  SetQMASFR(1, 14, 10, 7.5);
  EXPECT_EQ(d.ASFR(14, 10), 7.5);
  // The leading kind stays in front, but year and group change places around the sex: 1, 15, 2, 17
  // becomes 1, 17, 2, 15.
  SetQMDistOfHIV(1, 1, 15, 2, 17, 8.5);
  EXPECT_EQ(d.DistOfHIV(1, 17, 2, 15), 8.5);
  SetQMARTCalc(1, 4, 1, 16, 9.5);
  EXPECT_EQ(d.ARTCalc(4, 1, 16), 9.5);
  SetQMPrevIncid15Plus(1, 44, 17, 2, 10.5);
  EXPECT_EQ(d.PrevIncid15Plus(44, 17, 2), 10.5);
  SetQMRegionalOutput(1, 37, 40, 101, 11.5);
  EXPECT_EQ(d.RegionalOutput(37, 40, 101), 11.5);
  SetQMRangesOutput(1, 9, 3, 2, 1, 18, 12.5);
  EXPECT_EQ(d.RangesOutput(9, 3, 2, 1, 18), 12.5);
  SetQMLE(1, 19, 2, 61.5);
  EXPECT_EQ(d.LE(19, 2), 61.5);
  SetQMHAARTPerNum(1, 20, 1);
  EXPECT_EQ(d.HAARTPerNum[20], 1);
  SetQMEPPEpiName(1, 40, "Urban");
  EXPECT_EQ(d.EPPEpiName[40], "Urban");
  // Index 0 is accepted for this list, whereas the epidemic names above start at 1.
  EXPECT_EQ(GetQMYrPtPrevalence_WB(1, 0), "");
  SetQMProg2ndTherAIDSDeath(1, 2, 30, 13.5);
  EXPECT_EQ(d.Prog2ndTherAIDSDeath(2, 30), 13.5);
  // These two are only read: the expected values come from fixture functions that take the same
  // indexes in the same order.
  EXPECT_DOUBLE_EQ(GetQMAdultProgPatternsDef(1, 2, 1, 3, 2, 30), qmtest::AdultProgValue(2, 1, 3, 2, 30));
  EXPECT_DOUBLE_EQ(GetQMAgeRatioPatternDefaults(1, 2, 1, 14, 31), qmtest::ArpValue(2, 1, 14, 31));

  // The female shortcut takes group before year, the reverse of GetQMPop, and stands for area 0
  // and sex 2. The comparison with the literal 123 keeps the test from passing when both getters
  // read the same wrong cell.
  SetQMPop(1, 5, 0, 2, 4, 123.0);
  EXPECT_EQ(GetQMFemalePop(1, 4, 5), GetQMPop(1, 5, 0, 2, 4));
  EXPECT_EQ(GetQMFemalePop(1, 4, 5), 123.0);
}

TEST_F(QMAccessorsTest, IndexesOutsideTheirRangesRaiseTheRangeError) {
  struct Case {
    const char* what;
    // Held as functions so that nothing runs while the table is built; an accessor that throws
    // does so inside the expectation that waits for it.
    std::function<void()> inside;
    std::function<void()> outside;
  };
  // Each row pairs a call that must be accepted with one that must be refused. The accepted call
  // often sits on the limit itself, so a range that is too narrow fails as surely as one that is
  // too wide: HIV takes year 101 but not 102, and the 15+ items run from 43 to 45, with 42 and 46
  // refused. Lower limits differ between families: sex 0 is valid for HIV but not for SurvRate or
  // DeathsByAge.
  const Case cases[] = {
      {"HIV year", [] { GetQMHIV(1, 101, 0, 0); }, [] { GetQMHIV(1, 102, 0, 0); }},
      {"HIV sex", [] { GetQMHIV(1, 1, 2, 0); }, [] { GetQMHIV(1, 1, 3, 0); }},
      {"HIV group", [] { GetQMHIV(1, 1, 0, 18); }, [] { GetQMHIV(1, 1, 0, 19); }},
      {"p 0", [] { GetQMHIV(1, 1, 0, 0); }, [] { GetQMHIV(0, 1, 0, 0); }},
      {"p 11", [] { GetQMFirstYear(10 - 9); }, [] { GetQMFirstYear(11); }},
      {"15+ item low", [] { GetQMPrevIncid15Plus(1, 43, 1, 0); }, [] { GetQMPrevIncid15Plus(1, 42, 1, 0); }},
      {"15+ item high", [] { GetQMPrevIncid15Plus(1, 45, 1, 0); }, [] { GetQMPrevIncid15Plus(1, 46, 1, 0); }},
      {"display low", [] { GetQMDemoDivOutput(1, 32, 1, 1); }, [] { GetQMDemoDivOutput(1, 31, 1, 1); }},
      {"display high", [] { GetQMDemoDivOutput(1, 33, 3, 101); }, [] { GetQMDemoDivOutput(1, 34, 1, 1); }},
      {"BigPop age", [] { GetQMBigPop(1, 1, 2, 2, 80); }, [] { GetQMBigPop(1, 1, 0, 0, 81); }},
      {"Pop area", [] { GetQMPop(1, 1, 2, 0, 18); }, [] { GetQMPop(1, 1, 3, 0, 0); }},
      {"SurvRate age", [] { GetQMSurvRate(1, 1, 1, 83); }, [] { GetQMSurvRate(1, 1, 1, 84); }},
      {"SurvRate sex", [] { GetQMSurvRate(1, 1, 2, 0); }, [] { GetQMSurvRate(1, 1, 0, 0); }},
      {"DeathsByAge sex", [] { GetQMDeathsByAge(1, 1, 80, 1); }, [] { GetQMDeathsByAge(1, 1, 80, 0); }},
      {"NewInfections group", [] { GetQMNewInfections(1, 1, 17, 0); },
       [] { GetQMNewInfections(1, 1, 18, 0); }},
      {"ASFR group", [] { GetQMASFR(1, 1, 17); }, [] { GetQMASFR(1, 1, 18); }},
      {"HIVTFR group", [] { GetQMHIVTFR(1, 0); }, [] { GetQMHIVTFR(1, -1); }},
      {"schedule t", [] { GetQMHIVtoAIDS(1, 2, 30); }, [] { GetQMHIVtoAIDS(1, 2, 31); }},
      {"schedule first", [] { GetQMChildrenInfection(1, 1, 0); }, [] { GetQMChildrenInfection(1, 3, 0); }},
      {"EffectTreatChild row", [] { GetQMEffectTreatChild(1, 3, 1); },
       [] { GetQMEffectTreatChild(1, 4, 1); }},
      {"EPPPrevData epidemic", [] { GetQMEPPPrevData(1, 40, 1); }, [] { GetQMEPPPrevData(1, 0, 1); }},
      {"ProjHIVPrevCurve row", [] { GetQMProjHIVPrevCurve_WB(1, 0, 1); },
       [] { GetQMProjHIVPrevCurve_WB(1, 41, 1); }},
      {"ARTCalc row", [] { GetQMChildARTCalc(1, 4, 2, 1); }, [] { GetQMChildARTCalc(1, 5, 2, 1); }},
      {"CD4 measure", [] { GetQMCD4ThreshHold(1, 1, 3, 1); }, [] { GetQMCD4ThreshHold(1, 2, 0, 1); }},
      {"regional indicator", [] { GetQMRegionalOutput(1, 37, 0, 1); },
       [] { GetQMRegionalOutput(1, 38, 0, 1); }},
      {"DistOfHIV group", [] { GetQMDistOfHIV(1, 1, 1, 1, 17); }, [] { GetQMDistOfHIV(1, 1, 1, 1, 0); }},
      {"DistOfHIV kind", [] { GetQMDistOfHIV(1, 0, 1, 2, 1); }, [] { GetQMDistOfHIV(1, 2, 1, 1, 1); }},
      {"DisHIVPreg regimen", [] { GetQMDisHIVPreg(1, 6, 1, 1); }, [] { GetQMDisHIVPreg(1, 7, 1, 1); }},
      {"DistHIVMother method", [] { GetQMDistHIVMother(1, 4, 0, 1); },
       [] { GetQMDistHIVMother(1, 5, 0, 1); }},
      {"infant feeding band", [] { GetQMInfantFeeding(1, 18, 2); }, [] { GetQMInfantFeeding(1, 19, 1); }},
      {"survey item", [] { GetQMDHSDataInput3(1, 2, 9); }, [] { GetQMDHSDataInput3(1, 2, 10); }},
      {"MTCT probability", [] { GetQMProbMToCTransHIVData(1, 5); }, [] { GetQMProbMToCTransHIVData(1, 6); }},
      {"BF probability", [] { GetQMProbBFTransmission(1, 4); }, [] { GetQMProbBFTransmission(1, 5); }},
      {"base-year population", [] { GetQMEPPBaseYrPop(1, 0); }, [] { GetQMEPPBaseYrPop(1, 41); }},
      {"IDU mortality", [] { SetQMIDUMortality(1, 40, 1); }, [] { SetQMIDUMortality(1, 0, 1); }},
      {"epidemic name", [] { GetQMEPPEpiName(1, 1); }, [] { GetQMEPPEpiName(1, 0); }},
      {"point-prevalence year", [] { GetQMYrPtPrevalence_WB(1, 40); }, [] { GetQMYrPtPrevalence_WB(1, 41); }},
      {"ranges", [] { SetQMRangesOutput(1, 9, 3, 2, 2, 101, 0); },
       [] { SetQMRangesOutput(1, 10, 3, 2, 2, 101, 0); }},
      {"age-ratio pattern group", [] { GetQMAgeRatioPatternDefaults(1, 2, 2, 4, 31); },
       [] { GetQMAgeRatioPatternDefaults(1, 2, 2, 3, 31); }},
      {"child pattern schedule", [] { GetQMChildProgPatternsDef(1, 2, 2, 30); },
       [] { GetQMChildProgPatternsDef(1, 3, 1, 0); }},
      {"year flag", [] { GetQMPMTCTPerNum(1, 101); }, [] { GetQMPMTCTPerNum(1, 0); }},
      {"female population", [] { GetQMFemalePop(1, 18, 101); }, [] { GetQMFemalePop(1, 19, 1); }},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since all rows share the same two expectations.
    SCOPED_TRACE(c.what);
    EXPECT_NO_THROW(c.inside());
    // An exception of another type fails as well. Neither expectation ends the loop, so one bad
    // row does not hide those after it.
    EXPECT_THROW(c.outside(), plat::ERangeError);
  }
}

TEST_F(QMAccessorsTest, ByteFieldsPassedWiderAreCheckedAndLeftAloneWhenRefused) {
  SetQMLifeTableNum(1, 127);
  EXPECT_EQ(GetQMLifeTableNum(1), 127);
  // The refused value must leave the field untouched, hence the second read of 127.
  EXPECT_THROW(SetQMLifeTableNum(1, 128), plat::ERangeError);
  EXPECT_EQ(GetQMLifeTableNum(1), 127);
  // Written straight into the field, past the setter's check, to show that the getter checks what
  // it reads too.
  D().LifeTableNum = -1;
  EXPECT_THROW(GetQMLifeTableNum(1), plat::ERangeError);

  SetQMcd4Eligibility(1, 255);
  // 256 is the first value a byte cannot hold; cut to eight bits it would become 0, so the
  // following read of 255 also rules out a silent wrap.
  EXPECT_THROW(SetQMcd4Eligibility(1, 256), plat::ERangeError);
  EXPECT_EQ(GetQMcd4Eligibility(1), 255);
}

TEST_F(QMAccessorsTest, RecordsAndListsAreCopied) {
  TQMStringList notes = {"first", "second"};
  SetQMEdDmSource(1, notes);
  // Lengthens the caller's list after the set; the stored list must still have two lines.
  notes.push_back("third");
  // Starts with a line of its own to show that the getter replaces the contents of the list and
  // does not append to them.
  TQMStringList out = {"old line"};
  GetQMEdDmSource(1, out);
  EXPECT_EQ(out, (TQMStringList{"first", "second"}));

  QM_TFutureARTRec rec;
  rec.targetYr = 2015;
  rec.TargetTot = 80;
  SetQMFutureART(1, rec);
  // Changes only the local record; the stored one must keep 2015.
  rec.targetYr = 0;
  EXPECT_EQ(GetQMFutureART(1).targetYr, 2015);
  EXPECT_EQ(GetQMFutureART(1).TargetTot, 80);

  SetQMModelLifeFileName(1, "Mine");
  EXPECT_EQ(GetQMModelLifeFileName(1), "Mine");
}
