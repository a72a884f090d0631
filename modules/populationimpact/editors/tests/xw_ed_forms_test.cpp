// The dictionary choice as a dialog: it opens on the item of the dictionary loaded; OK loads the other
// one, Cancel nothing; it says that the shipped dictionaries' limits are illustrative.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>

#include "modules/populationimpact/data/tests/xw_dct_fixture.h"
#include "modules/populationimpact/editors/xw_ed_forms.h"
#include "ui/tests/test_application.h"

namespace xwtest {
namespace {

TEST_F(XWTest, TheDictionaryChoiceOpensOnTheLoadedDictionaryAndOKLoadsTheOther) {
  TestApplication();
  TDctSpec spec;
  spec.sectors = {Sector("Economy", 1, 1)};
  const std::string standard = WriteDct("XW/XWDATA.DCT", spec);
  spec.sectors.push_back(Sector("Health", 1, 1));
  const std::string country = WriteDct("XW/XWEGYPT.DCT", spec);
  ASSERT_TRUE(LoadXWDct(standard));
  {
    TXwDctForm form;
    EXPECT_EQ(form.windowTitle().toStdString(), T(1092));
    EXPECT_EQ(form.KesDCTRadioGroup->checkedId(), 0);
    EXPECT_EQ(form.KesDCTRadioGroup->button(1)->text().toStdString(), T(1091));
    // The shipped dictionaries' limits are said to be illustrative where the choice is made.
    bool noted = false;
    for (const QLabel* l : form.findChildren<QLabel*>()) noted |= l->text().toStdString() == T(4937);
    EXPECT_TRUE(noted);
    form.KesDCTRadioGroup->button(1)->click();
    form.CancelBtn->click();
    EXPECT_EQ(GetXWDctFileName(), standard);
  }
  {
    TXwDctForm form;
    form.KesDCTRadioGroup->button(1)->click();
    form.OkBtn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
  EXPECT_EQ(GetXWDctFileName(), country);
  EXPECT_EQ(GetXWNumSecs(), 2);
  TXwDctForm again;
  EXPECT_EQ(again.KesDCTRadioGroup->checkedId(), 1);
}

}  // namespace
}  // namespace xwtest
