// Start-up, with the start page switched off in the settings so that nothing waits for the user:
//
// - MainWindowStartup/startPage:0: from a running application to the main window shown and painted, with
//   the settings object, the dictionary, the modules and the menus made.
// - MainWindowStartup/startPage:1: the same followed by the start page shown and painted over it, as a
//   planner sees the program once the splash has gone (the splash's own seconds are left out).
// app_ms is what making the application object itself took, once, in this process (a start pays it once).
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/shell_startup_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <fstream>
#include <functional>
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

// startPage 0: the main window alone; 1: the start page shown over it too.
void MainWindowStartup(benchmark::State& state) {
  const double appMs = App().madeInMs;
  const bool startPage = state.range(0) != 0;
  const testsupport::ScopedProgramFolders folders(testsupport::ShippedProgramFolder());
  for (auto _ : state) {
    WriteSettings(folders);
    TMainForm form;
    form.show();
    QApplication::processEvents();
    std::unique_ptr<TGBStartForm> start;
    if (startPage) {
      start = std::make_unique<TGBStartForm>(&form, form.Commands(), std::function<void()>());
      start->show();
      QApplication::processEvents();
    }
    benchmark::DoNotOptimize(form.StartedUp());
    state.PauseTiming();
    if (start) start->close();
    start.reset();
    form.close();
    state.ResumeTiming();
  }
  state.counters["app_ms"] = appMs;
}
BENCHMARK(MainWindowStartup)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("startPage")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
