#pragma once
// The PMTCT editors' Qt forms: the launcher TMtEditFm (Edit > PMTCT), the years dialog Tmtconfigfm, the
// context, policy and transmission editors TMtedctForm, TMtedPlForm and TMtedTrForm, and the
// treatment-option dialog Tmttreatform. Thin: each shows a model of ../sheets/mt_editors.h and hands every
// action to it; errors an action raises are shown as messages and never reach the event loop.

#include <QDialog>

#include "modules/demography/editors/qm_sheet_editor_form.h"
#include "ui/form_state.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QVBoxLayout;
class MT_TContextEditor;
class MT_TPolicyEditor;
class MT_TSheetEditor;
class MT_TTransmissionEditor;
class MT_TTreatEditor;
class MT_TYearsDialog;

// The shared shell of the three input editors: a page per caption of the model, the page's grid on it,
// the Edit menu (Cut, Copy, Paste of the page's sheet, enabled while the page has one) and the buttons.
class TMtSheetEditorForm : public TQmSheetEditorForm {
  Q_OBJECT
public:
  TMtSheetEditorForm(MT_TSheetEditor& Editor, QWidget* Owner);

  QMenuBar* MenuBar = nullptr;
  QMenu* EditMenu = nullptr;
  QAction* CutItem = nullptr;
  QAction* CopyItem = nullptr;
  QAction* PasteItem = nullptr;

protected:
  // Adds the model's page `page`: its grid (when it has a sheet) at the top left; `layout` takes more.
  QWidget* AddPage(int page, QVBoxLayout*& layout);
  // The size the pages ask for, within the screen (wide year grids scroll).
  void FitSize();
  void Refresh() override;

private:
  MT_TSheetEditor& editor_;
};

class TMtedctForm : public TMtSheetEditorForm {
  Q_OBJECT
public:
  TMtedctForm(MT_TContextEditor& Model, QWidget* Owner);
  MT_TContextEditor& Model() { return model_; }

  QLabel* ZeroLab = nullptr;  // the inputs start at 0, while a row is 0 in every year

protected:
  void Refresh() override;

private:
  void ShowZeroNote();
  MT_TContextEditor& model_;
};

class TMtedTrForm : public TMtSheetEditorForm {
  Q_OBJECT
public:
  TMtedTrForm(MT_TTransmissionEditor& Model, QWidget* Owner);
  MT_TTransmissionEditor& Model() { return model_; }

  QLabel* DeliveryLab = nullptr;
  QPushButton* VagBtn = nullptr;
  QPushButton* CesareanBtn = nullptr;

protected:
  void Refresh() override;

private:
  MT_TTransmissionEditor& model_;
};

class TMtedPlForm : public TMtSheetEditorForm {
  Q_OBJECT
public:
  TMtedPlForm(MT_TPolicyEditor& Model, QWidget* Owner);
  MT_TPolicyEditor& Model() { return model_; }

  QGroupBox* TreatmentBox = nullptr;
  QButtonGroup* TreatmentRB = nullptr;
  QPushButton* EdBtn = nullptr;

  // Opens the treatment-option dialog for the option chosen (nothing without one).
  void EdBtnClick();

protected:
  void Refresh() override;

private:
  MT_TPolicyEditor& model_;
};

class Tmttreatform : public QDialog {
  Q_OBJECT
public:
  Tmttreatform(MT_TTreatEditor& Model, QWidget* Owner);
  MT_TTreatEditor& Model() { return model_; }
  plat::qt::GridView* ArvCostsView() const { return view_; }

  QLabel* NameLab = nullptr;
  QLineEdit* NameEd = nullptr;
  QLabel* ReductLab = nullptr;
  QLineEdit* ReductEd = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  // OK stays open until the reduction is a number in 0..1 and the costs are valid; Cancel asks first after
  // a change.
  void done(int r) override;

private:
  MT_TTreatEditor& model_;
  plat::qt::GridView* view_ = nullptr;
  plat::qt::FormChanges changes_;
};

class Tmtconfigfm : public QDialog {
  Q_OBJECT
public:
  Tmtconfigfm(MT_TYearsDialog& Model, QWidget* Owner);

  QComboBox* FrYrCB = nullptr;
  QComboBox* LsYrCB = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  // Cancel asks first after a change.
  void done(int r) override;

private:
  MT_TYearsDialog& model_;
  plat::qt::FormChanges changes_;
};

class TMtEditFm : public QDialog {
  Q_OBJECT
public:
  explicit TMtEditFm(QWidget* Owner = nullptr);

  int FProj = 0;
  QPushButton* ConfigBtn = nullptr;
  QPushButton* ContextBtn = nullptr;
  QPushButton* PolicyBtn = nullptr;
  QPushButton* EpoBtn = nullptr;
  QPushButton* CloseBtn = nullptr;

  void ConfigBtnClick();
  void ContextBtnClick();
  void PolicyBtnClick();
  void EpoBtnClick();

protected:
  void showEvent(QShowEvent* event) override;
};

// Each opens its editor for projection p modally; true when it ended with OK (the inputs stored).
bool ShowMtConfigFm(int p, QWidget* Owner);
bool ShowMtedctForm(int p, QWidget* Owner);
bool ShowMtedPlForm(int p, QWidget* Owner);
bool ShowMtedTrForm(int p, QWidget* Owner);
bool ShowMttreatform(int p, int OptionId, QWidget* Owner);

// Installs the launcher as the PMTCT module's Edit hook (at start-up).
void InstallMTEditors();
