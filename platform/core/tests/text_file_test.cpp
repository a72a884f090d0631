#include "platform/core/text_file.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "testsupport/test_env.h"

namespace {

using plat::TextReader;
using plat::TextWriter;

std::vector<std::string> AllLines(TextReader r) {
  std::vector<std::string> lines;
  while (!r.Eof()) lines.push_back(r.ReadLine());
  return lines;
}

TEST(TextReader, TokensCrossLineEndsAndReadZeroPastTheEnd) {
  TextReader r = TextReader::FromText("  1 2\n\t3\r\n\r\n -4.5   1e2\n7");
  EXPECT_EQ(r.ReadInt(), 1);
  EXPECT_EQ(r.ReadInt(), 2);
  EXPECT_EQ(r.ReadInt(), 3);
  EXPECT_EQ(r.LineNumber(), 2);
  EXPECT_DOUBLE_EQ(r.ReadDouble(), -4.5);
  EXPECT_EQ(r.LineNumber(), 4);
  EXPECT_EQ(r.ReadExtended(), 100.0L);
  EXPECT_FLOAT_EQ(r.ReadSingle(), 7.0f);  // no final newline
  EXPECT_TRUE(r.Eof());
  EXPECT_EQ(r.ReadInt(), 0);
  EXPECT_EQ(r.ReadDouble(), 0.0);
  EXPECT_EQ(r.ReadSingle(), 0.0f);
  EXPECT_EQ(r.ReadLine(), "");
  EXPECT_EQ(r.ReadString(), "");
  r.Readln();
  EXPECT_EQ(r.ReadChar(), '\x1A');

  // Trailing blanks and empty lines: the numbers asked for after them read as 0 as well.
  TextReader tail = TextReader::FromText("5\r\n  \r\n\r\n");
  EXPECT_EQ(tail.ReadInt(), 5);
  EXPECT_FALSE(tail.Eof());
  EXPECT_FALSE(tail.OnlyLineEndsLeft());  // a line of blanks is not a line end
  EXPECT_TRUE(tail.SeekEof());
  EXPECT_TRUE(tail.OnlyLineEndsLeft());
  TextReader ends = TextReader::FromText("5\r\n\r\n\n");
  EXPECT_EQ(ends.ReadInt(), 5);
  EXPECT_TRUE(ends.OnlyLineEndsLeft());
  EXPECT_EQ(ends.ReadInt(), 0);  // the position has not moved past the line ends
  EXPECT_EQ(tail.ReadDouble(), 0.0);
}

// Tokens are found many bytes at a time: whatever the runs of blanks, tabs, other control characters and
// line ends between them, and wherever they fall against those steps, every token and every line number
// is the one a byte-by-byte reading finds. A token of other characters is refused naming its line.
TEST(TextReader, TokensAndLinesAcrossEverySeparatorLayout) {
  std::mt19937 rng(68);
  const char separators[] = {' ', ' ', ' ', '\t', '\n', '\x01', '\x1F', '\r'};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    std::vector<std::pair<double, int>> expected;  // value, line
    int line = 1;
    const int count = 1 + static_cast<int>(rng() % 40);
    for (int k = 0; k < count; ++k) {
      for (int n = static_cast<int>(rng() % 20); n > 0; --n) {
        const char c = separators[rng() % std::size(separators)];
        if (c == '\r') {
          text += "\r\n";  // one line end
          ++line;
          continue;
        }
        text += c;
        if (c == '\n') ++line;
      }
      if (k > 0 && text.back() > ' ') text += ' ';
      const std::string token = std::to_string(static_cast<int>(rng() % 2000000) - 1000000) +
                                (rng() % 2 ? "" : ".0078125") + (rng() % 4 ? "" : "e-2");
      text += token;
      expected.emplace_back(std::strtod(token.c_str(), nullptr), line);
    }
    text += std::string(rng() % 12, ' ');
    TextReader r = TextReader::FromText(text);
    for (const auto& [value, valueLine] : expected) {
      ASSERT_EQ(r.ReadDouble(), value) << round;
      ASSERT_EQ(r.LineNumber(), valueLine) << round;
    }
    EXPECT_EQ(r.ReadInt(), 0);
    EXPECT_TRUE(r.Eof());
  }
  TextReader bad = TextReader::FromText("1\n\n  2 \t\n        \xC3\xA9t\xC3\xA9 3");
  EXPECT_EQ(bad.ReadInt(), 1);
  EXPECT_EQ(bad.ReadInt(), 2);
  try {
    bad.ReadDouble();
    ADD_FAILURE() << "a word read as a number";
  } catch (const plat::EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find("\"\xC3\xA9t\xC3\xA9\" in text, line 4"), std::string::npos)
        << e.what();
  }
}

