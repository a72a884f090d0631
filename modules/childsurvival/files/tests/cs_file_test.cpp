// The ".CS" data file: round trip, the keys of blocks, the older layouts, refusals, and the reading and
// writing faults it must not have.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "modules/childsurvival/engine/cs_defaults.h"
#include "modules/childsurvival/engine/tests/cs_fixture.h"
#include "modules/childsurvival/files/cs_file.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"

namespace cstest {
namespace {

class CSFileTest : public CSTest {
protected:
  void SetUp() override {
    CSTest::SetUp();
    ASSERT_TRUE(CreateIVData(2, ""));
    ASSERT_TRUE(CreateCSData(1, 2000, 2030, Doc("a.CS")));
  }
  void TearDown() override {
    SetGBOldVerReCalcFlag(false);
    SetCSOldVerDontAsk(false);
    CSTest::TearDown();
  }
  // A fresh projection p (with its intervention list) that a file is read into.
  void Fresh(int p) {
    if (!IVDataExists(p)) {
      ASSERT_TRUE(CreateIVData(p, ""));
    }
    ASSERT_TRUE(CreateCSData(p, 2000, 2030, "fresh"));
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(Doc(name), std::ios::binary) << text;
    return Doc(name);
  }
  // A file of the sections given, closed as the writer closes every file.
  std::string WriteCS(const std::string& name, const std::string& sections) {
    return Write(name, sections + "</Child Survival>\r\n");
  }
  // Reading that must be refused with the message given.
  void ExpectRefused(int p, const std::string& path, const std::string& message) {
    presenter_->Expect(message, GB_ButtonFirst, false, T(1360));
    EXPECT_TRUE(ReadCSDataFile(p, path));
  }
  // Reading file path into projection p: empty when it is refused as cut short (text 5028 and the file name,
  // nothing else shown), else what happened instead.
  std::string CutShortOutcome(int p, const std::string& path) {
    GB_TScriptedPresenter seen([](const std::string&) {});
    bool refused = false;
    {
      GB_TScopedPresenter scope(seen);
      refused = ReadCSDataFile(p, path);
    }
    const auto& shown = seen.Shown();
    if (refused && shown.size() == 1 && shown[0].Text == T(5028) + " " + path && shown[0].Caption == T(1360))
      return {};
    return std::string(refused ? "refused" : "read") + (shown.empty() ? "" : ", shown: " + shown[0].Text);
  }
};

// Every value a file carries, made to survive its 4 decimals exactly.
void Fill(TCSData& d) {
  unsigned seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>(static_cast<int>((seed >> 8) % 2000001) - 1000000) / 10000;
  };
  auto fill = [&](auto& array) {
    for (size_t k = 0; k < array.Size(); ++k) array.Data()[k] = next();
  };
  fill(d.Efficacy), fill(d.RelEfficacy), fill(d.Stunting), fill(d.Wasting), fill(d.DiarIncidence);
  fill(d.BaselineMort), fill(d.BreastfeedPrev), fill(d.PerCapitaInc), fill(d.PercDeathsByCause),
      fill(d.Coverage);
  fill(d.CalcdTargetCoverage), fill(d.DelivModeDist), fill(d.RelRisksStunting), fill(d.RelRisksWasting);
  fill(d.ImpactsOnStunting), fill(d.ImpactsOnWasting), fill(d.ImpactBFImprovement), fill(d.DiarrIncReduction);
  fill(d.ImpactBFOnMort), fill(d.RelRisksIUGR_LBW), fill(d.ImpactsIUGR_LBW), fill(d.VaccineEff);
  fill(d.MatEfficacy), fill(d.PercMatDeathsByCause), fill(d.AbortIncRatio), fill(d.PopInNeed),
      fill(d.UnitCost);
  fill(d.ResultsArray), fill(d.PercDeathsAvtdSeqP), fill(d.PercDeathsAvtdSeq), fill(d.Deaths);
  fill(d.DeathsPrevented), fill(d.StuntingAfterInterventions), fill(d.MedianHeightLength),
      fill(d.DeathsByYear);
  fill(d.DeathsByCauseResults), fill(d.DeathsPreventedResults), fill(d.DeathsPrevByInter);
  fill(d.BFPrevalenceResult), fill(d.DiarrheaIncResult), fill(d.IUGRResult), fill(d.calculatedMortRates);
  fill(d.MatMortRatioResult), fill(d.MatDeaths), fill(d.MatDeathsPrev), fill(d.NumAbortions);
  fill(d.MatDeathsByCauseResults), fill(d.MatDeathsPrevByCause), fill(d.MatDeathsPrevByInter);
  fill(d.redMortByIntervResults), fill(d.MR);
  // Values the writer once ran together with their neighbours.
  d.VaccineEff(2, 3, 9, 4, 2) = -9999999999999.5;
  d.VaccineEff(2, 3, 9, 4, 3) = 123456789012345.25;
  d.CompFeedStunting(2, 1, 3) = -2.5;
  d.CompFeedStunting(2, 2, 4) = 1.23456789012345e14;
  // Values that reading forces.
  for (int a = 0; a <= 5; ++a) {
    d.HealthStatus(1, a) = a % 2 ? 100 : 0;
    d.HealthStatus(2, a) = 100;
    d.HealthStatus(3, a) = next();
    d.HealthStatus(4, a) = next();
  }
  ApplyCSFileReadValues(d);
  d.MatMortRatio = 321.5;
  d.PercPregEndAbort = -0.25;
  d.CalcCovFromInputs = {1, 3};
  d.SingleAge = false;
  d.EnterBFImproveData = false;
  d.AbortCalcBirrane = true;
  d.IPTpCBChecked = false;
  d.DecCoverage = true;
  d.ProjectionValid = true;
  d.StuntingMatrixYN = 1;
  d.StuntingMatrixOn = true;
  d.CovBYIndex = 3;
  d.CovTYIndex = 25;
  d.ImpactBYIndex = 9;
  for (int i = 1; i <= CS_NumInterventions; ++i) {
    d.EZCoverage[i] = static_cast<uint8_t>(i * 3);
    for (int a = 0; a <= 5; ++a) d.CoverageValid(i, a) = (i + a) % 3 == 0;
  }
  d.redMortByIntervSortedIDs.Fill(255);
  d.redMortByIntervSortedIDs[1] = 54;
  d.redMortByIntervSortedIDs[2] = 7;
  d.EdCSSource[1] = {"First note", "", "  with blanks  "};
  d.EdCSSource[48] = {std::string(200, 'x')};
}

TEST_F(CSFileTest, WritingAndReadingBackRestoresEveryFieldAndASecondSaveIsTheSame) {
  TCSData& a = CSData(1);
  LoadCSCountryData(1, 2001);
  Fill(a);
  WriteCSDataFile(1, Doc("a.CS"));
  const std::string first = testsupport::ReadFileBytes(Doc("a.CS"));
  ASSERT_EQ(first.rfind("<Child Survival>\r\n<General>\r\nChild Survival data file  - The TALVEK Project\r\n"
                        "Version =  1.00\r\nFirst year\r\n2000\r\n",
                        0),
            0u);
  EXPECT_EQ(first.substr(first.size() - 19), "</Child Survival>\r\n");

  Fresh(2);
  ASSERT_FALSE(ReadCSDataFile(2, Doc("a.CS")));
  TCSData& b = CSData(2);
  WriteCSDataFile(2, Doc("b.CS"));
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("b.CS")), first);

  EXPECT_EQ(b.FileName, Doc("a.CS"));
  EXPECT_TRUE(b.ProjectionValid);
  EXPECT_FALSE(b.AdjustDeathsbyCause);
  for (int i = 1; i <= CS_NumInterventions; ++i)
    for (int y = 1; y <= 31; ++y) ASSERT_EQ(b.Coverage(i, 2, y), a.Coverage(i, 2, y));
  EXPECT_EQ(b.Efficacy(2, 2, 40, 16, 5), a.Efficacy(2, 2, 40, 16, 5));
  EXPECT_EQ(b.VaccineEff(2, 3, 9, 4, 2), -9999999999999.5);
  EXPECT_EQ(b.VaccineEff(2, 3, 9, 4, 3), 123456789012345.25);
  EXPECT_EQ(b.CompFeedStunting(2, 1, 3), -2.5);
  EXPECT_EQ(b.CompFeedStunting(2, 2, 4), 1.23456789012345e14);
  EXPECT_EQ(b.Stunting(4, 101), a.Stunting(4, 101));  // all 101 years, whatever the span
  EXPECT_EQ(b.CalcCovFromInputs, (CS_ByteSet{1, 3}));
  EXPECT_TRUE(b.StuntingMatrixOn);
  EXPECT_EQ(b.EdCSSource[1], a.EdCSSource[1]);
  EXPECT_EQ(b.redMortByIntervSortedIDs[1], 54);
  EXPECT_EQ(b.redMortByIntervSortedIDs[3], 255);
  EXPECT_EQ(b.redMortByIntervIntNames[54], T(4154));
  EXPECT_EQ(b.MatMortRatio, 321.5);
  EXPECT_EQ(b.ImpactBYIndex, 9);
}

