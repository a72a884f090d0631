// The ".HV" data file: the exact header and number format, the line count, the layouts by version, the
// numbered blocks, round trips, and the files that are refused.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "modules/hivvaccine/data/hv_accessors.h"
#include "modules/hivvaccine/data/tests/hv_test_fixture.h"
#include "modules/hivvaccine/file/hv_file.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"

namespace hvtest {
namespace {

using testsupport::CrLfLines;
using testsupport::JoinCrLf;

// Index of the first line equal to `text` at or after `from`; fails the test when there is none.
size_t Find(const std::vector<std::string>& lines, const std::string& text, size_t from = 0) {
  const auto it = std::find(lines.begin() + static_cast<long>(from), lines.end(), text);
  EXPECT_NE(it, lines.end()) << text;
  return static_cast<size_t>(it - lines.begin());
}

// Every array of the object filled with values that tell them apart (at most five decimals, some
// negative, some large), every scalar set off its default.
void FillDistinct(THVData& d) {
  int n = 0;
  auto fill = [&n](auto& a) {
    for (size_t i = 0; i < a.Size(); ++i)
      a.Data()[i] = static_cast<float>(((n++ * 7919) % 200003) / 100.0 - 500);
  };
  fill(d.Behavior), fill(d.AgeFirstSex), fill(d.ForceInf), fill(d.Infectiousness), fill(d.VacCoverage);
  fill(d.VaccineParam), fill(d.Prevalence), fill(d.Cost), fill(d.CondomPercent), fill(d.NumPart);
  fill(d.SexActs), fill(d.STIPrev), fill(d.IncRecruitment), fill(d.PercMarried), fill(d.PerIDUsharing);
  fill(d.RedWHenCircum), fill(d.BehavEffect), fill(d.MalesCircum), fill(d.ARTReceive);
  fill(d.MicrobicidePercent), fill(d.PrEPPercent), fill(d.IntCoverage), fill(d.intervUnitCosts);
  fill(d.suppFuncUnitCosts), fill(d.intervUCOutput), fill(d.Adults), fill(d.AdultsHIV), fill(d.Populations);
  fill(d.TotalVaccinated), fill(d.NewVaccinations), fill(d.TotalNewVaccinations), fill(d.TotalAdultsHIV);
  fill(d.CalcPrevalence), fill(d.NewInfections), fill(d.AIDSDeaths), fill(d.TotalAIDSDeaths);
  fill(d.TotalNewInfection), fill(d.Incidence), fill(d.PercentPop), fill(d.InfectionsAverted);
  fill(d.CumInfectionsAverted), fill(d.DeathsAverted), fill(d.CumDeathsAverted), fill(d.CostOutput);
  fill(d.CumCostIA), fill(d.CumCostDA);
  for (size_t i = 0; i < d.ImpactMatrix.Size(); ++i)
    d.ImpactMatrix.Data()[i] = static_cast<double>(i % 201) - 100.5;
  d.ProjectionValid = true;
  d.InitialPulse = 0.012345f;
  d.TransMultSTI = 3.5f, d.TransHIVF = 0.00123f, d.TransMultM = 1.25f, d.CondomEff = 0.75f;
  d.TransMultMSM = 4.5f, d.ARTSurviving = 0.85f;
  d.HVType = 2, d.EpidemicStYr = 5, d.Targeting = 1;
  d.YearsInAsymptomaticStage = 9, d.YearsInSymptomaticStage = 4, d.MonthsInPrimaryStage = 2.5;
  d.OstrelCurYearIdx = 7;
  d.SecondarySchoolEnrollRate = 61.5, d.PercAdultsFormalSectorEmp = 22.25, d.MicrobicideEff = 0.55;
  d.PrePEff = 0.65, d.bloodTransfPerThous = 12.5;
  d.secStudentsPerTeacher = 35, d.teacherTrainFreq = 3, d.treatSTICasesPerYr = 125000;
  d.medInjectPerPersPerYr = 4, d.numHospitalBeds = 23000, d.NumMSMRiskGroups = 1;
  d.EdHVSource = {"First note", "", "Third note, with a comma"};
}

class HVFileTest : public HVTest {
protected:
  // A projection (2000-2010 unless told) in slot 1 filled with distinct values, written to `name`.
  std::string WriteFilled(const std::string& name = "a.HV", int final = 2010) {
    EXPECT_TRUE(CreateHVData(1, 2000, final, ""));
    FillDistinct(HVData(1));
    const std::string path = Doc(name);
    WriteHVDataFile(1, path);
    return path;
  }
  // Reads `path` into a fresh slot 2; true when refused.
  bool ReadInto2(const std::string& path, int first = 2000, int final = 2010) {
    EXPECT_TRUE(CreateHVData(2, first, final, ""));
    return ReadHVDataFile(2, path);
  }
  // A file written anew (not rewritten in place, which the file system makes durable on closing: slow for
  // the thousands of cuts of a file).
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::remove(folders_->Root().Path() / "docs" / name);
    return folders_->Root().WriteFile("docs/" + name, bytes);
  }
  void ExpectRefused(const std::string& path, int text = 954) {
    presenter_->Expect(T(text) + " " + path, GB_ButtonFirst, false, T(1360));
    EXPECT_TRUE(ReadInto2(path)) << path;
    EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  }
};

TEST_F(HVFileTest, HeaderAndNumbersAreWrittenExactly) {
  ASSERT_TRUE(CreateHVData(1, 2000, 2010, ""));
  HVData(1).TransHIVF = 0.25f;
  HVData(1).Cost[2] = -1234.5f;
  WriteHVDataFile(1, Doc("h.HV"));
  const auto lines = CrLfLines(testsupport::ReadFileBytes(Doc("h.HV")));
  const std::vector<std::string> head(lines.begin(), lines.begin() + 12);
  EXPECT_EQ(head,
            (std::vector<std::string>{"HIV Vaccine data file  - The TALVEK Project", "Version =  1.20",
                                      "First year", "2000", "Last year", "2010", "Projection Valid", "0", "",
                                      "Initial Pulse", std::string(12, ' ') + "0.001000", ""}));
  EXPECT_EQ(lines[Find(lines, "Female to Male") + 1], std::string(13, ' ') + "0.25000");
  EXPECT_EQ(lines[Find(lines, "Cost") + 1].substr(0, 40),
            std::string(13, ' ') + "0.00000" + std::string(9, ' ') + "-1234.50000");
  // Year rows: the values side by side; spaced rows with a blank after each.
  EXPECT_EQ(lines[13], [] {
    std::string s;
    for (int y = 1; y <= 11; ++y) s += std::string(12, ' ') + "30.00000";
    return s;
  }());
  EXPECT_EQ(lines[Find(lines, "Vaccine Coverage") + 3].size(), 11u * 21);
  EXPECT_EQ(lines[Find(lines, "Percent of adults in need of ART receiving it") + 2], T(816));
}

TEST_F(HVFileTest, ValuesThatFillTheirFieldStayApart) {
  ASSERT_TRUE(CreateHVData(1, 2000, 2002, ""));
  HVData(1).Cost[1] = 1.0e15f;
  HVData(1).Cost[2] = -2.0e14f;
  HVData(1).Cost[3] = 7;
  WriteHVDataFile(1, Doc("big.HV"));
  ASSERT_FALSE(ReadInto2(Doc("big.HV"), 2000, 2002));
  EXPECT_EQ(HVData(2).Cost[1], 1.0e15f);
  EXPECT_EQ(HVData(2).Cost[2], -2.0e14f);
  EXPECT_EQ(HVData(2).Cost[3], 7);
}

TEST_F(HVFileTest, AFileHas3362LinesBesideItsYearsAndNotes) {
  const struct {
    int first, final;
    size_t notes;
  } cases[] = {{2000, 2010, 3}, {1980, 2080, 0}, {2000, 2000, 1}, {2000, 1999, 2}};
  for (const auto& c : cases) {
    ASSERT_TRUE(CreateHVData(1, c.first, c.final, ""));
    HVData(1).EdHVSource.assign(c.notes, "note");
    WriteHVDataFile(1, Doc("n.HV"));
    const std::string bytes = testsupport::ReadFileBytes(Doc("n.HV"));
    EXPECT_EQ(CrLfLines(bytes).size(), 3362u + std::max(0, c.final - c.first + 1) + c.notes) << c.final;
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  }
}

TEST_F(HVFileTest, ASecondSaveIsByteIdenticalAndEveryFieldComesBack) {
  const std::string first = WriteFilled();
  ASSERT_FALSE(ReadInto2(first));
  WriteHVDataFile(2, Doc("b.HV"));
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("b.HV")), testsupport::ReadFileBytes(first));

  const THVData &a = HVData(1), &b = HVData(2);
  EXPECT_EQ(b.FileName, first);
  EXPECT_TRUE(b.ProjectionValid);
  // Real fields come back as their five-decimal text.
  auto five = [](double v) { return *plat::TryParseDouble(plat::FormatFixed(v, 0, 5)); };
  EXPECT_FLOAT_EQ(b.Behavior(9, 2), static_cast<float>(five(a.Behavior(9, 2))));
  EXPECT_FLOAT_EQ(b.Adults(2, 10, 4, 3, 11), static_cast<float>(five(a.Adults(2, 10, 4, 3, 11))));
  EXPECT_FLOAT_EQ(b.STIPrev(10, 5), static_cast<float>(five(a.STIPrev(10, 5))));
  EXPECT_DOUBLE_EQ(b.ImpactMatrix(8, 17), a.ImpactMatrix(8, 17));
  EXPECT_FLOAT_EQ(b.suppFuncUnitCosts(8, 11), static_cast<float>(five(a.suppFuncUnitCosts(8, 11))));
  EXPECT_FLOAT_EQ(b.InitialPulse, 0.012345f);
  EXPECT_EQ(b.HVType, 2);
  EXPECT_EQ(b.EpidemicStYr, 5);
  EXPECT_EQ(b.YearsInSymptomaticStage, 4);
  EXPECT_EQ(b.OstrelCurYearIdx, 7);
  EXPECT_EQ(b.MonthsInPrimaryStage, 2.5);
  EXPECT_EQ(b.treatSTICasesPerYr, 125000);
  EXPECT_EQ(b.numHospitalBeds, 23000);
  EXPECT_EQ(b.NumMSMRiskGroups, 1);
  EXPECT_EQ(b.EdHVSource, a.EdHVSource);
  // What the file does not hold keeps its creation value.
  EXPECT_EQ(b.HVCovType, 0);
  EXPECT_EQ(b.Behavior(0, 2), 1000);
  EXPECT_EQ(b.VacCoverage(1, 12), 0);
}

