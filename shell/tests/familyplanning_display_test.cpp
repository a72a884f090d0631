// The path a planner takes to a family-planning display, offscreen in the real main window: open a
// calculated projection of a model country with family planning, choose Display > Family Planning > Users,
// accept the configuration and read the docked page's chart; Configure it as a table by method with its
// total; Edit > Copy and Copy all of the table; an item answered with Cancel opens nothing.

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "framework/input_gap_note.h"
#include "framework/presenters.h"
#include "framework/router.h"

#include "framework/text_routines.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/displays/core/vk_display_config.h"
#include "modules/familyplanning/displays/vk_cn_form.h"
#include "modules/familyplanning/displays/vk_disp_form.h"
#include "modules/familyplanning/editors/vk_ed_vk_form.h"
#include "modules/familyplanning/editors/vk_edit_form.h"
#include "modules/familyplanning/engine/vk_indicator_values.h"
#include "modules/familyplanning/sheets/vk_edit_launcher.h"
#include "shell/main_form.h"
#include "shell/tests/country_projection.h"
#include "shell/tests/display_test_support.h"
#include "shell/tests/language_switch.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/pager.h"

namespace {

using M = TMenuId;
using VKModalAnswer = ModalAnswer<TVkcnform>;

class FamilyPlanningDisplayTest : public DisplayShellTest {};

TEST_F(FamilyPlanningDisplayTest, APlannerOpensTheUsersAsAChartThenAsATableByMethod) {
  // Model country A of the shipped tables, with family planning.
  const std::string pjn = MakeCalculatedProjection("ModelA", 2001, {GB_ModFamilyPlanning});
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1100, 760);
  form.show();
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_TRUE(GetVKProjectionValid(1));
  ASSERT_TRUE(form.MenuAction(M::VKDisplay)->isEnabled());
  plat::qt::DisplayPager* pager = form.Pager();

