// The ".FS" data file and the module handler.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "framework/settings.h"
#include "framework/tag_index.h"
#include "framework/tagged_csv.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/fiscalspace/fs_file.h"
#include "modules/healthsystem/fiscalspace/tests/fs_fixture.h"
#include "modules/healthsystem/interventionlist/tests/cut_copies.h"
#include "platform/core/atomic_file.h"

namespace {

using fstest::FSTest;
using fstest::T;

// The text of tag n of the shipped fiscal-space tag index.
std::string FSTagText(int n) {
  const TTagIdx tags(GetTagIndexFileName("FSTagIdx.csv"));
  return tags.GetTag(n);
}

class FSFileTest : public FSTest {
protected:
  // Every field of projection 1 set to a value of its own, with more digits than two decimals hold, and a
  // GDP path of its own in every year of the projection.
  void Fill() {
    NewFS(1);
    TFSData& d = FSData(1);
    d.projectionValid = true;
    for (int t = 1; t <= d.finalYrIndex; ++t) d.GDP[t] = 12345.67 + t / 3.0;
    d.govTotRevenuePercGDP = 21.5 / 7;
    d.govHlthExpPercTotGovExp = 9.25;
    d.externalAidPercGDP = 0.6123456789;
    d.privExpendPercGDP = 2.5 + 1e-9;
    for (int s = 1; s <= 3; ++s) {
      d.scenarioNames[s] = "Scenario, \"" + std::to_string(s) + "\"";
      d.domestRevenPropGDP[s] = 20 + s / 3.0;
      d.govHlthExpPropGovExp[s] = 10 + s;
      d.IMFGDPAdjustment[s] = 100 + s / 7.0;
      d.externalAidMultiplier[s] = 90 + s;
      d.privExpendMultiplier[s] = 80 + s;
    }
    for (int k = 1; k <= 10; ++k)
      for (int s = 1; s <= 3; ++s)
        for (int t = 1; t <= d.finalYrIndex; ++t)
          d.financialIndicData(k, s, t) = k * 1000 + s * 100 + t + 1.0 / (t + 2);
    for (int a = 1; a <= 3; ++a)
      for (int u = 1; u <= 2; ++u)
        for (int s = 1; s <= 3; ++s)
          for (int t = 1; t <= d.finalYrIndex; ++t)
            d.financSpaceHealthIndicData(a, u, s, t) = -(a * 10000 + u * 1000 + s * 100 + t) - 1.0 / 3;
    d.FSEditorSources[1] = {"World Bank", "line, with a comma"};
    d.FSEditorSources[3] = {"own estimate"};
    FSMarkTargetsThatDiffer(1);
  }
  std::string Write() {
    const std::string name = Doc("f.FS");
    WriteFSDataFile(1, name);
    return name;
  }
  // Reads `name` into a new object of slot 1, through the handler; answers its result.
  int Read(std::string name) { return SendFS(mcReadFile, 1, &name); }
  static TTaggedCsvTable Load(const std::string& name) {
    TTaggedCsvTable g;
    g.LoadFromFile(name);
    return g;
  }
  // The table without `count` rows from row `first` (a file written before those rows were).
  static TTaggedCsvTable WithoutRows(const TTaggedCsvTable& g, int first, int count) {
    TTaggedCsvTable out(g.RowCount() - count, g.ColCount());
    for (int i = 0, to = 0; i < g.RowCount(); ++i) {
      if (i >= first && i < first + count) continue;
      for (int c = 0; c < g.ColCount(); ++c) out.SetCell(to, c, g.GetCell(i, c));
      ++to;
    }
    return out;
  }
  // The first row whose column `col` reads `text`; -1 when none does.
  static int FindRow(const TTaggedCsvTable& g, int col, const std::string& text) {
    for (int i = 0; i < g.RowCount(); ++i)
      if (g.GetCell(i, col) == text) return i;
    return -1;
  }
};

TEST_F(FSFileTest, RoundTripOfEveryField) {
  Fill();
  const std::string name = Write();
  TFSData written = FSData(1);
  written.fileName = name;
  // Other defaults in the new object before reading: the file wins.
  ASSERT_EQ(Read(name), 0);
  EXPECT_TRUE(FSData(1) == written);
  EXPECT_EQ(GetFSEditorSources(1, 1)[1], "line, with a comma");
  EXPECT_TRUE(GetFSEditorSources(1, 2).empty());
}

// Reopening gives back exactly what was saved: the GDP path of every year (not only the baseline year's,
// over country defaults that may differ or be missing by then) and every amount to the last bit.
TEST_F(FSFileTest, ReopeningGivesBackTheGDPPathAndEveryAmountExactly) {
  Fill();
  const std::string name = Write();
  TFSData written = FSData(1);
  written.fileName = name;
  struct Case {
    const char* what;
    int country;
  } cases[] = {{"the same country", 4}, {"a country without data", 12}, {"no country", 0}};
  for (const Case& c : cases) {
    country_ = c.country;
    ASSERT_EQ(Read(name), 0) << c.what;
    for (int t = 1; t <= written.finalYrIndex; ++t) EXPECT_EQ(GetFSGDP(1, t), written.GDP[t]) << c.what << t;
    // Years beyond the projection are not in the file: they stay the country's.
    TFSData expected = written;
    for (int t = written.finalYrIndex + 1; t <= FS_MaxYears; ++t) expected.GDP[t] = GetFSGDP(1, t);
    EXPECT_TRUE(FSData(1) == expected) << c.what;
  }
}

// A file written before the GDP path was kept: the baseline year's GDP from the file, the other years from
// the country's defaults.
TEST_F(FSFileTest, AFileWithoutTheGDPPathTakesTheCountryPath) {
  Fill();
  const TTaggedCsvTable written = Load(Write());
  const int path = FindRow(written, 1, "GDP by year") - 1;
  ASSERT_GT(path, 0);
  const TTaggedCsvTable g = WithoutRows(written, path, 3);
  const std::string name = Doc("old.FS");
  g.SaveToFile(name);
  ASSERT_EQ(Read(name), 0);
  EXPECT_EQ(GetFSGDP(1, 1), 12345.67 + 1 / 3.0);
  EXPECT_DOUBLE_EQ(GetFSGDP(1, 2), 133.1);
  EXPECT_DOUBLE_EQ(GetFSGDP(1, 4), 161.051);
}

// Which targets the planner set survives saving and reopening, in a block of its own that leaves the other
// blocks as they were. A file without it (written before) counts a target at its baseline as following it.
TEST_F(FSFileTest, TargetsSetByThePlannerSurviveReopening) {
  NewFS(1);
  SetFSGovTotRevenuePercGDP(1, 20);
  SetFSGovHlthExpPercTotGovExp(1, 10);
  FSFollowBaselineTargets(1);
  SetFSTargetSet(1, 1, 1, true);  // set at the baseline's own 20
  SetFSDomestRevenPropGDP(1, 2, 25);
  SetFSTargetSet(1, 1, 2, true);
  const TTaggedCsvTable written = Load(Write());
  const struct {
    const char* what;
    bool withMarks;
    double revenue[3];  // the targets once the baseline revenue is 22
  } cases[] = {{"this program's file", true, {20, 25, 22}},
               {"a file without the marks", false, {22, 25, 22}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTaggedCsvTable g = written;
    if (!c.withMarks) {
      const int marks = FindRow(written, 0, FSTagText(17));
      ASSERT_GT(marks, 0);
      g = WithoutRows(written, marks, 5);
    }
    const std::string name = Doc("t.FS");
    g.SaveToFile(name);
    ASSERT_EQ(Read(name), 0);
    SetFSGovTotRevenuePercGDP(1, 22);
    FSFollowBaselineTargets(1);
    for (int s = 1; s <= 3; ++s) {
      EXPECT_DOUBLE_EQ(GetFSDomestRevenPropGDP(1, s), c.revenue[s - 1]) << s;
      EXPECT_DOUBLE_EQ(GetFSGovHlthExpPropGovExp(1, s), 10) << s;
    }
  }
  // The block sits between the scenario blocks and the results, the blocks before it as they were.
  const int marks = FindRow(written, 0, FSTagText(17));
  EXPECT_EQ(FindRow(written, 0, FSTagText(15)) + 4, marks);
  EXPECT_EQ(written.GetCell(marks + 2, 3), "1");
  EXPECT_EQ(written.GetCell(marks + 2, 5), "0");
}

TEST_F(FSFileTest, RefusedFilesFreeTheSlot) {
  Fill();
  const TTaggedCsvTable good = Load(Write());
  const int version = FindRow(good, 1, "Version") + 1;
  const int final = FindRow(good, 1, "Final year") + 1;
  const int editors = FindRow(good, 1, "Number of editors") + 1;
  const int revenue = FindRow(good, 1, "Government total revenue, % of GDP") + 1;
  struct Case {
    const char* what;
    int row;
    const char* text;
    int message;  // 0: read
  } cases[] = {
      {"version within the tolerance", version, "1.00005", 0},
      {"another version", version, "1.001", 1363},
      {"other years", final, "2029", 137},
      {"four editors", editors, "4", 1363},
      {"a word for a number", revenue, "many", 1363},
  };
  for (const Case& c : cases) {
    TTaggedCsvTable g = good;
    g.SetCell(c.row, 3, c.text);
    const std::string name = Doc("c.FS");
    g.SaveToFile(name);
    const size_t before = Shown().size();
    EXPECT_EQ(Read(name), c.message == 0 ? 0 : 1) << c.what;
    EXPECT_EQ(FSDataExists(1), c.message == 0) << c.what;
    if (c.message != 0) {
      ASSERT_EQ(Shown().size(), before + 1) << c.what;
      EXPECT_EQ(Shown().back().rfind(T(c.message) + " " + name, 0), 0u) << c.what << ": " << Shown().back();
    }
  }
  EXPECT_EQ(Read(Doc("missing.FS")), 1);
  EXPECT_FALSE(FSDataExists(1));
}

// A file that ends early, or holds a number outside the range its editor allows, is refused: the message
// names the file and what is wrong, and the slot is freed (nothing read is marked calculated).
TEST_F(FSFileTest, CutFilesAndAbsurdNumbersAreRefused) {
  Fill();
  const std::string good = Doc("good.FS");
  WriteFSDataFile(1, good);
  const std::string text = plat::ReadWholeFile(good);
  const TTaggedCsvTable table = Load(good);
  auto rowAfter = [&](const std::string& label) { return FindRow(table, 1, label) + 1; };
  const int gdp = rowAfter("GDP for baseline year");
  const int revenue = rowAfter("Government total revenue, % of GDP");
  const int privateRow = rowAfter("Private expenditures, % of GDP");
  const int domestic = rowAfter("Domestic revenue, proportion of GDP, by scenario");
  const int imf = rowAfter("IMF GDP adjustment by scenario");
  const int path = rowAfter("GDP by year");
  const int financial = rowAfter("Financial indicator data by indicator, scenario, and year");
  const int editors = rowAfter("Number of editors");
  const size_t lastBlock = text.find(FSTagText(4));
  ASSERT_NE(lastBlock, std::string::npos);
  struct Case {
    const char* what;
    std::string file;  // the file's text, or empty to take `edit` on the good file
    std::function<void(TTaggedCsvTable&)> edit;
    std::vector<int> messages;  // one of these texts is the cause
  };
  const std::string revenueTag = FSTagText(6);
  auto cut = [&](double share) { return text.substr(0, static_cast<size_t>(text.size() * share)); };
  auto set = [](int r, int c, const char* v) { return [=](TTaggedCsvTable& g) { g.SetCell(r, c, v); }; };
  const Case cases[] = {
      {"cut at 10 %", cut(0.1), {}, {5019, 5021}},
      {"cut at 50 %", cut(0.5), {}, {5019, 5021}},
      {"cut at 90 %", cut(0.9), {}, {5019, 5021}},
      {"cut inside the last data row", text.substr(0, text.rfind("\r\n", text.size() - 3) - 10), {}, {5019}},
      {"cut before the last block", text.substr(0, lastBlock), {}, {5019}},
      {"a result cell emptied", {}, set(financial + 3, 7, ""), {5019}},
      {"baseline GDP of -1e308", {}, set(gdp, 3, "-1e308"), {5020}},
      {"baseline GDP above the editor's 9999999999", {}, set(gdp, 3, "1e11"), {5020}},
      {"revenue of 101 % of GDP", {}, set(revenue, 3, "101"), {5020}},
      {"private spending of -1 %", {}, set(privateRow, 3, "-1"), {5020}},
      {"a scenario's revenue of -1e308 %", {}, set(domestic, 4, "-1e308"), {5020}},
      {"a GDP adjustment of 4294967296 %", {}, set(imf, 5, "4294967296"), {5020}},
      {"a GDP path value of -5", {}, set(path, 10, "-5"), {5020}},
      {"an editor count of -1", {}, set(editors, 3, "-1"), {5020}},
      // A block given twice: the second would replace the first.
      {"the revenue given twice", {}, set(privateRow - 2, 0, revenueTag.c_str()), {5381}},
  };
  for (const Case& c : cases) {
    const std::string name = Doc("bad.FS");
    if (c.edit) {
      TTaggedCsvTable g = table;
      c.edit(g);
      g.SaveToFile(name);
    } else {
      std::ofstream(name, std::ios::binary) << c.file;
    }
    const size_t before = Shown().size();
    EXPECT_EQ(Read(name), 1) << c.what;
    EXPECT_FALSE(FSDataExists(1)) << c.what;
    ASSERT_EQ(Shown().size(), before + 1) << c.what;
    const std::string shown = Shown().back();
    EXPECT_EQ(shown.rfind(T(1363) + " " + name, 0), 0u) << c.what << ": " << shown;
    bool named = false;
    for (int m : c.messages) named = named || shown.find(T(m)) != std::string::npos;
    EXPECT_TRUE(named) << c.what << ": " << shown;
  }
  // The good file still reads, and the editor's own limits are those of the file.
  EXPECT_EQ(Read(good), 0);
}

// A saved file cut after each of its lines (a note and a scenario name hold line breaks, so cuts fall inside
// their cells too), inside its lines (a note, the notes' count, a year series) and without its last line
// end: each copy is refused as cut short, naming the file, and the slot is freed. So is a count of note lines
// beyond the cells of the notes' row. The whole file reads.
TEST_F(FSFileTest, EveryCopyCutShortIsRefusedWhole) {
  Fill();
  FSData(1).FSEditorSources[2] = {"Ministry,\r\nof Finance"};
  FSData(1).scenarioNames[2] = "High\ngrowth";
  const std::string good = Write();
  const std::string text = plat::ReadWholeFile(good);
  const size_t note = hstest::LineHolding(text, "World Bank");
  const size_t count = note - 1;
  const size_t series = hstest::LineHolding(text, FSTagText(3)) + 2;
  const std::string cut = Doc("cut.FS");
  for (const hstest::TCut& c : hstest::CutsOf(text, {note, count, series})) {
    SCOPED_TRACE(c.what);
    hstest::WriteCut(cut, text, c);
    const size_t before = Shown().size();
    EXPECT_EQ(Read(cut), 1);
    EXPECT_FALSE(FSDataExists(1));
    EXPECT_EQ(Shown().size(), before + 1);
    if (Shown().size() != before + 1) continue;
    EXPECT_TRUE(hstest::RefusedAsCut(Shown().back(), cut));
  }
  // The notes' row holds the columns of the projection's 21 years.
  for (const char* lines : {"1000000000", "22"}) {
    SCOPED_TRACE(lines);
    TTaggedCsvTable g = Load(good);
    g.SetCell(FindRow(g, 2, "Editor 1"), 3, lines);
    g.SaveToFile(cut);
    EXPECT_EQ(Read(cut), 1);
    EXPECT_NE(Shown().back().find(T(5020) + " D"), std::string::npos) << Shown().back();
  }
  EXPECT_EQ(Read(good), 0);
  EXPECT_EQ(FSData(1).scenarioNames[2], "High\ngrowth");
}

// Notes and names read back as written: lines of 300 and 10,000 characters, lines holding line breaks, which
// a cell of the file keeps, and more lines than the projection has years.
TEST_F(FSFileTest, NotesReadBackAsWritten) {
  Fill();
  std::vector<std::string> many = hstest::LongAndBrokenNote();
  for (int k = 1; k <= 40; ++k) many.push_back("line " + std::to_string(k));
  FSData(1).FSEditorSources[1] = hstest::LongAndBrokenNote();
  FSData(1).FSEditorSources[2] = many;
  FSData(1).scenarioNames[3] = hstest::LongAndBrokenNote()[1] + "\r\n";
  TFSData written = FSData(1);
  const std::string name = Write();
  written.fileName = name;
  ASSERT_EQ(Read(name), 0);
  EXPECT_EQ(FSData(1).FSEditorSources[1], hstest::LongAndBrokenNote());
  EXPECT_EQ(FSData(1).FSEditorSources[2], many);
  EXPECT_TRUE(FSData(1) == written);
}

TEST_F(FSFileTest, ReadsWithoutSourcesAndInAnyOrder) {
  Fill();
  const TTaggedCsvTable written = Load(Write());
  // The blocks from their tag rows on; then the file again with the blocks in reverse order and without
  // the source notes (block 2).
  std::vector<std::pair<int, int>> blocks;  // first row, end row
  for (int i = 2; i < written.RowCount(); ++i)
    if (!written.GetCell(i, 0).empty()) blocks.emplace_back(i, written.RowCount());
  for (size_t b = 0; b + 1 < blocks.size(); ++b) blocks[b].second = blocks[b + 1].first;
  ASSERT_EQ(blocks.size(), 17u);
  TTaggedCsvTable g(written.RowCount(), written.ColCount());
  int row = 2;
  for (int c = 0; c < written.ColCount(); ++c) g.SetCell(0, c, written.GetCell(0, c));
  for (auto b = blocks.rbegin(); b != blocks.rend(); ++b) {
    if (b == blocks.rend() - 2) continue;
    for (int i = b->first; i < b->second; ++i, ++row)
      for (int c = 0; c < written.ColCount(); ++c) g.SetCell(row, c, written.GetCell(i, c));
  }
  g.SetRowCount(row);
  const std::string name = Doc("r.FS");
  g.SaveToFile(name);
  TFSData expected = FSData(1);
  expected.fileName = name;
  expected.FSEditorSources[1].clear();
  expected.FSEditorSources[3].clear();
  ASSERT_EQ(Read(name), 0) << (Shown().empty() ? "" : Shown().back());
  EXPECT_TRUE(FSData(1) == expected);
}

TEST_F(FSFileTest, HandlerCodes) {
  NewFS(1);
  // 9 made the data with the country's defaults and read nothing.
  EXPECT_DOUBLE_EQ(GetFSGDP(1, 1), 121);
  EXPECT_EQ(GetFSFileName(1), Doc("p1.FS"));
  struct Case {
    uint8_t id;
    bool keeps;
  } cases[] = {{21, true}, {3, true}, {0, false}, {1, false}, {16, false}};
  for (const Case& c : cases) {
    SetFSProjectionValid(1, true);
    uint8_t id = c.id;
    SendFS(mcModuleChanged, 1, &id);
    EXPECT_EQ(GetFSProjectionValid(1), c.keeps) << int(c.id);
  }
  GB_TModSet deps;
  SendFS(mcQueryDependencies, 1, &deps);
  EXPECT_TRUE(deps == GB_TModSet{GB_ModHealthSystemCore});
  uint8_t changed = 0;
  SetFSDataChanged(1, true);
  SendFS(mcQueryChanged, 1, &changed);
  EXPECT_EQ(changed, 1);
  std::string name = Doc("w.FS");
  EXPECT_EQ(SendFS(mcWriteFile, 1, &name), 0);
  EXPECT_FALSE(GetFSDataChanged(1));
  EXPECT_EQ(GetFSFileName(1), name);
  SetFSProjectionValid(1, true);
  SetGBFinalYear(2025);
  SendFS(mcFinalYearChanged, 1);
  EXPECT_EQ(GetFSFinalYrIndex(1), 16);
  EXPECT_FALSE(GetFSProjectionValid(1));
  // The editor waits for the core's configuration.
  SetOQEnteredOXAConfig(1, false);
  SendFS(mcEdit, 1);
  EXPECT_EQ(Shown().back(), T(2968));
  int opened = 0;
  FS_TModuleUIHooks hooks;
  hooks.ShowEditor = [&](int) { return ++opened == 2; };  // Cancel, then OK
  SetFSModuleUIHooks(hooks);
  SetOQEnteredOXAConfig(1, true);
  SetFSDataChanged(1, false);
  SetFSProjectionValid(1, true);
  SendFS(mcEdit, 1);
  EXPECT_FALSE(GetFSDataChanged(1));
  EXPECT_TRUE(GetFSProjectionValid(1));
  SendFS(mcEdit, 1);
  EXPECT_TRUE(GetFSDataChanged(1));
  EXPECT_FALSE(GetFSProjectionValid(1));
  SetFSModuleUIHooks({});
  SendFS(mcCloseData, 1);
  EXPECT_FALSE(FSDataExists(1));
}

}  // namespace
