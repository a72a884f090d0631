// The PMTCT data file: round trip, older version, shorter files and refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/aidsimpact/file/tests/read_outcome.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/data/mt_indicators_table.h"
#include "modules/aidsimpact/pmtct/file/mt_file.h"
#include "testsupport/test_env.h"

namespace {

std::string T(int n) {
  return "#" + std::to_string(n);
}

class MTFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    LoadStrFile(testsupport::WriteNumberedDictionary(folders_.ProgramDir()));
    vars_ = std::make_unique<GB_TScopedVariables>();
    presenter_ = std::make_unique<GB_TScriptedPresenter>([](const std::string& s) { ADD_FAILURE() << s; });
    scoped_ = std::make_unique<GB_TScopedPresenter>(*presenter_);
    SetGBStatusBar(&status_);
    SetGBFirstYear(2000);
    SetGBFinalYear(2030);
    InitMTDataSlots();
    InitMTDefinitions();
  }
  void TearDown() override {
    FreeAllMTData();
    scoped_.reset();
    presenter_.reset();
    SetGBStatusBar(nullptr);
    vars_.reset();
    FreeStrFile();
  }

  static void Fill(int p) {
    TMTData& d = MTData(p);
    for (int v = 1; v <= MT_NumInputs; ++v)
      for (int y = 1; y <= d.FinalIndex; ++y) d.STDInputVar(v, y) = static_cast<float>(v * 100 + y + 0.125);
    for (int k = 1; k <= MT_NumResults; ++k)
      for (int y = 1; y <= d.FinalIndex; ++y) d.CalcVar(k, y) = static_cast<float>(k * 1000 + y + 0.375);
    for (int o = 1; o <= 8; ++o)
      for (int l = 1; l <= 2; ++l)
        for (int c = 1; c <= 3; ++c)
          d.TransProb(o, l, c) = static_cast<float>(o / 10.0 + l / 100.0 + c / 1000.0);
    d.TypeOfTreatment = 3;
    d.ProjectionValid = true;
    d.EdMTSource = {"Survey 2003", std::string(300, 'n')};
    d.TreatmentOptions[47] = "Own regimen";
  }

  std::string Path(const std::string& name) const { return dir_.Str() + name; }
  std::vector<std::string> Lines(const std::string& name) const {
    return testsupport::CrLfLines(testsupport::ReadFileBytes(Path(name)));
  }
  // What reading `bytes` as a file comes to: "read", or the messages shown when it was refused.
  std::string ReadOutcome(const std::string& bytes) {
    dir_.WriteFile("cut.MT", bytes);
    CreateMTData(1, 2000, 2030, "");
    return zrtest::ReadOutcome([this] { return ReadMTDataFile(1, Path("cut.MT")); });
  }
  std::string CutOutcome() const { return T(1360) + "|" + T(5028) + " " + Path("cut.MT"); }
  // The outcome of a cut after every line of `lines` (joined with CR LF): "read" after the lines numbered in
  // `ends`, refused as cut short after every other. Answers the cuts that came out otherwise.
  std::vector<std::string> WrongEnds(const std::vector<std::string>& lines, const std::vector<size_t>& ends) {
    const std::string whole = testsupport::JoinCrLf(lines);
    std::vector<std::string> wrong;
    size_t offset = 0;
    for (size_t k = 1; k <= lines.size(); ++k) {
      offset += lines[k - 1].size() + 2;
      const bool end = std::find(ends.begin(), ends.end(), k) != ends.end();
      const std::string outcome = ReadOutcome(whole.substr(0, offset));
      if (outcome != (end ? "read" : CutOutcome())) wrong.push_back(std::to_string(k) + ": " + outcome);
    }
    return wrong;
  }

  void ExpectRefused(const std::string& name, int text) {
    CreateMTData(1, 2000, 2030, "");
    presenter_->Expect(T(text) + " " + Path(name), GB_ButtonFirst, false, T(1360));
    EXPECT_TRUE(ReadMTDataFile(1, Path(name))) << name;
  }

  testsupport::ScopedProgramFolders folders_;
  testsupport::TempDir dir_;
  std::unique_ptr<GB_TScopedVariables> vars_;
  std::unique_ptr<GB_TScriptedPresenter> presenter_;
  std::unique_ptr<GB_TScopedPresenter> scoped_;
  GB_TRecordingStatusSink status_;
};

