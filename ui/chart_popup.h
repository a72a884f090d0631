#pragma once
// Pop-up menus of the displays: a menu model (GB_TPopupMenu) shown as a QMenu, and the display pop-up
// menu TGBDsPopUpMenu, which floats a display page out of the main window's pager or docks it back, and
// closes it. Its two items are also copied to the end of the menus of the page's table and chart.

#include <QIcon>
#include <QObject>
#include <QPoint>

#include "grid/chart_data.h"
#include "ui/popup_menu.h"

class QMenu;
class QWidget;

namespace plat::qt {

class TGBDsPopUpMenu : public QObject {
  Q_OBJECT
public:
  // F: the display form; AG: its table and SC: its chart, each may be nil. Free this menu before them.
  TGBDsPopUpMenu(QWidget* F, GB_IFormMenuClient* AG, GB_IFormMenuClient* SC);
  ~TGBDsPopUpMenu() override;

  GB_TPopupMenu PopupMenu;  // 0 float or dock, 1 close
  GB_TPopupItem& FloatDockMenu() { return PopupMenu[0]; }
  QWidget* form;
  GB_IFormMenuClient* TabSheet;
  GB_IFormMenuClient* STDChart;

  void FloatDockMenuClick();
  void CloseClick();
  void SetMenuCaptions();

private:
  void RebuildClientMenus();
};

}  // namespace plat::qt
