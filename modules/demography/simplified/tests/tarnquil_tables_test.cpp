// The country tables: period-to-year mappings, the readers of the working tables and of the caller's TFR
// and life-expectancy arrays, the base population, the life-table family, infant feeding and the country
// list.

#include "modules/demography/simplified/tests/tarnquil_fixture.h"
#include "platform/core/numeric.h"

namespace tarnquiltest {
namespace {

// V(k) = k^2: every period step differs, so a value tells which two periods it lies between.
TTarnquilPeriods Squares() {
  TTarnquilPeriods v(1, 20);
  for (int k = 1; k <= 20; ++k) v[k] = k * k;
  return v;
}
// The point `share` of the way from V(k) to V(k + 1).
double Between(int k, double share) {
  return k * k + share * ((k + 1) * (k + 1) - k * k);
}

TEST(TarnquilMappings, APeriodsValueBelongsToTheYearOnItsMiddleAndYearsBetweenLieOnTheLine) {
  // Period 4 (1965-1970, from 1 July to 1 July) has its middle on 1 January 1968, the middle of the step
  // of 1968; period 5 on 1973.
  const auto a = MapTarnquilPeriodsA(Squares(), 1970, 5);
  const auto b = MapTarnquilPeriodsB(Squares(), 1970, 5);
  const double expect[5] = {Between(4, 0.4), Between(4, 0.6), Between(4, 0.8), Between(5, 0), Between(5, 0.2)};
  for (int t = 0; t < 5; ++t) {
    EXPECT_FLOAT_EQ(a[t], static_cast<float>(expect[t])) << 1970 + t;
    EXPECT_FLOAT_EQ(b[t], static_cast<float>(expect[t])) << 1970 + t;
  }
}

TEST(TarnquilMappings, AYearTakesTheSameValueWhateverYearTheProjectionStartsIn) {
  // A projection of 1980 and one of 2020 give 2020 the same point of the way from 2015-2020 to 2020-2025.
  const auto from1950A = MapTarnquilPeriodsA(Squares(), 1950, 101);
  const auto from1950B = MapTarnquilPeriodsB(Squares(), 1950, 101);
  for (int first = 1950; first <= 2050; ++first) {
    const auto a = MapTarnquilPeriodsA(Squares(), first, 2050 - first + 1);
    const auto b = MapTarnquilPeriodsB(Squares(), first, 2050 - first + 1);
    for (int y = first; y <= 2050; ++y) {
      ASSERT_EQ(a[y - first], from1950A[y - 1950]) << first << ": " << y;
      ASSERT_EQ(b[y - first], from1950B[y - 1950]) << first << ": " << y;
    }
  }
  EXPECT_FLOAT_EQ(from1950A[2020 - 1950], static_cast<float>(Between(14, 0.4)));
  // Every period's value at its middle year.
  for (int k = 1; k <= 20; ++k) {
    EXPECT_FLOAT_EQ(from1950A[1953 + 5 * (k - 1) - 1950], k * k) << k;
    EXPECT_FLOAT_EQ(from1950B[1953 + 5 * (k - 1) - 1950], k * k) << k;
  }
}

TEST(TarnquilMappings, SeriesGoOnFromTheirLastValueBeyondTheTables) {
  // 2040 .. 2070, and first years at the far end of the tables.
  const auto a = MapTarnquilPeriodsA(Squares(), 2040, 31);
  const auto b = MapTarnquilPeriodsB(Squares(), 2040, 31);
  const double step = 400 - 361;
  EXPECT_FLOAT_EQ(b[2043 - 2040], 361);
  EXPECT_FLOAT_EQ(b[2047 - 2040], static_cast<float>(Between(19, 0.8)));
  EXPECT_FLOAT_EQ(a[2047 - 2040], static_cast<float>(Between(19, 0.8)));
  for (int y = 2048; y <= 2070; ++y) {
    // B reaches V(20) at the last period's middle and keeps it.
    EXPECT_FLOAT_EQ(b[y - 2040], 400) << y;
    // A goes on along the last line to the end of the last period (2050), then keeps the value of 2050.
    const double share = 0.2 * (std::min(y, 2050) - 2048);
    EXPECT_FLOAT_EQ(a[y - 2040], static_cast<float>(400 + share * step)) << y;
  }
  // A rising series never falls back from one year to the next, wherever the projection starts.
  for (int first : {1950, 1954, 1972, 2000, 2045, 2047, 2048, 2050}) {
    for (const auto& years :
         {MapTarnquilPeriodsA(Squares(), first, 101), MapTarnquilPeriodsB(Squares(), first, 101)})
      for (size_t t = 1; t < years.size(); ++t) ASSERT_GE(years[t], years[t - 1]) << first << " + " << t;
  }
  EXPECT_FLOAT_EQ(MapTarnquilPeriodsB(Squares(), 2047, 2)[0], static_cast<float>(Between(19, 0.8)));
  EXPECT_FLOAT_EQ(MapTarnquilPeriodsB(Squares(), 2049, 2)[1], 400);
  EXPECT_FLOAT_EQ(MapTarnquilPeriodsA(Squares(), 2060, 1)[0], static_cast<float>(400 + 0.4 * step));
}

TEST(TarnquilMappings, YearsBeforeTheFirstPeriodsMiddleHoldItsValue) {
  const auto a = MapTarnquilPeriodsA(Squares(), 1948, 7);
  const auto b = MapTarnquilPeriodsB(Squares(), 1948, 7);
  for (int y = 1948; y <= 1953; ++y) {
    EXPECT_FLOAT_EQ(a[y - 1948], 1) << y;
    EXPECT_FLOAT_EQ(b[y - 1948], 1) << y;
  }
  EXPECT_FLOAT_EQ(a[1954 - 1948], static_cast<float>(Between(1, 0.2)));
  EXPECT_FLOAT_EQ(b[1954 - 1948], static_cast<float>(Between(1, 0.2)));
}

using TarnquilTables = TarnquilTest;

TEST_F(TarnquilTables, TFRAndLifeExpectancyOfEachVariantFollowMappingA) {
  TTarnquilTFR tfr;
  TTarnquilLE le;
  ASSERT_TRUE(ReadTarnquilTFRAndLE(10, 1970, 31, tfr, le));
  for (int v = 1; v <= 3; ++v) {
    EXPECT_FLOAT_EQ(tfr(v, 1),
                    static_cast<float>(TfrValue(10, v, 4) + 0.4 * (TfrValue(10, v, 5) - TfrValue(10, v, 4))));
    EXPECT_FLOAT_EQ(le(v, 1, 1), static_cast<float>(LeValue(10, v, 1, 4) + 0.4));
    EXPECT_FLOAT_EQ(le(v, 2, 4), static_cast<float>(LeValue(10, v, 2, 5)));
  }
  // An unknown country: every variant zero for all 101 years.
  tfr.Fill(7);
  le.Fill(7);
  ASSERT_TRUE(ReadTarnquilTFRAndLE(99, 1970, 31, tfr, le));
  EXPECT_EQ(tfr(2, 101), 0);
  EXPECT_EQ(le(3, 2, 1), 0);
  // A missing variant file leaves that variant as it was.
  RemoveWz(WZ_VariantFiles[2]);
  tfr.Fill(7);
  EXPECT_FALSE(ReadTarnquilTFRAndLE(20, 1970, 31, tfr, le));
  EXPECT_FLOAT_EQ(tfr(1, 1), static_cast<float>(TfrValue(20, 1, 4) + 0.4 * 0.1));
  EXPECT_EQ(tfr(3, 1), 7);
  // More years than the arrays hold is an index error.
  EXPECT_THROW(ReadTarnquilTFRAndLE(10, 1970, 102, tfr, le), plat::ERangeError);
}

TEST_F(TarnquilTables, SexRatioMigrationAndPatternsFollowMappingB) {
  ASSERT_TRUE(ReadTarnquilSexRatio(10, 1970, 31));
  EXPECT_FLOAT_EQ(
      TarnquilSexRatio[1],
      static_cast<float>(100 * (SexRatioValue(10, 4) + 0.4 * (SexRatioValue(10, 5) - SexRatioValue(10, 4)))));
  ASSERT_TRUE(ReadTarnquilMigration(10, 1970, 31));
  for (int t : {1, 17, 31}) {
    EXPECT_FLOAT_EQ(TarnquilNetMigrants(1, t), 10000);
    EXPECT_FLOAT_EQ(TarnquilNetMigrants(2, t), -4000);
  }
  ASSERT_TRUE(ReadTarnquilMigrationByAge(10, 1970, 31));
  EXPECT_FLOAT_EQ(TarnquilMigrAgeDist(5, 2, 1), static_cast<float>(MigrantAgeValue(5, 2, 4) + 0.004));
  EXPECT_FLOAT_EQ(TarnquilMigrAgeDist(17, 1, 4), static_cast<float>(MigrantAgeValue(17, 1, 5)));

  // The fertility pattern adds up to 100 in every year; a country without one stays zero.
  ASSERT_TRUE(ReadTarnquilASFR(10, 1970, 31));
  double sum = 0;
  for (int g = 1; g <= 7; ++g) sum += TarnquilASFR(g, 12);
  EXPECT_NEAR(sum, 100, 1e-9);
  EXPECT_NEAR(TarnquilASFR(3, 1), 25, 1e-5);
  ASSERT_TRUE(ReadTarnquilASFR(20, 1970, 31));
  for (int g = 1; g <= 7; ++g) EXPECT_EQ(TarnquilASFR(g, 1), 0);
}

TEST_F(TarnquilTables, EveryReaderClearsItsTableSoNothingOfAnEarlierCountryStays) {
  ASSERT_TRUE(ReadTarnquilSexRatio(10, 1970, 31));
  ASSERT_TRUE(ReadTarnquilMigration(10, 1970, 31));
  ASSERT_TRUE(ReadTarnquilMigrationByAge(10, 1970, 31));
  ASSERT_NE(TarnquilSexRatio[5], 0);
  // An unknown country, and a file that is gone: zero, not the country read before.
  ASSERT_TRUE(ReadTarnquilSexRatio(99, 1970, 31));
  EXPECT_EQ(TarnquilSexRatio[5], 0);
  RemoveWz(WZ_MigrationFiles[1]);
  RemoveWz(WZ_MigrationByAgeFiles[0]);
  EXPECT_FALSE(ReadTarnquilMigration(10, 1970, 31));
  EXPECT_FLOAT_EQ(TarnquilNetMigrants(1, 5), 10000);
  EXPECT_EQ(TarnquilNetMigrants(2, 5), 0);
  EXPECT_FALSE(ReadTarnquilMigrationByAge(10, 1970, 31));
  EXPECT_EQ(TarnquilMigrAgeDist(3, 1, 5), 0);
  EXPECT_NE(TarnquilMigrAgeDist(3, 2, 5), 0);
}

TEST_F(TarnquilTables, BasePopulationIsADateOrTheRoundedLineBetweenTwo) {
  // 1970 is date 5: copied unrounded.
  ReadTarnquilBasePop(20, 1970);
  EXPECT_FLOAT_EQ(TarnquilBasePop(1, 3), static_cast<float>(PopPersons(1, 3, 5)));
  EXPECT_FLOAT_EQ(TarnquilBasePop(2, 16), static_cast<float>(PopPersons(2, 16, 5)));
  // 80+ is the sum of the five oldest fields; group 0 the sum of the groups, not the file's total; sex 0 the
  // sum of the sexes.
  EXPECT_FLOAT_EQ(TarnquilBasePop(1, 17), 5);
  EXPECT_FLOAT_EQ(TarnquilBasePop(2, 17), 10);
  double male = 0;
  for (int g = 1; g <= 17; ++g) male += TarnquilBasePop(1, g);
  EXPECT_FLOAT_EQ(TarnquilBasePop(1, 0), static_cast<float>(male));
  for (int g = 0; g <= 17; ++g)
    EXPECT_FLOAT_EQ(TarnquilBasePop(0, g), TarnquilBasePop(1, g) + TarnquilBasePop(2, g));

  // 1972: 2/5 of the way to 1975, to whole persons with halves to even. The step of 1.25 persons makes the
  // value 1970 + 0.5 exactly.
  ReadTarnquilBasePop(20, 1972);
  EXPECT_EQ(TarnquilBasePop(1, 3), 3106);  // 3105.5
  EXPECT_EQ(TarnquilBasePop(2, 3), 3206);  // 3206.5
  EXPECT_EQ(TarnquilBasePop(1, 17), 5);

  // Before the first date the line through the first two dates goes on backwards.
  ReadTarnquilBasePop(10, 1948);
  EXPECT_EQ(TarnquilBasePop(1, 1), plat::Round(PopPersons(1, 1, 1) - 1.25 * 2 / 5));
}

TEST_F(TarnquilTables, BasePopulationErrorsNameWhatIsWrong) {
  // A country the table does not list.
  try {
    ReadTarnquilBasePop(99, 1970);
    ADD_FAILURE() << "no error";
  } catch (const ETarnquilTableError& e) {
    EXPECT_EQ(e.FileName, TarnquilFilePath(WZ_PopulationFile));
    EXPECT_EQ(e.Reason, T(3942));
  }
  EXPECT_THROW(ReadTarnquilBasePop(10, 1945), plat::ERangeError);
  EXPECT_THROW(ReadTarnquilBasePop(10, 2051), plat::ERangeError);
  // An empty line before the country's does not convert.
  WriteWz(WZ_PopulationFile, "header\r\n\r\n" + PopulationText({10}).substr(PopulationText({}).size()));
  EXPECT_THROW(ReadTarnquilBasePop(10, 1970), ETarnquilTableError);
  RemoveWz(WZ_PopulationFile);
  EXPECT_THROW(ReadTarnquilBasePop(10, 1970), plat::EInOutError);
}

TEST_F(TarnquilTables, AFirstFieldThatIsNotAWholeNumberNamesItsTable) {
  WriteWz(WZ_SexRatioFile, "Code,Country\r\nabc,x,1\r\n10,Alpha" + PeriodValues([](int) { return 1.05; }));
  try {
    ReadTarnquilSexRatio(10, 1970, 31);
    ADD_FAILURE() << "no error";
  } catch (const ETarnquilTableError& e) {
    EXPECT_EQ(e.FileName, TarnquilFilePath(WZ_SexRatioFile));
  }
  // Empty lines are skipped; blanks around the code are allowed; a field that is not a number reads as its
  // valid beginning; a field the line does not have reads as 0.
  WriteWz(WZ_SexRatioFile, "Code,Country\r\n\r\n 10 ,Alpha,1.5x,2,3");
  ASSERT_TRUE(ReadTarnquilSexRatio(10, 1950, 10));
  EXPECT_FLOAT_EQ(TarnquilSexRatio[1], 150);
  EXPECT_FLOAT_EQ(TarnquilSexRatio[9], 200);   // 1958: the middle of period 2 (2)
  EXPECT_FLOAT_EQ(TarnquilSexRatio[10], 220);  // 1959: 0.2 of the way from period 2 to period 3 (3)
}

// A value no input can hold (a 4-byte float overflows to infinity at 1e39) refuses the table instead of
// giving an input of infinity.
TEST_F(TarnquilTables, AValueNoInputCanHoldRefusesTheTable) {
  WriteWz(WZ_SexRatioFile, "Code,Country\r\n10,Alpha,1e39,2,3");
  EXPECT_THROW(ReadTarnquilSexRatio(10, 1950, 10), plat::EConvertError);
  WriteWz(WZ_SexRatioFile, "Code,Country\r\n10,Alpha,3e38,3e38,3e38");
  EXPECT_THROW(ReadTarnquilSexRatio(10, 1950, 10), plat::EConvertError);  // x 100 overflows
  TTarnquilTFR tfr;
  TTarnquilLE le;
  WriteWz(WZ_VariantFiles[0], "header\r\n10,Alpha,26,2.5,1e39\r\n");
  EXPECT_THROW(ReadTarnquilTFRAndLE(10, 1970, 31, tfr, le), plat::EConvertError);
}

TEST_F(TarnquilTables, ALineIsReadUpTo255Characters) {
  // The country's line reaches 255 characters with the first digit of its 20th value: "19999" reads as 1.
  std::string line = "10," + std::string(212, 'x');
  for (int k = 1; k <= 20; ++k) line += ",1";
  ASSERT_EQ(line.size(), 255u);
  WriteWz(WZ_SexRatioFile, "Code,Country\r\n" + line + "9999\r\n");
  ASSERT_TRUE(ReadTarnquilSexRatio(10, 1950, 101));
  EXPECT_FLOAT_EQ(TarnquilSexRatio[1], 100);
  EXPECT_FLOAT_EQ(TarnquilSexRatio[101], 100);
}

TEST_F(TarnquilTables, LifeTableFamilyNamesMatchExactly) {
  struct Case {
    std::string family;
    int num;
    bool known;
  };
  const Case cases[] = {{"CD West", 1, true},       {"CD North", 2, true},      {"CD East", 3, true},
                        {"CD South", 4, true},      {"UN General", 5, true},    {"UN Latin America", 6, true},
                        {"UN Chile", 7, true},      {"UN South Asia", 8, true}, {"UN East Asia", 9, true},
                        {"un east asia", 1, false}, {"UN Chile ", 1, false},    {"", 1, false}};
  for (const Case& c : cases) {
    WriteWz(WZ_LifeTableFile, "Code,Country,Family\r\n5,Other,UN Chile\r\n10,Alpha," + c.family + "\r\n");
    const TTarnquilLifeTable t = ReadTarnquilLifeTable(10);
    EXPECT_EQ(t.Num, c.num) << c.family;
    EXPECT_EQ(t.Known, c.known) << c.family;
    EXPECT_TRUE(t.Listed);
    EXPECT_EQ(t.Family, c.family);
  }
  uint8_t num = 0;
  GetTarnquilLifeTableNum(20, num);
  EXPECT_EQ(num, 1);
  EXPECT_FALSE(ReadTarnquilLifeTable(20).Listed);
  RemoveWz(WZ_LifeTableFile);
  GetTarnquilLifeTableNum(10, num);
  EXPECT_EQ(num, 1);
}

TEST_F(TarnquilTables, InfantFeedingOfACountryWithALine) {
  ASSERT_TRUE(CreateQMData(1));
  SetQMInfantFeeding(1, 4, 2, 77);
  LoadTarnquilInfantFeeding(1, 20);  // no line: nothing changes
  EXPECT_EQ(GetQMInfantFeeding(1, 4, 2), 77);
  LoadTarnquilInfantFeeding(1, 10);
  EXPECT_DOUBLE_EQ(GetQMInfantFeeding(1, 1, 1), 1.5);
  EXPECT_DOUBLE_EQ(GetQMInfantFeeding(1, 18, 1), 18.5);
  EXPECT_DOUBLE_EQ(GetQMInfantFeeding(1, 4, 2), 8);
  EXPECT_DOUBLE_EQ(GetQMInfantFeeding(1, 18, 2), 36);
}

TEST_F(TarnquilTables, CountryListLookUps) {
  std::string name;
  GetTarnquilCountryName(20, name);
  EXPECT_EQ(name, "Beta, Republic of");
  EXPECT_EQ(GetTarnquilCountryCode("Beta, Republic of"), 20);
  EXPECT_EQ(GetTarnquilCountryCode("charlie"), 30);
  GetTarnquilCountryName(99, name);
  EXPECT_EQ(name, "Country not found.");
  EXPECT_EQ(GetTarnquilCountryCode("Charlie"), -1);
  const auto list = ReadTarnquilCountryList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].Code, 20);
  EXPECT_EQ(list[1].Name, "Beta, Republic of");

  RemoveWz(WZ_CountryListFile);
  GetTarnquilCountryName(10, name);
  EXPECT_EQ(name, "Country not found.");
  EXPECT_EQ(GetTarnquilCountryCode("Alpha"), -1);
  EXPECT_THROW(ReadTarnquilCountryList(), plat::EInOutError);
}

}  // namespace
}  // namespace tarnquiltest
