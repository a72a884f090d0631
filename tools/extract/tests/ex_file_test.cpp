// The ".EX" file (what is written, what each version holds, that reading appends, what it refuses) and the
// CSV writers (number format, the Excel form and data list of projections with different years, the
// transposed pages).

#include <filesystem>
#include <fstream>

#include "modules/demography/module/tests/qm_module_fixture.h"
#include "platform/core/csv.h"
#include "testsupport/test_env.h"
#include "tools/extract/ex_data.h"
#include "tools/extract/ex_output.h"
#include "tools/extract/ex_tree.h"

namespace {

using qmmoduletest::T;

// Gives each test fresh extract data bound to a file in the test's document folder, and helpers
// that build input files line by line.
class ExFileTest : public qmmoduletest::QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    CreateEXData(Doc("A.EX"));
  }
  void TearDown() override {
    FreeEXData();
    QMModuleTest::TearDown();
  }
  std::string Write(const std::string& name, const std::vector<std::string>& lines) {
    // Binary mode keeps the CR LF pairs exactly as joined, on any platform.
    std::ofstream(Doc(name), std::ios::binary) << testsupport::JoinCrLf(lines);
    return Doc(name);
  }
  // A file of the given version line with options, two projections and two indicators.
  std::vector<std::string> FileLines(const std::string& version, const std::string& methodLine) {
    // Tests replace lines by index, so the layout matters. In version 1.20 the options stand at 3,
    // 5 and 7, the projection count at 9, the names at 11 and 12, the indicator count at 15, and
    // the first indicator at 19 to 22. Inserting a line here shifts all of these.
    std::vector<std::string> l = {"Extract data file", version};
    // The older versions lack these four lines, and 1.00 lacks the transpose choice as well.
    if (version == "Version =  1.20")
      l.insert(l.end(), {"DataList Selection", "1", "FormExcel Selection", "1"});
    if (version != "Version =  1.00") l.insert(l.end(), {"Transpose Selection", "1"});
    l.insert(l.end(), {"Number of Chosen Projections",
                       "2",
                       "Chosen Projections",
                       "/p/One.PJN",
                       "/p/Two.PJN",
                       "",
                       "Number of Selected Indicators",
                       "2",
                       "",
                       "Selected Indicators",
                       "",
                       "ModId, SecId, IndId = 3,1,207",
                       "Region       = 0,0",
                       "Sex          = 2,0",
                       methodLine,
                       "",
                       "ModId, SecId, IndId = 4,1,34",
                       "Region       = -1,1",
                       "Sex          = 1,1",
                       "Method       = "});
    return l;
  }
};

TEST_F(ExFileTest, AnEmptyFileHasExactlyThirteenLines) {
  WriteEXDataFile(Doc("Empty.EX"));
  const std::vector<std::string> expected = {"Extract data file",
                                             "Version =  1.20",
                                             "DataList Selection",
                                             "0",
                                             "FormExcel Selection",
                                             "0",
                                             "Transpose Selection",
                                             "0",
                                             "Number of Chosen Projections",
                                             "0",
                                             "Number of Selected Indicators",
                                             "0",
                                             ""};
  // With counts of 0 the headings for the chosen projections and the selected indicators are left
  // out too, and the thirteenth line is the empty one at the end.
  EXPECT_EQ(testsupport::CrLfLines(testsupport::ReadFileBytes(Doc("Empty.EX"))), expected);
}

