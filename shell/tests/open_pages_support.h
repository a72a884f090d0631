#pragma once
// What the open-pages tests share: the real main window offscreen with a projection open, a display opened
// from its Display submenu as a page (its configuration answered), what a page shows read from its tables and
// charts, the planner's change of an input through a real editor and OK, after which, once the window is
// idle again, the open page must show what the same display opened afterwards shows, and what an editor shows
// when it is opened again the same way.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include "framework/presenters.h"
#include "modules/aidsimpact/editors/zr_edit_form.h"
#include "modules/aidsimpact/editors/zr_editor_forms.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/displays/mt_ds_forms.h"
#include "modules/aidsimpact/pmtct/editors/mt_ed_forms.h"
#include "modules/aidsimpact/pmtct/sheets/mt_editors.h"
#include "modules/childsurvival/displays/cs_cn_form.h"
#include "modules/childsurvival/editors/cs_cov_form.h"
#include "modules/childsurvival/editors/cs_ed_forms.h"
#include "modules/childsurvival/editors/cs_ez_form.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/demography/editors/qm_ed_dem_form.h"
#include "modules/demography/editors/qm_edit_form.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/sheets/qm_edit_dem.h"
#include "modules/familyplanning/editors/vk_ed_vk_form.h"
#include "modules/familyplanning/editors/vk_edit_form.h"
#include "modules/familyplanning/engine/tests/vk_country.h"
#include "modules/healthsystem/bottleneck/ba_data.h"
#include "modules/healthsystem/bottleneck/ba_sheets.h"
#include "modules/healthsystem/bottleneck/forms/ba_forms.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/editors/oq_forms.h"
#include "modules/healthsystem/fiscalspace/forms/fs_forms.h"
#include "modules/healthsystem/fiscalspace/fs_data.h"
#include "modules/healthsystem/humanresources/forms/hr_forms.h"
#include "modules/healthsystem/humanresources/hr_data.h"
#include "modules/healthsystem/infrastructure/editors/is_ed_forms.h"
#include "modules/healthsystem/infrastructure/is_data.h"
#include "modules/healthsystem/interventioncosting/forms/ic_forms.h"
#include "modules/healthsystem/interventioncosting/ic_data.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "modules/healthsystem/programcosting/forms/pc_forms.h"
#include "modules/hivvaccine/data/hv_accessors.h"
#include "modules/hivvaccine/editors/hv_ed_forms.h"
#include "modules/hivvaccine/engine/tests/hv_stub_demography.h"
#include "modules/hivvaccine/sheets/hv_editors.h"
#include "modules/populationimpact/data/xw_data.h"
#include "modules/populationimpact/editors/xw_ed_forms.h"
#include "modules/safemotherhood/allocation/jy_data.h"
#include "modules/safemotherhood/allocation/ui/jy_ds_forms.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "platform/core/clock.h"
#include "shell/main_form.h"
#include "shell/prj_mng_form.h"
#include "shell/tests/costing_configuration.h"
#include "shell/tests/display_test_support.h"
#include "shell/tests/modal_helpers.h"
#include "shell/tests/pmtct_programme.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/list_box_form.h"
#include "ui/page_control.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

namespace openpages {

using M = TMenuId;
using shelltest::Type;
using shelltest::WhenShown;

// The item carrying display id `id` anywhere in a Display submenu (in a group or not).
inline QAction* FindItem(QMenu* menu, int id) {
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    if (QMenu* sub = a->menu()) {
      if (QAction* found = FindItem(sub, id)) return found;
    } else if (a->data().toInt() == id) {
      return a;
    }
  }
  return nullptr;
}

// Answers the configuration dialog a display's menu item shows: `configure`, then its OK button. A message
// box is a surprise: noted and closed.
class ConfigAnswer {
public:
  explicit ConfigAnswer(std::function<void(QDialog&)> configure) : configure_(std::move(configure)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        surprises.push_back(box->text().toStdString());
        box->close();
        return;
      }
      ++configured;
      if (configure_) configure_(*dialog);
      for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isVisible() && b->text() == plat::qt::ToQString(GetStr(1426))) {
          b->click();
          return;
        }
      dialog->accept();
    });
    timer_.start(5);
  }
  int configured = 0;
  std::vector<std::string> surprises;

private:
  std::function<void(QDialog&)> configure_;
  QTimer timer_;
};

// The main window's event loop runs once, as it does when the editor has closed.
inline void Idle() {
  QCoreApplication::processEvents();
}

