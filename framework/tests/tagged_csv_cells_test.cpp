// The checked cells of the tagged CSV files: what each check takes, and that what it refuses is said in the
// dictionary's words (the numbered dictionary's "#n") with the cell, what it holds and the range.

#include "framework/tagged_csv_cells.h"

#include <gtest/gtest.h>

#include <functional>

#include "framework/tests/module_fakes.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"

namespace {

class TaggedCellsTest : public fakes::FrameworkTest {
protected:
  // The shared file texts lie beyond the fixture's numbers.
  TaggedCellsTest() { LoadStrFile(testsupport::WriteNumberedDictionary(folders.ProgramDir(), 5100)); }
};

// Cell D14 (row 13, column 3) holding `text`.
TTaggedCsvTable Holding(const std::string& text) {
  TTaggedCsvTable g(14, 4);
  g.SetCell(13, 3, text);
  return g;
}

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
      EXPECT_EQ(c.kind, kTaken) << c.what;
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

}  // namespace
