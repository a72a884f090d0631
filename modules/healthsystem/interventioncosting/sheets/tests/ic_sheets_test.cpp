// The intervention-costing editors without widgets: what each sheet shows, locks, checks and stores, and
// the staging of the cost-per-case editor with its ingredient editor.

#include "modules/healthsystem/interventioncosting/sheets/ic_sheets.h"

#include <gtest/gtest.h>

#include <sstream>

#include "grid/gb_color.h"
#include "grid/grid_data.h"
#include "grid/grid_services.h"
#include "modules/healthsystem/interventioncosting/tests/ic_fixture.h"
#include "testsupport/folders.h"

namespace {

using oqtest::T;

class ICSheetsTest : public ictest::ICTest {
protected:
  void SetUp() override {
    ICTest::SetUp();
    MakeProjection(1, 1, 6);  // 2010..2015
    SetOQProgramArea(1, 1);
  }
  // Only these slots active, all in the current program area.
  void Use(std::initializer_list<int> slots) {
    Activate(1, slots);
    for (int n : slots) SetOQIntervProgArea(1, n, 1);
  }
  // Intervention n delivered at exactly the given levels (one channel each).
  void Levels(int n, std::initializer_list<int> levels) {
    for (int ch = 1; ch <= 12; ++ch) SetOQIVDelivChan(1, n, ch, 0);
    const int firstChannel[] = {0, 1, 5, 9, 11};
    for (int l : levels) SetOQIVDelivChan(1, n, firstChannel[l], 1);
  }
  int RowOf(const GB_TADVGrid& s, int n) const {
    for (int r = 0; r <= s.GetMaxRow(); ++r)
      if (s.RowId[r] == n) return r;
    ADD_FAILURE() << "no row for slot " << n;
    return 0;
  }
  std::vector<std::string> Shown() const { return OQTest::Shown(); }
  GridData grid;
};

// ---- Coverage

TEST_F(ICSheetsTest, CoverageIsPaintedOnlyWhenItLooksLikeAnUnenteredDefault) {
  struct Case {
    double v;
    bool valid, painted;
  } const cases[] = {{0, false, true},   {99.9, false, true}, {99.905, false, true}, {99.95, false, false},
                     {50, false, false}, {0, true, false},    {99.9, true, false}};
  Use({12});
  for (const Case& c : cases) {
    world.coverage = c.v;
    IC_TLinks l = GetICLinks();
    l.CSCoverageValid = [valid = c.valid](int, int) { return valid; };
    SetICLinks(l);
    GridData g;
    IC_TIntervCoverageSheet s;
    s.Create(g, 1, 1, nullptr);
    const int r = RowOf(s, 12);
    EXPECT_NEAR(s.GBReturnNumberRC(r, 1), c.v, 1e-4);
    EXPECT_EQ(g.CellColor(r, 1) == GB_clYellow, c.painted) << c.v << " " << c.valid;
    EXPECT_EQ(!g.Comment(r, 1).empty(), c.painted) << c.v;
    EXPECT_TRUE(s.LockedCells(r, 1));
    EXPECT_TRUE(s.LockedCells(r, 2));
  }
}

// Child survival is not a dependency of intervention costing: without its data the coverage is 0 and
// unentered, and the calculation's deaths averted are 0, rather than a failure.
TEST_F(ICSheetsTest, WithoutChildSurvivalCoverageIsZeroNotAFailure) {
  Use({12, 70});
  SetICLinks(ICDefaultLinks());
  IC_TIntervCoverageSheet s;
  ASSERT_NO_THROW(s.Create(grid, 1, 1, nullptr));
  EXPECT_EQ(s.GBReturnNumberRC(RowOf(s, 12), 1), 0);
  EXPECT_EQ(grid.CellColor(RowOf(s, 12), 1), GB_clYellow);
  EXPECT_EQ(IC_GetCSPercDeathsAvtdSeqP(1, 8, 2), 0);
}

TEST_F(ICSheetsTest, CoverageHeadingsAndNothingStored) {
  Use({12, 13});
  IC_TIntervCoverageSheet s;
  s.Create(grid, 1, 1, nullptr);
  std::string h;
  s.GBGetTextRC(0, 1, h);
  EXPECT_EQ(h, T(1799) + " (2010)");
  s.GBGetTextRC(0, 2, h);
  EXPECT_EQ(h, T(1493) + " (2015)");
  const int r = RowOf(s, 12);
  // Neither year takes typing: the coverage is child survival's.
  EXPECT_TRUE(s.LockedCells(r, 1));
  EXPECT_TRUE(s.LockedCells(r, 2));
  s.GBSetNumberRC(r, 2, 77);
  ASSERT_TRUE(s.Valid());
  s.GetSSData();
  EXPECT_FALSE(GetICDataChanged(1));
  GridData again;
  IC_TIntervCoverageSheet s2;
  s2.Create(again, 1, 1, nullptr);
  EXPECT_EQ(s2.GBReturnNumberRC(r, 2), 50);
}

// ---- Population in need

TEST_F(ICSheetsTest, PopulationInNeedLocksDerivedAndOneValueSlots) {
  Use({12, 22, 67});
  SetICPopInNeed(1, 1, 22, 2, 33);
  SetICPopInNeed(1, 3, 22, 2, 34);
  SetICPopInNeed(1, 1, 67, 2, 350);
  SetICPopInNeed(1, 3, 67, 2, 351);
  for (int t = 1; t <= 6; ++t) SetICPopInNeed(1, t, 12, 2, 10 + t);
  IC_TPopulationInNeedSheet s;
  s.Create(grid, 1, 1, nullptr);
  ASSERT_EQ(s.GetMaxCol(), 6);
  std::string h;
  s.GBGetTextRC(0, 6, h);
  EXPECT_EQ(h, "2015");

  const int r12 = RowOf(s, 12), r22 = RowOf(s, 22), r67 = RowOf(s, 67);
  for (int c = 1; c <= 6; ++c) {
    EXPECT_EQ(s.GBReturnNumberRC(r12, c), 10 + c);
    EXPECT_FALSE(s.LockedCells(r12, c));
    EXPECT_TRUE(s.LockedCells(r22, c));
    EXPECT_EQ(s.LockedCells(r67, c), c >= 2) << c;
  }
  std::string cell;
  s.GBGetTextRC(r22, 1, cell);
  EXPECT_EQ(cell, "");
  EXPECT_EQ(s.GBReturnNumberRC(r67, 1), 350);
  EXPECT_EQ(s.GBReturnNumberRC(r67, 3), 0);

  s.GBSetNumberRC(r67, 1, 400);
  s.GBSetNumberRC(r67, 3, 999);  // locked: never read
  s.GBSetNumberRC(r22, 1, 999);
  s.GBSetNumberRC(r12, 4, 44.5);
  ASSERT_TRUE(s.Valid());
  s.GetSSData();
  EXPECT_EQ(GetICPopInNeed(1, 1, 67, 2), 400);
  EXPECT_EQ(GetICPopInNeed(1, 3, 67, 2), 351);
  EXPECT_EQ(GetICPopInNeed(1, 1, 22, 2), 33);
  EXPECT_EQ(GetICPopInNeed(1, 3, 22, 2), 34);
  EXPECT_EQ(GetICPopInNeed(1, 4, 12, 2), 44.5);

  s.GBSetNumberRC(r12, 2, 10000.5);
  EXPECT_FALSE(s.Valid());
}

TEST_F(ICSheetsTest, PopulationInNeedEditorSaysWhereItsValuesCameFrom) {
  TICData& d = ICData(1);
  d.needDefaults = TICNeedDefaults::RegionalModel;
  d.needDefaultsModel = "Model country A (high fertility)";
  EXPECT_EQ(ICPopInNeedDefaultsNote(1), T(5036) + " Model country A (high fertility)");
  d.needDefaults = TICNeedDefaults::None;
  EXPECT_EQ(ICPopInNeedDefaultsNote(1), T(5037));
  d.needDefaults = TICNeedDefaults::Own;
  EXPECT_EQ(ICPopInNeedDefaultsNote(1), "");
}

// Family planning's cases and the households of the water and hygiene rows do not follow from the values
// the planner enters here: the editor says where they come from, with the household sizes the calculation
// will use and that these are illustrative defaults, and that family planning has no cases without its
// module.
TEST_F(ICSheetsTest, PopulationInNeedEditorSaysWhereFamilyPlanningAndHouseholdsComeFrom) {
  SetOQAvgHouseholdSize(1, GetOQFirstYrOXAIndex(1), 4.2);
  SetOQAvgHouseholdSize(1, GetOQFinalYrCostingIndex(1), 2.8);
  const std::string households = T(5103) + " 4.2 " + T(5104) + " " + std::to_string(GetOQFirstYrOXA(1)) +
                                 ", " + T(5105) + " 2.8 " + T(5104) + " " +
                                 std::to_string(GetOQFinalYrCosting(1)) + ". " + T(5106) + " " + T(5188);
  const struct {
    std::initializer_list<int> slots;
    bool fpActive;
    std::string note;
  } cases[] = {
      {{1, 12}, true, T(5101)},     {{1}, false, T(5101) + " " + T(5102)},
      {{12, 48}, true, households}, {{1, 45}, false, T(5101) + " " + T(5102) + " " + households},
      {{12, 49}, false, ""},
  };
  for (const auto& c : cases) {
    Use(c.slots);
    world.fpActive = c.fpActive;
    GridData g;
    IC_TPopulationInNeedSheet s;
    s.Create(g, 1, 1, nullptr);
    EXPECT_EQ(s.TargetsNote(), c.note) << *c.slots.begin() << " " << c.fpActive;
  }
}

TEST_F(ICSheetsTest, PopulationInNeedNotesSitOnTheRowsTheyDescribe) {
  Use({2, 43, 44, 45, 51, 67, 73, 75});
  IC_TPopulationInNeedSheet s;
  s.Create(grid, 1, 1, nullptr);
  const struct {
    int slot;
    std::string starts;
  } cases[] = {{2, "\"Target population"},
               {43, "% of children 6-12 months that whose height-for-weight is between"},
               {44, ""},
               {45, "All households"},
               {51, "% of children <5 requiring vitamin A"},
               {67, "Number of annual diarrhea episodes"},
               {73, "% of children < 5 that are severly malnourished"},
               {75, "Generated by OKU Model"}};
  for (const auto& c : cases) {
    const std::string note = grid.Comment(RowOf(s, c.slot), 0);
    EXPECT_EQ(note.substr(0, c.starts.size()), c.starts) << c.slot;
    if (c.starts.empty()) {
      EXPECT_EQ(note, "");
    }
  }
}

// ---- Delivery channels

class ICDelivChanTest : public ICSheetsTest {
protected:
  void SetUp() override {
    ICSheetsTest::SetUp();
    Use({12, 13});
    for (int n : {12, 13})
      for (int l = 1; l <= 4; ++l) {
        SetICPercDelivAtChanLevel(1, n, 1, l, 25);
        SetICPercDelivAtChanLevel(1, n, 2, l, 25);
      }
    s.Create(grid, 1, 2, nullptr);
    r12 = RowOf(s, 12);
    r13 = RowOf(s, 13);
  }
  IC_TDelivChannelSheet s;
  int r12 = 0, r13 = 0;
};

TEST_F(ICDelivChanTest, OtherColumnsAreLockedAtZeroAndOutsideTheTotals) {
  EXPECT_EQ(s.GetMaxCol(), 12);
  EXPECT_GE(r12, 2);
  for (int c : {9, 10, 11, 12}) EXPECT_TRUE(s.LockedCells(r12, c)) << c;
  for (int c = 1; c <= 8; ++c) EXPECT_FALSE(s.LockedCells(r12, c)) << c;
  EXPECT_EQ(s.GBReturnNumberRC(r12, 9), 0);
  EXPECT_EQ(s.GBReturnNumberRC(r12, 11), 100);
  EXPECT_EQ(s.GBReturnNumberRC(r12, 12), 100);
  // A value in column 9 (pasted past the lock) neither counts nor is stored.
  s.GBSetNumberRC(r12, 1, 15);
  s.GBSetNumberRC(r12, 9, 10);
  s.ReCalcGrid();
  EXPECT_EQ(s.GBReturnNumberRC(r12, 11), 90);
  EXPECT_FALSE(s.Valid());
}

TEST_F(ICDelivChanTest, TotalsMustBeHundredForBothYearsEvenWhenOneIsHidden) {
  const struct {
    int col;
    double v;
    int hide;  // year shown (1, 2 or 3)
    bool ok;
  } cases[] = {{1, 25.005, 3, true}, {1, 25.02, 3, false}, {2, 24.98, 3, false},
               {2, 20, 1, false},    {1, 30, 2, false},    {1, 25, 2, true}};
  for (const auto& c : cases) {
    const size_t before = Shown().size();
    s.SetSSData();
    s.SetColVisibility(c.hide);
    s.GBSetNumberRC(r13, c.col, c.v);
    EXPECT_EQ(s.Valid(), c.ok) << c.col << " " << c.v << " " << c.hide;
    std::vector<std::string> shown = Shown();
    shown.erase(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(before));
    if (c.ok) {
      EXPECT_TRUE(shown.empty());
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0], T(2607) + " " + ICIntervName(1, 13) + ".");
    }
  }
  s.SetColVisibility(2);
  EXPECT_TRUE(grid.IsColHidden(1));
  EXPECT_FALSE(grid.IsColHidden(2));
  s.SetColVisibility(3);
  EXPECT_FALSE(grid.IsColHidden(1));
}

