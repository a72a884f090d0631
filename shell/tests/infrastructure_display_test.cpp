// Infrastructure's displays through the real main window, offscreen: a calculated projection with the
// intervention list, the health-system core (configuration entered) and infrastructure whose first
// facility type grows from 10 facilities by 2 a year; Display > Infrastructure > the total number of
// facilities, the configuration accepted, a table page docked; Edit > Copy and Copy all fill the clipboard.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QClipboard>

#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/infrastructure/displays/is_ds_forms.h"
#include "modules/healthsystem/infrastructure/is_data.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "ui/grid_view.h"
#include "ui/pager.h"

namespace {

using M = TMenuId;

class InfrastructureDisplayTest : public DisplayShellTest {};

TEST_F(InfrastructureDisplayTest, TheTotalNumberOfFacilitiesDocksAsATable) {
  const std::string pjn = MakeCalculatedProjection(
      "Infra", 2001, {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModInfrastructure}, 2020, 2030, [] {
        SetOQEnteredOXAConfig(1, true);
        SetISNumFacilCountry(1, 1, 10);
        for (int t = 2; t <= 11; ++t) SetISFacilBuiltPerYrCountry(1, 1, t, 2);
      });
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1100, 760);
  form.show();
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(ISCountProjections(), 1);
  ASSERT_TRUE(form.MenuAction(M::ISDisplay)->isEnabled());
  QMenu* menu = form.Menu(M::ISDisplay);
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions()[1]->text().toStdString(), GetStr(3059));
  QAction* total = DisplayItem(menu, 1);
  ASSERT_NE(total, nullptr);
  {
    ModalAnswer<TISCnForm> answer([](TISCnForm& f) {
      f.IntervalRadioGroup()->button(1)->click();  // every 5 years
      return true;
    });
    total->trigger();
    EXPECT_EQ(answer.configured, 1);
    EXPECT_TRUE(answer.surprises.empty()) << answer.surprises.front();
  }
  plat::qt::DisplayPager* pager = form.Pager();
  ASSERT_EQ(pager->count(), 1);
  auto* page = dynamic_cast<TISDispForm*>(pager->currentWidget());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(pager->tabText(0).toStdString(), GetStr(2374));
  EXPECT_TRUE(page->TabSheet()->isVisible());
  const GridData& grid = page->TabSheet()->Data();
  ASSERT_EQ(grid.ColCount(), 4);  // labels, base year 2020, 2025, 2030
  EXPECT_EQ(grid.Cell(0, 1), GetStr(1283) + " (2020)");  // the base year named, as the others are
  EXPECT_EQ(grid.Cell(0, 3), "2030");
  EXPECT_EQ(grid.Cell(1, 0), "Infra title");
  EXPECT_EQ(grid.Cell(2, 0), GetOQFacilityTypeName(1, 1));
  EXPECT_DOUBLE_EQ(grid.Float(2, 1), 10);
  EXPECT_DOUBLE_EQ(grid.Float(2, 3), 30);

  page->TabSheet()->Data().SetSelection({1, 2, 3, 2});
  form.MenuAction(M::Copy)->trigger();
  const QString copied = QApplication::clipboard()->text();
  EXPECT_EQ(copied.count('\t'), 2);
  EXPECT_TRUE(copied.startsWith(QStringLiteral("10")));
  form.MenuAction(M::CopyAllEdit)->trigger();
  const QString all = QApplication::clipboard()->text();
  EXPECT_TRUE(all.contains(QString::fromStdString(GetStr(1283) + " (2020)")));
  EXPECT_TRUE(all.contains(QStringLiteral("Infra title")));
  EXPECT_TRUE(all.contains(QStringLiteral("2030")));
}

}  // namespace
