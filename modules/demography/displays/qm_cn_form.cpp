/*
 * Builds the configuration dialog from a QM_TDisplayConfig that it holds by value, and moves state
 * between the two. Lists and flags go from the config to the widgets through QMShowChoice,
 * FillCombo, ShowFinalYears and ShowChartTypeState. The widgets go back to the config in
 * ReadWidgets, which accept() runs before the config checks the entries. The chart type and the
 * first year are passed on at once instead, because other widgets depend on them. After the
 * config's lists change, the matching combo boxes have to be refilled, since ReadWidgets stores
 * plain indexes into those lists.
 */
#include "modules/demography/displays/qm_cn_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/dialog_buttons.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

namespace {

using plat::qt::FromQString;
using plat::qt::ToQString;

}  // namespace

// The box belongs to parent and the button group to the box, so the returned struct owns nothing:
// it can be copied freely and its pointers last as long as the box.
QM_TRadioGroup QMMakeRadioGroup(QWidget* parent, const QM_TChoiceList& list) {
  QM_TRadioGroup g;
  g.box = new QGroupBox(ToQString(list.Caption), parent);
  auto* layout = new QVBoxLayout(g.box);
  g.group = new QButtonGroup(g.box);
  for (int i = 0; i < list.Count(); ++i) {
    auto* b = new QRadioButton(ToQString(list.Items[static_cast<size_t>(i)]), g.box);
    // The id is given explicitly because Qt would otherwise assign negative ones. ReadWidgets
    // stores checkedId() straight back as ItemIndex, so id and item index must stay equal.
    g.group->addButton(b, i);
    layout->addWidget(b);
  }
  QMShowChoice(g, list);
  return g;
}

void QMShowChoice(QM_TRadioGroup& g, const QM_TChoiceList& list) {
  // An index without a button, such as -1, gives null here and leaves the buttons as they are.
  // Checking one button unchecks the others, as the group is exclusive, and does not emit
  // idClicked.
  if (QAbstractButton* b = g.group->button(list.ItemIndex)) b->setChecked(true);
  g.box->setEnabled(list.Enabled);
  g.box->setVisible(list.Visible);
}