TEST_F(MTFileTest, AWrittenFileReadsBackAndSavesAgainByteForByte) {
  CreateMTData(1, 2000, 2030, "");
  Fill(1);
  status_.SetText("Idle");
  WriteMTDataFile(1, Path("a.MT"));
  EXPECT_EQ(status_.texts, (std::vector<std::string>{"Idle", T(959), "Idle"}));
  const std::vector<std::string> lines = Lines("a.MT");
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9),
            (std::vector<std::string>{MT_FileHeader, "Version =  1.10", "First year", "2000", "Last year",
                                      "2030", "Projection Valid", "1", "53"}));
  EXPECT_EQ(lines[9], T(987));
  EXPECT_EQ(lines[10].substr(0, 21), "            101.1250 ");

  CreateMTData(2, 2000, 2030, "");
  EXPECT_FALSE(ReadMTDataFile(2, Path("a.MT")));
  const TMTData& a = MTData(1);
  const TMTData& b = MTData(2);
  EXPECT_EQ(b.FileName, Path("a.MT"));
  EXPECT_TRUE(b.ProjectionValid);
  EXPECT_EQ(b.TypeOfTreatment, 3);
  for (int y = 1; y <= 31; ++y) {
    for (int v = 1; v <= MT_NumInputs; ++v) EXPECT_EQ(a.STDInputVar(v, y), b.STDInputVar(v, y));
    for (int k = 1; k <= 26; ++k) {
      // Written with the indicator's decimals: two for result 10, none for the others.
      const float expected =
          k == 10 ? static_cast<float>(k * 1000 + y + 0.38) : static_cast<float>(k * 1000 + y);
      EXPECT_NEAR(b.CalcVar(k, y), expected, 1e-3) << k;
    }
    EXPECT_EQ(b.CalcVar(27, y), 0);  // not kept
  }
  for (int o = 1; o <= 8; ++o)
    for (int l = 1; l <= 2; ++l)
      for (int c = 1; c <= 3; ++c) EXPECT_NEAR(b.TransProb(o, l, c), a.TransProb(o, l, c), 5e-5);
  EXPECT_EQ(b.EdMTSource, (TMTStringList{"Survey 2003", std::string(300, 'n')}));
  EXPECT_EQ(b.TreatmentOptions[47], "Own regimen");
  EXPECT_EQ(b.TreatmentOptions[53], "#1019");

  WriteMTDataFile(2, Path("b.MT"));
  WriteMTDataFile(2, Path("c.MT"));
  CreateMTData(3, 2000, 2030, "");
  EXPECT_FALSE(ReadMTDataFile(3, Path("b.MT")));
  WriteMTDataFile(3, Path("d.MT"));
  EXPECT_EQ(testsupport::ReadFileBytes(Path("b.MT")), testsupport::ReadFileBytes(Path("d.MT")));
}

TEST_F(MTFileTest, AVersionOneFileHolds51ValuesASeries) {
  CreateMTData(1, 2000, 2050, "");
  Fill(1);
  SetGBFinalYear(2050);
  WriteMTDataFile(1, Path("a.MT"));
  std::vector<std::string> lines = Lines("a.MT");
  lines[1] = "Version =  1.00";
  lines[5] = "2030";  // the header years do not decide how many values a series holds
  dir_.WriteFile("b.MT", testsupport::JoinCrLf(lines));
  CreateMTData(2, 2000, 2050, "");
  EXPECT_FALSE(ReadMTDataFile(2, Path("b.MT")));
  EXPECT_EQ(GetMTFinalIndex(2), 31);
  EXPECT_EQ(GetMTSTDInputVar(2, 51, 7), GetMTSTDInputVar(1, 51, 7));
  EXPECT_EQ(GetMTTypeOfTreatment(2), 3);
}

TEST_F(MTFileTest, AFileOfLaterYearsLandsAtItsYearIndexes) {
  SetGBFirstYear(1995);
  CreateMTData(1, 2000, 2030, "");
  Fill(1);
  WriteMTDataFile(1, Path("a.MT"));  // values of year indexes 6..36
  CreateMTData(2, 1995, 2030, "");
  EXPECT_FALSE(ReadMTDataFile(2, Path("a.MT")));
  EXPECT_EQ(GetMTSTDInputVar(2, 6, 1), GetMTSTDInputVar(1, 6, 1));
  EXPECT_EQ(GetMTFirstYear(2), 2000);
}

