/*
 * Builds the set-up dialog in code and keeps it in step with its model, which holds the state and
 * takes the decisions. The constructor lays out the widgets, lets the model take in the caller's
 * fields, copies the result into the widgets and only then connects the signals. From there on a
 * click goes to the model first, and the widgets concerned are set again from what the model now
 * says. The caller's fields receive the choice only when OK succeeds. The hook at the end creates
 * one model and one dialog for each call.
 */
#include "modules/demography/editors/wzform.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/language.h"
#include "ui/dialog_buttons.h"
#include "ui/qt_text.h"

namespace {

using plat::qt::ToQString;

// The minimum width fits a number such as 12345.6, so the columns do not move when a shorter or
// longer value comes in.
QLabel* ValueLabel(QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("00000.0")));
  return l;
}

// Fills the caller's group pointer as well as returning the box, which owns the group and its
// buttons. The ids 0 to 2 are the model's variant indexes. The buttons have no text until Refresh
// gives them the model's.
QGroupBox* RadioGroup(const std::string& caption, QButtonGroup*& group, QWidget* parent) {
  auto* box = new QGroupBox(ToQString(caption), parent);
  auto* layout = new QVBoxLayout(box);
  group = new QButtonGroup(box);
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(box);
    group->addButton(b, i);
    layout->addWidget(b);
  }
  return box;
}

// An id without a button leaves the choice as it is. setChecked does not raise idClicked, so the
// model is not called back.
void Select(QButtonGroup* group, int id) {
  if (QAbstractButton* b = group->button(id)) b->setChecked(true);
}

}  // namespace

TWzform::TWzform(TWzformModel& Model, TWzformFields& Fields, QWidget* Owner)
    : QDialog(Owner), model_(Model), fields_(Fields) {
  const TWzformTexts texts = GetWzformTexts();
  setWindowTitle(ToQString(texts.Caption));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  // Left: the countries.
  auto* countryLbl = new QLabel(ToQString(texts.Country), this);
  countryLstBox_ = new QListWidget(this);
  int widest = 0;
  for (const std::string& name : model_.Items) {
    countryLstBox_->addItem(ToQString(name));
    widest = std::max(widest, countryLstBox_->fontMetrics().horizontalAdvance(ToQString(name)));
  }
  // Every name whole, with room for the scroll bar.
  countryLstBox_->setMinimumWidth(widest + countryLstBox_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                  4 * countryLstBox_->frameWidth() + 8);
  // The minimum width above already fits the longest name, so a horizontal bar would only take a
  // line from the list.
  countryLstBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  countryLbl->setBuddy(countryLstBox_);
  auto* left = new QVBoxLayout;
  left->addWidget(countryLbl);
  left->addWidget(countryLstBox_, 1);

  // Right: the years and base-year values, the variants, the modules.
  auto* valuesBox = new QGroupBox(ToQString(texts.Values), this);
  auto* grid = new QGridLayout(valuesBox);
  baseYrLbl_ = ValueLabel(valuesBox);
  finalYearLbl_ = ValueLabel(valuesBox);
  baseTFRLbl_ = ValueLabel(valuesBox);
  baseLELbl_ = ValueLabel(valuesBox);
  grid->addWidget(baseYrLbl_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("\u2013"), valuesBox), 0, 2, Qt::AlignCenter);
  grid->addWidget(finalYearLbl_, 0, 3);
  grid->addWidget(new QLabel(ToQString(GetStr(189)), valuesBox), 1, 0);
  grid->addWidget(baseTFRLbl_, 1, 1);
  grid->addWidget(new QLabel(ToQString(GetStr(5057)), valuesBox), 2, 0);
  grid->addWidget(baseLELbl_, 2, 1);
  // The empty fifth column takes the spare width, which keeps the values next to their captions.
  grid->setColumnStretch(4, 1);
  yearsLbl_ = new QLabel(valuesBox);
  yearsLbl_->setWordWrap(true);
  grid->addWidget(yearsLbl_, 3, 0, 1, 5);
  // Under the years: a country whose tables cannot be calculated from this first year, and from which.
  startNoteLbl_ = new QLabel(this);
  startNoteLbl_->setWordWrap(true);

  auto* variants = new QHBoxLayout;
  variants->addWidget(RadioGroup(texts.TFRGroup, tfrGroup_, this), 1);
  variants->addWidget(RadioGroup(texts.LEGroup, leGroup_, this), 1);
  // Under the two choices, so that it reads whole: the life-expectancy variants that give the same values.
  leNoteLbl_ = new QLabel(this);
  leNoteLbl_->setWordWrap(true);

  auto* modulesBox = new QGroupBox(ToQString(texts.Modules), this);
  auto* modules = new QHBoxLayout(modulesBox);
  dpcb_ = new QCheckBox(ToQString(texts.Demography), modulesBox);
  fpcb_ = new QCheckBox(ToQString(texts.FamilyPlanning), modulesBox);
  cscb_ = new QCheckBox(ToQString(texts.ChildSurvival), modulesBox);
  for (QCheckBox* cb : {dpcb_, fpcb_, cscb_}) modules->addWidget(cb);
  modules->addStretch(1);

  noteLbl_ = new QLabel(this);
  noteLbl_->setWordWrap(true);

  auto* right = new QVBoxLayout;
  right->addWidget(valuesBox);
  right->addWidget(startNoteLbl_);
  right->addLayout(variants);
  right->addWidget(leNoteLbl_);
  right->addWidget(modulesBox);
  right->addWidget(noteLbl_);
  right->addStretch(1);

  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addLayout(right, 1);

  // Bottom panel with the two buttons.
  okBtn_ = new QPushButton(ToQString(texts.Ok), this);
  cancelBtn_ = new QPushButton(ToQString(texts.Cancel), this);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  plat::qt::AddButtonFoot(layout, this, {okBtn_, cancelBtn_});
  // Only the starting size: Refresh makes the form taller when the notes need it.
  resize(744, 464);

  // Activation: the creator's fields.
  RunWzformStep([&] { model_.Activate(fields_); });
  Select(tfrGroup_, model_.TFRIndex);
  Select(leGroup_, model_.LEIndex);
  dpcb_->setChecked(model_.DemographyChecked);
  fpcb_->setChecked(model_.FamilyPlanningChecked);
  cscb_->setChecked(model_.ChildSurvivalChecked);
  fpcb_->setEnabled(model_.FamilyPlanningEnabled);
  cscb_->setEnabled(model_.ChildSurvivalEnabled);
  countryLstBox_->setCurrentRow(model_.ItemIndex);
  Refresh();

  // currentRowChanged also comes when the row is changed from the keyboard or by code, not only on
  // a mouse click.
  connect(countryLstBox_, &QListWidget::currentRowChanged, this, &TWzform::CountryLstBoxClick);
  // idClicked comes from the user's clicks only, so a checked state set by code does not run this.
  connect(tfrGroup_, &QButtonGroup::idClicked, this, [this](int id) {
    model_.SelectTFRVariant(id);
    Refresh();
  });
  connect(leGroup_, &QButtonGroup::idClicked, this, [this](int id) {
    RunWzformStep([&] { model_.SelectLEVariant(id); });
    Refresh();
  });
  // Qt has already switched the box when clicked arrives. The model may refuse, so the box is set
  // to the model's answer; setChecked raises no second clicked. The other two boxes work the same
  // way.
  connect(dpcb_, &QCheckBox::clicked, this, [this](bool on) {
    RunWzformStep([&] { model_.SetDemography(on); });
    dpcb_->setChecked(model_.DemographyChecked);
  });
  connect(fpcb_, &QCheckBox::clicked, this, [this](bool on) {
    RunWzformStep([&] { model_.SetFamilyPlanning(on); });
    fpcb_->setChecked(model_.FamilyPlanningChecked);
  });
  connect(cscb_, &QCheckBox::clicked, this, [this](bool on) {
    RunWzformStep([&] { model_.SetChildSurvival(on); });
    cscb_->setChecked(model_.ChildSurvivalChecked);
  });
  connect(okBtn_, &QPushButton::clicked, this, &TWzform::accept);
  connect(cancelBtn_, &QPushButton::clicked, this, &TWzform::reject);
  countryLstBox_->setFocus();
}

