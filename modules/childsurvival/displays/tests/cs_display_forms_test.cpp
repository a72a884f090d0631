// The Qt side of the child-survival displays, offscreen, on the display logic's projections: the Display
// submenu with the ids its items carry, the configuration dialog driven through its widgets, the display
// window docked in a pager in its views with Configure, the projection list, copies and close, and the
// window embedded in quick-entry mode.

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "modules/childsurvival/displays/core/tests/cs_display_fixture.h"
#include "modules/childsurvival/displays/cs_cn_form.h"
#include "modules/childsurvival/displays/cs_disp_form.h"
#include "modules/childsurvival/displays/cs_ds_menu.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/pager.h"
#include "ui/tests/test_application.h"

namespace csdisplaytest {
namespace {

// Gives a test two calculated projections and a pager registered as the main one, and undoes the
// global registrations afterwards.
class FormsTest : public CSDisplayTest {
protected:
  void SetUp() override {
    // Widgets need a QApplication, so it has to exist before the pager is made.
    TestApplication();
    CSDisplayTest::SetUp();
    pager = std::make_unique<plat::qt::DisplayPager>();
    pager->resize(1000, 680);
    SetGBDSMainPager(pager.get());
    OpenProjections(2);
    // Page bypasses CSMenuClick and its calculation, so the results are made valid here. A failed
    // ASSERT in SetUp also keeps the test body from running.
    ASSERT_TRUE(CSCalcLivesSaved(true, 0));
  }
  // Deleting a page takes it out of the pager, so the count falls and the loop ends. The pages go
  // first, while the pager and the projections they draw from still exist.
  void TearDown() override {
    while (pager->count() > 0) delete pager->widget(0);
    SetGBDSMainPager(nullptr);
    // The opener is a static shared by the tests; a lambda left in it would keep a reference to a
    // finished test's local vector.
    CSDisplayOpener() = CSMenuClick;
    pager.reset();
    CSDisplayTest::TearDown();
  }

  // A window for indicator id, configured by `choose` through the dialog's widgets, docked in the pager.
  TCSDispFm* Page(int id, const std::function<void(TCSCNForm&)>& choose = {}) {
    auto* config = new TCSCNForm(id);
    if (choose) choose(*config);
    // OK works on a dialog that was never run: the click sets the result, which is checked before
    // the window takes the dialog over.
    config->OkBtn()->click();
    EXPECT_EQ(config->result(), QDialog::Accepted);
    auto* page = new TCSDispFm(nullptr, false, config);
    pager->AddPage(page);
    // isVisible is true only when the parents are shown too, so the tests' visibility checks
    // depend on this.
    pager->show();
    return page;
  }
  static void Click(QButtonGroup* group, int id) { group->button(id)->click(); }

