#pragma once
// Test support for the AIDS-impact module: a temporary program folder holding the shipped demography
// files (so the HIV part runs on real patterns), a numbered dictionary, the settings object, a scripted
// presenter that fails the test on any dialog it was not told to expect, a recording status bar, and the
// real module table installed and initialised. Projections are opened the way the projection manager
// does, through the router.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/handler/zr_module.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/module/qm_module.h"
#include "modules/module_table.h"
#include "testsupport/test_env.h"

namespace zrmoduletest {

inline std::string T(int n) {
  return "#" + std::to_string(n);
}

class ZRModuleTest : public ::testing::Test {
protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::create_directories(folders_.ProgramDir() + "qm");
    for (const auto& entry : fs::directory_iterator(std::string(HALVORIN_PROGRAM_FOLDER) + "/qm"))
      fs::copy_file(entry.path(), folders_.ProgramDir() + "qm/" + entry.path().filename().string());
    testsupport::WriteModuleStartupFiles(folders_.ProgramDir());
    LoadStrFile(testsupport::WriteNumberedDictionary(folders_.ProgramDir()));
    vars_ = std::make_unique<GB_TScopedVariables>();
    presenter_ = std::make_unique<GB_TScriptedPresenter>([](const std::string& s) { ADD_FAILURE() << s; });
    scoped_ = std::make_unique<GB_TScopedPresenter>(*presenter_);
    docs_ = folders_.DocumentsDir();
    fs::create_directories(docs_);
    SetGBPrjDir(docs_);
    SetGBStatusBar(&status_);
    InstallModuleTable();
    ASSERT_TRUE(InitAllModules());
  }
  void TearDown() override {
    scoped_.reset();
    presenter_.reset();  // reports expectations left over
    CloseAllProjections();
    FinalizeAllModules();
    ClearModuleHandlers();
    SetSharedYearsSource({});
    SetZRModuleUIHooks({});
    SetGBStatusBar(nullptr);
    vars_.reset();
    FreeStrFile();
  }

  std::string Doc(const std::string& name) const { return docs_ + name; }

  // Opens a new projection `name` with the demography and the given modules, as the projection manager
  // does; the shared years are set when no projection is open. Answers its slot.
  int NewProjection(const std::string& name, int first, int final, std::initializer_list<int> others) {
    if (GetGBFinalProj() == 0) {
      SetGBFirstYear(first);
      SetGBFinalYear(final);
    }
    GB_TModFileList modules;
    modules[GB_ModDemography] = {Doc(name + ".QM"), true};
    for (int m : others) modules[m] = {Doc(name + GetModuleFileExt(m)), true};
    bool failed = true;
    BuildProjection(modules, name, Doc(name + ".PJN"), failed, 0);
    EXPECT_FALSE(failed) << name;
    return GetGBFinalProj();
  }

  // A country of about 10 million people: mortality and fertility falling over 70 years, a model
  // fertility pattern and life table. With an epidemic, the incidence of adults rises to about 1.5 % in
  // year 16 and falls, and treatment of those in need scales up from year 21. Inputs are rounded to two
  // decimals, as a planner would enter them.
  static double Rounded(double v) { return std::round(v * 100) / 100; }
  static void FillInputs(int p, bool epidemic) {
    SetQMLifeTableNum(p, 5);
    SetQMASFRNum(p, 4);
    for (int t = 1; t <= GetQMFinalIndex(p); ++t) {
      const double f = std::min(1.0, (t - 1) / 70.0);
      SetQMLE(p, t, 1, Rounded(50 + 22 * f));
      SetQMLE(p, t, 2, Rounded(53 + 24 * f));
      SetQMTFR(p, t, Rounded(6 - 3.8 * f));
    }
    for (int s = 1; s <= 2; ++s) {
      double total = 0;
      for (int g = 1; g <= 17; ++g) {
        const double v = 1.0e6 * std::pow(0.85, g - 1) * (s == 1 ? 1.0 : 1.02);
        SetQMPop(p, 1, 0, s, g, v);
        total += v;
      }
      SetQMPop(p, 1, 0, s, 0, total);
    }
    for (int g = 0; g <= 17; ++g) SetQMPop(p, 1, 0, 0, g, GetQMPop(p, 1, 0, 1, g) + GetQMPop(p, 1, 0, 2, g));
    SetQMPrevIncID(p, 1);
    for (int t = 1; t <= GetQMFinalIndex(p); ++t) {
      const double x = t;
      SetQMIncidenceInput(p, t, epidemic ? Rounded(1.5 * x / 16 * std::exp(1 - x / 16)) : 0);
      SetQMHAART(p, t, std::min(80.0, std::max(0.0, 4 * (x - 21))));
      SetQMHAARTPerNum(p, t, 1);
    }
    SetQMDataChanged(p, true);
  }

  testsupport::ScopedProgramFolders folders_;
  std::unique_ptr<GB_TScopedVariables> vars_;
  std::unique_ptr<GB_TScriptedPresenter> presenter_;
  std::unique_ptr<GB_TScopedPresenter> scoped_;
  GB_TRecordingStatusSink status_;
  std::string docs_;
};

}  // namespace zrmoduletest