  // Display > Family Planning: the three sections; the users in the first.
  QMenu* fp = form.Menu(M::VKDisplay);
  ASSERT_EQ(fp->actions().size(), 3);
  EXPECT_EQ(fp->actions()[0]->text().toStdString(), GetStr(640));
  QAction* users = DisplayItem(fp, 206);
  ASSERT_NE(users, nullptr);
  EXPECT_EQ(users->text().toStdString(), GetStr(759));
  {
    VKModalAnswer answer([](TVkcnform& f) {
      f.CtypeRadioGroup()->button(0)->click();
      return true;
    });
    users->trigger();
    EXPECT_EQ(answer.configured, 1);
    EXPECT_TRUE(answer.surprises.empty()) << answer.surprises.front();
  }
  ASSERT_EQ(pager->count(), 1);
  auto* page = dynamic_cast<TVkDispform*>(pager->currentWidget());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Display().View(), VK_TDisplayView::Chart);
  EXPECT_TRUE(page->Chartw()->isVisible());
  EXPECT_EQ(pager->tabText(0).toStdString(), GetStr(759));
  // The chart holds the users of the choices made, every year from 2020 to 2050, in their unit.
  const VK_TDisplayConfig& c = page->ConfigForm()->Config();
  VK_TValueMatrix v;
  GetVKIndicatorValues(206, 1, 1, c.FSelMethodSet, c.FSelSourceSet, c.FSelAgeSet, c.FSelNeedSet,
                       c.FSelPregSet, v, 1, 31);
  const ChartData& chart = page->StdChart().HChart.Data;
  ASSERT_EQ(chart.Subsets(), 1);
  ASSERT_EQ(chart.Points(), 31);
  EXPECT_EQ(chart.SubsetLabel(0), "ModelA");
  EXPECT_EQ(chart.PointLabel(30), "2050");
  float max = 0, min = 0;
  GetDataMinMax(v, 1, 1, 1, 31, max, min);
  std::string unit;
  float divisor = 1;
  GetScaleText(unit, divisor, max);
  EXPECT_EQ(chart.YAxisLabel, unit);
  for (int y = 1; y <= 31; ++y) EXPECT_FLOAT_EQ(chart.Value(0, y - 1), v(1, y) / divisor) << y;
  EXPECT_GT(v(1, 31), v(1, 1));

  // Configure: a table of the users by method, with their total.
  {
    VKModalAnswer answer([](TVkcnform& f) {
      f.CtypeRadioGroup()->button(5)->click();
      f.DisAgCheckBox(VK_dimMethod)->click();
      return true;
    });
    page->ConfigBtn()->click();
    EXPECT_EQ(answer.configured, 1);
  }
  ASSERT_EQ(page->Display().View(), VK_TDisplayView::Table);
  EXPECT_TRUE(page->TabSheet()->isVisible());
  const GridData& grid = page->TabSheet()->Data();
  std::vector<int> methods;
  for (int m = 1; m <= 14; ++m)
    if (GetVKMethods(1, m)) methods.push_back(m);
  const int total = static_cast<int>(methods.size()) + 1;
  ASSERT_EQ(grid.ColCount(), total + 1);
  std::string shortName;
  GetVKMethodShortName(methods.front(), shortName);
  EXPECT_EQ(grid.Cell(0, 1), shortName);
  EXPECT_EQ(grid.Cell(0, total), GetStr(1526));
  EXPECT_EQ(grid.Cell(1, 0), "ModelA");
  EXPECT_EQ(grid.Cell(32, 0), "2050");
  double sum = 0;
  for (int col = 1; col < total; ++col) sum += grid.Float(32, col);
  EXPECT_NEAR(grid.Float(32, total), sum, 1e-3 * sum);
  EXPECT_NEAR(grid.Float(32, total), v(1, 31), 1e-3 * v(1, 31));

  // Edit > Copy gives the cells chosen, Edit > Copy all the whole table under its caption.
  page->TabSheet()->Data().SetSelection({1, 32, total, 32});
  form.MenuAction(M::Copy)->trigger();
  const QString copied = QApplication::clipboard()->text();
  EXPECT_EQ(copied.count('\t'), total - 1);
  EXPECT_TRUE(copied.startsWith(QString::fromStdString(grid.DisplayText(32, 1))));
  form.MenuAction(M::CopyAllEdit)->trigger();
  const QString all = QApplication::clipboard()->text();
  EXPECT_TRUE(all.startsWith(QString::fromStdString(GetStr(759))));
  EXPECT_TRUE(all.contains(QString::fromStdString(GetStr(1526))));
  EXPECT_TRUE(all.contains(QStringLiteral("2050")));

  // An item answered with Cancel opens nothing.
  {
    VKModalAnswer answer([](TVkcnform&) { return false; });
    DisplayItem(fp, 207)->trigger();
    EXPECT_EQ(answer.configured, 1);
    EXPECT_TRUE(answer.surprises.empty()) << answer.surprises.front();
  }
  EXPECT_EQ(pager->count(), 1);

  form.MenuAction(M::CloseAll1)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(pager->count(), 0);
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_TRUE(form.close());
}

