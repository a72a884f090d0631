#include "ui/display_page_parts.h"

#include <QTabWidget>

#include "ui/qt_text.h"

namespace plat::qt {

void SetDisplayPageCaption(QWidget* page, const std::string& caption) {
  page->setWindowTitle(ToQString(caption));
  // The tab widget that holds the page: the main window's pager, or the pager of a form that docks display
  // pages of its own (the child-survival quick-entry editor).
  for (QWidget* w = page->parentWidget(); w; w = w->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      const int index = tabs->indexOf(page);
      if (index >= 0) tabs->setTabText(index, ToQString(caption));
      return;
    }
}

void DisplayTableMenuClient::SetFormMenuItems(const GB_TPopupMenu* items) {
  items_ = items;
  table_.SetupPopupMenu();
  table_.LockEditor(true);
}

}  // namespace plat::qt
