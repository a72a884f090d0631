// The shell's forms offscreen: the help viewer on the help set that ships, the options dialog, the
// trend-file dialog and the update dialog.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTextBrowser>
#include <QTreeWidget>
#include <filesystem>

#include "framework/tests/module_fakes.h"
#include "shell/help_form.h"
#include "shell/https_downloader.h"
#include "shell/options_form.h"
#include "shell/trend_prj_form.h"
#include "shell/update_form.h"
#include "ui/qt_text.h"
#include "ui/tests/test_application.h"

namespace {

namespace fs = std::filesystem;

// Drives the shell's dialogs as a user would, by clicks, key presses and setter calls, and then
// checks both what the widgets show and what the global settings hold. The fixture makes the Qt
// application and installs a recording look, so tests can read which styles and hint pauses a form
// applied. Files a form reads at construction are written to the fixture's folders first, and
// expected messages are registered with the presenter before the step that raises them. Captions
// are mostly compared as "#" and a text number, so those checks depend on no language's wording.
class ShellFormsTest : public fakes::FrameworkTest {
protected:
  ShellFormsTest() {
    TestApplication();
    SetGBApplicationLook(&look);
  }
  // Members are destroyed after this body runs, so the global pointer is cleared while look still
  // exists.
  ~ShellFormsTest() override { SetGBApplicationLook(nullptr); }
  GB_TRecordingLook look;
};

// sendEvent delivers straight to the widget and returns once it is handled, so callers can check
// the result on the next line without running an event loop.
void Key(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

TEST_F(ShellFormsTest, HelpViewerOpensTheShippedHelpAndFollowsALink) {
  // The copy must be recursive because the page opened first lies a folder deeper, in
  // HalvorinEnglish. It also precedes the form, which fills its tree while being constructed.
  fs::copy(std::string(HALVORIN_PROGRAM_FOLDER) + "/Documentation", folders.ProgramDir() + "Documentation",
           fs::copy_options::recursive);
  THelpFm help(nullptr);
  help.show();
  // An assertion that stops the test, since topLevelItem(0) would be null on an empty tree.
  ASSERT_GE(help.Menu->topLevelItemCount(), 1);
  QTreeWidgetItem* set = help.Menu->topLevelItem(0);
  EXPECT_EQ(set->text(0), "Halvorin");
  EXPECT_GE(set->childCount(), 3);
  // It opens on the set's own page.
  const QString index =
      QString::fromStdString(folders.ProgramDir() + "Documentation/HalvorinEnglish/index.html");
  EXPECT_EQ(help.Browser->source().toLocalFile(), index);
  EXPECT_EQ(help.Edit1->text(), index);
  EXPECT_TRUE(help.Browser->toPlainText().contains("Welcome to Halvorin"));
  EXPECT_EQ(help.Button2->text().toStdString(), GetStr(1397));

  // Following the first link of the page with the keyboard, as a reader would.
  help.Browser->setFocus();
  Key(help.Browser, Qt::Key_Tab);
  // Tab makes the browser select the next link's text; without a selection, Return would have no
  // link to follow.
  ASSERT_TRUE(help.Browser->textCursor().hasSelection());
  Key(help.Browser, Qt::Key_Return);
  const QString followed = help.Browser->source().toLocalFile();
  EXPECT_NE(followed, index);
  EXPECT_TRUE(followed.endsWith("modules.html")) << followed.toStdString();
  EXPECT_TRUE(help.Browser->toPlainText().contains("Demography"));
  EXPECT_EQ(help.Edit1->text(), followed);

  // A topic of the tree, then the address line.
  QTreeWidgetItem* menus = nullptr;
  for (int i = 0; i < set->childCount(); ++i)
    if (set->child(i)->text(0) == "Menus") menus = set->child(i);
  ASSERT_NE(menus, nullptr);
  // Making the item current is enough to load its page; no click or double click is sent.
  help.Menu->setCurrentItem(menus->child(0));
  EXPECT_TRUE(help.Browser->source().toLocalFile().endsWith("menu-file.html"));
  help.Edit1->setText(index);
  // setText does not emit returnPressed, so the signal is raised by hand.
  emit help.Edit1->returnPressed();
  EXPECT_EQ(help.Browser->source().toLocalFile(), index);

  // A heading without a page leaves the page as it is.
  QTreeWidgetItem* reference = set->child(set->childCount() - 1);
  // The browser is back on the index page from the step before, so an unchanged source shows that
  // this heading loaded nothing.
  EXPECT_EQ(reference->text(0), "Reference");
  help.Menu->setCurrentItem(reference);
  EXPECT_EQ(help.Browser->source().toLocalFile(), index);
}

TEST_F(ShellFormsTest, HelpViewerWithoutHelpFilesSaysSoAndStillOpens) {
  // Registered before the form exists: the form is never shown here, so the message comes from its
  // construction.
  presenter.Expect(T(1361), 1, false, T(1360));
  THelpFm help(nullptr);
  EXPECT_EQ(help.Menu->topLevelItemCount(), 0);
}

TEST_F(ShellFormsTest, OptionsShowTheSettingsAndStoreThemOnOk) {
  TOptionsForm form(nullptr);
  EXPECT_EQ(form.windowTitle(), "#1486");
  // Button ids count from 0 and languages from 1: button 2, once clicked and confirmed below, is
  // stored as language 3.
  EXPECT_EQ(form.LangButtons->button(2)->text(), "#1481");
  EXPECT_TRUE(form.LangButtons->button(0)->isChecked());
  EXPECT_TRUE(form.LangButtons->button(0)->isEnabled());
  EXPECT_FALSE(form.LangButtons->button(2)->isEnabled());  // no dictionary for it here
  EXPECT_EQ(form.ColorCB->itemText(2), "#1640");
  EXPECT_EQ(form.hintTrackBar->maximum(), 10);
  EXPECT_EQ(form.hintTrackBar->value(), 5);
  EXPECT_EQ(form.HintValueLab->text(), "5 #2431");

  // Button 2 was disabled in the first form. With the dictionary file in place, a newly made form
  // lets it be clicked.
  folders.Root().WriteFile("program/ARABIC.DCT", "x");
  // The font box cannot offer this name, so it must survive OK as long as the selector is left
  // alone.
  SetGBFont("A font that is not installed");
  TOptionsForm again(nullptr);
  again.LangButtons->button(2)->click();
  // The top of the slider stands for no time limit: 5 reads as "5 #2431", while 10 reads as
  // "#2430" and is stored as -1.
  again.hintTrackBar->setValue(10);
  EXPECT_EQ(again.HintValueLab->text(), "#2430");
  again.ReprojCheckBox->setChecked(true);
  again.StartupCb->setChecked(false);
  again.OkBtn->click();
  EXPECT_EQ(again.result(), QDialog::Accepted);
  EXPECT_EQ(GetGBLanguage(), 3);
  EXPECT_EQ(GetGBHintDuration(), -1);  // never hide
  EXPECT_EQ(look.hintPauses.back(), -1);
  EXPECT_TRUE(GetGBReproject());
  EXPECT_EQ(GetGBShowStartUP(), 0);
  EXPECT_EQ(GetGBFont(), "A font that is not installed");  // the selector was not touched

  TOptionsForm third(nullptr);
  // Picks an index that differs from the current one, because setting the same index again would
  // signal no change.
  const int other = third.FontSelector->currentIndex() == 0 ? 1 : 0;
  third.FontSelector->setCurrentIndex(other);
  const std::string chosen = plat::qt::FromQString(third.FontSelector->currentFont().family());
  third.OkBtn->click();
  EXPECT_EQ(GetGBFont(), chosen);
}

TEST_F(ShellFormsTest, TheColourStyleFollowsTheDialogAndCancelUndoesIt) {
  SetGBColorStyle(TGB_ColorStyle{1, true});
  {
    TOptionsForm form(nullptr);
    form.ColorCB->setCurrentIndex(3);
    // The style is already applied here, before any button is pressed; Cancel then has to restore
    // style 1 both in the setting and in the look.
    EXPECT_EQ(GetGBColorStyle(), (TGB_ColorStyle{3, true}));
    EXPECT_EQ(look.styles.back(), GB_TAppStyle::Office2007Silver);
    form.CancelBtn->click();
    EXPECT_EQ(GetGBColorStyle(), (TGB_ColorStyle{1, true}));
    EXPECT_EQ(look.styles.back(), GB_TAppStyle::Office2007Luna);
  }
  // The close box keeps the style chosen and nothing else.
  TOptionsForm form(nullptr);
  // Qt's dialog turns a close into a rejection only while it is visible.
  form.show();
  form.ColorCB->setCurrentIndex(5);
  // The setting starts with true as its second value, restored by the Cancel above, so one click
  // turns it to false.
  form.ThreeDCB->click();
  form.ReprojCheckBox->setChecked(true);
  form.close();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(GetGBColorStyle(), (TGB_ColorStyle{5, false}));
  EXPECT_FALSE(GetGBReproject());
}

TEST_F(ShellFormsTest, TrendDialogWithNoCountriesOffersNothingToConfirm) {
  TGBTrendPrjForm form(nullptr, 0);
  EXPECT_EQ(form.windowTitle(), "#2313");
  EXPECT_EQ(form.CountryLstBox->count(), 0);
  EXPECT_FALSE(form.OkBtn->isEnabled());
  // isHidden reports an explicit hide, so it is meaningful even though this form is never shown.
  EXPECT_TRUE(form.DownLdTrendFilesBtn->isHidden());
  EXPECT_EQ(form.InternetNoteLab->text(), "#3969");
}

TEST_F(ShellFormsTest, TrendDialogListsCountriesAndKeepsOpenOnOtherYears) {
  folders.Root().WriteFile("settings/TrendFiles/TrendCountryMst.csv",
                           "h1\r\nh2\r\nh3\r\n100,Model A,A.PJN,1980,2030,2019,5,1,x\r\n"
                           "200,Model B,B.PJN,1970,2050,2019,5,1,x\r\n");
  // Only Model B's file is present, so Model A is expected with a star and the download button is
  // offered.
  folders.Root().WriteFile("settings/TrendFiles/B.PJN", "here");
  // These years match Model A (1980 to 2030) but not Model B (1970 to 2050), which is preselected
  // by its code 200. OK therefore raises the message and leaves the dialog open.
  SetGBFirstYear(1980);
  SetGBFinalYear(2030);
  TGBTrendPrjForm form(nullptr, 200);
  form.show();
  ASSERT_EQ(form.CountryLstBox->count(), 2);
  EXPECT_EQ(form.CountryLstBox->item(0)->text(), "Model A*");
  EXPECT_EQ(form.CountryLstBox->currentRow(), 1);
  EXPECT_EQ(form.FirstYrLab->text(), "#1492: 1970");
  EXPECT_EQ(form.InternetNoteLab->text(), "#4921");
  EXPECT_FALSE(form.DownLdTrendFilesBtn->isHidden());
  presenter.Expect("#2324 #2325 1980, #2326 2030. ", 1, false, T(1360));
  form.OkBtn->click();
  EXPECT_TRUE(form.isVisible());
  form.CountryLstBox->setCurrentRow(0);
  EXPECT_EQ(form.FinalYrLab->text(), "#1493: 2030");
  // The years are global and outlast the form, so they are cleared at the end.
  SetGBFirstYear(0);
  SetGBFinalYear(0);
}

TEST_F(ShellFormsTest, UpdateDialogSaysUpdatesComeWithThePackages) {
  TUpdateForm form(nullptr, GetGBUpdateService());
  form.show();
  EXPECT_EQ(form.windowTitle(), "#1554");
  EXPECT_EQ(form.Label1->text(), "#1556");
  EXPECT_EQ(form.ControlButton->text(), "#1557");
  EXPECT_TRUE(form.WhatsNewMemo->isHidden());
  EXPECT_TRUE(form.FileProgress->isHidden());
  // The same button serves two steps: the first click changes the message and the button's
  // caption, the second accepts and closes.
  form.ControlButton->click();
  EXPECT_EQ(form.Label1->text(), "#3965");
  EXPECT_EQ(form.ControlButton->text(), "#1398");
  form.ControlButton->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(ShellFormsTest, TheProgramsDownloaderAsksOnlyHttpsAddresses) {
  THttpsDownloader downloader;
  const std::string target = folders.Root().Str() + "fetched.zip";
  // Host and port are the same as in the next call, so the different result comes from the scheme
  // alone.
  EXPECT_EQ(downloader.Fetch("http://127.0.0.1:9/a.zip", nullptr, target, {}), GB_TFetchResult::NotSecure);
  // Nothing listens on the discard port of this computer: the file cannot be had, and none is written.
  EXPECT_EQ(downloader.Fetch("https://127.0.0.1:9/a.zip", nullptr, target, {}), GB_TFetchResult::NotFound);
  EXPECT_FALSE(fs::exists(target));
  // Installed only while no other downloader is.
  {
    const TScopedHttpsDownloader scoped;
    EXPECT_NE(dynamic_cast<THttpsDownloader*>(GetGBDownloader()), nullptr);
  }
  EXPECT_EQ(GetGBDownloader(), nullptr);
  GB_TFolderDownloader mirror(folders.Root().Str());
  SetGBDownloader(&mirror);
  {
    const TScopedHttpsDownloader scoped;
    // The scoped object leaves a downloader that is already installed in place.
    EXPECT_EQ(GetGBDownloader(), &mirror);
  }
  // mirror is local to this test, so the global pointer must be cleared before it goes out of
  // scope.
  SetGBDownloader(nullptr);
}

}  // namespace
