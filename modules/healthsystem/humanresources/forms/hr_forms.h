#pragma once
// Human resources' Qt forms, thin over the sheets and models of ..:
// - THREditFm: the editor hub (Edit > Human resources) with its buttons;
// - THREdPmForm: the configuration (staffing method, training costing, private sector, the administrative
//   and management staff lists);
// - THRInputForm and its eight forms: pages of sheets; OK stores them when the active page is valid,
//   Cancel and the close box ask first and store nothing;
// - HR_TDsMenuObject, THRCnForm, THRDispFm: the Display submenu, the configuration form and the display page.

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/gb_types.h"
#include "grid/sheet_form.h"
#include "modules/demography/displays/qm_cn_form.h"
#include "modules/demography/displays/qm_ds_menu.h"
#include "modules/healthsystem/humanresources/hr_display.h"
#include "modules/healthsystem/humanresources/hr_editor_model.h"
#include "modules/healthsystem/humanresources/hr_module.h"
#include "modules/healthsystem/humanresources/hr_sheets.h"
#include "ui/chart_table_page.h"
#include "ui/form_state.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QVBoxLayout;

namespace plat::qt {
class GridView;
class PageControl;
}  // namespace plat::qt

// An input form: pages of sheets, OK and Cancel at its foot.
class THRInputForm : public QDialog, public GB_ISheetForm {
  Q_OBJECT
public:
  THRInputForm(QWidget* owner, int p, int captionText);
  ~THRInputForm() override;
  std::string SheetFormCaption() const override;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  plat::qt::PageControl* Pages = nullptr;
  // The sheets of page `page`, in the order they store.
  const std::vector<GB_TADVGrid*>& PageSheets(int page) const {
    return pages_[static_cast<size_t>(page)].sheets;
  }
  plat::qt::GridView* View(int page, int k = 0) const {
    return pages_[static_cast<size_t>(page)].views[static_cast<size_t>(k)];
  }

protected:
  struct TPage {
    QWidget* widget = nullptr;
    QVBoxLayout* layout = nullptr;
    std::vector<plat::qt::GridView*> views;
    std::vector<GB_TADVGrid*> sheets;
  };
  // Adds a page with a label (0: none) above `grids` grids; answers its index.
  int AddPage(int captionText, int labelText, int grids = 1);
  // Creates sheet `s` (owned) on grid k of page `page` with `create`, which runs its Create.
  template <typename S>
  S* Make(int page, int k, const std::function<void(S&, GridData&)>& create) {
    auto sheet = std::make_unique<S>();
    S* raw = sheet.get();
    create(*raw, ViewData(page, k));
    pages_[static_cast<size_t>(page)].sheets.push_back(raw);
    owned_.push_back(std::move(sheet));
    return raw;
  }
  GridData& ViewData(int page, int k);
  // The active page is valid (each of its sheets); other forms narrow it.
  virtual bool PageValid(int page);
  // OK with a valid active page: every sheet stores, in order.
  virtual void StoreAll();
  void done(int r) override;
  void FitToContent();
  int proj_;
  std::vector<TPage> pages_;

private:
  plat::qt::FormChanges changes_;  // Cancel asks only after a change
  std::vector<std::unique_ptr<GB_TADVGrid>> owned_;
};

class THREdStaffSalForm : public THRInputForm {
  Q_OBJECT
public:
  THREdStaffSalForm(QWidget* owner, int p);
};
class THREdStaffDistrForm : public THRInputForm {
  Q_OBJECT
public:
  THREdStaffDistrForm(QWidget* owner, int p);
};
class THREdCurAttForm : public THRInputForm {
  Q_OBJECT
public:
  THREdCurAttForm(QWidget* owner, int p);
};
class THREdPrivSectForm : public THRInputForm {
  Q_OBJECT
public:
  THREdPrivSectForm(QWidget* owner, int p);
};
class THREdInservTrainForm : public THRInputForm {
  Q_OBJECT
public:
  THREdInservTrainForm(QWidget* owner, int p);
};

class THREdMeasRedAttrForm : public THRInputForm {
  Q_OBJECT
public:
  THREdMeasRedAttrForm(QWidget* owner, int p);
  QCheckBox* UsingAbsAmnts[3] = {};
  QLineEdit* MeasureEdit[3] = {};
  HR_TSalarAttrInputsSheet* Sheet(int m) const { return sheets_[m - 1]; }

protected:
  void StoreAll() override;

private:
  HR_TSalarAttrInputsSheet* sheets_[3] = {};
};

class THREdPreservTrainForm : public THRInputForm {
  Q_OBJECT
public:
  THREdPreservTrainForm(QWidget* owner, int p);
  QTabBar* StaffTabs[2] = {};
  HR_TTrainInstitForStaffSheet* Institutions = nullptr;
  HR_TCostPerStaffTrainedSheet* CostPerStaffTrained = nullptr;

private:
  bool manualTabIndexChange = false;
};

