// The settings object: INI defaults and round trip, projection table and recent list, folders, the
// trend-country list, the sample-projection offer, status-bar helpers.

#include "framework/settings.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/language.h"
#include "platform/core/errors.h"
#include "platform/core/fpu.h"
#include "platform/core/ini_file.h"
#include "testsupport/test_env.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own program, settings and documents folders. CreateGBVariables is left to
// the tests, because many must prepare the INI file or the look before the settings are loaded.
class SettingsTest : public ::testing::Test {
protected:
  // Members are built before this body runs, so the folders exist when the dictionary is written.
  // Its texts read as their number, as in "#1886", which lets tests name a text without depending
  // on a language.
  SettingsTest() { LoadStrFile(testsupport::WriteNumberedDictionary(folders.ProgramDir())); }
  // Runs while the folder member is still alive, which matters because freeing the settings writes
  // the INI file. It also runs after tests that have freed the settings already or never created
  // them, so a repeated call must be harmless.
  ~SettingsTest() override {
    FreeGBVariables();
    FreeStrFile();
  }
  // SettingsDir() ends with a separator, so the name is simply appended.
  std::string IniPath() const { return folders.SettingsDir() + "HALVORIN.INI"; }
  // Fills slots from 1 upward: files[0] becomes slot 1. The count is set as well, since slots
  // beyond it read as empty.
  void OpenSlots(const std::vector<GB_TPrjFileRec>& files) {
    SetGBFinalProj(static_cast<int>(files.size()));
    for (size_t i = 0; i < files.size(); ++i) SetGBPrjFile(static_cast<int>(i) + 1, files[i]);
  }

  // Declaration order matters: members are destroyed in reverse, so the presenter is withdrawn
  // before it dies and the folders go last.
  testsupport::ScopedProgramFolders folders;
  // A dialog that no test has scripted ends up as a test failure.
  GB_TScriptedPresenter presenter{[](const std::string& s) { ADD_FAILURE() << s; }};
  GB_TScopedPresenter scoped{presenter};
};

TEST_F(SettingsTest, MissingIniGivesTheDefaultsAndExitWritesEveryKey) {
  CreateGBVariables();
  EXPECT_EQ(GetGBLanguage(), 1);
  EXPECT_EQ(GetGBPrjDir(), folders.DocumentsDir() + "Halvorin/DATA/");
  EXPECT_EQ(GetGBFontOPT(), 0);
  EXPECT_EQ(GetGBFont(), "Times New Roman");
  EXPECT_FALSE(GetGBReproject());
  EXPECT_EQ(GetGBColorStyle(), (TGB_ColorStyle{1, true}));
  EXPECT_TRUE(GetGBShowSampFilesDialog());
  EXPECT_TRUE(GetGBShowZuRNEditModeDialog());
  EXPECT_TRUE(GetGBUseZuRNEZMode());
  // This setting has a default but no key in the INI file; it is not among the twelve checked
  // below.
  EXPECT_TRUE(GetGBUseDecCoverageAlert());
  EXPECT_EQ(GetGBHintDuration(), 5);
  EXPECT_EQ(GetGBShowStartUP(), 1);
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_EQ(GetGBNumYears(), 0);
  EXPECT_FALSE(GetGBHalvSchedActive());
  EXPECT_EQ(GetGBLanguageFName(6), "Portuguese.DCT");
  // With no file to read, the recent list consists of four blank entries.
  for (int n = 1; n <= 4; ++n) {
    GB_TPrjFileRec h;
    GetGBPrjHistory(n, h);
    EXPECT_EQ(h, GB_TPrjFileRec{});
  }
  // Saving happens here and not in the setters, so the file can be inspected only after this call.
  FreeGBVariables();

  const plat::IniFile ini(IniPath());
  for (const char* key :
       {"Language", "ProjectionDir", "FontOpt", "Font", "Reproject", "Color", "ColorThreeD",
        "SampFilesDialogFlag", "ZuRNModeDialogFlag", "EZZuRNMode", "HintDuration", "StartupScreen"})
    EXPECT_TRUE(ini.ValueExists("GB_SETTINGS", key)) << key;
  // The exact count also catches a key that is written but not listed above.
  EXPECT_EQ(ini.ReadSection("GB_SETTINGS").size(), 12u);
  // A blank entry is stored as a lone comma, the separator between an empty file name and an empty
  // title. The fallback "?" tells a missing key from a stored one.
  for (const char* key : {"1", "2", "3", "4"}) EXPECT_EQ(ini.ReadString("GB_PrjHistory", key, "?"), ",");
  EXPECT_EQ(ini.ReadString("GB_SETTINGS", "Reproject", ""), "0");
  EXPECT_EQ(ini.ReadString("GB_SETTINGS", "ColorThreeD", ""), "1");
}

