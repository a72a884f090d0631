/*
 * Puts the infrastructure display models on screen with Qt. A menu item goes through
 * ISDisplayOpener to ISOpenDisplay, which runs the configuration dialog and, once it is accepted,
 * hands that dialog to a new display page. The page keeps the dialog as its child and reads the
 * settings from its model for every redraw. The widgets hold no settings of their own: user events
 * go to the model, and ShowState copies the model back into the widgets.
 */
#include "modules/healthsystem/infrastructure/displays/is_ds_forms.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/language.h"
#include "ui/dialog_buttons.h"
#include "ui/grid_view.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

// ---------------------------------------------------------------------------------------------------------
// The Display submenu

void ISOpenDisplay(int IndId) {
  plat::qt::GridView::Guarded([IndId] {
    ISMenuClick(IndId, [](int id) {
      // The unique_ptr owns the dialog until it is accepted, so a cancel destroys it here; release
      // then passes it to the page, which makes it its child.
      auto config = std::make_unique<TISCnForm>(id, QApplication::activeWindow());
      if (config->exec() != QDialog::Accepted) return;
      auto* form = new TISDispForm(config.release());
      if (GB_IDisplayPageHost* host = plat::qt::GetDisplayPageHost()) {
        host->AddPage(form);
      } else {
        // Without a pager the page is a window with no parent, so it has to delete itself when
        // closed.
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
      }
    });
  });
}

std::function<void(int IndId)>& ISDisplayOpener() {
  static std::function<void(int)> opener = ISOpenDisplay;
  return opener;
}

// The opener is looked up at each click, so replacing ISDisplayOpener also affects menus that are
// already built.
IS_TDsMenuObject::IS_TDsMenuObject(QMenu* DisplayMenu)
    : builder_(DisplayMenu, ISDisplayMenuGroups, [](int id) { ISDisplayOpener()(id); }) {}

void IS_TDsMenuObject::SetMenuNames() {
  builder_.Rename();
}

void InstallISDisplays() {
  // Starting from the hooks already installed changes the menu hook alone; a fresh structure would
  // drop the others.
  IS_TModuleUIHooks hooks = GetISModuleUIHooks();
  hooks.CreateDisplayMenu = [](void* item) -> std::unique_ptr<IS_IDisplayMenu> {
    return std::make_unique<IS_TDsMenuObject>(static_cast<QMenu*>(item));
  };
  SetISModuleUIHooks(std::move(hooks));
}

// ---------------------------------------------------------------------------------------------------------
// The configuration form

TISCnForm::TISCnForm(int IndId, QWidget* Owner) : QDialog(Owner), config_(IndId) {
  const TISCnModel& c = config_;
  setWindowTitle(ToQString(c.Caption));
  chartTypes_ = QMMakeRadioGroup(this, c.ChartTypes);
  intervals_ = QMMakeRadioGroup(this, c.Intervals);
  chartTableCheckBox_ = new QCheckBox(ToQString(c.ChartTable.Caption), this);
  firstYrComboBox_ = new QComboBox(this);
  finalYrComboBox_ = new QComboBox(this);
  projComboBox_ = new QComboBox(this);
  auto* years = new QFormLayout;
  years->addRow(ToQString(c.FirstYears.Caption), firstYrComboBox_);
  years->addRow(ToQString(c.FinalYears.Caption), finalYrComboBox_);
  years->addRow(ToQString(c.Projections.Caption), projComboBox_);

  auto* left = new QVBoxLayout;
  left->addWidget(chartTypes_.box);
  left->addWidget(chartTableCheckBox_);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addLayout(years);
  right->addWidget(intervals_.box);
  right->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addSpacing(12);
  body->addLayout(right, 1);
  okBtn_ = new QPushButton(ToQString(GetStr(1426)), this);
  cancelBtn_ = new QPushButton(ToQString(GetStr(1427)), this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  plat::qt::AddButtonFoot(layout, this, {okBtn_, cancelBtn_});
  ShowState();

  connect(firstYrComboBox_, &QComboBox::currentIndexChanged, this, [this](int i) {
    // Refilling a box emits this signal too, with index -1 when it is cleared; neither case is a
    // choice by the user.
    if (showing_ || i < 0) return;
    config_.FirstYearChanged(i);
    // The first year limits the final years on offer: with 2010 chosen, that list starts at 2010.
    // The boxes are therefore filled again.
    ShowState();
  });
  connect(finalYrComboBox_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!showing_ && i >= 0) config_.FinalYearChanged(i);
  });
  connect(projComboBox_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!showing_ && i >= 0) config_.ProjectionChanged(i);
  });
  // idClicked comes from clicks and not from setChecked, so the radio groups need no showing_
  // test.
  connect(intervals_.group, &QButtonGroup::idClicked, this, [this](int id) { config_.IntervalClicked(id); });
  connect(chartTypes_.group, &QButtonGroup::idClicked, this, [this](int id) {
    config_.ChartTypeClicked(id);
    ShowState();
  });
  connect(chartTableCheckBox_, &QCheckBox::toggled, this, [this](bool on) {
    if (!showing_) config_.ChartTableClicked(on);
  });
  connect(okBtn_, &QPushButton::clicked, this, &TISCnForm::accept);
  connect(cancelBtn_, &QPushButton::clicked, this, &TISCnForm::reject);
}

