// The epidemic-estimate readers on small files: what each writes where, and that a file they cannot take
// whole changes nothing.

#include <map>

#include "modules/demography/sheets/qm_epp_import.h"
#include "modules/demography/sheets/tests/sheets_fixture.h"
#include "platform/core/number_text.h"
#include "platform/xlsx/sheet_rows.h"
#include "testsupport/folders.h"
#include "testsupport/test_env.h"
#include "testsupport/zip_fixtures.h"

namespace {

using sheettest::T;

// A target of 11 year columns from 1980 (or as given); every cell starts at -7 so that untouched cells
// show.
struct FakeTarget : QM_IEPPTarget {
  FakeTarget(int first = 1980, int count = 11) : first_(first), count_(count) {}
  int FirstYear() const override { return first_; }
  int YearCount() const override { return count_; }
  // The setters only record, by column number counted from 1. A column written twice keeps the
  // last value, and one never written has no entry.
  void SetHIVPrevToEditor(int t, float v) override { Prev[t] = v; }
  void SetIncidenceToEditor(int t, double v) override { Inc[t] = v; }
  void SetHIVSexRatioToEditor(int t, float v) override { Ratio[t] = v; }
  void SetPropSurvFYARTToEditor(int t, float v) override { Surv[t] = v; }
  void SetHAARTToEditor(int t, int perNum, float v) override { First[t] = {perNum, v}; }
  void SetHAART2ndlineToEditor(int t, int perNum, float v) override { Second[t] = {perNum, v}; }
  // Readers get the record itself and can write to it directly, so Untouched has to compare it
  // with a fresh one as well.
  QM_TEPPData& EPP() override { return epp; }

  // The -7 is supplied on lookup and never stored, so a column that was written as 0 can be told
  // from one that was not written.
  double At(const std::map<int, double>& m, int t) const {
    const auto it = m.find(t);
    return it == m.end() ? -7 : it->second;
  }
  // Holds only for a target that a test has not filled beforehand: a preset ratio or file name
  // would count as touched.
  bool Untouched() const {
    return Prev.empty() && Inc.empty() && Ratio.empty() && Surv.empty() && First.empty() && Second.empty() &&
           epp == QM_TEPPData{};
  }

  int first_, count_;
  std::map<int, double> Prev, Inc, Ratio, Surv;
  std::map<int, std::pair<int, double>> First, Second;
  QM_TEPPData epp;
};

class EPPImportTest : public sheettest::SheetsTest {
protected:
  // Old .xls workbooks are read by a separate program, whose path is a setting outside the
  // fixture. The destructor clears it so that it does not carry over to other tests.
  EPPImportTest() { plat::SetXlsRowsProgram(testsupport::ShippedProgramFolder() + "halvorin_xls_rows"); }
  ~EPPImportTest() override { plat::SetXlsRowsProgram({}); }
  std::string Write(const std::string& name, const std::string& text) {
    folders_.Root().WriteFile("documents/" + name, text);
    return folders_.DocumentsDir() + name;
  }
  // The file cut before the line holding `marker`.
  static std::string CutBefore(const std::string& text, const std::string& marker) {
    // The marker has to occur in the text: when it is missing, find gives npos and the whole file
    // comes back uncut. The first occurrence is the one that counts.
    return text.substr(0, text.find(marker));
  }
  static std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // Only the first occurrence is replaced. A text that does not occur makes std::string::replace
    // throw, so a wrong pattern cannot pass unnoticed.
    text.replace(text.find(from), from.size(), to);
    return text;
  }
  void ExpectRefused(const std::string& name, const std::string& text,
                     bool (*reader)(const std::string&, QM_IEPPTarget&), int message = 483,
                     int caption = 475) {
    FakeTarget t;
    // Queued before the reader runs, since the reader raises the message itself. The target is new
    // for each file, so anything found in it was written by this refused reading.
    presenter.Expect(T(message), 100, false, T(caption));
    EXPECT_FALSE(reader(Write(name, text), t)) << name;
    EXPECT_TRUE(t.Untouched()) << name;
  }
};

