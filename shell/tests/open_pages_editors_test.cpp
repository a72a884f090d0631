// Every editor of every Edit item that changes a projection, and every change of the health-system core and
// of the intervention list, with a page open that reads what it changes: the page is opened from the Display
// menu, the input is changed through the real editor and OK (the launcher closed after), nothing else is
// opened or clicked, and once the window is idle the open page shows new numbers, those of the same display
// opened afterwards, without a word of being out of date. Each table row names the editor, the input and the
// page. The modules' tables run as separate tests, so that they run side by side.
//
// Not in the tables: the safe-motherhood editors (no page reads safe motherhood: its display and the
// allocation's are modal and read it when they open), the emergency-contraception editor (disabled), the
// human-resources management button (it opens nothing) and the buttons a projection's set-up disables.

#include "shell/tests/open_pages_support.h"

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
#include "shell/prj_mng_form.h"

namespace {

using namespace openpages;
using openpages::M;
using shelltest::Type;
using shelltest::WhenShown;

// One row of a table: the editor as the planner reaches it, the input changed, and a page that reads it.
struct TEditCase {
  std::string editor;
  std::string input;
  TPage page;
  std::function<void(TMainForm&)> edit;
  std::function<void(GB_TScriptedPresenter&)> expect = {};  // the messages the change is answered
};

template <typename L>
std::function<void(L&)> Press(QPushButton* L::*button) {
  return [button](L& launcher) { (launcher.*button)->click(); };
}

// Every value v of a row becomes f(v): a cut, a rise, a value where there was none.
std::function<double(double)> Times(double f) {
  return [f](double v) { return v * f; };
}
std::function<double(double)> Set(double to) {
  return [to](double) { return to; };
}
std::function<double(double)> Add(double d) {
  return [d](double v) { return v + d; };
}

// Clicks the button `which` answers (an option, a box).
template <typename E>
std::function<void(E&)> Click(std::function<QAbstractButton*(E&)> which) {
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
  return [a, b](E& editor) {
    a(editor);
    b(editor);
  };
}

class OpenPagesEditorsTest : public OpenPagesFollowTest {
protected:
  void Walk(const std::string& pjn, const std::vector<TEditCase>& cases) {
    for (const TEditCase& c : cases) {
      SCOPED_TRACE(c.editor + ": " + c.input);
      Follow(pjn, c.page, c.edit, c.expect);
    }
  }

  // A projection of model country A (2001), 2020 to 2040, with the modules `others`.
  std::string Model(const std::string& base, std::initializer_list<int> others,
                    const std::function<void()>& prepare = {}) {
    return MakeCalculatedProjection(base, 2001, others, 2020, 2040, prepare);
  }
};

const TPage kTotalPopulation{M::QmDisplay, 1, nullptr};

// ---- Demography and the projection --------------------------------------------------------------------

TEST_F(OpenPagesEditorsTest, Demography) {
  const std::string pjn = Model("Demog", {});
  Walk(pjn, {
                {"Edit > Projection", "the final year, 2040 to 2035", kTotalPopulation,
                 [](TMainForm& form) {
                   WhenModalOf<TPrjMngForm>([](TPrjMngForm& manager) {
                     manager.FinalYrEd->setFocus();
                     manager.FinalYrEd->selectAll();
                     QTest::keyClicks(manager.FinalYrEd, "2035");
                     manager.OkBtn->click();
                   });
                   form.MenuAction(M::PrjEdit)->trigger();
                 }},
                {"Edit > Demography > Demography", "total fertility, every year 20% lower", kTotalPopulation,
                 Edit<TQMEditForm, TQmEdDemForm>(M::QmEdit, Press(&TQMEditForm::DemBtn),
                                                 TypeRow<TQmEdDemForm>(1, 0, 1, Times(0.8)))},
                {"Edit > Demography > Demography", "male life expectancy, every year 5 years more",
                 kTotalPopulation,
                 Edit<TQMEditForm, TQmEdDemForm>(M::QmEdit, Press(&TQMEditForm::DemBtn),
                                                 TypeRow<TQmEdDemForm>(4, 0, 1, Add(5)))},
            });
}

// ---- Family planning -------------------------------------------------------------------------------------

TEST_F(OpenPagesEditorsTest, FamilyPlanning) {
  const std::string pjn = Model("Family", {GB_ModFamilyPlanning});
  const TPage prevalence{M::VKDisplay, 202, nullptr};
  Walk(pjn,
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
       });
}

