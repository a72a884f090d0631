// The language as a user changes it: Options > Environment, a language, OK. The main menu and the modules'
// Display submenus take the new language's captions at once, the demography editor opens in it, Arabic
// lays the program out right to left, and the choice is there again after a restart. Every dictionary the
// build ships gives menus in which no two items of one menu share an accelerator.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTextLayout>
#include <map>

#include "modules/demography/displays/qm_cn_form.h"
#include "modules/demography/editors/qm_ed_dem_form.h"
#include "modules/demography/editors/qm_edit_form.h"
#include "modules/familyplanning/displays/vk_cn_form.h"
#include "shell/core/menu_rules.h"
#include "shell/core/options.h"
#include "shell/main_form.h"
#include "shell/options_form.h"
#include "shell/tests/display_test_support.h"
#include "shell/tests/language_switch.h"
#include "shell/tests/modal_helpers.h"
#include "tools/extract/ex_data.h"
#include "tools/extract/ex_tree.h"
#include "tools/uncertainty/ua_data.h"
#include "ui/chart_table_page.h"
#include "ui/grid_view.h"
#include "ui/pager.h"

namespace {

using M = TMenuId;
using shelltest::DictionaryText;

// Every caption of a menu tree, depth first, each submenu filled as when the user opens it.
void Captions(QMenu* menu, std::vector<std::string>& out) {
  emit menu->aboutToShow();
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    out.push_back(a->text().toStdString());
    if (a->menu()) Captions(a->menu(), out);
  }
}

// Accelerator of a caption, lower case: the character after a single "&"; none when there is none.
QString Accelerator(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return caption[i + 1].toLower();
  }
  return {};
}

// The clashes of one menu: each accelerator used by more than one item, with the items' captions and the
// text number of those from the main menu table.
void Clashes(const QString& where, const QList<QAction*>& items, std::vector<std::string>& out) {
  std::map<QString, std::vector<QAction*>> byKey;
  for (QAction* a : items) {
    const QString key = a->isSeparator() ? QString() : Accelerator(a->text());
    if (!key.isEmpty()) byKey[key].push_back(a);
  }
  for (const auto& [key, actions] : byKey) {
    if (actions.size() < 2) continue;
    std::string line = where.toStdString() + ": '" + key.toStdString() + "' in";
    for (QAction* a : actions) {
      line += " \"" + a->text().toStdString() + "\"";
      // Main menu items carry their menu id; a module's display items carry ids of their own.
      const bool mainItem = a->property("mainMenuItem").toBool();
      if (mainItem)
        line += " (text " + std::to_string(MainMenuEntry(static_cast<M>(a->data().toInt())).Text) + ")";
    }
    out.push_back(line);
  }
}

void MenuClashes(QMenu* menu, std::vector<std::string>& out) {
  emit menu->aboutToShow();
  Clashes(menu->title(), menu->actions(), out);
  for (QAction* a : menu->actions())
    if (a->menu()) MenuClashes(a->menu(), out);
}

class LanguageTest : public DisplayShellTest {
protected:
  // Options > Environment as a user: the language's item, then OK.
  static void ChooseLanguage(TMainForm& form, int language) { shelltest::ChooseLanguage(form, language); }

  static void Mark(TMainForm& form) {
    for (const TMenuEntry& e : MainMenuEntries())
      if (QAction* a = e.Id == M::None ? nullptr : form.MenuAction(e.Id))
        a->setProperty("mainMenuItem", true);
  }
};