TEST(TextReader, BadTokensRaiseNamingFileAndLine) {
  testsupport::TempDir dir;
  const std::string path = dir.WriteFile("bad.txt", "1 2\r\n3 x4 5\r\n");
  TextReader r(path);
  EXPECT_EQ(r.ReadInt(), 1);
  EXPECT_EQ(r.ReadInt(), 2);
  EXPECT_EQ(r.ReadInt(), 3);
  try {
    r.ReadDouble();
    FAIL() << "no error";
  } catch (const plat::EInOutError& e) {
    EXPECT_NE(e.Message().find("bad.txt"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("line 2"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("x4"), std::string::npos) << e.Message();
  }

  struct Case {
    const char* text;
    bool asInt;
  };
  // A decimal comma, a float where an integer is asked for, glued tokens (also right after a long plain
  // number), out of range.
  const Case bad[] = {{"1,5", false},   {"3.5", true}, {"1e2", true},  {"2-3", false},
                      {"1e400", false}, {"abc", true}, {"--1", false}, {"12345678.25x", false},
                      {"1.5.", false},  {"7:", false}, {".", false},   {"-", false}};
  for (const auto& c : bad) {
    if (c.asInt) {
      EXPECT_THROW(TextReader::FromText(c.text).ReadInt(), plat::EInOutError) << c.text;
    } else {
      EXPECT_THROW(TextReader::FromText(c.text).ReadDouble(), plat::EInOutError) << c.text;
      EXPECT_THROW(TextReader::FromText(c.text).ReadSingle(), plat::EInOutError) << c.text;
    }
  }
  EXPECT_THROW(TextReader::FromText("1e39").ReadSingle(), plat::EInOutError);
  EXPECT_EQ(TextReader::FromText("1e39").ReadDouble(), 1e39);
  EXPECT_EQ(TextReader::FromText("$1F").ReadInt(), 31);
  EXPECT_THROW(TextReader(dir.Str() + "missing.txt"), plat::EInOutError);
}

TEST(TextReader, LineEnds) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},            // no final newline
      {"a\rb\r", {"a", "b"}},          // lone CR ends a line
      {"a\r\n\r\nb", {"a", "", "b"}},  // empty line kept
      {"a\r\r\nb", {"a", "", "b"}},    // CR then CR LF: two line ends
      {"", {}},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(AllLines(TextReader::FromText(text)), lines) << text;
}

TEST(TextReader, LinesAndCharacters) {
  TextReader r = TextReader::FromText("10 rest of line\n20 x\nabc\ndef\nab");
  EXPECT_EQ(r.ReadInt(), 10);
  EXPECT_EQ(r.ReadString(), " rest of line");  // the line end is not consumed
  EXPECT_TRUE(r.Eoln());
  EXPECT_EQ(r.ReadString(), "");
  r.Readln();
  EXPECT_EQ(r.ReadInt(), 20);
  r.Readln();  // skips " x"
  EXPECT_EQ(r.ReadString(2), "ab");
  EXPECT_EQ(r.ReadString(), "c");  // what the cut left stays for the next read
  r.Readln();
  EXPECT_EQ(r.ReadLine(2), "de");  // ReadLine drops the rest
  EXPECT_EQ(r.LineNumber(), 5);
  EXPECT_EQ(r.ReadChar(), 'a');
  EXPECT_EQ(r.ReadChar(), 'b');
  EXPECT_EQ(r.ReadChar(), '\x1A');

  TextReader eol = TextReader::FromText("x  \t\ny");
  EXPECT_EQ(eol.ReadChar(), 'x');
  EXPECT_FALSE(eol.Eoln());
  EXPECT_TRUE(eol.SeekEoln());
  EXPECT_EQ(eol.ReadChar(), '\r');  // at the line end, without moving past it
  EXPECT_EQ(eol.ReadChar(), '\r');
  EXPECT_FALSE(eol.SeekEof());

  // Short-string cuts count characters and never split one.
  const std::string longLine(300, 'z');
  EXPECT_EQ(TextReader::FromText(longLine).ReadLine(255), std::string(255, 'z'));
  EXPECT_EQ(TextReader::FromText("ééé\n").ReadLine(2), "éé");
}

