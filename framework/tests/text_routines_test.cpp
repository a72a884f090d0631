// Delimited fields, number texts, chart scales, trimming and the folder helpers.

#include "framework/text_routines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "framework/language.h"
#include "platform/core/errors.h"
#include "platform/core/text_file.h"
#include "testsupport/test_env.h"

namespace fs = std::filesystem;

namespace {

// A single "&" is dropped and a doubled one becomes a plain "&". Where the letter is appended in
// brackets, as in "汇总(&G)", the whole bracket goes, along with a blank before it. "(&)" holds no
// letter, so its brackets stay.
TEST(WithoutAccelerator, MenuCaptionsBecomePlainTitlesInEveryScript) {
  struct TCase {
    const char* caption;
    const char* plain;
  };
  for (const TCase& c :
       {TCase{"&File", "File"}, TCase{"Sa&ve As...", "Save As..."}, TCase{"Q&&A", "Q&A"},
        TCase{"汇总(&G)", "汇总"}, TCase{"关于 Halvorin (&A)", "关于 Halvorin"}, TCase{"ت&حرير", "تحرير"},
        TCase{"(&)", "()"}, TCase{"&", ""}, TCase{"Plain", "Plain"}})
    EXPECT_EQ(WithoutAccelerator(c.caption), c.plain) << c.caption;
}

// Fields count from 1, and one past the last is empty, not an error. Blanks are trimmed outside
// quotes but kept inside them, and a doubled quote inside stands for one. An unquoted comma splits
// even where it belongs to a name: "Region A, B" comes back as "Region A".
TEST(DelimitedField, QuotesProtectDelimitersAndMissingFieldsAreEmpty) {
  const struct {
    const char* line;
    char delim;
    int n;
    const char* field;
  } cases[] = {
      {"a,\"b,c\",d", ',', 1, "a"},
      {"a,\"b,c\",d", ',', 2, "b,c"},
      {"a,\"b,c\",d", ',', 3, "d"},
      {"a,\"b,c\",d", ',', 4, ""},
      {",x", ',', 1, ""},
      {",x", ',', 2, "x"},
      {"a,", ',', 1, "a"},
      {"a,", ',', 2, ""},  // a delimiter at the end opens no further field
      {",", ',', 1, ""},
      {",", ',', 2, ""},
      {"", ',', 1, ""},
      {"x", ',', 1, "x"},
      {"  a b \t, c", ',', 1, "a b"},  // blanks and control characters trimmed
      {"\"say \"\"hi\"\"\",2", ',', 1, "say \"hi\""},
      {"\" padded \",2", ',', 1, " padded "},
      {"1;2.5;3", ';', 2, "2.5"},
      {"Code,1.1", ',', 2, "1.1"},
      {"C:\\p\\a.PJN,Region A, B", ',', 2, "Region A"},
      {"a,\"b,c", ',', 2, "b,"},  // an unclosed quote runs to the end and loses the last character
      {"a,\"\"", ',', 2, ""},
      {"a,\"", ',', 2, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetDelimitedField(c.line, c.delim, c.n), c.field) << c.line << " field " << c.n;
}

// The field after the quoted one is read as well, because a badly closed quote would swallow the
// delimiter and shift what follows.
TEST(DelimitedField, QuotedFieldsComeBackWhole) {
  for (const std::string field :
       {"plain", "Region A, B", "say \"hi\"", " padded ", "\"", "a\"\"b", "", ",", "\"x"}) {
    const std::string line = "first," + QuoteDelimitedField(field, ',') + ",last";
    EXPECT_EQ(GetDelimitedField(line, ',', 2), field) << line;
    EXPECT_EQ(GetDelimitedField(line, ',', 3), "last") << line;
  }
  EXPECT_EQ(QuoteDelimitedField("plain", ','), "plain");  // nothing to protect: written as it is
}

// The code is 0 on success, otherwise the position, from 1, of the first character that can't be
// used: 3 for "12x", 2 for "1,5", and 1 for an empty or missing field. The value is 0 whenever the
// code isn't. The delimiter may be longer than one character.
TEST(DelimitedNumber, FieldsAsNumbersWithErrorPositions) {
  const struct {
    const char* line;
    const char* delim;
    int n;
    long double value;
    int code;
  } cases[] = {
      {"1;2.5;3", ";", 2, 2.5L, 0},    {"1;2.5;3", ";", 1, 1, 0},         {"1;2.5;3", ";", 3, 3, 0},
      {"1;2.5;3", ";", 5, 0, 1},  // missing field
      {"1;;3", ";", 2, 0, 1},     // empty field
      {"1; -4e2 ;3", ";", 2, -400, 0}, {"1;.5", ";", 2, 0.5L, 0},         {"1;12x;3", ";", 2, 0, 3},
      {"1;1,5", ";", 2, 0, 2},         {"a::b::7.25", "::", 3, 7.25L, 0}, {"a::b", "::", 2, 0, 1},
  };
  for (const auto& c : cases) {
    // Starts at a value no case expects, so a success that failed to store its 0 would show.
    int code = 99;
    const long double v = GetDelimitedNumber(c.line, c.delim, c.n, code);
    EXPECT_EQ(code, c.code) << c.line << " field " << c.n;
    EXPECT_EQ(v, c.value) << c.line << " field " << c.n;
  }
}

// Scale names come from the loaded dictionary, which is freed after each test so that it doesn't
// stay loaded for the next. The destructor body runs before dir is removed.
class ScaleTest : public ::testing::Test {
protected:
  ScaleTest() { LoadStrFile(testsupport::WriteNumberedDictionary(dir.Str())); }
  ~ScaleTest() override { FreeStrFile(); }
  testsupport::TempDir dir;
};

// The divisor moves in steps of 1000: 2500000 gives 1e6, so a chart would show 2.5 with text 1500.
// Exact powers matter because a logarithm that came out slightly low would drop 1000 to the step
// below. Zero, negative values and small ones such as 0.05 keep divisor 1, and the caller's text
// is then emptied.
TEST_F(ScaleTest, ScaleOfTheLargestValueIncludingExactPowersOfTen) {
  const struct {
    float v;
    float divisor;
    const char* text;
  } cases[] = {
      {2500000.0f, 1e6f, "#1500"},
      {0.5f, 1.0f, ""},
      {0.05f, 1.0f, ""},
      {0.0005f, 0.001f, "#1498"},
      {0.0f, 1.0f, ""},
      {-50000.0f, 1.0f, ""},
      {1.0f, 1.0f, ""},
      {999.0f, 1.0f, ""},
      {1000.0f, 1000.0f, "#1499"},
      {10000.0f, 1000.0f, "#1499"},
      {1e6f, 1e6f, "#1500"},
      {1e9f, 1e9f, "#1501"},
      {5e12f, 1e12f, "#1502"},
      {5e15f, 1e15f, "#1503"},
  };
  for (const auto& c : cases) {
    std::string text = "caller's";
    float divisor = 0;
    GetScaleText(text, divisor, c.v);
    EXPECT_TRUE(testsupport::Near(divisor, c.divisor, 1e-6)) << c.v;
    EXPECT_EQ(text, c.text) << c.v;
  }
}

// Past 1e15 there is still a divisor but no name, so the text stays as the caller left it.
// Infinity has no scale and throws.
TEST_F(ScaleTest, ScalesBeyondTheNamedOnesKeepTheCallersText) {
  std::string text = "caller's";
  float divisor = 0;
  GetScaleText(text, divisor, 5e18f);
  EXPECT_EQ(text, "caller's");
  EXPECT_TRUE(testsupport::Near(divisor, 1e18, 1e-6));
  EXPECT_THROW(GetScaleText(text, divisor, std::numeric_limits<float>::infinity()), plat::ERangeError);
}

// The exponent comes before the base: (3, 10) is 1000 and (0.5, 16) is 4. A base of zero or below
// gives 0 with the flag set, even for a whole exponent such as 2.
TEST(Power, ExponentFirstAndNoBaseBelowOrAtZero) {
  // Starts true to show that a successful call clears the flag.
  bool failed = true;
  EXPECT_TRUE(testsupport::Near(GBPower(failed, 3, 10), 1000, 1e-6));
  EXPECT_FALSE(failed);
  EXPECT_TRUE(testsupport::Near(GBPower(failed, 0.5, 16), 4, 1e-6));
  EXPECT_EQ(GBPower(failed, 2, 0), 0.0f);
  EXPECT_TRUE(failed);
  EXPECT_EQ(GBPower(failed, 2, -3), 0.0f);
  EXPECT_TRUE(failed);
}

// The bounds are for an axis, so zero is kept inside them: data from 3 to 7 gives 0 to 7, and data
// from -5 to -1 gives -5 to 0. With nothing but zeros the maximum becomes 1, which keeps the axis
// from having no height.
TEST(DataMinMax, AxisBoundsOverTheChosenBlock) {
  GB_TChartData data = MakeGBChartData();
  float max = 0, min = 0;
  GetDataMinMax(data, 1, 10, 1, 101, max, min);  // all zeros
  EXPECT_EQ(max, 1.0f);
  EXPECT_EQ(min, 0.0f);

  for (int t = 1; t <= 5; ++t) data(2, t) = static_cast<float>(t + 2);  // 3..7
  data(3, 1) = 100;                                                     // outside the block asked for
  GetDataMinMax(data, 2, 2, 1, 5, max, min);
  EXPECT_EQ(max, 7.0f);
  EXPECT_EQ(min, 0.0f);

  for (int t = 1; t <= 5; ++t) data(4, t) = static_cast<float>(-t);  // -1..-5
  GetDataMinMax(data, 4, 4, 1, 5, max, min);
  EXPECT_EQ(max, 0.0f);
  EXPECT_EQ(min, -5.0f);  // a negative minimum reaches the axis

  // The first index ends at 10, so a block reaching 11 is refused.
  EXPECT_THROW(GetDataMinMax(data, 1, 11, 1, 5, max, min), plat::ERangeError);
}

// The two separators trade places in "1.234.567,8", so replacing one after the other throughout
// the text would merge them; each character has to be judged by its original meaning. Separators
// are passed as strings because a no-break space takes two bytes in UTF-8.
TEST(NumberText, UserFormatBecomesTheProgramFormat) {
  const struct {
    const char* in;
    const char* dec;
    const char* thou;
    const char* out;
  } cases[] = {
      {"1.234.567,8", ",", ".", "1,234,567.8"},
      {"1.234.567", ",", ".", "1,234,567"},
      {"1,234.5", ".", ",", "1,234.5"},
      {"1\xC2\xA0"
       "234\xC2\xA0"
       "567,25",
       ",", "\xC2\xA0", "1,234,567.25"},  // no-break space groups
      {"12 345.5", ".", " ", "12,345.5"},
      {"-0,5", ",", ".", "-0.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeNumberText(c.in, c.dec, c.thou), c.out) << c.in;

  // Without separators in the call the global ones apply. The second setting below leaves point
  // and comma in force for later tests.
  SetGBNumberSeparators(",", ".");
  EXPECT_EQ(NormalizeNumberText("2.500,75"), "2,500.75");
  SetGBNumberSeparators(".", ",");
  EXPECT_EQ(NormalizeNumberText("2,500.75"), "2,500.75");
}

TEST(TextHelpers, MasksTrimsWordsAndTails) {
  std::string r;
  AddDecimalsToMask("#,##0", 2, r);
  EXPECT_EQ(r, "#,##0.00");
  AddDecimalsToMask("0", 0, r);
  EXPECT_EQ(r, "0");
  AddDecimalsToMask("0", 1, r);
  EXPECT_EQ(r, "0.0");

  EXPECT_EQ(TrimShortStr("  a b  "), "a b");
  EXPECT_EQ(TrimShortStr("\ta "), "\ta");  // only the blank character
  EXPECT_EQ(TrimShortStr("   "), "");
  // Leading blanks are skipped, and the blank after the word is kept when another word follows; a
  // lone word comes back without one.
  EXPECT_EQ(GetFirstWord("  '12x' is not a valid number"), "'12x' ");
  EXPECT_EQ(GetFirstWord(" single "), "single");
  EXPECT_EQ(RemoveCommas("1,234,5"), "12345");
  EXPECT_EQ(RemovePercentSigns("12.5%%"), "12.5");

  // Keeps the last folder and the file name, with the separator in front, for either kind of
  // slash. With fewer than two separators the text is returned whole.
  EXPECT_EQ(GetPathTail("C:\\A\\B\\c.PJN"), "\\B\\c.PJN");
  EXPECT_EQ(GetPathTail("/home/u/Country/Country.PJN"), "/Country/Country.PJN");
  EXPECT_EQ(GetPathTail("c.PJN"), "c.PJN");
  EXPECT_EQ(GetPathTail("\\c.PJN"), "\\c.PJN");
}

TEST(Folders, WritableIsProbedWithAFileOfItsOwn) {
  testsupport::TempDir dir;
  EXPECT_TRUE(CheckDirWritable(dir.Str()));
  EXPECT_TRUE(CheckDirWritable(dir.Path().string()));  // without the trailing separator
  EXPECT_TRUE(fs::is_empty(dir.Path()));               // the probe leaves nothing behind
  EXPECT_FALSE(CheckDirWritable(dir.Str() + "missing"));
  // A folder that holds entries but refuses new files (even to the superuser).
  ASSERT_FALSE(fs::is_empty("/proc/self"));
  EXPECT_FALSE(CheckDirWritable("/proc/self"));
  // The superuser may write regardless of permission bits, so this part would fail when run as
  // root.
  if (::geteuid() != 0) {
    dir.WriteFile("existing.PJN", "x");
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(CheckDirWritable(dir.Str()));
    // Write permission is given back so that the temporary folder can be cleaned up.
    fs::permissions(dir.Path(), fs::perms::owner_all);
  }
}

TEST(Folders, CloseTextFileIfOpenClosesOnce) {
  testsupport::TempDir dir;
  plat::TextWriter w(dir.Str() + "out.txt");
  w.Writeln("x");
  CloseTextFileIfOpen(w);
  EXPECT_TRUE(fs::exists(dir.Str() + "out.txt"));
  EXPECT_FALSE(w.IsOpen());
  CloseTextFileIfOpen(w);  // already closed: nothing happens
}

}  // namespace

namespace {

// CR LF, LF and CR each count as one break, and a break at the end opens an empty last line, so
// five entries become nine lines. A line count stored with the note has to be taken after this
// split, since the reader goes by that count.
TEST(NoteLines, ALineHoldingLineBreaksIsWrittenAsTheLinesItHolds) {
  const std::vector<std::string> note = {"one", "two\r\nthree", "four\nfive\rsix", "", "end\r\n"};
  EXPECT_EQ(NoteLinesForFile(note),
            (std::vector<std::string>{"one", "two", "three", "four", "five", "six", "", "end", ""}));
  EXPECT_TRUE(NoteLinesForFile({}).empty());
}

TEST(NoteLines, LinesAreReadWholeAndACountPastTheEndIsACutFile) {
  const std::string longLine(10000, 'x');
  std::vector<std::string> lines;
  {
    auto f = plat::TextReader::FromText("2\r\n" + longLine + "\r\n\r\nafter\r\n");
    const int64_t count = f.ReadInt();
    // ReadInt leaves the rest of the count's line unread; without this step that remainder would
    // be taken as the first note line.
    f.Readln();
    ASSERT_TRUE(ReadNoteLines(f, count, lines));
    EXPECT_EQ(lines, (std::vector<std::string>{longLine, ""}));
    // Reading stops exactly after the counted lines, so what follows the note is still in place.
    EXPECT_EQ(f.ReadLine(), "after");
  }
  struct TCase {
    const char* text;
    int64_t count;
    bool whole;
    std::vector<std::string> lines;
  };
  // A zero or negative count reads nothing and succeeds. When the file runs out first the result
  // is false, but the lines found are kept, including an unfinished last one. A count of
  // 1000000000 still yields just the two lines present.
  for (const TCase& c : {TCase{"a\r\nb\r\n", 2, true, {"a", "b"}}, TCase{"a\r\nb\r\n", 0, true, {}},
                         TCase{"a\r\n", -5, true, {}},
                         // the file ends before the count's last line, inside it, or the count runs on
                         TCase{"a\r\n", 2, false, {"a"}}, TCase{"a\r\nb", 2, false, {"a", "b"}},
                         TCase{"a\r\nb\r\n", 1000000000, false, {"a", "b"}}, TCase{"", 1, false, {}}}) {
    auto f = plat::TextReader::FromText(c.text);
    // Old content must be gone afterwards, even when no line is read.
    lines = {"old"};
    EXPECT_EQ(ReadNoteLines(f, c.count, lines), c.whole) << c.text << " " << c.count;
    EXPECT_EQ(lines, c.lines) << c.text << " " << c.count;
  }
}

TEST(ReadWholeLine, ALineWithoutItsLineEndIsNotWhole) {
  auto f = plat::TextReader::FromText("first\r\nsecond");
  std::string line;
  // The limit of 3 shortens what is stored, yet the whole line is consumed: it counts as whole,
  // and the next read starts at "second".
  EXPECT_TRUE(ReadWholeLine(f, line, 3));
  EXPECT_EQ(line, "fir");
  EXPECT_FALSE(ReadWholeLine(f, line));
  EXPECT_EQ(line, "second");
  // At the end of the file the text is emptied, so the previous line can't be mistaken for a new
  // one.
  EXPECT_FALSE(ReadWholeLine(f, line));
  EXPECT_EQ(line, "");
}

}  // namespace

namespace {

// A file that ends inside its first line holds the start of its title: cut short, not another kind of file.
TEST(TitleCutShort, OnlyTheStartOfTheTitleWithoutALineEndIsACut) {
  // An empty file counts as cut, since nothing is the start of any title. One character beyond the
  // title, or different text, means another kind of file.
  testsupport::TempDir dir;
  const std::string title = "AIDS Impact Module Data File";
  struct TCase {
    std::string bytes;
    bool cut;
  };
  for (const TCase& c :
       {TCase{"", true}, TCase{"AIDS Imp", true}, TCase{"AIDS Impact Module Data Fil", true},
        TCase{"AIDS Imp\r\n", false}, TCase{"AIDS Imp\r", false}, TCase{"Family Plan", false},
        TCase{title + "x", false}, TCase{"AIDS Imp\r\nmore\r\n", false}}) {
    const std::string path = dir.WriteFile("t.OKU", c.bytes);
    plat::TextReader f(path);
    // The line alone can't decide: "AIDS Imp" with and without a line end reads the same. The
    // check therefore also takes the reader, after this line has been read from it.
    const std::string line = f.ReadLine();
    EXPECT_EQ(TitleCutShort(f, line, title), c.cut) << c.bytes;
  }
}

}  // namespace
