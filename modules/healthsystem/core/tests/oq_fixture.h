#pragma once
// Test support of the health-system core: a temporary program folder with the shipped intervention
// tables, the delivery-channel mapping and the tag index, a numbered dictionary (text n reads "#n"), the
// shared years 2010..2030, and a presenter that records every message.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_module.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "testsupport/folders.h"
#include "testsupport/test_env.h"

namespace oqtest {

inline std::string T(int n) {
  return "#" + std::to_string(n);
}

// Sends code `code` for slot p to module `id` through its handler and answers the handler's result.
inline int SendToModule(void (*handler)(GB_TModuleMsg&), int id, int code, int p, void* data = nullptr) {
  GB_TModuleMsg m;
  m.ModID = static_cast<uint8_t>(id);
  m.Code = static_cast<uint8_t>(code);
  m.Proj = static_cast<uint8_t>(p);
  m.Data = data;
  handler(m);
  return m.Result;
}

class OQTest : public ::testing::Test {
protected:
  void SetUp() override {
    folders_ = std::make_unique<testsupport::ScopedProgramFolders>();
    vars_ = std::make_unique<GB_TScopedVariables>();
    LoadStrFile(testsupport::WriteNumberedDictionary(folders_->ProgramDir()));
    for (const char* f : {"IV", "OQ", "TagIndex"}) testsupport::CopyShippedFolder(folders_->ProgramDir(), f);
    presenter_ = std::make_unique<GB_TScriptedPresenter>([](const std::string&) {});
    scoped_ = std::make_unique<GB_TScopedPresenter>(*presenter_);
    SetGBFirstYear(2010);
    SetGBFinalYear(2030);
    ClearIVDataTable();
    GB_TModuleMsg init;
    init.ModID = GB_ModHealthSystemCore;
    init.Code = mcInit;
    OQModuleHandler(init);
  }
  void TearDown() override {
    GB_TModuleMsg fin;
    fin.ModID = GB_ModHealthSystemCore;
    fin.Code = mcFinalize;
    OQModuleHandler(fin);
    FreeAllIVData();
    scoped_.reset();
    presenter_.reset();
    FreeStrFile();
    vars_.reset();
    folders_.reset();
  }

  // Sends code `code` for slot p to the core's handler and answers its result.
  int Send(int code, int p, void* data = nullptr) {
    return SendToModule(OQModuleHandler, GB_ModHealthSystemCore, code, p, data);
  }
  // A projection slot with an intervention list and a new core.
  void NewProjection(int p) {
    ASSERT_TRUE(CreateIVData(p, Doc("p.IV")));
    std::string name = Doc("p.OQ");
    ASSERT_EQ(Send(mcNewData, p, &name), 0);
  }
  std::string Doc(const std::string& name) const { return folders_->DocumentsDir() + name; }
  std::string WriteDoc(const std::string& name, const std::string& bytes) const {
    const std::string path = Doc(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Another language loaded as the options load it, in which text n reads Translated(n).
  void LoadAnotherLanguage() const {
    std::string texts = "\xEF\xBB\xBF";
    for (int n = 0; n < 6000; ++n) texts += Translated(n) + "\r\n";
    ASSERT_TRUE(LoadStrFile(WriteDoc("FRENCH.DCT", texts)));
  }
  static std::string Translated(int n) { return "fr" + std::to_string(n); }
  // The texts of the messages shown so far.
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& r : presenter_->Shown()) texts.push_back(r.Text);
    return texts;
  }

  std::unique_ptr<testsupport::ScopedProgramFolders> folders_;
  std::unique_ptr<GB_TScopedVariables> vars_;
  std::unique_ptr<GB_TScriptedPresenter> presenter_;
  std::unique_ptr<GB_TScopedPresenter> scoped_;
};

}  // namespace oqtest
