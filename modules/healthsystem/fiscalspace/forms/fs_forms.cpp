/*
 * Builds the fiscal-space windows over models that hold the data: an editor, a simplified form, a
 * configuration dialog, a display page, a submenu and a workbook transfer window. A menu click
 * leads through the configuration check and the calculation to the configuration dialog, whose
 * accept() hands its choices to the module; the display page then copies the module's options and
 * draws from that copy. The editor and the simplified form share the same editing pages, but only
 * the simplified form has a model that can calculate, close and restore. Closing a form goes
 * through done(), where the model or the user can refuse. InstallFSForms has to run before the
 * module can open the editor or build its submenu through the hooks.
 */
#include "modules/healthsystem/fiscalspace/forms/fs_forms.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_module.h"
#include "modules/healthsystem/fiscalspace/fs_calc.h"
#include "modules/healthsystem/fiscalspace/fs_data.h"
#include "modules/healthsystem/fiscalspace/transfer/mbb_transfer.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/xlsx/xlsx_sheet.h"
#include "ui/dialog_buttons.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

// Shares the number space of the indicator ids in the menu, so no indicator may use this value.
constexpr int kEasyId = 255;

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Editing pages

TFSEditPages::TFSEditPages(int p, GB_ISheetForm* form, bool easy, QWidget* parent) : QWidget(parent) {
  Pages = new plat::qt::PageControl(this);
  // Names and baseline data share page 0 and the assumptions stand on page 1; CanLeavePage and
  // EnterPage receive these same numbers.
  auto* page0 = new QWidget;
  auto* layout0 = new QVBoxLayout(page0);
  auto* namesLab = new QLabel(Text(3161), page0);
  ScenarioNamesSheet = new GridView(page0);
  auto* baselineLab = new QLabel(Text(3162), page0);
  BaselineDataSheet = new GridView(page0);
  layout0->addWidget(namesLab);
  layout0->addWidget(ScenarioNamesSheet);
  layout0->addWidget(baselineLab);
  layout0->addWidget(BaselineDataSheet);
  layout0->addStretch(1);
  auto* page1 = new QWidget;
  auto* layout1 = new QVBoxLayout(page1);
  FSAssumptionsSheet = new GridView(page1);
  layout1->addWidget(FSAssumptionsSheet);
  layout1->addStretch(1);
  Pages->AddPage(page0, Text(3145));
  Pages->AddPage(page1, Text(3146));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Pages);
  // The grids must exist by now, since the model is handed the Data() of all three.
  GridView::Guarded([&] {
    if (easy) {
      auto m = std::make_unique<FS_TEasyModel>(p, ScenarioNamesSheet->Data(), BaselineDataSheet->Data(),
                                               FSAssumptionsSheet->Data(), form);
      // easy_ is a second, non-owning pointer to the object model_ owns. It is taken before the
      // move, which empties m. In the plain editor it stays null, so EasyModel() is for the
      // simplified form only.
      easy_ = m.get();
      model_ = std::move(m);
    } else {
      model_ = std::make_unique<FS_TEditorModel>(p, ScenarioNamesSheet->Data(), BaselineDataSheet->Data(),
                                                 FSAssumptionsSheet->Data(), form);
    }
    // The names need no header row.
    ScenarioNamesSheet->Data().SetRowHeight(0, 0);
    model_->Names().GB_AdjustSheetSize();
  });
  // ok starts as false, so a check that does not run to its end keeps the user on the page.
  Pages->Changing = [this](int from, int) {
    bool ok = false;
    GridView::Guarded([&] { ok = model_->CanLeavePage(from); });
    return ok;
  };
  connect(Pages, &plat::qt::PageControl::Changed, this,
          [this](int page) { GridView::Guarded([&] { model_->EnterPage(page); }); });
  // Comes after both handlers are set, so that the model can hear of this first selection too.
  Pages->SetCurrent(0);
}

TFSEditPages::~TFSEditPages() = default;

// ---------------------------------------------------------------------------------------------------------
// Editor