// The shape of what a page shows: the rows and columns of its visible tables, the series and points of its
// visible charts.
inline std::vector<std::pair<int, int>> Shape(QWidget* page) {
  std::vector<std::pair<int, int>> shape;
  for (auto* grid : page->findChildren<plat::qt::GridView*>())
    if (grid->isVisibleTo(page)) shape.emplace_back(grid->Data().RowCount(), grid->Data().ColCount());
  for (auto* chart : page->findChildren<plat::qt::ChartView*>())
    if (chart->isVisibleTo(page))
      shape.emplace_back(chart->Control().Data.Subsets(), chart->Control().Data.Points());
  return shape;
}

// A table's cells as they are drawn: each in the format of its column (a number to the decimals shown).
inline std::string DrawnCells(const GridData& g) {
  std::string text;
  for (int r = 0; r < g.RowCount(); ++r) {
    for (int c = 0; c < g.ColCount(); ++c) (text += g.DisplayText(r, c)) += '\t';
    text += '\n';
  }
  return text;
}

// What a page shows: the text of its visible tables (as held, or as drawn when `drawn`) and the values of its
// visible charts.
inline std::vector<std::string> Shown(QWidget* page, bool drawn = false) {
  std::vector<std::string> shown;
  for (auto* grid : page->findChildren<plat::qt::GridView*>())
    if (grid->isVisibleTo(page)) shown.push_back(drawn ? DrawnCells(grid->Data()) : grid->Data().CellsText());
  for (auto* chart : page->findChildren<plat::qt::ChartView*>()) {
    if (!chart->isVisibleTo(page)) continue;
    const ChartData& d = chart->Control().Data;
    std::string values = d.MainTitle + ":";
    for (int s = 0; s < d.Subsets(); ++s)
      for (int p = 0; p < d.Points(); ++p) values += " " + std::to_string(d.Value(s, p));
    shown.push_back(values);
  }
  return shown;
}

// The cells of what a page shows (a table's cells, a chart's values), a number within a relative 1e-6 of the
// other (the results are held as 4-byte floats: a calculation done again on the same inputs may end one unit
// of the last place away).
inline void ExpectSameCells(const std::vector<std::string>& shown, const std::vector<std::string>& expected) {
  ASSERT_EQ(shown.size(), expected.size());
  const auto cells = [](const std::string& text) {
    std::vector<std::string> out;
    std::string cell;
    for (char c : text) {
      if (c == '\t' || c == '\n' || c == ' ') {
        out.push_back(cell);
        cell.clear();
      } else {
        cell += c;
      }
    }
    out.push_back(cell);
    return out;
  };
  for (size_t t = 0; t < shown.size(); ++t) {
    const std::vector<std::string> a = cells(shown[t]), b = cells(expected[t]);
    ASSERT_EQ(a.size(), b.size()) << shown[t] << "\n" << expected[t];
    int differing = 0;  // the first few tell enough
    for (size_t k = 0; k < a.size(); ++k) {
      char *endA = nullptr, *endB = nullptr;
      const double x = std::strtod(a[k].c_str(), &endA), y = std::strtod(b[k].c_str(), &endB);
      const bool numbers = !a[k].empty() && *endA == '\0' && !b[k].empty() && *endB == '\0';
      if (numbers ? std::fabs(x - y) <= 1e-6 * std::fabs(y) : a[k] == b[k]) continue;
      if (++differing <= 5) ADD_FAILURE() << "cell " << k << ": " << a[k] << " for " << b[k];
    }
    EXPECT_EQ(differing, 0) << "cells that differ in table or chart " << t;
  }
}

// The button of a window shown with caption text `text` (OK 1426, Close 1431); null when none is.
inline QPushButton* ButtonOf(QWidget& w, int text) {
  for (QPushButton* b : w.findChildren<QPushButton*>())
    if (b->isVisibleTo(&w) && b->isEnabled() && b->text() == plat::qt::ToQString(GetStr(text))) return b;
  return nullptr;
}

// Closes a window the way its buttons do: OK, else Close, else as the window's close box does.
inline void Dismiss(QWidget& w, int first) {
  if (QPushButton* b = ButtonOf(w, first)) {
    b->click();
  } else if (QPushButton* close = ButtonOf(w, 1431)) {
    close->click();
  } else if (auto* d = qobject_cast<QDialog*>(&w)) {
    d->reject();
  }
}

// Shows page `tab` of an editor (its first page control or tab bar); -1 leaves the page it opens with.
inline void ShowTab(QWidget& editor, int tab) {
  if (tab < 0) return;
  if (auto* pages = editor.findChild<plat::qt::PageControl*>()) {
    EXPECT_TRUE(pages->RequestPage(tab)) << tab;
  } else if (auto* bar = editor.findChild<QTabBar*>()) {
    bar->setCurrentIndex(tab);
  } else {
    ADD_FAILURE() << "no pages";
  }
  QCoreApplication::processEvents();
}

