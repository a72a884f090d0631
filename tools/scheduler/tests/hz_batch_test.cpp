// The scheduler's batch end to end on two model countries with AIDS impact and an uncertainty analysis of
// five iterations each: the log, the extract files built from the shipped templates, the revised regions
// file, the uncertainty re-run of an out-of-date country only, failures of the tools, errors that stop the
// batch, and Cancel. The extract tool and the aggregate uncertainty are recording stand-ins here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "framework/batch_log.h"
#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "testsupport/test_env.h"
#include "tools/scheduler/hz_control.h"
#include "tools/scheduler/hz_tools.h"
#include "tools/uncertainty/hz_data.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_session.h"

namespace {

namespace fs = std::filesystem;

// The batch's log is read by planners: these tests run in the shipped dictionaries, and text n is what the
// loaded one says.
std::string T(int n) {
  return GetStr(n);
}

void LoadShippedTexts(const char* dictionary) {
  ASSERT_TRUE(LoadStrFile(testsupport::ShippedProgramFolder() + dictionary)) << dictionary;
}

// A curve file of one block, years 1995..2030.
std::string CurveText() {
  std::string t = "Curves\r\nCOUNT 3.0\r\n";
  for (int y = 1995; y <= 2030; ++y) {
    const double x = y - 1994;
    const double inc = 0.1 * x / 10 * std::exp(1 - x / 10);
    t += std::to_string(y) + "," + std::to_string(inc * 8) + "," + std::to_string(inc) + "\r\n";
  }
  return t + "==\r\n";
}

// The extract tool and the aggregate uncertainty as the batch sees them: each call is recorded with the
// files it was given, and writes the file it is to write.
struct FakeTools : THZBatchTools {
  std::vector<std::string> extractFiles, lists;
  std::string modRegions;
  int aggregates = 0;
  std::function<bool(const std::string&)> onExtract;
  std::function<bool()> onAggregate;
  bool RunExtract(const std::string& ExFile) override {
    extractFiles.push_back(testsupport::ReadFileBytes(ExFile));
    lists.push_back(GetHZExListCSVFN());
    if (onExtract && !onExtract(ExFile)) return false;
    std::ofstream(GetHZExListCSVFN()) << "list\r\n";
    return true;
  }
  bool RunAggregateUncertainty() override {
    ++aggregates;
    modRegions = testsupport::ReadFileBytes(GetHZModRegionsInputFName());
    if (onAggregate && !onAggregate()) return false;
    const std::string name = plat::ExtractFilePath(GetHZRegionsInputFName()) + "RegionalUncertainty.CSV";
    std::ofstream(name) << "regions\r\n";
    SetGBRegionsExportFName(name);
    return true;
  }
};

class HZBatchTest : public qmmoduletest::QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    LoadShippedTexts("ENGLISH.DCT");
    UseShippedQMFolder();
    testsupport::CopyShippedFolder(ProgramDir(), "UA");
    testsupport::CopyShippedFolder(ProgramDir(), "Scheduler");
    std::ofstream(Doc("Model.HQN"), std::ios::binary) << CurveText();
    for (const char* name : {"Alpha", "Beta"}) {
      const int p = NewProjection(name, 2000, 2020, {GB_ModAIDSImpact});
      ASSERT_EQ(p, 1);
      FillInputs(p);
      SetQMPrevIncID(p, 1);
      for (int y = 1; y <= GetQMFinalIndex(p); ++y) SetQMIncidenceInput(p, y, 0.5);
      ASSERT_TRUE(SaveProjection(p));
      TUASession s;
      ASSERT_TRUE(s.Open());
      SetUAHQNFileName(1, Doc("Model.HQN"));
      ASSERT_TRUE(s.Process(5));
      s.WriteUA();
      s.Close();
      CloseProjection(1);
    }
    regions_ = Doc("Regions.CSV");
    WriteRegions({"\"East, Coast\",1,Alpha," + Doc("Alpha.PJN"), "\"East, Coast\",2,Beta," + Doc("Beta.PJN"),
                  // Alpha again: checked and extracted once, kept twice in the revised regions file.
                  "\"East, Coast\",3,Alpha," + Doc("Alpha.PJN"),
                  // A country without files: logged and left out.
                  "West,4,Gamma," + Doc("Gamma.PJN")});
    c_.Create();
    c_.Tools = &tools_;
    c_.SetRegionsInputFile(regions_);
    c_.TimeOfDayChanged(HZNow());
  }
  void TearDown() override {
    FreeAllUAData();
    QMModuleTest::TearDown();
  }
  void WriteRegions(const std::vector<std::string>& lines) {
    std::ofstream f(regions_, std::ios::binary);
    f << "Region,Code,Country,Projection\r\n";
    for (const std::string& l : lines) f << l << "\r\n";
  }
  // Makes file a older than file b by a minute.
  static void MakeOlder(const std::string& a, const std::string& b) {
    fs::last_write_time(a, fs::last_write_time(b) - std::chrono::minutes(1));
  }
  std::vector<std::string> LogLines() const {
    return testsupport::CrLfLines(testsupport::ReadFileBytes(Doc(HZLogName)));
  }
  // The log lines without their date field.
  std::vector<std::string> LogEntries() const {
    std::vector<std::string> v;
    const auto lines = LogLines();
    for (size_t i = 2; i < lines.size(); ++i) v.push_back(lines[i].substr(0, lines[i].rfind(',')));
    return v;
  }
  std::string Date() const { return FormatHZLogDate(plat::Now()); }

  FakeTools tools_;
  THZControl c_;
  std::string regions_;
};

