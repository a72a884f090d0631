#pragma once
// The table of every editor of every Edit item that changes a projection, every change of the health-system
// core and of the intervention list, and the forms that calculate: each row names the editor as the planner
// reaches it, the input changed, a page that reads it (none where no page does), the change made through the
// real editor and OK, and the way back to the editor to read what it shows. The open-pages walk (the page
// follows the change) and the save-and-reopen walk (the input and the page survive File > Save, Close and
// Open) share it; each module's rows come on the projections set up for them.
//
// Not in the table: the emergency-contraception editor (disabled), the child-survival costing button
// (hidden), the human-resources management button and the situation analysis of the program areas (they open
// nothing), the intervention coverage of the program areas (it shows child survival's coverage and takes no
// input) and the buttons a projection's set-up disables.

#include "shell/tests/open_pages_support.h"

namespace openpages {

// One row of the table.
struct TEditCase {
  std::string editor;
  std::string input;
  TPage page;  // menu None: no page reads the input
  TEditAction edit;
  std::function<void(GB_TScriptedPresenter&)> expect = {};  // the messages the change is answered
};

// Rows on one projection.
struct TEditSet {
  std::string pjn;
  std::vector<TEditCase> cases;
};

const TPage kNoPage{M::None, 0, nullptr};

class EditTableTest : public OpenPagesFollowTest {
protected:
  std::vector<TEditSet> DemographyRows();
  std::vector<TEditSet> FamilyPlanningRows();
  std::vector<TEditSet> AIDSImpactRows();
  std::vector<TEditSet> PopulationImpactRows();
  std::vector<TEditSet> PMTCTRows();
  std::vector<TEditSet> HIVVaccineRows();
  std::vector<TEditSet> ChildSurvivalRows();
  std::vector<TEditSet> SafeMotherhoodRows();
  std::vector<TEditSet> CoreAndInterventionListRows();
  std::vector<TEditSet> ProgramAreasRows();
  std::vector<TEditSet> HumanResourcesRows();
  std::vector<TEditSet> InfrastructureRows();
  std::vector<TEditSet> CostingBottleneckAndFiscalSpaceRows();
  // The unit costs of intervention costing's ingredients.
  std::vector<TEditSet> UnitCostsRows();

  // A projection of model country A (2001), 2020 to 2040, with the modules `others`.
  std::string Model(const std::string& base, std::initializer_list<int> others,
                    const std::function<void()>& prepare = {});
  // Model country A with every health-system module and child survival, the core configured, every
  // intervention active, the bottleneck analysis completed, facilities, staff with salaries and fiscal
  // scenarios entered; then `then`.
  std::string Health(const std::string& base, const std::function<void()>& then = {});
};

}  // namespace openpages
