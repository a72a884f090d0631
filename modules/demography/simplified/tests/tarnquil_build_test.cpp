// The demography inputs built from the country tables: what each input becomes, what stays, and the
// builds that stop before anything changes.

#include "modules/demography/simplified/tarnquil_build.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "modules/demography/simplified/tests/tarnquil_fixture.h"
#include "testsupport/folders.h"

namespace tarnquiltest {
namespace {

class TarnquilBuild : public TarnquilTest {
protected:
  void SetUp() override {
    TarnquilTest::SetUp();
    SetGBStatusBar(&status_);
  }
  void TearDown() override {
    SetGBStatusBar(nullptr);
    TarnquilTest::TearDown();
  }

  // A few inputs of every kind the build sets, to tell whether a build changed anything.
  static std::vector<double> Inputs(int p) {
    std::vector<double> v = {GetQMTFR(p, 1),
                             GetQMTFR(p, 31),
                             GetQMLE(p, 1, 1),
                             GetQMLE(p, 20, 2),
                             GetQMASFR(p, 1, 5),
                             GetQMSexBirthRatio(p, 3),
                             GetQMMigrRate(p, 4, 1, 0),
                             GetQMMigrAgeDist(p, 4, 2, 7),
                             GetQMPop(p, 1, 0, 0, 0),
                             GetQMPop(p, 1, 0, 2, 9),
                             GetQMIMR(p, 5, 0),
                             GetQMSurvRate(p, 5, 1, 30),
                             GetQMInfantFeeding(p, 2, 1),
                             static_cast<double>(GetQMLifeTableNum(p))};
    return v;
  }

