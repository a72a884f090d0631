// Cancel on an editor asks "Close without saving your changes?" exactly when something in it was changed.
// Every window the Edit menu's items (and Tools > Uncertainty analysis) open on a projection with every
// module is walked: an editor (a window with OK and Cancel) is cancelled; a launcher (a window without OK)
// has its buttons pressed, and the editors they open are walked the same way.
// - Unchanged: an editor has each of its tabs shown in turn and the choices shown on it made again (choosing
//   what is chosen, or the view a page shows, changes nothing); Cancel must close it at once.
// - Changed: one real change of one kind is made in an editor, on the page it opens with or else on the
//   first page that allows it: a cell typed and entered, a cell still being typed in, another item of a list,
//   another option, a text typed, or a change made in a window one of its buttons opens and confirmed there.
//   Cancel must ask (the question is answered Yes: the change goes).
// - Inner editors: the editors of inputs that an editor's buttons open (a survey, a treatment option) get a
//   change and are cancelled themselves; they must ask too.
// Child survival is walked in both of its modes.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <ostream>
#include <set>

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/healthsystem/core/oq_data.h"
#include "shell/core/menu_rules.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "ui/form_state.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

namespace {

using M = TMenuId;
using plat::qt::GridView;
using plat::qt::ToQString;

// The kind of change made in each editor.
enum class TChange { None, CellEntered, CellTyping, ListItem, Option, Text, SubWindow, InnerEditor };

std::string ChangeName(TChange c) {
  switch (c) {
    case TChange::None:
      return "None";
    case TChange::CellEntered:
      return "CellEntered";
    case TChange::CellTyping:
      return "CellTyping";
    case TChange::ListItem:
      return "ListItem";
    case TChange::Option:
      return "Option";
    case TChange::Text:
      return "Text";
    case TChange::SubWindow:
      return "SubWindow";
    case TChange::InnerEditor:
      return "InnerEditor";
  }
  return "?";
}

QString Text(int n) {
  return ToQString(GetStr(n));
}

std::string Std(const QString& s) {
  return s.toStdString();
}

// Walks the windows shown while an Edit item's action runs. Messages other than the Cancel question are
// answered with their default button; so is the question (Yes).
class TCancelWalk {
public:
  explicit TCancelWalk(TChange change) : change_(change) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }
  int editors = 0;                  // editors reached
  int changed = 0;                  // editors in which a change was made
  std::vector<std::string> asked;   // unchanged editors that asked on Cancel
  std::vector<std::string> silent;  // changed editors that closed without asking

private:
  static bool IsEditor(QWidget& w) {
    bool ok = false, cancel = false;
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
      if (!b->isVisibleTo(&w)) continue;
      ok = ok || b->text() == Text(1426);
      cancel = cancel || b->text() == Text(1427);
    }
    return ok && cancel;
  }

  static std::string Name(QWidget& w) {
    return std::string(w.metaObject()->className()) + " \"" + Std(w.windowTitle()) + "\"";
  }

  // A control the planner can use on the page shown, that is not a grid's cell editor and does not only
  // choose what the form shows.
  static bool Usable(QWidget& w, QWidget* x) {
    if (!x->isVisibleTo(&w) || !x->isEnabled() || x->property(plat::qt::kFormStateSkip).toBool())
      return false;
    for (QWidget* p = x->parentWidget(); p && p != &w; p = p->parentWidget())
      if (qobject_cast<GridView*>(p)) return false;
    return true;
  }

  static QPushButton* Button(QWidget& w, int text) {
    for (QPushButton* b : w.findChildren<QPushButton*>())
      if (b->isVisible() && b->text() == Text(text)) return b;
    return nullptr;
  }

  // The radio buttons (and buttons of one-of groups) shown that are chosen already, clicked again: choosing
  // what is chosen, or a view of a page that was already shown, changes nothing.
  static void ChooseAgain(QWidget& w) {
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
      const bool oneOf = b->autoExclusive() || (b->group() && b->group()->exclusive());
      if (oneOf && b->isCheckable() && b->isChecked() && b->isEnabled() && b->isVisibleTo(&w)) b->click();
    }
  }

  // Every tab of every tab bar in turn (tabs that a page shows are found once it is shown), `act` after
  // each, then the first. Stops as soon as `act` answers true.
  static bool EachTab(QWidget& w, const std::function<bool()>& act) {
    if (act()) return true;
    std::set<QTabBar*> walked;
    for (int pass = 0; pass < 3; ++pass)
      for (QPointer<QTabBar> bar : w.findChildren<QTabBar*>()) {
        if (!bar || walked.count(bar) || !bar->isVisibleTo(&w)) continue;
        walked.insert(bar);
        for (int i = 0; bar && i < bar->count(); ++i)
          if (bar->isTabEnabled(i) && bar->isTabVisible(i)) {
            bar->setCurrentIndex(i);
            if (act()) return true;
          }
        if (bar) bar->setCurrentIndex(0);
      }
    return false;
  }

  // Numbers to type over a cell's text: close to what it holds, within most limits.
  static std::vector<QString> Candidates(const QString& shown) {
    QString plain = shown;
    plain.remove(',').remove(' ');
    bool numeric = false;
    const double n = plain.toDouble(&numeric);
    if (!numeric) return {shown + "x"};
    std::vector<QString> out;
    for (double v : {n + 1, n - 1, n / 2, 1.0, 0.5, 0.0})
      if (v != n) out.push_back(QString::number(v, 'g', 10));
    return out;
  }

  // A value typed into the first cells that can be edited on the page shown; entered (Enter) or left in the
  // open cell editor.
  static std::string TypeInCell(QWidget& w, bool enter) {
    for (GridView* v : w.findChildren<GridView*>()) {
      if (!v->isVisibleTo(&w) || !v->isEnabled()) continue;
      GridData& d = v->Data();
      int tried = 0;
      for (int r = d.FixedRows(); r < d.RowCount() && tried < 3; ++r)
        for (int c = d.FixedCols(); c < d.ColCount() && tried < 3; ++c) {
          const QModelIndex index = v->model()->index(r, c);
          if (v->isRowHidden(r) || v->isColumnHidden(c) || d.HasCheckBox(r, c) || d.ButtonAt(r, c) ||
              !(v->model()->flags(index) & Qt::ItemIsEditable))
            continue;
          ++tried;
          const std::string before = d.Cell(r, c);
          const QString shown = ToQString(d.EditText(r, c));
          v->setFocus();
          static_cast<QAbstractItemView*>(v)->scrollTo(index);
          QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(index).center());
          const std::string where = "cell " + std::to_string(r) + "," + std::to_string(c) + " " + Std(shown);
          if (d.EditorType(r, c) == GB_TEditorType::edComboList) {
            v->edit(index);
            auto* combo = qobject_cast<QComboBox*>(v->OpenEditor());
            if (!combo || combo->count() < 2) continue;
            combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
            const std::string to = Std(combo->currentText());
            if (!enter) return where + " -> " + to + " (being chosen)";
            QTest::keyClick(combo, Qt::Key_Return);
            if (!v->OpenEditor() && d.Cell(r, c) != before) return where + " -> " + to;
            continue;
          }
          for (const QString& value : Candidates(shown)) {
            if (auto* line = qobject_cast<QLineEdit*>(v->OpenEditor())) {
              line->selectAll();
              QTest::keyClicks(line, value);
            } else {
              // The first key typed opens the cell's editor and goes to it, the rest is typed there.
              QTest::keyClick(v, value.at(0).toLatin1());
              if (v->OpenEditor()) QTest::keyClicks(v->OpenEditor(), value.mid(1));
            }
            QWidget* editor = v->OpenEditor();
            if (!editor) break;
            if (!enter) return where + " -> " + Std(value) + " (being typed)";
            QTest::keyClick(editor, Qt::Key_Return);
            if (!v->OpenEditor() && d.Cell(r, c) != before) return where + " -> " + Std(value);
          }
          if (QWidget* editor = v->OpenEditor()) QTest::keyClick(editor, Qt::Key_Escape);
        }
    }
    return {};
  }

  // Another item of the first list shown (the keyboard's Down, or Up from the last item).
  static std::string ChooseListItem(QWidget& w) {
    for (QComboBox* c : w.findChildren<QComboBox*>()) {
      if (!Usable(w, c) || c->count() < 2) continue;
      const QString before = c->currentText();
      const int index = c->currentIndex();
      QTest::keyClick(c, index + 1 < c->count() ? Qt::Key_Down : Qt::Key_Up);
      if (c->currentIndex() != index) return "list " + Std(before) + " -> " + Std(c->currentText());
    }
    return {};
  }

  // Another option: the first radio button shown that is not chosen, else the first check box.
  static std::string ChooseOption(QWidget& w) {
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
      const bool oneOf = b->autoExclusive() || (b->group() && b->group()->exclusive());
      if (oneOf && b->isCheckable() && !b->isChecked() && Usable(w, b)) {
        b->click();
        if (b->isChecked()) return "option " + Std(b->text());
      }
    }
    for (QCheckBox* b : w.findChildren<QCheckBox*>()) {
      if (!Usable(w, b)) continue;
      const bool before = b->isChecked();
      b->click();
      if (b->isChecked() != before) return "box " + Std(b->text()) + (before ? " off" : " on");
    }
    return {};
  }

  // A character typed at the end of the first text shown that takes it (a field, a text box, a spin box).
  static std::string TypeText(QWidget& w) {
    for (QWidget* x : w.findChildren<QWidget*>()) {
      if (!Usable(w, x)) continue;
      if (auto* e = qobject_cast<QLineEdit*>(x)) {
        if (e->isReadOnly() || qobject_cast<QComboBox*>(e->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
          continue;
        const QString before = e->text();
        e->setFocus();
        e->end(false);
        QTest::keyClicks(e, "7");
        if (e->text() != before) return "field " + Std(before) + " -> " + Std(e->text());
      } else if (auto* t = qobject_cast<QPlainTextEdit*>(x); t && !t->isReadOnly()) {
        QTest::keyClicks(t, "Note");
        return "text box";
      } else if (auto* t = qobject_cast<QTextEdit*>(x); t && !t->isReadOnly()) {
        QTest::keyClicks(t, "Note");
        return "text box";
      } else if (auto* s = qobject_cast<QAbstractSpinBox*>(x); s && !s->isReadOnly()) {
        const QString before = s->text();
        QTest::keyClick(s, Qt::Key_Up);
        if (s->text() == before) QTest::keyClick(s, Qt::Key_Down);
        if (s->text() != before) return "spin " + Std(before) + " -> " + Std(s->text());
      }
    }
    return {};
  }

  // In a window an editor's button opened: the first change it allows.
  static std::string AnyChange(QWidget& w) {
    for (const auto& change : {&ChooseListItem, &ChooseOption, &TypeText}) {
      const std::string what = change(w);
      if (!what.empty()) return what;
    }
    return TypeInCell(w, true);
  }

  // The editor's buttons (not OK, Cancel or Close) pressed in turn until one opens a window in which a
  // change is made and confirmed (with `all`, every one of them).
  std::string ChangeInSubWindow(QWidget& w, bool all = false) {
    const std::set<QString> closing = {Text(1426), Text(1427), Text(1431)};
    for (QPointer<QPushButton> b : w.findChildren<QPushButton*>()) {
      if (!b || pressed_.count(b) || !b->isVisibleTo(&w) || !b->isEnabled() || b->isCheckable() ||
          closing.count(b->text()))
        continue;
      pressed_.insert(b);
      subChange_.clear();
      ++sub_;
      b->click();
      --sub_;
      if (!subChange_.empty() && !all) return "'" + Std(b->text()) + "' then " + subChange_;
    }
    return {};
  }

  // One change of the walk's kind, on the page shown or else on the first page that allows it.
  std::string MakeChange(QWidget& w) {
    std::string what;
    QPointer<QWidget> guard(&w);
    EachTab(w, [&] {
      if (!guard) return true;
      switch (change_) {
        case TChange::CellEntered:
          what = TypeInCell(w, true);
          break;
        case TChange::CellTyping:
          what = TypeInCell(w, false);
          break;
        case TChange::ListItem:
          what = ChooseListItem(w);
          break;
        case TChange::Option:
          what = ChooseOption(w);
          break;
        case TChange::Text:
          what = TypeText(w);
          break;
        case TChange::SubWindow:
          what = ChangeInSubWindow(w);
          break;
        case TChange::InnerEditor:
          ChangeInSubWindow(w, true);
          break;
        case TChange::None:
          break;
      }
      return !what.empty();
    });
    return guard ? what : std::string();
  }

  // A window opened by a button of an editor being changed: a change in it, then OK (or Close). An editor
  // of inputs in a grid, for the inner editors' walk: a change in it, then Cancel, which must ask. (A
  // window without a grid is a chooser or a prompt, a country or a name: its Cancel is how the planner
  // backs out of the button.)
  void ConfirmSubWindow(QPointer<QWidget> guard) {
    const std::string name = Name(*guard);
    const bool editor = IsEditor(*guard);
    if (change_ == TChange::InnerEditor) {
      const bool inner = editor && !guard->findChildren<GridView*>().isEmpty();
      busy_.push_back(guard);
      const std::string what = inner ? AnyChange(*guard) : std::string();
      busy_.pop_back();
      if (!guard) return;
      QPushButton* cancel = Button(*guard, 1427);
      if (what.empty() || !cancel) {
        if (auto* d = qobject_cast<QDialog*>(guard.data()))
          d->QDialog::done(QDialog::Rejected);
        else
          guard->close();
        return;
      }
      ++changed;
      const int before = questions_;
      cancel->click();
      if (questions_ == before) silent.push_back(name + ": " + what);
      return;
    }
    busy_.push_back(guard);
    QPushButton* close = editor ? Button(*guard, 1426) : Button(*guard, 1431);
    const std::string what = close ? AnyChange(*guard) : std::string();
    busy_.pop_back();
    if (!guard) return;
    if (what.empty() || !(close = editor ? Button(*guard, 1426) : Button(*guard, 1431))) {
      if (auto* d = qobject_cast<QDialog*>(guard.data()))
        d->QDialog::done(QDialog::Rejected);
      else
        guard->close();
      return;
    }
    close->click();
    if (!guard || !guard->isVisible()) subChange_ = name + ": " + what;
  }

  void Poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || Holds(busy_, w)) return;
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      if (Holds(seen_, w)) return;
      seen_.emplace_back(w);
      if (box->text() == Text(1496)) {
        ++questions_;
        if (change_ == TChange::None) asked.push_back(cancelling_.empty() ? "?" : cancelling_.back());
      }
      QPointer<QMessageBox> guard(box);
      QTimer::singleShot(0, [guard] {
        if (!guard) return;
        QAbstractButton* b = guard->defaultButton() ? guard->defaultButton() : guard->buttons().value(0);
        if (b) b->click();
      });
      return;
    }
    // A window seen before that is still open did not close when cancelled: closed without asking.
    if (Holds(seen_, w) || ++shown_ > 300) {
      QPointer<QWidget> guard(w);
      QTimer::singleShot(0, [guard] {
        if (auto* d = qobject_cast<QDialog*>(guard.data())) d->QDialog::done(QDialog::Rejected);
        else if (guard) guard->close();
      });
      return;
    }
    seen_.emplace_back(w);
    QPointer<QWidget> guard(w);
    if (sub_ > 0) {
      QTimer::singleShot(0, [this, guard] {
        if (guard) ConfirmSubWindow(guard);
      });
      return;
    }
    // A display's configuration (opened by the quick-entry editor's Calculate) chooses what the display
    // shows: no inputs to change, no buttons to press; it is only cancelled.
    const bool display = w->inherits("TCSCNForm");
    const bool editor = !display && IsEditor(*w);
    std::vector<QPointer<QAbstractButton>> buttons;
    if (!editor && !display && depth_ < 2) {
      const std::set<QString> closing = {Text(1427), Text(1431)};
      for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->isVisibleTo(w) && b->isEnabled() && !closing.count(b->text())) buttons.emplace_back(b);
    }
    QTimer::singleShot(0, [this, guard, buttons, editor] {
      if (!guard) return;
      busy_.push_back(guard);
      ++depth_;
      std::string change;
      if (editor) {
        ++editors;
        if (change_ == TChange::None) {
          ChooseAgain(*guard);
          EachTab(*guard, [&] {
            ChooseAgain(*guard);
            return false;
          });
        } else {
          pressed_.clear();
          change = MakeChange(*guard);
          if (!change.empty()) ++changed;
        }
      }
      for (const QPointer<QAbstractButton>& b : buttons)
        if (guard && b && b->isVisible() && b->isEnabled()) b->click();
      --depth_;
      busy_.pop_back();
      if (!guard) return;
      const std::string name = Name(*guard);
      cancelling_.push_back(name);
      const int before = questions_;
      QPushButton* cancel = nullptr;
      for (QPushButton* b : guard->findChildren<QPushButton*>())
        if (b->isVisible() && (b->text() == Text(1427) || b->text() == Text(1431))) cancel = b;
      if (cancel)
        cancel->click();
      else if (auto* d = qobject_cast<QDialog*>(guard.data()))
        d->reject();
      else
        guard->close();
      cancelling_.pop_back();
      if (!change.empty() && questions_ == before) silent.push_back(name + ": " + change);
    });
  }

  static bool Holds(const std::vector<QPointer<QWidget>>& list, QWidget* w) {
    for (const QPointer<QWidget>& p : list)
      if (p.data() == w) return true;
    return false;
  }

  TChange change_;
  QTimer timer_;
  std::vector<QPointer<QWidget>> seen_, busy_;
  std::vector<std::string> cancelling_;
  std::set<QPushButton*> pressed_;  // the buttons of the editor being changed pressed so far
  std::string subChange_;           // the change confirmed in the window a button opened
  int questions_ = 0;
  int shown_ = 0;
  int depth_ = 0;
  int sub_ = 0;
};

