/*
 * Shows the safe-motherhood display as a modal Qt window and hooks it into the display menu. A
 * menu click brings the module's results up to date, settles the projection and runs the window,
 * whose grids, boxes and charts all work on one SM_TDisplayModel. Boxes and tabs pass their index
 * to the model, and the model calls back through OnChartsChanged to have the four charts drawn
 * again. The model writes into the projection's data while the window is open, so closing goes
 * through its Ok or its Cancel, which puts the inputs back. Only after OK is the projection marked
 * changed and the other modules told.
 */
#include "modules/safemotherhood/displays/sm_ds_forms.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/router.h"
#include "modules/safemotherhood/calc/sm_calc_driver.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "modules/safemotherhood/data/sm_names.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

namespace {

// The choice is set before the constructor connects any signal, so filling a box does not reach
// the model as if the planner had chosen something.
QComboBox* Box(QWidget* parent, const std::vector<std::string>& items, int chosen, bool enabled) {
  auto* box = new QComboBox(parent);
  for (const std::string& item : items) box->addItem(ToQString(item));
  box->setCurrentIndex(chosen);
  box->setEnabled(enabled);
  box->setMaxVisibleItems(20);
  return box;
}

plat::qt::ChartView* NewGraph(QWidget* parent, int minWidth, int minHeight) {
  auto* g = new plat::qt::ChartView(parent);
  g->setMinimumSize(minWidth, minHeight);
  return g;
}

}  // namespace

