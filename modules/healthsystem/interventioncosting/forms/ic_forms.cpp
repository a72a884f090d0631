/*
 * Builds the Qt dialogs that edit intervention costing inputs and the pages that show its results
 * as a chart or a table. The editors put sheets into grid views, and their done() decides whether
 * closing stores or discards the edits; the cost per case editor also opens an ingredient editor
 * that works on the same model. On the display side, a menu action runs a configuration dialog,
 * and an accepted dialog is handed to a display page, which reads its options from it from then
 * on. InstallICForms must run before the rest of the program can reach these forms through its
 * hooks.
 */
#include "modules/healthsystem/interventioncosting/forms/ic_forms.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/calc_news.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/interventioncosting/ic_module.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "modules/healthsystem/sheets/oq_pa_model.h"
#include "modules/healthsystem/sheets/oq_sheets.h"
#include "ui/chart_view.h"
#include "ui/dialog_buttons.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

namespace {

constexpr int kCurrentYearText = 4360;
constexpr int kBothYearsText = 4361;

const auto Text = plat::qt::DictText;

std::string Caption(int text, int p) {
  return GetStr(text) + " - " + GetGBPrjName(p);
}

// Gives the room left beside task bars and docks. Without a primary screen it falls back to 1280
// by 1024, so the size sums built on it still have something to work with.
QSize Screen() {
  const QRect r = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry()
                                                : QRect(0, 0, 1280, 1024);
  return r.size();
}

QLabel* WrappedLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  return l;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Forms

void TICForm::done(int r) {
  // OK, Cancel and the close box all arrive here, because QDialog routes accept and reject through
  // done. The flag starts false, so the dialog stays open when Store refuses or the user declines
  // to drop the changes.
  bool leave = false;
  GridView::Guarded([&] {
    if (r == QDialog::Accepted) {
      // Store both checks and saves. A false result means the input was not taken, and the form
      // stays up for correcting it.
      leave = Store();
    } else if (!changes_.Changed() || OQConfirmCancel()) {
      Discard();
      leave = true;
    }
  });
  if (leave) QDialog::done(r);
}

void TICForm::FitTo(GridView* view, int minWidth, int height) {
  plat::qt::FitWindowToGrid(*this, *view, minWidth, height);
}

// Coverage

TICEdIntervCovForm::TICEdIntervCovForm(QWidget* owner, int p) : QDialog(owner) {
  setWindowTitle(Text(2947));
  Note = WrappedLabel(Text(2976), this);
  View = new GridView(this);
  View->SetFollowSheetSize(false);
  CloseBtn = new QPushButton(Text(1431), this);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Note);
  layout->addWidget(View, 1);
  plat::qt::AddButtonFoot(layout, this, {CloseBtn});
  GridView::Guarded([&] {
    sheet_ = std::make_unique<IC_TIntervCoverageSheet>();
    sheet_->Create(View->Data(), p, 1, this);
  });
  // As wide as the grid: the note above it wraps.
  plat::qt::FitWindowToGrid(*this, *View, 320, 620);
}

TICEdIntervCovForm::~TICEdIntervCovForm() = default;

std::string TICEdIntervCovForm::SheetFormCaption() const {
  return plat::qt::FromQString(windowTitle());
}

void TICEdIntervCovForm::done(int r) {
  // The close box closes without a check; Close checks the sheet, which stores nothing.
  bool leave = r != QDialog::Accepted;
  // At this point the flag is false only for Close. It then takes the sheet's verdict, and the
  // sheet's data is read only after the check has passed.
  if (!leave)
    GridView::Guarded([&] {
      leave = sheet_->Valid();
      if (leave) sheet_->GetSSData();
    });
  if (leave) QDialog::done(r);
}

// Population in need

