#pragma once
// The PMTCT displays' Qt forms: the Display > PMTCT submenu (MT_TDsMenuObject), the configuration dialog
// TMTCNForm, the display window TMtDispFm (a chart or a table of one indicator over the years, one series
// per projection) and the pie of the cost breakdown TMtDispPiFm. Display windows are pages of the main
// window's pager and answer its Print, Copy and Copy all. Thin: the models of core/ decide what they show.

#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "framework/gb_types.h"
#include "grid/adv_grid.h"
#include "grid/chart_pie.h"
#include "grid/chart_std.h"
#include "grid/sheet_form.h"
#include "modules/aidsimpact/pmtct/displays/core/mt_display.h"
#include "modules/aidsimpact/pmtct/handler/mt_module.h"
#include "ui/display_page.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace plat::qt {
class ChartView;
class GridView;
class TGBDsPopUpMenu;
}  // namespace plat::qt

class TMTCNForm : public QDialog {
  Q_OBJECT
public:
  TMTCNForm(int Id, QWidget* Owner = nullptr);

  MT_TDisplayConfig& Config() { return config_; }
  QButtonGroup* CtypeRadioGroup = nullptr;
  QButtonGroup* IntervalRadioGroup = nullptr;
  QComboBox* FirstCB = nullptr;
  QComboBox* FYComboBox = nullptr;
  QCheckBox* ScaleTabCheckBox = nullptr;
  QCheckBox* ChartTableCheckBox = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  // OK: the choices are read and stored; a final year before the first keeps the dialog open.
  void accept() override;
  // Shown again by its page's Configure button: the years of the projection as it is now
  // (MT_TDisplayConfig::OfferYearsNow), then modal.
  int Reconfigure();

private:
  QGroupBox* RadioGroup(const QM_TChoiceList& list, QButtonGroup*& group);
  void ShowYears();
  void ShowChartTypeState();
  MT_TDisplayConfig config_;
};

class TMtDispFm : public QWidget, public GB_IDisplayPage, public plat::qt::DisplaySheetForm {
  Q_OBJECT
public:
  // Takes the accepted configuration dialog (it becomes the window's) and draws the display.
  TMtDispFm(int Id, TMTCNForm* ConfigFm, QWidget* parent = nullptr);
  ~TMtDispFm() override;

  void Print() override;
  void Copy() override;
  void CopyAll() override;
  QString PageCaption() const override;
  std::string SheetFormCaption() const override;
  std::vector<GB_TPopupItem> FormPopupItems() const override;
  // The note under the chart or table, printed with them.
  std::vector<std::string> SheetFormNotes() const override;
  // The projections the page shows head its printout.
  std::vector<int> SheetFormProjections() const override { return plat::qt::DisplayPageProjections(this); }
  void LanguageChanged() override;
  void DrawAgain() override { ShowIndicator(); }
  int DisplayModule() const override { return GB_ModPMTCT; }

  // Shows the configuration dialog again; on OK the display is drawn anew.
  void ConfigBtnClick();

  const MT_TDisplay& Display() const { return *display_; }
  TMTCNForm* ConfigForm() const { return mtCNForm_; }
  plat::qt::ChartView* ChartView() const { return chartw_; }
  plat::qt::GridView* TableView() const { return tabSheet_; }
  QPushButton* ConfigBtn() const { return configBtn_; }
  QPushButton* CloseBtn() const { return closeBtn_; }
  QLabel* NoteLab() const { return noteLab_; }
  const TStdchart& StdChart() const { return *stdChart_; }
  const GB_TADVGrid& TabSheet() const { return *mtTabSheet_; }

private:
  class SheetMenuClient;
  void ShowIndicator();
  void SetCaption(const std::string& caption);

  TMTCNForm* mtCNForm_;
  QStackedWidget* views_ = nullptr;
  QLabel* noteLab_ = nullptr;  // why every value is 0, where no projection holds HIV
  plat::qt::ChartView* chartw_ = nullptr;
  plat::qt::GridView* tabSheet_ = nullptr;
  QPushButton* configBtn_ = nullptr;
  QPushButton* closeBtn_ = nullptr;
  std::unique_ptr<GB_TADVGrid> mtTabSheet_;
  std::unique_ptr<TStdchart> stdChart_;
  std::unique_ptr<MT_TDisplay> display_;
  std::unique_ptr<SheetMenuClient> sheetMenu_;
  const GB_TPopupMenu* formItems_ = nullptr;
  plat::qt::TGBDsPopUpMenu* gbDsPopUpMenu_ = nullptr;
  std::string caption_;
};

