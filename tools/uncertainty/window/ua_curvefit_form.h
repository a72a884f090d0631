#pragma once
// The incidence curve windows: TUAeditLFFm fits the curves (grid of the entered incidence, fit type, data
// quality, start values, Solve with its log, Preview, the curve file, OK writes it), TUADSLFForm previews
// the spread of the sorted curves, TUAEDNSRForm edits the national-survey range. The work is
// TUACurveFit and the functions of ua_curvefit_model.h; these forms only show it.

#include <QDialog>
#include <memory>

#include "grid/sheet_form.h"
#include "tools/uncertainty/ua_curvefit.h"
#include "ui/form_state.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class UA_TIncidenceSheet;
class UA_TNationalSurveySheet;
namespace plat::qt {
class ChartView;
class GridView;
}  // namespace plat::qt

class TUAeditLFFm : public QDialog, public GB_ISheetForm {
  Q_OBJECT
public:
  explicit TUAeditLFFm(QWidget* parent = nullptr);
  ~TUAeditLFFm() override;
  std::string SheetFormCaption() const override;

  void UpdateParamControls();
  // True when the solve completed (OK and Preview are then enabled).
  bool SolveBtnClick();
  void PreviewBtnClick();
  void SetNSRangeBtnClick();
  void HQNFileBtnClick();
  // Stores the choices in slot 1 and writes the curve file; false (the window stays open) when the file
  // could not be written.
  bool OkBtnClick();
  uint8_t FitType() const;
  uint8_t DataQuality() const;
  TUACurveFit& Fit() { return *fit_; }
  UA_TIncidenceSheet& IncidenceSheetModel() { return *UA_IncidenceSheet; }

  QGroupBox* FitRadioGroup = nullptr;
  QButtonGroup* FitButtons = nullptr;
  QGroupBox* DQRadioGroup = nullptr;
  QButtonGroup* DQButtons = nullptr;
  QRadioButton* NSItem = nullptr;
  QLineEdit* aEdit = nullptr;
  QLineEdit* alphaEdit = nullptr;
  QLineEdit* TEdit = nullptr;
  QLineEdit* bEdit = nullptr;
  QLineEdit* betaEdit = nullptr;
  QLabel* ParamBLbl = nullptr;
  QLabel* ParamBetaLbl = nullptr;
  plat::qt::GridView* IncidenceSheet = nullptr;
  QCheckBox* FourDecPlaceCB = nullptr;
  QComboBox* AdjYearCB = nullptr;
  QPushButton* SetNSRangeBtn = nullptr;
  QPushButton* SolveBtn = nullptr;
  QPlainTextEdit* OptimizerMemo = nullptr;
  QLabel* SolverIndicator = nullptr;
  QLabel* SolverLbl = nullptr;
  // Which years the projection must cover (and which it covers); after a solve, from which start the
  // fits were made.
  QLabel* YearsLbl = nullptr;
  QLabel* LocalFitLbl = nullptr;
  QLineEdit* HQNFileName = nullptr;
  QPushButton* HQNFileBtn = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* PreviewBtn = nullptr;

protected:
  // During a solve: stops the solve. Otherwise, after a change (the data, the choices, a solve), asks first.
  void reject() override;
  // The grid opens at its label and first year, also where the window cannot show every year.
  void showEvent(QShowEvent* event) override;

private:
  void FillAdjYears();
  void ShowCounter(int converged);
  std::array<std::string, 5> EditTexts() const;
  std::unique_ptr<UA_TIncidenceSheet> UA_IncidenceSheet;
  std::unique_ptr<TUACurveFit> fit_;
  UA_TLFParamRec Param;
  bool solving_ = false;
  plat::qt::FormChanges changes_;
};

class TUADSLFForm : public QDialog {
  Q_OBJECT
public:
  TUADSLFForm(QWidget* parent, const UA_THIVPrevalence& sortedCurves, int firstYear, int finalYear);
  void DrawCurveChart();
  void ApplyBtnClick();

  UA_THIVPrevalence HivSortedInc;
  float ConfInterval = 95;
  QLineEdit* ConfEdit = nullptr;
  plat::qt::ChartView* chartw = nullptr;

private:
  int firstYear_, finalYear_;
};

class TUAEDNSRForm : public QDialog {
  Q_OBJECT
public:
  explicit TUAEDNSRForm(QWidget* parent = nullptr);
  ~TUAEDNSRForm() override;
  UA_TNationalSurveySheet& Sheet() { return *UA_NationalSurveySheet; }
  // OK checks and stores the range; Cancel asks first after a change.
  void done(int r) override;

  plat::qt::GridView* NationalSurveySheet = nullptr;

private:
  std::unique_ptr<UA_TNationalSurveySheet> UA_NationalSurveySheet;
  plat::qt::FormChanges changes_;
};
