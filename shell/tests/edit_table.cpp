/*
 * Builds the rows of tables that pair an edit made in an editor window with the display page that
 * reads the edited input. A row holds the menu path, the input in words, the page, and an action
 * of two closures: one opens the editor and changes it, the other opens it again and reads what it
 * shows. The projections are calculated and saved while the rows are built; the closures run
 * later, on a main window handed to them. The first helpers make the changes, the next ones are
 * the ways in to nested editors, and the methods group the rows by projection. The handler for a
 * window is armed before the click that opens it, because a modal window runs its own event loop
 * inside that click.
 */
#include "shell/tests/edit_table.h"

#include <QTest>

#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/editors/zr_edit_form.h"
#include "modules/childsurvival/editors/cs_eff_forms.h"
#include "modules/childsurvival/editors/cs_health_form.h"
#include "modules/childsurvival/engine/cs_coverage.h"
#include "modules/demography/editors/qm_ed_aids_form.h"
#include "modules/demography/editors/qm_ed_prm_form.h"
#include "modules/familyplanning/editors/vk_ed_goal_forms.h"
#include "modules/healthsystem/humanresources/hr_data.h"
#include "modules/hivvaccine/editors/hv_ed_forms.h"
#include "modules/safemotherhood/editors/sm_edit_forms.h"
#include "modules/safemotherhood/sheets/tests/sm_workbook_fixture.h"
#include "shell/prj_mng_form.h"