class THREdTargetsForm : public THRInputForm {
  Q_OBJECT
public:
  THREdTargetsForm(QWidget* owner, int p);
  QComboBox* RegionComboBox = nullptr;
  QCheckBox* ApplyToAllRegionsCheckBox = nullptr;
  QPushButton* CalcSuggScaleUpPathBtn = nullptr;
  HR_THRScaleUpSheet* ScaleUp = nullptr;

protected:
  bool PageValid(int page) override;
  void StoreAll() override;

private:
  std::vector<int> currRegions;
  HR_TStaffPopRatioSheet* popRatio_ = nullptr;
  HR_TDesStaffPopRatioSheet* desRatio_ = nullptr;
  HR_TTargStaffFacRatiosSheet* facRatios_ = nullptr;
};

class THREdPmForm : public QDialog {
  Q_OBJECT
public:
  THREdPmForm(QWidget* owner, int p);
  QRadioButton* Staffing[2] = {};
  QRadioButton* InservTrain[2] = {};
  QRadioButton* PreservTrain[2] = {};
  QCheckBox* InclPrivSectCheckBox = nullptr;
  QPushButton* EditFacAdminStaffTypesBtn = nullptr;
  QPushButton* EditHRManageStaffTypesBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  THRConfigModel& Model() { return model_; }
  void accept() override;
  // Shows the list of administrative (true) or management entries and stages what its OK gives.
  void EditList(bool admin);

private:
  int proj_;
  THRConfigModel model_;
};

// The hub. Its buttons open the forms through `open` (replaceable by tests): answers true on OK.
class THREditFm : public QDialog {
  Q_OBJECT
public:
  enum TForm {
    Config,
    StaffSalaries,
    StaffDistrib,
    StaffTargets,
    Attrition,
    BottAnalMeas,
    InservTrain,
    PreservTrain,
    PrivateSect,
    NumForms
  };
  THREditFm(QWidget* owner, int p);
  QPushButton* Buttons[NumForms] = {};
  QPushButton* HRManageBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  // Opens form `f` modally and, on OK, marks the data changed.
  void Open(TForm f);
  void SetButtonStates();

private:
  int proj_;
};

// Shows the hub of projection p modally (the module handler's code 4).
void ShowHREditFm(int p);

// ---- Display

class HR_TDsMenuObject : public HR_IDisplayMenu {
public:
  explicit HR_TDsMenuObject(QMenu* DisplayMenu);
  void SetMenuNames() override;

private:
  QM_TDisplayMenuBuilder builder_;
};

class THRCnForm : public QDialog {
  Q_OBJECT
public:
  THRCnForm(int IndId, QWidget* Owner = nullptr);
  THRCnModel& Config() { return config_; }
  const THRCnModel& Config() const { return config_; }
  QComboBox* Combo(QM_TChoiceList* list) const;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  int Reconfigure();
  void accept() override;
  void ShowState();

private:
  THRCnModel config_;
  QM_TRadioGroup intervals_, chartTypes_;
  QCheckBox* chartTable_ = nullptr;
  std::vector<std::pair<QM_TChoiceList*, QComboBox*>> combos_;
  std::vector<QLabel*> labels_;
  bool showing_ = false;
};

class THRDispFm : public plat::qt::ChartTablePage {
  Q_OBJECT
public:
  explicit THRDispFm(THRCnForm* cnForm, QWidget* parent = nullptr);
  void Print() override;
  void Copy() override;
  void CopyAll() override;
  void ConfigBtnClick() override;
  int DisplayModule() const override { return GB_ModHumanResources; }
  // Every projection, or the one chosen on the page where it offers the choice.
  std::vector<int> ShownProjections() const override;
  bool ForgetProjection(int p) override;
  // The note above the table (why values are 0, today's staff as targets) and the one under it.
  std::vector<std::string> SheetFormNotes() const override;

protected:
  void Redraw() override { DisplayIndicator(); }

public:
  THRCnForm* ConfigForm() const { return cnForm_; }
  const GB_TADVGrid& HRSheet() const { return Table(); }
  QComboBox* ProjComboBox = nullptr;
  QComboBox* RegionComboBox = nullptr;
  QComboBox* StaffComboBox = nullptr;
  QLabel* NoteLab = nullptr;
  void DisplayIndicator();

private:
  void ShowLists();
  THRCnForm* cnForm_;
  std::unique_ptr<THRDisplay> display_;
  bool showing_ = false;
};

void HROpenDisplay(int IndId);
// Installs the hub and the Display submenu as the module's hooks (at start-up).
void InstallHRForms();
