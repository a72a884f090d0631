/*
 * Qt dialogs for editing a projection's health-system configuration. The sheet forms fill grid
 * views from sheet objects when built and store the edits when accepted. The configuration editor
 * and the program-areas hub hold no rules of their own: they show a model's fields, hand clicks
 * and selections to that model, and read its state back. Whether a dialog may close is settled in
 * its done() override, which Qt reaches from accept() and reject() alike. The configuration editor
 * opens its sub forms through a replaceable set of functions, and InstallOQEditors hooks that
 * editor into the module.
 */
#include "modules/healthsystem/editors/oq_forms.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_module.h"
#include "ui/dialog_buttons.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/list_box_form.h"
#include "ui/page_control.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

// Joins a dictionary text and the projection's name, so that text 2949 for a projection named Demo
// gives the words of 2949, then " - Demo".
std::string FormCaption(int text, int p) {
  return GetStr(text) + " - " + GetGBPrjName(p);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Sheet forms

TOQSheetForm::TOQSheetForm(QWidget* owner, int p, const std::string& caption) : QDialog(owner), proj_(p) {
  setWindowTitle(ToQString(caption));
  OkBtn = new QPushButton(Text(1426), this);
  CancelBtn = new QPushButton(Text(1427), this);
  // A push button in a QDialog is an auto-default button unless told otherwise, and Enter would
  // then click it. Switching this off on both buttons keeps an Enter typed during editing from
  // closing the form.
  OkBtn->setAutoDefault(false);
  CancelBtn->setAutoDefault(false);
  // Both buttons end in the virtual done(), as do Escape and the window's close button, which go
  // through reject(). The derived forms therefore need only that one override to store or to ask.
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // The watcher is started once here for all sheet forms; their done() overrides ask changes_
  // whether a cancel needs confirming.
  changes_.Watch(*this);
}

std::string TOQSheetForm::SheetFormCaption() const {
  return plat::qt::FromQString(windowTitle());
}

// The sheet writes into the data of View, so the view is made first. Columns are sized inside the
// guarded block because the form's own width is computed from them afterwards.
TOQEdIntervAreaSelectForm::TOQEdIntervAreaSelectForm(QWidget* owner, int p)
    : TOQSheetForm(owner, p, FormCaption(2949, p)) {
  View = new GridView(this);
  View->SetFollowSheetSize(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(View, 1);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  GridView::Guarded([&] {
    sheet_ = std::make_unique<OQ_TIntervAreaSelectSheet>();
    sheet_->Create(View->Data(), p, this);
    sheet_->SetGBColWidth(2, 275);
    sheet_->GB_AdjustSheetSize();
  });
  // As wide as the grid's columns (no sideways scrolling), about twenty rows high.
  const GridData& g = View->Data();
  // Adds up the widths of all columns, counted from 0, including the 275 just given to column 2.
  // The scroll bar's extent and a margin of 40 are added below, so that a vertical scroll bar does
  // not cover part of the last column.
  int width = 0;
  for (int c = 0; c < g.ColCount(); ++c) width += g.ColWidth(c);
  // Caps the opening height for long sheets: 50 rows count as 20 and give 28 text lines, while 5
  // rows give 13. The extra 8 lines leave room for the taller grid rows and the button foot.
  const int rowsShown = std::min(g.RowCount(), 20);
  resize(width + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 40,
         fontMetrics().height() * (rowsShown + 8));
}

TOQEdIntervAreaSelectForm::~TOQEdIntervAreaSelectForm() = default;

// Stores on OK and asks on cancel. The flag leave starts false and is set only after the work is
// done, so if storing breaks off the dialog stays open with the user's entries still in it.
void TOQEdIntervAreaSelectForm::done(int r) {
  bool leave = false;
  GridView::Guarded([&] {
    if (r == QDialog::Accepted) {
      // The sheet is made inside the constructor's guarded block, so it can be null here if that
      // block broke off before making it.
      if (sheet_) sheet_->GetSSData();
      leave = true;
    } else {
      // The order matters: an unchanged form leaves at once, and the question is put only when
      // something was edited.
      leave = !changes_.Changed() || OQConfirmCancel();
    }
  });
  if (leave) QDialog::done(r);
}

TOQEdRegSelForm::TOQEdRegSelForm(QWidget* owner, int p) : TOQSheetForm(owner, p, FormCaption(3189, p)) {
  View = new GridView(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(View, 1);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  GridView::Guarded([&] {
    sheet_ = std::make_unique<OQ_TRegionSelectionSheet>();
    sheet_->Create(View->Data(), p, "", this);
  });
}

TOQEdRegSelForm::~TOQEdRegSelForm() = default;

// Same contract as the intervention form: OK writes the sheet back before leaving, and cancel
// leaves unless there are edits the user declines to drop.
void TOQEdRegSelForm::done(int r) {
  bool leave = false;
  GridView::Guarded([&] {
    if (r == QDialog::Accepted) {
      sheet_->GetSSData();
      leave = true;
    } else {
      leave = !changes_.Changed() || OQConfirmCancel();
    }
  });
  if (leave) QDialog::done(r);
}

// Two sheets share one form and one pair of buttons. Both are created up front, not when their
// page is first shown, because done() hands both over whichever page is open.
TOQEdRegDistrForm::TOQEdRegDistrForm(QWidget* owner, int p) : TOQSheetForm(owner, p, FormCaption(3187, p)) {
  Pages = new plat::qt::PageControl(this);
  PopView = new GridView;
  DistrView = new GridView;
  Pages->AddPage(PopView, Text(2959));
  Pages->AddPage(DistrView, Text(2774));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Pages, 1);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  GridView::Guarded([&] {
    pop_ = std::make_unique<OQ_TRegionalPopulationSheet>();
    pop_->Create(PopView->Data(), p, "", this);
    districts_ = std::make_unique<OQ_TDistrictsSheet>();
    districts_->Create(DistrView->Data(), p, "", this);
  });
}

TOQEdRegDistrForm::~TOQEdRegDistrForm() = default;

void TOQEdRegDistrForm::done(int r) {
  bool leave = false;
  GridView::Guarded([&] {
    // Accepting can be refused here, unlike in the other sheet forms: OQApplyRegDistr receives
    // both sheets and the current page, and a false answer keeps the dialog open.
    if (r == QDialog::Accepted)
      leave = OQApplyRegDistr(*pop_, *districts_, Pages->Current());
    else
      leave = !changes_.Changed() || OQConfirmCancel();
  });
  if (leave) QDialog::done(r);
}

// Supplies the real dialogs behind the configuration editor's buttons. Since the editor calls them
// through this struct, a caller can put other functions in their place and run the editor without
// these modal dialogs.
OQ_TEdCnSubForms OQDefaultSubForms() {
  OQ_TEdCnSubForms f;
  f.Interventions = [](QWidget* owner, int p, TOQEdCnModel& model) {
    TOQEdIntervAreaSelectForm form(owner, p);
    if (form.exec() != QDialog::Accepted) return false;
    // Must run before the function returns, because the sheet belongs to the local form and goes
    // with it. A cancelled form returns earlier, so the model hears only of accepted selections.
    model.InterventionsStored(form.Sheet()->ActiveFlagsChanged);
    return true;
  };
  f.RegionSelection = [](QWidget* owner, int p) {
    TOQEdRegSelForm form(owner, p);
    return form.exec() == QDialog::Accepted;
  };
  f.RegionalData = [](QWidget* owner, int p) {
    TOQEdRegDistrForm form(owner, p);
    return form.exec() == QDialog::Accepted;
  };
  f.List = [](QWidget* owner, GB_TListBoxModel& list) { return plat::qt::ShowListBoxForm(owner, list); };
  return f;
}

// ---------------------------------------------------------------------------------------------------------
// Configuration editor

namespace {

// The bold font set on the box passes down to its child widgets, which is why children that should
// look normal are wrapped in Plain().
QGroupBox* Panel(int text, QWidget* parent) {
  auto* box = new QGroupBox(Text(text), parent);
  QFont f = box->font();
  f.setBold(true);
  box->setFont(f);
  return box;
}

// Children of a bold panel keep the normal font.
template <typename W>
W* Plain(W* w) {
  // Setting the weight explicitly on the child stops it from following the panel. Widgets inside a
  // plain group box, such as the year combos, then inherit the normal weight and need no call of
  // their own.
  QFont f = w->font();
  f.setBold(false);
  w->setFont(f);
  return w;
}

void FillYears(QComboBox* combo, const std::vector<int>& years, int selected) {
  // Without the blocker, clear() would report index -1 and the first addItem() index 0 as if the
  // user had chosen them. The first-year handler would then change the model and come back here
  // through ShowYears().
  const QSignalBlocker block(combo);
  combo->clear();
  for (int y : years) combo->addItem(QString::number(y));
  combo->setCurrentIndex(selected);
}

}  // namespace

// Builds the panels, then shows the model's state, then connects the signals. That order keeps the
// initial filling and ticking from calling the model's setters as if the user had made changes.
TOQEdCnForm::TOQEdCnForm(QWidget* owner, int p) : QDialog(owner), model_(p) {
  setWindowTitle(ToQString(model_.Caption));

  auto* timeframe = Panel(3195, this);
  auto* costing = Plain(new QGroupBox(Text(3054), timeframe));
  FirstYrOXAComboBox = new QComboBox(costing);
  FinalYrCostingComboBox = new QComboBox(costing);
  auto* costingForm = new QFormLayout(costing);
  costingForm->addRow(Text(158), FirstYrOXAComboBox);
  costingForm->addRow(Text(157), FinalYrCostingComboBox);
  auto* health = Plain(new QGroupBox(Text(3053), timeframe));
  FinalYrHealthSysComboBox = new QComboBox(health);
  auto* healthForm = new QFormLayout(health);
  healthForm->addRow(Text(157), FinalYrHealthSysComboBox);
  auto* note = Plain(new QLabel(Text(3055), timeframe));
  note->setWordWrap(true);
  auto* timeLayout = new QVBoxLayout(timeframe);
  auto* groups = new QHBoxLayout;
  groups->addWidget(costing);
  groups->addWidget(health, 0, Qt::AlignTop);
  timeLayout->addLayout(groups);
  timeLayout->addWidget(note);

  auto* interventions = Panel(4305, this);
  SelectIntervBtn = Plain(new QPushButton(Text(2938), interventions));
  (new QVBoxLayout(interventions))->addWidget(SelectIntervBtn);

  auto* staff = Panel(3196, this);
  UseDefStaffTypesCheckBox = Plain(new QCheckBox(Text(3028), staff));
  EditMedStaffTypesBtn = Plain(new QPushButton(Text(3182), staff));
  UseDefFacilTypesCheckBox = Plain(new QCheckBox(Text(2939), staff));
  EditFacilTypesBtn = Plain(new QPushButton(Text(2941), staff));
  auto* staffGrid = new QGridLayout(staff);
  staffGrid->addWidget(UseDefStaffTypesCheckBox, 0, 0);
  staffGrid->addWidget(EditMedStaffTypesBtn, 0, 1);
  staffGrid->addWidget(UseDefFacilTypesCheckBox, 1, 0);
  staffGrid->addWidget(EditFacilTypesBtn, 1, 1);

  auto* regions = Panel(2336, this);
  EditRegionsBtn = Plain(new QPushButton(Text(2942), regions));
  EditRegDistrInfoBtn = Plain(new QPushButton(Text(3187), regions));
  AreaScopeRadGroup = Plain(new QGroupBox(Text(2338), regions));
  WholeCountryRadio = new QRadioButton(Text(4301), AreaScopeRadGroup);
  ByRegionRadio = new QRadioButton(Text(4302), AreaScopeRadGroup);
  auto* scope = new QVBoxLayout(AreaScopeRadGroup);
  scope->addWidget(WholeCountryRadio);
  scope->addWidget(ByRegionRadio);
  SelectRegionsBtn = Plain(new QPushButton(Text(3188), regions));
  auto* regionGrid = new QGridLayout(regions);
  regionGrid->addWidget(EditRegionsBtn, 0, 0);
  regionGrid->addWidget(EditRegDistrInfoBtn, 1, 0);
  regionGrid->addWidget(AreaScopeRadGroup, 0, 1, 2, 1);
  regionGrid->addWidget(SelectRegionsBtn, 2, 1);

  CloseBtn = new QPushButton(Text(1431), this);
  for (QPushButton* b : {SelectIntervBtn, EditMedStaffTypesBtn, EditFacilTypesBtn, EditRegionsBtn,
                         EditRegDistrInfoBtn, SelectRegionsBtn})
    b->setAutoDefault(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(timeframe);
  layout->addWidget(interventions);
  layout->addWidget(staff);
  layout->addWidget(regions);
  plat::qt::AddButtonFoot(layout, this, {CloseBtn});
  // The note under the years wraps: the dialog opens as high as its contents need at its width.
  const int width = sizeHint().width();
  // The size hint alone does not allow for the height of wrapped text at this width.
  // heightForWidth() answers -1 when the layout has no such dependence, and the maximum then falls
  // back to the hint.
  resize(width, std::max(sizeHint().height(), heightForWidth(width)));

  ShowYears();
  UseDefStaffTypesCheckBox->setChecked(model_.UseDefStaff);
  UseDefFacilTypesCheckBox->setChecked(model_.UseDefFacil);
  (model_.AreaScope == 0 ? WholeCountryRadio : ByRegionRadio)->setChecked(true);
  ShowEnabling();

  // A new first year can change the lists of final years, so the order is fixed: save the current
  // final picks into the model, let it react, then refill all three combos from it.
  connect(FirstYrOXAComboBox, &QComboBox::currentIndexChanged, this, [this](int i) {
    GridView::Guarded([&] {
      TakeYears();
      model_.FirstYrChanged(i);
      ShowYears();
    });
  });
  connect(FinalYrCostingComboBox, &QComboBox::currentIndexChanged, this,
          [this](int i) { model_.FinalCostingIndex = std::max(i, 0); });
  connect(FinalYrHealthSysComboBox, &QComboBox::currentIndexChanged, this,
          [this](int i) { model_.FinalHealthSysIndex = std::max(i, 0); });
  connect(UseDefStaffTypesCheckBox, &QCheckBox::toggled, this, [this](bool on) {
    model_.SetUseDefStaff(on);
    ShowEnabling();
  });
  connect(UseDefFacilTypesCheckBox, &QCheckBox::toggled, this, [this](bool on) {
    model_.SetUseDefFacil(on);
    ShowEnabling();
  });
  // The two radio buttons share a parent and exclude each other, so a switch in either direction
  // toggles this one exactly once. Listening to it alone covers both: on gives scope 1, off gives
  // scope 0.
  connect(ByRegionRadio, &QRadioButton::toggled, this, [this](bool on) {
    GridView::Guarded([&] { model_.SetAreaScope(on ? 1 : 0); });
    ShowEnabling();
  });
  connect(SelectIntervBtn, &QPushButton::clicked, this, &TOQEdCnForm::SelectIntervBtnClick);
  connect(SelectRegionsBtn, &QPushButton::clicked, this, &TOQEdCnForm::SelectRegionsBtnClick);
  connect(EditRegDistrInfoBtn, &QPushButton::clicked, this, &TOQEdCnForm::EditRegDistrInfoBtnClick);
  connect(EditRegionsBtn, &QPushButton::clicked, this, [this] { EditListClick(TOQEdCnModel::lkRegions); });
  connect(EditMedStaffTypesBtn, &QPushButton::clicked, this,
          [this] { EditListClick(TOQEdCnModel::lkStaff); });
  connect(EditFacilTypesBtn, &QPushButton::clicked, this,
          [this] { EditListClick(TOQEdCnModel::lkFacilities); });
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
}

// Copies the model's year lists and indexes into the combos. It overwrites what they show, so
// picks that must survive have to be in the model first, through TakeYears() or the combos' own
// handlers.
void TOQEdCnForm::ShowYears() {
  FillYears(FirstYrOXAComboBox, model_.FirstYears, model_.FirstYrIndex);
  FillYears(FinalYrCostingComboBox, model_.FinalCostingYears, model_.FinalCostingIndex);
  FillYears(FinalYrHealthSysComboBox, model_.FinalHealthSysYears, model_.FinalHealthSysIndex);
}

void TOQEdCnForm::TakeYears() {
  model_.FinalCostingIndex = std::max(FinalYrCostingComboBox->currentIndex(), 0);
  model_.FinalHealthSysIndex = std::max(FinalYrHealthSysComboBox->currentIndex(), 0);
}

// The model decides which buttons are usable and this only copies its flags, so it has to be
// called again after a change to the model that can move them.
void TOQEdCnForm::ShowEnabling() {
  EditMedStaffTypesBtn->setEnabled(model_.EditMedStaffTypesEnabled);
  EditFacilTypesBtn->setEnabled(model_.EditFacilTypesEnabled);
  EditRegDistrInfoBtn->setEnabled(model_.EditRegDistrInfoEnabled);
  SelectRegionsBtn->setEnabled(model_.SelectRegionsEnabled);
}

void TOQEdCnForm::SelectIntervBtnClick() {
  // The result is not needed here, because the function gets the model itself and reports an
  // accepted selection to it.
  GridView::Guarded([this] { SubForms.Interventions(this, model_.proj, model_); });
}

void TOQEdCnForm::SelectRegionsBtnClick() {
  GridView::Guarded([this] { model_.SubFormClosed(SubForms.RegionSelection(this, model_.proj)); });
}

void TOQEdCnForm::EditRegDistrInfoBtnClick() {
  GridView::Guarded([this] {
    // The regional form receives only the projection number, not this model, so year choices still
    // held by the editor are stored before it opens.
    TakeYears();
    model_.StoreYears();
    model_.SubFormClosed(SubForms.RegionalData(this, model_.proj));
  });
}

// Edits a list model made for this one click. The records reach the configuration model through
// ApplyList() only if the list form returns true, so a cancelled list is simply dropped.
void TOQEdCnForm::EditListClick(TOQEdCnModel::TListKind kind) {
  GridView::Guarded([&] {
    GB_TListBoxModel list = model_.MakeListModel(kind);
    if (SubForms.List(this, list)) {
      std::vector<GB_TListItemRecord> records;
      list.GetListItemRecsArray(records);
      model_.ApplyList(kind, records);
    }
    // Runs for the region list even after a cancel, and after ApplyList() when there was one, so
    // that the model sees the final regions before the buttons are refreshed.
    if (kind == TOQEdCnModel::lkRegions) model_.RegionsEdited();
  });
  ShowEnabling();
}

// The result code plays no part in the decision: Close and Escape both take over the years and ask
// TryClose(). There is no way to discard here, and a refusal or a break-off keeps the dialog open.
void TOQEdCnForm::done(int r) {
  bool close = false;
  GridView::Guarded([&] {
    TakeYears();
    close = model_.TryClose();
  });
  if (close) QDialog::done(r);
}

// ---------------------------------------------------------------------------------------------------------
// Program-areas hub

TOQPAEdForm::TOQPAEdForm(QWidget* owner, int p) : QDialog(owner), model_(p) {
  setWindowTitle(ToQString(model_.Caption));
  ProgramAreaLab = new QLabel(Text(2946), this);
  ProgramAreaComboBox = new QComboBox(this);
  ProgramAreaLab->setBuddy(ProgramAreaComboBox);
  // Areas are numbered from 1 but combo entries from 0, so area a stands at index a - 1; AreaIndex
  // holds the combo's index, not the area number.
  for (int a = 1; a <= OQ_NumProgramAreas; ++a)
    ProgramAreaComboBox->addItem(ToQString(GetOQProgramAreaName(a)));
  ProgramAreaComboBox->setCurrentIndex(model_.AreaIndex);
  connect(ProgramAreaComboBox, &QComboBox::currentIndexChanged, this,
          [this](int i) { model_.AreaIndex = std::max(i, 0); });

  SituationAnalysisBtn = new QPushButton(Text(3009), this);
  IntervCostingBtn = new QPushButton(Text(2550), this);
  ProgramCostingBtn = new QPushButton(Text(3008), this);
  BottleAnalysBtn = new QPushButton(Text(2180), this);
  IntervCoverageBtn = new QPushButton(Text(2947), this);
  PopInNeedBtn = new QPushButton(Text(1741), this);
  DelivChanBtn = new QPushButton(Text(2555), this);
  CloseBtn = new QPushButton(Text(1431), this);
  const struct {
    QPushButton* b;
    TOQPAModel::TButton what;
  } buttons[] = {
      {IntervCostingBtn, TOQPAModel::bIntervCosting}, {ProgramCostingBtn, TOQPAModel::bProgramCosting},
      {BottleAnalysBtn, TOQPAModel::bBottleneck},     {IntervCoverageBtn, TOQPAModel::bIntervCoverage},
      {PopInNeedBtn, TOQPAModel::bPopInNeed},         {DelivChanBtn, TOQPAModel::bDelivChan}};
  for (const auto& b : buttons) {
    b.b->setAutoDefault(false);
    // The button code is copied into the lambda as w, because b refers to a local table that is
    // gone by the time of a click.
    connect(b.b, &QPushButton::clicked, this, [this, w = b.what] { Press(w); });
  }
  SituationAnalysisBtn->setAutoDefault(false);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);

  const int height = fontMetrics().height() * 2;
  auto* grid = new QGridLayout;
  QPushButton* order[] = {SituationAnalysisBtn, IntervCostingBtn, ProgramCostingBtn, BottleAnalysBtn,
                          IntervCoverageBtn,    PopInNeedBtn,     DelivChanBtn};
  // Fills two columns row by row: the button at i = 3 goes to row 1, column 1, and the last, at i
  // = 6, stands alone in row 3, column 0.
  for (int i = 0; i < 7; ++i) {
    order[i]->setMinimumHeight(height);
    order[i]->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
    grid->addWidget(order[i], i / 2, i % 2);
  }
  auto* area = new QHBoxLayout;
  area->addWidget(ProgramAreaLab);
  area->addWidget(ProgramAreaComboBox, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(area);
  layout->addSpacing(fontMetrics().height() / 2);
  layout->addLayout(grid);
  plat::qt::AddButtonFoot(layout, this, {CloseBtn});
}

void TOQPAEdForm::Press(TOQPAModel::TButton b) {
  GridView::Guarded([&] { model_.Press(b); });
}

// Unlike the configuration editor, the hub cannot refuse to close: the model's Close() runs for
// any result code, and the dialog then ends with that code.
void TOQPAEdForm::done(int r) {
  GridView::Guarded([this] { model_.Close(); });
  QDialog::done(r);
}

// ---------------------------------------------------------------------------------------------------------

void ShowOQEdCnForm(int p) {
  // Building the form is guarded along with running it, since the constructor already reads the
  // projection. Without an active window the owner is null and the dialog opens as a top-level
  // window.
  GridView::Guarded([p] {
    TOQEdCnForm form(QApplication::activeWindow(), p);
    form.exec();
  });
}

void ShowOQPAEdForm(QWidget* owner, int p) {
  GridView::Guarded([owner, p] {
    TOQPAEdForm form(owner, p);
    form.exec();
  });
}

void InstallOQEditors() {
  // Starts from the hooks already set and replaces only ShowEditor, so hooks installed by others
  // stay in force. Setting a fresh struct instead would wipe them.
  OQ_TModuleUIHooks hooks = GetOQModuleUIHooks();
  hooks.ShowEditor = [](int p) { ShowOQEdCnForm(p); };
  SetOQModuleUIHooks(std::move(hooks));
}