class TMtDispPiFm : public QWidget, public GB_IDisplayPage, public plat::qt::DisplaySheetForm {
  Q_OBJECT
public:
  explicit TMtDispPiFm(int Id, QWidget* parent = nullptr);
  ~TMtDispPiFm() override;

  void Print() override;
  void Copy() override;
  void CopyAll() override;
  QString PageCaption() const override;
  std::string SheetFormCaption() const override { return caption_; }
  // The note under the pie, printed with it.
  std::vector<std::string> SheetFormNotes() const override;
  // The projections the page shows head its printout.
  std::vector<int> SheetFormProjections() const override { return plat::qt::DisplayPageProjections(this); }
  // The pie of the projection shown is drawn anew in the new language.
  void LanguageChanged() override;
  // New results: the slices are read again, the pie shows the projection and year it showed.
  void DrawAgain() override;
  int DisplayModule() const override { return GB_ModPMTCT; }
  std::vector<int> ShownProjections() const override { return {display_->CurProj()}; }
  // The projection box lists those still open; the pie keeps its projection, in its new slot.
  bool ForgetProjection(int p) override;

  void NextBtnClick();
  void PrevBtnClick();
  void ProjCBChange(int index);

  const MT_TPieDisplay& Display() const { return *display_; }
  const TStdPieChart& Pie() const { return *pie_; }
  plat::qt::ChartView* PieView() const { return chartw_; }
  QPushButton* NextBtn() const { return nextBtn_; }
  QPushButton* PrevBtn() const { return prevBtn_; }
  QPushButton* CloseBtn() const { return closeBtn_; }
  QComboBox* ProjCB() const { return projCB_; }
  QLabel* NoteLab() const { return noteLab_; }

private:
  void ShowNote();
  // The projection box lists the open projections by the titles they have now, item `shown` chosen.
  void ListProjections(int shown);
  // The pie made anew (the projection list item `shown` chosen), at the year the planner last chose, or the
  // one before it that the projection still has.
  void Rebuild(int shown);
  int id_;
  int year_ = 0;  // the year position the planner last went to with Previous or Next, or the page opened at
  plat::qt::ChartView* chartw_ = nullptr;
  QPushButton* closeBtn_ = nullptr;
  QPushButton* prevBtn_ = nullptr;
  QPushButton* nextBtn_ = nullptr;
  QComboBox* projCB_ = nullptr;
  QLabel* noteLab_ = nullptr;  // why the pie is empty, where the projection holds no HIV
  std::unique_ptr<TStdPieChart> pie_;
  std::unique_ptr<MT_TPieDisplay> display_;
  plat::qt::TGBDsPopUpMenu* gbDsPopUpMenu_ = nullptr;
  std::string caption_;
};

// Opens display IndId as its menu item does: the PMTCT results are made valid (MTCalcDriver), then the pie,
// or the configuration dialog and on OK the display window, is docked as the pager's last, active page.
void MTMenuClick(int IndId);
// How an item opens its display (MTMenuClick unless a test replaces it).
std::function<void(int IndId)>& MTDisplayOpener();

// The items of the Display > PMTCT submenu, one per indicator with its id in QAction::data().
class MT_TDsMenuObject : public QObject, public MT_IDisplayMenu {
  Q_OBJECT
public:
  explicit MT_TDsMenuObject(QMenu* DisplayMenu);
  ~MT_TDsMenuObject() override;
  // Re-captions the items by position from the indicator names of the current language.
  void SetMenuNames() override;
  QMenu* DisplayMenu() const { return menu_; }

private:
  QPointer<QMenu> menu_;
  std::vector<QAction*> items_;
};

// Installs the display menu hook of the PMTCT module (at start-up, before the modules are initialised).
void InstallMTDisplays();
// The PMTCT module's user interface: its editors and its displays.
void InstallMTForms();
