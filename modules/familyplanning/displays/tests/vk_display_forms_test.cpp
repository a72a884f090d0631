// The Qt side of the family-planning displays, offscreen, on the hand-filled projections of the display
// logic's tests: the Display submenu with the ids its items carry, the configuration dialog driven through
// its widgets, and the display page with Configure, its tab caption, copies and close.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "modules/familyplanning/displays/core/tests/vk_display_fixture.h"
#include "modules/familyplanning/displays/vk_cn_form.h"
#include "modules/familyplanning/displays/vk_disp_form.h"
#include "modules/familyplanning/displays/vk_ds_menu.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/pager.h"
#include "ui/tests/test_application.h"

namespace vkdisplaytest {
namespace {

// Gives each test its own empty pager, registered as the main one, on top of the projections and
// message presenter of the base fixture. The tests drive real widgets through clicks and then read
// back the configuration, chart or grid that results.
class FormsTest : public VKDisplayTest {
protected:
  void SetUp() override {
    // Qt allows no widget before the application object exists, so this has to precede the pager.
    TestApplication();
    VKDisplayTest::SetUp();
    pager = std::make_unique<plat::qt::DisplayPager>();
    pager->resize(900, 620);
    SetGBDSMainPager(pager.get());
  }
  // Undoes SetUp in reverse: the pages go while the pager is still registered and the base
  // fixture's data still stands. Deleting a page takes it out of the pager, so index 0 is the next
  // one until the count reaches 0.
  void TearDown() override {
    while (pager->count() > 0) delete pager->widget(0);
    // The registration is a plain pointer, so it is cleared before the pager is destroyed.
    SetGBDSMainPager(nullptr);
    // A test may have installed a lambda that refers to its own local variables; left in place, it
    // would outlive them.
    VKDisplayOpener() = VKOpenDisplay;
    pager.reset();
    VKDisplayTest::TearDown();
  }

  // A page of indicator id, configured by `choose` through the dialog's widgets, docked in the pager.
  TVkDispform* Page(int id, const std::function<void(TVkcnform&)>& choose = {}) {
    auto* config = new TVkcnform(id);
    if (choose) choose(*config);
    config->accept();
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(config->result(), QDialog::Accepted);
    auto* page = new TVkDispform(id, config);
    pager->AddPage(page);
    // A child widget counts as visible only when its parents are shown; the isVisible checks on a
    // page depend on this.
    pager->show();
    return page;
  }

