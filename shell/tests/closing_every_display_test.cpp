// Every kind of display page with three projections open, when one of them closes, the planner's way. Kenya,
// Uganda and Tanzania from the country tables, every module, an epidemic each and the health system entered,
// are open in the main window. Each item of a module's Display submenu is opened as a page, its
// configuration given the projection about to close wherever it offers a choice of projection (and, before
// the first and the last close, its table where it offers one; else taken as it comes), and, where the page
// shows one chosen projection, a second page of another. Then File > Close
// Projection closes the first, the middle or the last, and each page is looked at with nothing done between:
// - a page that showed the closed projection alone says so, and File > Print of it prints nothing but says
//   why;
// - every other page says nothing of being out of date and shows what the same display opened now shows,
//   configured for the projection it showed (the first still open, where it showed the closed one among
//   others), in its tables, charts, lists and tab; its printout's title block names exactly the projections
//   it showed before the close but the closed one, as the printout of that display opened now does.
// A page that kept the closed projection's numbers, took another projection into its slot, or lost the
// choices it was drawn with, shows other numbers or other lists than the display opened now. After the
// middle one closed the planner chooses French: a page of the closed projection keeps its numbers, says so in
// French and is still not printed, and no page shows a message. One test per module, so that ctest runs them
// side by side.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/populationimpact/data/xw_data.h"
#include "shell/main_form.h"
#include "shell/tests/display_config_replay.h"
#include "shell/tests/display_menu_walk.h"
#include "shell/tests/language_switch.h"
#include "shell/tests/open_pages_support.h"
#include "shell/tests/print_support.h"
#include "ui/display_page.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

namespace {

using M = TMenuId;
using shelltest::Choices;
using shelltest::ChooseProjection;
using shelltest::Plain;
using shelltest::PrintedTitles;
using shelltest::Read;
using shelltest::Replay;
using shelltest::Settle;
using shelltest::TConfigured;
using shelltest::TitlesShown;
using shelltest::TLeaf;
using shelltest::TModuleMenu;

// Answers the windows a Display item shows until its page opens: a configuration (or another dialog) is
// answered as `replay` holds for its class where it holds one, else taken as it comes (its table chosen,
// with `asTable`, where it offers one), then given the projection of `title` and its OK, and how it was
// answered is noted in `answered`; a modal display of its own (an interactive window, not a page) is closed
// without a change, as this test looks at pages only; a message box is a surprise, noted.
class TConfigAnswer {
public:
  using TAnswers = std::map<std::string, TConfigured>;
  TConfigAnswer(std::string title, const TAnswers* replay, bool asTable)
      : title_(std::move(title)), replay_(replay) {
    QObject::connect(&timer_, &QTimer::timeout, [this, asTable] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible()) return;
      if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        surprises.push_back(box->text().toStdString());
        box->close();
        return;
      }
      const std::string kind = dialog->metaObject()->className();
      static const std::set<std::string> modalDisplays = {"TSMDSInterForm", "TJYDSInterForm", "TFSEdEZForm"};
      if (modalDisplays.count(kind)) {
        dialog->reject();
        return;
      }
      if (replay_ && replay_->count(kind)) {
        Replay(*dialog, replay_->at(kind));
      } else if (asTable) {
        const QString table = Plain(plat::qt::ToQString(GetStr(1524)));
        for (QRadioButton* r : dialog->findChildren<QRadioButton*>())
          if (r->isVisible() && r->isEnabled() && Plain(r->text()) == table && !r->isChecked()) r->click();
      }
      ChooseProjection(*dialog, title_);
      answered[kind] = Read(*dialog);
      if (QPushButton* ok = openpages::ButtonOf(*dialog, 1426))
        ok->click();
      else
        dialog->accept();
    });
    timer_.start(5);
  }
  std::vector<std::string> surprises;
  TAnswers answered;

private:
  std::string title_;
  const TAnswers* replay_;
  QTimer timer_;
};

// The numbers of what a page shows (its tables' cells and its charts' values), whatever the language of its
// words.
std::vector<std::string> Numbers(const std::vector<std::string>& shown) {
  std::vector<std::string> numbers;
  for (const std::string& text : shown) {
    std::string token;
    for (size_t k = 0; k <= text.size(); ++k) {
      if (k < text.size() && text[k] != '\t' && text[k] != '\n' && text[k] != ' ') {
        token += text[k];
        continue;
      }
      char* end = nullptr;
      if (!token.empty()) std::strtod(token.c_str(), &end);
      if (!token.empty() && *end == '\0') numbers.push_back(token);
      token.clear();
    }
  }
  return numbers;
}

