// The PMTCT data file: round trip, older version, shorter files and refusals.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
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
  EXPECT_EQ(b.EdMTSource, (TMTStringList{"Survey 2003", std::string(255, 'n')}));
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

TEST_F(MTFileTest, AFileMayEndAfterTheSourceNotes) {
  CreateMTData(1, 2000, 2030, "");
  Fill(1);
  WriteMTDataFile(1, Path("a.MT"));
  std::vector<std::string> lines = Lines("a.MT");
  lines.resize(lines.size() - 9);  // without the option names
  dir_.WriteFile("b.MT", testsupport::JoinCrLf(lines));
  CreateMTData(2, 2000, 2030, "");
  EXPECT_FALSE(ReadMTDataFile(2, Path("b.MT")));
  std::string name;
  GetMTTreatmentOptions(2, 47, name);
  EXPECT_EQ(name, "#550");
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
  variant("short.MT", [](auto& l) { l.resize(6); });  // ends after the final year: no treatment option
  for (const char* name :
       {"title.MT", "version.MT", "word.MT", "counts.MT", "type.MT", "short.MT", "none.MT"})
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
