#pragma once
// The HIV-vaccine displays' Qt forms: the Display > HIV vaccine submenu (HV_TDsMenuObject), the
// configuration dialog THVCNForm and the display window THVDispFm, a page of the main window's pager that
// shows one indicator as a chart or a table and answers the main window's Print, Copy and Copy all. Thin:
// the models of core/ decide what they show.

#include <QDialog>
#include <QMenu>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "grid/adv_grid.h"
#include "grid/chart_std.h"
#include "grid/sheet_form.h"
#include "modules/demography/displays/qm_cn_form.h"
#include "modules/demography/displays/qm_ds_menu.h"
#include "modules/hivvaccine/displays/core/hv_display.h"
#include "modules/hivvaccine/displays/core/hv_display_config.h"
#include "modules/hivvaccine/displays/core/hv_display_menu.h"
#include "modules/hivvaccine/module/hv_module.h"
#include "ui/display_page.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace plat::qt {
class ChartView;
class DisplayTableMenuClient;
class GridView;
class TGBDsPopUpMenu;
}  // namespace plat::qt

// Opens HIV-vaccine display IndId as its menu item does: HVMenuClick, then the configuration dialog and,
// on OK, the display window docked as the last, active page of the main window's pager.
void HVOpenDisplay(int IndId);
// How a display item opens its display (HVOpenDisplay unless a test replaces it).
std::function<void(int IndId)>& HVDisplayOpener();

// The module's display-menu object (made at code 11, re-captioned at code 12, freed at code 2): a submenu
// per display section with an item per indicator carrying its id (QAction::data).
class HV_TDsMenuObject : public HV_IDisplayMenu {
public:
  explicit HV_TDsMenuObject(QMenu* DisplayMenu);
  void SetMenuNames() override;

private:
  QM_TDisplayMenuBuilder builder_;
};

// Installs the display menu as the HIV-vaccine module's display-menu hook, keeping its other hooks (at
// start-up, before the modules are initialised).
void InstallHVDisplays();

// The configuration dialog of one display: it shows an HV_TDisplayConfig and hands every choice to it.
// Made by the display menu, shown modally, then kept by the display window for its Configure button.
class THVCNForm : public QDialog {
  Q_OBJECT
public:
  THVCNForm(int IndId, QWidget* Owner = nullptr);

  HV_TDisplayConfig& Config() { return config_; }
  const HV_TDisplayConfig& Config() const { return config_; }

  QButtonGroup* CtypeRadioGroup() const { return chartTypes_.group; }
  QButtonGroup* IntervalRadioGroup() const { return intervals_.group; }
  QButtonGroup* SexRadioGroup() const { return sexes_.group; }
  QComboBox* FYComboBox() const { return fyComboBox_; }
  QCheckBox* ScaleTabCheckBox() const { return scaleTabCheckBox_; }
  QCheckBox* ChartTableCheckBox() const { return chartTableCheckBox_; }
  QCheckBox* DisAgSelCheckBox() const { return disAgSelCheckBox_; }
  QListWidget* SelListBox() const { return selListBox_; }
  QLineEdit* TitleEdit() const { return titleEdit_; }
  QPushButton* OkBtn() const { return okBtn_; }
  QPushButton* CancelBtn() const { return cancelBtn_; }

  // OK: with an item chosen where the list is shown, the choices become the display's and are stored;
  // otherwise the dialog stays open after its message.
  void accept() override;

private:
  void ShowState();
  void ShowList();
  void ReadWidgets();

  HV_TDisplayConfig config_;
  QM_TRadioGroup chartTypes_, intervals_, sexes_;
  QLineEdit* titleEdit_ = nullptr;
  QComboBox* fyComboBox_ = nullptr;
  QCheckBox* scaleTabCheckBox_ = nullptr;
  QCheckBox* chartTableCheckBox_ = nullptr;
  QCheckBox* disAgSelCheckBox_ = nullptr;
  QWidget* selPanel_ = nullptr;
  QListWidget* selListBox_ = nullptr;
  QPushButton* okBtn_ = nullptr;
  QPushButton* cancelBtn_ = nullptr;
  bool showing_ = false;  // the dialog sets its widgets: their signals are not the user's
};

class THVDispFm : public QWidget, public GB_IDisplayPage, public GB_ISheetForm {
  Q_OBJECT
public:
  // Takes the accepted configuration dialog (it becomes the window's) and draws the display.
  THVDispFm(const HV_TDisplayTarget& Target, THVCNForm* HVCNForm, QWidget* parent = nullptr);
  ~THVDispFm() override;

  void Print() override;
  void Copy() override;
  void CopyAll() override;
  QString PageCaption() const override;
  std::string SheetFormCaption() const override;
  std::vector<GB_TPopupItem> FormPopupItems() const override;

  // Shows the configuration dialog again; on OK the display is drawn anew, on Cancel nothing changes.
  void ConfigBtnClick();

  int IndId() const { return display_->IndId(); }
  const HV_TDisplay& Display() const { return *display_; }
  THVCNForm* ConfigForm() const { return hvCNForm_; }
  plat::qt::ChartView* Chartw() const { return chartw_; }
  plat::qt::GridView* TabSheet() const { return tabSheet_; }
  QPushButton* ConfigBtn() const { return configBtn_; }
  QPushButton* CloseBtn() const { return closeBtn_; }
  const TStdchart& StdChart() const { return *stdChart_; }
  const GB_TADVGrid& HVTabSheet() const { return *hvTabSheet_; }

private:
  void ShowIndicator();
  void SetCaption(const std::string& caption);

  THVCNForm* hvCNForm_;
  QStackedWidget* views_ = nullptr;
  plat::qt::ChartView* chartw_ = nullptr;
  plat::qt::GridView* tabSheet_ = nullptr;
  QLabel* desLab_ = nullptr;
  QPushButton* configBtn_ = nullptr;
  QPushButton* closeBtn_ = nullptr;

  std::unique_ptr<GB_TADVGrid> hvTabSheet_;
  std::unique_ptr<TStdchart> stdChart_;
  std::unique_ptr<HV_TDisplay> display_;
  std::unique_ptr<plat::qt::DisplayTableMenuClient> sheetMenu_;
  plat::qt::TGBDsPopUpMenu* gbDsPopUpMenu_ = nullptr;
  std::string caption_;
};
