/*
 * Adds a module's items to a menu it does not own, re-captions them by position and takes them out
 * again, as long as that menu still exists.
 */
#include "ui/indicator_menu.h"

#include <QAction>

#include "ui/qt_text.h"

namespace plat::qt {

namespace {

// Qt paints "&&" as one '&', so "R&D" is passed as "R&&D".
QString MenuText(const std::string& caption) {
  return ToQString(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

IndicatorMenuItems::IndicatorMenuItems(QMenu* menu, const std::vector<std::pair<std::string, int>>& items,
                                       std::function<void(int id)> click)
    : menu_(menu) {
  if (!menu_) return;
  for (const auto& [name, id] : items) {
    QAction* a = menu_->addAction(MenuText(name));
    a->setData(id);
    QObject::connect(a, &QAction::triggered, a, [click, id = id] { click(id); });
    items_.push_back(a);
  }
}

IndicatorMenuItems::~IndicatorMenuItems() {
  // Once the menu is destroyed its actions went with it, so items_ holds dangling pointers and
  // must not be touched.
  if (!menu_) return;
  for (QAction* a : items_) {
    menu_->removeAction(a);
    delete a;
  }
}

void IndicatorMenuItems::SetNames(const std::vector<std::string>& names) {
  if (!menu_) return;  // the menu, and its items with it, are gone
  for (size_t i = 0; i < names.size() && i < items_.size(); ++i) items_[i]->setText(MenuText(names[i]));
}

}  // namespace plat::qt
