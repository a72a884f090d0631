// Every intervention scaled up to 95 % coverage, calculated through the entry the displays use: the
// interventions may avert all of a cause's deaths, never more, and the deaths and lives saved by cause
// still make up those of each age group.

#include <algorithm>
#include <filesystem>

#include "modules/childsurvival/handler/tests/cs_handler_fixture.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/engine/tests/country_inputs.h"

namespace cshandlertest {
namespace {

class CSHighCoverageTest : public CSHandlerTest {
protected:
  void SetUp() override {
    CSHandlerTest::SetUp();
    UseShippedTables();
    // The HIV part of the demography reads more of the shipped folder than the fixture copies.
    std::filesystem::remove_all(ProgramDir() + "qm");
    std::filesystem::create_directory_symlink(testsupport::ShippedProgramFolder() + "qm",
                                              ProgramDir() + "qm");
  }
};

// Coverage of every intervention in every age group rises 10 points a year from the base year until it
// reaches 95 %, where it stays.
void ScaleUpEverything(int p) {
  const int b = GetCSCovBYIndex(p);
  for (int iv = 1; iv <= CS_NumInterventions; ++iv)
    for (int a = 0; a <= 5; ++a) {
      const double base = GetCSCoverage(p, iv, a, b);
      for (int y = b + 1; y <= GetCSFinalIndex(p); ++y)
        SetCSCoverage(p, iv, a, y, std::max(base, std::min(95.0, base + 10.0 * (y - b))));
    }
}

TEST_F(CSHighCoverageTest, NoCauseLosesMoreDeathsThanItHas) {
  // Model country A from the country tables, 2010-2035, as the displays' look program makes it; alone and
  // with AIDS impact, whose child AIDS deaths come from the demography's epidemic.
  for (const bool aids : {false, true}) {
    SCOPED_TRACE(aids ? "with AIDS impact" : "child survival alone");
    CloseAllProjections();
    plat::ScopedFixedClock clock(plat::DateTime{2015, 6, 1});
    SetGBTarnquilData(GB_TTarnquilData{2001, 2, 2, true});
    const int p = aids ? NewProjection("A", 2010, 2035, {GB_ModAIDSImpact, GB_ModChildSurvival})
                       : NewProjection("A", 2010, 2035, {GB_ModChildSurvival});
    if (aids) {
      qmtestinputs::FillEpidemic(QMData(p), 8);
      SetQMDataChanged(p, true);
    }
    ScaleUpEverything(p);
    ASSERT_TRUE(CSCalcLivesSaved(true, 0));

    const int b = GetCSCovBYIndex(p), F = GetCSFinalIndex(p);
    for (int y = b; y <= F; ++y) {
      for (int g = 0; g <= 5; ++g) {
        // The deaths each cause would have had without the scale-up: its share of the age group's deaths and
        // lives saved, AIDS apart (its deaths come from the demography).
        double without = 0, deaths = 0, saved = 0;
        for (int c = 1; c <= CS_NumCauses; ++c) {
          const double d = GetCSDeathsByCauseResults(p, c, g, y), s = GetCSDeathsPreventedResults(p, c, g, y);
          EXPECT_GE(d, 0) << "cause " << c << " group " << g << " year " << y;
          deaths += d;
          saved += s;
          if (c != CS_AIDSCause) without += d + s;
        }
        EXPECT_NEAR(deaths, GetCSDeaths(p, g, y), 1e-9 * GetCSDeaths(p, g, y)) << g << " " << y;
        EXPECT_NEAR(saved, GetCSDeathsPrevented(p, g, y), 1e-9 * without) << g << " " << y;
        if (!aids) {
          // Shared out to the interventions, the lives saved add up again (with AIDS impact three of them
          // take the demography's split of the child AIDS deaths averted instead).
          double byIntervention = 0;
          for (int iv = 1; iv <= CS_NumInterventions; ++iv)
            byIntervention += GetCSDeathsPrevByInter(p, iv, g, y);
          EXPECT_NEAR(byIntervention, GetCSDeathsPrevented(p, g, y), 1e-9 * without) << g << " " << y;
        }
        if (g == 0) continue;
        for (int c = 1; c <= CS_NumCauses; ++c) {
          if (c == CS_AIDSCause) continue;
          EXPECT_LE(GetCSDeathsPreventedResults(p, c, g, y),
                    GetCSPercDeathsByCause(p, 3, c, g) * without * (1 + 1e-9))
              << "cause " << c << " group " << g << " year " << y;
        }
      }
      for (int mc = 1; mc <= CS_NumMatCauses; ++mc)
        EXPECT_GE(GetCSMatDeathsByCauseResults(p, mc, y), 0) << mc;
    }
    // The neonatal causes that the grouped interventions reach are averted altogether in the final year,
    // and what is saved of them is exactly what they would have had.
    double without = 0;
    for (int c = 1; c <= CS_NumCauses; ++c)
      if (c != CS_AIDSCause)
        without += GetCSDeathsByCauseResults(p, c, 1, F) + GetCSDeathsPreventedResults(p, c, 1, F);
    for (int c : {2, 3}) {
      EXPECT_NEAR(GetCSDeathsByCauseResults(p, c, 1, F), 0, 1e-9 * without) << c;
      EXPECT_NEAR(GetCSDeathsPreventedResults(p, c, 1, F), GetCSPercDeathsByCause(p, 3, c, 1) * without,
                  1e-9 * without)
          << c;
    }
    EXPECT_GT(GetCSMR(p, 1, F), 0);
  }
}

}  // namespace
}  // namespace cshandlertest
