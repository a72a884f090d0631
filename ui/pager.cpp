#include "ui/pager.h"

#include <QDialog>
#include <QTabBar>
#include <algorithm>

#include "framework/settings.h"

namespace plat::qt {

DisplayPager::DisplayPager(QWidget* parent) : QTabWidget(parent) {
  setTabsClosable(true);
  setMovable(false);
  setDocumentMode(true);
  connect(this, &QTabWidget::tabCloseRequested, this, [this](int index) { ClosePage(widget(index)); });
}

DisplayPager::~DisplayPager() {
  for (const QPointer<QWidget>& page : floating_) delete page.data();
}

QString DisplayPager::CaptionOf(QWidget* page) {
  if (auto* display = dynamic_cast<GB_IDisplayPage*>(page)) return display->PageCaption();
  return page->windowTitle();
}

void DisplayPager::AddPage(QWidget* page) {
  if (!page) return;
  page->setAttribute(Qt::WA_DeleteOnClose);
  page->setWindowFlags(Qt::Widget);
  setCurrentIndex(addTab(page, CaptionOf(page)));
  page->show();
}

void DisplayPager::FloatPage(QWidget* page) {
  const int index = page ? indexOf(page) : -1;
  if (index < 0) return;
  const QRect rect = FloatPageRect(QRect(mapToGlobal(QPoint(0, 0)), size()), TabHeight());
  removeTab(index);
  // A window of its own that belongs to the main window, so it stays above it: clicking the main window
  // must not bury the floating displays behind it.
  page->setParent(window(), Qt::Window);
  page->setWindowTitle(CaptionOf(page));
  page->setAttribute(Qt::WA_DeleteOnClose);
  page->setGeometry(rect);
  floating_.emplace_back(page);
  page->show();
}

void DisplayPager::DockPage(QWidget* page) {
  if (!IsFloating(page)) return;
  floating_.erase(std::remove(floating_.begin(), floating_.end(), page), floating_.end());
  AddPage(page);
}

void DisplayPager::ClosePage(QWidget* page) {
  if (!page) return;
  const int index = indexOf(page);
  if (index >= 0) removeTab(index);
  floating_.erase(std::remove(floating_.begin(), floating_.end(), page), floating_.end());
  page->hide();
  // Later: the request may come from the page's own menu.
  page->deleteLater();
}

bool DisplayPager::IsFloating(const QWidget* page) const {
  return page && std::find(floating_.begin(), floating_.end(), page) != floating_.end();
}

GB_IDisplayPage* DisplayPager::ActiveDisplay() const {
  return dynamic_cast<GB_IDisplayPage*>(currentWidget());
}

std::vector<QWidget*> DisplayPager::FloatingPages() const {
  std::vector<QWidget*> pages;
  for (const QPointer<QWidget>& page : floating_)
    if (page) pages.push_back(page.data());
  return pages;
}

void DisplayPager::LanguageChanged(const TextsBefore* before) {
  std::vector<QPointer<QWidget>> pages(floating_.begin(), floating_.end());
  for (int i = 0; i < count(); ++i) pages.emplace_back(widget(i));
  for (const QPointer<QWidget>& page : pages) {
    auto* display = page ? dynamic_cast<GB_IDisplayPage*>(page.data()) : nullptr;
    if (!display) continue;
    if (before)
      for (QDialog* dialog : page->findChildren<QDialog*>()) before->Retranslate(*dialog);
    display->LanguageChanged();
    // A page that could not be drawn again may have closed itself.
    if (!page) continue;
    const int index = indexOf(page);
    if (index >= 0) setTabText(index, CaptionOf(page));
    else page->setWindowTitle(CaptionOf(page));
  }
}

int DisplayPager::TabHeight() const {
  return count() > 0 ? tabBar()->height() : 0;
}

QRect FloatPageRect(const QRect& clientOnScreen, int tabsHeight) {
  const int left = clientOnScreen.left();
  const int top = clientOnScreen.top() + tabsHeight + 7;
  const int right = left + clientOnScreen.width();
  const int bottom = clientOnScreen.top() + clientOnScreen.height();
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

GB_IDisplayPageHost* GetDisplayPageHost() {
  if (!GBVariablesExist()) return nullptr;
  return dynamic_cast<GB_IDisplayPageHost*>(GetGBDSMainPager());
}

}  // namespace plat::qt
