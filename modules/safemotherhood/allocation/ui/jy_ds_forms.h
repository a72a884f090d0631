#pragma once
// The allocation display's Qt forms: the modal window TJYDSInterForm (the expenditure sheet and four line
// charts, each with the box choosing what it plots; OK only, the close box asks as Cancel) and the
// Display > Allocation submenu JY_TDSMenuObject. Thin: JY_TDisplayModel decides what they show and store.

#include <QDialog>
#include <QMenu>
#include <array>
#include <memory>
#include <vector>

#include "modules/safemotherhood/allocation/jy_display_model.h"
#include "modules/safemotherhood/allocation/jy_module.h"
#include "ui/indicator_menu.h"

class QComboBox;
class QPushButton;
class QLabel;
class QScrollArea;

namespace plat::qt {
class ChartView;
class GridView;
}  // namespace plat::qt

class TJYDSInterForm : public QDialog {
  Q_OBJECT
public:
  explicit TJYDSInterForm(int p, QWidget* owner = nullptr);
  ~TJYDSInterForm() override;

  JY_TDisplayModel& Model() { return *model_; }
  plat::qt::GridView* ExpenditureSheet() const { return sheetView_; }
  plat::qt::ChartView* Graph(JY_TChart c) const { return graphs_[static_cast<size_t>(c)]; }
  QComboBox* IndicatorCB(JY_TChart c) const { return boxes_[static_cast<size_t>(c)]; }
  QPushButton* OkBtn() const { return okBtn_; }

  // OK: stores when the sheet is valid. Cancel (the close box, Escape): asks text 1496; Yes puts back every
  // input the window changed.
  void accept() override;
  void reject() override;

  // Redraws the charts from the model's current values.
  void RedrawCharts();

  // The first show opens the window at the size its contents need on its owner's screen (FitToScreen).
  void setVisible(bool visible) override;

private:
  // As wide as the charts' comfortable size asks and as high as the table, the note at that width and the
  // charts ask, within 90 % of the screen's free area.
  void FitToScreen();
  // The table's smallest size: its cells as they are laid out, with the view's frame.
  void FitTableToCells();

  std::unique_ptr<JY_TDisplayModel> model_;
  plat::qt::GridView* sheetView_ = nullptr;
  std::array<plat::qt::ChartView*, 4> graphs_{};
  std::array<QComboBox*, 4> boxes_{};
  QPushButton* okBtn_ = nullptr;
  QScrollArea* area_ = nullptr;
  QScrollArea* noteArea_ = nullptr;
  QLabel* noteLabel_ = nullptr;
  bool sized_ = false;
};

// The menu item's work: the allocation made valid, the projection chosen (when two or more are open), the
// window shown; after an OK that stored a change the data marked changed and not valid and the other
// modules told.
void JYMenuClick(int IndId);

class JY_TDSMenuObject : public JY_IDisplayMenu {
public:
  explicit JY_TDSMenuObject(QMenu* DisplayMenu);
  void SetMenuNames() override;

private:
  plat::qt::IndicatorMenuItems items_;
};

// Installs the display menu hook of the allocation module (at start-up).
void InstallJYDisplays();
