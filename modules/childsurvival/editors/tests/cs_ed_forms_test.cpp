// The Qt forms of the child-survival editors, offscreen, on the editors' logic projections: the hub's
// buttons, the coverage editor's age tabs that go back when refused, the country selection that takes only
// a selection, the quick-entry editor with its comparison in a tab of its own, and the generator's Process
// button.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "modules/childsurvival/displays/cs_cn_form.h"
#include "modules/childsurvival/displays/cs_disp_form.h"
#include "modules/childsurvival/editors/core/tests/cs_editors_fixture.h"
#include "modules/childsurvival/editors/cs_cov_form.h"
#include "modules/childsurvival/editors/cs_ed_forms.h"
#include "modules/childsurvival/editors/cs_ez_form.h"
#include "modules/childsurvival/editors/cs_sg_form.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/qt_grid_services.h"
#include "ui/tests/test_application.h"

namespace cseditorstest {
namespace {

class FormsTest : public CSEditorsTest {
protected:
  void SetUp() override {
    TestApplication();
    plat::qt::InstallQtGridServices();
    CSEditorsTest::SetUp();
    InstallCSEditors([this] { ++notAvailable; });
  }
  void TearDown() override {
    CSHubEditors() = {};
    CSEditorsTest::TearDown();
  }
  int notAvailable = 0;
};

TEST_F(FormsTest, TheHubSaysWhatIsNotAvailableAndSwitchesToQuickEntry) {
  const int p = NewCSProjection("A");
  TCSEditFm hub;
  hub.FProj = p;
  hub.show();
  EXPECT_EQ(hub.windowTitle().toStdString(), T(2303) + " - A");
  EXPECT_EQ(hub.CoverageBtn->text().toStdString(), T(1677));
  EXPECT_FALSE(hub.CostingBtn->isVisible());
  EXPECT_TRUE(hub.ExpertModeBtn->isVisible());
  hub.HealthStatDeathsBtn->click();
  hub.EffectivenessBtn->click();
  EXPECT_EQ(notAvailable, 2);
  // An editor set for the button opens instead; its OK marks the projection.
  SetCSDataChanged(p, false);
  CSHubEditors().HealthStatus = [](QWidget*, int) { return true; };
  hub.HealthStatDeathsBtn->click();
  EXPECT_EQ(notAvailable, 2);
  EXPECT_TRUE(GetCSDataChanged(p));
  hub.ExpertModeBtn->click();
  EXPECT_EQ(hub.result(), CS_mrQuickEditor);
}

TEST_F(FormsTest, ARefusedAgeTabGoesBack) {
  const int p = NewCSProjection("A");
  SetCSSingleAge(p, false);
  CS_TCoverageEditor model(p);
  TCSedCovForm form(model, nullptr);
  form.show();
  EXPECT_FALSE(form.TabControl1->isVisible());  // page 0 has no age tabs
  ASSERT_TRUE(form.PageControl1->RequestPage(CS_TCoverageEditor::pgPrevent));
  ASSERT_EQ(form.TabControl1->count(), 5);
  const int r = model.PrevSheet.RowOf(47);
  model.PrevSheet.Sheet->SetCell(r, 1, "150");
  presenter_->Expect(model.PrevSheet.RangeMessage(r, 1), GB_ButtonFirst, false, T(475));
  form.TabControl1->setCurrentIndex(2);
  EXPECT_EQ(form.TabControl1->currentIndex(), 0);
  EXPECT_EQ(model.PrevSheet.AgeGroup, 1);
  model.PrevSheet.Sheet->SetCell(r, 1, "15");
  form.TabControl1->setCurrentIndex(2);
  EXPECT_EQ(model.PrevSheet.AgeGroup, 3);
  // The antenatal option box reaches its sheet.
  ASSERT_TRUE(form.PageControl1->RequestPage(CS_TCoverageEditor::pgAntenatal));
  form.ANCCalcFromInputsCB->setChecked(false);
  EXPECT_FALSE(model.AntenatalSheet.CalcCovSet.Contains(1));
}

TEST_F(FormsTest, TheCountrySelectionTakesOnlyASelectedCountry) {
  folders_->Root().WriteFile("program/WZ/CountryListMaster.csv",
                             "Code,Country\r\n2002,Model country B\r\n2001,Model country A\r\n9,Nowhere\r\n");
  CS_TRegSelForm model;
  TCSRegSelForm form(model, nullptr);
  ASSERT_EQ(form.CountryLstBox->count(), 2);
  EXPECT_EQ(form.CountryLstBox->item(0)->text().toStdString(), "Model country A");
  EXPECT_TRUE(form.OkBtn->isEnabled());
  form.CountryLstBox->setCurrentRow(1);
  EXPECT_EQ(model.Code(), 2002);
  form.CountryLstBox->setCurrentRow(-1);
  EXPECT_FALSE(form.OkBtn->isEnabled());
  int code = 0;
  WhenModal([](QWidget* w) {
    auto* f = qobject_cast<TCSRegSelForm*>(w);
    ASSERT_NE(f, nullptr);
    f->CountryLstBox->setCurrentRow(1);
    f->OkBtn->click();
  });
  EXPECT_TRUE(ShowCSRegSelForm(code, nullptr));
  EXPECT_EQ(code, 2002);
}

TEST_F(FormsTest, QuickEntryShowsTheComparisonInATabOfItsOwn) {
  const int p = NewCSProjection("A");
  CS_TQuickEntry model(p);
  {
    TCSedEZZuRNForm form(model, nullptr);
    form.show();
    ASSERT_NE(form.DisplayForm, nullptr);
    EXPECT_EQ(GetGBFinalProj(), 2);
    EXPECT_EQ(form.DisplayPageControl->count(), 1);
    EXPECT_TRUE(form.ConfigureBtn->isVisible());
    ASSERT_EQ(form.IndicatorComboBox->count(), 21);
    form.IndicatorComboBoxChange(14);  // the ranking of interventions
    EXPECT_EQ(form.CSCNForm->IndId(), 23);
    form.CloseBtn->click();
    EXPECT_EQ(form.result(), 1);
  }
  EXPECT_EQ(GetGBFinalProj(), 1);
}

TEST_F(FormsTest, TheGeneratorOffersProcessWithFilesANameAndAFolder) {
  CS_TScenarioGenerator model;
  model.Files = {"x.PJN"};
  TCSsgZuRNForm form(model, nullptr);
  EXPECT_FALSE(form.ProcessBtn->isEnabled());
  form.SNEdit->setText("S");
  EXPECT_FALSE(form.ProcessBtn->isEnabled());
  form.SetFolder(folders_->DocumentsDir());
  EXPECT_TRUE(form.ProcessBtn->isEnabled());
  EXPECT_EQ(model.ScenarioName, "S");
  form.FnListBox->setCurrentRow(0);
  form.RmvPrjBtn->click();
  EXPECT_TRUE(model.Files.empty());
  EXPECT_FALSE(form.ProcessBtn->isEnabled());
}

}  // namespace
}  // namespace cseditorstest
