#pragma once
// The HIV-vaccine editors' Qt forms: the launcher THVedform (Edit > HIV vaccine), the configuration dialog
// THVedcfgfm and the editors THVEditEpidForm, THVEditBehavForm, THVEditBehavInterForm, THVEditInterForm,
// THVEditVaccForm and THVEdUnitCostsForm. Thin: each shows a model of ../sheets/hv_editors.h and hands every
// action to it; errors an action raises are shown as messages and never reach the event loop.

#include <QDialog>
#include <array>

#include "modules/demography/editors/qm_sheet_editor_form.h"
#include "ui/form_state.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QVBoxLayout;
class HV_TBehavEditor;
class HV_TBehavInterEditor;
class HV_TConfigEditor;
class HV_TEpidEditor;
class HV_TInterEditor;
class HV_TSheetEditor;
class HV_TUnitCostsEditor;
class HV_TVaccEditor;

// The shared shell of the six page editors: a page per caption of the model, with the label of the page
// and its grid at the top left, and the buttons under the pages.
class THVSheetEditorForm : public TQmSheetEditorForm {
  Q_OBJECT
public:
  THVSheetEditorForm(HV_TSheetEditor& Editor, QWidget* Owner);

protected:
  // Adds the model's page `page` (its label and its grid, when it has them); `layout` takes more.
  QWidget* AddPage(int page, QVBoxLayout*& layout);
  // Ends the building: the first page shown, the size the pages ask for within the screen.
  void Finish();
  // A size bounded by the screen (wide year grids scroll).
  QSize WithinScreen(QSize size) const;
  void Refresh() override;

private:
  HV_TSheetEditor& editor_;
  bool built_ = false;
};

class THVEditEpidForm : public THVSheetEditorForm {
  Q_OBJECT
public:
  THVEditEpidForm(HV_TEpidEditor& Model, QWidget* Owner);
  HV_TEpidEditor& Model() { return model_; }

  QLabel* EpidemicStYrLab = nullptr;
  QComboBox* EpidemicStYrBox = nullptr;

private:
  HV_TEpidEditor& model_;
};

class THVEditBehavForm : public THVSheetEditorForm {
  Q_OBJECT
public:
  THVEditBehavForm(HV_TBehavEditor& Model, QWidget* Owner);
  HV_TBehavEditor& Model() { return model_; }

  // The seven duration boxes, in the order of HV_TBehavEditor::TDuration.
  struct TDurationControls {
    QGroupBox* Box = nullptr;
    QRadioButton* Life = nullptr;
    QRadioButton* Number = nullptr;
    QLineEdit* Input = nullptr;
  };
  std::array<TDurationControls, 7> Durations;
  QLabel* AvgDurLab = nullptr;
  QLabel* IllustrativeLab = nullptr;  // under the risk groups while their shares are illustrative
  QPlainTextEdit* Memo1 = nullptr;

protected:
  void Refresh() override;

private:
  QWidget* DurationPanel(QWidget* parent);
  HV_TBehavEditor& model_;
};

class THVEditBehavInterForm : public THVSheetEditorForm {
  Q_OBJECT
public:
  THVEditBehavInterForm(HV_TBehavInterEditor& Model, QWidget* Owner);
  HV_TBehavInterEditor& Model() { return model_; }

private:
  HV_TBehavInterEditor& model_;
};

class THVEditInterForm : public THVSheetEditorForm {
  Q_OBJECT
public:
  THVEditInterForm(HV_TInterEditor& Model, QWidget* Owner);
  HV_TInterEditor& Model() { return model_; }

private:
  HV_TInterEditor& model_;
};

class THVEditVaccForm : public THVSheetEditorForm {
  Q_OBJECT
public:
  THVEditVaccForm(HV_TVaccEditor& Model, QWidget* Owner);
  HV_TVaccEditor& Model() { return model_; }

  QLabel* Label1 = nullptr;
  QComboBox* TypeBox = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QGroupBox* CoverageRadio = nullptr;
  QButtonGroup* CoverageButtons = nullptr;
  plat::qt::GridView* VaccineSingleSheet = nullptr;
  plat::qt::GridView* VaccineDiffSheet = nullptr;
  QGroupBox* TargetRadio = nullptr;
  QButtonGroup* TargetButtons = nullptr;
  QPlainTextEdit* Memo2 = nullptr;

protected:
  void Refresh() override;

private:
  HV_TVaccEditor& model_;
};

class THVEdUnitCostsForm : public THVSheetEditorForm {
  Q_OBJECT
public:
  THVEdUnitCostsForm(HV_TUnitCostsEditor& Model, QWidget* Owner);
  HV_TUnitCostsEditor& Model() { return model_; }

private:
  HV_TUnitCostsEditor& model_;
};

// The configuration: the base year of the coverage changes, the population and service parameters and the
// number of groups of men who have sex with men.
class THVedcfgfm : public QDialog {
  Q_OBJECT
public:
  THVedcfgfm(HV_TConfigEditor& Model, QWidget* Owner);
  HV_TConfigEditor& Model() { return model_; }
  plat::qt::GridView* ConfigSheet() const { return view_; }

  QLabel* BYLbl = nullptr;
  QComboBox* BYcb = nullptr;
  QGroupBox* MSMRadio = nullptr;
  QButtonGroup* MSMButtons = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  // OK copies the choices and the sheet; Cancel asks first after a change (a cell, the year, the groups).
  void done(int r) override;

private:
  HV_TConfigEditor& model_;
  plat::qt::GridView* view_ = nullptr;
  plat::qt::FormChanges changes_;
};

class THVedform : public QDialog {
  Q_OBJECT
public:
  explicit THVedform(QWidget* Owner = nullptr);

  int FProj = 0;
  QPushButton* ConfigBtn = nullptr;
  QPushButton* Epidemiologybtn = nullptr;
  QPushButton* Behaviorbtn = nullptr;
  QPushButton* BehaviorIntBtn = nullptr;
  QPushButton* InterventionBtn = nullptr;
  QPushButton* VaccineBtn = nullptr;
  QPushButton* UnitCostsBtn = nullptr;
  QPushButton* CloseBtn = nullptr;

protected:
  void showEvent(QShowEvent* event) override;

private:
  // Opens the editor of a button; after an OK the projection is marked edited.
  void Open(int button);
};

// Each opens its editor for projection p modally; true when it ended with OK (the inputs stored).
bool ShowHVedcfgfm(int p, QWidget* Owner);
bool ShowHVEditEpidForm(int p, QWidget* Owner);
bool ShowHVEditBehavForm(int p, QWidget* Owner);
bool ShowHVEditBehavInterForm(int p, QWidget* Owner);
bool ShowHVEditInterForm(int p, QWidget* Owner);
bool ShowHVEditVaccForm(int p, QWidget* Owner);
bool ShowHVEdUnitCostsForm(int p, QWidget* Owner);

// Installs the launcher as the HIV-vaccine module's Edit hook (at start-up).
void InstallHVEditors();
