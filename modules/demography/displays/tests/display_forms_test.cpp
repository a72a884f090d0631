// The Qt side of the demography displays, offscreen, on the hand-built projections of the display logic's
// tests: the configuration dialog driven through its widgets, the display page in each of its views with
// its year buttons, Configure, tab caption, copies and close, and the menus with the ids their items carry.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "modules/demography/displays/core/tests/display_fixture.h"
#include "modules/demography/displays/qm_cn_form.h"
#include "modules/demography/displays/qm_disp_form.h"
#include "modules/demography/displays/qm_ds_menu.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/pager.h"
#include "ui/tests/test_application.h"

namespace displaytest {
namespace {

// Gives each test its own pager, registered as the main one for as long as the test runs. The
// fixture keeps ownership and hands out only a raw pointer, so TearDown has to withdraw it before
// the pager is freed.
class FormsTest : public DisplayTest {
protected:
  // The application object has to exist before the pager is made, because Qt cannot construct a
  // widget without one.
  void SetUp() override {
    TestApplication();
    DisplayTest::SetUp();
    pager = std::make_unique<plat::qt::DisplayPager>();
    pager->resize(900, 620);
    SetGBDSMainPager(pager.get());
  }
  // Pages go first, while the pager and the projections are still there. Deleting a page takes it
  // out of the pager, so widget 0 is a different page on each pass and the loop ends at count 0.
  void TearDown() override {
    while (pager->count() > 0) delete pager->widget(0);
    SetGBDSMainPager(nullptr);
    // A test may have put in a lambda that refers to its own local variables; the default opener
    // is restored so that nothing calls it after that test has returned.
    QMDisplayOpener() = QMOpenDisplay;
    pager.reset();
    DisplayTest::TearDown();
  }

  // A page for display id, configured by `choose` through the dialog's widgets, docked in the pager.
  TQmDispForm* Page(int id, const std::function<void(TQmCNForm&)>& choose = {}) {
    auto* config = new TQmCNForm(id);
    if (choose) choose(*config);
    // Accepting directly runs the dialog's own checks without showing it or starting an event
    // loop. The result is then tested, since a refused entry would leave it at something other
    // than Accepted.
    config->accept();
    EXPECT_EQ(config->result(), QDialog::Accepted);
    auto* page = new TQmDispForm(id, config);
    pager->AddPage(page);
    // isVisible() is true only when all the parents are shown as well, so the visibility checks in
    // the tests depend on this.
    pager->show();
    return page;
  }
  // click() sends the same signals as a user's click, so the form's handlers run; setChecked()
  // would not send clicked.
  static void Click(QButtonGroup* group, int id) { group->button(id)->click(); }

  std::unique_ptr<plat::qt::DisplayPager> pager;
};

TEST_F(FormsTest, TheDialogShowsItsChoicesAndKeepsItselfOpenOnAWrongAge) {
  TQmCNForm form(30);
  EXPECT_EQ(form.windowTitle().toStdString(), T(321) + " - " + T(390));
  EXPECT_EQ(form.ChartTypeGroup()->buttons().size(), 6);
  EXPECT_TRUE(form.ChartTypeGroup()->button(0)->isChecked());
  EXPECT_FALSE(form.RegionGroup()->buttons().first()->parentWidget()->isEnabled());
  // The years 1990 to 2000 make 11 entries, so index n stands for 1990 + n.
  EXPECT_EQ(form.FirstYearBox()->count(), 11);
  EXPECT_EQ(form.FinalYearBox()->currentText(), "2000");
  EXPECT_FALSE(form.SingleAgesBox()->isEnabled());
  EXPECT_FALSE(form.ScaleBox()->isEnabled());
  Click(form.ChartTypeGroup(), 5);  // table by years
  EXPECT_TRUE(form.SingleAgesBox()->isEnabled());
  EXPECT_TRUE(form.ScaleBox()->isEnabled());
  EXPECT_FALSE(form.ChartTableBox()->isEnabled());

  form.FinalYearBox()->setCurrentIndex(5);  // 1995
  form.FirstYearBox()->setCurrentIndex(2);  // 1992: 1995 stays chosen
  // With 1992 as first year the final years run from 1992 to 2000, which is 9 entries. 1995 moves
  // from index 5 to index 3, so the choice has to be kept by year and not by index.
  EXPECT_EQ(form.FinalYearBox()->count(), 9);
  EXPECT_EQ(form.FinalYearBox()->currentText(), "1995");

  form.SingleAgesBox()->setChecked(true);
  form.HighAgeEdit()->setText("81");
  // The expected message is announced before the click, because it comes up while the click is
  // still being handled.
  presenter_->Expect(T(490), GB_ButtonFirst, false, T(1360));
  form.OkBtn()->click();
  EXPECT_NE(form.result(), QDialog::Accepted);
  // 80 is the highest age tried that passes, and 81 is refused. The same dialog is used again,
  // which shows that a refused OK leaves it usable.
  form.HighAgeEdit()->setText("80");
  form.OkBtn()->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(Options().DisAg);
  EXPECT_EQ(Options().FirstYear, 1992);
  EXPECT_EQ(Options().FinalYear, 1995);
}

TEST_F(FormsTest, AChartPageShowsTheValuesAndItsCaptionAndCopiesAPicture) {
  TQmDispForm* page = Page(1, [](TQmCNForm& f) { Click(f.SexGroup(), 1); });
  ASSERT_EQ(pager->currentWidget(), page);
  EXPECT_EQ(page->Display().View(), QM_TDisplayView::Chart);
  EXPECT_TRUE(page->ChartView()->isVisible());
  EXPECT_FALSE(page->TableView()->isVisible());
  EXPECT_FALSE(page->NextYrBtn()->isVisible());
  EXPECT_EQ(pager->tabText(0).toStdString(), T(355));
  EXPECT_EQ(page->DescriptionLabel()->text().toStdString(), T(1526) + " - " + T(316));
  const ChartData& data = page->StdChart().HChart.Data;
  ASSERT_EQ(data.Points(), 11);
  // Point 10 is the last of the 11 years, 2000. The product 17 * 1110 is 18870, and dividing by
  // 1000 gives 18.87.
  EXPECT_FLOAT_EQ(data.Value(0, 10), 17 * 1110 / 1000.0f);
  EXPECT_GT(Ink(page->ChartView()->grab().toImage()), 0.02);

  // Emptied first, so that a picture found afterwards can only come from this Copy.
  QApplication::clipboard()->clear();
  pager->ActiveDisplay()->Copy();
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  EXPECT_TRUE(mime->hasImage());
  // The copied picture has a fixed size, whatever size the chart has on the page.
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(GB_ChartCopyWidth, GB_ChartCopyHeight));