// What a walk over every Edit item found.
struct TWalkResult {
  int editors = 0, changed = 0;
  std::vector<std::string> asked, silent;
};

std::string List(const std::vector<std::string>& items) {
  std::string list;
  for (const std::string& i : items) list += "\n  " + i;
  return list;
}

class EditorCancelTest : public DisplayShellTest {
protected:
  EditorCancelTest() {
    // Child survival opens its editors in the mode last used, without asking.
    folders.Root().WriteFile("settings/HALVORIN.INI",
                             "[GB_SETTINGS]\r\nStartupScreen=0\r\nSampFilesDialogFlag=0\r\nZuRNModeDialogFlag=0\r\n");
  }

  // Every Edit item of a projection with every module, its windows walked with changes of kind `change`.
  TWalkResult Walk(TChange change) {
    const std::string pjn = MakeProjection(
        "Walk", 2001,
        {GB_ModFamilyPlanning, GB_ModAIDSImpact, GB_ModPopImpact, GB_ModPMTCT, GB_ModSafeMotherhood,
         GB_ModHIVVaccine, GB_ModAllocation, GB_ModChildSurvival, GB_ModHealthSystemCore,
         GB_ModHumanResources, GB_ModBottleneck, GB_ModInterventionCosting, GB_ModInfrastructure,
         GB_ModFiscalSpace, GB_ModProgramCosting},
        2020, 2030,
        [] {
          // An epidemic entered as adult prevalence, with treatment; the
          // health-system core configured, as its modules' editors need;
          // a PMTCT treatment option chosen, so that it can be edited.
          TQMData& d = QMData(1);
          d.PrevIncID = 0;
          for (int t = 1; t <= d.FinalIndex; ++t) {
            d.AdultPrevalence[t] = 4.5 - 1.5 * (t - 1) / (d.FinalIndex - 1);
            d.HAART[t] = 75;
          }
          SetOQEnteredOXAConfig(1, true);
          SetMTTypeOfTreatment(1, 1);
        },
        false);
    TWalkResult result;
    TMainForm form;
    EXPECT_TRUE(form.StartedUp());
    form.show();
    form.Commands().OpenProjection(pjn);
    EXPECT_EQ(GetGBFinalProj(), 1);
    // The Edit menu's items, and the one tool offered with a projection open: the uncertainty analysis.
    QList<QAction*> items = form.Menu(M::Edit)->actions();
    items.push_back(form.MenuAction(M::UncertaintyAnalysis));
    for (QAction* a : items) {
      if (a->isSeparator() || a->menu() || !a->isEnabled()) continue;
      // Child survival opens the editors of the mode last used: both are walked.
      const bool cs = a == form.MenuAction(M::CSEdit);
      for (bool quick : cs ? std::vector<bool>{true, false} : std::vector<bool>{true}) {
        SetGBUseZuRNEZMode(quick);
        TCancelWalk walk(change);
        a->trigger();
        result.editors += walk.editors;
        result.changed += walk.changed;
        result.asked.insert(result.asked.end(), walk.asked.begin(), walk.asked.end());
        result.silent.insert(result.silent.end(), walk.silent.begin(), walk.silent.end());
        for (QWidget* w : QApplication::topLevelWidgets())
          if (w != &form && w->isVisible() && w->isWindow() && !qobject_cast<QMenu*>(w)) w->close();
      }
    }
    // Launchers' buttons may have changed the projection: closing answers its question.
    TCancelWalk answer(TChange::None);
    form.close();
    return result;
  }
};