std::string Joined(const std::vector<std::string>& titles) {
  std::string s;
  for (const std::string& t : titles) s += (s.empty() ? "" : "; ") + t;
  return s;
}

// A page opened for the test and what it showed before the close.
struct TOpenedPage {
  const TLeaf* leaf = nullptr;
  std::string configuredFor;  // the title its configuration and its own lists were given
  QPointer<QWidget> page;
  std::vector<std::string> before;  // the titles of the projections it showed, in slot order
  std::vector<std::string> choices;
  std::vector<std::string> shownBefore;
  TConfigAnswer::TAnswers configured;  // how its configuration was answered
};

class ClosingEveryDisplayTest : public openpages::OpenPagesFollowTest,
                                public ::testing::WithParamInterface<TModuleMenu> {
protected:
  // The display of `leaf` opened as a page, its configuration and the page's own lists given the projection
  // of `title`; null when no page opened (a modal display, or one that cannot show these projections).
  QWidget* OpenPage(TMainForm& form, QMenu* menu, const TLeaf& leaf, const std::string& title,
                    TConfigAnswer::TAnswers& answered, const TConfigAnswer::TAnswers* replay = nullptr) {
    QAction* item = shelltest::ItemAt(menu, leaf);
    if (!item || Plain(item->text()) != leaf.Caption) {
      ADD_FAILURE() << leaf.Name << ": the item is no longer in its menu";
      return nullptr;
    }
    presenter_.choose = title;
    const int pages = form.Pager()->count();
    {
      TConfigAnswer answer(title, replay, asTable_);
      item->trigger();
      Settle();
      EXPECT_TRUE(answer.surprises.empty()) << leaf.Name << ": " << answer.surprises.front();
      answered = answer.answered;
    }
    if (form.Pager()->count() != pages + 1) return nullptr;
    QWidget* page = form.Pager()->currentWidget();
    ChooseProjection(*page, title);
    Settle();
    return page;
  }

  TOpenedPage Opened(TMainForm& form, QMenu* menu, const TLeaf& leaf, const std::string& title) {
    TOpenedPage o;
    o.leaf = &leaf;
    o.configuredFor = title;
    o.page = OpenPage(form, menu, leaf, title, o.configured);
    if (!o.page) return o;
    o.before = TitlesShown(o.page);
    o.choices = Choices(o.page);
    o.shownBefore = openpages::Shown(o.page);
    // Before the close the printout names what the page shows.
    const std::string printed = PrintedTitles(shelltest::PrintAsFilePrint(form, *o.page));
    if (!printed.empty()) {
      EXPECT_EQ(printed, Joined(o.before)) << leaf.Name << ", before the close";
    }
    return o;
  }

  // After the close of `closed`: the page says it showed the closed projection alone and is not printed, or
  // it shows what the same display opened now shows, and its printout names the projections it shows.
  void Check(TMainForm& form, QMenu* menu, const TOpenedPage& o, const std::string& closed) {
    SCOPED_TRACE(o.leaf->Name + ", configured for " + o.configuredFor + ", showing " + Joined(o.before));
    ASSERT_FALSE(o.page.isNull()) << "the page has gone";
    // The planner clicks its tab.
    form.Pager()->setCurrentWidget(o.page);
    Settle();
    std::vector<std::string> left = o.before;
    std::erase(left, closed);
    if (left.empty()) {
      EXPECT_EQ(plat::qt::DisplayPageOutOfDate(o.page).toStdString(), GetStr(5141));
      presenter_.messages.clear();
      const shelltest::TPaperPrint paper = shelltest::PrintAsFilePrint(form, *o.page);
      EXPECT_EQ(paper.Tables + paper.Charts + paper.Pictures, 0) << "printed all the same";
      EXPECT_EQ(presenter_.messages, std::vector<std::string>{GetStr(5500)});
      return;
    }
    EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(o.page))
        << plat::qt::DisplayPageOutOfDate(o.page).toStdString();
    const std::vector<std::string> now = TitlesShown(o.page);
    const bool lost = left.size() != o.before.size();
    if (!lost) {
      // Another projection closed: the page shows what it showed, its projections in their new slots.
      EXPECT_EQ(now, o.before);
      openpages::ExpectSameCells(openpages::Shown(o.page), o.shownBefore);
      EXPECT_EQ(Choices(o.page), o.choices);
    } else {
      // It showed the closed one among others: it shows the others (and, where the display draws a fixed
      // number of projections, those it takes in the closed one's place), never the closed one.
      for (const std::string& t : left) EXPECT_NE(std::find(now.begin(), now.end(), t), now.end()) << t;
      EXPECT_EQ(std::find(now.begin(), now.end(), closed), now.end());
    }
    // The same display opened now, for the projection the page was given where that one is still open, else
    // for the first it still shows.
    const bool kept = std::find(left.begin(), left.end(), o.configuredFor) != left.end();
    TConfigAnswer::TAnswers answered;
    QPointer<QWidget> fresh =
        OpenPage(form, menu, *o.leaf, kept ? o.configuredFor : left.front(), answered, &o.configured);
    ASSERT_FALSE(fresh.isNull());
    ASSERT_FALSE(o.page.isNull());
    const std::string printedFresh = PrintedTitles(shelltest::PrintAsFilePrint(form, *fresh));
    if (TitlesShown(fresh) == now) {
      openpages::ExpectSameCells(openpages::Shown(o.page), openpages::Shown(fresh));
      EXPECT_EQ(Choices(o.page), Choices(fresh));
      const auto tab = [&form](QWidget* w) {
        return form.Pager()->tabText(form.Pager()->indexOf(w)).toStdString();
      };
      EXPECT_EQ(tab(o.page), tab(fresh));
      form.Pager()->setCurrentWidget(o.page);
      Settle();
      EXPECT_EQ(PrintedTitles(shelltest::PrintAsFilePrint(form, *o.page)), printedFresh);
    } else {
      // The display opened now cannot be given what the page shows (a pyramid of one projection's halves with
      // two open): only a page that lost nothing may show it.
      EXPECT_FALSE(lost) << "the page shows " << Joined(now) << ", the display opened now "
                         << Joined(TitlesShown(fresh));
    }
    form.Pager()->setCurrentWidget(o.page);
    Settle();
    const std::string printed = PrintedTitles(shelltest::PrintAsFilePrint(form, *o.page));
    if (!printed.empty()) {
      ++titleBlocks_;
      EXPECT_EQ(printed, Joined(now));
    }
    form.Pager()->ClosePage(fresh);
    Settle();
  }

  // The planner then chooses French (Options > Environment): the pages that follow their projections show
  // themselves in French without a message; a page of the closed projection cannot be drawn again (the
  // results it shows have gone), so it keeps its numbers, says in French that its projection closed, and
  // File > Print of it says in French why it is not printed. English is chosen again after.
  void LanguageChosen(TMainForm& form, const std::vector<TOpenedPage>& opened, const std::string& closed) {
    SCOPED_TRACE("French chosen");
    std::map<const TOpenedPage*, std::vector<std::string>> before;
    for (const TOpenedPage& o : opened)
      if (o.page) before[&o] = Numbers(openpages::Shown(o.page));
    presenter_.messages.clear();
    shelltest::ChooseLanguage(form, 2);
    Settle();
    EXPECT_TRUE(presenter_.messages.empty()) << presenter_.messages.front();
    for (const TOpenedPage& o : opened) {
      std::vector<std::string> left = o.before;
      std::erase(left, closed);
      if (!left.empty() || !o.page) continue;
      SCOPED_TRACE(o.leaf->Name + ", configured for " + o.configuredFor);
      EXPECT_EQ(plat::qt::DisplayPageOutOfDate(o.page).toStdString(), shelltest::DictionaryText(2, 5141));
      EXPECT_EQ(Numbers(openpages::Shown(o.page)), before[&o]);
      form.Pager()->setCurrentWidget(o.page);
      Settle();
      presenter_.messages.clear();
      const shelltest::TPaperPrint paper = shelltest::PrintAsFilePrint(form, *o.page);
      EXPECT_EQ(paper.Tables + paper.Charts + paper.Pictures, 0) << "printed all the same";
      EXPECT_EQ(presenter_.messages, std::vector<std::string>{shelltest::DictionaryText(2, 5500)});
    }
    presenter_.messages.clear();
    shelltest::ChooseLanguage(form, 1);
    Settle();
    EXPECT_TRUE(presenter_.messages.empty()) << presenter_.messages.front();
  }

  shelltest::TPlannerAnswers presenter_;
  bool asTable_ = false;  // pages opened as tables where their configuration offers one
  int titleBlocks_ = 0;   // printouts after a close whose title block named their projections
};

