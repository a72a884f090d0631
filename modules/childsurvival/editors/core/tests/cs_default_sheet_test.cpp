// The default-values sheet: the colour of a cell against its default, what keeps its colour, restoring the
// defaults and the show-default text.

#include <vector>

#include "modules/childsurvival/editors/core/cs_default_sheet.h"
#include "modules/childsurvival/editors/core/tests/cs_editors_fixture.h"

namespace cseditorstest {
namespace {

// Row 1 a merged group header, rows 2..3 × 2 columns of data, cell (3, 2) locked. Set 1 and set 2 stand in
// for the data object's two sets; cell (2, 2) is never given a default.
class TwoSetSheet : public CS_TDefaultValuesSheet {
public:
  std::vector<double> set1{0.95, 0, 0.5, 0.25};
  std::vector<double> set2{0.95, 0, 0.5, 0.25};

  void Setup() override {
    CS_TDefaultValuesSheet::Setup();
    SetMaxRow(3);
    SetMaxCol(2);
    SetRowText(1, "group");
    SetMinMaxLRDecValues(0, 1, 1, 4, 0, 0);
    GBMergeCells(1, 0, 1, 3);
    LockCellsWithColor(3, 2, 3, 2, false);
  }
  void SetSSData() override {
    const auto& v = DefaultFlag ? set1 : set2;
    for (int i = 0; i < 4; ++i) {
      const int r = 2 + i / 2, c = 1 + i % 2;
      GBSetNumberRC(r, c, v[i]);
      if (!(r == 2 && c == 2)) SetDefault(r, c, set1[i]);
    }
    DefaultFlag = false;
    MarkNonDefaultCells();
  }
};

class CSDefaultSheetTest : public CSEditorsTest {
protected:
  void SetUp() override {
    CSEditorsTest::SetUp();
    p_ = NewCSProjection("A");
    s_.Create(grid_, p_, "", nullptr);
  }
  GB_TColor Colour(int r, int c) const { return grid_.CellColor(r, c); }
  bool Edit(int r, int c, const std::string& text) {
    grid_.FocusCell(r, c);
    return grid_.CommitEdit(r, c, text);
  }
  int p_ = 0;
  GridData grid_;
  TwoSetSheet s_;
};

TEST_F(CSDefaultSheetTest, ACellTurnsRedOnlyWhenMoreThanATenThousandthFromItsDefault) {
  EXPECT_EQ(Colour(2, 1), GB_clWhite);
  ASSERT_TRUE(Edit(2, 1, "0.9501"));
  EXPECT_EQ(Colour(2, 1), GB_clWhite);
  ASSERT_TRUE(Edit(2, 1, "0.9502"));
  EXPECT_EQ(Colour(2, 1), CS_clChanged);
  // A cell without a default counts against 0.
  ASSERT_TRUE(Edit(2, 2, "0.1"));
  EXPECT_EQ(Colour(2, 2), CS_clChanged);
  // A text that is not a number is refused and the colour stays.
  EXPECT_FALSE(Edit(2, 1, "abc"));
  EXPECT_EQ(Colour(2, 1), CS_clChanged);
}

TEST_F(CSDefaultSheetTest, MergedHeadersAndLockedCellsKeepTheirColourAndRestoreMakesEveryCellWhite) {
  const GB_TColor header = Colour(1, 1), locked = Colour(3, 2);
  s_.set2 = {0.5, 0.5, 0.9, 0.9};
  s_.SetSSData();
  EXPECT_EQ(Colour(2, 1), CS_clChanged);
  EXPECT_EQ(Colour(3, 1), CS_clChanged);
  EXPECT_EQ(Colour(1, 1), header);
  EXPECT_EQ(Colour(3, 2), locked);
  s_.DefaultFlag = true;
  s_.SetSSData();
  EXPECT_FALSE(s_.DefaultFlag);
  for (int r = 2; r <= 3; ++r)
    for (int c = 1; c <= 2; ++c) {
      if (!s_.LockedCells(r, c)) {
        EXPECT_EQ(Colour(r, c), GB_clWhite) << r << "," << c;
      }
    }
  EXPECT_DOUBLE_EQ(s_.GBReturnNumberRC(2, 1), 0.95);
}

TEST_F(CSDefaultSheetTest, PasteAndDuplicateRecolour) {
  s_.GBSetSelection(2, 1, 3, 1);
  s_.Duplicate();  // 0.95 into (3, 1), whose default is 0.5
  EXPECT_EQ(Colour(3, 1), CS_clChanged);
  grid_.FocusCell(2, 1);
  grid_.PasteText("0.5");
  EXPECT_EQ(Colour(2, 1), CS_clChanged);
  grid_.FocusCell(3, 1);
  grid_.PasteText("0.5");
  EXPECT_EQ(Colour(3, 1), GB_clWhite);
}

TEST_F(CSDefaultSheetTest, ShowDefaultGivesBothNumbersWithThreeDecimals) {
  ASSERT_TRUE(Edit(2, 1, "0.8"));
  double current = 0;
  EXPECT_DOUBLE_EQ(s_.ReturnDefaultValue(current), 0.95);
  EXPECT_DOUBLE_EQ(current, 0.8);
  EXPECT_EQ(CSDefaultValueText(0.95, 0.8), T(105) + " 0.950. " + T(104) + " 0.800.");
}

}  // namespace
}  // namespace cseditorstest