TEST_F(SettingsTest, EveryKeyRoundTripsAndOtherSectionsStay) {
  testsupport::TempDir any;
  // The folder has to exist before the stream opens the file, because CreateGBVariables has not
  // run yet.
  fs::create_directories(folders.SettingsDir());
  { std::ofstream(IniPath()) << "[XW_SETTINGS]\r\nKESSO Data Dct=/x/XWDATA.DCT\r\n"; }
  CreateGBVariables();
  // Each value set here differs from its default, for example language 5 against 1, so a key that
  // is not saved or not read comes back as the default and fails.
  SetGBLanguage(5);
  SetGBPrjDir(any.Str());
  SetGBFontOPT(2);
  SetGBFont("DejaVu Sans");
  SetGBReproject(true);
  SetGBColorStyle(TGB_ColorStyle{4, false});
  SetGBShowSampFilesDialog(false);
  SetGBShowZuRNEditModeDialog(false);
  SetGBUseZuRNEZMode(false);
  SetGBHintDuration(-1);
  SetGBShowStartUP(0);
  // Titles and file names holding commas and quotes come back whole.
  OpenSlots({{"/p/a.PJN", "Region A, B"}, {"/p/Dir, x/b.PJN", "Say \"hi\""}, {"/p/c.PJN", " padded "}});
  // Each push goes to the top, so the list read back later is slot 3, 2, 1 and then a blank.
  PushPrjHistory(1);
  PushPrjHistory(2);
  PushPrjHistory(3);
  FreeGBVariables();

  // A second settings object reads what the first one saved.
  CreateGBVariables();
  EXPECT_EQ(GetGBLanguage(), 5);
  EXPECT_EQ(GetGBPrjDir(), any.Str());
  EXPECT_EQ(GetGBFontOPT(), 2);
  EXPECT_EQ(GetGBFont(), "DejaVu Sans");
  EXPECT_TRUE(GetGBReproject());
  EXPECT_EQ(GetGBColorStyle(), (TGB_ColorStyle{4, false}));
  EXPECT_FALSE(GetGBShowSampFilesDialog());
  EXPECT_FALSE(GetGBShowZuRNEditModeDialog());
  EXPECT_FALSE(GetGBUseZuRNEZMode());
  EXPECT_EQ(GetGBHintDuration(), -1);
  EXPECT_EQ(GetGBShowStartUP(), 0);
  GB_TPrjFileRec h;
  GetGBPrjHistory(1, h);
  EXPECT_EQ(h, (GB_TPrjFileRec{"/p/c.PJN", " padded "}));
  GetGBPrjHistory(2, h);
  EXPECT_EQ(h, (GB_TPrjFileRec{"/p/Dir, x/b.PJN", "Say \"hi\""}));
  GetGBPrjHistory(3, h);
  EXPECT_EQ(h, (GB_TPrjFileRec{"/p/a.PJN", "Region A, B"}));
  GetGBPrjHistory(4, h);
  EXPECT_EQ(h, GB_TPrjFileRec{});
  FreeGBVariables();
  // A section belonging to someone else must survive two rounds of loading and saving.
  EXPECT_EQ(plat::IniFile(IniPath()).ReadString("XW_SETTINGS", "KESSO Data Dct", ""), "/x/XWDATA.DCT");
}

