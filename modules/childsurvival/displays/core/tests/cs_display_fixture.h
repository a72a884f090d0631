#pragma once
// Projections for the child-survival display logic: the handler tests' folder (real module table, shipped
// intervention-list and child-survival tables, numbered dictionary in which text n reads "#n", the clock in
// 2010) with projections "A", "B", ... of model country A over 2000-2030: year indices 1..31, the coverage
// base year 2003 (index 4) and the impact base year 2010 (index 11). Results are not calculated: a test
// writes the results it reads, so every number is known. The stored display configuration starts as the
// module's initialisation leaves it.

#include <string>

#include "framework/language.h"
#include "framework/settings.h"
#include "grid/adv_grid.h"
#include "grid/grid_data.h"
#include "grid/grid_services.h"
#include "modules/childsurvival/displays/core/cs_display.h"
#include "modules/childsurvival/displays/core/cs_display_config.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/childsurvival/engine/cs_links.h"
#include "modules/childsurvival/handler/tests/cs_handler_fixture.h"
#include "modules/healthsystem/interventionlist/iv_data.h"

namespace csdisplaytest {

using qmmoduletest::T;

class CSDisplayTest : public cshandlertest::CSHandlerTest {
protected:
  void SetUp() override {
    CSHandlerTest::SetUp();
    FillCSIndicatorTable();
  }

  // Projections 1..n ("A", "B", ...) of model country A.
  void OpenProjections(int n) {
    for (int p = 1; p <= n; ++p)
      ASSERT_EQ(NewCSProjection(std::string(1, static_cast<char>('A' + p - 1))), p);
  }

  static CS_TChartOptions Stored() {
    CS_TChartOptions o;
    GetCSChartOptions(o);
    return o;
  }
  // Changes the stored configuration through f.
  template <typename F>
  static void Store(F f) {
    CS_TChartOptions o = Stored();
    f(o);
    SetCSChartOptions(o);
  }

  // Selects the item of `list` reading `text`; a test failure when there is none.
  static int ItemOf(const QM_TChoiceList& list, const std::string& text) {
    for (int i = 0; i < list.Count(); ++i)
      if (list.Items[static_cast<size_t>(i)] == text) return i;
    ADD_FAILURE() << "no item " << text;
    return 0;
  }
};

// A display with its own controls and table, as its window makes them.
struct Window {
  explicit Window(int id, bool easy = false) : easy_(easy), config(id) {
    table.CreateTable(grid, 1, nullptr);
  }
  // The window made and drawn with the configuration as it stands (the dialog's OK first).
  CS_TDisplay& Open() {
    config.Accept();
    display = std::make_unique<CS_TDisplay>(easy_, config, graph, pie, graph3D, table);
    display->DisplayIndicator();
    return *display;
  }
  bool easy_;
  CS_TDisplayConfig config;
  GB_TChartControl graph, pie, graph3D;
  GridData grid;
  GB_TADVGrid table;
  std::unique_ptr<CS_TDisplay> display;
};

}  // namespace csdisplaytest
