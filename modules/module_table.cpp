#include "modules/module_table.h"

#include "framework/projection_file.h"
#include "modules/demography/module/qm_module.h"
#include "modules/hivvaccine/module/hv_module.h"

GB_TModSet GetPublishedDependencies(int m) {
  switch (m) {
    case GB_ModPMTCT:
      return {GB_ModAIDSImpact};
    case GB_ModAllocation:
      return {GB_ModSafeMotherhood};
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

GB_TModuleHandler MakeStubModuleHandler(int m) {
  const GB_TModSet deps = GetPublishedDependencies(m);
  const bool answersDependencies = !deps.Empty();
  return [deps, answersDependencies](GB_TModuleMsg& Msg) {
    Msg.Result = 0;
    if (Msg.Code == mcQueryDependencies && answersDependencies && Msg.Data != nullptr)
      *static_cast<GB_TModSet*>(Msg.Data) += deps;
  };
}

void InstallModuleTable() {
  ClearModuleHandlers();
  // Replace a stub by the module's own handler when the module lands, e.g.
  //   SetModuleHandler(GB_ModDemography, QMModuleHandler);
  for (int id = 1; id <= GB_MaxModules; ++id)
    if (IsGBModuleId(id)) SetModuleHandler(id, MakeStubModuleHandler(id));

  // Modules that have landed.
  SetModuleHandler(GB_ModDemography, QMModuleHandler);
  // The first projection read sets the shared years from its demography data.
  SetSharedYearsSource(GetQMSharedYears);
  SetModuleHandler(GB_ModHIVVaccine, HVModuleHandler);
  LinkHVToDemography();
}