TFSEdFinancSpacForm::TFSEdFinancSpacForm(QWidget* owner, int p) : QDialog(owner) {
  // Set before the pages are built, because SheetFormCaption reads the title back and the pages
  // receive this form.
  setWindowTitle(ToQString(GetStr(3160) + " - " + GetGBPrjName(p)));
  OkBtn = new QPushButton(Text(1426), this);
  CancelBtn = new QPushButton(Text(1427), this);
  // Qt makes dialog buttons auto-default, so Enter pressed while working in a grid could press OK
  // or Cancel.
  OkBtn->setAutoDefault(false);
  CancelBtn->setAutoDefault(false);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  EditPages = new TFSEditPages(p, this, false, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(EditPages, 1);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  resize(720, 560);
  // Watching starts once the pages are built, so that filling the grids does not count as a change
  // by the user.
  changes_.Watch(*this);
}

std::string TFSEdFinancSpacForm::SheetFormCaption() const {
  return plat::qt::FromQString(windowTitle());
}

// OK, Cancel, Esc and the title bar all end here. OK passes the page now showing to the model,
// since that page has not been through the check made on a page change. Otherwise an unchanged
// form closes at once and a changed one only on Yes. leave starts as false, so a step that breaks
// off keeps the form open.
void TFSEdFinancSpacForm::done(int r) {
  bool leave = false;
  GridView::Guarded([&] {
    if (r == QDialog::Accepted)
      leave = EditPages->Model().Accept(EditPages->Pages->Current());
    else
      leave = !changes_.Changed() || GBMessageDlg(GetStr(1496), GetStr(1508), GB_mkYesNo) == GB_mrYes;
  });
  if (leave) QDialog::done(r);
}

// ---------------------------------------------------------------------------------------------------------
// Configuration

TFSCnForm::TFSCnForm(int indID, QWidget* owner) : QDialog(owner), config_(indID) {
  setWindowTitle(ToQString(config_.Caption));
  chartBox_ = new QGroupBox(Text(1517), this);
  // The layout installs itself on the box, and BuildChartTypeButtons needs it through
  // chartBox_->layout(), so it has to come first.
  new QVBoxLayout(chartBox_);
  ChartTypeRadGrp = new QButtonGroup(this);
  BuildChartTypeButtons();
  auto* intervalBox = new QGroupBox(Text(1527), this);
  auto* intervalLayout = new QVBoxLayout(intervalBox);
  IntervalRadGrp = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    auto* b = new QRadioButton(Text(1528 + i), intervalBox);
    // The button's id is the interval's number: 0 carries text 1528 and 1 carries text 1529.
    // ShowState looks up rec.interval by the same ids.
    IntervalRadGrp->addButton(b, i);
    intervalLayout->addWidget(b);
  }
  ChartTableCheckBox = new QCheckBox(Text(1523), this);
  auto* grid = new QGridLayout;
  // Pairs a label's text number with the member to fill. The order sets the grid rows and must
  // match the shown[] array in ShowState, which hides rows by position.
  const std::pair<int, QComboBox**> rows[] = {{1492, &FirstYrComboBox},     {1493, &FinalYrComboBox},
                                              {338, &ProjComboBox},         {1133, &ScenarioComboBox},
                                              {3176, &FinancIndicComboBox}, {3159, &FSHTypeComboBox},
                                              {2498, &FSHDataTypeComboBox}};
  int row = 0;
  for (const auto& [text, combo] : rows) {
    *combo = new QComboBox(this);
    auto* lab = new QLabel(Text(text), this);
    lab->setBuddy(*combo);
    grid->addWidget(lab, row, 0);
    grid->addWidget(*combo, row++, 1);
    rows_.emplace_back(lab, *combo);
  }
  OkBtn = new QPushButton(Text(1426), this);
  CancelBtn = new QPushButton(Text(1427), this);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* left = new QVBoxLayout;
  left->addWidget(chartBox_);
  left->addWidget(ChartTableCheckBox);
  left->addWidget(intervalBox);
  left->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addLayout(grid, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});

  // idClicked comes only from a click, not from setChecked, so ShowState can mark a button without
  // calling this.
  connect(ChartTypeRadGrp, &QButtonGroup::idClicked, this, [this](int id) {
    config_.SelectChartType(id);
    ChartTableCheckBox->setVisible(config_.ShowChartTable);
  });
  connect(IntervalRadGrp, &QButtonGroup::idClicked, this, [this](int id) { config_.SelectInterval(id); });
  // toggled also fires when ShowState sets the box, but then it only hands back the value just
  // read from the configuration.
  connect(ChartTableCheckBox, &QCheckBox::toggled, this, [this](bool on) { config_.SetChartTable(on); });
  // Refilling a box sends signals of its own: clear() reports -1 and the first addItem reports 0.
  // Without the showing_ test, that 0 would replace the user's choice by the first item.
  auto onIndex = [this](QComboBox* box, auto apply) {
    connect(box, &QComboBox::currentIndexChanged, this, [this, apply](int i) {
      if (!showing_ && i >= 0) apply(i);
    });
  };
  // The index is turned into the year itself before the call. ShowState follows so that whatever
  // the configuration altered in response appears in the other boxes.
  onIndex(FirstYrComboBox, [this](int i) {
    config_.SelectFirstYear(config_.FirstYears[static_cast<size_t>(i)]);
    ShowState();
  });
  onIndex(FinalYrComboBox,
          [this](int i) { config_.SelectFinalYear(config_.FinalYears[static_cast<size_t>(i)]); });
  // The Select calls from here on take the box's index counted from 0, while the record counts
  // from 1; ShowState subtracts the 1 on the way back.
  onIndex(ProjComboBox, [this](int i) {
    config_.SelectProjection(i);
    ShowState();
  });
  onIndex(ScenarioComboBox, [this](int i) { config_.SelectScenario(i); });
  onIndex(FinancIndicComboBox, [this](int i) { config_.SelectFinancialInd(i); });
  onIndex(FSHTypeComboBox, [this](int i) { config_.SelectFSHType(i); });
  onIndex(FSHDataTypeComboBox, [this](int i) { config_.SelectFSHDataType(i); });
  ShowState();
}

