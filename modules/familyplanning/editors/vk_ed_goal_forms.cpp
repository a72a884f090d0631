/*
 * Builds the one-page editor windows for goals 1 to 4, post-abortion care and emergency
 * contraception out of labels, sheet grids, age tabs and radio buttons. Each derived constructor
 * fills the shared Page layout from its model and then sizes the window; forms whose parts come
 * and go with the model run Refresh before that. Clicks go through Act to a method of the model,
 * and Refresh copies the model's state back to the controls. The functions at the end pair each
 * model with its form.
 */
#include "modules/familyplanning/editors/vk_ed_goal_forms.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>
#include <memory>

#include "framework/language.h"
#include "modules/familyplanning/editors/vk_form_parts.h"
#include "modules/familyplanning/editors/vk_tab_set.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/qt_grid_services.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

namespace {

// A column of widgets: a label over a grid over its tabs.
QVBoxLayout* Column(QHBoxLayout* row) {
  auto* c = new QVBoxLayout;
  row->addLayout(c);
  return c;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The one-page form

VK_TSinglePageForm::VK_TSinglePageForm(VK_TSinglePageEditor& Editor, QWidget* Owner)
    : TQmSheetEditorForm(Editor, Owner) {
  // Set in the constructor body, so a derived constructor can replace it afterwards, as
  // TVkPACedForm does with 708.
  SourceCaptionText = 709;
  auto* page = new QWidget;
  Page = new QVBoxLayout(page);
  PageControl1->AddPage(page, QString());
  PageControl1->TabBar()->hide();
}

QLabel* VK_TSinglePageForm::NewLabel(const std::string& text) {
  return VKBoldLabel(ToQString(text));
}

// Without a layout the view goes to Page. A given layout must be a box layout: the cast yields
// null for other kinds and the view is then not placed. The Maximum policy keeps the grid from
// growing past its size hint.
GridView* VK_TSinglePageForm::AddGrid(GB_TADVGrid& sheet, QLayout* layout) {
  GridView* view = NewGridView(sheet, nullptr);
  view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  if (auto* box = qobject_cast<QBoxLayout*>(layout ? layout : Page))
    box->addWidget(view, 0, Qt::AlignLeft | Qt::AlignTop);
  return view;
}

VKTabSet* VK_TSinglePageForm::NewAgeTabSet(std::function<bool(int)> changing) {
  auto* tabs = new VKTabSet;
  tabs->SetTabs(VKAgeTabs());
  // The handler is captured by value because the tab set calls it after this method has returned.
  // The answer starts as false and turns true only if the handler ran and agreed, so one that does
  // not finish cannot approve the change.
  tabs->Changing = [this, changing](int index) {
    bool allowed = false;
    Act([&] { allowed = changing(index); });
    return allowed;
  };
  return tabs;
}

// Call this once, after the page is filled: the stretch must come last to push the content up. The
// width is at least 90 average characters, then both sides are cut to 90% of the free screen. With
// 7-pixel characters the minimum is 630 pixels; a free area of 1920 by 1080 allows at most 1728 by
// 972.
void VK_TSinglePageForm::FitSize() {
  Page->addStretch(1);
  adjustSize();
  QSize size = sizeHint().expandedTo(QSize(fontMetrics().averageCharWidth() * 90, 0));
  if (const QScreen* screen = this->screen()) size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  resize(size);
}

// ---------------------------------------------------------------------------------------------------------
// Goal 1

TVKEdg1Form::TVKEdg1Form(TVKEdg1Model& Model, QWidget* Owner)
    : VK_TSinglePageForm(Model, Owner), model_(Model) {
  auto* top = new QHBoxLayout;
  QVBoxLayout* base = Column(top);
  base->addWidget(NewLabel(model_.PrevUnmetSheet.Title));
  AddGrid(model_.PrevUnmetSheet, base);
  PrevUnmetAgeTabSet = NewAgeTabSet([this](int i) { return model_.PrevUnmetAgeTabSetChange(i); });
  base->addWidget(PrevUnmetAgeTabSet);
  base->addStretch(1);
  QVBoxLayout* tfr = Column(top);
  TFRLab = NewLabel(model_.TFRLab);
  tfr->addWidget(TFRLab);
  AddGrid(model_.TFRSheet, tfr);
  tfr->addStretch(1);
  top->addStretch(1);
  Page->addLayout(top);
  UnmetLab = NewLabel(model_.UnmetLab);
  Page->addWidget(UnmetLab);
  AddGrid(model_.UnmetSheet);
  // Refresh runs after the columns hang on Page, since showing a widget that has no parent would
  // open it as a separate window, and before FitSize, since hidden widgets take no room in the
  // layout.
  Refresh();
  FitSize();
}

void TVKEdg1Form::Refresh() {
  PrevUnmetAgeTabSet->setVisible(model_.AgeTabsVisible);
  TFRLab->setVisible(model_.AgeTabsVisible);
  PrevUnmetAgeTabSet->SetCurrent(model_.PrevUnmetAgeTab);
}

// ---------------------------------------------------------------------------------------------------------
// Goal 2

TVkedg2Form::TVkedg2Form(TVkedg2Model& Model, QWidget* Owner)
    : VK_TSinglePageForm(Model, Owner), model_(Model) {
  // The model is read once here: this form has no Refresh of its own, so the class does not change
  // the label texts or their visibility after construction.
  auto* top = new QHBoxLayout;
  QVBoxLayout* prev = Column(top);
  AddGrid(model_.PrevSheet, prev);
  prev->addStretch(1);
  QVBoxLayout* tfr = Column(top);
  ASFRLab = NewLabel(model_.ASFRLab);
  ASFRLab->setVisible(model_.ASFRLabVisible);
  tfr->addWidget(ASFRLab);
  AddGrid(model_.TFRSheet, tfr);
  tfr->addStretch(1);
  QVBoxLayout* wanted = Column(top);
  AddGrid(model_.WTFRSheet, wanted);
  wanted->addStretch(1);
  top->addStretch(1);
  Page->addLayout(top);
  ReductionLab = NewLabel(model_.ReductionLab);
  Page->addWidget(ReductionLab);
  AddGrid(model_.ReductionSheet);
  FitSize();
}

// ---------------------------------------------------------------------------------------------------------
// Goal 3

TVkEdG3Form::TVkEdG3Form(TVkEdG3Model& Model, QWidget* Owner)
    : VK_TSinglePageForm(Model, Owner), model_(Model) {
  AddGrid(model_.PrevSheet);
  // The two tab sets report to separate model methods and are set from separate fields in Refresh,
  // so each keeps its own age group.
  PrevAgeTabSet = NewAgeTabSet([this](int i) { return model_.PrevAgeTabSetChange(i); });
  Page->addWidget(PrevAgeTabSet);
  auto* bottom = new QHBoxLayout;
  QVBoxLayout* unmet = Column(bottom);
  AddGrid(model_.UnmetNeedSheet, unmet);
  UnmetNeedAgeTabSet = NewAgeTabSet([this](int i) { return model_.UnmetNeedAgeTabSetChange(i); });
  unmet->addWidget(UnmetNeedAgeTabSet);
  unmet->addStretch(1);
  QVBoxLayout* tfr = Column(bottom);
  ASFRLab = NewLabel(model_.ASFRLab);
  tfr->addWidget(ASFRLab);
  AddGrid(model_.TFRSheet, tfr);
  tfr->addStretch(1);
  bottom->addStretch(1);
  Page->addLayout(bottom);
  Refresh();
  FitSize();
}

void TVkEdG3Form::Refresh() {
  PrevAgeTabSet->setVisible(model_.AgeTabsVisible);
  UnmetNeedAgeTabSet->setVisible(model_.AgeTabsVisible);
  ASFRLab->setVisible(model_.AgeTabsVisible);
  PrevAgeTabSet->SetCurrent(model_.PrevAgeTab);
  UnmetNeedAgeTabSet->SetCurrent(model_.UnmetNeedAgeTab);
}

// ---------------------------------------------------------------------------------------------------------
// Goal 4

TVkEdG4Form::TVkEdG4Form(TVkEdG4Model& Model, QWidget* Owner)
    : VK_TSinglePageForm(Model, Owner), model_(Model) {
  auto* choices = new QHBoxLayout;
  ASFRBox = VKRadioGroup(VKText(710), {711, 712}, ASFRRadioGroup, nullptr);
  ModelTabBox = VKRadioGroup(QString(), {201, 202, 203, 204}, ModelTabRadioGroup, nullptr);
  choices->addWidget(ASFRBox, 0, Qt::AlignTop);
  choices->addWidget(ModelTabBox, 0, Qt::AlignTop);
  choices->addStretch(1);
  Page->addLayout(choices);
  TFRLab = NewLabel(GetStr(600));
  Page->addWidget(TFRLab);
  AddGrid(model_.TFRSheet);
  AddGrid(model_.PrevSheet);
  // idClicked comes from the user's clicks and not from setChecked, so Refresh can set the buttons
  // without calling the model again.
  connect(ASFRRadioGroup, &QButtonGroup::idClicked, this,
          [this](int id) { Act([this, id] { model_.ASFRRadioGroupClick(id); }); });
  connect(ModelTabRadioGroup, &QButtonGroup::idClicked, this,
          [this](int id) { Act([this, id] { model_.ModelTabRadioGroupClick(id); }); });
  Refresh();
  FitSize();
  // Room for the seven age rows of the goal, which the choice may show at any time.
  if (model_.RadioGroupsVisible) {
    // The height is at least 36 text lines: with 16-pixel lines that is 576, so a window of 400
    // grows and one of 700 stays. The cut to the screen is repeated because the new height may
    // pass the limit that FitSize kept.
    QSize size(width(), std::max(height(), fontMetrics().height() * 36));
    if (const QScreen* screen = this->screen())
      size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(size);
  }
}

void TVkEdG4Form::Refresh() {
  ASFRBox->setVisible(model_.RadioGroupsVisible);
  ModelTabBox->setVisible(model_.RadioGroupsVisible && model_.ModelTabVisible);
  for (auto [group, id] :
       {std::pair{ASFRRadioGroup, model_.ASFRItem}, std::pair{ModelTabRadioGroup, model_.ModelTabItem}}) {
    // The group stays silent while the model's choice is written into it. An id that has no button
    // gives null and leaves the selection as it was.
    const QSignalBlocker block(group);
    if (QAbstractButton* b = group->button(id)) b->setChecked(true);
  }
  // The grid changes its rows with the choice.
  if (GridView* view = ViewOf(model_.TFRSheet)) view->updateGeometry();
}

// ---------------------------------------------------------------------------------------------------------
// Post-abortion care and emergency contraception

TVkPACedForm::TVkPACedForm(TVkPACedModel& Model, QWidget* Owner)
    : VK_TSinglePageForm(Model, Owner), model_(Model) {
  SourceCaptionText = 708;
  PACLab = NewLabel(model_.PACLab);
  Page->addWidget(PACLab);
  GridView* view = AddGrid(model_.PACSheet);
  FitSize();
  // The form is not shown yet; Qt keeps the request and gives the grid the focus once the window
  // opens.
  view->setFocus(Qt::OtherFocusReason);
}

TVKECForm::TVKECForm(TVKECModel& Model, QWidget* Owner) : VK_TSinglePageForm(Model, Owner), model_(Model) {
  SourceBtn->hide();
  Label1 = NewLabel(model_.Label1);
  Page->addWidget(Label1);
  AddGrid(model_.ECInputsSheet);
  FitSize();
}

// Goals are numbered 1 to 4. Another number opens nothing and gives false, the same answer as an
// editor that ended without OK, so the caller needs no separate case.
bool ShowVKGoalForm(int goal, int p, QWidget* Owner) {
  switch (goal) {
    case 1:
      return VKShowEditor<TVKEdg1Model, TVKEdg1Form>(p, Owner);
    case 2:
      return VKShowEditor<TVkedg2Model, TVkedg2Form>(p, Owner);
    case 3:
      return VKShowEditor<TVkEdG3Model, TVkEdG3Form>(p, Owner);
    case 4:
      return VKShowEditor<TVkEdG4Model, TVkEdG4Form>(p, Owner);
    default:
      return false;
  }
}

bool ShowVkPACedForm(int p, QWidget* Owner) {
  return VKShowEditor<TVkPACedModel, TVkPACedForm>(p, Owner);
}

bool ShowVKECForm(int p, QWidget* Owner) {
  return VKShowEditor<TVKECModel, TVKECForm>(p, Owner);
}
