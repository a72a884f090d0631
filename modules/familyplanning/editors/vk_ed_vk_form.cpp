/*
 * Builds the method data editor: a page for each page index, with a label, a grid and a tab set
 * where the page has them, plus the extra controls of single pages. The constructor must build the
 * pages before the first Refresh, because Refresh uses the tab sets, the need buttons and the
 * check box without testing them for null. User actions reach the model through Act, and Refresh
 * writes the model's state back to the controls.
 */
#include "modules/familyplanning/editors/vk_ed_vk_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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

// The tab set under each page's grid, by page (-1 none).
int PageTabSet(int page) {
  switch (page) {
    case TVkedVkModel::pgEffectiveness:
      return TVkedVkModel::tsEffectivenessAge;
    case TVkedVkModel::pgMethMix:
      return TVkedVkModel::tsMethMixAge;
    case TVkedVkModel::pgScrMix:
      return TVkedVkModel::tsSourceMethod;
    case TVkedVkModel::pgCost:
      return TVkedVkModel::tsCostMethod;
    case TVkedVkModel::pgFee:
      return TVkedVkModel::tsFeeMethod;
    case TVkedVkModel::pgProxDet:
      return TVkedVkModel::tsProxDetAge;
    default:
      return -1;
  }
}

}  // namespace

TVkedVkForm::TVkedVkForm(TVkedVkModel& Model, QWidget* Owner)
    : TQmSheetEditorForm(Model, Owner), model_(Model) {
  SourceCaptionText = 708;
  // Pages are added in index order, so a page constant is also the position that Refresh passes to
  // SetPageVisible.
  for (int page = 0; page < TVkedVkModel::PageCount; ++page)
    PageControl1->AddPage(BuildPage(page), VKText(TVkedVkModel::PageCaptions[page]));
  NormBtn = new QPushButton(VKText(1441), this);
  connect(NormBtn, &QPushButton::clicked, this, [this] { Act([this] { model_.NormBtnClick(); }); });
  AddButton(NormBtn);
  Refresh();
  // The size asked for is 130 average characters by 34 text lines; with 7-pixel characters and
  // 16-pixel lines that is 910 by 544.
  VKResizeToTabs(*this, *PageControl1->TabBar(),
                 QSize(fontMetrics().averageCharWidth() * 130, fontMetrics().height() * 34));
}

TVkedVkForm::~TVkedVkForm() = default;

QWidget* TVkedVkForm::BuildPage(int page) {
  auto* w = new QWidget;
  auto* layout = new QVBoxLayout(w);
  if (page != TVkedVkModel::pgChildSurv) {
    PageLab[page] = VKBoldLabel(QString(), w);
    layout->addWidget(PageLab[page]);
  }
  if (page == TVkedVkModel::pgCost) {
    RegressionCheckBox = new QCheckBox(VKText(669), w);
    layout->addWidget(RegressionCheckBox);
    // toggled also fires when code changes the box, so Refresh blocks its signals while it sets
    // the state; without that, each such change would call the model again.
    connect(RegressionCheckBox, &QCheckBox::toggled, this,
            [this](bool on) { Act([this, on] { model_.RegressionCheckBoxClick(on); }); });
  }
  GB_TADVGrid* sheet = model_.GetSSWrapperObject(page);
  if (sheet) {
    GridView* view = NewGridView(*sheet, w);
    // The grid shows what it holds, up to the page's room; the tabs stay right under it.
    view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(view, 0, Qt::AlignLeft | Qt::AlignTop);
  }
  const int set = PageTabSet(page);
  if (set >= 0) {
    auto* tabs = new VKTabSet(w);
    tabs->SetTabs(model_.Tabs[set]);
    tabs->Changing = [this, set](int index) {
      bool allowed = false;
      Act([&] { allowed = model_.TabSetChange(static_cast<TVkedVkModel::TTabSet>(set), index); });
      return allowed;
    };
    TabSets[set] = tabs;
    layout->addWidget(tabs);
  }
  if (page == TVkedVkModel::pgMethMix) {
    SpacerBtn = new QPushButton(VKText(667), w);
    LimitBtn = new QPushButton(VKText(668), w);
    auto* needs = new QHBoxLayout;
    for (QPushButton* b : {SpacerBtn, LimitBtn}) {
      b->setAutoDefault(false);
      // The pressed state follows the model: Refresh sets it from CurNeed, where 1 presses
      // SpacerBtn, 2 presses LimitBtn and another value neither. The buttons are connected to
      // clicked, which setChecked does not emit, so Refresh needs no blocker for them.
      b->setCheckable(true);
      needs->addWidget(b);
    }
    needs->addStretch(1);
    layout->addLayout(needs);
    connect(SpacerBtn, &QPushButton::clicked, this, [this] { Act([this] { model_.SpacerBtnClick(); }); });
    connect(LimitBtn, &QPushButton::clicked, this, [this] { Act([this] { model_.LimitBtnClick(); }); });
  }
  layout->addStretch(1);
  return w;
}

void TVkedVkForm::Refresh() {
  // Each text stands at the index of its page constant, so a change in the page order needs the
  // same change here. The null entry belongs to the page without a label.
  const std::string* labels[TVkedVkModel::PageCount] = {
      &model_.AttributesLab, &model_.EffectivenessLab, &model_.MethMixLab, &model_.ScrMixLab,
      &model_.CostLab,       &model_.FeeLab,           &model_.ProxDetLab, nullptr,
      &model_.LabLam};
  for (int page = 0; page < TVkedVkModel::PageCount; ++page)
    if (PageLab[page] && labels[page]) PageLab[page]->setText(ToQString(*labels[page]));
  // Every index must have a tab set by now, so a new set also needs its page in PageTabSet. A set
  // without tabs is hidden.
  for (int set = 0; set < TVkedVkModel::TabSetCount; ++set) {
    TabSets[set]->SetCurrent(model_.TabIndex[set]);
    TabSets[set]->setVisible(TabSets[set]->Count() > 0);
  }
  if (GridView* v = ViewOf(model_.AttributesSheet)) v->setVisible(model_.AttributesSheet.GridVisible);
  SpacerBtn->setVisible(model_.NeedBtnsVisible);
  LimitBtn->setVisible(model_.NeedBtnsVisible);
  SpacerBtn->setChecked(model_.MethMixSheet.CurNeed == 1);
  LimitBtn->setChecked(model_.MethMixSheet.CurNeed == 2);
  {
    const QSignalBlocker block(RegressionCheckBox);
    RegressionCheckBox->setChecked(model_.RegressionChecked);
  }
  PageControl1->SetPageVisible(TVkedVkModel::pgLam, model_.LamPageVisible);
  if (NormBtn) NormBtn->setVisible(model_.NormVisible());
}

bool ShowVkedVkForm(int p, QWidget* Owner) {
  return VKShowEditor<TVkedVkModel, TVkedVkForm>(p, Owner);
}
