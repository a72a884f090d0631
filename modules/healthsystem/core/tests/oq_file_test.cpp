// The ".OQ" data file: a written core reads back the same, and a file that is not one is refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "framework/tagged_csv.h"
#include "modules/healthsystem/core/oq_file.h"
#include "modules/healthsystem/core/tests/oq_fixture.h"
#include "modules/healthsystem/interventionlist/tests/cut_copies.h"
#include "platform/core/atomic_file.h"
#include "platform/core/file_system.h"

namespace {

using oqtest::OQTest;
using oqtest::T;

class OQFileTest : public OQTest {
protected:
  // Projection 1 with a filled core: 3 regions, 4 staff types, two active interventions.
  void FillCore() {
    NewProjection(1);
    SetOQFirstYrOXAIndex(1, 2);
    SetOQFinalYrCostingIndex(1, 10);
    SetOQFinalYrHealthSysIndex(1, 15);
    SetOQAnalysisByCountry(1, false);
    SetOQProgramArea(1, 3);
    SetOQUsingDefMedStaffTypes(1, false);
    SetOQEnteredOXAConfig(1, true);
    SetOQAvgHouseholdSize(1, 2, 4.2);
    SetOQAvgHouseholdSize(1, 10, 2.8);
    SetOQNumMedStaffTypes(1, 4);
    for (int n = 5; n <= 12; ++n) ClearOQMedStaffRec(1, n);
    SetOQMedStaffTypeName(1, 4, "Nurse, midwife \"senior\"");
    SetOQNumRegions(1, 3);
    const char* names[] = {"North", "Centre", "South"};
    const double shares[] = {50, 30, 20}, finalShares[] = {50.5, 29.75, 19.75};
    for (int r = 1; r <= 3; ++r) {
      SetOQRegionID(1, r, static_cast<uint8_t>(r));
      SetOQRegionName(1, r, names[r - 1]);
      SetOQRegionPopPerc(1, r, 1, shares[r - 1]);
      SetOQRegionPopPerc(1, r, 2, finalShares[r - 1]);
      SetOQRegionalPopulation(1, r, 2, 1000 * r);
      SetOQNumDistricts(1, r, 4 + r);
    }
    SetOQRegionSelected(1, 2, true);
    SetOQISEditorSources(1, 1, {"Ministry of Health, 2009", "Survey"});
    SetIVActive(1, 1, true);
    SetIVActive(1, 5, true);
    SetOQIntervProgArea(1, 1, 4);
    SetOQIntervProgArea(1, 5, 8);
    SetOQIntervProgArea(1, 6, 7);  // inactive: not written
  }
  // Reads `file` into a new core of slot 2 (sharing projection 1's intervention list flags).
  bool ReadInto2(const std::string& file) {
    if (!IVDataExists(2)) {
      EXPECT_TRUE(CreateIVData(2, Doc("q.IV")));
    }
    std::string name = file;
    return Send(mcReadFile, 2, &name) == 0;
  }
};

TEST_F(OQFileTest, RoundTripKeepsEveryFieldButTheAreaOfInactiveInterventions) {
  FillCore();
  std::string name = Doc("p.OQ");
  ASSERT_EQ(Send(mcWriteFile, 1, &name), 0);
  ASSERT_TRUE(ReadInto2(name));
  EXPECT_EQ(GetOQFirstYrOXAIndex(2), 2);
  EXPECT_EQ(GetOQFinalYrCostingIndex(2), 10);
  EXPECT_EQ(GetOQFinalYrHealthSysIndex(2), 15);
  EXPECT_FALSE(GetOQAnalysisByCountry(2));
  EXPECT_EQ(GetOQProgramArea(2), 3);
  EXPECT_FALSE(GetOQUsingDefMedStaffTypes(2));
  EXPECT_TRUE(GetOQUsingDefaultFacilTypes(2));
  EXPECT_TRUE(GetOQEnteredOXAConfig(2));
  EXPECT_DOUBLE_EQ(GetOQAvgHouseholdSize(2, 2), 4.2);
  EXPECT_DOUBLE_EQ(GetOQAvgHouseholdSize(2, 10), 2.8);
  EXPECT_EQ(GetOQNumMedStaffTypes(2), 4);
  EXPECT_EQ(GetOQMedStaffTypeName(2, 4), "Nurse, midwife \"senior\"");
  EXPECT_EQ(GetOQNumFacilityTypes(2), 5);
  EXPECT_EQ(GetOQFacilityTypeName(2, 5), T(2852));
  ASSERT_EQ(GetOQNumRegions(2), 3);
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(GetOQRegionID(2, r), r);
    EXPECT_EQ(GetOQRegionName(2, r), GetOQRegionName(1, r));
    EXPECT_DOUBLE_EQ(GetOQRegionPopPerc(2, r, 1), GetOQRegionPopPerc(1, r, 1));
    EXPECT_DOUBLE_EQ(GetOQRegionPopPerc(2, r, 2), GetOQRegionPopPerc(1, r, 2));
    EXPECT_EQ(GetOQRegionalPopulation(2, r, 2), 1000 * r);
    EXPECT_EQ(GetOQNumDistricts(2, r), 4 + r);
    EXPECT_EQ(GetOQRegionSelected(2, r), r == 2);
  }
  std::vector<std::string> sources;
  GetOQISEditorSources(2, 1, sources);
  EXPECT_EQ(sources, (std::vector<std::string>{"Ministry of Health, 2009", "Survey"}));
  EXPECT_EQ(GetOQIntervProgArea(2, 1), 4);
  EXPECT_EQ(GetOQIntervProgArea(2, 5), 8);
  EXPECT_EQ(GetOQIntervProgArea(2, 6), 1);
  EXPECT_FALSE(GetOQProjectionValid(2));
  EXPECT_FALSE(GetOQDataChanged(1));
  EXPECT_TRUE(presenter_->Shown().empty());

