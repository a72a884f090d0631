/*
 * Fills a QMenu with one action or separator for each entry of CSDisplayMenuItems and sends an
 * action's trigger through the replaceable opener, by default CSMenuClick. That either exports one
 * projection or calculates, asks for the configuration and docks a display window. The actions are
 * kept in table order, separators included, so captions can be rewritten by position later.
 * InstallCSDisplays hands the module a factory for the menu object.
 */
#include "modules/childsurvival/displays/cs_ds_menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <memory>

#include "framework/dialogs.h"
#include "modules/childsurvival/displays/core/cs_display_menu.h"
#include "modules/childsurvival/displays/cs_cn_form.h"
#include "modules/childsurvival/displays/cs_disp_form.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/childsurvival/handler/cs_calc_driver.h"
#include "modules/childsurvival/handler/cs_export.h"
#include "ui/grid_view.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

namespace {

// A caption shown as it is: "&" is no mnemonic.
QString MenuText(const std::string& caption) {
  return plat::qt::ToQString(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

void CSMenuClick(int IndId) {
  plat::qt::GridView::Guarded([IndId] {
    if (IndId == CS_ExportIndicator) {
      int p = 0;
      if (SelectProjection(false, p)) CSExportResultsToXLS(p);
      return;
    }
    if (!CSCalcLivesSaved(false, 0) || CSCountProjections() == 0) return;
    auto config = std::make_unique<TCSCNForm>(IndId, QApplication::activeWindow());
    if (config->exec() != QDialog::Accepted) return;
    // The window takes the dialog over, hence release; on Cancel the unique_ptr still holds it and
    // frees it.
    auto* form = new TCSDispFm(nullptr, false, config.release());
    if (GB_IDisplayPageHost* host = plat::qt::GetDisplayPageHost()) {
      host->AddPage(form);
    } else {
      // Without a pager the window has no owner, so closing must delete it.
      form->setAttribute(Qt::WA_DeleteOnClose);
      form->show();
    }
  });
}

std::function<void(int IndId)>& CSDisplayOpener() {
  static std::function<void(int)> opener = CSMenuClick;
  return opener;
}

CS_TDsMenuObject::CS_TDsMenuObject(QMenu* Menu) : displayMenu_(Menu) {
  if (!displayMenu_) return;
  for (const CS_TDisplayMenuItem& item : CSDisplayMenuItems()) {
    if (item.IsSeparator()) {
      items_.push_back(displayMenu_->addSeparator());
      continue;
    }
    QAction* a = displayMenu_->addAction(MenuText(item.Caption));
    a->setData(item.IndId);
    // The opener is looked up at the trigger, so one replaced after the menu was built still takes
    // effect.
    connect(a, &QAction::triggered, this, [id = item.IndId] { CSDisplayOpener()(id); });
    items_.push_back(a);
  }
}

CS_TDsMenuObject::~CS_TDsMenuObject() {
  // If the menu died first, its child actions went with it and items_ dangles.
  if (!displayMenu_) return;
  for (QAction* a : items_) {
    displayMenu_->removeAction(a);
    delete a;
  }
}

void CS_TDsMenuObject::SetMenuNames() {
  const std::vector<CS_TDisplayMenuItem> items = CSDisplayMenuItems();
  for (size_t k = 0; k < items.size() && k < items_.size(); ++k)
    if (!items[k].IsSeparator()) items_[k]->setText(MenuText(items[k].Caption));
}

void InstallCSDisplays() {
  CS_TModuleUIHooks cs = GetCSModuleUIHooks();
  cs.CreateDisplayMenu = [](void* item) -> std::unique_ptr<CS_IDisplayMenu> {
    return std::make_unique<CS_TDsMenuObject>(static_cast<QMenu*>(item));
  };
  SetCSModuleUIHooks(std::move(cs));
}
