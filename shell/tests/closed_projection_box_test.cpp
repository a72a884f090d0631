// Pages whose projection closed, the planner's way, with Kenya and Uganda open in the main window (from the
// country tables, every module, an epidemic each and the health system entered as the closing tests make
// them; Uganda's interventions and programme area are the next area after Kenya's). Before Kenya closes:
// - every item of every Display submenu is opened for Kenya as its configuration comes; an item that shows
//   one chosen projection is opened again as each other view its configuration offers (a chart, a table, a
//   pie, a 3-D graph), and a pie and a 3-D graph are opened where a configuration offers them, the first
//   time each kind of configuration does. Every page that then shows Kenya alone in a projection box of its
//   own is kept;
// - program costing's pages (a table of every open projection, the programme area that of the projection
//   chosen) are opened for Kenya and for Uganda.
// Then File > Close Projection closes Kenya (one of two), and:
// - each page of Kenya alone says that a projection it shows has been closed, and File > Print of it prints
//   nothing but says why (a pie or a 3-D graph, printed as a picture of the page, too); its box offers the
//   projections open now, none chosen;
// - the planner chooses Uganda in its box: the page says nothing of being out of date, shows what the same
//   display opened now for Uganda shows (tables, charts, lists, notes and tab), and File > Print prints it,
//   a table's title block naming Uganda;
// - program costing's pages say nothing of being out of date, show what the display opened now for the
//   projection left shows (the programme area of Uganda), and print, their title blocks naming Uganda.
// One test for them all: the projections with every module are made once.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/presenters.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/programcosting/pc_data.h"
#include "modules/populationimpact/data/xw_data.h"
#include "shell/main_form.h"
#include "shell/tests/display_config_replay.h"
#include "shell/tests/display_menu_walk.h"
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

const std::string kKenya = "Kenya title", kUganda = "Uganda title";
// The views a configuration offers, by the texts of their options; kChart: the first other option beside the
// table's (a chart).
constexpr int kTableText = 1524, kPieText = 1614, k3DText = 1821, kChart = -1;

// The options of the views a configuration offers.
std::map<int, QAbstractButton*> Views(QDialog& dialog) {
  std::map<int, QAbstractButton*> found;
  const auto text = [](QAbstractButton* b) {
    for (int view : {kTableText, kPieText, k3DText})
      if (Plain(b->text()) == plat::qt::ToQString(GetStr(view))) return view;
    return 0;
  };
  for (QRadioButton* r : dialog.findChildren<QRadioButton*>())
    if (r->isVisibleTo(&dialog) && r->isEnabled() && text(r) != 0) found[text(r)] = r;
  if (!found.count(kTableText)) return found;
  QAbstractButton* table = found[kTableText];
  QList<QAbstractButton*> beside;
  if (table->group())
    beside = table->group()->buttons();
  else
    for (QRadioButton* r : table->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
      beside << r;
  for (QAbstractButton* b : beside)
    if (b->isVisibleTo(&dialog) && b->isEnabled() && text(b) == 0) {
      found[kChart] = b;
      break;
    }
  return found;
}

// Answers the windows a Display item shows until its page opens: its configuration answered as `replay`
// answered one where it is given, else given the view of text `view` (0: as it comes), then the projection of
// `title` and OK; the views it offers and how it was answered are noted. A modal display of its own (an
// interactive window, not a page) is closed; a message box is a surprise.
class TAnswer {
public:
  TAnswer(std::string title, int view, const TConfigured* replay)
      : title_(std::move(title)), view_(view), replay_(replay) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible()) return;
      if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        surprises.push_back(box->text().toStdString());
        box->close();
        return;
      }
      kind = dialog->metaObject()->className();
      static const std::set<std::string> modalDisplays = {"TSMDSInterForm", "TJYDSInterForm", "TFSEdEZForm"};
      if (modalDisplays.count(kind)) {
        dialog->reject();
        return;
      }
      const std::map<int, QAbstractButton*> views = Views(*dialog);
      for (const auto& [v, option] : views) offered.insert(v);
      if (!replay_ && views.count(view_) && !views.at(view_)->isChecked()) views.at(view_)->click();
      if (replay_) Replay(*dialog, *replay_);
      ChooseProjection(*dialog, title_);
      answered = Read(*dialog);
      configured = true;
      if (QPushButton* ok = openpages::ButtonOf(*dialog, 1426))
        ok->click();
      else
        dialog->accept();
    });
    timer_.start(5);
  }
  std::string kind;       // the class of its configuration
  std::set<int> offered;  // the views among a chart, the table, the pie and the 3-D graph it offered
  TConfigured answered;
  bool configured = false;
  std::vector<std::string> surprises;

