#pragma once
// Projections of countries of the country tables made with every programme module the way File > New makes
// them (the projection manager's logic and the set-up form's, without widgets), with a presenter that
// answers Yes to every question, as the planner who wants the results does, and keeps what was said, and
// a listener that keeps the modules whose calculation failed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/calc_news.h"
#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/simplified/tarnquil_setup.h"
#include "modules/module_table.h"
#include "shell/core/projection_manager.h"
#include "testsupport/test_env.h"

namespace programmes {

inline std::string T(int n) {
  return "#" + std::to_string(n);
}

// The programme modules; the boxes that check others check them too.
constexpr int kProgrammes[] = {GB_ModFamilyPlanning, GB_ModAIDSImpact, GB_ModPMTCT,
                               GB_ModChildSurvival,  GB_ModHIVVaccine, GB_ModPopImpact,
                               GB_ModSafeMotherhood, GB_ModAllocation};

class YesPresenter : public GB_IMessagePresenter {
public:
  GB_TTaskDialogAnswer ShowTaskDialog(const GB_TTaskDialogRequest& request) override {
    said.push_back(request.Text);
    return GB_TTaskDialogAnswer{GB_ButtonFirst, false};
  }
  bool ChooseProjection(const GB_TProjectionChoiceRequest&, int&) override { return false; }
  std::vector<std::string> said;
};

// The modules that failed, by projection ("p:module"), over the runs since the last clear.
class FailureListener : public GB_ICalcListener {
public:
  void Calculated(const GB_TCalcNews& news) override {
    for (int p = 1; p <= GB_MaxProjections; ++p)
      for (int m = 1; m <= GB_MaxModules; ++m)
        if (news.Failed[p].Contains(m)) failed.push_back(std::to_string(p) + ":" + GetModuleName(m));
  }
  void ProjectionClosed(int) override {}
  std::vector<std::string> failed;
};

class ProgrammeProjectionsTest : public ::testing::Test {
protected:
  ProgrammeProjectionsTest() {
    CreateGBVariables();
    LoadStrFile(testsupport::WriteNumberedDictionary(folders_.SettingsDir()));
    SetGBMessagePresenter(&presenter_);
    SetGBPrjDir(folders_.DocumentsDir());
    InstallModuleTable();
    EXPECT_TRUE(InitAllModules());
    AddGBCalcListener(&listener_);
    TPrjMngHooks hooks;
    // The set-up form: the country the manager was given, the medium variants, OK.
    hooks.ShowSetupForm = [](WZ_TSetupRequest& r) {
      return RunSetupForm(r, [code = r.countryCode](TWzformFields& f) {
        TWzformModel form(code);
        form.Activate(f);
        if (form.ItemIndex < 0 || form.ItemCodes.at(static_cast<size_t>(form.ItemIndex)) != code)
          return false;
        form.Accept(f);
        return true;
      });
    };
    SetPrjMngHooks(hooks);
  }
  ~ProgrammeProjectionsTest() override {
    CloseAllProjections();
    RemoveGBCalcListener(&listener_);
    FinalizeAllModules();
    ClearModuleHandlers();
    SetPrjMngHooks({});
    SetGBMessagePresenter(nullptr);
    FreeGBVariables();
    FreeStrFile();
  }

  // File > New with every programme module (only the first projection chooses them and the years), the
  // simplified projection of `code` set up, the file `name`.PJN in the documents folder, OK. True when the
  // projection opened.
  bool New(int code, int first, int final, const std::string& name) {
    const int before = GetGBFinalProj();
    TPrjMngState manager(0);
    manager.FormActivate();
    if (before == 0) {
      manager.FirstYr = std::to_string(first);
      manager.FinalYr = std::to_string(final);
      for (int m : kProgrammes)
        if (!manager.Checked(m)) manager.ClickBox(m);
    }
    manager.PrjName = name;
    manager.PrjFName = File(name);
    manager.TarnquilData.CountryCode = code;
    manager.TarnquilBtnClick();
    return manager.ConfirmOK() && GetGBFinalProj() == before + 1;
  }

  std::string File(const std::string& name) const { return folders_.DocumentsDir() + name + ".PJN"; }

  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};
  YesPresenter presenter_;
  FailureListener listener_;
};

}  // namespace programmes