// What an editor shows, page by page: its visible tables as they are drawn and the state of its visible
// options, boxes, lists and fields.
using TShows = std::vector<std::string>;

inline void ReadControls(QWidget& editor, TShows& shows) {
  for (auto* grid : editor.findChildren<plat::qt::GridView*>())
    if (grid->isVisibleTo(&editor)) shows.push_back(DrawnCells(grid->Data()));
  for (auto* b : editor.findChildren<QAbstractButton*>())
    if (b->isCheckable() && b->isVisibleTo(&editor))
      shows.push_back(b->text().toStdString() + (b->isChecked() ? ": on" : ": off"));
  for (auto* box : editor.findChildren<QComboBox*>())
    if (box->isVisibleTo(&editor)) shows.push_back(box->currentText().toStdString());
  for (auto* spin : editor.findChildren<QAbstractSpinBox*>())
    if (spin->isVisibleTo(&editor)) shows.push_back(spin->text().toStdString());
  for (auto* text : editor.findChildren<QPlainTextEdit*>())
    if (text->isVisibleTo(&editor)) shows.push_back(text->toPlainText().toStdString());
  for (auto* list : editor.findChildren<QListWidget*>())
    if (list->isVisibleTo(&editor))
      for (int k = 0; k < list->count(); ++k) shows.push_back(list->item(k)->text().toStdString());
  for (auto* edit : editor.findChildren<QLineEdit*>()) {
    // A table's cell editor or a list's own field is read with the table or the list.
    bool own = true;
    for (QObject* o = edit->parent(); o && o != &editor && own; o = o->parent())
      own = !qobject_cast<QComboBox*>(o) && !qobject_cast<QAbstractSpinBox*>(o) &&
            !qobject_cast<plat::qt::GridView*>(o);
    if (own && edit->isVisibleTo(&editor)) shows.push_back(edit->text().toStdString());
  }
}

inline TShows EditorShows(QWidget& editor) {
  TShows shows;
  // The page it opened with is shown again at the end: an editor whose one table shows each page's values
  // holds them as it opened with.
  if (auto* pages = editor.findChild<plat::qt::PageControl*>()) {
    const int start = pages->Current();
    for (int k = 0; k < pages->Count(); ++k) {
      if (!pages->IsPageVisible(k)) continue;
      EXPECT_TRUE(pages->RequestPage(k)) << "page " << k;
      QCoreApplication::processEvents();
      shows.push_back("page " + std::to_string(k));
      ReadControls(editor, shows);
    }
    pages->RequestPage(start);
  } else if (auto* bar = editor.findChild<QTabBar*>()) {
    const int start = bar->currentIndex();
    for (int k = 0; k < bar->count(); ++k) {
      bar->setCurrentIndex(k);
      QCoreApplication::processEvents();
      shows.push_back("page " + std::to_string(k));
      ReadControls(editor, shows);
    }
    bar->setCurrentIndex(start);
  } else {
    ReadControls(editor, shows);
  }
  return shows;
}

// Two readings of an editor are the same; else the first place they part, with a little of each around it.
inline void ExpectSameShows(const TShows& shown, const TShows& expected) {
  for (size_t k = 0; k < std::min(shown.size(), expected.size()); ++k) {
    if (shown[k] == expected[k]) continue;
    const std::string &a = shown[k], &b = expected[k];
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const size_t from = at > 120 ? at - 120 : 0;
    ADD_FAILURE() << "item " << k << " shows\n  " << a.substr(from, 240) << "\nwhere it showed\n  "
                  << b.substr(from, 240);
    return;
  }
  EXPECT_EQ(shown.size(), expected.size()) << "items shown";
}

// Leaves an editor without storing anything: Cancel, else as its close box does (a Close button may store).
inline void Leave(QWidget& editor) {
  if (QPushButton* cancel = ButtonOf(editor, 1427))
    cancel->click();
  else if (auto* d = qobject_cast<QDialog*>(&editor))
    d->reject();
}

// The planner's change of an input through an editor and OK (`make`), and the way back to that editor,
// reading what it shows and leaving it (`look`; empty where a row gives none).
struct TEditAction {
  using TLook = std::function<TShows(TMainForm&)>;
  TEditAction() = default;
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TEditAction> &&
                                                    std::is_invocable_v<F&, TMainForm&>>>
  TEditAction(F change) : make(std::move(change)) {}
  TEditAction(std::function<void(TMainForm&)> change, TLook read)
      : make(std::move(change)), look(std::move(read)) {}
  void operator()(TMainForm& form) const { make(form); }
  std::function<void(TMainForm&)> make;
  TLook look;
};

