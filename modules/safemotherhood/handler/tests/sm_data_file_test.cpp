// The data object, its names and index maps, its data file and the handler's answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/settings.h"
#include "modules/safemotherhood/data/sm_names.h"
#include "modules/safemotherhood/file/sm_file.h"
#include "modules/safemotherhood/handler/tests/sm_fixture.h"
#include "testsupport/test_env.h"

namespace smtest {
namespace {

using testsupport::CrLfLines;
using testsupport::JoinCrLf;
using testsupport::ReadFileBytes;

class SMDataFileTest : public SMTest {
protected:
  // A file written anew (not rewritten in place, which the file system makes durable on closing: slow for
  // the hundreds of cuts of a file).
  void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary) << text;
  }
  // The lines of p's file written to `name`.
  std::vector<std::string> Saved(int p, const std::string& name) {
    WriteSMDataFile(p, Doc(name));
    return CrLfLines(ReadFileBytes(Doc(name)));
  }
  // Reads `lines` into p, expecting `message` to be shown when it is not empty; answers the reader's result.
  bool ReadBack(int p, const std::vector<std::string>& lines, const std::string& message = {}) {
    const std::string path = Doc("In.SM");
    WriteText(path, JoinCrLf(lines));
    if (!message.empty()) presenter_->Expect(message + " " + path, GB_ButtonFirst, false, T(1360));
    return ReadSMDataFile(p, path);
  }
  static size_t Find(const std::vector<std::string>& lines, const std::string& label) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == label) return i;
    ADD_FAILURE() << label;
    return 0;
  }
};

TEST_F(SMDataFileTest, ANewObjectHasTheDefaultsAndTheShippedTables) {
  const int p = NewSM();
  const TSMData& d = SMData(p);
  EXPECT_EQ(d.FinalIndex, 31);
  EXPECT_EQ(d.Scaler, 1000);
  EXPECT_EQ(d.EquationNum, 3);
  EXPECT_EQ(d.CurrencyName, "US Dollars");
  EXPECT_FALSE(d.DataChanged);
  EXPECT_EQ(d.PropAnnBudInput(31, 21), 0);
  // Its items are those of its programme effort country, model country A, so that the estimate calculates
  // from the start (a projection not set up from the country tables has no ratio of its own).
  for (int i : {1, 81, SM_ItemMMR, SM_ItemSE2, SM_ItemSkilled})
    EXPECT_EQ(d.MNPIMMRSEEditData[i], d.MNPI99Data(1, i));
  std::string name;
  GetSMCountryName(1, name);
  EXPECT_EQ(d.CountryLabel, name);
  EXPECT_TRUE(d.EdSMSource.empty());
  EXPECT_EQ(d.MNPI99Data(1, SM_ItemMMR), 540);
  EXPECT_EQ(d.MNPI99Data(3, SM_ItemMMR), 10);
  EXPECT_GT(d.CountryData(52, 24), 0);
}

TEST_F(SMDataFileTest, AShorterSpanKeepsTheYearsBeyondIt) {
  const int p = NewSM();
  SetSMPropAnnBudInput(p, 22, 5, 7);
  SetSMPropAnnBudInput(p, 31, 21, 9);
  ChangeSMFinalYear(p, 2020);
  EXPECT_EQ(GetSMFinalIndex(p), 21);
  EXPECT_EQ(GetSMPropAnnBudInput(p, 22, 5), 7);
  EXPECT_EQ(GetSMPropAnnBudInput(p, 31, 21), 9);
}

TEST_F(SMDataFileTest, ClosingAProjectionMovesTheLaterSlotsDown) {
  for (int p = 1; p <= 5; ++p) ASSERT_TRUE(CreateSMData(p, 2000, 2010, "P" + std::to_string(p)));
  SetSMScaler(4, 1);
  DeleteSMData(3);
  EXPECT_EQ(SMCountProjections(), 4);
  EXPECT_EQ(GetSMScaler(3), 1);
  EXPECT_FALSE(SMDataExists(5));
}

