/*
 * Lets the user choose what an uncertainty analysis shows, then draws it as a chart or a table.
 * The dialog mirrors a configuration object: widget values are read into it, it works out what may
 * be chosen, and the widgets are set from it again. The window runs that dialog inside its own
 * constructor, hands the accepted configuration to the page's display object, and then has the
 * page show whichever view was drawn. Drawing therefore comes before anything that asks the
 * display for its view, caption or year box.
 */
#include "tools/uncertainty/window/ua_disp_form.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "framework/language.h"
#include "platform/core/clock.h"
#include "ui/dialog_buttons.h"
#include "ui/grid_view.h"
#include "ui/qt_text.h"

using plat::qt::FromQString;
using plat::qt::ToQString;

namespace {

void Guarded(const std::function<void()>& f) {
  plat::qt::GridView::Guarded(f);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The configuration dialog

TUACNForm::TUACNForm(QWidget* Owner) : QDialog(Owner) {
  setObjectName("UACNForm");
  const UA_TDisplayConfig& c = config_;
  setWindowTitle(ToQString(c.Caption()));

  chartTypes_ = QMMakeRadioGroup(this, c.ChartTypes);
  intervals_ = QMMakeRadioGroup(this, c.Intervals);
  ChartTableCheckBox = new QCheckBox(ToQString(c.ChartTable.Caption), this);
  ScaleTabCheckBox = new QCheckBox(ToQString(c.ScaleValues.Caption), this);
  ScaleTabCheckBox->setChecked(c.ScaleValues.Checked);

  auto* fyLab = new QLabel(ToQString(c.FinalYears.Caption), this);
  // The years of slot 1 to pick from: nothing else can be typed.
  FYComboBox = new QComboBox(this);
  FYComboBox->setEditable(false);
  for (const std::string& y : c.FinalYears.Items) FYComboBox->addItem(ToQString(y));
  fyLab->setBuddy(FYComboBox);
  auto* years = new QHBoxLayout;
  years->addWidget(fyLab);
  years->addWidget(FYComboBox);
  years->addStretch(1);

  auto* selLab = new QLabel(ToQString(c.Indicators.Caption), this);
  SelListBox = new QListWidget(this);
  SelListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const std::string& name : c.Indicators.Items) SelListBox->addItem(ToQString(name));
  SelListBox->setCurrentRow(c.Indicators.ItemIndex);
  // Wide enough for the longest name, both frame edges and 24 pixels to spare. The height below
  // holds 16 rows: with rows of 18 pixels and a frame of 1, that is 16 * 18 + 2 = 290.
  SelListBox->setMinimumWidth(SelListBox->sizeHintForColumn(0) + 2 * SelListBox->frameWidth() + 24);
  SelListBox->setMinimumHeight(SelListBox->sizeHintForRow(0) * 16 + 2 * SelListBox->frameWidth());
  selLab->setBuddy(SelListBox);

  auto* confLab = new QLabel(ToQString(c.ConfLabel), this);
  ConfEdit = new QLineEdit(ToQString(c.ConfText), this);
  ConfEdit->setMaximumWidth(90);
  confLab->setBuddy(ConfEdit);
  SortBtn = new QPushButton(ToQString(c.SortText), this);
  // Push buttons in a dialog are auto-default unless told otherwise, so Enter in the confidence
  // box could press Sort instead of OK.
  SortBtn->setAutoDefault(false);
  auto* conf = new QHBoxLayout;
  conf->addWidget(confLab);
  conf->addWidget(ConfEdit);
  conf->addWidget(SortBtn);
  conf->addStretch(1);

  auto* left = new QVBoxLayout;
  left->addWidget(chartTypes_.box);
  left->addWidget(ChartTableCheckBox);
  left->addStretch(1);
  auto* middle = new QVBoxLayout;
  middle->addWidget(intervals_.box);
  middle->addLayout(years);
  middle->addWidget(ScaleTabCheckBox);
  middle->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(selLab);
  right->addWidget(SelListBox, 1);
  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addSpacing(12);
  body->addLayout(middle);
  body->addSpacing(12);
  body->addLayout(right, 1);

  OkBtn = new QPushButton(ToQString(c.OkText), this);
  CancelBtn = new QPushButton(ToQString(c.CancelText), this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(conf);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  // Runs before the signals are connected, so the first fill of the widgets sets off no handler.
  ShowState();

  // idClicked comes only from a click, not from setting a button in code, so this handler needs no
  // check of showing_, unlike the list's below.
  connect(chartTypes_.group, &QButtonGroup::idClicked, this, [this](int id) {
    ReadWidgets();
    config_.SelectChartType(id);
    ShowState();
  });
  connect(SelListBox, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 means the list has no current item, so there is no indicator to select.
    if (showing_ || row < 0) return;
    SelectIndicator(row);
  });
  connect(SortBtn, &QPushButton::clicked, this, [this] { Guarded([this] { SortBtnClick(); }); });
  connect(OkBtn, &QPushButton::clicked, this, &TUACNForm::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &TUACNForm::reject);
}

// The widgets are read first because ShowState writes the radio groups and the final year back
// from the configuration, and unread choices would be lost. The read also stores the list's
// present row; the configuration then moves to `item`, and ShowState brings the list along when
// the call did not come from a click.
void TUACNForm::SelectIndicator(int item) {
  ReadWidgets();
  config_.SelectIndicator(item);
  ShowState();
}

void TUACNForm::SortBtnClick() {
  config_.Sort();
  ShowState();
}

// Check marks and the confidence text are not written back here, only whether they can be used;
// their values stay in the widgets until ReadWidgets fetches them.
void TUACNForm::ShowState() {
  const UA_TDisplayConfig& c = config_;
  // setCurrentRow below emits its signal at once; without the flag the handler would re-enter this
  // method through SelectIndicator before it had finished.
  showing_ = true;
  setWindowTitle(ToQString(c.Caption()));
  QMShowChoice(chartTypes_, c.ChartTypes);
  QMShowChoice(intervals_, c.Intervals);
  FYComboBox->setCurrentIndex(c.FinalYears.ItemIndex);
  FYComboBox->setEnabled(c.FinalYears.Enabled);
  ScaleTabCheckBox->setEnabled(c.ScaleValues.Enabled);
  ChartTableCheckBox->setEnabled(c.ChartTable.Enabled);
  if (SelListBox->currentRow() != c.Indicators.ItemIndex) SelListBox->setCurrentRow(c.Indicators.ItemIndex);
  ConfEdit->setEnabled(c.ConfEnabled);
  showing_ = false;
}

// Button ids and row numbers are stored directly as item indexes, with -1 where nothing is chosen.
// The confidence interval stays text: " 95 " is stored as "95", and nothing here checks that it is
// a number.
void TUACNForm::ReadWidgets() {
  UA_TDisplayConfig& c = config_;
  c.ChartTypes.ItemIndex = chartTypes_.group->checkedId();
  c.Intervals.ItemIndex = intervals_.group->checkedId();
  c.FinalYears.ItemIndex = FYComboBox->currentIndex();
  c.ScaleValues.Checked = ScaleTabCheckBox->isChecked();
  c.ChartTable.Checked = ChartTableCheckBox->isChecked();
  c.Indicators.ItemIndex = SelListBox->currentRow();
  c.ConfText = FromQString(ConfEdit->text().trimmed());
}

// `ok` starts false, so the dialog stays open unless Accept ran to its end and returned true.
void TUACNForm::accept() {
  ReadWidgets();
  bool ok = false;
  Guarded([&] { ok = config_.Accept(); });
  if (ok) QDialog::accept();
}

// ---------------------------------------------------------------------------------------------------------
// The display page and window

TUADispPage::TUADispPage(QWidget* parent) : ChartTablePage(1536, parent) {
  display_ = std::make_unique<UA_TDisplay>(Chart(), Table());
  // The chart's own menu prints; copying it as a picture is the page's.
  GB_TPopupItem copy;
  copy.Caption = GetStr(1400);
  // False picks the chart rather than the table, as this item belongs to the chart's menu.
  copy.OnClick = [this] { CopyShown(false); };
  chartItems_.push_back(std::move(copy));
  // The chart gets the address of the list, which is a member so that it outlives this
  // constructor.
  Chart().SetFormMenuItems(&chartItems_);
}

// Only switches to the view the display last drew and draws nothing itself, so Draw or ShowYear
// has to come first.
void TUADispPage::ShowDrawn() {
  const bool table = display_->View() == UA_TDisplayView::Table;
  ShowView(table, display_->Caption());
  // A chart carries its title; a table is named under it, as the window is modal and its title bar may
  // lie far from the numbers.
  DesLab()->setText(table ? ToQString(display_->Caption()) : QString());
}

void TUADispPage::Print() {
  PrintShown(display_->View() == UA_TDisplayView::Table, display_->GetPrintDescription());
}

void TUADispPage::Copy() {
  CopyShown(display_->View() == UA_TDisplayView::Table);
}

void TUADispPage::CopyAll() {
  CopyAllShown(display_->View() == UA_TDisplayView::Table);
}

// The page cannot configure itself: the window that holds it supplies OnConfigure, and until then
// the button does nothing.
void TUADispPage::ConfigBtnClick() {
  if (OnConfigure) OnConfigure();
}

TUADispFm::TUADispFm(QWidget* parent) : QDialog(parent) {
  setObjectName("UADispFm");
  setWindowTitle(ToQString(GetStr(1470)));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  // As large as the main window the analysis was opened from.
  QWidget* top = parent ? parent->window() : nullptr;
  while (top && top->parentWidget()) top = top->parentWidget()->window();
  const QSize size = top ? top->size() - QSize(4, 4) : QSize();
  // expandedTo takes the larger value for width and height separately: a main window of 800 x 700
  // gives 796 x 696 and so 900 x 696. Without a parent the size is invalid (-1 x -1) and the
  // result is 900 x 600.
  resize(size.expandedTo(QSize(900, 600)));

  page_ = new TUADispPage(this);
  YearCB = new QComboBox(this);
  for (const std::string& y : UA_TDisplay::YearBoxItems()) YearCB->addItem(ToQString(y));
  // Set before currentIndexChanged is connected, so choosing the starting year does not ask for a
  // drawing that does not exist yet.
  YearCB->setCurrentIndex(UA_TDisplay::YearBoxStart(plat::CurrentYear()));
  YearCB->setVisible(false);
  // The year box sits beside the page's description, left of its buttons.
  if (auto* pageLayout = page_->layout())
    for (int i = 0; i < pageLayout->count(); ++i)
      if (auto* row = qobject_cast<QBoxLayout*>(pageLayout->itemAt(i)->layout());
          row && row->indexOf(page_->DesLab()) >= 0)
        row->insertWidget(row->indexOf(page_->DesLab()) + 1, YearCB);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page_);
  // The page's Close closes the window, its Configure configures again.
  disconnect(page_->CloseBtn(), nullptr, page_, nullptr);
  connect(page_->CloseBtn(), &QPushButton::clicked, this, &QDialog::accept);
  page_->OnConfigure = [this] { ConfigBtnClick(); };
  connect(YearCB, &QComboBox::currentIndexChanged, this, [this](int) { YearCBChange(); });

