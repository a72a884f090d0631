#pragma once
// The logic of the infrastructure editors, without widgets: the hub's buttons and what follows an
// accepted editor; and, per editor form, its sheets on the grids the form shows, the check of the active
// page that guards every page change and OK, the moves between regions, rehabilitation categories and
// equipment types, and what OK copies into the projection's data. The Qt forms of editors/ show them.
//
// Closing (every editor form but the configuration): OK checks the active page and, when it passes, copies
// every sheet; Cancel or the close box asks text 1496 first, and No keeps the form open with its edits.
// The configuration form asks the same question itself, after a change.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid/grid_data.h"
#include "grid/sheet_form.h"
#include "modules/healthsystem/infrastructure/is_sheets.h"

// ---- Hub

struct IS_THubButtons {
  bool Config = true;
  bool FacilityBaseline = false;
  bool Costs = false;
  bool TargsBasedOnPop = false;
  bool TargsBasedOnDistr = false;
  bool TargsBasedOnExPlans = false;
  bool RehabTargets = false;
  bool ReferralSystem = true;
};
IS_THubButtons ISHubButtons(int p);
// After an editor closed with OK: the data changed, the modules of the projection told, the results stale.
void ISEditorAccepted(int p);
// Text n, " - ", the projection's base name.
std::string ISFormCaption(int text, int p);
// The discard question of Cancel: true when the user answers Yes.
bool ISConfirmDiscard();
// The scale-up button: asks text 2822; on Yes fills the sheet with its defaults and recalculates it.
// True when it filled.
bool ISCalcScaleUp(const std::function<void()>& setDefaultData, GB_TADVGrid& sheet);
// A population-target editor can open: a region analysis needs a selected region (else text 4400).
bool ISCanOpenTargBsdPop(int p);

// ---- Editor forms

class IS_TEditorModel {
public:
  explicit IS_TEditorModel(int p) : proj(p) {}
  virtual ~IS_TEditorModel() = default;
  IS_TEditorModel(const IS_TEditorModel&) = delete;
  IS_TEditorModel& operator=(const IS_TEditorModel&) = delete;

  // The check of the active page's sheet.
  virtual bool ValidateActivePage() = 0;
  // Copies the sheets into the data, in the form's order (after the check passed).
  virtual void Store() = 0;
  // The page control's change from `from` to `to`: false keeps the page.
  virtual bool PageChanging(int from, int to);
  virtual void PageChanged(int to) { ActivePage = to; }
  // The form closes with OK (ok) or otherwise: true when it may close; OK has then stored.
  virtual bool Close(bool ok);

  const int proj;
  int ActivePage = 0;
};

class TISEdCnModel : public IS_TEditorModel {
public:
  explicit TISEdCnModel(int p);
  bool ValidateActivePage() override { return true; }
  void Store() override;
  bool Close(bool ok) override;  // Cancel: nothing to check (the form asks); OK stores without a check
  // The plan-type group is open only while the third method is chosen.
  bool PlanTypeEnabled() const { return MethodItem == 2; }
  int MethodItem = -1;  // 0..2 for methods 1..3, -1 none
  int PlanItem = -1;    // 0..1 for plan types 1..2, -1 none
};

class TISEdFacilDistrModel : public IS_TEditorModel {
public:
  TISEdFacilDistrModel(int p, GridData& grid, GB_ISheetForm* form);
  bool ValidateActivePage() override { return Sheet.Valid(); }
  void Store() override { Sheet.GetSSData(); }
  IS_TFacilDistribSheet Sheet;
};

class TISEdCostsModel : public IS_TEditorModel {
public:
  TISEdCostsModel(int p, GridData& construction, GridData& rehab, GridData& operating, GB_ISheetForm* form);
  bool ValidateActivePage() override;
  void Store() override;
  // The amounts check box.
  void SetUsingAbsAmnts(bool on) { Operating.SetAmountsMode(on); }
  bool UsingAbsAmnts() const { return Operating.AmountsMode(); }
  IS_TConstructionCostsSheet Construction;
  IS_TRehabCostsSheet Rehab;
  IS_TOperatingCostsSheet Operating;
};

