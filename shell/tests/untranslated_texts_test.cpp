// Every text the program shows comes from the dictionary of the language chosen: a scan of the main menu
// tree (every module's Edit and Display submenus filled), of the windows its Edit, Options, Tools and Help
// items open, of the editors the Edit windows' buttons open, and of the questions those windows ask when
// they close, in each language the build ships. Each window's title is to fit it and read cleanly.
// A caption that reads the same as in English is left over in English unless each of its words is a text
// that the language's dictionary itself writes as in English (a name, "Infrastructure" in French) or an
// abbreviation.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "framework/presenters.h"
#include "shell/core/menu_rules.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "shell/tests/language_switch.h"
#include "ui/app_look.h"
#include "ui/qt_text.h"

namespace {

using M = TMenuId;
using plat::qt::ToQString;
using TCaptions = std::map<std::string, std::string>;  // where -> caption

// The texts of a language table of the source tree, by number.
std::map<int, std::string> ReadTable(int language) {
  std::string name = GetGBLanguageFName(language);
  name = name.substr(0, name.find('.'));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::ifstream in(std::string(HALVORIN_SOURCE_DIR) + "/data/lang/" + name + ".tsv");
  std::map<int, std::string> table;
  std::string line;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) table[std::stoi(line.substr(0, tab))] = line.substr(tab + 1);
  }
  return table;
}

// A caption as read: without accelerator marks, a trailing "..." or ":" and outer blanks.
std::string Plain(std::string s) {
  s = std::regex_replace(s, std::regex(R"(\(&.\))"), "");
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&' && i + 1 < s.size() && s[i + 1] == '&') {
      out += '&';
      ++i;
    } else if (s[i] != '&') {
      out += s[i];
    }
  }
  out = std::regex_replace(out, std::regex(R"((\.\.\.|:)\s*$)"), "");
  out = std::regex_replace(out, std::regex(R"(^\s+|\s+$)"), "");
  return out;
}

// Collects what the windows shown while `act` runs say, and closes each: dialogs are cancelled, message
// boxes answered with their default button. With `walk`, the first window's buttons are pressed first (an
// editor launcher's editors, a configuration's browse buttons), and what they open is collected too. Every
// window's title is checked on the way: it shows whole in its title bar and reads cleanly (single blanks,
// " - " before the projection's name, a blank before a bracket).
class TWindowScan {
public:
  TWindowScan(TCaptions& out, std::vector<std::string>& titleFaults, const std::string& where, bool walk)
      : out_(out), faults_(titleFaults), where_(where), walk_(walk) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }

private:
  void CheckTitle(QWidget& w, const std::string& key) {
    const std::string title = w.windowTitle().toStdString();
    static const std::regex untidy(R"(  |\S-Walk|-\S*Walk$|[^\s(]\(|\)\S)");
    if (std::regex_search(title, untidy)) faults_.push_back(key + ": untidy title \"" + title + "\"");
    if (w.width() < plat::qt::TitleWidth(w))
      faults_.push_back(key + ": title \"" + title + "\" wider than its window (" + std::to_string(w.width()) +
                        " < " + std::to_string(plat::qt::TitleWidth(w)) + ")");
  }

  void Poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w == last_.data() || Holds(busy_, w)) return;
    // A window that refused to close when cancelled (its check failed) is closed without asking.
    if (Holds(seen_, w) || ++shown_ > 40) {
      QPointer<QWidget> guard(w);
      QTimer::singleShot(0, [guard] {
        if (auto* d = qobject_cast<QDialog*>(guard.data())) d->QDialog::done(QDialog::Rejected);
        else if (guard) guard->close();
      });
      last_ = w;
      return;
    }
    seen_.push_back(w);
    last_ = w;
    const std::string key = where_ + "/" + std::to_string(shown_) + " " + w->metaObject()->className();
    int i = 0;
    auto put = [&](const QString& text) {
      if (!text.trimmed().isEmpty()) out_[key + "/" + std::to_string(i++)] = text.toStdString();
    };
    put(w->windowTitle());
    std::vector<QPointer<QAbstractButton>> buttons;
    const std::set<QString> closing = {ToQString(GetStr(1426)), ToQString(GetStr(1427)), ToQString(GetStr(1431))};
    for (QWidget* c : w->findChildren<QWidget*>()) {
      if (!c->isVisibleTo(w)) continue;
      if (auto* l = qobject_cast<QLabel*>(c)) put(l->text());
      if (auto* b = qobject_cast<QAbstractButton*>(c)) {
        put(b->text());
        if (qobject_cast<QPushButton*>(b) && b->isEnabled() && !closing.count(b->text())) buttons.push_back(b);
      }
      if (auto* g = qobject_cast<QGroupBox*>(c)) put(g->title());
      if (auto* t = qobject_cast<QTabBar*>(c))
        for (int k = 0; k < t->count(); ++k) put(t->tabText(k));
    }
    if (!walk_ || shown_ != 1) buttons.clear();
    // Pressed and closed once this poll has returned: a window that opens another, or asks a question on
    // closing, runs its own loop, in which this timer must fire again.
    QPointer<QWidget> guard(w);
    QTimer::singleShot(0, [this, guard, buttons, key] {
      if (!guard) return;
      CheckTitle(*guard, key);  // as laid out
      busy_.push_back(guard);
      for (const QPointer<QAbstractButton>& b : buttons)
        if (guard && b && b->isVisible() && b->isEnabled()) b->click();
      busy_.pop_back();
      if (!guard) return;
      if (auto* box = qobject_cast<QMessageBox*>(guard.data())) {
        QAbstractButton* b = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
        if (b) b->click();
      } else if (auto* d = qobject_cast<QDialog*>(guard.data())) {
        d->reject();
      } else {
        guard->close();
      }
    });
  }

  TCaptions& out_;
  std::vector<std::string>& faults_;
  std::string where_;
  bool walk_;
  QTimer timer_;
  // Windows by guarded pointers: a form made on the stack takes the address of the one before it.
  static bool Holds(const std::vector<QPointer<QWidget>>& list, QWidget* w) {
    for (const QPointer<QWidget>& p : list)
      if (p.data() == w) return true;
    return false;
  }
  QPointer<QWidget> last_;
  std::vector<QPointer<QWidget>> seen_, busy_;
  int shown_ = 0;
};

