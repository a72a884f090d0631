// Open display pages follow the planner's changes, in the real main window offscreen, the planner's way:
// nothing is opened between the change and the look at the page. For every kind of display page of every
// module: a display opened as a page, an input of its module changed through the module's editor and OK
// (or a modal display's OK), and once the window is idle again the page shows new numbers, those of the
// same display opened afterwards. A page of another projection is left as it is. The child-survival quick
// entry's comparison projection reaches no page. Closing a projection leaves the pages of the others
// showing them, and only a page left without a projection says so.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "framework/presenters.h"
#include "modules/aidsimpact/editors/zr_edit_form.h"
#include "modules/aidsimpact/editors/zr_editor_forms.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/displays/mt_ds_forms.h"
#include "modules/aidsimpact/pmtct/editors/mt_ed_forms.h"
#include "modules/aidsimpact/pmtct/sheets/mt_editors.h"
#include "modules/childsurvival/displays/cs_cn_form.h"
#include "modules/childsurvival/editors/cs_cov_form.h"
#include "modules/childsurvival/editors/cs_ed_forms.h"
#include "modules/childsurvival/editors/cs_ez_form.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/demography/editors/qm_ed_dem_form.h"
#include "modules/demography/editors/qm_edit_form.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/sheets/qm_edit_dem.h"
#include "modules/familyplanning/editors/vk_ed_vk_form.h"
#include "modules/familyplanning/editors/vk_edit_form.h"
#include "modules/familyplanning/engine/tests/vk_country.h"
#include "modules/healthsystem/bottleneck/ba_data.h"
#include "modules/healthsystem/bottleneck/forms/ba_forms.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/editors/oq_forms.h"
#include "modules/healthsystem/fiscalspace/forms/fs_forms.h"
#include "modules/healthsystem/fiscalspace/fs_data.h"
#include "modules/healthsystem/humanresources/forms/hr_forms.h"
#include "modules/healthsystem/infrastructure/editors/is_ed_forms.h"
#include "modules/healthsystem/infrastructure/is_data.h"
#include "modules/healthsystem/interventioncosting/forms/ic_forms.h"
#include "modules/healthsystem/interventioncosting/ic_data.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "modules/healthsystem/programcosting/forms/pc_forms.h"
#include "modules/hivvaccine/data/hv_accessors.h"
#include "modules/hivvaccine/editors/hv_ed_forms.h"
#include "modules/hivvaccine/engine/tests/hv_stub_demography.h"
#include "modules/hivvaccine/sheets/hv_editors.h"
#include "modules/populationimpact/data/xw_data.h"
#include "modules/populationimpact/editors/xw_ed_forms.h"
#include "modules/safemotherhood/allocation/jy_data.h"
#include "modules/safemotherhood/allocation/ui/jy_ds_forms.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "platform/core/clock.h"
#include "shell/main_form.h"
#include "shell/tests/costing_configuration.h"
#include "shell/tests/display_test_support.h"
#include "shell/tests/modal_helpers.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/list_box_form.h"
#include "ui/page_control.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

namespace {

using M = TMenuId;
using shelltest::Type;
using shelltest::WhenShown;

// The item carrying display id `id` anywhere in a Display submenu (in a group or not).
QAction* FindItem(QMenu* menu, int id) {
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    if (QMenu* sub = a->menu()) {
      if (QAction* found = FindItem(sub, id)) return found;
    } else if (a->data().toInt() == id) {
      return a;
    }
  }
  return nullptr;
}

// Answers the configuration dialog a display's menu item shows: `configure`, then its OK button. A message
// box is a surprise: noted and closed.
class ConfigAnswer {
public:
  explicit ConfigAnswer(std::function<void(QDialog&)> configure) : configure_(std::move(configure)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        surprises.push_back(box->text().toStdString());
        box->close();
        return;
      }
      ++configured;
      if (configure_) configure_(*dialog);
      for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isVisible() && b->text() == plat::qt::ToQString(GetStr(1426))) {
          b->click();
          return;
        }
      dialog->accept();
    });
    timer_.start(5);
  }
  int configured = 0;
  std::vector<std::string> surprises;

private:
  std::function<void(QDialog&)> configure_;
  QTimer timer_;
};

// The main window's event loop runs once, as it does when the editor has closed.
void Idle() {
  QCoreApplication::processEvents();
}

// The shape of what a page shows: the rows and columns of its visible tables, the series and points of its
// visible charts.
std::vector<std::pair<int, int>> Shape(QWidget* page) {
  std::vector<std::pair<int, int>> shape;
  for (auto* grid : page->findChildren<plat::qt::GridView*>())
    if (grid->isVisibleTo(page)) shape.emplace_back(grid->Data().RowCount(), grid->Data().ColCount());
  for (auto* chart : page->findChildren<plat::qt::ChartView*>())
    if (chart->isVisibleTo(page))
      shape.emplace_back(chart->Control().Data.Subsets(), chart->Control().Data.Points());
  return shape;
}

