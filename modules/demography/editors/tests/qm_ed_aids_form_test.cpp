// The HIV/AIDS input editor offscreen: an import followed by Cancel leaves the projection as it was, OK
// writes it, and the pages show what the model decides.

#include "modules/demography/editors/qm_ed_aids_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/engine/zr_links.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/sheets/qm_ed_aids.h"
#include "modules/demography/sheets/tests/sheets_fixture.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"

namespace {

using sheettest::T;

// Creates the QApplication on the first call and hands back the same one afterwards, since Qt
// allows only one per process. argc, name and argv are static because QApplication keeps referring
// to them after the constructor returns.
QApplication& App() {
  static int argc = 1;
  static char name[] = "demography_editors_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  return *static_cast<QApplication*>(QApplication::instance());
}

// The application has to exist before any widget is built, so App() runs ahead of the base
// fixture. Each test then starts from projection 1 in mode 0, with an adult prevalence of 7 stored
// at year index 5.
class EdAidsFormTest : public sheettest::SheetsTest {
protected:
  void SetUp() override {
    App();
    SheetsTest::SetUp();
    SetQMPrevIncID(1, 0);
    // 7 differs from the 2 that the import gives at the same index, so a test can tell whether the
    // projection was written.
    SetQMAdultPrevalence(1, 5, 7);
    // The tests expect the 2004 value 0.020 as 2 at year index 5, the 2003 ratio 2.0 as 0.5 at
    // index 4, and the name "Model countryX" without its last character.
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
  // Kept from before the editor exists, to compare with after the Cancel.
  const double ratio = GetQMHIVSexRatio(1, 4);
  TQmEdAidsModel model(1);
  TQmEdAidsForm form(model);
  form.show();
  // The answer is queued first, because the click asks for the file while it is still running.
  presenter.QueueOpen({file_});
  form.KrbBtn->click();
  EXPECT_NEAR(model.HIVPrevSheet.GBReturnNumberRC(1, 5), 2, 1e-5);
  EXPECT_NEAR(model.HIVSexRatioSheet.GBReturnNumberRC(1, 4), 0.5, 1e-5);
  EXPECT_TRUE(form.EPPPrevAdjCB->isChecked());
  // The box acts on the sheets at once, while the projection's own flag is still false after the
  // Cancel.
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

  // The import had put 2 in the sheet, yet the projection still holds the 7 from SetUp.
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
  // Choice 5 swaps the sheets on the progression page: the survival sheet appears and the
  // need-for-treatment sheet goes.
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
  // SetUp stored mode 0, so this click is a real change of mode, and the checks before it hold the
  // state it has to reverse.
  form.PrevIncidencRG->button(1)->click();
  EXPECT_FALSE(form.WorkBookBtn->isEnabled());
  EXPECT_TRUE(form.EPPPrevAdjCB->isVisible());
  EXPECT_TRUE(form.ViewOf(model.IncidenceSheet)->isVisible());
  EXPECT_FALSE(form.ViewOf(model.HIVPrevSheet)->isVisible());
}

// Runs f with the modal dialog of type D once the event loop of the next modal dialog runs.
template <typename D, typename F>
void OnModal(F f) {
  // The timer is armed before the dialog opens and fires inside that dialog's own event loop, so
  // the caller must open the dialog right after this call. When another dialog is active it is
  // closed, so that its exec returns and the test ends with a failure. f is captured by value
  // because it runs after OnModal has returned.
  QTimer::singleShot(0, [f] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!d) {
      ADD_FAILURE() << "no such dialog";
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
      return;
    }
    f(*d);
  });
}

// As the program opens it, through the AIDS-impact link: what the two small editors take reaches the
// projection, marked changed and no longer valid, with the HIV/AIDS editor's OK only.
TEST_F(EdAidsFormTest, SmallEditorsReachTheProjectionOnlyWithTheEditorsOk) {
  InitZRDataSlots();
  ASSERT_TRUE(CreateZRData(1, 2000, 2010, ""));
  // The link passes its owner as a plain pointer and wants a number back, hence the cast and the 1
  // or 0.
  SetZREpidemiologyEditor(
      [](void* owner, int p) { return ShowQmEdAidsForm(p, static_cast<QWidget*>(owner)) ? 1 : 0; });
  SetQMDHSYrID(1, 3);  // a first survey, so the second can be edited
  SetQMDHSYr2ID(1, 0);
  SetQMProbMToCTransHIVData(1, 2, 10);
  SetQMDHSDataInput2(1, 2, 9, 1.5);
  // Cancel goes first: it leaves 10 and 1.5 in place for the OK pass, whereas after an OK the
  // Cancel pass would find 25 and 12.5.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    // Set again in each pass, so that a flag changed by one cannot answer for the other.
    SetQMDataChanged(1, false);
    SetQMProjectionValid(1, true);
    SetZRProjectionValid(1, true);
    OnModal<TQmEdAidsForm>([this, ok](TQmEdAidsForm& form) {
      // Each small dialog's steps are armed just before the click that opens it, because that
      // click returns only when the dialog has closed.
      OnModal<TQMEditTEAFM>([](TQMEditTEAFM& tea) {
        tea.findChild<plat::qt::GridView*>()->Data().SetFloat(3, 1, 25);
        tea.OkBtn->click();
      });
      form.TranEffAssumpBtn->click();
      OnModal<TQMEditDHSFM>([](TQMEditDHSFM& dhs) {
        dhs.findChild<plat::qt::GridView*>()->Data().SetFloat(9, 2, 12.5);
        dhs.DHSYrCB->setCurrentIndex(4);  // year index 3 + 4
        dhs.OkBtn->click();
      });
      form.SecondDHSdatabtn->click();
      EXPECT_EQ(form.Model().SecondDHSYear, 7);
      // Nothing has reached the projection yet.
      EXPECT_EQ(GetQMProbMToCTransHIVData(1, 2), 10);
      EXPECT_EQ(GetQMDHSDataInput2(1, 2, 9), 1.5);
      if (ok) {
        form.OkBtn->click();
      } else {
        presenter.Expect(T(1496), sheettest::kYes, false, T(475));
        form.CancelBtn->click();
      }
    });
    // Blocks until the editor armed above has closed; the checks below therefore see the final
    // state.
    ZREditEpidemiology(nullptr, 1);
    EXPECT_EQ(GetQMProbMToCTransHIVData(1, 2), ok ? 25 : 10);
    EXPECT_EQ(GetQMDHSDataInput2(1, 2, 9), ok ? 12.5 : 1.5);
    EXPECT_EQ(GetQMDHSYr2ID(1), ok ? 7 : 0);
    EXPECT_EQ(GetQMDataChanged(1), ok);
    EXPECT_EQ(GetQMProjectionValid(1), !ok);
    EXPECT_EQ(GetZRProjectionValid(1), !ok);
  }
  // The link and its data outlive the test body, so both are cleared for the tests that follow.
  SetZREpidemiologyEditor({});
  FreeAllZRData();
}

}  // namespace