  // Configure: the dialog comes back with its choices; a table by years is drawn, the tab follows.
  WhenModal([](QWidget* modal) {
    // A failed ASSERT here leaves only this lambda, not the test around it.
    auto* config = qobject_cast<TQmCNForm*>(modal);
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->SexGroup()->button(1)->isChecked());
    config->ChartTypeGroup()->button(5)->click();
    config->OkBtn()->click();
  });
  // The handler above has to be in place before this click, since the click does not return until
  // the modal dialog has been closed.
  page->ConfigBtn()->click();
  EXPECT_EQ(page->Display().View(), QM_TDisplayView::Table);
  EXPECT_TRUE(page->TableView()->isVisible());
  EXPECT_EQ(pager->tabText(0).toStdString(), page->Display().Caption());
  // With a row for each year from 1990 in row 1, the year 2000 stands in row 11; row 0 is left for
  // the heading.
  EXPECT_EQ(page->TableView()->Data().Cell(11, 0), "2000");

  // Copy and Copy all of a table put text on the clipboard, Copy all with the caption first.
  pager->ActiveDisplay()->CopyAll();
  const QString all = QApplication::clipboard()->text();
  EXPECT_TRUE(all.startsWith(QString::fromStdString(page->Display().Caption())));
  EXPECT_TRUE(all.contains(QStringLiteral("2000")));

  // The page's menu closes it.
  QPointer<TQmDispForm> alive(page);
  page->CloseBtn()->click();
  // Closing only schedules the deletion. No event loop runs in the test, so the deferred delete is
  // carried out by hand; the QPointer then turns null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_EQ(pager->count(), 0);
}

// With a 5-year interval the pages are 1990, 1995 and 2000, so two steps lead from the first to
// the last. Stepping past either end must leave the year as it is. The right half is read on the
// way up and the left half at the end, so both are seen to follow the buttons.
TEST_F(FormsTest, APyramidPageStepsThroughTheYearsWithItsButtons) {
  TQmDispForm* page = Page(28, [](TQmCNForm& f) {
    Click(f.ChartTypeGroup(), 2);  // numbers
    Click(f.IntervalGroup(), 1);   // 5 years
  });
  EXPECT_EQ(page->Display().View(), QM_TDisplayView::Pyramid);
  EXPECT_TRUE(page->PyramidPanel()->isVisible());
  EXPECT_TRUE(page->NextYrBtn()->isVisible());
  EXPECT_EQ(page->PyramidTitle()->text().toStdString(), T(389) + " (" + T(1499) + ")");
  EXPECT_GT(page->LeftPyramid()->width(), 300);
  EXPECT_GT(page->LeftPyramid()->height(), 300);
  EXPECT_GT(Ink(page->LeftPyramid()->grab().toImage()), 0.05);
  EXPECT_EQ(page->Pyramid().RChart.Data.MainTitle, "1990");
  page->NextYrBtn()->click();
  EXPECT_EQ(page->Pyramid().RChart.Data.MainTitle, "1995");
  page->LastYrBtn()->click();
  EXPECT_EQ(page->Pyramid().RChart.Data.MainTitle, "2000");
  page->NextYrBtn()->click();
  EXPECT_EQ(page->Pyramid().RChart.Data.MainTitle, "2000");
  page->FirstYrBtn()->click();
  page->PrevYrBtn()->click();
  EXPECT_EQ(page->Pyramid().LChart.Data.MainTitle, "1990");

  // A copy is a picture of both halves under their title.
  QApplication::clipboard()->clear();
  pager->ActiveDisplay()->Copy();
  // The picture is measured in device pixels and the panel in logical ones: a panel of 800 x 500
  // at a ratio of 2 gives 1600 x 1000.
  EXPECT_EQ(QApplication::clipboard()->image().size(),
            page->PyramidPanel()->size() * page->PyramidPanel()->devicePixelRatio());
}

