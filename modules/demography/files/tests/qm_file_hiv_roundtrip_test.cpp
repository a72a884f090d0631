// The HIV/AIDS sections of the demography data file: write -> read round trips of every value they hold,
// and their line layouts, for spans whose layouts differ.

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "modules/demography/files/tests/qm_file_fixture.h"
#include "platform/core/number_text.h"

namespace qmfiletest {
namespace {

// Goes over every value of the HIV/AIDS sections that a write keeps. `v` is told each value's name with a
// getter and a setter taking the projection index, so one list serves filling and comparing.
//   v.Real(name, get, set)  a real written 20:4
//   v.Byte(name, get, set)  a byte option or flag
#define HIV_REAL(F, ...)                                                 \
  v.Real(                                                                \
      #F, [&](int q) { return GetQM##F(q __VA_OPT__(, ) __VA_ARGS__); }, \
      [&](int q, double x) { SetQM##F(q __VA_OPT__(, ) __VA_ARGS__, x); })
// The cast to int makes a mismatch print as a number, since a uint8_t streams as a character. The
// setter narrows to uint8_t, so the values passed must lie in 0..255, which Filler's modulo 256
// ensures. __VA_OPT__ drops the comma for fields that take no index besides the projection.
#define HIV_BYTE(F, ...)                                                                   \
  v.Byte(                                                                                  \
      #F, [&](int q) { return static_cast<int>(GetQM##F(q __VA_OPT__(, ) __VA_ARGS__)); }, \
      [&](int q, int x) { SetQM##F(q __VA_OPT__(, ) __VA_ARGS__, static_cast<uint8_t>(x)); })

// Filler and Comparer both go through this one list, so a value added here is filled and compared
// alike. Both passes need the same n (last year index) and m (number of epidemics); a larger m
// when comparing would touch elements that were not filled. Values that change on their way
// through the file do not belong here; GivesBackEveryValue sets and checks those one by one.
template <class V>
void VisitHIVValues(int n, int m, V& v) {
  // Epidemic inputs.
  for (int i = 1; i <= 37; ++i)
    for (int e = 0; e <= m; ++e)
      for (int y = 1; y <= n; ++y) HIV_REAL(RegionalOutput, i, e, y);
  for (int e = 1; e <= m; ++e)
    for (int y = 1; y <= n; ++y) HIV_REAL(EPPPrevData, e, y);
  // Element 0 exists besides those of the epidemics, so m epidemics give m + 1 values. Without the
  // test for m > 0 the loop would still visit element 0 when there are no epidemics.
  if (m > 0)
    for (int e = 0; e <= m; ++e) HIV_REAL(EPPBaseYrPop, e);
  HIV_BYTE(PrevIncID);
  for (int y = 1; y <= n; ++y) {
    HIV_REAL(IncidenceInput, y);
    for (int j = 0; j <= 2; ++j) {
      HIV_REAL(PrevIncid15Plus, 43, y, j);
      HIV_REAL(PrevIncid15Plus, 45, y, j);
    }
  }
  // Treatment.
  for (int y = 1; y <= n; ++y) {
    // Rows 2 to 4 are visited at index 0 alone, while row 1 below takes 0 to 2. ChildARTCalc
    // differs: its four rows all run over 0 to 2.
    for (int row = 2; row <= 4; ++row) {
      HIV_REAL(ARTCalc, row, 0, y);
      HIV_REAL(ARTCalc_15Plus, row, 0, y);
    }
    for (int s = 0; s <= 2; ++s) {
      HIV_REAL(ARTCalc, 1, s, y);
      HIV_REAL(ARTCalc_15Plus, 1, s, y);
      for (int row = 1; row <= 4; ++row) HIV_REAL(ChildARTCalc, row, s, y);
    }
    // This and CotrimPerNum are reals, although HAARTPerNum and HAART2ndlinePerNum are bytes.
    // Filler therefore gives them fractions, which have to survive the file.
    HIV_REAL(ChildARTPerNum, y);
    for (int row = 1; row <= 2; ++row) HIV_REAL(ChildTreatInputs, row, y);
    for (int row = 1; row <= 3; ++row) HIV_REAL(EffectTreatChild, row, y);
    HIV_BYTE(HAARTPerNum, y);
    HIV_REAL(HAART, y);
    HIV_REAL(CotrimPerNum, y);
    HIV_BYTE(HAART2ndlinePerNum, y);
    HIV_REAL(HAART2ndline, y);
    HIV_REAL(AgeHIVChildOnTreatment, y);
    for (int measure = 0; measure <= 1; ++measure)
      for (int band = 0; band <= 3; ++band) HIV_REAL(CD4ThreshHold, measure, band, y);
  }
  // General options and progression.
  HIV_BYTE(FutureUse);
  HIV_BYTE(AgeDistrib);
  HIV_BYTE(Progression);
  HIV_BYTE(EarlyHIVID);
  HIV_BYTE(MedDurDBPopID);
  // These rows have 31 elements whatever n is, unlike the year series. Their line breaks still
  // depend on n, which the layout cases for tag 44 check.
  for (int s = 1; s <= 2; ++s)
    for (int t = 0; t <= 30; ++t) {
      HIV_REAL(HIVtoAIDS, s, t);
      HIV_REAL(ChildrenHIVtoAIDS, s, t);
      HIV_REAL(ProgAIDSDeathNoART, s, t);
      HIV_REAL(ChildrenInfection, s, t);
    }
  HIV_REAL(SurvARTadultSY);
  HIV_REAL(SurvARTchildLT1Y);
  HIV_REAL(SurvARTchildFY);
  HIV_REAL(SurvARTchildSY);
  // Mother-to-child transmission. Regimen 1's first column is left out: it always reads as 0.
  for (int y = 1; y <= n; ++y) {
    HIV_BYTE(PMTCTPerNum, y);
    for (int reg = 1; reg <= 6; ++reg)
      for (int j = 0; j <= 1; ++j)
        if (reg != 1 || j != 0) HIV_REAL(DisHIVPreg, reg, j, y);
    for (int k = 1; k <= 4; ++k)
      for (int j = 0; j <= 1; ++j) HIV_REAL(DistHIVMother, k, j, y);
    HIV_REAL(ChildNeedPMTCT, y);
    HIV_REAL(ChildOnPMTCT, y);
    HIV_REAL(PerinatalTransmission, y);
    HIV_REAL(PregTermAbortion, y);
    HIV_BYTE(PregTermAbortionPerNum, y);
    HIV_REAL(PCR, y);
  }
  for (int i = 1; i <= 5; ++i) HIV_REAL(ProbMToCTransHIVData, i);
  for (int i = 1; i <= 4; ++i) HIV_REAL(ProbBFTransmission, i);
  HIV_REAL(MedDurBF);
  HIV_REAL(PropInfDyingAidsFY);
  for (int i = 1; i <= 18; ++i)
    for (int j = 1; j <= 2; ++j) HIV_REAL(InfantFeeding, i, j);
  HIV_BYTE(InfantFeedingType);
  // Stored results and additional data.
  for (int y = 1; y <= n; ++y) {
    for (int s = 0; s <= 2; ++s) {
      // 3 sexes of 18 age groups make 54 values per year in each of these five blocks, the total
      // that the line shapes of the tag 48 year blocks add up to.
      for (int a = 0; a <= 17; ++a) {
        HIV_REAL(NeedFL, y, s, a);
        HIV_REAL(OnFL, y, s, a);
        HIV_REAL(OnSL, y, s, a);
        HIV_REAL(UnmetNeedFL, y, s, a);
        HIV_REAL(NewlyNeedFL, y, s, a);
      }
      HIV_REAL(AdjLE, y, s);
      HIV_REAL(HIVPop1517, y, s);
      HIV_REAL(HIVPopUnder1, y, s);
      HIV_REAL(ChildARTNeed1To4, y, s);
      HIV_REAL(ChildARTNeedUnder1, y, s);
      HIV_REAL(ChildCTXNeed1To4, y, s);
    }
    HIV_REAL(PropSurvFYART, y);
    HIV_REAL(NewInfantInfections, y);
  }
  HIV_BYTE(EppAgeRange);
  HIV_BYTE(AgeDistIncRG);
  HIV_BYTE(AgeDistPrevRG);
}

#undef HIV_REAL
#undef HIV_BYTE

// Sets every value of projection 1: reals that 4 decimals hold exactly, some negative; bytes over 0..255.
struct Filler {
  // Shared by Real and Byte, so the value a field receives depends on its place in the list.
  // Inserting a field shifts the values of those after it, which is harmless because Comparer
  // looks at the two projections and not at fixed numbers.
  long long count = 0;
  template <class Get, class Set>
  void Real(const char*, Get, Set set) {
    ++count;
    // 7919 and 1000003 have no common factor, so k does not repeat within 1000003 counts, and two
    // reals that swap places in the file are noticed. The + 1 keeps k from being 0. Count 1 gives
    // 7920, stored as 0.792; count 7 gives 55434, made negative and stored as -5.5434.
    double k = static_cast<double>((count * 7919) % 1000003) + 1;
    if (count % 7 == 0) k = -k;
    set(1, k / 10000);
  }
  template <class Get, class Set>
  void Byte(const char*, Get, Set set) {
    // 37 is odd, so 256 counts in a row give 256 different bytes. Count 7 gives 259 % 256 = 3.
    ++count;
    set(1, static_cast<int>((count * 37) % 256));
  }
};

// Compares each value read back into projection 2 with the one written from projection 1.
struct Comparer {
  int mismatches = 0;
  template <class Get, class Set>
  void Real(const char* name, Get get, Set) {
    // The tolerance is just over half a unit of the fourth decimal, the most that rounding to 20:4
    // can shift a value. The counter goes up for each mismatch, but only the first ten are
    // reported, so a shifted section does not flood the log; the caller checks the total.
    if (std::fabs(get(2) - get(1)) > 0.51e-4 && ++mismatches <= 10)
      ADD_FAILURE() << name << ": read " << get(2) << ", written " << get(1);
  }
  template <class Get, class Set>
  void Byte(const char* name, Get get, Set) {
    if (get(2) != get(1) && ++mismatches <= 10)
      ADD_FAILURE() << name << ": read " << get(2) << ", written " << get(1);
  }
};

struct Case {
  int n;
  int epidemics;
  const char* country;   // EPPCountryName written
  const char* baseYear;  // YrPtPrevalence_WB[0] written
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os) {
  *os << "n = " << c.n << ", " << c.epidemics << " epidemics";
}

class QMFileHIVRoundTrip : public QMFileTest, public ::testing::WithParamInterface<Case> {};

// Fills projection 1, saves it, loads the file into projection 2 and compares the two. What the
// list leaves out is set by hand after the fill and checked at the end, including the values that
// are meant to read back differently.
TEST_P(QMFileHIVRoundTrip, GivesBackEveryValue) {
  const Case c = GetParam();
  SetAIDSActive(true);
  NewProjection(1, 2000, 2000 + c.n - 1);
  ASSERT_EQ(GetQMFinalIndex(1), c.n);
  Filler fill;
  VisitHIVValues(c.n, c.epidemics, fill);
  SetQMNumOfEPPEpidemics(1, static_cast<uint8_t>(c.epidemics));
  SetQMEPPCountryName(1, c.country);
  // The second name is empty, to show that an empty name keeps its place and the third is not read
  // in its stead.
  for (int e = 1; e <= c.epidemics; ++e) SetQMEPPEpiName(1, e, e == 2 ? "" : "Urban " + std::to_string(e));
  SetQMYrPtPrevalence_WB(1, 0, c.baseYear);
  // False is the telling value: a file without this section leaves the adjustment true.
  SetQMEPPPrevAdj(1, false);
  SetQMSwitchEligibility(1, true);
  SetQMSwitchYear(1, 2009);
  SetQMcd4Eligibility(1, 3);
  // Set by hand because the pattern is signed; HIV_BYTE would turn -1 into 255.
  SetQMProgPattern(1, -1);
  SetQMFutureART(1, QM_TFutureARTRec{4, 5, -6, 12.3456, -0.5, 100000.25, 7});
  // A value other than 0 is stored on purpose, so that the 0 expected after loading cannot simply
  // be the one that was written.
  for (int y = 1; y <= c.n; ++y) SetQMDisHIVPreg(1, 1, 0, y, 50);

  const std::string path = Doc("HIV.QM");
  Save(1, path);
  const std::string text = testsupport::ReadFileBytes(path);
  // The line breaks on both sides make the tag match as a whole line, not as part of a longer one.
  for (int tag : {23, 24, 25, 27, 28, 29, 31, 33, 34, 36, 38, 39, 44, 46,
                  48, 49, 52, 53, 55, 56, 58, 59, 60, 63, 65, 66, 67, 68})
    EXPECT_NE(text.find("\r\n" + GetQMFileTag(tag) + "\r\n"), std::string::npos) << GetQMFileTag(tag);

  // An assertion, since comparing after a refused load would only bury the cause under mismatches.
  ASSERT_EQ(Load(2, path), QM_ReadOK);
  Comparer compare;
  VisitHIVValues(c.n, c.epidemics, compare);
  EXPECT_EQ(compare.mismatches, 0);

  EXPECT_EQ(GetQMNumOfEPPEpidemics(2), c.epidemics);
  if (c.epidemics == 0) {
    // Neither the country name nor the epidemics' names are written: the created values stay.
    EXPECT_EQ(GetQMEPPCountryName(2), "");
  } else {
    // An empty country name comes back as the word Country; the case with n = 14 covers this.
    EXPECT_EQ(GetQMEPPCountryName(2), std::string(c.country).empty() ? "Country" : c.country);
    for (int e = 1; e <= c.epidemics; ++e)
      EXPECT_EQ(GetQMEPPEpiName(2, e), e == 2 ? "" : "Urban " + std::to_string(e));
  }
  // Both None and an empty base year read back as empty, because the writer puts None for an empty
  // one. The cases with n = 15 and n = 20 cover the two.
  EXPECT_EQ(GetQMYrPtPrevalence_WB(2, 0), std::string(c.baseYear) == "None" ? "" : c.baseYear);
  EXPECT_FALSE(GetQMEPPPrevAdj(2));
  EXPECT_TRUE(GetQMSwitchEligibility(2));
  EXPECT_EQ(GetQMSwitchYear(2), 2009);
  EXPECT_EQ(GetQMcd4Eligibility(2), 3);
  EXPECT_EQ(GetQMProgPattern(2), -1);
  EXPECT_EQ(GetQMFutureART(2), (QM_TFutureARTRec{4, 5, -6, 12.3456, -0.5, 100000.25, 7}));
  for (int y = 1; y <= c.n; ++y) EXPECT_EQ(GetQMDisHIVPreg(2, 1, 0, y), 0) << y;
}

// The spans include multiples of 7, where the last full line coincides with the end of a series,
// and lengths in between, besides a single year and 101 years. 40 is the largest epidemic count
// that is accepted; 41 is refused on reading.
INSTANTIATE_TEST_SUITE_P(Spans, QMFileHIVRoundTrip,
                         ::testing::Values(Case{7, 0, "Ignored", "2005"}, Case{10, 40, "Kenya", "2005"},
                                           Case{14, 2, "", "2001"}, Case{15, 3, "Kenya", "None"},
                                           Case{20, 2, "Kenya", ""}, Case{21, 1, "Kenya", "2005"},
                                           Case{28, 2, "Kenya", "2005"}, Case{30, 3, "Kenya", "2005"},
                                           Case{1, 1, "Kenya", "2005"}, Case{101, 2, "Kenya", "2005"}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // The name is built from n alone, so each case needs its own n:
                           // googletest does not accept duplicate test names.
                           return "n" + std::to_string(info.param.n);
                         });

// ------------------------------------------------------------------------------------------------ layouts

// The number of numeric tokens of a line, and the text that follows the last of them (trimmed).
struct LineShape {
  int numbers = 0;
  std::string tail;
  bool operator==(const LineShape&) const = default;
};

// Splits at blanks, so padding and trailing blanks do not affect the shape.
LineShape ShapeOf(const std::string& line) {
  std::istringstream in(line);
  LineShape shape;
  std::string token;
  while (in >> token) {
    // The first token that is not a number ends the counting, and later numbers belong to the
    // text. A line of three values followed by CD 4 Threshhold thus has 3 numbers, and the 4 stays
    // in the tail.
    if (shape.tail.empty() && plat::TryParseDouble(token)) {
      ++shape.numbers;
    } else {
      shape.tail += (shape.tail.empty() ? "" : " ") + token;
    }
  }
  return shape;
}

std::ostream& operator<<(std::ostream& os, const LineShape& s) {
  return os << s.numbers << " [" << s.tail << "]";
}

struct LayoutCase {
  int n;
  int tag;
  const char* key;                  // the key line inside the section after which the lines are checked
  std::vector<LineShape> expected;  // the lines that follow it
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << "n = " << c.n << ", tag " << c.tag << ", " << c.key;
}

class QMFileHIVLayout : public QMFileTest, public ::testing::WithParamInterface<LayoutCase> {};

// Checks where lines end, not what they hold; the fill only supplies numbers. It uses 0 epidemics,
// so each table of the regional output has a single row: for n = 7, one line of 7 and then an
// empty line.
TEST_P(QMFileHIVLayout, LinesFollowTheStepping) {
  const LayoutCase c = GetParam();
  SetAIDSActive(true);
  NewProjection(1, 2000, 2000 + c.n - 1);
  Filler fill;
  VisitHIVValues(c.n, 0, fill);
  const std::string path = Doc("Layout.QM");
  Save(1, path);
  const std::vector<std::string> lines = testsupport::CrLfLines(testsupport::ReadFileBytes(path));
  // The tag is searched first because a key's text may also occur in an earlier section. The
  // second search starts on the tag line itself, so a key that is itself an opening tag can match
  // there.
  size_t i = 0;
  while (i < lines.size() && lines[i] != GetQMFileTag(c.tag)) ++i;
  while (i < lines.size() && lines[i] != c.key) ++i;
  // Also catches a tag or key that was not found, as i then equals the number of lines. The strict
  // comparison keeps the last line read below, i + expected.size(), inside the vector.
  ASSERT_LT(i + c.expected.size(), lines.size()) << c.key;
  for (size_t k = 0; k < c.expected.size(); ++k)
    EXPECT_EQ(ShapeOf(lines[i + 1 + k]), c.expected[k])
        << "line " << k + 1 << " after " << c.key << ": " << lines[i + 1 + k];
}

using S = LineShape;
std::vector<S> Repeat(std::vector<S> unit, int times) {
  std::vector<S> r;
  for (int i = 0; i < times; ++i) r.insert(r.end(), unit.begin(), unit.end());
  return r;
}
std::vector<S> Join(std::vector<S> a, const std::vector<S>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Matches a line that is present but holds nothing except blanks.
const S kEmpty{0, ""};

// A line ends after each index divisible by 7, except that no such break comes at index n. Rows
// over 0..30 thus give 1, 7, 7, 7, 7, 2 for n = 20, but 1, 7, 14, 7, 2 for n = 14. Sexes run on
// without a break: in a year block for n = 10, ages 15 to 17 and age 0 of the next sex share a
// line of 4. For n = 30, years 29 and 30 join the next sex's first seven in a line of 9.
INSTANTIATE_TEST_SUITE_P(
    Spans, QMFileHIVLayout,
    ::testing::Values(
        // Year series: full lines of 7, the closing tag right after the last line.
        LayoutCase{14, 34, "Cotrim Per Num", {S{7}, S{7}, S{0, "</Cotrim Per Num>"}}},
        LayoutCase{15, 34, "Cotrim Per Num", {S{7}, S{7}, S{1}, S{0, "</Cotrim Per Num>"}}},
        LayoutCase{7, 23, "Regional Summary Output Table", {S{7}, kEmpty, S{7}, kEmpty}},
        LayoutCase{14, 23, "Regional Summary Output Table", {S{7}, S{7}, kEmpty, S{7}, S{7}, kEmpty}},
        LayoutCase{
            10,
            33,
            "HAART Per Num",
            {S{7}, S{3}, S{0, "Number of Adults recieving ART/Percent of adults in need recieving ART"}}},
        // The closing text of "<QMPCR>" and the threshold key on the line of the last value.
        LayoutCase{10, 56, "Percentage of infants diagnosed with PCR", {S{7}, S{3, "</QMPCR>"}}},
        LayoutCase{7, 56, "Percentage of infants diagnosed with PCR", {S{7, "</QMPCR>"}}},
        LayoutCase{14, 56, "Percentage of infants diagnosed with PCR", {S{7}, S{7, "</QMPCR>"}}},
        LayoutCase{10, 68, "Age HIV Child On Treatment", {S{7}, S{3, "CD 4 Threshhold"}, S{7}, S{3}}},
        LayoutCase{7, 68, "Age HIV Child On Treatment", {S{7, "CD 4 Threshhold"}, S{7}}},
        // Stepped rows over t = 0..30; the adult rows are single lines whatever n is.
        LayoutCase{20, 44, "#514", Repeat({S{1}, S{7}, S{7}, S{7}, S{7}, S{2}}, 2)},
        LayoutCase{14, 44, "#514", Repeat({S{1}, S{7}, S{14}, S{7}, S{2}}, 2)},
        LayoutCase{7, 44, "#514", Repeat({S{1}, S{14}, S{7}, S{7}, S{2}}, 2)},
        LayoutCase{28, 44, "#514", Repeat({S{1}, S{7}, S{7}, S{7}, S{9}}, 2)},
        LayoutCase{
            7, 44, "Progression from HIV infection to need for treatment", {S{31}, S{31}, S{0, "#514"}}},
        LayoutCase{7, 44, "Annual Survival ON ART", Repeat({S{1}}, 4)},
        // Year blocks of stored results: a year line, then the sexes running on into each other.
        LayoutCase{10, 48, "Need FL",
                   Repeat({S{1}, S{1}, S{7}, S{7}, S{4}, S{7}, S{7}, S{4}, S{7}, S{7}, S{3}}, 10)},
        LayoutCase{7, 48, "On SL", Repeat({S{1}, S{1}, S{14}, S{4}, S{14}, S{4}, S{14}, S{3}}, 7)},
        LayoutCase{14, 48, "Unmet Need FL", Repeat({S{1}, S{1}, S{7}, S{11}, S{7}, S{11}, S{7}, S{10}}, 14)},
        LayoutCase{10, 48, "Adj LE", Join(Repeat({S{3}}, 10), {S{0, "Newly Needing first line therapy"}})},
        // Series run together by sex.
        LayoutCase{30,
                   63,
                   "HIVPopUnder1",
                   {S{7}, S{7}, S{7}, S{7}, S{9}, S{7}, S{7}, S{7}, S{9}, S{7}, S{7}, S{7}, S{2},
                    S{0, "ChildARTNeed1To4"}}},
        LayoutCase{21,
                   63,
                   "ChildCTXNeed1To4",
                   {S{7}, S{7}, S{14}, S{7}, S{14}, S{7}, S{7}, S{0, "ChildARTNeedUnder1"}}},
        LayoutCase{21,
                   63,
                   "ChildARTNeedUnder1",
                   {S{7}, S{7}, S{14}, S{7}, S{14}, S{7}, S{7}, S{0, "</OKU Additional Data2>"}}},
        // Rows of the cotrimoxazole need: three series and an empty line.
        LayoutCase{7, 28, "#435", {S{7}, S{7}, S{7}, kEmpty, S{0, "#436"}}},
        LayoutCase{7, 66, "<Prevalence Adjustment>", {S{1}, S{0, "</Prevalence Adjustment>"}}},
        LayoutCase{7, 67, "<Infant Feeding>", {S{18}, S{18}, S{0, "Infant Feeding type"}, S{1}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
      // The index keeps names unique where tag and n repeat, as for tag 44 with n = 7. The key is
      // left out because test names may not contain its blanks and brackets.
      return "tag" + std::to_string(info.param.tag) + "_n" + std::to_string(info.param.n) + "_" +
             std::to_string(info.index);
    });

// Looks at the raw text, since a flag written as 1.0000 could still read back correctly. The span
// is seven years, so the flags fill one line, each followed by a blank; an empty base year appears
// as None.
TEST_F(QMFileTest, HIVFlagsAndOptionsAreWrittenAsIntegers) {
  NewProjection(1, 2000, 2006);
  SetQMHAARTPerNum(1, 1, 1);
  SetQMPrevIncID(1, 3);
  SetQMEPPPrevAdj(1, false);
  SetQMYrPtPrevalence_WB(1, 0, "");
  Save(1, Doc("Flags.QM"));
  const std::string text = testsupport::ReadFileBytes(Doc("Flags.QM"));
  EXPECT_NE(text.find("HAART Per Num\r\n1 0 0 0 0 0 0 \r\n"), std::string::npos);
  EXPECT_NE(text.find("Prevalence/Incidence option ID\r\n3\r\n"), std::string::npos);
  EXPECT_NE(text.find("<Prevalence Adjustment>\r\n0\r\n"), std::string::npos);
  EXPECT_NE(text.find("EPP Base Year\r\nNone\r\n"), std::string::npos);
  // The survival values carry no blank after them.
  EXPECT_NE(text.find("Annual Survival ON ART\r\n              0.9000\r\n"), std::string::npos);
}

TEST_F(QMFileTest, RegionalValueThatIsNotANumberIsKeptAsZero) {
  // Such a value could not be read back, and the whole file with it.
  NewProjection(1, 2000, 2006);
  SetQMRegionalOutput(1, 5, 0, 3, std::nan(""));
  // An ordinary number right after the NaN shows that only the bad value is replaced and its
  // neighbours keep their places.
  SetQMRegionalOutput(1, 5, 0, 4, 2.5);
  // Negative infinity, as the first value of the next table, has to become 0 in the same way.
  SetQMRegionalOutput(1, 6, 0, 1, -HUGE_VAL);
  Save(1, Doc("NaN.QM"));
  ASSERT_EQ(Load(2, Doc("NaN.QM")), QM_ReadOK);
  EXPECT_EQ(GetQMRegionalOutput(2, 5, 0, 3), 0);
  EXPECT_EQ(GetQMRegionalOutput(2, 5, 0, 4), 2.5);
  EXPECT_EQ(GetQMRegionalOutput(2, 6, 0, 1), 0);
}

}  // namespace
}  // namespace qmfiletest