TEST(TextReader, DecodesWindows1252AndSkipsBom) {
  testsupport::TempDir dir;
  TextReader ansi(dir.WriteFile("ansi.txt", "caf\xE9 \x80\r\n2.5\r\n"));
  EXPECT_EQ(ansi.ReadLine(), "café €");
  EXPECT_DOUBLE_EQ(ansi.ReadDouble(), 2.5);

  TextReader bom(dir.WriteFile("bom.txt",
                               "\xEF\xBB\xBF"
                               "7 caf\xC3\xA9\r\n"));
  EXPECT_EQ(bom.ReadInt(), 7);
  EXPECT_EQ(bom.ReadLine(), " café");
}

std::string FileBytes(const std::string& path) {
  return plat::ReadWholeFile(path);
}

TEST(TextWriter, WritesPascalFormatsWithCrLf) {
  testsupport::TempDir dir;
  const std::string path = dir.Str() + "out.txt";
  TextWriter w(path);
  w.WriteInt(42, 5).Write(' ').WriteFixed(-2.345L, 8, 2).Write(' ').WriteFixed(1234.5L, 3, 1).Writeln();
  w.Writeln("café").WriteDefault(12.345).Write("|").WriteInt(-7).Writeln();
  w.Write("no newline");
  EXPECT_TRUE(w.IsOpen());
  w.Close();
  EXPECT_FALSE(w.IsOpen());
  EXPECT_THROW(w.Write("late"), plat::EInOutError);
  EXPECT_EQ(FileBytes(path),
            "   42    -2.35 1234.5\r\n"
            "caf\xC3\xA9\r\n"
            " 1.23450000000000E+0001|-7\r\n"
            "no newline");

  // What is written reads back.
  TextReader r(path);
  EXPECT_EQ(r.ReadInt(), 42);
  EXPECT_DOUBLE_EQ(r.ReadDouble(), -2.35);
  EXPECT_DOUBLE_EQ(r.ReadDouble(), 1234.5);
}

TEST(TextWriter, RewriteWithoutCloseKeepsThePreviousFile) {
  testsupport::TempDir dir;
  const std::string path = dir.WriteFile("data.txt", "old contents\r\n");
  {
    TextWriter w(path);
    w.Writeln("new contents that must not appear");
  }
  EXPECT_EQ(FileBytes(path), "old contents\r\n");
  // No temporary file is left behind.
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++files;
  EXPECT_EQ(files, 1);

  TextWriter w(path);
  w.Writeln("replaced");
  EXPECT_EQ(FileBytes(path), "old contents\r\n");  // nothing changes before Close
  w.Close();
  EXPECT_EQ(FileBytes(path), "replaced\r\n");
}

// A value that is not a number or is infinite would be written as a text no reader takes back: the write
// stops with ENonFiniteValue, naming the file, before anything of it is written, and a rewritten file is
// then abandoned, leaving the previous file byte for byte.
TEST(TextWriter, ValuesThatAreNotFiniteAreRefusedAndThePreviousFileStays) {
  testsupport::TempDir dir;
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  for (long double value : {nan, -nan, inf, -inf}) {
    for (bool fixed : {true, false}) {
      SCOPED_TRACE(std::to_string(static_cast<double>(value)) + (fixed ? " fixed" : " default"));
      const std::string path = dir.WriteFile("data.txt", "old contents\r\n");
      const std::string log = dir.WriteFile("log.txt", "kept\r\n");
      for (auto mode : {TextWriter::Mode::Rewrite, TextWriter::Mode::Append}) {
        const std::string& target = mode == TextWriter::Mode::Rewrite ? path : log;
        TextWriter w(target, mode);
        w.WriteFixed(1.5L, 6, 2);
        try {
          if (fixed)
            w.WriteFixed(value, 10, 3);
          else
            w.WriteDefault(static_cast<double>(value));
          ADD_FAILURE() << "no exception";
        } catch (const plat::ENonFiniteValue& e) {
          EXPECT_NE(std::string(e.what()).find("\"" + target + "\""), std::string::npos) << e.what();
        }
      }
      EXPECT_EQ(FileBytes(path), "old contents\r\n");
      EXPECT_EQ(FileBytes(log), "kept\r\n  1.50");  // appended text goes out at once, the refused value never
      int files = 0;
      for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++files;
      EXPECT_EQ(files, 2);  // no temporary file left behind
    }
  }
  // The check alone: finite extremes pass, whatever the path; the refusal is an input/output error.
  for (long double v : {0.0L, -0.0L, std::numeric_limits<long double>::max(),
                        std::numeric_limits<long double>::denorm_min(), -1e300L})
    EXPECT_NO_THROW(plat::RequireFiniteForFile(v));
  EXPECT_THROW(plat::RequireFiniteForFile(nan), plat::EInOutError);
  EXPECT_THROW(plat::RequireFiniteForFile(-inf, "x.txt"), plat::ENonFiniteValue);
}

