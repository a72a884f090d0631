// Saving and opening a projection when the disk fails, the program dies half-way, or the projection holds
// values that cannot be saved: the data file and its population companion on disk always open with inputs
// and results that belong together (a data file the projection file was not saved with opens marked to be
// calculated again, and says so), and errors are answered with a message, never thrown.

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "framework/calc_log.h"
#include "modules/demography/files/qm_companion.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "testsupport/faulty_file_system.h"
#include "testsupport/test_env.h"

namespace qmmoduletest {
namespace {

using testsupport::FaultyFileSystem;

// Writes a file straight to disk, past the file-system layer of the saves.
void Put(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Answers every dialog with its first button and keeps the texts: a save that fails at some step may tell
// the user in one message or two.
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

// What tells the two calculations apart: the total fertility read, whether the results are marked valid,
// births (in the data file) and the population aged 0 (in the companion) of year 8.
struct Opened {
  double tfr = 0;
  bool valid = false;
  double births = 0;
  double bigPop = 0;
};

Opened Look(int p) {
  return {GetQMTFR(p, 5), GetQMProjectionValid(p), GetQMBirths(p, 8, 0, 0), GetQMBigPop(p, 8, 0, 0, 0)};
}

class QMSaveTest : public QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    // The pair saved last: inputs with a total fertility of 3, calculated.
    ASSERT_EQ(NewProjection("Pair", 2000, 2010), 1);
    FillInputs(1);
    ASSERT_TRUE(QMCalcDriver(true, 1));
    tfr3_ = Look(1);
    ASSERT_TRUE(SaveProjection(1));
    oldQM_ = testsupport::ReadFileBytes(Doc("Pair.QM"));
    oldQMP_ = testsupport::ReadFileBytes(Doc("Pair.QMP"));
    pjn_ = testsupport::ReadFileBytes(Doc("Pair.PJN"));
    CloseProjection(1);
  }

  // Puts the last saved pair back on disk, opens it and calculates it again with a fertility of 4: the
  // state in which the user saves.
  void OpenAndChange() {
    CloseAllProjections();
    for (const std::string& name : LeftOver()) std::filesystem::remove(Doc(name));
    std::filesystem::remove_all(Doc("Pair.QMP"));
    Put(Doc("Pair.QM"), oldQM_);
    Put(Doc("Pair.QMP"), oldQMP_);
    Put(Doc("Pair.PJN"), pjn_);
    ASSERT_TRUE(ReadProjectionFile(Doc("Pair.PJN")));
    for (int t = 1; t <= GetQMFinalIndex(1); ++t) SetQMTFR(1, t, 4);
    SetQMDataChanged(1, true);
    ASSERT_TRUE(QMCalcDriver(true, 1));
    tfr4_ = Look(1);
  }

  // Temporary files a dead save left behind.
  std::vector<std::string> LeftOver() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(docs_)) {
      const std::string name = e.path().filename().string();
      if (!name.empty() && name[0] == '.') names.push_back(name);
    }
    return names;
  }

  // Closes the projection and opens what is on disk: it must open, without a message, and results marked
  // valid must be those of the inputs beside them.
  Opened Reopen(const std::string& step) {
    CloseAllProjections();
    RecordingPresenter quiet;
    GB_TScopedPresenter scoped(&quiet, &quiet);
    Opened o;
    EXPECT_TRUE(ReadProjectionFile(Doc("Pair.PJN"))) << step;
    // A data file left by a save that died before its projection file was put in place is said to be
    // one (text 4882); nothing else is.
    for (const std::string& t : quiet.texts) EXPECT_EQ(t.rfind(T(4882), 0), 0u) << step << ": " << t;
    if (GetGBFinalProj() != 1) return o;
    o = Look(1);
    if (!quiet.texts.empty()) {
      EXPECT_FALSE(o.valid) << step;
    }
    EXPECT_TRUE(o.tfr == 3 || o.tfr == 4) << step;
    if (o.valid) {
      const Opened& calculated = o.tfr == 3 ? tfr3_ : tfr4_;
      EXPECT_NEAR(o.births, calculated.births, 0.051) << step;
      EXPECT_TRUE(testsupport::Near(o.bigPop, calculated.bigPop, 1e-6))
          << step << ": the companion of " << (o.tfr == 3 ? "TFR 4" : "TFR 3");
    }
    CloseProjection(1);
    return o;
  }

  Opened tfr3_, tfr4_;
  std::string oldQM_, oldQMP_, pjn_;
};