  // Kept as a child for the window's whole life, so configuring again starts from the earlier
  // choices.
  uaCNForm_ = new TUACNForm(this);
  // The dialog runs modally within this constructor. After a cancel nothing has been drawn, and
  // the creator must check ConfigCancel() before showing the window.
  if (!Configure()) {
    configCancel_ = true;
    return;
  }
  ShowIndicator();
}

TUADispFm::~TUADispFm() = default;

bool TUADispFm::Configure() {
  return uaCNForm_->exec() == QDialog::Accepted;
}

void TUADispFm::ShowIndicator() {
  // The display counts years from 1 and the box from 0, so the first entry is passed as 1.
  Guarded([&] { page_->Display().Draw(uaCNForm_->Config(), YearCB->currentIndex() + 1); });
  YearCB->setVisible(page_->Display().YearBoxVisible());
  page_->ShowDrawn();
  setWindowTitle(ToQString(page_->Display().Caption()));
}

void TUADispFm::ConfigBtnClick() {
  // A cancel leaves the present drawing as it is.
  if (Configure()) ShowIndicator();
}

void TUADispFm::YearCBChange() {
  // The box also exists, hidden, for views that are not of a single year; a change of its index
  // then must not redraw.
  if (!page_->Display().YearBoxVisible()) return;
  Guarded([&] { page_->Display().ShowYear(YearCB->currentIndex() + 1); });
  page_->ShowDrawn();
}