void TFSCnForm::BuildChartTypeButtons() {
  // buttons() returns a copy of the list, so removing from the group inside the loop is allowed.
  // Deleting a button also takes it out of the layout.
  for (QAbstractButton* b : ChartTypeRadGrp->buttons()) {
    ChartTypeRadGrp->removeButton(b);
    delete b;
  }
  for (size_t i = 0; i < config_.ChartTypeItems.size(); ++i) {
    auto* b = new QRadioButton(ToQString(config_.ChartTypeItems[i]), chartBox_);
    // The id is the position in ChartTypeItems, which is what SelectChartType gets and what
    // ChartTypeItem is matched against.
    ChartTypeRadGrp->addButton(b, static_cast<int>(i));
    chartBox_->layout()->addWidget(b);
  }
}

void TFSCnForm::ShowState() {
  // From here to the end the data goes one way, from the configuration to the widgets; the flag
  // keeps the boxes' handlers from writing back.
  showing_ = true;
  const FS_TDisplayConfig& c = config_;
  setWindowTitle(ToQString(c.Caption));
  if (ChartTypeRadGrp->buttons().size() != static_cast<int>(c.ChartTypeItems.size())) BuildChartTypeButtons();
  // button() gives null for an id that has no button; the marking then stays as it is.
  if (auto* b = ChartTypeRadGrp->button(c.ChartTypeItem)) b->setChecked(true);
  if (auto* b = IntervalRadGrp->button(c.rec.interval)) b->setChecked(true);
  // Looks for the year by value and falls back to the first one. With 2020, 2021 and 2022 in the
  // list, 2021 selects index 1, and 2030 selects index 0.
  auto years = [](QComboBox* box, const std::vector<int>& ys, int selected) {
    box->clear();
    for (int y : ys) box->addItem(QString::number(y));
    const auto it = std::find(ys.begin(), ys.end(), selected);
    box->setCurrentIndex(it == ys.end() ? 0 : static_cast<int>(it - ys.begin()));
  };
  auto texts = [](QComboBox* box, const std::vector<std::string>& items, int selected) {
    box->clear();
    for (const std::string& t : items) box->addItem(ToQString(t));
    // Keeps an index beyond the list on its last item: record value 3 arrives as 2, and with two
    // items becomes 1. The inner max keeps the upper bound at 0 for an empty list, since clamp
    // needs bounds in order.
    box->setCurrentIndex(std::clamp(selected, 0, std::max(0, static_cast<int>(items.size()) - 1)));
  };
  years(FirstYrComboBox, c.FirstYears, c.rec.firstYr);
  years(FinalYrComboBox, c.FinalYears, c.rec.finalYr);
  texts(ProjComboBox, c.Projections, c.rec.currProj - 1);
  texts(ScenarioComboBox, c.Scenarios, c.rec.scenario - 1);
  texts(FinancIndicComboBox, c.FinancialInds, c.rec.financialInd - 1);
  texts(FSHTypeComboBox, c.FSHTypes, c.rec.FSHType - 1);
  texts(FSHDataTypeComboBox, c.FSHDataTypes, c.rec.FSHDataType - 1);
  ChartTableCheckBox->setChecked(c.rec.chartTable);
  ChartTableCheckBox->setVisible(c.ShowChartTable);
  // One entry per row, in the order of rows_: first year, final year and projection stay visible,
  // and the other four depend on the configuration.
  const bool shown[] = {
      true, true, true, c.ShowScenario, c.ShowFinancialInd, c.ShowFSHType, c.ShowFSHDataType};
  for (size_t i = 0; i < rows_.size(); ++i) {
    rows_[i].first->setVisible(shown[i]);
    rows_[i].second->setVisible(shown[i]);
  }
  showing_ = false;
}