void TISCnForm::Fill(QComboBox* box, const QM_TChoiceList& list) {
  box->clear();
  for (const std::string& item : list.Items) box->addItem(ToQString(item));
  box->setCurrentIndex(list.ItemIndex);
}

void TISCnForm::ShowState() {
  // While this flag is set, the boxes' change signals are ignored; otherwise filling them would
  // write half-filled lists' indexes back into the model.
  showing_ = true;
  const TISCnModel& c = config_;
  Fill(firstYrComboBox_, c.FirstYears);
  Fill(finalYrComboBox_, c.FinalYears);
  Fill(projComboBox_, c.Projections);
  QMShowChoice(intervals_, c.Intervals);
  QMShowChoice(chartTypes_, c.ChartTypes);
  chartTableCheckBox_->setChecked(c.ChartTable.Checked);
  chartTableCheckBox_->setVisible(c.ChartTable.Visible);
  showing_ = false;
}

int TISCnForm::Reconfigure() {
  // The options are adjusted before the widgets are filled, so the dialog opens on the adjusted
  // choices.
  config_.AdjustChartOptionsAndSetControls();
  ShowState();
  return exec();
}

void TISCnForm::accept() {
  // The model accepts first, so its settings are ready when exec returns to the caller.
  config_.Accept();
  QDialog::accept();
}

// ---------------------------------------------------------------------------------------------------------
// The display page

TISDispForm::TISDispForm(TISCnForm* ISCnForm, QWidget* parent)
    : ChartTablePage(1536, parent), isCnForm_(ISCnForm) {
  // Passing the window flags keeps the dialog a separate window; setParent with the parent alone
  // would turn it into a widget inside the page.
  isCnForm_->setParent(this, isCnForm_->windowFlags());
  display_ = std::make_unique<TISDisplay>(isCnForm_->Config().indID, Table());
  SetCaption(display_->Caption());
  DisplayIndicator();
  MakePopupMenu();
}

void TISDispForm::DisplayIndicator() {
  plat::qt::GridView::Guarded([&] { display_->DisplayIndicator(isCnForm_->Config()); });
  DesLab()->setWordWrap(true);
  DesLab()->setText(plat::qt::ToQString(display_->Note()));
  ShowView(true, display_->Caption());
}

void TISDispForm::ConfigBtnClick() {
  // A cancelled dialog leaves the drawn table as it is.
  if (isCnForm_->Reconfigure() == QDialog::Accepted) DisplayIndicator();
}

void TISDispForm::Print() {
  plat::qt::GridView::Guarded([&] { display_->Print(); });
}

void TISDispForm::Copy() {
  plat::qt::GridView::Guarded([&] { display_->Copy(); });
}

void TISDispForm::CopyAll() {
  plat::qt::GridView::Guarded([&] { display_->CopyAll(); });
}