// The incidence is a small share that its page shows in percent to five decimals: it comes back as the float
// it was, and a second save writes it as the first did.
TEST_F(HVFileTest, TheIncidenceComesBackAsItWas) {
  ASSERT_TRUE(CreateHVData(1, 2000, 2004, ""));
  const float shares[] = {0, 0.000776f, 0.0123456f, 0.00001234f, 0.25f};
  for (int y = 1; y <= 5; ++y) HVData(1).Incidence[y] = shares[y - 1];
  WriteHVDataFile(1, Doc("i.HV"));
  ASSERT_FALSE(ReadInto2(Doc("i.HV"), 2000, 2004));
  for (int y = 1; y <= 5; ++y) EXPECT_EQ(HVData(2).Incidence[y], shares[y - 1]) << y;
  WriteHVDataFile(2, Doc("j.HV"));
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("j.HV")), testsupport::ReadFileBytes(Doc("i.HV")));
}

TEST_F(HVFileTest, InterventionRowsStandUnderTheirFileNumbers) {
  const auto lines = CrLfLines(testsupport::ReadFileBytes(WriteFilled()));
  std::vector<int> numbers;
  for (size_t i = Find(lines, "Impact Matrix") + 1; lines[i] != "End Impact Matrix"; i += 2)
    numbers.push_back(std::stoi(lines[i]));
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 13, 8, 9, 19, 10, 11, 12, 14, 15, 16, 17, 18}));
  EXPECT_EQ(lines[Find(lines, "Impact Matrix") + 2].size(), 17u * 20);
  const size_t support = Find(lines, "Support Function Unit Costs");
  EXPECT_EQ(lines[support + 1], "1");
  EXPECT_EQ(lines[support + 15], "8");
  EXPECT_EQ(lines[support + 17], "End Support Function Unit Costs");
  EXPECT_EQ(lines[Find(lines, "Secondary Students per Teacher") + 1], std::string(18, ' ') + "35");
}

