/*
 * Checks the list of trend projections from the file on disk to the installed projection. A test
 * writes a country list and, where needed, an address and archives under the fixture's temporary
 * root, then builds a TTrendPrjState, which reads the list as it is constructed. Downloading or
 * confirming then fetches archives from a folder that stands in for the server, or from the
 * program folder when no address is set, compares them with the list's checksums, unpacks them and
 * stamps the list. Messages are announced to the presenter before the call that shows them.
 */
#include "shell/core/trend_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/tests/module_fakes.h"
#include "platform/core/atomic_file.h"
#include "platform/core/sha256.h"
#include "shell/core/downloads.h"
#include "testsupport/zip_fixtures.h"

namespace {

namespace fs = std::filesystem;

// Three heading lines come before the countries, and stamping has to leave them as they are.
constexpr const char* kHeader =
    "ISO Code,Country Name,Trend File,First Year,Final Year,Posted Year,Posted Month,Posted Day,SHA-256\r\n"
    "heading 2\r\nheading 3\r\n";

// The posted date is fields six to eight and the checksum field nine. Blanks around a field go,
// while quotes and the commas inside them stay. Fields after the ninth are dropped, and a short
// line is filled up with empty fields as far as the date: "5,Short" gets three before 2024,3,7 and
// no checksum.
TEST(TrendFiles, StampKeepsEveryFieldInItsPlace) {
  const plat::DateTime today{2024, 3, 7};
  struct Case {
    const char* line;
    const char* stamped;
  };
  const Case cases[] = {
      {"410, \"Korea, Republic of\" ,Korea.PJN,1970,2030,2019,05,01,ab12",
       "410,\"Korea, Republic of\",Korea.PJN,1970,2030,2024,3,7,ab12"},
      {"1,\"Say \"\"Hi\"\"\",\"a,b.PJN\",2000,2050,2019,5,1",
       "1,\"Say \"\"Hi\"\"\",\"a,b.PJN\",2000,2050,2024,3,7"},
      {"4,Model A,A.PJN,1980,2030,2018,1,2,ff,extra,more", "4,Model A,A.PJN,1980,2030,2024,3,7,ff"},
      {"5,Short", "5,Short,,,,2024,3,7"},
  };
  for (const Case& c : cases) EXPECT_EQ(StampTrendDownloadDate(c.line, today), c.stamped) << c.line;
}

class TrendFilesTest : public fakes::FrameworkTest {
protected:
  // The downloader is registered as a bare pointer to a member. The member exists before the
  // constructor's body runs and outlives the destructor's body, so the pointer is taken back while
  // it is still valid.
  TrendFilesTest() { SetGBDownloader(&mirror); }
  ~TrendFilesTest() override { SetGBDownloader(nullptr); }

  std::string Trend(const std::string& relative) const {
    return folders.SettingsDir() + "TrendFiles/" + relative;
  }
  void WriteList(const std::string& countries) {
    folders.Root().WriteFile("settings/TrendFiles/TrendCountryMst.csv", kHeader + countries);
  }
  // Rewrites the whole settings file, so the address is the only setting in it. An empty address
  // makes the program folder the source of the archives.
  void SetEndpoint(const std::string& url) {
    folders.Root().WriteFile("settings/HALVORIN.INI", "[GB_SETTINGS]\r\nTrendFilesURL=" + url + "\r\n");
  }
  // The archive of a trend projection on the mirror; answers its checksum.
  std::string MirrorArchive(const std::string& name, const std::vector<testsupport::RawZipEntry>& entries) {
    const std::string dir = folders.Root().Str() + "mirror/HalvorinUpdate/TrendFiles/";
    fs::create_directories(dir);
    testsupport::WriteRawZip(dir + name, entries);
    return plat::Sha256FileHex(dir + name);
  }
  // Two files, so that a test can see that more than the .PJN file is unpacked.
  static std::vector<testsupport::RawZipEntry> Projection(const std::string& base) {
    return {{base + ".PJN", "Projection File Version 2.0\r\n"}, {base + ".QM", "demography"}};
  }
  std::string ListText() { return plat::ReadWholeFile(Trend("TrendCountryMst.csv")); }

