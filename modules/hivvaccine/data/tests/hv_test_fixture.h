#pragma once
// Test support for the HIV-vaccine module: temporary program, settings and documents folders, a numbered
// dictionary (text n reads "#n"), a settings object, a scripted presenter that fails the test on any
// dialog it was not told to expect, a recording status bar, a fixed date (2024-06-01) and empty slots with
// the display tables loaded.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/hivvaccine/data/hv_display_tables.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "platform/core/clock.h"
#include "testsupport/test_env.h"

namespace hvtest {

// Text n of the numbered dictionary.
inline std::string T(int n) {
  return "#" + std::to_string(n);
}

class HVTest : public ::testing::Test {
protected:
  void SetUp() override {
    folders_ = std::make_unique<testsupport::ScopedProgramFolders>();
    LoadStrFile(testsupport::WriteNumberedDictionary(folders_->ProgramDir()));
    settings_ = std::make_unique<GB_TScopedVariables>();
    presenter_ = std::make_unique<GB_TScriptedPresenter>([](const std::string& s) { ADD_FAILURE() << s; });
    scoped_ = std::make_unique<GB_TScopedPresenter>(*presenter_);
    SetGBStatusBar(&status_);
    clock_ = std::make_unique<plat::ScopedFixedClock>(plat::DateTime{2024, 6, 1, 12, 0, 0});
    std::filesystem::create_directories(folders_->DocumentsDir());
    ClearHVDataTable();
    InitHVDisplayTables();
  }
  void TearDown() override {
    FreeAllHVData();
    clock_.reset();
    SetGBStatusBar(nullptr);
    scoped_.reset();
    presenter_.reset();  // reports expectations left over
    settings_.reset();
    FreeStrFile();
    folders_.reset();
  }

  // A file name in the documents folder.
  std::string Doc(const std::string& name) const { return folders_->DocumentsDir() + name; }

  std::unique_ptr<testsupport::ScopedProgramFolders> folders_;
  std::unique_ptr<GB_TScopedVariables> settings_;
  std::unique_ptr<GB_TScriptedPresenter> presenter_;
  std::unique_ptr<GB_TScopedPresenter> scoped_;
  std::unique_ptr<plat::ScopedFixedClock> clock_;
  GB_TRecordingStatusSink status_;
};

}  // namespace hvtest