TSMDSInterForm::TSMDSInterForm(int p, QWidget* owner) : QDialog(owner) {
  // The model comes first because the grid views are built on its grids and the boxes take their
  // items and opening choice from it.
  model_ = std::make_unique<SM_TDisplayModel>(p);
  SM_TDisplayModel& m = *model_;
  setWindowTitle(ToQString(m.Caption()));

  // The budget page: the scenario and year boxes above the sheet, the MMR chart beside it.
  auto* budgetPage = new QWidget;
  budgetView_ = new plat::qt::GridView(m.BudgetGrid(), budgetPage);
  budgetView_->SetFollowSheetSize(true);
  scenarioCB_ = Box(budgetPage, m.ScenarioItems(), m.ScenarioItem(), m.ScenarioEnabled());
  yearCB_ = Box(budgetPage, m.YearItems(), m.YearItem(), m.YearEnabled());
  graphs_[0] = NewGraph(budgetPage, 260, 300);
  {
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(new QLabel(ToQString(GetStr(1133)), budgetPage));
    boxes->addWidget(scenarioCB_);
    boxes->addSpacing(16);
    boxes->addWidget(new QLabel(ToQString(GetStr(811)), budgetPage));
    boxes->addWidget(yearCB_);
    boxes->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(budgetView_);
    // Only the chart has a stretch factor, so spare width goes to it and the grid keeps the width
    // it asks for.
    body->addWidget(graphs_[0], 1);
    auto* layout = new QVBoxLayout(budgetPage);
    if (const std::string note = m.WorkbookNote(); !note.empty()) {
      auto* label = new QLabel(ToQString(note), budgetPage);
      label->setWordWrap(true);
      layout->addWidget(label);
    }
    layout->addLayout(boxes);
    layout->addLayout(body, 1);
  }

  // The score page: the comparison country above the sheet, the same MMR chart beside it.
  auto* scorePage = new QWidget;
  scoreView_ = new plat::qt::GridView(m.ScoreGrid(), scorePage);
  scoreView_->SetFollowSheetSize(true);
  countryCB_ = Box(scorePage, m.CountryItems(), m.CountryItem(), m.CountryEnabled());
  graphs_[1] = NewGraph(scorePage, 260, 300);
  {
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(new QLabel(ToQString(GetStr(1159)), scorePage));
    boxes->addWidget(countryCB_);
    boxes->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(scoreView_);
    body->addWidget(graphs_[1], 1);
    auto* layout = new QVBoxLayout(scorePage);
    layout->addLayout(boxes);
    layout->addLayout(body, 1);
  }

  auto* profilePage = new QWidget;
  graphs_[2] = NewGraph(profilePage, 400, 300);
  (new QVBoxLayout(profilePage))->addWidget(graphs_[2]);
  auto* deathsPage = new QWidget;
  graphs_[3] = NewGraph(deathsPage, 400, 300);
  (new QVBoxLayout(deathsPage))->addWidget(graphs_[3]);

  pages_ = new plat::qt::PageControl(this);
  // A tab's position must equal its page's SM_TDisplayPage value: SetCurrent below turns a page
  // into a position, and the Changed handler turns a position back into a page.
  for (auto [page, widget] : {std::pair{SM_TDisplayPage::Budget, budgetPage},
                              {SM_TDisplayPage::Score, scorePage},
                              {SM_TDisplayPage::ProfileChart, profilePage},
                              {SM_TDisplayPage::DeathsChart, deathsPage}})
    pages_->AddPage(widget, ToQString(SM_TDisplayModel::PageCaption(page)));
  // Done before Changed is connected, so the model is not asked to change to the page it already
  // opened on.
  pages_->SetCurrent(static_cast<int>(m.Page()));

  okBtn_ = new QPushButton(ToQString(GetStr(1426)), this);
  cancelBtn_ = new QPushButton(ToQString(GetStr(1427)), this);
  // In a QDialog, Enter can press a default or auto-default button. With these off, Enter in a
  // cell or box does not close the window.
  okBtn_->setDefault(false);
  okBtn_->setAutoDefault(false);
  cancelBtn_->setAutoDefault(false);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(okBtn_);
  bottom->addWidget(cancelBtn_);
  auto* layout = new QVBoxLayout(this);
  if (const std::string note = m.InputsNote(); !note.empty()) {
    auto* label = new QLabel(ToQString(note), this);
    label->setWordWrap(true);
    layout->addWidget(label);
  }
  layout->addWidget(pages_, 1);
  layout->addLayout(bottom);

  connect(okBtn_, &QPushButton::clicked, this, &TSMDSInterForm::accept);
  connect(cancelBtn_, &QPushButton::clicked, this, &TSMDSInterForm::reject);
  connect(pages_, &plat::qt::PageControl::Changed, this, [this](int index) {
    plat::qt::GridView::Guarded([&] { model_->ChangePage(static_cast<SM_TDisplayPage>(index)); });
  });
  connect(scenarioCB_, &QComboBox::currentIndexChanged, this,
          [this](int k) { plat::qt::GridView::Guarded([&] { model_->SelectScenario(k); }); });
  connect(yearCB_, &QComboBox::currentIndexChanged, this,
          [this](int k) { plat::qt::GridView::Guarded([&] { model_->SelectYear(k); }); });
  connect(countryCB_, &QComboBox::currentIndexChanged, this,
          [this](int k) { plat::qt::GridView::Guarded([&] { model_->SelectCountry(k); }); });
  m.OnChartsChanged = [this] { RedrawCharts(); };
  // The callback reports later changes only, so the opening state is drawn here once.
  RedrawCharts();
}

// Sizes the window at the first show only, so a later show keeps the planner's own size. Width and
// height are limited separately: a hint of 2000 x 700 on a free area of 1600 x 1000 is held to
// 1440 x 900 and opens at 1440 x 700.
void TSMDSInterForm::setVisible(bool visible) {
  if (visible && !sized_) {
    sized_ = true;
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (screen) resize(sizeHint().boundedTo(screen->availableGeometry().size() * 0.9));
  }
  QDialog::setVisible(visible);
}

// Members are destroyed before the QWidget base deletes its children, so without the explicit
// deletion the views would outlive model_. The callback is cleared first so that nothing asks for
// a redraw during the teardown.
TSMDSInterForm::~TSMDSInterForm() {
  if (model_) model_->OnChartsChanged = nullptr;
  // The sheets and charts show the model's grids and charts: they go before the model does.
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  budgetView_ = scoreView_ = nullptr;
}

