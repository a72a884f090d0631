#include "modules/module_table.h"

#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/projection_file.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/aidsimpact/engine/zr_costs.h"
#include "modules/aidsimpact/handler/zr_module.h"
#include "modules/aidsimpact/pmtct/engine/mt_calc.h"
#include "modules/aidsimpact/pmtct/handler/mt_module.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/childsurvival/engine/cs_defaults.h"
#include "modules/childsurvival/engine/cs_links.h"
#include "modules/childsurvival/handler/cs_calc_driver.h"
#include "modules/childsurvival/handler/cs_module.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/module/qm_module.h"
#include "modules/demography/simplified/tarnquil_tables.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/engine/vk_calc.h"
#include "modules/familyplanning/handler/vk_module.h"
#include "modules/familyplanning/handler/vk_tarnquil.h"
#include "modules/healthsystem/bottleneck/ba_calc.h"
#include "modules/healthsystem/bottleneck/ba_module.h"
#include "modules/healthsystem/core/oq_module.h"
#include "modules/healthsystem/fiscalspace/fs_calc.h"
#include "modules/healthsystem/fiscalspace/fs_module.h"
#include "modules/healthsystem/humanresources/hr_calc.h"
#include "modules/healthsystem/humanresources/hr_data.h"
#include "modules/healthsystem/humanresources/hr_module.h"
#include "modules/healthsystem/infrastructure/is_calc.h"
#include "modules/healthsystem/infrastructure/is_module.h"
#include "modules/healthsystem/interventioncosting/ic_calc.h"
#include "modules/healthsystem/interventioncosting/ic_links.h"
#include "modules/healthsystem/interventioncosting/ic_module.h"
#include "modules/healthsystem/interventionlist/iv_module.h"
#include "modules/healthsystem/programcosting/pc_module.h"
#include "modules/healthsystem/sheets/oq_pa_model.h"
#include "modules/hivvaccine/data/hv_display_values.h"
#include "modules/hivvaccine/engine/hv_calc.h"
#include "modules/hivvaccine/module/hv_module.h"
#include "modules/populationimpact/engine/xw_links.h"
#include "modules/populationimpact/handler/xw_module.h"
#include "modules/safemotherhood/allocation/jy_calc_driver.h"
#include "modules/safemotherhood/allocation/jy_module.h"
#include "modules/safemotherhood/calc/sm_calc_driver.h"
#include "modules/safemotherhood/data/sm_links.h"
#include "modules/safemotherhood/handler/sm_module.h"

namespace {

// An AIDS-impact cost of care of projection p, for a module that shows it beside its own; 0 for a
// projection without AIDS-impact data. It is the value the AIDS-impact pages show, held as they hold it (a
// Single): the same cost then shows the same number, rounded, on both modules' pages.
template <double (*Cost)(int, int, int)>
double ZRCostOfProjection(int p, int y, int s) {
  return ZRDataExists(p) ? static_cast<float>(Cost(p, y, s)) : 0;
}

GB_TModSet& LandedModules() {
  static GB_TModSet landed;
  return landed;
}

// What each module's displays calculate before they draw, as their menu items call it: the open pages
// whose inputs changed are calculated the same way.
void InstallDisplayCalcs() {
  SetGBDisplayCalc(GB_ModDemography, [] { return QMCalcDriver(false, 0); });
  SetGBDisplayCalc(GB_ModFamilyPlanning, [] { return VKCalcDriver(false, 0); });
  SetGBDisplayCalc(GB_ModAIDSImpact, [] { return ZRCalcDriver(false, 0); });
  SetGBDisplayCalc(GB_ModPopImpact, [] { return XWDemogCalc(); });
  SetGBDisplayCalc(GB_ModPMTCT, [] { return MTCalcDriver(false); });
  SetGBDisplayCalc(GB_ModSafeMotherhood, [] { return SMCalcDriver(false); });
  SetGBDisplayCalc(GB_ModHIVVaccine, [] { return HVCalcDriver(false, 0); });
  SetGBDisplayCalc(GB_ModAllocation, [] { return JYCalcDriver(false); });
  SetGBDisplayCalc(GB_ModChildSurvival, [] { return CSCalcLivesSaved(false, 0); });
  SetGBDisplayCalc(GB_ModHumanResources, [] { return HRCalcDriver(false); });
  SetGBDisplayCalc(GB_ModBottleneck, [] { return BACalcDriver(false); });
  SetGBDisplayCalc(GB_ModInterventionCosting, [] { return ICCalcDriver(false); });
  SetGBDisplayCalc(GB_ModInfrastructure, [] { return ISCalcDriver(false, 0); });
  SetGBDisplayCalc(GB_ModFiscalSpace, [] { return FSCalcDriver(false); });
  SetGBDisplayCalc(GB_ModProgramCosting, [] { return PCCalcDriver(false); });
}

// Installs a module's own handler in place of its stub.
void Land(int id, GB_TModuleHandler handler) {
  SetModuleHandler(id, std::move(handler));
  LandedModules().Include(id);
}

}  // namespace