// The editor of type E that the Edit item `item` opens: on a launcher of type L, `press` presses one of its
// buttons, and the editor gets `act` and then OK (unless `act` closed it); the launcher is closed after.
// L = E: the item opens the editor itself.
template <typename L, typename E>
std::function<void(TMainForm&)> Reach(M item, std::function<void(L&)> press, std::function<void(E&)> act) {
  return [item, press, act](TMainForm& form) {
    auto reached = std::make_shared<bool>(false);
    const auto onEditor = [act, reached](E& editor) {
      *reached = true;
      QPointer<QWidget> guard(&editor);
      act(editor);
      if (guard && guard->isVisible()) Dismiss(editor, 1426);
    };
    if constexpr (std::is_same_v<L, E>) {
      WhenModalOf<E>(onEditor);
    } else {
      WhenModalOf<L>([press, onEditor](L& launcher) {
        QPointer<QWidget> guard(&launcher);
        WhenModalOf<E>(onEditor);
        press(launcher);
        if (guard) Dismiss(launcher, 1431);
      });
    }
    form.MenuAction(item)->trigger();
    EXPECT_TRUE(*reached) << "the editor " << E::staticMetaObject.className() << " was not shown";
  };
}

// What `read` reads of an editor of type E (every page, unless given), reached as `reach` opens it with the
// reading in place of the change.
template <typename E>
TEditAction::TLook Look(std::function<std::function<void(TMainForm&)>(std::function<void(E&)>)> reach,
                        std::function<TShows(E&)> read = {}) {
  return [reach, read](TMainForm& form) {
    auto shows = std::make_shared<TShows>();
    reach([shows, read](E& editor) {
      *shows = read ? read(editor) : EditorShows(editor);
      Leave(editor);
    })(form);
    return *shows;
  };
}

// What an editor shows on its page `tab` alone (the page it opened with shown again after).
template <typename E>
std::function<TShows(E&)> PageShows(int tab) {
  return [tab](E& editor) {
    auto* pages = editor.template findChild<plat::qt::PageControl*>();
    const int start = pages ? pages->Current() : -1;
    ShowTab(editor, tab);
    TShows shows;
    ReadControls(editor, shows);
    ShowTab(editor, start);
    return shows;
  };
}

// The window the Edit item `item` opens, as Reach does it, with `change` made on the editor; its look reads
// the editor again the same way.
template <typename L, typename E>
TEditAction Edit(M item, std::function<void(L&)> press, std::function<void(E&)> change) {
  return {Reach<L, E>(item, press, change),
          Look<E>([item, press](std::function<void(E&)> read) { return Reach<L, E>(item, press, read); })};
}

// The `k`-th table shown on an editor's page.
inline GridData* TableShown(QWidget& editor, int k) {
  int seen = 0;
  for (auto* v : editor.findChildren<plat::qt::GridView*>())
    if (v->isVisibleTo(&editor) && seen++ == k) return &v->Data();
  ADD_FAILURE() << "no table " << k << " on the page shown";
  return nullptr;
}

// A number as the planner types it.
inline std::string Typed(double v) {
  return QString::number(v, 'f', std::fabs(v - std::round(v)) < 1e-9 ? 0 : 2).toStdString();
}

// The planner types `to(old)` into every cell of row `row` of table `k` on page `tab` that takes typing,
// from column `from` on (the first column that is not fixed unless given); row -1: the first row that takes
// typing.
template <typename E>
std::function<void(E&)> TypeRow(int tab, int k, int row, std::function<double(double)> to, int from = -1) {
  return [=](E& editor) {
    ShowTab(editor, tab);
    GridData* d = TableShown(editor, k);
    if (!d) return;
    int r = row;
    const int first = from < 0 ? d->FixedCols() : from;
    for (int q = d->FixedRows(); r < 0 && q < d->RowCount(); ++q)
      for (int c = first; r < 0 && c < d->ColCount(); ++c)
        if (d->CanEdit(q, c)) r = q;
    int typed = 0;
    for (int c = first; c < d->ColCount(); ++c) {
      if (!d->CanEdit(r, c)) continue;
      const double old = QString::fromStdString(d->EditText(r, c)).remove(',').toDouble();
      EXPECT_TRUE(d->CommitEdit(r, c, Typed(to(old)))) << "row " << r << ", column " << c;
      ++typed;
    }
    EXPECT_GT(typed, 0) << "nothing to type in row " << r;
  };
}

// The planner types `value` into cell (r, c) of table `k` on page `tab`.
template <typename E>
std::function<void(E&)> TypeCell(int tab, int k, int r, int c, double value) {
  return [=](E& editor) {
    ShowTab(editor, tab);
    GridData* d = TableShown(editor, k);
    if (!d) return;
    ASSERT_TRUE(d->CanEdit(r, c)) << "cell " << r << ", " << c;
    EXPECT_TRUE(d->CommitEdit(r, c, Typed(value)));
  };
}

