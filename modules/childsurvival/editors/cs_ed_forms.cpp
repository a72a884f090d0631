/*
 * Builds the small dialogs that lead into child-survival editing and ties them to the module.
 * InstallCSEditors fills the module's hooks with functions that put a form over the active window,
 * run it modally and hand back its result. The forms load their widgets from a model, copy the
 * choices back when the user picks or accepts, and leave the storing to that model. The hub looks
 * up three of its editors in the shared CSHubEditors() object when a button is clicked, so
 * InstallCSEditors has to run before those can open. Where storing can fail, a flag set inside
 * GridView::Guarded decides whether the form may close.
 */
#include "modules/childsurvival/editors/cs_ed_forms.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "modules/childsurvival/editors/cs_cov_form.h"
#include "modules/childsurvival/editors/cs_eff_forms.h"
#include "modules/childsurvival/editors/cs_ez_form.h"
#include "modules/childsurvival/editors/cs_health_form.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/handler/cs_module.h"
#include "ui/dialog_buttons.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

// Holds the action for a hub button without an editor. It is empty until InstallCSEditors sets it,
// and calling an empty std::function throws, so OpenEditor tests it first.
std::function<void()>& NotAvailable() {
  static std::function<void()> f;
  return f;
}

// Writes a colour in style sheet notation: red 255, green 128 and blue 0 give "rgb(255, 128, 0)".
QString Rgb(GB_TColor c) {
  return QStringLiteral("rgb(%1, %2, %3)").arg(GB_RedOf(c)).arg(GB_GreenOf(c)).arg(GB_BlueOf(c));
}

// A big button of the hub in its colours: the face shading into its gradient colour, the mirror colour
// when pressed, its border.
QPushButton* HubButton(CS_THubButton kind, QWidget* parent) {
  auto* b = new QPushButton(Text(CSHubButtonText(kind)), parent);
  const CS_TGlowColors c = CSHubButtonColors(kind);
  // The places are filled by argument order: %1 face, %2 gradient end, %3 border, %4 mirror. %2
  // and %3 occur twice and get the same colour both times. A reordered argument list would
  // recolour the button without an error.
  b->setStyleSheet(
      QStringLiteral("QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, "
                     "stop:1 %2); border: 1px solid %3; border-radius: 6px; color: black; "
                     "font-weight: bold; padding: 6px 18px; }"
                     "QPushButton:hover { background: %2; }"
                     "QPushButton:pressed { background: %4; }"
                     "QPushButton:focus { border: 2px solid %3; }")
          .arg(Rgb(c.Color), Rgb(c.GradientTo), Rgb(c.Border), Rgb(c.Mirror)));
  // Three lines of the button's own font, so the height follows the font: a 16-pixel line gives 48
  // pixels.
  b->setMinimumHeight(b->fontMetrics().height() * 3);
  // A push button in a QDialog is an auto-default button unless told otherwise, and Enter could
  // then open an editor by accident.
  b->setAutoDefault(false);
  return b;
}

// Replaces the list and selects `item` without telling listeners. Unblocked, clear() and the first
// addItem would report passing indexes such as -1 to a connected handler, which would take them
// for a choice of the user. An item of -1 leaves the box without a selection.
void FillCombo(QComboBox* box, const std::vector<std::string>& items, int item) {
  const QSignalBlocker block(box);
  box->clear();
  for (const std::string& s : items) box->addItem(ToQString(s));
  box->setCurrentIndex(item);
}

// The impact base year's label ends in "*": its hint is shown on the label and the list, and under the
// years as the note the "*" points to.
QLabel* ImpactBYNote(QLabel* label, QComboBox* box, const std::string& hint, QWidget* parent) {
  // The casts give the braced list one element type; a QLabel* beside a QComboBox* would not
  // compile here.
  for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(box)})
    w->setToolTip(ToQString(hint));
  auto* note = new QLabel(QStringLiteral("* ") + ToQString(hint), parent);
  note->setWordWrap(true);
  QFont f = note->font();
  // Nine tenths of the label's font size: 10 points become 9.
  f.setPointSizeF(f.pointSizeF() * 0.9);
  note->setFont(f);
  return note;
}

}  // namespace

// One object for the whole program, made at the first call with its three functions empty. Callers
// get a reference, so what InstallCSEditors assigns is what the hub reads later.
TCSHubEditors& CSHubEditors() {
  static TCSHubEditors editors;
  return editors;
}

// ---- TZuRNModeForm
// --------------------------------------------------------------------------------------------

