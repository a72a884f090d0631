#pragma once
// Test support of intervention costing: the health-system core's test folder (shipped intervention list,
// mapping and tag indexes, numbered texts, shared years 2010..2030), the shipped "IC" tables, small fake
// providers in place of the demography, family planning and child survival, and projection slots with
// an intervention list, a core and intervention-costing data.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/core/tests/oq_fixture.h"
#include "modules/healthsystem/interventioncosting/ic_calc.h"
#include "modules/healthsystem/interventioncosting/ic_data.h"
#include "modules/healthsystem/interventioncosting/ic_file.h"
#include "modules/healthsystem/interventioncosting/ic_links.h"
#include "modules/healthsystem/interventioncosting/ic_module.h"
#include "modules/healthsystem/interventioncosting/ic_tables.h"

namespace ictest {

using oqtest::T;

// What the fake providers answer.
struct TFakeWorld {
  bool fpActive = true;
  double births = 1000.0;        // every year
  double popPerSingleAge = 100;  // every single age and year
  double totalPop = 50000.0;
  double mwra = 2000.0;
  double pregnancies = 3000.0;
  double coverage = 50.0;  // percent, every intervention and year
  // Percent of deaths averted by prevention: rises by `avertedStep` a year.
  double avertedStep = 2.0;
  // The demography's calculation: the projections it was asked for, and one whose calculation fails.
  std::vector<int> qmCalcs;
  int qmFails = 0;
};

class ICTest : public oqtest::OQTest {
protected:
  void SetUp() override {
    OQTest::SetUp();
    testsupport::CopyShippedFolder(folders_->ProgramDir(), "IC");
    InstallFakes();
    SendIC(mcInit, 1);
  }
  void TearDown() override {
    SendIC(mcFinalize, 1);
    SetICLinks(ICDefaultLinks());
    OQTest::TearDown();
  }

  void InstallFakes() {
    IC_TLinks l;
    TFakeWorld* w = &world;
    l.QMAllProjectionsValid = [] { return qmValid; };
    l.QMCalcDriver = [w](int p) {
      w->qmCalcs.push_back(p);
      return p != w->qmFails;
    };
    l.Births = [w](int, int) { return w->births; };
    l.SumPopAges = [w](int, int, int a1, int a2) { return w->popPerSingleAge * (a2 - a1 + 1); };
    l.Scaler = [](int) { return 1.0; };
    l.TotalPop = [w](int, int) { return w->totalPop; };
    l.VKModuleActive = [w] { return w->fpActive; };
    l.VKMWRA = [w](int, int) { return static_cast<float>(w->mwra); };
    l.VKPregnancies = [w](int, int) { return static_cast<float>(w->pregnancies); };
    l.CSCoverage = [w](int, int, int) { return w->coverage; };
    l.CSPercDeathsAvtdSeqP = [w](int, int, int y) { return w->avertedStep * y; };
    l.CSCoverageValid = [](int, int) { return true; };
    l.CountryCode = [](int) { return 2001; };
    SetICLinks(std::move(l));
  }

  int SendIC(int code, int p, void* data = nullptr) {
    GB_TModuleMsg m;
    m.ModID = GB_ModInterventionCosting;
    m.Code = static_cast<uint8_t>(code);
    m.Proj = static_cast<uint8_t>(p);
    m.Data = data;
    ICModuleHandler(m);
    return m.Result;
  }

  // Slot p with an intervention list, a core costing year indexes y0..y1 (household size 5) and new
  // intervention-costing data from the shipped tables; no intervention active.
  void MakeProjection(int p, int y0 = 1, int y1 = 21) {
    NewProjection(p);
    SetOQFirstYrOXAIndex(p, static_cast<uint8_t>(y0));
    SetOQFinalYrCostingIndex(p, static_cast<uint8_t>(y1));
    for (int t = 1; t <= 21; ++t) SetOQAvgHouseholdSize(p, t, 5.0);
    std::string name = Doc("p" + std::to_string(p) + ".IC");
    ASSERT_EQ(SendIC(mcNewData, p, &name), 0);
  }
  // Only the given slots active.
  void Activate(int p, std::initializer_list<int> slots) {
    for (int n = 1; n <= IC_NumInterventions; ++n) SetIVActive(p, n, false);
    for (int n : slots) SetIVActive(p, n, true);
  }
  // Runs the steps of projection p; the work tables stay for the test to look at.
  bool Calc(int p) { return ICCalcProjection(p, work); }
  // Folder of small tables for the readers.
  std::string Tables(const std::string& name, const std::string& text) {
    const std::string dir = Doc("tables/");
    std::filesystem::create_directories(dir);
    std::ofstream(dir + name, std::ios::binary) << text;
    return dir;
  }

  static inline bool qmValid = false;
  TFakeWorld world;
  TICWork work;
};

}  // namespace ictest
