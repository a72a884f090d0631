/*
 * Runs the modal scenario-generator dialog: a grid of the model beside a panel with the project
 * files, scenario name, years, folder and flat-line box. The button handlers share one pattern:
 * TakeTexts() copies the typed fields into the model, the model acts, and where it may have
 * changed the fields, ShowModel() writes everything back. Skipping the first step would lose what
 * was typed. ProcessBtn is enabled by the model's own answer, asked again whenever the name,
 * folder or whole form is updated.
 */
#include "modules/childsurvival/editors/cs_sg_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

#include "framework/language.h"
#include "framework/text_routines.h"
#include "framework/settings.h"
#include "ui/dialog_buttons.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/qt_grid_services.h"
#include "ui/qt_text.h"

using plat::qt::FromQString;
using plat::qt::GridView;
using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

// Runs an action with the hourglass, which goes however the action ends.
void Busy(const std::function<void()>& action) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Override cursors are stacked, so each one set must be restored exactly once; the destructor
  // does this on a return as well as on a throw.
  struct Restore {
    ~Restore() { QApplication::restoreOverrideCursor(); }
  } restore;
  GridView::Guarded(action);
}

}  // namespace

TCSsgZuRNForm::TCSsgZuRNForm(CS_TScenarioGenerator& Model, QWidget* Owner) : QDialog(Owner), model_(Model) {
  // A title bar would show the accelerator mark as a plain character, so it is removed.
  setWindowTitle(ToQString(WithoutAccelerator(model_.Caption)));
  setSizeGripEnabled(true);
  SGZuRNSheet = new GridView(model_.Grid, this);

  auto* panel = new QWidget(this);
  SelProjLbl = new QLabel(Text(1106), panel);
  FnListBox = new QListWidget(panel);
  FnListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // As the list's label, it passes its shortcut key on to the list; the labels below do the same
  // for their fields.
  SelProjLbl->setBuddy(FnListBox);
  AddPrjBtn = new QPushButton(Text(1430), panel);
  RmvPrjBtn = new QPushButton(Text(1433), panel);
  ScenNameLbl = new QLabel(Text(1103), panel);
  SNEdit = new QLineEdit(panel);
  SNEdit->setMaxLength(255);
  TargetYearLbl = new QLabel(Text(1797), panel);
  TargetYearEdit = new QLineEdit(panel);
  IntervYearLbl = new QLabel(Text(2145), panel);
  IntervYearEdit = new QLineEdit(panel);
  for (QLineEdit* e : {TargetYearEdit, IntervYearEdit}) {
    // Lets through up to four digits, so an empty field or an unfinished "20" is accepted too; the
    // model receives the text as it stands.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), e));
    // Room for five digits and a margin, one digit more than can be typed: with digits 7 wide this
    // is 35 + 16 = 51.
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
  }
  chooseDirLab = new QLabel(Text(2169), panel);
  chooseDirEdit = new QLineEdit(panel);
  chooseDirEdit->setReadOnly(true);
  chooseDirBtn = new QPushButton(QStringLiteral("..."), panel);
  chooseDirBtn->setToolTip(ToQString(GetStr(5055)));
  FlatlineUncheckedCB = new QCheckBox(Text(2172), panel);
  FlatlineUncheckedNoteLab = new QLabel(Text(2173), panel);
  FlatlineUncheckedNoteLab->setWordWrap(true);
  ScenNameLbl->setBuddy(SNEdit);
  TargetYearLbl->setBuddy(TargetYearEdit);
  IntervYearLbl->setBuddy(IntervYearEdit);
  // The folder field is read-only, so the label leads to the button that changes it.
  chooseDirLab->setBuddy(chooseDirBtn);

  auto* listButtons = new QHBoxLayout;
  listButtons->addWidget(AddPrjBtn);
  listButtons->addWidget(RmvPrjBtn);
  listButtons->addStretch(1);
  auto* dir = new QHBoxLayout;
  dir->addWidget(chooseDirEdit, 1);
  dir->addWidget(chooseDirBtn);
  auto* fields = new QFormLayout;
  fields->addRow(ScenNameLbl, SNEdit);
  fields->addRow(TargetYearLbl, TargetYearEdit);
  fields->addRow(IntervYearLbl, IntervYearEdit);
  auto* side = new QVBoxLayout(panel);
  side->setContentsMargins(0, 0, 0, 0);
  side->addWidget(SelProjLbl);
  side->addWidget(FnListBox, 1);
  side->addLayout(listButtons);
  side->addSpacing(fontMetrics().height() / 2);
  side->addLayout(fields);
  side->addWidget(chooseDirLab);
  side->addLayout(dir);
  side->addSpacing(fontMetrics().height() / 2);
  side->addWidget(FlatlineUncheckedCB);
  side->addWidget(FlatlineUncheckedNoteLab);
  panel->setMinimumWidth(fontMetrics().averageCharWidth() * 48);

  CloseBtn = new QPushButton(Text(1431), this);
  ProcessBtn = new QPushButton(Text(1434), this);
  OpenBtn = new QPushButton(Text(1432), this);
  SaveBtn = new QPushButton(Text(1435), this);
  // Keeps Enter in one of the text fields from pressing a button, such as Close.
  for (QPushButton* b : {CloseBtn, ProcessBtn, OpenBtn, SaveBtn, AddPrjBtn, RmvPrjBtn, chooseDirBtn})
    b->setAutoDefault(false);

  auto* body = new QHBoxLayout;
  body->addWidget(SGZuRNSheet, 1);
  body->addSpacing(fontMetrics().height());
  body->addWidget(panel);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OpenBtn);
  buttons->addWidget(SaveBtn);
  buttons->addStretch(1);
  buttons->addWidget(ProcessBtn);
  buttons->addWidget(CloseBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);

  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ProcessBtn, &QPushButton::clicked, this, &TCSsgZuRNForm::ProcessBtnClick);
  connect(OpenBtn, &QPushButton::clicked, this, &TCSsgZuRNForm::OpenBtnClick);
  connect(SaveBtn, &QPushButton::clicked, this, &TCSsgZuRNForm::SaveBtnClick);
  connect(AddPrjBtn, &QPushButton::clicked, this, &TCSsgZuRNForm::AddPrjBtnClick);
  connect(RmvPrjBtn, &QPushButton::clicked, this, &TCSsgZuRNForm::RmvPrjBtnClick);
  // The name reaches the model with each change so that ProcessBtn follows the typing; the years
  // have no such connection and are picked up by the next TakeTexts().
  connect(SNEdit, &QLineEdit::textChanged, this, [this] {
    TakeTexts();
    UpdateProcessBtn();
  });
  connect(FlatlineUncheckedCB, &QCheckBox::toggled, this,
          [this](bool on) { model_.FlatLineUncheckedInts = on; });
  connect(chooseDirBtn, &QPushButton::clicked, this, [this] {
    const QString dir =
        QFileDialog::getExistingDirectory(this, ToQString(GetStr(5055)), ToQString(GetGBPrjDir()));
    // Cancelling the folder dialog gives an empty string, and the present folder then stays.
    if (!dir.isEmpty()) SetFolder(FromQString(dir));
  });

  ShowModel();
  QSize size = sizeHint();
  size.setHeight(std::max(size.height(), fontMetrics().height() * 40));
  if (const QScreen* screen = this->screen()) size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  resize(size);
}