  GB_TRecordingStatusSink status_;
};

TEST_F(TarnquilBuild, EveryInputComesFromTheTablesOfTheCountryAndItsVariants) {
  MakeSlot(1, 1970, 2000, 10, /*tfrProj*/ 1, /*leProj*/ 3);
  SetQMUseUrban(1, true);
  SetQMSingleYearProjection(1, false);
  SetQMProjectionValid(1, true);
  SetQMUrbanPercent(1, 3, 42);  // not an input of the build
  ASSERT_TRUE(LoadTarnquilQMData(1));

  EXPECT_TRUE(GetQMSingleYearProjection(1));
  EXPECT_FALSE(GetQMUseUrban(1));
  EXPECT_FALSE(GetQMProjectionValid(1));
  EXPECT_FALSE(GetQMDataChanged(1));
  EXPECT_EQ(GetQMUrbanPercent(1, 3), 42);

  // TFR from the low variant's file, life expectancy from the high variant's.
  EXPECT_FLOAT_EQ(GetQMTFR(1, 1), static_cast<float>(TfrValue(10, 1, 4) + 0.04));
  EXPECT_FLOAT_EQ(GetQMLE(1, 1, 1), static_cast<float>(LeValue(10, 3, 1, 4) + 0.4));
  EXPECT_FLOAT_EQ(GetQMLE(1, 1, 2), static_cast<float>(LeValue(10, 3, 2, 4) + 0.4));
  EXPECT_EQ(GetQMLE(1, 1, 0), 0);

  // The age pattern is entered by year and adds up to 100.
  EXPECT_EQ(GetQMASFRNum(1), 0);
  for (int t : {1, 31}) EXPECT_NEAR(GetQMASFR(1, t, 0), 100, 1e-9);
  EXPECT_NEAR(GetQMASFR(1, 1, 6), 25, 1e-5);  // 25-29
  EXPECT_FLOAT_EQ(GetQMSexBirthRatio(1, 1), static_cast<float>(100 * (SexRatioValue(10, 4) + 0.004)));

  // Mortality from the country's model life table; both sexes at 105 boys per 100 girls:
  // (1.05 x 60 + 50) / 2.05.
  EXPECT_EQ(GetQMLifeTableNum(1), 5);
  EXPECT_NEAR(GetQMIMR(1, 7, 1), 60, 1e-4);
  EXPECT_NEAR(GetQMIMR(1, 7, 2), 50, 1e-4);
  EXPECT_NEAR(GetQMIMR(1, 7, 0), 113.0 / 2.05, 1e-4);
  EXPECT_NEAR(GetQMCMR(1, 7, 0), (1.05 * 80 + 70) / 2.05, 1e-4);
  EXPECT_GT(GetQMSurvRate(1, 7, 1, 30), 0.9);

  // 10 thousand male migrants a period are 2,000 a year; -4 thousand women -800.
  for (int t : {1, 31}) {
    EXPECT_FLOAT_EQ(GetQMMigrRate(1, t, 1, 0), 2000);
    EXPECT_FLOAT_EQ(GetQMMigrRate(1, t, 2, 0), -800);
  }
  EXPECT_FLOAT_EQ(GetQMMigrAgeDist(1, 1, 2, 5), static_cast<float>(MigrantAgeValue(5, 2, 4) + 0.004));

  // The first year's population, all areas; sex 0 group 0 is the sum of the 34 values.
  double sum = 0;
  for (int s = 1; s <= 2; ++s)
    for (int g = 1; g <= 17; ++g) sum += GetQMPop(1, 1, 0, s, g);
  EXPECT_DOUBLE_EQ(GetQMPop(1, 1, 0, 0, 0), sum);
  EXPECT_EQ(GetQMPop(1, 1, 0, 1, 2), PopPersons(1, 2, 5));
  EXPECT_EQ(GetQMPop(1, 1, 1, 1, 2), 0);

  EXPECT_EQ(GetQMCurrencyName(1), "2005 US Dollars");
  EXPECT_EQ(GetQMModelLifeFileName(1), "Custom");
  EXPECT_DOUBLE_EQ(GetQMInfantFeeding(1, 3, 1), 3.5);
  EXPECT_DOUBLE_EQ(GetQMInfantFeeding(1, 3, 2), 6);

  TQMStringList note;
  GetQMEdDmSource(1, note);
  const TQMStringList expected = {
      "Source:",
      "This projection was prepared using Tarnquil.",
      "Demographic assumptions are the estimates and medium",
      "projections (all-cause mortality) of United Nations,",
      "World Population Prospects: The 2019 Revision.",
      "Mortality follows life expectancy at birth and the closest",
      "model life table family rather than the country-specific",
      "mortality schedules used by the UN Population Division.",
      "Net migrants by age and sex: what the published populations",
      "leave after births and deaths (by the model life table).",
      "Family planning: the latest national survey of married women",
      "(UN Population Division, FPEMglobal survey data, MIT licence);",
      "the method mix, sterility, postpartum insusceptibility and",
      "abortion are illustrative values of the region.",
      "Child survival: mortality of 2015-2020 from the same release;",
      "coverage, nutrition and maternal mortality from the World Bank,",
      "World Development Indicators (CC BY 4.0); cause shares and other",
      "fields without a source are illustrative values of the region.",
  };
  EXPECT_EQ(note, expected);
  EXPECT_TRUE(status_.texts.empty());
}

TEST_F(TarnquilBuild, BuildingAgainIsTheSameAndAnotherCountryReplacesTheInputs) {
  MakeSlot(1, 1970, 2000, 10);
  ASSERT_TRUE(LoadTarnquilQMData(1));
  const auto first = Inputs(1);
  ASSERT_TRUE(LoadTarnquilQMData(1));
  EXPECT_EQ(Inputs(1), first);

  // Country 20 names a family the program does not know: table 1, and a status text that says so. It has
  // no infant-feeding line, so those inputs stay.
  SetQMTarnquilData(1, GB_TTarnquilData{20, 2, 2, true});
  ASSERT_TRUE(LoadTarnquilQMData(1));
  EXPECT_FLOAT_EQ(GetQMTFR(1, 1), static_cast<float>(TfrValue(20, 2, 4) + 0.04));
  EXPECT_EQ(GetQMMigrRate(1, 4, 1, 0), 0);
  EXPECT_EQ(GetQMASFR(1, 1, 0), 0);
  EXPECT_EQ(GetQMLifeTableNum(1), 1);
  EXPECT_EQ(status_.texts, std::vector<std::string>{T(3941) + " \"Mystery family\""});
  EXPECT_DOUBLE_EQ(GetQMInfantFeeding(1, 2, 1), 2.5);
}

// A country whose own life table the program folder has (qm/WPP2019_<code>, from the published death
// rates) takes it as table 10, in place of the family the tables name: its infant and child mortality are
// the own table's, and the source note says so. Without either file, the family again.
TEST_F(TarnquilBuild, ACountryWithItsOwnLifeTableTakesItInPlaceOfItsFamily) {
  for (int sex = 1; sex <= 2; ++sex) {
    std::vector<std::vector<double>> cols;
    for (int c = 1; c <= 10; ++c) cols.push_back(enginetest::LawColumn(enginetest::LawLevel(c, sex)));
    WriteQM(std::string("WPP2019_20") + (sex == 1 ? ".M" : ".F"),
            enginetest::LifeTableText(10, [&](int c, int r) {
              if (r == 82) return sex == 1 ? 0.030 : 0.025;
              if (r == 83) return sex == 1 ? 0.040 : 0.035;
              return cols[c - 1][r];
            }));
  }
  MakeSlot(1, 1970, 2000, 20);
  ASSERT_TRUE(LoadTarnquilQMData(1));
  EXPECT_EQ(GetQMLifeTableNum(1), 10);
  EXPECT_EQ(GetQMModelLifeFileName(1), "WPP2019_20");
  EXPECT_NEAR(GetQMIMR(1, 7, 1), 30, 1e-4);
  EXPECT_NEAR(GetQMCMR(1, 7, 2), 35, 1e-4);
  EXPECT_GT(GetQMSurvRate(1, 7, 1, 30), 0.9);
  // The family the tables name is not used: nothing is said of it.
  EXPECT_TRUE(status_.texts.empty());
  TQMStringList note;
  GetQMEdDmSource(1, note);
  const TQMStringList expected = {
      "Source:",
      "This projection was prepared using Tarnquil.",
      "Demographic assumptions are the estimates and medium",
      "projections (all-cause mortality) of United Nations,",
      "World Population Prospects: The 2019 Revision.",
      T(5457),
      "Net migrants by age and sex: what the published populations",
      T(5458),
      "Family planning: the latest national survey of married women",
      "(UN Population Division, FPEMglobal survey data, MIT licence);",
      "the method mix, sterility, postpartum insusceptibility and",
      "abortion are illustrative values of the region.",
      "Child survival: mortality of 2015-2020 from the same release;",
      "coverage, nutrition and maternal mortality from the World Bank,",
      "World Development Indicators (CC BY 4.0); cause shares and other",
      "fields without a source are illustrative values of the region.",
  };
  EXPECT_EQ(note, expected);

  std::filesystem::remove(ProgramDir() + "qm/WPP2019_20.F");
  ASSERT_TRUE(LoadTarnquilQMData(1));
  EXPECT_EQ(GetQMLifeTableNum(1), 1);
  EXPECT_EQ(GetQMModelLifeFileName(1), "Custom");
  EXPECT_EQ(status_.texts, std::vector<std::string>{T(3941) + " \"Mystery family\""});
  GetQMEdDmSource(1, note);
  EXPECT_EQ(note.size(), 18u);
}

// Child survival starts from the demography's child mortality of the year it takes over and has the note
// name that year: the note's line on child survival's mortality says it, and says a later year when named
// again (the inputs taken from the tables once more); a note the user rewrote without that line stays.
TEST_F(TarnquilBuild, TheNoteNamesTheYearOfTheChildMortalityChildSurvivalStartsFrom) {
  MakeSlot(1, 1970, 2000, 10);
  ASSERT_TRUE(LoadTarnquilQMData(1));
  TQMStringList before, note;
  GetQMEdDmSource(1, before);
  const std::string table = "Child survival: mortality of 2015-2020 from the same release;";
  ASSERT_EQ(std::count(before.begin(), before.end(), table), 1);
  for (int year : {2025, 2030}) {
    SetTarnquilNoteChildMortalityYear(1, year);
    GetQMEdDmSource(1, note);
    TQMStringList expected = before;
    std::replace(expected.begin(), expected.end(), table, T(5480) + " " + std::to_string(year) + ";");
    EXPECT_EQ(note, expected) << year;
  }
  SetQMEdDmSource(1, {"Our own survey"});
  SetTarnquilNoteChildMortalityYear(1, 2035);
  GetQMEdDmSource(1, note);
  EXPECT_EQ(note, TQMStringList{"Our own survey"});
}

TEST_F(TarnquilBuild, AVariantOutsideOneToThreeBuildsTheMediumVariant) {
  MakeSlot(1, 1970, 2000, 10, 0, 4);
  ASSERT_TRUE(LoadTarnquilQMData(1));
  EXPECT_FLOAT_EQ(GetQMTFR(1, 1), static_cast<float>(TfrValue(10, 2, 4) + 0.04));
  EXPECT_FLOAT_EQ(GetQMLE(1, 1, 1), static_cast<float>(LeValue(10, 2, 1, 4) + 0.4));
  const GB_TTarnquilData rec = GetQMTarnquilData(1);
  EXPECT_EQ(rec.TFRProj, 2);
  EXPECT_EQ(rec.LEproj, 2);
  EXPECT_EQ(rec.CountryCode, 10);
  EXPECT_TRUE(rec.TarnquilOn);
}

// Each failing table stops the build with its message before any input changes, and the working tables hold
// nothing of the earlier country.
TEST_F(TarnquilBuild, AMissingOrUnreadableTableStopsTheBuildBeforeAnyInputChanges) {
  MakeSlot(1, 1970, 2000, 10);
  ASSERT_TRUE(LoadTarnquilQMData(1));
  const auto built = Inputs(1);
  SetQMTarnquilData(1, GB_TTarnquilData{20, 2, 2, true});

  struct Case {
    const char* what;
    std::function<void()> breakIt;
    std::function<std::string()> message;
  };
  const Case cases[] = {
      {"sex ratio missing", [&] { RemoveWz(WZ_SexRatioFile); },
       [&] { return T(482) + " " + WzPath(WZ_SexRatioFile); }},
      {"a variant missing", [&] { RemoveWz(WZ_VariantFiles[1]); },
       [&] { return T(482) + " " + WzPath(WZ_VariantFiles[1]); }},
      {"female migrants by age missing", [&] { RemoveWz(WZ_MigrationByAgeFiles[1]); },
       [&] { return T(482) + " " + WzPath(WZ_MigrationByAgeFiles[1]); }},
      {"population missing", [&] { RemoveWz(WZ_PopulationFile); },
       [&] { return T(482) + " " + WzPath(WZ_PopulationFile); }},
      {"ASFR unreadable", [&] { WriteWz(WZ_ASFRFile, "h\r\nabc,1\r\n"); },
       [&] { return T(1363) + " " + WzPath(WZ_ASFRFile) + ". 'abc' is not a valid integer value"; }},
      {"country not in the population table", [&] { WriteWz(WZ_PopulationFile, PopulationText({10})); },
       [&] { return T(1363) + " " + WzPath(WZ_PopulationFile) + ". " + T(3942); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAllTables();
    c.breakIt();
    presenter_->Expect(c.message(), GB_ButtonFirst, false, T(475));
    EXPECT_FALSE(LoadTarnquilQMData(1));
    EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
    EXPECT_EQ(Inputs(1), built);
    EXPECT_EQ(GetQMTarnquilData(1).CountryCode, 20);
  }
  // The sex ratio of the missing table is zero, not country 10's.
  WriteAllTables();
  RemoveWz(WZ_SexRatioFile);
  presenter_->Expect(T(482) + " " + WzPath(WZ_SexRatioFile), GB_ButtonFirst, false, T(475));
  EXPECT_FALSE(LoadTarnquilQMData(1));
  for (int t = 1; t <= 101; ++t) ASSERT_EQ(TarnquilSexRatio[t], 0) << t;
}

TEST_F(TarnquilBuild, YearsTheTablesDoNotCover) {
  MakeSlot(1, 2051, 2060, 10);
  presenter_->Expect(T(3943), GB_ButtonFirst, false, T(475));
  EXPECT_FALSE(LoadTarnquilQMData(1));
  EXPECT_EQ(GetQMTFR(1, 1), 0);
  // More than 101 shared years is an index error.
  SetGBFinalYear(2051 + 101);
  EXPECT_THROW(LoadTarnquilQMData(1), plat::ERangeError);
}

// The shipped tables end with the period 2045-2050. A projection to 2100 goes on from where they leave each
// series: life expectancy never falls back from one year to the next and the TFR never jumps.
TEST_F(TarnquilBuild, ShippedTablesCarryAProjectionTo2100WithoutABreak) {
  testsupport::CopyShippedFolder(ProgramDir(), "wz");
  testsupport::CopyShippedFolder(ProgramDir(), "qm", {".M", ".F"});
  constexpr int kKenya = 404;
  MakeSlot(1, 2020, 2100, kKenya);
  ASSERT_TRUE(LoadTarnquilQMData(1));
  const int n = 81;
  for (int t = 2; t <= n; ++t) {
    for (int s = 1; s <= 2; ++s)
      ASSERT_GE(GetQMLE(1, t, s), GetQMLE(1, t - 1, s)) << 2019 + t << " sex " << s;
    // The medium variant's TFR falls by a few hundredths a year; a jump is a break in the series.
    ASSERT_LE(GetQMTFR(1, t), GetQMTFR(1, t - 1)) << 2019 + t;
    ASSERT_LT(GetQMTFR(1, t - 1) - GetQMTFR(1, t), 0.1) << 2019 + t;
  }
  // From 2051 on every year keeps the values of 2050.
  const int y2050 = 2050 - 2019;
  for (int t = y2050 + 1; t <= n; ++t) {
    ASSERT_EQ(GetQMTFR(1, t), GetQMTFR(1, y2050)) << 2019 + t;
    ASSERT_EQ(GetQMLE(1, t, 2), GetQMLE(1, y2050, 2)) << 2019 + t;
    ASSERT_EQ(GetQMMigrRate(1, t, 1, 0), GetQMMigrRate(1, y2050, 1, 0)) << 2019 + t;
  }
}

TEST_F(TarnquilBuild, RecordAccessors) {
  ASSERT_TRUE(CreateQMData(2));
  SetPrjTarnquilData(2, GB_TTarnquilData{504, 3, 1, true});
  GB_TTarnquilData rec;
  GetPrjTarnquilData(2, rec);
  EXPECT_EQ(rec.CountryCode, 504);
  EXPECT_EQ(rec.TFRProj, 3);
  EXPECT_EQ(rec.LEproj, 1);
  EXPECT_TRUE(rec.TarnquilOn);
  EXPECT_THROW(GetPrjTarnquilData(3, rec), plat::EError);
}

}  // namespace
}  // namespace tarnquiltest