TEST_F(HZBatchTest, RunsTheWholeBatchOverTwoCountries) {
  // Alpha's analysis is out of date and is run again; Beta's is newer than its projection and stays.
  MakeOlder(Doc("Alpha.UA"), Doc("Alpha.PJN"));
  MakeOlder(Doc("Beta.PJN"), Doc("Beta.UA"));
  const std::string betaUA = testsupport::ReadFileBytes(Doc("Beta.UA"));
  const plat::ScopedFixedClock fixed({2026, 12, 15, 10, 0, 0});
  std::vector<std::string> display;
  c_.AddLineToLogDisplay = [&](const std::string& l) { display.push_back(l); };
  bool flagDuringExtract = false;
  tools_.onExtract = [&](const std::string&) {
    flagDuringExtract = GetGBHalvSchedActive();
    return true;
  };

  c_.RunHalvSchedBtnClick();

  const auto lines = LogLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], Date() + "  " + T(2918) + " 3.56    " + T(2919) + "  " + regions_);
  EXPECT_EQ(lines[1], T(3076) + "," + T(3081) + "," + T(3080) + "," + T(3077));
  const std::string na = T(3123) + "," + T(3123);
  EXPECT_EQ(
      LogEntries(),
      (std::vector<std::string>{
          // Each missing file named, the message quoted for its comma.
          "\"Projection file " + Doc("Gamma.PJN") + ": not found, so the line is skipped.\",Gamma,West",
          "\"Demography file " + Doc("Gamma.QM") + ": not found, so the line is skipped.\",Gamma,West",
          "\"AIDS-impact file " + Doc("Gamma.OKU") + ": not found, so the line is skipped.\",Gamma,West",
          "\"Uncertainty analysis file " + Doc("Gamma.UA") +
              ": not found, so the line is skipped.\",Gamma,West",
          // A region with a comma keeps its column.
          T(3086) + ",Alpha,\"East, Coast\"",
          T(3091) + "  " + Doc(HZDemListName) + "," + na,
          T(3090) + "  " + Doc(HZAIDSListName) + "," + na,
          T(3092) + "  " + Doc(HZUAListName) + "," + na,
          T(3104) + "  " + Doc("RegionalUncertainty.CSV") + "," + na,
          T(3099) + "  Process Time: 0 minutes 0 seconds," + na,
      }));
  EXPECT_EQ(display.front(), lines[0]);
  EXPECT_EQ(display[5], T(3086) + "  Alpha  East, Coast  " + Date());
  EXPECT_EQ(display.back(), T(3099) + "  Process Time: 0 minutes 0 seconds  " + Date());

  // The three extract files: the templates with the two countries' projections in place of the template's
  // one, in list order.
  ASSERT_EQ(tools_.extractFiles.size(), 3u);
  const char* templates[] = {HZDemTemplateName, HZAIDSTemplateName, HZUATemplateName};
  for (int i = 0; i < 3; ++i) {
    auto expected =
        testsupport::CrLfLines(testsupport::ReadFileBytes(ProgramDir() + "Scheduler/" + templates[i]));
    ASSERT_EQ(expected[9], "1");
    expected[9] = "2";
    expected[11] = Doc("Alpha.PJN");
    expected.insert(expected.begin() + 12, Doc("Beta.PJN"));
    EXPECT_EQ(tools_.extractFiles[i], testsupport::JoinCrLf(expected)) << templates[i];
  }
  EXPECT_EQ(tools_.lists,
            (std::vector<std::string>{Doc(HZDemListName), Doc(HZAIDSListName), Doc(HZUAListName)}));
  EXPECT_TRUE(flagDuringExtract);
  // The revised regions file keeps both of Alpha's lines and leaves Gamma out.
  EXPECT_EQ(tools_.modRegions, "Region,Code,Country,Projection\r\n\"East, Coast\",1,Alpha," +
                                   Doc("Alpha.PJN") + "\r\n\"East, Coast\",2,Beta," + Doc("Beta.PJN") +
                                   "\r\n\"East, Coast\",3,Alpha," + Doc("Alpha.PJN") + "\r\n");
  // Results kept, temporaries gone.
  for (const char* kept : {HZDemListName, HZAIDSListName, HZUAListName, "RegionalUncertainty.CSV", HZLogName})
    EXPECT_TRUE(fs::exists(Doc(kept))) << kept;
  for (const char* gone : {HZDemExtractName, HZAIDSExtractName, HZUAExtractName, HZModRegionsName})
    EXPECT_FALSE(fs::exists(Doc(gone))) << gone;
  // Alpha's analysis was written again (five iterations), Beta's was not touched.
  EXPECT_GE(fs::last_write_time(Doc("Alpha.UA")), fs::last_write_time(Doc("Alpha.PJN")));
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("Beta.UA")), betaUA);
  // The batch state is restored.
  EXPECT_FALSE(GetGBHalvSchedActive());
  EXPECT_FALSE(c_.InProcess);
  EXPECT_EQ(c_.StatusText, 3209);
  EXPECT_EQ(GetGBFinalProj(), 0);

  // A second batch appends to the log: two empty lines and a new header.
  c_.RunHalvSchedBtnClick();
  const auto again = LogLines();
  ASSERT_GT(again.size(), lines.size() + 4);
  EXPECT_EQ(again[lines.size()], "");
  EXPECT_EQ(again[lines.size() + 1], "");
  EXPECT_EQ(again[lines.size() + 2], lines[0]);
  // Both analyses are current now (the batch's own saves of recalculated results changed no input): the
  // second batch runs none of them again.
  for (size_t i = lines.size(); i < again.size(); ++i) EXPECT_NE(again[i].rfind(T(3086), 0), 0u) << again[i];
}