TEST_F(ExFileTest, WhatIsWrittenReadsBackWithItsMethodsAndSignedOptions) {
  TEXData& d = EXData();
  // The count and not the length of the list decides what is written, so the second name must not
  // appear in the file.
  d.NumPrj = 1;
  d.PrjList = {"/p/One.PJN", "/p/Not counted.PJN"};
  d.DataList = true;
  auto& a = d.SelIndList->Add(std::make_unique<TIndObject>(5, 3, 1, 207, "x", Ex_ByteSet{2, 4, 5}));
  a.chartOptions.Region = -1;
  a.chartOptions.SexBool = 1;
  WriteEXDataFile(Doc("One.EX"));
  const auto lines = testsupport::CrLfLines(testsupport::ReadFileBytes(Doc("One.EX")));
  // Eight lines up to the transpose choice, five for the projections, five up to the first
  // indicator and four for the indicator itself.
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[18], "ModId, SecId, IndId = 3,1,207");
  EXPECT_EQ(lines[19], "Region       = -1,0");
  EXPECT_EQ(lines[20], "Sex          = 0,1");
  // Each method is followed by a comma, the last one included.
  EXPECT_EQ(lines[21], "Method       = 2,4,5,");

  // Starts from new data, so what is checked below can only come from the file.
  CreateEXData(Doc("B.EX"));
  // The reader answers true when it refuses a file, so false means success here and in the tests
  // below.
  ASSERT_FALSE(ReadEXDataFile(Doc("One.EX")));
  ASSERT_EQ(GetEXSelIndList()->Count(), 1);
  const TIndObject& r = *GetEXSelIndList()->getIndObjectAt(0);
  EXPECT_EQ(r.chartOptions.MethodSet, (Ex_ByteSet{2, 4, 5}));
  EXPECT_EQ(r.chartOptions.Region, -1);
  EXPECT_EQ(r.chartOptions.SexBool, 1);
  EXPECT_TRUE(r.Selected);
  EXPECT_EQ(GetEXNumPrj(), 1);
  EXPECT_EQ(GetEXPrjName(0), "/p/One.PJN");
  EXPECT_TRUE(GetEXDataList());
}

TEST_F(ExFileTest, EachVersionReadsItsOwnOptionsAndTheMethodLine) {
  struct Case {
    const char* version;
    const char* methods;
    bool dataList, formExcel, transpose;
    Ex_ByteSet methodSet;
  };
  // The options start ticked: a version without an option line keeps the earlier value.
  const Case cases[] = {
      {"Version =  1.00", "Method       = ", true, true, false, {}},
      {"Version =  1.10", "Method       = 2,4,5,", true, true, true, {2, 4, 5}},
      {"Version =  1.20", "Method       = 2,4,5,", false, false, true, {2, 4, 5}},
  };
  for (const Case& c : cases) {
    CreateEXData(Doc("A.EX"));
    // The start values are the opposite of what the files say wherever a version holds the option.
    // An option that is not read therefore shows up as an unchanged value.
    SetEXDataList(true);
    SetEXFormExcel(true);
    SetEXTranspose(false);
    std::vector<std::string> lines = FileLines(c.version, c.methods);
    // Indexes 3 and 5 are option values only in this version; in the others they belong to
    // different lines.
    if (std::string(c.version) == "Version =  1.20") {
      lines[3] = "0";  // DataList 0 is read
      lines[5] = "0";
    }
    ASSERT_FALSE(ReadEXDataFile(Write("V.EX", lines))) << c.version;
    EXPECT_EQ(GetEXDataList(), c.dataList) << c.version;
    EXPECT_EQ(GetEXFormExcel(), c.formExcel) << c.version;
    EXPECT_EQ(GetEXTranspose(), c.transpose) << c.version;
    ASSERT_EQ(GetEXSelIndList()->Count(), 2) << c.version;
    EXPECT_EQ(GetEXSelIndList()->getIndObjectAt(0)->chartOptions.MethodSet, c.methodSet) << c.version;
    // The second indicator's method line is empty in all versions and must give an empty set, not
    // the methods of the indicator before it.
    EXPECT_TRUE(GetEXSelIndList()->getIndObjectAt(1)->chartOptions.MethodSet.Empty());
  }
}

TEST_F(ExFileTest, ReadingAppendsIndicatorsAndPutsTheNamesInFront) {
  // Both lists hold an entry beforehand, which shows the difference: names from the file go in
  // front, indicators go behind.
  EXData().PrjList = {"/p/Earlier.PJN"};
  GetEXSelIndList()->Add(std::make_unique<TIndObject>(0, 1, 1, 1, "earlier"));
  ASSERT_FALSE(ReadEXDataFile(Write("V.EX", FileLines("Version =  1.20", "Method       = 6,"))));
  EXPECT_EQ(EXData().PrjList, (std::vector<std::string>{"/p/One.PJN", "/p/Two.PJN", "/p/Earlier.PJN"}));
  ASSERT_EQ(GetEXSelIndList()->Count(), 3);
  EXPECT_EQ(GetEXSelIndList()->getIndObjectAt(0)->Text, "earlier");
  // Index 2 is the second indicator of the file, behind the earlier one and the first one read.
  EXPECT_EQ(GetEXSelIndList()->getIndObjectAt(2)->IndId, 34);
  EXPECT_DOUBLE_EQ(static_cast<double>(GetEXReadVersion()), 1.2);
}