class TISEdTargBsdPopModel : public IS_TEditorModel {
public:
  // Region analyses need a selected region (ISCanOpenTargBsdPop).
  TISEdTargBsdPopModel(int p, GridData& ratio, GridData& builtPerYr, GB_ISheetForm* form);
  bool ValidateActivePage() override;
  // The construction page, shown, follows the desired ratios in its rows not entered.
  void PageChanged(int to) override;
  void Store() override;
  bool ByCountry() const { return byCountry_; }
  // The region tabs (region analysis): names in region order and their regions.
  std::vector<std::string> RegionTabs() const;
  std::vector<int> selectedRegions;
  int RegionTab = 0;
  // The user's choice of another region tab: false keeps the region shown.
  bool RegionTabChanging(int tab);
  bool CalcScaleUp();
  GB_TADVGrid& RatioSheet();
  GB_TADVGrid& BuiltPerYrSheet();
  std::unique_ptr<IS_TFacilPopRatioCountrySheet> IS_FacilPopRatioCountrySheet;
  std::unique_ptr<IS_TFacilBuiltPerYrCountrySheet> IS_FacilBuiltPerYrCountrySheet;
  std::unique_ptr<IS_TFacilPopRatioRegionsSheet> IS_FacilPopRatioRegionsSheet;
  std::unique_ptr<IS_TFacilBuiltPerYrRegionsSheet> IS_FacilBuiltPerYrRegionsSheet;

private:
  bool byCountry_;
};

class TISEdTargBsdDistrModel : public IS_TEditorModel {
public:
  TISEdTargBsdDistrModel(int p, GridData& levels, GridData& perUnit, GridData& scaleUp, GB_ISheetForm* form);
  bool ValidateActivePage() override;
  void Store() override;
  bool PageChanging(int from, int to) override;
  void PageChanged(int to) override;
  void CaptureLocationLevels(int k);
  void ApplyLocationLevelChanges();
  bool CalcScaleUp();
  // Row 0: the levels when the level page was last entered; row 1: when it was last left.
  std::array<std::vector<uint8_t>, 2> selectedIndicators;
  IS_TIndicatorSelectionSheet IS_IndicatorSelectionSheet;
  IS_TFacilPerDistrProvSheet IS_FacilPerDistrProvSheet;
  IS_TFacilScaleUpDistrBsdSheet IS_FacilScaleUpDistrBsdSheet;
};

class TISEdTargBsdExPlansModel : public IS_TEditorModel {
public:
  TISEdTargBsdExPlansModel(int p, GridData& grid, GB_ISheetForm* form);
  bool ValidateActivePage() override { return Sheet().Valid(); }
  void Store() override { Sheet().GetSSData(); }
  int PageTitleText() const;
  GB_TADVGrid& Sheet();
  std::unique_ptr<IS_TNumFacilExPlansBsdSheet> IS_NumFacilExPlansBsdSheet;
  std::unique_ptr<IS_TFacilScaleUpExPlansBsdSheet> IS_FacilScaleUpExPlansBsdSheet;
};

class TISEdRehabTargsModel : public IS_TEditorModel {
public:
  TISEdRehabTargsModel(int p, GridData& numbers, GridData& schedule, GB_ISheetForm* form);
  bool ValidateActivePage() override;
  void Store() override;
  // The three category tabs: the category's name, a blank and text 2850.
  static std::vector<std::string> CategoryTabs();
  int CategoryTab = 0;
  bool CategoryTabChanging(int tab);
  bool CalcScaleUp();
  IS_TNumFacilToRehabSheet IS_NumFacilToRehabSheet;
  IS_TRehabScheduleSheet IS_RehabScheduleSheet;
};

// The referral-system equipment: pages 0 baseline, 1 unit costs, 2 requirements, 3 maintenance; each page
// has a tab set of the two equipment types, kept in step.
class TISEdRefSysModel : public IS_TEditorModel {
public:
  TISEdRefSysModel(int p, GridData& baseline, GridData& unitCost, GridData& requirement, GridData& maintVehic,
                   GridData& maintComm, GB_ISheetForm* form);
  bool ValidateActivePage() override;
  void Store() override;
  bool PageChanging(int from, int to) override;
  // The user's choice of type tab `tab` (0 vehicles, 1 communication equipment) on page `page`; false
  // keeps every tab set where it was.
  bool TypeChanging(int page, int tab);
  // The tab chosen in each page's tab set (all the same once a change went through).
  std::array<int, 4> Tabs{};
  // The maintenance grid shown: 0 vehicles, 1 communication equipment.
  int MaintShown = 0;
  IS_TEquipmentBaselineSheet IS_EquipmentBaselineSheet;
  IS_TEquipmentUnitCostSheet IS_EquipmentUnitCostSheet;
  IS_TNumEquipReqSheet IS_NumEquipReqSheet;
  IS_TMaintOpVehicSheet IS_MaintOpVehicSheet;
  IS_TMaintOpCommSheet IS_MaintOpCommSheet;

private:
  GB_TADVGrid& MaintSheet();
  IS_TEquipRowsSheet& MaintOf(int tab);
  void ShowMaint();
  void FollowType(int page, int tab);
  void RequirementColumns(int tab);
};
