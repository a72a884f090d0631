// The ".PC" file: what is written reads back, the layout of areas without types, and the files refused.

#include <gtest/gtest.h>

#include <fstream>

#include <functional>
#include <vector>

#include "framework/tagged_csv.h"
#include "modules/healthsystem/interventionlist/tests/cut_copies.h"
#include "modules/healthsystem/programcosting/pc_file.h"
#include "modules/healthsystem/programcosting/tests/pc_fixture.h"
#include "platform/core/atomic_file.h"

namespace {

using oqtest::T;
using pctest::PCTest;

class PCFileTest : public PCTest {
protected:
  std::string Save(int p, const std::string& name) {
    std::string file = Doc(name);
    EXPECT_EQ(SendPC(mcWriteFile, p, &file), 0);
    return file;
  }
  // Reads `file` into slot 2 (with a new core); true when read.
  bool ReadInto2(const std::string& file) {
    if (!OQDataExists(2)) NewProjection(2);
    std::string name = file;
    return SendPC(mcReadFile, 2, &name) == 0;
  }
  // The file's rows as text cells.
  static TTaggedCsvTable Load(const std::string& file) {
    TTaggedCsvTable g;
    g.LoadFromFile(file);
    return g;
  }
  static int FindRow(const TTaggedCsvTable& g, int col, const std::string& text, int from = 0) {
    for (int r = from; r < g.RowCount(); ++r)
      if (g.GetCell(r, col) == text) return r;
    return -1;
  }
};

TEST_F(PCFileTest, RoundTrip) {
  NewPC(1);
  SetPCDetailCostingArray(1, 2, 7, 1, 12.346);  // first year slot written: f = 1
  SetPCDetailCostingArray(1, 8, 50, 21, 3);
  SetPCDetailCostingArray(1, 8, 50, 22, 99);  // beyond the final costing year: not written
  AddTrainingType(1, 3, "Midwives, \"basic\"");
  AddTrainingType(1, 3, "Nurses");
  SetPCNumStaffToBeTrainedPerYr(1, 3, 2, 21, 40);
  SetPCTrainingRec(1, 3, 2, 80, 1.5f);
  AddCurricType(1, 8, "Curriculum");
  SetPCCurricRec(1, 8, 1, 50, 2.25f);
  SetPCProjectionValid(1, true);
  SetPCDataChanged(1, true);
  const std::string file = Save(1, "a.PC");
  EXPECT_FALSE(GetPCDataChanged(1));

  const TTaggedCsvTable g = Load(file);
  EXPECT_EQ(g.ColCount(), 83);
  EXPECT_EQ(g.GetCell(g.RowCount() - 1, 1), "<EndOfFile>");
  const int area2 = FindRow(g, 1, "Child Health");
  ASSERT_GT(area2, 0);
  EXPECT_EQ(g.GetCell(area2 + 7, 3), "12.35");

  ASSERT_TRUE(ReadInto2(file));
  EXPECT_NEAR(GetPCDetailCostingArray(2, 2, 7, 1), 12.35, 1e-9);
  EXPECT_EQ(GetPCDetailCostingArray(2, 8, 50, 21), 3);
  EXPECT_EQ(GetPCDetailCostingArray(2, 8, 50, 22), 0);
  EXPECT_EQ(GetPCNumTrainingTypes(2, 3), 2);
  EXPECT_EQ(GetPCTrainingTypeRec(2, 3, 1), "Midwives, \"basic\"");
  EXPECT_EQ(GetPCNumStaffToBeTrainedPerYr(2, 3, 2, 21), 40);
  EXPECT_EQ(GetPCTrainingRec(2, 3, 2, 80), 1.5f);
  EXPECT_EQ(GetPCNumCurricTypes(2, 8), 1);
  EXPECT_EQ(GetPCCurricTypeRec(2, 8, 1), "Curriculum");
  EXPECT_EQ(GetPCCurricRec(2, 8, 1, 50), 2.25f);
  EXPECT_TRUE(GetPCProjectionValid(2));
  EXPECT_EQ(PCData(2).fileName, file);
}

// Areas without types: per area six rows (tag, label, tag, 0, tag, 0) and one empty row.
TEST_F(PCFileTest, AreasWithoutTypes) {
  NewPC(1);
  const TTaggedCsvTable g = Load(Save(1, "b.PC"));
  const int start = FindRow(g, 0, "<TrainingCurricula>");
  ASSERT_GT(start, 0);
  for (int a = 1; a <= 8; ++a) {
    const int r = start + 1 + 7 * (a - 1);
    EXPECT_EQ(g.GetCell(r, 1), "<ProgramArea>") << a;
    EXPECT_EQ(g.GetCell(r + 1, 2), GetPCAreaFileLabel(a));
    EXPECT_EQ(g.GetCell(r + 1, 3), std::to_string(a));
    EXPECT_EQ(g.GetCell(r + 2, 1), "<NumTrainingTypes>");
    EXPECT_EQ(g.GetCell(r + 3, 3), "0");
    EXPECT_EQ(g.GetCell(r + 4, 1), "<NumCurricTypes>");
    EXPECT_EQ(g.GetCell(r + 5, 3), "0");
    for (int c = 0; c < g.ColCount(); ++c) EXPECT_EQ(g.GetCell(r + 6, c), "");
  }
  EXPECT_EQ(g.GetCell(start + 57, 1), "<EndOfFile>");
  ASSERT_TRUE(ReadInto2(g.RowCount() ? Doc("b.PC") : ""));
  EXPECT_EQ(GetPCNumTrainingTypes(2, 8), 0);
}

TEST_F(PCFileTest, ColumnsFollowTheCostingYears) {
  EXPECT_EQ(PCFileColCount(1, 21), 83);
  EXPECT_EQ(PCFileColCount(1, 101), 104);
  EXPECT_EQ(PCFileColCount(10, 92), 86);
}

// Files refused: the slot stays empty and the message names the cause.
TEST_F(PCFileTest, RefusedFiles) {
  NewPC(1);
  AddTrainingType(1, 1, "T");
  const std::string file = Save(1, "c.PC");
  const TTaggedCsvTable good = Load(file);
  const int version = FindRow(good, 1, "Version") + 1;
  const int first = FindRow(good, 1, "First year") + 1;
  const int count = FindRow(good, 1, "<NumTrainingTypes>") + 1;
  struct Case {
    const char* what;
    int row, col;
    const char* text;
    int message;  // 0: accepted
  } cases[] = {
      {"version within the tolerance", version, 3, "1.00005", 0},
      {"another version", version, 3, "1.001", 1363},
      {"other years", first, 3, "2005", 137},
      {"a type count above 50", count, 3, "51", 1363},
      {"a word for a number", count, 3, "five", 1363},
  };
  for (const Case& c : cases) {
    TTaggedCsvTable g = good;
    g.SetCell(c.row, c.col, c.text);
    g.SaveToFile(Doc("bad.PC"));
    const size_t before = Shown().size();
    EXPECT_EQ(ReadInto2(Doc("bad.PC")), c.message == 0) << c.what;
    EXPECT_EQ(PCDataExists(2), c.message == 0) << c.what;
    if (c.message != 0) {
      ASSERT_EQ(Shown().size(), before + 1) << c.what;
      EXPECT_EQ(Shown().back().rfind(T(c.message) + " ", 0), 0u) << c.what << ": " << Shown().back();
    }
    FreePCData(2);
  }
  EXPECT_FALSE(ReadInto2(Doc("missing.PC")));
  EXPECT_FALSE(PCDataExists(2));
}

// A file cut short, or holding a value its editor would never give, is refused naming the file and the
// cause, and the slot stays empty; a value the editor only advises on (the training sheets check none) is
// read as it is and the module is marked to cost again.
TEST_F(PCFileTest, CutFilesAndValuesOutsideTheirRange) {
  NewPC(1);
  AddTrainingType(1, 1, "T");
  AddCurricType(1, 8, "C");
  SetPCDetailCostingArray(1, 4, 3, 5, 250);
  SetPCProjectionValid(1, true);
  const std::string file = Save(1, "d.PC");
  const TTaggedCsvTable good = Load(file);
  const int rows = good.RowCount();
  const int area4 = FindRow(good, 1, "Tuberculousis");
  const int staff = FindRow(good, 1, "<StaffToBeTrained>") + 1;
  const int params = FindRow(good, 1, "<CurricParameters>") + 1;
  ASSERT_GT(area4, 0);
  ASSERT_GT(staff, 0);
  ASSERT_GT(params, 0);
  const int trainingCount = FindRow(good, 1, "<NumTrainingTypes>") + 1;  // area 1's
  int curricCount = FindRow(good, 1, "<CurricTypeName>");                // area 8's
  while (curricCount > 0 && good.GetCell(curricCount, 1) != "<NumCurricTypes>") --curricCount;
  ++curricCount;
  const int training = FindRow(good, 0, "<TrainingCurricula>");
  ASSERT_GT(trainingCount, 0);
  ASSERT_GT(curricCount, trainingCount);
  std::vector<int> areaNumbers;  // the rows that number the training block's areas
  for (int r = FindRow(good, 1, "<ProgramArea>"); r > 0; r = FindRow(good, 1, "<ProgramArea>", r + 1))
    areaNumbers.push_back(r + 1);
  ASSERT_EQ(areaNumbers.size(), 8u);
  auto cut = [](int keep) { return [keep](TTaggedCsvTable& g) { g.SetRowCount(keep); }; };
  auto put = [](int row, int col, const char* text) {
    return [=](TTaggedCsvTable& g) { g.SetCell(row, col, text); };
  };
  struct Case {
    const char* what;
    std::function<void(TTaggedCsvTable&)> change;
    int cause;   // the text the message gives after the file name; 0: read
    bool valid;  // read: still marked calculated
  } cases[] = {
      // Counts other than the types written would give one type's rows to another, or drop a type.
      {"no training type counted, 1 written", put(trainingCount, 3, "0"), 5330, false},
      {"2 training types counted, 1 written", put(trainingCount, 3, "2"), 5330, false},
      {"no curriculum counted, 1 written", put(curricCount, 3, "0"), 5330, false},
      // The areas are read in their order, which their labels follow: an area numbered as another, or
      // outside the areas there are (above 8, 0 or below), is not what the writer writes (the next save
      // would number them again). One left without its number is read in its place.
      {"area 2 numbered 1", put(areaNumbers[1], 3, "1"), 5331, false},
      {"area 8 numbered 9", put(areaNumbers[7], 3, "9"), 5380, false},
      {"area 1 numbered 0", put(areaNumbers[0], 3, "0"), 4946, false},
      {"area 5 numbered -1", put(areaNumbers[4], 3, "-1"), 4946, false},
      {"area 4 without its number", put(areaNumbers[3], 3, ""), 0, true},
      // The training block given twice, as the detail costing block.
      {"the detail costing given twice", put(training, 0, "<DetailCosting>"), 5381, false},
      {"cut at 10 %", cut(rows / 10), 5019, false},
      {"cut at 50 %", cut(rows / 2), 5019, false},
      {"cut at 90 %", cut(rows * 9 / 10), 5019, false},
      {"cut before its last row", cut(rows - 1), 5019, false},
      {"a cost of -1e308", put(area4 + 3, 7, "-1e308"), 5020, false},
      {"a cost of -1", put(area4 + 3, 7, "-1"), 5020, false},
      {"a cost above the sheet's limit", put(area4 + 3, 7, "10000000000"), 5020, false},
      {"staff to train beyond a 4-byte float", put(staff, 4, "-1e308"), 5020, false},
      {"a parameter beyond a 4-byte float", put(params, 5, "1e39"), 5020, false},
      {"a cost at the sheet's limit", put(area4 + 3, 7, "9999999999"), 0, true},
      {"staff to train of -1: advice only", put(staff, 4, "-1"), 0, false},
      {"a parameter of -2.5: advice only", put(params, 5, "-2.5"), 0, false},
  };
  for (const Case& c : cases) {
    TTaggedCsvTable g = good;
    c.change(g);
    g.SaveToFile(Doc("bad.PC"));
    const size_t before = Shown().size();
    EXPECT_EQ(ReadInto2(Doc("bad.PC")), c.cause == 0) << c.what;
    EXPECT_EQ(PCDataExists(2), c.cause == 0) << c.what;
    if (c.cause != 0) {
      ASSERT_EQ(Shown().size(), before + 1) << c.what;
      const std::string m = Shown().back();
      EXPECT_EQ(m.rfind(T(1363) + " " + Doc("bad.PC") + "\n" + T(c.cause), 0), 0u) << c.what << ": " << m;
    } else {
      EXPECT_EQ(Shown().size(), before) << c.what;
      EXPECT_EQ(GetPCProjectionValid(2), c.valid) << c.what;
    }
    FreePCData(2);
  }
  // The value shown as it is.
  TTaggedCsvTable g = good;
  g.SetCell(staff, 4, "-1");
  g.SaveToFile(Doc("advice.PC"));
  ASSERT_TRUE(ReadInto2(Doc("advice.PC")));
  EXPECT_EQ(GetPCNumStaffToBeTrainedPerYr(2, 1, 1, 2), -1.0f);
}

// A saved file cut after each of its lines, inside its lines (a type's name, a count, a row of costs) and
// without its last line end: each copy is refused as cut short, naming the file, and the slot stays empty.
// The whole file reads.
TEST_F(PCFileTest, EveryCopyCutShortIsRefusedWhole) {
  NewPC(1);
  AddTrainingType(1, 2, "Midwives, \"basic\"\r\nand advanced");
  AddCurricType(1, 8, "Curriculum");
  SetPCDetailCostingArray(1, 4, 3, 5, 250);
  const std::string file = Save(1, "a.PC");
  const std::string good = plat::ReadWholeFile(file);
  const size_t name = hstest::LineHolding(good, "Midwives");
  const size_t count = hstest::LineHolding(good, "<NumTrainingTypes>") + 1;
  const size_t costs = hstest::LineHolding(good, "250");
  const std::string cut = Doc("cut.PC");
  for (const hstest::TCut& c : hstest::CutsOf(good, {name, name + 1, count, costs})) {
    SCOPED_TRACE(c.what);
    hstest::WriteCut(cut, good, c);
    const size_t before = Shown().size();
    EXPECT_FALSE(ReadInto2(cut));
    EXPECT_FALSE(PCDataExists(2));
    EXPECT_EQ(Shown().size(), before + 1);
    if (Shown().size() != before + 1) continue;
    EXPECT_TRUE(hstest::RefusedAsCut(Shown().back(), cut));
  }
  ASSERT_TRUE(ReadInto2(file));
  EXPECT_EQ(GetPCTrainingTypeRec(2, 2, 1), GetPCTrainingTypeRec(1, 2, 1));
}

// The names the planner types read back as written: 300 and 10,000 characters, line breaks in them.
TEST_F(PCFileTest, NamesReadBackAsWritten) {
  NewPC(1);
  const std::vector<std::string> names = hstest::LongAndBrokenNote();
  for (const std::string& n : names) AddTrainingType(1, 5, n);
  for (const std::string& n : names) AddCurricType(1, 6, n);
  ASSERT_TRUE(ReadInto2(Save(1, "n.PC")));
  for (size_t k = 0; k < names.size(); ++k) {
    EXPECT_EQ(GetPCTrainingTypeRec(2, 5, static_cast<int>(k) + 1), names[k]) << k;
    EXPECT_EQ(GetPCCurricTypeRec(2, 6, static_cast<int>(k) + 1), names[k]) << k;
  }
}

}  // namespace