TQmCNForm::TQmCNForm(int Id, QWidget* Owner) : QDialog(Owner), config_(Id) {
  const QM_TDisplayConfig& c = config_;
  setWindowTitle(ToQString(c.Caption));

  chartTypes_ = QMMakeRadioGroup(this, c.ChartTypes);
  intervals_ = QMMakeRadioGroup(this, c.Intervals);
  regions_ = QMMakeRadioGroup(this, c.Regions);
  sexes_ = QMMakeRadioGroup(this, c.Sexes);

  // Years.
  auto* years = new QGridLayout;
  firYrLab_ = new QLabel(ToQString(c.FirstYears.Caption), this);
  finYrLab_ = new QLabel(ToQString(c.FinalYears.Caption), this);
  firYrComboBox_ = new QComboBox(this);
  finYrComboBox_ = new QComboBox(this);
  firYrLab_->setBuddy(firYrComboBox_);
  finYrLab_->setBuddy(finYrComboBox_);
  // The final years are not filled here but by ShowFinalYears below, which also hides or shows
  // their label and so needs both widgets to exist.
  FillCombo(firYrComboBox_, c.FirstYears);
  years->addWidget(firYrLab_, 0, 0);
  years->addWidget(firYrComboBox_, 0, 1);
  years->addWidget(finYrLab_, 1, 0);
  years->addWidget(finYrComboBox_, 1, 1);
  years->setColumnStretch(2, 1);
  ShowFinalYears();

  // The ages of the single-age display.
  agesPanel_ = new QWidget(this);
  auto* ages = new QGridLayout(agesPanel_);
  ages->setContentsMargins(0, 0, 0, 0);
  loAgeEdit_ = new QLineEdit(ToQString(c.LowAgeText), agesPanel_);
  hiAgeEdit_ = new QLineEdit(ToQString(c.HighAgeText), agesPanel_);
  // Room for five digits plus 12 pixels: with digits 7 pixels wide the limit is 5 * 7 + 12 = 47.
  // It limits only the width, not the length of the text.
  const int ageWidth = loAgeEdit_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12;
  loAgeEdit_->setMaximumWidth(ageWidth);
  hiAgeEdit_->setMaximumWidth(ageWidth);
  auto* loAgeLab = new QLabel(ToQString(c.LowAgeLabel), agesPanel_);
  auto* hiAgeLab = new QLabel(ToQString(c.HighAgeLabel), agesPanel_);
  loAgeLab->setBuddy(loAgeEdit_);
  hiAgeLab->setBuddy(hiAgeEdit_);
  ages->addWidget(loAgeLab, 0, 0);
  ages->addWidget(loAgeEdit_, 0, 1);
  ages->addWidget(hiAgeLab, 1, 0);
  ages->addWidget(hiAgeEdit_, 1, 1);
  ages->addWidget(new QLabel(ToQString(c.OldAgeLabel), agesPanel_), 1, 2);
  disAgCheckBox_ = new QCheckBox(ToQString(c.DisAg.Caption), agesPanel_);
  ages->addWidget(disAgCheckBox_, 2, 0, 1, 3);
  // The empty fourth column takes the spare width, which keeps the short age fields next to their
  // labels.
  ages->setColumnStretch(3, 1);
  // Set once: ShowChartTypeState does not touch this panel, so a change of chart type leaves it as
  // it is.
  agesPanel_->setVisible(c.AgesVisible);

  // The projections of the pyramid halves.
  pyramidPanel_ = new QWidget(this);
  auto* halves = new QGridLayout(pyramidPanel_);
  halves->setContentsMargins(0, 0, 0, 0);
  lPymProjComboBox_ = new QComboBox(pyramidPanel_);
  rPymProjComboBox_ = new QComboBox(pyramidPanel_);
  FillCombo(lPymProjComboBox_, c.LeftPyramid);
  FillCombo(rPymProjComboBox_, c.RightPyramid);
  auto* lPymLab = new QLabel(ToQString(c.LeftPyramid.Caption), pyramidPanel_);
  auto* rPymLab = new QLabel(ToQString(c.RightPyramid.Caption), pyramidPanel_);
  lPymLab->setBuddy(lPymProjComboBox_);
  rPymLab->setBuddy(rPymProjComboBox_);
  halves->addWidget(lPymLab, 0, 0);
  halves->addWidget(lPymProjComboBox_, 0, 1);
  halves->addWidget(rPymLab, 1, 0);
  halves->addWidget(rPymProjComboBox_, 1, 1);
  halves->setColumnStretch(1, 1);

  scaleTabCheckBox_ = new QCheckBox(ToQString(c.ScaleValues.Caption), this);
  scaleTabCheckBox_->setChecked(c.ScaleValues.Checked);
  chartTableCheckBox_ = new QCheckBox(ToQString(c.ChartTable.Caption), this);
  chartTableCheckBox_->setChecked(c.ChartTable.Checked);

  auto* left = new QVBoxLayout;
  left->addWidget(chartTypes_.box);
  left->addWidget(intervals_.box);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addLayout(years);
  right->addWidget(regions_.box);
  right->addWidget(sexes_.box);
  right->addWidget(agesPanel_);
  right->addWidget(pyramidPanel_);
  right->addWidget(scaleTabCheckBox_);
  right->addWidget(chartTableCheckBox_);
  right->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addLayout(left, 1);
  body->addSpacing(8);
  body->addLayout(right, 1);

  okBtn_ = new QPushButton(ToQString(c.OkText), this);
  cancelBtn_ = new QPushButton(ToQString(c.CancelText), this);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  plat::qt::AddButtonFoot(layout, this, {okBtn_, cancelBtn_});
  // Has to come after the pyramid panel and the check boxes are made, as it uses their pointers
  // without a test.
  ShowChartTypeState();

  // idClicked follows a user's click only, not setChecked, so showing a choice from code does not
  // select the chart type again.
  connect(chartTypes_.group, &QButtonGroup::idClicked, this, [this](int id) {
    config_.SelectChartType(id);
    ShowChartTypeState();
  });
  connect(firYrComboBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The index is -1 when the box has no current item, which is no year to select.
    if (index < 0) return;
    // Until OK the chosen final year exists only in its combo box. It is stored first, so that
    // SelectFirstYear starts from the year on screen and the refill below does not go back to an
    // older one.
    config_.FinalYears.ItemIndex = finYrComboBox_->currentIndex();
    config_.SelectFirstYear(index);
    ShowFinalYears();
  });
  connect(okBtn_, &QPushButton::clicked, this, &TQmCNForm::accept);
  connect(cancelBtn_, &QPushButton::clicked, this, &TQmCNForm::reject);
}