TEST_F(ICDelivChanTest, OkStoresBothYearsMarksAndKeepsTheYearChoiceOut) {
  s.GBSetNumberRC(r12, 1, 40);
  s.GBSetNumberRC(r12, 3, 10);
  s.GBSetNumberRC(r12, 8, 10);
  s.GBSetNumberRC(r12, 6, 40);
  SetICProjectionValid(1, true);
  ASSERT_TRUE(ICStoreListSheet(s, 1));
  EXPECT_EQ(GetICPercDelivAtChanLevel(1, 12, 1, 1), 40);
  EXPECT_EQ(GetICPercDelivAtChanLevel(1, 12, 1, 2), 10);
  EXPECT_EQ(GetICPercDelivAtChanLevel(1, 12, 2, 3), 40);
  EXPECT_EQ(GetICPercDelivAtChanLevel(1, 12, 2, 4), 10);
  EXPECT_TRUE(GetICDataChanged(1));
  EXPECT_FALSE(GetICProjectionValid(1));

  // Opened again: the row is as stored and passes the check.
  GridData g2;
  IC_TDelivChannelSheet again;
  again.Create(g2, 1, 2, nullptr);
  EXPECT_TRUE(again.Valid());
  EXPECT_EQ(again.GBReturnNumberRC(r12, 9), 0);
}