TEST_F(HVFileTest, ABlockTakesItsRowsInAnyOrderUntilItsEndLine) {
  auto lines = CrLfLines(testsupport::ReadFileBytes(WriteFilled()));
  // The coverage block lists only interventions 1 and 8 (file numbers 1 and 13), 8 first.
  const size_t start = Find(lines, "Intervention Coverage"), end = Find(lines, "End Intervention Coverage");
  const std::string row1 = lines[start + 2];
  ASSERT_EQ(lines[start + 15], "13");
  std::vector<std::string> block = {"13", lines[start + 16], "1", row1};
  lines.erase(lines.begin() + static_cast<long>(start + 1), lines.begin() + static_cast<long>(end));
  lines.insert(lines.begin() + static_cast<long>(start + 1), block.begin(), block.end());
  ASSERT_FALSE(ReadInto2(Write("c.HV", JoinCrLf(lines))));
  EXPECT_FLOAT_EQ(HVData(2).IntCoverage(1, 3), HVData(1).IntCoverage(1, 3));
  EXPECT_FLOAT_EQ(HVData(2).IntCoverage(8, 3), HVData(1).IntCoverage(8, 3));
  EXPECT_EQ(HVData(2).IntCoverage(2, 3), 0);
  EXPECT_EQ(HVData(2).IntCoverage(11, 3), 0);
}