TICEdPopInNeedForm::TICEdPopInNeedForm(QWidget* owner, int p) : TICForm(owner, p, Caption(2558, p)) {
  auto* units = new QLabel(Text(2704), this);
  View = new GridView(this);
  View->SetFollowSheetSize(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(units);
  // Where the values it starts from came from: never silent when they are a model's or none at all.
  const std::string note = ICPopInNeedDefaultsNote(p);
  if (!note.empty()) layout->addWidget(WrappedLabel(ToQString(note), this));
  layout->addWidget(View, 1);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  GridView::Guarded([&] {
    sheet_ = std::make_unique<IC_TPopulationInNeedSheet>();
    sheet_->Create(View->Data(), p, 1, this);
  });
  // Where the cases of the rows without a population in need of their own come from.
  if (sheet_) {
    // The note can only be asked for once the sheet exists, by which time the layout is already
    // built. Inserting at the grid's own index puts the note directly above the grid.
    const std::string targets = sheet_->TargetsNote();
    if (!targets.empty()) layout->insertWidget(layout->indexOf(View), WrappedLabel(ToQString(targets), this));
  }
  FitTo(View, 640);
}

TICEdPopInNeedForm::~TICEdPopInNeedForm() = default;

bool TICEdPopInNeedForm::Store() {
  return ICStoreListSheet(*sheet_, proj_);
}

// Delivery channels

TICEdDelivChanForm::TICEdDelivChanForm(QWidget* owner, int p) : TICForm(owner, p, Caption(2555, p)) {
  // Read before the sheet and the radio buttons can touch the setting, because Discard writes this
  // value back.
  origYearToDisplay_ = GetICYearToDisplay(p);
  auto* yearBox = new QGroupBox(Text(2589), this);
  auto* yearLayout = new QHBoxLayout(yearBox);
  YearRadioGroup = new QButtonGroup(this);
  // The order of these texts fixes the button ids 0, 1 and 2. The stored year choice and
  // YearRadioGroupClick use the same numbers, so reordering the texts would change what a choice
  // means.
  const int items[] = {kCurrentYearText, 1797, kBothYearsText};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(Text(items[i]), yearBox);
    YearRadioGroup->addButton(b, i);
    b->setProperty(plat::qt::kFormStateSkip, true);  // chooses the years shown, not stored
    yearLayout->addWidget(b);
  }
  auto* units = new QLabel(Text(2705), this);
  View = new GridView(this);
  View->SetFollowSheetSize(false);
  auto* top = new QHBoxLayout;
  top->addWidget(yearBox);
  top->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(units);
  layout->addWidget(View, 1);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  GridView::Guarded([&] {
    sheet_ = std::make_unique<IC_TDelivChannelSheet>();
    sheet_->Create(View->Data(), p, 2, this);
  });
  connect(YearRadioGroup, &QButtonGroup::idClicked, this, &TICEdDelivChanForm::YearRadioGroupClick);
  // A stored choice above 2 falls back to the last button, which shows both years.
  const int chosen = std::min<int>(origYearToDisplay_, 2);
  if (auto* b = YearRadioGroup->button(chosen)) b->setChecked(true);
  // Checking a button from code does not emit idClicked, so the handler is called directly to give
  // the columns their first visibility.
  YearRadioGroupClick(chosen);
  // Wide enough for both years, so that showing them does not need a sideways scroll.
  int width = 0;
  for (int c = 0; c < View->Data().ColCount(); ++c) width += View->Data().ColWidth(c);
  // The 60 extra pixels leave room beyond the columns. On a screen 1280 wide, columns totalling
  // 900 open the form at 960, while columns totalling 1200 stop at nine tenths of the screen,
  // 1152.
  resize(std::clamp(width + 60, 720, Screen().width() * 9 / 10), std::min(640, Screen().height() * 9 / 10));
}

TICEdDelivChanForm::~TICEdDelivChanForm() = default;