TEST_F(ExFileTest, CountersAndOptionsBeyondTheirRangeAreRefusedWithAMessage) {
  struct Case {
    const char* what;
    // Index into the lines of a version 1.20 file; the text replaces that line, and the rest stays
    // valid, so only this line can cause the refusal.
    size_t line;
    const char* text;
    int message;
  };
  // The message number separates the causes: 578 for a wrong first line, 5013 for a version that
  // is not accepted, 4501 for a number outside its range and 4502 for text that is no number. The
  // values lie just past their limits where possible, such as 256 projections or a sex option of
  // -129.
  const Case cases[] = {
      {"not an extract file", 0, "Extract file", 578},
      {"version 99.99", 1, "Version = 99.99", 5013},
      {"version 1.30", 1, "Version =  1.30", 5013},
      {"256 projections", 9, "256", 4501},
      {"an indicator id of 300", 19, "ModId, SecId, IndId = 3,1,300", 4501},
      {"a region of 200", 20, "Region       = 200,0", 4501},
      {"a sex bool of -129", 21, "Sex          = 0,-129", 4501},
      {"a method of 256", 22, "Method       = 2,256,", 4501},
      {"a count that is no number", 15, "two", 4502},
      // The output choices are check boxes of the window.
      {"a data list choice of -1", 3, "-1", 4501},
      {"a spreadsheet choice of 2", 5, "2", 4501},
      {"a transpose choice of 2147483647", 7, "2147483647", 4501},
  };
  for (const Case& c : cases) {
    CreateEXData(Doc("A.EX"));
    auto lines = FileLines("Version =  1.20", "Method       = 2,");
    lines[c.line] = c.text;
    const std::string f = Write("Bad.EX", lines);
    // The expectation has to be set before the read, because the message comes up during the call.
    presenter_->Expect(T(c.message) + " " + f, GB_ButtonFirst, false, T(1360));
    bool failed = false;
    // The error must end inside the reader: the caller gets true and no exception.
    EXPECT_NO_THROW(failed = ReadEXDataFile(f)) << c.what;
    EXPECT_TRUE(failed) << c.what;
  }
}

// A file cut short (its projection list, or a later line, cut or missing) is refused by both readers as far
// as each reads, and no name of a cut list is taken.
TEST_F(ExFileTest, FilesCutShortAreRefused) {
  const std::string text = testsupport::JoinCrLf(FileLines("Version =  1.20", "Method       = 2,4,"));
  // The cuts are measured from the last name. Adding 5 leaves "/p/Tw". Adding 12 keeps all ten
  // characters and the line end, so only the empty line behind the list is gone, and even that
  // must be refused.
  const size_t two = text.find("/p/Two.PJN");
  const struct {
    const char* what;
    std::string text;
    bool projectionsRead;  // the first part, which ReadEXProjections reads, is whole
  } cases[] = {
      {"cut at 90 %", text.substr(0, text.size() * 9 / 10), true},
      {"cut inside a method line", text.substr(0, text.rfind("2,4,") + 2), true},
      {"cut before the last line", text.substr(0, text.rfind("Method")), true},
      {"cut inside the last projection name", text.substr(0, two + 5), false},
      {"cut after the last projection name", text.substr(0, two + 12), false},
      {"cut before the number of projections", text.substr(0, text.find("2\r\nChosen")), false},
  };
  // The same file name is used for each case, so the file is truncated before writing and no bytes
  // of a longer earlier text remain behind the cut.
  for (const auto& c : cases) {
    const std::string f = Doc("Cut.EX");
    std::ofstream(f, std::ios::binary | std::ios::trunc) << c.text;
    for (const bool projectionsOnly : {false, true}) {
      CreateEXData(Doc("A.EX"));
      // ReadEXProjections stops after the projection part, so it accepts a file that is cut
      // further down. ReadEXDataFile must refuse each of them.
      const bool refused = !(projectionsOnly && c.projectionsRead);
      if (refused) presenter_->Expect(T(4502) + " " + f + "\n" + T(5019), GB_ButtonFirst, false, T(1360));
      EXPECT_EQ(projectionsOnly ? ReadEXProjections(f) : ReadEXDataFile(f), refused)
          << c.what << (projectionsOnly ? " (projections)" : "");
      // Not even the whole first name may be kept when the list around it is cut.
      if (refused && !c.projectionsRead) {
        EXPECT_TRUE(EXData().PrjList.empty()) << c.what;
      }
    }
  }
}

