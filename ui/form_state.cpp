#include "ui/form_state.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "grid/grid_data.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

namespace plat::qt {

namespace {

// A widget of a grid view (its cell editor): the grid's piece stands for it.
bool InGrid(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<const GridView*>(p)) return true;
  return false;
}

}  // namespace

std::string FormStateText(const QWidget& form) {
  // One piece per widget, led by the widget's identity and sorted: a form that moves its widgets between
  // pages changes their order, not their state, and which of a group's buttons is chosen still counts.
  std::vector<std::string> pieces;
  for (const QWidget* w : form.findChildren<const QWidget*>()) {
    // A scroll bar only moves what is shown.
    if (w->property(kFormStateSkip).toBool() || InGrid(w) || qobject_cast<const QScrollBar*>(w)) continue;
    QString state;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
      if (!b->isCheckable()) continue;
      state = b->isChecked() ? "1" : "0";
    } else if (const auto* l = qobject_cast<const QLineEdit*>(w)) {
      // The line edit inside a combo box or a spin box is that box's.
      if (qobject_cast<const QComboBox*>(l->parentWidget()) ||
          qobject_cast<const QAbstractSpinBox*>(l->parentWidget()))
        continue;
      state = l->text();
    } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
      state = QString::number(c->currentIndex()) + (c->isEditable() ? c->currentText() : QString());
    } else if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w)) {
      state = s->text();
    } else if (const auto* r = qobject_cast<const QAbstractSlider*>(w)) {
      state = QString::number(r->value());
    } else if (const auto* t = qobject_cast<const QTextEdit*>(w)) {
      state = t->toPlainText();
    } else if (const auto* p = qobject_cast<const QPlainTextEdit*>(w)) {
      state = p->toPlainText();
    } else if (const auto* list = qobject_cast<const QListWidget*>(w)) {
      for (int i = 0; i < list->count(); ++i)
        state += list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? "\v1\t" : "\v0\t");
    } else if (!qobject_cast<const GridView*>(w)) {
      continue;
    }
    std::string piece = std::to_string(reinterpret_cast<std::uintptr_t>(w)) + ':' + FromQString(state);
    if (const auto* g = qobject_cast<const GridView*>(w)) {
      // The data cells: headers and row labels change with what a page shows, not with what was entered.
      const GridData& d = const_cast<GridView*>(g)->Data();
      for (int r = d.FixedRows(); r < d.RowCount(); ++r)
        for (int c = d.FixedCols(); c < d.ColCount(); ++c)
          ((piece += d.Cell(r, c)) += d.IsChecked(r, c) ? '\v' : '\0') += '\t';
      // A cell whose editor holds a typed text not entered yet differs from what it held.
      if (g->OpenEditorTyped()) (piece += '\x1e') += std::to_string(d.Row()) + ',' + std::to_string(d.Col());
    }
    pieces.push_back(std::move(piece));
  }
  std::sort(pieces.begin(), pieces.end());
  std::string text;
  for (const std::string& p : pieces) (text += p) += '\x1f';
  return text;
}

namespace {

// Runs `act` once, when the watched widget is first shown.
class FirstShow : public QObject {
public:
  FirstShow(QWidget& w, std::function<void()> act) : QObject(&w), act_(std::move(act)) { w.installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && act_) {
      watched->removeEventFilter(this);
      std::function<void()> act = std::move(act_);
      act_ = nullptr;
      act();
    }
    return false;
  }

private:
  std::function<void()> act_;
};

}  // namespace

void FormChanges::Watch(QWidget& form) {
  form_ = &form;
  new FirstShow(form, [this, &form] { Take(form); });
}

void FormChanges::Take(const QWidget& form) {
  form_ = &form;
  taken_ = FormStateText(form);
  isTaken_ = true;
}

bool FormChanges::Changed() const {
  return !form_ || !isTaken_ || FormStateText(*form_) != taken_;
}

bool CancelConfirmed(bool changed, int caption) {
  if (!changed) return true;
  bool yes = false;
  GridView::Guarded([&] { yes = GBMessageDlg(GetStr(1496), GetStr(caption), GB_mkYesNo) == GB_mrYes; });
  return yes;
}

}  // namespace plat::qt