TEST_F(QMSaveTest, AFailureOrDeathAtEveryStepOfASaveLeavesAPairThatOpensConsistent) {
  ASSERT_NE(tfr3_.births, tfr4_.births);
  ASSERT_NE(tfr3_.bigPop, tfr4_.bigPop);
  FaultyFileSystem disk;
  OpenAndChange();
  disk.Reset();
  ASSERT_TRUE(SaveProjection(1));
  const std::vector<FaultyFileSystem::Step> steps = disk.Steps();
  disk.Reset();
  // The old companion goes before the data file is put in place, and the new one follows it.
  std::vector<std::string> order;
  for (const FaultyFileSystem::Step& s : steps)
    if (s.op == FaultyFileSystem::Op::Remove || s.op == FaultyFileSystem::Op::Rename)
      order.push_back(FaultyFileSystem::Describe(s).substr(0, 6) + " " +
                      std::filesystem::path(s.to.empty() ? s.path : s.to).filename().string());
  EXPECT_EQ(order, (std::vector<std::string>{"remove Pair.QMP", "rename Pair.QM", "rename Pair.QMP",
                                             "rename Pair.PJN"}));
  int firstChange = 0;  // the step from which the disk holds more than the old pair
  for (size_t k = 0; k < steps.size() && firstChange == 0; ++k)
    if (steps[k].op == FaultyFileSystem::Op::Remove && steps[k].path == Doc("Pair.QMP"))
      firstChange = static_cast<int>(k) + 1;
  ASSERT_GT(firstChange, 0);

  int oldPairs = 0, newPairs = 0, notCalculated = 0;
  for (int k = 1; k <= static_cast<int>(steps.size()); ++k) {
    for (bool dies : {false, true}) {
      const std::string step = (dies ? "dies at " : "fails at ") + FaultyFileSystem::Describe(steps[k - 1]);
      OpenAndChange();
      RecordingPresenter messages;
      bool saved = false;
      {
        GB_TScopedPresenter scoped(&messages, &messages);
        disk.Reset();  // counted from here, as when the steps were recorded (an open removes what a dead save
                       // left)
        if (dies)
          disk.DieAt(k);
        else
          disk.FailAt(k, steps[k - 1].op == FaultyFileSystem::Op::Write ? ENOSPC : EIO);
        saved = SaveProjection(1);
        disk.Reset();
      }
      // A folder that cannot be synced is no failure this process could mend: the save goes on, and once
      // every file is in place it is told that the disk did not confirm them.
      const bool folderSync = steps[k - 1].op == FaultyFileSystem::Op::SyncFolder;
      if (!folderSync) {
        EXPECT_FALSE(saved) << step;
      }
      if (saved) {
        EXPECT_TRUE(messages.texts.empty()) << step;
        EXPECT_FALSE(IsProjectionChanged(1)) << step;
      } else {
        // The user is told which file was not saved (or which folder the disk did not confirm), and the
        // projection stays changed.
        ASSERT_FALSE(messages.texts.empty()) << step;
        const bool namesFile = messages.texts.front().find(docs_ + "Pair.") != std::string::npos;
        const bool namesFolder = messages.texts.front() == T(5005) + " " + docs_.substr(0, docs_.size() - 1);
        if (!folderSync)
          EXPECT_TRUE(namesFile) << step << ": " << messages.texts.front();
        else if (!dies)
          EXPECT_TRUE(namesFolder) << step << ": " << messages.texts.front();
        else  // the renames after it die too, unless it was the last step
          EXPECT_TRUE(namesFile || namesFolder) << step << ": " << messages.texts.front();
        EXPECT_TRUE(IsProjectionChanged(1)) << step;
      }
      if (!saved && k < firstChange) {
        EXPECT_EQ(testsupport::ReadFileBytes(Doc("Pair.QM")), oldQM_) << step;
        EXPECT_EQ(testsupport::ReadFileBytes(Doc("Pair.QMP")), oldQMP_) << step;
      }
      const Opened o = Reopen(step);
      if (!o.valid)
        ++notCalculated;
      else if (o.tfr == 3)
        ++oldPairs;
      else
        ++newPairs;
    }
  }
  EXPECT_GT(oldPairs, 0);
  EXPECT_GT(newPairs, 0);
  EXPECT_GT(notCalculated, 0);
}