TEST_F(LanguageTest, FrenchThroughTheOptionsRecaptionsMenusAndEditorAndStaysAfterARestart) {
  const std::string pjn = MakeCalculatedProjection("Model", 2001, {}, 2020, 2030);
  std::vector<std::string> switched;
  {
    TMainForm form;
    ASSERT_TRUE(form.StartedUp());
    form.show();
    form.Commands().OpenProjection(pjn);
    ASSERT_EQ(GetGBFinalProj(), 1);
    EXPECT_EQ(form.Menu(M::File)->title().toStdString(), DictionaryText(1, 1390));
    // A display open while the language changes stays open and takes the new language (below).
    {
      ModalAnswer<TQmCNForm> answer({});
      QAction* total = DisplayItem(form.Menu(M::QmDisplay), 1);
      ASSERT_NE(total, nullptr);
      total->trigger();
      EXPECT_EQ(answer.configured, 1);
    }
    ASSERT_EQ(form.Pager()->count(), 1);
    const QString openCaption = form.Pager()->tabText(0);

    ChooseLanguage(form, 2);
    ASSERT_EQ(form.Pager()->count(), 1);
    EXPECT_NE(form.Pager()->tabText(0), openCaption);
    EXPECT_EQ(DisplayItem(form.Menu(M::QmDisplay), 1)->text().toStdString(), DictionaryText(2, 355));
    EXPECT_EQ(GetGBLanguage(), 2);
    for (M id : {M::File, M::Edit, M::Display, M::Tools, M::Options, M::Window, M::Help})
      EXPECT_EQ(form.Menu(id)->title().toStdString(), DictionaryText(2, MainMenuEntry(id).Text));
    for (M id : {M::NewPrj, M::Exit_Menu, M::PrjEdit, M::Environment, M::About})
      EXPECT_EQ(form.MenuAction(id)->text().toStdString(), DictionaryText(2, MainMenuEntry(id).Text));
    EXPECT_EQ(form.MenuAction(M::QmEdit)->text().toStdString(),
              DictionaryText(2, 1403) + " (" + DictionaryText(2, 1805) + ")");
    // The safe-motherhood module re-captioned its Display submenu itself.
    QMenu* smDisplay = form.Menu(M::SMDisplay);
    emit smDisplay->aboutToShow();
    ASSERT_FALSE(smDisplay->actions().isEmpty());
    EXPECT_EQ(smDisplay->actions()[0]->text().toStdString(), DictionaryText(2, 810));
    Captions(form.Menu(M::QmDisplay), switched);
    ASSERT_FALSE(switched.empty());

    // Edit > Demography: the launcher, then the demographic inputs, in French.
    shelltest::WhenShown<TQMEditForm>([](TQMEditForm& launcher) {
      EXPECT_EQ(launcher.PrmBTN->text().toStdString(), DictionaryText(2, 155));
      EXPECT_EQ(launcher.DemBtn->text().toStdString(), DictionaryText(2, 156));
      WhenModalOf<TQmEdDemForm>([](TQmEdDemForm& editor) {
        EXPECT_EQ(editor.CancelBtn->text().toStdString(), DictionaryText(2, 1427));
        EXPECT_EQ(editor.OkBtn->text().toStdString(), DictionaryText(2, 1426));
        editor.QDialog::done(QDialog::Rejected);  // nothing was changed: no question
      });
      launcher.DemBtn->click();
      launcher.reject();
    });
    form.MenuAction(M::QmEdit)->trigger();
    form.MenuAction(M::ClosePrj)->trigger();
    ASSERT_EQ(GetGBFinalProj(), 0);
    EXPECT_TRUE(form.close());
  }

  // The settings written at exit bring the program back in French, its Display submenus as they were
  // re-captioned; back to English through the options again.
  TMainForm again;
  ASSERT_TRUE(again.StartedUp());
  again.show();
  EXPECT_EQ(GetGBLanguage(), 2);
  EXPECT_EQ(again.Menu(M::File)->title().toStdString(), DictionaryText(2, 1390));
  again.Commands().OpenProjection(pjn);
  std::vector<std::string> restarted;
  Captions(again.Menu(M::QmDisplay), restarted);
  EXPECT_EQ(restarted, switched);
  ChooseLanguage(again, 1);
  EXPECT_EQ(GetGBLanguage(), 1);
  EXPECT_EQ(again.Menu(M::File)->title().toStdString(), DictionaryText(1, 1390));
  EXPECT_EQ(again.MenuAction(M::Exit_Menu)->text().toStdString(), DictionaryText(1, 1398));
  again.MenuAction(M::ClosePrj)->trigger();
}