// ---- AIDS impact -----------------------------------------------------------------------------------------

TEST_F(OpenPagesEditorsTest, AIDSImpact) {
  const std::string pjn = MakeCalculatedProjection("Aids", 566, {GB_ModAIDSImpact}, 2020, 2040, [] {
    SetQMPrevIncID(1, 1);
    for (int t = 1; t <= GetQMFinalIndex(1); ++t) {
      SetQMIncidenceInput(1, t, t < 10 ? 0.2 * t : 1.5);
      SetQMHAART(1, t, std::min(80.0, 4.0 * t));
      SetQMHAARTPerNum(1, t, 1);
      SetZRFirstLineARTDrugs(1, t, 120);
    }
  });
  const TPage firstLine{M::ZRDisplay, 143, nullptr};
  const auto epidemiology = Edit<TZrEditFm, TQmEdAidsForm>(M::ZREdit, Press(&TZrEditFm::EpidemiologyBtn),
                                                           TypeRow<TQmEdAidsForm>(0, 0, 1, Times(0.5)));
  Walk(pjn,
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
       });
}

// ---- Population impact -----------------------------------------------------------------------------------

TEST_F(OpenPagesEditorsTest, PopulationImpact) {
  const std::string pjn = MakeCalculatedProjection("Impact", 2001, {GB_ModPopImpact}, 2000, 2050, [] {
    const float health[] = {1000, 500, 250, 125, 100, 2.5f};
    for (int v = 1; v <= 6; ++v)
      for (int y = 1; y <= 51; ++y) SetXWVarData(1, 3, v, y, health[v - 1]);
  });
  const auto sector = [](int sector, int row, int id, double value, const char* input) {
    return TEditCase{"Edit > Population impact > a sector, Edit", input, TPage{M::XWDisplay, id, nullptr},
                     [sector, row, value](TMainForm& form) {
                       WhenShown<TXWEditFm>([sector, row, value](TXWEditFm& launcher) {
                         launcher.SecListBox->setCurrentRow(sector);
                         WhenShown<TXweditXwfm>([&launcher, row, value](TXweditXwfm& editor) {
                           TypeRow<TXweditXwfm>(-1, 0, row, Set(value))(editor);
                           editor.OkBtn->click();
                           launcher.CloseBtn->click();
                         });
                         launcher.EditBtn->click();
                       });
                       form.MenuAction(M::XwEdit)->trigger();
                     }};
  };
  Walk(pjn, {
                sector(0, 2, 101, 80, "economy: labour force participation of men 15-64, 80%"),
                sector(1, 3, 202, 90, "education: primary school enrolment ratio, 90%"),
                sector(2, 1, 301, 800, "health: people per doctor, 800"),
                sector(4, 1, 501, 5, "agriculture: arable land, 5 million hectares"),
            });
}

// ---- PMTCT -----------------------------------------------------------------------------------------------

TEST_F(OpenPagesEditorsTest, PMTCT) {
  const std::string pjn = PMTCT("Pmtct");
  const TPage infections{M::MTDisplay, 19,
                         [](QDialog& d) { dynamic_cast<TMTCNForm&>(d).CtypeRadioGroup->button(5)->click(); }};
  Walk(pjn,
       {
           {"Edit > PMTCT > Years of the PMTCT data", "the last year, one earlier", infections,
            Edit<TMtEditFm, Tmtconfigfm>(M::MTEdit, Press(&TMtEditFm::ConfigBtn),
                                         Choose<Tmtconfigfm>([](Tmtconfigfm& e) { return e.LsYrCB; }, -2))},
           {"Edit > PMTCT > Context inputs", "births in the programme area, 100 to 60%", infections,
            Edit<TMtEditFm, TMtedctForm>(M::MTEdit, Press(&TMtEditFm::ContextBtn),
                                         TypeRow<TMtedctForm>(0, 0, 1, Set(60)))},
           {"Edit > PMTCT > Policy inputs", "counselled women tested, 40%", infections,
            [](TMainForm& form) { LessTesting(form); }},
           {"Edit > PMTCT > Transmission inputs", "transmission with no treatment, 0.20 to 0.30", infections,
            Edit<TMtEditFm, TMtedTrForm>(M::MTEdit, Press(&TMtEditFm::EpoBtn),
                                         TypeRow<TMtedTrForm>(1, 0, 8, Add(0.1)))},
       });
}

