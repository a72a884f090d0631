/*
 * Holds the Qt dialogs that edit a projection's program costing and the page that displays its
 * indicators. The main editor shows the detail sheet, and a double click there opens sub-forms
 * through replaceable hooks; OK stores the sheet and then commits the model, while Cancel reverts
 * the model. On the display side, a menu item runs the calculation, shows the configuration dialog
 * and, when that is accepted, opens a page that owns the dialog. The page keeps its own copy of
 * the chart options and lends it to the module's shared options for each drawing. InstallPCForms
 * hooks the editor and the menu into the module.
 */
#include "modules/healthsystem/programcosting/forms/pc_forms.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/calc_news.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/sheets/oq_sheets.h"
#include "ui/dialog_buttons.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/list_box_form.h"
#include "ui/page_control.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

// Gives the dictionary number of the caption for each kind of sheet form; the default branch
// serves NeedDevChkCurric.
int SheetKindText(TPCEdSheetForm::TKind kind) {
  switch (kind) {
    case TPCEdSheetForm::Training:
      return 4320;
    case TPCEdSheetForm::TrainersTraining:
      return 3221;
    case TPCEdSheetForm::NeedDevChk:
      return 3293;
    default:
      return 3306;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Forms

void TPCForm::done(int r) {
  // Starts as false, so a guarded body that does not reach its end keeps the dialog open and the
  // entries in it. OK leaves only if Store() succeeds; Cancel asks for confirmation only when
  // something was changed, because the test stops at the first true part.
  bool leave = false;
  GridView::Guarded(
      [&] { leave = r == QDialog::Accepted ? Store() : !changes_.Changed() || OQConfirmCancel(); });
  if (leave) QDialog::done(r);
}

void TPCForm::FitTo(GridView* view, int minWidth) {
  plat::qt::FitWindowToGrid(*this, *view, minWidth, 620);
}

// The kind picks both the caption and the sheet class. The sheet fills the view's own grid data,
// so the view must exist first, and the window is fitted last, when the grid has its final size.
TPCEdSheetForm::TPCEdSheetForm(QWidget* owner, int p, TKind kind)
    : TPCForm(owner, p, PCFormCaption(SheetKindText(kind), p)) {
  View = new GridView(this);
  View->SetFollowSheetSize(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(View, 1);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  GridView::Guarded([&] {
    const int a = GetOQProgramArea(p);
    switch (kind) {
      case Training:
        sheet_ = std::make_unique<PC_TTrainingSheet>();
        break;
      case TrainersTraining:
        sheet_ = std::make_unique<PC_TToTSheet>();
        break;
      case NeedDevChk:
        sheet_ = std::make_unique<PC_TNeedDevChkSheet>();
        break;
      default:
        sheet_ = std::make_unique<PC_TNeedDevChkCurricSheet>();
        break;
    }
    sheet_->Create(View->Data(), p, a, "", this);
    // The two check sheets get a set width for column 2. The sheet size is worked out again
    // afterwards, as it would otherwise still rest on the old width.
    if (kind == NeedDevChk || kind == NeedDevChkCurric) {
      sheet_->SetGBColWidth(2, 145);
      sheet_->GB_AdjustSheetSize();
    }
  });
  FitTo(View, 480);
}

TPCEdSheetForm::~TPCEdSheetForm() = default;

// Checks before it writes: an invalid sheet hands nothing over, and the false result makes done()
// keep the form open.
bool TPCEdSheetForm::Store() {
  if (!sheet_->Valid()) return false;
  sheet_->GetSSData();
  return true;
}

// Builds one page per activity, each with a label and a sheet of its own, for either the training
// materials or the curricula. The flag chooses the caption, the page texts and the mode of the
// sheets; the layout is the same for both.
TPCEdDevForm::TPCEdDevForm(QWidget* owner, int p, bool curricula)
    : TPCForm(owner, p, PCFormCaption(curricula ? 3223 : 3222, p)) {
  // One row per activity: the page's title first, then the label above its grid. The rows must
  // stand in the order of PC_TActivity's values, since the same index k is cast to that type when
  // the sheets are made.
  static const int kTrainPages[PC_NumActivities][2] = {{3294, 3295}, {3296, 3297}, {3298, 3299},
                                                       {3300, 3301}, {3302, 3303}, {3304, 3305}};
  // Same layout as the table above. Some texts are shared: row 4 has title 3302 in both tables but
  // label 3303 for training and 3315 for curricula.
  static const int kCurricPages[PC_NumActivities][2] = {{3307, 3308}, {3309, 3310}, {3311, 3312},
                                                        {3313, 3314}, {3302, 3315}, {3304, 3305}};
  const auto& texts = curricula ? kCurricPages : kTrainPages;
  Pages = new plat::qt::PageControl(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Pages, 1);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  const int a = GetOQProgramArea(p);
  SetPCProgramArea(p, a);
  for (int k = 0; k < PC_NumActivities; ++k) {
    auto* page = new QWidget;
    auto* pl = new QVBoxLayout(page);
    auto* lab = new QLabel(Text(texts[k][1]), page);
    views_[static_cast<size_t>(k)] = new GridView(page);
    views_[static_cast<size_t>(k)]->SetFollowSheetSize(false);
    pl->addWidget(lab);
    pl->addWidget(views_[static_cast<size_t>(k)], 1);
    Pages->AddPage(page, Text(texts[k][0]));
  }
  // The sheets come in a second pass, once every view they write into exists.
  GridView::Guarded([&] {
    for (int k = 0; k < PC_NumActivities; ++k) {
      auto& s = sheets_[static_cast<size_t>(k)];
      s = std::make_unique<PC_TActivitySheet>(static_cast<PC_TActivity>(k), curricula);
      s->Create(views_[static_cast<size_t>(k)]->Data(), p, a, "", this);
    }
  });
  // A page is left only when its sheet passes its check.
  Pages->Changing = [this](int from, int) {
    // Stays false if the check does not finish, which keeps the user on the page. The handler uses
    // sheets_, so it is set only after they have been created.
    bool ok = false;
    GridView::Guarded([&] { ok = sheets_[static_cast<size_t>(from)]->Valid(); });
    return ok;
  };
  Pages->SetCurrent(0);
  FitTo(views_[0], 640);
}

TPCEdDevForm::~TPCEdDevForm() = default;

// Checks only the current page, since the other pages visited had to pass their check before they
// could be left. Then every sheet is stored, including those of pages never opened.
bool TPCEdDevForm::Store() {
  if (!sheets_[static_cast<size_t>(Pages->Current())]->Valid()) return false;
  for (auto& s : sheets_) s->GetSSData();
  return true;
}

// The sub-forms used unless the editor is given others. Each runs modally and returns true only
// when the user accepts, which is how the double-click code tells an edit from a cancel.
PC_TSubForms PCDefaultSubForms() {
  PC_TSubForms f;
  f.List = [](QWidget* owner, GB_TListBoxModel& list) { return plat::qt::ShowListBoxForm(owner, list); };
  f.SheetForm = [](QWidget* owner, int p, TPCEdSheetForm::TKind kind) {
    TPCEdSheetForm form(owner, p, kind);
    return form.exec() == QDialog::Accepted;
  };
  f.DevForm = [](QWidget* owner, int p, bool curricula) {
    TPCEdDevForm form(owner, p, curricula);
    return form.exec() == QDialog::Accepted;
  };
  return f;
}

// The base class gets an empty caption because the real one comes from the model, which can only
// be made after the base. The model also supplies the program area the sheet is created for, so it
// has to come before the sheet.
TPCEdPCForm::TPCEdPCForm(QWidget* owner, int p, PC_TSubForms subForms)
    : TPCForm(owner, p, ""), subForms_(std::move(subForms)) {
  model_ = std::make_unique<TPCEdPCModel>(p);
  setWindowTitle(ToQString(model_->Caption(3008)));
  HintLab = new QLabel(Text(4321), this);
  View = new GridView(this);
  View->SetFollowSheetSize(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(HintLab);
  layout->addWidget(View, 1);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  GridView::Guarded([&] {
    sheet_ = std::make_unique<PC_TDetailSheet>();
    sheet_->Create(View->Data(), p, model_->Area(), "", this);
  });
  connect(View, &GridView::CellDoubleClicked, this, &TPCEdPCForm::DetailSheetDblClickCell);
  FitTo(View, 720);
}

TPCEdPCForm::~TPCEdPCForm() = default;

void TPCEdPCForm::DetailSheetDblClickCell(int row, int col) {
  GridView::Guarded([&] {
    // The hooks capture locals and the form by reference, which holds because PCDetailDblClick
    // uses them while this call is still running.
    PC_TDetailDblClickHooks h;
    h.TypeList = [&](bool curricula) {
      GB_TListBoxModel list = model_->MakeTypeList(curricula);
      // A cancelled list returns before ApplyTypeList, so the model keeps its types as they were.
      if (!subForms_.List(this, list)) return false;
      std::vector<GB_TListItemRecord> recs;
      list.GetListItemRecsArray(recs);
      model_->ApplyTypeList(curricula, recs);
      return true;
    };
    h.Training = [&] { return subForms_.SheetForm(this, proj_, TPCEdSheetForm::Training); };
    h.TrainersTraining = [&] { return subForms_.SheetForm(this, proj_, TPCEdSheetForm::TrainersTraining); };
    h.NeedDevChk = [&] { return subForms_.SheetForm(this, proj_, TPCEdSheetForm::NeedDevChk); };
    h.DevTraining = [&] { return subForms_.DevForm(this, proj_, false); };
    h.NeedDevChkCurric = [&] { return subForms_.SheetForm(this, proj_, TPCEdSheetForm::NeedDevChkCurric); };
    h.PreServCurric = [&] { return subForms_.DevForm(this, proj_, true); };
    if (PCDetailDblClick(*model_, *sheet_, row, col, h)) {
      // Remembers edits made through a sub-form, which done() tests beside changes_, so that
      // Cancel asks before dropping them. The repaint brings the grid on screen up to date with
      // them.
      subEdited_ = true;
      View->viewport()->update();
    }
  });
}

// The sheet's values are taken over before the model commits; an invalid sheet stops both steps.
bool TPCEdPCForm::Store() {
  if (!sheet_->Valid()) return false;
  sheet_->GetSSData();
  model_->Commit();
  return true;
}

// Differs from the base version in two ways: accepted sub-form edits count as changes, and leaving
// by Cancel reverts the model even when nothing was changed. If the user declines the
// confirmation, neither the revert nor the closing happens.
void TPCEdPCForm::done(int r) {
  bool leave = false;
  GridView::Guarded([&] {
    if (r == QDialog::Accepted) {
      leave = Store();
    } else if ((!changes_.Changed() && !subEdited_) || OQConfirmCancel()) {
      model_->Revert();
      leave = true;
    }
  });
  if (leave) QDialog::done(r);
}

void ShowPCEdPCForm(int p) {
  GridView::Guarded([p] {
    TPCEdPCForm form(QApplication::activeWindow(), p);
    form.exec();
  });
}

// ---------------------------------------------------------------------------------------------------------
// Display

namespace {

// The menu's items: the module's indicators, by name and id.
std::vector<std::pair<std::string, int>> PCMenuIndicators() {
  // The records are only pointed to; names and ids are copied into the result, so the menu does
  // not depend on the records afterwards.
  std::vector<const PC_TIndRec*> recs;
  GetPCIndicatorRecs(1, recs);
  std::vector<std::pair<std::string, int>> items;
  for (const PC_TIndRec* r : recs) items.emplace_back(r->indName, r->indID);
  return items;
}

}  // namespace

PC_TDsMenuObject::PC_TDsMenuObject(QMenu* DisplayMenu)
    : items_(DisplayMenu, PCMenuIndicators(), [](int id) { PCOpenDisplay(id); }) {}

// Reads the names again from the same list the constructor used, so they come in the order of the
// menu items.
void PC_TDsMenuObject::SetMenuNames() {
  std::vector<std::string> names;
  for (const auto& item : PCMenuIndicators()) names.push_back(item.first);
  items_.SetNames(names);
}

// The widgets only mirror config_: handlers pass a choice on to it, and ShowState() copies its
// state back to the widgets.
TPCCnForm::TPCCnForm(int indID, QWidget* owner) : QDialog(owner), config_(indID) {
  setWindowTitle(ToQString(config_.Caption));
  auto* chartBox = new QGroupBox(Text(1517), this);
  auto* chartLayout = new QVBoxLayout(chartBox);
  ChartTypeRadioGroup = new QButtonGroup(this);
  for (size_t i = 0; i < config_.ChartTypeItems.size(); ++i) {
    auto* b = new QRadioButton(ToQString(config_.ChartTypeItems[i]), chartBox);
    // The button's id is its index in the list, which lets ShowState() find it again from the
    // stored item number.
    ChartTypeRadioGroup->addButton(b, static_cast<int>(i));
    chartLayout->addWidget(b);
  }
  auto* intervalBox = new QGroupBox(Text(1527), this);
  auto* intervalLayout = new QVBoxLayout(intervalBox);
  IntervalRadioGroup = new QButtonGroup(this);
  for (size_t i = 0; i < config_.IntervalItems.size(); ++i) {
    auto* b = new QRadioButton(ToQString(config_.IntervalItems[i]), intervalBox);
    IntervalRadioGroup->addButton(b, static_cast<int>(i));
    intervalLayout->addWidget(b);
  }
  FirstYrComboBox = new QComboBox(this);
  FinalYrComboBox = new QComboBox(this);
  ProjComboBox = new QComboBox(this);
  auto* form = new QGridLayout;
  const std::pair<int, QComboBox*> rows[] = {
      {1492, FirstYrComboBox}, {1493, FinalYrComboBox}, {338, ProjComboBox}};
  int row = 0;
  for (const auto& [text, combo] : rows) {
    auto* lab = new QLabel(Text(text), this);
    lab->setBuddy(combo);
    form->addWidget(lab, row, 0);
    form->addWidget(combo, row++, 1);
  }
  auto* top = new QHBoxLayout;
  top->addWidget(chartBox);
  auto* right = new QVBoxLayout;
  right->addLayout(form);
  right->addWidget(intervalBox);
  right->addStretch(1);
  top->addLayout(right);
  OkBtn = new QPushButton(Text(1426), this);
  CancelBtn = new QPushButton(Text(1427), this);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});

  // Needs no showing_ guard: idClicked comes from a click, not from the setChecked() call in
  // ShowState().
  connect(IntervalRadioGroup, &QButtonGroup::idClicked, this, [this](int id) { config_.SelectInterval(id); });
  connect(FirstYrComboBox, &QComboBox::currentIndexChanged, this, [this](int i) {
    // Refilling a box also emits this signal, with -1 when it is cleared. Without both tests,
    // ShowState() would call itself through here, or -1 would be used as an index.
    if (showing_ || i < 0) return;
    config_.SelectFirstYear(config_.FirstYears[static_cast<size_t>(i)]);
    // Shows the whole state again, so the year lists on screen match what config_ holds after the
    // choice.
    ShowState();
  });
  connect(FinalYrComboBox, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!showing_ && i >= 0) config_.SelectFinalYear(config_.FinalYears[static_cast<size_t>(i)]);
  });
  connect(ProjComboBox, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!showing_ && i >= 0) config_.SelectProjection(i);
  });
  // Fills the boxes for the first time; the handlers are already connected, so the showing_ guard
  // matters here too.
  ShowState();
}

