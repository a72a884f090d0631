// Labels, opening text files, the life-expectancy range, births by sex, the epidemic output reader and
// the model fertility patterns.

#include <gtest/gtest.h>

#include <sstream>

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/fertility_patterns.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/tests/qm_test_fixture.h"
#include "platform/core/errors.h"
#include "platform/core/text_file.h"

using qmtest::QMEngineTest;

class QMLabelsTest : public QMEngineTest {
protected:
  void SetUp() override {
    QMEngineTest::SetUp();
    ASSERT_TRUE(CreateQMData(1));
  }
  // Model fertility pattern file: line L (level L + 1) holds L*10 + i for group i = 1..7.
  void WriteASFRFile(const std::string& name) {
    std::ostringstream s;
    for (int line = 1; line <= 6; ++line) {
      for (int i = 1; i <= 7; ++i) s << line * 10 + i << ' ';
      s << '\n';
    }
    WriteQM(name, s.str());
  }
  // An epidemic output file with `records` records after the total of line 5; record j holds j*100 + 0.5.
  std::string EppFile(int records, const std::string& total = "2500.5") {
    std::ostringstream s;
    s << "h1\nh2\nh3\nh4\nTotal," << total << ",x\n";
    for (int j = 1; j <= records; ++j) {
      for (int k = 0; k < (j == 1 ? 17 : 18); ++k) s << "skip,9999\n";
      s << "Epidemic " << j << ',' << j * 100 + 0.5 << '\n';
    }
    return folders_->Root().WriteFile("documents/epp.csv", s.str());
  }
};

TEST_F(QMLabelsTest, LabelsComeFromTheLanguageTableOrStayUnchanged) {
  std::string s = "keep";
  GetQMChildAgeMonthsLabel(1, s);
  EXPECT_EQ(s, "<2");
  GetQMChildAgeMonthsLabel(2, s);
  EXPECT_EQ(s, "2-3");
  GetQMChildAgeMonthsLabel(6, s);
  EXPECT_EQ(s, "10-11");
  GetQMChildAgeMonthsLabel(18, s);
  EXPECT_EQ(s, "34-35");
  GetQMChildAgeMonthsLabel(19, s);
  EXPECT_EQ(s, "34-35");

  GetQMAreaLabel(2, s);
  EXPECT_EQ(s, "#1539");
  GetQMAreaLabel(3, s);
  EXPECT_EQ(s, "");
  s = "keep";
  GetQMAreaLabel(4, s);
  EXPECT_EQ(s, "keep");
  GetQMSexLabel(0, s);
  EXPECT_EQ(s, "#315");
  GetQMSexLabel(3, s);
  EXPECT_EQ(s, "#315");

  SetQMModelLifeFileName(1, "Mine");
  GetQMLifeTableName(1, 7, s);
  EXPECT_EQ(s, "#221");
  GetQMLifeTableName(1, 10, s);
  EXPECT_EQ(s, "Mine");
  GetQMLifeTableName(1, 0, s);
  EXPECT_EQ(s, "#224");
  GetQMLifeTableFileName(1, 1, s);
  EXPECT_EQ(s, "CDWest");
  GetQMLifeTableFileName(1, 10, s);
  EXPECT_EQ(s, "Mine");
  GetQMLifeTableFileName(1, 11, s);
  EXPECT_EQ(s, "Mine");
  SetQMModelLifeFileName(1, "../../elsewhere/Table");
  GetQMLifeTableFileName(1, 10, s);
  EXPECT_EQ(s, "");

  GetQMASFRTableName(-1, s);
  EXPECT_EQ(s, "#206");
  GetQMASFRTableName(-2, s);
  EXPECT_EQ(s, "#206");
  GetQMASFRTableColLabel(4, s);
  EXPECT_EQ(s, "#210");
  GetQMASFRTableColLabel(-1, s);
  EXPECT_EQ(s, "#211");
}

