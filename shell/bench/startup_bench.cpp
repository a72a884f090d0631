// Start-up of the main window: from a running application to the main window shown and painted, with the
// settings object, the dictionary, the modules and the menus made (the start page is switched off, so
// that nothing waits for the user). Run: QT_QPA_PLATFORM=offscreen build/bench/shell_startup_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "shell/main_form.h"

namespace {

namespace fs = std::filesystem;

void MainWindowStartup(benchmark::State& state) {
  int argc = 1;
  char name[] = "halvorin";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  const fs::path root = fs::temp_directory_path() / "halvorin_startup_bench";
  fs::remove_all(root);
  fs::create_directories(root / "settings");
  fs::create_directories(root / "documents");
  ::setenv("HALVORIN_PROGRAM_DIR", HALVORIN_PROGRAM_FOLDER, 1);
  ::setenv("HALVORIN_SETTINGS_DIR", (root / "settings").c_str(), 1);
  ::setenv("HALVORIN_DOCUMENTS_DIR", (root / "documents").c_str(), 1);
  for (auto _ : state) {
    std::ofstream(root / "settings" / "HALVORIN.INI")
        << "[GB_SETTINGS]\r\nStartupScreen=0\r\nSampFilesDialogFlag=0\r\n";
    TMainForm form;
    form.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(form.StartedUp());
    state.PauseTiming();
    form.close();
    state.ResumeTiming();
  }
  fs::remove_all(root);
}
BENCHMARK(MainWindowStartup)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