std::vector<std::string> WordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The level names of the longer languages wrap within their header and never run past its sides, in every
// choice of years; the English "Total" columns keep the 75 pixels.
TEST_F(ICDelivChanTest, HeaderCaptionsAreNotCutInAnyLayout) {
  const GB_ITextMeasurer& m = GetGBTextMeasurer();
  for (const char* dictionary : {"ENGLISH.DCT", "FRENCH.DCT", "RUSSIAN.DCT"}) {
    ASSERT_TRUE(LoadStrFile(testsupport::ShippedProgramFolder() + dictionary));
    GridData g;
    IC_TDelivChannelSheet sheet;
    sheet.Create(g, 1, 2, nullptr);
    for (int year : {3, 1, 2, 3}) {
      sheet.SetColVisibility(year);
      for (int r = 0; r <= 1; ++r)
        for (int c = 1; c <= 12; ++c) {
          const std::string text = g.Cell(r, c);
          if (text.empty() || g.IsColHidden(c)) continue;
          const GB_TCellSpan* span = g.SpanAt(r, c);
          const int cols = span ? span->ColSpan : 1, rows = span ? span->RowSpan : 1;
          int width = 0, height = 0;
          for (int k = c; k < c + cols; ++k) width += g.IsColHidden(k) ? 0 : g.ColWidth(k);
          for (int k = r; k < r + rows; ++k) height += g.RowHeight(k);
          const int room = width - 4;
          for (const std::string& w : WordsOf(text))
            EXPECT_LE(m.TextWidth(w, false), room) << dictionary << ": " << w << ", years " << year;
          // At least as many lines as the text is wide, each as high as the grid makes a line.
          const int lines = (m.TextWidth(text, false) + room - 1) / room;
          EXPECT_GE(height, lines * m.LineHeight() + 6) << dictionary << ": " << text << ", years " << year;
        }
    }
    if (std::string(dictionary) == "ENGLISH.DCT") {
      for (int c : {11, 12}) EXPECT_EQ(g.ColWidth(c), 75) << c;
    }
  }
}

