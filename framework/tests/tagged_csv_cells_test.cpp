// The checked cells of the tagged CSV files: what each check takes, and that what it refuses is said in the
// dictionary's words (the numbered dictionary's "#n") with the cell, what it holds and the range.

#include "framework/tagged_csv_cells.h"

#include <gtest/gtest.h>

#include <functional>

#include "framework/tests/module_fakes.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"

namespace {

// The dictionary is loaded up to 5400 so that the highest message number expected here, 5381, also
// comes out as "#n".
class TaggedCellsTest : public fakes::FrameworkTest {
protected:
  // The shared file texts lie beyond the fixture's numbers.
  TaggedCellsTest() { LoadStrFile(testsupport::WriteNumberedDictionary(folders.ProgramDir(), 5400)); }
};

// Cell D14 (row 13, column 3) holding `text`.
TTaggedCsvTable Holding(const std::string& text) {
  // Just large enough for row 13 and column 3. Messages name cells as a spreadsheet does: the
  // column becomes a letter and the row counts from 1, hence D14.
  TTaggedCsvTable g(14, 4);
  g.SetCell(13, 3, text);
  return g;
}

// Runs six checks over one cell through a common signature. Whole numbers are widened to double so
// that a single table can hold the lot, and the kind says which error class a refusal must have.
TEST_F(TaggedCellsTest, TakenValuesAndTheMessagesOfWhatIsRefused) {
  enum TKind { kTaken, kRange, kConvert, kInOut };
  using TCheck = std::function<double(const TTaggedCsvTable&)>;
  const TCheck whole = [](const TTaggedCsvTable& g) {
    return static_cast<double>(TaggedCellInt(g, 13, 3, 0, 255));
  };
  const TCheck real = [](const TTaggedCsvTable& g) { return TaggedCellReal(g, 13, 3); };
  const TCheck due = [](const TTaggedCsvTable& g) { return TaggedCellDue(g, 13, 3, 0, 100); };
  const TCheck dueWhole = [](const TTaggedCsvTable& g) {
    return static_cast<double>(TaggedCellDueInt(g, 13, 3, -5, 5));
  };
  const TCheck input = [](const TTaggedCsvTable& g) { return TaggedInputReal(g, 13, 3, 0, 100); };
  const TCheck inputWhole = [](const TTaggedCsvTable& g) {
    return static_cast<double>(TaggedInputInt(g, 13, 3, 1, 9));
  };
  struct Case {
    const char* what;
    TCheck check;
    std::string text;
    TKind kind;
    std::string message;  // what is taken, or the message
  };
  // An empty cell is 0 for the plain and input checks but an error for the due ones. A fraction in
  // a whole-number cell is a range error although 2.5 lies within 0 to 255, and 1e999 is a
  // conversion error because no double holds it. Messages quote the cell as written, so -1e308
  // stays -1e308.
  const Case cases[] = {
      {"whole 12", whole, "12", kTaken, "12"},
      {"whole empty", whole, "", kTaken, "0"},
      {"whole 255", whole, "255", kTaken, "255"},
      {"whole 2.5", whole, "2.5", kRange, "#4946 D14 = 2.5 (0 .. 255)"},
      {"whole 256", whole, "256", kRange, "#4946 D14 = 256 (0 .. 255)"},
      {"whole -1e308", whole, "-1e308", kRange, "#4946 D14 = -1e308 (0 .. 255)"},
      {"whole not a number", whole, "12x", kConvert, "#4947 D14 = 12x"},
      {"real -1e308", real, "-1e308", kTaken, "-1e+308"},
      {"real beyond any double", real, "1e999", kConvert, "#4947 D14 = 1e999"},
      {"real not a number", real, "abc", kConvert, "#4947 D14 = abc"},
      {"due empty", due, "", kInOut, "#5019 (D14)"},
      {"due 100.5", due, "100.5", kRange, "#5020 D14 = 100.5 (0 .. 100)"},
      {"due not a number", due, "1,5", kConvert, "#4947 D14 = 1,5"},
      {"due whole 6", dueWhole, "6", kRange, "#5020 D14 = 6 (-5 .. 5)"},
      {"input empty", input, "", kTaken, "0"},
      {"input -0.5", input, "-0.5", kRange, "#5020 D14 = -0.5 (0 .. 100)"},
      {"input whole 0", inputWhole, "0", kRange, "#5020 D14 = 0 (1 .. 9)"},
      {"input whole not a number", inputWhole, "nine", kConvert, "#4947 D14 = nine"},
  };
  for (const Case& c : cases) {
    TTaggedCsvTable g = Holding(c.text);
    try {
      const double v = c.check(g);
      // Reached when nothing was thrown, so a case that expects a refusal fails here.
      EXPECT_EQ(c.kind, kTaken) << c.what;
      // Compares the shortest text of the value, which is why -1e308 is expected back as -1e+308.
      EXPECT_EQ(plat::FormatShortest(v), c.message) << c.what;
    } catch (const plat::ERangeError& e) {
      EXPECT_EQ(c.kind, kRange) << c.what;
      EXPECT_EQ(e.Message(), c.message) << c.what;
    } catch (const plat::EConvertError& e) {
      EXPECT_EQ(c.kind, kConvert) << c.what;
      EXPECT_EQ(e.Message(), c.message) << c.what;
    } catch (const plat::EInOutError& e) {
      EXPECT_EQ(c.kind, kInOut) << c.what;
      EXPECT_EQ(e.Message(), c.message) << c.what;
    }
  }
}

// What the writer writes of a list (entries 1..count, each once with an ID) and of blocks (each once, a list
// ending where its count says) is taken; anything else is named with the list or block and the cells.
TEST_F(TaggedCellsTest, ListsAndBlocksAsTheWriterWritesThem) {
  TTaggedCsvTable g = Holding("2");  // D14
  // Entry notes that a numbered entry was met at a cell and ID records its identifier; Fault then
  // compares the whole list with a count and returns an empty text when they agree.
  TTaggedListRead list("<List>");
  list.Entry(g, 13, 3, 1);
  list.ID(1, 7);
  list.Entry(g, 13, 3, 2);
  list.ID(2, 8);
  EXPECT_EQ(list.Fault(2), "");
  EXPECT_EQ(list.Fault(3), "#5360 <List> 3");     // counted, not given
  EXPECT_EQ(list.Fault(1), "#5380 <List> 1, 2");  // given beyond the count
  // Replaces the 8 given before, so entries 1 and 2 now share ID 7. Passing false to Fault, as
  // below, leaves the IDs out of the comparison.
  list.ID(2, 7);
  EXPECT_EQ(list.Fault(2), "#5257 <List> 1, 2 = 7");
  EXPECT_EQ(list.Fault(2, false), "");
  try {
    // A repeated entry is refused at once, while the cell is known, without waiting for Fault.
    list.Entry(g, 13, 3, 2);
    ADD_FAILURE() << "an entry given twice is taken";
  } catch (const plat::ERangeError& e) {
    EXPECT_EQ(e.Message(), "#5331 <List> D14 = 2");
  }

  folders.Root().WriteFile("program/TagIndex/XXTagIdx.csv", "1,<Header>\r\n2,<Block>\r\n");
  const TTagIdx tags(GetTagIndexFileName("XXTagIdx.csv"));
  TTaggedBlocksMet met;
  // Rows count from 0 here, so the repeat of tag 2 at rows 5 and 12 is reported as A6 and A13. The
  // different tag met in between doesn't matter.
  met.Met(tags, 2, 5);
  met.Met(tags, 1, 9);
  try {
    met.Met(tags, 2, 12);
    ADD_FAILURE() << "a block given twice is taken";
  } catch (const plat::EInOutError& e) {
    EXPECT_EQ(e.Message(), "#5381 <Block> A6, A13");
  }

  // Two cells are filled: C5 (row 4, column 2) and B6 (row 5, column 1). Row 4 therefore isn't
  // empty, unless the check starts at column 3 and passes over C5. Row 8 is one past the last row,
  // so it is reported as missing, at A9, and not taken for an empty row.
  TTaggedCsvTable b(8, 4);
  b.SetCell(4, 2, "x");
  b.SetCell(5, 1, "<Block>");
  const struct {
    const char* what;
    std::function<void()> check;
    const char* message;  // empty: taken
  } cases[] = {
      {"an empty row ends", [&] { TaggedRowEnds(b, 3, "<Block>"); }, ""},
      {"a row that holds a cell", [&] { TaggedRowEnds(b, 4, "<Block>"); }, "#5330 <Block> C5"},
      {"the cells after the count", [&] { TaggedRowEnds(b, 4, "<Block>", 3); }, ""},
      {"a row past the file's end", [&] { TaggedRowEnds(b, 8, "<Block>"); }, "#5019 (A9)"},
      {"the tag in its place", [&] { TaggedTagDue(b, tags, 2, 5, 1, 2, "<Block>"); }, ""},
      {"another tag in its place", [&] { TaggedTagDue(b, tags, 2, 5, 1, 1, "<Block>"); }, "#5330 <Block> B6"},
      {"no tag in its place", [&] { TaggedTagDue(b, tags, 2, 4, 1, 2, "<Block>"); }, "#5330 <Block> B5"},
  };
  for (const auto& c : cases) {
    try {
      c.check();
      // A check that returns normally passes only if no message was expected.
      EXPECT_EQ(std::string(), c.message) << c.what;
    } catch (const plat::EInOutError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.what;
    }
  }
}

}  // namespace