// Call this before any model action that is followed by ShowModel(), which would otherwise
// overwrite typed text with older values. The folder and the flat-line flag are not taken here, as
// they go to the model when they change.
void TCSsgZuRNForm::TakeTexts() {
  model_.ScenarioName = FromQString(SNEdit->text());
  model_.TargetYearText = FromQString(TargetYearEdit->text());
  model_.IntervYearText = FromQString(IntervYearEdit->text());
}

void TCSsgZuRNForm::ShowModel() {
  // Without the block, setting the name would fire textChanged, and TakeTexts() would copy the old
  // year fields over the model. If an opened scenario holds 2030 while the field still shows 2025,
  // the 2025 would win.
  const QSignalBlocker blockName(SNEdit), blockFlat(FlatlineUncheckedCB);
  FnListBox->clear();
  for (const std::string& f : model_.Files) FnListBox->addItem(ToQString(f));
  SNEdit->setText(ToQString(model_.ScenarioName));
  TargetYearEdit->setText(ToQString(model_.TargetYearText));
  IntervYearEdit->setText(ToQString(model_.IntervYearText));
  chooseDirEdit->setText(ToQString(model_.Folder));
  FlatlineUncheckedCB->setChecked(model_.FlatLineUncheckedInts);
  // Needed explicitly, because the blocked name signal does not update the button.
  UpdateProcessBtn();
}

void TCSsgZuRNForm::UpdateProcessBtn() {
  ProcessBtn->setEnabled(model_.ProcessEnabled());
}

// Changes the folder in the model, the field and the button's state together; use it rather than
// setting model_.Folder alone.
void TCSsgZuRNForm::SetFolder(const std::string& folder) {
  model_.Folder = folder;
  chooseDirEdit->setText(ToQString(folder));
  UpdateProcessBtn();
}

void TCSsgZuRNForm::AddPrjBtnClick() {
  TakeTexts();
  GridView::Guarded([this] { model_.AddPrjBtnClick(); });
  ShowModel();
}

void TCSsgZuRNForm::RmvPrjBtnClick() {
  std::vector<int> items;
  // ShowModel() fills the list in the order of model_.Files, so a row is also an index there: with
  // files a, b and c, selecting a and c gives 0 and 2. The rows are collected before ShowModel()
  // clears the list, and Qt promises no sorted order for them.
  for (const QListWidgetItem* item : FnListBox->selectedItems()) items.push_back(FnListBox->row(item));
  TakeTexts();
  model_.RemoveFiles(items);
  ShowModel();
}

void TCSsgZuRNForm::OpenBtnClick() {
  // Taken first so that, if no scenario gets loaded, ShowModel() puts back what the user had
  // typed.
  TakeTexts();
  GridView::Guarded([this] { model_.OpenScenarioFile(); });
  ShowModel();
}

void TCSsgZuRNForm::SaveBtnClick() {
  // An open cell edit must reach the model before saving; if it is refused, nothing is saved and
  // the editor stays as it is.
  if (SGZuRNSheet->OpenEditor() && !SGZuRNSheet->CommitOpenEditor()) return;
  TakeTexts();
  GridView::Guarded([this] { model_.SaveScenarioFile(); });
}

void TCSsgZuRNForm::ProcessBtnClick() {
  // The same check as for saving, made before Busy() so that the hourglass is not yet up if the
  // commit is refused.
  if (SGZuRNSheet->OpenEditor() && !SGZuRNSheet->CommitOpenEditor()) return;
  TakeTexts();
  Busy([this] { model_.Process(); });
}

void ShowCSsgZuRNForm(QWidget* Owner) {
  plat::qt::InstallQtGridServices();
  GridView::Guarded([Owner] {
    // The model lives for this one call and is declared first, so the form's reference stays valid
    // until the form is gone.
    CS_TScenarioGenerator model;
    TCSsgZuRNForm form(model, Owner);
    form.exec();
  });
}