TEST_F(HZBatchTest, TheProgramsToolsWriteTheResultListsAndTheRegionalExport) {
  MakeOlder(Doc("Alpha.UA"), Doc("Alpha.PJN"));
  MakeOlder(Doc("Beta.PJN"), Doc("Beta.UA"));
  const auto tools = MakeHZBatchTools(c_);
  c_.Tools = tools.get();
  const plat::ScopedFixedClock fixed({2026, 12, 15, 10, 0, 0});
  c_.RunHalvSchedBtnClick();
  const std::string na = T(3123) + "," + T(3123);
  const auto entries = LogEntries();
  const std::string exportName = Doc("RegionalUncertainty.CSV");
  EXPECT_EQ(std::vector<std::string>(entries.begin() + 4, entries.end()),
            (std::vector<std::string>{
                T(3086) + ",Alpha,\"East, Coast\"",
                T(3091) + "  " + Doc(HZDemListName) + "," + na,
                T(3090) + "  " + Doc(HZAIDSListName) + "," + na,
                T(3092) + "  " + Doc(HZUAListName) + "," + na,
                T(3104) + "  " + exportName + "," + na,
                T(3099) + "  Process Time: 0 minutes 0 seconds," + na,
            }));
  // Each result list holds both countries; the export holds the region's bounds.
  for (const char* list : {HZDemListName, HZAIDSListName, HZUAListName}) {
    const std::string text = testsupport::ReadFileBytes(Doc(list));
    EXPECT_NE(text.find("Alpha"), std::string::npos) << list;
    EXPECT_NE(text.find("Beta"), std::string::npos) << list;
  }
  const auto exported = testsupport::CrLfLines(testsupport::ReadFileBytes(exportName));
  ASSERT_GT(exported.size(), 2u);
  // The region named with a comma stays one quoted column.
  EXPECT_EQ(exported[2].rfind("\"East, Coast\",", 0), 0u) << exported[2];
  for (const char* gone : {HZDemExtractName, HZAIDSExtractName, HZUAExtractName, HZModRegionsName})
    EXPECT_FALSE(fs::exists(Doc(gone))) << gone;
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_FALSE(GetGBHalvSchedActive());
}