TEST_F(SettingsTest, ReadingAnOlderFileCutsAnUnquotedTitleAtItsComma) {
  fs::create_directories(folders.SettingsDir());
  // Without quotes the title's comma acts as a separator: the line splits into the path, "Region
  // A" and " B", and the third piece is dropped. The second key holds only the separator and reads
  // as blank.
  std::ofstream(IniPath()) << "[GB_PrjHistory]\r\n1=C:\\p\\a.PJN,Region A, B\r\n2=,\r\n";
  CreateGBVariables();
  GB_TPrjFileRec h;
  GetGBPrjHistory(1, h);
  EXPECT_EQ(h, (GB_TPrjFileRec{"C:\\p\\a.PJN", "Region A"}));
  GetGBPrjHistory(2, h);
  EXPECT_EQ(h, GB_TPrjFileRec{});
}

TEST_F(SettingsTest, AFileListedTwiceInTheRecentListIsReadOnce) {
  fs::create_directories(folders.SettingsDir());
  // Entry 3 names the same file as entry 1 once the doubled slash is collapsed and case is
  // ignored. The first one wins, C moves up from 4 to 3, and the last place is blank.
  std::ofstream(IniPath()) << "[GB_PrjHistory]\r\n1=/p/a.PJN,A\r\n2=/p/b.PJN,B\r\n3=/p//A.pjn,A again\r\n"
                              "4=/p/c.PJN,C\r\n";
  CreateGBVariables();
  std::vector<std::string> names;
  for (int n = 1; n <= GB_NumHistory; ++n) {
    GB_TPrjFileRec h;
    GetGBPrjHistory(n, h);
    names.push_back(h.FName);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"/p/a.PJN", "/p/b.PJN", "/p/c.PJN", ""}));
  // Removal ignores case too and reports whether an entry was found, so the second attempt returns
  // false.
  EXPECT_TRUE(RemovePrjHistory("/P/B.pjn"));
  EXPECT_FALSE(RemovePrjHistory("/p/b.PJN"));
  GB_TPrjFileRec h;
  // Removal leaves no gap: C moves up from place 3 to 2.
  GetGBPrjHistory(2, h);
  EXPECT_EQ(h.FName, "/p/c.PJN");
}

TEST_F(SettingsTest, IntegersOutsideTheirFieldTakeTheDefault) {
  fs::create_directories(folders.SettingsDir());
  // Each bad value fails differently: 8 is no accepted language, 256 is one more than a byte
  // holds, -1 is below zero, 200 is above 127, and abc is no number. One bad key does not disturb
  // the others.
  std::ofstream(IniPath()) << "[GB_SETTINGS]\r\nLanguage=8\r\nFontOpt=256\r\nColor=-1\r\nHintDuration=200\r\n"
                              "StartupScreen=abc\r\nReproject=2\r\nProjectionDir=rel/dir\r\n";
  CreateGBVariables();
  EXPECT_EQ(GetGBLanguage(), 1);
  EXPECT_EQ(GetGBFontOPT(), 0);
  EXPECT_EQ(GetGBColorStyle().Style, 1);
  EXPECT_EQ(GetGBHintDuration(), 5);
  EXPECT_EQ(GetGBShowStartUP(), 1);
  EXPECT_TRUE(GetGBReproject());                                        // any integer but 0 is true
  EXPECT_EQ(GetGBPrjDir(), (fs::current_path() / "rel/dir").string());  // expanded to a full path
}

TEST_F(SettingsTest, WithoutAUsableSettingsFolderTheDefaultsStandAndNothingIsWritten) {
  testsupport::TempDir root;
  // A regular file stands where a parent folder would be needed, so creating the settings folder
  // fails whatever the user's rights are.
  const std::string blocker = root.WriteFile("file", "x");
  ::setenv("HALVORIN_SETTINGS_DIR", (blocker + "/sub").c_str(), 1);  // cannot be created under a file
  CreateGBVariables();
  EXPECT_EQ(GetGBLanguage(), 1);
  // Leaves a changed value to save, so that freeing has something to write and must cope quietly
  // when it cannot.
  SetGBLanguage(3);
  FreeGBVariables();
  EXPECT_FALSE(fs::exists(blocker + "/sub"));
}