TEST_F(QMLabelsTest, BirthSexShare) {
  SetQMSexBirthRatio(1, 3, 105);
  EXPECT_NEAR(GetQMBirthSexShare(1, 3, 1), 0.5122, 5e-5);
  EXPECT_NEAR(GetQMBirthSexShare(1, 3, 2), 0.4878, 5e-5);
  EXPECT_EQ(GetQMBirthSexShare(1, 3, 0), GetQMBirthSexShare(1, 3, 2));
  EXPECT_THROW(GetQMBirthSexShare(1, 102, 1), plat::ERangeError);
}

TEST_F(QMLabelsTest, OpenQMTextFileShowsWhyItFailed) {
  const std::string dir = ProgramDir();
  std::unique_ptr<plat::TextReader> r;
  std::unique_ptr<plat::TextWriter> w;
  EXPECT_FALSE(OpenQMTextFile(1, r, dir + "missing.txt"));
  EXPECT_FALSE(OpenQMTextFile(1, r, dir + "nofolder/missing.txt"));
  EXPECT_FALSE(OpenQMTextFile(2, w, dir + "nofolder/new.txt"));
  EXPECT_FALSE(OpenQMTextFile(1, r, ""));
  EXPECT_EQ(r, nullptr);
  EXPECT_EQ(w, nullptr);
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"#482 " + dir + "missing.txt", "#476", "#476", "#482 "}));
  for (const auto& d : presenter_->Shown()) EXPECT_EQ(d.Caption, "#475");

  ASSERT_TRUE(OpenQMTextFile(2, w, dir + "new.txt"));
  w->Writeln("1 2");
  w->Close();
  ASSERT_TRUE(OpenQMTextFile(1, r, dir + "NEW.TXT"));  // found whatever the case
  EXPECT_EQ(r->ReadInt(), 1);
}

TEST_F(QMLabelsTest, LifeExpectancyRangeCoversEveryTable) {
  // Row 0 of table i: first column 20 + i, last 80 + i (one more for females).
  auto write = [&](const std::string& base, int columns, double first, double last) {
    for (const char* ext : {".M", ".F"}) {
      const double add = std::string(ext) == ".F" ? 1 : 0;
      std::ostringstream s;
      for (int c = 1; c <= columns; ++c) s << (c == 1 ? first + add : c == columns ? last + add : 50) << ' ';
      s << "\n0.9 0.9\n";
      WriteQM(base + ext, s.str());
    }
  };
  const char* names[] = {"",      "CDWest", "CDNorth", "CDEast", "CDSouth",
                         "UNGen", "UNLa",   "UNChile", "UNSA",   "UNEA"};
  for (int i = 1; i <= 9; ++i) write(names[i], i <= 4 ? 13 : 10, 20 + i, 80 + i);
  float lo = -1, hi = -1;
  EXPECT_FALSE(GetQMLifeTableLERange(1, lo, hi));  // the projection's own table is missing
  EXPECT_EQ(lo, 21);
  EXPECT_EQ(hi, 90);
  write("Custom", 10, 18, 95);
  EXPECT_TRUE(GetQMLifeTableLERange(1, lo, hi));
  EXPECT_EQ(lo, 18);
  EXPECT_EQ(hi, 96);
}