TEST_F(SMDataFileTest, IndexMapsAndNames) {
  struct Case {
    int (*map)(int);
    int from, to;
  };
  for (const Case& c :
       {Case{SMBudgetRowToItem, 7, 1}, Case{SMBudgetRowToItem, 8, 7}, Case{SMBudgetItemToRow, 21, 24},
        Case{SMBudgetItemToRow, 22, 1}, Case{SMScoreRowToItem, 21, 1}, Case{SMScoreRowToItem, 22, 17},
        Case{SMScoreRowToItem, 29, 24}})
    EXPECT_EQ(c.map(c.from), c.to) << c.from;
  std::string name = "kept";
  GetSMCountryName(53, name);
  GetSMMNPIItemName(0, name);
  EXPECT_EQ(name, "kept");
  GetSMMNPIItemName(10, name);
  EXPECT_EQ(name, T(1195));
  GetSMMNPIItemName(86, name);
  EXPECT_EQ(name, T(1300));
  GetSMBudgetItemName(14, name);
  EXPECT_EQ(name, T(2051));
  GetSMCountryName(4, name);
  EXPECT_EQ(name, "Model profile 4");
}

// The layout of the file for a span whose year series fill whole lines (2000-2020) and one whose cells
// block is spaced (2000-2040: n + 1 = 42).
TEST_F(SMDataFileTest, TheFileLayoutFollowsTheSpan) {
  struct Case {
    int final;
    size_t seriesLines;
    bool spaced;
  };
  for (const Case& c : {Case{2020, 3, false}, Case{2040, 6, true}}) {
    SCOPED_TRACE(c.final);
    CloseAllProjections();
    const int p = NewSM("Y" + std::to_string(c.final), 2000, c.final);
    const int n = c.final - 2000 + 1;
    for (int t = 1; t <= n; ++t) SetSMPropAnnBudInput(p, t, 2, 1000.5f * t);
    SetSMSource(p, {"x", ""});
    SetSMMBPData(p, 150, 12.5f);
    // The golden files hold no programme-effort item but the ratio.
    for (int i = 1; i <= SM_NumMNPI; ++i) SetSMMNPIMMRSEEditData(p, i, 0);
    SetSMMNPIMMRSEEditData(p, 82, 540);
    SetSMScoreInput(p, 24, 4, 99.999f);
    SetSMCountryLabel(p, "Model country A (high fertility)");
    const auto lines = Saved(p, "Layout.SM");
    EXPECT_EQ(lines[0], "Safe Motherhood data file  - The TALVEK Project");
    EXPECT_EQ(lines[1], "Version =  1.00");
    EXPECT_EQ(lines[3], "2000");
    EXPECT_EQ(lines[9], "           1000.0000 ");
    const size_t a = Find(lines, T(1139));
    const size_t b = Find(lines, "Interactive Budget Values");
    EXPECT_EQ(b - a - 1, 20 * (1 + c.seriesLines));
    EXPECT_EQ(lines[a + 2],
              "           1000.5000            2001.0000            3001.5000            4002.0000"
              "            5002.5000            6003.0000            7003.5000 ");
    // The last line of a series holds what is left: 7 values for 21 years, 6 for 41.
    EXPECT_EQ(std::count(lines[a + 1 + c.seriesLines].begin(), lines[a + 1 + c.seriesLines].end(), '.'),
              c.final == 2020 ? 7 : 6);
    const size_t d = Find(lines, "Mother Baby data from Excel sheets");
    const size_t fy = Find(lines, T(801));
    EXPECT_EQ(fy - d - 1, (c.spaced ? 300u : 150u) + 1);
    EXPECT_EQ(lines[d + 2].empty(), c.spaced);
    // The notes: the count, then the lines.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"2", "x", ""}));

    // The whole file, byte for byte (HALVORIN_WRITE_GOLDEN=1 rewrites the golden files after a deliberate
    // change of the format).
    const std::string golden = std::string(HALVORIN_SOURCE_DIR) +
                               "/modules/safemotherhood/handler/tests/data/" + "Golden" +
                               std::to_string(c.final) + ".SM";
    if (std::getenv("HALVORIN_WRITE_GOLDEN"))
      std::filesystem::copy_file(Doc("Layout.SM"), golden, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(ReadFileBytes(Doc("Layout.SM")), ReadFileBytes(golden)) << golden;

    // Read back into a new object: the same values, and a second save is byte for byte the first.
    Send(mcCloseData, p);
    ASSERT_TRUE(CreateSMData(p, 2000, c.final, "x"));
    ASSERT_FALSE(ReadSMDataFile(p, Doc("Layout.SM")));
    EXPECT_EQ(GetSMPropAnnBudInput(p, n, 2), 1000.5f * n);
    TSMStringList notes;
    GetSMSource(p, notes);
    EXPECT_EQ(notes, (TSMStringList{"x", ""}));
    EXPECT_EQ(JoinCrLf(Saved(p, "Second.SM")), ReadFileBytes(Doc("Layout.SM")));
  }
}

TEST_F(SMDataFileTest, ARoundTripKeepsEveryStoredField) {
  const int p = NewSM();
  TSMData& d = SMData(p);
  d.ProjectionValid = true;
  d.Scaler = 1e6f;
  d.BudgetScoreID = 1;
  d.ScenarioID = 53;
  d.CountryID = 52;
  d.DisplayYrID = 4;
  d.CurrencyName = "Model units";
  d.SM_MBPCurrFileStr = "/tmp/current.xlsx";
  d.SM_MBPIdealFileStr = "/tmp/ideal.xls";
  d.BudgetInput(21, 4) = 12.25f;
  d.ScoreInput(24, 3) = 55.5f;
  d.SM_MBPDataArray[150] = 1234.5f;
  d.FYSPID = 2;
  d.LYSPID = 6;
  d.MNPICountryID = 51;
  d.CountryLabel = "Model profile 52";
  d.CurrPropBudget[21] = 99;
  d.MNPIMMRSEEditData[86] = 77.75f;
  d.BudgetIsEmpty[21] = 1;
  d.EquationNum = 6;
  d.ScoreIsEmpty[24] = 1;
  d.PACID = 1;
  WriteSMDataFile(p, Doc("Full.SM"));
  ASSERT_TRUE(CreateSMData(2, 2000, 2030, "x"));
  ASSERT_FALSE(ReadSMDataFile(2, Doc("Full.SM")));
  const TSMData& e = SMData(2);
  EXPECT_TRUE(e.ProjectionValid);
  EXPECT_EQ(e.Scaler, 1e6f);
  EXPECT_EQ(e.BudgetScoreID, 1);
  EXPECT_EQ(e.ScenarioID, 53);
  EXPECT_EQ(e.CountryID, 52);
  EXPECT_EQ(e.DisplayYrID, 4);
  EXPECT_EQ(e.CurrencyName, "Model units");
  EXPECT_EQ(e.SM_MBPCurrFileStr, "/tmp/current.xlsx");
  EXPECT_EQ(e.SM_MBPIdealFileStr, "/tmp/ideal.xls");
  EXPECT_EQ(e.BudgetInput(21, 4), 12.25f);
  EXPECT_EQ(e.ScoreInput(24, 3), 55.5f);
  EXPECT_EQ(e.SM_MBPDataArray[150], 1234.5f);
  EXPECT_EQ(e.FYSPID, 2);
  EXPECT_EQ(e.LYSPID, 6);
  EXPECT_EQ(e.MNPICountryID, 51);
  EXPECT_EQ(e.CountryLabel, "Model profile 52");
  EXPECT_EQ(e.CurrPropBudget[21], 99);
  EXPECT_EQ(e.MNPIMMRSEEditData[86], 77.75f);
  EXPECT_EQ(e.BudgetIsEmpty[21], 1);
  EXPECT_EQ(e.EquationNum, 6);
  EXPECT_EQ(e.ScoreIsEmpty[24], 1);
  EXPECT_EQ(e.PACID, 1);
}

TEST_F(SMDataFileTest, TheReaderRefusesWhatItCannotTake) {
  const int p = NewSM();
  const auto good = Saved(p, "Good.SM");
  const size_t mnpi = Find(good, "MNPI Country ID") + 1;
  const size_t scenario = Find(good, "ScenarioID") + 1;
  const size_t country = Find(good, "CountryID") + 1;
  const size_t display = Find(good, "Display Year ID") + 1;
  const size_t fy = Find(good, T(801)) + 1;
  const size_t ly = Find(good, T(802)) + 1;
  struct Case {
    const char* what;
    size_t line;
    std::string text;
    int message;
  };
  const Case cases[] = {
      {"version 1.00009", 1, "Version =  1.00009", 0},
      {"version 1.1", 1, "Version =  1.1", 1285},
      {"version letter", 1, "Version =  x", 1285},
      {"one blank before the dash", 0, "Safe Motherhood data file - The TALVEK Project", 1285},
      {"other years", 5, "2031", 1286},
      {"MNPI country 52", mnpi, "52", 1285},
      {"MNPI country 51", mnpi, "51", 0},
      {"scenario 54", scenario, "54", 1285},
      {"comparison country 53", country, "53", 1285},
      {"display year 101", display, "101", 1285},
      {"first plan year 101", fy, "101", 1285},
      {"last plan year -1", ly, "-1", 1285},
      {"a text for a number", fy, "two", 1285},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto lines = good;
    lines[c.line] = c.text;
    EXPECT_EQ(ReadBack(p, lines, c.message ? T(c.message) : std::string()), c.message != 0);
  }
  // A span beyond the year arrays, when no shared years are set.
  SetGBFirstYear(0);
  auto lines = good;
  lines[5] = "2200";
  EXPECT_TRUE(ReadBack(p, lines, T(1285)));
}

// A file cut short (at 10, 50 or 90 % of its bytes, or within its last line) is refused naming it; so is a
// choice or an effort item no editor could have stored, naming the entry. A budget beyond what the editors
// take is shown as it is, and the module is then calculated again.
TEST_F(SMDataFileTest, CutFilesAndImpossibleValuesAreRefused) {
  const int p = NewSM();
  SMData(p).EdSMSource = {"a note"};
  SetSMProjectionValid(p, true);
  const auto good = Saved(p, "Good.SM");
  const std::string whole = ReadFileBytes(Doc("Good.SM"));
  const std::string path = Doc("In.SM");
  for (const size_t cut : {whole.size() / 10, whole.size() / 2, whole.size() * 9 / 10, whole.size() - 1}) {
    SCOPED_TRACE(cut);
    WriteText(path, whole.substr(0, cut));
    presenter_->Expect(T(5028) + " " + path, GB_ButtonFirst, false, T(1360));
    EXPECT_TRUE(ReadSMDataFile(p, path));
  }
  struct Case {
    const char* label;
    std::string text;
    std::string shown;  // the value as the message gives it
  };
  const Case cases[] = {
      {"Equation", "2147483647", "2147483647.0000"}, {"PAC ID", "2", "2.0000"},
      {"Projection Valid", "7", "7.0000"},           {"Budget IsEmptyData", "-1", "-1.0000"},
      {"MNPI, MMR, SE Data", "-5", "-5.0000"},  // the first effort item
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto lines = good;
    const size_t at = Find(lines, c.label) + (std::string(c.label) == "MNPI, MMR, SE Data" ? 2 : 1);
    lines[at] = c.text;
    const std::string label = std::string(c.label) == "MNPI, MMR, SE Data" ? lines[at - 1] : c.label;
    WriteText(path, JoinCrLf(lines));
    presenter_->Expect(T(5029) + " " + path + " (" + label + ": " + c.shown + ")", GB_ButtonFirst, false,
                       T(1360));
    EXPECT_TRUE(ReadSMDataFile(p, path));
  }
  // A proposed budget beyond 100,000,000 thousands (or below 0): read as it is, the module to be
  // calculated again.
  auto lines = good;
  lines[Find(lines, T(1139)) + 2] = "2000000000000 0 0 0 0 0 0";
  EXPECT_FALSE(ReadBack(p, lines));
  EXPECT_EQ(GetSMPropAnnBudInput(p, 1, SM_FirstItem), 2e12f);
  EXPECT_FALSE(GetSMProjectionValid(p));
  EXPECT_FALSE(ReadBack(p, good));
  EXPECT_TRUE(GetSMProjectionValid(p));
}

// Every file holds every entry its writer writes (there is one version): a file cut anywhere (after any
// line, the years included, inside a line, without its last line end) or whose count of note lines runs
// past its end is refused whole as cut short, and the whole file reads.
TEST_F(SMDataFileTest, EveryCutIsRefused) {
  const int p = NewSM();
  SetSMProjectionValid(p, true);
  SetSMSource(p, {"first note", "", "last note"});
  SetSMPropAnnBudInput(p, 31, SM_LastItem, 125.5f);
  const auto lines = Saved(p, "Good.SM");
  const std::string whole = JoinCrLf(lines);
  const auto upTo = [&lines](size_t n) {
    return JoinCrLf(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(n)));
  };
  std::vector<std::pair<std::string, std::string>> cuts;
  for (size_t n = 1; n < lines.size(); ++n) cuts.emplace_back("after line " + std::to_string(n), upTo(n));
  const size_t count = Find(lines, T(1121)) + 1;
  for (const size_t at : {size_t{1}, Find(lines, T(1139)) + 2, count, count + 1, lines.size() - 1})
    cuts.emplace_back("inside line " + std::to_string(at + 1),
                      upTo(at) + lines[at].substr(0, (lines[at].size() + 1) / 2));
  cuts.emplace_back("without its last line end", whole.substr(0, whole.size() - 2));
  cuts.emplace_back("without its last LF", whole.substr(0, whole.size() - 1));
  auto counted = lines;
  counted[count] = "1000000000";
  cuts.emplace_back("a note count past the end", JoinCrLf(counted));
  const std::string path = Doc("In.SM");
  for (const auto& [what, text] : cuts) {
    SCOPED_TRACE(what);
    WriteText(path, text);
    ASSERT_TRUE(CreateSMData(2, 2000, 2030, "x"));
    presenter_->Expect(T(5028) + " " + path, GB_ButtonFirst, false, T(1360));
    EXPECT_TRUE(ReadSMDataFile(2, path));
  }
  ASSERT_TRUE(CreateSMData(2, 2000, 2030, "x"));
  ASSERT_FALSE(ReadBack(2, lines));
  EXPECT_EQ(GetSMPropAnnBudInput(2, 31, SM_LastItem), 125.5f);
  TSMStringList notes;
  GetSMSource(2, notes);
  EXPECT_EQ(notes, (TSMStringList{"first note", "", "last note"}));
}