TEST_F(SettingsTest, DeveloperModeOnlyForAnExactFirstParameter) {
  // The match is exact: lower case, a trailing blank or a second position does not count. The list
  // starts with the first parameter, not with the program name.
  const struct {
    std::vector<std::string> args;
    bool on;
  } cases[] = {{{}, false}, {{"/D"}, true}, {{"/d"}, false}, {{"/D "}, false}, {{"x", "/D"}, false}};
  for (const auto& c : cases) {
    CreateGBVariables(c.args);
    EXPECT_EQ(GetGBDeveloperMode(), c.on) << (c.args.empty() ? "(none)" : c.args[0]);
    // Each case needs a fresh object, since the parameters are handed over at creation.
    FreeGBVariables();
  }
}

TEST_F(SettingsTest, HintDurationSetsTheHidePauseOfTheLook) {
  GB_TRecordingLook look;
  // Installed before the settings are created, because loading them already applies the style and
  // the pause.
  GB_IApplicationLook* previous = SetGBApplicationLook(&look);
  fs::create_directories(folders.SettingsDir());
  std::ofstream(IniPath()) << "[GB_SETTINGS]\r\nHintDuration=7\r\nColor=5\r\nColorThreeD=0\r\n";
  CreateGBVariables();
  ASSERT_FALSE(look.hintPauses.empty());
  // Seconds become milliseconds: 7 gives 7000.
  EXPECT_EQ(look.hintPauses.back(), 7000);
  ASSERT_FALSE(look.styles.empty());
  // Color 5 depends on the 3D flag: with ColorThreeD=0 it is WindowsXP, with the flag set it would
  // be Whidbey.
  EXPECT_EQ(look.styles.back(), GB_TAppStyle::WindowsXP);
  SetGBHintDuration(-1);
  // -1 is passed on as it is, not multiplied to -1000.
  EXPECT_EQ(look.hintPauses.back(), -1);
  SetGBHintDuration(5);
  EXPECT_EQ(look.hintPauses.back(), 5000);
  // The setter raises for a value out of range, whereas the same kind of value in the INI file
  // quietly becomes the default.
  EXPECT_THROW(SetGBHintDuration(128), plat::ERangeError);
  const size_t styles = look.styles.size();
  SetGBAppStyle(9, true);  // unknown numbers leave the style alone
  EXPECT_EQ(look.styles.size(), styles);
  // The look is a local object, and the fixture's destructor still frees the settings after it is
  // gone, so the earlier look goes back first.
  SetGBApplicationLook(previous);
}

// A pure mapping that needs no settings object, hence no fixture. Style 5 is listed with both
// values of the 3D flag because they lead to different looks.
TEST(SettingsStyles, StyleNumbersMapToLooks) {
  const struct {
    int style;
    bool threeD;
    bool known;
    GB_TAppStyle look;
  } cases[] = {
      {0, true, true, GB_TAppStyle::Office2003Blue},   {1, false, true, GB_TAppStyle::Office2007Luna},
      {2, true, true, GB_TAppStyle::Office2003Olive},  {3, true, true, GB_TAppStyle::Office2007Silver},
      {4, true, true, GB_TAppStyle::Office2003Silver}, {5, true, true, GB_TAppStyle::Whidbey},
      {5, false, true, GB_TAppStyle::WindowsXP},       {6, true, false, GB_TAppStyle::Whidbey}};
  for (const auto& c : cases) {
    GB_TAppStyle look = GB_TAppStyle::Whidbey;
    EXPECT_EQ(GBAppStyleFor(c.style, c.threeD, look), c.known) << c.style;
    // For an unknown number only the false result counts; the look in that row is not compared.
    if (c.known) {
      EXPECT_EQ(look, c.look) << c.style;
    }
  }
}

