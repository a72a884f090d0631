#pragma once
// Test support for the demography module: the engine's temporary program folder (pattern files in "qm/",
// numbered dictionary, settings object) with a model life table from the engine's mortality law, a
// scripted presenter that fails the test on any dialog it was not told to expect, a recording status bar,
// the real module table installed and initialised, and helpers that open new projections the way the
// projection manager does and fill their inputs.

#include <gtest/gtest.h>

#include "testsupport/test_env.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/engine/single_year_projection.h"
#include "modules/demography/engine/tests/engine_fixture.h"
#include "modules/demography/engine/tests/qm_test_fixture.h"
#include "modules/demography/module/qm_module.h"
#include "modules/demography/simplified/tarnquil_setup.h"
#include "modules/module_table.h"
#include "platform/core/array.h"

namespace qmmoduletest {

// Text n of the numbered dictionary.
inline std::string T(int n) {
  return "#" + std::to_string(n);
}

// A message of `code` to module `id` about slot p, its Result set to 7 beforehand: the handler must set it.
inline GB_TModuleMsg ModuleMsg(int id, int code, int p, void* data = nullptr) {
  GB_TModuleMsg m;
  m.ModID = static_cast<uint8_t>(id);
  m.Code = static_cast<uint8_t>(code);
  m.Proj = static_cast<uint8_t>(p);
  m.Result = 7;
  m.Data = data;
  return m;
}

// That message sent through the router, as the handler left it.
inline GB_TModuleMsg SendToModule(int id, int code, int p, void* data = nullptr) {
  GB_TModuleMsg m = ModuleMsg(id, code, p, data);
  SendModuleMessage(m);
  return m;
}

class QMModuleTest : public qmtest::QMEngineTest {
protected:
  void SetUp() override {
    QMEngineTest::SetUp();
    // Every dialog must be expected: a surprise fails the test.
    scoped_.reset();
    presenter_ = std::make_unique<GB_TScriptedPresenter>([](const std::string& s) { ADD_FAILURE() << s; });
    scoped_ = std::make_unique<GB_TScopedPresenter>(*presenter_);
    WriteLawLifeTable();
    testsupport::WriteModuleStartupFiles(folders_->ProgramDir());
    docs_ = folders_->DocumentsDir();
    std::filesystem::create_directories(docs_);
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
    SetQMModuleUIHooks({});
    SetQMModuleLinks({});
    SetQMHIVYearStep(nullptr);
    SetGBStatusBar(nullptr);
    QMEngineTest::TearDown();
  }

  // "UNGen" (model life table 5) and the own table "Custom" from the engine tests' mortality law.
  void WriteLawLifeTable() {
    for (int sex = 1; sex <= 2; ++sex) {
      std::vector<std::vector<double>> cols;
      for (int c = 1; c <= 10; ++c) cols.push_back(enginetest::LawColumn(enginetest::LawLevel(c, sex)));
      const std::string text = enginetest::LifeTableText(10, [&](int c, int r) { return cols[c - 1][r]; });
      // The own ("Custom") table too: a data file names it, and reading one checks that it is there.
      for (const char* base : {"UNGen", "Custom"})
        WriteQM(std::string(base) + (sex == 1 ? ".M" : ".F"), text);
    }
  }

  // Replaces the engine tests' small patterns and law life tables in qm/ by the shipped default tables of
  // the build's program folder, and nothing else.
  void UseShippedQMFolder() {
    std::filesystem::remove_all(ProgramDir() + "qm/");
    testsupport::CopyShippedFolder(ProgramDir(), "qm");
  }

  std::string Doc(const std::string& name) const { return docs_ + name; }

