#pragma once
// Intervention costing's Qt forms, thin over the sheets and models of ../sheets:
// - the hub's coverage, population-in-need and delivery-channel forms;
// - the cost-per-case editor (Edit > Intervention costing and the hub) and, on a double click of a cost,
//   the ingredient editor of that intervention and level; both work on the editor's copy of the data,
//   which only the cost-per-case editor's OK writes;
// - the Display submenu, the configuration form and the display page (summary table, drugs or staff
//   table, or the bar chart by intervention group).

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "framework/gb_types.h"
#include "grid/sheet_form.h"
#include "modules/healthsystem/editors/oq_forms.h"
#include "modules/healthsystem/interventioncosting/sheets/ic_display.h"
#include "modules/healthsystem/interventioncosting/sheets/ic_sheets.h"
#include "ui/chart_table_page.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace plat::qt {
class GridView;
}  // namespace plat::qt

// A modal intervention-costing form over one projection: OK and Cancel at its foot; Cancel (and the close
// box) asks first.
class TICForm : public TOQSheetForm {
  Q_OBJECT
public:
  using TOQSheetForm::TOQSheetForm;

protected:
  // OK: true when the form may close.
  virtual bool Store() = 0;
  // Cancel confirmed: what the form puts back.
  virtual void Discard() {}
  void done(int r) override;
  // Sizes the form to show its grid without sideways scrolling, within the screen.
  void FitTo(plat::qt::GridView* view, int minWidth, int height = 620);
};

class TICEdIntervCovForm : public QDialog, public GB_ISheetForm {
  Q_OBJECT
public:
  TICEdIntervCovForm(QWidget* owner, int p);
  ~TICEdIntervCovForm() override;
  std::string SheetFormCaption() const override;
  IC_TIntervCoverageSheet* Sheet() const { return sheet_.get(); }
  plat::qt::GridView* View = nullptr;
  QLabel* Note = nullptr;
  QPushButton* CloseBtn = nullptr;
  void done(int r) override;

private:
  std::unique_ptr<IC_TIntervCoverageSheet> sheet_;
};

class TICEdPopInNeedForm : public TICForm {
  Q_OBJECT
public:
  TICEdPopInNeedForm(QWidget* owner, int p);
  ~TICEdPopInNeedForm() override;
  IC_TPopulationInNeedSheet* Sheet() const { return sheet_.get(); }
  plat::qt::GridView* View = nullptr;

protected:
  bool Store() override;

private:
  std::unique_ptr<IC_TPopulationInNeedSheet> sheet_;
};

class TICEdDelivChanForm : public TICForm {
  Q_OBJECT
public:
  TICEdDelivChanForm(QWidget* owner, int p);
  ~TICEdDelivChanForm() override;
  IC_TDelivChannelSheet* Sheet() const { return sheet_.get(); }
  plat::qt::GridView* View = nullptr;
  QButtonGroup* YearRadioGroup = nullptr;
  void YearRadioGroupClick(int item);

protected:
  bool Store() override;
  void Discard() override;

private:
  std::unique_ptr<IC_TDelivChannelSheet> sheet_;
  uint8_t origYearToDisplay_ = 0;
};

class TICEdIngrStaffForm : public TICForm {
  Q_OBJECT
public:
  TICEdIngrStaffForm(QWidget* owner, TICCostPerCaseModel& model, int intID, int dcl);
  ~TICEdIngrStaffForm() override;
  IC_TIngredientsSheet* IngredientsSheet() const { return ingr_.get(); }
  IC_TStaffSheet* StaffSheet() const { return staff_.get(); }
  IC_TVisitsHospDaysPerAvgCaseSheet* VisitsSheet() const { return visits_.get(); }
  plat::qt::GridView *IngrView = nullptr, *StaffView = nullptr, *VisitsView = nullptr;

protected:
  bool Store() override;

private:
  std::unique_ptr<IC_TIngredientsSheet> ingr_;
  std::unique_ptr<IC_TStaffSheet> staff_;
  std::unique_ptr<IC_TVisitsHospDaysPerAvgCaseSheet> visits_;
};

