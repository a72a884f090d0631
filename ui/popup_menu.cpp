/*
 * Turns the core's menu model into a short-lived QMenu and hands the choice back as an index into
 * that model.
 */
#include "ui/popup_menu.h"

#include <QAction>
#include <QMenu>

#include "ui/image_list.h"
#include "ui/qt_text.h"

namespace plat::qt {

QMenu* MakePopupMenu(const GB_TPopupMenu& menu, QWidget* parent) {
  auto* qmenu = new QMenu(parent);
  for (size_t i = 0; i < menu.size(); ++i) {
    const GB_TPopupItem& item = menu[i];
    if (!item.Visible) continue;
    if (item.IsSeparator()) {
      qmenu->addSeparator();
      continue;
    }
    QAction* action = qmenu->addAction(GBImage16(item.ImageIndex), ToQString(item.Caption));
    // Hidden items and separators count in the index: when item 0 is hidden, a plain item after it
    // carries 1.
    action->setData(static_cast<qulonglong>(i));
    action->setEnabled(item.Enabled);
    action->setCheckable(item.AutoCheck || item.Checked);
    action->setChecked(item.Checked);
  }
  return qmenu;
}

void ExecPopupMenu(GB_TPopupMenu& menu, const QPoint& globalPos, QWidget* parent) {
  QMenu* qmenu = MakePopupMenu(menu, parent);
  QAction* chosen = qmenu->exec(globalPos);
  const bool clicked = chosen != nullptr;
  // Read before the delete below, because the action belongs to the menu and dies with it.
  const size_t index = clicked ? static_cast<size_t>(chosen->data().toULongLong()) : 0;
  delete qmenu;
  if (clicked) GB_ClickPopupItem(menu, index);
}

}  // namespace plat::qt
