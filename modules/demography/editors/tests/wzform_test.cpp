// The set-up form offscreen on the fixture country tables: what it shows, what a click changes, and what
// OK and Cancel hand back.

#include "modules/demography/editors/wzform.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "modules/demography/simplified/tests/tarnquil_fixture.h"

namespace tarnquiltest {
namespace {

// Makes the application once and shares it between the tests. The arguments are static because
// QApplication refers to them for as long as it lives.
QApplication& App() {
  static int argc = 1;
  static char name[] = "demography_editors_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  return *static_cast<QApplication*>(QApplication::instance());
}

// Gives each test the fields a creator would hand over, with country 20 chosen, and the country
// tables of the base fixture. The tests change fields_ or the tables before they build the model
// and the form.
class WzformTest : public TarnquilTest {
protected:
  void SetUp() override {
    App();
    TarnquilTest::SetUp();
    fields_.CurrISOCountryCode = 20;
    fields_.BaseYear = 1970;
    // The first year counts as well: 1970 with 31 years ends in 1970 + 31 - 1 = 2000.
    fields_.NumYears = 31;
    // The variants count from 1 in the fields and from 0 in the button groups, so 3 here is button
    // 2 and the 1 below is button 0.
    fields_.TFRProj = 3;
    fields_.LEProj = 1;
    fields_.countryCode = 20;
    fields_.NewPrj = true;
    fields_.TarnquilModules = {GB_ModDemography, GB_ModFamilyPlanning};
    fields_.ActiveModules = {GB_ModFamilyPlanning};
  }
  void TearDown() override {
    // One test installs the form as the hook; it is removed here so that no later test opens a
    // dialog through it.
    SetWzformHook({});
    TarnquilTest::TearDown();
  }
  static QString Q(const std::string& s) { return QString::fromStdString(s); }