TEST_F(ExFileTest, MoreThan255ProjectionsAreNotWritten) {
  EXData().PrjList.assign(256, "/p/A.PJN");
  // 255 is the largest count that can be written. The list already holds 256 names here, which
  // shows that NumPrj is what is checked.
  EXData().NumPrj = 255;
  EXPECT_NO_THROW(WriteEXDataFile(Doc("Full.EX")));
  EXData().NumPrj = 256;
  EXPECT_THROW(WriteEXDataFile(Doc("Over.EX")), Ex_EFileInvalid);
  // The setter refuses the same count earlier, with its own exception type.
  EXPECT_THROW(SetEXNumPrj(256), plat::ERangeError);
}

// ---------------------------------------------------------------------------------------------------------
// The CSV writers

TEST(ExValueFormat, ValuesBelowOneTakeFourDecimalsInAFieldOfTen) {
  struct Case {
    float v;
    int decimals;
    const char* text;
  };
  // 0.5 and -3 lie below 1 and take four decimals whatever the case asks for, while 1 is the first
  // value to use its own decimals. 12345.678 with one decimal is rounded to 12345.7 and filled up
  // to ten characters.
  const Case cases[] = {{0.5f, 2, "    0.5000"},
                        {12345.678f, 1, "   12345.7"},
                        {-3, 0, "   -3.0000"},
                        {1, 0, "         1"},
                        {250000, 2, " 250000.00"}};
  for (const Case& c : cases) EXPECT_EQ(FormatEXValue(c.v, c.decimals), c.text) << c.v;
}

TEST(ExValueFormat, OutputNamesCutAtTheFirstDotOfTheFileName) {
  // Everything from the first dot goes, so ".out" is lost along with ".csv".
  EXPECT_EQ(EXDataListName("/d/my.out.csv"), "/d/my_DataList.csv");
  // The dot in the folder name must not cut the path, and a name without a dot stays whole.
  EXPECT_EQ(EXDataListName("/d.x/plain"), "/d.x/plain_DataList.csv");
  EXPECT_EQ(EXTransposedPageName("/d.x/plain", 2), "/d.x/plain_Trans2.csv");
  // The first and the last group are padded to the width of "10-14", and 18 lies just past the
  // last group.
  EXPECT_EQ(GetEXAgeGroupLabel(1), " 0-4 ");
  EXPECT_EQ(GetEXAgeGroupLabel(3), "10-14");
  EXPECT_EQ(GetEXAgeGroupLabel(17), " 80+");
  EXPECT_EQ(GetEXAgeGroupLabel(18), "");
}

// Adds ready-made projections and rows, so that the expected text of a test can be worked out from
// a start value and a year.
class ExOutputTest : public ExFileTest {
protected:
  TProjObject Prj(const std::string& name, int first, int final) {
    TProjObject p;
    p.filename = "/p/" + name + ".PJN";
    p.title = name;
    p.country = "Model";
    p.firstyear = first;
    p.finalyear = final;
    return p;
  }
  // The value at index i is start + i, so a number in the output tells which year it came from:
  // Row(5) holds 7 for the third year.
  TEXRow Row(float start) {
    TEXRow r{};
    for (size_t i = 0; i < r.size(); ++i) r[i] = start + static_cast<float>(i);
    return r;
  }
};