// Kenya, then Guadeloupe beside it from the country tables with File > New (the family-planning table lacks
// Guadeloupe, so it has no method chosen): Display > Family Planning > Users opens Kenya's page with the
// users Kenya alone has, after telling the planner once, naming Guadeloupe alone, that its family planning
// is not projected and that methods are chosen with the other projection closed; the page shows no users of
// Guadeloupe and its note says so and why. A second family-planning display opens without saying it again.
// Guadeloupe's configuration (Edit > Family Planning > Configuration) says the same; with Kenya closed it
// offers the methods.
TEST_F(FamilyPlanningDisplayTest, BesideACountryWithoutMethodsKenyasFamilyPlanningIsProjectedAsAlone) {
  const std::string kenya = MakeProjection("Kenya", 404, {GB_ModFamilyPlanning}, 2020, 2040, {}, false);
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1100, 760);
  form.show();
  GB_TScriptedPresenter presenter([](const std::string& s) { ADD_FAILURE() << s; });
  GB_TScopedPresenter scoped(presenter);
  form.Commands().OpenProjection(kenya);
  ASSERT_EQ(GetGBFinalProj(), 1);
  plat::qt::DisplayPager* pager = form.Pager();
  QMenu* fp = form.Menu(M::VKDisplay);
  // The users as a chart: its first subset is the first projection's.
  const auto openUsers = [&](int id) {
    VKModalAnswer answer([](TVkcnform& f) {
      f.CtypeRadioGroup()->button(0)->click();
      return true;
    });
    DisplayItem(fp, id)->trigger();
    EXPECT_EQ(answer.configured, 1);
    EXPECT_TRUE(answer.surprises.empty()) << answer.surprises.front();
    auto* page = dynamic_cast<TVkDispform*>(pager->currentWidget());
    EXPECT_NE(page, nullptr);
    return page;
  };
  const auto kenyasCurve = [](TVkDispform* page) {
    const ChartData& chart = page->StdChart().HChart.Data;
    std::vector<float> values;
    for (int y = 0; y < chart.Points(); ++y) values.push_back(chart.Value(0, y));
    return values;
  };

  // Kenya alone.
  TVkDispform* page = openUsers(206);
  ASSERT_NE(page, nullptr);
  const std::vector<float> alone = kenyasCurve(page);
  ASSERT_EQ(alone.size(), 21u);
  EXPECT_GT(alone.back(), alone.front());
  form.MenuAction(M::CloseAll1)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(pager->count(), 0);

  // File > New: Guadeloupe from the country tables, beside Kenya.
  bool shown = false;
  WhenModalOf<TPrjMngForm>([&](TPrjMngForm& manager) {
    shown = true;
    shelltest::FillInCountryProjection(manager, presenter, "Guadeloupe plan", dir.Str() + "Guadeloupe.PJN",
                                       "Guadeloupe");
    presenter.Expect("Guadeloupe " + GetStr(1810) + " " + GetModuleName(GB_ModFamilyPlanning) + ".",
                     GB_ButtonFirst, false, GetStr(1576));
    manager.OkBtn->click();
  });
  form.MenuAction(M::NewPrj)->trigger();
  ASSERT_TRUE(shown);
  ASSERT_EQ(GetGBFinalProj(), 2);
  ASSERT_TRUE(presenter.Satisfied()) << presenter.Report();

  // The users again: Kenya's page, as alone, after the one message that names Guadeloupe.
  const std::string notProjected =
      GetStr(5309) + " Guadeloupe plan. " + GetStr(5441) + " " + GBEditPath({1404, 585}) + ".";
  presenter.Expect(notProjected, GB_ButtonFirst, false, GetStr(1494));
  page = openUsers(206);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  ASSERT_EQ(page->StdChart().HChart.Data.Subsets(), 1);
  EXPECT_EQ(page->StdChart().HChart.Data.SubsetLabel(0), "Kenya");
  EXPECT_EQ(kenyasCurve(page), alone);
  EXPECT_EQ(page->DesLab()->text().toStdString(), notProjected);

  // Another family-planning display says nothing (the presenter fails on any message).
  page = openUsers(207);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(pager->count(), 2);

  form.MenuAction(M::CloseAll1)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Guadeloupe's configuration: greyed beside Kenya, saying why it has no projection and what to do.
  ASSERT_EQ(GetGBPrjName(2), "Guadeloupe plan");
  const auto configuration = [&](int p) {
    auto shown = std::make_shared<std::string>();
    WhenModalOf<TVKEditFm>([shown](TVKEditFm& launcher) {
      WhenModalOf<TVkEdPmForm>([shown](TVkEdPmForm& config) {
        *shown = config.MsgLab->isVisible() ? config.MsgLab->text().toStdString() : std::string();
        *shown += config.MethGroup->isEnabled() ? " [methods]" : "";
        config.CancelBtn->click();
      });
      launcher.ConfigBtn->click();
      launcher.CloseBtn->click();
    });
    if (GetGBFinalProj() > 1) presenter.QueueProjectionChoice(p);
    form.MenuAction(M::VKEdit)->trigger();
    return *shown;
  };
  EXPECT_EQ(configuration(2),
            GetStr(707) + "  " + GetStr(5440) + " " + GetStr(5441) + " " + GBEditPath({1404, 585}) + ".");
  // File > Close of Kenya: Guadeloupe alone offers its methods.
  presenter.QueueProjectionChoice(1);
  if (IsProjectionChanged(1)) presenter.Expect(GetStr(1367), GB_ButtonSecond);  // not saved
  form.MenuAction(M::ClosePrj)->trigger();
  ASSERT_EQ(GetGBFinalProj(), 1);
  EXPECT_EQ(configuration(1), " [methods]");

  presenter.Expect(GetStr(1367), GB_ButtonSecond);  // not saved
  EXPECT_TRUE(form.close());
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

