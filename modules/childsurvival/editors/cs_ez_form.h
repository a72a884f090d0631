#pragma once
// TCSedEZZuRNForm: the Qt form of the child-survival quick-entry editor (CS_TQuickEntry). The table on the
// left with the button of its years; on the right, in a tab of its own, the display window of the indicator
// chosen (TCSDispFm in quick-entry mode with its configuration TCSCNForm), comparing the projection with
// its copy held at the impact-base-year coverage; at the bottom Close, Calculate, Configure, the indicator
// list and the transfer box. It covers the main window's client area above the status bar.

#include <QDialog>

#include "modules/childsurvival/editors/core/cs_quick_entry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTabWidget;
class TCSCNForm;
class TCSDispFm;

namespace plat::qt {
class GridView;
}

class TCSedEZZuRNForm : public QDialog {
  Q_OBJECT
public:
  TCSedEZZuRNForm(CS_TQuickEntry& Model, QWidget* Owner);
  ~TCSedEZZuRNForm() override;
  CS_TQuickEntry& Model() { return model_; }

  QWidget* EditPanel = nullptr;
  plat::qt::GridView* EZCoverageSheet = nullptr;
  QPushButton* ConfigYearsBtn = nullptr;
  QSplitter* Splitter = nullptr;
  QTabWidget* DisplayPageControl = nullptr;
  QLabel* AdjustCoverageLbl = nullptr;
  QLabel* DerivedLbl = nullptr;  // the interventions that act only through those derived from them
  QLabel* YearsLbl = nullptr;    // the year lives saved are counted from
  QPushButton* CloseBtn = nullptr;
  QPushButton* CalculateBtn = nullptr;
  QPushButton* ConfigureBtn = nullptr;
  QComboBox* IndicatorComboBox = nullptr;
  QCheckBox* TransferCovCB = nullptr;
  TCSDispFm* DisplayForm = nullptr;  // none until the display is set up
  TCSCNForm* CSCNForm = nullptr;

  void CalculateBtnClick();
  void ConfigureBtnClick();
  void ConfigYearsBtnClick();
  void IndicatorComboBoxChange(int item);
  // Closing, whatever button or the window's close box: refused while the coverage is to be transferred
  // and the table breaks a check.
  void done(int r) override;

private:
  // The comparison and its display window; false when the comparison could not be made.
  bool SetupDisplay();
  void MakeDisplayWindow();
  CS_TQuickEntry& model_;
};

// The quick-entry editor of projection p over Owner, modal; answers its modal result (1: closed).
int ShowCSedEZZuRNForm(int p, QWidget* Owner);