// Version 1: the second national pair replaces the first; epidemic prevalences are kept x 100.
const std::string kEPP1 =
    "EPP 1.0\r\n"
    "made by the package\r\n"
    "1980 0.5\r\n"
    "=====\r\n"
    "1980 1.0\r\n"
    "=====\r\n"
    "Model countryX\r\n"
    "1985 0.010\r\n"
    "1986 0.020\r\n"
    "1987 0.030\r\n"
    "=====\r\n"
    "1983 -1\r\n"
    "1985 2.0\r\n"
    "1986 4.0\r\n"
    "=====\r\n"
    "C:\\East:Region 1\r\n"
    "1985 0.011\r\n"
    "=====\r\n"
    "1985 1.0\r\n"
    "=====\r\n"
    "C:\\West: x\r\n"
    "1986 0.012\r\n"
    "=====\r\n"
    "1986 1.0\r\n";

TEST_F(EPPImportTest, Version1PrevalenceTimesHundredWithLeadingZerosAndTheLastValueCarried) {
  FakeTarget t;
  ASSERT_TRUE(ReadQMPrevalenceTransferFile(Write("a.krb", kEPP1), t));
  // Column c is the year 1979 + c: 0.010 for 1985 lands in column 6 as 1, and the 3 of 1987 is
  // carried to column 11. Column 1 holds 0 and not 50, so nothing is left of the first pair's 1980
  // line.
  const double prev[] = {0, 0, 0, 0, 0, 1, 2, 3, 3, 3, 3};
  for (int c = 1; c <= 11; ++c) EXPECT_NEAR(t.At(t.Prev, c), prev[c - 1], 1e-5) << c;
  // The -1 line changes nothing; the years before the first used line get 0.2.
  const double ratio[] = {0.2, 0.2, 0.2, 0.2, 0.2, 0.5, 0.25, 0.25, 0.25, 0.25, 0.25};
  // The sheet takes the reciprocal of the file's ratio: 2.0 for 1985 becomes 0.5 and 4.0 for 1986
  // becomes 0.25, carried to the end.
  for (int c = 1; c <= 11; ++c) EXPECT_NEAR(t.At(t.Ratio, c), ratio[c - 1], 1e-6) << c;
  // This version's country line ends in one character that is not part of the name, so the X is
  // dropped.
  EXPECT_EQ(t.epp.EPPCountryName, "Model country");
  EXPECT_EQ(t.epp.NumOfEPPEpidemics, 2);
  // The name is what stands between the backslash and the next colon, so "Region 1" is left out.
  EXPECT_EQ(t.epp.EPPEpiName[1], "East");
  EXPECT_EQ(t.epp.EPPEpiName[2], "West");
  EXPECT_DOUBLE_EQ(t.epp.EPPPrevData(1, 5), 0);
  EXPECT_NEAR(t.epp.EPPPrevData(1, 6), 1.1, 1e-9);
  EXPECT_NEAR(t.epp.EPPPrevData(1, 11), 1.1, 1e-9);
  // West starts a year later than East: 0.012 for 1986 times 100 is 1.2 in column 7.
  EXPECT_NEAR(t.epp.EPPPrevData(2, 7), 1.2, 1e-9);
  EXPECT_NE(t.epp.EPPKRBName.find("a.krb"), std::string::npos);
}

TEST_F(EPPImportTest, AWorkbookImportedBeforeIsMentioned) {
  FakeTarget t;
  // A workbook name already in the record brings up a message, but the file is still read and the
  // reader returns true.
  t.epp.EPPWBName = "earlier.xls";
  presenter.Expect(T(508), 100, false, T(1508));
  EXPECT_TRUE(ReadQMPrevalenceTransferFile(Write("a.krb", kEPP1), t));
}

// Version 2 adds a second number to each ratio line, the drug-use share in percent, and a
// population line before the later groups. The national pair comes twice here as well, and the
// second one counts.
const std::string kEPP2 =
    "EPP 2.0\r\n"
    "Model country\r\n"
    "Base yr 1985 (national)\r\n"
    "1985 0.01\r\n"
    "=====\r\n"
    "1985 2.0, 5\r\n"
    "=====\r\n"
    "passed over\r\n"
    "Pop: 12345 people\r\n"
    "1985 0.02\r\n"
    "=====\r\n"
    "1985 2.0, 10\r\n"
    "1986 2.5, ?\r\n"
    "=====\r\n"
    "C:\\North:sub\r\n"
    "Pop: 500 people\r\n"
    "IDU mort 0.8\r\n"
    "1985 0.03\r\n"
    "=====\r\n"
    "1984 -1, 99\r\n"
    "1985 2.0, 20\r\n";

