// The health-system core through the real main window, offscreen: a projection with the demography, the
// intervention list and the core; Edit > Health-system core; an intervention ticked, three regions added
// in the list dialog, their shares entered, the editor closed: the projection is changed, and a save and
// reopen gives the same core. Cancel in the region forms changes nothing. Edit > Program areas stores the
// area chosen.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/simplified/tarnquil_setup.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/editors/oq_forms.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "modules/module_table.h"
#include "shell/main_form.h"
#include "shell/splash_form.h"
#include "testsupport/test_env.h"
#include "ui/grid_view.h"
#include "ui/list_box_form.h"
#include "ui/page_control.h"
#include "ui/tests/test_application.h"

namespace {

using M = TMenuId;

void Fail(const std::string& s) {
  ADD_FAILURE() << s;
}

class HealthSystemEditTest : public ::testing::Test {
protected:
  HealthSystemEditTest() {
    TestApplication();
    TSplashForm::Milliseconds() = 20;
    folders.Root().WriteFile("settings/HALVORIN.INI",
                             "[GB_SETTINGS]\r\nStartupScreen=0\r\nSampFilesDialogFlag=0\r\n");
  }
  ~HealthSystemEditTest() override { ClearModuleHandlers(); }

  // A calculated projection of a model country, 2020 to 2040, with the intervention list and the core.
  std::string MakeProjection(const std::string& base) {
    const std::string pjn = dir.Str() + base + ".PJN";
    GB_TScopedVariables vars;
    LoadStrFile(GetAppPath() + "ENGLISH.DCT");
    InstallModuleTable();
    EXPECT_TRUE(InitAllModules());
    SetGBFirstYear(2020);
    SetGBFinalYear(2040);
    TWzformFields fields;
    fields.BaseYear = 2020;
    fields.NumYears = 21;
    fields.NewPrj = true;
    fields.TarnquilModules = {GB_ModDemography};
    TWzformModel setup(0);
    setup.Activate(fields);
    const auto it = std::find(setup.Items.begin(), setup.Items.end(), "Model country A (high fertility)");
    EXPECT_NE(it, setup.Items.end());
    setup.SelectCountry(static_cast<int>(it - setup.Items.begin()));
    setup.Accept(fields);
    SetGBTarnquilData(GB_TTarnquilData{fields.countryCode, fields.TFRProj, fields.LEProj, true});
    GB_TModFileList modules;
    modules[GB_ModDemography] = {dir.Str() + base + ".QM", true};
    modules[GB_ModInterventionList] = {dir.Str() + base + ".IV", true};
    modules[GB_ModHealthSystemCore] = {dir.Str() + base + ".OQ", true};
    bool failed = true;
    BuildProjection(modules, base + " title", pjn, failed, 0);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(QMCalcDriver(true, 0));
    EXPECT_TRUE(SaveProjection(1));
    CloseAllProjections();
    FinalizeAllModules();
    ClearModuleHandlers();
    FreeStrFile();
    return pjn;
  }

