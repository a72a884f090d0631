// The intervention-list sheet's layout on a small master table.

#include "modules/healthsystem/sheets/iv_list_sheet.h"

#include <gtest/gtest.h>

#include <fstream>

#include "modules/healthsystem/core/tests/oq_fixture.h"
#include "platform/core/errors.h"

namespace {

using oqtest::T;

// A master-table line: id, display order, group, sub-group, no sub-group row, indent, listed (element 4 of
// the list set), regular label; its text is 4100 + id.
std::string Line(int id, int order, int group, int sub, bool noSubRow, int indent, bool listed,
                 bool regular = false) {
  // These are columns 1 to 9 of the row, so the loop below can use its counter as the column
  // number.
  std::string f = std::to_string(id) + ",x," + std::to_string(order) + "," + std::to_string(group) + "," +
                  std::to_string(sub) + "," + (noSubRow ? "1" : "0") + "," + std::to_string(indent) + "," +
                  (regular ? "1" : "0") + ",Prev";
  // Columns 10 to 38 are flags, and column 20 alone follows `listed`. The text number then lands
  // in column 39 and the name in column 40. A field added or dropped earlier would shift all
  // three.
  for (int c = 10; c <= 38; ++c) f += c == 20 && listed ? ",1" : ",0";
  return f + "," + std::to_string(4100 + id) + ",Name " + std::to_string(id);
}

std::string Table(const std::vector<std::string>& lines) {
  std::string s;
  for (int i = 0; i < 11; ++i) s += "header\r\n";
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

class IVListSheetTest : public oqtest::OQTest {
protected:
  void SetUp() override {
    OQTest::SetUp();
    // Interventions 6 and 7 are not listed, so they must never get a row. 7 is alone in group 2,
    // which tests a title with nothing under it. 4 and 5 share sub-group 2, but 4 asks for no
    // sub-group row.
    Write("IV/MstIVDB.csv", Table({Line(1, 1, 1, 1, false, 1, true), Line(2, 2, 1, 0, false, 1, true),
                                   Line(3, 3, 1, 1, false, 2, true, true), Line(4, 4, 1, 2, true, 1, true),
                                   Line(5, 5, 1, 2, false, 1, true), Line(6, 6, 1, 0, false, 1, false),
                                   Line(7, 1, 2, 0, false, 1, false), Line(8, 1, 3, 0, false, 0, true)}));
    // Each "g" line ends in its title's text number, and group 1 is followed by its two "s" lines
    // with the sub-group titles 11 and 12.
    Write("IV/GroupDB.csv",
          Table({"g,1,2,First,,10", "s,,,,,11", "s,,,,,12", "g,2,0,Second,,20", "g,3,0,Third,,30"}));
    NewProjection(1);
  }
  void Write(const std::string& relative, const std::string& bytes) {
    std::ofstream(folders_->ProgramDir() + relative, std::ios::binary) << bytes;
  }
  using Rows = std::vector<std::pair<std::string, int>>;
  // Builds a fresh sheet and returns each row below the header as the text of column 0 with its
  // RowId, which is 0 for a title row and the intervention's id otherwise.
  Rows Layout(int headerRows, bool all, bool filter) {
    GridData grid;
    IV_TInterventionListSheet sheet;
    sheet.Create(grid, 1, headerRows, all, filter, "", nullptr);
    Rows rows;
    for (int r = headerRows; r <= sheet.GetMaxRow(); ++r) rows.emplace_back(grid.Cell(r, 0), sheet.RowId[r]);
    lastRow_ = sheet.GetMaxRow();
    return rows;
  }
  // Kept beside the returned rows because an empty result alone does not tell what GetMaxRow
  // answered.
  int lastRow_ = 0;
};

// In the second case title 11 appears once, although intervention 3 returns to sub-group 1 after
// 2, which has none. Title 12 is missing altogether: 4 suppresses it, and 5 continues the same
// sub-group. With the area filter, a group without a match loses its title too, unlike group 2 in
// the unfiltered case.
TEST_F(IVListSheetTest, LayoutByActivityAndArea) {
  const struct {
    const char* what;
    std::vector<int> active;
    int area;  // the projection's program area; interventions 1 and 2 are in area 2
    bool all, filter;
    Rows expected;
  } cases[] = {
      {"no active intervention", {}, 1, false, false, {}},
      {"sub-group rows and rows without element 4",
       {1, 2, 3, 4, 5, 6, 7, 8},
       1,
       false,
       false,
       {{T(10), 0},
        {T(11), 0},
        {T(4101), 1},
        {T(4102), 2},
        {T(4103), 3},
        {T(4104), 4},
        {T(4105), 5},
        {T(20), 0},
        {T(30), 0},
        {T(4108), 8}}},
      {"a group without a listed active intervention keeps its title", {7}, 1, false, false, {{T(20), 0}}},
      {"area filter over all interventions",
       {},
       2,
       true,
       true,
       {{T(10), 0}, {T(11), 0}, {T(4101), 1}, {T(4102), 2}}},
      {"area filter over active ones", {2, 8}, 2, false, true, {{T(10), 0}, {T(4102), 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one projection, so flags left by the previous case would add rows to the
    // next.
    for (int s = 1; s <= 75; ++s) SetIVActive(1, s, false);
    for (int s : c.active) SetIVActive(1, s, true);
    SetOQProgramArea(1, static_cast<uint8_t>(c.area));
    // Interventions 1 and 2 are put in area 2 for every case. In the last case 8 is active but
    // outside that area, so it drops out and leaves intervention 2 alone under title 10.
    SetOQIntervProgArea(1, 1, 2);
    SetOQIntervProgArea(1, 2, 2);
    EXPECT_EQ(Layout(1, c.all, c.filter), c.expected);
    if (c.expected.empty()) {
      // With one header row, a last row of 0 means that the sheet holds nothing but the header.
      EXPECT_EQ(lastRow_, 0);
    }
  }
}

TEST_F(IVListSheetTest, IndentsAndRegularLabels) {
  GridData grid;
  IV_TInterventionListSheet sheet;
  // Asking for all interventions without a filter makes the rows independent of the active flags,
  // which this test never sets.
  sheet.Create(grid, 1, 1, true, false, "", nullptr);
  // Rows: 1 group, 2 sub-group, 3 id 1, 4 id 2, 5 id 3 (indent 2, regular label).
  EXPECT_EQ(sheet.IndentRowText[2].XOffset, 15);
  // Intervention 3 has indent 2 in the master table and sits at 30, twice the offset of the
  // sub-group row.
  EXPECT_EQ(sheet.IndentRowText[5].XOffset, 30);
  GB_TCellLook look;
  // Bold is switched on before each call, so a false result shows that the sheet cleared it, and a
  // true one that it left the look alone.
  look.Bold = true;
  sheet.SheetGetCellColor(5, 0, 0, look);
  EXPECT_FALSE(look.Bold);
  look.Bold = true;
  sheet.SheetGetCellColor(3, 0, 0, look);
  EXPECT_TRUE(look.Bold);
}

}  // namespace