TEST_F(EPPImportTest, Version2KeepsEpidemicPrevalencesAsReadAndTheDrugUseShares) {
  FakeTarget t;
  ASSERT_TRUE(ReadQMPrevalenceTransferFile(Write("b.krb", kEPP2), t));
  EXPECT_EQ(t.epp.EPPCountryName, "Model country");
  // Only the first 13 of the 15 characters after "Base yr " are kept, which cuts off the end of
  // "(national)".
  EXPECT_EQ(t.epp.YrPtPrevalence_WB[0], "1985 (nationa");
  EXPECT_DOUBLE_EQ(t.epp.EPPBaseYrPop[0], 12345);
  // The 2 is 0.02 x 100 from the second national pair; the first would have given 1. The
  // epidemic's 0.03 below is not multiplied.
  EXPECT_NEAR(t.At(t.Prev, 6), 2, 1e-5);
  // Drug-use shares: the years before a line take that line's share.
  EXPECT_NEAR(t.epp.PropIDU_WB(0, 1), 0.10, 1e-12);
  // "?" stands for 0.
  EXPECT_NEAR(t.At(t.Ratio, 7), 0.4, 1e-6);
  EXPECT_DOUBLE_EQ(t.epp.PropIDU_WB(0, 7), 0);
  EXPECT_DOUBLE_EQ(t.epp.PropIDU_WB(0, 11), 0);
  EXPECT_EQ(t.epp.NumOfEPPEpidemics, 1);
  EXPECT_EQ(t.epp.EPPEpiName[1], "North");
  EXPECT_DOUBLE_EQ(t.epp.EPPBaseYrPop[1], 500);
  EXPECT_DOUBLE_EQ(t.epp.IDUMortality[1], 0.8);
  EXPECT_DOUBLE_EQ(t.epp.EPPPrevData(1, 6), 0.03);
  // The 1984 line is passed over because of its -1, and its share of 99 with it. The years back to
  // 1980 take the 0.20 of the 1985 line.
  EXPECT_NEAR(t.epp.PropIDU_WB(1, 1), 0.20, 1e-12);
  EXPECT_NEAR(t.epp.PropIDU_WB(1, 11), 0.20, 1e-12);
}

TEST_F(EPPImportTest, PrevalenceTransferFilesTakenWholeOrNotAtAll) {
  ExpectRefused("version.krb", "EPP 3.0\r\n1985 0.1\r\n", ReadQMPrevalenceTransferFile);
  ExpectRefused("trunc1.krb", CutBefore(kEPP1, "Model country"), ReadQMPrevalenceTransferFile);
  // The file ends after East's prevalences, so the ratio half of that pair is missing. The
  // complete national part before it must not be kept either.
  ExpectRefused("trunc1b.krb", CutBefore(kEPP1, "=====\r\n1985 1.0"), ReadQMPrevalenceTransferFile);
  // The bad number stands in the last epidemic, when all the rest has been read, so nothing may
  // reach the target before the end of the file is known to be good.
  ExpectRefused("bad1.krb", Replace(kEPP1, "1986 0.012", "1986 0.0x2"), ReadQMPrevalenceTransferFile);
  // The sheet takes 1 divided by the ratio, so a ratio of 0 has no value to write.
  ExpectRefused("zero.krb", Replace(kEPP1, "1986 4.0", "1986 0"), ReadQMPrevalenceTransferFile);
  ExpectRefused("trunc2.krb", CutBefore(kEPP2, "Pop: 12345"), ReadQMPrevalenceTransferFile);
  ExpectRefused("trunc2b.krb", CutBefore(kEPP2, "IDU mort"), ReadQMPrevalenceTransferFile);
  ExpectRefused("bad2.krb", Replace(kEPP2, "1985 2.0, 20", "1985 2.0; 20"), ReadQMPrevalenceTransferFile);
  ExpectRefused("bad2b.krb", Replace(kEPP2, "IDU mort 0.8", "IDU mort n/a"), ReadQMPrevalenceTransferFile);
}

