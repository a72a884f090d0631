#pragma once
// Hand-filled HIV-vaccine projections for the display logic, without a calculation: slots 1..n with titles
// "First", "Second", ... and files ONE.PJN, TWO.PJN, P3.PJN ... Results of projection p, sex s (1, 2),
// risk group k, vaccination state v and year index y:
//   modelled adults Populations[s] and the year's Adults[s][0][0][0] 100000 p + 1000 s + y (Populations[0]
//   their sum), adults living with HIV
//   TotalAdultsHIV[s] 1000 p + 10 s + y, group prevalence CalcPrevalence[s][k] (k + s / 10) / 100 and the
//   group's adults living with HIV AdultsHIV[s][k][2] (k + s / 10) % of its adults (so the group's
//   prevalence is (k + s / 10) %), PercentPop[s] 0.5, new infections NewInfections[s][k][v] 10 k + v + p,
//   TotalNewInfection 100 p + y, AIDS deaths TotalAIDSDeaths 10 p + y, adults of a group Adults[s][k][0][0]
//   1000 k + s, new vaccinations
//   NewVaccinations[s][k] 5 k + s + p, intervention costs intervUCOutput[i] 100 i + y, support-function
//   shares suppFuncUnitCosts[j] j %, observed prevalence Prevalence[row] row / 10. Behaviour: one partner a
//   year for the men of group 2, so that the model has contact inputs.
// Texts come from the numbered dictionary (text n reads "#n"); a scripted presenter fails the test on any
// message it was not told to expect. The demography links are a stand-in whose results are valid.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/hivvaccine/data/hv_display_tables.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/hivvaccine/engine/hv_links.h"
#include "testsupport/test_env.h"

namespace hvdisplaytest {

inline std::string T(int n) {
  return "#" + std::to_string(n);
}

// The demography as the display menu's calculation sees it: valid, or failing when asked to calculate.
struct StubLinks {
  static bool& Valid() {
    static bool v = true;
    return v;
  }
  static HV_TDemographyLinks Links() {
    HV_TDemographyLinks l;
    l.AllProjectionsValid = [] { return Valid(); };
    l.CalcDriver = [](bool, uint8_t) { return false; };
    l.SetIncidenceInput = [](int, int, double) {};
    l.SetEPPPrevAdj = [](int, bool) {};
    return l;
  }
};

class HVDisplayTest : public ::testing::Test {
protected:
  void SetUp() override {
    LoadStrFile(testsupport::WriteNumberedDictionary(folders_.ProgramDir()));
    vars_ = std::make_unique<GB_TScopedVariables>();
    presenter_ = std::make_unique<GB_TScriptedPresenter>([](const std::string& s) { ADD_FAILURE() << s; });
    scoped_ = std::make_unique<GB_TScopedPresenter>(*presenter_);
    StubLinks::Valid() = true;
    SetHVDemographyLinks(StubLinks::Links());
    ClearHVDataTable();
    InitHVDisplayTables();
    Open(1, 2000, 2030);
  }
  void TearDown() override {
    scoped_.reset();
    presenter_.reset();
    FreeAllHVData();
    SetHVDemographyLinks(HVRealDemography());
    vars_.reset();
    FreeStrFile();
  }

  // Opens n projections of the years in slots 1..n (the earlier ones closed), their results valid.
  void Open(int n, int first, int final) {
    FreeAllHVData();
    SetGBFinalProj(n);
    for (int p = 1; p <= n; ++p) {
      ASSERT_TRUE(CreateHVData(p, first, final, ""));
      SetGBPrjFile(p, {"/projections/" + BaseName(p) + ".PJN", Title(p)});
      Fill(p);
    }
  }
  static std::string BaseName(int p) { return p == 1 ? "ONE" : p == 2 ? "TWO" : "P" + std::to_string(p); }
  static std::string Title(int p) { return p == 1 ? "First" : p == 2 ? "Second" : "P" + std::to_string(p); }

  static void Fill(int p) {
    THVData& d = HVData(p);
    d.ProjectionValid = true;
    for (int y = 1; y <= d.FinalIndex; ++y) {
      for (int s = 1; s <= 2; ++s) {
        d.Populations(s, y) = 100000.0f * p + 1000.0f * s + y;
        d.Adults(s, 0, 0, 0, y) = d.Populations(s, y);  // the year's adults
        d.TotalAdultsHIV(s, y) = 1000.0f * p + 10.0f * s + y;
        d.PercentPop(s, y) = 0.5f;
        d.TotalVaccinated(s, y) = 100.0f * s + y;
        for (int k = 1; k <= 10; ++k) {
          d.CalcPrevalence(s, k, y) = (k + s / 10.0f) / 100;
          d.Adults(s, k, 0, 0, y) = 1000.0f * k + s;
          d.AdultsHIV(s, k, 2, y) = (k + s / 10.0f) / 100 * d.Adults(s, k, 0, 0, y);
          d.NewVaccinations(s, k, y) = 5.0f * k + s + p;
          for (int v = 1; v <= 4; ++v) {
            d.NewInfections(s, k, v, y) = 10.0f * k + v + p;
            d.AIDSDeaths(s, k, v, y) = 1.0f * k + v;
          }
        }
      }
      d.Populations(0, y) = d.Populations(1, y) + d.Populations(2, y);
      d.TotalNewInfection[y] = 100.0f * p + y;
      d.TotalAIDSDeaths[y] = 10.0f * p + y;
      d.Incidence[y] = 0.012f;
      d.NumPart(2, y) = 1;
      for (int i = 1; i <= HV_NumInterventions; ++i) d.intervUCOutput(i, y) = 100.0f * i + y;
      for (int j = 1; j <= HV_NumSupportFunctions; ++j) d.suppFuncUnitCosts(j, y) = static_cast<float>(j);
      for (int row = 1; row <= 20; ++row) d.Prevalence(row, y) = row / 10.0f;
    }
  }

  static HV_TDisplayOptions Stored() {
    HV_TDisplayOptions o;
    GetHVDisplayOptions(o);
    return o;
  }

  testsupport::ScopedProgramFolders folders_;
  std::unique_ptr<GB_TScopedVariables> vars_;
  std::unique_ptr<GB_TScriptedPresenter> presenter_;
  std::unique_ptr<GB_TScopedPresenter> scoped_;
};

}  // namespace hvdisplaytest