  testsupport::ScopedProgramFolders folders{testsupport::ShippedProgramFolder()};
  testsupport::TempDir dir;
};

// Adds an item named `name` through the list dialog's Add button and its subject dialog.
void AddItem(plat::qt::TGBListBoxForm& list, const QString& name) {
  WhenShown<plat::qt::TGBEdSubjEditForm>([name](plat::qt::TGBEdSubjEditForm& subject) {
    subject.SubjectEdit->setText(name);
    subject.OkBtn->click();
  });
  list.AddBtn->click();
}

TEST_F(HealthSystemEditTest, TheConfigurationReachesTheFileAndCancelChangesNothing) {
  const std::string pjn = MakeProjection("Core");
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.show();
  GB_TScriptedPresenter presenter(Fail);
  GB_TScopedPresenter scoped(presenter);
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_TRUE(OQDataExists(1));
  ASSERT_FALSE(IsProjectionChanged(1));
  ASSERT_TRUE(form.MenuAction(M::OQEdit)->isEnabled());

  int ticked = 0;
  bool opened = false;
  WhenShown<TOQEdCnForm>([&](TOQEdCnForm& editor) {
    opened = true;
    // An intervention ticked in the selection form.
    WhenShown<TOQEdIntervAreaSelectForm>([&](TOQEdIntervAreaSelectForm& select) {
      OQ_TIntervAreaSelectSheet& sheet = *select.Sheet();
      for (int r = 1; r <= sheet.GetMaxRow() && ticked == 0; ++r)
        if (sheet.RowId[r] > 0) {
          ticked = sheet.RowId[r];
          select.View->Data().SetChecked(r, 1, true);
        }
      select.OkBtn->click();
    });
    editor.SelectIntervBtn->click();
    // Three regions in the list dialog.
    EXPECT_FALSE(editor.EditRegDistrInfoBtn->isEnabled());
    WhenShown<plat::qt::TGBListBoxForm>([](plat::qt::TGBListBoxForm& list) {
      EXPECT_EQ(list.ListBox->count(), 0);
      AddItem(list, "North");
      AddItem(list, "Centre");
      AddItem(list, "South");
      EXPECT_EQ(list.ListBox->count(), 3);
      list.OkBtn->click();
    });
    editor.EditRegionsBtn->click();
    EXPECT_TRUE(editor.EditRegDistrInfoBtn->isEnabled());
    // Cancel in the regional form, confirmed: nothing is stored.
    presenter.Expect(GetStr(1496), GB_ButtonFirst, false, GetStr(1508));
    WhenShown<TOQEdRegDistrForm>([](TOQEdRegDistrForm& regional) {
      for (int r = 1; r <= 3; ++r) regional.PopSheet()->GBSetNumberRC(r, 1, 10);
      regional.CancelBtn->click();
    });
    editor.EditRegDistrInfoBtn->click();
    EXPECT_EQ(GetOQRegionPopPerc(1, 1, 1), 0);
    // The shares entered and stored.
    WhenShown<TOQEdRegDistrForm>([](TOQEdRegDistrForm& regional) {
      const double shares[] = {50, 30, 20};
      for (int r = 1; r <= 3; ++r) {
        regional.PopSheet()->GBSetNumberRC(r, 1, shares[r - 1]);
        regional.PopSheet()->GBSetNumberRC(r, 3, shares[r - 1]);
      }
      regional.PopSheet()->ReCalcGrid();
      regional.OkBtn->click();
    });
    editor.EditRegDistrInfoBtn->click();
    // Cancel in the region selection, confirmed: no region selected.
    editor.ByRegionRadio->click();
    EXPECT_TRUE(editor.SelectRegionsBtn->isEnabled());
    presenter.Expect(GetStr(1496), GB_ButtonFirst, false, GetStr(1508));
    WhenShown<TOQEdRegSelForm>([](TOQEdRegSelForm& sel) {
      sel.View->Data().SetChecked(1, 1, true);
      sel.CancelBtn->click();
    });
    editor.SelectRegionsBtn->click();
    EXPECT_FALSE(GetOQRegionSelected(1, 1));
    editor.CloseBtn->click();
  });
  form.MenuAction(M::OQEdit)->trigger();
  ASSERT_TRUE(opened);
  ASSERT_GT(ticked, 0);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  EXPECT_TRUE(IsProjectionChanged(1));
  EXPECT_TRUE(GetOQEnteredOXAConfig(1));
  EXPECT_FALSE(GetOQAnalysisByCountry(1));
  ASSERT_EQ(GetOQNumRegions(1), 3);
  EXPECT_EQ(GetOQRegionName(1, 3), "South");
  EXPECT_DOUBLE_EQ(GetOQRegionPopPerc(1, 2, 1), 30);
  EXPECT_GT(GetOQRegionalPopulation(1, 1, GetOQFirstYrOXAIndex(1)), 0);

  // Edit > Program areas: area 3 chosen and the hub closed.
  WhenShown<TOQPAEdForm>([](TOQPAEdForm& hub) {
    hub.ProgramAreaComboBox->setCurrentIndex(2);
    hub.CloseBtn->click();
  });
  form.MenuAction(M::PAEdit)->trigger();
  EXPECT_EQ(GetOQProgramArea(1), 3);

  // Saved, closed and opened again: the same core.
  const int32_t popFirst = GetOQRegionalPopulation(1, 1, GetOQFirstYrOXAIndex(1));
  ASSERT_TRUE(SaveProjection(1));
  EXPECT_FALSE(IsProjectionChanged(1));
  form.MenuAction(M::ClosePrj)->trigger();
  ASSERT_EQ(GetGBFinalProj(), 0);
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_TRUE(OQDataExists(1));
  EXPECT_TRUE(GetIVActive(1, ticked));
  EXPECT_TRUE(GetOQEnteredOXAConfig(1));
  EXPECT_FALSE(GetOQAnalysisByCountry(1));
  EXPECT_EQ(GetOQProgramArea(1), 3);
  ASSERT_EQ(GetOQNumRegions(1), 3);
  EXPECT_EQ(GetOQRegionName(1, 1), "North");
  EXPECT_DOUBLE_EQ(GetOQRegionPopPerc(1, 1, 1), 50);
  EXPECT_DOUBLE_EQ(GetOQRegionPopPerc(1, 3, 2), 20);
  EXPECT_EQ(GetOQRegionalPopulation(1, 1, GetOQFirstYrOXAIndex(1)), popFirst);
  EXPECT_DOUBLE_EQ(GetOQAvgHouseholdSize(1, GetOQFirstYrOXAIndex(1)), 4.2);
  EXPECT_FALSE(IsProjectionChanged(1));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_TRUE(form.close());
}

}  // namespace
