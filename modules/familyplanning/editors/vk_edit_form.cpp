/*
 * Runs the family-planning launcher, the configuration form and the small form for one source
 * name. InstallVKEditors hooks the launcher into the module; from there each button opens an
 * editor modally and passes its result to Closed, which hands it to the model. The launcher copies
 * FProj into its model before using it, because FProj is a public field that is set after
 * construction. The configuration form keeps most choices in its controls until TakeControls moves
 * them to its model, while a goal click and the source buttons reach the model at once.
 */
#include "modules/familyplanning/editors/vk_edit_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/language.h"
#include "framework/text_routines.h"
#include "modules/familyplanning/editors/vk_ed_goal_forms.h"
#include "modules/familyplanning/editors/vk_ed_vk_form.h"
#include "modules/familyplanning/editors/vk_form_parts.h"
#include "modules/familyplanning/handler/vk_module.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

using plat::qt::FromQString;
using plat::qt::GridView;
using plat::qt::ToQString;

// ---------------------------------------------------------------------------------------------------------
// Launcher

TVKEditFm::TVKEditFm(QWidget* Owner) : QDialog(Owner) {
  ConfigBtn = new QPushButton(VKText(585), this);
  VkDataBtn = new QPushButton(VKText(587), this);
  VkGoalBtn = new QPushButton(VKText(588), this);
  PACBtn = new QPushButton(VKText(713), this);
  ECBtn = new QPushButton(VKText(788), this);
  CloseBtn = new QPushButton(VKText(1431), this);
  // The emergency-contraception editor is not offered.
  ECBtn->setEnabled(false);
  // Enter closes the launcher: CloseBtn is the default, and the editor buttons give up autoDefault
  // below, as otherwise a focused one would take the key.
  CloseBtn->setDefault(true);
  const int height = fontMetrics().height() * 3;
  for (QPushButton* b : {ConfigBtn, VkDataBtn, VkGoalBtn, PACBtn, ECBtn}) {
    b->setAutoDefault(false);
    b->setMinimumHeight(height);
    b->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
  }
  connect(ConfigBtn, &QPushButton::clicked, this, &TVKEditFm::ConfigBtnClick);
  connect(VkDataBtn, &QPushButton::clicked, this, &TVKEditFm::VkDataBtnClick);
  connect(VkGoalBtn, &QPushButton::clicked, this, &TVKEditFm::VkGoalBtnClick);
  connect(PACBtn, &QPushButton::clicked, this, &TVKEditFm::PACBtnClick);
  connect(ECBtn, &QPushButton::clicked, this, &TVKEditFm::ECBtnClick);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(CloseBtn);
  auto* layout = new QVBoxLayout(this);
  for (QPushButton* b : {ConfigBtn, VkDataBtn, VkGoalBtn, PACBtn, ECBtn}) layout->addWidget(b);
  layout->addSpacing(fontMetrics().height());
  layout->addLayout(bottom);
}

// The title and the enabled buttons depend on the projection, which the constructor does not know
// yet. ShowVKEditFm sets FProj before exec, so the values are ready when this event arrives.
void TVKEditFm::showEvent(QShowEvent* event) {
  GridView::Guarded([this] {
    model_.FProj = FProj;
    setWindowTitle(ToQString(model_.Caption()));
    EnableDataBtns();
  });
  QDialog::showEvent(event);
}

void TVKEditFm::EnableDataBtns() {
  model_.FProj = FProj;
  model_.EnableDataBtns();
  VkDataBtn->setEnabled(model_.VkDataBtnEnabled);
  VkGoalBtn->setEnabled(model_.VkGoalBtnEnabled);
}

void TVKEditFm::Closed(bool ok) {
  GridView::Guarded([this, ok] {
    model_.FProj = FProj;
    model_.EditorClosed(ok);
  });
}

// The result starts as false and stays so if the guarded block ends early. The form also reports
// Rejected after an OK that changed nothing. The data buttons are worked out again afterwards,
// because the stored configuration can decide which editors are available.
void TVKEditFm::ConfigBtnClick() {
  bool ok = false;
  GridView::Guarded([&] {
    TVkEdPmForm form(this, FProj);
    ok = form.exec() == QDialog::Accepted;
  });
  Closed(ok);
  GridView::Guarded([this] { EnableDataBtns(); });
}

void TVKEditFm::VkDataBtnClick() {
  Closed(ShowVkedVkForm(FProj, this));
}

// Goal 0 means there is no goal editor to open; Closed is then skipped as well, since nothing was
// edited.
void TVKEditFm::VkGoalBtnClick() {
  int goal = 0;
  GridView::Guarded([&] {
    model_.FProj = FProj;
    goal = model_.GoalEditor();
  });
  if (goal != 0) Closed(ShowVKGoalForm(goal, FProj, this));
}

// The model's note step comes before the editor, which opens afterwards whatever that step did.
void TVKEditFm::PACBtnClick() {
  GridView::Guarded([this] {
    model_.FProj = FProj;
    model_.PACNote();
  });
  Closed(ShowVkPACedForm(FProj, this));
}

