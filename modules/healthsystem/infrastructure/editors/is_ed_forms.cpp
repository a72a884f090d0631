/*
 * Runs the infrastructure editors as modal dialogs opened from a hub with one button per editor.
 * TISEdForm is the common frame: a derived form adds its pages, builds its model on the grids'
 * data, calls Finish to connect the two and then sizes itself to the filled grids. Page changes,
 * tab changes and closing are put to the model, whose answer decides whether they go ahead. When
 * an editor is accepted, the hub reports it to the module and then asks again which buttons to
 * enable.
 */
#include "modules/healthsystem/infrastructure/editors/is_ed_forms.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/familyplanning/editors/vk_tab_set.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/infrastructure/displays/is_ds_forms.h"
#include "modules/healthsystem/infrastructure/is_data.h"
#include "modules/healthsystem/infrastructure/is_module.h"
#include "ui/dialog_buttons.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

// Hidden columns take no room on screen, so they are left out of the sum. The grid's frame is not
// included; callers add a few pixels for it.
int GridWidth(GridView* view) {
  const GridData& g = view->Data();
  int width = 0;
  for (int c = 0; c < g.ColCount(); ++c)
    if (!g.IsColHidden(c)) width += g.ColWidth(c);
  return width;
}

int GridHeight(GridView* view) {
  const GridData& g = view->Data();
  int height = 0;
  for (int r = 0; r < g.RowCount(); ++r) height += g.RowHeight(r);
  return height;
}