namespace openpages {

namespace {

using shelltest::Type;
using shelltest::WhenShown;

// Takes a pointer to the button member, not a button, because the launcher window does not exist
// yet when the rows are built. The member is looked up on the launcher once it is open.
template <typename L>
std::function<void(L&)> Press(QPushButton* L::*button) {
  return [button](L& launcher) { (launcher.*button)->click(); };
}

// Every value v of a row becomes f(v): a cut, a rise, a value where there was none.
std::function<double(double)> Times(double f) {
  // Scales what is there: Times(0.8) turns 5 into 4. A zero stays zero, so a row that may be empty
  // needs Set or Add to change at all.
  return [f](double v) { return v * f; };
}
// Ignores the old value, so it also fills a row that held nothing. If the cells already hold `to`,
// the edit changes nothing, so the value must differ from what the projection starts with.
std::function<double(double)> Set(double to) {
  return [to](double) { return to; };
}
// Shifts by a fixed amount and keeps the differences between the years: Add(0.1) turns 0.20 into
// 0.30, and Add(5) lengthens a life expectancy of 60 to 65.
std::function<double(double)> Add(double d) {
  return [d](double v) { return v + d; };
}

// Clicks the button `which` answers (an option, a box).
template <typename E>
std::function<void(E&)> Click(std::function<QAbstractButton*(E&)> which) {
  // The button is looked up when the editor is open. A failed ASSERT returns from this closure
  // alone: the test is marked failed, the click is skipped, and the caller still goes on to close
  // the editor. isVisibleTo asks whether the button would show within the editor, so one on a page
  // that is not in front is refused, as a user could not reach it.
  return [which](E& editor) {
    QAbstractButton* b = which(editor);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled() && b->isVisibleTo(&editor));
    b->click();
  };
}

// Chooses item `index` of the list `which` answers.
template <typename E>
std::function<void(E&)> Choose(std::function<QComboBox*(E&)> which, int index) {
  // A negative index counts from the end of the list, whose length is known only once the editor
  // has filled it: with 21 items, -1 picks item 20, the last, and -2 picks item 19. Setting the
  // index emits currentIndexChanged if it differs from the present one, but not activated, so the
  // editor has to react to the former.
  return [which, index](E& editor) {
    QComboBox* box = which(editor);
    ASSERT_NE(box, nullptr);
    ASSERT_LT(index, box->count());
    box->setCurrentIndex(index < 0 ? box->count() + index : index);
  };
}

// Several changes in one editor, in order.
template <typename E>
std::function<void(E&)> Both(std::function<void(E&)> a, std::function<void(E&)> b) {
  // Both changes act on the same open window, so the first must leave it open, and the second sees
  // what the first has done.
  return [a, b](E& editor) {
    a(editor);
    b(editor);
  };
}

// A change made by `reach(change)`, which opens the editor E as the planner does and makes `change` on it;
// its look opens it the same way and reads it.
template <typename E>
TEditAction Through(std::function<std::function<void(TMainForm&)>(std::function<void(E&)>)> reach,
                    std::function<void(E&)> change, std::function<TShows(E&)> read = {}) {
  // `reach` is used twice, once with the change and once by Look with a reader, so both go in by
  // the same road but in separate visits. It must therefore return a fresh closure for whatever
  // action it is given and keep nothing from one visit to the next.
  return {reach(change), Look<E>(reach, read)};
}

// The editor E reached directly by the Edit item `item`: what it shows.
template <typename E>
TEditAction::TLook Reads(M item) {
  // The editor stands as its own launcher, with no button to press, because the menu item opens it
  // without a window in between. Use this for the look when the change is a hand-written closure
  // that Edit or Through did not build.
  return Look<E>([item](std::function<void(E&)> read) { return Reach<E, E>(item, {}, read); });
}

// A page is named by its Display menu, the id its item carries, and a function that sets the
// page's configuration dialog, here none.
const TPage kTotalPopulation{M::QmDisplay, 1, nullptr};

// ---- The ways to the child-survival editors ---------------------------------------------------------------

// Child survival's editors in the expert mode: `press` on the hub opens the editor E, which gets `change`.
template <typename E>
std::function<void(TMainForm&)> ExpertReach(QPushButton* TCSEditFm::*button, std::function<void(E&)> change) {
  // The menu item first asks for the mode and then shows the hub. The wait for the mode dialog is
  // armed before Reach triggers the item, or the dialog would open with nobody to answer it. The
  // two waits do not get in each other's way, since WhenModalOf polls for a window of its own type
  // and lets others pass.
  return [button, change](TMainForm& form) {
    WhenModalOf<TZuRNModeForm>([](TZuRNModeForm& mode) {
      mode.ExpertModeBtn->click();
      mode.OkBtn->click();
    });
    // Reach returns a closure, which is run on the form at once. Its launcher is the hub, where
    // `button` is pressed to open E.
    Reach<TCSEditFm, E>(M::CSEdit, Press(button), change)(form);
  };
}
template <typename E>
TEditAction Expert(QPushButton* TCSEditFm::*button, std::function<void(E&)> change,
                   std::function<TShows(E&)> read = {}) {
  // E is named outright because a lambda cannot be deduced as a std::function parameter. The
  // button is bound here, and `act` is left open so that the change and the look can both be sent
  // down this road.
  return Through<E>([button](std::function<void(E&)> act) { return ExpertReach<E>(button, act); }, change,
                    read);
}

// The effectiveness editors, one level deeper.
template <typename E>
TEditAction Effectiveness(QPushButton* TCSEditEffFm::*button, std::function<void(E&)> change) {
  // Three windows deep: the hub opens the effectiveness form, which serves as the editor for
  // ExpertReach, and its handler opens E in turn. No reader is passed, so Look gets an empty one.
  return Through<E>(
      [button](std::function<void(E&)> act) {
        return ExpertReach<TCSEditEffFm>(&TCSEditFm::EffectivenessBtn, [button, act](TCSEditEffFm& effects) {
          // Shared, not a plain local, because the wait keeps polling for up to 4000 rounds of 5
          // ms, 20 seconds, and may outlive this handler if E does not come.
          auto reached = std::make_shared<bool>(false);
          WhenModalOf<E>([act, reached](E& editor) {
            *reached = true;
            // The action may close the editor itself. The pointer turns null if the window is
            // destroyed by that, and isVisible covers a window that is closed but still exists, so
            // Dismiss runs on an editor that is still up and not on a dead reference.
            QPointer<QWidget> guard(&editor);
            act(editor);
            if (guard && guard->isVisible()) Dismiss(editor, 1426);
          });
          (effects.*button)->click();
          // The click returns once the modal editor has closed, so the handler must have run by
          // now. Without this check, a button that opened nothing would pass for an edit that had
          // no effect.
          EXPECT_TRUE(*reached);
        });
      },
      change);
}

// ---- The ways to the health-system editors ----------------------------------------------------------------

const TPage kFrontiers{M::BADisplay, 13, nullptr};
// In this dialog button 2 is the table. The cast to a reference throws if another dialog comes up,
// so a wrong page cannot be configured by mistake.
const TPage kCasesCovered{
    M::ICDisplay, 1, [](QDialog& d) { dynamic_cast<TICCnForm&>(d).ChartTypeRadioGroup->button(2)->click(); }};
// Opened through the same configuration dialog as the cases covered, with another display id. The
// unit-cost rows read it, since a dearer ingredient has to show up in the costs.
const TPage kCostTable{
    M::ICDisplay, 3, [](QDialog& d) { dynamic_cast<TICCnForm&>(d).ChartTypeRadioGroup->button(2)->click(); }};
// This page and the three after it set nothing in their configuration dialogs, so what they show
// depends on the choices those dialogs open with.
const TPage kSalaries{M::HRDisplay, 5, nullptr};
const TPage kStaff{M::HRDisplay, 1, nullptr};
const TPage kFacilities{M::ISDisplay, 1, nullptr};
const TPage kProgramCosts{M::PCDisplay, 1, nullptr};
const TPage kGDP{M::FSDisplay, 1,
                 [](QDialog& d) { dynamic_cast<TFSCnForm&>(d).ChartTypeRadGrp->button(5)->click(); }};

// What the core's configuration editor shows, with what each list and form it opens shows (the one it
// opens after another only once that one is read).
TShows CoreShows(TOQEdCnForm& editor) {
  // The editor's own contents come first, then those of the forms behind its buttons in a fixed
  // order, so that two readings can be compared entry by entry.
  TShows shows = EditorShows(editor);
  // The second argument is a null pointer used for its type alone: the lambda takes F from it and
  // never follows it.
  const auto sub = [&shows](QPushButton* button, auto* type) {
    using F = std::remove_pointer_t<decltype(type)>;
    // A disabled button ignores click(), so a wait armed for its form would run to its time limit
    // and fail the test. It is recorded as its text and ": off" instead, which also makes a button
    // that an edit switches on or off visible in the comparison.
    if (!button->isEnabled()) {
      shows.push_back(button->text().toStdString() + ": off");
      return;
    }
    // `shows` can be captured by reference because the click below does not return until the form
    // has been read and left. The form's entries are appended, so nothing read before is lost.
    WhenModalOf<F>([&shows](F& form) {
      TShows more = EditorShows(form);
      shows.insert(shows.end(), more.begin(), more.end());
      Leave(form);
    });
    button->click();
  };
  // The forms are opened strictly one after another. Three of them have the same type, and two
  // waits armed together for TGBListBoxForm would both fire on the first list to appear, leaving
  // the second one unanswered.
  sub(editor.SelectIntervBtn, static_cast<TOQEdIntervAreaSelectForm*>(nullptr));
  sub(editor.EditMedStaffTypesBtn, static_cast<plat::qt::TGBListBoxForm*>(nullptr));
  sub(editor.EditFacilTypesBtn, static_cast<plat::qt::TGBListBoxForm*>(nullptr));
  sub(editor.EditRegionsBtn, static_cast<plat::qt::TGBListBoxForm*>(nullptr));
  sub(editor.EditRegDistrInfoBtn, static_cast<TOQEdRegDistrForm*>(nullptr));
  sub(editor.SelectRegionsBtn, static_cast<TOQEdRegSelForm*>(nullptr));
  return shows;
}

// The core's configuration editor: `change` on it, then Close.
TEditAction Core(std::function<void(TOQEdCnForm&)> change) {
  // The menu item opens this editor directly, so Reach gets it as both launcher and editor.
  // CoreShows is the reader, so the look also covers the lists behind the buttons, where several
  // of the changes below are made.
  return Through<TOQEdCnForm>(
      [](std::function<void(TOQEdCnForm&)> act) {
        return Reach<TOQEdCnForm, TOQEdCnForm>(M::OQEdit, {}, act);
      },
      change, CoreShows);
}

// The intervention named `name` ticked or unticked in the selection of interventions.
std::function<void(TOQEdCnForm&)> ToggleIntervention(const std::string& name) {
  // Finds the row by a part of its name, so that the rows need no fixed row numbers. The first
  // match is flipped as a user's click would flip it: a ticked intervention goes off and an
  // unticked one on, and running the change twice restores the start.
  return [name](TOQEdCnForm& editor) {
    // A local is enough here, as the selection dialog opens and closes within the click on
    // SelectIntervBtn below.
    bool found = false;
    WhenModalOf<TOQEdIntervAreaSelectForm>([name, &found](TOQEdIntervAreaSelectForm& select) {
      GridData& g = select.View->Data();
      // Row 0 holds the captions, and rows without a positive id are passed over even if their
      // text holds the name. The loop stops at the first match, so a second row with the same
      // words is left as it is.
      for (int r = 1; r < g.RowCount() && !found; ++r)
        if (select.Sheet()->RowId[r] > 0 && g.Cell(r, 0).find(name) != std::string::npos) {
          found = true;
          g.UserToggleCheckBox(r, 1);
        }
      // OK is pressed whether or not the name was found, so that the dialog closes and the click
      // that opened it can return. A missing name is reported after that, by the check on `found`.
      select.OkBtn->click();
    });
    editor.SelectIntervBtn->click();
    EXPECT_TRUE(found) << name;
  };
}

// An item named `name` added through a list the core's editor opens with `button`.
std::function<void(TOQEdCnForm&)> AddToList(QCheckBox* TOQEdCnForm::*useDefault,
                                            QPushButton* TOQEdCnForm::*button, const std::string& name) {
  return [=](TOQEdCnForm& editor) {
    // With the default list in use the box is unticked first; the assertion below then demands
    // that the button be enabled. `useDefault` may be null for a list that has no such box.
    if (useDefault && (editor.*useDefault)->isChecked()) (editor.*useDefault)->click();
    WhenModalOf<plat::qt::TGBListBoxForm>([name](plat::qt::TGBListBoxForm& list) {
      // The wait for the name form is armed inside the list's handler, just before Add is pressed,
      // because that is the click that opens it. OK on the list follows once the new item has been
      // accepted.
      WhenShown<plat::qt::TGBEdSubjEditForm>([name](plat::qt::TGBEdSubjEditForm& subject) {
        subject.SubjectEdit->setText(QString::fromStdString(name));
        subject.OkBtn->click();
      });
      list.AddBtn->click();
      list.OkBtn->click();
    });
    ASSERT_TRUE((editor.*button)->isEnabled());
    (editor.*button)->click();
  };
}

// How an editor is opened: `ready` (which waits for the editor to show) is called just before the item or
// the button that opens it is pressed.
using TOpen = std::function<void(TMainForm&, const std::function<void()>& ready)>;
TOpen ByItem(M item) {
  // `ready` must run before the trigger: a modal editor keeps trigger() from returning until it is
  // closed, and a wait armed afterwards would come too late.
  return [item](TMainForm& form, const std::function<void()>& ready) {
    ready();
    form.MenuAction(item)->trigger();
  };
}
// From the program-areas hub, by its `button`.
TOpen FromProgramAreas(QPushButton* TOQPAEdForm::*button) {
  return [button](TMainForm& form, const std::function<void()>& ready) {
    // Here `ready` is called in the hub's handler and not at the start, so the wait for the editor
    // begins just before its button is pressed. The hub is closed after the editor's click
    // returns, which lets the trigger at the end return too.
    WhenModalOf<TOQPAEdForm>([button, ready](TOQPAEdForm& hub) {
      ready();
      (hub.*button)->click();
      hub.CloseBtn->click();
    });
    form.MenuAction(M::PAEdit)->trigger();
  };
}
// The change `ready` makes on the editor `open` opens.
std::function<void(TMainForm&)> Opened(TOpen open, std::function<void()> ready) {
  // Fits an opener and its wait into the form of a change, which takes the main window alone. The
  // rows use it with functions that arm their own handlers, so `ready` must do nothing but arm
  // them.
  return [open, ready](TMainForm& form) { open(form, ready); };
}
// What `read` reads of the editor E that `open` opens (every page, unless given).
template <typename E>
TEditAction::TLook ReadOf(TOpen open, std::function<TShows(E&)> read = {}) {
  // Goes in by the same opener as the change but with a reader for the wait. The result is copied
  // when `open` returns, so the editor must have been read by then; if it never appeared, the
  // answer is an empty list. The shared pointer keeps the target alive for a handler that comes
  // late.
  return [open, read](TMainForm& form) {
    auto shows = std::make_shared<TShows>();
    open(form, [shows, read] {
      WhenShown<E>([shows, read](E& editor) {
        *shows = read ? read(editor) : EditorShows(editor);
        Leave(editor);
      });
    });
    return *shows;
  };
}

// What the bottleneck editor shows, every level and channel of its analysis page.
TShows BottleneckShows(TBAEdBottAnalForm& editor) {
  // The sheet shows one level and one channel at a time, so both are stepped through. The number
  // of channels is asked again for each level, since it may differ: levels with 2, 3 and 1
  // channels give six entries after the editor's own. The editor is left standing at the last
  // level and its last channel.
  TShows shows = EditorShows(editor);
  for (int level = 0; level < editor.DelivChanLevelTabSet->count(); ++level) {
    editor.DelivChanLevelTabSet->setCurrentIndex(level);
    for (int channel = 0; channel < editor.DelivChanComboBox->count(); ++channel) {
      editor.DelivChanComboBox->setCurrentIndex(channel);
      shows.push_back(DrawnCells(editor.NationalTargSheet->Data()));
    }
  }
  return shows;
}

// The human-resources and infrastructure hubs' buttons.
std::function<void(THREditFm&)> HRHub(THREditFm::TForm f) {
  // These two hubs keep their buttons in an array indexed by an enum, so Press, which needs a
  // named member, does not fit. The enum value picks the button once the hub is open.
  return [f](THREditFm& h) { h.Buttons[f]->click(); };
}
std::function<void(TISEditForm&)> ISHub(TISEditForm::TEditor e) {
  return [e](TISEditForm& h) { h.Buttons[e]->click(); };
}

}  // namespace

