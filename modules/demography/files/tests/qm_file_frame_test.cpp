// The frame of the demography data file: tags, layout detection, answer codes, refusals, the byte layout of
// one small projection, the superseded sections, status texts and atomic saves.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/presenters.h"
#include "modules/demography/files/qm_companion.h"
#include "modules/demography/files/qm_file_blocks.h"
#include "modules/demography/files/tests/qm_file_fixture.h"
#include "platform/core/errors.h"

namespace qmfiletest {
namespace {

// Changes the first match only. A missing text fails the test but returns the input unchanged, so
// the caller still has a whole file to read.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The projection whose file is the fixture span2.QM: years 2000-2001, no AIDS, no urban/rural split.
void FillSpan2(int p) {
  SetQMScaler(p, 1000);
  SetQMProjectionValid(p, true);
  SetQMCurrencyName(p, "Dollars");
  SetQMASFRNum(p, 2);
  SetQMTFR(p, 1, 2.5);
  SetQMTFR(p, 2, 2.25);
  // Shares of age groups 4 to 10 held at positions 0 to 6; they add up to 100.
  const double asfr[7] = {10, 20, 30, 15, 10, 10, 5};
  for (int y = 1; y <= 2; ++y)
    for (int a = 4; a <= 10; ++a) SetQMASFR(p, y, a, asfr[a - 4]);
  // Lifts one group from 10 to 10.125, so year 2 adds up to 100.125 while year 1 stays at 100, and
  // a value with three decimals goes through the file.
  SetQMASFR(p, 2, 4, 10.125);
  SetQMSexBirthRatio(p, 1, 105);
  SetQMSexBirthRatio(p, 2, 104.5);
  SetQMLE(p, 1, 1, 60.5);
  SetQMLE(p, 2, 1, 61);
  SetQMLE(p, 1, 2, 65.25);
  SetQMLE(p, 2, 2, 66);
  const double imr[3][2] = {{35, 36}, {40, 41}, {30, 31}}, cmr[3][2] = {{9, 10}, {10, 11}, {8, 9}};
  for (int s = 0; s <= 2; ++s)
    for (int y = 1; y <= 2; ++y) {
      SetQMIMR(p, y, s, imr[s][y - 1]);
      SetQMCMR(p, y, s, cmr[s][y - 1]);
    }
  // A total of -1500.5 with 10 percent in age group 3; the reader has to turn the two into -1500.5
  // x 10 / 100 = -150.05 for that group.
  SetQMMigrRate(p, 1, 1, 0, -1500.5);
  SetQMMigrAgeDist(p, 1, 1, 3, 10);
  // Clears each cell of both patterns first, so the two values set after the loops are the only
  // ones that are not zero, whatever a fresh data object starts with.
  for (int kind = 0; kind <= 1; ++kind)
    for (int y = 1; y <= 2; ++y)
      for (int s = 1; s <= 2; ++s)
        for (int a = 1; a <= 17; ++a) SetQMDistOfHIV(p, kind, y, s, a, 0);
  SetQMDistOfHIV(p, 0, 1, 1, 4, 12.5);
  SetQMDistOfHIV(p, 1, 2, 2, 17, 99.99);
  SetQMPop(p, 1, 0, 0, 0, 12345.6);
  SetQMPop(p, 2, 0, 2, 17, 7);
  SetQMBirths(p, 1, 0, 0, 1000);
  SetQMBirths(p, 2, 0, 0, 1010.5);
  SetQMDeaths(p, 1, 5, 1, 3.5);
  SetQMAdultDeaths(p, 1, 100);
  SetQMAdultDeaths(p, 2, 200);
  SetQMDeathsByAge(p, 1, 20, 1, 1.5);
  SetQMDeathsByAge(p, 2, 21, 2, 2.5);
  SetQMAidsDeathsByAge(p, 2, 80, 2, 9);
  // Gives 0.5, 1.0 and so on up to 3.5 for the seven groups, 14 in all, which is the total the
  // read-back test expects at index 0.
  for (int a = 4; a <= 10; ++a) SetQMCTASFR(p, a, 0.5 * (a - 3));
  SetQMEdAdSource(p, {"Source A"});
  SetQMEdPmSource(p, {"P1", "P2"});
  SetQMDHSYrID(p, 2);
  SetQMDHSDataInput(p, 1, 1, 1.5);
  SetQMDHSDataInput(p, 2, 9, 7.25);
  SetQMDHSDataInput2(p, 2, 8, 3);
  SetQMDHSDataInput3(p, 1, 1, -4);
  SetQMDHSYr2ID(p, 5);
  SetQMDHSYr3ID(p, 6);
  SetQMTarnquilData(p, GB_TTarnquilData{12, 3, 2, true});
}

// ------------------------------------------------------------------------------------------------- tags

TEST(QMFileTags, TableAndFinding) {
  EXPECT_EQ(GetQMFileTag(1), "<General>");
  EXPECT_EQ(GetQMFileTag(30), "<Effectiveness of treatment>");
  EXPECT_EQ(GetQMFileTag(68), "<Eligibility Treatment for Children>");
  EXPECT_EQ(GetQMFileTag(69), "<Given Mortality>");
  // The numbers just outside the table, 0 and 70, give an empty text instead of reading past its
  // ends.
  EXPECT_EQ(GetQMFileTag(0), "");
  EXPECT_EQ(GetQMFileTag(70), "");

  struct TagCase {
    const char* line;
    int tag;  // 0: not a tag line
  };
  const TagCase cases[] = {
      {"<TFR>", 2},
      {"<TFR>   ", 2},  // trailing blanks
      {" <TFR>", 0},    // leading blank
      {"<tfr>", 0},     // other letter case
      {"</TFR>", 0},
      {"</Nirvole>", 0},
      {"<Nirvole>", 0},
      {"<Foo>", 0},
      {"<AIDS 3>", 13},
      {"<Prevalence Incidence 15 Plus>", 29},
      {"<Proportion of infants in need of treatment dying of AIDS in the first year of life>", 60},
      {"", 0},
      {"<", 0},
  };
  for (const TagCase& c : cases) {
    int n = 0;
    // The number is compared only for lines that are tags; what n holds after a failed search is
    // not part of the check.
    EXPECT_EQ(FindQMFileTag(c.line, n), c.tag != 0) << c.line;
    if (c.tag != 0) {
      EXPECT_EQ(n, c.tag) << c.line;
    }
  }
}

TEST(QMFileBlocks, YearSeriesLineBreaks) {
  struct SeriesCase {
    int n, perLine;
    std::vector<int> valuesPerLine;
  };
  // An exact multiple of the line length must not leave an empty line behind: 14 values at 7 per
  // line give two lines, 15 give a third line with one value.
  const SeriesCase cases[] = {{7, 7, {7}},    {8, 7, {7, 1}},    {14, 7, {7, 7}},       {15, 7, {7, 7, 1}},
                              {12, 12, {12}}, {13, 12, {12, 1}}, {21, 10, {10, 10, 1}}, {1, 10, {1}}};
  testsupport::TempDir dir;
  for (const SeriesCase& c : cases) {
    const std::string path = dir.Str() + "series.txt";
    {
      // The writer is closed and gone before the bytes are read back, so nothing is still waiting
      // in it.
      plat::TextWriter f(path);
      QMWriteYearSeries(f, c.n, c.perLine, 6, 2, [](int y) { return y; });
      f.Close();
    }
    const std::string text = testsupport::ReadFileBytes(path);
    std::vector<int> counts;
    size_t start = 0;
    // Each pass takes the text up to the next line end. At the end start equals the text's size
    // only if the last line was ended too, which the check after the loop relies on.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
      const std::string line = text.substr(start, end - start);
      EXPECT_EQ(line.size() % 7, 0u) << line;  // every value 6 wide and one blank
      counts.push_back(static_cast<int>(line.size() / 7));
    }
    EXPECT_EQ(start, text.size());
    EXPECT_EQ(counts, c.valuesPerLine) << "n = " << c.n;
  }
}

// ------------------------------------------------------------------------------------ the written bytes

TEST_F(QMFileTest, WritesTheLayoutByteForByte) {
  // Its destructor puts the removed sections back when the test ends, also when an ASSERT leaves
  // early, so later tests see the full table.
  OnlyDemographySections only;
  SetAIDSActive(false);
  NewProjection(1, 2000, 2001);
  FillSpan2(1);
  const std::string path = Doc("Span2.QM");
  Save(1, path);
  // The comparison is on raw bytes: a changed width, decimal count, line break or section order
  // fails here, and an intended layout change needs a new fixture as well.
  EXPECT_EQ(testsupport::ReadFileBytes(path), testsupport::ReadFileBytes(FixturePath("span2.QM")));

  // The fixture reads back into the values it was made from; so does the same file with the HIV age
  // patterns written with two decimals, as older saves hold them.
  for (const char* fixture : {"span2.QM", "span2_two_decimal_patterns.QM"}) {
    SCOPED_TRACE(fixture);
    const std::string copy = Doc("Copy.QM");
    WriteBytes(copy, testsupport::ReadFileBytes(FixturePath(fixture)));
    // The companion must stand beside the copy under the same base name. Without it the read would
    // still succeed, but the projection would be marked as not calculated and the validity check
    // below would fail.
    WriteBytes(Doc("Copy.QMP"), testsupport::ReadFileBytes(Doc("Span2.QMP")));
    ASSERT_EQ(Load(2, copy), QM_ReadOK);
    EXPECT_EQ(GetQMASFRNum(2), 2);
    // Index 0 is the total over the age groups: 10.125 + 20 + 30 + 15 + 10 + 10 + 5 = 100.125.
    EXPECT_DOUBLE_EQ(GetQMASFR(2, 2, 0), 100.125);
    // The rate for the age group comes from the total and its age share. Sex 0 shows the same
    // figure because the other sex was given no migration.
    EXPECT_DOUBLE_EQ(GetQMMigrRate(2, 1, 1, 3), -150.05);
    EXPECT_DOUBLE_EQ(GetQMMigrRate(2, 1, 0, 3), -150.05);
    EXPECT_DOUBLE_EQ(GetQMDistOfHIV(2, 0, 1, 1, 4), 12.5);
    EXPECT_DOUBLE_EQ(GetQMDistOfHIV(2, 1, 2, 2, 17), 99.99);
    EXPECT_DOUBLE_EQ(GetQMPop(2, 1, 0, 0, 0), 12345.6);
    EXPECT_DOUBLE_EQ(GetQMDeathsByAge(2, 2, 21, 2), 2.5);
    EXPECT_DOUBLE_EQ(GetQMAidsDeathsByAge(2, 2, 80, 2), 9);
    // Births by sex are derived from the total and the sex ratio at birth: with 105 males per 100
    // females, 1000 births split into about 512.2 and 487.8. The tolerance allows for the
    // division.
    EXPECT_NEAR(GetQMBirths(2, 1, 0, 1), 1000 * (105.0 / 205), 1e-4);
    EXPECT_NEAR(GetQMBirths(2, 1, 0, 2), 1000 * (100.0 / 205), 1e-4);
    EXPECT_DOUBLE_EQ(GetQMCTASFR(2, 0), 14);
    EXPECT_DOUBLE_EQ(GetQMDHSDataInput3(2, 1, 1), -4);
    EXPECT_TRUE(GetQMProjectionValid(2));
    EXPECT_TRUE(GetQMEPPPrevAdj(2));  // files without the prevalence-adjustment section
  }
}

// The population in need of treatment follows the new infections in "<AIDS 3>"; a file without it (as
// older saves are) reads as before, also when the next section's tag comes right after the new infections,
// but with its results marked not calculated.
TEST_F(QMFileTest, AIDSPopulationAtTheEndOfTheAIDSSection) {
  SetAIDSActive(true);
  NewProjection(1, 2000, 2001);
  FillSpan2(1);
  SetQMNewInfections(1, 2, 5, 2, 3.5);
  SetQMAIDS(1, 2, 2, 5, 12.125);
  SetQMAIDS(1, 1, 0, 0, 7);
  SetQMProjectionValid(1, true);
  const std::string path = Doc("Aids.QM");
  Save(1, path);
  const std::string text = testsupport::ReadFileBytes(path);
  // key points at the line end in front of the title, not at the title itself; that is why the
  // cuts below keep key + 2 characters, so the last line of the new infections stays ended.
  const size_t key = text.find("\r\nAIDS Population\r\n"), end = text.find("</AIDS 3>\r\n");
  ASSERT_NE(key, std::string::npos);
  // Also fails when the earlier title is missing, since npos is never less than key.
  ASSERT_LT(text.find("\r\nNew Infections\r\n"), key);
  ASSERT_NE(end, std::string::npos);

  ASSERT_EQ(Load(2, path), QM_ReadOK);
  EXPECT_DOUBLE_EQ(GetQMAIDS(2, 2, 2, 5), 12.125);
  EXPECT_DOUBLE_EQ(GetQMAIDS(2, 1, 0, 0), 7);
  EXPECT_DOUBLE_EQ(GetQMNewInfections(2, 2, 5, 2), 3.5);
  EXPECT_TRUE(GetQMProjectionValid(2));

  // The first text loses the block but keeps the closing tag; the second loses the closing tag
  // too, so the reader meets the next section's opening tag where it looks for the title.
  const std::string without = text.substr(0, key + 2) + text.substr(end);
  const std::string withoutClosing =
      text.substr(0, key + 2) + text.substr(end + std::string("</AIDS 3>\r\n").size());
  for (const std::string& older : {without, withoutClosing}) {
    ASSERT_EQ(LoadText(2, older), QM_ReadOK);
    // LoadText makes a fresh data object, so this 0 is not left over from the whole file read into
    // the same slot before, which gave 12.125.
    EXPECT_EQ(GetQMAIDS(2, 2, 2, 5), 0);
    // Other modules read that population: the results are calculated again rather than read as zeros.
    EXPECT_FALSE(GetQMProjectionValid(2));
    EXPECT_DOUBLE_EQ(GetQMNewInfections(2, 2, 5, 2), 3.5);
    EXPECT_DOUBLE_EQ(GetQMDistOfHIV(2, 0, 1, 1, 4), 12.5);  // the next section is read
    EXPECT_DOUBLE_EQ(GetQMPop(2, 1, 0, 0, 0), 12345.6);
  }
}

// The infants' need for ART closes "<OKU Additional Data2>"; a file without it (as older saves are) reads as
// before, its results marked not calculated, so that the infants' need is not shown as 0.
TEST_F(QMFileTest, InfantsNeedForARTAtTheEndOfTheAdditionalData) {
  SetAIDSActive(true);
  NewProjection(1, 2000, 2001);
  FillSpan2(1);
  SetQMChildARTNeedUnder1(1, 2, 1, 40.5);
  SetQMChildCTXNeed1To4(1, 2, 2, 3.25);
  SetQMProjectionValid(1, true);
  const std::string path = Doc("Infants.QM");
  Save(1, path);
  const std::string text = testsupport::ReadFileBytes(path);
  const size_t key = text.find("\r\nChildARTNeedUnder1\r\n"), end = text.find("</OKU Additional Data2>\r\n");
  ASSERT_NE(key, std::string::npos);
  // Fixes the order of the two blocks: the infants' need has to come last for the cut below to
  // remove nothing else from the section.
  ASSERT_LT(text.find("\r\nChildCTXNeed1To4\r\n"), key);
  ASSERT_NE(end, std::string::npos);

  ASSERT_EQ(Load(2, path), QM_ReadOK);
  EXPECT_DOUBLE_EQ(GetQMChildARTNeedUnder1(2, 2, 1), 40.5);
  EXPECT_TRUE(GetQMProjectionValid(2));

  // Cuts from the title up to the closing tag, which stays, so the section still ends in the usual
  // way.
  ASSERT_EQ(LoadText(2, text.substr(0, key + 2) + text.substr(end)), QM_ReadOK);
  EXPECT_EQ(GetQMChildARTNeedUnder1(2, 2, 1), 0);
  EXPECT_FALSE(GetQMProjectionValid(2));
  EXPECT_DOUBLE_EQ(GetQMChildCTXNeed1To4(2, 2, 2), 3.25);
  EXPECT_DOUBLE_EQ(GetQMPop(2, 1, 0, 0, 0), 12345.6);  // the sections after it are read
}

// ---------------------------------------------------------------------------------- superseded sections

TEST_F(QMFileTest, ReadsSupersededPopulationSections) {
  ASSERT_EQ(Load(1, FixturePath("old_sections_a.QM")), QM_ReadOK);
  ASSERT_EQ(GetQMFinalIndex(1), 2);
  for (int y = 1; y <= 2; ++y)
    for (int j = 1; j <= 25; ++j) {
      // Year, sex and column each show in the expected number, so a swapped index is noticed: year
      // 2, column 25 is 12.25 for sex 1 and 22.25 for sex 2.
      EXPECT_NEAR(GetQMSurvRate(1, y, 1, j), 10 + y + j / 100.0, 1e-9);
      EXPECT_NEAR(GetQMSurvRate(1, y, 2, j), 20 + y + j / 100.0, 1e-9);
    }
  EXPECT_EQ(GetQMUrbanMethod(1), "URGD");
  EXPECT_DOUBLE_EQ(GetQMUrbanGrowthRate(1), 1.5);
  EXPECT_DOUBLE_EQ(GetQMRuralGrowthRate(1), -0.5);
  for (int y = 1; y <= 2; ++y)
    for (int s = 0; s <= 2; ++s)
      for (int a = 0; a <= 17; ++a) {
        // For year 2, sex 1, age group 3 the total is 2103 and the urban part 1010.3, so area 2
        // must hold the difference, 1092.7.
        const double total = 1000 * y + 100 * s + a, urban = 500 * y + 10 * s + a / 10.0;
        EXPECT_DOUBLE_EQ(GetQMPop(1, y, 0, s, a), total);
        EXPECT_NEAR(GetQMPop(1, y, 1, s, a), urban, 1e-9);
        EXPECT_NEAR(GetQMPop(1, y, 2, s, a), total - urban, 1e-9);
      }
  for (int y = 1; y <= 2; ++y) {
    for (int a = 0; a <= 17; ++a) {
      EXPECT_EQ(GetQMDeaths(1, y, a, 1), 100 * y + a);
      EXPECT_EQ(GetQMDeaths(1, y, a, 2), 200 * y + a);
      // Sex 0 is the sum of the two sexes: (100y + a) + (200y + a) = 300y + 2a.
      EXPECT_EQ(GetQMDeaths(1, y, a, 0), 300 * y + 2 * a);
    }
    for (int s = 1; s <= 2; ++s)
      for (int age = 0; age <= 80; ++age) EXPECT_EQ(GetQMDeathsByAge(1, y, age, s), s * 1000 + y * 100 + age);
  }
  EXPECT_EQ(GetQMAdultDeaths(1, 2), 12.5);
}

// Shared by two fixtures that hold the same values in different older sections, so a change to an
// expected number here applies to both.
void ExpectOldAIDSValues(int p) {
  EXPECT_EQ(GetQMFirstYearOfEpidemic(p), 1985);
  EXPECT_EQ(GetQMAdultPrevalence(p, 2), 2.5);
  for (int y = 1; y <= 2; ++y) {
    for (int a = 1; a <= 17; ++a) {
      EXPECT_EQ(GetQMDistOfHIV(p, 0, y, 1, a), y * 100 + a);
      EXPECT_EQ(GetQMDistOfHIV(p, 0, y, 2, a), y * 200 + a);
    }
    for (int s = 0; s <= 2; ++s)
      for (int a = 0; a <= 17; ++a) {
        // The accessors take their indexes in different orders: this one has sex before age, while
        // new infections and AIDS deaths have age before sex. Year 2, sex 1, age group 17 gives
        // 21.17 here and 2.117 new infections.
        EXPECT_NEAR(GetQMHIV(p, y, s, a), 10 * y + s + a / 100.0, 1e-9);
        EXPECT_NEAR(GetQMNewInfections(p, y, a, s), y + s / 10.0 + a / 1000.0, 1e-9);
      }
    for (int a = 0; a <= 17; ++a) {
      EXPECT_EQ(GetQMAIDSDeaths(p, y, a, 1), 40 * y + a);
      EXPECT_EQ(GetQMAIDSDeaths(p, y, a, 2), 60 * y + a);
      // Again the sum of the sexes: (40y + a) + (60y + a).
      EXPECT_EQ(GetQMAIDSDeaths(p, y, a, 0), 100 * y + 2 * a);
    }
  }
  EXPECT_EQ(GetQMAIDSBirths(p, 1, 0), 31.5);
  EXPECT_EQ(GetQMHIVSexRatio(p, 1), 1.25);
  EXPECT_EQ(GetQMHIVSexRatio(p, 2), 1.35);
  // The older sections' HIV/TFR values are not kept: the AIDS defaults stay.
  EXPECT_DOUBLE_EQ(GetQMHIVTFR(p, 4), 1.2);
  EXPECT_DOUBLE_EQ(GetQMHIVTFR(p, 10), 0.47);
}

TEST_F(QMFileTest, ReadsSupersededAIDSAndDeathsSections) {
  ASSERT_EQ(Load(1, FixturePath("old_sections_b.QM")), QM_ReadOK);
  ExpectOldAIDSValues(1);
  EXPECT_EQ(GetQMDeaths(1, 2, 17, 0), 600 + 34);
  EXPECT_EQ(GetQMAdultDeaths(1, 1), 11.5);
  // "<Urban>" with the urban/rural projection off is passed over.
  EXPECT_EQ(GetQMUrbanMethod(1), "None");
  EXPECT_EQ(GetQMPop(1, 1, 1, 0, 0), 0);

  // Goes into slot 2 while slot 1 still holds the file read above; a file is refused when its mode
  // differs from projection 1's, so the two fixtures have to agree in it.
  ASSERT_EQ(Load(2, FixturePath("old_sections_c.QM")), QM_ReadOK);
  ExpectOldAIDSValues(2);
}

// ---------------------------------------------------------------------------------------- answer codes

class QMFileCodes : public QMFileTest {
protected:
  // Projection 1 stays in memory as the reference for the mode of what the tests load into slot 2,
  // and text_ keeps the saved bytes for them to edit. The base SetUp has to run first because it
  // makes the documents folder.
  void SetUp() override {
    QMFileTest::SetUp();
    NewProjection(1, 2000, 2001);
    FillSpan2(1);
    Save(1, Doc("Span2.QM"));
    text_ = testsupport::ReadFileBytes(Doc("Span2.QM"));
  }
  std::string text_;
};

TEST_F(QMFileCodes, YearsDifferFromTheSharedYears) {
  SetGBFirstYear(1980);
  SetGBFinalYear(2030);
  EXPECT_EQ(LoadText(2, text_), QM_ReadYearsDiffer);
  // The two years are stored, nothing after them is read.
  EXPECT_EQ(GetQMFirstYear(2), 2000);
  // The read stops inside the general section, right after the years: the scale, which comes later
  // in that section, still has the 1 of a fresh object, and no fertility has arrived.
  EXPECT_EQ(GetQMFinalYear(2), 2001);
  EXPECT_EQ(GetQMTFR(2, 1), 0);
  EXPECT_EQ(GetQMScaler(2), 1);

  SetGBFirstYear(2000);
  SetGBFinalYear(2001);
  EXPECT_EQ(LoadText(2, text_), QM_ReadOK);
  EXPECT_EQ(GetQMTFR(2, 1), 2.5);
}

TEST_F(QMFileCodes, ModeMustMatchProjectionOne) {
  // Slot 3 is used for making the file, so projection 1 keeps its single-year mode for the refusal
  // below.
  NewProjection(3, 1900, 2100);  // 201 years: five-year steps
  ASSERT_FALSE(GetQMSingleYearProjection(3));
  Save(3, Doc("Five.QM"));
  EXPECT_EQ(Load(2, Doc("Five.QM")), QM_ReadRefused);  // projection 1 is single-year

  // Loading into slot 1 replaces the reference itself, so the five-year file is accepted there and
  // its mode becomes the one other files must match. Its final index is (2100 - 1900) / 5 + 1 =
  // 41.
  ASSERT_EQ(Load(1, Doc("Five.QM")), QM_ReadOK);
  EXPECT_FALSE(GetQMSingleYearProjection(1));
  EXPECT_EQ(GetQMFinalIndex(1), 41);
  EXPECT_EQ(Load(2, Doc("Span2.QM")), QM_ReadRefused);  // now a single-year file does not fit
}

TEST_F(QMFileCodes, VersionLine) {
  struct VersionCase {
    const char* from;
    const char* to;
    uint8_t code;
  };
  // The version number is not judged, higher or lower. What counts is that the first line begins
  // with "Version" in this letter case, so extra text after the word passes and a shortened word
  // does not.
  const VersionCase cases[] = {{"5.00", "4.00", QM_ReadOK},
                               {"5.00", "9.99", QM_ReadOK},
                               {"Version\r\n", "Version 5\r\n", QM_ReadOK},
                               {"Version\r\n", "version\r\n", QM_ReadRefused},
                               {"Version\r\n", "Versio\r\n", QM_ReadRefused}};
  for (const VersionCase& c : cases) EXPECT_EQ(LoadText(2, Replace(text_, c.from, c.to)), c.code) << c.to;
}

TEST_F(QMFileCodes, FilesCutShortOrWithoutGeneralAreRefused) {
  // Each text stops at a different kind of place, because a cut between sections leaves every
  // section before it complete and can be told only by the missing closing line.
  const std::vector<std::string> cut = {
      text_.substr(0, text_.find("Single Age Deaths FeMale") + 30),  // inside a section, mid-line
      text_.substr(0, text_.find("</Deaths3>")),                     // the section's values all there
      text_.substr(0, text_.find("<DHS>")),                          // between two sections
      text_.substr(0, text_.find("</Nirvole>")),                     // no closing line
  };
  for (const std::string& t : cut) EXPECT_EQ(LoadText(2, t), QM_ReadCutShort) << t.substr(t.size() - 40);
  // Both texts end with the closing line, so they count as whole files and are refused for the
  // general section: one lacks it, the other has a year series before the year count is known.
  const std::vector<std::string> refused = {
      "<Nirvole>\r\n</Nirvole>\r\n",                                               // no "<General>"
      Replace(text_, "<General>", "<TFR>\r\n#444\r\n1 2\r\n</TFR>\r\n<General>"),  // a section before it
  };
  for (const std::string& t : refused) EXPECT_EQ(LoadText(2, t), QM_ReadRefused) << t.substr(t.size() - 40);
  // Blank lines after the closing line do no harm.
  EXPECT_EQ(LoadText(2, text_ + "\r\n  \r\n"), QM_ReadOK);
}

TEST_F(QMFileCodes, SpansTheDataObjectCannotHoldAreRefused) {
  EXPECT_EQ(LoadText(2, Replace(text_, "Final Year\r\n2001", "Final Year\r\n2101")),
            QM_ReadRefused);  // 102 years
  // A final year before the first leaves 1999 - 2000 + 1 = 0 years.
  EXPECT_EQ(LoadText(2, Replace(text_, "Final Year\r\n2001", "Final Year\r\n1999")), QM_ReadRefused);
}

TEST_F(QMFileCodes, BadNumbersRaiseAndPutTheStatusBack) {
  // The status bar keeps a pointer to this local object, so it must be set back to null before the
  // test ends; otherwise later status calls would reach a destroyed sink.
  GB_TRecordingStatusSink sink;
  SetGBStatusBar(&sink);
  SetStatusBarText("before");
  // The fertility of year 1 with a comma in place of the point. A malformed number ends the read
  // with an exception, not with an answer code.
  EXPECT_THROW(LoadText(2, Replace(text_, "  2.50 ", "  2,50 ")), plat::EInOutError);
  // The text shown before the read and a progress of 0 must come back although the read was left
  // by an exception.
  EXPECT_EQ(GetStatusBarText(), "before");
  EXPECT_EQ(sink.progress.back(), 0);
  SetGBStatusBar(nullptr);
}

// ------------------------------------------------------------------------------------------- the frame

TEST_F(QMFileCodes, PassesOverLinesItDoesNotKnow) {
  std::string t = Replace(text_, "<TFR>\r\n", "<TFR>   \r\n");  // found with trailing blanks
  t = Replace(t, "<Birth Ratio>",
              "<tfr>\r\n#444\r\n9 9\r\n</tfr>\r\n <TFR>\r\n#444\r\n8 8\r\n</TFR>\r\n"
              "<Effectiveness of treatment>\r\nsomething\r\n1 2 3\r\n<Foo>\r\n7\r\n</Foo>\r\n"
              "<Birth Ratio>");
  ASSERT_EQ(LoadText(2, t), QM_ReadOK);
  // Had the reader taken "<tfr>" or the tag with a leading blank as the fertility section, this
  // would be 9 or 8. The treatment section's tag is in the table as number 30, yet its lines do no
  // harm either.
  EXPECT_EQ(GetQMTFR(2, 1), 2.5);
  EXPECT_EQ(GetQMSexBirthRatio(2, 2), 104.5);
}

TEST_F(QMFileCodes, ATagOnTheFirstLineIsRead) {
  // Drops what stands before the general section, so its tag is the very first line. The reader
  // must treat that line as a section start and not use it up as a file heading.
  const std::string t = text_.substr(text_.find("<General>"));
  ASSERT_EQ(LoadText(2, t), QM_ReadOK);
  EXPECT_EQ(GetQMScaler(2), 1000);
}

// Keeps the first two lines it is given in the currency name, so a test can see where reading
// began. The first line is read in a statement of its own because C++ does not fix the order in
// which the operands of + are evaluated.
uint8_t FakeUntaggedReader(plat::TextReader& file, const std::string& fileName, int p) {
  const std::string first = file.ReadLine();
  SetQMCurrencyName(p, first + "|" + file.ReadLine());
  return 7;
}

TEST_F(QMFileCodes, OtherFirstLinesGoToTheOlderLayout) {
  // The leading blank keeps the first line from being a tag, which sends the whole file to the
  // older layout's reader.
  EXPECT_EQ(LoadText(2, " " + text_), QM_ReadRefused);  // no reader of the older layout installed

  // The installed reader is global, so the previous one is kept and put back at the end. Its
  // answer, 7, has to come through to the caller unchanged.
  QMUntaggedFileReader previous = SetQMUntaggedFileReader(FakeUntaggedReader);
  EXPECT_EQ(LoadText(2, " <Nirvole>\r\nsecond\r\n"), 7);
  EXPECT_EQ(GetQMCurrencyName(2), " <Nirvole>|second");  // handed over from the first line
  EXPECT_EQ(LoadText(2, "\r\nsecond\r\n"), 7);
  EXPECT_EQ(GetQMCurrencyName(2), "|second");
  SetQMUntaggedFileReader(previous);
}

TEST_F(QMFileCodes, GeneralSectionOptions) {
  struct OptionCase {
    const char* from;
    const char* to;
    std::function<bool()> check;
  };
  // Each case edits one option in the saved text and reads the result from slot 2. The urban/rural
  // case differs from the accepted text just by its trailing blank.
  const OptionCase cases[] = {
      {"Scaler\r\n      1000 ", "Scaler\r\n1000000", [] { return GetQMPopScale(2) == 326; }},
      {"Scaler\r\n      1000 ", "Scaler\r\n1", [] { return GetQMPopScale(2) == 140; }},
      {"Scaler\r\n      1000 ", "Scaler\r\n1000.0", [] { return GetQMPopScale(2) == 325; }},
      // Only the exact text turns the urban/rural projection on.
      {"Do not use urban/rural projection", "Use urban/rural projection ", [] { return !GetQMUseUrban(2); }},
      {"FALSE", "TRUE", [] { return GetQMFourDecPlaceID(2); }},
      {"Do not use First Year", "Use First Year", [] { return GetQMUseFYrSingleAges(2); }},
      {"Projection Valid\r\n1", "Projection Valid\r\n0", [] { return !GetQMProjectionValid(2); }},
  };
  for (const OptionCase& c : cases) {
    // Every load starts from a fresh object and the unedited text_, so no case builds on the one
    // before.
    ASSERT_EQ(LoadText(2, Replace(text_, c.from, c.to)), QM_ReadOK) << c.to;
    EXPECT_TRUE(c.check()) << c.to;
  }
  // A projection file of an older version has every projection calculated again.
  SetGBOldVerReCalcFlag(true);
  // The file itself says the projection is valid; the global flag overrides that. It is cleared
  // afterwards so that it does not reach later reads.
  ASSERT_EQ(LoadText(2, text_), QM_ReadOK);
  EXPECT_FALSE(GetQMProjectionValid(2));
  SetGBOldVerReCalcFlag(false);
  EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(QMFileCodes, MissingCustomLifeTable) {
  // "Own" gets a table for both sexes and "Half" for one, since a custom table is usable only as a
  // pair.
  WriteQM("Own.M", LifeTableText(10));
  WriteQM("Own.F", LifeTableText(10));
  WriteQM("Half.M", LifeTableText(10));
  ASSERT_EQ(LoadText(2, Replace(text_, "Name\r\nCustom", "Name\r\nOwn")), QM_ReadOK);
  EXPECT_EQ(GetQMModelLifeFileName(2), "Own");
  EXPECT_TRUE(ShownTexts().empty());

  for (const char* name : {"Half", "", "../qm/Own", "Missing"}) {
    // Each unusable name must bring up one message, after which the read goes on with "Custom" and
    // still answers OK. "../qm/Own" is among them although both its files exist: a name that leads
    // through folders is not taken.
    presenter_->Expect("#486", 1, false, "#475");
    ASSERT_EQ(LoadText(2, Replace(text_, "Name\r\nCustom", std::string("Name\r\n") + name)), QM_ReadOK);
    EXPECT_EQ(GetQMModelLifeFileName(2), "Custom") << name;
  }
  // Fails when a scripted message was never shown, which the checks inside the loop would not
  // notice.
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
}

// ------------------------------------------------------------------------------------------ companion

TEST_F(QMFileTest, CompanionLayoutOfThirtyOneYears) {
  NewProjection(1, 2000, 2030);
  ASSERT_EQ(GetQMFinalIndex(1), 31);
  // Every cell gets a number that spells out its own place: age 40, year 5, area 1, sex 2 is
  // 400512.25. All of them fit single precision exactly, so they can be compared without a
  // tolerance.
  for (int age = 0; age <= 80; ++age)
    for (int y = 1; y <= 31; ++y)
      for (int area = 0; area <= 2; ++area)
        for (int s = 0; s <= 2; ++s)
          SetQMBigPop(1, y, area, s, age, age * 10000 + y * 100 + area * 10 + s + 0.25);
  const std::string name = Doc("Pop.QMP");
  WriteQMPopFile(1, name);
  const std::string bytes = testsupport::ReadFileBytes(name);
  // 81 ages x 31 years x 3 areas x 3 sexes = 22599 values of 4 bytes, with no room for a header.
  ASSERT_EQ(bytes.size(), 90396u);
  // Puts the four bytes together lowest first, so the check fixes the byte order of the file
  // whatever the order of the machine running the test.
  auto valueAt = [&](size_t offset) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= uint32_t{static_cast<unsigned char>(bytes[offset + i])} << (8 * i);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
  };
  // Sex runs fastest, then area, year and age. A value's position is ((age x 31 + year - 1) x 3 +
  // area) x 3 + sex, so a year takes 9 values or 36 bytes.
  EXPECT_EQ(valueAt(0), 100.25f);       // age 0, year 1, area 0, sex 0
  EXPECT_EQ(valueAt(9 * 4), 200.25f);   // the tenth value: year 2
  EXPECT_EQ(valueAt(1116), 10100.25f);  // age 1 starts at 31 x 36
  // Age 80, year 31, area 2, sex 1: position 22597, the last but one value in the file.
  EXPECT_EQ(valueAt(4 * (((80 * 31 + 30) * 3 + 2) * 3 + 1)), static_cast<float>(800000 + 3100 + 21 + 0.25));
  EXPECT_EQ(valueAt(1116 - 4), 3122.25f);  // age 0, year 31, area 2, sex 2

  // Read back at single precision.
  SetQMBigPop(1, 5, 1, 2, 40, 0);
  // One third has no exact single-precision form, so it comes back as the rounded float and not as
  // the double that was set.
  SetQMBigPop(1, 3, 0, 0, 7, 1.0 / 3);
  WriteQMPopFile(1, name);
  ASSERT_TRUE(CreateQMData(2));
  // The years must be set before the companion is read: the file does not say how many it holds,
  // and the reader takes the number from the data object.
  SetQMYears(2, 2000, 2030, name);
  ReadQMPopFile(2, name);
  EXPECT_EQ(GetQMBigPop(2, 5, 1, 2, 40), 0);
  EXPECT_EQ(GetQMBigPop(2, 3, 0, 0, 7), static_cast<double>(1.0f / 3));
  EXPECT_EQ(GetQMBigPop(2, 31, 2, 1, 80), 803121.25);
  int misplaced = 0;  // every value back in its own cell
  for (int age = 0; age <= 80; ++age)
    for (int y = 1; y <= 31; ++y)
      for (int area = 0; area <= 2; ++area)
        for (int s = 0; s <= 2; ++s)
          if (GetQMBigPop(2, y, area, s, age) != static_cast<float>(GetQMBigPop(1, y, area, s, age)))
            ++misplaced;
  EXPECT_EQ(misplaced, 0);

  // A file shorter than the projection needs raises and changes nothing.
  WriteBytes(name, bytes.substr(0, bytes.size() - 1));
  ASSERT_TRUE(CreateQMData(2));
  SetQMYears(2, 2000, 2030, name);
  EXPECT_THROW(ReadQMPopFile(2, name), plat::EInOutError);
  EXPECT_EQ(GetQMBigPop(2, 1, 0, 0, 0), 0);
}

TEST_F(QMFileCodes, CompanionIsReadWithTheCoaleTrusselSection) {
  // 42.5 is exact in single precision, so it can be compared for equality after passing through
  // the companion.
  SetQMBigPop(1, 2, 0, 1, 3, 42.5);
  Save(1, Doc("Span2.QM"));
  ASSERT_EQ(Load(2, Doc("Span2.QM")), QM_ReadOK);
  EXPECT_EQ(GetQMBigPop(2, 2, 0, 1, 3), 42.5);
  EXPECT_TRUE(GetQMProjectionValid(2));

  // Without a companion the projection is calculated again; the rest is read as usual.
  std::filesystem::remove(Doc("Span2.QMP"));
  ASSERT_EQ(Load(2, Doc("Span2.QM")), QM_ReadOK);
  EXPECT_FALSE(GetQMProjectionValid(2));
  EXPECT_EQ(GetQMBigPop(2, 2, 0, 1, 3), 0);
  EXPECT_EQ(GetQMTFR(2, 2), 2.25);

  // A companion whose name differs in letter case is found.
  Save(1, Doc("Span2.QM"));
  std::filesystem::rename(Doc("Span2.QMP"), Doc("Span2.qmp"));
  ASSERT_EQ(Load(2, Doc("Span2.QM")), QM_ReadOK);
  EXPECT_EQ(GetQMBigPop(2, 2, 0, 1, 3), 42.5);

  // A broken companion ends the read; a file without "<Coale Trussel>" does not look for it.
  WriteBytes(Doc("Span2.qmp"), "short");
  EXPECT_THROW(Load(2, Doc("Span2.QM")), plat::EInOutError);
  // Takes out the whole section while the five-byte companion still lies beside the file, which is
  // saved under the same name on purpose. The read succeeds because nothing asks for the
  // companion, and the validity stays as the file gives it.
  const size_t from = text_.find("<Coale Trussel>"), to = text_.find("<Source Data>");
  EXPECT_EQ(LoadText(2, text_.substr(0, from) + text_.substr(to), "Span2.QM"), QM_ReadOK);
  EXPECT_TRUE(GetQMProjectionValid(2));
}

// ---------------------------------------------------------------------------------- saving and status

void ThrowingWriter(TQMFileWrite&) {
  throw plat::EInOutError("disk full");
}

TEST_F(QMFileCodes, AnInterruptedSaveLeavesThePreviousFiles) {
  // Both files as the last good save left them, to compare with after the failed one.
  const std::string qm = testsupport::ReadFileBytes(Doc("Span2.QM")),
                    qmp = testsupport::ReadFileBytes(Doc("Span2.QMP"));
  // A section written after the companion fails.
  TQMSectionHandler previous = RegisterQMSection(23, {nullptr, ThrowingWriter});
  // Changes one value in each file, so that replacing either of them would show in its bytes.
  SetQMTFR(1, 1, 9.75);
  SetQMBigPop(1, 1, 0, 0, 0, 99);
  {
    // The writer is destroyed at the end of this block, as when a failed save unwinds, before the
    // folder is looked at.
    plat::TextWriter f(Doc("Span2.QM"));
    EXPECT_THROW(WriteQMDataFile(f, Doc("Span2.QM"), 1), plat::EInOutError);
  }
  RegisterQMSection(23, previous);
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("Span2.QM")), qm);
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("Span2.QMP")), qmp);
  // The listing shows that the failed save left no temporary file behind. It is sorted because a
  // directory iterator gives no fixed order.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(docs_))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Span2.QM", "Span2.QMP"}));

  // The next save goes through and replaces both.
  Save(1, Doc("Span2.QM"));
  // Shows that the two changed values do alter the bytes, without which the equal files after the
  // failed save would prove nothing.
  EXPECT_NE(testsupport::ReadFileBytes(Doc("Span2.QM")), qm);
  EXPECT_NE(testsupport::ReadFileBytes(Doc("Span2.QMP")), qmp);
}

