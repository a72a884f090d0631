#pragma once
// Projections for the child-survival editors' logic: the handler tests' folder (real module table, shipped
// intervention-list and child-survival tables, numbered dictionary in which text n reads "#n", scripted
// presenter, the clock in 2010) with projections of model country A over 2000-2030: year indices 1..31, the
// coverage base year 2003 (index 4), the impact base year 2010 (index 11). The falling-coverage question is
// off unless a test turns it on.

#include <string>

#include "framework/settings.h"
#include "grid/adv_grid.h"
#include "grid/grid_data.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/childsurvival/handler/tests/cs_handler_fixture.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/number_text.h"

namespace cseditorstest {

using qmmoduletest::T;

class CSEditorsTest : public cshandlertest::CSHandlerTest {
protected:
  void SetUp() override {
    CSHandlerTest::SetUp();
    FillCSIndicatorTable();
    SetGBUseDecCoverageAlert(false);
  }

  // A value typed into cell (r, c) and committed, as the grid's editor does; false when refused.
  static bool Type(GB_TADVGrid& s, int r, int c, double v) {
    return s.Sheet->CommitEdit(r, c, plat::FormatShortest(v));
  }
  // The name of intervention s as the sheets write it.
  static std::string Name(int p, int s) { return T(IVData(p).Interventions[s].StringID); }
  // Every coverage of projection p, in one vector (to compare before and after).
  static std::vector<double> AllCoverage(int p) {
    std::vector<double> v;
    for (int s = 1; s <= CS_NumInterventions; ++s)
      for (int a = 0; a <= 5; ++a)
        for (int y = 1; y <= GetCSFinalIndex(p); ++y) v.push_back(GetCSCoverage(p, s, a, y));
    return v;
  }
};

}  // namespace cseditorstest
