// The ".SG" file: written and read back, the earlier layouts, and what the reader refuses.

#include "tools/scenario/sg_data.h"

#include <gtest/gtest.h>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "platform/core/number_text.h"
#include "testsupport/test_env.h"

namespace {

// Each test starts from freshly initialised scenario data and a numbered dictionary in which text
// 1113 reads "#1113", so expected messages can be written as numbers. A message no test announced
// ends in ADD_FAILURE, which makes a silent read part of what each test proves.
class SGFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    LoadStrFile(testsupport::WriteNumberedDictionary(dir_.Str()));
    InitSGData();
  }
  // Frees in the reverse order of SetUp: the scenario data first, then the texts loaded before it.
  void TearDown() override {
    FreeSGData();
    FreeStrFile();
  }
  // Each call uses the same name, so a text has to be read before the next one is written.
  std::string Write(const std::string& text) { return dir_.WriteFile("s.SG", text); }
  testsupport::TempDir dir_;
  GB_TScriptedPresenter presenter_{[](const std::string& s) { ADD_FAILURE() << s; }};
  // Declared after presenter_ because it is built from it; members are destroyed in reverse, so
  // this one goes while presenter_ still exists.
  GB_TScopedPresenter scoped_{presenter_};
};

TEST_F(SGFileTest, WrittenAndReadBack) {
  TSGData& d = SGData();
  d.InputSheetVisible = false;
  d.ScenarioName = "High";
  d.CSVFileName = "/data/scen.csv";
  d.BaseYear = 2010;
  d.TargetYear = 2015;
  // NumPrj, not the length of PrjList, decides how many names are written: with 2 here, the third
  // entry must not come back. The second name has 3 + 300 = 303 characters and returns cut to 255.
  d.NumPrj = 2;
  d.PrjList = {"/p/Kenya.PJN", "/p/" + std::string(300, 'x'), "/p/not counted.PJN"};
  d.PMTCT[1].Value = 12.345678;
  d.PMTCT[4] = {55.5, true};
  // Rounds up to 100.0000 at the file's four decimals, which the reader must still take as a
  // percentage.
  d.InfantFeed[3] = {99.99996, false};
  d.AdultART[2] = {80, false};
  d.ChildTreat[1].Value = 1.23456;
  const std::string name = dir_.Str() + "a.SG";
  WriteSGDataFile(name);
  const auto lines = testsupport::CrLfLines(testsupport::ReadFileBytes(name));
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Scenario Generator Data File");
  EXPECT_EQ(lines[1], "Version =  3.00");
  EXPECT_EQ(lines[4], "Chosen Projections");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[7 + 11], "PMTCT Variables ");
  // Four values, each 20 characters wide and followed by a space: 4 * 21 = 84.
  EXPECT_EQ(lines[7 + 12].size(), 84u);

  // Back to the starting values, so that what is checked below can only have come from the file.
  InitSGData();
  ASSERT_FALSE(ReadSGDataFile(name));
  const TSGData& r = SGData();
  EXPECT_FALSE(r.InputSheetVisible);
  EXPECT_EQ(r.ScenarioName, "High");
  EXPECT_EQ(r.CSVFileName, "/data/scen.csv");
  EXPECT_EQ(r.BaseYear, 2010);
  EXPECT_EQ(r.TargetYear, 2015);
  ASSERT_EQ(r.NumPrj, 2);
  ASSERT_EQ(r.PrjList.size(), 2u);
  EXPECT_EQ(r.PrjList[0], "/p/Kenya.PJN");
  EXPECT_EQ(r.PrjList[1].size(), 255u);
  EXPECT_EQ(r.PMTCT[1].Value, 12.3457);  // 4 decimals
  EXPECT_TRUE(r.PMTCT[1].Active);
  EXPECT_EQ(r.PMTCT[4].Value, 55.5);
  EXPECT_TRUE(r.PMTCT[4].Active);
  EXPECT_EQ(r.InfantFeed[3].Value, 100.0);
  EXPECT_FALSE(r.InfantFeed[3].Active);
  EXPECT_FALSE(r.AdultART[2].Active);
  EXPECT_EQ(r.ChildTreat[1].Value, 1.2346);

  // No projections: neither the list's label nor its empty line.
  InitSGData();
  SGData().BaseYear = 2010;
  SGData().TargetYear = 2015;
  WriteSGDataFile(name);
  const auto empty = testsupport::CrLfLines(testsupport::ReadFileBytes(name));
  EXPECT_EQ(empty[4], "Input Sheet Visible");
  // Four lines fewer than before: the list's label, its two names and the empty line after them.
  EXPECT_EQ(empty.size(), lines.size() - 4);
  ASSERT_FALSE(ReadSGDataFile(name));
  EXPECT_TRUE(SGData().PrjList.empty());
}

