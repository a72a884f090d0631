// Start-up of the main window: from a running application to the main window shown and painted, with the
// settings object, the dictionary, the modules and the menus made (the start page is switched off, so
// that nothing waits for the user). Run: QT_QPA_PLATFORM=offscreen build/bench/shell_startup_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <fstream>

#include "shell/main_form.h"
#include "testsupport/folders.h"

namespace {

void MainWindowStartup(benchmark::State& state) {
  int argc = 1;
  char name[] = "halvorin";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  const testsupport::ScopedProgramFolders folders(testsupport::ShippedProgramFolder());
  for (auto _ : state) {
    std::ofstream(folders.SettingsDir() + "HALVORIN.INI")
        << "[GB_SETTINGS]\r\nStartupScreen=0\r\nSampFilesDialogFlag=0\r\n";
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

}  // namespace

BENCHMARK_MAIN();