  TWzformFields fields_;
};

TEST_F(WzformTest, ShowsTheChosenCountryItsValuesAndTheCreatorsChoices) {
  TWzformModel model(fields_.CurrISOCountryCode);
  TWzform form(model, fields_);
  EXPECT_EQ(form.windowTitle(), Q(T(1445)));
  ASSERT_EQ(form.CountryLstBox()->count(), 3);
  EXPECT_EQ(form.CountryLstBox()->item(0)->text(), "Alpha");
  // Code 20 is the second country of the list, after Alpha with code 10.
  EXPECT_EQ(form.CountryLstBox()->currentRow(), 1);
  EXPECT_EQ(form.BaseYrLbl()->text(), "1970");
  EXPECT_EQ(form.FinalYearLbl()->text(), "2000");
  EXPECT_EQ(form.BaseTFRLbl()->text(), Q(model.BaseTFRText));
  EXPECT_EQ(form.TFRRadioGroup()->checkedId(), 2);
  EXPECT_EQ(form.LERadioGroup()->checkedId(), 0);
  EXPECT_EQ(form.TFRRadioGroup()->button(2)->text(), Q(model.TFRItems[2]));
  EXPECT_EQ(form.NoteLbl()->text(), Q(T(3941) + " \"Mystery family\""));
  EXPECT_TRUE(form.DPCB()->isChecked());
  EXPECT_TRUE(form.FPCB()->isChecked());
  EXPECT_FALSE(form.CSCB()->isChecked());
  EXPECT_TRUE(form.FPCB()->isEnabled());
  EXPECT_FALSE(form.CSCB()->isEnabled());
  EXPECT_EQ(form.OkBtn()->text(), Q(T(1426)));
  EXPECT_EQ(form.CancelBtn()->text(), Q(T(1427)));
}

TEST_F(WzformTest, ClicksUpdateTheValuesAndForcedBoxesStayChecked) {
  TWzformModel model(20);
  TWzform form(model, fields_);
  // Changing the current row is what the form listens to, so this has the same effect as a click
  // on Alpha.
  form.CountryLstBox()->setCurrentRow(0);
  // The base year's TFR is the chosen variant's (the high one), the first year the projection starts from.
  EXPECT_EQ(form.BaseTFRLbl()->text(), Q(WzformNumber(static_cast<float>(TfrValue(10, 3, 4) + 0.04))));
  EXPECT_TRUE(form.NoteLbl()->isHidden());
  // The chosen variant survives a change of country.
  EXPECT_EQ(form.TFRRadioGroup()->checkedId(), 2);
  // Button 0 is variant 1, hence the 1 in place of the 3 in the expected value.
  form.TFRRadioGroup()->button(0)->click();
  EXPECT_EQ(form.BaseTFRLbl()->text(), Q(WzformNumber(static_cast<float>(TfrValue(10, 1, 4) + 0.04))));
  form.LERadioGroup()->button(1)->click();
  EXPECT_EQ(form.BaseLELbl()->text(), Q(model.BaseLEText));
  // The click unchecks the box first; the form then sets it back from the model, which keeps
  // demography chosen.
  form.DPCB()->click();
  EXPECT_TRUE(form.DPCB()->isChecked());
  form.FPCB()->click();  // projection 1 has no family planning yet
  EXPECT_TRUE(form.FPCB()->isChecked());
}

// A country whose tables give a life expectancy below the model life tables in the first years: the form
// says from which first year it can be calculated, for the life-expectancy variant chosen.
TEST_F(WzformTest, SaysFromWhichFirstYearTheCountryCanBeCalculated) {
  // The narrower range has to be in place before the model is built and works out the first year.
  WriteLifeTableRange(46.5, 90);
  fields_.BaseYear = 1960;
  TWzformModel model(20);
  TWzform form(model, fields_);
  ASSERT_EQ(model.EarliestFirstYear, 1966);
  EXPECT_FALSE(form.StartNoteLbl()->isHidden());
  EXPECT_EQ(form.StartNoteLbl()->text(), Q(model.StartNote));
  form.LERadioGroup()->button(2)->click();  // the fast variant stays within the tables
  EXPECT_TRUE(form.StartNoteLbl()->isHidden());
  EXPECT_EQ(model.EarliestFirstYear, 0);
  // The fast variant stays chosen here, so the note comes back for the country alone, now with
  // 1961.
  form.CountryLstBox()->setCurrentRow(0);  // Alpha's fast variant is a year behind Beta's slow one
  EXPECT_FALSE(form.StartNoteLbl()->isHidden());
  EXPECT_EQ(model.EarliestFirstYear, 1961);
}

TEST_F(WzformTest, OkHandsBackTheChoiceAndCancelNothing) {
  {
    // A scope of its own, so that the cancelled form and its model are gone before the second pair
    // uses the same fields.
    TWzformModel model(20);
    TWzform form(model, fields_);
    form.CountryLstBox()->setCurrentRow(0);
    form.LERadioGroup()->button(2)->click();
    form.CancelBtn()->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // Alpha and the fast variant were chosen in the form, yet the fields still hold country 20 and
    // variant 1.
    EXPECT_EQ(fields_.countryCode, 20);
    EXPECT_EQ(fields_.LEProj, 1);
  }
  TWzformModel model(20);
  TWzform form(model, fields_);
  form.CountryLstBox()->setCurrentRow(0);
  form.LERadioGroup()->button(2)->click();
  form.OkBtn()->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(fields_.countryCode, 10);
  EXPECT_EQ(fields_.countryName, "Alpha");
  EXPECT_EQ(fields_.TFRProj, 3);
  // Button 2 comes back as variant 3.
  EXPECT_EQ(fields_.LEProj, 3);
  EXPECT_TRUE(fields_.TarnquilModules == GB_TModSet({GB_ModDemography, GB_ModFamilyPlanning}));
}

TEST_F(WzformTest, TheInstalledHookShowsTheFormOrSaysWhyItCannot) {
  InstallWzform();
  // Armed before ShowWzform, which blocks in the form's event loop until this click on OK.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* form = qobject_cast<TWzform*>(w)) form->OkBtn()->click();
  });
  EXPECT_TRUE(ShowWzform(fields_));
  // No other country was picked, so the name belongs to code 20 from SetUp.
  EXPECT_EQ(fields_.countryName, "Beta, Republic of");

  // Without the list the user gets a message in place of the form, and the caller gets false, as
  // on a Cancel.
  RemoveWz(WZ_CountryListFile);
  presenter_->Expect(T(482) + " " + WzPath(WZ_CountryListFile), GB_ButtonFirst, false, T(475));
  EXPECT_FALSE(ShowWzform(fields_));
}

TEST_F(WzformTest, AnEmptyListLeavesNothingToConfirm) {
  // A header without rows: the form still opens, with OK disabled and a TFR of 0.0.
  WriteWz(WZ_CountryListFile, "Code,Country\r\n");
  TWzformModel model(0);
  TWzform form(model, fields_);
  EXPECT_FALSE(form.OkBtn()->isEnabled());
  EXPECT_EQ(form.BaseTFRLbl()->text(), "0.0");
}

}  // namespace
}  // namespace tarnquiltest