// A shorter projection than the default: 2020 to 2040 has 21 years, with year index 1 for 2020 and
// 21 for 2040. `prepare` changes the inputs before the calculation, so the saved results already
// contain them and the edit under test is the sole difference afterwards.
std::string EditTableTest::Model(const std::string& base, std::initializer_list<int> others,
                                 const std::function<void()>& prepare) {
  return MakeCalculatedProjection(base, 2001, others, 2020, 2040, prepare);
}

// One projection with all the health-system modules, since an edit in one of them is often read on
// another's page: the core's staff types, for example, on the human-resources salaries page.
// Demography is not listed because MakeProjection adds it to any projection.
std::string EditTableTest::Health(const std::string& base, const std::function<void()>& then) {
  return MakeCalculatedProjection(
      base, 2001,
      {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModChildSurvival, GB_ModInterventionCosting,
       GB_ModBottleneck, GB_ModHumanResources, GB_ModInfrastructure, GB_ModProgramCosting, GB_ModFiscalSpace},
      2020, 2040, [then] {
        // The shared inputs go in first and `then` after them, so that a choice a caller makes,
        // such as the facility method, is not overwritten.
        HealthSystemEntered();
        if (then) then();
      });
}

// ---- Demography and the projection ----------------------------------------------------------------------

std::vector<TEditSet> EditTableTest::DemographyRows() {
  // The outer entry pairs a projection file with the rows that run on it. In a row the order is
  // fixed: menu path, the change in words, the page that reads it, the action. The words are not
  // checked against the action, so a changed number has to be changed in both.
  return {{Model("Demog", {}),
           {
               {"Edit > Projection",
                "the final year, 2040 to 2035",
                kTotalPopulation,
                {[](TMainForm& form) {
                   WhenModalOf<TPrjMngForm>([](TPrjMngForm& manager) {
                     // The year is typed as a user types it. Without selecting the old text first,
                     // the digits would be added to 2040 instead of replacing it.
                     manager.FinalYrEd->setFocus();
                     manager.FinalYrEd->selectAll();
                     QTest::keyClicks(manager.FinalYrEd, "2035");
                     manager.OkBtn->click();
                   });
                   // Triggered after the wait above is armed. Cutting 2040 to 2035 takes the
                   // projection from 21 years to 16, so the page loses years as well as being
                   // recalculated.
                   form.MenuAction(M::PrjEdit)->trigger();
                 },
                 Reads<TPrjMngForm>(M::PrjEdit)}},
               {"Edit > Demography > Demography", "total fertility, every year 20% lower", kTotalPopulation,
                Edit<TQMEditForm, TQmEdDemForm>(M::QmEdit, Press(&TQMEditForm::DemBtn),
                                                TypeRow<TQmEdDemForm>(1, 0, 1, Times(0.8)))},
               {"Edit > Demography > Demography", "male life expectancy, every year 5 years more",
                kTotalPopulation,
                Edit<TQMEditForm, TQmEdDemForm>(M::QmEdit, Press(&TQMEditForm::DemBtn),
                                                TypeRow<TQmEdDemForm>(4, 0, 1, Add(5)))},
           }}};
}

// ---- Family planning -------------------------------------------------------------------------------------

std::vector<TEditSet> EditTableTest::FamilyPlanningRows() {
  const TPage prevalence{M::VKDisplay, 202, nullptr};
  // The four rows name four different displays, so each input is checked on a page of its own.
  // Effectiveness and legal abortions are set outright, because a fixed target is clearer than a
  // factor there; the prevalence goal is scaled, so 30 becomes 36 and the shape over the years is
  // kept.
  return {
      {Model("Family", {GB_ModFamilyPlanning}),
       {
           {"Edit > Family planning > Configuration",
            "abortions from the total abortion rate entered",
            {M::VKDisplay, 215, nullptr},
            Edit<TVKEditFm, TVkEdPmForm>(
                M::VKEdit, Press(&TVKEditFm::ConfigBtn),
                Click<TVkEdPmForm>([](TVkEdPmForm& e) { return e.AbortionRadioGroup->buttons().at(0); }))},
           {"Edit > Family planning > Method data",
            "use-effectiveness of injectables, 100 to 80",
            {M::VKDisplay, 201, nullptr},
            Edit<TVKEditFm, TVkedVkForm>(M::VKEdit, Press(&TVKEditFm::VkDataBtn),
                                         TypeRow<TVkedVkForm>(1, 0, 3, Set(80)))},
           {"Edit > Family planning > Goal", "contraceptive prevalence, every year 20% higher", prevalence,
            Edit<TVKEditFm, TVkEdG3Form>(M::VKEdit, Press(&TVKEditFm::VkGoalBtn),
                                         TypeRow<TVkEdG3Form>(-1, 0, 1, Times(1.2)))},
           {"Edit > Family planning > Post-abortion care",
            "legal abortions, 30% of all",
            {M::VKDisplay, 228, nullptr},
            Edit<TVKEditFm, TVkPACedForm>(M::VKEdit, Press(&TVKEditFm::PACBtn),
                                          TypeRow<TVkPACedForm>(-1, 0, 1, Set(30)))},
       }}};
}

// ---- AIDS impact -----------------------------------------------------------------------------------------