// A file of the version written holds everything its writer writes: cut after any of its lines, inside a
// line, without its last line end, or with a count of note lines that runs past its end, it is refused whole.
TEST_F(MTFileTest, AFileCutShortAnywhereIsRefused) {
  CreateMTData(1, 2000, 2030, "");
  Fill(1);
  TMTStringList notes;
  for (int i = 1; i <= 12; ++i) notes.push_back("note " + std::to_string(i));
  notes[6] = std::string(300, 'w');
  MTData(1).EdMTSource = notes;
  WriteMTDataFile(1, Path("a.MT"));
  const std::string whole = testsupport::ReadFileBytes(Path("a.MT"));
  const std::vector<std::string> lines = Lines("a.MT");
  EXPECT_EQ(ReadOutcome(whole), "read");

  struct Cut {
    std::string what, bytes;
  };
  std::vector<Cut> cuts;
  std::vector<size_t> starts = {0};
  for (const std::string& line : lines) starts.push_back(starts.back() + line.size() + 2);
  ASSERT_EQ(starts.back(), whole.size());
  for (size_t k = 1; k < lines.size(); ++k)
    cuts.push_back({"after line " + std::to_string(k), whole.substr(0, starts[k])});
  // Inside a line: the version, an input's values, a label, a result's values, the transmission results, the
  // note count ("12" cut to "1"), a long note line, an option name and the last line.
  const auto indexOf = [&](const std::string& line) {
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
  };
  for (size_t i : {size_t{1}, size_t{10}, indexOf("Type of Treatment"), indexOf("Type of Treatment") + 4,
                   indexOf("Transmission Probabilites Results") + 16, indexOf("12"), indexOf(notes[6]),
                   lines.size() - 7, lines.size() - 1}) {
    ASSERT_LT(i, lines.size());
    ASSERT_GE(lines[i].size(), 2u) << i;
    cuts.push_back(
        {"inside line " + std::to_string(i + 1), whole.substr(0, starts[i] + lines[i].size() / 2)});
  }
  cuts.push_back({"without CR LF at the end", whole.substr(0, whole.size() - 2)});
  cuts.push_back({"without LF at the end", whole.substr(0, whole.size() - 1)});
  {
    std::vector<std::string> counted = lines;
    counted[indexOf("12")] = "1000000000";
    cuts.push_back({"a note count of 1000000000", testsupport::JoinCrLf(counted)});
  }

  std::vector<std::string> taken;
  for (const Cut& c : cuts)
    if (ReadOutcome(c.bytes) != CutOutcome()) taken.push_back(c.what);
  EXPECT_TRUE(taken.empty()) << taken.size() << " of " << cuts.size()
                             << " cuts were not refused as cut short, "
                             << "the first: " << (taken.empty() ? "" : taken.front());
}

// A file of version 1.0 may end right after its years (an empty one of the module) or after its source notes
// (without the option names); never anywhere else.
TEST_F(MTFileTest, AVersionOneFileMayEndAfterItsYearsOrItsNotesOnly) {
  SetGBFinalYear(2050);
  CreateMTData(1, 2000, 2050, "");  // 51 values a series, as version 1.0 writes them
  Fill(1);
  WriteMTDataFile(1, Path("a.MT"));
  std::vector<std::string> lines = Lines("a.MT");
  lines[1] = "Version =  1.00";
  const size_t names = static_cast<size_t>(std::find(lines.begin(), lines.end(), T(978)) - lines.begin());
  ASSERT_EQ(names + 9, lines.size());
  const std::vector<std::string> wrong = WrongEnds(lines, {6, names, lines.size()});
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " ends read wrongly, the first after line "
                             << (wrong.empty() ? "" : wrong.front());

  // Ending after its years: nothing but the years is taken; without the option names, they keep their
  // defaults.
  const std::string whole = testsupport::JoinCrLf(lines);
  EXPECT_EQ(ReadOutcome(whole.substr(0, whole.find("Projection Valid\r\n"))), "read");
  EXPECT_FALSE(MTData(1).ProjectionValid);
  EXPECT_EQ(MTData(1).TypeOfTreatment, 1);
  EXPECT_EQ(MTData(1).TransProb(1, 1, 1), 0.11f);
  EXPECT_TRUE(MTData(1).EdMTSource.empty());
  EXPECT_EQ(ReadOutcome(whole.substr(0, whole.find(T(978) + "\r\n"))), "read");
  EXPECT_EQ(MTData(1).TypeOfTreatment, 3);
  EXPECT_EQ(MTData(1).EdMTSource, (TMTStringList{"Survey 2003", std::string(300, 'n')}));
  EXPECT_EQ(MTData(1).TreatmentOptions[47], "#550");
}

