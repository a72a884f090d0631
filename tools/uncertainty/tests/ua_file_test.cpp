// The ".UA" and ".UAC" files: written and read back, the earlier layouts, what the reader refuses, the
// version probe, the CSV exports, and the scheduler's settings object.

#include "tools/uncertainty/ua_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/language.h"
#include "framework/presenters.h"
#include "platform/core/csv.h"
#include "testsupport/test_env.h"
#include "tools/uncertainty/hz_data.h"
#include "tools/uncertainty/ua_data.h"

namespace {

class UAFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    LoadStrFile(testsupport::WriteNumberedDictionary(dir_.Str()));
    InitUAIndicatorTable();
  }
  void TearDown() override {
    FreeAllUAData();
    FreeStrFile();
  }
  // Slot 1 with N iterations over first..final, every value a function of its place.
  void Fill(int n, int first, int final) {
    ASSERT_TRUE(CreateUAData(1, first, final, ua_));
    TUAData& d = UAData(1);
    d.NumIterations = n;
    d.ProjectionValid = true;
    for (int k = 0; k <= n; ++k)
      for (int id = 1; id <= 21; ++id)
        for (int y = 1; y <= d.FinalIndex; ++y)
          d.CalcResult(k, id, y) = static_cast<float>(k * 0.5 + id * 100 + y);
    SortUAResults();
  }
  std::string Write(const std::string& name, const std::string& text) { return dir_.WriteFile(name, text); }
  testsupport::TempDir dir_;
  std::string ua_ = dir_.Str() + "Model.UA";
  GB_TScriptedPresenter presenter_{[](const std::string& s) { ADD_FAILURE() << s; }};
  GB_TScopedPresenter scoped_{presenter_};
};

TEST_F(UAFileTest, WritesAndReadsBackAThousandIterationsOfThirtySixYears) {
  Fill(1000, 2000, 2035);
  UAData(1).calcRunTime = "Process Time: 3 minutes 7 seconds";
  UAData(1).NationalSurveyLim[1] = -30;
  WriteUADataFile(1, ua_);
  EXPECT_EQ(std::filesystem::file_size(dir_.Str() + "Model.UAC"), 3033072u);
  const auto lines = testsupport::CrLfLines(testsupport::ReadFileBytes(ua_));
  ASSERT_GE(lines.size(), 49u);
  EXPECT_EQ(lines[0], "Uncertainty Analysis data file");
  EXPECT_EQ(lines[1], "Version =  1.60");
  EXPECT_EQ(lines[7], "No File Selected");
  EXPECT_EQ(lines[13], "              0.0500               0.3100 ");
  EXPECT_EQ(lines[13].size(), 42u);
  EXPECT_EQ(lines[41], "1000");
  EXPECT_EQ(lines[48], "");
  EXPECT_NEAR(static_cast<double>(GetUAFileVersion(ua_)), 1.6, 1e-9);

  const TUAData before = UAData(1);
  ASSERT_TRUE(CreateUAData(1, 1990, 1995, ""));
  EXPECT_FALSE(ReadUADataFile(1, ua_));
  const TUAData& d = UAData(1);
  EXPECT_EQ(d.FirstYear, 2000);
  EXPECT_EQ(d.FinalIndex, 36);
  EXPECT_EQ(d.HQNFileName, "No File Selected");
  EXPECT_TRUE(d.ProjectionValid);
  EXPECT_EQ(d.calcRunTime, before.calcRunTime);
  EXPECT_EQ(d.NationalSurveyLim[1], -30);
  EXPECT_EQ(d.NationalSurveyLim[2], 60);
  EXPECT_FLOAT_EQ(d.DistOfHIVUA(5, 2, 1), 0.53f);
  EXPECT_EQ(d.CalcResult(1000, 21, 36), before.CalcResult(1000, 21, 36));
  for (int kind = 1; kind <= 3; ++kind) {
    const int p = GetUABoundIndex(kind);
    EXPECT_EQ(d.SortedCalcResult(p, 7, 9), before.SortedCalcResult(p, 7, 9)) << kind;
  }
}