std::vector<TEditSet> EditTableTest::AIDSImpactRows() {
  const std::string pjn = MakeCalculatedProjection("Aids", 566, {GB_ModAIDSImpact}, 2020, 2040, [] {
    // Chooses incidence as the source of HIV, so that the yearly incidence set below, and later
    // typed in the epidemiology editor, is what drives the epidemic.
    SetQMPrevIncID(1, 1);
    for (int t = 1; t <= GetQMFinalIndex(1); ++t) {
      // Incidence climbs by 0.2 a year, from 0.2 in year 1 to 1.8 in year 9, then stays at 1.5
      // from year 10. Halving it in the editor therefore changes a value in every year.
      SetQMIncidenceInput(1, t, t < 10 ? 0.2 * t : 1.5);
      // Treatment rises by 4 a year and is capped at 80: year 5 has 20, year 20 reaches 80 and
      // year 21, the last, stays there. Patients on treatment are needed for the drug costs below
      // to amount to something.
      SetQMHAART(1, t, std::min(80.0, 4.0 * t));
      SetQMHAARTPerNum(1, t, 1);
      // A starting cost of 120 in all years gives the first-line page figures to begin with, which
      // the incidence row then lowers and the cost row raises to 300.
      SetZRFirstLineARTDrugs(1, t, 120);
    }
  });
  const TPage firstLine{M::ZRDisplay, 143, nullptr};
  // One action shared by two rows, so the same halved incidence is checked on a demography page
  // and on an AIDS-impact cost page.
  const TEditAction epidemiology = Edit<TZrEditFm, TQmEdAidsForm>(
      M::ZREdit, Press(&TZrEditFm::EpidemiologyBtn), TypeRow<TQmEdAidsForm>(0, 0, 1, Times(0.5)));
  // The population-scale row crosses modules: the change is made in a demography editor, while the
  // page that has to follow it belongs to AIDS impact.
  return {
      {pjn,
       {
           {"Edit > AIDS impact > Epidemiology", "adult HIV incidence, every year halved", kTotalPopulation,
            epidemiology},
           {"Edit > AIDS impact > Epidemiology", "adult HIV incidence, every year halved", firstLine,
            epidemiology},
           {"Edit > AIDS impact > Treatment costs", "first-line ART drugs per patient, 120 to 300", firstLine,
            Edit<TZrEditFm, TZrEdCTForm>(M::ZREdit, Press(&TZrEditFm::TreatmentCostsBtn),
                                         TypeRow<TZrEdCTForm>(0, 0, 1, Set(300)))},
           {"Edit > Demography > Projection parameters",
            "the population scale, persons to thousands",
            {M::ZRDisplay, 110, nullptr},
            Edit<TQMEditForm, TQmEdPrmForm>(
                M::QmEdit, Press(&TQMEditForm::PrmBTN),
                Click<TQmEdPrmForm>([](TQmEdPrmForm& e) { return e.ScaleRB->buttons().at(1); }))},
           {"Edit > AIDS impact > Impacts",
            "TB incidence without HIV, 2.4 to 3 per 1,000",
            {M::ZRDisplay, 110, nullptr},
            Edit<TZrEditFm, TZreditImfm>(M::ZREdit, Press(&TZrEditFm::ImpactsBtn),
                                         TypeRow<TZreditImfm>(-1, 0, 1, Set(3)))},
           {"Edit > AIDS impact > Orphans",
            "the concentrated epidemic's pattern",
            {M::ZRDisplay, 117, nullptr},
            Edit<TZrEditFm, TZreditOrfm>(
                M::ZREdit, Press(&TZrEditFm::OrphansBtn),
                Click<TZreditOrfm>([](TZreditOrfm& e) { return e.RegionalPatternRG->buttons().at(1); }))},
       }}};
}

// ---- Population impact -----------------------------------------------------------------------------------

std::vector<TEditSet> EditTableTest::PopulationImpactRows() {
  const std::string pjn = MakeCalculatedProjection("Impact", 2001, {GB_ModPopImpact}, 2000, 2050, [] {
    const float health[] = {1000, 500, 250, 125, 100, 2.5f};
    // Variables and years count from 1 and the array from 0, hence v - 1: variable 1 gets 1000 and
    // variable 6 gets 2.5. The 51 years match 2000 to 2050, so changing the period means changing
    // this bound.
    for (int v = 1; v <= 6; ++v)
      for (int y = 1; y <= 51; ++y) SetXWVarData(1, 3, v, y, health[v - 1]);
  });
  // Makes a whole row from the sector's place in the list (from 0), the sheet row to type in, the
  // display id and the value. The page belongs to the sector edited, as in sector 2 with display
  // 301, so the list position and the id must be changed together.
  const auto sector = [](int sector, int row, int id, double value, const char* input) {
    return TEditCase{"Edit > Population impact > a sector, Edit", input, TPage{M::XWDisplay, id, nullptr},
                     Through<TXweditXwfm>(
                         [sector](std::function<void(TXweditXwfm&)> act) {
                           return [sector, act](TMainForm& form) {
                             WhenShown<TXWEditFm>([sector, act](TXWEditFm& launcher) {
                               launcher.SecListBox->setCurrentRow(sector);
                               // The editor's wait is armed before Edit is pressed, with the
                               // sector already selected, since the selection decides which sector
                               // the editor opens on. The launcher is held by reference and must
                               // stay open until this handler ends.
                               WhenShown<TXweditXwfm>([&launcher, act](TXweditXwfm& editor) {
                                 QPointer<QWidget> guard(&editor);
                                 act(editor);
                                 if (guard && guard->isVisible()) editor.OkBtn->click();
                                 // The launcher is closed from the editor's handler, after the
                                 // editor has been accepted, and not after the Edit click, so it
                                 // cannot go away while the editor still needs it.
                                 launcher.CloseBtn->click();
                               });
                               launcher.EditBtn->click();
                             });
                             form.MenuAction(M::XwEdit)->trigger();
                           };
                         },
                         TypeRow<TXweditXwfm>(-1, 0, row, Set(value)))};
  };
  return {{pjn,
           {
               sector(0, 2, 101, 80, "economy: labour force participation of men 15-64, 80%"),
               sector(1, 3, 202, 90, "education: primary school enrolment ratio, 90%"),
               sector(2, 1, 301, 800, "health: people per doctor, 800"),
               sector(4, 1, 501, 5, "agriculture: arable land, 5 million hectares"),
           }}};
}

// ---- PMTCT -----------------------------------------------------------------------------------------------

std::vector<TEditSet> EditTableTest::PMTCTRows() {
  // Shared by all the PMTCT rows: four different inputs are checked on the one page of infant
  // infections. The cast throws if the dialog that appears is of another type.
  const TPage infections{M::MTDisplay, 19,
                         [](QDialog& d) { dynamic_cast<TMTCNForm&>(d).CtypeRadioGroup->button(5)->click(); }};
  // The year row picks item -2, the one before the last, which is one year earlier if the data run
  // to the end of the list. The transmission row adds 0.1, so 0.20 becomes 0.30.
  return {
      {PMTCT("Pmtct"),
       {
           {"Edit > PMTCT > Years of the PMTCT data", "the last year, one earlier", infections,
            Edit<TMtEditFm, Tmtconfigfm>(M::MTEdit, Press(&TMtEditFm::ConfigBtn),
                                         Choose<Tmtconfigfm>([](Tmtconfigfm& e) { return e.LsYrCB; }, -2))},
           {"Edit > PMTCT > Context inputs", "births in the programme area, 100 to 60%", infections,
            Edit<TMtEditFm, TMtedctForm>(M::MTEdit, Press(&TMtEditFm::ContextBtn),
                                         TypeRow<TMtedctForm>(0, 0, 1, Set(60)))},
           {"Edit > PMTCT > Policy inputs",
            "counselled women tested, 40%",
            infections,
            {[](TMainForm& form) { LessTesting(form); },
             Look<TMtedPlForm>([](std::function<void(TMtedPlForm&)> read) {
               // The change in this row is a function of its own, so the look is spelled out here,
               // through the same launcher and button that a call of Edit would name.
               return Reach<TMtEditFm, TMtedPlForm>(M::MTEdit, Press(&TMtEditFm::PolicyBtn), read);
             })}},
           {"Edit > PMTCT > Transmission inputs", "transmission with no treatment, 0.20 to 0.30", infections,
            Edit<TMtEditFm, TMtedTrForm>(M::MTEdit, Press(&TMtEditFm::EpoBtn),
                                         TypeRow<TMtedTrForm>(1, 0, 8, Add(0.1)))},
       }}};
}

// ---- HIV vaccine -----------------------------------------------------------------------------------------

