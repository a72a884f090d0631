#include "ui/display_page_parts.h"

#include <QTabWidget>

#include "ui/pager.h"
#include "ui/qt_text.h"

namespace plat::qt {

void SetDisplayPageCaption(QWidget* page, const std::string& caption) {
  page->setWindowTitle(ToQString(caption));
  if (auto* tabs = dynamic_cast<QTabWidget*>(GetDisplayPageHost())) {
    const int index = tabs->indexOf(page);
    if (index >= 0) tabs->setTabText(index, ToQString(caption));
  }
}

void DisplayTableMenuClient::SetFormMenuItems(const GB_TPopupMenu* items) {
  items_ = items;
  table_.SetupPopupMenu();
  table_.LockEditor(true);
}

}  // namespace plat::qt