TEST_F(SGFileTest, EarlierLayouts) {
  // The part versions 1.00 and 2.00 share here. With a count of 0 the mode's label follows at
  // once, without a list label or an empty line.
  const std::string common =
      "Number of Chosen Projections\r\n0\r\nInput Sheet Visible\r\n1\r\nScenario Name\r\nLow\r\n"
      "CSV File Name\r\n\r\nBase Year\r\n2005\r\nTarget Year\r\n2012\r\n";
  // Version 2.00: three PMTCT entries with their flags; the labels may say anything.
  ASSERT_FALSE(ReadSGDataFile(Write("Scenario Generator Data File\r\nVersion =  2.00\r\n" + common +
                                    "PMTCT\r\n 10.0 20.0 30.0 \r\nactive?\r\n0 1 0 \r\nIF\r\n1 2 "
                                    "3\r\nIF\r\n1 0 1\r\nA\r\n4 5\r\nA\r\n0 0\r\n"
                                    "C\r\n6 7\r\nC\r\n1 0\r\n")));
  const TSGData& d = SGData();
  EXPECT_EQ(d.ScenarioName, "Low");
  EXPECT_EQ(d.TargetYear, 2012);
  EXPECT_EQ(d.PMTCT[3].Value, 30);
  EXPECT_FALSE(d.PMTCT[3].Active);
  // The file has only three PMTCT entries, so the fourth keeps its starting state: value 0 and
  // inactive.
  EXPECT_EQ(d.PMTCT[4].Value, 0);
  EXPECT_FALSE(d.PMTCT[4].Active);
  EXPECT_FALSE(d.InfantFeed[2].Active);
  EXPECT_EQ(d.ChildTreat[2].Value, 7);
  EXPECT_FALSE(d.ChildTreat[2].Active);

  // Version 1.00: no active lines; every target but regimen 5 stays active.
  InitSGData();
  ASSERT_FALSE(ReadSGDataFile(Write("Scenario Generator Data File\r\nVersion =  1.00\r\n" + common +
                                    "P\r\n10 20 30\r\nIF\r\n1 2 3\r\nA\r\n4 5\r\nC\r\n6 7\r\n")));
  // The last number of the file. It lands here only if the reader expects no flag lines between
  // the groups; taking one would shift every later group.
  EXPECT_EQ(SGData().ChildTreat[2].Value, 7);
  EXPECT_EQ(SGData().AdultART[1].Value, 4);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(SGData().PMTCT[i].Active);
  EXPECT_FALSE(SGData().PMTCT[4].Active);
  EXPECT_TRUE(SGData().ChildTreat[2].Active);
}