std::vector<TEditSet> EditTableTest::HIVVaccineRows() {
  const std::string pjn = MakeCalculatedProjection("Vaccine", 566, {GB_ModHIVVaccine}, 2000, 2030, [] {
    // Typical inputs go in first, and the loop then overrides two of them. In the reverse order
    // they could be overwritten.
    hvtest::FillTypicalInputs(1);
    for (int y = 1; y <= 31; ++y) {
      // Two partners for the third group in all 31 years, 2000 to 2030, so that the behaviour row,
      // which types 4, is a real doubling and not a repeat of what was there.
      SetHVNumPart(1, 3, y, 2);
      // The unit-cost row types a price per person reached; with nobody reached, that price would
      // be multiplied by zero and the cost page would not move.
      SetHVIntCoverage(1, 1, y, 20);  // mass media reaches a fifth of the population
    }
  });
  const TPage summary{M::HVDisplay, 28, nullptr};
  using L = THVedform;
  return {{pjn,
           {
               {"Edit > HIV vaccine > Configuration", "four risk groups", summary,
                Edit<L, THVedcfgfm>(M::HVEdit, Press(&L::ConfigBtn), Click<THVedcfgfm>([](THVedcfgfm& e) {
                                      // Picks the second radio button in the order the dialog's
                                      // children are found. Adding or moving an option ahead of it
                                      // in the dialog changes which one this clicks.
                                      return e.findChildren<QRadioButton*>().at(1);
                                    }))},
               {"Edit > HIV vaccine > Epidemiology", "the first epidemiology input, doubled", summary,
                Edit<L, THVEditEpidForm>(M::HVEdit, Press(&L::Epidemiologybtn),
                                         TypeRow<THVEditEpidForm>(0, 0, 1, Times(2)))},
               {"Edit > HIV vaccine > Behaviour", "partners of the third group, 4", summary,
                Edit<L, THVEditBehavForm>(M::HVEdit, Press(&L::Behaviorbtn),
                                          TypeRow<THVEditBehavForm>(3, 0, 3, Set(4)))},
               // The coverages act by their change from the base year (the first column): it keeps its own.
               {"Edit > HIV vaccine > Behaviour interventions", "condom provision, 50% after the base year",
                summary,
                Edit<L, THVEditBehavInterForm>(M::HVEdit, Press(&L::BehaviorIntBtn),
                                               TypeRow<THVEditBehavInterForm>(0, 0, 5, Set(50), 2))},
               {"Edit > HIV vaccine > Other interventions", "men circumcised, 60%", summary,
                Edit<L, THVEditInterForm>(M::HVEdit, Press(&L::InterventionBtn),
                                          TypeRow<THVEditInterForm>(0, 0, 1, Set(60)))},
               {"Edit > HIV vaccine > Vaccines", "vaccine coverage of all adults, 50%", summary,
                Edit<L, THVEditVaccForm>(M::HVEdit, Press(&L::VaccineBtn),
                                         TypeRow<THVEditVaccForm>(1, 0, 1, Set(50)))},
               {"Edit > HIV vaccine > Unit costs",
                "mass media, 10 per person reached",
                {M::HVDisplay, 22, nullptr},
                Edit<L, THVEdUnitCostsForm>(M::HVEdit, Press(&L::UnitCostsBtn),
                                            TypeRow<THVEdUnitCostsForm>(0, 0, 1, Set(10)))},
           }}};
}

// ---- Child survival --------------------------------------------------------------------------------------

std::vector<TEditSet> EditTableTest::ChildSurvivalRows() {
  const std::string pjn = MakeCalculatedProjection("Child", 2001, {GB_ModChildSurvival}, 2010, 2030, [] {
    // Index 1 is 2010, the first year, so the coverage can change from the second year on. The
    // impact index in the next line, 6, is 2015.
    SetCSCovBYIndex(1, 1);
    SetCSImpactBYIndex(1, 6);
    // The vaccines start from 40%, so that what they save counts too.
    for (int i = 53; i <= 57; ++i)
      for (int a = 0; a <= 5; ++a) SetCSCoverage(1, i, a, 1, 40);
    // Every intervention's coverage rises to 90% by the final year, so that what it saves counts.
    std::vector<CS_TIntervCoverageObj> targets(75);
    // Holds pointers into `targets`, which is why that vector is given its full 75 elements
    // beforehand: growing it in the loop could move the elements and leave these pointers
    // dangling.
    std::vector<const CS_TIntervCoverageObj*> list;
    for (int i = 1; i <= 75; ++i) {
      // Intervention ids start at 1 and the vector at 0, so id 75 sits in element 74.
      targets[static_cast<size_t>(i - 1)].intID = i;
      targets[static_cast<size_t>(i - 1)].toYrCov = 90;
      list.push_back(&targets[static_cast<size_t>(i - 1)]);
    }
    // Called after the starting coverages are set and while `targets` is still in scope. It spans
    // index 1 to the final one, so the vaccines go from 40% in 2010 to 90% in 2030, and a change
    // in effectiveness has a rise to work on.
    CSSetCoverageTargets(1, 1, GetCSFinalIndex(1), list);
  });
  // In this dialog the table is button 0, whereas intervention costing has it at 2; the positions
  // cannot be carried from one module's dialog to another.
  const auto table = [](QDialog& d) { dynamic_cast<TCSCNForm&>(d).CtypeRadioGroup()->button(0)->click(); };
  const TPage u5mr{M::CSDisplay, 14, table}, nmr{M::CSDisplay, 12, table};
  return {
      {pjn,
       {
           {"Edit > Child survival > Configuration", "the base year of the coverage, three years later", u5mr,
            Expert<TCSedcnfm>(&TCSEditFm::ConfigureBtn,
                              Choose<TCSedcnfm>([](TCSedcnfm& e) { return e.BYCovCB; }, 3))},
           {"Edit > Child survival > Coverage", "vitamin A supplementation, 95%", u5mr,
            Expert<TCSedCovForm>(
                &TCSEditFm::CoverageBtn,
                [](TCSedCovForm& cov) {
                  // The sheet is written to directly, but its page is brought up first, and a
                  // refusal to change pages ends the edit with a failure.
                  ASSERT_TRUE(cov.PageControl1->RequestPage(CS_TCoverageEditor::pgPrevent));
                  CS_TCoverageSheet& sheet = cov.Model().PrevSheet;
                  // Starts at index 2 and so leaves the base year alone. Column 1 is the base
                  // year: with base index 1, year 2 goes to column 2 and year 21 to column 21. The
                  // row is looked up from the intervention's id, which is not its row number.
                  for (int y = 2; y <= GetCSFinalIndex(1); ++y)
                    sheet.GBSetNumberRC(sheet.RowOf(47), y - GetCSCovBYIndex(1) + 1, 95);
                },
                // The other pages hold coverages that fall below the base year's (every
                // target is 90%): leaving them asks to correct them.
                PageShows<TCSedCovForm>(CS_TCoverageEditor::pgPrevent))},
           {"Edit > Child survival > Health status, mortality and economic status",
            "the under-five mortality rate, 20 more", u5mr,
            Expert<TCSedHSDform>(&TCSEditFm::HealthStatDeathsBtn,
                                 TypeRow<TCSedHSDform>(1, 0, 1, Add(20), 3))},
           {"Edit > Child survival > Effectiveness > Neonatal efficacy",
            "essential delivery care against asphyxia, 0.25 to 0.05", nmr,
            Effectiveness<TCSEdNNEffForm>(&TCSEditEffFm::NNEfficacyBtn,
                                          TypeCell<TCSEdNNEffForm>(2, 0, 3, 1, 0.05))},
           {"Edit > Child survival > Effectiveness > Post-neonatal efficacy",
            "the first efficacy against pneumonia, halved", u5mr,
            Effectiveness<TCSedPNNEffForm>(&TCSEditEffFm::PostNNEfficacyBtn,
                                           TypeRow<TCSedPNNEffForm>(1, 0, -1, Times(0.5)))},
           {"Edit > Child survival > Effectiveness > Maternal efficacy",
            "active management of the third stage against postpartum haemorrhage, 0.6 to 0.1",
            {M::CSDisplay, 6, table},
            Effectiveness<TCSedMatEffForm>(&TCSEditEffFm::MaternalEfficacyBtn,
                                           TypeCell<TCSedMatEffForm>(1, 0, 3, 1, 0.1))},
           // The model country gives the vaccines no effects of their own: a measles effect that grows with
           // the coverage, which rises from 40%, is typed in.
           {"Edit > Child survival > Effectiveness > Effects of vaccines",
            "the measles vaccine's effects at 12-23 months, 0.05 to 0.5 by coverage", u5mr,
            Effectiveness<TCSEdVaccEffForm>(&TCSEditEffFm::DetVaccEffectBtn,
                                            [](TCSEdVaccEffForm& editor) {
                                              // Ten columns, one per coverage step: column 1 gets
                                              // 0.05, column 2 gets 0.10 and column 10 gets 0.5.
                                              // TypeCell returns a closure, so it is called on the
                                              // editor straight away.
                                              for (int c = 1; c <= 10; ++c)
                                                TypeCell<TCSEdVaccEffForm>(1, 0, 4, c, 0.05 * c)(editor);
                                            })},
           {"Edit > Child survival > Effectiveness > Effects of interventions on nutrition",
            "the first effect on stunting, halved",
            {M::CSDisplay, 16, table},
            Effectiveness<TCSedEffNutForm>(&TCSEditEffFm::EffNutritionBtn,
                                           TypeRow<TCSedEffNutForm>(1, 0, -1, Times(0.5)))},
           {"Edit > Child survival > Effectiveness > Effects of nutrition on mortality",
            "the relative risk of the first degree of stunting, 1 more", u5mr,
            Effectiveness<TCSedNutrMortForm>(&TCSEditEffFm::ImpNutritionBtn,
                                             TypeRow<TCSedNutrMortForm>(0, 0, 4, Add(1)))},
           {"Edit > Child survival > Quick entry (with the transfer)", "vitamin A supplementation, 97%", u5mr,
            Through<TCSedEZZuRNForm>(
                [](std::function<void(TCSedEZZuRNForm&)> act) {
                  // A road of its own, because quick entry bypasses the hub that ExpertReach goes
                  // through. The choice in the mode dialog decides what opens next, so the wait
                  // for the quick editor is armed in that dialog's handler, before its OK.
                  return [act](TMainForm& form) {
                    WhenModalOf<TZuRNModeForm>([act](TZuRNModeForm& mode) {
                      WhenModalOf<TCSedEZZuRNForm>([act](TCSedEZZuRNForm& quick) {
                        // The change below presses Close itself. The guard keeps Close from being
                        // pressed a second time, on a window already hidden or destroyed, and
                        // still closes the window after an action that left it open.
                        QPointer<QWidget> guard(&quick);
                        act(quick);
                        if (guard && guard->isVisible()) quick.CloseBtn->click();
                      });
                      mode.EasyZuRNBtn->click();
                      mode.OkBtn->click();
                    });
                    form.MenuAction(M::CSEdit)->trigger();
                  };
                },
                [](TCSedEZZuRNForm& quick) {
                  CS_TEZCoverageSheet& sheet = quick.Model().Sheet;
                  const int r = sheet.RowOf(47);
                  // The toggle flips the tick, so it is used only on a row not yet ticked;
                  // otherwise it would switch the intervention off. The transfer box below is
                  // handled the same way.
                  if (!sheet.Ticked(r)) quick.Model().Grid.UserToggleCheckBox(r, 1);
                  Type(*quick.EZCoverageSheet, r, 3, QStringLiteral("97"));
                  if (!quick.TransferCovCB->isChecked()) quick.TransferCovCB->click();
                  quick.CloseBtn->click();
                })},
       }}};
}