void TVKEditFm::ECBtnClick() {
  Closed(ShowVKECForm(FProj, this));
}

void ShowVKEditFm(int p) {
  TVKEditFm form(QApplication::activeWindow());
  form.FProj = p;
  form.exec();
}

// The hooks are read, changed and written back, so the other hooks of the module keep their
// values; a fresh structure would drop them.
void InstallVKEditors() {
  VK_TModuleUIHooks hooks = GetVKModuleUIHooks();
  hooks.ShowEditor = [](int p) { ShowVKEditFm(p); };
  SetVKModuleUIHooks(std::move(hooks));
}

// ---------------------------------------------------------------------------------------------------------
// Source name

TVkEdSrForm::TVkEdSrForm(QWidget* Owner) : QDialog(Owner) {
  SourceLab = new QLabel(VKText(638), this);
  SourceEd = new QLineEdit(this);
  SourceEd->setMaxLength(255);
  SourceEd->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
  OkBtn = new QPushButton(VKText(1426), this);
  CancelBtn = new QPushButton(VKText(1427), this);
  OkBtn->setDefault(true);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SourceLab);
  layout->addWidget(SourceEd);
  layout->addLayout(buttons);
}

// FSourceName must be set before this call, which loads it into the edit field. The captions are
// fetched again on each run, so they follow the current language even if the form is used more
// than once.
int TVkEdSrForm::exec() {
  setWindowTitle(QString());
  OkBtn->setText(VKText(1426));
  CancelBtn->setText(VKText(1427));
  SourceLab->setText(VKText(638));
  SourceEd->setText(ToQString(FSourceName));
  SourceEd->setFocus();
  return QDialog::exec();
}

// Both OK and Cancel pass through here, so FSourceName takes the edited text in either case. The
// caller must look at the result of exec before it uses the name.
void TVkEdSrForm::done(int r) {
  FSourceName = CutChars(FromQString(SourceEd->text()), 255);
  QDialog::done(r);
}

// ---------------------------------------------------------------------------------------------------------
// Configuration

