// Projections set up from the simplified-projection country tables through the router: a new projection
// (code 9) and an open one (code 16), on small fixture tables; and, end to end, a projection of a shipped
// country chosen in the set-up form, calculated and compared with the World Population Prospects it comes
// from.

#include <filesystem>
#include <map>

#include "modules/demography/indicators/qm_indicators.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "modules/demography/simplified/tarnquil_build.h"
#include "modules/demography/simplified/tarnquil_setup.h"
#include "modules/demography/simplified/tests/tarnquil_fixture.h"
#include "testsupport/wpp_release.h"

namespace qmmoduletest {
namespace {

class QMTarnquilTest : public QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    for (const auto& [name, text] : tarnquiltest::FixtureTables()) WriteWz(name, text);
    for (const auto& [name, text] : tarnquiltest::FixtureLifeTables()) WriteQM(name, text);
  }
  void WriteWz(const std::string& name, const std::string& text) {
    folders_->Root().WriteFile("program/wz/" + name, text);
  }
  std::string WzPath(const std::string& name) { return ProgramDir() + "wz/" + name; }
  int SendCode(int code, int p) {
    GB_TModuleMsg msg;
    msg.ModID = GB_ModDemography;
    msg.Code = static_cast<uint8_t>(code);
    msg.Proj = static_cast<uint8_t>(p);
    GB_TTarnquilData rec = GetQMTarnquilData(p);
    msg.Data = &rec;
    SendModuleMessage(msg);
    return msg.Result;
  }
};

TEST_F(QMTarnquilTest, ANewProjectionWhoseChoiceIsOnIsBuiltFromTheTables) {
  SetGBTarnquilData(GB_TTarnquilData{10, 1, 3, true});
  ASSERT_EQ(NewProjection("Alpha", 1970, 2000), 1);
  EXPECT_EQ(GetQMTarnquilData(1).CountryCode, 10);
  EXPECT_FLOAT_EQ(GetQMTFR(1, 1), static_cast<float>(tarnquiltest::TfrValue(10, 1, 4) + 0.04));
  EXPECT_FLOAT_EQ(GetQMMigrRate(1, 1, 1, 0), 2000);
  EXPECT_EQ(GetQMCurrencyName(1), "2005 US Dollars");

  // With the choice off, a new projection keeps the data object's defaults.
  SetGBTarnquilData(GB_TTarnquilData{10, 1, 3, false});
  ASSERT_EQ(NewProjection("Plain", 1970, 2000), 2);
  EXPECT_EQ(GetQMTFR(2, 1), 0);
}

TEST_F(QMTarnquilTest, ANewProjectionWhoseTablesFailIsNotOpened) {
  std::filesystem::remove(WzPath(WZ_ASFRFile));
  SetGBTarnquilData(GB_TTarnquilData{10, 2, 2, true});
  presenter_->Expect(T(482) + " " + WzPath(WZ_ASFRFile), GB_ButtonFirst, false, T(475));
  // The message names the module that could not be created.
  presenter_->Expect(
      T(1370) + " " + T(4834) + " " + GetModuleName(GB_ModDemography) + " (" + Doc("Alpha.QM") + ")",
      GB_ButtonFirst);
  GB_TModFileList modules;
  modules[GB_ModDemography] = {Doc("Alpha.QM"), true};
  SetGBFirstYear(1970);
  SetGBFinalYear(2000);
  bool failed = false;
  BuildProjection(modules, "Alpha", Doc("Alpha.PJN"), failed, 0);
  EXPECT_TRUE(failed);
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_EQ(QMCountProjections(), 0);
}

TEST_F(QMTarnquilTest, AnOpenProjectionIsFilledAgainOrKeepsItsInputsWhenATableFails) {
  ASSERT_EQ(NewProjection("Open", 1970, 2000), 1);
  FillInputs(1);
  SetQMDataChanged(1, false);
  SetQMTarnquilData(1, GB_TTarnquilData{20, 3, 1, true});

  WriteWz(WZ_SexRatioFile, "Code,Country\r\nx,y\r\n");
  presenter_->Expect(T(1363) + " " + WzPath(WZ_SexRatioFile) + ". 'x' is not a valid integer value",
                     GB_ButtonFirst, false, T(475));
  EXPECT_EQ(SendCode(mcTarnquilDefaults, 1), 1);
  EXPECT_EQ(GetQMTFR(1, 1), 3);
  EXPECT_EQ(GetQMLifeTableNum(1), 5);

  for (const auto& [name, text] : tarnquiltest::FixtureTables()) WriteWz(name, text);
  EXPECT_EQ(SendCode(mcTarnquilDefaults, 1), 0);
  EXPECT_FLOAT_EQ(GetQMTFR(1, 1), static_cast<float>(tarnquiltest::TfrValue(20, 3, 4) + 0.04));
  EXPECT_EQ(GetQMLifeTableNum(1), 1);
  EXPECT_FALSE(GetQMDataChanged(1));
  EXPECT_FALSE(GetQMProjectionValid(1));
}