// A row number that is no number, or names no intervention, refuses the file like any other that is not
// one (text 954): the module is left out, the open of the projection goes on.
TEST_F(HVFileTest, BadRowNumbersOfAnInterventionBlockRefuseTheFile) {
  const auto lines = CrLfLines(testsupport::ReadFileBytes(WriteFilled()));
  const size_t row = Find(lines, "Intervention Unit Costs") + 1;
  for (const char* bad : {"x", "256", "0", "20", "-1"}) {
    auto edited = lines;
    edited[row] = bad;
    const std::string path = Write("r.HV", JoinCrLf(edited));
    presenter_->Expect(T(954) + " " + path, GB_ButtonFirst, false, T(1360));
    EXPECT_TRUE(ReadInto2(path)) << bad;
  }
}

TEST_F(HVFileTest, OnlyTheEndLineEndsTheSupportFunctionBlock) {
  const auto lines = CrLfLines(testsupport::ReadFileBytes(WriteFilled()));
  const size_t start = Find(lines, "Support Function Unit Costs");

  // Fewer rows, then the end line: read without error, and the next sections follow.
  auto shorter = lines;
  shorter.erase(shorter.begin() + static_cast<long>(start + 5),
                shorter.begin() + static_cast<long>(start + 17));
  ASSERT_FALSE(ReadInto2(Write("s.HV", JoinCrLf(shorter))));
  EXPECT_FLOAT_EQ(HVData(2).suppFuncUnitCosts(2, 4), HVData(1).suppFuncUnitCosts(2, 4));
  EXPECT_EQ(HVData(2).suppFuncUnitCosts(3, 4), 0);
  EXPECT_FLOAT_EQ(HVData(2).intervUCOutput(19, 11), HVData(1).intervUCOutput(19, 11));
  EXPECT_EQ(HVData(2).NumMSMRiskGroups, 1);

  // A row number that is no support function's, a line that is no number, or a ninth row: refused.
  const struct {
    size_t line;
    const char* text;
  } bad[] = {{start + 3, "9"}, {start + 3, "0"}, {start + 5, "Total"}, {start + 17, "1"}};
  for (const auto& b : bad) {
    auto edited = lines;
    edited[b.line] = b.text;
    ExpectRefused(Write("s" + std::to_string(b.line) + ".HV", JoinCrLf(edited)));
    EXPECT_FALSE(HVDataPresent(3));
  }
}

TEST_F(HVFileTest, EndLinesAreRecognisedWhateverTheLanguage) {
  // The numbered dictionary's text 2794 reads "#2794", not "End": files still read back.
  ASSERT_NE(GetStr(2794), "End");
  ASSERT_FALSE(ReadInto2(WriteFilled()));
  EXPECT_EQ(HVData(2).NumMSMRiskGroups, 1);
}