void TPCCnForm::ShowState() {
  showing_ = true;
  const PC_TDisplayConfig& c = config_;
  if (auto* b = ChartTypeRadioGroup->button(c.ChartTypeItem)) b->setChecked(true);
  if (auto* b = IntervalRadioGroup->button(c.rec.interval)) b->setChecked(true);
  // Selects the year by its position: with 2000 to 2010 in the list, 2005 gives index 5. A year
  // not in the list selects the first entry.
  auto fill = [](QComboBox* box, const std::vector<int>& years, int selected) {
    box->clear();
    for (int y : years) box->addItem(QString::number(y));
    const auto it = std::find(years.begin(), years.end(), selected);
    box->setCurrentIndex(it == years.end() ? 0 : static_cast<int>(it - years.begin()));
  };
  fill(FirstYrComboBox, c.FirstYears, c.rec.firstYr);
  fill(FinalYrComboBox, c.FinalYears, c.rec.finalYr);
  ProjComboBox->clear();
  for (const auto& t : c.Projections) ProjComboBox->addItem(ToQString(t));
  // Projections count from 1 and box entries from 0, so projection 3 is entry 2.
  ProjComboBox->setCurrentIndex(c.rec.currProj - 1);
  showing_ = false;
}

void TPCCnForm::accept() {
  // Runs before the dialog closes, so whoever waits on exec() finds the choice already taken over.
  config_.Accept();
  QDialog::accept();
}

