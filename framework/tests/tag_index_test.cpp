/*
 * Checks tag lookup in an index file, the in-memory CSV table, and whole tagged data files written
 * and read back through both. The first fixture puts a small index on disk; the second adds a copy
 * under the program folder, a layout, a header and the callbacks that write and read one block.
 * Those callbacks share a row cursor with the library and must move it past the rows they use. The
 * refusal tests damage the text of a good sample, so that one difference decides the outcome, and
 * some also check that the status line returns to its earlier text.
 */
#include "framework/tag_index.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/tagged_csv.h"
#include "framework/tests/module_fakes.h"
#include "platform/core/atomic_file.h"

namespace {

// A module's file errors, as a module declares its own.
class XX_EFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

// The repeated <Costs> shows which of rows 3 and 4 a lookup picks, and the blanks around <Padded>
// separate stored text from trimmed matching.
const char* kIndex =
    "1,<Header>,the file header\r\n"
    "2,<General>\r\n"
    "3,<Costs>\r\n"
    "4,<Costs>\r\n"
    "5, <Padded> \r\n"
    "6,<EndList>\r\n";

class TagIndexTest : public fakes::FrameworkTest {
protected:
  // Assigned in the body because dir has to be constructed before a file can be written into it.
  TagIndexTest() { indexFile = dir.WriteFile("XXTagIdx.csv", kIndex); }
  testsupport::TempDir dir;
  std::string indexFile;
};

TEST_F(TagIndexTest, LoadsColumnOneInRowOrder) {
  const TTagIdx tags(indexFile);
  ASSERT_EQ(tags.Count(), 6);
  EXPECT_EQ(tags.GetTag(1), "<Header>");
  // GetTag hands back the stored text with its blanks; trimming is left to FindTagIdx.
  EXPECT_EQ(tags.GetTag(5), " <Padded> ");
  // GetIdx compares exactly, case and brackets included, takes the first of equal tags and answers
  // 0 for none. Numbering starts at 1, so 0 can't be mistaken for a row.
  EXPECT_EQ(tags.GetIdx("<Header>"), 1);
  EXPECT_EQ(tags.GetIdx("<Costs>"), 3);
  EXPECT_EQ(tags.GetIdx("<costs>"), 0);
  EXPECT_EQ(tags.GetIdx("General"), 0);
  EXPECT_THROW(tags.GetTag(0), plat::ERangeError);
  EXPECT_THROW(tags.GetTag(7), plat::ERangeError);

  EXPECT_THROW(TTagIdx(dir.Str() + "missing.csv"), plat::EInOutError);
  EXPECT_THROW(TTagIdx(dir.WriteFile("empty.csv", "")), plat::EInOutError);
}

// The line loses its trailing blanks but keeps leading ones, so "  <General>  " finds nothing,
// whereas the index tag is trimmed on both sides and "<Padded>" finds row 5. With n = 1 the search
// stops before <General> in row 2; n = 300 is harmless with six tags.
TEST_F(TagIndexTest, FindTagIdxMatchesTrimmedTagsAmongTheFirstN) {
  const TTagIdx tags(indexFile);
  struct Case {
    int n;
    std::string line;
    int tagNo;  // 0 = no match
  } cases[] = {
      {6, "<General>", 2}, {6, "<General>  ", 2}, {6, "  <General>  ", 0}, {6, "<general>", 0},
      {1, "<General>", 0}, {2, "<General>", 2},   {6, "<Costs>", 3},       {6, "<Padded>", 5},
      {6, "", 0},          {6, "General", 0},     {6, "<EndList>", 6},     {300, "<EndList>", 6},
      {6, "<Unknown>", 0},
  };
  for (const Case& c : cases) {
    // No search yields -1, so finding it afterwards proves that a failed search leaves the
    // caller's number untouched.
    int tagNo = -1;
    EXPECT_EQ(FindTagIdx(c.n, c.line, tagNo, tags), c.tagNo != 0) << "'" << c.line << "' n=" << c.n;
    EXPECT_EQ(tagNo, c.tagNo != 0 ? c.tagNo : -1) << "'" << c.line << "' n=" << c.n;
  }
}

TEST_F(TagIndexTest, TableCellsNumbersAndCsvForm) {
  TTaggedCsvTable t(2, 4);
  t.SetCell(0, 0, "a,b");
  t.SetCell(0, 1, "say \"hi\"");
  // The double nearest to 2.005 lies just below it, so two decimals give 2.00, not 2.01.
  t.SetReal(0, 2, 2.005);
  t.SetInt(0, 3, -12);
  t.SetCell(1, 3, "-");
  EXPECT_THROW(t.SetCell(2, 0, "x"), plat::ERangeError);
  EXPECT_THROW(t.SetCell(0, 4, "x"), plat::ERangeError);
  // Writing outside the table throws, but reading there gives an empty cell. Empty, missing and
  // "-" cells count as 0, while other text, such as "a,b", is a conversion error.
  EXPECT_EQ(t.GetCell(5, 5), "");
  EXPECT_DOUBLE_EQ(t.GetNumber(0, 3), -12.0);
  EXPECT_DOUBLE_EQ(t.GetNumber(1, 3), 0.0);
  EXPECT_DOUBLE_EQ(t.GetNumber(1, 0), 0.0);
  EXPECT_DOUBLE_EQ(t.GetNumber(9, 9), 0.0);
  EXPECT_THROW(t.GetNumber(0, 0), plat::EConvertError);

  const std::string f = dir.Str() + "t.csv";
  t.SaveToFile(f);
  EXPECT_EQ(plat::ReadWholeFile(f), "\"a,b\",\"say \"\"hi\"\"\",2.00,-12\r\n\"\",\"\",\"\",-\r\n");
  TTaggedCsvTable back;
  back.LoadFromFile(f);
  EXPECT_EQ(back.RowCount(), 2);
  EXPECT_EQ(back.ColCount(), 4);
  EXPECT_EQ(back.GetCell(0, 0), "a,b");
  EXPECT_EQ(back.GetCell(0, 1), "say \"hi\"");
  EXPECT_EQ(back.GetCell(1, 0), "");
}

// A module with a header block (tag 1) and one block of yearly values (tag 2) in a 1970-1972 projection.
class TaggedFileTest : public TagIndexTest {
protected:
  // The layout names the index without a folder and it is looked up in TagIndex under the program
  // folder, so the base fixture's copy in dir would not serve.
  TaggedFileTest() {
    const std::string programIndex = folders.ProgramDir() + "TagIndex/XXTagIdx.csv";
    std::filesystem::create_directories(folders.ProgramDir() + "TagIndex");
    plat::AtomicWriteFile(programIndex, kIndex);
    layout.TagIndexFile = "XXTagIdx.csv";
    layout.FileTitle = "Test Data File";
    // Columns 0 to 2 hold tag, description and notes; 3 to 5 hold one value for each year.
    layout.ColCount = 3 + 3;
    layout.BlockTagCount = 3;
    layout.ProgressStep = 10;
    layout.StatusText = "working";
    header.FirstYear = 1970;
    header.FinalYear = 1972;
    header.ProjectionValid = true;
  }