TEST_F(CSFileTest, BlocksFollowTheirInterventionWhateverItsSlot) {
  LoadCSCountryData(1, 2001);
  TCSData& a = CSData(1);
  for (int i = 1; i <= CS_NumInterventions; ++i) a.PopInNeed(i, 5) = i;
  WriteCSDataFile(1, Doc("a.CS"));
  // Projection 2's list holds the same interventions in the opposite order.
  std::istringstream in(SourceData("IV/MstIVDB.csv"));
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l + "\n");
  std::string reversed;
  for (int k = 0; k < 11; ++k) reversed += lines[static_cast<size_t>(k)];
  for (size_t k = lines.size(); k-- > 11;) reversed += lines[k];
  WriteProgramFile("IV/MstIVDB.csv", reversed);
  FreeIVData(2);
  Fresh(2);
  ASSERT_FALSE(ReadCSDataFile(2, Doc("a.CS")));
  for (int i = 1; i <= CS_NumInterventions; ++i) {
    EXPECT_EQ(CSData(2).PopInNeed(76 - i, 5), i);
    // The file keeps coverage to four decimals.
    EXPECT_NEAR(CSData(2).Coverage(76 - i, 0, 4), a.Coverage(i, 0, 4), 5e-5);
  }
}

// The health-status editor keeps a cause's share of all deaths: the percent the planner typed of its period's
// deaths times the period's share. Read back, the shares give the typed percents again, not four decimals of
// the fractions (1.39% of a neonatal share of 0.2873 came back as 1.3923%).
TEST_F(CSFileTest, SharesOfDeathsByCauseGiveBackThePercentsTyped) {
  LoadCSCountryData(1, 2001);
  TCSData& a = CSData(1);
  const double share = 0.2873;
  const double typed[] = {1.39, 23.61, 26.39, 27.78, 1.39, 11.11, 8.33};
  for (int c = 1; c <= 7; ++c) a.PercDeathsByCause(1, c, 1) = typed[c - 1] * share / 100;
  WriteCSDataFile(1, Doc("a.CS"));
  Fresh(2);
  ASSERT_FALSE(ReadCSDataFile(2, Doc("a.CS")));
  for (int c = 1; c <= 7; ++c)
    EXPECT_NEAR(CSData(2).PercDeathsByCause(1, c, 1) / share * 100, typed[c - 1], 1e-8);
  // Saved again, the file is the same.
  WriteCSDataFile(2, Doc("b.CS"));
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("b.CS")), testsupport::ReadFileBytes(Doc("a.CS")));
}

