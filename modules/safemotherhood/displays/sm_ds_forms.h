#pragma once
// The safe-motherhood display's Qt forms: the modal window TSMDSInterForm (budget page, score page, the
// effort-profile chart and the maternal-deaths chart; OK and Cancel, the close box asks as Cancel) and the
// Display > Safe Motherhood submenu SM_TDsMenuObject. Thin: SM_TDisplayModel decides what they show and
// store.

#include <QDialog>
#include <QMenu>
#include <array>
#include <memory>
#include <vector>

#include "modules/safemotherhood/displays/core/sm_display_model.h"
#include "modules/safemotherhood/handler/sm_module.h"
#include "ui/indicator_menu.h"

class QComboBox;
class QPushButton;

namespace plat::qt {
class ChartView;
class GridView;
class PageControl;
}  // namespace plat::qt

class TSMDSInterForm : public QDialog {
  Q_OBJECT
public:
  explicit TSMDSInterForm(int p, QWidget* owner = nullptr);
  ~TSMDSInterForm() override;

  SM_TDisplayModel& Model() { return *model_; }
  plat::qt::PageControl* PageControl1() const { return pages_; }
  plat::qt::GridView* BudgetSheet() const { return budgetView_; }
  plat::qt::GridView* ScoreSheet() const { return scoreView_; }
  plat::qt::ChartView* Graph(SM_TDisplayChart c) const { return graphs_[static_cast<size_t>(c)]; }
  QComboBox* ScenarioCB() const { return scenarioCB_; }
  QComboBox* YrDisplayCB() const { return yearCB_; }
  QComboBox* CountryCB() const { return countryCB_; }
  QPushButton* OkBtn() const { return okBtn_; }
  QPushButton* CancelBtn() const { return cancelBtn_; }

  // OK: stores when the sheet of the page on show is valid (else its grid gets the focus). Cancel (the
  // button, the close box, Escape): asks text 1496; Yes puts back every input the window changed.
  void accept() override;
  void reject() override;

  // The first show opens the window as large as its pages ask (its tables' columns whole), within 90 % of
  // its owner's screen's free area: a window left to open at the size the desktop gives a new window (two
  // thirds of a laptop's screen) cut the budget table's last columns.
  void setVisible(bool visible) override;

private:
  void RedrawCharts();
  bool sized_ = false;

  std::unique_ptr<SM_TDisplayModel> model_;
  plat::qt::PageControl* pages_ = nullptr;
  plat::qt::GridView* budgetView_ = nullptr;
  plat::qt::GridView* scoreView_ = nullptr;
  std::array<plat::qt::ChartView*, 4> graphs_{};
  QComboBox* scenarioCB_ = nullptr;
  QComboBox* yearCB_ = nullptr;
  QComboBox* countryCB_ = nullptr;
  QPushButton* okBtn_ = nullptr;
  QPushButton* cancelBtn_ = nullptr;
};

// The menu item's work: the module made valid, the projection chosen (when two or more are open), the
// window shown; after OK the data marked changed and not valid and the other modules told.
void SMMenuClick(int IndId);

class SM_TDsMenuObject : public SM_IDisplayMenu {
public:
  explicit SM_TDsMenuObject(QMenu* DisplayMenu);
  void SetMenuNames() override;

private:
  plat::qt::IndicatorMenuItems items_;
};

// Installs the display menu hook of the safe-motherhood module (at start-up), keeping its other hooks.
void InstallSMDisplays();
