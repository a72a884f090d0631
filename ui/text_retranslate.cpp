#include "ui/text_retranslate.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cctype>

#include "framework/language.h"
#include "ui/qt_text.h"

namespace plat::qt {

void TextsBefore::Take() {
  numbers_.clear();
  texts_.clear();
  const int count = GetStrCount();
  for (int n = 0; n < count; ++n) {
    texts_.push_back(GetStr(n));
    const std::string& text = texts_.back();
    // Numbers, years and signs read the same in every language; a text shared by several numbers keeps
    // the first.
    if (std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) || c >= 0x80; }))
      continue;
    numbers_.emplace(text, n);
  }
}

std::string TextsBefore::Translate(const std::string& s, int hint, int* number) const {
  if (number) *number = -1;
  const auto text = [this](int n, const std::string& was) {
    std::string now = GetStr(n);
    return now.empty() ? was : now;
  };
  if (hint >= 0 && hint < static_cast<int>(texts_.size()) && texts_[static_cast<size_t>(hint)] == s) {
    if (number) *number = hint;
    return text(hint, s);
  }
  if (const auto it = numbers_.find(s); it != numbers_.end()) {
    if (number) *number = it->second;
    return text(it->second, s);
  }
  // A label made of a text and a colon.
  if (s.size() > 1 && s.back() == ':')
    if (const auto it = numbers_.find(s.substr(0, s.size() - 1)); it != numbers_.end()) return text(it->second, s) + ":";
  // A caption and what it is of.
  static const std::string dash = " - ";
  if (const size_t at = s.find(dash); at != std::string::npos) {
    const std::string head = s.substr(0, at), tail = s.substr(at + dash.size());
    const std::string h = Translate(head), t = Translate(tail);
    if (h != head || t != tail) return h + dash + t;
  }
  return s;
}

void TextsBefore::Retranslate(QWidget& root) const {
  if (numbers_.empty()) return;
  // The number each text of a widget had is kept on it: a text that several numbers share in the new
  // language goes back to its own when the language changes again.
  QWidget* current = nullptr;
  int slot = 0;
  const auto tr = [this, &current, &slot](const QString& s) {
    const QByteArray key = "retranslatedText" + QByteArray::number(slot++);
    const QVariant kept = current->property(key.constData());
    int number = -1;
    const QString now = ToQString(Translate(FromQString(s), kept.isValid() ? kept.toInt() : -1, &number));
    if (number >= 0) current->setProperty(key.constData(), number);
    return now;
  };
  QList<QWidget*> widgets = root.findChildren<QWidget*>();
  widgets.prepend(&root);
  for (QWidget* w : widgets) {
    current = w;
    slot = 0;
    if (w->isWindow() && !w->windowTitle().isEmpty()) w->setWindowTitle(tr(w->windowTitle()));
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (!l->text().isEmpty()) l->setText(tr(l->text()));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (!b->text().isEmpty()) b->setText(tr(b->text()));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      if (!g->title().isEmpty()) g->setTitle(tr(g->title()));
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < c->count(); ++i) c->setItemText(i, tr(c->itemText(i)));
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
      for (int i = 0; i < list->count(); ++i) list->item(i)->setText(tr(list->item(i)->text()));
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < tabs->count(); ++i) tabs->setTabText(i, tr(tabs->tabText(i)));
    }
  }
}

}  // namespace plat::qt