TZuRNModeForm::TZuRNModeForm(QWidget* Owner) : QDialog(Owner) {
  setWindowTitle(ToQString(model_.Caption));
  MainMsgLblPart1 = new QLabel(ToQString(model_.MessagePart1), this);
  MainMsgLblPart2 = new QLabel(ToQString(model_.MessagePart2), this);
  for (QLabel* l : {MainMsgLblPart1, MainMsgLblPart2}) l->setWordWrap(true);
  QFont bold = MainMsgLblPart1->font();
  bold.setBold(true);
  MainMsgLblPart1->setFont(bold);
  EasyZuRNBtn = new QRadioButton(ToQString(model_.EasyText), this);
  ExpertModeBtn = new QRadioButton(ToQString(model_.ExpertText), this);
  // Both buttons are set from the one flag, so exactly one starts checked. Having the same parent,
  // they then exclude each other without a button group.
  EasyZuRNBtn->setChecked(model_.Easy);
  ExpertModeBtn->setChecked(!model_.Easy);
  DoNotShowAgainCB = new QCheckBox(ToQString(model_.DoNotShowText), this);
  OkBtn = new QPushButton(ToQString(model_.OkText), this);
  CancelBtn = new QPushButton(ToQString(model_.CancelText), this);
  // accept() and reject() both end in the virtual done(), and so do Escape and the window's close
  // button by way of reject(). The override below therefore sees every way out of these.
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MainMsgLblPart1);
  layout->addWidget(MainMsgLblPart2);
  layout->addSpacing(fontMetrics().height() / 2);
  layout->addWidget(EasyZuRNBtn);
  layout->addWidget(ExpertModeBtn);
  layout->addSpacing(fontMetrics().height() / 2);
  layout->addWidget(DoNotShowAgainCB);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  setMinimumWidth(fontMetrics().averageCharWidth() * 60);
}

// Copies the widgets into the model before Accept, which works from the model's fields. The result
// handed to exec() is 1 for OK and GB_mrCancel otherwise, where a plain reject would give 0. The
// base class is named in the calls because an unqualified done would call this function again.
void TZuRNModeForm::done(int r) {
  if (r == QDialog::Accepted) {
    model_.Easy = EasyZuRNBtn->isChecked();
    model_.DoNotShowAgain = DoNotShowAgainCB->isChecked();
    GridView::Guarded([this] { model_.Accept(); });
    QDialog::done(1);
  } else {
    QDialog::done(GB_mrCancel);
  }
}

// ---- TCSEditFm
// ------------------------------------------------------------------------------------------------

TCSEditFm::TCSEditFm(QWidget* Owner) : QDialog(Owner) {
  // The title stays empty here because FProj is set after construction; showEvent fills it in.
  setWindowTitle(QString());
  ConfigureBtn = HubButton(CS_THubButton::Configure, this);
  CoverageBtn = HubButton(CS_THubButton::Coverage, this);
  HealthStatDeathsBtn = HubButton(CS_THubButton::HealthStatus, this);
  EffectivenessBtn = HubButton(CS_THubButton::Effectiveness, this);
  // Costing is built, connected and laid out like the others but hidden. A hidden widget takes no
  // room in the layout, so no gap shows.
  CostingBtn = HubButton(CS_THubButton::Costing, this);
  CostingBtn->hide();
  ExpertModeBtn = new QPushButton(Text(1903), this);
  CloseBtn = new QPushButton(Text(1431), this);
  ExpertModeBtn->setAutoDefault(false);
  ExpertModeBtn->setVisible(CSHubExpertModeVisible());
  connect(ConfigureBtn, &QPushButton::clicked, this, &TCSEditFm::ConfigureBtnClick);
  connect(CoverageBtn, &QPushButton::clicked, this, &TCSEditFm::CoverageBtnClick);
  connect(HealthStatDeathsBtn, &QPushButton::clicked, this, &TCSEditFm::HealthStatDeathsBtnClick);
  connect(EffectivenessBtn, &QPushButton::clicked, this, &TCSEditFm::EffectivenessBtnClick);
  connect(CostingBtn, &QPushButton::clicked, this, &TCSEditFm::CostingBtnClick);
  // Ends the hub with a code of its own, which exec() returns through the hook, so the caller can
  // tell a wish to change editors from a plain close.
  connect(ExpertModeBtn, &QPushButton::clicked, this, [this] { done(CS_mrQuickEditor); });
  connect(CloseBtn, &QPushButton::clicked, this, [this] { done(GB_mrCancel); });

  auto* layout = new QVBoxLayout(this);
  for (QPushButton* b : {ConfigureBtn, CoverageBtn, HealthStatDeathsBtn, EffectivenessBtn, CostingBtn}) {
    // A shared minimum of 44 average characters keeps the buttons equally wide whatever their
    // texts: with 7-pixel characters it is 308 pixels.
    b->setMinimumWidth(fontMetrics().averageCharWidth() * 44);
    layout->addWidget(b);
  }
  layout->addSpacing(fontMetrics().height());
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(ExpertModeBtn);
  bottom->addStretch(1);
  bottom->addWidget(CloseBtn);
  layout->addLayout(bottom);
}