  // Opens a new projection `name` (files in the documents folder) with the demography and the given other
  // modules, as the projection manager does; the shared years are set when no projection is open. Answers
  // its slot.
  int NewProjection(const std::string& name, int first, int final, std::initializer_list<int> others = {}) {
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

  // A new projection `name` of `country` (its name in the country list) over first..final, set up from the
  // country tables as the simplified projection's form and the projection manager make it: the demography
  // and, where `others` has them, family planning and child survival filled from the tables; every module of
  // `others` active. Answers its slot.
  int NewCountryProjection(const std::string& name, const std::string& country, int first, int final,
                           std::initializer_list<int> others = {}) {
    TWzformFields fields;
    fields.BaseYear = first;
    fields.NumYears = final - first + 1;
    fields.NewPrj = true;
    fields.TarnquilModules.Include(GB_ModDemography);
    for (int m : others)
      if (m == GB_ModFamilyPlanning || m == GB_ModChildSurvival) {
        fields.TarnquilModules.Include(m);
        fields.ActiveModules.Include(m);
      }
    TWzformModel form(0);
    form.Activate(fields);
    const auto it = std::find(form.Items.begin(), form.Items.end(), country);
    EXPECT_NE(it, form.Items.end()) << country;
    form.SelectCountry(static_cast<int>(it - form.Items.begin()));
    form.Accept(fields);
    SetGBTarnquilData(GB_TTarnquilData{fields.countryCode, fields.TFRProj, fields.LEProj, true});
    return NewProjection(name, first, final, others);
  }

  // Constant inputs, as the editors would enter them: life expectancy 60 (men) and 65 (women) from model
  // life table 5, total fertility 3 with an entered age pattern, no migration, a first-year population
  // falling with age. Marks the data changed.
  void FillInputs(int p) {
    SetQMLifeTableNum(p, 5);
    SetQMASFRNum(p, 0);
    const double pattern[] = {10, 25, 25, 20, 12, 6, 2};
    for (int t = 1; t <= GetQMFinalIndex(p); ++t) {
      SetQMLE(p, t, 1, 60);
      SetQMLE(p, t, 2, 65);
      SetQMTFR(p, t, 3);
      double sum = 0;
      for (int g = 4; g <= 10; ++g) {
        SetQMASFR(p, t, g, pattern[g - 4]);
        sum += pattern[g - 4];
      }
      SetQMASFR(p, t, 0, sum);
    }
    for (int g = 0; g <= 17; ++g) {
      double both = 0;
      for (int s = 1; s <= 2; ++s) {
        double v = 0;
        if (g == 0)
          for (int h = 1; h <= 17; ++h) v += 1000.0 * std::pow(0.9, h - 1) * (s == 1 ? 1 : 1.02);
        else
          v = 1000.0 * std::pow(0.9, g - 1) * (s == 1 ? 1 : 1.02);
        SetQMPop(p, 1, 0, s, g, v);
        both += v;
      }
      SetQMPop(p, 1, 0, 0, g, both);
    }
    SetQMDataChanged(p, true);
  }

  // Makes module m active (or not) in slot p of the projection table.
  static void SetModuleActive(int p, int m, bool on) { SetGBModRec(p, m, GB_TModRec{on ? 1 : 2, ""}); }

  // The shipped country tables of the build's program folder (wz/, linked), and its model life tables in
  // place of the fixture's.
  void UseShippedTables() {
    std::filesystem::create_directory_symlink(testsupport::ShippedProgramFolder() + "wz",
                                              ProgramDir() + "wz");
    testsupport::CopyShippedFolder(ProgramDir(), "qm", {".M", ".F"});
  }

  // Module `id` of slot p saves its data file (code 7); then each of `setters` in turn puts NaN, +Inf and
  // -Inf at one place of the data, and `markChanged` marks them changed: each further save answers 1 after
  // text 1380 with the file's name, leaves the file saved first byte for byte (no temporary file beside
  // it) and the data marked changed. Each setter ends with 0 put back, so the next one is tried alone.
  void ExpectNonFiniteSavesRefused(int id, int p, const std::vector<std::function<void(double)>>& setters,
                                   const std::function<void()>& markChanged) {
    std::string name = Doc("NonFinite" + GetModuleFileExt(id));
    ASSERT_EQ(SendToModule(id, mcWriteFile, p, &name).Result, 0);
    const std::string good = testsupport::ReadFileBytes(name);
    ASSERT_FALSE(good.empty());
    const double inf = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < setters.size(); ++i) {
      for (double v : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
        SCOPED_TRACE("setter " + std::to_string(i) + ", value " + std::to_string(v));
        setters[i](v);
        markChanged();
        presenter_->Expect(T(1380) + " " + name, GB_ButtonFirst, false, T(1360));
        EXPECT_EQ(SendToModule(id, mcWriteFile, p, &name).Result, 1);
        EXPECT_EQ(testsupport::ReadFileBytes(name), good);
        uint8_t changed = 0;
        SendToModule(id, mcQueryChanged, p, &changed);
        EXPECT_EQ(changed, 1);
      }
      setters[i](0);
    }
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(docs_))
      files += e.path().filename().string().rfind("NonFinite", 0) == 0;
    EXPECT_EQ(files, 1u);
  }

  // True when every value of the array is finite.
  template <class T, size_t N>
  static bool AllFinite(const plat::ArrayN<T, N>& values) {
    for (size_t i = 0; i < values.Size(); ++i)
      if (!std::isfinite(values.Data()[i])) return false;
    return true;
  }

  // One place of a module's data: puts a value there and reads it.
  struct TDataPlace {
    std::function<void(double)> set;
    std::function<double()> get;
  };

  // What a failed calculation of module `id` leaves in slot p: each of `places` (inputs and results the data
  // file holds) is given a value that is not finite, then `fail` runs a calculation that fails (its message
  // expected by the caller) and answers its result. It answers false, every place reads 0, `valid` (the
  // projection's results) answers false, and a save (code 7) answers 0 with a file that reads back with the
  // places still 0.
  void ExpectFailedCalculationClearsNonFinite(int id, int p, const std::vector<TDataPlace>& places,
                                              const std::function<bool()>& fail,
                                              const std::function<bool()>& valid) {
    const double spoilt[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (size_t i = 0; i < places.size(); ++i) places[i].set(spoilt[i % 3]);
    EXPECT_FALSE(fail());
    EXPECT_FALSE(valid());
    for (size_t i = 0; i < places.size(); ++i) EXPECT_EQ(places[i].get(), 0) << "place " << i;

    std::string name = Doc("Failed" + GetModuleFileExt(id));
    ASSERT_EQ(SendToModule(id, mcWriteFile, p, &name).Result, 0);
    SendToModule(id, mcCloseData, p);
    ASSERT_EQ(SendToModule(id, mcReadFile, p, &name).Result, 0);
    for (size_t i = 0; i < places.size(); ++i) EXPECT_EQ(places[i].get(), 0) << "place " << i << " read back";
  }

  void ClearStatus() {
    status_.texts.clear();
    status_.progress.clear();
    status_.busyChanges.clear();
  }

  std::string docs_;
  GB_TRecordingStatusSink status_;
};

}  // namespace qmmoduletest