// A full disk: the data file cannot be written out; nothing on disk changes and the user is told which file
// failed. A companion name taken by a folder: the same, naming the companion.
TEST_F(QMSaveTest, AFullDiskOrACompanionNameTakenByAFolderChangesNothingOnDisk) {
  FaultyFileSystem disk;
  OpenAndChange();
  disk.FailWhen([](const FaultyFileSystem::Step& s) { return s.op == FaultyFileSystem::Op::Write; }, ENOSPC);
  presenter_->Expect(T(1381) + " " + Doc("Pair.QM"), GB_ButtonFirst, false, T(475));
  presenter_->Expect(T(1379) + " " + Doc("Pair.PJN"), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(SaveProjection(1));
  disk.Reset();
  EXPECT_TRUE(IsProjectionChanged(1));
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("Pair.QM")), oldQM_);
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("Pair.QMP")), oldQMP_);
  EXPECT_TRUE(LeftOver().empty());

  std::filesystem::remove(Doc("Pair.QMP"));
  std::filesystem::create_directory(Doc("Pair.QMP"));
  presenter_->Expect(T(1381) + " " + Doc("Pair.QMP"), GB_ButtonFirst, false, T(475));
  presenter_->Expect(T(1379) + " " + Doc("Pair.PJN"), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(SaveProjection(1));
  EXPECT_TRUE(IsProjectionChanged(1));
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("Pair.QM")), oldQM_);
  EXPECT_TRUE(std::filesystem::is_directory(Doc("Pair.QMP")));
  EXPECT_TRUE(LeftOver().empty());
}