// ---------------------------------------------------------------------------------------------------------
// Files cut short

// Every line the writer writes ends with CR LF, every section ends with its end tag and the file with
// "</Child Survival>": a file that ends anywhere before that was cut (a full disk, a copy stopped half-way)
// and is refused whole, not read with what it lacks left at the values the projection had before.
TEST_F(CSFileTest, AFileCutShortAnywhereIsRefusedWhole) {
  LoadCSCountryData(1, 2001);
  Fill(CSData(1));
  CSData(1).EdCSSource[2] = {"Country tables of 2020", "", "survey of 2018"};
  WriteCSDataFile(1, Doc("whole.CS"));
  const std::string whole = testsupport::ReadFileBytes(Doc("whole.CS"));
  const std::vector<std::string> lines = testsupport::CrLfLines(whole);
  ASSERT_EQ(lines.back(), "</Child Survival>");
  std::vector<size_t> starts;  // of each line, and the end of the file
  for (size_t at = 0; at < whole.size(); at = whole.find("\r\n", at) + 2) starts.push_back(at);
  starts.push_back(whole.size());
  const auto lineOf = [&](const std::string& line, size_t from = 0) {
    for (size_t k = from; k < lines.size(); ++k)
      if (lines[k] == line) return k;
    ADD_FAILURE() << line;
    return size_t{0};
  };
  Fresh(2);

  std::vector<std::string> failed;
  size_t cuts = 0, read = 0;
  const auto expectCut = [&](const std::string& what, const std::string& path) {
    ++cuts;
    const std::string outcome = CutShortOutcome(2, path);
    if (outcome.empty()) return;
    failed.push_back(what + ": " + outcome);
    if (outcome.rfind("read", 0) == 0) ++read;
  };
  // Cuts that keep the start of the file, as (length, what).
  std::vector<std::pair<size_t, std::string>> prefixes;
  // After every line, from none (an empty file) to all but the closing tag.
  for (size_t k = 0; k + 1 < starts.size(); ++k)
    prefixes.emplace_back(starts[k], "after " + std::to_string(k) + " lines");
  // Inside lines.
  const size_t dataSource = lineOf("<Data source 2>");
  const size_t noteCount = dataSource + 8;  // editor 2's count, after editor 1's three lines
  ASSERT_EQ(lines[noteCount], "3");
  const std::vector<std::pair<std::string, size_t>> inside = {
      {"the title", 2},
      {"the version", 3},
      {"a start tag", lineOf("<Coverage 3>")},
      {"the count of notes", dataSource + 3},
      {"a note's count", noteCount},
      {"a note line", noteCount + 1},
      {"a key line", lineOf("Coverage") + 1},
      {"a year run", lineOf("Coverage") + 2},
      {"the stunting line", lineOf("Stunting") + 1},
      {"an end tag", lineOf("</Efficacy 2>")},
      {"a value before its end tag", lineOf("IUGR Result") + 1},
      {"the closing tag", lines.size() - 1},
  };
  for (const auto& [what, k] : inside)
    prefixes.emplace_back(starts[k] + (starts[k + 1] - 2 - starts[k]) / 2, "inside " + what);
  // Right after a minus sign: what is left of the number is not a number.
  prefixes.emplace_back(whole.find(" -", starts[lineOf("Coverage") + 2]) + 2, "after a minus sign");
  prefixes.emplace_back(whole.size() - 2, "without the last line end");
  prefixes.emplace_back(whole.size() - 1, "without the last LF");
  prefixes.emplace_back(starts[lineOf("</Wasting>") + 1] - 1, "between the CR and LF of an end tag");
  // One copy of the file, shortened cut by cut.
  std::sort(prefixes.begin(), prefixes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  const std::string cut = Write("cut.CS", whole);
  for (const auto& [length, what] : prefixes) {
    std::filesystem::resize_file(cut, length);
    expectCut(what, cut);
  }
  // A note whose count runs past the end takes in the rest of the file.
  std::vector<std::string> counted = lines;
  counted[noteCount] = "1000000000";
  expectCut("a note counted to 1000000000", Write("counted.CS", testsupport::JoinCrLf(counted)));
  EXPECT_EQ(failed.size(), 0u) << "of " << cuts << " cuts; " << read << " read as if whole";
  for (size_t k = 0; k < failed.size() && k < 10; ++k) ADD_FAILURE() << failed[k];

  // The whole file reads, its notes too.
  ASSERT_FALSE(ReadCSDataFile(2, Doc("whole.CS")));
  EXPECT_EQ(CSData(2).EdCSSource[2], CSData(1).EdCSSource[2]);
  EXPECT_EQ(CSData(2).IUGRResult[31], CSData(1).IUGRResult[31]);
}

// A source note's lines are read whole, and a line holding a line break is written as the lines it holds:
// lines of 300 and 10,000 characters (a paragraph pasted into the Sources box) once came back cut to 255,
// and a line break inside a line made a file that could not be read again.
TEST_F(CSFileTest, SourceNotesReadBackAsWritten) {
  TCSData& a = CSData(1);
  std::string paragraph;
  while (paragraph.size() < 10000) paragraph += "Survey " + std::to_string(paragraph.size()) + ", ";
  paragraph.resize(10000);
  a.EdCSSource[1] = {std::string(300, 'x') + "\xC3\xA9", paragraph, ""};
  a.EdCSSource[2] = {"CR\rLF\nCR LF\r\nend", "last\r\n"};
  for (int k = 1; k <= 300; ++k) a.EdCSSource[48].push_back("line " + std::to_string(k));
  a.SingleAge = false;
  WriteCSDataFile(1, Doc("n.CS"));
  Fresh(2);
  ASSERT_FALSE(ReadCSDataFile(2, Doc("n.CS")));
  const TCSData& b = CSData(2);
  EXPECT_EQ(b.EdCSSource[1], a.EdCSSource[1]);
  EXPECT_EQ(b.EdCSSource[2], (TCSStringList{"CR", "LF", "CR LF", "end", "last", ""}));
  EXPECT_EQ(b.EdCSSource[48], a.EdCSSource[48]);  // more than 255 lines
  EXPECT_FALSE(b.SingleAge);                      // what follows the notes is read as ever
  // Saved again, the file is the same.
  WriteCSDataFile(2, Doc("n2.CS"));
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("n2.CS")), testsupport::ReadFileBytes(Doc("n.CS")));
}

