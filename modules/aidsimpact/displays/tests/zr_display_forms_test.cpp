// The AIDS-impact displays as Qt widgets, offscreen: the Display submenu with the ids its items carry and
// its captions after a language change, the configuration dialog of a summary-only indicator, and display
// pages of a chart and of a summary table with their copies.

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>

#include "modules/aidsimpact/data/zr_indicators_table.h"
#include "modules/aidsimpact/displays/zr_cn_form.h"
#include "modules/aidsimpact/displays/zr_disp_form.h"
#include "modules/aidsimpact/displays/zr_ds_menu.h"
#include "modules/aidsimpact/handler/tests/zr_module_fixture.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/pager.h"
#include "ui/tests/test_application.h"

namespace zrmoduletest {
namespace {

class ZRDisplayFormsTest : public ZRModuleTest {
protected:
  void SetUp() override {
    TestApplication();
    ZRModuleTest::SetUp();
    SetZRChartOptions(ZR_TChartOptions{});
    pager = std::make_unique<plat::qt::DisplayPager>();
    pager->resize(900, 620);
    SetGBDSMainPager(pager.get());
  }
  void TearDown() override {
    while (pager->count() > 0) delete pager->widget(0);
    SetGBDSMainPager(nullptr);
    pager.reset();
    ZRDisplayOpener() = ZROpenDisplay;
    QMDisplayOpener() = QMOpenDisplay;
    ZRModuleTest::TearDown();
  }

  // A page for display id, configured by `choose` through the dialog's widgets, docked in the pager.
  TZrDispFm* Page(int id, const std::function<void(TZrCNForm&)>& choose = {}) {
    auto* config = new TZrCNForm(id);
    if (choose) choose(*config);
    config->accept();
    EXPECT_EQ(config->result(), QDialog::Accepted);
    auto* page = new TZrDispFm(id, config);
    pager->AddPage(page);
    pager->show();
    return page;
  }

  std::unique_ptr<plat::qt::DisplayPager> pager;
};

TEST_F(ZRDisplayFormsTest, MenuItemsCarryTheirIdsAndFollowTheLanguage) {
  QMenu menu;
  ZR_TDsMenuObject object(&menu);
  const QList<QAction*> entries = menu.actions();
  ASSERT_EQ(entries.size(), 15);
  std::string shape;
  for (QAction* a : entries) shape += a->isSeparator() ? "-" : "g";
  EXPECT_EQ(shape, "g-gg-g-ggg-gggg");
  QMenu* orphans = entries[13]->menu();
  ASSERT_NE(orphans, nullptr);
  EXPECT_EQ(orphans->title().toStdString(), T(75));
  ASSERT_EQ(orphans->actions().size(), 19);
  EXPECT_TRUE(orphans->actions()[4]->isSeparator());

  std::vector<int> zr, qm;
  ZRDisplayOpener() = [&zr](int id) { zr.push_back(id); };
  QMDisplayOpener() = [&qm](int id) { qm.push_back(id); };
  orphans->actions()[1]->trigger();
  entries[12]->menu()->actions()[1]->trigger();  // group 9: TB cases
  entries[0]->menu()->actions()[0]->trigger();   // group 1: a demography display
  EXPECT_EQ(zr, (std::vector<int>{115, 110}));
  EXPECT_EQ(qm, (std::vector<int>{34}));
  EXPECT_EQ(orphans->actions()[1]->data().toInt(), 115);

  // Another language, in which the first two orphan indicators have the same name: each item still opens
  // its own indicator.
  std::string dictionary = "\xEF\xBB\xBF";
  for (int n = 0; n < 4000; ++n)
    dictionary += (n == 65 || n == 66 ? "Same" : "L" + std::to_string(n)) + "\r\n";
  LoadStrFile(folders_->Root().WriteFile("program/OTHER.DCT", dictionary));
  BuildQMIndicatorTable();
  FillZRIndicatorTable();
  object.SetMenuNames();
  ASSERT_EQ(menu.actions().size(), 15);
  EXPECT_EQ(orphans->title().toStdString(), "L75");
  EXPECT_EQ(entries[0]->text().toStdString(), "L355");
  EXPECT_EQ(orphans->actions()[0]->text(), orphans->actions()[1]->text());
  zr.clear();
  orphans->actions()[0]->trigger();
  orphans->actions()[1]->trigger();
  EXPECT_EQ(zr, (std::vector<int>{114, 115}));
}

TEST_F(ZRDisplayFormsTest, ASummaryTablePageCopiesItsTextAndAChartPageItsPicture) {
  ASSERT_EQ(NewProjection("Alpha", 2000, 2030, {GB_ModAIDSImpact}), 1);
  for (int y = 1; y <= 31; ++y) SetZRTBcases(1, y, 100.0f * y);

  TZrCNForm config(113);
  EXPECT_FALSE(config.CtypeRadioGroup()->isEnabled());
  EXPECT_TRUE(config.ChartTableCheckBox()->isHidden());
  EXPECT_EQ(config.ChartTypeGroup()->buttons().size(), 1);

  TZrDispFm* summary = Page(113);
  ASSERT_EQ(pager->currentWidget(), summary);
  EXPECT_EQ(pager->tabText(0).toStdString(), T(64));
  EXPECT_TRUE(summary->TabSheet()->isVisible());
  EXPECT_FALSE(summary->Chartw()->isVisible());
  // No sex is shown under a summary; the projection holds no HIV, and the page says so.
  EXPECT_TRUE(summary->DesPanel()->isVisible());
  EXPECT_EQ(summary->DesLab()->text().toStdString(), T(4977));
  EXPECT_EQ(summary->ZRTabSheet().GetMaxRow(), 6);
  pager->ActiveDisplay()->CopyAll();
  const QString text = QApplication::clipboard()->text();
  EXPECT_TRUE(text.contains(QStringLiteral("Alpha")));
  EXPECT_TRUE(text.contains(QStringLiteral("3,100")) || text.contains(QStringLiteral("3100")));

  TZrDispFm* chart = Page(110);
  EXPECT_EQ(pager->currentWidget(), chart);
  EXPECT_TRUE(chart->Chartw()->isVisible());
  EXPECT_EQ(chart->StdChart().HChart.Data.Points(), 31);
  QApplication::clipboard()->clear();
  pager->ActiveDisplay()->Copy();
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  EXPECT_TRUE(mime->hasImage());
}

}  // namespace
}  // namespace zrmoduletest
