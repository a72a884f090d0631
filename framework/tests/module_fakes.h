#pragma once
// Fake module handlers for the router and projection tests, and a fixture with the settings object, the
// numbered dictionary (text n reads "#n"), a recording status bar and a scripted presenter.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "testsupport/test_env.h"

namespace fakes {

struct Call {
  int Id = 0;
  int Code = 0;
  int Proj = 0;
  std::string Data;  // the file name of codes 3, 7 and 9
  bool operator==(const Call&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Call& c) {
  return os << "{" << c.Id << ", " << c.Code << ", " << c.Proj << ", \"" << c.Data << "\"}";
}

// Every module id answered by a recording handler.
class FakeModules {
public:
  FakeModules() {
    for (int id = 1; id <= GB_MaxModules; ++id)
      if (IsGBModuleId(id)) SetModuleHandler(id, [this, id](GB_TModuleMsg& m) { Handle(id, m); });
  }
  ~FakeModules() { ClearModuleHandlers(); }
  FakeModules(const FakeModules&) = delete;
  FakeModules& operator=(const FakeModules&) = delete;

  // Calls with one of the codes (all calls when none given), code 15 left out unless asked for.
  std::vector<Call> Calls(std::set<int> codes = {}) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (codes.empty() ? c.Code != mcQueryDependencies : codes.count(c.Code) > 0) out.push_back(c);
    return out;
  }

  std::vector<Call> calls;
  std::map<std::pair<int, int>, int> answers;  // (id, code) -> Result
  std::set<std::pair<int, int>> raises;        // (id, code) -> calls raise
  std::function<void()> raise = [] { throw std::runtime_error("fake failure"); };
  std::map<int, GB_TModSet> deps;  // code 15
  std::set<int> changed;           // code 13 sets the byte
  // Code 7 of every module that answers 0 runs this with the module's id and file name, when set.
  std::function<void(int id, const std::string& file)> write;

private:
  void Handle(int id, GB_TModuleMsg& m) {
    m.Result = 0;
    Call c{id, m.Code, m.Proj, {}};
    if ((m.Code == mcReadFile || m.Code == mcNewData || m.Code == mcWriteFile) && m.Data)
      c.Data = *static_cast<std::string*>(m.Data);
    calls.push_back(c);
    if (raises.count({id, m.Code})) raise();
    if (m.Code == mcQueryDependencies && deps.count(id)) *static_cast<GB_TModSet*>(m.Data) += deps[id];
    if (m.Code == mcQueryChanged && changed.count(id)) *static_cast<uint8_t*>(m.Data) = 1;
    const auto a = answers.find({id, m.Code});
    if (a != answers.end()) m.Result = a->second;
    if (m.Code == mcWriteFile && m.Result == 0 && write) write(id, c.Data);
  }
};

// Settings, dictionary, status bar and presenter of one test. Member order matters: the folders exist
// before the settings object, which is freed before them.
class FrameworkTest : public ::testing::Test {
protected:
  FrameworkTest() {
    LoadStrFile(testsupport::WriteNumberedDictionary(folders.ProgramDir()));
    SetGBStatusBar(&status);
  }
  ~FrameworkTest() override {
    SetGBStatusBar(nullptr);
    FreeStrFile();
  }

  static std::string T(int n) { return "#" + std::to_string(n); }

  testsupport::ScopedProgramFolders folders;
  GB_TScopedVariables vars;
  GB_TRecordingStatusSink status;
  GB_TScriptedPresenter presenter{[](const std::string& s) { ADD_FAILURE() << s; }};
  GB_TScopedPresenter scopedPresenter{presenter};
  FakeModules modules;
};

}  // namespace fakes
