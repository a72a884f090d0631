/*
 * Drives the infrastructure editors: which of them the hub offers, how their grids are filled,
 * checked and linked, and what OK writes to the projection. Each model creates its sheets over the
 * grids handed to it, and a sheet that depends on another gets a pointer to it, so the source
 * sheet is created first. Leaving a page or tab checks the grid showing; where one grid serves
 * several regions, categories or equipment types, its values pass through a buffer at each switch.
 * The projection's data changes only in Store, which Close calls on OK.
 */
#include "modules/healthsystem/infrastructure/is_editor_model.h"

#include "framework/dialogs.h"
#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/infrastructure/is_data.h"

// ---------------------------------------------------------------------------------------------------------
// Hub

IS_THubButtons ISHubButtons(int p) {
  // Without facility types no button is switched on here. Otherwise exactly the targets button of
  // the chosen method is on: method 2 gives TargsBasedOnDistr and leaves the other two off.
  IS_THubButtons b;
  if (GetOQNumFacilityTypes(p) > 0) {
    b.FacilityBaseline = true;
    b.Costs = true;
    const int method = GetISFacilityMethod(p);
    b.TargsBasedOnPop = method == 1;
    b.TargsBasedOnDistr = method == 2;
    b.TargsBasedOnExPlans = method == 3;
    // Rehabilitation numbers and schedules are held per category and year without a region, so
    // they are offered only for a whole-country analysis.
    b.RehabTargets = GetOQAnalysisByCountry(p);
  }
  return b;
}

// To be called once an editor has stored its values. The results still held belong to the old
// inputs, so the projection loses its valid mark and has to be calculated again.
void ISEditorAccepted(int p) {
  SetISDataChanged(p, true);
  NotifyModuleChanged(p, GB_ModInfrastructure);
  SetISProjectionValid(p, false);
}

std::string ISFormCaption(int text, int p) {
  return GetStr(text) + " - " + GetGBPrjName(p);
}

// Only an explicit No keeps the editor open; any other answer of the box counts as consent to
// discard.
bool ISConfirmDiscard() {
  return GBMessageDlg(GetStr(1496), GetStr(1508), GB_mkYesNo) != GB_mrNo;
}

// Here only an explicit Yes goes on, since the defaults replace what the grid holds. The
// recalculation comes after the fill so that derived cells see the new values. False means that
// the grid was left as it was.
bool ISCalcScaleUp(const std::function<void()>& setDefaultData, GB_TADVGrid& sheet) {
  if (GBMessageDlg(GetStr(2822), GetStr(1508), GB_mkYesNo) != GB_mrYes) return false;
  setDefaultData();
  sheet.ReCalcGrid();
  return true;
}

// An analysis by region with no region selected would give the editor no region tab, so it is
// refused with a message.
bool ISCanOpenTargBsdPop(int p) {
  if (GetOQAnalysisByCountry(p) || GetOQNumSelectedRegions(p) > 0) return true;
  GBMessageDlg(GetStr(4400), GetStr(1494), GB_mkOk);
  return false;
}

bool IS_TEditorModel::PageChanging(int, int) {
  return ValidateActivePage();
}

