#pragma once
// The configuration dialog of a child-survival display: it shows a CS_TDisplayConfig and hands every
// choice to it, then shows the lists again as the configuration left them. Made for one indicator by the
// Display menu (or by the quick-entry editor), shown modally, then kept by its display window, which shows
// it again from its Configure button and frees it with itself.
//
// The quick-entry editor changes the indicator with SetIndicator (the caption and lists follow) and
// refills the projection list with SetupProjCB after it opened its comparison projection.

#include <QDialog>

#include "modules/childsurvival/displays/core/cs_display_config.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class TCSCNForm : public QDialog {
  Q_OBJECT
public:
  TCSCNForm(int Id, QWidget* Owner = nullptr);

  CS_TDisplayConfig& Config() { return config_; }
  const CS_TDisplayConfig& Config() const { return config_; }
  int IndId() const { return config_.IndId; }

  // Another indicator (quick entry): the lists are made for it and the caption names it.
  void SetIndicator(int Id);
  // The lists brought in line with the options (the display window calls it before it shows the dialog).
  void AdjustChartOptionsAndSetControls();
  void SetupProjCB();
  // Puts a configuration back (Configure cancelled) and shows it.
  void Restore(const CS_TDisplayConfig& config);

  QButtonGroup* CtypeRadioGroup() const { return ctype_; }
  QButtonGroup* IntervalRadioGroup() const { return interval_; }
  QComboBox* FirstYrComboBox() const { return firstYr_; }
  QComboBox* FinalYrComboBox() const { return finalYr_; }
  QComboBox* GroupingCB() const { return grouping_; }
  QComboBox* ProjCB() const { return proj_; }
  QComboBox* AgeCohortCB() const { return ageCohort_; }
  QLabel* FirstYrLbl() const { return firstYrLbl_; }
  QLabel* AgeCohortLab() const { return ageCohortLab_; }
  QCheckBox* ScaleTabCheckBox() const { return scaleTab_; }
  QCheckBox* ChartTableCheckBox() const { return chartTable_; }
  QCheckBox* ShowAllInterCB() const { return showAllInter_; }
  QPushButton* OkBtn() const { return okBtn_; }
  QPushButton* CancelBtn() const { return cancelBtn_; }

  // OK: the options become the program's display configuration.
  void accept() override;

private:
  // Every widget from the configuration, its signals blocked.
  void ShowConfig();
  void Act(const std::function<void()>& change);
  static void ShowRadio(QGroupBox* box, QButtonGroup* group, const QM_TChoiceList& list);
  static void ShowCombo(QLabel* label, QComboBox* box, const QM_TChoiceList& list);

  CS_TDisplayConfig config_;
  QGroupBox* ctypeBox_ = nullptr;
  QButtonGroup* ctype_ = nullptr;
  QGroupBox* intervalBox_ = nullptr;
  QButtonGroup* interval_ = nullptr;
  QLabel* firstYrLbl_ = nullptr;
  QLabel* finalYrLbl_ = nullptr;
  QLabel* groupingLab_ = nullptr;
  QLabel* projLab_ = nullptr;
  QLabel* ageCohortLab_ = nullptr;
  QComboBox* firstYr_ = nullptr;
  QComboBox* finalYr_ = nullptr;
  QComboBox* grouping_ = nullptr;
  QComboBox* proj_ = nullptr;
  QComboBox* ageCohort_ = nullptr;
  QCheckBox* scaleTab_ = nullptr;
  QCheckBox* chartTable_ = nullptr;
  QCheckBox* showAllInter_ = nullptr;
  QPushButton* okBtn_ = nullptr;
  QPushButton* cancelBtn_ = nullptr;
};