// Takes ownership of the configuration dialog by becoming its parent. The window flags are passed
// along because setParent() without them would turn the dialog into a plain child widget inside
// the page.
TPCDispForm::TPCDispForm(TPCCnForm* cnForm, QWidget* parent) : ChartTablePage(1536, parent), cnForm_(cnForm) {
  cnForm_->setParent(this, cnForm_->windowFlags());
  DisplayIndicator();
  MakePopupMenu();
}

// Takes a fresh copy of the module's options for this page. Later drawings use the copy, so
// choices made for another display do not alter this one.
void TPCDispForm::DisplayIndicator() {
  GetPCChartOptions(drawn_);
  // The page shows the year chosen, also when the module remembers it as "the last".
  drawn_.finalYr = cnForm_->Config().rec.finalYr;
  Redraw();
}

void TPCDispForm::Redraw() {
  // Another display may have changed the module's options since, which the table reads: for this drawing
  // they are the page's own again.
  PC_TChartOptRec current;
  // Saved here and put back after the drawing, so other displays find the module's options as they
  // left them. The note is worked out inside the same span, while the page's options are in force.
  GetPCChartOptions(current);
  SetPCChartOptions(drawn_);
  const std::string caption = GetPCIndicatorName(cnForm_->Config().indID);
  std::string note;
  GridView::Guarded([&] {
    PCDrawDisplay(Table(), cnForm_->Config().indID, drawn_.currProj);
    note = PCInputsNote(cnForm_->Config().indID, drawn_.currProj);
  });
  DesLab()->setWordWrap(true);
  DesLab()->setText(ToQString(note));
  SetPCChartOptions(current);
  ShowView(true, caption);
}