TEST_F(UAFileTest, EarlierLayoutsAndMovedFiles) {
  Fill(4, 2000, 2009);
  const std::string hqn = dir_.Str() + "old/Curves.HQN";
  UAData(1).HQNFileName = hqn;
  WriteUADataFile(1, ua_);
  // Moved with its curve file into another folder: the curve file is found beside it.
  std::filesystem::create_directories(dir_.Str() + "moved");
  const std::string moved = dir_.Str() + "moved/Model.UA";
  std::filesystem::copy_file(ua_, moved);
  std::filesystem::copy_file(dir_.Str() + "Model.UAC", dir_.Str() + "moved/Model.UAC");
  Write("moved/Curves.HQN", "x");
  EXPECT_FALSE(ReadUADataFile(1, moved));
  EXPECT_EQ(UAData(1).HQNFileName, dir_.Str() + "moved/Curves.HQN");

  // Version 1.40 keeps 19 rows per iteration and no national-survey block.
  auto lines = testsupport::CrLfLines(testsupport::ReadFileBytes(ua_));
  lines[1] = "Version =  1.40";
  lines.resize(44);
  Write("Old.UA", testsupport::JoinCrLf(lines));
  {
    std::ofstream out(dir_.Str() + "Old.UAC", std::ios::binary);
    for (int i = 0; i < (4 + 3) * 19 * 10; ++i) {
      const float v = 1.0f + i;
      out.write(reinterpret_cast<const char*>(&v), 4);
    }
  }
  ASSERT_TRUE(CreateUAData(1, 2000, 2009, ""));
  EXPECT_FALSE(ReadUADataFile(1, dir_.Str() + "Old.UA"));
  const TUAData& d = UAData(1);
  EXPECT_EQ(d.CalcResult(1, 19, 10), 19 * 10);
  EXPECT_EQ(d.CalcResult(2, 1, 1), 19 * 10 + 1);
  EXPECT_EQ(d.CalcResult(4, 20, 5), 0);
  EXPECT_EQ(d.CalcResult(4, 21, 5), 0);
  EXPECT_EQ(d.NationalSurveyLim[1], 0);
  EXPECT_EQ(d.NationalSurveyLim[2], 0);
}