// The sheet counts its choices from 1 and the buttons count from 0, so button 2 asks for
// visibility 3. Ids outside the three buttons are ignored.
void TICEdDelivChanForm::YearRadioGroupClick(int item) {
  if (item < 0 || item > 2) return;
  GridView::Guarded([&] { sheet_->SetColVisibility(item + 1); });
  View->viewport()->update();
}

bool TICEdDelivChanForm::Store() {
  return ICStoreListSheet(*sheet_, proj_);
}

// Changing the years shown is not an edit to confirm, but it must not outlast a cancelled form, so
// the choice found on opening is put back.
void TICEdDelivChanForm::Discard() {
  SetICYearToDisplay(proj_, origYearToDisplay_);
}

// The ingredient editor

TICEdIngrStaffForm::TICEdIngrStaffForm(QWidget* owner, TICCostPerCaseModel& model, int intID, int dcl)
    : TICForm(owner, model.Proj(), GetStr(2595)) {
  // The model belongs to the cost per case form and is only borrowed here, so it must outlive this
  // dialog. The three sheets below all work on that one model.
  const int p = model.Proj();
  auto* head = new QLabel(
      ToQString(ICIntervName(p, intID) + ", " + GetDelivChanLevelName(dcl) + " " + GetStr(2626)), this);
  QFont bold = head->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  head->setFont(bold);
  IngrView = new GridView(this);
  StaffView = new GridView(this);
  VisitsView = new GridView(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(head);
  layout->addSpacing(8);
  layout->addWidget(new QLabel(Text(2876), this));
  layout->addWidget(IngrView, 0, Qt::AlignLeft);
  layout->addSpacing(14);
  layout->addWidget(new QLabel(Text(2877), this));
  layout->addWidget(StaffView, 0, Qt::AlignLeft);
  layout->addSpacing(14);
  layout->addWidget(new QLabel(Text(2880), this));
  layout->addWidget(VisitsView, 0, Qt::AlignLeft);
  layout->addStretch(1);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  GridView::Guarded([&] {
    ingr_ = std::make_unique<IC_TIngredientsSheet>();
    ingr_->Create(IngrView->Data(), model, intID, dcl, this);
    staff_ = std::make_unique<IC_TStaffSheet>();
    staff_->Create(StaffView->Data(), model, intID, dcl, this);
    visits_ = std::make_unique<IC_TVisitsHospDaysPerAvgCaseSheet>();
    visits_->Create(VisitsView->Data(), model, intID, dcl, this);
    // Their names stand in column 1: the row labels are not shown.
    ingr_->FitNameColumn(220, 420);
    staff_->FitNameColumn(220, 420);
    // Each grid gets the screen's room, then shrinks to its cells.
    const QSize screen = Screen();
    // The three sheets have different types, so the list names their common base to let one loop
    // size them. On a screen of 1280 by 1024, each is first offered 1087 by 341 pixels.
    for (GB_TADVGrid* g : std::initializer_list<GB_TADVGrid*>{ingr_.get(), staff_.get(), visits_.get()}) {
      g->Sheet->SetControlSize(screen.width() * 9 / 10 - 65, screen.height() / 3);
      g->GB_AdjustSheetSize();
    }
  });
  // adjustSize would stop at two thirds of the screen: the grids may take more.
  layout->activate();
  // The layout has just been activated, so the size hint already counts the shrunken grids. The
  // window is then held to nine tenths of the screen in both directions.
  resize(sizeHint().boundedTo(Screen() * 9 / 10));
}

TICEdIngrStaffForm::~TICEdIngrStaffForm() = default;

bool TICEdIngrStaffForm::Store() {
  // The three sheets are stored in one call with one result, so a refusal keeps the whole editor
  // open.
  return ICStoreIngrStaff(*ingr_, *staff_, *visits_);
}

// Cost per case

TICEdCostPerCaseForm::TICEdCostPerCaseForm(QWidget* owner, int p)
    : TICForm(owner, p, GetStr(5054) + " - " + GetGBPrjName(p)) {
  // The model is created before the sheet, which is built on it. It also carries the changes of
  // the ingredient editors opened from here until Store calls Commit.
  model_ = std::make_unique<TICCostPerCaseModel>(p);
  auto* units = new QLabel(Text(5053), this);
  auto* hint = WrappedLabel(Text(3197), this);
  View = new GridView(this);
  View->SetFollowSheetSize(false);
  auto* top = new QHBoxLayout;
  top->addWidget(units);
  top->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(hint);
  layout->addWidget(View, 1);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  GridView::Guarded([&] {
    sheet_ = std::make_unique<IC_TCostPerCaseSheet>();
    sheet_->Create(View->Data(), *model_, this);
  });
  connect(View, &GridView::CellDoubleClicked, this, &TICEdCostPerCaseForm::CostPerCaseSheetDblClickCell);
  FitTo(View, 640);
}

TICEdCostPerCaseForm::~TICEdCostPerCaseForm() = default;

void TICEdCostPerCaseForm::CostPerCaseSheetDblClickCell(int row, int col) {
  GridView::Guarded([&] {
    if (!sheet_) return;
    // Zero marks a cell with no intervention to edit, and a double click there does nothing. For
    // other cells the column number is passed on as the delivery channel level.
    const int n = sheet_->EditableInterv(row, col);
    if (n == 0) return;
    TICEdIngrStaffForm editor(this, *model_, n, col);
    if (editor.exec() == QDialog::Accepted) {
      // A unit cost belongs to its ingredient: every intervention that uses it shows its new cost per case.
      sheet_->SetSSData();
      View->viewport()->update();
    }
  });
}

bool TICEdCostPerCaseForm::Store() {
  // The order matters: the check comes first, then the grid's values go into the model, and Commit
  // comes last, so that it includes them. A failed check leaves the model uncommitted.
  if (!sheet_->Valid()) return false;
  sheet_->GetSSData();
  model_->Commit();
  return true;
}

// Returns true only when the form was closed with an accepted OK. Cancelling gives false, and so
// does a form that could not be run to its end.
bool ShowICEdCostPerCaseForm(int p) {
  bool ok = false;
  GridView::Guarded([&] {
    TICEdCostPerCaseForm form(QApplication::activeWindow(), p);
    ok = form.exec() == QDialog::Accepted;
  });
  return ok;
}

// ---------------------------------------------------------------------------------------------------------
// Display menu

IC_TDsMenuObject::IC_TDsMenuObject(QMenu* displayMenu) : displayMenu_(displayMenu) {
  // Without a menu the object stays empty, and its other methods then find no items to work on.
  if (!displayMenu_) return;
  std::vector<const IC_TIndRec*> recs;
  GetICIndicatorRecs(1, recs);
  for (const IC_TIndRec* r : recs) {
    QAction* a = displayMenu_->addAction(ToQString(r->indName));
    a->setData(r->indID);
    // The indicator id is captured by value because the list of records is gone once the
    // constructor returns.
    QObject::connect(a, &QAction::triggered, a, [id = r->indID] { ICOpenDisplay(id); });
    items_.push_back(a);
  }
}

IC_TDsMenuObject::~IC_TDsMenuObject() {
  for (const QPointer<QAction>& a : items_) {
    // An action that Qt has already deleted along with its menu reads as null through its
    // QPointer, which prevents a second delete.
    if (!a) continue;
    if (displayMenu_) displayMenu_->removeAction(a);
    delete a.data();
  }
}

void IC_TDsMenuObject::SetMenuNames() {
  std::vector<std::string> names;
  GetICIndicatorNames(1, names);
  // Names and actions are matched by position, so the name list must keep the order of the records
  // the actions were made from. The shorter of the two lists ends the loop.
  for (size_t k = 0; k < items_.size() && k < names.size(); ++k)
    if (items_[k]) items_[k]->setText(ToQString(names[k]));
}

// ---------------------------------------------------------------------------------------------------------
// Configuration

TICCnForm::TICCnForm(int indID, QWidget* owner) : QDialog(owner), config_(indID) {
  setWindowTitle(ToQString(config_.Caption));
  chartTypeBox_ = new QGroupBox(Text(1517), this);
  chartTypeLayout_ = new QVBoxLayout(chartTypeBox_);
  ChartTypeRadioGroup = new QButtonGroup(this);
  FirstYrComboBox = new QComboBox(this);
  FinalYrComboBox = new QComboBox(this);
  ProjComboBox = new QComboBox(this);
  DelivChanLevComboBox = new QComboBox(this);
  ChartTableCheckBox = new QCheckBox(Text(1523), this);
  auto* form = new QGridLayout;
  const std::pair<int, QComboBox*> rows[] = {
      {1492, FirstYrComboBox}, {1493, FinalYrComboBox}, {338, ProjComboBox}, {2475, DelivChanLevComboBox}};
  int row = 0;
  for (const auto& [text, combo] : rows) {
    auto* lab = new QLabel(Text(text), this);
    lab->setBuddy(combo);
    // The label is kept because ShowState has to show or hide it together with its box.
    if (combo == DelivChanLevComboBox) DelivChanLevLab = lab;
    form->addWidget(lab, row, 0);
    form->addWidget(combo, row++, 1);
  }
  form->addWidget(ChartTableCheckBox, row, 0, 1, 2);
  ProjComboBox->setMinimumContentsLength(24);
  auto* top = new QHBoxLayout;
  top->addWidget(chartTypeBox_, 0, Qt::AlignTop);
  auto* right = new QVBoxLayout;
  right->addLayout(form);
  right->addStretch(1);
  top->addLayout(right, 1);
  OkBtn = new QPushButton(Text(1426), this);
  CancelBtn = new QPushButton(Text(1427), this);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});

  connect(ChartTypeRadioGroup, &QButtonGroup::idClicked, this, [this](int id) {
    // ShowState itself changes the controls, and their signals come back to these handlers. The
    // flag keeps such changes from being taken for the user's choices.
    if (showing_) return;
    config_.ChartTypeClicked(id);
    ShowState();
  });
  connect(FirstYrComboBox, &QComboBox::currentIndexChanged, this, [this](int i) {
    // A box that is being emptied reports index -1, which must not be used to look up a year.
    // Valid indexes match FirstYears because ShowState fills the box in that order.
    if (showing_ || i < 0) return;
    config_.FirstYearChanged(config_.FirstYears[static_cast<size_t>(i)]);
    // The whole dialog is shown again, since the other controls are drawn from the same
    // configuration that has just changed. The handlers for final year, projection, level and
    // table only record the choice.
    ShowState();
  });
  connect(FinalYrComboBox, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!showing_ && i >= 0) config_.FinalYearChanged(config_.FinalYears[static_cast<size_t>(i)]);
  });
  connect(ProjComboBox, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!showing_ && i >= 0) config_.ProjectionChanged(i);
  });
  connect(DelivChanLevComboBox, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!showing_ && i >= 0) config_.LevelChanged(i);
  });
  connect(ChartTableCheckBox, &QCheckBox::toggled, this, [this](bool on) {
    if (!showing_) config_.ChartTableClicked(on);
  });
  // The first fill comes after the connections are made, so it relies on the showing_ flag to stay
  // silent.
  ShowState();
}