// A display page as the planner opens it: its Display submenu, the id of its item, and what its
// configuration dialog is answered (nothing: as it opens).
struct TPage {
  M menu;
  int id;
  std::function<void(QDialog&)> configure;
};

struct TDisplayKind {
  std::string name;
  std::function<std::string()> make;  // the projection file
  M display;
  int id;
  std::function<void(QDialog&)> configure;
  std::function<void(TMainForm&)> edit;  // an input changed through the module's editor
};

class OpenPagesFollowTest : public DisplayShellTest {
protected:
  OpenPagesFollowTest() {
    // Nobody is asked whether to calculate: the displays calculate what is not valid.
    folders.Root().WriteFile("settings/HALVORIN.INI",
                             "[GB_SETTINGS]\r\nStartupScreen=0\r\nSampFilesDialogFlag=0\r\nReproject=0\r\n");
  }

  // Opens display `id` of Display submenu `menu`; answers the page it adds, or null.
  static QWidget* Open(TMainForm& form, M menu, int id, const std::function<void(QDialog&)>& configure) {
    QAction* item = FindItem(form.Menu(menu), id);
    EXPECT_NE(item, nullptr) << id;
    if (!item) return nullptr;
    const int pages = form.Pager()->count();
    {
      ConfigAnswer answer(configure);
      item->trigger();
      EXPECT_TRUE(answer.surprises.empty()) << answer.surprises.front();
    }
    QCoreApplication::processEvents();
    if (form.Pager()->count() != pages + 1) return nullptr;
    return form.Pager()->currentWidget();
  }

  void Walk(const TDisplayKind& kind) {
    SCOPED_TRACE(kind.name);
    Follow(kind.make(), {kind.display, kind.id, kind.configure}, kind.edit);
  }