// ---------------------------------------------------------------------------------------------------------
// End to end on the shipped tables

using testsupport::WppValue;

class QMTarnquilShippedTest : public QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    UseShippedTables();
  }

  // What the projection manager does for a new projection: the set-up form (here its logic) chooses the
  // country and the variants, the choice goes to the settings object, and the projection is created.
  int SetUpAndCreate(const std::string& country, int first, int final, int tfrVariant) {
    TWzformFields fields;
    fields.BaseYear = first;
    fields.NumYears = final - first + 1;
    fields.NewPrj = true;
    fields.TarnquilModules = {GB_ModDemography, GB_ModFamilyPlanning, GB_ModChildSurvival};
    TWzformModel form(0);
    form.Activate(fields);
    const auto it = std::find(form.Items.begin(), form.Items.end(), country);
    EXPECT_NE(it, form.Items.end()) << country;
    form.SelectCountry(static_cast<int>(it - form.Items.begin()));
    form.TFRIndex = tfrVariant - 1;
    form.Accept(fields);
    SetGBTarnquilData(GB_TTarnquilData{fields.countryCode, fields.TFRProj, fields.LEProj, true});
    return NewProjection(country, first, final);
  }
};

TEST_F(QMTarnquilShippedTest, AProjectionOfAShippedCountryStartsWhereTheReleaseSays) {
  struct Case {
    std::string name;
    int code;
    int variant;
    const char* tfrFile;
  };
  const Case cases[] = {{"Nigeria", 566, 2, "tfrprojMed.txt"},
                        {"India", 356, 1, "tfrprojLow.txt"},
                        {"Brazil", 76, 3, "tfrprojHigh.txt"},
                        {"Japan", 392, 2, "tfrprojMed.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int p = SetUpAndCreate(c.name, 2020, 2050, c.variant);
    ASSERT_GE(p, 1);
    EXPECT_EQ(GetQMTarnquilData(p).CountryCode, c.code);
    ASSERT_TRUE(QMCalcDriver(true, static_cast<uint8_t>(p)));

    // TFR of 2020: 0.4 of the way from 2015-2020 to the variant's 2020-2025.
    const double tfr1 = WppValue("tfr.txt", c.code, "2015-2020");
    const double tfr2 = WppValue(c.tfrFile, c.code, "2020-2025");
    EXPECT_NEAR(QMIndTFR(p, 1), tfr1 + 0.4 * (tfr2 - tfr1), 1e-4);
    // Life expectancy at birth of 2020, and the one shown for the year after it: the given one, although
    // the country's own life table gives survival into 80+ that of its population aged 79 and over, which
    // a life table rebuilt from its ratios would sum as stationary (Japan's women of 2021 came out at 88.9
    // for 87.8 so).
    for (int s = 1; s <= 2; ++s) {
      const char* est = s == 1 ? "e0M.txt" : "e0F.txt";
      const char* proj = s == 1 ? "e0Mproj.txt" : "e0Fproj.txt";
      const double e1 = WppValue(est, c.code, "2015-2020");
      const double e2 = WppValue(proj, c.code, "2020-2025");
      EXPECT_NEAR(GetQMLE(p, 1, s), e1 + 0.4 * (e2 - e1), 1e-3);
      EXPECT_NEAR(GetQMAdjLE(p, 2, s), GetQMLE(p, 2, s), 1e-9);
    }
    EXPECT_GT(QMIndLEBothSexes(p, 1), GetQMLE(p, 1, 1));
    EXPECT_LT(QMIndLEBothSexes(p, 1), GetQMLE(p, 1, 2));
    // The population of 2020 is the release's; the projected 2025 is within 1 % of its medium projection.
    const double pop2020 = testsupport::WppPopulation(c.code, 2020) * 1000;
    EXPECT_NEAR(GetQMPop(p, 1, 0, 0, 0), pop2020, 1e-5 * pop2020);
    if (c.variant == 2) {
      const double pop2025 = testsupport::WppPopulation(c.code, 2025) * 1000;
      EXPECT_NEAR(GetQMPop(p, 6, 0, 0, 0), pop2025, 0.01 * pop2025);
    }
    CloseAllProjections();
  }
}

TEST_F(QMTarnquilShippedTest, AModelCountryTakesItsIllustrativeInfantFeeding) {
  const int p = SetUpAndCreate("Model country A (high fertility)", 2020, 2040, 2);
  ASSERT_EQ(p, 1);
  EXPECT_EQ(GetQMTarnquilData(1).CountryCode, 2001);
  EXPECT_NEAR(GetQMPop(1, 1, 0, 0, 0), 10e6, 1e3);
  EXPECT_GT(GetQMInfantFeeding(1, 18, 1), 90);
  EXPECT_EQ(GetQMInfantFeeding(1, 1, 2), 30);
  ASSERT_TRUE(QMCalcDriver(true, 1));
  EXPECT_GT(GetQMPop(1, 21, 0, 0, 0), GetQMPop(1, 1, 0, 0, 0));
}

}  // namespace
}  // namespace qmmoduletest