  // Block 34 carries the name of the current program area beside its number.
  TTaggedCsvTable g;
  g.LoadFromFile(name);
  bool found = false;
  for (int r = 0; r < g.RowCount(); ++r)
    if (g.GetCell(r, 0) == "<ProgramArea>")
      found = g.GetCell(r + 2, 2) == T(2063) && g.GetCell(r + 2, 3) == "3";
  EXPECT_TRUE(found);
}

// Replaces the first cell equal to `from` in column `col` of the row after the row whose column 0 holds
// `tag`, at offset `rowOffset` from that tag row.
std::string Patch(const std::string& file, const std::string& tag, int rowOffset, int col,
                  const std::string& to) {
  TTaggedCsvTable g;
  g.LoadFromFile(file);
  for (int r = 0; r < g.RowCount(); ++r)
    if (g.GetCell(r, 0) == tag) {
      if (g.ColCount() <= col) break;
      g.SetCell(r + rowOffset, col, to);
      break;
    }
  g.SaveToFile(file);
  return file;
}

// Split into the file's lines (a row a line: no cell of these files holds a line end).
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

// Sets cell `col` of a CSV line whose cells hold no commas.
void SetLineCell(std::string& line, int col, const std::string& value) {
  size_t start = 0;
  for (int c = 0; c < col; ++c) start = line.find(',', start) + 1;
  const size_t end = line.find(',', start);
  line.replace(start, end == std::string::npos ? std::string::npos : end - start, value);
}

// The index of the first line that starts with `tag`.
size_t LineOf(const std::vector<std::string>& lines, const std::string& tag) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(tag, 0) == 0) return i;
  ADD_FAILURE() << tag;
  return 0;
}

