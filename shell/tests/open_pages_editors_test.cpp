// Every editor of every Edit item that changes a projection, and every change of the health-system core and
// of the intervention list, with a page open that reads what it changes (the rows of shell/tests/
// edit_table.h that name a page): the page is opened from the Display menu, the input is changed through the
// real editor and OK (the launcher closed after), nothing else is opened or clicked, and once the window is
// idle the open page shows new numbers, those of the same display opened afterwards, without a word of being
// out of date. Each row starts from the projection as it was saved. The modules' tables run as separate
// tests, so that they run side by side.

#include "shell/tests/edit_table.h"

namespace {

using namespace openpages;

class OpenPagesEditorsTest : public EditTableTest {
protected:
  void Walk(const std::vector<TEditSet>& sets) {
    for (const TEditSet& set : sets)
      for (const TEditCase& c : set.cases) {
        if (c.page.menu == M::None) continue;
        SCOPED_TRACE(c.editor + ": " + c.input);
        Follow(set.pjn, c.page, c.edit, c.expect);
      }
  }
};

TEST_F(OpenPagesEditorsTest, Demography) {
  Walk(DemographyRows());
}

TEST_F(OpenPagesEditorsTest, FamilyPlanning) {
  Walk(FamilyPlanningRows());
}

TEST_F(OpenPagesEditorsTest, AIDSImpact) {
  Walk(AIDSImpactRows());
}

TEST_F(OpenPagesEditorsTest, PopulationImpact) {
  Walk(PopulationImpactRows());
}

TEST_F(OpenPagesEditorsTest, PMTCT) {
  Walk(PMTCTRows());
}

TEST_F(OpenPagesEditorsTest, HIVVaccine) {
  Walk(HIVVaccineRows());
}

TEST_F(OpenPagesEditorsTest, ChildSurvival) {
  Walk(ChildSurvivalRows());
}

using OpenPagesHealthSystemTest = OpenPagesEditorsTest;

TEST_F(OpenPagesHealthSystemTest, CoreAndInterventionList) {
  Walk(CoreAndInterventionListRows());
}

TEST_F(OpenPagesHealthSystemTest, ProgramAreas) {
  Walk(ProgramAreasRows());
}

TEST_F(OpenPagesHealthSystemTest, HumanResources) {
  Walk(HumanResourcesRows());
}

TEST_F(OpenPagesHealthSystemTest, Infrastructure) {
  Walk(InfrastructureRows());
}

TEST_F(OpenPagesHealthSystemTest, CostingBottleneckAndFiscalSpace) {
  Walk(CostingBottleneckAndFiscalSpaceRows());
  Walk(UnitCostsRows());
}

}  // namespace
