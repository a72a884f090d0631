#pragma once
// The family-planning editor launcher (Edit > Family planning) and its configuration form, over the core
// models of modules/familyplanning/sheets/vk_edit_launcher.h.
//
// TVKEditFm: buttons for the configuration form, the method data editor, the goal editor of the projection's
// goal, the post-abortion-care editor and the emergency-contraception editor (disabled, as designed). Each
// editor is shown modally; after OK the family-planning data of the projection are marked changed.
// TVkEdPmForm: the configuration form. TVkEdSrForm: the small dialog that edits one source name.

#include <QDialog>
#include <array>
#include <string>

#include "modules/familyplanning/sheets/vk_edit_launcher.h"
#include "ui/form_state.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TVKEditFm : public QDialog {
  Q_OBJECT
public:
  explicit TVKEditFm(QWidget* Owner = nullptr);

  int FProj = 0;
  QPushButton* ConfigBtn = nullptr;
  QPushButton* VkDataBtn = nullptr;
  QPushButton* VkGoalBtn = nullptr;
  QPushButton* PACBtn = nullptr;
  QPushButton* ECBtn = nullptr;
  QPushButton* CloseBtn = nullptr;

  void EnableDataBtns();
  void ConfigBtnClick();
  void VkDataBtnClick();
  void VkGoalBtnClick();
  void PACBtnClick();
  void ECBtnClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  // Marks the data after an editor that ended with OK.
  void Closed(bool ok);
  TVKEditModel model_;
};

class TVkEdSrForm : public QDialog {
  Q_OBJECT
public:
  explicit TVkEdSrForm(QWidget* Owner = nullptr);

  std::string FSourceName;  // the name in and out (at most 255 characters)
  QLabel* SourceLab = nullptr;
  QLineEdit* SourceEd = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  int exec() override;
  void done(int r) override;
};

class TVkEdPmForm : public QDialog {
  Q_OBJECT
public:
  TVkEdPmForm(QWidget* Owner, int p);

  TVkEdPmModel& Model() { return model_; }

  QButtonGroup* AgeGroupRadioGroup = nullptr;
  QButtonGroup* GoalRadioGroup = nullptr;
  QButtonGroup* AbortionRadioGroup = nullptr;
  QButtonGroup* NeedRadioGroup = nullptr;
  QGroupBox* AgeGroupBox = nullptr;
  QGroupBox* GoalBox = nullptr;
  QGroupBox* AbortionBox = nullptr;
  QGroupBox* NeedBox = nullptr;
  QGroupBox* MethGroup = nullptr;
  std::array<QCheckBox*, 15> MethodCB{};  // [1..14]
  QListWidget* SourcesListBox = nullptr;
  QPushButton* AddBtn = nullptr;
  QPushButton* EditBtn = nullptr;
  QPushButton* DelBtn = nullptr;
  QLabel* SrcLab = nullptr;
  QLabel* MsgLab = nullptr;
  QGroupBox* TarnquilPannel = nullptr;
  QLabel* SurvYrLab = nullptr;
  QCheckBox* CalibrationCB = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  // OK stores the configuration and ends as OK only when the projection may have changed; Cancel asks
  // first after a change.
  void done(int r) override;

private:
  void TakeControls();
  void ShowSources();
  void Refresh();
  TVkEdPmModel model_;
  plat::qt::FormChanges changes_;
};

// Installs the launcher as the family-planning module's Edit hook (at start-up).
void InstallVKEditors();
// Opens the launcher of projection p modally over the active window.
void ShowVKEditFm(int p);