// The slot in graphs_ is the SM_TDisplayChart value, so the constructor must fill the slots in
// that enum's order.
void TSMDSInterForm::RedrawCharts() {
  for (size_t k = 0; k < graphs_.size(); ++k) {
    graphs_[k]->Control().Data = model_->Chart(static_cast<SM_TDisplayChart>(k));
    graphs_[k]->Control().Redraw();
  }
}

void TSMDSInterForm::accept() {
  // A value still being typed is committed before Ok stores the sheets; otherwise it would be left
  // out. Only the grid on show is asked.
  if (budgetView_->isVisible()) budgetView_->CommitOpenEditor();
  if (scoreView_->isVisible()) scoreView_->CommitOpenEditor();
  bool ok = false;
  plat::qt::GridView::Guarded([&] { ok = model_->Ok(); });
  if (ok) {
    QDialog::accept();
    return;
  }
  // The window stays open when Ok refuses. On a chart page neither grid is visible, so the focus
  // stays where it was.
  plat::qt::GridView* grid = model_->Page() == SM_TDisplayPage::Score ? scoreView_ : budgetView_;
  if (grid->isVisible()) grid->setFocus();
}

// QDialog sends Escape and the close box here too. Any answer but Yes returns with the window open
// and the edits kept.
void TSMDSInterForm::reject() {
  // Nothing typed or chosen: nothing to lose, no question.
  if (model_->Changed() && GBMessageDlg(GetStr(1496), GetStr(1508), GB_mkYesNo) != GB_mrYes) return;
  plat::qt::GridView::Guarded([&] { model_->Cancel(); });
  QDialog::reject();
}

void SMMenuClick(int IndId) {
  plat::qt::GridView::Guarded([IndId] {
    if (!SMCalcDriver(false)) return;
    if (IndId != 1) return;
    int p = 1;
    // With fewer than two projections there is nothing to choose, and projection 1 is used.
    if (SMCountProjections() >= 2 && !SelectProjection(false, p)) return;
    if (!SMDisplayCanOpen(p)) return;
    bool accepted = false;
    {
      // The inner block destroys the form and its model before the other modules are notified. The
      // owner also decides which screen limits the window's first size.
      TSMDSInterForm form(p, QApplication::activeWindow());
      accepted = form.exec() == QDialog::Accepted;
    }
    if (!accepted) return;
    SetSMDataChanged(p, true);
    NotifyModuleChanged(p, GB_ModSafeMotherhood);
    SetSMProjectionValid(p, false);
  });
}

namespace {

std::vector<std::pair<std::string, int>> SMIndicators() {
  std::vector<const SM_TIndRec*> recs;
  ListSMSectionIndicatorRecs(1, recs);
  std::vector<std::pair<std::string, int>> items;
  for (const SM_TIndRec* r : recs) items.emplace_back(r->name, r->indID);
  return items;
}

}  // namespace

SM_TDsMenuObject::SM_TDsMenuObject(QMenu* DisplayMenu) : items_(DisplayMenu, SMIndicators(), SMMenuClick) {}

// Replaces names only, so the list must come in the same order as the one SMIndicators gave at
// construction; both read section 1.
void SM_TDsMenuObject::SetMenuNames() {
  std::vector<std::string> names;
  ListSMSectionIndicators(1, names);
  items_.SetNames(names);
}

void InstallSMDisplays() {
  SM_TModuleUIHooks hooks = GetSMModuleUIHooks();
  hooks.CreateDisplayMenu = [](void* item) -> std::unique_ptr<SM_IDisplayMenu> {
    // The cast from void* is unchecked: the caller must pass a pointer that was a QMenu* when it
    // became void*.
    return std::make_unique<SM_TDsMenuObject>(static_cast<QMenu*>(item));
  };
  SetSMModuleUIHooks(std::move(hooks));
}