TVkEdPmForm::TVkEdPmForm(QWidget* Owner, int p) : QDialog(Owner), model_(p) {
  setWindowTitle(ToQString(model_.Caption));
  AgeGroupBox = VKRadioGroup(VKText(590), {602, 603}, AgeGroupRadioGroup, this);
  NeedBox = VKRadioGroup(VKText(696), {1505, 1506}, NeedRadioGroup, this);
  GoalBox = VKRadioGroup(VKText(594), {595, 596, 597, 599}, GoalRadioGroup, this);
  AbortionBox = VKRadioGroup(VKText(604), {605, 606}, AbortionRadioGroup, this);

  MethGroup = new QGroupBox(VKText(4602), this);
  auto* methods = new QGridLayout(MethGroup);
  for (int m = 1; m <= 14; ++m) {
    MethodCB[m] = new QCheckBox(VKText(TVkEdPmModel::MethodCaptions[m]), MethGroup);
    // Seven methods go in each column: method 7 lands in row 6 of column 0, method 8 in row 0 of
    // column 1 and method 14 in row 6 of column 1. Index 0 of MethodCB stays null.
    methods->addWidget(MethodCB[m], (m - 1) % 7, (m - 1) / 7);
  }

  SrcLab = new QLabel(VKText(639), this);
  SourcesListBox = new QListWidget(this);
  AddBtn = new QPushButton(VKText(634), this);
  EditBtn = new QPushButton(VKText(635), this);
  DelBtn = new QPushButton(VKText(636), this);
  MsgLab = new QLabel(this);
  MsgLab->setWordWrap(true);

  TarnquilPannel = new QGroupBox(VKText(1445), this);
  SurvYrLab = new QLabel(TarnquilPannel);
  CalibrationCB = new QCheckBox(VKText(2578), TarnquilPannel);
  auto* tarnquil = new QVBoxLayout(TarnquilPannel);
  tarnquil->addWidget(SurvYrLab);
  tarnquil->addWidget(CalibrationCB);

  OkBtn = new QPushButton(VKText(1426), this);
  CancelBtn = new QPushButton(VKText(1427), this);
  OkBtn->setDefault(true);
  for (QPushButton* b : {AddBtn, EditBtn, DelBtn, CancelBtn}) b->setAutoDefault(false);

  auto* left = new QVBoxLayout;
  for (QGroupBox* b : {AgeGroupBox, NeedBox, GoalBox, AbortionBox}) left->addWidget(b);
  left->addStretch(1);
  auto* sourceButtons = new QHBoxLayout;
  for (QPushButton* b : {AddBtn, EditBtn, DelBtn}) sourceButtons->addWidget(b);
  sourceButtons->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(MethGroup);
  right->addWidget(SrcLab);
  right->addWidget(SourcesListBox, 1);
  right->addLayout(sourceButtons);
  right->addWidget(TarnquilPannel);
  auto* top = new QHBoxLayout;
  top->addLayout(left);
  top->addLayout(right, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(MsgLab, 1);
  bottom->addStretch(0);
  bottom->addWidget(OkBtn);
  bottom->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(bottom);

  // The model asks for a name through this callback and so needs no knowledge of the dialog. On
  // Cancel the result is false and the model's string is left untouched.
  model_.AskSourceName = [this](std::string& name) {
    TVkEdSrForm form(this);
    form.FSourceName = name;
    if (form.exec() != QDialog::Accepted) return false;
    name = form.FSourceName;
    return true;
  };
  connect(GoalRadioGroup, &QButtonGroup::idClicked, this, [this](int id) {
    // The choices on screen go to the model first, so that it handles the new goal with the
    // current values and not with those from the last time they were taken.
    TakeControls();
    model_.GoalRadioGroupClick(id);
    Refresh();
  });
  connect(AddBtn, &QPushButton::clicked, this, [this] {
    GridView::Guarded([this] { model_.AddBtnClick(); });
    ShowSources();
    SourcesListBox->setCurrentRow(SourcesListBox->count() - 1);
  });
  connect(EditBtn, &QPushButton::clicked, this, [this] {
    // The row is read before ShowSources, because clearing the list loses the selection. It is -1
    // when nothing is selected, and the model receives that number as it is.
    const int row = SourcesListBox->currentRow();
    GridView::Guarded([this, row] { model_.EditBtnClick(row); });
    ShowSources();
    SourcesListBox->setCurrentRow(row);
  });
  connect(DelBtn, &QPushButton::clicked, this, [this] {
    GridView::Guarded([this] { model_.DelBtnClick(SourcesListBox->currentRow()); });
    ShowSources();
  });
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  for (int m = 1; m <= 14; ++m) MethodCB[m]->setChecked(model_.Methods[m]);
  VKCheck(AgeGroupRadioGroup, model_.AgeGroupItem);
  VKCheck(NeedRadioGroup, model_.NeedItem);
  VKCheck(AbortionRadioGroup, model_.AbortionItem);
  CalibrationCB->setChecked(model_.Calibration);
  ShowSources();
  Refresh();
  // This must stay the last step: the state is recorded once the controls hold their first values,
  // so that filling them does not count as a change when the user cancels.
  changes_.Take(*this);
}

// The list is rebuilt in the order of SourceList, so a row number is also the index of the source
// in the model.
void TVkEdPmForm::ShowSources() {
  SourcesListBox->clear();
  for (const TVkEdPmModel::TSourceItem& s : model_.SourceList) SourcesListBox->addItem(ToQString(s.Name));
}

// Only the goal, the enabled states and the texts are written here. The other choices stay as the
// user left them, since the model may not have taken them yet.
void TVkEdPmForm::Refresh() {
  VKCheck(GoalRadioGroup, model_.GoalItem);
  AgeGroupBox->setEnabled(model_.AgeGroupEnabled);
  NeedBox->setEnabled(model_.NeedEnabled);
  GoalBox->setEnabled(model_.GoalEnabled);
  AbortionBox->setEnabled(model_.AbortionEnabled);
  MethGroup->setEnabled(model_.MethodsEnabled);
  for (QPushButton* b : {AddBtn, EditBtn, DelBtn}) b->setEnabled(model_.SourceBtnsEnabled);
  SurvYrLab->setText(ToQString(model_.SurvYrLab));
  CalibrationCB->setEnabled(model_.CalibrationEnabled);
  MsgLab->setText(ToQString(model_.MsgLab));
  MsgLab->setVisible(!model_.MsgLab.empty());
}

// The goal is not read here, because each click on it has already gone to the model through
// GoalRadioGroupClick.
void TVkEdPmForm::TakeControls() {
  model_.AgeGroupItem = AgeGroupRadioGroup->checkedId();
  model_.NeedItem = NeedRadioGroup->checkedId();
  model_.AbortionItem = AbortionRadioGroup->checkedId();
  for (int m = 1; m <= 14; ++m) model_.Methods[m] = MethodCB[m]->isChecked();
  model_.Calibration = CalibrationCB->isChecked();
}

// On Cancel, QDialog::done runs only when CancelConfirmed agrees; otherwise the form stays open.
// On OK the controls must be taken before OkClick, which works on the model's values. The form
// then closes in any case, but as Rejected when OkClick reports no change or the guarded block did
// not finish, so ConfigBtnClick passes false to Closed.
void TVkEdPmForm::done(int r) {
  if (r != QDialog::Accepted) {
    if (plat::qt::CancelConfirmed(changes_, 583)) QDialog::done(r);
    return;
  }
  bool changed = false;
  GridView::Guarded([&] {
    TakeControls();
    changed = model_.OkClick();
  });
  QDialog::done(changed ? QDialog::Accepted : QDialog::Rejected);
}
