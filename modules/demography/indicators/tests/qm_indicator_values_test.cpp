// The display-indicator values on the hand-built projection of indicator_fixture.h. Titles are checked
// against the numbered dictionary (text n reads "#n").

#include <string>
#include <vector>

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/indicators/qm_indicator_values.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "modules/demography/indicators/tests/indicator_fixture.h"
#include "platform/core/errors.h"

namespace indtest {
namespace {

constexpr double kMissing = QM_MissingIndicatorValue;

class IndicatorValuesTest : public IndicatorTest {
protected:
  void SetUp() override {
    IndicatorTest::SetUp();
    FillTreatment(QMData(1));
  }

  // Year 1 of slot 1, treatment and child results:
  //   NeedFL men 1 per group 15-49 and 0.5 per group 50+; women 2 and 0.5; both 3 and 1
  //   OnSL 15-49 men 0.1, women 0.2, both 0.3 per group; NewlyNeedFL 0.5 and UnmetNeedFL 0.2 per group 15-49
  //   HAART 20 persons (number), second line 3 persons (number)
  //   ChildNeedPMTCT 40, ChildOnPMTCT 25, PerinatalTransmission 30 %, PCR 50 %
  //   ChildARTCalc row 1: 20 / 12 / 8 (both / men / women), row 3: 15 / 7 / 8, row 4: 10 / 4 / 6
  //   ChildTreatInputs: cotrimoxazole 50 %, child ART 30 children (number)
  //   HIVPopUnder1 0.5 / 0.2 / 0.3, ChildARTNeedUnder1 0.6 / 0.25 / 0.35, NewInfantInfections 0.4,
  //   ChildCTXNeed1To4 3 / 4, ChildARTNeed1To4 1.5 / 2.5
  static void FillTreatment(TQMData& d) {
    FillBySex([&](int g, int s, double v) { d.NeedFL(g, 1, s) = v; }, Bands(0, 1, 0.5, 0.5),
              Bands(0, 2, 0.5, 0.5));
    FillBySex([&](int g, int s, double v) { d.OnSL(g, 1, s) = v; }, Bands(0, 0.1, 0, 0), Bands(0, 0.2, 0, 0));
    FillBySex([&](int g, int s, double v) { d.NewlyNeedFL(g, 1, s) = v; }, Bands(0, 0.25, 0, 0),
              Bands(0, 0.25, 0, 0));
    FillBySex([&](int g, int s, double v) { d.UnmetNeedFL(g, 1, s) = v; }, Bands(0, 0.1, 0, 0),
              Bands(0, 0.1, 0, 0));
    d.HAART[1] = 20;
    d.HAARTPerNum[1] = 0;
    d.HAART2ndline[1] = 3;
    d.HAART2ndlinePerNum[1] = 0;
    d.ChildNeedPMTCT[1] = 40;
    d.ChildOnPMTCT[1] = 25;
    d.PerinatalTransmission[1] = 30;
    d.PCR[1] = 50;
    const double row1[3] = {20, 12, 8}, row3[3] = {15, 7, 8}, row4[3] = {10, 4, 6};
    for (int s = 0; s <= 2; ++s) {
      d.ChildARTCalc(1, s, 1) = row1[s];
      d.ChildARTCalc(3, s, 1) = row3[s];
      d.ChildARTCalc(4, s, 1) = row4[s];
    }
    d.ChildTreatInputs(1, 1) = 50;
    d.CotrimPerNum[1] = 1;
    d.ChildTreatInputs(2, 1) = 30;
    d.ChildARTPerNum[1] = 0;
    const double under1[3] = {0.5, 0.2, 0.3};
    const double need1[3] = {0.6, 0.25, 0.35};
    for (int s = 0; s <= 2; ++s) {
      d.HIVPopUnder1(1, s) = under1[s];
      d.ChildARTNeedUnder1(1, s) = need1[s];
    }
    d.NewInfantInfections[1] = 0.4;
    d.ChildCTXNeed1To4(1, 1) = 3, d.ChildCTXNeed1To4(1, 2) = 4;
    d.ChildARTNeed1To4(1, 1) = 1.5, d.ChildARTNeed1To4(1, 2) = 2.5;
  }

  // Values of one request; the title starts as "caller" so that an untouched title shows.
  QM_TIndicatorValues Get(int id, int nProj = 1, int firstYear = 1, int lastYear = 3, int area = 0,
                          int firstAge = 0, int lastAge = 0) {
    title_ = "caller";
    QM_TIndicatorValues v;
    v.Fill(0);
    GetQMIndicatorData(id, nProj, area, firstAge, lastAge, title_, v, firstYear, lastYear);
    return v;
  }

