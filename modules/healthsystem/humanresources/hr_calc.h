#pragma once
// The human-resources calculation: per staff type and year of the health-system analysis, the staff to add
// on the population-norm scale-up path and towards the facility-standards target (with and without
// attrition), staffing levels at current and target attrition, projected salaries and salaries after the
// three attrition-reducing measures, in-service training costs, a private-sector projection and total and
// additional compensation. It runs when a display asks for it, for every open projection in slot order.
//
// Arithmetic is done in long double; whole-number results are rounded half to even (HRNearest).
//
// The facility-standards target of a later year t for staff type n is
//   Nearest(sum over facility types f of numStaffTypesPerFacility(n, f) x facilities of type f in year t)
// where the facilities are infrastructure's total facilities of year t (infrastructure calculated first
// when its results are stale) when infrastructure is active in the projection and the analysis is for the
// whole country; by region (or while infrastructure has no totals by region) its baseline numbers of the
// region (or of the country). Without infrastructure the target holds the current staff.

#include <cstdint>

// Rounds half to even; a result outside the signed 32-bit range raises plat::ERangeError.
int32_t HRNearest(long double x);

// Year t (t0 < t) of the straight path that leaves `base` in year t0 and reaches `target` in year tF: the gap
// spread evenly over the tF - t0 later years, so the path moves by equal steps and ends on the target.
long double HRStraightPath(long double base, long double target, int t0, int tF, int t);

// Makes the results of every open projection current. Not forced, it returns true at once when the
// demography and every projection are valid; with the reprojection option on it asks first (not in a
// batch, which calculates without asking) and answers true without calculating when the answer is No.
// Otherwise it answers true only when every projection's steps, demography and store succeeded.
bool HRCalcDriver(bool Force);
// Steps 0..25 of projection p into the module's work arrays; false after message 2346 on any error.
bool CalcHRProjection(int p);
// Copies the work arrays into slot p's object. Errors pass to the caller.
void StoreHRResults(int p);

// True when the facility-standards target of projection p comes from infrastructure's facilities.
bool HRFacTargetFromInfrastructure(int p);