private:
  std::string title_;
  int view_;
  const TConfigured* replay_;
  QTimer timer_;
};

// What a page says under its values.
std::vector<std::string> Notes(QWidget* page) {
  std::vector<std::string> notes;
  for (const QString& note : shelltest::PageNotes(*page)) notes.push_back(note.toStdString());
  return notes;
}

// The page's own projection box: the list on it that shows `title` chosen among the open projections.
QComboBox* ProjectionBox(QWidget* page, const std::string& title) {
  for (QComboBox* box : page->findChildren<QComboBox*>())
    if (box->isVisibleTo(page) && box->currentText().toStdString() == title) return box;
  return nullptr;
}

std::string ViewName(int view) {
  return view == 0 ? "as it comes" : view == kChart ? "a chart" : GetStr(view);
}

// A page opened for the test.
struct TPage {
  const TLeaf* leaf = nullptr;
  M menu = M::PCDisplay;  // its Display submenu
  int view = 0;           // the view its configuration was given (0: as it comes)
  std::string configuredFor;
  TConfigured configured;  // how its configuration was answered
  bool hasConfiguration = false;
  QPointer<QWidget> page;
  std::vector<std::string> shownBefore;  // what it showed before the close
};

class ClosedProjectionBoxTest : public openpages::OpenPagesFollowTest {
protected:
  // A country from the tables, 2020-2040, every module, as the closing tests make them, with program costs
  // in every area (larger in each area after the first); with `otherArea`, the programme area is the next
  // after the costing configuration's.
  std::string Country(const std::string& base, int code, int variant, bool otherArea) {
    return EveryModuleCountry(base, code, variant, [otherArea] {
      if (otherArea) {
        // The interventions of the configuration's area moved to the next, which is chosen.
        const int area = GetOQProgramArea(1) % OQ_NumProgramAreas + 1;
        for (int n = 1; n <= IC_NumInterventions; ++n)
          if (GetOQIntervProgArea(1, n) == GetOQProgramArea(1))
            SetOQIntervProgArea(1, n, static_cast<uint8_t>(area));
        SetOQProgramArea(1, area);
      }
      for (int area = 1; area <= PC_NumAreas; ++area)
        for (int slot = 1; slot <= 20; ++slot)
          SetPCDetailCostingArray(1, area, 1, slot, 1000.0 * area + slot);
    });
  }

  // The display of `leaf` opened as a page for the projection of `title`, its configuration given `view`, or
  // answered as `o` was answered; null when no page opened. `offered`: the views its configuration offered;
  // `kind`: its class; `o` (without `replay`) notes how it was answered.
  QWidget* Open(TMainForm& form, QMenu* menu, const TLeaf& leaf, const std::string& title, int view,
                std::set<int>* offered = nullptr, std::string* kind = nullptr, TPage* o = nullptr,
                bool replay = false) {
    QAction* item = shelltest::ItemAt(menu, leaf);
    if (!item || Plain(item->text()) != leaf.Caption) {
      ADD_FAILURE() << leaf.Name << ": the item is no longer in its menu";
      return nullptr;
    }
    planner_.choose = title;
    const int pages = form.Pager()->count();
    {
      TAnswer answer(title, view, replay && o && o->hasConfiguration ? &o->configured : nullptr);
      item->trigger();
      Settle();
      EXPECT_TRUE(answer.surprises.empty()) << leaf.Name << ": " << answer.surprises.front();
      if (offered) *offered = answer.offered;
      if (kind) *kind = answer.kind;
      if (o && !replay) {
        o->configured = answer.answered;
        o->hasConfiguration = answer.configured;
      }
    }
    if (form.Pager()->count() != pages + 1) return nullptr;
    QWidget* page = form.Pager()->currentWidget();
    ChooseProjection(*page, title);
    Settle();
    return page;
  }

  static void Close(TMainForm& form, QWidget* page) {
    form.Pager()->ClosePage(page);
    Settle();
  }