// Note lines are read whole, however long, and a line that holds line breaks is written as the lines it
// holds. The option names are one line each: a line break in a name is written as a blank (the name's length
// stays within its 255 characters), so the file reads back; a longer name line of a file is cut to 255
// characters.
TEST_F(MTFileTest, NotesAndOptionNamesReadBackAsWritten) {
  CreateMTData(1, 2000, 2030, "");
  Fill(1);
  MTData(1).EdMTSource = {std::string(300, 'a'), std::string(10000, 'b'), "one\rtwo",
                          "three\nfour",         "five\r\nsix",           ""};
  MTData(1).TreatmentOptions[46] = "Option\r\nwith breaks\rand\nmore";
  MTData(1).TreatmentOptions[48] = std::string(254, 'x') + "\n";
  MTData(1).TreatmentOptions[49] = std::string(255, 'y');
  WriteMTDataFile(1, Path("a.MT"));
  CreateMTData(2, 2000, 2030, "");
  EXPECT_FALSE(ReadMTDataFile(2, Path("a.MT")));
  const TMTData& b = MTData(2);
  EXPECT_TRUE(b.EdMTSource == (TMTStringList{std::string(300, 'a'), std::string(10000, 'b'), "one", "two",
                                             "three", "four", "five", "six", ""}))
      << b.EdMTSource.size() << " lines";
  EXPECT_EQ(b.TreatmentOptions[46], "Option with breaks and more");
  EXPECT_EQ(b.TreatmentOptions[47], "Own regimen");
  EXPECT_EQ(b.TreatmentOptions[48], std::string(254, 'x') + " ");
  EXPECT_EQ(b.TreatmentOptions[49], std::string(255, 'y'));
  EXPECT_EQ(b.TreatmentOptions[53], "#1019");
  // The inputs' values stand under their labels (an option's name is the label of its cost).
  for (int v = 1; v <= MT_NumInputs; ++v) EXPECT_EQ(b.STDInputVar(v, 31), MTData(1).STDInputVar(v, 31)) << v;
  WriteMTDataFile(2, Path("b.MT"));
  CreateMTData(3, 2000, 2030, "");
  EXPECT_FALSE(ReadMTDataFile(3, Path("b.MT")));
  WriteMTDataFile(3, Path("c.MT"));
  EXPECT_TRUE(testsupport::ReadFileBytes(Path("b.MT")) == testsupport::ReadFileBytes(Path("c.MT")));

  // A name line longer than a name (a file edited by hand): its first 255 characters, the next name unmoved.
  std::vector<std::string> lines = Lines("b.MT");
  lines[lines.size() - 8] = std::string(300, 'z');
  dir_.WriteFile("long.MT", testsupport::JoinCrLf(lines));
  CreateMTData(3, 2000, 2030, "");
  EXPECT_FALSE(ReadMTDataFile(3, Path("long.MT")));
  EXPECT_EQ(MTData(3).TreatmentOptions[46], std::string(255, 'z'));
  EXPECT_EQ(MTData(3).TreatmentOptions[47], "Own regimen");
}

TEST_F(MTFileTest, FilesThatCannotBeTakenAreRefused) {
  CreateMTData(1, 2000, 2030, "");
  Fill(1);
  WriteMTDataFile(1, Path("a.MT"));
  const std::vector<std::string> good = Lines("a.MT");
  auto variant = [&](const std::string& name, auto change) {
    std::vector<std::string> lines = good;
    change(lines);
    dir_.WriteFile(name, testsupport::JoinCrLf(lines));
  };
  variant("title.MT", [](auto& l) { l[0] = "MTCT data file - The TALVEK Project"; });
  variant("version.MT", [](auto& l) { l[1] = "Version = one "; });
  variant("years.MT", [](auto& l) { l[3] = "1990"; });
  variant("word.MT", [](auto& l) { l[10] = "x" + l[10]; });
  variant("counts.MT", [](auto& l) { l[8] = "60"; });
  size_t type = 0;
  while (good[type] != "Type of Treatment") ++type;
  variant("type.MT", [type](auto& l) { l[type + 1] = "9"; });
  for (const char* name : {"title.MT", "version.MT", "word.MT", "counts.MT", "type.MT", "none.MT"})
    ExpectRefused(name, 1079);
  ExpectRefused("years.MT", 1080);
}

TEST_F(MTFileTest, AFailedWriteLeavesThePreviousFile) {
  CreateMTData(1, 2000, 2030, "");
  WriteMTDataFile(1, Path("a.MT"));
  const std::string before = testsupport::ReadFileBytes(Path("a.MT"));
  SetMTFinalIndex(1, 102);  // fails on the way: year 102 does not exist
  EXPECT_THROW(WriteMTDataFile(1, Path("a.MT")), plat::ERangeError);
  EXPECT_EQ(testsupport::ReadFileBytes(Path("a.MT")), before);
}

}  // namespace