class UntranslatedTextsTest : public DisplayShellTest {
protected:
  // Every caption of a menu tree, each submenu filled as when the user opens it. The population-impact
  // display lists the sectors of the sector dictionary the planner chose (a data file, in its own
  // language), not texts of the program: its items are left out.
  static void Menus(TMainForm& form, QMenu* menu, const std::string& where, TCaptions& out) {
    emit menu->aboutToShow();
    if (menu == form.Menu(M::XWDisplay)) return;
    int k = 0;
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      const std::string key = where + "/" + std::to_string(k++);
      out[key] = a->text().toStdString();
      if (a->menu()) Menus(form, a->menu(), key, out);
    }
  }

  // The windows that the enabled items of a main menu open (and, with `walk`, the windows their buttons
  // open).
  static void Windows(TMainForm& form, M menu, TCaptions& out, std::vector<std::string>& faults, bool walk) {
    int k = 0;
    for (QAction* a : form.Menu(menu)->actions()) {
      ++k;
      if (a->isSeparator() || a->menu() || !a->isEnabled()) continue;
      const int id = a->data().toInt();
      // The help viewer and the downloads reach outside; printing and copying open no window of ours.
      if (id == static_cast<int>(M::Documentation) || id == static_cast<int>(M::Updateapp) ||
          id == static_cast<int>(M::DownloadHelpFiles) || id == static_cast<int>(M::Exit_Menu))
        continue;
      TWindowScan scan(out, faults, "menu " + std::to_string(static_cast<int>(menu)) + " item " + std::to_string(k),
                       walk);
      a->trigger();
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &form && w->isVisible() && w->isWindow() && !qobject_cast<QMenu*>(w)) w->close();
    }
  }

  static TCaptions Scan(TMainForm& form, bool open, std::vector<std::string>& faults) {
    TCaptions out;
    for (M m : {M::File, M::Edit, M::Display, M::Tools, M::Options, M::Window, M::Help})
      Menus(form, form.Menu(m), "menu " + std::to_string(static_cast<int>(m)), out);
    if (open) {
      Windows(form, M::Edit, out, faults, true);
      Windows(form, M::Options, out, faults, false);
    } else {
      Windows(form, M::Tools, out, faults, false);
      Windows(form, M::Help, out, faults, false);
    }
    return out;
  }

  // The captions of `language` that are English left over.
  std::vector<std::string> LeftOver(const TCaptions& english, const TCaptions& other, int language,
                                    const std::set<std::string>& names) const {
    const std::map<int, std::string> en = ReadTable(1), own = ReadTable(language);
    std::set<std::string> sameInBoth;  // texts the language writes as English does
    for (const auto& [n, text] : own)
      if (const auto e = en.find(n); e != en.end() && e->second == text) sameInBoth.insert(Plain(text));
    std::vector<std::string> found;
    for (const auto& [where, caption] : other) {
      const auto e = english.find(where);
      if (e == english.end() || Plain(e->second) != Plain(caption)) continue;
      const std::string plain = Plain(caption);
      if (sameInBoth.count(plain) || names.count(plain)) continue;
      if (plain.find("Walk.PJN") != std::string::npos) continue;  // a recent projection's path
      // Each piece between brackets, dashes, colons, slashes and commas on its own.
      static const std::regex pieces(R"(\s+[-–]\s+|[()\[\]:;,/|"'«»]|\s+>\s+)");
      bool english = false;
      for (std::sregex_token_iterator it(plain.begin(), plain.end(), pieces, -1), end; it != end; ++it) {
        // Numbers are no words: "Version 3.56" is the text "Version".
        const std::string piece = Plain(std::regex_replace(it->str(), std::regex(R"(\b[0-9][0-9.,]*\b)"), ""));
        if (!std::regex_search(piece, std::regex("[A-Za-z]{3,}"))) continue;
        if (std::regex_match(piece, std::regex("[A-Z0-9 .+-]+"))) continue;  // an abbreviation
        if (sameInBoth.count(piece) || names.count(piece)) continue;
        english = true;
      }
      if (english) found.push_back(where + ": \"" + caption + "\"");
    }
    return found;
  }
};