bool TPCDispForm::ForgetProjection(int p) {
  // The table shows every open projection: it follows those left. The programme area is that of the
  // projection chosen, in its new slot; when that one closed, that of the first open, as the configuration
  // then offers it.
  const int q = GBSlotAfterClose(drawn_.currProj, p);
  // A result of 0 means the projection shown was the one closed, and slot 1 takes its place. The
  // page's copy and the configuration are changed together, or the next drawing and the dialog
  // would disagree. The return value is false once no projection is left.
  drawn_.currProj = static_cast<uint8_t>(q != 0 ? q : 1);
  cnForm_->Config().rec.currProj = drawn_.currProj;
  return PCCountProjections() > 0;
}

// The configuration is adjusted before the widgets are filled from it, so the dialog offers the
// current choices. On Cancel the page is not redrawn and keeps its options.
void TPCDispForm::ConfigBtnClick() {
  cnForm_->Config().Adjust();
  cnForm_->ShowState();
  if (cnForm_->exec() == QDialog::Accepted) DisplayIndicator();
}

void TPCDispForm::Print() {
  PrintShown(true, PCPrintDescription());
}

void TPCDispForm::Copy() {
  CopyShown(true);
}

void TPCDispForm::CopyAll() {
  CopyAllShown(true);
}

// Calculates first and stops if that fails. Until the dialog is accepted it belongs to the
// unique_ptr, so a cancel deletes it; release() then hands it to the page, which becomes its
// parent.
void PCOpenDisplay(int indID) {
  GridView::Guarded([indID] {
    if (!PCCalcDriver(false)) return;
    auto config = std::make_unique<TPCCnForm>(indID, QApplication::activeWindow());
    if (config->exec() != QDialog::Accepted) return;
    auto* form = new TPCDispForm(config.release());
    if (GB_IDisplayPageHost* host = plat::qt::GetDisplayPageHost()) {
      host->AddPage(form);
    } else {
      // Without a host the page is a window of its own that nobody else holds, so it must delete
      // itself on closing, and the configuration dialog goes with it.
      form->setAttribute(Qt::WA_DeleteOnClose);
      form->show();
    }
  });
}

void InstallPCForms() {
  // Starts from the hooks already set and replaces two of them, so any others stay in place.
  PC_TModuleUIHooks hooks = GetPCModuleUIHooks();
  hooks.ShowEditor = [](int p) { ShowPCEdPCForm(p); };
  hooks.CreateDisplayMenu = [](void* item) -> std::unique_ptr<PC_IDisplayMenu> {
    // The cast is unchecked: the caller must pass a pointer that was a QMenu* when it became
    // void*.
    return std::make_unique<PC_TDsMenuObject>(static_cast<QMenu*>(item));
  };
  SetPCModuleUIHooks(std::move(hooks));
}