TEST_F(QMLabelsTest, ModelFertilityPatternInterpolatesBetweenLevels) {
  WriteASFRFile("ASFR.AFR");
  plat::Array<double> v(1, 7, -1.0);
  struct Case {
    float x;
    double base;  // values before rescaling: base + i
  };
  // x = 4.5 halfway between the lines of levels 4 (30 + i) and 5 (40 + i); at or below 2 the first line;
  // at or above 7 the last; a whole x its own line.
  const Case cases[] = {{4.5f, 35}, {1.2f, 10}, {2.0f, 10},   {5.0f, 40},
                        {7.0f, 60}, {9.0f, 60}, {2.25f, 12.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    ASSERT_TRUE(GetQMModelASFRPattern(1, v, c.x));
    const double sum = 7 * c.base + 28;
    double total = 0;
    for (int i = 1; i <= 7; ++i) {
      EXPECT_TRUE(testsupport::Near(v[i], (c.base + i) * 100 / sum, 1e-5));
      total += v[i];
    }
    EXPECT_NEAR(total, 100, 1e-4);
  }
  // Pattern 5 does not exist; pattern 2's file is missing: values unchanged, the open message shown.
  v.Fill(-1);
  EXPECT_FALSE(GetQMModelASFRPattern(5, v, 3));
  EXPECT_FALSE(GetQMModelASFRPattern(2, v, 3));
  EXPECT_EQ(v[1], -1);
  EXPECT_EQ(presenter_->Shown().size(), 1u);
}

TEST_F(QMLabelsTest, SetASFRFromModelPattern) {
  WriteASFRFile("ASFR.ASA");
  TQMData& d = QMData(1);
  SetQMYears(1, 2000, 2010, "a.QM");
  d.ASFRNum = 3;
  for (int t = 1; t <= 11; ++t) d.TFR[t] = 4.5;
  d.ASFR(12, 4) = -5;
  SetQMASFRFromModelPattern(1);
  for (int t = 1; t <= 11; ++t) {
    EXPECT_NEAR(d.ASFR(t, 0), 100, 1e-4);
    EXPECT_NEAR(d.ASFR(t, 4), 36 * 100 / 273.0, 1e-5);
  }
  EXPECT_EQ(d.ASFR(12, 4), -5);  // beyond FinalIndex

  d.ASFRNum = 4;  // its file is missing: one message, ASFR unchanged
  d.ASFR(1, 4) = -7;
  SetQMASFRFromModelPattern(1);
  EXPECT_EQ(d.ASFR(1, 4), -7);
  EXPECT_EQ(presenter_->Shown().size(), 1u);
  d.ASFRNum = -1;
  EXPECT_THROW(SetQMASFRFromModelPattern(1), plat::ERangeError);
}

TEST_F(QMLabelsTest, EpidemicOutputReader) {
  TQMData& d = QMData(1);
  d.EPPBaseYrPop.Fill(-1);
  // Exactly five lines: only the total.
  ASSERT_TRUE(ReadQMEPPBaseYrPop(1, EppFile(0)));
  EXPECT_EQ(d.EPPBaseYrPop[0], 2500);  // 2500.5 goes to the even neighbour
  EXPECT_EQ(d.EPPBaseYrPop[1], -1);

  ASSERT_TRUE(ReadQMEPPBaseYrPop(1, EppFile(3, "")));
  EXPECT_EQ(d.EPPBaseYrPop[0], 0);
  EXPECT_EQ(d.EPPBaseYrPop[1], 100);  // 100.5 -> 100
  EXPECT_EQ(d.EPPBaseYrPop[2], 200);
  EXPECT_EQ(d.EPPBaseYrPop[3], 300);
  EXPECT_EQ(d.EPPBaseYrPop[4], -1);

  // A file ending inside a block of skipped lines gives the next place 0.
  const std::string shortFile =
      folders_->Root().WriteFile("documents/short.csv", "h\nh\nh\nh\nT,7\nskip\nskip\n");
  ASSERT_TRUE(ReadQMEPPBaseYrPop(1, shortFile));
  EXPECT_EQ(d.EPPBaseYrPop[0], 7);
  EXPECT_EQ(d.EPPBaseYrPop[1], 0);
  EXPECT_EQ(d.EPPBaseYrPop[2], 200);

  ASSERT_TRUE(ReadQMEPPBaseYrPop(1, EppFile(40)));
  EXPECT_EQ(d.EPPBaseYrPop[40], 4000);
  EXPECT_TRUE(presenter_->Shown().empty());
}

TEST_F(QMLabelsTest, EpidemicOutputBeyondItsPlacesIsRefused) {
  TQMData& d = QMData(1);
  d.EPPBaseYrPop.Fill(-1);
  const std::string tooMany = EppFile(41);
  EXPECT_FALSE(ReadQMEPPBaseYrPop(1, tooMany));
  const std::string bad = folders_->Root().WriteFile("documents/bad.csv", "h\nh\nh\nh\nT,12x\n");
  EXPECT_FALSE(ReadQMEPPBaseYrPop(1, bad));
  for (int i = 0; i <= 40; ++i) ASSERT_EQ(d.EPPBaseYrPop[i], -1) << i;
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"#1363 " + tooMany, "#1363 " + bad}));
  EXPECT_THROW(ReadQMEPPBaseYrPop(1, ProgramDir() + "missing.csv"), plat::EInOutError);
}