TEST_F(UAFileTest, RefusedFiles) {
  Fill(4, 2000, 2009);
  WriteUADataFile(1, ua_);
  const auto good = testsupport::CrLfLines(testsupport::ReadFileBytes(ua_));
  struct Case {
    const char* what;
    int line;
    const char* text;
    int message;  // 1352 not an uncertainty file, 5013 a layout this reader does not know, 1358 unreadable
    const char* outside = nullptr;  // a value outside what the window allows: its label, value and range
  };
  const Case cases[] = {
      {"title", 0, "Something else", 1352},
      {"version", 1, "Version = abc", 1352},
      {"version 99.99", 1, "Version = 99.99", 5013},
      {"version 1.70", 1, "Version =  1.70", 5013},
      {"version 0.90", 1, "Version =  0.90", 5013},
      {"iterations above the table", 41, "5000", 1352},
      {"no iterations", 41, "0", 1352},
      {"more than 101 years", 5, "2200", 1352},
      {"final before first", 5, "1990", 1352},
      {"bad number", 20, "x", 1358},
      // The writer writes the valid flag as 1 or 0.
      {"a valid flag of -1", 9, "-1", 1352, "Projection Valid = -1 (0 .. 1)"},
      {"a valid flag of 2147483647", 9, "2147483647", 1352, "Projection Valid = 2147483647 (0 .. 1)"},
      {"a distribution share of 2^31", 13, "2147483648 0.31", 1352,
       "Distribution of HIV Uncertainty Analysis = 2147483648 (0 .. 1)"},
      {"a transmission rate of -1", 20, "-1", 1352, "Transmission Rate Uncertainty Analysis = -1 (0 .. 1)"},
      {"a fertility of 6", 23, "0 6", 1352, "HIV Total Fertility Rate Uncertainty Analysis = 6 (0 .. 5)"},
      {"survival on ART of -1", 27, "-1 0.08", 1352, "Adult survival on ART, first year = -1 (0 .. 2)"},
      {"child survival on ART of 2^31", 35, "0 2147483648", 1352,
       "Child survival on ART, over 1 year old, subsequent years on ART = 2147483648 (0 .. 2)"},
      {"a confidence interval of -1", 39, "-1", 1352, "Confidence Interval = -1 (0 .. 100)"},
      {"a survey lower limit of 1", 45, "1", 1352, "National survey lower limit = 1 (-100 .. 0)"},
      {"a survey upper limit of 2^31", 47, "2147483648", 1352,
       "National survey upper limit = 2147483648 (0 .. 300)"},
  };
  for (const Case& c : cases) {
    auto lines = good;
    lines[c.line] = c.text;
    const std::string name = Write("Bad.UA", testsupport::JoinCrLf(lines));
    std::filesystem::copy_file(dir_.Str() + "Model.UAC", dir_.Str() + "Bad.UAC",
                               std::filesystem::copy_options::overwrite_existing);
    if (c.message != 1358)
      presenter_.Expect("#" + std::to_string(c.message) + " " + name +
                            (c.outside ? "\n#5020 " + std::string(c.outside) : std::string()),
                        GB_ButtonFirst, false, "#1360");
    else
      presenter_.Expect("#1358", GB_ButtonFirst, false, "#1576");
    EXPECT_TRUE(ReadUADataFile(1, name)) << c.what;
  }
  // The edges of the window's ranges are read.
  auto lines = good;
  lines[9] = "0";
  lines[27] = "0 2";
  lines[39] = "100";
  lines[45] = "-100";
  lines[47] = "300";
  std::filesystem::copy_file(dir_.Str() + "Model.UAC", dir_.Str() + "Edges.UAC");
  EXPECT_FALSE(ReadUADataFile(1, Write("Edges.UA", testsupport::JoinCrLf(lines))));
  EXPECT_EQ(UAData(1).NationalSurveyLim[2], 300);
  EXPECT_FALSE(UAData(1).ProjectionValid);
  // A companion shorter than the counts ask for was cut short.
  std::filesystem::resize_file(dir_.Str() + "Model.UAC", 100);
  presenter_.Expect("#5028 " + dir_.Str() + "Model.UAC", GB_ButtonFirst, false, "#1360");
  EXPECT_TRUE(ReadUADataFile(1, ua_));
  // A missing one cannot be read.
  std::filesystem::remove(dir_.Str() + "Model.UAC");
  presenter_.Expect("#1358", GB_ButtonFirst, false, "#1576");
  EXPECT_TRUE(ReadUADataFile(1, ua_));
  EXPECT_EQ(GetUAFileVersion(Write("x.UA", "Not this\r\nVersion =  1.60\r\n")), 0);
  EXPECT_EQ(GetUAFileVersion(dir_.Str() + "none.UA"), 0);
}

// The offsets just past every "\r\n" of text.
std::vector<size_t> LineEnds(const std::string& text) {
  std::vector<size_t> ends;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
    ends.push_back(at + 2);
  return ends;
}