void TFSCnForm::accept() {
  // Runs before the dialog closes, so that a caller seeing Accepted from exec() can read the new
  // options from the module.
  config_.Accept();
  QDialog::accept();
}

// ---------------------------------------------------------------------------------------------------------
// Display

TFSDispFm::TFSDispFm(bool easy, TFSCnForm* cnForm, QWidget* parent)
    : ChartTablePage(1536, parent), cnForm_(cnForm), easy_(easy) {
  // Makes the display the dialog's owner. The flags are passed again because setParent without
  // them would turn the dialog into a widget embedded in the page.
  cnForm_->setParent(this, cnForm_->windowFlags());
  if (easy_) {
    ConfigBtn()->hide();
    CloseBtn()->hide();
  }
  DisplayIndicator();
  MakePopupMenu();
}

TFSDispFm::~TFSDispFm() = default;

void TFSDispFm::DisplayIndicator() {
  // Takes a private copy of the module's options, which Redraw uses from then on.
  GetFSChartOptions(drawn_);
  // The page shows the year chosen, also when the module remembers it as "the last".
  drawn_.finalYr = cnForm_->Config().rec.finalYr;
  // Indicator and interval are kept beside the copy, so Redraw does not depend on what the dialog
  // holds later.
  drawnInd_ = cnForm_->Config().indID;
  drawnInterval_ = cnForm_->Config().intervalValue;
  Redraw();
}

void TFSDispFm::Redraw() {
  // Another display may have changed the module's options since: this one keeps what it showed.
  const FS_TChartOptRec& rec = drawn_;
  // Projections count from 1. A 0, as left by ForgetProjection, or a number above the count
  // returns before anything is drawn.
  if (rec.currProj < 1 || rec.currProj > GetFSProjCount()) return;
  table_ = rec.chartType == FS_ctTable;
  std::string caption;
  GridView::Guarded([&] {
    caption = FSDisplayCaption(drawnInd_, rec);
    if (table_)
      FSBuildDisplayTable(Table(), drawnInd_, rec, drawnInterval_);
    else
      FSDrawDisplayChart(Chart(), drawnInd_, rec, drawnInterval_);
  });
  ShowView(table_, caption);
}

bool TFSDispFm::ForgetProjection(int p) {
  // Other projections may be renumbered when p closes, so the number is worked out anew. The
  // result 0 means this display has nothing left to show, and the function returns false.
  drawn_.currProj = static_cast<uint8_t>(GBSlotAfterClose(drawn_.currProj, p));
  return drawn_.currProj != 0;
}

void TFSDispFm::ConfigBtnClick() {
  // Adjust comes first because ShowState only copies the configuration to the widgets. If the
  // dialog is cancelled, the display is not redrawn.
  cnForm_->Config().Adjust();
  cnForm_->ShowState();
  if (cnForm_->exec() == QDialog::Accepted) DisplayIndicator();
}

void TFSDispFm::Print() {
  // Printing and both copy commands go by table_, set in the last Redraw, so they act on the view
  // that is showing.
  PrintShown(table_, FSPrintDescription());
}

void TFSDispFm::Copy() {
  CopyShown(table_);
}

void TFSDispFm::CopyAll() {
  CopyAllShown(table_);
}

// ---------------------------------------------------------------------------------------------------------
// Simplified form

