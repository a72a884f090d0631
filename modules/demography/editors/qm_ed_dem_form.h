#pragma once
// TQmEdDemForm: the demographic inputs editor of one projection, a form over TQmEdDemModel: eight pages of
// sheets (first-year population, TFR, fertility pattern, sex ratio at birth, life expectancy, model life
// table, migration, regional assumptions) with the model's estimates beside them.

#include <array>

#include "modules/demography/editors/qm_sheet_editor_form.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;
class TQmEdDemModel;

class TQmEdDemForm : public TQmSheetEditorForm {
  Q_OBJECT
public:
  // The model must outlive the form.
  TQmEdDemForm(TQmEdDemModel& Model, QWidget* Owner = nullptr);
  ~TQmEdDemForm() override;

  TQmEdDemModel& Model() { return model_; }

  // Controls, as the tests and the look program reach them.
  QLabel* FirstPopLab = nullptr;
  QLabel* TFRLab = nullptr;
  QButtonGroup* ASFRSelRadioGroup = nullptr;
  QButtonGroup* ModelTabRadioGroup = nullptr;
  QWidget* ModTabPanel = nullptr;
  std::array<QLabel*, 4> ModTabLab{};
  QLabel* ASFRLab = nullptr;
  QLabel* ASFRFPLab = nullptr;
  QPushButton* SelectedBtn = nullptr;
  QPushButton* ComparBtn = nullptr;
  QPushButton* NormBtn = nullptr;
  QLabel* BirthRatioLab = nullptr;
  QLabel* LifeExLab = nullptr;
  QGroupBox* LifeTabRadioButton = nullptr;
  QButtonGroup* LifeTabGroup = nullptr;
  std::array<QLabel*, 10> LifeTabLab{};
  QPushButton* CustomBtn = nullptr;
  QPushButton* MigrateEdBtn = nullptr;
  QPushButton* MigrateAgeMBtn = nullptr;
  QPushButton* MigrateAgeFBtn = nullptr;
  QLabel* MigrationLab = nullptr;
  QPushButton* NormInMigBtn = nullptr;
  QButtonGroup* RegAssumpSelRadioGroup = nullptr;
  QLabel* RegAssumptionsLab = nullptr;
  QPushButton* MultBtn = nullptr;

protected:
  void Refresh() override;

private:
  QWidget* BuildFirstYearPage();
  QWidget* BuildTFRPage();
  QWidget* BuildASFRPage();
  QWidget* BuildBirthRatioPage();
  QWidget* BuildLifeExPage();
  QWidget* BuildLifeTablePage();
  QWidget* BuildMigrationPage();
  QWidget* BuildRegionalPage();
  void MultBtnClick();
  void ShowASFRTable(bool compare);

  TQmEdDemModel& model_;
  bool refreshing_ = false;
};

// Opens the editor for projection p modally; true when it ended with OK (everything written back).
bool ShowQmEdDemForm(int p, QWidget* Owner);