// ---- Cost per case and the ingredient editor

IC_TIngredientsObj Ingredient(int id, int level, double cov, double num, int times, int days) {
  IC_TIngredientsObj g;
  g.ingrID = id;
  g.coverage(2, level) = cov;
  g.number(2, level) = num;
  g.timesPerDay(2, level) = times;
  g.daysPerCase(2, level) = days;
  return g;
}

class ICCostTest : public ICSheetsTest {
protected:
  void SetUp() override {
    ICSheetsTest::SetUp();
    Use({12, 13, 14});
    for (int n : {12, 13, 14}) Levels(n, {1, 2});
    SetICIngredientUnitCost(1, 2, 5, 2.0);
    SetICIngredientUnitCost(1, 2, 6, 10.0);
    IC_TIntervRec rec;
    for (int n : {12, 13}) {
      GetICIntervRec(1, n, rec);
      rec.ingredientList =
          std::vector<IC_TIngredientsObj>{Ingredient(5, 1, 50, 2, 3, 4), Ingredient(6, 1, 100, 1, 1, 1)};
      IC_TStaffObj staff;
      staff.staffID = 2;
      staff.percTreatedBy[2] = 80;
      staff.minutes[2] = 15;
      staff.numOfDays[2] = 2;
      rec.staffList = std::vector<IC_TStaffObj>{staff};
      SetICIntervRec(1, n, rec);
    }
    GetICIntervRec(1, 14, rec);
    rec.ingredientList = std::vector<IC_TIngredientsObj>{};
    rec.staffList = std::vector<IC_TStaffObj>{};
    rec.costPerCase(2, 1) = 7.25;
    SetICIntervRec(1, 14, rec);
    SetICCostPerCase(1, 12, 2, 1, 1.0);  // stale: recalculated when the editor fills
  }
  // The ingredient editor of intervention n at level l over the model; OK answers what OK stores.
  struct TEditor {
    TEditor(TICCostPerCaseModel& m, int n, int l) {
      ingr.Create(gi, m, n, l, nullptr);
      staff.Create(gs, m, n, l, nullptr);
      visits.Create(gv, m, n, l, nullptr);
    }
    bool OK() { return ICStoreIngrStaff(ingr, staff, visits); }
    GridData gi, gs, gv;
    IC_TIngredientsSheet ingr;
    IC_TStaffSheet staff;
    IC_TVisitsHospDaysPerAvgCaseSheet visits;
  };
};

