#pragma once
// The population-impact displays' Qt forms: the configuration dialog TXWCNForm, the display window
// TXWDispFm (a chart or a table of one sector indicator for every open projection) and the Display >
// Population impact submenu XW_TDsMenuObject. Display windows are pages of the main window's pager and
// answer its Print, Copy and Copy all. Thin: the models of core/ decide what they show.

#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/gb_types.h"
#include "grid/adv_grid.h"
#include "grid/chart_std.h"
#include "grid/sheet_form.h"
#include "modules/demography/displays/qm_cn_form.h"
#include "modules/populationimpact/displays/core/xw_display.h"
#include "modules/populationimpact/handler/xw_module.h"
#include "ui/chart_table_page.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QM_TDisplayMenuBuilder;

class TXWCNForm : public QDialog {
  Q_OBJECT
public:
  TXWCNForm(int Sec, int Ind, QWidget* Owner = nullptr);

  XW_TDisplayConfig& Config() { return config_; }
  const XW_TDisplayConfig& Config() const { return config_; }

  QButtonGroup* CtypeRadioGroup() const { return chartTypes_.group; }
  QButtonGroup* IntervalRadioGroup() const { return intervals_.group; }
  QComboBox* FirstYrComboBox() const { return firstYrComboBox_; }
  QComboBox* FinalYrComboBox() const { return finalYrComboBox_; }
  QCheckBox* ScaleTabCheckBox() const { return scaleTabCheckBox_; }
  QCheckBox* ChartTableCheckBox() const { return chartTableCheckBox_; }
  QPushButton* OkBtn() const { return okBtn_; }
  QPushButton* CancelBtn() const { return cancelBtn_; }

  // OK: the choices are read and become the module's chart options.
  void accept() override;
  // Shown again by its page's Configure button: the years of the projection as it is now
  // (XW_TDisplayConfig::OfferYearsNow), then modal.
  int Reconfigure();

private:
  void ShowChartTypeState();
  void ShowYears();
  void ShowFinalYears();
  void ReadWidgets();

  XW_TDisplayConfig config_;
  QM_TRadioGroup chartTypes_, intervals_;
  QLabel* firstYrLab_ = nullptr;
  QLabel* finalYrLab_ = nullptr;
  QComboBox* firstYrComboBox_ = nullptr;
  QComboBox* finalYrComboBox_ = nullptr;
  QCheckBox* scaleTabCheckBox_ = nullptr;
  QCheckBox* chartTableCheckBox_ = nullptr;
  QPushButton* okBtn_ = nullptr;
  QPushButton* cancelBtn_ = nullptr;
};

// The display window: the indicator drawn into the shared chart-or-table page, the configuration dialog
// it was opened with kept for its Configure button.
class TXWDispFm : public plat::qt::ChartTablePage {
  Q_OBJECT
public:
  // Takes the accepted configuration dialog (it becomes the window's) and builds the display of indicator
  // Ind of sector Sec. When the sector calculation fails nothing is drawn and Built() answers false: the
  // caller then frees the window instead of showing it.
  TXWDispFm(TXWCNForm* ConfigForm, int Sec, int Ind, QWidget* parent = nullptr);

  void Print() override;
  void Copy() override;
  void CopyAll() override;
  // Shows the configuration dialog again; on OK the display is built anew (and the window closes itself
  // when the sector calculation fails), on Cancel nothing changes.
  void ConfigBtnClick() override;
  int DisplayModule() const override { return GB_ModPopImpact; }
  // New results: built anew; where the sector calculation fails the page stays (its message is the
  // pager's to tell).
  void DrawAgain() override { built_ = BuildDisplay(); }

protected:
  void Redraw() override;

public:
  bool Built() const { return built_; }
  const XW_TDisplay& Display() const { return *display_; }
  TXWCNForm* XwCNForm() const { return xwCNForm_; }
  const TStdchart& STDChart() const { return StdChart(); }
  const GB_TADVGrid& XWTabSheet() const { return Table(); }

private:
  bool BuildDisplay();

  TXWCNForm* xwCNForm_;
  std::unique_ptr<XW_TDisplay> display_;
  bool built_ = false;
};

// Opens the display of indicator Ind of sector Sec as its menu item does: the demography results made
// current (XWDemogCalc), the configuration dialog, and on OK the display window docked as the pager's
// last, active page. Nothing opens when the calculation fails or is refused, the configuration is
// cancelled, or the sector calculation fails.
void XWMenuClick(int Sec, int Ind);
// How an item opens its display (XWMenuClick unless a test replaces it).
std::function<void(int Sec, int Ind)>& XWDisplayOpener();

// The Display > Population impact submenu: a submenu per sector of the loaded dictionary that has
// indicators, an item per indicator carrying its sector and indicator (QAction::data, XWDisplayItemId).
// Re-captioned after a language change; built again after the user chose another dictionary.
class XW_TDsMenuObject : public XW_IDisplayMenu {
public:
  explicit XW_TDsMenuObject(QMenu* DisplayMenu);
  ~XW_TDsMenuObject() override;
  void SetMenuNames() override;
  void RebuildMenu() override;

  QMenu* DisplayMenu() const;

private:
  std::unique_ptr<QM_TDisplayMenuBuilder> builder_;
};

// Installs the display menu as the population-impact module's display-menu hook, keeping its other hooks.
void InstallXWDisplays();
// The population-impact module's user interface: its editor, its dictionary choice and its displays (at
// start-up, before the modules are initialised).
void InstallXWForms();