// The cuts of a file, each handed to `cut` with what it is and, for a cut after a number of whole lines, that
// number (0 for the others): after every line from the title on, inside a sample of lines (the version, a
// row, the count of the notes, a note and the last line), without its last line end (CR LF, or only LF),
// and with a count of note lines that runs past the end.
template <typename Cut>
void ForEachCut(const std::vector<std::string>& lines, Cut cut) {
  const std::string whole = JoinCrLf(lines);
  std::vector<size_t> ends = {0};  // ends[n]: the bytes of the first n lines
  for (const std::string& l : lines) ends.push_back(ends.back() + l.size() + 2);
  for (size_t n = 1; n < lines.size(); ++n)
    cut("after line " + std::to_string(n), n, whole.substr(0, ends[n]));
  const size_t count = Find(lines, T(816)) + 1;
  for (const size_t at : {size_t{1}, Find(lines, "Cost") + 1, count, count + 1, lines.size() - 1})
    cut("inside line " + std::to_string(at + 1), 0, whole.substr(0, ends[at] + (lines[at].size() + 1) / 2));
  cut("without its last line end", 0, whole.substr(0, whole.size() - 2));
  cut("without its last LF", 0, whole.substr(0, whole.size() - 1));
  std::vector<std::string> counted = lines;
  counted[count] = "1000000000";
  cut("a note count past the end", 0, JoinCrLf(counted));
}

// A file of layout 1.2, the one written, holds every group its writer writes: a file cut anywhere is
// refused whole as cut short, and the whole file reads.
TEST_F(HVFileTest, EveryCutOfAFileOfTheLayoutWrittenIsRefused) {
  const auto lines = CrLfLines(testsupport::ReadFileBytes(WriteFilled("a.HV", 2001)));
  ForEachCut(lines, [&](const std::string& what, size_t, const std::string& text) {
    SCOPED_TRACE(what);
    const std::string path = Write("cut.HV", text);
    presenter_->Expect(T(5028) + " " + path, GB_ButtonFirst, false, T(1360));
    EXPECT_TRUE(ReadInto2(path, 2000, 2001));
  });
  ASSERT_FALSE(ReadInto2(Write("whole.HV", JoinCrLf(lines)), 2000, 2001));
  EXPECT_EQ(HVData(2).NumMSMRiskGroups, 1);
  EXPECT_EQ(HVData(2).EdHVSource, HVData(1).EdHVSource);
}

TEST_F(HVFileTest, TitleVersionAndYearsDecideWhetherAFileIsTaken) {
  const auto lines = CrLfLines(testsupport::ReadFileBytes(WriteFilled()));
  for (const char* title :
       {"HIV Vaccine data file - The TALVEK Project", "hiv vaccine data file  - the talvek project", "",
        "HIV Vaccine data file  - The TALVEK Project "}) {
    auto edited = lines;
    edited[0] = title;
    ExpectRefused(Write("t.HV", JoinCrLf(edited)));
  }
  for (const char* version : {"Version = abc", "Version =", "Version =  "}) {
    auto edited = lines;
    edited[1] = version;
    ExpectRefused(Write("v.HV", JoinCrLf(edited)));
  }
  ExpectRefused(Write("empty.HV", ""), 5028);  // nothing but the start of its title: cut short
  // Layout 1.2 for every number that is not 1.0 or 1.1.
  for (const char* version : {"Version =  1.25", "Version =  2.00", "Version =  0.90", "Version =  1.20"}) {
    auto edited = lines;
    edited[1] = version;
    EXPECT_FALSE(ReadInto2(Write("v.HV", JoinCrLf(edited)))) << version;
    EXPECT_EQ(HVData(2).NumMSMRiskGroups, 1) << version;
  }
  // Years that differ from the open projections' are refused; with no projection open any years are taken.
  SetGBFirstYear(2000);
  SetGBFinalYear(2020);
  ExpectRefused(Doc("a.HV"), 956);
  SetGBFirstYear(0);
  SetGBFinalYear(0);
  ASSERT_FALSE(ReadInto2(Doc("a.HV"), 1990, 2020));
  EXPECT_EQ(HVData(2).FirstYear, 2000);
  EXPECT_EQ(HVData(2).FinalIndex, 11);
}

