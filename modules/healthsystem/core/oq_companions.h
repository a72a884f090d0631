#pragma once
// The modules whose records follow the health-system core's staff and facility types: human resources
// (module 17) keeps one staff record per staff type of the core, infrastructure (module 20) one facility
// record per facility type. When the core's configuration editor deletes, adds or resets a type, it does
// the same to those records. The two modules install their operations here when they land; until then the
// operations are unset and only the core's data changes.

#include <functional>

struct OQ_TCompanionLinks {
  // Resets record n of projection p (free mark, values 0, names empty).
  std::function<void(int p, int n)> Clear;
  // Copies record `from` of projection p over record `to`, whole.
  std::function<void(int p, int from, int to)> Move;
  // Stores at n a record with the given ID and every other field empty.
  std::function<void(int p, int n, int ID)> Add;
  // Sets the IDs of the default records (staff types 1..12, facility types 1..5).
  std::function<void(int p)> SetDefaultIDs;
};

// Human resources: ClearHRMedStaffRec, GetHRMedStaffRec / SetHRMedStaffRec, SetHRDefMedStaffIDs.
void SetOQStaffCompanion(OQ_TCompanionLinks links);
// Infrastructure: ClearISFacilityRec, GetISFacilityRec / SetISFacilityRec, SetISDefFacilityIDs.
void SetOQFacilityCompanion(OQ_TCompanionLinks links);

// The companion of projection p when its module is active in p and has installed its operations; nullptr
// otherwise. A stub that counts as active has no operations, so it is never called.
const OQ_TCompanionLinks* OQStaffCompanion(int p);
const OQ_TCompanionLinks* OQFacilityCompanion(int p);
