/*
 * Keeps the one environment that the fuzz targets of a process share, and the checks they run on a
 * file that was read. The first Environment::Get builds State, which sets up temporary folders,
 * dictionary, settings object and silent user interface, and takes them down in a fixed order at
 * exit. The set-up functions then prepare the tables and slots of single modules on top of it.
 * ExpectReadBack and ExpectSavedAgainTheSame abort when a saved file is not taken back or saves
 * differently, since an abort is what makes the fuzzer keep the input.
 */
#include "fuzz/fuzz_support.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/data/mt_indicators_table.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/engine/tests/qm_test_fixture.h"
#include "modules/demography/files/tests/qm_file_fixture.h"
#include "modules/populationimpact/data/xw_data.h"
#include "modules/populationimpact/data/xw_dct.h"
#include "platform/core/atomic_file.h"
#include "platform/core/file_system.h"
#include "testsupport/test_env.h"
#include "tools/uncertainty/ua_data.h"

namespace fuzz {

namespace {

// Answers every dialog with its default button and every chooser and file dialog with cancel, and keeps
// nothing: a fuzz run shows millions of dialogs.
class AnsweringPresenter : public GB_IMessagePresenter, public GB_IFileDialogs {
public:
  GB_TTaskDialogAnswer ShowTaskDialog(const GB_TTaskDialogRequest& request) override {
    std::string text = request.Text;
    // Line breaks become bars, so that each message stays on one line of the replay's output.
    for (char& c : text)
      if (c == '\n') c = '|';
    Tell("message: " + text);
    GB_TTaskDialogAnswer answer;
    // A request without buttons has no default to give, so it is answered with GB_ButtonFirst.
    answer.Result = request.Buttons.empty() ? GB_ButtonFirst : request.DefaultResult;
    return answer;
  }
  bool ChooseProjection(const GB_TProjectionChoiceRequest&, int&) override { return false; }
  bool OpenFile(const GB_TFileDialogRequest&, std::vector<std::string>&) override { return false; }
  bool SaveFile(const GB_TFileDialogRequest&, std::string&) override { return false; }
};

// A status bar that forgets what it is told.
class SilentStatusSink : public GB_IStatusSink {
public:
  void SetText(const std::string& text) override { text_ = text; }
  std::string Text() const override { return text_; }
  void SetProgress(int) override {}
  void SetProjectionsText(const std::string&) override {}
  int Height() const override { return 20; }
  void SetBusy(bool) override {}

private:
  std::string text_;
};

// Saves in a fuzz run need not reach the disk: the syncs are left out, the rest is the real file system.
class UnsyncedFileSystem : public plat::FileSystem {
public:
  int Sync(int) override { return 0; }
  int SyncFolder(const std::string&) override { return 0; }
};

struct State {
  // Member order matters: the folders exist before the settings object, which is freed before them.
  testsupport::ScopedProgramFolders folders;
  AnsweringPresenter presenter;
  SilentStatusSink status;
  UnsyncedFileSystem fileSystem;
  std::unique_ptr<GB_TScopedVariables> vars;
  State() {
    std::setlocale(LC_ALL, "C");
    plat::SetFileSystem(&fileSystem);
    LoadStrFile(testsupport::WriteNumberedDictionary(folders.ProgramDir()));
    vars = std::make_unique<GB_TScopedVariables>();
    SetGBStatusBar(&status);
    SetGBMessagePresenter(&presenter);
    SetGBFileDialogs(&presenter);
  }
  // The presenter, status bar and file system are members, destroyed only after this body, so
  // their global pointers are cleared here while the objects still exist. The settings object is
  // freed by hand between them: before the dictionary goes, and while the folders are still there.
  ~State() {
    FreeAllQMData();
    SetGBMessagePresenter(nullptr);
    SetGBFileDialogs(nullptr);
    SetGBStatusBar(nullptr);
    vars.reset();
    FreeStrFile();
    plat::SetFileSystem(nullptr);
  }
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

Environment::Environment() {
  // Finishing State inside this constructor makes it older than the static Environment, so at exit
  // it is destroyed after it.
  TheState();
}

Environment& Environment::Get() {
  static Environment env;
  return env;
}

std::string Environment::ProgramDir() const {
  return TheState().folders.ProgramDir();
}

std::string Environment::DocumentsDir() const {
  return TheState().folders.DocumentsDir();
}

std::string Environment::WriteDocument(const std::string& name, std::string_view bytes) const {
  const std::string path = DocumentsDir() + name;
  std::filesystem::create_directories(DocumentsDir());
  // Binary mode keeps the input's bytes exactly as they are, and truncation leaves no tail of a
  // longer earlier input under the same name. The stream closes on return, so the caller finds the
  // file complete.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

void Tell(const std::string& what) {
  static const bool tell = std::getenv("HALVORIN_FUZZ_TELL") != nullptr;
  if (tell) std::fprintf(stderr, "%s\n", what.c_str());
}

bool ReadBackThis(const uint8_t* data, size_t size) {
  static const bool every = [] {
    const char* v = std::getenv("HALVORIN_FUZZ_READ_BACK");
    return v && std::string(v) == "all";
  }();
  if (every) return true;
  // The hash depends on the bytes alone, so a replayed input gets the same answer as in the run.
  // An empty input keeps the start value, whose remainder by 16 is 5, and is not picked; the
  // single byte 0x35 gives remainder 0 and is.
  uint32_t h = 2166136261u;  // FNV-1a
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  return h % kReadBackOneIn == 0;
}

void ExpectReadBack(const std::string& name, const std::function<void(const std::string&)>& write,
                    const std::function<void()>& reset, const std::function<bool(const std::string&)>& read) {
  const std::string saved = Environment::Get().DocumentsDir() + name;
  // Names the phase for the message in the catch block. An exception from reset still counts as
  // saving, because the step changes only after it.
  const char* step = "saving";
  try {
    write(saved);
    reset();
    step = "reading back";
    // read answers true for a refusal, so false is the one way out of this function; a refusal and
    // an exception both run on to the abort.
    if (!read(saved)) return;
    std::fprintf(stderr, "the saved file %s is refused\n", name.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s %s fails: %s\n", step, name.c_str(), e.what());
  }
  std::abort();
}

void ExpectSavedAgainTheSame(const std::string& name, const std::function<void(const std::string&)>& write) {
  const std::string saved = Environment::Get().DocumentsDir() + name;
  try {
    // The first save is read into memory before write replaces it under the same name. The data
    // object must still hold what was read back from that file, or the comparison means nothing.
    const std::string first = plat::ReadWholeFile(saved);
    write(saved);
    if (plat::ReadWholeFile(saved) == first) return;
    std::fprintf(stderr, "the file read back from %s saves to other bytes\n", name.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "saving %s again fails: %s\n", name.c_str(), e.what());
  }
  std::abort();
}

std::string WriteProgramFile(const std::string& relative, std::string_view bytes) {
  return TheState().folders.Root().WriteFile("program/" + relative, std::string(bytes));
}

void WriteDemographyTables() {
  Environment::Get();
  WriteProgramFile("qm/AgeRatioPatterns.ARP", qmtest::ArpText());
  WriteProgramFile("qm/AgeRatioPatternsIncidence.csv", qmtest::IncidenceText());
  WriteProgramFile("qm/ProgressionPatterns.csv", qmtest::ProgressionText());
  for (const char* name : {"UNGen.M", "UNGen.F", "Custom.M", "Custom.F"})
    WriteProgramFile(std::string("qm/") + name, qmfiletest::LifeTableText(10));
  QMFolder = QMPatternFolder();
}

void SetUpDemography() {
  WriteDemographyTables();
  InitQMSlots();
  const std::string docs = Environment::Get().DocumentsDir();
  SetGBFinalProj(1);
  SetGBPrjFile(1, {docs + "Sample.PJN", "Sample title"});
  SetGBModRec(1, 1, {1, docs + "Sample.QM"});
  SetGBModRec(1, 4, {1, ""});
}

void FreshDemographySlot() {
  // Building an object fills tens of MB of fresh memory and reads the pattern files again: the first call
  // keeps a new object aside, and every later one copies it over slot 1's object, whose memory is warm.
  static std::unique_ptr<TQMData> kept;
  if (!kept) {
    FreeAllQMData();
    InitQMSlots();
    CreateQMData(1);
    // Takes the new object out of slot 1 and leaves the slot empty, so on the first call the check
    // below creates a second object to copy into.
    kept = ExchangeQMData(1, nullptr);
  }
  // Also repairs the slots when a target has freed slot 1 or filled others since the last call.
  if (QMCountProjections() != 1 || !QMDataExists(1)) {
    FreeAllQMData();
    InitQMSlots();
    CreateQMData(1);
  }
  // The whole object is assigned, so no value read from an earlier input survives; the kept object
  // itself is never handed out and stays at its defaults.
  QMData(1) = *kept;
}

void SetUpPopulationImpact() {
  Environment::Get();
  const std::string path =
      WriteProgramFile("XW/XWDATA.DCT",
                       "Sector dictionary\r\n1.1\r\n\r\nLanguages\r\n1\r\n\r\nSectors\r\n2\r\n\r\n"
                       "Economy\r\n2\r\nLabour\r\n3 2 -100 100 0 0\r\n\r\nProduct\r\n2 0 0 10 1 0\r\n\r\n"
                       "Empty\r\n0\r\n\r\n"
                       "Indicators\r\n1\r\nLabour force\r\n0\r\n\r\nIndicators\r\n0\r\n\r\n");
  InitXWSlots();
  LoadXWDct(path);
}

void SetUpPMTCT() {
  Environment::Get();
  InitMTDataSlots();
  InitMTDefinitions();
  // The same span that the PMTCT file target passes to CreateMTData; the two have to agree.
  SetGBFirstYear(1950);
  SetGBFinalYear(2050);
}

void FillUAData() {
  Environment::Get();
  CreateUAData(1, 2000, 2005, "");
  TUAData& d = UAData(1);
  d.NumIterations = 3;
  d.ProjectionValid = true;
  // Iteration 0 is filled as well, which makes four rounds for three iterations. Each value tells
  // its place: k = 2, id = 5, y = 3 gives 1 + 500 + 3 = 504. For a fixed id and year the values
  // rise by 0.5 per iteration, steps a float holds exactly, so the sorted order is known
  // beforehand.
  for (int k = 0; k <= d.NumIterations; ++k)
    for (int id = 1; id <= 21; ++id)
      for (int y = 1; y <= d.FinalIndex; ++y)
        d.CalcResult(k, id, y) = static_cast<float>(k * 0.5 + id * 100 + y);
  // Sorting comes last because it works on the values filled in above.
  SortUAResults();
}

}  // namespace fuzz