TFSEdEZForm::TFSEdEZForm(QWidget* owner, int p) : QDialog(owner), proj_(p) {
  setWindowTitle(ToQString(GetStr(3158) + " - " + GetGBPrjName(p)));
  CloseBtn = new QPushButton(Text(1431), this);
  CalculateBtn = new QPushButton(Text(1510), this);
  ConfigureBtn = new QPushButton(Text(1536), this);
  IndicatorComboBox = new QComboBox(this);
  // The names double as keys: the indicator's id is found again from the box's current text, not
  // from its index.
  for (int id = 1; id <= FS_NumIndicators; ++id)
    IndicatorComboBox->addItem(ToQString(GetFSIndicatorName(id)));
  for (QPushButton* b : {CloseBtn, CalculateBtn, ConfigureBtn}) b->setAutoDefault(false);
  EditPages = new TFSEditPages(p, this, true, this);
  // The first item is already current here, so the dialog starts on indicator 1. It is accepted
  // without being shown, because the display draws from the module's options as soon as it is
  // constructed.
  auto* cn = new TFSCnForm(GetFSIndicatorID(plat::qt::FromQString(IndicatorComboBox->currentText())), this);
  cn->Config().Accept();
  FSDsForm = new TFSDispFm(true, cn, this);
  auto* splitter = new QSplitter(this);
  splitter->addWidget(EditPages);
  splitter->addWidget(FSDsForm);
  splitter->setStretchFactor(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(IndicatorComboBox);
  buttons->addWidget(ConfigureBtn);
  buttons->addStretch(1);
  buttons->addWidget(CalculateBtn);
  buttons->addWidget(CloseBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter, 1);
  layout->addLayout(buttons);
  setMinimumSize(865, 120);
  if (QWidget* main = owner ? owner->window() : nullptr)
    setGeometry(main->geometry());
  else
    resize(1100, 640);
  // Close counts as accepting and lets the model's Close() decide. Esc and the title bar reject,
  // which restores instead.
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CalculateBtn, &QPushButton::clicked, this, &TFSEdEZForm::CalculateBtnClick);
  connect(ConfigureBtn, &QPushButton::clicked, this, [this] { FSDsForm->ConfigBtnClick(); });
  // Connected only after the box is filled and the display exists, since the handler uses both.
  // The new indicator's settings are accepted before DisplayIndicator, which reads them from the
  // module.
  connect(IndicatorComboBox, &QComboBox::currentIndexChanged, this, [this](int) {
    GridView::Guarded([&] {
      TFSCnForm* c = FSDsForm->ConfigForm();
      c->Config().ResetForm(GetFSIndicatorID(plat::qt::FromQString(IndicatorComboBox->currentText())));
      c->Config().Accept();
      c->ShowState();
    });
    FSDsForm->DisplayIndicator();
  });
  bool ok = false;
  // The display was first drawn in its constructor, before this calculation, so it is drawn again
  // when the calculation succeeds.
  GridView::Guarded([&] { ok = FSCalcDriver(false); });
  if (ok) FSDsForm->DisplayIndicator();
}

std::string TFSEdEZForm::SheetFormCaption() const {
  return plat::qt::FromQString(windowTitle());
}

void TFSEdEZForm::CalculateBtnClick() {
  bool redraw = false;
  // The model's answer decides on the redraw; if the call does not finish, redraw stays false and
  // the old picture remains.
  GridView::Guarded([&] { redraw = EditPages->EasyModel()->Calculate(); });
  if (redraw) FSDsForm->DisplayIndicator();
}

void TFSEdEZForm::done(int r) {
  // Starts as true, unlike in the editor: only Close() returning false keeps the form open.
  // Rejecting restores through the model and leaves without a question.
  bool leave = true;
  GridView::Guarded([&] {
    if (r == QDialog::Accepted)
      leave = EditPages->EasyModel()->Close();
    else
      EditPages->EasyModel()->Restore();
  });
  if (leave) QDialog::done(r);
}

// ---------------------------------------------------------------------------------------------------------
// Display menu