// Numbers are laid straight into the writer's buffer: across its flushes, at widths wider than the buffer
// and with the blank after them, the file holds the texts of the number formatters, appended or rewritten.
TEST(TextWriter, NumbersLaidInTheBufferAreTheFormattersTexts) {
  testsupport::TempDir dir;
  for (auto mode : {TextWriter::Mode::Rewrite, TextWriter::Mode::Append}) {
    const std::string path = dir.Str() + (mode == TextWriter::Mode::Rewrite ? "numbers.txt" : "log.txt");
    std::string expected;
    std::mt19937_64 random(20261216);
    {
      TextWriter w(path, mode);
      for (int i = 0; i < 40000; ++i) {
        const double v = std::uniform_real_distribution<double>(-1, 1)(random) *
                         std::pow(10.0, static_cast<int>(random() % 30) - 12);
        const int d = static_cast<int>(random() % 12);
        const int width = i % 5000 == 7 ? 200000 : static_cast<int>(random() % 24);  // past the buffer
        const char after = i % 3 == 0 ? '\0' : ' ';
        if (i % 2 == 0) {
          w.WriteFixed(v, width, d, after);
          plat::AppendFixed(expected, v, width, d);
        } else {
          w.WriteExactFixed(v, width, d, after);
          plat::AppendExactFixed(expected, v, width, d);
        }
        if (after != '\0') expected += after;
        if (i % 9 == 0) {
          w.Writeln(std::string(static_cast<size_t>(i % 200), 'x'));
          expected += std::string(static_cast<size_t>(i % 200), 'x') + "\r\n";
        }
      }
      w.Close();
    }
    EXPECT_TRUE(FileBytes(path) == expected) << path;  // megabytes: not printed
  }
}

TEST(TextWriter, AppendCreatesAndExtends) {
  testsupport::TempDir dir;
  const std::string path = dir.Str() + "log.txt";
  {
    TextWriter w(path, TextWriter::Mode::Append);
    w.Writeln("first");
    w.Close();
  }
  {
    TextWriter w(path, TextWriter::Mode::Append);
    w.Writeln("second");
  }  // appended text is kept without Close
  EXPECT_EQ(FileBytes(path), "first\r\nsecond\r\n");
  EXPECT_THROW(TextWriter(dir.Str() + "no/such/folder.txt", TextWriter::Mode::Append), plat::EInOutError);
  EXPECT_THROW(TextWriter(dir.Str() + "no/such/folder.txt"), plat::EInOutError);
}

// Numbers in files never follow the process locale (a German locale has "," as decimal point).
TEST(TextFile, NumbersIgnoreTheLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
  struct Restore {
    std::string locale;
    ~Restore() { std::setlocale(LC_ALL, locale.c_str()); }
  } restore{saved};

  EXPECT_DOUBLE_EQ(TextReader::FromText("1.5").ReadDouble(), 1.5);
  EXPECT_EQ(TextReader::FromText("1.5").ReadExtended(), 1.5L);
  EXPECT_THROW(TextReader::FromText("1,5").ReadDouble(), plat::EInOutError);
  EXPECT_EQ(plat::FormatFixed(1.5L, 0, 2), "1.50");
  EXPECT_EQ(plat::FormatShortest(1.5), "1.5");
  EXPECT_EQ(plat::FormatPascalDefault(1.5), " 1.50000000000000E+0000");

  testsupport::TempDir dir;
  const std::string path = dir.Str() + "de.txt";
  TextWriter w(path);
  w.WriteFixed(1.5L, 0, 1).Writeln();
  w.Close();
  EXPECT_EQ(FileBytes(path), "1.5\r\n");
}

}  // namespace