void TICCnForm::RebuildChartTypes() {
  const auto buttons = ChartTypeRadioGroup->buttons();
  // Buttons are kept while their number matches the number of items, so their texts are set only
  // on a rebuild.
  if (static_cast<size_t>(buttons.size()) == config_.ChartTypeItems.size()) return;
  for (QAbstractButton* b : buttons) {
    ChartTypeRadioGroup->removeButton(b);
    delete b;
  }
  for (size_t i = 0; i < config_.ChartTypeItems.size(); ++i) {
    auto* b = new QRadioButton(ToQString(config_.ChartTypeItems[i]), chartTypeBox_);
    // The id is the item's index. ChartTypeClicked receives it, and ShowState uses it to find the
    // button to check.
    ChartTypeRadioGroup->addButton(b, static_cast<int>(i));
    chartTypeLayout_->addWidget(b);
  }
}

void TICCnForm::ShowState() {
  // Raised before the first control is touched and lowered after the last one. An early return in
  // between would leave the dialog deaf to the user.
  showing_ = true;
  const TICCnModel& c = config_;
  RebuildChartTypes();
  if (auto* b = ChartTypeRadioGroup->button(c.ChartTypeItem)) b->setChecked(true);
  auto fill = [](QComboBox* box, const std::vector<int>& years, int selected) {
    box->clear();
    for (int y : years) box->addItem(QString::number(y));
    const auto it = std::find(years.begin(), years.end(), selected);
    // A year that is not on offer selects the first entry. With the years 2000 to 2010, a selected
    // 2005 gives index 5 and a selected 1990 gives index 0.
    box->setCurrentIndex(it == years.end() ? 0 : static_cast<int>(it - years.begin()));
  };
  fill(FirstYrComboBox, c.FirstYears, c.chartOptRec.firstYr);
  fill(FinalYrComboBox, c.FinalYears, c.chartOptRec.finalYr);
  ProjComboBox->clear();
  for (const auto& t : c.Projections) ProjComboBox->addItem(ToQString(t));
  // Projections count from 1 and box entries from 0. A projection number of 0 becomes -1, which Qt
  // shows as no selection.
  ProjComboBox->setCurrentIndex(c.chartOptRec.currProj - 1);
  DelivChanLevComboBox->clear();
  for (const auto& t : c.Levels) DelivChanLevComboBox->addItem(ToQString(t));
  DelivChanLevComboBox->setCurrentIndex(c.chartOptRec.delivChanLev - 1);
  DelivChanLevComboBox->setVisible(c.LevelVisible);
  DelivChanLevLab->setVisible(c.LevelVisible);
  ChartTableCheckBox->setChecked(c.chartOptRec.chartTable);
  ChartTableCheckBox->setVisible(c.ChartTableVisible);
  showing_ = false;
}

