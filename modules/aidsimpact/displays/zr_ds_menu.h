#pragma once
// ZR_TDsMenuObject: the AIDS-impact module's Display submenu (made at code 11, re-captioned at code 12,
// freed at code 2). Its groups 1 to 8 open the demography's HIV/AIDS displays, as Display > Demography does;
// groups 9 to 11 the AIDS-impact indicators (zr_display_menu.h). Every item carries its display's id
// (QAction::data) and opens that display: the results are made valid (ZRCalcDriver for the AIDS-impact
// items), the configuration dialog is shown, and on OK the display page is docked as the last, active page
// of the main window's pager.

#include <functional>

#include "modules/aidsimpact/handler/zr_module.h"
#include "modules/demography/displays/qm_ds_menu.h"

// Opens AIDS-impact display IndId as a menu item does. Nothing opens when the calculation fails or is
// refused, or when the configuration is cancelled.
void ZROpenDisplay(int IndId);

// How an AIDS-impact item opens its display (ZROpenDisplay unless a test replaces it).
std::function<void(int IndId)>& ZRDisplayOpener();

class ZR_TDsMenuObject : public ZR_IDisplayMenu {
public:
  explicit ZR_TDsMenuObject(QMenu* DisplayMenu);
  void SetMenuNames() override;

private:
  QM_TDisplayMenuBuilder demography_;  // groups 1 to 8
  QM_TDisplayMenuBuilder aidsImpact_;  // groups 9 to 11, added after them
};

// Installs the display-menu object as the AIDS-impact module's display-menu hook.
void InstallZRDisplays();

// Everything the AIDS-impact module shows: its editors (Edit > AIDS impact) and its Display submenu. Called
// once at start-up, after the demography's displays are installed.
void InstallZRModuleUI();
