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

#include "framework/gb_types.h"
#include "grid/adv_grid.h"
#include "grid/chart_std.h"
#include "modules/demography/displays/qm_cn_form.h"
#include "modules/demography/displays/qm_ds_menu.h"
#include "modules/hivvaccine/displays/core/hv_display.h"
#include "modules/hivvaccine/displays/core/hv_display_config.h"
#include "modules/hivvaccine/displays/core/hv_display_menu.h"
#include "modules/hivvaccine/module/hv_module.h"
#include "ui/chart_table_page.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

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
  // The language changed: a title left as the indicator's name becomes its name in the new language.
  void RenameTitle();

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
  // Shown again by its page's Configure button: the years of the projection as it is now
  // (HV_TDisplayConfig::OfferYearsNow), then modal.
  int Reconfigure();

private:
  std::string shownName_;  // the indicator's name the title started from
  void ShowFinalYears();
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

// The display window of one indicator: its display drawn into the page's chart and table, and the
// configuration dialog it was opened with kept for its Configure button.
class THVDispFm : public plat::qt::ChartTablePage {
  Q_OBJECT
public:
  // Takes the accepted configuration dialog (it becomes the window's) and draws the display.
  THVDispFm(const HV_TDisplayTarget& Target, THVCNForm* HVCNForm, QWidget* parent = nullptr);

  void Print() override;
  void Copy() override;
  void CopyAll() override;
  // Shows the configuration dialog again; on OK the display is drawn anew, on Cancel nothing changes.
  void ConfigBtnClick() override;
  int DisplayModule() const override { return GB_ModHIVVaccine; }
  std::vector<int> ShownProjections() const override { return display_->ChosenProjections(); }
  bool ForgetProjection(int p) override { return display_->ForgetProjection(p); }

protected:
  // A comparison compares its two projections again: their results may be new.
  void Redraw() override;

public:
  int IndId() const { return display_->IndId(); }
  const HV_TDisplay& Display() const { return *display_; }
  THVCNForm* ConfigForm() const { return hvCNForm_; }
  const GB_TADVGrid& HVTabSheet() const { return Table(); }

private:
  void ShowIndicator();

  THVCNForm* hvCNForm_;
  std::unique_ptr<HV_TDisplay> display_;
};