// A file cut short ends before its last block (the configuration flag and its closing row): it is refused
// naming the file and the cause (text 5019), as the other modules' files are.
TEST_F(OQFileTest, FilesThatAreNotACoreOfTheseYearsAreRefusedAndTheSlotFreed) {
  FillCore();
  std::string name = Doc("p.OQ");
  ASSERT_EQ(Send(mcWriteFile, 1, &name), 0);
  const std::string good = plat::ReadWholeFile(name);
  const size_t lastRow = good.rfind("\r\n", good.size() - 3) + 2;
  const struct {
    const char* what;
    const char* tag;
    int row, col;
    const char* value;
    int text;
    size_t keep = 0;             // bytes of the file kept (0: all)
    bool outsideEditor = false;  // the message names the value as one its editor does not allow
    int cause = 0;               // a text the message gives as the cause
  } cases[] = {
      {"cut at 10 %", nullptr, 0, 0, nullptr, 1363, good.size() / 10},
      {"cut at 50 %", nullptr, 0, 0, nullptr, 1363, good.size() / 2},
      {"cut at 90 %", nullptr, 0, 0, nullptr, 1363, good.size() * 9 / 10},
      {"cut before its last row", nullptr, 0, 0, nullptr, 1363, lastRow},
      {"title", "<Header>", 2, 3, "Another Data File", 1363},
      {"version", "<Header>", 4, 3, "2", 1363},
      {"years", "<Header>", 8, 3, "2029", 137},
      {"too many regions", "<NumRegions>", 2, 3, "101", 1363},
      {"program area", "<ProgramArea>", 2, 3, "9", 1363},
      {"index beyond the years", "<FinalYrCostingIndex>", 2, 3, "22", 1363},
      {"not a number", "<NumStaffTypes>", 2, 3, "many", 1363},
      {"region item number", "<Regions>", 3, 3, "101", 1363},
      // Values each editor refuses: a household size outside 0..100, the ID that marks a free entry.
      {"household size -1", "<AvgHouseholdSize>", 2, 4, "-1", 1363, 0, true},
      {"household size 101", "<AvgHouseholdSize>", 2, 3, "101", 1363, 0, true},
      {"facility type ID -1", "<FacilityTypes>", 7, 3, "-1", 1363, 0, true},
      {"staff type ID -1", "<StaffTypes>", 7, 3, "-1", 1363, 0, true},
      {"staff type ID 0", "<StaffTypes>", 7, 3, "0", 1363, 0, true},
      // The list editor numbers the entries of a list from 1, never beyond the list's length, each its own.
      {"staff type ID 31", "<StaffTypes>", 7, 3, "31", 1363, 0, true},
      {"facility type ID 11", "<FacilityTypes>", 7, 3, "11", 1363, 0, true},
      {"region ID -1", "<Regions>", 7, 3, "-1", 1363, 0, true},
      {"region ID 0", "<Regions>", 7, 3, "0", 1363, 0, true},
      {"region ID 101", "<Regions>", 7, 3, "101", 1363, 0, true},
      {"staff type 2 with type 1's ID", "<StaffTypes>", 20, 3, "1", 1363, 0, false, 5257},
      {"facility type 2 with type 1's ID", "<FacilityTypes>", 20, 3, "1", 1363, 0, false, 5257},
      {"region 2 with region 1's ID", "<Regions>", 36, 3, "1", 1363, 0, false, 5257},
      // A region's share of the population is a percentage, as its sheet takes it.
      {"region share -1e308", "<Regions>", 15, 3, "-1e308", 1363, 0, true},
      {"region share -0.5", "<Regions>", 15, 3, "-0.5", 1363, 0, true},
      {"region share 100.5", "<Regions>", 15, 4, "100.5", 1363, 0, true},
      {"region share 1e9", "<Regions>", 15, 4, "1e9", 1363, 0, true},
  };
  // A refused file changes nothing open: projection 1's core writes the same file before and after.
  const std::string snapshot = Doc("snapshot.OQ");
  WriteOQDataFile(1, snapshot);
  const std::string open1 = plat::ReadWholeFile(snapshot);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(name, std::ios::binary | std::ios::trunc) << good.substr(0, c.keep ? c.keep : good.size());
    if (c.tag) Patch(name, c.tag, c.row, c.col, c.value);
    const size_t before = presenter_->Shown().size();
    EXPECT_FALSE(ReadInto2(name));
    EXPECT_FALSE(OQDataExists(2));
    ASSERT_EQ(presenter_->Shown().size(), before + 1);
    const std::string shown = presenter_->Shown().back().Text;
    EXPECT_EQ(shown.rfind(T(c.text) + " " + name + (c.keep ? "\n" + T(5019) : ""), 0), 0u) << shown;
    if (c.outsideEditor) {
      EXPECT_NE(shown.find(T(5020) + " "), shown.npos) << shown;
      EXPECT_NE(shown.find(" = " + std::string(c.value) + " ("), shown.npos) << shown;
    }
    if (c.cause) {
      EXPECT_NE(shown.find(T(c.cause) + " "), shown.npos) << shown;
    }
  }
  WriteOQDataFile(1, snapshot);
  EXPECT_EQ(plat::ReadWholeFile(snapshot), open1);
  // A missing file is refused the same way.
  EXPECT_FALSE(ReadInto2(Doc("missing.OQ")));
  EXPECT_FALSE(OQDataExists(2));
}

