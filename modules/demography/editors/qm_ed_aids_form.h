#pragma once
// TQmEdAidsForm: the HIV/AIDS input editor of one projection, a form over TQmEdAidsModel: seven pages of
// sheets (adult HIV, progression, new infections, mother-to-child transmission, HIV and fertility, adult
// treatment, child treatment) with their choices, the imports of the epidemic estimation package and the
// projection of treatment into later years. TQMEditTEAFM and TQMEditDHSFM are the two small editors it
// opens: the transmission probabilities and one survey's data.

#include <array>

#include "modules/demography/editors/qm_sheet_editor_form.h"
#include "ui/form_state.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
class TQmEdAidsModel;
struct TQmEdAidsView;
class TQMEditTEAModel;
class TQMEditDHSModel;

class TQmEdAidsForm : public TQmSheetEditorForm {
  Q_OBJECT
public:
  // The model must outlive the form.
  TQmEdAidsForm(TQmEdAidsModel& Model, QWidget* Owner = nullptr);
  ~TQmEdAidsForm() override;

  TQmEdAidsModel& Model() { return model_; }

  // Controls, as the tests and the look program reach them.
  QButtonGroup* PrevIncidencRG = nullptr;
  QPushButton* KrbBtn = nullptr;
  QPushButton* WorkBookBtn = nullptr;
  QCheckBox* FourDecPlaceCB = nullptr;
  QCheckBox* EPPPrevAdjCB = nullptr;
  QLabel* SYearAIDSLAB = nullptr;
  QLabel* EpidemicStartLab = nullptr;  // why the first year's value is not reached, when there is one
  QLabel* HIVIncLab = nullptr;
  QLabel* YrsLab = nullptr;
  QButtonGroup* SelectProg = nullptr;
  QGroupBox* PatternBox = nullptr;
  QButtonGroup* SelectPatRG = nullptr;
  QGroupBox* CD4Box = nullptr;
  QButtonGroup* SelectCD4RG = nullptr;
  QGroupBox* EligibilityGB = nullptr;
  QComboBox* SwitchYearCB = nullptr;
  std::array<QPushButton*, 3> AgeDistBtns{};
  QLabel* DistNewHIVLab = nullptr;
  QGroupBox* AgeDistPrevBox = nullptr;
  QButtonGroup* AgeDistPrevRG = nullptr;
  QGroupBox* AgeDistIncBox = nullptr;
  QButtonGroup* AgeDistIncRG = nullptr;
  QGroupBox* Panel1 = nullptr;
  QLabel* FirstDHSLab = nullptr;
  QLabel* SecondDHSLab = nullptr;
  QPushButton* SecondDHSdatabtn = nullptr;
  QPushButton* ApplyDHSButton = nullptr;
  std::array<QPushButton*, 3> MTCTBtns{};
  QGroupBox* InfantEditorBox = nullptr;
  QButtonGroup* InfantEditorRG = nullptr;
  QLabel* MTCTLab = nullptr;
  QPushButton* TranEffAssumpBtn = nullptr;
  QButtonGroup* FutureRadio = nullptr;
  QLabel* F3LYrHisDataLab = nullptr;
  QComboBox* F3LYrHisDataCB = nullptr;
  QLabel* TargetLab = nullptr;
  QLineEdit* TargetEdit = nullptr;
  QLabel* PerRedTargetLab = nullptr;
  QComboBox* TargetYearCB = nullptr;
  QLineEdit* PercentRedEdit = nullptr;
  QPushButton* Recalcbtn = nullptr;

protected:
  void Refresh() override;

private:
  QWidget* BuildPrevalencePage();
  QWidget* BuildProgressionPage();
  QWidget* BuildAgeDistPage();
  QWidget* BuildMTCTPage();
  QWidget* BuildHIVTFRPage();
  QWidget* BuildARVPage();
  QWidget* BuildChildTreatmentPage();
  // The entries of the treatment projection into the model.
  void TakeEntries();
  // The start of the epidemic and, when the epidemic starts in the first year, what that means.
  void ShowEpidemicStart(const TQmEdAidsView& v);

  TQmEdAidsModel& model_;
  bool refreshing_ = false;
};

// Opens the editor for projection p modally; true when it ended with OK (everything written back).
bool ShowQmEdAidsForm(int p, QWidget* Owner);

class TQMEditTEAFM : public QDialog {
  Q_OBJECT
public:
  TQMEditTEAFM(TQMEditTEAModel& Model, QWidget* Owner = nullptr);
  // OK stays open while the sheet is not valid; Cancel asks first after a change.
  void done(int r) override;
  QLabel* ProbMToCTransHIVDataLab = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

private:
  TQMEditTEAModel& model_;
  plat::qt::FormChanges changes_;
};

class TQMEditDHSFM : public QDialog {
  Q_OBJECT
public:
  TQMEditDHSFM(TQMEditDHSModel& Model, QWidget* Owner = nullptr);
  // OK stays open while the sheet is not valid; Cancel asks first after a change (the year or a cell).
  void done(int r) override;
  QLabel* DHSDataLab = nullptr;
  QComboBox* DHSYrCB = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

private:
  TQMEditDHSModel& model_;
  plat::qt::FormChanges changes_;
};

// Installs the small dialogs the HIV/AIDS sheets open (TFR reduction, fertility adjustment, breastfeeding
// duration).
void InstallQmEdAidsForm();