TEST_F(SGFileTest, RefusedFiles) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"header in other case", "scenario generator data file\r\nVersion =  3.00\r\n"},
      {"version not a number", "Scenario Generator Data File\r\nVersion = three\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = Write(c.text);
    // The message has to be announced before the read that shows it; an unannounced one fails the
    // test.
    presenter_.Expect("#1113 " + name, GB_ButtonFirst, false, "#1360");
    EXPECT_TRUE(ReadSGDataFile(name));
  }

  // Unknown versions, targets no input sheet takes, files cut short: refused with their message, and
  // nothing of the file stays in the data object.
  TSGData& d = SGData();
  // A valid file with something in the list, the name and a target. Every case below is one edit
  // of its text, and these are the fields checked for leftovers after a refusal.
  d.ScenarioName = "High";
  d.NumPrj = 1;
  d.PrjList = {"/p/Kenya.PJN"};
  d.PMTCT[2].Value = 35;
  d.BaseYear = 2010;
  d.TargetYear = 2015;
  const std::string good = dir_.Str() + "good.SG";
  WriteSGDataFile(good);
  const std::string text = testsupport::ReadFileBytes(good);
  // Replaces the first occurrence only. The text searched for must be present: otherwise find
  // gives npos and replace throws std::out_of_range.
  auto edited = [](std::string t, const std::string& from, const std::string& to) {
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  auto replaced = [&](const std::string& from, const std::string& to) { return edited(text, from, to); };
  // 35 as it stands in the file, padded to 20 characters. The three bad targets put in its place
  // are also 20 characters long, so the line keeps its width.
  const std::string target = plat::FormatFixed(35.0, 20, 4);
  // The values line after a group's label, as the writer writes it.
  const auto values = [](std::initializer_list<double> v) {
    std::string line;
    for (double x : v) line += plat::FormatFixed(x, 20, 4) + " ";
    return line;
  };
  // Both years in one piece, so that a single edit can change them together.
  const std::string years = "Base Year\r\n2010\r\nTarget Year\r\n2015";
  // Has to match the written file character for character, including the 35 set above; change one
  // and the other must follow.
  const std::string pmtct = "PMTCT Variables \r\n" + values({0, 35, 0, 0});
  const std::string feeding = "Infant Feeding Variables \r\n" + values({0, 0, 0});
  // The message tells the kinds of refusal apart: 1113 for an unreadable version (Inf counts as
  // one), 5013 for a finite but unknown version, 5014 for a file cut short, 5015 for a target out
  // of range, 5020 for a value or combination the window would not save.
  const struct {
    const char* what;
    std::string text;
    int message;
    const char* value = nullptr;  // a value the window does not take, as the message names it
  } refused[] = {
      {"version 99.99", replaced("Version =  3.00", "Version = 99.99"), 5013},
      {"version 2.50", replaced("Version =  3.00", "Version =  2.50"), 5013},
      {"version Inf", replaced("Version =  3.00", "Version =  Inf "), 1113},
      {"a target of -1e308 %", replaced(target, "              -1e308"), 5015},
      {"a target of 4294967296 %", replaced(target, "          4294967296"), 5015},
      {"a target of 100.5 %", replaced(target, "            100.5000"), 5015},
      {"cut at 10 %", text.substr(0, text.size() / 10), 5014},
      {"cut at 90 %", text.substr(0, text.size() * 9 / 10), 5014},
      {"cut before the last flag", text.substr(0, text.rfind("0 ")), 5014},
      // The window's check boxes are 1 or 0; its years are after 1990 (or none yet) and four digits.
      {"a mode flag of -1", replaced("Input Sheet Visible\r\n1", "Input Sheet Visible\r\n-1"), 5020,
       "Input Sheet Visible = -1"},
      {"an active flag of 2147483647", replaced("1 0 \r\n", "1 2147483647 \r\n"), 5020,
       "PMTCT Variable Active = 2147483647"},
      {"a base year of -1", replaced("Base Year\r\n2010", "Base Year\r\n-1"), 5020, "Base Year = -1"},
      {"a base year of 1990", replaced("Base Year\r\n2010", "Base Year\r\n1990"), 5020, "Base Year = 1990"},
      {"a target year of 2147483647", replaced("Target Year\r\n2015", "Target Year\r\n2147483647"), 5020,
       "Target Year = 2147483647"},
      // Each value within its range, but not together what the input sheet saves: the window's words.
      {"a target year before the base year", replaced(years, "Base Year\r\n2030\r\nTarget Year\r\n2000"),
       5020, "#1116"},
      {"a target year equal to the base year", replaced(years, "Base Year\r\n2015\r\nTarget Year\r\n2015"),
       5020, "#1116"},
      {"no base year in input-sheet mode", replaced(years, "Base Year\r\n0\r\nTarget Year\r\n2015"), 5020,
       "Base Year = 0"},
      {"PMTCT shares adding up to 180 %", replaced(pmtct, "PMTCT Variables \r\n" + values({60, 60, 30, 30})),
       5020, "#1118#1107."},
      {"PMTCT shares of a version 2.00 file adding up to 100.01 %",
       edited(replaced(pmtct, "PMTCT Variables \r\n" + values({50, 25, 25.01})), "Version =  3.00",
              "Version =  2.00"),
       5020, "#1118#1107."},
      {"infant-feeding shares adding up to 120 %",
       replaced(feeding, "Infant Feeding Variables \r\n" + values({40, 40, 40})), 5020, "#1117#412."},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    const std::string name = Write(c.text);
    // A case with a value expects it on a second line, for instance "#5020 <name>", then "Base
    // Year = -1"; a case without one expects the first line alone.
    presenter_.Expect(
        "#" + std::to_string(c.message) + " " + name + (c.value ? "\n" + std::string(c.value) : ""),
        GB_ButtonFirst, false, "#1360");
    InitSGData();
    EXPECT_TRUE(ReadSGDataFile(name));
    // The edited files name one projection, the scenario "High" and mostly a target of 35, so
    // anything kept from a refused file would show here.
    EXPECT_EQ(SGData().NumPrj, 0);
    EXPECT_TRUE(SGData().PrjList.empty());
    EXPECT_TRUE(SGData().ScenarioName.empty());
    EXPECT_EQ(SGData().PMTCT[2].Value, 0);
  }
  // The unedited file is accepted, so the refusals above come from the edits and not from the file
  // they started with.
  ASSERT_FALSE(ReadSGDataFile(good));
  EXPECT_EQ(SGData().PMTCT[2].Value, 35);
  // What the window does save is read: shares adding up to 100 percent, the last four-digit target year
  // and, in CSV mode (where the years are not used), years not entered yet or a base year the window stored
  // before it refused the target year.
  const auto csvMode = [&](const std::string& from, const std::string& to) {
    return edited(replaced(from, to), "Input Sheet Visible\r\n1", "Input Sheet Visible\r\n0");
  };
  const struct {
    const char* what;
    std::string text;
    int target;
  } read[] = {
      {"shares adding up to 100 %",
       edited(replaced(pmtct, "PMTCT Variables \r\n" + values({25, 25, 25, 25})), "Target Year\r\n2015",
              "Target Year\r\n9999"),
       9999},
      {"CSV mode, no years", csvMode(years, "Base Year\r\n0\r\nTarget Year\r\n0"), 0},
      {"CSV mode, a target year before the base year",
       csvMode(years, "Base Year\r\n2030\r\nTarget Year\r\n2000"), 2000},
  };
  // The fixture's presenter is still in force, so a message shown during one of these reads fails
  // the test as well.
  for (const auto& c : read) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(ReadSGDataFile(Write(c.text)));
    EXPECT_EQ(SGData().TargetYear, c.target);
    EXPECT_EQ(SGData().ScenarioName, "High");
  }
  // A number that cannot be read, and a missing file: their own messages under the same caption.
  GB_TScriptedPresenter loose;
  // Takes over from the fixture's presenter until the test ends. The messages are collected here
  // instead of being announced one by one, because only their number and caption are checked.
  GB_TScopedPresenter scoped(loose);
  InitSGData();
  // The version is fine, but "many" stands where the number of projections belongs.
  EXPECT_TRUE(ReadSGDataFile(Write("Scenario Generator Data File\r\nVersion =  3.00\r\nN\r\nmany\r\n")));
  EXPECT_TRUE(ReadSGDataFile(dir_.Str() + "missing.SG"));
  // One message for each of the two failed reads; a second message about the same failure would
  // break this.
  ASSERT_EQ(loose.Shown().size(), 2u);
  for (const auto& shown : loose.Shown()) EXPECT_EQ(shown.Caption, "#1360");
}

}  // namespace