void TICCnForm::accept() {
  // The configuration is settled before the dialog closes, so a caller returning from exec already
  // finds the final options.
  config_.Accept();
  QDialog::accept();
}

// ---------------------------------------------------------------------------------------------------------
// Display page

TICDispForm::TICDispForm(TICCnForm* cnForm, QWidget* parent) : ChartTablePage(1536, parent), cnForm_(cnForm) {
  // The page takes over the dialog, which Qt will delete along with it. Passing the old window
  // flags keeps it a separate window; setParent without them would embed it in the page.
  cnForm_->setParent(this, cnForm_->windowFlags());
  ProjComboBox = new QComboBox(this);
  ProjComboBox->setMinimumContentsLength(20);
  if (auto* bottom = qobject_cast<QBoxLayout*>(ConfigBtn()->parentWidget()->layout()))
    if (auto* row = qobject_cast<QBoxLayout*>(bottom->itemAt(bottom->count() - 1)->layout()))
      row->insertWidget(1, ProjComboBox);
  plat::qt::ConnectProjectionBox(
      this, ProjComboBox,
      [this] {
        TICCnModel& c = cnForm_->Config();
        c.ListProjections();
        return plat::qt::TProjectionBoxItems{c.Projections, c.chartOptRec.currProj - 1};
      },
      [this](int i) {
        // Entry i stands for projection i + 1. Choosing the projection already shown does not
        // trigger another fill.
        if (i + 1 != cnForm_->Config().chartOptRec.currProj) ProjComboBoxChange(i);
      });
  const int indID = cnForm_->Config().indID;
  // Indicators 5 and 6 do without a summary sheet and fill the page's own table instead. Refill
  // and ICSheet tell the two cases apart by whether summary_ is set.
  if (indID != 5 && indID != 6)
    GridView::Guarded([&] {
      summary_ = std::make_unique<IC_TIntervSummarySheet>();
      summary_->Create(TabSheet()->Data(), indID, cnForm_->Config().chartOptRec, this);
    });
  // A click on a bar shows its group, year and value.
  GB_TChartControl& control = Chartw()->Control();
  // The handler captures nothing from the page and works from the control that sends the event.
  control.OnDataHotSpot = [](GB_TChartControl& sender, bool, int subset, int point) {
    TChartValueDlg dialog = ICChartValueDialog(sender.Data, subset, point);
    sender.ShowValueDialog(dialog);
  };
  DisplayIndicator();
  MakePopupMenu();
}