// What a page shows: the text of its visible tables and the values of its visible charts.
std::vector<std::string> Shown(QWidget* page) {
  std::vector<std::string> shown;
  for (auto* grid : page->findChildren<plat::qt::GridView*>())
    if (grid->isVisibleTo(page)) shown.push_back(grid->Data().CellsText());
  for (auto* chart : page->findChildren<plat::qt::ChartView*>()) {
    if (!chart->isVisibleTo(page)) continue;
    const ChartData& d = chart->Control().Data;
    std::string values = d.MainTitle + ":";
    for (int s = 0; s < d.Subsets(); ++s)
      for (int p = 0; p < d.Points(); ++p) values += " " + std::to_string(d.Value(s, p));
    shown.push_back(values);
  }
  return shown;
}

struct TDisplayKind {
  std::string name;
  std::function<std::string()> make;  // the projection file
  M display;
  int id;
  std::function<void(QDialog&)> configure;
  std::function<void(TMainForm&)> edit;  // an input changed through the module's editor
};

class OpenPagesFollowTest : public DisplayShellTest {
protected:
  OpenPagesFollowTest() {
    // Nobody is asked whether to calculate: the displays calculate what is not valid.
    folders.Root().WriteFile("settings/HALVORIN.INI",
                             "[GB_SETTINGS]\r\nStartupScreen=0\r\nSampFilesDialogFlag=0\r\nReproject=0\r\n");
  }

  // Opens display `id` of Display submenu `menu`; answers the page it adds, or null.
  static QWidget* Open(TMainForm& form, M menu, int id, const std::function<void(QDialog&)>& configure) {
    QAction* item = FindItem(form.Menu(menu), id);
    EXPECT_NE(item, nullptr) << id;
    if (!item) return nullptr;
    const int pages = form.Pager()->count();
    {
      ConfigAnswer answer(configure);
      item->trigger();
      EXPECT_TRUE(answer.surprises.empty()) << answer.surprises.front();
    }
    QCoreApplication::processEvents();
    if (form.Pager()->count() != pages + 1) return nullptr;
    return form.Pager()->currentWidget();
  }

