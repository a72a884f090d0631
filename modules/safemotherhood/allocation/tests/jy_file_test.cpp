// The allocation data object, its ".JY" file and the handler's answers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/settings.h"
#include "modules/safemotherhood/allocation/jy_calc_driver.h"
#include "modules/safemotherhood/allocation/jy_file.h"
#include "modules/safemotherhood/allocation/tests/jy_fixture.h"
#include "testsupport/test_env.h"

namespace jytest {
namespace {

using testsupport::CrLfLines;
using testsupport::JoinCrLf;
using testsupport::ReadFileBytes;

class JYFileTest : public JYTest {
protected:
  std::vector<std::string> Saved(int p) {
    WriteJYDataFile(p, Doc("Out.JY"));
    return CrLfLines(ReadFileBytes(Doc("Out.JY")));
  }
  // Reads `lines` into p through the handler (code 3); answers its result.
  int ReadBack(int p, const std::vector<std::string>& lines, int message = 0) {
    std::string path = Doc("In.JY");
    std::ofstream(path, std::ios::binary) << JoinCrLf(lines);
    if (message != 0) presenter_->Expect(T(message) + " " + path, GB_ButtonFirst, false, T(1360));
    return SendJY(mcReadFile, p, &path).Result;
  }
};

TEST_F(JYFileTest, AWrittenFileReadsBackWhole) {
  const int p = NewJY();
  TJYData& d = JYData(p);
  EXPECT_EQ(d.FinalIndex, 11);
  d.ProjectionValid = true;
  d.DropDownID[1] = 2;
  d.DropDownID[4] = 3;
  d.InputData(1, 2) = 12345.5f;
  d.InputData(3, 2) = 0.25f;
  d.InputData(1, 1) = 99;  // not kept
  d.EdJYSource = {"first note", "", "third"};
  const auto lines = Saved(p);
  ASSERT_GE(lines.size(), 17u);
  EXPECT_EQ(lines[0], "Quinbrel data file  - The TALVEK Project");
  EXPECT_EQ(lines[1], "Version =  1.00");
  EXPECT_EQ(lines[3], "2000");
  EXPECT_EQ(lines[5], "2010");
  EXPECT_EQ(lines[7], "1");
  EXPECT_EQ(lines[9], "2 0 0 3 ");
  EXPECT_EQ(lines[11], "          12345.5000               0.0000               0.2500 ");
  EXPECT_EQ(lines[13], "3");

  ASSERT_EQ(ReadBack(p, lines), 0);
  const TJYData& r = JYData(p);
  EXPECT_TRUE(r.ProjectionValid);
  EXPECT_EQ(r.DropDownID[1], 2);
  EXPECT_EQ(r.DropDownID[4], 3);
  EXPECT_EQ(r.InputData(1, 2), 12345.5f);
  EXPECT_EQ(r.InputData(3, 2), 0.25f);
  EXPECT_EQ(r.InputData(1, 1), 0);
  EXPECT_EQ(r.EdJYSource, (TJYStringList{"first note", "", "third"}));
}

TEST_F(JYFileTest, AnUnreadableFileIsRefusedAndItsSlotFreed) {
  const int p = NewJY();
  const auto good = Saved(p);
  const auto with = [&](size_t line, const std::string& text) {
    auto lines = good;
    lines[line] = text;
    return lines;
  };
  const struct {
    std::vector<std::string> lines;
    int message;
  } cases[] = {
      {with(0, "Quinbrel data file - The TALVEK Project"), 13},  // one blank before the dash
      {with(1, "Version =  1.10"), 13},
      {with(5, "2011"), 14},        // other years than the open projection's
      {with(3, "1800"), 13},        // more than 101 years
      {with(9, "3 0 0 0 "), 5029},  // a box item the box does not have
      {with(9, "0 0 0 4 "), 5029},
      {with(7, "2147483647"), 5029},  // a valid flag that is neither 0 nor 1
      {with(11, "1e39 0 0"), 13},     // beyond a single-precision number: no number the file can hold
      {with(11, "abc"), 13},
      {with(13, "9"), 5028},  // the file ends within the notes
      {with(13, "-1"), 5029},
      {{good.begin(), good.begin() + 8}, 5028},   // ends after the valid flag
      {{good.begin(), good.begin() + 12}, 5028},  // ends before the count of the notes
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(CreateJYData(p, 2000, 2010, "x"));
    EXPECT_EQ(ReadBack(p, c.lines, c.message), 1);
    EXPECT_FALSE(JYDataExists(p));
  }
}

// A file cut anywhere (at 10, 50 and 90 % of its bytes, within a line or at a line end) is refused with a
// message that names it, and the slot is freed: nothing of it is taken.
TEST_F(JYFileTest, ACutFileIsRefused) {
  const int p = NewJY();
  JYData(p).EdJYSource = {"first note", "second note"};
  Saved(p);
  const std::string whole = ReadFileBytes(Doc("Out.JY"));
  // Cut within the title too: what there is is the start of the title, and no line end follows it.
  for (const auto& [percent, message] : {std::pair{10, 5028}, {50, 5028}, {90, 5028}, {99, 5028}}) {
    SCOPED_TRACE(percent);
    std::string path = Doc("In.JY");
    std::ofstream(path, std::ios::binary) << whole.substr(0, whole.size() * percent / 100);
    ASSERT_TRUE(CreateJYData(p, 2000, 2010, "x"));
    presenter_->Expect(T(message) + " " + path, GB_ButtonFirst, false, T(1360));
    EXPECT_EQ(SendJY(mcReadFile, p, &path).Result, 1);
    EXPECT_FALSE(JYDataExists(p));
  }
}

// Every file holds every entry its writer writes (there is one version): a file cut anywhere (after any
// line from the title on, the years included, inside a line, without its last line end) or whose count of
// note lines runs past its end is refused whole as cut short, and the slot is freed.
TEST_F(JYFileTest, EveryCutIsRefused) {
  const int p = NewJY();
  JYData(p).ProjectionValid = true;
  JYData(p).DropDownID[4] = 3;
  JYData(p).InputData(2, 2) = 12.5f;
  JYData(p).EdJYSource = {"first note", "", "last note"};
  const auto lines = Saved(p);
  const std::string whole = JoinCrLf(lines);
  const auto upTo = [&lines](size_t n) {
    return JoinCrLf(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(n)));
  };
  std::vector<std::pair<std::string, std::string>> cuts;
  for (size_t n = 1; n < lines.size(); ++n) cuts.emplace_back("after line " + std::to_string(n), upTo(n));
  for (const size_t at : {size_t{1}, size_t{9}, size_t{11}, size_t{13}, size_t{14}, lines.size() - 1})
    cuts.emplace_back("inside line " + std::to_string(at + 1),
                      upTo(at) + lines[at].substr(0, (lines[at].size() + 1) / 2));
  cuts.emplace_back("without its last line end", whole.substr(0, whole.size() - 2));
  cuts.emplace_back("without its last LF", whole.substr(0, whole.size() - 1));
  auto counted = lines;
  counted[13] = "1000000000";
  cuts.emplace_back("a note count past the end", JoinCrLf(counted));
  std::string path = Doc("In.JY");
  for (const auto& [what, text] : cuts) {
    SCOPED_TRACE(what);
    std::filesystem::remove(path);  // written anew: a file rewritten in place is made durable on closing
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_TRUE(CreateJYData(p, 2000, 2010, "x"));
    presenter_->Expect(T(5028) + " " + path, GB_ButtonFirst, false, T(1360));
    EXPECT_EQ(SendJY(mcReadFile, p, &path).Result, 1);
    EXPECT_FALSE(JYDataExists(p));
  }
  ASSERT_TRUE(CreateJYData(p, 2000, 2010, "x"));
  ASSERT_EQ(ReadBack(p, lines), 0);
  EXPECT_EQ(JYData(p).DropDownID[4], 3);
  EXPECT_EQ(JYData(p).InputData(2, 2), 12.5f);
  EXPECT_EQ(JYData(p).EdJYSource, (TJYStringList{"first note", "", "last note"}));
}

// Note lines are read back whole, however long; a line holding a line break is written as the lines it
// holds, so that the file reads back.
TEST_F(JYFileTest, NotesReadBackAsTheLinesTheyHold) {
  const int p = NewJY();
  const std::string l300(300, 'a'), l10000(10000, 'b');
  JYData(p).EdJYSource = {l300, l10000, "cr\rafter", "lf\nafter", "crlf\r\nafter", ""};
  const auto lines = Saved(p);
  ASSERT_TRUE(CreateJYData(p, 2000, 2010, "x"));
  ASSERT_EQ(ReadBack(p, lines), 0);
  EXPECT_EQ(JYData(p).EdJYSource,
            (TJYStringList{l300, l10000, "cr", "after", "lf", "after", "crlf", "after", ""}));
}

TEST_F(JYFileTest, YearsAreCheckedOnlyWhenTheSharedYearsAreSet) {
  const int p = NewJY();
  JYData(p).FirstYear = 1990;
  JYData(p).FinalYear = 2050;
  const auto lines = Saved(p);
  ASSERT_NE(GetGBNumYears(), 0);
  ASSERT_TRUE(CreateJYData(p, 2000, 2010, "x"));
  presenter_->Expect(T(14) + " " + Doc("Out.JY"), GB_ButtonFirst, false, T(1360));
  EXPECT_TRUE(ReadJYDataFile(p, Doc("Out.JY")));
  SetGBFirstYear(0);
  ASSERT_TRUE(CreateJYData(p, 2000, 2010, "x"));
  EXPECT_FALSE(ReadJYDataFile(p, Doc("Out.JY")));
  EXPECT_EQ(GetJYFinalIndex(p), 61);
  SetGBFirstYear(2000);
}

TEST_F(JYFileTest, TheHandlerAnswersAsTheModuleTableExpects) {
  const int p = NewJY();
  GB_TModSet deps{GB_ModDemography};
  SendJY(mcQueryDependencies, p, &deps);
  EXPECT_EQ(deps, (GB_TModSet{GB_ModFamilyPlanning, GB_ModSafeMotherhood}));
  const struct {
    uint8_t module;
    bool valid;
  } cases[] = {{GB_ModSafeMotherhood, true}, {GB_ModFamilyPlanning, false},
               {GB_ModDemography, false},    {0, false},
               {GB_ModAllocation, false},    {GB_ModChildSurvival, true}};
  for (auto c : cases) {
    SetJYProjectionValid(p, true);
    SendJY(mcModuleChanged, p, &c.module);
    EXPECT_EQ(GetJYProjectionValid(p), c.valid) << int(c.module);
  }
  EXPECT_EQ(SendJY(mcEdit, p).Result, 0);
  SetJYDataChanged(p, true);
  uint8_t changed = 0;
  SendJY(mcQueryChanged, p, &changed);
  EXPECT_EQ(changed, 1);
  std::string name = Doc("Saved.JY");
  EXPECT_EQ(SendJY(mcWriteFile, p, &name).Result, 0);
  EXPECT_FALSE(GetJYDataChanged(p));
}

TEST_F(JYFileTest, TheDriverMarksEveryProjectionValidAndClosingShiftsTheSlots) {
  const int a = NewJY("A");
  const int b = NewJY("B");
  const int c = NewJY("C");
  ASSERT_EQ(c, 3);
  SetJYFirstYear(c, 1999);
  SetJYProjectionValid(a, false);
  EXPECT_FALSE(JYAllProjectionsValid());
  EXPECT_TRUE(JYCalcProjection(a));
  EXPECT_TRUE(GetJYProjectionValid(a));
  EXPECT_FALSE(GetGBModuleCalcSet().Contains(GB_ModAllocation));
  SendJY(mcCloseData, b);
  EXPECT_EQ(GetJYFirstYear(2), 1999);
  EXPECT_FALSE(JYDataExists(3));
}

}  // namespace
}  // namespace jytest