// ---- HIV vaccine -----------------------------------------------------------------------------------------

TEST_F(OpenPagesEditorsTest, HIVVaccine) {
  const std::string pjn = MakeCalculatedProjection("Vaccine", 566, {GB_ModHIVVaccine}, 2000, 2030, [] {
    hvtest::FillTypicalInputs(1);
    for (int y = 1; y <= 31; ++y) {
      SetHVNumPart(1, 3, y, 2);
      SetHVIntCoverage(1, 1, y, 20);  // mass media reaches a fifth of the population
    }
  });
  const TPage summary{M::HVDisplay, 28, nullptr};
  using L = THVedform;
  Walk(pjn, {
                {"Edit > HIV vaccine > Configuration", "four risk groups", summary,
                 Edit<L, THVedcfgfm>(M::HVEdit, Press(&L::ConfigBtn), Click<THVedcfgfm>([](THVedcfgfm& e) {
                                       return e.findChildren<QRadioButton*>().at(1);
                                     }))},
                {"Edit > HIV vaccine > Epidemiology", "the first epidemiology input, doubled", summary,
                 Edit<L, THVEditEpidForm>(M::HVEdit, Press(&L::Epidemiologybtn),
                                          TypeRow<THVEditEpidForm>(0, 0, 1, Times(2)))},
                {"Edit > HIV vaccine > Behaviour", "partners of the third group, 4", summary,
                 Edit<L, THVEditBehavForm>(M::HVEdit, Press(&L::Behaviorbtn),
                                           TypeRow<THVEditBehavForm>(3, 0, 3, Set(4)))},
                {"Edit > HIV vaccine > Behaviour interventions", "condom provision, 50%", summary,
                 Edit<L, THVEditBehavInterForm>(M::HVEdit, Press(&L::BehaviorIntBtn),
                                                TypeRow<THVEditBehavInterForm>(0, 0, 5, Set(50)))},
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
            });
}

// ---- Child survival --------------------------------------------------------------------------------------

// Child survival's editors in the expert mode: `press` on the hub opens the editor E, which gets `change`.
template <typename E>
std::function<void(TMainForm&)> Expert(QPushButton* TCSEditFm::*button, std::function<void(E&)> change) {
  return [button, change](TMainForm& form) {
    WhenModalOf<TZuRNModeForm>([](TZuRNModeForm& mode) {
      mode.ExpertModeBtn->click();
      mode.OkBtn->click();
    });
    Edit<TCSEditFm, E>(M::CSEdit, Press(button), change)(form);
  };
}

// The effectiveness editors, one level deeper.
template <typename E>
std::function<void(TMainForm&)> Effectiveness(QPushButton* TCSEditEffFm::*button,
                                              std::function<void(E&)> change) {
  return Expert<TCSEditEffFm>(&TCSEditFm::EffectivenessBtn, [button, change](TCSEditEffFm& effects) {
    auto reached = std::make_shared<bool>(false);
    WhenModalOf<E>([change, reached](E& editor) {
      *reached = true;
      change(editor);
      Dismiss(editor, 1426);
    });
    (effects.*button)->click();
    EXPECT_TRUE(*reached);
  });
}