  void Walk(const TDisplayKind& kind) {
    SCOPED_TRACE(kind.name);
    const std::string pjn = kind.make();
    const std::unique_ptr<TOpenWindow> window = OpenWindow(pjn);
    TMainForm& form = window->form;
    GB_TScriptedPresenter& presenter = window->presenter;
    ASSERT_EQ(GetGBFinalProj(), 1);

    QPointer<QWidget> first = Open(form, kind.display, kind.id, kind.configure);
    ASSERT_FALSE(first.isNull());
    const std::vector<std::string> before = Shown(first);
    ASSERT_FALSE(before.empty());
    kind.edit(form);
    Idle();
    EXPECT_TRUE(IsProjectionChanged(1));
    ASSERT_FALSE(first.isNull());
    const std::vector<std::string> after = Shown(first);
    EXPECT_NE(after, before) << "the open page did not follow the change";
    EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(first))
        << plat::qt::DisplayPageOutOfDate(first).toStdString();
    // The same display opened now shows what the open page shows.
    QPointer<QWidget> last = Open(form, kind.display, kind.id, kind.configure);
    ASSERT_FALSE(last.isNull());
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->metaObject()->className(), last->metaObject()->className());
    EXPECT_EQ(Shown(last), after);
    EXPECT_EQ(Shown(first), after);
    EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();

    form.MenuAction(M::CloseAll1)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The health-system modules' projection: a model country, its core's configuration entered.
  std::string HealthSystem(const std::string& base, int module, const std::function<void()>& prepare = {},
                           int final = 2040) {
    return MakeCalculatedProjection(base, 2001, {GB_ModInterventionList, GB_ModHealthSystemCore, module},
                                    2020, final, [prepare] {
                                      SetOQEnteredOXAConfig(1, true);
                                      if (prepare) prepare();
                                    });
  }

  // AIDS impact and PMTCT of a country whose HIV comes by incidence, with a programme that reaches women.
  std::string PMTCT(const std::string& base) {
    return MakeCalculatedProjection(base, 566, {GB_ModAIDSImpact, GB_ModPMTCT}, 2020, 2050,
                                    [] { PMTCTProgramme(); });
  }
  // The epidemic by incidence and the programme of projection 1.
  static void PMTCTProgramme() {
    SetQMPrevIncID(1, 1);
    for (int t = 1; t <= GetQMFinalIndex(1); ++t) SetQMIncidenceInput(1, t, t < 10 ? 0.2 * t : 1.5);
    const std::pair<int, float> programme[] = {
        {27, 100}, {28, 95},   {1, 80},  {2, 90},  {3, 70},  {7, 90},   {8, 85},    {9, 90},   {10, 95},
        {11, 20},  {12, 30},   {13, 10}, {29, 10}, {30, 40}, {31, 30},  {32, 2},    {33, 500}, {15, 3},
        {16, 2},   {17, 1.5f}, {18, 6},  {19, 8},  {20, 2},  {21, 150}, {22, 0.8f}, {23, 6},   {24, 0.5f}};
    for (const auto& [v, value] : programme)
      for (int y = 1; y <= GetMTFinalIndex(1); ++y) SetMTSTDInputVar(1, y, v, value);
  }
  // Edit > PMTCT, the policy: fewer women tested, every year.
  static void LessTesting(TMainForm& form) {
    WhenShown<TMtEditFm>([](TMtEditFm& launcher) {
      WhenShown<TMtedPlForm>([](TMtedPlForm& policy) {
        ASSERT_TRUE(policy.PageControl1->RequestPage(MT_TPolicyEditor::pgTesting));
        for (int y = 1; y <= 31; ++y) policy.Model().MTHIVTestingSheet.GBSetNumberRC(3, y, 40);
        policy.OkBtn->click();
      });
      launcher.PolicyBtn->click();
      launcher.CloseBtn->click();
    });
    form.MenuAction(M::MTEdit)->trigger();
  }

  // Intervention costing of a model country; the coverage of the interventions is child survival's.
  std::string Costing(const std::string& base) {
    return MakeCalculatedProjection(
        base, 2001,
        {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModChildSurvival, GB_ModInterventionCosting},
        2020, 2040, shelltest::EnterCostingConfiguration);
  }
  // Edit > Intervention costing: a double click on a cost of oral rehydration (which has cases in every
  // year) opens its ingredient editor, whose first unit cost is raised; OK there and in the cost-per-case
  // editor.
  static void DearerIngredient(TMainForm& form) {
    WhenShown<TICEdCostPerCaseForm>([](TICEdCostPerCaseForm& editor) {
      const IC_TCostPerCaseSheet& s = *editor.Sheet();
      for (int row = 1; row <= s.GetMaxRow(); ++row)
        for (int col = 1; col <= 4; ++col) {
          const int n = s.EditableInterv(row, col);
          if (n == 0 || s.Sheet->Cell(row, 0).find("Oral rehydration") == std::string::npos) continue;
          const IC_TIntervRec& rec = editor.Model().Rec(n);
          if (!rec.ingredientList || rec.ingredientList->empty()) continue;
          WhenShown<TICEdIngrStaffForm>([](TICEdIngrStaffForm& ingr) {
            IC_TIngredientsSheet& sheet = *ingr.IngredientsSheet();
            sheet.GBSetNumberRC(1, 7, sheet.GBReturnNumberRC(1, 7) + 100);
            ingr.OkBtn->click();
          });
          editor.CostPerCaseSheetDblClickCell(row, col);
          editor.OkBtn->click();
          return;
        }
      ADD_FAILURE() << "no cost with ingredients";
      editor.OkBtn->click();
    });
    form.MenuAction(M::ICEdit)->trigger();
  }

  // Fiscal space of a model country with named scenarios.
  std::string FiscalSpace(const std::string& base) {
    return HealthSystem(base, GB_ModFiscalSpace, [] {
      SetFSGovTotRevenuePercGDP(1, 15);
      for (int s = 1; s <= 3; ++s) {
        SetFSScenarioName(1, s, "Scenario " + std::to_string(s));
        SetFSDomestRevenPropGDP(1, s, 20);
        SetFSGovHlthExpPropGovExp(1, s, 8);
        SetFSIMFGDPAdjustment(1, s, 100);
        SetFSExternalAidMultiplier(1, s, 100);
        SetFSPrivExpendMultiplier(1, s, 100);
      }
    });
  }
  // Edit > Fiscal space: the GDP of every scenario adjusted up (the projection chosen first when several are
  // open).
  static void RaiseGDPAdjustment(TMainForm& form) {
    WhenShown<TFSEdFinancSpacForm>([](TFSEdFinancSpacForm& editor) {
      ASSERT_TRUE(editor.EditPages->Pages->RequestPage(1));
      for (int c = 2; c <= 4; ++c) editor.EditPages->Model().Assumptions().GBSetNumberRC(3, c, 120);
      editor.OkBtn->click();
    });
    form.MenuAction(M::FsEdit)->trigger();
  }

  plat::ScopedFixedClock clock{plat::DateTime{2015, 6, 1}};
};