TEST_F(SettingsTest, BaseNameAndTitleOfASlot) {
  CreateGBVariables();
  // The base name drops the folder, with either kind of slash, and everything from the first dot
  // on: "Country.2010.PJN" gives "Country", not "Country.2010".
  OpenSlots({{"C:\\p\\Country.2010.PJN", "Country"}, {"/home/u/My Data/Region.PJN", "Region"}});
  EXPECT_EQ(GetGBPrjBaseName(1), "Country");
  EXPECT_EQ(GetGBPrjBaseName(2), "Region");
  EXPECT_EQ(GetGBPrjName(2), "Region");
  // Slots beyond the open projections read as empty.
  SetGBPrjFile(3, {"/p/stale.PJN", "Stale"});
  EXPECT_EQ(GetGBPrjBaseName(3), "");
  EXPECT_EQ(GetGBPrjName(3), "");
  GB_TPrjFileRec rec;
  // The record is overwritten with blanks, so a caller never sees the stale entry stored above.
  GetGBPrjFile(3, rec);
  EXPECT_EQ(rec, GB_TPrjFileRec{});
}

TEST_F(SettingsTest, ModuleRecordsAndTheirBounds) {
  CreateGBVariables();
  OpenSlots({{"/p/a.PJN", "A"}});
  SetGBModRec(1, 3, GB_TModRec{1, "/p/a.VK4"});
  GB_TModRec rec;
  GetGBModRec(1, 3, rec);
  EXPECT_EQ(rec.Status, 1);
  EXPECT_EQ(rec.FName, "/p/a.VK4");
  // Module 4 was never given a record in this slot; an untouched record reads as status 2, not
  // active.
  GetGBModRec(1, 4, rec);
  EXPECT_EQ(rec.Status, 2);
  // Beyond the open projections: not active, whatever the table holds.
  SetGBModRec(2, 3, GB_TModRec{1, "/p/b.VK4"});
  GetGBModRec(2, 3, rec);
  EXPECT_EQ(rec.Status, 2);
  EXPECT_EQ(rec.FName, "");
  // Module ids end at 22 and slots run from 1 to 10. Numbers outside the table raise, unlike slot
  // 2 above, which lies inside the table but is not open and just reads as inactive.
  EXPECT_THROW(GetGBModRec(1, 23, rec), plat::ERangeError);
  EXPECT_THROW(GetGBModRec(0, 1, rec), plat::ERangeError);
  EXPECT_THROW(SetGBModRec(11, 1, rec), plat::ERangeError);
  EXPECT_THROW(SetGBFinalProj(11), plat::ERangeError);
  EXPECT_THROW(GetGBDataChanged(11), plat::ERangeError);
}

TEST_F(SettingsTest, HistoryPushMovesToTopWithoutDuplicatesAndDropsTheOldest) {
  CreateGBVariables();
  OpenSlots({{"/p/1.PJN", "one"},
             {"/p/2.PJN", "two"},
             {"/p/3.PJN", "three"},
             {"/p/4.PJN", "four"},
             {"/p/5.PJN", "five"}});
  // Joins the four file names with bars, blank places included, so one entry reads as the name
  // followed by three bars. This checks order and gaps in one comparison.
  auto files = [] {
    std::string s;
    for (int n = 1; n <= 4; ++n) {
      GB_TPrjFileRec h;
      GetGBPrjHistory(n, h);
      s += (n > 1 ? "|" : "") + h.FName;
    }
    return s;
  };
  PushPrjHistory(1);
  EXPECT_EQ(files(), "/p/1.PJN|||");
  // Pushing the projection that is already on top changes nothing.
  PushPrjHistory(1);
  EXPECT_EQ(files(), "/p/1.PJN|||");
  PushPrjHistory(2);
  PushPrjHistory(3);
  PushPrjHistory(4);
  EXPECT_EQ(files(), "/p/4.PJN|/p/3.PJN|/p/2.PJN|/p/1.PJN");
  PushPrjHistory(2);  // from the middle to the top
  EXPECT_EQ(files(), "/p/2.PJN|/p/4.PJN|/p/3.PJN|/p/1.PJN");
  PushPrjHistory(5);  // a fifth distinct projection pushes out the oldest
  EXPECT_EQ(files(), "/p/5.PJN|/p/2.PJN|/p/4.PJN|/p/3.PJN");
  // The title follows the slot: a renamed projection keeps one entry with its new title.
  SetGBPrjFile(3, {"/p/3.PJN", "three renamed"});
  // Entries are matched by file name, not by title. The entry moves from the last place to the top
  // and takes its new title from the slot.
  PushPrjHistory(3);
  GB_TPrjFileRec h;
  GetGBPrjHistory(1, h);
  EXPECT_EQ(h, (GB_TPrjFileRec{"/p/3.PJN", "three renamed"}));
  EXPECT_EQ(files(), "/p/3.PJN|/p/5.PJN|/p/2.PJN|/p/4.PJN");
}

