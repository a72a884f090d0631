/*
 * Leads from a menu item to an open display page. The menu builder's items call VKDisplayOpener,
 * by default VKOpenDisplay, which checks for data, has the results calculated, runs the dialog and
 * hands it to a new page.
 */
#include "modules/familyplanning/displays/vk_ds_menu.h"

#include <QApplication>
#include <memory>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "modules/familyplanning/displays/core/vk_display_config.h"
#include "modules/familyplanning/displays/core/vk_display_menu.h"
#include "modules/familyplanning/displays/vk_cn_form.h"
#include "modules/familyplanning/displays/vk_disp_form.h"
#include "modules/familyplanning/engine/vk_calc.h"
#include "ui/grid_view.h"
#include "ui/pager.h"

void VKOpenDisplay(int IndId) {
  plat::qt::GridView::Guarded([IndId] {
    // Nothing to show while no open projection has a method with a source of supply. One that has shows its
    // values whatever projection is first.
    if (!VKSomethingToDisplay()) {
      GBMessageDlg(GetStr(785), GetStr(1360), GB_mkOk);
      return;
    }
    if (!VKCalcDriver(false, 0)) return;
    auto config = std::make_unique<TVkcnform>(IndId, QApplication::activeWindow());
    if (config->exec() != QDialog::Accepted) return;
    // Until here the unique_ptr frees the dialog on Cancel; the page's constructor then becomes
    // its owner by reparenting it.
    auto* form = new TVkDispform(IndId, config.release());
    if (GB_IDisplayPageHost* host = plat::qt::GetDisplayPageHost()) {
      host->AddPage(form);
    } else {
      // Without a host the page is a window of its own that nobody else owns, so closing it must
      // free it.
      form->setAttribute(Qt::WA_DeleteOnClose);
      form->show();
    }
  });
}

// Returns a reference so that the opener can be replaced by assignment. Menu items ask for it at
// each click, so a replacement also reaches menus already built.
std::function<void(int IndId)>& VKDisplayOpener() {
  static std::function<void(int)> opener = VKOpenDisplay;
  return opener;
}

Vk_TDsMenuObject::Vk_TDsMenuObject(QMenu* DisplayMenu)
    : builder_(DisplayMenu, VKDisplayMenuGroups, [](int id) { VKDisplayOpener()(id); }) {}

void Vk_TDsMenuObject::SetMenuNames() {
  builder_.Rename();
}

void InstallVKDisplays() {
  VK_TModuleUIHooks hooks = GetVKModuleUIHooks();
  hooks.CreateDisplayMenu = [](void* item) -> std::unique_ptr<VK_IDisplayMenu> {
    return std::make_unique<Vk_TDsMenuObject>(static_cast<QMenu*>(item));
  };
  SetVKModuleUIHooks(std::move(hooks));
}