// Displays open when the language changes are drawn again in the new language: each shows what the same
// display opened afresh in that language shows (captions, buttons, table), docked or floating.
TEST_F(LanguageTest, OpenDisplaysTakeTheNewLanguage) {
  const std::string pjn = MakeCalculatedProjection("Model", 2001, {GB_ModFamilyPlanning}, 2020, 2030);
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.show();
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  plat::qt::DisplayPager* pager = form.Pager();
  // The total population (a demography page of its own) and the family-planning prevalence as a table
  // (the chart-or-table page the modules share).
  const auto open = [&] {
    {
      ModalAnswer<TQmCNForm> answer({});
      DisplayItem(form.Menu(M::QmDisplay), 1)->trigger();
    }
    ModalAnswer<TVkcnform> answer([](TVkcnform& f) {
      f.CtypeRadioGroup()->buttons().back()->click();
      return true;
    });
    DisplayItem(form.Menu(M::VKDisplay), 202)->trigger();
  };
  const auto shown = [&](int page) {
    QWidget* w = pager->widget(page);
    std::string text = pager->tabText(page).toStdString();
    // The page's own buttons (its configuration dialog is a window of its own).
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->window() == w->window()) text += "|" + b->text().toStdString();
    if (auto* page = dynamic_cast<plat::qt::ChartTablePage*>(w)) text += "|" + page->TabSheet()->Data().CellsText();
    return text;
  };
  // What the page's configuration dialog says: its caption, labels, buttons, boxes and the items of its lists.
  const auto configuration = [&](int page) {
    std::string text;
    for (QDialog* d : pager->widget(page)->findChildren<QDialog*>()) {
      text += "[" + d->windowTitle().toStdString();
      for (QWidget* c : d->findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<QLabel*>(c)) text += "|" + l->text().toStdString();
        if (auto* b = qobject_cast<QAbstractButton*>(c)) text += "|" + b->text().toStdString();
        if (auto* g = qobject_cast<QGroupBox*>(c)) text += "|" + g->title().toStdString();
        if (auto* box = qobject_cast<QComboBox*>(c))
          for (int i = 0; i < box->count(); ++i) text += "|" + box->itemText(i).toStdString();
        if (auto* list = qobject_cast<QListWidget*>(c))
          for (int i = 0; i < list->count(); ++i) text += "|" + list->item(i)->text().toStdString();
      }
    }
    return text;
  };
  open();
  ASSERT_EQ(pager->count(), 2);
  form.Pager()->FloatPage(pager->widget(0));  // the total population floats
  ASSERT_EQ(pager->count(), 1);
  const std::string english = shown(0);
  const std::string englishConfiguration = configuration(0);
  ASSERT_FALSE(englishConfiguration.empty());
  ChooseLanguage(form, 2);
  ASSERT_EQ(pager->FloatingPages().size(), 1u);
  pager->DockPage(pager->FloatingPages().front());
  ASSERT_EQ(pager->count(), 2);
  open();
  ASSERT_EQ(pager->count(), 4);
  EXPECT_NE(shown(0), english);
  EXPECT_EQ(shown(0), shown(3));  // family planning
  EXPECT_EQ(shown(1), shown(2));  // total population
  // Their configuration dialogs speak the new language too, as those of the pages opened in it (family
  // planning's lists the projection's own source names, in the language they were stored in).
  EXPECT_NE(configuration(0), englishConfiguration);
  EXPECT_EQ(configuration(1), configuration(2));
  ChooseLanguage(form, 1);
  EXPECT_EQ(shown(0), english);
  EXPECT_EQ(configuration(0), englishConfiguration);
  form.MenuAction(M::ClosePrj)->trigger();
}

TEST_F(LanguageTest, ArabicLaysTheProgramOutRightToLeftAndTheOthersLeftToRight) {
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.show();
  EXPECT_EQ(form.layoutDirection(), Qt::LeftToRight);
  ChooseLanguage(form, 3);
  EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(form.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(form.menuBar()->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(form.Menu(M::File)->title().toStdString(), DictionaryText(3, 1390));
  // An underlined accelerator would break the joining of Arabic letters.
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_UnderlineShortcut), 0);
  // A dialog opened now is mirrored too; its "3-D" reads 3, dash, D from left to right all the same.
  {
    TOptionsForm options(&form);
    EXPECT_EQ(options.layoutDirection(), Qt::RightToLeft);
    QTextLayout line(options.ThreeDCB->text(), options.ThreeDCB->font());
    QTextOption direction;
    direction.setTextDirection(Qt::RightToLeft);
    line.setTextOption(direction);
    line.beginLayout();
    line.createLine();
    line.endLayout();
    const QString text = options.ThreeDCB->text();
    EXPECT_LT(line.lineAt(0).cursorToX(text.indexOf('3')), line.lineAt(0).cursorToX(text.indexOf('D')));
    // An age range after Arabic words ("the population 15-49", the Display menu's item) reads 15, dash, 49.
    const QString range = QString::fromStdString(GetStr(359));
    ASSERT_TRUE(range.contains("15-49"));
    QTextLayout ages(range, options.font());
    ages.setTextOption(direction);
    ages.beginLayout();
    ages.createLine();
    ages.endLayout();
    EXPECT_LT(ages.lineAt(0).cursorToX(range.indexOf("15")), ages.lineAt(0).cursorToX(range.indexOf("49")));
  }
  ChooseLanguage(form, 7);
  EXPECT_EQ(form.layoutDirection(), Qt::LeftToRight);
  ChooseLanguage(form, 1);
  EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
  EXPECT_NE(QApplication::style()->styleHint(QStyle::SH_UnderlineShortcut), 0);
}