TEST_F(SettingsTest, NumberOfYearsAndItsRange) {
  CreateGBVariables();
  EXPECT_EQ(GetGBNumYears(), 0);
  // While either year is 0 the count is 0 and not an error.
  SetGBFirstYear(2000);
  EXPECT_EQ(GetGBNumYears(), 0);  // one year still unset
  SetGBFinalYear(2050);
  // Both ends count: 2050 - 2000 + 1 = 51.
  EXPECT_EQ(GetGBNumYears(), 51);
  SetGBFinalYear(2254);
  // 2254 - 2000 + 1 = 255 is the largest count allowed. One year more makes 256 and raises.
  EXPECT_EQ(GetGBNumYears(), 255);
  SetGBFinalYear(2255);
  EXPECT_THROW(GetGBNumYears(), plat::ERangeError);
  SetGBFinalYear(1990);
  // A final year before the first one gives 1990 - 2000 + 1 = -9. The setters accept such a pair;
  // the error comes when the count is asked for.
  EXPECT_THROW(GetGBNumYears(), plat::ERangeError);
}

TEST_F(SettingsTest, RunningCalculationSet) {
  CreateGBVariables();
  SetGBModuleCalcBit(3, true);
  // 23 is not the id of a module, yet it is accepted: the set takes numbers up to 255, and only
  // 256 raises.
  SetGBModuleCalcBit(23, true);
  EXPECT_EQ(GetGBModuleCalcSet(), (GB_TModSet{3, 23}));
  SetGBModuleCalcBit(3, false);
  EXPECT_EQ(GetGBModuleCalcSet(), (GB_TModSet{23}));
  EXPECT_THROW(SetGBModuleCalcBit(256, true), plat::ERangeError);
}

TEST_F(SettingsTest, AccessorsNeedTheSettingsObject) {
  // CreateGBVariables is left out on purpose: without the settings object an accessor raises and
  // does not return a default.
  EXPECT_THROW(GetGBFirstYear(), plat::EError);
}

// --- trend-country list -----------------------------------------------------------------------------------

TEST_F(SettingsTest, TrendListIsKeptAtTheShippedVersionOrReplaced) {
  const std::string master = "Code,1.1\r\n1,Kenya\r\n";
  // The version is the second field of the first line. Blanks around it are ignored, so "Code, 1.1
  // " is kept, while an older version, a text or an empty line leads to replacement.
  const struct {
    const char* userFirstLine;  // nullptr: no user copy
    bool replaced;
  } cases[] = {{nullptr, true},    {"Code,1.1", false},         {"Code, 1.1 ", false},
               {"Code,1.0", true}, {"Code,Country Name", true}, {"Code,not a number", true},
               {"", true}};
  const std::string program = folders.ProgramDir();
  const std::string user = folders.SettingsDir() + "TrendFiles/TrendCountryMst.csv";
  fs::create_directories(program + "TrendFiles");
  std::ofstream(program + "TrendFiles/TrendCountryMst.csv", std::ios::binary) << master;
  for (const auto& c : cases) {
    // Each case starts without the copy left by the one before; removing a file that does not
    // exist is no error.
    fs::remove(user);
    if (c.userFirstLine) {
      fs::create_directories(fs::path(user).parent_path());
      // The row "2,Mine" makes the user's copy differ from the shipped one even at the same
      // version, so comparing the bytes tells kept from replaced.
      std::ofstream(user, std::ios::binary) << c.userFirstLine << "\r\n2,Mine\r\n";
    }
    CreateGBVariables();  // refreshes the list
    FreeGBVariables();
    const std::string now = testsupport::ReadFileBytes(user);
    EXPECT_EQ(now == master, c.replaced) << (c.userFirstLine ? c.userFirstLine : "(none)");
  }
}

