// Timings of refusing projection files that cannot be ones: 131,072 module lines, 50 MB of module lines,
// and a file just under the size bound whose lines are all ignored ids (refused at the line after the last
// module). Each is refused with a message, before any module is asked.
//
//   build/bench/framework_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/settings.h"
#include "testsupport/folders.h"

namespace {

namespace fs = std::filesystem;

class SilentPresenter : public GB_IMessagePresenter {
public:
  GB_TTaskDialogAnswer ShowTaskDialog(const GB_TTaskDialogRequest&) override { return {}; }
  bool ChooseProjection(const GB_TProjectionChoiceRequest&, int&) override { return false; }
};

class Environment {
  // Declared first: the folders are in place before the settings object is made and go after it is freed.
  testsupport::ScopedProgramFolders folders_;

public:
  Environment() {
    CreateGBVariables();
    SetGBMessagePresenter(&presenter_);
  }
  ~Environment() {
    SetGBMessagePresenter(nullptr);
    FreeGBVariables();
  }
  // A projection file with `lines` copies of `line` after its header, written once.
  std::string File(const std::string& name, const std::string& line, long lines) {
    const std::string path = folders_.DocumentsDir() + name;
    if (!fs::exists(path)) {
      std::ofstream out(path, std::ios::binary);
      out << "Projection File Version 2.0\r\nVersion 3.56\r\nMany lines\r\n";
      for (long i = 0; i < lines; ++i) out << line << "\r\n";
    }
    return path;
  }

private:
  SilentPresenter presenter_;
};

Environment& Env() {
  static Environment env;
  return env;
}

void Refuse(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    if (ReadProjectionFile(path)) state.SkipWithError("the file was read");
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(path));
}

void BM_Refuse131072ModuleLines(benchmark::State& state) {
  Refuse(state, Env().File("Lines.PJN", "4 Many.OKU", 131072));
}
BENCHMARK(BM_Refuse131072ModuleLines)->Unit(benchmark::kMillisecond);

void BM_Refuse50MBOfModuleLines(benchmark::State& state) {
  Refuse(state, Env().File("Large.PJN", "0 " + std::string(48, 'x') + ".QM", 50L * 1024 * 1024 / 54));
}
BENCHMARK(BM_Refuse50MBOfModuleLines)->Unit(benchmark::kMillisecond);

void BM_RefuseIgnoredLinesUnderTheSizeBound(benchmark::State& state) {
  Refuse(state, Env().File("Ignored.PJN", "0 x", 12000));
}
BENCHMARK(BM_RefuseIgnoredLinesUnderTheSizeBound)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