TEST_F(LanguageTest, EveryShippedLanguageIsOfferedAndItsMenusHaveDistinctAccelerators) {
  const std::string pjn = MakeCalculatedProjection("Model", 2001, {}, 2020, 2030);
  std::vector<std::string> clashes;
  for (int language = 1; language <= GB_NumLanguages; ++language) {
    SCOPED_TRACE("language " + std::to_string(language));
    folders.Root().WriteFile("settings/HALVORIN.INI",
                             "[GB_SETTINGS]\r\nStartupScreen=0\r\nSampFilesDialogFlag=0\r\n"
                             "Language=" +
                                 std::to_string(language) + "\r\n");
    TMainForm form;
    ASSERT_TRUE(form.StartedUp());
    ASSERT_TRUE(OptionsLanguageAvailable(language)) << "the build ships no " << GetGBLanguageFName(language);
    ASSERT_EQ(GetGBLanguage(), language);
    Mark(form);
    // With a projection open the modules' Display submenus hold their items.
    form.Commands().OpenProjection(pjn);
    std::vector<std::string> found;
    Clashes(QStringLiteral("menu bar"), form.menuBar()->actions(), found);
    for (QAction* top : form.menuBar()->actions())
      if (top->menu()) MenuClashes(top->menu(), found);
    for (const std::string& c : found) clashes.push_back(GetGBLanguageFName(language) + " " + c);
    form.MenuAction(M::ClosePrj)->trigger();
  }
  for (const std::string& c : clashes) ADD_FAILURE() << c;
}

}  // namespace

namespace {

// The extract tool lists a module's indicators by name and finds each one again by its name: two indicators
// of one module that share a name in some language would both come out as the last of them.
TEST_F(LanguageTest, EveryIndicatorTheExtractToolListsIsFoundAgainByItsName) {
  GB_TScopedVariables vars;
  InstallModuleTable();
  ASSERT_TRUE(InitAllModules());
  for (int language = 1; language <= GB_NumLanguages; ++language) {
    ASSERT_TRUE(LoadStrFile(GetAppPath() + GetGBLanguageFName(language))) << language;
    SetGBLanguage(language);
    NotifyLanguageChanged();
    InitUAIndicatorTable();
    size_t listed = 0;
    for (int m = 1; m <= Ex_ModUncertainty; ++m) {
      if (GetEXModuleName(m).empty()) continue;
      std::map<std::string, int> sectionOf;
      for (int s = 1; s <= GetEXNumSections(m); ++s) {
        std::vector<std::string> names;
        ListEXSectionIndicators(m, s, names);
        listed += names.size();
        for (const std::string& name : names) {
          const auto [it, fresh] = sectionOf.emplace(name, s);
          if (!fresh)
            ADD_FAILURE() << GetGBLanguageFName(language) << ": module " << m << ", sections " << it->second
                          << " and " << s << " both list \"" << name << "\"";
        }
      }
    }
    EXPECT_GT(listed, 300u) << GetGBLanguageFName(language);
  }
  FinalizeAllModules();
  ClearModuleHandlers();
  FreeStrFile();
}

}  // namespace

TEST_F(LanguageTest, QtsOwnDialogsSpeakTheChosenLanguageAndEnglishAgainAfter) {
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(); };
  EXPECT_EQ(cancel(), "Cancel");
  ChooseLanguage(form, 2);
  EXPECT_EQ(cancel(), "Annuler");
  ChooseLanguage(form, 5);
  EXPECT_EQ(cancel(), "Отмена");
  ChooseLanguage(form, 1);
  EXPECT_EQ(cancel(), "Cancel");
}