// --- sample projections -----------------------------------------------------------------------------------

class SampleTest : public SettingsTest {
protected:
  // The base constructor has already run, so the folders and the dictionary are ready. The samples
  // cover each state: New is missing at the user's side, Newer is more recent there, Older is out
  // of date there.
  SampleTest() {
    from = folders.ProgramDir() + "DATA/";
    to = folders.DocumentsDir() + "Halvorin/DATA/";
    fs::create_directories(from);
    fs::create_directories(to);
    // The list holds one name per line. The blank line and the name leading out of the DATA folder
    // must not be offered.
    std::ofstream(folders.ProgramDir() + "SAMPLES.INI")
        << "New.PJN\r\nNewer.PJN\r\nOlder.PJN\r\n\r\n../Evil.PJN\r\n";
    Write(from + "New.PJN", "shipped");
    Write(from + "Newer.PJN", "shipped");
    Write(from + "Older.PJN", "shipped");
    Write(to + "Newer.PJN", "user's", +3600);  // the user's copy is newer: not offered
    Write(to + "Older.PJN", "user's", -3600);  // the user's copy is older: offered
    // Seen from DATA, "../Evil.PJN" leads here, so that entry of the list names a file that really
    // exists.
    Write(folders.ProgramDir() + "Evil.PJN", "outside");
    CreateGBVariables();
  }
  // Shifts the file's time relative to the moment of writing. A whole hour is far more than the
  // time between two writes or the resolution of file times, so the order of the copies is
  // certain.
  static void Write(const std::string& path, const std::string& text, int ageShiftSeconds = 0) {
    std::ofstream(path, std::ios::binary) << text;
    if (ageShiftSeconds)
      fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(ageShiftSeconds));
  }
  std::string from, to;
};

TEST_F(SampleTest, YesCopiesTheOfferedSamplesAndTheTickedBoxStopsTheQuestion) {
  // The answer has to be scripted before the call, since the presenter fails the test on an
  // unexpected dialog.
  presenter.Expect("#1886", GB_ButtonFirst, /*verified=*/true, "#1887");
  CheckUserDataDir();
  ASSERT_EQ(presenter.Shown().size(), 1u);
  EXPECT_TRUE(presenter.Shown()[0].HasVerification);
  EXPECT_EQ(presenter.Shown()[0].VerifyText, "#1885");
  EXPECT_EQ(presenter.Shown()[0].Buttons.size(), 2u);
  EXPECT_EQ(testsupport::ReadFileBytes(to + "New.PJN"), "shipped");
  // An out-of-date copy is overwritten, while the more recent one below keeps the user's content.
  EXPECT_EQ(testsupport::ReadFileBytes(to + "Older.PJN"), "shipped");
  EXPECT_EQ(testsupport::ReadFileBytes(to + "Newer.PJN"), "user's");
  EXPECT_FALSE(fs::exists(to + "Evil.PJN"));
  // The ticked box clears the setting that CheckUserDataDir consults before it asks.
  EXPECT_FALSE(GetGBShowSampFilesDialog());
}

TEST_F(SampleTest, NoCopiesNothingAndAsksAgainNextTime) {
  // The second button is No. The box stays unticked, so the setting remains on and the question
  // can come again.
  presenter.Expect("#1886", GB_ButtonSecond, /*verified=*/false);
  CheckUserDataDir();
  EXPECT_FALSE(fs::exists(to + "New.PJN"));
  EXPECT_EQ(testsupport::ReadFileBytes(to + "Older.PJN"), "user's");
  EXPECT_TRUE(GetGBShowSampFilesDialog());
}