TEST_F(HZBatchTest, FailedToolsAreLoggedAsFailuresAndProcessTimeIsTheClocks) {
  MakeOlder(Doc("Alpha.PJN"), Doc("Alpha.UA"));
  MakeOlder(Doc("Beta.PJN"), Doc("Beta.UA"));
  plat::DateTime now{2026, 12, 15, 10, 0, 0};
  plat::SetClock([&] { return now; });
  tools_.onExtract = [&](const std::string& ex) {
    now.minute = 3;
    now.second = 7;
    if (ex == Doc(HZAIDSExtractName)) throw plat::EInOutError("disk full");
    return ex != Doc(HZUAExtractName);
  };
  tools_.onAggregate = [] { return false; };
  c_.RunHalvSchedBtnClick();
  plat::SetClock({});
  const std::string na = T(3123) + "," + T(3123);
  const auto entries = LogEntries();
  EXPECT_EQ(std::vector<std::string>(entries.begin() + 4, entries.end()),
            (std::vector<std::string>{
                T(3091) + "  " + Doc(HZDemListName) + "," + na,
                "disk full," + na,
                T(4512) + "  " + Doc(HZAIDSListName) + "," + na,
                T(4512) + "  " + Doc(HZUAListName) + "," + na,
                T(4513) + "," + na,
                T(3099) + "  Process Time: 3 minutes 7 seconds," + na,
            }));
}

TEST_F(HZBatchTest, AnErrorThatStopsTheBatchIsLoggedAndTheStateRestored) {
  MakeOlder(Doc("Alpha.PJN"), Doc("Alpha.UA"));
  MakeOlder(Doc("Beta.PJN"), Doc("Beta.UA"));
  const std::string na = T(3123) + "," + T(3123);
  const struct {
    const char* what;
    std::function<void()> arrange;
    size_t extractsRun;
  } cases[] = {
      {"missing template", [&] { fs::remove(ProgramDir() + "Scheduler/" + HZAIDSTemplateName); }, 0},
      {"unreadable regions file", [&] { fs::remove(regions_); }, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    k.arrange();
    tools_.extractFiles.clear();
    fs::remove(Doc(HZLogName));
    // A timed run: the timer must run again afterwards.
    plat::DateTime now{2026, 12, 15, 14, 0, 0};
    plat::SetClock([&] { return now; });
    c_.TimeOfDayChanged("02:00 PM");
    c_.FrequencyChanged(HZDailyMonSun());
    c_.RunHalvSchedBtnClick();
    c_.Timer1Timer();
    plat::SetClock({});
    EXPECT_EQ(tools_.extractFiles.size(), k.extractsRun);
    const auto entries = LogEntries();
    ASSERT_GE(entries.size(), 2u);
    // The error's text holds quotes: the field is quoted.
    const std::string error = GetDelimitedField(entries[entries.size() - 2], ',', 1);
    EXPECT_EQ(error.rfind(T(4510) + "  Cannot open file \"", 0), 0u) << error;
    EXPECT_EQ(entries.back(), T(4511) + "  Process Time: 0 minutes 0 seconds," + na);
    EXPECT_FALSE(GetGBHalvSchedActive());
    EXPECT_FALSE(c_.InProcess);
    EXPECT_TRUE(c_.TimerEnabled);
    EXPECT_EQ(GetGBFinalProj(), 0);
    for (const char* gone : {HZDemExtractName, HZAIDSExtractName, HZUAExtractName, HZModRegionsName})
      EXPECT_FALSE(fs::exists(Doc(gone))) << gone;
    // Messages reach the user again, not the log.
    presenter_->Expect("after", GB_ButtonFirst, false, "caption");
    GBMessageDlg("after", "caption", GB_mkOk);
  }
}

TEST_F(HZBatchTest, AProjectionTheUserHasOpenIsNeverTouched) {
  ASSERT_TRUE(ReadProjectionFile(Doc("Beta.PJN")));
  presenter_->Expect(T(4516), GB_ButtonFirst, false, T(1576));
  c_.RunHalvSchedBtnClick();
  EXPECT_FALSE(fs::exists(Doc(HZLogName)));
  EXPECT_EQ(GetGBFinalProj(), 1);
  GB_TPrjFileRec rec;
  GetGBPrjFile(1, rec);
  EXPECT_EQ(rec.FName, Doc("Beta.PJN"));
}

TEST_F(HZBatchTest, CancelSkipsTheRemainingStepsAndLogsIt) {
  MakeOlder(Doc("Alpha.PJN"), Doc("Alpha.UA"));
  MakeOlder(Doc("Beta.PJN"), Doc("Beta.UA"));
  tools_.onExtract = [&](const std::string&) {
    EXPECT_FALSE(c_.CancelBtnClick());
    return true;
  };
  const plat::ScopedFixedClock fixed({2026, 12, 15, 10, 0, 0});
  c_.RunHalvSchedBtnClick();
  EXPECT_EQ(tools_.extractFiles.size(), 1u);
  EXPECT_EQ(tools_.aggregates, 0);
  const auto entries = LogEntries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back(), T(2929) + "  Process Time: 0 minutes 0 seconds," + T(3123) + "," + T(3123));
  for (const char* gone : {HZDemExtractName, HZAIDSExtractName, HZUAExtractName, HZModRegionsName})
    EXPECT_FALSE(fs::exists(Doc(gone))) << gone;
  EXPECT_FALSE(GetGBHalvSchedActive());
  EXPECT_TRUE(c_.ProcessCancelled);
}