  std::string WriteSample() {
    const std::string f = dir.Str() + "sample.XX";
    WriteTaggedDataFile(f, layout, header, [](TTaggedWriter& w) {
      w.BeginBlock(2);
      w.Grid.SetCell(w.Row, 1, "Values");
      for (int t = 1; t <= 3; ++t) w.Grid.SetReal(w.Row, 2 + t, 1.5 * t);
      // The callback moves past its own row; the empty row that closes the block comes after it.
      w.Row += 1;
      w.EndBlock();
    });
    return f;
  }

  // Gives false when the file is refused with a message; other errors leave as exceptions. Values
  // are appended, not replaced.
  bool Read(const std::string& f, std::vector<double>& values, TTaggedHeader& h) {
    return ReadTaggedDataFile<XX_EFileInvalid>(f, layout, h, [&](TTaggedReader& r, int tagNo) {
      // The header block is consumed by the reader itself, so the callback meets tag 2 alone.
      EXPECT_EQ(tagNo, 2);
      for (int t = 1; t <= r.Header.NumYears; ++t) values.push_back(r.Grid.GetNumber(r.Row, 2 + t));
      r.Row += 1;
    });
  }

  TTaggedFileLayout layout;
  TTaggedHeader header;
};

TEST_F(TaggedFileTest, WritesTheHeaderBlockLayout) {
  status.texts = {"before"};
  const std::string f = WriteSample();
  const std::string e = "\"\",\"\",\"\",\"\",\"\",\"\"\r\n";  // an empty row
  EXPECT_EQ(plat::ReadWholeFile(f), "Tag,Description,Notes,Data,\"\",\"\"\r\n" + e +
                                        "<Header>,\"\",\"\",\"\",\"\",\"\"\r\n"
                                        "\"\",File title,\"\",\"\",\"\",\"\"\r\n"
                                        "\"\",\"\",\"\",Test Data File,\"\",\"\"\r\n"
                                        "\"\",Version,\"\",\"\",\"\",\"\"\r\n"
                                        "\"\",\"\",\"\",1.00,\"\",\"\"\r\n"
                                        "\"\",First year,\"\",\"\",\"\",\"\"\r\n"
                                        "\"\",\"\",\"\",1970,\"\",\"\"\r\n"
                                        "\"\",Final year,\"\",\"\",\"\",\"\"\r\n"
                                        "\"\",\"\",\"\",1972,\"\",\"\"\r\n"
                                        "\"\",Projection valid?,\"\",\"\",\"\",\"\"\r\n"
                                        "\"\",\"\",yes,1,\"\",\"\"\r\n" +
                                        e + "<General>,\"\",\"\",\"\",\"\",\"\"\r\n" +
                                        "\"\",Values,\"\",1.50,3.00,4.50\r\n" + e);
  EXPECT_EQ(status.texts, (std::vector<std::string>{"before", "working", "before"}));
  EXPECT_EQ(status.progress.back(), 0);
}

TEST_F(TaggedFileTest, ReadsBackHeaderAndBlocks) {
  const std::string f = WriteSample();
  std::vector<double> values;
  TTaggedHeader h;
  // Writing the sample has reported progress too; clearing leaves just what the read reports.
  status.progress.clear();
  ASSERT_TRUE(Read(f, values, h));
  EXPECT_EQ(values, (std::vector<double>{1.5, 3.0, 4.5}));
  EXPECT_EQ(h.FileName, f);
  EXPECT_EQ(h.FirstYear, 1970);
  EXPECT_EQ(h.FinalYear, 1972);
  EXPECT_EQ(h.NumYears, 3);
  EXPECT_TRUE(h.ProjectionValid);
  EXPECT_EQ(status.progress, (std::vector<int>{0, 10, 20, 100, 0}));
}

TEST_F(TaggedFileTest, HeaderChecksRefuseTheFile) {
  const std::string good = plat::ReadWholeFile(WriteSample());
  // Changes the first occurrence. If the text isn't found, std::string::replace throws, so a
  // mistyped case can't slip through.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // The first case is the unchanged control. Version 1.00001 still passes as 1.00 but 1.01 does
  // not, and the final year is refused both before the first year (1960) and too far ahead (2200).
  struct Case {
    std::string text;
    int message;
    bool ok;
  } cases[] = {
      {replaced("1.00", "1.00"), 0, true},
      {replaced("1.00", "1.00001"), 0, true},
      {replaced("1.00", "1.01"), 1363, false},
      {replaced("Test Data File", "Test Data file"), 1363, false},
      {replaced("<Header>", "<Nothing>"), 1363, false},
      {replaced(",1972,", ",1960,"), 1363, false},
      {replaced(",1972,", ",2200,"), 1363, false},
  };
  for (const Case& c : cases) {
    const std::string f = dir.WriteFile("case.XX", c.text);
    if (!c.ok) presenter.Expect(T(c.message) + " " + f, GB_ButtonFirst, false, T(1360));
    std::vector<double> values;
    TTaggedHeader h;
    EXPECT_EQ(Read(f, values, h), c.ok) << c.text;
  }
}

TEST_F(TaggedFileTest, YearsMustMatchTheOpenProjections) {
  const std::string f = WriteSample();
  std::vector<double> values;
  TTaggedHeader h;
  SetGBFirstYear(1970);
  SetGBFinalYear(1972);
  EXPECT_TRUE(Read(f, values, h));

  // The file still ends in 1972 and is valid in itself, so this refusal has its own message, 137
  // instead of 1363.
  SetGBFinalYear(2020);
  presenter.Expect(T(137) + " " + f, GB_ButtonFirst, false, T(1360));
  status.texts = {"idle"};
  EXPECT_FALSE(Read(f, values, h));
  EXPECT_EQ(status.texts.back(), "idle");
  EXPECT_EQ(status.progress.back(), 0);
}

TEST_F(TaggedFileTest, OtherErrorsPassToTheCaller) {
  const std::string good = plat::ReadWholeFile(WriteSample());
  std::string bad = good;
  // Spoils a value inside the block, beyond the header checks, so the error arises in the
  // callback's GetNumber and is not turned into a false.
  bad.replace(bad.find("3.00"), 4, "x.00");
  const std::string f = dir.WriteFile("bad.XX", bad);
  std::vector<double> values;
  TTaggedHeader h;
  status.texts = {"idle"};
  EXPECT_THROW(Read(f, values, h), plat::EConvertError);
  EXPECT_EQ(status.texts.back(), "idle");

  // Reading and writing both need the tag index, so its absence stops either one.
  layout.TagIndexFile = "Missing.csv";
  EXPECT_THROW(Read(f, values, h), plat::EInOutError);
  EXPECT_THROW(WriteSample(), plat::EInOutError);
}

}  // namespace