TEST_P(ClosingEveryDisplayTest, APageFollowsTheProjectionsLeftOrSaysItsOwnClosedAndIsNotPrinted) {
  const std::map<std::string, std::string> files = {
      {"Kenya title", EveryModuleCountry("Kenya", 404, 0)},
      {"Uganda title", EveryModuleCountry("Uganda", 800, 1)},
      {"Tanzania title", EveryModuleCountry("Tanzania", 834, 2)},
  };
  TMainForm form({"/D"});
  GB_TScopedPresenter scoped(&presenter_, &presenter_);
  ASSERT_TRUE(form.StartedUp());
  form.resize(1400, 900);
  form.show();
  for (const char* title : {"Kenya title", "Uganda title", "Tanzania title"})
    form.Commands().OpenProjection(files.at(title));
  ASSERT_EQ(GetGBFinalProj(), 3);
  EXPECT_TRUE(presenter_.messages.empty()) << presenter_.messages.front();

  QMenu* menu = form.Menu(GetParam().Menu);
  ASSERT_NE(menu, nullptr);
  std::vector<TLeaf> leaves;
  std::vector<std::string> disabled;
  shelltest::CollectLeaves(menu, {}, Plain(form.MenuAction(GetParam().Menu)->text()).toStdString(), leaves,
                           disabled);
  int pages = 0, closedAlone = 0, followed = 0;
  std::vector<std::string> noPage, chosenKinds;
  // The first, the middle and the last closed in turn; the one closed is opened again after, as the last.
  for (int position : {1, 2, 3}) {
    SCOPED_TRACE("projection " + std::to_string(position) + " of 3 closed");
    ASSERT_EQ(GetGBFinalProj(), 3);
    const std::string closed = GetGBPrjName(position);
    // The first and the last closed under pages opened as tables (whose printouts name their projections
    // in a title block), the middle one under pages as their configuration comes.
    asTable_ = position != 2;
    const std::string other = GetGBPrjName(position == 1 ? 3 : 1);
    std::vector<TOpenedPage> opened;
    for (const TLeaf& leaf : leaves) {
      presenter_.messages.clear();
      TOpenedPage o = Opened(form, menu, leaf, closed);
      if (!o.page) {
        if (position == 1)
          noPage.push_back(
              leaf.Name + (presenter_.messages.empty() ? std::string() : ": " + presenter_.messages.front()));
        continue;
      }
      EXPECT_TRUE(presenter_.messages.empty()) << leaf.Name << ": " << presenter_.messages.front();
      ++pages;
      const bool one = o.before.size() == 1;
      opened.push_back(std::move(o));
      // A page of one chosen projection: another page of another projection beside it.
      if (one) {
        if (position == 1) chosenKinds.push_back(leaf.Name);
        // (Where the display offers the choice: some show projection 1 whatever is open.)
        TOpenedPage p = Opened(form, menu, leaf, other);
        if (p.page && p.before == std::vector<std::string>{other}) opened.push_back(std::move(p));
      }
    }
    presenter_.choose = closed;
    presenter_.messages.clear();
    form.MenuAction(M::ClosePrj)->trigger();
    Settle();
    EXPECT_TRUE(presenter_.messages.empty()) << presenter_.messages.front();
    ASSERT_EQ(GetGBFinalProj(), 2);
    for (const TOpenedPage& o : opened) {
      Check(form, menu, o, closed);
      std::vector<std::string> left = o.before;
      std::erase(left, closed);
      ++(left.empty() ? closedAlone : followed);
    }
    if (position == 2) LanguageChosen(form, opened, closed);
    while (form.Pager()->count() > 0) form.Pager()->ClosePage(form.Pager()->widget(0));
    Settle();
    form.Commands().OpenProjection(files.at(closed));
  }
  std::cout << GetParam().Name << ": " << leaves.size() << " items, " << pages
            << " pages opened; after the closes " << followed << " pages followed (" << titleBlocks_
            << " printed a title block), " << closedAlone << " said theirs was closed";
  for (const std::string& n : chosenKinds) std::cout << "\n  of one chosen projection: " << n;
  for (const std::string& n : noPage) std::cout << "\n  no page: " << n;
  std::cout << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Modules, ClosingEveryDisplayTest, ::testing::ValuesIn(shelltest::kModuleMenus),
                         [](const ::testing::TestParamInfo<TModuleMenu>& info) { return info.param.Name; });

}  // namespace
