// The trend projections that ship in the program folder, through the trend-file dialog's logic and the
// projection manager as a planner uses them: listed, installed, opened, calculated and saved, and compared
// with the World Population Prospects 2019 tables kept in the source tree, which they are built from.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <set>
#include <utility>
#include <vector>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/indicators/qm_indicator_values.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/simplified/tarnquil_tables.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/module_table.h"
#include "platform/core/clock.h"
#include "platform/core/file_system.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "shell/core/projection_manager.h"
#include "shell/core/trend_files.h"
#include "testsupport/test_env.h"
#include "testsupport/unsynced_file_system.h"
#include "testsupport/wpp_release.h"

namespace {

namespace fs = std::filesystem;

std::string T(int n) {
  return "#" + std::to_string(n);
}

// Population of both sexes, persons: the estimates up to 2020, the medium variant after.
double ReleasePopulation(int code, int year) {
  return testsupport::WppPopulation(code, year) * 1000;
}

// The codes of the simplified projection's countries (its model countries left out), from the program
// folder's country list.
std::set<int> SimplifiedProjectionCountries() {
  std::set<int> codes;
  plat::TextReader list(testsupport::ShippedProgramFolder() + "wz/CountryListMaster.csv");
  list.ReadLine();
  while (!list.Eof()) {
    const std::string line = list.ReadLine();
    if (TrimShortStr(line).empty()) continue;
    const int code = std::stoi(GetDelimitedField(line, ',', 1));
    if (code < 2001) codes.insert(code);
  }
  return codes;
}

// The program headless on the build's program folder, with its own settings and documents folders; any
// message fails the test unless it was expected.
class TrendProjectionsTest : public ::testing::Test {
protected:
  TrendProjectionsTest() {
    CreateGBVariables();  // copies the shipped country list into the settings folder
    LoadStrFile(testsupport::WriteNumberedDictionary(folders_.SettingsDir()));
    SetGBMessagePresenter(&presenter_);
    SetGBFileDialogs(&presenter_);
    SetGBPrjDir(folders_.DocumentsDir());
    InstallModuleTable();
    EXPECT_TRUE(InitAllModules());
  }
  ~TrendProjectionsTest() override {
    CloseAllProjections();
    FinalizeAllModules();
    ClearModuleHandlers();
    SetPrjMngHooks({});
    SetGBMessagePresenter(nullptr);
    SetGBFileDialogs(nullptr);
    FreeGBVariables();
    FreeStrFile();
  }

  std::string Doc(const std::string& name) const { return folders_.DocumentsDir() + name; }
  std::string Installed(const std::string& name) const { return TrendFilesDir() + name; }

  // File > New Projection with the trend box ticked, the country chosen in the trend-file dialog (which
  // installs it) and OK; the projection's file is `pjn`. Answers the new projection's slot, 0 when none
  // opened.
  int OpenTrendProjection(int code, const std::string& pjn) {
    TPrjMngHooks hooks;
    hooks.ShowTrendForm = [](GB_TTrendRequest& r) {
      TTrendPrjState dialog(r.countryCode);
      if (!dialog.ConfirmOK()) return false;
      dialog.HandOver(r);
      return true;
    };
    SetPrjMngHooks(hooks);
    TPrjMngState manager(0);
    manager.FormActivate();
    manager.PrjName = plat::ChangeFileExt(plat::ExtractFileName(pjn), "");
    manager.PrjFName = pjn;
    manager.ClickTrendFiles(true);
    manager.TarnquilData.CountryCode = code;
    manager.TarnquilBtnClick();
    if (manager.TarnquilData.CountryCode != code || manager.FirstYr != "1980" || manager.FinalYr != "2050")
      return 0;
    const int before = GetGBFinalProj();
    if (!manager.ConfirmOK() || GetGBFinalProj() != before + 1) return 0;
    return GetGBFinalProj();
  }

  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};
  GB_TScriptedPresenter presenter_{[](const std::string& s) { ADD_FAILURE() << s; }};
};