bool IsModuleLanded(int m) {
  return LandedModules().Contains(m);
}

GB_TModSet GetPublishedDependencies(int m) {
  switch (m) {
    case GB_ModPMTCT:
      return {GB_ModAIDSImpact};
    case GB_ModAllocation:
      return {GB_ModFamilyPlanning, GB_ModSafeMotherhood};
    case GB_ModChildSurvival:
      return {GB_ModInterventionList};
    case GB_ModHumanResources:
    case GB_ModInfrastructure:
    case GB_ModFiscalSpace:
      return {GB_ModHealthSystemCore};
    case GB_ModBottleneck:
    case GB_ModInterventionCosting:
      return {GB_ModInterventionList, GB_ModHealthSystemCore};
    default:
      return {};
  }
}

bool IsStubNeverActive(int m) {
  // Active, these modules would get the demography's calculation handed to their own calculation, which a
  // stub does not have: nothing would ever be calculated. The AIDS-impact module stays: its status switches
  // on the demography's own HIV part. The other stubs change nothing the demography does, and some are
  // dependencies without which a projection naming their dependants would not open at all.
  return m == GB_ModFamilyPlanning || m == GB_ModHIVVaccine || m == GB_ModChildSurvival;
}

GB_TModuleHandler MakeStubModuleHandler(int m) {
  const GB_TModSet deps = GetPublishedDependencies(m);
  const bool answersDependencies = !deps.Empty();
  const bool neverActive = IsStubNeverActive(m);
  return [m, deps, answersDependencies, neverActive](GB_TModuleMsg& Msg) {
    Msg.Result = 0;
    if (Msg.Code == mcQueryDependencies && answersDependencies && Msg.Data != nullptr)
      *static_cast<GB_TModSet*>(Msg.Data) += deps;
    if (neverActive && (Msg.Code == mcReadFile || Msg.Code == mcNewData)) {
      // Not active: the module is named, left out, and the framework goes on without it.
      GBMessageDlg(GetModuleName(m) + ": " + GetStr(1369), GetStr(1576), GB_mkOk);
      Msg.Result = 1;
    }
  };
}

