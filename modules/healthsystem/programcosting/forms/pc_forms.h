#pragma once
// Program costing's Qt forms, thin over the sheets and models of ..:
// - TPCEdPCForm: the editor (Edit > Program costing, the program-areas hub): the detail costing; a double
//   click on the label of rows 7 to 10 opens the type lists and the sub-editors below;
// - TPCEdSheetForm: the one-sheet sub-editors (training, training of trainers, the two check sheets);
// - TPCEdDevForm: the six-page development editors of training materials and of curricula;
// - PC_TDsMenuObject, TPCCnForm, TPCDispForm: the Display submenu, the configuration dialog and the
//   display window (a page of the main window's pager).

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "framework/gb_types.h"
#include "grid/sheet_form.h"
#include "modules/healthsystem/editors/oq_forms.h"
#include "modules/healthsystem/programcosting/pc_display.h"
#include "modules/healthsystem/programcosting/pc_editor_model.h"
#include "modules/healthsystem/programcosting/pc_module.h"
#include "modules/healthsystem/programcosting/pc_sheets.h"
#include "ui/chart_table_page.h"
#include "ui/indicator_menu.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;

namespace plat::qt {
class GridView;
class PageControl;
}  // namespace plat::qt

// A modal program-costing form: OK and Cancel at its foot; Cancel (and the close box) asks first.
class TPCForm : public TOQSheetForm {
  Q_OBJECT
public:
  using TOQSheetForm::TOQSheetForm;

protected:
  // OK: true when the form may close (its sheets have stored their data).
  virtual bool Store() = 0;
  void done(int r) override;
  // Sizes the form to show its grid without sideways scrolling, within the screen.
  void FitTo(plat::qt::GridView* view, int minWidth);
};

class TPCEdSheetForm : public TPCForm {
  Q_OBJECT
public:
  enum TKind { Training, TrainersTraining, NeedDevChk, NeedDevChkCurric };
  TPCEdSheetForm(QWidget* owner, int p, TKind kind);
  ~TPCEdSheetForm() override;
  PC_TSheet* Sheet() const { return sheet_.get(); }
  plat::qt::GridView* View = nullptr;

protected:
  bool Store() override;

private:
  std::unique_ptr<PC_TSheet> sheet_;
};

class TPCEdDevForm : public TPCForm {
  Q_OBJECT
public:
  // Training materials (curricula false) or curricula.
  TPCEdDevForm(QWidget* owner, int p, bool curricula);
  ~TPCEdDevForm() override;
  PC_TActivitySheet* Sheet(int page) const { return sheets_[static_cast<size_t>(page)].get(); }
  plat::qt::PageControl* Pages = nullptr;

protected:
  bool Store() override;

private:
  std::array<std::unique_ptr<PC_TActivitySheet>, PC_NumActivities> sheets_;
  std::array<plat::qt::GridView*, PC_NumActivities> views_{};
};

// What the editor opens; replaceable by tests.
struct PC_TSubForms {
  std::function<bool(QWidget* owner, GB_TListBoxModel& list)> List;
  std::function<bool(QWidget* owner, int p, TPCEdSheetForm::TKind kind)> SheetForm;
  std::function<bool(QWidget* owner, int p, bool curricula)> DevForm;
};
PC_TSubForms PCDefaultSubForms();

class TPCEdPCForm : public TPCForm {
  Q_OBJECT
public:
  TPCEdPCForm(QWidget* owner, int p, PC_TSubForms subForms = PCDefaultSubForms());
  ~TPCEdPCForm() override;
  // The double click on cell (row, col) of the detail grid.
  void DetailSheetDblClickCell(int row, int col);
  PC_TDetailSheet* DetailSheet() const { return sheet_.get(); }
  TPCEdPCModel& Model() { return *model_; }
  plat::qt::GridView* View = nullptr;
  QLabel* HintLab = nullptr;

protected:
  bool Store() override;
  void done(int r) override;

private:
  PC_TSubForms subForms_;
  std::unique_ptr<TPCEdPCModel> model_;
  std::unique_ptr<PC_TDetailSheet> sheet_;
  bool subEdited_ = false;  // a detail's editor or list stored something in the working copy
};

// Shows the editor of projection p modally (the module handler's code 4).
void ShowPCEdPCForm(int p);

// ---- Display

// The module's one indicator stands in its Display submenu itself: a submenu of the same name holding only
// that item would name it twice.
class PC_TDsMenuObject : public PC_IDisplayMenu {
public:
  explicit PC_TDsMenuObject(QMenu* DisplayMenu);
  void SetMenuNames() override;

private:
  plat::qt::IndicatorMenuItems items_;
};

class TPCCnForm : public QDialog {
  Q_OBJECT
public:
  TPCCnForm(int indID, QWidget* owner = nullptr);
  PC_TDisplayConfig& Config() { return config_; }
  QButtonGroup* ChartTypeRadioGroup = nullptr;
  QButtonGroup* IntervalRadioGroup = nullptr;
  QComboBox* FirstYrComboBox = nullptr;
  QComboBox* FinalYrComboBox = nullptr;
  QComboBox* ProjComboBox = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  void accept() override;
  // Shows the configuration's state again (before the dialog is shown from the display window).
  void ShowState();

private:
  PC_TDisplayConfig config_;
  bool showing_ = false;
};

class TPCDispForm : public plat::qt::ChartTablePage {
  Q_OBJECT
public:
  // Takes the accepted configuration dialog and draws the display.
  TPCDispForm(TPCCnForm* cnForm, QWidget* parent = nullptr);
  void Print() override;
  void Copy() override;
  void CopyAll() override;
  void ConfigBtnClick() override;
  int DisplayModule() const override { return GB_ModProgramCosting; }
  // The table shows every open projection (the program area is that of the projection chosen): a change of
  // any of them concerns the page.
  std::vector<int> ShownProjections() const override { return {}; }
  // The projection chosen for the program area takes its new slot, the first open one when it was the one
  // closed; false when none is open.
  bool ForgetProjection(int p) override;

protected:
  // Draws again what it showed last, with the options it was drawn with.
  void Redraw() override;

public:
  const GB_TADVGrid& PCSheet() const { return Table(); }
  TPCCnForm* ConfigForm() const { return cnForm_; }

private:
  // Draws the module's current options.
  void DisplayIndicator();
  TPCCnForm* cnForm_;
  PC_TChartOptRec drawn_{};
};

// The Display submenu's item: the driver, the configuration and the docked display.
void PCOpenDisplay(int indID);

// Installs the editor and the Display submenu as the module's hooks (at start-up).
void InstallPCForms();
