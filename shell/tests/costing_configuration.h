#pragma once
// The health-system core of projection 1 as its configuration editor leaves it for intervention costing:
// entered, analysed from the first year (index 1) to the final costing year index 21, households of five
// persons, every intervention of the list active, and the programme area of intervention 28 chosen.

#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/interventioncosting/ic_data.h"
#include "modules/healthsystem/interventionlist/iv_data.h"

namespace shelltest {

inline void EnterCostingConfiguration() {
  SetOQEnteredOXAConfig(1, true);
  SetOQFirstYrOXAIndex(1, 1);
  SetOQFinalYrCostingIndex(1, 21);
  for (int t = 1; t <= 21; ++t) SetOQAvgHouseholdSize(1, t, 5.0);
  for (int n = 1; n <= IC_NumInterventions; ++n) SetIVActive(1, n, true);
  SetOQProgramArea(1, GetOQIntervProgArea(1, 28));
}

}  // namespace shelltest