// ---- Safe motherhood -------------------------------------------------------------------------------------

// No page reads safe motherhood: its display and the allocation's are modal and read it when they open.
std::vector<TEditSet> EditTableTest::SafeMotherhoodRows() {
  using L = TSMEditFm;
  // Both workbooks are written before the rows are built, since the configuration change types
  // their paths into the editor later. The numbers 1000 and 2000 make the two differ, so that one
  // cannot be taken for the other.
  const std::string current = dir.Str() + "Current.xlsx", ideal = dir.Str() + "Ideal.xlsx";
  smtest::WriteSMTestWorkbook(current, 1000);
  smtest::WriteSMTestWorkbook(ideal, 2000);
  return {
      {Model("Safe", {GB_ModFamilyPlanning, GB_ModSafeMotherhood}),
       {
           {"Edit > Safe motherhood > Configuration",
            "budgets in millions of kwacha, the plan 2022 to 2026, the mother-baby package workbooks",
            kNoPage,
            Edit<L, TSMedcnForm>(M::SMEdit, Press(&L::ConfigurationBtn),
                                 [current, ideal](TSMedcnForm& config) {
                                   config.ScaleRG->button(2)->click();
                                   // The lists start at 2020, the projection's first year: item 2
                                   // is 2022 and item 6 is 2026. Another first year in Model would
                                   // shift both.
                                   config.FYCB->setCurrentIndex(2);
                                   config.FinalYrCb->setCurrentIndex(6);
                                   config.CurrencyEd->setText("Kwacha");
                                   config.CurrMBPFEd->setText(QString::fromStdString(current));
                                   config.IdealMBPFEd->setText(QString::fromStdString(ideal));
                                 })},
           {"Edit > Safe motherhood > Budget", "the first proposed budget, 1500", kNoPage,
            Edit<L, TSMEdBDForm>(M::SMEdit, Press(&L::BudgetBtn), TypeCell<TSMEdBDForm>(0, 0, 1, 3, 1500))},
           {"Edit > Safe motherhood > Budget", "the maternal mortality ratio, 300", kNoPage,
            Edit<L, TSMEdBDForm>(M::SMEdit, Press(&L::BudgetBtn), TypeRow<TSMEdBDForm>(3, 0, -1, Set(300)))},
       }}};
}

// ---- The health-system modules ---------------------------------------------------------------------------

std::vector<TEditSet> EditTableTest::CoreAndInterventionListRows() {
  // One action for two rows, because switching the intervention off has to be seen both in the
  // bottleneck frontiers and in the cases covered.
  const TEditAction fetal = Core(ToggleIntervention("Fetal growth restriction"));
  // Item 10 of a list that starts at 2020 is 2030, ten years before the projection ends. By the
  // same count, item 5 for the final costing year below is 2025.
  const TEditAction shorter =
      Core(Choose<TOQEdCnForm>([](TOQEdCnForm& e) { return e.FinalYrHealthSysComboBox; }, 10));
  return {
      {Health("Core"),
       {
           {"Edit > Health system core > Select interventions", "fetal growth restriction (pathway) off",
            kFrontiers, fetal},
           {"Edit > Health system core > Select interventions", "fetal growth restriction (pathway) off",
            kCasesCovered, fetal},
           {"Edit > Health system core > Staff types", "a staff type added", kSalaries,
            Core(AddToList(&TOQEdCnForm::UseDefStaffTypesCheckBox, &TOQEdCnForm::EditMedStaffTypesBtn,
                           "Community nurse"))},
           {"Edit > Health system core > Facility types", "a facility type added", kFacilities,
            Core(AddToList(&TOQEdCnForm::UseDefFacilTypesCheckBox, &TOQEdCnForm::EditFacilTypesBtn,
                           "Mobile unit"))},
           {"Edit > Health system core > the final costing year", "2025", kProgramCosts,
            Core(Choose<TOQEdCnForm>([](TOQEdCnForm& e) { return e.FinalYrCostingComboBox; }, 5))},
           {"Edit > Health system core > the final health-system year", "ten years earlier", kGDP, shorter},
           {"Edit > Health system core > the final health-system year", "ten years earlier", kStaff, shorter},
           {"Edit > Health system core > Regions", "two regions, 60 and 40%, analysed by region", kStaff,
            Core([](TOQEdCnForm& editor) {
              WhenModalOf<plat::qt::TGBListBoxForm>([](plat::qt::TGBListBoxForm& list) {
                // One wait per name, armed just before its Add and finished within it, so the
                // regions are added in this order and end up in rows 1 and 2, which the next
                // dialogs rely on. The name is captured by value, as the loop variable moves on.
                for (const char* name : {"North", "South"}) {
                  WhenShown<plat::qt::TGBEdSubjEditForm>([name](plat::qt::TGBEdSubjEditForm& subject) {
                    subject.SubjectEdit->setText(name);
                    subject.OkBtn->click();
                  });
                  list.AddBtn->click();
                }
                list.OkBtn->click();
              });
              editor.EditRegionsBtn->click();
              WhenModalOf<TOQEdRegDistrForm>([](TOQEdRegDistrForm& regional) {
                // The shares add up to 100, as a split over all the regions must, and the same
                // pair goes into columns 1 and 3.
                const double shares[] = {60, 40};
                for (int r = 1; r <= 2; ++r) {
                  regional.PopSheet()->GBSetNumberRC(r, 1, shares[r - 1]);
                  regional.PopSheet()->GBSetNumberRC(r, 3, shares[r - 1]);
                }
                // The numbers were put into the sheet directly and not typed, so the recalculation
                // is asked for here, before OK takes the sheet over.
                regional.PopSheet()->ReCalcGrid();
                regional.OkBtn->click();
              });
              editor.EditRegDistrInfoBtn->click();
              // Analysis by region is chosen after the regions and their shares exist and before
              // the selection dialog is opened, which then ticks both rows.
              editor.ByRegionRadio->click();
              WhenModalOf<TOQEdRegSelForm>([](TOQEdRegSelForm& sel) {
                for (int r = 1; r <= 2; ++r) sel.View->Data().SetChecked(r, 1, true);
                sel.OkBtn->click();
              });
              editor.SelectRegionsBtn->click();
            })},
       }}};
}

