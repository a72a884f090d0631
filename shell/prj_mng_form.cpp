/*
 * Edits a projection's name, years, file and module selection. The rules live in state_: typing is
 * written straight into it, while a click on a box or button is passed to it and Refresh then
 * copies the resulting state back to the widgets. Both ways out of the dialog meet in done(),
 * which may refuse to close. changes_ is taken once the widgets are first filled and is consulted
 * there when the user cancels.
 */
#include "shell/prj_mng_form.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/router.h"
#include "shell/confirm.h"
#include "ui/qt_text.h"

using plat::qt::FromQString;
using plat::qt::ToQString;

namespace {

// Module boxes in two columns.
constexpr int kLeftColumn[] = {1, 3, 4, 5, 8, 12, 13, 14};
// These are module numbers, used for the caption and as the key in Checkbox; their order is the
// order on screen. A number may stand in one column only, since a second box would replace the
// first in Checkbox and leave it without a handler.
constexpr int kRightColumn[] = {15, 16, 17, 20, 21};

// Sets the buddy explicitly, because QFormLayout does so by itself only for a text label beside a
// widget, and the years row holds a layout. The buddy lets a mnemonic in the caption move the
// focus to the field.
QLabel* Label(int text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(ToQString(GetStr(text)), parent);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

TPrjMngForm::TPrjMngForm(QWidget* owner, int proj) : QDialog(owner), state_(proj) {
  setWindowTitle(ToQString(GetStr(1490)));
  const int ch = fontMetrics().averageCharWidth();

  PrjNameEd = new QLineEdit(this);
  PrjNameEd->setMaxLength(255);
  PrjNameEd->setMinimumWidth(ch * 50);
  FirstYrEd = new QLineEdit(this);
  FinalYrEd = new QLineEdit(this);
  for (QLineEdit* e : {FirstYrEd, FinalYrEd}) {
    e->setMaxLength(6);
    e->setFixedWidth(ch * 9);
  }
  PrjBtn = new QPushButton(ToQString(GetStr(1438)), this);
  PrjFLab = new QLineEdit(this);
  PrjFLab->setReadOnly(true);

  ModuleGroupBox = new QGroupBox(ToQString(GetStr(1495)), this);
  auto* grid = new QGridLayout(ModuleGroupBox);
  int row = 0;
  for (int m : kLeftColumn) {
    auto* box = new QCheckBox(ToQString(GetModuleName(m)), ModuleGroupBox);
    Checkbox[m] = box;
    grid->addWidget(box, row++, 0);
  }
  // The right column starts again at the top, so module 15 stands beside 1 and module 21 beside 8.
  row = 0;
  for (int m : kRightColumn) {
    auto* box = new QCheckBox(ToQString(GetModuleName(m)), ModuleGroupBox);
    Checkbox[m] = box;
    grid->addWidget(box, row++, 1);
  }
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);

  TrendFilesCB = new QCheckBox(ToQString(GetStr(2628)), this);
  TarnquilBtn = new QPushButton(ToQString(GetStr(1445)), this);
  WZCountryNameLab = new QLineEdit(this);
  WZCountryNameLab->setReadOnly(true);
  // Display only, so Tab passes over it; the file field above is read-only too but can take the
  // focus.
  WZCountryNameLab->setFocusPolicy(Qt::NoFocus);
  OkBtn = new QPushButton(ToQString(GetStr(1426)), this);
  CancelBtn = new QPushButton(ToQString(GetStr(1427)), this);
  OkBtn->setDefault(true);

  auto* form = new QFormLayout;
  form->addRow(Label(1455, PrjNameEd, this), PrjNameEd);
  auto* years = new QHBoxLayout;
  years->addWidget(FirstYrEd);
  years->addSpacing(ch * 3);
  years->addWidget(Label(1493, FinalYrEd, this));
  years->addWidget(FinalYrEd);
  years->addStretch(1);
  form->addRow(Label(1492, FirstYrEd, this), years);
  auto* file = new QHBoxLayout;
  file->addWidget(PrjBtn);
  file->addWidget(PrjFLab, 1);
  auto* simplified = new QHBoxLayout;
  simplified->addWidget(TarnquilBtn);
  simplified->addWidget(WZCountryNameLab, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(file);
  layout->addWidget(ModuleGroupBox);
  layout->addWidget(TrendFilesCB);
  layout->addLayout(simplified);
  layout->addSpacing(8);
  layout->addLayout(buttons);

  // textEdited reports the user's typing but not setText, so Refresh can fill the fields without
  // writing back into state_.
  connect(PrjNameEd, &QLineEdit::textEdited, this,
          [this](const QString& t) { state_.PrjName = FromQString(t); });
  connect(FirstYrEd, &QLineEdit::textEdited, this,
          [this](const QString& t) { state_.FirstYr = FromQString(t); });
  connect(FinalYrEd, &QLineEdit::textEdited, this,
          [this](const QString& t) { state_.FinalYearEdited(FromQString(t)); });
  for (const auto& [m, box] : Checkbox) {
    // Qt has already flipped the box when clicked arrives. ClickBox settles what the click means,
    // and Refresh then sets every box to match, which may reverse the flip or change others. The
    // init capture copies the module number, as the loop variable is gone by then.
    connect(box, &QCheckBox::clicked, this, [this, m = m] {
      state_.ClickBox(m);
      Refresh();
    });
  }
  connect(TrendFilesCB, &QCheckBox::clicked, this, [this](bool checked) {
    state_.ClickTrendFiles(checked);
    Refresh();
  });
  connect(PrjBtn, &QPushButton::clicked, this, [this] {
    state_.PrjBtnClick();
    Refresh();
  });
  connect(TarnquilBtn, &QPushButton::clicked, this, [this] {
    state_.TarnquilBtnClick();
    Refresh();
  });
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  state_.FormActivate();
  Refresh();
  // Has to stay last: taken before Refresh, it would see empty widgets and the first filling would
  // count as a change.
  changes_.Take(*this);
}

// Copies one way, from state_ to the widgets, so it can be called after any command. Text that
// bypassed state_ would be overwritten here.
void TPrjMngForm::Refresh() {
  const auto setText = [](QLineEdit* e, const std::string& s) {
    const QString q = ToQString(s);
    // Skipping equal text matters because setText moves the cursor to the end and clears the undo
    // history.
    if (e->text() != q) e->setText(q);
  };
  setText(PrjNameEd, state_.PrjName);
  setText(FirstYrEd, state_.FirstYr);
  setText(FinalYrEd, state_.FinalYr);
  setText(PrjFLab, state_.PrjFName);
  PrjFLab->setToolTip(PrjFLab->text());
  setText(WZCountryNameLab, state_.WZCountryName);
  FirstYrEd->setEnabled(state_.FirstYrEnabled);
  FinalYrEd->setEnabled(state_.FinalYrEnabled);
  PrjBtn->setEnabled(state_.PrjBtnEnabled);
  ModuleGroupBox->setEnabled(state_.ModuleGroupEnabled);
  for (const auto& [m, box] : Checkbox) {
    // Keeps the toggled signal of setChecked from any listener. The handlers connected above use
    // clicked, which setChecked does not emit.
    const QSignalBlocker block(box);
    box->setChecked(state_.Box(m).Checked);
    box->setEnabled(state_.Box(m).Enabled);
  }
  {
    const QSignalBlocker block(TrendFilesCB);
    TrendFilesCB->setChecked(state_.TrendFilesChecked);
  }
  TrendFilesCB->setEnabled(state_.TrendFilesEnabled);
  TarnquilBtn->setEnabled(state_.TarnquilBtnEnabled);
}

// accept() and reject() both end here, as do Escape and the close box, so one override guards
// every exit. Returning without calling QDialog::done leaves the dialog open.
void TPrjMngForm::done(int result) {
  if (result == QDialog::Accepted) {
    const bool close = ConfirmShowingErrors([this] { return state_.ConfirmOK(); });
    // Runs after a failed check as well, so that the widgets agree with state_ before the user
    // goes on editing.
    Refresh();
    if (!close) return;  // the check that failed has said why
  } else if (!state_.IsNewProjection() &&
             !plat::qt::CancelConfirmed(changes_.Changed() || state_.SimplifiedChoiceChanged(), 1508)) {
    // Reached when the cancel was not confirmed; the edits stay in place. IsNewProjection is
    // tested first, so a new projection is dropped without asking.
    return;
  }
  QDialog::done(result);
}