// 50 % x 2 x 3 x 4 x $2 + 100 % x 1 x 1 x 1 x $10 = 34.
TEST_F(ICCostTest, CostPerCaseSheetRecalculatesIntoTheCopyOnly) {
  TICCostPerCaseModel m(1);
  IC_TCostPerCaseSheet s;
  s.Create(grid, m, nullptr);
  const int r12 = RowOf(s, 12), r14 = RowOf(s, 14);
  EXPECT_EQ(s.GBReturnNumberRC(r12, 1), 34);
  EXPECT_EQ(GetICCostPerCase(1, 12, 2, 1), 1.0);  // the data untouched until OK
  EXPECT_EQ(s.GBReturnNumberRC(r14, 1), 7.25);    // no ingredients: the stored cost
  std::string empty;
  s.GBGetTextRC(r12, 3, empty);
  EXPECT_EQ(empty, "");
  for (int c = 1; c <= 4; ++c) EXPECT_TRUE(s.LockedCells(r12, c));
  EXPECT_EQ(s.EditableInterv(r12, 1), 12);
  EXPECT_EQ(s.EditableInterv(r12, 3), 0);  // level not used
  EXPECT_EQ(s.EditableInterv(0, 1), 0);
  ASSERT_EQ(s.RowId[1], 0);  // the group's title row
  EXPECT_EQ(s.EditableInterv(1, 1), 0);
  ASSERT_TRUE(s.Valid());
  s.GetSSData();
  m.Commit();
  EXPECT_EQ(GetICCostPerCase(1, 12, 2, 1), 34);
}

