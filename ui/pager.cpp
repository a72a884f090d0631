#include "ui/pager.h"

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
  const QSize size = page->size();
  const QPoint at = page->mapToGlobal(QPoint(0, 0));
  removeTab(index);
  page->setParent(nullptr);
  page->setWindowFlags(Qt::Window);
  page->setWindowTitle(CaptionOf(page));
  page->setAttribute(Qt::WA_DeleteOnClose);
  page->resize(size);
  page->move(at);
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

int DisplayPager::TabHeight() const {
  return count() > 0 ? tabBar()->height() : 0;
}

GB_IDisplayPageHost* GetDisplayPageHost() {
  if (!GBVariablesExist()) return nullptr;
  return dynamic_cast<GB_IDisplayPageHost*>(GetGBDSMainPager());
}

}  // namespace plat::qt