// Note lines are read back whole, however long; a line holding a line break is written as the lines it
// holds, so that the file reads back.
TEST_F(SMDataFileTest, NotesReadBackAsTheLinesTheyHold) {
  const int p = NewSM();
  const std::string l300(300, 'a'), l10000(10000, 'b');
  SetSMSource(p, {l300, l10000, "cr\rafter", "lf\nafter", "crlf\r\nafter", ""});
  WriteSMDataFile(p, Doc("Notes.SM"));
  ASSERT_TRUE(CreateSMData(2, 2000, 2030, "x"));
  ASSERT_FALSE(ReadSMDataFile(2, Doc("Notes.SM")));
  TSMStringList notes;
  GetSMSource(2, notes);
  EXPECT_EQ(notes, (TSMStringList{l300, l10000, "cr", "after", "lf", "after", "crlf", "after", ""}));
}

TEST_F(SMDataFileTest, TheHandlerFreesTheSlotOfARefusedFileAndAnswersItsQuestions) {
  const int p = NewSM();
  WriteSMDataFile(p, Doc("A.SM"));
  auto lines = CrLfLines(ReadFileBytes(Doc("A.SM")));
  lines[0] = "Not a data file";
  WriteText(Doc("Bad.SM"), JoinCrLf(lines));
  std::string name = Doc("Bad.SM");
  presenter_->Expect(T(1285) + " " + name, GB_ButtonFirst, false, T(1360));
  GB_TModuleMsg m = qmmoduletest::ModuleMsg(GB_ModSafeMotherhood, mcReadFile, 2, &name);
  SendModuleMessage(m);
  EXPECT_EQ(m.Result, 1);
  EXPECT_FALSE(SMDataExists(2));

  uint8_t changed = 5;
  EXPECT_EQ(Send(mcQueryChanged, p, &changed).Result, 0);
  EXPECT_EQ(changed, 5);
  SetSMDataChanged(p, true);
  Send(mcQueryChanged, p, &changed);
  EXPECT_EQ(changed, 1);

  SetSMProjectionValid(p, true);
  uint8_t module = GB_ModChildSurvival;
  Send(mcModuleChanged, p, &module);
  EXPECT_TRUE(GetSMProjectionValid(p));
  module = GB_ModFamilyPlanning;
  Send(mcModuleChanged, p, &module);
  EXPECT_FALSE(GetSMProjectionValid(p));
}

TEST_F(SMDataFileTest, AMissingShippedTableRefusesTheModuleNamingIt) {
  std::filesystem::remove(ProgramDir() + "sm/MNPI99DB.CD");
  SetGBFirstYear(2000);
  SetGBFinalYear(2030);
  std::string name = Doc("New.SM");
  presenter_->Expect(T(4044) + " " + ProgramDir() + "sm/MNPI99DB.CD", GB_ButtonFirst, false, T(1360));
  GB_TModuleMsg m = qmmoduletest::ModuleMsg(GB_ModSafeMotherhood, mcNewData, 1, &name);
  SendModuleMessage(m);
  EXPECT_EQ(m.Result, 1);
  EXPECT_FALSE(SMDataExists(1));
}

}  // namespace
}  // namespace smtest
