#pragma once
// Test support of the intervention list: a temporary program folder holding the shipped "IV/" tables and a
// numbered dictionary, the settings object, a scripted presenter that fails the test on any dialog it was not
// told to expect, and a recording status bar.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "testsupport/test_env.h"

namespace ivtest {

inline std::string T(int n) {
  return "#" + std::to_string(n);
}

// The shipped table of the source tree.
inline std::string ShippedTable(const std::string& relative) {
  return testsupport::ReadFileBytes(std::string(HALVORIN_SOURCE_DIR) + "/data/" + relative);
}

class IVTest : public ::testing::Test {
protected:
  void SetUp() override {
    folders_ = std::make_unique<testsupport::ScopedProgramFolders>();
    vars_ = std::make_unique<GB_TScopedVariables>();
    LoadStrFile(testsupport::WriteNumberedDictionary(folders_->ProgramDir()));
    testsupport::CopyShippedFolder(folders_->ProgramDir(), "IV");
    presenter_ = std::make_unique<GB_TScriptedPresenter>([](const std::string& s) { ADD_FAILURE() << s; });
    scoped_ = std::make_unique<GB_TScopedPresenter>(*presenter_);
    SetGBStatusBar(&status_);
    ClearIVDataTable();
  }
  void TearDown() override {
    FreeAllIVData();
    SetGBStatusBar(nullptr);
    scoped_.reset();
    presenter_.reset();  // reports expectations left over
    FreeStrFile();
    vars_.reset();
    folders_.reset();
  }

  std::string WriteProgramFile(const std::string& relative, const std::string& bytes) {
    const std::filesystem::path p = std::filesystem::path(folders_->ProgramDir()) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  std::string Doc(const std::string& name) const { return folders_->DocumentsDir() + name; }

  std::unique_ptr<testsupport::ScopedProgramFolders> folders_;
  std::unique_ptr<GB_TScopedVariables> vars_;
  std::unique_ptr<GB_TScriptedPresenter> presenter_;
  std::unique_ptr<GB_TScopedPresenter> scoped_;
  GB_TRecordingStatusSink status_;
};

}  // namespace ivtest
