#pragma once
// The configuration dialog of a family-planning display: it shows a VK_TDisplayConfig and hands every
// choice to it. Made for one display by the display menu, shown modally, then kept by the display page,
// which shows it again from its Configure button; it keeps the choices between showings, and Cancel leaves
// the display as it was.

#include <QDialog>
#include <array>

#include "modules/demography/displays/qm_cn_form.h"
#include "modules/familyplanning/displays/core/vk_display_config.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

class TVkcnform : public QDialog {
  Q_OBJECT
public:
  TVkcnform(int IndId, QWidget* Owner = nullptr);

  VK_TDisplayConfig& Config() { return config_; }
  const VK_TDisplayConfig& Config() const { return config_; }
  int IndId() const { return config_.IndId; }

  QButtonGroup* CtypeRadioGroup() const { return chartTypes_.group; }
  QButtonGroup* IntervalRadioGroup() const { return intervals_.group; }
  QComboBox* FYComboBox() const { return fyComboBox_; }
  QCheckBox* ScaleTabCheckBox() const { return scaleTabCheckBox_; }
  QCheckBox* ChartTableCheckBox() const { return chartTableCheckBox_; }
  // The list and the disaggregation box of a dimension (VK_dimMethod .. VK_dimPregnancy).
  QListWidget* ListBox(int dimension) const { return panel(dimension).list; }
  QCheckBox* DisAgCheckBox(int dimension) const { return panel(dimension).disAg; }
  QWidget* ListPanel(int dimension) const { return panel(dimension).box; }
  QPushButton* OkBtn() const { return okBtn_; }
  QPushButton* CancelBtn() const { return cancelBtn_; }

  // OK: the choices are read; with an item chosen in every list shown they become the display's and the
  // dialog closes, else it stays open after its message.
  void accept() override;

private:
  struct ListPanelWidgets {
    QWidget* box = nullptr;
    QLabel* label = nullptr;
    QListWidget* list = nullptr;
    QCheckBox* disAg = nullptr;
  };
  ListPanelWidgets MakeListPanel(int dimension);
  const ListPanelWidgets& panel(int dimension) const {
    return panels_.at(static_cast<size_t>(dimension - 1));
  }
  // Shows what depends on the chart type: the lists' selection modes and selections, the boxes' states.
  void ShowChartTypeState();
  void ShowList(int dimension);
  void ReadWidgets();

  VK_TDisplayConfig config_;
  QM_TRadioGroup chartTypes_, intervals_;
  QLabel* fyLab_ = nullptr;
  QComboBox* fyComboBox_ = nullptr;
  QCheckBox* scaleTabCheckBox_ = nullptr;
  QCheckBox* chartTableCheckBox_ = nullptr;
  std::array<ListPanelWidgets, VK_NumDimensions> panels_;
  QPushButton* okBtn_ = nullptr;
  QPushButton* cancelBtn_ = nullptr;
  bool showing_ = false;  // the dialog sets its widgets: their signals are not the user's
};