std::vector<TEditSet> EditTableTest::ProgramAreasRows() {
  using L = TOQPAEdForm;
  // The same openers serve the change and the look, so both pass through the hub. The rows for
  // program costing and bottleneck analysis by their own menu items use ByItem instead, with the
  // same changes.
  const TOpen programCosting = FromProgramAreas(&L::ProgramCostingBtn);
  const TOpen bottleneck = FromProgramAreas(&L::BottleAnalysBtn);
  return {
      {Health("Areas"),
       {
           // The program area chooses what the hub's editors show (no page of these projections reads it).
           {"Edit > Program areas", "the program area, the last", kNoPage,
            Edit<L, L>(M::PAEdit, {}, Choose<L>([](L& hub) { return hub.ProgramAreaComboBox; }, -1))},
           {"Edit > Program areas > Population in need", "every population in need halved", kCasesCovered,
            Edit<L, TICEdPopInNeedForm>(M::PAEdit, Press(&L::PopInNeedBtn),
                                        [](TICEdPopInNeedForm& need) {
                                          IC_TPopulationInNeedSheet& s = *need.Sheet();
                                          // Halves all the open cells from column 2 on, so 40
                                          // becomes 20. TypeRow changes a single row, hence the
                                          // loop. Rows without an id and locked cells are passed
                                          // over, since they hold no input of their own.
                                          for (int r = 1; r <= s.GetMaxRow(); ++r)
                                            if (s.RowId[r] > 0)
                                              for (int c = 2; c <= s.GetMaxCol(); ++c)
                                                if (!s.LockedCells(r, c))
                                                  s.GBSetNumberRC(r, c, s.GBReturnNumberRC(r, c) / 2);
                                        })},
           {"Edit > Program areas > Delivery channels",
            "oral rehydration, 20% in primary care, in both years",
            {M::ICDisplay, 1,
             [](QDialog& d) {
               auto& config = dynamic_cast<TICCnForm&>(d);
               config.ChartTypeRadioGroup->button(2)->click();   // the table
               // The page is set to primary care because the edit moves 20% of the cases there; at
               // another level the row would check a different share.
               config.DelivChanLevComboBox->setCurrentIndex(1);  // primary care
             }},
            Edit<L, TICEdDelivChanForm>(M::PAEdit, Press(&L::DelivChanBtn),
                                        [](TICEdDelivChanForm& e) {
                                          // Oral rehydration (of the programme area shown): 80% at community
                                          // level, 20% in primary care, now and in the target year.
                                          GridData* g = TableShown(e, 0);
                                          int r = 0;
                                          // Stops at the first match. If there is no table or no
                                          // such row, r stays 0 and the assertion below ends the
                                          // edit before it could type into the caption row.
                                          for (int q = 1; g && q < g->RowCount() && r == 0; ++q)
                                            if (g->Cell(q, 0).find("Oral rehydration") != std::string::npos)
                                              r = q;
                                          ASSERT_GT(r, 0);
                                          // Columns 1 and 2 are community level, now and in the
                                          // target year, and 3 and 4 are primary care. With 80 and
                                          // 20, each year's shares add up to 100, so a new number
                                          // here needs a matching one below.
                                          for (int c : {1, 2})
                                            TypeCell<TICEdDelivChanForm>(-1, 0, r, c, 80)(e);
                                          for (int c : {3, 4})
                                            TypeCell<TICEdDelivChanForm>(-1, 0, r, c, 20)(e);
                                        })},
           {"Edit > Program areas > Program costing",
            "midwives trained, 20 in the first costing year",
            kProgramCosts,
            {Opened(programCosting, [] { MidwivesTrainedIn(); }), ReadOf<TPCEdPCForm>(programCosting)}},
           {"Edit > Program areas > Bottleneck analysis",
            "every channel's typed baselines at 90, a first-line reduction of 50",
            kFrontiers,
            {Opened(bottleneck, [] { NationalTargetIn(); }),
             ReadOf<TBAEdBottAnalForm>(bottleneck, BottleneckShows)}},
       }}};
}

std::vector<TEditSet> EditTableTest::HumanResourcesRows() {
  using L = THREditFm;
  // Two projections are made because the private sector is a setting of the projection, switched
  // on before the calculation for the last row alone. The attrition measure needs two cells to
  // take effect: the amount, 500, in column 1 and the share of staff who get it, 100, in column 3.
  return {
      {Health("Staff"),
       {
           {"Edit > Human resources > Configuration", "staffing by facility standards", kStaff,
            Edit<L, THREdPmForm>(M::HREdit, HRHub(L::Config),
                                 Click<THREdPmForm>([](THREdPmForm& e) { return e.Staffing[1]; }))},
           {"Edit > Human resources > Staff salaries and benefits", "the first staff type's salary, 4200",
            kSalaries,
            Edit<L, THREdStaffSalForm>(M::HREdit, HRHub(L::StaffSalaries),
                                       TypeCell<THREdStaffSalForm>(0, 0, 1, 1, 4200))},
           {"Edit > Human resources > Staff distribution",
            "the first staff type's base-year staff, 500",
            {M::HRDisplay, 9, nullptr},
            Edit<L, THREdStaffDistrForm>(M::HREdit, HRHub(L::StaffDistrib),
                                         TypeCell<THREdStaffDistrForm>(0, 0, 1, 1, 500))},
           {"Edit > Human resources > Staffing targets", "the first staff type's desired ratio, 2", kStaff,
            Edit<L, THREdTargetsForm>(M::HREdit, HRHub(L::StaffTargets),
                                      TypeCell<THREdTargetsForm>(0, 0, 1, 2, 2))},
           {"Edit > Human resources > Attrition",
            "the first staff type's attrition, 12%",
            {M::HRDisplay, 8, nullptr},
            Edit<L, THREdCurAttForm>(M::HREdit, HRHub(L::Attrition),
                                     TypeCell<THREdCurAttForm>(0, 0, 1, 1, 12))},
           {"Edit > Human resources > Attrition-reducing measures",
            "measure 1: 500 more salary for every physician",
            {M::HRDisplay, 6, nullptr},
            Edit<L, THREdMeasRedAttrForm>(
                M::HREdit, HRHub(L::BottAnalMeas),
                Both<THREdMeasRedAttrForm>(TypeCell<THREdMeasRedAttrForm>(0, 0, 1, 1, 500),
                                           TypeCell<THREdMeasRedAttrForm>(0, 0, 1, 3, 100)))},
           {"Edit > Human resources > In-service training",
            "the first staff type's cost, 10% of salary",
            {M::HRDisplay, 13, nullptr},
            Edit<L, THREdInservTrainForm>(M::HREdit, HRHub(L::InservTrain),
                                          TypeCell<THREdInservTrainForm>(0, 0, 1, 2, 10))},
           // No page reads pre-service training.
           {"Edit > Human resources > Pre-service training", "the first training capacity, 40", kNoPage,
            Edit<L, THREdPreservTrainForm>(M::HREdit, HRHub(L::PreservTrain),
                                           TypeRow<THREdPreservTrainForm>(0, 0, -1, Set(40)))},
       }},
      // With the private sector included.
      {Health("Private", [] { SetHRPrivateSectIncl(1, true); }),
       {
           {"Edit > Human resources > Private sector",
            "the first private-sector input, 50",
            {M::HRDisplay, 14, nullptr},
            Edit<L, THREdPrivSectForm>(M::HREdit, HRHub(L::PrivateSect),
                                       TypeRow<THREdPrivSectForm>(0, 0, -1, Set(50)))},
       }},
  };
}