TEST_F(TrendProjectionsTest, TheDialogListsEveryCountryMarksWhatIsMissingAndInstallsOneAndAll) {
  const std::set<int> countries = SimplifiedProjectionCountries();
  EXPECT_EQ(countries.size(), 201u);
  const plat::ScopedFixedClock clock({2031, 4, 9});

  TTrendPrjState s(404);
  ASSERT_EQ(s.Countries.size(), countries.size());
  std::set<int> listed;
  for (size_t i = 0; i < s.Countries.size(); ++i) {
    const TTrendCountry& c = s.Countries[i];
    listed.insert(c.ISOCountryCode);
    EXPECT_EQ(s.Entries[i], c.countryName + "*");
    EXPECT_EQ(c.prjFirstYr, 1980);
    EXPECT_EQ(c.prjFinalYr, 2050);
    EXPECT_EQ(c.checksum.size(), 64u) << c.countryName;
  }
  EXPECT_EQ(listed, countries);
  EXPECT_EQ(s.Countries[static_cast<size_t>(s.Selected)].countryName, "Kenya");
  EXPECT_EQ(s.InternetNote, T(4921));
  EXPECT_TRUE(s.DownloadVisible);

  // OK installs the chosen country from the program folder, and only it.
  ASSERT_TRUE(s.ConfirmOK());
  EXPECT_EQ(s.trendProjName, Installed("Kenya.PJN"));
  EXPECT_EQ(s.countryCode, 404);
  EXPECT_EQ(s.countryName, "Kenya");
  std::set<std::string> files;
  for (const auto& e : fs::directory_iterator(TrendFilesDir())) files.insert(e.path().filename().string());
  EXPECT_EQ(files, (std::set<std::string>{"TrendCountryMst.csv", "Kenya.PJN", "Kenya.QM", "Kenya.OKU",
                                          "Kenya.VK4"}));
  bool stamped = false;
  for (const std::string& line : testsupport::CrLfLines(testsupport::ReadFileBytes(TrendCountryListFile())))
    if (GetDelimitedField(line, ',', 1) == "404")
      stamped = GetDelimitedField(line, ',', 6) == "2031" && GetDelimitedField(line, ',', 7) == "4" &&
                GetDelimitedField(line, ',', 8) == "9";
  EXPECT_TRUE(stamped);

  TTrendPrjState again(404);
  EXPECT_EQ(again.Entries[static_cast<size_t>(again.Selected)], "Kenya");
  EXPECT_EQ(again.countryIndices.size(), countries.size() - 1);

  // Download Trend Files installs every other one.
  // Installing every country writes each file made durable; that is not what this test is about, and
  // without the waits for the disk it stays quick.
  const testsupport::UnsyncedFileSystem quick;
  presenter_.Expect(T(4923), 1, false, T(1494));
  again.DownloadTrendFiles(true);
  EXPECT_TRUE(again.countryIndices.empty());
  for (const std::string& entry : again.Entries) EXPECT_EQ(entry.find('*'), std::string::npos) << entry;
  EXPECT_FALSE(again.DownloadVisible);
  EXPECT_EQ(again.InternetNote, "");
  EXPECT_EQ(again.Countries[static_cast<size_t>(again.Selected)].ISOCountryCode, 404);
  EXPECT_TRUE(fs::exists(Installed("Cote_d_Ivoire.PJN")));
}