// A grid above a tab set: the grid at most 685 pixels wide, the tab set under it with the grid's width.
QWidget* GridOverTabs(QWidget* parent, GridView* view, VKTabSet* tabs, int extra = 0) {
  // Adding the grid and the tab set to this layout makes them children of the box, whatever parent
  // they were created with.
  auto* box = new QWidget(parent);
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  v->addWidget(view, 1);
  v->addWidget(tabs);
  // A grid of 500 with extra 25 gives 504 + 25 = 529. A grid of 900 is cut to 685, and extra comes
  // on top of that limit. A tab set that needs more than the result widens both.
  const int w = std::max(std::min(685, GridWidth(view) + 4) + extra, tabs->sizeHint().width());
  view->setMaximumWidth(w);
  tabs->setMaximumWidth(w);
  return box;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The editors' frame

TISEdForm::TISEdForm(QWidget* owner, int p, int captionText) : QDialog(owner), proj_(p) {
  setWindowTitle(ToQString(ISFormCaption(captionText, p)));
  OkBtn = new QPushButton(Text(1426), this);
  CancelBtn = new QPushButton(Text(1427), this);
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
  // one of them while the user is working in a grid.
  OkBtn->setAutoDefault(false);
  CancelBtn->setAutoDefault(false);
  // Both buttons end in the virtual done, as does Esc, so the model's check there covers each of
  // these ways out.
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  layout_ = new QVBoxLayout(this);
  changes_.Watch(*this);
}

std::string TISEdForm::SheetFormCaption() const {
  return plat::qt::FromQString(windowTitle());
}

void TISEdForm::done(int r) {
  // The dialog closes only if leave becomes true. OK always asks the model; Cancel asks it only
  // after a change, and a refusal keeps the dialog open with its entries. Finish must have run
  // before, because edModel_ is used here.
  bool leave = false;
  GridView::Guarded([&] {
    // Nothing changed: Cancel closes without asking.
    leave = (r != QDialog::Accepted && !changes_.Changed()) || edModel_->Close(r == QDialog::Accepted);
  });
  if (leave) QDialog::done(r);
}

// The page control is made on the first call, so a form without pages has none. When the caller
// passes layout, the grid is created but not placed: the caller gets the page's layout and must
// add the grid itself, which lets it put tabs or buttons around it. A labelText of 0 means no
// label.
GridView* TISEdForm::AddPage(int titleText, int labelText, QVBoxLayout** layout) {
  if (!Pages) {
    Pages = new plat::qt::PageControl(this);
    layout_->addWidget(Pages, 1);
  }
  auto* page = new QWidget;
  auto* pl = new QVBoxLayout(page);
  if (labelText != 0) {
    auto* lab = new QLabel(Text(labelText), page);
    lab->setWordWrap(true);
    pl->addWidget(lab);
  }
  auto* view = new GridView(page);
  view->SetFollowSheetSize(false);
  if (layout)
    *layout = pl;
  else
    pl->addWidget(view, 1);
  Pages->AddPage(page, Text(titleText));
  return view;
}

void TISEdForm::Finish(IS_TEditorModel& model) {
  // Only the address is kept, so the derived form must hold the model for as long as the dialog
  // can call it.
  edModel_ = &model;
  if (Pages) {
    Pages->Changing = [this](int from, int to) {
      // The answer starts as no, so a page change goes ahead only when the model has agreed to it.
      bool ok = false;
      GridView::Guarded([&] { ok = edModel_->PageChanging(from, to); });
      return ok;
    };
    connect(Pages, &plat::qt::PageControl::Changed, this, [this](int to) { edModel_->PageChanged(to); });
    Pages->SetCurrent(0);
  }
  // The foot is added last to stand below the pages or groups already in the layout.
  plat::qt::AddButtonFoot(layout_, this, {OkBtn, CancelBtn});
}

void TISEdForm::FitToGrids(std::initializer_list<GridView*> views, int minWidth) {
  int width = 0, height = 0;
  for (GridView* v : views) {
    // The widest and the tallest grid set the size, and they may be different grids.
    width = std::max(width, std::min(685, GridWidth(v)));
    height = std::max(height, GridHeight(v));
  }
  const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry()
                                                     : QRect(0, 0, 1280, 1024);
  // The added pixels leave room for what surrounds the grid. Grids 400 and 900 wide count as 400
  // and 685, giving 755; a height of 300 gives 510. Without a primary screen the limits come from
  // 1280 by 1024: 1152 wide and 921 high.
  resize(std::clamp(width + 70, minWidth, screen.width() * 9 / 10),
         std::clamp(height + 210, 320, screen.height() * 9 / 10));
}

// ---------------------------------------------------------------------------------------------------------
// Configuration

TISEdCnForm::TISEdCnForm(QWidget* owner, int p) : TISEdForm(owner, p, 1535), model_(p) {
  auto radioGroup = [this](int caption, std::initializer_list<int> items, QButtonGroup*& group) {
    auto* box = new QGroupBox(Text(caption), this);
    auto* v = new QVBoxLayout(box);
    group = new QButtonGroup(this);
    int id = 0;
    for (int t : items) {
      auto* b = new QRadioButton(Text(t), box);
      // Button ids count from 0 in the order of the items, and the model's MethodItem and PlanItem
      // use the same numbers. Reordering the texts would change what a click stores.
      group->addButton(b, id++);
      v->addWidget(b);
    }
    layout_->addWidget(box);
    return box;
  };
  radioGroup(2767, {2340, 2769, 2770}, FacilityTargRadGroup);
  TargsBsdExPlansBox = radioGroup(2845, {3012, 3013}, TargsBsdExPlansRadGroup);
  // A negative item means that nothing is chosen, and the group has no button to check for it.
  // Checking a button here emits no idClicked, so the model is not written to.
  if (model_.MethodItem >= 0) FacilityTargRadGroup->button(model_.MethodItem)->setChecked(true);
  if (model_.PlanItem >= 0) TargsBsdExPlansRadGroup->button(model_.PlanItem)->setChecked(true);
  connect(FacilityTargRadGroup, &QButtonGroup::idClicked, this, [this](int id) {
    model_.MethodItem = id;
    UpdatePlanGroup();
  });
  connect(TargsBsdExPlansRadGroup, &QButtonGroup::idClicked, this, [this](int id) { model_.PlanItem = id; });
  UpdatePlanGroup();
  layout_->addStretch(1);
  // This form has no pages, so Finish just stores the model and adds the buttons.
  Finish(model_);
  setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
}

void TISEdCnForm::UpdatePlanGroup() {
  TargsBsdExPlansBox->setEnabled(model_.PlanTypeEnabled());
}

void TISEdCnForm::done(int r) {
  bool leave = false;
  GridView::Guarded([&] {
    // This replaces the frame's done, which would ask the model whether to close. Here the
    // question comes from ISConfirmDiscard, and only for a Cancel after a change. The model is
    // then told the result in either case, even when nothing was changed.
    leave = r == QDialog::Accepted || !changes_.Changed() || ISConfirmDiscard();
    if (leave) model_.Close(r == QDialog::Accepted);
  });
  if (leave) QDialog::done(r);
}

// ---------------------------------------------------------------------------------------------------------
// Facility baseline

TISEdFacilDistrForm::TISEdFacilDistrForm(QWidget* owner, int p) : TISEdForm(owner, p, 2762) {
  // The order matters in this and the other grid forms: the model needs the grid's data, Finish
  // needs the model, and FitToGrids has to measure columns and rows the model has set up.
  FacilDistrSheet = AddPage(2762, 2817);
  GridView::Guarded(
      [&] { model_ = std::make_unique<TISEdFacilDistrModel>(p, FacilDistrSheet->Data(), this); });
  Finish(*model_);
  FitToGrids({FacilDistrSheet}, 460);
}

TISEdFacilDistrForm::~TISEdFacilDistrForm() = default;

// ---------------------------------------------------------------------------------------------------------
// Costs

TISEdCostsForm::TISEdCostsForm(QWidget* owner, int p) : TISEdForm(owner, p, 3059) {
  Grids[0] = AddPage(2804, 2807);
  Grids[1] = AddPage(2805, 2808);
  QVBoxLayout* op = nullptr;
  Grids[2] = AddPage(2806, 2809, &op);
  // AddPage left this grid unplaced because it was given a layout pointer; placing it first puts
  // the check box below it.
  op->addWidget(Grids[2], 1);
  UsingAbsAmntsCheckBox = new QCheckBox(Text(2421), Grids[2]->parentWidget());
  op->addWidget(UsingAbsAmntsCheckBox);
  GridView::Guarded([&] {
    model_ = std::make_unique<TISEdCostsModel>(p, Grids[0]->Data(), Grids[1]->Data(), Grids[2]->Data(), this);
  });
  // The box takes the model's value before the signal is connected, so opening the form does not
  // count as a switch by the user.
  UsingAbsAmntsCheckBox->setChecked(model_->UsingAbsAmnts());
  connect(UsingAbsAmntsCheckBox, &QCheckBox::toggled, this,
          [this](bool on) { GridView::Guarded([&] { model_->SetUsingAbsAmnts(on); }); });
  Finish(*model_);
  FitToGrids({Grids[0], Grids[1], Grids[2]}, 520);
}

TISEdCostsForm::~TISEdCostsForm() = default;

// ---------------------------------------------------------------------------------------------------------
// Population-based targets

TISEdTargBsdPopForm::TISEdTargBsdPopForm(QWidget* owner, int p) : TISEdForm(owner, p, 2355) {
  FacilPopRatioSheet = AddPage(3056, 2819);
  QVBoxLayout* page = nullptr;
  FacilScaleUpSheet = AddPage(2821, 2820, &page);
  RegionTabSet = new VKTabSet(FacilScaleUpSheet->parentWidget());
  CalcScaleUpBtn = new QPushButton(Text(3048), FacilScaleUpSheet->parentWidget());
  CalcScaleUpBtn->setToolTip(Text(3049));
  GridView::Guarded([&] {
    model_ = std::make_unique<TISEdTargBsdPopModel>(p, FacilPopRatioSheet->Data(), FacilScaleUpSheet->Data(),
                                                    this);
  });
  // Targets for the whole country have no regions to choose from, so the grid stands alone and the
  // tab set is hidden. Otherwise the tabs go under the grid, and the model decides whether the
  // user may leave the current region.
  if (model_->ByCountry()) {
    page->addWidget(FacilScaleUpSheet, 1);
    RegionTabSet->hide();
  } else {
    RegionTabSet->SetTabs(model_->RegionTabs());
    RegionTabSet->SetCurrent(0);
    RegionTabSet->Changing = [this](int tab) {
      bool ok = false;
      GridView::Guarded([&] { ok = model_->RegionTabChanging(tab); });
      return ok;
    };
    page->addWidget(GridOverTabs(FacilScaleUpSheet->parentWidget(), FacilScaleUpSheet, RegionTabSet), 1);
  }
  // Added after either branch, the button stands below the grid in both arrangements.
  page->addWidget(CalcScaleUpBtn, 0, Qt::AlignLeft);
  connect(CalcScaleUpBtn, &QPushButton::clicked, this,
          [this] { GridView::Guarded([&] { model_->CalcScaleUp(); }); });
  Finish(*model_);
  FitToGrids({FacilPopRatioSheet, FacilScaleUpSheet}, 560);
}

TISEdTargBsdPopForm::~TISEdTargBsdPopForm() = default;

// ---------------------------------------------------------------------------------------------------------
// District-based targets

TISEdTargBsdDistrForm::TISEdTargBsdDistrForm(QWidget* owner, int p) : TISEdForm(owner, p, 2764) {
  IndicatorSelectSheet = AddPage(2826, 0);
  FacilPerDistrProvSheet = AddPage(2827, 0);
  QVBoxLayout* page = nullptr;
  FacilScaleUpSheet = AddPage(2821, 0, &page);
  page->addWidget(FacilScaleUpSheet, 1);
  CalcScaleUpBtn = new QPushButton(Text(3048), FacilScaleUpSheet->parentWidget());
  CalcScaleUpBtn->setToolTip(Text(3049));
  page->addWidget(CalcScaleUpBtn, 0, Qt::AlignLeft);
  GridView::Guarded([&] {
    model_ = std::make_unique<TISEdTargBsdDistrModel>(
        p, IndicatorSelectSheet->Data(), FacilPerDistrProvSheet->Data(), FacilScaleUpSheet->Data(), this);
  });
  connect(CalcScaleUpBtn, &QPushButton::clicked, this,
          [this] { GridView::Guarded([&] { model_->CalcScaleUp(); }); });
  Finish(*model_);
  FitToGrids({IndicatorSelectSheet, FacilPerDistrProvSheet, FacilScaleUpSheet}, 560);
}

TISEdTargBsdDistrForm::~TISEdTargBsdDistrForm() = default;

// ---------------------------------------------------------------------------------------------------------
// Plan-based targets

TISEdTargBsdExPlansForm::TISEdTargBsdExPlansForm(QWidget* owner, int p) : TISEdForm(owner, p, 2765) {
  // The title follows the kind of plan stored in the projection, 1 or another; the model's own
  // title replaces it below.
  TargsBsdExPlansSheet = AddPage(GetISExistPlanType(p) == 1 ? 2844 : 2821, 0);
  GridView::Guarded(
      [&] { model_ = std::make_unique<TISEdTargBsdExPlansModel>(p, TargsBsdExPlansSheet->Data(), this); });
  Pages->SetPageCaption(0, Text(model_->PageTitleText()));
  Finish(*model_);
  FitToGrids({TargsBsdExPlansSheet}, 520);
}

TISEdTargBsdExPlansForm::~TISEdTargBsdExPlansForm() = default;

// ---------------------------------------------------------------------------------------------------------
// Rehabilitation targets

TISEdRehabTargsForm::TISEdRehabTargsForm(QWidget* owner, int p) : TISEdForm(owner, p, 2766) {
  NumFacilToRehabSheet = AddPage(2848, 0);
  QVBoxLayout* page = nullptr;
  RehabScheduleSheet = AddPage(2849, 0, &page);
  RehabScaleTabSet = new VKTabSet(RehabScheduleSheet->parentWidget());
  RehabScaleTabSet->SetTabs(TISEdRehabTargsModel::CategoryTabs());
  RehabScaleTabSet->SetCurrent(0);
  CalcScaleUpBtn = new QPushButton(Text(3048), RehabScheduleSheet->parentWidget());
  CalcScaleUpBtn->setToolTip(Text(3049));
  GridView::Guarded([&] {
    model_ = std::make_unique<TISEdRehabTargsModel>(p, NumFacilToRehabSheet->Data(),
                                                    RehabScheduleSheet->Data(), this);
  });
  // The callback is attached after the model is made because it calls through model_, which is
  // still empty while the tabs are set up above.
  RehabScaleTabSet->Changing = [this](int tab) {
    bool ok = false;
    GridView::Guarded([&] { ok = model_->CategoryTabChanging(tab); });
    return ok;
  };
  page->addWidget(GridOverTabs(RehabScheduleSheet->parentWidget(), RehabScheduleSheet, RehabScaleTabSet), 1);
  page->addWidget(CalcScaleUpBtn, 0, Qt::AlignLeft);
  connect(CalcScaleUpBtn, &QPushButton::clicked, this,
          [this] { GridView::Guarded([&] { model_->CalcScaleUp(); }); });
  Finish(*model_);
  FitToGrids({NumFacilToRehabSheet, RehabScheduleSheet}, 560);
}

TISEdRehabTargsForm::~TISEdRehabTargsForm() = default;

// ---------------------------------------------------------------------------------------------------------
// Referral-system equipment

TISEdRefSysForm::TISEdRefSysForm(QWidget* owner, int p) : TISEdForm(owner, p, 2978) {
  const int titles[] = {2979, 2514, 2980, 2981};
  std::array<QVBoxLayout*, 4> pages{};
  for (int k = 0; k < 3; ++k)
    Grids[static_cast<size_t>(k)] = AddPage(titles[k], 0, &pages[static_cast<size_t>(k)]);
  Grids[3] = AddPage(titles[3], 0, &pages[3]);
  // Five grids share four pages. AddPage makes one grid per page, so the second grid of the last
  // page is made here, with the same size setting, and both use the fourth tab set.
  Grids[4] = new GridView(Grids[3]->parentWidget());
  Grids[4]->SetFollowSheetSize(false);
  const std::vector<std::string> types = {GetISEquipTypeName(1), GetISEquipTypeName(2)};
  for (size_t k = 0; k < 4; ++k) {
    TabSets[k] = new VKTabSet(Grids[k]->parentWidget());
    TabSets[k]->SetTabs(types);
    TabSets[k]->SetCurrent(0);
  }
  GridView::Guarded([&] {
    model_ = std::make_unique<TISEdRefSysModel>(p, Grids[0]->Data(), Grids[1]->Data(), Grids[2]->Data(),
                                                Grids[3]->Data(), Grids[4]->Data(), this);
  });
  // Names of a few words fit their column.
  GridView::Guarded([&] { model_->IS_EquipmentBaselineSheet.SetGBColWidth(1, 190); });
  // GridOverTabs measures the grids at this point, so the column width set above has to come
  // first. The first grid is allowed 25 pixels more than the others.
  for (size_t k = 0; k < 3; ++k)
    pages[k]->addWidget(GridOverTabs(Grids[k]->parentWidget(), Grids[k], TabSets[k], k == 0 ? 25 : 0), 1);
  auto* maint = new QWidget(Grids[3]->parentWidget());
  auto* mv = new QVBoxLayout(maint);
  mv->setContentsMargins(0, 0, 0, 0);
  mv->setSpacing(0);
  mv->addWidget(Grids[3], 1);
  mv->addWidget(Grids[4], 1);
  mv->addWidget(TabSets[3]);
  // The two stacked grids and their tabs get one width, so nothing shifts when one grid replaces
  // the other. Widths of 500 and 620 give 624, and the limit of 685 applies after the 4 pixels are
  // added.
  const int w = std::min(685, std::max(GridWidth(Grids[3]), GridWidth(Grids[4])) + 4);
  for (QWidget* x :
       {static_cast<QWidget*>(Grids[3]), static_cast<QWidget*>(Grids[4]), static_cast<QWidget*>(TabSets[3])})
    x->setMaximumWidth(w);
  pages[3]->addWidget(maint, 1);
  // k is captured by value, since each callback needs its own tab set's number after the loop has
  // ended. Sync runs whether or not the model agreed, so the tabs show the model's state either
  // way.
  for (size_t k = 0; k < 4; ++k)
    TabSets[k]->Changing = [this, k](int tab) {
      bool ok = false;
      GridView::Guarded([&] { ok = model_->TypeChanging(static_cast<int>(k), tab); });
      Sync();
      return ok;
    };
  Finish(*model_);
  // Finish has just set its own page callback, and this one replaces it to add Sync; set before
  // Finish, it would be lost.
  Pages->Changing = [this](int from, int to) {
    bool ok = false;
    GridView::Guarded([&] { ok = model_->PageChanging(from, to); });
    Sync();
    return ok;
  };
  Sync();
  FitToGrids({Grids[0], Grids[1], Grids[2], Grids[3]}, 620);
}

TISEdRefSysForm::~TISEdRefSysForm() = default;

void TISEdRefSysForm::Sync() {
  // The model's Tabs are the reference, so a tab set that is out of step is put right here.
  // MaintShown chooses which of the last page's two grids is visible, so they are not shown
  // together.
  for (size_t k = 0; k < 4; ++k) TabSets[k]->SetCurrent(model_->Tabs[k]);
  Grids[3]->setVisible(model_->MaintShown == 0);
  Grids[4]->setVisible(model_->MaintShown == 1);
}

// ---------------------------------------------------------------------------------------------------------
// The hub

namespace {

// The form lives only for this call: it is shown modally and destroyed on return, and the caller
// learns whether it was accepted.
template <typename F>
bool Run(QWidget* owner, int p) {
  F form(owner, p);
  return form.exec() == QDialog::Accepted;
}

bool OpenDefault(QWidget* owner, int p, TISEditForm::TEditor e) {
  switch (e) {
    case TISEditForm::Config:
      return Run<TISEdCnForm>(owner, p);
    case TISEditForm::FacilityBaseline:
      return Run<TISEdFacilDistrForm>(owner, p);
    case TISEditForm::Costs:
      return Run<TISEdCostsForm>(owner, p);
    case TISEditForm::TargsBasedOnPop:
      // When the check fails no form is made and the result is false, which the hub treats like a
      // cancelled editor.
      return ISCanOpenTargBsdPop(p) && Run<TISEdTargBsdPopForm>(owner, p);
    case TISEditForm::TargsBasedOnDistr:
      return Run<TISEdTargBsdDistrForm>(owner, p);
    case TISEditForm::TargsBasedOnExPlans:
      return Run<TISEdTargBsdExPlansForm>(owner, p);
    case TISEditForm::RehabTargets:
      return Run<TISEdRehabTargsForm>(owner, p);
    default:
      return Run<TISEdRefSysForm>(owner, p);
  }
}

}  // namespace

TISEditForm::TISEditForm(QWidget* owner) : QDialog(owner), OpenEditor(OpenDefault) {
  const int texts[] = {1535, 2762, 929, 2763, 2764, 2765, 2766, 2978};
  auto* layout = new QVBoxLayout(this);
  auto* panel = new QVBoxLayout;
  for (size_t i = 0; i < Buttons.size(); ++i) {
    // The position ties everything together: button i has text i, opens the editor with value i
    // and is enabled by entry i in UpdateButtons. A new editor needs the same place in each list.
    Buttons[i] = new QPushButton(Text(texts[i]), this);
    Buttons[i]->setAutoDefault(false);
    Buttons[i]->setMinimumHeight(30);
    panel->addWidget(Buttons[i]);
    connect(Buttons[i], &QPushButton::clicked, this, [this, i] { Open(static_cast<TEditor>(i)); });
  }
  layout->addLayout(panel);
  layout->addStretch(1);
  CloseBtn = new QPushButton(Text(1431), this);
  CloseBtn->setAutoDefault(false);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
  plat::qt::AddButtonFoot(layout, this, {CloseBtn});
  setMinimumWidth(360);
}

void TISEditForm::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  // The hub refreshes when its window becomes active again, for example after an editor closes.
  // Until proj is set there is no projection to ask about.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && proj > 0) FormActivate();
}