void TWzform::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The chosen country in the middle of the list, once the list has its size.
  if (QListWidgetItem* current = countryLstBox_->currentItem())
    countryLstBox_->scrollToItem(current, QAbstractItemView::PositionAtCenter);
}

// The row is the index into the model's Items, as the list was filled in that order. Qt sends -1
// when no row is current, and that is passed on too.
void TWzform::CountryLstBoxClick(int row) {
  RunWzformStep([&] { model_.SelectCountry(row); });
  Refresh();
}

// Writes the model's texts into the widgets and sets OK to match. It does not touch the checked
// buttons or boxes or the current row, so it can run after any change without raising another one.
void TWzform::Refresh() {
  baseYrLbl_->setText(ToQString(model_.BaseYrText));
  finalYearLbl_->setText(ToQString(model_.FinalYearText));
  baseTFRLbl_->setText(ToQString(model_.BaseTFRText));
  baseLELbl_->setText(ToQString(model_.BaseLEText));
  for (int i = 0; i < 3; ++i) {
    tfrGroup_->button(i)->setText(ToQString(model_.TFRItems[i]));
    leGroup_->button(i)->setText(ToQString(model_.LEItems[i]));
  }
  yearsLbl_->setText(ToQString(model_.YearsNote));
  startNoteLbl_->setText(ToQString(model_.StartNote));
  // An empty note is hidden rather than left blank, so that it takes no room in the layout.
  startNoteLbl_->setVisible(!model_.StartNote.empty());
  leNoteLbl_->setText(ToQString(model_.LENote));
  leNoteLbl_->setVisible(!model_.LENote.empty());
  noteLbl_->setText(ToQString(model_.LifeTableNote));
  noteLbl_->setVisible(!model_.LifeTableNote.empty());
  okBtn_->setEnabled(model_.CanAccept());
  // A note that appears takes its lines: the form grows rather than squeeze the values above it.
  if (QLayout* l = layout()) {
    // The layout has to take in the new texts and hidden notes before it is measured. The notes
    // wrap, so the height depends on the width: at 744 wide, a need of 500 makes a form of 464
    // grow to 500, while a need of 450 leaves it alone. It never shrinks here, so a size the user
    // has chosen is kept.
    l->activate();
    const int needed = l->totalHeightForWidth(width());
    if (needed > height()) resize(width(), needed);
  }
}

void TWzform::accept() {
  // accept() can be called without the OK button, so the condition that enables the button is
  // tested again.
  if (!model_.CanAccept()) return;
  // When this step reports false the dialog stays open and the user can choose again or cancel.
  // The base accept() comes last, because it closes the form with the Accepted result.
  if (!RunWzformStep([&] { model_.Accept(fields_); })) return;
  QDialog::accept();
}

void InstallWzform() {
  SetWzformHook([](TWzformFields& fields) {
    // Declared before the form and so destroyed after it, as the form keeps a reference to the
    // model. Without a model no form is shown, and the caller gets the same false as on a Cancel.
    const std::unique_ptr<TWzformModel> model = CreateWzformModel(fields.CurrISOCountryCode);
    if (!model) return false;
    TWzform form(*model, fields, QApplication::activeWindow());
    return form.exec() == QDialog::Accepted;
  });
}