// Every trend projection that ships opens as a planner opens it, calculates, and follows the published
// figures: each starts from the published population of 1980 and follows the published fertility, life
// expectancy (through the country's own life table) and net migrants by age and sex, each period's value
// belonging to the year on the period's middle. The migrants are calibrated against the program's own
// calculation, so that the projection's own rules (a year's births from the women of the end of the year,
// one age pattern of mortality per level of life expectancy in the own life table, one survival ratio into
// 80+) do not drift it off the published populations. The goals: 1 % of the published total in 1990 to 2020
// for 95 % of the countries and 2 % for all, and 2 % of the medium variant in 2050 for 90 % (printed with
// the distribution; without the calibration 2020 was within 1 % for 150 countries).
TEST_F(TrendProjectionsTest, EveryTrendProjectionCalculatesAndFollowsThePublishedFigures) {
  const testsupport::UnsyncedFileSystem quick;
  const int years[5] = {1990, 2000, 2010, 2020, 2050};
  std::vector<std::pair<double, std::string>> errors[5];  // percent off the published total, country
  for (int code : SimplifiedProjectionCountries()) {
    std::string name;
    GetTarnquilCountryName(code, name);
    SCOPED_TRACE(name);
    ASSERT_EQ(OpenTrendProjection(code, Doc("Trend.PJN")), 1);
    // What a display asks for: the results, calculated when they are not there.
    ASSERT_TRUE(QMCalcDriver(false, 1));
    ASSERT_TRUE(GetQMProjectionValid(1));
    EXPECT_EQ(GetQMLifeTableNum(1), 10);
    EXPECT_EQ(GetQMModelLifeFileName(1), "WPP2019_" + std::to_string(code));
    const auto pop = [](int year) { return GetQMPop(1, year - 1980 + 1, 0, 0, 0); };
    const auto& release = testsupport::WppPopulations();
    EXPECT_NEAR(pop(1980), release.at({code, 1980}) * 1000, 1e-6 * pop(1980));
    for (int i = 0; i < 5; ++i) {
      const double published = release.at({code, years[i]}) * 1000;
      errors[i].emplace_back(100 * (pop(years[i]) - published) / published, name);
    }
    // Fertility and life expectancy of every year are the simplified projection's medium variants, also
    // after a calculation in which family planning took part.
    TTarnquilTFR tfr;
    TTarnquilLE le;
    ASSERT_TRUE(ReadTarnquilTFRAndLE(code, 1980, 71, tfr, le));
    // The life expectancy the pages show is the published one too (Display > Demography > Life expectancy).
    QM_TIndicatorValues shown;
    std::string title;
    GetQMIndicatorData(13, 1, 0, 0, 0, title, shown, 1, 71);
    for (int t = 1; t <= 71; ++t) {
      ASSERT_EQ(GetQMTFR(1, t), tfr(2, t)) << t;
      ASSERT_EQ(GetQMLE(1, t, 1), le(2, 1, t)) << t;
      ASSERT_EQ(GetQMLE(1, t, 2), le(2, 2, t)) << t;
      ASSERT_NEAR(shown(1, t, 1), le(2, 1, t), 1e-9) << t;
      ASSERT_NEAR(shown(1, t, 2), le(2, 2, t), 1e-9) << t;
    }
    CloseAllProjections();
  }
  ASSERT_EQ(errors[0].size(), 201u);
  const auto within = [](const std::vector<std::pair<double, std::string>>& e, double percent) {
    return std::count_if(e.begin(), e.end(), [&](const auto& x) { return std::fabs(x.first) <= percent; });
  };
  for (int i = 0; i < 5; ++i) {
    std::vector<std::pair<double, std::string>>& e = errors[i];
    std::sort(e.begin(), e.end());
    std::vector<double> size;
    for (const auto& x : e) size.push_back(std::fabs(x.first));
    std::sort(size.begin(), size.end());
    std::cout << years[i] << ": within 0.1 % " << within(e, 0.1) << ", 0.5 % " << within(e, 0.5) << ", 1 % "
              << within(e, 1) << ", 2 % " << within(e, 2) << " of " << e.size() << "; median of the size "
              << plat::FormatFixed(size[size.size() / 2], 0, 2) << ", 5th / 95th percentile "
              << plat::FormatFixed(e[e.size() / 20].first, 0, 2) << " / "
              << plat::FormatFixed(e[e.size() - 1 - e.size() / 20].first, 0, 2) << "; lowest";
    for (size_t k = 0; k < 3; ++k)
      std::cout << " " << e[k].second << " " << plat::FormatFixed(e[k].first, 0, 2);
    std::cout << "; highest";
    for (size_t k = e.size() - 3; k < e.size(); ++k)
      std::cout << " " << e[k].second << " " << plat::FormatFixed(e[k].first, 0, 2);
    std::cout << "\n";
    if (years[i] <= 2020) {
      EXPECT_GE(within(e, 1), 201 * 95 / 100 + 1) << years[i];
      EXPECT_EQ(within(e, 2), 201) << years[i];
    } else {
      EXPECT_GE(within(e, 2), 201 * 90 / 100 + 1) << years[i];
    }
  }
}