std::vector<TEditSet> EditTableTest::InfrastructureRows() {
  using L = TISEditForm;
  const TPage built{M::ISDisplay, 2, nullptr};
  // A projection has one method for its facility targets at a time. The rows for district targets
  // and for existing plans therefore run on projections calculated with method 2 and method 3,
  // while the configuration row switches the method itself by a click.
  return {
      {Health("Infra"),
       {
           {"Edit > Infrastructure > Configuration", "targets from existing plans", kFacilities,
            Edit<L, TISEdCnForm>(M::ISEdit, ISHub(L::Config), Click<TISEdCnForm>([](TISEdCnForm& e) {
                                   return e.FacilityTargRadGroup->buttons().at(2);
                                 }))},
           {"Edit > Infrastructure > Facility baseline", "hospitals, 25", kFacilities,
            Edit<L, TISEdFacilDistrForm>(M::ISEdit, ISHub(L::FacilityBaseline),
                                         TypeCell<TISEdFacilDistrForm>(0, 0, 1, 1, 25))},
           {"Edit > Infrastructure > Costs",
            "a hospital's construction cost, 1,000,000",
            {M::ISDisplay, 4, nullptr},
            Edit<L, TISEdCostsForm>(M::ISEdit, ISHub(L::Costs),
                                    TypeCell<TISEdCostsForm>(0, 0, 1, 1, 1000000))},
           {"Edit > Infrastructure > Targets based on population",
            "hospitals to build, 3 every year",
            {M::ISDisplay, 2, nullptr},
            Edit<L, TISEdTargBsdPopForm>(M::ISEdit, ISHub(L::TargsBasedOnPop),
                                         TypeRow<TISEdTargBsdPopForm>(1, 0, 1, Set(3), 3))},
           {"Edit > Infrastructure > Rehabilitation targets",
            "hospitals rehabilitated, 1 every year",
            {M::ISDisplay, 3, nullptr},
            Edit<L, TISEdRehabTargsForm>(M::ISEdit, ISHub(L::RehabTargets),
                                         TypeRow<TISEdRehabTargsForm>(1, 0, 1, Set(1), 2))},
           // No page reads the referral system's equipment.
           {"Edit > Infrastructure > Referral system", "the first equipment baseline, 12", kNoPage,
            Edit<L, TISEdRefSysForm>(M::ISEdit, ISHub(L::ReferralSystem),
                                     TypeRow<TISEdRefSysForm>(0, 0, -1, Set(12)))},
       }},
      // Facility targets from a desired number per district, and from existing plans.
      {Health("Districts", [] { SetISFacilityMethod(1, 2); }),
       {
           {"Edit > Infrastructure > Targets based on districts", "hospitals to build, 3 every year", built,
            Edit<L, TISEdTargBsdDistrForm>(M::ISEdit, ISHub(L::TargsBasedOnDistr),
                                           [](TISEdTargBsdDistrForm& e) {
                                             GridData& g = e.FacilScaleUpSheet->Data();
                                             int typed = 0;
                                             // Types 3 as text into the open cells of row 1,
                                             // beyond the fixed columns, and counts those the grid
                                             // accepts. The check below then fails if none was, as
                                             // the row would otherwise claim an edit that never
                                             // took place.
                                             for (int c = g.FixedCols(); c < g.ColCount(); ++c)
                                               if (g.CanEdit(1, c)) typed += g.CommitEdit(1, c, "3") ? 1 : 0;
                                             EXPECT_GT(typed, 0);
                                           })},
       }},
      {Health("Plans", [] { SetISFacilityMethod(1, 3); }),
       {
           {"Edit > Infrastructure > Targets based on existing plans", "hospitals planned, 30 every year",
            kFacilities,
            Edit<L, TISEdTargBsdExPlansForm>(M::ISEdit, ISHub(L::TargsBasedOnExPlans),
                                             TypeRow<TISEdTargBsdExPlansForm>(-1, 0, -1, Set(30)))},
       }},
  };
}

std::vector<TEditSet> EditTableTest::CostingBottleneckAndFiscalSpaceRows() {
  const TOpen programCosting = ByItem(M::PCEdit), bottleneck = ByItem(M::BAEdit);
  // The simplified editor opens from an item of the Display menu, not the Edit menu, so neither
  // Edit nor Reach with an Edit item fits. The action may close the window, hence the guard before
  // Close is pressed.
  const auto simplified = [](std::function<void(TFSEdEZForm&)> act) {
    return [act](TMainForm& form) {
      WhenModalOf<TFSEdEZForm>([act](TFSEdEZForm& ez) {
        QPointer<QWidget> guard(&ez);
        act(ez);
        if (guard && guard->isVisible()) ez.CloseBtn->click();
      });
      FindItem(form.Menu(M::FSDisplay), 255)->trigger();
    };
  };
  return {
      {Health("Costs"),
       {
           {"Edit > Program costing",
            "midwives trained, 20 in the first costing year",
            kProgramCosts,
            {Opened(programCosting, [] { MidwivesTrainedIn(); }), ReadOf<TPCEdPCForm>(programCosting)}},
           {"Edit > Bottleneck analysis",
            "every channel's typed baselines at 90, a first-line reduction of 50",
            kFrontiers,
            {Opened(bottleneck, [] { NationalTargetIn(); }),
             ReadOf<TBAEdBottAnalForm>(bottleneck, BottleneckShows)}},
           {"Edit > Fiscal space",
            "the GDP of every scenario adjusted to 120%",
            kGDP,
            {[](TMainForm& form) { RaiseGDPAdjustment(form); }, Reads<TFSEdFinancSpacForm>(M::FsEdit)}},
           {"Display > Fiscal space > Simplified fiscal space, Calculate", "the GDP adjusted to 130%", kGDP,
            Through<TFSEdEZForm>(simplified,
                                 [](TFSEdEZForm& ez) {
                                   ASSERT_TRUE(ez.EditPages->Pages->RequestPage(1));
                                   // The adjustment goes to 130 in columns 2 to 4 of row 3.
                                   // Calculate is pressed before Close so that the results, and
                                   // not just the assumptions, are renewed.
                                   for (int c = 2; c <= 4; ++c)
                                     ez.EditPages->Model().Assumptions().GBSetNumberRC(3, c, 130);
                                   ez.CalculateBtn->click();
                                   ez.CloseBtn->click();
                                 })},
       }},
  };
}

std::vector<TEditSet> EditTableTest::UnitCostsRows() {
  // Oral rehydration has cases in every year.
  const auto dearer = [](TMainForm& form) { DearerIngredient(form); };
  // What the ingredient editor of `name` at `level` shows.
  const auto ingredients = [](const std::string& name, int level) -> TEditAction::TLook {
    // The handler is armed by OnIngredientsOf and the menu item triggered after it. The result is
    // copied once the trigger returns, so an ingredient form that never came up gives an empty
    // list.
    return [name, level](TMainForm& form) {
      auto shows = std::make_shared<TShows>();
      OnIngredientsOf(
          name, level,
          [shows](TICEdIngrStaffForm& ingr) {
            *shows = EditorShows(ingr);
            Leave(ingr);
          },
          true);
      form.MenuAction(M::ICEdit)->trigger();
      return *shows;
    };
  };
  // The last two rows make the same change by two roads, from the costing editor and from the
  // program-areas hub. Both are read back through the costing editor, which shows that the change
  // reached the shared data and not just the window it was typed in.
  return {
      {Health("UnitCosts"),
       {
           {"Edit > Intervention costing > Hand washing with soap, community level",
            "soap, 0.20 to 0.40",
            kCostTable,
            {[](TMainForm& form) {
               // Sets soap to 0.40, twice its 0.20. The wait is armed first, and the trigger then
               // opens the editor that leads to the ingredients.
               OnIngredientsOf("Hand washing", 1, UnitCost("Soap", Set(0.4)));
               form.MenuAction(M::ICEdit)->trigger();
             },
             ingredients("Hand washing", 1)}},
           {"Edit > Intervention costing",
            "an ingredient's unit cost, 100 more",
            kCostTable,
            {dearer, ingredients("Oral rehydration", 0)}},
           {"Edit > Program areas > Intervention costing",
            "an ingredient's unit cost, 100 more",
            kCostTable,
            {Opened(FromProgramAreas(&TOQPAEdForm::IntervCostingBtn), [] { DearerIngredientIn(); }),
             ingredients("Oral rehydration", 0)}},
       }},
  };
}

}  // namespace openpages
