#pragma once
// The child-survival Display submenu: one item per display indicator, in the indicator table's order with
// its separators, each carrying its indicator's id (QAction::data). An item opens its display: the results
// are made valid (CSCalcLivesSaved), the configuration dialog is shown, and on OK the display window is
// docked as the last, active page of the main window's pager. The last item exports one projection's
// results to the costing workbook instead.

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

#include "modules/childsurvival/handler/cs_module.h"

class QAction;

// Opens display IndId as its menu item does (IndId 22: the export). Nothing opens when the calculation
// fails or is refused, or when the configuration is cancelled.
void CSMenuClick(int IndId);

// How an item opens its display (CSMenuClick unless a test replaces it).
std::function<void(int IndId)>& CSDisplayOpener();

// The module's display-menu object (made at code 11, re-captioned at code 12, freed at code 2). It adds
// its items to the Display menu it is given and takes them away again when it is freed.
class CS_TDsMenuObject : public QObject, public CS_IDisplayMenu {
  Q_OBJECT
public:
  explicit CS_TDsMenuObject(QMenu* Menu);
  ~CS_TDsMenuObject() override;
  // Captions from the current language; nothing is added or removed.
  void SetMenuNames() override;
  QMenu* DisplayMenu() const { return displayMenu_; }

private:
  QPointer<QMenu> displayMenu_;
  std::vector<QAction*> items_;
};

// Installs the display menu as the child-survival module's display-menu hook (at start-up, before the
// modules are initialised).
void InstallCSDisplays();