TEST_F(EditorCancelTest, CancelOnAnUnchangedEditorAsksNothing) {
  const TWalkResult walk = Walk(TChange::None);
  EXPECT_GT(walk.editors, 55);  // the walk reached the modules' editors
  EXPECT_TRUE(walk.asked.empty()) << walk.asked.size() << " editors asked on Cancel:" << List(walk.asked);
}

// Each kind of change, with the least number of editors that allow it (so that the walk is seen to make
// them).
struct TChangeCase {
  TChange change;
  int least;
};

void PrintTo(const TChangeCase& c, std::ostream* os) {
  *os << ChangeName(c.change) << ", at least " << c.least;
}

class EditorCancelChangeTest : public EditorCancelTest, public ::testing::WithParamInterface<TChangeCase> {};

TEST_P(EditorCancelChangeTest, CancelAfterAChangeAsks) {
  const TWalkResult walk = Walk(GetParam().change);
  EXPECT_GE(walk.changed, GetParam().least) << "of " << walk.editors << " editors";
  EXPECT_TRUE(walk.silent.empty()) << walk.silent.size() << " of " << walk.changed
                                   << " changed editors closed on Cancel without asking:"
                                   << List(walk.silent);
}

INSTANTIATE_TEST_SUITE_P(
    EveryEditor, EditorCancelChangeTest,
    ::testing::Values(TChangeCase{TChange::CellEntered, 40}, TChangeCase{TChange::CellTyping, 40},
                      TChangeCase{TChange::ListItem, 5}, TChangeCase{TChange::Option, 20},
                      TChangeCase{TChange::Text, 4}, TChangeCase{TChange::SubWindow, 25},
                      TChangeCase{TChange::InnerEditor, 2}),
    [](const ::testing::TestParamInfo<TChangeCase>& info) { return ChangeName(info.param.change); });

}  // namespace