TEST_F(OpenPagesFollowTest, EveryKindOfDisplayPageShowsTheNumbersOfItsLatestCalculation) {
  const std::vector<TDisplayKind> kinds = {
      {"demography: total population",
       [this] { return MakeCalculatedProjection("Demog", 2001, {}, 2020, 2040); }, M::QmDisplay, 1, nullptr,
       [](TMainForm& form) {
         WhenShown<TQMEditForm>([](TQMEditForm& launcher) {
           WhenModalOf<TQmEdDemForm>([](TQmEdDemForm& editor) {
             Qm_TTFRSheet& tfr = editor.Model().TFRSheet;
             for (int c = 1; c <= GetQMFinalIndex(1); ++c) tfr.GBSetNumberRC(1, c, 1.5);
             editor.OkBtn->click();
           });
           launcher.DemBtn->click();
           launcher.CloseBtn->click();
         });
         form.MenuAction(M::QmEdit)->trigger();
       }},
      {"family planning: users",
       [this] { return MakeCalculatedProjection("Family", 2001, {GB_ModFamilyPlanning}, 2020, 2040); },
       M::VKDisplay, 206, nullptr,
       [](TMainForm& form) {
         WhenShown<TVKEditFm>([](TVKEditFm& launcher) {
           WhenShown<TVkedVkForm>([](TVkedVkForm& editor) {
             ASSERT_TRUE(editor.PageControl1->RequestPage(TVkedVkModel::pgMethMix));
             const double before = editor.Model().MethMixSheet.GBReturnNumberRC(1, 2);
             Type(*editor.ViewOf(editor.Model().MethMixSheet), 1, 2,
                  QString::number(before > 50 ? std::floor(before) - 10 : std::floor(before) + 10));
             editor.OkBtn->click();
           });
           launcher.VkDataBtn->click();
           launcher.CloseBtn->click();
         });
         form.MenuAction(M::VKEdit)->trigger();
       }},
      {"AIDS impact: TB cases",
       [this] { return MakeCalculatedProjection("Aids", 566, {GB_ModAIDSImpact}, 2020, 2050); }, M::ZRDisplay,
       110, nullptr,
       [](TMainForm& form) {
         WhenShown<TZrEditFm>([](TZrEditFm& launcher) {
           WhenShown<TZreditImfm>([](TZreditImfm& editor) {
             GridData& impacts = editor.findChild<plat::qt::GridView*>()->Data();
             for (int c = 1; c < impacts.ColCount(); ++c)
               impacts.SetCell(1, c, "3");  // TB incidence without HIV
             editor.OkBtn->click();
           });
           launcher.ImpactsBtn->click();
           launcher.CloseBtn->click();
         });
         form.MenuAction(M::ZREdit)->trigger();
       }},
      {"PMTCT: infant infections with the programme", [this] { return PMTCT("Pmtct"); }, M::MTDisplay, 19,
       [](QDialog& d) { dynamic_cast<TMTCNForm&>(d).CtypeRadioGroup->button(5)->click(); },
       [](TMainForm& form) { LessTesting(form); }},
      {"PMTCT: the cost pie", [this] { return PMTCT("Pie"); }, M::MTDisplay, 27, nullptr,
       [](TMainForm& form) { LessTesting(form); }},
      {"child survival: under-five mortality",
       [this] {
         return MakeCalculatedProjection("Child", 2001, {GB_ModChildSurvival}, 2010, 2030, [] {
           SetCSCovBYIndex(1, 1);
           SetCSImpactBYIndex(1, 6);
         });
       },
       M::CSDisplay, 14,
       [](QDialog& d) { dynamic_cast<TCSCNForm&>(d).CtypeRadioGroup()->button(0)->click(); },
       [](TMainForm& form) {
         WhenModalOf<TZuRNModeForm>([](TZuRNModeForm& mode) {
           mode.ExpertModeBtn->click();
           WhenModalOf<TCSEditFm>([](TCSEditFm& hub) {
             WhenModalOf<TCSedCovForm>([](TCSedCovForm& cov) {
               ASSERT_TRUE(cov.PageControl1->RequestPage(CS_TCoverageEditor::pgPrevent));
               CS_TCoverageSheet& sheet = cov.Model().PrevSheet;
               for (int y = 2; y <= GetCSFinalIndex(1); ++y)
                 sheet.GBSetNumberRC(sheet.RowOf(47), y - GetCSCovBYIndex(1) + 1, 95);
               cov.OkBtn->click();
             });
             hub.CoverageBtn->click();
             hub.CloseBtn->click();
           });
           mode.OkBtn->click();
         });
         form.MenuAction(M::CSEdit)->trigger();
       }},
      {"HIV vaccine: summary",
       [this] {
         return MakeCalculatedProjection("Vaccine", 566, {GB_ModHIVVaccine}, 2000, 2030, [] {
           hvtest::FillTypicalInputs(1);
           for (int y = 1; y <= 31; ++y) SetHVNumPart(1, 3, y, 2);
         });
       },
       M::HVDisplay, 28, nullptr,
       [](TMainForm& form) {
         WhenShown<THVedform>([](THVedform& launcher) {
           WhenShown<THVEditBehavForm>([](THVEditBehavForm& behaviour) {
             ASSERT_TRUE(behaviour.PageControl1->RequestPage(HV_TBehavEditor::pgNumPart));
             for (int y = 1; y <= 31; ++y) behaviour.Model().NumPartSheet.GBSetNumberRC(3, y, 4);
             behaviour.OkBtn->click();
           });
           launcher.Behaviorbtn->click();
           launcher.CloseBtn->click();
         });
         form.MenuAction(M::HVEdit)->trigger();
       }},
      {"population impact: doctors",
       [this] {
         return MakeCalculatedProjection("Impact", 2001, {GB_ModPopImpact}, 2000, 2050, [] {
           // People per doctor, nurse, midwife, bed and centre, and spending per person.
           const float health[] = {1000, 500, 250, 125, 100, 2.5f};
           for (int v = 1; v <= 6; ++v)
             for (int y = 1; y <= 51; ++y) SetXWVarData(1, 3, v, y, health[v - 1]);
         });
       },
       M::XWDisplay, 301, nullptr,
       [](TMainForm& form) {
         WhenShown<TXWEditFm>([](TXWEditFm& launcher) {
           launcher.SecListBox->setCurrentRow(2);
           WhenShown<TXweditXwfm>([&launcher](TXweditXwfm& editor) {
             Type(*editor.KESSOSheet(), 1, 2, QStringLiteral("800"));
             editor.OkBtn->click();
             launcher.CloseBtn->click();
           });
           launcher.EditBtn->click();
         });
         form.MenuAction(M::XwEdit)->trigger();
       }},
      {"infrastructure: facilities",
       [this] {
         return HealthSystem(
             "Infra", GB_ModInfrastructure,
             [] {
               SetISNumFacilCountry(1, 1, 10);
               for (int t = 2; t <= 11; ++t) SetISFacilBuiltPerYrCountry(1, 1, t, 2);
             },
             2030);
       },
       M::ISDisplay, 1, nullptr,
       [](TMainForm& form) {
         WhenShown<TISEditForm>([](TISEditForm& hub) {
           WhenShown<TISEdFacilDistrForm>([](TISEdFacilDistrForm& e) {
             e.Model().Sheet.GBSetNumberRC(1, 1, 25);
             e.OkBtn->click();
           });
           hub.Buttons[TISEditForm::FacilityBaseline]->click();
           hub.CloseBtn->click();
         });
         form.MenuAction(M::ISEdit)->trigger();
       }},
      {"intervention costing: cases covered", [this] { return Costing("Costing"); }, M::ICDisplay, 1,
       [](QDialog& d) { dynamic_cast<TICCnForm&>(d).ChartTypeRadioGroup->button(2)->click(); },  // the table
       [](TMainForm& form) {
         WhenShown<TOQPAEdForm>([](TOQPAEdForm& hub) {
           WhenShown<TICEdPopInNeedForm>([](TICEdPopInNeedForm& need) {
             IC_TPopulationInNeedSheet& s = *need.Sheet();
             for (int r = 1; r <= s.GetMaxRow(); ++r)
               if (s.RowId[r] > 0)
                 for (int c = 2; c <= s.GetMaxCol(); ++c)
                   if (!s.LockedCells(r, c)) s.GBSetNumberRC(r, c, s.GBReturnNumberRC(r, c) / 2);
             need.OkBtn->click();
           });
           hub.PopInNeedBtn->click();
           hub.CloseBtn->click();
         });
         form.MenuAction(M::PAEdit)->trigger();
       }},
      {"intervention costing: drug and supply costs, after an ingredient's cost",
       [this] { return Costing("Ingredients"); }, M::ICDisplay, 3,
       [](QDialog& d) { dynamic_cast<TICCnForm&>(d).ChartTypeRadioGroup->button(2)->click(); },  // the table
       [](TMainForm& form) { DearerIngredient(form); }},
      {"family planning: prevalence, after the allocation's display",
       [this] {
         return MakeCalculatedProjection(
             "Allocation", 2001, {GB_ModFamilyPlanning, GB_ModSafeMotherhood, GB_ModAllocation}, 2020, 2050,
             [] {
               vktest::FillVKCountry(1);
               TSMData& sm = SMData(1);
               for (int i = 1; i <= SM_NumMNPI; ++i) sm.MNPIMMRSEEditData[i] = sm.MNPI99Data(1, i);
               sm.FYSPID = 2;
               sm.LYSPID = 10;
               for (int i = SM_FirstItem; i <= SM_LastItem; ++i) sm.CurrPropBudget[i] = 50000.0f * i;
               for (int k = 1; k <= SM_NumMBP; ++k)
                 sm.SM_MBPDataArray[k] = (k > 75 ? 900000.0f : 300000.0f) + 5000.0f * k;
             });
       },
       M::VKDisplay, 202, nullptr,  // contraceptive prevalence
       [](TMainForm& form) {
         // The modal display: twice the family-planning expenditure, OK.
         WhenModalOf<TJYDSInterForm>([](TJYDSInterForm& f) {
           f.Model().TypeNewExpenditure(JY_RowFP, 2 * f.Model().Sheet().GBReturnNumberRC(JY_RowFP, 1));
           f.OkBtn()->click();
         });
         FindItem(form.Menu(M::JYDisplay), 1)->trigger();
       }},
      {"human resources: salaries", [this] { return HealthSystem("Staff", GB_ModHumanResources); },
       M::HRDisplay, 5, nullptr,
       [](TMainForm& form) {
         WhenShown<THREditFm>([](THREditFm& hub) {
           WhenShown<THREdStaffSalForm>([](THREdStaffSalForm& sal) {
             sal.PageSheets(0)[0]->GBSetNumberRC(1, 1, 4200);
             sal.OkBtn->click();
           });
           hub.Buttons[THREditFm::StaffSalaries]->click();
           hub.CloseBtn->click();
         });
         form.MenuAction(M::HREdit)->trigger();
       }},
      {"bottleneck analysis: a channel",
       [this] {
         return HealthSystem("Bottleneck", GB_ModBottleneck, [] {
           for (int i = 1; i <= BA_NumInterventions; ++i)
             for (int L = 1; L <= BA_NumLevels; ++L)
               if (IVUsesDelivChanLevel(1, i, L)) {
                 SetBADelivChanLevCoverage(1, i, L, 100);
                 break;
               }
           SetBAInputAreaLeftOffOn(1, 3);
           SetBAAnalysisCompleted(1, true);
         });
       },
       M::BADisplay, 2, nullptr,
       [](TMainForm& form) {
         WhenShown<TBAEdBottAnalForm>([](TBAEdBottAnalForm& editor) {
           editor.DelivChanComboBox->setCurrentIndex(1);
           GridData& g = editor.NationalTargSheet->Data();
           EXPECT_TRUE(g.CommitEdit(2, 2, "40"));
           EXPECT_TRUE(g.CommitEdit(2, 5, "10"));
           editor.OkBtn->click();
         });
         form.MenuAction(M::BAEdit)->trigger();
       }},
      {"program costing: detail costs", [this] { return HealthSystem("Program", GB_ModProgramCosting); },
       M::PCDisplay, 1, nullptr,
       [](TMainForm& form) {
         WhenShown<TPCEdPCForm>([](TPCEdPCForm& editor) {
           WhenShown<plat::qt::TGBListBoxForm>([](plat::qt::TGBListBoxForm& list) {
             WhenShown<plat::qt::TGBEdSubjEditForm>([](plat::qt::TGBEdSubjEditForm& subject) {
               subject.SubjectEdit->setText("Midwives");
               subject.OkBtn->click();
             });
             list.AddBtn->click();
             WhenShown<TPCEdSheetForm>([](TPCEdSheetForm& training) {
               training.Sheet()->GBSetNumberRC(2, 2, 100);  // cost per trainee
               training.Sheet()->GBSetNumberRC(2, 9, 20);   // trained in the first costing year
               training.OkBtn->click();
             });
             list.OkBtn->click();
           });
           editor.DetailSheetDblClickCell(7, 0);
           editor.OkBtn->click();
         });
         form.MenuAction(M::PCEdit)->trigger();
       }},
      {"fiscal space: GDP", [this] { return FiscalSpace("Fiscal"); }, M::FSDisplay, 1,
       [](QDialog& d) { dynamic_cast<TFSCnForm&>(d).ChartTypeRadGrp->button(5)->click(); },  // the table
       [](TMainForm& form) { RaiseGDPAdjustment(form); }},
  };
  for (const TDisplayKind& kind : kinds) Walk(kind);
}