// Guadeloupe (no method chosen: the family-planning table lacks it) opened first and Kenya beside it: Display
// > Family Planning > Users opens, as a table, after telling the planner once that Guadeloupe is not
// projected, and Kenya's column holds the users of Kenya alone, from its own methods and source. Kenya's mix
// is not questioned (the presenter fails on any message it was not told of), neither in that run nor in the
// next one, after Kenya's method data are confirmed with OK.
TEST_F(FamilyPlanningDisplayTest, BehindACountryWithoutMethodsKenyasPageShowsKenyaAsAlone) {
  const std::string kenya = MakeProjection("Kenya", 404, {GB_ModFamilyPlanning}, 2020, 2040, {}, false);
  const std::string guadeloupe =
      MakeProjection("Guadeloupe", 312, {GB_ModFamilyPlanning}, 2020, 2040, {}, false);
  // Kenya alone in the window (the presenter fails on any message it was not told of).
  const auto window = OpenWindow(kenya);
  TMainForm& form = window->form;
  GB_TScriptedPresenter& presenter = window->presenter;
  plat::qt::DisplayPager* pager = form.Pager();
  QMenu* fp = form.Menu(M::VKDisplay);
  // Display > Family Planning > Users as a table; the values of the column of `title`.
  const auto usersOf = [&](const std::string& title) {
    VKModalAnswer answer([](TVkcnform& f) {
      f.CtypeRadioGroup()->button(5)->click();
      return true;
    });
    DisplayItem(fp, 206)->trigger();
    EXPECT_EQ(answer.configured, 1);
    std::vector<std::string> column;
    auto* page = dynamic_cast<TVkDispform*>(pager->currentWidget());
    if (page == nullptr) return column;
    const GridData& grid = page->TabSheet()->Data();
    for (int c = 1; c < grid.ColCount(); ++c)
      if (grid.Cell(0, c) == title)
        for (int r = 1; r < grid.RowCount(); ++r)
          column.push_back(grid.Cell(r, 0) + " " + grid.DisplayText(r, c));
    return column;
  };

  ASSERT_EQ(GetGBFinalProj(), 1);
  const std::vector<std::string> alone = usersOf("Kenya");
  ASSERT_EQ(alone.size(), 21u);
  EXPECT_EQ(alone.back().substr(0, 5), "2040 ");
  form.MenuAction(M::CloseAll1)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  form.MenuAction(M::ClosePrj)->trigger();
  ASSERT_EQ(GetGBFinalProj(), 0);

  // Guadeloupe, then Kenya beside it.
  form.Commands().OpenProjection(guadeloupe);
  form.Commands().OpenProjection(kenya);
  ASSERT_EQ(GetGBFinalProj(), 2);
  ASSERT_EQ(VKCountMethods(1), 0);
  const std::string notProjected =
      GetStr(5309) + " Guadeloupe title. " + GetStr(5441) + " " + GBEditPath({1404, 585}) + ".";
  presenter.Expect(notProjected, GB_ButtonFirst, false, GetStr(1494));
  EXPECT_EQ(usersOf("Kenya"), alone);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  auto* page = dynamic_cast<TVkDispform*>(pager->currentWidget());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->TabSheet()->Data().ColCount(), 2);  // Kenya's column alone
  EXPECT_EQ(page->DesLab()->text().toStdString(), notProjected);

  // Kenya's method data confirmed: the next display calculates again, and asks nothing.
  presenter.QueueProjectionChoice(2);
  WhenModalOf<TVKEditFm>([](TVKEditFm& launcher) {
    EXPECT_TRUE(launcher.VkDataBtn->isEnabled());
    WhenModalOf<TVkedVkForm>([](TVkedVkForm& editor) { editor.OkBtn->click(); });
    launcher.VkDataBtn->click();
    launcher.CloseBtn->click();
  });
  form.MenuAction(M::VKEdit)->trigger();
  ASSERT_FALSE(GetVKProjectionValid(2));
  // (The editor stores its cells as it shows them: the users may differ from those before in the last digit.)
  EXPECT_EQ(usersOf("Kenya").size(), alone.size());
  EXPECT_TRUE(GetVKProjectionValid(2));

  form.MenuAction(M::CloseAll1)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  presenter.Expect(GetStr(1367), GB_ButtonSecond);  // Kenya not saved
  EXPECT_TRUE(form.close());
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