void TISEditForm::FormActivate() {
  setWindowTitle(ToQString(ISFormCaption(2760, proj)));
  UpdateButtons();
}

void TISEditForm::UpdateButtons() {
  IS_THubButtons b;
  GridView::Guarded([&] { b = ISHubButtons(proj); });
  // The entries must stay in the order of Buttons, because the loop pairs them by index.
  const bool on[] = {b.Config,          b.FacilityBaseline,  b.Costs,
                     b.TargsBasedOnPop, b.TargsBasedOnDistr, b.TargsBasedOnExPlans,
                     b.RehabTargets,    b.ReferralSystem};
  for (size_t i = 0; i < Buttons.size(); ++i) Buttons[i]->setEnabled(on[i]);
}

void TISEditForm::Open(TEditor e) {
  bool accepted = false;
  GridView::Guarded([&] { accepted = OpenEditor(this, proj, e); });
  // The module is told only about accepted editors, and after the editor has returned. The hub
  // refreshes in both cases, so its buttons follow a change made in the configuration.
  if (accepted) GridView::Guarded([&] { ISEditorAccepted(proj); });
  FormActivate();
}

void ShowISEditForm(int p) {
  TISEditForm hub(QApplication::activeWindow());
  // The projection has to be set before FormActivate, which uses it for the caption and the
  // buttons.
  hub.proj = p;
  hub.FormActivate();
  hub.exec();
}

void InstallISModuleUI() {
  // The displays install their menu hook first, and the hooks are read afterwards, so the copy
  // already holds it. Read earlier, the copy would put the old menu hook back when stored.
  InstallISDisplays();
  IS_TModuleUIHooks hooks = GetISModuleUIHooks();
  hooks.ShowEditor = ShowISEditForm;
  SetISModuleUIHooks(std::move(hooks));
}
