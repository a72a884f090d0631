/*
 * Keeps one set of operations for staff and one for facilities, and hands a set out per projection
 * only while the module behind it is active there.
 */
#include "modules/healthsystem/core/oq_companions.h"

#include <utility>

#include "framework/gb_types.h"
#include "framework/router.h"

namespace {

OQ_TCompanionLinks& Staff() {
  static OQ_TCompanionLinks links;
  return links;
}
OQ_TCompanionLinks& Facility() {
  static OQ_TCompanionLinks links;
  return links;
}

const OQ_TCompanionLinks* Active(const OQ_TCompanionLinks& links, int p, int module) {
  // A partly filled set counts as none, so a caller holding a non-null pointer can call all four
  // operations without testing them.
  if (!links.Clear || !links.Move || !links.Add || !links.SetDefaultIDs) return nullptr;
  return IsModuleActive(p, module) ? &links : nullptr;
}

}  // namespace

void SetOQStaffCompanion(OQ_TCompanionLinks links) {
  Staff() = std::move(links);
}
void SetOQFacilityCompanion(OQ_TCompanionLinks links) {
  Facility() = std::move(links);
}
const OQ_TCompanionLinks* OQStaffCompanion(int p) {
  return Active(Staff(), p, GB_ModHumanResources);
}
const OQ_TCompanionLinks* OQFacilityCompanion(int p) {
  return Active(Facility(), p, GB_ModInfrastructure);
}