// Two projections, the GDP of each as a page: an edit of the first reaches its page only; the page of the
// second is not drawn again (what was put into its table stays). When the first projection closes, its
// pages say so; the page of the second shows the second in its new slot, as a page opened now does.
TEST_F(OpenPagesFollowTest, APageOfAnotherProjectionIsLeftAloneAndFollowsItWhenAnEarlierOneCloses) {
  const std::string a = FiscalSpace("FiscalA");
  const std::string b = FiscalSpace("FiscalB");
  const std::unique_ptr<TOpenWindow> window = OpenWindow(a);
  TMainForm& form = window->form;
  GB_TScriptedPresenter& presenter = window->presenter;
  form.Commands().OpenProjection(b);
  ASSERT_EQ(GetGBFinalProj(), 2);
  const auto gdpOf = [&form](int p) {
    return Open(form, M::FSDisplay, 1, [p](QDialog& d) {
      auto& config = dynamic_cast<TFSCnForm&>(d);
      config.ProjComboBox->setCurrentIndex(p - 1);
      config.ChartTypeRadGrp->button(5)->click();
    });
  };
  QPointer<QWidget> first = gdpOf(1);
  QPointer<QWidget> second = gdpOf(2);
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(second.isNull());
  const std::vector<std::string> firstBefore = Shown(first);
  const std::vector<std::string> secondShown = Shown(second);
  GridData& secondTable = dynamic_cast<TFSDispFm&>(*second).TabSheet()->Data();
  secondTable.SetCell(1, 1, "left alone");
  const std::vector<std::string> secondBefore = Shown(second);

  presenter.QueueProjectionChoice(1);
  RaiseGDPAdjustment(form);
  Idle();
  EXPECT_TRUE(IsProjectionChanged(1));
  EXPECT_FALSE(IsProjectionChanged(2));
  EXPECT_NE(Shown(first), firstBefore);
  EXPECT_EQ(Shown(second), secondBefore);
  EXPECT_EQ(secondTable.Cell(1, 1), "left alone");

  ASSERT_TRUE(SaveProjection(1));
  presenter.QueueProjectionChoice(1);
  form.MenuAction(M::ClosePrj)->trigger();
  Idle();
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(plat::qt::DisplayPageOutOfDate(first).toStdString(), GetStr(5141));
  ASSERT_FALSE(second.isNull());
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(second))
      << plat::qt::DisplayPageOutOfDate(second).toStdString();
  EXPECT_EQ(Shown(second), secondShown);
  QPointer<QWidget> now = gdpOf(1);
  ASSERT_FALSE(now.isNull());
  EXPECT_EQ(Shown(now), secondShown);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