TEST_F(EPPImportTest, MoreThanFortyEpidemicsAreRefused) {
  std::string file = kEPP1;
  // The two epidemics of kEPP1 and these 38 make 40, the largest number accepted. The next one
  // added makes 41 and brings up its own message, 3980.
  for (int i = 0; i < 38; ++i) file += "=====\r\nC:\\More:\r\n1985 0.1\r\n=====\r\n1985 1.0\r\n";
  FakeTarget t;
  ASSERT_TRUE(ReadQMPrevalenceTransferFile(Write("forty.krb", file), t));
  EXPECT_EQ(t.epp.NumOfEPPEpidemics, 40);
  file += "=====\r\nC:\\One too many:\r\n1985 0.1\r\n=====\r\n1985 1.0\r\n";
  ExpectRefused("fortyone.krb", file, ReadQMPrevalenceTransferFile, 3980);
}

// Version 4: projection 1980..1990, file years 1985..1987.
const std::string kEPP4 =
    "EPP 4.0\r\n"
    "Model country\r\n"
    "Adults 15-49\r\n"
    "Base yr 1985 rest\r\n"
    "1985,1.5,0.30\r\n"
    "1986,1.6,0.12346\r\n"
    "1987,1.7,0.40\r\n"
    "=====\r\n"
    "1985,0.5,10\r\n"
    "1986,-1,20\r\n"
    "1987,0.5,30\r\n"
    "a\r\nb\r\nc\r\n"
    "1985,85,100,10\r\n"
    "1986,86,200,20\r\n"
    "1987,87,300,30\r\n"
    "x\r\ny\r\n"
    "Pop 9999 rest\r\n"
    "C:\\Urban:xx\r\n"
    "Pop 400 people\r\n"
    "IDU mort 1.2\r\n"
    "1985,0.02\r\n1986,0.03\r\n1987,0.04\r\n"
    "=====\r\n"
    "1985,1,5\r\n1986,1,6\r\n1987,1,7\r\n"
    "between the groups\r\n"
    "C:\\Rural:\r\n"
    "Pop 600\r\n"
    "IDU mort 1.3\r\n"
    "1985,0.05\r\n1986,0.06\r\n1987,0.07\r\n"
    "=====\r\n"
    "1985,1,8\r\n1986,-1,9\r\n1987,1,10\r\n";

TEST_F(EPPImportTest, Version4FillsIncidencePrevalenceRatioTreatmentAndTwoSubEpidemics) {
  FakeTarget t;
  t.Ratio[7] = 0.77;  // the -1 year keeps what the sheet held
  ASSERT_TRUE(ReadQMIncidenceTransferFile(Write("c.krb", kEPP4), t));
  EXPECT_EQ(t.epp.EPPCountryName, "Model country");
  // The upper end of "Adults 15-49" is what is kept.
  EXPECT_EQ(t.epp.EppAgeRange, 49);
  EXPECT_EQ(t.epp.YrPtPrevalence_WB[0], "1985 rest");
  // Incidence is the third field of the first block and prevalence the second. Both are taken as
  // they stand, with no factor of 100: 1.6 for 1986 stays 1.6.
  const double inc[] = {0, 0, 0, 0, 0, 0.30, 0.12346, 0.40, 0.40, 0.40, 0.40};
  for (int c = 1; c <= 11; ++c) EXPECT_NEAR(t.At(t.Inc, c), inc[c - 1], 1e-9) << c;
  EXPECT_NEAR(t.At(t.Prev, 5), 0, 1e-9);
  EXPECT_NEAR(t.At(t.Prev, 7), 1.6, 1e-6);
  EXPECT_NEAR(t.At(t.Prev, 11), 1.7, 1e-6);
  // A sex-ratio field of 0.5 writes 2; the years before the file 0.2.
  EXPECT_NEAR(t.At(t.Ratio, 1), 0.2, 1e-6);
  EXPECT_NEAR(t.At(t.Ratio, 6), 2, 1e-6);
  EXPECT_NEAR(t.At(t.Ratio, 7), 0.77, 1e-6);
  EXPECT_NEAR(t.At(t.Ratio, 11), 2, 1e-6);
  EXPECT_NEAR(t.epp.PropIDU_WB(0, 8), 0.3, 1e-12);
  // Treatment: numbers, the percent rows 0, the years before the file 0.
  EXPECT_NEAR(t.At(t.Surv, 6), 0.85, 1e-6);
  // In "1985,85,100,10" the 85 is a percentage and becomes 0.85, 100 is the first-line number and
  // 10 the second-line one. By column 11 the second line holds the 30 of 1987.
  EXPECT_EQ(t.First[6], (std::pair<int, double>{0, 100}));
  EXPECT_EQ(t.Second[11], (std::pair<int, double>{0, 30}));
  EXPECT_EQ(t.First[2], (std::pair<int, double>{0, 0}));
  EXPECT_DOUBLE_EQ(t.epp.EPPBaseYrPop[0], 9999);
  EXPECT_EQ(t.epp.NumOfEPPEpidemics, 2);
  EXPECT_EQ(t.epp.EPPEpiName[1], "Urban");
  EXPECT_EQ(t.epp.EPPEpiName[2], "Rural");
  EXPECT_DOUBLE_EQ(t.epp.EPPBaseYrPop[2], 600);
  EXPECT_DOUBLE_EQ(t.epp.IDUMortality[2], 1.3);
  EXPECT_DOUBLE_EQ(t.epp.EPPPrevData(1, 7), 0.03);
  EXPECT_DOUBLE_EQ(t.epp.EPPPrevData(2, 11), 0.07);
  // Shares are divided by 100: Rural's 8 for 1985 is 0.08 in column 6, and the 10 of 1987 runs on
  // to column 11 as 0.10.
  EXPECT_DOUBLE_EQ(t.epp.PropIDU_WB(2, 6), 0.08);
  EXPECT_DOUBLE_EQ(t.epp.PropIDU_WB(2, 11), 0.10);
}

