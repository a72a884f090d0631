#pragma once
// The family-planning Display submenu (Display > Family planning): a submenu per display section with an
// item per indicator, each carrying its indicator's id (QAction::data), never found by its caption. An
// item opens its display: nothing when projection 1 has no method or no source (a message says so), the
// results made valid (VKCalcDriver), the configuration dialog shown, and on OK the display page docked as
// the last, active page of the main window's pager; on Cancel nothing opens.

#include <QMenu>
#include <functional>

#include "modules/demography/displays/qm_ds_menu.h"
#include "modules/familyplanning/handler/vk_module.h"

// Opens family-planning display IndId as a menu item does.
void VKOpenDisplay(int IndId);

// How a display item opens its display (VKOpenDisplay unless a test replaces it).
std::function<void(int IndId)>& VKDisplayOpener();

// The module's display-menu object (made at code 11, re-captioned at code 12, freed at code 2).
class Vk_TDsMenuObject : public VK_IDisplayMenu {
public:
  explicit Vk_TDsMenuObject(QMenu* DisplayMenu);
  void SetMenuNames() override;

private:
  QM_TDisplayMenuBuilder builder_;
};

// Installs the display menu as the family-planning module's display-menu hook, keeping its other hooks
// (at start-up, before the modules are initialised).
void InstallVKDisplays();
