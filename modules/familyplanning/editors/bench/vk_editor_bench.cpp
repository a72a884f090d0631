// Time to open the family-planning method data editor of a 101-year projection (2000 to 2100) with all 14
// methods, 10 sources, ages by group and needs distinguished (its nine sheets and their buffers made, the
// form built and shown), and time of its OK (the page checked and every sheet written back). Offscreen;
// settings and documents in a temporary folder.
//
//   build/bench/familyplanning_editors_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/editors/vk_ed_vk_form.h"
#include "modules/module_table.h"
#include "testsupport/folders.h"
#include "ui/qt_grid_services.h"

namespace {

class Environment {
  // Declared first: the folders are in place before the settings object is made and go after it is freed.
  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};

public:
  Environment() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "familyplanning_editors_bench";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    CreateGBVariables();
    LoadStrFile(testsupport::ShippedProgramFolder() + "ENGLISH.DCT");
    plat::qt::InstallQtGridServices();
    InstallModuleTable();
    if (!InitAllModules()) std::abort();
    SetGBFirstYear(2000);
    SetGBFinalYear(2100);
    const std::string docs = folders_.DocumentsDir();
    GB_TModFileList modules;
    modules[GB_ModDemography] = {docs + "Bench.QM", true};
    modules[GB_ModFamilyPlanning] = {docs + "Bench.VK4", true};
    bool failed = true;
    BuildProjection(modules, "Bench", docs + "Bench.PJN", failed, 0);
    if (failed || !VKDataPresent(1)) std::abort();
    TVKData& d = VKData(1);
    d.AgeGroupOption = 2;
    d.Goal = 1;
    d.NeedOption = 1;
    for (int m = 1; m <= 14; ++m) d.Methods[m] = 1;
    d.num_of_sources = 10;
    for (int s = 1; s <= 10; ++s) d.Sources[s] = "Source " + std::to_string(s);
    for (int y = 1; y <= 101; ++y)
      for (int m = 1; m <= 14; ++m) {
        for (int a = 0; a <= 7; ++a)
          for (int n = 0; n <= 2; ++n) d.MethodMix(a, m, n, y) = 100.0f / 14;
        for (int s = 1; s <= 10; ++s) {
          d.SourceMix(m, s, y) = 10;
          d.CostPerUA(m, s, y) = static_cast<float>(m + s);
        }
      }
  }
  ~Environment() {
    CloseAllProjections();
    FinalizeAllModules();
    ClearModuleHandlers();
    FreeGBVariables();
    FreeStrFile();
  }

private:
  std::unique_ptr<QApplication> app_;
};

Environment& Env() {
  static Environment env;
  return env;
}

void BM_OpenMethodDataEditor(benchmark::State& state) {
  Env();
  for (auto _ : state) {
    TVkedVkModel model(1);
    TVkedVkForm form(model);
    form.show();
    QApplication::processEvents();
    state.PauseTiming();
    form.hide();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenMethodDataEditor)->Unit(benchmark::kMillisecond);

void BM_MethodDataEditorOK(benchmark::State& state) {
  Env();
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<TVkedVkModel>(1);
    auto form = std::make_unique<TVkedVkForm>(*model);
    form->show();
    QApplication::processEvents();
    state.ResumeTiming();
    form->OkBtn->click();
    state.PauseTiming();
    if (form->isVisible()) std::abort();  // OK did not close it
    form.reset();
    model.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MethodDataEditorOK)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