// Kenya A and Kenya B open, an HIV-vaccine page set up for A alone (its risk groups' curves), one for B
// alone, one of both (the summary) and an infrastructure-like page of every projection: closing B leaves
// A's page as it was, with no word of being out of date, and the page of both shows A alone, as a page
// opened now does; B's page says it has no projection left.
TEST_F(OpenPagesFollowTest, ClosingTheOtherProjectionLeavesAPageShowingItsOwn) {
  const auto vaccine = [this](const std::string& base, float partners) {
    return MakeCalculatedProjection(base, 566, {GB_ModHIVVaccine}, 2000, 2030, [partners] {
      hvtest::FillTypicalInputs(1);
      for (int y = 1; y <= 31; ++y) SetHVNumPart(1, 3, y, partners);
    });
  };
  const std::string a = vaccine("KenyaA", 2), b = vaccine("KenyaB", 4);
  const std::unique_ptr<TOpenWindow> window = OpenWindow(a);
  TMainForm& form = window->form;
  GB_TScriptedPresenter& presenter = window->presenter;
  form.Commands().OpenProjection(b);
  ASSERT_EQ(GetGBFinalProj(), 2);
  const auto curvesOf = [&](int p) {
    presenter.QueueProjectionChoice(p);
    return Open(form, M::HVDisplay, 23, nullptr);
  };
  QPointer<QWidget> ofA = curvesOf(1);
  QPointer<QWidget> ofB = curvesOf(2);
  QPointer<QWidget> both = Open(form, M::HVDisplay, 28, nullptr);
  ASSERT_FALSE(ofA.isNull());
  ASSERT_FALSE(ofB.isNull());
  ASSERT_FALSE(both.isNull());
  const std::vector<std::string> aBefore = Shown(ofA), bothBefore = Shown(both);
  EXPECT_NE(Shown(ofB), aBefore);

  presenter.QueueProjectionChoice(2);
  form.MenuAction(M::ClosePrj)->trigger();
  Idle();
  ASSERT_EQ(GetGBFinalProj(), 1);
  for (QWidget* page : {ofA.data(), both.data()}) {
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(page))
        << plat::qt::DisplayPageOutOfDate(page).toStdString();
  }
  EXPECT_EQ(Shown(ofA), aBefore);
  EXPECT_NE(Shown(both), bothBefore);
  QPointer<QWidget> bothNow = Open(form, M::HVDisplay, 28, nullptr);
  ASSERT_FALSE(bothNow.isNull());
  EXPECT_EQ(Shown(both), Shown(bothNow));
  ASSERT_FALSE(ofB.isNull());
  EXPECT_EQ(plat::qt::DisplayPageOutOfDate(ofB).toStdString(), GetStr(5141));

  // B again, after A: A closes, B's new page follows B into slot 1.
  form.Commands().OpenProjection(b);
  ASSERT_EQ(GetGBFinalProj(), 2);
  QPointer<QWidget> ofB2 = curvesOf(2);
  ASSERT_FALSE(ofB2.isNull());
  const std::vector<std::string> b2Before = Shown(ofB2);
  presenter.QueueProjectionChoice(1);
  form.MenuAction(M::ClosePrj)->trigger();
  Idle();
  ASSERT_FALSE(ofB2.isNull());
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(ofB2)) << plat::qt::DisplayPageOutOfDate(ofB2).toStdString();
  EXPECT_EQ(Shown(ofB2), b2Before);
  ASSERT_FALSE(ofA.isNull());
  EXPECT_EQ(plat::qt::DisplayPageOutOfDate(ofA).toStdString(), GetStr(5141));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