TEST_F(EPPImportTest, Version4FromALaterFirstYearUsesTheFileFromThatYear) {
  // The projection starts inside the file's years, so column 1 is 1986 with 0.12346. The 0.30 of
  // 1985 belongs to no column and must not slip into the first one.
  FakeTarget t(1986, 3);
  ASSERT_TRUE(ReadQMIncidenceTransferFile(Write("c.krb", kEPP4), t));
  EXPECT_NEAR(t.At(t.Inc, 1), 0.12346, 1e-9);
  EXPECT_NEAR(t.At(t.Inc, 2), 0.40, 1e-9);
}

TEST_F(EPPImportTest, IncidenceTransferFilesTakenWholeOrNotAtAll) {
  ExpectRefused("v.krb", kEPP1, ReadQMIncidenceTransferFile);
  ExpectRefused("t1.krb", CutBefore(kEPP4, "1986,86"), ReadQMIncidenceTransferFile);
  // The cut falls inside the second sub-epidemic. Urban is complete by then, but it is not kept on
  // its own.
  ExpectRefused("t2.krb", CutBefore(kEPP4, "IDU mort 1.3"), ReadQMIncidenceTransferFile);
  ExpectRefused("t3.krb", CutBefore(kEPP4, "1987,1,10"), ReadQMIncidenceTransferFile);
  ExpectRefused("b1.krb", Replace(kEPP4, "1986,86,200,20", "1986,86,2x0,20"), ReadQMIncidenceTransferFile);
  // An empty field is refused, not read as 0.
  ExpectRefused("b2.krb", Replace(kEPP4, "1986,0.06", "1986,"), ReadQMIncidenceTransferFile);
  std::string many = kEPP4;
  // With the two groups already in kEPP4 these 39 make 41, one more than the limit of 40.
  for (int i = 0; i < 39; ++i)
    many +=
        "C:\\More:\r\nPop 1\r\nIDU mort "
        "1\r\n1985,0\r\n1986,0\r\n1987,0\r\n=====\r\n1985,1,0\r\n1986,1,0\r\n1987,1,0\r\n";
  ExpectRefused("many.krb", many, ReadQMIncidenceTransferFile, 3980);
  // Years that no transfer file holds, which would overflow the year count: the fuzz target's findings.
  ExpectRefused("years.krb", Replace(kEPP4, "1985,1.5,0.30", "99999,1.5,0.30"), ReadQMIncidenceTransferFile);
  for (const char* found : {"year_1e10.KRB", "last_year_2147483647.KRB"})
    ExpectRefused(found,
                  testsupport::ReadFileBytes(std::string(HALVORIN_SOURCE_DIR) +
                                             "/fuzz/regressions/fuzz_krb_file/" + found),
                  ReadQMIncidenceTransferFile);
}

// ---------------------------------------------------------------------------------------------------------
// Workbooks