TEST_F(HVFileTest, ABaseYearBeyondTheYearsIsKeptInside) {
  auto lines = CrLfLines(testsupport::ReadFileBytes(WriteFilled()));
  lines[Find(lines, "Current year") + 1] = "200";
  ASSERT_FALSE(ReadInto2(Write("c.HV", JoinCrLf(lines))));
  EXPECT_EQ(HVData(2).OstrelCurYearIdx, 11);
  lines[Find(lines, "Current year") + 1] = "256";  // a byte: 0, then at least 1
  ASSERT_FALSE(ReadInto2(Write("c.HV", JoinCrLf(lines))));
  EXPECT_EQ(HVData(2).OstrelCurYearIdx, 1);
}

// Note lines are read back whole, however long; a line holding a line break is written as the lines it
// holds, so that the file reads back.
TEST_F(HVFileTest, NotesReadBackAsTheLinesTheyHold) {
  ASSERT_TRUE(CreateHVData(1, 2000, 2010, ""));
  const std::string l300(300, 'n'), l10000(10000, 'm');
  HVData(1).EdHVSource = {l300, "", l10000, "cr\rafter", "lf\nafter", "crlf\r\nafter", "last"};
  WriteHVDataFile(1, Doc("n.HV"));
  ASSERT_FALSE(ReadInto2(Doc("n.HV")));
  EXPECT_EQ(HVData(2).EdHVSource,
            (THVStringList{l300, "", l10000, "cr", "after", "lf", "after", "crlf", "after", "last"}));
  EXPECT_EQ(HVData(2).NumMSMRiskGroups, 0);  // the groups after the notes in their places
  EXPECT_EQ(HVData(2).YearsInAsymptomaticStage, HVData(1).YearsInAsymptomaticStage);
}

TEST_F(HVFileTest, TheWriterChecksBeforeItTouchesTheFile) {
  const std::string path = WriteFilled();
  const std::string before = testsupport::ReadFileBytes(path);
  HVData(1).OstrelCurYearIdx = 300;
  EXPECT_THROW(WriteHVDataFile(1, path), plat::ERangeError);
  HVData(1).OstrelCurYearIdx = 5;
  HVData(1).FinalYear = 2101;
  HVData(1).FinalIndex = 102;
  EXPECT_THROW(WriteHVDataFile(1, path), plat::ERangeError);
  EXPECT_EQ(testsupport::ReadFileBytes(path), before);
  // A folder that does not exist: the error passes on.
  HVData(1).FinalIndex = 11;
  EXPECT_THROW(WriteHVDataFile(1, Doc("missing/x.HV")), plat::EInOutError);
}

TEST_F(HVFileTest, ReadingAndWritingShowTheirStatus) {
  status_.SetText("Idle");
  const std::string path = WriteFilled();
  EXPECT_EQ(status_.texts, (std::vector<std::string>{"Idle", T(814), "Idle"}));
  EXPECT_EQ(status_.progress, (std::vector<int>{0, 10, 50, 95, 100, 0}));
  status_.texts.clear();
  status_.progress.clear();
  status_.SetText("Idle");
  ASSERT_FALSE(ReadInto2(path));
  EXPECT_EQ(status_.texts, (std::vector<std::string>{"Idle", T(813), "Idle"}));
  EXPECT_EQ(status_.progress, (std::vector<int>{0, 10, 50, 95, 100, 0}));
}

// ---- Older layouts ----------------------------------------------------------------------------------------