TEST_F(OpenPagesEditorsTest, ChildSurvival) {
  const std::string pjn = MakeCalculatedProjection("Child", 2001, {GB_ModChildSurvival}, 2010, 2030, [] {
    SetCSCovBYIndex(1, 1);
    SetCSImpactBYIndex(1, 6);
    // The vaccines start from 40%, so that what they save counts too.
    for (int i = 53; i <= 57; ++i)
      for (int a = 0; a <= 5; ++a) SetCSCoverage(1, i, a, 1, 40);
    // Every intervention's coverage rises to 90% by the final year, so that what it saves counts.
    std::vector<CS_TIntervCoverageObj> targets(75);
    std::vector<const CS_TIntervCoverageObj*> list;
    for (int i = 1; i <= 75; ++i) {
      targets[static_cast<size_t>(i - 1)].intID = i;
      targets[static_cast<size_t>(i - 1)].toYrCov = 90;
      list.push_back(&targets[static_cast<size_t>(i - 1)]);
    }
    CSSetCoverageTargets(1, 1, GetCSFinalIndex(1), list);
  });
  const auto table = [](QDialog& d) { dynamic_cast<TCSCNForm&>(d).CtypeRadioGroup()->button(0)->click(); };
  const TPage u5mr{M::CSDisplay, 14, table}, nmr{M::CSDisplay, 12, table};
  Walk(
      pjn,
      {
          {"Edit > Child survival > Configuration", "the base year of the coverage, three years later", u5mr,
           Expert<TCSedcnfm>(&TCSEditFm::ConfigureBtn,
                             Choose<TCSedcnfm>([](TCSedcnfm& e) { return e.BYCovCB; }, 3))},
          {"Edit > Child survival > Coverage", "vitamin A supplementation, 95%", u5mr,
           Expert<TCSedCovForm>(&TCSEditFm::CoverageBtn,
                                [](TCSedCovForm& cov) {
                                  ASSERT_TRUE(cov.PageControl1->RequestPage(CS_TCoverageEditor::pgPrevent));
                                  CS_TCoverageSheet& sheet = cov.Model().PrevSheet;
                                  for (int y = 2; y <= GetCSFinalIndex(1); ++y)
                                    sheet.GBSetNumberRC(sheet.RowOf(47), y - GetCSCovBYIndex(1) + 1, 95);
                                })},
          {"Edit > Child survival > Health status, mortality and economic status",
           "the under-five mortality rate, 20 more", u5mr,
           Expert<TCSedHSDform>(&TCSEditFm::HealthStatDeathsBtn, TypeRow<TCSedHSDform>(1, 0, 1, Add(20), 3))},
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
           {M::CSDisplay, 6,
            [](QDialog& d) { dynamic_cast<TCSCNForm&>(d).CtypeRadioGroup()->button(0)->click(); }},
           Effectiveness<TCSedMatEffForm>(&TCSEditEffFm::MaternalEfficacyBtn,
                                          TypeCell<TCSedMatEffForm>(1, 0, 3, 1, 0.1))},
          // The model country gives the vaccines no effects of their own: a measles effect that grows with
          // the coverage, which rises from 40%, is typed in.
          {"Edit > Child survival > Effectiveness > Effects of vaccines",
           "the measles vaccine's effects at 12-23 months, 0.05 to 0.5 by coverage", u5mr,
           Effectiveness<TCSEdVaccEffForm>(&TCSEditEffFm::DetVaccEffectBtn,
                                           [](TCSEdVaccEffForm& editor) {
                                             for (int c = 1; c <= 10; ++c)
                                               TypeCell<TCSEdVaccEffForm>(1, 0, 4, c, 0.05 * c)(editor);
                                           })},
          {"Edit > Child survival > Effectiveness > Effects of interventions on nutrition",
           "the first effect on stunting, halved",
           {M::CSDisplay, 16,
            [](QDialog& d) { dynamic_cast<TCSCNForm&>(d).CtypeRadioGroup()->button(0)->click(); }},
           Effectiveness<TCSedEffNutForm>(&TCSEditEffFm::EffNutritionBtn,
                                          TypeRow<TCSedEffNutForm>(1, 0, -1, Times(0.5)))},
          {"Edit > Child survival > Effectiveness > Effects of nutrition on mortality",
           "the relative risk of the first degree of stunting, 1 more", u5mr,
           Effectiveness<TCSedNutrMortForm>(&TCSEditEffFm::ImpNutritionBtn,
                                            TypeRow<TCSedNutrMortForm>(0, 0, 4, Add(1)))},
          {"Edit > Child survival > Quick entry (with the transfer)", "vitamin A supplementation, 97%", u5mr,
           [](TMainForm& form) {
             WhenModalOf<TZuRNModeForm>([](TZuRNModeForm& mode) {
               WhenModalOf<TCSedEZZuRNForm>([](TCSedEZZuRNForm& quick) {
                 CS_TEZCoverageSheet& sheet = quick.Model().Sheet;
                 const int r = sheet.RowOf(47);
                 if (!sheet.Ticked(r)) quick.Model().Grid.UserToggleCheckBox(r, 1);
                 Type(*quick.EZCoverageSheet, r, 3, QStringLiteral("97"));
                 if (!quick.TransferCovCB->isChecked()) quick.TransferCovCB->click();
                 quick.CloseBtn->click();
               });
               mode.EasyZuRNBtn->click();
               mode.OkBtn->click();
             });
             form.MenuAction(M::CSEdit)->trigger();
           }},
      });
}

