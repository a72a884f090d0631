#pragma once
// The fiscal-space forms: the editor (scenario names and baseline data on one page, the scenario
// assumptions on the other), the simplified form (the same pages beside a docked display, with
// Calculate), the configuration dialog, the display window and the Display submenu. Thin: the sheets, the
// editor models and the display logic are in the module's core.

#include <QDialog>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/gb_types.h"
#include "grid/sheet_form.h"
#include "modules/healthsystem/fiscalspace/fs_display.h"
#include "modules/healthsystem/fiscalspace/fs_module.h"
#include "modules/healthsystem/fiscalspace/fs_sheets.h"
#include "ui/chart_table_page.h"
#include "ui/form_state.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

namespace plat::qt {
class GridView;
class PageControl;
}  // namespace plat::qt

// The two editing pages and their model, shared by the editor and the simplified form.
class TFSEditPages : public QWidget {
  Q_OBJECT
public:
  TFSEditPages(int p, GB_ISheetForm* form, bool easy, QWidget* parent);
  ~TFSEditPages() override;
  plat::qt::PageControl* Pages = nullptr;
  plat::qt::GridView* ScenarioNamesSheet = nullptr;
  plat::qt::GridView* BaselineDataSheet = nullptr;
  plat::qt::GridView* FSAssumptionsSheet = nullptr;
  FS_TEditorModel& Model() { return *model_; }
  FS_TEasyModel* EasyModel() const { return easy_; }

private:
  std::unique_ptr<FS_TEditorModel> model_;
  FS_TEasyModel* easy_ = nullptr;
};

class TFSEdFinancSpacForm : public QDialog, public GB_ISheetForm {
  Q_OBJECT
public:
  TFSEdFinancSpacForm(QWidget* owner, int p);
  std::string SheetFormCaption() const override;
  TFSEditPages* EditPages = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

protected:
  void done(int r) override;

private:
  plat::qt::FormChanges changes_;  // Cancel asks only after a change
};

class TFSCnForm : public QDialog {
  Q_OBJECT
public:
  TFSCnForm(int indID, QWidget* owner = nullptr);
  FS_TDisplayConfig& Config() { return config_; }
  // Shows the configuration's state again (before the dialog is shown from a display).
  void ShowState();
  void accept() override;
  QButtonGroup* ChartTypeRadGrp = nullptr;
  QButtonGroup* IntervalRadGrp = nullptr;
  QComboBox* FirstYrComboBox = nullptr;
  QComboBox* FinalYrComboBox = nullptr;
  QComboBox* ProjComboBox = nullptr;
  QComboBox* ScenarioComboBox = nullptr;
  QComboBox* FinancIndicComboBox = nullptr;
  QComboBox* FSHTypeComboBox = nullptr;
  QComboBox* FSHDataTypeComboBox = nullptr;
  QCheckBox* ChartTableCheckBox = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

private:
  void BuildChartTypeButtons();
  FS_TDisplayConfig config_;
  QWidget* chartBox_ = nullptr;
  std::vector<std::pair<QLabel*, QComboBox*>> rows_;
  bool showing_ = false;
};

class TFSDispFm : public plat::qt::ChartTablePage {
  Q_OBJECT
public:
  // Takes the accepted configuration dialog (owned from now on) and draws the display. `easy`: docked in
  // the simplified form.
  TFSDispFm(bool easy, TFSCnForm* cnForm, QWidget* parent = nullptr);
  ~TFSDispFm() override;
  // Draws the module's current options.
  void DisplayIndicator();
  // Draws again what it showed last, from the results as they are now (also after a language change).
  void Redraw() override;
  void Print() override;
  void Copy() override;
  void CopyAll() override;
  void ConfigBtnClick() override;
  int DisplayModule() const override { return GB_ModFiscalSpace; }
  // The scenarios of one projection.
  std::vector<int> ShownProjections() const override { return {drawn_.currProj}; }
  bool ForgetProjection(int p) override;

  const GB_TADVGrid& FSSheet() const { return Table(); }
  TFSCnForm* ConfigForm() const { return cnForm_; }
  bool ShowsTable() const { return table_; }

private:
  FS_TChartOptRec drawn_{};
  int drawnInd_ = 1;
  int drawnInterval_ = 1;
  TFSCnForm* cnForm_;
  bool easy_;
  bool table_ = false;
};

class TFSEdEZForm : public QDialog, public GB_ISheetForm {
  Q_OBJECT
public:
  TFSEdEZForm(QWidget* owner, int p);
  std::string SheetFormCaption() const override;
  TFSEditPages* EditPages = nullptr;
  TFSDispFm* FSDsForm = nullptr;
  QComboBox* IndicatorComboBox = nullptr;
  QPushButton* CloseBtn = nullptr;
  QPushButton* CalculateBtn = nullptr;
  QPushButton* ConfigureBtn = nullptr;
  void CalculateBtnClick();

protected:
  void done(int r) override;

private:
  int proj_;
};

// The module's Display submenu: the indicators of section 1 and the simplified form (id 255).
class FS_TDsMenuObject : public FS_IDisplayMenu {
public:
  explicit FS_TDsMenuObject(QMenu* displayMenu);
  ~FS_TDsMenuObject() override;
  void SetMenuNames() override;

private:
  QMenu* menu_;
  std::vector<QAction*> items_;
};

// A Display submenu item: the core's configuration checked, the calculation, then the configuration and
// the docked display (or, for id 255, the simplified form).
void FSMenuClick(int id);
// Installs the editor and the Display submenu as the module's hooks (at start-up).
void InstallFSForms();

// ---- Budgeting-workbook transfer

class QLineEdit;
class MB_TTransfer;
class MB_IWorkbook;

// The transfer window: the workbook chosen, a country for each scenario, Calculate; the projections built
// close with the window unless the user keeps them.
class TMBBForm : public QDialog {
  Q_OBJECT
public:
  explicit TMBBForm(QWidget* owner = nullptr);
  ~TMBBForm() override;
  // Opens the workbook `file` (an .xlsx; an older .xls is refused with a message); true when it is valid.
  bool OpenWorkbook(const std::string& file);
  MB_TTransfer& Transfer() { return *transfer_; }
  QPushButton* SelMBBBtn = nullptr;
  QLineEdit* MBBFName = nullptr;
  std::array<QComboBox*, 3> CountryCombos{};
  QCheckBox* CreateProjsCheckBox = nullptr;
  QPushButton* CalcBtn = nullptr;
  QPushButton* OKBtn = nullptr;
  // Closes the window without building anything more (the window had no way out before the projections
  // were built but the title bar).
  QPushButton* CloseBtn = nullptr;

private:
  void UpdateCalcButton();
  std::unique_ptr<MB_TTransfer> transfer_;
  std::unique_ptr<MB_IWorkbook> workbook_;
  std::vector<std::pair<int, std::string>> countries_;
};
void ShowMBBForm(QWidget* owner);
