/*
 * Builds the AIDS-impact Display submenu and takes a click on one of its items through
 * calculation, configuration and page display. InstallZRDisplays hooks the menu object into the
 * module, and the object's AIDS-impact items go through ZRDisplayOpener, which starts out as
 * ZROpenDisplay.
 */
#include "modules/aidsimpact/displays/zr_ds_menu.h"

#include <QApplication>
#include <memory>

#include "modules/aidsimpact/displays/core/zr_display_menu.h"
#include "modules/aidsimpact/displays/zr_cn_form.h"
#include "modules/aidsimpact/displays/zr_disp_form.h"
#include "modules/aidsimpact/editors/zr_edit_form.h"
#include "modules/aidsimpact/engine/zr_calc.h"
#include "ui/grid_view.h"
#include "ui/pager.h"

void ZROpenDisplay(int IndId) {
  plat::qt::GridView::Guarded([IndId] {
    if (!ZRCalcDriver(false, 0)) return;
    auto config = std::make_unique<TZrCNForm>(IndId, QApplication::activeWindow());
    if (config->exec() != QDialog::Accepted) return;
    // Until OK the unique_ptr owns the dialog and frees it on Cancel; release() then hands it to
    // the page.
    auto* form = new TZrDispFm(IndId, config.release());
    if (GB_IDisplayPageHost* host = plat::qt::GetDisplayPageHost()) {
      host->AddPage(form);
    } else {
      form->setAttribute(Qt::WA_DeleteOnClose);
      form->show();
    }
  });
}

std::function<void(int IndId)>& ZRDisplayOpener() {
  static std::function<void(int)> opener = ZROpenDisplay;
  return opener;
}

// The lambda asks for the opener at each click, so a replacement set after the menu was built
// still takes effect.
ZR_TDsMenuObject::ZR_TDsMenuObject(QMenu* DisplayMenu)
    : demography_(DisplayMenu, QMAidsImpactDisplayMenuGroups),
      aidsImpact_(DisplayMenu, ZRDisplayMenuGroups, [](int id) { ZRDisplayOpener()(id); }) {}

void ZR_TDsMenuObject::SetMenuNames() {
  demography_.Rename();
  aidsImpact_.Rename();
}

void InstallZRDisplays() {
  // The present hooks are changed and put back whole, so the Edit hook set by InstallZREditors
  // stays.
  ZR_TModuleUIHooks zr = GetZRModuleUIHooks();
  zr.CreateDisplayMenu = [](void* item) -> std::unique_ptr<ZR_IDisplayMenu> {
    return std::make_unique<ZR_TDsMenuObject>(static_cast<QMenu*>(item));
  };
  SetZRModuleUIHooks(std::move(zr));
}

void InstallZRModuleUI() {
  InstallZREditors();
  InstallZRDisplays();
}
