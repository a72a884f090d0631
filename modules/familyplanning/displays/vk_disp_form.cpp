/*
 * Draws an indicator into the page's chart and table models with the choices held by the
 * configuration dialog. DisplayIndicator serves the first drawing, Configure and Redraw alike: it
 * draws first, then takes the view, caption and note from the display.
 */
#include "modules/familyplanning/displays/vk_disp_form.h"

#include <QLabel>

#include "framework/language.h"
#include "modules/familyplanning/displays/vk_cn_form.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

// The dialog's window flags are passed on with the new parent, since setParent with a parent alone
// would turn it into a child embedded in the page.
TVkDispform::TVkDispform(int IndId, TVkcnform* VKCnForm, QWidget* parent)
    : ChartTablePage(728, parent), vkCnForm_(VKCnForm) {
  // The dialog is the page's from now on, shown over it by the Configure button.
  vkCnForm_->setParent(this, vkCnForm_->windowFlags());
  DesLab()->setWordWrap(true);
  display_ = std::make_unique<VK_TDisplay>(IndId, Chart(), Table());
  SetCaption(display_->Caption());
  DisplayIndicator();
  MakePopupMenu();
}

void TVkDispform::DisplayIndicator() {
  plat::qt::GridView::Guarded([&] { display_->Draw(vkCnForm_->Config()); });
  ShowView(display_->View() == VK_TDisplayView::Table, display_->Caption());
  DesLab()->setText(plat::qt::ToQString(display_->Note()));
}

void TVkDispform::ConfigBtnClick() {
  if (vkCnForm_->exec() == QDialog::Accepted) DisplayIndicator();
}

void TVkDispform::Print() {
  plat::qt::GridView::Guarded([&] { display_->Print(); });
}

void TVkDispform::Copy() {
  plat::qt::GridView::Guarded([&] { display_->Copy(); });
}

void TVkDispform::CopyAll() {
  plat::qt::GridView::Guarded([&] { display_->CopyAll(); });
}
