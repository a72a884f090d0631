#pragma once
// The child-survival editors' small Qt forms: the editing-mode dialog TZuRNModeForm, the hub TCSEditFm, the
// configuration form TCSedcnfm, the country selection TCSRegSelForm and the quick-entry editor's year form
// TCSedEZYrForm. Thin: each shows a model of core/cs_editors.h and hands every action to it; errors an
// action raises are shown as messages and never reach the event loop.
//
// InstallCSEditors installs the module handler's hooks (the mode dialog, the hub, the quick-entry editor,
// the country selection). The hub's Health status, Effectiveness and Costing buttons open the editors set
// in CSHubEditors(); while one is unset its button says that it is not available yet.

#include <QDialog>
#include <functional>
#include <memory>

#include "modules/childsurvival/editors/core/cs_editors.h"
#include "ui/form_state.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The editors behind the hub's Health status, Effectiveness and Costing buttons: each shows its editor
// modally for projection p over `owner` and answers whether it ended with OK (the hub then marks the
// projection; the effectiveness menu marks after its own editors, so its answer is not used).
struct TCSHubEditors {
  std::function<bool(QWidget* owner, int p)> HealthStatus;
  std::function<bool(QWidget* owner, int p)> Effectiveness;
  std::function<bool(QWidget* owner, int p)> Costing;
};
TCSHubEditors& CSHubEditors();

class TZuRNModeForm : public QDialog {
  Q_OBJECT
public:
  explicit TZuRNModeForm(QWidget* Owner = nullptr);
  QLabel* MainMsgLblPart1 = nullptr;
  QLabel* MainMsgLblPart2 = nullptr;
  QRadioButton* EasyZuRNBtn = nullptr;
  QRadioButton* ExpertModeBtn = nullptr;
  QCheckBox* DoNotShowAgainCB = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  // OK stores the choice (modal result 1); Cancel nothing (2).
  void done(int r) override;

private:
  CS_TModeDialog model_;
};

class TCSEditFm : public QDialog {
  Q_OBJECT
public:
  explicit TCSEditFm(QWidget* Owner = nullptr);
  int FProj = 0;
  QPushButton* ConfigureBtn = nullptr;
  QPushButton* CoverageBtn = nullptr;
  QPushButton* HealthStatDeathsBtn = nullptr;
  QPushButton* EffectivenessBtn = nullptr;
  QPushButton* CostingBtn = nullptr;  // hidden
  QPushButton* ExpertModeBtn = nullptr;
  QPushButton* CloseBtn = nullptr;

  void ConfigureBtnClick();
  void CoverageBtnClick();
  void HealthStatDeathsBtnClick();
  void EffectivenessBtnClick();
  void CostingBtnClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void EnableEditButtons();
  // An editor of CSHubEditors(): opened, the projection marked after its OK when `mark`.
  void OpenEditor(const std::function<bool(QWidget*, int)>& editor, bool mark);
};

class TCSedcnfm : public QDialog {
  Q_OBJECT
public:
  TCSedcnfm(CS_TConfigForm& Model, QWidget* Owner);
  QLabel* BYCoverageLbl = nullptr;
  QLabel* ImpactBYLbl = nullptr;
  QComboBox* BYCovCB = nullptr;
  QComboBox* ImpactBYCB = nullptr;
  QCheckBox* DisagByAgesCB = nullptr;
  QGroupBox* StuntingRG = nullptr;
  QButtonGroup* StuntingItems = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  // Cancel asks first after a change.
  void done(int r) override;

private:
  void FillImpactBYCB();
  CS_TConfigForm& model_;
  plat::qt::FormChanges changes_;
};

class TCSRegSelForm : public QDialog {
  Q_OBJECT
public:
  TCSRegSelForm(CS_TRegSelForm& Model, QWidget* Owner);
  QPlainTextEdit* MessageMemo = nullptr;
  QListWidget* CountryLstBox = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

private:
  CS_TRegSelForm& model_;
};

class TCSedEZYrForm : public QDialog {
  Q_OBJECT
public:
  TCSedEZYrForm(CS_TQuickYearsForm& Model, QWidget* Owner);
  QLabel* ImpactBYLbl = nullptr;
  QLabel* TYCoverageLbl = nullptr;
  QComboBox* ImpactBYCB = nullptr;
  QComboBox* TYCovCB = nullptr;
  QCheckBox* RecalcTargetCovCB = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  // OK stays open while the target year comes before the impact base year; Cancel asks first after a
  // change.
  void done(int r) override;

private:
  CS_TQuickYearsForm& model_;
  plat::qt::FormChanges changes_;
};

// The country selection for a projection without a country: true on OK with its code.
bool ShowCSRegSelForm(int& code, QWidget* Owner);
// The configuration form of projection p over Owner; true when it ended with OK (its data stored).
bool ShowCSedcnfm(int p, QWidget* Owner);
// The module's hooks: the mode dialog, the hub, the quick-entry editor and the country selection. An unset
// editor of the hub shows NotAvailable.
void InstallCSEditors(std::function<void()> NotAvailable);