// ---------------------------------------------------------------------------------------------------------
// Files written by hand

std::string General(int first = 2000, int final = 2030, const std::string& version = "Version =  1.00") {
  return "<Child Survival>\r\n<General>\r\nChild Survival data file  - The TALVEK Project\r\n" + version +
         "\r\nFirst year\r\n" + std::to_string(first) + "\r\nLast year\r\n" + std::to_string(final) +
         "\r\nProjection Valid\r\n0\r\n</General>\r\n";
}

std::string Numbers(int interventions = 75, int causes = 16, int maternal = 10) {
  return "<General Numbers 2>\r\nNumber of Interventions\r\n" + std::to_string(interventions) +
         "\r\nNumber of Causes of Death\r\n" + std::to_string(causes) +
         "\r\nNumber of Maternal causes of Death\r\n" + std::to_string(maternal) +
         "\r\n</General Numbers 2>\r\n";
}

// A section of the given tag, label line and body.
std::string Section(const std::string& tag, const std::string& body) {
  return "<" + tag + ">\r\nlabel\r\n" + body + "</" + tag + ">\r\n";
}

std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int k = 0; k < n; ++k) r += s;
  return r;
}

TEST_F(CSFileTest, AFileOfOnlyTheGeneralSectionKeepsEverythingElse) {
  CSData(1).Coverage(5, 0, 3) = 42;
  CSData(1).EnterBFImproveData = false;
  ASSERT_FALSE(ReadCSDataFile(1, WriteCS("g.CS", General())));
  EXPECT_EQ(CSData(1).Coverage(5, 0, 3), 42);
  EXPECT_TRUE(CSData(1).EnterBFImproveData);
  EXPECT_EQ(CSData(1).FileName, Doc("g.CS"));
  // Every file goes on after the years with the valid flag, the end tag and the closing tag: one that ends
  // right after the years (as the older reading let it) was cut there.
  const std::string h = Write("h.CS",
                              "<General>\r\nChild Survival data file  - The TALVEK Project\r\n"
                              "Version = 1.00\r\nFirst year\r\n2000\r\nLast year\r\n2030\r\n");
  ExpectRefused(1, h, T(5028) + " " + h);
}

TEST_F(CSFileTest, TitleVersionAndYearsAreChecked) {
  for (const char* version : {"Version =  1.00", "Version = 1.00", "Version = 1.00005x"})
    EXPECT_FALSE(ReadCSDataFile(1, WriteCS("v.CS", General(2000, 2030, version)))) << version;
  for (const char* version : {"Version = 1", "Version =  2.00", "Version = abc "}) {
    SCOPED_TRACE(version);
    ExpectRefused(1, WriteCS("v.CS", General(2000, 2030, version)), T(1363) + " " + Doc("v.CS"));
  }
  std::string title = General();
  title.replace(title.find("data file"), 4, "Data");
  ExpectRefused(1, WriteCS("t.CS", title), T(1363) + " " + Doc("t.CS"));
  SetGBFirstYear(2000);
  SetGBFinalYear(2030);
  EXPECT_FALSE(ReadCSDataFile(1, WriteCS("y.CS", General())));
  ExpectRefused(1, WriteCS("y.CS", General(2000, 2031)), T(137) + " " + Doc("y.CS"));
}

