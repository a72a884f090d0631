// The set-up form's logic: the country list, the values shown, the variant selections, the check boxes and
// what OK hands back.

#include "modules/demography/simplified/tarnquil_setup.h"
#include "framework/router.h"
#include "framework/text_routines.h"
#include "modules/demography/simplified/tests/tarnquil_fixture.h"

namespace tarnquiltest {
namespace {

using TarnquilSetup = TarnquilTest;

TWzformFields NewProjectionFields() {
  TWzformFields f;
  f.BaseYear = 1970;
  f.NumYears = 31;
  f.TFRProj = 2;
  f.LEProj = 2;
  f.NewPrj = true;
  f.TarnquilModules = {GB_ModDemography, GB_ModFamilyPlanning, GB_ModChildSurvival};
  f.ActiveModules = {GB_ModFamilyPlanning};
  return f;
}

TEST_F(TarnquilSetup, CountriesAreListedAlphabeticallyWithTheCurrentOneSelected) {
  const TWzformModel model(20);
  EXPECT_EQ(model.Items, (std::vector<std::string>{"Alpha", "Beta, Republic of", "charlie"}));
  EXPECT_EQ(model.ItemCodes, (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(model.ItemIndex, 1);
  for (int code : {0, 99}) EXPECT_EQ(TWzformModel(code).ItemIndex, 0) << code;

  WriteWz(WZ_CountryListFile, "Code,Country\r\n5,zeta\r\n6,Eta\r\n7,\"Delta\"\r\n");
  EXPECT_EQ(TWzformModel(0).Items, (std::vector<std::string>{"Delta", "Eta", "zeta"}));
}

TEST_F(TarnquilSetup, AListLongerThanTheOldFormHeldIsTakenWhole) {
  std::string text = "Code,Country\r\n";
  for (int c = 1; c <= 240; ++c) text += std::to_string(c) + ",Country " + std::to_string(1000 + c) + "\r\n";
  WriteWz(WZ_CountryListFile, text);
  const TWzformModel model(240);
  ASSERT_EQ(model.Items.size(), 240u);
  EXPECT_EQ(model.Items[model.ItemIndex], "Country 1240");
}

TEST_F(TarnquilSetup, AListThatCannotBeReadKeepsTheFormFromOpeningWithAMessage) {
  WriteWz(WZ_CountryListFile, "Code,Country\r\n10,Alpha\r\n\r\n20,Beta\r\n");
  EXPECT_THROW(TWzformModel(0), ETarnquilTableError);
  presenter_->Expect(T(1363) + " " + WzPath(WZ_CountryListFile) + ". '' is not a valid integer value",
                     GB_ButtonFirst, false, T(475));
  EXPECT_EQ(CreateWzformModel(0), nullptr);

  RemoveWz(WZ_CountryListFile);
  EXPECT_THROW(TWzformModel(0), plat::EInOutError);
  presenter_->Expect(T(482) + " " + WzPath(WZ_CountryListFile), GB_ButtonFirst, false, T(475));
  EXPECT_EQ(CreateWzformModel(0), nullptr);

  // An empty list opens the form, but OK needs a country.
  WriteWz(WZ_CountryListFile, "Code,Country\r\n");
  const auto model = CreateWzformModel(0);
  ASSERT_NE(model, nullptr);
  model->Activate(NewProjectionFields());
  EXPECT_FALSE(model->CanAccept());
  EXPECT_EQ(model->BaseTFRText, "0.0");
}

TEST_F(TarnquilSetup, AnErrorOfAStepIsShownAndGoesNoFurther) {
  TWzformModel model(10);
  WriteWz(WZ_VariantFiles[0], "Code\r\nbad,1\r\n");
  presenter_->Expect(T(1363) + " " + WzPath(WZ_VariantFiles[0]) + ". 'bad' is not a valid integer value",
                     GB_ButtonFirst, false, T(475));
  EXPECT_FALSE(RunWzformStep([&] { model.Activate(NewProjectionFields()); }));
  TWzformFields tooLong = NewProjectionFields();
  tooLong.NumYears = 102;
  WriteAllTables();
  presenter_->Expect("Range check error: index 102 outside 1..101", GB_ButtonFirst, false, T(475));
  EXPECT_FALSE(RunWzformStep([&] { model.Activate(tooLong); }));
}

TEST_F(TarnquilSetup, ValuesOfTheSelectedCountryAndEachVariantInTheFinalYear) {
  TWzformModel model(10);
  model.Activate(NewProjectionFields());
  EXPECT_EQ(model.BaseYrText, "1970");
  EXPECT_EQ(model.FinalYearText, "2000");
  // Base year: the variants chosen (medium), life expectancy the mean of the sexes.
  EXPECT_EQ(model.BaseTFRText, WzformNumber(TfrValue(10, 2, 4) + 0.04));
  EXPECT_EQ(model.BaseLEText, WzformNumber(LeValue(10, 2, 1, 4) + 0.4 + 2));
  // Each variant at the final year (2000: 0.4 of the way from period 10, centred on 1998, to 11), as held in
  // single precision.
  auto tfr2000 = [](int c, int v) { return WzformNumber(static_cast<float>(TfrValue(c, v, 10) + 0.04)); };
  auto le2000 = [](int v) {
    return WzformNumber(
        (static_cast<float>(LeValue(10, v, 1, 10) + 0.4) + static_cast<float>(LeValue(10, v, 2, 10) + 0.4)) /
        2.0);
  };
  EXPECT_EQ(model.TFRItems[0], T(1544) + " " + tfr2000(10, 1));
  EXPECT_EQ(model.TFRItems[1], T(1545) + " " + tfr2000(10, 2));
  EXPECT_EQ(model.TFRItems[2], T(1546) + " " + tfr2000(10, 3));
  EXPECT_EQ(model.LEItems[0], T(1547) + " " + le2000(1));
  EXPECT_EQ(model.LEItems[1], T(1545) + " " + le2000(2));
  EXPECT_EQ(model.LEItems[2], T(2901) + " " + le2000(3));
  EXPECT_EQ(model.TFRItems[1], T(1545) + " 4.0");
  EXPECT_TRUE(model.LifeTableNote.empty());

  // The base-year values follow a click on a variant: the first year the projection starts from.
  model.SelectTFRVariant(2);
  model.SelectLEVariant(0);
  EXPECT_EQ(model.BaseTFRText, WzformNumber(TfrValue(10, 3, 4) + 0.04));
  EXPECT_EQ(model.BaseLEText, WzformNumber(LeValue(10, 1, 1, 4) + 0.4 + 2));
  EXPECT_NE(model.BaseTFRText, WzformNumber(TfrValue(10, 1, 4) + 0.04));

  // Another country: its values at once, the selections stay; it names an unknown life-table family.
  model.SelectCountry(1);
  EXPECT_EQ(model.BaseTFRText, WzformNumber(TfrValue(20, 3, 4) + 0.04));
  EXPECT_EQ(model.TFRItems[2], T(1546) + " " + tfr2000(20, 3));
  EXPECT_EQ(model.TFRIndex, 2);
  EXPECT_EQ(model.LEIndex, 0);
  EXPECT_EQ(model.LifeTableNote, T(3941) + " \"Mystery family\"");
  // A country the tables do not have shows zeros.
  model.SelectCountry(2);
  EXPECT_EQ(model.BaseTFRText, "0.0");
  EXPECT_EQ(model.TFRItems[1], T(1545) + " 0.0");
}

TEST_F(TarnquilSetup, TheFormSaysWhichYearsTheTablesGiveAndWhichKeepTheirLastValues) {
  TWzformModel model(10);
  TWzformFields f = NewProjectionFields();
  model.Activate(f);
  EXPECT_EQ(model.YearsNote, T(4831) + " 1970\u20132000.");
  f.BaseYear = 2020;
  f.NumYears = 51;
  model.Activate(f);
  EXPECT_EQ(model.YearsNote, T(4831) + " 2020\u20132050. " + T(4832) + " 2051\u20132070.");
  EXPECT_EQ(WzformYearsNote(2050, 2051), T(4831) + " 2050. " + T(4832) + " 2051.");
}

// The release has one mortality path: where the three variants' life expectancies are the same in every
// year, the form says so beside the choice; where they differ (the fixture's), it says nothing; a country
// the tables do not have has no values to compare.
TEST_F(TarnquilSetup, TheFormSaysWhenTheLifeExpectancyVariantsGiveTheSameValues) {
  TWzformModel model(10);
  model.Activate(NewProjectionFields());
  EXPECT_EQ(model.LENote, "");
  // Every variant file with the medium variant's life expectancies (its TFRs kept): the files have the
  // same lines in the same order, and the third field names the indicator.
  const std::vector<std::string> medium = testsupport::CrLfLines(FixtureTables().at(WZ_VariantFiles[1]));
  for (int v : {0, 2}) {
    const std::vector<std::string> own = testsupport::CrLfLines(FixtureTables().at(WZ_VariantFiles[v]));
    ASSERT_EQ(own.size(), medium.size());
    std::string text;
    for (size_t i = 0; i < own.size(); ++i)
      text += (GetDelimitedField(own[i], ',', 3) == "26" ? own[i] : medium[i]) + "\r\n";
    WriteWz(WZ_VariantFiles[v], text);
  }
  model.SelectCountry(0);
  EXPECT_EQ(model.LENote, T(5061));
  EXPECT_NE(model.TFRItems[0], model.TFRItems[2]);  // the TFR variants still differ
  model.SelectCountry(2);
  EXPECT_EQ(model.LENote, "");
}

// A calculation refuses a life expectancy outside the life tables (every model table and the own table the
// build names: "Custom", or the country's own where the program folder has it). The form says so before OK:
// the years, the value farthest outside, the tables' range and the first year from which the country's
// projection can be calculated, for the variant chosen.
TEST_F(TarnquilSetup, TheFormSaysFromWhichFirstYearALifeExpectancyOutsideTheTablesCanBeCalculated) {
  WriteLifeTableRange(46.5, 90);
  // Country 10, medium variant: men's life expectancy 44 up to 1953, then 0.2 more each year (women 4 more):
  // below 46.5 up to 1965.
  TWzformFields f = NewProjectionFields();
  f.BaseYear = 1960;
  TWzformModel model(10);
  model.Activate(f);
  EXPECT_EQ(model.StartNote, T(5165) + " " + T(166) + ", 1960\u20131965: 45.40 (46.50 " + T(4892) +
                                 " 90.00). " + T(5166) + " 1966.");
  EXPECT_EQ(model.EarliestFirstYear, 1966);
  // The fast variant is one year ahead: only 1960 lies below.
  model.SelectLEVariant(2);
  EXPECT_EQ(model.StartNote,
            T(5165) + " " + T(166) + ", 1960: 46.40 (46.50 " + T(4892) + " 90.00). " + T(5166) + " 1961.");
  model.SelectLEVariant(1);
  EXPECT_EQ(model.EarliestFirstYear, 1966);
  // From that year, and for a country the tables do not have (zeros shown), nothing is said.
  f.BaseYear = 1966;
  model.Activate(f);
  EXPECT_EQ(model.StartNote, "");
  EXPECT_EQ(model.EarliestFirstYear, 0);
  f.BaseYear = 1960;
  model.Activate(f);
  model.SelectCountry(2);
  EXPECT_EQ(model.StartNote, "");

  // Above the tables up to the final year: no later first year helps. Women pass 60 after 2013.
  WriteLifeTableRange(46.5, 60);
  f.BaseYear = 2000;
  model.SelectCountry(0);
  model.Activate(f);
  EXPECT_EQ(model.StartNote,
            T(5165) + " " + T(166) + ", 2014\u20132030: 63.40 (46.50 " + T(4892) + " 60.00).");
  EXPECT_EQ(model.EarliestFirstYear, 0);

  // A country whose own life table the program folder has is built with it: its range counts, not the
  // default own table's.
  for (const char* ext : {".M", ".F"})
    WriteQM(std::string("WPP2019_10") + ext, "40 45 50 55 60 65 70 75 80 85\n");
  model.Activate(f);
  EXPECT_EQ(model.StartNote, "");
  f.BaseYear = 1960;
  model.Activate(f);
  EXPECT_EQ(model.StartNote, "");
  EXPECT_EQ(model.EarliestFirstYear, 0);
}

TEST_F(TarnquilSetup, OkHandsBackTheChoiceAndAVariantOutsideOneToThreeBecomesMedium) {
  TWzformFields fields = NewProjectionFields();
  fields.TFRProj = 0;
  fields.LEProj = 7;
  TWzformModel model(0);
  model.Activate(fields);
  EXPECT_EQ(model.TFRIndex, 1);
  EXPECT_EQ(model.LEIndex, 1);
  model.SelectCountry(1);
  model.LEIndex = 2;
  model.SetChildSurvival(false);  // forced on: projection 1 has no child survival
  ASSERT_TRUE(model.CanAccept());
  model.Accept(fields);
  EXPECT_EQ(fields.TFRProj, 2);
  EXPECT_EQ(fields.LEProj, 3);
  EXPECT_EQ(fields.countryCode, 20);
  EXPECT_EQ(fields.countryName, "Beta, Republic of");
  EXPECT_TRUE(fields.TarnquilModules == GB_TModSet({1, 3, 15}));
}

TEST_F(TarnquilSetup, CheckBoxesFollowTheProjectionAndItsModules) {
  TWzformFields fields = NewProjectionFields();
  fields.TarnquilModules = {GB_ModDemography};
  TWzformModel model(10);
  model.Activate(fields);
  EXPECT_TRUE(model.DemographyChecked);
  EXPECT_FALSE(model.FamilyPlanningChecked);
  EXPECT_FALSE(model.ChildSurvivalChecked);
  EXPECT_TRUE(model.FamilyPlanningEnabled);
  EXPECT_FALSE(model.ChildSurvivalEnabled);

  // A new projection always takes its demography from the tables.
  model.SetDemography(false);
  EXPECT_TRUE(model.DemographyChecked);
  // Family planning that projection 1 does not have yet always takes the tables (no projection is open).
  model.SetFamilyPlanning(false);
  EXPECT_TRUE(model.FamilyPlanningChecked);

  // An open projection 1 with family planning: the box may be cleared; the demography of an existing
  // projection too.
  SetGBFinalProj(1);
  SetGBModRec(1, GB_ModFamilyPlanning, GB_TModRec{1, "x.VK4"});
  fields.NewPrj = false;
  model.Activate(fields);
  model.SetFamilyPlanning(true);
  model.SetFamilyPlanning(false);
  EXPECT_FALSE(model.FamilyPlanningChecked);
  model.SetDemography(false);
  EXPECT_FALSE(model.DemographyChecked);
  model.Accept(fields);
  EXPECT_TRUE(fields.TarnquilModules.Empty());
  SetGBFinalProj(0);
}

TEST_F(TarnquilSetup, TheFormIsShownThroughItsHook) {
  TWzformFields fields = NewProjectionFields();
  EXPECT_FALSE(ShowWzform(fields));
  SetWzformHook([](TWzformFields& f) {
    f.countryCode = 20;
    return true;
  });
  EXPECT_TRUE(ShowWzform(fields));
  EXPECT_EQ(fields.countryCode, 20);
  SetWzformHook({});
  EXPECT_FALSE(ShowWzform(fields));
}

TEST_F(TarnquilSetup, TextsByNumber) {
  const TWzformTexts t = GetWzformTexts();
  EXPECT_EQ(t.Caption, T(1445));
  EXPECT_EQ(t.Country, T(1540));
  EXPECT_EQ(t.Values, T(1541));
  EXPECT_EQ(t.TFRGroup, T(1542));
  EXPECT_EQ(t.LEGroup, T(1543));
  EXPECT_EQ(t.Demography, T(1804));
  EXPECT_EQ(t.FamilyPlanning, T(640));
  EXPECT_EQ(t.ChildSurvival, T(2303));
  EXPECT_EQ(t.Modules, T(1801));
  EXPECT_EQ(t.Ok, T(1426));
  EXPECT_EQ(t.Cancel, T(1427));
}

}  // namespace
}  // namespace tarnquiltest