// An uncertainty range is written as its display shows it: every year with the indicator's decimals, its
// years before the epidemic (0) as "0" beside 76212 and "0.00" beside 1.34, not "0.0000".
TEST_F(ExOutputTest, AnUncertaintyRangeWritesEveryYearWithItsIndicatorsDecimals) {
  const TProjObject a = Prj("A", 1990, 1992);
  const TIndObject ind(1, Ex_ModUncertainty, 1, 1, "HIV population 15+, women");
  TEXOutput out(true, true, 1990, 1992);
  out.Open(Doc("ua.csv"));
  // Only the first three elements are given, for 1990 to 1992; the others are 0 and lie outside
  // the projection, so they are not written.
  const std::array<TEXRow, 3> population{TEXRow{0, 0.4, 76212}, TEXRow{0, 0.5, 80000}, TEXRow{0, 0.6, 90000}};
  const std::array<TEXRow, 3> prevalence{TEXRow{0, 0.5, 1.34}, TEXRow{0, 0.6, 1.4}, TEXRow{0, 0.7, 1.5}};
  out.WriteUARows(ind.Text, a, ind, population, 0);
  out.WriteUARows(ind.Text, a, ind, prevalence, 2);
  // Any other series keeps four decimals below 1.
  out.WriteIndicatorRow(ind.Text, "", a, ind, TEXRow{0, 0.5, 1.34}, 2);
  out.Close();
  const auto csv = testsupport::CrLfLines(testsupport::ReadFileBytes(Doc("ua.csv")));
  // The header, three rows for each uncertainty result and one for the plain series.
  ASSERT_EQ(csv.size(), 1u + 3 + 3 + 1);
  const std::string head =
      "/p/A.PJN,A,Model," + GetEXModuleName(Ex_ModUncertainty) + ",\"" + ind.Text + "\",";
  // With no decimals 0.4 is rounded to "0". Without the everyValue switch it would read "0.4000"
  // in the same row as 76212.
  EXPECT_EQ(csv[1], head + T(1335) + ",         0,         0,     76212,");
  // The first row of the second result: header, three population rows, then this one.
  EXPECT_EQ(csv[4], head + T(1335) + ",      0.00,      0.50,      1.34,");
  // The plain series has an empty label, which leaves two commas in a row, and its values below 1
  // go back to four decimals.
  EXPECT_EQ(csv[7], head + ",    0.0000,    0.5000,      1.34,");
  const auto list = testsupport::CrLfLines(testsupport::ReadFileBytes(Doc("ua_DataList.csv")));
  // Two header lines, then one line for each of the three years of seven series.
  ASSERT_EQ(list.size(), 2u + 7 * 3);
  // The joined text is quoted because the indicator's name holds a comma; the year and the value
  // are not.
  EXPECT_EQ(list[2], "/p/A.PJN,A,Model,\"" + ind.Text + " " + T(1335) + "\",1990,         0");
  // Index 11 is 2 header lines plus 3 series of 3 years, so it is the first year of the second
  // result's first row.
  EXPECT_EQ(list[11], "/p/A.PJN,A,Model,\"" + ind.Text + " " + T(1335) + "\",1990,      0.00");
}

TEST_F(ExOutputTest, YearsBeforeAProjectionsFirstYearAreEmptyAndTheDataListEndsWithoutLineEnd) {
  // The second projection starts two years after the first year of the file, which puts the empty
  // fields at the start of its row.
  const TProjObject a = Prj("A", 2000, 2003), b = Prj("B", 2002, 2003);
  const TIndObject ind(3, 1, 1, 1, "Total population");
  TEXOutput out(true, true, 2000, 2003);
  out.Open(Doc("out.csv"));
  out.WriteIndicatorRow(ind.Text, "Total; Both", a, ind, Row(1), 0);
  out.WriteIndicatorRow(ind.Text, "Total; Both", b, ind, Row(1), 0);
  out.Close();
  const auto csv = testsupport::CrLfLines(testsupport::ReadFileBytes(Doc("out.csv")));
  ASSERT_EQ(csv.size(), 3u);
  EXPECT_EQ(csv[0], T(1507) + "," + T(1455) + "," + T(511) + "," + T(1532) + "," + T(1533) + "," + T(1535) +
                        ",2000,2001,2002,2003,");
  // The indicator's name is quoted although it holds nothing special. The label is not, since a
  // semicolon needs no quotes.
  EXPECT_EQ(csv[1], "/p/A.PJN,A,Model," + T(1477) +
                        ",\"Total population\",Total; Both,         1,         2,         3,         4,");
  EXPECT_EQ(csv[2],
            "/p/B.PJN,B,Model," + T(1477) + ",\"Total population\",Total; Both,,,         1,         2,");

  const std::string list = testsupport::ReadFileBytes(Doc("out_DataList.csv"));
  const auto lines = testsupport::CrLfLines(list);
  // Four lines for the first projection but two for the second: the data list leaves out the years
  // a projection does not have.
  ASSERT_EQ(lines.size(), 2u + 4 + 2);
  EXPECT_EQ(lines[0], T(2918) + " 3.56");
  EXPECT_EQ(lines[1], T(1507) + "," + T(1455) + "," + T(511) + "," + T(1533) + "," + T(1549) + "," + T(2780));
  EXPECT_EQ(lines[6], "/p/B.PJN,B,Model,Total population Total; Both,2002,         1");
  // Each row writes its line end in front of itself, so nothing follows the last value.
  EXPECT_NE(list.substr(list.size() - 2), "\r\n");
}