// While no projection has set the years, the file's years stand, but only for the 101 years the arrays hold:
// a longer span was once taken, and the next save failed on it.
TEST_F(CSFileTest, WithoutSharedYearsASpanBeyondTheYearArraysIsRefused) {
  for (int final : {2101, 1998}) {
    SCOPED_TRACE(final);
    ExpectRefused(1, WriteCS("y.CS", General(2000, final)), T(1363) + " " + Doc("y.CS"));
  }
  const std::string found =
      std::string(HALVORIN_SOURCE_DIR) + "/fuzz/regressions/fuzz_cs_file/span_of_102_years.CS";
  ExpectRefused(1, found, T(1363) + " " + found);
  for (int final : {2100, 1999}) {
    SCOPED_TRACE(final);
    ASSERT_FALSE(ReadCSDataFile(1, WriteCS("y.CS", General(2000, final))));
    EXPECT_EQ(CSData(1).FinalIndex, final - 1999);
    WriteCSDataFile(1, Doc("saved.CS"));
    EXPECT_FALSE(ReadCSDataFile(1, Doc("saved.CS")));
  }
}

TEST_F(CSFileTest, BaseYearsOfLaterProjectionsMustBeThoseOfTheFirst) {
  Fresh(2);
  const int coverageBY = CSData(1).CovBYIndex;
  const std::string coverage = Section("Coverage 3", std::to_string(coverageBY + 1) + "\r\nCoverage\r\n");
  ExpectRefused(2, WriteCS("c.CS", General() + Numbers(0) + coverage), T(1363) + " " + Doc("c.CS"));
  ExpectRefused(2, WriteCS("i.CS", General() + Section("Impact Base Year", "7\r\n")), T(2161));
  // Projection 1 itself takes any base year; the target year is not compared.
  EXPECT_FALSE(ReadCSDataFile(1, WriteCS("c1.CS", General() + Numbers(0) + coverage)));
  EXPECT_EQ(CSData(1).CovBYIndex, coverageBY + 1);
  EXPECT_FALSE(ReadCSDataFile(2, WriteCS("t.CS", General() + Section("Coverage Target Year 2", "9\r\n"))));
}

// The coverage base year is a year index: one the yearly arrays do not hold was once taken, and the next save
// failed on it.
TEST_F(CSFileTest, ACoverageBaseYearOutsideTheYearIndicesIsRefused) {
  for (int b : {0, -1, 102}) {
    SCOPED_TRACE(b);
    const std::string path = WriteCS(
        "b.CS", General() + Numbers(0) + Section("Coverage 3", std::to_string(b) + "\r\nCoverage\r\n"));
    ExpectRefused(1, path, T(1363) + " " + path);
  }
  // What the fuzz target found: an older coverage section with base year 0 and no other year run.
  const std::string found =
      std::string(HALVORIN_SOURCE_DIR) + "/fuzz/regressions/fuzz_cs_file/coverage_base_year_0.CS";
  ExpectRefused(1, found, T(1363) + " " + found);
  // The first and last index the arrays hold are taken, and saved again.
  for (int b : {1, 101}) {
    SCOPED_TRACE(b);
    ASSERT_FALSE(ReadCSDataFile(
        1, WriteCS("b.CS",
                   General() + Numbers(0) + Section("Coverage 3", std::to_string(b) + "\r\nCoverage\r\n"))));
    EXPECT_EQ(CSData(1).CovBYIndex, b);
    WriteCSDataFile(1, Doc("saved.CS"));
    EXPECT_FALSE(ReadCSDataFile(1, Doc("saved.CS")));
  }
}

TEST_F(CSFileTest, StartTagsAreRecognisedExactly) {
  EXPECT_EQ(FindCSFileTag("<Coverage 3>   "), 13);
  EXPECT_EQ(FindCSFileTag(" <Coverage 3>"), 0);
  EXPECT_EQ(FindCSFileTag("<coverage 3>"), 0);
  EXPECT_EQ(FindCSFileTag("</Coverage 3>"), 0);
  EXPECT_EQ(FindCSFileTag("<Breastfeeding>"), 92);
  EXPECT_EQ(GetCSFileTag(71), "<Decreasing Coverage Boolean>");
  // A section behind a tag in other letter case is passed over line by line.
  ASSERT_FALSE(
      ReadCSDataFile(1, WriteCS("x.CS", General() + "<single age>\r\nSingle Age\r\n0\r\n</single age>\r\n")));
  EXPECT_TRUE(CSData(1).SingleAge);
}

TEST_F(CSFileTest, HealthStatusAndCalcCovFromInputsLines) {
  const std::string health =
      Section("Health Status 2", "0 12.5 0 -1 0 0\r\n3 3 3 3 3 3\r\n5 5 5 5 5 5\r\n7 7 7 7 7 7\r\n");
  ASSERT_FALSE(
      ReadCSDataFile(1, WriteCS("h.CS", General() + health + Section("Calc Cov From Inputs 2", "\r\n"))));
  EXPECT_EQ(CSData(1).HealthStatus(1, 0), 0);
  EXPECT_EQ(CSData(1).HealthStatus(1, 1), 100);
  EXPECT_EQ(CSData(1).HealthStatus(1, 3), -1);
  EXPECT_EQ(CSData(1).HealthStatus(2, 5), 100);
  EXPECT_EQ(CSData(1).HealthStatus(3, 5), 5);
  EXPECT_TRUE(CSData(1).CalcCovFromInputs.Empty());
  ASSERT_FALSE(ReadCSDataFile(1, WriteCS("c.CS", General() + Section("Calc Cov From Inputs 2", "1 3\r\n"))));
  EXPECT_EQ(CSData(1).CalcCovFromInputs, (CS_ByteSet{1, 3}));
}

