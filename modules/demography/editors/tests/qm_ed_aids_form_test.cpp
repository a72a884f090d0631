// The HIV/AIDS input editor offscreen: an import followed by Cancel leaves the projection as it was, OK
// writes it, and the pages show what the model decides.

#include "modules/demography/editors/qm_ed_aids_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/sheets/qm_ed_aids.h"
#include "modules/demography/sheets/tests/sheets_fixture.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"

namespace {

using sheettest::T;

QApplication& App() {
  static int argc = 1;
  static char name[] = "demography_editors_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  return *static_cast<QApplication*>(QApplication::instance());
}

class EdAidsFormTest : public sheettest::SheetsTest {
protected:
  void SetUp() override {
    App();
    SheetsTest::SetUp();
    SetQMPrevIncID(1, 0);
    SetQMAdultPrevalence(1, 5, 7);
    folders_.Root().WriteFile("documents/national.krb",
                              "EPP 1.0\r\nmade by the package\r\n"
                              "2003 0.010\r\n2004 0.020\r\n=====\r\n2003 2.0\r\n=====\r\n"
                              "Model countryX\r\n"
                              "2003 0.010\r\n2004 0.020\r\n=====\r\n2003 2.0\r\n=====\r\n"
                              "C:\\East:Region\r\n2003 0.011\r\n=====\r\n2003 1.0\r\n");
    file_ = folders_.DocumentsDir() + "national.krb";
  }
  std::string file_;
};

TEST_F(EdAidsFormTest, ATransferFileImportedThenCancelledLeavesTheProjectionUnchanged) {
  const double ratio = GetQMHIVSexRatio(1, 4);
  TQmEdAidsModel model(1);
  TQmEdAidsForm form(model);
  form.show();
  presenter.QueueOpen({file_});
  form.KrbBtn->click();
  EXPECT_NEAR(model.HIVPrevSheet.GBReturnNumberRC(1, 5), 2, 1e-5);
  EXPECT_NEAR(model.HIVSexRatioSheet.GBReturnNumberRC(1, 4), 0.5, 1e-5);
  EXPECT_TRUE(form.EPPPrevAdjCB->isChecked());
  form.FourDecPlaceCB->click();
  EXPECT_EQ(model.HIVPrevSheet.RDec(1, 1), 4);

  // Cancel asks; No keeps the editor and what it shows.
  presenter.Expect(T(1496), sheettest::kNo, false, T(475));
  form.CancelBtn->click();
  EXPECT_TRUE(form.isVisible());
  EXPECT_NEAR(model.HIVPrevSheet.GBReturnNumberRC(1, 5), 2, 1e-5);
  presenter.Expect(T(1496), sheettest::kYes, false, T(475));
  form.CancelBtn->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);

  EXPECT_EQ(GetQMAdultPrevalence(1, 5), 7);
  EXPECT_EQ(GetQMHIVSexRatio(1, 4), ratio);
  EXPECT_EQ(GetQMEPPCountryName(1), "");
  EXPECT_EQ(GetQMNumOfEPPEpidemics(1), 0);
  EXPECT_EQ(GetQMEPPSPTName(1), "");
  EXPECT_FALSE(GetQMFourDecPlaceID(1));
  EXPECT_FALSE(GetQMEPPPrevAdj(1));
  EXPECT_FALSE(GetQMDataChanged(1));
}

TEST_F(EdAidsFormTest, OkWritesTheImportAndTheChoices) {
  TQmEdAidsModel model(1);
  TQmEdAidsForm form(model);
  form.show();
  presenter.QueueOpen({file_});
  form.KrbBtn->click();
  form.PageControl1->RequestPage(TQmEdAidsModel::pgProgression);
  form.SelectProg->button(5)->click();
  EXPECT_TRUE(form.ViewOf(model.SurvOnARTSheet)->isVisible());
  EXPECT_FALSE(form.ViewOf(model.ProgHIVtoNeedTreatSheet)->isVisible());
  form.OkBtn->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_NEAR(GetQMAdultPrevalence(1, 5), 2, 1e-5);
  EXPECT_EQ(GetQMEPPCountryName(1), "Model country");
  EXPECT_EQ(GetQMProgression(1), 5);
}

TEST_F(EdAidsFormTest, TheIncidenceModeDisablesTheWorkbookAndShowsTheAdjustment) {
  TQmEdAidsModel model(1);
  TQmEdAidsForm form(model);
  form.show();
  EXPECT_TRUE(form.WorkBookBtn->isEnabled());
  EXPECT_FALSE(form.EPPPrevAdjCB->isVisible());
  form.PrevIncidencRG->button(1)->click();
  EXPECT_FALSE(form.WorkBookBtn->isEnabled());
  EXPECT_TRUE(form.EPPPrevAdjCB->isVisible());
  EXPECT_TRUE(form.ViewOf(model.IncidenceSheet)->isVisible());
  EXPECT_FALSE(form.ViewOf(model.HIVPrevSheet)->isVisible());
}

}  // namespace
