/*
 * Checks CSV splitting, quoting and parsing against fixed cases, by a round trip through joined
 * text, and against a plain reference reader on random texts. The reference reads either a whole
 * text or, with `multiLine` off, one line in which line breaks are ordinary characters, so it
 * serves both ParseCsv and SplitCsvLine.
 */
#include "platform/core/csv.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

TEST(Csv, SplitLine) {
  struct Case {
    std::string line;
    char delimiter;
    Fields fields;
  };
  const Case cases[] = {
      {"a,b,c", ',', {"a", "b", "c"}},
      {"", ',', {""}},
      {"a,,", ',', {"a", "", ""}},
      {" a , b ", ',', {" a ", " b "}},  // blanks belong to the field
      {"\"a,b\",c", ',', {"a,b", "c"}},
      {"\"he said \"\"hi\"\"\",x", ',', {"he said \"hi\"", "x"}},
      {"\"\"", ',', {""}},
      {"a\"b,c", ',', {"a\"b", "c"}},      // a quote inside an unquoted field is text
      {"\"ab\"cd,e", ',', {"abcd", "e"}},  // text after the closing quote is kept
      {"\"never closed,x", ',', {"never closed,x"}},
      {"a;\"b;c\";d", ';', {"a", "b;c", "d"}},
      {"a,b", ';', {"a,b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::SplitCsvLine(c.line, c.delimiter), c.fields) << c.line;
  }
}

TEST(Csv, QuoteAndParseRoundTrip) {
  // The record holding one empty field joins to an empty line, which must come back as one empty
  // field and not vanish.
  const std::vector<Fields> records = {
      {"plain", "with, comma", "with \"quotes\"", ""},
      {"line\nbreak", "crlf\r\ninside", "\"", ","},
      {""},
      {"last", " spaced "},
  };
  EXPECT_EQ(plat::QuoteCsvField("plain"), "plain");
  EXPECT_EQ(plat::QuoteCsvField("with \"quotes\""), "\"with \"\"quotes\"\"\"");
  EXPECT_EQ(plat::QuoteCsvField("a;b", ';'), "\"a;b\"");
  // A semicolon needs quotes only where it is the delimiter; here that is the default comma.
  EXPECT_EQ(plat::QuoteCsvField("a;b"), "a;b");
  EXPECT_EQ(plat::QuoteCsvField("plain", ',', true), "\"plain\"");
  EXPECT_EQ(plat::QuoteCsvField("say \"hi\"", ',', true), "\"say \"\"hi\"\"\"");

  for (const char* lineEnd : {"\r\n", "\n"}) {
    std::string text;
    // Every record gets a line end, the last too, so this also checks that a final line end adds
    // no empty record.
    for (const Fields& r : records) text += plat::JoinCsvLine(r) + lineEnd;
    EXPECT_EQ(plat::ParseCsv(text), records) << text;
  }
  // Without a final line end, and single lines through SplitCsvLine.
  EXPECT_EQ(plat::ParseCsv("a,b\r\nc"), (std::vector<Fields>{{"a", "b"}, {"c"}}));
  EXPECT_TRUE(plat::ParseCsv("").empty());
  const Fields line = {"x;y", "\"q\"", "z"};
  EXPECT_EQ(plat::SplitCsvLine(plat::JoinCsvLine(line, ';'), ';'), line);
}

// The records as the reader took them character by character before it took text in runs: every text
// of the characters that matter, up to a length where each of their orders occurs, splits the same way.
std::vector<std::vector<std::string>> ParseByCharacter(std::string_view text, char delimiter,
                                                       bool multiLine) {
  std::vector<std::vector<std::string>> records;
  size_t pos = 0;
  // The body runs at least once, so an empty text gives one record with one empty field, while
  // "a\n" gives just one record because nothing follows the break.
  do {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false, fieldStart = true;
    while (pos < text.size()) {
      const char c = text[pos];
      if (quoted) {
        if (c == '"' && pos + 1 < text.size() && text[pos + 1] == '"') {
          field += '"';
          ++pos;
        } else if (c == '"') {
          // `fieldStart` stays false, so text after the closing quote joins the field and a later
          // quote is plain text: "ab"cd"e gives abcd"e.
          quoted = false;
        } else {
          field += c;
        }
        ++pos;
      } else if (c == '"' && fieldStart) {
        quoted = true;
        fieldStart = false;
        ++pos;
      } else if (c == delimiter) {
        fields.push_back(std::move(field));
        field.clear();
        fieldStart = true;
        ++pos;
      } else if (multiLine && (c == '\n' || (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n'))) {
        // CR LF counts as one break; a CR without LF never gets here and stays in the field.
        pos += c == '\r' ? 2 : 1;
        break;
      } else {
        field += c;
        fieldStart = false;
        ++pos;
      }
    }
    // The last field has no delimiter after it, so it is added here: "a," gives "a" and "", and an
    // unclosed quote keeps what was read.
    fields.push_back(std::move(field));
    records.push_back(std::move(fields));
  } while (multiLine && pos < text.size());
  return records;
}

TEST(Csv, TextIsSplitAsCharacterByCharacter) {
  // The fixed seed makes every run test the same texts, so a failure can be repeated.
  std::mt19937 rng(41);
  // Holds both delimiters, so whichever is not in use is tested as plain text.
  const std::string alphabet = ",;\"\r\nab";
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    const size_t length = rng() % 24;
    for (size_t i = 0; i < length; ++i) text += alphabet[rng() % alphabet.size()];
    for (const char delimiter : {',', ';'}) {
      // ParseCsv gives no records for an empty text where the reference gives one, so that case is
      // left out here; SplitCsvLine agrees with the reference and is still checked.
      if (!text.empty()) {
        EXPECT_EQ(plat::ParseCsv(text, delimiter), ParseByCharacter(text, delimiter, true)) << text;
      }
      EXPECT_EQ(plat::SplitCsvLine(text, delimiter), ParseByCharacter(text, delimiter, false)[0]) << text;
    }
  }
}

}  // namespace
