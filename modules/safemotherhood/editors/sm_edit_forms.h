#pragma once
// The safe-motherhood editors (Edit > Safe motherhood) over the core models of
// modules/safemotherhood/sheets/sm_edit_models.h.
//
// TSMEditFm: the launcher with its Configuration and Budget buttons; after an editor's OK the projection's
// data are marked changed. TSMedcnForm: the configuration form. TSMEdBDForm: the budget editor with its
// pages of proposed budgets, MNPI items, MMR and socio-economic items. TSMEDMNPICntryForm: the MNPI country
// chooser of the budget editor.

#include <QDialog>

#include "modules/demography/editors/qm_sheet_editor_form.h"
#include "modules/safemotherhood/sheets/sm_edit_models.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TSMEditFm : public QDialog {
  Q_OBJECT
public:
  explicit TSMEditFm(QWidget* Owner = nullptr);

  int FProj = 0;
  QPushButton* ConfigurationBtn = nullptr;
  QPushButton* BudgetBtn = nullptr;
  QPushButton* CloseBtn = nullptr;

  void ConfigurationBtnClick();
  void BudgetBtnClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  TSMEditModel model_;
};

class TSMedcnForm : public QDialog {
  Q_OBJECT
public:
  TSMedcnForm(QWidget* Owner, int p);

  TSMedcnModel& Model() { return model_; }

  QButtonGroup* BudgetScoreRG = nullptr;
  QButtonGroup* ScaleRG = nullptr;
  QButtonGroup* EquationRG = nullptr;
  QButtonGroup* PACRG = nullptr;
  QLineEdit* CurrencyEd = nullptr;
  QLineEdit* CurrMBPFEd = nullptr;
  QLineEdit* IdealMBPFEd = nullptr;
  QPushButton* CurrMBPFBtn = nullptr;
  QPushButton* IdealMBPFBtn = nullptr;
  QPushButton* LayoutBtn = nullptr;  // what the workbooks must hold
  QComboBox* FYCB = nullptr;
  QComboBox* FinalYrCb = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  // OK checks, imports and stores (the model) and closes only when accepted; Cancel and the close box ask
  // first (text 1496).
  void done(int r) override;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void ChooseWorkbook(QLineEdit* edit, int title);
  void TakeControls();
  TSMedcnModel model_;
};

class TSMEdBDForm : public TQmSheetEditorForm {
  Q_OBJECT
public:
  TSMEdBDForm(TSMEdBDModel& Model, QWidget* Owner);

  QPushButton* MNPIBtn = nullptr;
  std::array<QLabel*, TSMEdBDModel::PageCount> CountryLab{};
  QLabel* CurrentBudgetLab = nullptr;  // where the read-only current budgets come from

  void MNPIBtnClick();

protected:
  void Refresh() override;

private:
  QWidget* BuildPage(int page);
  TSMEdBDModel& model_;
};

class TSMEDMNPICntryForm : public QDialog {
  Q_OBJECT
public:
  TSMEDMNPICntryForm(QWidget* Owner, int p);

  QLabel* CountryLab = nullptr;
  QComboBox* CountryCB = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  // The country chosen with OK (0..51).
  int Selected() const;
  void done(int r) override;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  int opened_ = 0;  // the country selected when the chooser opened
};

// Installs the launcher as the safe-motherhood module's Edit hook (at start-up).
void InstallSMEditors();
// Opens the launcher of projection p modally over the active window.
void ShowSMEditFm(int p);
// The configuration form and the budget editor of projection p: true when they ended with OK.
bool ShowSMedcnForm(int p, QWidget* Owner);
bool ShowSMEdBDForm(int p, QWidget* Owner);
