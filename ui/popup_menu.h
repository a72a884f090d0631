#pragma once
// Pop-up menus of sheets, charts and display pages: the core's menu model shown as a QMenu.

#include <QPoint>

#include "grid/grid_popup.h"

class QMenu;
class QWidget;

namespace plat::qt {

// A QMenu with the visible items of `menu` and their pictures from the image list; each action carries its
// item's index in data().
QMenu* MakePopupMenu(const GB_TPopupMenu& menu, QWidget* parent);
// Shows the menu at a screen position and, after it closed, clicks the chosen item (the click may rebuild
// the menu).
void ExecPopupMenu(GB_TPopupMenu& menu, const QPoint& globalPos, QWidget* parent);

}  // namespace plat::qt