TEST_F(SampleTest, NothingToOfferAsksNothing) {
  // New is now listed without a file to copy, and the next line makes Older two hours more recent
  // than the shipped one. With Newer already ahead, no candidate is left.
  fs::remove(from + "New.PJN");
  Write(to + "Older.PJN", "user's", +7200);
  CheckUserDataDir();  // the presenter fails the test on any dialog
  EXPECT_TRUE(presenter.Shown().empty());
}

TEST_F(SampleTest, TheSwitchedOffOfferIsNotMade) {
  // New and Older would both be offered in this setup, so the silence below is due to the setting
  // alone.
  SetGBShowSampFilesDialog(false);
  CheckUserDataDir();
  EXPECT_TRUE(fs::is_directory(to));
  EXPECT_TRUE(presenter.Shown().empty());
}

// --- status bar -------------------------------------------------------------------------------------------

TEST_F(SettingsTest, StatusBarHelpersWithAndWithoutABar) {
  CreateGBVariables();
  // Without a bar the helpers do nothing and raise nothing, and the text is not remembered: it
  // reads back as empty.
  SetStatusBarText("x");
  SetStatusBarProgress(50);
  UpdatePrjStatusPanel();
  EXPECT_EQ(GetStatusBarHeight(), 0);
  EXPECT_EQ(GetStatusBarText(), "");

  GB_TRecordingStatusSink bar(22);
  SetGBStatusBar(&bar);
  SetStatusBarText("Calculating");
  // Progress is limited to 100 before it reaches the bar, so 140 is recorded as 100.
  SetStatusBarProgress(140);
  EXPECT_EQ(GetStatusBarText(), "Calculating");
  EXPECT_EQ(GetStatusBarHeight(), 22);
  EXPECT_EQ(bar.progress, std::vector<int>{100});
  // No projection is open yet, which gives the empty first entry in the list below.
  UpdatePrjStatusPanel();
  OpenSlots({{"/p/Kenya.PJN", "K"}, {"/p/Ghana.2.PJN", "G"}});
  UpdatePrjStatusPanel();
  // The panel shows base names joined by commas, not titles: "Ghana.2.PJN" is cut at its first dot
  // to "Ghana".
  EXPECT_EQ(bar.projectionTexts, (std::vector<std::string>{"", "Kenya,Ghana"}));
  SetStatusBarText(std::string(300, 'a'));
  EXPECT_EQ(GetStatusBarText().size(), 255u);
  // 255 characters, not bytes: a Cyrillic text is neither cut short nor split inside a character.
  const std::string zhe = "\xD0\x96";
  std::string cyrillic;
  for (int i = 0; i < 300; ++i) cyrillic += zhe;
  SetStatusBarText(cyrillic);
  // Each of these letters takes two bytes in UTF-8, so the 600 bytes are cut to 510, which is 255
  // whole letters.
  EXPECT_EQ(GetStatusBarText(), cyrillic.substr(0, 2 * 255));
  // The bar is local to the test, so it is detached before it goes out of scope.
  SetGBStatusBar(nullptr);
}

TEST_F(SettingsTest, CalculationFlagsSurviveStatusUpdatesAndAreClearedAtTheStart) {
  CreateGBVariables();
  // A status bar whose painting meddles with the floating-point flags.
  struct MeddlingBar : GB_TRecordingStatusSink {
    // Clears the flags before recording the text, so a fault raised earlier survives only if
    // SetStatusBarText saves the flags and puts them back around this call.
    void SetText(const std::string& t) override {
      std::feclearexcept(FE_ALL_EXCEPT);
      GB_TRecordingStatusSink::SetText(t);
    }
  } bar;
  SetGBStatusBar(&bar);
  // Stands for a calculation that divided by zero just before it reports its progress.
  std::feraiseexcept(FE_DIVBYZERO);
  SetStatusBarText("year 2001");
  EXPECT_TRUE(plat::FpFaultRaised());
  // Does the opposite of the status update: it drops faults left over from before, so a new
  // calculation starts without them.
  RestoreGBFPUMask();
  EXPECT_FALSE(plat::FpFaultRaised());
  SetGBStatusBar(nullptr);
}

}  // namespace
