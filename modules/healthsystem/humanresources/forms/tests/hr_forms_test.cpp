// The human-resources forms offscreen: what OK, Cancel and the close box store.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "modules/healthsystem/humanresources/forms/hr_forms.h"
#include "modules/healthsystem/humanresources/tests/hr_fixture.h"
#include "ui/page_control.h"
#include "ui/tests/test_application.h"

namespace {

using hrtest::HRTest;
using hrtest::T;

class HRFormsTest : public HRTest {
protected:
  void SetUp() override {
    TestApplication();
    HRTest::SetUp();
    NewHRProjection(1);
    SetOQNumMedStaffTypes(1, 2);
  }
};

// The measure names wait, like the sheets, for OK with a valid page.
TEST_F(HRFormsTest, MeasureNamesAreStoredOnlyWithAValidPage) {
  THREdMeasRedAttrForm form(nullptr, 1);
  form.MeasureEdit[0]->setText("Housing");
  form.MeasureEdit[1]->clear();
  form.Pages->SetCurrent(2);
  form.Sheet(3)->GBSetNumberRC(1, 6, 150);  // beyond 100
  form.OkBtn->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(HRData(1).measureNames[1], "");
  form.Sheet(3)->GBSetNumberRC(1, 6, 50);
  form.UsingAbsAmnts[0]->setChecked(false);
  form.OkBtn->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(HRData(1).measureNames[1], "Housing");
  EXPECT_EQ(HRData(1).measureNames[2], T(2398) + " 2");
  EXPECT_EQ(HRData(1).usingAbsAmnts[1], 0);
  EXPECT_DOUBLE_EQ(HRStaff(1, 1).expectReductAttrition[3], 50);
}

// The configuration's choices and lists reach the data only through its Close button.
TEST_F(HRFormsTest, ConfigurationClosedWithTheCloseBoxStoresNothing) {
  {
    THREdPmForm form(nullptr, 1);
    GB_TListBoxModel list = form.Model().MakeList(true);
    list.Delete(0);
    std::vector<GB_TListItemRecord> recs;
    list.GetListItemRecsArray(recs);
    form.Model().ApplyList(true, recs);
    form.Staffing[1]->setChecked(true);
    form.reject();  // the close box
  }
  EXPECT_EQ(GetHRNumFacAdminStaffTypes(1), 6);
  EXPECT_EQ(GetHRStaffMethod(1), 1);
  THREdPmForm form(nullptr, 1);
  form.Staffing[1]->setChecked(true);
  form.InclPrivSectCheckBox->setChecked(true);
  form.CloseBtn->click();
  EXPECT_EQ(GetHRStaffMethod(1), 2);
  EXPECT_TRUE(GetHRPrivateSectIncl(1));
}

// Cancel asks first; No keeps the form, Yes leaves without storing.
TEST_F(HRFormsTest, CancelAsksAndStoresNothing) {
  THREdStaffSalForm form(nullptr, 1);
  form.PageSheets(0)[0]->GBSetNumberRC(1, 1, 777);
  presenter_->Expect(T(1496), GB_ButtonSecond, false, T(1508));
  form.CancelBtn->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  presenter_->Expect(T(1496), GB_ButtonFirst, false, T(1508));
  form.CancelBtn->click();
  EXPECT_EQ(HRStaff(1, 1).annSalary, 0);
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
}

}  // namespace
