// Time to open a family-planning display of ten 101-year projections (2000 to 2100, by age group, every
// method from ten sources, results filled without a calculation): the configuration accepted, the display
// page made, drawn and docked in the pager, and painted once. The largest display is the table of the
// couple-years of protection by method, source and age group (144,350 rows). Offscreen; settings in a
// temporary folder.
//
//   build/bench/familyplanning_displays_bench --benchmark_repetitions=5
//   --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <cstdlib>
#include <initializer_list>

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/familyplanning/data/vk_definitions.h"
#include "modules/familyplanning/displays/bench/vk_display_projections.h"
#include "modules/familyplanning/displays/vk_cn_form.h"
#include "modules/familyplanning/displays/vk_disp_form.h"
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
    static char name[] = "familyplanning_displays_bench";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    CreateGBVariables();
    LoadStrFile(testsupport::ShippedProgramFolder() + "ENGLISH.DCT");
    InitVKDataSlots();
    InitVKDefinitions();
    SetGBFirstYear(2000);
    SetGBFinalYear(2100);
    vkdisplaydata::FillDisplayProjections(10, 2000, 2100);
    pager_ = std::make_unique<plat::qt::DisplayPager>();
    pager_->resize(1100, 700);
    SetGBDSMainPager(pager_.get());
    pager_->show();
  }
  ~Environment() {
    SetGBDSMainPager(nullptr);
    pager_.reset();
    FreeAllVKData();
    FreeGBVariables();
    FreeStrFile();
  }
  plat::qt::DisplayPager& Pager() { return *pager_; }

private:
  std::unique_ptr<QApplication> app_;
  std::unique_ptr<plat::qt::DisplayPager> pager_;
};

Environment& Env() {
  static Environment env;
  return env;
}

// Indicator id with the chart-type item of its dialog, every year, every item of every list, and the
// dimensions of the bits of `apart` (bit d - 1 for dimension d) shown apart.
void BM_OpenDisplay(benchmark::State& state) {
  plat::qt::DisplayPager& pager = Env().Pager();
  const int id = static_cast<int>(state.range(0));
  const int chartType = static_cast<int>(state.range(1));
  const int apart = static_cast<int>(state.range(2));
  SetVKChartOptions({});
  int rows = 0;
  for (auto _ : state) {
    auto* config = new TVkcnform(id);
    if (config->CtypeRadioGroup()->button(chartType)->isEnabled())
      config->CtypeRadioGroup()->button(chartType)->click();
    for (int d = VK_dimMethod; d <= VK_dimPregnancy; ++d)
      if ((apart >> (d - 1) & 1) && config->DisAgCheckBox(d)->isChecked() != true)
        config->DisAgCheckBox(d)->click();
    config->accept();
    auto* page = new TVkDispform(id, config);
    pager.AddPage(page);
    benchmark::DoNotOptimize(page->grab());
    rows = page->VKTabSheet().GetMaxRow();
    state.PauseTiming();
    delete page;
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
}
// The couple-years of protection by method, source and age group; the users as a line, a table, a table by
// method and by age group; the commodities by method; the pregnancies by kind; the input, output and
// post-abortion-care summaries.
BENCHMARK(BM_OpenDisplay)
    ->Args({208, 5, 0b111})
    ->Args({206, 0, 0})
    ->Args({206, 5, 0})
    ->Args({206, 5, 0b101})
    ->Args({213, 5, 0b1})
    ->Args({216, 5, 0b10000})
    ->Args({219, 5, 0})
    ->Args({220, 5, 0})
    ->Args({235, 5, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
