// The child HIV tables: PMTCT, infants under one and children aged 1 to 4.

#include <string>
#include <vector>

#include "modules/demography/tables/tests/tables_fixture.h"

namespace tabletest {
namespace {

TEST_F(TablesTest, PMTCTRowsOfTheChildTable) {
  // 1990: 170 mothers in need of PMTCT, perinatal transmission 25 %; 1995: the same without perinatal
  // transmission; 2000: no one in need. 17 new child infections every year (groups 0-4 and 5-9).
  for (int y : {1, 6, 11}) {
    SetQMChildNeedPMTCT(1, y, y == 11 ? 0 : 170);
    SetQMChildOnPMTCT(1, y, 100);
    SetQMPerinatalTransmission(1, y, y == 1 ? 25 : 0);
    BySex([&](int s, double v) { SetQMNewInfections(1, y, 1, s, v); }, 5, 5);
    BySex([&](int s, double v) { SetQMNewInfections(1, y, 2, s, v); }, 4, 3);
  }
  MakeQMChildHIVTable(0, 1, 11, 5, grid_, false);
  const int heading = RowOf("PMTCT");
  ASSERT_EQ(heading, 34);
  EXPECT_EQ(Label(heading + 1), "    #427");
  // NP / 0.85 while there is perinatal transmission, else 0.
  EXPECT_EQ(Value(heading + 1, 1), 200);
  EXPECT_EQ(Shown(heading + 1, 1), "200");
  EXPECT_EQ(Value(heading + 1, 2), 0);
  EXPECT_EQ(Value(heading + 2, 2), 170);  // the need
  EXPECT_EQ(Value(heading + 3, 2), 100);  // receiving PMTCT
  // 100 x child infections / NP, 0 without need.
  EXPECT_EQ(Label(heading + 4), "    #2510");
  EXPECT_EQ(Value(heading + 4, 1), 10);
  EXPECT_EQ(Value(heading + 4, 2), 10);
  EXPECT_EQ(Value(heading + 4, 3), 0);
  EXPECT_EQ(Label(heading + 5), "#330 15-17");

  // In units the PMTCT rows name their own unit: the need in millions, those receiving it in thousands.
  SetQMChildNeedPMTCT(1, 1, 1.7e6);
  SetQMChildOnPMTCT(1, 1, 2e5);
  grid_.GBInitTable();
  MakeQMChildHIVTable(0, 1, 1, 1, grid_, true);
  EXPECT_EQ(Label(heading), "PMTCT");
  EXPECT_EQ(Label(heading + 1), "    #427 (#1500) ");
  EXPECT_EQ(Shown(heading + 1, 1), "2.00");
  EXPECT_EQ(Shown(heading + 2, 1), "1.70");
  EXPECT_EQ(Label(heading + 3), "    #562 (#1499) ");
  EXPECT_EQ(Shown(heading + 3, 1), "200.00");
  EXPECT_EQ(Label(heading + 4), "    #2510");
}

TEST_F(TablesTest, InfantsNeedingCotrimoxazoleAreThoseNotFoundNegativeByAnEarlyTest) {
  // 1,000 mothers in need of PMTCT, births 60 % boys (sex ratio 150). F = 1 - PCR / 100 x (1 - PT / 100).
  struct Case {
    double pcr, pt, both;
  };
  for (const Case& c : std::vector<Case>{{100, 0, 0}, {0, 30, 1000}, {50, 20, 600}}) {
    SetQMChildNeedPMTCT(1, 1, 1000);
    SetQMSexBirthRatio(1, 1, 150);
    SetQMPCR(1, 1, c.pcr);
    SetQMPerinatalTransmission(1, 1, c.pt);
    grid_.GBInitTable();
    MakeQMHIVUnder1Table(0, 1, 1, 1, grid_, false);
    ASSERT_EQ(Label(14), "#435");
    EXPECT_TRUE(Stored(Value(15, 1), c.both)) << c.pcr << " " << c.pt;
    // The shares of births by sex are 4-byte floats.
    EXPECT_TRUE(Near(Value(16, 1), 0.6 * c.both, 1e-6)) << c.pcr << " " << c.pt;
    EXPECT_TRUE(Near(Value(17, 1), 0.4 * c.both, 1e-6)) << c.pcr << " " << c.pt;
  }
}

TEST_F(TablesTest, InfantAndYoungChildFiguresSplitTheGroupUnderFive) {
  // 1990, projection 1: 40 children 0-4 with HIV (25 boys), 10 of them infants (6 boys); 8 new infections
  // aged 0-4 (5 boys), 4 of them infants, split 60 / 40 by the births; AIDS deaths 0-4: 3 boys and 2 girls,
  // of them at age 0: 1 boy and 1 girl.
  BySex([](int s, double v) { SetQMHIV(1, 1, s, 1, v); }, 25, 15);
  BySex([](int s, double v) { SetQMHIVPopUnder1(1, 1, s, v); }, 6, 4);
  BySex([](int s, double v) { SetQMNewInfections(1, 1, 1, s, v); }, 5, 3);
  SetQMNewInfantInfections(1, 1, 4);
  SetQMSexBirthRatio(1, 1, 150);
  BySex([](int s, double v) { SetQMAIDSDeaths(1, 1, 1, s, v); }, 3, 2);
  SetQMAidsDeathsByAge(1, 1, 0, 1, 1);
  SetQMAidsDeathsByAge(1, 1, 0, 2, 1);
  MakeQMHIVUnder1Table(0, 1, 1, 1, grid_, false);
  const double under1[] = {10, 6, 4, 4, 2.4, 1.6, 2, 1, 1};
  const int rows[] = {3, 4, 5, 7, 8, 9, 11, 12, 13};
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(Stored(Value(rows[i], 1), under1[i])) << rows[i];
  grid_.GBInitTable();
  MakeQMHIV1To4Table(0, 1, 1, 1, grid_, false);
  const double oneToFour[] = {30, 19, 11, 4, 2.6, 1.4, 3, 2, 1};
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(Stored(Value(rows[i], 1), oneToFour[i])) << rows[i];
}

}  // namespace
}  // namespace tabletest
