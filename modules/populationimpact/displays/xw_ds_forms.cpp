/*
 * Connects the population-impact display models to Qt, from the menu click to the finished window.
 * A menu item's id is split into sector and indicator and passed to XWDisplayOpener, by default
 * XWMenuClick, which runs the configuration dialog and hands the accepted dialog to a new display
 * window. The dialog fills its widgets from config_ and copies them back in accept; the window
 * reads that same config_ each time it builds its display. The window keeps the dialog, so
 * Configure can show it again and redraw from the new choices.
 */
#include "modules/populationimpact/displays/xw_ds_forms.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/language.h"
#include "modules/demography/displays/qm_ds_menu.h"
#include "modules/populationimpact/data/xw_dct.h"
#include "modules/populationimpact/displays/core/xw_display_menu.h"
#include "modules/populationimpact/editors/xw_ed_forms.h"
#include "modules/populationimpact/engine/xw_links.h"
#include "ui/dialog_buttons.h"
#include "ui/display_page_parts.h"
#include "ui/grid_view.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

// ---- TXWCNForm
// ---------------------------------------------------------------------------------------------------------------

TXWCNForm::TXWCNForm(int Sec, int Ind, QWidget* Owner) : QDialog(Owner), config_(Sec, Ind) {
  const XW_TDisplayConfig& c = config_;
  setWindowTitle(ToQString(c.Caption));
  chartTypes_ = QMMakeRadioGroup(this, c.ChartTypes);
  intervals_ = QMMakeRadioGroup(this, c.Intervals);

  firstYrLab_ = new QLabel(ToQString(c.FirstYears.Caption), this);
  finalYrLab_ = new QLabel(ToQString(c.FinalYears.Caption), this);
  firstYrComboBox_ = new QComboBox(this);
  finalYrComboBox_ = new QComboBox(this);
  firstYrLab_->setBuddy(firstYrComboBox_);
  finalYrLab_->setBuddy(finalYrComboBox_);
  // The years are filled in before the signals are connected below, so this first fill cannot
  // reach SelectFirstYear.
  ShowYears();
  scaleTabCheckBox_ = new QCheckBox(ToQString(c.ScaleValues.Caption), this);
  scaleTabCheckBox_->setChecked(c.ScaleValues.Checked);
  chartTableCheckBox_ = new QCheckBox(ToQString(c.ChartTable.Caption), this);
  chartTableCheckBox_->setChecked(c.ChartTable.Checked);

  auto* years = new QGridLayout;
  years->addWidget(firstYrLab_, 0, 0);
  years->addWidget(firstYrComboBox_, 0, 1);
  years->addWidget(finalYrLab_, 1, 0);
  years->addWidget(finalYrComboBox_, 1, 1);
  years->setColumnStretch(2, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(intervals_.box);
  right->addLayout(years);
  right->addSpacing(fontMetrics().height() / 2);
  right->addWidget(scaleTabCheckBox_);
  right->addWidget(chartTableCheckBox_);
  right->addStretch(1);
  auto* left = new QVBoxLayout;
  left->addWidget(chartTypes_.box);
  left->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addSpacing(12);
  body->addLayout(right, 1);
  okBtn_ = new QPushButton(ToQString(c.OkText), this);
  cancelBtn_ = new QPushButton(ToQString(c.CancelText), this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  plat::qt::AddButtonFoot(layout, this, {okBtn_, cancelBtn_});
  // Needs both check boxes to exist. The enabled states were already worked out when config_ was
  // constructed.
  ShowChartTypeState();

  // idClicked reports clicks and not checks set by code. The model decides which boxes the chosen
  // type allows, and the widgets then follow it.
  connect(chartTypes_.group, &QButtonGroup::idClicked, this, [this](int id) {
    config_.SelectChartType(id);
    ShowChartTypeState();
  });
  // currentIndexChanged also fires when code changes the index, which is why ShowYears blocks it
  // during a refill.
  connect(firstYrComboBox_, &QComboBox::currentIndexChanged, this, [this](int item) {
    // The final-year list keeps the year chosen in it as the widget shows it.
    config_.FinalYears.ItemIndex = finalYrComboBox_->currentIndex();
    config_.SelectFirstYear(item);
    ShowFinalYears();
  });
  connect(okBtn_, &QPushButton::clicked, this, &TXWCNForm::accept);
  connect(cancelBtn_, &QPushButton::clicked, this, &TXWCNForm::reject);
}

void TXWCNForm::ShowChartTypeState() {
  scaleTabCheckBox_->setEnabled(config_.ScaleValues.Enabled);
  chartTableCheckBox_->setEnabled(config_.ChartTable.Enabled);
}

void TXWCNForm::ShowYears() {
  {
    // Unblocked, clear() would run the handler above, which copies the final-year box's old index
    // over the one the model has just worked out.
    const QSignalBlocker block(firstYrComboBox_);
    firstYrComboBox_->clear();
    for (const std::string& y : config_.FirstYears.Items) firstYrComboBox_->addItem(ToQString(y));
    firstYrComboBox_->setCurrentIndex(config_.FirstYears.ItemIndex);
  }
  ShowFinalYears();
}

// The whole model is copied before the years are refreshed, because OfferYearsNow and the
// selection handlers change config_ while the dialog is still open. On OK, accept has already put
// the new choices into config_ by the time exec returns.
int TXWCNForm::Reconfigure() {
  // Cancel leaves the page the choices it was drawn with.
  const XW_TDisplayConfig shown = config_;
  GridView::Guarded([this] { config_.OfferYearsNow(); });
  ShowYears();
  const int result = exec();
  if (result != QDialog::Accepted) config_ = shown;
  return result;
}

void TXWCNForm::ShowFinalYears() {
  const QSignalBlocker block(finalYrComboBox_);
  finalYrComboBox_->clear();
  for (const std::string& y : config_.FinalYears.Items) finalYrComboBox_->addItem(ToQString(y));
  // Qt selects the first item when a combo box is filled from empty, so the model's index is set
  // after the items. An index of -1 shows no selection.
  finalYrComboBox_->setCurrentIndex(config_.FinalYears.ItemIndex);
}

void TXWCNForm::ReadWidgets() {
  XW_TDisplayConfig& c = config_;
  // The button ids serve as item positions. checkedId gives -1 when nothing is checked, which
  // ReadOptions treats as item 0.
  c.ChartTypes.ItemIndex = chartTypes_.group->checkedId();
  c.Intervals.ItemIndex = intervals_.group->checkedId();
  c.FirstYears.ItemIndex = firstYrComboBox_->currentIndex();
  c.FinalYears.ItemIndex = finalYrComboBox_->currentIndex();
  c.ScaleValues.Checked = scaleTabCheckBox_->isChecked();
  c.ChartTable.Checked = chartTableCheckBox_->isChecked();
}

void TXWCNForm::accept() {
  // The widgets are read first because config_.Accept sees only the model. QDialog::accept comes
  // last, as it ends exec() and lets the caller go on to use the configuration.
  ReadWidgets();
  GridView::Guarded([this] { config_.Accept(); });
  QDialog::accept();
}

// ---- TXWDispFm
// ---------------------------------------------------------------------------------------------------------------

TXWDispFm::TXWDispFm(TXWCNForm* ConfigForm, int Sec, int Ind, QWidget* parent)
    : ChartTablePage(1536, parent), xwCNForm_(ConfigForm) {
  // The dialog is the window's from now on, shown over it by the Configure button.
  xwCNForm_->setParent(this, xwCNForm_->windowFlags());
  // The description label names the inputs the indicator needs that are not entered (else it is empty).
  DesLab()->setWordWrap(true);
  // The display draws into the chart and table of the base page, so it has to exist before
  // BuildDisplay runs.
  display_ = std::make_unique<XW_TDisplay>(Sec, Ind, Chart(), Table());
  built_ = BuildDisplay();
  MakePopupMenu();
}

// Builds from the dialog's current choices and answers whether that worked. ok starts as false and
// is set only by the display's own answer; on failure the view, caption and note stay as they
// were.
bool TXWDispFm::BuildDisplay() {
  bool ok = false;
  const XW_TDisplayConfig& c = xwCNForm_->Config();
  GridView::Guarded([&] { ok = display_->BuildDisplay(c.IndId, XWDisplayChoice(c)); });
  if (ok) {
    ShowView(display_->View() == XW_TDisplayView::Table, display_->Caption());
    DesLab()->setText(plat::qt::ToQString(display_->Note()));
  }
  return ok;
}

void TXWDispFm::ConfigBtnClick() {
  if (xwCNForm_->Reconfigure() == QDialog::Accepted) Redraw();
}

// Unlike DrawAgain, which keeps the page after a failed build, this takes the window away: through
// the pager when there is one, else by deleteLater, since the click that led here may still be
// running in this object.
void TXWDispFm::Redraw() {
  built_ = BuildDisplay();
  if (built_) return;
  // The sector calculation failed (its message shown): the window goes, once this click is handled.
  if (GB_IDisplayPageHost* host = plat::qt::GetDisplayPageHost())
    host->ClosePage(this);
  else
    deleteLater();
}

void TXWDispFm::Print() {
  GridView::Guarded([&] { display_->Print(); });
}

void TXWDispFm::Copy() {
  GridView::Guarded([&] { display_->Copy(); });
}

void TXWDispFm::CopyAll() {
  GridView::Guarded([&] { display_->CopyAll(); });
}

// ---- The menu
// ----------------------------------------------------------------------------------------------------------------

void XWMenuClick(int Sec, int Ind) {
  GridView::Guarded([Sec, Ind] {
    // The demography results come first, so the user is not asked to configure a display that
    // cannot be calculated.
    if (!XWDemogCalc()) return;
    // The item names an indicator of the dictionary the menu was built from, which is the one loaded.
    if (!XWDctLoaded() || Sec < 1 || Sec > GetXWNumSecs() || Ind < 1 || Ind > GetXWSecRec(Sec).NumInds)
      return;
    // The unique_ptr frees the dialog on Cancel. After OK, release() hands it to the window, which
    // becomes its Qt parent.
    auto config = std::make_unique<TXWCNForm>(Sec, Ind, QApplication::activeWindow());
    if (config->exec() != QDialog::Accepted) return;
    auto form = std::make_unique<TXWDispFm>(config.release(), Sec, Ind);
    // Leaving here destroys the window and, as its child, the dialog.
    if (!form->Built()) return;
    if (GB_IDisplayPageHost* host = plat::qt::GetDisplayPageHost()) {
      host->AddPage(form.release());
    } else {
      // Without a pager nothing else owns the window once it is released, so it deletes itself on
      // closing.
      form->setAttribute(Qt::WA_DeleteOnClose);
      form.release()->show();
    }
  });
}

std::function<void(int Sec, int Ind)>& XWDisplayOpener() {
  // Returned by reference, so an assignment replaces the opener. Menu items look it up at each
  // click, so menus already built follow the change.
  static std::function<void(int, int)> opener = XWMenuClick;
  return opener;
}

namespace {

std::unique_ptr<QM_TDisplayMenuBuilder> BuildMenu(QMenu* menu) {
  return std::make_unique<QM_TDisplayMenuBuilder>(menu, XWDisplayMenuGroups, [](int id) {
    int sec = 0, ind = 0;
    XWDisplayItemOf(id, sec, ind);
    // XWDisplayItemOf clears both numbers for an id that names no indicator, so testing the sector
    // is enough.
    if (sec != 0) XWDisplayOpener()(sec, ind);
  });
}

}  // namespace

XW_TDsMenuObject::XW_TDsMenuObject(QMenu* DisplayMenu) : builder_(BuildMenu(DisplayMenu)) {}

// Defined here because the header only forward-declares QM_TDisplayMenuBuilder, and the unique_ptr
// needs the complete type to delete it.
XW_TDsMenuObject::~XW_TDsMenuObject() = default;

QMenu* XW_TDsMenuObject::DisplayMenu() const {
  return builder_->Menu();
}

void XW_TDsMenuObject::SetMenuNames() {
  builder_->Rename();
}

void XW_TDsMenuObject::RebuildMenu() {
  // The old items go first; a menu that is gone gets none.
  QMenu* menu = builder_->Menu();
  // Without this reset, BuildMenu would add the new items while the old ones were still in the
  // menu, as the assignment destroys the old builder only afterwards.
  builder_.reset();
  builder_ = BuildMenu(menu);
}

void InstallXWDisplays() {
  // The current hooks are read, one is replaced and the set is written back, so hooks installed
  // earlier survive.
  XW_TModuleUIHooks hooks = GetXWModuleUIHooks();
  // The untyped item must point to a QMenu, as the cast does not check it.
  hooks.CreateDisplayMenu = [](void* item) -> std::unique_ptr<XW_IDisplayMenu> {
    return std::make_unique<XW_TDsMenuObject>(static_cast<QMenu*>(item));
  };
  SetXWModuleUIHooks(std::move(hooks));
}

void InstallXWForms() {
  InstallXWEditors();
  InstallXWDisplays();
}
