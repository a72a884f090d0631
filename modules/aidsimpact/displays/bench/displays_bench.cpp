// Time to build and paint the orphans-by-age summary of ten 101-year projections (2000 to 2100, with the
// AIDS-impact module, orphan counts filled in): 1,410 rows of 101 years, in a unit per projection. The
// configuration accepted, the display page made, filled and docked in the pager, and painted once.
// Offscreen; settings and documents in a temporary folder.
//
//   build/bench/aidsimpact_displays_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <cstdlib>
#include <string>

#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/displays/zr_cn_form.h"
#include "modules/aidsimpact/displays/zr_disp_form.h"
#include "modules/module_table.h"
#include "testsupport/folders.h"
#include "ui/pager.h"

namespace {

class Environment {
  // Declared first: the folders are in place before the settings object is made and go after it is freed.
  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};

public:
  Environment() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "aidsimpact_displays_bench";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    CreateGBVariables();
    LoadStrFile(testsupport::ShippedProgramFolder() + "ENGLISH.DCT");
    InstallModuleTable();
    if (!InitAllModules()) std::abort();
    SetGBFirstYear(2000);
    SetGBFinalYear(2100);
    const std::string docs = folders_.DocumentsDir();
    for (int p = 1; p <= 10; ++p) {
      const std::string base = "Region" + std::to_string(p);
      GB_TModFileList modules;
      modules[GB_ModDemography] = {docs + base + ".QM", true};
      modules[GB_ModAIDSImpact] = {docs + base + ".OKU", true};
      bool failed = true;
      BuildProjection(modules, base, docs + base + ".PJN", failed, 0);
      if (failed) std::abort();
      FillOrphans(p);
    }
    pager_ = std::make_unique<plat::qt::DisplayPager>();
    pager_->resize(1100, 700);
    SetGBDSMainPager(pager_.get());
    pager_->show();
  }
  ~Environment() {
    SetGBDSMainPager(nullptr);
    pager_.reset();
    CloseAllProjections();
    FinalizeAllModules();
    ClearModuleHandlers();
    FreeGBVariables();
    FreeStrFile();
  }
  plat::qt::DisplayPager& Pager() { return *pager_; }

private:
  // Orphan counts of some hundred thousands, growing over the years.
  static void FillOrphans(int p) {
    TZrData& d = ZRData(p);
    for (int y = 1; y <= 101; ++y) {
      for (int a = 0; a <= 17; ++a) {
        for (int g = 1; g <= 4; ++g) d.AgeLastBDay(y, g, a) = 1000.0f * p + 100.0f * y + 10.0f * g + a;
        for (int type : {5, 6, 9}) d.Orphans(type, a, y) = 500.0f * p + 50.0f * y + type + a;
      }
      for (int parent = 1; parent <= 3; ++parent)
        for (int cause = 1; cause <= 3; ++cause)
          d.TotalOrphans(parent, cause, y) = 18.0f * (1000.0f * p + 100.0f * y);
    }
  }

  std::unique_ptr<QApplication> app_;
  std::unique_ptr<plat::qt::DisplayPager> pager_;
};

Environment& Env() {
  static Environment env;
  return env;
}

void BM_OrphansByAgeSummary(benchmark::State& state) {
  plat::qt::DisplayPager& pager = Env().Pager();
  for (auto _ : state) {
    auto* config = new TZrCNForm(126);
    config->ScaleTabCheckBox()->setChecked(true);
    config->accept();
    auto* page = new TZrDispFm(126, config);
    pager.AddPage(page);
    benchmark::DoNotOptimize(page->grab());
    state.PauseTiming();
    if (page->ZRTabSheet().GetMaxRow() != 1410) std::abort();
    delete page;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OrphansByAgeSummary)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
