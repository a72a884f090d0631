#include "ui/form_state.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "grid/grid_data.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

namespace plat::qt {

std::string FormStateText(const QWidget& form) {
  // One piece per widget, sorted: a form that moves its widgets between pages changes their order.
  std::vector<std::string> pieces;
  std::string text;
  const auto add = [&pieces](const QString& s) { pieces.push_back(FromQString(s)); };
  for (const QWidget* w : form.findChildren<const QWidget*>()) {
    if (w->property(kFormStateSkip).toBool()) continue;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
      if (b->isCheckable()) add(b->isChecked() ? "1" : "0");
    } else if (const auto* l = qobject_cast<const QLineEdit*>(w)) {
      // The line edit inside a combo box or a spin box is that box's.
      if (!qobject_cast<const QComboBox*>(l->parentWidget()) && !qobject_cast<const QAbstractSpinBox*>(l->parentWidget()))
        add(l->text());
    } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
      add(QString::number(c->currentIndex()) + (c->isEditable() ? c->currentText() : QString()));
    } else if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w)) {
      add(s->text());
    } else if (const auto* r = qobject_cast<const QAbstractSlider*>(w)) {
      add(QString::number(r->value()));
    } else if (const auto* t = qobject_cast<const QTextEdit*>(w)) {
      add(t->toPlainText());
    } else if (const auto* p = qobject_cast<const QPlainTextEdit*>(w)) {
      add(p->toPlainText());
    } else if (const auto* list = qobject_cast<const QListWidget*>(w)) {
      for (int i = 0; i < list->count(); ++i)
        add(list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? "1" : "0"));
    } else if (const auto* g = qobject_cast<const GridView*>(w)) {
      // The data cells: headers and row labels change with what a page shows, not with what was entered.
      const GridData& d = const_cast<GridView*>(g)->Data();
      std::string cells;
      for (int r = d.FixedRows(); r < d.RowCount(); ++r)
        for (int c = d.FixedCols(); c < d.ColCount(); ++c)
          ((cells += d.Cell(r, c)) += d.IsChecked(r, c) ? '\v' : '\0') += '\t';
      pieces.push_back(std::move(cells));
    }
  }
  std::sort(pieces.begin(), pieces.end());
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

}  // namespace plat::qt