// A text field holding a comma, a quote or a line end (an aggregate's title, a shipped country name, a file
// name, a label) is enclosed in quotes with its quotes doubled, in both forms and on the transposed page:
// every row keeps the columns of its header and reads back as written.
TEST_F(ExOutputTest, TextFieldsWithCommasQuotesAndLineEndsKeepTheirColumns) {
  using Fields = std::vector<std::string>;
  TProjObject a = Prj("A", 2000, 2002);
  // Each text field gets its own difficulty: a comma in the file name, quotes in the title and a
  // line end inside the country.
  a.filename = "/p/Kenya, Uganda.PJN";
  a.title = "Aggregate of Kenya B, Uganda \"B\"";
  a.country = "China, Hong Kong SAR\r\nand Macao";
  const TProjObject b = Prj("B", 2000, 2002);
  TIndList selection;
  const TIndObject& ind = selection.Add(std::make_unique<TIndObject>(3, 1, 1, 1, "Births, \"all\""));
  TEXOutput out(true, true, 2000, 2002);
  out.Open(Doc("out.csv"));
  out.WriteIndicatorRow(ind.Text, "Total, both", a, ind, Row(1), 0);
  out.WriteIndicatorRow(ind.Text, "Total, both", b, ind, Row(5), 0);
  out.Close();

  // Read with the CSV parser and not line by line, because the country's line end would split the
  // first record in two.
  const auto excel = plat::ParseCsv(testsupport::ReadFileBytes(Doc("out.csv")));
  ASSERT_EQ(excel.size(), 3u);
  // Six text fields, three years and the empty field behind the last comma; the comparisons below
  // end in "" for the same reason.
  ASSERT_EQ(excel[0].size(), 6u + 3 + 1);  // each field followed by a comma
  EXPECT_EQ(excel[1], (Fields{a.filename, a.title, a.country, T(1477), ind.Text, "Total, both", "         1",
                              "         2", "         3", ""}));
  EXPECT_EQ(excel[2], (Fields{b.filename, "B", "Model", T(1477), ind.Text, "Total, both", "         5",
                              "         6", "         7", ""}));

  const auto list = plat::ParseCsv(testsupport::ReadFileBytes(Doc("out_DataList.csv")));
  ASSERT_EQ(list.size(), 2u + 3 + 3);
  EXPECT_EQ(list[1].size(), 6u);
  EXPECT_EQ(list[2],
            (Fields{a.filename, a.title, a.country, ind.Text + " Total, both", "2000", "         1"}));
  // Index 7 is 2 header lines plus 3 lines of the first projection plus 2, so it is the third year
  // of the second one: 5 + 2 = 7.
  EXPECT_EQ(list[7], (Fields{b.filename, "B", "Model", ind.Text + " Total, both", "2002", "         7"}));

  // The selection holds the same indicator object that was written, so its text matches the fifth
  // column of the file.
  const auto pages = TransposeEXOutput(Doc("out.csv"), selection, 2000, 2002);
  ASSERT_EQ(pages.size(), 1u);
  const auto page = plat::ParseCsv(testsupport::ReadFileBytes(pages[0]));
  ASSERT_EQ(page.size(), 1u + 3 + 3);
  EXPECT_EQ(page[0], (Fields{T(1507), T(1455), T(511), T(384), ind.Text + " Total, both"}));
  // The page shows "1" where the wide file has ten characters, because the fields are trimmed when
  // they are read back.
  EXPECT_EQ(page[1], (Fields{a.filename, a.title, a.country, "2000", "1"}));
  EXPECT_EQ(page[3], (Fields{a.filename, a.title, a.country, "2002", "3"}));
  // Row 6 is the last year of the second block: the header, three rows of the first projection,
  // then its own three.
  EXPECT_EQ(page[6], (Fields{b.filename, "B", "Model", "2002", "7"}));
}