// ---- The health-system modules ---------------------------------------------------------------------------

class OpenPagesHealthSystemTest : public OpenPagesEditorsTest {
protected:
  // Model country A with every health-system module and child survival, the core configured, every
  // intervention active, the bottleneck analysis completed, facilities, staff with salaries and fiscal
  // scenarios entered; then `then`.
  std::string Health(const std::string& base, const std::function<void()>& then = {}) {
    return MakeCalculatedProjection(base, 2001,
                                    {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModChildSurvival,
                                     GB_ModInterventionCosting, GB_ModBottleneck, GB_ModHumanResources,
                                     GB_ModInfrastructure, GB_ModProgramCosting, GB_ModFiscalSpace},
                                    2020, 2040, [then] {
                                      HealthSystemEntered();
                                      if (then) then();
                                    });
  }
};

const TPage kFrontiers{M::BADisplay, 13, nullptr};
const TPage kCasesCovered{
    M::ICDisplay, 1, [](QDialog& d) { dynamic_cast<TICCnForm&>(d).ChartTypeRadioGroup->button(2)->click(); }};
const TPage kSalaries{M::HRDisplay, 5, nullptr};
const TPage kStaff{M::HRDisplay, 1, nullptr};
const TPage kFacilities{M::ISDisplay, 1, nullptr};
const TPage kProgramCosts{M::PCDisplay, 1, nullptr};
const TPage kGDP{M::FSDisplay, 1,
                 [](QDialog& d) { dynamic_cast<TFSCnForm&>(d).ChartTypeRadGrp->button(5)->click(); }};

// The core's configuration editor: `change` on it, then Close.
std::function<void(TMainForm&)> Core(std::function<void(TOQEdCnForm&)> change) {
  return Edit<TOQEdCnForm, TOQEdCnForm>(M::OQEdit, {}, change);
}