TEST_F(FormsTest, MenusCarryTheIndicatorIdsOpenTheirDisplayAndFollowTheLanguage) {
  std::vector<int> opened;
  // Records the ids instead of opening pages, so the test sees exactly what each menu entry asks
  // for.
  QMDisplayOpener() = [&](int id) { opened.push_back(id); };
  QMenu display, aidsImpact;
  {
    // Lives in an inner block so that it is destroyed before the two QMenus, whose emptiness is
    // checked afterwards.
    Qm_TDsMenuObject menu(&display);
    const QList<QAction*> groups = display.actions();
    ASSERT_EQ(groups.size(), 8);
    EXPECT_EQ(groups[0]->text().toStdString(), T(356));
    QMenu* population = groups[0]->menu();
    ASSERT_NE(population, nullptr);
    ASSERT_EQ(population->actions().size(), 8);
    EXPECT_EQ(population->actions()[0]->data().toInt(), 1);
    EXPECT_EQ(population->actions()[7]->data().toInt(), 17);
    population->actions()[0]->trigger();
    groups[5]->menu()->actions()[1]->trigger();  // single ages: display 30
    EXPECT_EQ(opened, (std::vector<int>{1, 30}));

    QM_TAidsImpactDsMenu hiv(&aidsImpact);
    // 8 groups and the separators after groups 1, 3, 4 and 7.
    ASSERT_EQ(aidsImpact.actions().size(), 12);
    // The first group is at index 0, so the separator after it is at index 1.
    EXPECT_TRUE(aidsImpact.actions()[1]->isSeparator());
    QMenu* first = aidsImpact.actions()[0]->menu();
    ASSERT_EQ(first->actions().size(), 11);
    EXPECT_TRUE(first->actions()[2]->isSeparator());
    first->actions()[1]->trigger();
    EXPECT_EQ(opened.back(), 35);

    // Writes a dictionary in which text n reads "Ln". A caption of L356 then proves that text
    // number 356 was looked up in the new file.
    std::string dictionary = "\xEF\xBB\xBF";
    for (int n = 0; n < 4000; ++n) dictionary += "L" + std::to_string(n) + "\r\n";
    LoadStrFile(folders_.Root().WriteFile("program/OTHER.DCT", dictionary));
    // The indicator tables are rebuilt after the dictionary is loaded and before the menus take
    // their names, so that the new names come from the new language.
    BuildQMIndicatorTable();
    FillZRIndicatorTable();
    menu.SetMenuNames();
    hiv.SetMenuNames();
    EXPECT_EQ(display.actions()[0]->text(), "L356");
    // The submenu pointer was taken before the renaming, so the submenu has to survive it, with
    // the ids unchanged.
    EXPECT_EQ(population->actions()[0]->text(), "L355");
    EXPECT_EQ(population->actions()[0]->data().toInt(), 1);
    EXPECT_EQ(first->actions()[1]->text(), "L397");
    // Still 8 groups and 4 separators: renaming must not add the entries a second time.
    EXPECT_EQ(aidsImpact.actions().size(), 12);
  }
  // Freed, the objects take their entries with them.
  EXPECT_TRUE(display.actions().isEmpty());
  EXPECT_TRUE(aidsImpact.actions().isEmpty());
}

TEST_F(FormsTest, TheRegionalOutputWithoutItsYearsOpensNothing) {
  // The years 2015 to 2040 replace those of the usual test projection. Display 104 cannot be drawn
  // for them, so a message is expected and the pager has to stay empty.
  Open(1, 2015, 2040);
  SetQMProjectionValid(1, true);
  presenter_->Expect(T(3984), GB_ButtonFirst, false, T(1494));
  QMOpenDisplay(104);
  EXPECT_EQ(pager->count(), 0);
}

}  // namespace
}  // namespace displaytest
