// The child-survival scenario generator: which files it takes, the coverage it writes into the copies it
// saves (a straight line to the target, a flat line when asked, nothing for a target of 0 or of the
// coverage already there), the names of the copies and their folder, the scenario file, and what it
// refuses.

#include <filesystem>

#include "framework/projection_file.h"
#include "modules/childsurvival/editors/core/cs_scenario.h"
#include "modules/childsurvival/editors/core/tests/cs_editors_fixture.h"
#include "testsupport/test_env.h"

namespace cseditorstest {
namespace {

class CSScenarioTest : public CSEditorsTest {
protected:
  // Projections A and B of model country A over 2000-2030, saved with known coverages and closed again.
  void SetUp() override {
    CSEditorsTest::SetUp();
    for (const char* name : {"A", "B"}) {
      const int p = NewCSProjection(name);
      for (int y = 1; y <= GetCSFinalIndex(p); ++y) {
        SetCSCoverage(p, 47, 0, y, 30);
        SetCSCoverage(p, 48, 0, y, 40);
        SetCSCoverage(p, 49, 0, y, 20 + y);
        SetCSCoverage(p, 42, 0, y, 10 + y);
      }
      ASSERT_TRUE(SaveProjection(p));
    }
    CloseAllProjections();
    out_ = folders_->DocumentsDir() + "out/";
    std::filesystem::create_directories(out_);
    originals_ = Bytes({"A.PJN", "A.QM", "A.CS", "B.PJN", "B.CS"});
  }

  std::map<std::string, std::string> Bytes(std::initializer_list<const char*> names) {
    std::map<std::string, std::string> m;
    for (const char* n : names) m[n] = testsupport::ReadFileBytes(Doc(n));
    return m;
  }

  // A generator over A and B: 47 to 80, 48 to 0, 49 to its target-year coverage, the others flat; 2010 to
  // 2020; scenario S.
  void Fill(CS_TScenarioGenerator& g) {
    g.Files = {Doc("A.PJN"), Doc("B.PJN")};
    g.ScenarioName = "S";
    g.TargetYearText = "2020";
    g.IntervYearText = "2010";
    g.Folder = out_;
    g.FlatLineUncheckedInts = true;
    CS_TSGZuRNSheet& s = g.Sheet;
    const auto tick = [&](int iv, double target) {
      for (int r = 1; r <= s.GetMaxRow(); ++r)
        if (s.RowId[r] == iv && !g.Grid.IsMerged(r, 1)) {
          g.Grid.SetChecked(r, 1, true);
          s.GBSetNumberRC(r, 2, target);
        }
    };
    tick(47, 80);
    tick(48, 0);
    tick(49, 20 + 21);
  }