// Turns a written file into one of layout 1.1 (or 1.0): the rows of the groups added later (7..10) go,
// the "Percent Married" section gains its two extra lines, the impact matrix rows hold the ten columns of
// their time (layout 1.0: twelve unnumbered rows of the first ten columns, coverage likewise).
std::string ToOlderLayout(const std::vector<std::string>& lines, bool layout10, const THVData& d) {
  // Lines a row of groups 7..10 takes in each section, label included.
  const std::map<std::string, int> blockSize = {{"Behavior", 2},
                                                {"Vaccine Coverage", 2},
                                                {"Prevalence", 2},
                                                {"Condom Percent Use", 2},
                                                {"Number of Partners", 2},
                                                {"Sex Acts Per Partner Per Year", 2},
                                                {"STI Prevalence", 2},
                                                {"Percent of deaths replaced by increased recruitment", 2},
                                                {"Percent Married", 2},
                                                {"Adults HIV by risk group", 12},
                                                {"AIDS Deaths by Risk Group", 10},
                                                {"New Vaccinations", 2},
                                                {"Population by risk group", 57},
                                                {"Calculated Prevalence", 2},
                                                {"New Infections", 12}};
  const std::set<std::string> laterGroups = {T(2800), T(2799), T(2798), T(2801)};
  std::vector<std::string> out;
  std::string section;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (blockSize.count(l)) section = l;
    std::string label = l;
    label.erase(0, label.find_first_not_of(' '));
    if (!section.empty() && laterGroups.count(label)) {
      i += static_cast<size_t>(blockSize.at(section)) - 1;
      continue;
    }
    if (l == "Total New Infections") {  // the two extra lines after "Percent Married"
      out.push_back("extra");
      out.push_back("extra");
    }
    if (l == "Impact Matrix" || (layout10 && l == "Intervention Coverage")) {
      const bool matrix = l == "Impact Matrix";
      out.push_back(l);
      for (int k = 1; k <= 12; ++k) {
        const int intervention = GetHVInterventionOrder(k);
        std::string row;
        if (matrix) {
          static const int columns11[] = {1, 2, 3, 7, 8, 9, 13, 14, 15, 17};
          for (int c = 1; c <= 10; ++c)
            row += plat::FormatFixed(d.ImpactMatrix(intervention, layout10 ? c : columns11[c - 1]) + 1000, 20,
                                     5);
        } else {
          for (int y = 1; y <= d.FinalIndex; ++y)
            row += plat::FormatFixed(d.IntCoverage(intervention, y) + 1000, 20, 5);
        }
        if (!layout10) out.push_back(std::to_string(k));
        out.push_back(row);
      }
      if (!layout10) out.push_back("End " + l);
      i = Find(lines, "End " + l);
      continue;
    }
    // Microbicide rows 7..9 and PrEP rows 7..10 (no labels) go as well.
    if (l == "Microbicide Percent" || l == "PrEP Percent") {
      out.push_back(l);
      const int rows = l == "PrEP Percent" ? 11 : 10;
      for (int c = 0; c < 7; ++c) out.push_back(lines[i + 1 + static_cast<size_t>(c)]);
      i += static_cast<size_t>(rows);
      continue;
    }
    out.push_back(l);
  }
  out[1] = layout10 ? "Version =  1.00" : "Version =  1.10";
  return JoinCrLf(out);
}

TEST_F(HVFileTest, OlderLayoutsLackTheLaterGroupsAndColumns) {
  const std::string path = WriteFilled();
  const auto lines = CrLfLines(testsupport::ReadFileBytes(path));
  const THVData& a = HVData(1);
  for (bool layout10 : {false, true}) {
    ASSERT_FALSE(ReadInto2(Write("old.HV", ToOlderLayout(lines, layout10, a)))) << layout10;
    const THVData& b = HVData(2);
    EXPECT_FLOAT_EQ(b.Behavior(6, 1), a.Behavior(6, 1));
    EXPECT_EQ(b.Behavior(7, 1), 0);  // creation values
    EXPECT_EQ(b.Behavior(10, 2), 1000);
    EXPECT_FLOAT_EQ(b.Behavior(16, 2), a.Behavior(16, 2));
    EXPECT_EQ(b.Prevalence(9, 3), 0);
    EXPECT_FLOAT_EQ(b.Prevalence(12, 3), a.Prevalence(12, 3));
    EXPECT_EQ(b.AdultsHIV(1, 8, 2, 5), 0);
    EXPECT_FLOAT_EQ(b.AdultsHIV(2, 6, 2, 5), a.AdultsHIV(2, 6, 2, 5));
    EXPECT_EQ(b.Adults(0, 10, 4, 4, 11), 0);
    EXPECT_FLOAT_EQ(b.Adults(2, 6, 4, 4, 11), a.Adults(2, 6, 4, 4, 11));
    EXPECT_FLOAT_EQ(b.NewInfections(2, 6, 4, 11), a.NewInfections(2, 6, 4, 11));
    EXPECT_FLOAT_EQ(b.MicrobicidePercent(6, 2), a.MicrobicidePercent(6, 2));
    EXPECT_EQ(b.PrEPPercent(10, 2), 0);
    EXPECT_EQ(b.NumMSMRiskGroups, 1);
    if (layout10) {
      // Columns 1..10 of interventions 1..7, 9, 10, 12, 13, 14; intervention 8 keeps its default (0).
      EXPECT_DOUBLE_EQ(b.ImpactMatrix(9, 10), a.ImpactMatrix(9, 10) + 1000);
      EXPECT_DOUBLE_EQ(b.ImpactMatrix(9, 11), 0);
      EXPECT_DOUBLE_EQ(b.ImpactMatrix(12, 14), -31.5);
      EXPECT_FLOAT_EQ(b.IntCoverage(14, 6), a.IntCoverage(14, 6) + 1000);
      EXPECT_EQ(b.IntCoverage(8, 6), 0);
    } else {
      // The ten columns of layout 1.1.
      EXPECT_DOUBLE_EQ(b.ImpactMatrix(3, 17), a.ImpactMatrix(3, 17) + 1000);
      EXPECT_DOUBLE_EQ(b.ImpactMatrix(3, 7), a.ImpactMatrix(3, 7) + 1000);
      EXPECT_DOUBLE_EQ(b.ImpactMatrix(3, 4), 0);
      EXPECT_DOUBLE_EQ(b.ImpactMatrix(12, 16), 0);
      EXPECT_FLOAT_EQ(b.IntCoverage(8, 6), a.IntCoverage(8, 6));  // numbered as in layout 1.2
    }
  }
  // "1.15" is read as 1.1: the version's last character does not count.
  auto older = CrLfLines(ToOlderLayout(lines, false, a));
  older[1] = "Version =  1.15";
  ASSERT_FALSE(ReadInto2(Write("v115.HV", JoinCrLf(older))));
  EXPECT_EQ(HVData(2).Behavior(7, 1), 0);
}