// Runs once exec() shows the hub, when the hook has already set FProj. The caption is built under
// Guarded because an exception must not escape from an event handler into Qt.
void TCSEditFm::showEvent(QShowEvent* event) {
  GridView::Guarded([this] { setWindowTitle(ToQString(CSEditHubCaption(FProj))); });
  EnableEditButtons();
  QDialog::showEvent(event);
}

void TCSEditFm::EnableEditButtons() {
  for (QPushButton* b : {CoverageBtn, HealthStatDeathsBtn, CostingBtn}) b->setEnabled(true);
}

// Runs one editor modally over the hub. An unset editor leads to the NotAvailable action, if there
// is one, and nothing is marked.
void TCSEditFm::OpenEditor(const std::function<bool(QWidget*, int)>& editor, bool mark) {
  if (!editor) {
    if (NotAvailable()) NotAvailable()();
    return;
  }
  GridView::Guarded([&] {
    // The editor has to stand first in the condition: with `mark` false the other order would skip
    // opening it. A cancelled editor, or one that raises, leaves the projection unmarked.
    if (editor(this, FProj) && mark) CSMarkEdited(FProj);
  });
}

void TCSEditFm::ConfigureBtnClick() {
  GridView::Guarded([this] {
    // The two base-year indexes are read before the form opens, since OK may change them. If the
    // coverage index goes from 3 to 5, CSConfigurationAccepted still receives 3 and can compare it
    // with the new state.
    const int a = GetCSCovBYIndex(FProj), b = GetCSImpactBYIndex(FProj);
    if (ShowCSedcnfm(FProj, this)) CSConfigurationAccepted(FProj, a, b);
  });
  EnableEditButtons();
}

void TCSEditFm::CoverageBtnClick() {
  // Passed directly and not through CSHubEditors(), so this button works without an installed
  // editor.
  OpenEditor(ShowCSedCovForm, true);
}

void TCSEditFm::HealthStatDeathsBtnClick() {
  OpenEditor(CSHubEditors().HealthStatus, true);
}

void TCSEditFm::EffectivenessBtnClick() {
  // No mark here: the effectiveness menu marks the projection itself after an editor that ended
  // with OK.
  OpenEditor(CSHubEditors().Effectiveness, false);
}

void TCSEditFm::CostingBtnClick() {
  OpenEditor(CSHubEditors().Costing, true);
}

// ---- TCSedcnfm
// ------------------------------------------------------------------------------------------------

TCSedcnfm::TCSedcnfm(CS_TConfigForm& Model, QWidget* Owner) : QDialog(Owner), model_(Model) {
  // model_ is a reference, so the model has to outlive the form.
  setWindowTitle(ToQString(model_.Caption));
  BYCoverageLbl = new QLabel(ToQString(model_.BYCoverageLabel), this);
  ImpactBYLbl = new QLabel(ToQString(model_.ImpactBYLabel), this);
  BYCovCB = new QComboBox(this);
  ImpactBYCB = new QComboBox(this);
  // As buddy, the box gets the focus when the label's shortcut key is pressed.
  BYCoverageLbl->setBuddy(BYCovCB);
  ImpactBYLbl->setBuddy(ImpactBYCB);
  QLabel* note = ImpactBYNote(ImpactBYLbl, ImpactBYCB, model_.ImpactBYHint, this);
  FillCombo(BYCovCB, model_.CovYears, model_.CovItem);
  FillImpactBYCB();
  DisagByAgesCB = new QCheckBox(ToQString(model_.DisagByAgesText), this);
  DisagByAgesCB->setChecked(model_.DisagByAges);
  StuntingRG = new QGroupBox(ToQString(model_.StuntingCaption), this);
  StuntingItems = new QButtonGroup(StuntingRG);
  auto* radios = new QVBoxLayout(StuntingRG);
  for (size_t k = 0; k < model_.StuntingItems.size(); ++k) {
    auto* b = new QRadioButton(ToQString(model_.StuntingItems[k]), StuntingRG);
    // The id is the item's index, so checkedId() can go straight back into StuntingItem. Without
    // an id Qt would hand out negative ones.
    StuntingItems->addButton(b, static_cast<int>(k));
    radios->addWidget(b);
  }
  // An index without a button gives null, and the group then starts with nothing checked.
  if (QAbstractButton* b = StuntingItems->button(model_.StuntingItem)) b->setChecked(true);
  OkBtn = new QPushButton(ToQString(model_.OkText), this);
  CancelBtn = new QPushButton(ToQString(model_.CancelText), this);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // The impact years depend on the coverage year, so the model works them out anew and the second
  // list is refilled from it. The refill stands outside Guarded and runs after a failed change
  // too, which keeps the list in step with what the model holds.
  connect(BYCovCB, &QComboBox::currentIndexChanged, this, [this](int item) {
    GridView::Guarded([&] { model_.CoverageYearChange(item); });
    FillImpactBYCB();
  });

  auto* years = new QFormLayout;
  years->addRow(BYCoverageLbl, BYCovCB);
  years->addRow(ImpactBYLbl, ImpactBYCB);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(years);
  layout->addWidget(DisagByAgesCB);
  layout->addWidget(StuntingRG);
  layout->addWidget(note);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  // Comes last, when the widgets exist and hold their starting values.
  changes_.Watch(*this);
}

