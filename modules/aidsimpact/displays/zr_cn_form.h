#pragma once
// The configuration dialog of an AIDS-impact display: it shows a ZR_TDisplayConfig and hands every choice
// to it. Made for one display by the display menu, shown modally, then kept by the display page, which
// shows it again from its Configure button; it keeps the choices between showings.

#include <QDialog>

#include "modules/aidsimpact/displays/core/zr_display_config.h"
#include "modules/demography/displays/qm_cn_form.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class TZrCNForm : public QDialog {
  Q_OBJECT
public:
  TZrCNForm(int Id, QWidget* Owner = nullptr);

  ZR_TDisplayConfig& Config() { return config_; }
  const ZR_TDisplayChoice& Result() const { return config_.Result; }
  int IndId() const { return config_.IndId; }

  QGroupBox* CtypeRadioGroup() const { return chartTypes_.box; }
  QButtonGroup* ChartTypeGroup() const { return chartTypes_.group; }
  QButtonGroup* IntervalGroup() const { return intervals_.group; }
  QGroupBox* SexRadioGroup() const { return sexes_.box; }
  QButtonGroup* SexGroup() const { return sexes_.group; }
  QComboBox* FYComboBox() const { return fyComboBox_; }
  QCheckBox* ScaleTabCheckBox() const { return scaleTabCheckBox_; }
  QCheckBox* ChartTableCheckBox() const { return chartTableCheckBox_; }
  QPushButton* OkBtn() const { return okBtn_; }
  QPushButton* CancelBtn() const { return cancelBtn_; }

  // OK: the choices become the display's and the module's last ones.
  void accept() override;
  // Shown again by its page's Configure button: the years of the projection as it is now
  // (ZR_TDisplayConfig::OfferYearsNow), then modal.
  int Reconfigure();

private:
  void ShowChartTypeState();
  void ShowFinalYears();

  ZR_TDisplayConfig config_;
  QM_TRadioGroup chartTypes_, intervals_, sexes_;
  QLabel* fyLab_ = nullptr;
  QComboBox* fyComboBox_ = nullptr;
  QCheckBox* scaleTabCheckBox_ = nullptr;
  QCheckBox* chartTableCheckBox_ = nullptr;
  QPushButton* okBtn_ = nullptr;
  QPushButton* cancelBtn_ = nullptr;
};