// Files of the older layouts may end after their source notes or after any group that follows them (the
// groups came to the module one by one): what they lack keeps its creation value. Anywhere else they were
// cut short, and are refused whole.
TEST_F(HVFileTest, AnOlderFileMayEndAfterItsNotesOrAfterAnyLaterGroup) {
  WriteFilled("a.HV", 2001);
  const THVData& a = HVData(1);
  const auto written = CrLfLines(testsupport::ReadFileBytes(Doc("a.HV")));
  for (bool layout10 : {false, true}) {
    SCOPED_TRACE(layout10 ? "1.0" : "1.1");
    const auto lines = CrLfLines(ToOlderLayout(written, layout10, a));
    const size_t notes = Find(lines, T(816)) + 2 + a.EdHVSource.size();
    const std::set<size_t> ends = {notes,
                                   Find(lines, "Current year"),
                                   Find(lines, "Months in Primary Stage"),
                                   Find(lines, "Secondary Students per Teacher"),
                                   Find(lines, "Intervention Unit Cost Outputs"),
                                   Find(lines, "Number of MSM Risk Groups")};
    ForEachCut(lines, [&](const std::string& what, size_t n, const std::string& text) {
      SCOPED_TRACE(what);
      const std::string path = Write("old.HV", text);
      if (!ends.count(n)) {
        presenter_->Expect(T(5028) + " " + path, GB_ButtonFirst, false, T(1360));
        EXPECT_TRUE(ReadInto2(path, 2000, 2001));
        return;
      }
      ASSERT_FALSE(ReadInto2(path, 2000, 2001));
      const THVData& b = HVData(2);
      EXPECT_EQ(b.EdHVSource, a.EdHVSource);
      EXPECT_EQ(b.YearsInAsymptomaticStage, n > notes ? a.YearsInAsymptomaticStage : 8);
      EXPECT_EQ(b.MonthsInPrimaryStage, n > Find(lines, "Months in Primary Stage") ? 2.5 : 3);
      EXPECT_EQ(b.NumMSMRiskGroups, 0);
    });
    // Empty lines after the notes are no group of their own.
    const std::vector<std::string> older(lines.begin(), lines.begin() + static_cast<long>(notes));
    ASSERT_FALSE(ReadInto2(Write("older.HV", JoinCrLf(older) + "\r\n\r\n"), 2000, 2001));
    EXPECT_EQ(HVData(2).EdHVSource, a.EdHVSource);
    EXPECT_EQ(HVData(2).secStudentsPerTeacher, 0);
  }
}

}  // namespace
}  // namespace hvtest