  std::unique_ptr<plat::qt::DisplayPager> pager;
};

TEST_F(FormsTest, TheMenuCarriesTheIdsOpensTheirDisplaysAndFollowsTheLanguage) {
  std::vector<int> opened;
  CSDisplayOpener() = [&](int id) { opened.push_back(id); };
  QMenu display;
  {
    CS_TDsMenuObject menu(&display);
    const QList<QAction*> items = display.actions();
    // 22 items that open something and 4 separators. The positions below count from 1, hence pos -
    // 1.
    ASSERT_EQ(items.size(), 26);
    for (int pos : {6, 12, 18, 25}) EXPECT_TRUE(items[pos - 1]->isSeparator()) << pos;
    EXPECT_EQ(items[16]->data().toInt(), 23);
    EXPECT_EQ(items[25]->data().toInt(), 22);
    // Index 16 carries id 23 and index 2 carries id 3, so the ids have to come from the action's
    // data and not from its place in the menu.
    items[16]->trigger();
    items[2]->trigger();
    EXPECT_EQ(opened, (std::vector<int>{23, 3}));

    std::string dictionary = "\xEF\xBB\xBF";
    // Text n of this dictionary reads "L" and its own number, so a caption tells which text it
    // came from: "L132" is text 132.
    for (int n = 0; n < 4300; ++n) dictionary += "L" + std::to_string(n) + "\r\n";
    LoadStrFile(folders_->Root().WriteFile("program/OTHER.DCT", dictionary));
    // The captions come from the indicator table, so it is filled from the new dictionary before
    // the menu reads it.
    FillCSIndicatorTable();
    menu.SetMenuNames();
    EXPECT_EQ(display.actions()[0]->text(), "L132");
    EXPECT_EQ(display.actions()[16]->text(), "L2099");
    EXPECT_EQ(display.actions()[16]->data().toInt(), 23);
    EXPECT_EQ(display.actions().size(), 26);
  }
  // Freed, the object takes its items with it.
  EXPECT_TRUE(display.actions().isEmpty());
}

TEST_F(FormsTest, TheDialogShowsItsChoicesAsTheyChange) {
  TCSCNForm form(3);
  EXPECT_EQ(form.windowTitle().toStdString(), T(1534) + " - " + T(134));
  ASSERT_EQ(form.CtypeRadioGroup()->buttons().size(), 3);
  // The form is never shown here, so isVisible would be false throughout; isVisibleTo tells
  // whether the widget would appear if the form did.
  EXPECT_FALSE(form.ScaleTabCheckBox()->isVisibleTo(&form));
  EXPECT_TRUE(form.AgeCohortCB()->isVisibleTo(&form));
  EXPECT_EQ(form.AgeCohortCB()->count(), 3);
  EXPECT_FALSE(form.ProjCB()->isVisibleTo(&form));
  // A pie is of one year and one projection: the final year goes, the first year's label changes
  // and the projection list appears.
  Click(form.CtypeRadioGroup(), 1);  // pie
  EXPECT_EQ(form.FirstYrLbl()->text().toStdString(), T(1624));
  EXPECT_FALSE(form.FinalYrComboBox()->isVisibleTo(&form));
  EXPECT_TRUE(form.GroupingCB()->isVisibleTo(&form));
  EXPECT_TRUE(form.ProjCB()->isVisibleTo(&form));
  EXPECT_EQ(form.ProjCB()->count(), 2);
  form.GroupingCB()->setCurrentIndex(5);
  form.ProjCB()->setCurrentIndex(1);
  form.FirstYrComboBox()->setCurrentIndex(3);  // 2006
  form.OkBtn()->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // Reads back what OK stored. Projection row 1 becomes projection 2, since projections count from
  // 1, and year row 3 becomes 2003 + 3 = 2006, while the grouping is stored as its row.
  CS_TChartOptions o = Stored();
  EXPECT_EQ(o.ChartType, CS_ctPie);
  EXPECT_EQ(o.GroupingPerc, 5);
  EXPECT_EQ(o.CurrentProj, 2);
  EXPECT_EQ(o.FirstYear, 2006);

  // Indicator 16 for one age group offers the charts; the data-table box goes with line and bar.
  TCSCNForm stunting(16);
  stunting.AgeCohortCB()->setCurrentIndex(2);
  ASSERT_EQ(stunting.CtypeRadioGroup()->buttons().size(), 6);
  Click(stunting.CtypeRadioGroup(), 0);
  EXPECT_TRUE(stunting.ChartTableCheckBox()->isVisibleTo(&stunting));
  Click(stunting.CtypeRadioGroup(), 5);
  EXPECT_FALSE(stunting.ChartTableCheckBox()->isVisibleTo(&stunting));
  // Going back to index 0 rebuilds the kinds, from six down to one.
  stunting.AgeCohortCB()->setCurrentIndex(0);
  EXPECT_EQ(stunting.CtypeRadioGroup()->buttons().size(), 1);
}

TEST_F(FormsTest, AChartWindowShowsTheRatesCopiesAPictureAndIsConfiguredAgain) {
  TCSDispFm* page = Page(14, [](TCSCNForm& f) { Click(f.CtypeRadioGroup(), 0); });
  ASSERT_EQ(pager->currentWidget(), page);
  EXPECT_TRUE(page->Chartw()->isVisible());
  EXPECT_FALSE(page->TabSheet()->isVisible());
  EXPECT_TRUE(page->ConfigBtn()->isVisible());
  EXPECT_FALSE(page->PiePanel()->isVisible());
  EXPECT_TRUE(page->HasPopupMenu());
  EXPECT_EQ(pager->tabText(0).toStdString(), T(1629) + " (2003-2030)");
  const ChartData& data = page->Chartw()->Control().Data;
  // One point a year with both ends counted: 2030 - 2003 + 1 = 28.
  ASSERT_EQ(data.Points(), 28);
  // The first point is 2003, which is year index 4 when index 1 is 2000. The chart holds floats,
  // so the double is narrowed before the comparison.
  EXPECT_FLOAT_EQ(data.Value(0, 0), static_cast<float>(CS_GetQMU5MR(1, 0, 4)));
  EXPECT_GT(data.Value(0, 0), 0);
  EXPECT_GT(Ink(page->Chartw()->grab().toImage()), 0.02);

  // The clipboard is shared, so it is emptied first; an image found afterwards must come from this
  // Copy.
  QApplication::clipboard()->clear();
  pager->ActiveDisplay()->Copy();
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  EXPECT_TRUE(mime->hasImage());

  // Configure, Cancel: the window and the dialog stay as they were.
  WhenModal([](QWidget* modal) {
    // The dialog runs modally inside the click on Configure further down, so these steps are set
    // up beforehand and carried out during that click.
    auto* config = qobject_cast<TCSCNForm*>(modal);
    ASSERT_NE(config, nullptr);
    config->CtypeRadioGroup()->button(5)->click();
    config->CancelBtn()->click();
  });
  page->ConfigBtn()->click();
  EXPECT_TRUE(page->Chartw()->isVisible());
  // The table was picked before Cancel, so finding the line here shows that the choice was taken
  // back.
  EXPECT_EQ(page->CSCNForm()->Config().ChartOptions.ChartType, CS_ctLine);
  // Configure, table, OK: the table by years, the tab follows.
  WhenModal([](QWidget* modal) {
    auto* config = qobject_cast<TCSCNForm*>(modal);
    ASSERT_NE(config, nullptr);
    // The same dialog object is shown again, and its buttons too must have forgotten the cancelled
    // choice.
    EXPECT_TRUE(config->CtypeRadioGroup()->button(0)->isChecked());
    config->CtypeRadioGroup()->button(5)->click();
    config->OkBtn()->click();
  });
  page->ConfigBtn()->click();
  EXPECT_TRUE(page->TabSheet()->isVisible());
  EXPECT_EQ(page->TabSheet()->Data().Cell(1, 0), "2003");
  EXPECT_EQ(page->TabSheet()->Data().Cell(0, 3), T(1497));
  pager->ActiveDisplay()->CopyAll();
  // 2030 is the last year, so finding it shows that the copy reaches the end of the table.
  EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("2030")));

