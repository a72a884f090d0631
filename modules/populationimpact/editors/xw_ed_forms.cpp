/*
 * Shows the module's dialogs as thin Qt views over models that hold the data and the rules.
 * Control starts at the hooks installed at the end: one runs the launcher, whose Edit button opens
 * the sector editor modally, and the other runs the dictionary choice. Each dialog copies captions
 * and items out of its model, writes the user's selection back as an item index, then calls the
 * model. Model calls that may raise go through GridView::Guarded, so an error ends as a message
 * instead of escaping a Qt slot.
 */
#include "modules/populationimpact/editors/xw_ed_forms.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>

#include "framework/language.h"
#include "grid/adv_grid.h"
#include "modules/populationimpact/handler/xw_module.h"
#include "modules/populationimpact/sheets/xw_editors.h"
#include "ui/dialog_buttons.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/qt_grid_services.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

// ---- TXweditXwfm
// -------------------------------------------------------------------------------------------------------------

TXweditXwfm::TXweditXwfm(XW_TSectorEditor& Model, QWidget* Owner)
    : TQmSheetEditorForm(Model, Owner), model_(Model) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  // The grid works on the model's own sheet, so the model must outlive this form.
  view_ = NewGridView(model_.XW_KESSOSheet, page);
  layout->addWidget(view_, 1, Qt::AlignLeft | Qt::AlignTop);
  PageControl1->AddPage(page, ToQString(model_.SectorName));
  // One sector, one grid: no tab to choose; the grid's top-left cell names the sector.
  PageControl1->TabBar()->hide();

  OkBtn->setText(ToQString(model_.OkText));
  CancelBtn->setText(ToQString(model_.CancelText));
  DuplicateBtn->setText(ToQString(model_.DuplicateText));
  InterpBtn->setText(ToQString(model_.InterpText));
  SourceBtn->setText(ToQString(model_.SourceText));
  // The notes window is captioned with the sector's name.
  disconnect(SourceBtn, &QPushButton::clicked, this, nullptr);
  // The line above drops the connections from this button to this form, so one click runs only the
  // model's SourceClick.
  connect(SourceBtn, &QPushButton::clicked, this, [this] { Act([this] { model_.SourceClick(); }); });

  // As large as the grid asks for, within the screen (long projections scroll).
  QSize size = sizeHint();
  // Width and height are capped separately: with 1920 x 1080 available, the limits are 1728 and
  // 972.
  if (const QScreen* screen = this->screen()) size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  resize(size);
  view_->setFocus(Qt::OtherFocusReason);
}

bool ShowXweditXwfm(int p, int Sec, QWidget* Owner) {
  bool ok = false;
  // The sheet measures its columns when the model makes it: in the fonts of the desktop.
  plat::qt::InstallQtGridServices();
  GridView::Guarded([&] {
    // The model is declared before the form that refers to it, so it is destroyed after it. If
    // either constructor or the dialog raises, ok stays false, the same result as Cancel.
    XW_TSectorEditor model(p, Sec);
    TXweditXwfm form(model, Owner);
    ok = form.exec() == QDialog::Accepted;
  });
  return ok;
}

// ---- TXWEditFm
// ---------------------------------------------------------------------------------------------------------------

TXWEditFm::TXWEditFm(QWidget* Owner) : QDialog(Owner), model_(std::make_unique<XW_TEditLauncher>()) {
  setWindowTitle(QString());
  SecListBox = new QListWidget(this);
  SecListBox->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
  SecListBox->setMinimumHeight(fontMetrics().height() * 9);
  EditBtn = new QPushButton(ToQString(model_->EditText), this);
  CloseBtn = new QPushButton(ToQString(model_->CloseText), this);
  EditBtn->setDefault(true);
  connect(EditBtn, &QPushButton::clicked, this, &TXWEditFm::EditBtnClick);
  connect(SecListBox, &QListWidget::itemDoubleClicked, this, &TXWEditFm::EditBtnClick);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(EditBtn);
  buttons->addWidget(CloseBtn);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(SecListBox, 1);
  layout->addLayout(buttons);
}