// Damaged copies of a file the program wrote, whose lists it could not have written: an entry or a list
// that runs on into the next (one entry would take another's fields and two entries end with one ID), entries
// out of order or given twice, entries the list counts but the file does not give with their ID, entries
// beyond the list's count (the next save would drop them), a block or an entry's attribute given twice (the
// second would replace the first), region shares that the configuration editor would not let close. Each is
// refused with its reason and nothing is opened.
TEST_F(OQFileTest, ListsTheWriterCannotWriteAreRefusedWithTheirReason) {
  FillCore();
  std::string name = Doc("p.OQ");
  ASSERT_EQ(Send(mcWriteFile, 1, &name), 0);
  const std::string good = plat::ReadWholeFile(name);
  TIVRecord first;
  GetIVRec(1, 1, first);
  const std::string firstMstID = std::to_string(first.MstID);
  const size_t numRegions = LineOf(Lines(good), "<NumRegions>");
  struct TCell {
    int row, col;
    std::string value;
  };
  // Lines [at, at + count) after the first line that starts with `tag` given once more right after them,
  // the first copy's line `set` (from `tag`'s line) holding `value` in column 3.
  const auto twice = [](const char* tag, size_t at, size_t count, size_t set, const char* value) {
    return [=](std::vector<std::string>& lines) {
      const size_t from = LineOf(lines, tag) + at;
      const std::vector<std::string> copy(lines.begin() + static_cast<std::ptrdiff_t>(from),
                                          lines.begin() + static_cast<std::ptrdiff_t>(from + count));
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(from + count), copy.begin(), copy.end());
      if (value) SetLineCell(lines[LineOf(lines, tag) + set], 3, value);
    };
  };
  const struct {
    const char* what;
    const char* tag;
    std::vector<TCell> cells;  // rows from the tag's row
    int cause;
    std::function<void(std::vector<std::string>&)> lines = nullptr;  // an edit of the file's lines
    std::string named = {};  // when given, what the message names after the cause's text
  } cases[] = {
      // Counts one below the entries written.
      {"4 facility types counted, 5 written", "<NumFacilityTypes>", {{2, 3, "4"}}, 5380},
      {"3 staff types counted, 4 written", "<NumStaffTypes>", {{2, 3, "3"}}, 5380},
      {"2 regions counted, 3 written", "<NumRegions>", {{2, 3, "2"}}, 5380, nullptr, " <Regions> 2, 3"},
      // Given twice.
      {"the second intervention numbered as the first", "<Interventions>", {{12, 3, firstMstID}}, 5331},
      {"the number of regions given twice, 2 then 3",
       "<NumRegions>",
       {},
       5381,
       twice("<NumRegions>", 0, 4, 2, "2"),
       " <NumRegions> A" + std::to_string(numRegions + 1) + ", A" + std::to_string(numRegions + 5)},
      {"a staff type's name given twice", "<StaffTypes>", {}, 5381, twice("<StaffTypes>", 9, 4, 0, nullptr)},
      {"facility type 2's end of entry damaged", "<FacilityTypes>", {{26, 1, "<EndItm>"}}, 5330},
      {"staff type 2's end of entry gone", "<StaffTypes>", {{26, 1, ""}}, 5330},
      {"the regions' end of list gone", "<Regions>", {{88, 1, ""}}, 5330},
      {"two regions numbered 1", "<Regions>", {{32, 3, "1"}}, 5331},
      {"region 4 in place of region 2", "<Regions>", {{32, 3, "4"}}, 5360},
      {"4 regions, 3 written", "<NumRegions>", {{2, 3, "4"}}, 5360, nullptr, " <Regions> 4"},
      {"100 regions, 3 written", "<NumRegions>", {{2, 3, "100"}}, 5360},
      {"region 1 without its ID", "<Regions>", {{5, 1, ""}}, 5360},
      {"6 facility types, 5 written", "<NumFacilityTypes>", {{2, 3, "6"}}, 5360},
      {"5 staff types, 4 written", "<NumStaffTypes>", {{2, 3, "5"}}, 5360},
      {"shares 90 + 30 + 20", "<Regions>", {{15, 3, "90"}}, 5361, nullptr, " <Regions> = 140.00, 100.00"},
      // Sums with more digits than the editor shows are named as it shows a share.
      {"shares 50.0123456 + 30 + 20",
       "<Regions>",
       {{15, 3, "50.0123456"}, {15, 4, "49.9876544"}},
       5361,
       nullptr,
       " <Regions> = 100.01, 99.49"},
      {"shares 0 + 0 + 0", "<Regions>", {{15, 3, "0"}, {44, 3, "0"}, {73, 3, "0"}}, 5361},
      {"final-year shares 60 + 29.75 + 19.75", "<Regions>", {{15, 4, "60"}}, 5361},
      {"shares 50 + 30 + 19.98", "<Regions>", {{73, 3, "19.98"}}, 5361},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = Lines(good);
    if (c.lines) c.lines(lines);
    std::ofstream(name, std::ios::binary | std::ios::trunc) << Join(lines);
    for (const TCell& cell : c.cells) Patch(name, c.tag, cell.row, cell.col, cell.value);
    const size_t before = presenter_->Shown().size();
    EXPECT_FALSE(ReadInto2(name));
    EXPECT_FALSE(OQDataExists(2));
    ASSERT_EQ(presenter_->Shown().size(), before + 1);
    const std::string shown = presenter_->Shown().back().Text;
    EXPECT_EQ(shown.rfind(T(1363) + " " + name + "\n" + T(c.cause) + " ", 0), 0u) << shown;
    if (!c.named.empty()) {
      EXPECT_EQ(shown, T(1363) + " " + name + "\n" + T(c.cause) + c.named);
    }
  }
}