FS_TDsMenuObject::FS_TDsMenuObject(QMenu* displayMenu) : menu_(displayMenu) {
  if (!menu_) return;
  std::vector<const FS_TIndRec*> recs;
  ListFSSectionIndicatorRecs(1, recs);
  auto add = [this](const std::string& caption, int id) {
    QAction* a = menu_->addAction(ToQString(caption));
    // The id is stored in the action so that SetMenuNames can find its text again; the click
    // handler keeps its own copy.
    a->setData(id);
    QObject::connect(a, &QAction::triggered, [id] { FSMenuClick(id); });
    items_.push_back(a);
  };
  for (size_t i = 0; i < recs.size(); ++i) {
    // Sets the first indicator apart. Three indicators A, B and C give A, separator, B, C,
    // separator, simplified form. Separators go into items_ too, so that the destructor removes
    // them.
    if (i == 1) items_.push_back(menu_->addSeparator());
    add(recs[i]->indName, recs[i]->indID);
  }
  items_.push_back(menu_->addSeparator());
  add(GetStr(3158), kEasyId);
}

// The menu belongs to someone else and must still exist here; only the entries this object added
// are taken out.
FS_TDsMenuObject::~FS_TDsMenuObject() {
  if (!menu_) return;
  for (QAction* a : items_) {
    menu_->removeAction(a);
    delete a;
  }
}

void FS_TDsMenuObject::SetMenuNames() {
  for (QAction* a : items_) {
    // Separators carry no id, so they are passed over.
    if (a->isSeparator()) continue;
    const int id = a->data().toInt();
    a->setText(ToQString(id == kEasyId ? GetStr(3158) : GetFSIndicatorName(id)));
  }
}

void FSMenuClick(int id) {
  GridView::Guarded([id] {
    // Each step ends the click when it fails: first the configuration check, then the calculation,
    // before a window opens.
    if (!OQConfigEnteredForDisplays(GetFSProjCount())) return;
    if (!FSCalcDriver(false)) return;
    QWidget* owner = QApplication::activeWindow();
    if (id == kEasyId) {
      // With a single projection, 1 is used without asking. With two or more the user chooses, and
      // cancelling ends the click.
      int p = 1;
      if (GetFSProjCount() >= 2 && !SelectProjection(false, p)) return;
      TFSEdEZForm form(owner, p);
      form.exec();
      return;
    }
    auto config = std::make_unique<TFSCnForm>(id, owner);
    if (config->exec() != QDialog::Accepted) return;
    // The dialog passes from the unique_ptr to the display, which becomes its Qt parent and
    // deletes it.
    auto* form = new TFSDispFm(false, config.release());
    if (GB_IDisplayPageHost* host = plat::qt::GetDisplayPageHost()) {
      host->AddPage(form);
    } else {
      // Without a host the window has no parent, so it must delete itself when closed.
      form->setAttribute(Qt::WA_DeleteOnClose);
      form->show();
    }
  });
}

void InstallFSForms() {
  // Starts from the hooks already set, so that replacing these two keeps the others.
  FS_TModuleUIHooks hooks = GetFSModuleUIHooks();
  hooks.ShowEditor = [](int p) {
    TFSEdFinancSpacForm form(QApplication::activeWindow(), p);
    return form.exec() == QDialog::Accepted;
  };
  hooks.CreateDisplayMenu = [](void* item) -> std::unique_ptr<FS_IDisplayMenu> {
    // The hook passes an untyped pointer; the caller must have given a QMenu, as the cast cannot
    // check it.
    return std::make_unique<FS_TDsMenuObject>(static_cast<QMenu*>(item));
  };
  SetFSModuleUIHooks(std::move(hooks));
}

// ---------------------------------------------------------------------------------------------------------
// Budgeting-workbook transfer

