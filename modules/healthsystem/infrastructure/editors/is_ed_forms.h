#pragma once
// Infrastructure's Qt editor forms, thin over the models and sheets of ../is_editor_model.h:
// - TISEditForm: the hub (Edit > Infrastructure), one button per input group;
// - TISEdCnForm: the facility-target method and the kind of existing plans;
// - TISEdFacilDistrForm, TISEdCostsForm, TISEdTargBsdPopForm, TISEdTargBsdDistrForm,
//   TISEdTargBsdExPlansForm, TISEdRehabTargsForm, TISEdRefSysForm: the sheets on their pages.

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "grid/sheet_form.h"
#include "modules/healthsystem/infrastructure/is_editor_model.h"
#include "ui/form_state.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class VKTabSet;

namespace plat::qt {
class GridView;
class PageControl;
}  // namespace plat::qt

// An infrastructure editor: OK and Cancel at its foot; the model decides whether it may close.
class TISEdForm : public QDialog, public GB_ISheetForm {
  Q_OBJECT
public:
  TISEdForm(QWidget* owner, int p, int captionText);
  std::string SheetFormCaption() const override;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  plat::qt::PageControl* Pages = nullptr;  // nullptr for the configuration form

protected:
  void done(int r) override;
  // A page holding a label (text 0: none) and a grid; answers the grid's view.
  plat::qt::GridView* AddPage(int titleText, int labelText, QVBoxLayout** layout = nullptr);
  // The pages' changes go through the model's check; OK and Cancel at the foot.
  void Finish(IS_TEditorModel& model);
  // Sizes the form to its widest grid, within the screen.
  void FitToGrids(std::initializer_list<plat::qt::GridView*> views, int minWidth);
  int proj_;
  IS_TEditorModel* edModel_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  plat::qt::FormChanges changes_;  // Cancel asks only after a change
};

class TISEdCnForm : public TISEdForm {
  Q_OBJECT
public:
  TISEdCnForm(QWidget* owner, int p);
  QButtonGroup* FacilityTargRadGroup = nullptr;
  QButtonGroup* TargsBsdExPlansRadGroup = nullptr;
  QGroupBox* TargsBsdExPlansBox = nullptr;

protected:
  void done(int r) override;

private:
  void UpdatePlanGroup();
  TISEdCnModel model_;
};

class TISEdFacilDistrForm : public TISEdForm {
  Q_OBJECT
public:
  TISEdFacilDistrForm(QWidget* owner, int p);
  ~TISEdFacilDistrForm() override;
  plat::qt::GridView* FacilDistrSheet = nullptr;
  TISEdFacilDistrModel& Model() { return *model_; }

private:
  std::unique_ptr<TISEdFacilDistrModel> model_;
};

class TISEdCostsForm : public TISEdForm {
  Q_OBJECT
public:
  TISEdCostsForm(QWidget* owner, int p);
  ~TISEdCostsForm() override;
  std::array<plat::qt::GridView*, 3> Grids{};
  QCheckBox* UsingAbsAmntsCheckBox = nullptr;
  TISEdCostsModel& Model() { return *model_; }

private:
  std::unique_ptr<TISEdCostsModel> model_;
};

class TISEdTargBsdPopForm : public TISEdForm {
  Q_OBJECT
public:
  TISEdTargBsdPopForm(QWidget* owner, int p);
  ~TISEdTargBsdPopForm() override;
  plat::qt::GridView* FacilPopRatioSheet = nullptr;
  plat::qt::GridView* FacilScaleUpSheet = nullptr;
  QPushButton* CalcScaleUpBtn = nullptr;
  VKTabSet* RegionTabSet = nullptr;
  TISEdTargBsdPopModel& Model() { return *model_; }

private:
  std::unique_ptr<TISEdTargBsdPopModel> model_;
};

class TISEdTargBsdDistrForm : public TISEdForm {
  Q_OBJECT
public:
  TISEdTargBsdDistrForm(QWidget* owner, int p);
  ~TISEdTargBsdDistrForm() override;
  plat::qt::GridView* IndicatorSelectSheet = nullptr;
  plat::qt::GridView* FacilPerDistrProvSheet = nullptr;
  plat::qt::GridView* FacilScaleUpSheet = nullptr;
  QPushButton* CalcScaleUpBtn = nullptr;
  TISEdTargBsdDistrModel& Model() { return *model_; }

private:
  std::unique_ptr<TISEdTargBsdDistrModel> model_;
};

class TISEdTargBsdExPlansForm : public TISEdForm {
  Q_OBJECT
public:
  TISEdTargBsdExPlansForm(QWidget* owner, int p);
  ~TISEdTargBsdExPlansForm() override;
  plat::qt::GridView* TargsBsdExPlansSheet = nullptr;
  TISEdTargBsdExPlansModel& Model() { return *model_; }

private:
  std::unique_ptr<TISEdTargBsdExPlansModel> model_;
};

class TISEdRehabTargsForm : public TISEdForm {
  Q_OBJECT
public:
  TISEdRehabTargsForm(QWidget* owner, int p);
  ~TISEdRehabTargsForm() override;
  plat::qt::GridView* NumFacilToRehabSheet = nullptr;
  plat::qt::GridView* RehabScheduleSheet = nullptr;
  QPushButton* CalcScaleUpBtn = nullptr;
  VKTabSet* RehabScaleTabSet = nullptr;
  TISEdRehabTargsModel& Model() { return *model_; }

private:
  std::unique_ptr<TISEdRehabTargsModel> model_;
};

class TISEdRefSysForm : public TISEdForm {
  Q_OBJECT
public:
  TISEdRefSysForm(QWidget* owner, int p);
  ~TISEdRefSysForm() override;
  // Grids of pages 0..2, then the vehicle and the communication maintenance grids of page 3.
  std::array<plat::qt::GridView*, 5> Grids{};
  std::array<VKTabSet*, 4> TabSets{};
  TISEdRefSysModel& Model() { return *model_; }

private:
  // The tab sets and the maintenance grid shown follow the model.
  void Sync();
  std::unique_ptr<TISEdRefSysModel> model_;
};

// The hub. Its editors open through `OpenEditor` (replaceable by tests): true when one closed with OK.
class TISEditForm : public QDialog {
  Q_OBJECT
public:
  enum TEditor {
    Config,
    FacilityBaseline,
    Costs,
    TargsBasedOnPop,
    TargsBasedOnDistr,
    TargsBasedOnExPlans,
    RehabTargets,
    ReferralSystem
  };
  explicit TISEditForm(QWidget* owner = nullptr);
  int proj = 0;
  // Caption and buttons for `proj` (whenever the hub becomes active).
  void FormActivate();
  void UpdateButtons();
  void Open(TEditor e);
  std::array<QPushButton*, 8> Buttons{};
  QPushButton* CloseBtn = nullptr;
  std::function<bool(QWidget* owner, int p, TEditor e)> OpenEditor;

protected:
  void changeEvent(QEvent* e) override;
};

// Shows the hub of projection p modally (the module handler's code 4).
void ShowISEditForm(int p);
// Installs the editor hub and the Display submenu as the module's hooks (at start-up).
void InstallISModuleUI();