  // The projection `pjn` open in the window, the display `page` opened, `edit` made (the planner's change
  // through a real editor and OK): once the window is idle, the open page shows new numbers, those of the
  // same display opened afterwards, and says nothing of being out of date. `presenter` answers the messages
  // `expect` queues before the change.
  void Follow(const std::string& pjn, const TPage& page, const std::function<void(TMainForm&)>& edit,
              const std::function<void(GB_TScriptedPresenter&)>& expect = {}) {
    const std::unique_ptr<TOpenWindow> window = OpenWindow(pjn);
    TMainForm& form = window->form;
    GB_TScriptedPresenter& presenter = window->presenter;
    ASSERT_EQ(GetGBFinalProj(), 1);

    QPointer<QWidget> first = Open(form, page.menu, page.id, page.configure);
    ASSERT_FALSE(first.isNull());
    const std::vector<std::string> before = Shown(first);
    ASSERT_FALSE(before.empty());
    if (expect) expect(presenter);
    edit(form);
    Idle();
    EXPECT_TRUE(IsProjectionChanged(1));
    ASSERT_FALSE(first.isNull());
    const std::vector<std::string> after = Shown(first);
    EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(first))
        << plat::qt::DisplayPageOutOfDate(first).toStdString();
    // The same display opened now shows what the open page shows.
    QPointer<QWidget> last = Open(form, page.menu, page.id, page.configure);
    ASSERT_FALSE(last.isNull());
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->metaObject()->className(), last->metaObject()->className());
    if (Shown(last) == before)
      ADD_FAILURE()
          << "the change does not reach this display: a page opened afterwards shows what it showed: "
          << before.front().substr(0, 300);
    else
      EXPECT_NE(after, before) << "the open page did not follow the change";
    EXPECT_EQ(Shown(last), after);
    EXPECT_EQ(Shown(first), after);
    EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();

    form.MenuAction(M::CloseAll1)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The health-system modules' projection: a model country, its core's configuration entered.
  std::string HealthSystem(const std::string& base, int module, const std::function<void()>& prepare = {},
                           int final = 2040) {
    return MakeCalculatedProjection(base, 2001, {GB_ModInterventionList, GB_ModHealthSystemCore, module},
                                    2020, final, [prepare] {
                                      SetOQEnteredOXAConfig(1, true);
                                      if (prepare) prepare();
                                    });
  }

  // A country from the tables, 2020-2040, with every module, as the closing tests make them: an epidemic by
  // incidence (smaller in each variant), a PMTCT programme, the HIV vaccine's inputs, population-impact
  // inputs and the health system entered (fiscal space and infrastructure a little larger in each variant);
  // then `more`, when given; calculated and saved.
  std::string EveryModuleCountry(const std::string& base, int code, int variant = 0,
                                 const std::function<void()>& more = {}) {
    return MakeCalculatedProjection(
        base, code,
        {GB_ModInterventionList, GB_ModFamilyPlanning, GB_ModAIDSImpact, GB_ModPopImpact, GB_ModPMTCT,
         GB_ModSafeMotherhood, GB_ModHIVVaccine, GB_ModAllocation, GB_ModChildSurvival,
         GB_ModHealthSystemCore, GB_ModHumanResources, GB_ModBottleneck, GB_ModInterventionCosting,
         GB_ModInfrastructure, GB_ModFiscalSpace, GB_ModProgramCosting},
        2020, 2040, [variant, more] {
          PMTCTProgramme();
          for (int t = 1; t <= GetQMFinalIndex(1); ++t)
            SetQMIncidenceInput(1, t, (t < 10 ? 0.2 * t : 1.5) / (1 + variant));
          hvtest::FillTypicalInputs(1);
          const float health[] = {1000, 500, 250, 125, 100, 2.5f};
          for (int v = 1; v <= 6; ++v)
            for (int y = 1; y <= 21; ++y) SetXWVarData(1, 3, v, y, health[v - 1] * (1 + 0.1f * variant));
          HealthSystemEntered();
          FiscalScenarios(100.0f + 10 * variant);
          SetISNumFacilCountry(1, 1, 10 + 5 * variant);
          if (more) more();
        });
  }

  // A projection of a country with an epidemic and every module built on the demography, 2020 to 2040.
  std::string Programmes(const std::string& base) {
    return MakeCalculatedProjection(base, 566,
                                    {GB_ModFamilyPlanning, GB_ModAIDSImpact, GB_ModPMTCT, GB_ModHIVVaccine,
                                     GB_ModPopImpact, GB_ModChildSurvival},
                                    2020, 2040, [] {
                                      PMTCTProgramme();
                                      hvtest::FillTypicalInputs(1);
                                      const float health[] = {1000, 500, 250, 125, 100, 2.5f};
                                      for (int v = 1; v <= 6; ++v)
                                        for (int y = 1; y <= 21; ++y) SetXWVarData(1, 3, v, y, health[v - 1]);
                                    });
  }

  // Edit > Projection: the final year typed, OK (the projection shortened or lengthened).
  static void SetFinalYear(TMainForm& form, int final) {
    WhenModalOf<TPrjMngForm>([final](TPrjMngForm& manager) {
      manager.FinalYrEd->setFocus();
      manager.FinalYrEd->selectAll();
      QTest::keyClicks(manager.FinalYrEd, QString::number(final));
      manager.OkBtn->click();
    });
    form.MenuAction(M::PrjEdit)->trigger();
    Idle();
  }

  // Edit > Health System Core: `year` chosen in each of the editor's year lists `lists` (the first year of
  // analysis, the final costing year, the final year of the health system), then Close.
  static void SetCoreYear(TMainForm& form, std::initializer_list<QComboBox * TOQEdCnForm::*> lists,
                          int year) {
    const std::vector<QComboBox * TOQEdCnForm::*> boxes(lists);
    const auto choose = [boxes, year](TOQEdCnForm& editor) {
      for (QComboBox* TOQEdCnForm::*list : boxes) {
        QComboBox* box = editor.*list;
        const int item = box->findText(QString::number(year));
        ASSERT_GE(item, 0) << year;
        box->setCurrentIndex(item);
      }
    };
    Edit<TOQEdCnForm, TOQEdCnForm>(M::OQEdit, {}, choose)(form);
    Idle();
  }

  // AIDS impact and PMTCT of a country whose HIV comes by incidence, with a programme that reaches women.
  std::string PMTCT(const std::string& base) {
    return MakeCalculatedProjection(base, 566, {GB_ModAIDSImpact, GB_ModPMTCT}, 2020, 2050,
                                    [] { PMTCTProgramme(); });
  }
  // The epidemic by incidence and the programme of projection 1.
  static void PMTCTProgramme() { shelltest::EnterPMTCTProgramme(); }
  // Edit > PMTCT, the policy: fewer women tested, every year.
  static void LessTesting(TMainForm& form) {
    WhenShown<TMtEditFm>([](TMtEditFm& launcher) {
      WhenShown<TMtedPlForm>([](TMtedPlForm& policy) {
        ASSERT_TRUE(policy.PageControl1->RequestPage(MT_TPolicyEditor::pgTesting));
        for (int y = 1; y <= 31; ++y) policy.Model().MTHIVTestingSheet.GBSetNumberRC(3, y, 40);
        policy.OkBtn->click();
      });
      launcher.PolicyBtn->click();
      launcher.CloseBtn->click();
    });
    form.MenuAction(M::MTEdit)->trigger();
  }

  // Intervention costing of a model country; the coverage of the interventions is child survival's.
  std::string Costing(const std::string& base) {
    return MakeCalculatedProjection(
        base, 2001,
        {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModChildSurvival, GB_ModInterventionCosting},
        2020, 2040, [] { CostingSetUp(); });
  }
  // The core of projection 1 (2020 to 2040) configured for costing, every intervention active, the program
  // area that of oral rehydration.
  static void CostingSetUp() { shelltest::EnterCostingConfiguration(); }
  // The bottleneck analysis of projection 1 completed, every intervention's coverage at the first level it
  // can be delivered at `coverage` percent.
  static void BottleneckCompleted(float coverage = 100) {
    for (int i = 1; i <= BA_NumInterventions; ++i)
      for (int L = 1; L <= BA_NumLevels; ++L)
        if (IVUsesDelivChanLevel(1, i, L)) {
          SetBADelivChanLevCoverage(1, i, L, coverage);
          break;
        }
    SetBAInputAreaLeftOffOn(1, 3);
    SetBAAnalysisCompleted(1, true);
  }
  // The cost-per-case editor, once shown: the ingredient editor of the first cost of the intervention named
  // `name` with ingredients, at delivery channel level `level` (1..4; any level when 0), gets `act`; then the
  // cost-per-case editor gets OK, or Cancel when `act` only read (`read`).
  static void OnIngredientsOf(const std::string& name, int level,
                              std::function<void(TICEdIngrStaffForm&)> act, bool read = false) {
    WhenShown<TICEdCostPerCaseForm>([name, level, act, read](TICEdCostPerCaseForm& editor) {
      const IC_TCostPerCaseSheet& s = *editor.Sheet();
      for (int row = 1; row <= s.GetMaxRow(); ++row)
        for (int col = 1; col <= 4; ++col) {
          if (level != 0 && col != level) continue;
          const int n = s.EditableInterv(row, col);
          if (n == 0 || s.Sheet->Cell(row, 0).find(name) == std::string::npos) continue;
          const IC_TIntervRec& rec = editor.Model().Rec(n);
          if (!rec.ingredientList || rec.ingredientList->empty()) continue;
          shelltest::WhenShown<TICEdIngrStaffForm>(act);
          editor.CostPerCaseSheetDblClickCell(row, col);
          if (read)
            Leave(editor);
          else
            editor.OkBtn->click();
          return;
        }
      ADD_FAILURE() << "no cost with ingredients of " << name;
      Leave(editor);
    });
  }
  // In the ingredient editor: the unit cost (column 7) of the ingredient named `ingredient` (the first when
  // empty) becomes to(unit cost), OK.
  static std::function<void(TICEdIngrStaffForm&)> UnitCost(const std::string& ingredient,
                                                           std::function<double(double)> to) {
    return [ingredient, to](TICEdIngrStaffForm& ingr) {
      IC_TIngredientsSheet& sheet = *ingr.IngredientsSheet();
      int row = 0;
      for (int r = 1; r <= sheet.Count() && row == 0; ++r)
        if (ingredient.empty() || sheet.Sheet->Cell(r, 1).find(ingredient) != std::string::npos) row = r;
      ASSERT_GT(row, 0) << ingredient;
      sheet.GBSetNumberRC(row, 7, to(sheet.GBReturnNumberRC(row, 7)));
      ingr.OkBtn->click();
    };
  }
  // Edit > Intervention costing: a double click on a cost of oral rehydration (which has cases in every
  // year) opens its ingredient editor, whose first unit cost is raised; OK there and in the cost-per-case
  // editor. DearerIngredientIn: the same on the cost-per-case editor once it is shown, however it is opened.
  static void DearerIngredientIn() {
    OnIngredientsOf("Oral rehydration", 0, UnitCost("", [](double v) { return v + 100; }));
  }
  static void DearerIngredient(TMainForm& form) {
    DearerIngredientIn();
    form.MenuAction(M::ICEdit)->trigger();
  }

  // The program-costing editor, once shown: midwives added to the training list, 20 of them trained at 100
  // each in the first costing year, OK.
  static void MidwivesTrainedIn() {
    WhenShown<TPCEdPCForm>([](TPCEdPCForm& editor) {
      WhenShown<plat::qt::TGBListBoxForm>([](plat::qt::TGBListBoxForm& list) {
        WhenShown<plat::qt::TGBEdSubjEditForm>([](plat::qt::TGBEdSubjEditForm& subject) {
          subject.SubjectEdit->setText("Midwives");
          subject.OkBtn->click();
        });
        list.AddBtn->click();
        WhenShown<TPCEdSheetForm>([](TPCEdSheetForm& training) {
          training.Sheet()->GBSetNumberRC(2, 2, 100);  // cost per trainee
          training.Sheet()->GBSetNumberRC(2, 9, 20);   // trained in the first costing year
          training.OkBtn->click();
        });
        list.OkBtn->click();
      });
      editor.DetailSheetDblClickCell(7, 0);
      editor.OkBtn->click();
    });
  }

  // The bottleneck editor, once shown: on the analysis page of every channel, each baseline the planner
  // types at 90 and each indicator's first bottleneck reduction at 50, OK. The effective-coverage frontier
  // then rises above the baselines of the interventions the channels deliver, so the total frontiers move
  // as well as the channels' own pages.
  static void NationalTargetIn() {
    WhenShown<TBAEdBottAnalForm>([](TBAEdBottAnalForm& editor) {
      for (int level = 0; level < editor.DelivChanLevelTabSet->count(); ++level) {
        editor.DelivChanLevelTabSet->setCurrentIndex(level);
        for (int channel = 0; channel < editor.DelivChanComboBox->count(); ++channel) {
          editor.DelivChanComboBox->setCurrentIndex(channel);
          GridData& g = editor.NationalTargSheet->Data();
          for (int k : BA_UsedIndicators) {
            if (k != 7) {
              EXPECT_TRUE(g.CommitEdit(BANatBaseRow(k), 2, "90"));
            }
            EXPECT_TRUE(g.CommitEdit(BANatBaseRow(k), 5, "50"));
          }
        }
      }
      editor.OkBtn->click();
    });
  }

  // The health-system modules of projection 1 (2020 to 2040) entered: the core configured for costing,
  // every intervention active and delivered wholly at the first level it can be, the bottleneck analysis
  // completed, hospitals built every year, staff with salaries and attrition, and fiscal scenarios.
  static void HealthSystemEntered() {
    CostingSetUp();
    BottleneckCompleted();
    // Every intervention delivered wholly at the first level it can be (a pathway at community level).
    for (int i = 1; i <= IC_NumInterventions; ++i) {
      int first = 0;
      for (int L = 1; L <= BA_NumLevels; ++L)
        if (first == 0 && IVUsesDelivChanLevel(1, i, L)) first = L;
      if (first == 0) first = 1;  // a pathway: the editor wants its shares too
      for (int L = 1; L <= BA_NumLevels; ++L)
        for (int set = 1; set <= 2; ++set) SetICPercDelivAtChanLevel(1, i, set, L, L == first ? 100 : 0);
    }
    SetISNumFacilCountry(1, 1, 10);
    for (int t = 2; t <= 11; ++t) SetISFacilBuiltPerYrCountry(1, 1, t, 2);
    for (int n = 1; n <= GetOQNumMedStaffTypes(1); ++n) {
      HR_TMedStaffRec rec;
      GetHRMedStaffRec(1, n, rec);
      rec.annSalary = 1000 * n;
      rec.numStaffTypesPerCountry = 100 * n;
      rec.currAttrPerYear = 5;
      rec.desStaffPopRatioCountry = 0.5 * n;
      for (int t = 1; t <= 21; ++t) rec.popNormsScaleUpCountry[t] = 100 * n + 5 * t;
      SetHRMedStaffRec(1, n, rec);
    }
    FiscalScenarios();
  }

  // Fiscal space of a model country with named scenarios.
  std::string FiscalSpace(const std::string& base) {
    return HealthSystem(base, GB_ModFiscalSpace, [] { FiscalScenarios(); });
  }
  // Three named fiscal scenarios of projection 1, the GDP adjusted to `gdp` percent.
  static void FiscalScenarios(float gdp = 100) {
    SetFSGovTotRevenuePercGDP(1, 15);
    for (int s = 1; s <= 3; ++s) {
      SetFSScenarioName(1, s, "Scenario " + std::to_string(s));
      SetFSDomestRevenPropGDP(1, s, 20);
      SetFSGovHlthExpPropGovExp(1, s, 8);
      SetFSIMFGDPAdjustment(1, s, gdp);
      SetFSExternalAidMultiplier(1, s, 100);
      SetFSPrivExpendMultiplier(1, s, 100);
    }
  }
  // Edit > Fiscal space: the GDP of every scenario adjusted up (the projection chosen first when several are
  // open).
  static void RaiseGDPAdjustment(TMainForm& form) {
    WhenShown<TFSEdFinancSpacForm>([](TFSEdFinancSpacForm& editor) {
      ASSERT_TRUE(editor.EditPages->Pages->RequestPage(1));
      for (int c = 2; c <= 4; ++c) editor.EditPages->Model().Assumptions().GBSetNumberRC(3, c, 120);
      editor.OkBtn->click();
    });
    form.MenuAction(M::FsEdit)->trigger();
  }

  plat::ScopedFixedClock clock{plat::DateTime{2015, 6, 1}};
};

}  // namespace openpages
