#pragma once
// The infrastructure displays' Qt forms: the Display > Infrastructure submenu (IS_TDsMenuObject), the
// configuration form TISCnForm (years, interval, projection) and the display page TISDispForm, a page of
// the main window's pager that shows one indicator as a table and answers Print, Copy and Copy all.
// Thin: the models of core/is_display.h decide what they show.

#include <QDialog>
#include <QMenu>
#include <functional>
#include <memory>

#include "framework/gb_types.h"
#include "modules/demography/displays/qm_cn_form.h"
#include "modules/demography/displays/qm_ds_menu.h"
#include "modules/healthsystem/infrastructure/displays/core/is_display.h"
#include "modules/healthsystem/infrastructure/is_module.h"
#include "ui/chart_table_page.h"

class QCheckBox;
class QComboBox;
class QPushButton;

// Opens indicator IndId as its menu item does: ISMenuClick, then the configuration form and, on OK, the
// display page docked as the last, active page of the main window's pager.
void ISOpenDisplay(int IndId);
// How a display item opens its display (ISOpenDisplay unless a test replaces it).
std::function<void(int IndId)>& ISDisplayOpener();

class IS_TDsMenuObject : public IS_IDisplayMenu {
public:
  explicit IS_TDsMenuObject(QMenu* DisplayMenu);
  void SetMenuNames() override;

private:
  QM_TDisplayMenuBuilder builder_;
};

// Installs the display menu as the infrastructure module's display-menu hook, keeping its other hooks.
void InstallISDisplays();

class TISCnForm : public QDialog {
  Q_OBJECT
public:
  TISCnForm(int IndId, QWidget* Owner = nullptr);

  TISCnModel& Config() { return config_; }
  const TISCnModel& Config() const { return config_; }
  QComboBox* FirstYrComboBox() const { return firstYrComboBox_; }
  QComboBox* FinalYrComboBox() const { return finalYrComboBox_; }
  QComboBox* ProjComboBox() const { return projComboBox_; }
  QButtonGroup* IntervalRadioGroup() const { return intervals_.group; }
  QPushButton* OkBtn() const { return okBtn_; }
  QPushButton* CancelBtn() const { return cancelBtn_; }

  // Runs the adjustment and shows the form again (the display's Configure button).
  int Reconfigure();
  void accept() override;

private:
  void ShowState();
  static void Fill(QComboBox* box, const QM_TChoiceList& list);

  TISCnModel config_;
  QM_TRadioGroup intervals_, chartTypes_;
  QComboBox* firstYrComboBox_ = nullptr;
  QComboBox* finalYrComboBox_ = nullptr;
  QComboBox* projComboBox_ = nullptr;
  QCheckBox* chartTableCheckBox_ = nullptr;
  QPushButton* okBtn_ = nullptr;
  QPushButton* cancelBtn_ = nullptr;
  bool showing_ = false;
};

class TISDispForm : public plat::qt::ChartTablePage {
  Q_OBJECT
public:
  // Takes the accepted configuration form (it becomes the page's) and draws the display.
  explicit TISDispForm(TISCnForm* ISCnForm, QWidget* parent = nullptr);

  void Print() override;
  void Copy() override;
  void CopyAll() override;
  void ConfigBtnClick() override;
  int DisplayModule() const override { return GB_ModInfrastructure; }

protected:
  void Redraw() override { DisplayIndicator(); }

public:
  TISCnForm* ConfigForm() const { return isCnForm_; }
  const GB_TADVGrid& ISSheet() const { return Table(); }

private:
  void DisplayIndicator();

  TISCnForm* isCnForm_;
  std::unique_ptr<TISDisplay> display_;
};