// Defined here because the header only forward-declares the model, and unique_ptr needs the
// complete type to delete it.
TXWEditFm::~TXWEditFm() = default;

// Loading waits until the form is shown, because the caller sets FProj after construction.
void TXWEditFm::showEvent(QShowEvent* event) {
  Activate();
  QDialog::showEvent(event);
}

void TXWEditFm::Activate() {
  GridView::Guarded([this] {
    model_->FProj = FProj;
    model_->Activate();
  });
  setWindowTitle(ToQString(model_->Caption));
  SecListBox->clear();
  for (const XW_TLauncherEntry& e : model_->Entries) SecListBox->addItem(ToQString(e.Name));
  // An ItemIndex of -1 leaves no row current, and the next line then disables Edit.
  SecListBox->setCurrentRow(model_->ItemIndex);
  EditBtn->setEnabled(model_->ItemIndex >= 0);
  SecListBox->setFocus(Qt::OtherFocusReason);
}

void TXWEditFm::EditBtnClick() {
  model_->ItemIndex = SecListBox->currentRow();
  const int sec = model_->SelectedSector();
  // A double-click gets here even while EditBtn is disabled, so sector 0, nothing to edit, is
  // checked as well.
  if (sec == 0) return;
  const bool ok = ShowXweditXwfm(FProj, sec, this);
  // The model hears of Cancel as well as OK, and before Activate reads its entries again.
  GridView::Guarded([&] { model_->EditorClosed(ok); });
  // The launcher is the active window again.
  Activate();
}

// ---- TXwDctForm
// --------------------------------------------------------------------------------------------------------------

TXwDctForm::TXwDctForm(QWidget* Owner) : QDialog(Owner), model_(std::make_unique<XW_TDctChoice>()) {
  setWindowTitle(ToQString(model_->Caption));
  auto* box = new QGroupBox(this);
  auto* radios = new QVBoxLayout(box);
  KesDCTRadioGroup = new QButtonGroup(box);
  for (int i = 0; i < static_cast<int>(model_->Items.size()); ++i) {
    auto* b = new QRadioButton(ToQString(model_->Items[static_cast<size_t>(i)]), box);
    // The button id is the item's index, so checkedId can go straight into ItemIndex when OK is
    // pressed.
    KesDCTRadioGroup->addButton(b, i);
    radios->addWidget(b);
  }
  // An index without a button gives null: nothing is checked, and checkedId returns -1 until the
  // user chooses.
  if (QAbstractButton* b = KesDCTRadioGroup->button(model_->ItemIndex)) b->setChecked(true);
  OkBtn = new QPushButton(ToQString(model_->OkText), this);
  CancelBtn = new QPushButton(ToQString(model_->CancelText), this);
  connect(OkBtn, &QPushButton::clicked, this, &TXwDctForm::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &TXwDctForm::reject);
  // The dictionaries' limits and formats are ours, not a country's: say so where the choice is made.
  auto* illustrative = new QLabel(ToQString(GetStr(4937)), this);
  illustrative->setWordWrap(true);
  illustrative->setEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  layout->addWidget(illustrative);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
}

TXwDctForm::~TXwDctForm() = default;

// The base accept runs outside the guard, so the dialog closes as Accepted even after a load error
// was shown; the result alone does not prove that a new dictionary was loaded.
void TXwDctForm::accept() {
  model_->ItemIndex = KesDCTRadioGroup->checkedId();
  GridView::Guarded([this] { model_->Accept(); });
  QDialog::accept();
}

// ---- Hooks
// -------------------------------------------------------------------------------------------------------------------

void InstallXWEditors() {
  // Starts from the hooks already set, since the whole set is written back below and an empty one
  // would clear the others.
  XW_TModuleUIHooks hooks = GetXWModuleUIHooks();
  hooks.ShowEditor = [](int p) {
    TXWEditFm form(QApplication::activeWindow());
    // Must come before exec: showing the form passes FProj to the model.
    form.FProj = p;
    form.exec();
  };
  hooks.ShowDctChoice = [] {
    TXwDctForm form(QApplication::activeWindow());
    form.exec();
  };
  SetXWModuleUIHooks(std::move(hooks));
}