TEST_F(CSFileTest, ReadingForcesTheRelativeRisksOfDiarrhoeaAndOneGrowthRestrictionImpact) {
  const std::string risks = Section("Relative Risks of Diarrhea", Repeat("2 2 2 2 2\r\n", 8));
  const std::string impacts = Section("Impacts on IUGR/LBW 2", "0.1 0.2 0.3 0.4 0.5\r\n1 2 3 4 5\r\n");
  ASSERT_FALSE(ReadCSDataFile(1, WriteCS("r.CS", General() + risks + impacts)));
  for (int r = 1; r <= 2; ++r)
    for (int level = 1; level <= 4; ++level)
      for (int a = 1; a <= 5; ++a) EXPECT_EQ(CSData(1).RelRisksDiarrhea(2, r, level, a), 1);
  EXPECT_EQ(CSData(1).ImpactsIUGR_LBW(2, 1, 3), 0.3);
  EXPECT_EQ(CSData(1).ImpactsIUGR_LBW(2, 1, 4), 0);
  EXPECT_EQ(CSData(1).ImpactsIUGR_LBW(2, 2, 4), 4);
}

TEST_F(CSFileTest, KeysAndPositionsOfBlocks) {
  // Three intervention lines: an unknown id (values dropped), a known one, and id 0 (line passed over).
  const std::string ez = Section("EZ Coverage 2", "99 7\r\n" + std::to_string(MstID(4)) + " 9\r\n0 8\r\n");
  // Cause blocks: position 0 skips its block without reading it; position 10 is cause 11.
  const std::string risks =
      Section("Relative Risks for Stunting 2", "0\r\n10\r\n" + Repeat("4 4 4 4 4\r\n", 8));
  // Maternal lines: position 4 names no cause (dropped), 5 is maternal cause 4.
  const std::string maternal = Section("Percent of maternal deaths by cause", "4 0.5\r\n5 0.25\r\n");
  ASSERT_FALSE(ReadCSDataFile(1, WriteCS("k.CS", General() + Numbers(3, 2, 2) + ez + risks + maternal)));
  const TCSData& d = CSData(1);
  EXPECT_EQ(d.EZCoverage[4], 9);
  for (int i : {1, 2, 3, 5, 75}) EXPECT_EQ(d.EZCoverage[i], 0);
  EXPECT_EQ(d.RelRisksStunting(2, 11, 2, 4, 5), 4);
  EXPECT_EQ(d.PercMatDeathsByCause[4], 0.25);
  EXPECT_NE(d.PercMatDeathsByCause[1], 0.5);
}

TEST_F(CSFileTest, KeysTheFileCannotCarryRefuseIt) {
  // Master ids were once kept in a byte, so 300 read as 44: now the file is refused.
  const std::string ez = Section("EZ Coverage 2", "300 7\r\n");
  ExpectRefused(1, WriteCS("k.CS", General() + Numbers(1) + ez), T(1363) + " " + Doc("k.CS"));
  // A cause position above 16, a maternal position of 0.
  ExpectRefused(
      1, WriteCS("p.CS", General() + Numbers(1, 1) + Section("Relative Risks for Stunting 2", "17\r\n")),
      T(1363) + " " + Doc("p.CS"));
  ExpectRefused(1,
                WriteCS("m.CS", General() + Numbers(1, 1, 1) +
                                    Section("Percent of maternal deaths by cause", "0 1\r\n")),
                T(1363) + " " + Doc("m.CS"));
  // A token that is not a number, and a file that is not there.
  ExpectRefused(1, WriteCS("n.CS", General() + Section("Wasting", "1 2 x 4 5 6\r\n")),
                T(1363) + " " + Doc("n.CS"));
  ExpectRefused(1, Doc("missing.CS"), T(1363) + " " + Doc("missing.CS"));
}

TEST_F(CSFileTest, CountsBelongToTheFileBeingRead) {
  const std::string ez = Section("EZ Coverage 2", std::to_string(MstID(4)) + " 9\r\n");
  ASSERT_FALSE(ReadCSDataFile(1, WriteCS("a.CS", General() + Numbers(1) + ez)));
  EXPECT_EQ(CSData(1).EZCoverage[4], 9);
  CSData(1).EZCoverage[4] = 0;
  // Without a general-numbers section no keyed block is read, whatever the file before held.
  ASSERT_FALSE(ReadCSDataFile(1, WriteCS("b.CS", General() + ez)));
  EXPECT_EQ(CSData(1).EZCoverage[4], 0);
}

TEST_F(CSFileTest, MoreThan255SectionsAreRead) {
  std::string text = General();
  for (int k = 0; k < 300; ++k) text += Section("Single Age", k == 299 ? "0\r\n" : "1\r\n");
  ASSERT_FALSE(ReadCSDataFile(1, WriteCS("s.CS", text)));
  EXPECT_FALSE(CSData(1).SingleAge);
  for (int v : status_.progress) EXPECT_LE(v, 100);
}