// Intervention 3 is costed as its methods: its own cost per case, even with ingredients, is shown as not
// used, and a double click opens no ingredient editor for it.
TEST_F(ICCostTest, TheSumInterventionShowsItsOwnCostsAsNotUsed) {
  Use({3, 4, 12});
  for (int n : {3, 4}) Levels(n, {1, 2});
  IC_TIntervRec rec;
  GetICIntervRec(1, 3, rec);
  rec.ingredientList = std::vector<IC_TIngredientsObj>{Ingredient(5, 1, 50, 2, 3, 4)};
  rec.costPerCase(2, 1) = 9.0;
  SetICIntervRec(1, 3, rec);
  TICCostPerCaseModel m(1);
  IC_TCostPerCaseSheet s;
  s.Create(grid, m, nullptr);
  const int r3 = RowOf(s, 3), r4 = RowOf(s, 4);
  for (int c = 1; c <= 2; ++c) {
    std::string text;
    s.GBGetTextRC(r3, c, text);
    EXPECT_EQ(text, "") << c;
    EXPECT_TRUE(s.LockedCells(r3, c));
    EXPECT_EQ(s.EditableInterv(r3, c), 0);
    EXPECT_EQ(s.EditableInterv(r4, c), 4);
  }
  EXPECT_EQ(s.Sheet->Comment(r3, 0), T(4955));
  EXPECT_EQ(s.Sheet->Comment(r4, 0), "");
  s.GetSSData();
  m.Commit();
  EXPECT_EQ(GetICCostPerCase(1, 3, 2, 1), 9.0);  // kept as it was, not used
}