  QPointer<TCSDispFm> alive(page);
  page->CloseBtn()->click();
  // No event loop runs in the test, so a deferred deletion is carried out here by hand; the
  // QPointer then shows that the window is gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_EQ(pager->count(), 0);
}

TEST_F(FormsTest, APieWindowStepsThroughTheYearsAndTheProjections) {
  TCSDispFm* page = Page(3, [](TCSCNForm& f) {
    Click(f.CtypeRadioGroup(), 1);
    f.FirstYrComboBox()->setCurrentIndex(f.FirstYrComboBox()->findText("2020"));
  });
  EXPECT_TRUE(page->PiePanel()->isVisible());
  EXPECT_TRUE(page->NextBtn()->isVisible());
  EXPECT_FALSE(page->ConfigBtn()->isHidden());
  EXPECT_TRUE(page->Chartx()->isVisible());
  EXPECT_FALSE(page->NoDataLab()->isVisible());
  // A reference to the chart's own data, so the title checked after the click is the redrawn one
  // without fetching it again.
  const ChartData& pie = page->Chartx()->Control().Data;
  EXPECT_EQ(pie.MainTitle, T(134) + " (" + T(1672) + ") 2020");
  EXPECT_GT(Ink(page->Chartx()->grab().toImage()), 0.05);
  page->NextBtn()->click();
  EXPECT_EQ(pie.MainTitle, T(134) + " (" + T(1672) + ") 2021");
  ASSERT_EQ(page->ProjCB()->count(), 2);
  page->ProjCB()->setCurrentIndex(1);
  EXPECT_EQ(page->CSCNForm()->Config().ChartOptions.CurrentProj, 2);
  // The year survives the change of projection: the pie had stepped to 2021, which is index 22
  // counted from 2000 as 1.
  EXPECT_EQ(page->Display().CurPiYear(), 22);
  EXPECT_TRUE(page->Chartx()->isVisible());
}

TEST_F(FormsTest, InQuickEntryTheWindowHasNoMenuNorButtonsAndItsTabFollowsItsCaption) {
  QTabWidget pages;
  pages.resize(900, 600);
  auto* config = new TCSCNForm(1);
  // The window owns the dialog now, but the test keeps its pointer and goes on steering the
  // display through it, as the editor does.
  auto* page = new TCSDispFm(nullptr, true, config);
  pages.addTab(page, QString());
  pages.show();
  page->SetProjCB();
  config->SetupProjCB();
  page->DisplayIndicator();
  EXPECT_FALSE(page->HasPopupMenu());
  EXPECT_FALSE(page->ExpertPanel()->isVisible());
  // A table of indicator 1 needs no projection list, and quick entry has no buttons, so nothing is
  // left for the panel to show.
  EXPECT_FALSE(page->BottomPanel()->isVisible());
  EXPECT_TRUE(page->TabSheet()->isVisible());
  EXPECT_EQ(pages.tabText(0).toStdString(), T(132) + " (2003-2030)");

  // Another indicator from the editor's list: the 3-D graph of indicator 3 shows the projection list.
  config->SetIndicator(3);
  config->CtypeRadioGroup()->button(2)->click();
  page->DisplayIndicator();
  EXPECT_TRUE(page->Pe3do1()->isVisible());
  // The panel returns for the projection list alone: a 3-D graph shows one projection but all its
  // years, so the year buttons stay away.
  EXPECT_TRUE(page->BottomPanel()->isVisible());
  EXPECT_TRUE(page->ProjCB()->isVisible());
  EXPECT_FALSE(page->PrevBtn()->isVisible());
  EXPECT_FALSE(page->CloseBtn()->isVisible());
  EXPECT_EQ(pages.tabText(0).toStdString(), T(134) + " (" + T(1672) + ") (2003-2030)");
  EXPECT_GT(Ink(page->Pe3do1()->grab().toImage()), 0.05);

  // The ranking, drawn through the wrapper made for it.
  config->SetIndicator(23);
  page->DisplayIndicator();
  EXPECT_NE(page->Display().RedMortIntervChart(), nullptr);
  EXPECT_TRUE(page->Chartw()->isVisible());
}

}  // namespace
}  // namespace csdisplaytest