void InstallModuleTable() {
  ClearModuleHandlers();
  LandedModules().Clear();
  // Replace a stub by the module's own handler when the module lands, e.g.
  //   Land(GB_ModDemography, QMModuleHandler);
  for (int id = 1; id <= GB_MaxModules; ++id)
    if (IsGBModuleId(id)) SetModuleHandler(id, MakeStubModuleHandler(id));

  // Modules that have landed.
  Land(GB_ModDemography, QMModuleHandler);
  Land(GB_ModAIDSImpact, ZRModuleHandler);
  Land(GB_ModPMTCT, MTModuleHandler);
  Land(GB_ModInterventionList, IVModuleHandler);
  // The health-system core; its program-areas hub opens only the editors of modules that have landed.
  Land(GB_ModHealthSystemCore, OQModuleHandler);
  OQ_TPAHooks pa = GetOQPAHooks();
  pa.ModuleLanded = IsModuleLanded;
  SetOQPAHooks(std::move(pa));
  // Intervention costing; it reads family planning's married women and pregnancies through its links.
  Land(GB_ModInterventionCosting, ICModuleHandler);
  IC_TLinks ic = ICDefaultLinks();
  ic.VKMWRA = [](int p, int y) { return static_cast<float>(GetVKMWRA(p, 0, y)); };
  ic.VKPregnancies = [](int p, int y) { return static_cast<float>(GetVKpregnancies(p, 0, 0, y)); };
  SetICLinks(std::move(ic));
  // Infrastructure keeps one facility record per facility type of the core.
  Land(GB_ModInfrastructure, ISModuleHandler);
  InstallISFacilityCompanion();
  // Human resources keeps one staff record per staff type of the core.
  Land(GB_ModHumanResources, HRModuleHandler);
  InstallHRStaffCompanion();
  // Program costing, opened from Edit > Program costing and from the program-areas hub.
  Land(GB_ModProgramCosting, PCModuleHandler);
  // Bottleneck analysis; its editor hands coverage targets to child survival.
  Land(GB_ModBottleneck, BAModuleHandler);
  // Fiscal space, on the core's analysis years and the demography's population.
  Land(GB_ModFiscalSpace, FSModuleHandler);
  // The first projection read sets the shared years from its demography data.
  SetSharedYearsSource(GetQMSharedYears);

  // Family planning; the demography hands its calculation to it while it is active.
  Land(GB_ModFamilyPlanning, VKModuleHandler);
  QM_TModuleLinks links = GetQMModuleLinks();
  links.VKCalcDriver = VKCalcDriver;
  links.VKAllProjectionsValid = VKAllProjectionsValid;
  links.GetVKAgeGroupOption = GetVKAgeGroupOptionOrNone;
  SetQMModuleLinks(links);
  // Family planning set up from the country tables starts its child-survival and maternal results from
  // the country's mortality in the child-survival country table.
  SetVKCountryMortalitySource([](int code, VK_TCountryMortality& m) {
    CS_TCountryMortality cs;
    if (!GetCSCountryMortality(code, cs)) return false;
    m = {cs.InfantMortality, cs.UnderFiveMortality, cs.MaternalMortalityRatio, cs.AbortionMaternalDeaths};
    return true;
  });

  // Child survival reads family planning and the simplified-projection country list.
  CS_TLinkHooks cs;
  cs.GetVKMWRA = [](int p, int age, int year) -> double { return GetVKMWRA(p, age, year); };
  cs.GetVKpregnancies = [](int p, int age, int kind, int year) -> double {
    return GetVKpregnancies(p, age, kind, year);
  };
  cs.GetVKabortions = [](int p, int age, int year) -> double { return GetVKabortions(p, age, year); };
  cs.GetVKnum_of_sources = [](int p) -> int { return GetVKnum_of_sources(p); };
  cs.GetVKUsers = [](int p, int age, int method, int source, int year) {
    return GetVKUsers(p, age, method, source, year);
  };
  cs.GetVKAcceptors = [](int p, int age, int method, int source, int year) {
    return GetVKAcceptors(p, age, method, source, year);
  };
  cs.GetTarnquilCountryName = [](int code) {
    std::string name;
    GetTarnquilCountryName(code, name);
    return name;
  };
  SetCSLinkHooks(std::move(cs));

  // The HIV-vaccine model; the demography hands its calculation to it while it is active. Its cost table
  // counts the AIDS impact's costs of care of the same projection.
  Land(GB_ModHIVVaccine, HVModuleHandler);
  LinkHVToDemography();
  HV_TAIDSImpactCosts costs;
  costs.TreatmentCostsEntered = [](int p, int n) {
    return !ZRDataExists(p) || ZRTreatmentCostsEntered(p, n);
  };
  costs.Calculate = [] { return ZRCalcDriver(false, 0); };
  costs.FirstLineARTDrugCost = ZRCostOfProjection<CalcZRFirstLineARTDrugCost>;
  costs.SecondLineARTDrugCost = ZRCostOfProjection<CalcZRSecondLineARTDrugCost>;
  costs.AdditARTDrugCostTB = ZRCostOfProjection<CalcZRAdditARTDrugCostTB>;
  costs.ARTLabCost = ZRCostOfProjection<CalcZRARTLabCost>;
  costs.OIDrugLabCost = ZRCostOfProjection<CalcZROIDrugLabCost>;
  costs.CotrimProphylaxisCost = ZRCostOfProjection<CalcZRCotrimProphylaxisCost>;
  costs.TBProphylaxisCost = ZRCostOfProjection<CalcZRTBProphylaxisCost>;
  costs.NutritionSuppCost = ZRCostOfProjection<CalcZRNutritionSuppCost>;
  costs.FirstLineARTCareCost = ZRCostOfProjection<CalcZRFirstLineARTCareCost>;
  costs.SecondLineARTCareCost = ZRCostOfProjection<CalcZRSecondLineARTCareCost>;
  costs.OITreatmentCareCost = ZRCostOfProjection<CalcZROITreatmentCareCost>;
  SetHVAIDSImpactCosts(costs);
  // Population impact presentation, with the sector dictionary it loads at start-up.
  Land(GB_ModPopImpact, XWModuleHandler);
  // Child survival; the demography hands its calculation to it while it is active, and takes its child
  // mortality from it from the coverage base year on.
  Land(GB_ModChildSurvival, CSModuleHandler);
  links = GetQMModuleLinks();
  links.CSCalcLivesSaved = CSCalcLivesSaved;
  links.CSAllProjectionsValid = CSAllProjectionsValid;
  links.GetCSCovBYIndex = GetCSCovBYIndexOrNone;
  links.GetCSMR = GetCSMROrNone;
  SetQMModuleLinks(links);
  // Safe motherhood; a new projection of a country of the country tables starts from the country's maternal
  // mortality ratio in the child-survival country table.
  Land(GB_ModSafeMotherhood, SMModuleHandler);
  SetSMCountryMMRSource([](int code, double& mmr) {
    CS_TCountryMortality cs;
    if (!GetCSCountryMortality(code, cs)) return false;
    mmr = cs.MaternalMortalityRatio;
    return true;
  });
  // Allocation, on family planning and safe motherhood.
  Land(GB_ModAllocation, JYModuleHandler);

  InstallDisplayCalcs();
}