const std::string kWorkbookCsv =
    "Prevalence for Halvorin,\r\n"
    ",\r\n"
    "Country,Model country\r\n"
    "Base year,1999\r\n"
    "Population,\"1,234,500\"\r\n"
    "IDU,5%\r\n"
    "Adult prevalence,2.5%\r\n"
    "1998,0.001\r\n1999,0.002\r\n2000,0.004\r\n2001,0.008\r\n2002,0.012\r\n2003,0.016\r\n"
    "2004,0.02\r\n2005,0.022\r\n2006,0.024\r\n2007,0.025\r\n"
    "2008,0.9\r\n";

// The same checks serve the CSV, .xls and .xlsx workbooks, so the three ways of reading must agree
// to the last value.
void ExpectWorkbookRead(const FakeTarget& t) {
  EXPECT_EQ(t.epp.EPPCountryName, "Model country");
  EXPECT_EQ(t.epp.YrPtPrevalence_WB[0], "1999");
  // The population is kept in hundreds: 1,234,500 becomes 12345.
  EXPECT_DOUBLE_EQ(t.epp.PopofPtPrevalence_WB[0], 12345);
  EXPECT_DOUBLE_EQ(t.epp.EPPBaseYrPop[0], 12345);
  EXPECT_DOUBLE_EQ(t.epp.PropIDU_WB(0, 1), 0.05);
  EXPECT_DOUBLE_EQ(t.epp.PropIDU_WB(0, 11), 0.05);
  // No row of the CSV gives this figure; the reader sets it itself.
  EXPECT_DOUBLE_EQ(t.epp.IDUMortality[1], 1.07);
  EXPECT_DOUBLE_EQ(t.epp.AdHIVPrevalence_WB[0], 0.025);
  EXPECT_EQ(t.epp.NumOfEPPEpidemics, 0);
  // The reading stops after the row "2007": the row of 2008 is not taken.
  EXPECT_DOUBLE_EQ(t.epp.ProjHIVPrevCurve_WB(0, 10), 0.025);
  EXPECT_DOUBLE_EQ(t.epp.ProjHIVPrevCurve_WB(0, 11), 0);
  // The sheet from the row of the first year on; the first year's cell 0; later years carry 2007.
  const double prev[] = {0, 0.8, 1.2, 1.6, 2, 2.2, 2.4, 2.5, 2.5, 2.5, 2.5};
  // With 2000 as the first year, column 2 is 2001 with 0.008 x 100 = 0.8, and column 8 is 2007
  // with 2.5. Column 1 stays 0 although the file has 0.004 for 2000.
  for (int c = 1; c <= 11; ++c) EXPECT_NEAR(t.At(t.Prev, c), prev[c - 1], 1e-5) << c;
}

// The workbook's rows as an .xlsx archive: numbers as numbers, texts as shared strings (and one inline).
std::string WorkbookXlsx(const std::string& path) {
  std::string strings, cells;
  std::vector<std::string> shared;
  int row = 0;
  // Every line of the text, the last one too, must end in \r\n. Without it find would give npos,
  // npos + 2 wraps round to 1, and the loop would start again without end.
  for (size_t at = 0; at < kWorkbookCsv.size();) {
    const size_t end = kWorkbookCsv.find("\r\n", at);
    std::string line = kWorkbookCsv.substr(at, end - at);
    at = end + 2;
    ++row;
    // Split at the first comma only, so the quoted population keeps its own commas in the second
    // part. Its quotes are taken off next, since they belong to CSV and not to the value.
    std::string a = line.substr(0, line.find(',')), b = line.substr(line.find(',') + 1);
    if (b.size() > 1 && b.front() == '"') b = b.substr(1, b.size() - 2);
    cells += "<row r=\"" + std::to_string(row) + "\">";
    for (const auto& [col, text] : {std::pair{"A", a}, std::pair{"B", b}}) {
      // An empty cell is left out altogether, so the second row has no cells. The row numbers
      // still count it.
      if (text.empty()) continue;
      const std::string ref = col + std::to_string(row);
      if (plat::TryParseDouble(text)) {
        cells += "<c r=\"" + ref + "\"><v>" + text + "</v></c>";
      } else if (row == 3 && std::string(col) == "B") {
        cells += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
      } else {
        // The cell refers to its text by position in the shared list, so the index is taken before
        // the text is appended.
        cells += "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string(shared.size()) + "</v></c>";
        shared.push_back(text);
      }
    }
    cells += "</row>";
  }
  for (const std::string& t : shared) strings += "<si><t>" + t + "</t></si>";
  const std::string ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  // The data is on the second sheet and the first is empty, so a reader that takes the first sheet
  // and ignores the names finds nothing.
  testsupport::WriteRawZip(
      path, {{"xl/workbook.xml",
              "<workbook xmlns=\"" + ns + "\" xmlns:r=\"" + rel +
                  "\"><sheets><sheet name=\"Other\" sheetId=\"1\" r:id=\"rId1\"/>"
                  "<sheet name=\"Halvorin data\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>"},
             {"xl/_rels/workbook.xml.rels",
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
              "<Relationship Id=\"rId2\" Target=\"worksheets/sheet2.xml\"/></Relationships>"},
             {"xl/worksheets/sheet1.xml", "<worksheet xmlns=\"" + ns + "\"><sheetData/></worksheet>"},
             {"xl/worksheets/sheet2.xml",
              "<worksheet xmlns=\"" + ns + "\"><sheetData>" + cells + "</sheetData></worksheet>"},
             {"xl/sharedStrings.xml", "<sst xmlns=\"" + ns + "\">" + strings + "</sst>"}});
  return path;
}