  std::unique_ptr<plat::qt::DisplayPager> pager;
};

TEST_F(FormsTest, TheSubmenuCarriesTheIdsAndEveryItemOpensItsOwnDisplay) {
  std::vector<int> opened;
  // Records the ids instead of opening pages, so triggering an item needs neither a dialog nor a
  // projection.
  VKDisplayOpener() = [&](int id) { opened.push_back(id); };
  QMenu display;
  {
    // Lives in an inner block so that its destructor has run before the last check of the emptied
    // menu.
    Vk_TDsMenuObject menu(&display);
    const QList<QAction*> sections = display.actions();
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sections[0]->text().toStdString(), T(640));
    const QList<QAction*> first = sections[0]->menu()->actions();
    ASSERT_EQ(first.size(), 28);
    // With these 5 separators the 28 entries leave 23 items, the number of ids expected below;
    // entry 5, the first after a separator, is 206.
    for (int i : {4, 10, 13, 17, 22}) EXPECT_TRUE(first[i]->isSeparator()) << i;
    EXPECT_EQ(first[5]->data().toInt(), 206);
    first[5]->trigger();
    sections[2]->menu()->actions()[0]->trigger();
    EXPECT_EQ(opened, (std::vector<int>{206, 239}));

    // Without texts every caption is empty, and each item still opens its own display.
    LoadStrFile(folders_.Root().WriteFile("program/EMPTY.DCT", "\xEF\xBB\xBF"));
    BuildVKIndicatorTable();
    menu.SetMenuNames();
    EXPECT_EQ(first[0]->text(), "");
    opened.clear();
    for (QAction* a : first)
      if (!a->isSeparator()) a->trigger();
    EXPECT_EQ(opened, (std::vector<int>{203, 202, 201, 217, 206, 207, 208, 213, 218, 204, 205, 209,
                                        210, 211, 212, 216, 214, 215, 236, 237, 238, 219, 220}));
    // Renaming works on the existing entries: a second set of sections would make this 6.
    EXPECT_EQ(display.actions().size(), 3);
  }
  // Freed, the object takes its entries with it.
  EXPECT_TRUE(display.actions().isEmpty());
}

TEST_F(FormsTest, TheDialogSwitchesTheMethodListWithTheChartTypeAndNeedsAnItemInEveryList) {
  TVkcnform form(213);
  EXPECT_EQ(form.windowTitle().toStdString(), T(729) + " - " + T(766));
  EXPECT_EQ(form.CtypeRadioGroup()->buttons().size(), 6);
  EXPECT_EQ(form.FYComboBox()->count(), 28);
  EXPECT_EQ(form.FYComboBox()->currentText(), "2027");
  // The form is never shown, so isVisible would be false for every panel; isVisibleTo tells
  // whether this one would appear with the form.
  EXPECT_FALSE(form.ListPanel(VK_dimAge)->isVisibleTo(&form));
  QListWidget* methods = form.ListBox(VK_dimMethod);
  ASSERT_EQ(methods->count(), 4);
  // A chart of this indicator takes one method at a time, with the split by method ticked and
  // locked; the table chosen below lifts both limits.
  EXPECT_EQ(methods->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_TRUE(form.DisAgCheckBox(VK_dimMethod)->isChecked());
  EXPECT_FALSE(form.DisAgCheckBox(VK_dimMethod)->isEnabled());
  EXPECT_FALSE(form.ScaleTabCheckBox()->isEnabled());

  form.CtypeRadioGroup()->button(5)->click();
  EXPECT_EQ(methods->selectionMode(), QAbstractItemView::MultiSelection);
  EXPECT_TRUE(form.DisAgCheckBox(VK_dimMethod)->isEnabled());
  EXPECT_TRUE(form.ScaleTabCheckBox()->isEnabled());
  EXPECT_FALSE(form.ChartTableCheckBox()->isEnabled());
  form.DisAgCheckBox(VK_dimMethod)->click();
  // One click ends in a tick, so choosing the table had released the one the chart forced.
  EXPECT_TRUE(form.DisAgCheckBox(VK_dimMethod)->isChecked());
  methods->item(3)->setSelected(true);

  // No source chosen: a message, and the dialog stays open.
  form.ListBox(VK_dimSource)->clearSelection();
  // Has to be announced before the click, since the message comes up while the click is handled.
  presenter_->Expect(T(4661) + " " + T(738), GB_ButtonFirst, false, T(1360));
  form.OkBtn()->click();
  EXPECT_NE(form.result(), QDialog::Accepted);
  form.ListBox(VK_dimSource)->item(1)->setSelected(true);
  // The list starts at 2000, so index 10 is 2010.
  form.FYComboBox()->setCurrentIndex(10);
  form.OkBtn()->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  const VK_TDisplayConfig& c = form.Config();
  EXPECT_EQ(c.FChartType, VK_ctTable);
  // The sets hold ids, not list rows: row 3, the fourth method offered, is method 7, and source
  // row 1 is source 2.
  EXPECT_EQ(c.FSelMethodSet, (VK_byteSet{1, 7}));
  EXPECT_EQ(c.FSelSourceSet, VK_byteSet{2});
  EXPECT_EQ(c.FDisAgSet, VK_byteSet{VK_dimMethod});
  EXPECT_EQ(c.FFinalYear, 2010);
}

TEST_F(FormsTest, APageShowsItsChartThenATableByMethodAndCopiesBoth) {
  Open(2, 2000, 2027);
  TVkDispform* page = Page(207);
  ASSERT_EQ(pager->currentWidget(), page);
  EXPECT_TRUE(page->Chartw()->isVisible());
  EXPECT_FALSE(page->TabSheet()->isVisible());
  EXPECT_EQ(pager->tabText(0).toStdString(), T(760));
  EXPECT_EQ(page->DesLab()->text(), "");
  EXPECT_EQ(page->ConfigBtn()->text().toStdString(), T(728));
  const ChartData& data = page->StdChart().HChart.Data;
  ASSERT_EQ(data.Subsets(), 2);
  ASSERT_EQ(data.Points(), 28);
  VK_TValueMatrix v;
  GetVKIndicatorValues(207, 1, 2, {2, 4}, {1, 2}, {0}, {0}, {0}, v, 1, 28);
  // The chart counts from 0 and the matrix from 1: subset 1, point 27 is projection 2, year index
  // 28 (2027).
  EXPECT_FLOAT_EQ(data.Value(1, 27), v(2, 28));
  // Emptied first, so that an image left by something else cannot satisfy the check.
  QApplication::clipboard()->clear();
  pager->ActiveDisplay()->CopyAll();
  ASSERT_NE(QApplication::clipboard()->mimeData(), nullptr);
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasImage());

  // Configure: a table of the acceptors by method, with their total; the tab follows.
  WhenModal([](QWidget* modal) {
    auto* config = qobject_cast<TVkcnform*>(modal);
    ASSERT_NE(config, nullptr);
    config->CtypeRadioGroup()->button(5)->click();
    config->DisAgCheckBox(VK_dimMethod)->click();
    config->OkBtn()->click();
  });
  page->ConfigBtn()->click();
  EXPECT_EQ(page->Display().View(), VK_TDisplayView::Table);
  EXPECT_TRUE(page->TabSheet()->isVisible());
  const GridData& grid = page->TabSheet()->Data();
  EXPECT_EQ(grid.Cell(0, 1), T(621));
  EXPECT_EQ(grid.Cell(0, 3), T(1526));
  EXPECT_EQ(grid.Cell(1, 0), "ONE");
  EXPECT_EQ(pager->tabText(0).toStdString(), T(760));
  // The selection reads left, top, right, bottom, whereas Cell and DisplayText take the row first.
  // This is row 2, columns 1 to 3 (two methods and the total), hence two tabs in the copy.
  page->VKTabSheet().Sheet->SetSelection({1, 2, 3, 2});
  pager->ActiveDisplay()->Copy();
  const QString copied = QApplication::clipboard()->text();
  EXPECT_EQ(copied.count('\t'), 2);
  EXPECT_TRUE(copied.startsWith(QString::fromStdString(grid.DisplayText(2, 1))));
  pager->ActiveDisplay()->CopyAll();
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QString::fromStdString(T(760))));

  // Configure and Cancel: nothing changes.
  WhenModal([](QWidget* modal) {
    auto* config = qobject_cast<TVkcnform*>(modal);
    // Changes the chart type before cancelling, so a choice that leaked into the page would turn
    // its table into a chart.
    config->CtypeRadioGroup()->button(0)->click();
    config->CancelBtn()->click();
  });
  page->ConfigBtn()->click();
  EXPECT_EQ(page->Display().View(), VK_TDisplayView::Table);

  QPointer<TVkDispform> alive(page);
  page->CloseBtn()->click();
  // A deferred deletion waits for an event loop, which is not running here, so it is delivered by
  // hand before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_EQ(pager->count(), 0);
}

TEST_F(FormsTest, WithoutAMethodOrASourceNothingOpens) {
  // With no source there is nothing to select, so opening ends at the message and adds no page.
  VKData(1).num_of_sources = 0;
  presenter_->Expect(T(785), GB_ButtonFirst, false, T(1360));
  VKOpenDisplay(206);
  EXPECT_EQ(pager->count(), 0);
}

}  // namespace
}  // namespace vkdisplaytest