// Whatever the reader takes, the program saves and reads back the same: a damaged copy of a saved file is
// either refused with one message and nothing opened, or taken, and then its saved copy reads back and saves
// again to the same bytes. The copies are the saved file with one of its cells or rows changed, from a fixed
// seed, beside two it must take: a region ID beyond the count (the editor leaves one after a deletion) and
// shares that add up to 99.995.
TEST_F(OQFileTest, EveryFileTakenSavesAndReadsBackTheSame) {
  // Many small saves: none needs to reach the disk.
  struct TNoSync : plat::FileSystem {
    plat::FileSystem* previous = plat::SetFileSystem(this);
    ~TNoSync() override { plat::SetFileSystem(previous); }
    int Sync(int) override { return 0; }
    int SyncFolder(const std::string&) override { return 0; }
  } noSync;
  FillCore();
  std::string name = Doc("p.OQ");
  ASSERT_EQ(Send(mcWriteFile, 1, &name), 0);
  const std::string good = plat::ReadWholeFile(name);
  ASSERT_TRUE(CreateIVData(3, Doc("r.IV")));

  std::vector<std::pair<std::string, bool>> copies;  // the file, whether it must be taken
  Patch(name, "<Regions>", 64, 3, "4");              // region 3's ID
  copies.emplace_back(plat::ReadWholeFile(name), true);
  std::ofstream(name, std::ios::binary | std::ios::trunc) << good;
  Patch(name, "<Regions>", 73, 3, "19.995");
  copies.emplace_back(plat::ReadWholeFile(name), true);

  const std::vector<std::string> lines = Lines(good);
  const std::vector<std::string> values = {"",    "0",  "1",   "2",         "4",
                                           "100", "-1", "2.5", "<EndItem>", "<StartItem>"};
  std::mt19937 random(107);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  for (int i = 0; i < 150; ++i) {
    std::vector<std::string> copy = lines;
    const size_t row = 2 + pick(copy.size() - 2);
    switch (pick(3)) {
      case 0:
        copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(row));
        break;
      case 1:
        copy.insert(copy.begin() + static_cast<std::ptrdiff_t>(row), copy[row]);
        break;
      default: {
        // One of the row's cells that hold something.
        std::vector<std::string> cells;
        std::string cell;
        for (char ch : copy[row] + ",") {
          if (ch == ',') {
            cells.push_back(cell);
            cell.clear();
          } else if (ch != '\r') {
            cell += ch;
          }
        }
        std::vector<size_t> filled;
        for (size_t c = 0; c < cells.size(); ++c)
          if (cells[c] != "\"\"" && cells[c].find('"') == std::string::npos) filled.push_back(c);
        if (filled.empty()) continue;
        cells[filled[pick(filled.size())]] = values[pick(values.size())];
        copy[row].clear();
        for (size_t c = 0; c < cells.size(); ++c) copy[row] += (c ? "," : "") + cells[c];
        break;
      }
    }
    copies.emplace_back(Join(copy), false);
  }

  int taken = 0;
  const std::string savedA = Doc("a.OQ"), savedB = Doc("b.OQ");
  for (size_t i = 0; i < copies.size(); ++i) {
    SCOPED_TRACE("copy " + std::to_string(i));
    std::ofstream(name, std::ios::binary | std::ios::trunc) << copies[i].first;
    const size_t before = presenter_->Shown().size();
    if (!ReadInto2(name)) {
      EXPECT_FALSE(copies[i].second);
      EXPECT_FALSE(OQDataExists(2));
      EXPECT_EQ(presenter_->Shown().size(), before + 1);
      continue;
    }
    ++taken;
    EXPECT_EQ(presenter_->Shown().size(), before);
    WriteOQDataFile(2, savedA);
    std::string a = savedA;
    ASSERT_EQ(Send(mcReadFile, 3, &a), 0) << presenter_->Shown().back().Text;
    WriteOQDataFile(3, savedB);
    EXPECT_EQ(plat::ReadWholeFile(savedB), plat::ReadWholeFile(savedA));
    Send(mcCloseData, 3);
    Send(mcCloseData, 2);
  }
  // Some copies are taken: a changed name, a number within its range, a blank label.
  EXPECT_GE(taken, 10);
}