TEST_F(CSFileTest, ResultSectionsWithTheirEndTagOnTheLastLine) {
  ASSERT_TRUE(CreateCSData(1, 2000, 2001, Doc("a.CS")));
  const std::string text = General(2000, 2001) +
                           "<IUGR Results>\r\nIUGR Result\r\n0.1000 0.2000 </IUGR Results>\r\n" +
                           Section("Single Age", "0\r\n");
  ASSERT_FALSE(ReadCSDataFile(1, WriteCS("r.CS", text)));
  EXPECT_EQ(CSData(1).IUGRResult[1], 0.1);
  EXPECT_EQ(CSData(1).IUGRResult[2], 0.2);
  EXPECT_FALSE(CSData(1).SingleAge);
  // Written the same way.
  WriteCSDataFile(1, Doc("w.CS"));
  EXPECT_NE(testsupport::ReadFileBytes(Doc("w.CS"))
                .find("IUGR Result\r\n              0.1000               0.2000 </IUGR Results>\r\n"),
            std::string::npos);
}

TEST_F(CSFileTest, RankingSectionsTakeSignedBytes) {
  const std::string sorted = Section("Reduction in Mortality by Intervention Sorted IDs 2",
                                     "-1\r\n" + std::to_string(MstID(9)) + "\r\n200\r\n");
  const std::string results =
      Section("Reduction in Mortality by Intervention Results 2",
              "-1\r\n\r\n" + std::to_string(MstID(9)) + "\r\n1.5 2.5 3.5\r\n-1\r\n\r\n");
  CSData(1).redMortByIntervSortedIDs[76] = 3;
  ASSERT_FALSE(ReadCSDataFile(1, WriteCS("r.CS", General() + Numbers(3) + sorted + results)));
  const TCSData& d = CSData(1);
  EXPECT_EQ(d.redMortByIntervSortedIDs[1], 255);  // "-1" leaves the rank as it was
  EXPECT_EQ(d.redMortByIntervSortedIDs[2], 9);
  EXPECT_EQ(d.redMortByIntervSortedIDs[3], 255);  // 200 is -56 as a signed byte: no intervention
  EXPECT_EQ(d.redMortByIntervSortedIDs[76], 255);
  EXPECT_EQ(d.redMortByIntervIntNames[9], T(4109));
  EXPECT_EQ(d.redMortByIntervResults(2, 9), 2.5);
}

TEST_F(CSFileTest, TheWriterRefusesAListItCannotCarryAndKeepsThePreviousFile) {
  WriteCSDataFile(1, Doc("a.CS"));
  const std::string before = testsupport::ReadFileBytes(Doc("a.CS"));
  IVData(1).Interventions[30].MstID = 200;
  EXPECT_THROW(WriteCSDataFile(1, Doc("a.CS")), plat::EInOutError);
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("a.CS")), before);
}

// ---------------------------------------------------------------------------------------------------------
// Older layouts

TEST_F(CSFileTest, OlderCoverageSectionsAreBroughtUpToDate) {
  TCSData& d = CSData(1);
  const int b = d.CovBYIndex;
  auto years = [&](double v) { return Repeat(plat::FormatShortest(v) + " ", 31) + "\r\n"; };
  // "<Coverage>": age groups 1..5 only, a key of 0 looked up like any other; all ages collapsed after.
  std::string oldCoverage = std::to_string(b) + "\r\nCoverage\r\n0\r\n" + Repeat(years(1), 5) +
                            std::to_string(MstID(54)) + "\r\n" + years(0) + years(0) + years(30) + years(40) +
                            years(50);
  ASSERT_FALSE(ReadCSDataFile(1, WriteCS("o.CS", General() +
                                                     "<General Numbers>\r\nNumber of Interventions\r\n2\r\n"
                                                     "Number of Causes\r\n16\r\n</General Numbers>\r\n" +
                                                     Section("Coverage", oldCoverage))));
  EXPECT_EQ(d.Coverage(54, 0, 10), 50);  // age group 5, the last one above 0
  EXPECT_EQ(d.Coverage(54, 3, 10), 50);
  EXPECT_EQ(d.Coverage(54, 1, 10), 0);

  // "<Coverage 2>": slot 25 never below slot 24.
  std::string coverage2 = std::to_string(b) + "\r\nCoverage\r\n" + std::to_string(MstID(24)) + "\r\n" +
                          Repeat(years(70), 6) + std::to_string(MstID(25)) + "\r\n" + Repeat(years(60), 6);
  ASSERT_FALSE(
      ReadCSDataFile(1, WriteCS("c2.CS", General() + Numbers(2) + Section("Coverage 2", coverage2))));
  EXPECT_EQ(d.Coverage(25, 2, 7), 70);
}