TEST_F(ExOutputTest, TwoHundredFiftySeriesGivePagesOf243And7) {
  // The second projection starts a year late, so its first row on the pages has no values.
  const TProjObject a = Prj("A", 2000, 2002), b = Prj("B", 2001, 2002);
  TIndList selection;
  {
    TEXOutput out(true, false, 2000, 2002);
    out.Open(Doc("wide.csv"));
    for (int i = 0; i < 250; ++i) {
      // The texts differ by their number, which gives 250 separate columns after transposing.
      auto& ind = selection.Add(std::make_unique<TIndObject>(i, 1, 1, i + 1, "Ind " + std::to_string(i)));
      // Series i starts at i, so its value in 2000 is its own number.
      out.WriteIndicatorRow(ind.Text, "", a, ind, Row(static_cast<float>(i)), 0);
    }
    const TIndObject& first = *selection.getIndObjectAt(0);
    // Written after all rows of the first projection, since a new block begins whenever the file
    // name changes.
    out.WriteIndicatorRow(first.Text, "", b, first, Row(100), 0);
    out.Close();
  }
  const auto pages = TransposeEXOutput(Doc("wide.csv"), selection, 2000, 2002);
  ASSERT_EQ(pages, (std::vector<std::string>{Doc("wide_Trans1.csv"), Doc("wide_Trans2.csv")}));
  const auto p1 = testsupport::CrLfLines(testsupport::ReadFileBytes(pages[0]));
  const auto p2 = testsupport::CrLfLines(testsupport::ReadFileBytes(pages[1]));
  ASSERT_EQ(p1.size(), 1u + 3 + 3);  // header, a block of 3 years per projection
  ASSERT_EQ(p2.size(), 1u + 3 + 3);
  // Four commas follow the leading fields, and 243 captions need 242 between them. The second page
  // has 7 captions and so 6 commas. Unlike the wide form, a page line has no comma at its end.
  EXPECT_EQ(std::count(p1[0].begin(), p1[0].end(), ','), 4 + 242);
  EXPECT_EQ(std::count(p2[0].begin(), p2[0].end(), ','), 4 + 6);
  EXPECT_EQ(p1[0].substr(0, p1[0].find("Ind 0")),
            T(1507) + "," + T(1455) + "," + T(511) + "," + T(384) + ",");
  auto starts = [](const std::string& line, const std::string& head) { return line.rfind(head, 0) == 0; };
  // The 0 of the first series is below 1 and keeps its four decimals; only the padding has gone.
  EXPECT_TRUE(starts(p1[1], "/p/A.PJN,A,Model,2000,0.0000,1,2,")) << p1[1].substr(0, 40);
  // Projection B has no values before 2001, and only its first series.
  EXPECT_TRUE(starts(p1[4], "/p/B.PJN,B,Model,2000,,,")) << p1[4].substr(0, 40);
  // Its second row is its own first year, which holds the start value 100; the next series is
  // empty because this projection has only one.
  EXPECT_TRUE(starts(p1[5], "/p/B.PJN,B,Model,2001,100,,")) << p1[5].substr(0, 40);
  // The second page begins with series 243, whose value in 2001 is 243 + 1. The four leading
  // fields are repeated there.
  EXPECT_TRUE(starts(p2[2], "/p/A.PJN,A,Model,2001,244,")) << p2[2].substr(0, 40);

  TIndList none;
  // Without a selection no series is found, and the function answers an empty list before it opens
  // a page.
  EXPECT_TRUE(TransposeEXOutput(Doc("wide.csv"), none, 2000, 2002).empty());
}

}  // namespace
