// The population-impact handler as the router reaches it through the real module table.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "modules/populationimpact/data/tests/xw_dct_fixture.h"
#include "modules/populationimpact/engine/xw_calc.h"
#include "modules/populationimpact/engine/xw_links.h"
#include "modules/populationimpact/file/xw_file.h"
#include "modules/populationimpact/handler/xw_module.h"
#include "platform/core/ini_file.h"

namespace xwtest {
namespace {

namespace fs = std::filesystem;

// Counts the calls the module makes on its display menu. The counters are the test's own
// variables, held by reference, because the module owns the menu through a unique_ptr and destroys
// it at mcFinalize; they must outlive every call on the menu.
class Menu : public XW_IDisplayMenu {
public:
  Menu(int& renamed, int& rebuilt) : renamed_(renamed), rebuilt_(rebuilt) {}
  void SetMenuNames() override { ++renamed_; }
  void RebuildMenu() override { ++rebuilt_; }

private:
  int& renamed_;
  int& rebuilt_;
};

// Puts a standard and a country dictionary in the program folder and starts the module with them.
// The tests then drive it by message codes and look at the slots, the loaded dictionary and the
// files it leaves.
class XWModuleTest : public qmmoduletest::QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    // Both files must exist before mcInit: its start-up search loads a dictionary at once and
    // answers 1 when none can be loaded.
    standard_ = WriteProgramFile("XW/XWDATA.DCT", DctText(CalculationSpec(false)));
    country_ = WriteProgramFile("XW/XWEGYPT.DCT", DctText(CalculationSpec(true)));
    ASSERT_EQ(Send(mcInit, 0).Result, 0);  // with the dictionaries of the calculations
  }
  void TearDown() override {
    // The hooks sit in a static object of the module and so outlast a test. The tests install
    // lambdas that capture their locals by reference, so the hooks are emptied before those could
    // be called again.
    SetXWModuleUIHooks({});
    QMModuleTest::TearDown();
  }

  // Answers the message as the handler left it, so a test can check Result. What data must point
  // to depends on the code: a std::string with the file name for mcReadFile and mcWriteFile, a
  // uint8_t flag for mcQueryChanged, a GB_TMenuItemPair for mcCreateDisplayMenu.
  GB_TModuleMsg Send(int code, int p, void* data = nullptr) {
    return qmmoduletest::SendToModule(GB_ModPopImpact, code, p, data);
  }
  std::string WriteProgramFile(const std::string& relative, const std::string& text) const {
    return folders_->Root().WriteFile("program/" + relative, text);
  }
  std::string UserIni() const { return folders_->SettingsDir() + "HALVORIN.INI"; }
  std::string ProgramIni() const { return folders_->ProgramDir() + "HALVORIN.INI"; }
  // Section and key must be spelled as the handler's kSection and kKey. An empty path gives a key
  // without a value, which the handler treats like a missing file.
  static std::string XwIni(const std::string& path) {
    return "[XW_SETTINGS]\r\nKESSO Data Dct=" + path + "\r\n";
  }
  // Announces the message of a dictionary that cannot be loaded; call it before the step that
  // fails.
  void ExpectDctFailure(const std::string& path) {
    presenter_->Expect(T(1098) + " " + path, GB_ButtonFirst, false, T(1360));
  }
  // A new projection 2000..2030 with the demography and population impact.
  int NewXWProjection(const std::string& name) {
    // The years 2000 to 2030 give the year indexes 1 to 31, which the tests below count on.
    const int p = NewProjection(name, 2000, 2030, {GB_ModPopImpact});
    EXPECT_TRUE(XWDataExists(p));
    return p;
  }

  std::string standard_, country_;
};