// The one source the program names for a projection whose sources the planner names none of is named in the
// language chosen: after a switch to French, the configuration of family planning (Edit > Family planning >
// Configuration) and the display's choice of sources name it in French, and so does a projection saved in
// English opened after the switch (beside the first, whose sources it must share). A source the planner
// named keeps its name whatever the language.
TEST_F(FamilyPlanningDisplayTest, TheSourceTheProgramNamesFollowsTheLanguage) {
  const std::string a = MakeCalculatedProjection("ModelA", 2001, {GB_ModFamilyPlanning});
  const std::string b = MakeCalculatedProjection("ModelB", 2001, {GB_ModFamilyPlanning});
  const std::string named = MakeCalculatedProjection("Named", 2001, {GB_ModFamilyPlanning}, 2020, 2050,
                                                     [] { VKData(1).Sources[1] = "Clinics"; });
  // Any message (the refusal of a file whose sources differ) fails the test.
  const auto window = OpenWindow(named);
  TMainForm& form = window->form;
  const std::string english = GetStr(637);
  ASSERT_TRUE(shelltest::SwitchLanguage(form, 2));
  EXPECT_EQ(GetVKSources(1, 1), "Clinics");
  ASSERT_TRUE(shelltest::SwitchLanguage(form, 1));
  form.MenuAction(M::ClosePrj)->trigger();
  ASSERT_EQ(GetGBFinalProj(), 0);

  form.Commands().OpenProjection(a);
  ASSERT_EQ(GetVKnum_of_sources(1), 1);
  ASSERT_EQ(GetVKSources(1, 1), english);

  ASSERT_TRUE(shelltest::SwitchLanguage(form, 2));
  const std::string french = GetStr(637);
  ASSERT_NE(french, english);
  EXPECT_EQ(TVkEdPmModel(1).SourceList.at(0).Name, french);
  {
    VK_TDisplayConfig users(206);
    const auto& sources = users.List(VK_dimSource).Items;
    EXPECT_EQ(sources, std::vector<std::string>{french});
  }
  form.Commands().OpenProjection(b);
  ASSERT_EQ(GetGBFinalProj(), 2);
  ASSERT_EQ(VKCountProjections(), 2);
  EXPECT_EQ(GetVKSources(2, 1), french);
  ASSERT_TRUE(shelltest::SwitchLanguage(form, 1));
  for (int p : {1, 2}) EXPECT_EQ(GetVKSources(p, 1), english) << p;
  EXPECT_TRUE(form.close());
}

}  // namespace
