// The demography data object: creation defaults and the three pattern files.

#include <gtest/gtest.h>

#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/tests/qm_test_fixture.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"

using qmtest::QMEngineTest;

// Checks what a newly constructed TQMData holds: the fixed defaults and the tables its constructor
// fills from the pattern files in the qm folder under the program directory. The constructor does
// the reading, so a test that deletes or rewrites a file does so before it builds its object.
// Expected table values come from the same qmtest functions that describe the file contents, so a
// wrong row, column or sex shows up as a differing number.
class QMDataTest : public QMEngineTest {};

TEST_F(QMDataTest, NewObjectHoldsTheCreationDefaults) {
  // Starts at 99 so that the check for 0 proves the constructor writes its argument.
  uint16_t code = 99;
  TQMData d(code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(d.FirstYear, 1980);
  EXPECT_EQ(d.FinalYear, 2080);
  // Both end years count: 2080 - 1980 + 1 = 101, with index 1 standing for 1980.
  EXPECT_EQ(d.FinalIndex, 101);
  EXPECT_TRUE(d.SingleYearProjection);
  EXPECT_EQ(d.LifeTableNum, 5);
  EXPECT_EQ(d.ASFRNum, 4);
  EXPECT_EQ(d.UrbanMethod, "None");
  EXPECT_EQ(d.ModelLifeFileName, "Custom");
  EXPECT_EQ(d.CurrencyName, "1995 US Dollars");
  EXPECT_EQ(d.PopScale, 140);
  EXPECT_EQ(d.Scaler, 1.0);
  // Construction alone gives 1990; CreateQMData also applies the AIDS defaults, after which the
  // slot tests expect 1980.
  EXPECT_EQ(d.FirstYearOfEpidemic, 1990);
  EXPECT_EQ(d.PercentInfantDeathsFromAIDS, 67);
  EXPECT_EQ(d.HIVPrevInput, 4);
  EXPECT_EQ(d.PregWomenPMTCTID, 1);
  EXPECT_EQ(d.ARVTherID, 1);
  EXPECT_EQ(d.PrevIncID, 1);
  EXPECT_EQ(d.cd4Eligibility, 1);
  EXPECT_DOUBLE_EQ(d.TransmissionRate, 0.32);
  EXPECT_DOUBLE_EQ(d.SurvARTchildSY, 0.93);
  EXPECT_EQ(d.TarnquilData.TFRProj, 2);
  EXPECT_EQ(d.TarnquilData.LEproj, 2);
  EXPECT_FALSE(d.TarnquilData.TarnquilOn);
  for (int i = 1; i <= 101; ++i) ASSERT_EQ(d.SexBirthRatio[i], 105) << i;
  for (int i = 1; i <= 40; ++i) {
    ASSERT_EQ(d.YrPtPrevalence_WB[i], " ") << i;
    ASSERT_DOUBLE_EQ(d.IDUMortality[i], 1.07) << i;
  }
  EXPECT_EQ(d.YrPtPrevalence_WB[0], "");
  const double row3[] = {0.33, 0.16, 0.08, 0.04, 0.02};
  for (int i = 1; i <= 101; ++i) {
    EXPECT_EQ(d.EffectTreatChild(1, i), 0);
    EXPECT_DOUBLE_EQ(d.EffectTreatChild(2, i), i <= 5 ? 0.33 : 0);
    // The condition also guards the lookup: row3 has five elements, so it is read only for i up to
    // 5.
    EXPECT_DOUBLE_EQ(d.EffectTreatChild(3, i), i <= 5 ? row3[i - 1] : 0);
  }
  EXPECT_EQ(d.HIV(18, 101, 2), 0);
  EXPECT_TRUE(d.EdAdSource.empty());
}

TEST_F(QMDataTest, PatternFilesLandInTheirTables) {
  uint16_t code = 0;
  TQMData d(code);
  // Column 1 is 1980 and column 31 is 2010.
  for (int c = 1; c <= 31; ++c) EXPECT_EQ(d.AgeRatioYears[c], 1979 + c);
  // Blocks 3 and 4 are pattern 2 with the sexes in the order female, male.
  for (int pattern = 1; pattern <= 2; ++pattern)
    for (int sex = 1; sex <= 2; ++sex)
      for (int g = 4; g <= 14; ++g)
        for (int c : {1, 17, 31})
          ASSERT_DOUBLE_EQ(d.AgeRatioPatternDefaults(pattern, sex, g, c),
                           qmtest::ArpValue(pattern, sex, g, c));
  for (int pattern = 1; pattern <= 3; ++pattern) {
    for (int sex = 1; sex <= 2; ++sex)
      for (int g = 4; g <= 14; ++g)
        ASSERT_DOUBLE_EQ(d.AgeRatioIncPatternDefaults(pattern, sex, g), qmtest::IncValue(pattern, sex, g));
    for (int c = 1; c <= 31; ++c)
      ASSERT_DOUBLE_EQ(d.SexRatioIncPatternDefaults(pattern, c), qmtest::SexRatioValue(pattern, c));
  }
  // The label fields (-777) never reach the tables.
  for (int prog = 1; prog <= 2; ++prog)
    for (int pattern = 1; pattern <= 2; ++pattern)
      for (int cd4 = 1; cd4 <= 3; ++cd4)
        for (int sex = 1; sex <= 2; ++sex)
          for (int t = 0; t <= 30; ++t)
            ASSERT_DOUBLE_EQ(d.AdultProgPatternsDef(prog, pattern, cd4, sex, t),
                             qmtest::AdultProgValue(prog, pattern, cd4, sex, t));
  for (int s = 1; s <= 2; ++s)
    for (int c = 1; c <= 2; ++c)
      for (int t = 0; t <= 30; ++t)
        ASSERT_DOUBLE_EQ(d.ChildProgPatternsDef(s, c, t), qmtest::ChildProgValue(s, c, t));
}

TEST_F(QMDataTest, ExtraNumberOnTheYearsLineShiftsOnlyTheFirstRow) {
  WriteQM("AgeRatioPatterns.ARP", qmtest::ArpText(" 12345"));
  uint16_t code = 0;
  TQMData d(code);
  EXPECT_EQ(d.AgeRatioPatternDefaults(1, 1, 4, 1), 12345);
  // The extra number takes column 1 and pushes the rest along, so column 2 holds the value meant
  // for column 1 and the value meant for column 31 is not stored.
  for (int c = 2; c <= 31; ++c)
    EXPECT_DOUBLE_EQ(d.AgeRatioPatternDefaults(1, 1, 4, c), qmtest::ArpValue(1, 1, 4, c - 1));
  // The next row is right again, so what remains on a line is dropped before the following row is
  // read.
  EXPECT_DOUBLE_EQ(d.AgeRatioPatternDefaults(1, 1, 5, 1), qmtest::ArpValue(1, 1, 5, 1));
  EXPECT_DOUBLE_EQ(d.AgeRatioPatternDefaults(2, 1, 14, 31), qmtest::ArpValue(2, 1, 14, 31));
}

TEST_F(QMDataTest, MissingOrMalformedPatternFileFailsCreation) {
  plat::DeleteFileAt(plat::ResolvePath("qm/ProgressionPatterns.csv", ProgramDir()));
  uint16_t code = 0;
  EXPECT_THROW(TQMData d(code), plat::EInOutError);
  EXPECT_THROW(CreateQMData(1), plat::EInOutError);
  EXPECT_FALSE(QMDataExists(1));

  // Puts the deleted file back, so that the second failure can come only from the bad number.
  WritePatternFiles();
  std::string arp = qmtest::ArpText();
  arp.replace(arp.find("1104.01"), 7, "1104.x1");
  WriteQM("AgeRatioPatterns.ARP", arp);
  EXPECT_THROW(TQMData d(code), plat::EInOutError);
}

TEST_F(QMDataTest, PatternFilesAreFoundWhateverTheCaseOfTheirNames) {
  // Without this deletion a case-sensitive file system would hold both names, and the test could
  // pass without any search that ignores case.
  plat::DeleteFileAt(plat::ResolvePath("qm/AgeRatioPatterns.ARP", ProgramDir()));
  WriteQM("agerATIOpatterns.arp", qmtest::ArpText());
  uint16_t code = 0;
  TQMData d(code);
  EXPECT_DOUBLE_EQ(d.AgeRatioPatternDefaults(2, 2, 9, 9), qmtest::ArpValue(2, 2, 9, 9));
}
