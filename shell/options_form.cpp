/*
 * Fills its widgets from state_ when it is built and, for most settings, writes them back only in
 * accept(), just before state_.Ok(). The colour list and the 3-D box work differently:
 * ColorCBChange puts them into state_ at once and applies the style while the dialog is open.
 * reject() therefore has something to undo, and closeEvent sets closeBox_ around the base call so
 * that reject() can tell the window's close box from Cancel.
 */
#include "shell/options_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "framework/language.h"
#include "ui/qt_text.h"

using plat::qt::FromQString;
using plat::qt::ToQString;

TOptionsForm::TOptionsForm(QWidget* owner) : QDialog(owner) {
  setWindowTitle(ToQString(GetStr(1486)));

  LangRadioGroup = new QGroupBox(ToQString(GetStr(1485)), this);
  LangButtons = new QButtonGroup(this);
  auto* languages = new QGridLayout(LangRadioGroup);
  const auto& texts = OptionsLanguageTexts();
  for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
    auto* radio = new QRadioButton(ToQString(GetStr(texts[i])), LangRadioGroup);
    LangButtons->addButton(radio, i);
    // Items count from 0 but OptionsLanguageAvailable takes numbers from 1, so item 2 asks for
    // language 3. The language in use stays enabled even if it is reported unavailable.
    radio->setEnabled(i == state_.LanguageItem || OptionsLanguageAvailable(i + 1));
    // Fills downwards, four to a column: item 5 goes to row 1 of column 1.
    languages->addWidget(radio, i % 4, i / 4);  // two columns
  }
  // button() returns null for an id without a button; then no language is checked and accept()
  // stores item 0.
  if (QAbstractButton* b = LangButtons->button(state_.LanguageItem)) b->setChecked(true);

  ReprojCheckBox = new QCheckBox(ToQString(GetStr(1488)), this);
  ReprojCheckBox->setChecked(state_.Reproject);
  EnabSampFilesCB = new QCheckBox(ToQString(GetStr(1893)), this);
  EnabSampFilesCB->setChecked(state_.SampleFiles);
  EnabZuRNEditModeSelCB = new QCheckBox(ToQString(GetStr(2005)), this);
  EnabZuRNEditModeSelCB->setChecked(state_.ZuRNEditMode);
  StartupCb = new QCheckBox(ToQString(GetStr(4998)), this);
  StartupCb->setChecked(state_.Startup);

  FontSelector = new QFontComboBox(this);
  FontSelector->setCurrentFont(QFont(ToQString(state_.Font)));
  // Read back after setCurrentFont, because the selector may show another name than state_.Font;
  // accept() compares against this text.
  shownFont_ = FontSelector->currentText();
  ColorCB = new QComboBox(this);
  for (int text : OptionsColorTexts()) ColorCB->addItem(ToQString(GetStr(text)));
  // An item past the end of the list selects nothing, and ColorCBChange applies no style while
  // nothing is selected.
  ColorCB->setCurrentIndex(state_.ColorItem < ColorCB->count() ? state_.ColorItem : -1);
  // A left-to-right mark first keeps "3-D" as it is written in a right-to-left layout (else "D-3").
  ThreeDCB = new QCheckBox(QStringLiteral(u"\u200E3-D"), this);
  ThreeDCB->setChecked(state_.ThreeD);

  hintTrackBar = new QSlider(Qt::Horizontal, this);
  hintTrackBar->setRange(0, GB_HintTrackMax);
  hintTrackBar->setPageStep(1);
  hintTrackBar->setTickPosition(QSlider::TicksBelow);
  hintTrackBar->setTickInterval(1);
  // The range has to be set before this, since QSlider clamps the value to it. A stored position
  // beyond the range is thus shown, and on OK saved, as the nearest end.
  hintTrackBar->setValue(state_.HintPosition);
  hintTrackBar->setMinimumWidth(fontMetrics().averageCharWidth() * 24);
  HintValueLab = new QLabel(this);
  HintValueLab->setMinimumWidth(fontMetrics().horizontalAdvance(ToQString(HintTrackHint(GB_HintTrackMax))));
  // Called by hand because valueChanged is not connected yet, so setValue above left the label
  // empty.
  ShowHintValue();

  OkBtn = new QPushButton(ToQString(GetStr(1426)), this);
  CancelBtn = new QPushButton(ToQString(GetStr(1427)), this);
  OkBtn->setDefault(true);

  auto* look = new QFormLayout;
  auto* colour = new QHBoxLayout;
  colour->addWidget(ColorCB, 1);
  colour->addWidget(ThreeDCB);
  look->addRow(ToQString(GetStr(1551)), FontSelector);
  look->addRow(ToQString(GetStr(1643)), colour);
  auto* hint = new QHBoxLayout;
  hint->addWidget(hintTrackBar, 1);
  hint->addWidget(HintValueLab);
  look->addRow(ToQString(GetStr(2432)), hint);
  for (int row = 0; row < look->rowCount(); ++row)
    if (auto* item = look->itemAt(row, QFormLayout::LabelRole))
      if (auto* label = qobject_cast<QLabel*>(item->widget()))
        label->setBuddy(look->itemAt(row, QFormLayout::FieldRole)->widget());

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LangRadioGroup);
  layout->addWidget(ReprojCheckBox);
  layout->addWidget(EnabSampFilesCB);
  layout->addWidget(EnabZuRNEditModeSelCB);
  layout->addWidget(StartupCb);
  layout->addSpacing(fontMetrics().height() / 2);
  layout->addLayout(look);
  layout->addSpacing(fontMetrics().height() / 2);
  layout->addLayout(buttons);

  // Connected only after the initial values are set, so that filling the colour list does not
  // apply a style.
  connect(ColorCB, &QComboBox::currentIndexChanged, this, [this] { ColorCBChange(); });
  connect(ThreeDCB, &QCheckBox::clicked, this, [this] { ColorCBChange(); });
  connect(hintTrackBar, &QSlider::valueChanged, this, [this] { ShowHintValue(); });
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Serves both controls. ApplyColorStyle takes no arguments, so both fields must be in state_
// before the call.
void TOptionsForm::ColorCBChange() {
  state_.ColorItem = ColorCB->currentIndex();
  state_.ThreeD = ThreeDCB->isChecked();
  if (state_.ColorItem >= 0) state_.ApplyColorStyle();
}

