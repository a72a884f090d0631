// Open display pages follow the planner's changes, in the real main window offscreen, the planner's way:
// nothing is opened between the change and the look at the page. For every kind of display page of every
// module: a display opened as a page, an input of its module changed through the module's editor and OK
// (or a modal display's OK), and once the window is idle again the page shows new numbers, those of the
// same display opened afterwards. A page of another projection is left as it is. The child-survival quick
// entry's comparison projection reaches no page. Closing a projection leaves the pages of the others
// showing them, and only a page left without a projection says so.

#include "shell/tests/display_config_replay.h"
#include "shell/tests/open_pages_support.h"

#include <fstream>
#include <map>

#include "framework/calc_log.h"
#include "modules/demography/editors/qm_ed_aids_form.h"
#include "modules/demography/sheets/qm_ed_aids.h"
#include "modules/demography/sheets/qm_sheet_layout.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/editors/vk_ed_goal_forms.h"
#include "shell/tests/language_switch.h"
#include "shell/tests/print_support.h"
#include "shell/title_name_form.h"

namespace {

using namespace openpages;
using openpages::M;
using shelltest::Type;
using shelltest::WhenShown;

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
       [this] { return HealthSystem("Bottleneck", GB_ModBottleneck, [] { BottleneckCompleted(); }); },
       M::BADisplay, 2, nullptr,
       [](TMainForm& form) {
         NationalTargetIn();
         form.MenuAction(M::BAEdit)->trigger();
       }},
      {"program costing: detail costs", [this] { return HealthSystem("Program", GB_ModProgramCosting); },
       M::PCDisplay, 1, nullptr,
       [](TMainForm& form) {
         MidwivesTrainedIn();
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

// The program-costing table shows every open projection: a page set up from the first follows a change of
// the second.
TEST_F(OpenPagesFollowTest, AProgramCostingPageFollowsEveryProjectionItShows) {
  const std::string a = HealthSystem("ProgramA", GB_ModProgramCosting);
  const std::string b = HealthSystem("ProgramB", GB_ModProgramCosting);
  const std::unique_ptr<TOpenWindow> window = OpenWindow(a);
  TMainForm& form = window->form;
  GB_TScriptedPresenter& presenter = window->presenter;
  form.Commands().OpenProjection(b);
  ASSERT_EQ(GetGBFinalProj(), 2);
  QPointer<QWidget> page = Open(form, M::PCDisplay, 1, nullptr);
  ASSERT_FALSE(page.isNull());
  const std::vector<std::string> before = Shown(page);
  presenter.QueueProjectionChoice(2);
  MidwivesTrainedIn();
  form.MenuAction(M::PCEdit)->trigger();
  Idle();
  EXPECT_TRUE(IsProjectionChanged(2));
  ASSERT_FALSE(page.isNull());
  EXPECT_NE(Shown(page), before);
  QPointer<QWidget> now = Open(form, M::PCDisplay, 1, nullptr);
  ASSERT_FALSE(now.isNull());
  EXPECT_EQ(Shown(page), Shown(now));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

// Kenya beside Uganda, both from the country tables with AIDS impact and child survival, Display >
// Demography > Total population open. Kenya has no women of 75-79 or 80 and over in the first year; HIV
// incidence of 0.30 % typed for 2020-2027 in the HIV editor makes its calculation fail. After the editor's
// OK the planner is told once, naming Kenya, and the log holds one line; the page says the rest. The
// window idle again after the message, nothing is calculated or said again: Kenya's inputs are as they
// were when it failed. Display > Demography > Total population, asked for again, calculates again and
// tells once, once more; so does a real change of Kenya's inputs (incidence typed again).
TEST_F(OpenPagesFollowTest, AFailedCalculationIsToldOncePerRequest) {
  const std::string kenya =
      MakeCalculatedProjection("Kenya", 404, {GB_ModAIDSImpact, GB_ModChildSurvival}, 2020, 2040, [] {
        for (int g : {16, 17}) SetQMPop(1, 1, 0, 2, g, 0);
        QMSumFirstYearPopGroups(1, false);
      });
  const std::string uganda =
      MakeCalculatedProjection("Uganda", 800, {GB_ModAIDSImpact, GB_ModChildSurvival}, 2020, 2040);
  const std::unique_ptr<TOpenWindow> window = OpenWindow(kenya);
  TMainForm& form = window->form;
  GB_TScriptedPresenter& presenter = window->presenter;
  form.Commands().OpenProjection(uganda);
  ASSERT_EQ(GetGBFinalProj(), 2);
  QPointer<QWidget> page = Open(form, M::QmDisplay, 1, nullptr);
  ASSERT_FALSE(page.isNull());
  const auto logLines = [] {
    std::ifstream log(GetGBCalcLogFName());
    int n = 0;
    for (std::string line; std::getline(log, line);) n += line.empty() ? 0 : 1;
    return n;
  };
  ASSERT_EQ(logLines(), 0);

  // Edit > AIDS impact > Epidemiology for Kenya: incidence, 0.30 in the first eight years; OK, Close.
  const auto typeIncidence = [&](double value) {
    WhenModalOf<TZrEditFm>([value](TZrEditFm& launcher) {
      WhenModalOf<TQmEdAidsForm>([value](TQmEdAidsForm& editor) {
        editor.PrevIncidencRG->button(1)->click();
        plat::qt::GridView* sheet = nullptr;
        for (auto* v : editor.findChildren<plat::qt::GridView*>())
          if (&v->Data() == editor.Model().IncidenceSheet.Sheet) sheet = v;
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sheet->isVisible());
        for (int t = 1; t <= 8; ++t) {
          Type(*sheet, 1, t, QString::number(value, 'f', 2));
          ASSERT_TRUE(sheet->CommitOpenEditor()) << t;
        }
        editor.OkBtn->click();
      });
      launcher.EpidemiologyBtn->click();
      launcher.CloseBtn->click();
    });
    presenter.QueueProjectionChoice(1);
    form.MenuAction(M::ZREdit)->trigger();
  };
  const std::string failure = GBCalcFailureText(GB_ModDemography, GetGBPrjName(1) + ": " + GetStr(500));
  const auto settle = [] {
    for (int i = 0; i < 5; ++i) Idle();
  };
  presenter.Expect(failure, GB_ButtonFirst, false, GetStr(475));
  typeIncidence(0.30);
  settle();
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  EXPECT_EQ(logLines(), 1);
  ASSERT_FALSE(page.isNull());
  const std::string banner = plat::qt::DisplayPageOutOfDate(page).toStdString();
  EXPECT_NE(banner.find(GetGBPrjName(1)), std::string::npos) << banner;
  EXPECT_NE(banner.find(GetStr(500)), std::string::npos) << banner;
  // File > Print of the page says so on paper too, before the rest of what the page says.
  {
    const shelltest::TPaperPrint paper = shelltest::PrintAsFilePrint(form, *page);
    EXPECT_EQ(paper.Tables + paper.Charts, 1);
    EXPECT_TRUE(paper.Lines.join(QLatin1Char(' '))
                    .simplified()
                    .startsWith(QString::fromStdString(banner).simplified()))
        << paper.Lines.join(QLatin1Char(' ')).toStdString();
  }

  // Asked for again, the display calculates again and tells once; it opens no page.
  presenter.Expect(failure, GB_ButtonFirst, false, GetStr(475));
  FindItem(form.Menu(M::QmDisplay), 1)->trigger();
  settle();
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  EXPECT_EQ(logLines(), 2);
  EXPECT_EQ(form.Pager()->count(), 1);

  // Typed again, the same incidence fails again and is told once; mended, Kenya calculates and the page
  // shows the numbers of the display opened now, saying nothing more.
  presenter.Expect(failure, GB_ButtonFirst, false, GetStr(475));
  typeIncidence(0.30);
  settle();
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  EXPECT_EQ(logLines(), 3);
  typeIncidence(0);
  settle();
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  EXPECT_EQ(logLines(), 3);
  ASSERT_FALSE(page.isNull());
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(page)) << plat::qt::DisplayPageOutOfDate(page).toStdString();
  QPointer<QWidget> now = Open(form, M::QmDisplay, 1, nullptr);
  ASSERT_FALSE(now.isNull());
  EXPECT_EQ(Shown(page), Shown(now));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

// File > Print of a program-costing page: the title block above the table names the projection the page
// shows, drawn with one projection open, and both projections, drawn with two open, as the table shows them.
TEST_F(OpenPagesFollowTest, AProgramCostingPrintoutNamesEveryProjectionItShows) {
  const std::string a = HealthSystem("ProgramA", GB_ModProgramCosting);
  const std::string b = HealthSystem("ProgramB", GB_ModProgramCosting);
  const std::unique_ptr<TOpenWindow> window = OpenWindow(a);
  TMainForm& form = window->form;
  GB_TScriptedPresenter& presenter = window->presenter;
  const auto titleBlock = [&](QWidget* page) {
    form.Pager()->setCurrentWidget(page);
    const shelltest::TPaperPrint paper = shelltest::PrintAsFilePrint(form, *page);
    EXPECT_EQ(paper.Tables, 1);
    return paper.Titles.join(QLatin1Char(' ')).simplified().toStdString();
  };
  const auto names = [](const std::string& text, int p) {
    return text.find(GetGBPrjBaseName(p)) != std::string::npos &&
           text.find(GetGBPrjName(p)) != std::string::npos;
  };
  QPointer<QWidget> one = Open(form, M::PCDisplay, 1, nullptr);
  ASSERT_FALSE(one.isNull());
  const std::string ofOne = titleBlock(one);
  EXPECT_TRUE(names(ofOne, 1)) << ofOne;

  form.Commands().OpenProjection(b);
  ASSERT_EQ(GetGBFinalProj(), 2);
  QPointer<QWidget> both = Open(form, M::PCDisplay, 1, nullptr);
  ASSERT_FALSE(both.isNull());
  // The table shows both projections.
  const std::string fileB = GetGBPrjBaseName(2);
  const std::vector<std::string> shown = Shown(both);
  ASSERT_TRUE(std::any_of(shown.begin(), shown.end(),
                          [&](const std::string& cells) { return cells.find(fileB) != std::string::npos; }));
  const std::string ofBoth = titleBlock(both);
  EXPECT_TRUE(names(ofBoth, 1)) << ofBoth;
  EXPECT_TRUE(names(ofBoth, 2)) << ofBoth;
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

// Three projections open, a page of each kind for each of them (chosen where its display asks for one, else
// one page that shows them all). The first closes, and in another window the third: every page shows the
// projections it still shows in their new slots, as the same display opened now for them does, and says
// nothing of being out of date, its own list of projections with the one it shows chosen; a page of the
// closed projection says it has none left. So a page of the
// third follows it two slots on into the second, and a page of the first keeps it when a later one closes: a
// page that took the wrong slot would show another projection's numbers, which differ.
struct TClosingKind {
  std::string name;
  std::function<std::string(const std::string& base, int variant)> make;  // variants 0, 1, 2 differ
  TPage page;
  bool chooser = false;  // the display asks which projection before its configuration
};

class OpenPagesClosingTest : public OpenPagesFollowTest {
protected:
  // The display of `kind` opened for projection q: the projection chosen in the chooser, in the
  // configuration's list of projections or in the page's own, where the display has one.
  QWidget* OpenFor(TMainForm& form, GB_TScriptedPresenter& presenter, const TClosingKind& kind, int q) {
    const QString title = plat::qt::ToQString(GetGBPrjName(q));
    const auto choose = [title](QWidget& w) {
      for (QComboBox* box : w.findChildren<QComboBox*>())
        if (box->isVisibleTo(&w) && box->findText(title) >= 0) box->setCurrentIndex(box->findText(title));
    };
    if (kind.chooser) presenter.QueueProjectionChoice(q);
    QWidget* page = Open(form, kind.page.menu, kind.page.id, [&](QDialog& d) {
      if (kind.page.configure) kind.page.configure(d);
      choose(d);
    });
    if (page) {
      choose(*page);
      Idle();
    }
    return page;
  }

  void Close(const TClosingKind& kind) {
    SCOPED_TRACE(kind.name);
    const std::string base = "Closing" + std::to_string(++made_);
    const std::string a = kind.make(base + "A", 0), b = kind.make(base + "B", 1),
                      c = kind.make(base + "C", 2);
    for (int closed : {1, 3}) {
      SCOPED_TRACE("projection " + std::to_string(closed) + " closed");
      const std::unique_ptr<TOpenWindow> window = OpenWindow(a);
      TMainForm& form = window->form;
      GB_TScriptedPresenter& presenter = window->presenter;
      form.Commands().OpenProjection(b);
      form.Commands().OpenProjection(c);
      ASSERT_EQ(GetGBFinalProj(), 3);
      const auto shows = [](QWidget* w) { return dynamic_cast<GB_IDisplayPage&>(*w).ShownProjections(); };
      // The page set up for projection q, for each q where the display shows one; else one page of them
      // all, set up for the second (program costing shows the program area of the projection chosen).
      std::map<int, QPointer<QWidget>> pages{{2, OpenFor(form, presenter, kind, 2)}};
      ASSERT_FALSE(pages[2].isNull());
      const bool chosen = !shows(pages[2]).empty();
      if (chosen) {
        for (int q : {1, 3}) pages[q] = OpenFor(form, presenter, kind, q);
        for (int q = 1; q <= 3; ++q) {
          ASSERT_FALSE(pages[q].isNull());
          EXPECT_EQ(shows(pages[q]), std::vector<int>{q});
        }
        // Each shows numbers of its own.
        EXPECT_NE(Shown(pages[1]), Shown(pages[2]));
        EXPECT_NE(Shown(pages[2]), Shown(pages[3]));
        EXPECT_NE(Shown(pages[1]), Shown(pages[3]));
      }

      presenter.QueueProjectionChoice(closed);
      form.MenuAction(M::ClosePrj)->trigger();
      Idle();
      ASSERT_EQ(GetGBFinalProj(), 2);
      for (const auto& [q, page] : pages) {
        SCOPED_TRACE("the page of projection " + std::to_string(q));
        ASSERT_FALSE(page.isNull());
        const int now = GBSlotAfterClose(q, closed);
        if (now == 0) {
          EXPECT_EQ(plat::qt::DisplayPageOutOfDate(page).toStdString(), GetStr(5141));
          continue;
        }
        EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(page))
            << plat::qt::DisplayPageOutOfDate(page).toStdString();
        if (chosen) {
          EXPECT_EQ(shows(page), std::vector<int>{now});
        }
        QPointer<QWidget> fresh = OpenFor(form, presenter, kind, now);
        ASSERT_FALSE(fresh.isNull());
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(Shown(page), Shown(fresh));
        EXPECT_EQ(shelltest::Choices(page), shelltest::Choices(fresh));
      }
      if (closed == 3) SaveAs(form, presenter, kind, pages);
      EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
      form.MenuAction(M::CloseAll1)->trigger();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  // The second of two projections saved under a new name and title (File > Save As), nothing else done: the
  // pages that show it name it so, in their tab, tables, charts and lists, as the same display opened now
  // does; the others are as they were.
  void SaveAs(TMainForm& form, GB_TScriptedPresenter& presenter, const TClosingKind& kind,
              const std::map<int, QPointer<QWidget>>& pages) {
    SCOPED_TRACE("projection 2 saved as another");
    ASSERT_EQ(GetGBFinalProj(), 2);
    std::map<int, std::vector<std::string>> before;
    for (const auto& [q, page] : pages)
      if (page) before[q] = Shown(page);
    const std::string title = "Renamed " + std::to_string(made_);
    presenter.QueueProjectionChoice(2);
    presenter.QueueSave(dir.Str() + "Renamed" + std::to_string(made_) + ".PJN");
    WhenShown<TGBTitleNameForm>([title](TGBTitleNameForm& f) {
      f.TitleNameEd->setText(plat::qt::ToQString(title));
      f.Okbtn->click();
    });
    form.MenuAction(M::SavePrjAs)->trigger();
    Idle();
    ASSERT_EQ(GetGBPrjName(2), title);
    const auto caption = [&form](QWidget* w) { return form.Pager()->tabText(form.Pager()->indexOf(w)); };
    for (const auto& [q, page] : pages) {
      if (q == 3) continue;  // closed
      SCOPED_TRACE("the page of projection " + std::to_string(q));
      ASSERT_FALSE(page.isNull());
      QPointer<QWidget> fresh = OpenFor(form, presenter, kind, q);
      ASSERT_FALSE(fresh.isNull());
      ASSERT_FALSE(page.isNull());
      EXPECT_EQ(Shown(page), Shown(fresh));
      EXPECT_EQ(shelltest::Choices(page), shelltest::Choices(fresh));
      EXPECT_EQ(caption(page), caption(fresh));
      if (q == 1) {
        EXPECT_EQ(Shown(page), before[q]);
      }
    }
  }

  // Model country A, B or C.
  std::string Country(const std::string& base, int variant, std::initializer_list<int> others,
                      const std::function<void()>& prepare = {}) {
    return MakeCalculatedProjection(base, 2001 + variant, others, 2020, 2040, prepare);
  }
  // Country 566 with an epidemic by incidence that is smaller in each variant, and the modules `others`.
  std::string Epidemic(const std::string& base, int variant, std::initializer_list<int> others,
                       const std::function<void()>& prepare = {}) {
    return MakeCalculatedProjection(base, 566, others, 2020, 2040, [variant, prepare] {
      SetQMPrevIncID(1, 1);
      for (int t = 1; t <= GetQMFinalIndex(1); ++t)
        SetQMIncidenceInput(1, t, (t < 10 ? 0.2 * t : 1.5) / (1 + variant));
      if (prepare) prepare();
    });
  }
  // The health-system modules with `module`, the core configured, over model country A, B or C.
  std::string Health(const std::string& base, int variant, int module,
                     const std::function<void()>& prepare = {}) {
    return MakeCalculatedProjection(base, 2001 + variant,
                                    {GB_ModInterventionList, GB_ModHealthSystemCore, module}, 2020, 2040,
                                    [prepare] {
                                      SetOQEnteredOXAConfig(1, true);
                                      if (prepare) prepare();
                                    });
  }

private:
  int made_ = 0;
};

const auto kTable = [](QDialog& d) {
  for (QAbstractButton* b : d.findChildren<QRadioButton*>())
    if (b->isVisibleTo(&d) && b->isEnabled() && b->text() == plat::qt::ToQString(GetStr(1524))) b->click();
};

TEST_F(OpenPagesClosingTest, ProgrammePagesShowTheProjectionsTheyStillShow) {
  const std::vector<TClosingKind> kinds = {
      {"demography: total population",
       [this](const std::string& b, int v) { return Country(b, v, {}); },
       {M::QmDisplay, 1, kTable}},
      {"family planning: users",
       [this](const std::string& b, int v) {
         // One country (the methods of every open projection are those of the first), prevalence apart.
         return Country(b, 0, {GB_ModFamilyPlanning}, [v] {
           TVKData& d = VKData(1);
           for (int y = 1; y <= 21; ++y) d.prevalence(0, 0, y) *= 1 + 0.1f * v;
         });
       },
       {M::VKDisplay, 206, kTable}},
      {"AIDS impact: TB cases",
       [this](const std::string& b, int v) { return Epidemic(b, v, {GB_ModAIDSImpact}); },
       {M::ZRDisplay, 110, kTable}},
      {"PMTCT: infant infections",
       [this](const std::string& b, int v) {
         return Epidemic(b, v, {GB_ModAIDSImpact, GB_ModPMTCT}, [] { PMTCTProgramme(); });
       },
       {M::MTDisplay, 19,
        [](QDialog& d) { dynamic_cast<TMTCNForm&>(d).CtypeRadioGroup->button(5)->click(); }}},
      {"PMTCT: the cost pie",
       [this](const std::string& b, int v) {
         return Epidemic(b, v, {GB_ModAIDSImpact, GB_ModPMTCT}, [v] {
           PMTCTProgramme();
           for (int y = 1; y <= GetMTFinalIndex(1); ++y) SetMTSTDInputVar(1, y, 27, 100.0f - 20 * v);
         });
       },
       {M::MTDisplay, 27, nullptr}},
      {"child survival: under-five mortality",
       [this](const std::string& b, int v) { return Country(b, v, {GB_ModChildSurvival}); },
       {M::CSDisplay, 14,
        [](QDialog& d) { dynamic_cast<TCSCNForm&>(d).CtypeRadioGroup()->button(0)->click(); }}},
      {"HIV vaccine: a risk group's curves",
       [this](const std::string& b, int v) {
         return MakeCalculatedProjection(b, 566, {GB_ModHIVVaccine}, 2020, 2040, [v] {
           hvtest::FillTypicalInputs(1);
           for (int y = 1; y <= 21; ++y) SetHVNumPart(1, 3, y, 2.0f + v);
         });
       },
       {M::HVDisplay, 23, nullptr},
       true},
      {"population impact: doctors",
       [this](const std::string& b, int v) {
         return Country(b, v, {GB_ModPopImpact}, [] {
           for (int y = 1; y <= 21; ++y) SetXWVarData(1, 3, 1, y, 1000);
         });
       },
       {M::XWDisplay, 301, kTable}},
  };
  for (const TClosingKind& kind : kinds) Close(kind);
}

TEST_F(OpenPagesClosingTest, HealthSystemPagesShowTheProjectionsTheyStillShow) {
  const std::vector<TClosingKind> kinds = {
      {"infrastructure: facilities",
       [this](const std::string& b, int v) {
         return Health(b, v, GB_ModInfrastructure, [v] {
           SetISNumFacilCountry(1, 1, 10 + 5 * v);
           for (int t = 2; t <= 11; ++t) SetISFacilBuiltPerYrCountry(1, 1, t, 2);
         });
       },
       {M::ISDisplay, 1, nullptr}},
      {"intervention costing: cases covered",
       [this](const std::string& b, int v) {
         return MakeCalculatedProjection(
             b, 2001 + v,
             {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModChildSurvival, GB_ModInterventionCosting},
             2020, 2040, [] { CostingSetUp(); });
       },
       {M::ICDisplay, 1,
        [](QDialog& d) { dynamic_cast<TICCnForm&>(d).ChartTypeRadioGroup->button(2)->click(); }}},
      {"human resources: salaries",
       [this](const std::string& b, int v) {
         return Health(b, v, GB_ModHumanResources, [v] {
           for (int n = 1; n <= GetOQNumMedStaffTypes(1); ++n) {
             HR_TMedStaffRec rec;
             GetHRMedStaffRec(1, n, rec);
             rec.annSalary = 1000 * n + 100 * v;
             SetHRMedStaffRec(1, n, rec);
           }
         });
       },
       {M::HRDisplay, 5, nullptr}},
      {"bottleneck analysis: a channel",
       [this](const std::string& b, int v) {
         return Health(b, v, GB_ModBottleneck, [v] { BottleneckCompleted(100.0f - 10 * v); });
       },
       {M::BADisplay, 2, nullptr}},
      {"program costing: detail costs",
       [this](const std::string& b, int v) { return Health(b, v, GB_ModProgramCosting); },
       {M::PCDisplay, 1, nullptr}},
      {"fiscal space: GDP",
       [this](const std::string& b, int v) {
         return Health(b, v, GB_ModFiscalSpace, [v] { FiscalScenarios(100.0f + 10 * v); });
       },
       {M::FSDisplay, 1,
        [](QDialog& d) { dynamic_cast<TFSCnForm&>(d).ChartTypeRadGrp->button(5)->click(); }}},
  };
  for (const TClosingKind& kind : kinds) Close(kind);
}

// "Reproject" on: family planning's goal changed and the question answered No, the pages that read it say
// their numbers are out of date. A display of another module opened afterwards calculates (Yes): every page
// then drawn with the current numbers, those the same display opened now shows, says nothing of being out of
// date, also one of a module that has no results of its own (population impact reads the demography). A page
// opened while the question is answered No says, from the start, that its numbers are out of date.
TEST_F(OpenPagesFollowTest, APageDrawnWithCurrentNumbersSaysNothingOfBeingOutOfDate) {
  const std::string pjn =
      MakeCalculatedProjection("Reproject", 2001, {GB_ModFamilyPlanning, GB_ModPopImpact}, 2020, 2040, [] {
        for (int y = 1; y <= 21; ++y) SetXWVarData(1, 3, 1, y, 5000);  // people per doctor
      });
  folders.Root().WriteFile("settings/HALVORIN.INI",
                           "[GB_SETTINGS]\r\nStartupScreen=0\r\nSampFilesDialogFlag=0\r\nReproject=1\r\n");
  const std::unique_ptr<TOpenWindow> window = OpenWindow(pjn);
  TMainForm& form = window->form;
  GB_TScriptedPresenter& presenter = window->presenter;
  const TPage doctors{M::XWDisplay, 301, nullptr}, prevalence{M::VKDisplay, 202, nullptr};
  const std::vector<QPointer<QWidget>> pages = {Open(form, doctors.menu, doctors.id, nullptr),
                                                Open(form, prevalence.menu, prevalence.id, nullptr)};
  std::vector<std::vector<std::string>> before;
  for (const QPointer<QWidget>& page : pages) {
    ASSERT_FALSE(page.isNull());
    before.push_back(Shown(page));
  }

  presenter.Expect(GetStr(1489), GB_ButtonSecond, false, GetStr(1508));  // No
  Edit<TVKEditFm, TVkEdG3Form>(
      M::VKEdit, [](TVKEditFm& l) { l.VkGoalBtn->click(); },
      TypeRow<TVkEdG3Form>(-1, 0, 1, [](double v) { return v * 1.3; }))(form);
  Idle();
  for (size_t k = 0; k < pages.size(); ++k) {
    ASSERT_FALSE(pages[k].isNull());
    EXPECT_EQ(plat::qt::DisplayPageOutOfDate(pages[k]).toStdString(), GetStr(5210)) << k;
    EXPECT_EQ(Shown(pages[k]), before[k]) << k;
  }

  // A page opened now whose calculation is declined again shows the numbers of before, and says so.
  presenter.Expect(GetStr(1489), GB_ButtonSecond, false, GetStr(1508));  // No
  QPointer<QWidget> stale = Open(form, M::QmDisplay, 1, nullptr);
  ASSERT_FALSE(stale.isNull());
  Idle();
  EXPECT_EQ(plat::qt::DisplayPageOutOfDate(stale).toStdString(), GetStr(5210));
  const std::vector<std::string> staleBefore = Shown(stale);

  presenter.Expect(GetStr(1489), GB_ButtonFirst, false, GetStr(1508));  // Yes
  ASSERT_NE(Open(form, M::QmDisplay, 1, nullptr), nullptr);
  Idle();
  ASSERT_FALSE(stale.isNull());
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(stale))
      << plat::qt::DisplayPageOutOfDate(stale).toStdString();
  EXPECT_NE(Shown(stale), staleBefore);
  for (size_t k = 0; k < pages.size(); ++k) {
    SCOPED_TRACE(k);
    ASSERT_FALSE(pages[k].isNull());
    EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(pages[k]))
        << plat::qt::DisplayPageOutOfDate(pages[k]).toStdString();
    EXPECT_NE(Shown(pages[k]), before[k]);
  }
  const TPage* kinds[] = {&doctors, &prevalence};
  for (size_t k = 0; k < pages.size(); ++k) {
    QPointer<QWidget> now = Open(form, kinds[k]->menu, kinds[k]->id, nullptr);
    ASSERT_FALSE(now.isNull());
    EXPECT_EQ(Shown(pages[k]), Shown(now)) << k;
  }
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

// Kenya A open with a family-planning page, then Kenya B and another family-planning page. B's calculation
// fails (a maternal mortality ratio too large for its maternal deaths, entered as an import enters it):
// the page of both says so; so does the page drawn while A was open alone, which B's new demography has
// drawn again with B. What they say takes the language chosen (French, Arabic, English again).
TEST_F(OpenPagesFollowTest, APageOfAProjectionThatFailedSaysSoInTheLanguageChosen) {
  const std::string a = MakeCalculatedProjection("KenyaA", 2001, {GB_ModFamilyPlanning}, 2020, 2040);
  const std::string b = MakeCalculatedProjection("KenyaB", 2001, {GB_ModFamilyPlanning}, 2020, 2040);
  const std::unique_ptr<TOpenWindow> window = OpenWindow(a);
  TMainForm& form = window->form;
  GB_TScriptedPresenter& presenter = window->presenter;
  QPointer<QWidget> ofA = Open(form, M::VKDisplay, 206, kTable);
  ASSERT_FALSE(ofA.isNull());
  form.Commands().OpenProjection(b);
  ASSERT_EQ(GetGBFinalProj(), 2);
  QPointer<QWidget> both = Open(form, M::VKDisplay, 206, kTable);
  ASSERT_FALSE(both.isNull());

  // With two projections open, the message and the pages name the one that failed by its title.
  const std::string titleB = GetGBPrjName(2);
  ASSERT_NE(titleB, GetGBPrjName(1));
  for (int y = 1; y <= 21; ++y) SetVKPACInputs(2, 4, y, 3e38f);
  presenter.Expect(GBCalcFailureText(GB_ModFamilyPlanning, titleB + ": " + GetStr(782)), GB_ButtonFirst,
                   false, GetStr(1360));
  NotifyModuleChanged(2, GB_ModFamilyPlanning);
  Idle();
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  ASSERT_FALSE(both.isNull());
  ASSERT_FALSE(ofA.isNull());
  EXPECT_EQ(Shown(ofA), Shown(both));
  const auto says = [&](int language) {
    std::string failed = shelltest::DictionaryText(language, 5450);
    const size_t at = failed.find("%1");
    if (at != std::string::npos) failed.replace(at, 2, titleB);
    return failed + " " + shelltest::DictionaryText(language, 782);
  };
  for (int language : {1, 2, 3, 1}) {
    SCOPED_TRACE(language);
    if (language != 1 || GetGBLanguage() != 1) shelltest::ChooseLanguage(form, language);
    Idle();
    for (const QPointer<QWidget>& page : {both, ofA}) {
      ASSERT_FALSE(page.isNull());
      EXPECT_EQ(plat::qt::DisplayPageOutOfDate(page).toStdString(), says(language));
    }
  }
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();

  // File > Close of B (its changes not saved): both pages, which showed A and B, are drawn again showing A
  // alone, as the page opened now does, and say nothing more of B's failure.
  const auto names = [](const std::vector<std::string>& shown, const std::string& title) {
    return std::any_of(shown.begin(), shown.end(),
                       [&](const std::string& cells) { return cells.find(title) != std::string::npos; });
  };
  // The table names its projections by file.
  const std::string fileB = GetGBPrjBaseName(2);
  EXPECT_TRUE(names(Shown(both), fileB));
  presenter.QueueProjectionChoice(2);
  form.MenuAction(M::ClosePrj)->trigger();
  Idle();
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  ASSERT_EQ(GetGBFinalProj(), 1);
  QPointer<QWidget> now = Open(form, M::VKDisplay, 206, kTable);
  ASSERT_FALSE(now.isNull());
  for (const QPointer<QWidget>& page : {both, ofA}) {
    ASSERT_FALSE(page.isNull());
    EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(page))
        << plat::qt::DisplayPageOutOfDate(page).toStdString();
    EXPECT_EQ(Shown(page), Shown(now));
    EXPECT_FALSE(names(Shown(page), fileB));
  }
}

}  // namespace
