/*
 * Draws PMTCT indicators as charts, tables or a cost pie, and connects them to the display menu. A
 * menu item goes through MTDisplayOpener to MTMenuClick, which runs the calculation and then
 * builds either a pie page, or a configuration dialog followed by a chart and table page. The
 * dialog copies its widgets into an MT_TDisplayConfig, and the page passes the choice held there
 * to MT_TDisplay each time it draws. Both kinds of page rest on a model object that writes into a
 * Qt view, so the pieces are built view first and model last, and taken down the other way round.
 */
#include "modules/aidsimpact/pmtct/displays/mt_ds_forms.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "framework/calc_news.h"
#include "framework/language.h"
#include "modules/aidsimpact/pmtct/editors/mt_ed_forms.h"
#include "modules/aidsimpact/pmtct/engine/mt_calc.h"
#include "ui/chart_popup.h"
#include "ui/chart_view.h"
#include "ui/dialog_buttons.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

// A caption shown as it is: "&" is no mnemonic.
QString MenuText(const std::string& caption) {
  // Qt takes a single "&" as the mark of a shortcut letter and draws "&&" as one "&", so "Tests &
  // drugs" is passed on as "Tests && drugs".
  return ToQString(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Changing the palette is not enough: a plain QWidget paints its Window colour only with
// autoFillBackground on. Returns the widget it was given.
QWidget* WhitePanel(QWidget* w) {
  QPalette white = w->palette();
  white.setColor(QPalette::Window, Qt::white);
  w->setPalette(white);
  w->setAutoFillBackground(true);
  return w;
}

// A page's caption, also on its tab while it is docked.
void ShowPageCaption(QWidget* page, const std::string& caption) {
  page->setWindowTitle(ToQString(caption));
  // The cast gives null both when there is no page host and when the host is not a tab widget;
  // then the window title alone carries the caption.
  if (auto* tabs = dynamic_cast<QTabWidget*>(plat::qt::GetDisplayPageHost())) {
    const int index = tabs->indexOf(page);
    // indexOf gives -1 for a page that is not on a tab, such as one floating in its own window.
    if (index >= 0) tabs->setTabText(index, ToQString(caption));
  }
}

}  // namespace

// ---- TMTCNForm
// -------------------------------------------------------------------------------------------------

TMTCNForm::TMTCNForm(int Id, QWidget* Owner) : QDialog(Owner), config_(Id) {
  const MT_TDisplayConfig& c = config_;
  setWindowTitle(ToQString(c.Caption));
  QGroupBox* types = RadioGroup(c.ChartTypes, CtypeRadioGroup);
  QGroupBox* intervals = RadioGroup(c.Intervals, IntervalRadioGroup);

  auto* years = new QFormLayout;
  FirstCB = new QComboBox(this);
  FYComboBox = new QComboBox(this);
  // Both boxes must exist by now, since ShowYears fills them from config_ and is used again by
  // Reconfigure.
  ShowYears();
  years->addRow(ToQString(c.FirstYears.Caption), FirstCB);
  years->addRow(ToQString(c.FinalYears.Caption), FYComboBox);
  ScaleTabCheckBox = new QCheckBox(ToQString(c.ScaleValues.Caption), this);
  ScaleTabCheckBox->setChecked(c.ScaleValues.Checked);
  ChartTableCheckBox = new QCheckBox(ToQString(c.ChartTable.Caption), this);
  ChartTableCheckBox->setChecked(c.ChartTable.Checked);

  auto* left = new QVBoxLayout;
  left->addWidget(types);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(intervals);
  right->addLayout(years);
  right->addWidget(ScaleTabCheckBox);
  right->addWidget(ChartTableCheckBox);
  right->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addLayout(left, 1);
  body->addSpacing(8);
  body->addLayout(right, 1);
  OkBtn = new QPushButton(ToQString(c.OkText), this);
  CancelBtn = new QPushButton(ToQString(c.CancelText), this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  ShowChartTypeState();

  // The id is the item's index in c.ChartTypes, as RadioGroup numbered it. The model is told
  // first, because choosing a type may change which check boxes it enables, and ShowChartTypeState
  // reads that back.
  connect(CtypeRadioGroup, &QButtonGroup::idClicked, this, [this](int id) {
    config_.SelectChartType(id);
    ShowChartTypeState();
  });
  connect(OkBtn, &QPushButton::clicked, this, &TMTCNForm::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &TMTCNForm::reject);
}

// Builds one radio button per list item and hands the button group back through the reference.
// Each button's id is its item index, so accept can store checkedId() as ItemIndex unchanged: the
// third button has id 2 and stands for Items[2]. The group belongs to the box, and the box to the
// dialog.
QGroupBox* TMTCNForm::RadioGroup(const QM_TChoiceList& list, QButtonGroup*& group) {
  auto* box = new QGroupBox(ToQString(list.Caption), this);
  auto* layout = new QVBoxLayout(box);
  group = new QButtonGroup(box);
  for (int i = 0; i < list.Count(); ++i) {
    auto* b = new QRadioButton(ToQString(list.Items[static_cast<size_t>(i)]), box);
    group->addButton(b, i);
    layout->addWidget(b);
  }
  // An ItemIndex that matches no item finds no button, and the group starts with nothing chosen;
  // checkedId() is then -1.
  if (QAbstractButton* b = group->button(list.ItemIndex)) b->setChecked(true);
  return box;
}

void TMTCNForm::ShowYears() {
  for (const auto& [box, list] :
       {std::pair{FirstCB, &config_.FirstYears}, std::pair{FYComboBox, &config_.FinalYears}}) {
    // Cleared first because the lists are shown again on each Reconfigure; without it the years
    // would pile up.
    box->clear();
    for (const std::string& y : list->Items) box->addItem(ToQString(y));
    box->setCurrentIndex(list->ItemIndex);
  }
}

// The boxes hold copies of the year texts, so they are refilled after the model has renewed its
// lists. The result is that of exec(), which ConfigBtnClick compares with Accepted.
int TMTCNForm::Reconfigure() {
  GridView::Guarded([&] { config_.OfferYearsNow(); });
  ShowYears();
  return exec();
}

void TMTCNForm::ShowChartTypeState() {
  ScaleTabCheckBox->setEnabled(config_.ScaleValues.Enabled);
  ChartTableCheckBox->setEnabled(config_.ChartTable.Enabled);
}

// Replaces QDialog's accept, so the dialog closes only when the model agrees. The widgets are
// copied into config_ first, because Accept takes no arguments and judges what config_ holds.
void TMTCNForm::accept() {
  MT_TDisplayConfig& c = config_;
  c.ChartTypes.ItemIndex = CtypeRadioGroup->checkedId();
  c.Intervals.ItemIndex = IntervalRadioGroup->checkedId();
  c.FirstYears.ItemIndex = FirstCB->currentIndex();
  c.FinalYears.ItemIndex = FYComboBox->currentIndex();
  c.ScaleValues.Checked = ScaleTabCheckBox->isChecked();
  c.ChartTable.Checked = ChartTableCheckBox->isChecked();
  // Starts as false so that the dialog stays open unless Accept has returned true.
  bool ok = false;
  GridView::Guarded([&] { ok = c.Accept(); });
  if (ok) QDialog::accept();
}

// ---- TMtDispFm
// -------------------------------------------------------------------------------------------------

// The table's pop-up menu ends with the page's float/dock and close items: whenever they change, the table
// builds its menu again (read-only, as an output table's).
class TMtDispFm::SheetMenuClient : public GB_IFormMenuClient {
public:
  explicit SheetMenuClient(TMtDispFm& form) : form_(form) {}
  void SetFormMenuItems(const GB_TPopupMenu* items) override {
    // The list is kept by pointer, not copied, and FormPopupItems reads through it, so it must
    // outlive its use here. It is set before the menu is built again so that the new items are the
    // ones found.
    form_.formItems_ = items;
    form_.mtTabSheet_->SetupPopupMenu();
    form_.mtTabSheet_->LockEditor(true);
  }

private:
  TMtDispFm& form_;
};

// ConfigFm must not be null. Reparenting a widget without flags would turn it into an embedded
// child, so the dialog's own window flags are passed along and it remains a window of its own.
TMtDispFm::TMtDispFm(int Id, TMTCNForm* ConfigFm, QWidget* parent) : QWidget(parent), mtCNForm_(ConfigFm) {
  // The dialog is the window's from now on, shown over it by the configuration button.
  mtCNForm_->setParent(this, mtCNForm_->windowFlags());
  WhitePanel(this);
  views_ = new QStackedWidget(this);
  chartw_ = new plat::qt::ChartView(views_);
  tabSheet_ = new GridView(views_);
  tabSheet_->SetFollowSheetSize(false);
  views_->addWidget(chartw_);
  views_->addWidget(tabSheet_);

  configBtn_ = new QPushButton(Text(1536), this);
  closeBtn_ = new QPushButton(Text(1431), this);
  noteLab_ = new QLabel(this);
  noteLab_->setWordWrap(true);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(noteLab_, 1);
  bottom->addWidget(configBtn_);
  bottom->addWidget(closeBtn_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(views_, 1);
  layout->addLayout(bottom);

  // The order from here on matters: the chart and the table are made on their views, display_
  // keeps to those two, ShowIndicator needs display_, and the pop-up menu comes last because its
  // client works on mtTabSheet_.
  stdChart_ = std::make_unique<TStdchart>(chartw_->Control());
  chartw_->Control().Form = this;
  mtTabSheet_ = std::make_unique<GB_TADVGrid>();
  mtTabSheet_->CreateTable(tabSheet_->Data(), 1, this);
  display_ = std::make_unique<MT_TDisplay>(Id, *stdChart_, *mtTabSheet_);
  caption_ = display_->Caption();
  setWindowTitle(ToQString(caption_));
  ShowIndicator();
  sheetMenu_ = std::make_unique<SheetMenuClient>(*this);
  gbDsPopUpMenu_ = new plat::qt::TGBDsPopUpMenu(this, sheetMenu_.get(), stdChart_.get());

  connect(configBtn_, &QPushButton::clicked, this, &TMtDispFm::ConfigBtnClick);
  connect(closeBtn_, &QPushButton::clicked, this, &QWidget::close);
}

TMtDispFm::~TMtDispFm() {
  // The pop-up menu first: it takes its items back from the table and the chart.
  delete gbDsPopUpMenu_;
  gbDsPopUpMenu_ = nullptr;
  // display_ was made on references to the table and the chart, so it goes before them. The views
  // are child widgets, which QWidget's destructor deletes only after this body has ended.
  display_.reset();
  mtTabSheet_.reset();
  stdChart_.reset();
}

// The one path by which the page is drawn: at opening, after a new configuration, on a language
// change and through DrawAgain. Draw comes first, since the view, note and caption read below are
// those of the drawing just made.
void TMtDispFm::ShowIndicator() {
  GridView::Guarded([&] { display_->Draw(mtCNForm_->Config().Choice); });
  const bool table = display_->View() == MT_TDisplayView::Table;
  // The cast gives both branches of the conditional a common type, as the two view classes are
  // siblings under QWidget.
  views_->setCurrentWidget(table ? static_cast<QWidget*>(tabSheet_) : chartw_);
  noteLab_->setText(ToQString(display_->Note()));
  noteLab_->setVisible(!display_->Note().empty());
  plat::qt::NoteDisplayPageDrawn(this);
  SetCaption(display_->Caption());
  if (table) tabSheet_->setFocus();
}

// The text is also kept in caption_, which PageCaption and SheetFormCaption return.
void TMtDispFm::SetCaption(const std::string& caption) {
  caption_ = caption;
  ShowPageCaption(this, caption_);
}

void TMtDispFm::LanguageChanged() {
  configBtn_->setText(Text(1536));
  closeBtn_->setText(Text(1431));
  ShowIndicator();
}

void TMtDispFm::ConfigBtnClick() {
  if (mtCNForm_->Reconfigure() == QDialog::Accepted) ShowIndicator();
}

void TMtDispFm::Print() {
  GridView::Guarded([&] { display_->Print(); });
}

void TMtDispFm::Copy() {
  GridView::Guarded([&] { display_->Copy(); });
}

void TMtDispFm::CopyAll() {
  GridView::Guarded([&] { display_->CopyAll(); });
}

QString TMtDispFm::PageCaption() const {
  return ToQString(caption_);
}

std::string TMtDispFm::SheetFormCaption() const {
  return caption_;
}

std::vector<std::string> TMtDispFm::SheetFormNotes() const {
  // isHidden tells whether the label itself was hidden by ShowIndicator. isVisible would also be
  // false while the whole page is out of sight, and the note would then be lost from a printout.
  if (noteLab_->isHidden() || noteLab_->text().isEmpty()) return {};
  return {plat::qt::FromQString(noteLab_->text())};
}

std::vector<GB_TPopupItem> TMtDispFm::FormPopupItems() const {
  // Until the pop-up menu has handed over its items the pointer is null, and the answer is an
  // empty list.
  return formItems_ ? *formItems_ : std::vector<GB_TPopupItem>{};
}

// ---- TMtDispPiFm
// -----------------------------------------------------------------------------------------------

TMtDispPiFm::TMtDispPiFm(int Id, QWidget* parent) : QWidget(parent), id_(Id) {
  WhitePanel(this);
  setWindowTitle(Text(1473));
  chartw_ = new plat::qt::ChartView(this);
  projCB_ = new QComboBox(this);
  prevBtn_ = new QPushButton(Text(1447), this);
  nextBtn_ = new QPushButton(Text(1446), this);
  closeBtn_ = new QPushButton(Text(1431), this);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(projCB_);
  bottom->addStretch(1);
  bottom->addWidget(prevBtn_);
  bottom->addWidget(nextBtn_);
  bottom->addSpacing(12);
  bottom->addWidget(closeBtn_);
  noteLab_ = new QLabel(this);
  noteLab_->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(chartw_, 1);
  layout->addWidget(noteLab_);
  layout->addLayout(bottom);

  pie_ = std::make_unique<TStdPieChart>(chartw_->Control());
  chartw_->Control().Form = this;
  display_ = std::make_unique<MT_TPieDisplay>(Id, *pie_);
  // Remembers the opening year position, so that a Rebuild before any click on Previous or Next
  // returns to it.
  year_ = display_->CurYear();
  ShowNote();
  ListProjections(0);
  caption_ = display_->Title();
  setWindowTitle(ToQString(caption_));
  // This page has neither a table nor a standard chart to share menu items with, hence the two
  // nulls.
  gbDsPopUpMenu_ = new plat::qt::TGBDsPopUpMenu(this, nullptr, nullptr);

  connect(prevBtn_, &QPushButton::clicked, this, &TMtDispPiFm::PrevBtnClick);
  connect(nextBtn_, &QPushButton::clicked, this, &TMtDispPiFm::NextBtnClick);
  connect(closeBtn_, &QPushButton::clicked, this, &QWidget::close);
  plat::qt::ConnectProjectionBox(
      this, projCB_,
      [this] {
        return plat::qt::TProjectionBoxItems{display_->ProjectionTitles(), projCB_->currentIndex()};
      },
      [this](int index) { ProjCBChange(index); });
}

TMtDispPiFm::~TMtDispPiFm() {
  delete gbDsPopUpMenu_;
  gbDsPopUpMenu_ = nullptr;
  display_.reset();
  pie_.reset();
}

void TMtDispPiFm::LanguageChanged() {
  prevBtn_->setText(Text(1447));
  nextBtn_->setText(Text(1446));
  closeBtn_->setText(Text(1431));
  // Rebuild replaces display_, so the title and the note are read from the new object afterwards.
  Rebuild(projCB_->currentIndex());
  caption_ = display_->Title();
  setWindowTitle(ToQString(caption_));
  ShowNote();
}

std::vector<std::string> TMtDispPiFm::SheetFormNotes() const {
  if (noteLab_->isHidden() || noteLab_->text().isEmpty()) return {};
  return {plat::qt::FromQString(noteLab_->text())};
}

void TMtDispPiFm::Rebuild(int shown) {
  // A projection shortened for a while and lengthened again shows the year the planner chose once more.
  GridView::Guarded([&] {
    // The new display is made on the same pie_, and only then is the old one destroyed.
    display_ = std::make_unique<MT_TPieDisplay>(id_, *pie_);
    // Item 0, or -1 for an empty box, leaves the new display on the projection it opens with.
    if (shown > 0) display_->SelectProjection(shown);
    // Steps to year_ from either side. With year_ at 5, a display opening at 8 goes back 7, 6, 5,
    // and one opening at 3 goes on 4, 5. If Next fails at 4 the loop ends there, and year_ stays 5
    // for the next Rebuild: it must not be overwritten here.
    while (display_->CurYear() > year_ && display_->Prev()) {
    }
    while (display_->CurYear() < year_ && display_->Next()) {
    }
  });
}

void TMtDispPiFm::DrawAgain() {
  // Read before ListProjections clears the box and with it the current index.
  const int shown = projCB_->currentIndex();
  Rebuild(shown);
  // Drawn again after a Save As, the box names the projections by their new titles.
  ListProjections(shown);
  ShowNote();
}

void TMtDispPiFm::ListProjections(int shown) {
  // Clearing and refilling changes the current index several times; with signals blocked, none of
  // that passes for a choice by the user.
  const QSignalBlocker block(projCB_);
  projCB_->clear();
  for (const std::string& title : display_->ProjectionTitles()) projCB_->addItem(ToQString(title));
  projCB_->setCurrentIndex(shown);
}

// Slots count from 1 and box items from 0, so a q of 2 chooses item 1. With q at 0 the box is left
// as it is and false is returned.
bool TMtDispPiFm::ForgetProjection(int p) {
  const int q = GBSlotAfterClose(display_->CurProj(), p);
  if (q == 0) return false;
  ListProjections(q - 1);
  return true;
}

void TMtDispPiFm::NextBtnClick() {
  GridView::Guarded([&] { display_->Next(); });
  // Taken from the display rather than counted up, so at the last year year_ stays at the position
  // shown. Only these two buttons move it after the page has opened.
  year_ = display_->CurYear();
  ShowNote();
}

void TMtDispPiFm::PrevBtnClick() {
  GridView::Guarded([&] { display_->Prev(); });
  year_ = display_->CurYear();
  ShowNote();
}

void TMtDispPiFm::ProjCBChange(int index) {
  // A combo box reports -1 when nothing is chosen, for example when it is empty.
  if (index < 0) return;
  // The slices are read anew for the projection chosen: those the pie was made with are by the slots the
  // projections had then, and one of them may have closed since.
  Rebuild(index);
  ShowNote();
}

void TMtDispPiFm::ShowNote() {
  noteLab_->setText(ToQString(display_->Note()));
  noteLab_->setVisible(!display_->Note().empty());
}

void TMtDispPiFm::Print() {
  GridView::Guarded([&] { display_->Print(); });
}

void TMtDispPiFm::Copy() {
  GridView::Guarded([&] { display_->Copy(); });
}

void TMtDispPiFm::CopyAll() {
  Copy();
}

QString TMtDispPiFm::PageCaption() const {
  return ToQString(caption_);
}

// ---- The menu
// --------------------------------------------------------------------------------------------------

void MTMenuClick(int IndId) {
  GridView::Guarded([IndId] {
    // Without valid results no page or dialog is opened.
    if (!MTCalcDriver(false)) return;
    QWidget* form = nullptr;
    if (MTIsPieDisplay(IndId)) {
      form = new TMtDispPiFm(IndId);
    } else {
      // Held by a unique_ptr while the dialog is modal, so that Cancel frees it. On OK release()
      // gives it to TMtDispFm, which makes itself the dialog's parent and so its owner.
      auto config = std::make_unique<TMTCNForm>(IndId, QApplication::activeWindow());
      if (config->exec() != QDialog::Accepted) return;
      form = new TMtDispFm(IndId, config.release());
    }
    if (GB_IDisplayPageHost* host = plat::qt::GetDisplayPageHost()) {
      host->AddPage(form);
    } else {
      // With no host to take the page, it becomes a window of its own and has to delete itself
      // when closed.
      form->setAttribute(Qt::WA_DeleteOnClose);
      form->show();
    }
  });
}

// Returns a reference to one static function object, so assigning to it changes what the existing
// menu items do as well.
std::function<void(int IndId)>& MTDisplayOpener() {
  static std::function<void(int)> opener = MTMenuClick;
  return opener;
}

MT_TDsMenuObject::MT_TDsMenuObject(QMenu* DisplayMenu) : menu_(DisplayMenu) {
  if (!menu_) return;
  for (const MT_TDisplayMenuItem& item : MTDisplayMenuItems()) {
    QAction* a = menu_->addAction(MenuText(item.Caption));
    a->setData(item.IndId);
    // The id is captured by value because item lives only during the loop. The opener is looked up
    // at the click, not here, so a later replacement takes effect.
    connect(a, &QAction::triggered, this, [id = item.IndId] { MTDisplayOpener()(id); });
    items_.push_back(a);
  }
}

MT_TDsMenuObject::~MT_TDsMenuObject() {
  // menu_ is a QPointer and turns null when the menu is destroyed. The menu owns the actions it
  // made in addAction and deletes them with itself, so deleting them here again would be an error.
  if (!menu_) return;
  for (QAction* a : items_) {
    menu_->removeAction(a);
    delete a;
  }
}

void MT_TDsMenuObject::SetMenuNames() {
  const std::vector<MT_TDisplayMenuItem> items = MTDisplayMenuItems();
  // Captions go by position, so MTDisplayMenuItems must keep its order between calls; the ids
  // stored in the actions are not renewed. The double bound guards against lists of unequal
  // length.
  for (size_t i = 0; i < items.size() && i < items_.size(); ++i)
    items_[i]->setText(MenuText(items[i].Caption));
}

void InstallMTDisplays() {
  // Starts from the hooks now installed and replaces one of them, so that the others stay in
  // force.
  MT_TModuleUIHooks hooks = GetMTModuleUIHooks();
  hooks.CreateDisplayMenu = [](void* item) -> std::unique_ptr<MT_IDisplayMenu> {
    // The hook passes the menu as void*, and static_cast checks nothing: the caller must really
    // hand over a QMenu*.
    return std::make_unique<MT_TDsMenuObject>(static_cast<QMenu*>(item));
  };
  SetMTModuleUIHooks(std::move(hooks));
}

void InstallMTForms() {
  InstallMTEditors();
  InstallMTDisplays();
}