  static bool AllMissing(const QM_TIndicatorValues& v) {
    for (int p = 1; p <= 10; ++p)
      for (int y = 1; y <= 101; ++y)
        for (int s = 0; s <= 2; ++s)
          if (v(p, y, s) != kMissing) return false;
    return true;
  }

  std::string title_;
};

struct TValueCase {
  int id;
  int s;
  double expected;  // year 1 of slot 1 with Scaler 1000
};

// One cell per handled id and kind of formula: counts are scaled by 1000, rates, ratios and treatment
// numbers are not.
TEST_F(IndicatorValuesTest, ValueOfEveryHandledIdScaledWhereItIsACount) {
  QMData(1).Scaler = 1000;
  const double boys = 105.0 / 205;  // share of boys at a sex ratio at birth of 105
  const TValueCase cases[] = {
      {1, 0, 2280e3},
      {1, 1, 1050e3},
      {1, 2, 1230e3},
      {2, 0, 190e3},
      {3, 0, 380e3},
      {4, 0, 360e3},
      {5, 2, 700e3},
      {6, 0, 1590e3},
      {7, 0, 120e3},
      {8, 0, 3},
      {9, 0, 1.4634146341},
      {10, 0, 0.9096101788},
      {11, 0, 29.65},
      {12, 0, 0.2714285714},
      {13, 0, 62.6973684211},
      {13, 1, 60},
      {13, 2, 65},
      {14, 0, 52.4166666667},
      {15, 1, 80},
      {17, 0, 12e3},  // the stored both-sexes entry
      {17, 2, 7e3},
      {18, 1, 31e3},
      {19, 0, 23e3},
      {19, 2, 11e3},
      {21, 0, 26.3157894737},
      {22, 0, 10.0877192982},
      {23, 0, 1.6228070175},
      {24, 0, 2.1491228070},
      {25, 0, 32.5979080561},
      {26, 0, 85.3658536585},
      {27, 0, 0.4339622642},
      {29, 0, 30.8333333333},
      {34, 0, 101e3},
      {36, 0, 18e3},  // 0.5 (0-4) + 15.4 (15-49) + 2.1 (50+)
      {38, 0, 5e3},
      {39, 1, 2e3},
      {42, 0, 77e3},
      {43, 1, 5},
      {44, 0, 15.4e3},
      {45, 0, 1.3017751479},  // (I(1) + I(2)) / 2 with I(1) = I(2)
      {46, 2, 1.4e3},
      {47, 0, 23.1e3},        // (21 + 2.1) x 1000
      {48, 0, 23},            // 20 on first line + 3 on second line
      {48, 1, 20.0 / 3 + 1},  // 20 x 7 / 21 + 3 x 0.7 / 2.1
      {49, 0, 21e3},
      {50, 0, 3.5e3},
      {51, 2, 40.0 / 3},
      {52, 2, 2},
      {53, 0, 1.4e3},
      {55, 0, 98e3},
      {56, 0, 5.7309941520},
      {57, 1, 7e3},
      {58, 0, 1.0856079404},
      {59, 0, 2.1e3},
      {60, 0, 30.1e3},  // (28 + 2.1) x 1000
      {61, 0, 23},
      {62, 1, 10.5e3},
      {63, 0, 3.5e3},
      {64, 1, 7.5},  // 20 x 10.5 / 28
      {65, 0, 3},
      {66, 0, 1.4e3},
      {68, 0, 22e3},
      {69, 2, 7},
      {70, 0, 4.4e3},
      {71, 1, 1.0526315789},
      {72, 0, 0.6e3},
      {73, 0, 6.6e3},         // (6 + 0.6) x 1000
      {74, 1, 20.0 / 3 + 1},  // 20 x 2 / 6 + 3 x 0.2 / 0.6
      {75, 2, 4e3},
      {76, 0, 1e3},
      {77, 0, 20},
      {78, 2, 2},
      {79, 0, 0.4e3},
      {81, 0, 3e3},
      {82, 0, 0.5e3},
      {83, 0, 0.89e3},
      {84, 0, 570e3},
      {85, 0, 40e3},
      {86, 1, 12},
      {87, 2, 8},
      {88, 0, 25e3},
      {89, 0, 10},  // 50 % of 20
      {89, 1, 6},   // 50 % of 12
      {90, 0, 30},
      {90, 1, 12},  // 30 x 4 / 10
      {92, 1, 0.2e3},
      {93, 0, 0.4e3},
      {93, 1, 0.4e3 * boys},
      {94, 0, 0.445e3},
      {94, 2, 0.29e3},
      {95, 0, 26e3},  // 40 x (1 - 0.7 x 0.5)
      {95, 2, 26e3 * (1 - boys)},
      {96, 2, 0.35e3},
      {98, 0, 0.5e3},  // 1.0 HIV 0-4 - 0.5 under 1
      {99, 0, 0.1e3},  // 0.5 new infections 0-4 - 0.4 infants
      {99, 1, (0.3 - 0.4 * boys) * 1e3},
      {100, 0, 0.445e3},  // 0.89 AIDS deaths 0-4 - 0.155 - 0.29
      {100, 1, 0.155e3},
      {101, 0, 7e3},
      {101, 2, 4e3},
      {102, 0, 4e3},
  };
  for (const TValueCase& c : cases) {
    const QM_TIndicatorValues v = Get(c.id);
    EXPECT_TRUE(Near(v(1, 1, c.s), c.expected, 1e-6)) << "id " << c.id << " sex " << c.s;
  }
}

TEST_F(IndicatorValuesTest, Titles) {
  const std::pair<int, const char*> cases[] = {
      {1, "#355"},
      {4, "#2896"},
      {13, "#368 (#383)"},
      {14, "#2071 (#369)"},
      {17, "#370"},
      {19, "#374"},
      {21, "#377 (#378)"},
      {25, "#286 (#383)"},
      {32, "#354 - #5168"},
      {33, "#354 - #413"},
      {45, "#228 #512 (#1552), #5260"},  // the mean of the year and the next, of those aged 15-49
      {47, "#429 #512"},
      {56, "#301 #513 (#1552)"},
      {58, "#228 #513 (#1552), #5260"},
      {71, "#228 #2898 (#1552), #5260"},
      {79, "#560 #2898"},
      {92, "#1872"},
      {96, "#1876"},
      {102, "#1880"},
  };
  for (const auto& [id, expected] : cases) {
    Get(id);
    EXPECT_EQ(title_, expected) << id;
  }
}

TEST_F(IndicatorValuesTest, UnhandledIdsLeaveEverythingMissingAndTheTitleAsItWas) {
  for (int id : {0, 16, 20, 28, 31, 35, 37, 40, 41, 54, 67, 80, 91, 97, 103, 104, -1}) {
    const QM_TIndicatorValues v = Get(id);
    EXPECT_TRUE(AllMissing(v)) << id;
    EXPECT_EQ(title_, "caller") << id;
  }
}

TEST_F(IndicatorValuesTest, TitleOnlyRequestsLeaveEveryValueMissing) {
  EXPECT_TRUE(AllMissing(Get(32)));
  EXPECT_EQ(title_, "#354 - #5168");
  EXPECT_TRUE(AllMissing(Get(1, 0)));  // no projections
  EXPECT_EQ(title_, "#355");
  EXPECT_TRUE(AllMissing(Get(1, 1, 3, 2)));  // last year before the first
  EXPECT_EQ(title_, "#355");
}

TEST_F(IndicatorValuesTest, OnlyTheRequestedCellsAreWritten) {
  // A rate without sex fills slot 0 alone.
  QM_TIndicatorValues v = Get(8, 1, 2, 3);
  EXPECT_EQ(v(1, 2, 0), 3);
  EXPECT_EQ(v(1, 3, 0), 3);
  for (int s = 1; s <= 2; ++s) EXPECT_EQ(v(1, 2, s), kMissing);
  EXPECT_EQ(v(1, 1, 0), kMissing);  // before the first requested year
  EXPECT_EQ(v(1, 4, 0), kMissing);
  EXPECT_EQ(v(2, 2, 0), kMissing);  // beyond nProj
}

TEST_F(IndicatorValuesTest, SlotsBelowTheLastAreComputedEachWithItsOwnScaler) {
  ASSERT_TRUE(CreateQMData(2));
  SetQMYears(2, 2000, 2002, "");
  Build(QMData(2));
  QMData(1).Scaler = 1000;
  const QM_TIndicatorValues v = Get(1, 2);
  EXPECT_EQ(v(1, 1, 0), 2280e3);
  EXPECT_EQ(v(2, 1, 0), 2280);
  EXPECT_EQ(v(3, 1, 0), kMissing);
  // The TFR is not scaled.
  EXPECT_EQ(Get(8, 2)(1, 1, 0), 3);
}

TEST_F(IndicatorValuesTest, IncidenceIsTheMeanOfTheYearAndTheNextUpToTheCallersLastYear) {
  const double i2 = 15.4 / 1183 * 100, i3 = 6.3 / 1295 * 100;
  QM_TIndicatorValues v = Get(45, 1, 1, 2);
  EXPECT_TRUE(Near(v(1, 2, 0), i2));  // the last requested year alone
  EXPECT_TRUE(Near(v(1, 1, 0), i2));  // (I(1) + I(2)) / 2 with I(1) = I(2)
  v = Get(45, 1, 1, 3);
  EXPECT_TRUE(Near(v(1, 2, 0), (i2 + i3) / 2));
  EXPECT_TRUE(Near(v(1, 3, 0), i3));
  // Without HIV among women 15-49 in year 1: I(1) = 0, so year 1 shows half of I(2).
  for (int g = 4; g <= 10; ++g) QMData(1).HIV(g, 1, 2) = 0;
  v = Get(45, 1, 1, 3);
  EXPECT_TRUE(Near(v(1, 1, 2), 1.4 / 2));
}

TEST_F(IndicatorValuesTest, FifteenPlusPrevalenceAndIncidenceAreStoredForTheDataFile) {
  Get(56, 1, 1, 1);
  EXPECT_TRUE(Near(GetQMPrevIncid15Plus(1, 43, 1, 0), 5.7309941520, 1e-9));
  EXPECT_TRUE(Near(GetQMPrevIncid15Plus(1, 43, 1, 1), 5.6, 1e-9));
  Get(58, 1, 2, 2);
  EXPECT_TRUE(Near(GetQMPrevIncid15Plus(1, 45, 2, 1), 0.9887005650, 1e-9));
}

TEST_F(IndicatorValuesTest, AreaAppliesToPopulationStructureOnly) {
  // The growth rate is always the total's; the sex ratio follows the area.
  EXPECT_TRUE(Near(Get(24, 1, 1, 1, 1)(1, 1, 0), 2.1491228070, 1e-9));
  EXPECT_TRUE(Near(Get(26, 1, 1, 1, 1)(1, 1, 0), 77.7777777778, 1e-9));
  EXPECT_TRUE(Near(Get(27, 1, 1, 1, 1)(1, 1, 0), 0.6, 1e-9));
  EXPECT_EQ(Get(1, 1, 1, 1, 1)(1, 1, 2), 90);  // urban women
  EXPECT_EQ(Get(84, 1, 1, 1, 1)(1, 1, 0), 40);
  EXPECT_EQ(Get(29, 1, 2, 2, 2)(1, 2, 1), 5);  // rural median age of men
}

TEST_F(IndicatorValuesTest, PopulationOfSingleAges) {
  EXPECT_EQ(Get(30, 1, 1, 1, 0, 15, 49)(1, 1, 0), 1155);
  EXPECT_EQ(title_, "#391 15-49");
  Get(30, 1, 1, 1, 0, 65, 80);
  EXPECT_EQ(title_, "#391 65-80+");
  EXPECT_EQ(Get(30, 1, 1, 1, 0, 0, 0)(1, 1, 0), 1);  // age 0 alone
  EXPECT_EQ(title_, "#391 0-0");
}

TEST_F(IndicatorValuesTest, CotrimoxazoleAsANumberIsTheSameForEverySex) {
  QMData(1).CotrimPerNum[1] = 0;
  const QM_TIndicatorValues v = Get(89, 1, 1, 1);
  for (int s = 0; s <= 2; ++s) EXPECT_EQ(v(1, 1, s), 50) << s;
}

// The infants needing ART are counted before the year's AIDS deaths, the HIV-positive infants after them:
// two series.
TEST_F(IndicatorValuesTest, InfantsNeedingARTAreNotTheHIVPositiveInfants) {
  QMData(1).Scaler = 1000;
  const QM_TIndicatorValues positive = Get(92, 1, 1, 1), need = Get(96, 1, 1, 1);
  const double under1[3] = {0.5, 0.2, 0.3}, need1[3] = {0.6, 0.25, 0.35};
  for (int s = 0; s <= 2; ++s) {
    EXPECT_DOUBLE_EQ(positive(1, 1, s), under1[s] * 1000) << s;
    EXPECT_DOUBLE_EQ(need(1, 1, s), need1[s] * 1000) << s;
  }
}

TEST_F(IndicatorValuesTest, AnIndexOutOfRangeReachesTheCallerWithTheTablePartlyFilled) {
  QM_TIndicatorValues v;
  std::string title = "caller";
  EXPECT_THROW(GetQMIndicatorData(1, 2, 0, 0, 0, title, v, 1, 3), plat::EError);  // slot 2 holds no data
  EXPECT_TRUE(Near(v(1, 3, 2), 1230 * 1.2));
  EXPECT_EQ(title, "caller");
  EXPECT_THROW(GetQMIndicatorData(1, 1, 0, 0, 0, title, v, 0, 3), plat::ERangeError);
}

}  // namespace
}  // namespace indtest