// Checking the active page is enough on OK, because the other pages were checked when they were
// left. A failed check keeps the editor open with nothing stored.
bool IS_TEditorModel::Close(bool ok) {
  if (!ok) return ISConfirmDiscard();
  if (!ValidateActivePage()) return false;
  Store();
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// Configuration

TISEdCnModel::TISEdCnModel(int p) : IS_TEditorModel(p) {
  // The data counts methods and plan types from 1, the items from 0: method 3 becomes item 2. A
  // stored value outside the range, such as 0 or 4, becomes -1, no item chosen.
  const int method = GetISFacilityMethod(p);
  MethodItem = method >= 1 && method <= 3 ? method - 1 : -1;
  const int plan = GetISExistPlanType(p);
  PlanItem = plan >= 1 && plan <= 2 ? plan - 1 : -1;
}

// With no item chosen (-1) the stored value is left alone, so pressing OK does not replace it with
// a guess.
void TISEdCnModel::Store() {
  if (MethodItem >= 0) SetISFacilityMethod(proj, static_cast<uint8_t>(MethodItem + 1));
  if (PlanItem >= 0) SetISExistPlanType(proj, static_cast<uint8_t>(PlanItem + 1));
}

// Overrides the common behaviour: there is no grid to check, and Cancel closes without asking.
bool TISEdCnModel::Close(bool ok) {
  if (ok) Store();
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// Facility baseline and costs

TISEdFacilDistrModel::TISEdFacilDistrModel(int p, GridData& grid, GB_ISheetForm* form) : IS_TEditorModel(p) {
  Sheet.Create(grid, p, "", form);
}

TISEdCostsModel::TISEdCostsModel(int p, GridData& construction, GridData& rehab, GridData& operating,
                                 GB_ISheetForm* form)
    : IS_TEditorModel(p) {
  // Construction has to exist before Operating, which is given a pointer to it.
  Construction.Create(construction, p, "", form);
  Rehab.Create(rehab, p, "", form);
  Operating.Create(operating, p, "", form, &Construction);
}

// The case numbers are the page positions and must follow any change in the page order.
bool TISEdCostsModel::ValidateActivePage() {
  switch (ActivePage) {
    case 0:
      return Construction.Valid();
    case 1:
      return Rehab.Valid();
    case 2:
      return Operating.Valid();
    default:
      return true;
  }
}

void TISEdCostsModel::Store() {
  Construction.GetSSData();
  Rehab.GetSSData();
  Operating.GetSSData();
  // The sheet keeps the choice between amounts and percentages to itself until OK; it reaches the
  // projection here, together with the costs.
  SetISUsingAbsAmnts(proj, Operating.AmountsMode());
}

// ---------------------------------------------------------------------------------------------------------
// Population-based targets

TISEdTargBsdPopModel::TISEdTargBsdPopModel(int p, GridData& ratio, GridData& builtPerYr, GB_ISheetForm* form)
    : IS_TEditorModel(p), byCountry_(GetOQAnalysisByCountry(p)) {
  // Only one pair of sheets is ever created, for the country or for the regions, and the other two
  // pointers stay null. The methods below must therefore test byCountry_, or the pointer itself,
  // before using a sheet.
  if (byCountry_) {
    IS_FacilPopRatioCountrySheet = std::make_unique<IS_TFacilPopRatioCountrySheet>();
    IS_FacilPopRatioCountrySheet->Create(ratio, p, "", form);
    IS_FacilBuiltPerYrCountrySheet = std::make_unique<IS_TFacilBuiltPerYrCountrySheet>();
    IS_FacilBuiltPerYrCountrySheet->Create(builtPerYr, p, "", form, IS_FacilPopRatioCountrySheet.get());
    return;
  }
  // The position in this list is the tab number: with regions 2 and 5 selected, tab 1 shows region
  // 5. RegionTabs and RegionTabChanging both rely on this order.
  for (int r = 1; r <= GetOQNumRegions(p); ++r)
    if (GetOQRegionSelected(p, r)) selectedRegions.push_back(r);
  IS_FacilPopRatioRegionsSheet = std::make_unique<IS_TFacilPopRatioRegionsSheet>();
  IS_FacilPopRatioRegionsSheet->Create(ratio, p, "", form);
  IS_FacilBuiltPerYrRegionsSheet = std::make_unique<IS_TFacilBuiltPerYrRegionsSheet>();
  // Region 1 stands in when none is selected, as reading element 0 of an empty list would be
  // invalid.
  IS_FacilBuiltPerYrRegionsSheet->Create(builtPerYr, p, selectedRegions.empty() ? 1 : selectedRegions[0], "",
                                         form, IS_FacilPopRatioRegionsSheet.get());
}

std::vector<std::string> TISEdTargBsdPopModel::RegionTabs() const {
  std::vector<std::string> names;
  for (int r : selectedRegions) names.push_back(GetOQRegionName(proj, r));
  return names;
}

GB_TADVGrid& TISEdTargBsdPopModel::RatioSheet() {
  if (byCountry_) return *IS_FacilPopRatioCountrySheet;
  return *IS_FacilPopRatioRegionsSheet;
}

GB_TADVGrid& TISEdTargBsdPopModel::BuiltPerYrSheet() {
  if (byCountry_) return *IS_FacilBuiltPerYrCountrySheet;
  return *IS_FacilBuiltPerYrRegionsSheet;
}

// Switches the one grid to another region. The steps are in a fixed order: the typed values go to
// the buffer while currRegion still names the old region, then the region changes and its own
// values are loaded. Saving after the change would file the old region's numbers under the new
// one. A refused switch leaves grid and tab as they were.
bool TISEdTargBsdPopModel::RegionTabChanging(int tab) {
  if (!IS_FacilBuiltPerYrRegionsSheet || tab < 0 || tab >= static_cast<int>(selectedRegions.size()))
    return false;
  auto& s = *IS_FacilBuiltPerYrRegionsSheet;
  if (!s.Valid()) return false;
  s.SaveToDataBuffer();
  s.currRegion = selectedRegions[static_cast<size_t>(tab)];
  s.SetSSData();
  s.ReCalcGrid();
  RegionTab = tab;
  return true;
}

bool TISEdTargBsdPopModel::ValidateActivePage() {
  if (ActivePage == 0) return RatioSheet().Valid();
  if (ActivePage == 1) return BuiltPerYrSheet().Valid();
  return true;
}

void TISEdTargBsdPopModel::PageChanged(int to) {
  IS_TEditorModel::PageChanged(to);
  // The ratios may have been edited on page 0, so the construction rows are brought up to date
  // before they are shown. This is done for the country sheet only.
  if (to == 1 && byCountry_) IS_FacilBuiltPerYrCountrySheet->FollowDesiredRatios();
}

// OK can be pressed on page 0, right after a ratio was typed and before PageChanged has updated
// the second sheet, hence the same step again here.
void TISEdTargBsdPopModel::Store() {
  // What OK stores is what the calculation would build: rows not entered follow the ratios as typed.
  if (byCountry_) IS_FacilBuiltPerYrCountrySheet->FollowDesiredRatios();
  RatioSheet().GetSSData();
  BuiltPerYrSheet().GetSSData();
}

bool TISEdTargBsdPopModel::CalcScaleUp() {
  // The default fill is passed as a function because it belongs to the particular sheet class,
  // while the confirmation and recalculation are common to all editors.
  if (byCountry_)
    return ISCalcScaleUp([this] { IS_FacilBuiltPerYrCountrySheet->SetDefaultData(); }, BuiltPerYrSheet());
  return ISCalcScaleUp([this] { IS_FacilBuiltPerYrRegionsSheet->SetDefaultData(); }, BuiltPerYrSheet());
}

// ---------------------------------------------------------------------------------------------------------
// District-based targets

TISEdTargBsdDistrModel::TISEdTargBsdDistrModel(int p, GridData& levels, GridData& perUnit, GridData& scaleUp,
                                               GB_ISheetForm* form)
    : IS_TEditorModel(p) {
  // Element 0 holds the location levels as they were before editing, element 1 those found later;
  // each has one level per facility type, starting at 1.
  const size_t nf = GetOQNumFacilityTypes(p);
  selectedIndicators = {std::vector<uint8_t>(nf, 1), std::vector<uint8_t>(nf, 1)};
  // The order matters: the second sheet refers to the first, and the third to both.
  IS_IndicatorSelectionSheet.Create(levels, p, "", form);
  IS_FacilPerDistrProvSheet.Create(perUnit, p, "", form, &IS_IndicatorSelectionSheet);
  IS_FacilScaleUpDistrBsdSheet.Create(scaleUp, p, "", form, &IS_IndicatorSelectionSheet,
                                      &IS_FacilPerDistrProvSheet);
  CaptureLocationLevels(0);
}

// Reads the levels from the grid, not from the projection, so choices not yet stored are seen.
void TISEdTargBsdDistrModel::CaptureLocationLevels(int k) {
  selectedIndicators[static_cast<size_t>(k)] = IS_IndicatorSelectionSheet.GetFacilLocationLevelsFromEditor();
}

void TISEdTargBsdDistrModel::ApplyLocationLevelChanges() {
  CaptureLocationLevels(1);
  auto& s = IS_FacilPerDistrProvSheet;
  for (size_t i = 0; i < selectedIndicators[1].size(); ++i) {
    if (selectedIndicators[0][i] == selectedIndicators[1][i]) continue;
    // Rows start at 2 for the first facility type and columns follow the level: for the fourth
    // type (i = 3) moved to level 2, the cell in row 5, column 5 is set to 0. The number belonged
    // to the former level and has no meaning for the new one.
    s.GBSetNumberRC(static_cast<int>(i) + 2, selectedIndicators[1][i] + 3, 0);
    s.dataBuffer[i] = 0;
  }
  // The layout depends on the levels, so it is rebuilt and then filled from the buffer. Anything
  // typed but not yet in the buffer would be lost at this point.
  s.Setup();
  s.SetSSData();
}

bool TISEdTargBsdDistrModel::ValidateActivePage() {
  if (ActivePage == 1) return IS_FacilPerDistrProvSheet.Valid();
  if (ActivePage == 2) return IS_FacilScaleUpDistrBsdSheet.Valid();
  return true;
}

// Leaving the levels page resets the numbers of the types whose level changed; leaving the numbers
// page copies them to the buffer, from which that page is later rebuilt.
bool TISEdTargBsdDistrModel::PageChanging(int from, int) {
  const bool allow = ValidateActivePage();
  if (from == 0) ApplyLocationLevelChanges();
  if (from == 1) IS_FacilPerDistrProvSheet.UpdateDataBuffer();
  return allow;
}

void TISEdTargBsdDistrModel::PageChanged(int to) {
  ActivePage = to;
  if (to == 0) CaptureLocationLevels(0);
}

void TISEdTargBsdDistrModel::Store() {
  // The desired numbers typed on the page showing reach the buffer first: the level change below rebuilds
  // that page from the buffer.
  if (ActivePage == 1) IS_FacilPerDistrProvSheet.UpdateDataBuffer();
  IS_IndicatorSelectionSheet.GetSSData();
  ApplyLocationLevelChanges();
  IS_FacilPerDistrProvSheet.GetSSData();
  IS_FacilScaleUpDistrBsdSheet.GetSSData();
}

bool TISEdTargBsdDistrModel::CalcScaleUp() {
  return ISCalcScaleUp([this] { IS_FacilScaleUpDistrBsdSheet.SetDefaultData(); },
                       IS_FacilScaleUpDistrBsdSheet);
}

// ---------------------------------------------------------------------------------------------------------
// Plan-based targets

TISEdTargBsdExPlansModel::TISEdTargBsdExPlansModel(int p, GridData& grid, GB_ISheetForm* form)
    : IS_TEditorModel(p) {
  // Plan type 1 is entered as planned totals, any other value as a yearly scale-up. Just one of
  // the two sheets is created, and PageTitleText and Sheet tell the case by which pointer is set.
  if (GetISExistPlanType(p) == 1) {
    IS_NumFacilExPlansBsdSheet = std::make_unique<IS_TNumFacilExPlansBsdSheet>();
    IS_NumFacilExPlansBsdSheet->Create(grid, p, "", form);
  } else {
    IS_FacilScaleUpExPlansBsdSheet = std::make_unique<IS_TFacilScaleUpExPlansBsdSheet>();
    IS_FacilScaleUpExPlansBsdSheet->Create(grid, p, "", form);
  }
}

int TISEdTargBsdExPlansModel::PageTitleText() const {
  return IS_NumFacilExPlansBsdSheet ? 2844 : 2821;
}

GB_TADVGrid& TISEdTargBsdExPlansModel::Sheet() {
  if (IS_NumFacilExPlansBsdSheet) return *IS_NumFacilExPlansBsdSheet;
  return *IS_FacilScaleUpExPlansBsdSheet;
}

// ---------------------------------------------------------------------------------------------------------
// Rehabilitation targets

TISEdRehabTargsModel::TISEdRehabTargsModel(int p, GridData& numbers, GridData& schedule, GB_ISheetForm* form)
    : IS_TEditorModel(p) {
  IS_NumFacilToRehabSheet.Create(numbers, p, "", form);
  // The schedule opens on category 1, which is tab 0.
  IS_RehabScheduleSheet.Create(schedule, p, 1, "", form, &IS_NumFacilToRehabSheet);
}

std::vector<std::string> TISEdRehabTargsModel::CategoryTabs() {
  std::vector<std::string> tabs;
  // The category names come from the growth-type table. This works because both have 3 entries; a
  // fourth category without a fourth name would raise a range error.
  for (int k = 1; k <= IS_NumRehabCategories; ++k)
    tabs.push_back(GetISGrowthTypeName(k) + " " + GetStr(2850));
  return tabs;
}

// One grid serves all categories, so the same order holds as for region tabs: check, save under
// the old category, switch, load, recalculate. Tab 2 stands for category 3.
bool TISEdRehabTargsModel::CategoryTabChanging(int tab) {
  if (tab < 0 || tab >= IS_NumRehabCategories) return false;
  auto& s = IS_RehabScheduleSheet;
  if (!s.Valid()) return false;
  s.SaveToDataBuffer();
  s.currGrowthType = tab + 1;
  s.SetSSData();
  s.ReCalcGrid();
  CategoryTab = tab;
  return true;
}

bool TISEdRehabTargsModel::ValidateActivePage() {
  if (ActivePage == 0) return IS_NumFacilToRehabSheet.Valid();
  if (ActivePage == 1) return IS_RehabScheduleSheet.Valid();
  return true;
}

void TISEdRehabTargsModel::Store() {
  IS_NumFacilToRehabSheet.GetSSData();
  IS_RehabScheduleSheet.GetSSData();
}

bool TISEdRehabTargsModel::CalcScaleUp() {
  return ISCalcScaleUp([this] { IS_RehabScheduleSheet.SetDefaultData(); }, IS_RehabScheduleSheet);
}

// ---------------------------------------------------------------------------------------------------------
// Referral-system equipment

TISEdRefSysModel::TISEdRefSysModel(int p, GridData& baseline, GridData& unitCost, GridData& requirement,
                                   GridData& maintVehic, GridData& maintComm, GB_ISheetForm* form)
    : IS_TEditorModel(p) {
  // The baseline sheet comes first because the other four refer to it, and the unit costs come
  // before the two maintenance sheets, which refer to them as well.
  IS_EquipmentBaselineSheet.Create(baseline, p, 1, "", form);
  baseline.SetColWidth(0, 0);
  IS_EquipmentUnitCostSheet.Create(unitCost, p, 1, "", form, &IS_EquipmentBaselineSheet);
  IS_NumEquipReqSheet.Create(requirement, p, 1, "", form, &IS_EquipmentBaselineSheet);
  IS_MaintOpVehicSheet.Create(maintVehic, p, 1, "", form, &IS_EquipmentBaselineSheet,
                              &IS_EquipmentUnitCostSheet);
  IS_MaintOpCommSheet.Create(maintComm, p, 1, "", form, &IS_EquipmentBaselineSheet,
                             &IS_EquipmentUnitCostSheet);
}

// Maintenance has a separate grid for each equipment type: tab 1 is communication equipment, any
// other value vehicles.
IS_TEquipRowsSheet& TISEdRefSysModel::MaintOf(int tab) {
  if (tab == 1) return IS_MaintOpCommSheet;
  return IS_MaintOpVehicSheet;
}

GB_TADVGrid& TISEdRefSysModel::MaintSheet() {
  return MaintOf(MaintShown);
}

// Tabs[3] is the chosen tab and MaintShown the grid on view. They can differ while another page is
// active, because TypeChanging then moves only the tab.
void TISEdRefSysModel::ShowMaint() {
  MaintShown = Tabs[3];
}

bool TISEdRefSysModel::ValidateActivePage() {
  switch (ActivePage) {
    case 0:
      return IS_EquipmentBaselineSheet.Valid();
    case 1:
      return IS_EquipmentUnitCostSheet.Valid();
    case 2:
      return IS_NumEquipReqSheet.Valid();
    case 3:
      ShowMaint();
      return MaintSheet().Valid();
    // An unknown page counts as not valid, so neither a page change nor OK goes through from it.
    default:
      return false;
  }
}

bool TISEdRefSysModel::PageChanging(int from, int to) {
  // Also refuses a change to the same page, so the save and load below do not run for it.
  if (from < 0 || from > 3 || to < 0 || to > 3 || from == to) return false;
  if (!ValidateActivePage()) return false;
  // The page being left is saved before the new one is loaded, so that its values are in the
  // buffer when it is shown again.
  switch (from) {
    case 0:
      IS_EquipmentBaselineSheet.SaveToDataBuffer();
      break;
    case 1:
      IS_EquipmentUnitCostSheet.SaveToDataBuffer();
      break;
    case 2:
      IS_NumEquipReqSheet.SaveToDataBuffer();
      break;
    default:
      // The maintenance grids keep their values until OK stores them, like every other page.
      break;
  }
  switch (to) {
    case 0:
      IS_EquipmentBaselineSheet.SetSSData();
      break;
    case 1:
      IS_EquipmentUnitCostSheet.SetSSData();
      IS_EquipmentUnitCostSheet.SetRowHeaders();
      break;
    case 2:
      IS_NumEquipReqSheet.SetSSData();
      IS_NumEquipReqSheet.SetRowHeaders();
      IS_NumEquipReqSheet.ReCalcGrid();
      break;
    default: {
      // The unit-cost sheet counts types from 1, the tabs from 0: eqType 2 gives tab 1, the
      // communication grid. TypeChanging moves all pages together, so this agrees with Tabs[3].
      auto& m = MaintOf(IS_EquipmentUnitCostSheet.eqType - 1);
      m.SetSSData();
      m.SetRowHeaders();
      ShowMaint();
      // The derived costs follow the unit costs as they now stand.
      MaintSheet().ReCalcGrid();
      break;
    }
  }
  return true;
}

// Brings one page to the chosen type. The grid is saved while eqType still names the old type;
// changing it first would put vehicle figures under communication equipment or the reverse. Page 3
// has a grid per type, so only its tab is recorded.
void TISEdRefSysModel::FollowType(int page, int tab) {
  Tabs[static_cast<size_t>(page)] = tab;
  switch (page) {
    case 0:
      IS_EquipmentBaselineSheet.SaveToDataBuffer();
      IS_EquipmentBaselineSheet.eqType = tab + 1;
      IS_EquipmentBaselineSheet.SetSSData();
      break;
    case 1:
      IS_EquipmentUnitCostSheet.SaveToDataBuffer();
      IS_EquipmentUnitCostSheet.eqType = tab + 1;
      IS_EquipmentUnitCostSheet.SetSSData();
      IS_EquipmentUnitCostSheet.SetRowHeaders();
      break;
    case 2:
      IS_NumEquipReqSheet.SaveToDataBuffer();
      IS_NumEquipReqSheet.eqType = tab + 1;
      IS_NumEquipReqSheet.SetSSData();
      IS_NumEquipReqSheet.SetRowHeaders();
      IS_NumEquipReqSheet.ReCalcGrid();
      break;
    default:
      break;
  }
}

// The two columns after the facility types are hidden for communication equipment: with 5 types
// these are columns 6 and 7. Returning to vehicles shows them again.
void TISEdRefSysModel::RequirementColumns(int tab) {
  const int nf = GetOQNumFacilityTypes(proj);
  IS_NumEquipReqSheet.HideCol(nf + 1, tab == 1);
  IS_NumEquipReqSheet.HideCol(nf + 2, tab == 1);
}

// Choosing a type on one page moves all four, so that the pages never show different types. Only
// the page where the tab was clicked is checked, and this comes before any change. Choosing the
// current tab succeeds without touching a grid.
bool TISEdRefSysModel::TypeChanging(int page, int tab) {
  if (page < 0 || page > 3 || tab < 0 || tab > 1) return false;
  if (tab == Tabs[static_cast<size_t>(page)]) return true;
  if (page == 3) {
    if (!MaintSheet().Valid()) return false;
  } else {
    // Listed in page order, as page is used directly as the index.
    GB_TADVGrid* sheets[] = {&IS_EquipmentBaselineSheet, &IS_EquipmentUnitCostSheet, &IS_NumEquipReqSheet};
    if (!sheets[page]->Valid()) return false;
  }
  for (int k = 0; k <= 3; ++k)
    if (k != page) FollowType(k, tab);
  FollowType(page, tab);
  // When maintenance is not on view its grid is switched later, by ShowMaint on entering page 3.
  if (page == 3 || ActivePage == 3) {
    MaintShown = tab;
    MaintOf(tab).SetRowHeaders();
  }
  // The maintenance costs of the type now chosen follow its unit costs, which the unit-cost grid now shows.
  if (tab == 1)
    IS_MaintOpCommSheet.ReCalcGrid();
  else
    IS_MaintOpVehicSheet.ReCalcGrid();
  RequirementColumns(tab);
  return true;
}

// Both maintenance sheets are stored, whichever type is showing.
void TISEdRefSysModel::Store() {
  IS_EquipmentBaselineSheet.GetSSData();
  IS_EquipmentUnitCostSheet.GetSSData();
  IS_NumEquipReqSheet.GetSSData();
  IS_MaintOpVehicSheet.GetSSData();
  IS_MaintOpCommSheet.GetSSData();
}