// The intervention named `name` ticked or unticked in the selection of interventions.
std::function<void(TOQEdCnForm&)> ToggleIntervention(const std::string& name) {
  return [name](TOQEdCnForm& editor) {
    bool found = false;
    WhenModalOf<TOQEdIntervAreaSelectForm>([name, &found](TOQEdIntervAreaSelectForm& select) {
      GridData& g = select.View->Data();
      for (int r = 1; r < g.RowCount() && !found; ++r)
        if (select.Sheet()->RowId[r] > 0 && g.Cell(r, 0).find(name) != std::string::npos) {
          found = true;
          g.UserToggleCheckBox(r, 1);
        }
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
    if (useDefault && (editor.*useDefault)->isChecked()) (editor.*useDefault)->click();
    WhenModalOf<plat::qt::TGBListBoxForm>([name](plat::qt::TGBListBoxForm& list) {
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

TEST_F(OpenPagesHealthSystemTest, CoreAndInterventionList) {
  const std::string pjn = Health("Core");
  const auto fetal = Core(ToggleIntervention("Fetal growth restriction"));
  const auto years = Core(Choose<TOQEdCnForm>([](TOQEdCnForm& e) { return e.FinalYrCostingComboBox; }, 5));
  Walk(pjn, {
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
                {"Edit > Health system core > the final costing year", "2025", kProgramCosts, years},
                {"Edit > Health system core > the final health-system year", "ten years earlier", kGDP,
                 Core(Choose<TOQEdCnForm>([](TOQEdCnForm& e) { return e.FinalYrHealthSysComboBox; }, 10))},
                {"Edit > Health system core > the final health-system year", "ten years earlier", kStaff,
                 Core(Choose<TOQEdCnForm>([](TOQEdCnForm& e) { return e.FinalYrHealthSysComboBox; }, 10))},
                {"Edit > Health system core > Regions", "two regions, 60 and 40%, analysed by region", kStaff,
                 Core([](TOQEdCnForm& editor) {
                   WhenModalOf<plat::qt::TGBListBoxForm>([](plat::qt::TGBListBoxForm& list) {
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
                     const double shares[] = {60, 40};
                     for (int r = 1; r <= 2; ++r) {
                       regional.PopSheet()->GBSetNumberRC(r, 1, shares[r - 1]);
                       regional.PopSheet()->GBSetNumberRC(r, 3, shares[r - 1]);
                     }
                     regional.PopSheet()->ReCalcGrid();
                     regional.OkBtn->click();
                   });
                   editor.EditRegDistrInfoBtn->click();
                   editor.ByRegionRadio->click();
                   WhenModalOf<TOQEdRegSelForm>([](TOQEdRegSelForm& sel) {
                     for (int r = 1; r <= 2; ++r) sel.View->Data().SetChecked(r, 1, true);
                     sel.OkBtn->click();
                   });
                   editor.SelectRegionsBtn->click();
                 })},
            });
}

TEST_F(OpenPagesHealthSystemTest, ProgramAreas) {
  const std::string pjn = Health("Areas");
  using L = TOQPAEdForm;
  Walk(pjn,
       {
           {"Edit > Program areas > Population in need", "every population in need halved", kCasesCovered,
            Edit<L, TICEdPopInNeedForm>(M::PAEdit, Press(&L::PopInNeedBtn),
                                        [](TICEdPopInNeedForm& need) {
                                          IC_TPopulationInNeedSheet& s = *need.Sheet();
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
               config.DelivChanLevComboBox->setCurrentIndex(1);  // primary care
             }},
            Edit<L, TICEdDelivChanForm>(M::PAEdit, Press(&L::DelivChanBtn),
                                        [](TICEdDelivChanForm& e) {
                                          // Oral rehydration (of the programme area shown): 80% at community
                                          // level, 20% in primary care, now and in the target year.
                                          GridData* g = TableShown(e, 0);
                                          int r = 0;
                                          for (int q = 1; g && q < g->RowCount() && r == 0; ++q)
                                            if (g->Cell(q, 0).find("Oral rehydration") != std::string::npos)
                                              r = q;
                                          ASSERT_GT(r, 0);
                                          for (int c : {1, 2})
                                            TypeCell<TICEdDelivChanForm>(-1, 0, r, c, 80)(e);
                                          for (int c : {3, 4})
                                            TypeCell<TICEdDelivChanForm>(-1, 0, r, c, 20)(e);
                                        })},
           {"Edit > Program areas > Intervention costing",
            "an ingredient's unit cost, 100 more",
            {M::ICDisplay, 3,
             [](QDialog& d) { dynamic_cast<TICCnForm&>(d).ChartTypeRadioGroup->button(2)->click(); }},
            [](TMainForm& form) {
              WhenModalOf<L>([](L& hub) {
                DearerIngredientIn();
                hub.IntervCostingBtn->click();
                hub.CloseBtn->click();
              });
              form.MenuAction(M::PAEdit)->trigger();
            }},
           {"Edit > Program areas > Program costing", "midwives trained, 20 in the first costing year",
            kProgramCosts,
            [](TMainForm& form) {
              WhenModalOf<L>([](L& hub) {
                MidwivesTrainedIn();
                hub.ProgramCostingBtn->click();
                hub.CloseBtn->click();
              });
              form.MenuAction(M::PAEdit)->trigger();
            }},
           {"Edit > Program areas > Bottleneck analysis", "every channel's typed baselines at 90, a first-line reduction of 50",
            kFrontiers,
            [](TMainForm& form) {
              WhenModalOf<L>([](L& hub) {
                NationalTargetIn();
                hub.BottleAnalysBtn->click();
                hub.CloseBtn->click();
              });
              form.MenuAction(M::PAEdit)->trigger();
            }},
       });
}

TEST_F(OpenPagesHealthSystemTest, HumanResources) {
  const std::string pjn = Health("Staff");
  using L = THREditFm;
  const auto hub = [](L::TForm f) { return [f](L& h) { h.Buttons[f]->click(); }; };
  Walk(
      pjn,
      {
          {"Edit > Human resources > Configuration", "staffing by facility standards", kStaff,
           Edit<L, THREdPmForm>(M::HREdit, hub(L::Config),
                                Click<THREdPmForm>([](THREdPmForm& e) { return e.Staffing[1]; }))},
          {"Edit > Human resources > Staff salaries and benefits", "the first staff type's salary, 4200",
           kSalaries,
           Edit<L, THREdStaffSalForm>(M::HREdit, hub(L::StaffSalaries),
                                      TypeCell<THREdStaffSalForm>(0, 0, 1, 1, 4200))},
          {"Edit > Human resources > Staff distribution",
           "the first staff type's base-year staff, 500",
           {M::HRDisplay, 9, nullptr},
           Edit<L, THREdStaffDistrForm>(M::HREdit, hub(L::StaffDistrib),
                                        TypeCell<THREdStaffDistrForm>(0, 0, 1, 1, 500))},
          {"Edit > Human resources > Staffing targets", "the first staff type's desired ratio, 2", kStaff,
           Edit<L, THREdTargetsForm>(M::HREdit, hub(L::StaffTargets),
                                     TypeCell<THREdTargetsForm>(0, 0, 1, 2, 2))},
          {"Edit > Human resources > Attrition",
           "the first staff type's attrition, 12%",
           {M::HRDisplay, 8, nullptr},
           Edit<L, THREdCurAttForm>(M::HREdit, hub(L::Attrition), TypeCell<THREdCurAttForm>(0, 0, 1, 1, 12))},
          {"Edit > Human resources > Attrition-reducing measures",
           "measure 1: 500 more salary for every physician",
           {M::HRDisplay, 6, nullptr},
           Edit<L, THREdMeasRedAttrForm>(
               M::HREdit, hub(L::BottAnalMeas),
               Both<THREdMeasRedAttrForm>(TypeCell<THREdMeasRedAttrForm>(0, 0, 1, 1, 500),
                                          TypeCell<THREdMeasRedAttrForm>(0, 0, 1, 3, 100)))},
          {"Edit > Human resources > In-service training",
           "the first staff type's cost, 10% of salary",
           {M::HRDisplay, 13, nullptr},
           Edit<L, THREdInservTrainForm>(M::HREdit, hub(L::InservTrain),
                                         TypeCell<THREdInservTrainForm>(0, 0, 1, 2, 10))},
      });
  // With the private sector included.
  Walk(Health("Private", [] { SetHRPrivateSectIncl(1, true); }),
       {
           {"Edit > Human resources > Private sector",
            "the first private-sector input, 50",
            {M::HRDisplay, 14, nullptr},
            Edit<L, THREdPrivSectForm>(M::HREdit, hub(L::PrivateSect),
                                       TypeRow<THREdPrivSectForm>(0, 0, -1, Set(50)))},
       });
}

TEST_F(OpenPagesHealthSystemTest, Infrastructure) {
  const std::string pjn = Health("Infra");
  using L = TISEditForm;
  const auto hub = [](L::TEditor e) { return [e](L& h) { h.Buttons[e]->click(); }; };
  Walk(pjn,
       {
           {"Edit > Infrastructure > Configuration", "targets from existing plans", kFacilities,
            Edit<L, TISEdCnForm>(M::ISEdit, hub(L::Config), Click<TISEdCnForm>([](TISEdCnForm& e) {
                                   return e.FacilityTargRadGroup->buttons().at(2);
                                 }))},
           {"Edit > Infrastructure > Facility baseline", "hospitals, 25", kFacilities,
            Edit<L, TISEdFacilDistrForm>(M::ISEdit, hub(L::FacilityBaseline),
                                         TypeCell<TISEdFacilDistrForm>(0, 0, 1, 1, 25))},
           {"Edit > Infrastructure > Costs",
            "a hospital's construction cost, 1,000,000",
            {M::ISDisplay, 4, nullptr},
            Edit<L, TISEdCostsForm>(M::ISEdit, hub(L::Costs), TypeCell<TISEdCostsForm>(0, 0, 1, 1, 1000000))},
           {"Edit > Infrastructure > Targets based on population",
            "hospitals to build, 3 every year",
            {M::ISDisplay, 2, nullptr},
            Edit<L, TISEdTargBsdPopForm>(M::ISEdit, hub(L::TargsBasedOnPop),
                                         TypeRow<TISEdTargBsdPopForm>(1, 0, 1, Set(3), 3))},
           {"Edit > Infrastructure > Rehabilitation targets",
            "hospitals rehabilitated, 1 every year",
            {M::ISDisplay, 3, nullptr},
            Edit<L, TISEdRehabTargsForm>(M::ISEdit, hub(L::RehabTargets),
                                         TypeRow<TISEdRehabTargsForm>(1, 0, 1, Set(1), 2))},
       });
  // Facility targets from a desired number per district, and from existing plans.
  const TPage built{M::ISDisplay, 2, nullptr};
  Walk(Health("Districts", [] { SetISFacilityMethod(1, 2); }),
       {
           {"Edit > Infrastructure > Targets based on districts", "hospitals to build, 3 every year", built,
            Edit<L, TISEdTargBsdDistrForm>(M::ISEdit, hub(L::TargsBasedOnDistr),
                                           [](TISEdTargBsdDistrForm& e) {
                                             GridData& g = e.FacilScaleUpSheet->Data();
                                             int typed = 0;
                                             for (int c = g.FixedCols(); c < g.ColCount(); ++c)
                                               if (g.CanEdit(1, c)) typed += g.CommitEdit(1, c, "3") ? 1 : 0;
                                             EXPECT_GT(typed, 0);
                                           })},
       });
  Walk(Health("Plans", [] { SetISFacilityMethod(1, 3); }),
       {
           {"Edit > Infrastructure > Targets based on existing plans", "hospitals planned, 30 every year",
            kFacilities,
            Edit<L, TISEdTargBsdExPlansForm>(M::ISEdit, hub(L::TargsBasedOnExPlans),
                                             TypeRow<TISEdTargBsdExPlansForm>(-1, 0, -1, Set(30)))},
       });
}

TEST_F(OpenPagesHealthSystemTest, CostingBottleneckAndFiscalSpace) {
  const std::string pjn = Health("Costs");
  Walk(pjn,
       {
           {"Edit > Intervention costing",
            "an ingredient's unit cost, 100 more",
            {M::ICDisplay, 3,
             [](QDialog& d) { dynamic_cast<TICCnForm&>(d).ChartTypeRadioGroup->button(2)->click(); }},
            [](TMainForm& form) { DearerIngredient(form); }},
           {"Edit > Program costing", "midwives trained, 20 in the first costing year", kProgramCosts,
            [](TMainForm& form) {
              MidwivesTrainedIn();
              form.MenuAction(M::PCEdit)->trigger();
            }},
           {"Edit > Bottleneck analysis", "every channel's typed baselines at 90, a first-line reduction of 50", kFrontiers,
            [](TMainForm& form) {
              NationalTargetIn();
              form.MenuAction(M::BAEdit)->trigger();
            }},
           {"Edit > Fiscal space", "the GDP of every scenario adjusted to 120%", kGDP,
            [](TMainForm& form) { RaiseGDPAdjustment(form); }},
           {"Display > Fiscal space > Simplified fiscal space, Calculate", "the GDP adjusted to 130%", kGDP,
            [](TMainForm& form) {
              WhenModalOf<TFSEdEZForm>([](TFSEdEZForm& simplified) {
                ASSERT_TRUE(simplified.EditPages->Pages->RequestPage(1));
                for (int c = 2; c <= 4; ++c)
                  simplified.EditPages->Model().Assumptions().GBSetNumberRC(3, c, 130);
                simplified.CalculateBtn->click();
                simplified.CloseBtn->click();
              });
              FindItem(form.Menu(M::FSDisplay), 255)->trigger();
            }},
       });
}

}  // namespace