  // After the close: the page says its projection closed, and File > Print of it prints nothing but says why.
  void ExpectRefused(TMainForm& form, QWidget* page) {
    EXPECT_EQ(plat::qt::DisplayPageOutOfDate(page).toStdString(), GetStr(5141));
    form.Pager()->setCurrentWidget(page);
    Settle();
    planner_.messages.clear();
    const shelltest::TPaperPrint paper = shelltest::PrintAsFilePrint(form, *page);
    EXPECT_EQ(paper.Tables + paper.Charts + paper.Pictures, 0) << "printed all the same";
    EXPECT_EQ(planner_.messages, std::vector<std::string>{GetStr(5500)});
  }

  // The page is current: it says nothing of being out of date, shows what the same display opened now for
  // Uganda shows, and File > Print prints it (a table under a title block naming Uganda).
  void ExpectCurrent(TMainForm& form, QMenu* menu, const TPage& o) {
    ASSERT_FALSE(o.page.isNull()) << "the page has gone";
    EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(o.page))
        << plat::qt::DisplayPageOutOfDate(o.page).toStdString();
    const std::vector<std::string> now = TitlesShown(o.page);
    EXPECT_EQ(std::find(now.begin(), now.end(), kKenya), now.end());
    form.Pager()->setCurrentWidget(o.page);
    Settle();
    planner_.messages.clear();
    const shelltest::TPaperPrint paper = shelltest::PrintAsFilePrint(form, *o.page);
    EXPECT_TRUE(planner_.messages.empty()) << planner_.messages.front();
    EXPECT_GT(paper.Tables + paper.Charts + paper.Pictures, 0) << "nothing printed";
    const std::string printed = PrintedTitles(paper);
    if (paper.Tables > 0) {
      EXPECT_EQ(printed, kUganda);
      if (printed == kUganda) ++titleBlocks_;
    }
    TPage answered = o;
    QPointer<QWidget> fresh = Open(form, menu, *o.leaf, kUganda, o.view, nullptr, nullptr, &answered, true);
    ASSERT_FALSE(fresh.isNull()) << "the display opened now shows no page";
    ASSERT_FALSE(o.page.isNull());
    EXPECT_EQ(TitlesShown(o.page), TitlesShown(fresh));
    openpages::ExpectSameCells(openpages::Shown(o.page), openpages::Shown(fresh));
    EXPECT_EQ(Choices(o.page), Choices(fresh));
    EXPECT_EQ(Notes(o.page), Notes(fresh));
    const auto tab = [&form](QWidget* w) {
      return form.Pager()->tabText(form.Pager()->indexOf(w)).toStdString();
    };
    EXPECT_EQ(tab(o.page), tab(fresh));
    EXPECT_EQ(PrintedTitles(shelltest::PrintAsFilePrint(form, *fresh)), printed);
    Close(form, fresh);
  }

  shelltest::TPlannerAnswers planner_;
  int titleBlocks_ = 0;  // printouts after the close whose title block named Uganda
};