TEST_F(ICCostTest, IngredientEditorTruncatesRoundsAndMultiplies) {
  TICCostPerCaseModel m(1);
  TEditor e(m, 12, 1);
  ASSERT_EQ(e.ingr.GetMaxRow(), 3);  // two ingredients and the total
  EXPECT_EQ(e.ingr.GBReturnNumberRC(1, 6), 24);
  EXPECT_EQ(e.ingr.GBReturnNumberRC(3, 8), 34);
  EXPECT_TRUE(e.ingr.LockedCells(1, 6));
  EXPECT_TRUE(e.ingr.LockedCells(3, 2));
  EXPECT_EQ(e.staff.GBReturnNumberRC(1, 5), 30);

  e.ingr.GBSetNumberRC(1, 2, 12.9);
  e.ingr.GBSetNumberRC(1, 4, 3.7);
  e.staff.GBSetNumberRC(1, 3, 30);
  e.staff.GBSetNumberRC(1, 4, 10);
  e.staff.ReCalcGrid();
  EXPECT_EQ(e.staff.GBReturnNumberRC(1, 5), 300);
  const struct {
    double typed;
    int stored;
  } visits[] = {{2.5, 2}, {3.5, 4}, {2.4, 2}};
  for (const auto& v : visits) {
    e.visits.GBSetNumberRC(1, 1, v.typed);
    e.visits.GBSetNumberRC(2, 1, v.typed);
    ASSERT_TRUE(e.OK());
    EXPECT_EQ(m.Rec(12).visitsPerCase[2], v.stored) << v.typed;
    EXPECT_EQ(m.Rec(12).hospDaysPerCase[2], v.stored) << v.typed;
  }
  const IC_TIngredientsObj& g = (*m.Rec(12).ingredientList)[0];
  EXPECT_EQ(g.coverage(2, 1), 12);
  EXPECT_EQ(g.timesPerDay(2, 1), 3);
  const IC_TStaffObj& st = (*m.Rec(12).staffList)[0];
  EXPECT_EQ(st.minutes[2], 30);
  EXPECT_EQ(st.numOfDays[2], 10);
  // 12.9 % x 2 x 3.7 x 4 x $2 (what the grid holds) + $10.
  EXPECT_NEAR(m.Rec(12).costPerCase(2, 1), 0.129 * 2 * 3.7 * 4 * 2 + 10, 1e-9);
  // Nothing reached the data: the cost-per-case editor's OK commits.
  IC_TIntervRec stored;
  GetICIntervRec(1, 12, stored);
  EXPECT_EQ((*stored.ingredientList)[0].coverage(2, 1), 50);

  // Reopened over the copy: the staff values in the same columns.
  TEditor again(m, 12, 1);
  EXPECT_EQ(again.staff.GBReturnNumberRC(1, 3), 30);
  EXPECT_EQ(again.staff.GBReturnNumberRC(1, 4), 10);
}

// The price of a tablet (0.003) shows whole beside the cost per case it makes (not as 0.00, from which an
// edit would start), a price in cents with two decimals; a long name fits its column on one line, so its
// row is as high as the others.
TEST_F(ICCostTest, IngredientEditorShowsSmallPricesWholeAndNamesOnOneLine) {
  IC_TIngredientRec iron;
  GetICIngredientRec(1, 6, iron);
  iron.name = "Iron and folic acid 60/0.4 mg tablet";
  SetICIngredientRec(1, 6, iron);
  IC_TIngredientRec gloves;
  GetICIngredientRec(1, 5, gloves);
  gloves.name = "Gloves";
  SetICIngredientRec(1, 5, gloves);
  SetICIngredientUnitCost(1, 2, 6, 0.003);
  IC_TIntervRec rec;
  GetICIntervRec(1, 12, rec);
  (*rec.ingredientList)[1] = Ingredient(6, 1, 100, 1, 1, 180);
  SetICIntervRec(1, 12, rec);
  TICCostPerCaseModel m(1);
  TEditor e(m, 12, 1);
  EXPECT_EQ(e.ingr.RDec(2, 7), 3);  // $0.003 a tablet
  EXPECT_EQ(e.ingr.RDec(1, 7), 2);  // $2
  EXPECT_NEAR(e.ingr.GBReturnNumberRC(2, 8), 0.54, 1e-12);
  EXPECT_EQ(e.ingr.RDec(2, 8), 2);
  e.ingr.GBSetNumberRC(2, 7, 0.0015);
  e.ingr.ReCalcGrid();
  EXPECT_EQ(e.ingr.RDec(2, 7), 4);
  e.ingr.GBSetNumberRC(2, 5, 1);  // one day: a cost per case of 0.15 cents
  e.ingr.ReCalcGrid();
  EXPECT_EQ(e.ingr.RDec(2, 8), 4);  // two significant digits
  e.ingr.FitNameColumn(60, 600);
  EXPECT_EQ(e.gi.RowHeight(2), e.gi.RowHeight(1));
  EXPECT_GT(e.gi.ColWidth(1), 60);
  e.ingr.FitNameColumn(60, 80);  // too narrow for the name: it wraps and its row grows
  EXPECT_GT(e.gi.RowHeight(2), e.gi.RowHeight(1));
}

