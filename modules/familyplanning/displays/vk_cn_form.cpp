/*
 * Turns a VK_TDisplayConfig into widgets and brings the user's choices back into it. List and
 * disaggregation choices reach config_ as they are made; the radio groups, the year and the two
 * check boxes under it wait for ReadWidgets, run on a chart-type click and on OK.
 * ShowChartTypeState goes the other way, from config_ to the widgets that depend on the chart
 * type.
 */
#include "modules/familyplanning/displays/vk_cn_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "modules/demography/displays/qm_cn_form.h"
#include "ui/dialog_buttons.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

TVkcnform::TVkcnform(int Id, QWidget* Owner) : QDialog(Owner), config_(Id) {
  const VK_TDisplayConfig& c = config_;
  setWindowTitle(ToQString(c.Caption));

  chartTypes_ = QMMakeRadioGroup(this, c.ChartTypes);
  intervals_ = QMMakeRadioGroup(this, c.Intervals);
  fyLab_ = new QLabel(ToQString(c.FinalYears.Caption), this);
  fyComboBox_ = new QComboBox(this);
  fyLab_->setBuddy(fyComboBox_);
  for (const std::string& year : c.FinalYears.Items) fyComboBox_->addItem(ToQString(year));
  fyComboBox_->setCurrentIndex(c.FinalYears.ItemIndex);
  scaleTabCheckBox_ = new QCheckBox(ToQString(c.ScaleValues.Caption), this);
  scaleTabCheckBox_->setChecked(c.ScaleValues.Checked);
  chartTableCheckBox_ = new QCheckBox(ToQString(c.ChartTable.Caption), this);
  chartTableCheckBox_->setChecked(c.ChartTable.Checked);

  auto* years = new QHBoxLayout;
  years->addWidget(fyLab_);
  years->addWidget(fyComboBox_);
  years->addStretch(1);
  auto* left = new QVBoxLayout;
  left->addWidget(chartTypes_.box);
  left->addWidget(intervals_.box);
  left->addLayout(years);
  left->addWidget(scaleTabCheckBox_);
  left->addWidget(chartTableCheckBox_);
  left->addStretch(1);

  // The lists shown, three to a row; a display that shows none has no use for the grid.
  auto lists = std::make_unique<QGridLayout>();
  int shown = 0;
  // A panel is made even for a list that is not shown, so panel(d) has its widgets for each
  // dimension. Dimensions count from 1, the array from 0.
  for (int d = VK_dimMethod; d <= VK_dimPregnancy; ++d) {
    panels_[static_cast<size_t>(d - 1)] = MakeListPanel(d);
    QWidget* box = panel(d).box;
    box->setVisible(c.List(d).Visible);
    if (!c.List(d).Visible) continue;
    // Counting only the shown lists leaves no gaps: the fourth one (shown is 3) goes to row 1,
    // column 0.
    lists->addWidget(box, shown / 3, shown % 3);
    ++shown;
  }
  // The empty row after the last one takes the spare height, which keeps the panels together at
  // the top.
  lists->setRowStretch(lists->rowCount(), 1);

  auto* body = new QHBoxLayout;
  body->addLayout(left);
  if (shown > 0) {
    body->addSpacing(12);
    // The body layout owns the grid from here; with no list shown, the unique_ptr frees it
    // instead.
    body->addLayout(lists.release(), 1);
  }
  okBtn_ = new QPushButton(ToQString(c.OkText), this);
  cancelBtn_ = new QPushButton(ToQString(c.CancelText), this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  plat::qt::AddButtonFoot(layout, this, {okBtn_, cancelBtn_});
  ShowChartTypeState();

  // The other choices are read first, so that SelectChartType works on what the widgets show.
  // ReadWidgets has by then already stored the new chart type's index too.
  connect(chartTypes_.group, &QButtonGroup::idClicked, this, [this](int id) {
    ReadWidgets();
    config_.SelectChartType(id);
    ShowChartTypeState();
  });
  connect(okBtn_, &QPushButton::clicked, this, &TVkcnform::accept);
  connect(cancelBtn_, &QPushButton::clicked, this, &TVkcnform::reject);
}

// The handlers capture the dimension and look their widgets up through panel(), because p is a
// local that reaches panels_ only after the return. Nothing may fire them before that.
TVkcnform::ListPanelWidgets TVkcnform::MakeListPanel(int dimension) {
  const VK_TSelectionList& l = config_.List(dimension);
  ListPanelWidgets p;
  p.box = new QWidget(this);
  auto* layout = new QVBoxLayout(p.box);
  layout->setContentsMargins(0, 0, 0, 0);
  p.label = new QLabel(ToQString(l.Caption), p.box);
  p.list = new QListWidget(p.box);
  p.label->setBuddy(p.list);
  for (const std::string& item : l.Items) p.list->addItem(ToQString(item));
  // As high as the longest list needs (at most the 14 methods), as wide as its widest item.
  const int rows = std::max(l.Count(), 2);
  // One item still gets the height of two rows, five items get five, and twenty get fourteen and
  // scroll.
  p.list->setMinimumHeight(p.list->sizeHintForRow(0) * std::min(rows, 14) + 2 * p.list->frameWidth() + 4);
  p.list->setMinimumWidth(p.list->sizeHintForColumn(0) + 2 * p.list->frameWidth() + 24);
  p.disAg = new QCheckBox(ToQString(l.DisAg.Caption), p.box);
  p.disAg->setChecked(l.DisAg.Checked);
  layout->addWidget(p.label);
  layout->addWidget(p.list, 1);
  layout->addWidget(p.disAg);

  connect(p.list, &QListWidget::itemSelectionChanged, this, [this, dimension] {
    // ShowList selects item by item; a signal halfway would copy the half-set list over the
    // Selected flags it is still reading.
    if (showing_) return;
    QListWidget* list = panel(dimension).list;
    VK_TSelectionList& model = config_.List(dimension);
    for (int i = 0; i < list->count(); ++i)
      model.Selected[static_cast<size_t>(i)] = list->item(i)->isSelected();
    // Deselecting a row in a multiple selection makes it current but not selected; ItemIndex then
    // keeps its former value.
    if (list->currentRow() >= 0 && list->currentItem()->isSelected()) model.ItemIndex = list->currentRow();
  });
  connect(p.disAg, &QCheckBox::clicked, this, [this, dimension](bool checked) {
    if (dimension == VK_dimMethod)
      config_.ClickDisAgMethods(checked);
    else
      config_.List(dimension).DisAg.Checked = checked;
    // The box is set again from config_, so it shows what was stored should that differ from the
    // click.
    const QSignalBlocker block(panel(dimension).disAg);
    panel(dimension).disAg->setChecked(config_.List(dimension).DisAg.Checked);
  });
  return p;
}

void TVkcnform::ShowList(int dimension) {
  const VK_TSelectionList& l = config_.List(dimension);
  const ListPanelWidgets& p = panel(dimension);
  showing_ = true;
  // The mode comes before the items: under single selection, each item selected would clear the
  // one before it.
  p.list->setSelectionMode(l.MultiSelect ? QAbstractItemView::MultiSelection
                                         : QAbstractItemView::SingleSelection);
  for (int i = 0; i < p.list->count(); ++i) p.list->item(i)->setSelected(l.Selected[static_cast<size_t>(i)]);
  // NoUpdate moves the current row without touching the selection just made; an index outside the
  // list is passed over.
  if (l.ItemIndex >= 0 && l.ItemIndex < p.list->count())
    p.list->setCurrentRow(l.ItemIndex, QItemSelectionModel::NoUpdate);
  showing_ = false;
  p.disAg->setChecked(l.DisAg.Checked);
  p.disAg->setEnabled(l.DisAg.Enabled);
}

void TVkcnform::ShowChartTypeState() {
  const VK_TDisplayConfig& c = config_;
  for (int d = VK_dimMethod; d <= VK_dimPregnancy; ++d)
    if (c.List(d).Visible) ShowList(d);
  scaleTabCheckBox_->setEnabled(c.ScaleValues.Enabled);
  chartTableCheckBox_->setEnabled(c.ChartTable.Enabled);
}

// The lists are left out because their handlers keep config_ current. An index is -1 where no
// button is checked or the year box is empty.
void TVkcnform::ReadWidgets() {
  VK_TDisplayConfig& c = config_;
  c.ChartTypes.ItemIndex = chartTypes_.group->checkedId();
  c.Intervals.ItemIndex = intervals_.group->checkedId();
  c.FinalYears.ItemIndex = fyComboBox_->currentIndex();
  c.ScaleValues.Checked = scaleTabCheckBox_->isChecked();
  c.ChartTable.Checked = chartTableCheckBox_->isChecked();
}

void TVkcnform::accept() {
  ReadWidgets();
  // Stays false unless Accept() runs through and agrees, so the dialog closes on nothing less.
  bool ok = false;
  plat::qt::GridView::Guarded([&] { ok = config_.Accept(); });
  if (ok) QDialog::accept();
}
