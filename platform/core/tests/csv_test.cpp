#include "platform/core/csv.h"

#include <gtest/gtest.h>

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
  const std::vector<Fields> records = {
      {"plain", "with, comma", "with \"quotes\"", ""},
      {"line\nbreak", "crlf\r\ninside", "\"", ","},
      {""},
      {"last", " spaced "},
  };
  EXPECT_EQ(plat::QuoteCsvField("plain"), "plain");
  EXPECT_EQ(plat::QuoteCsvField("with \"quotes\""), "\"with \"\"quotes\"\"\"");
  EXPECT_EQ(plat::QuoteCsvField("a;b", ';'), "\"a;b\"");
  EXPECT_EQ(plat::QuoteCsvField("a;b"), "a;b");

  for (const char* lineEnd : {"\r\n", "\n"}) {
    std::string text;
    for (const Fields& r : records) text += plat::JoinCsvLine(r) + lineEnd;
    EXPECT_EQ(plat::ParseCsv(text), records) << text;
  }
  // Without a final line end, and single lines through SplitCsvLine.
  EXPECT_EQ(plat::ParseCsv("a,b\r\nc"), (std::vector<Fields>{{"a", "b"}, {"c"}}));
  EXPECT_TRUE(plat::ParseCsv("").empty());
  const Fields line = {"x;y", "\"q\"", "z"};
  EXPECT_EQ(plat::SplitCsvLine(plat::JoinCsvLine(line, ';'), ';'), line);
}

}  // namespace