// The damaged files kept as the fuzz target's seeds (values no editor gives: IDs outside a list's numbering
// or given twice, shares outside 0..100, a file cut short) are refused, each with its message.
TEST_F(OQFileTest, TheFuzzSeedsAreRefused) {
  const std::filesystem::path dir =
      std::filesystem::path(HALVORIN_SOURCE_DIR) / "fuzz/regressions/fuzz_oq_file";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    const size_t before = presenter_->Shown().size();
    EXPECT_FALSE(ReadInto2(entry.path().string()));
    EXPECT_FALSE(OQDataExists(2));
    EXPECT_EQ(presenter_->Shown().size(), before + 1);
    ++files;
  }
  EXPECT_GE(files, 10);
}

// A saved core cut after each of its lines (one of its notes holds a line break, so a cut falls inside that
// note's cell too), inside its lines and without its last line end: each copy is refused as cut short,
// naming the file, and the slot stays empty. So is a count of note lines beyond the cells of the notes' row
// (the next save would write as many empty cells into every row). The whole file reads.
TEST_F(OQFileTest, EveryCopyCutShortIsRefusedWhole) {
  FillCore();
  SetOQISEditorSources(1, 1, {"Ministry of Health, 2009", "Survey\r\nof 2008"});
  std::string name = Doc("p.OQ");
  ASSERT_EQ(Send(mcWriteFile, 1, &name), 0);
  const std::string good = plat::ReadWholeFile(name);
  const size_t notes = hstest::LineHolding(good, "Ministry of Health");
  const size_t count = hstest::LineHolding(good, "<NumRegions>") + 2;
  const std::string cut = Doc("cut.OQ");
  for (const hstest::TCut& c : hstest::CutsOf(good, {notes, notes + 1, count})) {
    SCOPED_TRACE(c.what);
    hstest::WriteCut(cut, good, c);
    const size_t before = presenter_->Shown().size();
    EXPECT_FALSE(ReadInto2(cut));
    EXPECT_FALSE(OQDataExists(2));
    EXPECT_EQ(presenter_->Shown().size(), before + 1);
    if (presenter_->Shown().size() != before + 1) continue;
    EXPECT_TRUE(hstest::RefusedAsCut(presenter_->Shown().back().Text, cut));
  }
  // The notes' count: the row holds the columns of the projection's 21 years.
  for (const char* lines : {"1000000000", "22"}) {
    SCOPED_TRACE(lines);
    std::ofstream(cut, std::ios::binary | std::ios::trunc) << good;
    Patch(cut, "<EditorSources>", 4, 3, lines);
    EXPECT_FALSE(ReadInto2(cut));
    EXPECT_FALSE(OQDataExists(2));
    EXPECT_NE(presenter_->Shown().back().Text.find(T(4946) + " D"), std::string::npos)
        << presenter_->Shown().back().Text;
  }
  std::ofstream(cut, std::ios::binary | std::ios::trunc) << good;
  Patch(cut, "<EditorSources>", 4, 3, "21");
  EXPECT_TRUE(ReadInto2(cut));
  Send(mcCloseData, 2);
  EXPECT_TRUE(ReadInto2(name));
}