void TOptionsForm::ShowHintValue() {
  const QString hint = ToQString(HintTrackHint(hintTrackBar->value()));
  HintValueLab->setText(hint);
  hintTrackBar->setToolTip(hint);
}

// Colour and 3-D are not collected here, as ColorCBChange keeps them current. If neither was
// touched, state_ still holds the colour item it was opened with, even one the list could not
// show.
void TOptionsForm::accept() {
  // checkedId() is -1 when no button is checked; max turns that into item 0.
  state_.LanguageItem = std::max(LangButtons->checkedId(), 0);
  // A font that is not installed shows as the one that stands in for it: its name is kept unless the
  // user chose another font.
  if (FontSelector->currentText() != shownFont_)
    state_.Font = FromQString(FontSelector->currentFont().family());
  state_.Reproject = ReprojCheckBox->isChecked();
  state_.SampleFiles = EnabSampFilesCB->isChecked();
  state_.ZuRNEditMode = EnabZuRNEditModeSelCB->isChecked();
  state_.HintPosition = hintTrackBar->value();
  state_.Startup = StartupCb->isChecked();
  // Must come after all the fields above are copied, or Ok() would work with the old values.
  state_.Ok();
  QDialog::accept();
}

void TOptionsForm::reject() {
  // Cancel (the button or Escape) undoes the colour style; the window's close box leaves it as chosen.
  if (!closeBox_) state_.Cancel();
  QDialog::reject();
}

// QDialog::closeEvent calls reject() on a visible dialog, so the flag has to be up during that
// call. It is lowered afterwards so that a later Cancel on the same object still undoes the style.
void TOptionsForm::closeEvent(QCloseEvent* event) {
  closeBox_ = true;
  QDialog::closeEvent(event);
  closeBox_ = false;
}
