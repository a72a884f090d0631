#pragma once
// TCSsgZuRNForm: the Qt form of the child-survival scenario generator (CS_TScenarioGenerator), opened from
// the Tools menu while no projection is open. The scenario table on the left; on the right the projection
// files, the scenario name, the target and intervention years, the output folder (chosen with its browse
// button) and the flat-line option; Close, Process, Open and Save at the bottom.

#include <QDialog>

#include "modules/childsurvival/editors/core/cs_scenario.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace plat::qt {
class GridView;
}

class TCSsgZuRNForm : public QDialog {
  Q_OBJECT
public:
  TCSsgZuRNForm(CS_TScenarioGenerator& Model, QWidget* Owner);
  CS_TScenarioGenerator& Model() { return model_; }

  plat::qt::GridView* SGZuRNSheet = nullptr;
  QLabel* SelProjLbl = nullptr;
  QListWidget* FnListBox = nullptr;
  QPushButton* AddPrjBtn = nullptr;
  QPushButton* RmvPrjBtn = nullptr;
  QLabel* ScenNameLbl = nullptr;
  QLineEdit* SNEdit = nullptr;
  QLabel* TargetYearLbl = nullptr;
  QLineEdit* TargetYearEdit = nullptr;
  QLabel* IntervYearLbl = nullptr;
  QLineEdit* IntervYearEdit = nullptr;
  QLabel* chooseDirLab = nullptr;
  QLineEdit* chooseDirEdit = nullptr;
  QPushButton* chooseDirBtn = nullptr;
  QCheckBox* FlatlineUncheckedCB = nullptr;
  QLabel* FlatlineUncheckedNoteLab = nullptr;
  QPushButton* CloseBtn = nullptr;
  QPushButton* ProcessBtn = nullptr;
  QPushButton* OpenBtn = nullptr;
  QPushButton* SaveBtn = nullptr;

  void AddPrjBtnClick();
  void RmvPrjBtnClick();
  void OpenBtnClick();
  void SaveBtnClick();
  void ProcessBtnClick();
  // The output folder, as its browse button sets it.
  void SetFolder(const std::string& folder);

private:
  // The controls from the model (the list, the texts, the option, the Process button).
  void ShowModel();
  // The texts typed into the model.
  void TakeTexts();
  void UpdateProcessBtn();

  CS_TScenarioGenerator& model_;
};

// The Tools menu's child-survival scenario generator: the form over Owner, modal.
void ShowCSsgZuRNForm(QWidget* Owner);
