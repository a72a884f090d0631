// The module files of a projection on disk, with the real modules. A save of six modules (demography,
// intervention list, family planning, AIDS impact, PMTCT and child survival) failing, or the program dying,
// at every step on the disk: what is left opens as the projection saved before, as the one being saved, or
// with every module marked to be calculated again and a message; never with results shown as calculated
// beside inputs of another save, and no temporary file of the dead save survives the next open. A module
// file that is missing leaves its module out alike for every module.

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/engine/mt_calc.h"
#include "modules/childsurvival/handler/tests/cs_handler_fixture.h"
#include "modules/demography/files/qm_file_blocks.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "platform/core/atomic_file.h"
#include "platform/core/number_text.h"
#include "testsupport/aside_file_system.h"
#include "testsupport/exact_fixed_text.h"
#include "testsupport/faulty_file_system.h"
#include "testsupport/unsynced_file_system.h"

namespace {

namespace fs = std::filesystem;
using cshandlertest::T;
using testsupport::FaultyFileSystem;

// Answers every dialog with its first button and keeps the texts.
class RecordingPresenter : public GB_IMessagePresenter, public GB_IFileDialogs {
public:
  GB_TTaskDialogAnswer ShowTaskDialog(const GB_TTaskDialogRequest& request) override {
    texts.push_back(request.Text);
    return GB_TTaskDialogAnswer{GB_ButtonFirst, false};
  }
  bool ChooseProjection(const GB_TProjectionChoiceRequest&, int&) override { return false; }
  bool OpenFile(const GB_TFileDialogRequest&, std::vector<std::string>&) override { return false; }
  bool SaveFile(const GB_TFileDialogRequest&, std::string&) override { return false; }
  std::vector<std::string> texts;
};

// The real file system without its syncs, under the faulty one: what a step does to the disk is the same,
// and the hundreds of saves stay quick.
using testsupport::UnsyncedFileSystem;

using TFiles = std::map<std::string, std::string>;  // name -> bytes

class ModuleFilesTest : public cshandlertest::CSHandlerTest {
protected:
  void SetUp() override {
    CSHandlerTest::SetUp();
    UseShippedTables();
    UseShippedQMFolder();  // the shipped HIV patterns: the AIDS-impact module calculates on them
  }

