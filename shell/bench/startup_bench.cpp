// Start-up, with the start page switched off in the settings so that nothing waits for the user:
//
// - MainWindowStartup: from a running application to the main window shown and painted, with the settings
//   object, the dictionary, the modules and the menus made.
// - MainWindowToStartPage: the same followed by the start page shown and painted over it, as a planner
//   sees the program once the splash has gone (the splash's own seconds are left out). app_ms is what
//   making the application object itself took, once, in this process (a start pays it once too).
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/shell_startup_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <fstream>
#include <memory>

#include "shell/main_form.h"
#include "shell/start_form.h"
#include "testsupport/folders.h"

namespace {

struct TApp {
  int argc = 1;
  char name[9] = "halvorin";
  char* argv[2] = {name, nullptr};
  double madeInMs = 0;
  std::unique_ptr<QApplication> app;
  TApp() {
    const auto start = std::chrono::steady_clock::now();
    app = std::make_unique<QApplication>(argc, argv);
    madeInMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
};

TApp& App() {
  static TApp app;
  return app;
}

void WriteSettings(const testsupport::ScopedProgramFolders& folders) {
  std::ofstream(folders.SettingsDir() + "HALVORIN.INI")
      << "[GB_SETTINGS]\r\nStartupScreen=0\r\nSampFilesDialogFlag=0\r\n";
}

void MainWindowStartup(benchmark::State& state) {
  App();
  const testsupport::ScopedProgramFolders folders(testsupport::ShippedProgramFolder());
  for (auto _ : state) {
    WriteSettings(folders);
    TMainForm form;
    form.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(form.StartedUp());
    state.PauseTiming();
    form.close();
    state.ResumeTiming();
  }
}
BENCHMARK(MainWindowStartup)->Unit(benchmark::kMillisecond)->Iterations(20);

void MainWindowToStartPage(benchmark::State& state) {
  const double appMs = App().madeInMs;
  const testsupport::ScopedProgramFolders folders(testsupport::ShippedProgramFolder());
  for (auto _ : state) {
    WriteSettings(folders);
    TMainForm form;
    form.show();
    QApplication::processEvents();
    TGBStartForm start(&form, form.Commands(), {});
    start.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(form.StartedUp());
    state.PauseTiming();
    start.close();
    form.close();
    state.ResumeTiming();
  }
  state.counters["app_ms"] = appMs;
}
BENCHMARK(MainWindowToStartPage)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