void TCSedcnfm::FillImpactBYCB() {
  FillCombo(ImpactBYCB, model_.ImpactYears, model_.ImpactItem);
}

// OK copies the widgets to the model and stores; Cancel may ask first. Either can return without
// reaching QDialog::done, and the dialog then stays open with its entries as they are.
void TCSedcnfm::done(int r) {
  if (r == QDialog::Accepted) {
    bool stored = false;
    GridView::Guarded([&] {
      model_.CovItem = BYCovCB->currentIndex();
      model_.ImpactItem = ImpactBYCB->currentIndex();
      model_.DisagByAges = DisagByAgesCB->isChecked();
      // checkedId() is -1 with nothing checked; the lower bound turns that into item 0.
      model_.StuntingItem = std::max(StuntingItems->checkedId(), 0);
      model_.Accept();
      // Reached only if Accept did not raise, so a failed save leaves the flag false.
      stored = true;
    });
    if (!stored) return;
  } else if (!plat::qt::CancelConfirmed(changes_, 1508)) {
    return;
  }
  QDialog::done(r);
}

bool ShowCSedcnfm(int p, QWidget* Owner) {
  // The model is declared before the form that refers to it, so it is destroyed after it.
  CS_TConfigForm model(p);
  TCSedcnfm form(model, Owner);
  return form.exec() == QDialog::Accepted;
}

// ---- TCSRegSelForm
// --------------------------------------------------------------------------------------------

TCSRegSelForm::TCSRegSelForm(CS_TRegSelForm& Model, QWidget* Owner) : QDialog(Owner), model_(Model) {
  setWindowTitle(ToQString(model_.Caption));
  MessageMemo = new QPlainTextEdit(ToQString(model_.Message), this);
  MessageMemo->setReadOnly(true);
  // Keeps the keyboard focus out of the read-only text.
  MessageMemo->setFocusPolicy(Qt::NoFocus);
  MessageMemo->setMaximumHeight(fontMetrics().height() * 6);
  CountryLstBox = new QListWidget(this);
  for (const CS_TCountryEntry& c : model_.Countries) CountryLstBox->addItem(ToQString(c.Name));
  // Set before the signal is connected, so the model's index is not written back during
  // construction. That is also why OK gets its first state explicitly below.
  CountryLstBox->setCurrentRow(model_.ItemIndex);
  CountryLstBox->setMinimumHeight(fontMetrics().height() * 14);
  OkBtn = new QPushButton(ToQString(model_.OkText), this);
  CancelBtn = new QPushButton(ToQString(model_.CancelText), this);
  OkBtn->setDefault(true);
  OkBtn->setEnabled(model_.CanAccept());
  connect(CountryLstBox, &QListWidget::currentRowChanged, this, [this](int row) {
    model_.ItemIndex = row;
    OkBtn->setEnabled(model_.CanAccept());
  });
  connect(CountryLstBox, &QListWidget::itemDoubleClicked, this, [this] {
    // A double click acts as OK but does not pass through the button, so a disabled button would
    // not stop it; the model is asked again.
    if (model_.CanAccept()) accept();
  });
  connect(OkBtn, &QPushButton::clicked, this, [this] {
    if (model_.CanAccept()) accept();
  });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MessageMemo);
  layout->addWidget(CountryLstBox, 1);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  setMinimumWidth(fontMetrics().averageCharWidth() * 56);
}

