#pragma once
// Test support of child survival: the demography engine's temporary program folder, with the shipped
// intervention-list tables ("IV/") and child-survival tables ("CS/"), a
// numbered dictionary, a fixed clock (2010), a scripted presenter that fails the test on any dialog it was
// not told to expect, a recording status bar, and projection 1's intervention list.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/demography/engine/tests/qm_test_fixture.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/clock.h"
#include "testsupport/test_env.h"

namespace cstest {

inline std::string T(int n) {
  return "#" + std::to_string(n);
}

inline std::string SourceData(const std::string& relative) {
  return testsupport::ReadFileBytes(std::string(HALVORIN_SOURCE_DIR) + "/data/" + relative);
}

// The master id of slot i in the shipped intervention table.
inline int MstID(int i) {
  TIVRecord r;
  GetIVRec(1, i, r);
  return r.MstID;
}

class CSTest : public qmtest::QMEngineTest {
protected:
  void SetUp() override {
    QMEngineTest::SetUp();
    LoadStrFile(testsupport::WriteNumberedDictionary(ProgramDir()));
    scoped_.reset();
    presenter_ = std::make_unique<GB_TScriptedPresenter>([](const std::string& s) { ADD_FAILURE() << s; });
    scoped_ = std::make_unique<GB_TScopedPresenter>(*presenter_);
    clock_ = std::make_unique<plat::ScopedFixedClock>(plat::DateTime{2010, 6, 1});
    SetGBStatusBar(&status_);
    for (const char* folder : {"IV", "CS"}) testsupport::CopyShippedFolder(ProgramDir(), folder);
    ClearIVDataTable();
    ClearCSDataSlots();
    CSUnitInit();
    ASSERT_TRUE(CreateIVData(1, ""));
  }
  void TearDown() override {
    FreeAllCSData();
    FreeAllIVData();
    SetGBStatusBar(nullptr);
    clock_.reset();
    QMEngineTest::TearDown();
  }

  std::string WriteProgramFile(const std::string& relative, const std::string& bytes) {
    return folders_->Root().WriteFile("program/" + relative, bytes);
  }
  std::string Doc(const std::string& name) const { return folders_->DocumentsDir() + name; }

  std::unique_ptr<plat::ScopedFixedClock> clock_;
  GB_TRecordingStatusSink status_;
};

}  // namespace cstest