  std::string out_;
  std::map<std::string, std::string> originals_;
};

TEST_F(CSScenarioTest, OnlyProjectionFilesWithChildSurvivalAreTaken) {
  const std::string v1 = folders_->Root().WriteFile(
      "documents/v1.PJN", "Projection File Version 1.0\r\ntitle\r\n1 v1.QM\r\n15 v1.CS\r\n");
  const std::string v2 = folders_->Root().WriteFile(
      "documents/v2.PJN",
      "Projection File Version 2.0\r\nVersion 3.56\r\n15 a title, not a module\r\n1 v2.QM\r\n");
  const std::string other =
      folders_->Root().WriteFile("documents/other.PJN", "Something else\r\n15 x.CS\r\n");
  EXPECT_TRUE(PrjFileHasCS(Doc("A.PJN")));
  EXPECT_TRUE(PrjFileHasCS(v1));
  EXPECT_FALSE(PrjFileHasCS(v2));
  for (const std::string& bad : {other, Doc("missing.PJN")}) {
    presenter_->Expect(T(1364), GB_ButtonFirst, false, T(1360));
    EXPECT_FALSE(PrjFileHasCS(bad));
  }
  CS_TScenarioGenerator g;
  EXPECT_FALSE(g.ProcessEnabled());
  presenter_->QueueOpen({Doc("A.PJN"), v2});
  presenter_->Expect(v2 + " " + T(1825), GB_ButtonFirst, false, T(1360));
  g.AddPrjBtnClick();
  EXPECT_EQ(g.Files, std::vector<std::string>{Doc("A.PJN")});
  g.ScenarioName = "S";
  EXPECT_FALSE(g.ProcessEnabled());
  g.Folder = out_;
  EXPECT_TRUE(g.ProcessEnabled());
  g.RemoveFiles({0});
  EXPECT_FALSE(g.ProcessEnabled());
}

TEST_F(CSScenarioTest, EachProjectionIsSavedAsACopyWithTheScenarioCoverage) {
  CS_TScenarioGenerator g;
  Fill(g);
  ASSERT_EQ(g.Process(), 2);
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_EQ(Bytes({"A.PJN", "A.QM", "A.CS", "B.PJN", "B.CS"}), originals_);
  for (const char* name : {"S-A.PJN", "S-A.QM", "S-A.CS", "S-A.IV", "S-B.PJN", "S-B.CS"})
    EXPECT_TRUE(std::filesystem::exists(out_ + name)) << name;
  ASSERT_TRUE(ReadProjectionFile(out_ + "S-A.PJN"));
  const int p = GetGBFinalProj();
  EXPECT_EQ(GetGBPrjName(p), "A");
  EXPECT_EQ(GetCSCovTYIndex(p), 21);
  EXPECT_EQ(GetCSImpactBYIndex(p), 11);
  EXPECT_TRUE(GetCSCalcCovFromInputs(p).Empty());
  EXPECT_TRUE(GetCSProjectionValid(p));
  for (int k = 1; k <= GetCSFinalIndex(p); ++k) {
    const double ramp = k < 11 || k > 21 ? 30 : 30 + 5.0 * (k - 11);
    EXPECT_NEAR(GetCSCoverage(p, 47, 0, k), ramp, 1e-9) << k;
    EXPECT_EQ(GetCSCoverage(p, 48, 0, k), 40) << k;                                // target 0
    EXPECT_EQ(GetCSCoverage(p, 49, 0, k), 20 + k) << k;                            // target already reached
    EXPECT_EQ(GetCSCoverage(p, 42, 0, k), k >= 11 && k <= 21 ? 21 : 10 + k) << k;  // held flat
  }
  EXPECT_NEAR(GetCSCoverage(p, 47, 2, 16), 55, 1e-9);  // the age groups follow
}

TEST_F(CSScenarioTest, WhatProcessRefusesOrAsks) {
  CS_TScenarioGenerator g;
  Fill(g);
  // Names that would leave the folder, and years that are no numbers, stop everything.
  for (const char* name : {"../x", "a/b", "c\\d"}) {
    g.ScenarioName = name;
    presenter_->Expect(T(4002), GB_ButtonFirst, false, T(1360));
    EXPECT_EQ(g.Process(), 0) << name;
  }
  g.ScenarioName = "S";
  g.TargetYearText = "20x0";
  presenter_->Expect(T(4001), GB_ButtonFirst, false, T(1360));
  EXPECT_EQ(g.Process(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(out_));
  EXPECT_FALSE(std::filesystem::exists(folders_->DocumentsDir() + "x-A.PJN"));

  // Years outside a projection are said once per press; an existing copy is replaced only when allowed.
  g.TargetYearText = "2050";
  g.IntervYearText = "1990";
  presenter_->Expect(T(1895), GB_ButtonFirst, false, T(1576));
  presenter_->Expect(T(2146), GB_ButtonFirst, false, T(1576));
  ASSERT_EQ(g.Process(), 2);
  const std::string copyA = testsupport::ReadFileBytes(out_ + "S-A.CS");
  presenter_->Expect(out_ + "S-A.PJN " + T(4003), GB_ButtonSecond, false, T(1576));
  presenter_->Expect(out_ + "S-B.PJN " + T(4003), GB_ButtonFirst, false, T(1576));
  g.TargetYearText = "2020";
  g.IntervYearText = "2010";
  EXPECT_EQ(g.Process(), 1);
  EXPECT_EQ(testsupport::ReadFileBytes(out_ + "S-A.CS"), copyA);
  EXPECT_EQ(GetGBPrjDir(), folders_->DocumentsDir());  // the projection folder is left alone
}

TEST_F(CSScenarioTest, AFileWhoseChildSurvivalDidNotOpenIsSkippedAndSaid) {
  folders_->Root().WriteFile("documents/B.CS", "<Child Survival>\r\n<General>\r\nAnother title\r\n");
  CS_TScenarioGenerator g;
  Fill(g);
  presenter_->Expect(T(1363) + " " + Doc("B.CS"), GB_ButtonFirst, false, T(1360));
  presenter_->Expect(T(1363) + " " + Doc("B.CS") + ", " + T(1369), GB_ButtonFirst, false, T(1576));
  presenter_->Expect(Doc("B.PJN") + " " + T(4004), GB_ButtonFirst, false, T(1576));
  EXPECT_EQ(g.Process(), 1);
  EXPECT_TRUE(std::filesystem::exists(out_ + "S-A.PJN"));
  EXPECT_FALSE(std::filesystem::exists(out_ + "S-B.PJN"));
  EXPECT_EQ(GetGBFinalProj(), 0);
}

TEST_F(CSScenarioTest, TheScenarioFileReadsBackAndOlderFilesToo) {
  const std::string file = Doc("scenario.SGZuRN");
  {
    CS_TScenarioGenerator g;
    Fill(g);
    g.Sheet.GetSSData();
    g.WriteScenarioFile(file);
  }
  const std::vector<std::string> lines = testsupport::CrLfLines(testsupport::ReadFileBytes(file));
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[0], "<Scenario Generator ZuRN>");
  EXPECT_EQ(lines[3], "Version =  1.00");
  EXPECT_EQ(lines[7], "75");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "97  8.00000000000000E+0001"), lines.end());
  EXPECT_EQ(lines.back(), "</Scenario Generator ZuRN>");

