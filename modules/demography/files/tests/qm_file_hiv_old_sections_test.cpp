// Superseded HIV/AIDS sections of older demography data files, read from small fixtures in tests/data, and
// the counts and values a file may not exceed.

#include <string>

#include "modules/demography/files/tests/qm_file_fixture.h"
#include "platform/core/errors.h"

namespace qmfiletest {
namespace {

// A two-year file (1990, 1991) with nothing but "<General>" and what follows it.
std::string GeneralText(int first = 1990, int final = 1991) {
  return "<Nirvole>\r\n<General>\r\nVersion\r\n4.00\r\nProjection Title\r\nT\r\nFirst Year\r\n" +
         std::to_string(first) + "\r\nFinal Year\r\n" + std::to_string(final) +
         "\r\nScaler\r\n1\r\nDo not use urban/rural projection\r\nInclude AIDS\r\nsingle year\r\n"
         "Projection Valid\r\n0\r\nCurrency Name\r\nDollars\r\nCustom Life Table Name\r\nCustom\r\n"
         "Do not use First Year Single Age Inputs\r\nFour Decimal ID\r\nFALSE\r\nLife Table Number\r\n5\r\n"
         "</General>\r\n";
}

class QMFileHIVOld : public QMFileTest {
protected:
  // Projection 3 as a file without HIV/AIDS sections leaves it: what a section not read keeps.
  void LoadBase(int first = 1990, int final = 1991) {
    ASSERT_EQ(LoadText(3, GeneralText(first, final) + "</Nirvole>\r\n", "Base.QM"), QM_ReadOK);
  }
  uint8_t LoadFixture(const std::string& name) { return Load(2, FixturePath(name)); }
};

TEST_F(QMFileHIVOld, TreatmentSectionsAreConverted) {
  LoadBase();
  ASSERT_EQ(LoadFixture("hiv_old_treatment.QM"), QM_ReadOK);
  // "<Child Treatment Inputs>": rows 1 and 2 kept; rows 3 to 5 with several numbers each read without error.
  EXPECT_EQ(GetQMChildTreatInputs(2, 1, 1), 11);
  EXPECT_EQ(GetQMChildTreatInputs(2, 1, 2), 12);
  EXPECT_EQ(GetQMChildTreatInputs(2, 2, 1), 21);
  EXPECT_EQ(GetQMChildTreatInputs(2, 2, 2), 22);
  // "<Effectiveness of treatment>" has no reader.
  for (int row = 1; row <= 3; ++row)
    for (int y = 1; y <= 2; ++y)
      EXPECT_EQ(GetQMEffectTreatChild(2, row, y), GetQMEffectTreatChild(3, row, y));
  // "<HAART Per Num>": the flags written as reals are truncated.
  EXPECT_EQ(GetQMHAARTPerNum(2, 1), 3);
  EXPECT_EQ(GetQMHAARTPerNum(2, 2), 2);
  EXPECT_EQ(GetQMHAART(2, 1), 1500);
  EXPECT_EQ(GetQMHAART(2, 2), 2500.5);
  // "<HAART Fail>": the second-line numbers only.
  EXPECT_EQ(GetQMHAART2ndline(2, 1), 300);
  EXPECT_EQ(GetQMHAART2ndline(2, 2), 400.25);
  for (int y = 1; y <= 2; ++y) EXPECT_EQ(GetQMHAART2ndlinePerNum(2, y), GetQMHAART2ndlinePerNum(3, y));
  // A file from before the prevalence adjustment existed.
  EXPECT_TRUE(GetQMEPPPrevAdj(2));
}

TEST_F(QMFileHIVOld, OlderGeneralDataGivesTheSameTargets) {
  ASSERT_EQ(LoadFixture("hiv_old_progression1.QM"), QM_ReadOK);
  EXPECT_EQ(GetQMFutureUse(2), 2);
  EXPECT_EQ(GetQMAgeDistrib(2), 3);
  EXPECT_EQ(GetQMProgression(2), 1);
  EXPECT_EQ(GetQMFutureART(2), (QM_TFutureARTRec{7, 8, 9, 10.5, 11.5, 12.5, 13.5}));
  EXPECT_EQ(GetQMEarlyHIVID(2), 2);
  EXPECT_EQ(GetQMMedDurDBPopID(2), 3);
}

// What each older progression version leaves in the current fields. Values of the fixtures: adult rows
// 900 + t and 950 + t; children's progression 50 + t and 60 + t; need to death 100 + t and 200 + t;
// children infected 300 + t and 400 + t; survival lines as listed.
struct ProgressionCase {
  const char* file;
  bool childrenSex1, childrenSex2, infected;
  double adultSY;  // 0: kept as before
  double lt1y, fy, sy;
};

class QMFileHIVOldProgression : public QMFileHIVOld, public ::testing::WithParamInterface<ProgressionCase> {};

TEST_P(QMFileHIVOldProgression, IsConverted) {
  const ProgressionCase c = GetParam();
  LoadBase();
  ASSERT_EQ(LoadFixture(c.file), QM_ReadOK);
  EXPECT_EQ(GetQMProgPattern(2), 0);
  for (int t = 0; t <= 30; ++t) {
    for (int s = 1; s <= 2; ++s) {
      EXPECT_EQ(GetQMHIVtoAIDS(2, s, t), GetQMHIVtoAIDS(3, s, t)) << t;
      EXPECT_EQ(GetQMProgAIDSDeathNoART(2, s, t), s * 100 + t) << t;
      EXPECT_EQ(GetQMChildrenInfection(2, s, t),
                c.infected ? s * 100 + 200 + t : GetQMChildrenInfection(3, s, t));
    }
    EXPECT_EQ(GetQMChildrenHIVtoAIDS(2, 1, t), c.childrenSex1 ? 50 + t : GetQMChildrenHIVtoAIDS(3, 1, t))
        << t;
    EXPECT_EQ(GetQMChildrenHIVtoAIDS(2, 2, t), c.childrenSex2 ? 60 + t : GetQMChildrenHIVtoAIDS(3, 2, t))
        << t;
  }
  EXPECT_EQ(GetQMSurvARTadultSY(2), c.adultSY != 0 ? c.adultSY : GetQMSurvARTadultSY(3));
  EXPECT_EQ(GetQMSurvARTchildLT1Y(2), c.lt1y);
  EXPECT_EQ(GetQMSurvARTchildFY(2), c.fy);
  EXPECT_EQ(GetQMSurvARTchildSY(2), c.sy);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, QMFileHIVOldProgression,
    ::testing::Values(ProgressionCase{"hiv_old_progression1.QM", true, false, false, 0, 0.33, 0.44, 0.55},
                      ProgressionCase{"hiv_old_progression2.QM", true, true, true, 0.66, 0.33, 0.44, 0.55},
                      ProgressionCase{"hiv_old_progression3.QM", true, true, true, 0.66, 0.33, 0.44, 0.55}),
    [](const ::testing::TestParamInfo<ProgressionCase>& info) {
      return "version" + std::to_string(info.index + 1);
    });

TEST_F(QMFileHIVOld, ProgressionVersion4KeepsWhatCameBefore) {
  // The fixture holds a current section (pattern -1, adult rows 700 + t and 800 + t, children's progression
  // 500 + t and 600 + t) followed by a version-4 section.
  ASSERT_EQ(LoadFixture("hiv_old_progression4.QM"), QM_ReadOK);
  EXPECT_EQ(GetQMProgPattern(2), 0);
  for (int t = 0; t <= 30; ++t)
    for (int s = 1; s <= 2; ++s) {
      EXPECT_EQ(GetQMHIVtoAIDS(2, s, t), 600 + s * 100 + t);
      EXPECT_EQ(GetQMChildrenHIVtoAIDS(2, s, t), 400 + s * 100 + t);
      EXPECT_EQ(GetQMProgAIDSDeathNoART(2, s, t), s * 100 + t);
      EXPECT_EQ(GetQMChildrenInfection(2, s, t), 200 + s * 100 + t);
    }
  EXPECT_EQ(GetQMSurvARTadultSY(2), 0.66);
  EXPECT_EQ(GetQMSurvARTchildLT1Y(2), 0.33);
  EXPECT_EQ(GetQMSurvARTchildFY(2), 0.44);
  EXPECT_EQ(GetQMSurvARTchildSY(2), 0.55);
}

TEST_F(QMFileHIVOld, MotherToChildSectionsAreConverted) {
  LoadBase();
  ASSERT_EQ(LoadFixture("hiv_old_mtct.QM"), QM_ReadOK);
  // Five regimens: the fifth becomes regimen 6, regimen 5 keeps its values, and nothing is zeroed.
  for (int fileReg = 1; fileReg <= 5; ++fileReg) {
    const int reg = fileReg == 5 ? 6 : fileReg;
    EXPECT_EQ(GetQMDisHIVPreg(2, reg, 0, 1), fileReg * 10 + 1);
    EXPECT_EQ(GetQMDisHIVPreg(2, reg, 0, 2), fileReg * 10 + 2);
    EXPECT_EQ(GetQMDisHIVPreg(2, reg, 1, 1), fileReg * 10 + 3);
    EXPECT_EQ(GetQMDisHIVPreg(2, reg, 1, 2), fileReg * 10 + 4);
  }
  for (int j = 0; j <= 1; ++j)
    for (int y = 1; y <= 2; ++y) EXPECT_EQ(GetQMDisHIVPreg(2, 5, j, y), GetQMDisHIVPreg(3, 5, j, y));
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(GetQMDistHIVMother(2, k, 0, 1), k * 100 + 1);
    EXPECT_EQ(GetQMDistHIVMother(2, k, 1, 2), k * 100 + 4);
  }
  // The older transmission assumptions are dropped.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(GetQMProbMToCTransHIVData(2, i), GetQMProbMToCTransHIVData(3, i));
  // "<Prob BF Transmission>": elements 1 and 4 only.
  EXPECT_EQ(GetQMProbBFTransmission(2, 1), 0.1);
  EXPECT_EQ(GetQMProbBFTransmission(2, 2), GetQMProbBFTransmission(3, 2));
  EXPECT_EQ(GetQMProbBFTransmission(2, 3), GetQMProbBFTransmission(3, 3));
  EXPECT_EQ(GetQMProbBFTransmission(2, 4), 0.4);
}

// Values of the result fixtures (one year, 1990): block value = base + 10000 + sex * 100 + age group, with
// bases 1000 (A), 2000 need, 3000 on first line, 4000 (D), 5000 on second line, 6000 unmet need, 7000 (G),
// 8000 newly needing, 9000 (J).
double BlockValue(int base, int s, int a) {
  return base + 10000 + s * 100 + a;
}

TEST_F(QMFileHIVOld, OlderResultsWithoutNewlyNeeding) {
  LoadBase(1990, 1990);
  ASSERT_EQ(LoadFixture("hiv_old_results_a.QM"), QM_ReadOK);
  for (int s = 0; s <= 2; ++s) {
    for (int a = 0; a <= 17; ++a) {
      EXPECT_EQ(GetQMNeedFL(2, 1, s, a), BlockValue(2000, s, a));
      EXPECT_EQ(GetQMOnFL(2, 1, s, a), BlockValue(3000, s, a));
      EXPECT_EQ(GetQMOnSL(2, 1, s, a), BlockValue(5000, s, a));
      EXPECT_EQ(GetQMUnmetNeedFL(2, 1, s, a), BlockValue(6000, s, a));
      EXPECT_EQ(GetQMNewlyNeedFL(2, 1, s, a), GetQMNewlyNeedFL(3, 1, s, a));
    }
    EXPECT_DOUBLE_EQ(GetQMAdjLE(2, 1, s), 61.1 + s * 1.1);
  }
  // "<AIDS Age 0 Deaths>" keeps nothing; "<OKU Additional Data>" the first six items.
  for (int s = 0; s <= 2; ++s) {
    EXPECT_EQ(GetQMHIVPop1517(2, 1, s), 10 + s);
    EXPECT_EQ(GetQMHIVPopUnder1(2, 1, s), GetQMHIVPopUnder1(3, 1, s));
    EXPECT_EQ(GetQMChildARTNeed1To4(2, 1, s), GetQMChildARTNeed1To4(3, 1, s));
    EXPECT_EQ(GetQMChildCTXNeed1To4(2, 1, s), GetQMChildCTXNeed1To4(3, 1, s));
  }
  EXPECT_EQ(GetQMPropSurvFYART(2, 1), 0.75);
  EXPECT_EQ(GetQMNewInfantInfections(2, 1), 123);
  EXPECT_EQ(GetQMEppAgeRange(2), 2);
  EXPECT_EQ(GetQMAgeDistIncRG(2), 3);
  EXPECT_EQ(GetQMAgeDistPrevRG(2), 4);
}

TEST_F(QMFileHIVOld, OlderResultsWithNewlyNeeding) {
  ASSERT_EQ(LoadFixture("hiv_old_results_b.QM"), QM_ReadOK);
  for (int s = 0; s <= 2; ++s)
    for (int a = 0; a <= 17; ++a) {
      EXPECT_EQ(GetQMNeedFL(2, 1, s, a), BlockValue(2000, s, a));
      EXPECT_EQ(GetQMNewlyNeedFL(2, 1, s, a), BlockValue(8000, s, a));
    }
}

// ------------------------------------------------------------------------------- bounds of file values

std::string EPPSection(const std::string& count) {
  return "<EPP>\r\nNumber of Epidemics Read from EPP file\r\n" + count +
         "\r\nRegional Summary Output Table\r\n";
}

TEST_F(QMFileHIVOld, EpidemicCountBeyondTheBoundIsRefused) {
  for (const char* count : {"41", "300", "-1"}) {
    EXPECT_EQ(LoadText(2, GeneralText() + EPPSection(count) + "1 2\r\n\r\n</EPP>\r\n</Nirvole>\r\n"),
              QM_ReadRefused)
        << count;
    EXPECT_EQ(GetQMNumOfEPPEpidemics(2), 0) << count;
  }
}

TEST_F(QMFileHIVOld, OutOfRangeValuesRaiseTheRangeError) {
  // A progression pattern beyond a signed byte.
  const std::string pattern = GeneralText() +
                              "<HIV Progression Editor Inputs 5>\r\nSelected Progression Pattern\r\n128\r\n"
                              "</HIV Progression Editor Inputs 5>\r\n</Nirvole>\r\n";
  EXPECT_THROW(LoadText(2, pattern), plat::ERangeError);
  // An older number-or-percent flag beyond a byte.
  const std::string flag =
      GeneralText() +
      "<HAART Per Num>\r\nHAART Per Num\r\n1 256.5\r\nHAART\r\n1 2\r\n</HAART Per Num>\r\n</Nirvole>\r\n";
  EXPECT_THROW(LoadText(2, flag), plat::ERangeError);
  const std::string negative =
      GeneralText() +
      "<HAART Per Num>\r\nHAART Per Num\r\n-0.5 -1\r\nHAART\r\n1 2\r\n</HAART Per Num>\r\n</Nirvole>\r\n";
  EXPECT_THROW(LoadText(2, negative), plat::ERangeError);
}

TEST_F(QMFileHIVOld, CurrentSectionsReadByTheirLines) {
  // Regimen 1's first column reads as 0; other regimens as written. A key line of any text is passed over.
  std::string text = GeneralText() + "<AIDS MTCT Editor Inputs 2>\r\nAny key\r\n";
  for (int reg = 1; reg <= 6; ++reg) text += "50 50\r\n" + std::to_string(reg) + " 7\r\n\r\n";
  text += "Methods\r\n";
  for (int k = 1; k <= 4; ++k) text += "1 2\r\n3 4\r\n\r\n";
  text += "</AIDS MTCT Editor Inputs 2>\r\n";
  text +=
      "<Median duration of breastfeeding>\r\nSomething else\r\n14.5\r\n</Median duration of "
      "breastfeeding>\r\n";
  // The "None" base year reads as empty, and a country given as "Country" stays so.
  text += EPPSection("1");
  for (int i = 1; i <= 37; ++i) text += "1 2\r\n3 4\r\n\r\n";
  text +=
      "EPP Country Name\r\nCountry\r\nEPP Prevalence Data\r\nSouth\r\n5 6\r\nEPP Base Year Population "
      "Data\r\n"
      "100 200\r\nEPP Base Year\r\nNone\r\n</EPP>\r\n</Nirvole>\r\n";
  ASSERT_EQ(LoadText(2, text), QM_ReadOK);
  for (int y = 1; y <= 2; ++y) EXPECT_EQ(GetQMDisHIVPreg(2, 1, 0, y), 0);
  EXPECT_EQ(GetQMDisHIVPreg(2, 1, 1, 1), 1);
  EXPECT_EQ(GetQMDisHIVPreg(2, 6, 0, 1), 50);
  EXPECT_EQ(GetQMDisHIVPreg(2, 6, 1, 1), 6);
  EXPECT_EQ(GetQMDistHIVMother(2, 4, 1, 2), 4);
  EXPECT_EQ(GetQMMedDurBF(2), 14.5);
  EXPECT_EQ(GetQMNumOfEPPEpidemics(2), 1);
  EXPECT_EQ(GetQMRegionalOutput(2, 37, 1, 2), 4);
  EXPECT_EQ(GetQMEPPCountryName(2), "Country");
  EXPECT_EQ(GetQMEPPEpiName(2, 1), "South");
  EXPECT_EQ(GetQMEPPPrevData(2, 1, 2), 6);
  EXPECT_EQ(GetQMEPPBaseYrPop(2, 1), 200);
  EXPECT_EQ(GetQMYrPtPrevalence_WB(2, 0), "");
}

}  // namespace
}  // namespace qmfiletest
