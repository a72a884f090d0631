// The AIDS-impact editors as Qt forms, offscreen: the orphans editor shows its table and buttons for the
// second pattern only, the treatment-costs editor keeps a page that fails its check, its Edit menu acts on
// the sheet of the page shown, and the launcher's captions.

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>

#include "grid/grid_services.h"
#include "modules/aidsimpact/editors/zr_edit_form.h"
#include "modules/aidsimpact/editors/zr_editor_forms.h"
#include "modules/aidsimpact/handler/tests/zr_module_fixture.h"
#include "modules/aidsimpact/sheets/zr_editors.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/tests/test_application.h"

namespace zrmoduletest {
namespace {

// Each test starts with projection "Alpha" in slot 1, the number the tests then pass to their
// models, accessors and launcher. The application comes first because Qt widgets cannot be made
// without one.
class ZREditorFormsTest : public ZRModuleTest {
protected:
  void SetUp() override {
    TestApplication();
    ZRModuleTest::SetUp();
    ASSERT_EQ(NewProjection("Alpha", 2000, 2030, {GB_ModAIDSImpact}), 1);
  }
};

TEST_F(ZREditorFormsTest, TheOrphansEditorShowsItsTableForTheSecondPatternOnly) {
  ZR_TEditOrModel model(1);
  TZreditOrfm form(model);
  form.show();
  EXPECT_EQ(form.windowTitle().toStdString(), T(75) + " - Alpha");
  EXPECT_EQ(form.RegionalPatternBox->title().toStdString(), T(1606));
  plat::qt::GridView* grid = form.ViewOf(model.ZR_OSSOrphansSheet);
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(form.RegionalPatternRG->button(0)->isChecked());
  EXPECT_FALSE(grid->isVisible());
  EXPECT_FALSE(form.DuplicateBtn->isVisible());
  EXPECT_FALSE(form.InterpBtn->isVisible());
  EXPECT_FALSE(form.PageControl1->TabBar()->isVisible());
  // click() is used since the group's idClicked signal, which the form listens to, is not sent
  // when a button is checked from code.
  form.RegionalPatternRG->button(1)->click();
  EXPECT_EQ(model.Pattern, 1);
  EXPECT_TRUE(grid->isVisible());
  EXPECT_TRUE(form.DuplicateBtn->isVisible());
  EXPECT_TRUE(form.InterpBtn->isVisible());
  form.OkBtn->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // The choice was so far checked in the model only; after OK it must be in the projection's data
  // too.
  EXPECT_EQ(GetZROrphansRegionalPattern(1), 1);
}

TEST_F(ZREditorFormsTest, TheTreatmentCostsEditorKeepsAFailingPageAndItsMenuActsOnThePageShown) {
  ZR_TEdCTModel model(1);
  TZrEdCTForm form(model);
  form.show();
  GB_TScopedClipboard clipboard;  // after the form, which installs the desktop's clipboard
  ASSERT_EQ(form.PageControl1->Count(), 3);
  EXPECT_EQ(form.PageControl1->TabBar()->tabText(1).toStdString(), T(1590));
  EXPECT_EQ(form.Copy1->shortcut(), QKeySequence(QKeySequence::Copy));

  model.ZRPatientCostSheet.GBSetNumberRC(2, 2, 1e6);
  // The message must be expected before the tab is changed, because the page change itself runs
  // the check that 1e6 fails.
  presenter_->Expect(model.ZRPatientCostSheet.RangeMessage(2, 2), GB_ButtonFirst, false, T(4987));
  form.PageControl1->TabBar()->setCurrentIndex(2);
  // The tab bar was moved to 2 directly, so both the page and the tab must be seen back at 0.
  EXPECT_EQ(form.PageControl1->Current(), 0);
  EXPECT_EQ(form.PageControl1->TabBar()->currentIndex(), 0);
  // A value within the range lets the same page change pass. OK later stores it: sheet cell (2, 2)
  // is read back as GetZRSecondLineARTDrugs(1, 2).
  model.ZRPatientCostSheet.GBSetNumberRC(2, 2, 7);

  form.PageControl1->TabBar()->setCurrentIndex(2);
  ASSERT_EQ(model.Page(), ZR_TEdCTModel::pgServiceDeliveryRequirements);
  clipboard.clipboard.text = "9";
  model.ZRServiceDeliveryRequirementsSheet.GBSetSelection(1, 1, 1, 1);
  form.Paste1->trigger();
  EXPECT_EQ(model.ZRServiceDeliveryRequirementsSheet.GBReturnNumberRC(1, 1), 9);
  // The same cell of the first page's sheet is still 0, which shows that the paste went to the
  // page shown and not to the first one.
  EXPECT_EQ(model.ZRPatientCostSheet.GBReturnNumberRC(1, 1), 0);
  form.OkBtn->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(GetZRARTinpatientDays(1, 1), 9);
  EXPECT_EQ(GetZRSecondLineARTDrugs(1, 2), 7);
}

// FProj is set before show() because the title, with the projection's name, is made in showEvent.
TEST_F(ZREditorFormsTest, TheLauncherNamesItsButtonsAndTheProjection) {
  TZrEditFm launcher;
  launcher.FProj = 1;
  launcher.show();
  EXPECT_EQ(launcher.windowTitle().toStdString(), T(1465) + " - Alpha");
  EXPECT_EQ(launcher.EpidemiologyBtn->text().toStdString(), T(21));
  EXPECT_EQ(launcher.TreatmentCostsBtn->text().toStdString(), T(1577));
  EXPECT_EQ(launcher.ImpactsBtn->text().toStdString(), T(22));
  EXPECT_EQ(launcher.OrphansBtn->text().toStdString(), T(75));
  EXPECT_EQ(launcher.CloseBtn->text().toStdString(), T(1431));
}

}  // namespace
}  // namespace zrmoduletest
