/*
 * Gives a display form a context menu of two items, one to float or dock it and one to close it,
 * and hands the same items to the form's table and chart. A float or dock click goes through the
 * page host; the captions are then set from the form's new state and handed out again.
 */
#include "ui/chart_popup.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QWidget>

#include "framework/language.h"
#include "framework/settings.h"
#include "ui/display_page.h"
#include "ui/image_list.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

namespace plat::qt {

TGBDsPopUpMenu::TGBDsPopUpMenu(QWidget* F, GB_IFormMenuClient* AG, GB_IFormMenuClient* SC)
    : QObject(F), form(F), TabSheet(AG), STDChart(SC) {
  // The items may outlive this menu in copies on other menus: they call it only while it exists.
  QPointer<TGBDsPopUpMenu> self(this);
  PopupMenu.resize(2);
  PopupMenu[0].Caption = GetStr(3515);
  PopupMenu[0].ImageIndex = 23;
  PopupMenu[0].OnClick = [self] {
    if (self) self->FloatDockMenuClick();
  };
  PopupMenu[1].Caption = GetStr(1431);
  PopupMenu[1].ImageIndex = 1;
  PopupMenu[1].OnClick = [self] {
    if (self) self->CloseClick();
  };
  form->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(form, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { ExecPopupMenu(PopupMenu, form->mapToGlobal(pos), form); });
  RebuildClientMenus();
}

TGBDsPopUpMenu::~TGBDsPopUpMenu() {
  // Withdraws the items while both clients still exist; a null client is skipped.
  if (TabSheet) TabSheet->SetFormMenuItems(nullptr);
  if (STDChart) STDChart->SetFormMenuItems(nullptr);
}

void TGBDsPopUpMenu::RebuildClientMenus() {
  if (TabSheet) TabSheet->SetFormMenuItems(&PopupMenu);
  if (STDChart) STDChart->SetFormMenuItems(&PopupMenu);
}

void TGBDsPopUpMenu::FloatDockMenuClick() {
  GB_IDisplayPageHost* host = GetDisplayPageHost();
  // Without a host the page stays put and the captions are left alone.
  if (!host) return;
  if (host->IsFloating(form))
    host->DockPage(form);
  else
    host->FloatPage(form);
  SetMenuCaptions();
}

void TGBDsPopUpMenu::CloseClick() {
  form->close();
}

void TGBDsPopUpMenu::SetMenuCaptions() {
  // Read from the form after the host has moved it: a top-level window gets text 3516 and image
  // 24, otherwise 3515 and 23.
  const bool floating = form->isWindow();
  FloatDockMenu().Caption = GetStr(floating ? 3516 : 3515);
  FloatDockMenu().ImageIndex = floating ? 24 : 23;
  RebuildClientMenus();
}

}  // namespace plat::qt