// Cut short as a full disk or a copy stopped half-way leaves them, the files are refused whole with text 5028
// and the name of the file cut, never read with zeros after the cut: the ".UA" after every line, inside
// its lines, without its last line end, with a count of labels running past its end; the ".UAC" anywhere
// short of its last row. Files of earlier versions may end after their labels, and nowhere before.
TEST_F(UAFileTest, CutFilesAreRefusedWhole) {
  Fill(4, 2000, 2009);
  UAData(1).calcRunTime = "Process Time: 3 seconds";
  UAData(1).NationalSurveyLim[1] = -30;
  WriteUADataFile(1, ua_);
  const std::string whole = testsupport::ReadFileBytes(ua_);
  const std::string uac = testsupport::ReadFileBytes(dir_.Str() + "Model.UAC");
  const std::string name = dir_.Str() + "Cut.UA";
  // Reads text as Cut.UA beside companion: a success when refused as cut short, with text 5028 and the name
  // of the file cut as the one message (caption 1360); else what happened.
  auto refusedAsCut = [&](const std::string& text, const std::string& companion,
                          const std::string& cutFile) -> ::testing::AssertionResult {
    Write("Cut.UA", text);
    Write("Cut.UAC", companion);
    GB_TScriptedPresenter shown;
    GB_TScopedPresenter scoped(shown);
    if (!ReadUADataFile(1, name)) return ::testing::AssertionFailure() << "read as whole";
    if (shown.Shown().size() == 1 && shown.Shown()[0].Text == "#5028 " + cutFile &&
        shown.Shown()[0].Caption == "#1360")
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "refused with " << shown.Shown().front().Text.substr(0, 5);
  };
  auto readWhole = [&](const std::string& text, const std::string& companion) {
    Write("Cut.UA", text);
    Write("Cut.UAC", companion);
    EXPECT_TRUE(CreateUAData(1, 1990, 1995, ""));
    return !ReadUADataFile(1, name);
  };
  ASSERT_TRUE(readWhole(whole, uac));
  EXPECT_EQ(UAData(1).NationalSurveyLim[2], 60);

  struct Cut {
    std::string what;
    std::string text;
  };
  std::vector<Cut> cuts;
  const std::vector<size_t> ends = LineEnds(whole);
  ASSERT_EQ(ends.size(), 49u);
  for (size_t k = 0; k < ends.size(); ++k) {
    const size_t start = k == 0 ? 0 : ends[k - 1];
    if (k + 1 < ends.size())
      cuts.push_back({"after line " + std::to_string(k + 1), whole.substr(0, ends[k])});
    if (ends[k] - 2 > start) {
      cuts.push_back(
          {"inside line " + std::to_string(k + 1), whole.substr(0, (start + ends[k] - 2 + 1) / 2)});
      cuts.push_back({"before the line end of line " + std::to_string(k + 1), whole.substr(0, ends[k] - 2)});
    }
  }
  cuts.push_back({"without its last line end", whole.substr(0, whole.size() - 2)});
  cuts.push_back({"without the LF of its last line end", whole.substr(0, whole.size() - 1)});
  cuts.push_back({"empty", ""});
  auto lines = testsupport::CrLfLines(whole);
  lines[43] = "1000000000";
  cuts.push_back({"a count of 1000000000 labels", testsupport::JoinCrLf(lines)});
  lines.resize(45);
  cuts.push_back({"a count of 1000000000 labels over one line", testsupport::JoinCrLf(lines)});
  int missed = 0;
  for (const Cut& cut : cuts)
    if (const auto refused = refusedAsCut(cut.text, uac, name); !refused) {
      ++missed;
      ADD_FAILURE() << cut.what << ": " << refused.message();
    }
  EXPECT_EQ(missed, 0) << "of " << cuts.size() << " cuts";

  for (size_t size :
       {size_t{0}, size_t{4}, uac.size() / 2, uac.size() * 9 / 10, uac.size() - 4, uac.size() - 1})
    EXPECT_TRUE(refusedAsCut(whole, uac.substr(0, size), dir_.Str() + "Cut.UAC")) << size << " bytes";

  // Version 1.50: its labels may end the file; a national survey's block begun must be whole.
  lines = testsupport::CrLfLines(whole);
  lines[1] = "Version =  1.50";
  const std::string uac20 = uac.substr(0, (4 + 3) * 20 * 10 * 4);
  lines.resize(48);
  EXPECT_TRUE(readWhole(testsupport::JoinCrLf(lines), uac20));
  EXPECT_EQ(UAData(1).NationalSurveyLim[2], 60);
  lines.resize(44);
  EXPECT_TRUE(readWhole(testsupport::JoinCrLf(lines), uac20));
  EXPECT_EQ(UAData(1).NationalSurveyLim[1], 0);
  for (size_t keep : {size_t{45}, size_t{46}, size_t{47}}) {
    auto begun = testsupport::CrLfLines(whole);
    begun[1] = "Version =  1.50";
    begun.resize(keep);
    EXPECT_TRUE(refusedAsCut(testsupport::JoinCrLf(begun), uac20, name)) << keep << " lines";
  }
  auto noLabels = lines;
  noLabels.resize(43);
  EXPECT_TRUE(refusedAsCut(testsupport::JoinCrLf(noLabels), uac20, name));
  auto countPastTheEnd = lines;
  countPastTheEnd[43] = "1000000000";
  EXPECT_TRUE(refusedAsCut(testsupport::JoinCrLf(countPastTheEnd), uac20, name));

  // Version 1.30 holds its 19 result rows per iteration in the text: cut anywhere in them, it is refused.
  std::vector<std::string> old(lines.begin(), lines.begin() + 42);
  old[1] = "Version =  1.30";
  old.push_back("Results");
  for (int k = 1; k <= 4; ++k) {
    for (int id = 1; id <= 19; ++id) {
      std::string row;
      for (int y = 1; y <= 10; ++y) row += std::to_string(k * 1000 + id * 10 + y) + " ";
      old.push_back(row);
    }
    old.push_back("");
  }
  const size_t results = old.size();
  old.push_back("Uncertainty Analysis Data Source Label");
  old.push_back("0");
  ASSERT_TRUE(readWhole(testsupport::JoinCrLf(old), ""));
  EXPECT_EQ(UAData(1).CalcResult(4, 19, 10), 4000 + 190 + 10);
  const std::string oldText = testsupport::JoinCrLf(old);
  const std::vector<size_t> oldEnds = LineEnds(oldText);
  for (size_t k = 41; k + 1 < oldEnds.size(); ++k)
    EXPECT_TRUE(refusedAsCut(oldText.substr(0, oldEnds[k]), "", name)) << "after line " << k + 1;
  EXPECT_TRUE(refusedAsCut(oldText.substr(0, oldEnds[results - 2] - 7), "", name));
}

