// Child-survival editors, offscreen, settings and documents in a temporary folder, the clock in 2010:
// - the coverage editor opened on a projection of 101 years (2000 to 2100): its nine sheets made and
//   loaded, the form built and painted once;
// - the quick-entry editor's first display on a projection of 31 years and of 101 years: the table stored,
//   the comparison copy written and opened, both projections calculated, the display window made and
//   painted (then the editor closed, which puts the coverage back);
// - the scenario generator's Process over three projections of 31 years: each opened, its coverage moved,
//   calculated, saved as a copy and closed (time per projection in the counter).
//
// - each editor of the hub's Health status, Effectiveness and Costing buttons opened on the projection of
//   101 years: its model made (sheets loaded), the form built and painted once (aim: under 300 ms).
//
//   build/bench/childsurvival_editors_bench --benchmark_repetitions=5
//   --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/childsurvival/editors/core/cs_scenario.h"
#include "modules/childsurvival/editors/cs_cov_form.h"
#include "modules/childsurvival/editors/cs_eff_forms.h"
#include "modules/childsurvival/editors/cs_ez_form.h"
#include "modules/childsurvival/editors/cs_health_form.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/handler/cs_calc_driver.h"
#include "modules/module_table.h"
#include "platform/core/clock.h"
#include "testsupport/folders.h"
#include "ui/qt_grid_services.h"

namespace {

class Environment {
  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};
  plat::ScopedFixedClock clock_{plat::DateTime{2010, 6, 1}};

public:
  Environment() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "childsurvival_editors_bench";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    plat::qt::InstallQtGridServices();
    CreateGBVariables();
    LoadStrFile(testsupport::ShippedProgramFolder() + "ENGLISH.DCT");
    SetGBUseDecCoverageAlert(false);
    InstallModuleTable();
    if (!InitAllModules()) std::abort();
  }
  ~Environment() {
    CloseAllProjections();
    FinalizeAllModules();
    ClearModuleHandlers();
    FreeGBVariables();
    FreeStrFile();
  }

  // Projections `names` of model country A over first..final, saved; the only ones open.
  void Open(int first, int final, std::initializer_list<const char*> names) {
    CloseAllProjections();
    SetGBFirstYear(first);
    SetGBFinalYear(final);
    SetGBTarnquilData(GB_TTarnquilData{2001, 2, 2, true});
    for (const char* base : names) {
      GB_TModFileList modules;
      modules[GB_ModDemography] = {Docs() + base + ".QM", true};
      modules[GB_ModChildSurvival] = {Docs() + base + ".CS", true};
      bool failed = true;
      BuildProjection(modules, base, Docs() + base + ".PJN", failed, 0);
      if (failed || !SaveProjection(GetGBFinalProj())) std::abort();
    }
  }
  std::string Docs() const { return folders_.DocumentsDir(); }

private:
  std::unique_ptr<QApplication> app_;
};

Environment& Env() {
  static Environment env;
  return env;
}

void BM_CoverageEditorOpen(benchmark::State& state) {
  Env().Open(2000, 2100, {"Long"});
  for (auto _ : state) {
    CS_TCoverageEditor model(1);
    TCSedCovForm form(model, nullptr);
    benchmark::DoNotOptimize(form.grab());
  }
  state.counters["years"] = GetCSFinalIndex(1);
}
BENCHMARK(BM_CoverageEditorOpen)->Unit(benchmark::kMillisecond);

template <typename Model, typename Form>
void BM_EditorOpen(benchmark::State& state) {
  Env().Open(2000, 2100, {"Long"});
  for (auto _ : state) {
    Model model(1);
    Form form(model, nullptr);
    benchmark::DoNotOptimize(form.grab());
  }
  state.counters["years"] = GetCSFinalIndex(1);
}
BENCHMARK(BM_EditorOpen<CS_THealthStatusEditor, TCSedHSDform>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorOpen<CS_TMatEffEditor, TCSedMatEffForm>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorOpen<CS_TNNEffEditor, TCSEdNNEffForm>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorOpen<CS_TPNNEffEditor, TCSedPNNEffForm>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorOpen<CS_TNutrMortEditor, TCSedNutrMortForm>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorOpen<CS_TEffNutEditor, TCSedEffNutForm>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorOpen<CS_TVaccEffEditor, TCSEdVaccEffForm>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorOpen<CS_TCostingEditor, TCSEdCostForm>)->Unit(benchmark::kMillisecond);

void BM_QuickEntryFirstDisplay(benchmark::State& state) {
  Env().Open(2000, static_cast<int>(state.range(0)), {"Quick"});
  for (auto _ : state) {
    state.PauseTiming();
    SetCSProjectionValid(1, false);  // as after an edit: both projections calculate
    state.ResumeTiming();
    CS_TQuickEntry model(1);
    TCSedEZZuRNForm form(model, nullptr);
    if (!form.DisplayForm) state.SkipWithError("no display");
    benchmark::DoNotOptimize(form.grab());
    state.PauseTiming();
    form.done(1);
    state.ResumeTiming();
  }
  state.counters["years"] = GetCSFinalIndex(1);
}
BENCHMARK(BM_QuickEntryFirstDisplay)->Arg(2030)->Arg(2100)->Unit(benchmark::kMillisecond);

void BM_ScenarioProcess(benchmark::State& state) {
  Env().Open(2000, 2030, {"P1", "P2", "P3"});
  CloseAllProjections();
  const std::string out = Env().Docs() + "scenario/";
  CS_TScenarioGenerator g;
  g.Files = {Env().Docs() + "P1.PJN", Env().Docs() + "P2.PJN", Env().Docs() + "P3.PJN"};
  g.ScenarioName = "S";
  g.TargetYearText = "2025";
  g.IntervYearText = "2012";
  g.Folder = out;
  g.FlatLineUncheckedInts = true;
  for (int s : {42, 47, 54, 67, 70}) {
    g.Sheet.SGIntBool[s] = 1;
    g.Sheet.SGTYCoverage[s] = 90;
  }
  g.Sheet.SetSSData();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    state.ResumeTiming();
    if (g.Process() != 3) state.SkipWithError("not processed");
  }
  state.counters["s_per_projection"] =
      benchmark::Counter(3.0 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScenarioProcess)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