TEST_F(QMFileCodes, StatusTextsAndProgress) {
  OnlyDemographySections only;
  GB_TRecordingStatusSink sink;
  SetGBStatusBar(&sink);
  SetStatusBarText("idle");
  SetAIDSActive(true);
  Save(1, Doc("Span2.QM"));
  EXPECT_EQ(sink.texts, (std::vector<std::string>{"idle", "#143", "idle"}));
  std::vector<int> seen;
  // Drops repeats that follow each other, so the expected list does not depend on how often a
  // writer reports the same progress.
  for (int v : sink.progress)
    if (seen.empty() || seen.back() != v) seen.push_back(v);
  // Progress inside "<AIDS 3>" (66 + 10/n per year) and "<Total Population2>" (35 + 10/n) rises per year.
  EXPECT_EQ(seen, (std::vector<int>{2,  5,  13, 15, 18, 20, 23, 28, 71, 76, 88,  90,
                                    91, 94, 35, 40, 45, 47, 49, 51, 95, 97, 100, 0}));

  sink.progress.clear();
  ASSERT_EQ(Load(2, Doc("Span2.QM")), QM_ReadOK);
  // The texts were not cleared along with the progress, so the three from the save stand in front
  // of the two the load adds.
  EXPECT_EQ(sink.texts, (std::vector<std::string>{"idle", "#143", "idle", "#142", "idle"}));
  EXPECT_EQ(sink.progress, (std::vector<int>{5, 10, 15, 20, 25, 35, 40, 50, 55, 65, 75, 80, 82, 83, 0}));
  SetGBStatusBar(nullptr);
}

}  // namespace
}  // namespace qmfiletest