TEST_F(HZBatchTest, CancelDuringAnUncertaintyRerunStopsItAndDropsTheCountry) {
  MakeOlder(Doc("Alpha.UA"), Doc("Alpha.PJN"));
  MakeOlder(Doc("Beta.UA"), Doc("Beta.PJN"));
  const std::string alphaUA = testsupport::ReadFileBytes(Doc("Alpha.UA"));
  // Cancel is seen while the first analysis runs (its projection is open then).
  c_.ProcessMessages = [&] {
    if (GetGBFinalProj() > 0 && c_.InProcess) c_.CancelBtnClick();
  };
  const plat::ScopedFixedClock fixed({2026, 12, 15, 10, 0, 0});
  c_.RunHalvSchedBtnClick();
  const auto entries = LogEntries();
  const std::string na = T(3123) + "," + T(3123);
  EXPECT_EQ(std::vector<std::string>(entries.begin() + 4, entries.end()),
            (std::vector<std::string>{
                T(3208) + T(3098) + ",Alpha,\"East, Coast\"",
                T(2929) + "  Process Time: 0 minutes 0 seconds," + na,
            }));
  EXPECT_TRUE(tools_.extractFiles.empty());
  EXPECT_EQ(tools_.aggregates, 0);
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("Alpha.UA")), alphaUA);
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_EQ(c_.StatusText, 3209);
}

// A French planner reads the whole log in French: the missing files, the date and the process time.
TEST_F(HZBatchTest, AFrenchBatchWritesItsLogInFrench) {
  LoadShippedTexts("FRENCH.DCT");
  c_.Create();
  c_.SetRegionsInputFile(regions_);
  EXPECT_EQ(c_.TimeOfDay.Text, "Maintenant");
  std::vector<std::string> display;
  c_.AddLineToLogDisplay = [&](const std::string& l) { display.push_back(l); };
  const plat::ScopedFixedClock fixed({2026, 12, 17, 1, 51, 0});
  c_.RunHalvSchedBtnClick();
  const auto lines = LogLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0],
            "17 décembre 2026  01:51  Version de Halvorin 3.56    Fichier des régions :  " + regions_);
  EXPECT_EQ(lines[1], "Message,Pays,Région,Date et heure");
  EXPECT_EQ(lines[2], "Fichier de projection " + Doc("Gamma.PJN") +
                          " : introuvable ; la ligne est ignorée.,Gamma,West,17 décembre 2026  01:51");
  EXPECT_EQ(lines.back(),
            "Traitement par lots terminé  Durée du traitement : 0 minutes 0 secondes,s.o.,s.o.,17 décembre "
            "2026  01:51");
  EXPECT_EQ(
      display.back(),
      "Traitement par lots terminé  Durée du traitement : 0 minutes 0 secondes  17 décembre 2026  01:51");
  // A second batch, cancelled while it runs Alpha's analysis again, appends its lines.
  MakeOlder(Doc("Alpha.UA"), Doc("Alpha.PJN"));
  c_.ProcessMessages = [&] {
    if (GetGBFinalProj() > 0 && c_.InProcess) c_.CancelBtnClick();
  };
  c_.RunHalvSchedBtnClick();
  const auto all = LogLines();
  EXPECT_NE(
      std::find(
          all.begin(), all.end(),
          "\"La relance de l'analyse d'incertitude a été annulée, le pays est donc exclu.\",Alpha,\"East, "
          "Coast\",17 décembre 2026  01:51"),
      all.end());
  // French sets a blank before a colon and a semicolon: no word or name runs into one (a time of day's
  // colon stands between digits).
  const std::regex glued("[^ 0-9][:;]");
  for (const std::string& l : all) {
    EXPECT_FALSE(std::regex_search(l, glued)) << l;
    for (const char* english : {" for ", "Process Time", "December", " AM", " PM"})
      EXPECT_EQ(l.find(english), std::string::npos) << l;
  }
}

}  // namespace