TICDispForm::~TICDispForm() = default;

const GB_TADVGrid& TICDispForm::ICSheet() const {
  // Printing and copying go through here, so they take the same grid that Refill fills.
  return summary_ ? *summary_ : Table();
}

void TICDispForm::DisplayIndicator() {
  const IC_TChartOptRec& o = cnForm_->Config().chartOptRec;
  // Drawn again after a Save As, the page names the projections by their new titles.
  ListProjections();
  // Set before Refill, which uses it to choose between chart and table.
  table_ = o.chartType == IC_ctTable;
  Refill();
  DesLab()->setText(ToQString(ICDisplayNote(cnForm_->Config().indID, o)));
  ShowView(table_, ICDisplayCaption(cnForm_->Config().indID, o));
}

void TICDispForm::Refill() {
  // The core's costing years may have changed since the years were chosen: a display drawn again keeps to
  // the years its dialog offers now.
  const IC_TChartOptRec o = OQYearsFitted(cnForm_->Config().chartOptRec, OQFitCostingYears);
  const int indID = cnForm_->Config().indID;
  GridView::Guarded([&] {
    // Only the view in use is filled. The chart test comes first because a summary sheet may exist
    // even while the chart is shown.
    if (!table_)
      ICDrawChart(Chart(), indID, o, ICChartTitle(indID, o));
    else if (summary_)
      summary_->Refill(o);
    else if (indID == 5)
      FillICDrugsTable(Table(), o);
    else
      FillICStaffTimeTable(Table(), o);
  });
}

