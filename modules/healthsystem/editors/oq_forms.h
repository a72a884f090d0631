#pragma once
// The health-system core's Qt forms, thin over the models of ../sheets:
// - TOQEdCnForm: the configuration editor (Edit > Health-system core);
// - TOQEdIntervAreaSelectForm, TOQEdRegSelForm, TOQEdRegDistrForm: the selection of interventions by
//   program area, of the regions of the analysis by region, and the regional population and districts;
// - TOQPAEdForm: the program-areas hub (Edit > Program areas).

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "grid/sheet_form.h"
#include "modules/healthsystem/sheets/oq_ed_cn_model.h"
#include "modules/healthsystem/sheets/oq_pa_model.h"
#include "modules/healthsystem/sheets/oq_sheets.h"
#include "ui/form_state.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace plat::qt {
class GridView;
class PageControl;
}  // namespace plat::qt

// A modal form holding grid sheets: OK and Cancel at its foot.
class TOQSheetForm : public QDialog, public GB_ISheetForm {
  Q_OBJECT
public:
  TOQSheetForm(QWidget* owner, int p, const std::string& caption);
  std::string SheetFormCaption() const override;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

protected:
  int proj_;
  plat::qt::FormChanges changes_;  // Cancel asks only after a change
};

class TOQEdIntervAreaSelectForm : public TOQSheetForm {
  Q_OBJECT
public:
  TOQEdIntervAreaSelectForm(QWidget* owner, int p);
  ~TOQEdIntervAreaSelectForm() override;
  void done(int r) override;
  OQ_TIntervAreaSelectSheet* Sheet() const { return sheet_.get(); }
  plat::qt::GridView* View = nullptr;

private:
  std::unique_ptr<OQ_TIntervAreaSelectSheet> sheet_;
};

class TOQEdRegSelForm : public TOQSheetForm {
  Q_OBJECT
public:
  TOQEdRegSelForm(QWidget* owner, int p);
  ~TOQEdRegSelForm() override;
  void done(int r) override;
  OQ_TRegionSelectionSheet* Sheet() const { return sheet_.get(); }
  plat::qt::GridView* View = nullptr;

private:
  std::unique_ptr<OQ_TRegionSelectionSheet> sheet_;
};

class TOQEdRegDistrForm : public TOQSheetForm {
  Q_OBJECT
public:
  TOQEdRegDistrForm(QWidget* owner, int p);
  ~TOQEdRegDistrForm() override;
  void done(int r) override;
  OQ_TRegionalPopulationSheet* PopSheet() const { return pop_.get(); }
  OQ_TDistrictsSheet* DistrSheet() const { return districts_.get(); }
  plat::qt::PageControl* Pages = nullptr;
  plat::qt::GridView* PopView = nullptr;
  plat::qt::GridView* DistrView = nullptr;

private:
  std::unique_ptr<OQ_TRegionalPopulationSheet> pop_;
  std::unique_ptr<OQ_TDistrictsSheet> districts_;
};

// The sub-forms and the list dialog as the editor opens them; tests replace them.
struct OQ_TEdCnSubForms {
  // Each shows its form for projection p over `owner` modally; true on OK.
  std::function<bool(QWidget* owner, int p, TOQEdCnModel& model)> Interventions;
  std::function<bool(QWidget* owner, int p)> RegionSelection;
  std::function<bool(QWidget* owner, int p)> RegionalData;
  std::function<bool(QWidget* owner, GB_TListBoxModel& list)> List;
};
// The forms above and the list dialog.
OQ_TEdCnSubForms OQDefaultSubForms();

class TOQEdCnForm : public QDialog {
  Q_OBJECT
public:
  TOQEdCnForm(QWidget* owner, int p);

  TOQEdCnModel& Model() { return model_; }
  OQ_TEdCnSubForms SubForms = OQDefaultSubForms();

  QComboBox* FirstYrOXAComboBox = nullptr;
  QComboBox* FinalYrCostingComboBox = nullptr;
  QComboBox* FinalYrHealthSysComboBox = nullptr;
  QPushButton* SelectIntervBtn = nullptr;
  QCheckBox* UseDefStaffTypesCheckBox = nullptr;
  QPushButton* EditMedStaffTypesBtn = nullptr;
  QCheckBox* UseDefFacilTypesCheckBox = nullptr;
  QPushButton* EditFacilTypesBtn = nullptr;
  QPushButton* EditRegionsBtn = nullptr;
  QPushButton* EditRegDistrInfoBtn = nullptr;
  QGroupBox* AreaScopeRadGroup = nullptr;
  QRadioButton* WholeCountryRadio = nullptr;
  QRadioButton* ByRegionRadio = nullptr;
  QPushButton* SelectRegionsBtn = nullptr;
  QPushButton* CloseBtn = nullptr;

  void SelectIntervBtnClick();
  void SelectRegionsBtnClick();
  void EditRegDistrInfoBtnClick();
  void EditListClick(TOQEdCnModel::TListKind kind);
  // Closes only when the model lets it (the check and the apply step).
  void done(int r) override;

private:
  void ShowYears();
  void ShowEnabling();
  void TakeYears();
  TOQEdCnModel model_;
};

class TOQPAEdForm : public QDialog {
  Q_OBJECT
public:
  TOQPAEdForm(QWidget* owner, int p);
  TOQPAModel& Model() { return model_; }

  QLabel* ProgramAreaLab = nullptr;
  QComboBox* ProgramAreaComboBox = nullptr;
  QPushButton* SituationAnalysisBtn = nullptr;
  QPushButton* IntervCostingBtn = nullptr;
  QPushButton* ProgramCostingBtn = nullptr;
  QPushButton* BottleAnalysBtn = nullptr;
  QPushButton* IntervCoverageBtn = nullptr;
  QPushButton* PopInNeedBtn = nullptr;
  QPushButton* DelivChanBtn = nullptr;
  QPushButton* CloseBtn = nullptr;

  // Stores the chosen area, whatever closed the form.
  void done(int r) override;

private:
  void Press(TOQPAModel::TButton b);
  TOQPAModel model_;
};

// Shows the configuration editor of projection p modally over the active window.
void ShowOQEdCnForm(int p);
// Shows the program-areas hub of projection p modally over `owner`.
void ShowOQPAEdForm(QWidget* owner, int p);
// Installs the configuration editor as the core's Edit hook (at start-up).
void InstallOQEditors();