// Notes read back as they were written: lines of 300 and 10,000 characters, and lines holding line breaks,
// which a cell of the file keeps.
TEST_F(OQFileTest, NotesReadBackAsWritten) {
  FillCore();
  SetOQISEditorSources(1, 1, hstest::LongAndBrokenNote());
  SetOQRegionName(1, 2, "Centre,\r\nwith \"two\" lines");
  std::string name = Doc("p.OQ");
  ASSERT_EQ(Send(mcWriteFile, 1, &name), 0);
  ASSERT_TRUE(ReadInto2(name));
  std::vector<std::string> sources;
  GetOQISEditorSources(2, 1, sources);
  EXPECT_EQ(sources, hstest::LongAndBrokenNote());
  EXPECT_EQ(GetOQRegionName(2, 2), GetOQRegionName(1, 2));
}

TEST_F(OQFileTest, NoSharedYearsAcceptsTheFileYears) {
  FillCore();
  std::string name = Doc("p.OQ");
  ASSERT_EQ(Send(mcWriteFile, 1, &name), 0);
  SetGBFirstYear(0);
  SetGBFinalYear(0);
  ASSERT_TRUE(ReadInto2(name));
  EXPECT_EQ(GetOQFirstYear(2), 2010);
  EXPECT_EQ(GetOQFinalYear(2), 2030);
  EXPECT_EQ(GetOQFinalYrIndex(2), 21);
}

}  // namespace
