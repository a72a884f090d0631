/*
 * Builds the dialog's widgets from a ZR_TDisplayConfig and writes their state back into it. A
 * click on a chart type goes to config_ at once, since it decides how the two check boxes stand;
 * the other choices wait in the widgets until accept() copies them over. Reconfigure() opens the
 * same dialog again with a renewed list of years.
 */
#include "modules/aidsimpact/displays/zr_cn_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialog_buttons.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

TZrCNForm::TZrCNForm(int Id, QWidget* Owner) : QDialog(Owner), config_(Id) {
  const ZR_TDisplayConfig& c = config_;
  setWindowTitle(ToQString(c.Caption));

  chartTypes_ = QMMakeRadioGroup(this, c.ChartTypes);
  intervals_ = QMMakeRadioGroup(this, c.Intervals);
  sexes_ = QMMakeRadioGroup(this, c.Sexes);

  fyLab_ = new QLabel(ToQString(c.FinalYears.Caption), this);
  fyComboBox_ = new QComboBox(this);
  fyLab_->setBuddy(fyComboBox_);
  ShowFinalYears();
  auto* years = new QHBoxLayout;
  years->addWidget(fyLab_);
  years->addWidget(fyComboBox_);
  years->addStretch(1);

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
  right->addWidget(sexes_.box);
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
  // Called once here because idClicked comes from clicks alone: without it the check boxes would
  // not follow config_ until the first click.
  ShowChartTypeState();

  connect(chartTypes_.group, &QButtonGroup::idClicked, this, [this](int id) {
    config_.SelectChartType(id);
    ShowChartTypeState();
  });
  connect(okBtn_, &QPushButton::clicked, this, &TZrCNForm::accept);
  connect(cancelBtn_, &QPushButton::clicked, this, &TZrCNForm::reject);
}

int TZrCNForm::Reconfigure() {
  // The years are renewed in config_ first, as ShowFinalYears() copies both the list and its index
  // from there.
  plat::qt::GridView::Guarded([&] { config_.OfferYearsNow(); });
  ShowFinalYears();
  return exec();
}

void TZrCNForm::ShowFinalYears() {
  fyComboBox_->clear();
  for (const std::string& year : config_.FinalYears.Items) fyComboBox_->addItem(ToQString(year));
  // Set once the items are in, because adding to an empty combo box makes item 0 current. An
  // ItemIndex of 3 selects the fourth year, -1 none.
  fyComboBox_->setCurrentIndex(config_.FinalYears.ItemIndex);
}

void TZrCNForm::ShowChartTypeState() {
  const ZR_TDisplayConfig& c = config_;
  scaleTabCheckBox_->setEnabled(c.ScaleValues.Enabled);
  chartTableCheckBox_->setEnabled(c.ChartTable.Enabled);
  chartTableCheckBox_->setVisible(c.ChartTable.Visible);
}

void TZrCNForm::accept() {
  ZR_TDisplayConfig& c = config_;
  // Button ids are stored as item indexes, so each group must number its buttons as config_
  // numbers the items. With no button checked the id is -1.
  c.ChartTypes.ItemIndex = chartTypes_.group->checkedId();
  c.Intervals.ItemIndex = intervals_.group->checkedId();
  c.Sexes.ItemIndex = sexes_.group->checkedId();
  c.FinalYears.ItemIndex = fyComboBox_->currentIndex();
  c.ScaleValues.Checked = scaleTabCheckBox_->isChecked();
  c.ChartTable.Checked = chartTableCheckBox_->isChecked();
  // Stays false when c.Accept() does not return normally; QDialog::accept() is then skipped and
  // the dialog stays open.
  bool ok = false;
  plat::qt::GridView::Guarded([&] {
    c.Accept();
    ok = true;
  });
  if (ok) QDialog::accept();
}