TEST_F(ClosedProjectionBoxTest, APageDrawnFromItsOwnBoxForAnOpenProjectionIsCurrentAndPrints) {
  const std::string kenya = Country("Kenya", 404, 0, false);
  const std::string uganda = Country("Uganda", 800, 1, true);
  TMainForm form({"/D"});
  GB_TScopedPresenter scoped(&planner_, &planner_);
  ASSERT_TRUE(form.StartedUp());
  form.resize(1400, 900);
  form.show();
  form.Commands().OpenProjection(kenya);
  form.Commands().OpenProjection(uganda);
  ASSERT_EQ(GetGBFinalProj(), 2);
  ASSERT_NE(GetOQProgramArea(1), GetOQProgramArea(2)) << "the fixture's programme areas are the same";

  // Every Display submenu walked: the pages of Kenya alone with a projection box of their own.
  std::map<M, std::vector<TLeaf>> leaves;
  std::vector<TPage> boxed;
  // The kinds of configuration opened as a pie or a 3-D graph.
  std::set<std::pair<std::string, int>> pictured;
  // The display of `leaf` opened for Kenya as `view`: kept where it shows Kenya alone in a box of its own.
  const auto open = [&](M id, const TLeaf& leaf, int view, std::set<int>* offered, std::string* kind) {
    TPage o{&leaf, id, view, kKenya};
    QWidget* page = Open(form, form.Menu(id), leaf, kKenya, view, offered, kind, &o);
    if (!page) return false;
    const bool one = TitlesShown(page) == std::vector<std::string>{kKenya};
    if (one && ProjectionBox(page, kKenya)) {
      o.page = page;
      o.shownBefore = openpages::Shown(page);
      boxed.push_back(o);
    } else {
      Close(form, page);
    }
    return one;
  };
  for (const shelltest::TModuleMenu& module : shelltest::kModuleMenus) {
    if (!module.HasDisplays) continue;
    QMenu* menu = form.Menu(module.Menu);
    ASSERT_NE(menu, nullptr) << module.Name;
    std::vector<std::string> disabled;
    shelltest::CollectLeaves(menu, {}, module.Name, leaves[module.Menu], disabled);
  }
  for (const auto& [id, list] : leaves)
    for (const TLeaf& leaf : list) {
      std::set<int> offered;
      std::string kind;
      const bool one = open(id, leaf, 0, &offered, &kind);
      for (int view : offered) {
        const bool picture = view == kPieText || view == k3DText;
        if (one || (picture && pictured.insert({kind, view}).second)) open(id, leaf, view, nullptr, nullptr);
      }
    }

  // Program costing's pages, for Kenya and for Uganda: their programme areas differ.
  QMenu* pcMenu = form.Menu(M::PCDisplay);
  std::vector<TPage> costing;
  bool differ = false;
  for (const TLeaf& leaf : leaves[M::PCDisplay]) {
    std::vector<std::string> shown[2];
    for (const std::string& title : {kKenya, kUganda}) {
      TPage o{&leaf, M::PCDisplay, 0, title};
      o.page = Open(form, pcMenu, leaf, title, 0, nullptr, nullptr, &o);
      ASSERT_FALSE(o.page.isNull()) << leaf.Name;
      o.shownBefore = openpages::Shown(o.page);
      shown[title == kUganda] = o.shownBefore;
      costing.push_back(o);
    }
    differ = differ || shown[0] != shown[1];
  }
  EXPECT_FALSE(costing.empty());
  EXPECT_TRUE(differ) << "no program-costing page shows the programme area of the projection chosen";

  planner_.choose = kKenya;
  planner_.messages.clear();
  form.MenuAction(M::ClosePrj)->trigger();
  Settle();
  EXPECT_TRUE(planner_.messages.empty()) << planner_.messages.front();
  ASSERT_EQ(GetGBFinalProj(), 1);

  std::set<std::string> kinds;
  for (const TPage& o : boxed) {
    SCOPED_TRACE(o.leaf->Name + ", " + ViewName(o.view));
    ASSERT_FALSE(o.page.isNull()) << "the page has gone";
    ExpectRefused(form, o.page);
    // The planner chooses Uganda in the page's own box.
    QComboBox* box = nullptr;
    for (QComboBox* b : o.page->findChildren<QComboBox*>())
      if (b->isVisibleTo(o.page) && b->findText(plat::qt::ToQString(kUganda)) >= 0) box = b;
    ASSERT_NE(box, nullptr) << "the box no longer offers Uganda";
    EXPECT_EQ(box->findText(plat::qt::ToQString(kKenya)), -1) << "the box still offers Kenya";
    EXPECT_EQ(box->currentIndex(), -1) << "the box names " << box->currentText().toStdString();
    box->setCurrentIndex(box->findText(plat::qt::ToQString(kUganda)));
    Settle();
    ExpectCurrent(form, form.Menu(o.menu), o);
    kinds.insert(o.page ? std::string(o.page->metaObject()->className()) + ", " + ViewName(o.view) : "");
  }
  // Among them the planner's intervention costing, and child survival's pie and 3-D graph (printed as
  // pictures of the page).
  for (const std::string& k : {std::string("TICDispForm, a chart"), "TCSDispFm, " + GetStr(kPieText),
                               "TCSDispFm, " + GetStr(k3DText)})
    EXPECT_EQ(kinds.count(k), 1u) << k;
  for (const TPage& o : costing) {
    SCOPED_TRACE(o.leaf->Name + ", configured for " + o.configuredFor);
    ExpectCurrent(form, pcMenu, o);
  }
  EXPECT_GT(titleBlocks_, 0);
  std::cout << boxed.size() << " pages of Kenya with a projection box of their own, " << costing.size()
            << " program-costing pages; " << titleBlocks_ << " printouts named Uganda in a title block";
  for (const std::string& k : kinds) std::cout << "\n  " << k;
  std::cout << std::endl;
}

}  // namespace