// The child-survival quick entry with pages of three other modules open: its comparison projection, opened
// beside the planner's, reaches none of them, while it is open and after it has gone (closed without the
// transfer); no page gains a series or a column, none says it is out of date.
TEST_F(OpenPagesFollowTest, TheQuickEntrysComparisonReachesNoOtherPage) {
  const std::string pjn = MakeCalculatedProjection(
      "Quick", 566, {GB_ModFamilyPlanning, GB_ModAIDSImpact, GB_ModPMTCT, GB_ModChildSurvival}, 2020, 2040,
      [] { PMTCTProgramme(); });
  const std::unique_ptr<TOpenWindow> window = OpenWindow(pjn);
  TMainForm& form = window->form;
  GB_TScriptedPresenter& presenter = window->presenter;
  ASSERT_EQ(GetGBFinalProj(), 1);
  const auto openPages = [&form] {
    return std::vector<QPointer<QWidget>>{
        Open(form, M::QmDisplay, 1, nullptr),
        Open(form, M::VKDisplay, 206, nullptr),
        Open(form, M::MTDisplay, 19,
             [](QDialog& d) { dynamic_cast<TMTCNForm&>(d).CtypeRadioGroup->button(5)->click(); }),
    };
  };
  const std::vector<QPointer<QWidget>> pages = openPages();
  std::vector<std::vector<std::string>> before;
  std::vector<std::vector<std::pair<int, int>>> shapes;
  for (const QPointer<QWidget>& page : pages) {
    ASSERT_FALSE(page.isNull());
    before.push_back(Shown(page));
    shapes.push_back(Shape(page));
  }
  // No series, column or banner of the comparison; `same`: the very numbers shown before.
  const auto unchanged = [&](const char* when, bool same) {
    for (size_t k = 0; k < pages.size(); ++k) {
      SCOPED_TRACE(std::string(when) + ", page " + std::to_string(k));
      ASSERT_FALSE(pages[k].isNull());
      EXPECT_EQ(Shape(pages[k]), shapes[k]);
      if (same) {
        EXPECT_EQ(Shown(pages[k]), before[k]);
      }
      EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(pages[k]))
          << plat::qt::DisplayPageOutOfDate(pages[k]).toStdString();
      for (const std::string& shown : Shown(pages[k])) EXPECT_EQ(shown.find(GetStr(1905)), std::string::npos);
    }
  };

  bool compared = false;
  WhenModalOf<TZuRNModeForm>([&](TZuRNModeForm& mode) {
    WhenModalOf<TCSedEZZuRNForm>([&](TCSedEZZuRNForm& quick) {
      EXPECT_EQ(GetGBFinalProj(), 2);  // the comparison beside the projection
      CS_TEZCoverageSheet& sheet = quick.Model().Sheet;
      const int r = sheet.RowOf(47);
      if (!sheet.Ticked(r)) quick.Model().Grid.UserToggleCheckBox(r, 1);
      Type(*quick.EZCoverageSheet, r, 3, QStringLiteral("97"));
      quick.CalculateBtn->click();
      Idle();
      compared = quick.DisplayForm != nullptr;
      unchanged("while the quick entry is open", true);
      EXPECT_FALSE(quick.TransferCovCB->isChecked());
      quick.CloseBtn->click();
    });
    mode.EasyZuRNBtn->click();
    mode.OkBtn->click();
  });
  form.MenuAction(M::CSEdit)->trigger();
  Idle();
  EXPECT_TRUE(compared);
  EXPECT_EQ(GetGBFinalProj(), 1);
  // The projection is calculated again once the quick entry has closed (its coverage is put back): the
  // pages show what the same displays opened now show.
  unchanged("after it", false);
  const std::vector<QPointer<QWidget>> now = openPages();
  for (size_t k = 0; k < pages.size(); ++k) {
    ASSERT_FALSE(now[k].isNull());
    EXPECT_EQ(Shown(pages[k]), Shown(now[k])) << k;
  }
  SetCSDataChanged(1, false);  // closes without the question to save
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

}  // namespace
