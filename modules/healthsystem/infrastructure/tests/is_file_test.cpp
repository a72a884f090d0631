// The ".IS" data file: what is written reads back, regions keep their values by id, and a file that is not
// one, or holds values out of bounds, is refused and the slot freed.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/tagged_csv.h"
#include "modules/healthsystem/infrastructure/is_file.h"
#include "modules/healthsystem/infrastructure/tests/is_fixture.h"
#include "modules/healthsystem/interventionlist/tests/cut_copies.h"
#include "platform/core/atomic_file.h"

namespace {

using istest::T;

class ISFileTest : public istest::ISTest {
protected:
  std::string Bytes(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string Save(int p, const std::string& name) {
    std::string path = Doc(name);
    EXPECT_EQ(SendIS(mcWriteFile, p, &path), 0);
    return path;
  }
  // Reads the file into slot 2 with a core copied from slot 1: false when refused (slot 2 then empty).
  bool ReadInto2(const std::string& path) {
    if (!OQDataExists(2)) NewProjection(2);
    OQData(2) = OQData(1);
    std::string name = path;
    const bool ok = SendIS(mcReadFile, 2, &name) == 0;
    EXPECT_EQ(ISDataExists(2), ok);
    return ok;
  }
  // The table of the file at `path`.
  TTaggedCsvTable Table(const std::string& path) {
    TTaggedCsvTable t;
    t.LoadFromFile(path);
    return t;
  }
  int RowOf(const TTaggedCsvTable& t, int col, const std::string& text, int from = 0) {
    for (int r = from; r < t.RowCount(); ++r)
      if (t.GetCell(r, col) == text) return r;
    return -1;
  }
  // Replaces the first cell equal to `what` in the row below the row whose column `col` holds `tag`.
  std::string Patch(const std::string& path, int col, const std::string& tag, int dataCol,
                    const std::string& value) {
    TTaggedCsvTable t = Table(path);
    const int r = RowOf(t, col, tag);
    EXPECT_GE(r, 0) << tag;
    t.SetCell(r + 2, dataCol, value);
    const std::string out = path + ".patched.IS";
    t.SaveToFile(out);
    return out;
  }
};

TEST_F(ISFileTest, RoundTripAndStableBytes) {
  NewISProjection(1);
  SetISFacilityMethod(1, 2);
  SetISExistPlanType(1, 1);
  SetISUsingAbsAmnts(1, true);
  SetISVehicleName(1, 3, "Motorbike, small");
  SetISCommUnitCost(1, 6, 77);
  SetISEditorSources(1, 1, {"Ministry, 2009", "Survey"});
  SetISFacilityID(1, 2, 2);
  SetISOpCostPerc(1, 2, 12);
  SetISNumFacilPerLocLevel(1, 2, 1.25);
  SetISFacilBuiltPerYrCountry(1, 2, 21, 4);
  SetISRehabSchedule(1, 3, 3, 10, 5);
  SetISNumCommReq(1, 5, 6, 2);
  SetISTotFacilOpCost(1, 5, 20, 1234.567);
  SetISNumFacilReqNormsCountry(1, 4, 2, 9);
  SetISProjectionValid(1, true);
  const std::string a = Save(1, "a.IS");
  const TTaggedCsvTable t = Table(a);
  // Written as 2, 1 and "yes".
  EXPECT_EQ(t.GetCell(RowOf(t, 1, "Facility Method") + 1, 3), "2");
  EXPECT_EQ(t.GetCell(RowOf(t, 1, "Existing Plan Type") + 1, 3), "1");
  EXPECT_EQ(t.GetCell(RowOf(t, 1, "Using Absolute Amounts?") + 1, 3), "yes");
  // A free record's id is written as -1.
  EXPECT_EQ(t.GetCell(RowOf(t, 1, "<FacilityTypeID>") + 2, 3), "-1");

  ASSERT_TRUE(ReadInto2(a));
  EXPECT_EQ(GetISFacilityMethod(2), 2);
  EXPECT_TRUE(GetISUsingAbsAmnts(2));
  EXPECT_EQ(GetISVehicleName(2, 3), "Motorbike, small");
  EXPECT_EQ(GetISCommUnitCost(2, 6), 77);
  std::vector<std::string> sources;
  GetISEditorSources(2, 1, sources);
  EXPECT_EQ(sources, (std::vector<std::string>{"Ministry, 2009", "Survey"}));
  EXPECT_EQ(GetISFacilityID(2, 2), 2);
  EXPECT_EQ(GetISFacilityID(2, 1), -1);
  EXPECT_EQ(GetISOpCostPerc(2, 2), 12);
  EXPECT_DOUBLE_EQ(GetISNumFacilPerLocLevel(2, 2), 1.25);
  EXPECT_EQ(GetISFacilBuiltPerYrCountry(2, 2, 21), 4);
  EXPECT_EQ(GetISRehabSchedule(2, 3, 3, 10), 5);
  EXPECT_EQ(GetISNumCommReq(2, 5, 6), 2);
  EXPECT_DOUBLE_EQ(GetISTotFacilOpCost(2, 5, 20), 1234.57);
  EXPECT_EQ(GetISNumFacilReqNormsCountry(2, 4, 2), 9);
  EXPECT_TRUE(GetISProjectionValid(2));
  EXPECT_EQ(GetISLocationLevel(2, 5), 3);
  // A second save writes the same bytes.
  EXPECT_EQ(Bytes(Save(2, "b.IS")), Bytes(a));

  // "Yes" is not "yes".
  EXPECT_TRUE(ReadInto2(Patch(a, 0, "<UsingAbsAmnts>", 3, "Yes")));
  EXPECT_FALSE(GetISUsingAbsAmnts(2));
}

TEST_F(ISFileTest, YearColumnsFromTheFirstAnalysisYearAndFacilityBlocks) {
  SetGBFirstYear(1990);
  SetGBFinalYear(2030);
  NewISProjection(1);
  SetOQFirstYrOXAIndex(1, 11);
  SetOQNumFacilityTypes(1, 4);
  SetISFacilBuiltPerYrCountry(1, 1, 11, 3);
  SetISFacilBuiltPerYrCountry(1, 1, 41, 6);
  const TTaggedCsvTable t = Table(Save(1, "y.IS"));
  EXPECT_EQ(t.ColCount(), 103);
  const int r = RowOf(t, 1, "<FacilBuiltPerYrCountry>") + 2;
  EXPECT_EQ(t.GetCell(r, 3), "3");
  EXPECT_EQ(t.GetCell(r, 33), "6");
  EXPECT_EQ(t.GetCell(r, 34), "");
  int blocks = 0;
  for (int i = 0; i < t.RowCount(); ++i) blocks += t.GetCell(i, 1) == "<Facility>";
  EXPECT_EQ(blocks, 4);
  const int results = RowOf(t, 0, "<TotNumFacilCountry>");
  EXPECT_EQ(t.GetCell(results + 5, 2), GetOQFacilityTypeName(1, 4));
  EXPECT_EQ(t.GetCell(results + 6, 2), "");
}

TEST_F(ISFileTest, RegionValuesFollowTheirRegion) {
  NewISProjection(1);
  SetOQNumRegions(1, 5);
  for (int r = 1; r <= 5; ++r) {
    SetOQRegionID(1, r, static_cast<uint8_t>(r));
    SetOQRegionName(1, r, "Region " + std::to_string(r));
  }
  SetOQRegionSelected(1, 2, true);
  SetOQRegionSelected(1, 5, true);
  SetISNumFacilRegion(1, 1, 2, 20);
  SetISNumFacilRegion(1, 1, 5, 50);
  SetISFacilBuiltPerYrRegions(1, 1, 2, 3, 2);
  SetISFacilBuiltPerYrRegions(1, 1, 5, 3, 5);
  const std::string a = Save(1, "r.IS");
  // Region 3 is selected too before the file is read again.
  SetOQRegionSelected(1, 3, true);
  ASSERT_TRUE(ReadInto2(a));
  for (int r : {2, 3, 5}) {
    EXPECT_EQ(GetISNumFacilRegion(2, 1, r), r == 3 ? 0 : r * 10) << r;
    EXPECT_EQ(GetISFacilBuiltPerYrRegions(2, 1, r, 3), r == 3 ? 0 : r) << r;
  }

  // A file without the ids reads by position over the regions selected now.
  TTaggedCsvTable t = Table(a);
  const int ids = RowOf(t, 2, "Region IDs");
  for (int c = 2; c < t.ColCount(); ++c) t.SetCell(ids, c, "");
  for (int i = RowOf(t, 1, "<FacilBuiltPerYrRegions>") + 1; !t.GetCell(i, 2).empty(); ++i)
    t.SetCell(i, 1, "");
  const std::string old = Doc("old.IS");
  t.SaveToFile(old);
  FreeISData(2);
  ASSERT_TRUE(ReadInto2(old));
  EXPECT_EQ(GetISNumFacilRegion(2, 1, 2), 20);
  EXPECT_EQ(GetISNumFacilRegion(2, 1, 3), 50);
  EXPECT_EQ(GetISFacilBuiltPerYrRegions(2, 1, 3, 3), 5);
}

TEST_F(ISFileTest, RefusedFiles) {
  NewISProjection(1);
  SetISFacilityID(1, 1, -1);
  const std::string a = Save(1, "a.IS");
  struct {
    int col;
    const char* tag;
    int row;  // rows below the tag row
    int dataCol;
    const char* value;
    bool accepted;
  } const cases[] = {
      {0, "<Header>", 4, 3, "1.00005", true},
      {0, "<Header>", 4, 3, "1.001", false},
      {0, "<Header>", 2, 3, "Other Data File", false},
      {1, "<Facility>", 2, 3, "11", false},  // facility number
      {1, "<FacilityTypeID>", 2, 3, "200", false},
      {1, "<LocationLevel>", 2, 3, "300", false},
      {1, "<NumFacilCountry>", 2, 3, "ten", false},
      {1, "<FacilityTypeID>", 2, 3, "-1", true},
  };
  for (const auto& c : cases) {
    TTaggedCsvTable t = Table(a);
    const int r = RowOf(t, c.col, c.tag);
    ASSERT_GE(r, 0) << c.tag;
    t.SetCell(r + c.row, c.dataCol, c.value);
    const std::string path = Doc("case.IS");
    t.SaveToFile(path);
    if (ISDataExists(2)) FreeISData(2);
    EXPECT_EQ(ReadInto2(path), c.accepted) << c.tag << " " << c.value;
    if (c.accepted && std::string(c.tag) == "<FacilityTypeID>") {
      EXPECT_EQ(GetISFacilityID(2, 1), -1);
    }
  }
  std::string missing = Doc("none.IS");
  EXPECT_EQ(SendIS(mcReadFile, 3, &missing), 1);
  EXPECT_FALSE(ISDataExists(3));
}

// A file cut short, or holding an input its editor would never give, is refused naming the file and the
// cause, and the slot is freed: nothing is marked calculated. Results are read as they are.
TEST_F(ISFileTest, CutFilesAndInputsOutsideTheirRange) {
  NewISProjection(1);
  SetISNumFacilCountry(1, 1, 10);
  SetISOpCostPerc(1, 1, 10);
  SetISProjectionValid(1, true);
  const std::string a = Save(1, "cut.IS");
  const TTaggedCsvTable good = Table(a);
  const int rows = good.RowCount();
  const int lastEnd = RowOf(good, 1, "<EndFacilities>") + 2;
  ASSERT_EQ(good.GetCell(lastEnd, 1), "<EndFacilities>");
  struct {
    const char* what;
    int keep;         // rows kept (0: all)
    int col;          // column of the tag
    const char* tag;  // the value's row is two below the tag's
    int dataCol;
    const char* value;
    int cause;          // the text the message gives after the file name; 0: read
    int dr = 2;         // the changed cell's row below the tag's
    bool last = false;  // the tag's last cell, not its first
  } const cases[] = {
      // What the writer writes of each facility type: once, with its ID block, each block once.
      {"a facility type without its ID block", 0, 1, "<FacilityTypeID>", 1, "", 5360, 0},
      {"the last facility type without its ID block", 0, 1, "<FacilityTypeID>", 1, "", 5360, 0, true},
      {"facility type 1 given twice", 0, 1, "<Facility>", 3, "2", 5331},
      {"a facility type's ID given twice", 0, 1, "<OpCostPerc>", 1, "<FacilityTypeID>", 5381, 0},
      {"a facility type's number given twice", 0, 1, "<OpCostPerc>", 1, "<FacilityNumber>", 5381, 0},
      {"cut at 10 %", rows / 10, 0, nullptr, 0, nullptr, 5019},
      {"cut at 50 %", rows / 2, 0, nullptr, 0, nullptr, 5019},
      {"cut at 90 %", rows * 9 / 10, 0, nullptr, 0, nullptr, 5019},
      {"cut before its last row", lastEnd, 0, nullptr, 0, nullptr, 5019},
      {"-1 facilities", 0, 1, "<NumFacilCountry>", 3, "-1", 5020},
      {"a ratio of -1e308", 0, 1, "<DesFacPopRatCountry>", 3, "-1e308", 5020},
      {"an operating cost of 101 %", 0, 1, "<OpCostPerc>", 3, "101", 5020},
      {"-1 facilities built in a year", 0, 1, "<FacilBuiltPerYrCountry>", 4, "-1", 5020},
      // The year sheets take 0..9,999,999 facilities a year; the first year holds the current number.
      {"2147483647 facilities built in a year", 0, 1, "<FacilBuiltPerYrCountry>", 4, "2147483647", 5020},
      {"10,000,000 planned facilities in a year", 0, 1, "<NumFacilExPlans>", 5, "10000000", 5020},
      {"2147483647 planned facilities built in a year", 0, 1, "<FacilScaleUpExPlans>", 4, "2147483647", 5020},
      {"2147483647 facilities a year by districts", 0, 1, "<FacilScaleUpDistr>", 4, "2147483647", 5020},
      {"2147483647 facilities a year by population", 0, 1, "<PopFacilBuiltPerYr>", 3, "2147483647", 5020},
      {"2147483647 rehabilitations in a year", 0, 1, "<RehabSchedule>", 4, "2147483647", 5020},
      {"9,999,999 facilities built in a year", 0, 1, "<FacilBuiltPerYrCountry>", 4, "9999999", 0},
      {"a current number of 2147483647", 0, 1, "<FacilBuiltPerYrCountry>", 3, "2147483647", 0},
      {"a rehabilitation cost of -1", 0, 1, "<RehabCost>", 3, "-1", 5020},
      {"-1e308 facilities per district", 0, 1, "<NumFacilPerLocLevel>", 3, "-1e308", 5020},
      {"-1 vehicles", 0, 0, "<CurrNumVehicEquipment>", 3, "-1", 5020},
      {"a fourth facility method", 0, 0, "<FacilityMethod>", 3, "4", 5020},
      {"an operating cost of 100 %", 0, 1, "<OpCostPerc>", 3, "100", 0},
      {"a result below 0, read as it is", 0, 0, "<TotNumFacilCountry>", 3, "-5", 0},
  };
  for (const auto& c : cases) {
    TTaggedCsvTable t = good;
    if (c.keep > 0) t.SetRowCount(c.keep);
    if (c.tag) {
      int r = RowOf(t, c.col, c.tag);
      ASSERT_GE(r, 0) << c.tag;
      for (int next = r; c.last && next >= 0; next = RowOf(t, c.col, c.tag, next + 1)) r = next;
      t.SetCell(r + c.dr, c.dataCol, c.value);
    }
    const std::string path = Doc("case.IS");
    t.SaveToFile(path);
    if (ISDataExists(2)) FreeISData(2);
    const size_t before = Shown().size();
    EXPECT_EQ(ReadInto2(path), c.cause == 0) << c.what;
    if (c.cause != 0) {
      ASSERT_EQ(Shown().size(), before + 1) << c.what;
      const std::string m = Shown().back();
      EXPECT_EQ(m.rfind(T(1363) + " " + path + "\n" + T(c.cause), 0), 0u) << c.what << ": " << m;
    } else {
      EXPECT_TRUE(GetISProjectionValid(2)) << c.what;
    }
  }
  EXPECT_DOUBLE_EQ(GetISTotNumFacilCountry(2, 1, 1), -5);
}

// A saved file cut after each of its lines, inside its lines (a note holding a line break, the notes' count,
// a year series) and without its last line end: each copy is refused as cut short, naming the file, and the
// slot stays empty. So is a count of note lines beyond the cells of the notes' row (the next save would write
// as many empty cells into every row). The whole file reads.
TEST_F(ISFileTest, EveryCopyCutShortIsRefusedWhole) {
  NewISProjection(1);
  SetISEditorSources(1, 1, {"Ministry, 2009", "Survey\r\nof 2008"});
  SetISVehicleName(1, 3, "Motorbike, small");
  const std::string good = Bytes(Save(1, "a.IS"));
  const size_t notes = hstest::LineHolding(good, "Ministry");
  const size_t count = notes - 1;
  const size_t names = hstest::LineHolding(good, "Motorbike");
  const std::string cut = Doc("cut.IS");
  for (const hstest::TCut& c : hstest::CutsOf(good, {notes, notes + 1, count, names})) {
    SCOPED_TRACE(c.what);
    hstest::WriteCut(cut, good, c);
    if (ISDataExists(2)) FreeISData(2);
    const size_t before = Shown().size();
    EXPECT_FALSE(ReadInto2(cut));
    EXPECT_EQ(Shown().size(), before + 1);
    if (Shown().size() != before + 1) continue;
    EXPECT_TRUE(hstest::RefusedAsCut(Shown().back(), cut));
  }
  // The notes' row holds the columns of at least 100 years.
  TTaggedCsvTable t = Table(Doc("a.IS"));
  const int editor = RowOf(t, 2, "Editor 1");
  ASSERT_GT(editor, 0);
  for (const char* lines : {"1000000000", "101"}) {
    SCOPED_TRACE(lines);
    t.SetCell(editor, 3, lines);
    t.SaveToFile(cut);
    if (ISDataExists(2)) FreeISData(2);
    EXPECT_FALSE(ReadInto2(cut));
    EXPECT_EQ(Shown().back().rfind(T(1363) + " " + cut + "\n" + T(4946) + " D", 0), 0u) << Shown().back();
  }
  if (ISDataExists(2)) FreeISData(2);
  EXPECT_TRUE(ReadInto2(Doc("a.IS")));
}

// Notes and names read back as written: lines of 300 and 10,000 characters, and lines holding line breaks,
// which a cell of the file keeps.
TEST_F(ISFileTest, NotesReadBackAsWritten) {
  NewISProjection(1);
  const std::vector<std::string> note = hstest::LongAndBrokenNote();
  SetISEditorSources(1, 1, note);
  SetISVehicleName(1, 1, note[1]);
  SetISVehicleName(1, 2, note[3]);
  ASSERT_TRUE(ReadInto2(Save(1, "n.IS")));
  EXPECT_EQ(ISData(2).ISEditorSources[1], note);
  EXPECT_EQ(ISData(2).vehicleNames[1], note[1]);
  EXPECT_EQ(ISData(2).vehicleNames[2], note[3]);
}

}  // namespace
