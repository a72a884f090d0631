#pragma once
// Keeping a projection's coverage inputs consistent: coverages the model derives from other coverages,
// moving coverage between the all-ages entry (age group 0) and the age groups an intervention applies to
// (the age flags of the projection's intervention list), and turning the coverage targets of intervention
// costing and bottleneck analysis into yearly coverage.

#include <cstdint>
#include <vector>

#include "modules/childsurvival/engine/cs_data.h"

struct TIVRecord;

// A coverage target that intervention costing and bottleneck analysis hand to child survival, as their
// own descendants; the owner of the list frees them.
class CS_TIntervCoverageObj {
public:
  virtual ~CS_TIntervCoverageObj() = default;
  int32_t intID = 0;   // intervention slot 1..75; 0 = none (skipped)
  double toYrCov = 0;  // coverage (percent, all ages) to be reached in the target year
};

// Fills the derived coverages of one age group and year in place (Cov is [1..75], percent):
// member 1 of Flags: 12 from 11; member 2: 26..30 and 34..38 from 24 and 25; member 3: 4, 5, 6 from 3.
// The shares of members 1 and 2 change smoothly with the coverage they come from (no jump at a band edge).
// P is not used.
void CSCalcCovFromInputs(int P, plat::ArrayN<double, 1>& Cov, const CS_ByteSet& Flags);
// Every intervention's all-ages coverage becomes that of the last applicable age group with coverage
// above 0 (0 when none), years CovBYIndex..FinalIndex; then the coverage is spread again.
void CSCollapseCoverageByAge(int P);
// Each applicable age group takes the all-ages coverage, the others 0, years CovBYIndex..FinalIndex.
void CSSpreadCoverageToAgeGroups(int P);
// The target coverage of a scale-up: the base coverage plus `years` x `rate` points, at most `ceiling`,
// and never below the base (a coverage already above the ceiling is held, not lowered to it).
double CSScaleUpTarget(double base, int years, double rate, double ceiling);
// For each target in list order: the all-ages coverage rises linearly from its value at FromIdx to the
// target at ToIdx and stays there to the final year (slot 39 also switches the breastfeeding entry mode
// on); then the coverage is spread to the age groups.
void CSSetCoverageTargets(int P, int FromIdx, int ToIdx,
                          const std::vector<const CS_TIntervCoverageObj*>& Targets);

// What the coverage editor does with intervention s's row for age group a of projection p, the
// calculate-from-inputs options in Options being in force:
// - NoValue: no number, locked: no coverage of its own, excluded from the projection, or not applying to
//   the age group;
// - Derived: the number the model derives (from the options' inputs or the stunting matrix), locked;
// - Disabled: no number, locked: an input of an option not in force, or present only under option 2;
// - Typed: the planner types it.
enum class CS_TCoverageRowKind { NoValue, Derived, Disabled, Typed };
CS_TCoverageRowKind CSCoverageRowKind(int p, const TIVRecord& Rec, int a, const CS_ByteSet& Options);