// Start-up tries the user's path, the program folder's and the standard dictionary in that order,
// skipping empty and repeated ones, and stops at the first that loads. For the choice that is
// gone, GONE.DCT fails with its message, the missing program INI gives no path, and the standard
// dictionary loads.
TEST_F(XWModuleTest, StartUpReadsTheUsersChoiceThenTheProgramFoldersThenTheDefault) {
  // The loaded name is expected as the file is spelled on disk, not as the INI file spells it.
  const std::string lowerCountry = folders_->ProgramDir() + "xw/xwegypt.dct";
  const struct {
    const char* what;
    std::string user, program;  // INI texts; empty: no file
    std::string loaded;
    std::string failed;  // the dictionary whose message is shown first
  } cases[] = {
      {"no settings files", "", "", standard_, ""},
      {"an empty value", XwIni(""), XwIni(""), standard_, ""},
      {"the program folder's choice", "", XwIni(country_), country_, ""},
      {"the user's choice before the program folder's", XwIni(country_), XwIni(standard_), country_, ""},
      {"a user's choice that is gone", XwIni(folders_->ProgramDir() + "XW/GONE.DCT"), "", standard_,
       folders_->ProgramDir() + "XW/GONE.DCT"},
      {"a name in another case", "", XwIni(lowerCountry), country_, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both INI files go first, since a case writes only those it names and would otherwise inherit
    // the choice of the case before.
    fs::remove(UserIni());
    fs::remove(ProgramIni());
    if (!c.user.empty()) folders_->Root().WriteFile("settings/HALVORIN.INI", c.user);
    if (!c.program.empty()) WriteProgramFile("HALVORIN.INI", c.program);
    if (!c.failed.empty()) ExpectDctFailure(c.failed);
    EXPECT_EQ(Send(mcInit, 0).Result, 0);
    EXPECT_EQ(GetXWDctFileName(), c.loaded);
  }
  // Without any dictionary the module, and so the program, does not start.
  fs::remove(UserIni());
  fs::remove(ProgramIni());
  fs::remove(standard_);
  // One message only: without INI files the standard path is the only one tried. The country
  // dictionary is still on disk, but start-up does not fall back to it.
  ExpectDctFailure(folders_->ProgramDir() + "XW/XWDATA.DCT");
  EXPECT_EQ(Send(mcInit, 0).Result, 1);
}

TEST_F(XWModuleTest, TheChoiceIsRememberedInTheUsersSettings) {
  // An unrelated section is there beforehand, to show that writing the choice keeps the rest of
  // the file.
  folders_->Root().WriteFile("settings/HALVORIN.INI", "[GB_SETTINGS]\r\nLanguage=1\r\n");
  ASSERT_TRUE(XWChooseDct(1));
  // The path is written at mcFinalize, before the dictionary is freed; with no dictionary loaded
  // nothing would be written.
  Send(mcFinalize, 0);
  const plat::IniFile ini(UserIni());
  EXPECT_EQ(ini.ReadString("XW_SETTINGS", "KESSO Data Dct", ""), country_);  // the path as it is on disk
  EXPECT_EQ(ini.ReadString("GB_SETTINGS", "Language", ""), "1");
  ASSERT_EQ(Send(mcInit, 0).Result, 0);
  EXPECT_EQ(GetXWDctFileName(), country_);

  // A read-only settings file is left alone; a missing one is made.
  ASSERT_TRUE(XWChooseDct(0));
  // The handler judges by the owner's write bit alone, so clearing it is enough. The standard
  // dictionary is loaded now, yet the file must go on naming the country one.
  fs::permissions(UserIni(), fs::perms::owner_read | fs::perms::group_read);
  Send(mcFinalize, 0);
  EXPECT_EQ(plat::IniFile(UserIni()).ReadString("XW_SETTINGS", "KESSO Data Dct", ""), country_);
  fs::permissions(UserIni(), fs::perms::owner_read | fs::perms::owner_write);
  fs::remove(UserIni());
  // The mcFinalize above freed the dictionary, so the module is started again before it can write
  // a choice. With the user's file gone it loads the standard one, and that path is what the new
  // file holds.
  ASSERT_EQ(Send(mcInit, 0).Result, 0);
  Send(mcFinalize, 0);
  EXPECT_EQ(plat::IniFile(UserIni()).ReadString("XW_SETTINGS", "KESSO Data Dct", ""), standard_);
  ASSERT_EQ(Send(mcInit, 0).Result, 0);
}

TEST_F(XWModuleTest, TheDictionaryChoice) {
  int shown = 0;
  XW_TModuleUIHooks hooks;
  hooks.ShowDctChoice = [&shown] { ++shown; };
  SetXWModuleUIHooks(hooks);
  Send(mcXWOptions, 0);
  EXPECT_EQ(shown, 1);
  // The item follows from the name of the loaded dictionary: 0 for the standard one, 1 for any
  // other.
  EXPECT_EQ(XWDctChoiceItem(), 0);

  // The other dictionary missing: its message, and the standard one stays.
  fs::rename(country_, country_ + ".away");
  ExpectDctFailure(country_);
  EXPECT_FALSE(XWChooseDct(1));
  EXPECT_EQ(GetXWDctFileName(), standard_);
  EXPECT_EQ(XWDctChoiceItem(), 0);
  fs::rename(country_ + ".away", country_);

  ASSERT_TRUE(XWChooseDct(1));
  EXPECT_EQ(XWDctChoiceItem(), 1);
  // The sector records now come from the country dictionary; in the shipped pair the second sector
  // has 12 variables in the standard one and 14 in this one.
  EXPECT_EQ(GetXWSecRec(2).NumVars, 14);

  // Not while a projection holds population-impact data.
  NewXWProjection("A");
  presenter_->Expect(T(1099), GB_ButtonFirst, false, T(1360));
  Send(mcXWOptions, 0);
  // Still 1: the refusal comes before the hook is called.
  EXPECT_EQ(shown, 1);
}

TEST_F(XWModuleTest, OnlyDemographiesBySingleYearsOfAge) {
  const int p = NewProjection("A", 2000, 2030);
  SetQMSingleYearProjection(p, false);
  std::string file = Doc("A.XWD");
  // Both codes check the demography before they create data or open the file, so A.XWD need not
  // exist and text 1093 is the only message.
  for (int code : {mcNewData, mcReadFile}) {
    presenter_->Expect(T(1093), GB_ButtonFirst, false, T(1360));
    EXPECT_EQ(Send(code, p, &file).Result, 1);
    EXPECT_FALSE(XWDataExists(p));
  }
}

TEST_F(XWModuleTest, ARefusedFileLeavesTheSlotEmpty) {
  const int p = NewXWProjection("A");
  SetXWVarData(p, 1, 1, 1, 12.5f);
  std::string file = Doc("A.XWD");
  ASSERT_EQ(Send(mcWriteFile, p, &file).Result, 0);
  EXPECT_EQ(Send(mcReadFile, p, &file).Result, 0);
  EXPECT_FLOAT_EQ(GetXWVarData(p, 1, 1, 1), 12.5f);

  // XWChooseDct does not look for open projections, only mcXWOptions does, so the dictionary can
  // be changed here while p holds data. The reader then finds another name on the file's third
  // line, and the handler frees the data object it had made.
  ASSERT_TRUE(XWChooseDct(1));  // the file names the standard dictionary
  presenter_->Expect(T(1100), GB_ButtonFirst, false, T(1360));
  EXPECT_EQ(Send(mcReadFile, p, &file).Result, 1);
  EXPECT_FALSE(XWDataExists(p));
}

// A value that is not finite in the first or the last year of a variable.
TEST_F(XWModuleTest, ASaveMeetingAValueThatIsNotFiniteKeepsTheFileSavedBefore) {
  const int p = NewXWProjection("A");
  // Indexes 1 and 31 are the two ends of the line of values. The cast to float keeps a NaN or an
  // infinity as it is.
  ExpectNonFiniteSavesRefused(GB_ModPopImpact, p,
                              {[p](double v) { SetXWVarData(p, 1, 1, 1, static_cast<float>(v)); },
                               [p](double v) { SetXWVarData(p, 1, 1, 31, static_cast<float>(v)); }},
                              [p] { SetXWDataChanged(p, true); });
}

TEST_F(XWModuleTest, ClosingAProjectionMovesTheLaterOnesDown) {
  for (const char* name : {"A", "B", "C"}) NewXWProjection(name);
  // A, B and C are in slots 1, 2 and 3; without B, C moves to slot 2 and slot 3 is left empty.
  Send(mcCloseData, 2);
  EXPECT_EQ(XWCountProjections(), 2);
  EXPECT_EQ(GetXWFileName(2), Doc("C.XWD"));
  EXPECT_FALSE(XWDataExists(3));
}

TEST_F(XWModuleTest, ALaterFinalYearKeepsTheValuesAndSavesEveryYear) {
  const int p = NewXWProjection("A");
  for (int y = 1; y <= 31; ++y) SetXWVarData(p, 1, 1, y, static_cast<float>(y));
  // The shared year is set before the message, because the handler takes the new final year from
  // there: 2035 - 2000 + 1 = 36 indexes.
  SetGBFinalYear(2035);
  Send(mcFinalYearChanged, p);
  EXPECT_EQ(GetXWFinalIndex(p), 36);
  EXPECT_EQ(GetXWFinalYear(p), 2035);
  EXPECT_EQ(GetXWVarData(p, 1, 1, 31), 31);
  EXPECT_EQ(GetXWVarData(p, 1, 1, 32), 0);
  std::string file = Doc("A.XWD");
  SetXWDataChanged(p, true);
  ASSERT_EQ(Send(mcWriteFile, p, &file).Result, 0);
  EXPECT_FALSE(GetXWDataChanged(p));
  const std::string text = testsupport::ReadFileBytes(file);
  // The 12 skips the 10 characters of the variable's name and its CR LF, to the start of the line
  // of values.
  const size_t start = text.find("Economy v1\r\n") + 12;
  // Each value is padded to LDec + RDec + 2 = 3 + 1 + 2 = 6 characters, for example "31.0" after
  // two blanks, so 36 years take 216. A line still written for 31 years would have 186.
  const std::string values = text.substr(start, text.find("\r\n", start) - start);
  EXPECT_EQ(values.size(), 36u * 6);  // 36 values of 3 digits, 1 decimal and 2 more places
}

TEST_F(XWModuleTest, ChangedDataIsReportedButNeverCleared) {
  const int p = NewXWProjection("A");
  uint8_t changed = 0;
  Send(mcQueryChanged, p, &changed);
  EXPECT_EQ(changed, 0);
  // The flag is the caller's and may already be 1; unchanged data must leave it so and not reset
  // it to 0.
  changed = 1;
  Send(mcQueryChanged, p, &changed);
  EXPECT_EQ(changed, 1);
  SetXWDataChanged(p, true);
  changed = 0;
  Send(mcQueryChanged, p, &changed);
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(IsProjectionChanged(p));
}

TEST_F(XWModuleTest, ALanguageChangeReadsTheNamesAgain) {
  int renamed = 0, rebuilt = 0;
  XW_TModuleUIHooks hooks;
  hooks.CreateDisplayMenu = [&](void*) { return std::make_unique<Menu>(renamed, rebuilt); };
  SetXWModuleUIHooks(hooks);
  TDctSpec spec = CalculationSpec(false);
  spec.languages = 2;
  WriteProgramFile("XW/XWDATA.DCT", DctText(spec));
  // The dictionary is held in memory, so the rewritten file counts only after another mcInit.
  ASSERT_EQ(Send(mcInit, 0).Result, 0);
  GB_TMenuItemPair pair;
  Send(mcCreateDisplayMenu, 0, &pair);
  // The language is set before the message, since the reload takes the names in the language then
  // current.
  SetGBLanguage(2);
  EXPECT_EQ(Send(mcLanguageChanged, 0).Result, 0);
  EXPECT_EQ(GetXWSecRec(1).Name, "Economy [2]");
  EXPECT_EQ(renamed, 1);

  // A dictionary that can no longer be read stays as it was.
  fs::remove(standard_);
  SetGBLanguage(1);
  ExpectDctFailure(standard_);
  EXPECT_EQ(Send(mcLanguageChanged, 0).Result, 1);
  EXPECT_EQ(GetXWSecRec(1).Name, "Economy [2]");
  // The menu is renamed only after a successful reload, so the count stays at 1.
  EXPECT_EQ(renamed, 1);

  // Choosing the other dictionary has the menu follow it.
  ASSERT_TRUE(XWChooseDct(1));
  EXPECT_EQ(rebuilt, 1);
}

TEST_F(XWModuleTest, EditorAndDisplayMenuThroughTheirHooks) {
  std::vector<int> edited;
  int renamed = 0, rebuilt = 0;
  void* item = nullptr;
  XW_TModuleUIHooks hooks;
  hooks.ShowEditor = [&edited](int p) { edited.push_back(p); };
  hooks.CreateDisplayMenu = [&](void* displayItem) {
    item = displayItem;
    return std::make_unique<Menu>(renamed, rebuilt);
  };
  SetXWModuleUIHooks(hooks);
  const int p = NewXWProjection("A");
  Send(mcEdit, p);
  EXPECT_EQ(edited, std::vector<int>{p});
  // Only the address matters: it must reach the hook unchanged through the second member of the
  // pair.
  int displayMenu = 0;
  GB_TMenuItemPair pair{nullptr, &displayMenu};
  Send(mcCreateDisplayMenu, 0, &pair);
  EXPECT_EQ(item, &displayMenu);
  EXPECT_TRUE(XWDisplayMenuExists());
  // Finalizing frees the menu and the data of every slot, though the projection was never closed.
  Send(mcFinalize, 0);
  EXPECT_FALSE(XWDisplayMenuExists());
  EXPECT_EQ(XWCountProjections(), 0);
  EXPECT_EQ(GetModuleDependencies(GB_ModPopImpact), GB_TModSet{});
}

TEST_F(XWModuleTest, AProjectionIsSavedReopenedAndCalculatedOnItsDemography) {
  const int p = NewProjection("A", 2000, 2010, {GB_ModPopImpact});
  FillInputs(p);
  ASSERT_TRUE(XWDataExists(p));
  // The years 2000 to 2010 are the indexes 1 to 11.
  for (int y = 1; y <= 11; ++y) SetXWVarData(p, 3, 6, y, 2.5f);  // health spending per person
  SetXWSource(p, 3, {"Ministry of health, 2010"});
  SetXWDataChanged(p, true);
  ASSERT_TRUE(SaveProjection(p));
  EXPECT_FALSE(GetXWDataChanged(p));
  // Everything is closed before reading, so that the values and notes checked below can only come
  // from the saved files.
  CloseAllProjections();
  EXPECT_EQ(XWCountProjections(), 0);

  ASSERT_TRUE(ReadProjectionFile(Doc("A.PJN")));
  ASSERT_TRUE(XWDataExists(1));
  EXPECT_FLOAT_EQ(GetXWVarData(1, 3, 6, 11), 2.5f);
  TXWStringList notes;
  GetXWSource(1, 3, notes);
  EXPECT_EQ(notes, TXWStringList{"Ministry of health, 2010"});

  // The indicator multiplies by the population, so the demography is calculated first.
  ASSERT_TRUE(XWDemogCalc());
  XW_TResultMatrix m;
  ASSERT_TRUE(XWCalcDriver(3, 6, XWCountProjections(), m, 1, 11));
  // The expected value rounds the scaled population to float before multiplying, and the product
  // once more.
  for (int y = 1; y <= 11; ++y)
    EXPECT_FLOAT_EQ(m(1, y),
                    static_cast<float>(2.5 * static_cast<float>(GetQMScaler(1) * GetQMPop(1, y, 0, 0, 0))));
  EXPECT_GT(m(1, 11), m(1, 1));  // the population grows
}

// The dictionaries that ship with the program put every sector, variable and indicator where the
// calculations expect them.
TEST_F(XWModuleTest, TheShippedDictionariesFitTheCalculations) {
  const std::string folder = std::string(HALVORIN_PROGRAM_FOLDER) + "/XW/";
  for (const bool country : {false, true}) {
    SCOPED_TRACE(country ? "country variant" : "standard");
    const std::string path = folder + (country ? "XWEGYPT.DCT" : "XWDATA.DCT");
    // Counts by sector, 1 to 5. The variants differ only in sector 2, where the country one has
    // two more variables and two more indicators.
    const int vars[] = {6, country ? 14 : 12, 6, 2, 4};
    const int inds[] = {5, country ? 12 : 10, 7, 5, 3};
    for (int language = 1; language <= 7; ++language) {
      // The names are read in the current language, so the dictionary is loaded anew for each of
      // them.
      SetGBLanguage(language);
      ASSERT_TRUE(LoadXWDct(path));
      ASSERT_EQ(GetXWNumSecs(), 5);
      for (int s = 1; s <= 5; ++s) {
        const Xw_TSecRec sec = GetXWSecRec(s);
        EXPECT_EQ(sec.NumVars, vars[s - 1]) << s;
        EXPECT_EQ(sec.NumInds, inds[s - 1]) << s;
        EXPECT_FALSE(sec.Name.empty());
        // Holds only while sector names are unique in this language; of two equal names, one would
        // find the other's number.
        EXPECT_EQ(FindXWSector(sec.Name), s);
        // The display menu finds an indicator by its name.
        for (int i = 1; i <= sec.NumInds; ++i)
          EXPECT_EQ(FindXWIndicator(GetXWIndName(s, i), s), i) << s << " " << i;
        for (int v = 1; v <= sec.NumVars; ++v) {
          const Xw_TDataDctRec var = GetXWDataDctRec(s, v);
          EXPECT_FALSE(var.Name.empty());
          EXPECT_LE(var.MinVal, var.MaxVal);
          EXPECT_GT(var.MaxVal, 0) << "every variable is checked by the editor";
          // A new projection opens its editors with 0 in every input: OK takes them as they are.
          EXPECT_LE(var.MinVal, 0) << var.Name;
          // The data file's field holds every value the editor accepts.
          auto digits = [](float v) { return std::to_string(static_cast<long long>(std::fabs(v))).size(); };
          // Digits are counted without the fraction, and a minus sign takes one place more: 150.5
          // needs 3, and -20 needs 2 + 1 = 3. Within LDec, the two extra places of the field are
          // left for the decimal point and a blank.
          EXPECT_LE(std::max(digits(var.MaxVal), digits(var.MinVal) + (var.MinVal < 0 ? 1 : 0)), var.LDec)
              << var.Name;
        }
      }
    }
    // Read at position 1 only: the product and production bases, the entry ages and years of the levels.
    std::vector<std::pair<int, int>> once = {{1, 5}, {5, 2}, {2, 1}, {2, 2}};
    // In sector 2 these two variables stand one place later in the country variant.
    once.push_back({2, country ? 8 : 7});
    once.push_back({2, country ? 9 : 8});
    for (int s = 1; s <= 5; ++s)
      for (int v = 1; v <= GetXWSecRec(s).NumVars; ++v) {
        const bool atOne = std::find(once.begin(), once.end(), std::make_pair(s, v)) != once.end();
        // Checked both ways: a listed variable must have Time 1 and every other one 0, so a
        // missing mark fails as much as an extra one.
        EXPECT_EQ(GetXWDataDctRec(s, v).Time, atOne ? 1 : 0) << s << " " << v;
      }
  }
}

}  // namespace
}  // namespace xwtest