TEST_F(EPPImportTest, WorkbookFromCsvAndFromTheSheetOfTheSameNameOfAnXlsOrXlsxWorkbook) {
  for (const std::string& file :
       {Write("wb.csv", kWorkbookCsv),
        std::string(HALVORIN_SOURCE_DIR) + "/modules/demography/sheets/tests/data/halvorin_data.xls",
        WorkbookXlsx(folders_.DocumentsDir() + "wb.xlsx")}) {
    FakeTarget t(2000, 11);
    // The reverse of the case above: a transfer file read earlier brings up message 507, and the
    // workbook is read all the same.
    t.epp.EPPKRBName = "earlier.krb";
    presenter.Expect(T(507), 100, false, T(1508));
    ASSERT_TRUE(ReadQMWorkbook(file, t)) << file;
    ExpectWorkbookRead(t);
    EXPECT_EQ(t.epp.EPPWBName, file);
  }
}

TEST_F(EPPImportTest, WorkbooksTakenWholeOrNotAtAll) {
  // Workbooks have a message and caption of their own, and the projection here starts in 2000, so
  // ExpectRefused does not fit.
  auto refused = [&](const std::string& name, const std::string& text) {
    FakeTarget t(2000, 11);
    presenter.Expect(T(506), 100, false, T(1508));
    EXPECT_FALSE(ReadQMWorkbook(Write(name, text), t)) << name;
    EXPECT_TRUE(t.Untouched()) << name;
  };
  // The rows end with 2005. The reading needs to reach the row of 2007, so this counts as cut
  // short.
  refused("short.csv", CutBefore(kWorkbookCsv, "2006,"));
  refused("rows.csv", CutBefore(kWorkbookCsv, "IDU,"));
  refused("year.csv", Replace(kWorkbookCsv, "2003,", "20x3,"));
  refused("idu.csv", Replace(kWorkbookCsv, "IDU,5%", "IDU,five"));
  refused("nosheet.xls", "not a workbook at all");
  refused("nosheet.xlsx", "not a workbook at all");
  // A workbook made to break the library that reads .xls: refused like any other that cannot be read.
  refused("hostile.xls", testsupport::ReadFileBytes(std::string(HALVORIN_SOURCE_DIR) +
                                                    "/fuzz/regressions/fuzz_xls_rows/stack_over_read.xls"));
  // A reader program that cannot be started refuses the workbook too.
  plat::SetXlsRowsProgram(folders_.ProgramDir() + "no such program");
  // The test before this one reads the same workbook without trouble, so the missing program is
  // the only reason for the refusal.
  FakeTarget t(2000, 11);
  presenter.Expect(T(506), 100, false, T(1508));
  EXPECT_FALSE(ReadQMWorkbook(
      std::string(HALVORIN_SOURCE_DIR) + "/modules/demography/sheets/tests/data/halvorin_data.xls", t));
  // The heading rows are kept and followed by 1900 to 2001 and then 2007, 103 year rows in all.
  // That is too many, although the closing 2007 row is there.
  std::string tooMany = kWorkbookCsv.substr(0, kWorkbookCsv.find("1998,"));
  for (int y = 1900; y < 2002; ++y) tooMany += std::to_string(y) + ",0.01\r\n";
  refused("long.csv", tooMany + "2007,0.1\r\n");
}

}  // namespace