void TICDispForm::ProjComboBoxChange(int item) {
  cnForm_->Config().ProjectionChanged(item);
  // The dialog stays alive behind the page, so its controls are brought in line with the new
  // projection as well.
  cnForm_->ShowState();
  Refill();
}

std::vector<int> TICDispForm::ShownProjections() const {
  return {cnForm_->Config().chartOptRec.currProj};
}

void TICDispForm::ListProjections() {
  TICCnModel& c = cnForm_->Config();
  c.ListProjections();
  // Clearing and refilling the box would otherwise emit index changes and run the projection
  // change handler halfway through the listing.
  const QSignalBlocker block(ProjComboBox);
  ProjComboBox->clear();
  for (const auto& t : c.Projections) ProjComboBox->addItem(ToQString(t));
  ProjComboBox->setCurrentIndex(c.chartOptRec.currProj - 1);
}

bool TICDispForm::ForgetProjection(int p) {
  TICCnModel& c = cnForm_->Config();
  // The current number is replaced by the one that applies once projection p is closed. A result
  // of 0 means there is nothing left to show, and the method reports that by returning false.
  c.chartOptRec.currProj = static_cast<uint8_t>(GBSlotAfterClose(c.chartOptRec.currProj, p));
  ListProjections();
  return c.chartOptRec.currProj != 0;
}

void TICDispForm::ConfigBtnClick() {
  // The options are adjusted and shown before the dialog opens, since things may have changed
  // since it was last used. The page is redrawn only on OK.
  cnForm_->Config().AdjustChartOptionsAndSetControls();
  cnForm_->ShowState();
  if (cnForm_->exec() == QDialog::Accepted) DisplayIndicator();
}

