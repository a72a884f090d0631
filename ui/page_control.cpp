/*
 * Keeps a tab bar and a page stack in step under one shared index. The stack holds the truth about
 * which page is shown; the bar may run ahead of it for a moment while a change is being decided.
 * Clicks, shortcuts and RequestPage all reach TabChanged through the bar's signal, while the
 * form's own changes block that signal.
 */
#include "ui/page_control.h"

#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace plat::qt {

PageControl::PageControl(QWidget* parent) : QWidget(parent) {
  tabs_ = new QTabBar(this);
  tabs_->setExpanding(false);
  tabs_->setDrawBase(true);
  stack_ = new QStackedWidget(this);
  stack_->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tabs_);
  layout->addWidget(stack_, 1);
  connect(tabs_, &QTabBar::currentChanged, this, &PageControl::TabChanged);
  const auto shortcut = [this](const QKeySequence& keys, int delta) {
    auto* s = new QShortcut(keys, this);
    s->setContext(Qt::WidgetWithChildrenShortcut);
    connect(s, &QShortcut::activated, this, [this, delta] { Step(delta); });
  };
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
  shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
}

int PageControl::AddPage(QWidget* page, const QString& caption) {
  const int index = stack_->addWidget(page);
  // The bar makes its first tab current by itself; blocked, that does not reach TabChanged.
  const QSignalBlocker block(tabs_);
  tabs_->addTab(caption);
  if (index == 0) tabs_->setCurrentIndex(0);
  return index;
}

int PageControl::Count() const {
  return stack_->count();
}

QWidget* PageControl::Page(int index) const {
  return stack_->widget(index);
}

void PageControl::SetPageCaption(int index, const QString& caption) {
  tabs_->setTabText(index, caption);
}

void PageControl::SetPageVisible(int index, bool visible) {
  // Hiding the current tab makes the bar pick another, which must not count as the user's move.
  const QSignalBlocker block(tabs_);
  tabs_->setTabVisible(index, visible);
  tabs_->setCurrentIndex(stack_->currentIndex());
}

bool PageControl::IsPageVisible(int index) const {
  return tabs_->isTabVisible(index);
}

int PageControl::Current() const {
  return stack_->currentIndex();
}

void PageControl::SetCurrent(int index) {
  {
    const QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(index);
  }
  if (stack_->currentIndex() == index) return;
  stack_->setCurrentIndex(index);
  emit Changed(index);
}

bool PageControl::RequestPage(int index) {
  if (index == Current()) return true;
  // The signal runs TabChanged before this call returns, so Current() already tells whether the
  // change was accepted.
  tabs_->setCurrentIndex(index);
  return Current() == index;
}

void PageControl::TabChanged(int index) {
  // Skips the moves setTab makes itself, the -1 of a bar without a current tab, and a return to
  // the page already shown.
  if (reverting_ || index < 0 || index == stack_->currentIndex()) return;
  const int from = stack_->currentIndex();
  const auto setTab = [this](int i) {
    reverting_ = true;
    tabs_->setCurrentIndex(i);
    reverting_ = false;
  };
  // The tab goes back to the page shown while the form decides: it may show a message, and the message
  // must not sit over one page under another page's tab.
  if (Changing) setTab(from);
  if (Changing && !Changing(from, index)) return;
  setTab(index);
  stack_->setCurrentIndex(index);
  emit Changed(index);
}

void PageControl::Step(int delta) {
  const int n = Count();
  for (int i = 1; i < n; ++i) {
    // In C++ the remainder keeps the sign, hence the added n: from page 0 of 4 with delta -1, -1 %
    // 4 is -1, plus 4 gives page 3.
    const int index = ((Current() + delta * i) % n + n) % n;
    if (IsPageVisible(index)) {
      RequestPage(index);
      return;
    }
  }
}

}  // namespace plat::qt
