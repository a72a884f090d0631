#pragma once
// The configuration dialog of a demography display: it shows a QM_TDisplayConfig and hands every choice to
// it. Made for one display by a display menu, shown modally, then kept by the display page, which shows it
// again from its Configure button; it keeps the choices between showings.

#include <QDialog>
#include <vector>

#include "modules/demography/displays/core/qm_display_config.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// A group box of radio buttons showing a choice list: one button per item with its index as id, the selected
// item checked, enabled and shown as the list says (QMShowChoice again after the list changed).
struct QM_TRadioGroup {
  QGroupBox* box = nullptr;
  QButtonGroup* group = nullptr;
};
QM_TRadioGroup QMMakeRadioGroup(QWidget* parent, const QM_TChoiceList& list);
void QMShowChoice(QM_TRadioGroup& g, const QM_TChoiceList& list);

class TQmCNForm : public QDialog {
  Q_OBJECT
public:
  TQmCNForm(int Id, QWidget* Owner = nullptr);

  QM_TDisplayConfig& Config() { return config_; }
  int IndId() const { return config_.IndId; }

  QButtonGroup* ChartTypeGroup() const { return chartTypes_.group; }
  QButtonGroup* IntervalGroup() const { return intervals_.group; }
  QButtonGroup* RegionGroup() const { return regions_.group; }
  QButtonGroup* SexGroup() const { return sexes_.group; }
  QComboBox* FirstYearBox() const { return firYrComboBox_; }
  QComboBox* FinalYearBox() const { return finYrComboBox_; }
  QLineEdit* LowAgeEdit() const { return loAgeEdit_; }
  QLineEdit* HighAgeEdit() const { return hiAgeEdit_; }
  QCheckBox* ScaleBox() const { return scaleTabCheckBox_; }
  QCheckBox* ChartTableBox() const { return chartTableCheckBox_; }
  QCheckBox* SingleAgesBox() const { return disAgCheckBox_; }
  QComboBox* LeftPyramidBox() const { return lPymProjComboBox_; }
  QComboBox* RightPyramidBox() const { return rPymProjComboBox_; }
  QPushButton* OkBtn() const { return okBtn_; }
  QPushButton* CancelBtn() const { return cancelBtn_; }

  // OK: the entries are read and checked; valid ones become the module's options and close the dialog,
  // invalid ones keep it open after their message.
  void accept() override;
  // Projection p has been closed: the pyramid lists follow (QM_TDisplayConfig::ForgetProjection).
  void ForgetProjection(int p);
  // Shown again by its page's Configure button: the years and projections as they are now
  // (QM_TDisplayConfig::OfferNow), then modal.
  int Reconfigure();

private:
  using RadioGroup = QM_TRadioGroup;
  static void FillCombo(QComboBox* box, const QM_TChoiceList& list);
  void ShowFinalYears();
  void ShowChartTypeState();
  void ReadWidgets();

  QM_TDisplayConfig config_;
  RadioGroup chartTypes_, intervals_, regions_, sexes_;
  QLabel* firYrLab_ = nullptr;
  QLabel* finYrLab_ = nullptr;
  QComboBox* firYrComboBox_ = nullptr;
  QComboBox* finYrComboBox_ = nullptr;
  QWidget* agesPanel_ = nullptr;
  QLineEdit* loAgeEdit_ = nullptr;
  QLineEdit* hiAgeEdit_ = nullptr;
  QCheckBox* disAgCheckBox_ = nullptr;
  QCheckBox* scaleTabCheckBox_ = nullptr;
  QCheckBox* chartTableCheckBox_ = nullptr;
  QWidget* pyramidPanel_ = nullptr;
  QComboBox* lPymProjComboBox_ = nullptr;
  QComboBox* rPymProjComboBox_ = nullptr;
  QPushButton* okBtn_ = nullptr;
  QPushButton* cancelBtn_ = nullptr;
};