  GB_TFolderDownloader mirror{folders.Root().Str() + "mirror"};
};

TEST_F(TrendFilesTest, TheListMarksWhatIsMissingAndSelectsTheGivenCountry) {
  WriteList("100,Model A,A.PJN,1980,2030,2019,5,1,x\r\n\r\n200,\"Model, B\",B.PJN,1970,2025,2019,5,1,x\r\n");
  // The list says A.PJN: a file whose name differs only in case counts as being here, so Model A
  // gets no asterisk.
  folders.Root().WriteFile("settings/TrendFiles/a.pjn", "here");
  TTrendPrjState s(200);
  EXPECT_EQ(s.Entries, (std::vector<std::string>{"Model A", "Model, B*"}));
  EXPECT_EQ(s.Selected, 1);
  EXPECT_EQ(s.FirstYrLab, T(1492) + ": 1970");
  EXPECT_EQ(s.FinalYrLab, T(1493) + ": 2025");
  // Holds the positions in Entries of the projections that are missing, counted from 0. Model A is
  // here, so only position 1 is left.
  EXPECT_EQ(s.countryIndices, std::vector<int>{1});
  EXPECT_EQ(s.InternetNote, T(4921));
  EXPECT_TRUE(s.DownloadVisible);
  EXPECT_TRUE(s.OkEnabled);
  s.Select(0);
  EXPECT_EQ(s.FirstYrLab, T(1492) + ": 1980");

  // No match selects the first; with every projection here nothing is offered for download.
  folders.Root().WriteFile("settings/TrendFiles/B.PJN", "here");
  TTrendPrjState all(999);
  EXPECT_EQ(all.Selected, 0);
  EXPECT_EQ(all.Entries, (std::vector<std::string>{"Model A", "Model, B"}));
  EXPECT_EQ(all.InternetNote, "");
  EXPECT_FALSE(all.DownloadVisible);
}

TEST_F(TrendFilesTest, AnEmptyListOffersNeitherOkNorDownloading) {
  // The first pass has no list file at all, the second one with headings but no countries. Both
  // must end in the same state, with -1 for no selection.
  for (const std::string& list : {std::string(), std::string("x")}) {
    if (list.empty())
      fs::remove(Trend("TrendCountryMst.csv"));
    else
      WriteList("");
    TTrendPrjState s(0);
    EXPECT_TRUE(s.Entries.empty());
    EXPECT_EQ(s.Selected, -1);
    EXPECT_FALSE(s.OkEnabled);
    EXPECT_FALSE(s.DownloadVisible);
    EXPECT_EQ(s.InternetNote, T(3969));
    EXPECT_EQ(s.FirstYrLab, "");
    EXPECT_FALSE(s.ConfirmOK());
    s.DownloadTrendFiles(true);
    EXPECT_TRUE(mirror.Requests().empty());
  }
}

TEST_F(TrendFilesTest, EveryLineIsOfferedThatNamesAPlainFile) {
  std::string countries;
  for (int i = 1; i <= 250; ++i)
    countries +=
        std::to_string(i) + ",Model " + std::to_string(i) + ",m" + std::to_string(i) + ".PJN,1980,2030\r\n";
  // A file name with a folder in it, whether it leads up or down, drops its line from the list.
  // The 250 others stay although they end after the final year, with neither posted date nor
  // checksum.
  countries += "900,Elsewhere,../x.PJN,1980,2030\r\n901,Below,sub/x.PJN,1980,2030\r\n";
  WriteList(countries);
  TTrendPrjState s(250);
  ASSERT_EQ(s.Entries.size(), 250u);
  EXPECT_EQ(s.Entries.back(), "Model 250*");
  EXPECT_EQ(s.Selected, 249);
  EXPECT_EQ(s.countryIndices.size(), 250u);
}

TEST_F(TrendFilesTest, DownloadingAllUnpacksWhatPassedItsCheckAndStampsThoseLines) {
  // The address ends in a slash here and has none in other tests. Both give the same request,
  // without a doubled slash.
  SetEndpoint("https://trend.example/");
  const std::string sumA = MirrorArchive("A.ZIP", Projection("A"));
  MirrorArchive("C.ZIP", Projection("C"));  // on the server, but not the archive the list vouches for
  WriteList("100,Model A,A.PJN,1980,2030,2019,5,1," + sumA + "\r\n" +
            "200,\"Model, B\",B.PJN,1980,2030,2019,5,1,x\r\n" +  //
            "300,Model C,C.PJN,1980,2030,2019,5,1," + std::string(64, 'f') + "\r\n");
  // B is already here, so it is not requested and its line keeps its date, even though it is the
  // selected country.
  folders.Root().WriteFile("settings/TrendFiles/B.PJN", "here");
  // The stamp takes its day from this clock, which has to be fixed before the download for the
  // list to read 2024,3,7.
  const plat::ScopedFixedClock clock({2024, 3, 7});
  TTrendPrjState s(200);
  // The dialog shows the new marks before the message that says the files are here.
  std::vector<std::string> behindTheMessage;
  s.Changed = [&] { behindTheMessage = s.Entries; };
  presenter.Expect(T(3967) + "\nC.ZIP", 1, false, T(1360)).Expect(T(2320), 1, false, T(2321));
  s.DownloadTrendFiles(true);
  EXPECT_EQ(behindTheMessage, s.Entries);
  EXPECT_EQ(mirror.Requests(),
            (std::vector<std::string>{"https://trend.example/HalvorinUpdate/TrendFiles/A.ZIP",
                                      "https://trend.example/HalvorinUpdate/TrendFiles/C.ZIP"}));
  EXPECT_EQ(plat::ReadWholeFile(Trend("A.QM")), "demography");
  EXPECT_FALSE(fs::exists(Trend("C.PJN")));
  EXPECT_FALSE(fs::exists(Trend("A.ZIP")));
  // Only the line of the archive that was unpacked gets the new date. C failed its checksum, so it
  // keeps 2019,5,1 and its asterisk.
  EXPECT_EQ(ListText(), std::string(kHeader) + "100,Model A,A.PJN,1980,2030,2024,3,7," + sumA + "\r\n" +
                            "200,\"Model, B\",B.PJN,1980,2030,2019,5,1,x\r\n" +
                            "300,Model C,C.PJN,1980,2030,2019,5,1," + std::string(64, 'f') + "\r\n");
  EXPECT_EQ(s.Entries, (std::vector<std::string>{"Model A", "Model, B", "Model C*"}));
  EXPECT_EQ(s.Selected, 1);
}

// B.ZIP is not on the mirror. A.ZIP is there and matches its checksum, yet it is not unpacked
// either: one archive not found stops the run before anything is installed, and the list stays as
// it was.
TEST_F(TrendFilesTest, AnArchiveNotFoundUnpacksNothingThatRun) {
  SetEndpoint("https://trend.example");
  const std::string sumA = MirrorArchive("A.ZIP", Projection("A"));
  WriteList("100,Model A,A.PJN,1980,2030,2019,5,1," + sumA +
            "\r\n200,Model B,B.PJN,1980,2030,2019,5,1,x\r\n");
  const std::string before = ListText();
  TTrendPrjState s(100);
  presenter.Expect(T(2323), 1, false, T(1360));
  s.DownloadTrendFiles(true);
  EXPECT_FALSE(fs::exists(Trend("A.PJN")));
  EXPECT_EQ(ListText(), before);
  // The archives fetched before the run stopped must not stay behind under their temporary names.
  for (const auto& e : fs::directory_iterator(Trend("")))
    EXPECT_EQ(e.path().filename().string().find(".download"), std::string::npos);
}

TEST_F(TrendFilesTest, HostileArchivesAndInsecureAddressesFetchNothingOutside) {
  // The checksum is the archive's own, so it is the entry's path that gets this archive refused.
  const std::string sum = MirrorArchive("A.ZIP", {{"A.PJN", "p"}, {"../../escaped", "x"}});
  WriteList("100,Model A,A.PJN,1980,2030,2019,5,1," + sum + "\r\n");
  TTrendPrjState s(100);
  // The address is read again at each download: s was built before this one was set and still
  // refuses it for not being https, before any request goes out.
  SetEndpoint("http://trend.example");
  EXPECT_EQ(TTrendPrjState(100).InternetNote, T(2329));
  presenter.Expect(T(3968), 1, false, T(1360));
  s.DownloadTrendFiles(true);
  EXPECT_TRUE(mirror.Requests().empty());

  SetEndpoint("https://trend.example");
  presenter.Expect(T(3961) + "\n../../escaped", 1, false, T(1360)).Expect(T(2320), 1, false, T(2321));
  s.DownloadTrendFiles(true);
  // One entry that leads out of the folder refuses the whole archive, so the ordinary A.PJN beside
  // it is not unpacked either.
  EXPECT_FALSE(fs::exists(Trend("A.PJN")));
  EXPECT_FALSE(fs::exists(folders.SettingsDir() + "escaped"));
  EXPECT_FALSE(fs::exists(folders.Root().Str() + "escaped"));
  EXPECT_EQ(s.Entries, std::vector<std::string>{"Model A*"});
}

TEST_F(TrendFilesTest, WithoutAnAddressTheProgramsOwnArchivesAreInstalled) {
  // The program folder's archives, as the build makes them; one that its line does not vouch for, and
  // one the program folder does not hold.
  const std::string shipped = folders.ProgramDir() + "TrendFiles/";
  fs::create_directories(shipped);
  testsupport::WriteRawZip(shipped + "A.ZIP", Projection("A"));
  testsupport::WriteRawZip(shipped + "B.ZIP", Projection("B"));
  WriteList("100,Model A,A.PJN,1980,2030,2019,5,1," + plat::Sha256FileHex(shipped + "A.ZIP") + "\r\n" +
            "200,Model B,B.PJN,1980,2030,2019,5,1," + std::string(64, '0') + "\r\n");
  const plat::ScopedFixedClock clock({2024, 3, 7});
  // A temporary archive from an earlier run is removed by the next one, as checked below.
  folders.Root().WriteFile("settings/TrendFiles/.download-7.zip", "left by a run that was cut short");
  TTrendPrjState s(100);
  EXPECT_EQ(s.InternetNote, T(4921));
  presenter.Expect(T(3967) + "\nB.ZIP", 1, false, T(1360)).Expect(T(4923), 1, false, T(1494));
  s.DownloadTrendFiles(true);
  EXPECT_FALSE(fs::exists(Trend(".download-7.zip")));
  EXPECT_TRUE(mirror.Requests().empty());
  EXPECT_EQ(plat::ReadWholeFile(Trend("A.QM")), "demography");
  EXPECT_FALSE(fs::exists(Trend("B.PJN")));
  EXPECT_TRUE(fs::exists(shipped + "A.ZIP"));  // the program's copy stays
  EXPECT_EQ(s.Entries, (std::vector<std::string>{"Model A", "Model B*"}));

  // An archive the program folder does not hold: nothing is unpacked that run.
  fs::remove(shipped + "A.ZIP");
  fs::remove(Trend("A.PJN"));
  TTrendPrjState missing(100);
  presenter.Expect(T(4922), 1, false, T(1360));
  // Confirming tries to install the missing projection. When that fails the message is shown, but
  // the dialog is still answered with OK.
  EXPECT_TRUE(missing.ConfirmOK());
  EXPECT_FALSE(fs::exists(Trend("A.PJN")));
}

TEST_F(TrendFilesTest, OkHandsOverTheCountryAndFetchesOnlyANewerArchive) {
  SetEndpoint("https://trend.example");
  const std::string sum = MirrorArchive("A.ZIP", {{"A.PJN", "from the server"}});
  // The mirror's archive is a month old and the line says posted in 2099, so the archive is the
  // older of the two whatever day the test runs.
  fs::last_write_time(folders.Root().Str() + "mirror/HalvorinUpdate/TrendFiles/A.ZIP",
                      fs::file_time_type::clock::now() - std::chrono::hours(24 * 30));
  WriteList("100,Model A,A.PJN,1980,2030,2099,1,1," + sum + "\r\n");
  folders.Root().WriteFile("settings/TrendFiles/A.PJN", "already here");
  TTrendPrjState s(100);
  ASSERT_TRUE(s.ConfirmOK());
  // One request is made, but the older archive does not replace the projection that is here.
  EXPECT_EQ(mirror.Requests().size(), 1u);
  EXPECT_EQ(plat::ReadWholeFile(Trend("A.PJN")), "already here");
  EXPECT_EQ(s.trendProjName, Trend("A.PJN"));
  EXPECT_EQ(s.countryCode, 100);
  EXPECT_EQ(s.countryName, "Model A");
  EXPECT_EQ(s.prjFirstYr, 1980);
  EXPECT_EQ(s.prjFinalYr, 2030);

  // A projection that is not here is fetched whatever the archive's date.
  fs::remove(Trend("A.PJN"));
  TTrendPrjState missing(100);
  ASSERT_TRUE(missing.ConfirmOK());
  EXPECT_EQ(mirror.Requests().size(), 2u);
  EXPECT_EQ(plat::ReadWholeFile(Trend("A.PJN")), "from the server");

  // Without an address the program's own archive, as old as its posting, is not taken again; nothing is
  // said.
  SetEndpoint("");
  const std::string shipped = folders.ProgramDir() + "TrendFiles/A.ZIP";
  fs::create_directories(folders.ProgramDir() + "TrendFiles");
  testsupport::WriteRawZip(shipped, {{"A.PJN", "from the program"}});
  WriteList("100,Model A,A.PJN,1980,2030,2099,1,1," + plat::Sha256FileHex(shipped) + "\r\n");
  EXPECT_TRUE(TTrendPrjState(100).ConfirmOK());
  EXPECT_EQ(plat::ReadWholeFile(Trend("A.PJN")), "from the server");
}

// The years of the open projection are compared when OK is pressed, so the same state is refused
// with 2035 and accepted once the final year is 2030. The message names the open projection's
// years, not those of the list.
TEST_F(TrendFilesTest, YearsThatDifferFromTheOpenProjectionsKeepTheDialogOpen) {
  EXPECT_EQ(TrendYearsMismatchText(1985, 2035), T(2324) + " " + T(2325) + " 1985, " + T(2326) + " 2035. ");
  WriteList("100,Model A,A.PJN,1980,2030,2019,5,1,x\r\n");
  folders.Root().WriteFile("settings/TrendFiles/A.PJN", "here");
  SetGBFirstYear(1980);
  SetGBFinalYear(2035);
  TTrendPrjState s(100);
  presenter.Expect(TrendYearsMismatchText(1980, 2035), 1, false, T(1360));
  EXPECT_FALSE(s.ConfirmOK());
  SetGBFinalYear(2030);
  EXPECT_TRUE(s.ConfirmOK());
  // The years are program-wide and not part of the fixture, so they are put back for the tests
  // that follow.
  SetGBFirstYear(0);
  SetGBFinalYear(0);
}

}  // namespace

namespace {

TEST_F(TrendFilesTest, TheShippedListReplacesTheUsersAtStartAndListsEveryCountry) {
  // Only the .csv files are copied, so no projection is here and the first country carries an
  // asterisk.
  testsupport::CopyShippedFolder(folders.ProgramDir(), "TrendFiles", {".csv"});
  WriteList("100,Model A,A.PJN,1980,2030,2019,5,1,x\r\n");
  // Has to run before the state is built, which reads the list only then. The user's single line
  // for Model A is gone afterwards.
  RefreshTrendCountryList();
  TTrendPrjState s(0);
  EXPECT_EQ(s.Entries.size(), 201u);
  EXPECT_EQ(s.Entries.front(), "Afghanistan*");
  EXPECT_TRUE(s.OkEnabled);
  EXPECT_EQ(s.InternetNote, T(4921));
}

}  // namespace
