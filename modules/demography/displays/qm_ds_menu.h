#pragma once
// The demography's display menus: the Display > Demography submenu (categories 1 to 7 and 9) and the
// demography's HIV/AIDS groups of the Display > AIDS impact submenu (categories 8 and 10 to 16). Each item
// carries its indicator's id (QAction::data) and opens that display: the demography results are made valid
// (QMCalcDriver), the configuration dialog is shown, and on OK the display page is docked as the last,
// active page of the main window's pager.

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "modules/aidsimpact/handler/zr_module.h"
#include "modules/demography/displays/core/qm_display_menu.h"
#include "modules/demography/module/qm_module.h"

class QAction;
class QWidget;

// Opens display IndId as a menu item does. Nothing opens when the calculation fails or is refused, when
// the display has no year to show (after a message) or when the configuration is cancelled.
void QMOpenDisplay(int IndId);

// How a display item opens its display (QMOpenDisplay unless a test replaces it).
std::function<void(int IndId)>& QMDisplayOpener();

// The groups of a display menu as submenus of a QMenu: built once, re-captioned on a language change. An
// item opens its display through `open` with the id it carries (QMDisplayOpener when none is given).
class QM_TDisplayMenuBuilder : public QObject {
  Q_OBJECT
public:
  QM_TDisplayMenuBuilder(QMenu* menu, std::function<std::vector<QM_TDisplayMenuGroup>()> groups,
                         std::function<void(int IndId)> open = {});
  // Removes what it added from the menu (when the menu still exists).
  ~QM_TDisplayMenuBuilder() override;
  // Captions from the current language; nothing is added or removed.
  void Rename();
  QMenu* Menu() const { return menu_; }

private:
  QPointer<QMenu> menu_;
  std::function<std::vector<QM_TDisplayMenuGroup>()> groups_;
  std::vector<QAction*> added_;  // the menu's own entries: group submenus and separators
};

// The demography module's display-menu object (made at code 11, renamed at code 12, freed at code 2).
class Qm_TDsMenuObject : public QM_IDisplayMenu {
public:
  explicit Qm_TDsMenuObject(QMenu* DisplayMenu);
  void SetMenuNames() override;

private:
  QM_TDisplayMenuBuilder builder_;
};

// The AIDS-impact module's display-menu object with the demography's HIV/AIDS groups.
class QM_TAidsImpactDsMenu : public ZR_IDisplayMenu {
public:
  explicit QM_TAidsImpactDsMenu(QMenu* DisplayMenu);
  void SetMenuNames() override;

private:
  QM_TDisplayMenuBuilder builder_;
};

// Installs the display menus as the demography module's display-menu hook and, unless the AIDS-impact
// module has one already, as the AIDS-impact module's (at start-up, before the modules are initialised).
void InstallQMDisplays();
