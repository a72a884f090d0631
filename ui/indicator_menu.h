#pragma once
// The items a module puts into its Display submenu: one per display indicator, captioned with its name
// (an '&' shown as it stands, not taken as a shortcut) and carrying its id in QAction::data(). A click calls
// the module's handler with the id. The items leave the menu with this object.

#include <QMenu>
#include <QPointer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QAction;

namespace plat::qt {

class IndicatorMenuItems {
public:
  // Appends one item per (name, id) to menu (nothing when there is no menu).
  IndicatorMenuItems(QMenu* menu, const std::vector<std::pair<std::string, int>>& items,
                     std::function<void(int id)> click);
  ~IndicatorMenuItems();
  IndicatorMenuItems(const IndicatorMenuItems&) = delete;
  IndicatorMenuItems& operator=(const IndicatorMenuItems&) = delete;

  // Re-captions the items in order (after a language change).
  void SetNames(const std::vector<std::string>& names);

private:
  QPointer<QMenu> menu_;
  std::vector<QAction*> items_;
};

}  // namespace plat::qt