  // The files of the projection as they lie in the documents folder.
  TFiles Files() const {
    TFiles files;
    for (const auto& e : fs::directory_iterator(docs_))
      if (e.is_regular_file()) files[e.path().filename().string()] = testsupport::ReadFileBytes(e.path());
    return files;
  }
  void PutFiles(const TFiles& files) {
    for (const auto& e : fs::directory_iterator(docs_)) fs::remove_all(e.path());
    for (const auto& [name, bytes] : files) {
      std::ofstream out(Doc(name), std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
  }

  // Projection 1, "Six": model country A from the country tables, with AIDS impact and PMTCT beside.
  void NewSixModuleProjection() {
    ASSERT_EQ(NewCountryProjection("Six", "Model country A (high fertility)", 2015, 2020,
                                   {GB_ModFamilyPlanning, GB_ModAIDSImpact, GB_ModPMTCT, GB_ModChildSurvival}),
              1);
    const std::set<int> six = {1, 2, 3, 4, 8, 15};
    for (int m = 1; m <= GB_MaxModules; ++m) ASSERT_EQ(IsModuleActive(1, m), six.count(m) == 1) << m;
  }

  // Every module of slot p calculated.
  void Calculate(int p) {
    ASSERT_TRUE(QMCalcDriver(true, 0));
    ASSERT_TRUE(ZRCalcDriver(true, 0));
    ASSERT_TRUE(MTCalcDriver(true));
    ASSERT_TRUE(GetQMProjectionValid(p) && VKData(p).ProjectionValid && GetZRProjectionValid(p) &&
                GetMTProjectionValid(p) && GetCSProjectionValid(p));
  }
  static std::map<int, bool> Valid(int p) {
    // The demography's results read standing: with child survival it is calculated again all the same.
    return {{1, GetQMProjectionValid(p) || GetQMResultsAsRead(p)},
            {3, VKData(p).ProjectionValid},
            {4, GetZRProjectionValid(p)},
            {8, GetMTProjectionValid(p)},
            {15, GetCSProjectionValid(p)}};
  }

  // Every module's inputs changed a little, as the editors would change them.
  static void ChangeInputs(int p) {
    for (int t = 1; t <= GetQMFinalIndex(p); ++t) {
      SetQMLE(p, t, 1, GetQMLE(p, t, 1) + 1);
      VKData(p).PACInputs(1, t) += 1;
      ZRData(p).HospitalBeds[t] += 100;
      MTData(p).STDInputVar(1, t) += 1;
      for (int a = 0; a <= 5; ++a) SetCSCoverage(p, 42, a, t, std::min(95.0, GetCSCoverage(p, 42, a, t) + 2));
    }
    SetQMDataChanged(p, true);
    VKData(p).DataChanged = true;
    ZRData(p).DataChanged = true;
    MTData(p).DataChanged = true;
    SetCSDataChanged(p, true);
    NotifyModuleChanged(p, 0);
  }
};

TEST_F(ModuleFilesTest, AFailureOrDeathAtEveryStepLeavesTheOldOrTheNewProjectionOrOneMarkedToCalculate) {
  ASSERT_NO_FATAL_FAILURE(NewSixModuleProjection());
  UnsyncedFileSystem unsynced;
  Calculate(1);
  ASSERT_TRUE(SaveProjection(1));
  const TFiles before = Files();
  ChangeInputs(1);
  Calculate(1);
  ASSERT_TRUE(SaveProjection(1));
  const TFiles after = Files();
  // Every file of the modules that hold results differs between the two saves.
  ASSERT_EQ(before.size(), after.size());
  for (const char* name : {"Six.QM", "Six.QMP", "Six.VK4", "Six.OKU", "Six.MT", "Six.CS", "Six.PJN"})
    ASSERT_FALSE(before.at(name) == after.at(name)) << name;

  // Opened beside the projection in memory (slot 2), what lies on disk: every module marked calculated
  // belongs with what is beside it. Answers the modules' valid flags and the texts shown.
  const auto open = [&](const std::string& step, std::vector<std::string>& texts) {
    RecordingPresenter opened;
    GB_TScopedPresenter scoped(&opened, &opened);
    std::map<int, bool> valid;
    EXPECT_TRUE(ReadProjectionFile(Doc("Six.PJN"))) << step;
    EXPECT_EQ(GetGBFinalProj(), 2) << step;
    if (GetGBFinalProj() == 2) valid = Valid(2);
    CloseProjection(2);
    texts = opened.texts;
    return valid;
  };
  // Each of the two saves opens with every module calculated, and quietly.
  for (const TFiles* files : {&before, &after}) {
    PutFiles(*files);
    std::vector<std::string> texts;
    for (const auto& [m, v] : open("a whole save", texts)) EXPECT_TRUE(v) << "module " << m;
    EXPECT_TRUE(texts.empty());
  }

  // The save under test: the changed projection saved over the files of the save before.
  FaultyFileSystem disk;
  PutFiles(before);
  ASSERT_TRUE(SaveProjection(1));
  ASSERT_TRUE(Files() == after);
  const std::vector<FaultyFileSystem::Step> steps = disk.Steps();
  disk.Reset();

  int oldOnes = 0, newOnes = 0, mixed = 0;
  for (int k = 1; k <= static_cast<int>(steps.size()); ++k) {
    for (bool dies : {false, true}) {
      const std::string step = (dies ? "dies at " : "fails at ") + FaultyFileSystem::Describe(steps[k - 1]);
      PutFiles(before);
      RecordingPresenter messages;
      bool saved = false;
      {
        GB_TScopedPresenter scoped(&messages, &messages);
        if (dies)
          disk.DieAt(k);
        else
          disk.FailAt(k, steps[k - 1].op == FaultyFileSystem::Op::Write ? ENOSPC : EIO);
        saved = SaveProjection(1);
        disk.Reset();
      }
      // A failure is told; a save told nothing is whole.
      EXPECT_EQ(saved, messages.texts.empty()) << step;

      // Every file on disk is whole: the one of the save before or the one of this save.
      TFiles left = Files();
      bool temporaries = false;
      int olds = 0, news = 0;
      for (auto it = left.begin(); it != left.end();) {
        const auto& [name, bytes] = *it;
        if (plat::TemporaryFileTarget(name) != "") {
          temporaries = true;
          it = left.erase(it);
          continue;
        }
        const bool wasOld = before.count(name) && before.at(name) == bytes;
        const bool isNew = after.count(name) && after.at(name) == bytes;
        EXPECT_TRUE(wasOld || isNew) << step << ": " << name;
        if (wasOld && !isNew) ++olds;
        if (isNew && !wasOld) ++news;
        ++it;
      }
      const bool isMixed = olds > 0 && news > 0;
      if (left == before) ++oldOnes;
      if (left == after) ++newOnes;
      if (isMixed) ++mixed;
      // The two whole saves open as shown above; what else is left is opened.
      if (left == before || left == after) {
        if (!temporaries) continue;
      }
      std::vector<std::string> texts;
      const std::map<int, bool> valid = open(step, texts);
      if (isMixed) {
        // Files of two saves: said, and every module is marked to be calculated again.
        for (const auto& [m, v] : valid) EXPECT_FALSE(v) << step << ": module " << m << " marked calculated";
        ASSERT_FALSE(texts.empty()) << step;
        EXPECT_EQ(texts.back().rfind(T(4882), 0), 0u) << step << ": " << texts.back();
      } else {
        // The files of one save, the demography's population file perhaps removed already: the results of
        // that save, but the demography's only with its population file.
        for (const auto& [m, v] : valid) EXPECT_EQ(v, m != 1 || left.count("Six.QMP") == 1) << step << m;
        for (const std::string& t : texts) EXPECT_EQ(t.find(T(4882)), std::string::npos) << step;
      }
      for (const auto& [name, bytes] : Files())
        EXPECT_EQ(plat::TemporaryFileTarget(name), "") << step << ": " << name << " left after the open";
    }
  }
  EXPECT_GT(oldOnes, 0);
  EXPECT_GT(newOnes, 0);
  EXPECT_GT(mixed, 0);
}

// Safe motherhood and the health-system core save through the projection's save like the other modules:
// their files are written and made durable before any file is put in place, a death before that point
// leaves every file of the save before, and the projection file holds their fingerprints.
TEST_F(ModuleFilesTest, SafeMotherhoodAndTheHealthSystemCoreJoinTheSave) {
  for (const char* folder : {"sm", "OQ", "TagIndex"}) testsupport::CopyShippedFolder(ProgramDir(), folder);
  ASSERT_EQ(NewProjection("Both", 2015, 2020,
                          {GB_ModSafeMotherhood, GB_ModInterventionList, GB_ModHealthSystemCore}),
            1);
  ASSERT_TRUE(IsModuleActive(1, GB_ModSafeMotherhood) && IsModuleActive(1, GB_ModHealthSystemCore));
  UnsyncedFileSystem unsynced;
  ASSERT_TRUE(SaveProjection(1));
  const TFiles before = Files();
  SetSMMNPIMMRSEEditData(1, 1, GetSMMNPIMMRSEEditData(1, 1) + 1);
  SetOQAvgHouseholdSize(1, 2, GetOQAvgHouseholdSize(1, 2) + 1);
  SetSMDataChanged(1, true);
  NotifyModuleChanged(1, 0);

  FaultyFileSystem disk;
  ASSERT_TRUE(SaveProjection(1));
  const TFiles after = Files();
  for (const char* name : {"Both.SM", "Both.OQ", "Both.PJN"}) {
    ASSERT_EQ(before.count(name), 1u) << name;
    EXPECT_FALSE(before.at(name) == after.at(name)) << name;
  }
  const std::vector<FaultyFileSystem::Step> steps = disk.Steps();
  disk.Reset();
  const auto firstRename = std::find_if(steps.begin(), steps.end(), [](const FaultyFileSystem::Step& s) {
    return s.op == FaultyFileSystem::Op::Rename;
  });
  ASSERT_NE(firstRename, steps.end());
  std::set<std::string> placed;
  for (auto it = firstRename; it != steps.end(); ++it) {
    EXPECT_TRUE(it->op == FaultyFileSystem::Op::Rename || it->op == FaultyFileSystem::Op::SyncFolder ||
                it->op == FaultyFileSystem::Op::Remove)
        << FaultyFileSystem::Describe(*it) << " after the first file was put in place";
    if (it->op == FaultyFileSystem::Op::Rename) placed.insert(fs::path(it->to).filename().string());
  }
  for (const char* name : {"Both.SM", "Both.OQ", "Both.PJN"}) EXPECT_EQ(placed.count(name), 1u) << name;
  for (int id : {GB_ModSafeMotherhood, GB_ModHealthSystemCore})
    EXPECT_NE(after.at("Both.PJN").find("0 CRC-32 " + std::to_string(id) + " "), std::string::npos) << id;

  // A death at any step before the first file is put in place leaves the save before.
  const int prepared = static_cast<int>(firstRename - steps.begin());
  for (int k = 1; k <= prepared; ++k) {
    PutFiles(before);
    RecordingPresenter messages;
    {
      GB_TScopedPresenter scoped(&messages, &messages);
      disk.DieAt(k);
      SaveProjection(1);
      disk.Reset();
    }
    TFiles left = Files();
    for (auto it = left.begin(); it != left.end();)
      it = plat::TemporaryFileTarget(it->first) != "" ? left.erase(it) : std::next(it);
    // The demography's population file may be removed already, as in the six-module test above.
    left.erase("Both.QMP");
    TFiles kept = before;
    kept.erase("Both.QMP");
    EXPECT_TRUE(left == kept) << "dies at " << FaultyFileSystem::Describe(steps[k - 1]);
  }
}

// The files of a save are made durable on other threads while the next ones are written. A file that could
// not be made durable is reported as one that could not be written (and, for a module's file, the projection
// as not saved completely), with nothing replaced and the projection still marked changed.
TEST_F(ModuleFilesTest, AFileNotMadeDurableIsToldAndReplacesNothing) {
  ASSERT_EQ(NewProjection("Aside", 2015, 2020, {GB_ModFamilyPlanning}), 1);
  ASSERT_TRUE(SaveProjection(1));
  const TFiles before = Files();
  struct Case {
    const char* failing;
    const char* file;
    bool moduleFile;
  };
  for (const Case& c : {Case{".Aside.QM.", "Aside.QM", true}, Case{".Aside.PJN.", "Aside.PJN", false}}) {
    SetQMDataChanged(1, true);
    NotifyModuleChanged(1, 0);
    RecordingPresenter messages;
    {
      testsupport::AsideSyncingFileSystem disk;
      disk.failing = c.failing;
      GB_TScopedPresenter scoped(&messages, &messages);
      EXPECT_FALSE(SaveProjection(1)) << c.file;
      EXPECT_GT(disk.SyncsAside(), 2) << c.file;
      EXPECT_EQ(disk.Renames(), 0) << c.file;
    }
    std::vector<std::string> expected = {T(1381) + " " + Doc(c.file)};
    if (c.moduleFile) expected.push_back(T(1379) + " " + Doc("Aside.PJN"));
    EXPECT_EQ(messages.texts, expected) << c.file;
    EXPECT_TRUE(Files() == before) << c.file;  // no temporary file either
    EXPECT_TRUE(GetGBDataChanged(1)) << c.file;
  }
}

// A save whose files are all in place but whose folder the disk did not confirm (its entries could not be
// made durable, after any of the renames) is not reported as done: the user is told that the disk did not
// confirm the files (text 5005 and the folder), the projection stays changed, and a save on a sound disk
// then succeeds. The files in place are those of the save.
TEST_F(ModuleFilesTest, AFolderTheDiskDoesNotConfirmIsToldAndTheProjectionStaysChanged) {
  ASSERT_EQ(NewProjection("Sync", 2015, 2020, {GB_ModFamilyPlanning}), 1);
  FillInputs(1);
  std::vector<FaultyFileSystem::Step> steps;
  {
    FaultyFileSystem disk;
    ASSERT_TRUE(SaveProjection(1));
    steps = disk.Steps();
  }
  const TFiles saved = Files();
  std::vector<int> folderSyncs;  // the calls, counted from 1, that make the folder durable
  for (size_t k = 0; k < steps.size(); ++k)
    if (steps[k].op == FaultyFileSystem::Op::SyncFolder) folderSyncs.push_back(static_cast<int>(k) + 1);
  ASSERT_GE(folderSyncs.size(), 3u);  // one after each file put in place
  const std::string folder = docs_.substr(0, docs_.size() - 1);
  struct Case {
    const char* what;
    std::function<void(FaultyFileSystem&)> fail;
  } cases[] = {
      {"the last", [&](FaultyFileSystem& d) { d.FailAt(folderSyncs.back(), EIO); }},
      {"the first", [&](FaultyFileSystem& d) { d.FailAt(folderSyncs.front(), EIO); }},
      {"every one",
       [](FaultyFileSystem& d) {
         d.FailWhen([](const FaultyFileSystem::Step& s) { return s.op == FaultyFileSystem::Op::SyncFolder; },
                    EIO);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutFiles({});
    SetQMDataChanged(1, true);
    NotifyModuleChanged(1, 0);
    RecordingPresenter messages;
    {
      FaultyFileSystem disk;
      c.fail(disk);
      GB_TScopedPresenter scoped(&messages, &messages);
      EXPECT_FALSE(SaveProjection(1));
    }
    EXPECT_EQ(messages.texts, std::vector<std::string>{T(5005) + " " + folder});
    EXPECT_TRUE(GetGBDataChanged(1));
    EXPECT_TRUE(Files() == saved);  // every file in place, no temporary file left
  }
  EXPECT_TRUE(SaveProjection(1));
  EXPECT_FALSE(GetGBDataChanged(1));
}

// A module file that is missing leaves that module out of a projection of every module the same way for
// every module but the demography (text 1363 with the file, and 1369), whatever the module says of it first,
// and with it the modules that need it, unread (text 5001 with their file, 5002 and the missing file), and
// program costing, whose file follows the health-system core's years, without the core: the rest of the
// projection opens, and saves.
TEST_F(ModuleFilesTest, EveryModulesMissingFileIsLeftOutAlikeWithTheModulesThatNeedIt) {
  for (const char* folder : {"sm", "OQ", "TagIndex", "BA", "FS", "IC"})
    testsupport::CopyShippedFolder(ProgramDir(), folder);
  SetGBTarnquilData(GB_TTarnquilData{2001, 2, 2, false});  // a country of the child-survival tables
  const std::vector<int> others = {2, 3, 4, 5, 8, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
  GB_TModFileList list;
  list[GB_ModDemography] = {Doc("All.QM"), true};
  for (int m : others) list[m] = {Doc("All" + GetModuleFileExt(m)), true};
  SetGBFirstYear(2015);
  SetGBFinalYear(2020);
  bool failed = true;
  BuildProjection(list, "All", Doc("All.PJN"), failed, 0);
  ASSERT_FALSE(failed);
  for (int m : others) ASSERT_TRUE(IsModuleActive(1, m)) << m;
  UnsyncedFileSystem unsynced;
  ASSERT_TRUE(SaveProjection(1));
  CloseAllProjections();
  const TFiles saved = Files();

  const auto file = [this](int m) { return Doc("All" + GetModuleFileExt(m)); };
  struct Case {
    int missing;
    std::vector<int> needing;        // the modules left out with it
    std::vector<int> refusing = {};  // modules that cannot read their files without it, and say why
  } cases[] = {{GB_ModInterventionList, {GB_ModChildSurvival, GB_ModBottleneck, GB_ModInterventionCosting}},
               {GB_ModFamilyPlanning, {GB_ModAllocation}},
               {GB_ModAIDSImpact, {GB_ModPMTCT}},
               {GB_ModPopImpact, {}},
               {GB_ModPMTCT, {}},
               {GB_ModSafeMotherhood, {GB_ModAllocation}},
               {GB_ModHIVVaccine, {}},
               {GB_ModAllocation, {}},
               {GB_ModChildSurvival, {}},
               {GB_ModHealthSystemCore,
                {GB_ModHumanResources, GB_ModBottleneck, GB_ModInterventionCosting, GB_ModInfrastructure,
                 GB_ModFiscalSpace},
                {GB_ModProgramCosting}},
               {GB_ModHumanResources, {}},
               {GB_ModBottleneck, {}},
               {GB_ModInterventionCosting, {}},
               {GB_ModInfrastructure, {}},
               {GB_ModFiscalSpace, {}},
               {GB_ModProgramCosting, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("missing " + file(c.missing));
    PutFiles(saved);
    fs::remove(file(c.missing));
    RecordingPresenter messages;
    {
      GB_TScopedPresenter scoped(&messages, &messages);
      ASSERT_TRUE(ReadProjectionFile(Doc("All.PJN"))) << ::testing::PrintToString(messages.texts);
    }
    ASSERT_EQ(GetGBFinalProj(), 1);
    std::set<int> out(c.needing.begin(), c.needing.end());
    out.insert(c.missing);
    out.insert(c.refusing.begin(), c.refusing.end());
    for (int m : others) EXPECT_EQ(IsModuleActive(1, m), out.count(m) == 0) << "module " << m;
    // The framework's warnings come last: the missing file, then each module that needs it.
    std::vector<std::string> expected = {T(1363) + " " + file(c.missing) + ", " + T(1369)};
    for (int m : c.needing)
      expected.push_back(T(5001) + " " + file(m) + ", " + T(5002) + " " + file(c.missing));
    for (int m : c.refusing) {
      expected.push_back(T(5003) + " " + file(m));
      expected.push_back(T(1363) + " " + file(m) + ", " + T(1369));
    }
    ASSERT_GE(messages.texts.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(messages.texts.end() - static_cast<std::ptrdiff_t>(expected.size()),
                                       messages.texts.end()),
              expected);
    // The modules that were read save as a projection of their own.
    RecordingPresenter saving;
    {
      GB_TScopedPresenter scoped(&saving, &saving);
      EXPECT_TRUE(SaveProjection(1));
    }
    EXPECT_TRUE(saving.texts.empty());
    CloseAllProjections();
  }

  // Without its demography the projection is not opened.
  PutFiles(saved);
  fs::remove(Doc("All.QM"));
  RecordingPresenter messages;
  {
    GB_TScopedPresenter scoped(&messages, &messages);
    EXPECT_TRUE(ReadProjectionFile(Doc("All.PJN")));
  }
  EXPECT_EQ(GetGBFinalProj(), 0);
  ASSERT_FALSE(messages.texts.empty());
  EXPECT_EQ(messages.texts.back(), T(1370) + " " + T(4834) + " " + T(1477) + " (" + Doc("All.QM") + ")");
}

// The demography's data file writes each value as w:d when that text reads back as the value, else in
// full. The common case is settled from the value's shortest digits, without reading the text back: every
// value a calculated six-module projection writes, and a few made to sit on the edges of that shortcut, get
// in every layout the same text as the check by reading back gives, so the saved file is the same to the
// byte.
TEST_F(ModuleFilesTest, TheDemographyFileWritesEveryValueOfASavedProjectionAsTheCheckByReadingBackDoes) {
  ASSERT_NO_FATAL_FAILURE(NewSixModuleProjection());
  UnsyncedFileSystem unsynced;
  Calculate(1);
  ASSERT_TRUE(SaveProjection(1));
  // Every number of the saved file reads back as the value it was written from.
  std::set<double> values = {0.1,
                             0.35,
                             0.05,
                             0.5,
                             2.5,
                             1.0 / 3,
                             9.9999999999999982,
                             1e15,
                             1e-7,
                             1e300,
                             5e-324,
                             999.99999999999994,
                             123456789012345.6,
                             0.125,
                             1e14 + 0.5,
                             99999.995,
                             4.35,
                             0.0049999999999999,
                             7e22};
  const std::string text = testsupport::ReadFileBytes(Doc("Six.QM"));
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = std::min(text.find_first_of(" \r\n", at), text.size());
    if (const auto v = plat::TryParseDouble(std::string_view(text).substr(at, end - at))) values.insert(*v);
    at = end + 1;
  }
  ASSERT_GT(values.size(), 1000u);
  const auto checkedByReadingBack = testsupport::ExactFixedByReadingBack;
  int differ = 0;
  for (const double value : values) {
    for (const double v : {value, -value}) {
      for (int d = 0; d <= 10; ++d) {
        for (const int w : {0, 12}) {
          if (QMExactText(v, w, d) == checkedByReadingBack(v, w, d)) continue;
          if (++differ <= 5) ADD_FAILURE() << v << " as " << w << ":" << d << ": " << QMExactText(v, w, d);
        }
      }
    }
  }
  EXPECT_EQ(differ, 0);
}

}  // namespace