TEST_F(CSFileTest, OlderInputSections) {
  TCSData& d = CSData(1);
  const int b = d.CovBYIndex;
  std::string text = General() + Numbers(1);
  text += Section("Health Status", "1 2 3 4 5\r\n0 0 0 0 0\r\n0.3 9 9 9 9\r\n12 9 9 9 9\r\n");
  text += Section("Stunting", "1 2 3 4 5 6\r\n");
  text += Section("Calc Cov From Inputs", "1\r\n");
  text += Section("Breastfeeding", Repeat("11 12 13 14 15\r\n", 4));
  text += Section("Detailed Vaccine Effectiveness", Repeat("0.5 0.5 0.5 0.5 0.5\r\n", 60));
  text += Section("Impact of BF On Mortality", Repeat("3 3 3 3 3\r\n", 32));
  text += "<Data source>\r\nlabel\r\n2\r\nline one\r\nline two\r\n</Data source>\r\n";
  text += Section("Reduction in Mortality by Intervention Results", "garbage that is not read\r\n");
  ASSERT_FALSE(ReadCSDataFile(1, WriteCS("o.CS", text)));
  EXPECT_EQ(d.HealthStatus(1, 2), 2);
  EXPECT_EQ(d.HealthStatus(3, 0), static_cast<double>(0.3f));  // single precision
  EXPECT_EQ(d.HealthStatus(3, 1), 0);
  EXPECT_EQ(d.HealthStatus(4, 0), 12);
  for (int y : {1, 50, 101}) EXPECT_EQ(d.Stunting(5, y), 6);
  EXPECT_EQ(d.CalcCovFromInputs, (CS_ByteSet{1, 2}));
  EXPECT_EQ(d.BreastfeedPrev(3, 4, b), 14);
  EXPECT_EQ(d.BreastfeedPrev(3, 4, b + 1), 0);
  EXPECT_EQ(d.VaccineEff(2, 3, 9, 10, 5), 0.5);  // vaccine 3: cause 9
  EXPECT_EQ(d.VaccineEff(2, 6, 12, 1, 1), 0.5);  // vaccine 6: cause 12
  EXPECT_EQ(d.ImpactBFOnMort(2, 11, 2, 4, 5), 3);
  EXPECT_EQ(d.EdCSSource[1], (TCSStringList{"line one", "line two"}));
}

// The older note of editor 1 reads its lines whole; a count past the end of the file is a cut.
TEST_F(CSFileTest, TheOlderSourceNoteReadsWholeLines) {
  const std::string paragraph(10000, 'p');
  const std::string note =
      "<Data source>\r\nlabel\r\n2\r\n" + std::string(300, 'x') + "\r\n" + paragraph + "\r\n";
  ASSERT_FALSE(ReadCSDataFile(1, WriteCS("o.CS", General() + note + "</Data source>\r\n")));
  EXPECT_EQ(CSData(1).EdCSSource[1], (TCSStringList{std::string(300, 'x'), paragraph}));
  const std::string counted =
      WriteCS("c.CS", General() + "<Data source>\r\nlabel\r\n1000000000\r\none line\r\n</Data source>\r\n");
  ExpectRefused(1, counted, T(5028) + " " + counted);
}

TEST_F(CSFileTest, OlderPercentOfDeathsByCauseZeroesTheEnteredShares) {
  TCSData& d = CSData(1);
  d.PercDeathsByCause(1, 8, 3) = 0.5;
  ASSERT_FALSE(ReadCSDataFile(
      1, WriteCS("o.CS", General() + Numbers(1, 1) +
                             Section("Percent of Deaths By Cause- No AIDS", "9\r\n1 2 3 4 5\r\n"))));
  EXPECT_EQ(d.PercDeathsByCause(1, 8, 3), 0);
  EXPECT_EQ(d.PercDeathsByCause(3, 9, 4), 4);
}

// ---------------------------------------------------------------------------------------------------------
// The projection file of an older version

TEST_F(CSFileTest, OlderProjectionsAskWhetherToTakeTheNewDefaults) {
  TCSData& d = CSData(1);
  const double defaultValue = d.Efficacy(1, 1, 54, 11, 3);
  SetGBOldVerReCalcFlag(true);
  const std::string path = WriteCS("g.CS", General());
  auto edit = [&] {
    d.Efficacy(2, 1, 54, 11, 3) = 0.11;
    d.ProjectionValid = true;
  };
  // No without the box: nothing.
  edit();
  presenter_->Expect(T(1896), GB_ButtonSecond, false, T(1508));
  ASSERT_FALSE(ReadCSDataFile(1, path));
  EXPECT_EQ(d.Efficacy(2, 1, 54, 11, 3), 0.11);
  // Yes without the box: reset this projection and ask again next time.
  presenter_->Expect(T(1896), GB_ButtonFirst, false, T(1508));
  ASSERT_FALSE(ReadCSDataFile(1, path));
  EXPECT_EQ(d.Efficacy(2, 1, 54, 11, 3), defaultValue);
  EXPECT_FALSE(d.ProjectionValid);
  // Yes with the box: reset now and every later file without asking.
  edit();
  presenter_->Expect(T(1896), GB_ButtonFirst, true, T(1508));
  ASSERT_FALSE(ReadCSDataFile(1, path));
  EXPECT_EQ(d.Efficacy(2, 1, 54, 11, 3), defaultValue);
  edit();
  ASSERT_FALSE(ReadCSDataFile(1, path));
  EXPECT_EQ(d.Efficacy(2, 1, 54, 11, 3), defaultValue);
  // Module start forgets the remembered answer, not the choice not to be asked.
  CSUnitInit();
  edit();
  ASSERT_FALSE(ReadCSDataFile(1, path));
  EXPECT_EQ(d.Efficacy(2, 1, 54, 11, 3), 0.11);
}

}  // namespace
}  // namespace cstest