TEST_F(UntranslatedTextsTest, EveryLanguageShowsNoEnglishLeftOver) {
  const std::string pjn = MakeProjection("Walk", 2001,
                                         {GB_ModFamilyPlanning, GB_ModAIDSImpact, GB_ModPopImpact, GB_ModPMTCT,
                                          GB_ModSafeMotherhood, GB_ModHIVVaccine, GB_ModAllocation,
                                          GB_ModChildSurvival, GB_ModHealthSystemCore, GB_ModHumanResources,
                                          GB_ModBottleneck, GB_ModInterventionCosting, GB_ModInfrastructure,
                                          GB_ModFiscalSpace, GB_ModProgramCosting},
                                         2020, 2030, {}, false);
  // Names that are no words of a language: the program, the projection, its file and the modules' brands.
  const std::set<std::string> names = {"Halvorin", "Walk", "Walk title", "Walk.PJN", "OKU", "Birrane", "ZuRN",
                                       "Brennox Institute"};
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.show();
  std::map<int, std::pair<TCaptions, TCaptions>> scans;  // language -> (with the projection, without)
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  // The sectors and indicators of the population-impact sector dictionary are its data, named as the
  // dictionary names them.
  std::set<std::string> sectors = names;
  // The infrastructure's equipment types keep the names of the language the program started in; the walk
  // reaches them once it has closed the health-system core's configuration.
  const std::map<int, std::string> started = ReadTable(1);
  for (int n : {2982, 2983}) sectors.insert(started.at(n));
  QMenu* xw = form.Menu(M::XWDisplay);
  emit xw->aboutToShow();
  for (QAction* group : xw->actions()) {
    sectors.insert(Plain(group->text().toStdString()));
    if (group->menu())
      for (QAction* item : group->menu()->actions()) sectors.insert(Plain(item->text().toStdString()));
  }
  std::map<int, std::vector<std::string>> titleFaults;
  for (int language = 1; language <= GB_NumLanguages; ++language) {
    ASSERT_TRUE(shelltest::SwitchLanguage(form, language));
    scans[language].first = Scan(form, true, titleFaults[language]);
  }
  {
    // The walk closed the health-system core's configuration, which stores what it holds (for the whole
    // country, the country as its one region): the projection is closed without saving.
    GB_TScriptedPresenter presenter;
    GB_TScopedPresenter scoped(presenter);
    presenter.Expect(GetStr(1368), GB_ButtonSecond);
    form.MenuAction(M::ClosePrj)->trigger();
  }
  ASSERT_EQ(GetGBFinalProj(), 0);
  for (int language = 1; language <= GB_NumLanguages; ++language) {
    ASSERT_TRUE(shelltest::SwitchLanguage(form, language));
    scans[language].second = Scan(form, false, titleFaults[language]);
  }
  ASSERT_TRUE(shelltest::SwitchLanguage(form, 1));
  EXPECT_GT(scans[1].first.size(), 300u);  // the scan reached the modules' menus and windows
  for (int language = 2; language <= GB_NumLanguages; ++language) {
    std::vector<std::string> found = LeftOver(scans[1].first, scans[language].first, language, sectors);
    const std::vector<std::string> closed = LeftOver(scans[1].second, scans[language].second, language, sectors);
    found.insert(found.end(), closed.begin(), closed.end());
    std::string list;
    for (const std::string& f : found) list += "\n  " + f;
    EXPECT_TRUE(found.empty()) << GetGBLanguageFName(language) << ":" << list;
  }
  for (int language = 1; language <= GB_NumLanguages; ++language) {
    std::string list;
    for (const std::string& f : titleFaults[language]) list += "\n  " + f;
    EXPECT_TRUE(titleFaults[language].empty()) << GetGBLanguageFName(language) << ":" << list;
  }
  EXPECT_TRUE(form.close());
}

}  // namespace