TEST_F(UAFileTest, CsvOfAllIterationsAndBoundLines) {
  Fill(2, 2000, 2001);
  const std::string csv = dir_.Str() + "All.csv";
  ExportUACalculations(1, csv);
  const auto lines = testsupport::CrLfLines(testsupport::ReadFileBytes(csv));
  ASSERT_EQ(lines.size(), 1u + 23 * 3);
  EXPECT_EQ(lines[0], "Uncertainty Analysis Calculations");
  EXPECT_EQ(lines[1], "#1338,2000,2001,");
  EXPECT_EQ(lines[2], ",            101.5000,            102.5000,");
  EXPECT_EQ(lines[68], ",              0.0000,              0.0000,");
  // The AIDS orphans (17) are not estimated in a projection's first five years: left empty, not 0.
  EXPECT_EQ(lines[49], "#1344,2000,2001,");
  EXPECT_EQ(lines[50], ",,,");

  const std::string bounds = Write("Bounds.csv", "head\r\n");
  AppendUABoundsToCSV(1, "Region", bounds);
  const auto b = testsupport::CrLfLines(testsupport::ReadFileBytes(bounds));
  ASSERT_EQ(b.size(), 1u + 21 * 2 * 3);
  // Iterations 1 and 2 (101.5, 102) rescaled so the median position holds the base (101).
  EXPECT_EQ(b[1], "Region,#1338 #1335,2000,            101.0000");
  EXPECT_EQ(b[2], "Region,#1338 #1337,2000,            101.0000");
  EXPECT_EQ(b[3].substr(0, 25), "Region,#1338 #1336,2000, ");
  EXPECT_EQ(b[1 + 16 * 6], "Region,#1344 #1335,2000,");

  // An indicator named with a comma ("HIV population 15+, women", text 1341) is quoted, as the extract
  // quotes it, so its years stay in their columns.
  std::string dictionary = testsupport::ReadFileBytes(testsupport::WriteNumberedDictionary(dir_.Str()));
  const std::string numbered = "\r\n#1341\r\n";
  dictionary.replace(dictionary.find(numbered), numbered.size(), "\r\nHIV population 15+, women\r\n");
  ASSERT_TRUE(LoadStrFile(Write("COMMA.DCT", dictionary)));
  InitUAIndicatorTable();
  ExportUACalculations(1, csv);
  const auto named = testsupport::CrLfLines(testsupport::ReadFileBytes(csv));
  EXPECT_EQ(named[7], "\"HIV population 15+, women\",2000,2001,");
  ASSERT_EQ(plat::SplitCsvLine(named[7]).size(), 4u);

  // A region named with a comma stays one column.
  const std::string quoted = Write("Quoted.csv", "head\r\n");
  AppendUABoundsToCSV(1, "East, Coast", quoted);
  EXPECT_EQ(testsupport::CrLfLines(testsupport::ReadFileBytes(quoted))[1],
            "\"East, Coast\",#1338 #1335,2000,            101.0000");
}

TEST(HZVariables, InitStartsAfresh) {
  SetHZRegionName("East");
  SetHZAUAError(true);
  SetHZModRegionsInputFName("r.csv");
  InitHZVariables();
  EXPECT_EQ(GetHZRegionName(), "");
  EXPECT_FALSE(GetHZAUAError());
  EXPECT_EQ(GetHZModRegionsInputFName(), "");
}

}  // namespace