TMBBForm::TMBBForm(QWidget* owner) : QDialog(owner), transfer_(std::make_unique<MB_TTransfer>()) {
  setWindowTitle(Text(1812));
  SelMBBBtn = new QPushButton(Text(1814), this);
  MBBFName = new QLineEdit(this);
  MBBFName->setReadOnly(true);
  MBBFName->setPlaceholderText(Text(2288));
  connect(MBBFName, &QLineEdit::textChanged, MBBFName, [this](const QString& t) { MBBFName->setToolTip(t); });
  CreateProjsCheckBox = new QCheckBox(Text(2296), this);
  CalcBtn = new QPushButton(Text(1510), this);
  OKBtn = new QPushButton(Text(1426), this);
  CloseBtn = new QPushButton(Text(1431), this);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(SelMBBBtn);
  fileRow->addWidget(MBBFName, 1);
  // One country for each scenario.
  auto* countryBox = new QGroupBox(Text(1540), this);
  auto* grid = new QGridLayout(countryBox);
  grid->setColumnStretch(1, 1);
  GridView::Guarded([&] { countries_ = MBCountryList(); });
  for (int s = 0; s < 3; ++s) {
    CountryCombos[static_cast<size_t>(s)] = new QComboBox(countryBox);
    QComboBox* box = CountryCombos[static_cast<size_t>(s)];
    // No country chosen yet: the box says what to choose rather than standing empty.
    for (const auto& c : countries_) box->addItem(ToQString(c.second), c.first);
    box->setPlaceholderText(Text(5107));
    // Adding the first item selects it, so the selection is cleared afterwards. The handler is
    // connected later still and does not hear of this.
    box->setCurrentIndex(-1);
    grid->addWidget(new QLabel(Text(1133) + " " + QString::number(s + 1), countryBox), s, 0);
    grid->addWidget(box, s, 1);
    // Slot s of the transfer's countries belongs to box s. The value is the number stored with the
    // item, or 0 when nothing is selected.
    connect(box, &QComboBox::currentIndexChanged, this, [this, s](int) {
      transfer_->countries[static_cast<size_t>(s)] =
          CountryCombos[static_cast<size_t>(s)]->currentData().toInt();
      UpdateCalcButton();
    });
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fileRow);
  layout->addWidget(countryBox);
  layout->addWidget(CreateProjsCheckBox);
  layout->addStretch(1);
  plat::qt::AddButtonFoot(layout, this, {CalcBtn, OKBtn, CloseBtn});
  // These three wait for a workbook: opening one enables the check box, and OK needs loaded
  // projections as well.
  CalcBtn->setEnabled(false);
  OKBtn->setEnabled(false);
  CreateProjsCheckBox->setEnabled(false);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(SelMBBBtn, &QPushButton::clicked, this, [this] {
    std::string file;
    if (!GBOpenFileDlg(GetStr(1766), "XLSX", GetGBPrjDir(), ofFileMustExist, file)) return;
    SetGBPrjDir(plat::ExtractFilePath(file));
    OpenWorkbook(file);
  });
  connect(CalcBtn, &QPushButton::clicked, this, [this] {
    bool ok = false;
    GridView::Guarded([&] { ok = transfer_->Calculate(); });
    // OK depends on whether projections are loaded, not on the result of this one call.
    if (transfer_->ProjectionsLoaded()) OKBtn->setEnabled(true);
    (void)ok;
  });
  resize(560, sizeHint().height());
}

// Runs however the window was closed, so even after OK the projections are closed unless the box
// is ticked.
TMBBForm::~TMBBForm() {
  if (transfer_->ProjectionsLoaded() && !CreateProjsCheckBox->isChecked())
    GridView::Guarded([] { CloseAllProjections(); });
}

bool TMBBForm::OpenWorkbook(const std::string& file) {
  bool ok = false;
  GridView::Guarded([&] {
    // Older files are turned away with their own message before the .xlsx reader is tried.
    if (plat::IsLegacyXlsFile(file)) {
      GBMessageDlg(GetStr(4461) + " " + file, GetStr(1360), GB_mkOk);
      return;
    }
    std::unique_ptr<MB_IWorkbook> wb;
    try {
      wb = std::make_unique<MB_TXlsxWorkbook>(file);
    } catch (const plat::EError& e) {
      GBMessageDlg(GetStr(3992) + " " + e.Message(), GetStr(1360), GB_mkOk);
      return;
    }
    if (!transfer_->Open(*wb)) return;
    // The workbook is kept only once the transfer has accepted it; until then a failure leaves
    // workbook_ as it was. Moving the pointer does not move the object, so its address stays the
    // same.
    workbook_ = std::move(wb);
    ok = true;
  });
  if (ok) {
    MBBFName->setText(ToQString(file));
    // One window takes one workbook: after a success no other can be chosen, while a failed file
    // leaves the button enabled.
    SelMBBBtn->setEnabled(false);
    CreateProjsCheckBox->setEnabled(true);
    UpdateCalcButton();
  }
  return ok;
}

void TMBBForm::UpdateCalcButton() {
  // Asked after each country choice and after opening a workbook, since either may come last.
  CalcBtn->setEnabled(transfer_->CanCalculate());
}

void ShowMBBForm(QWidget* owner) {
  TMBBForm form(owner);
  form.exec();
}
