// Every input a planner types survives File > Save, File > Close and File > Open: for every row of the table
// of editors (shell/tests/edit_table.h), in the real main window offscreen, the page that reads the input is
// opened, the input is changed through the real editor and OK, the page shows new numbers and the editor
// shows the change; the projection is saved, closed and opened again as the planner does it (opening marks
// nothing changed); then the editor, opened the same way, shows what it showed before the closing (every
// table, option, list and field of every page), and the page, opened again, shows what it showed before the
// closing (every cell as it is drawn). The rows of a module go one after the other in one window, each on the
// projection as it was made (its files put back between the rows, so that no row's change disturbs
// another's); the modules' rows run as separate tests, so that they run side by side.

#include <filesystem>
#include <fstream>
#include <map>

#include "shell/tests/edit_table.h"

namespace {

using namespace openpages;

// The files of the projection `pjn`: those of its folder named as it is, by name.
std::map<std::string, std::string> ProjectionFiles(const std::string& pjn) {
  const std::filesystem::path path(pjn);
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
    if (entry.path().stem() == path.stem())
      files[entry.path().string()] = testsupport::ReadFileBytes(entry.path().string());
  return files;
}

// The projection `pjn` made of `files` again, and of nothing else.
void RestoreProjection(const std::string& pjn, const std::map<std::string, std::string>& files) {
  for (const auto& [name, bytes] : ProjectionFiles(pjn))
    if (files.count(name) == 0) std::filesystem::remove(name);
  for (const auto& [name, bytes] : files) std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

class SavedInputsTest : public EditTableTest {
protected:
  void Walk(const std::vector<TEditSet>& sets) {
    for (const TEditSet& set : sets) RoundTrips(set);
  }

  // The rows of `set` in turn in one window, each on the projection as it was made.
  void RoundTrips(const TEditSet& set) {
    const std::map<std::string, std::string> made = ProjectionFiles(set.pjn);
    const std::unique_ptr<TOpenWindow> window = OpenWindow(set.pjn);
    TMainForm& form = window->form;
    GB_TScriptedPresenter& presenter = window->presenter;
    ASSERT_EQ(GetGBFinalProj(), 1);
    for (const TEditCase& c : set.cases) {
      SCOPED_TRACE(c.editor + ": " + c.input);
      ASSERT_TRUE(c.edit.look) << "the row gives no way back to its editor";
      if (&c != &set.cases.front()) {
        // Some editors mark the projection changed however they are left (the quick entry, a Close that
        // stores what it shows): the closing is not saved.
        if (IsProjectionChanged(1)) presenter.Expect(GetStr(1368), GB_ButtonSecond);
        form.MenuAction(M::ClosePrj)->trigger();
        ASSERT_EQ(GetGBFinalProj(), 0);
        RestoreProjection(set.pjn, made);
        Reopen(form, presenter, set.pjn);
      }
      RoundTrip(form, presenter, set.pjn, c);
      form.MenuAction(M::CloseAll1)->trigger();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      if (HasFatalFailure()) return;
    }
  }

  // File > Open of `pjn`, the planner choosing it in the open dialog.
  static void Reopen(TMainForm& form, GB_TScriptedPresenter& presenter, const std::string& pjn) {
    presenter.QueueOpen({pjn});
    form.MenuAction(M::OpenPrj)->trigger();
    Idle();
    ASSERT_EQ(GetGBFinalProj(), 1);
    EXPECT_FALSE(IsProjectionChanged(1));
  }

  // The change of row `c` on the open projection `pjn`, saved, closed and opened again.
  void RoundTrip(TMainForm& form, GB_TScriptedPresenter& presenter, const std::string& pjn,
                 const TEditCase& c) {
    QPointer<QWidget> page;
    std::vector<std::string> before;
    if (c.page.menu != M::None) {
      page = Open(form, c.page.menu, c.page.id, c.page.configure);
      ASSERT_FALSE(page.isNull());
      before = Shown(page);
    }
    const TShows untouched = c.edit.look(form);
    if (c.expect) c.expect(presenter);
    c.edit(form);
    Idle();
    EXPECT_TRUE(IsProjectionChanged(1));
    const TShows typed = c.edit.look(form);
    EXPECT_NE(typed, untouched) << "the editor does not show the change";
    std::vector<std::string> shown;
    if (c.page.menu != M::None) {
      ASSERT_FALSE(page.isNull());
      EXPECT_NE(Shown(page), before) << "the page does not show the change";
      shown = Shown(page, true);
    }

    form.MenuAction(M::SavePrj)->trigger();
    Idle();
    EXPECT_FALSE(IsProjectionChanged(1));
    form.MenuAction(M::ClosePrj)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(GetGBFinalProj(), 0);
    Reopen(form, presenter, pjn);

    {
      SCOPED_TRACE("the editor opened again");
      ExpectSameShows(c.edit.look(form), typed);
    }
    if (c.page.menu != M::None) {
      SCOPED_TRACE("the page opened again");
      QPointer<QWidget> again = Open(form, c.page.menu, c.page.id, c.page.configure);
      ASSERT_FALSE(again.isNull());
      ExpectSameCells(Shown(again, true), shown);
    }
    EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  }
};

TEST_F(SavedInputsTest, Demography) {
  Walk(DemographyRows());
}

TEST_F(SavedInputsTest, FamilyPlanning) {
  Walk(FamilyPlanningRows());
}

TEST_F(SavedInputsTest, AIDSImpact) {
  Walk(AIDSImpactRows());
}

TEST_F(SavedInputsTest, PopulationImpact) {
  Walk(PopulationImpactRows());
}

TEST_F(SavedInputsTest, PMTCT) {
  Walk(PMTCTRows());
}

TEST_F(SavedInputsTest, HIVVaccine) {
  Walk(HIVVaccineRows());
}

TEST_F(SavedInputsTest, ChildSurvival) {
  Walk(ChildSurvivalRows());
}

TEST_F(SavedInputsTest, SafeMotherhood) {
  Walk(SafeMotherhoodRows());
}

TEST_F(SavedInputsTest, CoreAndInterventionList) {
  Walk(CoreAndInterventionListRows());
}

TEST_F(SavedInputsTest, ProgramAreas) {
  Walk(ProgramAreasRows());
}

TEST_F(SavedInputsTest, HumanResources) {
  Walk(HumanResourcesRows());
}

TEST_F(SavedInputsTest, Infrastructure) {
  Walk(InfrastructureRows());
}

TEST_F(SavedInputsTest, CostingBottleneckAndFiscalSpace) {
  Walk(CostingBottleneckAndFiscalSpaceRows());
}

TEST_F(SavedInputsTest, UnitCosts) {
  Walk(UnitCostsRows());
}

}  // namespace
