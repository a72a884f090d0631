/*
 * Builds the bottleneck-analysis dialogs and display pages in Qt and passes what the user does on
 * to the models, which hold the data and the rules. The editor creates its grids and chart first,
 * then a TBAEditorModel over them; signals go to that model, and closing goes through done(),
 * where the model may refuse. The strategy and tracer forms return a choice that the editor
 * applies. A display item runs the chart-type form, which a TBADispFm then owns and rereads at
 * each drawing. InstallBAForms must run before the module can open the editor or build its menu
 * through these hooks.
 */
#include "modules/healthsystem/bottleneck/forms/ba_forms.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "ui/chart_view.h"
#include "ui/dialog_buttons.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

using plat::qt::FromQString;
using plat::qt::GridView;
using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

// Menu captions: an ampersand of a name is shown, not taken as a shortcut.
QString MenuText(const std::string& s) {
  // "A & B" becomes "A && B", which Qt draws with a single ampersand. The level tabs need this
  // too, since QTabBar reads shortcuts the same way.
  return ToQString(s).replace('&', "&&");
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The editor

TBAEdBottAnalForm::TBAEdBottAnalForm(QWidget* owner, int p) : QDialog(owner) {
  BAPageControl = new plat::qt::PageControl(this);
  auto* page0 = new QWidget;
  auto* page1 = new QWidget;
  auto* page2 = new QWidget;

  // Page 0: the mode and the baseline coverage.
  auto* modeBox = new QGroupBox(Text(2506), page0);
  NationalTargRadGrp = new QButtonGroup(this);
  auto* modeLayout = new QVBoxLayout(modeBox);
  // The button ids 0 and 1 are the model's mode index: ModeIndex() picks the button to check and
  // ModeClicked receives the id. Reordering the buttons would swap the modes.
  for (int i = 0; i < 2; ++i) {
    auto* b = new QRadioButton(Text(2507 + i), modeBox);
    NationalTargRadGrp->addButton(b, i);
    modeLayout->addWidget(b);
  }
  ConfigSheet = new GridView(page0);
  auto* l0 = new QVBoxLayout(page0);
  l0->addWidget(modeBox);
  l0->addWidget(ConfigSheet, 1);

  // Page 1: the level shares.
  DelivChanCoverageSheet = new GridView(page1);
  auto* l1 = new QVBoxLayout(page1);
  l1->addWidget(DelivChanCoverageSheet, 1);

  // Page 2: the channel, its grid, the level tabs right under it.
  channelBar_ = new QWidget(page2);
  DelivChanLab = new QLabel(Text(2476), channelBar_);
  DelivChanComboBox = new QComboBox(channelBar_);
  DelivChanComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  DelivChanLab->setBuddy(DelivChanComboBox);
  ChangeTracerIntBtn = new QPushButton(Text(2644), channelBar_);
  // Push buttons in a QDialog are auto-default unless told otherwise, so Enter pressed while
  // working in a grid could trigger one. The buttons of the foot are set the same way.
  ChangeTracerIntBtn->setAutoDefault(false);
  auto* bar = new QHBoxLayout(channelBar_);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->addWidget(DelivChanLab);
  bar->addWidget(DelivChanComboBox);
  bar->addSpacing(12);
  bar->addWidget(ChangeTracerIntBtn);
  bar->addSpacing(12);
  // The shipped tracers and notes are a starting point, not a country's analysis: say so where they show.
  auto* illustrative = new QLabel(Text(4936), channelBar_);
  // Disabled only to draw the text greyed; a label takes no input.
  illustrative->setEnabled(false);
  illustrative->setWordWrap(true);
  bar->addWidget(illustrative, 1);
  NationalTargSheet = new GridView(page2);
  DelivChanLevelTabSet = new QTabBar(page2);
  DelivChanLevelTabSet->setShape(QTabBar::RoundedSouth);
  DelivChanLevelTabSet->setExpanding(false);
  // Tab indexes start at 0 and levels at 1, so tab 0 is level 1. The order of the tabs must stay
  // that of the levels, as LevelTabChanged gets the bare index.
  for (int L = 1; L <= BA_NumLevels; ++L) DelivChanLevelTabSet->addTab(MenuText(GetBADelivChanLevelName(L)));
  auto* l2 = new QVBoxLayout(page2);
  l2->addWidget(channelBar_);
  l2->addWidget(NationalTargSheet, 1);
  l2->addWidget(DelivChanLevelTabSet);
  l2->setSpacing(2);

  BAPageControl->AddPage(page0, Text(1535));
  BAPageControl->AddPage(page1, Text(2504));
  BAPageControl->AddPage(page2, Text(2180));

  graph = new plat::qt::ChartView(this);
  graph->setMinimumHeight(220);
  DispGraphCheckBox = new QCheckBox(Text(2649), this);
  SetValuesToImpactModBtn = new QPushButton(Text(2710), this);
  SetValuesToImpactModBtn->setAutoDefault(false);
  OkBtn = new QPushButton(Text(1426), this);
  CancelBtn = new QPushButton(Text(1427), this);
  OkBtn->setAutoDefault(false);
  CancelBtn->setAutoDefault(false);
  auto* foot = new QHBoxLayout;
  foot->addWidget(DispGraphCheckBox);
  foot->addWidget(SetValuesToImpactModBtn);
  foot->addStretch(1);
  foot->addWidget(OkBtn);
  foot->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BAPageControl, 1);
  layout->addWidget(graph, 1);
  layout->addLayout(foot);

  // The model works on the data of the three grids and the chart's control, so these must exist
  // before it. If its construction throws, model_ stays null, a case that FillChannelCombo and
  // done() test for.
  GridView::Guarded([&] {
    model_ = std::make_unique<TBAEditorModel>(p, ConfigSheet->Data(), DelivChanCoverageSheet->Data(),
                                              NationalTargSheet->Data(), graph->Control(), this);
    setWindowTitle(ToQString(model_->Caption()));
    NationalTargRadGrp->button(model_->ModeIndex())->setChecked(true);
    BAPageControl->SetCurrent(model_->ActivePage());
  });
  {
    GB_TFlagScope manual(manualTabIndexChange_);
    DelivChanLevelTabSet->setCurrentIndex(0);
  }
  // The combo's items come from the model, so this follows its creation. The opening values are
  // all set before the signals are connected below, so they don't reach the handlers as user
  // input.
  FillChannelCombo();
  DispGraphCheckBox->setChecked(false);
  LayOutPages();
  resize(1140, 700);

  // Asked before the page turns. ok starts as false, so the page stays where it is when there is
  // no model, when the model refuses the move or when the call ends early.
  BAPageControl->Changing = [this](int, int to) {
    bool ok = false;
    GridView::Guarded([&] { ok = model_ && model_->ChangePage(to); });
    return ok;
  };
  // Runs after the turn, because LayOutPages reads the page that is now current.
  connect(BAPageControl, &plat::qt::PageControl::Changed, this, [this](int) { LayOutPages(); });
  // idClicked is emitted for a user's click but not for setChecked, so checking the opening mode
  // in code does not call ModeClicked.
  connect(NationalTargRadGrp, &QButtonGroup::idClicked, this,
          [this](int id) { GridView::Guarded([&] { model_->ModeClicked(id); }); });
  connect(DelivChanLevelTabSet, &QTabBar::currentChanged, this,
          &TBAEdBottAnalForm::DelivChanLevelTabSetChange);
  connect(DelivChanComboBox, &QComboBox::currentIndexChanged, this,
          &TBAEdBottAnalForm::DelivChanComboBoxChange);
  connect(NationalTargSheet, &GridView::CellDoubleClicked, this,
          &TBAEdBottAnalForm::NationalTargSheetDblClickCell);
  connect(ChangeTracerIntBtn, &QPushButton::clicked, this, &TBAEdBottAnalForm::ChangeTracerIntBtnClick);
  connect(DispGraphCheckBox, &QCheckBox::toggled, this, [this](bool) { LayOutPages(); });
  connect(SetValuesToImpactModBtn, &QPushButton::clicked, this,
          &TBAEdBottAnalForm::SetValuesToImpactModBtnClick);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Cancel asks only after a change: of the grids but the national targets (a channel's slice), and of
  // what the national targets hold for every channel.
  for (QWidget* w : {static_cast<QWidget*>(NationalTargSheet), static_cast<QWidget*>(DelivChanComboBox),
                     static_cast<QWidget*>(DispGraphCheckBox)})
    w->setProperty(plat::qt::kFormStateSkip, true);
  // Comes after the controls are filled and the skip marks are set, so that the opening state is
  // what later changes are measured against.
  changes_.Watch(*this);
  // The national targets' own snapshot, which done() compares with their state at Cancel. It
  // covers the channels that are not on show, which the grid alone could not.
  GridView::Guarded([&] {
    if (model_) nationalTaken_ = model_->NationalState();
  });
}

// The grids are child widgets, deleted by the base class destructor after this body has run, while
// the model was built on references to their data.
TBAEdBottAnalForm::~TBAEdBottAnalForm() {
  // The sheets before their grids.
  model_.reset();
}

std::string TBAEdBottAnalForm::SheetFormCaption() const {
  return FromQString(windowTitle());
}

// Rebuilds the channel list for the model's current level and selects its current channel. The
// flag is needed because clear(), the first addItem and setCurrentIndex can each emit
// currentIndexChanged: without it, index 0 would reach the model as the user's choice during the
// refill.
void TBAEdBottAnalForm::FillChannelCombo() {
  if (!model_) return;
  GB_TFlagScope filling(fillingCombo_);
  DelivChanComboBox->clear();
  for (const std::string& name : model_->ChannelComboItems()) DelivChanComboBox->addItem(ToQString(name));
  DelivChanComboBox->setCurrentIndex(model_->ChannelComboIndex());
}

// Shows what belongs to the current page and is called after each event that can change it. The
// check box is only hidden on the other pages and keeps its state, so a chart switched on comes
// back with the third page.
void TBAEdBottAnalForm::LayOutPages() {
  const bool third = BAPageControl->Current() == TBAEditorModel::NationalTargPage;
  DispGraphCheckBox->setVisible(third);
  SetValuesToImpactModBtn->setVisible(third);
  const bool chart = third && DispGraphCheckBox->isChecked();
  graph->setVisible(chart);
  // With the chart below, the grid takes at most 240 pixels.
  NationalTargSheet->setMaximumHeight(chart ? 240 : QWIDGETSIZE_MAX);
  if (chart) graph->update();
}

void TBAEdBottAnalForm::DelivChanLevelTabSetChange(int tab) {
  // Qt reports -1 when no tab is current, which is no level.
  if (manualTabIndexChange_ || !model_ || tab < 0) return;
  // The model must switch level first: the refill below asks it for the channels and the index of
  // the new level.
  GridView::Guarded([&] { model_->LevelTabChanged(tab); });
  FillChannelCombo();
  LayOutPages();
}

void TBAEdBottAnalForm::DelivChanComboBoxChange(int index) {
  // Index -1 means an empty or unselected combo and is no channel.
  if (fillingCombo_ || !model_ || index < 0) return;
  GridView::Guarded([&] { model_->ChannelComboChanged(index); });
}

// Returned by reference so that the dialog can be replaced for the whole program; the default is
// built at the first call. Callers may use text and area only after a true answer.
std::function<bool(QWidget*, const BA_TStrategyRequest&, int, int, std::string&, int&)>&
TBAEdBottAnalForm::StrategyDialog() {
  static std::function<bool(QWidget*, const BA_TStrategyRequest&, int, int, std::string&, int&)> dialog =
      [](QWidget* owner, const BA_TStrategyRequest& r, int p, int channel, std::string& text, int& area) {
        TBAEdBottStratForm form(owner, p, channel, r.k, r.l, r.generalArea, r.text);
        // On Cancel it returns before text and area are written, so the caller's values stay as
        // they were.
        if (form.exec() != QDialog::Accepted) return false;
        text = form.GetMemoText();
        area = form.GeneralArea();
        return true;
      };
  return dialog;
}

std::function<bool(QWidget*, int, int, int, int&)>& TBAEdBottAnalForm::TracerDialog() {
  static std::function<bool(QWidget*, int, int, int, int&)> dialog = [](QWidget* owner, int p, int channel,
                                                                        int tracer, int& chosen) {
    TBAEdTracerIntSelForm form(owner, p, tracer, channel);
    // OK on an empty list counts as a cancel, since there is no intervention to report.
    if (form.exec() != QDialog::Accepted || form.Empty()) return false;
    chosen = form.GetSelectedTracerID();
    return true;
  };
  return dialog;
}

// The model decides which cells have a strategy: for others the request is empty and the double
// click does nothing. The same request goes back to ApplyStrategy, so the answer lands on the line
// it was asked for.
void TBAEdBottAnalForm::NationalTargSheetDblClickCell(int row, int col) {
  GridView::Guarded([&] {
    const auto request = model_->StrategyRequest(row, col);
    if (!request) return;
    std::string text;
    int area = request->generalArea;
    if (StrategyDialog()(this, *request, model_->Proj(), model_->DelivChan(), text, area))
      model_->ApplyStrategy(*request, text, area);
  });
}

void TBAEdBottAnalForm::ChangeTracerIntBtnClick() {
  GridView::Guarded([&] {
    // The tracer offered as current comes from the sheet's buffer rather than the projection, so a
    // tracer changed earlier in this session is the one selected.
    int chosen = 0;
    const int c = model_->DelivChan();
    if (TracerDialog()(this, model_->Proj(), c, model_->NationalSheet().tracerBuffer[c], chosen))
      model_->ApplyTracer(chosen);
  });
}

void TBAEdBottAnalForm::SetValuesToImpactModBtnClick() {
  GridView::Guarded([&] { model_->PushToChildSurvival(); });
}

// OK, Cancel, Escape and the window's close button all end here, so this one place decides whether
// the editor may close. leave starts as false: a refusal by the model, or a call that does not
// finish, keeps the dialog open with its entries.
void TBAEdBottAnalForm::done(int r) {
  bool leave = false;
  GridView::Guarded([&] {
    // Without a model there is nothing to store or ask about, and the dialog must still be able to
    // close.
    if (!model_) {
      leave = true;
    } else if (r == QDialog::Accepted) {
      leave = model_->Ok();
    } else {
      // The national targets keep each channel's entries in the model: compared there.
      leave = model_->Cancel(changes_.Changed() || model_->NationalState() != nationalTaken_);
    }
  });
  if (leave) QDialog::done(r);
}

// The answer stays false if the form cannot be built or is cancelled.
bool ShowBAEdBottAnalForm(int p) {
  bool ok = false;
  GridView::Guarded([&] {
    TBAEdBottAnalForm form(QApplication::activeWindow(), p);
    ok = form.exec() == QDialog::Accepted;
  });
  return ok;
}

// ---------------------------------------------------------------------------------------------------------
// The strategy form

TBAEdBottStratForm::TBAEdBottStratForm(QWidget* owner, int, int, int, int, int generalArea,
                                       const std::string& text)
    : QDialog(owner) {
  setWindowTitle(QString());
  StratOvercBottLab = new QLabel(Text(2636), this);
  StratOvercBottMemo = new QPlainTextEdit(this);
  StratOvercBottLab->setBuddy(StratOvercBottMemo);
  if (!text.empty()) {
    QString t = ToQString(text);
    // The text comes with CR LF line ends while the editor works with single line feeds;
    // GetMemoText goes the other way through BAJoinMemoLines.
    t.replace("\r\n", "\n");
    StratOvercBottMemo->setPlainText(t);
  }
  auto* box = new QGroupBox(Text(3337), this);
  ModProgCostAreaRadGroup = new QButtonGroup(this);
  auto* grid = new QGridLayout(box);
  const std::vector<std::string> names = BACostingAreaNames();
  for (size_t n = 0; n < names.size(); ++n) {
    auto* b = new QRadioButton(ToQString(names[n]), box);
    ModProgCostAreaRadGroup->addButton(b, static_cast<int>(n));
    // Fills columns of eight from the top: n = 7 is the last of the first column, n = 8 starts the
    // second, and n = 10 lands in row 2, column 1.
    grid->addWidget(b, static_cast<int>(n % 8), static_cast<int>(n / 8));
  }
  // Areas count from 1 and button ids from 0, so area 3 checks button 2. An area with no button,
  // such as 0, leaves the group unchecked.
  if (QAbstractButton* b = ModProgCostAreaRadGroup->button(generalArea - 1)) b->setChecked(true);
  OkBtn = new QPushButton(Text(1426), this);
  CancelBtn = new QPushButton(Text(1427), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(StratOvercBottLab);
  layout->addWidget(StratOvercBottMemo, 1);
  layout->addWidget(box);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  resize(560, 460);
}

std::string TBAEdBottStratForm::GetMemoText() const {
  const QString text = StratOvercBottMemo->toPlainText();
  // Splitting an empty text would still give one empty line, so it is answered here as an empty
  // string.
  if (text.isEmpty()) return {};
  std::vector<std::string> lines;
  for (const QString& line : text.split('\n')) lines.push_back(FromQString(line));
  return BAJoinMemoLines(lines);
}

// Turns the button id back into an area: button 4 gives 5. With nothing checked the id is -1,
// which is raised to 0 and gives area 1.
int TBAEdBottStratForm::GeneralArea() const {
  return std::max(0, ModProgCostAreaRadGroup->checkedId()) + 1;
}

// ---------------------------------------------------------------------------------------------------------
// The tracer form

TBAEdTracerIntSelForm::TBAEdTracerIntSelForm(QWidget* owner, int p, int tracer, int channel)
    : QDialog(owner) {
  setWindowTitle(Text(2645));
  tracerListBox = new QListWidget(this);
  // Rows of the list and choices_.slotIDs run in parallel, so the list must not be sorted or
  // filtered on its own.
  GridView::Guarded([&] { choices_ = BATracerChoices(p, channel, tracer); });
  for (const std::string& name : choices_.names) tracerListBox->addItem(ToQString(name));
  if (!choices_.slotIDs.empty()) tracerListBox->setCurrentRow(choices_.selected);
  OkBtn = new QPushButton(Text(1426), this);
  CancelBtn = new QPushButton(Text(1427), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tracerListBox, 1);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // A double click chooses the row and closes as OK does.
  connect(tracerListBox, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  resize(420, 360);
}

// Answers 0 when no row is selected, as in an empty list; otherwise the slot ID at the row's
// position, so row 2 gives slotIDs[2].
int TBAEdTracerIntSelForm::GetSelectedTracerID() const {
  const int row = tracerListBox->currentRow();
  if (row < 0 || row >= static_cast<int>(choices_.slotIDs.size())) return 0;
  return choices_.slotIDs[static_cast<size_t>(row)];
}

// ---------------------------------------------------------------------------------------------------------
// The Display submenu

void BAOpenDisplay(int id) {
  GridView::Guarded([id] {
    BAMenuClick(id, [](int indID) {
      // Created on the heap because the form outlives this function once accepted; on Cancel the
      // unique_ptr deletes it and no page is made.
      auto config = std::make_unique<TBACnForm>(indID, QApplication::activeWindow());
      if (config->exec() != QDialog::Accepted) return;
      // release() hands the form to the page, which makes it its child and deletes it with itself.
      auto* form = new TBADispFm(config.release());
      if (GB_IDisplayPageHost* host = plat::qt::GetDisplayPageHost()) {
        host->AddPage(form);
      } else {
        // With no pager to own the page, it becomes a window of its own and must delete itself
        // when closed.
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
      }
    });
  });
}

// The menu actions call this at the moment they are triggered, so a replaced opener also applies
// to menus already built.
std::function<void(int id)>& BADisplayOpener() {
  static std::function<void(int)> opener = BAOpenDisplay;
  return opener;
}

BA_TDsMenuObject::BA_TDsMenuObject(QMenu* DisplayMenu) : menu_(DisplayMenu) {
  if (!menu_) return;
  for (int L = 1; L <= BA_NumLevels; ++L) {
    QMenu* sub = menu_->addMenu(MenuText(GetBADelivChanLevelName(L)));
    for (int id : GetBADisplayIDsOfLevel(L)) {
      QAction* a = sub->addAction(MenuText(GetBADisplayName(id)));
      // The id is kept on the action so that SetMenuNames can look up its name again without
      // relying on the order of the items.
      a->setData(id);
      connect(a, &QAction::triggered, this, [id] { BADisplayOpener()(id); });
    }
    levels_.push_back(sub);
  }
  separator_ = menu_->addSeparator();
  total_ = menu_->addAction(MenuText(GetBADisplayName(BA_TotalFrontiersID)));
  total_->setData(BA_TotalFrontiersID);
  connect(total_, &QAction::triggered, this, [] { BADisplayOpener()(BA_TotalFrontiersID); });
}

// Removes just what the constructor added. menu_ turns null when the menu is deleted elsewhere;
// its submenus and actions, being its children, are gone then too, and deleting them here would be
// a double delete.
BA_TDsMenuObject::~BA_TDsMenuObject() {
  if (!menu_) return;
  for (QMenu* sub : levels_) {
    menu_->removeAction(sub->menuAction());
    delete sub;
  }
  for (QAction* a : {separator_, total_}) {
    menu_->removeAction(a);
    delete a;
  }
}

// Fetches the names again for the existing items, leaving actions and connections in place.
// levels_ counts from 0, so levels_[0] takes the name of level 1.
void BA_TDsMenuObject::SetMenuNames() {
  if (!menu_) return;
  for (size_t L = 0; L < levels_.size(); ++L) {
    QMenu* sub = levels_[L];
    sub->setTitle(MenuText(GetBADelivChanLevelName(static_cast<int>(L) + 1)));
    for (QAction* a : sub->actions()) a->setText(MenuText(GetBADisplayName(a->data().toInt())));
  }
  total_->setText(MenuText(GetBADisplayName(BA_TotalFrontiersID)));
}

// Starts from the hooks already set and replaces two of them, so the others survive.
void InstallBAForms() {
  BA_TModuleUIHooks hooks = GetBAModuleUIHooks();
  hooks.ShowEditor = ShowBAEdBottAnalForm;
  // The item is cast unchecked: the caller must pass a QMenu pointer.
  hooks.CreateDisplayMenu = [](void* item) -> std::unique_ptr<BA_IDisplayMenu> {
    return std::make_unique<BA_TDsMenuObject>(static_cast<QMenu*>(item));
  };
  SetBAModuleUIHooks(std::move(hooks));
}

// ---------------------------------------------------------------------------------------------------------
// The configuration form

TBACnForm::TBACnForm(int indID, QWidget* owner) : QDialog(owner), config_(indID) {
  setWindowTitle(ToQString(config_.Caption()));
  auto* box = new QGroupBox(Text(1517), this);
  box_ = box;
  group_ = new QButtonGroup(this);
  // The layout installs itself on the box; ShowItems reaches it through box_->layout(), so it must
  // exist before that call.
  new QVBoxLayout(box);
  OkBtn = new QPushButton(Text(1426), this);
  CancelBtn = new QPushButton(Text(1427), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  layout->addStretch(1);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  ShowItems();
  connect(group_, &QButtonGroup::idClicked, this, [this](int id) { config_.ChartTypeClicked(id); });
  // Connected to this class's accept, so the configuration takes the choice before the dialog
  // closes.
  connect(OkBtn, &QPushButton::clicked, this, &TBACnForm::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &TBACnForm::reject);
  setMinimumWidth(320);
}

// Replaces the radio buttons with the current items, button id n being item n. buttons() returns a
// copy of the list, so removing from the group inside the loop is sound. An itemIndex without a
// button leaves none checked.
void TBACnForm::ShowItems() {
  for (QAbstractButton* b : group_->buttons()) {
    group_->removeButton(b);
    delete b;
  }
  for (size_t n = 0; n < config_.items.size(); ++n) {
    auto* b = new QRadioButton(ToQString(config_.items[n]), box_);
    group_->addButton(b, static_cast<int>(n));
    box_->layout()->addWidget(b);
  }
  if (QAbstractButton* b = group_->button(config_.itemIndex)) b->setChecked(true);
}

// The adjustment may change the items or the selected one, so the buttons are rebuilt before the
// form is shown.
int TBACnForm::Reconfigure() {
  config_.AdjustChartOptionsAndSetControls();
  ShowItems();
  return exec();
}

void TBACnForm::accept() {
  config_.Accept();
  QDialog::accept();
}

// ---------------------------------------------------------------------------------------------------------
// The display page

TBADispFm::TBADispFm(TBACnForm* BACnForm, QWidget* parent) : ChartTablePage(1536, parent), cnForm_(BACnForm) {
  // The page takes ownership here. Passing the window flags matters: setParent without them would
  // clear them, and the form would become a widget inside the page instead of a dialog.
  cnForm_->setParent(this, cnForm_->windowFlags());
  // Must precede Draw, which draws charts through it.
  std3DGraph_ = std::make_unique<TStd3DGraph>(Chartw()->Control());
  Draw();
  MakePopupMenu();
}

TBADispFm::~TBADispFm() = default;

// Draws the page from its configuration form: the view is chosen first, then the content built,
// then the note and title set. The total frontiers have no chart, so they are a table whatever the
// chart type says.
void TBADispFm::Draw() {
  const TBACnModel& c = cnForm_->Config();
  table_ = c.indID == BA_TotalFrontiersID || c.chartOptRec.chartType == BA_ChartTable;
  // Another display may have changed the module's options since, which the drawing reads: for this
  // drawing they are the page's own again.
  BA_TChartOptRec current;
  GetBAChartOpt(current);
  SetBAChartOpt(c.chartOptRec);
  GridView::Guarded([&] {
    if (!table_)
      DrawBAChannelChart(*std3DGraph_, c.indID);
    else if (c.indID == BA_TotalFrontiersID)
      BuildBACoverageTable(Table());
    else
      BuildBAChannelTable(Table(), c.indID);
  });
  // Puts back the options found at the start, so this drawing does not change what another display
  // has set.
  SetBAChartOpt(current);
  std::string note;
  GridView::Guarded([&] {
    note = c.indID == BA_TotalFrontiersID ? BACoverageMissingNote() : BAChannelInputsNote(c.indID);
  });
  DesLab()->setWordWrap(true);
  DesLab()->setText(ToQString(note));
  ShowView(table_, GetBADisplayName(c.indID));
}

// A cancelled form leaves the drawing as it is.
void TBADispFm::ConfigBtnClick() {
  if (cnForm_->Reconfigure() == QDialog::Accepted) Draw();
}

void TBADispFm::Print() {
  GridView::Guarded([&] {
    if (table_) {
      const std::vector<std::string> lines = BAPrintDescription();
      Table().PrintSheet(SheetFormCaption(), "&D, &T, Page &P", &lines);
    } else {
      Chartw()->Control().PrintDialog();
    }
  });
}

// Copying works on the table's cells; while a chart is shown this does nothing, and so does
// CopyAll.
void TBADispFm::Copy() {
  if (table_) GridView::Guarded([&] { Table().CopyToClipboard(); });
}

void TBADispFm::CopyAll() {
  if (table_) GridView::Guarded([&] { Table().GBCopyAll(); });
}