TEST_F(ICCostTest, AnInvalidStaffCellWritesNothingOfAnySheet) {
  TICCostPerCaseModel m(1);
  TEditor e(m, 12, 1);
  e.ingr.GBSetNumberRC(1, 2, 20);
  e.visits.GBSetNumberRC(1, 1, 9);
  e.staff.GBSetNumberRC(1, 3, 10000);
  EXPECT_FALSE(e.OK());
  EXPECT_EQ((*m.Rec(12).ingredientList)[0].coverage(2, 1), 50);
  EXPECT_EQ(m.Rec(12).visitsPerCase[2], 0);
  EXPECT_EQ((*m.Rec(12).staffList)[0].minutes[2], 15);
  EXPECT_FALSE(Shown().empty());
}

TEST_F(ICCostTest, NoIngredientsLeavesAnEmptyTotalAndTheCostKept) {
  TICCostPerCaseModel m(1);
  TEditor e(m, 14, 1);
  EXPECT_EQ(e.ingr.GetMaxRow(), 1);
  std::string total;
  e.ingr.GBGetTextRC(1, 8, total);
  EXPECT_EQ(total, "");
  e.visits.GBSetNumberRC(1, 1, 3);
  ASSERT_TRUE(e.OK());
  EXPECT_EQ(m.Rec(14).costPerCase(2, 1), 7.25);
  EXPECT_EQ(m.Rec(14).visitsPerCase[2], 3);  // the visits are still written
}

// What the planner types on the visits sheet is what the sheet shows after the projection is saved and
// opened again, the sheet's largest and smallest values included.
TEST_F(ICCostTest, VisitsAndHospitalDaysPerCaseSurviveSaveAndReopen) {
  TICCostPerCaseModel m(1);
  const int visits = m.Rec(12).visitsPerCase[1] + 3, days = m.Rec(12).hospDaysPerCase[1] + 5;
  const struct { int n, level, visits, days; } typed[] = {{12, 1, visits, days}, {13, 2, 0, 999}};
  for (const auto& t : typed) {
    TEditor e(m, t.n, t.level);
    e.visits.GBSetNumberRC(1, 1, t.visits);
    e.visits.GBSetNumberRC(2, 1, t.days);
    ASSERT_TRUE(e.OK());
  }
  m.Commit();
  std::string name = Doc("visits.IC");
  ASSERT_EQ(SendIC(mcWriteFile, 1, &name), 0);
  MakeProjection(2, 1, 6);
  ASSERT_EQ(SendIC(mcReadFile, 2, &name), 0);
  TICCostPerCaseModel reopened(2);
  for (const auto& t : typed) {
    TEditor e(reopened, t.n, t.level);
    EXPECT_EQ(e.visits.GBReturnNumberRC(1, 1), t.visits) << t.n;
    EXPECT_EQ(e.visits.GBReturnNumberRC(2, 1), t.days) << t.n;
  }
}

TEST_F(ICCostTest, AUnitCostChangeReachesEveryInterventionUsingIt) {
  TICCostPerCaseModel m(1);
  IC_TCostPerCaseSheet s;
  s.Create(grid, m, nullptr);
  {
    TEditor e(m, 12, 1);
    e.ingr.GBSetNumberRC(2, 7, 20);  // ingredient 6: $10 -> $20
    ASSERT_TRUE(e.OK());
  }
  EXPECT_EQ(m.Rec(12).costPerCase(2, 1), 44);
  s.SetCostPerCaseInEditor(RowOf(s, 12), 1, 12);
  EXPECT_EQ(s.GBReturnNumberRC(RowOf(s, 12), 1), 44);
  // Intervention 13 shares the ingredient: its cost follows at the next recalculation.
  s.SetSSData();
  EXPECT_EQ(s.GBReturnNumberRC(RowOf(s, 13), 1), 44);
  EXPECT_EQ(GetICIngredientUnitCost(1, 2, 6), 10);
  s.GetSSData();
  m.Commit();
  EXPECT_EQ(GetICIngredientUnitCost(1, 2, 6), 20);
  EXPECT_EQ(GetICCostPerCase(1, 13, 2, 1), 44);
}

}  // namespace
