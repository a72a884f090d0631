/*
 * Builds the display menus and opens the display whose item is chosen. A click runs the opener, by
 * default QMOpenDisplay, which calculates, shows the configuration dialog and puts a new page in
 * the pager or in a window of its own. QM_TDisplayMenuBuilder does the building, renaming and
 * removal for both menu objects, which differ only in the function that supplies their groups.
 * InstallQMDisplays places factories for these objects in the two modules' hooks.
 */
#include "modules/demography/displays/qm_ds_menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "modules/demography/displays/qm_cn_form.h"
#include "modules/demography/displays/qm_disp_form.h"
#include "modules/demography/module/qm_calc.h"
#include "ui/grid_view.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

namespace {

// A caption shown as it is: "&" is no mnemonic.
QString MenuText(const std::string& caption) {
  // Qt draws "&&" as one "&", so "A & B" is passed as "A && B".
  return plat::qt::ToQString(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

void QMOpenDisplay(int IndId) {
  plat::qt::GridView::Guarded([IndId] {
    if (!QMCalcDriver(false, 0)) return;
    // Until release() below the unique_ptr owns the dialog, so leaving early for lack of years or
    // after Cancel deletes it.
    auto config = std::make_unique<TQmCNForm>(IndId, QApplication::activeWindow());
    if (!config->Config().HasYears()) {
      QM_TDisplayConfig::ShowNoYears();
      return;
    }
    if (config->exec() != QDialog::Accepted) return;
    // Ownership moves to the page, whose constructor makes the dialog its child.
    auto* form = new TQmDispForm(IndId, config.release());
    if (GB_IDisplayPageHost* host = plat::qt::GetDisplayPageHost()) {
      host->AddPage(form);
    } else {
      // Without a host the page is a window without a parent, so it has to delete itself when
      // closed.
      form->setAttribute(Qt::WA_DeleteOnClose);
      form->show();
    }
  });
}

// Returns a reference to the one stored function, so that assigning to the result replaces the
// opener for later clicks.
std::function<void(int IndId)>& QMDisplayOpener() {
  static std::function<void(int)> opener = QMOpenDisplay;
  return opener;
}

QM_TDisplayMenuBuilder::QM_TDisplayMenuBuilder(QMenu* menu,
                                               std::function<std::vector<QM_TDisplayMenuGroup>()> groups,
                                               std::function<void(int IndId)> open)
    : menu_(menu), groups_(std::move(groups)) {
  // The opener is looked up at the click, not when the menu is built, so a replacement also works
  // for menus that already exist.
  if (!open) open = [](int id) { QMDisplayOpener()(id); };
  if (!menu_) return;
  for (const QM_TDisplayMenuGroup& g : groups_()) {
    QMenu* sub = menu_->addMenu(MenuText(g.Caption));
    // Only the entries of the outer menu are recorded; the items inside a group go with its
    // submenu.
    added_.push_back(sub->menuAction());
    for (const QM_TDisplayMenuItem& item : g.Items) {
      if (item.IsSeparator()) {
        // Separators take up a position among the submenu's actions just as they do in g.Items,
        // and Rename relies on this.
        sub->addSeparator();
        continue;
      }
      QAction* a = sub->addAction(MenuText(item.Caption));
      a->setData(item.IndId);
      connect(a, &QAction::triggered, this, [open, id = item.IndId] { open(id); });
    }
    if (g.SeparatorAfter) added_.push_back(menu_->addSeparator());
  }
}

QM_TDisplayMenuBuilder::~QM_TDisplayMenuBuilder() {
  // The QPointer is null once the menu has been destroyed; the recorded actions went with it and
  // must not be touched.
  if (!menu_) return;
  for (QAction* a : added_) {
    menu_->removeAction(a);
    // A group's submenu goes with its action's menu; a separator is the menu's own action.
    if (QMenu* sub = a->menu())
      delete sub;
    else
      delete a;
  }
}

// Fetches the groups again and matches them to the existing entries by position, so the groups
// function has to return the same order and structure as when the menu was built.
void QM_TDisplayMenuBuilder::Rename() {
  if (!menu_) return;
  const std::vector<QM_TDisplayMenuGroup> groups = groups_();
  size_t k = 0;
  for (const QM_TDisplayMenuGroup& g : groups) {
    while (k < added_.size() && added_[k]->isSeparator()) ++k;
    if (k >= added_.size()) return;
    QAction* groupAction = added_[k++];
    groupAction->setText(MenuText(g.Caption));
    const QList<QAction*> items = groupAction->menu()->actions();
    // Stops at the shorter of the two lists. With items A, separator, B the actions are 0, 1 and
    // 2: position 1 is passed over and B's caption goes to action 2.
    for (qsizetype j = 0; j < items.size() && j < static_cast<qsizetype>(g.Items.size()); ++j)
      if (!g.Items[static_cast<size_t>(j)].IsSeparator())
        items[j]->setText(MenuText(g.Items[static_cast<size_t>(j)].Caption));
  }
}

Qm_TDsMenuObject::Qm_TDsMenuObject(QMenu* DisplayMenu) : builder_(DisplayMenu, QMDisplayMenuGroups) {}

void Qm_TDsMenuObject::SetMenuNames() {
  builder_.Rename();
}

QM_TAidsImpactDsMenu::QM_TAidsImpactDsMenu(QMenu* DisplayMenu)
    : builder_(DisplayMenu, QMAidsImpactDisplayMenuGroups) {}

void QM_TAidsImpactDsMenu::SetMenuNames() {
  builder_.Rename();
}

void InstallQMDisplays() {
  // The current hooks are read, one field is changed and the set is stored again, which keeps the
  // other hooks.
  QM_TModuleUIHooks qm = GetQMModuleUIHooks();
  // The untyped item must point to a QMenu, as the cast does not check it.
  qm.CreateDisplayMenu = [](void* item) -> std::unique_ptr<QM_IDisplayMenu> {
    return std::make_unique<Qm_TDsMenuObject>(static_cast<QMenu*>(item));
  };
  SetQMModuleUIHooks(std::move(qm));
  ZR_TModuleUIHooks zr = GetZRModuleUIHooks();
  // A factory that is already present is left in place.
  if (!zr.CreateDisplayMenu)
    zr.CreateDisplayMenu = [](void* item) -> std::unique_ptr<ZR_IDisplayMenu> {
      return std::make_unique<QM_TAidsImpactDsMenu>(static_cast<QMenu*>(item));
    };
  SetZRModuleUIHooks(std::move(zr));
}