// The same on a real file system that is full: run with HALVORIN_FULL_DISK_DIR naming an empty folder on a
// small file system of its own (a 1 MB tmpfs, say); skipped otherwise. The folder is filled up to its last
// byte before the save.
TEST_F(QMSaveTest, ARealFullDiskChangesNothingOnDisk) {
  const char* folder = std::getenv("HALVORIN_FULL_DISK_DIR");
  if (folder == nullptr) GTEST_SKIP() << "HALVORIN_FULL_DISK_DIR names no small file system";
  const std::string dir = std::string(folder) + "/";
  Put(dir + "Pair.QM", oldQM_);
  Put(dir + "Pair.QMP", oldQMP_);
  Put(dir + "Pair.PJN", pjn_);
  ASSERT_TRUE(ReadProjectionFile(dir + "Pair.PJN"));
  for (int t = 1; t <= GetQMFinalIndex(1); ++t) SetQMTFR(1, t, 4);
  SetQMDataChanged(1, true);
  ASSERT_TRUE(QMCalcDriver(true, 1));
  {
    std::ofstream ballast(dir + "ballast", std::ios::binary);
    const std::string block(4096, 'b');
    while (ballast.write(block.data(), static_cast<std::streamsize>(block.size())) && ballast.flush()) {
    }
  }
  std::ofstream(dir + "ballast", std::ios::binary | std::ios::app).put('b');  // the last bytes
  presenter_->Expect(T(1381) + " " + dir + "Pair.QM", GB_ButtonFirst, false, T(475));
  presenter_->Expect(T(1379) + " " + dir + "Pair.PJN", GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(SaveProjection(1));
  EXPECT_TRUE(IsProjectionChanged(1));
  EXPECT_EQ(testsupport::ReadFileBytes(dir + "Pair.QM"), oldQM_);
  EXPECT_EQ(testsupport::ReadFileBytes(dir + "Pair.QMP"), oldQMP_);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Pair.PJN", "Pair.QM", "Pair.QMP", "ballast"}));
  CloseAllProjections();
  for (const std::string& name : names) std::filesystem::remove(dir + name);
}

// A fertility of 1e300 makes the calculation overflow: it fails, and leaves no infinity or value that is not
// a number behind, so the projection can still be saved and opened again (its results not calculated).
TEST_F(QMSaveTest, AFailedCalculationLeavesNothingThatCannotBeSavedAndOpened) {
  OpenAndChange();
  // A step of the calculation that leaves infinities behind and fails (the inputs are all within their
  // limits: an input outside them never reaches the calculation).
  SetModuleActive(1, GB_ModAIDSImpact, true);
  SetQMHIVYearStep([](int p, int t, TQMSingleYearWork&) {
    if (t < 4) return;
    QMData(p).Births(t, 0, 0) = std::numeric_limits<double>::infinity();
    QMData(p).BigPop(30, t, 1, 0) = -std::numeric_limits<double>::infinity();
    throw plat::ECalcError("failed half-way");
  });
  presenter_->Expect(GBCalcFailureText(GB_ModDemography, T(500)), GB_ButtonFirst, false, T(475));
  EXPECT_FALSE(QMCalcDriver(true, 1));
  SetQMHIVYearStep(nullptr);
  SetModuleActive(1, GB_ModAIDSImpact, false);
  EXPECT_FALSE(GetQMProjectionValid(1));
  const TQMData& d = QMData(1);
  for (const auto* values : {static_cast<const plat::ArrayN<double, 4>*>(&d.Pop),
                             static_cast<const plat::ArrayN<double, 4>*>(&d.BigPop)})
    for (size_t i = 0; i < values->Size(); ++i) ASSERT_TRUE(std::isfinite(values->Data()[i]));
  for (const auto* values : {&d.Births, &d.Deaths})
    for (size_t i = 0; i < values->Size(); ++i) ASSERT_TRUE(std::isfinite(values->Data()[i]));

  ASSERT_TRUE(SaveProjection(1));
  CloseProjection(1);
  ASSERT_TRUE(ReadProjectionFile(Doc("Pair.PJN")));
  EXPECT_EQ(GetQMTFR(1, 5), 4);
  EXPECT_FALSE(GetQMProjectionValid(1));
}

// A value that is not finite, wherever it stands, stops the save with a message before anything on disk
// changes: the reader would refuse the file it made.
TEST_F(QMSaveTest, ASaveThatMeetsAValueThatIsNotFiniteFailsBeforeAnythingChanges) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<std::function<void()>> spoilers = {
      [&] { QMData(1).TFR[3] = nan; },                 // a year series
      [&] { QMData(1).Births(4, 0, 0) = -inf; },       // a result in the data file
      [&] { QMData(1).BigPop(30, 6, 1, 0) = inf; },    // the companion
      [&] { QMData(1).BigPop(30, 6, 1, 0) = 1e300; },  // finite, but not as a 4-byte float
      [&] { QMData(1).UrbanGrowthRate = nan; },        // a single value
  };
  for (size_t i = 0; i < spoilers.size(); ++i) {
    OpenAndChange();
    QMData(1).UseUrban = true;
    QMData(1).UrbanMethod = "URGD";
    spoilers[i]();
    presenter_->Expect(T(1380) + " " + Doc("Pair.QM"), GB_ButtonFirst, false, T(475));
    presenter_->Expect(T(1379) + " " + Doc("Pair.PJN"), GB_ButtonFirst, false, T(1360));
    EXPECT_FALSE(SaveProjection(1)) << i;
    EXPECT_TRUE(IsProjectionChanged(1)) << i;
    EXPECT_EQ(testsupport::ReadFileBytes(Doc("Pair.QM")), oldQM_) << i;
    EXPECT_EQ(testsupport::ReadFileBytes(Doc("Pair.QMP")), oldQMP_) << i;
    EXPECT_TRUE(LeftOver().empty()) << i;
    EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
    CloseProjection(1);
  }
}

// A companion cut short, or holding a value that is not a number (which no save writes), is refused with a
// message that says so and names it; the projection is not opened.
TEST_F(QMSaveTest, ACompanionCutShortOrHoldingValuesThatAreNotNumbersIsRefusedAndSaysWhy) {
  std::string notANumber = oldQMP_;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::memcpy(notANumber.data() + 4 * 100, &nan, 4);
  const std::vector<std::pair<std::string, int>> cases = {
      {oldQMP_.substr(0, oldQMP_.size() - 1), 1382},
      {std::string(), 1382},
      {notANumber, 1383},
  };
  for (const auto& [bytes, text] : cases) {
    Put(Doc("Pair.QMP"), bytes);
    presenter_->Expect(T(text) + " " + Doc("Pair.QMP"), GB_ButtonFirst, false, T(1576));
    presenter_->Expect(
        T(1370) + " " + T(4834) + " " + GetModuleName(GB_ModDemography) + " (" + Doc("Pair.QM") + ")",
        GB_ButtonFirst, false, T(1360));
    EXPECT_TRUE(ReadProjectionFile(Doc("Pair.PJN"))) << text;
    EXPECT_EQ(GetGBFinalProj(), 0) << text;
    EXPECT_EQ(QMCountProjections(), 0) << text;
    EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  }
}

}  // namespace
}  // namespace qmmoduletest