  CS_TScenarioGenerator r;
  ASSERT_TRUE(r.ReadScenarioFile(file));
  EXPECT_EQ(r.Files, (std::vector<std::string>{Doc("A.PJN"), Doc("B.PJN")}));
  EXPECT_EQ(r.ScenarioName, "S");
  EXPECT_EQ(r.TargetYearText, "2020");
  EXPECT_EQ(r.IntervYearText, "2010");
  EXPECT_TRUE(r.FlatLineUncheckedInts);
  EXPECT_EQ(r.Sheet.SGIntBool[47], 1);
  EXPECT_EQ(r.Sheet.SGTYCoverage[47], 80);
  EXPECT_EQ(r.Sheet.SGIntBool[42], 0);
  EXPECT_EQ(r.SGZuRNFileName, file);
  r.Sheet.GetSSData();  // the table shows what was read
  EXPECT_EQ(r.Sheet.SGIntBool[49], 1);

  // An older file without the flat-line section leaves the option as it was.
  std::vector<std::string> older(lines.begin(), lines.end() - 5);
  older.push_back("</Scenario Generator ZuRN>");
  const std::string olderFile =
      folders_->Root().WriteFile("documents/older.SGZuRN", testsupport::JoinCrLf(older));
  CS_TScenarioGenerator o;
  o.FlatLineUncheckedInts = true;
  ASSERT_TRUE(o.ReadScenarioFile(olderFile));
  EXPECT_TRUE(o.FlatLineUncheckedInts);
  EXPECT_EQ(o.ScenarioName, "S");

  // A file that cannot be read changes nothing.
  std::vector<std::string> broken = lines;
  broken[7] = "many";
  const std::string brokenFile =
      folders_->Root().WriteFile("documents/broken.SGZuRN", testsupport::JoinCrLf(broken));
  o.ScenarioName = "kept";
  std::string reason;
  try {
    CS_TScenarioFileData d;
    ReadCSScenarioFile(brokenFile, o.List, d);
  } catch (const std::exception& e) {
    reason = e.what();
  }
  ASSERT_FALSE(reason.empty());
  presenter_->Expect(T(4005) + " " + brokenFile + "\n" + reason, GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(o.ReadScenarioFile(brokenFile));
  EXPECT_EQ(o.ScenarioName, "kept");
  EXPECT_EQ(o.SGZuRNFileName, olderFile);
}

}  // namespace
}  // namespace cseditorstest
