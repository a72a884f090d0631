// The HIV-vaccine display forms offscreen: the Display submenu's items with their ids, renamed on a
// language change and taken out with the menu object; the configuration dialog's pick list of years, its
// list that follows the chart type and the sex, and its OK that needs a chosen item; the display window's
// views, its note on a model without behaviour inputs, and its copies.

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <fstream>

#include "modules/hivvaccine/displays/core/tests/hv_display_fixture.h"
#include "modules/hivvaccine/displays/hv_ds_forms.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/tests/test_application.h"

namespace hvdisplaytest {
namespace {

// Qt cannot build a widget before an application object exists, so SetUp calls TestApplication
// ahead of the base fixture's own set-up.
class HVDsFormsTest : public HVDisplayTest {
protected:
  void SetUp() override {
    TestApplication();
    HVDisplayTest::SetUp();
  }
};

TEST_F(HVDsFormsTest, TheSubmenuHoldsTheSectionsWithTheIdsInTheirItemsAndFollowsTheLanguage) {
  QMenu menu;
  menu.addAction(QStringLiteral("kept"));
  {
    // The menu object lives in this inner block while the QMenu outlives it, so the count after
    // the block shows that its destructor takes out the sections and leaves the entry that was
    // there before.
    HV_TDsMenuObject items(&menu);
    const QList<QAction*> sections = menu.actions();
    // Ten actions are the entry "kept" at index 0 and nine sections after it, so sections[4] below
    // is the fourth section.
    ASSERT_EQ(sections.size(), 10);
    EXPECT_EQ(sections[1]->text().toStdString(), T(901));
    QMenu* hiv = sections[4]->menu();
    ASSERT_NE(hiv, nullptr);
    std::vector<int> ids;
    for (QAction* a : hiv->actions()) ids.push_back(a->data().toInt());
    EXPECT_EQ(ids, (std::vector<int>{2, 7, 8, 31, 12, 25, 26}));
    EXPECT_EQ(hiv->actions()[2]->text().toStdString(), T(896));

    // Another language: text n reads "@n".
    const std::string path = folders_.ProgramDir() + "OTHER.DCT";
    {
      // Binary mode keeps the byte order mark and the CR LF line ends exactly as written.
      std::ofstream f(path, std::ios::binary);
      f << "\xEF\xBB\xBF";
      for (int n = 0; n < 3000; ++n) f << "@" << n << "\r\n";
    }
    LoadStrFile(path);
    LoadHVIndicatorTable();
    // The new texts and the indicator table are loaded before the renaming. The checks below still
    // use the hiv pointer taken earlier, so SetMenuNames has to change captions in place and not
    // rebuild the submenus.
    items.SetMenuNames();
    EXPECT_EQ(menu.actions()[4]->text().toStdString(), "@921");
    EXPECT_EQ(hiv->actions()[2]->text().toStdString(), "@896");
    EXPECT_EQ(hiv->actions()[2]->data().toInt(), 8);
  }
  ASSERT_EQ(menu.actions().size(), 1);
}

TEST_F(HVDsFormsTest, TheDialogPicksAYearAndNeedsAChosenGroup) {
  THVCNForm form(9);
  EXPECT_FALSE(form.FYComboBox()->isEditable());
  // The years 2000 to 2030 make 31 entries, and the last one starts chosen. Index 10, picked
  // below, is therefore 2010.
  ASSERT_EQ(form.FYComboBox()->count(), 31);
  EXPECT_EQ(form.FYComboBox()->currentText(), QStringLiteral("2030"));
  form.FYComboBox()->setCurrentIndex(10);
  // A line of one group; the table takes several.
  EXPECT_EQ(form.SelListBox()->selectionMode(), QAbstractItemView::SingleSelection);
  form.CtypeRadioGroup()->button(5)->click();
  EXPECT_EQ(form.SelListBox()->selectionMode(), QAbstractItemView::MultiSelection);
  EXPECT_TRUE(form.DisAgSelCheckBox()->isEnabled());
  EXPECT_TRUE(form.ScaleTabCheckBox()->isEnabled());
  form.SelListBox()->clearSelection();
  // The expected message is registered before the click, because the click itself brings the
  // message up.
  presenter_->Expect(T(4751) + " " + T(903), GB_ButtonFirst, false, T(1360));
  form.OkBtn()->click();
  // Rejected is also a fresh dialog's result, so this shows that accept() stopped before closing
  // and the same form can go on to a valid OK.
  EXPECT_EQ(form.result(), QDialog::Rejected);
  form.SelListBox()->item(1)->setSelected(true);
  form.SelListBox()->item(2)->setSelected(true);
  form.OkBtn()->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.Config().FFinalYear, 2010);
  // The stored set holds item ids, not list rows: rows 1 and 2 stand for ids 2 and 3.
  EXPECT_EQ(form.Config().FSelSet, GB_TByteSet({2, 3}));
  EXPECT_TRUE(form.Config().FDisAg);
}

TEST_F(HVDsFormsTest, ThePrevalenceCategoriesFollowTheSex) {
  THVCNForm form(13);
  EXPECT_FALSE(form.CtypeRadioGroup()->button(0)->isEnabled());
  EXPECT_EQ(form.SelListBox()->count(), 1);
  form.SexRadioGroup()->button(2)->click();
  ASSERT_EQ(form.SelListBox()->count(), 6);
  EXPECT_EQ(form.SelListBox()->item(5)->text().toStdString(), T(833));
  form.SelListBox()->item(5)->setSelected(true);
  form.OkBtn()->click();
  EXPECT_EQ(form.Config().FSex, 2);
  // Row 5 of the six categories for sex 2 is stored as id 11, so row and id differ by more than
  // one here.
  EXPECT_EQ(form.Config().FSelSet, GB_TByteSet({11}));
}

TEST_F(HVDsFormsTest, TheWindowShowsATableCopiesItAndLeavesTheStoredChoicesWhenClosed) {
  Open(2, 2000, 2030);
  auto* config = new THVCNForm(1);
  config->CtypeRadioGroup()->button(5)->click();
  config->OkBtn()->click();
  ASSERT_EQ(config->result(), QDialog::Accepted);
  const HV_TDisplayOptions stored = Stored();
  auto* page = new THVDispFm(HV_TDisplayTarget{1}, config);
  page->resize(900, 600);
  page->show();
  EXPECT_TRUE(page->TabSheet()->isVisible());
  EXPECT_FALSE(page->Chartw()->isVisible());
  EXPECT_EQ(page->PageCaption().toStdString(), T(891));
  EXPECT_EQ(page->ConfigForm(), config);
  // The selection spans two cells of a single row, which gives a copied text with exactly one tab.
  page->TabSheet()->Data().SetSelection({1, 31, 2, 31});
  page->Copy();
  EXPECT_EQ(QApplication::clipboard()->text().count('\t'), 1);
  page->CopyAll();
  EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("TWO")));
  delete page;
  EXPECT_EQ(Stored(), stored);
}

TEST_F(HVDsFormsTest, TheWindowSaysWhenTheModelHasNoBehaviourInputsYet) {
  Open(1, 2000, 2030);
  HVData(1).NumPart.Fill(0);
  auto* config = new THVCNForm(1);
  config->OkBtn()->click();
  ASSERT_EQ(config->result(), QDialog::Accepted);
  THVDispFm page(HV_TDisplayTarget{1}, config);
  page.resize(900, 600);
  page.show();
  EXPECT_TRUE(page.DesLab()->isVisible());
  EXPECT_EQ(page.DesLab()->text().toStdString(), T(4978) + " First. " + T(4979) + " " + T(5092));

  // Partners entered: drawn again, nothing to say.
  HVData(1).NumPart(2, 5) = 1;
  // The click on Configure blocks in the modal dialog, so the press of OK has to be queued
  // beforehand; it runs once the dialog's event loop turns.
  QTimer::singleShot(0, config, [config] { config->OkBtn()->click(); });
  page.ConfigBtn()->click();
  EXPECT_TRUE(page.DesLab()->text().isEmpty());
}

}  // namespace
}  // namespace hvdisplaytest