// Writes `code` only after OK with an acceptable country. After a cancel or an error it answers
// false, and `code` keeps the caller's value unless the assignment was reached.
bool ShowCSRegSelForm(int& code, QWidget* Owner) {
  bool chosen = false;
  std::unique_ptr<CS_TRegSelForm> model;
  // The model is built outside Guarded so that a failure here gets its own message, a dictionary
  // text with the exception's text on the next line, and no form opens.
  try {
    model = std::make_unique<CS_TRegSelForm>();
  } catch (const std::exception& e) {
    GBMessageDlg(GetStr(4006) + "\n" + e.what(), GetStr(1360), GB_mkOk);
    return false;
  }
  GridView::Guarded([&] {
    TCSRegSelForm form(*model, Owner);
    if (form.exec() == QDialog::Accepted && model->CanAccept()) {
      code = model->Code();
      chosen = true;
    }
  });
  return chosen;
}

// ---- TCSedEZYrForm
// --------------------------------------------------------------------------------------------

TCSedEZYrForm::TCSedEZYrForm(CS_TQuickYearsForm& Model, QWidget* Owner) : QDialog(Owner), model_(Model) {
  setWindowTitle(ToQString(model_.Caption));
  ImpactBYLbl = new QLabel(ToQString(model_.ImpactBYLabel), this);
  TYCoverageLbl = new QLabel(ToQString(model_.TargetLabel), this);
  ImpactBYCB = new QComboBox(this);
  TYCovCB = new QComboBox(this);
  // Both boxes list the same years, so their indexes can be compared directly: item 2 lies before
  // item 5 in either.
  FillCombo(ImpactBYCB, model_.Years, model_.ImpactItem);
  FillCombo(TYCovCB, model_.Years, model_.TargetItem);
  ImpactBYLbl->setBuddy(ImpactBYCB);
  TYCoverageLbl->setBuddy(TYCovCB);
  QLabel* note = ImpactBYNote(ImpactBYLbl, ImpactBYCB, model_.ImpactBYHint, this);
  RecalcTargetCovCB = new QCheckBox(ToQString(model_.RecalcText), this);
  RecalcTargetCovCB->setChecked(model_.RecalcTargetCov);
  OkBtn = new QPushButton(ToQString(model_.OkText), this);
  CancelBtn = new QPushButton(ToQString(model_.CancelText), this);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* years = new QFormLayout;
  years->addRow(ImpactBYLbl, ImpactBYCB);
  years->addRow(TYCoverageLbl, TYCovCB);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(years);
  layout->addWidget(RecalcTargetCovCB);
  layout->addWidget(note);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  changes_.Watch(*this);
}

void TCSedEZYrForm::done(int r) {
  if (r == QDialog::Accepted) {
    bool stored = false;
    GridView::Guarded([&] {
      model_.ImpactItem = ImpactBYCB->currentIndex();
      model_.TargetItem = TYCovCB->currentIndex();
      model_.RecalcTargetCov = RecalcTargetCovCB->isChecked();
      // Accept can refuse by answering false as well as by raising; in both cases `stored` stays
      // false and the form remains open for a correction.
      stored = model_.Accept();
    });
    if (!stored) return;
  } else if (!plat::qt::CancelConfirmed(changes_, 1508)) {
    return;
  }
  QDialog::done(r);
}

// ---- Hooks
// ------------------------------------------------------------------------------------------------------

void InstallCSEditors(std::function<void()> NotAvailableYet) {
  NotAvailable() = std::move(NotAvailableYet);
  // Starts from the hooks in force, so those not assigned below keep their values when the set is
  // written back.
  CS_TModuleUIHooks hooks = GetCSModuleUIHooks();
  // activeWindow() is null when no window of the program is active; the form then opens without an
  // owner.
  hooks.SelectCountry = [](int& code) { return ShowCSRegSelForm(code, QApplication::activeWindow()); };
  hooks.ShowModeDialog = [] {
    TZuRNModeForm form(QApplication::activeWindow());
    return form.exec();
  };
  hooks.ShowExpertEditor = [](int p) {
    TCSEditFm form(QApplication::activeWindow());
    // Has to come before exec(), because the hub's title and its editors use FProj.
    form.FProj = p;
    return form.exec();
  };
  hooks.ShowQuickEditor = [](int p) { return ShowCSedEZZuRNForm(p, QApplication::activeWindow()); };
  SetCSModuleUIHooks(std::move(hooks));
  CSHubEditors().HealthStatus = ShowCSedHSDform;
  CSHubEditors().Effectiveness = ShowCSEditEffFm;
  // The costing button stays hidden; its editor is there for when it is shown.
  CSHubEditors().Costing = ShowCSEdCostForm;
}