void TQmCNForm::FillCombo(QComboBox* box, const QM_TChoiceList& list) {
  // Clearing, adding the first item and setting the index can each emit currentIndexChanged. For
  // the first-year box that would run the handler in the middle of the refill and change the
  // config being shown.
  const QSignalBlocker block(box);
  box->clear();
  for (const std::string& item : list.Items) box->addItem(ToQString(item));
  // Qt selects the first item added to an empty box by itself; this puts the list's own choice in
  // its place, and -1 leaves nothing selected.
  box->setCurrentIndex(list.ItemIndex);
}

// Only the combo boxes are refilled from the config. Radio buttons, check boxes and age fields
// keep what they last showed. Returns the result of exec(), which the page compares with
// QDialog::Accepted.
int TQmCNForm::Reconfigure() {
  plat::qt::GridView::Guarded([&] { config_.OfferNow(); });
  FillCombo(firYrComboBox_, config_.FirstYears);
  ShowFinalYears();
  FillCombo(lPymProjComboBox_, config_.LeftPyramid);
  FillCombo(rPymProjComboBox_, config_.RightPyramid);
  ShowChartTypeState();
  return exec();
}

// The boxes are refilled even while the dialog is hidden, so that the indexes they hold belong to
// the config's present lists.
void TQmCNForm::ForgetProjection(int p) {
  config_.ForgetProjection(p);
  FillCombo(lPymProjComboBox_, config_.LeftPyramid);
  FillCombo(rPymProjComboBox_, config_.RightPyramid);
  ShowChartTypeState();
}

// Needed after each change to the config's FinalYears: at construction, after a new first year and
// in Reconfigure.
void TQmCNForm::ShowFinalYears() {
  FillCombo(finYrComboBox_, config_.FinalYears);
  finYrComboBox_->setVisible(config_.FinalYears.Visible);
  finYrLab_->setVisible(config_.FinalYears.Visible);
}

void TQmCNForm::ShowChartTypeState() {
  const QM_TDisplayConfig& c = config_;
  // The left list's Visible flag decides for the whole panel, so both halves appear and disappear
  // together.
  pyramidPanel_->setVisible(c.LeftPyramid.Visible);
  scaleTabCheckBox_->setEnabled(c.ScaleValues.Enabled);
  chartTableCheckBox_->setEnabled(c.ChartTable.Enabled);
  chartTableCheckBox_->setVisible(c.ChartTable.Visible);
  disAgCheckBox_->setEnabled(c.DisAg.Enabled);
  disAgCheckBox_->setVisible(c.DisAg.Visible);
}

// Reads hidden and disabled widgets too, so the config gets a complete set whatever the chart
// type. A group or box without a selection gives -1, and the ages are passed on as typed, without
// conversion.
void TQmCNForm::ReadWidgets() {
  QM_TDisplayConfig& c = config_;
  c.ChartTypes.ItemIndex = chartTypes_.group->checkedId();
  c.Intervals.ItemIndex = intervals_.group->checkedId();
  c.Regions.ItemIndex = regions_.group->checkedId();
  c.Sexes.ItemIndex = sexes_.group->checkedId();
  c.FirstYears.ItemIndex = firYrComboBox_->currentIndex();
  c.FinalYears.ItemIndex = finYrComboBox_->currentIndex();
  c.ScaleValues.Checked = scaleTabCheckBox_->isChecked();
  c.ChartTable.Checked = chartTableCheckBox_->isChecked();
  c.DisAg.Checked = disAgCheckBox_->isChecked();
  c.LowAgeText = FromQString(loAgeEdit_->text());
  c.HighAgeText = FromQString(hiAgeEdit_->text());
  c.LeftPyramid.ItemIndex = lPymProjComboBox_->currentIndex();
  c.RightPyramid.ItemIndex = rPymProjComboBox_->currentIndex();
}

void TQmCNForm::accept() {
  ReadWidgets();
  // Starts as false, so the dialog closes only when Accept has run to its end and returned true.
  bool ok = false;
  plat::qt::GridView::Guarded([&] { ok = config_.Accept(); });
  if (ok) QDialog::accept();
}