void TICDispForm::Print() {
  GridView::Guarded([&] {
    if (table_) {
      const std::vector<std::string> lines = ICPrintDescription();
      // The title is cut to its first 255 bytes, so a caption of 300 bytes loses the last 45. The
      // cast is needed because ICSheet hands out a const grid.
      const_cast<GB_TADVGrid&>(ICSheet()).PrintSheet(plat::qt::FromQString(PageCaption()).substr(0, 255),
                                                     "&D, &T, Page &P", &lines);
    } else {
      Chart().Print();
    }
  });
}

void TICDispForm::Copy() {
  GridView::Guarded([&] {
    if (table_)
      const_cast<GB_TADVGrid&>(ICSheet()).CopyToClipboard();
    else
      Chart().CopyClipBoard();
  });
}

void TICDispForm::CopyAll() {
  GridView::Guarded([&] {
    if (table_)
      const_cast<GB_TADVGrid&>(ICSheet()).GBCopyAll();
    else
      Chart().CopyClipBoard();
  });
}

void ICOpenDisplay(int indID) {
  GridView::Guarded([indID] {
    ICMenuClick(indID, [](int id) {
      // The unique pointer deletes the dialog when the user cancels.
      auto config = std::make_unique<TICCnForm>(id, QApplication::activeWindow());
      if (config->exec() != QDialog::Accepted) return;
      // Ownership moves to the page, whose constructor makes itself the dialog's parent.
      auto* form = new TICDispForm(config.release());
      if (GB_IDisplayPageHost* host = plat::qt::GetDisplayPageHost()) {
        host->AddPage(form);
      } else {
        // With no host to take the page, it becomes a window of its own and has to delete itself
        // on closing.
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
      }
    });
  });
}

// ---------------------------------------------------------------------------------------------------------
// Installation

namespace {
// Holds the single menu object. It is created empty on first use, so the hooks can test or reset
// it before any menu exists.
std::unique_ptr<IC_TDsMenuObject>& DsMenu() {
  static std::unique_ptr<IC_TDsMenuObject> menu;
  return menu;
}

template <typename F>
void ShowModal(int p) {
  GridView::Guarded([p] {
    // Works for form types built from an owner and a projection number. The result of exec is not
    // needed, because the forms store their edits in done before closing.
    F form(QApplication::activeWindow(), p);
    form.exec();
  });
}
}  // namespace

void InstallICForms() {
  // The current hooks are read, changed and set again, so those not assigned here keep their
  // values. The same is done for the second set below.
  IC_TModuleUIHooks hooks = GetICModuleUIHooks();
  hooks.ShowEditor = [](int p) { return ShowICEdCostPerCaseForm(p); };
  hooks.CreateDisplayMenu = [](void* item) {
    // The old object goes first, so its actions have left the menu before the new ones are added.
    // The assignment alone would build the new object while the old one still had its actions in
    // place.
    DsMenu().reset();
    // The untyped pointer has to be a QMenu, as the cast does not check it.
    DsMenu() = std::make_unique<IC_TDsMenuObject>(static_cast<QMenu*>(item));
  };
  hooks.RenameDisplayMenu = [] {
    if (DsMenu()) DsMenu()->SetMenuNames();
  };
  hooks.FreeDisplayMenu = [] { DsMenu().reset(); };
  SetICModuleUIHooks(std::move(hooks));

  OQ_TPAHooks pa = GetOQPAHooks();
  pa.IntervCoverage = [](int p) { ShowModal<TICEdIntervCovForm>(p); };
  pa.PopInNeed = [](int p) { ShowModal<TICEdPopInNeedForm>(p); };
  pa.DelivChan = [](int p) { ShowModal<TICEdDelivChanForm>(p); };
  SetOQPAHooks(std::move(pa));
}