class TICEdCostPerCaseForm : public TICForm {
  Q_OBJECT
public:
  TICEdCostPerCaseForm(QWidget* owner, int p);
  ~TICEdCostPerCaseForm() override;
  IC_TCostPerCaseSheet* Sheet() const { return sheet_.get(); }
  TICCostPerCaseModel& Model() { return *model_; }
  plat::qt::GridView* View = nullptr;
  // A double click on (row, col): the ingredient editor of that intervention and level.
  void CostPerCaseSheetDblClickCell(int row, int col);

protected:
  bool Store() override;

private:
  std::unique_ptr<TICCostPerCaseModel> model_;
  std::unique_ptr<IC_TCostPerCaseSheet> sheet_;
};

// Shows the cost-per-case editor of projection p modally; true when it closed with OK.
bool ShowICEdCostPerCaseForm(int p);

// ---- Display

class IC_TDsMenuObject {
public:
  explicit IC_TDsMenuObject(QMenu* displayMenu);
  ~IC_TDsMenuObject();
  IC_TDsMenuObject(const IC_TDsMenuObject&) = delete;
  IC_TDsMenuObject& operator=(const IC_TDsMenuObject&) = delete;
  void SetMenuNames();

private:
  // The menu and its items may go before the object (the main window closes first).
  QPointer<QMenu> displayMenu_;
  std::vector<QPointer<QAction>> items_;
};

class TICCnForm : public QDialog {
  Q_OBJECT
public:
  TICCnForm(int indID, QWidget* owner = nullptr);
  TICCnModel& Config() { return config_; }
  QButtonGroup* ChartTypeRadioGroup = nullptr;
  QComboBox* FirstYrComboBox = nullptr;
  QComboBox* FinalYrComboBox = nullptr;
  QComboBox* ProjComboBox = nullptr;
  QComboBox* DelivChanLevComboBox = nullptr;
  QLabel* DelivChanLevLab = nullptr;
  QCheckBox* ChartTableCheckBox = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  void accept() override;
  // Shows the configuration's state again.
  void ShowState();

private:
  void RebuildChartTypes();
  TICCnModel config_;
  class QVBoxLayout* chartTypeLayout_ = nullptr;
  class QGroupBox* chartTypeBox_ = nullptr;
  bool showing_ = false;
};

class TICDispForm : public plat::qt::ChartTablePage {
  Q_OBJECT
public:
  // Takes the accepted configuration form (it becomes the page's) and draws the display.
  TICDispForm(TICCnForm* cnForm, QWidget* parent = nullptr);
  ~TICDispForm() override;
  void Print() override;
  void Copy() override;
  void CopyAll() override;
  void ConfigBtnClick() override;
  int DisplayModule() const override { return GB_ModInterventionCosting; }
  // The costs of one projection, chosen on the page.
  std::vector<int> ShownProjections() const override;
  bool ForgetProjection(int p) override;

protected:
  void Redraw() override { DisplayIndicator(); }

public:
  // Another projection from the page's box: the table or chart again, without the configuration.
  void ProjComboBoxChange(int item);
  TICCnForm* ConfigForm() const { return cnForm_; }
  QComboBox* ProjComboBox = nullptr;
  // The summary sheet (indicators 1..4, 7, 8) or the plain table (5, 6).
  const GB_TADVGrid& ICSheet() const;
  bool ShowsTable() const { return table_; }

private:
  void DisplayIndicator();
  void Refill();
  // The page's box lists the open projections by the titles they have now, the one shown chosen.
  void ListProjections();
  TICCnForm* cnForm_;
  std::unique_ptr<IC_TIntervSummarySheet> summary_;
  bool table_ = true;
};

// The Display submenu's item: the checks, the calculation, the configuration and the docked display.
void ICOpenDisplay(int indID);

// Installs the editor, the hub's three forms and the Display submenu (at start-up).
void InstallICForms();
