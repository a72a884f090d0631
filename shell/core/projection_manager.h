#pragma once
// The projection manager's logic: the state of its controls (title, years, projection file, module boxes,
// trend and simplified-projection choices) and every rule behind them: the automatic checks between
// module boxes, which boxes may change, the years and file checks, the module dependencies, and building
// or rebuilding the projection slot when the user confirms. The Qt form shows this state and forwards the
// user's actions; tests drive it headless.
//
// The simplified-projection set-up form, the trend-file dialog and the country names belong to other
// parts of the program and are reached through hooks; while a hook is unset its button says that the
// feature is not available yet.

#include <functional>
#include <string>

#include "framework/gb_types.h"
#include "framework/projection_file.h"
#include "platform/core/array.h"

// What the simplified-projection set-up form is given and answers.
struct WZ_TSetupRequest {
  int proj = 0;              // 0 = a new projection
  bool NewPrj = true;        // the manager creates a projection
  int BaseYear = 0;          // first year of the projection
  int NumYears = 0;          // final - first + 1
  GB_TModSet ActiveModules;  // 3 and 15 when their boxes are checked
  // Given and answered.
  int TFRProj = 2;
  int LEProj = 2;
  int countryCode = 0;
  GB_TModSet TarnquilModules;  // modules whose inputs come from the country tables
  // Answered.
  std::string countryName;
};

// What the trend-file dialog is given and answers.
struct GB_TTrendRequest {
  int countryCode = 0;  // given and answered
  std::string countryName;
  int prjFirstYr = 0;
  int prjFinalYr = 0;
  std::string trendProjName;  // the trend projection file to open
};

struct TPrjMngHooks {
  // The set-up form, modal; true on OK.
  std::function<bool(WZ_TSetupRequest&)> ShowSetupForm;
  // The trend-file dialog, modal; true on OK.
  std::function<bool(GB_TTrendRequest&)> ShowTrendForm;
  // The name of a country of the simplified-projection tables.
  std::function<std::string(int CountryCode)> CountryName;
};
void SetPrjMngHooks(TPrjMngHooks Hooks);
const TPrjMngHooks& GetPrjMngHooks();

// The set-up form's fields as `r` gives them, shown by `show`; when `show` answers OK, `r` takes the form's
// answers. What the manager's ShowSetupForm hook does around the form itself.
struct TWzformFields;
bool RunSetupForm(WZ_TSetupRequest& r, const std::function<bool(TWzformFields&)>& show);

struct TPrjMngBox {
  bool Checked = false;
  bool Enabled = true;
};

class TPrjMngState {
public:
  // The dialog's creation for slot Proj (0 = a new projection).
  explicit TPrjMngState(int Proj);
  // When the dialog is shown.
  void FormActivate();

  int Proj() const { return proj_; }
  bool IsNewProjection() const { return proj_ == 0; }

  // The ids that have a box: 1, 3, 4, 5, 8, 12..17, 20, 21.
  static bool HasBox(int m);
  const TPrjMngBox& Box(int m) const;
  bool Checked(int m) const { return HasBox(m) && Box(m).Checked; }
  // The box can be clicked: it and the module group are enabled.
  bool BoxUsable(int m) const { return HasBox(m) && Box(m).Enabled && ModuleGroupEnabled; }
  // A click of the user on a box: toggles it, then the automatic checks.
  void ClickBox(int m);
  // A box set by the program: the automatic checks follow as after a click, when the state changed.
  void SetBoxChecked(int m, bool Checked);

  // The user typed in the final year.
  void FinalYearEdited(const std::string& Text);
  void ClickTrendFiles(bool Checked);
  // The projection file button: the save dialog.
  void PrjBtnClick();
  // The simplified-projection button: the set-up form or the trend-file dialog.
  void TarnquilBtnClick();
  // OK: checks everything and builds the projection; false keeps the dialog open.
  bool ConfirmOK();
  // An open projection's simplified-projection choice (country, fertility and life-expectancy levels,
  // the modules it fills) differs from the one it had when the dialog was shown.
  bool SimplifiedChoiceChanged() const;

  // Steps of the confirmation, each showing its own message when it fails.
  bool ReadYears(int& First, int& Final) const;
  bool CheckModuleDependencies(int m) const;
  bool CheckTitleAndFile() const;
  bool SetModuleRecord(int m, bool Wanted, GB_TModFileList& Records) const;
  bool ApplyProjection();
  bool ApplyTrendProjection();

  // The controls' state.
  std::string PrjName;  // title
  std::string FirstYr;
  std::string FinalYr;
  bool FirstYrEnabled = true;
  bool FinalYrEnabled = true;
  std::string PrjFName;  // projection file
  bool PrjBtnEnabled = true;
  bool ModuleGroupEnabled = true;
  bool TrendFilesChecked = false;
  bool TrendFilesEnabled = true;
  bool TarnquilBtnEnabled = true;
  std::string WZCountryName;

  bool ChangeFinalYear = false;
  GB_TTarnquilData TarnquilData;
  GB_TModSet TarnquilModules;
  GB_TModSet CheckedModules;
  std::string trendprojname;

private:
  void SetModuleCheckBoxes();
  void AutoCheck(int m);
  void DisableDeveloperBoxes();
  bool SeveralOrNextToOpen() const;

  int proj_;
  plat::Array<TPrjMngBox> boxes_{1, GB_MaxModules};
  // What an existing projection had when the dialog was shown: an OK that changes none of it does not
  // mark the projection changed.
  GB_TTarnquilData shownTarnquil_;
  GB_TModSet shownTarnquilModules_;
  std::string shownTitle_;
};