// Child survival is not part of the trend projections; a planner adds it with Edit > Projection. Its
// country inputs are of 2020: the years before keep the published life expectancy and mortality, and from
// 2020 on child survival's own child mortality is the projection's.
TEST_F(TrendProjectionsTest, ChildSurvivalAddedToATrendProjectionTakesOverFrom2020) {
  ASSERT_EQ(OpenTrendProjection(404, Doc("Kenya.PJN")), 1);
  ASSERT_TRUE(QMCalcDriver(false, 1));
  std::vector<double> imr;
  for (int t = 1; t <= 71; ++t) imr.push_back(GetQMIMR(1, t, 0));

  TPrjMngState manager(1);
  manager.FormActivate();
  manager.SetBoxChecked(GB_ModChildSurvival, true);
  ASSERT_TRUE(manager.ConfirmOK());
  ASSERT_TRUE(IsModuleActive(1, GB_ModChildSurvival));
  EXPECT_EQ(GetCSFirstYear(1) + GetCSCovBYIndex(1) - 1, 2020);
  ASSERT_TRUE(QMCalcDriver(false, 1));
  ASSERT_TRUE(GetCSProjectionValid(1));
  TTarnquilTFR tfr;
  TTarnquilLE le;
  ASSERT_TRUE(ReadTarnquilTFRAndLE(404, 1980, 71, tfr, le));
  for (int t = 1; t <= 40; ++t) {
    EXPECT_EQ(GetQMLE(1, t, 1), le(2, 1, t)) << t;
    EXPECT_EQ(GetQMLE(1, t, 2), le(2, 2, t)) << t;
    EXPECT_EQ(GetQMIMR(1, t, 0), imr[static_cast<size_t>(t - 1)]) << t;
  }
  for (int t = 41; t <= 71; ++t) EXPECT_EQ(QMIndIMRWithAIDS(1, t, 0), GetCSMR(1, 2, t)) << t;
  // The past is the trend projection's, the published one.
  for (int year : {1990, 2000, 2010}) {
    const double release = ReleasePopulation(404, year);
    EXPECT_NEAR(GetQMPop(1, year - 1980 + 1, 0, 0, 0), release, 0.01 * release) << year;
  }
}

TEST_F(TrendProjectionsTest, ATrendProjectionSavedAndReopenedKeepsItsData) {
  // The trend projections were written in English, with the labels that some files hold.
  LoadStrFile(testsupport::ShippedProgramFolder() + "ENGLISH.DCT");
  ASSERT_EQ(OpenTrendProjection(404, Doc("Mine.PJN")), 1);
  EXPECT_TRUE(GetGBDataChanged(1));
  EXPECT_EQ(GetVKGoal(1), 4);
  ASSERT_TRUE(SaveProjection(1));
  // The files are written under the projection's own name, as the trend projection holds them (the
  // demography file names its projection's title).
  for (const char* ext : {".QM", ".OKU", ".VK4"}) {
    std::string expected = testsupport::ReadFileBytes(Installed(std::string("Kenya") + ext));
    if (std::string(ext) == ".QM") {
      const size_t title = expected.find("\r\nKenya\r\n");
      ASSERT_NE(title, std::string::npos);
      expected.replace(title, 9, "\r\nMine\r\n");
    }
    EXPECT_EQ(testsupport::ReadFileBytes(Doc(std::string("Mine") + ext)), expected) << ext;
  }
  EXPECT_EQ(
      testsupport::ProjectionFileLines(Doc("Mine.PJN")),
      "Projection File Version 2.0\r\nVersion 3.56\r\nMine\r\n1 Mine.QM\r\n3 Mine.VK4\r\n4 Mine.OKU\r\n");
  const std::string saved = testsupport::ReadFileBytes(Doc("Mine.QM"));
  CloseAllProjections();

  ASSERT_TRUE(ReadProjectionFile(Doc("Mine.PJN")));
  ASSERT_EQ(GetGBFinalProj(), 1);
  EXPECT_EQ(GetGBFirstYear(), 1980);
  EXPECT_EQ(GetQMTarnquilData(1).CountryCode, 404);
  ASSERT_TRUE(SaveProjection(1));
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("Mine.QM")), saved);
}

}  // namespace
